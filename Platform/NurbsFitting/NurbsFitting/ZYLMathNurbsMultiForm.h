// A NURBS multi-form: an ordered list of NURBS curve forms in space (counted
// from 1), usually one (a curve being repaired) or several sharing one
// degree and knot vector (the profiles of a ruled surface, the pole lines of
// a bi-parametric form). The queries read the first form; the operations
// (restriction, reversal, explosion, reparametrisation) apply to every form.
// Each operation is exact: the forms describe the same points afterwards,
// except NormalReparametrisationForC1, which moves the parameter only.
//
// Lifetime: a value owned by its maker (Explode hands out new multi-forms
// in std::unique_ptr). ZYLFrFNurbsMultiForm (ZYLFrFNurbsMultiForm.h) makes
// them from data, from curves and by joining.
// Failures: an index out of range, an empty multi-form, a range outside the
// forms' or cuts outside their inside raise ZYLGeoOpInError "InvalidInput".
#ifndef ZYLMathNurbsMultiForm_h
#define ZYLMathNurbsMultiForm_h

#include <memory>
#include <vector>

#include "ZYLNurbsForms.h"

class ZYLGeoFactory;
class ZYLNurbsCurve;

class ZYLMathNurbsMultiForm {
 public:
  ZYLMathNurbsMultiForm() = default;
  explicit ZYLMathNurbsMultiForm(std::vector<ZYLNurbsCurveForm> forms);
  virtual ~ZYLMathNurbsMultiForm() = default;
  ZYLMathNurbsMultiForm(const ZYLMathNurbsMultiForm&) = default;
  ZYLMathNurbsMultiForm& operator=(const ZYLMathNurbsMultiForm&) = default;

  int32_t GetNumberOfForms() const { return static_cast<int32_t>(_forms.size()); }
  // 1-based.
  const ZYLNurbsCurveForm& GetForm(int32_t form) const;
  const std::vector<ZYLNurbsCurveForm>& GetForms() const { return _forms; }
  // Of the first form.
  const ZYLKnotVector& GetKnotVector() const { return GetForm(1).knots; }
  int32_t GetDegree() const { return GetKnotVector().GetDegree(); }
  int32_t GetNumberOfControlPoints() const { return static_cast<int32_t>(GetForm(1).poles.size()); }
  double GetFirstParam() const { return GetForm(1).First(); }
  double GetLastParam() const { return GetForm(1).Last(); }
  // Pole i (1-based) of the first form, or of the given form.
  ZYLMathPoint GetControlPoint(int32_t i) const { return GetControlPoint(1, i); }
  ZYLMathPoint GetControlPoint(int32_t form, int32_t i) const;
  void SetOneControlPoint(int32_t i, const ZYLMathPoint& point) { SetOneControlPoint(1, i, point); }
  void SetOneControlPoint(int32_t form, int32_t i, const ZYLMathPoint& point);
  // The point of a form at t.
  ZYLMathPoint Eval(double t, int32_t form = 1) const;
  // 1 when every form starts and ends within tolerance of one point.
  int IsClosed(double tolerance) const;

  // Every form reduced to [a, b] (within the range).
  void ActiveSplit(double a, double b);
  // Every form run the other way over the same range.
  void Reverse();
  // The pieces between the cuts (increasing, strictly inside the range):
  // cuts.size() + 1 multi-forms holding every form's piece.
  std::vector<std::unique_ptr<ZYLMathNurbsMultiForm>> Explode(const std::vector<double>& cuts) const;
  // Toward arc length (mode 1; other modes raise InvalidInput): each run of
  // spans between knots where the forms are only C0 gets a parameter length
  // equal to its arc length (the forms' mean when they share their knots,
  // each form its own otherwise), every span of a run by one factor, the
  // poles kept, the first knot kept. The points are unchanged; their
  // parameters move.
  void NormalReparametrisationForC1(int mode);
  // Copies of other's forms added after these.
  void AddForms(const ZYLMathNurbsMultiForm& other);
  // A new explicit NURBS curve of the factory from a form (null factory:
  // InvalidInput).
  ZYLNurbsCurve* ConvertToNurbsCurve(ZYLGeoFactory* factory, int32_t form = 1) const;

 protected:
  std::vector<ZYLNurbsCurveForm>& Forms() { return _forms; }

 private:
  ZYLNurbsCurveForm& FormAt(int32_t form);
  std::vector<ZYLNurbsCurveForm> _forms;
};

#endif
