// The bounding vertex's care of its corner: the search of a confusion
// redundancy, the elimination of intersection vertices found twice between
// a vertex and its adjacent vertex (or a vertex beyond a gap), the
// homogenization of a corner's cuttings, the contents handed to an edge's
// homogenization, and the corners around the concrete vertex when an
// intersection vertex is reported at the border of a skin.
//
// Every intersection vertex removed here leaves the caller's working list
// (when given) before it is deleted. Failures: ZYLSubdInternalError 0x2000d
// for an inconsistent corner (a missing adjacent vertex, homologue or
// border, a walk that does not close, an absorption refused); an error
// leaves the vertices deleted so far deleted.
#include <unordered_set>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNOutput.h"
#include "ZYLMathVector.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdBoundingVertexRedundancySource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdBoundingVertexRedundancy";

[[noreturn]] void ZYLSubdBoundingVertexRedundancyRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdBoundingVertexRedundancySource, line);
}

// The edge curve joined to edge in shell, null for none (or for an edge of
// another kind).
ZYLSubdEdgeCurve* ZYLSubdBoundingVertexRedundancyAdjacentEdge(ZYLSubdEdge* edge, ZYLCXShell* shell) {
  auto* const curve = dynamic_cast<ZYLSubdEdgeCurve*>(edge);
  return curve ? curve->GetAdjacentEdge(shell, 0) : nullptr;
}

// The limit intersection vertex of a confused edge's end.
ZYLSubdIntersectionVertex* ZYLSubdBoundingVertexRedundancyLimit(ZYLSubdBoundingVertex* end) {
  auto* const limit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(end);
  return limit ? limit->GetLimit() : nullptr;
}

// The intersection vertices lying on holder, copied (the loops below change
// the contents as they go); none for a null holder.
std::vector<ZYLSubdIntersectionVertex*> ZYLSubdBoundingVertexRedundancyContents(const ZYLSubdOccurence* holder) {
  std::vector<ZYLSubdIntersectionVertex*> contents;
  const int32_t n = holder ? holder->GetIsoDimContentsCount() : 0;
  for (int32_t i = 0; i < n; ++i)
    if (auto* iv = dynamic_cast<ZYLSubdIntersectionVertex*>((*holder->GetIsoDimContents())[i])) contents.push_back(iv);
  return contents;
}

// Whether iv is still one of holder's contents (compared, not read: a
// vertex destroyed on the way is never dereferenced).
bool ZYLSubdBoundingVertexRedundancyHeld(const ZYLSubdOccurence* holder, const ZYLSubdIntersectionVertex* iv) {
  const ZYLSubdArrayOccurenceP* contents = holder ? holder->GetIsoDimContents() : nullptr;
  if (!contents) return false;
  for (int32_t i = 0; i < contents->GetCount(); ++i)
    if ((*contents)[i] == iv) return true;
  return false;
}

bool ZYLSubdBoundingVertexRedundancyValid(ZYLSubdIntersectionVertex* iv) {
  return iv->GetStatus() == ZYLSubdIntersectionZero && iv->GetInter();
}

// Out of the working list, isolated and deleted.
void ZYLSubdBoundingVertexRedundancyDelete(ZYLSubdIntersectionVertex* iv, ZYLSubdArrayIntersectionVertexP* list) {
  if (list) list->Remove(iv);
  iv->Isolate();
  delete iv;
}

// Out of the working list, destroyed with its own intersection vertex and
// deleted.
void ZYLSubdBoundingVertexRedundancyDestroy(ZYLSubdIntersectionVertex* iv, ZYLSubdArrayIntersectionVertexP* list) {
  if (list) {
    list->Remove(iv);
    if (ZYLSubdIntersectionVertex* inter = iv->GetInter()) list->Remove(inter);
  }
  iv->Destroy(nullptr);
  delete iv;
}

// first's concrete vertex takes second's when they differ.
void ZYLSubdBoundingVertexRedundancyMerge(ZYLSubdIntersectionVertex* first, ZYLSubdIntersectionVertex* second) {
  auto* const a = dynamic_cast<ZYLCXVertex*>(first->GetClass());
  ZYLCXCell* const b = second->GetClass();
  if (a && b && a != b) a->Merge(b);
}

uint32_t ZYLSubdBoundingVertexRedundancyTag(ZYLCXCell* cell) { return cell ? cell->GetPersistentTag() : 0u; }

// The edge of the bounding vertex iv lies on (null elsewhere).
ZYLSubdEdge* ZYLSubdBoundingVertexRedundancyEdgeOf(ZYLSubdIntersectionVertex* iv) {
  auto* const holder =
      iv->GetIsoDimContainer() == ZYLSubdTrue ? dynamic_cast<ZYLSubdBoundingVertex*>(iv->GetContainer()) : nullptr;
  return holder ? holder->GetEdge() : nullptr;
}

// Along a wire: each content x of keeper absorbs each content y of other
// that it couples with across first and second (the edges of v and w, v
// the vertex asked); y and its own intersection vertex are destroyed when
// x answers replaced.
void ZYLSubdBoundingVertexRedundancyWireAbsorb(ZYLSubdBoundingVertex* keeper, ZYLSubdBoundingVertex* other,
                                               ZYLSubdBoundingVertex* v, ZYLSubdBoundingVertex* w) {
  auto* const first = dynamic_cast<ZYLSubdBoundingEdge*>(v->GetEdge());
  auto* const second = dynamic_cast<ZYLSubdBoundingEdge*>(w->GetEdge());
  for (ZYLSubdIntersectionVertex* x : ZYLSubdBoundingVertexRedundancyContents(keeper))
    for (ZYLSubdIntersectionVertex* y : ZYLSubdBoundingVertexRedundancyContents(other)) {
      if (!ZYLSubdBoundingVertexRedundancyHeld(keeper, x) || !ZYLSubdBoundingVertexRedundancyHeld(other, y)) continue;
      if (x->WireCoupling(first, second, y) == ZYLSubdTrue && x->AbsorbFromWire(y) == ZYLSubdStatusReplaced)
        ZYLSubdBoundingVertexRedundancyDestroy(y, nullptr);
    }
}

// The loop and the concrete edge of crossed, and the loop of beyond,
// marked touched (each when present).
void ZYLSubdBoundingVertexRedundancyTouch(ZYLSubdEdge* crossed, ZYLSubdEdge* beyond) {
  for (ZYLSubdEdge* edge : {crossed, beyond}) {
    auto* const bounding = dynamic_cast<ZYLSubdBoundingEdge*>(edge);
    if (ZYLCXEdgeDomain* loop = bounding ? bounding->RetrieveLoop() : nullptr) loop->SetTouched(1);
  }
  if (ZYLCXCell* cell = crossed ? crossed->GetClass() : nullptr) cell->SetTouched(1);
}

// The reference of EliminateRedondanciesWithOneOfMyReport: the first
// content with a report; else, when the concrete edge of the corner's
// border has its report done, the limit on the corner of its first
// confused edge that has one there.
ZYLSubdIntersectionVertex* ZYLSubdBoundingVertexRedundancyReference(ZYLSubdBoundingVertex* vertex) {
  for (ZYLSubdIntersectionVertex* iv : ZYLSubdBoundingVertexRedundancyContents(vertex))
    if (iv->GetReport()) return iv;
  ZYLCXShell* const shell = GetParameters()->GetActiveShell();
  ZYLSubdBoundingVertex* const adjacent = vertex->GetAdjacentVertex();
  ZYLSubdEdge* candidate = vertex->GetEdge();
  if (ZYLSubdBoundingVertexRedundancyAdjacentEdge(candidate, shell)) {
    if (!adjacent) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4131);
    candidate = ZYLSubdBoundingVertexRedundancyAdjacentEdge(adjacent->GetEdge(), shell) ? nullptr : adjacent->GetEdge();
  }
  auto* const cell = candidate ? dynamic_cast<ZYLCXEdge*>(candidate->GetClass()) : nullptr;
  if (!cell || cell->GetReportDone() != ZYLSubdTrue) return nullptr;
  const int32_t n = candidate->GetIsoDimContentsCount();
  for (int32_t i = 0; i < n; ++i) {
    auto* const confused = dynamic_cast<ZYLSubdConfusedEdge*>((*candidate->GetIsoDimContents())[i]);
    if (!confused) continue;
    for (ZYLSubdBoundingVertex* end : {confused->GetStart(), confused->GetEnd()}) {
      ZYLSubdIntersectionVertex* const limit = ZYLSubdBoundingVertexRedundancyLimit(end);
      ZYLSubdOccurence* const container = limit ? limit->GetContainer() : nullptr;
      if (container && (container == vertex || container == adjacent)) return limit;
    }
  }
  return nullptr;
}

// The confused edge limit bounds, and the limit intersection vertex at its
// other end (null for none).
ZYLSubdConfusedEdge* ZYLSubdBoundingVertexRedundancyConfused(ZYLSubdConfusionLimitVertex* limit,
                                                             ZYLSubdIntersectionVertex** far) {
  auto* const confused = limit ? dynamic_cast<ZYLSubdConfusedEdge*>(limit->RetrieveEdge()) : nullptr;
  *far = nullptr;
  if (!confused) return nullptr;
  ZYLSubdBoundingVertex* const other = confused->GetStart() == limit ? confused->GetEnd() : confused->GetStart();
  *far = ZYLSubdBoundingVertexRedundancyLimit(other);
  return confused;
}

// Whether two intersection vertices stand at one place: on one bounding
// vertex, or within the resolution.
bool ZYLSubdBoundingVertexRedundancyTogether(ZYLSubdIntersectionVertex* a, ZYLSubdIntersectionVertex* b) {
  if (!a || !b) return false;
  if (a == b) return true;
  if (a->GetIsoDimContainer() == ZYLSubdTrue && a->GetContainer() && a->GetContainer() == b->GetContainer())
    return true;
  ZYLMathPoint p, q;
  a->Retrieve3DPoint(p);
  b->Retrieve3DPoint(q);
  return p.DistanceTo(q) <= ::GetFactory()->GetResolution();
}

// The confusions of other that repeat one of kept's, both on the corner
// (corner, beside): for each type both hold, the two confused edges lie in
// one container, their partners in one container, and their other ends
// stand at one place off the corner. A type held by both that is no such
// repetition makes the answer empty (the absorption is refused as it is),
// and so does an other that would be left with nothing (no twin).
std::vector<ZYLSubdConfusedEdge*> ZYLSubdBoundingVertexRedundancyRepeated(ZYLSubdIntersectionVertex* kept,
                                                                          ZYLSubdIntersectionVertex* other,
                                                                          const ZYLSubdBoundingVertex* corner,
                                                                          const ZYLSubdBoundingVertex* beside) {
  if (!other->GetInter()) return {};
  std::vector<ZYLSubdConfusedEdge*> repeated;
  for (int t = ZYLSubdConfusionLimitPlusPlus; t <= ZYLSubdConfusionLimitMinusMinus; ++t) {
    const auto type = static_cast<ZYLSubdConfusionLimitType>(t);
    ZYLSubdConfusionLimitVertex* const mine = kept->RetrieveConfusionLimitVertexFromType(type);
    ZYLSubdConfusionLimitVertex* const its = other->RetrieveConfusionLimitVertexFromType(type);
    if (!mine || !its) continue;
    ZYLSubdIntersectionVertex *mineFar = nullptr, *itsFar = nullptr;
    ZYLSubdConfusedEdge* const held = ZYLSubdBoundingVertexRedundancyConfused(mine, &mineFar);
    ZYLSubdConfusedEdge* const twice = ZYLSubdBoundingVertexRedundancyConfused(its, &itsFar);
    ZYLSubdEdge* const heldPartner = held ? held->GetConfusedEdge() : nullptr;
    ZYLSubdEdge* const twicePartner = twice ? twice->GetConfusedEdge() : nullptr;
    if (!held || !twice || held == twice || held->GetContainer() != twice->GetContainer() || !heldPartner ||
        !twicePartner || !heldPartner->GetContainer() || heldPartner->GetContainer() != twicePartner->GetContainer() ||
        !ZYLSubdBoundingVertexRedundancyTogether(mineFar, itsFar) || itsFar->GetContainer() == corner ||
        itsFar->GetContainer() == beside)
      return {};
    repeated.push_back(twice);
  }
  return repeated;
}

// One pair (first, second) of the corner walk: one cutting and one point
// solution kept, then one survivor, which iv takes into its report cycle.
void ZYLSubdBoundingVertexRedundancyHandlePair(ZYLSubdBoundingVertex* first, ZYLSubdBoundingVertex* second,
                                               ZYLSubdIntersectionVertex* iv, ZYLSubdArrayIntersectionVertexP* list,
                                               ZYLSubdArrayIntersectionVertexP& reported,
                                               ZYLSubdArrayIntersectionVertexP& cuttings,
                                               ZYLSubdArrayIntersectionVertexP& solutions) {
  for (ZYLSubdBoundingVertex* vertex : {first, second}) {
    vertex->RetrieveReported(reported);
    vertex->RetrieveCuttings(cuttings);
    vertex->RetrievePointSolutions(solutions);
  }
  // A vertex is counted once, in the first collection that has it.
  for (ZYLSubdArrayIntersectionVertexP* found : {&cuttings, &solutions})
    for (int32_t i = found->GetCount() - 1; i >= 0; --i) {
      ZYLSubdIntersectionVertex* const iv = (*found)[i];
      if (reported.Find(iv) >= 0 || (found == &solutions && cuttings.Find(iv) >= 0)) found->RemoveByIndex(i);
    }
  // Every check first: iv is never one of the vertices that go.
  const auto keptOf = [](ZYLSubdArrayIntersectionVertexP& found) { return found.GetCount() ? found[0] : nullptr; };
  ZYLSubdIntersectionVertex* const cutting = keptOf(cuttings);
  ZYLSubdIntersectionVertex* const solution = keptOf(solutions);
  ZYLSubdIntersectionVertex* const survivor = reported.GetCount() ? reported[0] : cutting ? cutting : solution;
  for (ZYLSubdArrayIntersectionVertexP* found : {&cuttings, &solutions})
    for (int32_t i = 1; i < found->GetCount(); ++i)
      if ((*found)[i] == iv) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4142);
  for (ZYLSubdIntersectionVertex* kept : {cutting, solution})
    if (kept && kept != survivor && kept == iv) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4144);
  ZYLSubdEdge* const survivorEdge =
      survivor && survivor != iv ? ZYLSubdBoundingVertexRedundancyEdgeOf(survivor) : nullptr;
  auto* const survivorBorder = dynamic_cast<ZYLSubdBoundingEdge*>(survivorEdge);
  ZYLCXEdgeDomain* const loop = survivorBorder ? survivorBorder->RetrieveLoop() : nullptr;
  if (survivor && survivor != iv && !loop) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4146);
  for (ZYLSubdArrayIntersectionVertexP* found : {&cuttings, &solutions})
    for (int32_t i = 1; i < found->GetCount(); ++i) {
      ZYLSubdBoundingVertexRedundancyMerge((*found)[0], (*found)[i]);
      ZYLSubdBoundingVertexRedundancyDelete((*found)[i], list);
    }
  for (ZYLSubdIntersectionVertex* kept : {cutting, solution})
    if (kept && kept != survivor) {
      ZYLSubdBoundingVertexRedundancyMerge(survivor, kept);
      ZYLSubdBoundingVertexRedundancyDelete(kept, list);
    }
  if (!survivor || survivor == iv) return;
  loop->SetTouched(1);
  ZYLSubdBoundingVertexRedundancyMerge(iv, survivor);
  iv->AddReport(survivor);
}

}  // namespace

// --- search of a confusion redundancy

ZYLSubdBoolean ZYLSubdBoundingVertex::SearchConfusionRedondancy(ZYLSubdConfusionLimitType type,
                                                                ZYLPointOnEdgeCurve* point, ZYLCurve* curve,
                                                                ZYLSubdIntersectionVertex* excluded,
                                                                ZYLSubdIntersectionVertex** out) {
  if (!out) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4092);
  int count = 0;
  for (ZYLSubdIntersectionVertex* iv : ZYLSubdBoundingVertexRedundancyContents(this))
    if (iv != excluded) iv->RedondancyCriteria(point, curve, type, count, *out);
  if (_adjacent) {
    for (ZYLSubdIntersectionVertex* iv : ZYLSubdBoundingVertexRedundancyContents(_adjacent))
      iv->RedondancyCriteria(point, curve, type, count, *out);
    ZYLSubdBoolean first = ZYLSubdUnset;
    ZYLSubdBoolean second = ZYLSubdUnset;
    ZYLSubdConfusionLimitOrientationsFromType(ZYLSubdConfusionLimitTypeInvert(type), first, second);
    if (ZYLSubdBoundingVertex* beyond = GapJumping(first))
      for (ZYLSubdIntersectionVertex* iv : ZYLSubdBoundingVertexRedundancyContents(beyond))
        iv->RedondancyCriteria(point, curve, type, count, *out);
  }
  if (count > 1) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4093);
  return *out ? ZYLSubdTrue : ZYLSubdFalse;
}

// --- redundant intersection vertices on a corner

void ZYLSubdBoundingVertex::EliminateIntersectionRedondancy2x1() {
  ZYLSubdBoundingVertex* const other = _adjacent;
  if (!other) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4113);
  for (ZYLSubdIntersectionVertex* x : ZYLSubdBoundingVertexRedundancyContents(other)) {
    if (!ZYLSubdBoundingVertexRedundancyHeld(other, x) || !ZYLSubdBoundingVertexRedundancyValid(x)) continue;
    bool absorbed = false;
    for (ZYLSubdIntersectionVertex* y : ZYLSubdBoundingVertexRedundancyContents(this)) {
      ZYLSubdIntersectionVertex* const its = ZYLSubdBoundingVertexRedundancyHeld(this, y) ? y->GetInter() : nullptr;
      if (!its || its->IsConfused(x->GetInter()) != ZYLSubdTrue) continue;
      x->Absorb(y);
      ZYLSubdBoundingVertexRedundancyDestroy(y, nullptr);
      absorbed = true;
    }
    if (!absorbed) x->CompleteSigns();
  }
  for (ZYLSubdIntersectionVertex* y : ZYLSubdBoundingVertexRedundancyContents(this)) {
    y->CompleteSigns();
    UnlinkIsoDimContent(y);
    other->LinkIsoDimContent(y);
  }
}

void ZYLSubdBoundingVertex::EliminateIntersectionRedondancy2x1FromWire() {
  ZYLSubdBoundingVertex* const other = _adjacent;
  if (!other) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4116);
  ZYLSubdBoundingVertexRedundancyWireAbsorb(other, this, this, other);
  for (ZYLSubdIntersectionVertex* y : ZYLSubdBoundingVertexRedundancyContents(this)) {
    UnlinkIsoDimContent(y);
    other->LinkIsoDimContent(y);
  }
}

namespace {
// Two intersection vertices standing on the two ends of one edge: that
// edge shrinks onto the corner, and each end keeps its own vertex.
bool ZYLSubdBoundingVertexRedundancyOppositeEnds(ZYLSubdIntersectionVertex* a, ZYLSubdIntersectionVertex* b) {
  auto* const ea = a ? dynamic_cast<ZYLSubdBoundingVertex*>(a->GetContainer()) : nullptr;
  auto* const eb = b ? dynamic_cast<ZYLSubdBoundingVertex*>(b->GetContainer()) : nullptr;
  return ea && eb && ea != eb && ea->GetEdge() && ea->GetEdge() == eb->GetEdge();
}
}  // namespace

void ZYLSubdBoundingVertex::EliminateIntersectionRedondancy2x2(ZYLSubdBoundingVertex* other) {
  if (!other) return;
  // A corner holding nothing on either side has nothing to eliminate.
  if (GetIsoDimContentsCount() == 0 && other->GetIsoDimContentsCount() == 0) return;
  // The end of a loop of one use closed on itself meets the start of the
  // same use: a vertex there limits what starts on the use, one here what
  // ends on it. Neither absorbs the other (both are left alone); the two
  // only share one concrete vertex. So do two whose intersection vertices
  // stand on the two ends of one edge within the resolution: that edge
  // shrinks onto this corner, and absorbing one would leave its end
  // without the vertex that cuts it there.
  const bool closedOnItself = other->_edge == _edge;
  for (ZYLSubdIntersectionVertex* x : ZYLSubdBoundingVertexRedundancyContents(this)) {
    if (!ZYLSubdBoundingVertexRedundancyHeld(this, x) || !ZYLSubdBoundingVertexRedundancyValid(x)) continue;
    bool absorbed = false;
    for (ZYLSubdIntersectionVertex* y : ZYLSubdBoundingVertexRedundancyContents(other)) {
      if (!ZYLSubdBoundingVertexRedundancyHeld(other, y) || !ZYLSubdBoundingVertexRedundancyValid(y) ||
          y->GetInter()->IsConfused(x->GetInter()) != ZYLSubdTrue)
        continue;
      if (closedOnItself || ZYLSubdBoundingVertexRedundancyOppositeEnds(x->GetInter(), y->GetInter())) {
        auto* const kept = dynamic_cast<ZYLCXVertex*>(x->GetClass());
        ZYLCXCell* const gone = y->GetClass();
        if (kept && gone && kept != gone) kept->Merge(gone);
        continue;
      }
      x->Absorb(y);
      ZYLSubdBoundingVertexRedundancyDestroy(y, nullptr);
      absorbed = true;
    }
    if (!absorbed) {
      x->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
      x->GetInter()->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    }
  }
  for (ZYLSubdIntersectionVertex* y : ZYLSubdBoundingVertexRedundancyContents(other)) {
    if (y->GetStatus() != ZYLSubdIntersectionZero || !y->GetInter() ||
        y->GetInter()->IsFullInVertex() != ZYLSubdFalse)
      continue;
    y->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    y->GetInter()->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  }
}

void ZYLSubdBoundingVertex::EliminateIntersectionRedondancy2x2FromWire(ZYLSubdBoundingVertex* other) {
  if (!other) return;
  ZYLSubdBoundingVertexRedundancyWireAbsorb(this, other, this, other);
}

// --- homogenization of the cuttings of a corner

void ZYLSubdBoundingVertex::HomogenizeCuttings() {
  std::vector<ZYLSubdIntersectionVertex*> all = ZYLSubdBoundingVertexRedundancyContents(this);
  for (ZYLSubdIntersectionVertex* iv : ZYLSubdBoundingVertexRedundancyContents(_adjacent)) all.push_back(iv);
  if (all.size() < 2) return;
  ZYLSubdIntersectionVertex* const first = all.front();
  ZYLSubdIntersectionVertex* const firstInter = first->GetInter();
  const bool dump = GetSubdDebug()->GetHomoTable() != 0;
  for (size_t k = 1; k < all.size(); ++k) {
    ZYLSubdIntersectionVertex* const other = all[k];
    auto* const kept = dynamic_cast<ZYLCXVertex*>(first->GetClass());
    ZYLCXCell* const gone = other->GetClass();
    if (dump)
      ZYLKRNOutput::GetDebugOutput() << "==== Patte de canard IV/IV sur BoundingVertex ["
                                     << ZYLSubdBoundingVertexRedundancyTag(GetClass()) << "] (" << this << ")\n"
                                     << "  " << ZYLSubdBoundingVertexRedundancyTag(kept) << " absorbe "
                                     << ZYLSubdBoundingVertexRedundancyTag(gone) << "\n";
    if (!kept || !gone) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4125);
    // Partners on the two ends of one edge there (a closed edge's start
    // and end, a period apart across a seam) stand at two places of the
    // other face: the two vertices here meet in space only, on either side
    // of that seam. Nothing lies flat and neither absorbs the other; they
    // share one concrete vertex.
    if (firstInter && other->GetInter() && ZYLSubdBoundingVertexRedundancyOppositeEnds(firstInter, other->GetInter())) {
      if (kept != gone) kept->Merge(gone);
      continue;
    }
    // One confusion found twice, from each of its ends, reaches the corner
    // in two vertices that limit it with one type: the repetition goes
    // with its partner, and its limits with it.
    for (ZYLSubdConfusedEdge* twice : ZYLSubdBoundingVertexRedundancyRepeated(first, other, this, _adjacent)) {
      twice->Destroy(nullptr);
      delete twice;
    }
    if (kept != gone) kept->Merge(gone);
    first->Degenerate(other);
    if (first->AbsorbConfusionLimit(other) != ZYLSubdStatusReplaced)
      ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4127);
    // Their partners on the other face are one place only when they stand
    // at one corner there: on the two ends of one edge (a closed edge's
    // start and end, a period apart across a seam) each end keeps its own
    // vertex and the confusions it limits, as in the 2x2 elimination.
    ZYLSubdIntersectionVertex* const otherInter = other->GetInter();
    if (firstInter && otherInter && firstInter->IsConfused(otherInter) == ZYLSubdTrue &&
        !ZYLSubdBoundingVertexRedundancyOppositeEnds(firstInter, otherInter) &&
        firstInter->AbsorbConfusionLimit(otherInter) != ZYLSubdStatusReplaced)
      ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4128);
    ZYLSubdBoundingVertexRedundancyDelete(other, nullptr);
  }
}

// --- contents handed to the homogenization of an edge

void ZYLSubdBoundingVertex::RetrieveIsoDimContents(ZYLSubdHomogenizationTable* table,
                                                   ZYLSubdArrayIntersectionVertexP* plain,
                                                   ZYLSubdArrayIntersectionVertexP* reported,
                                                   ZYLSubdArrayIntersectionVertexP* list) {
  if (!plain || !reported) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4105);
  if (GetIsoDimContentsCount() > 1) EliminateRedondanciesWithOneOfMyReport(table, list);
  for (ZYLSubdIntersectionVertex* iv : ZYLSubdBoundingVertexRedundancyContents(this))
    (iv->GetReport() || iv->LimitsConfusion() == ZYLSubdTrue ? reported : plain)->Add(iv);
}

void ZYLSubdBoundingVertex::EliminateRedondanciesWithOneOfMyReport(ZYLSubdHomogenizationTable* table,
                                                                   ZYLSubdArrayIntersectionVertexP* list) {
  ZYLSubdIntersectionVertex* reference = ZYLSubdBoundingVertexRedundancyReference(this);
  if (!reference) return;
  for (ZYLSubdIntersectionVertex* v : ZYLSubdBoundingVertexRedundancyContents(this)) {
    // A content deleted by an earlier absorption is not read.
    if (v == reference || !ZYLSubdBoundingVertexRedundancyHeld(this, v)) continue;
    if (reference->AbsorbReported(v, table, list) != ZYLSubdStatusReplaced) continue;
    if (list) list->Remove(reference);
    if (table) table->ReplaceInIntervals(reference, v);
    reference->Isolate();
    delete reference;
    reference = v;
  }
}

// --- corners at the border of a skin

ZYLSubdBoundingEdge* ZYLSubdBoundingVertex::RetrieveSkinBorder() {
  ZYLSubdBoundingVertex* vertex = _adjacent;
  if (!vertex || !vertex->_edge) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4140);
  ZYLCXShell* const shell = GetParameters()->GetActiveShell();
  ZYLSubdEdge* edge = vertex->_edge;
  std::unordered_set<ZYLSubdEdge*> crossed{edge};
  while (ZYLSubdEdge* next = ZYLSubdBoundingVertexRedundancyAdjacentEdge(edge, shell)) {
    // Round the whole concrete vertex: no border.
    if (next == _edge || !crossed.insert(next).second) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4142);
    ZYLSubdBoundingVertex* const homologue = vertex->RetrieveHomologue(edge, next);
    vertex = homologue ? homologue->_adjacent : nullptr;
    if (!vertex || !vertex->_edge) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4144);
    edge = vertex->_edge;
    if (edge == _edge) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4145);
  }
  auto* const border = dynamic_cast<ZYLSubdBoundingEdge*>(edge);
  if (!border) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4146);
  return border;
}

void ZYLSubdBoundingVertex::ManageSkinCorner(ZYLSubdHomogenizationTable* table, ZYLSubdArrayIntersectionVertexP* list) {
  if (GetIsoDimContentsCount() == 0 && (!_adjacent || _adjacent->GetIsoDimContentsCount() == 0)) return;
  ZYLSubdBoundingEdge* const border = RetrieveSkinBorder();
  auto* const cell = dynamic_cast<ZYLCXEdge*>(border->GetClass());
  if (!cell) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4150);
  const ZYLSubdBoolean done = cell->GetReportDone();
  if (done != ZYLSubdTrue && !(done == ZYLSubdFalse && border->NeedReport() == ZYLSubdFalse)) return;
  ZYLSubdIntersectionVertex* iv = table ? table->RetrieveAnExtremity(_oriVsEdge) : nullptr;
  if (!iv) iv = RetrieveACutting();
  if (!iv) return;
  ZYLSubdBoundingVertex* end = nullptr;
  if (border->GetStart() && border->GetStart()->GetClass() == GetClass())
    end = border->GetStart();
  else if (border->GetEnd() && border->GetEnd()->GetClass() == GetClass())
    end = border->GetEnd();
  if (!end) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4153);
  auto* const holder = iv->GetIsoDimContainer() == ZYLSubdTrue
                           ? dynamic_cast<ZYLSubdBoundingVertex*>(iv->GetContainer())
                           : nullptr;
  if (!holder || !_adjacent) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4154);
  if (ZYLSubdIntersectionVertex* report = end->RetrieveAReport(iv); report && report != iv) {
    if (report->GetContainer() == iv->GetContainer()) {
      if (iv->AbsorbConfusionLimit(report) != ZYLSubdStatusReplaced)
        ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4156);
      ZYLSubdBoundingVertexRedundancyDelete(report, list);
    } else {
      ZYLSubdBoundingVertexRedundancyMerge(iv, report);
      iv->AddReport(report);
      if (list) list->Remove(report);
    }
  }
  if (list) list->Remove(iv);
  _adjacent->ManageCorner(iv, holder, list);
}

void ZYLSubdBoundingVertex::ManageCorner(ZYLSubdIntersectionVertex* iv, ZYLSubdBoundingVertex* start,
                                         ZYLSubdArrayIntersectionVertexP* list) {
  if (GetParameters()->GetManifoldReport() != ZYLSubdTrue) return;
  if (!iv || !start) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4160);
  ZYLCXShell* const shell = GetParameters()->GetActiveShell();
  ZYLSubdBoundingVertex* const startAdjacent = start->_adjacent;
  ZYLSubdBoundingVertex* first = nullptr;
  ZYLSubdBoundingVertex* second = nullptr;
  ZYLSubdEdge* crossed = _edge;
  ZYLSubdEdge* beyond = ZYLSubdBoundingVertexRedundancyAdjacentEdge(crossed, shell);
  // Without an edge beyond, the pair at the border reached going round
  // from this vertex's adjacent vertex.
  const auto goRound = [&] {
    ZYLSubdBoundingVertex* x = _adjacent;
    ZYLSubdBoundingVertex* y = this;
    std::unordered_set<ZYLSubdBoundingVertex*> seen;
    for (;;) {
      if (!x || !x->_edge || !seen.insert(x).second) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4162);
      crossed = x->_edge;
      beyond = ZYLSubdBoundingVertexRedundancyAdjacentEdge(crossed, shell);
      if (!beyond) {
        first = x;
        second = y;
        return;
      }
      y = x->RetrieveHomologue(crossed, beyond);
      if (!y) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4163);
      x = y->_adjacent;
    }
  };
  if (beyond) {
    first = RetrieveHomologue(crossed, beyond);
    if (!first) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4164);
    second = first->_adjacent;
  } else {
    goRound();
  }
  std::unordered_set<ZYLSubdBoundingVertex*> handled;
  ZYLSubdArrayIntersectionVertexP reported(5);
  ZYLSubdArrayIntersectionVertexP cuttings(5);
  ZYLSubdArrayIntersectionVertexP solutions(5);
  for (;;) {
    if (!first || !second) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4166);
    // A pair met twice: the walk does not close on start.
    if (!handled.insert(first).second) ZYLSubdBoundingVertexRedundancyRaise(ZYLSubdErrAbort, 4167);
    ZYLSubdBoundingVertexRedundancyHandlePair(first, second, iv, list, reported, cuttings, solutions);
    ZYLSubdBoundingVertexRedundancyTouch(crossed, beyond);
    if (first == start || first == startAdjacent) break;
    crossed = second->_edge;
    beyond = ZYLSubdBoundingVertexRedundancyAdjacentEdge(crossed, shell);
    if (beyond) {
      first = second->RetrieveHomologue(crossed, beyond);
      second = first ? first->_adjacent : nullptr;
    } else {
      goRound();
    }
    reported.Flush();
    cuttings.Flush();
    solutions.Flush();
    if (first == start || first == startAdjacent) break;
  }
  auto* const cell = dynamic_cast<ZYLCXVertex*>(GetClass());
  const ZYLSubdArrayMemOccurenceP* occurrences = cell ? cell->GetSubdVertices() : nullptr;
  for (int32_t i = 0; occurrences && i < occurrences->GetCount(); ++i) {
    auto* const vertex = dynamic_cast<ZYLSubdVertex*>((*occurrences)[i]);
    ZYLSubdEdge* const edge = vertex ? vertex->RetrieveEdge() : nullptr;
    if (edge) ZYLSubdBoundingVertexRedundancyTouch(edge, nullptr);
  }
}
