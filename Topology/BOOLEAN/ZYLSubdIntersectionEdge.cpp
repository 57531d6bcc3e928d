// The intersection edge: construction, fields, placement in its operand,
// lying-on, the small virtual operations and the destruction family.
#include "ZYLSubdIntersectionEdge.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionEdgeSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\IntersectionEdge";

[[noreturn]] void ZYLSubdIntersectionEdgeRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionEdgeSource, line);
}

// 1 and -1 exchanged, any other value kept.
ZYLSubdBoolean ZYLSubdIntersectionEdgeNegate(ZYLSubdBoolean value) {
  return value == ZYLSubdTrue ? ZYLSubdFalse : value == ZYLSubdFalse ? ZYLSubdTrue : value;
}

// An edge curve names edge as its intersection edge (a plain edge curve
// names none).
bool ZYLSubdIntersectionEdgeNamedBy(const ZYLSubdEdgeCurve* curve, const ZYLSubdIntersectionEdge* edge) {
  return curve->GetTwinData() && curve->GetTwinData()->GetInter() == edge;
}

// An intersection vertex that nothing uses any more: no left or right
// bounding vertex, no confusion limit (and, when asked, no report).
bool ZYLSubdIntersectionEdgeUnused(const ZYLSubdIntersectionVertex* vertex, bool reportFree) {
  return !vertex->GetLeft() && !vertex->GetRight() && vertex->LimitsConfusion() == ZYLSubdFalse &&
         (!reportFree || !vertex->GetReport());
}

// The confused edge's own edge domain: the one of the boundary edge that
// holds it (null when there is none).
ZYLCXEdgeDomain* ZYLSubdIntersectionEdgeDomainOf(ZYLSubdEdge* confused) {
  auto* border = confused ? dynamic_cast<ZYLSubdBoundingEdge*>(confused->GetContainer()) : nullptr;
  return border ? border->RetrieveEdgeDomain() : nullptr;
}

}  // namespace

// --- construction

ZYLSubdIntersectionEdge::ZYLSubdIntersectionEdge() = default;

ZYLSubdIntersectionEdge::ZYLSubdIntersectionEdge(ZYLCurve* curve, ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end)
    : ZYLSubdEdge(curve, start, end) {}

ZYLSubdIntersectionEdge::ZYLSubdIntersectionEdge(const ZYLSubdIntersectionEdge&) : ZYLSubdEdge() {
  ZYLSubdIntersectionEdgeRaise(ZYLSubdErrCopyOrEqualOpIllegal, 60);
}

ZYLSubdIntersectionEdge& ZYLSubdIntersectionEdge::operator=(const ZYLSubdIntersectionEdge&) {
  ZYLSubdIntersectionEdgeRaise(ZYLSubdErrCopyOrEqualOpIllegal, 64);
}

ZYLSubdIntersectionEdge::~ZYLSubdIntersectionEdge() {
  try {
    if (_debugGeometry && GetSubdDebug()->GetScar() && !ZYLKRNCleanNewerUnused()) {
      ZYLKRNDebug::ActivateImplicitEvents();
      try {
        GetFactory()->Remove(static_cast<ZYLBaseUnknown*>(_debugGeometry), 0);
      } catch (...) {
        // The debug curve may already have left with its container.
      }
      ZYLKRNDebug::DesactivateImplicitEvents();
    }
    // A destructor never raises: a stale entry is dropped so that the list
    // keeps no dangling element, and reported.
    if (GetParameters()->LeaveInterTopoResult(this) >= 0 && GetSubdDebug()->GetCheck())
      ZYLKRNOutput::GetStandardOutput() << static_cast<const void*>(this) << " still in InterTopoResult\n";
  } catch (...) {
    // Nothing a destructor can do about a failing debug service.
  }
  _lyingOnHeld.Drop();
  // Whatever still names this edge forgets it.
  if (_inter && _inter->_inter == this) _inter->_inter = nullptr;
  for (ZYLSubdConfusionLimitEdge*& limit : _limits) {
    if (limit && limit->GetLimit() == this) limit->SetLimit(nullptr);
    limit = nullptr;
  }
  for (ZYLSubdEdgeCurve* curve : {_left, _right})
    if (curve && ZYLSubdIntersectionEdgeNamedBy(curve, this)) curve->GetTwinData()->SetInter(nullptr);
  if (_lyingOn == ZYLSubdTrue) {
    // Lying on, the edge is in no content list of its container.
    SetContainer(nullptr);
    SetContainerDimension(-1);
  }
  _inter = nullptr;
  _left = _right = nullptr;
  _debugGeometry = nullptr;
}

ZYLSubdOccurence* ZYLSubdIntersectionEdge::CloneSelf() {
  ZYLSubdOccurence* const container = GetContainer();
  if (container && _lyingOn != ZYLSubdTrue && _lyingOn != ZYLSubdFalse)
    ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 116);
  auto clone = std::make_unique<ZYLSubdIntersectionEdge>();
  clone->SetSupportCurve(GetSupportCurve());
  clone->SetOriVsClass(GetOriVsClass());
  for (int i = 0; i < NbConfusionLimits; ++i) clone->_signs[i] = _signs[i];
  clone->_crossing = _crossing;
  clone->_geometricSign = _geometricSign;
  clone->_topoStatus = _topoStatus;
  clone->_initialOrder = _initialOrder;
  clone->SetContainerDimension(GetContainerDimension());
  if (container) {
    if (_lyingOn == ZYLSubdFalse) {
      container->LinkLowerDimContent(clone.get());
    } else {
      clone->SetContainer(container);
      try {
        clone->SetLyingOn(ZYLSubdTrue);
      } catch (...) {
        clone->SetContainer(nullptr);
        throw;
      }
    }
  }
  return clone.release();
}

ZYLSubdConfusionLimitEdge* ZYLSubdIntersectionEdge::GetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitType type) const {
  if (type < 0 || type >= NbConfusionLimits) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 143);
  return _limits[type];
}

void ZYLSubdIntersectionEdge::ForgetConfusionLimitEdge(const ZYLSubdConfusionLimitEdge* edge) noexcept {
  for (ZYLSubdConfusionLimitEdge*& limit : _limits)
    if (limit == edge) limit = nullptr;
}

// --- placement

ZYLSubdBoolean ZYLSubdIntersectionEdge::GetIsoDimContainer() {
  ZYLSubdOccurence* const container = GetContainer();
  const int32_t dimension = GetContainerDimension();
  if (!container && !GetConfusedEdge()) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 156);
  if (!container && dimension != 0) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 157);
  if (container && (dimension == 0 || dimension == -1)) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 158);
  return dimension == 0 ? ZYLSubdTrue : dimension == -1 ? ZYLSubdUnset : ZYLSubdFalse;
}

ZYLSubdFace* ZYLSubdIntersectionEdge::RetrieveContainerFace(ZYLSubdFace** second) {
  switch (GetIsoDimContainer()) {
    case ZYLSubdFalse: {
      auto* face = dynamic_cast<ZYLSubdFace*>(GetContainer());
      if (!face) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 166);
      return face;
    }
    case ZYLSubdTrue:
      if (ZYLSubdEdge* confused = GetConfusedEdge()) return confused->RetrieveContainerFace(second);
      ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 170);
    default: ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 171);
  }
}

ZYLSubdFace* ZYLSubdIntersectionEdge::RetrieveInterContainerFace() {
  if (!_inter) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrLinkBroken, 176);
  return _inter->RetrieveContainerFace(nullptr);
}

ZYLSubdIntersectionSkin* ZYLSubdIntersectionEdge::RetrieveShared() {
  auto* face = dynamic_cast<ZYLSubdBoundingFace*>(RetrieveContainerFace(nullptr));
  if (!face || !face->GetShared()) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrLinkBroken, 182);
  return face->GetShared();
}

void ZYLSubdIntersectionEdge::RetrieveParents(ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) {
  const auto parentOf = [](ZYLSubdIntersectionEdge* edge) {
    ZYLSubdEdge* confused = edge->GetConfusedEdge();
    return confused ? confused->GetContainer() : edge->GetContainer();
  };
  mine = parentOf(this);
  its = _inter ? parentOf(_inter) : nullptr;
}

namespace {

ZYLSubdIntersectionEdge* ZYLSubdIntersectionEdgeAdjacent(ZYLSubdBoundingVertex* end, bool atStart,
                                                         ZYLSubdBoolean& orientation) {
  ZYLSubdBoundingVertex* adjacent = end ? end->GetAdjacentVertex() : nullptr;
  if (!adjacent) {
    orientation = ZYLSubdUndetermined;
    return nullptr;
  }
  auto* edge = dynamic_cast<ZYLSubdIntersectionEdge*>(adjacent->GetEdge());
  if (!edge) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 204);
  orientation = atStart ? ZYLSubdIntersectionEdgeNegate(adjacent->GetOriVsEdge()) : adjacent->GetOriVsEdge();
  return edge;
}

}  // namespace

ZYLSubdIntersectionEdge* ZYLSubdIntersectionEdge::RetrieveStartAdjacentEdge(ZYLSubdBoolean& orientation) {
  return ZYLSubdIntersectionEdgeAdjacent(GetStartVertex(), true, orientation);
}

ZYLSubdIntersectionEdge* ZYLSubdIntersectionEdge::RetrieveEndAdjacentEdge(ZYLSubdBoolean& orientation) {
  return ZYLSubdIntersectionEdgeAdjacent(GetEndVertex(), false, orientation);
}

void ZYLSubdIntersectionEdge::SetFlattenedContainerFace(ZYLSubdBoolean value) {
  if (ZYLSubdFace* face = RetrieveContainingFace(this)) face->SetFlattened(value);
}

ZYLSubdBoolean ZYLSubdIntersectionEdge::FullInSameFace(ZYLSubdIntersectionEdge* other) {
  if (!other) return ZYLSubdFalse;
  return RetrieveContainerFace(nullptr) == other->RetrieveContainerFace(nullptr) ? ZYLSubdTrue : ZYLSubdFalse;
}

// --- lying on

void ZYLSubdIntersectionEdge::SetLyingOn(ZYLSubdBoolean value) {
  if (value == _lyingOn) return;
  if (value != ZYLSubdTrue && value != ZYLSubdFalse) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 236);
  if (value == ZYLSubdTrue) {
    // What will be held is found before anything is stored.
    ZYLCXTopology* held = RetrieveCXLyingOn();
    if (!held) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 240);
    _lyingOnHeld.Hold(held);
    _lyingOn = value;
    return;
  }
  // Only the reference taken here is given back: a value stored by
  // _SetLyingOn holds none.
  if (!_lyingOnHeld.Get() && !RetrieveCXLyingOn()) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 249);
  _lyingOn = value;
  _lyingOnHeld.Drop();  // a removed support takes the container with it
}

ZYLCXTopology* ZYLSubdIntersectionEdge::RetrieveCXLyingOn() {
  ZYLSubdOccurence* const container = GetContainer();
  return container ? container->GetClass() : nullptr;
}

// --- small virtual operations

ZYLSubdBoolean ZYLSubdIntersectionEdge::RetrieveOriVsMaterial() {
  if (ZYLSubdEdge* confused = GetConfusedEdge()) return confused->RetrieveOriVsMaterial();
  ZYLSubdConfusionLimitEdge* found = nullptr;
  for (ZYLSubdConfusionLimitEdge* limit : _limits)
    if (limit) {
      if (found) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 270);
      found = limit;
    }
  return found ? found->RetrieveOriVsMaterial() : ZYLSubdTrue;
}

void ZYLSubdIntersectionEdge::ComputeIntersectionBody(ZYLCXBody* body) {
  ZYLSubdEdge* confused = GetConfusedEdge();
  if (!confused) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 277);
  confused->ComputeIntersectionBody(body);
}

// An edge crossing the face's interior has no confused edge, and so no
// edge domain to clear, on either side.
void ZYLSubdIntersectionEdge::CleanTouched() {
  ZYLSubdEdge* myConfused = GetConfusedEdge();
  ZYLCXEdgeDomain* mine = ZYLSubdIntersectionEdgeDomainOf(myConfused);
  if ((myConfused && !mine) || !_inter) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 283);
  ZYLSubdEdge* itsConfused = _inter->GetConfusedEdge();
  ZYLCXEdgeDomain* its = ZYLSubdIntersectionEdgeDomainOf(itsConfused);
  if (itsConfused && !its) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 287);
  if (mine) mine->SetTouched(0);
  if (its) its->SetTouched(0);
}

void ZYLSubdIntersectionEdge::SubdDump() { ZYLKRNOutput::GetStandardOutput() << " F "; }

// --- life cycle

void ZYLSubdIntersectionEdge::CheckBackLinks() {
  for (ZYLSubdConfusionLimitEdge* limit : _limits)
    if (limit && limit->GetLimit() != this) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrLinkBroken, 298);
  if (_inter && _inter->_inter != this) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrLinkBroken, 300);
  for (ZYLSubdEdgeCurve* curve : {_left, _right})
    if (curve && !ZYLSubdIntersectionEdgeNamedBy(curve, this)) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 302);
  if (ZYLSubdEdge* confused = GetConfusedEdge(); confused && confused->GetConfusedEdge() != this)
    ZYLSubdIntersectionEdgeRaise(ZYLSubdErrLinkBroken, 304);
  if (GetContainer()) {
    if (_lyingOn == ZYLSubdTrue) {
      if (!_lyingOnHeld.Get() && !RetrieveCXLyingOn()) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 307);
    } else if (GetIsoDimContainer() != ZYLSubdFalse) {
      ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 309);
    }
  }
}

void ZYLSubdIntersectionEdge::LeaveEndIntersectionVertices() {
  for (ZYLSubdBoundingVertex* end : {GetStartVertex(), GetEndVertex()}) {
    ZYLSubdIntersectionVertex* vertex = end ? end->GetInter() : nullptr;
    if (!vertex) continue;
    if (vertex->GetLeft() == end) vertex->SetLeft(nullptr);
    if (vertex->GetRight() == end) vertex->SetRight(nullptr);
    if (ZYLSubdTwinVertexData* data = end->GetTwinData(); data && data->GetInter() == vertex) data->SetInter(nullptr);
    end->SetInter(nullptr);
  }
}

void ZYLSubdIntersectionEdge::Unlink() {
  ZYLSubdEdge::Isolate();
  LeaveEndIntersectionVertices();
  if (ZYLSubdOccurence* container = GetContainer()) {
    if (_lyingOn == ZYLSubdTrue) {
      SetLyingOn(ZYLSubdFalse);
      SetContainer(nullptr);
      SetContainerDimension(-1);
    } else {
      container->UnlinkLowerDimContent(this);
    }
  }
  for (ZYLSubdConfusionLimitEdge*& limit : _limits)
    if (limit) {
      limit->SetLimit(nullptr);
      limit = nullptr;
    }
  if (_inter) _inter->_inter = nullptr;
  for (ZYLSubdEdgeCurve* curve : {_left, _right})
    if (curve) curve->GetTwinData()->SetInter(nullptr);
  // The edge keeps no link it no longer stands behind.
  _inter = nullptr;
  _left = _right = nullptr;
}

void ZYLSubdIntersectionEdge::Isolate() {
  CheckBackLinks();
  Unlink();
}

void ZYLSubdIntersectionEdge::CheckDestroyable() {
  CheckBackLinks();
  for (ZYLSubdEdgeCurve* curve : {_left, _right})
    if (curve && curve->IsModifiable() != ZYLSubdTrue) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 351);
  if (ZYLSubdEdge* confused = GetConfusedEdge(); confused && confused->IsModifiable() != ZYLSubdTrue)
    ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 353);
}

ZYLSubdIntersectionVertex* ZYLSubdIntersectionEdge::EndInter(ZYLSubdBoundingVertex* end) const {
  return end ? end->GetInter() : nullptr;
}

void ZYLSubdIntersectionEdge::DeleteUnusedEnds(ZYLSubdIntersectionVertex* start, ZYLSubdIntersectionVertex* end,
                                               bool reportFree, ZYLSubdArrayIntersectionVertexP* vertices) {
  for (ZYLSubdIntersectionVertex* vertex : {start, end == start ? nullptr : end})
    if (vertex && ZYLSubdIntersectionEdgeUnused(vertex, reportFree)) {
      if (vertices) vertices->Remove(vertex);
      vertex->Isolate();
      delete vertex;
    }
}

void ZYLSubdIntersectionEdge::CheckPointSolutions() {
  if (!_inter) return;
  for (ZYLSubdBoundingVertex* end : {GetStartVertex(), GetEndVertex()}) {
    if (!EndInter(end)) continue;
    ZYLSubdTwinVertexData* const data = end->GetTwinData();
    if (!data) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 375);
    if (data->GetTwin()) continue;
    ZYLSubdBoundingVertex* const homologue = end->RetrieveHomologue(this, _inter);
    ZYLSubdTwinVertexData* const its = homologue ? homologue->GetTwinData() : nullptr;
    if (!its || its->GetTwin()) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 377);
  }
}

void ZYLSubdIntersectionEdge::KeepPointSolution(ZYLSubdArrayOccurenceP* occurrences) {
  if (!_inter) return;
  // Each end's bounding vertex decides, through its twin data, whether its
  // intersection vertex stays as an isolated point of contact.
  for (ZYLSubdBoundingVertex* end : {GetStartVertex(), GetEndVertex()})
    if (EndInter(end))
      if (ZYLSubdIntersectionVertex* kept = end->KeepPointSolution(this); kept && occurrences)
        occurrences->FindOrAdd(kept);
}

namespace {

// Whether a bar of edge's class (or that bar's twin) stands on limit.
bool ZYLSubdIntersectionEdgeInBar(ZYLSubdIntersectionEdge* edge, ZYLSubdConfusionLimitEdge* limit) {
  auto* cell = dynamic_cast<ZYLCXEdge*>(edge->GetClass());
  auto* bar = cell ? dynamic_cast<ZYLSubdBar*>(cell->GetGraphObject()) : nullptr;
  std::vector<ZYLSubdEdge*> edges;
  for (ZYLSubdBar* side : {bar, bar ? bar->GetTwinBar() : nullptr})
    if (side) side->AppendEdgesTo(edges);
  return std::find(edges.begin(), edges.end(), limit) != edges.end();
}

// The limit edges of edge kept out of every ring (a confused loop's pieces
// left beside it: no edge domain, no flattened partner, no bar on them)
// have nothing else to free them once edge goes: they go first.
void ZYLSubdIntersectionEdgeDestroyLooseLimits(ZYLSubdIntersectionEdge* edge) {
  for (const ZYLSubdConfusionLimitType type : {ZYLSubdConfusionLimitPlusPlus, ZYLSubdConfusionLimitPlusMinus,
                                               ZYLSubdConfusionLimitMinusPlus, ZYLSubdConfusionLimitMinusMinus}) {
    ZYLSubdConfusionLimitEdge* const limit = edge->GetConfusionLimitEdgeFromType(type);
    if (!limit || limit->RetrieveEdgeDomain() || limit->GetFlattened() || ZYLSubdIntersectionEdgeInBar(edge, limit))
      continue;
    edge->SetConfusionLimitEdgeFromType(type, nullptr);
    if (limit->GetLimit() == edge) limit->SetLimit(nullptr);
    limit->Isolate();
    delete limit;
  }
}

// The free confused edges of edge's class (no partner, no report: the
// pieces of a multi-confused edge, the other side of a seam the edge lies
// along, which the cut made occurrences of the class) belong to nothing
// but the class. Where edge and its twin are the class's only
// intersection edges, they go with them; else the class would outlive
// them holding confused edges limited by vertices that no intersection
// reaches. A confused edge whose own destruction is taking edge down is
// left to it.
void ZYLSubdIntersectionEdgeDestroyFreeConfused(ZYLSubdIntersectionEdge* edge) {
  ZYLCXCell* const cell = edge->GetClass();
  if (!cell) return;
  ZYLSubdIntersectionEdge* const twin = edge->GetInter();
  std::vector<ZYLSubdConfusedEdge*> free;
  for (int32_t i = 0; i < cell->GetNbOccurences(); ++i) {
    ZYLSubdOccurence* const occurrence = cell->GetOccurence(i);
    if (auto* other = dynamic_cast<ZYLSubdIntersectionEdge*>(occurrence)) {
      if (other != edge && other != twin) return;
      continue;
    }
    auto* const confused = dynamic_cast<ZYLSubdConfusedEdge*>(occurrence);
    if (confused && confused->IsCE() == ZYLSubdTrue && !confused->GetConfusedEdge() && !confused->GetReport() &&
        !confused->IsDestroyingPartner())
      free.push_back(confused);
  }
  for (ZYLSubdConfusedEdge* confused : free) {
    confused->Destroy(nullptr);
    delete confused;
  }
}

}  // namespace

void ZYLSubdIntersectionEdge::Destroy(ZYLSubdArrayOccurenceP* pieces) {
  // Every check first, on this edge and on its twin, which goes too.
  CheckDestroyable();
  if (_inter) _inter->CheckDestroyable();
  // Destroying an edge curve is the edge curves' later work: an edge with
  // one on either side is refused before anything changes.
  for (const ZYLSubdIntersectionEdge* edge : {this, _inter})
    if (edge && (edge->_left || edge->_right)) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrToDo, 389);
  CheckPointSolutions();
  KeepPointSolution(pieces);
  ZYLSubdIntersectionVertex* const start = EndInter(GetStartVertex());
  ZYLSubdIntersectionVertex* const end = EndInter(GetEndVertex());
  ZYLSubdIntersectionEdgeDestroyFreeConfused(this);
  if (ZYLSubdIntersectionEdge* twin = _inter) {
    _inter = nullptr;
    twin->_inter = nullptr;
    twin->Destroy(nullptr);
    delete twin;
  }
  for (ZYLSubdEdgeCurve** field : {&_left, &_right})
    if (ZYLSubdEdgeCurve* curve = *field) {
      *field = nullptr;
      curve->SetInter(nullptr);
      curve->Destroy(nullptr);
      delete curve;
    }
  if (ZYLSubdEdge* confused = GetConfusedEdge()) {
    UnlinkConfusedEdge();
    confused->Destroy(nullptr);
    delete confused;
  }
  ZYLSubdIntersectionEdgeDestroyLooseLimits(this);
  Isolate();
  // An end freed here leaves the pieces it may have been listed in.
  if (pieces)
    for (ZYLSubdIntersectionVertex* vertex : {start, end})
      if (vertex && ZYLSubdIntersectionEdgeUnused(vertex, false)) pieces->Remove(vertex);
  DeleteUnusedEnds(start, end, false, nullptr);
}

bool ZYLSubdIntersectionEdge::EndsNeedVertexList() const {
  for (ZYLSubdBoundingVertex* bounding : {GetStartVertex(), GetEndVertex()})
    if (ZYLSubdIntersectionVertex* vertex = EndInter(bounding)) {
      // Once this edge's ends leave it, the vertex is unused when nothing
      // else holds it.
      const bool leftGone = !vertex->GetLeft() || vertex->GetLeft() == GetStartVertex() ||
                            vertex->GetLeft() == GetEndVertex();
      const bool rightGone = !vertex->GetRight() || vertex->GetRight() == GetStartVertex() ||
                             vertex->GetRight() == GetEndVertex();
      if (leftGone && rightGone && vertex->LimitsConfusion() == ZYLSubdFalse && !vertex->GetReport()) return true;
    }
  return false;
}

ZYLSubdStatus ZYLSubdIntersectionEdge::LightDestroy(ZYLSubdArrayOccurenceP* occurrences,
                                                    ZYLSubdArrayIntersectionVertexP* vertices) {
  if (_left || _right) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 433);
  // A twin whose confused edge is alone keeps everything in place.
  if (_inter && _inter->GetConfusedEdge()) {
    auto* const reported = dynamic_cast<ZYLSubdConfusedEdge*>(_inter->GetConfusedEdge());
    if (!reported || !reported->GetReport()) return ZYLSubdStatusKept;
  }
  CheckBackLinks();
  if (ZYLSubdEdge* confused = GetConfusedEdge(); confused && confused->IsModifiable() != ZYLSubdTrue)
    ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 439);
  if (_inter) {
    if (_inter->_left || _inter->_right) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 441);
    _inter->CheckBackLinks();
  }
  if (!vertices && (EndsNeedVertexList() || (_inter && _inter->EndsNeedVertexList())))
    ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 445);
  ZYLSubdIntersectionVertex* const start = EndInter(GetStartVertex());
  ZYLSubdIntersectionVertex* const end = EndInter(GetEndVertex());
  if (ZYLSubdIntersectionEdge* twin = _inter) {
    _inter = nullptr;
    twin->_inter = nullptr;
    if (twin->LightDestroy(occurrences, vertices) == ZYLSubdStatusReplaced) delete twin;
  }
  UnlinkConfusedEdge();
  ZYLSubdIntersectionEdgeDestroyLooseLimits(this);
  Isolate();
  DeleteUnusedEnds(start, end, true, vertices);
  if (occurrences) occurrences->Remove(this);
  return ZYLSubdStatusReplaced;
}

void ZYLSubdIntersectionEdge::KeepReportedAndDestroy(ZYLSubdArrayOccurenceP* occurrences) {
  if (_left || _right) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 462);
  CheckDestroyable();
  if (_inter) {
    if (_inter->_left || _inter->_right) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 468);
    _inter->CheckDestroyable();
  }
  ZYLSubdIntersectionVertex* const start = EndInter(GetStartVertex());
  ZYLSubdIntersectionVertex* const end = EndInter(GetEndVertex());
  if (ZYLSubdIntersectionEdge* twin = _inter) {
    _inter = nullptr;
    twin->_inter = nullptr;
    // The twin's confused edge stays when it is reported in a ring.
    if (auto* reported = dynamic_cast<ZYLSubdConfusedEdge*>(twin->GetConfusedEdge()); reported && reported->GetReport())
      twin->UnlinkConfusedEdge();
    twin->KeepReportedAndDestroy(occurrences);
    delete twin;
  }
  if (ZYLSubdEdge* confused = GetConfusedEdge()) {
    UnlinkConfusedEdge();
    confused->Destroy(nullptr);
    delete confused;
  }
  Isolate();
  DeleteUnusedEnds(start, end, true, nullptr);
  if (occurrences) occurrences->Remove(this);
}

void ZYLSubdIntersectionEdge::DestroyIsolatedCLEAndIE() {
  for (ZYLSubdConfusionLimitEdge*& limit : _limits)
    if (limit && !limit->RetrieveEdgeDomain()) {
      ZYLSubdConfusionLimitEdge* gone = limit;
      limit = nullptr;
      if (gone->GetLimit() == this) gone->SetLimit(nullptr);
      gone->Isolate();
      delete gone;
    }
  if (ZYLSubdIntersectionEdge* twin = _inter;
      twin && twin->GetMultiConfused() == ZYLSubdTrue && !twin->GetConfusedEdge() && !twin->GetContainer()) {
    twin->Isolate();
    delete twin;
  }
}

void ZYLSubdIntersectionEdge::DestroyCLE(ZYLSubdConfusionLimitEdge* kept) {
  for (ZYLSubdConfusionLimitEdge*& limit : _limits)
    if (ZYLSubdConfusionLimitEdge* edge = limit) {
      limit = nullptr;
      if (edge->GetLimit() == this) edge->SetLimit(nullptr);
      if (ZYLCXEdgeDomain* domain = edge->RetrieveEdgeDomain()) domain->RemoveEdge(edge);
      edge->Isolate();
      if (edge != kept) delete edge;
    }
}

void ZYLSubdIntersectionEdge::DestroyIsolatedMultiConfused() {
  if (GetMultiConfused() != ZYLSubdTrue) return;
  auto* edge = dynamic_cast<ZYLCXEdge*>(GetClass());
  if (!edge) ZYLSubdIntersectionEdgeRaise(ZYLSubdErrAbort, 517);
  ZYLSubdArrayConfusedEdgeP edges;
  edge->RetrieveMultiConfusedEdge(&edges);
  // The class hands out only confused edges with neither partner nor
  // report: each goes alone.
  for (int32_t i = 0; i < edges.GetCount(); ++i) {
    ZYLSubdConfusedEdge* const confused = edges[i];
    confused->Destroy(nullptr);
    delete confused;
  }
}

void ZYLSubdIntersectionEdge::DestroyReportCycle() {
  auto* confused = dynamic_cast<ZYLSubdConfusedEdge*>(GetConfusedEdge());
  if (!confused || !confused->GetReport()) return;
  // Each destruction takes the member out of the ring; the last one left,
  // alone, has no report, so the walk ends with this edge's own confused
  // edge. Partners are unlinked first so that they survive.
  for (ZYLSubdConfusedEdge* member = confused->GetReport(); member;) {
    ZYLSubdConfusedEdge* next = member->GetReport();
    if (member->GetConfusedEdge()) member->UnlinkConfusedEdge();
    member->Destroy(nullptr);
    delete member;
    member = next;
  }
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubdIntersectionEdge, 100)
