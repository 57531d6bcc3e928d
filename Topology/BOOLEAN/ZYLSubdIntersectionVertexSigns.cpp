// The four topological signs of an intersection vertex (before/after on its
// own edge versus before/after on its twin's edge). They start in the
// frame of the geometric intersection (crossing and signature), are
// valuated from it, redressed by the orientations of both edges against
// their material, and read back as the positions before and after the
// vertex. Seen from the twin the two middle slots exchange roles. A value
// outside a rule's table raises ZYLSubdInternalError 0x2000d (0x20006 for
// an orientation, 0x20008 for a geometric sign); nothing allocates.
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdSigns.h"
#include "ZYLTopologyErrors.h"

namespace {

// Raises below pair this source name with a small number that differs from check to check, so a
// reported error points to one rule. Keep the number of an existing check when code moves around
// it.
const char* const ZYLSubdIntersectionVertexSignsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\IntersectionVertexSigns";

// Does not return, which lets callers use it as the last branch of a switch or an if chain without
// giving a value afterwards.
[[noreturn]] void ZYLSubdIntersectionVertexSignsRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionVertexSignsSource, line);
}

// The two orientations a crossing gives (o1, o2).
void ZYLSubdIntersectionVertexSignsOrientations(int crossing, ZYLSubdBoolean& first, ZYLSubdBoolean& second) {
  // The second orientation carries information only when the first is ZYLSubdFalse (crossings 2, 3
  // and 4). Crossings 1, 5 and 6 leave it ZYLSubdUnset, and a number outside 1 to 6 is refused.
  switch (crossing) {
    case 1: first = ZYLSubdTrue, second = ZYLSubdUnset; return;
    case 2: first = ZYLSubdFalse, second = ZYLSubdTrue; return;
    case 3: first = ZYLSubdFalse, second = ZYLSubdFalse; return;
    case 4: first = ZYLSubdFalse, second = ZYLSubdUndetermined; return;
    case 5: first = ZYLSubdUndetermined, second = ZYLSubdUnset; return;
    case 6: first = ZYLSubdUnset, second = ZYLSubdUnset; return;
    default: ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 30);
  }
}

// Relies on the order of the enumeration: the signs that say something run from ZYLSubdSignPlus to
// ZYLSubdSignTouch, so ZYLSubdSignUnknown and ZYLSubdSignNone fail the test.
bool ZYLSubdIntersectionVertexSignsValued(ZYLSubdSign sign) { return sign >= ZYLSubdSignPlus && sign <= ZYLSubdSignTouch; }

// ZYLSubdUnset is handed back as it is because it has no opposite. Negating the second orientation
// of crossing 1, 5 or 6 therefore changes nothing.
ZYLSubdBoolean ZYLSubdIntersectionVertexSignsNegate(ZYLSubdBoolean orientation) {
  return orientation == ZYLSubdUnset ? orientation : static_cast<ZYLSubdBoolean>(-orientation);
}

// Rows of the masking table: this vertex's order, its twin's, then the
// slots unset in this vertex and in the twin (each in its own slot order).
struct ZYLSubdIntersectionVertexSignsMask {
  // Compared with the results of TopologicalEdgePosition, so the numbers must stay equal to the
  // ZYLSubdOrder values.
  int order, twinOrder;
  bool mine[4], its[4];
};
// The slot index is 2 * own side + twin side, with before as 0 and after as 1. Order -1 unsets the
// own before slots 0 and 1, and order 1 unsets the after slots 2 and 3; the twin's order does the
// same to slots 0 and 2, or 1 and 3. Row {-1, 1} thus keeps slot 2 alone here. The its column is
// the mine column with slots 1 and 2 swapped, so edit both together.
constexpr ZYLSubdIntersectionVertexSignsMask ZYLSubdIntersectionVertexSignsMasks[] = {
    {3, 3, {false, false, false, false}, {false, false, false, false}},
    {3, -1, {true, false, true, false}, {true, true, false, false}},
    {3, 1, {false, true, false, true}, {false, false, true, true}},
    {-1, 3, {true, true, false, false}, {true, false, true, false}},
    {-1, -1, {true, true, true, false}, {true, true, true, false}},
    {-1, 1, {true, true, false, true}, {true, false, true, true}},
    {1, 3, {false, false, true, true}, {false, true, false, true}},
    {1, -1, {true, false, true, true}, {true, true, false, true}},
    {1, 1, {false, true, true, true}, {false, true, true, true}},
};

// Rows of the completion table: the slot whose sign is copied and the
// slots that receive it, in this vertex and in the twin.
struct ZYLSubdIntersectionVertexSignsCompletion {
  // There is no row for an own order of 3: a vertex inside its edge has both sides, and
  // CompleteSigns refuses it before the search.
  int order, twinOrder;
  int mineFrom;
  bool mineTo[4];
  int itsFrom;
  bool itsTo[4];
};
// A copy crosses from the existing side of the own edge to the missing one. Row {-1, -1} copies
// slot 3 to slot 1 here, which is slot 3 to slot 2 for the twin. The source slots are ones the
// mask row of the same orders keeps, and the receiving slots are ones it unsets.
constexpr ZYLSubdIntersectionVertexSignsCompletion ZYLSubdIntersectionVertexSignsCompletions[] = {
    {-1, 3, 3, {true, true, false, false}, 3, {true, false, true, false}},
    {-1, -1, 3, {false, true, false, false}, 3, {false, false, true, false}},
    {-1, 1, 2, {true, false, false, false}, 1, {true, false, false, false}},
    {1, 3, 0, {false, false, true, true}, 0, {false, true, false, true}},
    {1, -1, 1, {false, false, false, true}, 2, {false, false, false, true}},
    {1, 1, 0, {false, false, true, false}, 0, {false, true, false, false}},
};

// Turns a table entry into the flag type that SetSigns and UnsetSigns take; a ZYLSubdFalse flag
// leaves its slot alone.
ZYLSubdBoolean ZYLSubdIntersectionVertexSignsFlag(bool on) { return on ? ZYLSubdTrue : ZYLSubdFalse; }

// Null is accepted because ManageTouched leaves entries empty when an edge has no domain or no
// adjacent edge.
void ZYLSubdIntersectionVertexSignsTouch(ZYLKRNObject* object, ZYLSubdBoolean touched) {
  if (object) object->SetTouched(touched == ZYLSubdTrue ? 1 : 0);
}

}  // namespace

// Changes ZYLSubdSignNone to ZYLSubdSignUnknown and leaves other signs alone. The position readers
// accept ZYLSubdSignUnknown but raise on ZYLSubdSignNone.
void ZYLSubdIntersectionVertex::InitSigns() {
  for (ZYLSubdSign& sign : _signs)
    if (sign == ZYLSubdSignNone) sign = ZYLSubdSignUnknown;
}

// Replaces the four slots at once, in the order before/before, before/after, after/before,
// after/after, where the first word is the side on the own edge.
void ZYLSubdIntersectionVertex::SetSigns(ZYLSubdSign beforeBefore, ZYLSubdSign beforeAfter, ZYLSubdSign afterBefore,
                                         ZYLSubdSign afterAfter) {
  const ZYLSubdSign signs[4] = {beforeBefore, beforeAfter, afterBefore, afterAfter};
  // The four values are checked before the first is stored, so a refused call leaves the vertex
  // unchanged.
  for (ZYLSubdSign sign : signs)
    if (sign < ZYLSubdSignPlus || sign > ZYLSubdSignNone) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrInvalidSign, 60);
  for (int slot = 0; slot < 4; ++slot) _signs[slot] = signs[slot];
}

// Writes one sign into the slots flagged ZYLSubdTrue; with any other flag value the slot keeps
// what it had. Flags (True, True, False, False) set the two before slots.
void ZYLSubdIntersectionVertex::SetSigns(ZYLSubdSign sign, ZYLSubdBoolean beforeBefore, ZYLSubdBoolean beforeAfter,
                                         ZYLSubdBoolean afterBefore, ZYLSubdBoolean afterAfter) {
  if (sign < ZYLSubdSignPlus || sign > ZYLSubdSignNone) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrInvalidSign, 67);
  const ZYLSubdBoolean flags[4] = {beforeBefore, beforeAfter, afterBefore, afterAfter};
  for (int slot = 0; slot < 4; ++slot)
    if (flags[slot] == ZYLSubdTrue) _signs[slot] = sign;
}

// An unset slot holds ZYLSubdSignUnknown, not ZYLSubdSignNone, so it can still be read as a
// position or filled later by AbsorbSigns or ReadaptSigns.
void ZYLSubdIntersectionVertex::UnsetSigns(ZYLSubdBoolean beforeBefore, ZYLSubdBoolean beforeAfter,
                                           ZYLSubdBoolean afterBefore, ZYLSubdBoolean afterAfter) {
  SetSigns(ZYLSubdSignUnknown, beforeBefore, beforeAfter, afterBefore, afterAfter);
}

// Compares raw values, so four unknown signs count as the same.
ZYLSubdBoolean ZYLSubdIntersectionVertex::SameSigns() const {
  return _signs[0] == _signs[1] && _signs[1] == _signs[2] && _signs[2] == _signs[3] ? ZYLSubdTrue : ZYLSubdFalse;
}

// Flips the stored signs slot by slot, without going back to the geometry as InvertSigns does for
// geometric signs 3 and 4. Calling it on signs that are not yet valuated gives no meaningful
// result.
void ZYLSubdIntersectionVertex::_InvertSigns() {
  for (ZYLSubdSign& sign : _signs) sign = ZYLSubdInvertSign(sign);
}

// Tells which sides of the vertex its own edge occupies. A vertex that is not on a bounding vertex
// has edge on both sides; at the first topological limit the edge lies after it, at the last limit
// before it.
ZYLSubdOrder ZYLSubdIntersectionVertex::TopologicalEdgePosition() {
  if (GetIsoDimContainer() != ZYLSubdTrue) return ZYLSubdOrderBoth;
  auto* bounding = dynamic_cast<ZYLSubdBoundingVertex*>(_container);
  ZYLSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
  if (!edge) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 92);
  ZYLSubdBoundingVertex* first = nullptr;
  ZYLSubdBoundingVertex* last = nullptr;
  // The limits are the topological ones, so the answer follows the edge's direction in the
  // topology and not its start and end vertices.
  edge->RetrieveTopologicalLimits(first, last);
  if (bounding == first) return ZYLSubdOrderAfter;
  if (bounding == last) return ZYLSubdOrderBefore;
  ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 95);
}

// Needs the twin and fills the signs of both vertices. Two interior vertices can have a different
// sign per slot; as soon as one lies on a bounding vertex, a single sign per vertex is spread over
// the slots that exist.
void ZYLSubdIntersectionVertex::ValuateSigns() {
  if (!_inter) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 100);
  const ZYLSubdBoolean mine = GetIsoDimContainer();
  const ZYLSubdBoolean its = _inter->GetIsoDimContainer();
  if (mine == ZYLSubdFalse && its == ZYLSubdFalse) return InteriorVsInteriorSigns();
  AssociatedSignsFromOrder(TopologicalEdgePosition(), _inter->TopologicalEdgePosition());
}

// Works on this vertex and its twin, each from its own crossing and geometric sign, and overwrites
// their four slots. The results are not yet corrected for edge orientation.
void ZYLSubdIntersectionVertex::InteriorVsInteriorSigns() {
  for (ZYLSubdIntersectionVertex* vertex : {this, _inter}) {
    // ValuateSignsFromWire can come here without having checked for a twin, so a missing one is
    // skipped.
    if (!vertex) continue;
    const ZYLSubdSign s = ZYLSubdConvertVertexSignature(vertex->_geometricSign);
    ZYLSubdBoolean o1, o2;
    ZYLSubdIntersectionVertexSignsOrientations(vertex->_crossing, o1, o2);
    ZYLSubdSign signs[4];
    ZYLSubdRetrieveNonRedressedTopoSigns(s, o1, o2, signs[0], signs[1], signs[2], signs[3]);
    vertex->SetSigns(signs[0], signs[1], signs[2], signs[3]);
  }
}

// Slots that are not flagged keep their former sign, so an earlier valuation can show through
// unless the signs were reset.
void ZYLSubdIntersectionVertex::AssociatedSignsFromOrder(int order, int twinOrder) {
  if (!_inter) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 124);
  ZYLSubdBoolean f[4];
  // The flags depend on the two orders alone and are expressed in this vertex's slot order.
  ZYLSubdSignsToBeValuated(order, twinOrder, f[0], f[1], f[2], f[3]);
  ZYLSubdBoolean o, o2;
  ZYLSubdIntersectionVertexSignsOrientations(_crossing, o, o2);
  ZYLSubdBoolean to, to2;
  ZYLSubdIntersectionVertexSignsOrientations(_inter->_crossing, to, to2);
  // Both signs found before either vertex changes.
  ZYLSubdSign mine, its;
  ZYLSubdRetrieveRedressedTopoSigns(ZYLSubdConvertVertexSignature(_geometricSign), o, mine);
  ZYLSubdRetrieveRedressedTopoSigns(ZYLSubdConvertVertexSignature(_inter->_geometricSign), to, its);
  SetSigns(mine, f[0], f[1], f[2], f[3]);
  // The flags for slots 1 and 2 are swapped: before/after seen from here is after/before seen from
  // the twin.
  _inter->SetSigns(its, f[0], f[2], f[1], f[3]);
}

// Recomputes the signs for a reversed second orientation; _crossing itself is not modified.
// Crossing 2 gives (False, True), which becomes (False, False), the pair of crossing 3.
void ZYLSubdIntersectionVertex::InvertCrossing() {
  switch (_geometricSign) {
    case 1:
    case 2:
    // These geometric signs do not depend on the direction of travel here, so the signs valuated
    // earlier stay in place.
    case 5: return;
    case 3:
    case 4: {
      ZYLSubdBoolean o1, o2;
      ZYLSubdIntersectionVertexSignsOrientations(_crossing, o1, o2);
      ZYLSubdSign signs[4];
      ZYLSubdRetrieveNonRedressedTopoSigns(ZYLSubdConvertVertexSignature(_geometricSign), o1,
                                           ZYLSubdIntersectionVertexSignsNegate(o2), signs[0], signs[1], signs[2],
                                           signs[3]);
      // Overwrites the four slots, including those left unknown because the edge ends here.
      // MaskSigns can unset the missing sides again.
      SetSigns(signs[0], signs[1], signs[2], signs[3]);
      return;
    }
    default: ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 160);
  }
}

// Used when the two edges are oriented differently against their material. Geometric signs 1, 2
// and 5 flip the current signs, so those must be valuated first; 3 and 4 are rebuilt from the
// geometry with the opposite geometric sign.
void ZYLSubdIntersectionVertex::InvertSigns(ZYLSubdBoolean orientation) {
  if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse)
    ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrInvalidBoolean, 165);
  switch (_geometricSign) {
    case 1:
    case 2:
    case 5: return _InvertSigns();
    case 3:
    case 4: {
      ZYLSubdBoolean o1, o2;
      ZYLSubdIntersectionVertexSignsOrientations(_crossing, o1, o2);
      // A reversed own edge also reverses the second orientation, on top of the change of
      // geometric sign. With ZYLSubdTrue only the geometric sign changes.
      if (orientation == ZYLSubdFalse) o2 = ZYLSubdIntersectionVertexSignsNegate(o2);
      const ZYLSubdSign s = ZYLSubdConvertVertexSignature(ZYLSubdInvertVertexGeometricSign(_geometricSign));
      ZYLSubdSign signs[4];
      ZYLSubdRetrieveNonRedressedTopoSigns(s, o1, o2, signs[0], signs[1], signs[2], signs[3]);
      SetSigns(signs[0], signs[1], signs[2], signs[3]);
      return;
    }
    default: ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 182);
  }
}

// Corrects both vertices of the pair from the orientations of their edges. It works on signs
// already valuated and must run once per valuation, since a second run would invert them again.
void ZYLSubdIntersectionVertex::RedressSignsVsTopo(ZYLSubdBoolean orientation, ZYLSubdBoolean twinOrientation) {
  if (!_inter) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 187);
  const bool known = (orientation == ZYLSubdTrue || orientation == ZYLSubdFalse) &&
                     (twinOrientation == ZYLSubdTrue || twinOrientation == ZYLSubdFalse);
  if (!known) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 190);
  InitSigns();
  _inter->InitSigns();
  // The product is 1 when both orientations agree. Two ZYLSubdTrue change nothing and two
  // ZYLSubdFalse go through InvertCrossing on both sides; a mixed pair needs InvertSigns on both.
  if (orientation * twinOrientation == 1) {
    if (orientation == ZYLSubdFalse) InvertCrossing();
    if (twinOrientation == ZYLSubdFalse) _inter->InvertCrossing();
    return;
  }
  InvertSigns(orientation);
  _inter->InvertSigns(twinOrientation);
}

// Permutes the confusion limits of this vertex alone, so the caller repeats it for the twin.
// Applying the same orientations twice restores the first arrangement.
void ZYLSubdIntersectionVertex::RedressConfusionLimitsVsTopo(ZYLSubdBoolean orientation,
                                                             ZYLSubdBoolean twinOrientation) {
  if ((orientation != ZYLSubdTrue && orientation != ZYLSubdFalse) ||
      (twinOrientation != ZYLSubdTrue && twinOrientation != ZYLSubdFalse))
    ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 207);
  // Filled completely before _limits is written, since moving in place would overwrite entries not
  // yet read. The exclusive-or gives four distinct targets, so no entry is lost or left unset.
  ZYLSubdConfusionLimitVertex* moved[4];
  for (int type = 0; type < 4; ++type) {
    int target = type;
    // Bit 2 of the index is the own side and bit 1 the twin's. With only the own edge reversed, 0,
    // 1, 2, 3 move to 2, 3, 0, 1; with both reversed they move to 3, 2, 1, 0.
    if (orientation == ZYLSubdFalse) target ^= 2;      // Left and Right of the first word
    if (twinOrientation == ZYLSubdFalse) target ^= 1;  // of the second word
    moved[target] = _limits[type];
  }
  // Only the slots follow the topology: each limit vertex keeps its
  // geometric type, its side along its own edge, which the cut of the
  // container edge reads.
  for (int type = 0; type < 4; ++type) _limits[type] = moved[type];
}

// Valuation must precede redressing, because some geometric signs are corrected by flipping what
// is stored. Both sign steps treat the pair together, whereas the limits are moved vertex by
// vertex.
void ZYLSubdIntersectionVertex::RedressSignAndConfusion(ZYLSubdBoolean orientation, ZYLSubdBoolean twinOrientation) {
  if (_inter) {
    ValuateSigns();
    RedressSignsVsTopo(orientation, twinOrientation);
  } else {
    // Without a twin there is nothing to valuate the signs against, so they are unknown, but the
    // limits are still moved.
    SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  }
  RedressConfusionLimitsVsTopo(orientation, twinOrientation);
  _topoStatus = ZYLSubdTopoRedressed;
  if (_inter) {
    // The orientations are passed in the opposite order because the twin's own edge comes first in
    // its view.
    _inter->RedressConfusionLimitsVsTopo(twinOrientation, orientation);
    // Both vertices get the status, so a later RedressGeomVsTopo from either side returns early
    // instead of inverting signs and limits a second time.
    _inter->_topoStatus = ZYLSubdTopoRedressed;
  }
}

// Merges the other vertex's signs into this one, slot by slot, and leaves the other unchanged. An
// unknown slot takes the other's sign; two different known signs raise. (Plus, Unknown) with
// (Unknown, Touch) gives (Plus, Touch).
void ZYLSubdIntersectionVertex::AbsorbSigns(ZYLSubdIntersectionVertex* other) {
  if (!other) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 238);
  ZYLSubdSign result[4];
  for (int slot = 0; slot < 4; ++slot) {
    const ZYLSubdSign mine = _signs[slot];
    const ZYLSubdSign its = other->_signs[slot];
    result[slot] = mine;
    if (mine == ZYLSubdSignUnknown && its != ZYLSubdSignUnknown)
      result[slot] = its;
    else if (mine != ZYLSubdSignUnknown && its != ZYLSubdSignUnknown && mine != its)
      ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 247);
  }
  // Stored after the loop, so a conflict in a late slot leaves the earlier ones untouched.
  SetSigns(result[0], result[1], result[2], result[3]);
}

// Propagates the first valued sign to the unvalued slots after it and requires the other valued
// ones to agree. (Plus, Unknown, Unknown, Plus) becomes four Plus, while Plus followed by Touch
// raises.
void ZYLSubdIntersectionVertex::ReadaptSigns() {
  // Unlike AbsorbSigns, this treats ZYLSubdSignNone as empty too.
  const auto unvalued = [](ZYLSubdSign sign) { return sign == ZYLSubdSignUnknown || sign == ZYLSubdSignNone; };
  // The result is worked out first: a conflict leaves the signs as they were.
  ZYLSubdSign result[4] = {_signs[0], _signs[1], _signs[2], _signs[3]};
  ZYLSubdSign current = result[0];
  bool valued = !unvalued(current);
  for (int slot = 1; slot < 4; ++slot) {
    if (!valued) {
      current = result[slot];
      valued = !unvalued(current);
      continue;
    }
    if (unvalued(result[slot]))
      result[slot] = current;
    else if (result[slot] != current)
      ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 270);
  }
  if (!valued) {
    // Nothing to propagate: the slots end as ZYLSubdSignUnknown, which also clears any
    // ZYLSubdSignNone.
    SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    return;
  }
  SetSigns(result[0], result[1], result[2], result[3]);
}

// Redresses a pair once, using the orientations of the two container edges. A pair whose statuses
// differ is refused, since redressing would then correct one vertex twice.
void ZYLSubdIntersectionVertex::RedressGeomVsTopo() {
  if (!_inter || _inter->_topoStatus != _topoStatus) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 330);
  if (_topoStatus != ZYLSubdTopoNotRedressed) return;
  const auto containerEdge = [](ZYLSubdIntersectionVertex* vertex) -> ZYLSubdEdge* {
    // A container of dimension 0 (bounding vertex) or 1 (edge) leads to an edge. Other dimensions
    // give null, which ends as a broken link below.
    const bool inEdge = vertex->_containerDimension == 0 || vertex->_containerDimension == 1;
    return vertex->_container && inEdge ? vertex->RetrieveContainerEdge() : nullptr;
  };
  ZYLSubdEdge* mine = containerEdge(this);
  ZYLSubdEdge* its = containerEdge(_inter);
  if (!mine || !its) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrLinkBroken, 335);
  RedressSignAndConfusion(mine->RetrieveOriVsMaterial(), its->RetrieveOriVsMaterial());
}

// Redresses the pair, then decides whether a point solution is kept. The case of a vertex without
// container is reached only by a pair redressed before, because the first call raises when such a
// pair is not yet redressed.
ZYLSubdStatus ZYLSubdIntersectionVertex::RedressGeomVsTopo(ZYLSubdOccurence* first, ZYLSubdOccurence* second) {
  RedressGeomVsTopo();
  if (!_pointSolution) return ZYLSubdStatusKept;
  // Both vertices must be point solutions, and at least one must have a container to say which
  // operand the other is to be placed in.
  if (!_inter->_pointSolution || (!_container && !_inter->_container))
    ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 344);
  ZYLSubdStatus answer = ZYLSubdStatusKept;
  if (!_container || !_inter->_container) {
    // The vertex without container is placed in the other operand's
    // occurrence.
    ZYLSubdIntersectionVertex* placed = _container ? _inter : this;
    // If this vertex has the container, the twin is placed in second; otherwise this vertex is
    // placed in first.
    ZYLSubdOccurence* in = _container ? second : first;
    if (!in) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 351);
    if (GetSubdDebug()->GetCheck() && !placed->ReturnPOS()) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 352);
    ZYLSubdPosition position = ZYLSubdPosUnset;
    in->Position(placed, position);
    if (position == ZYLSubdPosIn || position == ZYLSubdPosBoundary)
      answer = ZYLSubdStatusKept;
    else if (position == ZYLSubdPosOut)
      answer = ZYLSubdStatusReplaced;
    else
      ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 360);
  }
  if (answer == ZYLSubdStatusKept) {
    // The placed vertex had no container before Position, so a kept answer requires that it has
    // one by now; ManageTouched depends on it.
    if (!_container || !_inter->_container) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 363);
    // Marks follow a kept point alone. A replaced one returns without touching the edges.
    ManageTouched(ZYLSubdTrue);
    _inter->ManageTouched(ZYLSubdTrue);
  }
  return answer;
}

// Unsets, in both vertices, the slots for sides where an edge does not exist. Point solutions are
// left alone, and a pair in which only the twin is one is refused.
void ZYLSubdIntersectionVertex::MaskSigns() {
  if (!_inter) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 370);
  if (_pointSolution) return;
  if (_inter->_pointSolution) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 372);
  // Both orders are found before either vertex is changed, since finding them can raise.
  const int order = TopologicalEdgePosition();
  const int twinOrder = _inter->TopologicalEdgePosition();
  for (const ZYLSubdIntersectionVertexSignsMask& row : ZYLSubdIntersectionVertexSignsMasks) {
    if (row.order != order || row.twinOrder != twinOrder) continue;
    const auto flag = ZYLSubdIntersectionVertexSignsFlag;
    UnsetSigns(flag(row.mine[0]), flag(row.mine[1]), flag(row.mine[2]), flag(row.mine[3]));
    _inter->UnsetSigns(flag(row.its[0]), flag(row.its[1]), flag(row.its[2]), flag(row.its[3]));
    return;
  }
  ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 382);
}

// Fills the side missing from this vertex's edge with the sign of the existing side, and does the
// matching copy in the twin. Run MaskSigns before it and not after: the slots filled here are
// among those MaskSigns unsets.
void ZYLSubdIntersectionVertex::CompleteSigns() {
  if (!_inter) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 386);
  if (_pointSolution) return;
  if (_inter->_pointSolution) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 388);
  const int order = TopologicalEdgePosition();
  // The vertex must sit at an end of its edge; with an edge on both sides there is no side to
  // complete.
  if (order != ZYLSubdOrderAfter && order != ZYLSubdOrderBefore) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 390);
  const int twinOrder = _inter->TopologicalEdgePosition();
  for (const ZYLSubdIntersectionVertexSignsCompletion& row : ZYLSubdIntersectionVertexSignsCompletions) {
    if (row.order != order || row.twinOrder != twinOrder) continue;
    // Both values read before either vertex changes.
    const ZYLSubdSign mine = _signs[row.mineFrom];
    const ZYLSubdSign its = _inter->_signs[row.itsFrom];
    const auto flag = ZYLSubdIntersectionVertexSignsFlag;
    SetSigns(mine, flag(row.mineTo[0]), flag(row.mineTo[1]), flag(row.mineTo[2]), flag(row.mineTo[3]));
    _inter->SetSigns(its, flag(row.itsTo[0]), flag(row.itsTo[1]), flag(row.itsTo[2]), flag(row.itsTo[3]));
    return;
  }
  ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 402);
}

// Drops signs that cannot be relied on for a vertex from a 2D intersection. If the twin is on a
// bounding vertex both lose their signs; if it is interior, only the twin loses them, and only
// when its four signs differ.
void ZYLSubdIntersectionVertex::DegenerateSigns() {
  if (!_inter) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 406);
  if (GetFrom2DIntersection() != ZYLSubdTrue || _pointSolution) return;
  if (_inter->_pointSolution) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 408);
  const ZYLSubdBoolean where = _inter->GetIsoDimContainer();
  if (where == ZYLSubdTrue) {
    UnsetSigns(ZYLSubdTrue, ZYLSubdTrue, ZYLSubdTrue, ZYLSubdTrue);
    _inter->UnsetSigns(ZYLSubdTrue, ZYLSubdTrue, ZYLSubdTrue, ZYLSubdTrue);
  } else if (where == ZYLSubdFalse) {
    if (_inter->SameSigns() != ZYLSubdTrue) _inter->UnsetSigns(ZYLSubdTrue, ZYLSubdTrue, ZYLSubdTrue, ZYLSubdTrue);
  } else {
    ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 416);
  }
}

// Variant of ValuateSigns for a wire, where the end is found from _location on the given edge. A
// vertex interior to its container does not use the edge, so null is accepted there.
void ZYLSubdIntersectionVertex::ValuateSignsFromWire(ZYLSubdEdge* edge) {
  const ZYLSubdBoolean where = GetIsoDimContainer();
  if (where == ZYLSubdFalse) return InteriorVsInteriorSigns();
  if (where != ZYLSubdTrue || !edge) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 422);
  ZYLSubdBoundingVertex* end = nullptr;
  if (_location == ZYLSubdLocationStart)
    end = edge->GetStartVertex();
  else if (_location == ZYLSubdLocationEnd)
    end = edge->GetEndVertex();
  else
    ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 429);
  ZYLSubdBoundingVertex* first = nullptr;
  ZYLSubdBoundingVertex* last = nullptr;
  // Start is not assumed to be the first limit: the end vertex is compared with both topological
  // limits to get the order.
  edge->RetrieveTopologicalLimits(first, last);
  int order = 0;
  if (end && end == first)
    order = ZYLSubdOrderAfter;
  else if (end && end == last)
    order = ZYLSubdOrderBefore;
  else
    ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 436);
  // The twin counts as lying inside its support, with both sides present, so its own position is
  // not asked for.
  AssociatedSignsFromOrder(order, ZYLSubdOrderBoth);
}

// Valuates afresh before redressing, so it can follow an earlier redressing. The face's
// orientation against its material takes the place of the twin edge's.
void ZYLSubdIntersectionVertex::RedressSignsVsWire(ZYLSubdOccurence* face, ZYLSubdEdge* edge) {
  if (!face || !edge) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 441);
  ValuateSignsFromWire(edge);
  RedressSignsVsTopo(edge->RetrieveOriVsMaterial(), face->RetrieveOriVsMaterial());
}

// Sets or clears the touched mark on the topology around this vertex: its edge's class, that
// edge's domain, the adjacent edge when the container is a bounding vertex, and the loops of other
// uses.
void ZYLSubdIntersectionVertex::ManageTouched(ZYLSubdBoolean touched) {
  if (touched != ZYLSubdTrue && touched != ZYLSubdFalse) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 447);
  // The objects are found first: a refusal marks nothing.
  ZYLKRNObject* marked[3] = {};
  const auto edgeAndDomain = [&marked](ZYLSubdEdge* edge) {
    if (!edge) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 451);
    // The mark goes on the class shared by the uses of the edge, which is why the loops of those
    // uses are gathered further down.
    marked[0] = edge->GetClass();
    if (auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(edge)) marked[1] = bounding->RetrieveEdgeDomain();
  };
  switch (_containerDimension) {
    case 0: {
      auto* vertex = dynamic_cast<ZYLSubdBoundingVertex*>(_container);
      if (!vertex) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 458);
      edgeAndDomain(vertex->GetEdge());
      // At a bounding vertex the neighbouring edge meets the same point, so it is marked as well
      // when there is one.
      if (ZYLSubdBoundingVertex* adjacent = vertex->GetAdjacentVertex())
        if (ZYLSubdEdge* next = adjacent->GetEdge()) marked[2] = next->GetClass();
      break;
    }
    case 1: edgeAndDomain(dynamic_cast<ZYLSubdEdge*>(_container)); break;
    // A vertex inside a face lies on no edge, so there is nothing to mark.
    case 2: return;
    default: ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 466);
  }
  // A touched edge is cut through every use of its class: the loops of its
  // other uses (the neighbouring faces') are marked with it, or they stay
  // frozen while the class is disconnected.
  std::vector<ZYLKRNObject*> loops;
  // Entry 1 is left out because it holds a domain, not an edge. A loop may be collected twice,
  // which merely sets the same mark again.
  for (ZYLKRNObject* object : {marked[0], marked[2]}) {
    auto* edge = dynamic_cast<ZYLCXEdge*>(object);
    if (!edge) continue;
    std::vector<ZYLSubdOccurence*> uses;
    edge->GetCopySubdEdges(uses);
    for (ZYLSubdOccurence* use : uses)
      if (auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(use))
        if (ZYLCXEdgeDomain* loop = bounding->RetrieveLoop(); loop && loop != marked[1]) loops.push_back(loop);
  }
  // From here on nothing is checked any more, so the marks are set together or not at all.
  for (ZYLKRNObject* object : marked) ZYLSubdIntersectionVertexSignsTouch(object, touched);
  for (ZYLKRNObject* loop : loops) ZYLSubdIntersectionVertexSignsTouch(loop, touched);
}

// Undoes the marks for the pair by walking the same containers, so it must run while they are
// still linked. A missing twin is accepted.
void ZYLSubdIntersectionVertex::CleanTouched() {
  ManageTouched(ZYLSubdFalse);
  if (_inter) _inter->ManageTouched(ZYLSubdFalse);
}

// One-sided form of MaskSigns: it looks at this vertex's own edge, ignores the twin's order and
// leaves the twin's signs alone.
void ZYLSubdIntersectionVertex::MaskSignsFromWire() {
  switch (TopologicalEdgePosition()) {
    case ZYLSubdOrderBoth: return;
    case ZYLSubdOrderAfter:
      // The edge starts here, so slots 0 and 1, its before side, have no meaning.
      return UnsetSigns(ZYLSubdTrue, ZYLSubdTrue, ZYLSubdFalse, ZYLSubdFalse);
    case ZYLSubdOrderBefore:
      return UnsetSigns(ZYLSubdFalse, ZYLSubdFalse, ZYLSubdTrue, ZYLSubdTrue);
    default: ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 292);
  }
}

// Combines the two signs of the own before side through the position table. Unknown signs are
// allowed, but ZYLSubdSignNone raises, so InitSigns or a valuation must have run.
ZYLSubdPosition ZYLSubdIntersectionVertex::RetrieveBeforePosition() const {
  if (!ZYLSubdIntersectionVertexSignsValued(_signs[0]) && _signs[0] != ZYLSubdSignUnknown)
    ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 297);
  if (!ZYLSubdIntersectionVertexSignsValued(_signs[1]) && _signs[1] != ZYLSubdSignUnknown)
    ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 299);
  return ZYLSubdGetPositionTable()->EvaluateBeforePosition(_signs[0], _signs[1]);
}

// Same rule as for the before position, applied to slots 2 and 3.
ZYLSubdPosition ZYLSubdIntersectionVertex::RetrieveAfterPosition() const {
  if (!ZYLSubdIntersectionVertexSignsValued(_signs[2]) && _signs[2] != ZYLSubdSignUnknown)
    ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 304);
  if (!ZYLSubdIntersectionVertexSignsValued(_signs[3]) && _signs[3] != ZYLSubdSignUnknown)
    ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 306);
  return ZYLSubdGetPositionTable()->EvaluateAfterPosition(_signs[2], _signs[3]);
}

// Compares the positions on the two sides: In then Out is a crossing, In then In is not, and an
// unknown side leaves it undetermined. A known position other than In or Out raises, unless the
// before side is unknown.
ZYLSubdBoolean ZYLSubdIntersectionVertex::RetrieveCrossing() const {
  const ZYLSubdPosition before = RetrieveBeforePosition();
  // Evaluated even when the before side is unknown, so a ZYLSubdSignNone in the after slots still
  // raises.
  const ZYLSubdPosition after = RetrieveAfterPosition();
  if (before == ZYLSubdPosUnknown) return ZYLSubdUndetermined;
  if (before == ZYLSubdPosIn || before == ZYLSubdPosOut) {
    if (after == ZYLSubdPosUnknown) return ZYLSubdUndetermined;
    if (after == before) return ZYLSubdFalse;
    if (after == ZYLSubdPosIn || after == ZYLSubdPosOut) return ZYLSubdTrue;
  }
  ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 320);
}
