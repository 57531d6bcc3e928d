// The concrete edge's view of its coincident occurrences in a
// subdivision: the leaders that a split of one occurrence is carried to,
// and the multi-confused confused edges left without partner nor report.
// A confused edge that would lead waits for the cut of confused edges:
// ZYLSubdInternalError 0x20011 before any output is written.
#include "ZYLCXCell.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXEdgeSubdSource = ZYLCX_SOURCE("EdgeSubd");

[[noreturn]] void ZYLCXEdgeSubdRaise(int id, int line) { ZYLSubdInternalRaise(id, ZYLCXEdgeSubdSource, line); }

}  // namespace

void ZYLCXEdge::RetrieveLeaderEdges(ZYLSubdEdge* edge, ZYLSubdArrayEdgeP* leaders) {
  if (!leaders) ZYLCXEdgeSubdRaise(ZYLSubdErrAbort, 20);
  const int32_t count = GetNbOccurences();
  for (int32_t i = 0; i < count; ++i) {
    auto* occurrence = dynamic_cast<ZYLSubdIntersectionEdge*>(GetOccurence(i));
    if (!occurrence || occurrence->IsLeaderEdge(edge, leaders) != ZYLSubdTrue) continue;
    leaders->Add(occurrence);
    if (ZYLSubdIntersectionEdge* twin = occurrence->GetInter(); twin && twin->IsLeaderEdge(edge, leaders) == ZYLSubdTrue)
      leaders->Add(twin);
  }
  // A confused edge leads unless it has a partner, is the edge itself or
  // is multi-confused without report.
  for (int32_t i = 0; i < count; ++i) {
    auto* occurrence = dynamic_cast<ZYLSubdEdge*>(GetOccurence(i));
    if (!occurrence || occurrence->IsCE() != ZYLSubdTrue) continue;
    auto* confused = dynamic_cast<ZYLSubdConfusedEdge*>(occurrence);
    const bool follows = occurrence->GetConfusedEdge() || occurrence == edge ||
                         (occurrence->GetMultiConfused() == ZYLSubdTrue && !(confused && confused->GetReport()));
    if (!follows) leaders->Add(occurrence);
  }
}

void ZYLCXEdge::RetrieveMultiConfusedEdge(ZYLSubdArrayConfusedEdgeP* edges) {
  if (!edges) ZYLCXEdgeSubdRaise(ZYLSubdErrAbort, 40);
  bool multi = false;
  for (int32_t i = 0; i < GetNbOccurences(); ++i) {
    auto* occurrence = dynamic_cast<ZYLSubdEdge*>(GetOccurence(i));
    if (!occurrence || occurrence->GetMultiConfused() != ZYLSubdTrue) continue;
    multi = true;
    // Only the free confused edges: no partner, no report.
    auto* confused = dynamic_cast<ZYLSubdConfusedEdge*>(occurrence);
    if (occurrence->IsCE() == ZYLSubdTrue && confused && !confused->GetConfusedEdge() && !confused->GetReport())
      edges->Add(confused);
  }
  if (!multi) ZYLCXEdgeSubdRaise(ZYLSubdErrAbort, 51);
}
