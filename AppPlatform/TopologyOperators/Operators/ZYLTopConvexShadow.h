// The outline of a convex solid seen along a direction: one closed
// contour of circular arcs and lines, anticlockwise about the direction.
//
// Role: the prism's shadow of a limiting body whose faces, cast one by
// one, would give columns that touch along curved faces (parts of a turn
// of slanted cylinders, cones and tori, a cone through its apex): the
// body's outline is found at once, so one column is made.
// Layout: the body's support along each direction w across the view (its
// farthest point along w) is the greatest of its edges' (each sampled,
// then refined along its curve) and of its curved faces' other than
// cylinders and cones (sampled on a grid of their parameters' box, then
// refined, across the seam of a whole turn; of a face that is not the
// whole rectangle of its parameters only the points within its loops,
// ZYLTopFaceLoops, its edges bounding the rest), a cylinder reaching
// farthest along an edge, a cone there or at its apex.
// Traced as w turns, the support moves along the outline's curved pieces,
// rests at its corners and jumps along its straight pieces; the curved
// pieces are followed by ZYLTopArcChain within the tolerance, each from
// and to the supports found at its ends, the jumps become lines.
// Convexity is checked first: every body point sampled (along its edges
// and its curved faces, within their loops) lies behind the tangent plane
// at every face's samples, within the resolution.
// Lifetime: plain values; the contour's corners hold no cells; p-curves
// projected to read a face's loops are removed before it returns.
// Failures: a body not convex, of more faces than ZYLTopConvexFaceLimit,
// or without edges answers false; ZYLTopArcChain's "NotSupported" and
// ZYLTopFaceLoops' "InvalidInput" pass through.
#ifndef ZYLTopConvexShadow_h
#define ZYLTopConvexShadow_h

#include "ZYLMathVector.h"
#include "ZYLTopProfile.h"

class ZYLBody;
class ZYLGeoFactory;

// Above it the pairwise convexity check is not run (the outline is left
// to the faces' own shadows).
constexpr int ZYLTopConvexFaceLimit = 256;

// The outline of iBody seen along the unit iDirection, in the plane
// through iOrigin across it (oShadow: one region, its normal iDirection),
// within iTolerance; iResolution the body's.
bool ZYLTopConvexShadow(ZYLGeoFactory* iFactory, ZYLBody* iBody, const ZYLMathVector& iDirection,
                        const ZYLMathPoint& iOrigin, double iResolution, double iTolerance, const char* iName,
                        ZYLTopProfile& oShadow);

#endif
