#include "ZYLGeoOpAnalytic.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "ZYLCircle.h"
#include "ZYLEllipse.h"
#include "ZYLCylinder.h"
#include "ZYLLine.h"
#include "ZYLEdgeCurve.h"
#include "ZYLElementarySurface.h"
#include "ZYLGeoTypes.h"
#include "ZYLPCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLPlane.h"
#include "ZYLTabulatedCylinder.h"

namespace ZYLGeoOpAnalytic {

void LeafComponents(const ZYLEdgeCurve* edge, std::vector<ZYLCurve*>& out) {
  ZYLEdgeCurveIterator it(edge);
  while (ZYLCurve* k = it.Next()) {
    if (k->IsATypeOf(ZYLGeoCode::EdgeCurve))
      LeafComponents(static_cast<const ZYLEdgeCurve*>(k), out);
    else
      out.push_back(k);
  }
}

const char* KindName(const ZYLKRNObject* object) {
  if (!object) return "Null";
  switch (object->GetType()) {
    case ZYLGeoTypeCartesianPoint: return "CartesianPoint";
    case ZYLGeoTypeMacroPoint: return "MacroPoint";
    case ZYLGeoTypePointOnEdgeCurve: return "PointOnEdgeCurve";
    case ZYLGeoTypePointOnCurve: return "PointOnCurve";
    case ZYLGeoTypePointOnSurface: return "PointOnSurface";
    case ZYLGeoTypeLine: return "Line";
    case ZYLGeoTypeCircle: return "Circle";
    case ZYLGeoTypeEllipse: return "Ellipse";
    case ZYLGeoTypeNurbsCurve: return "NurbsCurve";
    case ZYLGeoTypePLine: return "PLine";
    case ZYLGeoTypePCircle: return "PCircle";
    case ZYLGeoTypePNurbs: return "PNurbs";
    case ZYLGeoTypeSimCurve: return "SimCurve";
    case ZYLGeoTypeMergedCurve: return "MergedCurve";
    case ZYLGeoTypePlane: return "Plane";
    case ZYLGeoTypeCylinder: return "Cylinder";
    case ZYLGeoTypeCone: return "Cone";
    case ZYLGeoTypeSphere: return "Sphere";
    case ZYLGeoTypeTorus: return "Torus";
    case ZYLGeoTypeNurbsSurface: return "NurbsSurface";
    default: return "Unknown";
  }
}

std::string PairName(const ZYLKRNObject* a, const ZYLKRNObject* b) {
  return std::string(KindName(a)) + "/" + KindName(b);
}

// --- Curve2D

ZYLMathPoint2D Curve2D::Eval(double t) const {
  if (kind == Line) return o + d * t;
  const double a = sense * t + phase;
  return c + ZYLMathVector2D(r * std::cos(a), r * std::sin(a));
}

ZYLMathVector2D Curve2D::D1(double t) const {
  if (kind == Line) return d;
  const double a = sense * t + phase;
  return ZYLMathVector2D(-r * sense * std::sin(a), r * sense * std::cos(a));
}

ZYLMathVector2D Curve2D::D2(double t) const {
  if (kind == Line) return ZYLMathVector2D(0, 0);
  const double a = sense * t + phase;
  return ZYLMathVector2D(-r * std::cos(a), -r * std::sin(a));
}

double Curve2D::Speed() const { return kind == Line ? d.Norm() : r; }

void Curve2D::Shift(double du, double dv) {
  const ZYLMathVector2D s(du, dv);
  o += s;
  c += s;
}

void Curve2D::Box(double& ulo, double& vlo, double& uhi, double& vhi) const {
  if (kind == Line) {
    const ZYLMathPoint2D a = Eval(lo), b = Eval(hi);
    ulo = std::min(a.GetX(), b.GetX()), uhi = std::max(a.GetX(), b.GetX());
    vlo = std::min(a.GetY(), b.GetY()), vhi = std::max(a.GetY(), b.GetY());
    return;
  }
  // The circle's full box is enough to choose seam shifts.
  ulo = c.GetX() - r, uhi = c.GetX() + r, vlo = c.GetY() - r, vhi = c.GetY() + r;
}

bool FromPCurve(const ZYLPCurve* pcurve, const ZYLCrvLimits& limits, Curve2D& out) {
  if (!pcurve) return false;
  out.lo = limits.GetLow(), out.hi = limits.GetHigh();
  if (pcurve->GetType() == ZYLGeoTypePLine) {
    const auto* l = static_cast<const ZYLPLine*>(pcurve);
    double u, v, du, dv;
    l->GetOrigin(u, v), l->GetDirection(du, dv);
    out.kind = Curve2D::Line, out.o = ZYLMathPoint2D(u, v), out.d = ZYLMathVector2D(du, dv);
    return true;
  }
  if (pcurve->GetType() == ZYLGeoTypePCircle) {
    const auto* c = static_cast<const ZYLPCircle*>(pcurve);
    double u, v;
    c->GetCenter(u, v);
    out.kind = Curve2D::Circle, out.c = ZYLMathPoint2D(u, v), out.r = c->GetRadius(), out.phase = 0, out.sense = 1;
    return true;
  }
  return false;
}

// --- intersections in a plane

namespace {

constexpr double kCurvatureEps = 1e-9;

double Cross(const ZYLMathVector2D& a, const ZYLMathVector2D& b) { return a ^ b; }

// Signed curvature of the curve at t against the unit normal n.
double CurvatureAgainst(const Curve2D& c, double t, const ZYLMathVector2D& n) {
  const ZYLMathVector2D d1 = c.D1(t);
  const double s2 = d1.SquareNorm();
  return s2 > 0 ? (c.D2(t) * n) / s2 : 0.0;
}

struct Collector {
  const Curve2D& c1;
  const Curve2D& c2;
  double tol;
  bool noTangentialExtremity;
  Result2D& out;

  double PTol(const Curve2D& c) const { return tol / c.Speed(); }

  bool AtEnd(const Curve2D& c, double t) const {
    const double pt = PTol(c);
    return std::fabs(t - c.lo) <= pt || std::fabs(t - c.hi) <= pt;
  }

  // Clamps t into the limits when within tolerance; false outside.
  bool Fit(const Curve2D& c, double& t) const {
    const double pt = PTol(c);
    if (t < c.lo - pt || t > c.hi + pt || !std::isfinite(t)) return false;
    t = std::clamp(t, c.lo, c.hi);
    return true;
  }

  void AddHit(double t1, double t2, bool tangent) {
    if (!Fit(c1, t1) || !Fit(c2, t2)) return;
    const ZYLMathVector2D a = c1.D1(t1), b = c2.D1(t2);
    const double na = a.Norm(), nb = b.Norm();
    const ZYLMathVector2D ta = a / na, tb = b / nb;
    Hit2D h{t1, t2, 0, 0};
    if (tangent) {
      if (noTangentialExtremity && (AtEnd(c1, t1) || AtEnd(c2, t2))) return;
      const bool same = (ta * tb) >= 0;
      h.sign = h.sign2 = same ? 3 : 4;
      const ZYLMathVector2D n(-ta.GetY(), ta.GetX());
      const double k1 = CurvatureAgainst(c1, t1, n), k2 = CurvatureAgainst(c2, t2, n);
      const double scale = std::fabs(k1) + std::fabs(k2);
      if (k2 - k1 > kCurvatureEps * scale)
        h.crossing = 2;
      else if (k1 - k2 > kCurvatureEps * scale)
        h.crossing = 3;
      else
        h.crossing = 4;
      // The first stays on the other side of the second; the second's left
      // normal is n when they run the same way, -n otherwise.
      h.crossing2 = h.crossing == 4 || !same ? h.crossing : 5 - h.crossing;
    } else {
      h.sign = Cross(ta, tb) > 0 ? 1 : 2;
      h.sign2 = 3 - h.sign;
      h.crossing = h.crossing2 = 1;
    }
    // One answer per place: a closed circle meets a point at both ends of
    // its turn.
    for (const Hit2D& o : out.hits)
      if (c1.Eval(o.t1).DistanceTo(c1.Eval(t1)) <= tol && c2.Eval(o.t2).DistanceTo(c2.Eval(t2)) <= tol) return;
    out.hits.push_back(h);
  }

  // Parameters of a circle at the point of angle theta, within limits.
  void CircleParams(const Curve2D& c, double theta, std::vector<double>& ts) const {
    const double pt = PTol(c);
    // t = (theta + 2 k pi - phase) / sense
    const double base = (theta - c.phase) / c.sense;
    const double step = ZYL2PI / std::fabs(c.sense);
    const double kmin = std::ceil((c.lo - pt - base) / step), kmax = std::floor((c.hi + pt - base) / step);
    for (double k = kmin; k <= kmax; k += 1.0) ts.push_back(base + k * step);
  }

  double Angle(const Curve2D& circle, const ZYLMathPoint2D& p) const {
    const ZYLMathVector2D v = p - circle.c;
    return std::atan2(v.GetY(), v.GetX());
  }

  double LineParam(const Curve2D& line, const ZYLMathPoint2D& p) const {
    return ((p - line.o) * line.d) / line.d.SquareNorm();
  }

  // A point known on both curves: every parameter couple of it.
  void AddPoint(const ZYLMathPoint2D& p, bool tangent) {
    std::vector<double> t1s, t2s;
    if (c1.kind == Curve2D::Line) t1s.push_back(LineParam(c1, p)); else CircleParams(c1, Angle(c1, p), t1s);
    if (c2.kind == Curve2D::Line) t2s.push_back(LineParam(c2, p)); else CircleParams(c2, Angle(c2, p), t2s);
    for (double a : t1s)
      for (double b : t2s) AddHit(a, b, tangent);
  }

  // An overlap [s, e] of c1 mapped by t2 = a t1 + b.
  void AddOverlap(double s, double e, double a, double b) {
    s = std::max(s, c1.lo), e = std::min(e, c1.hi);
    const double length = (e - s) * c1.Speed();
    if (length > tol) {
      Overlap2D o{s, e, a * s + b, a * e + b, a, b, a > 0 ? 3 : 4};
      out.overlaps.push_back(o);
    } else if (length >= -tol) {
      const double m = std::clamp(0.5 * (s + e), c1.lo, c1.hi);
      AddHit(m, a * m + b, true);
    }
  }

  void LineLine() {
    const double n1 = c1.d.Norm(), n2 = c2.d.Norm();
    const double cross = Cross(c1.d, c2.d);
    const double sine = std::fabs(cross) / (n1 * n2);
    const double len1 = (c1.hi - c1.lo) * n1, len2 = (c2.hi - c2.lo) * n2;
    if (sine * std::max(len1, len2) <= tol) {
      // Parallel over the segments: collinear when c2 stays within tol of c1.
      const ZYLMathVector2D unit = c1.d / n1;
      const double da = Cross(unit, c2.Eval(c2.lo) - c1.o), db = Cross(unit, c2.Eval(c2.hi) - c1.o);
      if (std::fabs(da) > tol || std::fabs(db) > tol) return;
      const double alpha = (c2.d * c1.d) / (n1 * n1), beta = ((c2.o - c1.o) * c1.d) / (n1 * n1);
      const double ua = alpha * c2.lo + beta, ub = alpha * c2.hi + beta;
      AddOverlap(std::min(ua, ub), std::max(ua, ub), 1.0 / alpha, -beta / alpha);
      return;
    }
    double s, e, a, b;
    if (ShorterLineLiesAlong(c1, c2, tol, s, e, a, b)) {
      AddOverlap(s, e, a, b);
      return;
    }
    const ZYLMathVector2D w = c2.o - c1.o;
    AddHit(Cross(w, c2.d) / cross, Cross(w, c1.d) / cross, false);
  }

  // line is c1 when lineFirst, else c2.
  void LineCircle(const Curve2D& line, const Curve2D& circle) {
    const double f = LineParam(line, circle.c);
    const ZYLMathPoint2D foot = line.Eval(f);
    const double h = foot.DistanceTo(circle.c);
    if (std::fabs(h - circle.r) <= tol) {
      AddPoint(h > 0 ? circle.c + (foot - circle.c) * (circle.r / h) : foot, true);
      return;
    }
    if (h > circle.r) return;
    const double delta = std::sqrt(circle.r * circle.r - h * h) / line.d.Norm();
    AddPoint(line.Eval(f - delta), false);
    AddPoint(line.Eval(f + delta), false);
  }

  void CircleCircle() {
    const double d = c1.c.DistanceTo(c2.c);
    const double r1 = c1.r, r2 = c2.r;
    if (d <= tol) {
      if (std::fabs(r1 - r2) > tol) return;
      SameCircle();
      return;
    }
    const ZYLMathVector2D e = (c2.c - c1.c) / d;
    if (std::fabs(d - (r1 + r2)) <= tol) {
      AddPoint(c1.c + e * r1, true);
      return;
    }
    if (std::fabs(d - std::fabs(r1 - r2)) <= tol) {
      AddPoint(c1.c + e * (r1 >= r2 ? r1 : -r1), true);
      return;
    }
    if (d > r1 + r2 || d < std::fabs(r1 - r2)) return;
    const double a = (d * d + r1 * r1 - r2 * r2) / (2 * d);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const ZYLMathVector2D n(-e.GetY(), e.GetX());
    AddPoint(c1.c + e * a + n * h, false);
    AddPoint(c1.c + e * a - n * h, false);
  }

  void SameCircle() {
    // sense1 t1 + phase1 = sense2 t2 + phase2 + 2 k pi.
    const double a = c1.sense / c2.sense;
    double kmin = 1e300, kmax = -1e300;
    for (double t1 : {c1.lo, c1.hi})
      for (double t2 : {c2.lo, c2.hi}) {
        const double k = (c1.sense * t1 + c1.phase - c2.sense * t2 - c2.phase) / ZYL2PI;
        kmin = std::min(kmin, k), kmax = std::max(kmax, k);
      }
    for (double k = std::floor(kmin) - 1; k <= std::ceil(kmax) + 1; k += 1.0) {
      const double b = (c1.phase - c2.phase - ZYL2PI * k) / c2.sense;
      const double pa = (c2.lo - b) / a, pb = (c2.hi - b) / a;
      AddOverlap(std::min(pa, pb), std::max(pa, pb), a, b);
    }
  }
};

}  // namespace

bool ShorterLineLiesAlong(const Curve2D& c1, const Curve2D& c2, double tol, double& s, double& e, double& a,
                          double& b) {
  const double n1 = c1.d.Norm(), n2 = c2.d.Norm();
  const double len1 = (c1.hi - c1.lo) * n1, len2 = (c2.hi - c2.lo) * n2;
  const bool firstShorter = len1 < len2;
  const Curve2D& shorter = firstShorter ? c1 : c2;
  const Curve2D& longer = firstShorter ? c2 : c1;
  const double nl = firstShorter ? n2 : n1;
  const double length = std::min(len1, len2);
  if (!(length > tol) || !(std::fabs(Cross(c1.d, c2.d)) / (n1 * n2) * length <= tol)) return false;
  const ZYLMathVector2D unit = longer.d / nl;
  if (std::fabs(Cross(unit, shorter.Eval(shorter.lo) - longer.o)) > tol ||
      std::fabs(Cross(unit, shorter.Eval(shorter.hi) - longer.o)) > tol)
    return false;
  // The shorter's parameter carried onto the longer's line: t = alpha u + beta.
  const double alpha = (shorter.d * longer.d) / (nl * nl), beta = ((shorter.o - longer.o) * longer.d) / (nl * nl);
  if (firstShorter) {
    // t2 = alpha t1 + beta; the second's limits on the first's parameters.
    const double p = (c2.lo - beta) / alpha, q = (c2.hi - beta) / alpha;
    s = std::min(p, q), e = std::max(p, q), a = alpha, b = beta;
  } else {
    // t1 = alpha t2 + beta.
    const double p = alpha * c2.lo + beta, q = alpha * c2.hi + beta;
    s = std::min(p, q), e = std::max(p, q), a = 1.0 / alpha, b = -beta / alpha;
  }
  // A stretch no longer than tol within both limits is no lying along: a
  // short segment across the other still crosses it.
  return (std::min(e, c1.hi) - std::max(s, c1.lo)) * n1 > tol;
}

void Intersect2D(const Curve2D& c1, const Curve2D& c2, double tol, bool noTangentialExtremity, Result2D& out) {
  Collector col{c1, c2, tol, noTangentialExtremity, out};
  if (c1.kind == Curve2D::Line && c2.kind == Curve2D::Line)
    col.LineLine();
  else if (c1.kind == Curve2D::Line)
    col.LineCircle(c1, c2);
  else if (c2.kind == Curve2D::Line)
    col.LineCircle(c2, c1);
  else
    col.CircleCircle();
  std::sort(out.hits.begin(), out.hits.end(), [](const Hit2D& a, const Hit2D& b) { return a.t1 < b.t1; });
  std::sort(out.overlaps.begin(), out.overlaps.end(),
            [](const Overlap2D& a, const Overlap2D& b) { return a.s1 < b.s1; });
}

void Inclusion2D(const Curve2D& curve, const ZYLMathPoint2D& p, double tol, std::vector<double>& out) {
  const double pt = tol / curve.Speed();
  const size_t first = out.size();
  if (curve.kind == Curve2D::Line) {
    double t = ((p - curve.o) * curve.d) / curve.d.SquareNorm();
    if (t < curve.lo - pt || t > curve.hi + pt) return;
    t = std::clamp(t, curve.lo, curve.hi);
    if (curve.Eval(t).DistanceTo(p) <= tol) out.push_back(t);
    return;
  }
  const ZYLMathVector2D v = p - curve.c;
  if (std::fabs(v.Norm() - curve.r) > tol) return;
  // At the center of a circle smaller than the tolerance every angle fits;
  // the circle's radius is above the resolution, so the angle is defined.
  const double theta = std::atan2(v.GetY(), v.GetX());
  const double base = (theta - curve.phase) / curve.sense;
  const double step = ZYL2PI / std::fabs(curve.sense);
  const double kmin = std::ceil((curve.lo - pt - base) / step), kmax = std::floor((curve.hi + pt - base) / step);
  for (double k = kmin; k <= kmax; k += 1.0) {
    const double t = std::clamp(base + k * step, curve.lo, curve.hi);
    if (curve.Eval(t).DistanceTo(p) <= tol) out.push_back(t);
  }
  std::sort(out.begin() + first, out.end());
  out.erase(std::unique(out.begin() + first, out.end(), [pt](double a, double b) { return b - a <= pt; }), out.end());
}

double Nearest2D(const Curve2D& curve, const ZYLMathPoint2D& p, double& t) {
  double best = curve.lo;
  auto consider = [&](double x) {
    x = std::clamp(x, curve.lo, curve.hi);
    if (curve.Eval(x).SquareDistanceTo(p) < curve.Eval(best).SquareDistanceTo(p)) best = x;
  };
  consider(curve.hi);
  if (curve.kind == Curve2D::Line) {
    consider(((p - curve.o) * curve.d) / curve.d.SquareNorm());
  } else {
    const ZYLMathVector2D v = p - curve.c;
    if (v.SquareNorm() > 0) {
      const double base = (std::atan2(v.GetY(), v.GetX()) - curve.phase) / curve.sense;
      const double step = ZYL2PI / std::fabs(curve.sense);
      const double k0 = std::floor((curve.lo - base) / step);
      for (double k = k0; base + k * step <= curve.hi + step; k += 1.0) consider(base + k * step);
    }
  }
  t = best;
  return curve.Eval(best).DistanceTo(p);
}

// --- surfaces

double PeriodU(const ZYLSurface* surface) {
  if (!surface) return 0;
  return surface->IsATypeOf(ZYLGeoCode::ElementarySurface) || surface->GetType() == ZYLGeoTypeCylinder ? ZYL2PI : 0.0;
}

double PeriodV(const ZYLSurface* surface) {
  return surface && surface->GetType() == ZYLGeoTypeTorus ? ZYL2PI : 0.0;
}

bool PlaneFrame(const ZYLSurface* surface, ZYLMathPoint& origin, ZYLMathVector& normal) {
  if (!surface || surface->GetType() != ZYLGeoTypePlane) return false;
  const auto* p = static_cast<const ZYLPlane*>(surface);
  origin = p->GetOrigin();
  normal = (p->GetFirstDirection() ^ p->GetSecondDirection()).GetNormalizedVector();
  return true;
}

bool CylinderFrame(const ZYLSurface* surface, ZYLMathPoint& axisPoint, ZYLMathVector& axis, double& radius) {
  if (!surface || surface->GetType() != ZYLGeoTypeCylinder) return false;
  const auto* c = static_cast<const ZYLCylinder*>(surface);
  axisPoint = c->GetOrigin();
  axis = c->GetAxis().GetNormalizedVector();
  radius = c->GetRadius();
  return true;
}

bool InverseOnSurface(const ZYLSurface* surface, const ZYLMathPoint& p, double uRef, ZYLSurParam& uv) {
  if (!surface) return false;
  if (surface->GetType() == ZYLGeoTypePlane) {
    uv = static_cast<const ZYLPlane*>(surface)->Project(p);
    return true;
  }
  if (surface->GetType() == ZYLGeoTypeCylinder) {
    const auto* c = static_cast<const ZYLCylinder*>(surface);
    const ZYLMathVector w = p - c->GetOrigin();
    const ZYLMathVector& z = c->GetAxis();
    const double v = (w * z) / z.SquareNorm();
    double u = std::atan2(w * c->GetAxisY(), w * c->GetAxisX());
    u += ZYL2PI * std::round((uRef - u) / ZYL2PI);
    uv.SetParams(u, v);
    return true;
  }
  if (surface->GetType() == ZYLGeoTypeSphere) {
    // Latitude v in [-pi/2, pi/2]; at a pole every u is the point's, the
    // one nearest uRef is taken.
    const auto* sphere = static_cast<const ZYLSphere*>(surface);
    const ZYLMathVector w = p - sphere->GetCenter();
    const double x = w * sphere->GetAxisX().GetNormalizedVector(), y = w * sphere->GetAxisY().GetNormalizedVector();
    const double z = w * sphere->GetAxis().GetNormalizedVector();
    double u = x == 0.0 && y == 0.0 ? uRef : std::atan2(y, x);
    u += ZYL2PI * std::round((uRef - u) / ZYL2PI);
    uv.SetParams(u, std::atan2(z, std::hypot(x, y)));
    return true;
  }
  if (surface->GetType() == ZYLGeoTypeCone) {
    // The nearest point on the generator of the point's half-plane (or of
    // the opposite one, on the other nappe): v along the generator's
    // direction (tan a, 1) in (radius, height), u by the radius's sign.
    const auto* cone = static_cast<const ZYLCone*>(surface);
    const ZYLMathVector w = p - cone->GetOrigin();
    const double zn = cone->GetAxis().Norm(), slope = std::tan(cone->GetHalfAngle());
    const double h = (w * cone->GetAxis()) / zn;
    const ZYLMathVector radial = w - cone->GetAxis() * (h / zn);
    const double x = radial * cone->GetAxisX(), y = radial * cone->GetAxisY(), rho = std::hypot(x, y);
    // Heights and radii from the apex; the radius signed along the
    // generator of angle u, whichever of both gives the nearer foot.
    const double apex = -cone->GetRadius() / slope;  // height of the apex
    const double dh = h - apex, c = std::cos(cone->GetHalfAngle()), sn = std::sin(cone->GetHalfAngle());
    // Along the generator's unit direction (sin a, cos a) in (radius, height).
    const double onPlus = rho * sn + dh * c, onMinus = -rho * sn + dh * c;
    const double offPlus = std::fabs(rho * c - dh * sn), offMinus = std::fabs(-rho * c - dh * sn);
    const bool plus = offPlus <= offMinus;
    double u = rho == 0.0 ? uRef : std::atan2(y, x) + (plus ? 0.0 : ZYLPI);
    u += ZYL2PI * std::round((uRef - u) / ZYL2PI);
    uv.SetParams(u, (apex + (plus ? onPlus : onMinus) * c) / zn);
    return true;
  }
  if (surface->GetType() == ZYLGeoTypeTorus) {
    // u the point's longitude; v in [-pi, pi] the angle about the centre
    // of its meridian circle.
    const auto* torus = static_cast<const ZYLTorus*>(surface);
    const ZYLMathVector w = p - torus->GetCenter();
    const double x = w * torus->GetAxisX(), y = w * torus->GetAxisY(), z = w * torus->GetAxis();
    const double rho = std::hypot(x, y);
    double u = rho == 0.0 ? uRef : std::atan2(y, x);
    u += ZYL2PI * std::round((uRef - u) / ZYL2PI);
    uv.SetParams(u, std::atan2(z, rho - torus->GetMajorRadius()));
    return true;
  }
  return false;
}

bool NormalCurvature(const ZYLSurface* surface, const ZYLSurParam& uv, const ZYLMathVector& w,
                     const ZYLMathVector& n, double& curvature) {
  ZYLSurDerivs d;
  surface->EvalAt(uv.GetParamU(), uv.GetParamV(), d);
  ZYLMathVector normal = d.Du ^ d.Dv;
  const double nn = normal.Norm();
  if (nn == 0.0) return false;
  normal = normal / nn;
  // w = a Du + b Dv, by the Gram system of the tangent plane.
  const double E = d.Du * d.Du, F = d.Du * d.Dv, G = d.Dv * d.Dv;
  const double det = E * G - F * F;
  if (det <= 0.0) return false;
  const double wu = w * d.Du, wv = w * d.Dv;
  const double a = (G * wu - F * wv) / det, b = (E * wv - F * wu) / det;
  const double first = E * a * a + 2 * F * a * b + G * b * b;
  if (!(first > 0.0)) return false;
  const double second = (d.Duu * normal) * a * a + 2 * (d.Duv * normal) * a * b + (d.Dvv * normal) * b * b;
  curvature = second / first;
  if (n.SquareNorm() > 0.0 && (n * normal) < 0.0) curvature = -curvature;
  return true;
}

namespace {
constexpr double kConformal = 1e-12;
}

// The curve seen in the parameters of a plane or cylinder, along the same
// parameter t. False when the surface cannot carry it as a p-line or
// p-circle.
bool ToUV(const ZYLSurface* s, const Curve3D& c, double uRef, Curve2D& uv) {
  if (s->GetType() == ZYLGeoTypePlane) {
    const auto* p = static_cast<const ZYLPlane*>(s);
    if (!c.circle) {
      // The direction projects as a vector: the difference of the
      // projections of c.p and c.p + c.d keeps only the digits that c.p's
      // size leaves to the unit step, which far from the origin, over a
      // long line, puts the p-line off the other surface's.
      const ZYLSurParam a = p->Project(c.p), d = p->ProjectDirection(c.d);
      uv.kind = Curve2D::Line;
      uv.o = ZYLMathPoint2D(a.GetParamU(), a.GetParamV());
      uv.d = ZYLMathVector2D(d.GetParamU(), d.GetParamV());
      return true;
    }
    const ZYLMathVector& U = p->GetFirstDirection();
    const ZYLMathVector& V = p->GetSecondDirection();
    const double nu = U.Norm(), nv = V.Norm();
    if (std::fabs(nu - nv) > kConformal * nu || std::fabs(U * V) > kConformal * nu * nv) return false;
    const ZYLMathVector uu = U / nu, vv = V / nv;
    const ZYLSurParam center = p->Project(c.p);
    uv.kind = Curve2D::Circle;
    uv.c = ZYLMathPoint2D(center.GetParamU(), center.GetParamV());
    uv.r = c.r / nu;
    uv.phase = std::atan2(c.x * vv, c.x * uu);
    uv.sense = ((c.x ^ c.y) * (uu ^ vv)) > 0 ? 1.0 : -1.0;
    return true;
  }
  if (s->GetType() == ZYLGeoTypeTabulatedCylinder) {
    // A circle that is the circle directrix moved along the direction: the
    // line v = its length moved, along u as the circle's angle.
    const auto* tab = static_cast<const ZYLTabulatedCylinder*>(s);
    const ZYLCurve* directrix = tab->GetDirectrix();
    if (!c.circle && directrix && (directrix->GetType() == ZYLGeoTypeCircle || directrix->GetType() == ZYLGeoTypeEllipse)) {
      // A generator: the line u = the directrix's angle at its foot, v
      // along (the foot c.p moved along the direction onto the
      // directrix's plane).
      const ZYLMathVector& D = tab->GetDirection();
      ZYLMathPoint centre;
      ZYLMathVector X, Y;
      double a = 0, b = 0;
      if (directrix->GetType() == ZYLGeoTypeCircle) {
        const auto* circle = static_cast<const ZYLCircle*>(directrix);
        centre = circle->GetCenter(), a = b = circle->GetRadius();
        X = circle->GetAxisX().GetNormalizedVector(), Y = circle->GetAxisY().GetNormalizedVector();
      } else {
        const auto* ellipse = static_cast<const ZYLEllipse*>(directrix);
        centre = ellipse->GetCenter(), a = ellipse->GetMajorRadius(), b = ellipse->GetMinorRadius();
        X = ellipse->GetAxisX(), Y = ellipse->GetAxisY();
      }
      const ZYLMathVector N = X ^ Y, w = c.p - centre;
      const double along = D * N, length = c.d.Norm();
      if (std::fabs(along) <= kConformal || length <= 0 || ((c.d / length) ^ D).Norm() > kConformal) return false;
      const double v0 = (w * N) / along;
      const ZYLMathVector foot = w - D * v0;
      const double cu = (foot * X) / a, cv = (foot * Y) / b;
      if (std::fabs(std::hypot(cu, cv) - 1) > kConformal) return false;
      double phase = std::atan2(cv, cu);
      phase += ZYL2PI * std::round((uRef - phase) / ZYL2PI);
      uv.kind = Curve2D::Line;
      uv.o = ZYLMathPoint2D(phase, v0);
      uv.d = ZYLMathVector2D(0, c.d * D);
      return true;
    }
    if (!c.circle || !directrix || directrix->GetType() != ZYLGeoTypeCircle) return false;
    const auto* circle = static_cast<const ZYLCircle*>(directrix);
    const ZYLMathVector& D = tab->GetDirection();
    const ZYLMathVector X = circle->GetAxisX().GetNormalizedVector(), Y = circle->GetAxisY().GetNormalizedVector();
    const ZYLMathVector moved = c.p - circle->GetCenter();
    const double v0 = moved * D;
    const ZYLMathVector n = X ^ Y, cn = (c.x ^ c.y).GetNormalizedVector();
    const double r = circle->GetRadius();
    if ((moved - D * v0).Norm() > kConformal * r || std::fabs(c.r - r) > kConformal * r ||
        (n ^ cn).Norm() > kConformal)
      return false;
    double phase = std::atan2(c.x * Y, c.x * X);
    phase += ZYL2PI * std::round((uRef - phase) / ZYL2PI);
    uv.kind = Curve2D::Line;
    uv.o = ZYLMathPoint2D(phase, v0);
    uv.d = ZYLMathVector2D((n * cn) > 0 ? 1.0 : -1.0, 0);
    return true;
  }
  if (s->GetType() == ZYLGeoTypeCylinder) {
    const auto* cyl = static_cast<const ZYLCylinder*>(s);
    const ZYLMathVector& Z = cyl->GetAxis();
    ZYLSurParam a;
    InverseOnSurface(s, c.p, uRef, a);
    uv.kind = Curve2D::Line;
    if (!c.circle) {
      uv.o = ZYLMathPoint2D(a.GetParamU(), a.GetParamV());
      uv.d = ZYLMathVector2D(0, (c.d * Z) / Z.SquareNorm());
      return true;
    }
    const double phi = std::atan2(c.x * cyl->GetAxisY(), c.x * cyl->GetAxisX());
    const double sense = ((c.x ^ c.y) * (cyl->GetAxisX() ^ cyl->GetAxisY())) > 0 ? 1.0 : -1.0;
    uv.o = ZYLMathPoint2D(phi, a.GetParamV());
    uv.d = ZYLMathVector2D(sense, 0);
    return true;
  }
  return false;
}

// The parameters where the curve crosses the line u = value (axis 0) or
// v = value (axis 1), within its limits.
static void Crossings(const Curve2D& c, int axis, double value, std::vector<double>& ts) {
  if (c.kind == Curve2D::Line) {
    const double o = axis == 0 ? c.o.GetX() : c.o.GetY(), d = axis == 0 ? c.d.GetX() : c.d.GetY();
    if (d != 0.0) ts.push_back((value - o) / d);
    return;
  }
  const double center = axis == 0 ? c.c.GetX() : c.c.GetY();
  const double q = (value - center) / c.r;
  if (q < -1.0 || q > 1.0) return;
  double angles[2];
  if (axis == 0)
    angles[0] = std::acos(q), angles[1] = -angles[0];
  else
    angles[0] = std::asin(q), angles[1] = ZYLPI - angles[0];
  const double step = ZYL2PI / std::fabs(c.sense);
  for (double alpha : angles) {
    const double base = (alpha - c.phase) / c.sense;
    for (double k = std::ceil((c.lo - base) / step); base + k * step <= c.hi; k += 1.0) ts.push_back(base + k * step);
  }
}

// The parts of [c.lo, c.hi] where the curve is inside the rectangle.
Intervals Clip(const Curve2D& c, const ZYLSurLimits& limits, double tol) {
  double lu, hu, lv, hv;
  limits.GetExtremities(lu, hu, lv, hv);
  std::vector<double> ts{c.lo, c.hi};
  Crossings(c, 0, lu, ts), Crossings(c, 0, hu, ts), Crossings(c, 1, lv, ts), Crossings(c, 1, hv, ts);
  // A circle touching a side of the rectangle from outside, within tol:
  // its arc within tol of that side is kept, so that a curve tangent to a
  // face's boundary still reaches the point of contact.
  if (c.kind == Curve2D::Circle) {
    const double sides[2][2] = {{lu, hu}, {lv, hv}};
    for (int axis = 0; axis < 2; ++axis)
      for (double bound : sides[axis]) {
        const double center = axis == 0 ? c.c.GetX() : c.c.GetY();
        if (std::fabs(std::fabs(bound - center) - c.r) > tol) continue;
        Crossings(c, axis, bound - tol, ts), Crossings(c, axis, bound + tol, ts);
      }
  }
  for (double& t : ts) t = std::clamp(t, c.lo, c.hi);
  std::sort(ts.begin(), ts.end());
  Intervals out;
  for (size_t i = 0; i + 1 < ts.size(); ++i) {
    if (ts[i + 1] <= ts[i]) continue;
    const ZYLMathPoint2D m = c.Eval(0.5 * (ts[i] + ts[i + 1]));
    if (!limits.IsInside(ZYLSurParam(m.GetX(), m.GetY()), tol)) continue;
    if (!out.empty() && out.back().second >= ts[i])
      out.back().second = ts[i + 1];
    else
      out.emplace_back(ts[i], ts[i + 1]);
  }
  return out;
}

Intervals Overlap(const Intervals& a, const Intervals& b) {
  Intervals out;
  for (const auto& x : a)
    for (const auto& y : b) {
      const double lo = std::max(x.first, y.first), hi = std::min(x.second, y.second);
      if (hi > lo) out.emplace_back(lo, hi);
    }
  std::sort(out.begin(), out.end());
  return out;
}

Intervals ClipToBox(const Curve3D& c, double lo, double hi, const ZYLMathBox& box, double tol) {
  Intervals out;
  if (box.IsEmpty() || !(hi > lo)) return out;
  const ZYLMathPoint low = box.GetLow(), high = box.GetHigh();
  auto at = [&](double t) {
    return c.circle ? c.p + c.x * (c.r * std::cos(t)) + c.y * (c.r * std::sin(t)) : c.p + c.d * t;
  };
  // Where each coordinate meets a face of the grown box.
  std::vector<double> ts{lo, hi};
  for (int axis = 0; axis < 3; ++axis) {
    const double p = c.p[axis];
    for (double bound : {low[axis] - tol, high[axis] + tol}) {
      if (!c.circle) {
        const double d = c.d[axis];
        if (d != 0.0) ts.push_back((bound - p) / d);
        continue;
      }
      // p + A cos t + B sin t = bound, with A cos t + B sin t = R cos(t - phi).
      const double A = c.r * c.x[axis], B = c.r * c.y[axis], R = std::hypot(A, B);
      if (R == 0.0 || std::fabs(bound - p) > R) continue;
      const double phi = std::atan2(B, A), w = std::acos((bound - p) / R);
      for (double t0 : {phi + w, phi - w})
        for (double t = t0 + ZYL2PI * std::ceil((lo - t0) / ZYL2PI); t <= hi; t += ZYL2PI) ts.push_back(t);
    }
  }
  for (double& t : ts) t = std::clamp(t, lo, hi);
  std::sort(ts.begin(), ts.end());
  for (size_t i = 0; i + 1 < ts.size(); ++i) {
    if (ts[i + 1] <= ts[i]) continue;
    if (!box.IsContaining(at(0.5 * (ts[i] + ts[i + 1])), tol)) continue;
    if (!out.empty() && out.back().second >= ts[i])
      out.back().second = ts[i + 1];
    else
      out.emplace_back(ts[i], ts[i + 1]);
  }
  return out;
}

ZYLPCurve* MakePCurve(ZYLGeoFactory& f, ZYLSurface* s, const Curve2D& uv, double a, double b, double& pa,
                      double& pb) {
  if (uv.kind == Curve2D::Line) {
    pa = a, pb = b;
    return f.CreatePLine(s, ZYLSurParam(uv.o.GetX(), uv.o.GetY()), uv.d.GetX(), uv.d.GetY(), ZYLCrvLimits(a, b));
  }
  pa = uv.sense * a + uv.phase, pb = uv.sense * b + uv.phase;
  return f.CreatePCircle(s, ZYLSurParam(uv.c.GetX(), uv.c.GetY()), uv.r,
                         ZYLCrvLimits(std::min(pa, pb), std::max(pa, pb)));
}

bool ToCurve3D(const ZYLCurve* curve, Curve3D& out) {
  if (!curve) return false;
  out = Curve3D();
  switch (curve->GetType()) {
    case ZYLGeoTypeLine: {
      const auto* l = static_cast<const ZYLLine*>(curve);
      out.p = l->GetOrigin(), out.d = l->GetDirection();
      return true;
    }
    case ZYLGeoTypeCircle: {
      const auto* c = static_cast<const ZYLCircle*>(curve);
      out.circle = true, out.p = c->GetCenter(), out.x = c->GetAxisX(), out.y = c->GetAxisY(), out.r = c->GetRadius();
      return true;
    }
    case ZYLGeoTypePLine: {
      const auto* l = static_cast<const ZYLPLine*>(curve);
      const ZYLSurface* s = l->GetSurface();
      double u, v, du, dv;
      l->GetOrigin(u, v), l->GetDirection(du, dv);
      if (s->GetType() == ZYLGeoTypePlane || (s->GetType() == ZYLGeoTypeCylinder && du == 0.0)) {
        out.p = s->EvalPoint(ZYLSurParam(u, v));
        out.d = s->EvalPoint(ZYLSurParam(u + du, v + dv)) - out.p;
        return true;
      }
      // A generator of a cone (u fixed): a line.
      if (s->GetType() == ZYLGeoTypeCone && du == 0.0) {
        out.p = s->EvalPoint(ZYLSurParam(u, v));
        out.d = s->EvalPoint(ZYLSurParam(u, v + dv)) - out.p;
        return true;
      }
      // A circle of a cone or a torus run at unit speed in its angle: a
      // parallel (v fixed; its radius is rho(v), and the generator of angle
      // u points the other way where rho is negative) or a meridian of a
      // torus (u fixed).
      const bool parallel = dv == 0.0 && std::fabs(du) == 1.0, meridian = du == 0.0 && std::fabs(dv) == 1.0;
      if ((s->GetType() == ZYLGeoTypeCone && parallel) || (s->GetType() == ZYLGeoTypeTorus && (parallel || meridian))) {
        const auto* rev = static_cast<const ZYLElementarySurface*>(s);
        const ZYLMathVector e = rev->GetAxisX() * std::cos(u) + rev->GetAxisY() * std::sin(u);
        const ZYLMathVector turn = rev->GetAxisX() * -std::sin(u) + rev->GetAxisY() * std::cos(u);
        out.circle = true;
        if (meridian) {
          // About the circle of centres at angle u, from the angle v.
          const auto* torus = static_cast<const ZYLTorus*>(s);
          const ZYLMathVector z = rev->GetAxis().GetNormalizedVector();
          out.p = torus->GetCenter() + e * torus->GetMajorRadius();
          out.r = torus->GetMinorRadius();
          out.x = e * std::cos(v) + z * std::sin(v);
          out.y = (e * -std::sin(v) + z * std::cos(v)) * dv;
          return true;
        }
        const ZYLMathPoint at = s->EvalPoint(ZYLSurParam(u, v));
        const ZYLMathVector radial = at - rev->GetOrigin();
        const double rho = radial * e;
        out.p = at - e * rho;
        out.r = std::fabs(rho);
        if (out.r == 0.0) return false;  // the apex
        const double side = rho > 0 ? 1.0 : -1.0;
        out.x = e * side;
        out.y = turn * (side * du);
        return true;
      }
      // A meridian of a sphere run at unit speed in v (a seam): a great
      // circle whose angle is the line's parameter.
      if (s->GetType() == ZYLGeoTypeSphere && du == 0.0 && std::fabs(dv) == 1.0) {
        const auto* sphere = static_cast<const ZYLSphere*>(s);
        const double r = sphere->GetRadius();
        out.circle = true, out.p = sphere->GetCenter(), out.r = r;
        out.x = (s->EvalPoint(ZYLSurParam(u, v)) - out.p) / r;
        out.y = (s->EvalPoint(ZYLSurParam(u, v + dv * ZYLPI / 2)) - out.p) / r;
        return true;
      }
      return false;
    }
    case ZYLGeoTypePCircle: {
      const auto* c = static_cast<const ZYLPCircle*>(curve);
      if (c->GetSurface()->GetType() != ZYLGeoTypePlane) return false;
      const auto* p = static_cast<const ZYLPlane*>(c->GetSurface());
      const ZYLMathVector& U = p->GetFirstDirection();
      const ZYLMathVector& V = p->GetSecondDirection();
      const double nu = U.Norm(), nv = V.Norm();
      if (std::fabs(nu - nv) > kConformal * nu || std::fabs(U * V) > kConformal * nu * nv) return false;
      double cu, cv;
      c->GetCenter(cu, cv);
      out.circle = true, out.p = p->EvalPoint(ZYLSurParam(cu, cv)), out.x = U / nu, out.y = V / nv;
      out.r = c->GetRadius() * nu;
      return true;
    }
    default: return false;
  }
}

}  // namespace ZYLGeoOpAnalytic
