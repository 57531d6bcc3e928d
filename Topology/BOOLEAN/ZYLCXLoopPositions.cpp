// A loop of a subdivision face in its surface's parameter plane: where a
// point, an edge or another loop lies against it, and which way it turns.
// The uses are read once per call in ring order into three arrays (p-curve,
// start and end parameters along the domain) handed to the platform's
// point-in-loop and loop-orientation operators; the operators are owned by
// the call and go on every exit. The same file holds the loop against the
// disconnectors, its complexity, its checks and its unlinking.
#include <memory>
#include <vector>

#include "ZYLCXDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLOrientationLoop.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPositionPtLoop.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdEdge.h"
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
  do {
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
  if (static_cast<int32_t>(chain.uses.size()) != count) ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, 76);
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

ZYLSubdBoolean ZYLCXEdgeDomain::CheckIntersection(ZYLCXEdgeDomain* other) {
  if (!other || other == this) ZYLCXLoopPositionsRaise(ZYLSubdErrAbort, 160);
  // Two uses of one concrete edge meet, geometry aside.
  for (ZYLSubdBoundingEdge* a = GetFirstEdge(); a;
       a = a->GetNextInEdgeDomain() == GetFirstEdge() ? nullptr : a->GetNextInEdgeDomain())
    for (ZYLSubdBoundingEdge* b = other->GetFirstEdge(); b;
         b = b->GetNextInEdgeDomain() == other->GetFirstEdge() ? nullptr : b->GetNextInEdgeDomain())
      if (a->GetClass() && a->GetClass() == b->GetClass()) return ZYLSubdTrue;
  ZYLSurface* surface = RetrieveSurface();
  ZYLCXLoopPositionsChain mine, its;
  ZYLCXLoopPositionsFill(*this, mine);
  ZYLCXLoopPositionsFill(*other, its);
  // The ends two uses share are known meeting points.
  for (ZYLSubdBoundingEdge* a : mine.uses)
    for (ZYLSubdBoundingEdge* b : its.uses) {
      ZYLSubdArrayPointOnEdgeCurveP known(4);
      ComputeAuthorizedPOECSForIntersection(a, b, &known, nullptr);
      if (a->CheckGeometricIntersection(surface, b, &known)) return ZYLSubdTrue;
    }
  return ZYLSubdFalse;
}

ZYLSubdBoolean ZYLCXEdgeDomain::RetrieveOriVs3DFederator() { ZYLCXLoopPositionsRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdPosition ZYLCXEdgeDomain::RetrievePositionVs2DDisconnector() {
  ZYLCXLoopPositionsRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdPosition ZYLCXEdgeDomain::RetrievePositionVs3DDisconnector() {
  ZYLCXLoopPositionsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLCXEdgeDomain::EvaluateXYZPointOutOfScar(ZYLMathPoint&, ZYLSubdBoolean&) {
  ZYLCXLoopPositionsRaise(ZYLSubdErrToDo, __LINE__);
}

int64_t ZYLCXEdgeDomain::EvaluateComplexity() { ZYLCXLoopPositionsRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLCXEdgeDomain::SubdCheck() { ZYLCXLoopPositionsRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLCXEdgeDomain::DumpSubd() { ZYLCXLoopPositionsRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLCXEdgeDomain::VisuLoop(int32_t, int32_t, int32_t) { ZYLCXLoopPositionsRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLCXEdgeDomain::Destroy(ZYLSubdArrayOccurenceP*) { ZYLCXLoopPositionsRaise(ZYLSubdErrToDo, __LINE__); }
