// The extensions of the stiffener (late type "Stiffener"), reading the
// feature through its ZYLIStiffener.
//   ZYLPrtStiffenerExt (ZYLIPrtStiffener): the thickness parameter (the
//     handler untouched without one); GenerateSide, the matter side of the
//     single open contour against the input body (a side of 0 taken as 1),
//     stored with SetInnerSide (ZYLPrtInternalError "PrtInt1" unless the
//     profile has one contour); GetDirection, the profile plane's normal
//     ((1, 0, 0) without plane), negated for a reversed thickness side.
//   ZYLPrtStiffenerPatt (ZYLIPrtToPattern): a pattern always builds each
//     instance; never valid for a user pattern.
//   ZYLPrtStiffenerDim (ZYLIDimVisualization): Register declares the
//     thickness; GetQuickTempDimension (flags bit 0 the geometry: from the
//     profile's centre C, C - T/2 D to C + T/2 D when symmetric, else C to
//     C + T D, the plane's first direction; bit 1 a constraint of type 2
//     with flags 1, 1); GetElementsWithContainer, the first faces the
//     result names under MfKeyTop and MfKeyBottom (each left as it was
//     when none is found); GetDimSolutions, the constraints shown in views:
//     the one the solution names, else the stiffener's own then those of
//     its profile's sketches (types 2, 6, 7, 13, 16; a sketch's elements
//     read on the faces the stiffener made from them when asked); placed
//     unchanged, in every support plane for a sketch's, in those
//     orthogonal to the profile's plane for its own.
// Lifetime: data extensions, no state. Failures: errors of the feature's
// operations pass through, except where said.
#ifndef ZYLPrtStiffenerExt_h
#define ZYLPrtStiffenerExt_h

#include <memory>

#include "ZYLBaseUnknown.h"
#include "ZYLICkeParm.h"
#include "ZYLMathVector.h"
#include "ZYLMfDimensions.h"

class ZYLPrtStiffenerExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  void GetThicknessValueParm(ZYLICkeParm_var& ioParm);
  void GenerateSide();
  void GetDirection(ZYLMathVector& oDirection);
};

class ZYLPrtStiffenerPatt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int SpecificPatternNecessity();
  int ValidForUserPattern();
};

class ZYLPrtStiffenerDim : public ZYLBaseUnknown, public ZYLDimVisualizationAdapter {
  ZYLDeclareClass;

 public:
  ZYLPrtStiffenerDim() = default;
  explicit ZYLPrtStiffenerDim(ZYLBaseUnknown* iFeature) : _feature(iFeature) {}

  void Register(const std::shared_ptr<ZYLIDimProvider>& iProvider);
  void Register(ZYLIDimProvider* iProvider) override;
  void GetQuickTempDimension(const ZYLICkeParm_var& iParameter, ZYLDimTempCst& oConstraint, ZYLDimMath& oGeometry,
                             int iFlags);
  void GetElementsWithContainer(const ZYLICkeParm_var& iParameter, ZYLBaseUnknown_var& oFirst,
                                ZYLBaseUnknown_var& oSecond);
  void GetDimSolutions(ZYLDimSolution& ioSolution) override;

 private:
  ZYLBaseUnknown* Served();
  ZYLBaseUnknown* _feature = nullptr;
};

#endif
