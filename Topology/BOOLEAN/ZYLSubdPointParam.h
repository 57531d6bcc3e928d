// The parameter of a point on edge curve read on a curve: the point's own
// parameter when the curve is its edge curve, else its parameter on that
// curve as a component of its edge curve (the platform answers components
// only).
// Failures: false, with param untouched, when the curve is neither; never
// raises.
#ifndef ZYLSubdPointParam_h
#define ZYLSubdPointParam_h

class ZYLCurve;
class ZYLPointOnEdgeCurve;

bool ZYLSubdParamOnCurve(const ZYLPointOnEdgeCurve* point, const ZYLCurve* curve, double& param);

#endif
