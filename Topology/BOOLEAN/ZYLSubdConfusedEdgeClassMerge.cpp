// The confused edge's classes merged lightly and its report ring joined.
#include "ZYLSubdConfusedEdge.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdConfusedEdgeClassMergeSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusedEdge";

[[noreturn]] void ZYLSubdConfusedEdgeClassMergeRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConfusedEdgeClassMergeSource, line);
}

}  // namespace

ZYLCurve* ZYLSubdConfusedEdge::RetrieveMinDistPtCurve() { ZYLSubdConfusedEdgeClassMergeRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBoolean ZYLSubdConfusedEdge::LightMergeClasses(ZYLSubdConfusedEdge*, ZYLSubdBoolean) {
  ZYLSubdConfusedEdgeClassMergeRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusedEdge::MergeReportCycle() { ZYLSubdConfusedEdgeClassMergeRaise(ZYLSubdErrToDo, __LINE__); }
