// ZYLSubdConnector: a node of a face's planar graph, standing at a concrete
// vertex; it lists the bars that leave it.
//
// Layout: the graph object's fields, then the bars whose start is this
// connector (in the order they were linked; not owned: bars belong to
// their paths), the concrete vertex (not owned) and the connector type
// (ZYLSubdConnectorType: unknown, isolated, extremity, intermediate, node).
//
// Lifetime: owned by the graph that lists it (ZYLSubdGraph::Clean deletes
// it) or by the wire builder that made it. Destroy unlinks it from its
// vertex before deletion; the destructor only lets go of the vertex and the
// bar list, never throws. Not copyable.
//
// Failures: ZYLSubdInternalError 0x2000d (Abort) for a missing bar or twin,
// a set clash while propagating, a non-vertex class or a type that cannot
// lose a bar; 0x20006 for a used flag that is neither true nor false;
// 0x20003 for opposite positions on twin bars of one set.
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
  // Floods this connector's set over the bars and connectors it reaches.
  void PropagateCbs();
  void PropagatePosition(ZYLSubdConnectedBarSet* set) override;
  void SetClass(ZYLCXCell* cell) override;
  void Destroy() override;

  // Debug output on the platform's output stream.
  void DumpTag();
  void DumpId();
  void SubdDump();
  void Dump();
  void Visu();

 private:
  ZYLSubdArrayBarP _bars{BarCapacity};
  ZYLCXVertex* _vertex = nullptr;
  int32_t _type = ZYLSubdConnectorUnknown;
};

#endif
