// The homogenization of a bounding edge's cuttings before it is cut.
// Work not written yet raises ZYLSubdInternalError 0x20011 before it
// changes anything.
#include "ZYLSubdEdge.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionVertex.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdBoundingEdgeHomogenizationSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdBoundingEdgeHomogenization";

[[noreturn]] void ZYLSubdBoundingEdgeHomogenizationRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdBoundingEdgeHomogenizationSource, line);
}

}  // namespace

void ZYLSubdBoundingEdge::_HomogenizeCuttings() {
  ZYLSubdBoundingEdgeHomogenizationRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdHomogenizationTable* ZYLSubdBoundingEdge::InitHomogenizationTable() {
  ZYLSubdBoundingEdgeHomogenizationRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingEdge::HomogenizeConfusionVsConfusion(ZYLSubdHomogenizationTable*, ZYLSubdBoolean,
                                                         ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdBoundingEdgeHomogenizationRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingEdge::HomogenizeConfusionVsVertex(ZYLSubdHomogenizationTable*, ZYLSubdArrayIntersectionVertexP*,
                                                      ZYLSubdBoolean, ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdBoundingEdgeHomogenizationRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingEdge::HomogenizeVertexVsVertex(ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdBoundingEdgeHomogenizationRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingEdge::RetrieveLowerContents(ZYLSubdArrayIntersectionVertexP*, ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdBoundingEdgeHomogenizationRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingEdge::RetrieveCuttings(ZYLSubdHomogenizationTable*, ZYLSubdArrayIntersectionVertexP*,
                                           ZYLSubdArrayIntersectionVertexP*, ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdBoundingEdgeHomogenizationRaise(ZYLSubdErrToDo, __LINE__);
}
