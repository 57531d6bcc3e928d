/*
 * Checks the point-to-surface and point-to-curve distance operators, the constant fillet and
 * chamfer tools, and the corner operator on p-curves against answers worked out by hand. Each test
 * builds its geometry through the fixture's factory, runs an operator on it and compares lengths
 * within a fraction of the fixture's `res`. Valid cases mostly sit in tables walked by a loop,
 * with `SCOPED_TRACE` naming the failing row. Refusals go through `RaisedKey`, which is given the
 * expected error class and whose result is compared with the expected key.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "GeoOpTestSupport.h"
#include "ZYLCircle.h"
#include "ZYLElementarySurface.h"
#include "ZYLCylinder.h"
#include "ZYLFilletTools.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLKnotVector.h"
#include "ZYLMathConstants.h"
#include "ZYLPCurve.h"

namespace {

struct NearestRow {
  const char* name;
  ZYLSurface* surface;
  ZYLMathPoint point;
  double distance;
  ZYLMathPoint nearest;
  // Belongs to the surface, not to the direction of the point: in the "cylinder, inside" row the
  // point lies at y = 1 and the wall at y = 2, yet the normal is still +y, away from the axis.
  ZYLMathVector normal;
};

// The nearest point of planes and curved surfaces, its distance and the
// surface's unit normal there.
TEST_F(GeoOpFixture, PointSurfaceDistanceFindsTheNearestPointAndNormal) {
  const ZYLMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  // The curved rows follow from the radii. For the torus, 5 + 1 puts the outer rim at 6, so a
  // point at y = -8 is 2 away with its foot at y = -6.
  const std::vector<NearestRow> rows = {
      {"plane", xy, {1, 2, 5}, 5, {1, 2, 0}, z},
      {"cylinder", factory.CreateCylinder({0, 0, 0}, z, x, y, 2, ZYLSurLimits(0, 0, ZYL2PI, 10)), {5, 0, 3}, 3,
       {2, 0, 3}, x},
      {"cylinder, inside", factory.CreateCylinder({0, 0, 0}, z, x, y, 2, ZYLSurLimits(0, 0, ZYL2PI, 10)), {0, 1, 4}, 1,
       {0, 2, 4}, y},
      {"sphere", factory.CreateSphere({0, 0, 0}, z, x, y, 2, ZYLSurLimits(0, -ZYLPI / 2, ZYL2PI, ZYLPI / 2)), {0, 5, 0},
       3, {0, 2, 0}, y},
      {"torus", factory.CreateTorus({0, 0, 0}, z, x, y, 5, 1, ZYLSurLimits(0, 0, ZYL2PI, ZYL2PI)), {0, -8, 0}, 2,
       {0, -6, 0}, y * -1.0},
  };
  for (const NearestRow& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ZYLDistanceMinPtSur> d(ZYLDynCreateDistanceMin(&factory, row.point, row.surface));
    EXPECT_NEAR(d->GetDistance(), row.distance, res / 10);
    EXPECT_LT((d->GetPoint() - row.nearest).Norm(), res / 10);
    ZYLSurParam uv;
    d->GetParam(uv);
    // The parameters are checked through the point they evaluate to, because a closed surface can
    // have two parameter pairs for one point on its seam.
    EXPECT_LT((row.surface->EvalPoint(uv) - row.nearest).Norm(), res / 10);
    EXPECT_LT((d->GetNormal() - row.normal).Norm(), 1e-6);
  }
  // The same radius with bounded limits is solved above; here the infinite limits alone cause the
  // refusal.
  ZYLSurface* endless = factory.CreateCylinder({0, 0, 0}, z, x, y, 2, ZYLGeoFactory::InfiniteLimits());
  EXPECT_EQ(RaisedKey([&] { delete ZYLDynCreateDistanceMin(&factory, ZYLMathPoint(5, 0, 0), endless); },
                      "ZYLGeoOpIntError"),
            "NotSupported");
  // The extra argument 1 creates the operator without running it, so creation succeeds and only
  // asking for the result raises.
  std::unique_ptr<ZYLDistanceMinPtSur> later(ZYLDynCreateDistanceMin(&factory, ZYLMathPoint(0, 0, 1), xy, 1));
  EXPECT_EQ(RaisedKey([&] { later->GetDistance(); }, "ZYLGeoOpInError"), "NotRun");
  // The cast picks the surface overload, since a bare `nullptr` would fit the curve one as well.
  // The `delete` frees the operator should creation wrongly succeed.
  EXPECT_EQ(RaisedKey([&] { delete ZYLDynCreateDistanceMin(&factory, ZYLMathPoint(0, 0, 1), static_cast<ZYLSurface*>(nullptr)); },
                      "ZYLGeoOpInError"),
            "InvalidInput");
}

// Curves that no closed form solves are searched over their limits.
TEST_F(GeoOpFixture, PointCurveDistanceReachesAnyCurve) {
  ZYLCurve* ellipse = factory.CreateEllipse({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 4, 2, ZYLCrvLimits(0, ZYL2PI));
  // Degree 1 with both end knots doubled gives the straight segment from x = 0 to x = 10.
  ZYLCurve* nurbs = factory.CreateNurbsCurve(ZYLKnotVector(1, {0.0, 1.0}, {2, 2}), {{0, 0, 0}, {10, 0, 0}}, {});
  const struct {
    const char* name;
    ZYLCurve* curve;
    ZYLMathPoint point;
    // The last row shows that the limits count: from (13, 4) the nearest point is the end (10, 0),
    // so the distance is 5 from legs 3 and 4, where an unbounded line would give 4.
    double distance;
  } rows[] = {{"ellipse", ellipse, {0, 5, 0}, 3}, {"ellipse, its end", ellipse, {7, 0, 0}, 3},
              {"nurbs", nurbs, {3, 4, 0}, 4}, {"nurbs, past its end", nurbs, {13, 4, 0}, 5}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ZYLDistanceMinPtCrv> d(ZYLDynCreateDistanceMin(&factory, row.point, row.curve));
    EXPECT_NEAR(d->GetDistance(), row.distance, res / 10);
  }
}

// A missing radius comes as -1: the fillet tool and the corner refuse any
// radius not above 0.
TEST_F(GeoOpFixture, FilletToolsAndCornersRefuseRadiiNotAboveZero) {
  ZYLPLine* a = factory.CreatePLine(xy, ZYLSurParam(-5, 0), ZYLSurParam(5, 0));
  ZYLPLine* b = factory.CreatePLine(xy, ZYLSurParam(0, -5), ZYLSurParam(0, 5));
  // NaN is in the list because it compares false with everything: a test for `radius <= 0` would
  // let it through, while one that demands `radius > 0` refuses it.
  for (const double radius : {-1.0, 0.0, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(radius);
    EXPECT_EQ(RaisedKey([&] { ZYLConstantFilletTool tool(&factory, radius); }, "ZYLGeoOpInError"), "InvalidInput");
    // The two lines cross at the origin and admit corners for a positive radius, so the radius is
    // the only reason to refuse.
    EXPECT_EQ(RaisedKey([&] { delete ZYLDynCreateCornerPCrvPCrv(&factory, a, b, ZYLMathPoint(1, 1, 0), radius); },
                        "ZYLGeoOpInError"),
              "InvalidInput");
  }
  EXPECT_EQ(ZYLConstantFilletTool(&factory, 2).GetRadius(), 2);
  EXPECT_EQ(RaisedKey([&] { ZYLChamferTool tool(-1, 30, 2); }, "ZYLGeoOpInError"), "InvalidInput");
  const ZYLChamferTool chamfer(2, ZYLPI / 6, 4);
  EXPECT_EQ(chamfer.GetType(), 4);
}

// The circles of a radius tangent to two p-curves, the one nearest the
// reference point last.
TEST_F(GeoOpFixture, CornersAreTangentToBothCurvesNearestLast) {
  ZYLPLine* ox = factory.CreatePLine(xy, ZYLSurParam(-5, 0), ZYLSurParam(5, 0));
  ZYLPLine* oy = factory.CreatePLine(xy, ZYLSurParam(0, -5), ZYLSurParam(0, 5));
  ZYLPCircle* ring = factory.CreatePCircle(xy, ZYLSurParam(0, 3), 2, ZYLCrvLimits(0, ZYL2PI));
  // Centres for radius 1 lie at y = 1 or y = -1. With two lines they are (±1, ±1), four in all.
  // With the ring, outer tangency needs a distance of 3 from (0, 3): at y = 1 that gives x² = 9 -
  // 4, so x = ±√5, and no other case has a real solution.
  const struct {
    const char* name;
    ZYLPCurve* second;
    int solutions;
    ZYLMathPoint centre;  // of the last
  } rows[] = {{"two lines", oy, 4, {1, 1, 0}}, {"a line and a circle", ring, 2, {std::sqrt(5.0), 1, 0}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ZYLCornerPCrvPCrv> corner(
        ZYLDynCreateCornerPCrvPCrv(&factory, ox, row.second, ZYLMathPoint(3, 1.5, 0), 1));
    // Solutions count from 1, so the count itself is the index of the last one. A wrong count ends
    // the test here, before the pointer is used.
    ASSERT_EQ(corner->GetNumberOfSolutions(), row.solutions);
    ZYLCircle* last = corner->GetSolution(row.solutions);
    ASSERT_NE(last, nullptr);
    EXPECT_LT((last->GetCenter() - row.centre).Norm(), res / 10);
    EXPECT_NEAR(last->GetRadius(), 1, 1e-12);
    // Its ends touch the two curves.
    const ZYLMathPoint start = last->Eval(ZYLCrvParam(last->GetLimits().GetLow()));
    // The solution's limits run from its contact with the first curve to its contact with the
    // second, so swapping the curves in the call would swap what these two ends must satisfy.
    const ZYLMathPoint end = last->Eval(ZYLCrvParam(last->GetLimits().GetHigh()));
    EXPECT_NEAR(start.GetY(), 0, res / 10);
    if (row.second == oy) EXPECT_NEAR(end.GetX(), 0, res / 10);
    else EXPECT_NEAR((end - ZYLMathPoint(0, 3, 0)).Norm(), 2, res / 10);
    EXPECT_EQ(corner->GetSolution(row.solutions + 1), nullptr);
  }
}

}  // namespace
