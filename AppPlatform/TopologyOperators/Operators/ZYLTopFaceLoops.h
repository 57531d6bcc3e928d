// A face's loops as closed polygons of its surface's parameters, to tell
// whether a point of those parameters lies in the face.
//
// Each loop is read from its edges chained by their vertices: through each
// edge's p-curve on the face's surface, else from the edge's curve
// projected (on a plane point by point, lines exactly; on another surface
// as a p-curve, ZYLTopPCurveProjection.h); circles and other curves through
// their points at 64 samples a turn. Along a direction where the surface's
// limits close, each edge's points go by whole periods to start where the
// one before ended, a seam's second use a period across from its first,
// and the loop to where the limits start. Holds answers whether a point lies in
// an outer loop (its boundary within the tolerance included) and in no
// hole (strictly). A loop that runs once round a closed surface's period
// (a circle about a sphere's pole, the circles of a band round a cylinder,
// without seam edges) bounds the face on its left: the point, taken into
// that loop's period, lies on that side of each such loop (and in an outer
// loop, where the face has any besides). ZYLTopWidenedLimits widens a surface's bounded limits
// by a hundredth of their span on each side, so that a face's edge along
// them projects whole.
// Lifetime: p-curves projected belong to the factory (the caller's scope
// drops them); the loops hold only parameters.
// Failures: a face without surface, an edge without curve or off the
// face's surface: ZYLTopOpInError "InvalidInput" (iName names the operator).
#ifndef ZYLTopFaceLoops_h
#define ZYLTopFaceLoops_h

#include <utility>
#include <vector>

#include "ZYLGeoParams.h"

class ZYLCXFace;
class ZYLGeoFactory;
class ZYLSurface;

class ZYLTopFaceLoops {
 public:
  using Polygon = std::vector<ZYLSurParam>;
  ZYLTopFaceLoops(ZYLGeoFactory* iFactory, ZYLCXFace* iFace, const char* iName);
  bool Holds(const ZYLSurParam& iUV, double iTolerance) const;
  ZYLSurface* GetSurface() const { return _surface; }

 private:
  ZYLSurface* _surface = nullptr;
  std::vector<std::pair<Polygon, short>> _loops;  // (polygon, location: -1 a hole)
  // A loop round the period along u (or v): laid out from base over one
  // period, closed on the face's side.
  struct Wrap {
    double period = 0, base = 0;
    bool alongV = false;
  };
  std::vector<std::pair<Polygon, Wrap>> _wraps;
};

ZYLSurLimits ZYLTopWidenedLimits(const ZYLSurLimits& iLimits);

#endif
