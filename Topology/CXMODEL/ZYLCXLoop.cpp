// The loop's own operations on its ring of uses: insertion at a rank in the
// loop's order, the end of its construction (Done, Close) and the area it
// encloses on its surface.
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLKRNError.h"
#include "ZYLPCurve.h"
#include "ZYLPCurveIntegr.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const LoopSource = ZYLCX_SOURCE("Loop");

// Only loops offer the operations of this file.
void RequireLoop(const ZYLCXEdgeDomain* domain) {
  if (domain->GetType() != ZYLCXLoop::TypeNumber) ZYLCXEdgeDomain::InvalidEdgeDomainSituation();
}

// Whether the loop lists its uses backward along the ring: its face's
// geometry orientation is -1. (A loop runs with its face's own orientation
// until the face link keeps one of its own.)
bool ReadsBackward(const ZYLCXEdgeDomain* loop) {
  const ZYLCXCell* face = loop->GetExclusiveOwningCell();
  return face && face->GetLowDimension() == 2 && face->GetGeometryOrientation() == -1;
}

// The bounding vertex where use starts (start) or ends along the domain.
ZYLSubdBoundingVertex* LimitVsEdgeDomain(const ZYLSubdBoundingEdge* use, bool start) {
  const bool along = use->GetOriVsEdgeDomain() != -1;
  return along == start ? use->GetStartVertex() : use->GetEndVertex();
}

ZYLCXCell* ClassOf(ZYLSubdBoundingVertex* vertex) { return vertex ? vertex->GetClass() : nullptr; }

// The p-curve of a use: its support when that is a p-curve, else the first
// p-curve among the components of its edge curve (on surface when one is
// already fixed); null when there is none.
ZYLPCurve* RetrievePCurve(const ZYLSubdBoundingEdge* use, const ZYLSurface* surface) {
  ZYLCurve* support = use->GetSupportCurve();
  if (auto* pcurve = dynamic_cast<ZYLPCurve*>(support)) return pcurve;
  auto* edgeCurve = dynamic_cast<ZYLEdgeCurve*>(support);
  if (!edgeCurve) return nullptr;
  ZYLPCurve* found = nullptr;
  for (int i = 1; i <= edgeCurve->GetNumberOfCurves(); ++i) {
    auto* pcurve = dynamic_cast<ZYLPCurve*>(edgeCurve->GetCurve(i));
    if (!pcurve) continue;
    if (!surface || pcurve->GetSurface() == surface) return pcurve;
    if (!found) found = pcurve;
  }
  return found;
}

// The parameter on pcurve of a bounding vertex's support point.
ZYLCrvParam ParamOn(ZYLSubdBoundingVertex* vertex, const ZYLPCurve* pcurve, int line) {
  if (!vertex) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, LoopSource, line);
  auto* point = dynamic_cast<ZYLPointOnEdgeCurve*>(vertex->GetSupportPoint());
  if (!point) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, LoopSource, line + 5);
  ZYLCrvParam param;
  if (!point->GetParamOnCurve(pcurve, param)) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, LoopSource, line + 5);
  return param;
}

}  // namespace

ZYLSubdEdgeCurve* ZYLCXEdgeDomain::InsertEdge(ZYLCXEdge* edge, uint32_t rank, short orientation) {
  RequireLoop(this);
  const int32_t count = GetNbRingUses();
  if (rank < 1 || rank > static_cast<uint32_t>(count) + 1u) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, LoopSource, 560);
  if (!_firstEdge) return InsertEdgeImpl(edge, 0, orientation, 1);
  const bool reversed = ReadsBackward(this);
  // The new use goes in front of u in the ring: u is the use at the rank in
  // the loop's order (forward), or the one after it (backward).
  ZYLSubdBoundingEdge* const first = reversed ? _firstEdge->GetPreviousInEdgeDomain() : _firstEdge;
  ZYLSubdBoundingEdge* u = first;
  for (uint32_t i = 1; i < rank; ++i) u = reversed ? u->GetPreviousInEdgeDomain() : u->GetNextInEdgeDomain();
  if (reversed) u = u->GetNextInEdgeDomain();
  ZYLSubdBoundingEdge* const saved = _firstEdge;
  _firstEdge = u;
  ZYLSubdEdgeCurve* use = nullptr;
  try {
    use = InsertEdgeImpl(edge, 0, orientation, 1);
  } catch (...) {
    _firstEdge = saved;
    throw;
  }
  ZYLSubdBoundingEdge* const head = rank == 1 ? use : first;
  _firstEdge = reversed ? head->GetNextInEdgeDomain() : head;
  MirrorRing();
  return use;
}

void ZYLCXEdgeDomain::Done() {
  RequireLoop(this);
  if (_firstEdge) {
    // The ring runs the other way when its first use does not lead to the
    // next (a ring of one compares its own ends).
    ZYLSubdBoundingEdge* next = _firstEdge->GetNextInEdgeDomain();
    if (ClassOf(LimitVsEdgeDomain(_firstEdge, false)) != ClassOf(LimitVsEdgeDomain(next, true))) ChainReverse();
  }
  Close();
}

void ZYLCXEdgeDomain::Close() {
  RequireLoop(this);
  if (!_firstEdge) ZYLSubdInternalRaise(ZYLSubdErrEmptyLoop, LoopSource, 620);
  ZYLSubdBoundingEdge* use = _firstEdge;
  do {
    ZYLSubdBoundingEdge* next = use->GetNextInEdgeDomain();
    ZYLSubdBoundingVertex* end = LimitVsEdgeDomain(use, false);
    ZYLSubdBoundingVertex* start = LimitVsEdgeDomain(next, true);
    if (end && start && end->GetAdjacentVertex() != start) end->LinkAdjacentVertex(start);
    use = next;
  } while (use != _firstEdge);
}

double ZYLCXEdgeDomain::CalcArea() const {
  RequireLoop(this);
  if (!IsClosed()) return 0.0;
  // Green's formula in the surface's parameter plane, counter-clockwise
  // positive: an outer loop running round its face's matter anticlockwise
  // has a positive area, an inner one a negative area.
  double sum = 0.0;
  const ZYLSurface* surface = nullptr;
  ZYLSurParam reference;
  const ZYLSubdBoundingEdge* use = _firstEdge;
  do {
    const ZYLPCurve* pcurve = RetrievePCurve(use, surface);
    if (!pcurve) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, LoopSource, 482);
    if (!surface) {
      surface = pcurve->GetSurface();
      pcurve->EvalParam(ZYLCrvParam(pcurve->GetLimits().GetLow()), reference);
    } else if (pcurve->GetSurface() != surface) {
      ZYLTopObjInternalRaise(ZYLTopErrWrongCell, LoopSource, 491);
    }
    const ZYLCrvParam t0 = ParamOn(use->GetStartVertex(), pcurve, 506);
    const ZYLCrvParam t1 = ParamOn(use->GetEndVertex(), pcurve, 507);
    const double area = ZYLPCurveIntegr(surface, reference, pcurve, t0, t1).Area();
    const short orientation = use->GetOriVsEdgeDomain();
    if (orientation == 1) {
      sum += area;
    } else if (orientation == -1) {
      sum -= area;
    } else {
      auto* error = new ZYLTopObjInternalError(ZYLTopErrUnknownOrientation);
      const char* const parameters[] = {"CalcArea", "ZYLCXLoop"};
      error->SetNLSParameters(2, parameters);
      ZYLTopRaise(error, LoopSource, 527);
    }
    use = use->GetNextInEdgeDomain();
  } while (use != _firstEdge);
  return sum;
}
