// ZYLSubdBar: an oriented use of a chain of subdivision edges between two
// connectors of a face's planar graph. A cutting edge gives two bars,
// twins of each other (one per side); a boundary edge gives one.
//
// Layout: the graph object's fields, then the single edge (a bar using one
// edge) or the owned edge array (several edges, in bar order; at most one
// of the two is set, a bar with neither is virtual), the start and end
// connectors, the twin bar, the flags (ZYLSubdBoolean: external boundary,
// internal boundary and used start unknown 2, virtual starts false), the
// previous and next bars in its path and the bar's id, taken from a
// process-wide counter that ResetIds restarts before each face cut, then
// the orientations of the further uses of a seam's edge it holds.
//
// Lifetime: a bar belongs to the closed path that finally consumes it and
// is deleted with it; Destroy unlinks it from its concrete edges (and
// deletes a virtual twin, which first leaves every list naming it) before
// deletion. The destructor deletes the edge array (not the edges) and
// clears the links without unlinking anything; it never throws. Not
// copyable.
//
// Failures: ZYLSubdInternalError 0x2000d (Abort) for inconsistent links,
// 0x2000a (OccurenceWithoutClass) for an edge whose class is not a concrete
// edge, 0x20006 for unexpected flag values, 0x20003 for opposite positions
// on twins, 0x20002 for an edge of a kind that cannot be destroyed here;
// ZYLSubdBarIntError 0x20002 for an empty edge array. Concat, the
// eliminations and Destroy check what they need before they change
// anything (the edges' own destruction may still fail afterwards).
#ifndef ZYLSubdBar_h
#define ZYLSubdBar_h

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "ZYLSubdArray.h"
#include "ZYLSubdGraphObject.h"

class ZYLSubdConnector;
class ZYLSubdEdge;
class ZYLSubdPath;
class ZYLSurParam;

class ZYLSubdBar : public ZYLSubdGraphObject {
 public:
  // Initial capacity of an edge array made by the bar.
  static constexpr int32_t EdgeCapacity = 4;
  // Edges past which the edge array's room doubles instead of growing by
  // the arrays' fixed step.
  static constexpr int32_t EdgeRoomDoubled = 128;

  ZYLSubdBar();
  ~ZYLSubdBar() override;

  // The bar id counter restarts at 0.
  static void ResetIds();

  void SetPreviousBar(ZYLSubdBar* bar) { _previous = bar; }
  void SetNextBar(ZYLSubdBar* bar) { _next = bar; }
  ZYLSubdBar* GetPreviousBar() const { return _previous; }
  ZYLSubdBar* GetNextBar() const { return _next; }
  void SetStart(ZYLSubdConnector* connector) { _start = connector; }
  void SetEnd(ZYLSubdConnector* connector) { _end = connector; }
  ZYLSubdConnector* GetStart() const { return _start; }
  ZYLSubdConnector* GetEnd() const { return _end; }
  ZYLSubdEdge* GetSingleEdge() const { return _singleEdge; }
  ZYLSubdArrayEdgeP* GetEdges() const { return _edges.get(); }
  // The bar owns the array given (and deletes a former one).
  void SetEdges(ZYLSubdArrayEdgeP* edges) { _edges.reset(edges); }
  void SetSingleEdge(ZYLSubdEdge* edge) { _singleEdge = edge; }
  int32_t GetId() const { return _id; }
  ZYLSubdBar* GetTwinBar() const { return _twin; }

  // The set of the bar (when any) updates its counts first.
  void SetIsExternalBoundary(ZYLSubdBoolean value);
  void SetIsInternalBoundary(ZYLSubdBoolean value) { _isInternalBoundary = value; }
  void SetIsUsed(ZYLSubdBoolean value) { _isUsed = value; }
  void SetIsVirtual(ZYLSubdBoolean value) { _isVirtual = value; }
  ZYLSubdBoolean IsExternalBoundary() const { return _isExternalBoundary; }
  ZYLSubdBoolean IsInternalBoundary() const { return _isInternalBoundary; }
  ZYLSubdBoolean IsUsed() const { return _isUsed; }
  ZYLSubdBoolean IsVirtual() const { return _isVirtual; }
  // The negation of the external-boundary flag (unknown 2 stays 2).
  ZYLSubdBoolean IsInternal() const;
  // True when unused and on no path, else false.
  ZYLSubdBoolean IsFreeForInversion() const;

  // start := connector, which appends the bar.
  void LinkStart(ZYLSubdConnector* connector);
  // end := connector (the connector is not told).
  void LinkEnd(ZYLSubdConnector* connector);
  void LinkTwinBar(ZYLSubdBar* bar);
  // Appends edge to the edge array (single edge: stores it) and links its
  // concrete edge to this bar with the orientation.
  void LinkEdge(ZYLSubdEdge* edge, ZYLSubdBoolean orientation);
  void LinkSingleEdge(ZYLSubdEdge* edge, ZYLSubdBoolean orientation);
  // The bar's orientation against edge, read from the edge's concrete
  // edge (linked to this bar or its twin, else Abort).
  ZYLSubdBoolean RetrieveOriVsEdge(ZYLSubdEdge* edge);
  // The other end of the bar (a connector that is no end: Abort).
  ZYLSubdConnector* GetOppositeConnector(ZYLSubdConnector* connector);
  // 1 for a single edge, the array's count otherwise (both or neither:
  // Abort).
  int32_t GetNbEdges();
  // Appends the bar's edges, in bar order, to edges (none for a bar
  // without edges).
  void AppendEdgesTo(std::vector<ZYLSubdEdge*>& edges) const;
  // Appends bar's edges, each keeping its orientation relative to the bar
  // that holds it (bar must start where this one ends, when either is
  // set); bar's twin takes this bar as its twin, and bar is deleted.
  void Concat(ZYLSubdBar* bar);
  // The twin (without edges) shares the single edge or gets the edges in
  // reverse order.
  void UpdateTwinGeometry();
  // The bars of the bar's closed path strictly between the bar and its
  // twin (first) and between the twin and the bar (second), each made a
  // recounted path owned by the caller (null for an empty side); a broken
  // chain or a bar of another path id raises Abort.
  void BuildAdjacentPaths(ZYLSubdPath*& first, ZYLSubdPath*& second);
  // Points of the bar in the face's parameters: its first end, its last
  // end, its middle (middle edge of an odd count, start of the middle edge
  // of an even count).
  void EvaluateGeometricalStart(ZYLSurParam& uv);
  void EvaluateGeometricalEnd(ZYLSurParam& uv);
  void EvaluateGeometricalMiddle(ZYLSurParam& uv);
  // 0 as soon as an edge is not an edge curve or sits on the other side of
  // the 3D disconnector than its twin edge curve; else 1.
  int32_t IsNonManifold();
  // The first and last edges (indexes along the bar) of the run touching
  // the scar; -1 when none.
  void AnalyseImpasse(int32_t& first, int32_t& last);
  // A dead end leaves the graph: both bars leave their connectors, the
  // twin is destroyed and deleted, every edge is destroyed as a dead end
  // and deleted; the caller deletes this bar, which holds no edge any more.
  // Should an edge's destruction fail, that edge and those after it, with
  // their twin curves, let go of the bar and are released.
  void EliminateImpasse();
  // A bar whose twin runs back over coincident edges: both leave their
  // connectors and edges, the twin is deleted and the edges of both are
  // isolated and deleted; the caller deletes this bar.
  void EliminateFlattened();

  // The twin in set takes the bar's position (opposite in/out: 0x20003);
  // the unset connectors in set take it and pass it on.
  void PropagatePosition(ZYLSubdConnectedBarSet* set) override;
  // A bar stands for no single cell: nothing.
  void SetClass(ZYLCXCell*) override {}
  // The concrete edges drop the bar (a bar without edges must be
  // virtual; a virtual bar's edges are its twin's and stay linked); a
  // virtual twin leaves its start connector's and its set's lists and is
  // deleted, another forgets this bar.
  void Destroy() override;

  void Dump();
  void SubdDumpId();
  void SubdDump();
  void Visu(int32_t number);

 private:
  // A virtual twin is deleted, another forgets this bar.
  void ForgetTwin();

  ZYLSubdEdge* _singleEdge = nullptr;
  std::unique_ptr<ZYLSubdArrayEdgeP> _edges;
  ZYLSubdConnector* _start = nullptr;
  ZYLSubdConnector* _end = nullptr;
  ZYLSubdBar* _twin = nullptr;
  ZYLSubdBoolean _isExternalBoundary = ZYLSubdUnset;
  ZYLSubdBoolean _isInternalBoundary = ZYLSubdUnset;
  ZYLSubdBoolean _isUsed = ZYLSubdUnset;
  ZYLSubdBoolean _isVirtual = ZYLSubdFalse;
  ZYLSubdBar* _previous = nullptr;
  ZYLSubdBar* _next = nullptr;
  int32_t _id;
  // The uses of a seam's edge after the first that this bar holds: the
  // concrete edge keeps one orientation, the first use's; the others keep
  // theirs here, against this bar.
  std::vector<std::pair<ZYLSubdEdge*, ZYLSubdBoolean>> _seamUses;
  // The orientation kept here for edge, or unset.
  ZYLSubdBoolean SeamUseOrientation(const ZYLSubdEdge* edge) const;
};

#endif
