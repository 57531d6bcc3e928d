// Rows found in review of the edge curves' destructions: each refuses what
// it lacks (0x2000d) before anything else changes.
#include <gtest/gtest.h>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

class EdgesGapsReviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Get().SetActiveBody(faces.body);
    plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    // A loop of one square; its first use runs from (0, 0) to (10, 0).
    loop = faces.body->CreateLoopInContainer(1);
    ZYLCXVertex* vertices[4];
    for (auto*& v : vertices) v = dynamic_cast<ZYLCXVertex*>(faces.bodyItf->CreateVertex()->GetImpl());
    const ZYLSurParam corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int i = 0; i < 4; ++i) {
      ZYLSimCurve* side = factory.CreateSimCurve(factory.CreatePLine(plane, corners[i], corners[(i + 1) % 4]));
      ZYLCXEdge* edge = faces.body->CreateEdgeInContainer();
      edge->SetStartVertex(vertices[i]);
      edge->SetEndVertex(vertices[(i + 1) % 4]);
      edge->SetCurve(side, 1);
      edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(side, ZYLCrvParam(0)),
                                         factory.CreatePointOnEdgeCurve(side, ZYLCrvParam(10)));
      loop->InsertEdgeImpl(edge, 0, 1, 1);
    }
    curve = dynamic_cast<ZYLSubdEdgeCurve*>(loop->GetFirstEdge());
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  ZYLPlane* plane = nullptr;
  ZYLCXEdgeDomain* loop = nullptr;
  ZYLSubdEdgeCurve* curve = nullptr;
};

// A bare edge curve (no confused edge, no edge domain, no twin, no class)
// is refused by each destruction with 0x2000d; the loop's own edge curve,
// twin and class given, is refused as an impasse while it stands in its
// loop, and is destroyed as a degenerated edge.
TEST_F(EdgesGapsReviewTest, DestructionsRefuseWhatTheyLackFirst) {
  ASSERT_NE(curve, nullptr);
  ZYLSubdEdgeCurve bare(nullptr, curve->GetStartVertex()->ReturnPOEC(), curve->GetEndVertex()->ReturnPOEC());
  ZYLSubdEdgeCurve twin(ZYLSubdTrue);
  curve->BecomeTwin();
  curve->GetTwinData()->SetTwin(&twin);
  const struct {
    const char* name;
    void (ZYLSubdEdgeCurve::*destroy)();
    ZYLSubdEdgeCurve* target;
    uint32_t expected;
  } rows[] = {
      {"multi-confused without confused edge", &ZYLSubdEdgeCurve::DestroyMultiConfused, &bare, ZYLSubdErrAbort},
      {"degenerated outside any domain", &ZYLSubdEdgeCurve::DestroyDegeneratedEdge, &bare, ZYLSubdErrAbort},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RaisedId([&] { (row.target->*row.destroy)(); }), row.expected);
  }
  // The impasse needs a twin, a class and no edge domain.
  EXPECT_EQ(RaisedId([&] { bare.DestroyImpasse(ZYLSubdTrue, nullptr, nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { curve->DestroyImpasse(ZYLSubdTrue, nullptr, nullptr); }), ZYLSubdErrAbort);
  // Nothing changed: the loop keeps its four uses, the twin link stays.
  EXPECT_EQ(loop->GetNbEdges(), 4);
  EXPECT_EQ(curve->GetTwinData()->GetTwin(), &twin);
  curve->GetTwinData()->SetTwin(nullptr);
  curve->CleanTwin(ZYLSubdFalse);
  // The loop's degenerated edge leaves the loop and is destroyed (isolated).
  EXPECT_EQ(RaisedId([&] { curve->DestroyDegeneratedEdge(); }), 0u);
  EXPECT_EQ(loop->GetNbEdges(), 3);
  EXPECT_EQ(curve->RetrieveEdgeDomain(), nullptr);
  delete curve;
}

// A multi-confused use whose confused edge is an intersection edge (the
// seam of a face confused with itself) isolates with it: the intersection
// edge is its own, limits no confusion and, without an inter edge, goes
// with the use. One with an inter edge is refused before anything changes.
TEST_F(EdgesGapsReviewTest, MultiConfusedUseTakesItsIntersectionEdgeAlong) {
  ASSERT_NE(curve, nullptr);
  using GapsIE = ZYLSubdIntersectionEdge;
  const auto live = [] { return GapsIE::cganew.nballoc - GapsIE::cganew.nbfree; };
  auto* const along = factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(10, 0));
  auto* const side = factory.CreateSimCurve(along);
  const auto at = [&](double t) { return factory.CreatePointOnEdgeCurve(side, ZYLCrvParam(t)); };
  const int64_t before = live();
  auto* confused = new GapsIE(along, at(0), at(10));
  auto* other = new GapsIE(along, at(0), at(10));
  curve->SetConfusedEdge(confused);
  confused->SetConfusedEdge(curve);
  // With an inter edge: refused, the use stays in its loop, linked.
  confused->SetInter(other);
  other->SetInter(confused);
  EXPECT_EQ(RaisedId([&] { curve->IsolateMultiConfused(); }), ZYLSubdErrAbort);
  EXPECT_EQ(loop->GetNbEdges(), 4);
  EXPECT_EQ(curve->RetrieveEdgeDomain(), loop);
  EXPECT_EQ(curve->GetConfusedEdge(), confused);
  EXPECT_EQ(live(), before + 2);
  confused->SetInter(nullptr);
  other->SetInter(nullptr);
  delete other;
  // Without: the use leaves its loop and the intersection edge is gone.
  EXPECT_EQ(RaisedId([&] { curve->IsolateMultiConfused(); }), 0u);
  EXPECT_EQ(loop->GetNbEdges(), 3);
  EXPECT_EQ(curve->RetrieveEdgeDomain(), nullptr);
  EXPECT_EQ(curve->GetConfusedEdge(), nullptr);
  EXPECT_EQ(live(), before);
  delete curve;
}

}  // namespace
