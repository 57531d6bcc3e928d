// The flattening of a multi-confused class in a face: several bounding
// edges of one face lying on the same concrete edge keep one or two of
// them, the others go; the adjacent edge curves of the two kept ones are
// linked with the reference's cutting.
//
// Everything is checked before an edge changes: the class, its
// topological limits, every occurrence, and each bounding edge's
// multi-confusion, reference and direction. Failures raise
// ZYLSubdInternalError 0x2000d (Abort), 0x20002 for a kind of edge that
// has no multi-confusion of its own.
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdTwinData.h"
#include "ZYLTopologyErrors.h"

namespace {

// Cells are compared instead of vertex objects, so two borders that end on different vertices of
// one class still count as meeting there. A null vertex gives a null cell, which callers must
// check.
ZYLCXCell* ZYLSubdBoundingEdgeFlattenVertex(ZYLSubdBoundingVertex* vertex) {
  return vertex ? vertex->GetClass() : nullptr;
}

}  // namespace

// The base class picks the kind by cast, and both branches return the call directly. A kind that
// derives from neither class ends in NotProvided until it gets a branch here.
void ZYLSubdBoundingEdge::IsolateAsMultiConfused() {
  if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(this)) return curve->IsolateMultiConfused();
  if (auto* limit = dynamic_cast<ZYLSubdConfusionLimitEdge*>(this)) return limit->IsolateMultiConfused();
  NotProvided(3801);
}

// Same choice by cast as in IsolateAsMultiConfused; a kind added to one belongs in the other too.
void ZYLSubdBoundingEdge::DestroyAsMultiConfused() {
  if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(this)) return curve->DestroyMultiConfused();
  if (auto* limit = dynamic_cast<ZYLSubdConfusionLimitEdge*>(this)) return limit->DestroyMultiConfused();
  NotProvided(3802);
}

// Answers ZYLSubdStatusReplaced when this edge is among those that go. In that case it is left in
// edges, neither isolated nor deleted, since a method cannot go on safely after deleting its own
// object; the caller has to finish it. Otherwise the answer is ZYLSubdStatusKept.
ZYLSubdStatus ZYLSubdBoundingEdge::FlattenClass(ZYLSubdFace* face, ZYLSubdArrayBoundingEdgeP* edges) {
  if (!face || !edges) Raise(ZYLSubdErrAbort, 3810);
  ZYLSubdBoundingVertex *first = nullptr, *last = nullptr;
  RetrieveTopologicalLimits(first, last);
  ZYLCXCell* c0 = ZYLSubdBoundingEdgeFlattenVertex(first);
  ZYLCXCell* c1 = ZYLSubdBoundingEdgeFlattenVertex(last);
  auto* cell = dynamic_cast<ZYLCXEdge*>(RetrieveClass());
  if (!c0 || !c1 || !cell) Raise(ZYLSubdErrAbort, 3815);

  // Borders are sorted by direction relative to this edge: same runs from c0 to c1, opposite from
  // c1 to c0. The choice of what is kept rests on these two counts.
  std::vector<ZYLSubdBoundingEdge*> same, opposite;
  ZYLSubdBoundingEdge* reference = nullptr;
  for (int32_t i = 0; i < cell->GetNbOccurences(); ++i) {
    auto* occurrence = dynamic_cast<ZYLSubdEdge*>(cell->GetOccurence(i));
    if (!occurrence) Raise(ZYLSubdErrAbort, 3821);
    ZYLSubdArrayBoundingEdgeP borders(4);
    occurrence->RetrieveBorderInRef(face, &borders);
    for (int32_t j = 0; j < borders.GetCount(); ++j) {
      ZYLSubdBoundingEdge* border = borders[j];
      if (border->GetMultiConfused() != ZYLSubdTrue) Raise(ZYLSubdErrAbort, 3827);
      if (border->IsMultiConfusedReference() == ZYLSubdTrue) {
        // At most one border of the class may be the reference.
        if (reference) Raise(ZYLSubdErrAbort, 3829);
        reference = border;
      }
      ZYLSubdBoundingVertex *a = nullptr, *b = nullptr;
      border->RetrieveTopologicalLimits(a, b);
      ZYLCXCell* t0 = ZYLSubdBoundingEdgeFlattenVertex(a);
      ZYLCXCell* t1 = ZYLSubdBoundingEdgeFlattenVertex(b);
      if (!t0 || !t1) Raise(ZYLSubdErrAbort, 3836);
      if (t0 == c0 && t1 == c1) same.push_back(border);
      else if (t0 == c1 && t1 == c0) opposite.push_back(border);
      else Raise(ZYLSubdErrAbort, 3839);
    }
  }
  const size_t n = same.size() + opposite.size();
  if (n < 1) Raise(ZYLSubdErrAbort, 3843);

  // Each edge that goes lowers the face's flatten count by one.
  auto lower = [face](size_t count) {
    for (size_t k = 0; k < count; ++k) face->SetFlattened(ZYLSubdFalse);
  };
  if (n == 1) {
    ZYLSubdBoundingEdge* single = same.empty() ? opposite.front() : same.front();
    // The confused edge does not hear of it.
    ZYLSubdEdge* confused = single->GetConfusedEdge();
    // The link to the confused edge is cut only while the change propagates, and is put back on
    // both the normal and the throwing path.
    single->SetConfusedEdge(nullptr);
    try {
      single->PropagateMultiConfused(ZYLSubdFalse);
    } catch (...) {
      single->SetConfusedEdge(confused);
      throw;
    }
    single->SetConfusedEdge(confused);
    lower(1);
    return ZYLSubdStatusKept;
  }
  if (n % 2 == 1) {
    std::vector<ZYLSubdBoundingEdge*>& larger = same.size() > opposite.size() ? same : opposite;
    const std::vector<ZYLSubdBoundingEdge*>& smaller = same.size() > opposite.size() ? opposite : same;
    // An odd class must have one direction ahead by exactly one. With 2 same and 1 opposite, the
    // first of same is kept and the remaining pair, one each way, goes.
    if (larger.size() != smaller.size() + 1 || larger.empty() || !reference) Raise(ZYLSubdErrAbort, 3866);
    ZYLSubdBoundingEdge* kept = larger.front();
    larger.erase(larger.begin());
    // The kept edge takes over the reference's confused edge and hands its own to the reference,
    // with the back pointers updated on both sides. The reference then goes with the others
    // without taking its partner from the kept edge.
    if (kept != reference) {
      ZYLSubdEdge* itsPartner = reference->GetConfusedEdge();
      ZYLSubdEdge* keptPartner = kept->GetConfusedEdge();
      kept->SetConfusedEdge(itsPartner);
      if (itsPartner) itsPartner->SetConfusedEdge(kept);
      reference->SetConfusedEdge(keptPartner);
      if (keptPartner) keptPartner->SetConfusedEdge(reference);
    }
    kept->SetMultiConfused(ZYLSubdFalse);
    if (auto* limit = dynamic_cast<ZYLSubdConfusionLimitEdge*>(kept)) limit->SetMultiConfusedOnHomologue(ZYLSubdFalse);
    // The kept edge counts here too, having lost its multi-confused mark: 3 borders lower the
    // count by 3 although only 2 go.
    lower(n);
  } else {
    // An even class must balance, and one edge of each direction stays. With 2 same and 2
    // opposite, one pair is kept and the count drops by 2; with 1 and 1 nothing goes.
    if (same.size() != opposite.size() || same.empty()) Raise(ZYLSubdErrAbort, 3881);
    ZYLSubdBoundingEdge* a = same.front();
    ZYLSubdBoundingEdge* b = opposite.front();
    same.erase(same.begin());
    opposite.erase(opposite.begin());
    if (reference) {
      // The linking reads the reference's confused edge, so it comes before the reference's
      // multi-confusion is destroyed.
      reference->LinkWithCutting(a, b);
      reference->DestroyAsMultiConfused();
    }
    lower(n - 2);
  }
  ZYLSubdStatus answer = ZYLSubdStatusKept;
  for (const std::vector<ZYLSubdBoundingEdge*>* list : {&same, &opposite}) {
    for (ZYLSubdBoundingEdge* edge : *list) {
      if (edge == this) {
        answer = ZYLSubdStatusReplaced;
        continue;
      }
      // Each edge leaves the caller's array before it is deleted, so no dangling pointer stays
      // there. An edge the array does not hold raises.
      if (edges->Remove(edge) < 0) Raise(ZYLSubdErrAbort, 3899);
      edge->IsolateAsMultiConfused();
      delete edge;
    }
  }
  return answer;
}

// Called on the reference, with the two kept edges. No adjacent curve means nothing to link, and
// the partner is then not even looked at.
void ZYLSubdBoundingEdge::LinkWithCutting(ZYLSubdBoundingEdge* a, ZYLSubdBoundingEdge* b) {
  ZYLSubdArrayEdgeCurveP curves(2);
  RetrieveFutureAdjacent(a, b, &curves);
  if (curves.GetCount() > 2) Raise(ZYLSubdErrAbort, 3909);
  if (curves.GetCount() == 0) return;
  ZYLSubdEdge* confused = GetConfusedEdge();
  ZYLSubdEdge* partner = confused ? confused->GetConfusedEdge() : nullptr;
  // The IsIE test is what makes the static_cast below valid.
  if (!partner || partner->IsIE() != ZYLSubdTrue) Raise(ZYLSubdErrAbort, 3913);
  auto* inter = static_cast<ZYLSubdIntersectionEdge*>(partner);
  ZYLSubdEdgeCurve* previous = nullptr;
  for (int32_t i = 0; i < curves.GetCount(); ++i) {
    ZYLSubdEdgeCurve* curve = curves[i];
    if (curve->GetTwinData()) {
      // An old twin pair is undone on both sides before the curve is linked again, or the former
      // twin would still point at it.
      if (ZYLSubdEdgeCurve* twin = curve->GetTwin()) {
        curve->SetTwin(nullptr);
        if (twin->GetTwinData()) twin->SetTwin(nullptr);
      }
    } else {
      curve->BecomeTwin();
    }
    // Only the second curve finds a previous one, so two curves become twins of each other and a
    // single one stays unpaired.
    if (previous) curve->LinkTwin(previous);
    curve->CopyIntersectionLinks(inter, curve->IsLeft());
    previous = curve;
  }
}
