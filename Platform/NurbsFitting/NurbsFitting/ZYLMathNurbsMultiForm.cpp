/*
 * Keeps a list of curve forms and applies each operation to them one after another through
 * ZYLNurbsKernel. Callers count forms and poles from 1, and the index is checked and shifted in
 * the accessors. Ranges and cuts are taken from the first form and used on all of them, so
 * restricting or cutting several forms together needs a common parameter range. The forms need not
 * share knots; reparametrisation looks at that itself and picks its method accordingly.
 */
#include "ZYLMathNurbsMultiForm.h"

#include <cmath>

#include "ZYLGeoFactory.h"
#include "ZYLGeoOpErrors.h"
#include "ZYLNurbsCurve.h"

namespace {
constexpr const char* kMultiFormOp = "NurbsMultiForm";
}

ZYLMathNurbsMultiForm::ZYLMathNurbsMultiForm(std::vector<ZYLNurbsCurveForm> forms) : _forms(std::move(forms)) {
  // An empty list passes; the methods that need a form test for it themselves.
  for (const ZYLNurbsCurveForm& f : _forms)
    if (!ZYLNurbsKernel::IsValid(f)) ZYLGeoOpBadInput(kMultiFormOp, "form");
}

const ZYLNurbsCurveForm& ZYLMathNurbsMultiForm::GetForm(int32_t form) const {
  if (form < 1 || form > GetNumberOfForms()) ZYLGeoOpBadInput(kMultiFormOp, "form index");
  return _forms[form - 1];
}

ZYLNurbsCurveForm& ZYLMathNurbsMultiForm::FormAt(int32_t form) {
  if (form < 1 || form > GetNumberOfForms()) ZYLGeoOpBadInput(kMultiFormOp, "form index");
  return _forms[form - 1];
}

ZYLMathPoint ZYLMathNurbsMultiForm::GetControlPoint(int32_t form, int32_t i) const {
  const ZYLNurbsCurveForm& f = GetForm(form);
  if (i < 1 || i > static_cast<int32_t>(f.poles.size())) ZYLGeoOpBadInput(kMultiFormOp, "pole index");
  return f.poles[i - 1];
}

void ZYLMathNurbsMultiForm::SetOneControlPoint(int32_t form, int32_t i, const ZYLMathPoint& point) {
  ZYLNurbsCurveForm& f = FormAt(form);
  if (i < 1 || i > static_cast<int32_t>(f.poles.size())) ZYLGeoOpBadInput(kMultiFormOp, "pole index");
  // The constructor's validity check is not run again after this change, so NaN and infinite
  // coordinates are stopped here.
  if (!std::isfinite(point.GetX()) || !std::isfinite(point.GetY()) || !std::isfinite(point.GetZ()))
    ZYLGeoOpBadInput(kMultiFormOp, "pole");
  f.poles[i - 1] = point;
}

ZYLMathPoint ZYLMathNurbsMultiForm::Eval(double t, int32_t form) const {
  return ZYLNurbsKernel::Eval(GetForm(form), t);
}

int ZYLMathNurbsMultiForm::IsClosed(double tolerance) const {
  if (_forms.empty()) return 0;
  for (const ZYLNurbsCurveForm& f : _forms) {
    // Each form is compared with itself only, at its evaluated ends rather than its end poles. The
    // negated test below makes a NaN distance count as open.
    const ZYLMathPoint a = ZYLNurbsKernel::Eval(f, f.First()), b = ZYLNurbsKernel::Eval(f, f.Last());
    if (!(a.DistanceTo(b) <= tolerance)) return 0;
  }
  return 1;
}

void ZYLMathNurbsMultiForm::ActiveSplit(double a, double b) {
  if (_forms.empty()) ZYLGeoOpBadInput(kMultiFormOp, "empty");
  for (ZYLNurbsCurveForm& f : _forms) f = ZYLNurbsKernel::Segment(f, a, b);
}

void ZYLMathNurbsMultiForm::Reverse() {
  // An empty list is simply left as it is here, whereas ActiveSplit and Explode refuse it.
  for (ZYLNurbsCurveForm& f : _forms) f = ZYLNurbsKernel::Reversed(f);
}

std::vector<std::unique_ptr<ZYLMathNurbsMultiForm>> ZYLMathNurbsMultiForm::Explode(
    const std::vector<double>& cuts) const {
  if (_forms.empty()) ZYLGeoOpBadInput(kMultiFormOp, "empty");
  std::vector<double> bounds = {GetFirstParam()};
  for (const double c : cuts) {
    // Each cut must lie beyond the previous bound, so repeated, unsorted and NaN cuts are refused.
    // On [0, 3], cuts 1 and 2 give the pieces [0, 1], [1, 2] and [2, 3].
    if (!(c > bounds.back()) || !(c < GetLastParam())) ZYLGeoOpBadInput(kMultiFormOp, "cuts");
    bounds.push_back(c);
  }
  bounds.push_back(GetLastParam());
  std::vector<std::unique_ptr<ZYLMathNurbsMultiForm>> pieces;
  for (size_t p = 0; p + 1 < bounds.size(); ++p) {
    std::vector<ZYLNurbsCurveForm> forms;
    for (const ZYLNurbsCurveForm& f : _forms) forms.push_back(ZYLNurbsKernel::Segment(f, bounds[p], bounds[p + 1]));
    pieces.push_back(std::make_unique<ZYLMathNurbsMultiForm>(std::move(forms)));
  }
  return pieces;
}

void ZYLMathNurbsMultiForm::NormalReparametrisationForC1(int mode) {
  if (mode != 1) ZYLGeoOpBadInput(kMultiFormOp, "reparametrisation mode");
  if (_forms.empty()) ZYLGeoOpBadInput(kMultiFormOp, "empty");
  // A single form counts as shared, and the mean is then its own length.
  bool shared = true;
  for (const ZYLNurbsCurveForm& f : _forms) shared = shared && f.knots == _forms.front().knots;
  // Only the knot values change; the multiplicities are reused, so there must be one new value for
  // each distinct knot.
  const auto apply = [](ZYLNurbsCurveForm& f, const std::vector<double>& knots) {
    f.knots = ZYLKnotVector(f.knots.GetDegree(), knots, f.knots.GetMultiplicities(), f.knots.IsPeriodic());
  };
  if (shared) {
    // One knot list is computed for all forms so that they still share their knots afterwards:
    // spans of length 4 and 6 count as 5. The lengths are measured before any form is changed.
    const std::vector<double> knots = ZYLNurbsKernel::ArcLengthKnots(_forms.front().knots, [&](double a, double b) {
      double sum = 0.0;
      for (const ZYLNurbsCurveForm& f : _forms) sum += ZYLNurbsKernel::Length(f, a, b);
      return sum / static_cast<double>(_forms.size());
    });
    for (ZYLNurbsCurveForm& f : _forms) apply(f, knots);
    return;
  }
  // Without common knots each form follows its own length, so their ranges may end at different
  // parameters afterwards.
  for (ZYLNurbsCurveForm& f : _forms)
    apply(f,
          ZYLNurbsKernel::ArcLengthKnots(f.knots, [&](double a, double b) { return ZYLNurbsKernel::Length(f, a, b); }));
}

void ZYLMathNurbsMultiForm::AddForms(const ZYLMathNurbsMultiForm& other) {
  // Degrees and knots are not compared, so the list may become mixed; the reparametrisation then
  // takes its form-by-form branch.
  _forms.insert(_forms.end(), other._forms.begin(), other._forms.end());
}

ZYLNurbsCurve* ZYLMathNurbsMultiForm::ConvertToNurbsCurve(ZYLGeoFactory* factory, int32_t form) const {
  if (!factory) ZYLGeoOpBadInput(kMultiFormOp, "factory");
  const ZYLNurbsCurveForm& f = GetForm(form);
  return factory->CreateNurbsCurve(f.knots, f.poles, f.weights);
}
