// The confused edge's redundant confusions, its flattening, its reduction
// to one point and its cut by its cutting vertices.
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdConfusedEdgeRedundancySource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusedEdge";

[[noreturn]] void ZYLSubdConfusedEdgeRedundancyRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConfusedEdgeRedundancySource, line);
}

}  // namespace

void ZYLSubdConfusedEdge::AbsorbRedondant(ZYLSubdConfusedEdge*, ZYLSubdArrayOccurenceP*,
                                          ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusedEdge::_AbsorbRedondant(ZYLSubdConfusedEdge*, ZYLSubdIntersectionEdge*, ZYLSubdIntersectionEdge*,
                                           ZYLSubdBoolean, ZYLSubdArrayOccurenceP*, ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdStatus ZYLSubdConfusedEdge::AbsorbRedondantOnSameSide(ZYLSubdConfusedEdge*, ZYLSubdArrayOccurenceP*) {
  ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusedEdge::_AbsorbRedondantOnSameSide(ZYLSubdConfusedEdge*, ZYLSubdEdge*, ZYLSubdEdge*, ZYLSubdBoolean) {
  ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdIntersectionEdge* ZYLSubdConfusedEdge::FindIEInCycle(ZYLSubdConfusedEdge*&) {
  ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusedEdge::UpdatePotentiallyRemoved(ZYLSubdIntersectionEdge*) {
  ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusedEdge::ComputePotentiallyRemoved(ZYLSubdConfusedEdge*) {
  ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdConfusedEdge::IsCompatibleWith(ZYLSubdConfusedEdge*) {
  ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusedEdge::FlattenCuttings(ZYLSubdConfusedEdge*, ZYLSubdEdge*, ZYLSubdEdge*, ZYLSubdBoolean,
                                          ZYLSubdArrayOccurenceP*) {
  ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdIntersectionVertex* ZYLSubdConfusedEdge::ReduceToOnePoint(ZYLSubdEdge*, ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusedEdge::Simplify(ZYLSubdHomogenizationTable*, ZYLSubdIntersectionVertex*, ZYLSubdIntersectionVertex*,
                                   ZYLSubdEdge*, ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusedEdge::DestroySimplified(ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdConfusedEdge* ZYLSubdConfusedEdge::RetrieveAdjacentConfusion() {
  ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdStatus ZYLSubdConfusedEdge::EdgeDisconnectInterior(ZYLSubdArrayOccurenceP*, ZYLSubdArrayConfusedEdgeP*,
                                                          ZYLSubdArrayArrayConfusedEdgePP*) {
  ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}
