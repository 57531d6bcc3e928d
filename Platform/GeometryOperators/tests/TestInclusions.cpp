/*
 * Checks the operators that tell where a point lies on a curve, p-curve or surface, whether two
 * points count as one, and which curve point is nearest. The tests build geometry with the
 * fixture's factory, hand it to an operator, then compare parameters with values worked out by
 * hand. An operator either answers from its constructor or waits for Run, and limits are set
 * before that Run. Solutions are read by rewinding with BeginningSolution and stepping with
 * NextSolution, after which the getters refer to the current solution. Closed geometry matters
 * throughout, since a point on a seam has two parameters.
 */
#include <cmath>
#include <vector>

#include "GeoOpTestSupport.h"
#include "ZYLCircle.h"
#include "ZYLCylinder.h"
#include "ZYLEdgeCurve.h"
#include "ZYLEllipse.h"
#include "ZYLElementarySurface.h"
#include "ZYLInclusion.h"
#include "ZYLKnotVector.h"
#include "ZYLNurbsCurve.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"

namespace {

struct InclusionTest : GeoOpFixture {
  // Radius 1 about the z axis, one full turn in u and v from -5 to 5. The tests rely on these
  // numbers: u is the angle, v is the height z, and a point with x = 1, y = 0 is met at both u = 0
  // and u = 2 pi.
  ZYLCylinder* cyl = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 1,
                                            ZYLSurLimits(0, -5, ZYL2PI, 5));
  // Rewinds first, so it can be called repeatedly on one operator, but leaves the iteration past
  // the last solution. The operator must already have its answer, from its constructor or from
  // Run.
  std::vector<double> Params(ZYLInclusionPtCrv& op) {
    std::vector<double> out;
    op.BeginningSolution();
    while (op.NextSolution()) {
      ZYLCrvParam t;
      op.GetParam(t);
      out.push_back(t.GetParam());
    }
    return out;
  }
};

}  // namespace

TEST_F(InclusionTest, PointOnCurvesEverySolutionAcrossTheSeam) {
  ZYLCircle* circle = factory.CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 1,
                                           ZYLCrvLimits(0, ZYL2PI));
  ZYLLine* line = factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(4, 0, 0));
  struct Case {
    const char* name;
    ZYLCurve* curve;
    ZYLMathPoint p;
    // In the order the operator returns them; empty means the point must not be found.
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"circle at its seam", circle, ZYLMathPoint(1, 0, 0.0004), {0, ZYL2PI}},
      {"circle at a quarter", circle, ZYLMathPoint(0, 1, 0), {ZYLPIBY2}},
      {"off the circle", circle, ZYLMathPoint(1.002, 0, 0), {}},
      {"line inside", line, ZYLMathPoint(1.5, 0.0005, 0), {1.5}},
      {"line beyond its end within tolerance", line, ZYLMathPoint(4.0005, 0, 0), {4}},
      {"line beyond its end", line, ZYLMathPoint(4.01, 0, 0), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With both trailing arguments 0 the solutions are ready after construction, so there is no
    // call to Run.
    ZYLInclusionPtCrv op(&factory, c.p, c.curve, nullptr, res, 0, 0);
    const std::vector<double> got = Params(op);
    // Must stop the test on a mismatch, because the loop below indexes both lists by the same i.
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-9);
  }
}

TEST_F(InclusionTest, PointOnAnEdgeCurveSeenOnItsPCurve) {
  // The top circle of the cylinder as a p-circle of z = 2 and the p-line
  // v = 2 of the cylinder run backwards, merged.
  ZYLPlane* top = factory.CreatePlane(ZYLMathPoint(0, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLPCircle* onTop = factory.CreatePCircle(top, ZYLSurParam(0, 0), 1, ZYLCrvLimits(0, ZYL2PI));
  // Here u = 2 pi - t, so the p-line starts at u = 2 pi and ends at u = 0.
  ZYLPLine* onSide = factory.CreatePLine(cyl, ZYLSurParam(ZYL2PI, 2), -1, 0, ZYLCrvLimits(0, ZYL2PI));
  // Pairs 0 with 2 pi and 2 pi with 0, which makes both components trace the same points together.
  // The edge's parameter agrees with onTop's, while onSide's is 2 pi minus it.
  ZYLMergedCurve* edge = factory.CreateMergedCurve(onTop, ZYLCrvParam(0), ZYLCrvParam(ZYL2PI), onSide,
                                                   ZYLCrvParam(ZYL2PI), ZYLCrvParam(0), res);
  const ZYLMathPoint p(0, 1, 2);  // angle pi/2
  ZYLInclusionPtCrv onCylinder(&factory, p, onSide, edge, res, 1, 1);
  onCylinder.Run();
  const std::vector<double> t = Params(onCylinder);
  ASSERT_EQ(t.size(), 1u);
  // The solution is a parameter of onSide, not of the edge passed with it: angle pi/2 gives t = 2
  // pi - pi/2 = 3 pi/2.
  EXPECT_NEAR(t[0], ZYL2PI - ZYLPIBY2, 1e-9);
  // Params ran past the last solution, so a current one has to be set again before asking for its
  // point.
  onCylinder.BeginningSolution();
  onCylinder.NextSolution();
  ZYLPointOnEdgeCurve* poec = onCylinder.GetPointOnEdgeCurve();
  ASSERT_NE(poec, nullptr);
  EXPECT_LE(poec->GetMathPoint().DistanceTo(p), res / 10);
  ZYLInclusionPtCrv onEdge(&factory, p, edge, nullptr, res, 0, 0);
  const std::vector<double> e = Params(onEdge);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_NEAR(e[0], ZYLPIBY2, 1e-9);
  // A p-line crossing the seam of the cylinder (u from 5.5 to 7).
  ZYLPLine* across = factory.CreatePLine(cyl, ZYLSurParam(5.5, 0), ZYLSurParam(7.0, 0));
  ZYLInclusionPtPCrv seam(&factory, ZYLSurParam(0.5, 0), across, res, 0);
  EXPECT_EQ(seam.GetSkill(), 0);
  const std::vector<double> s = Params(seam);
  ASSERT_EQ(s.size(), 1u);
  // The point's u = 0.5 is outside [5.5, 7], but one turn further it is about 6.783, which is
  // inside. The parameter is the length from the p-line's start, 6.783 - 5.5 = 1.283.
  EXPECT_NEAR(s[0], 0.5 + ZYL2PI - 5.5, 1e-9);
  ZYLInclusionPtPCrv later(&factory, ZYLSurParam(0.5, 0), across, res, 1);
  EXPECT_EQ(later.GetSkill(), 1);
  EXPECT_EQ(later.IsRun(), 0);
  // With skill 1 nothing is computed at construction, and asking for results before Run raises an
  // error instead of answering zero.
  EXPECT_EQ(RaisedKey([&] { later.GetNumberOfSolutions(); }, "ZYLGeoOpInError"), "NotRun");
  later.Run();
  EXPECT_EQ(later.GetNumberOfSolutions(), 1);
  EXPECT_EQ(RaisedKey([&] { ZYLInclusionPtPCrv bad(&factory, ZYLSurParam(0.5, 0), across, res, 2); }, "ZYLGeoOpInError"),
            "InvalidInput");

  // Limits are read in the parameters of the curve the point is sought on
  // (the component, as the solutions): the point at pi/2 on the edge curve
  // is at 3 pi/2 on the cylinder's p-line.
  const struct {
    const char* name;
    double lo, hi;
    size_t found;
  } limits[] = {{"around the component's parameter", 1.5 * ZYLPI - 0.1, 1.5 * ZYLPI + 0.1, 1},
                {"around the edge curve's parameter", ZYLPIBY2 - 0.1, ZYLPIBY2 + 0.1, 0}};
  for (const auto& l : limits) {
    SCOPED_TRACE(l.name);
    ZYLInclusionPtCrv limited(&factory, p, onSide, edge, res, 1, 1);
    // Needs the form that waits for Run, so that the limits are in place when the search is made.
    limited.SetLimits(ZYLCrvLimits(l.lo, l.hi));
    limited.Run();
    EXPECT_EQ(Params(limited).size(), l.found);
  }
}

TEST_F(InclusionTest, PointOnSurfacesEveryTurn) {
  // The last argument 0 gives the answer at construction; the limited case below passes 1 and
  // calls Run itself.
  ZYLInclusionPtSur seam(&factory, ZYLMathPoint(1, 0, 3), cyl, res, 1, 0);
  ASSERT_EQ(seam.GetNumberOfSolutions(), 2);
  std::vector<double> us;
  seam.BeginningSolution();
  while (seam.NextSolution()) {
    ZYLSurParam uv;
    seam.GetParam(uv);
    us.push_back(uv.GetParamU());
    EXPECT_NEAR(uv.GetParamV(), 3, 1e-12);
    ZYLPointOnSurface* pos = seam.GetPointOnSurface();
    EXPECT_LE(pos->GetMathPoint().DistanceTo(ZYLMathPoint(1, 0, 3)), res / 10);
  }
  EXPECT_NEAR(us[0], 0, 1e-12);
  EXPECT_NEAR(us[1], ZYL2PI, 1e-12);
  ZYLInclusionPtSur inside(&factory, ZYLMathPoint(0, -1, 0), cyl, res, 1, 1);
  // The order is low u, low v, high u, high v. The point has v = 0, within [-1, 1], so its angle
  // alone rules it out.
  inside.SetLimits(ZYLSurLimits(0, -1, ZYLPI, 1));
  inside.Run();
  EXPECT_EQ(inside.GetNumberOfSolutions(), 0) << "angle 3 pi / 2 is outside [0, pi]";
  // This height of 0.0009 and the 0.0011 below bracket the tolerance measured off the plane.
  ZYLInclusionPtSur plane(&factory, ZYLMathPoint(2, 3, 0.0009), xy, res, 1, 0);
  ASSERT_EQ(plane.GetNumberOfSolutions(), 1);
  ZYLInclusionPtSur above(&factory, ZYLMathPoint(2, 3, 0.0011), xy, res, 1, 0);
  EXPECT_EQ(above.GetNumberOfSolutions(), 0);
}

TEST_F(InclusionTest, ConfusionAndNearestPoint) {
  ZYLCartesianPoint* a = factory.CreateCartesianPoint(ZYLMathPoint(0, 0, 0));
  ZYLCartesianPoint* b = factory.CreateCartesianPoint(ZYLMathPoint(0.0006, 0.0006, 0));
  // Each coordinate differs by just 0.0008, but the distance is about 0.00113, too far. For b it
  // is about 0.00085, so the pair shows that distance decides, not the separate coordinates.
  ZYLCartesianPoint* c = factory.CreateCartesianPoint(ZYLMathPoint(0.0008, 0.0008, 0));
  EXPECT_EQ(ZYLConfusionPtOnCrvPtOnCrv(&factory, a, b, nullptr, res).GetConfusion(), 1);
  EXPECT_EQ(ZYLConfusionPtOnCrvPtOnCrv(&factory, a, c, nullptr, res).GetConfusion(), 0);
  // Two parameters of a cylinder a whole turn apart are one point.
  EXPECT_EQ(ZYLConfusionPtOnCrvPtOnCrv(&factory, ZYLSurParam(0, 1), ZYLSurParam(ZYL2PI, 1), cyl, res).GetConfusion(),
            1);

  ZYLCircle* arc = factory.CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 2,
                                        ZYLCrvLimits(0, ZYLPIBY2));
  ZYLDistanceMinPtCrv d(&factory, ZYLMathPoint(3, 3, 1), arc);
  ZYLCrvParam t;
  d.GetParam(t);
  EXPECT_NEAR(t.GetParam(), ZYLPI / 4, 1e-12);
  // In the arc's plane the point is 3 sqrt(2) from the centre, so 3 sqrt(2) - 2, about 2.243, from
  // the arc. With the height of 1 the distance is about 2.456.
  EXPECT_NEAR(d.GetDistance(), std::sqrt(std::pow(3 * std::sqrt(2.0) - 2, 2) + 1), 1e-12);
  // Beyond the arc's end the nearest point is the end.
  ZYLDistanceMinPtCrv end(&factory, ZYLMathPoint(-1, -3, 0), arc);
  end.GetParam(t);
  EXPECT_NEAR(t.GetParam(), 0, 1e-12);
  // The nearest end is the arc's start (2, 0, 0), about 4.24 away against 5.10 for (0, 2, 0). The
  // normal points from the curve to the given point: (-1, -3, 0) - (2, 0, 0) = (-3, -3, 0).
  EXPECT_NEAR(end.GetNormal() * ZYLMathVector(-3, -3, 0).GetNormalizedVector(), 1, 1e-12);
  ZYLEllipse* ellipse = factory.CreateEllipse(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                              2, 1, ZYLCrvLimits(0, ZYL2PI));
  // Other curves are searched: from the centre, the ends of the minor axis.
  ZYLDistanceMinPtCrv centre(&factory, ZYLMathPoint(0, 0, 0), ellipse);
  // Both ends of the minor axis are equally near, so the distance is checked and the parameter is
  // left open.
  EXPECT_NEAR(centre.GetDistance(), 1, 1e-9);
  // A p-nurbs of a plane through the general slice (its poles in space): a
  // point inside it and its start; one of another surface is searched
  // (PointOnAPNurbsOfACylinder).
  ZYLPNurbs* pn = factory.CreatePNurbs(xy, ZYLKnotVector(1, {0.0, 1.0}, {2, 2}), {{0, 0}, {1, 1}}, {});
  ZYLInclusionPtCrv onPn(&factory, ZYLMathPoint(0.25, 0.25, 0), pn, nullptr, res, 0, 0);
  ASSERT_EQ(Params(onPn).size(), 1u);
  EXPECT_NEAR(Params(onPn)[0], 0.25, 1e-9);
  ZYLInclusionPtCrv start(&factory, ZYLMathPoint(0, 0, 0), pn, nullptr, res, 0, 0);
  ASSERT_EQ(Params(start).size(), 1u);
  EXPECT_NEAR(Params(start)[0], 0, 1e-9);
}

TEST_F(InclusionTest, GeneralCurvesAndSurfaces) {
  ZYLSphere* ball = factory.CreateSphere(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                         ZYLMathVector(0, 1, 0), 2, ZYLSurLimits(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2));
  const ZYLMathPoint onBall(0, 2 * std::cos(0.3), 2 * std::sin(0.3));
  ZYLInclusionPtSur sphere(&factory, onBall, ball, res, 1, 0);
  // The number of solutions is not pinned down, but each one returned must have the right latitude
  // and evaluate back to the point.
  ASSERT_GE(sphere.GetNumberOfSolutions(), 1);
  sphere.BeginningSolution();
  while (sphere.NextSolution()) {
    ZYLSurParam uv;
    sphere.GetParam(uv);
    EXPECT_NEAR(uv.GetParamV(), 0.3, 1e-6);
    EXPECT_LE(ball->EvalPoint(uv).DistanceTo(onBall), res);
  }
  // Straight above the pole, 0.01 outside the sphere of radius 2.
  ZYLInclusionPtSur off(&factory, ZYLMathPoint(0, 0, 2.01), ball, res, 1, 0);
  EXPECT_EQ(off.GetNumberOfSolutions(), 0);
  ZYLEllipse* ellipse = factory.CreateEllipse(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                              2, 1, ZYLCrvLimits(0, ZYL2PI));
  ZYLInclusionPtCrv onEllipse(&factory, ZYLMathPoint(0, 1, 0), ellipse, nullptr, res, 0, 0);
  const std::vector<double> t = Params(onEllipse);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_NEAR(t[0], ZYLPIBY2, 1e-6);
  ZYLInclusionPtCrv seam(&factory, ZYLMathPoint(2, 0, 0), ellipse, nullptr, res, 0, 0);
  EXPECT_EQ(Params(seam).size(), 2u) << "both ends of the closed ellipse";
}

// A p-nurbs on a cylinder (as the general slice makes them): a point on it
// is found at its parameter, one off it by ten resolutions is not; a
// point at its end is that end once.
TEST_F(InclusionTest, PointOnAPNurbsOfACylinder) {
  // A quarter turn rising by 1: u = pi t / 2, v = t over [0, 1].
  ZYLPNurbs* helix = factory.CreatePNurbs(cyl, ZYLKnotVector(1, {0, 1}, {2, 2}),
                                          {ZYLMathPoint2D(0, 0), ZYLMathPoint2D(ZYLPIBY2, 1)}, {}, ZYLCrvLimits(0, 1));
  ASSERT_NE(helix, nullptr);
  const ZYLMathPoint at = helix->Eval(ZYLCrvParam(0.3));
  ZYLInclusionPtCrv on(&factory, at, helix, nullptr, res, 0, 0);
  const std::vector<double> t = Params(on);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_NEAR(t[0], 0.3, 1e-6);
  // A unit vector because the cylinder has radius 1 about the z axis, so the offset below is
  // exactly ten resolutions. With another radius it would need normalizing.
  const ZYLMathVector outward(at.GetX(), at.GetY(), 0);
  ZYLInclusionPtCrv off(&factory, at + outward * (10 * res), helix, nullptr, res, 0, 0);
  EXPECT_TRUE(Params(off).empty());
  ZYLInclusionPtCrv end(&factory, helix->Eval(ZYLCrvParam(1)), helix, nullptr, res, 0, 0);
  const std::vector<double> e = Params(end);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_NEAR(e[0], 1, 1e-6);
}
