/*
 * Replaces a surface by a NURBS surface over its current limits. Compute tries an exact form first
 * and falls back to sampling the surface for a bicubic approximation; it leaves behind only the
 * form and a success flag. GetResult turns that form into a factory surface on first demand. A
 * span maximum bounds only the runs that come after it is set. The extension class at the end just
 * checks and stores its arguments.
 */
#include "ZYLSurFittingToNurbsSur.h"

#include <cmath>

#include "ZYLGeoFactory.h"
#include "ZYLNurbsSurface.h"
#include "ZYLSurface.h"

ZYLCGAMEM_DEFINE_POOL(ZYLSurFittingToNurbsSur, ZYLGeoOpPoolChunk)

ZYLSurFittingToNurbsSur::ZYLSurFittingToNurbsSur(ZYLGeoFactory* factory, const ZYLSurface* surface, double tolerance,
                                                 int mode, int skill)
    : ZYLGeoOperator(factory, skill, "SurFittingToNurbsSur"), _surface(surface), _tolerance(tolerance) {
  if (!surface) ZYLGeoOpBadInput(Name(), "surface");
  if (!(tolerance > 0.0) || !std::isfinite(tolerance)) ZYLGeoOpBadInput(Name(), "tolerance");
  if (mode != 0 && mode != 1) ZYLGeoOpBadInput(Name(), "mode");
  RunIfSkill0();
}

void ZYLSurFittingToNurbsSur::SetMaxNumberOfSpans(int32_t spans) {
  if (spans < 0 || spans > ZYLNurbsKernel::MaxFittingSpans) ZYLGeoOpBadInput(Name(), "span maximum");
  _maxSpans = spans == 0 ? ZYLNurbsKernel::MaxFittingSpans : spans;
}

void ZYLSurFittingToNurbsSur::Compute() {
  ZYLSurLimits limits;
  _surface->GetLimits(limits);
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  limits.GetExtremities(u0, u1, v0, v1);
  // NaN fails every ordered comparison, so isfinite has to catch it here; the magnitude test then
  // refuses limits at the modeler's infinite value.
  for (const double x : {u0, u1, v0, v1})
    if (!std::isfinite(x) || std::fabs(x) >= ZYLGeoInfinite) ZYLGeoOpBadInput(Name(), "limits");
  if (!(u0 < u1) || !(v0 < v1)) ZYLGeoOpBadInput(Name(), "limits");
  // Only the pointer is dropped, since an earlier result belongs to the caller; clearing it makes
  // the next GetResult build from the new form.
  _result = nullptr;
  _found = ZYLNurbsKernel::ExactForm(_surface, limits, _form) != 0;
  if (!_found)
    _found = ZYLNurbsKernel::FitBicubic([&](double u, double v) { return _surface->EvalPointAt(u, v); }, limits,
                                        _tolerance, _maxSpans, _form) != 0;
}

ZYLNurbsSurface* ZYLSurFittingToNurbsSur::GetResult() {
  RequireRun();
  if (_found && !_result)
    _result = GetFactory()->CreateNurbsSurface(_form.knotsU, _form.knotsV, _form.poles, _form.weights);
  return _result;
}

ZYLSurParametricExtend::ZYLSurParametricExtend(const ZYLSurface* surface, const ZYLSurParam& param, double length,
                                               int skill)
    : _surface(surface), _param(param), _length(length) {
  constexpr const char* kOp = "SurParametricExtend";
  if (!surface) ZYLGeoOpBadInput(kOp, "surface");
  if (!(length > 0.0) || !std::isfinite(length)) ZYLGeoOpBadInput(kOp, "length");
  if (skill != 0 && skill != 1) ZYLGeoOpBadInput(kOp, "skill");
}
