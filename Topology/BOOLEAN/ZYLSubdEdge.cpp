#include "ZYLSubdEdge.h"

#include "ZYLCXCell.h"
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
  if (_start) _start->AbandonClass();
  if (_end) _end->AbandonClass();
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

void ZYLSubdBoundingEdge::RemoveBackwardLinks() {
  for (ZYLSubdBoundingVertex* end : {GetStartVertex(), GetEndVertex()})
    if (end && end->GetEdge() == this) end->RemoveBackwardLinks();
  ZYLSubdOccurence::RemoveBackwardLinks();
  if (IsEdgeCurve() == ZYLSubdTrue)
    if (auto* curve = static_cast<ZYLSubdEdgeCurve*>(this); curve->GetAdjacentLinks())
      ZYLSubdAdjacentLink::DetachAdjacentLinks(curve);
}
