// Ellipse: P(t) = center + a cos(t) X + b sin(t) Y, with X and Y unit and
// orthogonal, a the major and b the minor semi-axis (a >= b), t in radians.
// Limits span at most one turn.
#ifndef ZYLEllipse_h
#define ZYLEllipse_h

#include "ZYLCurve.h"
#include "ZYLGeoTypes.h"

class ZYLEllipse : public ZYLCurve {
 public:
  ZYLEllipse() = default;
  int32_t GetType() const override { return ZYLGeoTypeEllipse; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::Ellipse; }

  const ZYLMathPoint& GetCenter() const { return _center; }
  const ZYLMathVector& GetAxisX() const { return _x; }
  const ZYLMathVector& GetAxisY() const { return _y; }
  ZYLMathVector GetNormal() const { return _x ^ _y; }
  double GetMajorRadius() const { return _a; }
  double GetMinorRadius() const { return _b; }
  // x and y are made orthonormal (y keeps its side). Degenerate axes, a
  // minor radius not above the resolution or above the major one are
  // refused; refused when frozen.
  void Set(const ZYLMathPoint& center, const ZYLMathVector& x, const ZYLMathVector& y, double majorRadius,
           double minorRadius);

  void EvalUpTo(double t, int iOrder, ZYLCrvDerivs& d) const override;
  void GetBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox& box) const override;
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

 protected:
  int CheckLimits(const ZYLCrvLimits& limits) const override;

 private:
  ZYLMathPoint _center;
  ZYLMathVector _x{1, 0, 0};
  ZYLMathVector _y{0, 1, 0};
  double _a = 2.0;
  double _b = 1.0;
};

#endif
