// Brings NURBS multi-forms to one degree and one knot vector without
// changing their points: every form's range is mapped onto the first
// form's (an affine change of parameter), its degree raised to the highest
// of them, and the union of their knots inserted into each at the largest
// multiplicity any of them has there. The ruled surface between two
// profiles is made this way.
//
// Lifetime: made on an array of multi-forms that stays the caller's; Compute
// changes them in place, or, when an output array is given, fills its
// entries with new multi-forms that the caller owns. The operator keeps no
// pointer past Compute.
// Failures: a null or empty multi-form, a count below 1, a bi-parametric
// form (not homogenized here), a mode other than 0 (degrees only) or 1
// (degrees and knots) raise ZYLGeoOpInError "InvalidInput"; GetDegree
// before Compute raises ZYLGeoOpInError "NotRun".
#ifndef ZYLFrFHomogenization_h
#define ZYLFrFHomogenization_h

#include <cstdint>

class ZYLFrFNurbsBipar;
class ZYLMathNurbsMultiForm;

class ZYLFrFHomogenization {
 public:
  // forms: count multi-forms; bipar must be null; reference: kept for the
  // callers (0); outForms: null (in place) or room for count pointers;
  // skill: 0 or 1, both compute on Compute.
  ZYLFrFHomogenization(ZYLMathNurbsMultiForm** forms, int32_t count, ZYLFrFNurbsBipar* bipar, int32_t reference,
                       ZYLMathNurbsMultiForm** outForms, int skill);
  void Compute(int mode);
  // The common degree.
  int32_t GetDegree() const;

 private:
  ZYLMathNurbsMultiForm** _forms;
  int32_t _count;
  ZYLMathNurbsMultiForm** _outForms;
  int32_t _degree = -1;
};

#endif
