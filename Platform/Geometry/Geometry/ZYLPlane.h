// Plane: P(u, v) = origin + u U + v V (U and V independent; with unit
// orthogonal directions the parameters are lengths).
#ifndef ZYLPlane_h
#define ZYLPlane_h

#include "ZYLGeoTypes.h"
#include "ZYLSurface.h"

class ZYLPlane final : public ZYLSurface {
 public:
  ZYLPlane() { MarkPlane(); }
  int32_t GetType() const override { return ZYLGeoTypePlane; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::Plane; }

  const ZYLMathPoint& GetOrigin() const { return _origin; }
  const ZYLMathVector& GetFirstDirection() const { return _u; }
  const ZYLMathVector& GetSecondDirection() const { return _v; }
  // Parallel or zero directions are refused; refused when frozen.
  void Set(const ZYLMathPoint& origin, const ZYLMathVector& u, const ZYLMathVector& v);
  // The (u, v) of the orthogonal projection of point.
  ZYLSurParam Project(const ZYLMathPoint& point) const;
  // The (du, dv) of the orthogonal projection of a direction: what the
  // parameters change by along it, without going through two points far
  // from the origin (whose difference would lose the direction's digits).
  ZYLSurParam ProjectDirection(const ZYLMathVector& direction) const;

  void EvalUpTo(double u, double v, int iOrder, ZYLSurDerivs& d) const override;
  ZYLMathPoint EvalPointAt(double u, double v) const override;
  void EvalFirstDerivAt(double u, double v, ZYLMathVector& du, ZYLMathVector& dv) const override;
  void GetBoxOnLimits(const ZYLSurLimits& limits, ZYLMathBox& box) const override;
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

 private:
  ZYLMathPoint _origin;
  ZYLMathVector _u{1, 0, 0};
  ZYLMathVector _v{0, 1, 0};
};

#endif
