/*
 * Finds the surface point nearest to a given point by settling on one pair of parameters, _u and
 * _v. Compute fills the pair by projection for a plane, or by a grid search refined with
 * ZYLGeoOpMinimize1D along one parameter at a time. Both branches then share the same ending,
 * which derives the point, distance and unit normal from that pair, so the results agree with each
 * other. The getters only read these stored values and need a completed run.
 */
#include "ZYLDistanceMinPtSur.h"

#include <algorithm>
#include <cmath>

#include "ZYLGeoTypes.h"
#include "ZYLPlane.h"
#include "ZYLSurface.h"

ZYLCGAMEM_DEFINE_POOL(ZYLDistanceMinPtSur, ZYLGeoOpPoolChunk)

namespace {

constexpr int DistanceSurGrid = 32;
constexpr int DistanceSurRounds = 40;
constexpr int DistanceSurLineSamples = 8;
// The golden section's ratio.
const double GoldenRatio = (std::sqrt(5.0) - 1) / 2;

// The comparison with ZYLGeoInfinite also rejects limits that are finite numbers but stand for an
// unbounded surface, over which a grid step would be useless.
bool FiniteLimits(const ZYLSurLimits& l) {
  double lu = 0, hu = 0, lv = 0, hv = 0;
  l.GetExtremities(lu, hu, lv, hv);
  for (const double x : {lu, hu, lv, hv})
    if (!std::isfinite(x) || std::fabs(x) >= ZYLGeoInfinite) return false;
  return !l.IsEmpty();
}

}  // namespace

double ZYLGeoOpMinimize1D(const std::function<double(double)>& iCost, double iLow, double iHigh, int iSamples,
                          double iTolerance) {
  const double step = (iHigh - iLow) / iSamples;
  int best = 0;
  double bestCost = iCost(iLow);
  for (int i = 1; i <= iSamples; ++i)
    if (const double cost = iCost(iLow + step * i); cost < bestCost) bestCost = cost, best = i;
  // The bracket spans one step each side of the best sample, cut at the ends: over [0, 8] with 8
  // samples and best = 3 it is [2, 4], with best = 0 it is [0, 1].
  double a = iLow + step * std::max(0, best - 1), b = iLow + step * std::min(iSamples, best + 1);
  double c = b - GoldenRatio * (b - a), d = a + GoldenRatio * (b - a);
  double fc = iCost(c), fd = iCost(d);
  while (b - a > iTolerance) {
    if (fc < fd) {
      // One old inner point lands on a new one, so each pass costs a single evaluation. The
      // assignments must keep this order, since d takes the old c before c is replaced.
      b = d, d = c, fd = fc, c = b - GoldenRatio * (b - a), fc = iCost(c);
    } else {
      a = c, c = d, fc = fd, d = a + GoldenRatio * (b - a), fd = iCost(d);
    }
  }
  const double t = (a + b) / 2;
  // With several dips in the bracket the sections may settle in a worse one; the best sample is
  // then returned instead.
  return iCost(t) <= bestCost ? t : iLow + step * best;
}

ZYLDistanceMinPtSur::ZYLDistanceMinPtSur(ZYLGeoFactory* factory, const ZYLMathPoint& point, ZYLSurface* surface,
                                         int skill)
    : ZYLGeoOperator(factory, skill, "ZYLDistanceMinPtSur"), _point(point), _surface(surface) {
  if (!surface) ZYLGeoOpBadInput(Name(), "null surface");
  if (!std::isfinite(point.GetX()) || !std::isfinite(point.GetY()) || !std::isfinite(point.GetZ()))
    ZYLGeoOpBadInput(Name(), "point");
  RunIfSkill0();
}

void ZYLDistanceMinPtSur::Compute() {
  const ZYLSurLimits& limits = _surface->GetLimits();
  double lu = 0, hu = 0, lv = 0, hv = 0;
  limits.GetExtremities(lu, hu, lv, hv);
  if (_surface->GetType() == ZYLGeoTypePlane) {
    const ZYLSurParam uv = static_cast<const ZYLPlane*>(_surface)->Project(_point);
    _u = uv.GetParamU(), _v = uv.GetParamV();
    // Empty limits leave the projection as it is.
    if (!limits.IsEmpty()) {
      _u = std::clamp(_u, lu, hu);
      _v = std::clamp(_v, lv, hv);
    }
  } else {
    if (!FiniteLimits(limits)) ZYLGeoOpNotSupported(Name(), "a surface without finite limits");
    const auto cost = [&](double u, double v) { return (_surface->EvalPointAt(u, v) - _point).SquareNorm(); };
    const double du = (hu - lu) / DistanceSurGrid;
    const double dv = (hv - lv) / DistanceSurGrid;
    double best = cost(lu, lv);
    _u = lu, _v = lv;
    for (int i = 0; i <= DistanceSurGrid; ++i)
      for (int j = 0; j <= DistanceSurGrid; ++j) {
        const double u = lu + du * i, v = lv + dv * j;
        if (const double c = cost(u, v); c < best) best = c, _u = u, _v = v;
      }
    // Alternate refinements in a shrinking window about the best point.
    double wu = du, wv = dv;
    const double tolerance = Resolution() * 1e-3;
    // The windows start one grid cell wide on each side and halve every round: from 1 with a
    // tolerance of 1e-6, 20 rounds are enough.
    for (int round = 0; round < DistanceSurRounds && (wu > tolerance || wv > tolerance); ++round) {
      const double u0 = std::max(lu, _u - wu), u1 = std::min(hu, _u + wu);
      _u = ZYLGeoOpMinimize1D([&](double u) { return cost(u, _v); }, u0, u1, DistanceSurLineSamples, tolerance);
      const double v0 = std::max(lv, _v - wv), v1 = std::min(hv, _v + wv);
      // This search already uses the _u just refined above.
      _v = ZYLGeoOpMinimize1D([&](double v) { return cost(_u, v); }, v0, v1, DistanceSurLineSamples, tolerance);
      wu /= 2, wv /= 2;
    }
  }
  _nearest = _surface->EvalPointAt(_u, _v);
  _distance = (_point - _nearest).Norm();
  ZYLMathVector normal = _surface->EvalNormal(ZYLSurParam(_u, _v));
  // A vanishing normal has no direction, so the division is skipped.
  _normal = normal.Norm() > 0 ? normal / normal.Norm() : ZYLMathVector();
}

double ZYLDistanceMinPtSur::GetDistance() const {
  RequireRun();
  return _distance;
}

void ZYLDistanceMinPtSur::GetParam(ZYLSurParam& param) const {
  RequireRun();
  param = ZYLSurParam(_u, _v);
}

ZYLMathPoint ZYLDistanceMinPtSur::GetPoint() const {
  RequireRun();
  return _nearest;
}

ZYLMathVector ZYLDistanceMinPtSur::GetNormal() const {
  RequireRun();
  return _normal;
}
