// The coupling criteria of two intersection vertices and their confusion
// tests.
// Work not written yet raises ZYLSubdInternalError 0x20011 before it
// changes anything.
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurveSurfaceData.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionVertexCouplingSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdIntersectionVertexCoupling";

[[noreturn]] void ZYLSubdIntersectionVertexCouplingRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionVertexCouplingSource, line);
}

}  // namespace

ZYLSubdBoolean ZYLSubdIntersectionVertex::Coupling(ZYLSubdIntersectionVertex*, ZYLSubdIntersectionVertex*,
                                                   ZYLSubdBoundingEdge*, ZYLSubdBoundingEdge*,
                                                   ZYLSubdEdgeCurveSurfaceData*&) {
  ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::SimpleCoupling(ZYLSubdIntersectionVertex*, ZYLSubdIntersectionVertex*,
                                                         ZYLSubdBoundingEdge*, ZYLSubdBoundingEdge*,
                                                         ZYLSubdEdgeCurveSurfaceData*&) {
  ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::WireCoupling(ZYLSubdBoundingEdge*, ZYLSubdBoundingEdge*,
                                                       ZYLSubdIntersectionVertex*) {
  ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::Coupling(ZYLSubdBoundingEdge*, ZYLSubdBoundingEdge*) {
  ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::EdgeCurveSurfaceCoupling(ZYLSubdIntersectionVertex*, ZYLSurface*,
                                                                   const ZYLSurParam&, const ZYLSurParam&,
                                                                   ZYLSubdBoundingEdge*, ZYLSubdBoundingEdge*,
                                                                   ZYLSubdEdgeCurveSurfaceData**) {
  ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::EdgeCurveSurfaceCoupling(ZYLSurface*, const ZYLSurParam&,
                                                                   ZYLSubdBoundingEdge*, ZYLSubdBoundingEdge*) {
  ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::EdgeCurveEdgeCurveCoupling(ZYLSubdBoundingEdge*, ZYLSubdBoundingEdge*,
                                                                     ZYLSubdIntersectionVertex*,
                                                                     ZYLSubdIntersectionVertex*,
                                                                     ZYLSubdIntersectionVertex*) {
  ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::ProjectionCouplingCriterion(ZYLSubdIntersectionVertex*, ZYLSubdBoundingEdge*,
                                                                      ZYLSubdBoundingEdge*, double) {
  ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdIntersectionVertex::RetrieveCuttingInfo(ZYLSubdIntersectionVertex**, ZYLSurface**, ZYLSurParam*) {
  ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::OrientationCriterion(ZYLSubdIntersectionVertex*) {
  ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::IsConfused(ZYLSubdIntersectionVertex*) {
  ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::IsConfusedWith(ZYLSubdIntersectionVertex*, ZYLSubdIntersectionVertex*,
                                                         ZYLSubdIntersectionVertex**) {
  ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdIntersectionVertex* ZYLSubdIntersectionVertex::FindBestToKeep(ZYLSubdIntersectionVertex*) {
  ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdEdge* ZYLSubdIntersectionVertex::HasSameContainerEdge(ZYLSubdIntersectionVertex*) {
  ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdIntersectionVertex* ZYLSubdIntersectionVertex::AdmissiblePointSolution(ZYLSubdIntersectionVertex*,
                                                                              ZYLSubdBoundingEdge*,
                                                                              ZYLSubdBoundingEdge*) {
  ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrToDo, __LINE__);
}
