// The elimination of redundant intersections at a bounding vertex and the
// management of corners.
// Work not written yet raises ZYLSubdInternalError 0x20011 before it
// changes anything.
#include "ZYLSubdVertex.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionVertex.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdBoundingVertexRedundancySource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdBoundingVertexRedundancy";

[[noreturn]] void ZYLSubdBoundingVertexRedundancyRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdBoundingVertexRedundancySource, line);
}

}  // namespace

ZYLSubdBoolean ZYLSubdBoundingVertex::SearchConfusionRedondancy(ZYLSubdConfusionLimitType, ZYLPointOnEdgeCurve*,
                                                                ZYLCurve*, ZYLSubdIntersectionVertex*,
                                                                ZYLSubdIntersectionVertex**) {
  ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingVertex::EliminateIntersectionRedondancy2x1() {
  ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingVertex::EliminateIntersectionRedondancy2x1FromWire() {
  ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingVertex::EliminateIntersectionRedondancy2x2(ZYLSubdBoundingVertex*) {
  ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingVertex::EliminateIntersectionRedondancy2x2FromWire(ZYLSubdBoundingVertex*) {
  ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingVertex::HomogenizeCuttings() {
  ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingVertex::RetrieveIsoDimContents(ZYLSubdHomogenizationTable*, ZYLSubdArrayIntersectionVertexP*,
                                                   ZYLSubdArrayIntersectionVertexP*, ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingVertex::EliminateRedondanciesWithOneOfMyReport(ZYLSubdHomogenizationTable*,
                                                                   ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoundingEdge* ZYLSubdBoundingVertex::RetrieveSkinBorder() {
  ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingVertex::ManageSkinCorner(ZYLSubdHomogenizationTable*, ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdBoundingVertex::ManageCorner(ZYLSubdIntersectionVertex*, ZYLSubdBoundingVertex*,
                                         ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrToDo, __LINE__);
}
