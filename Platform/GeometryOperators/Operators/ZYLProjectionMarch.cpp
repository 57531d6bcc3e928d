/*
 * Projects a curve orthogonally onto a limited surface and turns the result into p-curves. Run
 * walks the curve in even samples, each foot seeding the next through FootAt, joins neighbouring
 * samples that project into parts and moves the parts' ends outwards by bisection. Refine then
 * fills each part with feet until a cubic through them is close enough, and MakePCurve, called
 * afterwards by the owner of the parts, interpolates the same feet in the factory. Foot is the
 * solver behind all of it: it writes the parameters it reached even when it answers false.
 */
#include "ZYLProjectionMarch.h"

#include <Geom2dAPI_Interpolate.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_HArray1OfPnt2d.hxx>

#include <algorithm>
#include <cmath>

#include "ZYLCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKnotVector.h"
#include "ZYLNurbsCurve.h"
#include "ZYLSurface.h"

namespace {
constexpr int kMarchSamples = 64;            // first sampling of the curve
constexpr int kMarchGrid = 24;               // grid of the first foot's search
constexpr int kMarchNewtonSteps = 40;
constexpr int kMarchBisections = 50;
constexpr int kFirstFeetPerPart = 9;
// The feet double by 2n - 1, so 9, 17, 33 and so on meets 2049 exactly on the ninth try.
constexpr int kMaxFeetPerPart = 2049;
constexpr double kMarchOrthogonality = 1e-7;  // cosine between the gap and the tangent plane
}  // namespace

// The curve and the surface are held by reference and must outlive the march; the limits are
// copied out as plain numbers.
ZYLProjectionMarch::ZYLProjectionMarch(const ZYLCurve& curve, const ZYLCrvLimits& limits, ZYLSurface& surface,
                                       const ZYLSurLimits& surLimits, double tolerance)
    : _curve(curve), _a(limits.GetLow()), _b(limits.GetHigh()), _surface(surface), _tolerance(tolerance) {
  surLimits.GetExtremities(_lu, _hu, _lv, _hv);
}

void ZYLProjectionMarch::SetInitialPoint(const ZYLSurParam& uv, double t) {
  _hasInitial = true, _initialUV = uv, _initialT = t;
}

// Minimises half the squared distance to the point by Newton steps in (u, v), clamped to the
// limits. The answer is true only for an orthogonal foot strictly inside, which is what lets Run
// tell a projecting sample from one stuck at a border.
bool ZYLProjectionMarch::Foot(const ZYLMathPoint& point, const ZYLSurParam* guess, ZYLSurParam& foot) const {
  double u = 0, v = 0;
  if (guess) {
    u = guess->GetParamU(), v = guess->GetParamV();
  } else {
    double best = -1;
    for (int i = 0; i <= kMarchGrid; ++i)
      for (int j = 0; j <= kMarchGrid; ++j) {
        const double gu = _lu + (_hu - _lu) * i / kMarchGrid, gv = _lv + (_hv - _lv) * j / kMarchGrid;
        const double d = (_surface.EvalPointAt(gu, gv) - point).SquareNorm();
        // The negative start value marks that nothing is kept yet; among equal distances the first
        // grid node wins.
        if (best < 0 || d < best) best = d, u = gu, v = gv;
      }
  }
  const double tu = 1e-12 * std::max(1.0, _hu - _lu), tv = 1e-12 * std::max(1.0, _hv - _lv);
  bool atBorder = false;
  for (int step = 0; step < kMarchNewtonSteps; ++step) {
    ZYLSurDerivs d;
    _surface.EvalUpTo(u, v, ZYLEvalSecondOrder, d);
    const ZYLMathVector gap = d.P - point;
    const double fu = gap * d.Du, fv = gap * d.Dv;
    // Second derivatives of half the squared distance. The gap terms carry the surface's
    // curvature; on a plane with orthonormal Du and Dv they vanish, leaving a = c = 1 and b = 0,
    // and one step lands on the foot.
    const double a = d.Du * d.Du + gap * d.Duu, b = d.Du * d.Dv + gap * d.Duv, c = d.Dv * d.Dv + gap * d.Dvv;
    double det = a * c - b * b;
    double du, dv;
    // A positive a and determinant mean the distance is convex here, so the Newton step heads for
    // a minimum and not for a saddle or a farthest point.
    if (std::fabs(det) > 1e-300 && a > 0 && det > 0) {
      du = -(c * fu - b * fv) / det, dv = -(a * fv - b * fu) / det;
    } else {  // not convex here: a gradient step
      const double s = 1.0 / std::max(d.Du * d.Du + d.Dv * d.Dv, 1e-300);
      du = -fu * s, dv = -fv * s;
    }
    const double nu = std::clamp(u + du, _lu, _hu), nv = std::clamp(v + dv, _lv, _hv);
    // Records whether the last step was cut by the limits, for the case below where the point lies
    // on the surface.
    atBorder = nu != u + du || nv != v + dv;
    const bool still = std::fabs(nu - u) <= tu && std::fabs(nv - v) <= tv;
    u = nu, v = nv;
    if (still) break;
  }
  foot.SetParams(u, v);
  // Orthogonal: the gap has no component in the tangent plane, and the foot
  // is not held at the limits.
  ZYLSurDerivs d;
  _surface.EvalUpTo(u, v, ZYLEvalFirstOrder, d);
  const ZYLMathVector gap = d.P - point;
  const double g = gap.Norm();
  // With almost no gap its direction is only rounding noise, so the cosine test means nothing. The
  // foot counts if the last step was not clamped or if it lies strictly inside.
  if (g <= _tolerance * 1e-3) return !atBorder || (u > _lu && u < _hu && v > _lv && v < _hv);
  const double su = d.Du.Norm(), sv = d.Dv.Norm();
  if (!(su > 0) || !(sv > 0)) return false;
  // The cosines are compared multiplied out, so a small gap or tangent is never divided by.
  const bool orthogonal = std::fabs(gap * d.Du) <= kMarchOrthogonality * g * su && std::fabs(gap * d.Dv) <= kMarchOrthogonality * g * sv;
  return orthogonal && u > _lu && u < _hu && v > _lv && v < _hv;
}

// Following the guess is cheap and stays on the same branch of the surface; the grid search takes
// over when that fails, as after a jump.
bool ZYLProjectionMarch::FootAt(double t, const ZYLSurParam* guess, ZYLSurParam& foot) const {
  const ZYLMathPoint p = _curve.Eval(ZYLCrvParam(t));
  if (guess && Foot(p, guess, foot)) return true;
  return Foot(p, nullptr, foot);
}

std::vector<ZYLProjectionPart> ZYLProjectionMarch::Run() {
  std::vector<ZYLProjectionPart> parts;
  // Infinite bounds would make the even sampling meaningless, so they end here with no part.
  if (!(_a < _b) || !std::isfinite(_a) || !std::isfinite(_b) || !std::isfinite(_lu) || !std::isfinite(_hu) ||
      !std::isfinite(_lv) || !std::isfinite(_hv) || !(_lu < _hu) || !(_lv < _hv))
    return parts;
  std::vector<double> ts(kMarchSamples + 1);
  std::vector<ZYLSurParam> feet(kMarchSamples + 1);
  std::vector<bool> on(kMarchSamples + 1);
  const ZYLSurParam* guess = nullptr;
  for (int i = 0; i <= kMarchSamples; ++i) {
    ts[i] = _a + (_b - _a) * i / kMarchSamples;
    if (_hasInitial && i == 0) guess = &_initialUV;
    on[i] = FootAt(ts[i], guess, feet[i]);
    // The foot is passed on even if the sample did not project, since Foot still filled it in. The
    // vector was sized beforehand, so the pointer stays valid.
    guess = &feet[i];
  }
  // The end of a run of projecting samples between t (projecting, foot at
  // uv) and t' (not): bisection on the foot's being inside.
  auto edge = [&](double tin, ZYLSurParam uv, double tout) {
    // Throughout, tin projects with foot uv and tout does not. Foot is called without the grid
    // fallback, so the search cannot hop to another branch, and the returned pair is always a true
    // foot.
    for (int k = 0; k < kMarchBisections; ++k) {
      const double mid = 0.5 * (tin + tout);
      ZYLSurParam foot;
      if (Foot(_curve.Eval(ZYLCrvParam(mid)), &uv, foot)) tin = mid, uv = foot;
      else tout = mid;
    }
    return std::make_pair(tin, uv);
  };
  for (int i = 0; i <= kMarchSamples;) {
    if (!on[i]) {
      ++i;
      continue;
    }
    int j = i;
    while (j < kMarchSamples && on[j + 1]) ++j;
    ZYLProjectionPart part;
    auto start = i > 0 ? edge(ts[i], feet[i], ts[i - 1]) : std::make_pair(ts[i], feet[i]);
    auto end = j < kMarchSamples ? edge(ts[j], feet[j], ts[j + 1]) : std::make_pair(ts[j], feet[j]);
    part.t0 = start.first, part.t1 = end.first;
    // Drops parts of practically no length, which also keeps MakePCurve's division by the span
    // away from zero.
    if (part.t1 - part.t0 > 1e-9 * (_b - _a)) {
      part.t = {part.t0, part.t1};
      part.uv = {start.second, end.second};
      Refine(part);
      parts.push_back(std::move(part));
    }
    i = j + 1;
  }
  return parts;
}

void ZYLProjectionMarch::Refine(ZYLProjectionPart& part) const {
  // Even feet over the part, doubled until the cubic through them follows
  // the feet between them within the tolerance.
  for (int n = kFirstFeetPerPart; n <= kMaxFeetPerPart; n = 2 * n - 1) {
    std::vector<double> t(n);
    std::vector<ZYLSurParam> uv(n);
    uv[0] = part.uv.front();
    uv[n - 1] = part.uv.back();
    t[0] = part.t0, t[n - 1] = part.t1;
    for (int k = 1; k < n - 1; ++k) {
      t[k] = part.t0 + (part.t1 - part.t0) * k / (n - 1);
      // Followed from the previous foot: inside a part every foot is
      // orthogonal up to rounding, and the nearest one is kept anyway.
      Foot(_curve.Eval(ZYLCrvParam(t[k])), &uv[k - 1], uv[k]);
    }
    // Stored before the check, so the part holds the densest feet tried however the loop ends.
    part.t = t, part.uv = uv;
    if (n == kMaxFeetPerPart) break;
    // The p-curve between the feet against the true feet.
    bool within = true;
    try {
      Handle(TColgp_HArray1OfPnt2d) points = new TColgp_HArray1OfPnt2d(1, n);
      Handle(TColStd_HArray1OfReal) params = new TColStd_HArray1OfReal(1, n);
      for (int k = 0; k < n; ++k)
        points->SetValue(k + 1, gp_Pnt2d(uv[k].GetParamU(), uv[k].GetParamV())), params->SetValue(k + 1, t[k]);
      Geom2dAPI_Interpolate interpolate(points, params, Standard_False, 1e-12);
      interpolate.Perform();
      // A refused interpolation is not an end: the loop goes on with twice the intervals.
      if (!interpolate.IsDone()) continue;
      Handle(Geom2d_BSplineCurve) c = interpolate.Curve();
      for (int k = 0; k + 1 < n && within; ++k) {
        const double tm = 0.5 * (t[k] + t[k + 1]);
        ZYLSurParam foot;
        Foot(_curve.Eval(ZYLCrvParam(tm)), &uv[k], foot);
        const gp_Pnt2d q = c->Value(tm);
        // Compared in space and not in (u, v), so the tolerance is a length whatever the surface's
        // parametrisation. With feet at 0, 1, 2 the tests fall at 0.5 and 1.5, farthest from the
        // interpolated feet.
        within = _surface.EvalPointAt(q.X(), q.Y()).DistanceTo(_surface.EvalPoint(foot)) <= _tolerance;
      }
    } catch (const Standard_Failure&) {
      within = false;
    }
    if (within) break;
  }
  part.maxDistance = 0;
  for (size_t k = 0; k < part.t.size(); ++k)
    part.maxDistance =
        std::max(part.maxDistance, _curve.Eval(ZYLCrvParam(part.t[k])).DistanceTo(_surface.EvalPoint(part.uv[k])));
}

// Uses the same feet, parameters and settings as the check in Refine, so the curve built is the
// one measured there.
ZYLPCurve* ZYLProjectionMarch::MakePCurve(ZYLGeoFactory& factory, const ZYLProjectionPart& part) const {
  const int n = static_cast<int>(part.t.size());
  Handle(Geom2d_BSplineCurve) c;
  try {
    Handle(TColgp_HArray1OfPnt2d) points = new TColgp_HArray1OfPnt2d(1, n);
    Handle(TColStd_HArray1OfReal) params = new TColStd_HArray1OfReal(1, n);
    for (int k = 0; k < n; ++k)
      points->SetValue(k + 1, gp_Pnt2d(part.uv[k].GetParamU(), part.uv[k].GetParamV())),
          params->SetValue(k + 1, part.t[k]);
    Geom2dAPI_Interpolate interpolate(points, params, Standard_False, 1e-12);
    interpolate.Perform();
    if (interpolate.IsDone()) c = interpolate.Curve();
  } catch (const Standard_Failure&) {
    c.Nullify();
  }
  if (c.IsNull()) {
    // Feet the interpolation refuses: the straight p-line between the ends,
    // on the curve's parameter.
    const double span = part.t1 - part.t0;
    const double du = (part.uv.back().GetParamU() - part.uv.front().GetParamU()) / span;
    const double dv = (part.uv.back().GetParamV() - part.uv.front().GetParamV()) / span;
    // The origin is the line carried back to parameter 0. For t from 2 to 4 and u from 1 to 5, du
    // is 2 and the origin's u is -3, which gives 1 at t = 2 and 5 at t = 4.
    const ZYLSurParam origin(part.uv.front().GetParamU() - du * part.t0, part.uv.front().GetParamV() - dv * part.t0);
    return factory.CreatePLine(&_surface, origin, du, dv, ZYLCrvLimits(part.t0, part.t1));
  }
  std::vector<double> knots;
  std::vector<int32_t> mults;
  // Open CASCADE numbers knots and poles from 1, hence the loops up to and including the count.
  for (int i = 1; i <= c->NbKnots(); ++i) knots.push_back(c->Knot(i)), mults.push_back(c->Multiplicity(i));
  std::vector<ZYLMathPoint2D> poles;
  for (int i = 1; i <= c->NbPoles(); ++i) poles.emplace_back(c->Pole(i).X(), c->Pole(i).Y());
  return factory.CreatePNurbs(&_surface, ZYLKnotVector(c->Degree(), knots, mults), poles, {},
                              ZYLCrvLimits(part.t0, part.t1));
}
