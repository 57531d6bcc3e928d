// The extensions of the sweep features ("Sweep": ribs and slots), reading
// the feature through its ZYLISweep and its attributes.
//   ZYLPrtSweepExt (ZYLIPrtSweep): GetLimit, the "StartLimit" object for
//     index 2, "EndLimit" for any other (emptied first);
//     BuildSpineFromPullingDir checks the pulling direction and the centre
//     curve (ZYLPrtSweepInputError "PrtSweepInp1" without direction, with a
//     zero vector whatever its reference, or without centre curve or its
//     element; "PrtSweepInp5" for a zero vector whose B-rep reference
//     cannot be resolved) and builds nothing; TestCrvPositionValidity
//     answers 0 without profile or centre curve, or when the centre
//     curve's plane is parallel to the profile's (the cross product of the
//     two normals shorter than the model resolution), else 1.
//   ZYLPrtSweepPatt (ZYLIPrtToPattern): a pattern needs a build of its own
//     when a limit is "Up To Next"; never valid for a user pattern.
//   ZYLPrtSweepBehavior (ZYLIAttrBehavior): "Support" asks for a bi-dimensional
//     result or a surface reference; any other name E_FAIL.
//   ZYLPrtSweepDim (ZYLIDimVisualization): GetDimSolutions, the dimension
//     constraints of the profile's sketches then of the centre curve's
//     sketch (or the one the solution names), types 2, 6, 7, 13, 16; asked
//     for elements, each element is read on the face the sweep made from
//     it (a profile's constraint, with a centre-curve sketch curve) or from
//     the profile's first sketch curve (a centre curve's constraint, with
//     one), else kept; each added once, as filled.
// Lifetime: data extensions, no state. Failures: errors of the feature's
// operations pass through, except where said.
#ifndef ZYLPrtSweepExt_h
#define ZYLPrtSweepExt_h

#include <memory>

#include "ZYLBaseUnknown.h"
#include "ZYLIReplace.h"
#include "ZYLMfDimensions.h"
#include "ZYLISpecObject.h"

class ZYLPrtSweepExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  void GetLimit(int iIndex, ZYLISpecObject_var& oLimit);
  void BuildSpineFromPullingDir();
  int TestCrvPositionValidity();
};

class ZYLPrtSweepPatt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int SpecificPatternNecessity();
  int ValidForUserPattern();
};

class ZYLPrtSweepBehavior : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtSweepBehavior();
  ~ZYLPrtSweepBehavior() override;
  HRESULT GetRequestedBehavior(const ZYLUnicodeString& iName, ZYLSpecBehaviorAlternatives*& oAlternatives);
};

class ZYLPrtSweepDim : public ZYLBaseUnknown, public ZYLDimVisualizationAdapter {
  ZYLDeclareClass;

 public:
  using ZYLDimVisualizationAdapter::Register;
  void Register(const std::shared_ptr<ZYLIDimProvider>& iProvider) { Register(iProvider.get()); }
  void GetDimSolutions(ZYLDimSolution& ioSolution) override;
};

#endif
