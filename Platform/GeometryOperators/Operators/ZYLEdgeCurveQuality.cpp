/*
 * Measures how closely two p-curves merged in one edge curve agree between two of its points.
 * Compute walks evenly along the edge curve, carries each place through both p-curves onto their
 * surfaces, and keeps the largest gap between the points and the range of angles between the
 * normals. The getters start the run themselves when it has not happened yet.
 */
#include "ZYLEdgeCurveQuality.h"

#include <algorithm>
#include <cmath>

#include "ZYLEdgeCurve.h"
#include "ZYLGeoOpErrors.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSurface.h"

ZYLCGAMEM_DEFINE_POOL(ZYLEdgeCurveQuality, ZYLGeoOpPoolChunk)

namespace {
constexpr const char* kEdgeCurveQualityName = "ZYLEdgeCurveQuality";
}

ZYLEdgeCurveQuality::ZYLEdgeCurveQuality(ZYLGeoFactory* factory, ZYLEdgeCurve* curve, ZYLPointOnEdgeCurve* start,
                                         ZYLPointOnEdgeCurve* end, ZYLPCurve* first, ZYLPCurve* second, int skill)
    : ZYLGeoOperator(factory, skill, kEdgeCurveQualityName),
      _curve(curve),
      _start(start),
      _end(end),
      _pcurves{first, second} {
  if (!curve || !start || !end || !first || !second) ZYLGeoOpBadInput(kEdgeCurveQualityName, "null input");
  if (curve->GetOrientation(first) == 0 || curve->GetOrientation(second) == 0)
    ZYLGeoOpBadInput(kEdgeCurveQualityName, "curve not merged in the edge curve");
  RunIfSkill0();
}

void ZYLEdgeCurveQuality::Compute() {
  const double from = _start->GetParam().GetParam(), to = _end->GetParam().GetParam();
  _maxGap = 0;
  // The interval starts inverted so that the first measured angle sets both bounds.
  _angleLow = M_PI;
  _angleHigh = 0;
  for (int i = 0; i <= kSamples; ++i) {
    // Both ends are sampled, and a start parameter above the end one simply gives a negative step.
    const ZYLCrvParam at(from + (to - from) * i / kSamples);
    ZYLMathPoint points[2];
    ZYLMathVector normals[2];
    for (int k = 0; k < 2; ++k) {
      // Each p-curve has its own parameter, so the edge curve's value must be converted before
      // evaluation.
      ZYLCrvParam own;
      if (!_curve->GetParamOnCurve(at, _pcurves[k], own))
        ZYLGeoOpBadInput(kEdgeCurveQualityName, "curve not merged in the edge curve");
      ZYLSurParam uv;
      _pcurves[k]->EvalParam(own, uv);
      points[k] = _pcurves[k]->GetSurface()->EvalPoint(uv);
      normals[k] = _pcurves[k]->GetSurface()->EvalNormal(uv);
    }
    _maxGap = std::max(_maxGap, points[0].DistanceTo(points[1]));
    const double n0 = normals[0].Norm(), n1 = normals[1].Norm();
    // A zero normal gives no angle, but the place still counts for the gap.
    if (n0 > 0 && n1 > 0) {
      // Rounding can push the cosine just past 1, where acos would return NaN. The angle is in
      // radians, from 0 for equal directions to pi for opposite ones.
      const double cosine = std::clamp(normals[0] * normals[1] / (n0 * n1), -1.0, 1.0);
      const double angle = std::acos(cosine);
      _angleLow = std::min(_angleLow, angle);
      _angleHigh = std::max(_angleHigh, angle);
    }
  }
  // Still inverted means no sample had two usable normals; both bounds then become 0.
  if (_angleLow > _angleHigh) _angleLow = _angleHigh = 0;
}

double ZYLEdgeCurveQuality::GetMaxGap() {
  if (!IsRun()) Run();
  return _maxGap;
}

void ZYLEdgeCurveQuality::GetAngleInterval(double& low, double& high) {
  if (!IsRun()) Run();
  low = _angleLow;
  high = _angleHigh;
}
