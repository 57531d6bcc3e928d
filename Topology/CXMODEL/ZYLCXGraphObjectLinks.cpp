// The links of the concrete vertices and edges to the objects of a face
// cut's planar graph that stand for them. The cell holds the graph object
// (not owned) and its orientation code; the graph object is told of the
// cell through its SetClass (a connector keeps its vertex, a bar keeps
// nothing). Unlinking always leaves the object given without cell, so a
// bar whose twin holds the link can let go of an edge too.
#include "ZYLCXCell.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdGraphObject.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXGraphObjectLinksSource = "VorIrezuverovoZivuvar\\CXMODEL.m\\src\\ZYLCXCell";

[[noreturn]] void ZYLCXGraphObjectLinksRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLCXGraphObjectLinksSource, line);
}

// The orientation code kept by a vertex: 0, 1 and -1 as such, 2 otherwise.
int16_t ZYLCXGraphObjectLinksCode(ZYLSubdBoolean orientation) {
  switch (orientation) {
    case ZYLSubdFalse:
    case ZYLSubdUndetermined:
    case ZYLSubdTrue:
      return static_cast<int16_t>(orientation);
    default:
      return ZYLSubdUnset;
  }
}

// Whether given may let go of the link that held stands for: it is held,
// or held's twin bar.
bool ZYLCXGraphObjectLinksMayUnlink(ZYLSubdGraphObject* held, ZYLSubdGraphObject* given) {
  if (given == held) return true;
  auto* const bar = dynamic_cast<ZYLSubdBar*>(held);
  return given && bar && bar->GetTwinBar() == given;
}

}  // namespace

void ZYLCXVertex::LinkGraphObject(ZYLSubdGraphObject* object, ZYLSubdBoolean orientation) {
  if (object) object->SetClass(this);
  _graphObject = object;
  _oriVsGraphObject = ZYLCXGraphObjectLinksCode(orientation);
}

void ZYLCXVertex::UnlinkGraphObject(ZYLSubdGraphObject* object) {
  if (ZYLSubdGraphObject* const held = _graphObject) {
    if (!ZYLCXGraphObjectLinksMayUnlink(held, object)) ZYLCXGraphObjectLinksRaise(ZYLSubdErrLinkBroken, __LINE__);
    held->SetClass(nullptr);
    _graphObject = nullptr;
    _oriVsGraphObject = ZYLSubdUnset;
  }
  if (object) object->SetClass(nullptr);
}

void ZYLCXEdge::LinkGraphObject(ZYLSubdGraphObject* object, ZYLSubdBoolean orientation) {
  if (object) object->SetClass(this);
  _graphObject = object;
  SetOriVsGraphObject(orientation);
}

void ZYLCXEdge::UnlinkGraphObject(ZYLSubdGraphObject* object) {
  if (ZYLSubdGraphObject* const held = _graphObject) {
    if (!ZYLCXGraphObjectLinksMayUnlink(held, object)) ZYLCXGraphObjectLinksRaise(ZYLSubdErrLinkBroken, __LINE__);
    held->SetClass(nullptr);
    _graphObject = nullptr;
    SetOriVsGraphObject(ZYLSubdUnset);
  }
  if (object) object->SetClass(nullptr);
}

ZYLSubdBoolean ZYLCXVertex::IsConnectedToScar() {
  const ZYLSubdArrayMemOccurenceP* const subds = GetSubdVertices();
  const int32_t count = subds ? subds->GetCount() : 0;
  for (int32_t i = 0; i < count; ++i) {
    auto* const vertex = dynamic_cast<ZYLSubdVertex*>((*subds)[i]);
    ZYLSubdEdge* const edge = vertex ? vertex->RetrieveEdge() : nullptr;
    if (!edge) continue;
    const bool scar = edge->IsIE() == ZYLSubdTrue ||
                      (edge->IsEdgeCurve() == ZYLSubdTrue && static_cast<ZYLSubdEdgeCurve*>(edge)->GetTwinData());
    if (!scar) continue;
    ZYLCXCell* const cell = edge->GetClass();
    ZYLCXEdge* const concrete = cell ? cell->CastToEdge() : nullptr;
    if (concrete && !concrete->GetGraphObject()) return ZYLSubdTrue;
  }
  return ZYLSubdFalse;
}
