// The draft's angle dimension (ZYLPrtDraftExtDim, ZYLIDimVisualization on
// "Draft", bound by this library).
//   Register: nothing when the environment variable DraftDim is defined;
//     otherwise opens a registration for the draft and, when the draft has
//     an angle parameter and faces to draft, declares the angle (with a
//     neutral element) or withdraws it (without one); the registration is
//     closed on every path.
//   GetElements: no element (the angle rests on no geometry).
//   GetQuickTempDimension: flag 2, a temporary constraint of kind 7 on the
//     parameter, both flags set; flag 1, the geometry: at P, the middle of
//     the pivot curve (mode 0: the edge the last drafted face shares with
//     the neutral face, else the section of their surfaces; modes 1 and 2:
//     the last reflect curve of the first support's face), arms of length
//     2 from P along -p and turned by the angle a towards the face's outer
//     normal; the default offset 10 in modes 1 and 2, in mode 0 the
//     distance from P to the drafted face's middle. No geometry when the
//     face normal is parallel to p, or no pivot curve is found.
// The pivot of a shared edge is its curve's point halfway between its
// vertices. What the geometry makes in the part's factory (a section's
// curves, reflect curves) is removed on every exit.
// No state. Failures: the report errors of the geometry are traced and
// swallowed; other platform errors are traced ("ERROR in
// ZYLPrtDraftExtDim::<operation>") and raised again.
#ifndef ZYLPrtDraftExtDim_h
#define ZYLPrtDraftExtDim_h

#include <memory>

#include "ZYLBaseUnknown.h"
#include "ZYLMfDimensions.h"

class ZYLSpecObject;

// The kind of the draft angle's temporary constraint and the flags of
// GetQuickTempDimension.
constexpr int ZYLPrtDraftConstraintKind = 7;
constexpr int ZYLPrtDraftDimGeometry = 1;
constexpr int ZYLPrtDraftDimConstraint = 2;

class ZYLPrtDraftExtDim : public ZYLBaseUnknown, public ZYLDimVisualizationAdapter {
  ZYLDeclareClass;

 public:
  ZYLPrtDraftExtDim();
  ~ZYLPrtDraftExtDim() override;
  void Register(const std::shared_ptr<ZYLIDimProvider>& iProvider);
  void Register(ZYLIDimProvider* iProvider) override;
  void GetElements(const ZYLICkeParm_var& iParm, ZYLBaseUnknown_var& oFirst, ZYLBaseUnknown_var& oSecond,
                   ZYLBaseUnknown_var& oThird);
  void GetQuickTempDimension(const ZYLICkeParm_var& iParm, ZYLDimTempCst& ioConstraint, ZYLDimMath& ioGeometry,
                             int iFlags);

 private:
  ZYLSpecObject* Feature() const;
  // The pivot point, the drafted face's outer normal there and the
  // drafted face's middle; 0 when none is found.
  int Pivot(double iAngle, ZYLMathPoint& oPoint, ZYLMathVector& oNormal, ZYLMathPoint& oFaceMiddle, int& oMode);
};

#endif
