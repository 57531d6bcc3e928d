// ZYLSubdConnector: a node of a face's planar graph, standing at a concrete
// vertex; it lists the bars that leave it.
//
// Layout: the graph object's fields, then the bars whose start is this
// connector (in the order they were linked; not owned: bars belong to
// their paths), the concrete vertex (not owned) and the connector type
// (ZYLSubdConnectorType: unknown, isolated, extremity, intermediate, node)
// and whether it stands at a seam's second place of its vertex.
//
// Lifetime: owned by the graph that lists it (ZYLSubdGraph::Clean deletes
// it) or by the wire builder that made it. Destroy unlinks it from its
// vertex before deletion; the destructor only lets go of the vertex (which
// drops the connector when still linked to it) and the bar list, never
// throws. Not copyable.
//
// The floods of a set and of a position walk the graph depth first with a
// stack of their own (no call per connector: a boundary of 100,000 edges is
// a chain of as many connectors).
//
// Failures: ZYLSubdInternalError 0x2000d (Abort) for a missing bar or twin,
// a set clash while propagating, a non-vertex class or a type that cannot
// lose a bar; 0x20006 for a used flag that is neither true nor false;
// 0x20003 for opposite positions on twin bars of one set. Nothing is
// undone: the graph's owner cleans up.
#ifndef ZYLSubdConnector_h
#define ZYLSubdConnector_h

#include <cstdint>

#include "ZYLSubdArray.h"
#include "ZYLSubdGraphObject.h"

class ZYLCXVertex;
class ZYLSubdBar;

enum ZYLSubdConnectorType : int32_t {
  ZYLSubdConnectorUnknown = 0,
  ZYLSubdConnectorIsolated = 1,
  ZYLSubdConnectorExtremity = 2,
  ZYLSubdConnectorIntermediate = 3,
  ZYLSubdConnectorNode = 4
};

class ZYLSubdConnector : public ZYLSubdGraphObject {
 public:
  // Initial capacity of the bar list.
  static constexpr int32_t BarCapacity = 10;

  ZYLSubdConnector();
  ~ZYLSubdConnector() override;

  ZYLSubdArrayBarP* GetBars() { return &_bars; }
  // Appends bar (ZYLSubdBar::LinkStart); removes it (absent: Abort).
  void AddBar(ZYLSubdBar* bar);
  void RemoveBar(ZYLSubdBar* bar);
  ZYLCXVertex* GetVertex() const { return _vertex; }
  // Makes this the connector of vertex at a seam's second place: it names
  // the vertex, the vertex does not name it (Destroy leaves the vertex's
  // link to the first place's connector alone).
  void SetSeamPlaceOf(ZYLCXVertex* vertex) {
    _vertex = vertex;
    _seamPlace = true;
  }
  int32_t GetType() const { return _type; }
  void SetType(int32_t type) { _type = type; }
  // " Isolated type, " ... " Unknown type, " for any other value.
  const char* GetTypeName() const;
  // The first bar, in bar order, whose used flag is false; null when none.
  ZYLSubdBar* GetFirstUnusedBar();
  // Removes bar and lowers the type from the number of bars left; returns
  // the new type.
  int32_t RemoveBarAndRetype(ZYLSubdBar* bar);
  // For a connector of two bars: 1 when they are each other's twins
  // (nothing changes), else 2 with the bars joined and this connector
  // destroyed (the caller deletes it).
  int32_t RemoveIntermediate();
  // Floods this connector's set (needed: Abort) over the unused bars
  // without set and the connectors without set they reach, depth first in
  // bar order; used bars are passed, a reached connector of another set
  // raises Abort.
  void PropagateCbs();
  // Gives this connector's position to the unset bars of set leaving it
  // (and to their twins in set) and to the unset connectors of set they
  // reach, which pass it on in turn (same order as a call per connector).
  void PropagatePosition(ZYLSubdConnectedBarSet* set) final;
  // Null forgets the vertex; a cell that is not a vertex raises Abort.
  void SetClass(ZYLCXCell* cell) override;
  // The vertex (when any) drops this connector as its graph object.
  void Destroy() override;

  // Debug output on the platform's output stream (DumpId: a vertex is
  // needed); Visu draws a small marker at the first support point of the
  // vertex's subdivision vertices (none: Abort).
  void DumpTag();
  void DumpId();
  void SubdDump();
  void Dump();
  void Visu();

 private:
  ZYLSubdArrayBarP _bars{BarCapacity};
  ZYLCXVertex* _vertex = nullptr;
  int32_t _type = ZYLSubdConnectorUnknown;
  // A connector at the second place of a vertex a seam runs through: it
  // names the vertex, which holds the first place's connector, not it.
  bool _seamPlace = false;
};

#endif
