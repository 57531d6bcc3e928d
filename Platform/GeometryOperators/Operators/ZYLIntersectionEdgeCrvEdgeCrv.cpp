/*
 * Finds where two edge curves meet between given points of each, as isolated points and as common
 * stretches. Compute first tries p-curves lying on one surface and only then lines and circles in
 * space. Both ways work in the parameters of a component curve and convert back to edge curve
 * parameters before storing. Results wait in two lists with a cursor apiece, so a caller needs a
 * run, then a Beginning call and a successful Next call, before reading the current point or
 * curve.
 */
#include "ZYLIntersectionEdgeCrvEdgeCrv.h"

#include <algorithm>
#include <cmath>

#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpAnalytic.h"
#include "ZYLIntersectionPCrvPCrv.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"

ZYLCGAMEM_DEFINE_POOL(ZYLIntersectionEdgeCrvEdgeCrv, ZYLGeoOpPoolChunk)

using namespace ZYLGeoOpAnalytic;

namespace {
constexpr const char* kIntersectionEdgeCrvEdgeCrvName = "ZYLIntersectionEdgeCrvEdgeCrv";

// A circle's parameter is an angle in radians from x towards y; a line's counts multiples of d,
// which need not be of unit length.
ZYLMathPoint IntersectionEdgeCrvEdgeCrvAt(const Curve3D& c, double t) {
  return c.circle ? c.p + c.x * (c.r * std::cos(t)) + c.y * (c.r * std::sin(t)) : c.p + c.d * t;
}

// The component's limits for the edge curve's [lo, hi].
ZYLCrvLimits ComponentLimits(const ZYLEdgeCurve* e, const ZYLCurve* c, double lo, double hi) {
  ZYLCrvParam a, b;
  e->GetParamOnCurve(ZYLCrvParam(lo), c, a);
  e->GetParamOnCurve(ZYLCrvParam(hi), c, b);
  // The component may run against the edge curve, so its two converted ends are put back in
  // increasing order.
  return ZYLCrvLimits(std::min(a.GetParam(), b.GetParam()), std::max(a.GetParam(), b.GetParam()));
}

double EdgeParam(const ZYLEdgeCurve* e, const ZYLCurve* c, double t) {
  ZYLCrvParam p;
  e->GetParamFromCurve(c, ZYLCrvParam(t), p);
  return p.GetParam();
}

// Every parameter of a circle (over [lo, hi], with ptol) at the angle of p.
void CircleParams(const Curve3D& c, const ZYLMathPoint& p, double lo, double hi, double ptol,
                  std::vector<double>& ts) {
  const ZYLMathVector w = p - c.p;
  // The angle is fixed only up to whole turns, so the loop tries each turn that reaches the
  // limits. For theta 0 over [0, 2 pi], k starts at -1 and is refused, then k = 0 and k = 1 give 0
  // and 2 pi: both ends of a closed circle.
  const double theta = std::atan2(w * c.y, w * c.x);
  for (double k = std::floor((lo - ptol - theta) / ZYL2PI); theta + k * ZYL2PI <= hi + ptol; k += 1.0) {
    const double t = theta + k * ZYL2PI;
    if (t >= lo - ptol) ts.push_back(std::clamp(t, lo, hi));
  }
}

// The curve in the frame (o, x, y) of its plane.
Curve2D InPlane(const Curve3D& c, const ZYLMathPoint& o, const ZYLMathVector& x, const ZYLMathVector& y,
                const ZYLMathVector& n, const ZYLCrvLimits& l) {
  Curve2D out;
  out.lo = l.GetLow(), out.hi = l.GetHigh();
  const ZYLMathVector w = c.p - o;
  if (!c.circle) {
    out.kind = Curve2D::Line, out.o = ZYLMathPoint2D(w * x, w * y), out.d = ZYLMathVector2D(c.d * x, c.d * y);
    return out;
  }
  out.kind = Curve2D::Circle, out.c = ZYLMathPoint2D(w * x, w * y), out.r = c.r;
  // The circle keeps its own parameter: phase is the angle of its x axis in this frame, and sense
  // is -1 when it turns clockwise seen against n.
  out.phase = std::atan2(c.x * y, c.x * x);
  out.sense = ((c.x ^ c.y) * n) > 0 ? 1.0 : -1.0;
  return out;
}

}  // namespace

ZYLIntersectionEdgeCrvEdgeCrv::ZYLIntersectionEdgeCrvEdgeCrv(ZYLGeoFactory* factory, ZYLEdgeCurve* edge1,
                                                             ZYLPointOnEdgeCurve* start1, ZYLPointOnEdgeCurve* end1,
                                                             ZYLEdgeCurve* edge2, ZYLPointOnEdgeCurve* start2,
                                                             ZYLPointOnEdgeCurve* end2, int skill)
    : ZYLGeoOperator(factory, skill, kIntersectionEdgeCrvEdgeCrvName), _edge{edge1, edge2} {
  ZYLPointOnEdgeCurve* ends[2][2] = {{start1, end1}, {start2, end2}};
  for (int i = 0; i < 2; ++i) {
    if (!_edge[i] || !ends[i][0] || !ends[i][1]) ZYLGeoOpBadInput(kIntersectionEdgeCrvEdgeCrvName, "null input");
    // Parameters are compared and converted on _edge[i] from here on, so a point's parameter on
    // another edge curve would mean nothing.
    if (ends[i][0]->GetEdgeCurve() != _edge[i] || ends[i][1]->GetEdgeCurve() != _edge[i])
      ZYLGeoOpBadInput(kIntersectionEdgeCrvEdgeCrvName, "points of another edge curve");
    const double a = ends[i][0]->GetParam().GetParam(), b = ends[i][1]->GetParam().GetParam();
    if (!std::isfinite(a) || !std::isfinite(b)) ZYLGeoOpBadInput(kIntersectionEdgeCrvEdgeCrvName, "parameters");
    // The two points may come in either order.
    _lo[i] = std::min(a, b), _hi[i] = std::max(a, b);
  }
  // This stays last, since a run reads _edge, _lo and _hi.
  RunIfSkill0();
}

void ZYLIntersectionEdgeCrvEdgeCrv::Compute() {
  _points.clear(), _commons.clear();
  _point.Reset(), _common.Reset();
  // The space way runs only when no common surface was found. Either one returning true means the
  // pair was handled, even with no result; only false from both raises the error.
  if (!OnCommonSurface() && !InSpace())
    ZYLGeoOpNotSupported(kIntersectionEdgeCrvEdgeCrvName, PairName(_edge[0]->GetCurve(1), _edge[1]->GetCurve(1)).c_str());
  std::sort(_points.begin(), _points.end(), [](const Point& a, const Point& b) { return a.t1 < b.t1; });
}

bool ZYLIntersectionEdgeCrvEdgeCrv::OnCommonSurface() {
  // Only receives the converted curves: FromPCurve serves here as a test that both p-curves have a
  // form it can convert.
  Curve2D probe;
  std::vector<ZYLCurve*> leaves[2];
  LeafComponents(_edge[0], leaves[0]), LeafComponents(_edge[1], leaves[1]);
  for (ZYLCurve* c1 : leaves[0]) {
    if (!c1->IsATypeOf(ZYLGeoCode::PCurve)) continue;
    auto* p1 = static_cast<ZYLPCurve*>(c1);
    for (ZYLCurve* c2 : leaves[1]) {
      if (!c2->IsATypeOf(ZYLGeoCode::PCurve)) continue;
      auto* p2 = static_cast<ZYLPCurve*>(c2);
      if (p2->GetSurface() != p1->GetSurface() || !FromPCurve(p1, p1->GetLimits(), probe) ||
          !FromPCurve(p2, p2->GetLimits(), probe))
        continue;
      // Skill 0 makes the operator run in its constructor, so its results can be read at once.
      ZYLIntersectionPCrvPCrv op(GetFactory(), p1, ComponentLimits(_edge[0], p1, _lo[0], _hi[0]), p2,
                                 ComponentLimits(_edge[1], p2, _lo[1], _hi[1]), 0);
      op.BeginningPoint();
      while (op.NextPoint()) {
        ZYLCrvParam a, b;
        op.GetPointParams(a, b);
        _points.push_back({EdgeParam(_edge[0], p1, a.GetParam()), EdgeParam(_edge[1], p2, b.GetParam()),
                           {op.GetPointSignature(1), op.GetPointSignature(2)},
                           {op.GetPointCrossing(1), op.GetPointCrossing(2)}});
      }
      op.BeginningConfusion();
      while (op.NextConfusion()) {
        ZYLCrvParam s1, s2, e1, e2;
        op.GetConfusionStart(s1, s2);
        op.GetConfusionEnd(e1, e2);
        AddCommon(p1, s1.GetParam(), e1.GetParam(), p2, s2.GetParam(), e2.GetParam());
      }
      // The first suitable pair of p-curves answers for the edge curves, even when it yields
      // nothing; later pairs are not tried, so no meeting is stored twice.
      return true;
    }
  }
  return false;
}

bool ZYLIntersectionEdgeCrvEdgeCrv::InSpace() {
  ZYLCurve* comp[2] = {nullptr, nullptr};
  Curve3D c[2];
  for (int i = 0; i < 2; ++i) {
    std::vector<ZYLCurve*> leaves;
    LeafComponents(_edge[i], leaves);
    // The first leaf with a line or circle form stands for the whole edge curve.
    for (ZYLCurve* k : leaves)
      if (ToCurve3D(k, c[i])) {
        comp[i] = k;
        break;
      }
    if (!comp[i]) return false;
  }
  const ZYLCrvLimits l[2] = {ComponentLimits(_edge[0], comp[0], _lo[0], _hi[0]),
                             ComponentLimits(_edge[1], comp[1], _lo[1], _hi[1])};
  const double tol = Resolution();
  // Length travelled per unit of parameter, used to turn the tolerance into a parameter tolerance:
  // on a radius of 10, a tolerance of 0.001 becomes 0.0001 radian.
  auto speed = [&](int i) { return c[i].circle ? c[i].r : c[i].d.Norm(); };
  auto addPoint = [&](double t1, double t2) {
    // Candidates reach this point from projections and plane crossings that do not prove a
    // meeting, so the distance in space has the last word.
    if (IntersectionEdgeCrvEdgeCrvAt(c[0], t1).DistanceTo(IntersectionEdgeCrvEdgeCrvAt(c[1], t2)) > tol) return;
    // One answer per place (a closed circle meets it at both ends).
    const double e1 = EdgeParam(_edge[0], comp[0], t1);
    // Places are compared rather than parameters, because 0 and 2 pi on a closed circle are far
    // apart as numbers but are one point.
    for (const Point& p : _points)
      if (_edge[0]->Eval(ZYLCrvParam(p.t1)).DistanceTo(IntersectionEdgeCrvEdgeCrvAt(c[0], t1)) <= tol) return;
    _points.push_back({e1, EdgeParam(_edge[1], comp[1], t2), {5, 5}, {5, 5}});
  };
  // The plane of the two curves, when they share one.
  ZYLMathVector n;
  if (c[0].circle)
    n = c[0].x ^ c[0].y;
  else if (c[1].circle)
    n = c[1].x ^ c[1].y;
  else {
    // Two lines give their plane by the cross product of their directions. If they are parallel,
    // the vector between their origins replaces the second direction; if they are also collinear,
    // any plane through them will do.
    n = c[0].d ^ c[1].d;
    if (n.Norm() <= ZYLEpsg * c[0].d.Norm() * c[1].d.Norm()) n = c[0].d ^ (c[1].p - c[0].p);
    if (n.Norm() <= ZYLEpsg * c[0].d.Norm()) {
      const ZYLMathVector d = c[0].d;
      // The chosen axis cannot be parallel to d: X is taken only when the Y part of d is the
      // larger, and Y only when it is not. The product is therefore not null and can be
      // normalized.
      n = std::fabs(d.GetX()) < std::fabs(d.GetY()) ? d ^ ZYLMathVector(1, 0, 0) : d ^ ZYLMathVector(0, 1, 0);
    }
  }
  n = n.GetNormalizedVector();
  const ZYLMathPoint o = c[0].p;
  auto inPlane = [&](int i) {
    // The sine of the tilt times the radius is how far the rim rises out of the plane; the
    // centre's own offset is tested separately.
    if (c[i].circle)
      return ((c[i].x ^ c[i].y) ^ n).Norm() * c[i].r <= tol && std::fabs((c[i].p - o) * n) <= tol;
    // A straight segment is farthest from a plane at one of its ends, so testing both limits
    // covers all of it.
    return std::fabs((IntersectionEdgeCrvEdgeCrvAt(c[i], l[i].GetLow()) - o) * n) <= tol && std::fabs((IntersectionEdgeCrvEdgeCrvAt(c[i], l[i].GetHigh()) - o) * n) <= tol;
  };
  if (inPlane(0) && inPlane(1)) {
    // The frame follows the first curve, with its origin at that curve's own; y = n ^ x makes it
    // right-handed about n.
    const ZYLMathVector x = c[0].circle ? c[0].x : c[0].d.GetNormalizedVector();
    const ZYLMathVector y = n ^ x;
    Result2D res;
    Intersect2D(InPlane(c[0], o, x, y, n, l[0]), InPlane(c[1], o, x, y, n, l[1]), tol, false, res);
    // The hits pass through addPoint too, which checks them again in space and drops repeated
    // places.
    for (const Hit2D& h : res.hits) addPoint(h.t1, h.t2);
    for (const Overlap2D& v : res.overlaps) AddCommon(comp[0], v.s1, v.e1, comp[1], v.s2, v.e2);
    return true;
  }
  // Curves of different planes meet at isolated points.
  auto params = [&](int i, const ZYLMathPoint& p, std::vector<double>& ts) {
    const double ptol = tol / speed(i);
    if (c[i].circle) {
      CircleParams(c[i], p, l[i].GetLow(), l[i].GetHigh(), ptol, ts);
      return;
    }
    // The foot of the perpendicular, in multiples of d: with d = (2, 0, 0) and p - c.p = (6, 1, 0)
    // this is 12 / 4 = 3.
    const double t = ((p - c[i].p) * c[i].d) / c[i].d.SquareNorm();
    if (t >= l[i].GetLow() - ptol && t <= l[i].GetHigh() + ptol) ts.push_back(std::clamp(t, l[i].GetLow(), l[i].GetHigh()));
  };
  auto meet = [&](const ZYLMathPoint& p) {
    std::vector<double> t1s, t2s;
    // A point may have several parameters on a closed circle, so every couple is offered and
    // addPoint keeps one per place.
    params(0, p, t1s), params(1, p, t2s);
    for (double a : t1s)
      for (double b : t2s) addPoint(a, b);
  };
  if (!c[0].circle && !c[1].circle) {
    const ZYLMathVector w = c[0].p - c[1].p;
    const double a = c[0].d * c[0].d, b = c[0].d * c[1].d, cc = c[1].d * c[1].d, d = c[0].d * w, e = c[1].d * w;
    // The parameter below is that of the first line's closest point to the second. For directions
    // X and Y from (0, 0, 0) and (3, -2, 1), d = -3, e = 2 and den = 1, giving 3; meet then
    // projects (3, 0, 0) on the second line and addPoint judges the gap of 1. Parallel lines make
    // den null and have no single closest point.
    const double den = a * cc - b * b;
    if (den <= 0) return true;
    meet(IntersectionEdgeCrvEdgeCrvAt(c[0], (b * e - cc * d) / den));
    return true;
  }
  // A circle k and the other curve m: where m crosses k's plane.
  const int k = c[0].circle ? 0 : 1, m = 1 - k;
  const ZYLMathVector nk = (c[k].x ^ c[k].y);
  // Signed height of m's origin or centre above the plane of k.
  const double h = (c[m].p - c[k].p) * nk;
  if (!c[m].circle) {
    const double dn = c[m].d * nk;
    // A line parallel to the plane never crosses it, and one lying in it within tolerance was
    // answered above. Otherwise h + t dn = 0 gives t: h = 6 and dn = -2 give 3.
    if (dn == 0.0) return true;
    meet(IntersectionEdgeCrvEdgeCrvAt(c[m], -h / dn));
    return true;
  }
  // The height of m over k's plane is h + A cos(theta) + B sin(theta), that is h + R cos(theta -
  // phi), null where the cosine is -h / R. With A = 0, B = 2 and h = 1, phi is pi / 2 and q is
  // -0.5, so theta is 7 pi / 6 or -pi / 6, both with sine -0.5.
  const double A = c[m].r * (c[m].x * nk), B = c[m].r * (c[m].y * nk);
  const double R = std::hypot(A, B);
  // R is null when the planes are parallel. A circle that misses the plane by no more than tol
  // goes on, and the clamp of q then gives its nearest point.
  if (R == 0.0 || std::fabs(h) > R + tol) return true;
  const double phi = std::atan2(B, A), q = std::clamp(-h / R, -1.0, 1.0);
  for (double theta : {phi + std::acos(q), phi - std::acos(q)}) meet(IntersectionEdgeCrvEdgeCrvAt(c[m], theta));
  return true;
}

void ZYLIntersectionEdgeCrvEdgeCrv::AddCommon(ZYLCurve* c1, double a1, double b1, ZYLCurve* c2, double a2, double b2) {
  // In the edge curves' parameters, increasing along the first.
  double s1 = EdgeParam(_edge[0], c1, a1), e1 = EdgeParam(_edge[0], c1, b1);
  double s2 = EdgeParam(_edge[1], c2, a2), e2 = EdgeParam(_edge[1], c2, b2);
  // Both couples are swapped together so that s1 still faces s2. From (5, 0) to (2, 3) becomes (2,
  // 3) to (5, 0): the second parameter may decrease.
  if (s1 > e1) std::swap(s1, e1), std::swap(s2, e2);
  ZYLGeoFactory& f = *GetFactory();
  Common k{};
  // One edge curve met over two of its stretches is its own common curve.
  k.merged = _edge[0] == _edge[1] ? _edge[0]
                                  : f.CreateMergedCurve(_edge[0], ZYLCrvParam(s1), ZYLCrvParam(e1), _edge[1],
                                                        ZYLCrvParam(s2), ZYLCrvParam(e2), Resolution());
  // The merged curve is read with the first edge curve's parameters, so s1 and e1 also place its
  // ends.
  k.start = f.CreatePointOnEdgeCurve(k.merged, ZYLCrvParam(s1));
  k.end = f.CreatePointOnEdgeCurve(k.merged, ZYLCrvParam(e1));
  k.first1 = f.CreatePointOnEdgeCurve(_edge[0], ZYLCrvParam(s1));
  k.first2 = f.CreatePointOnEdgeCurve(_edge[1], ZYLCrvParam(s2));
  k.second1 = f.CreatePointOnEdgeCurve(_edge[0], ZYLCrvParam(e1));
  k.second2 = f.CreatePointOnEdgeCurve(_edge[1], ZYLCrvParam(e2));
  _commons.push_back(k);
}

int ZYLIntersectionEdgeCrvEdgeCrv::GetNumberOfPoints() const {
  RequireRun();
  return static_cast<int>(_points.size());
}
void ZYLIntersectionEdgeCrvEdgeCrv::BeginningPoint() {
  RequireRun();
  _point.Reset();
}
int ZYLIntersectionEdgeCrvEdgeCrv::NextPoint() {
  RequireRun();
  return _point.Next(_points.size());
}
// Every reader of a point comes through here, so the run and the cursor are checked in one place.
const ZYLIntersectionEdgeCrvEdgeCrv::Point& ZYLIntersectionEdgeCrvEdgeCrv::CurrentPoint() const {
  RequireRun();
  return _points[_point.Current(_points.size(), kIntersectionEdgeCrvEdgeCrvName, "point")];
}
void ZYLIntersectionEdgeCrvEdgeCrv::GetParams(ZYLCrvParam& onFirst, ZYLCrvParam& onSecond) const {
  const Point& p = CurrentPoint();
  onFirst.SetParam(p.t1), onSecond.SetParam(p.t2);
}
// Each call creates another point on edge curve, unlike the common curves' points, which AddCommon
// makes once.
ZYLPointOnEdgeCurve* ZYLIntersectionEdgeCrvEdgeCrv::GetPoint(int rank) {
  const Point& p = CurrentPoint();
  if (rank != 1 && rank != 2) ZYLGeoOpBadInput(kIntersectionEdgeCrvEdgeCrvName, "rank other than 1 or 2");
  return GetFactory()->CreatePointOnEdgeCurve(_edge[rank - 1], ZYLCrvParam(rank == 1 ? p.t1 : p.t2));
}
int ZYLIntersectionEdgeCrvEdgeCrv::GetPointSignature(int rank) const {
  const Point& p = CurrentPoint();
  if (rank != 1 && rank != 2) ZYLGeoOpBadInput(kIntersectionEdgeCrvEdgeCrvName, "rank other than 1 or 2");
  return p.sign[rank - 1];
}
int ZYLIntersectionEdgeCrvEdgeCrv::GetPointCrossing(int rank) const {
  const Point& p = CurrentPoint();
  if (rank != 1 && rank != 2) ZYLGeoOpBadInput(kIntersectionEdgeCrvEdgeCrvName, "rank other than 1 or 2");
  return p.crossing[rank - 1];
}

int ZYLIntersectionEdgeCrvEdgeCrv::GetNumberOfCurves() const {
  RequireRun();
  return static_cast<int>(_commons.size());
}
void ZYLIntersectionEdgeCrvEdgeCrv::BeginningCurve() {
  RequireRun();
  _common.Reset();
}
int ZYLIntersectionEdgeCrvEdgeCrv::NextCurve() {
  RequireRun();
  return _common.Next(_commons.size());
}
const ZYLIntersectionEdgeCrvEdgeCrv::Common& ZYLIntersectionEdgeCrvEdgeCrv::CurrentCommon() const {
  RequireRun();
  return _commons[_common.Current(_commons.size(), kIntersectionEdgeCrvEdgeCrvName, "curve")];
}
// Hands out the objects stored by AddCommon, so repeated calls on one current curve give the same
// pointers.
void ZYLIntersectionEdgeCrvEdgeCrv::GetEdgeCurve(ZYLEdgeCurve*& merged, ZYLPointOnEdgeCurve*& start,
                                                 ZYLPointOnEdgeCurve*& end) const {
  const Common& k = CurrentCommon();
  merged = k.merged, start = k.start, end = k.end;
}
void ZYLIntersectionEdgeCrvEdgeCrv::GetFirstConfusionPoint(ZYLPointOnEdgeCurve*& onFirst,
                                                           ZYLPointOnEdgeCurve*& onSecond) const {
  const Common& k = CurrentCommon();
  onFirst = k.first1, onSecond = k.first2;
}
void ZYLIntersectionEdgeCrvEdgeCrv::GetSecondConfusionPoint(ZYLPointOnEdgeCurve*& onFirst,
                                                            ZYLPointOnEdgeCurve*& onSecond) const {
  const Common& k = CurrentCommon();
  onFirst = k.second1, onSecond = k.second2;
}
