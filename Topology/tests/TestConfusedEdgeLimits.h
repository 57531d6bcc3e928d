// Confused edges a test makes by hand and the limit intersection vertices
// it gives them. A confused edge frees, when destroyed, the limits it
// leaves holding nothing else (ZYLSubdConfusedEdge::Destroy); any other
// limit stays the test's. DestroyConfusedEdge destroys and deletes an edge
// (its partner with it) and takes the limits it freed out of the test's
// list, so that the test frees each remaining one once.
#ifndef TestConfusedEdgeLimits_h
#define TestConfusedEdgeLimits_h

#include <vector>

#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdIntersectionVertex.h"

// Takes out of limits those edge frees if destroyed now: called right
// before the edge goes, by the test or by the engine.
inline void TakeLimitsFreedWith(ZYLSubdConfusedEdge* edge, std::vector<ZYLSubdIntersectionVertex*>& limits) {
  std::erase_if(limits, [edge](ZYLSubdIntersectionVertex* limit) { return edge->FreesLimit(limit); });
}

inline void DestroyConfusedEdge(ZYLSubdConfusedEdge* edge, std::vector<ZYLSubdIntersectionVertex*>& limits) {
  TakeLimitsFreedWith(edge, limits);
  edge->Destroy(nullptr);
  delete edge;
}

#endif
