/*
 * Brings several groups of NURBS curve forms to a common degree and, in the second mode, to one
 * range and one knot vector. Compute works on copies, raises all degrees to the highest, gathers
 * the union of the knots and refines every form to it. Results are stored only at the end, so a
 * run that raises before then leaves the input forms as they were.
 */
#include "ZYLFrFHomogenization.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "ZYLFrFNurbsMultiForm.h"
#include "ZYLGeoOpErrors.h"

namespace {

constexpr const char* kHomogenizationOp = "FrFHomogenization";
constexpr int kDegreesOnly = 0;
constexpr int kDegreesAndKnots = 1;
// Knots closer than this part of the range are one knot.
constexpr double kKnotMerge = 1.0e-10;

}  // namespace

ZYLFrFHomogenization::ZYLFrFHomogenization(ZYLMathNurbsMultiForm** forms, int32_t count, ZYLFrFNurbsBipar* bipar,
                                           int32_t /*reference*/, ZYLMathNurbsMultiForm** outForms, int skill)
    : _forms(forms), _count(count), _outForms(outForms) {
  // A bipar must be null, and the reference argument is not read.
  if (!forms || count < 1 || bipar || (skill != 0 && skill != 1)) ZYLGeoOpBadInput(kHomogenizationOp, "arguments");
  for (int32_t i = 0; i < count; ++i)
    if (!forms[i] || forms[i]->GetNumberOfForms() == 0) ZYLGeoOpBadInput(kHomogenizationOp, "forms");
}

void ZYLFrFHomogenization::Compute(int mode) {
  if (mode != kDegreesOnly && mode != kDegreesAndKnots) ZYLGeoOpBadInput(kHomogenizationOp, "mode");
  std::vector<ZYLNurbsCurveForm*> all;
  std::vector<std::vector<ZYLNurbsCurveForm>> work(_count);
  int32_t degree = 0;
  for (int32_t i = 0; i < _count; ++i) {
    work[i] = _forms[i]->GetForms();
    // The pointers in all stay valid because work has its full size from the start and its inner
    // vectors are not resized afterwards.
    for (ZYLNurbsCurveForm& f : work[i]) all.push_back(&f), degree = std::max(degree, f.knots.GetDegree());
  }
  // The first form of the first group sets the range that the others are mapped to.
  const double first = all.front()->First(), last = all.front()->Last();
  for (ZYLNurbsCurveForm* f : all) {
    *f = ZYLNurbsKernel::Refined(*f, degree, {}, {});
    if (mode == kDegreesAndKnots) ZYLNurbsKernel::MapRange(*f, first, last);
  }
  if (mode == kDegreesAndKnots) {
    // The union of the knots with the largest multiplicity, then each form
    // refined to it; the values are then made identical.
    const double merge = kKnotMerge * (last - first);
    std::vector<double> knots;
    std::vector<int32_t> mults;
    for (const ZYLNurbsCurveForm* f : all)
      for (int32_t k = 1; k <= f->knots.GetNumberOfKnots(); ++k) {
        const double value = f->knots.GetKnotValue(k);
        const auto at =
            std::find_if(knots.begin(), knots.end(), [&](double x) { return std::fabs(x - value) <= merge; });
        // Knots within the merge distance count as one and keep the larger multiplicity. Over a
        // range of 0 to 10 that distance is 1e-9; a knot at 5 found once in one form and twice in
        // another gives a single 5 with multiplicity 2.
        if (at == knots.end())
          knots.push_back(value), mults.push_back(f->knots.GetKnotMultiplicity(k));
        else
          mults[at - knots.begin()] = std::max(mults[at - knots.begin()], f->knots.GetKnotMultiplicity(k));
      }
    // Sorting indices instead of values keeps each multiplicity with its knot.
    std::vector<size_t> order(knots.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return knots[a] < knots[b]; });
    std::vector<double> sortedKnots;
    std::vector<int32_t> sortedMults;
    for (const size_t i : order) sortedKnots.push_back(knots[i]), sortedMults.push_back(mults[i]);
    // Puts back the exact ends, which merging may have replaced by a value slightly off.
    sortedKnots.front() = first, sortedKnots.back() = last;
    // The ends stay clamped; only inner knots are inserted.
    const std::vector<double> inner(sortedKnots.begin() + 1, sortedKnots.end() - 1);
    const std::vector<int32_t> innerMults(sortedMults.begin() + 1, sortedMults.end() - 1);
    for (ZYLNurbsCurveForm* f : all) {
      *f = ZYLNurbsKernel::Refined(*f, degree, inner, innerMults);
      // The multiplicities expected after refinement: for degree 3 and one double inner knot, 4,
      // 2, 4. A form that does not match raises an error, since the shared knots could not be laid
      // over its poles.
      std::vector<int32_t> m = innerMults;
      m.insert(m.begin(), degree + 1);
      m.push_back(degree + 1);
      if (f->knots.GetMultiplicities() != m) ZYLGeoOpBadInput(kHomogenizationOp, "knots");
      // Every form gets the same knot values to the last bit, so they can be compared exactly.
      f->knots = ZYLKnotVector(degree, sortedKnots, m);
    }
  }
  for (int32_t i = 0; i < _count; ++i) {
    if (_outForms)
      _outForms[i] = new ZYLFrFNurbsMultiForm(std::move(work[i]));
    else
      *_forms[i] = ZYLMathNurbsMultiForm(std::move(work[i]));
  }
  // Set last, so GetDegree answers only for a run that reached its end.
  _degree = degree;
}

int32_t ZYLFrFHomogenization::GetDegree() const {
  if (_degree < 0) ZYLGeoOpRaiseIn(ZYLGeoOpInError::NotRun, kHomogenizationOp, "", __FILE__, __LINE__);
  return _degree;
}
