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
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLSurface.h"
#include "ZYLSurfaceParamGap.h"

#include <utility>
#include "ZYLTopologyErrors.h"

namespace {

const char* const LoopSource = ZYLCX_SOURCE("Loop");

// Only loops offer the operations of this file.
void RequireLoop(const ZYLCXEdgeDomain* domain) {
  if (domain->GetType() != ZYLCXLoop::TypeNumber) ZYLCXEdgeDomain::InvalidEdgeDomainSituation();
}

// 2 when either factor is 2, else their product.
short CXLoopTimes(short a, short b) { return (a == 2 || b == 2) ? short{2} : static_cast<short>(a * b); }

// The geometry orientation of the face a subdivision face stands for (1
// without one).
short FaceOrientation(const ZYLSubdFace* face) {
  auto* cell = face ? dynamic_cast<ZYLCXFace*>(const_cast<ZYLSubdFace*>(face)->GetClass()) : nullptr;
  return cell ? cell->GetGeometryOrientation() : short{1};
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

int ZYLCXEdgeDomain::ReadsBackward() const {
  if (GetType() != ZYLCXLoop::TypeNumber) return 0;
  const ZYLSubdFace* face = RetrieveFace();
  return ((_oriVsFace == -1) != (face && FaceOrientation(face) == -1)) ? 1 : 0;
}

void ZYLCXEdgeDomain::SetOriVsFace(short orientation) {
  RequireLoop(this);
  ZYLCXLinkGeneration::Raise();
  _oriVsFace = orientation;
}

ZYLSubdFace* ZYLCXEdgeDomain::RetrieveFace() const {
  if (GetType() != ZYLCXLoop::TypeNumber) return nullptr;
  if (_face || GetUseCount() == 0) return _face;
  auto* face = dynamic_cast<ZYLCXFace*>(GetExclusiveOwningCell());
  return face ? face->GetSubdFace() : nullptr;
}

ZYLSurface* ZYLCXEdgeDomain::RetrieveSurface() const {
  RequireLoop(this);
  if (const ZYLSubdFace* face = RetrieveFace()) {
    ZYLSurface* surface = face->GetSupportSurface();
    if (!surface) ZYLSubdInternalRaise(ZYLSubdErrAbort, LoopSource, 190);
    return surface;
  }
  if (!_firstEdge) ZYLSubdInternalRaise(ZYLSubdErrEmptyLoop, LoopSource, 198);
  const ZYLPCurve* pcurve = RetrievePCurve(_firstEdge, nullptr);
  ZYLSurface* surface = pcurve ? pcurve->GetSurface() : nullptr;
  if (!surface) ZYLSubdInternalRaise(ZYLSubdErrAbort, LoopSource, 200);
  return surface;
}

void ZYLCXEdgeDomain::AddEdge(ZYLSubdBoundingEdge* use, short orientation) {
  RequireLoop(this);
  if (!use || use->IsInChain()) InvalidEdgeDomainSituation();
  auto* edge = dynamic_cast<ZYLCXEdge*>(use->GetClass());
  if (!edge) InvalidEdgeDomainSituation();
  if (orientation != 1 && orientation != -1) ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, LoopSource, 250);
  short d = 1;
  short e = 1;
  if (const ZYLSubdFace* face = RetrieveFace()) {
    d = _oriVsFace;
    e = FaceOrientation(face);
  }
  const short f = CXLoopTimes(e, edge->GetGeometryOrientation());
  if (f != 1 && f != -1) ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, LoopSource, 256);
  use->SetOriVsEdgeDomain(CXLoopTimes(CXLoopTimes(orientation, d), CXLoopTimes(f, use->GetOriVsClass())));
  use->SetBoundingOccurence(1);
  // The edge records the use first: a refusal leaves the ring as it was.
  edge->AddedInto(this, ZYLCXLinkType(use));
  ChainInsertAfter(use, _firstEdge ? _firstEdge->GetPreviousInEdgeDomain() : nullptr);
  // A loop read backward starts its order at the first edge's previous:
  // the new use, first edge, is the last in that order.
  if ((d < 0) != (e < 0)) _firstEdge = use;
  MirrorRing();
}

ZYLSubdEdgeCurve* ZYLCXEdgeDomain::AddEdgeImpl(ZYLCXEdge* edge, short orientation) {
  RequireLoop(this);
  if (!edge) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, LoopSource, 230);
  // The use runs along the edge's curve: its ends are the edge's when the
  // edge runs along it too, else exchanged.
  const bool exchanged = edge->GetGeometryOrientation() != 1;
  ZYLCXVertex* s = edge->GetStartVertex();
  ZYLCXVertex* e = edge->GetEndVertex();
  ZYLPointOnEdgeCurve* startPoint = nullptr;
  ZYLPointOnEdgeCurve* endPoint = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  if (exchanged) {
    std::swap(s, e);
    std::swap(startPoint, endPoint);
  }
  auto* use = new ZYLSubdEdgeCurve(edge->GetCurve(nullptr), startPoint, endPoint);
  try {
    use->SetIsModifiable(IsFrozen() ? ZYLSubdFalse : ZYLSubdTrue);
    use->SetClass(edge);
    use->SetOriVsClass(1);
    // Setting a class records the subdivision vertex as an occurrence of
    // its vertex (and takes it from a former one).
    if (s) use->GetStartVertex()->SetClass(s);
    if (e) use->GetEndVertex()->SetClass(e);
    AddEdge(use, orientation);
  } catch (...) {
    delete use;
    throw;
  }
  return use;
}

ZYLSubdEdgeCurve* ZYLCXEdgeDomain::InsertEdge(ZYLCXEdge* edge, uint32_t rank, short orientation) {
  RequireLoop(this);
  const int32_t count = GetNbRingUses();
  if (rank < 1 || rank > static_cast<uint32_t>(count) + 1u) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, LoopSource, 560);
  if (!_firstEdge) return AddEdgeImpl(edge, orientation);
  const bool reversed = ReadsBackward() != 0;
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
    use = AddEdgeImpl(edge, orientation);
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
  // A wire closes its boundary once: its open ends stay free.
  if (IsWire() == 1) {
    if (GetSubdDebug()->GetDumpEdge()) SubdDump();
    if (_done != 1) {
      CloseBoundary();
      SetDone(1);
    }
    return;
  }
  RequireLoop(this);
  if (_firstEdge) {
    // The ring runs the other way when its first use does not lead to the
    // next (a ring of one compares its own ends).
    ZYLSubdBoundingEdge* next = _firstEdge->GetNextInEdgeDomain();
    if (ClassOf(LimitVsEdgeDomain(_firstEdge, false)) != ClassOf(LimitVsEdgeDomain(next, true))) ChainReverse();
  }
  Close();
  SetDone(1);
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

bool ZYLCXEdgeDomain::LeavesParameterGap(double tolerance) const {
  RequireLoop(this);
  if (!IsClosed() || !_firstEdge) return false;
  // The parameters on the use's p-curve where the loop reaches its start
  // (start) or its end; false when they are not known.
  const auto limitParam = [](const ZYLSubdBoundingEdge* use, const ZYLPCurve* pcurve, bool start,
                             ZYLSurParam& param) {
    ZYLSubdBoundingVertex* vertex = LimitVsEdgeDomain(use, start);
    auto* point = vertex ? dynamic_cast<ZYLPointOnEdgeCurve*>(vertex->GetSupportPoint()) : nullptr;
    ZYLCrvParam t;
    if (!point || !point->GetParamOnCurve(pcurve, t)) return false;
    pcurve->EvalParam(t, param);
    return true;
  };
  const ZYLSurface* surface = nullptr;
  const ZYLSubdBoundingEdge* use = _firstEdge;
  do {
    const ZYLSubdBoundingEdge* next = use->GetNextInEdgeDomain();
    const ZYLPCurve* pcurve = RetrievePCurve(use, surface);
    if (!pcurve || !next) return false;
    if (!surface) surface = pcurve->GetSurface();
    const ZYLPCurve* nextPCurve = RetrievePCurve(next, surface);
    if (!surface || pcurve->GetSurface() != surface || !nextPCurve || nextPCurve->GetSurface() != surface)
      return false;
    ZYLSurParam end, start;
    if (!limitParam(use, pcurve, false, end) || !limitParam(next, nextPCurve, true, start)) return false;
    if (ZYLSurfaceParamGap(surface, end, start, tolerance)) return true;
    use = next;
  } while (use != _firstEdge);
  return false;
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
  // A loop running against its face encloses the other side.
  return _oriVsFace == -1 ? -sum : sum;
}
