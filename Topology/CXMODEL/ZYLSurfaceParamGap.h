// Whether two parameters of one surface that stand for one point of a
// face's boundary leave a gap between them: the surface's points at the
// two are apart, or the point halfway between them in the parameter plane
// leaves them (the two sides of a seam: u = 0 and u = 2 pi of a cylinder
// are one point in space, the parameters between them the whole turn). A
// sphere's pole, where every u is one point, is no gap.
#ifndef ZYLSurfaceParamGap_H
#define ZYLSurfaceParamGap_H

#include "ZYLSurface.h"

inline bool ZYLSurfaceParamGap(const ZYLSurface* surface, const ZYLSurParam& a, const ZYLSurParam& b,
                               double tolerance) {
  const ZYLSurParam middle(0.5 * (a.GetParamU() + b.GetParamU()), 0.5 * (a.GetParamV() + b.GetParamV()));
  const ZYLMathPoint at = surface->EvalPoint(a);
  return surface->EvalPoint(middle).DistanceTo(at) > tolerance || surface->EvalPoint(b).DistanceTo(at) > tolerance;
}

#endif
