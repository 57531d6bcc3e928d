// The coupling of a bounding edge's intersection vertices with its
// adjacent edge's and the homogenization of their confusions.
// Work not written yet raises ZYLSubdInternalError 0x20011 before it
// changes anything.
#include "ZYLSubdEdge.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionVertex.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdBoundingEdgeCouplingSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdBoundingEdgeCoupling";

[[noreturn]] void ZYLSubdBoundingEdgeCouplingRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdBoundingEdgeCouplingSource, line);
}

}  // namespace

void ZYLSubdBoundingEdge::AdjacentVerticesCoupling(ZYLSubdBoundingEdge*, ZYLSubdArrayOccurenceP*,
                                                   ZYLSubdArrayIntersectionVertexP*, ZYLSubdHomogenizationTable**,
                                                   ZYLSubdHomogenizationTable**) {
  ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingEdge::VerticesCouplingOnOneSide(ZYLSubdArrayOccurenceP*, ZYLSubdArrayIntersectionVertexP*,
                                                    ZYLSubdHomogenizationTable**) {
  ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingEdge::HomogenizeConfusion(ZYLSubdBoundingEdge*, ZYLSubdArrayOccurenceP*,
                                              ZYLSubdHomogenizationTable**, ZYLSubdHomogenizationTable**,
                                              ZYLSubdArrayIntersectionVertexP*, ZYLSubdArrayIntersectionVertexP*,
                                              ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingEdge::HomogenizeConfusionOnOneSide(ZYLSubdArrayOccurenceP*, ZYLSubdHomogenizationTable**,
                                                       ZYLSubdArrayIntersectionVertexP*,
                                                       ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdHomogenizationTable* ZYLSubdBoundingEdge::CreateHomogenizationTable(ZYLSubdArrayOccurenceP*,
                                                                           ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingEdge::AbsorbRedondantCutting(ZYLSubdHomogenizationTable*, ZYLSubdArrayIntersectionVertexP*,
                                                 ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingEdge::HomogenizeVertices(ZYLSubdBoundingEdge*, ZYLSubdArrayIntersectionVertexP*,
                                             ZYLSubdArrayIntersectionVertexP*, ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdIntersectionVertex* ZYLSubdBoundingEdge::ReportOnEdgeCurve(ZYLSubdIntersectionVertex*,
                                                                  ZYLSubdIntersectionVertex*, ZYLSubdEdge*,
                                                                  ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdConfusedEdge* ZYLSubdBoundingEdge::ReportConfusion(ZYLSubdConfusedEdge*, ZYLSubdBoolean) {
  ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdIntersectionVertex* ZYLSubdBoundingEdge::RetrieveConfusionLimit(ZYLSubdConfusedEdge*, ZYLSubdBoundingVertex*,
                                                                       ZYLSubdEdge*) {
  ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdConfusedEdge* ZYLSubdBoundingEdge::RetrieveConfusionCriteria(ZYLSubdBoundingVertex*) {
  ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingEdge::NonManifoldReport(ZYLSubdBoundingEdge*, ZYLSubdHomogenizationTable*,
                                            ZYLSubdHomogenizationTable*, ZYLSubdArrayOccurenceP*,
                                            ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingEdge::CheckVerticesCoupling(ZYLSubdBoolean) {
  ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingEdge::EliminateConfusionRedondancy2x2() {
  ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrToDo, __LINE__);
}
