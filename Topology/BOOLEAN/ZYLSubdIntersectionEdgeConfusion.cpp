// The confusion limits of an intersection edge: up to four confusion-limit
// edges, one per side (left, right) and orientation along the edge, each
// naming the edge as its limit; how they are linked, re-typed, absorbed
// from a redundant edge and put on the edge's class and geometry; and the
// spreading of multi-confusion (more than two coincident faces) through
// the edge, its twin, its confusion limits and its confused edge.
#include <algorithm>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLMathTransformation2D.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdConfusedFace.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdSigns.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionEdgeConfusionSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\IntersectionEdgeConfusion";

// Does not return, which is why RetrieveLimitType can end on a call to it without a return value.
[[noreturn]] void ZYLSubdIntersectionEdgeConfusionRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionEdgeConfusionSource, line);
}

constexpr int ZYLSubdIntersectionEdgeConfusionCount = ZYLSubdIntersectionEdge::NbConfusionLimits;

// Takes a plain int so that an out-of-range value cast to the enum is caught before it indexes
// _limits.
bool ZYLSubdIntersectionEdgeConfusionType(int type) { return type >= 0 && type < ZYLSubdIntersectionEdgeConfusionCount; }

// The face of a confusion-limit edge: the face of its edge domain.
ZYLSubdFace* ZYLSubdIntersectionEdgeConfusionFaceOf(const ZYLSubdConfusionLimitEdge* edge) {
  // Accepts null, so callers can pass empty slots straight from _limits; a limit without an edge
  // domain also gives null.
  ZYLCXEdgeDomain* domain = edge ? edge->RetrieveEdgeDomain() : nullptr;
  return domain ? domain->RetrieveFace() : nullptr;
}

// The support points of an edge's bounding vertices.
ZYLPointOnEdgeCurve* ZYLSubdIntersectionEdgeConfusionPoint(ZYLSubdBoundingVertex* vertex) {
  return vertex ? vertex->ReturnPOEC() : nullptr;
}

// 1 when a limit edge on own keeps it as it is put on an edge of curve
// mine between points on edge curve: on a closed surface the two sides of
// a seam are two p-curves of that surface in one edge curve, running
// alike, and a limit edge on the other side than the edge stays on its
// side.
bool ZYLSubdIntersectionEdgeConfusionOtherSide(ZYLCurve* own, ZYLCurve* mine, ZYLPointOnEdgeCurve* start,
                                              ZYLPointOnEdgeCurve* end) {
  auto* ownOn = dynamic_cast<ZYLPCurve*>(own);
  auto* mineOn = dynamic_cast<ZYLPCurve*>(mine);
  // Only two different p-curves on one and the same surface can be the two sides of a seam; every
  // other pair lets the limit edge take the new support curve.
  if (!ownOn || !mineOn || ownOn == mineOn || ownOn->GetSurface() != mineOn->GetSurface()) return false;
  // Both points must lie on the same edge curve, as the two orientations below are compared within
  // that one carrier.
  ZYLEdgeCurve* carrier = start && end ? start->GetEdgeCurve() : nullptr;
  if (!carrier || end->GetEdgeCurve() != carrier) return false;
  const short along = carrier->GetOrientation(ownOn);
  // Orientations 1 and 1 answer true, 1 and -1 answer false, and 0 for the limit edge's curve
  // answers false whatever the other is.
  return along != 0 && along == carrier->GetOrientation(mineOn);
}

}  // namespace

// --- by type

void ZYLSubdIntersectionEdge::_LinkCLEFromType(ZYLSubdConfusionLimitType type, ZYLSubdConfusionLimitEdge* edge) {
  // Sets only the two pointers, slot to edge and edge back to its limit. Class, orientation and
  // points are the work of _LinkCLEClassAndOri, or of AdaptGeometry when a limit is absorbed.
  if (!ZYLSubdIntersectionEdgeConfusionType(type) || !edge) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 52);
  _limits[type] = edge;
  edge->SetLimit(this);
}

void ZYLSubdIntersectionEdge::LinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitType type,
                                                             ZYLSubdConfusionLimitEdge* edge) {
  // The same test stands in _LinkCLEFromType, but it has to pass before _LinkCLEClassAndOri, which
  // may already merge classes and move points.
  if (!ZYLSubdIntersectionEdgeConfusionType(type) || !edge) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 59);
  _LinkCLEClassAndOri(edge);
  _LinkCLEFromType(type, edge);
}

void ZYLSubdIntersectionEdge::UnlinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitType type) {
  if (!ZYLSubdIntersectionEdgeConfusionType(type)) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 65);
  // The edge's link back is cut before the slot is cleared, while the slot still gives access to
  // it. An empty slot is accepted and stays empty.
  if (ZYLSubdConfusionLimitEdge* edge = _limits[type]) edge->SetLimit(nullptr);
  _limits[type] = nullptr;
}

// The first sign of the type is the side and the second the orientation: left is Plus, so
// ZYLSubdTrue fills PlusPlus and ZYLSubdFalse fills PlusMinus. LinkRightConfusionLimit does the
// same with Minus first.
void ZYLSubdIntersectionEdge::LinkLeftConfusionLimit(ZYLSubdConfusionLimitEdge* edge, ZYLSubdBoolean orientation) {
  if (!edge || !ZYLSubdIsOrientation(orientation))
    ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 72);
  _LinkCLEClassAndOri(edge);
  _LinkCLEFromType(orientation == ZYLSubdTrue ? ZYLSubdConfusionLimitPlusPlus : ZYLSubdConfusionLimitPlusMinus, edge);
}

void ZYLSubdIntersectionEdge::LinkRightConfusionLimit(ZYLSubdConfusionLimitEdge* edge, ZYLSubdBoolean orientation) {
  if (!edge || !ZYLSubdIsOrientation(orientation))
    ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 79);
  _LinkCLEClassAndOri(edge);
  _LinkCLEFromType(orientation == ZYLSubdTrue ? ZYLSubdConfusionLimitMinusPlus : ZYLSubdConfusionLimitMinusMinus,
                   edge);
}

// Raises for an edge that is in none of the four slots. The null test matters because a null edge
// would otherwise compare equal to the first empty slot.
ZYLSubdConfusionLimitType ZYLSubdIntersectionEdge::RetrieveLimitType(const ZYLSubdConfusionLimitEdge* edge) const {
  for (ZYLSubdConfusionLimitType type : {ZYLSubdConfusionLimitPlusPlus, ZYLSubdConfusionLimitPlusMinus,
                                         ZYLSubdConfusionLimitMinusMinus, ZYLSubdConfusionLimitMinusPlus})
    if (edge && _limits[type] == edge) return type;
  ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrLinkBroken, 90);
}

// Searches from the highest type down, the same order AbsorbConfusionLimit uses for its fallback
// slot. Gives ZYLSubdConfusionLimitUnset when all four slots are full.
ZYLSubdConfusionLimitType ZYLSubdIntersectionEdge::FindFreeType() const {
  for (int type = ZYLSubdIntersectionEdgeConfusionCount - 1; type >= 0; --type)
    if (!_limits[type]) return static_cast<ZYLSubdConfusionLimitType>(type);
  return ZYLSubdConfusionLimitUnset;
}

ZYLSubdBoolean ZYLSubdIntersectionEdge::LimitsConfusion() const {
  for (ZYLSubdConfusionLimitEdge* limit : _limits)
    if (limit) return ZYLSubdTrue;
  return ZYLSubdFalse;
}

ZYLSubdBoolean ZYLSubdIntersectionEdge::LimitsOneConfusion() const {
  int count = 0;
  for (ZYLSubdConfusionLimitEdge* limit : _limits)
    if (limit) ++count;
  return count == 1 ? ZYLSubdTrue : ZYLSubdFalse;
}

// --- queries

void ZYLSubdIntersectionEdge::RetrieveLimitedConfusedFaces(ZYLSubdArrayFaceP* faces) const {
  if (!faces) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 116);
  // Faces are added to what the array already holds, each once even when several limits lie on it.
  for (ZYLSubdConfusionLimitEdge* limit : _limits)
    if (ZYLSubdFace* face = ZYLSubdIntersectionEdgeConfusionFaceOf(limit)) faces->FindOrAdd(face);
}

// At most one limit may answer. Two limits on face, when it has a confused face, raise even though
// both would give the same answer; no match gives null.
ZYLSubdFace* ZYLSubdIntersectionEdge::RetrieveConfusedFace(ZYLSubdFace* face) const {
  ZYLSubdFace* found = nullptr;
  for (ZYLSubdConfusionLimitEdge* limit : _limits) {
    // A confusion-limit edge on face sees face's confused face.
    ZYLSubdFace* own = ZYLSubdIntersectionEdgeConfusionFaceOf(limit);
    ZYLSubdFace* answer = own && own == face ? face->GetConfusedFace() : nullptr;
    if (!answer) continue;
    if (found) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 129);
    found = answer;
  }
  return found;
}

void ZYLSubdIntersectionEdge::RetrieveBorderInRef(ZYLSubdFace* face, ZYLSubdArrayBoundingEdgeP* edges) {
  if (!edges) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 135);
  for (ZYLSubdConfusionLimitEdge* limit : _limits)
    if (limit && ZYLSubdIntersectionEdgeConfusionFaceOf(limit) == face) edges->Add(limit);
}

// Answers false for this edge itself, for one of its own limits, and whenever this edge is already
// in edges; otherwise true.
ZYLSubdBoolean ZYLSubdIntersectionEdge::IsLeaderEdge(ZYLSubdEdge* edge, ZYLSubdArrayEdgeP* edges) const {
  if (edge == this) return ZYLSubdFalse;
  for (ZYLSubdConfusionLimitEdge* limit : _limits)
    if (limit && edge == limit) return ZYLSubdFalse;
  if (edges && edges->Find(const_cast<ZYLSubdIntersectionEdge*>(this)) >= 0) return ZYLSubdFalse;
  return ZYLSubdTrue;
}

// Tells whether this edge and its twin run the same way on their class: two equal orientations
// give ZYLSubdTrue, two opposite ones ZYLSubdFalse. Needs a twin and a set orientation on both,
// and raises otherwise.
ZYLSubdBoolean ZYLSubdIntersectionEdge::RetrieveInterRelativeOri() const {
  if (!_inter) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrLinkBroken, 151);
  auto* self = const_cast<ZYLSubdIntersectionEdge*>(this);
  const ZYLSubdBoolean product = ZYLSubdOrientationProduct(self->GetOriVsClass(), _inter->GetOriVsClass());
  if (!ZYLSubdIsOrientation(product))
    ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrInvalidBoolean, 155);
  return product;
}

// Looks for faces limited by both edges and marks each such face, with its confused face, as
// flattened when a limit of one edge lies flat on a limit of the other. Returns ZYLSubdTrue if at
// least one face was marked. Both edges must still hold their limits when this is called.
ZYLSubdBoolean ZYLSubdIntersectionEdge::ComputeFlattenedConfusedFaces(ZYLSubdIntersectionEdge* other) {
  if (!other) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 160);
  constexpr int capacity = 4;
  ZYLSubdArrayFaceP mine(capacity);
  ZYLSubdArrayFaceP its(capacity);
  RetrieveLimitedConfusedFaces(&mine);
  other->RetrieveLimitedConfusedFaces(&its);
  ZYLSubdBoolean marked = ZYLSubdFalse;
  // Two limits in one face lie flat on each other unless they lie on the
  // two sides of its seam (the two uses of a seam edge).
  const auto flat = [&](ZYLSubdFace* face) {
    // One pair of limits on the same side is enough, even if other pairs in that face lie across
    // the seam.
    for (ZYLSubdConfusionLimitEdge* x : _limits)
      for (ZYLSubdConfusionLimitEdge* y : other->_limits)
        if (x && y && ZYLSubdIntersectionEdgeConfusionFaceOf(x) == face &&
            ZYLSubdIntersectionEdgeConfusionFaceOf(y) == face && !x->LiesAcrossTheSeamFrom(y))
          return true;
    return false;
  };
  for (int32_t i = 0; i < mine.GetCount(); ++i) {
    ZYLSubdFace* face = mine[i];
    if (its.Find(face) < 0 || !flat(face)) continue;
    face->SetFlattened(ZYLSubdTrue);
    if (ZYLSubdFace* confused = face->GetConfusedFace()) confused->SetFlattened(ZYLSubdTrue);
    marked = ZYLSubdTrue;
  }
  return marked;
}

// Without a twin the answer rests on _left and _right alone. With one, a confused edge or a
// container on the twin gives true; a twin that has neither must be multi-confused, or the state
// is broken and this raises.
ZYLSubdBoolean ZYLSubdIntersectionEdge::_IsMultiConfusedReference() {
  if (!_inter) return _left || _right ? ZYLSubdTrue : ZYLSubdFalse;
  if (_inter->GetConfusedEdge() || _inter->GetContainer()) return ZYLSubdTrue;
  if (_inter->GetMultiConfused() != ZYLSubdTrue) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 183);
  return ZYLSubdFalse;
}

// --- changes

void ZYLSubdIntersectionEdge::_LinkCLEClassAndOri(ZYLSubdConfusionLimitEdge* edge) {
  if (!edge) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 190);
  const short a = edge->GetOriVsClass();
  if (!ZYLSubdIsOrientation(a)) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrInvalidBoolean, 192);
  ZYLSubdEdge* confused = edge->GetConfusedEdge();
  const bool multi = edge->GetMultiConfused() == ZYLSubdTrue;
  ZYLCXCell* const reference = edge->GetRefClass();
  // When the orientations differ, the side that gives way depends on the limit. A confused or
  // multi-confused limit keeps its own and this edge changes; any other limit takes this edge's.
  // With limit False and edge True, a confused limit makes both False, a plain one both True.
  if (a != GetOriVsClass()) {
    if (confused || multi)
      ChangeOriVsClass(static_cast<ZYLSubdBoolean>(a));
    else
      edge->ChangeOriVsClass(static_cast<ZYLSubdBoolean>(GetOriVsClass()));
  }
  // Read again because the limit may just have been changed; the value taken at the top can be out
  // of date.
  const short r = edge->GetOriVsClass();
  ZYLPointOnEdgeCurve* start = ZYLSubdIntersectionEdgeConfusionPoint(edge->GetStartVertex());
  ZYLPointOnEdgeCurve* end = ZYLSubdIntersectionEdgeConfusionPoint(edge->GetEndVertex());
  const auto takePoints = [&](int line) {
    // The points are handed over in swapped order when the common orientation is ZYLSubdFalse. An
    // unset orientation raises.
    if (r == ZYLSubdTrue)
      NewChangePOECS(start, end);
    else if (r == ZYLSubdFalse)
      NewChangePOECS(end, start);
    else
      ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, line);
  };
  if (ZYLCXCell* confusedClass = confused ? confused->GetClass() : nullptr) {
    auto* into = dynamic_cast<ZYLCXEdge*>(confusedClass);
    if (!into) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 214);
    // A piece just cut has no class yet: it joins the confused edge's, as
    // it would join a reference class.
    if (!GetClass())
      into->LinkOccurence(this);
    else if (GetClass() != confusedClass)
      into->Merge(GetClass());
    takePoints(216);
  } else if (reference) {
    auto* into = dynamic_cast<ZYLCXEdge*>(reference);
    if (!into) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 219);
    // The reference class absorbs this edge's class, or takes the edge as a new occurrence if it
    // has none. If they are already the same, only the points are taken.
    if (GetClass() && GetClass() != reference)
      into->Merge(GetClass());
    else if (!GetClass())
      into->LinkOccurence(this);
    takePoints(224);
  }
  if (multi) {
    // An edge that is multi-confused already is left alone, since spreading the value again would
    // also reset its signs and crossing once more.
    if (GetMultiConfused() != ZYLSubdTrue) PropagateMultiConfused(ZYLSubdTrue);
    // The reference class is dropped only now, after the branch above has had its use of it.
    edge->SetRefClass(nullptr);
  }
}

// Renames the slots after a change of orientation of this edge or its twin. The limits are the
// same edges with the same owner, so their links back need no change.
void ZYLSubdIntersectionEdge::RedressConfusionLimitsVsTopo(ZYLSubdBoolean orientation, ZYLSubdBoolean twinOrientation) {
  if (!ZYLSubdIsOrientation(orientation) ||
      !ZYLSubdIsOrientation(twinOrientation))
    ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 237);
  // The new order is built aside, because writing into _limits directly would overwrite slots not
  // yet read.
  ZYLSubdConfusionLimitEdge* moved[ZYLSubdIntersectionEdgeConfusionCount] = {};
  for (int type = 0; type < ZYLSubdIntersectionEdgeConfusionCount; ++type)
    moved[ZYLSubdConfusionLimitTopoRetrieve(static_cast<ZYLSubdConfusionLimitType>(type), orientation, twinOrientation)] =
        _limits[type];
  for (int type = 0; type < ZYLSubdIntersectionEdgeConfusionCount; ++type) _limits[type] = moved[type];
}

// Puts a limit edge on this edge's curve, orientation and points. Once the limit has this edge's
// orientation, a product of ZYLSubdFalse means it still runs the other way, so its vertices are
// exchanged and its orientation on the edge domain is negated.
void ZYLSubdIntersectionEdge::AdaptGeometry(ZYLSubdConfusionLimitEdge* edge, ZYLSubdBoolean orientation) {
  if (!edge) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 248);
  ZYLPointOnEdgeCurve* start = ZYLSubdIntersectionEdgeConfusionPoint(GetStartVertex());
  ZYLPointOnEdgeCurve* end = ZYLSubdIntersectionEdgeConfusionPoint(GetEndVertex());
  const short b = GetOriVsClass();
  // Must be computed before SetOriVsClass replaces the limit's own orientation. With orientation
  // True, limit False and this edge True the product is False and the ends are swapped; with
  // orientation False and the same two edges it is True and they stay.
  const ZYLSubdBoolean k =
      ZYLSubdOrientationProduct(ZYLSubdOrientationProduct(orientation, edge->GetOriVsClass()), b);
  if (!ZYLSubdIntersectionEdgeConfusionOtherSide(edge->GetSupportCurve(), GetSupportCurve(), start, end))
    edge->SetSupportCurve(GetSupportCurve());
  edge->SetOriVsClass(b);
  if (k == ZYLSubdFalse) {
    // Both vertices are read before either is linked, so that the second link does not depend on
    // the first.
    ZYLSubdBoundingVertex* oldStart = edge->GetStartVertex();
    ZYLSubdBoundingVertex* oldEnd = edge->GetEndVertex();
    edge->LinkStart(oldEnd);
    edge->LinkEnd(oldStart);
    const short domain = edge->GetOriVsEdgeDomain();
    // An orientation that is neither True nor False is left untouched rather than negated.
    if (domain == ZYLSubdTrue || domain == ZYLSubdFalse) edge->SetOriVsEdgeDomain(static_cast<short>(-domain));
  }
  edge->_UpdatePOECS(start, end);
}

// Moves the limits of a redundant edge onto this one in two passes: the first picks a free slot
// for each limit and raises if one cannot be placed, the second moves them. A raise in the first
// pass leaves both edges as they were.
void ZYLSubdIntersectionEdge::AbsorbConfusionLimit(ZYLSubdIntersectionEdge* other, ZYLSubdBoolean orientation,
                                                   ZYLSubdBoolean withTwin) {
  if (!other || other == this) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 270);
  // The twins' limits move along when withTwin is ZYLSubdFalse, and then both edges must have a
  // twin. With ZYLSubdTrue only the limits of other itself move.
  const bool twins = withTwin == ZYLSubdFalse;
  if (twins && (!_inter || !other->_inter)) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 272);
  // The matching slot on the redundant edge's twin of each of its types.
  constexpr ZYLSubdConfusionLimitType order[ZYLSubdIntersectionEdgeConfusionCount] = {
      ZYLSubdConfusionLimitPlusPlus, ZYLSubdConfusionLimitPlusMinus, ZYLSubdConfusionLimitMinusMinus,
      ZYLSubdConfusionLimitMinusPlus};
  // Every target is decided before anything moves.
  struct Move {
    ZYLSubdConfusionLimitType from;
    ZYLSubdConfusionLimitType to;
  };
  Move moves[ZYLSubdIntersectionEdgeConfusionCount] = {};
  int count = 0;
  // Covers the slots filled now and those promised to earlier moves, so two limits never get the
  // same target.
  bool taken[ZYLSubdIntersectionEdgeConfusionCount] = {};
  bool twinTaken[ZYLSubdIntersectionEdgeConfusionCount] = {};
  for (int type = 0; type < ZYLSubdIntersectionEdgeConfusionCount; ++type) {
    taken[type] = _limits[type] != nullptr;
    twinTaken[type] = twins && _inter->_limits[type] != nullptr;
  }
  for (ZYLSubdConfusionLimitType from : order) {
    if (!other->_limits[from]) continue;
    int to = from;
    // A limit keeps its type if that slot is free here, and otherwise goes to the highest free
    // one. With slots 0 and 3 taken, a limit coming from slot 0 lands in slot 2.
    if (taken[to]) {
      to = ZYLSubdConfusionLimitUnset;
      for (int type = ZYLSubdIntersectionEdgeConfusionCount - 1; type >= 0; --type)
        if (!taken[type]) {
          to = type;
          break;
        }
    }
    if (to == ZYLSubdConfusionLimitUnset) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 300);
    if (twins) {
      const ZYLSubdConfusionLimitType twinTo = ZYLSubdConfusionLimitTypeSwap(static_cast<ZYLSubdConfusionLimitType>(to));
      // The twin's limit goes to the swapped type of the chosen slot. It has to exist on the
      // redundant twin, and its target on this edge's twin has to be free; no other slot is tried.
      if (!other->_inter->_limits[ZYLSubdConfusionLimitTypeSwap(from)] || twinTaken[twinTo])
        ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 304);
      twinTaken[twinTo] = true;
    }
    taken[to] = true;
    moves[count++] = {from, static_cast<ZYLSubdConfusionLimitType>(to)};
  }
  // Has to run before the moves: it compares the limits of both edges, and the moves empty the
  // slots of other.
  const ZYLSubdBoolean flattened = ComputeFlattenedConfusedFaces(other);
  for (int i = 0; i < count; ++i) {
    const Move& move = moves[i];
    if (twins) {
      const ZYLSubdConfusionLimitType twinFrom = ZYLSubdConfusionLimitTypeSwap(move.from);
      ZYLSubdConfusionLimitEdge* y = other->_inter->_limits[twinFrom];
      // The old slot and the link back are cleared before the new owner is set, so the limit is
      // not held by two edges at a time.
      other->_inter->_limits[twinFrom] = nullptr;
      y->SetLimit(nullptr);
      _inter->_LinkCLEFromType(ZYLSubdConfusionLimitTypeSwap(move.to), y);
      // Called on the new owner, because the limit takes its curve, orientation and points from
      // the edge the method runs on.
      _inter->AdaptGeometry(y, orientation);
    }
    ZYLSubdConfusionLimitEdge* x = other->_limits[move.from];
    other->_limits[move.from] = nullptr;
    x->SetLimit(nullptr);
    _LinkCLEFromType(move.to, x);
    AdaptGeometry(x, orientation);
  }
  // Spread after the moves, so that the limits just taken over receive the value along with those
  // already here.
  if (flattened == ZYLSubdTrue) PropagateMultiConfused(ZYLSubdTrue);
}

// Gives this edge's class to its limits and its confused edge where they have none. This edge must
// have a class and neither a left nor a right edge.
void ZYLSubdIntersectionEdge::SetConfusionLimitsAndConfusedClass() {
  ZYLCXCell* const cell = GetClass();
  if (!cell || _left || _right) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 338);
  // Every class is checked before one is given.
  ZYLSubdEdge* edges[ZYLSubdIntersectionEdgeConfusionCount + 1] = {
      _limits[ZYLSubdConfusionLimitPlusPlus], _limits[ZYLSubdConfusionLimitPlusMinus],
      _limits[ZYLSubdConfusionLimitMinusMinus], _limits[ZYLSubdConfusionLimitMinusPlus], GetConfusedEdge()};
  // Empty slots and edges without a class pass; an edge already in this class passes too and is
  // not linked a second time.
  for (ZYLSubdEdge* edge : edges)
    if (edge && edge->GetClass() && edge->GetClass() != cell) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 345);
  for (ZYLSubdEdge* edge : edges)
    if (edge && !edge->GetClass()) cell->LinkOccurence(edge);
}

// Does nothing if the edge already has the wanted orientation. Otherwise it turns the edge and
// negates each limit, so each limit keeps its direction relative to this edge: edge True with
// limit False becomes edge False with limit True.
void ZYLSubdIntersectionEdge::UpdateOriVsClass(ZYLSubdBoolean orientation) {
  const ZYLSubdBoolean k = ZYLSubdOrientationProduct(GetOriVsClass(), orientation);
  if (k == ZYLSubdTrue) return;
  if (k != ZYLSubdFalse) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrInvalidBoolean, 356);
  if (_left || _right) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 358);
  SetOriVsClass(static_cast<short>(orientation));
  for (ZYLSubdConfusionLimitEdge* limit : _limits)
    if (limit && ZYLSubdIsOrientation(limit->GetOriVsClass()))
      limit->SetOriVsClass(static_cast<short>(-limit->GetOriVsClass()));
}

void ZYLSubdIntersectionEdge::PropagateMultiConfused(ZYLSubdBoolean value) {
  // Both edges are tested before either is changed. The test inside
  // PropagateConfusedAndCLEMultiConfused would come too late for this edge, after its twin had
  // already been altered.
  if (_left || _right || (_inter && (_inter->_left || _inter->_right)))
    ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 367);
  if (_inter) _inter->PropagateConfusedAndCLEMultiConfused(value);
  PropagateConfusedAndCLEMultiConfused(value);
}

// Handles one edge of the pair: its flag, its limits, its confused edge and the face that contains
// it. The confused edge spreads the value through PropagateMultiConfused, so its own twin and
// limits are reached as well.
void ZYLSubdIntersectionEdge::PropagateConfusedAndCLEMultiConfused(ZYLSubdBoolean value) {
  if (_left || _right) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 374);
  SetMultiConfused(value);
  // Signs, crossing and status are reset whichever value is passed, so setting ZYLSubdFalse does
  // not bring the earlier ones back.
  _geometricSign = ZYLSignUnknown;
  _crossing = ZYLCrossingUnknown;
  SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  _topoStatus = ZYLSubdTopoRedressed;
  for (ZYLSubdConfusionLimitEdge* limit : _limits)
    if (limit) limit->SetMultiConfused(value);
  if (ZYLSubdEdge* confused = GetConfusedEdge()) {
    // Its link back is cut while it spreads the value: it cannot come back.
    ZYLSubdEdge* back = confused->GetConfusedEdge();
    confused->SetConfusedEdge(nullptr);
    try {
      confused->PropagateMultiConfused(value);
    } catch (...) {
      // The link is put back on failure too; otherwise the confused edge would stay cut off from
      // its partner after the exception.
      confused->SetConfusedEdge(back);
      throw;
    }
    confused->SetConfusedEdge(back);
  }
  if (ZYLSubdFace* face = RetrieveContainingFace(this)) face->SetFlattened(value);
}

void ZYLSubdIntersectionEdge::NewUpdatePOECS(ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end) {
  // The edge is updated first, then its limits with the same two points in the same order, so the
  // whole group stays on common points.
  ZYLSubdEdge::NewUpdatePOECS(start, end);
  for (ZYLSubdConfusionLimitEdge* limit : _limits)
    if (limit) limit->NewUpdatePOECS(start, end);
}

namespace {

// The confused faces of the limit edges' loops, each once.
std::vector<ZYLSubdConfusedFace*> ZYLSubdIntersectionEdgeConfusionFaces(
    ZYLSubdConfusionLimitEdge* const (&limits)[ZYLSubdIntersectionEdge::NbConfusionLimits]) {
  // Each face must appear once, since the activation below may delete it: a second entry would
  // then point to a deleted face. Collecting the faces first also keeps the limits from being
  // followed after such a deletion.
  std::vector<ZYLSubdConfusedFace*> faces;
  for (ZYLSubdConfusionLimitEdge* limit : limits)
    if (auto* face = dynamic_cast<ZYLSubdConfusedFace*>(ZYLSubdIntersectionEdgeConfusionFaceOf(limit)))
      if (std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(face);
  return faces;
}

bool ZYLSubdIntersectionEdgeConfusionAmongIsoDim(ZYLSubdOccurence* container, ZYLSubdOccurence* content) {
  ZYLSubdArrayOccurenceP* contents = container->GetIsoDimContents();
  return contents && contents->Find(content) >= 0;
}

// A confused face cuts its container again when the container's class
// stands in body (or, without body and flag, wherever it is); it goes
// when what it lies on was removed, or with flag when it stands in
// another body.
void ZYLSubdIntersectionEdgeConfusionActivate(ZYLSubdConfusedFace* face, ZYLCXBody* body, int flag) {
  ZYLSubdOccurence* container = face->GetContainer();
  if (!container) return;
  // A removed support skips the tests on class and body and goes straight to the deletion,
  // whatever the flag.
  if (!ZYLCXSupportRemoved(face)) {
    ZYLCXCell* kind = container->GetClass();
    if (!kind) return;
    // If the container's class is in the given body, the face cuts again. In another body it is
    // left alone with flag 0 and deleted with any other flag. Without a body, flag 0 makes it cut
    // again and any other flag deletes it.
    if ((!body && flag == 0) || (body && kind->GetActiveBody() == body)) {
      // The face is linked only if it is not there yet, so activating twice does not list it
      // twice.
      if (!ZYLSubdIntersectionEdgeConfusionAmongIsoDim(container, face)) container->LinkIsoDimContent(face);
      face->SetLyingOn(ZYLSubdFalse);
      return;
    }
    if (flag == 0) return;
  }
  // Isolated first, then deleted; callers must not use the face after this.
  face->Isolate();
  delete face;
}

// A confused face stops cutting its container and lies on its class.
void ZYLSubdIntersectionEdgeConfusionDesactivate(ZYLSubdConfusedFace* face) {
  if (ZYLSubdOccurence* container = face->GetContainer())
    if (ZYLSubdIntersectionEdgeConfusionAmongIsoDim(container, face)) {
      container->GetIsoDimContents()->Remove(face);
      face->SetLyingOn(ZYLSubdTrue);
    }
  // A face that was not among its container's contents must have been lying on its class already.
  // One that neither cuts nor lies is in a broken state and raises.
  if (face->IsLyingOn() == ZYLSubdFalse) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 414);
}

}  // namespace

void ZYLSubdIntersectionEdge::ActivateCutting(ZYLCXBody* body, int flag) {
  for (ZYLSubdConfusedFace* face : ZYLSubdIntersectionEdgeConfusionFaces(_limits))
    ZYLSubdIntersectionEdgeConfusionActivate(face, body, flag);
}

void ZYLSubdIntersectionEdge::DesactivateCutting() {
  for (ZYLSubdConfusedFace* face : ZYLSubdIntersectionEdgeConfusionFaces(_limits))
    ZYLSubdIntersectionEdgeConfusionDesactivate(face);
}

// --- contacts within a confusion

namespace {

// Where an intersection edge is sampled against the face it would lie on:
// the middles of ten equal parts of it.
constexpr double ZYLSubdIntersectionEdgeContactSamples[] = {0.05, 0.15, 0.25, 0.35, 0.45,
                                                            0.55, 0.65, 0.75, 0.85, 0.95};

}  // namespace

// Tells whether this edge runs inside a third face that its container is confused with. Needs a
// twin, and both edges contained in faces; otherwise the answer is false.
// DropContactsWithinConfusions asks it of both edges of a pair.
ZYLSubdBoolean ZYLSubdIntersectionEdge::LiesWithinConfusion() {
  auto* face = dynamic_cast<ZYLSubdFace*>(GetContainer());
  auto* other = _inter ? dynamic_cast<ZYLSubdFace*>(_inter->GetContainer()) : nullptr;
  if (!face || !other) return ZYLSubdFalse;
  ZYLSubdArrayOccurenceP cutting(4);
  face->GetCuttingFaces(cutting);
  for (int32_t i = 0; i < cutting.GetCount(); ++i) {
    auto* confused = dynamic_cast<ZYLSubdConfusedFace*>(cutting[i]);
    auto* partner = confused ? dynamic_cast<ZYLSubdConfusedFace*>(confused->GetConfusedFace()) : nullptr;
    auto* lying = partner ? dynamic_cast<ZYLSubdFace*>(partner->GetContainer()) : nullptr;
    // A confusion with the twin's own face does not count: only a face other than the two that
    // meet in this edge can hide the contact.
    if (!lying || lying == other) continue;
    // The partner maps this face's parameters onto its own when the two
    // surfaces are identical; one surface needs no map. Faces confused
    // over a zone of two other surfaces are not whole on each other.
    const ZYLMathTransformation2D* transfo = partner->RetrieveTransfo2D();
    if (!transfo && lying->GetSupportSurface() != face->GetSupportSurface()) continue;
    // One sample strictly inside is enough, so an edge that is only partly within the face is
    // found too. The samples keep off the ends, which may lie on a border.
    for (const double ratio : ZYLSubdIntersectionEdgeContactSamples) {
      ZYLSurParam uv;
      EvaluateGeometricalMiddle(ratio, uv);
      if (transfo) {
        const ZYLMathPoint2D mapped = *transfo * ZYLMathPoint2D(uv.GetParamU(), uv.GetParamV());
        // The mapped parameters replace those of this face; the next sample evaluates uv anew, so
        // the map is not applied twice.
        uv.SetParams(mapped.GetX(), mapped.GetY());
      }
      ZYLSubdBoundingEdge* met = nullptr;
      ZYLCrvParam param;
      if (lying->MathematicalCalculatePosition(uv, met, param) == ZYLSubdPosIn) return ZYLSubdTrue;
    }
  }
  return ZYLSubdFalse;
}

// Removes each pair of which one edge lies within a confusion, and adds the points it leaves to
// the results. Edges without a twin are kept.
void ZYLSubdIntersectionEdge::DropContactsWithinConfusions(ZYLSubdArrayOccurenceP* results) {
  if (!results) ZYLSubdIntersectionEdgeConfusionRaise(ZYLSubdErrAbort, 420);
  // The index moves on only when an entry is kept, as a removal brings the next one to the same
  // place. The count is read anew each time, so points added at the end are visited and, not being
  // intersection edges, stepped over.
  for (int32_t i = 0; i < results->GetCount();) {
    auto* edge = dynamic_cast<ZYLSubdIntersectionEdge*>((*results)[i]);
    ZYLSubdIntersectionEdge* twin = edge ? edge->GetInter() : nullptr;
    if (!twin || (edge->LiesWithinConfusion() != ZYLSubdTrue && twin->LiesWithinConfusion() != ZYLSubdTrue)) {
      ++i;
      continue;
    }
    results->RemoveByIndex(i);
    if (const int32_t k = results->Find(twin); k >= 0) {
      results->RemoveByIndex(k);
      // A twin found before the current place shifts the rest down by one. With the edge at 3 and
      // its twin at 1, the next entry is at 3 after the first removal and at 2 after the second.
      if (k < i) --i;
    }
    // The ends that stay point solutions go on as the intersection's
    // isolated points.
    ZYLSubdArrayOccurenceP points(4);
    // Both edges have left the results by now, so the array keeps no pointer to the deleted edge.
    // Destroy runs before the delete because it fills in the points that are to be kept.
    edge->Destroy(&points);
    delete edge;
    for (int32_t k = 0; k < points.GetCount(); ++k)
      if (points[k]) results->Add(points[k]);
  }
}
