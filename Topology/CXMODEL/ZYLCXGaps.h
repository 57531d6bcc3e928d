// Telling the gaps of an edge domain from its edges, for every pass that
// asks it of each use of a ring (the domain passes of ZYLCXGaps.cpp, the
// loop graph's rings). No state and no failure: a null use is no gap.
#ifndef ZYLCXGaps_h
#define ZYLCXGaps_h

class ZYLSubdBoundingEdge;
class ZYLSubdVirtualEdge;

// The use as a gap; null when it is another kind of edge, or null.
ZYLSubdVirtualEdge* ZYLCXGapsAsGap(ZYLSubdBoundingEdge* use);

#endif
