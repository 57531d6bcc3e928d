// Wires built from the intersection edges of a subdivision session: the
// edges are the bars of a graph whose connectors are their end vertices;
// the bars are chained into lists, dead ends removed, lists joined where a
// connector is left intermediate, and each list oriented and made a wire
// of the result body (or handed out as edge lists).
//
// Layout: free functions over connector, bar and intersection-vertex
// arrays; a list is a ZYLSubdArrayCXEdgeP, the lists an array of them.
//
// Lifetime: the graph lives for one call (ZYLSubdClearConnectorsAndBars
// frees it); edge lists handed out are new arrays the caller owns.
//
// Failures: inconsistent graph data raises ZYLSubdInternalError 0x2000d; a
// step not written yet raises 0x20011 after its argument checks.
#ifndef ZYLBuildWires_h
#define ZYLBuildWires_h

#include "ZYLSubdBoolean.h"

class ZYLCXBody;
class ZYLCXEdge;
class ZYLEdge;
class ZYLSubdArrayArrayCXEdgePP;
class ZYLSubdArrayBarP;
class ZYLSubdArrayConnectorP;
class ZYLSubdArrayInt;
class ZYLSubdArrayIntersectionVertexP;
class ZYLSubdArrayOccurenceP;
class ZYLSubdBar;
class ZYLSubdConnector;
class ZYLSubdArrayCXEdgeP;

// Builds the wires of occurrences in body (build non-zero), or hands out
// the lists: their count, all edges list after list, the edge count and
// the connection number of each list (new arrays, the caller's).
void NewBuildWires(ZYLCXBody* body, int build, int stabilize, int deadEnds, ZYLSubdArrayOccurenceP* occurrences,
                   int* listCount, ZYLEdge*** edges, int** edgeCounts, int** connections);
void _BuildWires(ZYLCXBody* body, ZYLSubdBoolean create, ZYLSubdBoolean stabilize, ZYLSubdBoolean deadEnds,
                 ZYLSubdArrayOccurenceP* occurrences, int* total, ZYLSubdArrayArrayCXEdgePP* lists,
                 ZYLSubdArrayInt* connections);
// Every occurrence adds its connectors, bars and intersection vertices.
void ZYLSubdInitConnectorsAndBars(ZYLSubdArrayOccurenceP* occurrences, ZYLSubdArrayConnectorP* connectors,
                                  ZYLSubdArrayBarP* bars, ZYLSubdArrayIntersectionVertexP* vertices);
// Chains all bars into lists.
void ZYLSubdComputeWires(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars, int* total,
                         ZYLSubdArrayArrayCXEdgePP* lists, ZYLSubdArrayInt* connections);
// Every list leaving start by a free bar.
void ZYLSubdComputeOneWire(ZYLSubdConnector* start, ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                           int* total, ZYLSubdArrayArrayCXEdgePP* lists, ZYLSubdArrayInt* connections);
// Removes the lists that are dead ends.
void ZYLSubdComputeDeadEnds(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                            ZYLSubdArrayIntersectionVertexP* vertices, int* total, ZYLSubdArrayArrayCXEdgePP* lists,
                            ZYLSubdArrayInt* connections);
// TRUE in deadEnd when list is a dead end.
void ZYLSubdDetectDeadEnd(ZYLSubdArrayCXEdgeP* list, ZYLSubdBoolean& deadEnd);
// Destroys list index and its edges; TRUE when a list of lower index was
// merged away.
ZYLSubdBoolean ZYLSubdCleanDeadEnd(int index, ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                                   ZYLSubdArrayIntersectionVertexP* vertices, int* total,
                                   ZYLSubdArrayArrayCXEdgePP* lists, ZYLSubdArrayInt* connections);
// Removes bar from the graph, joining the lists meeting at a connector
// left intermediate; TRUE when a list of lower index was merged away.
ZYLSubdBoolean ZYLSubdRemoveBar(int index, ZYLSubdBar* bar, ZYLSubdArrayConnectorP* connectors,
                                ZYLSubdArrayBarP* bars, int* total, ZYLSubdArrayArrayCXEdgePP* lists,
                                ZYLSubdArrayInt* connections);
// Joins the two lists ending with first and second; TRUE when the removed
// list's index was below index.
ZYLSubdBoolean ZYLSubdMergeEdges(int index, ZYLCXEdge* first, ZYLCXEdge* second, ZYLSubdArrayArrayCXEdgePP* lists,
                                 ZYLSubdArrayInt* connections);
// Unlinks and deletes the graph.
void ZYLSubdClearConnectorsAndBars(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars);
// Orients each list and makes it a wire of body.
void ZYLSubdStabilizeAndCreateWires(ZYLCXBody* body, ZYLSubdBoolean create, ZYLSubdBoolean stabilize,
                                    ZYLSubdArrayArrayCXEdgePP* lists, ZYLSubdArrayIntersectionVertexP* vertices);
// The lists on the debug output.
void ZYLSubdDumpListOfWires(int total, ZYLSubdArrayArrayCXEdgePP* lists, ZYLSubdArrayInt* connections);

#endif
