#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <cmath>
#include <vector>

#include "GeoOpTestSupport.h"
#include "ZYLKnotVector.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsSurface.h"
#include "ZYLPCurve.h"

namespace {

// A bicubic patch over [0, 3] x [0, 3] in x and y, bumped in z, and its
// Open CASCADE twin; a cubic NURBS curve above it from x = 1.5 to x = 4.5,
// so that its second half lies beyond the patch's border x = 3.
struct HalfBeyond : ::testing::Test {
  ZYLGeoFactoryKRN factory;
  std::vector<ZYLMathPoint> grid;
  ZYLNurbsSurface* patch;
  ZYLNurbsCurve* curve;
  Handle(Geom_BSplineSurface) twin;
  HalfBeyond() {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) grid.emplace_back(i, j, 0.4 * std::sin(1.0 + i + 0.7 * j));
    const ZYLKnotVector k(3, {0, 1}, {4, 4});
    patch = factory.CreateNurbsSurface(k, k, grid, {});
    curve = factory.CreateNurbsCurve(ZYLKnotVector(3, {0, 0.5, 1}, {4, 1, 4}),
                                     {ZYLMathPoint(1.5, 0.5, 1), ZYLMathPoint(2.2, 1.5, 1.4), ZYLMathPoint(3, 1, 1.2),
                                      ZYLMathPoint(3.8, 2, 0.8), ZYLMathPoint(4.5, 1.5, 1)},
                                     {});
    TColgp_Array2OfPnt p(1, 4, 1, 4);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        const ZYLMathPoint& q = grid[i * 4 + j];
        p.SetValue(i + 1, j + 1, gp_Pnt(q.GetX(), q.GetY(), q.GetZ()));
      }
    TColStd_Array1OfReal knots(1, 2);
    TColStd_Array1OfInteger mults(1, 2);
    knots.SetValue(1, 0), knots.SetValue(2, 1), mults.SetValue(1, 4), mults.SetValue(2, 4);
    twin = new Geom_BSplineSurface(p, knots, knots, mults, mults, 3, 3);
  }
};

TEST_F(HalfBeyond, ProjectionIsPartialAndFollowsTheTrueFeet) {
  const double res = factory.GetResolution();
  ZYLProjectionCrvSur op(&factory, curve, curve->GetLimits(), patch, patch->GetLimits(), 1);
  op.Run();
  ASSERT_EQ(op.GetNumberOfCurves(), 1);
  op.BeginningCurve();
  ASSERT_TRUE(op.NextCurve());
  EXPECT_EQ(op.GetPartialIndicator(), 1);
  ZYLCrvLimits covered;
  op.GetCoveredLimits(covered);
  EXPECT_EQ(covered.GetLow(), 0.0);
  // The covered stretch ends where the foot reaches the border u = 1 (x = 3).
  ZYLPCurve* k = op.GetCurve();
  ZYLMathTransformation1D map;
  op.GetParamTransformation(map);
  ZYLSurParam end;
  k->EvalParam(ZYLCrvParam(map * covered.GetHigh()), end);
  EXPECT_NEAR(end.GetParamU(), 1.0, 1e-6);
  EXPECT_GT(covered.GetHigh(), 0.2);
  EXPECT_LT(covered.GetHigh(), 0.9);
  // Just past the covered stretch the curve has no orthogonal foot inside.
  {
    const gp_Pnt past = [&] {
      const ZYLMathPoint q = curve->Eval(ZYLCrvParam(covered.GetHigh() + 0.05));
      return gp_Pnt(q.GetX(), q.GetY(), q.GetZ());
    }();
    GeomAPI_ProjectPointOnSurf beyond(past, twin);
    bool inside = false;
    for (int i = 1; i <= beyond.NbPoints(); ++i) {
      double u, v;
      beyond.Parameters(i, u, v);
      inside = inside || (u > 1e-9 && u < 1 - 1e-9 && v > 1e-9 && v < 1 - 1e-9);
    }
    EXPECT_FALSE(inside);
  }
  // Samples of the covered stretch: the p-curve's point is the true foot
  // (Open CASCADE's nearest point) within the resolution.
  double farthest = 0;
  for (int i = 0; i <= 50; ++i) {
    const double t = covered.GetLow() + (covered.GetHigh() - covered.GetLow()) * i / 50.0;
    const ZYLMathPoint q = curve->Eval(ZYLCrvParam(t));
    GeomAPI_ProjectPointOnSurf foot(gp_Pnt(q.GetX(), q.GetY(), q.GetZ()), twin);
    ASSERT_GE(foot.NbPoints(), 1);
    const gp_Pnt f = foot.NearestPoint();
    const ZYLMathPoint image = k->Eval(ZYLCrvParam(map * t));
    EXPECT_LE(image.DistanceTo(ZYLMathPoint(f.X(), f.Y(), f.Z())), res) << t;
    farthest = std::max(farthest, q.DistanceTo(image));
  }
  EXPECT_NEAR(op.GetMaxOrthogonalDistance(), farthest, 10 * res);
  EXPECT_FALSE(op.NextCurve());
}

// A curve wholly above the patch is covered, not partial; one wholly past
// it gives no curve.
TEST_F(HalfBeyond, WholeAndNoneAsTheCurveLies) {
  ZYLNurbsCurve* inside = factory.CreateNurbsCurve(
      ZYLKnotVector(2, {0, 1}, {3, 3}), {ZYLMathPoint(0.5, 0.5, 2), ZYLMathPoint(1.5, 2.5, 2), ZYLMathPoint(2.5, 1, 2)},
      {});
  ZYLNurbsCurve* outside = factory.CreateNurbsCurve(
      ZYLKnotVector(2, {0, 1}, {3, 3}), {ZYLMathPoint(5, 0, 0), ZYLMathPoint(6, 1, 0), ZYLMathPoint(7, 0, 0)}, {});
  ZYLProjectionCrvSur whole(&factory, inside, inside->GetLimits(), patch, patch->GetLimits(), 0);
  ASSERT_EQ(whole.GetNumberOfCurves(), 1);
  whole.BeginningCurve();
  whole.NextCurve();
  EXPECT_EQ(whole.GetPartialIndicator(), 0);
  ZYLCrvLimits covered;
  whole.GetCoveredLimits(covered);
  EXPECT_EQ(covered, inside->GetLimits());
  ZYLProjectionCrvSur none(&factory, outside, outside->GetLimits(), patch, patch->GetLimits(), 0);
  EXPECT_EQ(none.GetNumberOfCurves(), 0);
  EXPECT_EQ(RaisedKey([&] { none.SetTolerance(0); }, "ZYLGeoOpInError"), "InvalidInput");
}

}  // namespace
