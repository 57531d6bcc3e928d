/*
 * Measures curve length, the local shape of a surface at a parameter and the closure of a surface.
 * Each operator checks its inputs as they are set, stores its results in Compute and hands them
 * out through getters that call RequireRun. Skill 0 runs Compute from the constructor; the setters
 * invalidate a former run, so the operator has to run again before the next query.
 */
#include "ZYLGeoAnalysis.h"

#include <algorithm>
#include <cmath>

#include "ZYLCircle.h"
#include "ZYLGeoTypes.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLSurface.h"

ZYLCGAMEM_DEFINE_POOL(ZYLMassProperties1D, ZYLGeoOpPoolChunk)
ZYLCGAMEM_DEFINE_POOL(ZYLLocalAnalysis2D, ZYLGeoOpPoolChunk)
ZYLCGAMEM_DEFINE_POOL(ZYLSurfaceClosure, ZYLGeoOpPoolChunk)

namespace {

constexpr double kNodes[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290, -0.1834346424956498,
                              0.1834346424956498,  0.5255324099163290,  0.7966664774136267,  0.9602898564975363};
constexpr double kWeights[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873, 0.3626837833783620,
                                0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};
constexpr int kMaxDepth = 20;

double Speed(const ZYLCurve* c, double t) {
  ZYLCrvDerivs d;
  c->EvalAt(t, d);
  return d.D1.Norm();
}

// The nodes and weights are for [-1, 1]; m and h carry them to [a, b]. The weights add up to 2, so
// a constant speed of 1 over [0, 4] gives 2 * 2 = 4.
double Gauss(const ZYLCurve* c, double a, double b) {
  const double m = 0.5 * (a + b), h = 0.5 * (b - a);
  double s = 0;
  for (int i = 0; i < 8; ++i) s += kWeights[i] * Speed(c, m + h * kNodes[i]);
  return s * h;
}

// Compares the two halves with the whole and splits further while they differ by more than tol.
// Each half gets half the tolerance, so the allowances add up to the caller's; at kMaxDepth the
// sum is taken as it is, which bounds the recursion.
double Adaptive(const ZYLCurve* c, double a, double b, double whole, double tol, int depth) {
  const double m = 0.5 * (a + b);
  const double left = Gauss(c, a, m), right = Gauss(c, m, b);
  if (depth >= kMaxDepth || std::fabs(left + right - whole) <= tol) return left + right;
  return Adaptive(c, a, m, left, tol / 2, depth + 1) + Adaptive(c, m, b, right, tol / 2, depth + 1);
}

bool Finite(const ZYLSurParam& p) { return std::isfinite(p.GetParamU()) && std::isfinite(p.GetParamV()); }

}  // namespace

// --- ZYLMassProperties1D

ZYLMassProperties1D::ZYLMassProperties1D(ZYLGeoFactory* factory, ZYLCurve* curve, int skill)
    : ZYLGeoOperator(factory, skill, "ZYLMassProperties1D"), _curve(curve) {
  if (!curve) ZYLGeoOpBadInput(Name(), "null curve");
  RunIfSkill0();
}

// Needs no earlier run, as it does not read the stored length; Compute relies on this.
double ZYLMassProperties1D::GetLengthFromParams(const ZYLCrvParam& t0, const ZYLCrvParam& t1) const {
  const double a = t0.GetParam(), b = t1.GetParam();
  if (!std::isfinite(a) || !std::isfinite(b)) ZYLGeoOpBadInput(Name(), "parameters");
  if (a == b) return 0.0;
  // Constant speed makes the length a product: a circle of radius 2 from 3 to 1 gives (1 - 3) * 2
  // = -4.
  switch (_curve->GetType()) {
    case ZYLGeoTypeLine: return (b - a) * static_cast<const ZYLLine*>(_curve)->GetDirection().Norm();
    case ZYLGeoTypeCircle: return (b - a) * static_cast<const ZYLCircle*>(_curve)->GetRadius();
    case ZYLGeoTypePLine: {
      const auto* l = static_cast<const ZYLPLine*>(_curve);
      // A plane maps parameters linearly, so the speed at a holds along the whole p-line; p-lines
      // of other surfaces go to the quadrature.
      if (l->GetSurface()->GetType() == ZYLGeoTypePlane) return (b - a) * Speed(l, a);
      break;
    }
    default: break;
  }
  const double sign = b > a ? 1.0 : -1.0;
  const double lo = std::min(a, b), hi = std::max(a, b);
  return sign * Adaptive(_curve, lo, hi, Gauss(_curve, lo, hi), Resolution() / 10, 0);
}

void ZYLMassProperties1D::Compute() {
  const ZYLCrvLimits& l = _curve->GetLimits();
  _length = l.IsEmpty() ? 0.0 : GetLengthFromParams(ZYLCrvParam(l.GetLow()), ZYLCrvParam(l.GetHigh()));
}

double ZYLMassProperties1D::GetLength() const {
  RequireRun();
  return _length;
}

// --- ZYLLocalAnalysis2D

ZYLLocalAnalysis2D::ZYLLocalAnalysis2D(ZYLGeoFactory* factory, ZYLSurface* surface, const ZYLSurParam& param,
                                       int skill)
    : ZYLGeoOperator(factory, skill, "ZYLLocalAnalysis2D"), _surface(surface), _param(param) {
  if (!surface) ZYLGeoOpBadInput(Name(), "null surface");
  if (!Finite(param)) ZYLGeoOpBadInput(Name(), "parameter");
  RunIfSkill0();
}

void ZYLLocalAnalysis2D::SetParam(const ZYLSurParam& param) {
  if (!Finite(param)) ZYLGeoOpBadInput(Name(), "parameter");
  _param = param;
  Invalidate();
}

void ZYLLocalAnalysis2D::Compute() {
  ZYLSurDerivs d;
  _surface->EvalAt(_param.GetParamU(), _param.GetParamV(), d);
  const ZYLMathVector n = d.Du ^ d.Dv;
  const double nn = n.Norm();
  if (nn == 0.0) ZYLGeoOpNotSupported(Name(), "singular point of the surface");
  _du = d.Du, _dv = d.Dv, _normal = n / nn;
  _e = d.Du * d.Du, _f = d.Du * d.Dv, _g = d.Dv * d.Dv;
  _l = d.Duu * _normal, _m = d.Duv * _normal, _n = d.Dvv * _normal;
}

void ZYLLocalAnalysis2D::GetFirstFundamentalForm(double& e, double& f, double& g) const {
  RequireRun();
  e = _e, f = _f, g = _g;
}

void ZYLLocalAnalysis2D::GetSecondFundamentalForm(double& l, double& m, double& n) const {
  RequireRun();
  l = _l, m = _m, n = _n;
}

ZYLMathVector ZYLLocalAnalysis2D::GetNormal() const {
  RequireRun();
  return _normal;
}

double ZYLLocalAnalysis2D::GetCurvatureAlongDirection(double du, double dv) const {
  RequireRun();
  if (!std::isfinite(du) || !std::isfinite(dv)) ZYLGeoOpBadInput(Name(), "direction");
  const double first = _e * du * du + 2 * _f * du * dv + _g * dv * dv;
  if (!(first > 0.0)) ZYLGeoOpBadInput(Name(), "zero direction");
  // Both forms are quadratic in the direction, so its length cancels: with E = 4 and L = -2, (1,
  // 0) gives -2 / 4 and (2, 0) gives -8 / 16, both -0.5.
  return (_l * du * du + 2 * _m * du * dv + _n * dv * dv) / first;
}

double ZYLLocalAnalysis2D::GetCurvatureAlongDirection(const ZYLMathVector& w) const {
  RequireRun();
  // w = a Du + b Dv in the tangent plane.
  const double det = _e * _g - _f * _f;
  // The dot products drop the part of w along the normal, and the system in E, F and G then gives
  // a and b. Its determinant is the squared length of Du ^ Dv, which Compute does not accept as
  // zero.
  const double wu = w * _du, wv = w * _dv;
  return GetCurvatureAlongDirection((_g * wu - _f * wv) / det, (_e * wv - _f * wu) / det);
}

// --- ZYLSurfaceClosure

ZYLSurfaceClosure::ZYLSurfaceClosure(ZYLGeoFactory* factory, ZYLSurface* surface, int skill)
    : ZYLGeoOperator(factory, skill, "ZYLSurfaceClosure"), _surface(surface) {
  if (!surface) ZYLGeoOpBadInput(Name(), "null surface");
  RunIfSkill0();
}

void ZYLSurfaceClosure::SetIsoparType(int type) {
  if (type != 1 && type != 2) ZYLGeoOpBadInput(Name(), "iso-parameter type other than 1 or 2");
  _type = type;
  Invalidate();
}

void ZYLSurfaceClosure::Compute() {
  double lu, hu, lv, hv;
  _surface->GetLimits().GetExtremities(lu, hu, lv, hv);
  // Stays false on each early return, so empty limits count as not closed.
  _closed = false;
  if (_surface->GetLimits().IsEmpty()) return;
  const int samples = 9;
  // r takes the values 0, 1/8 and so on up to 1, and a and b face each other across the closing
  // direction; one pair further apart than the resolution settles the answer.
  for (int i = 0; i < samples; ++i) {
    const double r = static_cast<double>(i) / (samples - 1);
    const ZYLSurParam a = _type == 1 ? ZYLSurParam(lu, lv + r * (hv - lv)) : ZYLSurParam(lu + r * (hu - lu), lv);
    const ZYLSurParam b = _type == 1 ? ZYLSurParam(hu, lv + r * (hv - lv)) : ZYLSurParam(lu + r * (hu - lu), hv);
    if (_surface->EvalPoint(a).DistanceTo(_surface->EvalPoint(b)) > Resolution()) return;
  }
  _closed = true;
}

int ZYLSurfaceClosure::IsClosedG0() const {
  RequireRun();
  return _closed ? 1 : 0;
}
