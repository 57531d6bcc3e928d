// Wires built from the intersection edges of a subdivision session: the
// edges are the bars of a graph whose connectors are their end vertices;
// the bars are chained into lists, edges whose two ends became one vertex
// and dead ends removed, lists joined where a connector is left
// intermediate, and each list oriented and made a wire of the result body
// (or handed out as edge lists).
//
// Layout: free functions over connector, bar and intersection-vertex
// arrays; a list is a ZYLSubdArrayIntersectionEdgeP (the edges in chain
// order from its first end), the lists an array of them with a parallel
// array of connection numbers (the ends of the list that are held: at a
// node, or closed; 0 free at both ends, 2 held at both or closed).
// ZYLSubdEdgeLists owns a set of lists for one build.
//
// Lifetime: the graph lives for one _BuildWires call: its connectors and
// bars are unlinked from the cells and deleted before the wires are made,
// and on every error path. The lists are deleted by their owner; the edge
// arrays NewBuildWires hands out are new[] arrays the caller deletes.
//
// Failures: inconsistent graph data (a missing vertex, connector, edge or
// concrete cell, an unexpected pairing of connector types at a list end,
// an edge met twice, a bar count that no longer matches the total, a
// connection number outside 0..2) raises ZYLSubdInternalError 0x2000d; an
// orientation that cannot be given to a wire 0x20006. Nothing is caught:
// the calling operation cleans the session up. A refused join of two
// lists changes neither list.
#ifndef ZYLBuildWires_h
#define ZYLBuildWires_h

#include <cstdint>

#include "ZYLSubdArray.h"
#include "ZYLSubdBoolean.h"

class ZYLCXBody;
class ZYLEdge;

// The edge lists of one build, their connection numbers and their total
// edge count; the lists are deleted with the object.
class ZYLSubdEdgeLists {
 public:
  // The initial capacity of the list arrays.
  static constexpr int32_t Slots = 5;
  ZYLSubdEdgeLists() = default;
  ~ZYLSubdEdgeLists();
  ZYLSubdEdgeLists(const ZYLSubdEdgeLists&) = delete;
  ZYLSubdEdgeLists& operator=(const ZYLSubdEdgeLists&) = delete;

  ZYLSubdArrayArrayIntersectionEdgePP lists{Slots};
  ZYLSubdArrayInt connections{Slots};
  int total = 0;
};

// Builds the wires of occurrences in body (build non-zero), or hands out
// the lists: their count, all edges list after list, the edge count and
// the connection number of each list (new arrays, the caller's).
void NewBuildWires(ZYLCXBody* body, int build, int stabilize, int deadEnds, ZYLSubdArrayOccurenceP* occurrences,
                   int* listCount, ZYLEdge*** edges, int** edgeCounts, int** connections);
void _BuildWires(ZYLCXBody* body, ZYLSubdBoolean create, ZYLSubdBoolean stabilize, ZYLSubdBoolean deadEnds,
                 ZYLSubdArrayOccurenceP* occurrences, int* total, ZYLSubdArrayArrayIntersectionEdgePP* lists,
                 ZYLSubdArrayInt* connections);
// Every occurrence adds its connectors, bars and intersection vertices.
void ZYLSubdInitConnectorsAndBars(ZYLSubdArrayOccurenceP* occurrences, ZYLSubdArrayConnectorP* connectors,
                                  ZYLSubdArrayBarP* bars, ZYLSubdArrayIntersectionVertexP* vertices);
// Chains all bars into lists.
void ZYLSubdComputeWires(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars, int* total,
                         ZYLSubdArrayArrayIntersectionEdgePP* lists, ZYLSubdArrayInt* connections);
// Every list leaving start by a free bar.
void ZYLSubdComputeOneWire(ZYLSubdConnector* start, ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                           int* total, ZYLSubdArrayArrayIntersectionEdgePP* lists, ZYLSubdArrayInt* connections);
// Removes the edges that run from a concrete vertex back to it without
// leaving it (ends confused within twice the resolution on the edge's
// curve): each is a list of one edge, destroyed as a dead end is.
void ZYLSubdRemoveDegeneratedEdges(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                                   ZYLSubdArrayIntersectionVertexP* vertices, int* total,
                                   ZYLSubdArrayArrayIntersectionEdgePP* lists, ZYLSubdArrayInt* connections);
// Removes the lists that are dead ends.
void ZYLSubdComputeDeadEnds(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                            ZYLSubdArrayIntersectionVertexP* vertices, int* total,
                            ZYLSubdArrayArrayIntersectionEdgePP* lists, ZYLSubdArrayInt* connections);
// TRUE in deadEnd when list is a dead end.
void ZYLSubdDetectDeadEnd(ZYLSubdArrayIntersectionEdgeP* list, ZYLSubdBoolean& deadEnd);
// Destroys list index and its edges; TRUE when a list of lower index was
// merged away.
ZYLSubdBoolean ZYLSubdCleanDeadEnd(int index, ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                                   ZYLSubdArrayIntersectionVertexP* vertices, int* total,
                                   ZYLSubdArrayArrayIntersectionEdgePP* lists, ZYLSubdArrayInt* connections);
// Removes bar from the graph, joining the lists meeting at a connector
// left intermediate; TRUE when a list of lower index was merged away.
ZYLSubdBoolean ZYLSubdRemoveBar(int index, ZYLSubdBar* bar, ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                                int* total, ZYLSubdArrayArrayIntersectionEdgePP* lists, ZYLSubdArrayInt* connections);
// Joins the two lists ending with first and second; TRUE when the removed
// list's index was below index.
ZYLSubdBoolean ZYLSubdMergeEdges(int index, ZYLSubdEdge* first, ZYLSubdEdge* second,
                                 ZYLSubdArrayArrayIntersectionEdgePP* lists, ZYLSubdArrayInt* connections);
// Unlinks and deletes the graph.
void ZYLSubdClearConnectorsAndBars(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars);
// Orients each list and makes it a wire of body.
void ZYLSubdStabilizeAndCreateWires(ZYLCXBody* body, ZYLSubdBoolean create, ZYLSubdBoolean stabilize,
                                    ZYLSubdArrayArrayIntersectionEdgePP* lists,
                                    ZYLSubdArrayIntersectionVertexP* vertices);
// The lists on the debug output.
void ZYLSubdDumpListOfWires(int total, ZYLSubdArrayArrayIntersectionEdgePP* lists, ZYLSubdArrayInt* connections);

#endif
