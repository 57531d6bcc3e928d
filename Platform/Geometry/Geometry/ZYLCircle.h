// Circle: P(t) = center + r cos(t) X + r sin(t) Y, with X and Y unit and
// orthogonal, t in radians. Limits span at most one turn.
//
// ZYLAddArcToBox adds to box the exact box of c + a cos(t) + b sin(t) for t
// in [t0, t1] (circles, cylinders and p-circles share it).
#ifndef ZYLCircle_h
#define ZYLCircle_h

#include "ZYLCurve.h"
#include "ZYLGeoTypes.h"

void ZYLAddArcToBox(const ZYLMathPoint& c, const ZYLMathVector& a, const ZYLMathVector& b, double t0, double t1,
                    ZYLMathBox& box);
// 1 when limits are not empty and span at most one turn.
int ZYLCheckAngularLimits(const ZYLCrvLimits& limits);
// 1 when [low, high] spans one turn (within ZYLSqrtEpsg).
int ZYLSpansOneTurn(double low, double high);
// Unit ux along x and unit uy in the plane of x and y, on y's side;
// answers 0 (outputs unchanged) when x is zero or y is along x.
int ZYLOrthonormalize(const ZYLMathVector& x, const ZYLMathVector& y, ZYLMathVector& ux, ZYLMathVector& uy);
// The same for x and y first made orthogonal to axis; 0 also for a zero axis.
int ZYLOrthonormalizeAround(const ZYLMathVector& axis, const ZYLMathVector& x, const ZYLMathVector& y,
                            ZYLMathVector& ux, ZYLMathVector& uy);

class ZYLCircle : public ZYLCurve {
 public:
  ZYLCircle() = default;
  int32_t GetType() const override { return ZYLGeoTypeCircle; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::Circle; }

  const ZYLMathPoint& GetCenter() const { return _center; }
  const ZYLMathVector& GetAxisX() const { return _x; }
  const ZYLMathVector& GetAxisY() const { return _y; }
  ZYLMathVector GetNormal() const { return _x ^ _y; }
  double GetRadius() const { return _radius; }
  // x and y are made orthonormal (y keeps its side); degenerate axes or a
  // radius not above the resolution are refused. Refused when frozen.
  void Set(const ZYLMathPoint& center, const ZYLMathVector& x, const ZYLMathVector& y, double radius);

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
  double _radius = 1.0;
};

#endif
