// Ratios along a chain of edges. A point on an edge feature stands at a
// global ratio along the feature's edges (0.0 at the chain's start, 1.0
// at its end); a topological edge of the chain carries it at a local ratio
// (0.0 at that edge's start vertex, 1.0 at its end vertex).
//
// StaticGlobalRatio::ZYLGRFromLocale: the global ratio of a local ratio on
// one edge of the chain (the edge feature's cells on the body), weighting
// each edge by its length, in the chain's order; S_OK, or E_FAIL (the
// ratio left unchanged) when the edge is not in the chain or the chain has
// no length. A chain of one edge gives the local ratio.
// Failures: none raised; stateless.
#ifndef ZYLMfGlobalRatio_h
#define ZYLMfGlobalRatio_h

#include <vector>

#include "ZYLBaseUnknown.h"
#include "ZYLISpecObject.h"

class ZYLBody;
class ZYLCell;

class StaticGlobalRatio {
 public:
  static HRESULT ZYLGRFromLocale(ZYLBody* iBody, const ZYLISpecObject_var& iEdgeFeature, ZYLCell* iEdge,
                                 double iLocal, double& oGlobal);
  static HRESULT ZYLGRFromLocale(const std::vector<ZYLCell*>& iChain, ZYLCell* iEdge, double iLocal,
                                 double& oGlobal);
};

#endif
