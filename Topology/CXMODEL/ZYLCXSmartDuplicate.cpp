// Smart duplication of the topology objects: each class decides whether it
// is shared, updated in place or replaced by a new object of the result
// body. A replaced object is marked with its replacement by the duplicator
// (when one is given), so that every later path finds the replacement, and
// reported once in the duplicator's journal.
#include <vector>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXSmartBodyDuplicator.h"
#include "ZYLCell.h"
#include "ZYLCXVertexDomains.h"
#include "ZYLCell.h"
#include "ZYLSubdCutting.h"
#include "ZYLSubdOccurence.h"
#include "ZYLSubdParameters.h"
#include "ZYLCell.h"
#include "ZYLKRNJournal.h"
#include "ZYLTopologyErrors.h"

// Decides object by object what the result body shares and what it gets anew. SmartDuplicate is
// the guarded entry and dispatches to the class's duplicate; this base version serves classes that
// have none and raises. Vertices and edges go by their touched and frozen states, while a face
// without a mark and a volume are replaced whenever a body is given. An edge calls duplicate on
// its end vertices directly, and with a duplicator two edges sharing a vertex receive the same
// copy through its mark.
ZYLCXTopology* ZYLCXTopology::duplicate(ZYLCXBody*, ZYLCXSmartBodyDuplicator*) { Unavailable("duplicate"); }

ZYLCXTopology* ZYLCXTopology::SmartDuplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) {
  // The state is sampled before the call because only losing an active body is an error. A null
  // body, or one that was not active to begin with, passes through unchecked.
  const bool wasActive = body && body->GetActiveBody();
  ZYLCXTopology* result = duplicate(body, duplicator);
  if (wasActive && !body->GetActiveBody()) InvalidUpwardModelisation();
  return result;
}

namespace {

// The subdivision occurrences of a vertex or an edge that may move to its
// replacement.
void ZYLCXSmartDuplicateMoveModifiable(const std::vector<ZYLSubdOccurence*>& occurrences, ZYLCXCell* target) {
  // Any answer other than ZYLSubdTrue leaves the occurrence on the source. The callers pass a
  // local vector, so relinking does not disturb this loop.
  for (ZYLSubdOccurence* occurrence : occurrences)
    if (occurrence->IsModifiable() == ZYLSubdTrue) target->LinkOccurence(occurrence);
}

}  // namespace

ZYLCXTopology* ZYLCXVertex::duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) {
  if (duplicator)
    if (ZYLCXTopology* next = duplicator->FindNext(this); next != this) return next;
  // Only a vertex both touched and frozen is replaced. An untouched one is shared, and a touched
  // one that is not frozen is returned as it stands, so body may be null in both cases.
  if (!ZYLKRNObject::IsTouched() || !IsFrozen()) return this;
  if (!body) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCX_SOURCE("SmartInternal"), 1300);
  ZYLCXVertex* copy = body->CreateVertexInContainer();
  if (duplicator) duplicator->LogDuplication(this, copy);
  copy->SetPoint(GetPoint(), 1);
  std::vector<ZYLSubdOccurence*> occurrences;
  GetCopySubdVertices(occurrences);
  ZYLCXSmartDuplicateMoveModifiable(occurrences, copy);
  // Comes after the mark is set: with a duplicator, later calls ask FindNext first and get the
  // copy, whatever the touched state says.
  SetTouched(0);
  return copy;
}

ZYLCXTopology* ZYLCXEdge::duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) {
  if (duplicator)
    if (ZYLCXTopology* next = duplicator->FindNext(this); next != this) return next;
  // An untouched edge returns before its vertices are looked at, so a changed vertex is picked up
  // here only if the edge itself is touched.
  if (!ZYLKRNObject::IsTouched()) return this;
  ZYLCXEdge* result = this;
  // A touched edge that is not frozen keeps result equal to this and is updated in place; only a
  // frozen one needs a body and a new edge.
  if (IsFrozen()) {
    if (!body) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCX_SOURCE("SmartInternal"), 1200);
    result = body->CreateEdgeInContainer();
    // One journal item for the replacement: LogDuplication reports it.
    if (duplicator) duplicator->LogDuplication(this, result);
    // GetCurve can overwrite this starting value, and the result is handed on so that the new edge
    // runs along the curve in the same sense.
    short orientation = 1;
    ZYLEdgeCurve* curve = GetCurve(&orientation);
    if (curve) result->SetCurve(curve, orientation);
  }
  if (ZYLCXVertex* start = GetStartVertex()) {
    auto* image = static_cast<ZYLCXVertex*>(start->duplicate(body, duplicator));
    // A new edge has no vertices yet and takes the image even when the vertex was shared. An edge
    // updated in place is written only if its vertex was really replaced.
    if (result != this || image != start) result->SetStartVertex(image, 1);
  }
  if (ZYLCXVertex* end = GetEndVertex()) {
    auto* image = static_cast<ZYLCXVertex*>(end->duplicate(body, duplicator));
    if (result != this || image != end) result->SetEndVertex(image, 1);
  }
  // What follows moves data from the old edge to the new one, so an edge updated in place has
  // nothing to transfer.
  if (result == this) return this;
  if (ZYLPointOnEdgeCurve* point = GetStartPointOnEdgeCurve()) result->SetStartPointOnEdgeCurve(point, 1, 1);
  if (ZYLPointOnEdgeCurve* point = GetEndPointOnEdgeCurve()) result->SetEndPointOnEdgeCurve(point, 1, 1);
  std::vector<ZYLSubdOccurence*> occurrences;
  GetCopySubdEdges(occurrences);
  ZYLCXSmartDuplicateMoveModifiable(occurrences, result);
  result->SetEdgeCurveList(ReleaseEdgeCurveList());
  SetTouched(0);
  return result;
}

ZYLCXTopology* ZYLCXVertexInFace::duplicate(ZYLCXBody*, ZYLCXSmartBodyDuplicator*) {
  Error("ZYLCXVertexInFace::duplicate", "not yet implemented", "ABORT");
  return this;
}

ZYLCXTopology* ZYLCXFace::duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) {
  if (!body) return nullptr;
  if (duplicator)
    if (ZYLCXTopology* next = duplicator->FindNext(this); next != this) return next;
  ZYLCXFace* copy = body->CreateFaceInContainer();
  if (duplicator) {
    // LogDuplication makes the report when its duplicator has a journal. The branch below serves
    // calls without a duplicator and uses the journal of the face's own parameters, so one
    // replacement never yields two items.
    duplicator->LogDuplication(this, copy);
  } else if (ZYLKRNJournalList* journal = GetParameters()->GetJournal()) {
    ZYLListPtrZYLGeometry olds;
    ZYLListPtrZYLGeometry news;
    olds.Append(GetCellInterface());
    news.Append(copy->GetCellInterface());
    journal->Report(ZYLKRNJournalItem::Modification, olds, news);
  }
  copy->SetGeometryOrientationFrom(this);
  SetTouched(0);
  return copy;
}

ZYLCXTopology* ZYLCXVolume::duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) {
  if (!body) return nullptr;
  ZYLCXVolume* copy = body->CreateVolumeInContainer();
  // The volume is marked but stays out of the journal, as LogDuplication reports cells up to
  // dimension 2. Its domains are not copied here.
  if (duplicator) duplicator->LogDuplication(this, copy);
  SetTouched(0);
  return copy;
}
