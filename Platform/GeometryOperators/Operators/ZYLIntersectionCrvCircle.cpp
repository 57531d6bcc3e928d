/*
 * Finds the parameters at which a curve meets a circle, in two stages. Compute first collects the
 * parameters where the curve is at the radius from the centre, which is a sphere test, by a
 * quadratic for a line and by sampling and bisection otherwise. OnCircle then keeps those in the
 * circle's plane and on its arc, and near duplicates are dropped. GetParam and GetPoint read the
 * solution under the cursor inherited from ZYLGeoOpSolutions.
 */
#include "ZYLIntersectionCrvCircle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ZYLCircle.h"
#include "ZYLCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLLine.h"

ZYLCGAMEM_DEFINE_POOL(ZYLIntersectionCrvCircle, ZYLGeoOpPoolChunk)

namespace {
// Sixty halvings divide a sampling step by about 1e18.
constexpr int kCrvCircleRefinements = 60;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}  // namespace

ZYLIntersectionCrvCircle::ZYLIntersectionCrvCircle(ZYLGeoFactory* factory, ZYLCurve* curve, ZYLCircle* circle,
                                                   int skill)
    : ZYLGeoOpSolutions(factory, skill, "ZYLIntersectionCrvCircle"), _curve(curve), _circle(circle) {
  if (!curve) ZYLGeoOpBadInput(Name(), "null curve");
  if (!circle) ZYLGeoOpBadInput(Name(), "null circle");
  _limits = curve->GetLimits();
  RunIfSkill0();
}

void ZYLIntersectionCrvCircle::SetLimits(const ZYLCrvLimits& limits) {
  if (limits.IsEmpty()) ZYLGeoOpBadInput(Name(), "empty limits");
  _limits = limits;
}

// Whether the curve's point at t lies in the circle's plane and within its
// angular limits (its distance to the centre is the root's).
bool ZYLIntersectionCrvCircle::OnCircle(double iT) const {
  const ZYLMathVector d = _curve->Eval(ZYLCrvParam(iT)) - _circle->GetCenter();
  const ZYLMathVector normal = _circle->GetNormal();
  // The product is the height above the plane times the normal's length, so the tolerance is
  // scaled alike and the normal need not be a unit vector.
  if (std::fabs(d * normal) > Resolution() * normal.Norm()) return false;
  const ZYLCrvLimits& arc = _circle->GetLimits();
  if (ZYLSpansOneTurn(arc.GetLow(), arc.GetHigh())) return true;
  // atan2 answers in [-pi, pi], while the arc may start elsewhere, so the angle is turned into the
  // arc's own turn. For an arc from 3 pi/2 to 5 pi/2, a point at angle 0 becomes 2 pi and is
  // inside.
  double angle = std::atan2(d * _circle->GetAxisY(), d * _circle->GetAxisX());
  while (angle < arc.GetLow()) angle += kTwoPi;
  while (angle > arc.GetLow() + kTwoPi) angle -= kTwoPi;
  const double tolerance = Resolution() / _circle->GetRadius();
  // The second test takes a point just short of the arc's start, which the turning has put almost
  // a full turn after it.
  return angle <= arc.GetHigh() + tolerance || angle >= arc.GetLow() + kTwoPi - tolerance;
}

void ZYLIntersectionCrvCircle::Compute() {
  _params.clear();
  SetCount(0);
  const double a = _limits.GetLow(), b = _limits.GetHigh();
  if (_limits.IsEmpty()) ZYLGeoOpBadInput(Name(), "empty limits");
  const ZYLMathPoint centre = _circle->GetCenter();
  const double r = _circle->GetRadius();
  std::vector<double> found;
  if (const auto* line = dynamic_cast<const ZYLLine*>(_curve)) {
    // |O + t D - C|^2 = r^2, kept where the point lies in the plane.
    const ZYLMathVector dir = line->GetDirection(), w = line->GetOrigin() - centre;
    const double qa = dir * dir, qb = 2.0 * (dir * w), qc = w * w - r * r;
    const double disc = qb * qb - 4.0 * qa * qc;
    if (qa > 0 && disc >= 0) {
      const double root = std::sqrt(disc);
      for (double t : {(-qb - root) / (2.0 * qa), (-qb + root) / (2.0 * qa)})
        if (t >= a && t <= b) found.push_back(t);
    }
  } else {
    if (!std::isfinite(a) || !std::isfinite(b) || std::max(std::fabs(a), std::fabs(b)) >= GetFactory()->GetInfinite())
      ZYLGeoOpNotSupported(Name(), "curve without finite limits");
    // Negative inside the sphere, positive outside; only its sign steers the bisection.
    auto gap = [&](double t) {
      const ZYLMathVector d = _curve->Eval(ZYLCrvParam(t)) - centre;
      return d * d - r * r;
    };
    const int n = ZYLIntersectionCrvCircleSamples;
    double t0 = a, f0 = gap(a);
    if (f0 == 0) found.push_back(a);
    for (int i = 1; i <= n; ++i) {
      const double t1 = a + (b - a) * i / n, f1 = gap(t1);
      if (f1 == 0) {
        // An exact zero is recorded once: the next step sees f0 == 0 and skips its sign test.
        found.push_back(t1);
      } else if (f0 != 0 && (f0 < 0) != (f1 < 0)) {
        double lo = t0, hi = t1, flo = f0;
        for (int k = 0; k < kCrvCircleRefinements && hi - lo > 0; ++k) {
          const double mid = 0.5 * (lo + hi), fm = gap(mid);
          if ((fm < 0) == (flo < 0)) lo = mid, flo = fm;
          else hi = mid;
        }
        found.push_back(0.5 * (lo + hi));
      }
      t0 = t1, f0 = f1;
    }
  }
  std::sort(found.begin(), found.end());
  // A tangent line gives the same root twice; the sort puts such pairs side by side, so comparing
  // with the last one kept is enough.
  const double near = 1e-12 * std::max(1.0, b - a);
  for (double t : found)
    if (OnCircle(t) && (_params.empty() || t - _params.back() > near)) _params.push_back(t);
  SetCount(static_cast<int>(_params.size()));
}

void ZYLIntersectionCrvCircle::GetParam(ZYLCrvParam& param) const { param.SetParam(_params[Current()]); }

ZYLMathPoint ZYLIntersectionCrvCircle::GetPoint() const { return _curve->Eval(ZYLCrvParam(_params[Current()])); }
