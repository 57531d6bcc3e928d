// Straight line: P(t) = origin + t * direction (the direction need not be
// unit; with a unit direction the parameter is the arc length).
#ifndef ZYLLine_h
#define ZYLLine_h

#include "ZYLCurve.h"
#include "ZYLGeoTypes.h"

class ZYLLine : public ZYLCurve {
 public:
  ZYLLine() = default;
  ZYLLine(const ZYLMathPoint& origin, const ZYLMathVector& direction) : _origin(origin), _direction(direction) {}
  int32_t GetType() const override { return ZYLGeoTypeLine; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::Line; }

  const ZYLMathPoint& GetOrigin() const { return _origin; }
  const ZYLMathVector& GetDirection() const { return _direction; }
  // A zero direction is refused; refused when frozen.
  void Set(const ZYLMathPoint& origin, const ZYLMathVector& direction);

  void EvalUpTo(double t, int iOrder, ZYLCrvDerivs& d) const override;
  void GetBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox& box) const override;
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

 private:
  ZYLMathPoint _origin;
  ZYLMathVector _direction{1, 0, 0};
};

#endif
