/*
 * Sums the signed area of a loop about one reference point in the parameter plane and reads the
 * orientation from its sign. The constructor checks and copies the loop, Compute fills _area, and
 * both getters need a finished run.
 */
#include "ZYLOrientationLoop.h"

#include <cmath>

#include "ZYLPCurve.h"
#include "ZYLPCurveIntegr.h"

ZYLCGAMEM_DEFINE_POOL(ZYLOrientationLoop, ZYLGeoOpPoolChunk)

namespace {
constexpr const char* kOrientationLoopName = "ZYLOrientationLoop";
}

ZYLOrientationLoop::ZYLOrientationLoop(ZYLGeoFactory* factory, int count, ZYLPCurve* const* curves,
                                       const ZYLCrvParam* starts, const ZYLCrvParam* ends, int skill)
    : ZYLGeoOperator(factory, skill, kOrientationLoopName) {
  if (count < 1 || !curves || !starts || !ends) ZYLGeoOpBadInput(kOrientationLoopName, "empty loop");
  for (int i = 0; i < count; ++i) {
    // At i = 0 this rejects a null first curve before later turns dereference it.
    if (!curves[i] || curves[i]->GetSurface() != curves[0]->GetSurface()) ZYLGeoOpBadInput(kOrientationLoopName, "curve");
    if (!std::isfinite(starts[i].GetParam()) || !std::isfinite(ends[i].GetParam()))
      ZYLGeoOpBadInput(kOrientationLoopName, "parameters");
    _curves.push_back(curves[i]), _starts.push_back(starts[i]), _ends.push_back(ends[i]);
  }
  // Kept last, since a run started here reads the vectors filled above.
  RunIfSkill0();
}

void ZYLOrientationLoop::Compute() {
  ZYLSurParam reference;
  _curves[0]->EvalParam(_starts[0], reference);
  // Reset so that a repeated run does not add to the previous area.
  _area = 0;
  const size_t n = _curves.size();
  for (size_t i = 0; i < n; ++i) {
    _area += ZYLPCurveIntegr(_curves[i]->GetSurface(), reference, _curves[i], _starts[i], _ends[i]).Area();
    // The straight step to where the next curve starts, when it starts
    // elsewhere in the parameter plane (a sphere's seams meeting at a
    // pole): the loop is closed through it. No step, no area.
    ZYLSurParam end, next;
    _curves[i]->EvalParam(_ends[i], end);
    _curves[(i + 1) % n]->EvalParam(_starts[(i + 1) % n], next);
    const double au = end.GetParamU() - reference.GetParamU(), av = end.GetParamV() - reference.GetParamV();
    const double bu = next.GetParamU() - reference.GetParamU(), bv = next.GetParamV() - reference.GetParamV();
    // Signed triangle reference, end, next: offsets (2, 0) and (2, 1) give 0.5 * (2 * 1 - 0 * 2) =
    // 1, counter-clockwise.
    _area += 0.5 * (au * bv - av * bu);
  }
}

int ZYLOrientationLoop::GetOrientation() const {
  RequireRun();
  // The bound is absolute, in parameter units squared, so a tiny loop also gives 0.
  return _area > ZYLEpsg ? 1 : (_area < -ZYLEpsg ? -1 : 0);
}

double ZYLOrientationLoop::GetArea() const {
  RequireRun();
  return _area;
}
