#include "ZYLSubdVertex.h"

#include "ZYLCXCell.h"
#include "ZYLSubdEdge.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLTopologyErrors.h"

ZYLSubdVertex::~ZYLSubdVertex() {
  ChangeClass(_class, nullptr);
  SetSupportPoint(nullptr);
}

void ZYLSubdVertex::SetClass(ZYLCXCell* cell) {
  if (cell && !cell->CastToCell(0)) Raise(ZYLSubdErrAbort, 20);
  ChangeClass(_class, cell);
}

void ZYLSubdVertex::SetSupportPoint(ZYLPoint* point) {
  if (point == _support) return;
  if (point) point->AddReference(static_cast<ZYLKRNObject*>(nullptr));
  ZYLPoint* old = _support;
  _support = point;
  if (old) old->ReleaseReference(static_cast<ZYLKRNObject*>(nullptr));
}

void ZYLSubdVertex::Isolate() {
  // The point stays in its container: removing points left unused is the
  // concrete vertex's work.
  SetSupportPoint(nullptr);
  ZYLSubdOccurence::Isolate();
}

ZYLSubdBoundingVertex::ZYLSubdBoundingVertex(ZYLPointOnEdgeCurve* support) : ZYLSubdVertex(support) {}

ZYLSubdBoundingVertex::~ZYLSubdBoundingVertex() {
  LinkAdjacentVertex(nullptr);
  LeaveContainer(_container, _containerDimension);
}

ZYLSubdBoolean ZYLSubdBoundingVertex::IsModifiable() { return _edge ? _edge->IsModifiable() : ZYLSubdTrue; }

ZYLSubdBoolean ZYLSubdBoundingVertex::IsTouched() {
  return GetIsoDimContentsCount() > 0 ? ZYLSubdTrue : ZYLSubdFalse;
}

ZYLPointOnEdgeCurve* ZYLSubdBoundingVertex::ReturnPOEC() const {
  return dynamic_cast<ZYLPointOnEdgeCurve*>(GetSupportPoint());
}

void ZYLSubdBoundingVertex::Isolate() {
  LinkAdjacentVertex(nullptr);
  ZYLSubdVertex::Isolate();
}

void ZYLSubdBoundingVertex::LinkAdjacentVertex(ZYLSubdBoundingVertex* vertex) {
  if (vertex == _adjacent) return;
  if (vertex == this) Raise(ZYLSubdErrAbort, 60);
  if (_adjacent && _adjacent->_adjacent == this) _adjacent->_adjacent = nullptr;
  _adjacent = vertex;
  if (vertex) {
    if (vertex->_adjacent && vertex->_adjacent != this) vertex->_adjacent->_adjacent = nullptr;
    vertex->_adjacent = this;
  }
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubdBoundingVertex, 200)
