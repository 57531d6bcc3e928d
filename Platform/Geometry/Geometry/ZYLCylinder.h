// Cylinder: P(u, v) = origin + r cos(u) X + r sin(u) Y + v Z, with X and Y
// unit and orthogonal, Z along the axis (its length scales v), u in radians.
// The normal Du ^ Dv points outwards when (X, Y, Z) is direct.
#ifndef ZYLCylinder_h
#define ZYLCylinder_h

#include "ZYLGeoTypes.h"
#include "ZYLSurface.h"

class ZYLCylinder : public ZYLSurface {
 public:
  ZYLCylinder() = default;
  int32_t GetType() const override { return ZYLGeoTypeCylinder; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::Cylinder; }

  const ZYLMathPoint& GetOrigin() const { return _origin; }
  const ZYLMathVector& GetAxisX() const { return _x; }
  const ZYLMathVector& GetAxisY() const { return _y; }
  const ZYLMathVector& GetAxis() const { return _z; }
  double GetRadius() const { return _radius; }
  // x is made orthogonal to axis and unit; y = axis ^ x (unit) unless given.
  // A zero axis, an x along the axis or a radius not above the resolution
  // is refused; refused when frozen.
  void Set(const ZYLMathPoint& origin, const ZYLMathVector& axis, const ZYLMathVector& x, double radius);
  void Set(const ZYLMathPoint& origin, const ZYLMathVector& axis, const ZYLMathVector& x, const ZYLMathVector& y,
           double radius);

  void EvalUpTo(double u, double v, int iOrder, ZYLSurDerivs& d) const override;
  ZYLMathPoint EvalPointAt(double u, double v) const override;
  void EvalFirstDerivAt(double u, double v, ZYLMathVector& du, ZYLMathVector& dv) const override;
  int IsClosedU() const override;
  void GetBoxOnLimits(const ZYLSurLimits& limits, ZYLMathBox& box) const override;
  // One turn in u, unbounded in v.
  void GetMaxLimits(ZYLSurLimits& limits) const override {
    limits = ZYLSurLimits(0.0, -ZYLGeoInfinite, ZYL2PI, ZYLGeoInfinite);
  }
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

 private:
  ZYLMathPoint _origin;
  ZYLMathVector _x{1, 0, 0};
  ZYLMathVector _y{0, 1, 0};
  ZYLMathVector _z{0, 0, 1};
  double _radius = 1.0;

  // origin + c X + s Y + v Z, coordinate by coordinate.
  ZYLMathPoint PointFrom(double c, double s, double v) const;
};

#endif
