// Area swept in a surface's parameter plane by a p-curve arc, by Green's
// formula: Area() = 1/2 * integral from t0 to t1 of
// (u - ru) dv - (v - rv) du, with r = (ru, rv) a reference parameter.
// Summed over the arcs of a closed loop it is the signed area the loop
// encloses in the parameter plane (counter-clockwise positive), whatever
// r is. Lines of the plane are exact; other arcs are integrated by
// Gauss-Legendre quadrature to within 1e-12 of the arc's scale.
#ifndef ZYLPCurveIntegr_h
#define ZYLPCurveIntegr_h

#include "ZYLGeoParams.h"

class ZYLPCurve;
class ZYLSurface;

class ZYLPCurveIntegr {
 public:
  // A null p-curve, or a surface that is not the p-curve's, raises
  // ZYLKRNError InvalidInput.
  ZYLPCurveIntegr(const ZYLSurface* surface, const ZYLSurParam& reference, const ZYLPCurve* pcurve,
                  const ZYLCrvParam& t0, const ZYLCrvParam& t1);
  double Area() const;

 private:
  const ZYLPCurve* _pcurve;
  ZYLSurParam _reference;
  double _t0, _t1;
};

#endif
