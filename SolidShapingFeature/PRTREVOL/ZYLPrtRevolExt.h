// The extensions of the revolution features ("Revol": shafts and grooves),
// reading the feature through its ZYLIRevol.
//   ZYLPrtRevolExt (ZYLIPrtRevol): GetAxis, the line through the plane
//     images of the sketch's axis element's two end points (E_FAIL and the
//     line untouched without sketch or axis); UpdateShape, the angle test
//     then the preview, answering the build state's body; UpdateDim, the
//     feature's dimensions registered with a new light provider.
//   ZYLPrtRevolDim (ZYLIDimVisualization): Register declares the start
//     then the end angle (traces "ZYLPrtRevolDim::CreateParameter START",
//     "... END", with " KO" when missing); GetQuickTempDimension (flags
//     bit 0 the geometry, bit 1 a constraint of type 7 with flags 1, 1):
//     the angle brought within [-360, 360] by remainder, the reference
//     point a fifth of the way from the axis to the profile's centre and
//     its image turned by the angle, ordered by sign and kind, directions
//     reversed beyond 180 degrees, default offset 2.2 times the centre's
//     distance to the axis; GetElementsWithContainer, the profile's
//     support plane (resolved when it is a B-rep reference) and the
//     first face the result names under MfKeyEnd (end angle) or
//     MfKeyStart (else).
//   ZYLPrtRevolPatt (ZYLIPrtToPattern): no build of its own for a
//     pattern; valid for a user pattern.
//   ZYLPrtRevolCharactGE (ZYLICharacteristicGeomElem): the profile's
//     centre projected on the axis, and the feature's copy/paste normal;
//     S_OK, or E_FAIL when an error is raised inside.
// Lifetime: data extensions, no state. Failures: errors of the feature's
// operations pass through, except where said.
#ifndef ZYLPrtRevolExt_h
#define ZYLPrtRevolExt_h

#include <memory>

#include "ZYLBaseUnknown.h"
#include "ZYLICkeParm.h"
#include "ZYLISpecObject.h"
#include "ZYLMathLine.h"
#include "ZYLMfDimensions.h"

class ZYLBody;

class ZYLPrtRevolExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT GetAxis(ZYLMathLine& oAxis);
  ZYLBody* UpdateShape();
  void UpdateDim();
};

class ZYLPrtRevolDim : public ZYLBaseUnknown, public ZYLDimVisualizationAdapter {
  ZYLDeclareClass;

 public:
  ZYLPrtRevolDim() = default;
  explicit ZYLPrtRevolDim(ZYLBaseUnknown* iFeature) : _feature(iFeature) {}

  void Register(const std::shared_ptr<ZYLIDimProvider>& iProvider);
  void Register(ZYLIDimProvider* iProvider) override;
  void GetQuickTempDimension(const ZYLICkeParm_var& iParameter, ZYLDimTempCst& oConstraint, ZYLDimMath& oGeometry,
                             int iFlags);
  void GetElementsWithContainer(const ZYLICkeParm_var& iParameter, ZYLBaseUnknown_var& oFirst,
                                ZYLBaseUnknown_var& oSecond);
  // The constraints shown in views: a sketch's, in each support plane
  // holding the axis, turned about it from the sketch's plane into that
  // plane and into its other half; the feature's own in the planes normal
  // to the axis; once each without M_DIMMATH.
  void GetDimSolutions(ZYLDimSolution& ioSolution) override;

  // An angle in degrees brought within [-360, 360]: beyond 360 the
  // remainder in (0, 360], below -360 in [-360, 0).
  static double NormalizeAngle(double iAngle);

 private:
  // The feature served: the one given, else the one extended.
  ZYLBaseUnknown* Served();
  ZYLBaseUnknown* _feature = nullptr;
};

class ZYLPrtRevolPatt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int SpecificPatternNecessity();
  int ValidForUserPattern();
};

class ZYLPrtRevolCharactGE : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT GetAnchorPoint(ZYLMathPoint& oPoint);
  HRESULT GetReferenceNormal(ZYLMathDirection& oNormal);
};

#endif
