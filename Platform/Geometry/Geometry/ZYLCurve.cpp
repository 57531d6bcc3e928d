#include "ZYLCurve.h"

#include "ZYLGeoTolerance.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"

ZYLMathPoint ZYLCurve::Eval(const ZYLCrvParam& param) const {
  ZYLCrvDerivs d;
  EvalUpTo(param.GetParam(), ZYLEvalPointOnly, d);
  return d.P;
}

ZYLMathVector ZYLCurve::EvalFirstDeriv(const ZYLCrvParam& param) const {
  ZYLCrvDerivs d;
  EvalUpTo(param.GetParam(), ZYLEvalFirstOrder, d);
  return d.D1;
}

void ZYLCurve::EvalUpToThirdDerivative(const ZYLCrvParam& param, ZYLMathPoint& point, ZYLMathVector& d1,
                                       ZYLMathVector& d2, ZYLMathVector& d3) const {
  ZYLCrvDerivs d;
  EvalAt(param.GetParam(), d);
  point = d.P, d1 = d.D1, d2 = d.D2, d3 = d.D3;
}

void ZYLCurve::SetLimits(const ZYLCrvLimits& limits, int verificationMode) {
  CheckModifiable("CurveSetLimits");
  if (verificationMode == 1 && !CheckLimits(limits)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "CurveSetLimits");
  _limits = limits;
}

int ZYLCurve::IsClosed() const {
  if (_limits.IsEmpty()) return 0;
  return Eval(ZYLCrvParam(_limits.GetLow())).DistanceTo(Eval(ZYLCrvParam(_limits.GetHigh()))) <= ZYLGeoResolution ? 1
                                                                                                                   : 0;
}

double ZYLCurve::ComputeParamTolerance(const ZYLCrvParam& param, double tolerance) const {
  return ZYLComputeUVTolerance(tolerance, EvalFirstDeriv(param).Norm());
}

void ZYLCurve::StreamLimits(ZYLKRNStream& stream) const {
  stream.WriteDouble(_limits.GetLow());
  stream.WriteDouble(_limits.GetHigh());
}

void ZYLCurve::UnStreamLimits(ZYLKRNStream& stream) {
  double low = 0, high = 0;
  stream.ReadDouble(low);
  stream.ReadDouble(high);
  _limits = ZYLCrvLimits(low, high);
}
