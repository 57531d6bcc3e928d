#include "ZYLIntersectionCrvSur.h"

#include <algorithm>
#include <cmath>

#include "ZYLEdgeCurve.h"
#include "ZYLElementarySurface.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpAnalytic.h"
#include "ZYLGeoOpGeneral.h"
#include "ZYLGeoTypes.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLProjectionMarch.h"
#include "ZYLSurface.h"

ZYLCGAMEM_DEFINE_POOL(ZYLIntersectionCrvSur, ZYLGeoOpPoolChunk)
ZYLCGAMEM_DEFINE_POOL(ZYLCrossingInterEdgeCrvSur, ZYLGeoOpPoolChunk)
ZYLCGAMEM_DEFINE_POOL(ZYLProjectionCrvSur, ZYLGeoOpPoolChunk)

using namespace ZYLGeoOpAnalytic;
using Hit = ZYLGeoOpCrvSurHit;

namespace {

// A part of the curve lying in the surface: [a, b] and the curve seen in
// the surface's parameters there.
struct Part {
  double a, b;
  Curve2D uv;
};

ZYLMathPoint IntersectionCrvSurAt(const Curve3D& c, double t) {
  return c.circle ? c.p + c.x * (c.r * std::cos(t)) + c.y * (c.r * std::sin(t)) : c.p + c.d * t;
}
ZYLMathVector Tangent(const Curve3D& c, double t) {
  return c.circle ? c.x * (-c.r * std::sin(t)) + c.y * (c.r * std::cos(t)) : c.d;
}

// The closed-form kernel: crossing points and lying parts of c over
// [t0, t1] against s within limits. False when the pair is not solved.
struct Solver {
  const Curve3D& c;
  double t0, t1;
  const ZYLSurface* s;
  const ZYLSurLimits& limits;
  double tol;
  std::vector<Hit>& hits;
  std::vector<Part>& parts;
  // A line lies in a plane where its piece within the limits does, not
  // only where its whole span does: the limits of an edge/face crossing are
  // the face's box, and a shallow edge may leave the plane past the face
  // while it stays within the resolution across it.
  bool lyingWithinLimits = false;

  double Speed() const { return c.circle ? c.r : c.d.Norm(); }
  double PTol() const { return tol / Speed(); }

  void AddPoint(double t, bool tangent) {
    if (!std::isfinite(t) || t < t0 - PTol() || t > t1 + PTol()) return;
    t = std::clamp(t, t0, t1);
    // One answer per place (a closed circle meets it at both ends).
    for (const Hit& h : hits)
      if (std::fabs(h.t - t) <= PTol() || IntersectionCrvSurAt(c, h.t).DistanceTo(IntersectionCrvSurAt(c, t)) <= tol) return;
    std::vector<ZYLSurParam> uvs;
    SurfaceInclusion(s, IntersectionCrvSurAt(c, t), limits, tol, uvs);
    if (uvs.empty()) return;
    const double tn = Tangent(c, t) * s->EvalNormal(uvs.front());
    hits.push_back({t, uvs.front(), tangent ? 0 : (tn > 0 ? 1 : -1)});
  }
  // Every turn of a circle's angle theta.
  void AddAngle(double theta, bool tangent) {
    for (double k = std::floor((t0 - theta) / ZYL2PI) - 1; theta + k * ZYL2PI <= t1 + ZYL2PI; k += 1.0)
      AddPoint(theta + k * ZYL2PI, tangent);
  }
  // The angles where A cos t + B sin t = K (A, B not both 0): one touching
  // angle when |K| is within ktol of the amplitude, else none or two.
  void AddCosineRoots(double A, double B, double K, double ktol) {
    const double rho = std::hypot(A, B), phi = std::atan2(B, A), q = K / rho;
    if (std::fabs(rho - std::fabs(K)) <= ktol) {
      AddAngle(phi + (q > 0 ? 0.0 : ZYLPI), true);
    } else if (std::fabs(q) < 1) {
      AddAngle(phi + std::acos(q), false);
      AddAngle(phi - std::acos(q), false);
    }
  }
  bool Lying() {
    double lu, hu, lv, hv;
    limits.GetExtremities(lu, hu, lv, hv);
    Curve2D uv;
    if (!ToUV(s, c, 0.5 * (lu + hu), uv)) return false;
    uv.lo = t0, uv.hi = t1;
    const double period = PeriodU(s);
    const int turns = period > 0 ? 2 : 0;
    const double uvTol = s->ComputeParamTolerance(ZYLSurParam(0.5 * (lu + hu), 0.5 * (lv + hv)), tol);
    std::vector<Part> found;
    for (int k = -turns; k <= turns; ++k) {
      Curve2D shifted = uv;
      shifted.Shift(k * period, 0);
      for (const auto& [a, b] : Clip(shifted, limits, uvTol))
        if ((b - a) * Speed() > tol) found.push_back({a, b, shifted});
    }
    // One part per stretch of the curve: the same stretch met through two
    // turns (a generator on the seam), or a stretch cut by the seam and
    // met again beyond it, is one part, seen through the turn where it
    // starts (a periodic surface carries it past its seam).
    std::sort(found.begin(), found.end(), [](const Part& x, const Part& y) { return x.a < y.a; });
    for (const Part& p : found) {
      if (!parts.empty() && (p.a - parts.back().b) * Speed() <= tol) {
        parts.back().b = std::max(parts.back().b, p.b);
        continue;
      }
      parts.push_back(p);
    }
    return true;
  }

  // The piece of the line whose foot falls within the limits, taken as the
  // whole span is: lying when it stays within tol of the plane there and
  // rises by no more than tol across it (a steep crossing of a small box
  // stays a crossing). Its parts are answered; false when it does not lie
  // or no part of it is longer than tol.
  bool LyingPieceOfLine(double dn, double h0) {
    Curve2D uv;
    if (!ToUV(s, c, 0, uv)) return false;
    uv.lo = t0, uv.hi = t1;
    double lu, hu, lv, hv;
    limits.GetExtremities(lu, hu, lv, hv);
    const double uvTol = s->ComputeParamTolerance(ZYLSurParam(0.5 * (lu + hu), 0.5 * (lv + hv)), tol);
    const Intervals inside = Clip(uv, limits, uvTol);
    if (inside.size() != 1) return false;  // a line meets a rectangle once
    const auto [a, b] = inside.front();
    if (std::fabs(dn) * (b - a) > tol || std::fabs(h0 + dn * a) > tol || std::fabs(h0 + dn * b) > tol) return false;
    const size_t before = parts.size();
    Solver piece{c, a, b, s, limits, tol, hits, parts};
    piece.Lying();
    return parts.size() > before;
  }

  bool Run() {
    ZYLMathPoint o;
    ZYLMathVector n;
    double r = 0;
    if (PlaneFrame(s, o, n)) {
      if (!c.circle) {
        const double dn = c.d * n, h0 = (c.p - o) * n;
        if (std::fabs(dn) * (t1 - t0) <= tol) {
          if (std::fabs(h0 + dn * t0) <= tol && std::fabs(h0 + dn * t1) <= tol) return Lying();
          return true;
        }
        if (lyingWithinLimits && LyingPieceOfLine(dn, h0)) return true;
        AddPoint(-h0 / dn, false);
        return true;
      }
      const double A = c.r * (c.x * n), B = c.r * (c.y * n), C = (c.p - o) * n;
      const double R = std::hypot(A, B);
      if (R <= tol) {
        if (std::fabs(C) + R <= tol) return Lying();
        return std::fabs(C) - R > tol;  // nearly lying is not answered
      }
      AddCosineRoots(A, B, -C, tol);
      return true;
    }
    if (CylinderFrame(s, o, n, r)) {
      if (!c.circle) {
        const ZYLMathVector dp = c.d - n * (c.d * n);
        const ZYLMathVector w0 = (c.p - o) - n * ((c.p - o) * n);
        if (dp.Norm() * (t1 - t0) <= tol) {
          if (std::fabs(w0.Norm() - r) <= tol) return Lying();
          return true;
        }
        const double A = dp * dp, B = w0 * dp;
        const double tm = -B / A;
        const double m = (w0 + dp * tm).Norm();
        if (std::fabs(m - r) <= tol) {
          AddPoint(tm, true);
        } else if (m < r) {
          const double delta = std::sqrt(r * r - m * m) / std::sqrt(A);
          AddPoint(tm - delta, false);
          AddPoint(tm + delta, false);
        }
        return true;
      }
      const ZYLMathVector off = (c.p - o) - n * ((c.p - o) * n);
      if (((c.x ^ c.y) ^ n).Norm() * c.r > tol) return false;  // a tilted circle is not answered
      if (off.Norm() <= tol) {
        if (std::fabs(c.r - r) <= tol) return Lying();
        return true;
      }
      // A circle across the axis, off it: in its plane, two circles.
      return AddCircleOnSphere(off, r, tol);
    }
    if (s->GetType() == ZYLGeoTypeSphere && !c.circle) {
      // |w + t d| = R: none, one touching or two crossings, about the foot
      // of the centre on the line.
      const auto* sphere = static_cast<const ZYLSphere*>(s);
      const ZYLMathVector w = c.p - sphere->GetCenter();
      const double R = sphere->GetRadius();
      const double A = c.d * c.d;
      if (!(A > 0)) return false;
      const double tm = -(w * c.d) / A;
      const double m = (w + c.d * tm).Norm();
      if (std::fabs(m - R) <= tol) {
        AddPoint(tm, true);
      } else if (m < R) {
        const double delta = std::sqrt(R * R - m * m) / std::sqrt(A);
        AddPoint(tm - delta, false);
        AddPoint(tm + delta, false);
      }
      return true;
    }
    if (s->GetType() == ZYLGeoTypeSphere && c.circle) {
      const auto* sphere = static_cast<const ZYLSphere*>(s);
      // A circle lying on the sphere is not answered.
      return AddCircleOnSphere(c.p - sphere->GetCenter(), sphere->GetRadius(), tol);
    }
    if (s->GetType() == ZYLGeoTypeCone || s->GetType() == ZYLGeoTypeTorus) {
      if (c.circle) return ApartParallel();
      if (s->GetType() == ZYLGeoTypeCone) return LineOnCone(*static_cast<const ZYLCone*>(s));
    }
    return false;
  }
  // A parallel of a cone or a torus (a circle about its axis, across it)
  // apart from it meets it nowhere: true. False for any other circle, and
  // for one lying on it (not answered here).
  bool ApartParallel() {
    const auto* rev = static_cast<const ZYLElementarySurface*>(s);
    const ZYLMathVector a = rev->GetAxis().GetNormalizedVector();
    const ZYLMathVector w = c.p - rev->GetOrigin();
    if (((c.x ^ c.y) ^ a).Norm() * c.r > tol || (w ^ a).Norm() > tol) return false;
    // The profile's points at the circle's height: its distance in the
    // meridian plane to the nearest.
    const double h = w * a;
    double gap = 0;
    if (s->GetType() == ZYLGeoTypeTorus) {
      const auto* torus = static_cast<const ZYLTorus*>(s);
      gap = std::fabs(std::hypot(c.r - torus->GetMajorRadius(), h) - torus->GetMinorRadius());
    } else {
      const auto* cone = static_cast<const ZYLCone*>(s);
      const double slope = std::tan(cone->GetHalfAngle());
      const double dh = h + cone->GetRadius() / slope;  // above the apex
      gap = std::fabs(c.r - std::fabs(slope * dh)) * std::cos(cone->GetHalfAngle());
    }
    return gap > tol;
  }
  // A line against a cone (both nappes): |radial|^2 = k^2 height^2 from
  // the apex, a quadratic in t; one touching point where its roots meet
  // within the resolution. False for a line lying along a generator.
  bool LineOnCone(const ZYLCone& cone) {
    const ZYLMathVector a = cone.GetAxis().GetNormalizedVector();
    const double k = std::tan(cone.GetHalfAngle()), kk = 1 + k * k;
    const ZYLMathPoint apex = cone.GetOrigin() + a * (-cone.GetRadius() / k);
    const ZYLMathVector w0 = c.p - apex;
    const double da = c.d * a, wa = w0 * a;
    const double A = c.d * c.d - kk * da * da, B = 2 * (w0 * c.d - kk * wa * da), C = w0 * w0 - kk * wa * wa;
    // The distance of the point at t from the cone, on either nappe.
    const double cosA = std::cos(cone.GetHalfAngle()), sinA = std::fabs(std::sin(cone.GetHalfAngle()));
    auto gap = [&](double t) {
      const ZYLMathVector w = w0 + c.d * t;
      const double h = w * a, rho = (w - a * h).Norm();
      return std::fabs(rho * cosA - std::fabs(h) * sinA);
    };
    const double scale = c.d * c.d;
    if (std::fabs(A) <= ZYLEpsg * scale) {
      // Along a generator's direction: one crossing, or lying.
      if (std::fabs(B) <= ZYLEpsg * std::sqrt(scale) * (1 + w0.Norm())) return gap(t0) > tol || gap(t1) > tol;
      AddPoint(-C / B, false);
      return true;
    }
    const double tm = -B / (2 * A), disc = B * B - 4 * A * C;
    if (disc < 0 || std::sqrt(std::max(disc, 0.0)) / std::fabs(A) <= PTol()) {
      if (gap(tm) <= tol) AddPoint(tm, true);
      return true;
    }
    const double root = std::sqrt(disc) / (2 * std::fabs(A));
    AddPoint(tm - root, false);
    AddPoint(tm + root, false);
    return true;
  }
  // The crossings of the circle with the sphere of radius R whose centre
  // is at w from the circle's: |w + r (cos t x + sin t y)|^2 = R^2 with x,
  // y orthonormal, that is A cos t + B sin t = K. It serves a cylinder too
  // for a circle across its axis, w then the offset from the axis in the
  // circle's plane. False when the circle lies on it (no single points).
  bool AddCircleOnSphere(const ZYLMathVector& w, double R, double tol) {
    const double A = 2 * c.r * (w * c.x), B = 2 * c.r * (w * c.y), K = R * R - w * w - c.r * c.r;
    const double rho = std::hypot(A, B);
    // f = |P - o|^2 - R^2 moves by about 2 R per unit of distance.
    const double ftol = 2 * R * tol;
    if (rho <= ftol) return std::fabs(K) > ftol;
    AddCosineRoots(A, B, K, ftol);
    return true;
  }
};

// The crossings of the analytic curve c over [t0, t1] with s within limits
// through the general slice, with their signatures (0 where the curve is
// tangent to the surface). False when the slice does not answer.
bool GeneralCrossings(const Curve3D& c, double t0, double t1, const ZYLSurface* s, const ZYLSurLimits& limits,
                      double tol, std::vector<Hit>& hits) {
  ZYLGeoOpGeneralConic conic;
  conic.circle = c.circle, conic.p = c.p, conic.d = c.d, conic.x = c.x, conic.y = c.y, conic.r = c.r;
  std::vector<ZYLGeoOpGeneralPoint> found;
  if (!ZYLGeoOpGeneralConicSur(conic, t0, t1, s, limits, tol, found)) return false;
  for (const ZYLGeoOpGeneralPoint& p : found) {
    const ZYLMathVector t = Tangent(c, p.t);
    const double tn = t * s->EvalNormal(p.uv);
    const bool tangent = std::fabs(tn) <= ZYLGeoOpAngleTolerance * t.Norm() * s->EvalNormal(p.uv).Norm();
    hits.push_back({p.t, p.uv, tangent ? 0 : (tn > 0 ? 1 : -1)});
  }
  return true;
}

void CheckCurveLimits(const char* op, const ZYLCrvLimits& l) {
  if (l.IsEmpty() || !std::isfinite(l.GetLow() + l.GetHigh())) ZYLGeoOpBadInput(op, "curve limits");
}
void CheckSurLimits(const char* op, const ZYLSurLimits& l) {
  double lu, hu, lv, hv;
  l.GetExtremities(lu, hu, lv, hv);
  if (l.IsEmpty() || std::isnan(lu + hu + lv + hv)) ZYLGeoOpBadInput(op, "surface limits");
}

}  // namespace

// --- ZYLIntersectionCrvSur

ZYLIntersectionCrvSur::ZYLIntersectionCrvSur(ZYLGeoFactory* factory, ZYLCurve* curve, ZYLSurface* surface, int skill)
    : ZYLGeoOperator(factory, skill, "ZYLIntersectionCrvSur"), _curve(curve), _surface(surface) {
  if (!curve || !surface) ZYLGeoOpBadInput(Name(), "null curve or surface");
  _limits = surface->GetLimits();
  _curveLimits = curve->GetLimits();
  RunIfSkill0();
}

void ZYLIntersectionCrvSur::SetSurface(ZYLSurface* surface) {
  if (!surface) ZYLGeoOpBadInput(Name(), "null surface");
  _surface = surface;
  _limits = surface->GetLimits();
  Invalidate();
}

void ZYLIntersectionCrvSur::SetCurve(ZYLCurve* curve) {
  if (!curve) ZYLGeoOpBadInput(Name(), "null curve");
  _curve = curve;
  _curveLimits = curve->GetLimits();
  Invalidate();
}

void ZYLIntersectionCrvSur::SetLimits(const ZYLSurLimits& limits) {
  CheckSurLimits(Name(), limits);
  _limits = limits;
  Invalidate();
}

void ZYLIntersectionCrvSur::SetCurveLimits(const ZYLCrvLimits& limits) {
  CheckCurveLimits(Name(), limits);
  _curveLimits = limits;
  Invalidate();
}

void ZYLIntersectionCrvSur::Compute() {
  _hits.clear(), _parts.clear();
  _point.Reset(), _part.Reset();
  CheckCurveLimits(Name(), _curveLimits);
  Curve3D c;
  std::vector<Part> parts;
  const bool analytic = ToCurve3D(_curve, c);
  Solver solver{c, _curveLimits.GetLow(), _curveLimits.GetHigh(), _surface, _limits, Resolution(), _hits, parts};
  if (!analytic || !solver.Run()) {
    // The general slice: crossing points only, each checked.
    _hits.clear(), parts.clear();
    std::vector<ZYLGeoOpGeneralPoint> found;
    if (analytic && GeneralCrossings(c, _curveLimits.GetLow(), _curveLimits.GetHigh(), _surface, _limits,
                                     Resolution(), _hits)) {
      std::sort(_hits.begin(), _hits.end(), [](const Hit& x, const Hit& y) { return x.t < y.t; });
      return;
    }
    if (!ZYLGeoOpGeneralCrvSur(_curve, _curveLimits, _surface, _limits, Resolution(), found))
      ZYLGeoOpNotSupported(Name(), PairName(_curve, _surface).c_str());
    for (const ZYLGeoOpGeneralPoint& p : found) {
      const ZYLMathVector t = _curve->EvalFirstDeriv(ZYLCrvParam(p.t));
      const ZYLMathVector n = _surface->EvalNormal(p.uv);
      const double tn = t * n;
      const bool tangent = std::fabs(tn) <= ZYLGeoOpAngleTolerance * t.Norm();
      _hits.push_back({p.t, p.uv, tangent ? 0 : (tn > 0 ? 1 : -1)});
    }
  }
  std::sort(_hits.begin(), _hits.end(), [](const Hit& x, const Hit& y) { return x.t < y.t; });
  for (const Part& p : parts) _parts.emplace_back(p.a, p.b);
}

int ZYLIntersectionCrvSur::GetNumberOfPoints() const {
  RequireRun();
  return static_cast<int>(_hits.size());
}
void ZYLIntersectionCrvSur::BeginningPoint() {
  RequireRun();
  _point.Reset();
}
int ZYLIntersectionCrvSur::NextPoint() {
  RequireRun();
  return _point.Next(_hits.size());
}
void ZYLIntersectionCrvSur::GetParams(ZYLCrvParam& onCurve, ZYLSurParam& onSurface) const {
  RequireRun();
  const Hit& h = _hits[_point.Current(_hits.size(), Name(), "point")];
  onCurve.SetParam(h.t);
  onSurface = h.uv;
}
int ZYLIntersectionCrvSur::GetPointSignature() const {
  RequireRun();
  return _hits[_point.Current(_hits.size(), Name(), "point")].signature;
}
int ZYLIntersectionCrvSur::GetNumberOfCurves() const {
  RequireRun();
  return static_cast<int>(_parts.size());
}
void ZYLIntersectionCrvSur::BeginningCurve() {
  RequireRun();
  _part.Reset();
}
int ZYLIntersectionCrvSur::NextCurve() {
  RequireRun();
  return _part.Next(_parts.size());
}
void ZYLIntersectionCrvSur::GetCurveParams(ZYLCrvParam& start, ZYLCrvParam& end) const {
  RequireRun();
  const auto& part = _parts[_part.Current(_parts.size(), Name(), "curve")];
  start.SetParam(part.first), end.SetParam(part.second);
}

// --- ZYLCrossingInterEdgeCrvSur

ZYLCrossingInterEdgeCrvSur::ZYLCrossingInterEdgeCrvSur(ZYLGeoFactory* factory, ZYLEdgeCurve* edge,
                                                       ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end,
                                                       ZYLSurface* surface, const ZYLSurLimits& limits, int skill)
    : ZYLGeoOperator(factory, skill, "ZYLCrossingInterEdgeCrvSur"), _edge(edge), _surface(surface) {
  if (!edge || !start || !end || !surface) ZYLGeoOpBadInput(Name(), "null input");
  if (start->GetEdgeCurve() != edge || end->GetEdgeCurve() != edge)
    ZYLGeoOpBadInput(Name(), "points of another edge curve");
  _t0 = std::min(start->GetParam().GetParam(), end->GetParam().GetParam());
  _t1 = std::max(start->GetParam().GetParam(), end->GetParam().GetParam());
  CheckCurveLimits(Name(), ZYLCrvLimits(_t0, _t1));
  CheckSurLimits(Name(), limits);
  _limits = limits;
  RunIfSkill0();
}

void ZYLCrossingInterEdgeCrvSur::Compute() {
  _hits.clear(), _confusions.clear();
  _point.Reset(), _curve.Reset();
  ZYLCurve* component = nullptr;
  Curve3D c;
  std::vector<ZYLCurve*> leaves;
  LeafComponents(_edge, leaves);
  for (ZYLCurve* k : leaves)
    if (ToCurve3D(k, c)) {
      component = k;
      break;
    }
  if (!component) {
    // No component in closed form (p-curves the general slice made, an
    // ellipse): the general slice on the first one it takes, crossing
    // points only, each checked.
    for (ZYLCurve* k : leaves)
      if (GeneralComponentCrossings(k)) return;
    ZYLGeoOpNotSupported(Name(), PairName(_edge->GetCurve(1), _surface).c_str());
  }
  ZYLCrvParam a, b;
  _edge->GetParamOnCurve(ZYLCrvParam(_t0), component, a);
  _edge->GetParamOnCurve(ZYLCrvParam(_t1), component, b);
  std::vector<Hit> hits;
  std::vector<Part> parts;
  const double lo = std::min(a.GetParam(), b.GetParam()), hi = std::max(a.GetParam(), b.GetParam());
  Solver solver{c, lo, hi, _surface, _limits, Resolution(), hits, parts, true};
  if (!solver.Run()) {
    // The general slice on the component's analytic form: crossing points
    // only, each checked.
    hits.clear(), parts.clear();
    if (!GeneralCrossings(c, lo, hi, _surface, _limits, Resolution(), hits))
      ZYLGeoOpNotSupported(Name(), PairName(component, _surface).c_str());
  }
  const int orientation = _edge->GetOrientation(component);
  for (Hit h : hits) {
    ZYLCrvParam e;
    _edge->GetParamFromCurve(component, ZYLCrvParam(h.t), e);
    h.t = e.GetParam(), h.signature *= orientation;
    _hits.push_back(h);
  }
  std::sort(_hits.begin(), _hits.end(), [](const Hit& x, const Hit& y) { return x.t < y.t; });
  ZYLGeoFactory& f = *GetFactory();
  for (const Part& p : parts) {
    Confusion k{};
    double ka, kb;
    k.pcurve = MakePCurve(f, _surface, p.uv, p.a, p.b, ka, kb);
    // The merged curve of the edge curve itself and the p-curve, along the
    // edge curve's parameter, its start before its end.
    ZYLCrvParam ea, eb;
    _edge->GetParamFromCurve(component, ZYLCrvParam(p.a), ea);
    _edge->GetParamFromCurve(component, ZYLCrvParam(p.b), eb);
    if (ea.GetParam() > eb.GetParam()) std::swap(ea, eb), std::swap(ka, kb);
    k.merged = f.CreateMergedCurve(_edge, ea, eb, k.pcurve, ZYLCrvParam(ka), ZYLCrvParam(kb), Resolution());
    k.start = f.CreatePointOnEdgeCurve(k.merged, ea);
    k.end = f.CreatePointOnEdgeCurve(k.merged, eb);
    k.initStart = f.CreatePointOnEdgeCurve(_edge, ea);
    k.initEnd = f.CreatePointOnEdgeCurve(_edge, eb);
    _confusions.push_back(k);
  }
}

bool ZYLCrossingInterEdgeCrvSur::GeneralComponentCrossings(ZYLCurve* component) {
  ZYLCrvParam a, b;
  _edge->GetParamOnCurve(ZYLCrvParam(_t0), component, a);
  _edge->GetParamOnCurve(ZYLCrvParam(_t1), component, b);
  const double lo = std::min(a.GetParam(), b.GetParam()), hi = std::max(a.GetParam(), b.GetParam());
  std::vector<ZYLGeoOpGeneralPoint> found;
  if (!(lo < hi) || !ZYLGeoOpGeneralCrvSur(component, ZYLCrvLimits(lo, hi), _surface, _limits, Resolution(), found))
    return false;
  const int orientation = _edge->GetOrientation(component);
  for (const ZYLGeoOpGeneralPoint& p : found) {
    const ZYLMathVector t = component->EvalFirstDeriv(ZYLCrvParam(p.t));
    const ZYLMathVector n = _surface->EvalNormal(p.uv);
    const double tn = t * n;
    const bool tangent = std::fabs(tn) <= ZYLGeoOpAngleTolerance * t.Norm();
    ZYLCrvParam e;
    _edge->GetParamFromCurve(component, ZYLCrvParam(p.t), e);
    _hits.push_back({e.GetParam(), p.uv, (tangent ? 0 : (tn > 0 ? 1 : -1)) * orientation});
  }
  std::sort(_hits.begin(), _hits.end(), [](const Hit& x, const Hit& y) { return x.t < y.t; });
  return true;
}

int ZYLCrossingInterEdgeCrvSur::GetNumberOfPoints() const {
  RequireRun();
  return static_cast<int>(_hits.size());
}
void ZYLCrossingInterEdgeCrvSur::BeginningPoint() {
  RequireRun();
  _point.Reset();
}
int ZYLCrossingInterEdgeCrvSur::NextPoint() {
  RequireRun();
  return _point.Next(_hits.size());
}
const Hit& ZYLCrossingInterEdgeCrvSur::CurrentPoint() const {
  RequireRun();
  return _hits[_point.Current(_hits.size(), Name(), "point")];
}
ZYLPointOnEdgeCurve* ZYLCrossingInterEdgeCrvSur::GetPointOnEdgeCurve() {
  return GetFactory()->CreatePointOnEdgeCurve(_edge, ZYLCrvParam(CurrentPoint().t));
}
void ZYLCrossingInterEdgeCrvSur::GetEdgeParam(ZYLCrvParam& param) const { param.SetParam(CurrentPoint().t); }
void ZYLCrossingInterEdgeCrvSur::GetSurParam(ZYLSurParam& param) const { param = CurrentPoint().uv; }
int ZYLCrossingInterEdgeCrvSur::GetSignature() const { return CurrentPoint().signature; }

int ZYLCrossingInterEdgeCrvSur::GetNumberOfCurves() const {
  RequireRun();
  return static_cast<int>(_confusions.size());
}
void ZYLCrossingInterEdgeCrvSur::BeginningCurve() {
  RequireRun();
  _curve.Reset();
}
int ZYLCrossingInterEdgeCrvSur::NextCurve() {
  RequireRun();
  return _curve.Next(_confusions.size());
}
const ZYLCrossingInterEdgeCrvSur::Confusion& ZYLCrossingInterEdgeCrvSur::CurrentCurve() const {
  RequireRun();
  return _confusions[_curve.Current(_confusions.size(), Name(), "curve")];
}
void ZYLCrossingInterEdgeCrvSur::GetEdgeCurve(ZYLEdgeCurve*& merged, ZYLPointOnEdgeCurve*& start,
                                              ZYLPointOnEdgeCurve*& end) const {
  const Confusion& k = CurrentCurve();
  merged = k.merged, start = k.start, end = k.end;
}
ZYLPCurve* ZYLCrossingInterEdgeCrvSur::GetPCurve() const { return CurrentCurve().pcurve; }
void ZYLCrossingInterEdgeCrvSur::GetRelatedInit(ZYLPointOnEdgeCurve*& start, ZYLPointOnEdgeCurve*& end) const {
  const Confusion& k = CurrentCurve();
  start = k.initStart, end = k.initEnd;
}

// --- ZYLProjectionCrvSur

ZYLProjectionCrvSur::ZYLProjectionCrvSur(ZYLGeoFactory* factory, ZYLCurve* curve, const ZYLCrvLimits& limits,
                                         ZYLSurface* surface, const ZYLSurLimits& surLimits, int skill)
    : ZYLGeoOperator(factory, skill, "ZYLProjectionCrvSur"), _curve(curve), _limits(limits), _surface(surface),
      _surLimits(surLimits) {
  if (!curve || !surface) ZYLGeoOpBadInput(Name(), "null curve or surface");
  CheckCurveLimits(Name(), limits);
  CheckSurLimits(Name(), surLimits);
  RunIfSkill0();
}

void ZYLProjectionCrvSur::SetInitialPoints(const ZYLSurParam& onSurface, const ZYLCrvParam& onCurve) {
  _hasInitial = true, _initialUV = onSurface, _initialT = onCurve.GetParam();
}

void ZYLProjectionCrvSur::SetTolerance(double tolerance) {
  if (!(tolerance > 0) || !std::isfinite(tolerance)) ZYLGeoOpBadInput(Name(), "tolerance");
  _tolerance = tolerance;
}

void ZYLProjectionCrvSur::Compute() {
  _images.clear();
  _current.Reset();
  if (!ComputeClosedForm()) {
    for (const Image& image : _images) GetFactory()->Remove(static_cast<ZYLKRNObject*>(image.pcurve));
    _images.clear();
    ComputeMarched();
  }
}

bool ZYLProjectionCrvSur::ComputeClosedForm() {
  Curve3D c;
  if (!ToCurve3D(_curve, c)) return false;
  std::vector<Hit> hits;
  std::vector<Part> parts;
  Solver solver{c, _limits.GetLow(), _limits.GetHigh(), _surface, _surLimits, Resolution(), hits, parts};
  const bool solved = solver.Run();
  if (parts.empty()) {
    // Not lying in it: the orthogonal projection on a plane.
    ZYLMathPoint o;
    ZYLMathVector n;
    if (!PlaneFrame(_surface, o, n)) return false;
    Curve3D image = c;
    image.p = c.p - n * ((c.p - o) * n);
    if (c.circle) {
      if (((c.x ^ c.y) ^ n).Norm() * c.r > Resolution() / 10) return false;
    } else {
      image.d = c.d - n * (c.d * n);
      if (image.d.Norm() * (_limits.GetHigh() - _limits.GetLow()) <= Resolution()) return true;  // a point
    }
    std::vector<Hit> none;
    Solver onPlane{image, _limits.GetLow(), _limits.GetHigh(), _surface, _surLimits, Resolution(), none, parts};
    if (!onPlane.Run()) return false;
  } else if (!solved) {
    return false;
  }
  for (const Part& p : parts) {
    double pa, pb;
    ZYLPCurve* k = MakePCurve(*GetFactory(), _surface, p.uv, p.a, p.b, pa, pb);
    const double slope = (pb - pa) / (p.b - p.a);
    const ZYLMathTransformation1D map(slope, pa - slope * p.a);
    double farthest = 0;
    constexpr int kChecks = 16;
    for (int i = 0; i <= kChecks; ++i) {
      const double t = p.a + (p.b - p.a) * i / kChecks;
      farthest = std::max(farthest, _curve->Eval(ZYLCrvParam(t)).DistanceTo(k->Eval(ZYLCrvParam(map * t))));
    }
    _images.push_back({k, map, ZYLCrvLimits(p.a, p.b), farthest});
  }
  return true;
}

namespace {
// The limits of a plane cut down to the parameters of the feet of a box
// (with a margin): the feet of whatever the box holds lie inside them.
ZYLSurLimits PlaneLimitsAround(const ZYLPlane& plane, const ZYLSurLimits& limits, const ZYLMathBox& box) {
  const ZYLMathVector u = plane.GetFirstDirection(), v = plane.GetSecondDirection();
  const double uu = u * u, uv = u * v, vv = v * v, det = uu * vv - uv * uv;
  ZYLSurLimits feet;
  feet.SetToEmpty();
  const ZYLMathPoint low = box.GetLow(), high = box.GetHigh();
  for (int corner = 0; corner < 8; ++corner) {
    const ZYLMathPoint p((corner & 1) ? high.GetX() : low.GetX(), (corner & 2) ? high.GetY() : low.GetY(),
                         (corner & 4) ? high.GetZ() : low.GetZ());
    const ZYLMathVector w = p - plane.GetOrigin();
    const double a = w * u, b = w * v;
    feet.AddInside(ZYLSurParam((a * vv - b * uv) / det, (b * uu - a * uv) / det));
  }
  double fu0, fu1, fv0, fv1, lu, hu, lv, hv;
  feet.GetExtremities(fu0, fu1, fv0, fv1);
  limits.GetExtremities(lu, hu, lv, hv);
  const double mu = 1.0 + 0.1 * (fu1 - fu0), mv = 1.0 + 0.1 * (fv1 - fv0);
  return ZYLSurLimits(std::max(lu, fu0 - mu), std::max(lv, fv0 - mv), std::min(hu, fu1 + mu), std::min(hv, fv1 + mv));
}

// The limits of a surface straight along one of its parameters (a
// cylinder's or a cone's axis, an extrusion's direction) cut down along
// that parameter to the feet of a box (with a margin), the other parameter
// bounded: a point's foot on the line of the surface through (w, 0) lies
// at ((p - P(w, 0)) . D) / (D . D), D the line's step, extreme at a corner
// of the box. The limits stay as they are for a surface that is not
// straight along its unbounded parameter, or unbounded along both.
ZYLSurLimits StraightLimitsAround(const ZYLSurface& surface, const ZYLSurLimits& limits, const ZYLMathBox& box,
                                  double infinite) {
  double lu, hu, lv, hv;
  limits.GetExtremities(lu, hu, lv, hv);
  const auto finite = [infinite](double a, double b) {
    return std::isfinite(a) && std::isfinite(b) && std::fabs(a) < infinite && std::fabs(b) < infinite && a < b;
  };
  const bool uFinite = finite(lu, hu), vFinite = finite(lv, hv);
  if (uFinite == vFinite) return limits;
  const bool alongV = uFinite;  // the straight parameter is the unbounded one
  const double w0 = alongV ? lu : lv, w1 = alongV ? hu : hv;
  const auto at = [&](double w, double s) { return alongV ? surface.EvalPointAt(w, s) : surface.EvalPointAt(s, w); };
  constexpr int kSamples = 32;
  const ZYLMathPoint low = box.GetLow(), high = box.GetHigh();
  double sLow = 0, sHigh = 0;
  bool first = true;
  for (int i = 0; i <= kSamples; ++i) {
    const double w = w0 + (w1 - w0) * i / kSamples;
    const ZYLMathPoint p0 = at(w, 0.0), p1 = at(w, 1.0), p2 = at(w, 2.0);
    const ZYLMathVector d = p1 - p0;
    const double dd = d * d;
    // Straight: equal steps along one line.
    if (!(dd > 0) || (p2 - p1 - d).Norm() > 1e-9 * (1.0 + std::sqrt(dd))) return limits;
    for (int corner = 0; corner < 8; ++corner) {
      const ZYLMathPoint p((corner & 1) ? high.GetX() : low.GetX(), (corner & 2) ? high.GetY() : low.GetY(),
                           (corner & 4) ? high.GetZ() : low.GetZ());
      const double s = ((p - p0) * d) / dd;
      if (first)
        sLow = sHigh = s, first = false;
      else
        sLow = std::min(sLow, s), sHigh = std::max(sHigh, s);
    }
  }
  const double margin = 1.0 + 0.1 * (sHigh - sLow);
  if (alongV) return ZYLSurLimits(lu, std::max(lv, sLow - margin), hu, std::min(hv, sHigh + margin));
  return ZYLSurLimits(std::max(lu, sLow - margin), lv, std::min(hu, sHigh + margin), hv);
}
}  // namespace

void ZYLProjectionCrvSur::ComputeMarched() {
  ZYLSurLimits limits = _surLimits;
  double lu, hu, lv, hv;
  limits.GetExtremities(lu, hu, lv, hv);
  const double infinite = GetFactory()->GetInfinite();
  const auto bounded = [&] {
    return std::isfinite(lu) && std::isfinite(hu) && std::isfinite(lv) && std::isfinite(hv) &&
           std::max({std::fabs(lu), std::fabs(hu), std::fabs(lv), std::fabs(hv)}) < infinite;
  };
  if (!bounded() && !_limits.IsEmpty() && std::isfinite(_limits.GetLow()) && std::isfinite(_limits.GetHigh())) {
    ZYLMathBox box;
    _curve->GetBoxOnLimits(_limits, box);
    if (!box.IsEmpty())
      limits = _surface->IsPlane() ? PlaneLimitsAround(*static_cast<ZYLPlane*>(_surface), limits, box)
                                   : StraightLimitsAround(*_surface, limits, box, infinite);
    limits.GetExtremities(lu, hu, lv, hv);
  }
  if (!bounded()) ZYLGeoOpNotSupported(Name(), PairName(_curve, _surface).c_str());
  ZYLProjectionMarch march(*_curve, _limits, *_surface, limits, std::max(_tolerance, Resolution()));
  if (_hasInitial) march.SetInitialPoint(_initialUV, _initialT);
  for (const ZYLProjectionPart& part : march.Run()) {
    ZYLPCurve* k = march.MakePCurve(*GetFactory(), part);
    _images.push_back({k, ZYLMathTransformation1D(1.0, 0.0), ZYLCrvLimits(part.t0, part.t1), part.maxDistance});
  }
}

int ZYLProjectionCrvSur::GetNumberOfCurves() const {
  RequireRun();
  return static_cast<int>(_images.size());
}
void ZYLProjectionCrvSur::BeginningCurve() {
  RequireRun();
  _current.Reset();
}
int ZYLProjectionCrvSur::NextCurve() {
  RequireRun();
  return _current.Next(_images.size());
}
const ZYLProjectionCrvSur::Image& ZYLProjectionCrvSur::Current() const {
  RequireRun();
  return _images[_current.Current(_images.size(), Name(), "curve")];
}
ZYLPCurve* ZYLProjectionCrvSur::GetCurve() const { return Current().pcurve; }
void ZYLProjectionCrvSur::GetParamTransformation(ZYLMathTransformation1D& sourceToImage) const {
  sourceToImage = Current().map;
}
void ZYLProjectionCrvSur::GetCoveredLimits(ZYLCrvLimits& covered) const { covered = Current().covered; }
int ZYLProjectionCrvSur::GetPartialIndicator() const {
  const ZYLCrvLimits& covered = Current().covered;
  const double slack = ZYLEpsg * std::max(1.0, _limits.GetHigh() - _limits.GetLow());
  return (covered.GetLow() > _limits.GetLow() + slack || covered.GetHigh() < _limits.GetHigh() - slack) ? 1 : 0;
}
double ZYLProjectionCrvSur::GetMaxOrthogonalDistance() const { return Current().maxDistance; }
