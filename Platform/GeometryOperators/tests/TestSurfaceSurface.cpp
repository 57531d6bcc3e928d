#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GeoOpTestSupport.h"
#include "ZYLCircle.h"
#include "ZYLCylinder.h"
#include "ZYLEdgeCurve.h"
#include "ZYLElementarySurface.h"
#include "ZYLEllipse.h"
#include "ZYLGeoAnalysis.h"
#include "ZYLIdenticalSurSur.h"
#include "ZYLIntersectionSurSur.h"
#include "ZYLKnotVector.h"
#include "ZYLLine.h"
#include "ZYLMathBox.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsSurface.h"
#include "ZYLOffsetSurface.h"
#include "ZYLPCurve.h"
#include "ZYLTabulatedCylinder.h"

namespace {

struct SurSurTest : GeoOpFixture {
  ZYLSurLimits box{-5, -5, 5, 5};
  ZYLCylinder* cyl = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 1,
                                            ZYLSurLimits(0, -5, ZYL2PI, 5));
  // The plane x = c (normal +x) with parameters (y, z).
  ZYLPlane* PlaneX(double c) {
    return factory.CreatePlane(ZYLMathPoint(c, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1), box);
  }
  std::unique_ptr<ZYLIntersectionSurSur> Run(ZYLSurface* a, ZYLSurface* b) {
    return std::make_unique<ZYLIntersectionSurSur>(&factory, a, a->GetLimits(), b, b->GetLimits(), 0);
  }
  // The circle of radius 2 about the z axis in the xy plane moved along
  // (1, 0, 1) over [0, length].
  ZYLTabulatedCylinder* ObliqueOverACircle(double length) {
    ZYLCircle* circle = factory.CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 2,
                                             ZYLCrvLimits(0, ZYL2PI));
    return factory.CreateTabulatedCylinder(circle, ZYLMathVector(1, 0, 1), 0, length);
  }
  // The first map carries points of a's parameters onto b's at the same
  // place, and the second brings them back.
  void ExpectParametersMapped(const ZYLIdenticalSurSur& op, const ZYLSurface* a, const ZYLSurface* b) {
    ZYLMathTransformation2D t12, t21;
    op.GetTransformations(t12, t21);
    for (const ZYLMathPoint2D p : {ZYLMathPoint2D(0.3, -1.2), ZYLMathPoint2D(2.5, 0.7), ZYLMathPoint2D(-2, 2)}) {
      const ZYLMathPoint2D q = t12 * p;
      EXPECT_LE(b->EvalPoint(ZYLSurParam(q.GetX(), q.GetY())).DistanceTo(a->EvalPoint(ZYLSurParam(p.GetX(), p.GetY()))),
                res / 10);
      const ZYLMathPoint2D back = t21 * q;
      EXPECT_NEAR(back.GetX(), p.GetX(), 1e-12);
      EXPECT_NEAR(back.GetY(), p.GetY(), 1e-12);
    }
  }
  // Each p-curve's image lies on the other surface (checked through the
  // other p-curve at the mapped parameter) at five places.
  void ExpectCurvesOnBoth(ZYLIntersectionSurSur& op, ZYLSurface* a, ZYLSurface* b) {
    op.BeginningCurve();
    while (op.NextCurve()) {
      ZYLPCurve* pa = op.GetPCurve(a);
      ZYLPCurve* pb = op.GetPCurve(b);
      ZYLEdgeCurve* e = op.GetEdgeCurve();
      ASSERT_TRUE(pa && pb && e);
      EXPECT_EQ(pa->GetSurface(), a);
      EXPECT_EQ(pb->GetSurface(), b);
      const ZYLCrvLimits& l = e->GetLimits();
      for (double r : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        ZYLCrvParam t, ta, tb;
        t.SetParam(r, ZYLCrvParam(l.GetLow()), ZYLCrvParam(l.GetHigh()));
        ASSERT_TRUE(e->GetParamOnCurve(t, pa, ta));
        ASSERT_TRUE(e->GetParamOnCurve(t, pb, tb));
        EXPECT_LE(pa->Eval(ta).DistanceTo(pb->Eval(tb)), res / 10);
      }
    }
  }
};

}  // namespace

TEST_F(SurSurTest, TwoPlanesMeetOnTheYAxis) {
  ZYLPlane* x0 = PlaneX(0);
  xy->SetLimits(box);
  auto op = Run(xy, x0);
  ASSERT_EQ(op->GetNumberOfCurves(), 1);
  EXPECT_EQ(op->GetNumberOfPoints(), 0);
  EXPECT_EQ(op->GetNumberOfConfusions(), 0);
  op->BeginningCurve();
  ASSERT_TRUE(op->NextCurve());
  ZYLPCurve* onXY = op->GetPCurve(xy);
  ZYLPCurve* onX0 = op->GetPCurve(x0);
  ASSERT_EQ(onXY->GetType(), ZYLGeoTypePLine);
  ASSERT_EQ(onX0->GetType(), ZYLGeoTypePLine);
  // u = 0 on z = 0 and v = 0 on x = 0 (parameters (y, z)), y over [-5, 5].
  double u, v, du, dv;
  static_cast<ZYLPLine*>(onXY)->GetOrigin(u, v), static_cast<ZYLPLine*>(onXY)->GetDirection(du, dv);
  EXPECT_NEAR(u, 0, 1e-12);
  EXPECT_NEAR(du, 0, 1e-12);
  static_cast<ZYLPLine*>(onX0)->GetOrigin(u, v), static_cast<ZYLPLine*>(onX0)->GetDirection(du, dv);
  EXPECT_NEAR(v, 0, 1e-12);
  EXPECT_NEAR(dv, 0, 1e-12);
  const ZYLCrvLimits& l = op->GetEdgeCurve()->GetLimits();
  const ZYLMathPoint a = op->GetEdgeCurve()->Eval(ZYLCrvParam(l.GetLow()));
  const ZYLMathPoint b = op->GetEdgeCurve()->Eval(ZYLCrvParam(l.GetHigh()));
  EXPECT_NEAR(std::fabs(a.GetY() - b.GetY()), 10, 1e-9);
  EXPECT_NEAR(a.GetX(), 0, 1e-12);
  EXPECT_NEAR(a.GetZ(), 0, 1e-12);
  // Transversal, with opposite signs on the two planes.
  EXPECT_EQ(op->GetCrossing(xy), 1);
  EXPECT_EQ(op->GetCrossing(x0), 1);
  EXPECT_EQ(op->GetSign(xy), -op->GetSign(x0));
  int s, e;
  op->GetStartingPointsIndex(s, e);
  EXPECT_NE(s, e);
  ExpectCurvesOnBoth(*op, xy, x0);
  // Exchanging the surfaces keeps the answer, signs following their surface.
  auto back = Run(x0, xy);
  back->BeginningCurve();
  ASSERT_TRUE(back->NextCurve());
  EXPECT_EQ(back->GetSign(xy) * back->GetSign(x0), -1);
}

TEST_F(SurSurTest, SignFollowsTheRightHandRule) {
  // z = 0 (normal +z) and x = 0 (normal +x): N1 ^ N2 = +y. A curve run
  // along +y has sign 1 on the first surface.
  ZYLPlane* x0 = PlaneX(0);
  xy->SetLimits(box);
  auto op = Run(xy, x0);
  op->BeginningCurve();
  op->NextCurve();
  const ZYLMathVector t = op->GetEdgeCurve()->EvalFirstDeriv(ZYLCrvParam(0));
  EXPECT_EQ(op->GetSign(xy), t.GetY() > 0 ? 1 : -1);
}

TEST_F(SurSurTest, CylinderAgainstPlanesTangentSecantAndAcross) {
  {
    SCOPED_TRACE("x = 1: tangent");
    ZYLPlane* p = PlaneX(1);
    auto op = Run(cyl, p);
    ASSERT_EQ(op->GetNumberOfCurves(), 1);
    op->BeginningCurve();
    op->NextCurve();
    // The cylinder stays behind the plane (its - side); the plane outside
    // the cylinder (its + side, the normal pointing outwards).
    EXPECT_EQ(op->GetCrossing(p), 3);
    EXPECT_EQ(op->GetCrossing(cyl), 2);
    EXPECT_EQ(op->GetSign(p), 3) << "normals in the same direction";
    const ZYLMathPoint m = op->GetEdgeCurve()->Eval(ZYLCrvParam(0.5 * (op->GetEdgeCurve()->GetLimits().GetLow() +
                                                                        op->GetEdgeCurve()->GetLimits().GetHigh())));
    EXPECT_NEAR(m.GetX(), 1, 1e-12);
    EXPECT_NEAR(m.GetY(), 0, 1e-12);
    ExpectCurvesOnBoth(*op, cyl, p);
  }
  {
    SCOPED_TRACE("x = 0.5: two lines");
    ZYLPlane* p = PlaneX(0.5);
    auto op = Run(cyl, p);
    ASSERT_EQ(op->GetNumberOfCurves(), 2);
    std::vector<double> ys;
    op->BeginningCurve();
    while (op->NextCurve()) {
      const ZYLMathPoint a = op->GetEdgeCurve()->Eval(ZYLCrvParam(op->GetEdgeCurve()->GetLimits().GetLow()));
      ys.push_back(a.GetY());
      EXPECT_NEAR(a.GetX(), 0.5, 1e-12);
      EXPECT_EQ(op->GetCrossing(p), 1);
      EXPECT_EQ(op->GetSign(p), -op->GetSign(cyl));
      // Length 10 along z.
      const ZYLCrvLimits& l = op->GetEdgeCurve()->GetLimits();
      EXPECT_NEAR(op->GetEdgeCurve()->Eval(ZYLCrvParam(l.GetHigh())).DistanceTo(a), 10, 1e-9);
    }
    std::sort(ys.begin(), ys.end());
    EXPECT_NEAR(ys[0], -std::sqrt(0.75), 1e-12);
    EXPECT_NEAR(ys[1], std::sqrt(0.75), 1e-12);
    ExpectCurvesOnBoth(*op, cyl, p);
  }
  {
    SCOPED_TRACE("x = 1.5: apart");
    EXPECT_EQ(Run(cyl, PlaneX(1.5))->GetNumberOfCurves(), 0);
  }
  {
    SCOPED_TRACE("z = 2: one closed circle");
    ZYLPlane* p = factory.CreatePlane(ZYLMathPoint(0, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), box);
    auto op = Run(p, cyl);
    ASSERT_EQ(op->GetNumberOfCurves(), 1);
    op->BeginningCurve();
    op->NextCurve();
    EXPECT_EQ(op->GetPCurve(p)->GetType(), ZYLGeoTypePCircle);
    EXPECT_EQ(op->GetPCurve(cyl)->GetType(), ZYLGeoTypePLine);
    int s, e;
    op->GetStartingPointsIndex(s, e);
    EXPECT_EQ(s, e);
    EXPECT_GE(s, 0);
    const ZYLCrvLimits& l = op->GetEdgeCurve()->GetLimits();
    EXPECT_NEAR(l.GetHigh() - l.GetLow(), ZYL2PI, 1e-12);
    EXPECT_EQ(op->GetCrossing(p), 1);
    ExpectCurvesOnBoth(*op, p, cyl);
  }
}

// A plane across a sphere's axis cuts it in a parallel, answered exactly:
// a p-circle on the plane, the p-line of its latitude on the sphere, one
// closed curve as long as the circle; both p-curves run along it
// whichever way the plane faces and whichever surface comes first.
TEST_F(SurSurTest, APlaneAcrossASphereAxisCutsAParallel) {
  ZYLSphere* ball = factory.CreateSphere(ZYLMathPoint(1, 2, 3), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                         ZYLMathVector(0, 1, 0), 2, ZYLSurLimits(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2));
  const struct {
    const char* name;
    double height;  // of the plane above the centre
    ZYLMathVector u, v;
  } rows[] = {{"equator", 0, ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)},
              {"above, facing up", 1, ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)},
              {"below, facing down", -1.5, ZYLMathVector(0, 1, 0), ZYLMathVector(1, 0, 0)}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLPlane* p = factory.CreatePlane(ZYLMathPoint(0, 0, 3 + row.height), row.u, row.v, box);
    const double radius = std::sqrt(4 - row.height * row.height);
    for (const bool planeFirst : {true, false}) {
      auto op = planeFirst ? Run(p, ball) : Run(ball, p);
      ASSERT_EQ(op->GetNumberOfCurves(), 1);
      EXPECT_EQ(op->GetNumberOfPoints(), 0);
      op->BeginningCurve();
      op->NextCurve();
      EXPECT_EQ(op->GetPCurve(p)->GetType(), ZYLGeoTypePCircle);
      EXPECT_EQ(op->GetPCurve(ball)->GetType(), ZYLGeoTypePLine);
      int s, e;
      op->GetStartingPointsIndex(s, e);
      EXPECT_EQ(s, e);
      EXPECT_EQ(op->GetCrossing(p), 1);
      EXPECT_EQ(op->GetSign(p), -op->GetSign(ball));
      ZYLEdgeCurve* curve = op->GetEdgeCurve();
      EXPECT_NEAR(ZYLMassProperties1D(&factory, curve).GetLength(), ZYL2PI * radius, 1e-12);
      const ZYLCrvLimits& l = curve->GetLimits();
      for (int k = 0; k < 8; ++k) {
        const ZYLMathPoint at = curve->Eval(ZYLCrvParam(l.GetLow() + (l.GetHigh() - l.GetLow()) * k / 8));
        EXPECT_NEAR(std::hypot(at.GetX() - 1, at.GetY() - 2), radius, 1e-12);
        EXPECT_NEAR(at.GetZ(), 3 + row.height, 1e-12);
      }
      ExpectCurvesOnBoth(*op, p, ball);
    }
  }
  // Apart: nothing; across the axis slantwise: the general slice, still on
  // both surfaces.
  EXPECT_EQ(Run(factory.CreatePlane(ZYLMathPoint(0, 0, 5.5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), box), ball)
                ->GetNumberOfCurves(),
            0);
  ZYLPlane* slant = factory.CreatePlane(ZYLMathPoint(1, 2, 3), ZYLMathVector(1, 0, 1), ZYLMathVector(0, 1, 0), box);
  auto general = Run(slant, ball);
  ASSERT_GE(general->GetNumberOfCurves(), 1);
  general->BeginningCurve();
  general->NextCurve();
  EXPECT_EQ(general->GetPCurve(slant)->GetType(), ZYLGeoTypePNurbs);
  ExpectCurvesOnBoth(*general, slant, ball);
}

// A circle cut by the limits into an arc: whichever way the plane's
// parameters turn against the cylinder's, both p-curves run the same way,
// so the low ends of their limits name one point, and so do the high ends.
TEST_F(SurSurTest, ArcsOfACircleStartAtOnePointOnBothSurfaces) {
  const struct {
    const char* name;
    ZYLMathVector u, v;
  } rows[] = {{"normal along the axis", ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)},
              {"normal against the axis", ZYLMathVector(0, 1, 0), ZYLMathVector(1, 0, 0)}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Only x <= 0.5 of the plane z = 1: one arc of the unit circle.
    const bool xFirst = row.u.GetX() != 0;
    const ZYLSurLimits half = xFirst ? ZYLSurLimits(-5, -5, 0.5, 5) : ZYLSurLimits(-5, -5, 5, 0.5);
    ZYLPlane* p = factory.CreatePlane(ZYLMathPoint(0, 0, 1), row.u, row.v, half);
    for (const bool planeFirst : {true, false}) {
      auto op = planeFirst ? Run(p, cyl) : Run(cyl, p);
      ASSERT_EQ(op->GetNumberOfCurves(), 1);
      op->BeginningCurve();
      op->NextCurve();
      ZYLPCurve* const onPlane = op->GetPCurve(p);
      ZYLPCurve* const onCylinder = op->GetPCurve(cyl);
      ASSERT_EQ(onPlane->GetType(), ZYLGeoTypePCircle);
      const ZYLCrvLimits& lp = onPlane->GetLimits();
      const ZYLCrvLimits& lc = onCylinder->GetLimits();
      EXPECT_LE(onPlane->Eval(ZYLCrvParam(lp.GetLow())).DistanceTo(onCylinder->Eval(ZYLCrvParam(lc.GetLow()))),
                res / 10);
      EXPECT_LE(onPlane->Eval(ZYLCrvParam(lp.GetHigh())).DistanceTo(onCylinder->Eval(ZYLCrvParam(lc.GetHigh()))),
                res / 10);
      // The arc runs from x = 0.5 round through x = -1 back to x = 0.5.
      const ZYLMathPoint start = onPlane->Eval(ZYLCrvParam(lp.GetLow()));
      EXPECT_NEAR(start.GetX(), 0.5, 1e-12);
      EXPECT_NEAR(onPlane->Eval(ZYLCrvParam(0.5 * (lp.GetLow() + lp.GetHigh()))).GetX(), -1, 1e-12);
      ExpectCurvesOnBoth(*op, p, cyl);
    }
  }
}

TEST_F(SurSurTest, LimitsCutTheCurves) {
  // The circle z = 2 on half a cylinder (u in [0, pi]) is half a circle.
  ZYLCylinder* half = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                             1, ZYLSurLimits(0, -5, ZYLPI, 5));
  ZYLPlane* p = factory.CreatePlane(ZYLMathPoint(0, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), box);
  auto op = Run(p, half);
  ASSERT_EQ(op->GetNumberOfCurves(), 1);
  op->BeginningCurve();
  op->NextCurve();
  const ZYLCrvLimits& l = op->GetEdgeCurve()->GetLimits();
  EXPECT_NEAR(l.GetHigh() - l.GetLow(), ZYLPI, 1e-12);
  int s, e;
  op->GetStartingPointsIndex(s, e);
  EXPECT_NE(s, e);
  for (double t : {l.GetLow(), l.GetHigh()})
    EXPECT_GE(op->GetEdgeCurve()->Eval(ZYLCrvParam(t)).GetY(), -1e-12);
  // A plane x = 0.5 limited to y > 0 keeps one of the two lines.
  ZYLPlane* q = factory.CreatePlane(ZYLMathPoint(0.5, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1),
                                    ZYLSurLimits(0, -1, 5, 1));
  auto two = Run(cyl, q);
  ASSERT_EQ(two->GetNumberOfCurves(), 1);
  two->BeginningCurve();
  two->NextCurve();
  const ZYLCrvLimits& m = two->GetEdgeCurve()->GetLimits();
  EXPECT_NEAR(m.GetHigh() - m.GetLow(), 2, 1e-9);
}

// A line that crosses one of the limits over no more than the resolution
// (a face meeting the other's plane only at a corner, within the
// resolution) is no curve but an isolated point, the piece's middle, on
// both surfaces; a longer piece stays a curve without point.
TEST_F(SurSurTest, ALinePieceWithinTheResolutionIsAPoint) {
  xy->SetLimits(box);
  struct Row {
    double high;  // the plane x = 0 limited to y in [0, high], z in [-1, 1]
    int curves, points;
  };
  for (const Row& row : {Row{0.5 * res, 0, 1}, Row{res, 0, 1}, Row{3 * res, 1, 0}}) {
    ZYLPlane* x0 = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1),
                                       ZYLSurLimits(0, -1, row.high, 1));
    for (const bool swapped : {false, true}) {
      auto op = swapped ? Run(x0, xy) : Run(xy, x0);
      EXPECT_EQ(op->GetNumberOfCurves(), row.curves) << row.high << " " << swapped;
      ASSERT_EQ(op->GetNumberOfPoints(), row.points) << row.high << " " << swapped;
      if (!row.points) continue;
      op->BeginningPoint();
      ASSERT_TRUE(op->NextPoint());
      ZYLSurParam first, second;
      op->GetPointParams(first, second);
      const ZYLMathPoint middle(0, 0.5 * row.high, 0);
      EXPECT_LE((swapped ? x0 : xy)->EvalPoint(first).DistanceTo(middle), 1e-12);
      EXPECT_LE((swapped ? xy : x0)->EvalPoint(second).DistanceTo(middle), 1e-12);
    }
  }
}

// The overlap of the two faces' boxes bounds the results besides the
// limits: lines and circles are cut where they leave it, general curves
// that miss it go, and a zone of two planes is cut by it.
TEST_F(SurSurTest, TheBoxBoundsTheResults) {
  xy->SetLimits(box);
  ZYLPlane* x0 = PlaneX(0);
  ZYLPlane* top = factory.CreatePlane(ZYLMathPoint(0, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), box);
  // The sphere's axis along x: the plane z = 0.5 cuts it across its
  // parallels, through the general slice.
  ZYLSphere* ball = factory.CreateSphere(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                         ZYLMathVector(0, 0, 1), 1, ZYLSurLimits(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2));
  ZYLPlane* half = factory.CreatePlane(ZYLMathPoint(0, 0, 0.5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), box);
  const ZYLMathBox wide(ZYLMathPoint(-9, -9, -9), ZYLMathPoint(9, 9, 9));
  const struct {
    const char* name;
    ZYLSurface* a;
    ZYLSurface* b;
    ZYLMathBox bound;
    int curves;
    double length;  // of all the curves together (negative: not checked)
  } cases[] = {
      // The y axis, limited to |y| <= 5, kept for |y| <= 1.
      {"line cut by the box", xy, x0, ZYLMathBox(ZYLMathPoint(-1, -1, -1), ZYLMathPoint(1, 1, 1)), 1, 2},
      {"line, wide box", xy, x0, wide, 1, 10},
      {"line, box elsewhere", xy, x0, ZYLMathBox(ZYLMathPoint(3, 3, 3), ZYLMathPoint(4, 4, 4)), 0, 0},
      // The circle z = 2 kept where x >= 0: from the seam of the
      // cylinder's limits at x = 1, a quarter turn each side.
      {"circle cut by the box", top, cyl, ZYLMathBox(ZYLMathPoint(0, -9, -9), ZYLMathPoint(9, 9, 9)), 2, ZYLPI},
      {"general curve meeting the box", half, ball, ZYLMathBox(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1)), 1, -1},
      {"general curve missing the box", half, ball, ZYLMathBox(ZYLMathPoint(0, 0, 2), ZYLMathPoint(1, 1, 3)), 0, 0},
      {"empty box", xy, x0, ZYLMathBox(), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLIntersectionSurSur op(&factory, c.a, c.a->GetLimits(), c.b, c.b->GetLimits(), 1);
    op.SetBox(c.bound);
    op.SetOption(1);
    op.Run();
    ASSERT_EQ(op.GetNumberOfCurves(), c.curves);
    double length = 0;
    op.BeginningCurve();
    while (op.NextCurve()) {
      ZYLEdgeCurve* e = op.GetEdgeCurve();
      const ZYLCrvLimits& l = e->GetLimits();
      constexpr int kSteps = 64;
      for (int k = 0; k < kSteps; ++k) {
        const ZYLMathPoint p = e->Eval(ZYLCrvParam(l.GetLow() + (l.GetHigh() - l.GetLow()) * k / kSteps));
        const ZYLMathPoint q = e->Eval(ZYLCrvParam(l.GetLow() + (l.GetHigh() - l.GetLow()) * (k + 1) / kSteps));
        length += p.DistanceTo(q);
        if (c.length >= 0) {
          EXPECT_TRUE(c.bound.IsContaining(p, 2 * res)) << p.GetX() << " " << p.GetY() << " " << p.GetZ();
        }
      }
    }
    if (c.length >= 0) {
      EXPECT_NEAR(length, c.length, 1e-3 * (1 + c.length));
    }
    ExpectCurvesOnBoth(op, c.a, c.b);
  }
  // Two coincident planes: the zone is cut to x <= 1.
  ZYLPlane* same = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(-1, 0, 0),
                                       ZYLSurLimits(-2, -2, 2, 2));
  xy->SetLimits(ZYLSurLimits(0, 0, 2, 2));
  ZYLIntersectionSurSur zone(&factory, xy, xy->GetLimits(), same, same->GetLimits(), 1);
  zone.SetBox(ZYLMathBox(ZYLMathPoint(-9, -9, -1), ZYLMathPoint(1, 9, 1)));
  zone.Run();
  ASSERT_EQ(zone.GetNumberOfConfusions(), 1);
  zone.BeginningConfusion();
  zone.NextConfusion();
  std::vector<ZYLEdgeCurve*> curves;
  std::vector<ZYLPCurve*> onFirst, onSecond;
  std::vector<int> orientations;
  int o1 = 0, o2 = 0;
  zone.GetSurfaceBoundaries(curves, orientations, o1, o2, onFirst, onSecond);
  ASSERT_EQ(curves.size(), 4u);
  ASSERT_EQ(onFirst.size(), 4u);
  ASSERT_EQ(onSecond.size(), 4u);
  double perimeter = 0;
  for (size_t i = 0; i < curves.size(); ++i) {
    const ZYLCrvLimits& l = curves[i]->GetLimits();
    const ZYLMathPoint p = curves[i]->Eval(ZYLCrvParam(l.GetLow()));
    perimeter += p.DistanceTo(curves[i]->Eval(ZYLCrvParam(l.GetHigh())));
    EXPECT_LE(p.GetX(), 1 + res);
    // Each boundary curve's p-curves are those of its edge curve, one on
    // each surface.
    EXPECT_EQ(onFirst[i]->GetSurface(), xy);
    EXPECT_EQ(onSecond[i]->GetSurface(), same);
    EXPECT_NE(curves[i]->GetOrientation(onFirst[i]), 0);
    EXPECT_NE(curves[i]->GetOrientation(onSecond[i]), 0);
  }
  EXPECT_NEAR(perimeter, 6, 3 * res) << "the rectangle [0, 1] x [0, 2] (the box grown by the resolution)";
}

TEST_F(SurSurTest, ParallelCylinders) {
  ZYLCylinder* other = factory.CreateCylinder(ZYLMathPoint(1, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                              1, ZYLSurLimits(0, -5, ZYL2PI, 5));
  auto op = Run(cyl, other);
  ASSERT_EQ(op->GetNumberOfCurves(), 2);
  ExpectCurvesOnBoth(*op, cyl, other);
  ZYLCylinder* touching = factory.CreateCylinder(ZYLMathPoint(3, 0, 0), ZYLMathVector(0, 0, 1),
                                                 ZYLMathVector(1, 0, 0), 2, ZYLSurLimits(0, -5, ZYL2PI, 5));
  auto tangent = Run(cyl, touching);
  ASSERT_EQ(tangent->GetNumberOfCurves(), 1);
  tangent->BeginningCurve();
  tangent->NextCurve();
  EXPECT_EQ(tangent->GetCrossing(cyl), 2) << "the other cylinder stays outside";
  EXPECT_EQ(tangent->GetSign(cyl), 4) << "outward normals face each other";
}

TEST_F(SurSurTest, CoincidentPlanesGiveOneZoneBoundedByMergedCurves) {
  xy->SetLimits(ZYLSurLimits(0, 0, 2, 2));
  // The same plane upside down, its limits over [1, 3] x [-1, 1] in its own
  // parameters (u = x, v = -y): the overlap is [1, 2] x [0, 1].
  ZYLPlane* flipped = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, -1, 0),
                                          ZYLSurLimits(1, -1, 3, 1));
  auto op = Run(xy, flipped);
  EXPECT_EQ(op->GetNumberOfCurves(), 0);
  ASSERT_EQ(op->GetNumberOfConfusions(), 1);
  op->BeginningConfusion();
  op->NextConfusion();
  std::vector<ZYLEdgeCurve*> curves;
  std::vector<int> orientations;
  int o1 = 0, o2 = 0;
  op->GetSurfaceBoundaries(curves, orientations, o1, o2);
  EXPECT_EQ(o1, 1);
  EXPECT_EQ(o2, -1);
  ASSERT_EQ(curves.size(), 4u);
  double perimeter = 0;
  for (ZYLEdgeCurve* c : curves) {
    const ZYLCrvLimits& l = c->GetLimits();
    perimeter += c->Eval(ZYLCrvParam(l.GetLow())).DistanceTo(c->Eval(ZYLCrvParam(l.GetHigh())));
    const ZYLMathPoint p = c->Eval(ZYLCrvParam(l.GetLow()));
    EXPECT_GE(p.GetX(), 1 - 1e-12);
    EXPECT_LE(p.GetY(), 1 + 1e-12);
  }
  EXPECT_NEAR(perimeter, 4, 1e-9);
}

TEST_F(SurSurTest, IdenticalSurfacesGiveTheirParameterMaps) {
  struct Case {
    const char* name;
    ZYLSurface* a;
    ZYLSurface* b;
    int identical, orientation;
  };
  ZYLPlane* shifted = factory.CreatePlane(ZYLMathPoint(3, 4, 0), ZYLMathVector(0, 2, 0), ZYLMathVector(-1, 0, 0));
  ZYLPlane* flipped = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(1, 0, 0));
  ZYLPlane* above = factory.CreatePlane(ZYLMathPoint(0, 0, 0.01), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLCylinder* turned = factory.CreateCylinder(ZYLMathPoint(0, 0, 3), ZYLMathVector(0, 0, 2), ZYLMathVector(0, 1, 0),
                                               1, ZYLSurLimits(0, -5, ZYL2PI, 5));
  // Axis reversed, frame still direct: the normal points outwards too.
  ZYLCylinder* reversed = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, -1),
                                                 ZYLMathVector(1, 0, 0), 1, ZYLSurLimits(0, -5, ZYL2PI, 5));
  // An indirect frame: the normal points inwards.
  ZYLCylinder* inward = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                               ZYLMathVector(0, -1, 0), 1, ZYLSurLimits(0, -5, ZYL2PI, 5));
  ZYLCylinder* wider = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                              1.01, ZYLSurLimits(0, -5, ZYL2PI, 5));
  const Case cases[] = {
      {"plane moved within itself", xy, shifted, 1, 1},
      {"plane turned over", xy, flipped, 1, -1},
      {"parallel plane", xy, above, 0, 0},
      {"coaxial cylinder, other frame", cyl, turned, 1, 1},
      {"coaxial cylinder, reversed axis", cyl, reversed, 1, 1},
      {"coaxial cylinder, normal inwards", cyl, inward, 1, -1},
      {"coaxial wider cylinder", cyl, wider, 0, 0},
      {"plane and cylinder", xy, cyl, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLIdenticalSurSur op(&factory, c.a, c.b, 1);
    op.SetLimits(ZYLSurLimits(-3, -3, 3, 3));
    op.Run();
    ASSERT_EQ(op.IsIdentical(), c.identical);
    if (!c.identical) {
      EXPECT_EQ(RaisedKey([&] { op.GetOrientation(); }, "ZYLGeoOpInError"), "NoCurrentResult");
      continue;
    }
    EXPECT_EQ(op.GetOrientation(), c.orientation);
    ExpectParametersMapped(op, c.a, c.b);
  }
}

TEST_F(SurSurTest, SpheresAreIdenticalOnlyToTheSameSphere) {
  const ZYLSurLimits whole(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2);
  auto sphere = [&](const ZYLMathPoint& centre, const ZYLMathVector& z, const ZYLMathVector& x, const ZYLMathVector& y,
                    double radius) { return factory.CreateSphere(centre, z, x, y, radius, whole); };
  const ZYLMathPoint o(0, 0, 0);
  const ZYLMathVector X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  ZYLSphere* ball = sphere(o, Z, X, Y, 1);
  ZYLSphere* turned = sphere(o, Z, Y, -X, 1);
  // Poles swapped, frame still direct: the normal points outwards too.
  ZYLSphere* upsideDown = sphere(o, -Z, X, -Y, 1);
  // An indirect frame: the normal points inwards.
  ZYLSphere* inward = sphere(o, Z, X, -Y, 1);
  // Centre and radius each off by 0.4 resolution: at most 0.8 apart.
  ZYLSphere* near = sphere(ZYLMathPoint(0.4 * res, 0, 0), Z, X, Y, 1 + 0.4 * res);
  // Each off by 0.6 resolution: 1.2 apart on the x axis.
  ZYLSphere* off = sphere(ZYLMathPoint(0.6 * res, 0, 0), Z, X, Y, 1 + 0.6 * res);
  ZYLSphere* wider = sphere(o, Z, X, Y, 1.01);
  ZYLPlane* equator = factory.CreatePlane(o, X, Y, box);
  ZYLCylinder* around = factory.CreateCylinder(o, Z, X, 1, ZYLSurLimits(0, -5, ZYL2PI, 5));
  // A patch near the north pole: a step of one radian from its low corner
  // would go past the pole.
  const ZYLSurLimits polarCap(1, 1.2, 2, 1.5);
  struct Case {
    const char* name;
    ZYLSurface* a;
    ZYLSurface* b;
    const ZYLSurLimits& limits;
    int identical, orientation;
  };
  const Case cases[] = {
      {"same sphere, frame turned about the axis", ball, turned, whole, 1, 1},
      {"same sphere, turned frame, polar cap", ball, turned, polarCap, 1, 1},
      {"same sphere, poles swapped", ball, upsideDown, whole, 1, 1},
      {"same sphere, poles swapped, polar cap", ball, upsideDown, polarCap, 1, 1},
      {"same sphere, normal inwards", ball, inward, whole, 1, -1},
      {"centre and radius within the resolution", ball, near, whole, 1, 1},
      {"centre and radius beyond the resolution", ball, off, whole, 0, 0},
      {"concentric wider sphere", ball, wider, whole, 0, 0},
      {"sphere and plane through its centre", ball, equator, whole, 0, 0},
      {"plane and sphere", equator, ball, box, 0, 0},
      {"sphere and cylinder around it", ball, around, whole, 0, 0},
      {"cylinder and sphere", around, ball, box, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLIdenticalSurSur op(&factory, c.a, c.b, 1);
    op.SetLimits(c.limits);
    op.Run();
    ASSERT_EQ(op.IsIdentical(), c.identical);
    if (!c.identical) {
      EXPECT_EQ(RaisedKey([&] { op.GetTransfo2D(1); }, "ZYLGeoOpInError"), "NoCurrentResult");
      continue;
    }
    EXPECT_EQ(op.GetOrientation(), c.orientation);
    const ZYLMathTransformation2D& t12 = op.GetTransfo2D(1);
    const ZYLMathTransformation2D& t21 = op.GetTransfo2D(2);
    double lu, hu, lv, hv;
    c.limits.GetExtremities(lu, hu, lv, hv);
    for (int i = 0; i <= 4; ++i)
      for (int j = 0; j <= 4; ++j) {
        const ZYLMathPoint2D p(lu + (hu - lu) * i / 4, lv + (hv - lv) * j / 4);
        const ZYLMathPoint2D q = t12 * p;
        EXPECT_LE(c.b->EvalPoint(ZYLSurParam(q.GetX(), q.GetY())).DistanceTo(c.a->EvalPoint(ZYLSurParam(p.GetX(), p.GetY()))),
                  res);
        const ZYLMathPoint2D back = t21 * q;
        EXPECT_NEAR(back.GetX(), p.GetX(), 1e-12);
        EXPECT_NEAR(back.GetY(), p.GetY(), 1e-12);
      }
  }
}

TEST_F(SurSurTest, UnsupportedPairsSayWhich) {
  const ZYLKnotVector linear(1, {0.0, 1.0}, {2, 2});
  // A patch against a plane: not identical once one of its points leaves
  // the plane (either first); one lying in the plane is not told.
  ZYLNurbsSurface* patch = factory.CreateNurbsSurface(
      linear, linear, {ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0), ZYLMathPoint(0, 1, 0), ZYLMathPoint(1, 1, 1)}, {});
  ZYLNurbsSurface* flat = factory.CreateNurbsSurface(
      linear, linear, {ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0), ZYLMathPoint(0, 1, 0), ZYLMathPoint(1, 1, 0)}, {});
  for (const auto& [first, second] : {std::pair<ZYLSurface*, ZYLSurface*>{patch, xy}, {xy, patch}}) {
    ZYLIdenticalSurSur op(&factory, first, second, 0);
    EXPECT_EQ(op.IsIdentical(), 0);
  }
  EXPECT_EQ(RaisedKey([&] { ZYLIdenticalSurSur op(&factory, flat, xy, 0); }, "ZYLGeoOpIntError"), "NotSupported");
  EXPECT_EQ(RaisedKey([&] { ZYLIdenticalSurSur op(&factory, xy, flat, 0); }, "ZYLGeoOpIntError"), "NotSupported");
  EXPECT_EQ(RaisedKey([&] { ZYLIdenticalSurSur op(&factory, patch, flat, 0); }, "ZYLGeoOpIntError"), "NotSupported");
  // The same sphere about a pole on another axis: identical, but no affine
  // map of the parameters exists.
  ZYLSphere* ball = factory.CreateSphere(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                         ZYLMathVector(0, 1, 0), 1, ZYLSurLimits(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2));
  ZYLSphere* tilted = factory.CreateSphere(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                           ZYLMathVector(0, 0, 1), 1, ZYLSurLimits(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2));
  try {
    ZYLIdenticalSurSur op(&factory, ball, tilted, 0);
    ADD_FAILURE() << "no error";
  } catch (ZYLErrorException& x) {
    ZYLError* e = x.Take();
    EXPECT_NE(std::string(e->GetMessageText(1)).find("another pole"), std::string::npos);
    e->Flush();
  }
  ZYLCylinder* same = factory.CreateCylinder(ZYLMathPoint(0, 0, 1), ZYLMathVector(0, 0, 1), ZYLMathVector(0, 1, 0), 1,
                                             ZYLSurLimits(0, -5, ZYL2PI, 5));
  EXPECT_EQ(RaisedKey([&] { Run(cyl, same); }, "ZYLGeoOpIntError"), "NotSupported");
  try {
    Run(cyl, same);
  } catch (ZYLErrorException& x) {
    ZYLError* e = x.Take();
    EXPECT_NE(std::string(e->GetMessageText(1)).find("ZYLIntersectionSurSur"), std::string::npos);
    EXPECT_NE(std::string(e->GetMessageText(1)).find("coincident cylinders"), std::string::npos);
    e->Flush();
  }
}

TEST_F(SurSurTest, GeneralPairsAreCheckedAgainstBothSurfaces) {
  // The sphere's axis along x: z = 0.5 cuts it across its parallels.
  ZYLSphere* ball = factory.CreateSphere(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                         ZYLMathVector(0, 0, 1), 1, ZYLSurLimits(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2));
  ZYLPlane* half = factory.CreatePlane(ZYLMathPoint(0, 0, 0.5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), box);
  // z = x cuts the cylinder of radius 1 in an ellipse.
  ZYLPlane* oblique = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 1), ZYLMathVector(0, 1, 0), box);
  // Two spheres about parallel axes whose circle is no parallel of either,
  // the larger cut below z = 0 (the latitude of its limits): the
  // algorithm's p-curve on the smaller one starts beyond its pole (v = pi)
  // and runs through it, half a radius off the curve.
  const ZYLMathVector X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  const ZYLMathPoint smallCentre(1, 1, 0), largeCentre(2, 0.5, 0.5);
  ZYLSphere* small = factory.CreateSphere(smallCentre, Z, X, Y, 0.5, ZYLSurLimits(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2));
  ZYLSphere* large = factory.CreateSphere(largeCentre, Z, X, Y, 1.5,
                                          ZYLSurLimits(0, std::asin(-0.5 / 1.5), ZYL2PI, ZYLPIBY2));
  struct Case {
    const char* name;
    ZYLSurface* a;
    ZYLSurface* b;
    std::function<double(const ZYLMathPoint&)> residual;  // 0 on the expected curve
  };
  const Case cases[] = {
      {"plane through a sphere", half, ball,
       [](const ZYLMathPoint& p) { return std::fabs(std::hypot(p.GetX(), p.GetY()) - std::sqrt(0.75)) + std::fabs(p.GetZ() - 0.5); }},
      {"oblique plane through a cylinder", oblique, cyl,
       [](const ZYLMathPoint& p) { return std::fabs(std::hypot(p.GetX(), p.GetY()) - 1) + std::fabs(p.GetZ() - p.GetX()); }},
      // The offset outwards by 0.5: the cylinder of radius 1.5.
      {"oblique plane through an offset of a cylinder", oblique, factory.CreateOffsetSurface(0.5, cyl),
       [](const ZYLMathPoint& p) { return std::fabs(std::hypot(p.GetX(), p.GetY()) - 1.5) + std::fabs(p.GetZ() - p.GetX()); }},
      {"sphere through a sphere cut below a latitude", small, large,
       [&](const ZYLMathPoint& p) {
         return std::fabs(p.DistanceTo(smallCentre) - 0.5) + std::fabs(p.DistanceTo(largeCentre) - 1.5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto op = Run(c.a, c.b);
    ASSERT_GE(op->GetNumberOfCurves(), 1);
    op->BeginningCurve();
    while (op->NextCurve()) {
      ZYLPCurve* pa = op->GetPCurve(c.a);
      ZYLPCurve* pb = op->GetPCurve(c.b);
      ZYLEdgeCurve* e = op->GetEdgeCurve();
      ASSERT_TRUE(pa && pb && e);
      EXPECT_EQ(op->GetCrossing(c.a), 1);
      EXPECT_EQ(op->GetSign(c.a), -op->GetSign(c.b));
      const ZYLCrvLimits& l = e->GetLimits();
      for (int k = 0; k <= 20; ++k) {
        ZYLCrvParam t(l.GetLow() + (l.GetHigh() - l.GetLow()) * k / 20), ta, tb;
        e->GetParamOnCurve(t, pa, ta), e->GetParamOnCurve(t, pb, tb);
        // General curves converge below a tenth of the resolution.
        EXPECT_LE(c.residual(pa->Eval(ta)), res / 10);
        EXPECT_LE(pa->Eval(ta).DistanceTo(pb->Eval(tb)), res / 10);
      }
    }
  }
}

// A flat plane whose origin stands at one end of a diameter of 9e6 (within
// the infinite value) against vertical planes whose limits keep a stretch
// of 1,000 around points of the circle's far side: each meeting line lies
// up to 9e6 along itself from the point it is put through, next to the
// flat plane's origin. Both p-lines must run on one line there: the
// direction of each must keep its digits, which the difference of two
// points that far from the origin does not.
TEST_F(SurSurTest, PlanesMeetOnOneLineFarFromThePointTheLineGoesThrough) {
  constexpr double kFarRadius = 4.5e6;
  constexpr int kAngles = 24;
  ZYLPlane* flat =
      factory.CreatePlane(ZYLMathPoint(kFarRadius, 0, 5), ZYLMathVector(0, 1, 0), ZYLMathVector(-1, 0, 0));
  for (int k = 0; k < kAngles; ++k) {
    const double angle = ZYLPI / 2 + ZYLPI * (k + 0.5) / kAngles;
    const ZYLMathPoint foot(kFarRadius * std::cos(angle), kFarRadius * std::sin(angle), 0);
    ZYLPlane* side = factory.CreatePlane(foot, ZYLMathVector(-std::sin(angle), std::cos(angle), 0),
                                         ZYLMathVector(0, 0, 1), ZYLSurLimits(-500, 0, 500, 10));
    SCOPED_TRACE(k);
    std::unique_ptr<ZYLIntersectionSurSur> op;
    int curves = 0;
    ASSERT_NO_THROW({
      op = Run(flat, side);
      curves = op->GetNumberOfCurves();
    });
    ASSERT_EQ(curves, 1);
    ExpectCurvesOnBoth(*op, flat, side);
  }
}

// Planes against tabulated cylinders, either first: over a circle never
// identical, whatever the direction; over a line along a direction in the
// plane the plane itself (its parameters mapped, either way round); over
// a line along a direction leaving it, not identical.
TEST_F(SurSurTest, APlaneIsATabulatedCylinderOnlyOverAStraightDirectrix) {
  ZYLTabulatedCylinder* oblique = ObliqueOverACircle(4);
  ZYLLine* line = factory.CreateLine(ZYLMathPoint(1, 1, 0), ZYLMathVector(1, 1, 0), ZYLCrvLimits(-5, 5));
  ZYLTabulatedCylinder* flat = factory.CreateTabulatedCylinder(line, ZYLMathVector(-1, 2, 0), -5, 5);
  ZYLTabulatedCylinder* rising = factory.CreateTabulatedCylinder(line, ZYLMathVector(0, 1, 1), -5, 5);
  // A cubic wave in the xy plane along z: not a plane, though the answer
  // is read from its points (a plane first cannot be told so).
  ZYLNurbsCurve* wave = factory.CreateNurbsCurve(
      ZYLKnotVector(3, {-5, 0, 5}, {4, 1, 4}),
      {ZYLMathPoint(-5, 0, 0), ZYLMathPoint(-2.5, 2, 0), ZYLMathPoint(0, -2, 0), ZYLMathPoint(2.5, 2, 0),
       ZYLMathPoint(5, 0, 0)},
      {});
  ZYLTabulatedCylinder* wall = factory.CreateTabulatedCylinder(wave, ZYLMathVector(0, 0, 1), -5, 5);
  ZYLPlane* xz = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1));
  const struct {
    const char* name;
    ZYLSurface* a;
    ZYLSurface* b;
    int identical;
  } cases[] = {
      {"circle's plane and the cylinder over it", xy, oblique, 0},
      {"cylinder over a circle and its plane", oblique, xy, 0},
      {"plane and a cylinder over a line within it", xy, flat, 1},
      {"cylinder over a line within a plane and that plane", flat, xy, 1},
      {"plane and a cylinder rising from a line within it", xy, rising, 0},
      {"cylinder rising from a line and the plane", rising, xy, 0},
      {"wall over a wave and a plane it crosses", wall, xz, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLIdenticalSurSur op(&factory, c.a, c.b, 1);
    op.SetLimits(ZYLSurLimits(-3, -3, 3, 3));
    op.Run();
    ASSERT_EQ(op.IsIdentical(), c.identical);
    if (!c.identical) continue;
    ExpectParametersMapped(op, c.a, c.b);
  }
  // The plane first: the wall's points over its own limits leave it.
  ZYLIdenticalSurSur crossed(&factory, xz, wall, 1);
  crossed.Run();
  EXPECT_EQ(crossed.IsIdentical(), 0);
  EXPECT_EQ(oblique->IsClosedU(), 1);
  EXPECT_EQ(flat->IsClosedU(), 0);
}

// A plane parallel to the circle of an oblique tabulated cylinder cuts the
// circle moved along the direction to it: one closed curve on both
// surfaces, a line of constant v on the cylinder.
TEST_F(SurSurTest, APlaneParallelToATabulatedCylindersCircleCutsItsImage) {
  ZYLTabulatedCylinder* oblique = ObliqueOverACircle(4);
  ZYLPlane* at2 = factory.CreatePlane(ZYLMathPoint(0, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                      ZYLSurLimits(-10, -10, 10, 10));
  for (const bool planeFirst : {true, false}) {
    SCOPED_TRACE(planeFirst ? "plane first" : "cylinder first");
    ZYLSurface* a = planeFirst ? static_cast<ZYLSurface*>(at2) : oblique;
    ZYLSurface* b = planeFirst ? static_cast<ZYLSurface*>(oblique) : at2;
    auto op = Run(a, b);
    op->Run();
    ASSERT_EQ(op->GetNumberOfCurves(), 1);
    ExpectCurvesOnBoth(*op, a, b);
    op->BeginningCurve();
    ASSERT_TRUE(op->NextCurve());
    ZYLPCurve* onCylinder = op->GetPCurve(oblique);
    const ZYLCrvLimits& l = onCylinder->GetLimits();
    for (double r : {0.0, 0.3, 0.7}) {
      ZYLSurParam uv;
      onCylinder->EvalParam(ZYLCrvParam(l.GetLow() + r * (l.GetHigh() - l.GetLow())), uv);
      EXPECT_NEAR(uv.GetParamV(), 2 * std::sqrt(2.0), 1e-9);
      const ZYLMathPoint p = oblique->EvalPoint(uv);
      EXPECT_NEAR(p.GetZ(), 2, 1e-9);
      EXPECT_NEAR(std::hypot(p.GetX() - 2, p.GetY()), 2, 1e-9);
    }
  }
}

// A plane z = 2 across a tabulated cylinder along (1, 0, 1) over a cubic
// NURBS arch in z = 0 (two spans of unequal speed): the arch moved to the
// plane, one curve whose parameter is the arch's own (the p-curve on the
// cylinder the line v = 2 sqrt 2 over the arch's range, the point at each
// parameter the arch's point moved), either surface first. A plane parallel
// to the direction or beyond the cylinder's lengths is not cut so.
TEST_F(SurSurTest, APlaneAcrossATabulatedCylinderOverANurbsCutsItOnTheDirectrixParameter) {
  ZYLNurbsCurve* arch = factory.CreateNurbsCurve(
      ZYLKnotVector(3, {0.0, 0.5, 1.0}, {4, 1, 4}),
      {ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 0), ZYLMathPoint(2, 1.5, 0), ZYLMathPoint(2.5, 1, 0),
       ZYLMathPoint(4, 0, 0)},
      {});
  ZYLTabulatedCylinder* wall = factory.CreateTabulatedCylinder(arch, ZYLMathVector(1, 0, 1), 0, 4);
  ZYLPlane* at2 = factory.CreatePlane(ZYLMathPoint(0, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                      ZYLSurLimits(-10, -10, 10, 10));
  for (const bool planeFirst : {true, false}) {
    SCOPED_TRACE(planeFirst ? "plane first" : "cylinder first");
    ZYLSurface* a = planeFirst ? static_cast<ZYLSurface*>(at2) : wall;
    ZYLSurface* b = planeFirst ? static_cast<ZYLSurface*>(wall) : at2;
    auto op = Run(a, b);
    op->Run();
    ASSERT_EQ(op->GetNumberOfCurves(), 1);
    ExpectCurvesOnBoth(*op, a, b);
    op->BeginningCurve();
    ASSERT_TRUE(op->NextCurve());
    ZYLPCurve* onWall = op->GetPCurve(wall);
    ZYLPCurve* onPlane = op->GetPCurve(at2);
    EXPECT_NEAR(onWall->GetLimits().GetLow(), 0, 1e-12);
    EXPECT_NEAR(onWall->GetLimits().GetHigh(), 1, 1e-12);
    for (double t : {0.0, 0.2, 0.5, 0.8, 1.0}) {
      ZYLSurParam uv;
      onWall->EvalParam(ZYLCrvParam(t), uv);
      EXPECT_NEAR(uv.GetParamU(), t, 1e-12);
      EXPECT_NEAR(uv.GetParamV(), 2 * std::sqrt(2.0), 1e-9);
      const ZYLMathPoint expected = arch->Eval(ZYLCrvParam(t)) + ZYLMathVector(2, 0, 2);
      EXPECT_LE(onPlane->Eval(ZYLCrvParam(t)).DistanceTo(expected), 1e-9);
    }
  }
  // Beyond the lengths [0, 4] along the direction: nothing.
  ZYLPlane* at5 = factory.CreatePlane(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                      ZYLSurLimits(-10, -10, 10, 10));
  auto beyond = Run(at5, wall);
  beyond->Run();
  EXPECT_EQ(beyond->GetNumberOfCurves(), 0);
}

// A plane y = h holding the direction (1, 0, 1) of a tabulated cylinder
// over a circle of radius 2 or an ellipse (semi-axes 3 along x, 2 along
// y), both about the origin in the xy plane: two generators through the
// directrix's points at y = h, one touching it at h = 2, none beyond;
// each on both surfaces, along the direction.
TEST_F(SurSurTest, APlaneAlongATabulatedCylindersDirectionCutsItsGenerators) {
  ZYLCircle* circle = factory.CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 2,
                                           ZYLCrvLimits(0, ZYL2PI));
  ZYLEllipse* ellipse = factory.CreateEllipse(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 3,
                                              2, ZYLCrvLimits(0, ZYL2PI));
  const struct {
    const char* name;
    ZYLCurve* directrix;
    double a, h;
    int curves;
  } rows[] = {{"circle, two", circle, 2, 1, 2},   {"circle, touching", circle, 2, 2, 1},
              {"circle, none", circle, 2, 3, 0},  {"ellipse, two", ellipse, 3, 1, 2},
              {"ellipse, touching", ellipse, 3, 2, 1}, {"ellipse, none", ellipse, 3, 2.5, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLTabulatedCylinder* tab = factory.CreateTabulatedCylinder(row.directrix, ZYLMathVector(1, 0, 1), 0, 6);
    ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, row.h, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1),
                                          ZYLSurLimits(-20, -20, 20, 20));
    auto op = Run(plane, tab);
    op->Run();
    ASSERT_EQ(op->GetNumberOfCurves(), row.curves);
    ExpectCurvesOnBoth(*op, plane, tab);
    op->BeginningCurve();
    while (op->NextCurve()) {
      ZYLPCurve* onTab = op->GetPCurve(tab);
      const ZYLCrvLimits& l = onTab->GetLimits();
      ZYLSurParam first, last;
      onTab->EvalParam(ZYLCrvParam(l.GetLow()), first);
      onTab->EvalParam(ZYLCrvParam(l.GetHigh()), last);
      EXPECT_NEAR(first.GetParamU(), last.GetParamU(), 1e-12);  // a generator
      const ZYLMathPoint p = tab->EvalPoint(first);
      EXPECT_NEAR(p.GetY(), row.h, 1e-9);
      // Its foot on the directrix: x = +-a sqrt(1 - (h / 2)^2).
      EXPECT_NEAR(std::fabs(p.GetX() - p.GetZ()), row.a * std::sqrt(1 - row.h * row.h / 4), 1e-9);
    }
  }
}

// A plane slanted across an oblique tabulated cylinder over a circle: the
// general slice, one closed curve lying on both surfaces.
TEST_F(SurSurTest, ASlantedPlaneAcrossATabulatedCylinderTakesTheGeneralSlice) {
  ZYLTabulatedCylinder* oblique = ObliqueOverACircle(8);
  ZYLPlane* slant = factory.CreatePlane(ZYLMathPoint(0, 0, 2), ZYLMathVector(1, 0, 0.3), ZYLMathVector(0, 1, 0.2),
                                        ZYLSurLimits(-10, -10, 10, 10));
  auto op = Run(slant, oblique);
  op->Run();
  ASSERT_GE(op->GetNumberOfCurves(), 1);
  ExpectCurvesOnBoth(*op, slant, oblique);
}

// A tabulated cylinder against the curved kinds, either first: its rulings
// are segments, which no sphere or torus holds and a cone holds only
// through its apex: never identical; a cylinder only along its axis, so
// one across the direction is not, and one along it is not known.
TEST_F(SurSurTest, ATabulatedCylinderIsNoSphereTorusConeOrCylinderAcross) {
  ZYLTabulatedCylinder* oblique = ObliqueOverACircle(4);
  const ZYLMathPoint o(0, 0, 0);
  const ZYLMathVector X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  const ZYLMathVector D = ZYLMathVector(1, 0, 1).GetNormalizedVector(), E = ZYLMathVector(1, 0, -1).GetNormalizedVector();
  const ZYLSurLimits turn(0, -5, ZYL2PI, 5);
  ZYLSurface* curved[] = {
      factory.CreateSphere(o, Z, X, Y, 2, ZYLSurLimits(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2)),
      factory.CreateTorus(o, Z, X, Y, 4, 2, ZYLSurLimits(0, 0, ZYL2PI, ZYL2PI)),
      factory.CreateCone(o, D, E, Y, 2, 0.3, turn),
      factory.CreateCylinder(o, Z, X, 2, turn),
  };
  for (ZYLSurface* other : curved)
    for (const bool tabulatedFirst : {true, false}) {
      SCOPED_TRACE(std::to_string(other->GetType()) + (tabulatedFirst ? " second" : " first"));
      ZYLIdenticalSurSur op(&factory, tabulatedFirst ? static_cast<ZYLSurface*>(oblique) : other,
                            tabulatedFirst ? other : static_cast<ZYLSurface*>(oblique), 1);
      op.SetLimits(ZYLSurLimits(0, 0, 3, 3));
      op.Run();
      EXPECT_EQ(op.IsIdentical(), 0);
    }
  // Along the direction: the oblique circle's points are not 2 from the
  // axis everywhere.
  ZYLIdenticalSurSur along(&factory, oblique, factory.CreateCylinder(o, D, E, Y, 2, turn), 1);
  along.SetLimits(ZYLSurLimits(0, 0, 3, 3));
  along.Run();
  EXPECT_EQ(along.IsIdentical(), 0);
}

// Pairs read from points: a tabulated cylinder over a circle against the
// cylinder along its direction it lies on (identical, the map carried
// over) or one it crosses; against another tabulated cylinder over the
// same directrix (identical either way along), over that circle moved
// along the direction (its frame turned or mirrored: identical, the map
// known) or aside, or over a wave it crosses;
// a NURBS wall that bends away from a plane.
TEST_F(SurSurTest, TabulatedCylindersAgainstCylindersAlongThemAreReadFromPoints) {
  ZYLCircle* circle = factory.CreateCircle(ZYLMathPoint(1, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 2,
                                           ZYLCrvLimits(0, ZYL2PI));
  ZYLTabulatedCylinder* round = factory.CreateTabulatedCylinder(circle, ZYLMathVector(0, 0, 1), -5, 5);
  ZYLTabulatedCylinder* down = factory.CreateTabulatedCylinder(circle, ZYLMathVector(0, 0, -1), -5, 5);
  ZYLCylinder* on = factory.CreateCylinder(ZYLMathPoint(1, 0, 3), ZYLMathVector(0, 0, 1), ZYLMathVector(0, 1, 0), 2,
                                           ZYLSurLimits(0, -5, ZYL2PI, 5));
  ZYLCylinder* off = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 2,
                                            ZYLSurLimits(0, -5, ZYL2PI, 5));
  ZYLNurbsCurve* wave = factory.CreateNurbsCurve(
      ZYLKnotVector(3, {-5, 0, 5}, {4, 1, 4}),
      {ZYLMathPoint(-5, 0, 0), ZYLMathPoint(-2.5, 2, 0), ZYLMathPoint(0, -2, 0), ZYLMathPoint(2.5, 2, 0),
       ZYLMathPoint(5, 0, 0)},
      {});
  ZYLTabulatedCylinder* wall = factory.CreateTabulatedCylinder(wave, ZYLMathVector(0, 0, 1), -5, 5);
  ZYLPlane* bent = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1));
  // The same circle moved along the direction, its frame turned a quarter
  // (or the other way round, the cylinder running down); one moved off
  // the line along the direction.
  const auto over = [&](const ZYLMathPoint& iCentre, const ZYLMathVector& iX, const ZYLMathVector& iY, double iDown) {
    return factory.CreateTabulatedCylinder(factory.CreateCircle(iCentre, iX, iY, 2, ZYLCrvLimits(0, ZYL2PI)),
                                           ZYLMathVector(0, 0, iDown), -5, 5);
  };
  ZYLTabulatedCylinder* moved = over(ZYLMathPoint(1, 0, 2), ZYLMathVector(0, 1, 0), ZYLMathVector(-1, 0, 0), 1);
  ZYLTabulatedCylinder* mirrored = over(ZYLMathPoint(1, 0, -1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, -1, 0), -1);
  ZYLTabulatedCylinder* aside = over(ZYLMathPoint(1.5, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 1);
  const struct {
    const char* name;
    ZYLSurface* a;
    ZYLSurface* b;
    int identical;
  } cases[] = {
      {"circle's cylinder on a cylinder", round, on, 1},  {"cylinder under a circle's cylinder", on, round, 1},
      {"circle's cylinder across a cylinder", round, off, 0}, {"cylinder across a circle's cylinder", off, round, 0},
      {"one directrix both ways", round, down, 1},         {"a circle's cylinder and a wall", round, wall, 0},
      {"a wall and a circle's cylinder", wall, round, 0},  {"a plane and a wall", bent, wall, 0},
      {"the circle moved along, turned", round, moved, 1}, {"the circle moved along, mirrored", mirrored, round, 1},
      {"a circle moved aside", round, aside, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLIdenticalSurSur op(&factory, c.a, c.b, 1);
    op.SetLimits(ZYLSurLimits(0.2, -3, 3, 3));
    op.Run();
    ASSERT_EQ(op.IsIdentical(), c.identical);
    if (c.identical) ExpectParametersMapped(op, c.a, c.b);
  }
}

// Tabulated cylinders over NURBS forms: a wall over a copy of the other's
// wave, or over the wave read backwards (its knots mirrored and moved, its
// poles in reverse) moved 2 along the direction, running down; a rational
// half circle of two spans against itself read backwards and moved along
// the direction: identical, the map known. The wave's copy moved aside: not
// identical. A quarter circle turned an eighth (one span) lying on the half
// circle's two: identical, but their parameters are not an affine image of
// each other, so no map is known.
TEST_F(SurSurTest, TabulatedCylindersOverOneNurbsFormMapTheirParameters) {
  const std::vector<ZYLMathPoint> wave{ZYLMathPoint(-5, 0, 0), ZYLMathPoint(-2.5, 2, 0), ZYLMathPoint(0, -2, 0),
                                       ZYLMathPoint(2.5, 2, 0), ZYLMathPoint(5, 0, 0)};
  const auto moved = [](std::vector<ZYLMathPoint> iPoles, const ZYLMathVector& iBy, bool iBackwards) {
    for (ZYLMathPoint& pole : iPoles) pole = pole + iBy;
    if (iBackwards) std::reverse(iPoles.begin(), iPoles.end());
    return iPoles;
  };
  const auto wall = [&](const ZYLKnotVector& iKnots, const std::vector<ZYLMathPoint>& iPoles,
                        const std::vector<double>& iWeights, double iDown) {
    return factory.CreateTabulatedCylinder(factory.CreateNurbsCurve(iKnots, iPoles, iWeights),
                                           ZYLMathVector(0, 0, iDown), -5, 5);
  };
  const ZYLKnotVector cubic(3, {-5, 0, 5}, {4, 1, 4});
  ZYLTabulatedCylinder* original = wall(cubic, wave, {}, 1);
  ZYLTabulatedCylinder* copy = wall(cubic, wave, {}, 1);
  ZYLTabulatedCylinder* backwards =
      wall(ZYLKnotVector(3, {10, 15, 20}, {4, 1, 4}), moved(wave, ZYLMathVector(0, 0, 2), true), {}, -1);
  ZYLTabulatedCylinder* aside = wall(cubic, moved(wave, ZYLMathVector(0, 0.5, 0), false), {}, 1);
  const double w = std::sqrt(0.5);
  const ZYLKnotVector halfKnots(2, {-5, 0, 5}, {3, 2, 3});
  const std::vector<ZYLMathPoint> half{ZYLMathPoint(2, 0, 0), ZYLMathPoint(2, 2, 0), ZYLMathPoint(0, 2, 0),
                                       ZYLMathPoint(-2, 2, 0), ZYLMathPoint(-2, 0, 0)};
  const std::vector<double> halfWeights{1, w, 1, w, 1};
  ZYLTabulatedCylinder* round = wall(halfKnots, half, halfWeights, 1);
  ZYLTabulatedCylinder* roundBack =
      wall(ZYLKnotVector(2, {5, 10, 15}, {3, 2, 3}), moved(half, ZYLMathVector(0, 0, -3), true), halfWeights, 1);
  const double c = std::sqrt(2.0);
  ZYLTabulatedCylinder* quarter = wall(ZYLKnotVector(2, {0, 1}, {3, 3}),
                                       {ZYLMathPoint(c, c, 0), ZYLMathPoint(0, 2 * c, 0), ZYLMathPoint(-c, c, 0)},
                                       {1, w, 1}, 1);
  const struct {
    const char* name;
    ZYLTabulatedCylinder* a;
    ZYLTabulatedCylinder* b;
    ZYLSurLimits limits;
    int identical;  // -1: identical, no map known
  } cases[] = {
      {"a copy of the wave", original, copy, ZYLSurLimits(-3, -3, 3, 3), 1},
      {"the wave backwards, moved along, down", original, backwards, ZYLSurLimits(-3, -3, 3, 3), 1},
      {"the wave moved aside", original, aside, ZYLSurLimits(-3, -3, 3, 3), 0},
      {"a half circle backwards, moved along", round, roundBack, ZYLSurLimits(-4, -3, 4, 3), 1},
      {"a quarter turned on a half circle", quarter, round, ZYLSurLimits(0.1, -3, 0.9, 3), -1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ZYLIdenticalSurSur op(&factory, k.a, k.b, 1);
    op.SetLimits(k.limits);
    if (k.identical < 0) {
      EXPECT_EQ(RaisedKey([&] { op.Run(); }, "ZYLGeoOpIntError"), "NotSupported");
      continue;
    }
    op.Run();
    ASSERT_EQ(op.IsIdentical(), k.identical);
    if (k.identical) ExpectParametersMapped(op, k.a, k.b);
  }
}
