// The first init of a working curve among the working surfaces of an
// imported surface: the nearer piece, a shared border decided by a shifted
// point, a seam run put off, a curve on no piece, and the degenerate and
// continued curves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "PartExchangeTestSupport.h"
#include "ZYLCircle.h"
#include "ZYLCylinder.h"
#include "ZYLElementarySurface.h"
#include "ZYLGeoTolerance.h"
#include "ZYLLine.h"
#include "ZYLMathConstants.h"
#include "ZYLPartImportedSurface.h"
#include "ZYLPartImportedWorkingCurve.h"
#include "ZYLPartImportedWorkingSurface.h"
#include "ZYLPlane.h"

namespace {

class WorkingCurvesTest : public PartExchangeTest {
 protected:
  void SetUp() override {
    PartExchangeTest::SetUp();
    out = Output();
    ASSERT_TRUE(out);
    factory = Factory(out);
  }
  ZYLSurface* Square(double x0, double x1, double z) {
    return factory->CreatePlane(ZYLMathPoint(0, 0, z), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                ZYLSurLimits(x0, 0, x1, 10));
  }
  std::unique_ptr<ZYLPartImportedSurface> Grid(const std::vector<ZYLSurface*>& iPieces, int iNU, int iNV) {
    auto s = std::make_unique<ZYLPartImportedSurface>();
    s->PutSurfaceAndInterface(NULL_var, Impl(out));
    s->CreateWorkingSurfaces(iPieces, iNU, iNV);
    return s;
  }
  ZYLCurve* Line(const ZYLMathPoint& a, const ZYLMathPoint& b) { return factory->CreateLine(a, b); }
  int Index(const ZYLPartImportedSurface& s, const ZYLPartImportedWorkingSurface* ws) {
    for (int i = 0; i < s.GetNbOfWorkingSurfaces(); ++i)
      if (s.GetOneOfWorkingSurface(i) == ws) return i;
    return -1;
  }
  ZYLIExchangeInterface_var out;
  ZYLGeoFactory* factory = nullptr;
};

TEST_F(WorkingCurvesTest, TheStartGoesOnTheNearerPiece) {
  // Two pieces over the same square, 0.005 apart (within 10 tol): the
  // nearer one wins whichever comes first.
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "nearer first" : "nearer second");
    ZYLSurface* nearer = Square(0, 10, 0);
    ZYLSurface* farther = Square(0, 10, 0.005);
    auto s = Grid(nearFirst ? std::vector<ZYLSurface*>{nearer, farther} : std::vector<ZYLSurface*>{farther, nearer},
                  1, 2);
    ZYLPartImportedWorkingCurve wc;
    wc.PutDataCurve(Line(ZYLMathPoint(2, 3, 0), ZYLMathPoint(8, 3, 0)), ZYLPartImportedWorkingCurve::Initial,
                    ZYLPartImportedWorkingCurve::FreeEdge);
    ASSERT_EQ(1, wc.ValuateFirstInit(s.get(), factory));
    ASSERT_TRUE(wc.GetWSurfaceForProjection());
    EXPECT_EQ(nearer, wc.GetWSurfaceForProjection()->GetC2Surface());
    EXPECT_NEAR(2.0, wc.GetInitDeb().GetParamU(), 1e-6);
    EXPECT_NEAR(3.0, wc.GetInitDeb().GetParamV(), 1e-6);
  }
}

TEST_F(WorkingCurvesTest, AStartOnASharedBorderGoesWhereTheCurveRuns) {
  for (bool forward : {true, false}) {
    SCOPED_TRACE(forward ? "towards the second piece" : "towards the first piece");
    auto s = Grid({Square(0, 10, 0), Square(10, 20, 0)}, 2, 1);
    ZYLPartImportedWorkingCurve wc;
    wc.PutDataCurve(Line(ZYLMathPoint(10, 5, 0), ZYLMathPoint(forward ? 18 : 2, 5, 0)),
                    ZYLPartImportedWorkingCurve::Initial, ZYLPartImportedWorkingCurve::Initial);
    ASSERT_EQ(1, wc.ValuateFirstInit(s.get(), factory));
    EXPECT_EQ(forward ? 1 : 0, Index(*s, wc.GetWSurfaceForProjection()));
    EXPECT_NEAR(10.0, wc.GetInitDeb().GetParamU(), 1e-6);
  }
}

// A run along a cylinder's seam has two inits on its one piece, the
// shifted point two as well and the cut counts tie: without more the
// curve is put off. Given the side of the face's material, the init is where the
// face lies across the seam (material on the left of a run up the seam is
// toward smaller U: the side U = 2 pi), so the seam's two uses, which run
// opposite ways, take its two sides.
TEST_F(WorkingCurvesTest, ARunAlongTheSeamTakesTheSideOfTheFace) {
  ZYLSurface* cylinder = factory->CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1),
                                                 ZYLMathVector(1, 0, 0), 5.0, ZYLSurLimits(0, -10, ZYL2PI, 10));
  auto s = Grid({cylinder}, 1, 1);
  ASSERT_EQ(s->GetOneOfWorkingSurface(0)->GetIsoUMin(), s->GetOneOfWorkingSurface(0)->GetIsoUMax());
  const struct {
    const char* name;
    bool up;
    int side;
    int found;
    double u;
  } rows[] = {{"side unknown", true, 0, 0, 0},          {"up, material left", true, 1, 1, ZYL2PI},
              {"up, material right", true, -1, 1, 0},   {"down, material left", false, 1, 1, 0},
              {"down, material right", false, -1, 1, ZYL2PI}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLPartImportedWorkingCurve seam;
    seam.PutMaterialSide(row.side);
    const double z0 = row.up ? -5 : 5;
    seam.PutDataCurve(Line(ZYLMathPoint(5, 0, z0), ZYLMathPoint(5, 0, -z0)), ZYLPartImportedWorkingCurve::Initial,
                      ZYLPartImportedWorkingCurve::Initial);
    ASSERT_EQ(row.found, seam.ValuateFirstInit(s.get(), factory));
    if (row.found) {
      EXPECT_EQ(0, Index(*s, seam.GetWSurfaceForProjection()));
      EXPECT_NEAR(row.u, seam.GetInitDeb().GetParamU(), 1e-9);
    }
  }
  // Along the same cylinder away from the seam the init is found.
  ZYLPartImportedWorkingCurve away;
  away.PutDataCurve(Line(ZYLMathPoint(0, 5, -5), ZYLMathPoint(0, 5, 5)), ZYLPartImportedWorkingCurve::Initial,
                    ZYLPartImportedWorkingCurve::Initial);
  ASSERT_EQ(1, away.ValuateFirstInit(s.get(), factory));
  EXPECT_NEAR(ZYLPIBY2, away.GetInitDeb().GetParamU(), 1e-6);
}

// A curve going on from the previous one's end on the seam, along the
// seam, starts on the side of the face whichever side the previous one
// ended on; a curve leaving the seam, or of unknown side, starts where
// the previous one ended.
TEST_F(WorkingCurvesTest, AContinuedRunAlongTheSeamStartsOnTheSideOfTheFace) {
  ZYLSurface* cylinder = factory->CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1),
                                                 ZYLMathVector(1, 0, 0), 5.0, ZYLSurLimits(0, -10, ZYL2PI, 10));
  auto s = Grid({cylinder}, 1, 1);
  const struct {
    const char* name;
    double endU;  // where the previous curve ended, at V = -5
    bool alongSeam;
    int side;
    double u;
  } rows[] = {{"ended at 2 pi, face at 0", ZYL2PI, true, -1, 0},
              {"ended at 0, face at 2 pi", 0, true, 1, ZYL2PI},
              {"ended at 2 pi, face there", ZYL2PI, true, 1, ZYL2PI},
              {"side unknown", ZYL2PI, true, 0, ZYL2PI},
              {"leaving the seam", ZYL2PI, false, -1, ZYL2PI}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLPartImportedWorkingCurve previous, next;
    previous.PutWSurfaceForProjection(s->GetOneOfWorkingSurface(0));
    previous.PutInitFin(ZYLSurParam(row.endU, -5));
    next.PutMaterialSide(row.side);
    next.PutDataCurve(Line(ZYLMathPoint(5, 0, -5), row.alongSeam ? ZYLMathPoint(5, 0, 5) : ZYLMathPoint(4, 3, 5)),
                      ZYLPartImportedWorkingCurve::Initial, ZYLPartImportedWorkingCurve::Initial);
    next.ValuateWorkingCurveWithPrecedent(&previous);
    EXPECT_EQ(s->GetOneOfWorkingSurface(0), next.GetWSurfaceForProjection());
    EXPECT_DOUBLE_EQ(row.u, next.GetInitDeb().GetParamU());
    EXPECT_DOUBLE_EQ(-5.0, next.GetInitDeb().GetParamV());
  }
}

// At a pole every U is one point: the two solutions there are one init,
// and a run along the seam from a pole is taken, not put off; from
// elsewhere on the seam it still is.
TEST_F(WorkingCurvesTest, ARunAlongTheSeamFromAPoleStartsThere) {
  ZYLSurface* sphere = factory->CreateSphere(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                             ZYLMathVector(0, 1, 0), 5.0, ZYLSurLimits(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2));
  auto s = Grid({sphere}, 1, 1);
  const struct {
    const char* name;
    double start;  // on the meridian of U = 0, 0 at the south pole
    int found;
  } rows[] = {{"from the south pole", 0, 1}, {"from the equator", ZYLPIBY2, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLPartImportedWorkingCurve seam;
    seam.PutDataCurve(factory->CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, -1), ZYLMathVector(1, 0, 0),
                                            5.0, ZYLCrvLimits(row.start, ZYLPI)),
                      ZYLPartImportedWorkingCurve::Initial, ZYLPartImportedWorkingCurve::Initial);
    ASSERT_EQ(row.found, seam.ValuateFirstInit(s.get(), factory));
    if (row.found) {
      EXPECT_EQ(0, Index(*s, seam.GetWSurfaceForProjection()));
      EXPECT_NEAR(-ZYLPIBY2, seam.GetInitDeb().GetParamV(), 1e-6);
    }
  }
}

TEST_F(WorkingCurvesTest, AFartherPieceWithTwoSolutionsLeavesTheNearerInit) {
  // The start lies on a plane and 0.005 off the seam of a cylinder closed
  // on itself, where the cylinder has two solutions (the shifted point
  // decides for U = 0); the plane is nearer by more than the tolerance
  // whichever comes first.
  for (bool planeFirst : {true, false}) {
    SCOPED_TRACE(planeFirst ? "plane first" : "cylinder first");
    ZYLSurface* cylinder = factory->CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1),
                                                   ZYLMathVector(1, 0, 0), 5.0, ZYLSurLimits(0, -10, ZYL2PI, 10));
    ZYLSurface* plane = factory->CreatePlane(ZYLMathPoint(5.005, -10, -10), ZYLMathVector(0, 1, 0),
                                             ZYLMathVector(0, 0, 1), ZYLSurLimits(0, 0, 50, 20));
    auto s = Grid(planeFirst ? std::vector<ZYLSurface*>{plane, cylinder} : std::vector<ZYLSurface*>{cylinder, plane},
                  1, 2);
    ZYLPartImportedWorkingCurve wc;
    wc.PutDataCurve(Line(ZYLMathPoint(5.005, 0, 0), ZYLMathPoint(5.005, 15, 0)), ZYLPartImportedWorkingCurve::Initial,
                    ZYLPartImportedWorkingCurve::Initial);
    ASSERT_EQ(1, wc.ValuateFirstInit(s.get(), factory));
    ASSERT_TRUE(wc.GetWSurfaceForProjection());
    EXPECT_EQ(plane, wc.GetWSurfaceForProjection()->GetC2Surface());
    EXPECT_NEAR(10.0, wc.GetInitDeb().GetParamU(), 1e-6);
    EXPECT_NEAR(10.0, wc.GetInitDeb().GetParamV(), 1e-6);
  }
}

TEST_F(WorkingCurvesTest, CurvesThatGiveNoInit) {
  auto s = Grid({Square(0, 10, 0)}, 1, 1);
  const double tol = factory->GetResolution();
  struct Case {
    const char* name;
    ZYLMathPoint a, b;
  };
  const Case cases[] = {
      {"on no piece", ZYLMathPoint(50, 50, 50), ZYLMathPoint(60, 50, 50)},
      {"shorter than 10 tol", ZYLMathPoint(1, 1, 0), ZYLMathPoint(1 + 9 * tol, 1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLPartImportedWorkingCurve wc;
    wc.PutDataCurve(Line(c.a, c.b), ZYLPartImportedWorkingCurve::Initial, ZYLPartImportedWorkingCurve::Initial);
    EXPECT_EQ(0, wc.ValuateFirstInit(s.get(), factory));
  }
  // A curve whose start is off the piece but whose middle is on it.
  ZYLPartImportedWorkingCurve half;
  half.PutDataCurve(Line(ZYLMathPoint(-10, 5, 0), ZYLMathPoint(10, 5, 0)), ZYLPartImportedWorkingCurve::Initial,
                    ZYLPartImportedWorkingCurve::Initial);
  ASSERT_EQ(1, half.ValuateFirstInit(s.get(), factory));
  EXPECT_NEAR(0.0, half.GetInitDeb().GetParamU(), 1e-6);
  // No working surface at all is refused.
  ZYLPartImportedSurface empty;
  empty.PutSurfaceAndInterface(NULL_var, Impl(out));
  ZYLPartImportedWorkingCurve wc;
  wc.PutDataCurve(Line(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0)), ZYLPartImportedWorkingCurve::Initial,
                  ZYLPartImportedWorkingCurve::Initial);
  EXPECT_THROW(wc.ValuateFirstInit(&empty, factory), ZYLErrorException);
  EXPECT_TRUE(HasMessage("ZYLPartImportedWorkingCurve.Msg.ValuateFirstInit"));
}

TEST_F(WorkingCurvesTest, AContinuedCurveStartsWhereThePreviousEnds) {
  auto s = Grid({Square(0, 10, 0)}, 1, 1);
  ZYLPartImportedWorkingCurve first, next;
  first.PutDataCurve(Line(ZYLMathPoint(1, 1, 0), ZYLMathPoint(4, 1, 0)), ZYLPartImportedWorkingCurve::Initial,
                     ZYLPartImportedWorkingCurve::BrokenNotC2);
  ASSERT_EQ(1, first.ValuateFirstInit(s.get(), factory));
  first.PutInitFin(ZYLSurParam(4, 1));
  next.PutDataCurve(Line(ZYLMathPoint(4, 1, 0), ZYLMathPoint(4, 6, 0)), ZYLPartImportedWorkingCurve::Unknown,
                    ZYLPartImportedWorkingCurve::Initial);
  EXPECT_EQ(0, next.TestWorkingCurveValidity());
  next.ValuateWorkingCurveWithPrecedent(&first);
  EXPECT_EQ(first.GetWSurfaceForProjection(), next.GetWSurfaceForProjection());
  EXPECT_EQ(ZYLPartImportedWorkingCurve::BrokenNotC2, next.GetWCStatusDebut());
  EXPECT_EQ(ZYLPartImportedWorkingCurve::Initial, next.GetWCStatusFin());
  EXPECT_DOUBLE_EQ(4.0, next.GetInitDeb().GetParamU());
  EXPECT_EQ(1, next.TestWorkingCurveValidity());
}

TEST_F(WorkingCurvesTest, DeltaParamIsInfiniteWhereTheSpeedIsZero) {
  // At a cone's apex (radius 0 at v = 0) the speed along u is zero.
  ZYLSurface* cone = factory->CreateCone(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                         ZYLMathVector(0, 1, 0), 0.0, ZYLPI / 4, ZYLSurLimits(0, 0, ZYL2PI, 10));
  double du = 0, dv = 0;
  ZYLPartImportedWorkingCurve::GetDeltaParam(cone, ZYLSurParam(0, 0), 0.1, du, dv);
  EXPECT_EQ(ZYLGeoInfinite, du);
  EXPECT_NEAR(0.1 / std::sqrt(2.0), dv, 1e-12);
}

}  // namespace
