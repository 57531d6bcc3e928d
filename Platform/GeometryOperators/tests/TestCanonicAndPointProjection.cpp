/*
 * Tests two geometric operators: one that recognises a surface as a plane or cylinder, and one
 * that projects a point onto a curve. The first test builds surfaces in the fixture's factory,
 * runs the recogniser over set limits and measures source points against the surface answered. The
 * second solves each projection twice, with the operator and with Open CASCADE on an identical
 * B-spline, and compares the feet by parameter. Both end with inputs the operators must refuse.
 */
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>

#include <cmath>
#include <vector>

#include "GeoOpTestSupport.h"
#include "ZYLCylinder.h"
#include "ZYLElementarySurface.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLKnotVector.h"
#include "ZYLLine.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsSurface.h"
#include "ZYLPoint.h"
#include "ZYLPointOnCurve.h"
#include "ZYLRevolutionSurface.h"

namespace {

struct CanonicTest : GeoOpFixture {
  // A rational quadratic quarter of the circle of radius r about the z
  // axis, moved along z over [0, h]: a NURBS cylinder.
  ZYLNurbsSurface* QuarterCylinder(double r, double h) {
    // The middle weight, cos 45 degrees, makes the quadratic an exact arc. For r = 3 the point at
    // u = 0.5 has x = y = (0.25 * 3 + 0.5 * w * 3) / (0.5 + 0.5 * w) = 2.1213, which is 3 from the
    // axis.
    const double w = std::sqrt(0.5);
    std::vector<ZYLMathPoint> poles;
    std::vector<double> weights;
    const ZYLMathPoint arc[3] = {ZYLMathPoint(r, 0, 0), ZYLMathPoint(r, r, 0), ZYLMathPoint(0, r, 0)};
    // Poles run with v fastest, so both heights of one arc pole are adjacent; the weights must be
    // pushed in the same order.
    for (int i = 0; i < 3; ++i)
      for (double z : {0.0, h}) poles.push_back(arc[i] + ZYLMathVector(0, 0, z)), weights.push_back(i == 1 ? w : 1);
    return factory.CreateNurbsSurface(ZYLKnotVector(2, {0, 1}, {3, 3}), ZYLKnotVector(1, {0, 1}, {2, 2}), poles,
                                      weights);
  }
  // A bilinear patch on a tilted plane, or bumped off it.
  ZYLNurbsSurface* Patch(double bump) {
    std::vector<ZYLMathPoint> poles;
    // With bump 0 the poles satisfy z = 0.5 x - 0.25 y, so the whole patch does. A bump of 0.2 on
    // the middle pole lifts the patch's centre by 0.2 * 0.5 * 0.5 = 0.05 in z, while the corners
    // stay in place.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        poles.emplace_back(i, j, 0.5 * i - 0.25 * j + ((i == 1 && j == 1) ? bump : 0.0));
    return factory.CreateNurbsSurface(ZYLKnotVector(2, {0, 1}, {3, 3}), ZYLKnotVector(2, {0, 1}, {3, 3}), poles, {});
  }
};

TEST_F(CanonicTest, PlanesAndCylindersAreRecognisedOthersAreNot) {
  // Parallel to the z axis at distance 2, so turning it about z sweeps a cylinder of radius 2.
  ZYLLine* generator = factory.CreateLine(ZYLMathPoint(2, 0, -1), ZYLMathPoint(2, 0, 3));
  const struct {
    const char* name;
    ZYLSurface* surface;
    int type;         // 0: none
    double radius;    // of a cylinder
  } table[] = {
      {"flat NURBS patch", Patch(0), ZYLGeoTypePlane, 0},
      {"bumped NURBS patch", Patch(0.2), 0, 0},
      {"NURBS quarter cylinder", QuarterCylinder(3, 5), ZYLGeoTypeCylinder, 3},
      {"line turned about a parallel axis", factory.CreateRevolutionSurface(generator, ZYLMathPoint(), ZYLMathVector(0, 0, 1), 0, 2),
       ZYLGeoTypeCylinder, 2},
      {"sphere", factory.CreateSphere(ZYLMathPoint(), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                      ZYLMathVector(0, 1, 0), 2, ZYLSurLimits(0, -1, 1, 1)),
       0, 0},
      {"plane itself", xy, ZYLGeoTypePlane, 0},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    ZYLSurfaceToCanonic op(&factory, row.surface, 0.0);
    ZYLSurLimits limits = row.surface->GetLimits();
    // The fixture's plane is created without limits, so a finite square is set here; limits that
    // are not finite would give no answer.
    if (row.surface == xy) limits = ZYLSurLimits(-1, -1, 1, 1);
    op.SetLimits(limits);
    op.Run();
    ZYLSurLimits found;
    ZYLSurface* canonic = op.GetSurface(found);
    if (!row.type) {
      EXPECT_EQ(canonic, nullptr);
      continue;
    }
    ASSERT_NE(canonic, nullptr);
    EXPECT_EQ(canonic->GetType(), row.type);
    if (row.type == ZYLGeoTypeCylinder) {
      EXPECT_NEAR(static_cast<ZYLCylinder*>(canonic)->GetRadius(), row.radius, 1e-9);
    }
    // Every point of the source lies on the canonical surface within its
    // limits (its foot's parameters inside them).
    double lu, hu, lv, hv;
    limits.GetExtremities(lu, hu, lv, hv);
    // Sixths of the range coincide with an even 17 x 17 grid only at the ends and the middle, so
    // most of these points are not ones the operator sampled itself.
    for (int i = 0; i <= 6; ++i)
      for (int j = 0; j <= 6; ++j) {
        const ZYLMathPoint p = row.surface->EvalPointAt(lu + (hu - lu) * i / 6, lv + (hv - lv) * j / 6);
        ZYLDistanceMinPtSur foot(&factory, p, canonic, 0);
        EXPECT_LE(foot.GetDistance(), res);
        ZYLSurParam uv;
        foot.GetParam(uv);
        EXPECT_TRUE(found.IsInside(uv, 1e-9)) << uv.GetParamU() << " " << uv.GetParamV();
      }
  }
  // Run is not called here: the constructor itself must raise the error.
  EXPECT_EQ(RaisedKey([&] { ZYLSurfaceToCanonic op(&factory, nullptr, 0.0); }, "ZYLGeoOpInError"), "InvalidInput");
  EXPECT_EQ(RaisedKey([&] { ZYLSurfaceToCanonic op(&factory, xy, -1.0); }, "ZYLGeoOpInError"), "InvalidInput");
}

// The orthogonal projections of points on a NURBS curve: the same feet as
// Open CASCADE's, nearest first; a line's one foot; none past its end.
TEST_F(CanonicTest, PointOnCurveProjectionsMatchOpenCascade) {
  const std::vector<ZYLMathPoint> poles = {ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 2, 0), ZYLMathPoint(2, -2, 0),
                                           ZYLMathPoint(3, 2, 0), ZYLMathPoint(4, 0, 0)};
  // Multiplicities 4 + 1 + 4 less degree 3 less 1 give the five poles.
  ZYLNurbsCurve* wave = factory.CreateNurbsCurve(ZYLKnotVector(3, {0, 0.5, 1}, {4, 1, 4}), poles, {});
  TColgp_Array1OfPnt p(1, 5);
  for (int i = 0; i < 5; ++i) p.SetValue(i + 1, gp_Pnt(poles[i].GetX(), poles[i].GetY(), 0));
  TColStd_Array1OfReal k(1, 3);
  TColStd_Array1OfInteger m(1, 3);
  k.SetValue(1, 0), k.SetValue(2, 0.5), k.SetValue(3, 1), m.SetValue(1, 4), m.SetValue(2, 1), m.SetValue(3, 4);
  // Same poles, knots and degree mean the same parametrisation, which is what lets feet be
  // compared by parameter below.
  Handle(Geom_BSplineCurve) twin = new Geom_BSplineCurve(p, k, m, 3);
  for (const ZYLMathPoint& q : {ZYLMathPoint(2, 0, 1), ZYLMathPoint(1, 0.5, 0), ZYLMathPoint(3.5, -1, 2)}) {
    ZYLCartesianPoint* point = factory.CreateCartesianPoint(q);
    std::unique_ptr<ZYLProjectionPtCrv> op(CreateProjection(&factory, point, wave));
    GeomAPI_ProjectPointOnCurve occ(gp_Pnt(q.GetX(), q.GetY(), q.GetZ()), twin);
    // Equal counts matter because the loop below only checks that each of the operator's feet is
    // among Open CASCADE's, not the reverse.
    ASSERT_EQ(op->GetNumberOfSolutions(), occ.NbPoints());
    op->BeginningSolution();
    double previous = 0;
    while (op->NextSolution()) {
      ZYLCrvParam t;
      op->GetParam(t);
      EXPECT_GE(op->GetDistance(), previous);
      previous = op->GetDistance();
      bool matched = false;
      for (int i = 1; i <= occ.NbPoints(); ++i) matched = matched || std::fabs(occ.Parameter(i) - t.GetParam()) < 1e-7;
      EXPECT_TRUE(matched) << t.GetParam();
      ZYLPointOnCurve* on = op->GetPointOnCurve();
      EXPECT_NEAR(on->GetMathPoint().DistanceTo(q), op->GetDistance(), 1e-12);
    }
    // Rewinds to the first solution, which must be the nearest. For (2, 0, 1) that is distance 1,
    // as the curve passes through (2, 0, 0) at t = 0.5.
    op->BeginningSolution();
    op->NextSolution();
    EXPECT_NEAR(op->GetDistance(), occ.LowerDistance(), 1e-9);
  }
  ZYLLine* segment = factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(4, 0, 0));
  ZYLProjectionPtCrv onSegment(&factory, ZYLMathPoint(1, 3, 0), segment);
  ASSERT_EQ(onSegment.GetNumberOfSolutions(), 1);
  onSegment.BeginningSolution();
  onSegment.NextSolution();
  EXPECT_NEAR(onSegment.GetDistance(), 3, 1e-12);
  // The foot on the unbounded line would be x = 7, past the segment's end at x = 4; the end point
  // is not answered in its place.
  EXPECT_EQ(ZYLProjectionPtCrv(&factory, ZYLMathPoint(7, 3, 0), segment).GetNumberOfSolutions(), 0);
  const ZYLMathVector along(0, 1, 0);
  EXPECT_EQ(RaisedKey([&] { ZYLProjectionPtCrv op(&factory, ZYLMathPoint(1, 3, 0), segment, &along); },
                      "ZYLGeoOpIntError"),
            "NotSupported");
}

}  // namespace
