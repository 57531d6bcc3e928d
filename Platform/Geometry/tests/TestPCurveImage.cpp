#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "ZYLCylinder.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLKnotVector.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPCurve.h"
#include "ZYLPCurveImage.h"
#include "ZYLPlane.h"

namespace {

// Two views of the plane z = 0: parameters (x, y), and parameters
// (u, v) with x = 3 - v, y = u + 1 (target). The map from the first's
// parameters to the second's: u = y - 1, v = 3 - x.
struct ImageTest : ::testing::Test {
  ZYLGeoFactoryKRN factory;
  ZYLPlane* source = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLPlane* target = factory.CreatePlane(ZYLMathPoint(3, 1, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(-1, 0, 0));
  ZYLMathTransformation2D map{std::array<double, 6>{0, 1, -1, 0, -1, 3}.data()};

  // The image runs through the same points of space at the mapped parameters.
  void ExpectSamePoints(ZYLPCurve* from, ZYLPCurve* image, const ZYLMathTransformation1D& p) {
    const ZYLCrvLimits& l = from->GetLimits();
    for (double r : {0.0, 0.3, 0.8, 1.0}) {
      const double t = l.GetLow() + r * (l.GetHigh() - l.GetLow());
      EXPECT_LE(from->Eval(ZYLCrvParam(t)).DistanceTo(image->Eval(ZYLCrvParam(p * t))), 1e-12);
      EXPECT_TRUE(image->GetLimits().IsInside(ZYLCrvParam(p * t), 1e-12));
    }
  }
};

}  // namespace

TEST_F(ImageTest, LinesCirclesAndNurbsAreCarried) {
  ZYLPLine* line = factory.CreatePLine(source, ZYLSurParam(0.5, -1), ZYLSurParam(2, 3));
  ZYLPCircle* arc = factory.CreatePCircle(source, ZYLSurParam(1, 1), 0.5, ZYLCrvLimits(0.2, 2.5));
  ZYLKnotVector knots(2, {0.0, 1.0}, {3, 3});
  ZYLPNurbs* nurbs = factory.CreatePNurbs(source, knots, {{0, 0}, {1, 2}, {2, 0}}, {1, 0.5, 1});
  for (ZYLPCurve* c : std::initializer_list<ZYLPCurve*>{line, arc, nurbs}) {
    ZYLPCurve* image = nullptr;
    ZYLMathTransformation1D p;
    ASSERT_EQ(ZYLCreatePCurveImage(&factory, c, target, map, image, p), 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetSurface(), target);
    EXPECT_EQ(image->GetType(), c->GetType());
    ExpectSamePoints(c, image, p);
  }
}

TEST_F(ImageTest, CirclesNeedASimilarity) {
  // A shear of the parameters turns a circle into an ellipse.
  ZYLPlane* sheared = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(1, 1, 0));
  const double shear[6] = {1, -1, 0, 1, 0, 0};  // (x, y) -> (x - y, y)
  ZYLPCircle* arc = factory.CreatePCircle(source, ZYLSurParam(0, 0), 1, ZYLCrvLimits(0, 1));
  ZYLPCurve* image = arc;
  ZYLMathTransformation1D p;
  EXPECT_EQ(ZYLCreatePCurveImage(&factory, arc, sheared, ZYLMathTransformation2D(shear), image, p), 1);
  EXPECT_EQ(image, nullptr);
  // A cylinder unrolled onto itself turned by a quarter: u -> u + pi / 2.
  ZYLCylinder* cyl = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 1,
                                            ZYLSurLimits(0, -1, ZYL2PI, 1));
  ZYLCylinder* turned = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(0, -1, 0),
                                               1, ZYLSurLimits(0, -1, ZYL2PI, 1));
  const double quarter[6] = {1, 0, 0, 1, ZYLPIBY2, 0};
  ZYLPLine* around = factory.CreatePLine(cyl, ZYLSurParam(0, 0.5), 1, 0, ZYLCrvLimits(0, 3));
  ASSERT_EQ(ZYLCreatePCurveImage(&factory, around, turned, ZYLMathTransformation2D(quarter), image, p), 0);
  ExpectSamePoints(around, image, p);
  const double singular[6] = {1, 1, 1, 1, 0, 0};
  EXPECT_THROW(ZYLCreatePCurveImage(&factory, around, turned, ZYLMathTransformation2D(singular), image, p),
               ZYLErrorException);
}
