// The visual records drawn in a visual report of an edge, and their dumps.
#include "ZYLSubdVisualRecords.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdVisualRecordsDisplaySource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdVisualRecords";

[[noreturn]] void ZYLSubdVisualRecordsDisplayRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdVisualRecordsDisplaySource, line);
}

}  // namespace

void ZYLSubdVisualIV::Display(ZYLSubdEdge*, ZYLPlane*, ZYLLine*, double, int32_t, int32_t) {
  ZYLSubdVisualRecordsDisplayRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdVisualIV::VisualizeLimitsConfusion(ZYLPlane*, ZYLSurParam&, double, int32_t) {
  ZYLSubdVisualRecordsDisplayRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdVisualIV::Dump(const char*) { ZYLSubdVisualRecordsDisplayRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdVisualCE::Display(ZYLSubdEdge*, ZYLPlane*, ZYLLine*, double, int32_t, int32_t) {
  ZYLSubdVisualRecordsDisplayRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdVisualCE::Dump(ZYLSubdEdge*) { ZYLSubdVisualRecordsDisplayRaise(ZYLSubdErrToDo, __LINE__); }
