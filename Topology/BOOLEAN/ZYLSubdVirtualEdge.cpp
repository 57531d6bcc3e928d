// Virtual edges (gaps): boxes, the double dispatch and the 2D intersection
// of a gap by an edge or by another gap.
//
// The gap's passage in the surface's parameters is the straight segment
// between the (u, v) of the vertices adjacent to its ends. It is
// intersected as a p-line made for the call (removed from the factory with
// the operator on every exit); a crossing must lie at an end of the gap,
// since a gap only closes a junction where two uses already meet, or on a
// gap that is one point of space (a pole), taken at its nearer end.
#include <cmath>
#include <memory>
#include <utility>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLConfusionPropagationGap.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLIntersectionPCrvPCrv.h"
#include "ZYLKRNOutput.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdRecords.h"
#include "ZYLSubdVertex.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdVirtualEdgeSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdVirtualEdge";

[[noreturn]] void ZYLSubdVirtualEdgeRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdVirtualEdgeSource, line);
}

// The vertex adjacent to an end of the gap (0x2000d without one).
ZYLSubdBoundingVertex* ZYLSubdVirtualEdgeAdjacent(ZYLSubdBoundingVertex* end, int line) {
  ZYLSubdBoundingVertex* adjacent = end ? end->GetAdjacentVertex() : nullptr;
  if (!adjacent) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, line);
  return adjacent;
}

// The (u, v) of the vertex adjacent to an end of the gap.
ZYLSurParam ZYLSubdVirtualEdgeUV(ZYLSubdBoundingVertex* end, int line) {
  ZYLSurParam uv;
  ZYLSubdVirtualEdgeAdjacent(end, line)->EvaluateUV(uv);
  return uv;
}

double ZYLSubdVirtualEdgeDistance(const ZYLSurParam& a, const ZYLSurParam& b) {
  return std::hypot(a.GetParamU() - b.GetParamU(), a.GetParamV() - b.GetParamV());
}

// The parameter of point on curve (0x2000d when it has none).
double ZYLSubdVirtualEdgeParam(ZYLPointOnEdgeCurve* point, ZYLCurve* curve, int line) {
  ZYLCrvParam param;
  if (!point || !ZYLSubdParamOfPOEC(point, curve, param)) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, line);
  return param.GetParam();
}

// The span box of an occurrence's box (0x2000d without one).
ZYLSubdBoundingBoxS* ZYLSubdVirtualEdgeSpan(ZYLSubdEdge* edge, int line) {
  ZYLSubdBoundingBox* box = edge->CalculateBoxOnSupport();
  ZYLSubdBoundingBoxS* span = box ? box->GetS() : nullptr;
  if (!span || !span->GetSminSupportPoint() || !span->GetSmaxSupportPoint()) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, line);
  return span;
}

// Whether the two parameter boxes meet: 1 yes, -1 no, else 0x2000d.
bool ZYLSubdVirtualEdgeBoxesMeet(ZYLSubdBoundingBoxS* mine, ZYLSubdBoundingBoxS* its, int line) {
  if (!mine->GetUV() || !its->GetUV()) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, line);
  const ZYLSubdBoolean meet = mine->GetUV()->IsIntersectedBy(*its->GetUV());
  if (meet == ZYLSubdFalse) return false;
  if (meet != ZYLSubdTrue) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, line);
  return true;
}

// The gap's passage on surface from a to b as a p-line of the factory,
// removed when the scope ends (null for a passage shorter than the
// resolution: it crosses nothing).
class ZYLSubdVirtualEdgePassage {
 public:
  ZYLSubdVirtualEdgePassage(ZYLGeoFactory* factory, ZYLSurface* surface, const ZYLSurParam& a, const ZYLSurParam& b)
      : _factory(factory), _length(ZYLSubdVirtualEdgeDistance(a, b)) {
    if (_length > factory->GetResolution()) _line = factory->CreatePLine(surface, a, b);
  }
  ~ZYLSubdVirtualEdgePassage() {
    if (_line) _factory->Remove(static_cast<ZYLKRNObject*>(_line), 0);
  }
  ZYLSubdVirtualEdgePassage(const ZYLSubdVirtualEdgePassage&) = delete;
  ZYLSubdVirtualEdgePassage& operator=(const ZYLSubdVirtualEdgePassage&) = delete;
  ZYLPCurve* Line() const { return _line; }
  ZYLCrvLimits Limits() const { return ZYLCrvLimits(0, _length); }

 private:
  ZYLGeoFactory* _factory;
  double _length;
  ZYLPLine* _line = nullptr;
};

// Where uv lies on the gap from a to b: at its start (1) or end (2) within
// tolerance; anywhere else raises 0x2000d.
ZYLSubdLocationOnSupport ZYLSubdVirtualEdgeLocate(const ZYLSurParam& uv, const ZYLSurParam& a, const ZYLSurParam& b,
                                                  double tolerance, int line) {
  const double toStart = ZYLSubdVirtualEdgeDistance(uv, a);
  const double toEnd = ZYLSubdVirtualEdgeDistance(uv, b);
  if (toStart <= tolerance && toStart <= toEnd) return ZYLSubdLocationStart;
  if (toEnd <= tolerance) return ZYLSubdLocationEnd;
  ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, line);
}

// Where a solution lies on a gap whose passage from a to b is one point of
// space (a pole, where the parameters run along the degenerate side of the
// surface): anywhere on the passage it is at that point, at the end it is
// nearer to in the parameters; elsewhere in space it raises 0x2000d, as
// does a gap of two places.
ZYLSubdLocationOnSupport ZYLSubdVirtualEdgeLocateAtPole(const ZYLSurParam& uv, const ZYLSurParam& a,
                                                        const ZYLSurParam& b, const ZYLMathPoint& point,
                                                        const ZYLMathPoint& start, const ZYLMathPoint& end,
                                                        double tolerance, int line) {
  if ((start - end).Norm() > tolerance || (point - start).Norm() > tolerance)
    ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, line);
  return ZYLSubdVirtualEdgeDistance(uv, a) <= ZYLSubdVirtualEdgeDistance(uv, b) ? ZYLSubdLocationStart
                                                                                : ZYLSubdLocationEnd;
}

// Removes the operator on every exit.
using ZYLSubdVirtualEdgeOperator = std::unique_ptr<ZYLIntersectionPCrvPCrv>;

// A pair of intersection vertices at a gap's end where either curve runs
// along the other there (signature 3 or 4): at an end the side the other
// curve leaves to is not known, so neither vertex keeps a crossing (as
// for two edges that meet so at an end of either). Every solution on a gap
// lies at one of its ends.
void ZYLSubdVirtualEdgeForgetEndCrossing(ZYLSubdIntersectionVertex* vertex) {
  const auto along = [](ZYLSubdIntersectionVertex* v) {
    return v && (v->GetGeometricSign() == ZYLPCrvSignSameDirection ||
                 v->GetGeometricSign() == ZYLPCrvSignOppositeDirection);
  };
  ZYLSubdIntersectionVertex* twin = vertex->GetInter();
  if (!along(vertex) && !along(twin)) return;
  vertex->SetGeometricCrossing(ZYLCrossingUnknown);
  if (twin) twin->SetGeometricCrossing(ZYLCrossingUnknown);
}

}  // namespace

ZYLCGAMEM_DEFINE_POOL(ZYLSubdVirtualEdge, 50)

ZYLSubdVirtualEdge::ZYLSubdVirtualEdge(ZYLSubdBoundingVertex* start, ZYLSubdBoundingVertex* end) {
  LinkStart(start);
  LinkEnd(end);
}

ZYLSubdVirtualEdge::~ZYLSubdVirtualEdge() { delete _gapData; }

void ZYLSubdVirtualEdge::SetGapData(ZYLSubdGapData* data) {
  if (data == _gapData) return;
  delete _gapData;
  _gapData = data;
}

ZYLSubdBoolean ZYLSubdVirtualEdge::Is2DGap() {
  ZYLSubdBoundingEdge* previous = GetPreviousInEdgeDomain();
  ZYLSubdBoundingEdge* next = GetNextInEdgeDomain();
  if (!previous || !next || previous == this || next == this) return ZYLSubdFalse;
  // The neighbours' p-curves, their support's own or among the components
  // of their edge curves (an edge of a model stands on an edge curve).
  ZYLPCurve* before = previous->RetrievePCurve();
  ZYLPCurve* after = next->RetrievePCurve();
  return before && after && before->GetSurface() == after->GetSurface() ? ZYLSubdTrue : ZYLSubdFalse;
}

ZYLSurface* ZYLSubdVirtualEdge::RetrieveSurface() {
  return ZYLSubdVirtualEdgeAdjacent(GetStartVertex(), 40)->RetrieveSurface();
}

ZYLCurve* ZYLSubdVirtualEdge::HasParametricSupport() {
  if (GetSupportCurve()) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 45);
  return nullptr;
}

void ZYLSubdVirtualEdge::AttachPCurve(ZYLPCurve*) { ZYLSubdVirtualEdgeRaise(ZYLSubdErrVirtualMethodCallIllegal, 49); }

ZYLEdgeCurve* ZYLSubdVirtualEdge::RetrieveEdgeCurve(short*) {
  ZYLSubdVirtualEdgeRaise(ZYLSubdErrVirtualMethodCallIllegal, 52);
}

void ZYLSubdVirtualEdge::BuildCutVertices(ZYLSubdIntersectionVertex*, ZYLSubdBoundingVertex**,
                                          ZYLSubdBoundingVertex**) {
  ZYLSubdVirtualEdgeRaise(ZYLSubdErrVirtualMethodCallIllegal, 57);
}

void ZYLSubdVirtualEdge::EliminateIntersectionRedondancy2x1() {
  if (!GetStartVertex() || !GetEndVertex()) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 61);
  GetStartVertex()->EliminateIntersectionRedondancy2x1();
  GetEndVertex()->EliminateIntersectionRedondancy2x1();
}

void ZYLSubdVirtualEdge::EliminateIntersectionRedondancy2x1FromWire() {
  if (!GetStartVertex() || !GetEndVertex()) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 67);
  GetStartVertex()->EliminateIntersectionRedondancy2x1FromWire();
  GetEndVertex()->EliminateIntersectionRedondancy2x1FromWire();
}

// --- boxes

ZYLSubdBoundingBox* ZYLSubdVirtualEdge::CalculateBoxOnSupport() {
  if (ZYLSubdBoundingBox* box = GetBox()) return box;
  if (Is2DGap() != ZYLSubdTrue) return Calculate3DEdgeBox();
  ZYLPointOnEdgeCurve* start = GetStartVertex() ? GetStartVertex()->ReturnPOEC() : nullptr;
  ZYLPointOnEdgeCurve* end = GetEndVertex() ? GetEndVertex()->ReturnPOEC() : nullptr;
  if (!start || !end) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 78);
  ZYLSubdBoundingVertex* first = ZYLSubdVirtualEdgeAdjacent(GetStartVertex(), 79);
  ZYLPCurve* pcurve = first->RetrievePCurve();
  const ZYLSurParam a = ZYLSubdVirtualEdgeUV(GetStartVertex(), 81);
  const ZYLSurParam b = ZYLSubdVirtualEdgeUV(GetEndVertex(), 82);
  const ZYLSurLimits rectangle(std::min(a.GetParamU(), b.GetParamU()), std::min(a.GetParamV(), b.GetParamV()),
                               std::max(a.GetParamU(), b.GetParamU()), std::max(a.GetParamV(), b.GetParamV()));
  auto box = std::make_unique<ZYLSubdBoundingBoxS>(start, end);
  box->SetUV(new ZYLSubdBoundingBoxUV(rectangle, pcurve->GetSurface()));
  SetBox(box.get());
  return box.release();
}

ZYLSubdBoundingBox* ZYLSubdVirtualEdge::Calculate3DEdgeBox() {
  if (ZYLSubdBoundingBox* box = GetBox()) return box;
  ZYLPointOnEdgeCurve* start = GetStartVertex() ? GetStartVertex()->ReturnPOEC() : nullptr;
  ZYLPointOnEdgeCurve* end = GetEndVertex() ? GetEndVertex()->ReturnPOEC() : nullptr;
  if (!start || !end) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 95);
  ZYLMathBox space;
  space.AddInside(start->GetMathPoint());
  space.AddInside(end->GetMathPoint());
  auto box = std::make_unique<ZYLSubdBoundingBoxS>(start, end);
  auto uv = std::make_unique<ZYLSubdBoundingBoxUV>();
  uv->SetXYZ(new ZYLSubdBoundingBoxXYZ(space));
  box->SetUV(uv.release());
  SetBox(box.get());
  return box.release();
}

// --- double dispatch

void ZYLSubdVirtualEdge::Separate(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* pieces) {
  if (!other) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 111);
  if (other->IsSeparatedByVirtualEdge(this, pieces) == ZYLSubdStatusReplaced) {
    other->Isolate();
    delete other;
  }
}

void ZYLSubdVirtualEdge::Position(ZYLSubdOccurence* other, ZYLSubdPosition& position) {
  if (!other) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 119);
  position = other->IsPositionnedByVirtualEdge(this);
}

void ZYLSubdVirtualEdge::IntersectGeometry(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* results) {
  if (!other) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 124);
  other->IsIntersectedByVirtualEdge(this, results);
}

// --- 2D intersection

void ZYLSubdVirtualEdge::IsIntersectedByEdge(ZYLSubdEdge* asker, ZYLSubdArrayOccurenceP* results) {
  if (!asker) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 131);
  const ZYLSubdBoolean flat = Is2DGap();
  if (flat != ZYLSubdTrue && flat != ZYLSubdFalse) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 133);
  if (flat != ZYLSubdTrue) return;
  ZYLPCurve* its = asker->RetrievePCurve();
  ZYLPCurve* mine = ZYLSubdVirtualEdgeAdjacent(GetStartVertex(), 136)->RetrievePCurve();
  if (its && mine && its->GetSurface() == mine->GetSurface()) IsIntersected2DByEdge(asker, results);
}

void ZYLSubdVirtualEdge::IsIntersected2DByEdge(ZYLSubdEdge* asker, ZYLSubdArrayOccurenceP* results) {
  if (!asker || !results) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 141);
  ZYLSubdBoundingBoxS* mine = ZYLSubdVirtualEdgeSpan(this, 142);
  ZYLSubdBoundingBoxS* its = ZYLSubdVirtualEdgeSpan(asker, 143);
  if (!ZYLSubdVirtualEdgeBoxesMeet(mine, its, 144)) return;

  ZYLPCurve* pcurve = asker->RetrievePCurve();
  if (!pcurve) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 147);
  ZYLPointOnEdgeCurve* low = its->GetSminSupportPoint();
  ZYLPointOnEdgeCurve* high = its->GetSmaxSupportPoint();
  const ZYLSurParam a = ZYLSubdVirtualEdgeUV(GetStartVertex(), 150);
  const ZYLSurParam b = ZYLSubdVirtualEdgeUV(GetEndVertex(), 151);

  const ZYLSubdBoolean conditional = GetParameters()->GetConditionalEdgeIntersection();
  if (conditional == ZYLSubdTrue) {
    ZYLPointOnEdgeCurve *start = nullptr, *end = nullptr;
    asker->HasAlreadyIntersection(this, start, end);
    if (start || end) return;
  }

  ZYLGeoFactory* factory = ::GetFactory();
  const double tolerance = factory->GetResolution();
  const ZYLSubdVirtualEdgePassage passage(factory, pcurve->GetSurface(), a, b);
  if (!passage.Line()) return;
  const double t0 = ZYLSubdVirtualEdgeParam(low, pcurve, 163);
  const double t1 = ZYLSubdVirtualEdgeParam(high, pcurve, 164);
  ZYLSubdVirtualEdgeOperator op(new ZYLIntersectionPCrvPCrv(
      factory, pcurve, ZYLCrvLimits(std::min(t0, t1), std::max(t0, t1)), passage.Line(), passage.Limits(), 1));
  op->Run();
  auto* edgeCurve = low->GetEdgeCurve();
  ZYLPointOnEdgeCurve* gapStart = GetStartVertex()->ReturnPOEC();
  ZYLPointOnEdgeCurve* gapEnd = GetEndVertex()->ReturnPOEC();
  if (!gapStart || !gapEnd) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 178);
  int32_t crossings = 0;
  for (op->BeginningPoint(); op->NextPoint();) {
    ++crossings;
    ZYLSurParam uv;
    op->GetPointSurParam(uv);
    ZYLPointOnEdgeCurve* point = op->GetPointOnEdgeCurve(edgeCurve, 1);
    if (!point) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 178);
    const bool atAnEnd = std::min(ZYLSubdVirtualEdgeDistance(uv, a), ZYLSubdVirtualEdgeDistance(uv, b)) <= tolerance;
    const ZYLSubdLocationOnSupport location =
        atAnEnd ? ZYLSubdVirtualEdgeLocate(uv, a, b, tolerance, 174)
                : ZYLSubdVirtualEdgeLocateAtPole(uv, a, b, point->GetMathPoint(), gapStart->GetMathPoint(),
                                                 gapEnd->GetMathPoint(), tolerance, 174);
    ZYLSubdBoundingVertex* end = location == ZYLSubdLocationStart ? GetStartVertex() : GetEndVertex();
    ZYLPointOnEdgeCurve* endPoint = end->ReturnPOEC();
    if (!endPoint) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 178);
    ZYLSubdIntersectionVertex* vertex = ZYLSubdVertex::CreateLinkedIntersectionVertices(
        point, endPoint, pcurve, ZYLSubdVirtualEdgeAdjacent(end, 180)->RetrievePCurve(), ZYLSubdLocationNoGeometry,
        location, op->GetPointSignature(1), op->GetPointSignature(2), op->GetPointCrossing(1),
        op->GetPointCrossing(2), 1);
    ZYLSubdVirtualEdgeForgetEndCrossing(vertex);
    try {
      // A crossing at an end of the edge (an intersection edge starting on
      // the pole the gap stands for) is that end, not a cut of the edge
      // next to it: the point is confused with the end's and takes it.
      const ZYLMathPoint at = point->GetMathPoint();
      const bool atEdgeEnd = at.DistanceTo(low->GetMathPoint()) <= tolerance ||
                             at.DistanceTo(high->GetMathPoint()) <= tolerance;
      vertex->AdaptSupport(atEdgeEnd ? ZYLSubdTrue : ZYLSubdFalse, low, high);
    } catch (...) {
      // A pair whose set-up fails leaves nothing behind.
      ZYLSubdIntersectionVertex* twin = vertex->GetInter();
      vertex->Isolate();
      delete vertex;
      if (twin) {
        twin->Isolate();
        delete twin;
      }
      throw;
    }
    results->Add(vertex);
  }
  if (GetSubdDebug()->GetInter())
    ZYLKRNOutput::GetDebugOutput() << "          >   Nb Inter Franc Trou/Arete Initiale = " << crossings << "\n";
}

void ZYLSubdVirtualEdge::IsIntersectedByVirtualEdge(ZYLSubdVirtualEdge* asker, ZYLSubdArrayOccurenceP* results) {
  if (!asker) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 192);
  if (Is2DGap() != ZYLSubdTrue || asker->Is2DGap() != ZYLSubdTrue) return;
  if (RetrieveSurface() != asker->RetrieveSurface()) return;
  IsIntersected2DByVirtualEdge(asker, results);
}

void ZYLSubdVirtualEdge::IsIntersected2DByVirtualEdge(ZYLSubdVirtualEdge* asker, ZYLSubdArrayOccurenceP* results) {
  if (!asker || !results) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 199);
  ZYLSubdBoundingBoxS* mine = ZYLSubdVirtualEdgeSpan(this, 200);
  ZYLSubdBoundingBoxS* its = ZYLSubdVirtualEdgeSpan(asker, 201);
  if (!ZYLSubdVirtualEdgeBoxesMeet(mine, its, 202)) return;
  const ZYLSurParam a = ZYLSubdVirtualEdgeUV(GetStartVertex(), 203);
  const ZYLSurParam b = ZYLSubdVirtualEdgeUV(GetEndVertex(), 204);
  const ZYLSurParam c = ZYLSubdVirtualEdgeUV(asker->GetStartVertex(), 205);
  const ZYLSurParam d = ZYLSubdVirtualEdgeUV(asker->GetEndVertex(), 206);

  ZYLGeoFactory* factory = ::GetFactory();
  const double tolerance = factory->GetResolution();
  ZYLSurface* surface = RetrieveSurface();
  const ZYLSubdVirtualEdgePassage other(factory, surface, c, d);
  const ZYLSubdVirtualEdgePassage passage(factory, surface, a, b);
  if (!other.Line() || !passage.Line()) return;
  ZYLSubdVirtualEdgeOperator op(
      new ZYLIntersectionPCrvPCrv(factory, other.Line(), other.Limits(), passage.Line(), passage.Limits(), 1));
  op->Run();
  int32_t crossings = 0;
  for (op->BeginningPoint(); op->NextPoint();) {
    ++crossings;
    ZYLSurParam uv;
    op->GetPointSurParam(uv);
    const ZYLSubdLocationOnSupport here = ZYLSubdVirtualEdgeLocate(uv, a, b, tolerance, 223);
    const ZYLSubdLocationOnSupport there = ZYLSubdVirtualEdgeLocate(uv, c, d, tolerance, 224);
    ZYLSubdBoundingVertex* myEnd = here == ZYLSubdLocationStart ? GetStartVertex() : GetEndVertex();
    ZYLSubdBoundingVertex* itsEnd = there == ZYLSubdLocationStart ? asker->GetStartVertex() : asker->GetEndVertex();
    ZYLPointOnEdgeCurve* myPoint = myEnd->ReturnPOEC();
    ZYLPointOnEdgeCurve* itsPoint = there == ZYLSubdLocationStart ? its->GetSminSupportPoint() : its->GetSmaxSupportPoint();
    if (!myPoint || !itsPoint) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 229);
    ZYLSubdIntersectionVertex* vertex = ZYLSubdVertex::CreateLinkedIntersectionVertices(
        itsPoint, myPoint, ZYLSubdVirtualEdgeAdjacent(itsEnd, 231)->RetrievePCurve(),
        ZYLSubdVirtualEdgeAdjacent(myEnd, 232)->RetrievePCurve(), there, here, op->GetPointSignature(1),
        op->GetPointSignature(2), op->GetPointCrossing(1), op->GetPointCrossing(2), 1);
    ZYLSubdVirtualEdgeForgetEndCrossing(vertex);
    results->Add(vertex);
  }
  if (GetSubdDebug()->GetInter())
    ZYLKRNOutput::GetDebugOutput() << "          >   Nb Inter Franc Trou/Trou Initiale = " << crossings << "\n";
}

// --- confusion

ZYLSubdBoolean ZYLSubdVirtualEdge::CalculateConfusion(ZYLSubdEdge* other, ZYLPointOnEdgeCurve* first,
                                                      ZYLPointOnEdgeCurve* second, ZYLPointOnEdgeCurve* third,
                                                      ZYLPointOnEdgeCurve* fourth, ZYLSubdIntersectionVertex* vertex,
                                                      ZYLSubdConfusionLimitType type, ZYLSubdIntersectionVertex*& end,
                                                      ZYLPointOnEdgeCurve*& firstDistance,
                                                      ZYLPointOnEdgeCurve*& secondDistance, ZYLSubdBoolean& flag) {
  if (!other || !vertex) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 249);
  ZYLSubdIntersectionVertex* itsEnd = nullptr;
  const ZYLSubdBoolean answer =
      other->ConfusionIsCalculatedOnVirtualEdge(this, third, fourth, first, second, vertex->GetInter(),
                                                ZYLSubdConfusionLimitTypeSwap(type), itsEnd, secondDistance,
                                                firstDistance, flag);
  if (itsEnd) end = itsEnd->GetInter();
  return answer;
}

namespace {

// The sign of a side: its orientation against the material times the
// orientation the confusion-limit type gives it (2 when either is 2).
ZYLSubdBoolean ZYLSubdVirtualEdgeSign(ZYLSubdBoolean material, ZYLSubdBoolean fromType) {
  if (material == ZYLSubdUnset || fromType == ZYLSubdUnset) return ZYLSubdUnset;
  return static_cast<ZYLSubdBoolean>(material * fromType);
}

// The gap's neighbouring p-curves are ordered by its sign; any sign other
// than 1 or -1 raises 0x20006.
void ZYLSubdVirtualEdgeCheckSign(ZYLSubdBoolean sign, int line) {
  if (sign != ZYLSubdTrue && sign != ZYLSubdFalse) ZYLSubdVirtualEdgeRaise(ZYLSubdErrInvalidBoolean, line);
}

}  // namespace

namespace {

// The p-curves of the vertices adjacent to the gap's start and end, in
// that order for sign 1, reversed for -1.
void ZYLSubdVirtualEdgeNeighbourCurves(ZYLSubdVirtualEdge* gap, ZYLSubdBoolean sign, ZYLCurve*& first,
                                       ZYLCurve*& second, int line) {
  first = ZYLSubdVirtualEdgeAdjacent(gap->GetStartVertex(), line)->RetrievePCurve();
  second = ZYLSubdVirtualEdgeAdjacent(gap->GetEndVertex(), line)->RetrievePCurve();
  if (sign == ZYLSubdFalse) std::swap(first, second);
}

// The zone's limiting pair: signs unknown, redressed, fully linked, each
// located from the far point of its side.
void ZYLSubdVirtualEdgeSettleLimits(ZYLSubdIntersectionVertex* vertex, ZYLSubdEdge* mine, ZYLSubdEdge* its,
                                    ZYLPointOnEdgeCurve* myFar, ZYLSubdBoolean mySign, ZYLPointOnEdgeCurve* itsFar,
                                    ZYLSubdBoolean itsSign, int line) {
  ZYLSubdIntersectionVertex* twin = vertex->GetInter();
  if (!twin) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, line);
  vertex->RetrieveLocation(myFar, mySign);
  twin->RetrieveLocation(itsFar, itsSign);
  for (ZYLSubdIntersectionVertex* v : {vertex, twin}) {
    v->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    v->SetTopoStatus(ZYLSubdTopoRedressed);
  }
  vertex->SetFullLink(mine);
  twin->SetFullLink(its);
}

struct ZYLSubdVirtualEdgeRemoveGapCrv {
  void operator()(ZYLConfusionPropagationGapCrv* calculator) const { RemoveConfusionPropagationGapCrv(calculator); }
};
struct ZYLSubdVirtualEdgeRemoveGapGap {
  void operator()(ZYLConfusionPropagationGapGap* calculator) const { RemoveConfusionPropagationGapGap(calculator); }
};

}  // namespace

ZYLSubdBoolean ZYLSubdVirtualEdge::ConfusionIsCalculatedOnEdge(
    ZYLSubdEdge* asker, ZYLPointOnEdgeCurve* first, ZYLPointOnEdgeCurve* second, ZYLPointOnEdgeCurve* third,
    ZYLPointOnEdgeCurve* fourth, ZYLSubdIntersectionVertex*, ZYLSubdConfusionLimitType type,
    ZYLSubdIntersectionVertex*& end, ZYLPointOnEdgeCurve*& firstDistance, ZYLPointOnEdgeCurve*& secondDistance,
    ZYLSubdBoolean& flag) {
  if (!asker) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 281);
  flag = ZYLSubdFalse;
  ZYLSubdBoolean mineFromType = ZYLSubdUnset, itsFromType = ZYLSubdUnset;
  ZYLSubdConfusionLimitOrientationsFromType(ZYLSubdConfusionLimitTypeInvert(type), mineFromType, itsFromType);
  const ZYLSubdBoolean mySign = ZYLSubdVirtualEdgeSign(RetrieveOriVsMaterial(), mineFromType);
  const ZYLSubdBoolean itsSign = ZYLSubdVirtualEdgeSign(asker->RetrieveOriVsMaterial(), itsFromType);
  ZYLSubdVirtualEdgeCheckSign(mySign, 285);
  ZYLCurve *firstCurve = nullptr, *secondCurve = nullptr;
  ZYLSubdVirtualEdgeNeighbourCurves(this, mySign, firstCurve, secondCurve, 286);
  ZYLPCurve* itsCurve = asker->RetrievePCurve();
  short orientation = 0;
  ZYLEdgeCurve* itsEdgeCurve = asker->RetrieveEdgeCurve(&orientation);
  if (!itsCurve || !itsEdgeCurve) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 289);

  ZYLGeoFactory* factory = ::GetFactory();
  const double tolerance = factory->GetResolution();
  const std::unique_ptr<ZYLConfusionPropagationGapCrv, ZYLSubdVirtualEdgeRemoveGapCrv> calculator(
      CreateConfusionPropagationGapCrv(factory, third, fourth, itsCurve, first, second, mySign, firstCurve,
                                       secondCurve, &tolerance, &_gapData));
  if (!calculator->GetConfusion()) return ZYLSubdFalse;
  // The projections first: without a gap line the plain end on the curve
  // is what the projection found.
  ZYLPointOnEdgeCurve* projectedOnGap = calculator->GetConfusionProjectionEndOnVirtualEdge();
  ZYLPointOnEdgeCurve* projectedOnCurve = calculator->GetConfusionProjectionEndOnCurve(itsEdgeCurve);
  if (!projectedOnGap || !projectedOnCurve) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 297);
  if (projectedOnGap == first || projectedOnCurve == third) return ZYLSubdFalse;
  ZYLPointOnEdgeCurve* endOnGap = calculator->GetConfusionEndOnVirtualEdge();
  ZYLPointOnEdgeCurve* endOnCurve = calculator->GetConfusionEndOnCurve(itsEdgeCurve);
  if (!endOnGap || !endOnCurve) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 301);
  ZYLSubdIntersectionVertex* made = ZYLSubdVertex::CreateNonZeroIntersectionVertices(
      endOnGap, endOnCurve, nullptr, itsCurve, ZYLSubdLocationNoGeometry, ZYLSubdLocationNoGeometry);
  end = made;
  ZYLSubdVirtualEdgeSettleLimits(made, this, asker, second, mySign, fourth, itsSign, 305);
  firstDistance = projectedOnCurve;
  secondDistance = projectedOnGap;
  return ZYLSubdTrue;
}

ZYLSubdBoolean ZYLSubdVirtualEdge::ConfusionIsCalculatedOnVirtualEdge(
    ZYLSubdVirtualEdge* asker, ZYLPointOnEdgeCurve* first, ZYLPointOnEdgeCurve* second, ZYLPointOnEdgeCurve* third,
    ZYLPointOnEdgeCurve* fourth, ZYLSubdIntersectionVertex*, ZYLSubdConfusionLimitType type,
    ZYLSubdIntersectionVertex*& end, ZYLPointOnEdgeCurve*& firstDistance, ZYLPointOnEdgeCurve*& secondDistance,
    ZYLSubdBoolean& flag) {
  if (!asker || asker == this) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 296);
  flag = ZYLSubdFalse;
  ZYLSubdBoolean mineFromType = ZYLSubdUnset, itsFromType = ZYLSubdUnset;
  ZYLSubdConfusionLimitOrientationsFromType(ZYLSubdConfusionLimitTypeInvert(type), mineFromType, itsFromType);
  const ZYLSubdBoolean mySign = ZYLSubdVirtualEdgeSign(RetrieveOriVsMaterial(), mineFromType);
  const ZYLSubdBoolean itsSign = ZYLSubdVirtualEdgeSign(asker->RetrieveOriVsMaterial(), itsFromType);
  ZYLSubdVirtualEdgeCheckSign(mySign, 300);
  ZYLSubdVirtualEdgeCheckSign(itsSign, 301);
  ZYLCurve *myFirstCurve = nullptr, *mySecondCurve = nullptr, *itsFirstCurve = nullptr, *itsSecondCurve = nullptr;
  ZYLSubdVirtualEdgeNeighbourCurves(this, mySign, myFirstCurve, mySecondCurve, 303);
  ZYLSubdVirtualEdgeNeighbourCurves(asker, itsSign, itsFirstCurve, itsSecondCurve, 304);

  ZYLGeoFactory* factory = ::GetFactory();
  const double tolerance = factory->GetResolution();
  // The other gap's line, when built here, is stored back into it on
  // every exit.
  struct StoreBack {
    ZYLSubdVirtualEdge* gap;
    ZYLSubdGapData* data;
    ~StoreBack() {
      if (data != gap->GetGapData()) gap->SetGapData(data);
    }
  } itsData{asker, asker->GetGapData()};
  const std::unique_ptr<ZYLConfusionPropagationGapGap, ZYLSubdVirtualEdgeRemoveGapGap> calculator(
      CreateConfusionPropagationGapGap(factory, first, second, mySign, myFirstCurve, mySecondCurve, third, fourth,
                                       itsSign, itsFirstCurve, itsSecondCurve, &tolerance, &_gapData,
                                       &itsData.data));
  if (!calculator->GetConfusion()) return ZYLSubdFalse;
  ZYLPointOnEdgeCurve* projectedOnIts = calculator->GetConfusionProjectionEndOnSecondGap();
  ZYLPointOnEdgeCurve* projectedOnMine = calculator->GetConfusionProjectionEndOnFirstGap();
  if (!projectedOnIts || !projectedOnMine) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 307);
  if (projectedOnIts == third || projectedOnMine == first) return ZYLSubdFalse;
  ZYLPointOnEdgeCurve* endOnMine = calculator->GetConfusionEndOnFirstGap();
  ZYLPointOnEdgeCurve* endOnIts = calculator->GetConfusionEndOnSecondGap();
  if (!endOnMine || !endOnIts) ZYLSubdVirtualEdgeRaise(ZYLSubdErrAbort, 311);
  ZYLSubdIntersectionVertex* made = ZYLSubdVertex::CreateNonZeroIntersectionVertices(
      endOnMine, endOnIts, nullptr, nullptr, ZYLSubdLocationNoGeometry, ZYLSubdLocationNoGeometry);
  end = made;
  ZYLSubdVirtualEdgeSettleLimits(made, this, asker, second, mySign, fourth, itsSign, 315);
  firstDistance = projectedOnIts;
  secondDistance = projectedOnMine;
  return ZYLSubdTrue;
}
