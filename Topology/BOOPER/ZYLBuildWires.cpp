// Wires built from the intersection edges of a subdivision session (see
// ZYLBuildWires.h).
#include "ZYLBuildWires.h"

#include <cstdint>

#include "ZYLTopologyErrors.h"

namespace {

const char* const BuildWiresSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLBuildWires";

[[noreturn]] void BuildWiresRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, BuildWiresSource, line); }

void BuildWiresRequire(bool present, int line) {
  if (!present) BuildWiresRaise(ZYLSubdErrAbort, line);
}

}  // namespace

void NewBuildWires(ZYLCXBody* body, int build, int stabilize, int deadEnds, ZYLSubdArrayOccurenceP* occurrences,
                   int* listCount, ZYLEdge*** edges, int** edgeCounts, int** connections) {
  BuildWiresRequire(body && occurrences, __LINE__);
  (void)build;
  (void)stabilize;
  (void)deadEnds;
  (void)listCount;
  (void)edges;
  (void)edgeCounts;
  (void)connections;
  BuildWiresRaise(ZYLSubdErrToDo, __LINE__);
}

void _BuildWires(ZYLCXBody* body, ZYLSubdBoolean create, ZYLSubdBoolean stabilize, ZYLSubdBoolean deadEnds,
                 ZYLSubdArrayOccurenceP* occurrences, int* total, ZYLSubdArrayArrayCXEdgePP* lists,
                 ZYLSubdArrayInt* connections) {
  BuildWiresRequire(body && occurrences, __LINE__);
  (void)create;
  (void)stabilize;
  (void)deadEnds;
  (void)total;
  (void)lists;
  (void)connections;
  BuildWiresRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdInitConnectorsAndBars(ZYLSubdArrayOccurenceP* occurrences, ZYLSubdArrayConnectorP* connectors,
                                  ZYLSubdArrayBarP* bars, ZYLSubdArrayIntersectionVertexP* vertices) {
  BuildWiresRequire(occurrences && connectors && bars && vertices, __LINE__);
  BuildWiresRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdComputeWires(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars, int* total,
                         ZYLSubdArrayArrayCXEdgePP* lists, ZYLSubdArrayInt* connections) {
  BuildWiresRequire(connectors && bars && total && lists && connections, __LINE__);
  BuildWiresRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdComputeOneWire(ZYLSubdConnector* start, ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                           int* total, ZYLSubdArrayArrayCXEdgePP* lists, ZYLSubdArrayInt* connections) {
  BuildWiresRequire(start && connectors && bars && total && lists && connections, __LINE__);
  BuildWiresRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdComputeDeadEnds(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                            ZYLSubdArrayIntersectionVertexP* vertices, int* total, ZYLSubdArrayArrayCXEdgePP* lists,
                            ZYLSubdArrayInt* connections) {
  BuildWiresRequire(connectors && bars && vertices && total && lists && connections, __LINE__);
  BuildWiresRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdDetectDeadEnd(ZYLSubdArrayCXEdgeP* list, ZYLSubdBoolean& deadEnd) {
  BuildWiresRequire(list, __LINE__);
  (void)deadEnd;
  BuildWiresRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdCleanDeadEnd(int index, ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                                   ZYLSubdArrayIntersectionVertexP* vertices, int* total,
                                   ZYLSubdArrayArrayCXEdgePP* lists, ZYLSubdArrayInt* connections) {
  BuildWiresRequire(index >= 0 && connectors && bars && vertices && total && lists && connections, __LINE__);
  BuildWiresRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdRemoveBar(int index, ZYLSubdBar* bar, ZYLSubdArrayConnectorP* connectors,
                                ZYLSubdArrayBarP* bars, int* total, ZYLSubdArrayArrayCXEdgePP* lists,
                                ZYLSubdArrayInt* connections) {
  BuildWiresRequire(index >= 0 && bar && connectors && bars && total && lists && connections, __LINE__);
  BuildWiresRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdMergeEdges(int index, ZYLCXEdge* first, ZYLCXEdge* second, ZYLSubdArrayArrayCXEdgePP* lists,
                                 ZYLSubdArrayInt* connections) {
  BuildWiresRequire(index >= 0 && first && second && lists && connections, __LINE__);
  BuildWiresRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdClearConnectorsAndBars(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars) {
  BuildWiresRequire(connectors && bars, __LINE__);
  BuildWiresRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdStabilizeAndCreateWires(ZYLCXBody* body, ZYLSubdBoolean create, ZYLSubdBoolean stabilize,
                                    ZYLSubdArrayArrayCXEdgePP* lists, ZYLSubdArrayIntersectionVertexP* vertices) {
  BuildWiresRequire(body && lists && vertices, __LINE__);
  (void)create;
  (void)stabilize;
  BuildWiresRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdDumpListOfWires(int total, ZYLSubdArrayArrayCXEdgePP* lists, ZYLSubdArrayInt* connections) {
  BuildWiresRequire(total >= 0 && lists && connections, __LINE__);
  BuildWiresRaise(ZYLSubdErrToDo, __LINE__);
}
