/*
 * Builds lists of curve forms and hands them to the base class, whose constructor checks each one.
 * Two makers yield a single form, from raw data or from a curve. Concatenate works on one form
 * index at a time: it finds the common degree and whether weights are needed, brings each piece to
 * that state with Prepared, and appends it to the growing result.
 */
#include "ZYLFrFNurbsMultiForm.h"

#include <algorithm>

#include "ZYLCurve.h"
#include "ZYLGeoOpErrors.h"
#include "ZYLGeoTypes.h"
#include "ZYLNurbsCurve.h"

namespace {

constexpr const char* kMakerOp = "FrFNurbsMultiForm";
constexpr int kSpace = 3;

std::vector<ZYLNurbsCurveForm> FormsFromData(const std::vector<ZYLMathPoint>& points, int rational,
                                             const ZYLKnotVector& knots, int dimension, int numberOfForms,
                                             const std::vector<double>& weights) {
  if (dimension != kSpace || numberOfForms != 1) ZYLGeoOpBadInput(kMakerOp, "dimension or form count");
  ZYLNurbsCurveForm f;
  f.knots = knots;
  f.poles = points;
  if (rational) f.weights = weights;
  if (!ZYLNurbsKernel::IsValid(f)) ZYLGeoOpBadInput(kMakerOp, "poles, knots or weights");
  return {std::move(f)};
}

std::vector<ZYLNurbsCurveForm> FormsFromCurve(const ZYLCurve* curve) {
  if (!curve) ZYLGeoOpBadInput(kMakerOp, "curve");
  ZYLCrvLimits limits = curve->GetLimits();
  // For a NURBS curve its whole parameter range replaces the current limits, so a trimmed one is
  // taken untrimmed. The type test is what makes the cast valid.
  if (curve->GetType() == ZYLGeoTypeNurbsCurve) limits = static_cast<const ZYLNurbsCurve*>(curve)->GetParamRange();
  ZYLNurbsCurveForm f;
  if (!ZYLNurbsKernel::ExactForm(curve, limits, f)) ZYLGeoOpBadInput(kMakerOp, "curve kind or limits");
  return {std::move(f)};
}

// The form moved to start at start and raised to degree, with its weights
// scaled so that its first weight is firstWeight.
ZYLNurbsCurveForm Prepared(const ZYLNurbsCurveForm& f, int32_t degree, double start, bool rational,
                           double firstWeight) {
  ZYLNurbsCurveForm g = ZYLNurbsKernel::Refined(f, degree, {}, {});
  // Only the start moves, the length stays: [2, 5] started at 10 becomes [10, 13].
  ZYLNurbsKernel::MapRange(g, start, start + (g.Last() - g.First()));
  if (rational) {
    // Multiplying all weights by one factor leaves the points unchanged: 2, 1, 2 with firstWeight
    // 1 become 1, 0.5, 1. A form without weights first gets 1 for each pole.
    const double scale = firstWeight / g.Weight(0);
    g.weights.resize(g.poles.size(), 1.0);
    for (double& w : g.weights) w *= scale;
  }
  return g;
}

}  // namespace

ZYLFrFNurbsMultiForm::ZYLFrFNurbsMultiForm(const std::vector<ZYLMathPoint>& points, int rational,
                                           const ZYLKnotVector& knots, int dimension, int numberOfForms,
                                           const std::vector<double>& weights)
    : ZYLMathNurbsMultiForm(FormsFromData(points, rational, knots, dimension, numberOfForms, weights)) {}

ZYLFrFNurbsMultiForm::ZYLFrFNurbsMultiForm(const ZYLCurve* curve) : ZYLMathNurbsMultiForm(FormsFromCurve(curve)) {}

std::unique_ptr<ZYLFrFNurbsMultiForm> ZYLFrFNurbsMultiForm::Concatenate(
    const std::vector<const ZYLMathNurbsMultiForm*>& forms, double tolerance) {
  if (forms.empty() || !forms.front() || forms.front()->GetNumberOfForms() == 0) ZYLGeoOpBadInput(kMakerOp, "forms");
  const int32_t count = forms.front()->GetNumberOfForms();
  for (const ZYLMathNurbsMultiForm* m : forms)
    if (!m || m->GetNumberOfForms() != count) ZYLGeoOpBadInput(kMakerOp, "forms");
  std::vector<ZYLNurbsCurveForm> joined;
  for (int32_t k = 1; k <= count; ++k) {
    // Degree and rationality are settled separately for each k, so the resulting forms may differ
    // in both.
    int32_t degree = 0;
    bool rational = false;
    for (const ZYLMathNurbsMultiForm* m : forms) {
      degree = std::max(degree, m->GetForm(k).knots.GetDegree());
      rational = rational || m->GetForm(k).IsRational();
    }
    ZYLNurbsCurveForm out =
        Prepared(forms.front()->GetForm(k), degree, forms.front()->GetForm(k).First(), rational, 1.0);
    for (size_t p = 1; p < forms.size(); ++p) {
      // The next piece starts at the parameter and the weight where the result ends, so one pole
      // with one weight can serve both sides of the joint.
      const ZYLNurbsCurveForm next =
          Prepared(forms[p]->GetForm(k), degree, out.Last(), rational, rational ? out.weights.back() : 1.0);
      if (!(out.poles.back().DistanceTo(next.poles.front()) <= tolerance)) ZYLGeoOpBadInput(kMakerOp, "gap");
      // a and b refer into the pole arrays; the middle has to be stored before the insertion
      // below, which may reallocate out.poles.
      const ZYLMathPoint& a = out.poles.back();
      const ZYLMathPoint& b = next.poles.front();
      out.poles.back() = ZYLMathPoint((a.GetX() + b.GetX()) / 2, (a.GetY() + b.GetY()) / 2, (a.GetZ() + b.GetZ()) / 2);
      out.poles.insert(out.poles.end(), next.poles.begin() + 1, next.poles.end());
      if (rational) out.weights.insert(out.weights.end(), next.weights.begin() + 1, next.weights.end());
      std::vector<double> knots = out.knots.GetKnots();
      std::vector<int32_t> mults = out.knots.GetMultiplicities();
      // The joint loses one multiplicity because the two meeting poles became one. Two cubics of 4
      // poles, each with multiplicities 4 and 4, join to 4, 3, 4: 11 - 3 - 1 = 7 poles, which is 4
      // + 3.
      mults.back() = degree;
      // The first knot of next is skipped, being the last knot of out already.
      knots.insert(knots.end(), next.knots.GetKnots().begin() + 1, next.knots.GetKnots().end());
      mults.insert(mults.end(), next.knots.GetMultiplicities().begin() + 1, next.knots.GetMultiplicities().end());
      out.knots = ZYLKnotVector(degree, knots, mults);
    }
    joined.push_back(std::move(out));
  }
  return std::make_unique<ZYLFrFNurbsMultiForm>(std::move(joined));
}
