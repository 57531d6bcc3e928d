// The ring of uses of the edge domains (loops and wires).
#include <unordered_set>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLKRNError.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

// Keeps the uses of an edge domain in a circular, doubly linked list entered through _firstEdge,
// so the last use is the one before the first. Insertion, removal, replacement and reversal rest
// on a few chain primitives that relink neighbours; the public edits then mirror the ring and tell
// the edge concerned. Each use carries an orientation against the domain and another against its
// class, and products of the two decide which end of a use comes first along the domain. Closure,
// ranks, neighbours and tangents are read from that order rather than stored here, so links,
// orientations and _firstEdge must change together.
const char* const EdgeDomainSource = ZYLCX_SOURCE("EdgeDomain");

// 2 when either factor is 2, else their product.
short Times(short a, short b) { return (a == 2 || b == 2) ? short{2} : static_cast<short>(a * b); }

// Resets a use to the state ChainInsertAfter demands of a newcomer: not in a chain and without
// links. Its class and its orientations are left as they are, and it is not deleted.
void Free(ZYLSubdBoundingEdge* use) {
  use->SetBoundingOccurence(0);
  use->SetInChain(0);
  use->SetChainLinks(nullptr, nullptr);
  use->SetEdgeDomain(nullptr);
}

}  // namespace

ZYLCXEdgeDomain::~ZYLCXEdgeDomain() {
  // The uses belong to the domain: none outlives it. Their classes may be
  // gone already (a container deletes its objects in any order), so they
  // are not told; a domain taken out of a living model is cleared first
  // (ClearRing). Nothing is checked here: a loop still hermetic is
  // refused by Isolate and Destroy, never by its destructor.
  SetFace(nullptr);
  while (ZYLSubdBoundingEdge* use = _firstEdge) {
    // ChainRemove moves _firstEdge to the next use, or to null after the last one, which is what
    // ends this loop.
    ChainRemove(use);
    use->AbandonClasses();
    delete use;
  }
}

// Acts in two of the release rounds: round 0 cuts the backward links of the uses, the last round
// drops their support curve and the support points of their ends. The ring links stay in place
// throughout, so the walk can still step from use to use.
void ZYLCXEdgeDomain::ReleaseBeforeFree(int round) {
  ZYLCXTopology::ReleaseBeforeFree(round);
  if (round != 0 && round != kReleaseRounds - 1) return;
  ZYLSubdBoundingEdge* const first = _firstEdge;
  for (ZYLSubdBoundingEdge* use = first; use;) {
    if (round == 0) {
      use->RemoveBackwardLinks();
    } else {
      use->SetSupportCurve(nullptr);
      for (ZYLSubdBoundingVertex* end : {use->GetStart(), use->GetEnd()})
        if (end) end->SetSupportPoint(nullptr);
    }
    use = use->GetNextInEdgeDomain();
    if (use == first) break;
  }
}

void ZYLCXEdgeDomain::PermanentFrozen() {
  for (ZYLSubdBoundingEdge* use = _firstEdge; use;) {
    if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(use)) curve->SetIsModifiable(ZYLSubdFalse);
    use = use->GetNextInEdgeDomain();
    if (use == _firstEdge) break;
  }
  ZYLCXDomain::PermanentFrozen();
}

void ZYLCXEdgeDomain::InvalidEdgeDomainSituation() { ZYLSubdInternalRaise(ZYLSubdErrAbort, EdgeDomainSource, 30); }

// Accepts a use that is in a chain but names no domain; a use naming another domain is refused.
// Being linked is checked, not being reachable from _firstEdge, so the cost does not grow with the
// ring.
void ZYLCXEdgeDomain::CheckInRing(const ZYLSubdBoundingEdge* use) const {
  if (!use || !use->IsInChain() || !_firstEdge || !use->GetPreviousInEdgeDomain() || !use->GetNextInEdgeDomain())
    InvalidEdgeDomainSituation();
  if (use->RetrieveEdgeDomain() && use->RetrieveEdgeDomain() != this) InvalidEdgeDomainSituation();
}

// Links a free use behind `after`. A null `after` means the first use of an empty ring and is
// refused when the ring already has one. _firstEdge does not move otherwise, so inserting behind
// the last use appends. MirrorRing is left to the caller, which may still have to set _firstEdge.
void ZYLCXEdgeDomain::ChainInsertAfter(ZYLSubdBoundingEdge* use, ZYLSubdBoundingEdge* after) {
  if (!use || use->IsInChain() || use->GetPreviousInEdgeDomain() || use->GetNextInEdgeDomain())
    InvalidEdgeDomainSituation();
  if (!after) {
    if (_firstEdge) InvalidEdgeDomainSituation();
    // A lone use is its own previous and next, which lets the walks and the relinking run without
    // null tests.
    use->SetChainLinks(use, use);
    _firstEdge = use;
  } else {
    // Stricter than CheckInRing: `after` must name this very domain, since the new use is spliced
    // between it and its successor.
    if (!after->IsInChain() || after->RetrieveEdgeDomain() != this || !after->GetNextInEdgeDomain() ||
        !after->GetPreviousInEdgeDomain())
      InvalidEdgeDomainSituation();
    ZYLSubdBoundingEdge* next = after->GetNextInEdgeDomain();
    use->SetChainLinks(after, next);
    after->SetNextInEdgeDomain(use);
    next->SetPreviousInEdgeDomain(use);
  }
  use->SetInChain(1);
  use->SetBoundingOccurence(1);
  use->SetEdgeDomain(this);
  RingChanged();
}

// Inserts behind the predecessor of `before`. In front of the first use that is the same place in
// the circle as the end, so only moving _firstEdge makes the new use the first: in A B C,
// inserting X before A links it between C and A, then the ring reads X A B C.
void ZYLCXEdgeDomain::ChainInsertBefore(ZYLSubdBoundingEdge* use, ZYLSubdBoundingEdge* before) {
  if (!before) return ChainInsertAfter(use, nullptr);
  if (!before->IsInChain() || before->RetrieveEdgeDomain() != this || !before->GetPreviousInEdgeDomain())
    InvalidEdgeDomainSituation();
  ChainInsertAfter(use, before->GetPreviousInEdgeDomain());
  if (before == _firstEdge) _firstEdge = use;
}

void ZYLCXEdgeDomain::ChainRemove(ZYLSubdBoundingEdge* use) {
  CheckInRing(use);
  ZYLSubdBoundingEdge* previous = use->GetPreviousInEdgeDomain();
  ZYLSubdBoundingEdge* next = use->GetNextInEdgeDomain();
  // Decided before relinking, while `next` still tells whether the use is alone. For a lone use
  // the two link writes below fall on the use itself and Free then clears them.
  if (use == _firstEdge) _firstEdge = next == use ? nullptr : next;
  previous->SetNextInEdgeDomain(next);
  next->SetPreviousInEdgeDomain(previous);
  Free(use);
  RingChanged();
}

// Puts a run of free uses in the place of one use, in run order when the use runs along the domain
// and in reverse when it runs against it. In A B C, replacing B by x, y gives A x y C for
// orientation 1 and A y x C for -1. The orientations of the run are not set here, and the replaced
// use is unlinked but not deleted.
void ZYLCXEdgeDomain::ChainReplace(ZYLSubdBoundingEdge* use, ZYLSubdBoundingEdge* const* run, int32_t count) {
  // Every check before the ring changes.
  CheckInRing(use);
  if (!run || count < 1) InvalidEdgeDomainSituation();
  const short o = use->GetOriVsEdgeDomain();
  if (o != 1 && o != -1) ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, EdgeDomainSource, 120);
  for (int32_t i = 0; i < count; ++i)
    if (!run[i] || run[i]->IsInChain() || run[i]->GetPreviousInEdgeDomain() || run[i]->GetNextInEdgeDomain())
      InvalidEdgeDomainSituation();
  // A use listed twice (a set: a cut into many pieces stays linear).
  std::unordered_set<const ZYLSubdBoundingEdge*> listed;
  // Without this test a repeated use would be found already linked only at its second insertion,
  // with the ring half rebuilt.
  listed.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i)
    if (!listed.insert(run[i]).second) InvalidEdgeDomainSituation();
  const bool alone = use->GetNextInEdgeDomain() == use;
  if (alone && use != _firstEdge) InvalidEdgeDomainSituation();
  ZYLSubdBoundingEdge* previous = use->GetPreviousInEdgeDomain();
  const bool wasFirst = use == _firstEdge;
  ChainRemove(use);
  // Removing a lone use empties the ring, so the first insertion must pass null; `previous` would
  // then be the removed use itself.
  ZYLSubdBoundingEdge* after = alone ? nullptr : previous;
  for (int32_t k = 0; k < count; ++k) {
    ZYLSubdBoundingEdge* inserted = run[o == 1 ? k : count - 1 - k];
    if (after)
      ChainInsertAfter(inserted, after);
    else
      ChainInsertAfter(inserted, nullptr);
    after = inserted;
  }
  // ChainRemove moved _firstEdge on to the successor, or the first insertion into an emptied ring
  // set it. Here it goes back to the head of the inserted run, so the domain still starts at the
  // same place.
  if (wasFirst) _firstEdge = alone ? run[o == 1 ? 0 : count - 1] : previous->GetNextInEdgeDomain();
  MirrorRing();
}

// Swaps the links of each use but keeps _firstEdge and the orientations: A B C becomes A C B.
// Invert, by contrast, also turns the orientations and starts from the former last use.
void ZYLCXEdgeDomain::ChainReverse() {
  if (!_firstEdge) return;
  ZYLSubdBoundingEdge* use = _firstEdge;
  do {
    // The old successor is read before the swap, because afterwards the next link leads backwards.
    ZYLSubdBoundingEdge* next = use->GetNextInEdgeDomain();
    use->SetChainLinks(next, use->GetPreviousInEdgeDomain());
    use = next;
  } while (use != _firstEdge);
  MirrorRing();
}

int32_t ZYLCXEdgeDomain::GetNbRingUses() const {
  int32_t n = 0;
  if (const ZYLSubdBoundingEdge* use = _firstEdge) do {
      ++n;
      use = use->GetNextInEdgeDomain();
    } while (use != _firstEdge);
  return n;
}

// Returns a rank counted from 0 at _firstEdge, or -1 for a use that is not met on the walk, which
// includes null and an empty ring.
int32_t ZYLCXEdgeDomain::GetPosition(const ZYLSubdBoundingEdge* use) const {
  int32_t position = 0;
  if (const ZYLSubdBoundingEdge* at = _firstEdge) do {
      if (at == use) return position;
      ++position;
      at = at->GetNextInEdgeDomain();
    } while (at != _firstEdge);
  return -1;
}

ZYLSubdBoundingEdge* ZYLCXEdgeDomain::RetrieveEdge(int32_t position) const {
  if (position < 0 || !_firstEdge) return nullptr;
  ZYLSubdBoundingEdge* at = _firstEdge;
  for (int32_t i = 0; i < position; ++i) {
    at = at->GetNextInEdgeDomain();
    // Coming back to the first use means the position is past the end: in a ring of 3, position 3
    // gives null instead of wrapping to 0.
    if (at == _firstEdge) return nullptr;
  }
  return at;
}

// Adds a use of the edge at a position counted from 1, or at the end, and returns it. The use is
// prepared and recorded by the edge before the ring is touched, so that a refusal by the edge can
// be undone without relinking.
ZYLSubdEdgeCurve* ZYLCXEdgeDomain::InsertEdgeImpl(ZYLCXEdge* edge, uint32_t position, short orientation, int atEnd) {
  if (!edge) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, EdgeDomainSource, 200);
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "InsertEdge", 1);
  // The place: before `before`, or after the last use (the ring is
  // counted only for a position: appending stays constant-time).
  ZYLSubdBoundingEdge* before = nullptr;
  if (!atEnd) {
    const int32_t count = GetNbRingUses();
    if (position < 1 || position > static_cast<uint32_t>(count) + 1u)
      ZYLTopObjInternalRaise(ZYLTopErrOutOfRange, EdgeDomainSource, 210);
    // Position count + 1 is allowed and leaves `before` null, which appends. With 3 uses, position
    // 1 goes before rank 0 and position 4 goes after the last use.
    if (position <= static_cast<uint32_t>(count)) before = RetrieveEdge(static_cast<int32_t>(position) - 1);
  }
  const short geometry = edge->GetGeometryOrientation();
  if (geometry != 1 && geometry != -1) ZYLTopObjInternalRaise(ZYLTopErrOutOfRange, EdgeDomainSource, 220);
  if (orientation != 1 && orientation != -1) ZYLCXLinkType::InvalidContext();

  ZYLPointOnEdgeCurve* start = edge->GetStartPointOnEdgeCurve();
  ZYLPointOnEdgeCurve* end = edge->GetEndPointOnEdgeCurve();
  ZYLCXVertex* startVertex = edge->GetStartVertex();
  ZYLCXVertex* endVertex = edge->GetEndVertex();
  // A new use is built with orientation 1 against its class, so for an edge running against its
  // geometry the ends and their vertices are exchanged together.
  if (geometry == -1) {
    std::swap(start, end);
    std::swap(startVertex, endVertex);
  }
  // The free use the edge made for its p-curve goes into the ring as it is
  // (with its p-curve and points); its ends must be the edge's.
  ZYLSubdEdgeCurve* reused = edge->GetFreeUse();
  // The free use is taken over only while it is also the edge's not federated edge; otherwise a
  // new use is made.
  if (reused && reused != edge->RetrieveNotFederatedEdge()) reused = nullptr;
  if (reused) {
    // Tells whether the use runs from the edge's start vertex to its end vertex. With both
    // orientations -1 the product is 1, so its start must still carry the edge's start vertex.
    const bool along = Times(reused->GetOriVsClass(), edge->GetGeometryOrientation()) == 1;
    const ZYLSubdBoundingVertex* first = reused->GetStartVertex();
    const ZYLSubdBoundingVertex* last = reused->GetEndVertex();
    ZYLCXCell* firstClass = first ? const_cast<ZYLSubdBoundingVertex*>(first)->GetClass() : nullptr;
    ZYLCXCell* lastClass = last ? const_cast<ZYLSubdBoundingVertex*>(last)->GetClass() : nullptr;
    if (reused->GetClass() != edge || firstClass != (along ? edge->GetStartVertex() : edge->GetEndVertex()) ||
        lastClass != (along ? edge->GetEndVertex() : edge->GetStartVertex()))
      InvalidUpwardModelisation();
  }
  ZYLSubdEdgeCurve* use = reused ? reused : new ZYLSubdEdgeCurve(edge->GetCurve(nullptr), start, end);
  try {
    if (!reused) {
      use->SetIsModifiable(IsFrozen() ? ZYLSubdFalse : ZYLSubdTrue);
      use->SetClass(edge);
      use->SetOriVsClass(1);
      if (startVertex) use->GetStartVertex()->SetClass(startVertex);
      if (endVertex) use->GetEndVertex()->SetClass(endVertex);
    }
    // Example for a new use: orientation 1 and geometry -1 give -1 against the domain. As the ends
    // were exchanged above, the domain still enters the use at the edge's start vertex.
    const short s = Times(orientation, geometry);
    use->SetOriVsEdgeDomain(Times(use->GetOriVsClass(), s));
    use->SetBoundingOccurence(1);
    // The edge records the use first: a refusal leaves the ring as it was.
    edge->AddedInto(this, ZYLCXLinkType(use));
  } catch (...) {
    if (reused)
      Free(reused);
    else
      delete use;
    throw;
  }
  // The edge lets go of its free use only after AddedInto has accepted it; in the failure path the
  // use is just reset and stays with the edge.
  if (reused) edge->ReleaseFreeUse();
  if (before)
    ChainInsertBefore(use, before);
  else
    ChainInsertAfter(use, _firstEdge ? _firstEdge->GetPreviousInEdgeDomain() : nullptr);
  MirrorRing();
  return use;
}

// Unlinks the use, tells its edge and deletes it, so the caller's pointer is dead afterwards. The
// deletion comes last because RemovedFrom is handed a link that refers to the use.
void ZYLCXEdgeDomain::RemoveUse(ZYLSubdBoundingEdge* use) {
  CheckInRing(use);
  ZYLCXCell* edge = use->GetClass();
  ChainRemove(use);
  MirrorRing();
  if (edge) edge->RemovedFrom(this, ZYLCXLinkType(use), 0);
  delete use;
}

void ZYLCXEdgeDomain::ClearRing() {
  while (_firstEdge) RemoveUse(_firstEdge);
}

void ZYLCXEdgeDomain::Clear() {
  LeaveUsers();
  // During a subdivision session the uses only lose their backward links and stay in the ring,
  // still owned by the domain; outside one they are removed and deleted one by one.
  if (GetParameters()->GetSubdSession() == ZYLSubdTrue) {
    if (ZYLSubdBoundingEdge* use = _firstEdge) do {
        if (use->RetrieveEdgeDomain() != this) InvalidEdgeDomainSituation();
        use->RemoveBackwardLinks();
        use = use->GetNextInEdgeDomain();
      } while (use != _firstEdge);
  } else {
    while (_firstEdge) {
      if (_firstEdge->RetrieveEdgeDomain() != this) InvalidEdgeDomainSituation();
      RemoveUse(_firstEdge);
    }
  }
  ClearZYLCXTopology();
}

// Gives the edge met beyond `vertex` when leaving `use` through it, or null where there is no
// other. The vertex must be an end of the use; when it is both ends, the end vertex is tried first
// and wins.
ZYLCXEdge* ZYLCXEdgeDomain::GetNeighborEdge(ZYLSubdBoundingEdge* use, ZYLCXVertex* vertex) const {
  if (!use) InvalidEdgeDomainSituation();
  short a = 0;
  if (use->GetEndVertex() && use->GetEndVertex()->GetClass() == vertex)
    a = 1;
  else if (use->GetStartVertex() && use->GetStartVertex()->GetClass() == vertex)
    a = -1;
  else
    InvalidEdgeDomainSituation();
  if (use->RetrieveEdgeDomain() != this) InvalidEdgeDomainSituation();
  // 1 means the vertex lies at the use's far end along the domain, so the neighbour is the next
  // use; -1 means the previous one. Leaving by the start vertex (-1) of a use of orientation -1
  // gives 1, hence the next use.
  const short b = Times(a, use->GetOriVsEdgeDomain());
  if (b != 1 && b != -1) InvalidEdgeDomainSituation();
  ZYLSubdBoundingEdge* neighbour = b == 1 ? use->GetNextInEdgeDomain() : use->GetPreviousInEdgeDomain();
  if (!neighbour) InvalidEdgeDomainSituation();
  if (neighbour == use) return nullptr;
  // The ring is circular even for an open wire, so the step from last to first, or from first back
  // to last, has to be cut here.
  if (GetType() == ZYLCXWire::TypeNumber && !IsClosed()) {
    if (b == 1 && neighbour == _firstEdge) return nullptr;
    if (b == -1 && use == _firstEdge) return nullptr;
  }
  // Picks the neighbour's end that faces the use and checks that it carries the same vertex. Going
  // forward (1) into a neighbour of orientation -1 gives -1, so its end vertex is the one touched.
  const short c = Times(b, neighbour->GetOriVsEdgeDomain());
  ZYLSubdBoundingVertex* at = c == 1 ? neighbour->GetStartVertex() : c == -1 ? neighbour->GetEndVertex() : nullptr;
  if (!at || at->GetClass() != vertex) InvalidEdgeDomainSituation();
  return static_cast<ZYLCXEdge*>(neighbour->GetClass());
}

// Closed means that the first use starts at the same concrete vertex as the last one ends;
// positions are not compared. An empty ring or a start without a concrete vertex counts as open. A
// single use is closed when both its ends share one vertex.
int ZYLCXEdgeDomain::IsClosed() const {
  if (!_firstEdge) return 0;
  const ZYLSubdBoundingEdge* last = _firstEdge->GetPreviousInEdgeDomain();
  // The domain's start at the first use and its end at the last one.
  const auto endOf = [](const ZYLSubdBoundingEdge* use, bool start) -> ZYLCXCell* {
    // An orientation other than -1 is read as along the domain here, whereas EndOfUse returns null
    // for anything but 1 and -1.
    const bool along = use->GetOriVsEdgeDomain() != -1;
    const ZYLSubdBoundingVertex* vertex = (along == start) ? use->GetStartVertex() : use->GetEndVertex();
    return vertex ? const_cast<ZYLSubdBoundingVertex*>(vertex)->GetClass() : nullptr;
  };
  ZYLCXCell* first = endOf(_firstEdge, true);
  return first && first == endOf(last, false) ? 1 : 0;
}

namespace {

// The vertex where use starts (start) or ends in the domain's direction;
// null for a use of unknown orientation.
ZYLCXVertex* EndOfUse(const ZYLSubdBoundingEdge* use, bool start) {
  const short o = use->GetOriVsEdgeDomain();
  if (o != 1 && o != -1) return nullptr;
  const ZYLSubdBoundingVertex* vertex = ((o == 1) == start) ? use->GetStartVertex() : use->GetEndVertex();
  return vertex ? static_cast<ZYLCXVertex*>(const_cast<ZYLSubdBoundingVertex*>(vertex)->GetClass()) : nullptr;
}

// The derivative of the use's edge curve at its start (start) or end along
// the domain, pointing along the domain (not normalised).
void TangentAt(const ZYLSubdBoundingEdge* use, ZYLCXVertex* vertex, bool start, ZYLMathVector& tangent) {
  // The result keeps the length of the derivative and is turned when the two orientations of the
  // use disagree: 1 against the domain and -1 against the class give -1, so the vector is negated;
  // -1 and -1 leave it as it is.
  auto* edge = static_cast<ZYLCXEdge*>(const_cast<ZYLSubdBoundingEdge*>(use)->GetClass());
  ZYLEdgeCurve* curve = edge ? edge->GetCurve(nullptr) : nullptr;
  // The point of the use's own end (the vertex may close the edge on both
  // ends), else the vertex's point on the edge.
  const ZYLSubdBoundingVertex* end =
      ((use->GetOriVsEdgeDomain() == 1) == start) ? use->GetStartVertex() : use->GetEndVertex();
  ZYLPointOnEdgeCurve* point = end ? end->ReturnPOEC() : nullptr;
  if (!point && edge) point = vertex->GetGeometryOnEdge(edge, 2);
  if (!curve || !point) ZYLSubdInternalRaise(ZYLSubdErrAbort, EdgeDomainSource, 300);
  tangent = curve->EvalFirstDeriv(point->GetParam());
  // The use runs along or against its curve (its orientation against its
  // class), the domain along or against the use.
  if (Times(use->GetOriVsEdgeDomain(), const_cast<ZYLSubdBoundingEdge*>(use)->GetOriVsClass()) == -1) tangent = -tangent;
}

}  // namespace

// Ranks run from 0 to the number of uses: rank k is where use k starts, and the last rank is where
// the last use ends. An open wire of 3 uses has ranks 0 to 3; on a closed one ranks 0 and 3 give
// the same vertex. An empty ring returns null before the range is checked.
ZYLCXVertex* ZYLCXEdgeDomain::GetVertex(int32_t rank) const {
  if (!_firstEdge) return nullptr;
  const int32_t n = GetNbRingUses();
  if (rank < 0 || rank > n) ZYLTopObjInternalRaise(ZYLTopErrOutOfRange, EdgeDomainSource, 335);
  if (rank == n) return EndOfUse(_firstEdge->GetPreviousInEdgeDomain(), false);
  return EndOfUse(RetrieveEdge(rank), true);
}

// The inverse of GetVertex, returning the lowest matching rank. The starts are tried first, so the
// closure vertex of a closed ring gives 0, not the number of uses.
int32_t ZYLCXEdgeDomain::GetVertexRank(const ZYLCXVertex* vertex) const {
  if (!vertex || !_firstEdge) return -1;
  int32_t k = 0;
  const ZYLSubdBoundingEdge* use = _firstEdge;
  do {
    if (EndOfUse(use, true) == vertex) return k;
    ++k;
    use = use->GetNextInEdgeDomain();
  } while (use != _firstEdge);
  return EndOfUse(_firstEdge->GetPreviousInEdgeDomain(), false) == vertex ? k : -1;
}

// Searches from the vertex's occurrences instead of walking the ring, which pays off on long
// rings. Null means either no such use or several, so the caller cannot take it as proof of
// absence.
ZYLSubdBoundingEdge* ZYLCXEdgeDomain::SoleUseStartingAt(ZYLCXVertex* vertex) const {
  if (!vertex) return nullptr;
  ZYLSubdBoundingEdge* found = nullptr;
  for (int32_t i = 0; i < vertex->GetNbOccurences(); ++i) {
    auto* subd = dynamic_cast<ZYLSubdVertex*>(vertex->GetOccurence(i));
    auto* use = subd ? dynamic_cast<ZYLSubdBoundingEdge*>(subd->RetrieveEdge()) : nullptr;
    // A vertex also has occurrences in other domains and on uses that end there, so the domain,
    // the chain flag and the start are all tested.
    if (!use || use->RetrieveEdgeDomain() != this || !use->IsInChain() || EndOfUse(use, true) != vertex) continue;
    if (found && found != use) return nullptr;  // several: the ring's order decides
    found = use;
  }
  return found;
}

// Moves the start of a closed ring to the use that starts at the vertex; links and orientations do
// not change. If several uses start there, the first one met from the current _firstEdge is taken.
// An open ring or a vertex at which no use starts raises.
void ZYLCXEdgeDomain::ChangeClosureVertex(ZYLCXVertex* vertex) {
  if (!IsClosed()) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, EdgeDomainSource, 343);
  // The vertex's own subdivision vertices lead to the uses it starts: one
  // such use in this ring is the one (no walk of the ring).
  if (ZYLSubdBoundingEdge* sole = SoleUseStartingAt(vertex)) {
    SetFirstEdge(sole);
    MirrorRing();
    return;
  }
  ZYLSubdBoundingEdge* use = _firstEdge;
  do {
    if (EndOfUse(use, true) == vertex) {
      SetFirstEdge(use);
      MirrorRing();
      return;
    }
    use = use->GetNextInEdgeDomain();
  } while (use != _firstEdge);
  ZYLTopObjInternalRaise(ZYLTopErrWrongCell, EdgeDomainSource, 370);
}

ZYLCXVertex* ZYLCXEdgeDomain::GetRingStartVertex(ZYLMathVector* tangent) const {
  if (!_firstEdge) ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, EdgeDomainSource, 380);
  ZYLCXVertex* vertex = EndOfUse(_firstEdge, true);
  if (!vertex) ZYLSubdInternalRaise(ZYLSubdErrAbort, EdgeDomainSource, 383);
  if (tangent) TangentAt(_firstEdge, vertex, true, *tangent);
  return vertex;
}

ZYLCXVertex* ZYLCXEdgeDomain::GetRingEndVertex(ZYLMathVector* tangent) const {
  if (!_firstEdge) ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, EdgeDomainSource, 390);
  const ZYLSubdBoundingEdge* last = _firstEdge->GetPreviousInEdgeDomain();
  if (!last) ZYLSubdInternalRaise(ZYLSubdErrAbort, EdgeDomainSource, 392);
  ZYLCXVertex* vertex = EndOfUse(last, false);
  if (!vertex) ZYLSubdInternalRaise(ZYLSubdErrAbort, EdgeDomainSource, 394);
  if (tangent) TangentAt(last, vertex, false, *tangent);
  return vertex;
}

// A closed ring has no extremities: both vertices come back null and the tangents are not written.
// An empty ring counts as open, so it gets past that test and raises in GetRingStartVertex.
void ZYLCXEdgeDomain::GetExtremities(ZYLCXVertex** start, ZYLCXVertex** end, ZYLMathVector* startTangent,
                                     ZYLMathVector* endTangent) const {
  if (start) *start = nullptr;
  if (end) *end = nullptr;
  if (IsClosed()) return;
  ZYLCXVertex* first = GetRingStartVertex(startTangent);
  ZYLCXVertex* last = GetRingEndVertex(endTangent);
  if (start) *start = first;
  if (end) *end = last;
}

void ZYLCXEdgeDomain::Invert() {
  if (GetType() == ZYLCXLoop::TypeNumber) {
    ZYLCXLinkGeneration::Raise();
    // A loop is inverted by turning its side on the face alone; the ring keeps its order and its
    // uses keep their orientations.
    if (_oriVsFace == 1 || _oriVsFace == -1) _oriVsFace = static_cast<short>(-_oriVsFace);
    return;
  }
  if (!_firstEdge) return;
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "WireInvert", 1);
  // One walk: each use swaps its links and turns its orientation, which
  // turns its side (a second walk would read every use from memory again).
  ZYLSubdBoundingEdge* const first = _firstEdge;
  // Noted before the walk, since the swap changes what the first use's previous link means. Taking
  // it as the new first makes A B C with orientations 1, 1, -1 become C B A with 1, -1, -1.
  ZYLSubdBoundingEdge* const last = first->GetPreviousInEdgeDomain();
  ZYLSubdBoundingEdge* use = first;
  do {
    ZYLSubdBoundingEdge* next = use->GetNextInEdgeDomain();
    use->SetChainLinks(next, use->GetPreviousInEdgeDomain());
    const short o = use->GetOriVsEdgeDomain();
    if (o == 1 || o == -1) use->SetOriVsEdgeDomain(static_cast<short>(-o));
    use = next;
  } while (use != first);
  _firstEdge = last;
  MirrorRing();
}

int ZYLCXEdgeDomain::IsLoop() const { return GetType() == ZYLCXLoop::TypeNumber ? 1 : 0; }

int ZYLCXEdgeDomain::IsWire() const { return GetType() == ZYLCXWire::TypeNumber ? 1 : 0; }

void ZYLCXEdgeDomain::ResetBoundingBox() {
  if (ZYLSubdBoundingEdge* use = _firstEdge) do {
      use->ResetBoundingBox();
      use = use->GetNextInEdgeDomain();
    } while (use != _firstEdge);
  ResetCachedBox();
}

// Does the same as RemoveUse except for the deletion: the use survives, unlinked and without a
// domain, and the domain's destructor will no longer reach it.
void ZYLCXEdgeDomain::RemoveEdge(ZYLSubdBoundingEdge* use) {
  CheckInRing(use);
  ZYLCXCell* edge = use->GetClass();
  ChainRemove(use);
  MirrorRing();
  if (edge) edge->RemovedFrom(this, ZYLCXLinkType(use), 0);
}
