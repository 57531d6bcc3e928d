// ZYLSubdBarMerges: the removal of a run of intermediate connectors of a
// face's graph in one go, with the result the connectors' own
// RemoveIntermediate gives one after another, at a cost linear in the
// edges instead of quadratic in the length of a chain.
//
// One by one, each removal appends the bar leaving the connector to the
// twin of the other bar, and every appended edge's concrete edge is linked
// again to the bar that now holds it; along a chain the bar growing on one
// side is each time appended to a bar of one edge, so a chain of k edges
// links k^2/2 edges. Here a removal does what a caller can see at once
// (the surviving bars' ends and twins, the absorbed bars deleted, the
// connector destroyed, the same answers 1 and 2, the same failures) and
// only notes which bar's edges go after which, with the time of the move.
// Flush then gives each surviving bar its edges in the order the one by
// one removals leave, and links each concrete edge to the bar, with the
// orientation, that the last of those removals linked it to.
//
// Layout: one node per bar met (its own edges with their orientation
// against it, read before any link changes, the time its single edge was
// moved into an array, the nodes appended to it with the time of each
// append), found by the bar's address; a move counter.
//
// Lifetime: the object lives for one import; between the first removal
// and Flush, the edges of the surviving bars are theirs to nobody but this
// object and their concrete edges may name a deleted bar, so nothing reads
// them meanwhile; the destructor flushes what is left (should the import
// fail halfway, every edge is back on a live bar). Not copyable.
//
// Failures: ZYLSubdInternalError 0x2000d (Abort), raised before anything
// changes, where the one by one removal raises it (a connector without
// exactly two bars, a bar without twin, bars that do not meet, a bar with
// both a single edge and an array), and for a graph whose bars are not
// four distinct ones around the connector; 0x2000a for an edge whose class
// is not a concrete edge.
#ifndef ZYLSubdBarMerges_h
#define ZYLSubdBarMerges_h

#include <cstdint>
#include <vector>

#include "ZYLAddressIndex.h"
#include "ZYLSubdBoolean.h"

class ZYLSubdBar;
class ZYLSubdConnector;
class ZYLSubdEdge;

class ZYLSubdBarMerges {
 public:
  ZYLSubdBarMerges() = default;
  ~ZYLSubdBarMerges();
  ZYLSubdBarMerges(const ZYLSubdBarMerges&) = delete;
  ZYLSubdBarMerges& operator=(const ZYLSubdBarMerges&) = delete;

  // As ZYLSubdConnector::RemoveIntermediate: 1 when the connector's two
  // bars are twins (nothing changes); else both bars are absorbed, the
  // connector is destroyed (the caller deletes it) and the answer is 2.
  int32_t RemoveIntermediate(ZYLSubdConnector* connector);
  // The surviving bars take their edges and the concrete edges their
  // links; the object is empty again.
  void Flush();

 private:
  struct Edge {
    ZYLSubdEdge* edge;
    ZYLSubdBoolean orientation;
  };
  struct Appended {
    int64_t time;
    size_t node;
  };
  struct Node {
    ZYLSubdBar* bar = nullptr;
    bool single = false;
    // Its edges change at Flush (a move into an array or an append).
    bool changed = false;
    // The time the single edge went into an array; -1: not moved.
    int64_t ownTime = -1;
    std::vector<Edge> own;
    std::vector<Appended> appended;
  };

  // The node of bar, made with its edges on first sight.
  size_t NodeOf(ZYLSubdBar* bar);
  void Append(ZYLSubdBar* bar, ZYLSubdBar* absorbed);
  void FlushNoThrow() noexcept;

  std::vector<Node> _nodes;
  ZYLAddressIndex _byBar;
  int64_t _time = 0;
};

#endif
