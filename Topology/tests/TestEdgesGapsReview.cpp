// Rows found in review of the edge curves' destructions: each refuses what
// it lacks (0x2000d) before anything else changes.
#include <gtest/gtest.h>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdgeCurve.h"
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

}  // namespace
