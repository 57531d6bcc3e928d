// The concrete edge's report ring: the confused edges standing for it
// whose containers have had their reports made are joined into one ring,
// and a check that there is one ring only.
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXEdgeReportCycleSource = ZYLCX_SOURCE("EdgeReportCycle");

[[noreturn]] void ZYLCXEdgeReportCycleRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLCXEdgeReportCycleSource, line);
}

}  // namespace

void ZYLCXEdge::UpdateReportCycle() {
  // Every check first.
  std::vector<ZYLSubdConfusedEdge*> reported;
  for (int32_t i = 0; i < GetNbOccurences(); ++i) {
    auto* confused = dynamic_cast<ZYLSubdConfusedEdge*>(GetOccurence(i));
    if (!confused) continue;
    ZYLSubdOccurence* container = confused->GetContainer();
    auto* cell = container ? dynamic_cast<ZYLCXEdge*>(container->GetClass()) : nullptr;
    if (!cell) ZYLCXEdgeReportCycleRaise(ZYLSubdErrAbort, 6958);
    if (cell->GetReportDone() == ZYLSubdTrue) reported.push_back(confused);
  }
  for (size_t i = 1; i < reported.size(); ++i) reported.front()->AddReport(reported[i]);
}

void ZYLCXEdge::CheckReportCycle() {
  std::vector<ZYLSubdConfusedEdge*> kept;
  for (int32_t i = 0; i < GetNbOccurences(); ++i) {
    auto* confused = dynamic_cast<ZYLSubdConfusedEdge*>(GetOccurence(i));
    if (!confused || !confused->GetReport()) continue;
    bool seen = false;
    for (ZYLSubdConfusedEdge* other : kept) seen = seen || other->IsInReportCycle(confused) == ZYLSubdTrue;
    if (!seen) kept.push_back(confused);
  }
  for (ZYLSubdConfusedEdge* representative : kept) representative->CheckReportCycle();
  if (kept.size() > 1) {
    ZYLKRNOutput::GetDebugOutput() << "****************** WARNING MULTIPLE CYCLE ******************" << "\n";
    ZYLCXEdgeReportCycleRaise(ZYLSubdErrAbort, 6960);
  }
}
