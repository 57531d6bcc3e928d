/*
 * Checks the boxes that bound a subdivision's curve ranges and surface patches. The fixture lays
 * two edge curves on one line of a plane, so points of different curves compare by the line's
 * parameter, and CalculateConfusionZone is asked what two ranges share. The other tests take a
 * patch's 3D box through computing, caching and renewal, call accessors on the wrong kind of box,
 * and count what drawing a box collects. Wherever a factory is used, a parameters scope is opened
 * on it before any box is made.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestTopologyHelpers.h"
#include "ZYLCylinder.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr ZYLSubdLocationOnSupport Unlocated = ZYLSubdLocationNoGeometry;

// Ranges measured on one line of a plane's parameter space, carried by one
// or two edge curves.
class ConfusionZoneTest : public ::testing::Test {
 protected:
  // The scope comes first, ahead of the geometry. Both edge curves are built on the same line, so
  // a parameter t means the same place on either one.
  ConfusionZoneTest() : scope(&factory) {
    plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    line = factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(10, 0));
    first = factory.CreateSimCurve(line);
    second = factory.CreateSimCurve(line);
  }
  // Here t is a parameter of the shared line; it is converted to the edge curve's own parameter
  // before the point is made.
  ZYLPointOnEdgeCurve* At(ZYLEdgeCurve* curve, double t) {
    ZYLCrvParam edge;
    curve->GetParamFromCurve(line, ZYLCrvParam(t), edge);
    return factory.CreatePointOnEdgeCurve(curve, edge);
  }
  // Suffix 1 is the zone seen from the first box, suffix 2 from the second; l holds the locations
  // of s1, e1, s2, e2 in that order. The null and Unlocated defaults show what a call left unset.
  struct Zone {
    ZYLPointOnEdgeCurve* s1 = nullptr;
    ZYLPointOnEdgeCurve* e1 = nullptr;
    ZYLPointOnEdgeCurve* s2 = nullptr;
    ZYLPointOnEdgeCurve* e2 = nullptr;
    ZYLSubdLocationOnSupport l[4] = {Unlocated, Unlocated, Unlocated, Unlocated};
  };
  Zone Compute(ZYLSubdBoundingBoxS& a, ZYLSubdBoundingBoxS& b) {
    Zone z;
    a.CalculateConfusionZone(&b, line, &z.s1, &z.e1, &z.s2, &z.e2, &z.l[0], &z.l[1], &z.l[2], &z.l[3]);
    return z;
  }
  // The reverse of At: reads a point back on the shared line, whichever edge curve carries it.
  double Param(ZYLPointOnEdgeCurve* p) {
    ZYLCrvParam t;
    p->GetParamOnCurve(line, t);
    return t.GetParam();
  }

  // The scope holds on to the factory's address at construction, so the factory must stay declared
  // before it; it is then also destroyed after it.
  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope scope;
  ZYLPlane* plane;
  ZYLPCurve* line;
  ZYLEdgeCurve* first;
  ZYLEdgeCurve* second;
};

// Both ranges are [2,6] on one curve, so the first box's own points serve for both sides.
TEST_F(ConfusionZoneTest, CoincidentEndsOnOneCurve) {
  ZYLPointOnEdgeCurve *a0 = At(first, 2), *a1 = At(first, 6);
  ZYLSubdBoundingBoxS a(a0, a1), b(At(first, 2), At(first, 6));
  const Zone z = Compute(a, b);
  EXPECT_EQ(z.s1, a0);
  EXPECT_EQ(z.s2, a0);
  EXPECT_EQ(z.e1, a1);
  EXPECT_EQ(z.e2, a1);
  const ZYLSubdLocationOnSupport expected[4] = {ZYLSubdLocationStart, ZYLSubdLocationEnd, ZYLSubdLocationStart,
                                                ZYLSubdLocationEnd};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(z.l[i], expected[i]) << i;
}

// [2,6] and [0,2] share only 2: the zone has a start and no end, and that point is the start of
// one range and the end of the other.
TEST_F(ConfusionZoneTest, TouchingRangesMeetInOnePoint) {
  ZYLPointOnEdgeCurve *a0 = At(first, 2), *b1 = At(first, 2);
  ZYLSubdBoundingBoxS a(a0, At(first, 6)), b(At(first, 0), b1);
  const Zone z = Compute(a, b);
  EXPECT_EQ(z.e1, nullptr);
  EXPECT_EQ(z.e2, nullptr);
  EXPECT_EQ(z.s1, a0);
  EXPECT_EQ(z.s2, a0);
  EXPECT_EQ(z.l[0], ZYLSubdLocationStart);
  EXPECT_EQ(z.l[2], ZYLSubdLocationEnd);
}

TEST_F(ConfusionZoneTest, DisjointRangesGiveNoZone) {
  ZYLSubdBoundingBoxS a(At(first, 0), At(first, 2)), b(At(second, 5), At(second, 8));
  const Zone z = Compute(a, b);
  EXPECT_EQ(z.s1, nullptr);
  EXPECT_EQ(z.e1, nullptr);
  EXPECT_EQ(z.s2, nullptr);
  EXPECT_EQ(z.e2, nullptr);
}

// [0,6] and [2,9] share [2,6]. The zone starts at b0, which lies on the second curve, so the first
// box needs a new point at 2 on its own curve; likewise the second box gets a new point at 6.
TEST_F(ConfusionZoneTest, InnerStartOnAnotherCurveMakesANewPoint) {
  ZYLPointOnEdgeCurve *a0 = At(first, 0), *a1 = At(first, 6), *b0 = At(second, 2), *b1 = At(second, 9);
  ZYLSubdBoundingBoxS a(a0, a1), b(b0, b1);
  const Zone z = Compute(a, b);
  EXPECT_EQ(z.l[0], ZYLSubdLocationInside);
  ASSERT_NE(z.s1, nullptr);
  EXPECT_NE(z.s1, b0);
  EXPECT_EQ(z.s1->GetEdgeCurve(), first);
  EXPECT_NEAR(Param(z.s1), 2, 1e-12);
  EXPECT_EQ(z.s2, b0);
  EXPECT_EQ(z.e1, a1);
  EXPECT_EQ(z.l[3], ZYLSubdLocationInside);
  ASSERT_NE(z.e2, nullptr);
  EXPECT_EQ(z.e2->GetEdgeCurve(), second);
  EXPECT_NEAR(Param(z.e2), 6, 1e-12);
}

TEST(SubdBoxes, QuarterCylinderBoxIsItsExactExtentsCachedAndRenewed) {
  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope scope(&factory);
  ZYLSurLimits quarter;
  // Angle 0 to a quarter turn and height 0 to 3 at radius 2 give a box from (0,0,0) to (2,2,3).
  quarter.AddInside(ZYLSurParam(0, 0));
  quarter.AddInside(ZYLSurParam(M_PI / 2, 3));
  ZYLCylinder* cylinder = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1),
                                                 ZYLMathVector(1, 0, 0), 2.0, quarter);
  struct Case {
    int inflate;
    // Expected growth on each side of each axis: with inflate 1, x runs from -0.1 to 2.1.
    double grow;
  } cases[] = {{0, 0.0}, {1, 0.1}};
  for (const Case& c : cases) {
    ZYLSubdBoundingBoxUV uv(quarter, cylinder);
    uv.SetInflate(c.inflate);
    ZYLSubdBoundingBoxXYZ* xyz = uv.GetXYZ();
    ASSERT_NE(xyz, nullptr);
    EXPECT_EQ(uv.GetXYZ(), xyz);  // computed once
    double corners[6];
    xyz->GetMathBox()->GetExtremities(corners);
    const double* lo = corners;
    const double* hi = corners + 3;
    const double expectedLo[3] = {0, 0, 0}, expectedHi[3] = {2, 2, 3};
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(lo[k], expectedLo[k] - c.grow, 1e-9) << c.inflate << " axis " << k;
      EXPECT_NEAR(hi[k], expectedHi[k] + c.grow, 1e-9) << c.inflate << " axis " << k;
    }
    uv.Increase(1.0);
    EXPECT_EQ(uv.HasAlreadyXYZ(), nullptr);  // renewed on demand
    // Builds the box again, so that the SetXYZ below has one to replace.
    ASSERT_NE(uv.GetXYZ(), nullptr);
    // SetXYZ deletes the box it replaces (ASan sees a leak otherwise).
    uv.SetXYZ(new ZYLSubdBoundingBoxXYZ());
  }
}

TEST(SubdBoxes, KindsAnswerOnlyTheirOwnAccessor) {
  ZYLSubdBoundingBoxUV empty;
  EXPECT_EQ(empty.IsEmpty(), ZYLSubdTrue);
  EXPECT_NO_THROW(empty.VisuBox(0, ZYLSubdTrue, 0, 0, 0));
  EXPECT_EQ(RaisedId([&] { empty.GetS(); }), ZYLSubdErrVirtualMethodCallIllegal);
  ZYLSubdBoundingBoxS s;
  // Unlike the two mismatched calls that raise, this one answers null.
  EXPECT_EQ(s.GetXYZ(), nullptr);
  ZYLSubdBoundingBoxXYZ xyz;
  EXPECT_EQ(RaisedId([&] { xyz.GetUV(); }), ZYLSubdErrVirtualMethodCallIllegal);
}

TEST(SubdBoxes, VisuBoxCollectsItsSides) {
  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope scope(&factory);
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLSurLimits limits;
  limits.AddInside(ZYLSurParam(0, 0));
  limits.AddInside(ZYLSurParam(2, 1));
  ZYLSubdBoundingBoxUV uv(limits, plane);
  // The first argument picks the collection that GetVisuGarbage(3) reads; it is reached by number,
  // not through the box, so the test empties and resets it itself.
  uv.VisuBox(3, ZYLSubdTrue, 0, 0, 0);
  EXPECT_EQ(GetVisuGarbage(3)->GetCount(), 6);  // four sides, two markers
  GetVisuGarbage(3)->Flush();
  EXPECT_EQ(GetVisuGarbage(3)->GetCount(), 0);
  ResetVisuGarbage(3);
}

}  // namespace
