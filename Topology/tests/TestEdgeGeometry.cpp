/*
 * Tests how a topological edge works with its geometry: the curve it lies on, an orientation
 * against that curve, and a point on the curve at each end. Lengths, tangents, boxes and end
 * parameters all depend on these agreeing, so the tests change one of them and watch what the
 * others give. The fixture puts one edge of a triangle on a segment of length 5, where a parameter
 * is also the distance from the origin, which lets the expected numbers be worked out by hand.
 * Refused calls are checked for their error id and often for leaving the edge as it was.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLCircle.h"
#include "ZYLEdgeCurve.h"
#include "ZYLEllipse.h"
#include "ZYLKnotVector.h"
#include "ZYLNurbsCurve.h"
#include "ZYLLine.h"
#include "ZYLMathConstants.h"
#include "ZYLPlane.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLTopologyErrors.h"

namespace {

// The triangle's e0 (v0 -> v1) on a 3-4-5 segment, its points at both ends.
class EdgeGeometryTest : public TriangleTest {
 protected:
  void SetUp() override {
    TriangleTest::SetUp();
    segment = factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(3, 4, 0)));
    start = factory.CreatePointOnEdgeCurve(segment, ZYLCrvParam(0));
    end = factory.CreatePointOnEdgeCurve(segment, ZYLCrvParam(5));
    edge = edges[0];
    // The curve is set before the points, since the end points are meant to lie on the curve the
    // edge already holds.
    edge->SetCurve(segment, 1);
    edge->SetVerticesPointsOnEdgeCurve(start, end);
  }
  ZYLSimCurve* segment = nullptr;
  ZYLPointOnEdgeCurve* start = nullptr;
  ZYLPointOnEdgeCurve* end = nullptr;
  ZYLCXEdge* edge = nullptr;
};

// All rows act on the same bare edge, so their order matters: a refused row must still show the
// orientation 1 left by the second row. The null geometry is accepted and takes its orientation 2
// with it.
TEST_F(EdgeGeometryTest, WhatTheEdgeTakesAsItsCurve) {
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                        ZYLSurLimits(0, 0, 1, 1));
  ZYLPCurve* pcurve = factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(1, 0));
  ZYLCXEdge* bare = body->CreateEdgeInContainer();
  const struct {
    const char* name;
    ZYLGeometry* geometry;
    short orientation;
    uint32_t error;
    short orientationAfter;
  } rows[] = {
      {"edge curve", segment, -1, 0, -1},
      {"same curve, other orientation", segment, 1, 0, 1},
      {"p-curve", pcurve, 1, ZYLTopErrWrongCell, 1},
      {"point", start, 1, ZYLTopErrWrongCell, 1},
      {"bad orientation", segment, 0, ZYLTopErrBadOrientation, 1},
      {"null", nullptr, 2, 0, 2},
  };
  for (const auto& row : rows) {
    // Catches the error text of this row, which is searched below for the message that goes with a
    // refused p-curve.
    ErrorOutput quiet;
    EXPECT_EQ(RaisedId([&] { bare->SetGeometry(row.geometry, row.orientation); }), row.error) << row.name;
    short orientation = 0;
    if (!row.error) {
      EXPECT_EQ(bare->GetGeometry(&orientation), row.geometry) << row.name;
    }
    EXPECT_EQ(bare->GetGeometryOrientation(), row.orientationAfter) << row.name;
    if (row.geometry == pcurve) {
      EXPECT_NE(quiet.text.str().find("PCurves Directly under Edges"), std::string::npos);
    }
    // Runs after refused rows too, so a refusal must leave the body consistent.
    ZYLCXBody::CheckActivation();
  }
}

TEST_F(EdgeGeometryTest, OrientationValuesAndInversion) {
  const struct {
    short orientation;
    // The last accepted value is 1, and the two refused ones after it leave it in place. The
    // inversion below therefore starts from 1 and ends at -1.
    uint32_t error;
  } rows[] = {{2, 0}, {-1, 0}, {1, 0}, {0, ZYLTopErrBadOrientation}, {3, ZYLTopErrBadOrientation}};
  for (const auto& row : rows) {
    EXPECT_EQ(RaisedId([&] { edge->SetGeometryOrientation(row.orientation); }), row.error) << row.orientation;
    if (!row.error) {
      EXPECT_EQ(edge->GetGeometryOrientation(), row.orientation);
    }
  }
  // Inverted: vertices, points and orientation swap; the vertices' sides
  // follow (checked by the activation check and the side queries).
  edge->Invert();
  EXPECT_EQ(edge->GetStartVertex(), vertices[1]);
  EXPECT_EQ(edge->GetEndVertex(), vertices[0]);
  EXPECT_EQ(edge->GetStartPointOnEdgeCurve(), end);
  EXPECT_EQ(edge->GetGeometryOrientation(), -1);
  // The side follows the role and not the vertex: the new start has 1 and the new end -1.
  EXPECT_EQ(vertices[1]->GetMatterSide(edge->GetCellInterface()), 1);
  EXPECT_EQ(vertices[0]->GetMatterSide(edge->GetCellInterface()), -1);
  ZYLCXBody::CheckActivation();
  // Orientation 2 has no opposite to swap to, so the inversion is refused before the vertices
  // change places.
  edge->SetGeometryOrientation(2);
  EXPECT_EQ(RaisedId([&] { edge->Invert(); }), ZYLSubdErrAbort);
  EXPECT_EQ(edge->GetStartVertex(), vertices[1]);  // unchanged
}

TEST_F(EdgeGeometryTest, LengthOfASegmentBothWays) {
  EXPECT_DOUBLE_EQ(edge->CalcLength(), 5.0);
  // The start point is now at parameter 5 and the end point at 0, which agrees with orientation
  // -1.
  edge->Invert();  // runs against the curve: the same length
  EXPECT_DOUBLE_EQ(edge->CalcLength(), 5.0);
  // Parameters against the orientation.
  edge->SetGeometryOrientation(1);
  // The points still run from 5 to 0 while the orientation claims the curve's own direction, and
  // this contradiction is refused.
  EXPECT_EQ(RaisedId([&] { edge->CalcLength(); }), ZYLTopErrNoGeometry);
  // Orientation 2: the measure as it comes, from the start point to the end.
  edge->SetGeometryOrientation(2);
  // From 5 to 0 the signed measure is 0 - 5 = -5; with orientation 2 the sign is kept.
  EXPECT_DOUBLE_EQ(edge->CalcLength(), -5.0);
  // No curve, or a missing point: an error, never a length of 0.
  ZYLCXEdge* bare = body->CreateEdgeInContainer();
  EXPECT_EQ(RaisedId([&] { bare->CalcLength(); }), ZYLTopErrNoGeometry);
  bare->SetStartVertex(vertices[0]);
  bare->SetEndVertex(vertices[1]);
  bare->SetCurve(segment, 1);
  // The curve and both vertices are there now, so the error changes from the missing geometry to
  // the missing points.
  EXPECT_EQ(RaisedId([&] { bare->CalcLength(); }), ZYLTopErrMissingObject);
}

// Lengths of curves other than lines, in both directions along each.
TEST_F(EdgeGeometryTest, LengthOfCurves) {
  // The cosine of 45 degrees, the middle weight with which a rational quadratic traces an exact
  // quarter circle.
  const double w = std::sqrt(0.5);
  // Degree 2 with both end knots tripled makes a single Bezier span over 0 to 1.
  const ZYLKnotVector bezier(2, {0, 1}, {3, 3});
  // A quarter of a circle of radius 2 measures 2 * pi / 2 = pi. The quadratic has its middle
  // control point at the midpoint of the segment, so its speed is constant and half the parameter
  // range gives half of 5. The ellipse has equal radii, which makes it a half circle of length 2 *
  // pi.
  const struct {
    const char* name;
    ZYLCurve* curve;
    double t0, t1, length;
  } rows[] = {
      {"quarter circle of radius 2",
       factory.CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 2.0,
                            ZYLCrvLimits(0, ZYLPIBY2)),
       0, ZYLPIBY2, M_PI},
      {"rational quarter circle of radius 2",
       factory.CreateNurbsCurve(bezier, {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {1, w, 1}), 0, 1, M_PI},
      {"quadratic on a 3-4-5 segment, half of it",
       factory.CreateNurbsCurve(bezier, {{0, 0, 0}, {1.5, 2, 0}, {3, 4, 0}}, {}), 0, 0.5, 2.5},
      {"half ellipse 2 by 2", factory.CreateEllipse(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0),
                                                    ZYLMathVector(0, 1, 0), 2.0, 2.0, ZYLCrvLimits(0, M_PI)),
       0, M_PI, 2 * M_PI},
  };
  ZYLCXEdge* measured = edges[1];
  for (const auto& row : rows) {
    ZYLSimCurve* curve = factory.CreateSimCurve(row.curve);
    for (const short orientation : {1, -1}) {
      measured->SetCurve(curve, orientation);
      // Against the curve the edge starts at the higher parameter, as CalcLength refuses points
      // that contradict the orientation.
      const double first = orientation == 1 ? row.t0 : row.t1;
      const double last = orientation == 1 ? row.t1 : row.t0;
      measured->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(first)),
                                             factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(last)));
      EXPECT_NEAR(measured->CalcLength(), row.length, 1e-6) << row.name << " " << orientation;
    }
  }
  ZYLSimCurve* arc = factory.CreateSimCurve(rows[0].curve);
  measured->SetCurve(arc, 1);
  measured->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(arc, ZYLCrvParam(0)),
                                         factory.CreatePointOnEdgeCurve(arc, ZYLCrvParam(ZYLPIBY2)));
  ZYLMathPoint center;
  measured->EstimateCenter(center);
  // The center is taken on the arc at its middle parameter, where x = 2 * cos(pi / 4). The middle
  // of the chord would give 1 instead.
  EXPECT_NEAR(center.GetX(), std::sqrt(2.0), 1e-12);
}

TEST_F(EdgeGeometryTest, TangentAlongTheEdge) {
  ZYLMathVector tangent;
  EXPECT_EQ(edge->EvalTangent(ZYLCrvParam(1), tangent, 1), 1);
  // The unit direction of the segment is (3/5, 4/5). After the inversion the same parameter gives
  // the opposite vector, as the tangent follows the edge and not the curve.
  EXPECT_NEAR(tangent.GetX(), 0.6, 1e-12);
  EXPECT_NEAR(tangent.GetY(), 0.8, 1e-12);
  edge->Invert();
  EXPECT_EQ(edge->EvalTangent(ZYLCrvParam(1), tangent, 1), 1);
  EXPECT_NEAR(tangent.GetX(), -0.6, 1e-12);
  EXPECT_EQ(RaisedId([&] { body->CreateEdgeInContainer()->EvalTangent(ZYLCrvParam(0), tangent, 1); }),
            ZYLTopErrNullCell);
}

TEST_F(EdgeGeometryTest, PointsAndParameters) {
  ZYLCrvParam p1, p2;
  edge->GetVerticesParamsOnEdgeCurve(&p1, &p2);
  EXPECT_EQ(p1.GetParam(), 0.0);
  EXPECT_EQ(p2.GetParam(), 5.0);
  // A point of another curve is refused; an end without vertex too.
  ZYLSimCurve* other = factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(0, 0, 1), ZYLMathPoint(1, 0, 1)));
  EXPECT_EQ(RaisedId([&] { edge->SetStartPointOnEdgeCurve(factory.CreatePointOnEdgeCurve(other, ZYLCrvParam(0)), 1, 1); }),
            ZYLTopErrInvalid);
  // The refused point has not replaced the earlier one.
  EXPECT_EQ(edge->GetStartPointOnEdgeCurve(), start);
  ZYLCXEdge* bare = body->CreateEdgeInContainer();
  EXPECT_EQ(RaisedId([&] { bare->SetStartPointOnEdgeCurve(start, 1, 1); }), ZYLTopErrMissingObject);
}

// An edge given a merged curve keeps points on the curves the merged
// curve holds (its class's ends before the merge, the other curve's
// ends): they are taken, and read back as parameters of the merged
// curve. The other curve runs the segment backwards.
TEST_F(EdgeGeometryTest, PointsOnTheCurvesAMergedCurveHolds) {
  ZYLSimCurve* backwards = factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(3, 4, 0), ZYLMathPoint(0, 0, 0)));
  // The two ranges are paired end to end: 0 on the segment meets 5 on the other line, and 5 meets
  // 0. A parameter s of the backwards line thus corresponds to 5 - s on the segment.
  ZYLMergedCurve* merged = factory.CreateMergedCurve(segment, ZYLCrvParam(0), ZYLCrvParam(5), backwards,
                                                     ZYLCrvParam(5), ZYLCrvParam(0), factory.GetResolution());
  ASSERT_NE(merged, nullptr);
  edge->SetCurve(merged, 1);
  ZYLPointOnEdgeCurve* onBackwards = factory.CreatePointOnEdgeCurve(backwards, ZYLCrvParam(1));
  ASSERT_EQ(RaisedId([&] { edge->SetStartPointOnEdgeCurve(start, 1, 1); }), 0u);
  ASSERT_EQ(RaisedId([&] { edge->SetEndPointOnEdgeCurve(onBackwards, 1, 1); }), 0u);
  EXPECT_EQ(edge->GetEndPointOnEdgeCurve(), onBackwards);
  ZYLCrvParam p1, p2;
  edge->GetVerticesParamsOnEdgeCurve(&p1, &p2);
  EXPECT_NEAR(p1.GetParam(), 0.0, 1e-12);
  // Parameter 1 on the backwards line is the point (2.4, 3.2), which is 5 - 1 = 4 on the merged
  // curve.
  EXPECT_NEAR(p2.GetParam(), 4.0, 1e-12);
  EXPECT_NEAR(edge->CalcLength(), 4.0, 1e-9);
  ZYLMathPoint center;
  edge->EstimateCenter(center);
  // The middle of the range 0 to 4 is parameter 2, at 2 * (0.6, 0.8) = (1.2, 1.6).
  EXPECT_NEAR(center.GetX(), 1.2, 1e-9);
  EXPECT_NEAR(center.GetY(), 1.6, 1e-9);
  // A curve the merged curve does not hold is still refused.
  ZYLSimCurve* other = factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(0, 0, 1), ZYLMathPoint(1, 0, 1)));
  EXPECT_EQ(RaisedId([&] { edge->SetStartPointOnEdgeCurve(factory.CreatePointOnEdgeCurve(other, ZYLCrvParam(0)), 1, 1); }),
            ZYLTopErrInvalid);
  EXPECT_EQ(edge->GetStartPointOnEdgeCurve(), start);
}

TEST_F(EdgeGeometryTest, BoxLeavesTheSharedCurveAlone) {
  const ZYLCrvLimits before = segment->GetLimits();
  // The edge now covers only half of its curve, up to (1.5, 2). The box has to follow the edge,
  // while the curve, which other edges may share, keeps its limits of 0 to 5.
  edge->SetEndPointOnEdgeCurve(factory.CreatePointOnEdgeCurve(segment, ZYLCrvParam(2.5)), 1, 1);
  ZYLMathBox box;
  edge->GetBoundingBox(box);
  EXPECT_NEAR(box.GetHigh().GetX(), 1.5, 1e-9);
  EXPECT_EQ(segment->GetLimits().GetLow(), before.GetLow());
  EXPECT_EQ(segment->GetLimits().GetHigh(), before.GetHigh());
  // A failing box (no point) changes nothing either.
  ZYLCXEdge* bare = body->CreateEdgeInContainer();
  bare->SetCurve(segment, 1);
  // The edge has a curve but no end points, so there is no range to bound.
  EXPECT_EQ(RaisedId([&] { bare->GetBoundingBox(box); }), ZYLSubdErrAbort);
  EXPECT_EQ(segment->GetLimits().GetHigh(), before.GetHigh());
}

}  // namespace

namespace {

// A freeze from the edge freezes its curve and both points first.
TEST_F(EdgeGeometryTest, FreezingTheEdgeFreezesItsGeometry) {
  // Checked beforehand so that the frozen state seen afterwards can only come from FreezeBelow.
  // The casts give the list a single element type.
  for (ZYLGeometry* geometry : {static_cast<ZYLGeometry*>(segment), static_cast<ZYLGeometry*>(start),
                                static_cast<ZYLGeometry*>(end)})
    ASSERT_EQ(ZYLKRNObject::FromInterface(geometry)->IsPermanentFrozen(), 0);
  edge->FreezeBelow();
  for (ZYLGeometry* geometry : {static_cast<ZYLGeometry*>(segment), static_cast<ZYLGeometry*>(start),
                                static_cast<ZYLGeometry*>(end)})
    EXPECT_EQ(ZYLKRNObject::FromInterface(geometry)->IsPermanentFrozen(), 1);
  EXPECT_EQ(edge->IsPermanentFrozen(), 1);
  // The freeze also reaches a vertex that bounds the edge, not just the geometry.
  EXPECT_EQ(vertices[1]->IsPermanentFrozen(), 1);
}

}  // namespace
