#include "ZYLIntersectionSurSur.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "ZYLCircle.h"
#include "ZYLCylinder.h"
#include "ZYLEdgeCurve.h"
#include "ZYLEllipse.h"
#include "ZYLElementarySurface.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpAnalytic.h"
#include "ZYLGeoOpGeneral.h"
#include "ZYLGeoTypes.h"
#include "ZYLIdenticalSurSur.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLTabulatedCylinder.h"

ZYLCGAMEM_DEFINE_POOL(ZYLIntersectionSurSur, ZYLGeoOpPoolChunk)

using namespace ZYLGeoOpAnalytic;

namespace {
constexpr const char* kIntersectionSurSurName = "ZYLIntersectionSurSur";
// Half-length of the line put in before the limits cut it.
constexpr double kLineReach = 4.0 * ZYLGeoInfinite;
// How far (relative) a circle's centre may be off a sphere's axis, and its
// plane's normal off the axis, for it to be a parallel of the sphere.
constexpr double kParallelTolerance = 1e-12;

double IntersectionSurSurClamp(double x) { return std::clamp(x, -ZYLGeoInfinite, ZYLGeoInfinite); }

void Extremities(const ZYLSurLimits& l, double& lu, double& hu, double& lv, double& hv) {
  l.GetExtremities(lu, hu, lv, hv);
  lu = IntersectionSurSurClamp(lu), hu = IntersectionSurSurClamp(hu), lv = IntersectionSurSurClamp(lv), hv = IntersectionSurSurClamp(hv);
}

// The size of a surface of revolution that scales kParallelTolerance.
double RevolutionSize(const ZYLElementarySurface* s) {
  switch (s->GetType()) {
    case ZYLGeoTypeSphere: return static_cast<const ZYLSphere*>(s)->GetRadius();
    case ZYLGeoTypeTorus: {
      const auto* t = static_cast<const ZYLTorus*>(s);
      return t->GetMajorRadius() + t->GetMinorRadius();
    }
    default: return std::max(1.0, static_cast<const ZYLCone*>(s)->GetRadius());
  }
}

// A curve of space lying on a cone, a sphere or a torus, seen there along
// its parameter as a p-line: a parallel (a circle about the axis, in a
// plane across it) is v = its height or latitude, u turning with the
// circle's angle; a meridian circle of a torus (in a plane through the
// axis) is u = its longitude, v turning with the angle; a generator of a
// cone (a line through the apex) is u = its longitude, on the side where
// the radius grows as the cone's does. A longitude is taken nearest uRef,
// a torus's latitude nearest vRef (modulo 2 pi). False for other curves.
bool RevolutionUV(const ZYLSurface* s, const Curve3D& c, double uRef, double vRef, Curve2D& uv) {
  const int kind = s->GetType();
  if (kind != ZYLGeoTypeSphere && kind != ZYLGeoTypeCone && kind != ZYLGeoTypeTorus) return false;
  const auto* rev = static_cast<const ZYLElementarySurface*>(s);
  const ZYLMathVector& X = rev->GetAxisX();
  const ZYLMathVector& Y = rev->GetAxisY();
  const ZYLMathVector& Z = rev->GetAxis();
  const ZYLMathVector a = Z.GetNormalizedVector();
  const ZYLMathVector w = c.p - rev->GetOrigin();
  const double size = RevolutionSize(rev);
  const double handed = ((X ^ Y) * a) > 0 ? 1.0 : -1.0;
  uv.kind = Curve2D::Line;
  if (c.circle && (w ^ a).Norm() <= kParallelTolerance * size && ((c.x ^ c.y) ^ a).Norm() <= kParallelTolerance) {
    // A parallel.
    const double sense = ((c.x ^ c.y) * a) * handed > 0 ? 1.0 : -1.0;
    double phase = std::atan2(c.x * Y, c.x * X), v = 0;
    const double h = w * a;
    if (kind == ZYLGeoTypeSphere) {
      v = std::atan2(h, c.r);
    } else if (kind == ZYLGeoTypeTorus) {
      v = std::atan2(h, c.r - static_cast<const ZYLTorus*>(s)->GetMajorRadius());
      v += ZYL2PI * std::round((vRef - v) / ZYL2PI);
    } else {
      // On the nappe where the radius at that height is negative the
      // generator of angle u points the other way.
      const auto* cone = static_cast<const ZYLCone*>(s);
      v = (w * Z) / Z.SquareNorm();
      if (cone->GetRadius() + v * std::tan(cone->GetHalfAngle()) * Z.Norm() < 0) phase += ZYLPI;
    }
    uv.o = ZYLMathPoint2D(phase, v);
    uv.d = ZYLMathVector2D(sense, 0);
    return true;
  }
  if (c.circle && kind == ZYLGeoTypeTorus && std::fabs((c.x ^ c.y) * a) <= kParallelTolerance) {
    // A meridian: its centre on the circle of centres, its plane through
    // the axis.
    const ZYLMathVector radial = w - a * (w * a);
    if (radial.Norm() <= kParallelTolerance * size) return false;
    const ZYLMathVector e = radial.GetNormalizedVector();
    if (std::fabs(w * a) > kParallelTolerance * size || std::fabs((c.x ^ c.y) * e) > kParallelTolerance) return false;
    const double sense = ((c.x ^ c.y) * (e ^ a)) > 0 ? 1.0 : -1.0;
    double u = std::atan2(e * Y, e * X);
    u += ZYL2PI * std::round((uRef - u) / ZYL2PI);
    uv.o = ZYLMathPoint2D(u, std::atan2(c.x * a, c.x * e));
    uv.d = ZYLMathVector2D(0, sense);
    return true;
  }
  if (!c.circle && kind == ZYLGeoTypeCone) {
    const auto* cone = static_cast<const ZYLCone*>(s);
    const ZYLMathVector radial = c.d - a * (c.d * a);
    if (radial.Norm() <= kParallelTolerance * c.d.Norm()) return false;
    double u = std::atan2(radial * Y, radial * X);
    if (std::tan(cone->GetHalfAngle()) * (c.d * a) < 0) u += ZYLPI;
    u += ZYL2PI * std::round((uRef - u) / ZYL2PI);
    uv.o = ZYLMathPoint2D(u, (w * Z) / Z.SquareNorm());
    uv.d = ZYLMathVector2D(0, (c.d * Z) / Z.SquareNorm());
    return true;
  }
  return false;
}

// A curve of space seen on a surface along its parameter: ToUV's p-line
// or p-circle, or RevolutionUV's p-line.
bool CurveOnSurfaceUV(const ZYLSurface* s, const Curve3D& c, double uRef, double vRef, Curve2D& uv) {
  return ToUV(s, c, uRef, uv) || RevolutionUV(s, c, uRef, vRef, uv);
}

double UVTolerance(const ZYLSurface* s, const ZYLSurLimits& l, double resolution) {
  double lu, hu, lv, hv;
  Extremities(l, lu, hu, lv, hv);
  return s->ComputeParamTolerance(ZYLSurParam(0.5 * (lu + hu), 0.5 * (lv + hv)), resolution);
}

}  // namespace

ZYLIntersectionSurSur::ZYLIntersectionSurSur(ZYLGeoFactory* factory, ZYLSurface* surface1,
                                             const ZYLSurLimits& limits1, ZYLSurface* surface2,
                                             const ZYLSurLimits& limits2, int skill)
    : ZYLGeoOperator(factory, skill, kIntersectionSurSurName), _s{surface1, surface2} {
  if (!surface1 || !surface2) ZYLGeoOpBadInput(kIntersectionSurSurName, "null surface");
  SetLimits(limits1, limits2);
  RunIfSkill0();
}

void ZYLIntersectionSurSur::SetLimits(const ZYLSurLimits& limits1, const ZYLSurLimits& limits2) {
  for (const ZYLSurLimits* l : {&limits1, &limits2}) {
    double lu, hu, lv, hv;
    l->GetExtremities(lu, hu, lv, hv);
    if (l->IsEmpty() || std::isnan(lu + hu + lv + hv)) ZYLGeoOpBadInput(kIntersectionSurSurName, "limits");
  }
  double lu, hu, lv, hv;
  Extremities(limits1, lu, hu, lv, hv);
  _limits[0] = ZYLSurLimits(lu, lv, hu, hv);
  Extremities(limits2, lu, hu, lv, hv);
  _limits[1] = ZYLSurLimits(lu, lv, hu, hv);
  Invalidate();
}

void ZYLIntersectionSurSur::Compute() {
  _curves.clear(), _zones.clear(), _extremities.clear(), _points.clear();
  _curve.Reset(), _zone.Reset(), _point.Reset();
  if (_hasBox && _box.IsEmpty()) return;  // the faces' boxes do not meet
  const int k0 = _s[0]->GetType(), k1 = _s[1]->GetType();
  bool solved = false;
  if (k0 == ZYLGeoTypePlane && k1 == ZYLGeoTypePlane)
    PlanePlane(), solved = true;
  else if (k0 == ZYLGeoTypePlane && k1 == ZYLGeoTypeCylinder)
    solved = PlaneCylinder(_s[0], _s[1]);
  else if (k0 == ZYLGeoTypeCylinder && k1 == ZYLGeoTypePlane)
    solved = PlaneCylinder(_s[1], _s[0]);
  else if (k0 == ZYLGeoTypeCylinder && k1 == ZYLGeoTypeCylinder)
    solved = CylinderCylinder();
  else if (k0 == ZYLGeoTypeCone && k1 == ZYLGeoTypeCone)
    solved = ConeCone();
  else if (k0 == ZYLGeoTypePlane && k1 == ZYLGeoTypeSphere)
    solved = PlaneSphere(_s[0], _s[1]);
  else if (k0 == ZYLGeoTypeSphere && k1 == ZYLGeoTypePlane)
    solved = PlaneSphere(_s[1], _s[0]);
  else if (k0 == ZYLGeoTypePlane && k1 == ZYLGeoTypeCone)
    solved = PlaneCone(_s[0], _s[1]);
  else if (k0 == ZYLGeoTypeCone && k1 == ZYLGeoTypePlane)
    solved = PlaneCone(_s[1], _s[0]);
  else if (k0 == ZYLGeoTypePlane && k1 == ZYLGeoTypeTorus)
    solved = PlaneTorus(_s[0], _s[1]);
  else if (k0 == ZYLGeoTypeTorus && k1 == ZYLGeoTypePlane)
    solved = PlaneTorus(_s[1], _s[0]);
  else if (k0 == ZYLGeoTypePlane && k1 == ZYLGeoTypeTabulatedCylinder)
    solved = PlaneTabulated(_s[0], _s[1]);
  else if (k0 == ZYLGeoTypeTabulatedCylinder && k1 == ZYLGeoTypePlane)
    solved = PlaneTabulated(_s[1], _s[0]);
  if (!solved) General();
}

void ZYLIntersectionSurSur::General() {
  std::vector<ZYLGeoOpGeneralCurve> found;
  if (!ZYLGeoOpGeneralSurSur(*GetFactory(), _s[0], _limits[0], _s[1], _limits[1], Resolution(), found, _points))
    ZYLGeoOpNotSupported(kIntersectionSurSurName, PairName(_s[0], _s[1]).c_str());
  AddFitted(found);
}

void ZYLIntersectionSurSur::AddFitted(std::vector<ZYLGeoOpGeneralCurve>& found) {
  ZYLGeoFactory& f = *GetFactory();
  if (_hasBox) {
    // Points outside the box go; curves that do not meet it go with their
    // p-curves.
    std::erase_if(_points, [&](const std::pair<ZYLSurParam, ZYLSurParam>& p) {
      return !_box.IsContaining(_s[0]->EvalPoint(p.first), Resolution());
    });
    std::erase_if(found, [&](const ZYLGeoOpGeneralCurve& g) {
      for (int i = 0; i < ZYLGeoOpGeneralMinSamples; ++i) {
        const double r = static_cast<double>(i) / (ZYLGeoOpGeneralMinSamples - 1);
        if (_box.IsContaining(g.pcurve[0]->Eval(ZYLCrvParam(g.low + r * (g.high - g.low))), Resolution()))
          return false;
      }
      for (ZYLPCurve* k : g.pcurve) f.Remove(static_cast<ZYLKRNObject*>(k));
      return true;
    });
  }
  for (const ZYLGeoOpGeneralCurve& g : found) {
    Curve k{};
    k.pcurve[0] = g.pcurve[0], k.pcurve[1] = g.pcurve[1];
    k.edge = f.CreateMergedCurve(g.pcurve[0], ZYLCrvParam(g.low), ZYLCrvParam(g.high), g.pcurve[1],
                                 ZYLCrvParam(g.low), ZYLCrvParam(g.high), Resolution());
    const ZYLCrvParam mid(0.5 * (g.low + g.high));
    const ZYLMathVector t = g.pcurve[0]->EvalFirstDeriv(mid).GetNormalizedVector();
    ZYLSurParam uv[2];
    g.pcurve[0]->EvalParam(mid, uv[0]), g.pcurve[1]->EvalParam(mid, uv[1]);
    const ZYLMathVector n[2] = {_s[0]->EvalNormal(uv[0]), _s[1]->EvalNormal(uv[1])};
    const double across = t * (n[0] ^ n[1]);
    for (int i = 0; i < 2; ++i) {
      if (std::fabs(across) <= ZYLGeoOpAngleTolerance) {
        k.sign[i] = ZYLSignUnknown, k.crossing[i] = ZYLCrossingUnknown;
      } else {
        k.sign[i] = ((i == 0 ? across : -across) > 0) ? ZYLSignPlus : ZYLSignMinus;
        k.crossing[i] = ZYLCrossingTransversal;
      }
    }
    k.start = PointIndex(g.pcurve[0]->Eval(ZYLCrvParam(g.low)));
    k.end = PointIndex(g.pcurve[0]->Eval(ZYLCrvParam(g.high)));
    _curves.push_back(k);
  }
}

void ZYLIntersectionSurSur::PlanePlane() {
  ZYLMathPoint o1, o2;
  ZYLMathVector n1, n2;
  PlaneFrame(_s[0], o1, n1), PlaneFrame(_s[1], o2, n2);
  const ZYLMathVector d = n1 ^ n2;
  const double sine = d.Norm();
  if (sine * 2 * kLineReach <= Resolution()) {
    // Parallel over the whole reach: coincident or apart.
    if (std::fabs((o2 - o1) * n1) <= Resolution()) CoincidentPlanes();
    return;
  }
  // The point of the line nearest o1: on both planes.
  const double h1 = o1.GetVector() * n1, h2 = o2.GetVector() * n2;
  const ZYLMathVector p = ((n2 ^ d) * h1 + (d ^ n1) * h2) / (sine * sine);
  Curve3D c;
  c.d = d / sine;
  c.p = ZYLMathPoint(p) + c.d * ((o1 - ZYLMathPoint(p)) * c.d);
  AddCurve(c);
}

bool ZYLIntersectionSurSur::PlaneCylinder(const ZYLSurface* plane, const ZYLSurface* cylinder) {
  ZYLMathPoint o, a0;
  ZYLMathVector n, axis;
  double r;
  PlaneFrame(plane, o, n), CylinderFrame(cylinder, a0, axis, r);
  const int ci = Rank(cylinder);
  double lu, hu, lv, hv;
  Extremities(_limits[ci], lu, hu, lv, hv);
  const double zlen = static_cast<const ZYLCylinder*>(cylinder)->GetAxis().Norm();
  const double reach = std::max(hv - lv, 1.0) * zlen + 2 * r;
  const double along = axis * n;
  const double h = (a0 - o) * n;  // signed distance of the axis from the plane
  if (std::fabs(along) * reach <= Resolution() / 10) {
    // Axis parallel to the plane: generators at the plane's height.
    const ZYLMathVector w = (n ^ axis).GetNormalizedVector();
    const ZYLMathPoint foot = a0 - n * h;
    Curve3D c;
    c.d = axis;
    if (std::fabs(std::fabs(h) - r) <= Resolution()) {
      c.p = foot, c.tangent = true;
      AddCurve(c);
      return true;
    }
    if (std::fabs(h) > r) return true;
    const double s = std::sqrt(r * r - h * h);
    c.p = foot + w * s;
    AddCurve(c);
    c.p = foot - w * s;
    AddCurve(c);
    return true;
  }
  const double sine = (axis ^ n).Norm();
  if (sine * r <= Resolution() / 10) {
    // Axis along the normal: one circle.
    Curve3D c;
    c.circle = true;
    c.p = a0 - axis * (h / along);
    c.r = r;
    const auto* cyl = static_cast<const ZYLCylinder*>(cylinder);
    c.x = cyl->GetAxisX();
    c.y = cyl->GetAxisY();
    AddCurve(c);
    return true;
  }
  return false;  // an ellipse: the general slice
}

// A plane across a tabulated cylinder over a circle lying parallel to it:
// the circle moved along the direction to the plane (none when the
// direction lies in the plane: the plane then holds the cylinder's
// generators or none of its points).
bool ZYLIntersectionSurSur::PlaneTabulated(const ZYLSurface* plane, const ZYLSurface* surface) {
  const auto* tab = static_cast<const ZYLTabulatedCylinder*>(surface);
  const ZYLCurve* directrix = tab->GetDirectrix();
  if (directrix && directrix->GetType() == ZYLGeoTypeEllipse) return PlaneAlongTabulated(plane, tab);
  if (directrix && directrix->GetType() == ZYLGeoTypeNurbsCurve) return PlaneAcrossTabulatedForm(plane, tab);
  if (!directrix || directrix->GetType() != ZYLGeoTypeCircle) return false;
  if (PlaneAlongTabulated(plane, tab)) return true;
  const auto* circle = static_cast<const ZYLCircle*>(directrix);
  ZYLMathPoint o;
  ZYLMathVector n;
  PlaneFrame(plane, o, n);
  const ZYLMathVector normal = circle->GetNormal().GetNormalizedVector();
  const double r = circle->GetRadius();
  if ((normal ^ n).Norm() * r > Resolution() / 10) return false;  // an oblique slice: the general one
  const ZYLMathVector& d = tab->GetDirection();
  const double along = d * n;
  if (std::fabs(along) <= kParallelTolerance) return false;
  Curve3D c;
  c.circle = true;
  c.p = circle->GetCenter() + d * (((o - circle->GetCenter()) * n) / along);
  c.r = r;
  c.x = circle->GetAxisX().GetNormalizedVector();
  c.y = circle->GetAxisY().GetNormalizedVector();
  AddCurve(c);
  return true;
}

// A plane across the direction of a tabulated cylinder over a NURBS curve
// lying in a plane parallel to it: the curve moved along the direction to
// the plane, run along the directrix's own parameter (a p-line along u at
// that length on the cylinder, the moved poles on the plane), so that
// edges along the directrix and the section share one parameter up to a
// shift. False (the general slice) for another directrix, a plane along
// the direction or a curve not parallel to the plane; no section when the
// plane lies beyond the cylinder's lengths or the moved curve beyond the
// plane's limits.
bool ZYLIntersectionSurSur::PlaneAcrossTabulatedForm(const ZYLSurface* plane, const ZYLTabulatedCylinder* tab) {
  const auto* form = dynamic_cast<const ZYLNurbsCurve*>(tab->GetDirectrix());
  const auto* flat = dynamic_cast<const ZYLPlane*>(plane);
  if (!form || !flat || form->GetNumberOfControlPoints() < 2) return false;
  ZYLMathPoint o;
  ZYLMathVector n;
  PlaneFrame(plane, o, n);
  const ZYLMathVector d = tab->GetDirection().GetNormalizedVector();
  const double along = d * n;
  if (std::fabs(along) <= kParallelTolerance) return false;
  // Every pole at one height above the plane: the curve lies in their hull.
  const std::vector<ZYLMathPoint>& poles = form->GetControlPoints();
  const double height = (poles.front() - o) * n;
  for (const ZYLMathPoint& pole : poles)
    if (std::fabs((pole - o) * n - height) > Resolution() / 10) return false;
  const double length = -height / along;  // the cylinder's v on the plane
  const int at = plane == _s[0] ? 1 : 0;  // the cylinder's side
  double lu, hu, lv, hv;
  _limits[at].GetExtremities(lu, hu, lv, hv);
  const ZYLCrvLimits range = form->GetParamRange();
  const double low = std::max(lu, range.GetLow()), high = std::min(hu, range.GetHigh());
  const double tolerance = Resolution();
  if (length < lv - tolerance || length > hv + tolerance || !(high > low)) return true;
  std::vector<ZYLMathPoint2D> moved;
  moved.reserve(poles.size());
  double plu, phu, plv, phv;
  _limits[1 - at].GetExtremities(plu, phu, plv, phv);
  const double reach = UVTolerance(plane, _limits[1 - at], tolerance);
  for (const ZYLMathPoint& pole : poles) {
    const ZYLSurParam q = flat->Project(pole + d * length);
    moved.emplace_back(q.GetParamU(), q.GetParamV());
  }
  // The whole run is the section where some of it lies within the plane's
  // limits (as the general slice's curves, cut later by the faces).
  constexpr int kSamples = 33;
  bool within = false;
  for (int i = 0; i < kSamples && !within; ++i) {
    const double u = low + (high - low) * i / (kSamples - 1);
    const ZYLSurParam q = flat->Project(tab->EvalPoint(ZYLSurParam(u, length)));
    within = q.GetParamU() >= plu - reach && q.GetParamU() <= phu + reach && q.GetParamV() >= plv - reach &&
             q.GetParamV() <= phv + reach;
  }
  if (!within) return true;
  std::vector<double> weights;
  if (form->IsRational())
    for (int32_t i = 1; i <= form->GetNumberOfControlPoints(); ++i) weights.push_back(form->GetWeight(i));
  ZYLGeoFactory& f = *GetFactory();
  ZYLGeoOpGeneralCurve curve{};
  curve.pcurve[at] = f.CreatePLine(_s[at], ZYLSurParam(0, length), 1, 0, ZYLCrvLimits(low, high));
  curve.pcurve[1 - at] = f.CreatePNurbs(_s[1 - at], form->GetKnotVector(), moved, weights, ZYLCrvLimits(low, high));
  curve.low = low, curve.high = high;
  std::vector<ZYLGeoOpGeneralCurve> found{curve};
  AddFitted(found);
  return true;
}

// A plane holding the direction of a tabulated cylinder over a circle or
// an ellipse: the generators through the directrix's points on the plane
// (one touching it, or none); false for a plane across the direction or
// one holding the directrix's plane too.
bool ZYLIntersectionSurSur::PlaneAlongTabulated(const ZYLSurface* plane, const ZYLTabulatedCylinder* tab) {
  ZYLMathPoint o;
  ZYLMathVector n;
  PlaneFrame(plane, o, n);
  const ZYLMathVector& d = tab->GetDirection();
  if (std::fabs(d * n) > kParallelTolerance) return false;
  // The directrix: centre + x cos t + y sin t.
  ZYLMathPoint centre;
  ZYLMathVector x, y;
  if (const auto* circle = dynamic_cast<const ZYLCircle*>(tab->GetDirectrix())) {
    centre = circle->GetCenter();
    x = circle->GetAxisX().GetNormalizedVector() * circle->GetRadius();
    y = circle->GetAxisY().GetNormalizedVector() * circle->GetRadius();
  } else if (const auto* ellipse = dynamic_cast<const ZYLEllipse*>(tab->GetDirectrix())) {
    centre = ellipse->GetCenter();
    x = ellipse->GetAxisX() * ellipse->GetMajorRadius();
    y = ellipse->GetAxisY() * ellipse->GetMinorRadius();
  } else {
    return false;
  }
  // (centre - o) n + a cos t + b sin t = 0.
  const double a = x * n, b = y * n, k = (centre - o) * n, amplitude = std::hypot(a, b);
  if (amplitude <= Resolution()) return false;  // the directrix's plane along the plane
  Curve3D c;
  c.d = d;
  if (std::fabs(k) > amplitude + Resolution()) return true;
  const double phi = std::atan2(b, a);
  const auto at = [&](double t) { return centre + x * std::cos(t) + y * std::sin(t); };
  if (std::fabs(std::fabs(k) - amplitude) <= Resolution()) {
    c.p = at(k < 0 ? phi : phi + ZYLPI), c.tangent = true;
    AddCurve(c);
    return true;
  }
  const double turn = std::acos(-k / amplitude);
  for (const double t : {phi + turn, phi - turn}) {
    c.p = at(t);
    AddCurve(c);
  }
  return true;
}

bool ZYLIntersectionSurSur::PlaneSphere(const ZYLSurface* plane, const ZYLSurface* sphere) {
  ZYLMathPoint o;
  ZYLMathVector n;
  PlaneFrame(plane, o, n);
  const auto* ball = static_cast<const ZYLSphere*>(sphere);
  const ZYLMathVector axis = ball->GetAxis().GetNormalizedVector();
  const double r = ball->GetRadius();
  if ((axis ^ n).Norm() * r > Resolution() / 10) return false;  // a circle across the parallels: the general slice
  const double h = (ball->GetCenter() - o) * n;  // signed distance of the centre from the plane
  if (std::fabs(h) > r + Resolution()) return true;
  // Touching at a pole, or a circle too small to stand apart from it: the
  // general slice answers the point.
  if (r - std::fabs(h) <= Resolution()) return false;
  Curve3D c;
  c.circle = true;
  c.p = ball->GetCenter() - n * h;
  c.r = std::sqrt(r * r - h * h);
  c.x = ball->GetAxisX();
  c.y = ball->GetAxisY();
  // A plane whose parameters cannot carry a p-circle: the general slice.
  Curve2D seen;
  if (!ToUV(plane, c, 0.0, seen)) return false;
  AddCurve(c);
  return true;
}

bool ZYLIntersectionSurSur::PlaneCone(const ZYLSurface* plane, const ZYLSurface* surface) {
  ZYLMathPoint o;
  ZYLMathVector n;
  PlaneFrame(plane, o, n);
  const auto* cone = static_cast<const ZYLCone*>(surface);
  const ZYLMathVector& Z = cone->GetAxis();
  const ZYLMathVector a = Z.GetNormalizedVector();
  const double slope = std::tan(cone->GetHalfAngle());
  const ZYLMathPoint apex = cone->GetOrigin() + a * (-cone->GetRadius() / slope);
  double lu, hu, lv, hv;
  Extremities(_limits[Rank(surface)], lu, hu, lv, hv);
  // The farthest the limits reach from the apex.
  const double far = std::max(std::fabs(lv * Z.Norm() + cone->GetRadius() / slope),
                              std::fabs(hv * Z.Norm() + cone->GetRadius() / slope));
  const double reach = far * std::sqrt(1 + slope * slope);
  const double off = (apex - o) * n;  // signed distance of the apex from the plane
  if ((a ^ n).Norm() * reach <= Resolution() / 10) {
    // Across the axis: a parallel (or the apex alone: the general slice).
    const double h = -off / (a * n);  // the plane's height above the apex
    const double radius = std::fabs(slope * h);
    if (radius <= Resolution()) return false;
    Curve3D c;
    c.circle = true;
    c.p = apex + a * h;
    c.r = radius;
    c.x = cone->GetAxisX();
    c.y = cone->GetAxisY();
    Curve2D seen;
    if (!ToUV(plane, c, 0.0, seen)) return false;
    AddCurve(c);
    return true;
  }
  // Off the apex the section is a conic, taken along the cone's u. Through
  // it, the generators in the plane: d = lambda p + mu m (p the axis's
  // direction in the plane, m across it) at the half-angle from the axis.
  if (std::fabs(off) > Resolution()) return PlaneConic(plane, surface);
  const ZYLMathVector inPlane = a - n * (a * n);
  const double along = inPlane.Norm();
  const ZYLMathVector p = inPlane / along, m = n ^ p;
  const double lambda = std::cos(cone->GetHalfAngle()) / along;
  const double tangentGap = (lambda - 1) * reach;  // how far the plane stands off the cone along p
  if (tangentGap > Resolution()) return false;     // the apex alone: the general slice
  Curve3D c;
  c.p = apex;
  if (tangentGap >= -Resolution()) {
    c.d = p, c.tangent = true;
    AddCurve(c);
    return true;
  }
  const double mu = std::sqrt(1 - lambda * lambda);
  for (double side : {1.0, -1.0}) {
    c.d = p * lambda + m * (side * mu);
    AddCurve(c);
  }
  return true;
}

bool ZYLIntersectionSurSur::PlaneConic(const ZYLSurface* plane, const ZYLSurface* cone) {
  // A cone is ruled along v: on the generator of angle u, its point
  // P(u, 0) + v (P(u, 1) - P(u, 0)) lies on the plane at
  // v(u) = -f0(u) / f1(u), f0 and f1 the heights of P(u, 0) and of the
  // step above the plane. The section is the pieces of u where v(u), and
  // the point's parameters on the plane, lie within both limits (strictly:
  // a conic touching a limit from inside, as a hyperbola whose vertex is on
  // the cone's rim, would grow into a piece of curve beyond it). Where v(u)
  // meets the cone's v limits, and where the generator runs along the
  // plane (f1 = 0), is found in closed form, so that a piece however
  // narrow in u (a hyperbola close to its asymptotes) is not missed; the
  // plane's limits are then looked for along each piece.
  constexpr int kConicScan = 4096;  // steps along a piece where the plane's limits are looked for
  constexpr int kConicBisections = 60;
  ZYLMathPoint o;
  ZYLMathVector n;
  PlaneFrame(plane, o, n);
  const auto* flat = static_cast<const ZYLPlane*>(plane);
  const int onCone = Rank(cone), onPlane = 1 - onCone;
  double lu, hu, lv, hv, plu, phu, plv, phv;
  Extremities(_limits[onCone], lu, hu, lv, hv);
  Extremities(_limits[onPlane], plu, phu, plv, phv);
  const auto heightAt = [&](double u, double& v) {
    const ZYLMathPoint p0 = cone->EvalPointAt(u, 0);
    const double f0 = (p0 - o) * n, f1 = (cone->EvalPointAt(u, 1) - p0) * n;
    if (std::fabs(f1) <= std::fabs(f0) / ZYLGeoInfinite) return false;  // the generator along the plane, or nearly
    v = -f0 / f1;
    return true;
  };
  const auto onPlaneLimits = [&](double u) {
    double v;
    if (!heightAt(u, v)) return false;
    const ZYLSurParam q = flat->Project(cone->EvalPointAt(u, v));
    return q.GetParamU() >= plu && q.GetParamU() <= phu && q.GetParamV() >= plv && q.GetParamV() <= phv;
  };
  // The height above the plane of the parallel at v, a cos u + b sin u + c
  // along u: its roots within the u limits.
  std::vector<double> breaks = {lu, hu};
  const auto addRoots = [&](const std::function<double(double)>& g) {
    const double c = 0.5 * (g(0) + g(ZYLPI)), a = 0.5 * (g(0) - g(ZYLPI)), b = g(ZYLPIBY2) - c;
    const double rho = std::hypot(a, b);
    if (rho <= 0 || std::fabs(c) > rho) return;
    const double phase = std::atan2(b, a), spread = std::acos(std::clamp(-c / rho, -1.0, 1.0));
    for (double root : {phase + spread, phase - spread}) {
      root -= ZYL2PI * std::floor((root - lu) / ZYL2PI);
      for (; root < hu; root += ZYL2PI)
        if (root > lu) breaks.push_back(root);
    }
  };
  for (double v : {lv, hv}) addRoots([&](double u) { return (cone->EvalPointAt(u, v) - o) * n; });
  addRoots([&](double u) { return (cone->EvalPointAt(u, 1) - cone->EvalPointAt(u, 0)) * n; });
  std::sort(breaks.begin(), breaks.end());
  std::vector<std::pair<double, double>> pieces;
  for (size_t i = 0; i + 1 < breaks.size(); ++i) {
    const double a = breaks[i], b = breaks[i + 1];
    double v;
    if (b <= a || !heightAt(0.5 * (a + b), v) || v < lv || v > hv) continue;
    // Inside the cone's limits from a to b: cut where the point leaves the
    // plane's.
    const auto edge = [&](double in, double out) {
      for (int k = 0; k < kConicBisections; ++k) {
        const double mid = 0.5 * (in + out);
        (onPlaneLimits(mid) ? in : out) = mid;
      }
      return in;
    };
    double previous = a, start = a;
    bool was = onPlaneLimits(a);
    for (int k = 1; k <= kConicScan; ++k) {
      const double u = a + (b - a) * k / kConicScan;
      const bool is = onPlaneLimits(u);
      if (is && !was) start = edge(u, previous);
      if (!is && was) pieces.emplace_back(start, edge(previous, u));
      was = is, previous = u;
    }
    if (was) pieces.emplace_back(start, b);
  }
  // Two pieces meeting at a break run on into each other (a conic touching
  // a limit from inside at that break, as a hyperbola whose vertex is on
  // the cone's rim): one curve through the contact, not two ending there.
  std::vector<std::pair<double, double>> joined;
  for (const auto& piece : pieces)
    if (!joined.empty() && joined.back().second == piece.first)
      joined.back().second = piece.second;
    else
      joined.push_back(piece);
  pieces.swap(joined);
  std::vector<ZYLGeoOpGeneralCurve> found;
  ZYLGeoFactory& f = *GetFactory();
  for (const auto& piece : pieces) {
    const double a = piece.first, b = piece.second;
    const auto pointAt = [&](double u) {
      double v = 0;
      heightAt(u, v);
      return cone->EvalPointAt(u, v);
    };
    // Its length, about: the curve's parameter runs over it, u evenly.
    constexpr int kLengthSteps = 64;
    double length = 0;
    for (int k = 0; k < kLengthSteps; ++k)
      length += pointAt(a + (b - a) * k / kLengthSteps).DistanceTo(pointAt(a + (b - a) * (k + 1) / kLengthSteps));
    if (length <= Resolution()) continue;  // no curve
    const auto at = [&](double t, double uv[4]) {
      const double u = a + (b - a) * t / length;
      double v = 0;
      heightAt(u, v);
      const ZYLSurParam q = flat->Project(cone->EvalPointAt(u, v));
      uv[2 * onCone] = u, uv[2 * onCone + 1] = v;
      uv[2 * onPlane] = q.GetParamU(), uv[2 * onPlane + 1] = q.GetParamV();
    };
    ZYLGeoOpGeneralCurve fitted{};
    if (!ZYLGeoOpGeneralFit(f, _s[0], _s[1], 0, length, at, Resolution(), fitted)) {
      for (const ZYLGeoOpGeneralCurve& g : found)
        for (ZYLPCurve* k : g.pcurve) f.Remove(static_cast<ZYLKRNObject*>(k));
      return false;
    }
    found.push_back(fitted);
  }
  AddFitted(found);
  return true;
}

bool ZYLIntersectionSurSur::PlaneTorus(const ZYLSurface* plane, const ZYLSurface* surface) {
  ZYLMathPoint o;
  ZYLMathVector n;
  PlaneFrame(plane, o, n);
  const auto* torus = static_cast<const ZYLTorus*>(surface);
  const ZYLMathVector a = torus->GetAxis().GetNormalizedVector();
  const double major = torus->GetMajorRadius(), minor = torus->GetMinorRadius();
  const double reach = major + minor;
  const double off = (torus->GetCenter() - o) * n;  // signed distance of the centre from the plane
  Curve3D c;
  c.circle = true;
  if ((a ^ n).Norm() * reach <= Resolution() / 10) {
    // Across the axis: parallels at the plane's height.
    const double h = -off / (a * n);
    if (std::fabs(h) > minor + Resolution()) return true;
    c.p = torus->GetCenter() + a * h;
    c.x = torus->GetAxisX();
    c.y = torus->GetAxisY();
    Curve2D seen;
    if (!ToUV(plane, c, 0.0, seen)) return false;
    if (minor - std::fabs(h) <= Resolution()) {
      // On the top or the bottom: the surfaces touch along the circle of
      // centres' radius.
      c.r = major, c.tangent = true;
      AddCurve(c);
      return true;
    }
    const double spread = std::sqrt(minor * minor - h * h);
    for (double r : {major + spread, major - spread}) {
      c.r = r;
      AddCurve(c);
    }
    return true;
  }
  // Through the axis: the two meridians; any other plane is the general
  // slice's.
  if (std::fabs(a * n) * reach > Resolution() / 10 || std::fabs(off) > Resolution()) return false;
  const ZYLMathVector e = (a ^ n).GetNormalizedVector();
  const ZYLMathPoint foot = torus->GetCenter() - n * off;
  for (double side : {1.0, -1.0}) {
    c.p = foot + e * (side * major);
    c.r = minor;
    c.x = e * side;
    c.y = a;
    Curve2D seen;
    if (!ToUV(plane, c, 0.0, seen)) return false;
    AddCurve(c);
  }
  return true;
}

bool ZYLIntersectionSurSur::CylinderCylinder() {
  ZYLMathPoint a1, a2;
  ZYLMathVector z1, z2;
  double r1, r2;
  CylinderFrame(_s[0], a1, z1, r1), CylinderFrame(_s[1], a2, z2, r2);
  double reach = 0;
  for (int i = 0; i < 2; ++i) {
    double lu, hu, lv, hv;
    Extremities(_limits[i], lu, hu, lv, hv);
    reach = std::max(reach, std::max(hv - lv, 1.0) * static_cast<const ZYLCylinder*>(_s[i])->GetAxis().Norm());
  }
  if ((z1 ^ z2).Norm() * reach > Resolution() / 10) return false;  // crossed axes: the general slice
  // The cross-section through a1, in the frame (x, y) of the first.
  const ZYLMathVector x = static_cast<const ZYLCylinder*>(_s[0])->GetAxisX();
  const ZYLMathVector y = z1 ^ x;
  const ZYLMathVector w = (a2 - a1) - z1 * ((a2 - a1) * z1);
  const double d = w.Norm();
  if (d <= Resolution()) {
    if (std::fabs(r1 - r2) <= Resolution()) ZYLGeoOpNotSupported(kIntersectionSurSurName, "coincident cylinders");
    return true;
  }
  Curve2D c1, c2;
  c1.kind = c2.kind = Curve2D::Circle;
  c1.c = ZYLMathPoint2D(0, 0), c1.r = r1, c1.lo = 0, c1.hi = ZYL2PI;
  c2.c = ZYLMathPoint2D(w * x, w * y), c2.r = r2, c2.lo = 0, c2.hi = ZYL2PI;
  Result2D res;
  Intersect2D(c1, c2, Resolution(), false, res);
  for (const Hit2D& hit : res.hits) {
    const ZYLMathPoint2D q = c1.Eval(hit.t1);
    Curve3D c;
    c.p = a1 + x * q.GetX() + y * q.GetY();
    c.d = z1;
    c.tangent = hit.crossing != 1;
    AddCurve(c);
  }
  return true;
}

bool ZYLIntersectionSurSur::ConeCone() {
  const auto* c1 = static_cast<const ZYLCone*>(_s[0]);
  const auto* c2 = static_cast<const ZYLCone*>(_s[1]);
  const ZYLMathVector a = c1->GetAxis().GetNormalizedVector(), a2 = c2->GetAxis().GetNormalizedVector();
  // Heights h along a from the first cone's origin; the radii (signed: the
  // other nappe negative) r1(h) = R1 + k1 h, r2(h) = R2 + k2 (h - h2).
  const double side = (a * a2) > 0 ? 1.0 : -1.0;
  const double k1 = std::tan(c1->GetHalfAngle()), k2 = side * std::tan(c2->GetHalfAngle());
  const ZYLMathVector offset = c2->GetOrigin() - c1->GetOrigin();
  const double h2 = offset * a;
  double reach = std::fabs(h2);
  for (int i = 0; i < 2; ++i) {
    double lu, hu, lv, hv;
    Extremities(_limits[i], lu, hu, lv, hv);
    const double along = static_cast<const ZYLCone*>(_s[i])->GetAxis().Norm();
    reach = std::max(reach, std::max({std::fabs(lv), std::fabs(hv), 1.0}) * along + std::fabs(h2));
  }
  // Crossed axes or openings apart: the general slice.
  if ((a ^ a2).Norm() * reach > Resolution() / 10 || std::fabs(k1 - k2) * reach > Resolution() / 10) return false;
  const ZYLMathVector w = offset - a * h2;  // from the first axis to the second, across
  const double d = w.Norm(), gap = c1->GetRadius() - (c2->GetRadius() - k2 * h2);  // r1 - r2, the same at every height
  if (d <= Resolution() || std::fabs(d - std::fabs(gap)) > Resolution()) return false;
  // The circles of every height touch at r1 w / gap from the first axis:
  // the line through both apexes along a + k1 w / gap.
  Curve3D c;
  c.p = c1->GetOrigin() + w * (c1->GetRadius() / gap);
  c.d = (a + w * (k1 / gap)).GetNormalizedVector();
  c.tangent = true;
  AddCurve(c);
  return true;
}

int ZYLIntersectionSurSur::Rank(const ZYLSurface* surface) const { return surface == _s[0] ? 0 : 1; }

int ZYLIntersectionSurSur::PointIndex(const ZYLMathPoint& p) {
  for (size_t i = 0; i < _extremities.size(); ++i)
    if (_extremities[i].DistanceTo(p) <= Resolution()) return static_cast<int>(i);
  _extremities.push_back(p);
  return static_cast<int>(_extremities.size()) - 1;
}

void ZYLIntersectionSurSur::AddCurve(const Curve3D& given) {
  Curve3D c3 = given;
  // A p-circle only turns counter-clockwise in its plane: a circle seen
  // clockwise there is run the other way, so that both p-curves follow the
  // curve's parameter and their limits start at one point.
  if (c3.circle)
    for (int i = 0; i < 2; ++i) {
      Curve2D seen;
      if (CurveOnSurfaceUV(_s[i], c3, 0.0, 0.0, seen) && seen.kind == Curve2D::Circle && seen.sense < 0) {
        c3.y = -c3.y;
        break;
      }
    }
  Curve2D uv[2];
  Intervals parts[2];
  for (int i = 0; i < 2; ++i) {
    double lu, hu, lv, hv;
    _limits[i].GetExtremities(lu, hu, lv, hv);
    if (!CurveOnSurfaceUV(_s[i], c3, 0.5 * (lu + hu), 0.5 * (lv + hv), uv[i]))
      ZYLGeoOpNotSupported(kIntersectionSurSurName, (PairName(_s[0], _s[1]) + ": circle on a plane of unequal parameters").c_str());
    if (!c3.circle) {
      uv[i].lo = -kLineReach, uv[i].hi = kLineReach;
    } else if (uv[i].kind == Curve2D::Line) {
      // A circle along u (a parallel) or along v (a meridian of a torus):
      // start at the seam of the limits.
      const bool alongU = uv[i].d.GetX() != 0.0;
      const double sense = alongU ? uv[i].d.GetX() : uv[i].d.GetY();
      const double o = alongU ? uv[i].o.GetX() : uv[i].o.GetY(), low = alongU ? lu : lv, high = alongU ? hu : hv;
      const double t0 = sense > 0 ? (low - o) : (o - high);
      uv[i].lo = t0, uv[i].hi = t0 + ZYL2PI;
    }
  }
  // The circle's parameter range is the cylinder's when one carries it.
  if (c3.circle) {
    const int on = uv[0].kind == Curve2D::Line ? 0 : (uv[1].kind == Curve2D::Line ? 1 : -1);
    const double lo = on >= 0 ? uv[on].lo : 0.0;
    for (Curve2D& u : uv) u.lo = lo, u.hi = lo + ZYL2PI;
  }
  for (int i = 0; i < 2; ++i) parts[i] = Clip(uv[i], _limits[i], UVTolerance(_s[i], _limits[i], Resolution()));
  const double speed = c3.circle ? c3.r : 1.0;
  ZYLGeoFactory& f = *GetFactory();
  Intervals kept = Overlap(parts[0], parts[1]);
  if (_hasBox) kept = Overlap(kept, ClipToBox(c3, uv[0].lo, uv[0].hi, _box, Resolution()));
  for (const auto& [a, b] : kept) {
    if ((b - a) * speed <= Resolution()) {
      // A line crossing both limits over no more than the resolution: the
      // surfaces meet there at one point, the piece's middle.
      if (!c3.circle && !c3.tangent) {
        const double m = 0.5 * (a + b);
        const ZYLMathPoint2D p0 = uv[0].Eval(m), p1 = uv[1].Eval(m);
        _points.emplace_back(ZYLSurParam(p0.GetX(), p0.GetY()), ZYLSurParam(p1.GetX(), p1.GetY()));
      }
      continue;
    }
    Curve k{};
    double pa[2], pb[2];
    for (int i = 0; i < 2; ++i) k.pcurve[i] = MakePCurve(f, _s[i], uv[i], a, b, pa[i], pb[i]);
    k.edge = f.CreateMergedCurve(k.pcurve[0], ZYLCrvParam(pa[0]), ZYLCrvParam(pb[0]), k.pcurve[1],
                                 ZYLCrvParam(pa[1]), ZYLCrvParam(pb[1]), Resolution());
    // Signs and crossings at the middle, along the edge curve's direction.
    const double mid0 = 0.5 * (pa[0] + pb[0]);
    const ZYLMathVector t = k.pcurve[0]->EvalFirstDeriv(ZYLCrvParam(mid0)).GetNormalizedVector();
    ZYLSurParam uvm[2];
    k.pcurve[0]->EvalParam(ZYLCrvParam(mid0), uvm[0]);
    k.pcurve[1]->EvalParam(ZYLCrvParam(0.5 * (pa[1] + pb[1])), uvm[1]);
    const ZYLMathVector n[2] = {_s[0]->EvalNormal(uvm[0]), _s[1]->EvalNormal(uvm[1])};
    for (int i = 0; i < 2; ++i) {
      const int j = 1 - i;
      if (!c3.tangent) {
        k.sign[i] = (t * (n[i] ^ n[j])) > 0 ? ZYLSignPlus : ZYLSignMinus;
        k.crossing[i] = ZYLCrossingTransversal;
        continue;
      }
      k.sign[i] = (n[i] * n[j]) > 0 ? ZYLSignConfusedSame : ZYLSignConfusedOpposite;
      const ZYLMathVector across = n[i] ^ t;
      double ki = 0, kj = 0;
      if (!NormalCurvature(_s[i], uvm[i], across, n[i], ki) || !NormalCurvature(_s[j], uvm[j], across, n[i], kj))
        k.crossing[i] = ZYLCrossingUnknown;
      else if (kj - ki > ZYLEpsg)
        k.crossing[i] = ZYLCrossingTangentPlus;
      else if (ki - kj > ZYLEpsg)
        k.crossing[i] = ZYLCrossingTangentMinus;
      else
        k.crossing[i] = ZYLCrossingTangentNoSide;
    }
    k.start = PointIndex(k.pcurve[0]->Eval(ZYLCrvParam(pa[0])));
    k.end = PointIndex(k.pcurve[0]->Eval(ZYLCrvParam(pb[0])));
    _curves.push_back(k);
  }
}

void ZYLIntersectionSurSur::CoincidentPlanes() {
  ZYLMathTransformation2D t12;
  bool known = false;
  if (!ZYLGeoOpIdenticalMap(_s[0], _s[1], _limits[0], Resolution(), t12, known)) {
    // Identical near the base but not over the limits: a confusion that
    // does not cover a whole zone is not answered.
    ZYLGeoOpNotSupported(kIntersectionSurSurName, "nearly coincident planes");
  }
  const ZYLMathTransformation2D t21 = t12.Inverse();
  double lu, hu, lv, hv;
  _limits[0].GetExtremities(lu, hu, lv, hv);
  std::vector<ZYLMathPoint2D> poly{{lu, lv}, {hu, lv}, {hu, hv}, {lu, hv}};
  _limits[1].GetExtremities(lu, hu, lv, hv);
  std::vector<ZYLMathPoint2D> clip{t21 * ZYLMathPoint2D(lu, lv), t21 * ZYLMathPoint2D(hu, lv),
                                   t21 * ZYLMathPoint2D(hu, hv), t21 * ZYLMathPoint2D(lu, hv)};
  if (t21.GetDeterminant() < 0) std::reverse(clip.begin(), clip.end());
  // Sutherland-Hodgman against each edge of the (convex, counter-clockwise)
  // image of the second limits.
  for (size_t e = 0; e < clip.size() && !poly.empty(); ++e) {
    const ZYLMathPoint2D a = clip[e], b = clip[(e + 1) % clip.size()];
    auto side = [&](const ZYLMathPoint2D& p) { return (b - a) ^ (p - a); };
    std::vector<ZYLMathPoint2D> next;
    for (size_t i = 0; i < poly.size(); ++i) {
      const ZYLMathPoint2D p = poly[i], q = poly[(i + 1) % poly.size()];
      const double sp = side(p), sq = side(q);
      if (sp >= 0) next.push_back(p);
      if ((sp >= 0) != (sq >= 0)) next.push_back(p + (q - p) * (sp / (sp - sq)));
    }
    poly.swap(next);
  }
  if (_hasBox) {
    // The box's slabs on the first plane: low <= o + u U + v V <= high per
    // coordinate, grown by the resolution.
    const ZYLMathPoint o = _s[0]->EvalPoint(ZYLSurParam(0, 0));
    const ZYLMathVector U = _s[0]->EvalPoint(ZYLSurParam(1, 0)) - o, V = _s[0]->EvalPoint(ZYLSurParam(0, 1)) - o;
    const ZYLMathPoint low = _box.GetLow(), high = _box.GetHigh();
    for (int axis = 0; axis < 3 && !poly.empty(); ++axis)
      for (int side = 0; side < 2 && !poly.empty(); ++side) {
        // Inside when sign * (o + u U + v V - bound) <= resolution.
        const double sign = side == 0 ? -1.0 : 1.0;
        const double bound = side == 0 ? low[axis] : high[axis];
        auto inside = [&](const ZYLMathPoint2D& p) {
          return Resolution() - sign * (o[axis] + p.GetX() * U[axis] + p.GetY() * V[axis] - bound);
        };
        std::vector<ZYLMathPoint2D> next;
        for (size_t i = 0; i < poly.size(); ++i) {
          const ZYLMathPoint2D p = poly[i], q = poly[(i + 1) % poly.size()];
          const double sp = inside(p), sq = inside(q);
          if (sp >= 0) next.push_back(p);
          if ((sp >= 0) != (sq >= 0)) next.push_back(p + (q - p) * (sp / (sp - sq)));
        }
        poly.swap(next);
      }
  }
  std::vector<ZYLMathPoint2D> kept;
  for (const ZYLMathPoint2D& p : poly)
    if (kept.empty() || kept.back().DistanceTo(p) > Resolution()) kept.push_back(p);
  while (kept.size() > 1 && kept.back().DistanceTo(kept.front()) <= Resolution()) kept.pop_back();
  double area = 0;
  for (size_t i = 0; i < kept.size(); ++i) area += kept[i].GetVector() ^ kept[(i + 1) % kept.size()].GetVector();
  if (kept.size() < 3 || area <= 0) return;
  Zone zone;
  zone.orientation[0] = 1;
  zone.orientation[1] = t12.GetOrientationChange();
  ZYLGeoFactory& f = *GetFactory();
  for (size_t i = 0; i < kept.size(); ++i) {
    const ZYLMathPoint2D p = kept[i], q = kept[(i + 1) % kept.size()];
    const ZYLMathPoint2D p2 = t12 * p, q2 = t12 * q;
    ZYLPLine* l1 = f.CreatePLine(_s[0], ZYLSurParam(p.GetX(), p.GetY()), ZYLSurParam(q.GetX(), q.GetY()));
    ZYLPLine* l2 = f.CreatePLine(_s[1], ZYLSurParam(p2.GetX(), p2.GetY()), ZYLSurParam(q2.GetX(), q2.GetY()));
    zone.curves.push_back(f.CreateMergedCurve(l1, ZYLCrvParam(l1->GetLimits().GetLow()),
                                              ZYLCrvParam(l1->GetLimits().GetHigh()), l2,
                                              ZYLCrvParam(l2->GetLimits().GetLow()),
                                              ZYLCrvParam(l2->GetLimits().GetHigh()), Resolution()));
    zone.orientations.push_back(1);
    zone.pcurves[0].push_back(l1), zone.pcurves[1].push_back(l2);
  }
  _zones.push_back(std::move(zone));
}

// --- getters

int ZYLIntersectionSurSur::GetNumberOfPoints() const {
  RequireRun();
  return static_cast<int>(_points.size());
}
void ZYLIntersectionSurSur::BeginningPoint() {
  RequireRun();
  _point.Reset();
}
int ZYLIntersectionSurSur::NextPoint() {
  RequireRun();
  return _point.Next(_points.size());
}
void ZYLIntersectionSurSur::GetPointParams(ZYLSurParam& onFirst, ZYLSurParam& onSecond) const {
  RequireRun();
  const auto& p = _points[_point.Current(_points.size(), kIntersectionSurSurName, "point")];
  onFirst = p.first, onSecond = p.second;
}

int ZYLIntersectionSurSur::GetNumberOfCurves() const {
  RequireRun();
  return static_cast<int>(_curves.size());
}
void ZYLIntersectionSurSur::BeginningCurve() {
  RequireRun();
  _curve.Reset();
}
int ZYLIntersectionSurSur::NextCurve() {
  RequireRun();
  return _curve.Next(_curves.size());
}
const ZYLIntersectionSurSur::Curve& ZYLIntersectionSurSur::CurrentCurve() const {
  RequireRun();
  return _curves[_curve.Current(_curves.size(), kIntersectionSurSurName, "curve")];
}
ZYLPCurve* ZYLIntersectionSurSur::GetPCurve(const ZYLSurface* surface) const {
  const Curve& c = CurrentCurve();
  if (surface == _s[0]) return c.pcurve[0];
  if (surface == _s[1]) return c.pcurve[1];
  return nullptr;
}
ZYLPCurve* ZYLIntersectionSurSur::GetPCurve(int rank) const {
  const Curve& c = CurrentCurve();
  return rank == 1 ? c.pcurve[0] : (rank == 2 ? c.pcurve[1] : nullptr);
}
ZYLEdgeCurve* ZYLIntersectionSurSur::GetEdgeCurve() const { return CurrentCurve().edge; }
int ZYLIntersectionSurSur::GetSign(const ZYLSurface* surface) const {
  const Curve& c = CurrentCurve();
  return surface == _s[0] ? c.sign[0] : (surface == _s[1] ? c.sign[1] : ZYLSignUnset);
}
int ZYLIntersectionSurSur::GetCrossing(const ZYLSurface* surface) const {
  const Curve& c = CurrentCurve();
  return surface == _s[0] ? c.crossing[0] : (surface == _s[1] ? c.crossing[1] : ZYLCrossingUnknown);
}
void ZYLIntersectionSurSur::GetStartingPointsIndex(int& start, int& end) const {
  const Curve& c = CurrentCurve();
  start = c.start, end = c.end;
}

int ZYLIntersectionSurSur::GetNumberOfConfusions() const {
  RequireRun();
  return static_cast<int>(_zones.size());
}
void ZYLIntersectionSurSur::BeginningConfusion() {
  RequireRun();
  _zone.Reset();
}
int ZYLIntersectionSurSur::NextConfusion() {
  RequireRun();
  return _zone.Next(_zones.size());
}
const ZYLIntersectionSurSur::Zone& ZYLIntersectionSurSur::CurrentZone() const {
  RequireRun();
  return _zones[_zone.Current(_zones.size(), kIntersectionSurSurName, "confusion")];
}
void ZYLIntersectionSurSur::GetSurfaceBoundaries(std::vector<ZYLEdgeCurve*>& curves, std::vector<int>& orientations,
                                                 int& orientationOnFirst, int& orientationOnSecond) const {
  const Zone& z = CurrentZone();
  curves = z.curves, orientations = z.orientations;
  orientationOnFirst = z.orientation[0], orientationOnSecond = z.orientation[1];
}
void ZYLIntersectionSurSur::GetSurfaceBoundaries(std::vector<ZYLEdgeCurve*>& curves, std::vector<int>& orientations,
                                                 int& orientationOnFirst, int& orientationOnSecond,
                                                 std::vector<ZYLPCurve*>& onFirst,
                                                 std::vector<ZYLPCurve*>& onSecond) const {
  GetSurfaceBoundaries(curves, orientations, orientationOnFirst, orientationOnSecond);
  const Zone& z = CurrentZone();
  onFirst = z.pcurves[0], onSecond = z.pcurves[1];
}
