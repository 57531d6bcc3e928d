/*
 * Answers point, derivative, closure and coincidence queries on top of the one virtual EvalUpTo
 * that each concrete curve supplies. The short evaluators ask for just the order they need and
 * hand back parts of the result. LocateParam inverts the evaluation by Newton steps, and
 * IsCoincident runs it on the other curve for sampled points of this one. The limits kept here
 * bound closure and sampling but do not restrict evaluation.
 */
#include "ZYLCurve.h"

#include <cmath>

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

// Compares end positions only, so a curve that meets itself at a corner still counts as closed.
int ZYLCurve::IsClosed() const {
  if (_limits.IsEmpty()) return 0;
  return Eval(ZYLCrvParam(_limits.GetLow())).DistanceTo(Eval(ZYLCrvParam(_limits.GetHigh()))) <= ZYLGeoResolution ? 1
                                                                                                                   : 0;
}

// The norm of the first derivative is the 3D length covered per unit of parameter, which relates
// the two tolerances.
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

namespace {
constexpr int kCurveLocateSteps = 30;
constexpr double kCurveLocateStep = 1e-9;
// Points of the curve tested for coincidence, and starting guesses on the
// other curve.
constexpr int kCoincidenceSamples = 9;
constexpr int kCoincidenceGuesses = 5;
// Limits wider than this are taken as unbounded.
constexpr double kCoincidenceSpan = 1e6;
}  // namespace

// t is written even when the answer is 0, so callers may use it only after a 1.
int ZYLCurve::LocateParam(const ZYLMathPoint& target, double guess, double tolerance, double& t) const {
  t = guess;
  for (int step = 0; step < kCurveLocateSteps; ++step) {
    ZYLCrvDerivs d;
    EvalUpTo(t, ZYLEvalFirstOrder, d);
    const ZYLMathVector r = target - d.P;
    const double speed = d.D1.SquareNorm();
    // Written as a negation so that a NaN speed also stops here; a zero speed would divide by zero
    // below.
    if (!(speed > ZYLEpsg)) return 0;
    // Projects the gap onto the tangent. For P = (2t, 0, 0), target (6, 0, 0) and t = 0, the move
    // is 12 / 4 = 3, which lands on the target.
    const double move = (r * d.D1) / speed;
    t += move;
    // The threshold is absolute near t = 0 and relative for large t, where a fixed step would fall
    // below rounding.
    if (std::fabs(move) <= kCurveLocateStep * (1.0 + std::fabs(t))) break;
  }
  if (!std::isfinite(t)) return 0;
  // The loop moves t after evaluating, so the point at the final t has not been computed yet.
  ZYLCrvDerivs d;
  EvalUpTo(t, ZYLEvalPointOnly, d);
  return d.P.DistanceTo(target) <= tolerance ? 1 : 0;
}

int ZYLCurve::IsCoincident(const ZYLCurve* other, const ZYLMathTransformation& transformation) const {
  if (!other || _limits.IsEmpty()) return 0;
  const double low = _limits.GetLow(), high = _limits.GetHigh();
  if (!std::isfinite(low) || !std::isfinite(high) || high - low > kCoincidenceSpan) return 0;
  const ZYLCrvLimits& limits = other->GetLimits();
  // This range only spreads the starting guesses; a match outside it is still accepted.
  double olow = 0.0, ohigh = 1.0;
  if (!limits.IsEmpty() && std::isfinite(limits.GetLow()) && std::isfinite(limits.GetHigh()) &&
      limits.GetHigh() - limits.GetLow() <= kCoincidenceSpan)
    olow = limits.GetLow(), ohigh = limits.GetHigh();
  double previous = olow;
  for (int i = 0; i < kCoincidenceSamples; ++i) {
    const double w = low + (high - low) * i / (kCoincidenceSamples - 1);
    const ZYLMathPoint target = transformation * Eval(ZYLCrvParam(w));
    double t = 0.0;
    // From the last parameter found, then from points spread over other.
    bool found = other->LocateParam(target, previous, ZYLGeoResolution, t) != 0;
    for (int g = 0; !found && g < kCoincidenceGuesses; ++g) {
      const double guess = olow + (ohigh - olow) * g / (kCoincidenceGuesses - 1);
      found = other->LocateParam(target, guess, ZYLGeoResolution, t) != 0;
    }
    if (!found) return 0;
    // Neighbouring samples usually have neighbouring parameters, so this one is tried first for
    // the next sample.
    previous = t;
  }
  return 1;
}
