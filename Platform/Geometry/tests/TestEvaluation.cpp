/*
 * Checks the evaluation of lines, circles, planes, cylinders and p-curves against values worked
 * out by hand, then their bounding boxes, the refusal of degenerate input and the areas integrated
 * along p-curves. The fixture tests draw their geometry from a factory built anew for each test,
 * so object counts and use counts start from a known state. Most expected values sit in tables of
 * cases that a small lambda or loop runs through, with the case name or index in the trace. The
 * area test stands apart with its own factory and adds up signed contributions around closed
 * loops.
 */
#include <cmath>

#include "GeometryTestSupport.h"
#include "ZYLCircle.h"
#include "ZYLCylinder.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"
#include "ZYLPCurveIntegr.h"
#include "ZYLPlane.h"

namespace {

const double kPi = ZYLPI;

// One row of expected values: the parameter, then the point and the first three derivatives there.
// Rows are filled by position, so the field order matters.
struct CurveCase {
  const char* name;
  double t;
  ZYLMathPoint p;
  ZYLMathVector d1, d2, d3;
};

// The objects made by the factory are used through plain pointers and are not deleted by the
// tests.
class Evaluation : public ::testing::Test {
 protected:
  ZYLGeoFactoryKRN factory;
};

TEST_F(Evaluation, AnalyticCurvesToTheThirdDerivative) {
  // Line through (1, 2, 3) along (0, 2, 0); circle of radius 2 about
  // (1, 0, 0) in the plane x = 1 (X = y axis, Y = z axis).
  ZYLLine* line = factory.CreateLine(ZYLMathPoint(1, 2, 3), ZYLMathVector(0, 2, 0), ZYLCrvLimits(0, 1));
  // The point is (1, 0, 0) + 2 (cos t Y + sin t Z), so each derivative turns the last one by a
  // quarter: at pi/2 the point is (1, 0, 2), D1 is (0, -2, 0), D2 is (0, 0, -2) and D3 is (0, 2,
  // 0).
  ZYLCircle* circle = factory.CreateCircle(ZYLMathPoint(1, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1), 2,
                                           ZYLCrvLimits(0, ZYL2PI));
  // The direction keeps its length of 2: at t = 1.5 the y coordinate is 2 + 1.5 * 2 = 5. The
  // parameters 1.5 and -1 lie outside the limits 0 to 1, so evaluation must extend the line rather
  // than clamp to them.
  const CurveCase lineCases[] = {
      {"line 0", 0, {1, 2, 3}, {0, 2, 0}, {0, 0, 0}, {0, 0, 0}},
      {"line 1.5", 1.5, {1, 5, 3}, {0, 2, 0}, {0, 0, 0}, {0, 0, 0}},
      {"line -1", -1, {1, 0, 3}, {0, 2, 0}, {0, 0, 0}, {0, 0, 0}},
  };
  const CurveCase circleCases[] = {
      {"circle 0", 0, {1, 2, 0}, {0, 0, 2}, {0, -2, 0}, {0, 0, -2}},
      {"circle pi/2", kPi / 2, {1, 0, 2}, {0, -2, 0}, {0, 0, -2}, {0, 2, 0}},
      {"circle pi", kPi, {1, -2, 0}, {0, 0, -2}, {0, 2, 0}, {0, 0, 2}},
  };
  auto check = [](const ZYLCurve* curve, const CurveCase& c) {
    SCOPED_TRACE(c.name);
    ZYLMathPoint p;
    ZYLMathVector d1, d2, d3;
    curve->EvalUpToThirdDerivative(ZYLCrvParam(c.t), p, d1, d2, d3);
    ExpectNear(p, c.p);
    ExpectNear(d1, c.d1);
    ExpectNear(d2, c.d2);
    ExpectNear(d3, c.d3);
    ExpectNear(curve->EvalFirstDeriv(ZYLCrvParam(c.t)), c.d1);
  };
  for (const CurveCase& c : lineCases) check(line, c);
  for (const CurveCase& c : circleCases) check(circle, c);
  EXPECT_EQ(circle->IsClosed(), 1);
  EXPECT_EQ(line->IsClosed(), 0);
  // The line moves 2 units of length per unit of parameter, so a resolution of 0.001 in space
  // becomes 0.001 / 2 = 0.0005 in parameter.
  EXPECT_NEAR(line->ComputeParamTolerance(ZYLCrvParam(0), factory.GetResolution()), 0.0005, 1e-15);
}

struct SurfaceCase {
  const char* name;
  double u, v;
  ZYLMathPoint p;
  ZYLMathVector du, dv, normal;
};

TEST_F(Evaluation, AnalyticSurfacesPointsDerivativesAndNormals) {
  // The second direction has length 2 on purpose: v = -1 must move the point by -2 in y and Dv
  // must stay (0, 2, 0), while the normal is still a unit vector.
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 2, 0));
  // Cylinder of radius 3 about the z axis, X = x, Y = y.
  ZYLCylinder* cylinder = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                                 3, ZYLSurLimits(0, 0, ZYL2PI, 10));
  const SurfaceCase planeCases[] = {
      {"plane origin", 0, 0, {0, 0, 5}, {1, 0, 0}, {0, 2, 0}, {0, 0, 1}},
      {"plane (2, -1)", 2, -1, {2, -2, 5}, {1, 0, 0}, {0, 2, 0}, {0, 0, 1}},
  };
  // The point is (3 cos u, 3 sin u, v) and the normal is Du x Dv made unit, pointing away from the
  // axis: at u = pi/2, (-3, 0, 0) x (0, 0, 1) = (0, 3, 0) gives (0, 1, 0). The row with v = -1
  // lies below the limits and is evaluated all the same.
  const SurfaceCase cylinderCases[] = {
      {"cylinder (0, 0)", 0, 0, {3, 0, 0}, {0, 3, 0}, {0, 0, 1}, {1, 0, 0}},
      {"cylinder (pi/2, 4)", kPi / 2, 4, {0, 3, 4}, {-3, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {"cylinder (pi, -1)", kPi, -1, {-3, 0, -1}, {0, -3, 0}, {0, 0, 1}, {-1, 0, 0}},
  };
  auto check = [](const ZYLSurface* s, const SurfaceCase& c) {
    SCOPED_TRACE(c.name);
    const ZYLSurParam param(c.u, c.v);
    ExpectNear(s->EvalPoint(param), c.p);
    ZYLMathVector du, dv;
    s->EvalFirstDeriv(param, du, dv);
    ExpectNear(du, c.du);
    ExpectNear(dv, c.dv);
    ExpectNear(s->EvalNormal(param), c.normal);
  };
  for (const SurfaceCase& c : planeCases) check(plane, c);
  for (const SurfaceCase& c : cylinderCases) check(cylinder, c);
  // Second and third derivatives of the cylinder at u = pi/2.
  ZYLSurDerivs d;
  cylinder->EvalAt(kPi / 2, 0, d);
  ExpectNear(d.Duu, ZYLMathVector(0, -3, 0));
  ExpectNear(d.Duuu, ZYLMathVector(3, 0, 0));
  EXPECT_EQ(cylinder->IsClosedU(), 1);
  EXPECT_EQ(plane->IsClosedU(), 0);
  // Projection drops the height of 4 above the plane and divides by the length of the directions:
  // y = -2 along a direction of length 2 gives v = -1.
  const ZYLSurParam projected = plane->Project(ZYLMathPoint(2, -2, 9));
  EXPECT_NEAR(projected.GetParamU(), 2, 1e-12);
  EXPECT_NEAR(projected.GetParamV(), -1, 1e-12);
}

// The derivatives of a p-curve follow from those of its surface by the chain rule, checked here
// against closed forms.
TEST_F(Evaluation, PCurvesComposeWithTheirSurface) {
  ZYLCylinder* cylinder = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                                 2, ZYLSurLimits(0, 0, ZYL2PI, 10));
  // A helix-like p-line u = t, v = 3 t, and a p-circle on a plane.
  ZYLPLine* pline = factory.CreatePLine(cylinder, ZYLSurParam(0, 0), 1, 3, ZYLCrvLimits(0, 1));
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLPCircle* pcircle = factory.CreatePCircle(plane, ZYLSurParam(1, 1), 0.5, ZYLCrvLimits(0, ZYL2PI));

  const double t = 0.7;
  ZYLMathPoint p;
  ZYLMathVector d1, d2, d3;
  pline->EvalUpToThirdDerivative(ZYLCrvParam(t), p, d1, d2, d3);
  // With u = t and v = 3t on radius 2, z grows as 3t: it adds 3 to the first derivative and
  // nothing to the higher ones.
  ExpectNear(p, ZYLMathPoint(2 * std::cos(t), 2 * std::sin(t), 3 * t));
  ExpectNear(d1, ZYLMathVector(-2 * std::sin(t), 2 * std::cos(t), 3));
  ExpectNear(d2, ZYLMathVector(-2 * std::cos(t), -2 * std::sin(t), 0));
  ExpectNear(d3, ZYLMathVector(2 * std::sin(t), -2 * std::cos(t), 0));
  ZYLSurParam uv;
  pline->EvalParam(ZYLCrvParam(t), uv);
  EXPECT_NEAR(uv.GetParamV(), 2.1, 1e-15);

  // At pi/2 the p-circle is at (u, v) = (1, 1 + 0.5), which the plane z = 1 with unit axes maps to
  // (1, 1.5, 1).
  pcircle->EvalUpToThirdDerivative(ZYLCrvParam(kPi / 2), p, d1, d2, d3);
  ExpectNear(p, ZYLMathPoint(1, 1.5, 1));
  ExpectNear(d1, ZYLMathVector(-0.5, 0, 0));
  ExpectNear(d2, ZYLMathVector(0, -0.5, 0));
  ExpectNear(d3, ZYLMathVector(0.5, 0, 0));
  // The p-line is the only user of the cylinder.
  EXPECT_EQ(cylinder->GetUseCount(), 1u);
  EXPECT_EQ(pcircle->GetSurface(), plane);
}

struct BoxCase {
  const char* name;
  double t0, t1;
  ZYLMathPoint low, high;
};

TEST_F(Evaluation, BoxesAreExactForLinesArcsAndPlanes) {
  ZYLCircle* circle = factory.CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 1,
                                           ZYLCrvLimits(0, ZYL2PI));
  // An arc's box needs the axis extremes it passes as well as its ends. From 3pi/2 to 5pi/2 both
  // ends have x = 0, yet x reaches 1 at 2pi, beyond the circle's own limits. The small arc passes
  // no extreme, so its ends decide, and as the cosine falls there the low x is cos(0.2).
  const BoxCase cases[] = {
      {"full", 0, ZYL2PI, {-1, -1, 0}, {1, 1, 0}},
      {"first quarter", 0, kPi / 2, {0, 0, 0}, {1, 1, 0}},
      {"across pi", kPi / 2, 3 * kPi / 2, {-1, -1, 0}, {0, 1, 0}},
      {"across 2pi", 3 * kPi / 2, 5 * kPi / 2, {0, -1, 0}, {1, 1, 0}},
      {"small arc", 0.1, 0.2, {std::cos(0.2), std::sin(0.1), 0}, {std::cos(0.1), std::sin(0.2), 0}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLMathBox box;
    circle->GetBoxOnLimits(ZYLCrvLimits(c.t0, c.t1), box);
    ExpectNear(box.GetLow(), c.low);
    ExpectNear(box.GetHigh(), c.high);
  }
  ZYLLine* line = factory.CreateLine(ZYLMathPoint(1, 1, 1), ZYLMathPoint(3, 0, 2));
  ZYLMathBox box;
  line->GetBoundingBox(box);
  ExpectNear(box.GetLow(), ZYLMathPoint(1, 0, 1));
  ExpectNear(box.GetHigh(), ZYLMathPoint(3, 1, 2));
  // The first direction is tilted, so u from -1 to 1 moves x and z together, while v from 0 to 2
  // moves y alone.
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 1), ZYLMathVector(0, 1, 0),
                                        ZYLSurLimits(-1, 0, 1, 2));
  plane->GetBoundingBox(box);
  ExpectNear(box.GetLow(), ZYLMathPoint(-1, 0, -1));
  ExpectNear(box.GetHigh(), ZYLMathPoint(1, 2, 1));
  // A p-curve's box contains sampled points of it.
  ZYLCylinder* cylinder = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                                 2, ZYLSurLimits(0, 0, ZYL2PI, 10));
  ZYLPLine* pline = factory.CreatePLine(cylinder, ZYLSurParam(0.3, 1), ZYLSurParam(2.5, 4));
  pline->GetBoundingBox(box);
  for (int i = 0; i <= 20; ++i) {
    ZYLCrvParam param;
    // Maps the ratio i / 20 onto the limits, both ends included. The test below allows no
    // tolerance, but a box larger than the curve passes.
    param.SetParam(i / 20.0, ZYLCrvParam(pline->GetLimits().GetLow()), ZYLCrvParam(pline->GetLimits().GetHigh()));
    EXPECT_TRUE(box.IsContaining(pline->Eval(param), 0.0)) << i;
  }
}

TEST_F(Evaluation, DegenerateInputIsRefusedAndNothingIsStored) {
  const size_t before = factory.GetContainer()->GetObjectCount();
  // In order: a zero direction, ends 0.0001 apart under a resolution of 0.001, reversed limits,
  // parallel axes, a zero radius, a range of 7 that exceeds a full turn of about 6.28, opposite
  // plane directions, a reference direction along the cylinder axis, and null supports.
  const std::function<void()> cases[] = {
      [&] { factory.CreateLine(ZYLMathPoint(), ZYLMathVector(), ZYLCrvLimits(0, 1)); },
      [&] { factory.CreateLine(ZYLMathPoint(), ZYLMathPoint(0.0001, 0, 0)); },
      [&] { factory.CreateLine(ZYLMathPoint(), ZYLMathVector(1, 0, 0), ZYLCrvLimits(1, 0)); },
      [&] {
        factory.CreateCircle(ZYLMathPoint(), ZYLMathVector(1, 0, 0), ZYLMathVector(2, 0, 0), 1, ZYLCrvLimits(0, 1));
      },
      [&] {
        factory.CreateCircle(ZYLMathPoint(), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 0, ZYLCrvLimits(0, 1));
      },
      [&] {
        factory.CreateCircle(ZYLMathPoint(), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 1, ZYLCrvLimits(0, 7));
      },
      [&] { factory.CreatePlane(ZYLMathPoint(), ZYLMathVector(1, 0, 0), ZYLMathVector(-2, 0, 0)); },
      [&] {
        factory.CreateCylinder(ZYLMathPoint(), ZYLMathVector(0, 0, 1), ZYLMathVector(0, 0, 3), 1,
                               ZYLSurLimits(0, 0, 1, 1));
      },
      [&] { factory.CreatePLine(nullptr, ZYLSurParam(0, 0), ZYLSurParam(1, 1)); },
      [&] { factory.CreateSimCurve(nullptr); },
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(RaisedId(cases[i]), ZYLKRNError::InvalidInput) << "case " << i;
  // Counted after all the cases, so an object left in the container by any refused call would show
  // here.
  EXPECT_EQ(factory.GetContainer()->GetObjectCount(), before);
}

}  // namespace

namespace {
// Each integral is a signed area seen from the reference point. A single one depends on that
// point, and only the sum around a closed loop is the enclosed area, positive when
// counter-clockwise.
TEST(PCurveIntegr, LoopAreasInTheParameterPlane) {
  ZYLGeoFactoryKRN factory;
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  // The square (0,0) (2,0) (2,1) (0,1), counter-clockwise, from a far
  // reference: the sum does not depend on it.
  const ZYLSurParam corners[5] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}};
  for (const ZYLSurParam& reference : {ZYLSurParam(0, 0), ZYLSurParam(100, -50)}) {
    double sum = 0.0, reversed = 0.0;
    for (int i = 0; i < 4; ++i) {
      ZYLPLine* side = factory.CreatePLine(plane, corners[i], corners[i + 1]);
      const ZYLCrvLimits& l = side->GetLimits();
      sum += ZYLPCurveIntegr(plane, reference, side, ZYLCrvParam(l.GetLow()), ZYLCrvParam(l.GetHigh())).Area();
      // Swapping the two parameters runs the side backwards, which turns the sign of its share and
      // so of the whole sum.
      reversed += ZYLPCurveIntegr(plane, reference, side, ZYLCrvParam(l.GetHigh()), ZYLCrvParam(l.GetLow())).Area();
    }
    EXPECT_NEAR(sum, 2.0, 1e-12);
    EXPECT_NEAR(reversed, -2.0, 1e-12);
  }
  // A circle of radius 3 in two arcs.
  ZYLPCircle* circle = factory.CreatePCircle(plane, ZYLSurParam(5, 5), 3, ZYLCrvLimits(0, ZYL2PI));
  const ZYLSurParam r(1, 2);
  // Both arcs must use the same reference, since the parts that depend on it cancel only over the
  // full turn, leaving pi * 3 * 3 = 9 pi.
  const double area = ZYLPCurveIntegr(plane, r, circle, ZYLCrvParam(0), ZYLCrvParam(1)).Area() +
                      ZYLPCurveIntegr(plane, r, circle, ZYLCrvParam(1), ZYLCrvParam(ZYL2PI)).Area();
  EXPECT_NEAR(area, 9 * ZYLPI, 1e-12);
  EXPECT_EQ(RaisedId([&] { ZYLPCurveIntegr(plane, r, nullptr, ZYLCrvParam(0), ZYLCrvParam(1)); }),
            ZYLKRNError::InvalidInput);
  ZYLPlane* other = factory.CreatePlane(ZYLMathPoint(), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1));
  // The circle lies on the first plane, so naming another surface is refused even though both
  // objects are valid.
  EXPECT_EQ(RaisedId([&] { ZYLPCurveIntegr(other, r, circle, ZYLCrvParam(0), ZYLCrvParam(1)); }),
            ZYLKRNError::InvalidInput);
}
}  // namespace
