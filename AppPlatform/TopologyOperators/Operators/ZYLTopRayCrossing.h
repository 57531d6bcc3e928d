// Where a ray crosses a surface: the up-to limits of the extrusions meet
// the limiting faces along a ray from the profile.
//
// ZYLTopRayCrossings (factory, surface, from, along, reach) answers the
// distances t in (0, reach] at which from + along t (along a unit vector)
// crosses the surface, ascending, each crossing once. A plane is solved
// in closed form; cylinders, cones, spheres and tori by their implicit
// equations along the ray (sampled, then halved to the last bits), over
// the whole surface their frame gives (extended past their limits); any
// other surface by its signed distance (ZYLDistanceMinPtSur) within its
// limits (halved down to a thousandth of the resolution), a crossing kept
// where the ray meets it within the resolution. A ray touching a surface without
// crossing it may be missed.
// Failures: none; the distance operator's errors pass.
#ifndef ZYLTopRayCrossing_h
#define ZYLTopRayCrossing_h

#include <vector>

#include "ZYLMathVector.h"

class ZYLGeoFactory;
class ZYLSurface;

std::vector<double> ZYLTopRayCrossings(ZYLGeoFactory* iFactory, ZYLSurface* iSurface, const ZYLMathPoint& iFrom,
                                       const ZYLMathVector& iAlong, double iReach);

#endif
