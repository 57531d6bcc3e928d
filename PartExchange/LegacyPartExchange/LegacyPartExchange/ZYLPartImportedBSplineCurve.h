// ZYLPartImportedBSplineCurve: an exchange B-spline curve rebuilt as C2
// NURBS curves of the output container. The data are checked before
// anything is made (degree at least 1, knots = poles + degree + 1, knots
// not decreasing, every number finite, weights positive, a range that is
// not empty); the knots are compressed onto the curve's active range; a
// "hole" (an interior knot of multiplicity degree + 1) is closed
// (CloseCurveHoles); a curve whose first multiplicity is not degree + 1 is
// periodic and keeps only its own poles. The multi-form is reparametrised
// toward arc length (the exchange parameters follow through
// SetNewParametrisation), relimited by the element's parameters or, when
// it has none, by its end points (reversed limits swapped on an open
// curve, wrapped on a closed one), and without either over its whole
// range; reversed when the element is opposed; cut at every knot where it
// is not C2, one NURBS curve per piece, in order.
//
// Failures: bad counts or knots: "ZYLPartImportedBSplineCurve.Error.Knot"
// (PutMsg) and a ZYLPartError, nothing made; a failed reparametrisation:
// status 2 and null; an end point found on no part of the curve: null; a
// piece not made: "ZYLPartImportedBSplineCurve.Error.BsplCrv" and a
// ZYLPartError. What was made is removed on every failure.
#ifndef ZYLPartImportedBSplineCurve_h
#define ZYLPartImportedBSplineCurve_h

#include "ZYLPartImportedCurve.h"

#include <vector>

class ZYLCrvParam;
class ZYLGeoFactory;
class ZYLNurbsCurve;

class ZYLPartImportedBSplineCurve : public ZYLPartImportedCurve {
  ZYLDeclareClass;

 public:
  ZYLPartImportedBSplineCurve();
  ~ZYLPartImportedBSplineCurve() override;

  ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;

 private:
  // Puts reversed limits back in order (see the header).
  void CheckLimits(ZYLGeoFactory* iFactory, ZYLNurbsCurve* iCurve, double& ioT0, double& ioT1,
                   const ZYLCrvParam& iStart, const ZYLCrvParam& iEnd);
};

// The distinct knots of the active range [K(d), K(n - d - 1)] of a flat
// knot sequence K of n knots (d the degree) and their multiplicities
// (knots equal within the square root of the relative precision); each end
// knot counts the knots outside the range that equal it, up to the first
// that does not. oKnots and oMults have room for n. Answers 0; a sequence
// shorter than 2 d + 2 gives no knot.
int CompressKnotVector(int iDegree, int iCount, const double* iKnots, int* oCount, double* oKnots, int* oMults);

// The checks of B-spline data read from an element, shared by curves and
// surfaces: the counts of one direction (degree 1 to 25, at least degree +
// 1 poles, within the element limit, knots = poles + degree + 1), made
// before anything is sized from them; then its flat knots (finite, not
// decreasing, a range that is not empty).
bool ZYLPartBSplineCountsUsable(int iDegree, int iPoles, int iKnots);
bool ZYLPartBSplineKnotsUsable(int iDegree, const std::vector<double>& iKnots);

#endif
