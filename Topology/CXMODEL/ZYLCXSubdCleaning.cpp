// The cleaning of a vertex's or an edge's subdivision occurrences after a
// boolean run.
//
// ClearSubd deletes the occurrences the cell alone holds and forgets the
// others (the subdivision vertices of subdivision edges, the uses of the
// cell in loops and wires, and the free use an edge made for itself: their
// owners delete them), leaving the cell
// without occurrences. One occurrence that fails to go does not stop the
// cleaning: every other one is still handled, the cell is left without
// occurrences, and then the first error is raised again.
// A container freeing its objects runs the same cleaning on each live edge
// and then on each live vertex (ReleaseBeforeFree), so that what a refused
// load or a closed container leaves on its cells is freed too.
// ZYLSubdBooleanCleaner forgets (never deletes) the subdivision vertices
// that belong to subdivision edges other than edge curves.
#include <exception>

#include "ZYLCXCell.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdVertex.h"

namespace {

// Walks cell's occurrences from the last to the first; each one keep()
// refuses is taken out of the cell and deleted, errors kept for the end;
// then the cell forgets the rest and the first error is raised again.
template <class Keep>
void ClearOccurrences(ZYLCXCell* cell, Keep keep) {
  std::exception_ptr first;
  for (int32_t i = cell->GetNbOccurences() - 1; i >= 0; --i) {
    if (i >= cell->GetNbOccurences()) continue;  // a deletion took several
    ZYLSubdOccurence* occurrence = cell->GetOccurence(i);
    if (keep(occurrence)) continue;
    try {
      cell->RemoveOccurence(occurrence, 0);
      occurrence->Isolate();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
    delete occurrence;  // out of the cell either way: nothing else holds it
  }
  while (cell->GetNbOccurences() > 0) cell->RemoveOccurence(cell->GetOccurence(cell->GetNbOccurences() - 1), 0);
  if (first) std::rethrow_exception(first);
}

}  // namespace

void ZYLCXVertex::ClearSubd() {
  ClearOccurrences(this, [](ZYLSubdOccurence* occurrence) {
    auto* bounding = dynamic_cast<ZYLSubdBoundingVertex*>(occurrence);
    return bounding && bounding->GetEdge();
  });
}

void ZYLCXVertex::ZYLSubdBooleanCleaner() {
  for (int32_t i = GetNbOccurences() - 1; i >= 0; --i) {
    auto* bounding = dynamic_cast<ZYLSubdBoundingVertex*>(GetOccurence(i));
    ZYLSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    if (edge && edge->IsEdgeCurve() == ZYLSubdFalse) RemoveOccurence(bounding, 0);
  }
}

void ZYLCXEdge::ClearSubd() {
  ClearOccurrences(this, [this](ZYLSubdOccurence* occurrence) {
    if (occurrence == GetFreeUse()) return true;  // the edge owns it
    auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(occurrence);
    return bounding && bounding->IsEdgeCurve() == ZYLSubdTrue && bounding->RetrieveEdgeDomain();
  });
}

void ZYLCXEdge::ReleaseBeforeFree(int round) {
  ZYLCXTopology::ReleaseBeforeFree(round);
  if (round == 0 && GetNbOccurences() > 0) ClearSubd();
}

void ZYLCXVertex::ReleaseBeforeFree(int round) {
  ZYLCXTopology::ReleaseBeforeFree(round);
  if (round == kReleaseRounds - 1 && GetNbOccurences() > 0) ClearSubd();
}
