// Two edges on one p-curve (ManageCompleteConfusion): their spans are
// compared on the curve itself, without any operator; a single common
// point gives a pair of linked intersection vertices, a common stretch a
// pair of linked confused edges whose class carries both edge curves, the
// parameter mapping between them sampled through the common p-curve.
//
// Also here: the curve extremities an edge hands to a confusion
// propagation, the entries a virtual edge (gap) calls, and those that wait
// for the class of intersection edges (0x20011 until it exists).
#include <memory>
#include <utility>

#include "ZYLCXCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoTolerance.h"
#include "ZYLMathSetOfPointsND.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdCurveExtremity.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdEdgeCompleteConfusionSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdEdge";

[[noreturn]] void ZYLSubdEdgeCompleteConfusionRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdEdgeCompleteConfusionSource, line);
}

// Signatures and crossings not valuated.
constexpr int ZYLSubdEdgeCompleteConfusionUnvaluated = 5;
// Samples of the parameter mapping over the common stretch.
constexpr int ZYLSubdEdgeCompleteConfusionSamples = 10;

// The class's edge curve and the edge's orientation in it; an edge not
// yet in a class runs along its own edge curve (orientation 1).
ZYLEdgeCurve* ZYLSubdEdgeCompleteConfusionEdgeCurve(ZYLSubdEdge* edge, short& orientation, int line) {
  orientation = 2;
  if (dynamic_cast<ZYLCXEdge*>(edge->GetClass())) return edge->RetrieveEdgeCurve(&orientation);
  auto* curve = dynamic_cast<ZYLEdgeCurve*>(edge->GetSupportCurve());
  if (!curve) ZYLSubdEdgeCompleteConfusionRaise(ZYLSubdErrAbort, line);
  orientation = 1;
  return curve;
}

ZYLSubdIntersectionVertex* ZYLSubdEdgeCompleteConfusionPair(ZYLPointOnEdgeCurve* mine, ZYLPointOnEdgeCurve* its,
                                                            ZYLCurve* curve, ZYLSubdLocationOnSupport onMine,
                                                            ZYLSubdLocationOnSupport onIts) {
  return ZYLSubdVertex::CreateLinkedIntersectionVertices(
      mine, its, curve, curve, onMine, onIts, ZYLSubdEdgeCompleteConfusionUnvaluated,
      ZYLSubdEdgeCompleteConfusionUnvaluated, ZYLSubdEdgeCompleteConfusionUnvaluated,
      ZYLSubdEdgeCompleteConfusionUnvaluated, 1);
}

}  // namespace

void ZYLSubdEdge::IsIntersectedByVirtualEdge(ZYLSubdVirtualEdge* asker, ZYLSubdArrayOccurenceP* results) {
  if (!asker || !results) ZYLSubdEdgeCompleteConfusionRaise(ZYLSubdErrAbort, 80);
  // The gap finds the crossings on this edge; its own sides go to results.
  ZYLSubdArrayOccurenceP local;
  asker->IsIntersectedByEdge(this, &local);
  for (int32_t i = 0; i < local.GetCount(); ++i) results->Add(local[i]->RetrieveIntersector());
}

ZYLSubdBoolean ZYLSubdEdge::ConfusionIsCalculatedOnVirtualEdge(
    ZYLSubdVirtualEdge* asker, ZYLPointOnEdgeCurve* first, ZYLPointOnEdgeCurve* second, ZYLPointOnEdgeCurve* third,
    ZYLPointOnEdgeCurve* fourth, ZYLSubdIntersectionVertex* vertex, ZYLSubdConfusionLimitType type,
    ZYLSubdIntersectionVertex*& end, ZYLPointOnEdgeCurve*& firstDistance, ZYLPointOnEdgeCurve*& secondDistance,
    ZYLSubdBoolean& flag) {
  if (!asker || !vertex) ZYLSubdEdgeCompleteConfusionRaise(ZYLSubdErrAbort, 88);
  // The gap computes it the other way round; its end is translated back.
  ZYLSubdIntersectionVertex* itsEnd = nullptr;
  const ZYLSubdBoolean answer =
      asker->ConfusionIsCalculatedOnEdge(this, third, fourth, first, second, vertex->GetInter(),
                                         ZYLSubdConfusionLimitTypeSwap(type), itsEnd, secondDistance, firstDistance,
                                         flag);
  if (itsEnd) end = itsEnd->GetInter();
  return answer;
}

ZYLSubdCurveExtremity* ZYLSubdEdge::CreateReverseCurveExtremity(ZYLSubdIntersectionVertex* start,
                                                                ZYLPointOnEdgeCurve* extremity) {
  auto made = CreateMiddleCurveExtremity(start, extremity, ZYLSubdFalse);
  made->SetPosition(ZYLSubdLocationStart);
  return made;
}

ZYLSubdCurveExtremity* ZYLSubdEdge::CreateForwardCurveExtremity(ZYLSubdIntersectionVertex* start,
                                                                ZYLPointOnEdgeCurve* extremity) {
  auto made = CreateMiddleCurveExtremity(start, extremity, ZYLSubdTrue);
  made->SetPosition(ZYLSubdLocationEnd);
  return made;
}

ZYLSubdCurveExtremity* ZYLSubdEdge::CreateMiddleCurveExtremity(ZYLSubdIntersectionVertex* start,
                                                               ZYLPointOnEdgeCurve* extremity,
                                                               ZYLSubdBoolean direction) {
  auto made = std::make_unique<ZYLSubdCurveExtremity>();
  made->SetPropagationStart(start);
  made->SetSupport(this);
  made->SetExtremity(extremity);
  made->SetPropagationVsSupport(direction);
  made->SetPosition(ZYLSubdLocationNoGeometry);
  return made.release();
}

void ZYLSubdEdge::ManageCompleteConfusion(ZYLSubdEdge* asker, ZYLSubdBoundingBoxS* mine, ZYLSubdBoundingBoxS* its,
                                          ZYLSubdArrayOccurenceP* results) {
  ZYLPCurve* common = RetrievePCurve();
  if (!asker || !mine || !its || !results || !common) ZYLSubdEdgeCompleteConfusionRaise(ZYLSubdErrAbort, 128);
  if (GetSubdDebug()->GetDumpEdge()) {
    SubdDumpEdge("Meme Support, Arete1", mine->GetSminSupportPoint(), mine->GetSmaxSupportPoint());
    asker->SubdDumpEdge("Meme Support, Arete2", its->GetSminSupportPoint(), its->GetSmaxSupportPoint());
  }
  ZYLPointOnEdgeCurve *first1 = nullptr, *second1 = nullptr, *first2 = nullptr, *second2 = nullptr;
  ZYLSubdLocationOnSupport l1 = ZYLSubdLocationNoGeometry, l2 = ZYLSubdLocationNoGeometry;
  ZYLSubdLocationOnSupport l3 = ZYLSubdLocationNoGeometry, l4 = ZYLSubdLocationNoGeometry;
  mine->CalculateConfusionZone(its, common, &first1, &second1, &first2, &second2, &l1, &l2, &l3, &l4);
  if (!first1 || !first2) return;
  if (!second1 && !second2) {
    ZYLSubdIntersectionVertex* v = ZYLSubdEdgeCompleteConfusionPair(first1, first2, common, l1, l3);
    v->SetNullConfusionZone();
    results->Add(v);
    return;
  }
  if (!second1 || !second2) return;

  // The mapping first: a failure there leaves nothing made.
  short o1 = 2, o2 = 2;
  ZYLEdgeCurve* e1 = ZYLSubdEdgeCompleteConfusionEdgeCurve(this, o1, 148);
  ZYLEdgeCurve* e2 = ZYLSubdEdgeCompleteConfusionEdgeCurve(asker, o2, 149);
  auto toE1 = [&](ZYLPointOnEdgeCurve* p, int line) {
    if (p->GetEdgeCurve() == e1) return p->GetParam();
    ZYLCrvParam onCommon, onE1;
    if (!p->GetParamOnCurve(common, onCommon) || !e1->GetParamFromCurve(common, onCommon, onE1))
      ZYLSubdEdgeCompleteConfusionRaise(ZYLSubdErrAbort, line);
    return onE1;
  };
  double a = toE1(first1, 156).GetParam();
  double b = toE1(second1, 157).GetParam();
  if (a > b) std::swap(a, b);
  auto mapping = std::make_unique<ZYLMathSetOfPointsND>(2, ZYLSubdEdgeCompleteConfusionSamples);
  for (int i = 0; i < ZYLSubdEdgeCompleteConfusionSamples; ++i) {
    const double t = a + i * (b - a) / (ZYLSubdEdgeCompleteConfusionSamples - 1);
    ZYLCrvParam onCommon, onE2;
    if (!e1->GetParamOnCurve(ZYLCrvParam(t), common, onCommon) || !e2->GetParamFromCurve(common, onCommon, onE2))
      ZYLSubdEdgeCompleteConfusionRaise(ZYLSubdErrAbort, 164);
    const double couple[2] = {t, onE2.GetParam()};
    mapping->AddPoint(couple);
  }
  mapping->Simplify(ZYLEpsg);

  ZYLSubdIntersectionVertex* x = ZYLSubdEdgeCompleteConfusionPair(first1, first2, common, l1, l3);
  ZYLSubdIntersectionVertex* y = ZYLSubdEdgeCompleteConfusionPair(second1, second2, common, l2, l4);
  auto k1 = std::make_unique<ZYLSubdConfusedEdge>();
  auto k2 = std::make_unique<ZYLSubdConfusedEdge>();
  k1->SetFeatures(common, x, y, ZYLSubdTrue);
  k2->SetFeatures(common, x->GetInter(), y->GetInter(), ZYLSubdTrue);
  k1->LinkConfusedEdge(k2.get(), ZYLSubdTrue);
  // Both edges hold the call's mapping while the class is built, and give
  // it back afterwards.
  k1->SetMapping(mapping.get());
  k2->SetMapping(mapping.get());
  ZYLSubdConfusedEdge* partner = k2.release();
  try {
    k1->BuildClass(e1, o1, e2, o2, nullptr);
  } catch (...) {
    k1->ReleaseMapping();
    partner->ReleaseMapping();
    k1->Destroy(nullptr);
    throw;
  }
  k1->ReleaseMapping();
  partner->ReleaseMapping();
  x->SetNullConfusionZone();
  y->SetNullConfusionZone();
  results->Add(k1.release());
}
