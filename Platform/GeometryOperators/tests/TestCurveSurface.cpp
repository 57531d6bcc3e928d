#include <cmath>
#include <vector>

#include "GeoOpTestSupport.h"
#include "ZYLCircle.h"
#include "ZYLCylinder.h"
#include "ZYLEdgeCurve.h"
#include "ZYLElementarySurface.h"
#include "ZYLEllipse.h"
#include "ZYLSplineCurve.h"
#include "ZYLIntersectionCrvSur.h"
#include "ZYLKnotVector.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"

namespace {

struct CrvSurTest : GeoOpFixture {
  ZYLCylinder* cyl = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 1,
                                            ZYLSurLimits(0, -5, ZYL2PI, 5));
  CrvSurTest() { xy->SetLimits(ZYLSurLimits(-5, -5, 5, 5)); }
  ZYLCircle* Circle(const ZYLMathPoint& c, const ZYLMathVector& x, const ZYLMathVector& y, double r) {
    return factory.CreateCircle(c, x, y, r, ZYLCrvLimits(0, ZYL2PI));
  }
};

}  // namespace

TEST_F(CrvSurTest, PointsAndSignaturesTable) {
  struct Case {
    const char* name;
    ZYLCurve* curve;
    ZYLSurface* surface;
    std::vector<std::pair<double, int>> points;  // curve parameter, signature
    int parts;
  };
  const Case cases[] = {
      {"line up through z = 0", factory.CreateLine(ZYLMathPoint(0, 0, -1), ZYLMathPoint(0, 0, 1)), xy, {{1, 1}}, 0},
      {"line down through z = 0", factory.CreateLine(ZYLMathPoint(1, 1, 1), ZYLMathPoint(1, 1, -1)), xy, {{1, -1}}, 0},
      {"line in z = 0, cut by the limits", factory.CreateLine(ZYLMathPoint(-10, 0, 0), ZYLMathPoint(10, 0, 0)), xy, {}, 1},
      {"line parallel above z = 0", factory.CreateLine(ZYLMathPoint(-1, 0, 1), ZYLMathPoint(1, 0, 1)), xy, {}, 0},
      {"circle across z = 0", Circle(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1), 1), xy,
       {{0, 1}, {ZYLPI, -1}}, 0},
      {"circle touching z = 0", Circle(ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1), 1), xy,
       {{3 * ZYLPIBY2, 0}}, 0},
      {"circle in z = 0", Circle(ZYLMathPoint(1, 1, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 1), xy, {}, 1},
      {"line through the cylinder", factory.CreateLine(ZYLMathPoint(-3, 0, 0), ZYLMathPoint(3, 0, 0)), cyl,
       {{2, -1}, {4, 1}}, 0},
      {"line tangent to the cylinder", factory.CreateLine(ZYLMathPoint(-3, 1, 0), ZYLMathPoint(3, 1, 0)), cyl,
       {{3, 0}}, 0},
      {"generator of the cylinder", factory.CreateLine(ZYLMathPoint(0, 1, -9), ZYLMathPoint(0, 1, 9)), cyl, {}, 1},
      {"coaxial circle on the cylinder",
       Circle(ZYLMathPoint(0, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 1), cyl, {}, 1},
      // Starting at a quarter turn, the circle crosses the seam of the
      // cylinder's limits [0, 2 pi]: still one part.
      {"coaxial circle across the seam",
       Circle(ZYLMathPoint(0, 0, 2), ZYLMathVector(0, 1, 0), ZYLMathVector(-1, 0, 0), 1), cyl, {}, 1},
      // On the seam u = 0 = 2 pi: met through two turns, one part.
      {"generator on the seam", factory.CreateLine(ZYLMathPoint(1, 0, -9), ZYLMathPoint(1, 0, 9)), cyl, {}, 1},
      // On a cylinder limited to u in [-pi/2, pi/2], a whole circle lies in
      // two stretches of its parameter, [0, pi/2] and [3 pi/2, 2 pi].
      {"coaxial circle on a half cylinder",
       Circle(ZYLMathPoint(0, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 1),
       factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 1,
                              ZYLSurLimits(-ZYLPIBY2, -5, ZYLPIBY2, 5)),
       {}, 2},
      {"coaxial circle off the cylinder",
       Circle(ZYLMathPoint(0, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 2), cyl, {}, 0},
      // Circles across the axis, off it: two circles of their plane. In
      // at 2 pi/3, out at 4 pi/3 where cos t = -1/2.
      {"circle across the axis, crossing the cylinder",
       Circle(ZYLMathPoint(1, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 1), cyl,
       {{2 * ZYLPI / 3, -1}, {4 * ZYLPI / 3, 1}}, 0},
      // Run the other way round, out first: the signatures follow.
      {"circle across the axis, reversed",
       Circle(ZYLMathPoint(1, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, -1, 0), 1), cyl,
       {{2 * ZYLPI / 3, -1}, {4 * ZYLPI / 3, 1}}, 0},
      {"circle across the axis, touching outside",
       Circle(ZYLMathPoint(2, 0, -2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 1), cyl, {{ZYLPI, 0}}, 0},
      {"circle across the axis, around the cylinder touching it",
       Circle(ZYLMathPoint(1, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 2), cyl, {{ZYLPI, 0}}, 0},
      {"circle across the axis, inside the cylinder",
       Circle(ZYLMathPoint(0.2, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 0.5), cyl, {}, 0},
      {"circle across the axis, beyond the cylinder's limits",
       Circle(ZYLMathPoint(1, 0, 7), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 1), cyl, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLIntersectionCrvSur op(&factory, c.curve, c.surface, 0);
    ASSERT_EQ(op.GetNumberOfPoints(), static_cast<int>(c.points.size()));
    EXPECT_EQ(op.GetNumberOfCurves(), c.parts);
    op.BeginningPoint();
    for (const auto& [t, sign] : c.points) {
      ASSERT_TRUE(op.NextPoint());
      ZYLCrvParam ct;
      ZYLSurParam uv;
      op.GetParams(ct, uv);
      EXPECT_NEAR(ct.GetParam(), t, 1e-9);
      EXPECT_EQ(op.GetPointSignature(), sign);
      EXPECT_LE(c.curve->Eval(ct).DistanceTo(c.surface->EvalPoint(uv)), res / 10);
    }
    op.BeginningCurve();
    while (op.NextCurve()) {
      ZYLCrvParam a, b;
      op.GetCurveParams(a, b);
      for (double r : {0.0, 0.5, 1.0}) {
        ZYLCrvParam t;
        t.SetParam(r, a, b);
        const ZYLMathPoint p = c.curve->Eval(t);
        EXPECT_LE(std::fabs(p.GetZ()) * (c.surface == xy) +
                      std::fabs(std::hypot(p.GetX(), p.GetY()) - 1) * (c.surface != xy),
                  res / 10);
      }
    }
  }
  // The line in z = 0 keeps the part within the limits x in [-5, 5].
  ZYLLine* long_ = factory.CreateLine(ZYLMathPoint(-10, 0, 0), ZYLMathPoint(10, 0, 0));
  ZYLIntersectionCrvSur cut(&factory, long_, xy, 0);
  cut.BeginningCurve();
  cut.NextCurve();
  ZYLCrvParam a, b;
  cut.GetCurveParams(a, b);
  EXPECT_NEAR(a.GetParam(), 5, 1e-9);
  EXPECT_NEAR(b.GetParam(), 15, 1e-9);
}

// One operator asked in turn about several surfaces and curves (a ray
// cast through the faces of a volume) answers as fresh ones do.
TEST_F(CrvSurTest, OneOperatorServesSeveralSurfacesAndCurves) {
  ZYLLine* ray = factory.CreateLine(ZYLMathPoint(-3, 0, -1), ZYLMathPoint(3, 0, 1));
  ZYLLine* other = factory.CreateLine(ZYLMathPoint(0.5, -3, 0.5), ZYLMathPoint(0.5, 3, 0.5));
  ZYLPlane* high = factory.CreatePlane(ZYLMathPoint(0, 0, 0.5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                       ZYLSurLimits(-1, -1, 1, 1));
  ZYLIntersectionCrvSur reused(&factory, ray, xy, 1);
  const struct {
    const char* name;
    ZYLCurve* curve;
    ZYLSurface* surface;
    int points;
  } steps[] = {{"ray and plane", ray, xy, 1},     {"ray and cylinder", ray, cyl, 2},
               {"ray and small plane", ray, high, 0}, {"other line and cylinder", other, cyl, 2},
               {"other line in the small plane", other, high, 0}};
  for (const auto& c : steps) {
    SCOPED_TRACE(c.name);
    reused.SetSurface(c.surface);
    reused.SetCurve(c.curve);
    reused.Run();
    ZYLIntersectionCrvSur fresh(&factory, c.curve, c.surface, 0);
    ASSERT_EQ(reused.GetNumberOfPoints(), c.points);
    ASSERT_EQ(fresh.GetNumberOfPoints(), c.points);
    EXPECT_EQ(reused.GetNumberOfCurves(), fresh.GetNumberOfCurves());
    reused.BeginningPoint(), fresh.BeginningPoint();
    while (reused.NextPoint() && fresh.NextPoint()) {
      ZYLCrvParam a, b;
      ZYLSurParam ua, ub;
      reused.GetParams(a, ua), fresh.GetParams(b, ub);
      EXPECT_NEAR(a.GetParam(), b.GetParam(), 1e-12);
      EXPECT_LE(c.surface->EvalPoint(ua).DistanceTo(c.curve->Eval(a)), res / 10);
    }
  }
  // The other line lies in z = 0.5 over the small plane's limits [-1, 1].
  reused.SetSurface(high);
  reused.SetCurve(other);
  reused.Run();
  EXPECT_EQ(reused.GetNumberOfCurves(), 1);
  EXPECT_EQ(RaisedKey([&] { reused.GetNumberOfPoints(); reused.SetSurface(nullptr); }, "ZYLGeoOpInError"),
            "InvalidInput");
  EXPECT_EQ(RaisedKey([&] { reused.GetNumberOfPoints(); }, "ZYLGeoOpInError"), "") << "still run";
  reused.SetCurve(ray);
  EXPECT_EQ(RaisedKey([&] { reused.GetNumberOfPoints(); }, "ZYLGeoOpInError"), "NotRun");
}

TEST_F(CrvSurTest, GeneralPairsGiveCheckedPointsOnly) {
  ZYLSphere* ball = factory.CreateSphere(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                         ZYLMathVector(0, 1, 0), 1, ZYLSurLimits(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2));
  ZYLLine* line = factory.CreateLine(ZYLMathPoint(-3, 0.6, 0), ZYLMathPoint(3, 0.6, 0));
  ZYLEllipse* ellipse = factory.CreateEllipse(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1),
                                              2, 1, ZYLCrvLimits(0, ZYL2PI));
  struct Case {
    const char* name;
    ZYLCurve* curve;
    ZYLSurface* surface;
    std::vector<double> params;
    std::vector<int> signatures;
  };
  const Case cases[] = {
      // x = +-0.8 at y = 0.6: t = 3 -+ 0.8 along the line.
      {"line through a sphere", line, ball, {2.2, 3.8}, {-1, 1}},
      {"ellipse across z = 0", ellipse, xy, {0, ZYLPI}, {1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLIntersectionCrvSur op(&factory, c.curve, c.surface, 0);
    ASSERT_EQ(op.GetNumberOfPoints(), static_cast<int>(c.params.size()));
    EXPECT_EQ(op.GetNumberOfCurves(), 0);
    op.BeginningPoint();
    for (size_t i = 0; i < c.params.size(); ++i) {
      ASSERT_TRUE(op.NextPoint());
      ZYLCrvParam t;
      ZYLSurParam uv;
      op.GetParams(t, uv);
      EXPECT_NEAR(t.GetParam(), c.params[i], 1e-6);
      EXPECT_EQ(op.GetPointSignature(), c.signatures[i]);
      EXPECT_LE(c.curve->Eval(t).DistanceTo(c.surface->EvalPoint(uv)), res);
    }
  }
}

TEST_F(CrvSurTest, UnsupportedPairs) {
  // An edge curve on a circle tilted against a cylinder's axis (in the
  // plane x = 0.5): its crossings through the general slice, at y = +-0.866
  // on both sides of z = 0, each on the cylinder.
  ZYLCircle* tilted = Circle(ZYLMathPoint(0.5, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1), 1);
  ZYLEdgeCurve* edge = factory.CreateSimCurve(tilted);
  ZYLCrossingInterEdgeCrvSur crossing(&factory, edge, factory.CreatePointOnEdgeCurve(edge, ZYLCrvParam(0)),
                                      factory.CreatePointOnEdgeCurve(edge, ZYLCrvParam(ZYL2PI)), cyl,
                                      cyl->GetLimits(), 0);
  const std::vector<EdgeCrossing> points = EdgeCrossings(crossing, edge, cyl);
  ASSERT_EQ(points.size(), 4u);
  for (const EdgeCrossing& p : points) {
    EXPECT_NEAR(std::fabs(p.onEdge.GetY()), std::sqrt(0.75), 1e-6);
    EXPECT_LE(p.onEdge.DistanceTo(p.onSurface), res);
    EXPECT_NE(p.signature, 0);
  }
  // An edge curve on an ellipse, no closed form to cross with: the general
  // slice on the ellipse, the same four points (y = +-0.866,
  // z = +-sqrt(1 - 0.1875)), none on the stretch t in [0, 1] that stays
  // outside.
  ZYLEllipse* ellipse = factory.CreateEllipse(ZYLMathPoint(0.5, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1),
                                              2, 1, ZYLCrvLimits(0, ZYL2PI));
  ZYLEdgeCurve* oval = factory.CreateSimCurve(ellipse);
  ZYLCrossingInterEdgeCrvSur around(&factory, oval, factory.CreatePointOnEdgeCurve(oval, ZYLCrvParam(0)),
                                    factory.CreatePointOnEdgeCurve(oval, ZYLCrvParam(ZYL2PI)), cyl, cyl->GetLimits(),
                                    0);
  const std::vector<EdgeCrossing> onOval = EdgeCrossings(around, oval, cyl);
  ASSERT_EQ(onOval.size(), 4u);
  for (const EdgeCrossing& p : onOval) {
    EXPECT_NEAR(std::fabs(p.onEdge.GetY()), std::sqrt(0.75), 1e-6);
    EXPECT_NEAR(std::fabs(p.onEdge.GetZ()), std::sqrt(1 - 0.1875), 1e-6);
    EXPECT_LE(p.onEdge.DistanceTo(p.onSurface), res);
    EXPECT_NE(p.signature, 0);
  }
  ZYLCrossingInterEdgeCrvSur outside(&factory, oval, factory.CreatePointOnEdgeCurve(oval, ZYLCrvParam(0)),
                                     factory.CreatePointOnEdgeCurve(oval, ZYLCrvParam(1)), cyl, cyl->GetLimits(), 0);
  EXPECT_TRUE(EdgeCrossings(outside, oval, cyl).empty());
  // An edge curve on a spline through points: neither form.
  ZYLSplineCurve* spline = factory.CreateSplineCurve(
      {ZYLMathPoint(0.5, -2, 0), ZYLMathPoint(0.5, 0, 1), ZYLMathPoint(0.5, 2, 0)}, 0);
  ZYLEdgeCurve* bent = factory.CreateSimCurve(spline);
  const ZYLCrvLimits range = spline->GetLimits();
  EXPECT_EQ(RaisedKey([&] {
              ZYLCrossingInterEdgeCrvSur op(&factory, bent, factory.CreatePointOnEdgeCurve(bent, ZYLCrvParam(range.GetLow())),
                                            factory.CreatePointOnEdgeCurve(bent, ZYLCrvParam(range.GetHigh())), cyl,
                                            cyl->GetLimits(), 0);
            },
            "ZYLGeoOpIntError"),
            "NotSupported");
}

// An edge curve on a p-nurbs alone (as the general slice makes them: no
// component in closed form), a quarter helix on a cylinder of radius 2
// about z rising from z = -1 to 1, crosses the plane z = 0 once, at its
// middle, on the plane and on the curve, transversally.
TEST_F(CrvSurTest, AnEdgeCurveOnAPNurbsCrossesThroughTheGeneralSlice) {
  ZYLCylinder* drum = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 2,
                                             ZYLSurLimits(0, -5, ZYL2PI, 5));
  ZYLPNurbs* helix = factory.CreatePNurbs(drum, ZYLKnotVector(1, {0, 1}, {2, 2}),
                                          {ZYLMathPoint2D(0, -1), ZYLMathPoint2D(ZYLPIBY2, 1)}, {}, ZYLCrvLimits(0, 1));
  ZYLEdgeCurve* edge = factory.CreateSimCurve(helix);
  ZYLPlane* ground = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                         ZYLSurLimits(-5, -5, 5, 5));
  ZYLCrossingInterEdgeCrvSur crossing(&factory, edge, factory.CreatePointOnEdgeCurve(edge, ZYLCrvParam(0)),
                                      factory.CreatePointOnEdgeCurve(edge, ZYLCrvParam(1)), ground,
                                      ground->GetLimits(), 0);
  const std::vector<EdgeCrossing> points = EdgeCrossings(crossing, edge, ground);
  ASSERT_EQ(points.size(), 1u);
  const ZYLMathPoint middle = helix->Eval(ZYLCrvParam(0.5));
  EXPECT_LE(points[0].onEdge.DistanceTo(middle), 1e-9);
  EXPECT_LE(points[0].onEdge.DistanceTo(points[0].onSurface), 1e-9);
  EXPECT_NE(points[0].signature, 0);
}

// An edge curve on a p-nurbs of a plane alone (a profile edge laid on its
// sketch plane): its poles taken into space, the arc x = 6t - 3,
// y = 3t(1 - t) of z = 0 enters the unit cylinder and leaves it, each
// crossing on the curve and on the cylinder.
TEST_F(CrvSurTest, AnEdgeCurveOnAPlanePNurbsCrossesOnItsOwnCurve) {
  ZYLPNurbs* arc = factory.CreatePNurbs(xy, ZYLKnotVector(2, {0, 1}, {3, 3}),
                                        {ZYLMathPoint2D(-3, 0), ZYLMathPoint2D(0, 1.5), ZYLMathPoint2D(3, 0)}, {},
                                        ZYLCrvLimits(0, 1));
  ZYLEdgeCurve* edge = factory.CreateSimCurve(arc);
  ZYLCrossingInterEdgeCrvSur crossing(&factory, edge, factory.CreatePointOnEdgeCurve(edge, ZYLCrvParam(0)),
                                      factory.CreatePointOnEdgeCurve(edge, ZYLCrvParam(1)), cyl, cyl->GetLimits(), 0);
  const std::vector<EdgeCrossing> points = EdgeCrossings(crossing, edge, cyl);
  ASSERT_EQ(points.size(), 2u);
  for (const EdgeCrossing& p : points) {
    const double x = p.onEdge.GetX(), t = (x + 3) / 6;
    EXPECT_NEAR(p.onEdge.GetY(), 3 * t * (1 - t), 1e-9);
    EXPECT_NEAR(std::hypot(x, p.onEdge.GetY()), 1, 1e-9);
    EXPECT_LE(p.onEdge.DistanceTo(p.onSurface), 1e-9);
  }
  EXPECT_LT(points[0].onEdge.GetX(), 0);
  EXPECT_GT(points[1].onEdge.GetX(), 0);
  EXPECT_EQ(points[0].signature, -points[1].signature);
  EXPECT_NE(points[0].signature, 0);
}

// The cap circle of one cylinder against the side of another beside it
// (parallel axes): the edge curve's points over its own stretch.
TEST_F(CrvSurTest, EdgeCurveOnACircleAcrossTheAxis) {
  ZYLCircle* cap = Circle(ZYLMathPoint(1, 0, 0.5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 1);
  ZYLSimCurve* edge = factory.CreateSimCurve(cap);
  const struct {
    const char* name;
    double t0, t1;
    std::vector<std::pair<double, int>> points;
  } rows[] = {{"whole circle", 0, ZYL2PI, {{2 * ZYLPI / 3, -1}, {4 * ZYLPI / 3, 1}}},
              {"first half", 0, ZYLPI, {{2 * ZYLPI / 3, -1}}},
              {"short of the cylinder", 0, ZYLPI / 2, {}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLCrossingInterEdgeCrvSur op(&factory, edge, factory.CreatePointOnEdgeCurve(edge, ZYLCrvParam(row.t0)),
                                  factory.CreatePointOnEdgeCurve(edge, ZYLCrvParam(row.t1)), cyl, cyl->GetLimits(),
                                  0);
    ASSERT_EQ(op.GetNumberOfPoints(), static_cast<int>(row.points.size()));
    EXPECT_EQ(op.GetNumberOfCurves(), 0);
    op.BeginningPoint();
    for (const auto& [t, sign] : row.points) {
      ASSERT_TRUE(op.NextPoint());
      ZYLCrvParam et;
      ZYLSurParam uv;
      op.GetEdgeParam(et);
      op.GetSurParam(uv);
      EXPECT_NEAR(et.GetParam(), t, 1e-9);
      EXPECT_EQ(op.GetSignature(), sign);
      EXPECT_LE(op.GetPointOnEdgeCurve()->GetMathPoint().DistanceTo(cyl->EvalPoint(uv)), res / 10);
    }
  }
}

// An edge curve on a line against a sphere: two crossings where the line
// runs through it (entering against the normal, leaving along it), one
// touching point where it passes at the radius, none where it misses.
TEST_F(CrvSurTest, EdgeCurveOnALineAcrossASphere) {
  ZYLSphere* ball = factory.CreateSphere(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                         ZYLMathVector(0, 1, 0), 1, ZYLSurLimits(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2));
  const struct {
    const char* name;
    double y;
    std::vector<std::pair<double, int>> points;
  } rows[] = {{"through", 0.6, {{2.2, -1}, {3.8, 1}}}, {"touching", 1, {{3, 0}}}, {"missing", 1.5, {}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSimCurve* edge =
        factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(-3, row.y, 0), ZYLMathPoint(3, row.y, 0)));
    ZYLCrossingInterEdgeCrvSur op(&factory, edge, factory.CreatePointOnEdgeCurve(edge, ZYLCrvParam(0)),
                                  factory.CreatePointOnEdgeCurve(edge, ZYLCrvParam(6)), ball, ball->GetLimits(), 0);
    ASSERT_EQ(op.GetNumberOfPoints(), static_cast<int>(row.points.size()));
    EXPECT_EQ(op.GetNumberOfCurves(), 0);
    op.BeginningPoint();
    for (const auto& [t, sign] : row.points) {
      ASSERT_TRUE(op.NextPoint());
      ZYLCrvParam et;
      ZYLSurParam uv;
      op.GetEdgeParam(et);
      op.GetSurParam(uv);
      EXPECT_NEAR(et.GetParam(), t, 1e-9);
      EXPECT_EQ(op.GetSignature(), sign);
      EXPECT_LE(op.GetPointOnEdgeCurve()->GetMathPoint().DistanceTo(ball->EvalPoint(uv)), res / 10);
    }
  }
}

TEST_F(CrvSurTest, EdgeCurveCrossingAndConfusionWithTheirPoints) {
  ZYLLine* up = factory.CreateLine(ZYLMathPoint(0, 0, -1), ZYLMathPoint(0, 0, 3));
  ZYLSimCurve* edge = factory.CreateSimCurve(up);
  ZYLCrossingInterEdgeCrvSur cross(&factory, edge, factory.CreatePointOnEdgeCurve(edge, ZYLCrvParam(0)),
                                   factory.CreatePointOnEdgeCurve(edge, ZYLCrvParam(4)), xy, xy->GetLimits(), 1);
  cross.SetAllConfusions(1);
  cross.Run();
  ASSERT_EQ(cross.GetNumberOfPoints(), 1);
  EXPECT_EQ(cross.GetNumberOfCurves(), 0);
  cross.BeginningPoint();
  cross.NextPoint();
  EXPECT_EQ(cross.GetSignature(), 1);
  EXPECT_LE(cross.GetPointOnEdgeCurve()->GetMathPoint().DistanceTo(ZYLMathPoint(0, 0, 0)), res / 10);

  // A segment lying in z = 0 between its points at 0.5 and 1.5.
  ZYLLine* flat = factory.CreateLine(ZYLMathPoint(-1, 0, 0), ZYLMathPoint(1, 0, 0));
  ZYLSimCurve* lying = factory.CreateSimCurve(flat);
  ZYLCrossingInterEdgeCrvSur conf(&factory, lying, factory.CreatePointOnEdgeCurve(lying, ZYLCrvParam(0.5)),
                                  factory.CreatePointOnEdgeCurve(lying, ZYLCrvParam(1.5)), xy, xy->GetLimits(), 0);
  EXPECT_EQ(conf.GetNumberOfPoints(), 0);
  ASSERT_EQ(conf.GetNumberOfCurves(), 1);
  conf.BeginningCurve();
  conf.NextCurve();
  ZYLEdgeCurve* merged;
  ZYLPointOnEdgeCurve *pa, *pb, *ra, *rb;
  conf.GetEdgeCurve(merged, pa, pb);
  conf.GetRelatedInit(ra, rb);
  ZYLPCurve* k = conf.GetPCurve();
  ASSERT_TRUE(merged && pa && pb && ra && rb && k);
  EXPECT_EQ(k->GetSurface(), xy);
  EXPECT_NE(merged->GetOrientation(k), 0);
  EXPECT_LE(pa->GetMathPoint().DistanceTo(ZYLMathPoint(-0.5, 0, 0)), res / 10);
  EXPECT_LE(pb->GetMathPoint().DistanceTo(ZYLMathPoint(0.5, 0, 0)), res / 10);
  EXPECT_LE(ra->GetMathPoint().DistanceTo(pa->GetMathPoint()), res / 10);
  EXPECT_LE(rb->GetMathPoint().DistanceTo(pb->GetMathPoint()), res / 10);
  EXPECT_EQ(ra->GetEdgeCurve(), lying);
  EXPECT_LE(pa->GetParam().GetParam(), pb->GetParam().GetParam());

  // The merged curve holds the initial edge curve itself, so each of its
  // curves has its orientation there (+-1), as the edge's support curve
  // is oriented in it.
  ZYLPLine* onPlane = factory.CreatePLine(xy, ZYLSurParam(-1, 0), ZYLSurParam(1, 0));
  ZYLLine* back = factory.CreateLine(ZYLMathPoint(1, 0, 0), ZYLMathPoint(-1, 0, 0));
  ZYLMergedCurve* both = factory.CreateMergedCurve(onPlane, ZYLCrvParam(0), ZYLCrvParam(2), back, ZYLCrvParam(2),
                                                   ZYLCrvParam(0), res);
  const struct {
    const char* name;
    ZYLEdgeCurve* edge;
    ZYLCurve* support;
    int orientation;
  } cases[] = {{"sim curve", lying, flat, 1}, {"p-line and reversed line, the p-line", both, onPlane, 1},
               {"p-line and reversed line, the line", both, back, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLCrossingInterEdgeCrvSur op(&factory, c.edge, factory.CreatePointOnEdgeCurve(c.edge, ZYLCrvParam(0.5)),
                                  factory.CreatePointOnEdgeCurve(c.edge, ZYLCrvParam(1.5)), xy, xy->GetLimits(), 0);
    ASSERT_EQ(op.GetNumberOfCurves(), 1);
    op.BeginningCurve();
    op.NextCurve();
    op.GetEdgeCurve(merged, pa, pb);
    EXPECT_EQ(merged->GetOrientation(c.edge), 1);
    EXPECT_EQ(merged->GetOrientation(c.support), c.orientation);
    EXPECT_NE(merged->GetOrientation(op.GetPCurve()), 0);
    EXPECT_LE(pa->GetParam().GetParam(), pb->GetParam().GetParam());
  }
}

// An edge against a face's box on z = 0 (|x|, |y| <= 0.05): a line lies
// where its piece within the box stays within the resolution and rises by
// no more than it, whatever the rest of its span does; a steeper piece,
// or one that leaves the resolution inside the box, crosses.
TEST_F(CrvSurTest, ALineLiesWhereItsPieceWithinTheLimitsDoes) {
  const ZYLSurLimits box(-0.05, -0.05, 0.05, 0.05);
  const double r = res;
  struct Row {
    const char* name;
    ZYLMathPoint from, to;
    double x;  // x of the crossing point, or of the piece's start
    double xEnd;  // x of the piece's end; NaN for a crossing, none for neither
    int points, curves;
  };
  const double none = std::nan("");
  const Row rows[] = {
      {"steep", {0.01, 0, -1}, {0.01, 0, 1}, 0.01, none, 1, 0},
      // Rises 0.02 over its span, 5e-4 across the box.
      {"shallow, inside the face", {-1, 0, -0.005 + 2e-4}, {1, 0, 0.005 + 2e-4}, -0.05, 0.05, 0, 1},
      // Its own crossing of z = 0 at x = 0.1 is beyond its span's end at
      // x = 0.02: the piece ends there.
      {"shallow, crossing beyond the span", {-1, 0, -0.0055}, {0.02, 0, -4e-4}, -0.05, 0.02, 0, 1},
      // Within the resolution only past its span: nothing.
      {"shallow, within the resolution beyond the span", {-1, 0, -0.0055 - 2 * r}, {0.02, 0, -4e-4 - 2 * r}, 0,
       0, 0, 0},
      // Rises 5e-3 across the box, out of the resolution at both sides.
      {"shallow, leaving the resolution in the box", {-1, 0, -0.05}, {1, 0, 0.05}, 0, none, 1, 0},
      {"parallel within the resolution", {-1, 0.01, 0.5 * r}, {1, 0.01, 0.5 * r}, -0.05, 0.05, 0, 1},
      {"parallel outside the resolution", {-1, 0.01, 2 * r}, {1, 0.01, 2 * r}, 0, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSimCurve* edge = factory.CreateSimCurve(factory.CreateLine(row.from, row.to));
    const double length = row.from.DistanceTo(row.to);
    ZYLCrossingInterEdgeCrvSur op(&factory, edge, factory.CreatePointOnEdgeCurve(edge, ZYLCrvParam(0)),
                                  factory.CreatePointOnEdgeCurve(edge, ZYLCrvParam(length)), xy, box, 1);
    op.SetAllConfusions(1);
    op.Run();
    ASSERT_EQ(op.GetNumberOfPoints(), row.points);
    ASSERT_EQ(op.GetNumberOfCurves(), row.curves);
    if (row.points == 1) {
      op.BeginningPoint();
      op.NextPoint();
      EXPECT_NEAR(op.GetPointOnEdgeCurve()->GetMathPoint().GetX(), row.x, r);
    }
    if (row.curves == 1) {
      op.BeginningCurve();
      op.NextCurve();
      ZYLEdgeCurve* merged;
      ZYLPointOnEdgeCurve *pa, *pb, *ra, *rb;
      op.GetEdgeCurve(merged, pa, pb);
      op.GetRelatedInit(ra, rb);
      ASSERT_TRUE(merged && pa && pb && ra && rb && op.GetPCurve());
      EXPECT_EQ(merged->GetOrientation(edge), 1);
      EXPECT_NEAR(pa->GetMathPoint().GetX(), row.x, r / 10);
      EXPECT_NEAR(pb->GetMathPoint().GetX(), row.xEnd, r / 10);
      EXPECT_LE(ra->GetMathPoint().DistanceTo(pa->GetMathPoint()), r);
      EXPECT_LE(rb->GetMathPoint().DistanceTo(pb->GetMathPoint()), r);
    }
  }
}

TEST_F(CrvSurTest, ProjectionsAsPCurves) {
  struct Case {
    const char* name;
    ZYLCurve* curve;
    ZYLSurface* surface;
    int kind;
    double lift;  // the source's distance above the image
  };
  const Case cases[] = {
      {"line in the plane", factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(2, 1, 0)), xy, ZYLGeoTypePLine, 0},
      {"line above the plane", factory.CreateLine(ZYLMathPoint(0, 0, 1), ZYLMathPoint(2, 1, 3)), xy, ZYLGeoTypePLine,
       -1},
      {"circle above the plane", Circle(ZYLMathPoint(1, 0, 2), ZYLMathVector(0, 1, 0), ZYLMathVector(-1, 0, 0), 1), xy,
       ZYLGeoTypePCircle, 2},
      {"circle around the cylinder",
       Circle(ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, -1, 0), 1), cyl, ZYLGeoTypePLine, 0},
      {"circle around the cylinder, across its seam",
       Circle(ZYLMathPoint(0, 0, 1), ZYLMathVector(0, 1, 0), ZYLMathVector(-1, 0, 0), 1), cyl, ZYLGeoTypePLine, 0},
      {"generator on the cylinder's seam", factory.CreateLine(ZYLMathPoint(1, 0, -2), ZYLMathPoint(1, 0, 2)), cyl,
       ZYLGeoTypePLine, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLProjectionCrvSur op(&factory, c.curve, c.curve->GetLimits(), c.surface, c.surface->GetLimits(), 0);
    ASSERT_EQ(op.GetNumberOfCurves(), 1) << "the projection of an edge gives one curve";
    op.BeginningCurve();
    op.NextCurve();
    ZYLPCurve* k = op.GetCurve();
    EXPECT_EQ(k->GetType(), c.kind);
    ZYLMathTransformation1D map;
    op.GetParamTransformation(map);
    const ZYLCrvLimits& l = c.curve->GetLimits();
    for (double r : {0.0, 0.3, 1.0}) {
      const double t = l.GetLow() + r * (l.GetHigh() - l.GetLow());
      const ZYLMathPoint source = c.curve->Eval(ZYLCrvParam(t));
      const ZYLMathPoint image = k->Eval(ZYLCrvParam(map * t));
      if (c.lift >= 0) {
        EXPECT_NEAR(source.DistanceTo(image), c.lift, res / 10);
      } else {
        EXPECT_NEAR(image.GetZ(), 0, 1e-12);
        EXPECT_NEAR(image.GetX(), source.GetX(), 1e-12);
        EXPECT_NEAR(image.GetY(), source.GetY(), 1e-12);
      }
    }
  }
  // A circle tilted to the plane has no closed form here: it is marched,
  // and its p-curve is its shadow (an ellipse) within the resolution, on a
  // plane without finite limits too.
  ZYLCircle* tilted = Circle(ZYLMathPoint(0, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 1), 1);
  ZYLProjectionCrvSur marched(&factory, tilted, tilted->GetLimits(), xy, xy->GetLimits(), 0);
  ASSERT_EQ(marched.GetNumberOfCurves(), 1);
  marched.BeginningCurve();
  marched.NextCurve();
  EXPECT_EQ(marched.GetCurve()->GetType(), ZYLGeoTypePNurbs);
  EXPECT_EQ(marched.GetPartialIndicator(), 0);
  for (double t : {0.0, 1.0, 2.5, 4.0}) {
    const ZYLMathPoint source = tilted->Eval(ZYLCrvParam(t));
    EXPECT_LE(marched.GetCurve()->Eval(ZYLCrvParam(t)).DistanceTo(ZYLMathPoint(source.GetX(), source.GetY(), 0)), res);
  }
  ZYLPlane* unbounded = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLProjectionCrvSur onUnbounded(&factory, tilted, tilted->GetLimits(), unbounded, unbounded->GetLimits(), 0);
  ASSERT_EQ(onUnbounded.GetNumberOfCurves(), 1);
  onUnbounded.BeginningCurve();
  onUnbounded.NextCurve();
  EXPECT_EQ(onUnbounded.GetPartialIndicator(), 0);
  // An endless cylinder and an endless cone: the curve's feet, whatever
  // their height, lie on the surface within the resolution.
  ZYLCylinder* endless = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 5,
                                                ZYLSurLimits(0, -ZYLGeoInfinite, ZYL2PI, ZYLGeoInfinite));
  ZYLCone* cone = factory.CreateCone(ZYLMathPoint(0, 0, -50), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                     ZYLMathVector(0, 1, 0), 5, ZYLPI / 8,
                                     ZYLSurLimits(0, -ZYLGeoInfinite, ZYL2PI, ZYLGeoInfinite));
  for (ZYLSurface* surface : {static_cast<ZYLSurface*>(endless), static_cast<ZYLSurface*>(cone)}) {
    SCOPED_TRACE(surface->IsA());
    ZYLProjectionCrvSur around(&factory, tilted, tilted->GetLimits(), surface, surface->GetLimits(), 0);
    ASSERT_EQ(around.GetNumberOfCurves(), 1);
    around.BeginningCurve();
    around.NextCurve();
    EXPECT_EQ(around.GetPartialIndicator(), 0);
    ZYLPCurve* image = around.GetCurve();
    for (double t : {0.0, 1.0, 2.5, 4.0}) {
      const ZYLMathPoint onImage = image->Eval(ZYLCrvParam(t));
      const ZYLMathPoint source = tilted->Eval(ZYLCrvParam(t));
      ZYLSurParam uv;
      image->EvalParam(ZYLCrvParam(t), uv);
      EXPECT_LE(surface->EvalPoint(uv).DistanceTo(onImage), res) << t;
      if (surface == endless) {
        // The foot on the cylinder: straight out from the axis.
        const double rho = std::hypot(source.GetX(), source.GetY());
        EXPECT_LE(onImage.DistanceTo(ZYLMathPoint(source.GetX() * 5 / rho, source.GetY() * 5 / rho, source.GetZ())), res)
            << t;
      } else {
        // On the cone: the surface's normal there runs through the source.
        const ZYLMathVector normal = surface->EvalNormal(uv).GetNormalizedVector();
        const ZYLMathVector toSource = source - onImage;
        EXPECT_LE((toSource ^ normal).Norm(), 10 * res) << t;
        EXPECT_GT(toSource.Norm(), 1.0) << t;
      }
    }
  }
}

// Lines (an edge of a box) against a sphere: through it, two points where
// the line enters and leaves (signatures -1 then 1); touching, one point
// of signature 0; past it, none.
TEST_F(CrvSurTest, LinesAgainstASphere) {
  ZYLSphere* ball = factory.CreateSphere(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                         ZYLMathVector(0, 1, 0), 2, ZYLSurLimits(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2));
  const struct {
    const char* name;
    ZYLMathPoint from;
    std::vector<std::pair<double, int>> points;  // (x, signature)
  } rows[] = {{"through", ZYLMathPoint(-3, 1, 1), {{-std::sqrt(2.0), -1}, {std::sqrt(2.0), 1}}},
              {"touching", ZYLMathPoint(-3, 2, 0), {{0, 0}}},
              {"past", ZYLMathPoint(-3, 2, 1), {}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLLine* line = factory.CreateLine(row.from, row.from + ZYLMathVector(6, 0, 0));
    ZYLSimCurve* edge = factory.CreateSimCurve(line);
    ZYLCrossingInterEdgeCrvSur op(&factory, edge, factory.CreatePointOnEdgeCurve(edge, ZYLCrvParam(0)),
                                  factory.CreatePointOnEdgeCurve(edge, ZYLCrvParam(6)), ball, ball->GetLimits(), 0);
    ASSERT_EQ(op.GetNumberOfPoints(), static_cast<int>(row.points.size()));
    EXPECT_EQ(op.GetNumberOfCurves(), 0);
    op.BeginningPoint();
    for (const auto& [x, sign] : row.points) {
      ASSERT_TRUE(op.NextPoint());
      ZYLSurParam uv;
      op.GetSurParam(uv);
      const ZYLMathPoint point = op.GetPointOnEdgeCurve()->GetMathPoint();
      EXPECT_NEAR(point.GetX(), x, 1e-9);
      EXPECT_EQ(op.GetSignature(), sign);
      EXPECT_LE(point.DistanceTo(ball->EvalPoint(uv)), res / 10);
    }
  }
}

// A circle against a sphere: two crossings of opposite signatures, or one
// touching point; a sphere's seam (its meridian u = 0, a p-line run at unit
// speed in v) is a great circle that crosses another sphere likewise.
TEST_F(CrvSurTest, CirclesAndSeamsAgainstASphere) {
  const ZYLSurLimits whole(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2);
  ZYLSphere* unit = factory.CreateSphere(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                         ZYLMathVector(0, 1, 0), 1, whole);
  ZYLSphere* beside = factory.CreateSphere(ZYLMathPoint(1, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                           ZYLMathVector(0, 1, 0), 1, whole);
  ZYLSphere* apart = factory.CreateSphere(ZYLMathPoint(2, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                          ZYLMathVector(0, 1, 0), 1, whole);
  ZYLCircle* meridian = Circle(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1), 1);
  const struct {
    const char* name;
    ZYLSurface* sphere;
    std::vector<double> params;
    bool tangent;
  } rows[] = {{"crossing", beside, {ZYLPI / 3, 5 * ZYLPI / 3}, false}, {"touching", apart, {0}, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLIntersectionCrvSur op(&factory, meridian, row.sphere, 0);
    ASSERT_EQ(op.GetNumberOfPoints(), static_cast<int>(row.params.size()));
    op.BeginningPoint();
    std::vector<int> signatures;
    for (double t : row.params) {
      ASSERT_TRUE(op.NextPoint());
      ZYLCrvParam ct;
      ZYLSurParam uv;
      op.GetParams(ct, uv);
      EXPECT_NEAR(std::remainder(ct.GetParam() - t, ZYL2PI), 0, 1e-9);
      EXPECT_LE(meridian->Eval(ct).DistanceTo(row.sphere->EvalPoint(uv)), res / 10);
      signatures.push_back(op.GetPointSignature());
    }
    if (row.tangent)
      EXPECT_EQ(signatures, std::vector<int>{0});
    else
      EXPECT_EQ(signatures[0] * signatures[1], -1);
  }
  // The unit sphere's seam against the sphere beside it: at v = -pi/3 and
  // pi/3, each point with its parameters on the other sphere.
  ZYLPLine* seam = factory.CreatePLine(unit, ZYLSurParam(0, 0), 0, 1, ZYLCrvLimits(-ZYLPIBY2, ZYLPIBY2));
  ZYLSimCurve* edge = factory.CreateSimCurve(seam);
  ZYLCrossingInterEdgeCrvSur cross(&factory, edge, factory.CreatePointOnEdgeCurve(edge, ZYLCrvParam(-ZYLPIBY2)),
                                   factory.CreatePointOnEdgeCurve(edge, ZYLCrvParam(ZYLPIBY2)), beside,
                                   beside->GetLimits(), 0);
  ASSERT_EQ(cross.GetNumberOfPoints(), 2);
  cross.BeginningPoint();
  for (double v : {-ZYLPI / 3, ZYLPI / 3}) {
    ASSERT_TRUE(cross.NextPoint());
    ZYLCrvParam t;
    ZYLSurParam uv;
    cross.GetEdgeParam(t);
    cross.GetSurParam(uv);
    EXPECT_NEAR(t.GetParam(), v, 1e-9);
    EXPECT_LE(cross.GetPointOnEdgeCurve()->GetMathPoint().DistanceTo(beside->EvalPoint(uv)), res / 10);
  }
}
