// The makers of NURBS multi-forms (ZYLMathNurbsMultiForm.h): from poles, a
// knot vector and weights; from a curve; and by joining multi-forms end to
// end (Concatenate).
//
// Failures: data that make no valid NURBS (ZYLKnotVector::IsValid, pole
// count, weights) or a dimension or form count other than 3 and 1, a curve
// of a kind without an exact NURBS form, and joined forms farther apart than
// the tolerance raise ZYLGeoOpInError "InvalidInput".
#ifndef ZYLFrFNurbsMultiForm_h
#define ZYLFrFNurbsMultiForm_h

#include "ZYLMathNurbsMultiForm.h"

class ZYLCurve;

class ZYLFrFNurbsMultiForm : public ZYLMathNurbsMultiForm {
 public:
  // One form in space (dimension 3, one form) from its poles, rational
  // flag, knot vector and weights (read when rational).
  ZYLFrFNurbsMultiForm(const std::vector<ZYLMathPoint>& points, int rational, const ZYLKnotVector& knots, int dimension,
                       int numberOfForms, const std::vector<double>& weights);
  // The exact form of a line, circle, ellipse (over its limits) or NURBS
  // curve (over its whole knot range, made clamped).
  explicit ZYLFrFNurbsMultiForm(const ZYLCurve* curve);
  explicit ZYLFrFNurbsMultiForm(std::vector<ZYLNurbsCurveForm> forms) : ZYLMathNurbsMultiForm(std::move(forms)) {}

  // The multi-forms (each holding the same number of forms) joined in
  // order: form k of the result runs through forms k of all of them, each
  // one's parameter following on from the one before (its range moved,
  // its length kept), at the highest of their degrees. Where two meet, the
  // end and start poles (farther apart than tolerance: InvalidInput) are
  // replaced by their middle and the knot keeps multiplicity degree.
  static std::unique_ptr<ZYLFrFNurbsMultiForm> Concatenate(const std::vector<const ZYLMathNurbsMultiForm*>& forms,
                                                           double tolerance);
};

#endif
