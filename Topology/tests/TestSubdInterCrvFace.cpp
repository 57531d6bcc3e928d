// The crossings of a line with the subdivision face of the square
// [0, 10]^2 with the hole [2, 4]^2 in the plane z = 0: only the points
// inside the face are handed out, with their line and surface parameters,
// and a second run replaces the first one's points.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLLine.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdInterCrvFace.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

static_assert(!std::is_copy_constructible_v<ZYLSubdInterCrvFace> && !std::is_copy_assignable_v<ZYLSubdInterCrvFace>,
              "the crossings own their parameter arrays");

class SubdInterCrvFaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLPlane* plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    const PlanarRing outer{1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
    const PlanarRing hole{-1, {{2, 2}, {2, 4}, {4, 4}, {4, 2}}};
    auto* cx = dynamic_cast<ZYLCXFace*>(faces.Face(plane, {outer, hole})->GetImpl());
    face = cx->GetSubdFace();
  }
  // The vertical line through (u, v) from z = -1 to z = 1 (parameter 1 at
  // the plane).
  ZYLLine* Vertical(double u, double v) { return factory.CreateLine(ZYLMathPoint(u, v, -1), ZYLMathPoint(u, v, 1)); }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  ZYLSubdBoundingFace* face = nullptr;
};

TEST_F(SubdInterCrvFaceTest, OnlyCrossingsInsideTheFaceAreKept) {
  const struct {
    const char* name;
    double u, v;
    int32_t points;
  } rows[] = {
      {"inside", 7, 6, 1},
      {"missing the box", 20, 5, 0},
      {"in the hole", 3, 3, 0},
      {"on the outer boundary", 10, 5, 0},
      {"on the hole's boundary", 3, 4, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdInterCrvFace crossings(&factory, Vertical(row.u, row.v), face);
    EXPECT_EQ(crossings.GetNumberOfPoints(), -1);
    crossings.Run();
    ASSERT_EQ(crossings.GetNumberOfPoints(), row.points);
    for (int32_t i = 0; i < row.points; ++i) {
      ASSERT_EQ(crossings.NextPoint(), 1);
      ZYLCrvParam t;
      ZYLSurParam uv;
      crossings.GetCurveParam(t);
      crossings.GetSurfaceParam(uv);
      EXPECT_NEAR(uv.GetParamU(), row.u, 1e-9);
      EXPECT_NEAR(uv.GetParamV(), row.v, 1e-9);
      EXPECT_NEAR(t.GetParam(), 1.0, 1e-9);
    }
    EXPECT_EQ(crossings.NextPoint(), 0);
    // Past the last point there is nothing to read.
    ZYLCrvParam t;
    EXPECT_EQ(RaisedId([&] { crossings.GetCurveParam(t); }), ZYLSubdErrAbort);
  }
}

TEST_F(SubdInterCrvFaceTest, ASecondRunReplacesThePoints) {
  ZYLSubdInterCrvFace crossings(&factory, Vertical(7, 6), face);
  crossings.Run();
  ASSERT_EQ(crossings.NextPoint(), 1);
  crossings.Run();
  // One point again, not two, and the walk starts over.
  EXPECT_EQ(crossings.GetNumberOfPoints(), 1);
  EXPECT_EQ(crossings.NextPoint(), 1);
  EXPECT_EQ(crossings.NextPoint(), 0);
  crossings.BeginningPoint();
  EXPECT_EQ(crossings.NextPoint(), 1);
}

TEST_F(SubdInterCrvFaceTest, APositioningThatFailsLeavesNoOldPoints) {
  ZYLSubdInterCrvFace crossings(&factory, Vertical(7, 6), face);
  crossings.Run();
  ASSERT_EQ(crossings.GetNumberOfPoints(), 1);
  // A side whose start can no longer be read on its p-curve: the face
  // cannot place the crossing any more. The run fails with nothing of the
  // first run's left to read.
  ZYLCXEdgeDomain* outer = face->GetDomains()[0]->CastToLoop();
  ZYLSubdBoundingVertex* start = outer->GetFirstEdge()->GetStartVertex();
  ZYLPoint* kept = start->GetSupportPoint();
  kept->AddReference(static_cast<ZYLKRNObject*>(nullptr));
  start->SetSupportPoint(factory.CreateCartesianPoint(ZYLMathPoint(0, 0, 0)));
  EXPECT_EQ(RaisedId([&] { crossings.Run(); }), ZYLSubdErrAbort);
  EXPECT_EQ(crossings.GetNumberOfPoints(), 0);
  EXPECT_EQ(crossings.NextPoint(), 0);
  start->SetSupportPoint(kept);
  kept->ReleaseReference(static_cast<ZYLKRNObject*>(nullptr));
}

TEST_F(SubdInterCrvFaceTest, RunRefusesMissingInputs) {
  ZYLSubdInterCrvFace noFace(&factory, Vertical(7, 6), nullptr);
  EXPECT_EQ(RaisedId([&] { noFace.Run(); }), ZYLSubdErrAbort);
  EXPECT_EQ(noFace.GetNumberOfPoints(), -1);
}

}  // namespace
