// The four topological signs of an intersection edge (the side of the edge
// on its face, before or after it, versus the side of its twin on its own
// face). The surface/surface intersection gives a signature and a crossing
// in the frame of the two surfaces; the signs are valuated from them,
// redressed by the orientations of the two faces against their material,
// merged when two edges are, and read back as the positions of the regions
// before and after the edge. Seen from the twin, the two middle slots
// exchange roles. A value outside a rule's table raises
// ZYLSubdInternalError 0x2000d (0x20006 for an orientation, 0x20008 for a
// sign); nothing allocates.
#include "ZYLCXCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionEdgeSignsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\IntersectionEdgeSigns";

// The [[noreturn]] mark lets functions that return a value end on this call, as
// TopologicalFacePosition does when its side is neither true nor false.
[[noreturn]] void ZYLSubdIntersectionEdgeSignsRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionEdgeSignsSource, line);
}

// The slots run before/before, before/after, after/before, after/after: the first word is the side
// of the edge on its own face, the second the side of the twin on its face. Slot 2 here is
// therefore slot 1 on the twin, while slots 0 and 3 are the same on both.
constexpr int ZYLSubdIntersectionEdgeSignsCount = 4;

// The test is a range from ZYLSubdSignPlus to ZYLSubdSignNone, so it holds as long as the
// enumeration keeps those two at its ends. None itself passes and may be stored.
bool ZYLSubdIntersectionEdgeSignsStorable(ZYLSubdSign sign) {
  return sign >= ZYLSubdSignPlus && sign <= ZYLSubdSignNone;
}

// Negating Unset would give a number that is no orientation, so it is handed back as it is.
ZYLSubdBoolean ZYLSubdIntersectionEdgeSignsNegate(ZYLSubdBoolean value) {
  return value == ZYLSubdUnset ? value : static_cast<ZYLSubdBoolean>(-value);
}

// The orientation of curve on own: 1 or -1 when one is a component of the
// other, or when both run along a component they share (two merged curves
// of the same edges); 0 when nothing relates them.
short ZYLSubdIntersectionEdgeSignsOrientation(const ZYLEdgeCurve* own, ZYLEdgeCurve* curve) {
  // The first nonzero answer wins. If own does not find curve, the question is turned round; 1 and
  // -1 are their own inverses, so the answer from the other side needs no change.
  if (const short direct = own->GetOrientation(curve)) return direct;
  if (const short inverse = curve->GetOrientation(own)) return inverse;
  for (int i = 1; i <= curve->GetNumberOfCurves(); ++i) {
    const ZYLCurve* const shared = curve->GetCurve(i);
    // The first shared component decides and later ones are not compared. If own runs it at -1 and
    // curve at 1 the result is -1; if both run it at -1 the result is 1.
    if (const short mine = own->GetOrientation(shared))
      return static_cast<short>(mine * curve->GetOrientation(shared));
  }
  return 0;
}

// The four signs from a sign index and the two crossing booleans.
void ZYLSubdIntersectionEdgeSignsNonRedressed(ZYLSubdSign sign, ZYLSubdBoolean crossing, ZYLSubdBoolean side,
                                              ZYLSubdSign (&signs)[4]) {
  ZYLSubdRetrieveNonRedressedTopoSigns(sign, crossing, side, signs[0], signs[1], signs[2], signs[3]);
}

}  // namespace

// Records what the intersection found and leaves _signs alone; ValuateSigns derives them later.
// Both edges of a pair need the same status, since RedressGeomVsTopo raises when they differ.
void ZYLSubdIntersectionEdge::SetGeometricFeatures(ZYLIntersectionSign sign, ZYLSubdTopologicalStatus status,
                                                   ZYLIntersectionCrossing crossing) {
  _geometricSign = sign;
  _topoStatus = status;
  _crossing = crossing;
}

// Writes the four slots as a whole. The values are tested before the first is stored, so a refused
// sign leaves the edge as it was.
void ZYLSubdIntersectionEdge::SetSigns(ZYLSubdSign beforeBefore, ZYLSubdSign beforeAfter, ZYLSubdSign afterBefore,
                                       ZYLSubdSign afterAfter) {
  const ZYLSubdSign signs[ZYLSubdIntersectionEdgeSignsCount] = {beforeBefore, beforeAfter, afterBefore, afterAfter};
  for (ZYLSubdSign sign : signs)
    if (!ZYLSubdIntersectionEdgeSignsStorable(sign)) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrInvalidSign, 62);
  for (int slot = 0; slot < ZYLSubdIntersectionEdgeSignsCount; ++slot) _signs[slot] = signs[slot];
}

// Writes one sign into the slots whose flag is exactly ZYLSubdTrue; False and Unset both leave a
// slot untouched. With flags True, Unset, True, Unset, slots 0 and 2 change while 1 and 3 keep
// their signs. The sign is checked even when no flag is true.
void ZYLSubdIntersectionEdge::SetSigns(ZYLSubdSign sign, ZYLSubdBoolean beforeBefore, ZYLSubdBoolean beforeAfter,
                                       ZYLSubdBoolean afterBefore, ZYLSubdBoolean afterAfter) {
  if (!ZYLSubdIntersectionEdgeSignsStorable(sign)) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrInvalidSign, 69);
  const ZYLSubdBoolean flags[ZYLSubdIntersectionEdgeSignsCount] = {beforeBefore, beforeAfter, afterBefore, afterAfter};
  for (int slot = 0; slot < ZYLSubdIntersectionEdgeSignsCount; ++slot)
    if (flags[slot] == ZYLSubdTrue) _signs[slot] = sign;
}

// The slots become Unknown and not None: RetrieveBeforePosition and RetrieveAfterPosition raise on
// None but pass Unknown on to the position table.
void ZYLSubdIntersectionEdge::UnsetSigns(ZYLSubdBoolean beforeBefore, ZYLSubdBoolean beforeAfter,
                                         ZYLSubdBoolean afterBefore, ZYLSubdBoolean afterAfter) {
  SetSigns(ZYLSubdSignUnknown, beforeBefore, beforeAfter, afterBefore, afterAfter);
}

// ValuateSigns may fill just some of the slots when an edge lies on a border. The remaining None
// become Unknown here, so that None does not reach the inversions or the position table; slots
// that hold a sign are kept.
void ZYLSubdIntersectionEdge::InitSigns() {
  for (ZYLSubdSign& sign : _signs)
    if (sign == ZYLSubdSignNone) sign = ZYLSubdSignUnknown;
}

void ZYLSubdIntersectionEdge::DumpSigns() const {
  ZYLKRNOutput::GetStandardOutput() << " bb=" << ZYLSubdSignName(_signs[0]) << " ba=" << ZYLSubdSignName(_signs[1])
                                    << " ab=" << ZYLSubdSignName(_signs[2]) << " aa=" << ZYLSubdSignName(_signs[3]);
}

ZYLSubdSign ZYLSubdIntersectionEdge::ConvertSign() const { return ZYLSubdConvertEdgeSignature(_geometricSign); }

// Splits the crossing into whether the edges cross and on which side a tangent contact lies.
// TangentPlus gives crossing False with side True, TangentMinus False with side False; for
// Transversal, Unknown and None the side stays Unset.
void ZYLSubdIntersectionEdge::ConvertCrossing(ZYLSubdBoolean& crossing, ZYLSubdBoolean& side) const {
  side = ZYLSubdUnset;
  switch (_crossing) {
    case ZYLCrossingTransversal: crossing = ZYLSubdTrue; return;
    case ZYLCrossingTangentPlus: crossing = ZYLSubdFalse, side = ZYLSubdTrue; return;
    case ZYLCrossingTangentMinus: crossing = ZYLSubdFalse, side = ZYLSubdFalse; return;
    case ZYLCrossingTangentNoSide: crossing = ZYLSubdFalse, side = ZYLSubdUndetermined; return;
    case ZYLCrossingUnknown: crossing = ZYLSubdUndetermined; return;
    case ZYLCrossingNone: crossing = ZYLSubdUnset; return;
    // A value outside the list leaves crossing as the caller passed it, which is why the callers
    // start it at Unset.
    default: return;
  }
}

// Tells on which side of the edge its face lies. An edge for which GetIsoDimContainer does not
// answer True gets Both; otherwise the border edge decides, left giving After and not left giving
// Before. With withOrientations true, that side is first carried through the orientations of the
// border, the class and the confusion.
ZYLSubdOrder ZYLSubdIntersectionEdge::TopologicalFacePosition(ZYLSubdBoolean withOrientations) {
  if (GetIsoDimContainer() != ZYLSubdTrue) return ZYLSubdOrderBoth;
  ZYLSubdEdge* confused = GetConfusedEdge();
  // The border: the edge a confused edge lies in, or the bounding edge
  // itself when the confusion was flattened onto it.
  ZYLSubdBoundingEdge* border = confused ? confused->RetrieveBorder() : nullptr;
  // From here on a border is required: no confused edge, and a confused edge without a border,
  // both raise.
  if (!border) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 116);
  ZYLSubdBoolean side = border->IsLeft();
  if (withOrientations == ZYLSubdTrue) {
    const int domain = border->GetOriVsEdgeDomain();
    // Each orientation of -1 turns the side over, and two of them cancel. A left border (1) with
    // one orientation at -1 and the others at 1 ends at -1, which is Before.
    side = ZYLSubdOrientationProduct(side, border->GetOriVsClass());
    side = ZYLSubdOrientationProduct(side, GetOriVsClass());
    side = ZYLSubdOrientationProduct(side, RetrieveConfusionRelativeOri());
    side = ZYLSubdOrientationProduct(side, ZYLSubdOrientationProduct(domain, domain));
  }
  if (side == ZYLSubdTrue) return ZYLSubdOrderAfter;
  if (side == ZYLSubdFalse) return ZYLSubdOrderBefore;
  ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 128);
}

// Fills the signs of both edges from their signatures and crossings, before any face orientation
// is applied. Two interior edges are valued in all four slots; as soon as one lies on a border,
// AssociatedSignsFromOrder values just the slots that the two positions select.
void ZYLSubdIntersectionEdge::ValuateSigns() {
  if (!_inter) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 132);
  const ZYLSubdBoolean mine = GetIsoDimContainer();
  const ZYLSubdBoolean its = _inter->GetIsoDimContainer();
  if (mine == ZYLSubdFalse && its == ZYLSubdFalse) {
    InteriorVsInteriorSigns();
    _initialOrder = _inter->_initialOrder = ZYLSubdOrderBoth;
    return;
  }
  // Two interior edges have left already, so this refuses a pair where neither is on a border and
  // at least one has no definite answer.
  if (mine != ZYLSubdTrue && its != ZYLSubdTrue) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 140);
  const ZYLSubdOrder order = TopologicalFacePosition(ZYLSubdFalse);
  const ZYLSubdOrder twinOrder = _inter->TopologicalFacePosition(ZYLSubdFalse);
  // Both positions are known before either is stored, so a raise leaves both initial orders alone.
  // They are taken without orientations and serve as the reference for AdaptOrder.
  _initialOrder = order;
  _inter->_initialOrder = twinOrder;
  const auto coincident = [](ZYLIntersectionSign sign) {
    return sign == ZYLSignConfusedSame || sign == ZYLSignConfusedOpposite;
  };
  // A coincident signature on one edge is enough to drop the crossing of both. This has to come
  // before the signs are derived, since ConvertCrossing then gives Undetermined with no side; the
  // later inversions read the same value.
  if (coincident(_geometricSign) || coincident(_inter->_geometricSign))
    _crossing = _inter->_crossing = ZYLCrossingUnknown;
  AssociatedSignsFromOrder(order, twinOrder);
}

void ZYLSubdIntersectionEdge::InteriorVsInteriorSigns() {
  // The second row stays unfilled when there is no twin; the storing loop skips the missing edge
  // in the same way.
  ZYLSubdSign signs[2][ZYLSubdIntersectionEdgeSignsCount];
  ZYLSubdIntersectionEdge* const edges[2] = {this, _inter};
  // Both sets are worked out before either edge changes.
  for (int i = 0; i < 2; ++i) {
    if (!edges[i]) continue;
    ZYLSubdBoolean crossing = ZYLSubdUnset;
    ZYLSubdBoolean side = ZYLSubdUnset;
    edges[i]->ConvertCrossing(crossing, side);
    ZYLSubdIntersectionEdgeSignsNonRedressed(edges[i]->ConvertSign(), crossing, side, signs[i]);
  }
  for (int i = 0; i < 2; ++i)
    if (edges[i]) edges[i]->SetSigns(signs[i][0], signs[i][1], signs[i][2], signs[i][3]);
}

// The orders choose the slots, and the signatures and crossings choose the sign written in them.
// One set of flags serves both edges: flags on slots 0 and 1 here become slots 0 and 2 on the
// twin, hence the exchanged middle arguments in its call. Slots without a flag keep their value.
void ZYLSubdIntersectionEdge::AssociatedSignsFromOrder(int order, int twinOrder) {
  if (!_inter) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 170);
  ZYLSubdBoolean f[ZYLSubdIntersectionEdgeSignsCount];
  ZYLSubdSignsToBeValuated(order, twinOrder, f[0], f[1], f[2], f[3]);
  ZYLSubdBoolean crossing = ZYLSubdUnset, side = ZYLSubdUnset;
  ZYLSubdBoolean twinCrossing = ZYLSubdUnset, twinSide = ZYLSubdUnset;
  ConvertCrossing(crossing, side);
  _inter->ConvertCrossing(twinCrossing, twinSide);
  ZYLSubdSign mine = ZYLSubdSignNone;
  ZYLSubdSign its = ZYLSubdSignNone;
  // Both signs are derived before either edge is written, so a raise by the rule changes neither.
  ZYLSubdRetrieveRedressedTopoSigns(ConvertSign(), crossing, mine);
  ZYLSubdRetrieveRedressedTopoSigns(_inter->ConvertSign(), twinCrossing, its);
  SetSigns(mine, f[0], f[1], f[2], f[3]);
  _inter->SetSigns(its, f[0], f[2], f[1], f[3]);
}

// Brings the signs of the pair into agreement with the material of the two faces, once. Any status
// other than NotRedressed returns Kept at once, so a second call, or a call from the twin, does
// not invert redressed signs again.
ZYLSubdStatus ZYLSubdIntersectionEdge::RedressGeomVsTopo(ZYLSubdOccurence*, ZYLSubdOccurence* secondOccurrence) {
  if (!_inter || _inter->_topoStatus != _topoStatus) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 188);
  if (_topoStatus != ZYLSubdTopoNotRedressed) return ZYLSubdStatusKept;
  // An edge limiting no confusion whose ends are not all shared with the
  // twin is positioned again by the second operand: a twin found outside
  // answers Replaced, and its signs are left to the pieces.
  if (LimitsConfusion() == ZYLSubdFalse && NeedToBePositionned() == ZYLSubdTrue) {
    const ZYLSubdStatus repositioned = _inter->IsRepositionnedBy(secondOccurrence);
    if (repositioned != ZYLSubdStatusKept) return repositioned;
  }
  ZYLSubdFace* second = nullptr;
  ZYLSubdFace* twinSecond = nullptr;
  ZYLSubdFace* face = RetrieveContainerFace(&second);
  ZYLSubdFace* twinFace = _inter->RetrieveContainerFace(&twinSecond);
  // Both edges need a container face; the second faces may be null, which the wall test accepts.
  if (!face || !twinFace) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrLinkBroken, 198);
  // A face with a shell on each side is a wall.
  const auto wall = [](ZYLSubdFace* f) { return f && f->GetLeftShell() && f->GetRightShell(); };
  if (wall(face) || wall(second) || wall(twinFace) || wall(twinSecond)) {
    // Next to a wall the slots of both edges become Unknown. The status is not moved on, so a
    // later call goes through this test again.
    SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    _inter->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    return ZYLSubdStatusKept;
  }
  RedressSignAndConfusion(face->RetrieveOriVsMaterial(), twinFace->RetrieveOriVsMaterial());
  return ZYLSubdStatusKept;
}

// The order matters: the signs are valued, then redressed, then the confusion limits follow. The
// status of both edges is set last, so a raise on the way leaves it as it was.
void ZYLSubdIntersectionEdge::RedressSignAndConfusion(ZYLSubdBoolean orientation, ZYLSubdBoolean twinOrientation) {
  if (!_inter) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 214);
  ValuateSigns();
  RedressSignsVsTopo(orientation, twinOrientation);
  if (LimitsConfusion() == ZYLSubdTrue) {
    RedressConfusionLimitsVsTopo(orientation, twinOrientation);
    // The twin takes the same two orientations in exchanged order, since its own face is the other
    // one.
    _inter->RedressConfusionLimitsVsTopo(twinOrientation, orientation);
  }
  _topoStatus = _inter->_topoStatus = ZYLSubdTopoRedressed;
}

// Equal face orientations (product 1) keep the signs and turn over the crossing side of an edge
// whose face is at -1. Unequal ones (product -1) send both edges through InvertSigns: with 1 and
// -1, a coincident twin also has its side turned, while this edge keeps its side. With 1 and 1,
// InitSigns alone acts.
void ZYLSubdIntersectionEdge::RedressSignsVsTopo(ZYLSubdBoolean orientation, ZYLSubdBoolean twinOrientation) {
  if (!_inter) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 226);
  const ZYLSubdBoolean product = ZYLSubdOrientationProduct(orientation, twinOrientation);
  if (!ZYLSubdIsOrientation(product)) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 228);
  InitSigns();
  _inter->InitSigns();
  if (product == ZYLSubdTrue) {
    if (orientation == ZYLSubdFalse) InvertCrossing();
    if (twinOrientation == ZYLSubdFalse) _inter->InvertCrossing();
    return;
  }
  InvertSigns(orientation);
  _inter->InvertSigns(twinOrientation);
}

void ZYLSubdIntersectionEdge::_InvertSigns() {
  for (ZYLSubdSign& sign : _signs) sign = ZYLSubdInvertSign(sign);
}

// Plus, Minus and Unknown signatures invert the stored slots one by one. A coincident signature
// has its signs worked out anew from the inverted signature and the crossing, and the stored slots
// are overwritten. _geometricSign keeps its value in both cases.
void ZYLSubdIntersectionEdge::InvertSigns(ZYLSubdBoolean orientation) {
  switch (_geometricSign) {
    case ZYLSignPlus:
    case ZYLSignMinus:
    case ZYLSignUnknown: return _InvertSigns();
    case ZYLSignConfusedSame:
    case ZYLSignConfusedOpposite: {
      if (!ZYLSubdIsOrientation(orientation))
        ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrInvalidBoolean, 253);
      ZYLSubdBoolean crossing = ZYLSubdUnset, side = ZYLSubdUnset;
      ConvertCrossing(crossing, side);
      // A face at -1 also exchanges the sides of a tangent contact: side True becomes False. An
      // Unset side stays Unset.
      if (orientation == ZYLSubdFalse) side = ZYLSubdIntersectionEdgeSignsNegate(side);
      ZYLSubdSign signs[ZYLSubdIntersectionEdgeSignsCount];
      ZYLSubdIntersectionEdgeSignsNonRedressed(
          ZYLSubdConvertEdgeSignature(ZYLSubdInvertEdgeGeometricSign(_geometricSign)), crossing, side, signs);
      return SetSigns(signs[0], signs[1], signs[2], signs[3]);
    }
    default: ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 263);
  }
}

// Turns over the side of a tangent contact and keeps the signature. For Plus, Minus and Unknown
// nothing changes. For a coincident signature with TangentPlus, crossing False and side True
// become False and False, the same input as TangentMinus; _crossing itself is not rewritten.
void ZYLSubdIntersectionEdge::InvertCrossing() {
  switch (_geometricSign) {
    case ZYLSignPlus:
    case ZYLSignMinus:
    case ZYLSignUnknown: return;
    case ZYLSignConfusedSame:
    case ZYLSignConfusedOpposite: {
      ZYLSubdBoolean crossing = ZYLSubdUnset, side = ZYLSubdUnset;
      ConvertCrossing(crossing, side);
      ZYLSubdSign signs[ZYLSubdIntersectionEdgeSignsCount];
      ZYLSubdIntersectionEdgeSignsNonRedressed(ConvertSign(), crossing, ZYLSubdIntersectionEdgeSignsNegate(side),
                                               signs);
      return SetSigns(signs[0], signs[1], signs[2], signs[3]);
    }
    default: ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 280);
  }
}

void ZYLSubdIntersectionEdge::InvertValuatedSigns() {
  for (ZYLSubdSign& sign : _signs) sign = ZYLSubdInvertValuatedSign(sign);
}

// Compares the curve of the class with curve and turns the signatures of both edges over when the
// two run in opposite directions. The same direction changes nothing and unrelated curves raise.
// _signs is not touched, so signs already valued stay as they were.
void ZYLSubdIntersectionEdge::UpdateSigns(ZYLEdgeCurve* curve) {
  auto* edge = dynamic_cast<ZYLCXEdge*>(GetClass());
  if (!edge) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrLinkBroken, 289);
  ZYLEdgeCurve* own = edge->GetCurve(nullptr);
  if (own == curve) return;
  // One null curve gives 0 and raises below; two null ones have left already as equal.
  const short orientation = own && curve ? ZYLSubdIntersectionEdgeSignsOrientation(own, curve) : 0;
  if (orientation == 1) return;
  if (orientation != -1) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrInvalidBoolean, 294);
  // Both opposites are found before either edge changes.
  const auto mine = static_cast<ZYLIntersectionSign>(ZYLSubdOppositeOrientation(_geometricSign));
  const auto its = _inter ? static_cast<ZYLIntersectionSign>(ZYLSubdOppositeOrientation(_inter->_geometricSign))
                          : ZYLSignUnset;
  _geometricSign = mine;
  if (_inter) _inter->_geometricSign = its;
}

// Turns into Unknown the slots on a side where a border edge has no face. After for this edge with
// Both for the twin selects {1, 1, 2, 2}: slots 0 and 1 go here, and through the exchanged middle
// flags the twin loses its slots 0 and 2.
void ZYLSubdIntersectionEdge::MaskSigns() {
  const ZYLSubdOrder order = TopologicalFacePosition(ZYLSubdFalse);
  const ZYLSubdOrder twinOrder = _inter ? _inter->TopologicalFacePosition(ZYLSubdFalse) : ZYLSubdOrderBoth;
  const auto row = [](int o) { return o == ZYLSubdOrderBoth ? 0 : o == ZYLSubdOrderAfter ? 1 : o == ZYLSubdOrderBefore ? 2 : -1; };
  const int r = row(order);
  const int c = row(twinOrder);
  if (r < 0 || c < 0) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 310);
  if (r == 0 && c == 0) return;
  // 1: the sign becomes "?", 2: it is left.
  static constexpr int masks[3][3][ZYLSubdIntersectionEdgeSignsCount] = {
      {{2, 2, 2, 2}, {1, 2, 1, 2}, {2, 1, 2, 1}},
      {{1, 1, 2, 2}, {1, 1, 1, 2}, {1, 1, 2, 1}},
      {{2, 2, 1, 1}, {1, 2, 1, 1}, {2, 1, 1, 1}}};
  const int* m = masks[r][c];
  // A 2 becomes Unset, which the flagged SetSigns ignores.
  const auto flag = [](int value) { return value == 1 ? ZYLSubdTrue : ZYLSubdUnset; };
  UnsetSigns(flag(m[0]), flag(m[1]), flag(m[2]), flag(m[3]));
  if (_inter) _inter->UnsetSigns(flag(m[0]), flag(m[2]), flag(m[1]), flag(m[3]));
}

// Merges the signs of other and its twin into this pair, slot by slot, after bringing them into
// this edge's direction. orientation says how other runs against this edge and must be 1 or -1.
// The work is done on copies, so other keeps its own signs.
void ZYLSubdIntersectionEdge::AbsorbSigns(ZYLSubdIntersectionEdge* other, ZYLSubdBoolean orientation) {
  if (!other || !_inter || !other->_inter) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 329);
  if (!ZYLSubdIsOrientation(orientation)) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 330);
  ZYLSubdSign its[ZYLSubdIntersectionEdgeSignsCount];
  ZYLSubdSign itsTwin[ZYLSubdIntersectionEdgeSignsCount];
  for (int slot = 0; slot < ZYLSubdIntersectionEdgeSignsCount; ++slot) {
    its[slot] = other->_signs[slot];
    itsTwin[slot] = other->_inter->_signs[slot];
  }
  if (orientation == ZYLSubdFalse) {
    // For an edge run backwards the signs invert and the sides exchange. Written as (a, b, c, d),
    // other becomes (-c, -d, -a, -b), and its twin (p, q, r, s) becomes (-q, -p, -s, -r).
    for (int slot = 0; slot < ZYLSubdIntersectionEdgeSignsCount; ++slot) {
      its[slot] = ZYLSubdInvertSign(its[slot]);
      itsTwin[slot] = ZYLSubdInvertSign(itsTwin[slot]);
    }
    // Before and after exchange on other; the "versus" sides on its twin.
    std::swap(its[0], its[2]);
    std::swap(its[1], its[3]);
    std::swap(itsTwin[0], itsTwin[1]);
    std::swap(itsTwin[2], itsTwin[3]);
  }
  // Everything is combined before either edge changes: a "0" raises with
  // both edges as they were.
  ZYLSubdSign mine[ZYLSubdIntersectionEdgeSignsCount];
  ZYLSubdSign twin[ZYLSubdIntersectionEdgeSignsCount];
  for (int slot = 0; slot < ZYLSubdIntersectionEdgeSignsCount; ++slot) {
    mine[slot] = _signs[slot];
    twin[slot] = _inter->_signs[slot];
    ZYLSubdAbsorbSign(mine[slot], its[slot]);
    ZYLSubdAbsorbSign(twin[slot], itsTwin[slot]);
  }
  SetSigns(mine[0], mine[1], mine[2], mine[3]);
  _inter->SetSigns(twin[0], twin[1], twin[2], twin[3]);
  if (GetSubdDebug()->GetHomoTable()) {
    ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
    out << "AbsorbSigns :" << "\n" << "EC Relative Ori = " << static_cast<int>(orientation) << "\n";
    out << "This      IE " << static_cast<const void*>(this) << " SIGNE => ";
    DumpSigns();
    out << "\n" << "Inter     IE " << static_cast<const void*>(_inter) << " SIGNE => ";
    _inter->DumpSigns();
    out << "\n";
  }
}

// The signature is copied as it stands, and the orientation passed has no effect on it. The twin
// is not touched; an unset signature raises.
void ZYLSubdIntersectionEdge::AbsorbGeometricSign(ZYLSubdIntersectionEdge* other, ZYLSubdBoolean) {
  if (!other || other->_geometricSign == ZYLSignUnset) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 374);
  _geometricSign = other->_geometricSign;
}

// If one of the two edges has no initial order, the signs of this pair become Unknown instead of
// being merged. Otherwise both pairs are masked first, which also changes other and its twin, so
// that slots on a side without face do not weigh on the merge. The confusion limit is absorbed in
// either case, and last.
void ZYLSubdIntersectionEdge::AbsorbSignsAndConfusionLimit(ZYLSubdIntersectionEdge* other, ZYLSubdBoolean orientation,
                                                           ZYLSubdBoolean twinOrientation) {
  if (!other || !_inter) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 380);
  if (_initialOrder == ZYLSubdOrderUnset || other->_initialOrder == ZYLSubdOrderUnset) {
    SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    _inter->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  } else {
    MaskSigns();
    other->MaskSigns();
    AbsorbSigns(other, orientation);
  }
  AbsorbConfusionLimit(other, orientation, twinOrientation);
}

// Spreads a sign over the slots that have none: (Plus, Unknown, None, Unknown) becomes Plus four
// times, and four empty slots become Unknown. If two different signs are present the edge is left
// as it is, including its None slots.
void ZYLSubdIntersectionEdge::ReadaptSigns() {
  const auto valued = [](ZYLSubdSign sign) { return sign != ZYLSubdSignUnknown && sign != ZYLSubdSignNone; };
  ZYLSubdSign value = ZYLSubdSignNone;
  for (ZYLSubdSign sign : _signs) {
    if (!valued(sign)) continue;
    if (value != ZYLSubdSignNone && sign != value) return;  // two different valued signs
    value = sign;
  }
  if (value == ZYLSubdSignNone) value = ZYLSubdSignUnknown;
  for (ZYLSubdSign& sign : _signs)
    if (!valued(sign)) sign = value;
}

// Exchanges the signs when the face now lies on the other side from the one in _initialOrder. An
// edge without initial order is left alone, and one recorded as Both may not become one-sided.
void ZYLSubdIntersectionEdge::AdaptOrder(ZYLSubdBoolean withOrientations) {
  if (_initialOrder == ZYLSubdOrderUnset) return;
  const ZYLSubdOrder order = TopologicalFacePosition(withOrientations);
  ZYLSubdOrder twinOrder = ZYLSubdOrderUnset;
  // The twin is positioned with orientations whatever the argument says.
  if (_inter) twinOrder = _inter->TopologicalFacePosition(ZYLSubdTrue);
  // Every refusal before any change.
  if (_initialOrder == ZYLSubdOrderBoth && order != ZYLSubdOrderBoth)
    ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 417);
  if (_inter && _inter->_initialOrder == ZYLSubdOrderBoth && twinOrder != ZYLSubdOrderBoth)
    ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 419);
  // For whole numbers the product is -1 just for the pair 1 and -1, so an unchanged side, or one
  // that became Both, leaves the signs alone.
  const auto opposite = [](int a, int b) { return a * b == -1; };
  if (opposite(_initialOrder, order)) _AdaptOrder(order);
  if (_inter && opposite(_inter->_initialOrder, twinOrder)) _inter->_AdaptOrder(twinOrder);
}

// Exchanges before and after for this edge: (s0, s1, s2, s3) becomes (s2, s3, s0, s1), and on the
// twin, where this edge is the second word, (s1, s0, s3, s2). When both edges turn, the two calls
// add up to (s3, s2, s1, s0), in whichever order they come. The twin's _initialOrder is not
// changed here.
void ZYLSubdIntersectionEdge::_AdaptOrder(ZYLSubdOrder order) {
  if (_inter) {
    const ZYLSubdSign mine[ZYLSubdIntersectionEdgeSignsCount] = {_signs[0], _signs[1], _signs[2], _signs[3]};
    const ZYLSubdSign* its = _inter->_signs;
    const ZYLSubdSign twin[ZYLSubdIntersectionEdgeSignsCount] = {its[1], its[0], its[3], its[2]};
    SetSigns(mine[2], mine[3], mine[0], mine[1]);
    _inter->SetSigns(twin[0], twin[1], twin[2], twin[3]);
  }
  _initialOrder = order;
}

// The region before the edge is read from slots 0 and 1, the one after it from slots 2 and 3. None
// raises, so the slots must have been filled, if just with Unknown.
ZYLSubdPosition ZYLSubdIntersectionEdge::RetrieveBeforePosition() const {
  if (_signs[0] == ZYLSubdSignNone || _signs[1] == ZYLSubdSignNone)
    ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 442);
  return ZYLSubdGetPositionTable()->EvaluateBeforePosition(_signs[0], _signs[1]);
}

ZYLSubdPosition ZYLSubdIntersectionEdge::RetrieveAfterPosition() const {
  if (_signs[2] == ZYLSubdSignNone || _signs[3] == ZYLSubdSignNone)
    ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 448);
  return ZYLSubdGetPositionTable()->EvaluateAfterPosition(_signs[2], _signs[3]);
}

// An edge with the same region on both sides, or an unclear one on either side, may lead nowhere.
// In and Out give False; In and In, or In and Unknown, give True.
ZYLSubdBoolean ZYLSubdIntersectionEdge::PotentialDeadEnd() const {
  const ZYLSubdPosition before = RetrieveBeforePosition();
  const ZYLSubdPosition after = RetrieveAfterPosition();
  const auto vague = [](ZYLSubdPosition p) { return p == ZYLSubdPosUnknown || p == ZYLSubdPosBoundary; };
  return before == after || vague(before) || vague(after) ? ZYLSubdTrue : ZYLSubdFalse;
}

// One doubtful edge of the pair is enough. A confusion limit answers False before any position is
// read, so None slots do not raise in that case.
void ZYLSubdIntersectionEdge::DeadEndCriteria(ZYLSubdBoolean& criteria) const {
  if (!_inter) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrAbort, 462);
  if (LimitsConfusion() == ZYLSubdTrue) {
    criteria = ZYLSubdFalse;
    return;
  }
  criteria = PotentialDeadEnd() == ZYLSubdTrue || _inter->PotentialDeadEnd() == ZYLSubdTrue ? ZYLSubdTrue : ZYLSubdFalse;
}

namespace {

// The geometry orientation of the class (1 or -1; else 0x20006).
int ZYLSubdIntersectionEdgeSignsClassOrientation(ZYLCXCell* cell) {
  // A missing class goes in as Unset, so it fails the same test as a bad orientation.
  const int orientation = cell ? cell->GetGeometryOrientation() : static_cast<int>(ZYLSubdUnset);
  if (!ZYLSubdIsOrientation(orientation))
    ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrInvalidBoolean, 476);
  return orientation;
}

}  // namespace

// Gives 1 or -1 from the region after the edge, and 0 when that region is neither In nor Out. With
// orientation 1 and the class at -1, a is -1: In returns -1 and Out returns 1. The class
// orientation is checked first, even when the answer would be 0.
int ZYLSubdIntersectionEdge::StabilizeBySigns(ZYLSubdBoolean orientation) const {
  auto* self = const_cast<ZYLSubdIntersectionEdge*>(this);
  const ZYLSubdBoolean a =
      ZYLSubdOrientationProduct(orientation, ZYLSubdIntersectionEdgeSignsClassOrientation(self->GetClass()));
  const ZYLSubdPosition after = RetrieveAfterPosition();
  if (after != ZYLSubdPosIn && after != ZYLSubdPosOut) return 0;
  if (!ZYLSubdIsOrientation(a)) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrInvalidBoolean, 488);
  return after == ZYLSubdPosIn ? a : -a;
}

// Answers 0 when the edge has no confused edge and does not limit one confusion. Otherwise the
// result is the product of four orientations, so one at -1 gives -1 and two give 1. A bad class
// orientation raises in both cases.
int ZYLSubdIntersectionEdge::StabilizeByConfusion(ZYLSubdBoolean orientation) {
  const int classOrientation = ZYLSubdIntersectionEdgeSignsClassOrientation(GetClass());
  if (!GetConfusedEdge() && LimitsOneConfusion() != ZYLSubdTrue) return 0;
  ZYLSubdBoolean result = ZYLSubdOrientationProduct(orientation, GetOriVsClass());
  result = ZYLSubdOrientationProduct(result, classOrientation);
  result = ZYLSubdOrientationProduct(result, RetrieveOriVsMaterial());
  if (!ZYLSubdIsOrientation(result)) ZYLSubdIntersectionEdgeSignsRaise(ZYLSubdErrInvalidBoolean, 499);
  return result;
}

// Both edges have their empty slots filled from their own signs before _AddConnectorsAndBars runs.
void ZYLSubdIntersectionEdge::AddConnectorsAndBars(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                                                   ZYLSubdArrayIntersectionVertexP* vertices) {
  ReadaptSigns();
  if (_inter) _inter->ReadaptSigns();
  _AddConnectorsAndBars(connectors, bars, vertices);
}
