#include "ZYLIdenticalSurSur.h"

#include <algorithm>
#include <cmath>

#include "ZYLElementarySurface.h"
#include "ZYLGeoOpAnalytic.h"
#include "ZYLGeoTypes.h"
#include "ZYLSurface.h"

ZYLCGAMEM_DEFINE_POOL(ZYLIdenticalSurSur, ZYLGeoOpPoolChunk)

using namespace ZYLGeoOpAnalytic;

namespace {
constexpr const char* kName = "ZYLIdenticalSurSur";

double Clamp(double x) { return std::clamp(x, -ZYLGeoInfinite, ZYLGeoInfinite); }

bool IsPlaneOrCylinder(int kind) { return kind == ZYLGeoTypePlane || kind == ZYLGeoTypeCylinder; }

// The map of the parameters of sphere a onto those of sphere b (taken
// with one centre) when their poles lie on one axis: the latitude keeps or
// changes its sign with the axis, the longitude turns by the angle of a's
// X in b's frame and keeps or changes its sense with the frames'
// handedness. Whether the poles do lie on one axis is left to the check.
ZYLMathTransformation2D SphereMap(const ZYLSphere* a, const ZYLSphere* b) {
  const double lat = (a->GetAxis() * b->GetAxis()) >= 0.0 ? 1.0 : -1.0;
  const ZYLMathVector& x = a->GetAxisX();
  const double turn = std::atan2(x * b->GetAxisY(), x * b->GetAxisX());
  // a's Y a quarter turn after its X in b's frame, or before.
  const ZYLMathVector after = b->GetAxisX() * -std::sin(turn) + b->GetAxisY() * std::cos(turn);
  const double lon = (a->GetAxisY() * after) >= 0.0 ? 1.0 : -1.0;
  const double coefs[6] = {lon, 0, 0, lat, turn, 0};
  return ZYLMathTransformation2D(coefs);
}
}  // namespace

bool ZYLGeoOpIdenticalMap(const ZYLSurface* s1, const ZYLSurface* s2, const ZYLSurLimits& limits, double resolution,
                          ZYLMathTransformation2D& t12, bool& known) {
  const int k1 = s1->GetType(), k2 = s2->GetType();
  const bool sphere1 = k1 == ZYLGeoTypeSphere, sphere2 = k2 == ZYLGeoTypeSphere;
  known = (IsPlaneOrCylinder(k1) || sphere1) && (IsPlaneOrCylinder(k2) || sphere2);
  if (!known || k1 != k2) return false;
  bool sameSphere = false;
  if (sphere1) {
    // Two spheres are the same point set within the resolution when the
    // distance of their centres plus the difference of their radii (the
    // largest distance of a point of one to the other) stays within it.
    const auto* a = static_cast<const ZYLSphere*>(s1);
    const auto* b = static_cast<const ZYLSphere*>(s2);
    if (a->GetCenter().DistanceTo(b->GetCenter()) + std::fabs(a->GetRadius() - b->GetRadius()) > resolution)
      return false;
    sameSphere = true;
  }
  double lu, hu, lv, hv;
  limits.GetExtremities(lu, hu, lv, hv);
  lu = Clamp(lu), hu = Clamp(hu), lv = Clamp(lv), hv = Clamp(hv);
  if (limits.IsEmpty()) lu = hu = lv = hv = 0;
  double bu = 0.0, bv = 0.0;
  if (sameSphere) {
    t12 = SphereMap(static_cast<const ZYLSphere*>(s1), static_cast<const ZYLSphere*>(s2));
  } else {
    bu = std::clamp(0.0, lu, hu), bv = std::clamp(0.0, lv, hv);
    // Three points of s1 seen on s2 give the affine map.
    ZYLSurParam q0, qu, qv;
    if (!InverseOnSurface(s2, s1->EvalPoint(ZYLSurParam(bu, bv)), 0.0, q0)) return false;
    InverseOnSurface(s2, s1->EvalPoint(ZYLSurParam(bu + 1, bv)), q0.GetParamU(), qu);
    InverseOnSurface(s2, s1->EvalPoint(ZYLSurParam(bu, bv + 1)), q0.GetParamU(), qv);
    const double coefs[6] = {qu.GetParamU() - q0.GetParamU(), qv.GetParamU() - q0.GetParamU(),
                             qu.GetParamV() - q0.GetParamV(), qv.GetParamV() - q0.GetParamV(), 0, 0};
    ZYLMathTransformation2D linear(coefs);
    const ZYLMathPoint2D image = linear * ZYLMathPoint2D(bu, bv);
    const double full[6] = {coefs[0], coefs[1], coefs[2], coefs[3], q0.GetParamU() - image.GetX(),
                            q0.GetParamV() - image.GetY()};
    t12 = ZYLMathTransformation2D(full);
  }
  bool mapped = std::fabs(t12.GetDeterminant()) > ZYLEpsg;
  // Checked at the corners, the middle and near the base point.
  const double us[3] = {lu, 0.5 * (lu + hu), hu}, vs[3] = {lv, 0.5 * (lv + hv), hv};
  for (double u : us)
    for (double v : vs) {
      if (!mapped) break;
      const ZYLMathPoint2D q = t12 * ZYLMathPoint2D(u, v);
      if (s2->EvalPoint(ZYLSurParam(q.GetX(), q.GetY())).DistanceTo(s1->EvalPoint(ZYLSurParam(u, v))) > resolution)
        mapped = false;
    }
  if (mapped) {
    const ZYLMathPoint2D q = t12 * ZYLMathPoint2D(bu + 1, bv + 1);
    mapped = s2->EvalPoint(ZYLSurParam(q.GetX(), q.GetY())).DistanceTo(s1->EvalPoint(ZYLSurParam(bu + 1, bv + 1))) <=
             resolution;
  }
  // The same sphere about another pole: identical, but its parameters are
  // not an affine image of ours, which this answer cannot express.
  if (!mapped && sameSphere) known = false;
  return mapped;
}

ZYLIdenticalSurSur::ZYLIdenticalSurSur(ZYLGeoFactory* factory, ZYLSurface* surface1, ZYLSurface* surface2, int skill)
    : ZYLGeoOperator(factory, skill, kName), _s1(surface1), _s2(surface2) {
  if (!surface1 || !surface2) ZYLGeoOpBadInput(kName, "null surface");
  _limits = surface1->GetLimits();
  RunIfSkill0();
}

void ZYLIdenticalSurSur::SetLimits(const ZYLSurLimits& limitsOnFirst) {
  if (limitsOnFirst.IsEmpty()) ZYLGeoOpBadInput(kName, "empty limits");
  _limits = limitsOnFirst;
  Invalidate();
}

void ZYLIdenticalSurSur::Compute() {
  bool known = false;
  _identical = ZYLGeoOpIdenticalMap(_s1, _s2, _limits, Resolution(), _t12, known);
  if (!known && _s1->GetType() == ZYLGeoTypeSphere && _s2->GetType() == ZYLGeoTypeSphere)
    ZYLGeoOpNotSupported(kName, "the same sphere about another pole");
  if (!known) ZYLGeoOpNotSupported(kName, PairName(_s1, _s2).c_str());
  if (_identical) _t21 = _t12.Inverse();
}

int ZYLIdenticalSurSur::IsIdentical() const {
  RequireRun();
  return _identical ? 1 : 0;
}

void ZYLIdenticalSurSur::RequireIdentical() const {
  RequireRun();
  if (!_identical) ZYLGeoOpRaiseIn(ZYLGeoOpInError::NoCurrentResult, kName, "not identical", __FILE__, __LINE__);
}

void ZYLIdenticalSurSur::GetTransformations(ZYLMathTransformation2D& firstToSecond,
                                            ZYLMathTransformation2D& secondToFirst) const {
  RequireIdentical();
  firstToSecond = _t12, secondToFirst = _t21;
}

const ZYLMathTransformation2D& ZYLIdenticalSurSur::GetTransfo2D(int rank) const {
  RequireIdentical();
  if (rank != 1 && rank != 2) ZYLGeoOpBadInput(kName, "rank other than 1 or 2");
  return rank == 1 ? _t12 : _t21;
}

int ZYLIdenticalSurSur::GetOrientation() const {
  RequireIdentical();
  return _t12.GetOrientationChange();
}
