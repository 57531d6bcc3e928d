#include "ZYLIdenticalSurSur.h"

#include <algorithm>
#include <cmath>

#include "ZYLGeoOpAnalytic.h"
#include "ZYLGeoTypes.h"
#include "ZYLSurface.h"

ZYLCGAMEM_DEFINE_POOL(ZYLIdenticalSurSur, ZYLGeoOpPoolChunk)

using namespace ZYLGeoOpAnalytic;

namespace {
constexpr const char* kName = "ZYLIdenticalSurSur";

double Clamp(double x) { return std::clamp(x, -ZYLGeoInfinite, ZYLGeoInfinite); }
}  // namespace

bool ZYLGeoOpIdenticalMap(const ZYLSurface* s1, const ZYLSurface* s2, const ZYLSurLimits& limits, double resolution,
                          ZYLMathTransformation2D& t12, bool& known) {
  const int k1 = s1->GetType(), k2 = s2->GetType();
  const bool analytic1 = k1 == ZYLGeoTypePlane || k1 == ZYLGeoTypeCylinder;
  const bool analytic2 = k2 == ZYLGeoTypePlane || k2 == ZYLGeoTypeCylinder;
  known = analytic1 && analytic2;
  if (!known || k1 != k2) return false;
  double lu, hu, lv, hv;
  limits.GetExtremities(lu, hu, lv, hv);
  lu = Clamp(lu), hu = Clamp(hu), lv = Clamp(lv), hv = Clamp(hv);
  if (limits.IsEmpty()) lu = hu = lv = hv = 0;
  const double bu = std::clamp(0.0, lu, hu), bv = std::clamp(0.0, lv, hv);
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
  if (std::fabs(t12.GetDeterminant()) <= ZYLEpsg) return false;
  // Checked at the corners, the middle and near the base point.
  const double us[3] = {lu, 0.5 * (lu + hu), hu}, vs[3] = {lv, 0.5 * (lv + hv), hv};
  for (double u : us)
    for (double v : vs) {
      const ZYLMathPoint2D q = t12 * ZYLMathPoint2D(u, v);
      if (s2->EvalPoint(ZYLSurParam(q.GetX(), q.GetY())).DistanceTo(s1->EvalPoint(ZYLSurParam(u, v))) > resolution)
        return false;
    }
  const ZYLMathPoint2D q = t12 * ZYLMathPoint2D(bu + 1, bv + 1);
  return s2->EvalPoint(ZYLSurParam(q.GetX(), q.GetY())).DistanceTo(s1->EvalPoint(ZYLSurParam(bu + 1, bv + 1))) <=
         resolution;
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
