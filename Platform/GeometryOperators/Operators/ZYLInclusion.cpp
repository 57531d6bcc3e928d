/*
 * Finds where a point lies on a curve or surface, tells whether two points coincide, and finds the
 * point of a curve nearest to a given one. Constructors check their input, take limits from the
 * geometry where limits apply, and run at once for skill 0. An inclusion's Compute fills _params
 * and then passes its size to SetCount; the getters read _params at the index Current() gives, so
 * the two must stay in step. Setting new limits drops the earlier result, and Run is needed again
 * before reading.
 */
#include "ZYLInclusion.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "ZYLCircle.h"
#include "ZYLDistanceMinPtSur.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpAnalytic.h"
#include "ZYLGeoOpGeneral.h"
#include "ZYLGeoTypes.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLProjectionPtCrv.h"
#include "ZYLSurface.h"

ZYLCGAMEM_DEFINE_POOL(ZYLInclusionPtCrv, ZYLGeoOpPoolChunk)
ZYLCGAMEM_DEFINE_POOL(ZYLInclusionPtPCrv, ZYLGeoOpPoolChunk)
ZYLCGAMEM_DEFINE_POOL(ZYLInclusionPtSur, ZYLGeoOpPoolChunk)
ZYLCGAMEM_DEFINE_POOL(ZYLConfusionPtOnCrvPtOnCrv, ZYLGeoOpPoolChunk)
ZYLCGAMEM_DEFINE_POOL(ZYLDistanceMinPtCrv, ZYLGeoOpPoolChunk)

namespace {

// The search of a curve no closed form solves: its samples, and the
// refinement's end as a share of its parameter range.
constexpr int DistanceCurveSamples = 256;
// Multiplied by the width of the limits: over [0, 10] the search is given 1e-11.
constexpr double DistanceCurveTolerance = 1e-12;

}  // namespace

using namespace ZYLGeoOpAnalytic;

namespace {
// One sum tests all three coordinates: a NaN or an infinity in one of them cannot be cancelled by
// the others, since infinity minus infinity is NaN.
bool Finite(const ZYLMathPoint& p) { return std::isfinite(p.GetX() + p.GetY() + p.GetZ()); }

// A curve neither a closed form nor the general slice takes (a p-curve the
// general slice made) between finite limits: the feet of the point's
// perpendiculars on it within the tolerance, and the limits themselves
// when the point is there, in increasing order, one per parameter
// tolerance.
bool ProjectedInclusion(ZYLGeoFactory* factory, const ZYLMathPoint& point, ZYLCurve* curve,
                        const ZYLCrvLimits& limits, double tol, std::vector<double>& params) {
  // False here means the curve cannot be handled, and Compute then raises NotSupported.
  if (!std::isfinite(limits.GetLow() + limits.GetHigh()) ||
      std::max(std::fabs(limits.GetLow()), std::fabs(limits.GetHigh())) >= ZYLGeoInfinite)
    return false;
  // Skill 1 keeps the constructor from running, so that the limits are set before the explicit
  // Run.
  ZYLProjectionPtCrv projection(factory, point, curve, nullptr, 1);
  projection.SetLimits(limits);
  projection.Run();
  std::vector<double> found;
  projection.BeginningSolution();
  // The projection gives feet at whatever distance; those farther than the tolerance are not
  // inclusions.
  while (projection.NextSolution())
    if (projection.GetDistance() <= tol) {
      ZYLCrvParam t;
      projection.GetParam(t);
      found.push_back(t.GetParam());
    }
  ZYLGeoOpGeneralKeepInclusions(curve, point, limits, tol, std::move(found), params);
  // True means solved, not found: an empty params is a valid answer of no solution.
  return true;
}
}  // namespace

// --- solutions

int ZYLGeoOpSolutions::GetNumberOfSolutions() const {
  RequireRun();
  return _count;
}
// Puts the cursor before the first solution, so NextSolution comes before the first read, as in
// the loop of ProjectedInclusion.
void ZYLGeoOpSolutions::BeginningSolution() {
  RequireRun();
  _cursor.Reset();
}
int ZYLGeoOpSolutions::NextSolution() {
  RequireRun();
  return _cursor.Next(static_cast<size_t>(_count));
}
size_t ZYLGeoOpSolutions::Current() const {
  RequireRun();
  return _cursor.Current(static_cast<size_t>(_count), Name(), "solution");
}

// --- point in curve

ZYLInclusionPtCrv::ZYLInclusionPtCrv(NoRun, const char* name, ZYLGeoFactory* factory, const ZYLMathPoint& point,
                                     ZYLCurve* curve, ZYLEdgeCurve* edge, double tolerance, int skill)
    : ZYLGeoOpSolutions(factory, skill, name), _point(point), _curve(curve), _edge(edge), _tolerance(tolerance) {
  // This must precede the call to GetLimits below, which goes through the pointer.
  if (!curve) ZYLGeoOpBadInput(Name(), "null curve");
  if (!Finite(point)) ZYLGeoOpBadInput(Name(), "point");
  // Written as a negated comparison so that a NaN tolerance is refused too; tolerance <= 0.0 would
  // let it through.
  if (!(tolerance > 0.0) || !std::isfinite(tolerance)) ZYLGeoOpBadInput(Name(), "tolerance");
  // An edge curve given as its own curve needs no orientation; otherwise an orientation of 0 marks
  // a curve that is not one of its components.
  if (edge && edge != curve && !edge->GetOrientation(curve)) ZYLGeoOpBadInput(Name(), "curve not in the edge curve");
  _limits = curve->GetLimits();
}

ZYLInclusionPtCrv::ZYLInclusionPtCrv(ZYLGeoFactory* factory, const ZYLMathPoint& point, ZYLCurve* curve,
                                     ZYLEdgeCurve* edge, double tolerance, int, int skill)
    : ZYLInclusionPtCrv(NoRun{}, "ZYLInclusionPtCrv", factory, point, curve, edge, tolerance, skill) {
  // Run from here and not from a base constructor, where a virtual call would not yet reach this
  // class's Compute.
  RunIfSkill0();
}

void ZYLInclusionPtCrv::SetLimits(const ZYLCrvLimits& limits) {
  if (limits.IsEmpty() || !std::isfinite(limits.GetLow() + limits.GetHigh())) ZYLGeoOpBadInput(Name(), "limits");
  _limits = limits;
  Invalidate();
}

// The solvers are tried in order: closed form, general slice, projection. Each answers false for a
// curve it does not take, and the first to answer true ends the chain, even with no solution
// found. NotSupported is raised only when all three decline.
void ZYLInclusionPtCrv::Compute() {
  _params.clear();
  if (!CurveInclusion(_curve, _point, _limits, _tolerance, _params) &&
      !ZYLGeoOpGeneralInclusionCrv(_curve, _point, _limits, _tolerance, _params) &&
      !ProjectedInclusion(GetFactory(), _point, _curve, _limits, _tolerance, _params))
    ZYLGeoOpNotSupported(Name(), KindName(_curve));
  // Also resets the cursor, so a walk starts afresh after each run.
  SetCount(static_cast<int>(_params.size()));
}

void ZYLInclusionPtCrv::GetParam(ZYLCrvParam& param) const { param.SetParam(_params[Current()]); }

// The edge curve given at construction comes first, then the curve itself when it is an edge
// curve; with neither the answer is null. Each call creates a new point.
ZYLPointOnEdgeCurve* ZYLInclusionPtCrv::GetPointOnEdgeCurve() {
  const double t = _params[Current()];
  ZYLEdgeCurve* edge = _edge;
  if (!edge && _curve->IsATypeOf(ZYLGeoCode::EdgeCurve)) edge = static_cast<ZYLEdgeCurve*>(_curve);
  if (!edge) return nullptr;
  ZYLCrvParam onEdge(t);
  // Solutions are parameters of the curve searched, so they are converted when the edge curve is
  // another object.
  if (edge != _curve) edge->GetParamFromCurve(_curve, ZYLCrvParam(t), onEdge);
  return GetFactory()->CreatePointOnEdgeCurve(edge, onEdge);
}

// The base needs the point before its own null check can run, hence the test inside the argument:
// a null curve passes a default point and the base then raises the error. Only the point in space
// is kept, so two surface parameters of one place give the same solutions.
ZYLInclusionPtPCrv::ZYLInclusionPtPCrv(ZYLGeoFactory* factory, const ZYLSurParam& point, ZYLPCurve* curve,
                                       double tolerance, int skill)
    : ZYLInclusionPtCrv(NoRun{}, "ZYLInclusionPtPCrv", factory,
                        curve && curve->GetSurface() ? curve->GetSurface()->EvalPoint(point) : ZYLMathPoint(), curve,
                        nullptr, tolerance, skill) {
  RunIfSkill0();
}

// --- point in surface

ZYLInclusionPtSur::ZYLInclusionPtSur(ZYLGeoFactory* factory, const ZYLMathPoint& point, ZYLSurface* surface,
                                     double tolerance, int, int skill)
    : ZYLGeoOpSolutions(factory, skill, "ZYLInclusionPtSur"), _point(point), _surface(surface),
      _tolerance(tolerance) {
  if (!surface) ZYLGeoOpBadInput(Name(), "null surface");
  if (!Finite(point)) ZYLGeoOpBadInput(Name(), "point");
  if (!(tolerance > 0.0) || !std::isfinite(tolerance)) ZYLGeoOpBadInput(Name(), "tolerance");
  _limits = surface->GetLimits();
  RunIfSkill0();
}

void ZYLInclusionPtSur::SetLimits(const ZYLSurLimits& limits) {
  // Unlike curve limits, these are not tested for finite bounds.
  if (limits.IsEmpty()) ZYLGeoOpBadInput(Name(), "limits");
  _limits = limits;
  Invalidate();
}

// Two solvers only, closed form then general slice; there is no projection to fall back on as for
// curves.
void ZYLInclusionPtSur::Compute() {
  _params.clear();
  if (!SurfaceInclusion(_surface, _point, _limits, _tolerance, _params) &&
      !ZYLGeoOpGeneralInclusionSur(_surface, _point, _limits, _tolerance, _params))
    ZYLGeoOpNotSupported(Name(), KindName(_surface));
  SetCount(static_cast<int>(_params.size()));
}

void ZYLInclusionPtSur::GetParam(ZYLSurParam& param) const { param = _params[Current()]; }

ZYLPointOnSurface* ZYLInclusionPtSur::GetPointOnSurface() {
  return GetFactory()->CreatePointOnSurface(_surface, _params[Current()]);
}

// --- confusion of two points

ZYLConfusionPtOnCrvPtOnCrv::ZYLConfusionPtOnCrvPtOnCrv(ZYLGeoFactory* factory, ZYLPoint* first, ZYLPoint* second,
                                                       ZYLCurve*, double tolerance, int skill)
    : ZYLGeoOperator(factory, skill, "ZYLConfusionPtOnCrvPtOnCrv"), _tolerance(tolerance) {
  if (!first || !second) ZYLGeoOpBadInput(Name(), "null point");
  if (!(tolerance > 0.0)) ZYLGeoOpBadInput(Name(), "tolerance");
  // The coordinates are copied, so a later Run compares the points as they stood at construction.
  _a = first->GetMathPoint(), _b = second->GetMathPoint();
  RunIfSkill0();
}

ZYLConfusionPtOnCrvPtOnCrv::ZYLConfusionPtOnCrvPtOnCrv(ZYLGeoFactory* factory, const ZYLSurParam& first,
                                                       const ZYLSurParam& second, ZYLSurface* surface,
                                                       double tolerance, int skill)
    : ZYLGeoOperator(factory, skill, "ZYLConfusionPtOnCrvPtOnCrv"), _tolerance(tolerance) {
  if (!surface) ZYLGeoOpBadInput(Name(), "null surface");
  if (!(tolerance > 0.0)) ZYLGeoOpBadInput(Name(), "tolerance");
  // Compared in space and not by parameter: on a cylinder u = 0 and u = 2 pi at the same v are 0
  // apart.
  _a = surface->EvalPoint(first), _b = surface->EvalPoint(second);
  RunIfSkill0();
}

void ZYLConfusionPtOnCrvPtOnCrv::Compute() {
  _distance = _a.DistanceTo(_b);
  // The constructors do not check the points, so a NaN or infinite coordinate is caught here
  // through the distance.
  if (!std::isfinite(_distance)) ZYLGeoOpBadInput(Name(), "point");
}

int ZYLConfusionPtOnCrvPtOnCrv::GetConfusion() const {
  RequireRun();
  // The bound is included: a distance equal to the tolerance counts as confused.
  return _distance <= _tolerance ? 1 : 0;
}

double ZYLConfusionPtOnCrvPtOnCrv::GetDistance() const {
  RequireRun();
  return _distance;
}

// --- nearest point

ZYLDistanceMinPtCrv::ZYLDistanceMinPtCrv(ZYLGeoFactory* factory, const ZYLMathPoint& point, ZYLCurve* curve,
                                         int skill)
    : ZYLGeoOperator(factory, skill, "ZYLDistanceMinPtCrv"), _point(point), _curve(curve) {
  if (!curve) ZYLGeoOpBadInput(Name(), "null curve");
  if (!Finite(point)) ZYLGeoOpBadInput(Name(), "point");
  _limits = curve->GetLimits();
  RunIfSkill0();
}

void ZYLDistanceMinPtCrv::SetLimits(const ZYLCrvLimits& limits) {
  if (limits.IsEmpty() || !std::isfinite(limits.GetLow() + limits.GetHigh())) ZYLGeoOpBadInput(Name(), "limits");
  _limits = limits;
  Invalidate();
}

void ZYLDistanceMinPtCrv::Compute() {
  // Both kinds are a Curve2D in the plane through the point and the curve.
  Curve2D c;
  ZYLMathPoint origin;
  ZYLMathVector x, y;
  if (_curve->GetType() == ZYLGeoTypeLine) {
    const auto* l = static_cast<const ZYLLine*>(_curve);
    origin = l->GetOrigin();
    const double n = l->GetDirection().Norm();
    x = l->GetDirection() / n;
    c.kind = Curve2D::Line, c.o = ZYLMathPoint2D(0, 0), c.d = ZYLMathVector2D(n, 0);
    // The projection is a length, and dividing by n turns it into a parameter. With origin 0,
    // direction (2, 0, 0) and point (6, 3, 0), n is 2 and t = 6 / 2 = 3, at distance 3. Limits [0,
    // 2] clamp t to 2, the point (4, 0, 0), at distance sqrt(13).
    const double t = std::clamp(((_point - origin) * x) / n, _limits.GetLow(), _limits.GetHigh());
    _param = t;
  } else if (_curve->GetType() == ZYLGeoTypeCircle) {
    const auto* k = static_cast<const ZYLCircle*>(_curve);
    // In the circle's plane the nearest point is along the projection.
    origin = k->GetCenter(), x = k->GetAxisX(), y = k->GetAxisY();
    c.kind = Curve2D::Circle, c.c = ZYLMathPoint2D(0, 0), c.r = k->GetRadius();
    // The height of the point above the plane is dropped for the search, being the same for every
    // point of the circle; it counts again in the distance measured in space below.
    const ZYLMathVector w = _point - origin;
    double t = 0;
    c.lo = _limits.GetLow(), c.hi = _limits.GetHigh();
    Nearest2D(c, ZYLMathPoint2D(w * x, w * y), t);
    _param = t;
  } else {
    // Any other curve: searched over its limits.
    const double low = _limits.GetLow(), high = _limits.GetHigh();
    if (_limits.IsEmpty() || !std::isfinite(low) || !std::isfinite(high) || std::fabs(low) >= ZYLGeoInfinite ||
        std::fabs(high) >= ZYLGeoInfinite)
      ZYLGeoOpNotSupported(Name(), KindName(_curve));
    // The squared distance is least at the same parameter as the distance and needs no square
    // root.
    _param = ZYLGeoOpMinimize1D([&](double t) { return (_curve->Eval(ZYLCrvParam(t)) - _point).SquareNorm(); }, low,
                                high, DistanceCurveSamples, (high - low) * DistanceCurveTolerance);
  }
  const ZYLMathPoint q = _curve->Eval(ZYLCrvParam(_param));
  const ZYLMathVector v = _point - q;
  _distance = v.Norm();
  // A point on the curve has no direction to it, and dividing by a zero distance would give NaN.
  _normal = _distance > 0 ? v / _distance : ZYLMathVector();
}

double ZYLDistanceMinPtCrv::GetDistance() const {
  RequireRun();
  return _distance;
}
void ZYLDistanceMinPtCrv::GetParam(ZYLCrvParam& param) const {
  RequireRun();
  param.SetParam(_param);
}
ZYLMathVector ZYLDistanceMinPtCrv::GetNormal() const {
  RequireRun();
  return _normal;
}
