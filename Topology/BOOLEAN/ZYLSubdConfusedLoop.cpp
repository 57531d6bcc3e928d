#include "ZYLSubdConfusedLoop.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLMetaClass.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdgeChecks.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdConfusedLoopSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusedLoop";

[[noreturn]] void ZYLSubdConfusedLoopRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConfusedLoopSource, line);
}

// The colours of a limit drawn without colour of its own: with a confused
// partner, and without.
constexpr int32_t ZYLSubdConfusedLoopPartnerColour[3] = {15, 7, 0};
constexpr int32_t ZYLSubdConfusedLoopAloneColour[3] = {0, 15, 0};

// The limit of edge; a missing one raises 0x2000c.
ZYLSubdIntersectionEdge* ZYLSubdConfusedLoopLimit(ZYLSubdConfusionLimitEdge* edge, int line) {
  ZYLSubdIntersectionEdge* limit = edge->GetLimit();
  if (!limit) ZYLSubdConfusedLoopRaise(ZYLSubdErrLinkBroken, line);
  return limit;
}

// The concrete vertex of an end; a missing one raises 0x2000d.
ZYLCXCell* ZYLSubdConfusedLoopVertexClass(ZYLSubdBoundingVertex* vertex, int line) {
  ZYLCXCell* cell = vertex ? vertex->GetClass() : nullptr;
  if (!cell) ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, line);
  return cell;
}

// The end of edge met last (orientation 1: its end) or first (-1: its
// start) walking along the loop; another orientation raises 0x20006.
ZYLSubdBoundingVertex* ZYLSubdConfusedLoopExit(ZYLSubdEdge* edge, short orientation, int line) {
  if (orientation == 1) return edge->GetEnd();
  if (orientation == -1) return edge->GetStart();
  ZYLSubdConfusedLoopRaise(ZYLSubdErrInvalidBoolean, line);
}

ZYLSubdBoundingVertex* ZYLSubdConfusedLoopEntry(ZYLSubdEdge* edge, short orientation, int line) {
  return ZYLSubdConfusedLoopExit(edge, static_cast<short>(-orientation), line);
}

bool ZYLSubdConfusedLoopMutual(ZYLSubdBoundingVertex* first, ZYLSubdBoundingVertex* second) {
  return first && second && first->GetAdjacentVertex() == second && second->GetAdjacentVertex() == first;
}

void ZYLSubdConfusedLoopLinkAdjacent(ZYLSubdBoundingVertex* first, ZYLSubdBoundingVertex* second, int line) {
  if (!first || !second) ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, line);
  // A loop that turns back on one limit at its end (the two sides of a
  // seam between single points) meets that limit's one corner there: it
  // has no other corner to be adjacent to.
  if (first == second) return;
  if (!ZYLSubdConfusedLoopMutual(first, second)) first->LinkAdjacentVertex(second);
}

// Keeps a concrete edge from being removed while its use moves between
// loops; its removable mark comes back on every exit.
class ZYLSubdConfusedLoopKeepClass {
 public:
  explicit ZYLSubdConfusedLoopKeepClass(ZYLCXCell* cell) : _cell(cell && cell->IsRemovable() ? cell : nullptr) {
    if (_cell) _cell->SetRemovable(0);
  }
  ~ZYLSubdConfusedLoopKeepClass() {
    if (_cell) _cell->SetRemovable(1);
  }
  ZYLSubdConfusedLoopKeepClass(const ZYLSubdConfusedLoopKeepClass&) = delete;
  ZYLSubdConfusedLoopKeepClass& operator=(const ZYLSubdConfusedLoopKeepClass&) = delete;

 private:
  ZYLCXCell* _cell;
};

// The side of vertex that holds limit (1 left, -1 right), emptied; neither
// raises 0x2000d.
ZYLSubdBoolean ZYLSubdConfusedLoopTakeOut(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoundingVertex* limit) {
  if (vertex->GetLeft() == limit) {
    vertex->SetLeft(nullptr);
    return ZYLSubdTrue;
  }
  if (vertex->GetRight() == limit) {
    vertex->SetRight(nullptr);
    return ZYLSubdFalse;
  }
  ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
}

void ZYLSubdConfusedLoopPutOn(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoolean side, ZYLSubdBoundingVertex* limit) {
  if (side == ZYLSubdTrue)
    vertex->SetLeft(limit);
  else
    vertex->SetRight(limit);
  limit->SetInter(vertex);
}

// The intersection vertices a loop's coincident copy hung on the copied
// loop's corners: the limits of the ends of the confused edge its limit
// edge's intersection edge carries, those lying in a container. One that
// the confused edge's destruction will free leaves results first and is
// not listed: the edge frees it. Nor is one that the limit edge's own
// ends hang on: the limit's destruction decides on it (and takes it out
// of results when it frees it).
std::vector<ZYLSubdIntersectionVertex*> ZYLSubdConfusedLoopCopyCorners(ZYLSubdIntersectionEdge* limit,
                                                                       ZYLSubdArrayOccurenceP* results) {
  std::vector<ZYLSubdIntersectionVertex*> corners;
  auto* confused = dynamic_cast<ZYLSubdConfusedEdge*>(limit->GetConfusedEdge());
  if (!confused) return corners;
  const ZYLSubdIntersectionVertex* const ownEnds[] = {limit->GetStart() ? limit->GetStart()->GetInter() : nullptr,
                                                      limit->GetEnd() ? limit->GetEnd()->GetInter() : nullptr};
  for (ZYLSubdBoundingVertex* end : {confused->GetStartVertex(), confused->GetEndVertex()}) {
    auto* bound = dynamic_cast<ZYLSubdConfusionLimitVertex*>(end);
    ZYLSubdIntersectionVertex* corner = bound ? bound->GetLimit() : nullptr;
    if (!corner || !corner->GetContainer() || std::find(corners.begin(), corners.end(), corner) != corners.end() ||
        std::find(std::begin(ownEnds), std::end(ownEnds), corner) != std::end(ownEnds))
      continue;
    if (confused->FreesLimit(corner)) {
      if (results) results->Remove(corner);
      continue;
    }
    corners.push_back(corner);
  }
  return corners;
}

// A corner left holding nothing once its confused edges went (no side, no
// twin, no confusion limit, no point-solution data) goes too: left on the
// copied loop's bounding vertex, a later vertex coupling would take it
// for a point solution without data.
void ZYLSubdConfusedLoopDropCorners(const std::vector<ZYLSubdIntersectionVertex*>& corners,
                                    ZYLSubdArrayOccurenceP* results) {
  for (ZYLSubdIntersectionVertex* corner : corners) {
    if (corner->GetLeft() || corner->GetRight() || corner->GetInter() || corner->GetPointSolutionData() ||
        corner->LimitsConfusion() == ZYLSubdTrue || corner->GetReport())
      continue;
    if (results) results->Remove(corner);
    corner->Isolate();
    delete corner;
  }
}

}  // namespace

ZYLImplementClassNoCreate(ZYLSubdConfusedLoop, ZYLCXLoop, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");
ZYLCGAMEM_DEFINE_POOL(ZYLSubdConfusedLoop, 30)

ZYLSubdConfusedLoop::ZYLSubdConfusedLoop() = default;

ZYLSubdConfusedLoop::~ZYLSubdConfusedLoop() {
  // The ends of the limit edges are occurrences of the corners' concrete
  // vertices, which outlive the loop; the edge domain's own deletion
  // forgets the classes without telling them. Each edge is taken out of
  // the ring and deleted here instead: its ends leave their concrete
  // vertices, and it leaves its limit's slot.
  while (ZYLSubdBoundingEdge* use = GetFirstEdge()) {
    ChainRemove(use);
    delete use;
  }
}

ZYLSubdConfusedLoop::ZYLSubdConfusedLoop(const ZYLSubdConfusedLoop&) : ZYLCXLoop() {
  ZYLSubdConfusedLoopRaise(ZYLSubdErrCopyOrEqualOpIllegal, __LINE__);
}

ZYLSubdConfusedLoop& ZYLSubdConfusedLoop::operator=(const ZYLSubdConfusedLoop&) {
  ZYLSubdConfusedLoopRaise(ZYLSubdErrCopyOrEqualOpIllegal, __LINE__);
}


std::vector<ZYLSubdConfusionLimitEdge*> ZYLSubdConfusedLoop::RetrieveLimitEdges() const {
  std::vector<ZYLSubdConfusionLimitEdge*> edges;
  ZYLSubdBoundingEdge* first = GetFirstEdge();
  for (ZYLSubdBoundingEdge* use = first; use;) {
    auto* edge = dynamic_cast<ZYLSubdConfusionLimitEdge*>(use);
    if (!edge) ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
    edges.push_back(edge);
    use = use->GetNextInEdgeDomain();
    if (use == first) break;
  }
  return edges;
}

void ZYLSubdConfusedLoop::ReportConfusedLoop(ZYLSubdConfusedLoop* loop, ZYLSubdBoundingBox* box) {
  ZYLSubdFace* face = RetrieveFace();
  ZYLSubdFace* other = loop ? loop->RetrieveFace() : nullptr;
  if (!face || !other) ZYLSubdConfusedLoopRaise(ZYLSubdErrLinkBroken, __LINE__);
  const ZYLSubdBoolean a = ZYLSubdOrientationProduct(face->GetOriVsClass(), other->GetOriVsClass());
  for (ZYLSubdConfusionLimitEdge* edge : loop->RetrieveLimitEdges()) {
    ZYLSubdIntersectionEdge* limit = ZYLSubdConfusedLoopLimit(edge, __LINE__);
    ZYLSubdIntersectionEdge* inter = limit->GetInter();
    const short b = edge->GetOriVsEdgeDomain();
    ZYLCXCell* startClass = ZYLSubdConfusedLoopVertexClass(limit->GetStart(), __LINE__);
    ZYLCXCell* endClass = ZYLSubdConfusedLoopVertexClass(limit->GetEnd(), __LINE__);
    if (!inter) {
      // The geometric sign says whether the faces run alike: known first.
      if (a != ZYLSubdTrue && a != ZYLSubdFalse) ZYLSubdConfusedLoopRaise(ZYLSubdErrInvalidBoolean, __LINE__);
      inter = dynamic_cast<ZYLSubdIntersectionEdge*>(face->Report(limit, ZYLSubdFalse, box));
      if (!inter) ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
      if (GetSubdDebug()->GetCheck()) ZYLSubdCheckOccurenceEdge("IsProjected", inter, 1);
      inter->SetGeometricSign(a == ZYLSubdTrue ? ZYLSignConfusedSame : ZYLSignConfusedOpposite);
      face->UnlinkLowerDimContent(inter);
      if (ZYLSubdOccurence* container = face->GetContainer()) container->LinkLowerDimContent(inter);
      const ZYLSubdBoolean c = ZYLSubdOrientationProduct(limit->GetOriVsClass(), inter->GetOriVsClass());
      limit->LinkInter(inter, c);
      ZYLSubdBoundingVertex* interStart = c == ZYLSubdTrue ? inter->GetStart() : inter->GetEnd();
      ZYLSubdBoundingVertex* interEnd = c == ZYLSubdTrue ? inter->GetEnd() : inter->GetStart();
      if (limit->GetStart()->GetTwinData() && !interStart->GetTwinData()) interStart->BecomeTwin();
      if (limit->GetEnd()->GetTwinData() && !interEnd->GetTwinData()) interEnd->BecomeTwin();
      startClass->LinkOccurence(interStart);
      endClass->LinkOccurence(interEnd);
    }
    const ZYLSubdConfusionLimitType type = ZYLSubdConfusionLimitTypeSwap(limit->RetrieveLimitType(edge));
    ZYLSubdConfusionLimitEdge* reported = inter->GetConfusionLimitEdgeFromType(type);
    const ZYLSubdBoolean d = limit->RetrieveInterRelativeOri();
    if (!reported) {
      const short orientation = inter->GetOriVsClass();
      if (orientation != 1 && orientation != -1) ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
      ZYLPointOnEdgeCurve* from = inter->GetStart() ? inter->GetStart()->ReturnPOEC() : nullptr;
      ZYLPointOnEdgeCurve* to = inter->GetEnd() ? inter->GetEnd()->ReturnPOEC() : nullptr;
      if (!from || !to) ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
      auto made = std::make_unique<ZYLSubdConfusionLimitEdge>(inter->GetSupportCurve(), from, to);
      made->SetOriVsClass(orientation);
      inter->LinkConfusionLimitEdgeFromType(type, made.get());
      reported = made.release();
      startClass->LinkOccurence(d == ZYLSubdTrue ? reported->GetStart() : reported->GetEnd());
      endClass->LinkOccurence(d == ZYLSubdTrue ? reported->GetEnd() : reported->GetStart());
    }
    const ZYLSubdBoolean orientation = ZYLSubdOrientationProduct(b, d);
    if (ZYLCXEdgeDomain* domain = reported->RetrieveEdgeDomain()) {
      const ZYLSubdConfusedLoopKeepClass keep(reported->RetrieveClass());
      domain->RemoveEdge(reported);
      try {
        LinkBoundary(reported, orientation);
      } catch (...) {
        // Out of both loops: the limit keeps it in its slot; back where
        // it was so that nothing is lost.
        domain->LinkBoundary(reported, static_cast<ZYLSubdBoolean>(reported->GetOriVsEdgeDomain()));
        throw;
      }
    } else {
      LinkBoundary(reported, orientation);
    }
  }
  Close();
  if (GetSubdDebug()->GetCheck()) SubdCheck();
}

ZYLSubdPosition ZYLSubdConfusedLoop::IsPositionnedByFaceSurface(ZYLSubdFaceSurface*) {
  const ZYLSubdPosition own = RetrievePositionVs2DDisconnector();
  if (own == ZYLSubdPosIn || own == ZYLSubdPosOut) return own;
  if (own != ZYLSubdPosUnknown && own != ZYLSubdPosBoundary && own != ZYLSubdPosUnset)
    ZYLSubdConfusedLoopRaise(ZYLSubdErrInvalidPosition, __LINE__);
  ZYLSubdPosition position = ZYLSubdPosUnknown;
  for (ZYLSubdConfusionLimitEdge* edge : RetrieveLimitEdges()) {
    ZYLSubdIntersectionEdge* limit = ZYLSubdConfusedLoopLimit(edge, __LINE__);
    if (limit->GetMultiConfused() != ZYLSubdFalse) continue;
    if (edge->GetConfusedEdge()) ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdEdge* partner = limit->GetConfusedEdge();
    if (!partner) continue;
    ZYLSubdOccurence* container = partner->GetContainer();
    if (!container) ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
    const int value = ZYLSubdOrientationProduct(
        ZYLSubdOrientationProduct(container->RetrieveOriVsMaterial(), edge->RetrieveOriVsMaterial()),
        limit->RetrieveConfusionRelativeOri());
    if (value != ZYLSubdPosIn && value != ZYLSubdPosOut) ZYLSubdConfusedLoopRaise(ZYLSubdErrInvalidPosition, __LINE__);
    position = static_cast<ZYLSubdPosition>(value);
    edge->SetPropagatedPositionVs2DDisconnector(position);
    PropagatePositionVs2DDisconnector();
    break;
  }
  return position;
}

void ZYLSubdConfusedLoop::LinkBoundaryContainers(ZYLSubdFaceSurface* surface) {
  for (ZYLSubdConfusionLimitEdge* edge : RetrieveLimitEdges()) {
    ZYLSubdIntersectionEdge* limit = ZYLSubdConfusedLoopLimit(edge, __LINE__);
    if (limit->GetConfusedEdge() || limit->GetMultiConfused() == ZYLSubdTrue) continue;
    if (limit->GetContainer() || !surface) ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
    surface->LinkLowerDimContent(limit);
  }
}

void ZYLSubdConfusedLoop::PropagatePositionVs2DDisconnector() {
  for (ZYLSubdConfusionLimitEdge* edge : RetrieveLimitEdges()) edge->PropagatePositionVs2DDisconnector();
}

void ZYLSubdConfusedLoop::AddConnectorsAndBars(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                                               ZYLSubdArrayIntersectionVertexP* vertices) {
  for (ZYLSubdConfusionLimitEdge* edge : RetrieveLimitEdges()) {
    ZYLSubdIntersectionEdge* limit = edge->GetLimit();
    if (!limit) ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
    limit->AddConnectorsAndBars(connectors, bars, vertices);
  }
}

void ZYLSubdConfusedLoop::UnsetCutting() {
  ZYLSubdBoundingEdge* first = GetFirstEdge();
  if (IsHermetic() == ZYLSubdTrue || !first) ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
  const std::vector<ZYLSubdConfusionLimitEdge*> edges = RetrieveLimitEdges();
  // Every refusal before the first edge goes.
  for (ZYLSubdConfusionLimitEdge* edge : edges) {
    if (edge->RetrieveEdgeDomain() != this || edge->IsModifiable() != ZYLSubdTrue || !edge->GetLimit())
      ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
  }
  // The first edge last.
  for (size_t i = edges.size(); i-- > 0;) {
    ZYLSubdConfusionLimitEdge* edge = edges[i];
    ZYLSubdIntersectionEdge* limit = edge->GetLimit();
    RemoveEdge(edge);
    edge->Isolate();
    delete edge;
    if (limit->LimitsConfusion() == ZYLSubdFalse) {
      limit->Isolate();
      delete limit;
    }
  }
  SetFirstEdge(nullptr);
  SetFace(nullptr);
}

void ZYLSubdConfusedLoop::SubdCheck() {
  if (IsHermetic() == ZYLSubdTrue) return;
  const std::vector<ZYLSubdConfusionLimitEdge*> edges = RetrieveLimitEdges();
  for (size_t i = 0; i < edges.size(); ++i) {
    ZYLSubdConfusionLimitEdge* edge = edges[i];
    ZYLSubdConfusionLimitEdge* next = edges[(i + 1) % edges.size()];
    const short mine = edge->GetOriVsEdgeDomain();
    const short its = next->GetOriVsEdgeDomain();
    if (!ZYLSubdConfusedLoopMutual(ZYLSubdConfusedLoopExit(edge, mine, __LINE__),
                                   ZYLSubdConfusedLoopEntry(next, its, __LINE__)))
      ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdIntersectionEdge* limit = edge->GetLimit();
    ZYLSubdIntersectionEdge* nextLimit = next->GetLimit();
    if (!limit || !nextLimit) ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
    if (!ZYLSubdConfusedLoopMutual(ZYLSubdConfusedLoopExit(limit, mine, __LINE__),
                                   ZYLSubdConfusedLoopEntry(nextLimit, its, __LINE__)))
      ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
  }
}

void ZYLSubdConfusedLoop::Destroy(ZYLSubdArrayOccurenceP* results) {
  for (ZYLSubdConfusionLimitEdge* edge : RetrieveLimitEdges()) {
    if (GetSubdDebug()->GetDumpEdge()) edge->SubdDumpEdge("Destroy CLoop");
    ZYLSubdIntersectionEdge* limit = ZYLSubdConfusedLoopLimit(edge, __LINE__);
    bool alone = true;
    for (int type = 0; type < ZYLSubdIntersectionEdge::NbConfusionLimits; ++type) {
      ZYLSubdConfusionLimitEdge* held = limit->GetConfusionLimitEdgeFromType(static_cast<ZYLSubdConfusionLimitType>(type));
      if (held && held != edge) alone = false;
    }
    if (!alone) continue;
    ZYLSubdIntersectionEdge* inter = limit->GetInter();
    if (!inter) {
      const std::vector<ZYLSubdIntersectionVertex*> corners = ZYLSubdConfusedLoopCopyCorners(limit, results);
      limit->Destroy(results);
      delete limit;
      ZYLSubdConfusedLoopDropCorners(corners, results);
      continue;
    }
    if ((limit->GetConfusedEdge() && inter->GetConfusedEdge()) || edge->GetFlattened()) {
      if (results && results->Find(limit) < 0) {
        results->Add(inter);
        if (GetSubdDebug()->GetScar()) inter->VisuEdge(0, 0, 0);
      }
      for (ZYLSubdBoundingVertex* end : {limit->GetStart(), limit->GetEnd(), inter->GetStart(), inter->GetEnd()})
        if (end) end->UnlinkAdjacentVertex();
      continue;
    }
    // The limit's ends leave their intersection vertices to what goes on
    // beyond this confusion. An end hanging on none has nothing to hand
    // over: the coincident copy of a loop hangs its confusions on the
    // confused edges' limit vertices, never the limits' own ends.
    for (int end = 0; end < 2; ++end) {
      ZYLSubdBoundingVertex* own = end == 0 ? limit->GetStart() : limit->GetEnd();
      if (!own) ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
      ZYLSubdIntersectionVertex* vertex = own->GetInter();
      if (!vertex) continue;
      const ZYLSubdBoolean side = ZYLSubdConfusedLoopTakeOut(vertex, own);
      own->SetInter(nullptr);
      ZYLSubdBoundingVertex* mine = end == 0 ? edge->GetStart() : edge->GetEnd();
      ZYLSubdBoundingVertex* adjacent = mine ? mine->GetAdjacentVertex() : nullptr;
      ZYLSubdEdge* beyond = adjacent ? adjacent->GetEdge() : nullptr;
      if (!beyond) ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
      auto* next = dynamic_cast<ZYLSubdConfusionLimitEdge*>(beyond);
      if (next && next->GetLimit()) {
        ZYLSubdIntersectionEdge* nextLimit = next->GetLimit();
        const ZYLSubdBoolean orientation = adjacent->GetOriVsEdge();
        if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse)
          ZYLSubdConfusedLoopRaise(ZYLSubdErrInvalidBoolean, __LINE__);
        ZYLSubdBoundingVertex* taker = orientation == ZYLSubdTrue ? nextLimit->GetStart() : nextLimit->GetEnd();
        if (!taker) ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
        ZYLSubdBoundingVertex* otherSide = side == ZYLSubdTrue ? vertex->GetRight() : vertex->GetLeft();
        if (otherSide != taker) {
          if (ZYLSubdIntersectionVertex* held = taker->GetInter()) ZYLSubdConfusedLoopTakeOut(held, taker);
          ZYLSubdConfusedLoopPutOn(vertex, side, taker);
        }
        continue;
      }
      ZYLSubdConfusionLimitEdge* swapped =
          inter->GetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitTypeSwap(limit->RetrieveLimitType(edge)));
      if (!swapped) ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
      const ZYLSubdBoolean relative = limit->RetrieveInterRelativeOri();
      const bool along = (relative == ZYLSubdTrue) == (end == 0);
      ZYLSubdBoundingVertex* sought = along ? swapped->GetStart() : swapped->GetEnd();
      ZYLSubdIntersectionVertex* other = sought ? sought->GetInter() : nullptr;
      if (!other) {
        ZYLSubdConfusedLoopPutOn(vertex, side, own);
        continue;
      }
      if (other->GetInter()) ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
      // Both let go of their sides, and the sides of them: a side left
      // naming its vertex would find, once isolated, a link that does not
      // point back.
      vertex->IsolateLeftAndRight();
      other->IsolateLeftAndRight();
      vertex->CreatePointSolution(other);
      if (results && results->Find(vertex) < 0) results->Add(other);
    }
    limit->SetInter(nullptr);
    inter->SetInter(nullptr);
    // A limit whose twin was reported on it (a complete face's copy, once
    // its partner reported itself) leaves the copy's corners as one
    // without twin does.
    const std::vector<ZYLSubdIntersectionVertex*> corners = ZYLSubdConfusedLoopCopyCorners(limit, results);
    limit->Destroy(results);
    delete limit;
    ZYLSubdConfusedLoopDropCorners(corners, results);
  }
}

void ZYLSubdConfusedLoop::Close() {
  if (!GetFirstEdge()) ZYLSubdConfusedLoopRaise(ZYLSubdErrEmptyLoop, __LINE__);
  if (IsHermetic() == ZYLSubdTrue) ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
  const std::vector<ZYLSubdConfusionLimitEdge*> edges = RetrieveLimitEdges();
  for (size_t i = 0; i < edges.size(); ++i) {
    ZYLSubdConfusionLimitEdge* edge = edges[i];
    ZYLSubdConfusionLimitEdge* next = edges[(i + 1) % edges.size()];
    ZYLSubdBoundingVertex *last = nullptr, *unused = nullptr, *first = nullptr;
    edge->RetrieveLimitsVsEdgeDomain(&unused, &last);
    next->RetrieveLimitsVsEdgeDomain(&first, &unused);
    ZYLSubdConfusedLoopLinkAdjacent(last, first, __LINE__);
    ZYLSubdIntersectionEdge* limit = edge->GetLimit();
    ZYLSubdIntersectionEdge* nextLimit = next->GetLimit();
    if (!limit || !nextLimit) ZYLSubdConfusedLoopRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdConfusedLoopLinkAdjacent(ZYLSubdConfusedLoopExit(limit, edge->GetOriVsEdgeDomain(), __LINE__),
                                    ZYLSubdConfusedLoopEntry(nextLimit, next->GetOriVsEdgeDomain(), __LINE__),
                                    __LINE__);
  }
}

void ZYLSubdConfusedLoop::VisuLoop(int32_t red, int32_t green, int32_t blue) {
  for (ZYLSubdConfusionLimitEdge* edge : RetrieveLimitEdges()) {
    ZYLSubdIntersectionEdge* limit = edge->GetLimit();
    if (!limit) continue;
    if (red || green || blue) {
      limit->VisuEdge(red, green, blue);
      continue;
    }
    const int32_t* colour = limit->GetConfusedEdge() ? ZYLSubdConfusedLoopPartnerColour : ZYLSubdConfusedLoopAloneColour;
    limit->VisuEdge(colour[0], colour[1], colour[2]);
  }
}
