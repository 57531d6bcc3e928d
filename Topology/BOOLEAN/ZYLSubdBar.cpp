// The bars of a face's planar graph.
//
// A bar's orientation against one of its edges is never stored on the bar:
// the concrete edge of the edge keeps the orientation of its graph object
// (the bar, or the bar's twin) against it, and the edge its own orientation
// against the concrete edge; the product of the two, signed by which of the
// twins is linked, gives the bar's (RetrieveOriVsEdge). Every operation
// that gives up edges or bars checks what it needs before it changes
// anything.
#include "ZYLSubdBar.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <unordered_set>

#include "ZYLCXCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLPoint.h"
#include "ZYLSubdConnectedBarSet.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdPath.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdBarSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdBar";

[[noreturn]] void ZYLSubdBarRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubdBarSource, line); }

// The identifier of ZYLSubdBarIntError for an empty edge array.
constexpr uint32_t ZYLSubdBarEmpty = 0x20002;

[[noreturn]] void ZYLSubdBarRaiseEmpty(int line) {
  ZYLTopRaise(new ZYLSubdBarIntError(ZYLSubdBarEmpty), ZYLSubdBarSource, line);
}

// The visual garbage bars are drawn into and where their label sits along
// the labelled edge (run forward, run backward).
constexpr short ZYLSubdBarVisuGarbage = 5;
constexpr double ZYLSubdBarLabelForward = 0.3;
constexpr double ZYLSubdBarLabelBackward = 0.6;

// The id of the next bar; restarted before each face cut.
int32_t ZYLSubdBarNextId = 0;

// The concrete edge of edge: missing raises missing, not an edge raises
// notEdge.
ZYLCXEdge* ZYLSubdBarClassOf(ZYLSubdEdge* edge, uint32_t missing, uint32_t notEdge, int line) {
  ZYLCXCell* const cell = edge ? edge->RetrieveClass() : nullptr;
  if (!cell) ZYLSubdBarRaise(missing, line);
  ZYLCXEdge* const concrete = cell->CastToEdge();
  if (!concrete) ZYLSubdBarRaise(notEdge, line);
  return concrete;
}

// The concrete vertex of a bounding vertex (missing: Abort).
ZYLCXVertex* ZYLSubdBarVertexOf(ZYLSubdVertex* vertex, int line) {
  ZYLCXCell* const cell = vertex ? vertex->GetClass() : nullptr;
  ZYLCXVertex* const concrete = cell ? cell->CastToVertex() : nullptr;
  if (!concrete) ZYLSubdBarRaise(ZYLSubdErrAbort, line);
  return concrete;
}

// The end of edge that the bar meets first (forward: 1) or last (forward:
// -1) given the bar's orientation against the edge; another orientation
// raises InvalidBoolean.
ZYLSubdVertex* ZYLSubdBarEndAlong(ZYLSubdEdge* edge, ZYLSubdBoolean orientation, bool first, int line) {
  if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse) ZYLSubdBarRaise(ZYLSubdErrInvalidBoolean, line);
  const bool start = (orientation == ZYLSubdTrue) == first;
  ZYLSubdVertex* const vertex = start ? static_cast<ZYLSubdVertex*>(edge->GetStart())
                                      : static_cast<ZYLSubdVertex*>(edge->GetEnd());
  if (!vertex) ZYLSubdBarRaise(ZYLSubdErrAbort, line);
  return vertex;
}

// The edge at the bar's first (first) or last end: the single edge, else
// the first or last of the array (both or neither: Abort; an empty array:
// ZYLSubdBarIntError).
ZYLSubdEdge* ZYLSubdBarEndEdge(ZYLSubdEdge* single, ZYLSubdArrayEdgeP* edges, bool first) {
  if (single && edges) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  if (single) return single;
  if (!edges) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  if (edges->GetCount() == 0) ZYLSubdBarRaiseEmpty(__LINE__);
  return (*edges)[first ? 0 : edges->GetCount() - 1];
}

// The destruction of an edge left alone by a dead end, and of a flattened
// edge: only edge curves and intersection edges stand in a face's graph;
// another kind does not provide them.
void ZYLSubdBarDestroyImpasse(ZYLSubdEdge* edge, ZYLSubdBoolean flag, ZYLCXVertex* first, ZYLCXVertex* second) {
  auto* const curve = dynamic_cast<ZYLSubdEdgeCurve*>(edge);
  if (!curve) ZYLSubdBarRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__);
  curve->DestroyImpasse(flag, first, second);
}

// What makes ZYLSubdBarForget fail, checked before anything changes: a
// set that cannot count the bar out (Abort).
void ZYLSubdBarCheckForget(ZYLSubdBar* bar) {
  ZYLSubdConnectedBarSet* const set = bar->GetCbs();
  if (!set || set->ContainsBar(bar) != ZYLSubdTrue) return;
  const ZYLSubdBoolean external = bar->IsExternalBoundary();
  if (external != ZYLSubdTrue && external != ZYLSubdFalse) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
}

// A bar about to be deleted leaves the lists that name it: its start
// connector's and its set's (those that already let go of it are left
// alone).
void ZYLSubdBarForget(ZYLSubdBar* bar) {
  if (ZYLSubdConnector* start = bar->GetStart()) start->GetBars()->Remove(bar);
  if (ZYLSubdConnectedBarSet* set = bar->GetCbs()) {
    if (set->ContainsBar(bar) == ZYLSubdTrue)
      set->RemoveBar(bar);
    else
      bar->SetCbs(nullptr);
  }
}

// The edges of a dead end from next on, not destroyed yet: should a
// destruction fail, neither the bar nor its deleted twin holds them any
// more, so each, and the twin curve the twin bar held, lets go of the bar
// and is released.
struct ZYLSubdBarImpasseEdges {
  ZYLSubdBar* bar;
  ZYLSubdArrayEdgeP* edges;
  int32_t next = 0;
  ~ZYLSubdBarImpasseEdges() {
    for (int32_t i = next; i < edges->GetCount(); ++i) {
      ZYLSubdEdge* const edge = (*edges)[i];
      ZYLCXCell* const cell = edge->RetrieveClass();
      ZYLCXEdge* const concrete = cell ? cell->CastToEdge() : nullptr;
      if (concrete && concrete->GetGraphObject() == bar) {
        try {
          concrete->UnlinkGraphObject(bar);
        } catch (...) {
          // Named by this bar: the unlink accepts it.
        }
      }
      auto* const curve = dynamic_cast<ZYLSubdEdgeCurve*>(edge);
      ZYLSubdEdgeCurve* const twin = curve && curve->GetTwinData() ? curve->GetTwinData()->GetTwin() : nullptr;
      ZYLSubdEdgeCurve::Release(edge);
      if (twin) ZYLSubdEdgeCurve::Release(twin);
    }
  }
};

void ZYLSubdBarIsolateMultiConfused(ZYLSubdEdge* edge) {
  if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(edge))
    curve->IsolateMultiConfused();
  else if (auto* inter = dynamic_cast<ZYLSubdIntersectionEdge*>(edge))
    inter->IsolateMultiConfused();
  else if (auto* limit = dynamic_cast<ZYLSubdConfusionLimitEdge*>(edge))
    limit->IsolateMultiConfused();
  else
    ZYLSubdBarRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__);
}

}  // namespace

ZYLSubdBar::ZYLSubdBar() : _id(ZYLSubdBarNextId++) {}

ZYLSubdBar::~ZYLSubdBar() {
  _singleEdge = nullptr;
  _start = _end = nullptr;
  _twin = _previous = _next = nullptr;
}

void ZYLSubdBar::ResetIds() { ZYLSubdBarNextId = 0; }

void ZYLSubdBar::SetIsExternalBoundary(ZYLSubdBoolean value) {
  if (ZYLSubdConnectedBarSet* set = GetCbs()) set->UpdateInternalCount(_isExternalBoundary, value);
  _isExternalBoundary = value;
}

ZYLSubdBoolean ZYLSubdBar::IsInternal() const {
  switch (_isExternalBoundary) {
    case ZYLSubdTrue:
      return ZYLSubdFalse;
    case ZYLSubdFalse:
      return ZYLSubdTrue;
    case ZYLSubdUndetermined:
      return ZYLSubdUndetermined;
    default:
      return ZYLSubdUnset;
  }
}

ZYLSubdBoolean ZYLSubdBar::IsFreeForInversion() const {
  return _isUsed == ZYLSubdFalse && GetPathId() == -1 ? ZYLSubdTrue : ZYLSubdFalse;
}

void ZYLSubdBar::LinkStart(ZYLSubdConnector* connector) {
  _start = connector;
  if (connector) connector->AddBar(this);
}

void ZYLSubdBar::LinkEnd(ZYLSubdConnector* connector) { _end = connector; }

void ZYLSubdBar::AppendEdgesTo(std::vector<ZYLSubdEdge*>& edges) const {
  if (_singleEdge) edges.push_back(_singleEdge);
  if (_edges)
    for (int32_t i = 0; i < _edges->GetCount(); ++i) edges.push_back((*_edges)[i]);
}

void ZYLSubdBar::LinkTwinBar(ZYLSubdBar* bar) {
  _twin = bar;
  if (bar) bar->_twin = this;
}

void ZYLSubdBar::LinkEdge(ZYLSubdEdge* edge, ZYLSubdBoolean orientation) {
  if (!edge || !edge->RetrieveClass() || !_edges) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  ZYLCXEdge* const concrete = ZYLSubdBarClassOf(edge, ZYLSubdErrAbort, 0x2000a, __LINE__);
  // A seam's edge met again in this bar (its other use in the loop): the
  // concrete edge keeps the first use's orientation, the bar this one's.
  if (concrete->GetGraphObject() == this && RetrieveOriVsEdge(edge) != orientation)
    _seamUses.emplace_back(edge, orientation);
  else
    concrete->LinkGraphObject(this, ZYLSubdOrientationProduct(orientation, edge->GetOriVsClass()));
  // The arrays grow by a fixed step; a long chain of edges doubles its room
  // at each power of two, so that n edges cost O(n) however they come.
  const int32_t count = _edges->GetCount();
  if (count >= EdgeRoomDoubled && (count & (count - 1)) == 0 && count <= INT32_MAX / 2) _edges->Reserve(2 * count);
  _edges->Add(edge);
}

void ZYLSubdBar::LinkSingleEdge(ZYLSubdEdge* edge, ZYLSubdBoolean orientation) {
  ZYLCXEdge* const concrete = ZYLSubdBarClassOf(edge, 0x2000a, 0x2000a, __LINE__);
  concrete->LinkGraphObject(this, ZYLSubdOrientationProduct(orientation, edge->GetOriVsClass()));
  _singleEdge = edge;
}

ZYLSubdBoolean ZYLSubdBar::SeamUseOrientation(const ZYLSubdEdge* edge) const {
  for (const auto& [use, orientation] : _seamUses)
    if (use == edge) return orientation;
  return ZYLSubdUnset;
}

ZYLSubdBoolean ZYLSubdBar::RetrieveOriVsEdge(ZYLSubdEdge* edge) {
  if (const ZYLSubdBoolean own = SeamUseOrientation(edge); own != ZYLSubdUnset) return own;
  if (_twin)
    if (const ZYLSubdBoolean its = _twin->SeamUseOrientation(edge); its != ZYLSubdUnset)
      return ZYLSubdOrientationProduct(its, ZYLSubdFalse);
  ZYLCXEdge* const concrete = ZYLSubdBarClassOf(edge, ZYLSubdErrAbort, 0x2000a, __LINE__);
  const ZYLSubdBoolean graph = concrete->GetOriVsGraphObject();
  const ZYLSubdBoolean onClass = static_cast<ZYLSubdBoolean>(edge->GetOriVsClass());
  ZYLSubdGraphObject* const linked = concrete->GetGraphObject();
  ZYLSubdBoolean side = ZYLSubdUnset;
  if (linked == this)
    side = ZYLSubdTrue;
  else if (linked && linked == _twin)
    side = ZYLSubdFalse;
  else
    ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  return ZYLSubdOrientationProduct(ZYLSubdOrientationProduct(onClass, side), graph);
}

ZYLSubdConnector* ZYLSubdBar::GetOppositeConnector(ZYLSubdConnector* connector) {
  if (connector == _start) return _end;
  if (connector == _end) return _start;
  ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
}

int32_t ZYLSubdBar::GetNbEdges() {
  if (_singleEdge && !_edges) return 1;
  if (!_singleEdge && _edges) return _edges->GetCount();
  ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
}

void ZYLSubdBar::Concat(ZYLSubdBar* bar) {
  // Every check first: the other bar continues this one, and neither holds
  // both a single edge and an array.
  if (!bar || bar == this) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  if ((_end || bar->_start) && _end != bar->_start) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  if (_singleEdge && _edges) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  if (bar->_singleEdge && bar->_edges) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  if (_singleEdge) {
    const ZYLSubdBoolean orientation = RetrieveOriVsEdge(_singleEdge);
    _edges = std::make_unique<ZYLSubdArrayEdgeP>(EdgeCapacity);
    LinkEdge(_singleEdge, orientation);
    _singleEdge = nullptr;
  } else if (!_edges) {
    _edges = std::make_unique<ZYLSubdArrayEdgeP>(EdgeCapacity);
  }
  if (bar->_edges) {
    const int64_t total = int64_t{_edges->GetCount()} + bar->_edges->GetCount();
    if (total > EdgeRoomDoubled && total <= INT32_MAX) _edges->Reserve(static_cast<int32_t>(total));
  }
  // Each edge keeps its orientation relative to the bar that holds it.
  if (ZYLSubdEdge* single = bar->_singleEdge) {
    LinkEdge(single, bar->RetrieveOriVsEdge(single));
    bar->_singleEdge = nullptr;
  }
  if (ZYLSubdArrayEdgeP* edges = bar->_edges.get())
    for (int32_t i = 0; i < edges->GetCount(); ++i) LinkEdge((*edges)[i], bar->RetrieveOriVsEdge((*edges)[i]));
  _end = bar->_end;
  if (bar->_twin) bar->_twin->_twin = this;
  delete bar;
}

void ZYLSubdBar::UpdateTwinGeometry() {
  if (!_twin || _twin->_singleEdge || _twin->_edges) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  if (_singleEdge) {
    if (_edges) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
    _twin->_singleEdge = _singleEdge;
    return;
  }
  if (!_edges) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  const int32_t count = _edges->GetCount();
  auto reversed = std::make_unique<ZYLSubdArrayEdgeP>(count > EdgeCapacity ? count : EdgeCapacity);
  for (int32_t i = count - 1; i >= 0; --i) reversed->Add((*_edges)[i]);
  _twin->_edges = std::move(reversed);
}

void ZYLSubdBar::BuildAdjacentPaths(ZYLSubdPath*& first, ZYLSubdPath*& second) {
  first = second = nullptr;
  if (!_twin) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  // The bars strictly between from and to along the next links; the walk
  // must reach to before it comes back to from or meets a bar twice.
  const auto collect = [this](ZYLSubdBar* from, ZYLSubdBar* to) {
    std::unique_ptr<ZYLSubdPath> path;
    std::unordered_set<ZYLSubdBar*> met;
    for (ZYLSubdBar* bar = from->_next; bar != to; bar = bar->_next) {
      if (!bar || bar == from || bar->GetPathId() != GetPathId() || !met.insert(bar).second)
        ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
      if (!path) path = std::make_unique<ZYLSubdPath>();
      path->GetBars()->Add(bar);
    }
    if (path) path->Recount();
    return path;
  };
  std::unique_ptr<ZYLSubdPath> before = collect(this, _twin);
  std::unique_ptr<ZYLSubdPath> after = collect(_twin, this);
  first = before.release();
  second = after.release();
}

void ZYLSubdBar::EvaluateGeometricalStart(ZYLSurParam& uv) {
  ZYLSubdEdge* const edge = ZYLSubdBarEndEdge(_singleEdge, _edges.get(), true);
  ZYLSubdBarEndAlong(edge, RetrieveOriVsEdge(edge), true, __LINE__)->EvaluateUV(uv);
}

void ZYLSubdBar::EvaluateGeometricalEnd(ZYLSurParam& uv) {
  ZYLSubdEdge* const edge = ZYLSubdBarEndEdge(_singleEdge, _edges.get(), false);
  ZYLSubdBarEndAlong(edge, RetrieveOriVsEdge(edge), false, __LINE__)->EvaluateUV(uv);
}

void ZYLSubdBar::EvaluateGeometricalMiddle(ZYLSurParam& uv) {
  if (_singleEdge) {
    if (_edges) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
    _singleEdge->EvaluateGeometricalMiddle(0.5, uv);
    return;
  }
  if (!_edges) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  const int32_t count = _edges->GetCount();
  if (count == 0) ZYLSubdBarRaiseEmpty(__LINE__);
  ZYLSubdEdge* const edge = (*_edges)[count / 2];
  if (count % 2 == 1)
    edge->EvaluateGeometricalMiddle(0.5, uv);
  else
    ZYLSubdBarEndAlong(edge, RetrieveOriVsEdge(edge), true, __LINE__)->EvaluateUV(uv);
}

int32_t ZYLSubdBar::IsNonManifold() {
  if (_singleEdge && _edges) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  const int32_t count = _singleEdge ? 1 : (_edges ? _edges->GetCount() : 0);
  if (count == 0) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  const auto decided = [](ZYLSubdPosition position) {
    return position != ZYLSubdPosUnknown && position != ZYLSubdPosBoundary;
  };
  for (int32_t i = 0; i < count; ++i) {
    ZYLSubdEdge* const edge = _singleEdge ? _singleEdge : (*_edges)[i];
    if (edge->IsEdgeCurve() != ZYLSubdTrue) return 0;
    auto* const curve = static_cast<ZYLSubdEdgeCurve*>(edge);
    ZYLSubdEdgeCurve* const twin = curve->GetTwinData() ? curve->GetTwinData()->GetTwin() : nullptr;
    if (!twin || !twin->GetTwinData()) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
    const ZYLSubdPosition mine = curve->GetPositionVs3DDisconnector();
    const ZYLSubdPosition theirs = twin->GetPositionVs3DDisconnector();
    if (mine != theirs && decided(mine) && decided(theirs)) return 0;
  }
  return 1;
}

void ZYLSubdBar::AnalyseImpasse(int32_t& first, int32_t& last) {
  first = last = -1;
  if (_singleEdge) {
    ZYLCXVertex* const start = ZYLSubdBarVertexOf(_singleEdge->GetStart(), __LINE__);
    ZYLCXVertex* const end = ZYLSubdBarVertexOf(_singleEdge->GetEnd(), __LINE__);
    if (start->IsConnectedToScar() == ZYLSubdTrue && end->IsConnectedToScar() == ZYLSubdTrue) first = last = 0;
    return;
  }
  if (!_edges) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBoolean atStart = ZYLSubdUnset;
  for (int32_t i = 0; i < _edges->GetCount(); ++i) {
    ZYLSubdEdge* const edge = (*_edges)[i];
    const ZYLSubdBoolean orientation = RetrieveOriVsEdge(edge);
    if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
    if (i == 0)
      atStart = ZYLSubdBarVertexOf(ZYLSubdBarEndAlong(edge, orientation, true, __LINE__), __LINE__)->IsConnectedToScar();
    const ZYLSubdBoolean atEnd =
        ZYLSubdBarVertexOf(ZYLSubdBarEndAlong(edge, orientation, false, __LINE__), __LINE__)->IsConnectedToScar();
    if (first == -1 && atStart == ZYLSubdTrue) first = i;
    if (first != -1 && atEnd == ZYLSubdTrue) last = i;
    atStart = atEnd;
  }
}

void ZYLSubdBar::EliminateImpasse() {
  if (!_twin) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  int32_t first = -1, last = -1;
  AnalyseImpasse(first, last);
  // Every check before the bars leave their connectors.
  if (!_start || !_twin->_start) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  if (_singleEdge && _edges) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdArrayEdgeP single(1);
  ZYLSubdArrayEdgeP* edges = _edges.get();
  if (_singleEdge) {
    if (first != last) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
    if (first != -1 && first != 0) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
    single.Add(_singleEdge);
    edges = &single;
  } else {
    if (!edges) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
    if (first != -1 && last != -1 && last < first) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  }
  for (int32_t i = 0; i < edges->GetCount(); ++i) ZYLSubdBarClassOf((*edges)[i], ZYLSubdErrAbort, ZYLSubdErrAbort, __LINE__);
  ZYLCXVertex* const mine = _start->GetVertex();
  ZYLCXVertex* const theirs = _twin->_start->GetVertex();
  _start->RemoveBar(this);
  _twin->_start->RemoveBar(_twin);
  ZYLSubdBar* const twin = _twin;
  twin->Destroy();
  delete twin;
  _twin = nullptr;
  // The edges go with the bar: it keeps none of them.
  ZYLSubdArrayEdgeP gone(edges->GetCount());
  gone.Concat(*edges);
  _singleEdge = nullptr;
  _edges.reset();
  const bool scarWhole = first == -1 || last == -1;
  ZYLSubdBarImpasseEdges left{this, &gone};
  for (; left.next < gone.GetCount(); ++left.next) {
    const int32_t i = left.next;
    ZYLSubdEdge* const edge = gone[i];
    const ZYLSubdBoolean flag = scarWhole || i < first || i > last ? ZYLSubdTrue : ZYLSubdFalse;
    ZYLSubdBarClassOf(edge, ZYLSubdErrAbort, ZYLSubdErrAbort, __LINE__)->UnlinkGraphObject(this);
    ZYLSubdBarDestroyImpasse(edge, flag, mine, theirs);
    delete edge;
  }
}

void ZYLSubdBar::EliminateFlattened() {
  if (!_twin) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBar* const twin = _twin;
  // Every check before anything changes: the pairs (edge, the twin's edge
  // run back over it) and their concrete edges.
  if (!_start || !twin->_start) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdArrayEdgeP pairs(EdgeCapacity);
  if (_singleEdge) {
    if (_edges || !twin->_singleEdge) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
    pairs.Add(_singleEdge);
    pairs.Add(twin->_singleEdge);
  } else if (_edges) {
    const int32_t count = _edges->GetCount();
    if (!twin->_edges || twin->_edges->GetCount() != count) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
    for (int32_t i = 0; i < count; ++i) {
      ZYLSubdEdge* const mine = (*_edges)[i];
      ZYLSubdEdge* const theirs = (*twin->_edges)[count - 1 - i];
      if (!mine || !theirs) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
      pairs.Add(mine);
      pairs.Add(theirs);
    }
  } else {
    ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  }
  for (int32_t i = 0; i < pairs.GetCount(); ++i) ZYLSubdBarClassOf(pairs[i], ZYLSubdErrAbort, ZYLSubdErrAbort, __LINE__);
  ZYLCXVertex* const vertex = twin->_start->GetVertex();
  _start->RemoveBar(this);
  twin->_start->RemoveBar(twin);
  for (int32_t i = 0; i < pairs.GetCount(); ++i)
    static_cast<ZYLCXEdge*>(pairs[i]->RetrieveClass())->UnlinkGraphObject(this);
  if (vertex) vertex->SetCleanedTwin(ZYLSubdFalse);
  twin->Destroy();
  delete twin;
  _twin = nullptr;
  _singleEdge = nullptr;
  _edges.reset();
  for (int32_t i = 0; i < pairs.GetCount(); ++i) {
    ZYLSubdBarIsolateMultiConfused(pairs[i]);
    delete pairs[i];
  }
}

void ZYLSubdBar::PropagatePosition(ZYLSubdConnectedBarSet* set) {
  const ZYLSubdPosition position = GetPosition();
  if (_twin && _twin->GetCbs() == set) {
    const ZYLSubdPosition other = _twin->GetPosition();
    if ((other == ZYLSubdPosIn && position == ZYLSubdPosOut) || (other == ZYLSubdPosOut && position == ZYLSubdPosIn))
      ZYLSubdBarRaise(ZYLSubdErrInvalidPosition, __LINE__);
    _twin->SetPosition(position);
  }
  // The connectors walk on without coming back here (no depth per bar).
  for (ZYLSubdConnector* connector : {_start, _end}) {
    if (connector && connector->GetPosition() == ZYLSubdPosUnset && connector->GetCbs() == set) {
      connector->SetPosition(position);
      connector->PropagatePosition(set);
    }
  }
}

void ZYLSubdBar::Destroy() {
  // A virtual bar only borrows its twin's edges (UpdateTwinGeometry): the
  // concrete edges hold the twin, which keeps them.
  const bool borrowed = _isVirtual == ZYLSubdTrue;
  if (_twin && _twin->_isVirtual != ZYLSubdTrue && _twin->_isVirtual != ZYLSubdFalse)
    ZYLSubdBarRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  if (_twin && _twin->_isVirtual == ZYLSubdTrue) ZYLSubdBarCheckForget(_twin);
  // Every edge holding this bar lets go of it, even past one whose link is
  // broken, and the twin forgets it: the bar is deleted after this, and
  // what still held it would dangle. The first broken link is raised at
  // the end.
  std::exception_ptr broken;
  auto letGo = [this, &broken](ZYLCXEdge* concrete) {
    try {
      concrete->UnlinkGraphObject(this);
    } catch (...) {
      if (!broken) broken = std::current_exception();
    }
  };
  if (_singleEdge) {
    if (_edges) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
    ZYLCXEdge* const concrete = ZYLSubdBarClassOf(_singleEdge, ZYLSubdErrAbort, ZYLSubdErrAbort, __LINE__);
    if (!borrowed) letGo(concrete);
  } else if (_edges) {
    for (int32_t i = 0; i < _edges->GetCount(); ++i)
      ZYLSubdBarClassOf((*_edges)[i], ZYLSubdErrAbort, ZYLSubdErrAbort, __LINE__);
    for (int32_t i = 0; i < _edges->GetCount() && !borrowed; ++i)
      letGo(static_cast<ZYLCXEdge*>((*_edges)[i]->RetrieveClass()));
  } else if (!borrowed) {
    ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  }
  ForgetTwin();
  if (broken) std::rethrow_exception(broken);
}

void ZYLSubdBar::ForgetTwin() {
  if (!_twin) return;
  if (_twin->_isVirtual == ZYLSubdTrue) {
    ZYLSubdBarForget(_twin);
    delete _twin;
    _twin = nullptr;
  } else {
    _twin->_twin = nullptr;
  }
}

void ZYLSubdBar::Dump() {
  int32_t count = 0;
  if (_singleEdge || _edges)
    count = GetNbEdges();
  else if (_isVirtual != ZYLSubdTrue)
    ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << "Bar{" << _id << "} " << count << " Edges-> Start";
  if (_start) _start->DumpTag();
  out << " End";
  if (_end) _end->DumpTag();
  if (_twin) out << " TwinBar{" << _twin->_id << "}";
  out << " Ext[" << _isExternalBoundary << "] Int[" << _isInternalBoundary << "] Used[" << _isUsed << "] Virtual["
      << _isVirtual << "]\n";
}

void ZYLSubdBar::SubdDumpId() {
  ZYLCXCell* const cell = _singleEdge ? _singleEdge->RetrieveClass() : nullptr;
  if (!cell) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  ZYLKRNOutput::GetStandardOutput() << "(" << static_cast<const void*>(this) << ",Tag=" << cell->GetPersistentTag()
                                    << ",CX=" << static_cast<const void*>(cell) << ")";
}

void ZYLSubdBar::SubdDump() {
  if (!_start || !_end) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  SubdDumpId();
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << " Start=";
  _start->DumpId();
  out << " End=";
  _end->DumpId();
  out << "\n";
}

void ZYLSubdBar::Visu(int32_t number) {
  int first = 0, second = 0;
  if (_isExternalBoundary == ZYLSubdFalse && _isInternalBoundary == ZYLSubdFalse)
    first = 15;
  else if (_isExternalBoundary == ZYLSubdTrue && _isInternalBoundary == ZYLSubdFalse)
    first = 0;
  else if (_isExternalBoundary == ZYLSubdFalse && _isInternalBoundary == ZYLSubdTrue)
    second = 15;
  else
    ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  if (_singleEdge && _edges) ZYLSubdBarRaise(ZYLSubdErrAbort, __LINE__);
  const int32_t count = _singleEdge ? 1 : (_edges ? _edges->GetCount() : 0);
  for (int32_t i = 0; i < count; ++i) (_singleEdge ? _singleEdge : (*_edges)[i])->VisuEdgeGeometry(0, first, second);
  if (count > 0) {
    // The label sits on the middle edge, nearer its start along the bar.
    ZYLSubdEdge* const edge = _singleEdge ? _singleEdge : (*_edges)[count / 2];
    const double ratio = RetrieveOriVsEdge(edge) == ZYLSubdTrue ? ZYLSubdBarLabelForward : ZYLSubdBarLabelBackward;
    ZYLMathPoint where;
    edge->EvaluateGeometricalMiddle(ratio, where);
    ZYLPoint* point = GetFactory()->CreateCartesianPoint(where);
    ZYLKRNDebug::PutColor(point, 0, first, second);
    GetVisuGarbage(ZYLSubdBarVisuGarbage)->Add(point);
    const std::string label = "Bar_" + std::to_string(number) + "[" + std::to_string(_id) + "]";
    ZYLCX_NKRN::GetDebug("VisuBar")->Record(label.c_str());
  }
  if (_start) _start->Visu();
  if (_end) _end->Visu();
}
