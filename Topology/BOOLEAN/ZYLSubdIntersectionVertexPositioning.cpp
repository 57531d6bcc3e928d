// How an intersection vertex is placed on its edge's support and reported
// onto the edges it couples with.
// Work not written yet raises ZYLSubdInternalError 0x20011 before it
// changes anything.
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdEdge.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionVertexPositioningSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdIntersectionVertexPositioning";

[[noreturn]] void ZYLSubdIntersectionVertexPositioningRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionVertexPositioningSource, line);
}

}  // namespace

ZYLSubdLocationOnSupport ZYLSubdIntersectionVertex::RetrieveLocation(ZYLPointOnEdgeCurve*, ZYLSubdBoolean) {
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdIntersectionVertex::AdaptSupport(ZYLSubdBoolean, ZYLPointOnEdgeCurve*, ZYLPointOnEdgeCurve*) {
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoundingEdge* ZYLSubdIntersectionVertex::RetrieveAdequatReceiver(ZYLSubdBoundingEdge*, ZYLSubdBoundingEdge*) {
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoundingEdge* ZYLSubdIntersectionVertex::RetrieveAdequatReference(ZYLSubdBoundingEdge*, ZYLSubdBoundingEdge*,
                                                                         ZYLSubdBoundingEdge**, ZYLPointOnEdgeCurve**,
                                                                         ZYLSubdLocationOnSupport*) {
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdEdge* ZYLSubdIntersectionVertex::RetrieveAdequatContainer(ZYLSubdEdge*) {
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdEdge* ZYLSubdIntersectionVertex::RetrieveContainerEdgeInClass(ZYLCXCell*) {
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdEdge* ZYLSubdIntersectionVertex::RetrieveContainerEdgeInCorner(ZYLSubdBoundingEdge*,
                                                                      ZYLSubdIntersectionVertex**) {
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdIntersectionVertex::UnifyPOEC(ZYLSubdIntersectionVertex*) {
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdIntersectionVertex::CreateReportStructure(ZYLSubdIntersectionVertex*, ZYLSubdIntersectionVertex*,
                                                      ZYLSubdIntersectionVertex*, ZYLSubdIntersectionVertex*,
                                                      ZYLSubdIntersectionVertex*) {
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::ReportValidity(ZYLSubdBoundingEdge*, ZYLSubdIntersectionVertex*,
                                                         ZYLSubdIntersectionVertex*, ZYLSubdIntersectionVertex*,
                                                         ZYLSubdBoolean*) {
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::ComputeTwinConfusion(ZYLSubdIntersectionVertex*, ZYLSubdIntersectionVertex*,
                                                               ZYLSubdIntersectionVertex*) {
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::ComputeOneSideConfusion(ZYLSubdIntersectionVertex*) {
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::LogicalComputeOneSideConfusion(ZYLSubdIntersectionVertex*) {
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdIntersectionVertex::VerticesReport(ZYLSubdIntersectionVertex*, ZYLSubdBoundingEdge*, ZYLSubdBoundingEdge*,
                                               ZYLSubdEdgeCurveSurfaceData*, ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdIntersectionVertex::ReportOnGivenEdge(ZYLSubdEdgeCurveSurfaceData*, ZYLSubdBoundingEdge*,
                                                  ZYLSubdBoundingEdge*, ZYLSubdHomogenizationTable*,
                                                  ZYLSubdHomogenizationTable*, ZYLSubdArrayIntersectionVertexP*,
                                                  ZYLSubdIntersectionVertex**, ZYLSubdInterval**, ZYLSubdBoolean*,
                                                  ZYLSubdBoolean) {
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdStatus ZYLSubdIntersectionVertex::AbsorbReported(ZYLSubdIntersectionVertex*, ZYLSubdHomogenizationTable*,
                                               ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdIntersectionVertex::AbsorbMissing(ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdIntersectionVertex::FindBestCandidats(ZYLSubdArrayIntersectionVertexP*, ZYLSubdBoundingEdge*,
                                                  ZYLSubdBoundingEdge*, ZYLSubdArrayIntersectionVertexP*,
                                                  ZYLSubdArrayEdgeCurveSurfaceDataP*) {
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdIntersectionVertex::FindBestCandidatsInClass(ZYLSubdEdge*, ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrToDo, __LINE__);
}
