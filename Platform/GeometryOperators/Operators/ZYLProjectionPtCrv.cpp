/*
 * Finds the parameters of a curve where the line to a given point is normal to it. The
 * constructors check the input and take the curve's own limits, which SetLimits may replace before
 * a run. Compute collects candidates, directly for a line and by sampling and bisection otherwise,
 * sorts them by distance and drops repeats. It fills two parallel arrays that the getters read at
 * the current solution's index.
 */
#include "ZYLProjectionPtCrv.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "ZYLCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLLine.h"
#include "ZYLPoint.h"
#include "ZYLPointOnCurve.h"

ZYLCGAMEM_DEFINE_POOL(ZYLProjectionPtCrv, ZYLGeoOpPoolChunk)

namespace {
constexpr int kPtCrvRefinements = 60;
}

// A null point becomes a NaN coordinate, so the finite test of the other constructor rejects it
// instead of a null pointer being read here.
ZYLProjectionPtCrv::ZYLProjectionPtCrv(ZYLGeoFactory* factory, ZYLPoint* point, ZYLCurve* curve,
                                       const ZYLMathVector* direction, int skill)
    : ZYLProjectionPtCrv(factory, point ? point->GetMathPoint() : ZYLMathPoint(std::nan(""), 0, 0), curve, direction,
                         skill) {}

ZYLProjectionPtCrv::ZYLProjectionPtCrv(ZYLGeoFactory* factory, const ZYLMathPoint& point, ZYLCurve* curve,
                                       const ZYLMathVector* direction, int skill)
    : ZYLGeoOpSolutions(factory, skill, "ZYLProjectionPtCrv"), _point(point), _curve(curve),
      _alongDirection(direction != nullptr) {
  if (!curve) ZYLGeoOpBadInput(Name(), "null curve");
  if (!std::isfinite(point.GetX()) || !std::isfinite(point.GetY()) || !std::isfinite(point.GetZ()))
    ZYLGeoOpBadInput(Name(), "point");
  _limits = curve->GetLimits();
  RunIfSkill0();
}

void ZYLProjectionPtCrv::SetLimits(const ZYLCrvLimits& limits) {
  if (limits.IsEmpty()) ZYLGeoOpBadInput(Name(), "empty limits");
  _limits = limits;
}

void ZYLProjectionPtCrv::Compute() {
  _params.clear(), _distances.clear();
  // Cleared before anything can raise, so a failed run leaves no solutions of an earlier one.
  SetCount(0);
  if (_alongDirection) ZYLGeoOpNotSupported(Name(), "projection along a direction");
  const double a = _limits.GetLow(), b = _limits.GetHigh();
  if (_limits.IsEmpty()) ZYLGeoOpBadInput(Name(), "empty limits");
  std::vector<double> found;
  if (const auto* line = dynamic_cast<const ZYLLine*>(_curve)) {
    const ZYLMathVector d = line->GetDirection();
    // Dividing by d * d makes this hold for a direction of any length: origin 0, d = (2, 0, 0) and
    // point (6, 5, 0) give 12 / 4 = 3.
    const double t = ((_point - line->GetOrigin()) * d) / (d * d);
    if (t >= a && t <= b) found.push_back(t);
  } else {
    if (!std::isfinite(a) || !std::isfinite(b) || std::max(std::fabs(a), std::fabs(b)) >= GetFactory()->GetInfinite())
      ZYLGeoOpNotSupported(Name(), "curve without finite limits");
    // Half the derivative of the squared distance. It vanishes at nearest and farthest points
    // alike, so a circle seen from outside in its plane yields both.
    auto slope = [&](double t) {
      ZYLCrvDerivs d;
      _curve->EvalUpTo(t, ZYLEvalFirstOrder, d);
      return (d.P - _point) * d.D1;
    };
    const int n = ZYLProjectionPtCrvSamples;
    double t0 = a, f0 = slope(a);
    if (f0 == 0) found.push_back(a);
    for (int i = 1; i <= n; ++i) {
      const double t1 = a + (b - a) * i / n, f1 = slope(t1);
      if (f1 == 0) {
        // A root exactly on a sample is taken here; the f0 != 0 test below keeps the next interval
        // from finding it again.
        found.push_back(t1);
      } else if (f0 != 0 && (f0 < 0) != (f1 < 0)) {
        double lo = t0, hi = t1, flo = f0;
        for (int k = 0; k < kPtCrvRefinements && hi - lo > 0; ++k) {
          const double mid = 0.5 * (lo + hi), fm = slope(mid);
          // The root stays between lo and hi because lo only moves to values of the same sign as
          // flo.
          if ((fm < 0) == (flo < 0)) lo = mid, flo = fm;
          else hi = mid;
        }
        found.push_back(0.5 * (lo + hi));
      }
      t0 = t1, f0 = f1;
    }
  }
  // Nearest first; one parameter per point of space (a closed curve's
  // seam gives its two ends once each).
  std::vector<double> distances;
  for (double t : found) distances.push_back(_curve->Eval(ZYLCrvParam(t)).DistanceTo(_point));
  std::vector<size_t> order(found.size());
  std::iota(order.begin(), order.end(), 0);
  // Candidates were found in increasing parameter, and the stable sort keeps that order between
  // equal distances.
  std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return distances[x] < distances[y]; });
  // Repeats are judged by parameter, not by position, so both ends of a closed curve survive.
  const double near = 1e-12 * std::max(1.0, b - a);
  for (size_t i : order) {
    bool twin = false;
    for (double kept : _params) twin = twin || std::fabs(kept - found[i]) <= near;
    if (twin) continue;
    _params.push_back(found[i]);
    _distances.push_back(distances[i]);
  }
  SetCount(static_cast<int>(_params.size()));
}

void ZYLProjectionPtCrv::GetParam(ZYLCrvParam& param) const { param.SetParam(_params[Current()]); }

double ZYLProjectionPtCrv::GetDistance() const { return _distances[Current()]; }

ZYLPointOnCurve* ZYLProjectionPtCrv::GetPointOnCurve() {
  return GetFactory()->CreatePointOnCurve(_curve, ZYLCrvParam(_params[Current()]));
}
