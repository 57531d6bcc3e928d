// The p-curve on a surface of a stretch of a curve that lies on it.
//
// ZYLTopProjectPCurve (factory, curve, t0, t1, surface, limits, name)
// projects the curve between its parameters t0 and t1 orthogonally onto
// the surface within the limits given. On a surface other than a plane a
// stretch running along an iso-line at a constant rate in its parameter
// (the circles and generators of cylinders, cones, spheres and tori, a
// tabulated surface's directrix moved along it) gives that p-line on the
// curve's own parameter, exactly: read at points inside the stretch (its
// ends may be a pole) through the geometric operators' inclusion, checked
// along the stretch within a hundredth of the resolution. Else through the
// geometric operators' projection: exact for a line or circle lying in a
// cylinder, a line on a plane and a circle on a plane parallel to it; any
// other curve marched into a cubic p-curve that follows it within the
// factory's resolution. Answers
// the p-curve and its parameters at t0 and at t1 (t0 > t1 allowed: the
// image runs the same way as the stretch).
// ZYLTopFootPCurve does the same for a stretch off the surface (a wire
// laid down onto it): the image of its feet, with their largest distance
// to the stretch; it answers no curve where the image is not one p-curve
// over the whole stretch.
// Lifetime: the p-curve belongs to the factory (the caller's result scope
// removes it on failure); the projection and inclusion operators are
// removed on every exit.
// Failures: a stretch whose image is not one p-curve over the whole
// stretch, or that lies farther than the resolution from the surface:
// ZYLTopOpInError "InvalidInput" (iName names the operator); errors of
// the geometric operators pass.
#ifndef ZYLTopPCurveProjection_h
#define ZYLTopPCurveProjection_h

#include "ZYLGeoParams.h"

class ZYLCurve;
class ZYLGeoFactory;
class ZYLPCurve;
class ZYLSurface;

struct ZYLTopPCurveImage {
  ZYLPCurve* curve = nullptr;
  double start = 0;  // the image's parameter at t0
  double end = 0;    // and at t1
  double distance = 0;  // the largest distance from the stretch to its image
};

ZYLTopPCurveImage ZYLTopProjectPCurve(ZYLGeoFactory* iFactory, ZYLCurve* iCurve, double iT0, double iT1,
                                      ZYLSurface* iSurface, const ZYLSurLimits& iLimits, const char* iName);

ZYLTopPCurveImage ZYLTopFootPCurve(ZYLGeoFactory* iFactory, ZYLCurve* iCurve, double iT0, double iT1,
                                   ZYLSurface* iSurface, const ZYLSurLimits& iLimits, const char* iName);

#endif
