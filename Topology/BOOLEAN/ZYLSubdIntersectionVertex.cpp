// The intersection vertex: construction, fields, confusion-limit slots,
// report cycle, container queries, geometry, lying-on, streaming, macro
// points and its life cycle. The signs are in ZYLSubdIntersectionVertexSigns.cpp.
#include "ZYLSubdIntersectionVertex.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXVertexDomains.h"
#include "ZYLCell.h"
#include "ZYLCircle.h"
#include "ZYLCurve.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdRecords.h"
#include "ZYLSubdSigns.h"
#include "ZYLTopologyErrors.h"

namespace {

// Handed to the raise helper below, so an error from this file is reported with this source name
// and a number chosen at the call.
const char* const ZYLSubdIntersectionVertexSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\IntersectionVertex";

// The second argument is a literal picked by the caller, not the position of the call in the text.
// Because the function never returns, methods with a result may end in a raise without a return
// statement.
[[noreturn]] void ZYLSubdIntersectionVertexRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionVertexSource, line);
}

// The four confusion limit types double as slot indexes, 0 to 3. The loops below cast freely
// between a slot number and a type, so the enumeration must stay contiguous and in step with this
// count.
constexpr int ZYLSubdIntersectionVertexNbLimits = 4;

}  // namespace

// --- geometrical data

void ZYLSubdGeometricalData::SetCurve(ZYLCurve* curve) {
  // Both cached values depend on the curve: the parameter is measured on it and the point may be
  // evaluated from it. Setting the same curve again keeps them; a different one, null included,
  // drops them.
  if (curve == _curve) return;
  _curve = curve;
  _param.reset();
  _point.reset();
}

// Answers the cached parameter when there is one and looks at the point only on the first call. A
// caller that changes the support point must therefore empty the cache through SetCurve, or the
// former point's parameter is returned.
void ZYLSubdGeometricalData::RetrieveParam(ZYLPointOnEdgeCurve* point, ZYLCrvParam& param) {
  if (!_param) {
    if (!_curve || !point) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 40);
    ZYLCrvParam found;
    // On its own edge curve a point answers its parameter; on a component
    // of it, the parameter mapped to that component.
    if (static_cast<const ZYLCurve*>(point->GetEdgeCurve()) == _curve)
      found = point->GetParam();
    else if (!point->GetParamOnCurve(_curve, found))
      ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 42);
    // Stored only once the search has succeeded, so a raise leaves the cache empty and a later
    // call starts again.
    _param = found;
  }
  param = *_param;
}

// For a point on an edge curve the position is the curve evaluated at the cached or newly found
// parameter. As with the parameter, a filled cache is answered without consulting the point.
void ZYLSubdGeometricalData::Retrieve3DPoint(ZYLPointOnEdgeCurve* point, ZYLMathPoint& result) {
  if (!_point) {
    if (!_curve) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 50);
    ZYLCrvParam param;
    RetrieveParam(point, param);
    _point = _curve->Eval(param);
  }
  result = *_point;
}

// For a point on a surface no curve is needed, since the point gives its own coordinates. Both
// overloads fill the same cache, so one record must serve one support point at a time.
void ZYLSubdGeometricalData::Retrieve3DPoint(ZYLPointOnSurface* point, ZYLMathPoint& result) {
  if (!_point) {
    if (!point) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 58);
    _point = point->GetMathPoint();
  }
  result = *_point;
}

// --- construction

ZYLSubdConfusionLimitVertex* ZYLSubdIntersectionVertex::Unset() { return GetParameters()->GetUnsetCLV(); }

ZYLSubdIntersectionVertex::ZYLSubdIntersectionVertex() {
  // A slot has three states: the shared marker from Unset(), null, or a real limit vertex. Known()
  // is used where marker and null both count as empty; code that compares with Unset() treats null
  // as a settled state of its own. Replacing one by the other changes which absorptions are
  // accepted.
  for (ZYLSubdConfusionLimitVertex*& limit : _limits) limit = Unset();
}

ZYLSubdIntersectionVertex::ZYLSubdIntersectionVertex(ZYLPoint* point) : ZYLSubdVertex(point) {
  for (ZYLSubdConfusionLimitVertex*& limit : _limits) limit = Unset();
  _crossing = ZYLCrossingNone;
  _geometricSign = ZYLPCrvSignNone;
}

// Copying raises. A member-wise copy would share the geometry and point solution records that the
// destructor deletes, and the twin, limits and report neighbours would still name only the
// original.
ZYLSubdIntersectionVertex::ZYLSubdIntersectionVertex(const ZYLSubdIntersectionVertex& other)
    : ZYLSubdVertex() {
  (void)other;
  ZYLSubdIntersectionVertexRaise(ZYLSubdErrVirtualMethodCallIllegal, 80);
}

ZYLSubdIntersectionVertex& ZYLSubdIntersectionVertex::operator=(const ZYLSubdIntersectionVertex&) {
  ZYLSubdIntersectionVertexRaise(ZYLSubdErrVirtualMethodCallIllegal, 84);
}

// Works for a vertex that was isolated first and for one that was not. Each link is cut only if
// the other end still names this vertex, so a neighbour that has since been joined to another
// vertex is left as it is.
ZYLSubdIntersectionVertex::~ZYLSubdIntersectionVertex() {
  GetParameters()->LeaveInterTopoResult(this);
  GetParameters()->NoteGone(this);
  delete _pointSolution;
  delete _geometry;
  _lyingOnHeld.Drop();
  _streamedHeld.Drop();
  // Whatever still names this vertex forgets it: nothing is left dangling,
  // and nothing here raises.
  if (_inter && _inter->_inter == this) _inter->_inter = nullptr;
  if (_left && _left->GetInter() == this) _left->SetInter(nullptr);
  if (_right && _right->GetInter() == this) _right->SetInter(nullptr);
  for (ZYLSubdConfusionLimitVertex*& limit : _limits) {
    if (ZYLSubdConfusionLimitVertex* held = Known(limit); held && held->GetLimit() == this) held->SetLimit(nullptr);
    limit = nullptr;
  }
  // The non-raising counterpart of RemoveReport: the cycle is closed over the gap only when both
  // neighbours agree that this vertex lies between them. In a cycle of two, the neighbour is both
  // previous and next and ends up alone, with null pointers instead of pointing at itself.
  if (_report && _reportPrevious && _reportPrevious->_report == this && _report->_reportPrevious == this) {
    if (_reportPrevious == _report) {
      _report->_report = _report->_reportPrevious = nullptr;
    } else {
      _reportPrevious->_report = _report;
      _report->_reportPrevious = _reportPrevious;
    }
  }
  // A lying-on vertex is not unlinked here; its hold on the support was already dropped above.
  if (_container && _lyingOn != ZYLSubdTrue) {
    // An exception that left the destructor would end the program, so whatever the container
    // raises stops here.
    try {
      if (_containerDimension == 2)
        _container->UnlinkLower2DimContent(this);
      else
        LeaveContainer(_container, _containerDimension);
    } catch (...) {
      // The container had already let the vertex go.
    }
  }
  _inter = nullptr;
  _left = _right = nullptr;
  _report = _reportPrevious = nullptr;
}

// Returns a new vertex that the caller owns, without a twin and with its four signs unknown. The
// features are set on the default-built object, so the support point goes through the checks of
// SetFeatures.
ZYLSubdIntersectionVertex* ZYLSubdIntersectionVertex::CreateNonZero(ZYLPoint* point, ZYLCurve* curve,
                                                                    ZYLSubdLocationOnSupport location) {
  auto* vertex = new ZYLSubdIntersectionVertex();
  try {
    vertex->SetFeatures(point, curve, ZYLCrossingUnknown, location, ZYLSubdIntersectionNonZero);
  } catch (...) {
    // The caller has not received the pointer yet, so the half-built vertex is deleted here before
    // the error goes on.
    delete vertex;
    throw;
  }
  vertex->_inter = nullptr;
  // Unknown is the neutral value in a merge: Absorb reports a conflict only between two known
  // signs that differ.
  vertex->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  return vertex;
}

ZYLSubdIntersectionVertex* ZYLSubdIntersectionVertex::CreateZero(ZYLPoint* point, ZYLCurve* curve,
                                                                 ZYLSubdLocationOnSupport location) {
  ZYLSubdIntersectionVertex* vertex = CreateNonZero(point, curve, location);
  // The status is the sole difference from the non-zero vertex and must be written last, because
  // CreateNonZero has just set its own.
  vertex->_status = ZYLSubdIntersectionZero;
  return vertex;
}

// May be called only while the vertex has no support point. Location and container dimension are
// set before the point and put back if the point is refused; status, crossing and curve are
// written only after that.
void ZYLSubdIntersectionVertex::SetFeatures(ZYLPoint* point, ZYLCurve* curve, ZYLIntersectionPCrvPCrvCrossing crossing,
                                            ZYLSubdLocationOnSupport location, ZYLSubdIntersectionStatus status) {
  if (GetSupportPoint()) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 130);
  const int32_t dimension = _containerDimension;
  const ZYLSubdLocationOnSupport previous = _location;
  SetLocationVsEdgeRelimitedSupport(location);  // checks the location first
  try {
    SetSupportPoint(point);
  } catch (...) {
    _location = previous;
    _containerDimension = dimension;
    throw;
  }
  _topoStatus = ZYLSubdTopoNotRedressed;
  _status = status;
  _crossing = crossing;
  // This creates the geometry record even for a null curve. Geometry() derives a curve from the
  // container only when there is no record, so from here on the curve given is the one used.
  SetCurve(curve);
}

// Derives the container dimension from the location: a start or an end stands on a vertex (0), an
// inside location on an edge (1). Outside leaves the dimension as it was, and no geometry is
// accepted only while it is still -1. Dimension 2 is never set here. A refused location raises
// before either field is written.
void ZYLSubdIntersectionVertex::SetLocationVsEdgeRelimitedSupport(ZYLSubdLocationOnSupport location) {
  switch (location) {
    case ZYLSubdLocationStart:
    case ZYLSubdLocationEnd: _containerDimension = 0; break;
    case ZYLSubdLocationInside: _containerDimension = 1; break;
    case ZYLSubdLocationOutside: break;
    case ZYLSubdLocationNoGeometry:
      if (_containerDimension != -1) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 155);
      break;
    default: ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 157);
  }
  _location = location;
}

// Takes ownership of the data and deletes what was held before. The test for the same pointer
// matters: without it the record just passed in would be deleted and then kept.
void ZYLSubdIntersectionVertex::SetPointSolutionData(ZYLSubdPointSolutionData* data) {
  if (data == _pointSolution) return;
  delete _pointSolution;
  _pointSolution = data;
}

// A point solution bounds no intersection edge on either side and limits no confusion. One
// bounding vertex or one known limit is enough to answer false; marker and null slots do not
// count.
ZYLSubdBoolean ZYLSubdIntersectionVertex::IsPointSolution() {
  return !_left && !_right && LimitsConfusion() != ZYLSubdTrue ? ZYLSubdTrue : ZYLSubdFalse;
}

// --- confusion-limit slots

namespace {

int ZYLSubdIntersectionVertexSlot(ZYLSubdConfusionLimitType type) {
  // Types index the slot array directly, so anything outside the four limit types, the unset type
  // included, must raise before it is used as an index.
  if (type < ZYLSubdConfusionLimitPlusPlus || type > ZYLSubdConfusionLimitMinusMinus)
    ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 190);
  return static_cast<int>(type);
}

}  // namespace

ZYLSubdConfusionLimitVertex* ZYLSubdIntersectionVertex::GetConfusionLimitVertexFromType(
    ZYLSubdConfusionLimitType type) const {
  // Returns the slot as stored, which may be the unset marker. A caller that goes on to use the
  // limit wants RetrieveConfusionLimitVertexFromType, which filters the marker out.
  return _limits[ZYLSubdIntersectionVertexSlot(type)];
}

ZYLSubdConfusionLimitVertex* ZYLSubdIntersectionVertex::RetrieveConfusionLimitVertexFromType(
    ZYLSubdConfusionLimitType type) const {
  return Known(_limits[ZYLSubdIntersectionVertexSlot(type)]);
}

void ZYLSubdIntersectionVertex::SetConfusionLimitVertexFromType(ZYLSubdConfusionLimitType type,
                                                                ZYLSubdConfusionLimitVertex* vertex) {
  // Writes one direction only and checks nothing about the former content. The limit's back link
  // stays the caller's task, and CheckBackLinks raises if a held limit does not name this vertex.
  _limits[ZYLSubdIntersectionVertexSlot(type)] = vertex;
}

// Joins both directions after checking them. Linking the same vertex to the slot again is
// accepted, but a slot held by another limit, or a limit that belongs to another intersection
// vertex, raises before anything changes.
void ZYLSubdIntersectionVertex::LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitType type,
                                                                 ZYLSubdConfusionLimitVertex* vertex) {
  const int slot = ZYLSubdIntersectionVertexSlot(type);
  if (!vertex || vertex == Unset()) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 212);
  ZYLSubdConfusionLimitVertex* held = Known(_limits[slot]);
  if (held && held != vertex) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 214);
  if (vertex->GetLimit() && vertex->GetLimit() != this) ZYLSubdIntersectionVertexRaise(ZYLSubdErrLinkBroken, 215);
  // The first type is given before the limit: the side check of a linked
  // vertex is for a type changed afterwards.
  if (vertex->GetGeometricType() == ZYLSubdConfusionLimitUnset) vertex->SetGeometricType(type);
  _limits[slot] = vertex;
  vertex->SetLimit(this);
}

void ZYLSubdIntersectionVertex::LinkLeftConfusionLimit(ZYLSubdConfusionLimitVertex* vertex,
                                                       ZYLSubdBoolean orientation) {
  // Without this check an unset orientation would fall into the second branch below and be linked
  // as if it were false.
  if (!ZYLSubdIsOrientation(orientation)) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 218);
  // The left side gives the first sign of the type and the orientation the second: left with true
  // is PlusPlus, left with false PlusMinus. LinkRightConfusionLimit does the same with Minus as
  // the first sign.
  LinkConfusionLimitVertexFromType(
      orientation == ZYLSubdTrue ? ZYLSubdConfusionLimitPlusPlus : ZYLSubdConfusionLimitPlusMinus, vertex);
}

void ZYLSubdIntersectionVertex::LinkRightConfusionLimit(ZYLSubdConfusionLimitVertex* vertex,
                                                        ZYLSubdBoolean orientation) {
  if (!ZYLSubdIsOrientation(orientation)) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 219);
  LinkConfusionLimitVertexFromType(
      orientation == ZYLSubdTrue ? ZYLSubdConfusionLimitMinusPlus : ZYLSubdConfusionLimitMinusMinus, vertex);
}

void ZYLSubdIntersectionVertex::UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitType type) {
  // A type outside the four slots is ignored here, unlike in the other slot methods, which raise
  // on it. A valid type whose slot is empty does raise.
  if (type < ZYLSubdConfusionLimitPlusPlus || type > ZYLSubdConfusionLimitMinusMinus) return;
  ZYLSubdConfusionLimitVertex* held = Known(_limits[type]);
  if (!held) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 223);
  if (held->GetLimit() != this) ZYLSubdIntersectionVertexRaise(ZYLSubdErrLinkBroken, 224);
  held->SetLimit(nullptr);
  // The slot becomes null, not the unset marker. LimitsConfusion sees it as empty, but
  // AbsorbZeroConfusionLimitCheck no longer sees it as free.
  _limits[type] = nullptr;
}

namespace {

// The order in which absorptions and the limit-type search visit the
// slots: LeftLeft, LeftRight, RightRight, RightLeft.
constexpr ZYLSubdConfusionLimitType ZYLSubdIntersectionVertexAbsorbOrder[] = {
    ZYLSubdConfusionLimitPlusPlus, ZYLSubdConfusionLimitPlusMinus, ZYLSubdConfusionLimitMinusMinus,
    ZYLSubdConfusionLimitMinusPlus};

}  // namespace

ZYLSubdConfusionLimitType ZYLSubdIntersectionVertex::RetrieveLimitType(const ZYLSubdConfusionLimitVertex* vertex) const {
  // Null and the marker are refused before the search, because an empty slot would match them and
  // give a meaningless type.
  if (vertex && vertex != Unset())
    for (ZYLSubdConfusionLimitType type : ZYLSubdIntersectionVertexAbsorbOrder)
      if (_limits[type] == vertex) return type;
  ZYLSubdIntersectionVertexRaise(ZYLSubdErrLinkBroken, 262);
}

// Searches from the last slot down to the first. With slot 3 held and slot 2 empty it answers type
// 2, even if slots 0 and 1 are empty too. When all four are held the answer is the unset type,
// which the slot methods must not be given.
ZYLSubdConfusionLimitType ZYLSubdIntersectionVertex::FindFreeType() const {
  for (int slot = ZYLSubdIntersectionVertexNbLimits - 1; slot >= 0; --slot)
    if (!Known(_limits[slot])) return static_cast<ZYLSubdConfusionLimitType>(slot);
  return ZYLSubdConfusionLimitUnset;
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::LimitsConfusion() const {
  for (ZYLSubdConfusionLimitVertex* limit : _limits)
    if (Known(limit)) return ZYLSubdTrue;
  return ZYLSubdFalse;
}

// Cuts a limit found by its address rather than by its type and, if a bounding vertex is given,
// the link with that vertex too. A null bounding vertex leaves the left and right links alone.
void ZYLSubdIntersectionVertex::UnlinkFrom(ZYLSubdConfusionLimitVertex* vertex, ZYLSubdBoundingVertex* bounding) {
  int type = 0;
  while (type < ZYLSubdIntersectionVertexNbLimits && (!vertex || _limits[type] != vertex)) ++type;
  // A null vertex never matches and so runs to the end of the slots. The marker can match an empty
  // slot, which is why it needs a test of its own before SetLimit is called on it.
  if (type == ZYLSubdIntersectionVertexNbLimits || vertex == Unset())
    ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 275);
  _limits[type] = nullptr;
  vertex->SetLimit(nullptr);
  if (!bounding) return;
  if (_left == bounding)
    _left = nullptr;
  else if (_right == bounding)
    _right = nullptr;
  // The back link is cleared only if it names this vertex, since the bounding vertex may already
  // belong to another one.
  if (bounding->GetInter() == this) bounding->SetInter(nullptr);
}

// Gives the single other limit held beside the one passed in. With A and B in the slots, asking
// for A answers B; with A alone the answer is null; with a third limit the question has no single
// answer and raises.
ZYLSubdConfusionLimitVertex* ZYLSubdIntersectionVertex::RetrieveOppositeConfusionLimitVertex(
    const ZYLSubdConfusionLimitVertex* vertex) const {
  ZYLSubdConfusionLimitVertex* opposite = nullptr;
  for (ZYLSubdConfusionLimitVertex* limit : _limits) {
    ZYLSubdConfusionLimitVertex* held = Known(limit);
    if (!held || held == vertex) continue;
    if (opposite) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 293);
    opposite = held;
  }
  return opposite;
}

// Turns each marker into null whatever the location, and leaves real limits in place.
// SetNullConfusionZone is the selective form, which also updates the twin.
void ZYLSubdIntersectionVertex::ResetConfusionZone() {
  for (ZYLSubdConfusionLimitVertex*& limit : _limits)
    if (limit == Unset()) limit = nullptr;
}

namespace {

// Whether a location (start, end, inside) allows the left side (first)
// or the right side of a confusion; any other location raises 0x2000d.
bool ZYLSubdIntersectionVertexSideAllowed(ZYLSubdLocationOnSupport location, bool left) {
  switch (location) {
    case ZYLSubdLocationStart:
      return left;
    case ZYLSubdLocationEnd:
      return !left;
    case ZYLSubdLocationInside:
      return true;
    default:
      ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 313);
  }
}

}  // namespace

// Marks as null, on this vertex and its twin, the unset slots that both locations allow. For a
// vertex at a start whose twin is inside, only the slots whose first orientation is true are
// taken, whatever the second; with the twin at an end, only those among them whose second
// orientation is not true.
void ZYLSubdIntersectionVertex::SetNullConfusionZone() {
  if (!_inter) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 320);
  // All slots are judged before any is written, because a location other than start, end or inside
  // raises and must not leave the pair half updated.
  bool considered[ZYLSubdIntersectionVertexNbLimits] = {};
  for (int slot = 0; slot < ZYLSubdIntersectionVertexNbLimits; ++slot) {
    ZYLSubdBoolean first = ZYLSubdUnset, second = ZYLSubdUnset;
    ZYLSubdConfusionLimitOrientationsFromType(static_cast<ZYLSubdConfusionLimitType>(slot), first, second);
    considered[slot] = ZYLSubdIntersectionVertexSideAllowed(_location, first == ZYLSubdTrue) &&
                       ZYLSubdIntersectionVertexSideAllowed(_inter->_location, second == ZYLSubdTrue);
  }
  for (int slot = 0; slot < ZYLSubdIntersectionVertexNbLimits; ++slot) {
    // A slot already null or held on this side is skipped, and the twin's matching slot with it.
    if (!considered[slot] || _limits[slot] != Unset()) continue;
    _limits[slot] = nullptr;
    // The twin sees the two curves in the opposite order, so its matching slot is the swapped
    // type, not the same one. A limit the twin already holds there is kept.
    ZYLSubdConfusionLimitVertex*& its = _inter->_limits[ZYLSubdConfusionLimitTypeSwap(
        static_cast<ZYLSubdConfusionLimitType>(slot))];
    if (its == Unset()) its = nullptr;
  }
}

// The strict check: a slot here is free only while it holds the marker. Null counts as taken, so
// even a null slot of the other vertex cannot be absorbed onto a null slot of this one. Slots the
// other vertex has left unset need nothing.
void ZYLSubdIntersectionVertex::AbsorbZeroConfusionLimitCheck(ZYLSubdIntersectionVertex* other) const {
  if (!other || other == this) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 344);
  for (ZYLSubdConfusionLimitType type : ZYLSubdIntersectionVertexAbsorbOrder) {
    ZYLSubdConfusionLimitVertex* moved = other->_limits[type];
    if (moved == Unset()) continue;
    if (_limits[type] != Unset()) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 348);
    if (moved && moved->GetLimit() != other) ZYLSubdIntersectionVertexRaise(ZYLSubdErrLinkBroken, 349);
  }
}

// Moves the other vertex's slots after the full check, so a conflict in the last slot is found
// before the first one has moved. A null slot is copied as null; a real limit is also relinked to
// this vertex and removed from the other.
void ZYLSubdIntersectionVertex::AbsorbZeroConfusionLimit(ZYLSubdIntersectionVertex* other) {
  AbsorbZeroConfusionLimitCheck(other);
  for (ZYLSubdConfusionLimitType type : ZYLSubdIntersectionVertexAbsorbOrder) {
    ZYLSubdConfusionLimitVertex* moved = other->_limits[type];
    if (moved == Unset()) continue;
    _limits[type] = moved;
    if (!moved) continue;
    // The first type is given before the new limit is set, for the reason noted in
    // LinkConfusionLimitVertexFromType.
    if (moved->GetGeometricType() == ZYLSubdConfusionLimitUnset) moved->SetGeometricType(type);
    moved->SetLimit(this);
    other->_limits[type] = nullptr;
    // The confused edge's concrete edge follows its new limit.
    ZYLSubdEdge* confused = moved->RetrieveEdge();
    if (auto* edge = confused ? dynamic_cast<ZYLCXEdge*>(confused->GetClass()) : nullptr) {
      // A limit vertex made an occurrence of its former limit's concrete
      // vertex becomes one of its new limit's.
      if (ZYLCXCell* cell = GetClass(); cell && moved->GetClass() && moved->GetClass() != cell)
        cell->LinkOccurence(moved);
      edge->UpdateRefToVertices(confused);
      confused->UpdateMacroPoints();
    }
  }
}

void ZYLSubdIntersectionVertex::AbsorbConfusionLimitAndDelete(ZYLSubdIntersectionVertex* other) {
  AbsorbZeroConfusionLimit(other);
  // Isolate cuts the links that are left, such as the twin, the container and the report cycle, so
  // that nothing refers to the vertex when it is deleted. The caller's pointer is no longer valid
  // after this call.
  other->Isolate();
  delete other;
}

// Absorbs a vertex together with its twin: signs first, then the confusion limits if the other
// vertex has any. Both vertices must have a twin. Neither absorbed vertex is deleted here, so that
// remains with the caller.
void ZYLSubdIntersectionVertex::Absorb(ZYLSubdIntersectionVertex* other) {
  if (!other || other == this || !_inter || !other->_inter) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 368);
  const bool limits = other->LimitsConfusion() == ZYLSubdTrue;
  // Both sides of the pair are checked before either moves; otherwise a refusal by the twin would
  // come after this vertex had already changed.
  if (limits) {
    AbsorbZeroConfusionLimitCheck(other);
    _inter->AbsorbZeroConfusionLimitCheck(other->_inter);
  }
  // One vertex coming from a 2D intersection is enough to mask both. The masking precedes the
  // comparison below, so it is the masked signs that have to agree.
  if (GetFrom2DIntersection() == ZYLSubdTrue || other->GetFrom2DIntersection() == ZYLSubdTrue) {
    MaskSigns();
    other->MaskSigns();
  }
  // Both sign merges are checked before either is made.
  const auto signs = [](const ZYLSubdIntersectionVertex* v) {
    return std::array<ZYLSubdSign, 4>{v->GetBeforeVsBefore(), v->GetBeforeVsAfter(), v->GetAfterVsBefore(),
                                      v->GetAfterVsAfter()};
  };
  for (const auto& [mine, its] : {std::pair{this, other}, std::pair{_inter, other->_inter}}) {
    // Two signs clash only when both are known and differ. Unknown against plus passes, plus
    // against plus passes, and plus against minus raises.
    const auto ours = signs(mine), theirs = signs(its);
    for (size_t slot = 0; slot < ours.size(); ++slot)
      if (ours[slot] != ZYLSubdSignUnknown && theirs[slot] != ZYLSubdSignUnknown && ours[slot] != theirs[slot])
        ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 392);
  }
  AbsorbSigns(other);
  _inter->AbsorbSigns(other->_inter);
  // Without limits on the other vertex only the signs are merged, and the pair does not leave the
  // intersection results.
  if (!limits) return;
  AbsorbZeroConfusionLimit(other);
  _inter->AbsorbZeroConfusionLimit(other->_inter);
  for (ZYLSubdIntersectionVertex* vertex : {this, _inter}) GetParameters()->LeaveInterTopoResult(vertex);
}

// Tells whether some limit type is held on both vertices. It changes nothing, but raises on a
// broken back link or when the two confused edges lie on different containers, so callers can also
// run it as a check before they move anything.
bool ZYLSubdIntersectionVertex::AbsorbConfusionLimitConflicts(ZYLSubdIntersectionVertex* other) const {
  if (!other || other == this) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 368);
  bool conflict = false;
  for (ZYLSubdConfusionLimitType type : ZYLSubdIntersectionVertexAbsorbOrder) {
    ZYLSubdConfusionLimitVertex* moved = Known(other->_limits[type]);
    if (!moved) continue;
    if (moved->GetLimit() != other) ZYLSubdIntersectionVertexRaise(ZYLSubdErrLinkBroken, 373);
    ZYLSubdConfusionLimitVertex* held = Known(_limits[type]);
    // An empty slot is free here whether it is null or the marker, unlike in
    // AbsorbZeroConfusionLimitCheck, where null counts as taken.
    if (!held) continue;
    conflict = true;
    // Two confusions of one type meet here only on one container.
    ZYLSubdEdge* its = moved->RetrieveEdge();
    ZYLSubdEdge* mine = held->RetrieveEdge();
    if (its && mine && its->GetContainer() != mine->GetContainer())
      ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 380);
  }
  // The links are checked before the first slot moves.
  if (!conflict) FillFreeLinksCheck(other);
  return conflict;
}

ZYLSubdStatus ZYLSubdIntersectionVertex::AbsorbConfusionLimit(ZYLSubdIntersectionVertex* other) {
  // Kept means that the other vertex still has all its limits and links and must stay alive.
  // Replaced means that its limits have moved here, along with the bounding vertices for which
  // there was room.
  if (AbsorbConfusionLimitConflicts(other)) return ZYLSubdStatusKept;
  for (ZYLSubdConfusionLimitType type : ZYLSubdIntersectionVertexAbsorbOrder) {
    // Only real limits move. The other vertex's null and marker slots are not copied, so the state
    // of the matching slots here is preserved.
    ZYLSubdConfusionLimitVertex* moved = Known(other->_limits[type]);
    if (!moved) continue;
    _limits[type] = moved;
    if (moved->GetGeometricType() == ZYLSubdConfusionLimitUnset) moved->SetGeometricType(type);
    moved->SetLimit(this);
    other->_limits[type] = nullptr;
  }
  FillFreeLinks(other);
  return ZYLSubdStatusReplaced;
}

// Takes the limits of a non-zero vertex and gives each confused edge the support point of this
// vertex's twin as its minimum-distance point. The other vertex's slots must be unset or hold a
// limit; null raises.
void ZYLSubdIntersectionVertex::AbsorbNonZeroConfusionLimit(ZYLSubdIntersectionVertex* other) {
  if (!other || other == this || other->_status != ZYLSubdIntersectionNonZero)
    ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 400);
  for (ZYLSubdConfusionLimitType type : ZYLSubdIntersectionVertexAbsorbOrder) {
    ZYLSubdConfusionLimitVertex* moved = other->_limits[type];
    if (moved == Unset()) continue;
    // The slot here may be the marker or null, but must not hold a limit of its own.
    if (Known(_limits[type]) || !moved) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 405);
    if (moved->GetLimit() != other) ZYLSubdIntersectionVertexRaise(ZYLSubdErrLinkBroken, 406);
    // The minimum-distance point goes to the limit's confused edge, from
    // this vertex's twin.
    if (!dynamic_cast<ZYLSubdConfusedEdge*>(moved->RetrieveEdge()) || !_inter || !_inter->ReturnPOEC())
      ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 409);
  }
  // Every slot checked: the limits move.
  for (ZYLSubdConfusionLimitType type : ZYLSubdIntersectionVertexAbsorbOrder) {
    ZYLSubdConfusionLimitVertex* moved = other->_limits[type];
    if (moved == Unset()) continue;
    _limits[type] = moved;
    moved->SetLimit(this);
    if (moved->GetGeometricType() == ZYLSubdConfusionLimitUnset) moved->SetGeometricType(type);
    other->_limits[type] = nullptr;
    // The static cast relies on the first loop, which has already required the edge of each moved
    // limit to be a confused edge.
    auto* confused = static_cast<ZYLSubdConfusedEdge*>(moved->RetrieveEdge());
    confused->SetMinimumDistancePoint(_inter->ReturnPOEC());
    // The point is the twin's own support point, so the edge is told that it may not be removed.
    confused->SetIsMinimumDistancePointRemovable(ZYLSubdFalse);
  }
}

// Merges signs, class and confusion limits, then settles the two twins. The other vertex is not
// deleted here: the answer tells the caller whether its limits were taken over (Replaced) or it
// still holds them (Kept).
ZYLSubdStatus ZYLSubdIntersectionVertex::AbsorbFromWire(ZYLSubdIntersectionVertex* other) {
  // A vertex does not absorb its own twin.
  if (!other || other == this || other == _inter) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 417);
  ZYLCXCell* mine = GetClass();
  ZYLCXCell* its = other->GetClass();
  if (!mine || !its) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 420);
  auto* mineVertex = dynamic_cast<ZYLCXVertex*>(mine);
  // When both vertices already share one class no merge follows and the kind of cell does not
  // matter. Two different classes must both be concrete vertices.
  if (mine != its && (!mineVertex || !dynamic_cast<ZYLCXVertex*>(its))) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 422);
  // The twins are read before the limits move. AbsorbConfusionLimit may bring in bounding vertices
  // and cut this vertex from its twin, after which _inter would no longer reach the twin that
  // still has to be settled.
  ZYLSubdIntersectionVertex* twin = _inter;
  ZYLSubdIntersectionVertex* otherTwin = other->_inter;
  // Every check first: both absorptions of confusion limits, then the signs
  // on copies (a sign conflict leaves every sign as it was).
  const bool limits = other->LimitsConfusion() == ZYLSubdTrue;
  const bool conflict = limits && AbsorbConfusionLimitConflicts(other);
  const bool twinLimits = twin && otherTwin && otherTwin->LimitsConfusion() == ZYLSubdTrue;
  // Called only for its raises: a broken link between the twins must show up before the classes
  // are merged. The answer is worked out again when the limits move.
  if (twinLimits) twin->AbsorbConfusionLimitConflicts(otherTwin);
  // Masking and absorbing overwrite the signs of both vertices, so the four values of each are
  // kept for the restore in the catch block.
  const std::array<ZYLSubdSign, 4> mineSigns{_signs[0], _signs[1], _signs[2], _signs[3]};
  const std::array<ZYLSubdSign, 4> itsSigns{other->_signs[0], other->_signs[1], other->_signs[2], other->_signs[3]};
  try {
    MaskSignsFromWire();
    other->MaskSignsFromWire();
    AbsorbSigns(other);
    // The merge checks everything before it changes anything.
    if (mine != its) mineVertex->Merge(its);
  } catch (...) {
    // Signs are all there is to restore: limits and twins have not been touched yet, and a refused
    // merge has changed nothing.
    SetSigns(mineSigns[0], mineSigns[1], mineSigns[2], mineSigns[3]);
    other->SetSigns(itsSigns[0], itsSigns[1], itsSigns[2], itsSigns[3]);
    throw;
  }
  if (twin) twin->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  const auto leaveResults = [](ZYLSubdIntersectionVertex* vertex) { GetParameters()->LeaveInterTopoResult(vertex); };
  ZYLSubdStatus answer = ZYLSubdStatusReplaced;
  if (limits) {
    // A conflict found before the merge leaves the limits of both vertices where they are, and the
    // vertex then does not leave the intersection results.
    answer = conflict ? ZYLSubdStatusKept : AbsorbConfusionLimit(other);
    if (answer == ZYLSubdStatusReplaced) leaveResults(this);
  }
  const auto destroy = [](ZYLSubdIntersectionVertex* vertex) {
    vertex->Isolate();
    delete vertex;
  };
  if (twin && otherTwin) {
    // Starts as Replaced, so a second twin without limits counts as fully absorbed and is
    // destroyed. One that had to keep its limits survives.
    ZYLSubdStatus twinAnswer = ZYLSubdStatusReplaced;
    if (twinLimits) {
      twinAnswer = twin->AbsorbConfusionLimit(otherTwin);
      if (twinAnswer == ZYLSubdStatusReplaced) leaveResults(twin);
    }
    if (twinAnswer == ZYLSubdStatusReplaced) destroy(otherTwin);
  } else if (twin) {
    // With only one twin left there is no counterpart to merge it with. Isolating it also clears
    // the link from the vertex it was paired with, if they are still joined, so no pointer to it
    // remains there.
    destroy(twin);
  } else if (otherTwin) {
    destroy(otherTwin);
  }
  return answer;
}

// A missing bounding vertex is fine, but one that is present must name the other vertex.
// FillFreeLinks runs this before its first change.
void ZYLSubdIntersectionVertex::FillFreeLinksCheck(ZYLSubdIntersectionVertex* other) const {
  if (!other || other == this) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 391);
  for (ZYLSubdBoundingVertex* bounding : {other->_left, other->_right})
    if (bounding && bounding->GetInter() != other) ZYLSubdIntersectionVertexRaise(ZYLSubdErrLinkBroken, 393);
}

// Makes the two given bounding vertices the links of this vertex. They may include links it
// already has, for which SetInter merely repeats the state. The other vertex forgets a moved link
// on whichever side it held it.
void ZYLSubdIntersectionVertex::MoveLinks(ZYLSubdIntersectionVertex* other, ZYLSubdBoundingVertex* left,
                                          ZYLSubdBoundingVertex* right) {
  for (ZYLSubdBoundingVertex* moved : {left, right}) {
    if (!moved) continue;
    moved->SetInter(this);
    if (other->_left == moved) other->_left = nullptr;
    if (other->_right == moved) other->_right = nullptr;
  }
  _left = left;
  _right = right;
}

// Called once this vertex has taken over links from another one: the pair is dissolved and the
// twin goes on alone.
void ZYLSubdIntersectionVertex::LeaveTwinForMovedLinks() {
  ZYLSubdIntersectionVertex* twin = _inter;
  if (!twin) return;
  // The point solution data is computed while the two are still paired; after the next line the
  // twin can no longer reach this vertex.
  twin->ComputePointSolutionData();
  twin->SetInter(nullptr);
  _inter = nullptr;
}

// Fills only the empty sides and never replaces a link. With A on the left here and B on the left
// of the other, this vertex ends with A and B and the other with none. If the other has B and C,
// only B moves and C stays. With both sides taken nothing changes.
void ZYLSubdIntersectionVertex::FillFreeLinks(ZYLSubdIntersectionVertex* other) {
  FillFreeLinksCheck(other);
  // Must be worked out before MoveLinks, which empties the other vertex's fields and would make
  // the answer false.
  const bool moves = (!_left || !_right) && (other->_left || other->_right);
  ZYLSubdBoundingVertex* either = other->_left ? other->_left : other->_right;
  if (!_left && !_right)
    MoveLinks(other, other->_left, other->_right);
  else if (!_left)
    MoveLinks(other, either, _right);
  else if (!_right)
    MoveLinks(other, _left, either);
  if (moves) LeaveTwinForMovedLinks();
}

// Replaces the links of this vertex by those of the other, where FillFreeLinks only adds. If the
// other has none, this vertex ends with none as well, but then it keeps its twin.
void ZYLSubdIntersectionVertex::UpdateDisconnectingLinks(ZYLSubdIntersectionVertex* other) {
  if (!other || other == this) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 421);
  for (ZYLSubdBoundingVertex* bounding : {other->_left, other->_right})
    if (bounding && bounding->GetInter() != other) ZYLSubdIntersectionVertexRaise(ZYLSubdErrLinkBroken, 423);
  const bool moves = other->_left || other->_right;
  // The links this vertex gives up no longer name it.
  for (ZYLSubdBoundingVertex* dropped : {_left, _right})
    if (dropped && dropped != other->_left && dropped != other->_right && dropped->GetInter() == this)
      dropped->SetInter(nullptr);
  MoveLinks(other, other->_left, other->_right);
  if (moves) LeaveTwinForMovedLinks();
}

// --- report cycle

void ZYLSubdIntersectionVertex::SetReport(ZYLSubdIntersectionVertex* vertex) {
  // Sets the forward link and the new successor's back link only. The former successor is not
  // told, so closing a cycle takes one call for each link.
  if (vertex == this) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 280);
  _report = vertex;
  if (vertex) vertex->_reportPrevious = this;
}

// Looks through the other members of the cycle for one that stands on the given edge. This vertex
// itself is never answered; a vertex without a cycle, a null edge or no match gives null.
ZYLSubdIntersectionVertex* ZYLSubdIntersectionVertex::GetReport(ZYLSubdEdge* edge) const {
  if (!edge) return nullptr;
  // A member on a corner stands on the edge of its bounding vertex and on
  // the edge of that vertex's adjacent one alike; a member not placed yet
  // stands on none.
  for (ZYLSubdIntersectionVertex* at = _report; at && at != this; at = at->_report) {
    const int32_t dimension = at->_containerDimension;
    const bool placed =
        dimension == 1 || (dimension == 0 && dynamic_cast<ZYLSubdBoundingVertex*>(at->_container) != nullptr);
    if (placed && at->RetrieveAdequatContainer(edge) == edge) return at;
  }
  return nullptr;
}

// Joins two vertices, or the cycles they belong to, into one cycle. With this vertex in a cycle
// with A, and vertex V in a cycle with W, the result runs from this vertex to W, V, A and back.
void ZYLSubdIntersectionVertex::AddReport(ZYLSubdIntersectionVertex* vertex) {
  if (!vertex || vertex == this) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 300);
  if (_report && vertex->_report) {
    // The members are moved one by one, from vertex on, each right after
    // this vertex, up to this vertex (one cycle already) or round vertex's
    // whole cycle: the moved stretch ends up reversed after this vertex.
    // It is relinked in place while it is walked.
    ZYLSubdIntersectionVertex* const before = vertex->_reportPrevious;
    // If vertex is already the next member, it is about to be moved itself and cannot close the
    // stretch, so the stretch leads back to this vertex instead.
    ZYLSubdIntersectionVertex* const after = _report == vertex ? this : _report;
    ZYLSubdIntersectionVertex* previous = after;
    ZYLSubdIntersectionVertex* at = vertex;
    ZYLSubdIntersectionVertex* next = nullptr;
    for (;;) {
      // The old successor is read before the link is overwritten on the next line, which is what
      // lets the walk go on while the links are being reversed.
      next = at->_report;
      at->_report = previous;
      previous->_reportPrevious = at;
      if (next == this || next == vertex) break;
      previous = at;
      at = next;
    }
    _report = at;
    at->_reportPrevious = this;
    // In one cycle, vertex's old predecessor now leads back to this vertex.
    if (next == this && before != this) {
      // Example: this vertex, A, V, W in one cycle. V and W have been moved to the front as W, V,
      // and V leads on to A. A still points at V and must close the cycle to this vertex.
      before->_report = this;
      _reportPrevious = before;
    }
    return;
  }
  // One of the two is alone: it goes right after the other.
  ZYLSubdIntersectionVertex* in = _report ? this : vertex->_report ? vertex : nullptr;
  ZYLSubdIntersectionVertex* alone = in == this ? vertex : this;
  // Both are alone, so they form a cycle of two in which each is next and previous of the other.
  if (!in) {
    _report = _reportPrevious = vertex;
    vertex->_report = vertex->_reportPrevious = this;
    return;
  }
  // The successor is read first. When it is this vertex that was alone, it is the one that goes in
  // after vertex, since the cycle decides the place and not the order of the arguments.
  ZYLSubdIntersectionVertex* next = in->_report;
  alone->_report = next;
  alone->_reportPrevious = in;
  next->_reportPrevious = alone;
  in->_report = alone;
}

void ZYLSubdIntersectionVertex::RemoveReport() {
  // A vertex outside any cycle has nothing to leave, so calling this twice does no harm.
  if (!_report) return;
  ZYLSubdIntersectionVertex* previous = _reportPrevious;
  ZYLSubdIntersectionVertex* next = _report;
  // Both neighbours must agree before a link is changed, so a damaged cycle raises and is left as
  // found.
  if (!previous || previous->_report != this || next->_reportPrevious != this)
    ZYLSubdIntersectionVertexRaise(ZYLSubdErrLinkBroken, 340);
  if (previous == next) {
    // The last remaining member is left with null pointers, not linked to itself, because the
    // other report methods take a null link to mean no cycle.
    next->_report = next->_reportPrevious = nullptr;
  } else {
    previous->_report = next;
    next->_reportPrevious = previous;
  }
  _report = _reportPrevious = nullptr;
}

// --- container

ZYLSubdBoolean ZYLSubdIntersectionVertex::GetIsoDimContainer() {
  if (_containerDimension == 0) return ZYLSubdTrue;
  if (_containerDimension == 1) return ZYLSubdFalse;
  ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 360);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::IsFullInVertex() {
  if (_containerDimension == 0) return ZYLSubdTrue;
  if (_containerDimension == 1 || _containerDimension == 2) return ZYLSubdFalse;
  ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 366);
}

// On an edge the container is the answer; on a corner it is the edge of the bounding vertex that
// holds this one. It never answers null, and a vertex on a face raises in GetIsoDimContainer.
ZYLSubdEdge* ZYLSubdIntersectionVertex::RetrieveContainerEdge() {
  const ZYLSubdBoolean iso = GetIsoDimContainer();
  ZYLSubdEdge* edge = nullptr;
  if (iso == ZYLSubdFalse)
    edge = dynamic_cast<ZYLSubdEdge*>(_container);
  else if (auto* bounding = dynamic_cast<ZYLSubdBoundingVertex*>(_container))
    edge = bounding->GetEdge();
  if (!edge) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 376);
  return edge;
}

ZYLSubdEdge* ZYLSubdIntersectionVertex::RetrieveAssociatedEdge() {
  ZYLSubdEdge* edge = RetrieveContainerEdge();
  // Without a parametric support on the container's edge, a corner can still be seen from the
  // neighbouring edge, reached through the adjacent bounding vertex. That edge is returned without
  // the same test, and null means there is no such neighbour.
  if (edge->HasParametricSupport()) return edge;
  auto* bounding = _containerDimension == 0 ? dynamic_cast<ZYLSubdBoundingVertex*>(_container) : nullptr;
  ZYLSubdBoundingVertex* adjacent = bounding ? bounding->GetAdjacentVertex() : nullptr;
  return adjacent ? adjacent->GetEdge() : nullptr;
}

// Either bounding vertex leads to the intersection edge, the left one being asked first. A vertex
// that bounds none gives null.
ZYLSubdEdge* ZYLSubdIntersectionVertex::RetrieveIntersectionEdge() const {
  ZYLSubdBoundingVertex* bounding = _left ? _left : _right;
  ZYLSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
  if (!edge) return nullptr;
  // An edge of a kind that has no cutting edge raises 0x20002.
  return edge->RetrieveCuttingEdge();
}

// For a vertex on a corner, replaces its own support point by the one of the bounding vertex, so
// that both share a single point. The class's macro point and the factory are brought in line. A
// vertex on an edge or a face is left alone.
void ZYLSubdIntersectionVertex::RedressSupportVsTopo() {
  if (IsFullInVertex() != ZYLSubdTrue) return;
  auto* bounding = dynamic_cast<ZYLSubdBoundingVertex*>(_container);
  ZYLPointOnEdgeCurve* point = bounding ? bounding->ReturnPOEC() : nullptr;
  if (!point) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 590);
  ZYLPoint* const former = GetSupportPoint();
  if (former == point) return;
  // The class's macro point follows; checked before anything changes.
  auto* cell = dynamic_cast<ZYLCXVertex*>(GetClass());
  ZYLPoint* held = cell ? cell->GetPoint() : nullptr;
  if (cell && (!held || !held->IsATypeOf(ZYLGeoCode::MacroPoint))) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 596);
  auto* macro = static_cast<ZYLMacroPoint*>(held);
  // The former point stays alive until it has left the macro point and the
  // factory.
  if (former) former->AddReference(static_cast<ZYLKRNObject*>(nullptr));
  SetSupportPoint(point);
  if (_geometry) {
    // The cached parameter and 3D point were the former point's.
    ZYLCurve* curve = _geometry->GetCurve();
    // SetCurve ignores a curve it already has, so passing null in between is what actually empties
    // the cached parameter and point.
    _geometry->SetCurve(nullptr);
    _geometry->SetCurve(curve);
  }
  const bool dump = GetSubdDebug()->GetDumpMacroPoint() != 0;
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  // The append is part of the condition and must stay ahead of the dump test. With the order
  // reversed, the point would be appended only while dumping is on.
  if (macro && macro->Append(point) && dump)
    out << "ZYLSubdIntersectionVertex::RedressSupportVsTopo : MacroPoint[ " << macro->GetPersistentTag() << "]->Append("
        << point->GetPersistentTag() << ")" << "\n";
  if (!former) return;
  const bool removed = cell && cell->RemovePointIfUnused(former) == 1;
  if (removed && dump)
    out << "ZYLSubdIntersectionVertex::RedressSupportVsTopo : MacroPoint[ " << macro->GetPersistentTag() << "]->Remove("
        << former->GetPersistentTag() << ")" << "\n";
  // Only a point that nothing uses any more leaves the factory (without a
  // class: nothing but the hold taken above).
  if (removed || (!cell && former->GetUseCount() <= 1)) GetFactory()->Remove(static_cast<ZYLKRNObject*>(former), 0);
  // Released last, after the factory removal, because this hold may be the only thing still
  // keeping the former point alive.
  former->ReleaseReference(static_cast<ZYLKRNObject*>(nullptr));
}

// The face is preferred to the edge, so an edge is answered only when it has no containing face. A
// vertex without a valid dimension gives null instead of raising.
ZYLSubdOccurence* ZYLSubdIntersectionVertex::RetrieveParentContainer() {
  if (_containerDimension == 0 || _containerDimension == 1) {
    ZYLSubdEdge* edge = RetrieveContainerEdge();
    if (ZYLSubdFace* face = RetrieveContainingFace(edge)) return face;
    return edge;
  }
  return _containerDimension == 2 ? _container : nullptr;
}

// On an edge without a face the answer is null, while a vertex not placed yet raises. Callers have
// to allow for both.
ZYLSubdFace* ZYLSubdIntersectionVertex::RetrieveFace() {
  if (_containerDimension == 0 || _containerDimension == 1) return RetrieveContainingFace(RetrieveContainerEdge());
  if (_containerDimension == 2) return dynamic_cast<ZYLSubdFace*>(_container);
  ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 394);
}

// On a face the surface comes from the support point, in the other cases from the base class. A
// missing surface raises, so the result needs no null test.
ZYLSurface* ZYLSubdIntersectionVertex::RetrieveSurface() {
  ZYLSurface* surface = nullptr;
  if (_containerDimension == 0 || _containerDimension == 1)
    surface = ZYLSubdVertex::RetrieveSurface();
  else if (_containerDimension == 2)
    if (ZYLPointOnSurface* point = ReturnPOS()) surface = point->GetSurface();
  if (!surface) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 404);
  return surface;
}

ZYLPointOnEdgeCurve* ZYLSubdIntersectionVertex::ReturnPOEC() const {
  // The dimension is tested before the type: a vertex on a face gets null here even if its support
  // were a point on an edge curve. Retrieve3DPoint relies on this to choose the right overload.
  if (_containerDimension != 0 && _containerDimension != 1) return nullptr;
  return dynamic_cast<ZYLPointOnEdgeCurve*>(GetSupportPoint());
}

ZYLPointOnSurface* ZYLSubdIntersectionVertex::ReturnPOS() const {
  if (_containerDimension != 2) return nullptr;
  return dynamic_cast<ZYLPointOnSurface*>(GetSupportPoint());
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::RetrieveOriVsEdge() {
  ZYLSubdBoundingVertex* bounding = _left ? _left : _right;
  if (!bounding) ZYLSubdIntersectionVertexRaise(ZYLSubdErrLinkBroken, 424);
  return bounding->GetOriVsEdge();
}

// Looks for the vertex on the other side in two ways. With a bounding vertex, its relimitation
// vertex is the answer, null or not. Otherwise the limits are tried in slot order, going from the
// limit's edge to its confused edge and that edge's container, and the first homologue found is
// returned.
ZYLSubdBoundingVertex* ZYLSubdIntersectionVertex::RetrieveTwinIntersector() const {
  if (ZYLSubdBoundingVertex* bounding = _left ? _left : _right) return bounding->RetrieveVertexOfRelimitation();
  for (ZYLSubdConfusionLimitVertex* limit : _limits) {
    ZYLSubdEdge* edge = Known(limit) ? limit->GetEdge() : nullptr;
    ZYLSubdEdge* confused = edge ? edge->GetConfusedEdge() : nullptr;
    auto* curve = confused ? dynamic_cast<ZYLSubdEdge*>(confused->GetContainer()) : nullptr;
    if (!curve) continue;
    if (ZYLSubdBoundingVertex* homologue = limit->RetrieveHomologue(edge, curve)) return homologue;
  }
  return nullptr;
}

// --- geometry

ZYLSubdGeometricalData& ZYLSubdIntersectionVertex::Geometry() {
  // The record is made on first use, with the curve of the container's edge. One made earlier by
  // SetCurve is used as it is, and a vertex on a face or without a container gets a record without
  // a curve.
  if (!_geometry) {
    _geometry = new ZYLSubdGeometricalData();
    if (_containerDimension == 0 || _containerDimension == 1)
      if (_container) _geometry->SetCurve(RetrieveContainerEdge()->GetSupportCurve());
  }
  return *_geometry;
}

void ZYLSubdIntersectionVertex::SetCurve(ZYLCurve* curve) {
  if (!_geometry) _geometry = new ZYLSubdGeometricalData();
  _geometry->SetCurve(curve);
}

ZYLCurve* ZYLSubdIntersectionVertex::RetrieveCurve() {
  // Does not go through Geometry(), so the curve is not derived from the container here. If no
  // record with a curve exists yet, this raises.
  if (!_geometry || !_geometry->GetCurve()) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 445);
  return _geometry->GetCurve();
}

ZYLPCurve* ZYLSubdIntersectionVertex::RetrievePCurve() {
  auto* pcurve = dynamic_cast<ZYLPCurve*>(RetrieveCurve());
  if (!pcurve) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 451);
  return pcurve;
}

void ZYLSubdIntersectionVertex::RetrieveParam(ZYLCrvParam& param) { Geometry().RetrieveParam(RetrievePOEC(), param); }

// The edge matters only for a vertex on a corner, which may have a different parameter on each
// edge that meets there. Elsewhere the vertex's own parameter is answered and the edge is not
// looked at.
void ZYLSubdIntersectionVertex::RetrieveParamOnEdge(ZYLSubdEdge* edge, ZYLCrvParam& param) {
  if (_containerDimension != 0) return RetrieveParam(param);
  if (!edge) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 461);
  // The end of the given edge is chosen by how the bounding vertex holding
  // this vertex lies on that edge, which may be the adjacent vertex's edge.
  auto* holder = dynamic_cast<ZYLSubdBoundingVertex*>(_container);
  if (!holder) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 466);
  const ZYLSubdBoolean orientation = holder->RetrieveOriVsEdge(edge);
  // The parameter is taken from the start or the end vertex of the given edge. An orientation that
  // is neither true nor false gives no end and raises below.
  ZYLSubdBoundingVertex* end = orientation == ZYLSubdTrue    ? edge->GetStartVertex()
                               : orientation == ZYLSubdFalse ? edge->GetEndVertex()
                                                              : nullptr;
  if (!end) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 466);
  end->RetrieveParam(param);
}

void ZYLSubdIntersectionVertex::Retrieve3DPoint(ZYLMathPoint& point) {
  if (ZYLPointOnEdgeCurve* poec = ReturnPOEC()) return Geometry().Retrieve3DPoint(poec, point);
  if (ZYLPointOnSurface* pos = ReturnPOS()) return Geometry().Retrieve3DPoint(pos, point);
  ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 474);
}

// --- lying on

void ZYLSubdIntersectionVertex::SetLyingOn(ZYLSubdBoolean value) {
  if (value == _lyingOn) return;
  if (value == ZYLSubdTrue) {
    // What will be held is found before anything is stored.
    if (!_container) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 482);
    ZYLCXTopology* held = nullptr;
    if (_containerDimension == 0 || _containerDimension == 1) {
      // On an edge or a corner the edge domain is held, not the edge itself. Only a bounding edge
      // has one to offer, so another kind of edge ends in the raise below.
      auto* edge = dynamic_cast<ZYLSubdBoundingEdge*>(RetrieveContainerEdge());
      held = edge ? edge->RetrieveEdgeDomain() : nullptr;
    } else if (_containerDimension == 2) {
      held = _container->GetClass();
    } else {
      ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 491);
    }
    if (!held) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 493);
    _lyingOnHeld.Hold(held);
    _lyingOn = value;
    return;
  }
  if (value != ZYLSubdFalse) ZYLSubdIntersectionVertexRaise(ZYLSubdErrInvalidBoolean, 499);
  _lyingOn = value;
  _lyingOnHeld.Drop();  // a removed support takes the container with it
}

ZYLCXTopology* ZYLSubdIntersectionVertex::RetrieveCXLyingOn() {
  // What is held comes first; the container is used only when nothing is held, and only for a
  // vertex on a face. On an edge without a hold the answer is null.
  if (ZYLCXTopology* held = _lyingOnHeld.Get()) return held;
  if (_containerDimension == 2 && _container) return _container->GetClass();
  return nullptr;
}

// --- streaming

void ZYLSubdIntersectionVertex::SetStreamedContainerInformation(ZYLCXEdgeDomain* domain, int32_t index,
                                                                uint8_t extremity) {
  _streamedHeld.Hold(domain);
  _streamedIndex = index;
  _streamedExtremity = extremity;
}

void ZYLSubdIntersectionVertex::FinishUnstream() {
  // Only an edge domain is ever held here (SetStreamedContainerInformation).
  auto* domain = static_cast<ZYLCXEdgeDomain*>(_streamedHeld.Get());
  if (!domain) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 525);
  // Valid indexes run from 0 to the number of uses less one: with three uses, 2 is accepted and 3
  // raises.
  if (_streamedIndex < 0 || _streamedIndex >= domain->GetNbRingUses())
    ZYLSubdIntersectionVertexRaise(ZYLSubdErrOccurenceNotInClass, 527);
  // The value is unsigned, so one upper bound is enough to leave just 0, 1 and 2.
  if (_streamedExtremity > 2) ZYLSubdIntersectionVertexRaise(ZYLSubdErrInvalidBoolean, 529);
  ZYLSubdBoundingEdge* edge = domain->RetrieveEdge(_streamedIndex);
  ZYLSubdOccurence* container = edge;
  if (_streamedExtremity == 1) container = edge->GetStartVertex();
  if (_streamedExtremity == 2) container = edge->GetEndVertex();
  if (!container) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 534);
  SetContainer(container);
}

// --- macro points

namespace {

// Makes a concrete vertex in the active body whose geometry is a macro point over the given
// points, appended in the order of the array. The occurrences are linked by the two BuildClass
// methods.
ZYLCXVertex* ZYLSubdIntersectionVertexNewClass(ZYLPoint* const* points, int n) {
  ZYLCXBody* body = GetParameters()->GetActiveBody();
  if (!body) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 545);
  ZYLCXVertex* vertex = body->CreateVertexInContainer();
  ZYLMacroPoint* macro = GetFactory()->CreateMacroPoint();
  for (int i = 0; i < n; ++i) macro->Append(points[i]);
  if (GetSubdDebug()->GetDumpMacroPoint()) {
    ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
    out << "ZYLSubdIntersectionVertex::BuildClass : Creation MacroPoint : " << macro->GetPersistentTag() << "\n";
    for (int i = 0; i < n; ++i)
      out << "MacroPoint[ " << macro->GetPersistentTag() << "]->Append(" << points[i]->GetPersistentTag() << ")"
          << "\n";
  }
  vertex->SetGeometry(macro, 1);
  return vertex;
}

}  // namespace

// The form for a vertex that has a twin: one concrete vertex carries both points, and both
// occurrences are linked to it. The conditions are tested before anything is created, so a refusal
// leaves no unused vertex in the body.
ZYLCXVertex* ZYLSubdIntersectionVertex::BuildClass(ZYLPoint* first, ZYLPoint* second) {
  if (GetClass() || !first || !second) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 562);
  if (!GetParameters()->GetActiveBody()) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 563);
  if (!_inter) ZYLSubdIntersectionVertexRaise(ZYLSubdErrLinkBroken, 564);
  ZYLPoint* const points[2] = {first, second};
  ZYLCXVertex* vertex = ZYLSubdIntersectionVertexNewClass(points, 2);
  vertex->LinkOccurence(this);
  vertex->LinkOccurence(_inter);
  return vertex;
}

ZYLCXVertex* ZYLSubdIntersectionVertex::BuildClass() {
  if (GetClass() || !GetSupportPoint()) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 573);
  // The form for a vertex on its own. With a twin it raises, because the twin would be left
  // without the class it has to share.
  if (_inter) ZYLSubdIntersectionVertexRaise(ZYLSubdErrLinkBroken, 574);
  ZYLPoint* const points[1] = {GetSupportPoint()};
  ZYLCXVertex* vertex = ZYLSubdIntersectionVertexNewClass(points, 1);
  vertex->LinkOccurence(this);
  return vertex;
}

// Gives the body a vertex domain for an isolated intersection point. Anything but a point solution
// returns at once.
void ZYLSubdIntersectionVertex::ComputeIntersectionBody(ZYLCXBody* body) {
  if (IsPointSolution() != ZYLSubdTrue) return;
  auto* vertex = dynamic_cast<ZYLCXVertex*>(GetClass());
  if (!body || !vertex) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 580);
  // The twin shares the class, so a second call through it finds the domain already there and adds
  // no duplicate.
  if (vertex->GetVertexInVolume(body)) return;
  if (const ZYLSubdArrayMemOccurenceP* others = vertex->GetSubdVertices())
    for (int32_t i = 0; i < others->GetCount(); ++i) {
      auto* other = dynamic_cast<ZYLSubdIntersectionVertex*>((*others)[i]);
      // If another intersection vertex of the same class bounds an intersection edge or limits a
      // confusion, the concrete vertex is not isolated and no domain is made.
      if (other && other != this && other->IsPointSolution() != ZYLSubdTrue) return;
    }
  // The parents are found before anything is made.
  ZYLKRNJournalList* journal = GetParameters()->GetJournal();
  ZYLListPtrZYLGeometry parents;
  // Parents are needed only for the journal. When there is one, both this vertex and its twin must
  // lead to a container with a cell; a missing twin raises too.
  if (journal)
    for (ZYLSubdIntersectionVertex* side : {this, _inter}) {
      ZYLSubdOccurence* parent = side ? side->RetrieveParentContainer() : nullptr;
      ZYLCXCell* cell = parent ? parent->GetClass() : nullptr;
      ZYLCell* itf = cell ? cell->GetCellInterface() : nullptr;
      if (!itf) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 581);
      parents.Append(itf);
    }
  ZYLCXVertexInVolume* domain = body->CreateVertexInVolumeInContainer();
  body->AddDomainImpl(domain);
  domain->AddCellImpl(vertex, 1);
  if (journal) journal->ReportCreation(parents, vertex->GetCellInterface());
}

// --- life cycle

void ZYLSubdIntersectionVertex::CheckBackLinks() const {
  for (ZYLSubdConfusionLimitVertex* limit : _limits)
    if (ZYLSubdConfusionLimitVertex* held = Known(limit); held && held->GetLimit() != this)
      ZYLSubdIntersectionVertexRaise(ZYLSubdErrLinkBroken, 585);
  if (_inter && _inter->_inter != this) ZYLSubdIntersectionVertexRaise(ZYLSubdErrLinkBroken, 587);
  if (_left && _left->GetInter() != this) ZYLSubdIntersectionVertexRaise(ZYLSubdErrLinkBroken, 588);
  if (_right && _right->GetInter() != this) ZYLSubdIntersectionVertexRaise(ZYLSubdErrLinkBroken, 589);
  // LeaveContainerLinks treats any dimension other than 0 and 1 as 2, so a value out of range has
  // to be caught here.
  if (_container && _lyingOn != ZYLSubdTrue && (_containerDimension < 0 || _containerDimension > 2))
    ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 591);
}

void ZYLSubdIntersectionVertex::LeaveContainerLinks() {
  ZYLSubdOccurence* container = _container;
  if (!container) return;
  // A lying-on vertex gives up its hold instead of unlinking itself from the container's content.
  if (_lyingOn == ZYLSubdTrue) return SetLyingOn(ZYLSubdFalse);
  switch (_containerDimension) {
    case 0: container->UnlinkIsoDimContent(this); break;
    case 1: container->UnlinkLowerDimContent(this); break;
    default: container->UnlinkLower2DimContent(this); break;
  }
}

void ZYLSubdIntersectionVertex::Isolate() {
  // The calls that follow write to the neighbours without testing their back links again, so the
  // check has to come first.
  CheckBackLinks();
  ZYLSubdVertex::Isolate();
  LeaveContainerLinks();
  for (ZYLSubdConfusionLimitVertex*& limit : _limits)
    if (ZYLSubdConfusionLimitVertex* held = Known(limit)) held->SetLimit(nullptr);
  if (_inter) _inter->_inter = nullptr;
  if (_left) _left->SetInter(nullptr);
  if (_right) _right->SetInter(nullptr);
  // The vertex keeps no link it no longer stands behind.
  _inter = nullptr;
  _left = _right = nullptr;
  RemoveReport();
}

// Takes the twin and both bounding vertices down with this vertex but does not delete the vertex
// itself, which remains with the caller.
void ZYLSubdIntersectionVertex::Destroy(ZYLSubdArrayOccurenceP*) {
  // Every check first: this vertex's and its twin's back-links, and the
  // bounding vertices' modifiability.
  CheckBackLinks();
  if (_inter) _inter->CheckBackLinks();
  for (ZYLSubdBoundingVertex* bounding : {_left, _right})
    if (bounding && bounding->IsModifiable() == ZYLSubdFalse) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 628);
  // An outside location is refused now, for the twin as well, because RemoveAssociatedGeometry
  // would otherwise raise on it after part of the work had been done.
  for (const ZYLSubdIntersectionVertex* vertex : {static_cast<const ZYLSubdIntersectionVertex*>(this),
                                                  static_cast<const ZYLSubdIntersectionVertex*>(_inter)})
    if (vertex && vertex->_location != ZYLSubdLocationStart && vertex->_location != ZYLSubdLocationEnd &&
        vertex->_location != ZYLSubdLocationInside && vertex->_location != ZYLSubdLocationNoGeometry)
      ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 632);
  if (ZYLSubdIntersectionVertex* twin = _inter) {
    // Both directions are cut before the recursive call. If the twin still named this vertex, its
    // Destroy would come back here and delete it.
    _inter = nullptr;
    twin->_inter = nullptr;
    twin->Destroy(nullptr);
    delete twin;
  }
  for (ZYLSubdBoundingVertex** field : {&_left, &_right})
    if (ZYLSubdBoundingVertex* bounding = *field) {
      *field = nullptr;
      bounding->SetInter(nullptr);
      bounding->Isolate();
      delete bounding;
    }
  RemoveAssociatedGeometry();
  Isolate();
}

void ZYLSubdIntersectionVertex::RemoveAssociatedGeometry() {
  switch (_location) {
    case ZYLSubdLocationStart:
    case ZYLSubdLocationEnd:
    case ZYLSubdLocationNoGeometry: return;
    case ZYLSubdLocationInside:
      // Only an inside vertex has its point removed. A corner may share the point of its bounding
      // vertex, as RedressSupportVsTopo arranges, and removing it would take the geometry from
      // under that vertex.
      if (ZYLPoint* point = GetSupportPoint()) GetFactory()->Remove(static_cast<ZYLKRNObject*>(point), 0);
      return;
    default: ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 660);
  }
}

void ZYLSubdIntersectionVertex::SubdDump() {
  static const char* const crossings[] = {"", ".T.", ".F+.", ".F-.", ".F.", ".?.", ".0."};
  static const char* const signs[] = {"", "+", "-", ">>", "<>", "?", "0"};
  // Values outside 1 to 6 fall back to entry 0, the empty text, so an unexpected code prints
  // nothing instead of reading past the table. Crossing 2 with sign 1, at a start with class tag
  // 12, prints F(.F+.,+) [12-S].
  const int c = _crossing >= 1 && _crossing <= 6 ? _crossing : 0;
  const int s = _geometricSign >= 1 && _geometricSign <= 6 ? _geometricSign : 0;
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << "F(" << crossings[c] << "," << signs[s] << ") [" << (GetClass() ? GetClass()->GetPersistentTag() : 0u)
      << (_location == ZYLSubdLocationStart ? "-S]" : _location == ZYLSubdLocationEnd ? "-E]" : "]");
  // Retrieve3DPoint raises when there is neither kind of support point, so the coordinates are
  // printed only after this test.
  if (ReturnPOEC() || ReturnPOS()) {
    ZYLMathPoint point;
    Retrieve3DPoint(point);
    out << " " << point.GetX() << " " << point.GetY() << " " << point.GetZ();
  }
  out << "\n";
}

// --- debug views

namespace {

// The visual garbage the vertex views go to.
constexpr short kZYLSubdIntersectionVertexVisuGarbage = 1;
// Radius of the circle VisuReport draws around a vertex.
constexpr double kZYLSubdIntersectionVertexReportRadius = 1.0;

uint32_t ZYLSubdIntersectionVertexTag(ZYLSubdOccurence* occurrence) {
  // Tag 0 stands for both no occurrence and no class, so the debug texts can be built without
  // further tests.
  ZYLCXCell* cell = occurrence ? occurrence->GetClass() : nullptr;
  return cell ? cell->GetPersistentTag() : 0u;
}

std::string ZYLSubdIntersectionVertexText(const ZYLMathPoint& point) {
  return std::to_string(point.GetX()) + " " + std::to_string(point.GetY()) + " " + std::to_string(point.GetZ());
}

}  // namespace

void ZYLSubdIntersectionVertex::DumpIntervalLimit(const char* text) {
  // Everything is found before anything is printed.
  const ZYLSubdBoolean isoDim = GetIsoDimContainer();
  std::string where;
  if (isoDim == ZYLSubdTrue) {
    // The static cast relies on dimension 0 meaning that the container is a bounding vertex. With
    // tag 5 at the start of edge 9 the text becomes S[5]->Edge[9].
    auto* bounding = static_cast<ZYLSubdBoundingVertex*>(_container);
    const ZYLSubdBoolean orientation = bounding->GetOriVsEdge();
    if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse) ZYLSubdIntersectionVertexRaise(ZYLSubdErrAbort, 700);
    where = std::string(orientation == ZYLSubdTrue ? "S[" : "E[") + std::to_string(ZYLSubdIntersectionVertexTag(bounding)) +
            "]->Edge[" + std::to_string(ZYLSubdIntersectionVertexTag(bounding->GetEdge())) + "]";
  } else {
    where = "Edge[" + std::to_string(ZYLSubdIntersectionVertexTag(_container)) + "]";
  }
  ZYLMathPoint point;
  Retrieve3DPoint(point);
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  if (text) out << text;
  out << "[" << ZYLSubdIntersectionVertexTag(this) << "]-(" << static_cast<const void*>(this) << "), IsoDim=" << isoDim;
  // The point solution state is printed only for a vertex that is not reported.
  if (IsReported() != ZYLSubdTrue) out << ", SolPt=" << IsPointSolution();
  out << ", sur " << where.c_str() << ", " << point << "\n";
}

void ZYLSubdIntersectionVertex::VisuVertex(int red, int green, int blue) {
  ZYLMathPoint where;
  Retrieve3DPoint(where);
  ZYLSubdVisuGarbage* garbage = GetVisuGarbage(kZYLSubdIntersectionVertexVisuGarbage);
  // The view does not mark the vertex's own point: a separate point is made at the same place,
  // coloured, and handed to the garbage.
  ZYLPoint* point = GetFactory()->CreateCartesianPoint(where);
  ZYLKRNDebug::PutColor(point, red, green, blue);
  garbage->Add(point);
  const std::string line = "Vertex[" + std::to_string(ZYLSubdIntersectionVertexTag(this)) + "] Point(" +
                           std::to_string(where.GetX()) + ", " + std::to_string(where.GetY()) + ", " +
                           std::to_string(where.GetZ()) + ") Color(" + std::to_string(red) + ", " +
                           std::to_string(green) + ", " + std::to_string(blue) + ")";
  ZYLCX_NKRN::GetDebug("VisuVertex")->Record(line.c_str());
}

void ZYLSubdIntersectionVertex::VisuReport(int red, int green, int blue) {
  ZYLMathPoint where;
  Retrieve3DPoint(where);
  const uint32_t face = ZYLSubdIntersectionVertexTag(RetrieveFace());
  const uint32_t twinFace = _inter ? ZYLSubdIntersectionVertexTag(_inter->RetrieveFace()) : 0u;
  // The texts and tags are gathered before anything is drawn. GetIsoDimContainer raises for a
  // vertex on a face, so this view works only on an edge or a corner.
  const std::string line = ZYLSubdIntersectionVertexText(where) + ", IsoDim : " + std::to_string(GetIsoDimContainer()) +
                           ", Tag : " + std::to_string(ZYLSubdIntersectionVertexTag(this)) + ", pose sur : " +
                           std::to_string(ZYLSubdIntersectionVertexTag(_container)) + " Face[" + std::to_string(face) +
                           "]/Face[" + std::to_string(twinFace) + "]";
  ZYLKRNOutput::GetStandardOutput() << line.c_str() << "\n";
  VisuVertex(red, green, blue);
  // The circle lies in the plane through the point normal to X.
  ZYLCircle* circle = GetFactory()->CreateCircle(where, ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1),
                                                 kZYLSubdIntersectionVertexReportRadius,
                                                 ZYLCrvLimits(ZYLCrvParam(0), ZYLCrvParam(2 * M_PI)));
  ZYLKRNDebug::PutColor(circle, red, green, blue);
  GetVisuGarbage(kZYLSubdIntersectionVertexVisuGarbage)->Add(circle);
  ZYLCX_NKRN::GetDebug("VisuReport")->Record(line.c_str());
}

void ZYLSubdIntersectionVertex::VisuPointSolution(const char* text, int kind) {
  // (kind, red, green, blue); any other kind is cyan.
  static constexpr int colours[][4] = {{1, 0, 15, 0}, {2, 0, 0, 0}, {3, 15, 7, 0}};
  int red = 0, green = 15, blue = 15;
  // Kind 3 gives red 15, green 7, blue 0. A kind missing from the table, such as 4, leaves the
  // starting values untouched.
  for (const auto& colour : colours)
    if (colour[0] == kind) red = colour[1], green = colour[2], blue = colour[3];
  Visu(red, green, blue);
  ZYLKRNActivateDebug debug(text);
  debug.CheckPoint(text);
  ZYLCX_NKRN::GetDebug("VisuPointSolution")->Record((std::string(text ? text : "") + " Kind " + std::to_string(kind)).c_str());
  GetVisuGarbage(kZYLSubdIntersectionVertexVisuGarbage)->Flush();
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubdIntersectionVertex, 150)
