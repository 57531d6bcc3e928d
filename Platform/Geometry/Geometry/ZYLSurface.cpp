/*
 * Supplies what surfaces share on top of EvalUpTo: short evaluators, the stored limits with their
 * record form, and iso-curves. The evaluators ask the virtual EvalUpTo for the lowest order that
 * serves them.
 */
#include "ZYLSurface.h"

#include <algorithm>
#include <cmath>

#include "ZYLGeoFactory.h"
#include "ZYLGeoTolerance.h"
#include "ZYLPCurve.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"

ZYLMathPoint ZYLSurface::EvalPointAt(double u, double v) const {
  ZYLSurDerivs d;
  EvalUpTo(u, v, ZYLEvalPointOnly, d);
  return d.P;
}

void ZYLSurface::EvalFirstDerivAt(double u, double v, ZYLMathVector& du, ZYLMathVector& dv) const {
  ZYLSurDerivs d;
  EvalUpTo(u, v, ZYLEvalFirstOrder, d);
  du = d.Du, dv = d.Dv;
}

ZYLMathVector ZYLSurface::EvalNormal(const ZYLSurParam& param) const {
  ZYLSurDerivs d;
  EvalUpTo(param.GetParamU(), param.GetParamV(), ZYLEvalFirstOrder, d);
  ZYLMathVector n = d.Du ^ d.Dv;
  // Where the partials vanish or are parallel the product has no usable direction, so this returns
  // before the division by its length.
  if (n.SquareNorm() <= ZYLSquareEpsg) return ZYLMathVector();
  return n.GetNormalizedVector();
}

void ZYLSurface::SetLimits(const ZYLSurLimits& limits, int verificationMode) {
  CheckModifiable("SurfaceSetLimits");
  if (verificationMode == 1 && limits.IsEmpty()) ZYLKRNThrow(ZYLKRNError::InvalidInput, "SurfaceSetLimits");
  _limits = limits;
}

void ZYLSurface::StreamLimits(ZYLKRNStream& stream) const {
  double lu, hu, lv, hv;
  _limits.GetExtremities(lu, hu, lv, hv);
  // Both lows come before both highs, as the ZYLSurLimits constructor takes them: u in 0..2 and v
  // in 5..9 are written 0, 5, 2, 9.
  const double values[4] = {lu, lv, hu, hv};
  stream.WriteDouble(values, 4);
}

void ZYLSurface::UnStreamLimits(ZYLKRNStream& stream) {
  double values[4] = {0, 0, 0, 0};
  stream.ReadDouble(values, 4);
  _limits = ZYLSurLimits(values[0], values[1], values[2], values[3]);
}

ZYLPLine* ZYLSurface::CreateIsoCurve(int kind, const ZYLSurParam& param, ZYLGeoFactory* factory) {
  const double u = param.GetParamU(), v = param.GetParamV();
  if ((kind != ZYLIsoCurveAtFixedU && kind != ZYLIsoCurveAtFixedV) || !factory || !std::isfinite(u) ||
      !std::isfinite(v) || _limits.IsEmpty())
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "CreateIsoCurve");
  double lu, hu, lv, hv;
  _limits.GetExtremities(lu, hu, lv, hv);
  // The line starts at v = 0, not at lv, so that its parameter is v itself: with u = 3, parameter
  // 7 lies at (3, 7).
  if (kind == ZYLIsoCurveAtFixedU) return factory->CreatePLine(this, ZYLSurParam(u, 0.0), 0.0, 1.0, ZYLCrvLimits(lv, hv));
  return factory->CreatePLine(this, ZYLSurParam(0.0, v), 1.0, 0.0, ZYLCrvLimits(lu, hu));
}
