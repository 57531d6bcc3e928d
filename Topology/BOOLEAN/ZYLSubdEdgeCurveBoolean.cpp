// The boolean's operations on an edge curve: disconnection, separation by
// another edge curve, duplication as a closed confusion structure on its
// own p-curve, flattening onto an intersection edge and the clean-up of
// confusions and twins.
//
// Duplicate checks everything it reads before it makes the first object,
// so that a refusal leaves the subdivision and the concrete cells as they
// were.
#include <memory>
#include <utility>
#include <vector>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLMacroPoint.h"
#include "ZYLInclusion.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSplitEdges.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdUndo.h"
#include "ZYLSubdVertex.h"
#include "ZYLSurfaceParamGap.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdEdgeCurveBooleanSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdEdgeCurveBoolean";

[[noreturn]] void ZYLSubdEdgeCurveBooleanRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdEdgeCurveBooleanSource, line);
}

// Signs, crossings and geometric signs not valuated.
constexpr int ZYLSubdEdgeCurveBooleanUnvaluated = 5;
// The topological status of a structure made on the edge itself.
constexpr ZYLSubdTopologicalStatus ZYLSubdEdgeCurveBooleanTopoStatus = static_cast<ZYLSubdTopologicalStatus>(1);

void ZYLSubdEdgeCurveBooleanEdgeFeatures(ZYLSubdIntersectionEdge* edge) {
  edge->SetGeometricFeatures(static_cast<ZYLIntersectionSign>(ZYLSubdEdgeCurveBooleanUnvaluated),
                             ZYLSubdEdgeCurveBooleanTopoStatus,
                             static_cast<ZYLIntersectionCrossing>(ZYLSubdEdgeCurveBooleanUnvaluated));
  edge->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
}

// A limit of the duplicated confusion: the point on curve at location,
// crossing 5, status -1, geometric sign 5, the four signs unknown.
std::unique_ptr<ZYLSubdIntersectionVertex> ZYLSubdEdgeCurveBooleanLimit(ZYLPointOnEdgeCurve* point, ZYLCurve* curve,
                                                                        ZYLSubdLocationOnSupport location) {
  auto vertex = std::make_unique<ZYLSubdIntersectionVertex>();
  vertex->SetFeatures(point, curve, static_cast<ZYLIntersectionPCrvPCrvCrossing>(ZYLSubdEdgeCurveBooleanUnvaluated),
                      location, static_cast<ZYLSubdIntersectionStatus>(-1));
  vertex->SetGeometricSign(static_cast<ZYLIntersectionPCrvPCrvSign>(ZYLSubdEdgeCurveBooleanUnvaluated));
  vertex->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  return vertex;
}

}  // namespace

void ZYLSubdEdgeCurve::DisconnectBoundary() {
  auto holds = [](ZYLSubdBoundingVertex* end) { return end && end->GetIsoDimContentsCount() > 0; };
  if (holds(GetStartVertex()) || holds(GetEndVertex())) CutBoundary();
}

ZYLSubdStatus ZYLSubdEdgeCurve::DisconnectInterior(ZYLSubdArrayOccurenceP* pieces) {
  if (GetTwinData() && GetTwinData()->GetTwin()) ZYLSubdEdgeCurveBooleanRaise(ZYLSubdErrAbort, 65);
  SortVerticesContents();
  if (!GetClass()) ZYLSubdEdgeCurveBooleanRaise(ZYLSubdErrAbort, 67);
  switch (GetParameters()->GetDisconnectOnlyModelisableOccs()) {
    case ZYLSubdTrue:
      return DisconnectClass(ZYLSubdTrue, pieces);
    case ZYLSubdFalse:
      if (!pieces) ZYLSubdEdgeCurveBooleanRaise(ZYLSubdErrAbort, 72);
      return CutModelisableAndCuttingEdges(this, pieces);
    default:
      ZYLSubdEdgeCurveBooleanRaise(ZYLSubdErrInvalidBoolean, 77);
  }
}

void ZYLSubdEdgeCurve::Separate(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* pieces) {
  if (!other) ZYLSubdEdgeCurveBooleanRaise(ZYLSubdErrAbort, 82);
  if (other->IsSeparatedByEdgeCurve(this, pieces) == ZYLSubdStatusReplaced) {
    other->Isolate();
    delete other;
  }
}

ZYLSubdStatus ZYLSubdEdgeCurve::IsSeparatedByEdgeCurve(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) {
  if (!by) ZYLSubdEdgeCurveBooleanRaise(ZYLSubdErrAbort, 90);
  constexpr int32_t scratchGrowth = 5;
  ZYLSubdArrayOccurenceP scratch(scratchGrowth);
  IntersectTopology(by, &scratch);
  return Disconnect(pieces);
}

ZYLSubdStatus ZYLSubdEdgeCurve::IsSeparatedByFaceSurface(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) {
  auto* face = dynamic_cast<ZYLSubdFace*>(by);
  auto* edge = dynamic_cast<ZYLCXEdge*>(GetClass());
  auto* start = GetStartVertex() ? dynamic_cast<ZYLCXVertex*>(GetStartVertex()->GetClass()) : nullptr;
  auto* end = GetEndVertex() ? dynamic_cast<ZYLCXVertex*>(GetEndVertex()->GetClass()) : nullptr;
  if (!face || !edge || !start || !end) ZYLSubdEdgeCurveBooleanRaise(ZYLSubdErrAbort, 98);
  constexpr int32_t scratchGrowth = 5;
  ZYLSubdArrayOccurenceP scratch(scratchGrowth);
  face->Relimit(Duplicate(edge, start, end), &scratch);
  face->Dishermetise();
  face->UpdateTouched();
  const int32_t before = pieces ? pieces->GetCount() : 0;
  const ZYLSubdStatus status = Disconnect(pieces);
  // Each piece lying on a confusion is flattened onto the intersection
  // edge that cuts along it (the confused edge itself, or its partner),
  // which then goes; all are found before the first flattening.
  std::vector<std::pair<ZYLSubdEdgeCurve*, ZYLSubdIntersectionEdge*>> flattened;
  for (int32_t i = before; pieces && i < pieces->GetCount(); ++i) {
    auto* piece = dynamic_cast<ZYLSubdEdgeCurve*>((*pieces)[i]);
    ZYLSubdEdge* confused = piece ? piece->GetConfusedEdge() : nullptr;
    if (!confused) continue;
    auto* cutting = dynamic_cast<ZYLSubdIntersectionEdge*>(confused);
    if (!cutting) cutting = dynamic_cast<ZYLSubdIntersectionEdge*>(confused->GetConfusedEdge());
    if (!cutting || !cutting->GetClass()) ZYLSubdEdgeCurveBooleanRaise(ZYLSubdErrAbort, 112);
    flattened.emplace_back(piece, cutting);
  }
  for (auto [piece, cutting] : flattened) {
    piece->Flatten(cutting, ZYLSubdFalse);
    cutting->Isolate();
    delete cutting;
  }
  return status;
}

ZYLSubdIntersectionEdge* ZYLSubdEdgeCurve::Duplicate(ZYLCXEdge* edge, ZYLCXVertex* start, ZYLCXVertex* end) {
  // Every check before the first object is made.
  if (!edge || !start || !end) ZYLSubdEdgeCurveBooleanRaise(ZYLSubdErrAbort, 99);
  ZYLPCurve* pcurve = RetrievePCurve();
  ZYLSubdBoundingVertex* first = GetStartVertex();
  ZYLSubdBoundingVertex* last = GetEndVertex();
  ZYLPointOnEdgeCurve* from = first ? first->ReturnPOEC() : nullptr;
  ZYLPointOnEdgeCurve* to = last ? last->ReturnPOEC() : nullptr;
  if (!pcurve || !from || !to) ZYLSubdEdgeCurveBooleanRaise(ZYLSubdErrAbort, 105);
  const short orientation = GetOriVsClass();
  if (orientation != 1 && orientation != -1) ZYLSubdEdgeCurveBooleanRaise(ZYLSubdErrInvalidBoolean, 107);

  auto a = std::make_unique<ZYLSubdIntersectionEdge>(pcurve, from, to);
  auto b = std::make_unique<ZYLSubdIntersectionEdge>(pcurve, from, to);
  auto s = ZYLSubdEdgeCurveBooleanLimit(from, pcurve, ZYLSubdLocationStart);
  auto e = ZYLSubdEdgeCurveBooleanLimit(to, pcurve, ZYLSubdLocationEnd);
  auto c = std::make_unique<ZYLSubdConfusedEdge>();

  edge->LinkOccurence(a.get());
  a->SetOriVsClass(orientation);
  a->LinkInter(b.get(), ZYLSubdTrue);
  ZYLSubdEdgeCurveBooleanEdgeFeatures(a.get());
  ZYLSubdEdgeCurveBooleanEdgeFeatures(b.get());

  c->SetFeatures(pcurve, s.get(), e.get(), ZYLSubdTrue);
  b->LinkConfusedEdge(c.get(), ZYLSubdTrue);
  b->SetContainerDimension(0);

  LinkIsoDimContent(c.get());
  first->LinkIsoDimContent(s.get());
  last->LinkIsoDimContent(e.get());

  start->LinkOccurence(s.get());
  start->LinkOccurence(b->GetStartVertex());
  start->LinkOccurence(a->GetStartVertex());
  end->LinkOccurence(e.get());
  end->LinkOccurence(b->GetEndVertex());
  end->LinkOccurence(a->GetEndVertex());

  // Linked to each other, to the edge curve and its ends, and to the
  // concrete cells: none is owned here any more.
  c.release();
  s.release();
  e.release();
  b.release();
  return a.release();
}

namespace {

// An object made for the relimited duplicate, recorded by the undo log
// that owns it from then on.
template <class T>
T* ZYLSubdEdgeCurveBooleanMade(ZYLSubdUndo& undo, std::unique_ptr<T> made) {
  undo.Made(made.get());
  return made.release();
}

// Whether two points of curve are confused within tolerance.
bool ZYLSubdEdgeCurveBooleanConfused(ZYLGeoFactory* factory, ZYLPointOnEdgeCurve* first, ZYLPointOnEdgeCurve* second,
                                     ZYLCurve* curve, double tolerance) {
  const std::unique_ptr<ZYLConfusionPtOnCrvPtOnCrv> confusion(
      CreateConfusion(factory, first, second, curve, tolerance));
  confusion->Run();
  return confusion->GetConfusion() != 0;
}

// The concrete vertex of an end of the duplicated part: the edge's end
// vertex's own point when the end is that vertex's point, else a new
// macro point holding the given point.
ZYLCXVertex* ZYLSubdEdgeCurveBooleanEndVertex(ZYLGeoFactory* factory, ZYLCXBody* body, ZYLPoint* own,
                                              ZYLPointOnEdgeCurve* given) {
  ZYLCXVertex* vertex = body->CreateVertexInContainer();
  if (own) {
    vertex->SetPoint(own, 1);
  } else {
    ZYLMacroPoint* point = factory->CreateMacroPoint();
    point->Append(given);
    vertex->SetPoint(point, 1);
  }
  return vertex;
}

}  // namespace

ZYLSubdIntersectionEdge* ZYLSubdEdgeCurve::RelimitedDuplicate(ZYLPointOnEdgeCurve* from, ZYLPointOnEdgeCurve* to,
                                                              ZYLCurve* curve) {
  // Every check before the first object is made.
  ZYLGeoFactory* factory = ::GetFactory();
  ZYLCXBody* body = GetParameters()->GetActiveBody();
  if (!factory || !body || !from || !to || !curve || curve != GetSupportCurve())
    ZYLSubdEdgeCurveBooleanRaise(ZYLSubdErrAbort, 175);
  const double tolerance = factory->GetResolution();
  ZYLSubdBoundingVertex* first = GetStartVertex();
  ZYLSubdBoundingVertex* last = GetEndVertex();
  ZYLPointOnEdgeCurve* a = first ? first->ReturnPOEC() : nullptr;
  ZYLPointOnEdgeCurve* b = last ? last->ReturnPOEC() : nullptr;
  ZYLCrvParam t1, t2;
  if (!a || !b || !from->GetParamOnCurve(curve, t1) || !to->GetParamOnCurve(curve, t2))
    ZYLSubdEdgeCurveBooleanRaise(ZYLSubdErrAbort, 182);
  if (ZYLSubdEdgeCurveBooleanConfused(factory, from, to, curve, tolerance) || t1.GetParam() > t2.GetParam())
    ZYLSubdEdgeCurveBooleanRaise(ZYLSubdErrAbort, 184);
  const bool atStart = ZYLSubdEdgeCurveBooleanConfused(factory, a, from, curve, tolerance);
  const bool atEnd = ZYLSubdEdgeCurveBooleanConfused(factory, b, to, curve, tolerance);
  ZYLPointOnEdgeCurve* startPoint = atStart ? a : from;
  ZYLPointOnEdgeCurve* endPoint = atEnd ? b : to;
  ZYLPoint* startOwn = nullptr;
  ZYLPoint* endOwn = nullptr;
  if (atStart) {
    auto* vertex = dynamic_cast<ZYLCXVertex*>(first->GetClass());
    startOwn = vertex ? vertex->GetPoint() : nullptr;
    if (!startOwn) ZYLSubdEdgeCurveBooleanRaise(ZYLSubdErrAbort, 194);
  }
  if (atEnd) {
    auto* vertex = dynamic_cast<ZYLCXVertex*>(last->GetClass());
    endOwn = vertex ? vertex->GetPoint() : nullptr;
    if (!endOwn) ZYLSubdEdgeCurveBooleanRaise(ZYLSubdErrAbort, 199);
  }
  short orientation = 2;
  ZYLEdgeCurve* edgeCurve = RetrieveEdgeCurve(&orientation);
  const short oriVsClass = GetOriVsClass();
  if (!edgeCurve || (oriVsClass != 1 && oriVsClass != -1)) ZYLSubdEdgeCurveBooleanRaise(ZYLSubdErrAbort, 204);

  // Every object and link made from here on is taken back, in reverse
  // order, unless the duplicate is whole.
  ZYLSubdUndo undo;
  ZYLSubdIntersectionEdge* const f =
      ZYLSubdEdgeCurveBooleanMade(undo, std::make_unique<ZYLSubdIntersectionEdge>(curve, startPoint, endPoint));
  ZYLSubdIntersectionEdge* const g =
      ZYLSubdEdgeCurveBooleanMade(undo, std::make_unique<ZYLSubdIntersectionEdge>(curve, startPoint, endPoint));
  ZYLSubdIntersectionVertex* const h =
      ZYLSubdEdgeCurveBooleanMade(undo, ZYLSubdEdgeCurveBooleanLimit(startPoint, curve, ZYLSubdLocationNoGeometry));
  ZYLSubdIntersectionVertex* const m =
      ZYLSubdEdgeCurveBooleanMade(undo, ZYLSubdEdgeCurveBooleanLimit(endPoint, curve, ZYLSubdLocationNoGeometry));
  ZYLSubdConfusedEdge* const n = ZYLSubdEdgeCurveBooleanMade(undo, std::make_unique<ZYLSubdConfusedEdge>());

  ZYLCXVertex* start = ZYLSubdEdgeCurveBooleanEndVertex(factory, body, startOwn, from);
  undo.MadeCell(start);
  ZYLCXVertex* end = ZYLSubdEdgeCurveBooleanEndVertex(factory, body, endOwn, to);
  undo.MadeCell(end);
  ZYLCXEdge* edge = body->CreateEdgeInContainer();
  undo.MadeCell(edge);
  edge->SetCurve(edgeCurve, orientation);
  edge->LinkOccurence(f);
  undo.Classed(f);
  f->SetOriVsClass(oriVsClass);
  f->LinkInter(g, ZYLSubdTrue);
  ZYLSubdEdgeCurveBooleanEdgeFeatures(f);
  ZYLSubdEdgeCurveBooleanEdgeFeatures(g);

  // Into this edge's contents or those of one of its ends, which the
  // limit's own isolation leaves.
  for (ZYLSubdIntersectionVertex* limit : {h, m}) {
    limit->AdaptSupport(ZYLSubdTrue, a, b);
    limit->SetFullLink(this);
  }
  n->SetFeatures(curve, h, m, ZYLSubdTrue);
  g->LinkConfusedEdge(n, ZYLSubdTrue);
  g->SetContainerDimension(0);
  LinkIsoDimContent(n);
  undo.Contained(this, n);

  for (ZYLSubdVertex* occurrence : {static_cast<ZYLSubdVertex*>(h), static_cast<ZYLSubdVertex*>(g->GetStartVertex()),
                                    static_cast<ZYLSubdVertex*>(f->GetStartVertex())}) {
    start->LinkOccurence(occurrence);
    undo.Classed(occurrence);
  }
  for (ZYLSubdVertex* occurrence : {static_cast<ZYLSubdVertex*>(m), static_cast<ZYLSubdVertex*>(g->GetEndVertex()),
                                    static_cast<ZYLSubdVertex*>(f->GetEndVertex())}) {
    end->LinkOccurence(occurrence);
    undo.Classed(occurrence);
  }
  undo.Commit();
  return f;
}

void ZYLSubdEdgeCurve::PropagateMultiConfused(ZYLSubdBoolean value) {
  SetMultiConfused(value);
  ZYLSubdEdge* confused = GetConfusedEdge();
  if (!confused) return;
  // The confused edge propagates without coming back here.
  confused->SetConfusedEdge(nullptr);
  try {
    confused->PropagateMultiConfused(value);
  } catch (...) {
    confused->SetConfusedEdge(this);
    throw;
  }
  confused->SetConfusedEdge(this);
}

void ZYLSubdEdgeCurve::SimplifyConfusion() {
  ZYLSubdEdge* confused = GetConfusedEdge();
  if (!confused || confused->IsModifiable() != ZYLSubdTrue) ZYLSubdEdgeCurveBooleanRaise(ZYLSubdErrAbort, 158);
  confused->Destroy(nullptr);
  delete confused;
}

void ZYLSubdEdgeCurve::CleanCompatibleResults(ZYLSubdArrayOccurenceP* results, ZYLSubdBoolean) {
  if (!results) return;
  for (int32_t i = 0; i < results->GetCount(); ++i) {
    ZYLSubdOccurence* occurrence = (*results)[i];
    if (!occurrence) continue;
    occurrence->CleanBoundaryTwin(ZYLSubdFalse);
    occurrence->CleanTwin(ZYLSubdFalse);
  }
}

void ZYLSubdEdgeCurve::CleanTwin(ZYLSubdBoolean value) {
  if (GetTwinData()) {
    GetTwinData()->Isolate();
    ResetTwinData();
  }
  if (auto* edge = dynamic_cast<ZYLCXEdge*>(GetClass())) edge->SetIsScar(ZYLSubdFalse);
  if (value != ZYLSubdTrue) return;
  if (ZYLCXShell* shell = GetParameters()->GetActiveShell())
    if (ZYLSubdEdgeCurve* adjacent = GetAdjacentEdge(shell, 0)) adjacent->CleanTwin(ZYLSubdFalse);
}

void ZYLSubdEdgeCurve::ReleaseTwin() noexcept {
  if (ZYLSubdTwinEdgeData* data = GetTwinData()) {
    data->IsolateLeftover();
    ResetTwinData();
  }
  if (auto* edge = dynamic_cast<ZYLCXEdge*>(GetClass())) edge->SetIsScar(ZYLSubdFalse);
}

namespace {

// 1 when use and edge lie on two p-curves of one surface on two sides of
// its seam: the point where use starts reads, on use's p-curve, apart in
// the parameters from both ends of edge on edge's (a cylinder's wall
// tangent to another along its seam: the line of contact lies on one
// side, u = 2 pi, the seam's other use on u = 0).
bool ZYLSubdEdgeCurveAcrossSeam(ZYLSubdEdge* use, ZYLSubdEdge* edge) {
  ZYLPCurve* mine = use->RetrievePCurve();
  ZYLPCurve* its = edge->RetrievePCurve();
  if (!mine || !its || mine == its || mine->GetSurface() != its->GetSurface()) return false;
  ZYLSubdBoundingVertex* start = use->GetStartVertex();
  ZYLPointOnEdgeCurve* at = start ? start->ReturnPOEC() : nullptr;
  ZYLCrvParam t;
  if (!at || !at->GetParamOnCurve(mine, t)) return false;
  ZYLSurParam a;
  mine->EvalParam(t, a);
  for (ZYLSubdBoundingVertex* end : {edge->GetStartVertex(), edge->GetEndVertex()}) {
    ZYLPointOnEdgeCurve* point = end ? end->ReturnPOEC() : nullptr;
    ZYLCrvParam s;
    if (!point || !point->GetParamOnCurve(its, s)) return false;
    ZYLSurParam b;
    its->EvalParam(s, b);
    if (!ZYLSurfaceParamGap(mine->GetSurface(), a, b, ::GetFactory()->GetResolution())) return false;
  }
  return true;
}

}  // namespace

void ZYLSubdEdgeCurve::Flatten(ZYLSubdIntersectionEdge* edge, ZYLSubdBoolean sense) {
  if (!edge || !edge->GetClass()) ZYLSubdEdgeCurveBooleanRaise(ZYLSubdErrAbort, 187);
  if (sense != ZYLSubdTrue && sense != ZYLSubdFalse) ZYLSubdEdgeCurveBooleanRaise(ZYLSubdErrAbort, 188);
  BecomeTwin();
  for (ZYLSubdBoundingVertex* vertex : {GetStartVertex(), GetEndVertex()})
    if (vertex) vertex->SetPositionVs2DDisconnector(ZYLSubdPosBoundary);
  // A use on the other side of a seam than the intersection edge's p-curve
  // keeps its own side's p-curve and points.
  if (sense == ZYLSubdFalse && !ZYLSubdEdgeCurveAcrossSeam(this, edge)) CopySupportLinks(edge);
  const ZYLSubdBoolean left = IsLeft();
  edge->AdaptOrder(ZYLSubdFalse);
  CopyIntersectionLinks(edge, left);
}
