// Surfaces: evaluation with partial derivatives up to the third order,
// normals, limits in (u, v), boxes over limits, closure.
#ifndef ZYLSurface_h
#define ZYLSurface_h

#include <algorithm>
#include <cmath>

#include "ZYLCurve.h"
#include "ZYLGeoParams.h"
#include "ZYLGeoTolerance.h"
#include "ZYLGeometry.h"
#include "ZYLMathVector.h"

class ZYLGeoFactory;
class ZYLKRNStream;
class ZYLPLine;

// A point and the partial derivatives of a surface at one (u, v).
struct ZYLSurDerivs {
  ZYLMathPoint P;
  ZYLMathVector Du, Dv;
  ZYLMathVector Duu, Duv, Dvv;
  ZYLMathVector Duuu, Duuv, Duvv, Dvvv;
};

class ZYLSurface : public ZYLGeometricObject {
 public:
  // Fills the point and the partial derivatives up to iOrder (ZYLEvalOrder of
  // ZYLCurve.h); the members past that order are left as they were.
  virtual void EvalUpTo(double u, double v, int iOrder, ZYLSurDerivs& d) const = 0;
  // The point and every partial derivative to the third order.
  void EvalAt(double u, double v, ZYLSurDerivs& d) const { EvalUpTo(u, v, ZYLEvalThirdOrder, d); }
  // The point alone (EvalUpTo at order 0 unless a surface has a shorter way).
  virtual ZYLMathPoint EvalPointAt(double u, double v) const;
  // Inline, so that a caller holding a concrete surface reaches its
  // EvalPointAt without a second call.
  ZYLMathPoint EvalPoint(const ZYLSurParam& param) const { return EvalPointAt(param.GetParamU(), param.GetParamV()); }
  // The first partial derivatives alone (EvalUpTo at the first order unless
  // a surface has a shorter way).
  virtual void EvalFirstDerivAt(double u, double v, ZYLMathVector& du, ZYLMathVector& dv) const;
  void EvalFirstDeriv(const ZYLSurParam& param, ZYLMathVector& du, ZYLMathVector& dv) const {
    EvalFirstDerivAt(param.GetParamU(), param.GetParamV(), du, dv);
  }
  // The unit normal Du ^ Dv; a zero vector where the surface is singular.
  ZYLMathVector EvalNormal(const ZYLSurParam& param) const;

  void GetLimits(ZYLSurLimits& limits) const { limits = _limits; }
  const ZYLSurLimits& GetLimits() const { return _limits; }
  // Verification mode 1 refuses empty limits. Refused when frozen.
  void SetLimits(const ZYLSurLimits& limits, int verificationMode = 1);
  // The maximal limits: the surface's whole natural domain (the current
  // limits may be less). Unbounded directions run to the modeler's infinite
  // value; the base answers that both ways.
  virtual void GetMaxLimits(ZYLSurLimits& limits) const {
    limits = ZYLSurLimits(-ZYLGeoInfinite, -ZYLGeoInfinite, ZYLGeoInfinite, ZYLGeoInfinite);
  }
  // 1 when the surface closes on itself along u (v) over its limits.
  virtual int IsClosedU() const { return 0; }
  virtual int IsClosedV() const { return 0; }
  void GetBoundingBox(ZYLMathBox& box) const override { GetBoxOnLimits(_limits, box); }
  virtual void GetBoxOnLimits(const ZYLSurLimits& limits, ZYLMathBox& box) const = 0;
  // Parameter tolerance at param for a 3D tolerance (the faster direction).
  // Inline, so that its roots and division overlap the caller's work.
  double ComputeParamTolerance(const ZYLSurParam& param, double tolerance) const {
    ZYLMathVector du, dv;
    EvalFirstDeriv(param, du, dv);
    // One root for the larger of the two speeds (the root keeps the order).
    return ZYLComputeUVTolerance(tolerance, std::sqrt(std::max(du.SquareNorm(), dv.SquareNorm())));
  }

  // Iso-curves: kind 1 runs along v at the fixed u of param, kind 2 along
  // u at its fixed v. The curve is a p-line of this surface made in factory
  // (of this surface's container) whose parameter is the running v (u) over
  // the surface's limits. InvalidInput for another kind, a null or foreign
  // factory, a non-finite parameter or empty limits.
  enum { ZYLIsoCurveAtFixedU = 1, ZYLIsoCurveAtFixedV = 2 };
  ZYLPLine* CreateIsoCurve(int kind, const ZYLSurParam& param, ZYLGeoFactory* factory);

  // GetType() == ZYLGeoTypePlane, told without a virtual call (for the
  // operators' closed-form paths, which ask it per pair of curves).
  bool IsPlane() const { return _isPlane; }

 protected:
  void StreamLimits(ZYLKRNStream& stream) const;
  void UnStreamLimits(ZYLKRNStream& stream);
  void SetLimitsUnchecked(const ZYLSurLimits& limits) { _limits = limits; }
  // ZYLPlane's constructor.
  void MarkPlane() { _isPlane = true; }

 private:
  ZYLSurLimits _limits;
  bool _isPlane = false;
};

#endif
