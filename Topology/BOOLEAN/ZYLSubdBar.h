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
// process-wide counter that ResetIds restarts before each face cut.
//
// Lifetime: a bar belongs to the closed path that finally consumes it and
// is deleted with it; Destroy unlinks it from its concrete edges (and
// deletes a virtual twin) before deletion. The destructor deletes the edge
// array (not the edges) and clears the links without unlinking anything;
// it never throws. Not copyable.
//
// Failures: ZYLSubdInternalError 0x2000d (Abort) for inconsistent links,
// 0x2000a (OccurenceWithoutClass) for an edge whose class is not a concrete
// edge, 0x20006 for unexpected flag values, 0x20003 for opposite positions
// on twins; ZYLSubdBarIntError 0x20002 for an empty edge array.
#ifndef ZYLSubdBar_h
#define ZYLSubdBar_h

#include <cstdint>
#include <memory>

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
  ZYLSubdBoolean RetrieveOriVsEdge(ZYLSubdEdge* edge);
  ZYLSubdConnector* GetOppositeConnector(ZYLSubdConnector* connector);
  int32_t GetNbEdges();
  // Appends bar (which must start where this one ends) and deletes it.
  void Concat(ZYLSubdBar* bar);
  void UpdateTwinGeometry();
  // The bar's path split at the bar and its twin; new paths owned by the
  // caller (null for an empty side).
  void BuildAdjacentPaths(ZYLSubdPath*& first, ZYLSubdPath*& second);
  void EvaluateGeometricalStart(ZYLSurParam& uv);
  void EvaluateGeometricalEnd(ZYLSurParam& uv);
  void EvaluateGeometricalMiddle(ZYLSurParam& uv);
  int32_t IsNonManifold();
  void AnalyseImpasse(int32_t& first, int32_t& last);
  void EliminateImpasse();
  void EliminateFlattened();

  void PropagatePosition(ZYLSubdConnectedBarSet* set) override;
  // A bar stands for no single cell: nothing.
  void SetClass(ZYLCXCell*) override {}
  void Destroy() override;

  void Dump();
  void SubdDumpId();
  void SubdDump();
  void Visu(int32_t number);

 private:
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
};

#endif
