#include "ZYLSubdEdge.h"

#include <memory>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdParameters.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoTypes.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdAdjacentLink.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

ZYLSubdEdge::ZYLSubdEdge(ZYLCurve* curve, ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end) : _curve(curve) {
  _start = new ZYLSubdBoundingVertex(start);
  _end = new ZYLSubdBoundingVertex(end);
  if (!_start || !_end) {
    delete _start;
    delete _end;
    Raise(ZYLSubdErrAbort, 14);
  }
  _start->SetEdge(this), _start->SetOriVsEdge(ZYLSubdTrue);
  _end->SetEdge(this), _end->SetOriVsEdge(ZYLSubdFalse);
}

ZYLSubdEdge::~ZYLSubdEdge() {
  delete _start;
  delete _end;
  ChangeClass(_class, nullptr);
  LeaveContainer(_container, _containerDimension);
}

void ZYLSubdEdge::Isolate() {
  ZYLSubdUpperDimContainer::Isolate();
  if (_start) _start->Isolate();
  if (_end) _end->Isolate();
}

void ZYLSubdEdge::SetClass(ZYLCXCell* cell) {
  if (cell && !cell->CastToCell(1)) Raise(ZYLSubdErrAbort, 40);
  ChangeClass(_class, cell);
}

void ZYLSubdEdge::AbandonClasses() {
  _class = nullptr;
  // The objects of the container may be gone: the ends' points are
  // forgotten, not released.
  if (_start) _start->AbandonClass(), _start->AbandonSupport();
  if (_end) _end->AbandonClass(), _end->AbandonSupport();
}

void ZYLSubdEdge::SetFlag(int shift, ZYLSubdBoolean value) {
  if (shift < 0 || shift > 28 || (shift > 13 && shift < 18)) Raise(ZYLSubdErrAbort, 45);
  const uint32_t code = value == 0 ? 0u : value == 1 ? 1u : value == -1 ? 0xFu : 2u;
  _flags = (_flags & ~(0xFu << shift)) | (code << shift);
}

ZYLSubdBoolean ZYLSubdEdge::GetFlag(int shift) const {
  if (shift < 0 || shift > 28) Raise(ZYLSubdErrAbort, 51);
  const uint32_t code = (_flags >> shift) & 0xFu;
  return code == 0 ? ZYLSubdUndetermined : code == 1 ? ZYLSubdTrue : code == 0xF ? ZYLSubdFalse : ZYLSubdUnset;
}

ZYLSubdBoolean ZYLSubdEdge::IsTouched() {
  if (GetLowerDimContentsCount() > 0 || GetIsoDimContentsCount() > 0) return ZYLSubdTrue;
  for (ZYLSubdBoundingVertex* end : {_start, _end})
    if (end && end->IsTouched() == ZYLSubdTrue) return ZYLSubdTrue;
  return _class && _class->IsTouched() ? ZYLSubdTrue : ZYLSubdFalse;
}

ZYLCXEdgeDomain* ZYLSubdBoundingEdge::ReturnLoop() const {
  return _edgeDomain && _edgeDomain->IsLoop() ? _edgeDomain : nullptr;
}

ZYLCXEdgeDomain* ZYLSubdBoundingEdge::ReturnWire() const {
  return _edgeDomain && _edgeDomain->IsWire() ? _edgeDomain : nullptr;
}

ZYLSubdBoolean ZYLSubdBoundingEdge::RetrieveOriVsMaterial() {
  if (!_edgeDomain) return ZYLSubdTrue;
  const auto orientation = static_cast<ZYLSubdBoolean>(_oriVsEdgeDomain);
  if (!_edgeDomain->IsLoop() || !_edgeDomain->RetrieveFace()) return orientation;
  const auto vsFace = static_cast<ZYLSubdBoolean>(_edgeDomain->GetOriVsFace());
  if (orientation == ZYLSubdUnset || vsFace == ZYLSubdUnset) return ZYLSubdUnset;
  return static_cast<ZYLSubdBoolean>(orientation * vsFace);
}

void ZYLSubdBoundingEdge::RetrieveShells(ZYLCXShell*& first, ZYLCXShell*& second) {
  first = second = nullptr;
  ZYLCXEdgeDomain* loop = ReturnLoop();
  if (ZYLSubdFace* face = loop ? loop->RetrieveFace() : nullptr) {
    first = face->GetLeftShell();
    second = face->GetRightShell();
  }
}

void ZYLSubdEdge::RetrieveTopologicalLimits(ZYLSubdBoundingVertex*& first, ZYLSubdBoundingVertex*& last) {
  const ZYLSubdBoolean orientation = RetrieveOriVsMaterial();
  if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse) Raise(ZYLSubdErrAbort, 159);
  first = orientation == ZYLSubdTrue ? _start : _end;
  last = orientation == ZYLSubdTrue ? _end : _start;
}

ZYLPointOnEdgeCurve* ZYLSubdEdge::RetrieveEndOfPropagation(ZYLSubdBoolean direction) {
  const ZYLSubdBoolean orientation = RetrieveOriVsMaterial();
  const bool known = (direction == ZYLSubdTrue || direction == ZYLSubdFalse) &&
                     (orientation == ZYLSubdTrue || orientation == ZYLSubdFalse);
  if (!known) Raise(ZYLSubdErrAbort, 169);
  ZYLSubdBoundingVertex* reached = direction * orientation == 1 ? _end : _start;
  if (!reached) Raise(ZYLSubdErrAbort, 171);
  return reached->RetrievePOEC();
}

ZYLCurve* ZYLSubdEdge::HasParametricSupport() {
  if (!_curve) Raise(ZYLSubdErrAbort, 176);
  return _curve;
}

ZYLSubdFace* ZYLSubdEdge::RetrieveContainerFace(ZYLSubdFace**) { NotProvided(158); }

namespace {

const char* const ZYLSubdEdgeSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdEdge";

// The shell of face that the subdivision stands in: the active shell for a
// face between two shells (it must be one of them), else the face's one
// shell. Without active shell, the first of the intersection's shells
// decides which of the two.
ZYLCXShell* ZYLSubdEdgeDetermineShell(const ZYLSubdFace* face) {
  ZYLCXShell* left = face->GetLeftShell();
  ZYLCXShell* right = face->GetRightShell();
  if (!left || !right) return left ? left : right;
  ZYLSubdParameters* parameters = GetParameters();
  if (ZYLCXShell* active = parameters->GetActiveShell()) {
    if (active != left && active != right) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSubdEdgeSource, 171);
    return active;
  }
  ZYLCXShell *first = nullptr, *second = nullptr;
  parameters->GetInterTopoShells(&first, &second);
  if (!first) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSubdEdgeSource, 176);
  const bool leftIn = left == first || left == second;
  const bool rightIn = right == first || right == second;
  if (leftIn && rightIn) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSubdEdgeSource, 179);
  return leftIn ? left : rightIn ? right : nullptr;
}

}  // namespace

ZYLSubdFace* ZYLSubdBoundingEdge::RetrieveContainerFace(ZYLSubdFace** adjacentFace) {
  ZYLCXEdgeDomain* loop = ReturnLoop();
  if (!loop) return nullptr;
  ZYLSubdFace* face = loop->RetrieveFace();
  if (!face) Raise(ZYLSubdErrAbort, 189);
  if (!adjacentFace) return face;
  ZYLCXShell* shell = ZYLSubdEdgeDetermineShell(face);
  if (!shell) {
    *adjacentFace = nullptr;
    return face;
  }
  if (IsEdgeCurve() != ZYLSubdTrue) return face;
  if (ZYLSubdEdgeCurve* adjacent = static_cast<ZYLSubdEdgeCurve*>(this)->GetAdjacentEdge(shell, 0)) {
    ZYLCXEdgeDomain* itsLoop = adjacent->ReturnLoop();
    *adjacentFace = itsLoop ? itsLoop->RetrieveFace() : nullptr;
  }
  return face;
}

ZYLSubdBoundingEdge* ZYLSubdEdge::RetrieveBorder() { NotProvided(160); }

void ZYLSubdEdge::RetrieveBorderInRef(ZYLSubdFace*, ZYLSubdArrayBoundingEdgeP*) { NotProvided(162); }

void ZYLSubdEdge::SetFlattenedContainerFace(ZYLSubdBoolean) { NotProvided(164); }

ZYLSubdBoolean ZYLSubdEdge::ShallNotBeSimplified(ZYLSubdEdge*) { NotProvided(166); }

ZYLSubdBoolean ZYLSubdEdge::CalculateConfusion(ZYLSubdEdge*, ZYLPointOnEdgeCurve*, ZYLPointOnEdgeCurve*,
                                               ZYLPointOnEdgeCurve*, ZYLPointOnEdgeCurve*, ZYLSubdIntersectionVertex*,
                                               ZYLSubdConfusionLimitType, ZYLSubdIntersectionVertex*&,
                                               ZYLPointOnEdgeCurve*&, ZYLPointOnEdgeCurve*&, ZYLSubdBoolean&) {
  NotProvided(173);
}

ZYLSubdBoolean ZYLSubdEdge::ConfusionIsCalculatedOnEdge(ZYLSubdEdge*, ZYLPointOnEdgeCurve*, ZYLPointOnEdgeCurve*,
                                                        ZYLPointOnEdgeCurve*, ZYLPointOnEdgeCurve*,
                                                        ZYLSubdIntersectionVertex*, ZYLSubdConfusionLimitType,
                                                        ZYLSubdIntersectionVertex*&, ZYLPointOnEdgeCurve*&,
                                                        ZYLPointOnEdgeCurve*&, ZYLSubdBoolean&) {
  NotProvided(181);
}

ZYLSubdFace* RetrieveContainingFace(ZYLSubdEdge* edge) {
  // Each step climbs one container: a chain of containers ends (an
  // occurrence is never its own container).
  for (ZYLSubdOccurence* container = edge ? edge->GetContainer() : nullptr; container;
       container = container->GetContainer()) {
    const int32_t dimension = container->GetDimension();
    if (dimension == 2) return dynamic_cast<ZYLSubdFace*>(container);
    if (dimension != 1) return nullptr;
  }
  return nullptr;
}

void ZYLSubdBoundingEdge::RemoveBackwardLinks() {
  for (ZYLSubdBoundingVertex* end : {GetStartVertex(), GetEndVertex()})
    if (end && end->GetEdge() == this) end->RemoveBackwardLinks();
  ZYLSubdOccurence::RemoveBackwardLinks();
  if (IsEdgeCurve() == ZYLSubdTrue)
    if (auto* curve = static_cast<ZYLSubdEdgeCurve*>(this); curve->GetAdjacentLinks())
      ZYLSubdAdjacentLink::DetachAdjacentLinks(curve);
}

void ZYLSubdEdge::LinkStart(ZYLSubdBoundingVertex* vertex) {
  _start = vertex;
  if (vertex) vertex->SetEdge(this), vertex->SetOriVsEdge(ZYLSubdTrue);
}

void ZYLSubdEdge::LinkEnd(ZYLSubdBoundingVertex* vertex) {
  _end = vertex;
  if (vertex) vertex->SetEdge(this), vertex->SetOriVsEdge(ZYLSubdFalse);
}

ZYLPCurve* ZYLSubdEdge::RetrievePCurve() const {
  if (!_curve) return nullptr;
  if (_curve->IsATypeOf(ZYLGeoCode::PCurve)) return static_cast<ZYLPCurve*>(_curve);
  if (!_curve->IsATypeOf(ZYLGeoCode::EdgeCurve)) return nullptr;
  ZYLEdgeCurveIterator components(static_cast<ZYLEdgeCurve*>(_curve));
  while (ZYLCurve* component = components.Next())
    if (component->IsATypeOf(ZYLGeoCode::PCurve)) return static_cast<ZYLPCurve*>(component);
  return nullptr;
}

void ZYLSubdEdge::ResetBoundingBox() { SetBox(nullptr); }

ZYLSubdBoundingBox* ZYLSubdEdge::CalculateBoxOnSupport() {
  if (ZYLSubdBoundingBox* box = GetBox()) return box;
  auto* start = _start ? dynamic_cast<ZYLPointOnEdgeCurve*>(_start->GetSupportPoint()) : nullptr;
  auto* end = _end ? dynamic_cast<ZYLPointOnEdgeCurve*>(_end->GetSupportPoint()) : nullptr;
  if (!start || !end) return nullptr;
  auto box = std::make_unique<ZYLSubdBoundingBoxS>(start, end);
  if (ZYLPCurve* pcurve = RetrievePCurve()) {
    ZYLCrvParam t0, t1;
    if (start->GetParamOnCurve(pcurve, t0) && end->GetParamOnCurve(pcurve, t1)) {
      const double a = t0.GetParam(), b = t1.GetParam();
      ZYLMathBox2D range;
      pcurve->GetParamBoxOnLimits(ZYLCrvLimits(ZYLCrvParam(a < b ? a : b), ZYLCrvParam(a < b ? b : a)), range);
      double lowHigh[4] = {};  // low u, low v, high u, high v
      range.GetExtremities(lowHigh);
      const ZYLSurLimits rectangle(lowHigh[0], lowHigh[1], lowHigh[2], lowHigh[3]);
      box->SetUV(new ZYLSubdBoundingBoxUV(rectangle, pcurve->GetSurface()));
    }
  }
  SetBox(box.get());
  return box.release();
}
