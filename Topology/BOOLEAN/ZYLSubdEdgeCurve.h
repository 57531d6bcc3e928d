// ZYLSubdEdgeCurve: a piece of a concrete edge during a boolean (a bounding
// edge whose class is that edge and whose support is the edge's curve).
// Its modifiable flag is kept in bits 12-15 of the edge's flag word.
#ifndef ZYLSubdEdgeCurve_h
#define ZYLSubdEdgeCurve_h

#include "ZYLCGAMEM.h"
#include "ZYLSubdEdge.h"

class ZYLSubdAdjacentLink;

class ZYLSubdEdgeCurve : public ZYLSubdBoundingEdge {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdEdgeCurve() = default;
  ZYLSubdEdgeCurve(ZYLCurve* curve, ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end)
      : ZYLSubdBoundingEdge(curve, start, end) {}
  // Its adjacent links go with it.
  ~ZYLSubdEdgeCurve() override;

  ZYLSubdBoolean IsEdgeCurve() override { return ZYLSubdTrue; }
  ZYLSubdBoolean IsModifiable() override { return GetFlag(12); }
  void SetIsModifiable(ZYLSubdBoolean value) { SetFlag(12, value); }
  // The head of the ring of its adjacent links (ZYLSubdAdjacentLink).
  ZYLSubdAdjacentLink* GetAdjacentLinks() const { return _adjacentLinks; }
  void SetAdjacentLinks(ZYLSubdAdjacentLink* links) { _adjacentLinks = links; }

 private:
  ZYLSubdAdjacentLink* _adjacentLinks = nullptr;
};

#endif
