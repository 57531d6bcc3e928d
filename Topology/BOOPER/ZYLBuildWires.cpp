// The wires of an intersection: the graph of connectors and bars made
// from the intersection edges, its chaining into edge lists, the removal
// of dead ends and the oriented wires made from the lists.
#include "ZYLBuildWires.h"

#include <cstddef>
#include <memory>
#include <utility>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXTopology.h"
#include "ZYLCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdOccurence.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const BuildWiresSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLBuildWires";

// Initial capacities of the graph arrays, of an edge list (and of its
// orientations) and of the occurrences a destroyed edge frees.
constexpr int32_t BuildWiresGraphSlots = 3;
constexpr int32_t BuildWiresListSlots = 5;
constexpr int32_t BuildWiresFreedSlots = 4;
// The highest connection number of a list: held at both ends, or closed.
constexpr int BuildWiresMaxConnection = 2;
// An edge closed on one vertex is degenerated when its curve stays within
// this many resolutions of its ends (the face cut's rule).
constexpr double BuildWiresDegenerationFactor = 2.0;

// Being noreturn, it lets a null test followed by this call guard everything after it, and lets a
// lambda with a return type end on it. The line is passed in because __LINE__ expanded here would
// name this helper for every failure.
[[noreturn]] void BuildWiresRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, BuildWiresSource, line); }

// Goes from the edge to its class cell and asks the cell to be an edge. A null edge, a null cell
// and a cell of another kind all raise, so the result is not null and callers use it untested. The
// line is the caller's, which tells the failures apart.
ZYLCXEdge* BuildWiresConcreteEdge(ZYLSubdEdge* edge, int line) {
  ZYLCXCell* cell = edge ? edge->GetClass() : nullptr;
  ZYLCXEdge* concrete = cell ? cell->CastToEdge() : nullptr;
  if (!concrete) BuildWiresRaise(ZYLSubdErrAbort, line);
  return concrete;
}

ZYLCXVertex* BuildWiresConcreteVertex(ZYLSubdBoundingVertex* vertex, int line) {
  ZYLCXCell* cell = vertex ? vertex->GetClass() : nullptr;
  ZYLCXVertex* concrete = cell ? cell->CastToVertex() : nullptr;
  if (!concrete) BuildWiresRaise(ZYLSubdErrAbort, line);
  return concrete;
}

// The connector hangs on the concrete vertex as its graph object, so bounding vertices of
// different edges that share a concrete vertex reach the same connector. It raises when the graph
// object is absent or is not a connector.
ZYLSubdConnector* BuildWiresConnectorOf(ZYLSubdBoundingVertex* vertex, int line) {
  auto* connector = dynamic_cast<ZYLSubdConnector*>(BuildWiresConcreteVertex(vertex, line)->GetGraphObject());
  if (!connector) BuildWiresRaise(ZYLSubdErrAbort, line);
  return connector;
}

// Works only while the bar is linked to the concrete edge. ZYLSubdRemoveBar and
// ZYLSubdClearConnectorsAndBars both undo that link, so an edge whose bar has been removed raises
// here.
ZYLSubdBar* BuildWiresBarOf(ZYLSubdEdge* edge, int line) {
  auto* bar = dynamic_cast<ZYLSubdBar*>(BuildWiresConcreteEdge(edge, line)->GetGraphObject());
  if (!bar) BuildWiresRaise(ZYLSubdErrAbort, line);
  return bar;
}

// A bar that yields no edge, or an edge that is not an intersection edge, raises: the lists hold
// intersection edges only.
ZYLSubdIntersectionEdge* BuildWiresSingleEdge(ZYLSubdBar* bar, int line) {
  auto* edge = bar ? dynamic_cast<ZYLSubdIntersectionEdge*>(bar->GetSingleEdge()) : nullptr;
  if (!edge) BuildWiresRaise(ZYLSubdErrAbort, line);
  return edge;
}

// Whether edge runs from a concrete vertex back to it without leaving it:
// its two ends met within the resolution and were made one vertex.
bool BuildWiresDegenerated(ZYLSubdIntersectionEdge* edge, double tolerance) {
  if (!edge) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBoundingVertex* start = edge->GetStart();
  ZYLSubdBoundingVertex* end = edge->GetEnd();
  // Concrete vertices are compared, not bounding ones, because each end can have its own bounding
  // vertex over one shared concrete vertex. An edge with two distinct ends is answered here,
  // before its curve or end points are required.
  if (BuildWiresConcreteVertex(start, __LINE__) != BuildWiresConcreteVertex(end, __LINE__)) return false;
  ZYLCurve* curve = edge->GetSupportCurve();
  ZYLPointOnEdgeCurve* first = start->RetrievePOEC();
  ZYLPointOnEdgeCurve* last = end->RetrievePOEC();
  if (!curve || !first || !last) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  // Sharing a vertex is not enough: a full circle closed on one vertex passes the test above as
  // well, and it is the extent of the curve against the tolerance that decides.
  return ZYLSubdFace::EndsCollapse(first, last, curve, tolerance);
}

// The list holding edge (and the edge's position in it); -1 when none.
int32_t BuildWiresFind(ZYLSubdArrayArrayIntersectionEdgePP* lists, const ZYLSubdEdge* edge, int32_t& position) {
  // A plain scan comparing pointers, which stops at the first hit. Null lists are skipped, and
  // position is written on both outcomes, so a caller need not set it first.
  for (int32_t i = 0; i < lists->GetCount(); ++i) {
    ZYLSubdArrayIntersectionEdgeP* list = (*lists)[i];
    if (!list) continue;
    for (int32_t k = 0; k < list->GetCount(); ++k)
      if ((*list)[k] == edge) {
        position = k;
        return i;
      }
  }
  position = -1;
  return -1;
}

ZYLKRNOutput& BuildWiresOut() { return ZYLKRNOutput::GetStandardOutput(); }

// Called before the chaining, so it shows the graph as the occurrences made it. The entries are
// used without a null test.
void BuildWiresDumpGraph(ZYLCXBody* body, ZYLSubdArrayConnectorP& connectors, ZYLSubdArrayBarP& bars) {
  ZYLKRNOutput& out = BuildWiresOut();
  out << "Dump des bars et des connectors de creation des wires (Body=" << body->GetPersistentTag() << ")"
      << "\n";
  out << "Table des bars (" << bars.GetCount() << " elements):"
      << "\n";
  for (int32_t i = 0; i < bars.GetCount(); ++i) {
    out << "\tBar[" << i << "]: ";
    bars[i]->Dump();
  }
  out << "Table des connectors (" << connectors.GetCount() << " elements):"
      << "\n";
  for (int32_t i = 0; i < connectors.GetCount(); ++i) {
    out << "\tConnector[" << i << "]: ";
    connectors[i]->Dump();
  }
}

// The graph of one build: connectors and bars (owned), the intersection
// vertices met (not owned). Whatever an error leaves is unlinked from the
// cells and deleted.
class BuildWiresGraph {
 public:
  BuildWiresGraph() = default;
  ~BuildWiresGraph() {
    // After a normal build both arrays are already empty and nothing is done. Only a build left by
    // an error, between the making of the graph and its clearing, gets past this line.
    if (_connectors.GetCount() == 0 && _bars.GetCount() == 0) return;
    // The clearing raises when a cell has lost its link, and an error must not leave a destructor,
    // hence the call through ZYLSubdQuietly.
    ZYLSubdQuietly([this] { ZYLSubdClearConnectorsAndBars(&_connectors, &_bars); });
  }
  // A copy would hold the same connectors and bars and delete them a second time.
  BuildWiresGraph(const BuildWiresGraph&) = delete;
  BuildWiresGraph& operator=(const BuildWiresGraph&) = delete;

  ZYLSubdArrayConnectorP _connectors{BuildWiresGraphSlots};
  ZYLSubdArrayBarP _bars{BuildWiresGraphSlots};
  ZYLSubdArrayIntersectionVertexP _vertices{BuildWiresGraphSlots};
};

}  // namespace

// ------------------------------------------------------------- the lists

ZYLSubdEdgeLists::~ZYLSubdEdgeLists() {
  // Only the inner arrays are owned. The edges they point to are left alone, and a null entry is
  // harmless to delete.
  for (int32_t i = 0; i < lists.GetCount(); ++i) delete lists[i];
}

// ----------------------------------------------------------------- entry

void NewBuildWires(ZYLCXBody* body, int build, int stabilize, int deadEnds, ZYLSubdArrayOccurenceP* occurrences,
                   int* count, ZYLEdge*** edges, int** edgeCounts, int** connections) {
  // Any nonzero int becomes ZYLSubdTrue. The steps below compare with ZYLSubdTrue and ZYLSubdFalse
  // exactly, so a raw value such as 5 would match neither.
  const auto flag = [](int value) { return value ? ZYLSubdTrue : ZYLSubdFalse; };
  // Every out-parameter is needed when the lists are handed out.
  if (!build && (!count || !edges || !edgeCounts || !connections)) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  // Holds the lists for the whole call, so its destructor frees them both on return and when a
  // step raises an error.
  ZYLSubdEdgeLists lists;
  _BuildWires(body, flag(build), flag(stabilize), flag(deadEnds), occurrences, &lists.total, &lists.lists,
              &lists.connections);
  // When building, the result is the wires put in the body, and the four out-parameters are not
  // written; they may be null in that case.
  if (build) return;
  const int32_t n = lists.lists.GetCount();
  // The edges first, so that a failure leaves the caller's pointers alone.
  std::unique_ptr<ZYLEdge*[]> all(new ZYLEdge*[static_cast<size_t>(lists.total)]);
  // These arrays are released to the caller at the end, who then owns them and has to free them
  // with delete[]. With no list at all they have no elements, but the pointers handed out are
  // still not null.
  std::unique_ptr<int[]> counts(new int[static_cast<size_t>(n)]);
  std::unique_ptr<int[]> numbers(new int[static_cast<size_t>(n)]);
  int k = 0;
  // Flattens the lists one after the other. Lists of 3 and 2 edges give five entries in all and
  // counts {3, 2}, so the second list starts at index 3, the sum of the counts before it.
  for (int32_t i = 0; i < n; ++i) {
    ZYLSubdArrayIntersectionEdgeP* list = lists.lists[i];
    if (!list) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
    counts[i] = list->GetCount();
    numbers[i] = lists.connections[i];
    for (int32_t e = 0; e < list->GetCount(); ++e) {
      ZYLCXEdge* concrete = BuildWiresConcreteEdge((*list)[e], __LINE__);
      auto* edge = dynamic_cast<ZYLEdge*>(concrete->GetCellInterface());
      // The bound is tested before the write: all has exactly total places, and a total out of
      // step with the lists would otherwise write past its end.
      if (!edge || k >= lists.total) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
      all[k++] = edge;
    }
  }
  // Fewer edges than total would leave uninitialised pointers at the end of the array, so the two
  // have to agree exactly.
  if (k != lists.total) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  // Only the intersection edges hold these edges, and the end of the
  // session frees them with their last hold: the body keeps a reference
  // on each edge handed out, so that the caller's edges live as long as
  // the body does.
  for (int32_t i = 0; i < k; ++i)
    if (auto* concrete = dynamic_cast<ZYLCXCell*>(all[i]->GetImpl())) concrete->AddReference(body);
  *count = n;
  *edges = all.release();
  *edgeCounts = counts.release();
  *connections = numbers.release();
}

void _BuildWires(ZYLCXBody* body, ZYLSubdBoolean create, ZYLSubdBoolean stabilize, ZYLSubdBoolean deadEnds,
                 ZYLSubdArrayOccurenceP* occurrences, int* total, ZYLSubdArrayArrayIntersectionEdgePP* lists,
                 ZYLSubdArrayInt* numbers) {
  if (!body || !occurrences || !total || !lists || !numbers) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  // 1.
  BuildWiresGraph graph;
  // Everything later rests on these three arrays: connectors and bars are chained into lists, and
  // the vertices are kept for the last step.
  ZYLSubdInitConnectorsAndBars(occurrences, &graph._connectors, &graph._bars, &graph._vertices);
  // 2.
  const bool dumping = GetSubdDebug()->GetGraph() != 0;
  if (dumping) BuildWiresDumpGraph(body, graph._connectors, graph._bars);
  // 3.
  ZYLSubdComputeWires(&graph._connectors, &graph._bars, total, lists, numbers);
  // Not guarded by dumping, because the function tests the graph switch itself.
  ZYLSubdDumpListOfWires(*total, lists, numbers);
  // An edge whose two ends became one vertex is no piece of a wire.
  ZYLSubdRemoveDegeneratedEdges(&graph._connectors, &graph._bars, &graph._vertices, total, lists, numbers);
  // 4.
  if (deadEnds == ZYLSubdTrue) {
    // Runs after the degenerated edges are gone, since their removal can turn a node into an
    // intermediate connector and join two lists. The connection numbers that select the dead ends
    // are then those of the joined lists.
    ZYLSubdComputeDeadEnds(&graph._connectors, &graph._bars, &graph._vertices, total, lists, numbers);
    ZYLSubdDumpListOfWires(*total, lists, numbers);
  }
  // 5.
  ZYLSubdClearConnectorsAndBars(&graph._connectors, &graph._bars);
  // The clearing above empties only the connectors and the bars. The intersection vertices stay in
  // the graph object, because this step still computes their part of the body.
  ZYLSubdStabilizeAndCreateWires(body, create, stabilize, lists, &graph._vertices);
}

// ------------------------------------------------------------- the graph

void ZYLSubdInitConnectorsAndBars(ZYLSubdArrayOccurenceP* occurrences, ZYLSubdArrayConnectorP* connectors,
                                  ZYLSubdArrayBarP* bars, ZYLSubdArrayIntersectionVertexP* vertices) {
  if (!occurrences || !connectors || !bars || !vertices) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  // Each occurrence adds its own part to the arrays. If one is null or fails halfway, the arrays
  // hold a partial graph, which the caller's BuildWiresGraph takes apart.
  for (int32_t i = 0; i < occurrences->GetCount(); ++i) {
    ZYLSubdOccurence* occurrence = (*occurrences)[i];
    if (!occurrence) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
    occurrence->AddConnectorsAndBars(connectors, bars, vertices);
  }
}

void ZYLSubdClearConnectorsAndBars(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars) {
  if (!connectors || !bars) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  // Each object leaves its array before it goes, so that nothing is met
  // twice; a missing cell is raised once every object is gone.
  bool missing = false;
  // Taken from the end, so that RemoveAllFrom(last) drops exactly one entry and moves no other. If
  // an error stops the loop, a second call, as from the destructor of BuildWiresGraph, meets only
  // what is left.
  while (connectors->GetCount() > 0) {
    const int32_t last = connectors->GetCount() - 1;
    ZYLSubdConnector* connector = (*connectors)[last];
    connectors->RemoveAllFrom(last);
    if (!connector) continue;
    // Read before Destroy, while the connector can still tell whether it had a vertex. The loss is
    // only noted, so that the remaining objects are still freed.
    if (!connector->GetVertex()) missing = true;
    connector->Destroy();
    delete connector;
  }
  while (bars->GetCount() > 0) {
    const int32_t last = bars->GetCount() - 1;
    ZYLSubdBar* bar = (*bars)[last];
    bars->RemoveAllFrom(last);
    if (!bar) continue;
    ZYLSubdEdge* edge = bar->GetSingleEdge();
    ZYLCXCell* cell = edge ? edge->GetClass() : nullptr;
    ZYLCXEdge* concrete = cell ? cell->CastToEdge() : nullptr;
    // Unlinks only when the concrete edge still points to this very bar; otherwise the link of
    // another graph object would be undone. The bar is deleted either way.
    if (concrete && concrete->GetGraphObject() == bar)
      concrete->UnlinkGraphObject(bar);
    else
      missing = true;
    delete bar;
  }
  if (missing) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
}

// ---------------------------------------------------------- the chaining

void ZYLSubdComputeWires(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars, int* total,
                         ZYLSubdArrayArrayIntersectionEdgePP* lists, ZYLSubdArrayInt* numbers) {
  if (!connectors || !bars || !total || !lists || !numbers) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  // 1.
  *total = 0;
  // 2. From the ends and the nodes.
  for (int32_t i = 0; i < connectors->GetCount(); ++i) {
    const int32_t type = (*connectors)[i]->GetType();
    if (type == ZYLSubdConnectorNode || type == ZYLSubdConnectorExtremity)
      ZYLSubdComputeOneWire((*connectors)[i], connectors, bars, total, lists, numbers);
  }
  // 3. The closed chains left.
  for (int32_t i = 0; i < connectors->GetCount(); ++i)
    if ((*connectors)[i]->GetType() == ZYLSubdConnectorIntermediate)
      ZYLSubdComputeOneWire((*connectors)[i], connectors, bars, total, lists, numbers);
  // 4.
  if (!GetSubdDebug()->GetCheck()) return;
  // The check in ZYLSubdComputeOneWire refuses an edge that is already listed, and this one
  // refuses a bar whose edge is in no list. Together they prove that each bar went into exactly
  // one list.
  for (int32_t i = 0; i < bars->GetCount(); ++i) {
    int32_t position = -1;
    ZYLSubdEdge* edge = (*bars)[i]->GetSingleEdge();
    if (!edge || BuildWiresFind(lists, edge, position) < 0) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  }
}

void ZYLSubdComputeOneWire(ZYLSubdConnector* start, ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                           int* total, ZYLSubdArrayArrayIntersectionEdgePP* lists, ZYLSubdArrayInt* numbers) {
  if (!start || !connectors || !bars || !total || !lists || !numbers) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  // The type decides the first half of the connection number. It is read once, as the walk marks
  // bars used but does not retype connectors.
  const int32_t type = start->GetType();
  const bool checking = GetSubdDebug()->GetCheck() != 0;
  ZYLSubdArrayBarP* startBars = start->GetBars();
  // 1. A list per free bar of the start.
  for (int32_t b = 0; b < startBars->GetCount(); ++b) {
    ZYLSubdBar* bar = (*startBars)[b];
    // Used bars are skipped, so calling this on a connector whose bars are all taken adds no list.
    // It also covers a loop that leaves a node by one bar and returns by another: the second bar
    // is used by the time the outer loop gets to it.
    if (!bar || bar->IsUsed() != ZYLSubdFalse) continue;
    auto* list = new ZYLSubdArrayIntersectionEdgeP(BuildWiresListSlots);
    // Handed to lists while still empty, so that the owner of lists frees it if a later step of
    // the walk raises.
    lists->Add(list);
    // Counts the held ends. A start at a node, or inside a closed chain, gives 1 and an extremity
    // gives 0; the far end adds its own share below. Extremity to extremity is 0, extremity to
    // node 1, node to node 2, and a closed chain 2.
    int number = type == ZYLSubdConnectorIntermediate || type == ZYLSubdConnectorNode ? 1 : 0;
    ZYLSubdConnector* at = start;
    for (;;) {
      // 2.
      ZYLSubdIntersectionEdge* edge = BuildWiresSingleEdge(bar, __LINE__);
      int32_t position = -1;
      // The current list is among the lists searched, so this also catches a walk that comes back
      // over one of its own edges.
      if (checking && BuildWiresFind(lists, edge, position) >= 0) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
      list->Add(edge);
      ++*total;
      // Marked before stepping on: GetFirstUnusedBar at the next connector would otherwise offer
      // the bar just walked, and the walk would turn back on it.
      bar->SetIsUsed(ZYLSubdTrue);
      at = bar->GetOppositeConnector(at);
      if (!at) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
      // 3.
      if (at->GetType() == ZYLSubdConnectorIntermediate) {
        // The bar just walked is used, so a free one is the way onward. With none left the chain
        // is back at its start: in a triangle A, B, C begun at A, the walk takes AB, BC and CA,
        // finds no free bar at A and raises the number from 1 to 2.
        bar = at->GetFirstUnusedBar();
        if (bar) continue;
        ++number;
        break;
      }
      // 4.
      if (at->GetType() == ZYLSubdConnectorNode) ++number;
      break;
    }
    // Added once per list and in the same order, so numbers[i] belongs to lists[i]. The removals
    // and merges further down keep the two arrays parallel.
    numbers->Add(number);
  }
}

// ------------------------------------------------------ degenerated edges

namespace {

// Removes, as a dead end is removed, every list that doomed(index, list)
// answers true for; each removal is dumped under the graph switch, named
// after the step.
template <typename Doomed>
void BuildWiresRemoveLists(const char* step, Doomed doomed, ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                           ZYLSubdArrayIntersectionVertexP* vertices, int* total,
                           ZYLSubdArrayArrayIntersectionEdgePP* lists, ZYLSubdArrayInt* numbers) {
  if (!connectors || !bars || !vertices || !total || !lists || !numbers) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  const bool dumping = GetSubdDebug()->GetGraph() != 0;
  int32_t i = 0;
  // The index moves on only when a list is kept, since after a removal the next list has slid into
  // position i. The count is read afresh each time because a removal can also merge two others
  // away.
  while (i < lists->GetCount()) {
    ZYLSubdArrayIntersectionEdgeP* list = (*lists)[i];
    if (!list) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
    if (!doomed(i, list)) {
      ++i;
      continue;
    }
    const ZYLSubdBoolean before = ZYLSubdCleanDeadEnd(i, connectors, bars, vertices, total, lists, numbers);
    if (dumping) {
      // Here i is still the position the list had before its removal, while the dump that follows
      // shows the lists as they are now.
      BuildWiresOut() << step << " => Liste [" << i << "] detruite"
                      << "\n";
      ZYLSubdDumpListOfWires(*total, lists, numbers);
    }
    // A merge also removed a list placed before i, so the rest slid down once more. With lists 0
    // to 4 and i at 3, removing list 3 puts old 4 at position 3; merging list 1 away puts it at 2,
    // which is where i must look next.
    if (before == ZYLSubdTrue) --i;
  }
}

}  // namespace

void ZYLSubdRemoveDegeneratedEdges(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                                   ZYLSubdArrayIntersectionVertexP* vertices, int* total,
                                   ZYLSubdArrayArrayIntersectionEdgePP* lists, ZYLSubdArrayInt* numbers) {
  // Read once for all lists. With a resolution of 0.001, for example, the tolerance would be
  // 0.002.
  const double tolerance = BuildWiresDegenerationFactor * ::GetFactory()->GetResolution();
  // A bar closed on one connector is a list of its own, of one edge.
  BuildWiresRemoveLists(
      "ZYLSubdRemoveDegeneratedEdges",
      [tolerance](int32_t, ZYLSubdArrayIntersectionEdgeP* list) {
        return list->GetCount() == 1 && BuildWiresDegenerated((*list)[0], tolerance);
      },
      connectors, bars, vertices, total, lists, numbers);
}

// ------------------------------------------------------------ dead ends

void ZYLSubdComputeDeadEnds(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                            ZYLSubdArrayIntersectionVertexP* vertices, int* total,
                            ZYLSubdArrayArrayIntersectionEdgePP* lists, ZYLSubdArrayInt* numbers) {
  BuildWiresRemoveLists(
      "ZYLSubdComputeDeadEnds",
      [numbers](int32_t i, ZYLSubdArrayIntersectionEdgeP* list) {
        // Only a list held at one end and free at the other can be a dead end: 0 means both ends
        // are free, 2 means held twice or closed. The number is read through the pointer at each
        // call, because earlier removals change the entries.
        if ((*numbers)[i] != 1) return false;
        ZYLSubdBoolean deadEnd = ZYLSubdFalse;
        ZYLSubdDetectDeadEnd(list, deadEnd);
        return deadEnd == ZYLSubdTrue;
      },
      connectors, bars, vertices, total, lists, numbers);
}

void ZYLSubdDetectDeadEnd(ZYLSubdArrayIntersectionEdgeP* list, ZYLSubdBoolean& deadEnd) {
  // 1.
  deadEnd = ZYLSubdFalse;
  // Expects a list whose connection number is 1 and whose connectors are still linked to their
  // vertices. Lists of other shapes raise in the type tests below instead of giving an answer.
  if (!list || list->GetCount() == 0) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  // 2.
  const auto typeAt = [](ZYLSubdBoundingVertex* vertex) { return BuildWiresConnectorOf(vertex, __LINE__)->GetType(); };
  ZYLSubdIntersectionEdge* first = (*list)[0];
  if (!first) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  const int32_t ts = typeAt(first->GetStart());
  const int32_t te = typeAt(first->GetEnd());
  ZYLSubdBoundingVertex* free = nullptr;
  // A single edge carries both ends of the list itself, so one connector has to be a node and the
  // other an extremity. In a longer list each end edge has one inner, intermediate connector, and
  // needs the other test.
  if (list->GetCount() == 1) {
    // 3.
    if (ts == ZYLSubdConnectorNode && te == ZYLSubdConnectorExtremity)
      free = first->GetEnd();
    else if (ts == ZYLSubdConnectorExtremity && te == ZYLSubdConnectorNode)
      free = first->GetStart();
    else
      BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  } else {
    // 4. The free end of an end edge of the list, when it has one.
    const auto freeEnd = [](ZYLSubdIntersectionEdge* edge, int32_t start, int32_t end) -> ZYLSubdBoundingVertex* {
      // The extremity side is the free one. Null means that this end is held by a node; two
      // intermediate connectors would mean a closed chain and raise.
      if (start == ZYLSubdConnectorExtremity && end == ZYLSubdConnectorIntermediate) return edge->GetStart();
      if (start == ZYLSubdConnectorIntermediate && end == ZYLSubdConnectorExtremity) return edge->GetEnd();
      if ((start == ZYLSubdConnectorNode && end == ZYLSubdConnectorIntermediate) ||
          (start == ZYLSubdConnectorIntermediate && end == ZYLSubdConnectorNode))
        return nullptr;
      BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
    };
    ZYLSubdIntersectionEdge* last = (*list)[list->GetCount() - 1];
    if (!last) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
    // Both end edges are asked, as the list may have been walked from either side. For a node, an
    // intermediate and an extremity in a row, the first edge gives null and the last gives the
    // vertex at the extremity.
    free = freeEnd(first, ts, te);
    if (ZYLSubdBoundingVertex* lastFree = freeEnd(last, typeAt(last->GetStart()), typeAt(last->GetEnd())))
      free = lastFree;
  }
  // 5.
  if (!free) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  // 6.
  const ZYLSubdBoolean inside = free->IsDeadEnd();
  // deadEnd is already false at this point. The next line refuses an undetermined answer, so that
  // it is not taken for a yes.
  if (inside == ZYLSubdFalse) return;
  if (inside != ZYLSubdTrue) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  // Every edge has to meet the criteria, and the first that does not keeps the whole list. Since
  // criteria starts undetermined, an edge that gives no answer raises instead of counting as
  // agreement.
  ZYLSubdBoolean result = ZYLSubdTrue;
  for (int32_t k = 0; k < list->GetCount(); ++k) {
    ZYLSubdIntersectionEdge* edge = (*list)[k];
    if (!edge) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdBoolean criteria = ZYLSubdUndetermined;
    edge->DeadEndCriteria(criteria);
    if (criteria == ZYLSubdFalse) {
      result = ZYLSubdFalse;
      break;
    }
    if (criteria != ZYLSubdTrue) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  }
  deadEnd = result;
  // 7.
  if (deadEnd == ZYLSubdTrue && GetSubdDebug()->GetGraph()) {
    ZYLCXCell* cell = free->GetClass();
    BuildWiresOut() << " ********* DETECTION D'IMPASSE ***************"
                    << "\n"
                    << "ZYLSubdDetectDeadEnd => Impasse detectee sur le vertex ["
                    << (cell ? cell->GetPersistentTag() : 0u) << "]"
                    << "\n";
  }
}

ZYLSubdBoolean ZYLSubdCleanDeadEnd(int index, ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                                   ZYLSubdArrayIntersectionVertexP* vertices, int* total,
                                   ZYLSubdArrayArrayIntersectionEdgePP* lists, ZYLSubdArrayInt* numbers) {
  // 1.
  if (!connectors || !bars || !vertices || !total || !lists || !numbers) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  // The index has to be valid in both arrays, as an entry is taken from each.
  if (index < 0 || index >= lists->GetCount() || index >= numbers->GetCount())
    BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdArrayIntersectionEdgeP* held = (*lists)[index];
  if (!held) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  // Every edge of the list has its bar before the graph changes.
  for (int32_t k = 0; k < held->GetCount(); ++k) BuildWiresBarOf((*held)[k], __LINE__);
  // The list is this function's from now on.
  const std::unique_ptr<ZYLSubdArrayIntersectionEdgeP> list(held);
  // Taken out before any bar goes, so that a merge cannot find the doomed list. The list that
  // followed now stands at index, and ZYLSubdMergeEdges compares with index in these shortened
  // arrays.
  lists->RemoveByIndex(index);
  numbers->RemoveByIndex(index);
  // 2. Only the held end of the list can leave a connector with two bars,
  // and so join two lists; that join may come from any of the bars (the
  // first when the list starts at its node), so its answer is kept
  // whichever bar gave it.
  ZYLSubdBoolean result = ZYLSubdFalse;
  for (int32_t k = 0; k < list->GetCount(); ++k)
    if (ZYLSubdRemoveBar(index, BuildWiresBarOf((*list)[k], __LINE__), connectors, bars, total, lists, numbers) ==
        ZYLSubdTrue)
      result = ZYLSubdTrue;
  // 3.
  ZYLSubdArrayOccurenceP freed(BuildWiresFreedSlots);
  // Starts only once all the bars are gone, because ZYLSubdRemoveBar still reads the edge and the
  // concrete edge of its bar.
  for (int32_t k = 0; k < list->GetCount(); ++k) {
    ZYLSubdIntersectionEdge* edge = (*list)[k];
    ZYLCXEdge* concrete = BuildWiresConcreteEdge(edge, __LINE__);
    // The twin, the concrete edge and both ends are fetched first, since they are reached through
    // the edge, which is deleted at the end of this pass.
    ZYLSubdIntersectionEdge* twin = edge->GetInter();
    ZYLSubdBoundingVertex* start = edge->GetStart();
    ZYLSubdBoundingVertex* end = edge->GetEnd();
    if (!start || !end) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
    start->DestroyReportCycle(concrete, vertices);
    end->DestroyReportCycle(concrete, vertices);
    edge->DestroyReportCycle();
    if (twin) twin->DestroyReportCycle();
    // The occurrences that this edge frees are collected, not deleted at once, so that their
    // places in vertices can be cleared first.
    edge->Destroy(&freed);
    delete edge;
  }
  // 4. The freed intersection vertices leave the vertices met too, with
  // their twins, so that nothing computes its part of the body from them.
  for (int32_t k = 0; k < freed.GetCount(); ++k)
    if (!freed[k] || freed[k]->IsPointSolution() == ZYLSubdFalse) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  // The loop above has checked the whole array, so a null or unsuitable occurrence raises before
  // the first one is deleted.
  for (int32_t k = 0; k < freed.GetCount(); ++k) {
    ZYLSubdOccurence* occurrence = freed[k];
    if (auto* vertex = dynamic_cast<ZYLSubdIntersectionVertex*>(occurrence)) {
      vertices->Remove(vertex);
      // The twin only leaves the array; it is not destroyed here.
      if (ZYLSubdIntersectionVertex* twin = vertex->GetInter()) vertices->Remove(twin);
    }
    occurrence->Destroy(nullptr);
    delete occurrence;
  }
  // 5.
  if (*total != bars->GetCount()) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  // True tells the caller that a list before index has disappeared through a merge, so its own
  // index has to go back by one.
  return result;
}

ZYLSubdBoolean ZYLSubdRemoveBar(int index, ZYLSubdBar* bar, ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                                int* total, ZYLSubdArrayArrayIntersectionEdgePP* lists, ZYLSubdArrayInt* numbers) {
  if (!bar || !connectors || !bars || !total || !lists || !numbers) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdConnector* start = bar->GetStart();
  ZYLSubdConnector* end = bar->GetEnd();
  // 3. (checked first) The bar's edge and its concrete edge.
  ZYLCXEdge* concrete = BuildWiresConcreteEdge(bar->GetSingleEdge(), __LINE__);
  // Tested before the first change, so that a bar already out of the graph raises while the
  // connectors are still as they were.
  if (!start || !end || bars->Find(bar) < 0) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  // 1., 2.
  ZYLSubdBoolean result = ZYLSubdFalse;
  // A bar closed on one connector is listed there twice and leaves it
  // twice; the connector's new type counts once it has left both times.
  bool first = true;
  for (ZYLSubdConnector* connector : {start, end}) {
    // As a list is removed bar by bar, an inner connector goes from two bars to one and then to
    // none, and is deleted at the second. The node holding the list loses one bar and stays,
    // unless nothing else hangs on it.
    const int32_t type = connector->RemoveBarAndRetype(bar);
    // For a closed bar the first pass only takes off one of the two entries. Acting on the type at
    // once could delete the connector that the second pass still uses.
    if (std::exchange(first, false) && start == end) continue;
    if (type == ZYLSubdConnectorIsolated) {
      connectors->Remove(connector);
      connector->Destroy();
      delete connector;
    } else if (type == ZYLSubdConnectorIntermediate) {
      // A connector left with two bars no longer ends the lists that meet there, so the lists
      // holding the edges of those bars are joined into one.
      ZYLSubdArrayBarP* left = connector->GetBars();
      if (left->GetCount() != 2) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
      result = ZYLSubdMergeEdges(index, (*left)[0]->GetSingleEdge(), (*left)[1]->GetSingleEdge(), lists, numbers);
    }
  }
  // 3.
  concrete->UnlinkGraphObject(bar);
  bars->Remove(bar);
  delete bar;
  // Keeps total equal to the number of bars, which ZYLSubdCleanDeadEnd verifies at its end.
  --*total;
  return result;
}

ZYLSubdBoolean ZYLSubdMergeEdges(int index, ZYLSubdEdge* first, ZYLSubdEdge* second,
                                 ZYLSubdArrayArrayIntersectionEdgePP* lists, ZYLSubdArrayInt* numbers) {
  if (!lists || !numbers) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  // 1.
  int32_t b = -1;
  int32_t a = -1;
  // d and c are the lists of the two edges, b and a the positions of the edges in them. List d is
  // kept and list c is emptied into it.
  const int32_t d = BuildWiresFind(lists, first, b);
  const int32_t c = BuildWiresFind(lists, second, a);
  if (d < 0 || c < 0 || d >= numbers->GetCount() || c >= numbers->GetCount())
    BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  // 2. The list closes on itself.
  if (c == d) {
    (*numbers)[d] = (*numbers)[d] + (*numbers)[d] - 2;
    // Both ends met at the connector, so a number of 2 gives 2 + 2 - 2 = 2 and the list still
    // counts as closed. No list went away, hence false.
    return ZYLSubdFalse;
  }
  ZYLSubdArrayIntersectionEdgeP* target = (*lists)[d];
  ZYLSubdArrayIntersectionEdgeP* joined = (*lists)[c];
  // 3.
  const int32_t lastD = target->GetCount() - 1;
  const int32_t lastC = joined->GetCount() - 1;
  // The joining edges have to be at an end of their lists, since a join inside a list would break
  // its chain.
  if ((b != 0 && b != lastD) || (a != 0 && a != lastC)) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  // Each list loses the hold it had at the former node. Two lists of number 1 give 0, free at both
  // ends; 2 and 1 give 1; 2 and 2 give 2. A result outside 0 to 2 means that one of them was not
  // held there.
  const int number = (*numbers)[d] + (*numbers)[c] - 2;
  if (number < 0 || number > BuildWiresMaxConnection) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  // 4. The joining edges end up side by side.
  const int32_t n = joined->GetCount();
  // The joined list is read from its joining edge outwards: forwards when that edge is first,
  // backwards when it is last.
  const bool inOrder = a == 0;
  // With target [x y] joined at y and [p q] joined at q, adding q then p gives [x y q p]. A target
  // of one edge takes this branch too, as its position 0 is also its last.
  if (b == lastD) {
    for (int32_t k = 0; k < n; ++k) target->Add((*joined)[inOrder ? k : n - 1 - k]);
  } else {
    // Each insertion at 0 pushes the earlier ones back, so the joining edge, inserted first, ends
    // up beside the old front. With target [x y] joined at x and [p q] joined at p, the result is
    // [q p x y].
    for (int32_t k = 0; k < n; ++k) target->InsertByIndex(0, (*joined)[inOrder ? k : n - 1 - k]);
  }
  // 5.
  lists->RemoveByIndex(c);
  // Only the array goes; its edges are now in target.
  delete joined;
  (*numbers)[d] = number;
  // Done after the number of d is stored, because removing entry c shifts d down by one when c
  // comes before it.
  numbers->RemoveByIndex(c);
  return c < index ? ZYLSubdTrue : ZYLSubdFalse;
}

// ---------------------------------------------------------------- wires

namespace {

// The orientation of each edge of a list along the list.
void BuildWiresOrientations(ZYLSubdArrayIntersectionEdgeP& list, ZYLSubdArrayBoolean& orientations) {
  const int32_t n = list.GetCount();
  // A lone edge has no neighbour to be compared with, so the list simply takes the edge's own
  // direction.
  if (n == 1) {
    orientations.Add(ZYLSubdTrue);
    return;
  }
  // Two edges can meet at both ends and close on each other, and then a shared vertex does not
  // tell which way the list runs. Both orientations are therefore computed together.
  if (n == 2) {
    ZYLSubdBoolean first = ZYLSubdUndetermined;
    ZYLSubdBoolean second = ZYLSubdUndetermined;
    list[0]->ComputeCycleOri(list[1], first, second);
    orientations.Add(first);
    orientations.Add(second);
    return;
  }
  // Each edge is compared with the next one, and the last, having no next, with the one before;
  // the flag tells the two cases apart. For three edges the pairs are 0 with 1, 1 with 2, and 2
  // with 1.
  for (int32_t k = 0; k + 1 < n; ++k) orientations.Add(list[k]->ComputeOri(list[k + 1], ZYLSubdTrue));
  orientations.Add(list[n - 1]->ComputeOri(list[n - 2], ZYLSubdFalse));
}

// The direction in which the list becomes a wire: 1 along the list, -1
// against it.
int BuildWiresDirection(ZYLSubdArrayIntersectionEdgeP& list, ZYLSubdArrayBoolean& orientations,
                        ZYLSubdBoolean stabilize) {
  // Without stabilization the list keeps the direction in which it was chained. Otherwise three
  // criteria are tried in turn, each over the whole list before the next, and the first nonzero
  // answer wins, so their order affects the direction chosen.
  if (stabilize != ZYLSubdTrue) return 1;
  const int32_t n = list.GetCount();
  for (int32_t k = 0; k < n; ++k)
    if (const int s = list[k]->StabilizeBySigns(orientations[k])) return s;
  for (int32_t k = 0; k < n; ++k)
    if (const int s = list[k]->StabilizeByConfusion(orientations[k])) return s;
  for (int32_t k = 0; k < n; ++k) {
    ZYLSubdIntersectionEdge* twin = list[k]->GetInter();
    if (!twin) continue;
    // The twin is judged in its own direction, so the orientation along the list is first combined
    // with the relative orientation of the two edges.
    const ZYLSubdBoolean relative = list[k]->RetrieveInterRelativeOri();
    // 2 (both) when either is 2.
    const ZYLSubdBoolean orientation = ZYLSubdOrientationProduct(orientations[k], relative);
    if (const int s = twin->StabilizeByConfusion(orientation)) return s;
  }
  // No criterion decided, so the list keeps the direction of its chaining.
  return 1;
}

}  // namespace

void ZYLSubdStabilizeAndCreateWires(ZYLCXBody* body, ZYLSubdBoolean create, ZYLSubdBoolean stabilize,
                                    ZYLSubdArrayArrayIntersectionEdgePP* lists,
                                    ZYLSubdArrayIntersectionVertexP* vertices) {
  // 1.
  if (create == ZYLSubdFalse && stabilize == ZYLSubdFalse) return;
  // Asking for stabilization without creation ends here, as the direction is used only to make
  // wires. With neither asked, the return above leaves the lists as the only result.
  if (create != ZYLSubdTrue) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  if (!body || !lists || !vertices) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  const bool dumping = GetSubdDebug()->GetGraph() != 0;
  for (int32_t i = 0; i < lists->GetCount(); ++i) {
    ZYLSubdArrayIntersectionEdgeP* list = (*lists)[i];
    if (!list || list->GetCount() == 0) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
    for (int32_t k = 0; k < list->GetCount(); ++k)
      if (!(*list)[k]) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
    // 2.
    ZYLSubdArrayBoolean orientations(BuildWiresListSlots);
    // Gives one orientation per edge, at the same index as in the list. The null entries are ruled
    // out above because the helpers use the edges without testing them.
    BuildWiresOrientations(*list, orientations);
    // 3. Only the two directions add edges.
    const int s = BuildWiresDirection(*list, orientations, stabilize);
    if (s != 1 && s != -1) BuildWiresRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    // 4.
    ZYLCXWire* wire = body->CreateWireInContainer();
    if (!wire) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
    body->AddDomainImpl(wire);
    if (dumping)
      BuildWiresOut() << "Creation du wire " << wire->GetPersistentTag() << ":"
                      << "\n";
    // 5.
    const int32_t n = list->GetCount();
    for (int32_t j = 0; j < n; ++j) {
      // Against the list both the order and the orientations turn round. For three edges and s =
      // -1 the edges are taken as 2, 1, 0, and the product with s on the second line down flips
      // each one, so that the wire still runs from edge to edge.
      const int32_t k = s == 1 ? j : n - 1 - j;
      ZYLSubdIntersectionEdge* edge = (*list)[k];
      const ZYLSubdBoolean orientation = ZYLSubdOrientationProduct(orientations[k], s);
      ZYLCXEdge* cell = edge->ComputeAdequatEdge();
      if (!cell) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
      edge->UpdateMacroPoints();
      edge->JournalReport(cell);
      wire->AddCellImpl(cell, ZYLSubdBooleanToZYLOrientation(orientation));
      if (dumping)
        BuildWiresOut() << "  " << cell->GetPersistentTag() << " from " << static_cast<const void*>(edge) << " (+) "
                        << "\n";
    }
    // 6.
    wire->Done();
    // Comes after Done, once the wire has received all its edges.
    if (GetSubdDebug()->GetCheck()) wire->SubdCheck();
  }
  // 7.
  for (int32_t i = 0; i < vertices->GetCount(); ++i) {
    // Runs after all the wires are made, for the vertices that remain: ZYLSubdCleanDeadEnd has
    // taken out those freed with a removed list, so no deleted vertex is met here.
    ZYLSubdIntersectionVertex* vertex = (*vertices)[i];
    if (!vertex) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
    vertex->ComputeIntersectionBody(body);
  }
}

void ZYLSubdDumpListOfWires(int total, ZYLSubdArrayArrayIntersectionEdgePP* lists, ZYLSubdArrayInt* numbers) {
  if (!GetSubdDebug()->GetGraph()) return;
  // Comes after the switch test, so null arrays raise only while dumping.
  if (!lists || !numbers) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
  ZYLKRNOutput& out = BuildWiresOut();
  out << "Nombre de listes creees = " << lists->GetCount() << " (" << total << " edges au total)"
      << "\n";
  for (int32_t i = 0; i < lists->GetCount(); ++i) {
    ZYLSubdArrayIntersectionEdgeP* list = (*lists)[i];
    if (!list) BuildWiresRaise(ZYLSubdErrAbort, __LINE__);
    out << "[" << i << "], " << list->GetCount() << " edges, "
        << " Connection=" << (i < numbers->GetCount() ? (*numbers)[i] : 0) << " :";
    for (int32_t k = 0; k < list->GetCount(); ++k) {
      ZYLSubdIntersectionEdge* edge = (*list)[k];
      ZYLCXEdge* concrete = BuildWiresConcreteEdge(edge, __LINE__);
      ZYLCXCell* start = edge->GetStart() ? edge->GetStart()->GetClass() : nullptr;
      ZYLCXCell* end = edge->GetEnd() ? edge->GetEnd()->GetClass() : nullptr;
      // Prints the start vertex, edge and end vertex tags, as in "12 -40- 13", with 0 for an end
      // that has no cell. The ends are the edge's own, so neighbours in a list may appear turned
      // round.
      out << " " << (start ? start->GetPersistentTag() : 0u) << " -" << concrete->GetPersistentTag() << "- "
          << (end ? end->GetPersistentTag() : 0u);
    }
    out << "\n";
  }
}
