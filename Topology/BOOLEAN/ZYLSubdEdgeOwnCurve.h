// The edge curve a subdivision edge runs on, for the edge/edge
// intersection and confusion computations.
//
// Role: one answer for both computations. A concrete edge's class gives
// the curve and the edge's orientation in it; a confusion-limit edge, which
// never has a class of its own, takes its limit's; an edge not yet in a
// class is made straight on an edge curve and runs along it (orientation
// 1), where the edge's own answer would leave the orientation unknown.
// Layout and lifetime: a free function; the curve answered is borrowed from
// the class or the edge.
// Failures: ZYLSubdInternalError 0x2000d (source ZYLSubdEdge, the caller's
// line) when no edge curve is found.
#ifndef ZYLSubdEdgeOwnCurve_h
#define ZYLSubdEdgeOwnCurve_h

class ZYLEdgeCurve;
class ZYLSubdEdge;

ZYLEdgeCurve* ZYLSubdEdgeOwnCurve(ZYLSubdEdge* edge, short& orientation, int line);

#endif
