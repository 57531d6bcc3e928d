/*
 * Turns a curve into a NURBS curve by exact conversion or, in the fitting operator, by
 * approximation when no exact form exists. Compute leaves a form, or none, through SetForm, and
 * GetResult makes the curve from it in the factory on the first call after a run.
 */
#include "ZYLCrvFittingToNurbsCrv.h"

#include <cmath>

#include "ZYLCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLNurbsCurve.h"

ZYLCGAMEM_DEFINE_POOL(ZYLCrvFittingToNurbsCrv, ZYLGeoOpPoolChunk)
ZYLCGAMEM_DEFINE_POOL(ZYLConvertCrvToNurbsCrv, ZYLGeoOpPoolChunk)

namespace {
constexpr int32_t kMaxDegree = 25;
}

ZYLCrvToNurbsCrvOperator::ZYLCrvToNurbsCrvOperator(ZYLGeoFactory* factory, const ZYLCurve* curve, int skill,
                                                   const char* name)
    : ZYLGeoOperator(factory, skill, name), _curve(curve) {
  if (!curve) ZYLGeoOpBadInput(name, "curve");
}

ZYLCrvLimits ZYLCrvToNurbsCrvOperator::Limits() const {
  const ZYLCrvLimits& l = _curve->GetLimits();
  // The comparisons are negated so that a NaN limit fails them and is refused too.
  if (l.IsEmpty() || !(std::fabs(l.GetLow()) < ZYLGeoInfinite) || !(std::fabs(l.GetHigh()) < ZYLGeoInfinite) ||
      !(l.GetLow() < l.GetHigh()))
    ZYLGeoOpBadInput(Name(), "limits");
  return l;
}

void ZYLCrvToNurbsCrvOperator::SetForm(const ZYLNurbsCurveForm* form) {
  _found = form != nullptr;
  // Copied, because the form passed in is a local of Compute. The earlier result is only
  // forgotten, not deleted: it belongs to the caller.
  if (form) _form = *form;
  _result = nullptr;
}

ZYLNurbsCurve* ZYLCrvToNurbsCrvOperator::GetResult() {
  RequireRun();
  if (_found && !_result) _result = GetFactory()->CreateNurbsCurve(_form.knots, _form.poles, _form.weights);
  return _result;
}

ZYLCrvFittingToNurbsCrv::ZYLCrvFittingToNurbsCrv(ZYLGeoFactory* factory, const ZYLCurve* curve, double tolerance,
                                                 int mode, int skill)
    : ZYLCrvToNurbsCrvOperator(factory, curve, skill, "CrvFittingToNurbsCrv"), _tolerance(tolerance) {
  if (!(tolerance > 0.0) || !std::isfinite(tolerance)) ZYLGeoOpBadInput(Name(), "tolerance");
  if (mode != 0 && mode != 1) ZYLGeoOpBadInput(Name(), "mode");
  // Called here and not in the base constructor, where Compute would not yet resolve to this class
  // and _tolerance would not be set.
  RunIfSkill0();
}

void ZYLCrvFittingToNurbsCrv::SetMaxNumberOfSpans(int32_t spans) {
  if (spans < 0 || spans > ZYLNurbsKernel::MaxFittingSpans) ZYLGeoOpBadInput(Name(), "span maximum");
  _maxSpans = spans == 0 ? ZYLNurbsKernel::MaxFittingSpans : spans;
}

void ZYLCrvFittingToNurbsCrv::Compute() {
  const ZYLCrvLimits limits = Limits();
  ZYLNurbsCurveForm form;
  // The tolerance and the span maximum play no part when an exact form exists.
  if (ZYLNurbsKernel::ExactForm(_curve, limits, form)) return SetForm(&form);
  ZYLCrvDerivs d;
  const auto at = [&](double t) {
    _curve->EvalUpTo(t, ZYLEvalPointOnly, d);
    return d.P;
  };
  SetForm(ZYLNurbsKernel::FitCubic(at, limits.GetLow(), limits.GetHigh(), _tolerance, _maxSpans, form) ? &form
                                                                                                       : nullptr);
}

ZYLConvertCrvToNurbsCrv::ZYLConvertCrvToNurbsCrv(ZYLGeoFactory* factory, const ZYLCurve* curve, int skill)
    : ZYLCrvToNurbsCrvOperator(factory, curve, skill, "ConvertCrvToNurbsCrv") {
  RunIfSkill0();
}

void ZYLConvertCrvToNurbsCrv::SetMinimalDegree(const int* degree) {
  if (degree && (*degree < 1 || *degree > kMaxDegree)) ZYLGeoOpBadInput(Name(), "degree");
  // Null goes back to 0, which no degree is below, so Compute then raises nothing.
  _minimalDegree = degree ? *degree : 0;
}

void ZYLConvertCrvToNurbsCrv::Compute() {
  const ZYLCrvLimits limits = Limits();
  ZYLNurbsCurveForm form;
  if (!ZYLNurbsKernel::ExactForm(_curve, limits, form)) return SetForm(nullptr);
  // Only ever raises: a minimum of 5 takes a quadratic to degree 5, and a minimum of 2 leaves a
  // cubic alone.
  if (_minimalDegree > form.knots.GetDegree()) form = ZYLNurbsKernel::Refined(form, _minimalDegree, {}, {});
  SetForm(&form);
}
