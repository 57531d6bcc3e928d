// The four topological signs of an intersection vertex (before/after on its
// own edge versus before/after on its twin's edge). They start in the
// frame of the geometric intersection (crossing and signature), are
// valuated from it, redressed by the orientations of both edges against
// their material, and read back as the positions before and after the
// vertex. Seen from the twin the two middle slots exchange roles. A value
// outside a rule's table raises ZYLSubdInternalError 0x2000d (0x20006 for
// an orientation, 0x20008 for a geometric sign); nothing allocates.
#include "ZYLCXCell.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdSigns.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionVertexSignsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\IntersectionVertexSigns";

[[noreturn]] void ZYLSubdIntersectionVertexSignsRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionVertexSignsSource, line);
}

// The two orientations a crossing gives (o1, o2).
void ZYLSubdIntersectionVertexSignsOrientations(int crossing, ZYLSubdBoolean& first, ZYLSubdBoolean& second) {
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

bool ZYLSubdIntersectionVertexSignsValued(ZYLSubdSign sign) { return sign >= ZYLSubdSignPlus && sign <= ZYLSubdSignTouch; }

ZYLSubdBoolean ZYLSubdIntersectionVertexSignsNegate(ZYLSubdBoolean orientation) {
  return orientation == ZYLSubdUnset ? orientation : static_cast<ZYLSubdBoolean>(-orientation);
}

}  // namespace

void ZYLSubdIntersectionVertex::InitSigns() {
  for (ZYLSubdSign& sign : _signs)
    if (sign == ZYLSubdSignNone) sign = ZYLSubdSignUnknown;
}

void ZYLSubdIntersectionVertex::SetSigns(ZYLSubdSign beforeBefore, ZYLSubdSign beforeAfter, ZYLSubdSign afterBefore,
                                         ZYLSubdSign afterAfter) {
  const ZYLSubdSign signs[4] = {beforeBefore, beforeAfter, afterBefore, afterAfter};
  for (ZYLSubdSign sign : signs)
    if (sign < ZYLSubdSignPlus || sign > ZYLSubdSignNone) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrInvalidSign, 60);
  for (int slot = 0; slot < 4; ++slot) _signs[slot] = signs[slot];
}

void ZYLSubdIntersectionVertex::SetSigns(ZYLSubdSign sign, ZYLSubdBoolean beforeBefore, ZYLSubdBoolean beforeAfter,
                                         ZYLSubdBoolean afterBefore, ZYLSubdBoolean afterAfter) {
  if (sign < ZYLSubdSignPlus || sign > ZYLSubdSignNone) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrInvalidSign, 67);
  const ZYLSubdBoolean flags[4] = {beforeBefore, beforeAfter, afterBefore, afterAfter};
  for (int slot = 0; slot < 4; ++slot)
    if (flags[slot] == ZYLSubdTrue) _signs[slot] = sign;
}

void ZYLSubdIntersectionVertex::UnsetSigns(ZYLSubdBoolean beforeBefore, ZYLSubdBoolean beforeAfter,
                                           ZYLSubdBoolean afterBefore, ZYLSubdBoolean afterAfter) {
  SetSigns(ZYLSubdSignUnknown, beforeBefore, beforeAfter, afterBefore, afterAfter);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::SameSigns() const {
  return _signs[0] == _signs[1] && _signs[1] == _signs[2] && _signs[2] == _signs[3] ? ZYLSubdTrue : ZYLSubdFalse;
}

void ZYLSubdIntersectionVertex::_InvertSigns() {
  for (ZYLSubdSign& sign : _signs) sign = ZYLSubdInvertSign(sign);
}

ZYLSubdOrder ZYLSubdIntersectionVertex::TopologicalEdgePosition() {
  if (GetIsoDimContainer() != ZYLSubdTrue) return ZYLSubdOrderBoth;
  auto* bounding = dynamic_cast<ZYLSubdBoundingVertex*>(_container);
  ZYLSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
  if (!edge) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 92);
  if (bounding == edge->GetStartVertex()) return ZYLSubdOrderAfter;
  if (bounding == edge->GetEndVertex()) return ZYLSubdOrderBefore;
  ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 95);
}

void ZYLSubdIntersectionVertex::ValuateSigns() {
  if (!_inter) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 100);
  const ZYLSubdBoolean mine = GetIsoDimContainer();
  const ZYLSubdBoolean its = _inter->GetIsoDimContainer();
  if (mine == ZYLSubdFalse && its == ZYLSubdFalse) return InteriorVsInteriorSigns();
  AssociatedSignsFromOrder(TopologicalEdgePosition(), _inter->TopologicalEdgePosition());
}

void ZYLSubdIntersectionVertex::InteriorVsInteriorSigns() {
  for (ZYLSubdIntersectionVertex* vertex : {this, _inter}) {
    if (!vertex) continue;
    const ZYLSubdSign s = ZYLSubdConvertVertexSignature(vertex->_geometricSign);
    ZYLSubdBoolean o1, o2;
    ZYLSubdIntersectionVertexSignsOrientations(vertex->_crossing, o1, o2);
    ZYLSubdSign signs[4];
    ZYLSubdRetrieveNonRedressedTopoSigns(s, o1, o2, signs[0], signs[1], signs[2], signs[3]);
    vertex->SetSigns(signs[0], signs[1], signs[2], signs[3]);
  }
}

void ZYLSubdIntersectionVertex::AssociatedSignsFromOrder(int order, int twinOrder) {
  if (!_inter) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 124);
  ZYLSubdBoolean f[4];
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
  _inter->SetSigns(its, f[0], f[2], f[1], f[3]);
}

void ZYLSubdIntersectionVertex::InvertCrossing() {
  switch (_geometricSign) {
    case 1:
    case 2:
    case 5: return;
    case 3:
    case 4: {
      ZYLSubdBoolean o1, o2;
      ZYLSubdIntersectionVertexSignsOrientations(_crossing, o1, o2);
      ZYLSubdSign signs[4];
      ZYLSubdRetrieveNonRedressedTopoSigns(ZYLSubdConvertVertexSignature(_geometricSign), o1,
                                           ZYLSubdIntersectionVertexSignsNegate(o2), signs[0], signs[1], signs[2],
                                           signs[3]);
      SetSigns(signs[0], signs[1], signs[2], signs[3]);
      return;
    }
    default: ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 160);
  }
}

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

void ZYLSubdIntersectionVertex::RedressSignsVsTopo(ZYLSubdBoolean orientation, ZYLSubdBoolean twinOrientation) {
  if (!_inter) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 187);
  const bool known = (orientation == ZYLSubdTrue || orientation == ZYLSubdFalse) &&
                     (twinOrientation == ZYLSubdTrue || twinOrientation == ZYLSubdFalse);
  if (!known) ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 190);
  InitSigns();
  _inter->InitSigns();
  if (orientation * twinOrientation == 1) {
    if (orientation == ZYLSubdFalse) InvertCrossing();
    if (twinOrientation == ZYLSubdFalse) _inter->InvertCrossing();
    return;
  }
  InvertSigns(orientation);
  _inter->InvertSigns(twinOrientation);
}

void ZYLSubdIntersectionVertex::RedressConfusionLimitsVsTopo(ZYLSubdBoolean orientation,
                                                             ZYLSubdBoolean twinOrientation) {
  if ((orientation != ZYLSubdTrue && orientation != ZYLSubdFalse) ||
      (twinOrientation != ZYLSubdTrue && twinOrientation != ZYLSubdFalse))
    ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 207);
  ZYLSubdConfusionLimitVertex* moved[4];
  for (int type = 0; type < 4; ++type) {
    int target = type;
    if (orientation == ZYLSubdFalse) target ^= 2;      // Left and Right of the first word
    if (twinOrientation == ZYLSubdFalse) target ^= 1;  // of the second word
    moved[target] = _limits[type];
  }
  for (int type = 0; type < 4; ++type) {
    _limits[type] = moved[type];
    if (ZYLSubdConfusionLimitVertex* held = Known(moved[type]); held && held->GetLimit() == this)
      held->SetGeometricType(static_cast<ZYLSubdConfusionLimitType>(type));
  }
}

void ZYLSubdIntersectionVertex::RedressSignAndConfusion(ZYLSubdBoolean orientation, ZYLSubdBoolean twinOrientation) {
  if (_inter) {
    ValuateSigns();
    RedressSignsVsTopo(orientation, twinOrientation);
  } else {
    SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  }
  RedressConfusionLimitsVsTopo(orientation, twinOrientation);
  _topoStatus = ZYLSubdTopoRedressed;
  if (_inter) {
    _inter->RedressConfusionLimitsVsTopo(twinOrientation, orientation);
    _inter->_topoStatus = ZYLSubdTopoRedressed;
  }
}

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
  SetSigns(result[0], result[1], result[2], result[3]);
}

void ZYLSubdIntersectionVertex::ReadaptSigns() {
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
    SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    return;
  }
  SetSigns(result[0], result[1], result[2], result[3]);
}

void ZYLSubdIntersectionVertex::MaskSignsFromWire() {
  switch (TopologicalEdgePosition()) {
    case ZYLSubdOrderBoth: return;
    case ZYLSubdOrderAfter:
      return UnsetSigns(ZYLSubdTrue, ZYLSubdTrue, ZYLSubdFalse, ZYLSubdFalse);
    case ZYLSubdOrderBefore:
      return UnsetSigns(ZYLSubdFalse, ZYLSubdFalse, ZYLSubdTrue, ZYLSubdTrue);
    default: ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 292);
  }
}

ZYLSubdPosition ZYLSubdIntersectionVertex::RetrieveBeforePosition() const {
  if (!ZYLSubdIntersectionVertexSignsValued(_signs[0]) && _signs[0] != ZYLSubdSignUnknown)
    ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 297);
  if (!ZYLSubdIntersectionVertexSignsValued(_signs[1]) && _signs[1] != ZYLSubdSignUnknown)
    ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 299);
  return ZYLSubdGetPositionTable()->EvaluateBeforePosition(_signs[0], _signs[1]);
}

ZYLSubdPosition ZYLSubdIntersectionVertex::RetrieveAfterPosition() const {
  if (!ZYLSubdIntersectionVertexSignsValued(_signs[2]) && _signs[2] != ZYLSubdSignUnknown)
    ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 304);
  if (!ZYLSubdIntersectionVertexSignsValued(_signs[3]) && _signs[3] != ZYLSubdSignUnknown)
    ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 306);
  return ZYLSubdGetPositionTable()->EvaluateAfterPosition(_signs[2], _signs[3]);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::RetrieveCrossing() const {
  const ZYLSubdPosition before = RetrieveBeforePosition();
  const ZYLSubdPosition after = RetrieveAfterPosition();
  if (before == ZYLSubdPosUnknown) return ZYLSubdUndetermined;
  if (before == ZYLSubdPosIn || before == ZYLSubdPosOut) {
    if (after == ZYLSubdPosUnknown) return ZYLSubdUndetermined;
    if (after == before) return ZYLSubdFalse;
    if (after == ZYLSubdPosIn || after == ZYLSubdPosOut) return ZYLSubdTrue;
  }
  ZYLSubdIntersectionVertexSignsRaise(ZYLSubdErrAbort, 320);
}
