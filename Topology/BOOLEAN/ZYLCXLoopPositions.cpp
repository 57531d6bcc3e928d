// A loop of a subdivision face in its surface's parameter plane: where a
// point, an edge or another loop lies against it, and which way it turns.
// The uses are read once per call in ring order into three arrays (p-curve,
// start and end parameters along the domain) handed to the platform's
// point-in-loop and loop-orientation operators; the operators are owned by
// the call and go on every exit. The same file holds the loop against the
// disconnectors, its complexity, its checks and its unlinking.
#include <memory>
#include <string>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLOrientationLoop.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPositionPtLoop.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeChecks.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXLoopPositionsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLCXLoop";

[[noreturn]] void ZYLCXLoopPositionsRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLCXLoopPositionsSource, line);
}

// The uses of a loop flattened for the operators, in ring order.
struct ZYLCXLoopPositionsChain {
  std::vector<ZYLSubdBoundingEdge*> uses;
  std::vector<ZYLPCurve*> curves;
  std::vector<ZYLCrvParam> starts, ends;
};

// The parameter on pcurve of a vertex's point on edge curve.
ZYLCrvParam ZYLCXLoopPositionsParam(ZYLSubdBoundingVertex* vertex, const ZYLPCurve* pcurve, int line) {
  auto* point = vertex ? dynamic_cast<ZYLPointOnEdgeCurve*>(vertex->GetSupportPoint()) : nullptr;
  ZYLCrvParam param;
  if (!point || !point->GetParamOnCurve(pcurve, param)) ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, line);
  return param;
}

void ZYLCXLoopPositionsFill(const ZYLCXEdgeDomain& loop, ZYLCXLoopPositionsChain& chain) {
  const int32_t count = loop.GetNbRingUses();
  ZYLSubdBoundingEdge* first = loop.GetFirstEdge();
  if (!first) ZYLCXLoopPositionsRaise(ZYLSubdErrEmptyLoop, 60);
  chain.uses.reserve(static_cast<size_t>(count));
  ZYLSubdBoundingEdge* use = first;
  int32_t gaps = 0;
  do {
    // A gap of a hermetic loop (a virtual edge) has no p-curve: the
    // operators step straight across it, from the end of the use before
    // to the start of the use after, as the gap runs.
    if (dynamic_cast<ZYLSubdVirtualEdge*>(use)) {
      ++gaps;
      use = use->GetNextInEdgeDomain();
      continue;
    }
    ZYLPCurve* pcurve = use->RetrievePCurve();
    if (!pcurve) ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, 66);
    const ZYLCrvParam s = ZYLCXLoopPositionsParam(use->GetStartVertex(), pcurve, 67);
    const ZYLCrvParam e = ZYLCXLoopPositionsParam(use->GetEndVertex(), pcurve, 68);
    const bool along = use->GetOriVsEdgeDomain() != -1;
    chain.uses.push_back(use);
    chain.curves.push_back(pcurve);
    chain.starts.push_back(along ? s : e);
    chain.ends.push_back(along ? e : s);
    use = use->GetNextInEdgeDomain();
  } while (use && use != first);
  if (static_cast<int32_t>(chain.uses.size()) + gaps != count || chain.uses.empty())
    ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, 76);
}

// A point found on the loop's frontier lies farther than the resolution in
// space from the frontier point named: a warning on the standard output.
void ZYLCXLoopPositionsWarnBoundary(const ZYLSurface& surface, const ZYLSurParam& point, ZYLSubdBoundingEdge& edge,
                                    const ZYLCrvParam& param, double resolution) {
  ZYLPCurve* pcurve = edge.RetrievePCurve();
  if (!pcurve) return;
  ZYLSurParam onEdge;
  pcurve->EvalParam(param, onEdge);
  const ZYLMathPoint wanted = surface.EvalPoint(point);
  const ZYLMathPoint found = surface.EvalPoint(onEdge);
  const double distance = wanted.DistanceTo(found);
  if (distance <= resolution) return;
  ZYLCXCell* cell = edge.GetClass();
  ZYLKRNOutput::GetStandardOutput()
      << "  ************** WARNING : PointFace Boundary en difficulte! ************** \n"
      << "Point a positionner : " << wanted << "\n"
      << "Point sur le bord [" << (cell ? cell->GetPersistentTag() : 0u) << "] : " << found << "\n"
      << " => Distance = " << distance << "\n";
}

}  // namespace

int ZYLCXEdgeDomain::MathematicalCalculatePosition(const ZYLSurParam& point, ZYLSubdBoundingEdge*& edge,
                                                   ZYLCrvParam& param) {
  if (!::IsFactorySet()) ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, 84);
  ZYLGeoFactory* factory = ::GetFactory();
  const double resolution = factory->GetResolution();
  ZYLSubdBoundingBox* box = CalculateBoxOnSupport();
  ZYLSubdBoundingBoxUV* uv = box ? box->GetUV() : nullptr;
  if (!uv) ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, 89);
  ZYLSurface* surface = uv->GetSurface() ? uv->GetSurface() : RetrieveSurface();
  if (uv->Contains(point, surface->ComputeParamTolerance(point, resolution)) != ZYLSubdTrue) return ZYLSubdPosOut;

  ZYLCXLoopPositionsChain chain;
  ZYLCXLoopPositionsFill(*this, chain);
  ZYLPositionPtLoop position(factory, point, static_cast<int>(chain.curves.size()), chain.curves.data(),
                             chain.starts.data(), chain.ends.data(), resolution / 2);
  position.SetBoxUV(*uv->GetGeometricBox());
  position.Run();
  switch (position.GetPosition()) {
    case 1:
      return ZYLSubdPosIn;
    case -1:
      return ZYLSubdPosOut;
    case 0: {
      int index = -1;
      position.GetPositionOnFrontier(index, param);
      if (index < 0 || index >= static_cast<int>(chain.uses.size())) ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, 107);
      edge = chain.uses[static_cast<size_t>(index)];
      if (GetSubdDebug()->GetCheck()) ZYLCXLoopPositionsWarnBoundary(*surface, point, *edge, param, resolution);
      return ZYLSubdPosBoundary;
    }
    default:
      ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, 112);
  }
}

int ZYLCXEdgeDomain::MathematicalCalculatePosition(ZYLSubdEdge* edge) {
  constexpr double middle = 0.5;
  if (!edge) ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, 118);
  ZYLSurParam uv;
  edge->EvaluateGeometricalMiddle(middle, uv);
  ZYLSubdBoundingEdge* met = nullptr;
  ZYLCrvParam param;
  const int position = MathematicalCalculatePosition(uv, met, param);
  if (position != ZYLSubdPosIn && position != ZYLSubdPosOut) ZYLCXLoopPositionsRaise(ZYLSubdErrInvalidPosition, 124);
  return position;
}

int ZYLCXEdgeDomain::MathematicalCalculatePosition(ZYLCXEdgeDomain* loop) {
  if (!loop || !loop->GetFirstEdge()) ZYLCXLoopPositionsRaise(ZYLSubdErrEmptyLoop, 129);
  ZYLSubdBoundingEdge* first = loop->GetFirstEdge();
  ZYLSubdBoundingEdge* use = first;
  int position = ZYLSubdPosUnknown;
  do {
    position = MathematicalCalculatePosition(use);
    if (position == ZYLSubdPosIn || position == ZYLSubdPosOut) return position;
    use = use->GetNextInEdgeDomain();
  } while (use && use != first);
  return position;
}

ZYLSubdBoolean ZYLCXEdgeDomain::MathematicalCalculateOrientation() {
  if (!::IsFactorySet()) ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, 142);
  ZYLCXLoopPositionsChain chain;
  ZYLCXLoopPositionsFill(*this, chain);
  ZYLOrientationLoop orientation(::GetFactory(), static_cast<int>(chain.curves.size()),
                                 chain.curves.data(), chain.starts.data(), chain.ends.data());
  orientation.Run();
  switch (orientation.GetOrientation()) {
    case 1:
      return ZYLSubdTrue;
    case -1:
      return ZYLSubdFalse;
    default:
      ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, 154);
  }
}


namespace {

// Calls visit on every edge of the ring, in ring order from the first,
// until it answers true; the gaps of a hermetic loop (no concrete edge, no
// support) are passed. Answers whether visit stopped the walk.
template <class Visit>
bool ZYLCXLoopPositionsForEachEdge(const ZYLCXEdgeDomain& loop, Visit visit) {
  ZYLSubdBoundingEdge* first = loop.GetFirstEdge();
  ZYLSubdBoundingEdge* use = first;
  while (use) {
    ZYLSubdBoundingEdge* next = use->GetNextInEdgeDomain();
    if (!dynamic_cast<ZYLSubdVirtualEdge*>(use) && visit(use)) return true;
    use = next == first ? nullptr : next;
  }
  return false;
}

// The same for a visit that never stops the walk.
template <class Visit>
void ZYLCXLoopPositionsForEachUse(const ZYLCXEdgeDomain& loop, Visit visit) {
  ZYLCXLoopPositionsForEachEdge(loop, [&](ZYLSubdBoundingEdge* use) {
    visit(use);
    return false;
  });
}

// The use as an edge curve: every use of a loop is one (0x2000d otherwise).
ZYLSubdEdgeCurve* ZYLCXLoopPositionsCurve(ZYLSubdBoundingEdge* use, int line) {
  auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(use);
  if (!curve) ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, line);
  return curve;
}

// A position against the 2D disconnector joined to the one found so far:
// unset answers change nothing, a decided answer settles an unset, unknown
// or boundary value, boundary and unknown answers leave a decided value,
// in against out is incoherent.
ZYLSubdPosition ZYLCXLoopPositionsJoin(ZYLSubdPosition current, ZYLSubdPosition answer) {
  if (answer == ZYLSubdPosUnset) return current;
  if (current == ZYLSubdPosUnset || current == ZYLSubdPosUnknown || current == answer) return answer;
  if (current == ZYLSubdPosBoundary) return answer;
  if (answer == ZYLSubdPosBoundary || answer == ZYLSubdPosUnknown) return current;
  ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, __LINE__);
}

// A use's own check: that of the subdivision edges of its concrete edge
// (the edge occurrences have no check of their own).
void ZYLCXLoopPositionsCheckUse(ZYLSubdBoundingEdge* use) {
  ZYLSubdCheckOccurenceEdge("ZYLCXEdgeDomain::SubdCheck", use, 0);
}

// The check of the ring's junctions (end of a use, start of the next one
// along the domain); nothing on a hermetic domain. Each use is checked too
// unless temporary subdivision results remain.
void ZYLCXLoopPositionsCheckJunctions(ZYLCXEdgeDomain& loop) {
  if (loop.IsHermetic() == ZYLSubdTrue) return;
  ZYLSubdParameters* parameters = GetParameters();
  const bool temporary = parameters && parameters->GetTemporarySubdRemaining() != 0;
  const double resolution = ::IsFactorySet() ? ::GetFactory()->GetResolution() : ZYLGeoResolution;
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  ZYLSubdBoundingEdge* first = loop.GetFirstEdge();
  ZYLSubdBoundingEdge* use = first;
  while (use) {
    ZYLSubdBoundingEdge* next = use->GetNextInEdgeDomain();
    if (!next) ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdBoundingVertex* end = nullptr;
    ZYLSubdBoundingVertex* ignored = nullptr;
    ZYLSubdBoundingVertex* start = nullptr;
    use->RetrieveLimitsVsEdgeDomain(&ignored, &end);
    next->RetrieveLimitsVsEdgeDomain(&start, &ignored);
    if (!end || !start) ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, __LINE__);
    if (next == first) {
      ZYLPoint* a = end->GetSupportPoint();
      ZYLPoint* b = start->GetSupportPoint();
      if (!a || !b) ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, __LINE__);
      if (a->GetMathPoint().DistanceTo(b->GetMathPoint()) >= resolution) {
        // An open chain: its last use is checked and the walk stops.
        if (!temporary) ZYLCXLoopPositionsCheckUse(use);
        return;
      }
    }
    if (end->GetClass() != start->GetClass()) {
      out << "EdgeDomain [" << loop.GetPersistentTag() << "] : Classes de vertex KO\n";
      ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, __LINE__);
    }
    if (end->GetAdjacentVertex() != start || start->GetAdjacentVertex() != end) {
      if (!temporary) {
        out << "EdgeDomain [" << loop.GetPersistentTag() << "] : Liens d'adjacence KO\n";
        ZYLTopRaise(new ZYLSubdCheckIntError(ZYLSubdErrInvalidPosition), ZYLCXLoopPositionsSource, __LINE__);
      }
      if (!end->GetTwinData() != !start->GetTwinData()) ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, __LINE__);
      if (end->GetTwinData() && (end->GetTwin() != start || start->GetTwin() != end)) {
        out << "EdgeDomain [" << loop.GetPersistentTag() << "] : Liens Twin KO\n";
        ZYLTopRaise(new ZYLSubdCheckIntError(ZYLSubdErrInvalidPosition), ZYLCXLoopPositionsSource, __LINE__);
      }
    }
    if (!temporary) ZYLCXLoopPositionsCheckUse(use);
    use = next == first ? nullptr : next;
  }
}

}  // namespace

ZYLSubdBoolean ZYLCXEdgeDomain::RetrieveOriVs3DFederator() {
  ZYLSubdFace* face = RetrieveFace();
  if (!face) ZYLCXLoopPositionsRaise(ZYLSubdErrLinkBroken, __LINE__);
  return ZYLSubdOrientationProduct(face->RetrieveOriVsMaterial(), GetOriVsFace());
}

ZYLSubdPosition ZYLCXEdgeDomain::RetrievePositionVs2DDisconnector() {
  ZYLSubdPosition position = ZYLSubdPosUnset;
  ZYLCXLoopPositionsForEachUse(*this, [&](ZYLSubdBoundingEdge* use) {
    for (ZYLSubdBoundingVertex* vertex : {use->GetStartVertex(), use->GetEndVertex()}) {
      if (!vertex) ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, __LINE__);
      position = ZYLCXLoopPositionsJoin(position, vertex->RetrievePositionVs2DDisconnector());
    }
  });
  return position;
}

ZYLSubdPosition ZYLCXEdgeDomain::RetrievePositionVs3DDisconnector() {
  ZYLSubdPosition position = ZYLSubdPosUnset;
  const bool decided = ZYLCXLoopPositionsForEachEdge(*this, [&](ZYLSubdBoundingEdge* use) {
    position = use->RetrievePositionVs3DDisconnector();
    switch (position) {
      case ZYLSubdPosIn:
      case ZYLSubdPosOut:
        return true;
      case ZYLSubdPosUnknown:
      case ZYLSubdPosBoundary:
      case ZYLSubdPosUnset:
        return false;
      default:
        ZYLCXLoopPositionsRaise(ZYLSubdErrInvalidPosition, __LINE__);
    }
  });
  return decided ? position : ZYLSubdPosUnset;
}

void ZYLCXEdgeDomain::EvaluateXYZPointOutOfScar(ZYLMathPoint& point, ZYLSubdBoolean& found) {
  found = ZYLSubdFalse;
  ZYLCXLoopPositionsForEachEdge(*this, [&](ZYLSubdBoundingEdge* use) {
    ZYLCXLoopPositionsCurve(use, __LINE__)->EvaluateXYZPointOutOfScar(point, found);
    if (found != ZYLSubdTrue && found != ZYLSubdFalse) ZYLCXLoopPositionsRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    return found == ZYLSubdTrue;
  });
}

int64_t ZYLCXEdgeDomain::EvaluateComplexity() {
  int64_t complexity = 0;
  ZYLCXLoopPositionsForEachUse(*this, [&](ZYLSubdBoundingEdge* use) { complexity += use->EvaluateComplexity(); });
  return complexity;
}

void ZYLCXEdgeDomain::SubdCheck() {
  if (IsWire() == 1) {
    ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
    out << "\n" << ">>> WIRE[" << GetPersistentTag() << "] CHECK IN " << "\n";
    if (CheckWireSelfIntersection(nullptr)) {
      const std::string line(47, 'X');
      out << line.c_str() << "\n" << "XX CheckSelfIntersection : Wire " << GetPersistentTag() << "\n" << line.c_str() << "\n";
    }
    if (GetDone() != 1) ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, __LINE__);
    ZYLCXLoopPositionsCheckJunctions(*this);
    out << "<<< WIRE[" << GetPersistentTag() << "] CHECK OUT " << "\n";
    return;
  }
  ZYLSubdParameters* parameters = GetParameters();
  ZYLCXShell* shell = parameters ? parameters->GetActiveShell() : nullptr;
  if (shell) {
    ZYLCXLoopPositionsForEachUse(*this, [&](ZYLSubdBoundingEdge* use) {
      ZYLSubdEdgeCurve* adjacent = ZYLCXLoopPositionsCurve(use, __LINE__)->GetAdjacentEdge(shell, 0);
      // The two sides of a junction between faces lie opposite each other.
      if (adjacent && use->IsLeft() * adjacent->IsLeft() != ZYLSubdFalse)
        ZYLTopRaise(new ZYLSubdCheckIntError(ZYLSubdErrOccurenceNotInClass), ZYLCXLoopPositionsSource, __LINE__);
    });
  }
  ZYLCXLoopPositionsCheckJunctions(*this);
}

void ZYLCXEdgeDomain::DumpSubd() {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << "Loop[" << GetPersistentTag() << "], IsHermetic =" << static_cast<int>(IsHermetic()) << "\n";
  ZYLCXLoopPositionsForEachUse(*this, [&](ZYLSubdBoundingEdge* use) {
    ZYLSubdBoundingVertex* start = use->GetStartVertex();
    ZYLCXCell* vertex = start ? start->GetClass() : nullptr;
    ZYLCXCell* edge = use->GetClass();
    if (!vertex || !edge) ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, __LINE__);
    out << "V[" << vertex->GetPersistentTag() << "] ";
    if (start->GetMultiConfused() == ZYLSubdTrue) out << "(*) ";
    out << "E[" << edge->GetPersistentTag() << "] ";
    if (use->GetMultiConfused() == ZYLSubdTrue) out << "(*) ";
    out << "\n";
  });
}

void ZYLCXEdgeDomain::VisuLoop(int32_t red, int32_t green, int32_t blue) {
  ZYLCXLoopPositionsForEachUse(*this, [&](ZYLSubdBoundingEdge* use) { use->VisuEdgeGeometry(red, green, blue); });
}

void ZYLCXEdgeDomain::Destroy(ZYLSubdArrayOccurenceP*) {
  if (IsHermetic() == ZYLSubdTrue) ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, __LINE__);
}
