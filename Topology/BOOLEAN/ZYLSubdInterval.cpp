// The interval's work that is not written yet raises
// ZYLSubdInternalError 0x20011 before it changes anything.
#include "ZYLSubdInterval.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntervalSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdInterval";

[[noreturn]] void ZYLSubdIntervalRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubdIntervalSource, line); }

}  // namespace

ZYLSubdInterval::ZYLSubdInterval(ZYLSubdConfusedEdge*) { ZYLSubdIntervalRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdInterval::ZYLSubdInterval(const ZYLSubdInterval&) {
  ZYLSubdIntervalRaise(ZYLSubdErrCopyOrEqualOpIllegal, __LINE__);
}
ZYLSubdInterval& ZYLSubdInterval::operator=(const ZYLSubdInterval&) {
  ZYLSubdIntervalRaise(ZYLSubdErrCopyOrEqualOpIllegal, __LINE__);
}
ZYLSubdInterval::~ZYLSubdInterval() {
  _inferior = nullptr;
  _superior = nullptr;
  _confusion = nullptr;
}

void ZYLSubdInterval::ComputeReportInGap(ZYLSubdBoundingEdge*) { ZYLSubdIntervalRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdInterval::Report(ZYLSubdBoundingEdge*, ZYLSubdBoundingEdge*, ZYLSubdHomogenizationTable*,
                             ZYLSubdHomogenizationTable*, ZYLSubdBoolean, ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdIntervalRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdInterval::SubdCheck(ZYLSubdEdge*) { ZYLSubdIntervalRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdInterval::SubdCheck(ZYLSubdInterval*, ZYLSubdBoolean, ZYLSubdEdge*, ZYLSubdEdge*) {
  ZYLSubdIntervalRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdInterval::Dump(ZYLSubdEdge*) { ZYLSubdIntervalRaise(ZYLSubdErrToDo, __LINE__); }
