#include "ZYLSurface.h"

#include <algorithm>

#include "ZYLGeoTolerance.h"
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
  const double values[4] = {lu, lv, hu, hv};
  stream.WriteDouble(values, 4);
}

void ZYLSurface::UnStreamLimits(ZYLKRNStream& stream) {
  double values[4] = {0, 0, 0, 0};
  stream.ReadDouble(values, 4);
  _limits = ZYLSurLimits(values[0], values[1], values[2], values[3]);
}
