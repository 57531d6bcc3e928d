// A bi-parametric NURBS form: one NURBS surface as a value (knot vectors
// along U (direction 1) and V (direction 2), the pole grid with U outer and
// V inner: pole (i, j), both 1-based, at (i - 1) * nV + j - 1, and weights
// when rational). It is restricted (ActiveSplit), cut (Explode),
// reparametrised toward arc length and converted into a NURBS surface of a
// geometric factory; in one direction it is seen as a multi-form of its pole
// lines (GetMultiForm), which SetGlobal writes back after a change.
//
// Lifetime: a value owned by its maker; Explode hands out new forms in
// std::unique_ptr.
// Failures: data that make no valid surface, a direction other than 1 or 2,
// ranges outside the form's, cuts outside its inside, or a multi-form whose
// lines do not fit raise ZYLGeoOpInError "InvalidInput".
#ifndef ZYLFrFNurbsBipar_h
#define ZYLFrFNurbsBipar_h

#include <memory>
#include <vector>

#include "ZYLNurbsForms.h"

class ZYLGeoFactory;
class ZYLMathNurbsMultiForm;
class ZYLNurbsSurface;

class ZYLFrFNurbsBipar {
 public:
  // From the poles (U outer, V inner), the rational flag, both knot
  // vectors, the pole counts along U and V and the weights (read when
  // rational).
  ZYLFrFNurbsBipar(const std::vector<ZYLMathPoint>& points, int rational, const ZYLKnotVector& knotsU,
                   const ZYLKnotVector& knotsV, int32_t nU, int32_t nV, const std::vector<double>& weights);
  // The surface through the forms firstForm .. lastForm (1-based, one
  // degree and one knot vector): U runs along the forms, V across them at
  // degree lastForm - firstForm on [0, 1], the forms' poles being the pole
  // rows; with two forms, the ruled surface between them.
  ZYLFrFNurbsBipar(const ZYLMathNurbsMultiForm& forms, int32_t firstForm, int32_t lastForm);
  explicit ZYLFrFNurbsBipar(ZYLNurbsSurfaceForm form);

  const ZYLNurbsSurfaceForm& GetForm() const { return _form; }
  // Direction 1 = U, 2 = V.
  const ZYLKnotVector& GetKnotVector(int direction) const;
  ZYLMathPoint Eval(double u, double v) const { return ZYLNurbsKernel::Eval(_form, u, v); }

  // The form reduced to [u0, u1] x [v0, v1] (within its ranges).
  void ActiveSplit(double u0, double u1, double v0, double v1);
  // A multi-form of the pole lines along a direction (one form per pole
  // column for U, per row for V), a copy.
  std::unique_ptr<ZYLMathNurbsMultiForm> GetMultiForm(int direction) const;
  // The form rebuilt from such a multi-form (its lines sharing one knot
  // vector, as many as the form has across); the other direction's knot
  // vector is kept.
  void SetGlobal(const ZYLMathNurbsMultiForm& lines, int direction);
  // The pieces between the cuts along a direction (increasing, strictly
  // inside the range): cuts.size() + 1 forms.
  std::vector<std::unique_ptr<ZYLFrFNurbsBipar>> Explode(int direction, const std::vector<double>& cuts) const;
  // Toward arc length in U when u is 1 and in V when v is 1 (0 leaves a
  // direction; other values raise InvalidInput), as the multi-form does
  // (ZYLMathNurbsMultiForm.h), a span's length being the mean of its
  // lengths along the two border iso-curves and the middle one.
  void NormalReparametrisationForC1(int u, int v);
  // A new explicit NURBS surface of the factory (null factory:
  // InvalidInput).
  ZYLNurbsSurface* ConvertToNurbsSurface(ZYLGeoFactory* factory) const;

 private:
  ZYLNurbsSurfaceForm _form;
};

#endif
