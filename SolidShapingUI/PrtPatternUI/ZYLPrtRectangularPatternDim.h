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

// The spacing dimensions of a circular pattern (ZYLPrtCircularPatternDim,
// ZYLIDimVisualization on "CircPattern"): the radial step (more than one
// circle) and the angular step (more than one instance a circle), neither
// without item or axis; the geometry from the reference point (the item's
// anchor unless given): the radial one from the first instance to the
// first of the next circle, the angular one around the centre to the next
// instance of the first circle. A reference point on the axis gives no
// geometry. The index attributes i and j keep their values.
class ZYLPrtCircularPatternDim : public ZYLBaseUnknown, public ZYLDimVisualizationAdapter {
  ZYLDeclareClass;

 public:
  ZYLPrtCircularPatternDim();
  ~ZYLPrtCircularPatternDim() override;
  void Register(const std::shared_ptr<ZYLIDimProvider>& iProvider);
  void Register(ZYLIDimProvider* iProvider) override;
  void GetElements(const ZYLICkeParm_var& iParm, ZYLBaseUnknown_var& oFirst, ZYLBaseUnknown_var& oSecond,
                   ZYLBaseUnknown_var& oThird);
  void GetQuickTempDimension(const ZYLICkeParm_var& iParm, ZYLDimTempCst& ioConstraint, ZYLDimMath& ioGeometry,
                             int iFlags);
  void SetAnchorPoint(const ZYLMathPoint& iAnchor) {
    _anchor = iAnchor;
    _hasAnchor = true;
  }

 private:
  ZYLMathPoint _anchor{0.0, 0.0, 0.0};
  bool _hasAnchor = false;
};

// The constraint kinds of the spacing dimensions (linear, angular) and the flags of the request.
constexpr int ZYLPrtPatternStepConstraintKind = 6;
constexpr int ZYLPrtPatternAngleConstraintKind = 7;
constexpr int ZYLPrtPatternDimGeometry = 1;
constexpr int ZYLPrtPatternDimConstraint = 2;

#endif
