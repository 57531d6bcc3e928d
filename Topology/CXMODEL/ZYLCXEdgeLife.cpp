// The edge's life with the subdivision: its vertices, the containers of its
// subdivision edges, vertices taken back from a subdivision edge, the
// touched state, merging and the duplication of a frozen edge.
#include <algorithm>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLGeometry.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNError.h"
#include "ZYLKRNJournal.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

// Keeps an edge and its subdivision edges in step when ends, uses or whole edges change hands. The
// loops over subdivision edges run on a copied list, so an occurrence can get another class in
// mid-walk. UpdateRefToVertices carries ends from a subdivision edge up to the edge, while
// TakeOccurence moves a subdivision edge, with its domain link, from one edge to another. Merge
// runs CheckMerge and then TakeOccurence on each modifiable subdivision edge. DuplicateIfNecessary
// chains these steps: a new edge gets the curve, absorbs the frozen one, then reads its ends from
// the first subdivision edge it took.
const char* const LifeSource = ZYLCX_SOURCE("EdgeLife");
const char* const EdgeSource = ZYLCX_SOURCE("Edge");

// The subdivision edges of edge, in order.
std::vector<ZYLSubdEdge*> SubdEdgesOf(const ZYLCXEdge* edge) {
  std::vector<ZYLSubdEdge*> subds;
  for (int32_t i = 0; i < edge->GetNbOccurences(); ++i)
    if (ZYLSubdOccurence* occurrence = edge->GetOccurence(i); occurrence->GetDimension() == 1)
      subds.push_back(static_cast<ZYLSubdEdge*>(occurrence));
  return subds;
}

ZYLVertex* InterfaceOf(const ZYLCXVertex* vertex) {
  return vertex ? static_cast<ZYLVertex*>(vertex->GetCellInterface()) : nullptr;
}

}  // namespace

// Answers 1 for null and for an occurrence whose support is missing or deleted. An occurrence
// whose lying state is ZYLSubdFalse answers 0 without its support being looked up; any other state
// goes on to the support.
int ZYLCXSupportRemoved(ZYLSubdOccurence* occurrence) {
  if (!occurrence) return 1;
  if (occurrence->IsLyingOn() == ZYLSubdFalse) return 0;
  const ZYLCXTopology* support = occurrence->RetrieveCXLyingOn();
  return !support || support->IsDeleted() ? 1 : 0;
}

// The exact opposite of ZYLCXSupportRemoved, null included: null gives 1 there and 0 here.
int ZYLCXKeepsSupport(ZYLSubdOccurence* occurrence) { return occurrence && !ZYLCXSupportRemoved(occurrence) ? 1 : 0; }

void ZYLCXEdge::GetVerticesImpl(ZYLCXVertex** start, ZYLCXVertex** end) const {
  if (start) *start = _start;
  if (end) *end = _end;
}

void ZYLCXEdge::GetVertices(ZYLVertex** start, ZYLVertex** end) const {
  if (start) *start = InterfaceOf(_start);
  if (end) *end = InterfaceOf(_end);
}

// Locks only the edge curves outside an edge domain; a use in a domain keeps its flag. Merge skips
// unmodifiable subdivision edges, so the locked ones stay with this edge when DuplicateIfNecessary
// hands the rest to a copy.
void ZYLCXEdge::PermanentFrozen() {
  for (ZYLSubdEdge* subd : SubdEdgesOf(this))
    if (subd->IsEdgeCurve() == ZYLSubdTrue)
      if (auto* curve = static_cast<ZYLSubdEdgeCurve*>(subd); !curve->RetrieveEdgeDomain())
        curve->SetIsModifiable(ZYLSubdFalse);
  ZYLCXCell::PermanentFrozen();
}

void ZYLCXEdge::Clear() {
  LeaveUsers();
  if (GetNbOccurences() > 0) ClearSubd();
  // The member is emptied before the vertex is told, so anything RemovedFrom reads back on this
  // edge no longer finds that vertex.
  if (ZYLCXVertex* vertex = _start) {
    _start = nullptr;
    vertex->RemovedFrom(this, ZYLCXLinkTypeSideLeft, 0);
  }
  if (ZYLCXVertex* vertex = _end) {
    _end = nullptr;
    vertex->RemovedFrom(this, ZYLCXLinkTypeSideRight, 0);
  }
  // The supports are copied out and the members nulled first, so that no DetachSupport call runs
  // while the edge still names one of them.
  ZYLGeometry* const supports[] = {_startPoint, _endPoint, _curve};
  _startPoint = nullptr;
  _endPoint = nullptr;
  _curve = nullptr;
  for (ZYLGeometry* support : supports)
    if (support) DetachSupport(support);
  ClearZYLCXTopology();
}

// A null face accepts the container of any subdivision edge; otherwise only those whose containing
// face has face as its class count. The first match in occurrence order is the one kept.
ZYLSubdOccurence* ZYLCXEdge::RetrieveContainer(ZYLCXCell* face, int* count) {
  if (count) *count = 0;
  ZYLSubdOccurence* kept = nullptr;
  for (ZYLSubdEdge* subd : SubdEdgesOf(this)) {
    if (!subd->HasContainer()) continue;
    ZYLSubdFace* containing = RetrieveContainingFace(subd);
    // A container without a containing face raises even when the face filter would have skipped
    // it.
    if (!containing) ZYLSubdInternalRaise(ZYLSubdErrAbort, EdgeSource, 1460);
    if (face && containing->GetClass() != face) continue;
    if (!kept) {
      kept = subd->GetContainer();
      continue;
    }
    // A caller that passes no count cannot be told about further matches, so a second one is an
    // error for it.
    if (!count) ZYLSubdInternalRaise(ZYLSubdErrAbort, EdgeSource, 1475);
    ++*count;
  }
  return count && *count > 1 ? nullptr : kept;
}

// With faceless 0 the containing face goes in ahead of the container; otherwise only the direct
// containers do. FindOrAdd keeps one entry per occurrence, and subdivision edges whose support is
// gone are passed over.
void ZYLCXEdge::RetrieveContainers(ZYLSubdArrayOccurenceP& out, int faceless) const {
  for (ZYLSubdEdge* subd : SubdEdgesOf(this)) {
    ZYLSubdOccurence* container = subd->GetContainer();
    if (!container || !ZYLCXKeepsSupport(subd)) continue;
    if (!faceless)
      if (ZYLSubdFace* face = RetrieveContainingFace(subd)) out.FindOrAdd(face);
    out.FindOrAdd(container);
  }
}

void ZYLCXEdge::UpdateRefToVertices(ZYLSubdEdge* subdEdge) {
  if (!subdEdge) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, LifeSource, 1203);
  ZYLSubdBoundingVertex* const first = subdEdge->GetStartVertex();
  ZYLSubdBoundingVertex* const last = subdEdge->GetEndVertex();
  ZYLPointOnEdgeCurve* startPoint = first ? first->ReturnPOEC() : nullptr;
  ZYLPointOnEdgeCurve* endPoint = last ? last->ReturnPOEC() : nullptr;
  ZYLCXVertex* startVertex = first ? static_cast<ZYLCXVertex*>(first->RetrieveClass()) : nullptr;
  ZYLCXVertex* endVertex = last ? static_cast<ZYLCXVertex*>(last->RetrieveClass()) : nullptr;
  const short oriVsClass = subdEdge->GetOriVsClass();
  if (oriVsClass != 1 && oriVsClass != -1) ZYLSubdInternalRaise(ZYLSubdErrOccurenceNotInClass, LifeSource, 1215);
  // The product tells whether the subdivision edge runs along the edge. With oriVsClass -1 and
  // _orientation 1 it is -1, so vertices and points are swapped below; with both at -1 it is 1 and
  // they stay.
  const short sense = static_cast<short>(oriVsClass * _orientation);
  // An edge orientation other than 1 or -1 ends the call quietly, with nothing changed.
  if (sense != 1 && sense != -1) return;
  if (sense == -1) {
    std::swap(startVertex, endVertex);
    std::swap(startPoint, endPoint);
  }
  // A missing vertex or point of the subdivision edge leaves the edge's
  // own: the edge never loses an end to an incomplete subdivision edge.
  const bool newStart = startVertex && startVertex != _start;
  const bool newEnd = endVertex && endVertex != _end;
  const bool newStartPoint = startPoint && startPoint != _startPoint;
  const bool newEndPoint = endPoint && endPoint != _endPoint;
  // This exit comes before the frozen test: a frozen edge whose ends already agree passes, and
  // only a real change is reported as an error.
  if (!newStart && !newEnd && !newStartPoint && !newEndPoint) return;
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "EdgeUpdateRefToVertices", 0);
  if (newStart) SetStartVertex(startVertex, 1);
  if (newEnd) SetEndVertex(endVertex, 1);
  if (newStartPoint) SetStartPointOnEdgeCurve(startPoint, 1, 1);
  if (newEndPoint) SetEndPointOnEdgeCurve(endPoint, 1, 1);
}

// Looks at edge curves only and stops at the first touched one. The flag is cleared first, so it
// stays 0 if an invalid state raises halfway.
ZYLSubdBoolean ZYLCXEdge::CalculateTouched() {
  SetTouched(0);
  ZYLSubdBoolean touched = ZYLSubdFalse;
  for (ZYLSubdEdge* subd : SubdEdgesOf(this)) {
    if (subd->IsEdgeCurve() != ZYLSubdTrue) continue;
    touched = subd->IsTouched();
    if (touched == ZYLSubdTrue) {
      SetTouched(1);
      break;
    }
    if (touched != ZYLSubdFalse) ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, EdgeSource, 1640);
  }
  return touched;
}

// Without a domain only the class changes. With one, the order matters: the former edge gives up
// the link, the use changes class, this edge takes the link, and the domain is told last, when
// both sides agree again.
void ZYLCXEdge::TakeOccurence(ZYLSubdEdge* subdEdge) {
  auto* use = subdEdge->IsEdgeCurve() == ZYLSubdTrue && subdEdge->IsBoundingOccurence()
                  ? static_cast<ZYLSubdEdgeCurve*>(subdEdge)
                  : nullptr;
  ZYLCXEdgeDomain* domain = use ? use->RetrieveEdgeDomain() : nullptr;
  if (!domain) {
    subdEdge->SetClass(this);
    return;
  }
  if (use->IsModifiable() != ZYLSubdTrue) InvalidUpwardModelisation();
  // The use is the link of its edge to the domain: the link moves with it.
  const ZYLCXLinkType link(use);
  if (ZYLCXCell* former = use->GetClass()) former->RemovedFrom(domain, link, 0);
  use->SetClass(this);
  AddedInto(domain, link);
  domain->UsesChanged();
}

void ZYLCXEdge::CheckMerge(ZYLCXCell* other) const {
  auto* absorbed = other ? dynamic_cast<ZYLCXEdge*>(other) : nullptr;
  if (!absorbed) ZYLTopObjInternalRaise(ZYLTopErrInvalid, LifeSource, 1300);
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "EdgeMerge", 1);
  if (absorbed == this) ZYLSubdInternalRaise(ZYLSubdErrAbort, LifeSource, 1304);
  const std::vector<ZYLSubdEdge*> subds = SubdEdgesOf(absorbed);
  const bool staying = std::any_of(subds.begin(), subds.end(),
                                   [](ZYLSubdEdge* subd) { return subd->IsModifiable() != ZYLSubdTrue; });
  // Unmodifiable subdivision edges are left behind by Merge. That is allowed only for a frozen
  // absorbed edge, which stays in its container; an unfrozen one is removed at the end of Merge
  // while they would still belong to it.
  if (staying && !absorbed->IsFrozen()) ZYLSubdInternalRaise(ZYLSubdErrAbort, LifeSource, 1340);
  // Two different graph objects cannot both stand for the merged edge. One missing, or the same on
  // both sides, is accepted.
  if (_graphObject && absorbed->_graphObject && _graphObject != absorbed->_graphObject)
    ZYLSubdInternalRaise(ZYLSubdErrAbort, LifeSource, 1320);
}

void ZYLCXEdge::Merge(ZYLCXCell* other) {
  // Every check comes before the first change.
  CheckMerge(other);
  auto* absorbed = dynamic_cast<ZYLCXEdge*>(other);
  const std::vector<ZYLSubdEdge*> subds = SubdEdgesOf(absorbed);
  for (ZYLSubdEdge* subd : subds)
    if (subd->IsModifiable() == ZYLSubdTrue) TakeOccurence(subd);
  // The bar standing for other stands for this edge now.
  if (absorbed->_graphObject) {
    // An existing graph object of this edge is kept with its orientation; otherwise object and
    // orientation come over together.
    if (!_graphObject) LinkGraphObject(absorbed->_graphObject, absorbed->GetOriVsGraphObject());
    absorbed->_graphObject = nullptr;
    absorbed->SetOriVsGraphObject(ZYLSubdUnset);
  }
  ZYLSubdParameters* const parameters = GetParameters();
  // Reported while the absorbed edge still exists, since its interface is the old side of the
  // modification.
  if (ZYLKRNJournalList* journal = parameters->GetJournal(); journal && parameters->GetEdgeJournalling() == ZYLSubdTrue) {
    ZYLListPtrZYLGeometry olds;
    ZYLListPtrZYLGeometry news;
    olds.Append(absorbed->GetCellInterface());
    news.Append(GetCellInterface());
    journal->Report(ZYLKRNJournalItem::Modification, olds, news);
  }
  if (absorbed->IsFrozen()) return;
  if (ZYLKRNContainer* container = absorbed->GetContainer())
    container->Remove(static_cast<ZYLKRNObject*>(absorbed), ZYLKRNContainer::ZYLKeepDependancies);
}

void ZYLCXEdge::DuplicateIfNecessary() {
  if (!IsFrozen()) return;
  const std::vector<ZYLSubdEdge*> subds = SubdEdgesOf(this);
  bool duplicate = IsTouched() != 0;
  if (!duplicate) {
    // Cut only into pieces of itself: no cutting vertex, every piece of
    // this edge. An edge without edge curve has nothing to hand over.
    int curves = 0;
    duplicate = true;
    for (ZYLSubdEdge* subd : subds) {
      if (subd->IsEdgeCurve() != ZYLSubdTrue) continue;
      ++curves;
      // An edge curve with two pieces, both of this edge, and no cutting vertex qualifies; if one
      // piece belongs to another edge, the whole edge is not duplicated.
      bool own = subd->GetLowerDimContentsCount() == 0;
      if (const ZYLSubdArrayOccurenceP* pieces = subd->GetIsoDimContents())
        for (int32_t i = 0; own && i < pieces->GetCount(); ++i) own = (*pieces)[i]->GetClass() == this;
      duplicate = duplicate && own;
    }
    duplicate = duplicate && curves > 0;
  }
  if (!duplicate) return;
  ZYLCXBody* body = GetParameters()->GetActiveBody();
  if (!body) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, LifeSource, 1540);
  ZYLCXEdge* copy = body->CreateEdgeInContainer();
  // Curve and orientation must be set before UpdateRefToVertices below, which multiplies by
  // _orientation to tell start from end.
  copy->SetGeometry(_curve, _orientation);
  copy->Merge(this);
  const std::vector<ZYLSubdEdge*> taken = SubdEdgesOf(copy);
  // Merge moves modifiable subdivision edges only, so a frozen edge with none of them leaves the
  // copy empty, without anything to read its ends from.
  if (taken.empty()) ZYLSubdInternalRaise(ZYLSubdErrAbort, LifeSource, 1550);
  copy->UpdateRefToVertices(taken.front());
}
