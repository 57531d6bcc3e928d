#include "ZYLSubdTwinData.h"

#include "ZYLCXCell.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdTwinDataSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\TwinData";

[[noreturn]] void ZYLSubdTwinDataRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubdTwinDataSource, line); }

ZYLSubdTwinVertexData* ZYLSubdTwinDataOf(ZYLSubdBoundingVertex* vertex) {
  return vertex ? vertex->GetTwinData() : nullptr;
}

// The message of two twins on two different concrete vertices.
void ZYLSubdTwinDataReportMerge(ZYLSubdBoundingVertex* first, ZYLSubdBoundingVertex* second) {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  const char* const line = "======================================================================";
  out << line << "\n" << "== ZYLSubdTwinVertexData::LinkTwin :PB Merge aberrant entre : " << "\n";
  for (ZYLSubdBoundingVertex* v : {first, second}) {
    ZYLCXCell* edge = v->GetEdge() ? v->GetEdge()->GetClass() : nullptr;
    out << "   - Vertex : " << (v->GetClass() ? v->GetClass()->GetPersistentTag() : 0u) << " bordant Edge : "
        << (edge ? edge->GetPersistentTag() : 0u) << "\n";
  }
  out << line << "\n";
}

}  // namespace

ZYLSubdTwinVertexData::~ZYLSubdTwinVertexData() {
  _owner = _twin = _left = _right = nullptr;
  _inter = nullptr;
}

ZYLSubdTwinVertexData::ZYLSubdTwinVertexData(const ZYLSubdTwinVertexData&) : _owner(nullptr) {
  ZYLSubdTwinDataRaise(ZYLSubdErrCopyOrEqualOpIllegal, 40);
}

ZYLSubdTwinVertexData& ZYLSubdTwinVertexData::operator=(const ZYLSubdTwinVertexData&) {
  ZYLSubdTwinDataRaise(ZYLSubdErrCopyOrEqualOpIllegal, 44);
}

void ZYLSubdTwinVertexData::LinkTwin(ZYLSubdBoundingVertex* vertex) {
  if (vertex == _owner) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 48);
  ZYLSubdTwinVertexData* its = ZYLSubdTwinDataOf(vertex);
  if (vertex && !its) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 50);
  ZYLCXCell* mine = _owner->GetClass();
  ZYLCXCell* theirs = vertex ? vertex->GetClass() : nullptr;
  // The refusal comes before any link changes.
  if (mine && theirs && mine != theirs) {
    ZYLSubdTwinDataReportMerge(_owner, vertex);
    ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 56);
  }
  if (ZYLSubdTwinVertexData* previous = ZYLSubdTwinDataOf(_twin); previous && previous->_twin == _owner)
    previous->_twin = nullptr;
  _twin = vertex;
  if (!vertex) return;
  if (ZYLSubdTwinVertexData* previous = ZYLSubdTwinDataOf(its->_twin); previous && previous->_twin == vertex)
    previous->_twin = nullptr;
  its->_twin = _owner;
  if (theirs && !mine)
    theirs->LinkOccurence(_owner);
  else if (mine && !theirs)
    mine->LinkOccurence(vertex);
}

ZYLSubdBoolean ZYLSubdTwinVertexData::HasAdjacent() const {
  return (_owner->GetAdjacentVertex() || _twin) ? ZYLSubdTrue : ZYLSubdFalse;
}

void ZYLSubdTwinVertexData::CopyIntersectionLinks(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoolean orientation) {
  // Every check first.
  if (!vertex) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 80);
  if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse) ZYLSubdTwinDataRaise(ZYLSubdErrInvalidBoolean, 81);
  ZYLCXCell* cell = vertex->GetClass();
  if (!cell) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 83);
  ZYLSubdIntersectionVertex* inter = vertex->GetInter();
  ZYLSubdBoundingVertex* left = vertex->GetLeft();
  ZYLSubdBoundingVertex* right = vertex->GetRight();
  if (inter && (left || right)) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 87);
  for (ZYLSubdBoundingVertex* side : {left, right})
    if (side && !side->GetTwinData()) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 89);
  if (!_inter) CheckLinksBack();
  const ZYLSubdPosition position =
      orientation == ZYLSubdTrue ? vertex->RetrieveAfterPosition() : vertex->RetrieveBeforePosition();
  ZYLCXCell* mine = _owner->GetClass();
  if (mine && mine != cell && !cell->CastToCell(0)) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 94);

  if (!mine)
    cell->LinkOccurence(_owner);
  else if (mine != cell)
    static_cast<ZYLCXVertex*>(cell)->Merge(mine);
  if (!_inter) {
    for (ZYLSubdBoundingVertex* side : {_left, _right})
      if (ZYLSubdTwinVertexData* data = ZYLSubdTwinDataOf(side)) {
        if (data->_left == _owner) data->_left = nullptr;
        if (data->_right == _owner) data->_right = nullptr;
      }
  }
  _inter = inter;
  _right = right;
  _left = left;
  const bool asRight = orientation == ZYLSubdFalse;
  if (inter) {
    ZYLSubdBoundingVertex* former = asRight ? inter->GetRight() : inter->GetLeft();
    if (former && former != _owner) former->SetInter(nullptr);
    if (asRight)
      inter->SetRight(_owner);
    else
      inter->SetLeft(_owner);
    _owner->SetInter(inter);
  } else {
    if (ZYLSubdTwinVertexData* data = ZYLSubdTwinDataOf(left)) {
      ZYLSubdBoundingVertex*& slot = asRight ? data->_right : data->_left;
      if (ZYLSubdTwinVertexData* former = ZYLSubdTwinDataOf(slot); former && slot != _owner) former->_left = nullptr;
      slot = _owner;
    }
    if (ZYLSubdTwinVertexData* data = ZYLSubdTwinDataOf(right)) {
      ZYLSubdBoundingVertex*& slot = asRight ? data->_right : data->_left;
      if (ZYLSubdTwinVertexData* former = ZYLSubdTwinDataOf(slot); former && slot != _owner) former->_right = nullptr;
      slot = _owner;
    }
  }
  _position = position;
  SetMultiConfused(vertex->GetMultiConfused());
}

void ZYLSubdTwinVertexData::PropagateMultiConfused(ZYLSubdBoolean value) {
  if (ZYLSubdTwinVertexData* its = ZYLSubdTwinDataOf(_twin)) its->SetMultiConfused(value);
  SetMultiConfused(value);
}

void ZYLSubdTwinVertexData::CheckLinksBack() const {
  if (_inter && _inter->GetLeft() != _owner && _inter->GetRight() != _owner)
    ZYLSubdTwinDataRaise(ZYLSubdErrLinkBroken, 150);
  if (ZYLSubdTwinVertexData* its = ZYLSubdTwinDataOf(_twin); _twin && (!its || its->_twin != _owner))
    ZYLSubdTwinDataRaise(ZYLSubdErrLinkBroken, 152);
}

void ZYLSubdTwinVertexData::Isolate() {
  CheckLinksBack();
  if (_inter) {
    if (_inter->GetLeft() == _owner)
      _inter->SetLeft(nullptr);
    else
      _inter->SetRight(nullptr);
    if (_owner->GetInter() == _inter) _owner->SetInter(nullptr);
    _inter = nullptr;
  }
  for (ZYLSubdBoundingVertex** side : {&_left, &_right})
    if (ZYLSubdTwinVertexData* data = ZYLSubdTwinDataOf(*side)) {
      if (data->_left == _owner)
        data->_left = nullptr;
      else if (data->_right == _owner)
        data->_right = nullptr;
      *side = nullptr;
    }
  if (_twin) {
    ZYLSubdTwinDataOf(_twin)->_twin = nullptr;
    _twin = nullptr;
  }
}

ZYLSubdBoundingVertex* ZYLSubdTwinVertexData::CloneSelf() const {
  auto* copy = new ZYLSubdBoundingVertex();
  copy->SetSupportPoint(_owner->GetSupportPoint());
  return copy;
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubdTwinVertexData, 100)
