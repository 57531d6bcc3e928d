#include "DYS_SnapPoint.h"

HRESULT DYS_SnapPoint(ZYLISketch* iSketch, const ZYLMathPoint& iPoint, ZYLMathPoint2D& oPoint) {
  if (!iSketch) return E_FAIL;
  ZYLMathPoint origin;
  ZYLMathVector h, v;
  iSketch->GetAbsoluteAxisData(origin, h, v);
  // Coordinates (u, v) of the point's projection: the solution of the 2x2
  // Gram system, exact for axes that are not orthonormal.
  const double hh = h * h, hv = h * v, vv = v * v;
  const double det = hh * vv - hv * hv;
  if (!(det > 1e-24 * (hh * vv))) return E_FAIL;
  const ZYLMathVector d = iPoint - origin;
  const double dh = d * h, dv = d * v;
  oPoint = ZYLMathPoint2D((dh * vv - dv * hv) / det, (dv * hh - dh * hv) / det);
  return S_OK;
}
