#include "ZYLCurveConfusion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpAnalytic.h"
#include "ZYLGeoOpGeneral.h"
#include "ZYLIntersectionCrvSur.h"
#include "ZYLMathSetOfPointsND.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSurface.h"

ZYLCGAMEM_DEFINE_POOL(ZYLConfusionPropagationCrvCrv, ZYLGeoOpPoolChunk)
ZYLCGAMEM_DEFINE_POOL(ZYLEdgeCurveComputation, ZYLGeoOpPoolChunk)
ZYLCGAMEM_DEFINE_POOL(ZYLCouplingEdgeCrvSur, ZYLGeoOpPoolChunk)

using namespace ZYLGeoOpAnalytic;

namespace {

// The analytic component a curve stands for (itself, or the first such
// component of an edge curve).
ZYLCurve* Resolve(ZYLCurve* curve, Curve3D& c) {
  if (curve->IsATypeOf(ZYLGeoCode::EdgeCurve)) {
    std::vector<ZYLCurve*> leaves;
    LeafComponents(static_cast<ZYLEdgeCurve*>(curve), leaves);
    for (ZYLCurve* k : leaves)
      if (ToCurve3D(k, c)) return k;
    return nullptr;
  }
  return ToCurve3D(curve, c) ? curve : nullptr;
}

// The parameter of a point on edge curve on a component of any edge curve.
bool ParamOn(const ZYLPointOnEdgeCurve* p, const ZYLCurve* component, double tol, double& t) {
  ZYLCrvParam q;
  if (p->GetParamOnCurve(component, q)) {
    t = q.GetParam();
    return true;
  }
  std::vector<double> ts;
  const ZYLCrvLimits wide(-ZYLGeoInfinite, ZYLGeoInfinite);
  CurveInclusion(component, p->GetMathPoint(), component->GetType() == ZYLGeoTypeCircle ? component->GetLimits() : wide,
                 tol, ts);
  if (ts.empty()) return false;
  t = ts.front();
  return true;
}

double Speed(const Curve3D& c) { return c.circle ? c.r : c.d.Norm(); }
ZYLMathPoint At(const Curve3D& c, double t) {
  return c.circle ? c.p + c.x * (c.r * std::cos(t)) + c.y * (c.r * std::sin(t)) : c.p + c.d * t;
}

// Same line or circle within tol: t_b = k t_a + m.
bool SameCurve(const Curve3D& a, const Curve3D& b, double tol, double& k, double& m) {
  if (a.circle != b.circle) return false;
  if (!a.circle) {
    const double na = a.d.Norm(), nb = b.d.Norm();
    if ((a.d ^ b.d).Norm() / (na * nb) > ZYLGeoOpAngleTolerance) return false;
    const ZYLMathVector w = b.p - a.p;
    if ((w - a.d * ((w * a.d) / (na * na))).Norm() > tol) return false;
    k = (a.d * b.d) / (nb * nb), m = ((a.p - b.p) * b.d) / (nb * nb);
    return true;
  }
  const ZYLMathVector na = a.x ^ a.y, nb = b.x ^ b.y;
  if (a.p.DistanceTo(b.p) > tol || std::fabs(a.r - b.r) > tol || (na ^ nb).Norm() * a.r > tol) return false;
  k = (na * nb) > 0 ? 1.0 : -1.0;
  m = std::atan2(a.x * b.y, a.x * b.x);
  return true;
}

ZYLEdgeCurve* EdgeOf(ZYLPointOnEdgeCurve* p) { return p->GetEdgeCurve(); }

// The p-lines a curve stands on: itself, or the p-line components of an
// edge curve.
void PLinesOf(ZYLCurve* curve, std::vector<ZYLPLine*>& out) {
  if (curve->IsATypeOf(ZYLGeoCode::EdgeCurve)) {
    std::vector<ZYLCurve*> leaves;
    LeafComponents(static_cast<ZYLEdgeCurve*>(curve), leaves);
    for (ZYLCurve* k : leaves)
      if (k->GetType() == ZYLGeoTypePLine) out.push_back(static_cast<ZYLPLine*>(k));
  } else if (curve->GetType() == ZYLGeoTypePLine) {
    out.push_back(static_cast<ZYLPLine*>(curve));
  }
}

// The p-curves a curve stands on: itself, or the p-curve components of an
// edge curve.
void PCurvesOf(ZYLCurve* curve, std::vector<ZYLPCurve*>& out) {
  if (curve->IsATypeOf(ZYLGeoCode::EdgeCurve)) {
    std::vector<ZYLCurve*> leaves;
    LeafComponents(static_cast<ZYLEdgeCurve*>(curve), leaves);
    for (ZYLCurve* k : leaves)
      if (k->IsATypeOf(ZYLGeoCode::PCurve)) out.push_back(static_cast<ZYLPCurve*>(k));
  } else if (curve->IsATypeOf(ZYLGeoCode::PCurve)) {
    out.push_back(static_cast<ZYLPCurve*>(curve));
  }
}

// A p-curve of each curve, both in the parameter plane of one surface.
bool PCurvesOnOneSurface(ZYLCurve* first, ZYLCurve* second, ZYLPCurve*& a, ZYLPCurve*& b) {
  std::vector<ZYLPCurve*> curves[2];
  PCurvesOf(first, curves[0]), PCurvesOf(second, curves[1]);
  for (ZYLPCurve* x : curves[0])
    for (ZYLPCurve* y : curves[1])
      if (x->GetSurface() == y->GetSurface()) {
        a = x, b = y;
        return true;
      }
  return false;
}

// A p-line of each curve, both in the parameter plane of one surface.
bool PLinesOnOneSurface(ZYLCurve* first, ZYLCurve* second, ZYLPLine*& a, ZYLPLine*& b) {
  std::vector<ZYLPLine*> lines[2];
  PLinesOf(first, lines[0]), PLinesOf(second, lines[1]);
  for (ZYLPLine* x : lines[0])
    for (ZYLPLine* y : lines[1])
      if (x->GetSurface() == y->GetSurface()) {
        a = x, b = y;
        return true;
      }
  return false;
}

double EdgeParamOf(ZYLEdgeCurve* e, ZYLCurve* component, double t) {
  ZYLCrvParam out(t);
  if (component != e) e->GetParamFromCurve(component, ZYLCrvParam(t), out);
  return out.GetParam();
}

// Whether p lies on the surface within its limits: in closed form where
// the surface has one, else from the general inclusion (a surface the
// closed forms do not know is not taken as missing the point).
bool OnSurface(const ZYLSurface* surface, const ZYLMathPoint& p, double tol) {
  std::vector<ZYLSurParam> uvs;
  if (!SurfaceInclusion(surface, p, surface->GetLimits(), tol, uvs))
    ZYLGeoOpGeneralInclusionSur(surface, p, surface->GetLimits(), tol, uvs);
  return !uvs.empty();
}

}  // namespace

// --- ZYLConfusionPropagationCrvCrv

ZYLConfusionPropagationCrvCrv::ZYLConfusionPropagationCrvCrv(ZYLGeoFactory* factory, ZYLPointOnEdgeCurve* start1,
                                                             ZYLPointOnEdgeCurve* end1, ZYLCurve* curve1,
                                                             ZYLPointOnEdgeCurve* start2, ZYLPointOnEdgeCurve* end2,
                                                             ZYLCurve* curve2, double tolerance, int skill)
    : ZYLGeoOperator(factory, skill, "ZYLConfusionPropagationCrvCrv"), _start{start1, start2}, _end{end1, end2},
      _curve{curve1, curve2}, _tolerance(tolerance) {
  for (int i = 0; i < 2; ++i) {
    if (!_start[i] || !_end[i] || !_curve[i]) ZYLGeoOpBadInput(Name(), "null input");
    if (EdgeOf(_start[i]) != EdgeOf(_end[i])) ZYLGeoOpBadInput(Name(), "points of two edge curves");
  }
  if (!(tolerance > 0.0) || !std::isfinite(tolerance)) ZYLGeoOpBadInput(Name(), "tolerance");
  RunIfSkill0();
}

void ZYLConfusionPropagationCrvCrv::FillParamMapping(ZYLMathSetOfPointsND& mapping) {
  _mapping = &mapping;
  if (_computed) FillMapping();
}

void ZYLConfusionPropagationCrvCrv::FillMapping() {
  if (!_mapping || !_confused) return;
  if (_mapping->GetDimension() == 2) _mapping->AddPoint(_couples[0]), _mapping->AddPoint(_couples[1]);
  _mapping = nullptr;
}

void ZYLConfusionPropagationCrvCrv::Compute() {
  if (_computed) {
    FillMapping();
    return;
  }
  _confused = false;
  _zoneEnd[0] = _zoneEnd[1] = _projectedEnd[0] = _projectedEnd[1] = nullptr;
  Curve3D c[2];
  ZYLCurve* comp[2];
  for (int i = 0; i < 2; ++i)
    if (!(comp[i] = Resolve(_curve[i], c[i]))) {
      ZYLPLine* lines[2];
      if (PLinesOnOneSurface(_curve[0], _curve[1], lines[0], lines[1])) {
        ComputeOnPLines(lines[0], lines[1]);
        return;
      }
      ZYLPCurve* pcurves[2];
      if (!PCurvesOnOneSurface(_curve[0], _curve[1], pcurves[0], pcurves[1]))
        ZYLGeoOpNotSupported(Name(), PairName(_curve[0], _curve[1]).c_str());
      ComputeOnPCurves(pcurves[0], pcurves[1]);
      return;
    }
  double s[2], x[2];
  for (int i = 0; i < 2; ++i)
    if (!ParamOn(_start[i], comp[i], _tolerance, s[i]) || !ParamOn(_end[i], comp[i], _tolerance, x[i]))
      ZYLGeoOpBadInput(Name(), "point away from its curve");
  double k, m;
  _computed = true;  // not confused unless found below
  if (!SameCurve(c[0], c[1], _tolerance, k, m)) return;
  if (c[0].circle) m += ZYL2PI * std::round((s[1] - (k * s[0] + m)) / ZYL2PI);
  if (At(c[0], s[0]).DistanceTo(At(c[1], s[1])) > _tolerance) return;
  _confused = true;
  // The zone runs from the starts as far as both go the same way.
  const double dir = x[0] >= s[0] ? 1.0 : -1.0;
  double reach = std::min(std::fabs(x[0] - s[0]) * Speed(c[0]), std::fabs(x[1] - s[1]) * Speed(c[1]));
  if ((x[1] - s[1]) * k * dir < 0) reach = 0.0;  // they part at once
  double e[2];
  e[0] = s[0] + dir * reach / Speed(c[0]);
  e[1] = k * e[0] + m;
  if (reach > _tolerance && At(c[0], e[0]).DistanceTo(At(c[1], e[1])) > _tolerance) e[0] = s[0], e[1] = s[1];
  ZYLGeoFactory& f = *GetFactory();
  // The point of edge curve i at component parameter t: the start or the
  // extremity itself when within the tolerance, else a new point.
  auto pointAt = [&](int i, double t) {
    if (std::fabs(t - s[i]) * Speed(c[i]) <= _tolerance) return _start[i];
    if (std::fabs(t - x[i]) * Speed(c[i]) <= _tolerance) return _end[i];
    return f.CreatePointOnEdgeCurve(EdgeOf(_start[i]), ZYLCrvParam(EdgeParamOf(EdgeOf(_start[i]), comp[i], t)));
  };
  for (int i = 0; i < 2; ++i) _zoneEnd[i] = pointAt(i, e[i]);
  // The other's end dropped onto each curve, the turn nearest the zone's.
  for (int i = 0; i < 2; ++i) {
    const ZYLMathPoint q = _zoneEnd[1 - i]->GetMathPoint();
    double foot;
    if (c[i].circle) {
      const ZYLMathVector w = q - c[i].p;
      foot = std::atan2(w * c[i].y, w * c[i].x);
      foot += ZYL2PI * std::round((e[i] - foot) / ZYL2PI);
    } else {
      foot = ((q - c[i].p) * c[i].d) / c[i].d.SquareNorm();
    }
    _projectedEnd[i] = pointAt(i, foot);
  }
  _couples[0][0] = _start[0]->GetParam().GetParam(), _couples[0][1] = _start[1]->GetParam().GetParam();
  _couples[1][0] = EdgeParamOf(EdgeOf(_start[0]), comp[0], e[0]);
  _couples[1][1] = EdgeParamOf(EdgeOf(_start[1]), comp[1], e[1]);
  FillMapping();
}

void ZYLConfusionPropagationCrvCrv::ComputeOnPLines(ZYLPLine* first, ZYLPLine* second) {
  ZYLPLine* line[2] = {first, second};
  double s[2], x[2];
  for (int i = 0; i < 2; ++i)
    if (!ParamOn(_start[i], line[i], _tolerance, s[i]) || !ParamOn(_end[i], line[i], _tolerance, x[i]))
      ZYLGeoOpBadInput(Name(), "point away from its curve");
  // Both lines in the one parameter plane: P(t) = o + t d.
  ZYLMathPoint2D o[2];
  ZYLMathVector2D d[2];
  for (int i = 0; i < 2; ++i) {
    double u, v, du, dv;
    line[i]->GetOrigin(u, v), line[i]->GetDirection(du, dv);
    o[i] = ZYLMathPoint2D(u, v), d[i] = ZYLMathVector2D(du, dv);
  }
  const ZYLSurface* const surface = first->GetSurface();
  const auto at = [&](int i, double t) { return o[i] + d[i] * t; };
  // The second line taken on the turn of a periodic surface where the two
  // starts meet.
  if (const double period = PeriodU(surface); period > 0) {
    const double shift = period * std::round((at(0, s[0]).GetX() - at(1, s[1]).GetX()) / period);
    o[1] = o[1] + ZYLMathVector2D(shift, 0);
  }
  const ZYLMathPoint2D startUV = at(0, s[0]);
  const double tol = surface->ComputeParamTolerance(ZYLSurParam(startUV.GetX(), startUV.GetY()), _tolerance);
  _computed = true;  // not confused unless found below
  // Confused only from two starts at one place.
  if (_start[0]->GetMathPoint().DistanceTo(_start[1]->GetMathPoint()) > _tolerance ||
      startUV.DistanceTo(at(1, s[1])) > tol)
    return;
  const double speed[2] = {d[0].Norm(), d[1].Norm()};
  if (!(speed[0] > 0) || !(speed[1] > 0)) ZYLGeoOpBadInput(Name(), "degenerate p-line");
  // Crossing lines meet in that one point only: no confusion. Parallel
  // lines through one point are one line.
  if (std::fabs(d[0] ^ d[1]) / (speed[0] * speed[1]) > ZYLGeoOpAngleTolerance) return;
  _confused = true;
  // t1 = k t0 + m; the zone runs from the starts as far as both go the
  // same way, up to the nearer extremity.
  const double k = (d[0] * d[1]) / (speed[1] * speed[1]);
  const double dir = x[0] >= s[0] ? 1.0 : -1.0;
  double reach = std::min(std::fabs(x[0] - s[0]) * speed[0], std::fabs(x[1] - s[1]) * speed[1]);
  if ((x[1] - s[1]) * k * dir < 0) reach = 0.0;  // they part at once
  double e[2];
  e[0] = s[0] + dir * reach / speed[0];
  e[1] = s[1] + k * (e[0] - s[0]);
  ZYLGeoFactory& f = *GetFactory();
  auto pointAt = [&](int i, double t) {
    if (std::fabs(t - s[i]) * speed[i] <= tol) return _start[i];
    if (std::fabs(t - x[i]) * speed[i] <= tol) return _end[i];
    return f.CreatePointOnEdgeCurve(EdgeOf(_start[i]), ZYLCrvParam(EdgeParamOf(EdgeOf(_start[i]),
                                                                               line[i], t)));
  };
  for (int i = 0; i < 2; ++i) _zoneEnd[i] = pointAt(i, e[i]);
  // The other's end dropped onto each line in the parameter plane.
  for (int i = 0; i < 2; ++i) {
    const ZYLMathPoint2D q = at(1 - i, e[1 - i]);
    const double foot = ((q - o[i]) * d[i]) / (speed[i] * speed[i]);
    _projectedEnd[i] = pointAt(i, foot);
  }
  _couples[0][0] = _start[0]->GetParam().GetParam(), _couples[0][1] = _start[1]->GetParam().GetParam();
  for (int i = 0; i < 2; ++i)
    _couples[1][i] = EdgeParamOf(EdgeOf(_start[i]), line[i], e[i]);
  FillMapping();
}

void ZYLConfusionPropagationCrvCrv::ComputeOnPCurves(ZYLPCurve* first, ZYLPCurve* second) {
  ZYLPCurve* pcurve[2] = {first, second};
  double s[2], x[2];
  for (int i = 0; i < 2; ++i)
    if (!ParamOn(_start[i], pcurve[i], _tolerance, s[i]) || !ParamOn(_end[i], pcurve[i], _tolerance, x[i]))
      ZYLGeoOpBadInput(Name(), "point away from its curve");
  _computed = true;  // not confused unless found below
  if (_start[0]->GetMathPoint().DistanceTo(_start[1]->GetMathPoint()) > _tolerance) return;
  const ZYLSurface* const surface = first->GetSurface();
  ZYLSurParam at[2];
  for (int i = 0; i < 2; ++i) pcurve[i]->EvalParam(ZYLCrvParam(s[i]), at[i]);
  const double tol = surface->ComputeParamTolerance(at[0], _tolerance);
  // The second curve taken on the turn of a periodic surface where the two
  // starts meet.
  double du = 0, dv = 0;
  if (const double period = PeriodU(surface); period > 0)
    du = period * std::round((at[0].GetParamU() - at[1].GetParamU()) / period);
  if (const double period = PeriodV(surface); period > 0)
    dv = period * std::round((at[0].GetParamV() - at[1].GetParamV()) / period);
  // A start that is its extremity (a range of one point of space, as the
  // degenerate side of a sphere at its pole is) leaves an empty zone: the
  // curves are one there when they run one way in the parameter plane, as
  // parallel p-lines are, and cross otherwise.
  if (_start[0]->GetMathPoint().DistanceTo(_end[0]->GetMathPoint()) <= _tolerance ||
      _start[1]->GetMathPoint().DistanceTo(_end[1]->GetMathPoint()) <= _tolerance) {
    double d[2][2];
    for (int i = 0; i < 2; ++i) pcurve[i]->EvalFirstDerivParam(ZYLCrvParam(s[i]), d[i][0], d[i][1]);
    const double n0 = std::hypot(d[0][0], d[0][1]), n1 = std::hypot(d[1][0], d[1][1]);
    if (!(n0 > 0) || !(n1 > 0) || std::fabs(d[0][0] * d[1][1] - d[0][1] * d[1][0]) / (n0 * n1) > ZYLGeoOpAngleTolerance)
      return;
    _confused = true;
    for (int i = 0; i < 2; ++i) {
      _projectedEnd[i] = _zoneEnd[i] = _start[i];
      _couples[0][i] = _couples[1][i] = _start[i]->GetParam().GetParam();
    }
    FillMapping();
    return;
  }
  std::vector<ZYLGeoOpGeneralCouple> couples;
  std::vector<ZYLGeoOpGeneralCommon> commons;
  const auto range = [](double a, double b) { return ZYLCrvLimits(std::min(a, b), std::max(a, b)); };
  if (!ZYLGeoOpGeneralPCrvPCrv(first, range(s[0], x[0]), second, range(s[1], x[1]), du, dv, tol, couples, commons))
    ZYLGeoOpNotSupported(Name(), PairName(first, second).c_str());
  // The common part that holds both starts: it runs from them towards the
  // extremities (both ranges lie between), and ends at its other end.
  const ZYLMathPoint origin = _start[0]->GetMathPoint();
  const auto atStart = [&](const ZYLGeoOpGeneralCouple& k) {
    return first->Eval(ZYLCrvParam(k.t1)).DistanceTo(origin) <= _tolerance &&
           second->Eval(ZYLCrvParam(k.t2)).DistanceTo(origin) <= _tolerance;
  };
  const ZYLGeoOpGeneralCouple* far = nullptr;
  for (const ZYLGeoOpGeneralCommon& common : commons) {
    if (common.samples.empty()) continue;
    if (atStart(common.samples.front())) far = &common.samples.back();
    else if (atStart(common.samples.back())) far = &common.samples.front();
    if (far) break;
  }
  if (!far) return;
  _confused = true;
  const double e[2] = {far->t1, far->t2};
  ZYLGeoFactory& f = *GetFactory();
  // The point of edge curve i at p-curve parameter t: the start or the
  // extremity itself when within the tolerance, else a new point.
  auto pointAt = [&](int i, double t) {
    const ZYLMathPoint p = pcurve[i]->Eval(ZYLCrvParam(t));
    if (p.DistanceTo(_start[i]->GetMathPoint()) <= _tolerance && std::fabs(t - s[i]) <= std::fabs(t - x[i]))
      return _start[i];
    if (p.DistanceTo(_end[i]->GetMathPoint()) <= _tolerance) return _end[i];
    return f.CreatePointOnEdgeCurve(EdgeOf(_start[i]), ZYLCrvParam(EdgeParamOf(EdgeOf(_start[i]), pcurve[i], t)));
  };
  // Both ends of a common part are one place: each end is the other's
  // projection.
  for (int i = 0; i < 2; ++i) _projectedEnd[i] = _zoneEnd[i] = pointAt(i, e[i]);
  _couples[0][0] = _start[0]->GetParam().GetParam(), _couples[0][1] = _start[1]->GetParam().GetParam();
  for (int i = 0; i < 2; ++i) _couples[1][i] = EdgeParamOf(EdgeOf(_start[i]), pcurve[i], e[i]);
  FillMapping();
}

int ZYLConfusionPropagationCrvCrv::GetConfusion() const {
  RequireRun();
  return _confused ? 1 : 0;
}

int ZYLConfusionPropagationCrvCrv::RankOf(const ZYLEdgeCurve* edge) const {
  for (int i = 0; i < 2; ++i)
    if (edge && edge == EdgeOf(_start[i])) return i;
  ZYLGeoOpBadInput(Name(), "edge curve of neither start point");
  return 0;
}

ZYLPointOnEdgeCurve* ZYLConfusionPropagationCrvCrv::GetConfusionEndOnCurve(const ZYLEdgeCurve* edge) const {
  RequireRun();
  return _zoneEnd[RankOf(edge)];
}

ZYLPointOnEdgeCurve* ZYLConfusionPropagationCrvCrv::GetConfusionProjectionEndOnCurve(const ZYLEdgeCurve* edge) const {
  RequireRun();
  return _projectedEnd[RankOf(edge)];
}

// --- ZYLEdgeCurveComputation

ZYLEdgeCurveComputation::ZYLEdgeCurveComputation(ZYLGeoFactory* factory, ZYLCurve* curve1, ZYLCurve* curve2,
                                                 int skill)
    : ZYLGeoOperator(factory, skill, "ZYLEdgeCurveComputation"), _curve{curve1, curve2},
      _tolerance(factory ? factory->GetResolution() : 0) {
  if (!curve1 || !curve2) ZYLGeoOpBadInput(Name(), "null curve");
  RunIfSkill0();
}

void ZYLEdgeCurveComputation::SetParameters(const ZYLCrvParam& start1, const ZYLCrvParam& end1,
                                            const ZYLCrvParam& start2, const ZYLCrvParam& end2) {
  const double v[4] = {start1.GetParam(), end1.GetParam(), start2.GetParam(), end2.GetParam()};
  for (double x : v)
    if (!std::isfinite(x)) ZYLGeoOpBadInput(Name(), "parameters");
  _s[0] = v[0], _e[0] = v[1], _s[1] = v[2], _e[1] = v[3];
  _hasParameters = true;
  Invalidate();
}

void ZYLEdgeCurveComputation::SetTolerance(double tolerance) {
  if (!(tolerance >= Resolution()) || !std::isfinite(tolerance)) ZYLGeoOpBadInput(Name(), "tolerance");
  _tolerance = tolerance;
  Invalidate();
}

void ZYLEdgeCurveComputation::Compute() {
  _result = nullptr;
  if (!_hasParameters) ZYLGeoOpBadInput(Name(), "no parameter ranges");
  Curve3D c[2];
  for (int i = 0; i < 2; ++i)
    if (_curve[i]->IsATypeOf(ZYLGeoCode::EdgeCurve) || !ToCurve3D(_curve[i], c[i]))
      ZYLGeoOpNotSupported(Name(), PairName(_curve[0], _curve[1]).c_str());
  double k, m;
  if (!SameCurve(c[0], c[1], _tolerance, k, m)) return;
  // The two ranges must run onto each other: ends, middle and quarters.
  for (double r : {0.0, 0.25, 0.5, 0.75, 1.0}) {
    const double t0 = _s[0] + r * (_e[0] - _s[0]), t1 = _s[1] + r * (_e[1] - _s[1]);
    if (At(c[0], t0).DistanceTo(At(c[1], t1)) > _tolerance) return;
  }
  _result = GetFactory()->CreateMergedCurve(_curve[0], ZYLCrvParam(_s[0]), ZYLCrvParam(_e[0]), _curve[1],
                                            ZYLCrvParam(_s[1]), ZYLCrvParam(_e[1]), _tolerance);
}

ZYLEdgeCurve* ZYLEdgeCurveComputation::GetResult() const {
  RequireRun();
  return _result;
}

// --- ZYLCouplingEdgeCrvSur

ZYLCouplingEdgeCrvSur::ZYLCouplingEdgeCrvSur(ZYLGeoFactory* factory, ZYLEdgeCurve* edge, ZYLPointOnEdgeCurve* start,
                                             ZYLPointOnEdgeCurve* end, ZYLPCurve*, ZYLPCurve*, ZYLSurface* surface,
                                             int skill)
    : ZYLGeoOperator(factory, skill, "ZYLCouplingEdgeCrvSur"), _edge(edge), _start(start), _end(end),
      _surface(surface) {
  if (!edge || !start || !end || !surface) ZYLGeoOpBadInput(Name(), "null input");
  if (start->GetEdgeCurve() != edge || end->GetEdgeCurve() != edge)
    ZYLGeoOpBadInput(Name(), "points of another edge curve");
  RunIfSkill0();
}

void ZYLCouplingEdgeCrvSur::SetInputData(ZYLPointOnEdgeCurve* q1, ZYLPCurve*, ZYLPointOnEdgeCurve*,
                                         ZYLPointOnEdgeCurve* q2, ZYLPCurve*, ZYLPointOnEdgeCurve*) {
  if (!q1) ZYLGeoOpBadInput(Name(), "no first point");
  _q1 = q1, _q2 = q2;
  Invalidate();
}

void ZYLCouplingEdgeCrvSur::Compute() {
  _coupled = false;
  _merged = nullptr, _onSurface = nullptr, _output = nullptr;
  // Two points at one place on the surface: the edge curve meets the
  // surface there, and both stand for that one meeting (no merged curve).
  // So do two points of the edge curve between which it never leaves the
  // surface by more than the resolution: where the curve grazes the
  // surface, the points of its one meeting spread along it over the
  // resolution divided by the angle of the crossing, and two computations
  // of that meeting (on the curve, on one of its p-curves) may fall more
  // than the resolution apart.
  if (_q1 && _q2) {
    const ZYLMathPoint p = _q1->GetMathPoint();
    if ((p.DistanceTo(_q2->GetMathPoint()) <= Resolution() || GrazingMeeting()) &&
        OnSurface(_surface, p, Resolution())) {
      _coupled = true;
      _output = _confusionPoint ? _confusionPoint : _q1;
      return;
    }
  }
  ZYLCrossingInterEdgeCrvSur cross(GetFactory(), _edge, _start, _end, _surface, _surface->GetLimits(), 0);
  // Coupled when one confusion covers the edge curve from start to end.
  const double lo = std::min(_start->GetParam().GetParam(), _end->GetParam().GetParam());
  const double hi = std::max(_start->GetParam().GetParam(), _end->GetParam().GetParam());
  cross.BeginningCurve();
  while (cross.NextCurve()) {
    ZYLEdgeCurve* merged;
    ZYLPointOnEdgeCurve *a, *b, *ra, *rb;
    cross.GetEdgeCurve(merged, a, b);
    cross.GetRelatedInit(ra, rb);
    const double ta = ra->GetParam().GetParam(), tb = rb->GetParam().GetParam();
    const double span = std::max(ta, tb) - std::min(ta, tb);
    ZYLGeoFactory& f = *GetFactory();
    for (ZYLPointOnEdgeCurve* p : {a, b, ra, rb}) f.Remove(static_cast<ZYLKRNObject*>(p));
    if (_coupled || span < (hi - lo) - _edge->ComputeParamTolerance(ZYLCrvParam(lo), Resolution())) continue;
    _coupled = true;
    _merged = merged;
    _onSurface = cross.GetPCurve();
  }
  if (!_coupled) return;
  const ZYLMathPoint q = (_confusionPoint ? _confusionPoint : _q1 ? _q1 : _start)->GetMathPoint();
  std::vector<double> ts;
  CurveInclusion(_edge, q, ZYLCrvLimits(lo, hi), Resolution(), ts);
  if (!ts.empty()) _output = _confusionPoint ? _confusionPoint : (_q1 ? _q1 : nullptr);
}

bool ZYLCouplingEdgeCrvSur::GrazingMeeting() const {
  if (_q1->GetEdgeCurve() != _edge || _q2->GetEdgeCurve() != _edge) return false;
  // A curve whose both ends lie on the surface may lie on it all along:
  // that is a confusion, for the crossing below to find, not a meeting.
  const auto onSurface = [&](const ZYLPointOnEdgeCurve* q) {
    return OnSurface(_surface, q->GetMathPoint(), Resolution());
  };
  if (onSurface(_start) && onSurface(_end)) return false;
  // Nor is a stretch running up to an end of the curve that lies on the
  // surface: the curve meets the surface there too (its end touches it),
  // and a point at that end and one apart from it stand for two meetings
  // (the curve lies on the surface between them).
  const ZYLMathPoint p1 = _q1->GetMathPoint(), p2 = _q2->GetMathPoint();
  for (const ZYLPointOnEdgeCurve* end : {_start, _end}) {
    const ZYLMathPoint e = end->GetMathPoint();
    if ((p1.DistanceTo(e) <= Resolution()) != (p2.DistanceTo(e) <= Resolution()) && onSurface(end)) return false;
  }
  const double t1 = _q1->GetParam().GetParam(), t2 = _q2->GetParam().GetParam();
  for (int i = 0; i <= kGrazingSamples; ++i) {
    const double r = static_cast<double>(i) / kGrazingSamples;
    if (!OnSurface(_surface, _edge->Eval(ZYLCrvParam(t1 + r * (t2 - t1))), Resolution())) return false;
  }
  return true;
}

int ZYLCouplingEdgeCrvSur::GetCoupling() const {
  RequireRun();
  return _coupled ? 1 : 0;
}

void ZYLCouplingEdgeCrvSur::GetMergedCurve(ZYLEdgeCurve*& merged, ZYLPCurve*& onSurface) const {
  RequireRun();
  merged = _merged, onSurface = _onSurface;
}

ZYLPointOnEdgeCurve* ZYLCouplingEdgeCrvSur::GetCorrespondingPOEC(ZYLPointOnEdgeCurve* point) {
  RequireRun();
  if (!_merged || !point) return nullptr;
  std::vector<double> ts;
  CurveInclusion(_merged, point->GetMathPoint(), _merged->GetLimits(), Resolution(), ts);
  if (ts.empty()) return nullptr;
  return GetFactory()->CreatePointOnEdgeCurve(_merged, ZYLCrvParam(ts.front()));
}

ZYLPointOnEdgeCurve* ZYLCouplingEdgeCrvSur::GetOutputPOEC() const {
  RequireRun();
  return _output;
}
