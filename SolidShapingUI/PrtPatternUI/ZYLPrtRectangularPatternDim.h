// The step dimensions of a rectangular pattern (ZYLPrtRectangularPatternDim,
// ZYLIDimVisualization on "RectPattern").
//   Register: for each direction whose element and the item are set, the
//     step's dimension when the direction has more than one instance;
//     withdrawn when the element or the item is missing.
//   GetQuickTempDimension: flag 2, a temporary constraint of kind 6 on the
//     parameter; flag 1, the geometry: from the first instance P11 to the
//     second of its row ("Step1") or column ("Step2"), P11 to the origin
//     for another parameter; the direction from the first point to the
//     second and the normal of the directions' plane. The positions count
//     from the anchor point (the item's unless SetAnchorPoint gave one); the
//     row and column attributes the visit writes keep their values.
// Failures: platform errors pass to the caller.
#ifndef ZYLPrtRectangularPatternDim_h
#define ZYLPrtRectangularPatternDim_h

#include <memory>

#include "ZYLBaseUnknown.h"
#include "ZYLMfDimensions.h"

class ZYLPrtRectangularPatternDim : public ZYLBaseUnknown, public ZYLDimVisualizationAdapter {
  ZYLDeclareClass;

 public:
  ZYLPrtRectangularPatternDim();
  ~ZYLPrtRectangularPatternDim() override;
  void Register(const std::shared_ptr<ZYLIDimProvider>& iProvider);
  void Register(ZYLIDimProvider* iProvider) override;
  void GetElements(const ZYLICkeParm_var& iParm, ZYLBaseUnknown_var& oFirst, ZYLBaseUnknown_var& oSecond,
                   ZYLBaseUnknown_var& oThird);
  void GetQuickTempDimension(const ZYLICkeParm_var& iParm, ZYLDimTempCst& ioConstraint, ZYLDimMath& ioGeometry,
                             int iFlags);
  // Until given, the pattern's own anchor point (its item's).
  void SetAnchorPoint(const ZYLMathPoint& iAnchor) {
    _anchor = iAnchor;
    _hasAnchor = true;
  }

 private:
  ZYLMathPoint _anchor{0.0, 0.0, 0.0};
  bool _hasAnchor = false;
};

// The constraint kind of the step dimensions and the flags of the request.
constexpr int ZYLPrtPatternStepConstraintKind = 6;
constexpr int ZYLPrtPatternDimGeometry = 1;
constexpr int ZYLPrtPatternDimConstraint = 2;

#endif
