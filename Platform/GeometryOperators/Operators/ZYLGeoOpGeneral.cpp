// Surfaces handed over to Open CASCADE with the affine map between its
// parameters and ours: ours = A * theirs + b (per axis, A diagonal except
// for planes, whose map is the inverse of the Gram matrix of U, V in the
// plane's orthonormal frame).
#include "ZYLGeoOpGeneral.h"

#include <GeomAPI_IntCS.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2dAPI_Interpolate.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <IntRes2d_IntersectionPoint.hxx>
#include <IntRes2d_IntersectionSegment.hxx>
#include <gp_Ax22d.hxx>
#include <gp_Vec2d.hxx>
#include <gp_Lin2d.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <GeomInt_IntSS.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_Curve.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom2d_Curve.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TColgp_HArray1OfPnt2d.hxx>
#include <gp_Ax3.hxx>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "ZYLCircle.h"
#include "ZYLCylinder.h"
#include "ZYLEllipse.h"
#include "ZYLLine.h"
#include "ZYLElementarySurface.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpAnalytic.h"
#include "ZYLGeoTypes.h"
#include "ZYLKnotVector.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsSurface.h"
#include "ZYLOffsetSurface.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLTabulatedCylinder.h"

namespace {

// A general curve converges well below a tenth of the resolution: its
// p-curves' images lie within this part of it from the intersection curve
// at and between the samples, so that faces they bound measure true.
constexpr double kGeneralCurveAccuracy = 0.01;
// The part of the resolution the sampling is refined towards while it
// converges. An interpolation strays to one side between its samples on a
// curve that bends one way, so its error adds up over a face rather than
// cancels: at the bound above a lens of 0.024 bounded by such a curve
// measured 3e-6 short.
constexpr double kGeneralCurveTarget = 0.001;

// A surface's point is singular (a pole, an apex) where its speed along u
// is below this part of its speed along v; the u a curve reaches it with
// is read this part of the curve's length inside it.
constexpr double kSingularSpeed = 1e-6;
constexpr double kSingularStep = 1e-4;
// The most a p-curve's u turns between two samples before it is taken as
// one that strays.
constexpr double kStrayTurn = 0.25 * ZYLPI;
// The points of a curve its p-curve is checked at, and walked through
// where it strays.
constexpr int kWalkSamples = 4 * (ZYLGeoOpGeneralMinSamples - 1) + 1;

gp_Pnt ToOcc(const ZYLMathPoint& p) { return gp_Pnt(p.GetX(), p.GetY(), p.GetZ()); }
gp_Dir ToDir(const ZYLMathVector& v) { return gp_Dir(v.GetX(), v.GetY(), v.GetZ()); }

// A surface of Open CASCADE and the map of its parameters onto ours.
struct Handed {
  Handle(Geom_Surface) surface;
  double a[4] = {1, 0, 0, 1};  // ours = a * theirs + b
  double b[2] = {0, 0};
  void Ours(double u, double v, double& ou, double& ov) const {
    ou = a[0] * u + a[1] * v + b[0], ov = a[2] * u + a[3] * v + b[1];
  }
  void Theirs(double ou, double ov, double& u, double& v) const {
    const double det = a[0] * a[3] - a[1] * a[2];
    const double x = ou - b[0], y = ov - b[1];
    u = (a[3] * x - a[1] * y) / det, v = (-a[2] * x + a[0] * y) / det;
  }
};

// The frame (origin, unit axis, x) of a surface of revolution and whether
// its y turns the other way than axis ^ x.
gp_Ax3 Frame(const ZYLMathPoint& o, const ZYLMathVector& z, const ZYLMathVector& x, const ZYLMathVector& y,
             double& sense) {
  const ZYLMathVector uz = z.GetNormalizedVector();
  sense = ((uz ^ x) * y) > 0 ? 1.0 : -1.0;
  return gp_Ax3(ToOcc(o), ToDir(uz), ToDir(x));
}

Handle(Geom_Curve) HandOverCurve(const ZYLCurve* c, double& scale);

bool HandOver(const ZYLSurface* s, Handed& h) {
  switch (s->GetType()) {
    case ZYLGeoTypeTabulatedCylinder: {
      // Their extrusion of the same directrix along the unit direction: v
      // alike, u scaled as the directrix's parameter is.
      const auto* t = static_cast<const ZYLTabulatedCylinder*>(s);
      double scale = 1.0;
      const Handle(Geom_Curve) directrix = t->GetDirectrix() ? HandOverCurve(t->GetDirectrix(), scale) : nullptr;
      if (directrix.IsNull()) return false;
      h.surface = new Geom_SurfaceOfLinearExtrusion(directrix, ToDir(t->GetDirection()));
      h.a[0] = 1.0 / scale;
      return true;
    }
    case ZYLGeoTypePlane: {
      const auto* p = static_cast<const ZYLPlane*>(s);
      const ZYLMathVector& U = p->GetFirstDirection();
      const ZYLMathVector& V = p->GetSecondDirection();
      const ZYLMathVector x = U.GetNormalizedVector(), n = (U ^ V).GetNormalizedVector(), y = n ^ x;
      h.surface = new Geom_Plane(gp_Ax3(ToOcc(p->GetOrigin()), ToDir(n), ToDir(x)));
      // (x', y') = G (u, v) with G = [U.x V.x; U.y V.y]; ours = G^-1 theirs.
      const double g[4] = {U * x, V * x, U * y, V * y};
      const double det = g[0] * g[3] - g[1] * g[2];
      h.a[0] = g[3] / det, h.a[1] = -g[1] / det, h.a[2] = -g[2] / det, h.a[3] = g[0] / det;
      return true;
    }
    case ZYLGeoTypeCylinder: {
      const auto* c = static_cast<const ZYLCylinder*>(s);
      double sense;
      const gp_Ax3 ax = Frame(c->GetOrigin(), c->GetAxis(), c->GetAxisX(), c->GetAxisY(), sense);
      h.surface = new Geom_CylindricalSurface(ax, c->GetRadius());
      h.a[0] = sense, h.a[3] = 1.0 / c->GetAxis().Norm();
      return true;
    }
    case ZYLGeoTypeCone: {
      const auto* c = static_cast<const ZYLCone*>(s);
      double sense;
      const gp_Ax3 ax = Frame(c->GetOrigin(), c->GetAxis(), c->GetAxisX(), c->GetAxisY(), sense);
      h.surface = new Geom_ConicalSurface(ax, c->GetHalfAngle(), c->GetRadius());
      h.a[0] = sense, h.a[3] = std::cos(c->GetHalfAngle()) / c->GetAxis().Norm();
      return true;
    }
    case ZYLGeoTypeSphere: {
      const auto* c = static_cast<const ZYLSphere*>(s);
      double sense;
      const gp_Ax3 ax = Frame(c->GetOrigin(), c->GetAxis(), c->GetAxisX(), c->GetAxisY(), sense);
      h.surface = new Geom_SphericalSurface(ax, c->GetRadius());
      h.a[0] = sense;
      return true;
    }
    case ZYLGeoTypeTorus: {
      const auto* c = static_cast<const ZYLTorus*>(s);
      double sense;
      const gp_Ax3 ax = Frame(c->GetOrigin(), c->GetAxis(), c->GetAxisX(), c->GetAxisY(), sense);
      h.surface = new Geom_ToroidalSurface(ax, c->GetMajorRadius(), c->GetMinorRadius());
      h.a[0] = sense;
      return true;
    }
    case ZYLGeoTypeNurbsSurface: {
      const auto* n = static_cast<const ZYLNurbsSurface*>(s);
      const ZYLKnotVector& ku = n->GetKnotVectorU();
      const ZYLKnotVector& kv = n->GetKnotVectorV();
      const int nu = ku.GetNumberOfControlPoints(), nv = kv.GetNumberOfControlPoints();
      TColgp_Array2OfPnt poles(1, nu, 1, nv);
      TColStd_Array2OfReal weights(1, nu, 1, nv);
      for (int i = 1; i <= nu; ++i)
        for (int j = 1; j <= nv; ++j) {
          poles.SetValue(i, j, ToOcc(n->GetControlPoint(i, j)));
          weights.SetValue(i, j, n->GetWeight(i, j));
        }
      const TColStd_Array1OfReal uk(ku.GetKnots().front(), 1, ku.GetNumberOfKnots());
      const TColStd_Array1OfReal vk(kv.GetKnots().front(), 1, kv.GetNumberOfKnots());
      const TColStd_Array1OfInteger um(ku.GetMultiplicities().front(), 1, ku.GetNumberOfKnots());
      const TColStd_Array1OfInteger vm(kv.GetMultiplicities().front(), 1, kv.GetNumberOfKnots());
      h.surface = new Geom_BSplineSurface(poles, weights, uk, vk, um, vm, ku.GetDegree(), kv.GetDegree());
      return true;
    }
    case ZYLGeoTypeOffsetSurface: {
      // Their offset of the basis handed over, on the basis's parameters:
      // the normals agree where the parameter map keeps the turn.
      const auto* o = static_cast<const ZYLOffsetSurface*>(s);
      if (!o->GetBasis() || !HandOver(o->GetBasis(), h)) return false;
      const double det = h.a[0] * h.a[3] - h.a[1] * h.a[2];
      h.surface = new Geom_OffsetSurface(h.surface, det > 0 ? o->GetDistance() : -o->GetDistance());
      return true;
    }
    default: return false;
  }
}

// The limits in the surface's own parameters, within its bounds. Along a
// period they stand as they are (a face across the seam runs from -a to
// a): only a range longer than the period is cut to one.
void TheirRange(const Handed& h, const ZYLSurLimits& l, double range[4]) {
  double lu, hu, lv, hv;
  l.GetExtremities(lu, hu, lv, hv);
  double u[4], v[4];
  h.Theirs(lu, lv, u[0], v[0]), h.Theirs(hu, lv, u[1], v[1]), h.Theirs(lu, hv, u[2], v[2]), h.Theirs(hu, hv, u[3], v[3]);
  const double u0 = *std::min_element(u, u + 4), u1 = *std::max_element(u, u + 4);
  const double v0 = *std::min_element(v, v + 4), v1 = *std::max_element(v, v + 4);
  double su0, su1, sv0, sv1;
  h.surface->Bounds(su0, su1, sv0, sv1);
  if (h.surface->IsUPeriodic()) su0 = u0, su1 = std::min(u1, u0 + h.surface->UPeriod());
  if (h.surface->IsVPeriodic()) sv0 = v0, sv1 = std::min(v1, v0 + h.surface->VPeriod());
  range[0] = std::max(u0, su0), range[1] = std::min(u1, su1), range[2] = std::max(v0, sv0), range[3] = std::min(v1, sv1);
}

// The surface cut to the limits (in its own parameters).
Handle(Geom_Surface) Trim(const Handed& h, const ZYLSurLimits& l) {
  double r[4];
  TheirRange(h, l, r);
  return new Geom_RectangularTrimmedSurface(h.surface, r[0], r[1], r[2], r[3]);
}

// The whole periods that bring a parameter at into [low, high] (none when
// it lies there or the direction has no period).
double PeriodsInto(double at, double low, double high, bool periodic, double period) {
  if (!periodic || !(period > 0) || (at >= low && at <= high)) return 0;
  const double middle = 0.5 * (low + high);
  return period * std::round((middle - at) / period);
}

// A point of the intersection in the surface's parameters, moved by whole
// periods into the trimmed range it was asked in: the intersection answers
// a periodic direction in its base period whatever the trimmed range.
gp_Pnt2d IntoRange(const Handed& h, const double range[4], const gp_Pnt2d& q) {
  const Handle(Geom_Surface)& s = h.surface;
  return gp_Pnt2d(q.X() + PeriodsInto(q.X(), range[0], range[1], s->IsUPeriodic(), s->IsUPeriodic() ? s->UPeriod() : 0),
                  q.Y() + PeriodsInto(q.Y(), range[2], range[3], s->IsVPeriodic(), s->IsVPeriodic() ? s->VPeriod() : 0));
}

// The p-curve of a line moved as its middle point is by IntoRange.
Handle(Geom2d_Curve) IntoRange(const Handed& h, const double range[4], const Handle(Geom2d_Curve)& c, double t0,
                               double t1) {
  const gp_Pnt2d middle = c->Value(0.5 * (t0 + t1));
  const gp_Pnt2d moved = IntoRange(h, range, middle);
  if (moved.IsEqual(middle, 0.0)) return c;
  return Handle(Geom2d_Curve)::DownCast(c->Translated(gp_Vec2d(moved.X() - middle.X(), moved.Y() - middle.Y())));
}

// A p-nurbs through the points uvs (in our parameters) at the parameters
// ts; null when the interpolation fails.
ZYLPNurbs* Interpolate(ZYLGeoFactory& f, ZYLSurface* s, const std::vector<ZYLMathPoint2D>& uvs,
                       const std::vector<double>& ts) {
  const int n = static_cast<int>(ts.size());
  Handle(TColgp_HArray1OfPnt2d) pts = new TColgp_HArray1OfPnt2d(1, n);
  Handle(TColStd_HArray1OfReal) prm = new TColStd_HArray1OfReal(1, n);
  for (int i = 0; i < n; ++i) {
    pts->SetValue(i + 1, gp_Pnt2d(uvs[i].GetX(), uvs[i].GetY()));
    prm->SetValue(i + 1, ts[i]);
  }
  Geom2dAPI_Interpolate interpolation(pts, prm, Standard_False, Precision::Confusion());
  interpolation.Perform();
  if (!interpolation.IsDone()) return nullptr;
  const Handle(Geom2d_BSplineCurve) b = interpolation.Curve();
  std::vector<double> knots;
  std::vector<int32_t> mults;
  for (int i = 1; i <= b->NbKnots(); ++i) knots.push_back(b->Knot(i)), mults.push_back(b->Multiplicity(i));
  std::vector<ZYLMathPoint2D> poles;
  for (int i = 1; i <= b->NbPoles(); ++i) poles.emplace_back(b->Pole(i).X(), b->Pole(i).Y());
  return f.CreatePNurbs(s, ZYLKnotVector(b->Degree(), knots, mults), poles, {}, ZYLCrvLimits(ts.front(), ts.back()));
}

// The couple of parameters (u1, v1) on s1 and (u2, v2) on s2 of the
// intersection point nearest the sample m of the curve, in the plane
// through m across the curve's tangent t: Newton steps on
// s1(u1, v1) = s2(u2, v2), (s1(u1, v1) - m) . t = 0 from the samples'
// own parameters. The p-curves of the algorithm are approximations of
// their own, apart from the 3D curve by more than its tolerance; the
// refined couple lies on both surfaces. False (uv unchanged) where the
// steps do not settle (surfaces tangent there) or end farther than reach
// from m.
bool RefineOnBoth(const ZYLSurface* s1, const ZYLSurface* s2, const ZYLMathPoint& m, const ZYLMathVector& t,
                  double resolution, double reach, double uv[4]) {
  constexpr int kRefineSteps = 20;
  constexpr double kSettled = 1e-12;
  constexpr double kSettledGap = 1e-6;  // of the resolution, between the two points at the end
  const ZYLMathVector unit = t.GetNormalizedVector();
  double x[4] = {uv[0], uv[1], uv[2], uv[3]};
  for (int step = 0; step < kRefineSteps; ++step) {
    ZYLSurDerivs d1, d2;
    s1->EvalUpTo(x[0], x[1], ZYLEvalFirstOrder, d1), s2->EvalUpTo(x[2], x[3], ZYLEvalFirstOrder, d2);
    const ZYLMathVector gap = d1.P - d2.P;
    // J dx = -F, rows x, y, z of the gap, then the plane's.
    double a[4][5] = {
        {d1.Du.GetX(), d1.Dv.GetX(), -d2.Du.GetX(), -d2.Dv.GetX(), -gap.GetX()},
        {d1.Du.GetY(), d1.Dv.GetY(), -d2.Du.GetY(), -d2.Dv.GetY(), -gap.GetY()},
        {d1.Du.GetZ(), d1.Dv.GetZ(), -d2.Du.GetZ(), -d2.Dv.GetZ(), -gap.GetZ()},
        {d1.Du * unit, d1.Dv * unit, 0, 0, -((d1.P - m) * unit)},
    };
    double scale = 0;
    for (const auto& row : a)
      for (int j = 0; j < 4; ++j) scale = std::max(scale, std::fabs(row[j]));
    if (scale == 0) return false;
    for (int c = 0; c < 4; ++c) {
      int pivot = c;
      for (int r = c + 1; r < 4; ++r)
        if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
      if (std::fabs(a[pivot][c]) <= kSettled * scale) return false;  // tangent: no single point
      std::swap(a[c], a[pivot]);
      for (int r = c + 1; r < 4; ++r) {
        const double f = a[r][c] / a[c][c];
        for (int j = c; j < 5; ++j) a[r][j] -= f * a[c][j];
      }
    }
    double dx[4];
    for (int c = 3; c >= 0; --c) {
      double sum = a[c][4];
      for (int j = c + 1; j < 4; ++j) sum -= a[c][j] * dx[j];
      dx[c] = sum / a[c][c];
    }
    double moved = 0;
    for (int j = 0; j < 4; ++j) x[j] += dx[j], moved = std::max(moved, std::fabs(dx[j]));
    if (moved <= kSettled) {
      const ZYLMathPoint p1 = s1->EvalPointAt(x[0], x[1]), p2 = s2->EvalPointAt(x[2], x[3]);
      if (p1.DistanceTo(p2) > resolution * kSettledGap || p1.DistanceTo(m) > reach) return false;
      std::copy(x, x + 4, uv);
      return true;
    }
  }
  return false;
}

}  // namespace

bool ZYLGeoOpGeneralFit(ZYLGeoFactory& f, ZYLSurface* s1, ZYLSurface* s2, double low, double high,
                        const std::function<void(double, double[4])>& at, double resolution,
                        ZYLGeoOpGeneralCurve& curve) {
  const double target = resolution * kGeneralCurveTarget, bound = resolution * kGeneralCurveAccuracy;
  // The best fit within the bound so far, while finer samplings still gain.
  ZYLPNurbs* kept[2] = {nullptr, nullptr};
  double keptError = 0, keptLow = low, keptHigh = high;
  const auto drop = [&f](ZYLPNurbs* (&q)[2]) {
    for (ZYLPNurbs*& c : q)
      if (c) f.Remove(static_cast<ZYLKRNObject*>(c)), c = nullptr;
  };
  const auto take = [&](ZYLPNurbs* (&q)[2], double from, double to) {
    curve = {{q[0], q[1]}, from, to};
    return true;
  };
  for (int n = ZYLGeoOpGeneralMinSamples; n <= ZYLGeoOpGeneralMaxSamples; n = 2 * n - 1) {
    std::vector<double> ts(n);
    std::vector<ZYLMathPoint2D> uvs[2];
    for (int k = 0; k < n; ++k) {
      ts[k] = low + (high - low) * k / (n - 1);
      double uv[4];
      at(ts[k], uv);
      uvs[0].emplace_back(uv[0], uv[1]), uvs[1].emplace_back(uv[2], uv[3]);
    }
    ZYLPNurbs* p[2] = {Interpolate(f, s1, uvs[0], ts), nullptr};
    if (p[0]) p[1] = Interpolate(f, s2, uvs[1], ts);
    if (!p[0] || !p[1]) {
      drop(p);
      if (kept[0]) return take(kept, keptLow, keptHigh);
      return false;
    }
    // The check, at the samples and half-way between them: both images
    // near the intersection point in their plane across the curve (the
    // interpolations of one curve stray alike between the samples, so
    // their distance alone tells too little), or near each other where
    // the surfaces touch and there is no single point.
    double error = 0;
    for (int k = 0; k + 1 < n; ++k)
      for (double t : {ts[k], 0.5 * (ts[k] + ts[k + 1])}) {
        const ZYLCrvParam at(t);
        const ZYLMathPoint a = p[0]->Eval(at), b = p[1]->Eval(at);
        ZYLSurParam q[2];
        p[0]->EvalParam(at, q[0]), p[1]->EvalParam(at, q[1]);
        double uv[4] = {q[0].GetParamU(), q[0].GetParamV(), q[1].GetParamU(), q[1].GetParamV()};
        const ZYLMathVector tangent = p[0]->EvalFirstDeriv(at);
        if (tangent.Norm() > 0 && RefineOnBoth(s1, s2, a, tangent, resolution, resolution, uv)) {
          const ZYLMathPoint x = s1->EvalPointAt(uv[0], uv[1]);
          error = std::max({error, a.DistanceTo(x), b.DistanceTo(x)});
        } else {
          error = std::max(error, a.DistanceTo(b));
        }
      }
    if (error <= target) {
      drop(kept);
      return take(p, ts.front(), ts.back());
    }
    // Within the bound: kept while a finer sampling at least halves the
    // error (a curve whose samples come with a kink converges no further).
    if (kept[0] && !(error <= keptError / 2)) {
      drop(p);
      return take(kept, keptLow, keptHigh);
    }
    if (error <= bound) {
      drop(kept);
      kept[0] = p[0], kept[1] = p[1], keptError = error, keptLow = ts.front(), keptHigh = ts.back();
    } else {
      drop(p);
    }
  }
  if (kept[0]) return take(kept, keptLow, keptHigh);
  return false;
}

bool ZYLGeoOpGeneralSurSur(ZYLGeoFactory& f, ZYLSurface* s1, const ZYLSurLimits& l1, ZYLSurface* s2,
                           const ZYLSurLimits& l2, double resolution, std::vector<ZYLGeoOpGeneralCurve>& curves,
                           std::vector<std::pair<ZYLSurParam, ZYLSurParam>>& points) {
  Handed h[2];
  if (!HandOver(s1, h[0]) || !HandOver(s2, h[1])) return false;
  std::vector<ZYLPCurve*> made;
  auto fail = [&] {
    for (ZYLPCurve* p : made) f.Remove(static_cast<ZYLKRNObject*>(p));
    curves.clear(), points.clear();
    return false;
  };
  try {
    GeomInt_IntSS intersection;
    double range[2][4];
    TheirRange(h[0], l1, range[0]), TheirRange(h[1], l2, range[1]);
    intersection.Perform(Trim(h[0], l1), Trim(h[1], l2), resolution * kGeneralCurveAccuracy / 10, Standard_True, Standard_True,
                         Standard_True);
    if (!intersection.IsDone()) return false;
    for (int i = 1; i <= intersection.NbLines(); ++i) {
      const Handle(Geom_Curve) c3 = intersection.Line(i);
      if (!intersection.HasLineOnS1(i) || !intersection.HasLineOnS2(i)) return fail();
      const double t0 = c3->FirstParameter(), t1 = c3->LastParameter();
      if (!std::isfinite(t0) || !std::isfinite(t1) || std::fabs(t1 - t0) > 2 * ZYLGeoInfinite) return fail();
      const Handle(Geom2d_Curve) c2[2] = {IntoRange(h[0], range[0], intersection.LineOnS1(i), t0, t1),
                                          IntoRange(h[1], range[1], intersection.LineOnS2(i), t0, t1)};
      if (c3->Value(t0).Distance(c3->Value(t1)) <= resolution && c3->Value(0.5 * (t0 + t1)).Distance(c3->Value(t0)) <= resolution)
        continue;  // a curve within the resolution is no curve
      // The algorithm's 3D curve may cut across the true one between its
      // own points (by more than it tells): samples are refined within a
      // tenth of its length (a sample taken to another branch would show
      // between the samples, where the check looks).
      double length = 0;
      for (int k = 0; k + 1 < ZYLGeoOpGeneralMinSamples; ++k)
        length += c3->Value(t0 + (t1 - t0) * k / (ZYLGeoOpGeneralMinSamples - 1))
                      .Distance(c3->Value(t0 + (t1 - t0) * (k + 1) / (ZYLGeoOpGeneralMinSamples - 1)));
      const double reach = std::max(resolution, 0.1 * length);
      ZYLGeoOpGeneralCurve fitted{};
      // Their p-curve on a surface of revolution may stray near a pole or
      // an apex the curve ends at (to the other hemisphere, or any
      // longitude): a sample of it off the curve, or turned by more than
      // kStrayTurn from the last sample, is then its point's own
      // parameters, following on from the last sample's; where the
      // surface is singular, with the u the curve reaches it with, seen a
      // little inside the curve.
      const auto singularAt = [](const ZYLSurface* s, const ZYLMathPoint& p, double uRef, ZYLSurParam& seen) {
        if (!ZYLGeoOpAnalytic::InverseOnSurface(s, p, uRef, seen)) return false;
        ZYLSurDerivs d;
        s->EvalUpTo(seen.GetParamU(), seen.GetParamV(), ZYLEvalFirstOrder, d);
        return d.Du.Norm() <= kSingularSpeed * d.Dv.Norm();
      };
      const auto pointAt = [&](double t) {
        const gp_Pnt q = c3->Value(t);
        return ZYLMathPoint(q.X(), q.Y(), q.Z());
      };
      bool own[2];
      for (int j = 0; j < 2; ++j) {
        const ZYLSurface* s = j == 0 ? s1 : s2;
        ZYLSurParam seen;
        own[j] = singularAt(s, pointAt(t0), 0, seen) || singularAt(s, pointAt(t1), 0, seen);
      }
      // Their p-curve may also run off the curve between two ends it
      // meets (on a sphere, from an end it gives beyond a pole, v = pi,
      // through the pole to the other): where one of its images lies
      // farther than reach from the curve, every sample is its point's own
      // parameters, u (a torus's v) taken nearest a walk of the curve's
      // points from end to end, its middle within the surface's limits.
      std::vector<ZYLSurParam> walk[2];
      for (int j = 0; j < 2; ++j) {
        const ZYLSurface* s = j == 0 ? s1 : s2;
        bool strays = false;
        for (int k = 0; k < kWalkSamples && !strays; ++k) {
          const double t = t0 + (t1 - t0) * k / (kWalkSamples - 1);
          const gp_Pnt2d w = c2[j]->Value(t);
          double u, v;
          h[j].Ours(w.X(), w.Y(), u, v);
          strays = s->EvalPointAt(u, v).DistanceTo(pointAt(t)) > reach;
        }
        if (!strays) continue;
        double lu, hu, lv, hv;
        (j == 0 ? l1 : l2).GetExtremities(lu, hu, lv, hv);
        const double periodU = ZYLGeoOpAnalytic::PeriodU(s), periodV = ZYLGeoOpAnalytic::PeriodV(s);
        ZYLSurParam seen(0.5 * (lu + hu), 0.5 * (lv + hv));
        for (int k = 0; k < kWalkSamples; ++k) {
          const ZYLSurParam last = seen;
          if (!ZYLGeoOpAnalytic::InverseOnSurface(s, pointAt(t0 + (t1 - t0) * k / (kWalkSamples - 1)),
                                                  last.GetParamU(), seen)) {
            walk[j].clear();
            break;
          }
          double v = seen.GetParamV();
          if (periodV > 0) v += periodV * std::round((last.GetParamV() - v) / periodV);
          seen = ZYLSurParam(seen.GetParamU(), v);
          walk[j].push_back(seen);
        }
        if (walk[j].empty()) continue;
        const ZYLSurParam& middle = walk[j][kWalkSamples / 2];
        const double shiftU = PeriodsInto(middle.GetParamU(), lu, hu, periodU > 0, periodU);
        const double shiftV = PeriodsInto(middle.GetParamV(), lv, hv, periodV > 0, periodV);
        for (ZYLSurParam& w : walk[j]) w = ZYLSurParam(w.GetParamU() + shiftU, w.GetParamV() + shiftV);
      }
      double previous[2][2] = {};
      const auto at = [&](double t, double uv[4]) {
        gp_Pnt q;
        gp_Vec tangent;
        c3->D1(t, q, tangent);
        const ZYLMathPoint point(q.X(), q.Y(), q.Z());
        for (int j = 0; j < 2; ++j) {
          const gp_Pnt2d w = c2[j]->Value(t);
          double* param = uv + 2 * j;
          h[j].Ours(w.X(), w.Y(), param[0], param[1]);
          const bool walked = !walk[j].empty();
          if (!own[j] && !walked) continue;
          const ZYLSurface* s = j == 0 ? s1 : s2;
          if (walked) {
            const auto k = static_cast<size_t>(std::lround((t - t0) / (t1 - t0) * (kWalkSamples - 1)));
            const ZYLSurParam& near = walk[j][std::min(k, walk[j].size() - 1)];
            previous[j][0] = near.GetParamU(), previous[j][1] = near.GetParamV();
          } else if (t == t0 || (s->EvalPointAt(param[0], param[1]).DistanceTo(point) <= reach &&
                                 std::fabs(param[0] - previous[j][0]) <= kStrayTurn)) {
            previous[j][0] = param[0], previous[j][1] = param[1];
            continue;
          }
          ZYLSurParam seen;
          const bool singular = singularAt(s, point, previous[j][0], seen);
          const double period = ZYLGeoOpAnalytic::PeriodV(s);
          double v = seen.GetParamV();
          if (period > 0) v += period * std::round((previous[j][1] - v) / period);
          param[0] = seen.GetParamU(), param[1] = v;
          if (singular && ZYLGeoOpAnalytic::InverseOnSurface(
                              s, pointAt(t + (2 * t < t0 + t1 ? 1 : -1) * kSingularStep * (t1 - t0)), param[0], seen))
            param[0] = seen.GetParamU();
          previous[j][0] = param[0], previous[j][1] = param[1];
        }
        if (tangent.Magnitude() > 0)
          RefineOnBoth(s1, s2, point, ZYLMathVector(tangent.X(), tangent.Y(), tangent.Z()), resolution, reach, uv);
      };
      if (!ZYLGeoOpGeneralFit(f, s1, s2, t0, t1, at, resolution, fitted)) return fail();
      made.push_back(fitted.pcurve[0]), made.push_back(fitted.pcurve[1]);
      curves.push_back(fitted);
    }
    for (int i = 1; i <= intersection.NbPoints(); ++i) {
      const gp_Pnt2d a = IntoRange(h[0], range[0], intersection.Pnt2d(i, Standard_True));
      const gp_Pnt2d b = IntoRange(h[1], range[1], intersection.Pnt2d(i, Standard_False));
      double u1, v1, u2, v2;
      h[0].Ours(a.X(), a.Y(), u1, v1), h[1].Ours(b.X(), b.Y(), u2, v2);
      const ZYLSurParam p1(u1, v1), p2(u2, v2);
      if (s1->EvalPoint(p1).DistanceTo(s2->EvalPoint(p2)) > resolution) return fail();
      points.emplace_back(p1, p2);
    }
  } catch (const Standard_Failure&) {
    return fail();
  }
  return true;
}

namespace {

// Open CASCADE's B-spline of the knot vector, the poles pole(i) and the
// weights weight(i) (1-based, one a control point).
template <class Pole, class Weight>
Handle(Geom_Curve) BSplineOf(const ZYLKnotVector& k, Pole pole, Weight weight) {
  const int np = k.GetNumberOfControlPoints();
  TColgp_Array1OfPnt poles(1, np);
  TColStd_Array1OfReal weights(1, np);
  for (int i = 1; i <= np; ++i) poles.SetValue(i, ToOcc(pole(i))), weights.SetValue(i, weight(i));
  const TColStd_Array1OfReal knots(k.GetKnots().front(), 1, k.GetNumberOfKnots());
  const TColStd_Array1OfInteger mults(k.GetMultiplicities().front(), 1, k.GetNumberOfKnots());
  return new Geom_BSplineCurve(poles, weights, knots, mults, k.GetDegree());
}

// A curve of Open CASCADE along the same parameter as ours (a line's is
// scaled: theirs = ours * |d|).
Handle(Geom_Curve) HandOverCurve(const ZYLCurve* c, double& scale) {
  scale = 1.0;
  switch (c->GetType()) {
    case ZYLGeoTypeLine: {
      const auto* l = static_cast<const ZYLLine*>(c);
      scale = l->GetDirection().Norm();
      return new Geom_Line(ToOcc(l->GetOrigin()), ToDir(l->GetDirection()));
    }
    case ZYLGeoTypeCircle: {
      const auto* k = static_cast<const ZYLCircle*>(c);
      return new Geom_Circle(gp_Ax2(ToOcc(k->GetCenter()), ToDir(k->GetNormal()), ToDir(k->GetAxisX())),
                             k->GetRadius());
    }
    case ZYLGeoTypeEllipse: {
      const auto* e = static_cast<const ZYLEllipse*>(c);
      if (e->GetMajorRadius() < e->GetMinorRadius()) return nullptr;
      return new Geom_Ellipse(gp_Ax2(ToOcc(e->GetCenter()), ToDir(e->GetNormal()), ToDir(e->GetAxisX())),
                              e->GetMajorRadius(), e->GetMinorRadius());
    }
    case ZYLGeoTypeNurbsCurve: {
      const auto* n = static_cast<const ZYLNurbsCurve*>(c);
      return BSplineOf(n->GetKnotVector(), [n](int i) { return n->GetControlPoint(i); },
                       [n](int i) { return n->GetWeight(i); });
    }
    case ZYLGeoTypePNurbs: {
      // On a plane: the same NURBS with its poles in space (a plane's
      // parameters map to space affinely).
      const auto* n = static_cast<const ZYLPNurbs*>(c);
      const auto* plane = dynamic_cast<const ZYLPlane*>(n->GetSurface());
      if (!plane) return nullptr;
      return BSplineOf(
          n->GetKnotVector(),
          [n, plane](int i) {
            const ZYLMathPoint2D q = n->GetControlPoint(i);
            return plane->EvalPoint(ZYLSurParam(q.GetX(), q.GetY()));
          },
          [n](int i) { return n->GetWeight(i); });
    }
    case ZYLGeoTypePLine: {
      // Along a parameter of a NURBS surface: its iso-curve, its knots
      // moved so that its parameter is the p-line's.
      const auto* l = static_cast<const ZYLPLine*>(c);
      const auto* nurbs = dynamic_cast<const ZYLNurbsSurface*>(l->GetSurface());
      Handed h;
      if (!nurbs || !HandOver(nurbs, h)) return nullptr;
      double u0, v0, du, dv;
      l->GetOrigin(u0, v0);
      l->GetDirection(du, dv);
      const bool alongU = std::fabs(dv) <= 0.0 && du != 0.0, alongV = std::fabs(du) <= 0.0 && dv != 0.0;
      if (!alongU && !alongV) return nullptr;
      Handle(Geom_BSplineCurve) iso =
          Handle(Geom_BSplineCurve)::DownCast(alongU ? h.surface->VIso(v0) : h.surface->UIso(u0));
      if (iso.IsNull()) return nullptr;
      // Theirs s = start + step t: t = (s - start) / step.
      const double start = alongU ? u0 : v0, step = alongU ? du : dv;
      if (step < 0) iso->Reverse();
      TColStd_Array1OfReal knots(1, iso->NbKnots());
      iso->Knots(knots);
      // Reversed, its parameter r = first + last - s (its knots still rise).
      const double flip = step < 0 ? iso->FirstParameter() + iso->LastParameter() : 0;
      for (int i = 1; i <= knots.Length(); ++i) knots(i) = ((step < 0 ? flip - knots(i) : knots(i)) - start) / step;
      iso->SetKnots(knots);
      return iso;
    }
    default: return nullptr;
  }
}

}  // namespace

namespace {

// The crossings of c (theirs = ours * scale) over [low, high] of ours with
// the surface, each checked through at, the curve's point at our
// parameter.
bool CrossCurveSurface(const Handle(Geom_Curve)& c, double scale, double low, double high,
                       const std::function<ZYLMathPoint(double)>& at, const ZYLSurface* surface,
                       const ZYLSurLimits& surLimits, double resolution, std::vector<ZYLGeoOpGeneralPoint>& points) {
  points.clear();
  Handed h;
  if (c.IsNull() || !HandOver(surface, h)) return false;
  try {
    const Handle(Geom_Curve) piece = new Geom_TrimmedCurve(c, low * scale, high * scale);
    double range[4];
    TheirRange(h, surLimits, range);
    GeomAPI_IntCS intersection(piece, Trim(h, surLimits));
    if (!intersection.IsDone() || intersection.NbSegments() > 0) return false;
    for (int i = 1; i <= intersection.NbPoints(); ++i) {
      double u, v, w;
      intersection.Parameters(i, u, v, w);
      ZYLGeoOpGeneralPoint p{w / scale, ZYLSurParam()};
      const gp_Pnt2d in = IntoRange(h, range, gp_Pnt2d(u, v));
      double ou, ov;
      h.Ours(in.X(), in.Y(), ou, ov);
      p.uv.SetParams(ou, ov);
      if (at(p.t).DistanceTo(surface->EvalPoint(p.uv)) > resolution) {
        points.clear();
        return false;
      }
      points.push_back(p);
    }
  } catch (const Standard_Failure&) {
    points.clear();
    return false;
  }
  return true;
}

}  // namespace

namespace {

// The samples of a curve Open CASCADE cannot take as it is (a p-curve)
// between finite limits, for the cubic that stands for it.
constexpr int kSampledCurveSamples = 65;
// Newton steps that bring a crossing found on that cubic onto the curve.
constexpr int kSampledCurveSteps = 8;

// The cubic through the curve's points at evenly spaced parameters, along
// the curve's own parameter; null when it cannot be made.
Handle(Geom_Curve) SampledCurve(const ZYLCurve* curve, double low, double high) {
  if (!std::isfinite(low + high) || !(high > low) || std::max(std::fabs(low), std::fabs(high)) >= ZYLGeoInfinite)
    return nullptr;
  Handle(TColgp_HArray1OfPnt) pts = new TColgp_HArray1OfPnt(1, kSampledCurveSamples);
  Handle(TColStd_HArray1OfReal) prm = new TColStd_HArray1OfReal(1, kSampledCurveSamples);
  for (int i = 0; i < kSampledCurveSamples; ++i) {
    const double t = low + (high - low) * i / (kSampledCurveSamples - 1);
    pts->SetValue(i + 1, ToOcc(curve->Eval(ZYLCrvParam(t))));
    prm->SetValue(i + 1, t);
  }
  GeomAPI_Interpolate interpolation(pts, prm, Standard_False, Precision::Confusion());
  interpolation.Perform();
  if (!interpolation.IsDone()) return nullptr;
  return Handle(Geom_Curve)(interpolation.Curve());
}

// A crossing of the cubic moved onto the curve itself: Newton steps on
// curve(t) = surface(u, v), kept when they settle within [low, high].
void RefineCrossing(const ZYLCurve* curve, double low, double high, const ZYLSurface* surface,
                    ZYLGeoOpGeneralPoint& p) {
  double x[3] = {p.t, p.uv.GetParamU(), p.uv.GetParamV()};
  for (int step = 0; step < kSampledCurveSteps; ++step) {
    const ZYLMathVector gap = curve->Eval(ZYLCrvParam(x[0])) - surface->EvalPoint(ZYLSurParam(x[1], x[2]));
    const ZYLMathVector dt = curve->EvalFirstDeriv(ZYLCrvParam(x[0]));
    ZYLMathVector du, dv;
    surface->EvalFirstDeriv(ZYLSurParam(x[1], x[2]), du, dv);
    // dt dx0 - du dx1 - dv dx2 = -gap, by Cramer's rule.
    const ZYLMathVector a = dt, b = du * -1.0, c = dv * -1.0;
    const double det = a * (b ^ c);
    if (!(std::fabs(det) > 0)) return;
    const ZYLMathVector r = gap * -1.0;
    x[0] += (r * (b ^ c)) / det, x[1] += (a * (r ^ c)) / det, x[2] += (a * (b ^ r)) / det;
  }
  if (!std::isfinite(x[0] + x[1] + x[2]) || x[0] < low || x[0] > high) return;
  const double before = curve->Eval(ZYLCrvParam(p.t)).DistanceTo(surface->EvalPoint(p.uv));
  const double after = curve->Eval(ZYLCrvParam(x[0])).DistanceTo(surface->EvalPoint(ZYLSurParam(x[1], x[2])));
  if (after <= before) p.t = x[0], p.uv.SetParams(x[1], x[2]);
}

}  // namespace

bool ZYLGeoOpGeneralCrvSur(const ZYLCurve* curve, const ZYLCrvLimits& limits, const ZYLSurface* surface,
                           const ZYLSurLimits& surLimits, double resolution, std::vector<ZYLGeoOpGeneralPoint>& points) {
  double scale = 1.0;
  Handle(Geom_Curve) c;
  bool sampled = false;
  try {
    c = HandOverCurve(curve, scale);
    if (c.IsNull() && curve->IsATypeOf(ZYLGeoCode::PCurve))
      c = SampledCurve(curve, limits.GetLow(), limits.GetHigh()), sampled = true;
  } catch (const Standard_Failure&) {
    c.Nullify();
  }
  const auto at = [curve](double t) { return curve->Eval(ZYLCrvParam(t)); };
  if (!CrossCurveSurface(c, scale, limits.GetLow(), limits.GetHigh(), at, surface, surLimits, resolution, points))
    return false;
  if (sampled)
    for (ZYLGeoOpGeneralPoint& p : points) RefineCrossing(curve, limits.GetLow(), limits.GetHigh(), surface, p);
  return true;
}

bool ZYLGeoOpGeneralConicSur(const ZYLGeoOpGeneralConic& conic, double low, double high, const ZYLSurface* surface,
                             const ZYLSurLimits& surLimits, double resolution,
                             std::vector<ZYLGeoOpGeneralPoint>& points) {
  double scale = 1.0;
  Handle(Geom_Curve) c;
  try {
    if (conic.circle) {
      c = new Geom_Circle(gp_Ax2(ToOcc(conic.p), ToDir(conic.x ^ conic.y), ToDir(conic.x)), conic.r);
    } else {
      scale = conic.d.Norm();
      c = new Geom_Line(ToOcc(conic.p), ToDir(conic.d));
    }
  } catch (const Standard_Failure&) {
    c.Nullify();
  }
  auto at = [&conic](double t) {
    return conic.circle ? conic.p + conic.x * (conic.r * std::cos(t)) + conic.y * (conic.r * std::sin(t))
                        : conic.p + conic.d * t;
  };
  return CrossCurveSurface(c, scale, low, high, at, surface, surLimits, resolution, points);
}

bool ZYLGeoOpGeneralInclusionSur(const ZYLSurface* surface, const ZYLMathPoint& point, const ZYLSurLimits& limits,
                                 double tol, std::vector<ZYLSurParam>& params) {
  Handed h;
  if (!HandOver(surface, h)) return false;
  try {
    GeomAPI_ProjectPointOnSurf projection(ToOcc(point), Trim(h, limits));
    for (int i = 1; i <= projection.NbPoints(); ++i) {
      if (projection.Distance(i) > tol) continue;
      double u, v, ou, ov;
      projection.Parameters(i, u, v);
      h.Ours(u, v, ou, ov);
      const ZYLSurParam p(ou, ov);
      if (surface->EvalPoint(p).DistanceTo(point) > tol) continue;
      bool known = false;
      for (const ZYLSurParam& q : params) known = known || (q.GetParamU() == ou && q.GetParamV() == ov);
      if (!known) params.push_back(p);
    }
  } catch (const Standard_Failure&) {
    return false;
  }
  return true;
}

bool ZYLGeoOpGeneralInclusionCrv(const ZYLCurve* curve, const ZYLMathPoint& point, const ZYLCrvLimits& limits,
                                 double tol, std::vector<double>& params) {
  double scale = 1.0;
  try {
    const Handle(Geom_Curve) c = HandOverCurve(curve, scale);
    if (c.IsNull()) return false;
    GeomAPI_ProjectPointOnCurve projection(ToOcc(point), c, limits.GetLow() * scale, limits.GetHigh() * scale);
    std::vector<double> found;
    for (int i = 1; i <= projection.NbPoints(); ++i)
      if (projection.Distance(i) <= tol) found.push_back(projection.Parameter(i) / scale);
    ZYLGeoOpGeneralKeepInclusions(curve, point, limits, tol, std::move(found), params);
  } catch (const Standard_Failure&) {
    return false;
  }
  return true;
}

void ZYLGeoOpGeneralKeepInclusions(const ZYLCurve* curve, const ZYLMathPoint& point, const ZYLCrvLimits& limits,
                                   double tol, std::vector<double> found, std::vector<double>& params) {
  for (double t : {limits.GetLow(), limits.GetHigh()})
    if (curve->Eval(ZYLCrvParam(t)).DistanceTo(point) <= tol) found.push_back(t);
  std::sort(found.begin(), found.end());
  for (double t : found) {
    const double pt = curve->ComputeParamTolerance(ZYLCrvParam(t), tol);
    if (params.empty() || t - params.back() > pt) params.push_back(t);
  }
}

namespace {

// A p-curve's parameter-plane curve along its parameter (a p-line's is
// scaled: theirs = ours * |d|), moved by (du, dv).
Handle(Geom2d_Curve) HandOverPCurve(const ZYLPCurve* c, double du, double dv, double& scale) {
  scale = 1.0;
  switch (c->GetType()) {
    case ZYLGeoTypePLine: {
      const auto* l = static_cast<const ZYLPLine*>(c);
      double u, v, a, b;
      l->GetOrigin(u, v), l->GetDirection(a, b);
      scale = std::hypot(a, b);
      return new Geom2d_Line(gp_Pnt2d(u + du, v + dv), gp_Dir2d(a, b));
    }
    case ZYLGeoTypePCircle: {
      const auto* k = static_cast<const ZYLPCircle*>(c);
      double u, v;
      k->GetCenter(u, v);
      return new Geom2d_Circle(gp_Ax22d(gp_Pnt2d(u + du, v + dv), gp_Dir2d(1, 0), gp_Dir2d(0, 1)), k->GetRadius());
    }
    case ZYLGeoTypePNurbs: {
      const auto* n = static_cast<const ZYLPNurbs*>(c);
      const ZYLKnotVector& k = n->GetKnotVector();
      const int np = n->GetNumberOfControlPoints();
      TColgp_Array1OfPnt2d poles(1, np);
      TColStd_Array1OfReal weights(1, np);
      for (int i = 1; i <= np; ++i) {
        const ZYLMathPoint2D p = n->GetControlPoint(i);
        poles.SetValue(i, gp_Pnt2d(p.GetX() + du, p.GetY() + dv));
        weights.SetValue(i, n->GetWeight(i));
      }
      const TColStd_Array1OfReal knots(k.GetKnots().front(), 1, k.GetNumberOfKnots());
      const TColStd_Array1OfInteger mults(k.GetMultiplicities().front(), 1, k.GetNumberOfKnots());
      return new Geom2d_BSplineCurve(poles, weights, knots, mults, k.GetDegree());
    }
    default: return nullptr;
  }
}

}  // namespace

namespace {

// The parameter of c2 (moved by du, dv) nearest the point (u, v), from t
// (Gauss-Newton steps), kept within l2; its distance in dist.
double ProjectOnPCurve(const ZYLPCurve* c2, const ZYLCrvLimits& l2, double du, double dv, double u, double v, double t,
                       double& dist) {
  constexpr int kSteps = 32;
  ZYLPCrvDerivs d;
  for (int i = 0; i < kSteps; ++i) {
    c2->EvalParamAt(t, d);
    const double ex = d.u + du - u, ey = d.v + dv - v, n2 = d.du * d.du + d.dv * d.dv;
    if (!(n2 > 0)) break;
    const double step = (d.du * ex + d.dv * ey) / n2;
    t = std::clamp(t - step, l2.GetLow(), l2.GetHigh());
    if (std::fabs(step) <= 1e-14 * (1.0 + std::fabs(t))) break;
  }
  c2->EvalParamAt(t, d);
  dist = std::hypot(d.u + du - u, d.v + dv - v);
  return t;
}

// The parameter of c (moved by du, dv) within l nearest the point (u, v):
// the nearest of evenly spread samples, then projection from there; its
// distance in dist.
double NearestOnPCurve(const ZYLPCurve* c, const ZYLCrvLimits& l, double du, double dv, double u, double v,
                       double& dist) {
  constexpr int kSamples = ZYLGeoOpGeneralMinSamples * 4;
  double best = l.GetLow(), bestDist = HUGE_VAL;
  ZYLPCrvDerivs d;
  for (int i = 0; i <= kSamples; ++i) {
    const double t = l.GetLow() + (l.GetHigh() - l.GetLow()) * i / kSamples;
    c->EvalParamAt(t, d);
    const double at = std::hypot(d.u + du - u, d.v + dv - v);
    if (at < bestDist) best = t, bestDist = at;
  }
  return ProjectOnPCurve(c, l, du, dv, u, v, best, dist);
}

// The couple of a curve reduced to one parameter (its limits equal) with
// the other: where its point lies within tol of the other curve (c2 moved
// by du, dv); no couple elsewhere.
void PointOfPCurves(const ZYLPCurve* c1, const ZYLCrvLimits& l1, const ZYLPCurve* c2, const ZYLCrvLimits& l2,
                    double du, double dv, double tol, std::vector<ZYLGeoOpGeneralCouple>& couples) {
  const bool point1 = !(l1.GetLow() < l1.GetHigh());
  ZYLPCrvDerivs d;
  double dist = 0;
  if (point1) {
    c1->EvalParamAt(l1.GetLow(), d);
    const double t2 = NearestOnPCurve(c2, l2, du, dv, d.u, d.v, dist);
    if (dist <= tol) couples.push_back({l1.GetLow(), t2});
    return;
  }
  c2->EvalParamAt(l2.GetLow(), d);
  const double t1 = NearestOnPCurve(c1, l1, 0, 0, d.u + du, d.v + dv, dist);
  if (dist <= tol) couples.push_back({t1, l2.GetLow()});
}

// Where c1 and c2 (moved by du, dv) meet on the stretch from (a1, a2) to
// (b1, b2) along which they stay within tol of each other: Newton steps on
// both parameters from its middle (t1, t2 of k) where they end inside both
// limits; else (the curves touch, or cross beyond an end of one) the
// couple where they come nearest along the stretch (the second parameter
// by projection): the nearest of its samples, refined between its
// neighbours. False when that is farther than tol.
bool MeetingOfPCurves(const ZYLPCurve* c1, const ZYLCrvLimits& l1, const ZYLPCurve* c2, const ZYLCrvLimits& l2,
                       double du, double dv, double tol, double a1, double b1, double a2, double b2,
                       ZYLGeoOpGeneralCouple& k) {
  constexpr int kSteps = 32;
  ZYLPCrvDerivs d1, d2;
  double t1 = k.t1, t2 = k.t2;
  for (int i = 0; i < kSteps; ++i) {
    c1->EvalParamAt(t1, d1), c2->EvalParamAt(t2, d2);
    const double ex = d1.u - d2.u - du, ey = d1.v - d2.v - dv;
    // d1 dt1 - d2 dt2 = -e
    const double det = d1.dv * d2.du - d1.du * d2.dv;
    if (!(std::fabs(det) > 0)) break;
    const double s1 = (ex * d2.dv - ey * d2.du) / det, s2 = (d1.du * ey - d1.dv * ex) / det;
    t1 += s1, t2 += s2;
    if (!std::isfinite(t1) || !std::isfinite(t2)) break;
    if (std::fabs(s1) <= 1e-14 * (1.0 + std::fabs(t1)) && std::fabs(s2) <= 1e-14 * (1.0 + std::fabs(t2))) break;
  }
  if (std::isfinite(t1) && std::isfinite(t2) && t1 >= l1.GetLow() && t1 <= l1.GetHigh() && t2 >= l2.GetLow() &&
      t2 <= l2.GetHigh()) {
    c1->EvalParamAt(t1, d1), c2->EvalParamAt(t2, d2);
    if (std::hypot(d1.u - d2.u - du, d1.v - d2.v - dv) <= tol) {
      k = {t1, t2};
      return true;
    }
  }
  // The distance from c1 at s1 to c2, the second parameter guessed along
  // the stretch.
  const auto apart = [&](double s1, double& on2) {
    c1->EvalParamAt(s1, d1);
    double dist = 0;
    on2 = ProjectOnPCurve(c2, l2, du, dv, d1.u, d1.v, b1 > a1 ? a2 + (s1 - a1) / (b1 - a1) * (b2 - a2) : a2, dist);
    return dist;
  };
  // The nearest of the stretch's samples, then a golden section search
  // between its neighbours.
  double best = HUGE_VAL, at = a1;
  for (int j = 0; j < ZYLGeoOpGeneralMinSamples; ++j) {
    const double s1 = a1 + (b1 - a1) * j / (ZYLGeoOpGeneralMinSamples - 1);
    double on2 = a2;
    const double dist = apart(s1, on2);
    if (dist < best) best = dist, at = s1, k = {s1, on2};
  }
  constexpr double kGolden = 0.6180339887498949;
  constexpr int kSections = 48;
  const double step = (b1 - a1) / (ZYLGeoOpGeneralMinSamples - 1);
  double lo = std::max(a1, at - step), hi = std::min(b1, at + step);
  double x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo), y1 = 0, y2 = 0;
  double f1 = apart(x1, y1), f2 = apart(x2, y2);
  for (int i = 0; i < kSections; ++i) {
    if (f1 <= f2) {
      hi = x2, x2 = x1, f2 = f1, y2 = y1;
      x1 = hi - kGolden * (hi - lo), f1 = apart(x1, y1);
    } else {
      lo = x1, x1 = x2, f1 = f2, y1 = y2;
      x2 = lo + kGolden * (hi - lo), f2 = apart(x2, y2);
    }
  }
  if (f1 < best) best = f1, k = {x1, y1};
  if (f2 < best) best = f2, k = {x2, y2};
  return best <= tol;
}

}  // namespace

bool ZYLGeoOpGeneralPCrvPCrv(const ZYLPCurve* c1, const ZYLCrvLimits& l1, const ZYLPCurve* c2,
                             const ZYLCrvLimits& l2, double du, double dv, double tol,
                             std::vector<ZYLGeoOpGeneralCouple>& couples, std::vector<ZYLGeoOpGeneralCommon>& commons) {
  double s1 = 1.0, s2 = 1.0;
  // A curve limited to one parameter is a point, which a trimmed curve
  // cannot hold: it is met where it lies on the other curve.
  if (!(l1.GetLow() < l1.GetHigh()) || !(l2.GetLow() < l2.GetHigh())) {
    PointOfPCurves(c1, l1, c2, l2, du, dv, tol, couples);
    return true;
  }
  try {
    const Handle(Geom2d_Curve) a = HandOverPCurve(c1, 0, 0, s1);
    const Handle(Geom2d_Curve) b = HandOverPCurve(c2, du, dv, s2);
    if (a.IsNull() || b.IsNull()) return false;
    const Handle(Geom2d_Curve) ta = new Geom2d_TrimmedCurve(a, l1.GetLow() * s1, l1.GetHigh() * s1);
    const Handle(Geom2d_Curve) tb = new Geom2d_TrimmedCurve(b, l2.GetLow() * s2, l2.GetHigh() * s2);
    Geom2dAPI_InterCurveCurve intersection(ta, tb, tol);
    for (int i = 1; i <= intersection.NbPoints(); ++i) {
      const IntRes2d_IntersectionPoint& p = intersection.Intersector().Point(i);
      const ZYLGeoOpGeneralCouple k{p.ParamOnFirst() / s1, p.ParamOnSecond() / s2};
      ZYLPCrvDerivs d1, d2;
      c1->EvalParamAt(k.t1, d1), c2->EvalParamAt(k.t2, d2);
      if (std::hypot(d1.u - d2.u - du, d1.v - d2.v - dv) > tol) return false;
      couples.push_back(k);
    }
    // The points answered as stretches, kept apart until every stretch has
    // taken off the points found on it.
    std::vector<ZYLGeoOpGeneralCouple> contacts;
    for (int i = 1; i <= intersection.NbSegments(); ++i) {
      const IntRes2d_IntersectionSegment& g = intersection.Intersector().Segment(i);
      if (!g.HasFirstPoint() || !g.HasLastPoint()) return false;
      double a1 = g.FirstPoint().ParamOnFirst() / s1, b1 = g.LastPoint().ParamOnFirst() / s1;
      double a2 = g.FirstPoint().ParamOnSecond() / s2, b2 = g.LastPoint().ParamOnSecond() / s2;
      if (a1 > b1) std::swap(a1, b1), std::swap(a2, b2);
      // Curves that cross, or touch, stay within tol of each other over a
      // stretch about the point where they meet, which the intersector may
      // answer as a common part. Curves that share a part run along each
      // other: where their directions part at the stretch's middle or at
      // either end, the stretch is that one point.
      const auto parting = [&](double t1, double t2) {
        ZYLPCrvDerivs p1, p2;
        c1->EvalParamAt(t1, p1);
        double dist = 0;
        const double on2 = ProjectOnPCurve(c2, l2, du, dv, p1.u, p1.v, t2, dist);
        c2->EvalParamAt(on2, p2);
        const double n1 = std::hypot(p1.du, p1.dv), n2 = std::hypot(p2.du, p2.dv);
        return n1 > 0 && n2 > 0 && std::fabs(p1.du * p2.dv - p1.dv * p2.du) > ZYLGeoOpAngleTolerance * n1 * n2;
      };
      if (parting(0.5 * (a1 + b1), 0.5 * (a2 + b2)) || parting(a1, a2) || parting(b1, b2)) {
        ZYLPCrvDerivs m1;
        c1->EvalParamAt(0.5 * (a1 + b1), m1);
        double dist = 0;
        ZYLGeoOpGeneralCouple k{0.5 * (a1 + b1), ProjectOnPCurve(c2, l2, du, dv, m1.u, m1.v, 0.5 * (a2 + b2), dist)};
        if (!MeetingOfPCurves(c1, l1, c2, l2, du, dv, tol, a1, b1, a2, b2, k)) return false;
        // A point the intersector found on the stretch is that one.
        std::erase_if(couples, [&](const ZYLGeoOpGeneralCouple& c) { return c.t1 >= a1 && c.t1 <= b1; });
        contacts.push_back(k);
        continue;
      }
      ZYLGeoOpGeneralCommon common;
      double previous = a2;
      for (int j = 0; j < ZYLGeoOpGeneralMinSamples; ++j) {
        const double r = static_cast<double>(j) / (ZYLGeoOpGeneralMinSamples - 1);
        const double t1 = a1 + r * (b1 - a1);
        ZYLPCrvDerivs d1;
        c1->EvalParamAt(t1, d1);
        double dist = 0;
        const double t2 = ProjectOnPCurve(c2, l2, du, dv, d1.u, d1.v, a2 + r * (b2 - a2), dist);
        if (dist > tol) return false;
        if (j > 1 && (t2 - previous) * (b2 - a2) < 0) return false;  // the second must run one way
        previous = t2;
        common.samples.push_back({t1, t2});
      }
      commons.push_back(std::move(common));
    }
    couples.insert(couples.end(), contacts.begin(), contacts.end());
  } catch (const Standard_Failure&) {
    return false;
  }
  return true;
}
