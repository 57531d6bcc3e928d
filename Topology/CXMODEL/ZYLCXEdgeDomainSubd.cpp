// The subdivision operations of the edge domains on their ring of uses:
// linking and replacing uses, closing the junctions, the points where two
// uses may meet without intersecting, and the dump.
#include <memory>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

// Maintains the circular chain of uses that bounds an edge domain and keeps the concrete edges'
// links to the domain in step with it. Linking and replacing change the chain and add or remove
// the link on the edge a use stands for. The orientation along the domain decides which vertex of
// a use comes first, so closing and the self-intersection points turn a use's own ends into domain
// ends. Closing walks the filled ring and pairs neighbouring vertices. The point queries and the
// dump leave the ring unchanged.
const char* const ZYLCXEdgeDomainSubdSource = ZYLCX_SOURCE("EdgeDomainSubd");

[[noreturn]] void ZYLCXEdgeDomainSubdRaise(int id, int line) {
  ZYLSubdInternalRaise(id, ZYLCXEdgeDomainSubdSource, line);
}

// The bounding vertex where use starts (start) or ends along the domain;
// a use of unknown orientation raises 0x2000d.
ZYLSubdBoundingVertex* ZYLCXEdgeDomainSubdEnd(const ZYLSubdBoundingEdge* use, bool start) {
  const short o = use->GetOriVsEdgeDomain();
  if (o != 1 && o != -1) ZYLCXEdgeDomainSubdRaise(ZYLSubdErrAbort, 40);
  // A reversed use swaps its ends: with o = -1 and start true, the comparison gives false and the
  // answer is the use's end vertex.
  return ((o == 1) == start) ? use->GetStartVertex() : use->GetEndVertex();
}

ZYLCXCell* ZYLCXEdgeDomainSubdClassOf(ZYLSubdBoundingVertex* vertex) {
  return vertex ? vertex->GetClass() : nullptr;
}

// Restores the platform's upward-link check to the state it had when the
// scope began, on every exit.
class ZYLCXEdgeDomainSubdCheckOff {
 public:
  ZYLCXEdgeDomainSubdCheckOff() : _previous(ZYLKRNDebug::CheckUpwardLinksTemporaryChange(0)) {}
  ~ZYLCXEdgeDomainSubdCheckOff() { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previous); }
  // Not copyable, since a second destructor run would set the check again at the end of another
  // scope.
  ZYLCXEdgeDomainSubdCheckOff(const ZYLCXEdgeDomainSubdCheckOff&) = delete;
  ZYLCXEdgeDomainSubdCheckOff& operator=(const ZYLCXEdgeDomainSubdCheckOff&) = delete;

 private:
  int _previous;
};

// Appends the points of a junction: the end of first (at firstStart: its
// start) and the start of second (else its end), which must share their
// concrete vertex.
void ZYLCXEdgeDomainSubdJunction(ZYLSubdBoundingEdge* first, bool firstStart, ZYLSubdBoundingEdge* second,
                                 ZYLSubdArrayPointOnEdgeCurveP* points) {
  ZYLSubdBoundingVertex* a = ZYLCXEdgeDomainSubdEnd(first, firstStart);
  ZYLSubdBoundingVertex* b = ZYLCXEdgeDomainSubdEnd(second, !firstStart);
  ZYLCXCell* ca = ZYLCXEdgeDomainSubdClassOf(a);
  // The null test matters: two vertices without a concrete vertex would otherwise compare equal
  // and pass as a junction. The check runs even when no points are asked for.
  if (!ca || ca != ZYLCXEdgeDomainSubdClassOf(b)) ZYLCXEdgeDomainSubdRaise(ZYLSubdErrAbort, 60);
  if (points) {
    points->Add(a->ReturnPOEC());
    points->Add(b->ReturnPOEC());
  }
}

}  // namespace

// Appends use at the end of the ring. The use must be in no chain, and the boolean's own numeric
// value is stored as its orientation.
void ZYLCXEdgeDomain::LinkBoundary(ZYLSubdBoundingEdge* use, ZYLSubdBoolean orientation) {
  if (!use || use->IsInChain() || use->GetPreviousInEdgeDomain() || use->GetNextInEdgeDomain())
    InvalidEdgeDomainSituation();
  if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse)
    ZYLCXEdgeDomainSubdRaise(ZYLSubdErrInvalidBoolean, 80);
  use->SetOriVsEdgeDomain(static_cast<short>(orientation));
  use->SetBoundingOccurence(1);
  // The edge is linked before the use enters the ring, so a throw from AddedInto leaves the ring
  // as it was. A use without a concrete edge skips this step.
  if (ZYLCXCell* edge = use->GetClass()) {
    try {
      edge->AddedInto(this, ZYLCXLinkType(use));
    } catch (...) {
      use->SetBoundingOccurence(0);
      throw;
    }
  }
  // In a circular chain the use before the first is the last one, so this appends; an empty ring
  // passes null.
  ChainInsertAfter(use, _firstEdge ? _firstEdge->GetPreviousInEdgeDomain() : nullptr);
  MirrorRing();
}

// Swaps one use for another at the same place and with the same orientation. Both need a concrete
// edge; when it is the same edge, its link to the domain is neither added nor removed.
void ZYLCXEdgeDomain::ReplaceInBoundary(ZYLSubdBoundingEdge* old, ZYLSubdBoundingEdge* replacement) {
  CheckInRing(old);
  if (!replacement || replacement->IsInChain() || replacement->GetPreviousInEdgeDomain() ||
      replacement->GetNextInEdgeDomain())
    InvalidEdgeDomainSituation();
  ZYLCXCell* oldEdge = old->GetClass();
  ZYLCXCell* newEdge = replacement->GetClass();
  if (!oldEdge || !newEdge) InvalidEdgeDomainSituation();
  replacement->SetOriVsEdgeDomain(old->GetOriVsEdgeDomain());
  if (oldEdge != newEdge) {
    replacement->SetBoundingOccurence(1);
    try {
      newEdge->AddedInto(this, ZYLCXLinkType(replacement));
    } catch (...) {
      replacement->SetBoundingOccurence(0);
      throw;
    }
  }
  // Inserting before removing keeps the position of old as the anchor and means the ring is never
  // empty in between.
  ChainInsertAfter(replacement, old);
  ChainRemove(old);
  MirrorRing();
  if (oldEdge != newEdge) oldEdge->RemovedFrom(this, ZYLCXLinkType(old), 0);
}

// Puts a run of one or more pieces in the place of old, as after a split. The whole run is checked
// before the ring is touched, so a bad piece raises with the ring intact.
void ZYLCXEdgeDomain::ReplaceInBoundary(ZYLSubdBoundingEdge* old, ZYLSubdArrayOccurenceP* pieces) {
  CheckInRing(old);
  const int32_t n = pieces ? pieces->GetCount() : 0;
  if (n < 1) InvalidEdgeDomainSituation();
  // Every use needs a concrete edge but a confusion-limit edge of a
  // confused loop, which never has one of its own (nothing to tell then).
  const auto classless = [](ZYLSubdBoundingEdge* use) {
    return !use || (!use->GetClass() && use->IsCLE() != ZYLSubdTrue);
  };
  std::unique_ptr<ZYLSubdBoundingEdge*[]> run(new ZYLSubdBoundingEdge*[static_cast<size_t>(n)]);
  for (int32_t i = 0; i < n; ++i) {
    run[static_cast<size_t>(i)] = dynamic_cast<ZYLSubdBoundingEdge*>((*pieces)[i]);
    if (classless(run[static_cast<size_t>(i)])) InvalidEdgeDomainSituation();
  }
  if (classless(old)) InvalidEdgeDomainSituation();
  ZYLCXCell* oldEdge = old->GetClass();
  if (ZYLCXBody* body = GetActiveBody(); body && n > 1)
    for (int32_t i = 0; i < n; ++i)
      if (ZYLCXCell* edge = run[static_cast<size_t>(i)]->GetClass()) edge->Activate(body, 1);
  // From ChainReplace until the last AddedInto, the ring holds pieces whose edges are not yet
  // linked to the domain, so the upward-link check stays off until the method exits.
  const ZYLCXEdgeDomainSubdCheckOff checkOff;
  const short orientation = old->GetOriVsEdgeDomain();
  ChainReplace(old, run.get(), n);
  for (int32_t i = 0; i < n; ++i) run[static_cast<size_t>(i)]->SetOriVsEdgeDomain(orientation);
  if (oldEdge) oldEdge->RemovedFrom(this, ZYLCXLinkType(old), 0);
  for (int32_t i = 0; i < n; ++i)
    if (ZYLCXCell* edge = run[static_cast<size_t>(i)]->GetClass())
      edge->AddedInto(this, ZYLCXLinkType(run[static_cast<size_t>(i)]));
}

// Links the end of each use to the start of the next as adjacent vertices. An empty wire has
// nothing to link, while a loop that is not closed raises.
void ZYLCXEdgeDomain::CloseBoundary() {
  if (_hermetic == ZYLSubdTrue) InvalidEdgeDomainSituation();
  const int closed = IsClosed();
  if (IsLoop() && !closed) InvalidEdgeDomainSituation();
  ZYLSubdBoundingEdge* use = _firstEdge;
  if (!use) return;
  do {
    ZYLSubdBoundingEdge* next = use->GetNextInEdgeDomain();
    // In an open domain the step from the last use back to the first is no junction. A single use
    // is its own next: open, it links nothing; closed, its end is linked to its own start.
    if (next == _firstEdge && !closed) break;
    ZYLSubdBoundingVertex* end = ZYLCXEdgeDomainSubdEnd(use, false);
    ZYLSubdBoundingVertex* start = ZYLCXEdgeDomainSubdEnd(next, true);
    if (!end || !start) InvalidEdgeDomainSituation();
    // Both directions are tested, so a pair already linked to each other is left alone and a
    // half-made link is made again.
    if (end->GetAdjacentVertex() != start || start->GetAdjacentVertex() != end) end->LinkAdjacentVertex(start);
    use = next;
  } while (use != _firstEdge);
}

// Compares all four pairs of ends, whatever the orientations. If first runs V1 to V2 and second V2
// to V1, two pairs match: points gains four entries, in pairs with first's point leading, and
// vertices gains V1 and V2 once each.
void ZYLCXEdgeDomain::ComputeAuthorizedPOECSForIntersection(ZYLSubdBoundingEdge* first, ZYLSubdBoundingEdge* second,
                                                            ZYLSubdArrayPointOnEdgeCurveP* points,
                                                            ZYLSubdArrayCXVertexP* vertices) {
  if (!first || !second || first == second) InvalidEdgeDomainSituation();
  ZYLSubdBoundingVertex* a[2] = {first->GetStartVertex(), first->GetEndVertex()};
  ZYLSubdBoundingVertex* b[2] = {second->GetStartVertex(), second->GetEndVertex()};
  for (ZYLSubdBoundingVertex* x : a)
    for (ZYLSubdBoundingVertex* y : b) {
      ZYLCXCell* shared = ZYLCXEdgeDomainSubdClassOf(x);
      if (!shared || shared != ZYLCXEdgeDomainSubdClassOf(y)) continue;
      if (points) {
        points->Add(x->ReturnPOEC());
        points->Add(y->ReturnPOEC());
      }
      if (vertices) vertices->FindOrAdd(static_cast<ZYLCXVertex*>(shared));
    }
}

// Orders the two uses so that firstOut precedes secondOut in the ring when they are neighbours,
// then adds the points of the junctions they really share. Uses that are not neighbours come back
// in the given order with no points.
void ZYLCXEdgeDomain::ComputeAuthorizedPOECSForSelfIntersection(ZYLSubdBoundingEdge* first,
                                                                ZYLSubdBoundingEdge* second, unsigned char closed,
                                                                ZYLSubdBoundingEdge** firstOut,
                                                                ZYLSubdBoundingEdge** secondOut,
                                                                ZYLSubdArrayPointOnEdgeCurveP* points) {
  if (!first || !second || first == second || !firstOut || !secondOut) InvalidEdgeDomainSituation();
  *firstOut = *secondOut = nullptr;
  const bool before = first->GetPreviousInEdgeDomain() == second;
  const bool after = first->GetNextInEdgeDomain() == second;
  const bool aIsFirst = first == _firstEdge;
  const bool aIsLast = _firstEdge && first == _firstEdge->GetPreviousInEdgeDomain();
  bool endToStart = false;
  bool startToEnd = false;
  if (before) {
    *firstOut = second;
    *secondOut = first;
    // Both tests hold only in a ring of two uses. Closed, they meet at two junctions. Open, only
    // one is real: if first heads the ring, its end meets the start of second, which is startToEnd
    // because firstOut is second here.
    if (after) {
      if (closed)
        endToStart = startToEnd = true;
      else if (aIsFirst)
        startToEnd = true;
      else
        endToStart = true;
    } else {
      // When first heads an open ring, second is its tail and the two are neighbours only through
      // the wrap-around, so no junction is reported.
      endToStart = closed || !aIsFirst;
    }
  } else if (after) {
    *firstOut = first;
    *secondOut = second;
    endToStart = closed || !aIsLast;
  } else {
    *firstOut = first;
    *secondOut = second;
  }
  if (endToStart) ZYLCXEdgeDomainSubdJunction(*firstOut, false, *secondOut, points);
  if (startToEnd) ZYLCXEdgeDomainSubdJunction(*firstOut, true, *secondOut, points);
}

// Start and End are the use's own vertices, not turned by the sign printed before them. A missing
// edge or vertex prints tag 0, and an empty domain prints the heading alone.
void ZYLCXEdgeDomain::SubdDump() {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << (IsLoop() ? " Loop[" : IsWire() ? " Wire[" : " [") << GetPersistentTag() << "] - " << GetNbEdges()
      << " aretes => " << '\n';
  ZYLSubdBoundingEdge* use = _firstEdge;
  if (!use) return;
  do {
    const short o = use->GetOriVsEdgeDomain();
    if (o != 1 && o != -1) ZYLCXEdgeDomainSubdRaise(ZYLSubdErrAbort, 240);
    const auto tagOf = [](ZYLCXCell* cell) { return cell ? cell->GetPersistentTag() : 0u; };
    out << "  - Edge[" << tagOf(use->GetClass()) << "]" << (o == 1 ? " + " : " - ") << ", Start["
        << tagOf(ZYLCXEdgeDomainSubdClassOf(use->GetStartVertex())) << "], End["
        << tagOf(ZYLCXEdgeDomainSubdClassOf(use->GetEndVertex())) << "]" << '\n';
    use = use->GetNextInEdgeDomain();
  } while (use != _firstEdge);
}

// Derives the domain's touched flag from its uses: one touched use is enough, and an empty ring
// counts as untouched.
void ZYLCXEdgeDomain::UpdateTouched() {
  ZYLSubdBoolean touched = ZYLSubdFalse;
  const int32_t count = GetNbRingUses();
  for (int32_t i = 0; i < count; ++i) {
    ZYLSubdBoundingEdge* use = RetrieveEdge(i);
    if (!use) continue;
    if (auto* edge = dynamic_cast<ZYLCXEdge*>(use->GetClass())) edge->SetReportDone(ZYLSubdFalse);
    touched = use->IsTouched();
    // Anything but false ends the search, so a value that is neither true nor false reaches the
    // test after the loop and raises there.
    if (touched != ZYLSubdFalse) break;
  }
  if (touched != ZYLSubdTrue && touched != ZYLSubdFalse) ZYLCXEdgeDomainSubdRaise(ZYLSubdErrInvalidBoolean, 400);
  SetTouched(touched == ZYLSubdTrue ? 1 : 0);
}
