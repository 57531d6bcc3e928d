#include "ZYLSubdArray.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdConfusionLimitEdgeOpsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusionLimitEdge";

[[noreturn]] void ZYLSubdConfusionLimitEdgeRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConfusionLimitEdgeOpsSource, line);
}

}  // namespace

// --- the bounding edge's answers, kept until the edge's own are written

ZYLSubdOccurence* ZYLSubdConfusionLimitEdge::CloneSelf() { return ZYLSubdBoundingEdge::CloneSelf(); }

void ZYLSubdConfusionLimitEdge::Isolate() { ZYLSubdBoundingEdge::Isolate(); }

void ZYLSubdConfusionLimitEdge::Destroy(ZYLSubdArrayOccurenceP* results) { ZYLSubdBoundingEdge::Destroy(results); }

ZYLSubdOccurence* ZYLSubdConfusionLimitEdge::RetrieveIntersector() { return ZYLSubdBoundingEdge::RetrieveIntersector(); }

ZYLSubdPosition ZYLSubdConfusionLimitEdge::RetrievePositionVs2DDisconnector() {
  return ZYLSubdBoundingEdge::RetrievePositionVs2DDisconnector();
}

ZYLCXCell* ZYLSubdConfusionLimitEdge::RetrieveClass() { return ZYLSubdBoundingEdge::RetrieveClass(); }

void ZYLSubdConfusionLimitEdge::DisconnectBoundary() { ZYLSubdBoundingEdge::DisconnectBoundary(); }

ZYLSubdStatus ZYLSubdConfusionLimitEdge::DisconnectInterior(ZYLSubdArrayOccurenceP* results) {
  return ZYLSubdBoundingEdge::DisconnectInterior(results);
}

void ZYLSubdConfusionLimitEdge::Separate(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* results) {
  ZYLSubdBoundingEdge::Separate(other, results);
}

void ZYLSubdConfusionLimitEdge::Position(ZYLSubdOccurence* other, ZYLSubdPosition& position) {
  ZYLSubdBoundingEdge::Position(other, position);
}

ZYLSubdPosition ZYLSubdConfusionLimitEdge::IsPositionnedByConfusedFace(ZYLSubdOccurence* face) {
  return ZYLSubdBoundingEdge::IsPositionnedByConfusedFace(face);
}

void ZYLSubdConfusionLimitEdge::SetFlattenedContainerFace(ZYLSubdBoolean flattened) {
  ZYLSubdBoundingEdge::SetFlattenedContainerFace(flattened);
}

void ZYLSubdConfusionLimitEdge::PropagateMultiConfused(ZYLSubdBoolean value) {
  ZYLSubdBoundingEdge::PropagateMultiConfused(value);
}

ZYLSubdBoolean ZYLSubdConfusionLimitEdge::CalculateConfusion(ZYLSubdEdge* other, ZYLPointOnEdgeCurve* first,
                                                             ZYLPointOnEdgeCurve* second, ZYLPointOnEdgeCurve* third,
                                                             ZYLPointOnEdgeCurve* fourth,
                                                             ZYLSubdIntersectionVertex* vertex,
                                                             ZYLSubdConfusionLimitType type,
                                                             ZYLSubdIntersectionVertex*& end,
                                                             ZYLPointOnEdgeCurve*& firstDistance,
                                                             ZYLPointOnEdgeCurve*& secondDistance, ZYLSubdBoolean& flag) {
  return ZYLSubdBoundingEdge::CalculateConfusion(other, first, second, third, fourth, vertex, type, end, firstDistance,
                                                 secondDistance, flag);
}

// --- answers without work

ZYLSubdEdge* ZYLSubdConfusionLimitEdge::RetrieveCuttingEdge() { return _limit; }

ZYLSubdEdgeCurve* ZYLSubdConfusionLimitEdge::GetAdjacentEdge(ZYLCXShell*, int) { return nullptr; }

void ZYLSubdConfusionLimitEdge::SetToSimplify(ZYLSubdBoolean) {}

ZYLSubdBoolean ZYLSubdConfusionLimitEdge::_IsMultiConfusedReference() { return ZYLSubdTrue; }

void ZYLSubdConfusionLimitEdge::HomogenizeCuttings() { _HomogenizeCuttings(); }

// --- the edge's own work

ZYLSubdOccurence* ZYLSubdConfusionLimitEdge::RetrieveClassifiableOcc() {
  ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusionLimitEdge::IsolateMultiConfused() { ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConfusionLimitEdge::DestroyDegeneratedEdge() { ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdStatus ZYLSubdConfusionLimitEdge::EdgeDisconnectInterior(ZYLSubdArrayOccurenceP*, ZYLSubdArrayConfusedEdgeP*,
                                                                ZYLSubdArrayArrayConfusedEdgePP*) {
  ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusionLimitEdge::RetrieveLeftRight(ZYLSubdArrayOccurenceP*, ZYLSubdBoundingEdge**, ZYLSubdBoundingEdge**,
                                                  int) {
  ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdConfusionLimitEdge::RetrieveOriVsLimit() { ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdEdgeCurve* ZYLSubdConfusionLimitEdge::RetrieveLeft(ZYLSubdBoolean&) {
  ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdEdgeCurve* ZYLSubdConfusionLimitEdge::RetrieveRight(ZYLSubdBoolean&) {
  ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusionLimitEdge::SetMultiConfusedOnHomologue(ZYLSubdBoolean) {
  ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusionLimitEdge::DestroyMultiConfused() { ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConfusionLimitEdge::Flatten(ZYLSubdIntersectionEdge*, ZYLSubdBoolean) {
  ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusionLimitEdge::PropagatePositionVs2DDisconnector() {
  ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdOccurence* ZYLSubdConfusionLimitEdge::RetrieveConfusedFace(ZYLSubdFace*) {
  ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrToDo, __LINE__);
}
