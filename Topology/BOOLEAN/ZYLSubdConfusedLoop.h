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

#include "ZYLCGAMEM.h"
#include "ZYLCXDomain.h"
#include "ZYLSubdEnums.h"

class ZYLSubdArrayBarP;
class ZYLSubdArrayConnectorP;
class ZYLSubdArrayIntersectionVertexP;
class ZYLSubdArrayOccurenceP;
class ZYLSubdBoundingBox;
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

  // This new loop of the target face takes over the edges of loop, a loop
  // of the partner face, reporting each limit on the target face (box: the
  // target face's box on support, or null); then it closes.
  void ReportConfusedLoop(ZYLSubdConfusedLoop* loop, ZYLSubdBoundingBox* box);
  ZYLSubdPosition IsPositionnedByFaceSurface(ZYLSubdFaceSurface* surface);
  void LinkBoundaryContainers(ZYLSubdFaceSurface* surface);
  void PropagatePositionVs2DDisconnector();
  void AddConnectorsAndBars(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                            ZYLSubdArrayIntersectionVertexP* vertices);
  void UnsetCutting();
  void SubdCheck() override;
  void Destroy(ZYLSubdArrayOccurenceP* results) override;
  void Close() override;
  void VisuLoop(int32_t red, int32_t green, int32_t blue) override;
};

#endif
