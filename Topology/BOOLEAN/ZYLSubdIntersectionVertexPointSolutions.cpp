// Point solutions, multi-confusion and the simplification of confusions at
// an intersection vertex.
// Work not written yet raises ZYLSubdInternalError 0x20011 before it
// changes anything.
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdEdge.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionVertexPointSolutionsSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdIntersectionVertexPointSolutions";

[[noreturn]] void ZYLSubdIntersectionVertexPointSolutionsRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionVertexPointSolutionsSource, line);
}

}  // namespace

void ZYLSubdIntersectionVertex::CreatePointSolution(ZYLSubdIntersectionVertex*) {
  ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdIntersectionVertex::ComputePointSolutionData() {
  ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::WillBePointSolution(ZYLSubdBoundingVertex*, ZYLSubdIntersectionEdge*) {
  ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::IsTouchAndGo() {
  ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdIntersectionVertex::Degenerate(ZYLSubdIntersectionVertex*) {
  ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdIntersectionVertex::IsolateFrom() {
  ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdIntersectionVertex::IsolateLeftAndRight() {
  ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdIntersectionVertex::FindSimplificationCriteria(ZYLSubdConfusedEdge*, ZYLSubdConfusionLimitVertex*,
                                                           ZYLSubdIntersectionVertex**, ZYLSubdIntersectionVertex**,
                                                           ZYLSubdConfusedEdge**, ZYLSubdBoolean*) {
  ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdIntersectionVertex::MoveCuttingEdgeOn(ZYLSubdIntersectionVertex*, ZYLSubdBoundingVertex*) {
  ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdIntersectionVertex::MoveConfusionOn(ZYLSubdIntersectionVertex*, ZYLSubdConfusedEdge*, ZYLSubdBoundingEdge*,
                                                ZYLSubdEdge*, ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrToDo, __LINE__);
}

double ZYLSubdIntersectionVertex::CalculateEquivalentParam(ZYLSubdEdge*) {
  ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdVisualIV* ZYLSubdIntersectionVertex::Recover(ZYLSubdEdge*, ZYLSubdColor*, ZYLSubdArrayVisualCEP*,
                                                    ZYLSubdArrayVisualIVP*, ZYLSubdArrayVisualIVP*, int32_t*,
                                                    ZYLSubdBoolean*) {
  ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrToDo, __LINE__);
}
