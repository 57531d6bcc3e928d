// ZYLSubdConfusedLoop: a boundary loop of a confused face. It is a concrete
// loop whose edges are confusion-limit edges, each standing for a
// confusion limit of an intersection edge; it adds no data of its own and
// walks the loop's edge-domain ring from the first edge.
//
// Lifetime: made by the duplication of a loop of the other operand's face
// (ZYLCXEdgeDomain::Duplicate), by a confused face's CloneBoundary and by
// the report of a partner loop (ReportConfusedLoop); relimited,
// positioned, closed, turned into graph connectors and bars, then
// destroyed or uncut. Pooled; owned by its face's located domains.
//
// Failures: ZYLSubdInternalError 0x20001 (copies), 0x2000c (a missing face
// or limit), 0x2000d (broken links), 0x2000e (closing a loop without
// edges), 0x20003 (positions that cannot be combined), 0x20006 (an
// orientation neither 1 nor -1).
#ifndef ZYLSubdConfusedLoop_h
#define ZYLSubdConfusedLoop_h

#include <vector>

#include "ZYLCGAMEM.h"
#include "ZYLCXDomain.h"
#include "ZYLSubdEnums.h"

class ZYLSubdArrayBarP;
class ZYLSubdArrayConnectorP;
class ZYLSubdArrayIntersectionVertexP;
class ZYLSubdArrayOccurenceP;
class ZYLSubdBoundingBox;
class ZYLSubdConfusionLimitEdge;
class ZYLSubdFaceSurface;

class ZYLSubdConfusedLoop : public ZYLCXLoop {
  ZYLDeclareClass;
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdConfusedLoop();
  ~ZYLSubdConfusedLoop() override;
  ZYLSubdConfusedLoop(const ZYLSubdConfusedLoop&);
  ZYLSubdConfusedLoop& operator=(const ZYLSubdConfusedLoop&);

  int IsConfusedLoop() const override { return 1; }
  ZYLSubdConfusedLoop* GetConfusedLoop() override { return this; }

  // The edges of the ring from the first one, once round (a walk stops at
  // a null next edge too); an edge that is no confusion-limit edge raises
  // 0x2000d.
  std::vector<ZYLSubdConfusionLimitEdge*> RetrieveLimitEdges() const;

  // This new loop of the target face takes over the edges of loop, a loop
  // of the partner face, reporting each limit on the target face (box: the
  // target face's box on support, or null); then it closes.
  // A limit edge already in a loop is moved into this one; its concrete
  // edge is kept from being removed meanwhile, its removable mark given
  // back on every exit.
  void ReportConfusedLoop(ZYLSubdConfusedLoop* loop, ZYLSubdBoundingBox* box);
  // The loop's position against the 2D disconnector when it is in or out;
  // else the first edge whose limit has a confused partner decides (its
  // position propagated round the loop); 2 when none does.
  ZYLSubdPosition IsPositionnedByFaceSurface(ZYLSubdFaceSurface* surface);
  // The limits with neither partner nor multi-confusion become lower
  // contents of surface (one with a container already: 0x2000d).
  void LinkBoundaryContainers(ZYLSubdFaceSurface* surface);
  void PropagatePositionVs2DDisconnector();
  void AddConnectorsAndBars(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                            ZYLSubdArrayIntersectionVertexP* vertices);
  // Every edge leaves the ring and is deleted (checked modifiable and of
  // this loop first), with its limit when that bounds no other confusion;
  // then the loop leaves its face.
  void UnsetCutting();
  // The junctions Close made must be mutual adjacencies (0x2000d).
  void SubdCheck() override;
  // Each edge that is its limit's only confusion limit takes the limit
  // (and what hangs on it) away; an end of the limit hanging on an
  // intersection vertex hands its side over to the limit beyond, one
  // hanging on none (a coincident copy's limit) has nothing to hand over.
  // The limit edges themselves stay in the ring; the loop's deletion
  // takes them, their ends leaving their concrete vertices.
  void Destroy(ZYLSubdArrayOccurenceP* results) override;
  // Chains the vertices of consecutive edges, and those of their limits.
  void Close() override;
  void VisuLoop(int32_t red, int32_t green, int32_t blue) override;
};

#endif
