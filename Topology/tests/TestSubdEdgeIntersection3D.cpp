// Edge against edge in space (segments of two planes: crossing, touching
// ends, T, a shared stretch run both ways) and on one p-curve
// (ManageCompleteConfusion: one common point, a common stretch, apart),
// checked against the closed-form places; the curve extremities an edge
// hands to a confusion propagation; the entries that wait for virtual
// edges and intersection-edge classes. No operator outlives a call.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLIntersectionEdgeCrvEdgeCrv.h"
#include "ZYLIntersectionPCrvPCrv.h"
#include "ZYLKRNOutput.h"
#include "ZYLMathSetOfPointsND.h"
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
#include "ZYLTrace.h"

namespace {

class SubdEdgeIntersection3DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Get().SetActiveBody(faces.body);
    xy = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    // The x axis is its u axis too.
    xz = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1));
  }
  void TearDown() override {
    for (ZYLSubdIntersectionVertex* v : made) {
      v->Isolate();
      delete v;
    }
  }
  // Destroys and deletes a confused edge (and so its partner); their
  // limits are not theirs and go at the teardown.
  void DropConfused(ZYLSubdConfusedEdge* edge) {
    for (ZYLSubdEdge* side : {static_cast<ZYLSubdEdge*>(edge), edge->GetConfusedEdge()})
      for (ZYLSubdBoundingVertex* end : {side ? side->GetStartVertex() : nullptr, side ? side->GetEndVertex() : nullptr})
        if (auto* limit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(end); limit && limit->GetLimit())
          made.push_back(limit->GetLimit());
    edge->Destroy(nullptr);
    delete edge;
  }
  // A subdivision edge on a p-line of plane from a to b.
  ZYLSubdEdge* Edge(ZYLPlane* plane, const ZYLSurParam& a, const ZYLSurParam& b) {
    const double length = std::hypot(b.GetParamU() - a.GetParamU(), b.GetParamV() - a.GetParamV());
    ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreatePLine(plane, a, b));
    return EdgeOn(curve, 0, length);
  }
  ZYLSubdEdge* EdgeOn(ZYLEdgeCurve* curve, double from, double to) {
    edges.push_back(std::make_unique<ZYLSubdEdge>(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(from)),
                                                  factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(to))));
    return edges.back().get();
  }
  static int64_t LiveOperators() {
    return ZYLIntersectionPCrvPCrv::cganew.nballoc - ZYLIntersectionPCrvPCrv::cganew.nbfree +
           ZYLIntersectionEdgeCrvEdgeCrv::cganew.nballoc - ZYLIntersectionEdgeCrvEdgeCrv::cganew.nbfree;
  }
  static ZYLSubdOccurence* At(ZYLSubdArrayOccurenceP& results, int32_t i) {
    return static_cast<const ZYLSubdArrayOccurenceP&>(results)[i];
  }
  static ZYLMathPoint Place(ZYLSubdBoundingVertex* v) { return v->GetSupportPoint()->GetMathPoint(); }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  ZYLPlane* xy = nullptr;
  ZYLPlane* xz = nullptr;
  std::vector<std::unique_ptr<ZYLSubdEdge>> edges;
  std::vector<ZYLSubdIntersectionVertex*> made;
};

// The asker on the x axis of one plane, the other a vertical segment of
// the xz plane: one vertex pair at the closed-form point, located on both
// spans, marked as not coming from a parameter-plane intersection.
TEST_F(SubdEdgeIntersection3DTest, PointsInSpace) {
  const struct {
    const char* name;
    ZYLSurParam a0, a1, b0, b1;  // asker on xy, other on xz
    ZYLMathPoint at;
    ZYLSubdLocationOnSupport onAsker, onOther;
  } rows[] = {
      {"crossing", {0, 0}, {4, 0}, {2, -1}, {2, 2}, {2, 0, 0}, ZYLSubdLocationInside, ZYLSubdLocationInside},
      {"touching ends", {0, 0}, {2, 0}, {2, 0}, {2, 3}, {2, 0, 0}, ZYLSubdLocationEnd, ZYLSubdLocationStart},
      {"T", {0, 0}, {4, 0}, {3, 2}, {3, 0}, {3, 0, 0}, ZYLSubdLocationInside, ZYLSubdLocationEnd},
  };
  const double resolution = factory.GetResolution();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdEdge* asker = Edge(xy, row.a0, row.a1);
    ZYLSubdEdge* other = Edge(xz, row.b0, row.b1);
    const int64_t made2D = ZYLIntersectionPCrvPCrv::cganew.nballoc;
    const int64_t live = LiveOperators();
    ZYLSubdArrayOccurenceP results(2);
    asker->IntersectGeometry(other, &results);
    EXPECT_EQ(LiveOperators(), live);
    EXPECT_EQ(ZYLIntersectionPCrvPCrv::cganew.nballoc, made2D);
    ASSERT_EQ(results.GetCount(), 1);
    auto* mine = dynamic_cast<ZYLSubdIntersectionVertex*>(At(results, 0));
    ASSERT_NE(mine, nullptr);
    ZYLSubdIntersectionVertex* its = mine->GetInter();
    ASSERT_NE(its, nullptr);
    made.push_back(mine);
    made.push_back(its);
    EXPECT_LE(mine->RetrievePOEC()->GetMathPoint().DistanceTo(row.at), resolution);
    EXPECT_LE(its->RetrievePOEC()->GetMathPoint().DistanceTo(row.at), resolution);
    EXPECT_EQ(mine->RetrievePOEC()->GetEdgeCurve(), asker->GetSupportCurve());
    EXPECT_EQ(mine->GetLocationVsEdgeRelimitedSupport(), row.onAsker);
    EXPECT_EQ(its->GetLocationVsEdgeRelimitedSupport(), row.onOther);
    EXPECT_EQ(mine->GetFrom2DIntersection(), ZYLSubdFalse);
    EXPECT_EQ(its->GetFrom2DIntersection(), ZYLSubdFalse);
    EXPECT_EQ(mine->GetClass(), its->GetClass());
  }
}

// The x axis from 0 to 3 on one plane and from 1 to 5 (or 5 to 1) on the
// other: one pair of linked confused edges over [1, 3], with the relative
// orientation of the two directions, in one class whose geometry is the
// operator's merged curve carrying both edge curves; each confused edge
// runs with its own edge, its ends on the merged curve at the stretch's
// ends.
TEST_F(SubdEdgeIntersection3DTest, SharedStretchInSpace) {
  const struct {
    const char* name;
    ZYLSurParam b0, b1;
    ZYLSubdBoolean relative;
  } rows[] = {{"along", {1, 0}, {5, 0}, ZYLSubdTrue}, {"against", {5, 0}, {1, 0}, ZYLSubdFalse}};
  const double resolution = factory.GetResolution();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdEdge* asker = Edge(xy, {0, 0}, {3, 0});
    ZYLSubdEdge* other = Edge(xz, row.b0, row.b1);
    const int64_t live = LiveOperators();
    ZYLSubdArrayOccurenceP results(2);
    asker->IntersectGeometry(other, &results);
    EXPECT_EQ(LiveOperators(), live);
    ASSERT_EQ(results.GetCount(), 1);
    auto* onAsker = dynamic_cast<ZYLSubdConfusedEdge*>(At(results, 0));
    ASSERT_NE(onAsker, nullptr);
    auto* onOther = dynamic_cast<ZYLSubdConfusedEdge*>(onAsker->GetConfusedEdge());
    ASSERT_NE(onOther, nullptr);
    EXPECT_EQ(onOther->GetConfusedEdge(), onAsker);
    EXPECT_EQ(onAsker->GetSupportCurve(), asker->GetSupportCurve());
    EXPECT_EQ(onOther->GetSupportCurve(), other->GetSupportCurve());
    EXPECT_EQ(onAsker->RetrieveConfusionRelativeOri(), row.relative);
    auto* cls = dynamic_cast<ZYLCXEdge*>(onAsker->GetClass());
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(onOther->GetClass(), cls);
    ZYLEdgeCurve* merged = cls->GetCurve(nullptr);
    ASSERT_NE(merged, nullptr);
    const short alongAsker = merged->GetOrientation(asker->GetSupportCurve());
    const short alongOther = merged->GetOrientation(other->GetSupportCurve());
    EXPECT_EQ(alongAsker * alongOther, row.relative);
    EXPECT_EQ(onAsker->GetOriVsClass(), alongAsker);
    EXPECT_EQ(onOther->GetOriVsClass(), alongOther);
    for (ZYLSubdConfusedEdge* k : {onAsker, onOther}) {
      EXPECT_EQ(k->GetStartVertex()->ReturnPOEC()->GetEdgeCurve(), merged);
      EXPECT_EQ(k->GetEndVertex()->ReturnPOEC()->GetEdgeCurve(), merged);
    }
    const double first = row.relative == ZYLSubdTrue ? 1 : 3;
    EXPECT_LE(Place(onAsker->GetStartVertex()).DistanceTo(ZYLMathPoint(1, 0, 0)), resolution);
    EXPECT_LE(Place(onAsker->GetEndVertex()).DistanceTo(ZYLMathPoint(3, 0, 0)), resolution);
    EXPECT_LE(Place(onOther->GetStartVertex()).DistanceTo(ZYLMathPoint(first, 0, 0)), resolution);
    EXPECT_LE(Place(onOther->GetEndVertex()).DistanceTo(ZYLMathPoint(4 - first, 0, 0)), resolution);
    DropConfused(onAsker);
  }
}

// Two edges on one edge curve (the x axis of a plane, 0 to 10): spans that
// meet at one point give a vertex pair there (the one on this edge to the
// results); spans that overlap give linked confused edges on the p-curve
// between the overlap's ends, of one class on that edge curve, the one on
// this edge to the results; spans apart give nothing.
TEST_F(SubdEdgeIntersection3DTest, EdgesOfOneCurve) {
  ZYLSimCurve* axis = factory.CreateSimCurve(factory.CreatePLine(xy, ZYLSurParam(0, 0), ZYLSurParam(10, 0)));
  const struct {
    const char* name;
    double mine0, mine1, its0, its1;
    int points;          // 0 nothing, 1 a vertex pair, 2 a stretch
    double from, to;     // on the x axis
    ZYLSubdLocationOnSupport onMine, onIts;  // of the vertex (or the stretch's start)
  } rows[] = {
      {"overlap", 0, 4, 2, 6, 2, 2, 4, ZYLSubdLocationInside, ZYLSubdLocationStart},
      {"one inside the other", 1, 9, 3, 5, 2, 3, 5, ZYLSubdLocationInside, ZYLSubdLocationStart},
      {"touching", 0, 4, 4, 6, 1, 4, 4, ZYLSubdLocationEnd, ZYLSubdLocationStart},
      {"apart", 0, 2, 4, 6, 0, 0, 0, ZYLSubdLocationNoGeometry, ZYLSubdLocationNoGeometry},
  };
  const double resolution = factory.GetResolution();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdEdge* mine = EdgeOn(axis, row.mine0, row.mine1);
    ZYLSubdEdge* its = EdgeOn(axis, row.its0, row.its1);
    const int64_t live = LiveOperators();
    ZYLSubdArrayOccurenceP results(2);
    mine->ManageCompleteConfusion(its, mine->CalculateBoxOnSupport()->GetS(), its->CalculateBoxOnSupport()->GetS(),
                                  &results);
    EXPECT_EQ(LiveOperators(), live);
    if (row.points == 0) {
      EXPECT_EQ(results.GetCount(), 0);
      continue;
    }
    ASSERT_EQ(results.GetCount(), 1);
    if (row.points == 1) {
      auto* v = dynamic_cast<ZYLSubdIntersectionVertex*>(At(results, 0));
      ASSERT_NE(v, nullptr);
      made.push_back(v);
      made.push_back(v->GetInter());
      EXPECT_LE(v->RetrievePOEC()->GetMathPoint().DistanceTo(ZYLMathPoint(row.from, 0, 0)), resolution);
      EXPECT_EQ(v->GetLocationVsEdgeRelimitedSupport(), row.onMine);
      EXPECT_EQ(v->GetInter()->GetLocationVsEdgeRelimitedSupport(), row.onIts);
      continue;
    }
    auto* k1 = dynamic_cast<ZYLSubdConfusedEdge*>(At(results, 0));
    ASSERT_NE(k1, nullptr);
    auto* k2 = dynamic_cast<ZYLSubdConfusedEdge*>(k1->GetConfusedEdge());
    ASSERT_NE(k2, nullptr);
    EXPECT_EQ(k1->RetrieveConfusionRelativeOri(), ZYLSubdTrue);
    EXPECT_EQ(k1->GetSupportCurve(), mine->RetrievePCurve());
    EXPECT_EQ(k2->GetSupportCurve(), mine->RetrievePCurve());
    auto* cls = dynamic_cast<ZYLCXEdge*>(k1->GetClass());
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(k2->GetClass(), cls);
    EXPECT_EQ(cls->GetCurve(nullptr), axis);
    // The mapping was the call's: neither edge keeps it.
    EXPECT_EQ(k1->GetMapping(), nullptr);
    EXPECT_EQ(k2->GetMapping(), nullptr);
    for (ZYLSubdConfusedEdge* k : {k1, k2}) {
      EXPECT_LE(Place(k->GetStartVertex()).DistanceTo(ZYLMathPoint(row.from, 0, 0)), resolution);
      EXPECT_LE(Place(k->GetEndVertex()).DistanceTo(ZYLMathPoint(row.to, 0, 0)), resolution);
    }
    DropConfused(k1);
  }
}

// A stretch shared by two edge curves of one p-curve: the mapping sampled
// through the p-curve builds their merged curve, holding both.
TEST_F(SubdEdgeIntersection3DTest, TwoEdgeCurvesOfOnePCurve) {
  ZYLPCurve* line = factory.CreatePLine(xy, ZYLSurParam(0, 0), ZYLSurParam(10, 0));
  ZYLSimCurve* first = factory.CreateSimCurve(line);
  ZYLSimCurve* second = factory.CreateSimCurve(line);
  ZYLSubdEdge* mine = EdgeOn(first, 0, 4);
  ZYLSubdEdge* its = EdgeOn(second, 2, 6);
  ZYLSubdArrayOccurenceP results(2);
  mine->ManageCompleteConfusion(its, mine->CalculateBoxOnSupport()->GetS(), its->CalculateBoxOnSupport()->GetS(),
                                &results);
  ASSERT_EQ(results.GetCount(), 1);
  auto* k1 = dynamic_cast<ZYLSubdConfusedEdge*>(At(results, 0));
  ASSERT_NE(k1, nullptr);
  auto* cls = dynamic_cast<ZYLCXEdge*>(k1->GetClass());
  ASSERT_NE(cls, nullptr);
  ZYLEdgeCurve* merged = cls->GetCurve(nullptr);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->GetOrientation(first), 1);
  EXPECT_EQ(merged->GetOrientation(second), 1);
  const double resolution = factory.GetResolution();
  EXPECT_LE(Place(k1->GetStartVertex()).DistanceTo(ZYLMathPoint(2, 0, 0)), resolution);
  EXPECT_LE(Place(k1->GetEndVertex()).DistanceTo(ZYLMathPoint(4, 0, 0)), resolution);
  DropConfused(k1);
}

// Curve extremities: the vertex the propagation starts from, the edge, the
// point where it stops, its direction against the edge and its place.
TEST_F(SubdEdgeIntersection3DTest, CurveExtremities) {
  ZYLSubdEdge* edge = Edge(xy, {0, 0}, {4, 0});
  ZYLSubdIntersectionVertex start;
  ZYLPointOnEdgeCurve* stop = edge->GetEndVertex()->ReturnPOEC();
  const struct {
    const char* name;
    std::unique_ptr<ZYLSubdCurveExtremity> made;
    ZYLSubdBoolean direction;
    ZYLSubdLocationOnSupport position;
  } rows[] = {
      {"reverse", std::unique_ptr<ZYLSubdCurveExtremity>(edge->CreateReverseCurveExtremity(&start, stop)),
       ZYLSubdFalse, ZYLSubdLocationStart},
      {"forward", std::unique_ptr<ZYLSubdCurveExtremity>(edge->CreateForwardCurveExtremity(&start, stop)), ZYLSubdTrue,
       ZYLSubdLocationEnd},
      {"middle", std::unique_ptr<ZYLSubdCurveExtremity>(edge->CreateMiddleCurveExtremity(&start, stop, ZYLSubdFalse)),
       ZYLSubdFalse, ZYLSubdLocationNoGeometry},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.made, nullptr);
    EXPECT_EQ(row.made->GetPropagationStart(), &start);
    EXPECT_EQ(row.made->GetSupport(), edge);
    EXPECT_EQ(row.made->GetExtremity(), stop);
    EXPECT_EQ(row.made->GetPropagationVsSupport(), row.direction);
    EXPECT_EQ(row.made->GetPosition(), row.position);
  }
}

// A zone propagated between two extremities (edges on one line of a
// plane) ends where the shorter edge ends: the vertex on that edge lies at its extremity (the end forward,
// the start backward), the one on the longer edge inside it, where the
// zone stopped short of its extremity.
TEST_F(SubdEdgeIntersection3DTest, ZoneEndLiesInsideTheEdgeItStopsShortOn) {
  ZYLSubdEdge* longer = Edge(xy, {0, 0}, {4, 0});
  ZYLSubdEdge* shorter = Edge(xy, {0, 0}, {2, 0});
  ZYLSubdEdge* tail = Edge(xy, {2, 0}, {4, 0});
  const struct {
    const char* name;
    ZYLSubdEdge* mine;
    ZYLSubdEdge* its;
    ZYLSubdBoolean forward;
    ZYLSubdLocationOnSupport onMine, onIts;
  } rows[] = {
      {"longer first", longer, shorter, ZYLSubdTrue, ZYLSubdLocationInside, ZYLSubdLocationEnd},
      {"shorter first", shorter, longer, ZYLSubdTrue, ZYLSubdLocationEnd, ZYLSubdLocationInside},
      {"backwards", longer, tail, ZYLSubdFalse, ZYLSubdLocationInside, ZYLSubdLocationStart},
  };
  const double resolution = factory.GetResolution();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const bool forward = row.forward == ZYLSubdTrue;
    const auto from = [&](ZYLSubdEdge* e) { return (forward ? e->GetStartVertex() : e->GetEndVertex())->ReturnPOEC(); };
    const auto to = [&](ZYLSubdEdge* e) { return (forward ? e->GetEndVertex() : e->GetStartVertex())->ReturnPOEC(); };
    const auto extremity = [&](ZYLSubdEdge* e, ZYLSubdIntersectionVertex* start) {
      return std::unique_ptr<ZYLSubdCurveExtremity>(forward ? e->CreateForwardCurveExtremity(start, to(e))
                                                            : e->CreateReverseCurveExtremity(start, to(e)));
    };
    ZYLSubdIntersectionVertex onMine(from(row.mine)), onIts(from(row.its));
    onMine.SetContainerDimension(1);
    onIts.SetContainerDimension(1);
    const std::unique_ptr<ZYLSubdCurveExtremity> mine = extremity(row.mine, &onMine);
    const std::unique_ptr<ZYLSubdCurveExtremity> its = extremity(row.its, &onIts);
    ZYLMathSetOfPointsND mapping(2);
    ZYLSubdIntersectionVertex* found = nullptr;
    ASSERT_EQ(mine->PropagateConfusionBetweenCurveExtremity(its.get(), &found, nullptr, nullptr, mapping), ZYLSubdTrue);
    ASSERT_NE(found, nullptr);
    ASSERT_NE(found->GetInter(), nullptr);
    made.push_back(found);
    made.push_back(found->GetInter());
    EXPECT_LE(found->ReturnPOEC()->GetMathPoint().DistanceTo(ZYLMathPoint(2, 0, 0)), resolution);
    EXPECT_EQ(found->GetLocationVsEdgeRelimitedSupport(), row.onMine);
    EXPECT_EQ(found->GetInter()->GetLocationVsEdgeRelimitedSupport(), row.onIts);
  }
}

// The gaps' entries without a gap, and intersection edges without
// p-curve, refuse, making nothing.
TEST_F(SubdEdgeIntersection3DTest, LaterWorkRefuses) {
  ZYLSubdEdge* edge = Edge(xy, {0, 0}, {4, 0});
  ZYLSubdArrayOccurenceP results(2);
  EXPECT_EQ(RaisedId([&] { edge->IsIntersectedByVirtualEdge(nullptr, &results); }), ZYLSubdErrAbort);
  ZYLSubdIntersectionVertex* end = nullptr;
  ZYLPointOnEdgeCurve *p = nullptr, *q = nullptr;
  ZYLSubdBoolean found = ZYLSubdUnset;
  EXPECT_EQ(RaisedId([&] {
              edge->ConfusionIsCalculatedOnVirtualEdge(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                       ZYLSubdConfusionLimitPlusPlus, end, p, q, found);
            }),
            ZYLSubdErrAbort);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_EQ(end, nullptr);
  ZYLPCurve* line = edge->RetrievePCurve();
  auto* curve = dynamic_cast<ZYLEdgeCurve*>(edge->GetSupportCurve());
  EXPECT_EQ(RaisedId([&] {
              ZYLSubdEdge::CreateLinkedIntersectionEdges(nullptr, line, curve, ZYLSignUnknown, ZYLSignUnknown,
                                                         ZYLCrossingUnknown, ZYLCrossingUnknown, nullptr, nullptr);
            }),
            ZYLSubdErrAbort);
}

// The debug switches: Inter counts the crossings and the stretches found;
// Check refuses an edge shorter than the resolution before any operator
// runs, naming it.
TEST_F(SubdEdgeIntersection3DTest, DebugSwitchesReport) {
  ZYLTrace* inter = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchInter);
  ZYLTrace* check = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchCheck);
  const int interBefore = *inter->GetOnOffPointer();
  const int checkBefore = *check->GetOnOffPointer();
  std::string said;
  uint32_t raised = 0;
  {
    OutputCapture out(ZYLKRNOutput::GetDebugOutput());
    *inter->GetOnOffPointer() = 1;
    ZYLSubdArrayOccurenceP results(2);
    Edge(xy, {0, 0}, {4, 4})->IntersectGeometry(Edge(xy, {0, 4}, {4, 0}), &results);
    ASSERT_EQ(results.GetCount(), 1);
    auto* v = dynamic_cast<ZYLSubdIntersectionVertex*>(At(results, 0));
    made.push_back(v);
    made.push_back(v->GetInter());
    *inter->GetOnOffPointer() = interBefore;
    *check->GetOnOffPointer() = 1;
    const int64_t live = LiveOperators();
    ZYLSubdArrayOccurenceP none(2);
    const double tiny = factory.GetResolution() / 2;
    raised = RaisedId([&] { Edge(xy, {2, -1}, {2, 1})->IntersectGeometry(Edge(xy, {2, 0}, {2 + tiny, 0}), &none); });
    EXPECT_EQ(LiveOperators(), live);
    EXPECT_EQ(none.GetCount(), 0);
    *check->GetOnOffPointer() = checkBefore;
    said = out.text.str();
  }
  EXPECT_NE(said.find("Nb Inter Franc Arete/Arete Initiale = 1"), std::string::npos);
  EXPECT_NE(said.find("Nb Confusion Numerique Arete/Arete Initiale = 0"), std::string::npos);
  EXPECT_EQ(raised, ZYLSubdErrAbort);
  EXPECT_NE(said.find("de longueur inferieure a la resolution"), std::string::npos);
}

}  // namespace
