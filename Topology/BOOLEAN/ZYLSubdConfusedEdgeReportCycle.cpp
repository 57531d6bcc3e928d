// The check of a confused edge's report ring: every member stands on the
// same concrete edge, with both end points on that edge's curve.
#include <sstream>
#include <string>

#include "ZYLCXCell.h"
#include "ZYLKRNOutput.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr const char* ZYLSubdConfusedEdgeReportCycleSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusedEdge";

[[noreturn]] void ZYLSubdConfusedEdgeReportCycleRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConfusedEdgeReportCycleSource, line);
}

// The edge curve of an end's point on edge curve (null when either is missing).
ZYLEdgeCurve* ZYLSubdConfusedEdgeReportCycleCurveOf(ZYLSubdBoundingVertex* end) {
  ZYLPointOnEdgeCurve* point = end ? end->ReturnPOEC() : nullptr;
  return point ? point->GetEdgeCurve() : nullptr;
}

}  // namespace

void ZYLSubdConfusedEdge::CheckReportCycle() {
  auto* cell = dynamic_cast<ZYLCXEdge*>(GetClass());
  ZYLEdgeCurve* curve = cell ? cell->GetCurve(nullptr) : nullptr;
  if (!_report || !curve) ZYLSubdConfusedEdgeReportCycleRaise(ZYLSubdErrAbort, __LINE__);
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  int rank = 1;
  ZYLSubdConfusedEdge* member = this;
  do {
    std::ostringstream line;
    line << "CE::CheckReportCycle [" << static_cast<const void*>(member)
         << (member->GetMultiConfused() == ZYLSubdTrue ? " *" : "") << "] => " << rank;
    out << line.str().c_str() << "\n";
    if (member->GetClass() != cell) ZYLSubdConfusedEdgeReportCycleRaise(ZYLSubdErrAbort, __LINE__);
    if (ZYLSubdConfusedEdgeReportCycleCurveOf(member->GetStart()) != curve ||
        ZYLSubdConfusedEdgeReportCycleCurveOf(member->GetEnd()) != curve)
      ZYLSubdConfusedEdgeReportCycleRaise(ZYLSubdErrAbort, __LINE__);
    member = member->_report;
    ++rank;
  } while (member && member != this);
  out << "CE::CheckReportCycle END" << "\n" << "\n";
}
