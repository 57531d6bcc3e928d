// Inclusion of a point in the analytic curves and surfaces (see
// ZYLGeoOpAnalytic.h).
#include <algorithm>
#include <cmath>

#include "ZYLCircle.h"
#include "ZYLEdgeCurve.h"
#include "ZYLEllipse.h"
#include "ZYLGeoOpAnalytic.h"
#include "ZYLGeoTypes.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"
#include "ZYLSurface.h"
#include "ZYLTabulatedCylinder.h"

namespace ZYLGeoOpAnalytic {

namespace {

// Admits one candidate parameter to out. A t up to pt outside the limits is still accepted, since
// rounding can push a point at an end just past it; NaN and infinite values are dropped, and so is
// a parameter within pt of one already in out. Candidates may therefore be offered freely and more
// than once.
void Keep(const ZYLCurve* c, const ZYLMathPoint& p, double t, const ZYLCrvLimits& l, double tol,
          std::vector<double>& out) {
  const double pt = c->ComputeParamTolerance(ZYLCrvParam(t), tol);
  if (!std::isfinite(t) || t < l.GetLow() - pt || t > l.GetHigh() + pt) return;
  // Clamped before the distance test, so the parameter tested is the one returned: with low 0 and
  // pt 0.001, t = -0.0005 becomes 0 and must itself lie within tol of p.
  t = std::clamp(t, l.GetLow(), l.GetHigh());
  if (c->Eval(ZYLCrvParam(t)).DistanceTo(p) > tol) return;
  for (double o : out)
    if (std::fabs(o - t) <= pt) return;
  out.push_back(t);
}

// Proposes candidates by closed-form projection and leaves limits, distance and duplicates to
// Keep. True with nothing added means that p is not on the curve within the limits; false means
// that no answer was found.
bool Component(const ZYLCurve* c, const ZYLMathPoint& p, const ZYLCrvLimits& l, double tol, std::vector<double>& out) {
  switch (c->GetType()) {
    case ZYLGeoTypeLine: {
      const auto* line = static_cast<const ZYLLine*>(c);
      const ZYLMathVector& d = line->GetDirection();
      Keep(c, p, ((p - line->GetOrigin()) * d) / d.SquareNorm(), l, tol, out);
      return true;
    }
    case ZYLGeoTypeCircle: {
      const auto* circle = static_cast<const ZYLCircle*>(c);
      const ZYLMathVector w = p - circle->GetCenter();
      const double theta = std::atan2(w * circle->GetAxisY(), w * circle->GetAxisX());
      // Starts at least one turn below the low limit and runs up to one turn above the high one,
      // so a candidate within tolerance of either end is not missed. With limits [0, 2 pi] and
      // theta = 0 it offers -2 pi, 0, 2 pi and 4 pi; Keep retains 0 and 2 pi, so the closing point
      // of a full circle is listed at both ends.
      for (double k = std::floor((l.GetLow() - theta) / ZYL2PI) - 1; theta + k * ZYL2PI <= l.GetHigh() + ZYL2PI;
           k += 1.0)
        Keep(c, p, theta + k * ZYL2PI, l, tol, out);
      return true;
    }
    case ZYLGeoTypePLine:
    case ZYLGeoTypePCircle: {
      const auto* pc = static_cast<const ZYLPCurve*>(c);
      const ZYLSurface* s = pc->GetSurface();
      Curve2D uv;
      FromPCurve(pc, l, uv);
      double ulo, vlo, uhi, vhi;
      uv.Box(ulo, vlo, uhi, vhi);
      ZYLSurParam q;
      // The middle of the p-curve's box in u is the reference for the inversion, so q falls near
      // the turn the p-curve is drawn on.
      if (!InverseOnSurface(s, p, 0.5 * (ulo + uhi), q)) return false;
      if (s->EvalPoint(q).DistanceTo(p) > tol) return true;
      const double uvTol = s->ComputeParamTolerance(q, tol);
      const double period = PeriodU(s), periodV = PeriodV(s);
      std::vector<double> ts;
      // The p-curve may lie a turn away from q, so the neighbouring turns of each periodic
      // parameter are tried too. Without a period the loop runs once with a zero shift. Matches in
      // the parameter plane are only candidates: Keep checks them again in space.
      for (int k = period > 0 ? -1 : 0; k <= (period > 0 ? 1 : 0); ++k)
        for (int j = periodV > 0 ? -1 : 0; j <= (periodV > 0 ? 1 : 0); ++j)
          Inclusion2D(uv, ZYLMathPoint2D(q.GetParamU() + k * period, q.GetParamV() + j * periodV), uvTol, ts);
      for (double t : ts) Keep(c, p, t, l, tol, out);
      return true;
    }
    default: return false;
  }
}

// (u, v) of the point of a tabulated cylinder over a circle or an ellipse
// (S(u, v) = C(u) + v D, u the directrix's angle) that p is moved onto
// along the direction: p less its move along D onto the directrix's plane,
// at the angle of that foot (nearest uRef modulo 2 pi). Exact for a point
// of the surface; false for other directrices or a direction in the
// directrix's plane.
bool InverseOnTabulated(const ZYLTabulatedCylinder* tab, const ZYLMathPoint& p, double uRef, ZYLSurParam& uv) {
  const ZYLCurve* directrix = tab->GetDirectrix();
  if (!directrix) return false;
  ZYLMathPoint centre;
  ZYLMathVector x, y;
  double a = 0, b = 0;
  if (directrix->GetType() == ZYLGeoTypeCircle) {
    const auto* circle = static_cast<const ZYLCircle*>(directrix);
    centre = circle->GetCenter(), a = b = circle->GetRadius();
    x = circle->GetAxisX().GetNormalizedVector(), y = circle->GetAxisY().GetNormalizedVector();
  } else if (directrix->GetType() == ZYLGeoTypeEllipse) {
    const auto* ellipse = static_cast<const ZYLEllipse*>(directrix);
    centre = ellipse->GetCenter(), a = ellipse->GetMajorRadius(), b = ellipse->GetMinorRadius();
    x = ellipse->GetAxisX().GetNormalizedVector(), y = ellipse->GetAxisY().GetNormalizedVector();
  } else {
    return false;
  }
  const ZYLMathVector& d = tab->GetDirection();
  const ZYLMathVector n = x ^ y, w = p - centre;
  const double along = d * n;
  if (!(std::fabs(along) > 0) || !(a > 0) || !(b > 0)) return false;
  // Removing v D must leave no component along n, hence v = (w . n) / (D . n). For a circle of
  // radius 2 about the origin in the xy plane, D = (0, 0, 5) and p = (0, 2, 10): v = 10 / 5 = 2,
  // the foot is (0, 2, 0) and u = pi / 2.
  const double v = (w * n) / along;
  const ZYLMathVector foot = w - d * v;
  // Dividing by the radii gives the ellipse's parameter, which differs from the polar angle of the
  // foot unless a = b.
  double u = std::atan2((foot * y) / b, (foot * x) / a);
  u += ZYL2PI * std::round((uRef - u) / ZYL2PI);
  uv.SetParams(u, v);
  return true;
}

}  // namespace

bool AnalyticCurveKind(const ZYLCurve* c) {
  if (!c) return false;
  switch (c->GetType()) {
    case ZYLGeoTypeLine:
    case ZYLGeoTypeCircle: return true;
    case ZYLGeoTypePLine:
    case ZYLGeoTypePCircle: {
      const int s = static_cast<const ZYLPCurve*>(c)->GetSurface()->GetType();
      return s == ZYLGeoTypePlane || s == ZYLGeoTypeCylinder || s == ZYLGeoTypeCone || s == ZYLGeoTypeTorus;
    }
    default: return false;
  }
}

bool CurveInclusion(const ZYLCurve* curve, const ZYLMathPoint& p, const ZYLCrvLimits& limits, double tol,
                    std::vector<double>& params) {
  if (!curve) return false;
  if (curve->IsATypeOf(ZYLGeoCode::EdgeCurve)) {
    const auto* e = static_cast<const ZYLEdgeCurve*>(curve);
    std::vector<ZYLCurve*> leaves;
    LeafComponents(e, leaves);
    // The first leaf of an analytic kind gives the whole answer; later leaves are not consulted.
    for (const ZYLCurve* c : leaves) {
      if (!AnalyticCurveKind(c)) continue;
      ZYLCrvParam a, b;
      e->GetParamOnCurve(ZYLCrvParam(limits.GetLow()), c, a);
      e->GetParamOnCurve(ZYLCrvParam(limits.GetHigh()), c, b);
      std::vector<double> ts;
      // A leaf may run against the edge curve: limits mapped to a = 5 and b = 2 must be handed
      // over as [2, 5].
      Component(c, p, ZYLCrvLimits(std::min(a.GetParam(), b.GetParam()), std::max(a.GetParam(), b.GetParam())), tol,
                ts);
      for (double t : ts) {
        ZYLCrvParam back;
        e->GetParamFromCurve(c, ZYLCrvParam(t), back);
        // The mapping back can round slightly past an end, hence the clamp to the edge curve's own
        // limits.
        params.push_back(std::clamp(back.GetParam(), limits.GetLow(), limits.GetHigh()));
      }
      std::sort(params.begin(), params.end());
      return true;
    }
    return false;
  }
  if (!AnalyticCurveKind(curve)) return false;
  Component(curve, p, limits, tol, params);
  std::sort(params.begin(), params.end());
  return true;
}

bool SurfaceInclusion(const ZYLSurface* surface, const ZYLMathPoint& p, const ZYLSurLimits& limits, double tol,
                      std::vector<ZYLSurParam>& params) {
  if (!surface) return false;
  const int kind = surface->GetType();
  double lu, hu, lv, hv;
  limits.GetExtremities(lu, hu, lv, hv);
  ZYLSurParam q;
  // A tabulated cylinder's angle turns with its circle's or ellipse's.
  double periodU = PeriodU(surface);
  if (kind == ZYLGeoTypeTabulatedCylinder) {
    if (!InverseOnTabulated(static_cast<const ZYLTabulatedCylinder*>(surface), p, lu, q)) return false;
    periodU = ZYL2PI;
  } else if (kind == ZYLGeoTypePlane || kind == ZYLGeoTypeCylinder || kind == ZYLGeoTypeSphere ||
             kind == ZYLGeoTypeCone || kind == ZYLGeoTypeTorus) {
    InverseOnSurface(surface, p, lu, q);
  } else {
    return false;
  }
  // True with nothing added: the kind is handled and the point is simply off the surface. False is
  // kept for surfaces not solved here.
  if (surface->EvalPoint(q).DistanceTo(p) > tol) return true;
  const double uvTol = surface->ComputeParamTolerance(q, tol);
  // Every turn of each periodic parameter within the limits (each from
  // below them); a parameter that is not periodic is taken once.
  constexpr int kMaxTurns = 64;  // limits spanning more turns are not listed turn by turn
  auto turns = [&](double x, double period, double lo, double hi) {
    std::vector<double> out;
    if (period <= 0) {
      out.push_back(x);
      return out;
    }
    // Brings x to the last turn at or below lo - uvTol, from which the loop climbs. With period 2
    // pi, limits [0, 4 pi] and x = 7, two turns come off, giving -5.57; the loop skips that, lists
    // 0.72 and 7, and stops at 13.28.
    x -= period * std::ceil((x - (lo - uvTol)) / period);
    for (int turn = 0; turn <= kMaxTurns && x <= hi + uvTol; ++turn, x += period)
      if (x >= lo - uvTol) out.push_back(x);
    return out;
  };
  for (double u : turns(q.GetParamU(), periodU, lu, hu))
    for (double v : turns(q.GetParamV(), PeriodV(surface), lv, hv))
      if (limits.IsInside(ZYLSurParam(u, v), uvTol)) params.emplace_back(std::clamp(u, lu, hu), std::clamp(v, lv, hv));
  return true;
}

}  // namespace ZYLGeoOpAnalytic
