// The confused edge's redundant confusions, its flattening, its reduction
// to one point and its cut by its cutting vertices.
//
// Two confused edges found for one coincidence are merged: one absorbs
// the other (its edge curves, its class, its intersection edge's signs and
// confusion limits), the homogenization table deciding from the status
// answered which of the two survives. An edge whose partners cannot be
// reported against each other is flattened instead. The cut of a confused
// edge cuts its partner alike: both are counted before either is cut, so
// a pair that would not match leaves both as they were.
#include <memory>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdConfusedEdgeRedundancySource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusedEdge";

// First sizes of the partner's pieces and of a ring's pieces.
constexpr int32_t ZYLSubdConfusedEdgeRedundancyPartnerPieces = 5;
constexpr int32_t ZYLSubdConfusedEdgeRedundancyRingPieces = 4;
constexpr int32_t ZYLSubdConfusedEdgeRedundancyCandidates = 2;

[[noreturn]] void ZYLSubdConfusedEdgeRedundancyRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConfusedEdgeRedundancySource, line);
}

// A partner and its cut that do not match.
[[noreturn]] void ZYLSubdConfusedEdgeRedundancyIncoherence(int line) {
  ZYLTopRaise(new ZYLSubdDisconnectIntError(ZYLSubdErrInvalidStatus), ZYLSubdConfusedEdgeRedundancySource, line);
}

// A null edge or another kind of edge gives null, so callers can pass a partner without testing it
// first.
ZYLSubdIntersectionEdge* ZYLSubdConfusedEdgeRedundancyIE(ZYLSubdEdge* edge) {
  return dynamic_cast<ZYLSubdIntersectionEdge*>(edge);
}

// The IsCE answer is what makes the static_cast valid; a null edge or one of another kind gives
// null.
ZYLSubdConfusedEdge* ZYLSubdConfusedEdgeRedundancyCE(ZYLSubdEdge* edge) {
  return edge && edge->IsCE() == ZYLSubdTrue ? static_cast<ZYLSubdConfusedEdge*>(edge) : nullptr;
}

// The four signs unknown (nothing without edge).
void ZYLSubdConfusedEdgeRedundancyClearSigns(ZYLSubdIntersectionEdge* edge) {
  if (edge) edge->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
}

// An occurrence that is missing or is not an edge yields Unset rather than an error, and that
// value enters the orientation product.
ZYLSubdBoolean ZYLSubdConfusedEdgeRedundancyOri(ZYLSubdOccurence* occurrence) {
  auto* edge = dynamic_cast<ZYLSubdEdge*>(occurrence);
  return edge ? static_cast<ZYLSubdBoolean>(edge->GetOriVsClass()) : ZYLSubdUnset;
}

// The edge must not be null, and every pointer to it is dead afterwards. Callers therefore clear
// or read the fields they still need before calling this.
void ZYLSubdConfusedEdgeRedundancyDelete(ZYLSubdEdge* edge) {
  edge->Destroy(nullptr);
  delete edge;
}

// Index of the partner's piece that faces piece i of n. With the same direction it is i; with
// opposite directions the order is reversed, so for n = 3 piece 0 faces 2, 1 faces 1 and 2 faces
// 0.
int32_t ZYLSubdConfusedEdgeRedundancyMatch(int32_t i, int32_t n, ZYLSubdBoolean r) {
  return r == ZYLSubdTrue ? i : n - 1 - i;
}

// Of the two confused edges X and Y of the twins of I and J: when both
// exist and lie on containers of one class whose report is done, Y's
// class joins X's and Y its ring. Containers (and, when they differ,
// their classes) must exist.
void ZYLSubdConfusedEdgeRedundancyJoinTwins(ZYLSubdIntersectionEdge* mine, ZYLSubdIntersectionEdge* its,
                                            ZYLSubdBoolean orientation, int line) {
  ZYLSubdConfusedEdge* const x = ZYLSubdConfusedEdgeRedundancyCE(mine ? mine->GetConfusedEdge() : nullptr);
  ZYLSubdConfusedEdge* const y = ZYLSubdConfusedEdgeRedundancyCE(its ? its->GetConfusedEdge() : nullptr);
  if (!x || !y) return;
  ZYLSubdOccurence* const a = x->GetContainer();
  ZYLSubdOccurence* const b = y->GetContainer();
  if (!a || !b) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, line);
  // Twins on one container already share its class, so there is nothing to join.
  if (a == b) return;
  auto* const first = dynamic_cast<ZYLCXEdge*>(a->GetClass());
  auto* const second = dynamic_cast<ZYLCXEdge*>(b->GetClass());
  if (!first || !second) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, line + 1);
  if (first == second && first->GetReportDone() == ZYLSubdTrue) {
    x->LightMergeClasses(y, orientation);
    // The ring test prevents linking Y a second time into a ring that already holds it.
    if (x->IsInReportCycle(y) != ZYLSubdTrue) x->AddReport(y);
  }
}

// Used for the debug message only; 0 stands for a face that is missing or has no class.
uint32_t ZYLSubdConfusedEdgeRedundancyTag(ZYLSubdFace* face) {
  ZYLCXCell* const cell = face ? face->GetClass() : nullptr;
  return cell ? cell->GetPersistentTag() : 0u;
}

// What one end of an edge brings to its reduction to one point.
struct ZYLSubdConfusedEdgeRedundancyCriteria {
  // The vertex from which this end is detached during the reduction; it may stay null.
  // FindSimplificationCriteria fills it together with the next three fields.
  ZYLSubdBoundingVertex* leave = nullptr;
  ZYLSubdBoundingVertex* cutting = nullptr;
  ZYLSubdConfusedEdge* confused = nullptr;
  ZYLSubdBoolean flag = ZYLSubdFalse;
  // Tells which of the fields above counts. ReduceToOnePoint sets it by priority: cutting first,
  // then confused, then flag.
  enum Kind { Cutting, Confused, Flag } kind = Flag;
};

}  // namespace

// --- the reference of a ring

ZYLSubdIntersectionEdge* ZYLSubdConfusedEdge::FindIEInCycle(ZYLSubdConfusedEdge*& member) {
  // Finds the intersection edge that stands for the whole ring and gives back in member the edge
  // that carries it. Without a reference, member is this edge and the answer is null. An edge
  // outside a ring simply answers its own partner, and its flag and signs stay untouched.
  member = this;
  if (!_report) return ZYLSubdConfusedEdgeRedundancyIE(GetConfusedEdge());
  ZYLCXCell* const cell = _container ? _container->GetClass() : nullptr;
  if (!cell) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 120);
  ZYLSubdIntersectionEdge* found = nullptr;
  ZYLSubdConfusedEdge* reference = nullptr;
  // The reference is searched for first: two of them refuse before any
  // sign is cleared.
  ZYLSubdConfusedEdge* at = this;
  // Walks the ring once without writing. Only members whose container has this edge's class count.
  // The loop ends on null as well as on the starting edge, so an open chain is also accepted.
  do {
    if (at->_container && at->_container->GetClass() == cell && at->GetConfusedEdge() &&
        at->_redondancyReference == ZYLSubdTrue) {
      if (reference) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 129);
      reference = at;
      found = ZYLSubdConfusedEdgeRedundancyIE(at->GetConfusedEdge());
    }
    at = at->_report;
  } while (at && at != this);
  // The second walk resets the ring for the merge: signs of each partner and its twin become
  // unknown, and the reference flag is dropped here and on the twin's confused edge. The absorber
  // is given the flag again later.
  at = this;
  do {
    if (at->_container && at->_container->GetClass() == cell) {
      ZYLSubdIntersectionEdge* const partner = ZYLSubdConfusedEdgeRedundancyIE(at->GetConfusedEdge());
      if (partner) {
        ZYLSubdConfusedEdgeRedundancyClearSigns(partner);
        ZYLSubdConfusedEdgeRedundancyClearSigns(partner->GetInter());
      }
      if (at->_redondancyReference == ZYLSubdTrue) {
        at->_redondancyReference = ZYLSubdFalse;
        ZYLSubdIntersectionEdge* const twin = partner ? partner->GetInter() : nullptr;
        if (ZYLSubdConfusedEdge* const other = ZYLSubdConfusedEdgeRedundancyCE(twin ? twin->GetConfusedEdge() : nullptr))
          other->_redondancyReference = ZYLSubdFalse;
      }
    }
    at = at->_report;
  } while (at && at != this);
  member = reference ? reference : this;
  return found;
}

// --- redundant confusions on both sides

void ZYLSubdConfusedEdge::AbsorbRedondant(ZYLSubdConfusedEdge* e, ZYLSubdArrayOccurenceP* results,
                                          ZYLSubdArrayIntersectionVertexP* vertices) {
  // Merges two confused edges and their rings. Each ring is first reduced to one representative,
  // r1 and r2, and the case is then chosen by which of them has an intersection edge.
  if (!e || e == this) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 157);
  // 1. The references of both rings.
  ZYLSubdConfusedEdge* r1 = nullptr;
  ZYLSubdConfusedEdge* r2 = nullptr;
  ZYLSubdIntersectionEdge* const i1 = FindIEInCycle(r1);
  ZYLSubdIntersectionEdge* const i2 = e->FindIEInCycle(r2);
  // These flags are read after FindIEInCycle, which clears the flag on ring members of the same
  // class. A True found here thus comes from an edge that had no ring.
  const ZYLSubdBoolean ref1 = r1->_redondancyReference;
  const ZYLSubdBoolean ref2 = r2->_redondancyReference;
  // 2. The orientation of r2 against r1.
  const ZYLSubdBoolean h = ZYLSubdOrientationProduct(
      ZYLSubdOrientationProduct(r1->GetOriVsClass(), r2->GetOriVsClass()),
      ZYLSubdOrientationProduct(ZYLSubdConfusedEdgeRedundancyOri(r1->_container),
                                ZYLSubdConfusedEdgeRedundancyOri(r2->_container)));
  // 3. Both classes.
  ZYLCXCell* const c1 = r1->GetClass();
  ZYLCXCell* const c2 = r2->GetClass();
  // Every branch below merges or compares the two classes, so both are required before the first
  // change.
  if (!c1 || !c2) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 173);
  // The absorber keeps the other's curves and class; m: merged through a
  // flattened curve.
  const auto keepAndMerge = [&](ZYLSubdConfusedEdge* keeper, ZYLSubdConfusedEdge* other) {
    keeper->KeepEdgeCurves(other);
    ZYLSubdBoolean m = ZYLSubdFalse;
    // Classes are merged only when they differ; m stays False otherwise, and no multi-confusion is
    // then propagated.
    if (keeper->GetClass() != other->GetClass()) m = keeper->LightMergeClasses(other, h);
    return m;
  };
  // Only the first ring has an intersection edge, so its representative absorbs the other and
  // becomes the reference. The other may not claim to be one. The next branch is the mirror case.
  if (i1 && !i2) {
    // 4.
    if (ref2 != ZYLSubdFalse) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 183);
    const ZYLSubdBoolean m = keepAndMerge(r1, r2);
    r1->MergeReportCycle();
    r1->_redondancyReference = ZYLSubdTrue;
    if (m == ZYLSubdTrue) {
      i1->PropagateMultiConfused(ZYLSubdTrue);
      r2->PropagateMultiConfused(ZYLSubdTrue);
    }
  } else if (i2 && !i1) {
    // 5.
    if (ref1 != ZYLSubdFalse) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 193);
    const ZYLSubdBoolean m = keepAndMerge(r2, r1);
    r2->MergeReportCycle();
    r2->_redondancyReference = ZYLSubdTrue;
    if (m == ZYLSubdTrue) {
      i2->PropagateMultiConfused(ZYLSubdTrue);
      r1->PropagateMultiConfused(ZYLSubdTrue);
    }
  } else if (!i1 && !i2) {
    // 6.
    if (ref1 != ZYLSubdFalse || ref2 != ZYLSubdFalse) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 203);
    // With no intersection edge on either side the first absorbs by convention, and no reference
    // is set since there is no partner to refer to.
    if (keepAndMerge(r1, r2) == ZYLSubdTrue) {
      r1->PropagateMultiConfused(ZYLSubdTrue);
      r2->PropagateMultiConfused(ZYLSubdTrue);
    }
  } else {
    // 7.
    const ZYLSubdBoolean o1 = i1->LimitsConfusion();
    const ZYLSubdBoolean o2 = i2->LimitsConfusion();
    ZYLSubdIntersectionEdge* const j1 = i1->GetInter();
    ZYLSubdIntersectionEdge* const j2 = i2->GetInter();
    ZYLSubdBoolean k = ZYLSubdTrue;
    ZYLSubdBoolean d1 = ZYLSubdUnset, d2 = ZYLSubdUnset;
    ZYLSubdConfusedEdge *k1 = nullptr, *k2 = nullptr;
    // When a twin is missing, k stays True and d1 and d2 stay Unset. The pair then counts as
    // compatible and is decided by the limits of confusion, not by the containers.
    if (j1 && j2) {
      k = j1->IsCompatibleWith(j2);
      d1 = j1->GetIsoDimContainer();
      d2 = j2->GetIsoDimContainer();
      k1 = ZYLSubdConfusedEdgeRedundancyCE(j1->GetConfusedEdge());
      k2 = ZYLSubdConfusedEdgeRedundancyCE(j2->GetConfusedEdge());
    }
    if (k == ZYLSubdTrue) {
      const auto firstAbsorbs = [&] {
        r1->_AbsorbRedondant(r2, i1, i2, h, results, vertices);
        r1->_redondancyReference = ZYLSubdTrue;
        if (k1) k1->_redondancyReference = ZYLSubdTrue;
      };
      const auto secondAbsorbs = [&] {
        r2->_AbsorbRedondant(r1, i2, i1, h, results, vertices);
        r2->_redondancyReference = ZYLSubdTrue;
        if (k2) k2->_redondancyReference = ZYLSubdTrue;
      };
      // A single reference absorbs the other and keeps its flag. Two flags that are both True
      // match no branch and raise.
      if (ref1 == ZYLSubdTrue && ref2 == ZYLSubdFalse) {
        r1->_AbsorbRedondant(r2, i1, i2, h, results, vertices);
      } else if (ref1 == ZYLSubdFalse && ref2 == ZYLSubdTrue) {
        r2->_AbsorbRedondant(r1, i2, i1, h, results, vertices);
      } else if (ref1 == ZYLSubdFalse && ref2 == ZYLSubdFalse) {
        // The edge whose twin has an iso-dimensional container wins. The loser's signs are made
        // unknown first, so the merge finds none to carry over.
        if (d1 == ZYLSubdFalse && d2 == ZYLSubdTrue) {
          ZYLSubdConfusedEdgeRedundancyClearSigns(i1);
          ZYLSubdConfusedEdgeRedundancyClearSigns(j1);
          secondAbsorbs();
        } else if (d1 == ZYLSubdTrue && d2 == ZYLSubdFalse) {
          ZYLSubdConfusedEdgeRedundancyClearSigns(i2);
          ZYLSubdConfusedEdgeRedundancyClearSigns(j2);
          firstAbsorbs();
        } else {
          // When both twins have such a container neither set of signs is preferred, and all four
          // are cleared before the limits decide.
          if (d1 == ZYLSubdTrue && d2 == ZYLSubdTrue)
            for (ZYLSubdIntersectionEdge* edge : {i1, j1, i2, j2}) ZYLSubdConfusedEdgeRedundancyClearSigns(edge);
          // The second absorbs only if it alone limits the confusion. The pairs (True, True),
          // (True, False) and (False, False) go to the first, and an Unset value raises.
          if (o1 == ZYLSubdFalse && o2 == ZYLSubdTrue)
            secondAbsorbs();
          else if ((o1 == ZYLSubdTrue || o1 == ZYLSubdFalse) && (o2 == ZYLSubdTrue || o2 == ZYLSubdFalse))
            firstAbsorbs();
          else
            ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrInvalidBoolean, 248);
        }
      } else {
        ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrInvalidBoolean, 251);
      }
    } else if (k == ZYLSubdFalse) {
      // Incompatible twins are flattened instead of merged, which is refused when either twin is
      // known to have no iso-dimensional container.
      if (d1 == ZYLSubdFalse || d2 == ZYLSubdFalse) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 254);
      if (!i1->CreateFlattenedMergedCurve(i2, h)) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 255);
      auto* const cell1 = dynamic_cast<ZYLCXEdge*>(r1->GetClass());
      if (!cell1) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 257);
      // The class has a new curve after the flattening, so its report cycle is updated before the
      // multi-confusion is spread to both sides.
      cell1->UpdateReportCycle();
      i1->PropagateMultiConfused(ZYLSubdTrue);
      i2->PropagateMultiConfused(ZYLSubdTrue);
      r1->MergeReportCycle();
      r2->MergeReportCycle();
    } else {
      ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 264);
    }
  }
  // The two rings are joined last, once each has been merged within itself. The test avoids a
  // second link when they already form one ring.
  if (r1 != r2 && r1->IsInReportCycle(r2) != ZYLSubdTrue) r1->AddReport(r2);
}

void ZYLSubdConfusedEdge::_AbsorbRedondant(ZYLSubdConfusedEdge* e, ZYLSubdIntersectionEdge* mine,
                                           ZYLSubdIntersectionEdge* its, ZYLSubdBoolean orientation,
                                           ZYLSubdArrayOccurenceP* results, ZYLSubdArrayIntersectionVertexP* vertices) {
  if (!e || !mine || !its) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 272);
  if (!GetClass()) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 273);
  // 1.
  KeepEdgeCurves(e);
  // The twins and the flattened edge are read up front because the steps below cut these links or
  // destroy their owners.
  ZYLSubdIntersectionEdge* const myTwin = mine->GetInter();
  ZYLSubdIntersectionEdge* const itsTwin = its->GetInter();
  ZYLSubdIntersectionEdge* const flattened = e->_flattenedIE;
  // An edge without a flattened twin takes the normal branch. Otherwise the answer says whether
  // that flattened edge is fully in the same face as this side's twin, and any value other than
  // True or False raises.
  const ZYLSubdBoolean d = flattened ? flattened->FullInSameFace(myTwin) : ZYLSubdFalse;
  ZYLSubdStatus s = ZYLSubdStatusKept;
  if (d == ZYLSubdFalse) {
    // 2.
    if (myTwin && itsTwin) {
      mine->AbsorbSignsAndConfusionLimit(its, orientation, ZYLSubdFalse);
      // Runs while both twins are still linked to their confused edges, since it reaches those
      // edges through the twins.
      ZYLSubdConfusedEdgeRedundancyJoinTwins(myTwin, itsTwin, orientation, 285);
      ComputePotentiallyRemoved(e);
    } else {
      // Without both twins the signs cannot be combined, so this side's become unknown.
      ZYLSubdConfusedEdgeRedundancyClearSigns(mine);
    }
    s = its->LightDestroy(results, vertices);
  } else if (d == ZYLSubdTrue) {
    // 3.
    e->_flattenedIE = nullptr;
    if (flattened->LightDestroy(results, vertices) == ZYLSubdStatusReplaced) delete flattened;
    if (itsTwin) {
      // The pairing is cut on both sides, because the twin stays while its former partner is
      // destroyed below.
      its->SetInter(nullptr);
      itsTwin->SetInter(nullptr);
    }
    ZYLSubdConfusedEdgeRedundancyClearSigns(mine);
    ZYLSubdConfusedEdgeRedundancyClearSigns(myTwin);
    // Only the confusion limits are taken over here; the signs of this side and its twin were just
    // made unknown.
    mine->AbsorbConfusionLimit(its, orientation, ZYLSubdTrue);
    ComputePotentiallyRemoved(e);
    s = its->LightDestroy(results, vertices);
  } else {
    ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 305);
  }
  // 5.
  if (!GetClass()) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 308);
  ZYLSubdBoolean m = ZYLSubdFalse;
  if (e->GetClass() != GetClass()) m = LightMergeClasses(e, orientation);
  if (m == ZYLSubdTrue) {
    // The propagation starts from e and not from its, which has already been through LightDestroy.
    mine->PropagateMultiConfused(ZYLSubdTrue);
    e->PropagateMultiConfused(ZYLSubdTrue);
  }
  // The status was kept from LightDestroy so that the delete comes after the class merge and the
  // propagation.
  if (s == ZYLSubdStatusReplaced) delete its;
  MergeReportCycle();
}

// --- redundant confusions on one side

ZYLSubdStatus ZYLSubdConfusedEdge::AbsorbRedondantOnSameSide(ZYLSubdConfusedEdge* e, ZYLSubdArrayOccurenceP* results) {
  // Kept means that this edge survives, Replaced that e does. On Replaced this edge is not deleted
  // here, and the caller has to drop it.
  if (!e || e == this) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 322);
  ZYLSubdEdge* const p = GetConfusedEdge();
  ZYLSubdEdge* const q = e->GetConfusedEdge();
  // 1.
  if (!q) {
    // An edge without a partner brings only its curves. It must not be a reference, and it is
    // deleted here, so e is dead after this return.
    if (e->_redondancyReference != ZYLSubdFalse) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 327);
    KeepEdgeCurves(e);
    ZYLSubdConfusedEdgeRedundancyDelete(e);
    return ZYLSubdStatusKept;
  }
  // 2.
  if (!p) {
    if (_redondancyReference != ZYLSubdFalse) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 334);
    e->KeepEdgeCurves(this);
    return ZYLSubdStatusReplaced;
  }
  // 3.
  auto* const pIE = ZYLSubdConfusedEdgeRedundancyIE(p);
  auto* const qIE = ZYLSubdConfusedEdgeRedundancyIE(q);
  const ZYLSubdBoolean g = pIE ? pIE->LimitsConfusion() : ZYLSubdFalse;
  const ZYLSubdBoolean h = qIE ? qIE->LimitsConfusion() : ZYLSubdFalse;
  ZYLSubdIntersectionEdge* const pTwin = pIE ? pIE->GetInter() : nullptr;
  ZYLSubdIntersectionEdge* const qTwin = qIE ? qIE->GetInter() : nullptr;
  const ZYLSubdBoolean m = ZYLSubdOrientationProduct(GetOriVsClass(), e->GetOriVsClass());
  ZYLSubdBoolean k = ZYLSubdTrue;
  ZYLSubdBoolean d1 = ZYLSubdUnset, d2 = ZYLSubdUnset;
  // Compatibility is asked only when both twins exist, and any answer but True leads to
  // flattening.
  if (pTwin && qTwin) {
    if (pTwin->IsCompatibleWith(qTwin) != ZYLSubdTrue) k = ZYLSubdFalse;
    d1 = pTwin->GetIsoDimContainer();
    d2 = qTwin->GetIsoDimContainer();
  }
  if (k != ZYLSubdTrue) {
    // Flattening keeps the confusion limits of one partner at most, so two limiting partners are
    // refused before anything changes.
    if (g == ZYLSubdTrue && h == ZYLSubdTrue) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 353);
    FlattenCuttings(e, p, q, m, results);
    return ZYLSubdStatusKept;
  }
  const auto thisAbsorbs = [&] {
    _AbsorbRedondantOnSameSide(e, p, q, m);
    if (!qIE) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 359);
    // The partner of e is destroyed and deleted after its signs and limits have been absorbed; it
    // has to be an intersection edge for that.
    qIE->KeepReportedAndDestroy(results);
    delete qIE;
    return ZYLSubdStatusKept;
  };
  const auto eAbsorbs = [&] {
    e->_AbsorbRedondantOnSameSide(this, q, p, m);
    return ZYLSubdStatusReplaced;
  };
  const ZYLSubdBoolean mineRef = _redondancyReference;
  const ZYLSubdBoolean itsRef = e->_redondancyReference;
  // The edge that is the only reference absorbs the other, whatever the containers or limits say.
  // If both are references, or a flag is unset, the next test raises.
  if (mineRef == ZYLSubdTrue && itsRef == ZYLSubdFalse) return thisAbsorbs();
  if (itsRef == ZYLSubdTrue && mineRef == ZYLSubdFalse) return eAbsorbs();
  if (mineRef != ZYLSubdFalse || itsRef != ZYLSubdFalse) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrInvalidBoolean, 372);
  // Same preference as between two rings: the side whose twin has an iso-dimensional container
  // survives, and the signs of the side that goes are cleared beforehand.
  if (d1 == ZYLSubdFalse && d2 == ZYLSubdTrue) {
    ZYLSubdConfusedEdgeRedundancyClearSigns(pIE);
    ZYLSubdConfusedEdgeRedundancyClearSigns(pTwin);
    return eAbsorbs();
  }
  if (d1 == ZYLSubdTrue && d2 == ZYLSubdFalse) {
    ZYLSubdConfusedEdgeRedundancyClearSigns(qIE);
    ZYLSubdConfusedEdgeRedundancyClearSigns(qTwin);
    return thisAbsorbs();
  }
  if (d1 == ZYLSubdTrue && d2 == ZYLSubdTrue)
    for (ZYLSubdIntersectionEdge* edge : {pIE, pTwin, qIE, qTwin}) ZYLSubdConfusedEdgeRedundancyClearSigns(edge);
  // If the partner of e does not limit a confusion, this edge absorbs. If only the partner of e
  // limits one, e absorbs. With g and h both True neither line returns, and the code goes on to
  // the debug message and the raise.
  if ((g == ZYLSubdFalse || g == ZYLSubdTrue) && h == ZYLSubdFalse) return thisAbsorbs();
  if (g == ZYLSubdFalse && h == ZYLSubdTrue) return eAbsorbs();
  // Both partners limit a confusion: the body is flattened here.
  ZYLSubdFace* const face = RetrieveContainerFace(nullptr);
  ZYLSubdFace* const mineFace = face && pIE ? pIE->RetrieveConfusedFace(face) : nullptr;
  ZYLSubdFace* const itsFace = face && qIE ? qIE->RetrieveConfusedFace(face) : nullptr;
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  out << "\n"
      << "****************** LOCALLY FLATTENED BODY ******************"
      << "\n"
      << "Face [" << ZYLSubdConfusedEdgeRedundancyTag(mineFace) << "] is confused with Face ["
      << ZYLSubdConfusedEdgeRedundancyTag(itsFace) << "]"
      << "\n"
      << "************************************************************"
      << "\n";
  ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrInvalidBoolean, 399);
}

void ZYLSubdConfusedEdge::_AbsorbRedondantOnSameSide(ZYLSubdConfusedEdge* e, ZYLSubdEdge* mine, ZYLSubdEdge* its,
                                                     ZYLSubdBoolean orientation) {
  if (!e) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 404);
  KeepEdgeCurves(e);
  auto* const i = ZYLSubdConfusedEdgeRedundancyIE(mine);
  auto* const j = ZYLSubdConfusedEdgeRedundancyIE(its);
  ZYLSubdIntersectionEdge* const myTwin = i ? i->GetInter() : nullptr;
  ZYLSubdIntersectionEdge* const itsTwin = j ? j->GetInter() : nullptr;
  // Both twins being present implies that i and j are not null, so they can be used directly in
  // this branch.
  if (myTwin && itsTwin) {
    i->AbsorbSignsAndConfusionLimit(j, orientation, ZYLSubdFalse);
    ZYLSubdConfusedEdgeRedundancyJoinTwins(myTwin, itsTwin, orientation, 412);
    UpdatePotentiallyRemoved(itsTwin);
  } else {
    ZYLSubdConfusedEdgeRedundancyClearSigns(i);
  }
  // The flattened edge changes hands: it is cleared in e, so that one edge holds it when e goes
  // away.
  if (e->_flattenedIE) {
    _flattenedIE = e->_flattenedIE;
    e->_flattenedIE = nullptr;
  }
}

// --- edges that may go

void ZYLSubdConfusedEdge::UpdatePotentiallyRemoved(ZYLSubdIntersectionEdge* edge) {
  ZYLSubdConfusedEdge* const x = ZYLSubdConfusedEdgeRedundancyCE(edge ? edge->GetConfusedEdge() : nullptr);
  // An edge that is in a report ring is not a candidate for removal and is left linked.
  if (!x || x->_report) return;
  _potentiallyRemoved = x;
  // The container of this edge is remembered as the criterion that IsCompatibleWith later compares
  // by class. It is recorded before the twin loses its confused edge, after which the relation
  // could not be found through the twin.
  x->_redondancyCriteria = dynamic_cast<ZYLSubdBoundingEdge*>(_container);
  edge->UnlinkConfusedEdge();
}

void ZYLSubdConfusedEdge::ComputePotentiallyRemoved(ZYLSubdConfusedEdge* e) {
  if (!e) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 436);
  ZYLSubdConfusedEdge* const a = e->_potentiallyRemoved;
  ZYLSubdConfusedEdge* const b = _potentiallyRemoved;
  // Removal needs a candidate on both sides. Both fields are cleared before the deletes. On one
  // shared container only a is deleted and b stays; on two containers both go.
  if (a && b) {
    e->_potentiallyRemoved = nullptr;
    _potentiallyRemoved = nullptr;
    const bool same = a->_container == b->_container;
    ZYLSubdConfusedEdgeRedundancyDelete(a);
    // The comparison with a prevents deleting one edge twice.
    if (!same && b != a) ZYLSubdConfusedEdgeRedundancyDelete(b);
  } else if (a) {
    e->_potentiallyRemoved = nullptr;
  } else if (b) {
    _potentiallyRemoved = nullptr;
  }
}

ZYLSubdBoolean ZYLSubdConfusedEdge::IsCompatibleWith(ZYLSubdConfusedEdge* e) {
  if (!e) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 455);
  // 1.
  if (GetParameters()->GetManifoldReport() != ZYLSubdTrue || GetMultiConfused() == ZYLSubdTrue ||
      e->GetMultiConfused() == ZYLSubdTrue)
    return ZYLSubdTrue;
  // 2.
  ZYLSubdBoundingEdge* const mine = _redondancyCriteria;
  ZYLSubdBoundingEdge* const its = e->_redondancyCriteria;
  // When both edges carry a criterion, the classes of the two containers decide alone and the
  // partners are not consulted.
  if (mine && its) return mine->GetClass() == its->GetClass() ? ZYLSubdTrue : ZYLSubdFalse;
  // 3, 4: one criteria against the other edge's partner's twin.
  const auto against = [](ZYLSubdBoundingEdge* criteria, ZYLSubdEdge* partner) {
    auto* const ie = ZYLSubdConfusedEdgeRedundancyIE(partner);
    ZYLSubdIntersectionEdge* const twin = ie ? ie->GetInter() : nullptr;
    if (!twin) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 468);
    // Without an iso-dimensional container the twin cannot lie on the criterion's class, so the
    // answer is False. Otherwise the container of its confused edge must have that class.
    if (twin->GetIsoDimContainer() != ZYLSubdTrue) return ZYLSubdFalse;
    ZYLSubdConfusedEdge* const confused = ZYLSubdConfusedEdgeRedundancyCE(twin->GetConfusedEdge());
    ZYLSubdOccurence* const container = confused ? confused->GetContainer() : nullptr;
    return container && container->GetClass() == criteria->GetClass() ? ZYLSubdTrue : ZYLSubdFalse;
  };
  if (mine) return against(mine, e->GetConfusedEdge());
  if (its) return against(its, GetConfusedEdge());
  // 5.
  auto* const p = ZYLSubdConfusedEdgeRedundancyIE(GetConfusedEdge());
  auto* const q = ZYLSubdConfusedEdgeRedundancyIE(e->GetConfusedEdge());
  // With no criterion and no pair of twins nothing contradicts the merge, so it is accepted.
  if (!p || !q || !p->GetInter() || !q->GetInter()) return ZYLSubdTrue;
  return p->GetInter()->IsCompatibleWith(q->GetInter());
}

// --- flattening

void ZYLSubdConfusedEdge::FlattenCuttings(ZYLSubdConfusedEdge* e, ZYLSubdEdge* mine, ZYLSubdEdge* its,
                                          ZYLSubdBoolean orientation, ZYLSubdArrayOccurenceP* results) {
  // 1. Everything is checked first.
  auto* const i = ZYLSubdConfusedEdgeRedundancyIE(mine);
  auto* const j = ZYLSubdConfusedEdgeRedundancyIE(its);
  ZYLSubdIntersectionEdge* const myTwin = i ? i->GetInter() : nullptr;
  ZYLSubdIntersectionEdge* const itsTwin = j ? j->GetInter() : nullptr;
  auto* const cell = dynamic_cast<ZYLCXEdge*>(GetClass());
  if (!e || !myTwin || !itsTwin || !cell) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 494);
  // Read before the flattening, because it decides both whether limits are absorbed and which twin
  // is set aside.
  const ZYLSubdBoolean c = j->LimitsConfusion();
  // 2.
  if (!i->CreateFlattenedMergedCurve(j, orientation)) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 497);
  if (c == ZYLSubdTrue) i->AbsorbConfusionLimit(j, orientation, ZYLSubdTrue);
  // 3.
  cell->UpdateReportCycle();
  i->PropagateMultiConfused(ZYLSubdTrue);
  j->PropagateMultiConfused(ZYLSubdTrue);
  // The partner of e and its twin are separated in both directions, so neither names the other
  // when the pairs are rearranged.
  j->SetInter(nullptr);
  itsTwin->SetInter(nullptr);
  // 4.
  if (c == ZYLSubdTrue) {
    // When j limited the confusion, i is paired with j's twin and its own former twin is set
    // aside. In the other case i keeps its twin and j's is set aside. _AbsorbRedondant reads the
    // edge set aside through _flattenedIE.
    myTwin->SetInter(nullptr);
    i->SetInter(itsTwin);
    itsTwin->SetInter(i);
    _flattenedIE = myTwin;
  } else {
    _flattenedIE = itsTwin;
  }
  // 5.
  j->SetFlattenedContainerFace(ZYLSubdFalse);
  // The flattened partner is taken out of the results if it is listed there; a missing array or
  // entry is accepted.
  if (results)
    if (const int32_t at = results->Find(j); at >= 0) results->RemoveByIndex(at);
  // The edge e ends here, so the caller must not touch it after this call.
  ZYLSubdConfusedEdgeRedundancyDelete(e);
}

// --- reduction to one point

ZYLSubdIntersectionVertex* ZYLSubdConfusedEdge::ReduceToOnePoint(ZYLSubdEdge* edge,
                                                                 ZYLSubdArrayIntersectionVertexP* vertices) {
  // Both ends need a limit vertex that has a container and a class; otherwise the method raises
  // with nothing changed. It answers the one of the two that stays.
  auto* const startLimit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(GetStartVertex());
  auto* const endLimit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(GetEndVertex());
  ZYLSubdIntersectionVertex* const a = startLimit ? startLimit->GetLimit() : nullptr;
  ZYLSubdIntersectionVertex* const b = endLimit ? endLimit->GetLimit() : nullptr;
  // 1.
  if (!a || !b || !a->GetContainer() || !b->GetContainer()) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 531);
  ZYLCXCell* const aClass = a->GetClass();
  ZYLCXCell* const bClass = b->GetClass();
  if (!aClass || !bClass) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 534);
  // 2. A candidate of the edge's class decides.
  ZYLSubdIntersectionVertex* kept = nullptr;
  // Candidates are searched only if the ends have different classes and an edge is given. One
  // single candidate decides by its class, which must be that of an end. None or several leave the
  // choice to the criteria below.
  if (aClass != bClass && edge) {
    ZYLSubdArrayIntersectionVertexP found(ZYLSubdConfusedEdgeRedundancyCandidates);
    a->FindBestCandidatsInClass(edge, &found);
    b->FindBestCandidatsInClass(edge, &found);
    if (found.GetCount() == 1) {
      ZYLSubdIntersectionVertex* const only = found[0];
      if (!only->GetContainer() || !only->GetClass()) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 543);
      if (only->GetClass() == aClass)
        kept = a;
      else if (only->GetClass() == bClass)
        kept = b;
      else
        ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 549);
    }
  }
  // 3. What each end carries.
  ZYLSubdConfusedEdgeRedundancyCriteria ca, cb;
  const auto describe = [&](ZYLSubdIntersectionVertex* v, ZYLSubdConfusionLimitVertex* limit,
                            ZYLSubdConfusedEdgeRedundancyCriteria& c) {
    // The criteria are collected for both ends before any link is cut, since they depend on the
    // links that step 5 removes. An end that carries nothing raises here, still before any change.
    v->FindSimplificationCriteria(this, limit, &c.leave, &c.cutting, &c.confused, &c.flag);
    if (c.cutting)
      c.kind = ZYLSubdConfusedEdgeRedundancyCriteria::Cutting;
    else if (c.confused)
      c.kind = ZYLSubdConfusedEdgeRedundancyCriteria::Confused;
    else if (c.flag == ZYLSubdTrue)
      c.kind = ZYLSubdConfusedEdgeRedundancyCriteria::Flag;
    else
      ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 563);
  };
  describe(a, startLimit, ca);
  describe(b, endLimit, cb);
  // 4.
  if (!kept) {
    using C = ZYLSubdConfusedEdgeRedundancyCriteria;
    // Matters only when a confused end meets a flag. With both vertices on iso-dimensional
    // containers the confused end is kept; if not, FindBestToKeep chooses.
    const bool bothIso = a->GetIsoDimContainer() == ZYLSubdTrue && b->GetIsoDimContainer() == ZYLSubdTrue;
    // Equal kinds are settled by FindBestToKeep, and a cutting end otherwise beats the other two.
    // For example, Flag for a and Cutting for b keeps b.
    if (ca.kind == cb.kind)
      kept = a->FindBestToKeep(b);
    else if (ca.kind == C::Cutting)
      kept = a;
    else if (cb.kind == C::Cutting)
      kept = b;
    else if (ca.kind == C::Confused)  // against a flag
      kept = bothIso ? a : a->FindBestToKeep(b);
    else  // a flag against a confused edge
      kept = bothIso ? b : a->FindBestToKeep(b);
  }
  // 5.
  if (kept != a && kept != b) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 583);
  ZYLSubdIntersectionVertex* const other = kept == a ? b : a;
  const ZYLSubdConfusedEdgeRedundancyCriteria& mineC = kept == a ? ca : cb;
  const ZYLSubdConfusedEdgeRedundancyCriteria& itsC = kept == a ? cb : ca;
  // The kept vertex loses its own confusion limit of this edge, then the other leaves its vertex.
  // Only after that is the other's remaining load moved, so nothing of this edge is carried along.
  kept->UnlinkFrom(kept == a ? startLimit : endLimit, mineC.leave);
  if (itsC.leave) other->DetachFrom(itsC.leave);
  // One thing moves to the kept vertex, according to the kind of the vertex that goes: its cutting
  // edge, its confusion, or for a flag its links, which fill those still free. The other vertex is
  // not deleted here.
  switch (itsC.kind) {
    case ZYLSubdConfusedEdgeRedundancyCriteria::Cutting:
      other->MoveCuttingEdgeOn(kept, itsC.cutting);
      break;
    case ZYLSubdConfusedEdgeRedundancyCriteria::Confused:
      other->MoveConfusionOn(kept, itsC.confused, dynamic_cast<ZYLSubdBoundingEdge*>(_container), edge, vertices);
      break;
    case ZYLSubdConfusedEdgeRedundancyCriteria::Flag:
      kept->FillFreeLinks(other);
      break;
  }
  return kept;
}

void ZYLSubdConfusedEdge::Simplify(ZYLSubdHomogenizationTable* table, ZYLSubdIntersectionVertex* first,
                                   ZYLSubdIntersectionVertex* second, ZYLSubdEdge* edge,
                                   ZYLSubdArrayIntersectionVertexP* vertices) {
  // The two vertices must be the limits of this edge, because the reduction answers one of its
  // limits and any other result raises at the end.
  if (!first || !second) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 606);
  ZYLSubdIntersectionVertex* const kept = ReduceToOnePoint(edge, vertices);
  if (!kept) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 608);
  ZYLSubdIntersectionVertex* const firstReport = edge ? first->GetReport(edge) : nullptr;
  ZYLSubdIntersectionVertex* const secondReport = edge ? second->GetReport(edge) : nullptr;
  // Both ends reporting to one vertex on the edge means that they already meet there, so its point
  // is unified with the kept one. A report that limits a confusion is left alone.
  if (firstReport && firstReport == secondReport && firstReport->LimitsConfusion() != ZYLSubdTrue &&
      firstReport != kept)
    kept->UnifyPOEC(firstReport);
  const auto reportTo = [&](ZYLSubdIntersectionVertex* report) {
    if (!report || report == kept) return;
    bool inCycle = false;
    // The walk stops on null or on the kept vertex, so it copes with an open chain as well as a
    // closed ring. The report is added only if it was not met.
    for (ZYLSubdIntersectionVertex* at = kept->GetReport(); at && at != kept; at = at->GetReport())
      inCycle = inCycle || at == report;
    if (!inCycle) kept->AddReport(report);
  };
  if (kept == first) {
    // The table may still hold the vertex that goes in its intervals, so it is replaced there by
    // the kept one; a null table skips this.
    if (table) table->ReplaceInIntervals(second, kept);
    reportTo(secondReport);
  } else if (kept == second) {
    if (table) table->ReplaceInIntervals(first, kept);
    reportTo(firstReport);
  } else {
    ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 628);
  }
}

ZYLSubdConfusedEdge* ZYLSubdConfusedEdge::RetrieveAdjacentConfusion() {
  auto* const mine = dynamic_cast<ZYLSubdBoundingEdge*>(_container);
  ZYLSubdFace* const mineFace = mine ? mine->RetrieveFace() : nullptr;
  ZYLSubdBoundingFace* const a = mineFace ? mineFace->IsBoundingFace() : nullptr;
  if (!a) return nullptr;
  // Starts after this edge and stops on coming back to it, so the answer is never the edge itself.
  // The first ring member whose bounding face shares a shell with this one is taken, and null is
  // returned if there is none.
  for (ZYLSubdConfusedEdge* at = _report; at && at != this; at = at->_report) {
    auto* const its = dynamic_cast<ZYLSubdBoundingEdge*>(at->_container);
    ZYLSubdFace* const itsFace = its ? its->RetrieveFace() : nullptr;
    ZYLSubdBoundingFace* const b = itsFace ? itsFace->IsBoundingFace() : nullptr;
    ZYLCXShell* shell = nullptr;
    if (b && a->RetrieveCommonShell(b, shell) >= 1 && shell) return at;
  }
  return nullptr;
}

void ZYLSubdConfusedEdge::DestroySimplified(ZYLSubdArrayIntersectionVertexP* vertices) {
  // 1.
  ZYLSubdEdge* const partner = GetConfusedEdge();
  if (!partner) return;
  ZYLSubdIntersectionEdge* cutting = ZYLSubdConfusedEdgeRedundancyIE(partner);
  // For a partner that is a confusion-limit edge, the intersection edge needed is the one that
  // cuts it.
  if (auto* const limit = dynamic_cast<ZYLSubdConfusionLimitEdge*>(partner))
    cutting = ZYLSubdConfusedEdgeRedundancyIE(limit->RetrieveCuttingEdge());
  if (!cutting) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 651);
  cutting->DestroyCLE(nullptr);
  ZYLSubdIntersectionEdge* const twin = cutting->GetInter();
  if (twin) twin->DestroyCLE(nullptr);
  // 2.
  ZYLSubdConfusedEdge* a = ZYLSubdConfusedEdgeRedundancyCE(twin ? twin->GetConfusedEdge() : nullptr);
  // The rest applies only if the twin's confused edge belongs to a report ring; if not, the work
  // ends with the limit edges destroyed.
  if (!a || !a->_report) return;
  const auto unlinkAndDelete = [](ZYLSubdConfusedEdge* edge) {
    edge->UnlinkConfusedEdge();
    ZYLSubdConfusedEdgeRedundancyDelete(edge);
  };
  while (a) {
    ZYLSubdConfusedEdge* const b = a->RetrieveAdjacentConfusion();
    if (b) {
      // All four limits are checked before either edge is simplified, since the first Simplify
      // already changes vertices.
      if (!LimitOf(a->GetStartVertex()) || !LimitOf(a->GetEndVertex()) || !LimitOf(b->GetStartVertex()) ||
          !LimitOf(b->GetEndVertex()))
        ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 668);
      // Each edge of an adjacent pair is simplified against the container of the other, so the
      // vertices kept on both sides can be reported to each other.
      a->Simplify(nullptr, LimitOf(a->GetStartVertex()), LimitOf(a->GetEndVertex()),
                  dynamic_cast<ZYLSubdEdge*>(b->_container), vertices);
      b->Simplify(nullptr, LimitOf(b->GetStartVertex()), LimitOf(b->GetEndVertex()),
                  dynamic_cast<ZYLSubdEdge*>(a->_container), vertices);
      // The successor is read before both edges are deleted. If it is one of the two, the ring is
      // used up and the loop ends: in a ring a, b the successor of b is a. In a ring a, b, c it is
      // c, and the loop goes on.
      ZYLSubdConfusedEdge* const next = b->_report;
      unlinkAndDelete(a);
      unlinkAndDelete(b);
      a = next != a && next != b ? next : nullptr;
    } else {
      // An edge without an adjacent one is reduced alone, with no edge to supply candidates or
      // reports.
      a->ReduceToOnePoint(nullptr, vertices);
      ZYLSubdConfusedEdge* const next = a->_report;
      unlinkAndDelete(a);
      a = next != a ? next : nullptr;
    }
  }
}

// --- the cut of the edge and its partner

ZYLSubdStatus ZYLSubdConfusedEdge::EdgeDisconnectInterior(ZYLSubdArrayOccurenceP* pieces,
                                                          ZYLSubdArrayConfusedEdgeP* edges,
                                                          ZYLSubdArrayArrayConfusedEdgePP* groups) {
  if (!pieces) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 690);
  // 1.
  const int32_t count = GetLowerDimContentsCount();
  // Without cutting vertices the edge is its own single piece, and neither the partner nor the
  // journal is involved.
  if (count == 0) {
    pieces->Add(this);
    return ZYLSubdStatusKept;
  }
  // 2-3. Everything is checked before the partner receives anything: a
  // partner with cutting vertices of its own would be cut into more
  // pieces than this edge.
  ZYLSubdEdge* const partner = GetConfusedEdge();
  ZYLSubdBoolean r = ZYLSubdTrue;
  if (partner) {
    if (partner->IsCE() != ZYLSubdTrue) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 701);
    r = RetrieveConfusionRelativeOri();
    if (r != ZYLSubdTrue && r != ZYLSubdFalse) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrInvalidBoolean, 703);
    // The partner is about to receive this edge's cutting vertices, so it must have none of its
    // own.
    if (partner->GetLowerDimContentsCount() != 0) ZYLSubdConfusedEdgeRedundancyIncoherence(704);
  }
  auto* const cell = dynamic_cast<ZYLCXEdge*>(GetClass());
  if (!cell) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 707);
  short o = ZYLSubdUnset;
  // The curve and its orientation are taken before the cut, to be given to the class of each new
  // piece.
  ZYLEdgeCurve* const c = cell->GetCurve(&o);
  // The pieces of a ring edge without a partner have to be returned in edges and groups, so a
  // missing array is refused before the cut.
  if (!partner && _report && (!edges || !groups)) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 710);
  if (partner) partner->ReportContents(this, r, ZYLSubdFalse);
  // 4.
  const int32_t first = pieces->GetCount();
  // The array may already hold pieces of other edges, so the new ones are addressed from first:
  // with 4 entries before and 3 pieces, piece(0) is entry 4.
  const ZYLSubdStatus s = CutSelfOnVertices(pieces);
  const int32_t n = pieces->GetCount() - first;
  const auto piece = [&](int32_t i) { return static_cast<ZYLSubdEdge*>((*pieces)[first + i]); };
  if (partner) {
    // 5. Both cuts are compared, and the pieces checked, before any is
    // linked.
    ZYLSubdArrayOccurenceP its(ZYLSubdConfusedEdgeRedundancyPartnerPieces);
    const ZYLSubdStatus t = partner->CutSelfOnVertices(&its);
    // The two cuts must agree in status and count, since the pieces are paired one to one below.
    if (t != s || its.GetCount() != n) ZYLSubdConfusedEdgeRedundancyIncoherence(720);
    if (s != ZYLSubdStatusKept)
      for (int32_t i = 0; i < n; ++i)
        if (piece(i)->GetClass() || static_cast<ZYLSubdEdge*>(its[i])->GetClass())
          ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 724);
    if (t == ZYLSubdStatusReplaced) {
      // Its pieces already exist, so the old partner can go; the pointer must not be used after
      // this.
      partner->Isolate();
      delete partner;
    }
    if (s != ZYLSubdStatusKept)
      for (int32_t i = 0; i < n; ++i) {
        ZYLSubdEdge* const p = piece(i);
        // The partner's pieces are numbered along the partner. When it runs the opposite way, the
        // first piece here faces its last one.
        auto* const q = static_cast<ZYLSubdEdge*>(its[ZYLSubdConfusedEdgeRedundancyMatch(i, n, r)]);
        p->LinkConfusedEdge(q, r);
        auto* const confused = ZYLSubdConfusedEdgeRedundancyCE(p);
        if (!confused) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 734);
        confused->BuildClass(c, o, c, o, nullptr);
      }
  } else if (s == ZYLSubdStatusReplaced) {
    // 6.
    ZYLCXBody* const body = GetParameters()->GetActiveBody();
    if (!body) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 740);
    // All pieces are checked to be without a class before the first edge is created in the body.
    for (int32_t i = 0; i < n; ++i)
      if (piece(i)->GetClass()) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 742);
    for (int32_t i = 0; i < n; ++i) {
      ZYLCXEdge* const made = body->CreateEdgeInContainer();
      made->SetCurve(c, o);
      made->LinkOccurence(piece(i));
    }
    if (_report) {
      // The unique_ptr frees the array if a piece turns out not to be a confused edge; release
      // later passes its ownership to groups.
      auto ring = std::make_unique<ZYLSubdArrayConfusedEdgeP>(ZYLSubdConfusedEdgeRedundancyRingPieces);
      for (int32_t i = 0; i < n; ++i) {
        auto* const confused = ZYLSubdConfusedEdgeRedundancyCE(piece(i));
        if (!confused) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 751);
        ring->Add(confused);
      }
      // Both arrays grow together, so the entry at one index of groups holds the pieces of the
      // edge at that index of edges.
      edges->Add(this);
      groups->Add(ring.release());
    }
  }
  // 7. Each piece's class follows its ends; the journal.
  ZYLListPtrZYLGeometry representatives;
  for (int32_t i = 0; i < n; ++i) {
    auto* const pieceClass = dynamic_cast<ZYLCXEdge*>(piece(i)->GetClass());
    if (!pieceClass) ZYLSubdConfusedEdgeRedundancyRaise(ZYLSubdErrAbort, 761);
    // A frozen class keeps its vertex references; the others are updated to the ends of their
    // piece.
    if (!pieceClass->IsFrozen()) pieceClass->UpdateRefToVertices(piece(i));
    representatives.Append(pieceClass->GetCellInterface());
  }
  ZYLSubdParameters* const parameters = GetParameters();
  ZYLKRNJournalList* const journal = parameters->GetJournal();
  auto* const mineClass = dynamic_cast<ZYLCXEdge*>(GetClass());
  // The journal records one modification from this edge's class to the classes of its pieces. It
  // needs a journal, edge journalling turned on and a class on this edge, and is skipped without
  // error if one is absent.
  if (journal && parameters->GetEdgeJournalling() == ZYLSubdTrue && mineClass) {
    ZYLListPtrZYLGeometry origin;
    origin.Append(mineClass->GetCellInterface());
    journal->Report(ZYLKRNJournalItem::Modification2, origin, representatives);
  }
  // On Replaced this edge still exists although its partner was deleted above, so its removal is
  // left to the caller.
  return s;
}
