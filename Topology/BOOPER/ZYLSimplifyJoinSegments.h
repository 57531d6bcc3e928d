// Segments of one intersection curve approximated apart: a chain of edges
// between the same two faces, each on its own edge curve of two p-nurbs
// (one on each face's surface), the segments meeting end to end at vertices
// that bound only the two edges there, where the common curve runs on
// smoothly. Such a chain is one curve cut for no reason of its own: the
// segments are joined into one edge curve, each of its two p-nurbs the
// segments' p-nurbs on that surface laid end to end (knot vectors and poles
// put one after the other, the common pole at each joint the middle of the
// two ends), so that away from the joints the joined curve is the segments
// themselves on shifted (or reversed) parameters. Edges one after the
// other on one edge curve, running on through their joint on its
// parameter, are one segment (the chain's edges on either side of a closed
// curve's origin, each side on its own copy of the curve).
//
// Use: ZYLSimplifyJoinSegments builds the joined curve and answers what each
// old curve becomes; the caller hands the pairs and the parameter maps to
// its simplification manager, which rebuilds the chain on the joined
// curve. Nothing is built when the chain is not such segments (two of them
// on one edge curve included: a curve takes one map), or when the
// joined curve leaves either segment by more than a tenth of the resolution
// (the chain then stays as it is).
//
// Lifetime: the new curves live in the factory; the caller removes them
// (ZYLSimplifyJoinedSegments::Discard) when it does not use them.
#ifndef ZYLSimplifyJoinSegments_h
#define ZYLSimplifyJoinSegments_h

#include <vector>

#include "ZYLMathTransformation1D.h"

class ZYLBody;
class ZYLCell;
class ZYLCellTagHashTable;
class ZYLCurve;
class ZYLGeoFactory;
class ZYLKRNObject;

struct ZYLSimplifyJoinedSegments {
  struct Image {
    ZYLCurve* old;        // a segment's edge curve, or one of its p-nurbs
    ZYLCurve* image;      // the joined edge curve, or its p-nurbs on the same surface
    ZYLMathTransformation1D map;  // image(map * t) = old(t)
  };
  std::vector<Image> images;
  std::vector<ZYLKRNObject*> made;  // the new curves, the edge curve last

  // Removes the new curves from factory.
  void Discard(ZYLGeoFactory* factory);
};

// Fills joined for the chain cls (its inner vertices in joining); false,
// nothing built, when the chain is not segments of one curve as above.
bool ZYLSimplifyJoinSegments(ZYLGeoFactory* factory, ZYLBody* body, ZYLCellTagHashTable& cls,
                           const ZYLCellTagHashTable* joining, ZYLSimplifyJoinedSegments& joined);

// Whether the edges a and b, which meet at vertex, are two such segments
// running on from one to the other there (the joint's checks above).
bool ZYLSimplifySegmentsRunOn(ZYLGeoFactory* factory, ZYLBody* body, ZYLCell* vertex, ZYLCell* a, ZYLCell* b);

#endif
