#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "GeoOpTestSupport.h"
#include "ZYLCylinder.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoOpAnalytic.h"
#include "ZYLIntersectionPCrvPCrv.h"
#include "ZYLKnotVector.h"
#include "ZYLMathSetOfPointsND.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"

namespace {

struct Seg {
  double u0, v0, u1, v1;
};

struct Intersection2DTest : GeoOpFixture {
  ZYLPLine* Line(const Seg& s) { return factory.CreatePLine(xy, ZYLSurParam(s.u0, s.v0), ZYLSurParam(s.u1, s.v1)); }
  ZYLPCircle* Circle(double cu, double cv, double r, double t0 = 0, double t1 = ZYL2PI) {
    return factory.CreatePCircle(xy, ZYLSurParam(cu, cv), r, ZYLCrvLimits(t0, t1));
  }
  std::unique_ptr<ZYLIntersectionPCrvPCrv> Run(ZYLPCurve* a, ZYLPCurve* b, bool noTangentEnds = false) {
    auto op = std::make_unique<ZYLIntersectionPCrvPCrv>(&factory, a, a->GetLimits(), b, b->GetLimits(), 1);
    op->SetNoTangentialExtremitySolution(noTangentEnds ? 1 : 0);
    op->Run();
    return op;
  }
  // Every point found lies on both curves within the resolution.
  void ExpectOnBoth(ZYLIntersectionPCrvPCrv& op, ZYLPCurve* a, ZYLPCurve* b) {
    op.BeginningPoint();
    while (op.NextPoint()) {
      ZYLCrvParam t1, t2;
      op.GetPointParams(t1, t2);
      EXPECT_LE(a->Eval(t1).DistanceTo(b->Eval(t2)), res / 10);
    }
  }
  // The ends on both curves of the only confusion of a run that found no point.
  struct OnlyConfusion {
    ZYLCrvParam s1, s2, e1, e2;
  };
  static ::testing::AssertionResult ReadOnlyConfusion(ZYLIntersectionPCrvPCrv& op, OnlyConfusion& out) {
    if (op.GetNumberOfPoints() != 0) return ::testing::AssertionFailure() << op.GetNumberOfPoints() << " points";
    if (op.GetNumberOfConfusions() != 1)
      return ::testing::AssertionFailure() << op.GetNumberOfConfusions() << " confusions";
    op.BeginningConfusion();
    if (!op.NextConfusion()) return ::testing::AssertionFailure() << "no confusion to read";
    op.GetConfusionStart(out.s1, out.s2);
    op.GetConfusionEnd(out.e1, out.e2);
    return ::testing::AssertionSuccess();
  }
};

}  // namespace

TEST_F(Intersection2DTest, PointTableWithSignaturesAndCrossings) {
  struct Case {
    const char* name;
    std::function<ZYLPCurve*(Intersection2DTest&)> a, b;
    bool noTangentEnds;
    int points;
    int sign, crossing;    // of the first point, on the first curve
    int sign2, crossing2;  // and on the second
  };
  const Case cases[] = {
      // x axis, then the y axis going up: T1 ^ T2 = +1.
      {"crossing segments", [](auto& t) { return t.Line({-1, 0, 1, 0}); }, [](auto& t) { return t.Line({0, -1, 0, 1}); },
       false, 1, 1, 1, 2, 1},
      {"crossing segments swapped", [](auto& t) { return t.Line({0, -1, 0, 1}); },
       [](auto& t) { return t.Line({-1, 0, 1, 0}); }, false, 1, 2, 1, 1, 1},
      {"collinear ends touching", [](auto& t) { return t.Line({0, 0, 1, 0}); }, [](auto& t) { return t.Line({1, 0, 2, 0}); },
       false, 1, 3, 4, 3, 4},
      {"collinear ends touching, no tangent ends", [](auto& t) { return t.Line({0, 0, 1, 0}); },
       [](auto& t) { return t.Line({1, 0, 2, 0}); }, true, 0, 0, 0, 0, 0},
      // Corner of two segments meeting at an end: transversal, kept.
      {"L corner", [](auto& t) { return t.Line({0, 0, 1, 0}); }, [](auto& t) { return t.Line({1, 0, 1, 1}); }, true, 1, 1,
       1, 2, 1},
      // Unit circle about (0, 1) touches the x axis from above: the left
      // side; the line stays outside the circle, on the right of its run.
      {"circle tangent on the left", [](auto& t) { return t.Line({-2, 0, 2, 0}); }, [](auto& t) { return t.Circle(0, 1, 1); },
       false, 1, 3, 2, 3, 3},
      // The circle about (0, -1) runs the other way there; the line is
      // again on the side away from its center, here its right.
      {"circle tangent on the right", [](auto& t) { return t.Line({-2, 0, 2, 0}); },
       [](auto& t) { return t.Circle(0, -1, 1); }, false, 1, 4, 3, 4, 3},
      {"circle tangent, not at an end, no tangent ends", [](auto& t) { return t.Line({-2, 0, 2, 0}); },
       [](auto& t) { return t.Circle(0, 1, 1); }, true, 1, 3, 2, 3, 3},
      // At (-1, 0), first along the line, the circle runs downwards.
      {"circle through a line", [](auto& t) { return t.Line({-2, 0, 2, 0}); }, [](auto& t) { return t.Circle(0, 0, 1); },
       false, 2, 2, 1, 1, 1},
      {"two circles", [](auto& t) { return t.Circle(0, 0, 1); }, [](auto& t) { return t.Circle(1, 0, 1); }, false, 2, 0, 1,
       0, 1},
      {"circles tangent outside", [](auto& t) { return t.Circle(0, 0, 1); }, [](auto& t) { return t.Circle(3, 0, 2); },
       false, 1, 4, 3, 4, 3},
      // Inside: both run counter-clockwise at (2, 0); the small one bends
      // more, to the left of the big one; the big one is on the small one's
      // right.
      {"circle tangent inside", [](auto& t) { return t.Circle(0, 0, 2); }, [](auto& t) { return t.Circle(1, 0, 1, -ZYLPI, ZYLPI); },
       false, 1, 3, 2, 3, 3},
      {"disjoint segments", [](auto& t) { return t.Line({0, 0, 1, 0}); }, [](auto& t) { return t.Line({2, 1, 3, 1}); },
       false, 0, 0, 0, 0, 0},
      {"parallel segments", [](auto& t) { return t.Line({0, 0, 1, 0}); }, [](auto& t) { return t.Line({0, 0.5, 1, 0.5}); },
       false, 0, 0, 0, 0, 0},
      {"lines meeting beyond a limit", [](auto& t) { return t.Line({0, 0, 1, 0}); },
       [](auto& t) { return t.Line({2, -1, 2, 1}); }, false, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLPCurve* a = c.a(*this);
    ZYLPCurve* b = c.b(*this);
    auto op = Run(a, b, c.noTangentEnds);
    ASSERT_EQ(op->GetNumberOfPoints(), c.points);
    EXPECT_EQ(op->GetNumberOfConfusions(), 0);
    ExpectOnBoth(*op, a, b);
    if (c.points == 0) continue;
    op->BeginningPoint();
    ASSERT_TRUE(op->NextPoint());
    if (c.sign) {
      EXPECT_EQ(op->GetPointSignature(1), c.sign);
      EXPECT_EQ(op->GetPointSignature(2), c.sign2);
    }
    EXPECT_EQ(op->GetPointCrossing(1), c.crossing);
    EXPECT_EQ(op->GetPointCrossing(2), c.crossing2);
  }
}

TEST_F(Intersection2DTest, TwoCirclesCrossInOppositeSenses) {
  ZYLPCurve* a = Circle(0, 0, 1);
  ZYLPCurve* b = Circle(1, 0, 1);
  auto op = Run(a, b);
  ASSERT_EQ(op->GetNumberOfPoints(), 2);
  op->BeginningPoint();
  op->NextPoint();
  ZYLCrvParam t1, t2;
  op->GetPointParams(t1, t2);
  EXPECT_NEAR(t1.GetParam(), ZYLPI / 3, 1e-12);  // (1/2, sqrt(3)/2)
  EXPECT_NEAR(t2.GetParam(), 2 * ZYLPI / 3, 1e-12);
  const int first = op->GetPointSignature(1);
  EXPECT_EQ(first + op->GetPointSignature(2), 3) << "the senses swap with the operands";
  op->NextPoint();
  EXPECT_EQ(first + op->GetPointSignature(1), 3) << "one point of each sense";
}

TEST_F(Intersection2DTest, CollinearOverlapGivesIntervalsMappingAndDirection) {
  ZYLPLine* a = Line({0, 0, 4, 0});  // t1 = u
  struct Case {
    Seg b;
    double s1, e1, s2, e2;
    int sign;
  };
  const Case cases[] = {
      {{2, 0, 6, 0}, 2, 4, 0, 2, 3},   // same direction
      {{6, 0, 1, 0}, 1, 4, 5, 2, 4},   // opposite: t2 = 6 - u
      {{-1, 0, 5, 0}, 0, 4, 1, 5, 3},  // b holds a
  };
  for (const Case& c : cases) {
    ZYLPLine* b = Line(c.b);
    auto op = Run(a, b);
    OnlyConfusion only;
    ASSERT_TRUE(ReadOnlyConfusion(*op, only));
    const ZYLCrvParam &s1 = only.s1, &s2 = only.s2, &e1 = only.e1, &e2 = only.e2;
    EXPECT_NEAR(s1.GetParam(), c.s1, 1e-12);
    EXPECT_NEAR(e1.GetParam(), c.e1, 1e-12);
    EXPECT_NEAR(s2.GetParam(), c.s2, 1e-12);
    EXPECT_NEAR(e2.GetParam(), c.e2, 1e-12);
    EXPECT_EQ(op->GetConfusionSignature(), c.sign);
    ZYLMathTransformation1D map;
    op->GetParamMapping(map);
    for (double t : {c.s1, 0.5 * (c.s1 + c.e1), c.e1})
      EXPECT_LE(a->Eval(ZYLCrvParam(t)).DistanceTo(b->Eval(ZYLCrvParam(map * t))), res / 10);
    ZYLMathSetOfPointsND couples(2);
    op->GetParamMapping(couples);
    EXPECT_EQ(couples.GetNumberOfPoints(), 2);
    std::unique_ptr<ZYLMathSetOfPointsND> owned(op->GetParamMapping());
    ASSERT_NE(owned, nullptr);
    ASSERT_EQ(owned->GetNumberOfPoints(), 2);
    EXPECT_NEAR(owned->GetCoord(1, 1), c.e2, 1e-12);
    EXPECT_FALSE(op->NextConfusion());
  }
}

TEST_F(Intersection2DTest, ArcsOfOneCircleOverlapAcrossTheirRanges) {
  // [0, pi] and [pi/2, 2 pi] overlap on [pi/2, pi]; [3pi/2, 2pi] touches
  // [0, pi/2]'s start through the seam at angle 0 = 2 pi.
  auto op = Run(Circle(0, 0, 1, 0, ZYLPI), Circle(0, 0, 1, ZYLPIBY2, ZYL2PI));
  ASSERT_EQ(op->GetNumberOfConfusions(), 1);
  EXPECT_EQ(op->GetNumberOfPoints(), 1) << "the arcs also touch at angle 0";
  op->BeginningConfusion();
  op->NextConfusion();
  ZYLCrvParam s1, s2, e1, e2;
  op->GetConfusionStart(s1, s2);
  op->GetConfusionEnd(e1, e2);
  EXPECT_NEAR(s1.GetParam(), ZYLPIBY2, 1e-12);
  EXPECT_NEAR(e1.GetParam(), ZYLPI, 1e-12);
  EXPECT_EQ(op->GetConfusionSignature(), 3);
  auto touch = Run(Circle(0, 0, 1, 0, ZYLPIBY2), Circle(0, 0, 1, 3 * ZYLPIBY2, ZYL2PI));
  EXPECT_EQ(touch->GetNumberOfConfusions(), 0);
  ASSERT_EQ(touch->GetNumberOfPoints(), 1);
  touch->BeginningPoint();
  touch->NextPoint();
  ZYLCrvParam t1, t2;
  touch->GetPointParams(t1, t2);
  EXPECT_NEAR(t1.GetParam(), 0, 1e-12);
  EXPECT_NEAR(t2.GetParam(), ZYL2PI, 1e-12);
  EXPECT_EQ(touch->GetPointCrossing(1), 4);
}

// A whole circle's two ends are one point: where a common part with it
// ends there, its other end meets the other curve at that same point, and
// the contact is the common part's end alone (a point there was reported
// too, twice the same contact). Whole circle against an arc of it from its
// start, an arc to its end, and against itself; either curve first.
TEST_F(Intersection2DTest, AWholeCircleMeetsAtItsJunctionOnceAsTheCommonPartsEnd) {
  const struct {
    const char* name;
    double t0, t1;  // the other curve, an arc of the same circle
  } rows[] = {{"arc from the start", 0, ZYLPI}, {"arc to the end", ZYLPI, ZYL2PI}, {"whole circle", 0, ZYL2PI}};
  for (const auto& row : rows)
    for (const bool wholeFirst : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (wholeFirst ? ", whole circle first" : ", arc first"));
      ZYLPCircle* whole = Circle(1, 2, 0.5);
      ZYLPCircle* arc = Circle(1, 2, 0.5, row.t0, row.t1);
      auto op = wholeFirst ? Run(whole, arc) : Run(arc, whole);
      OnlyConfusion c;
      const ::testing::AssertionResult only = ReadOnlyConfusion(*op, c);
      EXPECT_TRUE(only);
      if (!only) continue;
      EXPECT_NEAR((wholeFirst ? c.s2 : c.s1).GetParam(), row.t0, 1e-12);
      EXPECT_NEAR((wholeFirst ? c.e2 : c.e1).GetParam(), row.t1, 1e-12);
    }
}

TEST_F(Intersection2DTest, CrossingBeyondTheSeamOfACylinderIsFoundOnceInEachRange) {
  ZYLCylinder* cyl = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 1,
                                            ZYLSurLimits(-10, -5, 10, 5));
  // A helix-like p-line from u = 5.5 to u = 7 (beyond 2 pi) and the
  // generator u = 0.5, which is u = 0.5 + 2 pi on the first one's range.
  ZYLPLine* a = factory.CreatePLine(cyl, ZYLSurParam(5.5, 0), ZYLSurParam(7.0, 1.5));
  ZYLPLine* b = factory.CreatePLine(cyl, ZYLSurParam(0.5, -2), ZYLSurParam(0.5, 2));
  auto op = std::make_unique<ZYLIntersectionPCrvPCrv>(&factory, a, a->GetLimits(), b, b->GetLimits(), 0);
  ASSERT_EQ(op->GetNumberOfPoints(), 1);
  op->BeginningPoint();
  op->NextPoint();
  ZYLCrvParam t1, t2;
  op->GetPointParams(t1, t2);
  EXPECT_LE(a->Eval(t1).DistanceTo(b->Eval(t2)), res / 10);
  ZYLSurParam uv;
  op->GetPointSurParam(uv);
  EXPECT_NEAR(uv.GetParamU(), 0.5 + ZYL2PI, 1e-12);
  EXPECT_NEAR(uv.GetParamV(), 0.5 + ZYL2PI - 5.5, 1e-12);
}

TEST_F(Intersection2DTest, ErrorsNameTheOperatorAndCase) {
  ZYLPLine* a = Line({0, 0, 1, 0});
  ZYLPlane* other = factory.CreatePlane(ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLPLine* elsewhere = factory.CreatePLine(other, ZYLSurParam(0, 0), ZYLSurParam(1, 1));
  EXPECT_EQ(RaisedKey([&] { ZYLIntersectionPCrvPCrv op(&factory, a, a->GetLimits(), elsewhere, a->GetLimits(), 0); },
                      "ZYLGeoOpInError"),
            "InvalidInput");
  EXPECT_EQ(RaisedKey([&] { ZYLIntersectionPCrvPCrv op(nullptr, a, a->GetLimits(), a, a->GetLimits(), 0); },
                      "ZYLGeoOpInError"),
            "InvalidInput");
  EXPECT_EQ(RaisedKey([&] { ZYLIntersectionPCrvPCrv op(&factory, a, ZYLCrvLimits(0, NAN), a, a->GetLimits(), 0); },
                      "ZYLGeoOpInError"),
            "InvalidInput");
  ZYLIntersectionPCrvPCrv later(&factory, a, a->GetLimits(), Line({0, 1, 1, 0}), ZYLCrvLimits(0, 1), 1);
  EXPECT_EQ(RaisedKey([&] { later.GetNumberOfPoints(); }, "ZYLGeoOpInError"), "NotRun");
  later.Run();
  EXPECT_EQ(RaisedKey([&] { later.GetPointSignature(1); }, "ZYLGeoOpInError"), "NoCurrentResult");
  auto crossing = Run(a, Line({0.5, -1, 0.5, 1}));
  crossing->BeginningPoint();
  ASSERT_TRUE(crossing->NextPoint());
  EXPECT_EQ(RaisedKey([&] { crossing->GetPointCrossing(3); }, "ZYLGeoOpInError"), "InvalidInput");
}

TEST_F(Intersection2DTest, PointsOnEdgeCurvesAndKnownTangentSolutions) {
  ZYLPLine* a = Line({0, 0, 2, 0});
  ZYLPLine* b = Line({1, -1, 1, 1});
  ZYLSimCurve* ea = factory.CreateSimCurve(a);
  ZYLSimCurve* eb = factory.CreateSimCurve(b);
  auto op = Run(a, b);
  op->BeginningPoint();
  ASSERT_TRUE(op->NextPoint());
  ZYLPointOnEdgeCurve* p1 = op->GetPointOnEdgeCurve(ea, 1);
  ZYLPointOnEdgeCurve* p2 = op->GetPointOnEdgeCurve(eb, 2);
  EXPECT_EQ(p1->GetEdgeCurve(), ea);
  EXPECT_LE(p1->GetMathPoint().DistanceTo(ZYLMathPoint(1, 0, 0)), res / 10);
  EXPECT_LE(p2->GetMathPoint().DistanceTo(ZYLMathPoint(1, 0, 0)), res / 10);
  EXPECT_EQ(RaisedKey([&] { op->GetPointOnEdgeCurve(eb, 1); }, "ZYLGeoOpInError"), "InvalidInput");
  // Segments touching end to end: the touching point is left out once it
  // is known, kept otherwise.
  ZYLPLine* c = Line({2, 0, 3, 0});
  ZYLIntersectionPCrvPCrv known(&factory, a, a->GetLimits(), c, c->GetLimits(), 1);
  known.SetNoTangentialExtremitySolution(factory.CreatePointOnEdgeCurve(ea, ZYLCrvParam(2)), nullptr, res);
  known.Run();
  EXPECT_EQ(known.GetNumberOfPoints(), 0);
  ZYLPLine* d = Line({1, 0, 3, 0});
  ZYLSimCurve* ed = factory.CreateSimCurve(d);
  auto overlap = Run(a, d);
  overlap->BeginningConfusion();
  ASSERT_TRUE(overlap->NextConfusion());
  EXPECT_LE(overlap->GetConfusionStartPoint(ed, 2)->GetMathPoint().DistanceTo(ZYLMathPoint(1, 0, 0)), res / 10);
  EXPECT_LE(overlap->GetConfusionEndPoint(ea, 1)->GetMathPoint().DistanceTo(ZYLMathPoint(2, 0, 0)), res / 10);
}

TEST_F(Intersection2DTest, PNurbsMeetLinesThroughTheGeneralSlice) {
  // The quadratic from (0, 0) with the pole (1, 2) to (2, 0) is
  // (2 t, 4 t (1 - t)): it meets v = 1/2 at t = 1/2 -+ 1/(2 sqrt 2) and
  // touches v = 1 at t = 1/2.
  ZYLPNurbs* arch = factory.CreatePNurbs(xy, ZYLKnotVector(2, {0.0, 1.0}, {3, 3}), {{0, 0}, {1, 2}, {2, 0}}, {});
  ZYLPLine* across = Line({-1, 0.5, 3, 0.5});
  auto op = Run(arch, across);
  ASSERT_EQ(op->GetNumberOfPoints(), 2);
  op->BeginningPoint();
  op->NextPoint();
  ZYLCrvParam t1, t2;
  op->GetPointParams(t1, t2);
  EXPECT_NEAR(t1.GetParam(), 0.5 - 0.5 / std::sqrt(2.0), 1e-6);
  EXPECT_EQ(op->GetPointSignature(1), 2) << "the arch rises through the line, which runs along +u";
  EXPECT_EQ(op->GetPointSignature(2), 1);
  EXPECT_EQ(op->GetPointCrossing(1), 1);
  EXPECT_EQ(op->GetPointCrossing(2), 1);
  ExpectOnBoth(*op, arch, across);

  // The tangency at the top (1, 1): kept without settings, kept when only
  // tangent points at ends are left out, left out once known; a tangency
  // at an end of the line is left out under the same setting.
  ZYLSimCurve* archEdge = factory.CreateSimCurve(arch);
  ZYLPointOnEdgeCurve* top = factory.CreatePointOnEdgeCurve(archEdge, ZYLCrvParam(0.5));
  ZYLPLine* onTop = Line({-1, 1, 3, 1});
  ZYLPLine* fromTop = Line({1, 1, 3, 1});
  const struct {
    const char* name;
    ZYLPLine* line;
    int noTangentEnds;
    ZYLPointOnEdgeCurve* known;
    int points;
  } tangents[] = {{"plain", onTop, 0, nullptr, 1},
                  {"no tangent ends, inside", onTop, 1, nullptr, 1},
                  {"known", onTop, 0, top, 0},
                  {"no tangent ends, at the line's end", fromTop, 1, nullptr, 0},
                  {"at the line's end", fromTop, 0, nullptr, 1}};
  for (const auto& c : tangents) {
    SCOPED_TRACE(c.name);
    ZYLIntersectionPCrvPCrv t(&factory, arch, arch->GetLimits(), c.line, c.line->GetLimits(), 1);
    t.SetNoTangentialExtremitySolution(c.noTangentEnds);
    if (c.known) t.SetNoTangentialExtremitySolution(c.known, nullptr, res);
    t.Run();
    ASSERT_EQ(t.GetNumberOfPoints(), c.points);
    if (!c.points) continue;
    t.BeginningPoint();
    t.NextPoint();
    EXPECT_EQ(t.GetPointCrossing(1), 5);
    EXPECT_EQ(t.GetPointSignature(1), 3) << "at the top both run along +u";
  }

  // A p-nurbs lying along the line: one confusion, checked along its
  // length, with its samples as the mapping.
  ZYLPNurbs* same = factory.CreatePNurbs(xy, ZYLKnotVector(1, {0.0, 1.0}, {2, 2}), {{0, 0.5}, {2, 0.5}}, {});
  auto common = Run(same, across);
  EXPECT_EQ(common->GetNumberOfPoints(), 0);
  ASSERT_EQ(common->GetNumberOfConfusions(), 1);
  common->BeginningConfusion();
  common->NextConfusion();
  ZYLCrvParam s1, s2, e1, e2;
  common->GetConfusionStart(s1, s2);
  common->GetConfusionEnd(e1, e2);
  EXPECT_NEAR(s1.GetParam(), 0, 1e-6);
  EXPECT_NEAR(e1.GetParam(), 1, 1e-6);
  EXPECT_NEAR(s2.GetParam(), 1, 1e-6);  // the line starts at u = -1
  EXPECT_NEAR(e2.GetParam(), 3, 1e-6);
  EXPECT_EQ(common->GetConfusionSignature(), 3);
  ZYLMathSetOfPointsND couples(2);
  common->GetParamMapping(couples);
  ASSERT_GE(couples.GetNumberOfPoints(), 2);
  for (int i = 0; i < couples.GetNumberOfPoints(); ++i)
    EXPECT_LE(same->Eval(ZYLCrvParam(couples.GetCoord(i, 0))).DistanceTo(across->Eval(ZYLCrvParam(couples.GetCoord(i, 1)))),
              res / 10);
  // Running the other way: signature 4.
  auto reverse = Run(same, Line({3, 0.5, -1, 0.5}));
  ASSERT_EQ(reverse->GetNumberOfConfusions(), 1);
  reverse->BeginningConfusion();
  reverse->NextConfusion();
  EXPECT_EQ(reverse->GetConfusionSignature(), 4);
}

// Two p-lines take a direct way; the analytic kernel on the same lines,
// limits and tolerance is the reference: the same points, confusions,
// order, parameters, signatures and crossings.
TEST_F(Intersection2DTest, LinePairsAnswerAsTheAnalyticKernel) {
  ZYLPlane* doubled = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(2, 0, 0), ZYLMathVector(0, 2, 0));
  struct Case {
    const char* name;
    Seg a, b;
    // The lines' own limits (from 0 to their length) when not given.
    std::optional<ZYLCrvLimits> la, lb;
    bool noTangentEnds, onDoubled;
    int points, confusions;
  };
  const std::nullopt_t own = std::nullopt;
  const double r = res;
  const Case cases[] = {
      {"crossing", {-1, 0, 1, 0}, {0, -1, 0, 1}, own, own, false, false, 1, 0},
      {"crossing within other limits", {-1, 0, 1, 0}, {0, -1, 0, 1}, ZYLCrvLimits(0.25, 2), ZYLCrvLimits(-1, 1.5), false, false, 1, 0},
      {"crossing beyond the limits", {0, 0, 1, 0}, {2, -1, 2, 1}, own, own, false, false, 0, 0},
      {"crossing beyond a limit within tolerance", {0, 0, 1, 0}, {1 + r / 2, -1, 1 + r / 2, 1}, own, own, false, false,
       1, 0},
      {"crossing beyond a limit by twice the tolerance", {0, 0, 1, 0}, {1 + 2 * r, -1, 1 + 2 * r, 1}, own, own, false,
       false, 0, 0},
      // The second line turned the other way (negative cross product),
      // met before the start of the first.
      {"crossing, turned", {-1, 0, 1, 0}, {0, 1, 0, -1}, own, own, false, false, 1, 0},
      {"crossing before the start, turned", {0, 0, 1, 0}, {-2, 1, -2, -1}, own, own, false, false, 0, 0},
      {"crossing before the start within tolerance, turned", {0, 0, 1, 0}, {-r / 2, 1, -r / 2, -1}, own, own, false,
       false, 1, 0},
      {"crossing before the start by twice the tolerance, turned", {0, 0, 1, 0}, {-2 * r, 1, -2 * r, -1}, own, own,
       false, false, 0, 0},
      {"crossing on a plane of speed 2", {0, 0, 1, 0}, {1 + r / 3, -1, 1 + r / 3, 1}, own, own, false, true, 1, 0},
      {"crossing off a plane of speed 2", {0, 0, 1, 0}, {1 + 2 * r / 3, -1, 1 + 2 * r / 3, 1}, own, own, false, true, 0,
       0},
      {"parallel", {0, 0, 1, 0}, {0, 1, 1, 1}, own, own, false, false, 0, 0},
      {"coincident overlapping", {0, 0, 2, 0}, {1, 0, 3, 0}, own, own, false, false, 0, 1},
      {"coincident overlapping, opposite", {0, 0, 2, 0}, {3, 0, 1, 0}, own, own, false, false, 0, 1},
      {"coincident, one within the other", {0, 0, 4, 0}, {3, 0, 2, 0}, own, own, false, false, 0, 1},
      {"coincident disjoint", {0, 0, 1, 0}, {2, 0, 3, 0}, own, own, false, false, 0, 0},
      {"nearly parallel within tolerance", {0, 0, 1, 0}, {0.5, r / 4, 1.5, -r / 4}, own, own, false, false, 0, 1},
      {"nearly parallel just above tolerance", {0, 0, 1, 0}, {0, -0.75 * r, 1, 0.75 * r}, own, own, false, false, 1, 0},
      {"nearly parallel, apart", {0, 0, 1, 0}, {-5, 1, 5, 1.0001}, own, own, false, false, 0, 0},
      {"ends touching", {0, 0, 1, 0}, {1, 0, 2, 0}, own, own, false, false, 1, 0},
      {"ends touching, opposite", {0, 0, 1, 0}, {2, 0, 1, 0}, own, own, false, false, 1, 0},
      {"ends touching, no tangent ends", {0, 0, 1, 0}, {1, 0, 2, 0}, own, own, true, false, 0, 0},
      {"ends touching within tolerance", {0, 0, 1, 0}, {1 + r / 2, 0, 2, 0}, own, own, false, false, 1, 0},
      {"ends meeting at a corner", {0, 0, 1, 0}, {1, 0, 1, 1}, own, own, true, false, 1, 0},
      // A short segment within the tolerance of a long one all along,
      // though turned by more than the tolerance over the long one.
      {"short along long", {0, 0, 1, 0}, {0.5, r / 2, 0.5 + 5 * r, 0}, own, own, false, false, 0, 1},
      {"short along long, short first", {0.5, r / 2, 0.5 + 5 * r, 0}, {0, 0, 1, 0}, own, own, false, false, 0, 1},
      {"short along long, crossing beyond the short one", {0, 0, 1, 0}, {0.5, 0.9 * r, 0.5 + 10 * r, 0.5 * r}, own,
       own, false, false, 0, 1},
      {"short along long past its end", {0, 0, 1, 0}, {1 - 2 * r, r / 2, 1 + 3 * r, 0}, own, own, false, false, 0, 1},
      {"short turning away from long", {0, 0, 1, 0}, {0.5, 1.5 * r, 0.5 + 5 * r, -r / 2}, own, own, false, false, 1, 0},
      // Within the tolerance of the long one, but across it: 1.1
      // resolutions long, 38 degrees off.
      {"short across long", {0, 0, 1, 0}, {0.5, -0.34 * r, 0.5 + 0.867 * r, 0.34 * r}, own, own, false, false, 1, 0},
      {"short along long beyond its end", {0, 0, 1, 0}, {1 - r / 2, r / 2, 1 + 5 * r, 0}, own, own, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLPlane* plane = c.onDoubled ? doubled : xy;
    ZYLPLine* a = factory.CreatePLine(plane, ZYLSurParam(c.a.u0, c.a.v0), ZYLSurParam(c.a.u1, c.a.v1));
    ZYLPLine* b = factory.CreatePLine(plane, ZYLSurParam(c.b.u0, c.b.v0), ZYLSurParam(c.b.u1, c.b.v1));
    const ZYLCrvLimits la = c.la.value_or(a->GetLimits()), lb = c.lb.value_or(b->GetLimits());
    ZYLIntersectionPCrvPCrv op(&factory, a, la, b, lb, 1);
    op.SetNoTangentialExtremitySolution(c.noTangentEnds ? 1 : 0);
    op.Run();

    ZYLGeoOpAnalytic::Curve2D ka, kb;
    ASSERT_TRUE(ZYLGeoOpAnalytic::FromPCurve(a, la, ka));
    ASSERT_TRUE(ZYLGeoOpAnalytic::FromPCurve(b, lb, kb));
    ZYLSurParam start;
    a->EvalParam(ZYLCrvParam(la.GetLow()), start);
    ZYLGeoOpAnalytic::Result2D expected;
    ZYLGeoOpAnalytic::Intersect2D(ka, kb, plane->ComputeParamTolerance(start, res), c.noTangentEnds, expected);

    ASSERT_EQ(static_cast<int>(expected.hits.size()), c.points);
    ASSERT_EQ(static_cast<int>(expected.overlaps.size()), c.confusions);
    ASSERT_EQ(op.GetNumberOfPoints(), c.points);
    ASSERT_EQ(op.GetNumberOfConfusions(), c.confusions);
    op.BeginningPoint();
    for (const ZYLGeoOpAnalytic::Hit2D& h : expected.hits) {
      ASSERT_EQ(op.NextPoint(), 1);
      ZYLCrvParam t1, t2;
      op.GetPointParams(t1, t2);
      EXPECT_DOUBLE_EQ(t1.GetParam(), h.t1);
      EXPECT_DOUBLE_EQ(t2.GetParam(), h.t2);
      EXPECT_EQ(op.GetPointSignature(1), h.sign);
      EXPECT_EQ(op.GetPointCrossing(1), h.crossing);
      EXPECT_EQ(op.GetPointSignature(2), h.sign2);
      EXPECT_EQ(op.GetPointCrossing(2), h.crossing2);
    }
    EXPECT_EQ(op.NextPoint(), 0);
    op.BeginningConfusion();
    for (const ZYLGeoOpAnalytic::Overlap2D& o : expected.overlaps) {
      ASSERT_EQ(op.NextConfusion(), 1);
      ZYLCrvParam s1, s2, e1, e2;
      op.GetConfusionStart(s1, s2), op.GetConfusionEnd(e1, e2);
      EXPECT_DOUBLE_EQ(s1.GetParam(), o.s1);
      EXPECT_DOUBLE_EQ(s2.GetParam(), o.s2);
      EXPECT_DOUBLE_EQ(e1.GetParam(), o.e1);
      EXPECT_DOUBLE_EQ(e2.GetParam(), o.e2);
      EXPECT_EQ(op.GetConfusionSignature(), o.sign);
      ZYLMathTransformation1D mapping;
      op.GetParamMapping(mapping);
      double ca = 0, cb = 0;
      mapping.GetCoef(ca, cb);
      EXPECT_DOUBLE_EQ(ca, o.a);
      EXPECT_DOUBLE_EQ(cb, o.b);
    }
    EXPECT_EQ(op.NextConfusion(), 0);
  }
}

// A short segment that stays within the resolution of a long one lies
// along it, however far their lines turn apart over the long one: the
// stretch of the long one it covers (clipped to its limits) is a confusion
// whose ends and middle meet the short one.
TEST_F(Intersection2DTest, AShortSegmentLiesAlongWhereItStaysWithinTheResolution) {
  const double r = res;
  struct Case {
    const char* name;
    Seg a, b;
    double s1, e1;  // the confusion on the first
  };
  const Case cases[] = {
      // 0.015 rad apart, 3 resolutions long, its ends 0.044 and 0 resolution
      // off the long one's line: the angle over the long one is 1.2 resolutions.
      {"slight turn", {0, 0, 80 * r, 0}, {10 * r, 0.044 * r, 10 * r + 2.93 * r, 0}, 10 * r, 12.93 * r},
      {"slight turn, short first", {10 * r, 0.044 * r, 10 * r + 2.93 * r, 0}, {0, 0, 80 * r, 0}, 0, 2.93 * r},
      {"past the long one's start", {0, 0, 80 * r, 0}, {2 * r, r / 2, -3 * r, 0}, 0, 2 * r},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLPLine* a = Line(c.a);
    ZYLPLine* b = Line(c.b);
    auto op = Run(a, b);
    OnlyConfusion only;
    ASSERT_TRUE(ReadOnlyConfusion(*op, only));
    const ZYLCrvParam &s1 = only.s1, &e1 = only.e1;
    EXPECT_NEAR(s1.GetParam(), c.s1, r / 100);
    EXPECT_NEAR(e1.GetParam(), c.e1, r / 100);
    ZYLMathTransformation1D map;
    op->GetParamMapping(map);
    for (double t : {s1.GetParam(), 0.5 * (s1.GetParam() + e1.GetParam()), e1.GetParam()})
      EXPECT_LE(a->Eval(ZYLCrvParam(t)).DistanceTo(b->Eval(ZYLCrvParam(map * t))), r);
  }
  // Within the resolution of the long one all along, but across it over
  // less than the resolution: it crosses.
  auto op = Run(Line({0, 0, 80 * r, 0}), Line({10 * r, -0.34 * r, 10.867 * r, 0.34 * r}));
  EXPECT_EQ(op->GetNumberOfConfusions(), 0);
  ASSERT_EQ(op->GetNumberOfPoints(), 1);
  op->BeginningPoint();
  ASSERT_TRUE(op->NextPoint());
  EXPECT_EQ(op->GetPointCrossing(1), 1);
}

// The result's points past its inline room: they keep their order through
// the move to the heap, a copy and a shrink, and PushIf counts only what it
// keeps.
// A curve limited to one parameter (an edge's piece reduced to a point) is
// met where its point lies on the other curve, within the other's limits;
// a point off it meets nothing (the general slice once refused the pair).
TEST_F(Intersection2DTest, ACurveReducedToAPointMeetsWhereItLies) {
  // The arch (2 t, 4 t (1 - t)) passes (0.5, 0.75) at t = 1/4; the line
  // v = 0.75 from u = -1 passes it at 1.5.
  ZYLPNurbs* arch = factory.CreatePNurbs(xy, ZYLKnotVector(2, {0.0, 1.0}, {3, 3}), {{0, 0}, {1, 2}, {2, 0}}, {});
  ZYLPLine* along = Line({-1, 0.75, 3, 0.75});
  ZYLPLine* below = Line({-1, 0.5, 3, 0.5});
  const ZYLCrvLimits archPoint(0.25, 0.25), linePoint(1.5, 1.5), lineBeyond(2, 4);
  const struct {
    const char* name;
    ZYLPLine* line;
    ZYLCrvLimits archLimits, lineLimits;
    int points;
  } rows[] = {
      {"the arch's point on the line", along, archPoint, along->GetLimits(), 1},
      {"the arch's point off the line", below, archPoint, below->GetLimits(), 0},
      {"the arch's point beyond the line's limits", along, archPoint, lineBeyond, 0},
      {"the line's point on the arch", along, arch->GetLimits(), linePoint, 1},
      {"both points, one place", along, archPoint, linePoint, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (const bool archFirst : {true, false}) {
      ZYLIntersectionPCrvPCrv op(&factory, archFirst ? static_cast<ZYLPCurve*>(arch) : row.line,
                                 archFirst ? row.archLimits : row.lineLimits,
                                 archFirst ? static_cast<ZYLPCurve*>(row.line) : arch,
                                 archFirst ? row.lineLimits : row.archLimits, 1);
      op.Run();
      ASSERT_EQ(op.GetNumberOfPoints(), row.points);
      if (!row.points) continue;
      op.BeginningPoint();
      ASSERT_TRUE(op.NextPoint());
      ZYLCrvParam t1, t2;
      op.GetPointParams(t1, t2);
      EXPECT_NEAR((archFirst ? t1 : t2).GetParam(), 0.25, 1e-9);
      EXPECT_NEAR((archFirst ? t2 : t1).GetParam(), 1.5, 1e-9);
    }
  }
}

TEST(Intersection2DInlineHits, PointsKeepTheirOrderPastTheInlineRoom) {
  ZYLGeoOpAnalytic::Result2D result;
  constexpr int kCount = 7;
  for (int i = 0; i < kCount; ++i) result.hits.push_back({0.5 * i, -1.0 * i, 1, 1});
  // A value read from the list itself while it grows.
  result.hits.push_back(result.hits[0]);
  ASSERT_EQ(result.hits.size(), static_cast<size_t>(kCount + 1));
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(result.hits[i].t1, 0.5 * i);
  EXPECT_EQ(result.hits[kCount].t1, 0.0);
  const ZYLGeoOpAnalytic::Result2D copy = result;
  result.hits.resize(2);
  result.hits.PushIf(false, {9, 9, 1, 1});
  result.hits.PushIf(true, {8, 8, 2, 1});
  ASSERT_EQ(result.hits.size(), 3u);
  EXPECT_EQ(result.hits[2].t1, 8.0);
  EXPECT_EQ(result.hits[2].sign, 2);
  ASSERT_EQ(copy.hits.size(), static_cast<size_t>(kCount + 1));
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(copy.hits[i].t2, -1.0 * i);

  ZYLGeoOpAnalytic::Result2D small;
  small.hits.PushIf(false, {1, 1, 1, 1});
  EXPECT_TRUE(small.hits.empty());
  small.hits.PushIf(true, {2, 2, 1, 1});
  small = copy;  // from the heap into the inline room's owner
  ASSERT_EQ(small.hits.size(), copy.hits.size());
  EXPECT_EQ(small.hits[kCount - 1].t1, 0.5 * (kCount - 1));
}

// Many pairs of segments, most crossing or missing clearly and some ending
// near the other line (within and beyond the tolerance, on either side):
// the operator made with skill 0 (answered in its constructor) and with
// skill 1 (Run) gives the analytic kernel's points, pair by pair.
TEST_F(Intersection2DTest, RandomLinePairsAnswerAsTheKernelAtBothSkills) {
  std::mt19937 random(23);
  std::uniform_real_distribution<double> coordinate(-10, 10);
  std::uniform_int_distribution<int> nearEnd(-3, 3);
  constexpr int kPairs = 3000;
  constexpr int kNearEvery = 3;
  int met = 0, near = 0;
  for (int i = 0; i < kPairs; ++i) {
    const Seg sa{coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
    Seg sb{coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
    if (i % kNearEvery == 0) {
      // The second segment ends at a point of the first line (its start or
      // end, or within it), moved across it by a few halves of the
      // resolution.
      const double s = std::uniform_real_distribution<double>(-0.2, 1.2)(random);
      const double du = sa.u1 - sa.u0, dv = sa.v1 - sa.v0, n = std::hypot(du, dv);
      const double off = nearEnd(random) * res / 2;
      sb.u1 = sa.u0 + s * du - off * dv / n, sb.v1 = sa.v0 + s * dv + off * du / n;
      ++near;
    }
    ZYLPLine* a = Line(sa);
    ZYLPLine* b = Line(sb);
    ZYLGeoOpAnalytic::Curve2D ka, kb;
    ASSERT_TRUE(ZYLGeoOpAnalytic::FromPCurve(a, a->GetLimits(), ka));
    ASSERT_TRUE(ZYLGeoOpAnalytic::FromPCurve(b, b->GetLimits(), kb));
    ZYLSurParam start;
    a->EvalParam(ZYLCrvParam(a->GetLimits().GetLow()), start);
    ZYLGeoOpAnalytic::Result2D expected;
    ZYLGeoOpAnalytic::Intersect2D(ka, kb, xy->ComputeParamTolerance(start, res), false, expected);
    met += expected.hits.empty() ? 0 : 1;
    ZYLIntersectionPCrvPCrv atOnce(&factory, a, a->GetLimits(), b, b->GetLimits(), 0);
    const std::unique_ptr<ZYLIntersectionPCrvPCrv> onRun = Run(a, b);
    for (ZYLIntersectionPCrvPCrv* op : {&atOnce, onRun.get()}) {
      SCOPED_TRACE(testing::Message() << "pair " << i << ", skill " << (op == &atOnce ? 0 : 1));
      ASSERT_EQ(op->GetNumberOfPoints(), static_cast<int>(expected.hits.size()));
      ASSERT_EQ(op->GetNumberOfConfusions(), static_cast<int>(expected.overlaps.size()));
      op->BeginningPoint();
      for (const ZYLGeoOpAnalytic::Hit2D& h : expected.hits) {
        ASSERT_EQ(op->NextPoint(), 1);
        ZYLCrvParam t1, t2;
        op->GetPointParams(t1, t2);
        EXPECT_DOUBLE_EQ(t1.GetParam(), h.t1);
        EXPECT_DOUBLE_EQ(t2.GetParam(), h.t2);
        EXPECT_EQ(op->GetPointSignature(1), h.sign);
        EXPECT_EQ(op->GetPointCrossing(2), h.crossing2);
      }
    }
    factory.Remove(static_cast<ZYLKRNObject*>(a));
    factory.Remove(static_cast<ZYLKRNObject*>(b));
  }
  // Both kinds of pair were met.
  EXPECT_GT(met, kPairs / 10);
  EXPECT_GT(near, kPairs / 4);
}

TEST_F(Intersection2DTest, ATouchRunWithinTheResolutionUpToAKnownSolutionIsThatSolution) {
  // (t, (1 - t)^4 / 2) comes down onto v = 0 and touches it at its end
  // (1, 0), within the resolution of it over the last fifth or so: the
  // general slice answers a crossing where that stretch starts and a
  // common part from there to the end. Once the end is a known solution,
  // both are that solution; a curve lying along the line over its whole
  // range keeps its common part.
  ZYLPNurbs* touch = factory.CreatePNurbs(xy, ZYLKnotVector(4, {0.0, 1.0}, {5, 5}),
                                          {{0, 0.5}, {0.25, 0}, {0.5, 0}, {0.75, 0}, {1, 0}}, {});
  ZYLPLine* line = Line({-1, 0, 3, 0});
  ZYLPointOnEdgeCurve* end = factory.CreatePointOnEdgeCurve(factory.CreateSimCurve(touch), ZYLCrvParam(1.0));
  const struct {
    const char* name;
    double low;
    bool known;
    int points, confusions;
  } cases[] = {{"end unknown", 0.0, false, 1, 1},
               {"end known", 0.0, true, 0, 0},
               {"along the line over the whole range, end known", 0.9, true, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLIntersectionPCrvPCrv t(&factory, touch, ZYLCrvLimits(c.low, 1.0), line, line->GetLimits(), 1);
    if (c.known) t.SetNoTangentialExtremitySolution(end, nullptr, res);
    t.Run();
    EXPECT_EQ(t.GetNumberOfPoints(), c.points);
    ASSERT_EQ(t.GetNumberOfConfusions(), c.confusions);
    if (!c.confusions) continue;
    t.BeginningConfusion();
    t.NextConfusion();
    ZYLCrvParam s1, s2, e1, e2;
    t.GetConfusionStart(s1, s2);
    t.GetConfusionEnd(e1, e2);
    EXPECT_NEAR(e1.GetParam(), 1.0, 1e-6);
    EXPECT_GE(s1.GetParam(), c.low);
  }
}
