// The exact operations on NURBS forms, computed through Open CASCADE's
// B-spline curves and surfaces, and the exact forms of analytic geometry.
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <algorithm>
#include <cmath>

#include "ZYLCircle.h"
#include "ZYLEllipse.h"
#include "ZYLGeoOpErrors.h"
#include "ZYLGeoTypes.h"
#include "ZYLLine.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsForms.h"
#include "ZYLNurbsSurface.h"
#include "ZYLPlane.h"
#include "ZYLSplineCurve.h"

namespace {

gp_Pnt ToOcc(const ZYLMathPoint& p) { return gp_Pnt(p.GetX(), p.GetY(), p.GetZ()); }
ZYLMathPoint FromOcc(const gp_Pnt& p) { return ZYLMathPoint(p.X(), p.Y(), p.Z()); }

// Never returns, which is why the functions ending in a catch that calls it need no return
// statement after it.
[[noreturn]] void Bad(const char* op, const char* what) { ZYLGeoOpBadInput(op, what); }

// Builds a new Open CASCADE curve holding its own copy of the values, so callers may clamp, cut or
// reverse it in place without touching the form. op is the operation named in the error.
Handle(Geom_BSplineCurve) ToOcc(const ZYLNurbsCurveForm& f, const char* op) {
  // Checked before the arrays are sized: they take their bounds from the pole count, and the
  // weights are read at each pole's index.
  if (!ZYLNurbsKernel::IsValid(f)) Bad(op, "form");
  const int n = static_cast<int>(f.poles.size());
  const ZYLKnotVector& k = f.knots;
  TColgp_Array1OfPnt poles(1, n);
  for (int i = 1; i <= n; ++i) poles.SetValue(i, ToOcc(f.poles[i - 1]));
  TColStd_Array1OfReal knots(1, k.GetNumberOfKnots());
  TColStd_Array1OfInteger mults(1, k.GetNumberOfKnots());
  for (int i = 1; i <= k.GetNumberOfKnots(); ++i)
    knots.SetValue(i, k.GetKnotValue(i)), mults.SetValue(i, k.GetKnotMultiplicity(i));
  // A periodic vector's poles wrap: the last degree of them lead on to the
  // first ones again.
  const Standard_Boolean periodic = k.IsPeriodic() ? Standard_True : Standard_False;
  // Open CASCADE checks knots, multiplicities and degree by its own rules when constructing, so a
  // form that passed IsValid can still be refused here. That refusal becomes the same "form"
  // error.
  try {
    if (!f.IsRational()) return new Geom_BSplineCurve(poles, knots, mults, k.GetDegree(), periodic);
    TColStd_Array1OfReal weights(1, n);
    for (int i = 1; i <= n; ++i) weights.SetValue(i, f.weights[i - 1]);
    // The constructor looks at the weights itself and treats equal ones as non-rational, so such a
    // curve comes back from FromOcc with empty weights.
    return new Geom_BSplineCurve(poles, weights, knots, mults, k.GetDegree(), periodic);
  } catch (const Standard_Failure&) {
    Bad(op, "form");
  }
}

// The unclamped ends of a curve made clamped (its range kept).
Handle(Geom_BSplineCurve) Clamp(const Handle(Geom_BSplineCurve) & c) {
  // Has to come first: unwrapping rewrites the knots and multiplicities that the test below reads.
  if (c->IsPeriodic()) c->SetNotPeriodic();
  const int d = c->Degree();
  // Cutting a curve to its own full range raises both end knots to multiplicity degree + 1 and
  // moves no point. Example: degree 3 over the simple knots 0 to 7 has the range [3, 4];
  // afterwards the knots are 3 and 4 with multiplicities 4 and 4. The handle's curve is changed in
  // place and the same handle returned.
  if (c->Multiplicity(1) < d + 1 || c->Multiplicity(c->NbKnots()) < d + 1)
    c->Segment(c->FirstParameter(), c->LastParameter());
  return c;
}

// The same surface with clamped ends in each direction (its range kept).
void ClampSurface(const Handle(Geom_BSplineSurface) & s) {
  if (s->IsUPeriodic()) s->SetUNotPeriodic();
  if (s->IsVPeriodic()) s->SetVNotPeriodic();
  const int du = s->UDegree(), dv = s->VDegree();
  // One unclamped end in either direction is enough, since the single Segment below clamps all
  // four.
  if (s->UMultiplicity(1) < du + 1 || s->UMultiplicity(s->NbUKnots()) < du + 1 || s->VMultiplicity(1) < dv + 1 ||
      s->VMultiplicity(s->NbVKnots()) < dv + 1) {
    double a = 0, b = 0, c = 0, d = 0;
    // Bounds gives the u range in a, b and the v range in c, d, the order Segment takes them in.
    s->Bounds(a, b, c, d);
    s->Segment(a, b, c, d);
  }
}

// A periodic curve comes out clamped: its poles unwrapped over its range.
ZYLNurbsCurveForm FromOcc(const Handle(Geom_BSplineCurve) & c) {
  // Unwraps the caller's curve in place, before any count is read. A curve that is not periodic is
  // copied with the end multiplicities it has.
  if (c->IsPeriodic()) Clamp(c);
  ZYLNurbsCurveForm f;
  std::vector<double> knots(c->NbKnots());
  std::vector<int32_t> mults(c->NbKnots());
  for (int i = 1; i <= c->NbKnots(); ++i) knots[i - 1] = c->Knot(i), mults[i - 1] = c->Multiplicity(i);
  f.knots = ZYLKnotVector(c->Degree(), knots, mults);
  f.poles.resize(c->NbPoles());
  for (int i = 1; i <= c->NbPoles(); ++i) f.poles[i - 1] = FromOcc(c->Pole(i));
  // The weights stay empty otherwise, which is how a form says that it is not rational.
  if (c->IsRational()) {
    f.weights.resize(c->NbPoles());
    for (int i = 1; i <= c->NbPoles(); ++i) f.weights[i - 1] = c->Weight(i);
  }
  return f;
}

// Surface counterpart of the curve conversion: a new object from a checked form, with refusals by
// Open CASCADE raised as "form" errors.
Handle(Geom_BSplineSurface) ToOcc(const ZYLNurbsSurfaceForm& f, const char* op) {
  if (!ZYLNurbsKernel::IsValid(f)) Bad(op, "form");
  const int nu = f.CountU(), nv = f.CountV();
  TColgp_Array2OfPnt poles(1, nu, 1, nv);
  TColStd_Array2OfReal weights(1, nu, 1, nv);
  for (int i = 1; i <= nu; ++i)
    for (int j = 1; j <= nv; ++j) {
      // Turns the 1-based pair (i, j) into the row-by-row index. With nv = 4, pole (2, 3) is at 1
      // * 4 + 3 - 1 = 6.
      const size_t at = static_cast<size_t>(i - 1) * nv + j - 1;
      poles.SetValue(i, j, ToOcc(f.poles[at]));
      // Weights are handed over in every case, 1.0 when the form has none. The constructor finds
      // out from the values whether the surface is rational, so all ones still give a non-rational
      // one.
      weights.SetValue(i, j, f.IsRational() ? f.weights[at] : 1.0);
    }
  const auto arrays = [](const ZYLKnotVector& k, TColStd_Array1OfReal& kn, TColStd_Array1OfInteger& m) {
    for (int i = 1; i <= k.GetNumberOfKnots(); ++i)
      kn.SetValue(i, k.GetKnotValue(i)), m.SetValue(i, k.GetKnotMultiplicity(i));
  };
  TColStd_Array1OfReal uk(1, f.knotsU.GetNumberOfKnots()), vk(1, f.knotsV.GetNumberOfKnots());
  TColStd_Array1OfInteger um(1, f.knotsU.GetNumberOfKnots()), vm(1, f.knotsV.GetNumberOfKnots());
  arrays(f.knotsU, uk, um);
  arrays(f.knotsV, vk, vm);
  try {
    return new Geom_BSplineSurface(poles, weights, uk, vk, um, vm, f.knotsU.GetDegree(), f.knotsV.GetDegree(),
                                   f.knotsU.IsPeriodic() ? Standard_True : Standard_False,
                                   f.knotsV.IsPeriodic() ? Standard_True : Standard_False);
  } catch (const Standard_Failure&) {
    Bad(op, "form");
  }
}

// Inverse of the surface conversion. A surface periodic in either direction is clamped in place
// first, so the counts read below are those of the unwrapped surface.
ZYLNurbsSurfaceForm FromOcc(const Handle(Geom_BSplineSurface) & s) {
  if (s->IsUPeriodic() || s->IsVPeriodic()) ClampSurface(s);
  ZYLNurbsSurfaceForm f;
  // Reads one direction through the accessors passed in, as Open CASCADE has separate calls for
  // the u and v knots.
  const auto vector = [](int degree, int n, auto knot, auto mult) {
    std::vector<double> k(n);
    std::vector<int32_t> m(n);
    for (int i = 1; i <= n; ++i) k[i - 1] = knot(i), m[i - 1] = mult(i);
    return ZYLKnotVector(degree, k, m);
  };
  f.knotsU = vector(
      s->UDegree(), s->NbUKnots(), [&](int i) { return s->UKnot(i); }, [&](int i) { return s->UMultiplicity(i); });
  f.knotsV = vector(
      s->VDegree(), s->NbVKnots(), [&](int i) { return s->VKnot(i); }, [&](int i) { return s->VMultiplicity(i); });
  const int nu = s->NbUPoles(), nv = s->NbVPoles();
  f.poles.resize(static_cast<size_t>(nu) * nv);
  // A surface rational in just one direction still needs a weight for each pole, so either flag
  // fills the whole array.
  if (s->IsURational() || s->IsVRational()) f.weights.resize(f.poles.size());
  for (int i = 1; i <= nu; ++i)
    for (int j = 1; j <= nv; ++j) {
      const size_t at = static_cast<size_t>(i - 1) * nv + j - 1;
      f.poles[at] = FromOcc(s->Pole(i, j));
      if (!f.weights.empty()) f.weights[at] = s->Weight(i, j);
    }
  return f;
}

// Tells whether [a, b] is a non-empty piece of [first, last], allowing for rounding at the ends.
// The slack is 1e-9, scaled up with ranges longer than 1: over [0, 100] it is 1e-7, so a = -5e-8
// passes. Callers then pull such values back to the true ends. A NaN in a or b fails the
// comparisons and gives false.
bool InRange(double first, double last, double a, double b) {
  const double slack = Precision::PConfusion() * std::max(1.0, std::fabs(last - first));
  return a < b && a >= first - slack && b <= last + slack;
}

}  // namespace

// Read from the knot vector at each call and not stored, so replacing the knots, as MapRange does,
// needs no other update.
double ZYLNurbsCurveForm::First() const {
  double a = 0, b = 0;
  knots.GetParamRange(a, b);
  return a;
}

double ZYLNurbsCurveForm::Last() const {
  double a = 0, b = 0;
  knots.GetParamRange(a, b);
  return b;
}

int ZYLNurbsKernel::IsValid(const ZYLNurbsCurveForm& f) {
  const int32_t n = f.knots.GetNumberOfControlPoints();
  // The count is tested before the cast, because a negative one would turn into a huge size_t.
  return n > 0 && ZYLArePolesValid(f.poles, f.weights, static_cast<size_t>(n)) ? 1 : 0;
}

int ZYLNurbsKernel::IsValid(const ZYLNurbsSurfaceForm& f) {
  const int32_t nu = f.knotsU.GetNumberOfControlPoints(), nv = f.knotsV.GetNumberOfControlPoints();
  return nu > 0 && nv > 0 && ZYLArePolesValid(f.poles, f.weights, static_cast<size_t>(nu) * nv) ? 1 : 0;
}

// Each call checks and converts the whole form, so evaluating at many parameters pays that cost
// every time. t is not compared with the range here.
ZYLMathPoint ZYLNurbsKernel::Eval(const ZYLNurbsCurveForm& form, double t, ZYLMathVector* d1) {
  const Handle(Geom_BSplineCurve) c = ToOcc(form, "NurbsFormEval");
  gp_Pnt p;
  gp_Vec v;
  c->D1(t, p, v);
  if (d1) *d1 = ZYLMathVector(v.X(), v.Y(), v.Z());
  return FromOcc(p);
}

ZYLMathPoint ZYLNurbsKernel::Eval(const ZYLNurbsSurfaceForm& form, double u, double v) {
  return FromOcc(ToOcc(form, "NurbsFormEval")->Value(u, v));
}

ZYLNurbsCurveForm ZYLNurbsKernel::Segment(const ZYLNurbsCurveForm& form, double a, double b) {
  const Handle(Geom_BSplineCurve) c = ToOcc(form, "NurbsFormSegment");
  // Raised before anything is cut. An empty or reversed [a, b] fails here too, not just one lying
  // outside.
  if (!InRange(c->FirstParameter(), c->LastParameter(), a, b)) Bad("NurbsFormSegment", "range");
  try {
    if (c->IsPeriodic()) c->SetNotPeriodic();
    // The max and min remove the overshoot that InRange tolerates, so the cut never asks for
    // parameters beyond the curve's ends.
    c->Segment(std::max(a, c->FirstParameter()), std::min(b, c->LastParameter()));
  } catch (const Standard_Failure&) {
    Bad("NurbsFormSegment", "range");
  }
  return FromOcc(c);
}

ZYLNurbsCurveForm ZYLNurbsKernel::Reversed(const ZYLNurbsCurveForm& form) {
  const Handle(Geom_BSplineCurve) c = ToOcc(form, "NurbsFormReverse");
  // Knots are mirrored within the range, so the new curve at t gives the old point at first + last
  // - t. Over [2, 5] an inner knot at 3 moves to 4, and the ends stay 2 and 5.
  c->Reverse();
  return FromOcc(c);
}

ZYLNurbsCurveForm ZYLNurbsKernel::Refined(const ZYLNurbsCurveForm& form, int32_t degree,
                                          const std::vector<double>& knots, const std::vector<int32_t>& mults) {
  // Clamped before refining, so an unclamped or periodic form comes out clamped even when there is
  // nothing to raise or insert.
  const Handle(Geom_BSplineCurve) c = Clamp(ToOcc(form, "NurbsFormRefine"));
  try {
    // Done before the insertion because raising the degree raises the multiplicity of each knot by
    // the same amount. From degree 2 to 3, a simple inner knot becomes double, and asking for
    // multiplicity 2 there then adds nothing. In the other order the requested multiplicities
    // would grow afterwards. A degree at or below the present one is ignored.
    if (degree > c->Degree()) c->IncreaseDegree(degree);
    if (!knots.empty()) {
      TColStd_Array1OfReal k(1, static_cast<int>(knots.size()));
      TColStd_Array1OfInteger m(1, static_cast<int>(knots.size()));
      // mults is read at each index of knots, so it needs at least as many entries.
      for (size_t i = 0; i < knots.size(); ++i)
        k.SetValue(static_cast<int>(i) + 1, knots[i]), m.SetValue(static_cast<int>(i) + 1, mults[i]);
      // The last argument makes the multiplicities targets to reach and not amounts to add. A
      // value within the tolerance of an existing knot counts as that knot, which prevents two
      // nearly equal knots.
      c->InsertKnots(k, m, Precision::PConfusion(), Standard_False);
    }
  } catch (const Standard_Failure&) {
    Bad("NurbsFormRefine", "knots");
  }
  return FromOcc(c);
}

void ZYLNurbsKernel::MapRange(ZYLNurbsCurveForm& form, double a, double b) {
  const double first = form.First(), last = form.Last();
  // Written as negated comparisons so that NaN bounds are refused along with empty ranges. It also
  // keeps the division below from dividing by zero.
  if (!(a < b) || !(first < last)) Bad("NurbsFormMapRange", "range");
  const double scale = (b - a) / (last - first);
  std::vector<double> knots = form.knots.GetKnots();
  // Taking [0, 2] onto [10, 14] gives scale 2, so a knot at 1 lands on 12. Knots of an unclamped
  // vector that lie outside the range follow the same map, which keeps the spacing ratios and so
  // the points.
  for (double& k : knots) k = a + (k - first) * scale;
  form.knots = ZYLKnotVector(form.knots.GetDegree(), knots, form.knots.GetMultiplicities());
}

double ZYLNurbsKernel::Length(const ZYLNurbsCurveForm& form, double a, double b) {
  const Handle(Geom_BSplineCurve) c = ToOcc(form, "NurbsFormLength");
  // Reached after the conversion, so an invalid form raises even for an empty range. A reversed or
  // NaN range has length 0.
  if (!(a < b)) return 0.0;
  GeomAdaptor_Curve adaptor(c);
  return GCPnts_AbscissaPoint::Length(adaptor, a, b, Precision::Confusion());
}

// Where this returns 0, form has not been written to; the NURBS and spline branch works on a
// separate value until it is sure of the result.
int ZYLNurbsKernel::ExactForm(const ZYLCurve* curve, const ZYLCrvLimits& limits, ZYLNurbsCurveForm& form) {
  if (!curve) return 0;
  const double a = limits.GetLow(), b = limits.GetHigh();
  const bool finite = std::isfinite(a) && std::isfinite(b) && a < b;
  switch (curve->GetType()) {
    case ZYLGeoTypeLine: {
      if (!finite) return 0;
      const auto* line = static_cast<const ZYLLine*>(curve);
      const ZYLMathPoint o = line->GetOrigin();
      const ZYLMathVector d = line->GetDirection();
      // One linear span with poles at the two limits gives o + d * t at each t, so the parameter
      // is unchanged. For [2, 5] the poles are o + 2d and o + 5d, and t = 3 gives o + 3d.
      form.knots = ZYLKnotVector(1, {a, b}, {2, 2});
      form.poles = {o + d * a, o + d * b};
      form.weights.clear();
      return 1;
    }
    case ZYLGeoTypeCircle:
    case ZYLGeoTypeEllipse: {
      // The slack lets a full turn through when its limits carry rounding; anything longer is
      // declined.
      if (!finite || b - a > 2 * M_PI + Precision::PConfusion()) return 0;
      ZYLMathPoint center;
      ZYLMathVector x, y;
      double rx = 0, ry = 0;
      if (curve->GetType() == ZYLGeoTypeCircle) {
        const auto* c = static_cast<const ZYLCircle*>(curve);
        center = c->GetCenter(), x = c->GetAxisX(), y = c->GetAxisY(), rx = ry = c->GetRadius();
      } else {
        const auto* e = static_cast<const ZYLEllipse*>(curve);
        center = e->GetCenter(), x = e->GetAxisX(), y = e->GetAxisY(), rx = e->GetMajorRadius(),
        ry = e->GetMinorRadius();
      }
      // P(t) = c + rx cos t X + ry sin t Y: the unit arc's poles mapped so.
      std::vector<std::pair<double, double>> unit;
      // Writes the knots and weights straight into the form. They need no further change, because
      // an affine map of a rational curve acts on its poles alone.
      UnitArc(a, b, form.knots, unit, form.weights);
      form.poles.clear();
      // For a quarter arc from 0, the middle unit pole is (1, 1); with rx = 3 and ry = 2 it
      // becomes center + 3x + 2y.
      for (const auto& [cx, cy] : unit) form.poles.push_back(center + x * (rx * cx) + y * (ry * cy));
      return 1;
    }
    case ZYLGeoTypeNurbsCurve:
    case ZYLGeoTypeSplineCurve: {
      ZYLNurbsCurveForm whole;
      if (curve->GetType() == ZYLGeoTypeNurbsCurve) {
        const auto* n = static_cast<const ZYLNurbsCurve*>(curve);
        whole.knots = n->GetKnotVector();
        whole.poles = n->GetControlPoints();
        if (n->IsRational())
          for (int32_t i = 1; i <= n->GetNumberOfControlPoints(); ++i) whole.weights.push_back(n->GetWeight(i));
      } else {
        // A spline is a non-rational B-spline through its points.
        const auto* spline = static_cast<const ZYLSplineCurve*>(curve);
        whole.knots = spline->GetKnotVector();
        whole.poles = spline->GetControlPoints();
        // Checked here so that a spline without a usable knot vector gives 0, where Segment would
        // raise.
        if (!whole.knots.IsValid()) return 0;
      }
      const double first = whole.First(), last = whole.Last();
      // Unlike the kinds above, limits that are not finite or not increasing select the whole
      // curve. Finite ones are intersected with its range: a curve over [0, 10] with limits [-5,
      // 4] gives [0, 4]. Limits that miss the range, such as [12, 15], leave lo = 12 and hi = 10,
      // and Segment raises "range".
      const double lo = finite ? std::max(a, first) : first, hi = finite ? std::min(b, last) : last;
      const int32_t d = whole.knots.GetDegree();
      const bool clamped = whole.knots.GetKnotMultiplicity(1) == d + 1 &&
                           whole.knots.GetKnotMultiplicity(whole.knots.GetNumberOfKnots()) == d + 1;
      // A clamped curve wanted in full is copied as it is, which avoids the round trip through
      // Open CASCADE and leaves its values untouched. Anything else goes through Segment, which
      // also does the clamping.
      form = (clamped && lo == first && hi == last) ? whole : Segment(whole, lo, hi);
      return 1;
    }
    default:
      return 0;
  }
}

int ZYLNurbsKernel::ExactForm(const ZYLSurface* surface, const ZYLSurLimits& limits, ZYLNurbsSurfaceForm& form) {
  if (!surface) return 0;
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  limits.GetExtremities(u0, u1, v0, v1);
  // Stricter than for curves: a limit whose magnitude reaches ZYLGeoInfinite also counts as
  // unbounded, though it is a finite number.
  const bool finite = std::isfinite(u0) && std::isfinite(u1) && std::isfinite(v0) && std::isfinite(v1) && u0 < u1 &&
                      v0 < v1 && std::fabs(u0) < ZYLGeoInfinite && std::fabs(u1) < ZYLGeoInfinite &&
                      std::fabs(v0) < ZYLGeoInfinite && std::fabs(v1) < ZYLGeoInfinite;
  switch (surface->GetType()) {
    case ZYLGeoTypePlane: {
      if (!finite) return 0;
      form.knotsU = ZYLKnotVector(1, {u0, u1}, {2, 2});
      form.knotsV = ZYLKnotVector(1, {v0, v1}, {2, 2});
      // v runs fastest, as the row-by-row pole order requires; swapping the two middle points
      // would exchange the roles of u and v. A plane is linear in both parameters, so the four
      // corners reproduce it exactly.
      form.poles = {surface->EvalPointAt(u0, v0), surface->EvalPointAt(u0, v1), surface->EvalPointAt(u1, v0),
                    surface->EvalPointAt(u1, v1)};
      form.weights.clear();
      return 1;
    }
    case ZYLGeoTypeCylinder:
    case ZYLGeoTypeCone:
    case ZYLGeoTypeSphere:
    case ZYLGeoTypeTorus:
      return finite ? QuadricForm(surface, u0, u1, v0, v1, form) : 0;
    case ZYLGeoTypeNurbsSurface: {
      const auto* n = static_cast<const ZYLNurbsSurface*>(surface);
      ZYLNurbsSurfaceForm whole;
      whole.knotsU = n->GetKnotVectorU();
      whole.knotsV = n->GetKnotVectorV();
      whole.poles = n->GetControlPoints();
      // u is the outer loop so that each weight lands at the index of its pole.
      if (n->IsRational())
        for (int32_t i = 1; i <= whole.CountU(); ++i)
          for (int32_t j = 1; j <= whole.CountV(); ++j) whole.weights.push_back(n->GetWeight(i, j));
      double fu0 = 0, fu1 = 0, fv0 = 0, fv1 = 0;
      whole.knotsU.GetParamRange(fu0, fu1);
      whole.knotsV.GetParamRange(fv0, fv1);
      // Unbounded limits keep the full range, and finite ones are intersected with it in each
      // direction. If nothing is left in one of them, Segment raises.
      if (finite) fu0 = std::max(fu0, u0), fu1 = std::min(fu1, u1), fv0 = std::max(fv0, v0), fv1 = std::min(fv1, v1);
      form = Segment(whole, fu0, fu1, fv0, fv1);
      return 1;
    }
    default:
      return 0;
  }
}

ZYLNurbsSurfaceForm ZYLNurbsKernel::Segment(const ZYLNurbsSurfaceForm& form, double u0, double u1, double v0,
                                            double v1) {
  const Handle(Geom_BSplineSurface) s = ToOcc(form, "NurbsFormSegment");
  double a = 0, b = 0, c = 0, d = 0;
  s->Bounds(a, b, c, d);
  if (!InRange(a, b, u0, u1) || !InRange(c, d, v0, v1)) Bad("NurbsFormSegment", "range");
  try {
    if (s->IsUPeriodic()) s->SetUNotPeriodic();
    if (s->IsVPeriodic()) s->SetVNotPeriodic();
    // As for curves, the max and min take away the overshoot that the range check tolerates.
    s->Segment(std::max(a, u0), std::min(b, u1), std::max(c, v0), std::min(d, v1));
  } catch (const Standard_Failure&) {
    Bad("NurbsFormSegment", "range");
  }
  return FromOcc(s);
}

std::vector<ZYLNurbsCurveForm> ZYLNurbsKernel::Lines(const ZYLNurbsSurfaceForm& form, bool alongU) {
  const int nu = form.CountU(), nv = form.CountV();
  const int count = alongU ? nv : nu, length = alongU ? nu : nv;
  std::vector<ZYLNurbsCurveForm> lines(count);
  for (int l = 0; l < count; ++l) {
    ZYLNurbsCurveForm& line = lines[l];
    line.knots = alongU ? form.knotsU : form.knotsV;
    line.poles.resize(length);
    if (form.IsRational()) line.weights.resize(length);
    for (int k = 0; k < length; ++k) {
      const size_t at = alongU ? static_cast<size_t>(k) * nv + l : static_cast<size_t>(l) * nv + k;
      line.poles[k] = form.poles[at];
      if (form.IsRational()) line.weights[k] = form.weights[at];
    }
  }
  return lines;
}

// Inverse of Lines, with the same index formulas. across is the knot vector of the other
// direction, so it must call for exactly as many control points as there are lines.
ZYLNurbsSurfaceForm ZYLNurbsKernel::FromLines(const std::vector<ZYLNurbsCurveForm>& lines, bool alongU,
                                              const ZYLKnotVector& across) {
  if (lines.empty() || static_cast<int32_t>(lines.size()) != across.GetNumberOfControlPoints())
    Bad("NurbsFormFromLines", "line count");
  const ZYLKnotVector& along = lines.front().knots;
  bool rational = false;
  for (const ZYLNurbsCurveForm& line : lines) {
    // The surface has a single knot vector along the lines, so all must agree on it, and equal
    // pole counts keep the copy below within each line.
    if (!(line.knots == along) || line.poles.size() != lines.front().poles.size())
      Bad("NurbsFormFromLines", "knot vectors");
    rational = rational || line.IsRational();
  }
  ZYLNurbsSurfaceForm form;
  form.knotsU = alongU ? along : across;
  form.knotsV = alongU ? across : along;
  const int count = static_cast<int>(lines.size()), length = static_cast<int>(lines.front().poles.size());
  const int nv = alongU ? count : length;
  form.poles.resize(static_cast<size_t>(count) * length);
  if (rational) form.weights.resize(form.poles.size());
  for (int l = 0; l < count; ++l)
    for (int k = 0; k < length; ++k) {
      const size_t at = alongU ? static_cast<size_t>(k) * nv + l : static_cast<size_t>(l) * nv + k;
      form.poles[at] = lines[l].poles[k];
      // Once one line has weights the surface needs them everywhere; Weight supplies 1.0 for the
      // lines that have none.
      if (rational) form.weights[at] = lines[l].Weight(k);
    }
  return form;
}

double ZYLNurbsKernel::IsoLength(const ZYLNurbsSurfaceForm& form, bool alongU, double fixed, double a, double b) {
  const Handle(Geom_BSplineSurface) s = ToOcc(form, "NurbsFormIsoLength");
  if (!(a < b)) return 0.0;
  try {
    // The names cross over: the curve running along u is the one at constant v, hence VIso for
    // alongU.
    GeomAdaptor_Curve adaptor(alongU ? s->VIso(fixed) : s->UIso(fixed));
    return GCPnts_AbscissaPoint::Length(adaptor, a, b, Precision::Confusion());
  } catch (const Standard_Failure&) {
    Bad("NurbsFormIsoLength", "parameter");
  }
}

// Walks the runs from left to right and stretches each by its own factor. Example: degree 3, knots
// 0, 1, 2, 4 with multiplicities 4, 1, 3, 4, and arc lengths 10 over [0, 2] and 3 over [2, 4]. The
// knot at 1 cuts nothing; the first run has scale 5, the second 1.5, and the result is 0, 5, 10,
// 13.
std::vector<double> ZYLNurbsKernel::ArcLengthKnots(const ZYLKnotVector& knots,
                                                   const std::function<double(double, double)>& length) {
  const std::vector<double>& k = knots.GetKnots();
  const std::vector<int32_t>& m = knots.GetMultiplicities();
  const size_t n = k.size();
  std::vector<double> out(n);
  if (n == 0) return out;
  out[0] = k[0];
  size_t start = 0;
  for (size_t i = 1; i < n; ++i) {
    // The last knot closes its run whatever its multiplicity, so no span is left over. At a lower
    // inner multiplicity the poles act on both sides of the knot, and different factors there
    // would move the points.
    if (i + 1 < n && m[i] < knots.GetDegree()) continue;
    // The run [start, i].
    const double old = k[i] - k[start];
    double arc = old > 0.0 ? length(k[start], k[i]) : 0.0;
    // Also catches a NaN or infinite length; falling back to the parameter length makes the scale
    // 1 and keeps the new knots finite and increasing.
    if (!(arc > 0.0) || !std::isfinite(arc)) arc = old;
    const double scale = old > 0.0 ? arc / old : 1.0;
    // Builds on out[start], already set by the run before, so a stretched run shifts all later
    // ones and the knots stay in order.
    for (size_t j = start + 1; j <= i; ++j) out[j] = out[start] + (k[j] - k[start]) * scale;
    start = i;
  }
  return out;
}
