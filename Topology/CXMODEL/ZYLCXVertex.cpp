// The vertex: its point, its points on the edges it bounds, merging.
#include <algorithm>

#include "ZYLCXCell.h"
#include "ZYLCXInterfaces.h"
#include "ZYLCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoTypes.h"
#include "ZYLGeometry.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNError.h"
#include "ZYLCX_POEC.h"
#include "ZYLMacroPoint.h"
#include "ZYLMathError.h"
#include "ZYLMetaClass.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const VertexSource = ZYLCX_SOURCE("Vertex");

const ZYLKRNObject* ObjectOf(const ZYLGeometry* geometry) { return geometry ? geometry->GetKRNObject() : nullptr; }

bool IsMacroPoint(const ZYLGeometry* geometry) {
  const ZYLKRNObject* object = ObjectOf(geometry);
  return object && object->IsATypeOf(ZYLGeoCode::MacroPoint);
}

// The subdivision vertices that stand for vertex.
std::vector<ZYLSubdVertex*> SubdVerticesOf(const ZYLCXCell* vertex) {
  std::vector<ZYLSubdVertex*> subds;
  for (int32_t i = 0; i < vertex->GetNbOccurences(); ++i)
    if (auto* subd = dynamic_cast<ZYLSubdVertex*>(vertex->GetOccurence(i))) subds.push_back(subd);
  return subds;
}

}  // namespace

ZYLImplementClassNoCreate(ZYLCXVertex, ZYLCXCell, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");
ZYLCGAMEM_DEFINE_POOL(ZYLCXVertex, 200)

ZYLCXVertex::ZYLCXVertex() : ZYLCXCell(0) { SetCellInterface(ZYLCXMakeCellInterface(this)); }

// The point is left to the container's cleanup.
ZYLCXVertex::~ZYLCXVertex() = default;

void ZYLCXVertex::SetPoint(ZYLPoint* point, int) {
  if (!IsModifiable()) ZYLCX_FREEZE::Error(this, "VertexSetPoint", 1);
  if (point == _point) return;
  if (point) AttachSupport(point);
  if (_point) DetachSupport(_point);
  _point = point;
}

ZYLGeometry* ZYLCXVertex::GetGeometry(short* orientation) const {
  if (orientation) *orientation = 1;
  return _point;
}

void ZYLCXVertex::SetGeometry(ZYLGeometry* geometry, short) {
  const ZYLKRNObject* object = ObjectOf(geometry);
  if (geometry && (!object || !object->IsATypeOf(ZYLGeoCode::Point)))
    ZYLTopObjInternalRaise(ZYLTopErrWrongCell, VertexSource, 380);
  SetPoint(static_cast<ZYLPoint*>(geometry), 1);
}

void ZYLCXVertex::GetBoundingBox(ZYLMathBox& box) const {
  box.SetToEmpty();
  if (!_point) ZYLThrowOnNullPointer(VertexSource, 182);
  _point->GetBoundingBox(box);
}

void ZYLCXVertex::EstimateCenter(ZYLMathPoint& center) const {
  if (!_point) ZYLThrowOnNullPointer(VertexSource, 290);
  const bool emptyMacro = IsMacroPoint(_point) && static_cast<ZYLMacroPoint*>(_point)->GetNumberOfPoints() == 0;
  if (!emptyMacro) {
    center = _point->GetMathPoint();
    return;
  }
  for (ZYLSubdVertex* subd : SubdVerticesOf(this))
    if (ZYLPoint* support = subd->GetSupportPoint()) {
      center = support->GetMathPoint();
      return;
    }
}

ZYLPointOnEdgeCurve* ZYLCXVertex::GetGeometryOnEdge(ZYLCXEdge* edge, short side) const {
  if (!edge) ZYLThrowOnNullPointer(VertexSource, 489);
  const bool isStart = edge->GetStartVertex() == this;
  const bool isEnd = edge->GetEndVertex() == this;
  if (!isStart && !isEnd) {
    auto* error = new ZYLTopObjInternalError(ZYLTopErrInvalid);
    const char* const parameters[] = {"GetGeometry", "ZYLCXVertex"};
    error->SetNLSParameters(2, parameters);
    ZYLTopRaise(error, VertexSource, 497);
  }
  if (side == 2) {
    if (isStart && isEnd) ZYLTopObjInternalRaise(ZYLTopErrNonManifold, VertexSource, 507);
    side = isStart ? 1 : -1;
  }
  if (side == 1 && isStart) return edge->GetStartPointOnEdgeCurve();
  if (side == -1 && isEnd) return edge->GetEndPointOnEdgeCurve();
  ZYLTopObjInternalRaise(ZYLTopErrInvalid, VertexSource, 516);
}

void ZYLCXVertex::SetGeometryOnEdge(ZYLCXEdge* edge, short side, ZYLPointOnEdgeCurve* point) {
  if (!edge) ZYLThrowOnNullPointer(VertexSource, 447);
  if (edge->IsFrozen()) ZYLCX_FREEZE::Error(this, "VertexSetGeometryOnEdge", 1);
  if (side == 1 && edge->GetStartVertex() == this)
    edge->SetStartPointOnEdgeCurve(point, 1, 1);
  else if (side == -1 && edge->GetEndVertex() == this)
    edge->SetEndPointOnEdgeCurve(point, 1, 1);
  else
    ZYLTopObjInternalRaise(ZYLTopErrInvalid, VertexSource, 461);
}

short ZYLCXVertex::GetSide(ZYLCXCell* cell) const {
  auto* edge = cell ? dynamic_cast<ZYLCXEdge*>(cell) : nullptr;
  return edge ? edge->GetVertexSide(this) : short{0};
}

void ZYLCXVertex::GetBoundedCells(std::vector<ZYLCXEdge*>& edges) const {
  edges.clear();
  const ZYLCXUpwardVertex& users = GetVertexUsers();
  for (int32_t i = users.Size() - 1; i >= 0; --i) {
    ZYLCXLinkType link;
    auto* edge = dynamic_cast<ZYLCXEdge*>(users.Access(i, link));
    if (edge && std::find(edges.begin(), edges.end(), edge) == edges.end()) edges.push_back(edge);
  }
}

void ZYLCXVertex::Merge(ZYLCXCell* other) {
  // Every check comes before the first change.
  auto* absorbed = other ? dynamic_cast<ZYLCXVertex*>(other) : nullptr;
  if (!absorbed) ZYLTopObjInternalRaise(ZYLTopErrInvalid, VertexSource, 638);
  if (IsFrozen()) ZYLTopObjInternalRaise(ZYLTopErrInvalid, VertexSource, 639);
  if (absorbed == this) ZYLSubdInternalRaise(ZYLSubdErrAbort, VertexSource, 641);
  if (_point && absorbed->_point && !IsMacroPoint(_point)) ZYLTopObjInternalRaise(ZYLTopErrInvalid, VertexSource, 649);
  std::vector<ZYLCXEdge*> edges;
  absorbed->GetBoundedCells(edges);
  edges.erase(std::remove_if(edges.begin(), edges.end(), [](ZYLCXEdge* edge) { return edge->IsFrozen(); }),
              edges.end());
  const std::vector<ZYLSubdVertex*> subds = SubdVerticesOf(absorbed);
  size_t staying = 0;
  for (ZYLSubdVertex* subd : subds) staying += subd->IsModifiable() == ZYLSubdTrue ? 0 : 1;
  if (!absorbed->IsFrozen() && staying) ZYLSubdInternalRaise(ZYLSubdErrAbort, VertexSource, 727);

  auto* macro = IsMacroPoint(_point) ? static_cast<ZYLMacroPoint*>(_point) : nullptr;
  for (ZYLSubdVertex* subd : subds) {
    if (subd->IsModifiable() != ZYLSubdTrue) continue;
    subd->SetClass(this);
    if (macro && subd->GetSupportPoint()) macro->Append(subd->GetSupportPoint());
  }
  // With the point-on-edge-curve switch on, the edges move their own points.
  ZYLMacroPoint* const edgePoints = ZYLCX_POEC::IsOn() ? nullptr : macro;
  for (ZYLCXEdge* edge : edges) {
    if (edge->GetStartVertex() == absorbed) {
      if (edgePoints && edge->GetStartPointOnEdgeCurve()) edgePoints->Append(edge->GetStartPointOnEdgeCurve());
      edge->SetStartVertex(this);
    }
    if (edge->GetEndVertex() == absorbed) {
      if (edgePoints && edge->GetEndPointOnEdgeCurve()) edgePoints->Append(edge->GetEndPointOnEdgeCurve());
      edge->SetEndVertex(this);
    }
  }
  if (!absorbed->IsFrozen())
    if (ZYLKRNContainer* container = absorbed->GetContainer())
      container->Remove(static_cast<ZYLKRNObject*>(absorbed), ZYLKRNContainer::ZYLKeepDependancies);
}

int ZYLCXVertex::RemovePointIfUnused(ZYLPoint* point) {
  if (IsFrozen()) return -1;
  if (!point) ZYLSubdInternalRaise(ZYLSubdErrAbort, VertexSource, 1023);
  for (ZYLSubdVertex* subd : SubdVerticesOf(this))
    if (subd->GetSupportPoint() == point) return -1;
  const ZYLCXUpwardVertex& users = GetVertexUsers();
  for (int32_t i = users.Size() - 1; i >= 0; --i) {
    ZYLCXLinkType link;
    auto* edge = dynamic_cast<ZYLCXEdge*>(users.Access(i, link));
    if (!edge) continue;
    const short side = link.GetSide();
    if (side != 1 && side != -1) ZYLSubdInternalRaise(ZYLSubdErrAbort, VertexSource, 1049);
    if ((side == 1 ? edge->GetStartPointOnEdgeCurve() : edge->GetEndPointOnEdgeCurve()) == point) return -1;
  }
  if (!_point) ZYLSubdInternalRaise(ZYLSubdErrAbort, VertexSource, 1065);
  if (!IsMacroPoint(_point)) ZYLSubdInternalRaise(ZYLSubdErrAbort, VertexSource, 1068);
  auto* macro = static_cast<ZYLMacroPoint*>(_point);
  if (!macro->IsModifiable()) return -1;
  macro->Remove(point);
  return 1;
}

void ZYLCXVertex::DuplicateMacroPointIfShared() {
  if (!_point) ZYLSubdInternalRaise(ZYLSubdErrAbort, VertexSource, 1704);
  if (_point->GetUseCount() < 2) return;
  if (!IsMacroPoint(_point)) ZYLSubdInternalRaise(ZYLSubdErrAbort, VertexSource, 1709);
  auto* shared = static_cast<ZYLMacroPoint*>(_point);
  ZYLMacroPoint* own = GetFactory()->CreateMacroPoint();
  for (int i = 1; i <= shared->GetNumberOfPoints(); ++i) own->Append(shared->GetPoint(i));
  SetPoint(own, 1);
}
