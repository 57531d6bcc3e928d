// The coupling driver, the loops' coupling steps and the coupling's work
// tables. Work not written yet raises ZYLSubdInternalError 0x20011 before
// it changes anything.
#include "ZYLSubdCoupling.h"

#include "ZYLCXDomain.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdCouplingSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdCoupling";

[[noreturn]] void ZYLSubdCouplingRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubdCouplingSource, line); }

}  // namespace

void ZYLSubdCoupling(ZYLSubdBoundingEdge*, ZYLSubdBoundingEdge*, ZYLSubdArrayIntersectionVertexP*, int*,
                     ZYLSubdArrayArrayECSurfaceDataPP*, int**, ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdCouplingRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdEpureMissingList(ZYLSubdArrayIntersectionVertexP*) { ZYLSubdCouplingRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdReport(ZYLSubdArrayBoundingEdgeP*, ZYLSubdArrayBoundingEdgeP*, ZYLSubdArrayIntersectionVertexP*,
                   ZYLSubdArrayHomogenizationTableP*, ZYLSubdArrayHomogenizationTableP*, ZYLSubdArrayOccurenceP*) {
  ZYLSubdCouplingRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdNonManifoldReport(ZYLSubdArrayBoundingEdgeP*, ZYLSubdArrayBoundingEdgeP*,
                              ZYLSubdArrayHomogenizationTableP*, ZYLSubdArrayHomogenizationTableP*,
                              ZYLSubdArrayIntersectionVertexP*, ZYLSubdArrayOccurenceP*) {
  ZYLSubdCouplingRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdCouplingAllocateTables(int, int**, int***) { ZYLSubdCouplingRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCouplingFreeTables(int, int*&, ZYLSubdArrayArrayECSurfaceDataPP*, int**&) {
  ZYLSubdCouplingRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLCXEdgeDomain::VerticesCoupling(ZYLSubdArrayIntersectionVertexP*, ZYLSubdArrayOccurenceP*) {
  ZYLSubdCouplingRaise(ZYLSubdErrToDo, __LINE__);
}
