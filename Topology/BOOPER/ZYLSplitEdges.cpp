// The operator's splits of edges and wires, and their helpers
// (ZYLSplitEdges.h).
#include "ZYLSplitEdges.h"

#include <cstdint>

#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const SplitEdgesSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLSplitEdges";

[[noreturn]] void SplitEdgesRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, SplitEdgesSource, line); }

void SplitEdgesRequire(bool present, int line) {
  if (!present) SplitEdgesRaise(ZYLSubdErrAbort, line);
}

}  // namespace

ZYLEdge** ZYLTopologicalOperator::SplitEdge(ZYLEdge* edge, ZYLFace* face, int& count, short** locations,
                                            int confusion, int conditional, int keepVertices, ZYLLoop* noIntersect) {
  SplitEdgesRequire(edge && face, __LINE__);
  (void)count;
  (void)locations;
  (void)confusion;
  (void)conditional;
  (void)keepVertices;
  (void)noIntersect;
  SplitEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLEdge** ZYLTopologicalOperator::SplitEdge(ZYLEdge* edge, ZYLPointOnEdgeCurve* point, int& count) {
  SplitEdgesRequire(edge && point, __LINE__);
  (void)count;
  SplitEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLEdge** ZYLTopologicalOperator::SplitEdge(ZYLEdge* edge, const ZYLCrvParam& parameter, int& count) {
  SplitEdgesRequire(edge, __LINE__);
  (void)parameter;
  (void)count;
  SplitEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLEdge** ZYLTopologicalOperator::SplitCuttingEdge(ZYLFace* face, ZYLEdge* edge, int& count, short** locations,
                                                   int keepVertices) {
  SplitEdgesRequire(face && edge, __LINE__);
  (void)count;
  (void)locations;
  (void)keepVertices;
  SplitEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

// The locations out-pointer is required before anything is split.
void ZYLTopologicalOperator::SplitWire(ZYLWire* wire, ZYLFace* face, int& count, short** locations, int confusion) {
  SplitEdgesRequire(wire && face && locations, __LINE__);
  (void)count;
  (void)confusion;
  SplitEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdEdge* GetSplitMasterSubdEdge(ZYLCXEdge* edge, ZYLPCurve* pcurve) {
  SplitEdgesRequire(edge, __LINE__);
  (void)pcurve;
  SplitEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

void GetCuttingSubdVertices(ZYLCXVertex* vertex, ZYLSubdArrayOccurenceP& out) {
  SplitEdgesRequire(vertex, __LINE__);
  (void)out;
  SplitEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

void GetCuttingSubdEdges(ZYLCXEdge* edge, ZYLSubdArrayOccurenceP& out) {
  SplitEdgesRequire(edge, __LINE__);
  (void)out;
  SplitEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

void GetModelisableAndCuttingSubdEdges(ZYLCXEdge* edge, ZYLSubdArrayOccurenceP& edgeCurves,
                                       ZYLSubdArrayOccurenceP& cutting, ZYLSubdArrayOccurenceP* second) {
  SplitEdgesRequire(edge, __LINE__);
  (void)edgeCurves;
  (void)cutting;
  (void)second;
  SplitEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdEdge* GetOneLeaderEdge(ZYLCXEdge* edge) {
  SplitEdgesRequire(edge, __LINE__);
  SplitEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdStatus CutModelisableAndCuttingEdges(ZYLCXEdge* edge, ZYLSubdBoolean relimit, ZYLSubdArrayOccurenceP* results,
                                            ZYLSubdBoolean* orientation, int* count, ZYLEdgeCurve* master) {
  SplitEdgesRequire(edge, __LINE__);
  (void)relimit;
  (void)results;
  (void)orientation;
  (void)count;
  (void)master;
  SplitEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdStatus CutModelisableAndCuttingEdges(ZYLSubdEdgeCurve* edge, ZYLSubdArrayOccurenceP* results) {
  SplitEdgesRequire(edge, __LINE__);
  (void)results;
  SplitEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLEdge** RetrieveResultEdges(ZYLCXEdge* edge, ZYLEdgeCurve* curve, short orientation, short masterOrientation,
                              ZYLSubdArrayOccurenceP* results, ZYLSubdBoolean clean, ZYLSubdBoolean& order,
                              ZYLCXVertex** first, ZYLCXVertex** last) {
  SplitEdgesRequire(edge && curve && results, __LINE__);
  (void)orientation;
  (void)masterOrientation;
  (void)clean;
  (void)order;
  (void)first;
  (void)last;
  SplitEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

void RetrieveResultLocationsVsFace(ZYLSubdFace* face, ZYLSubdArrayOccurenceP* results, ZYLSubdBoolean order,
                                   short** locations) {
  SplitEdgesRequire(face && results && locations, __LINE__);
  (void)order;
  SplitEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

void RetrieveResultLocationsVsOtherCuttingEdges(ZYLFace* face, ZYLEdge** edges, int count, ZYLSubdBoolean order,
                                                short** locations) {
  SplitEdgesRequire(face && edges && count >= 0 && locations, __LINE__);
  (void)order;
  SplitEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean RetrieveIntersectorEdge(ZYLSubdBoundingVertex* bounding, ZYLCXEdge** edge) {
  SplitEdgesRequire(bounding && edge, __LINE__);
  SplitEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

void InvertOrientation(ZYLCXEdge* edge) {
  SplitEdgesRequire(edge, __LINE__);
  SplitEdgesRaise(ZYLSubdErrToDo, __LINE__);
}
