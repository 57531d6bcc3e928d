// The outline of a solid of planes and tori seen along a direction, from
// its rim: where its boundary turns from facing the direction to facing
// away.
//
// Role: the prism's shadow of a limiting body that is not convex and whose
// curved faces' shadows are not made one by one (a torus part cut across
// its tube, so that its torus face is not whole about the tube, or one
// whose centre circle seen along the direction bends within its tube's
// radius): the body's outline is found at once, so one column is made.
// Layout: the rim is made of the pieces of edges between a face turned
// towards the direction and one that is not (found along each edge by the
// sign of its faces' outward normals along the direction, their changes
// halved down; a plane seen edge on faces neither way), and of the tori's
// silhouettes within their faces (the points of each tube circle a small
// radius across its centre along the circle's normal seen along the
// direction, whose ends are the edges' points where that face turns away).
// Seen along the direction, the pieces are parted where they cross each
// other or themselves (a torus bending within its tube's radius folds its
// inner silhouette); a part bounds the shadow where a line along the
// direction through a point beside it meets the body on one side only
// (its faces' surfaces crossed within the faces), and is turned to have
// the shadow on its left. Other surfaces' silhouettes are traced over
// their faces' parameter boxes; one lying along a seam (the face turned
// towards the direction on one side of it, away on the other, as a NURBS
// of a turn whose seam lies on its outline) is the seam edge's piece. The
// parts chain end to start into closed
// contours, each followed by ZYLTopArcChain within the tolerance:
// anticlockwise about the direction an outer contour, else a hole of the
// smallest outer one about it. A part hidden under the shadow on both
// sides (a pipe's bore) bounds nothing.
// Lifetime: plain values; the contours' corners hold no cells; the
// operators asked where lines cross faces are dropped before it returns.
// Failures: a face without a parameter box, a torus whose axis lies across
// the direction, or without edges; a part whose end meets no other or
// more than one; contours crossing themselves or each other: false. ZYLTopArcChain's
// "NotSupported" passes through.
#ifndef ZYLTopRimShadow_h
#define ZYLTopRimShadow_h

#include "ZYLMathVector.h"
#include "ZYLTopProfile.h"

class ZYLBody;
class ZYLGeoFactory;

// The outline of iBody seen along the unit iDirection, in the plane
// through iOrigin across it (oShadow: its regions, its normal
// iDirection), within iTolerance; iResolution the body's.
bool ZYLTopRimShadow(ZYLGeoFactory* iFactory, ZYLBody* iBody, const ZYLMathVector& iDirection,
                     const ZYLMathPoint& iOrigin, double iResolution, double iTolerance, const char* iName,
                     ZYLTopProfile& oShadow);

#endif
