// The concrete edge's view of its coincident occurrences in a
// subdivision: the leaders that a split of one occurrence is carried to,
// and the multi-confused confused edges left without partner. Confused
// edges are not built yet: meeting one raises ZYLSubdInternalError
// 0x20011 before any output is written.
#include "ZYLCXCell.h"
#include "ZYLSubdArray.h"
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
  // The confused edges, which lead unless they have a partner, are the
  // edge itself or multi-confused without report, come later.
  for (int32_t i = 0; i < count; ++i)
    if (auto* occurrence = dynamic_cast<ZYLSubdEdge*>(GetOccurence(i)); occurrence && occurrence->IsCE() == ZYLSubdTrue)
      ZYLCXEdgeSubdRaise(ZYLSubdErrToDo, 26);
  for (int32_t i = 0; i < count; ++i) {
    auto* occurrence = dynamic_cast<ZYLSubdIntersectionEdge*>(GetOccurence(i));
    if (!occurrence || occurrence->IsLeaderEdge(edge, leaders) != ZYLSubdTrue) continue;
    leaders->Add(occurrence);
    if (ZYLSubdIntersectionEdge* twin = occurrence->GetInter(); twin && twin->IsLeaderEdge(edge, leaders) == ZYLSubdTrue)
      leaders->Add(twin);
  }
}

void ZYLCXEdge::RetrieveMultiConfusedEdge(ZYLSubdArrayConfusedEdgeP* edges) {
  if (!edges) ZYLCXEdgeSubdRaise(ZYLSubdErrAbort, 40);
  bool multi = false;
  for (int32_t i = 0; i < GetNbOccurences(); ++i) {
    auto* occurrence = dynamic_cast<ZYLSubdEdge*>(GetOccurence(i));
    if (!occurrence || occurrence->GetMultiConfused() != ZYLSubdTrue) continue;
    multi = true;
    // A multi-confused confused edge, free or not, comes later.
    if (occurrence->IsCE() == ZYLSubdTrue) ZYLCXEdgeSubdRaise(ZYLSubdErrToDo, 48);
  }
  if (!multi) ZYLCXEdgeSubdRaise(ZYLSubdErrAbort, 51);
}
