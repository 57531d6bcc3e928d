// The confusion-limit edge's own operations: its answers through its
// limit, its isolation and destruction, its positioning in a confused
// face, its cut alongside its limit and partner, and the collapse of its
// confusion.
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLKRNJournal.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedLoop.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdConfusionLimitEdgeOpsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusionLimitEdge";

// The limit, its intersection edge and the partner are not cut alike.
constexpr uint32_t ZYLSubdConfusionLimitEdgeCutIncoherence = 0x20004;
// The start and end positions against the 2D disconnector disagree.
constexpr uint32_t ZYLSubdConfusionLimitEdgePositionConflict = 0x20006;
// A confusion that the positioning cannot see.
constexpr uint32_t ZYLSubdConfusionLimitEdgeUndetectedConfusion = 0x20010;
// Pieces expected of a cut, as a first capacity.
constexpr int32_t ZYLSubdConfusionLimitEdgePieces = 5;

// The order in which the four slots of a limit are searched for an edge.
constexpr ZYLSubdConfusionLimitType ZYLSubdConfusionLimitEdgeSlotOrder[] = {
    ZYLSubdConfusionLimitPlusPlus, ZYLSubdConfusionLimitPlusMinus, ZYLSubdConfusionLimitMinusMinus,
    ZYLSubdConfusionLimitMinusPlus};

[[noreturn]] void ZYLSubdConfusionLimitEdgeRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConfusionLimitEdgeOpsSource, line);
}

[[noreturn]] void ZYLSubdConfusionLimitEdgeIncoherence(int line) {
  ZYLTopRaise(new ZYLSubdDisconnectIntError(ZYLSubdConfusionLimitEdgeCutIncoherence),
              ZYLSubdConfusionLimitEdgeOpsSource, line);
}

// The slot of limit that holds edge, or unset when none does.
ZYLSubdConfusionLimitType ZYLSubdConfusionLimitEdgeSlotOf(const ZYLSubdIntersectionEdge* limit,
                                                          const ZYLSubdConfusionLimitEdge* edge) {
  for (ZYLSubdConfusionLimitType type : ZYLSubdConfusionLimitEdgeSlotOrder)
    if (limit->GetConfusionLimitEdgeFromType(type) == edge) return type;
  return ZYLSubdConfusionLimitUnset;
}

// Piece i of one cut goes with piece i (r = 1) or n - 1 - i (r = -1) of
// the other.
int32_t ZYLSubdConfusionLimitEdgeMatch(int32_t i, int32_t n, ZYLSubdBoolean r) {
  return r == ZYLSubdTrue ? i : n - 1 - i;
}

// The edge curve on one side of limit, with its orientation against the
// limit's (2 and null without one; an orientation other than 1 or -1
// raises 0x20006).
ZYLSubdEdgeCurve* ZYLSubdConfusionLimitEdgeSide(ZYLSubdIntersectionEdge* limit, ZYLSubdEdgeCurve* side,
                                                ZYLSubdBoolean& orientation) {
  if (!side) {
    orientation = ZYLSubdUnset;
    return nullptr;
  }
  const ZYLSubdBoolean o = ZYLSubdOrientationProduct(side->GetOriVsClass(), limit->GetOriVsClass());
  if (!ZYLSubdIsOrientation(o)) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  orientation = o;
  return side;
}

void ZYLSubdConfusionLimitEdgeDelete(ZYLSubdOccurence* occurrence) {
  occurrence->Isolate();
  delete occurrence;
}

// What one end of a destroyed edge leaves: the side of the end's
// intersection vertex that the limit's end held, and the intersection
// vertex of this edge's end that held this edge's end on the same side.
struct ZYLSubdConfusionLimitEdgeEndRelease {
  ZYLSubdIntersectionVertex* vertex = nullptr;  // the limit end's intersection vertex
  ZYLSubdIntersectionVertex* mine = nullptr;    // this edge's end's intersection vertex
  bool left = false;
  bool release = false;
  // The slot of vertex holding the partner's end there (with a partner).
  ZYLSubdConfusionLimitType partnerSlot = ZYLSubdConfusionLimitUnset;
  // The vertex holding that slot: vertex, or the other vertex of its
  // concrete vertex that limits the partner there.
  ZYLSubdIntersectionVertex* partnerHolder = nullptr;
};

// The vertex holding the partner's end g where a limit ends on vertex:
// vertex itself; else, at the closing vertex of a loop of one use closed
// on itself, whose copy keeps one limit vertex on each end of the use
// while the limit's pieces meet on one vertex there, the other of the two:
// one of vertex's concrete vertex that limits the confusion only (no
// twin, no intersection edge ending or starting at it). Null otherwise.
ZYLSubdIntersectionVertex* ZYLSubdConfusionLimitEdgePartnerHolder(ZYLSubdIntersectionVertex* vertex,
                                                                  ZYLSubdConfusionLimitVertex* g) {
  ZYLSubdIntersectionVertex* const held = g ? g->GetLimit() : nullptr;
  if (!held || held == vertex) return held;
  if (!held->GetClass() || held->GetClass() != vertex->GetClass()) return nullptr;
  if (held->GetInter() || held->GetLeft() || held->GetRight()) return nullptr;
  return held;
}

}  // namespace

// --- answers of the bounding edge that go through the limit

ZYLSubdOccurence* ZYLSubdConfusionLimitEdge::CloneSelf() {
  auto* clone = new ZYLSubdConfusionLimitEdge();
  clone->SetSupportCurve(GetSupportCurve());
  clone->SetOriVsClass(GetOriVsClass());
  clone->SetEdgeDomain(RetrieveEdgeDomain());
  clone->SetOriVsEdgeDomain(GetOriVsEdgeDomain());
  clone->_propagatedPosition = _propagatedPosition;
  return clone;
}

ZYLSubdOccurence* ZYLSubdConfusionLimitEdge::RetrieveIntersector() {
  if (!_limit) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  return _limit->RetrieveIntersector();
}

ZYLSubdPosition ZYLSubdConfusionLimitEdge::RetrievePositionVs2DDisconnector() { return _propagatedPosition; }

namespace {

// A confusion-limit edge stands for its limit's class. It takes a class of
// its own only by being linked as the partner of a confused edge, and then
// it is the same one; any other class is an inconsistency.
void ZYLSubdConfusionLimitEdgeCheckOwnClass(ZYLCXCell* own, ZYLSubdIntersectionEdge* limit, int line) {
  ZYLCXCell* const limitClass = limit ? limit->GetClass() : nullptr;
  if (own && own != limitClass) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, line);
}

}  // namespace

ZYLCXCell* ZYLSubdConfusionLimitEdge::RetrieveClass() {
  ZYLSubdConfusionLimitEdgeCheckOwnClass(GetClass(), _limit, __LINE__);
  return _limit ? _limit->GetClass() : nullptr;
}

ZYLSubdOccurence* ZYLSubdConfusionLimitEdge::RetrieveClassifiableOcc() {
  ZYLSubdConfusionLimitEdgeCheckOwnClass(GetClass(), _limit, __LINE__);
  return _limit;
}

ZYLSubdBoolean ZYLSubdConfusionLimitEdge::RetrieveOriVsLimit() {
  if (!_limit) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  return ZYLSubdOrientationProduct(_limit->GetOriVsClass(), GetOriVsClass());
}

ZYLSubdEdgeCurve* ZYLSubdConfusionLimitEdge::RetrieveLeft(ZYLSubdBoolean& orientation) {
  if (!_limit) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrLinkBroken, __LINE__);
  return ZYLSubdConfusionLimitEdgeSide(_limit, _limit->GetLeft(), orientation);
}

ZYLSubdEdgeCurve* ZYLSubdConfusionLimitEdge::RetrieveRight(ZYLSubdBoolean& orientation) {
  if (!_limit) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrLinkBroken, __LINE__);
  return ZYLSubdConfusionLimitEdgeSide(_limit, _limit->GetRight(), orientation);
}

void ZYLSubdConfusionLimitEdge::RetrieveLeftRight(ZYLSubdArrayOccurenceP* faces, ZYLSubdBoundingEdge** left,
                                                  ZYLSubdBoundingEdge** right, int build) {
  if (!_limit) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrLinkBroken, __LINE__);
  if (!left || !right) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  *left = _limit->GetLeft();
  *right = _limit->GetRight();
  if (*left || *right) return;
  ZYLSubdIntersectionEdge* inter = _limit->GetInter();
  if (!inter) {
    _RetrieveLeftRight(faces, left, right, build);
    return;
  }
  if (inter->GetIsoDimContainer() != ZYLSubdTrue) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdEdge* confused = inter->GetConfusedEdge();
  if (!confused) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBoundingEdge* border = confused->RetrieveBorder();
  auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(border);
  if (!curve) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  *left = border;
  *right = curve->GetAdjacentEdge(GetParameters()->GetActiveShell(), build);
}

ZYLSubdOccurence* ZYLSubdConfusionLimitEdge::RetrieveConfusedFace(ZYLSubdFace* face) {
  ZYLSubdFace* mine = ZYLSubdBoundingEdge::RetrieveFace();
  if (!mine || !face || mine->GetContainer() != static_cast<ZYLSubdOccurence*>(face)) return nullptr;
  ZYLSubdFace* confused = mine->GetConfusedFace();
  return confused ? confused->GetContainer() : nullptr;
}

ZYLSubdBoolean ZYLSubdConfusionLimitEdge::RetrieveOriVsMaterial() { return ZYLSubdBoundingEdge::RetrieveOriVsMaterial(); }

// --- isolation and destruction

void ZYLSubdConfusionLimitEdge::Isolate() {
  // The slot is found first: a broken link leaves the edge as it was.
  ZYLSubdConfusionLimitType slot = ZYLSubdConfusionLimitUnset;
  if (_limit) {
    slot = ZYLSubdConfusionLimitEdgeSlotOf(_limit, this);
    if (slot == ZYLSubdConfusionLimitUnset) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrLinkBroken, __LINE__);
  }
  ZYLSubdBoundingEdge::Isolate();
  if (_limit) {
    _limit->SetConfusionLimitEdgeFromType(slot, nullptr);
    _limit = nullptr;
  }
}

void ZYLSubdConfusionLimitEdge::Destroy(ZYLSubdArrayOccurenceP*) {
  ZYLSubdIntersectionEdge* const limit = _limit;
  if (!limit) {
    Isolate();
    return;
  }
  ZYLSubdEdge* const partner = limit->GetConfusedEdge();
  const ZYLSubdBoolean r = partner ? limit->RetrieveConfusionRelativeOri() : ZYLSubdUnset;
  // Every check of both ends first.
  const auto plan = [&](ZYLSubdBoundingVertex* limitEnd, ZYLSubdBoundingVertex* mineEnd, bool atStart) {
    ZYLSubdConfusionLimitEdgeEndRelease end;
    if (!limitEnd || !mineEnd) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
    end.vertex = limitEnd->GetInter();
    // An end whose intersection vertex the disconnection already consumed
    // (a cut end) holds nothing to release, on this edge neither.
    if (!end.vertex) {
      if (mineEnd->GetInter()) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
      return end;
    }
    ZYLSubdBoundingVertex* const l = end.vertex->GetLeft();
    ZYLSubdBoundingVertex* const rr = end.vertex->GetRight();
    if (!l && !rr) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
    if (l && rr) return end;
    end.left = l != nullptr;
    if ((end.left ? l : rr) != limitEnd) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrLinkBroken, __LINE__);
    end.mine = mineEnd ? mineEnd->GetInter() : nullptr;
    if (!end.mine) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdBoundingVertex* const same = end.left ? end.mine->GetLeft() : end.mine->GetRight();
    ZYLSubdBoundingVertex* const other = end.left ? end.mine->GetRight() : end.mine->GetLeft();
    if (!same || other) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
    if (same != mineEnd) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrLinkBroken, __LINE__);
    if (partner) {
      if (!ZYLSubdIsOrientation(r)) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrInvalidBoolean, __LINE__);
      // The partner's end at this end of the limit must be one of the
      // limits of the end's intersection vertex (or of its other vertex
      // at a closing vertex, ZYLSubdConfusionLimitEdgePartnerHolder).
      const bool start = atStart == (r == ZYLSubdTrue);
      auto* g = dynamic_cast<ZYLSubdConfusionLimitVertex*>(start ? partner->GetStart() : partner->GetEnd());
      end.partnerHolder = ZYLSubdConfusionLimitEdgePartnerHolder(end.vertex, g);
      for (ZYLSubdConfusionLimitType type : ZYLSubdConfusionLimitEdgeSlotOrder)
        if (g && end.partnerHolder && end.partnerHolder->GetConfusionLimitVertexFromType(type) == g)
          end.partnerSlot = type;
      if (end.partnerSlot == ZYLSubdConfusionLimitUnset) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrLinkBroken, __LINE__);
    }
    end.release = true;
    return end;
  };
  const ZYLSubdConfusionLimitEdgeEndRelease ends[2] = {plan(limit->GetStart(), GetStart(), true),
                                                       plan(limit->GetEnd(), GetEnd(), false)};
  for (int k = 0; k < 2; ++k) {
    const ZYLSubdConfusionLimitEdgeEndRelease& end = ends[k];
    if (!end.release) continue;
    ZYLSubdBoundingVertex* const held = end.left ? end.vertex->GetLeft() : end.vertex->GetRight();
    ZYLSubdBoundingVertex* const mine = end.left ? end.mine->GetLeft() : end.mine->GetRight();
    if (end.left) {
      end.vertex->SetLeft(nullptr);
      end.mine->SetLeft(nullptr);
    } else {
      end.vertex->SetRight(nullptr);
      end.mine->SetRight(nullptr);
    }
    held->SetInter(nullptr);
    mine->SetInter(nullptr);
    if (partner) end.partnerHolder->UnlinkConfusionLimitVertexFromType(end.partnerSlot);
    end.mine->CreatePointSolution(end.vertex);
  }
  // This edge leaves its limit's slot before the limit goes, so that
  // nothing is cleared in a deleted limit.
  Isolate();
  limit->Destroy(nullptr);
  delete limit;
}

void ZYLSubdConfusionLimitEdge::IsolateMultiConfused() {
  const auto leaveDomain = [](ZYLSubdConfusionLimitEdge* edge) {
    if (ZYLCXEdgeDomain* domain = edge->RetrieveEdgeDomain()) {
      domain->RemoveEdge(edge);
      edge->SetEdgeDomain(nullptr);
    }
  };
  ZYLSubdIntersectionEdge* const limit = _limit;
  if (!limit) {
    leaveDomain(this);
    Isolate();
    return;
  }
  ZYLSubdIntersectionEdge* const inter = limit->GetInter();
  ZYLSubdConfusionLimitEdge* homologue = nullptr;
  if (inter) {
    homologue = inter->GetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitTypeSwap(limit->RetrieveLimitType(this)));
    if (!homologue || !homologue->RetrieveEdgeDomain()) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  }
  if (homologue) {
    leaveDomain(homologue);
    ZYLSubdConfusionLimitEdgeDelete(homologue);
  }
  leaveDomain(this);
  Isolate();
  const ZYLSubdBoolean a = limit->LimitsConfusion();
  if (inter) {
    if (limit->GetConfusedEdge() && inter->GetConfusedEdge()) return;
    const ZYLSubdBoolean c = inter->LimitsConfusion();
    if (a != c) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
    if (a == ZYLSubdFalse) {
      limit->SetInter(nullptr);
      inter->SetInter(nullptr);
      ZYLSubdConfusionLimitEdgeDelete(limit);
      ZYLSubdConfusionLimitEdgeDelete(inter);
    }
    return;
  }
  if (a != ZYLSubdFalse) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdConfusionLimitEdgeDelete(limit);
}

void ZYLSubdConfusionLimitEdge::DestroyDegeneratedEdge() {
  ZYLSubdIntersectionEdge* const limit = _limit;
  ZYLSubdIntersectionEdge* const inter = limit ? limit->GetInter() : nullptr;
  if (!inter) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  limit->DestroyCLE(this);
  inter->DestroyCLE(nullptr);
  limit->Destroy(nullptr);
  delete limit;
  _limit = nullptr;
}

void ZYLSubdConfusionLimitEdge::DestroyMultiConfused() {
  ZYLSubdEdge* const partner = GetConfusedEdge();
  if (!partner) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  // Only limit edges (their limit) and intersection edges (themselves)
  // have a cutting edge: a confused edge lies on its container and is cut
  // by nothing of its own, so such a partner is refused like a missing
  // cutting edge, before anything changes.
  ZYLSubdIntersectionEdge* cutting = nullptr;
  if (auto* limit = dynamic_cast<ZYLSubdConfusionLimitEdge*>(partner))
    cutting = limit->GetLimit();
  else if (partner->IsIE() == ZYLSubdTrue)
    cutting = static_cast<ZYLSubdIntersectionEdge*>(partner);
  if (!cutting || cutting->GetInter()) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  Flatten(cutting, ZYLSubdFalse);
  ZYLSubdConfusionLimitEdgeDelete(partner);
}

// --- positions against the 2D disconnector

void ZYLSubdConfusionLimitEdge::PropagatePositionVs2DDisconnector() {
  const ZYLSubdPosition p = _propagatedPosition;
  if (p == ZYLSubdPosIn || p == ZYLSubdPosOut || p == ZYLSubdPosUnknown || p == ZYLSubdPosBoundary) return;
  if (p != ZYLSubdPosUnset) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBoundingVertex* const start = GetStart();
  ZYLSubdBoundingVertex* const end = GetEnd();
  if (!start || !end) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  const ZYLSubdPosition b = start->RetrievePositionVs2DDisconnector();
  const ZYLSubdPosition c = end->RetrievePositionVs2DDisconnector();
  const auto known = [](ZYLSubdPosition q) { return q == ZYLSubdPosIn || q == ZYLSubdPosOut; };
  if (known(b)) {
    if (known(c) && c != b)
      ZYLTopRaise(new ZYLSubdPropagatePositionIntError(ZYLSubdConfusionLimitEdgePositionConflict),
                  ZYLSubdConfusionLimitEdgeOpsSource, __LINE__);
    // An end on the boundary (a corner where the confusion meets the
    // other face's boundary) tells nothing more and stops the propagation.
    _propagatedPosition = b;
    if (c == ZYLSubdPosUnknown || c == ZYLSubdPosUnset) end->PropagatePositionVs2DDisconnector();
    return;
  }
  if (known(c)) {
    _propagatedPosition = c;
    start->PropagatePositionVs2DDisconnector();
    return;
  }
  const auto open = [](ZYLSubdPosition q) {
    return q == ZYLSubdPosUnknown || q == ZYLSubdPosBoundary || q == ZYLSubdPosUnset;
  };
  if (!open(b) || !open(c)) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrInvalidPosition, __LINE__);
  if (b == c && (b == ZYLSubdPosUnknown || b == ZYLSubdPosBoundary)) _propagatedPosition = ZYLSubdPosUnknown;
}

ZYLSubdPosition ZYLSubdConfusionLimitEdge::IsPositionnedByConfusedFace(ZYLSubdOccurence* face) {
  // 1. Along a partner, or multi-confused: on the boundary.
  if (GetConfusedEdge() || GetMultiConfused() == ZYLSubdTrue) {
    _propagatedPosition = ZYLSubdPosBoundary;
    return _propagatedPosition;
  }
  // 2. Known, or computed by the face.
  if (_propagatedPosition == ZYLSubdPosBoundary)
    ZYLSubdConfusionLimitEdgeRaise(ZYLSubdConfusionLimitEdgeUndetectedConfusion, __LINE__);
  if (_propagatedPosition != ZYLSubdPosIn && _propagatedPosition != ZYLSubdPosOut) {
    auto* confused = dynamic_cast<ZYLSubdFace*>(face);
    if (!confused) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
    const ZYLSubdPosition computed = confused->MathematicalCalculatePosition(this);
    if (computed == ZYLSubdPosBoundary)
      ZYLSubdConfusionLimitEdgeRaise(ZYLSubdConfusionLimitEdgeUndetectedConfusion, __LINE__);
    if (computed != ZYLSubdPosIn && computed != ZYLSubdPosOut)
      ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrInvalidPosition, __LINE__);
    auto* loop = dynamic_cast<ZYLSubdConfusedLoop*>(RetrieveEdgeDomain());
    if (!loop) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
    _propagatedPosition = computed;
    loop->PropagatePositionVs2DDisconnector();
  }
  // 3. Inside, the limit lies in the face; outside, the edge leaves its
  // domain.
  if (_propagatedPosition == ZYLSubdPosIn) {
    if (!_limit || !face) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
    face->LinkLowerDimContent(_limit);
  } else {
    SetEdgeDomain(nullptr);
  }
  return _propagatedPosition;
}

// --- boundary and interior disconnection

void ZYLSubdConfusionLimitEdge::DisconnectBoundary() {
  ZYLSubdBoundingVertex* const start = GetStart();
  ZYLSubdBoundingVertex* const end = GetEnd();
  const bool touched = (start && start->GetIsoDimContentsCount() > 0) || (end && end->GetIsoDimContentsCount() > 0);
  if (!touched) return;
  if (!_limit) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  if (ZYLSubdIntersectionEdge* inter = _limit->GetInter()) inter->CutConfusionLimitsAndConfusedBoundary(this);
  _limit->CutConfusionLimitsAndConfusedBoundary(this);
}

ZYLSubdStatus ZYLSubdConfusionLimitEdge::DisconnectInterior(ZYLSubdArrayOccurenceP* results) {
  return EdgeDisconnectInterior(results, nullptr, nullptr);
}

ZYLSubdStatus ZYLSubdConfusionLimitEdge::EdgeDisconnectInterior(ZYLSubdArrayOccurenceP* results,
                                                                ZYLSubdArrayConfusedEdgeP* edges,
                                                                ZYLSubdArrayArrayConfusedEdgePP* groups) {
  // 1. The limit's class.
  if (!results) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdIntersectionEdge* const limit = _limit;
  auto* const cell = limit ? dynamic_cast<ZYLCXEdge*>(limit->GetClass()) : nullptr;
  if (!cell) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  const int32_t first = results->GetCount();
  ZYLSubdStatus status = ZYLSubdStatusKept;
  if (GetLowerDimContentsCount() == 0 && GetIsoDimContentsCount() == 0) {
    // 2. Nothing to cut.
    results->Add(this);
  } else {
    // 3. The limit, its intersection edge and the partner are cut at this
    // edge's vertices. Each of the companions receives them: with cutting
    // vertices of its own it would be cut into another number of pieces.
    // That is refused before anything is reported, cut or linked.
    ZYLSubdIntersectionEdge* const inter = limit->GetInter();
    ZYLSubdEdge* const partner = GetConfusedEdge();
    if (partner && partner->GetLowerDimContentsCount() != 0) ZYLSubdConfusionLimitEdgeIncoherence(__LINE__);
    if (inter && inter->GetLowerDimContentsCount() != 0) ZYLSubdConfusionLimitEdgeIncoherence(__LINE__);
    if (limit->GetLowerDimContentsCount() != 0) ZYLSubdConfusionLimitEdgeIncoherence(__LINE__);
    const ZYLSubdBoolean r = partner ? RetrieveConfusionRelativeOri() : ZYLSubdUnset;
    if (partner && !ZYLSubdIsOrientation(r)) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    const ZYLSubdBoolean ri = inter ? limit->RetrieveInterRelativeOri() : ZYLSubdUnset;
    const ZYLSubdConfusionLimitType slot = ZYLSubdConfusionLimitEdgeSlotOf(limit, this);
    if (slot == ZYLSubdConfusionLimitUnset) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
    short o = ZYLSubdUnset;
    ZYLEdgeCurve* const curve = cell->GetCurve(&o);
    SortVerticesContents();
    ZYLSubdArrayOccurenceP limitPieces(ZYLSubdConfusionLimitEdgePieces);
    ZYLSubdArrayOccurenceP interPieces(ZYLSubdConfusionLimitEdgePieces);
    ZYLSubdArrayOccurenceP partnerPieces(ZYLSubdConfusionLimitEdgePieces);
    // a. The partner.
    ZYLSubdStatus partnerStatus = ZYLSubdStatusKept;
    if (partner) {
      partner->ReportContents(this, r, ZYLSubdFalse);
      partnerStatus = partner->CutSelfOnVertices(&partnerPieces);
    }
    // b. The limit's intersection edge.
    ZYLSubdStatus interStatus = ZYLSubdStatusKept;
    if (inter) interStatus = inter->CutConfusionLimitsAndConfused(this, &interPieces, edges, groups);
    // c. The limit, and this edge's pieces in it.
    status = limit->CutConfusionLimitsAndConfused(this, &limitPieces, edges, groups);
    const int32_t n = limitPieces.GetCount();
    for (int32_t i = 0; i < n; ++i) {
      auto* piece = static_cast<ZYLSubdIntersectionEdge*>(limitPieces[i]);
      ZYLSubdConfusionLimitEdge* mine = piece->GetConfusionLimitEdgeFromType(slot);
      if (!mine) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
      results->Add(mine);
    }
    // Every count is compared before anything is linked.
    if (inter && (interStatus != status || interPieces.GetCount() != n)) ZYLSubdConfusionLimitEdgeIncoherence(__LINE__);
    if (partner && (partnerStatus != status || partnerPieces.GetCount() != n))
      ZYLSubdConfusionLimitEdgeIncoherence(__LINE__);
    // d. The limit's pieces with the intersection edge's.
    if (inter) {
      if (interStatus == ZYLSubdStatusReplaced) {
        ZYLSubdConfusionLimitEdgeDelete(inter);
        for (int32_t i = 0; i < n; ++i) {
          auto* piece = static_cast<ZYLSubdIntersectionEdge*>(limitPieces[i]);
          piece->LinkInter(static_cast<ZYLSubdIntersectionEdge*>(interPieces[ZYLSubdConfusionLimitEdgeMatch(i, n, ri)]),
                           ri);
          if (!piece->GetClass()) piece->BuildClass(curve, o, nullptr, nullptr);
        }
      }
    }
    // e. The signs on the class's curve.
    for (int32_t i = 0; i < n; ++i) static_cast<ZYLSubdIntersectionEdge*>(limitPieces[i])->UpdateSigns(curve);
    // f. This edge's pieces with the partner's.
    if (partner && partnerStatus == ZYLSubdStatusReplaced) {
      // A piece's class is its limit piece's: every piece has one before
      // the partner goes.
      for (int32_t i = first; i < results->GetCount(); ++i)
        if (!static_cast<ZYLSubdEdge*>((*results)[i])->RetrieveClass())
          ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
      ZYLSubdConfusionLimitEdgeDelete(partner);
      for (int32_t i = first; i < results->GetCount(); ++i) {
        auto* piece = static_cast<ZYLSubdEdge*>((*results)[i]);
        piece->LinkConfusedEdge(
            static_cast<ZYLSubdEdge*>(partnerPieces[ZYLSubdConfusionLimitEdgeMatch(i - first, n, r)]), r);
      }
    }
  }
  // 4. The classes of the pieces, and the journal.
  ZYLListPtrZYLGeometry representatives;
  for (int32_t i = first; i < results->GetCount(); ++i) {
    auto* piece = static_cast<ZYLSubdEdge*>((*results)[i]);
    auto* pieceClass = dynamic_cast<ZYLCXEdge*>(piece->RetrieveClass());
    if (!pieceClass) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
    if (!pieceClass->IsFrozen()) pieceClass->UpdateRefToVertices(piece);
    representatives.Append(pieceClass->GetCellInterface());
  }
  ZYLSubdParameters* const parameters = GetParameters();
  ZYLKRNJournalList* const journal = parameters->GetJournal();
  if (journal && parameters->GetEdgeJournalling() == ZYLSubdTrue) {
    ZYLListPtrZYLGeometry origin;
    origin.Append(cell->GetCellInterface());
    if (representatives.Size() != 1)
      journal->Report(ZYLKRNJournalItem::Modification2, origin, representatives);
    else if (representatives[1] != cell->GetCellInterface())
      journal->Report(ZYLKRNJournalItem::Modification, origin, representatives);
  }
  // 5. A cut limit goes.
  if (status == ZYLSubdStatusReplaced) ZYLSubdConfusionLimitEdgeDelete(limit);
  return status;
}

// --- separation and position of other cells

void ZYLSubdConfusionLimitEdge::Separate(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* results) {
  if (!other) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  if (other->IsSeparatedByConfusionLimitEdge(this, results) == ZYLSubdStatusReplaced)
    ZYLSubdConfusionLimitEdgeDelete(other);
}

void ZYLSubdConfusionLimitEdge::Position(ZYLSubdOccurence* other, ZYLSubdPosition& position) {
  if (!other) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  position = other->IsPositionnedByConfusionLimitEdge(this);
}

// --- multi-confusion and flattening

void ZYLSubdConfusionLimitEdge::SetFlattenedContainerFace(ZYLSubdBoolean flattened) {
  if (ZYLSubdFace* face = ZYLSubdBoundingEdge::RetrieveFace()) face->SetFlattened(flattened);
  if (!_limit) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  const auto containerFace = [](ZYLSubdEdge* edge) {
    auto* face = edge ? dynamic_cast<ZYLSubdBoundingEdge*>(edge->GetContainer()) : nullptr;
    ZYLSubdFace* result = face ? face->RetrieveFace() : nullptr;
    if (!result) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
    return result;
  };
  if (ZYLSubdEdge* partner = _limit->GetConfusedEdge()) {
    if (_limit->GetInter()) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
    containerFace(partner)->SetFlattened(flattened);
    return;
  }
  ZYLSubdIntersectionEdge* inter = _limit->GetInter();
  if (!inter) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  if (ZYLSubdEdge* confused = inter->GetConfusedEdge()) containerFace(confused)->SetFlattened(flattened);
}

void ZYLSubdConfusionLimitEdge::PropagateMultiConfused(ZYLSubdBoolean value) {
  if (_limit)
    _limit->PropagateMultiConfused(value);
  else
    SetMultiConfused(value);
  ZYLSubdEdge* const partner = GetConfusedEdge();
  if (!partner) return;
  // The partner propagates without coming back here; its link is set back
  // on every exit.
  struct Relink {
    ZYLSubdEdge* partner;
    ZYLSubdEdge* self;
    ~Relink() { partner->SetConfusedEdge(self); }
  } relink{partner, this};
  partner->SetConfusedEdge(nullptr);
  partner->PropagateMultiConfused(value);
}

void ZYLSubdConfusionLimitEdge::SetMultiConfusedOnHomologue(ZYLSubdBoolean value) {
  if (!_limit) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdIntersectionEdge* inter = _limit->GetInter();
  if (!inter) return;
  ZYLSubdConfusionLimitEdge* homologue =
      inter->GetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitTypeSwap(_limit->RetrieveLimitType(this)));
  if (!homologue) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  homologue->SetMultiConfused(value);
}

ZYLSubdBoolean ZYLSubdConfusionLimitEdge::CalculateConfusion(ZYLSubdEdge* other, ZYLPointOnEdgeCurve* first,
                                                             ZYLPointOnEdgeCurve* second, ZYLPointOnEdgeCurve* third,
                                                             ZYLPointOnEdgeCurve* fourth,
                                                             ZYLSubdIntersectionVertex* vertex,
                                                             ZYLSubdConfusionLimitType type,
                                                             ZYLSubdIntersectionVertex*& end,
                                                             ZYLPointOnEdgeCurve*& firstDistance,
                                                             ZYLPointOnEdgeCurve*& secondDistance, ZYLSubdBoolean& flag) {
  if (!other || !vertex) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdIntersectionVertex* found = nullptr;
  const ZYLSubdBoolean answer =
      other->ConfusionIsCalculatedOnEdge(this, third, fourth, first, second, vertex->GetInter(),
                                         ZYLSubdConfusionLimitTypeSwap(type), found, secondDistance, firstDistance, flag);
  if (found) end = found->GetInter();
  return answer;
}

void ZYLSubdConfusionLimitEdge::Flatten(ZYLSubdIntersectionEdge* edge, ZYLSubdBoolean orientation) {
  // Every check first.
  ZYLSubdIntersectionEdge* const limit = _limit;
  if (!edge || !limit) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdIntersectionEdge* const inter = limit->GetInter();
  ZYLSubdEdge* const partner = GetConfusedEdge();
  if (!partner) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  // edge lies along the partner: the pair's relative orientation is edge's
  // against the limit.
  const ZYLSubdBoolean r = RetrieveConfusionRelativeOri();
  if (!ZYLSubdIsOrientation(r)) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  if (orientation != ZYLSubdFalse) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  if (!inter || !inter->GetClass() || edge->GetInter()) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  const ZYLSubdBoolean ri = limit->RetrieveInterRelativeOri();
  const ZYLSubdConfusionLimitType d = limit->RetrieveLimitType(this);
  const ZYLSubdConfusionLimitType n = ZYLSubdConfusionLimitTopoRetrieve(d, r, ZYLSubdTrue);
  // The partner's slot is emptied before this edge takes type n: only
  // another limit edge there is refused.
  if (ZYLSubdConfusionLimitEdge* held = edge->GetConfusionLimitEdgeFromType(n);
      held && held != static_cast<ZYLSubdEdge*>(partner))
    ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdConfusionLimitEdge* const flattened = inter->GetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitTypeSwap(d));
  if (!flattened) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
  // The twins of the limit's ends, crossed when the edge runs against its
  // limit. An end no cut reached has no twin data: edge's end there takes
  // no twin. An end that takes one must be able to hold it.
  ZYLSubdBoundingVertex* const from[2] = {limit->GetStart(), limit->GetEnd()};
  ZYLSubdBoundingVertex* const to[2] = {edge->GetStart(), edge->GetEnd()};
  const int cross = r == ZYLSubdTrue ? 0 : 1;
  ZYLSubdBoundingVertex* twins[2] = {};
  bool linked[2] = {};
  for (int k = 0; k < 2; ++k) {
    ZYLSubdBoundingVertex* const source = from[k == 0 ? cross : 1 - cross];
    if (!source || !to[k]) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrAbort, __LINE__);
    if (!source->GetTwinData()) continue;
    if (!to[k]->GetTwinData()) ZYLSubdConfusionLimitEdgeRaise(ZYLSubdErrLinkBroken, __LINE__);
    twins[k] = source->GetTwin();
    linked[k] = true;
  }
  // 2. Signs and positions.
  edge->AbsorbGeometricSign(limit, r);
  GetStart()->SetPositionVs2DDisconnector(ZYLSubdPosBoundary);
  GetEnd()->SetPositionVs2DDisconnector(ZYLSubdPosBoundary);
  // 3. Twins.
  for (int k = 0; k < 2; ++k)
    if (linked[k]) to[k]->LinkTwin(twins[k]);
  // 4. Supports.
  CopySupportLinks(edge);
  // 5. This edge moves from its limit to edge.
  for (ZYLSubdConfusionLimitType type : ZYLSubdConfusionLimitEdgeSlotOrder)
    if (ZYLSubdConfusionLimitEdge* held = edge->GetConfusionLimitEdgeFromType(type);
        held && held == dynamic_cast<ZYLSubdConfusionLimitEdge*>(partner))
      edge->UnlinkConfusionLimitEdgeFromType(type);
  limit->UnlinkConfusionLimitEdgeFromType(d);
  edge->_LinkCLEFromType(n, this);
  // 6. The homologue on the intersection edge takes the swapped type.
  inter->UnlinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitTypeSwap(d));
  inter->_LinkCLEFromType(ZYLSubdConfusionLimitTypeSwap(n), flattened);
  // 7. The limit goes; edge and the intersection edge are twins.
  ZYLSubdConfusionLimitEdgeDelete(limit);
  edge->LinkInter(inter, ZYLSubdOrientationProduct(r, ri));
  // 8.
  _flattened = flattened;
  flattened->_flattened = this;
}

// --- answers without work

ZYLSubdEdge* ZYLSubdConfusionLimitEdge::RetrieveCuttingEdge() { return _limit; }

ZYLSubdEdgeCurve* ZYLSubdConfusionLimitEdge::GetAdjacentEdge(ZYLCXShell*, int) { return nullptr; }

void ZYLSubdConfusionLimitEdge::SetToSimplify(ZYLSubdBoolean) {}

ZYLSubdBoolean ZYLSubdConfusionLimitEdge::_IsMultiConfusedReference() { return ZYLSubdTrue; }

void ZYLSubdConfusionLimitEdge::HomogenizeCuttings() { _HomogenizeCuttings(); }
