// Merging coincident edges: CreateFlattenedMergedCurve between two whole
// edges of one line whose ends lie a little apart (the merged curve's
// tolerance is the larger gap, never below twice the resolution; the
// redundant edge's twins join this class), its checks before any change,
// and a merged curve installed on a frozen class (a new concrete edge
// takes the class's edges, the old one keeps its curve).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLPCurve.h"
#include "ZYLKRNOutput.h"
#include "ZYLTrace.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

// A subdivision edge that its class may change.
class SubdEdgeMergingModifiable : public ZYLSubdEdge {
 public:
  using ZYLSubdEdge::ZYLSubdEdge;
  ZYLSubdBoolean IsModifiable() override { return ZYLSubdTrue; }
};

class SubdEdgeMergingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Get().SetActiveBody(faces.body);
    xy = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  }
  void TearDown() override {
    for (auto& edge : edges) edge->SetClass(nullptr);
  }
  // An edge curve on a p-line of the plane from a to b.
  ZYLSimCurve* Curve(const ZYLSurParam& a, const ZYLSurParam& b) {
    return factory.CreateSimCurve(factory.CreatePLine(xy, a, b));
  }
  static ZYLCrvParam Low(ZYLEdgeCurve* curve) { return ZYLCrvParam(curve->GetLimits().GetLow()); }
  static ZYLCrvParam High(ZYLEdgeCurve* curve) { return ZYLCrvParam(curve->GetLimits().GetHigh()); }
  // A concrete edge on curve (its whole length) with its vertices.
  ZYLCXEdge* Class(ZYLEdgeCurve* curve) {
    ZYLCXEdge* cx = faces.body->CreateEdgeInContainer();
    cx->SetStartVertex(faces.body->CreateVertexInContainer());
    cx->SetEndVertex(faces.body->CreateVertexInContainer());
    cx->SetCurve(curve, 1);
    cx->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, Low(curve)),
                                     factory.CreatePointOnEdgeCurve(curve, High(curve)));
    return cx;
  }
  // A modifiable twin of cls on curve (its whole length), running along
  // it (1) or against it (-1).
  ZYLSubdEdge* Twin(ZYLCXEdge* cls, ZYLEdgeCurve* curve, short orientation) {
    edges.push_back(std::make_unique<SubdEdgeMergingModifiable>(curve, factory.CreatePointOnEdgeCurve(curve, Low(curve)),
                                                                factory.CreatePointOnEdgeCurve(curve, High(curve))));
    ZYLSubdEdge* edge = edges.back().get();
    edge->SetClass(cls);
    edge->SetOriVsClass(orientation);
    return edge;
  }
  static ZYLMathPoint Place(ZYLSubdBoundingVertex* v) { return v->GetSupportPoint()->GetMathPoint(); }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  ZYLPlane* xy = nullptr;
  std::vector<std::unique_ptr<ZYLSubdEdge>> edges;
};

// This edge runs on the x axis from 0 to 4; the redundant one along it
// (or against it) with one end off by a fraction or a few resolutions
// (the end where the p-line starts, which evaluates exactly). The merged
// curve's tolerance is the larger gap, twice the resolution at least; the
// class takes it; both twins of the redundant class join this class, their
// orientation turned by the merged curve's orientation of their curve;
// every edge's ends lie on the merged curve, at this edge's places.
TEST_F(SubdEdgeMergingTest, FlattenedMergedCurve) {
  const double res = factory.GetResolution();
  const struct {
    const char* name;
    ZYLSurParam b0, b1;
    ZYLSubdBoolean relative;
    double gap;  // in resolutions
  } rows[] = {
      {"along, 0.5 resolution", {0, 0.5 * res}, {4, 0}, ZYLSubdTrue, 2},
      {"along, 3 resolutions", {0, 3 * res}, {4, 0}, ZYLSubdTrue, 3},
      {"against, 0.5 resolution", {4, 0.5 * res}, {0, 0}, ZYLSubdFalse, 2},
      {"against, 3 resolutions", {4, 3 * res}, {0, 0}, ZYLSubdFalse, 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSimCurve* c1 = Curve({0, 0}, {4, 0});
    ZYLSimCurve* c2 = Curve(row.b0, row.b1);
    ZYLCXEdge* mine = Class(c1);
    ZYLCXEdge* its = Class(c2);
    ZYLSubdEdge* edge = Twin(mine, c1, 1);
    ZYLSubdEdge* redundant = Twin(its, c2, 1);
    ZYLSubdEdge* redundantTwin = Twin(its, c2, -1);

    ZYLEdgeCurve* merged = edge->CreateFlattenedMergedCurve(redundant, row.relative);
    ASSERT_NE(merged, nullptr);
    EXPECT_NEAR(merged->GetTolerance(), row.gap * res, 1e-12);
    EXPECT_EQ(mine->GetCurve(nullptr), merged);
    const short t = merged->GetOrientation(c2);
    EXPECT_EQ(merged->GetOrientation(c1) * t, row.relative);
    EXPECT_EQ(redundant->GetClass(), mine);
    EXPECT_EQ(redundantTwin->GetClass(), mine);
    EXPECT_EQ(redundant->GetOriVsClass(), t);
    EXPECT_EQ(redundantTwin->GetOriVsClass(), -t);
    EXPECT_EQ(its->GetNbOccurences(), 0);
    // The class's extremities: (0, 0, 0) first along the class.
    for (ZYLSubdEdge* e : {edge, redundant, redundantTwin}) {
      EXPECT_EQ(e->GetStartVertex()->ReturnPOEC()->GetEdgeCurve(), merged);
      EXPECT_EQ(e->GetEndVertex()->ReturnPOEC()->GetEdgeCurve(), merged);
      const bool along = e->GetOriVsClass() == 1;
      EXPECT_LE(Place(e->GetStartVertex()).DistanceTo(ZYLMathPoint(along ? 0 : 4, 0, 0)), 1e-12);
      EXPECT_LE(Place(e->GetEndVertex()).DistanceTo(ZYLMathPoint(along ? 4 : 0, 0, 0)), 1e-12);
    }
  }
}

// Every refusal comes before the first change: the class keeps its curve
// and the edges keep theirs. A redundant edge without class (checked,
// before the fix, only after this class had taken the merged curve), a
// frozen class, an unknown orientation, ends beyond the largest merge
// tolerance under the check switch. Curves that do not coincide give no
// merged curve: null, nothing changed.
TEST_F(SubdEdgeMergingTest, RefusalsChangeNothing) {
  const double res = factory.GetResolution();
  ZYLSimCurve* c1 = Curve({0, 0}, {4, 0});
  ZYLSimCurve* c2 = Curve({0, res}, {4, 0});
  ZYLCXEdge* mine = Class(c1);
  ZYLCXEdge* its = Class(c2);
  ZYLSubdEdge* edge = Twin(mine, c1, 1);
  ZYLSubdEdge* redundant = Twin(its, c2, 1);
  ZYLPointOnEdgeCurve* start = edge->GetStartVertex()->ReturnPOEC();
  auto unchanged = [&] {
    EXPECT_EQ(mine->GetCurve(nullptr), c1);
    EXPECT_EQ(its->GetCurve(nullptr), c2);
    EXPECT_EQ(edge->GetStartVertex()->ReturnPOEC(), start);
    EXPECT_EQ(redundant->GetClass(), its);
  };

  redundant->SetClass(nullptr);
  EXPECT_EQ(RaisedId([&] { edge->CreateFlattenedMergedCurve(redundant, ZYLSubdTrue); }), ZYLSubdErrAbort);
  redundant->SetClass(its);
  unchanged();

  mine->SetFrozen(1);
  EXPECT_EQ(RaisedId([&] { edge->CreateFlattenedMergedCurve(redundant, ZYLSubdTrue); }), ZYLSubdErrInvalidBoolean);
  mine->SetFrozen(0);
  unchanged();

  redundant->SetOriVsClass(2);
  EXPECT_EQ(RaisedId([&] { edge->CreateFlattenedMergedCurve(redundant, ZYLSubdTrue); }), ZYLSubdErrAbort);
  redundant->SetOriVsClass(1);
  unchanged();

  // An arc over the same two ends (from (4, 0) to (0, 0)): no merged curve,
  // null.
  const double half = std::acos(-1.0) / 4;
  ZYLSimCurve* arc = factory.CreateSimCurve(
      factory.CreatePCircle(xy, ZYLSurParam(2, -2), std::sqrt(8.0), ZYLCrvLimits(half, 3 * half)));
  ZYLSubdEdge* bulging = Twin(Class(arc), arc, 1);
  EXPECT_EQ(edge->CreateFlattenedMergedCurve(bulging, ZYLSubdFalse), nullptr);
  unchanged();

  // Ends apart by more than the largest merge tolerance.
  ZYLSimCurve* far = Curve({0, 0.5}, {4, 0});
  ZYLSubdEdge* distant = Twin(Class(far), far, 1);
  ZYLTrace* check = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchCheck);
  const int previous = *check->GetOnOffPointer();
  uint32_t raised = 0;
  std::string said;
  std::string dumped;
  {
    OutputCapture out(ZYLKRNOutput::GetDebugOutput());
    OutputCapture dumps(ZYLKRNOutput::GetStandardOutput());
    *check->GetOnOffPointer() = 1;
    raised = RaisedId([&] { edge->CreateFlattenedMergedCurve(distant, ZYLSubdTrue); });
    *check->GetOnOffPointer() = previous;
    said = out.text.str();
    dumped = dumps.text.str();
  }
  EXPECT_EQ(raised, ZYLSubdErrAbort);
  // Lengths 4 and 4.03 slide apart (reported, within the largest merge
  // tolerance); the ends lie 0.5 apart (reported, beyond it: refused).
  EXPECT_NE(said.find("GLISSEMENT"), std::string::npos);
  EXPECT_NE(dumped.find("iRedondant"), std::string::npos);
  EXPECT_NE(said.find("DECALAGE des EXTREMITES"), std::string::npos);
  unchanged();
}

// A merged curve installed on a frozen class: a new concrete edge carries
// it and takes every modifiable edge of the old class (before the fix only
// the asking edge moved, its twin stayed behind); the old class keeps its
// curve.
TEST_F(SubdEdgeMergingTest, FrozenClassGivesANewEdge) {
  ZYLSimCurve* c1 = Curve({0, 0}, {4, 0});
  ZYLSimCurve* c2 = Curve({0, 0}, {4, 0});
  ZYLEdgeCurve* merged = factory.CreateMergedCurve(c1, ZYLCrvParam(0), ZYLCrvParam(4), c2, ZYLCrvParam(0),
                                                   ZYLCrvParam(4), factory.GetResolution());
  ZYLCXEdge* old = Class(c1);
  ZYLSubdEdge* edge = Twin(old, c1, 1);
  ZYLSubdEdge* twin = Twin(old, c1, -1);
  old->SetFrozen(1);
  ZYLPointOnEdgeCurve* q0 = factory.CreatePointOnEdgeCurve(c2, ZYLCrvParam(0));
  ZYLPointOnEdgeCurve* q1 = factory.CreatePointOnEdgeCurve(c2, ZYLCrvParam(4));
  ZYLPointOnEdgeCurve *start = nullptr, *end = nullptr;
  ZYLCXEdge* result = edge->CreatePOECOnMergedCurveAndComputeClass(
      merged, edge->GetStartVertex()->ReturnPOEC(), edge->GetEndVertex()->ReturnPOEC(), q0, q1, &start, &end);
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, old);
  EXPECT_EQ(result->GetCurve(nullptr), merged);
  EXPECT_EQ(old->GetCurve(nullptr), c1);
  EXPECT_EQ(edge->GetClass(), result);
  EXPECT_EQ(twin->GetClass(), result);
  EXPECT_EQ(old->GetNbOccurences(), 0);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(edge->GetStartVertex()->ReturnPOEC(), start);
  EXPECT_EQ(twin->GetEndVertex()->ReturnPOEC(), start);
  EXPECT_LE(start->GetMathPoint().DistanceTo(ZYLMathPoint(0, 0, 0)), 1e-12);
  EXPECT_LE(end->GetMathPoint().DistanceTo(ZYLMathPoint(4, 0, 0)), 1e-12);
  old->SetFrozen(0);
}

// A point of a merged curve made from the parameters of its two p-curves
// (the second running the other way): one point at their common place;
// couples that do not meet are refused.
TEST_F(SubdEdgeMergingTest, PointOfBothPCurves) {
  ZYLPCurve* ahead = factory.CreatePLine(xy, ZYLSurParam(0, 0), ZYLSurParam(4, 0));
  ZYLPCurve* back = factory.CreatePLine(xy, ZYLSurParam(4, 0), ZYLSurParam(0, 0));
  ZYLEdgeCurve* merged = factory.CreateMergedCurve(ahead, ZYLCrvParam(0), ZYLCrvParam(4), back, ZYLCrvParam(4),
                                                   ZYLCrvParam(0), factory.GetResolution());
  ZYLCrvParam onAhead(1), onBack(3), elsewhere(0);
  ZYLPointOnEdgeCurve* point = ZYLSubdEdge::BuildPOEC(merged, ahead, onAhead, back, onBack);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->GetEdgeCurve(), merged);
  EXPECT_LE(point->GetMathPoint().DistanceTo(ZYLMathPoint(1, 0, 0)), 1e-12);
  EXPECT_ANY_THROW(ZYLSubdEdge::BuildPOEC(merged, ahead, onAhead, back, elsewhere));
}

}  // namespace
