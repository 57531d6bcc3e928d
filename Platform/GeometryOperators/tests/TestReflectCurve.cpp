// Reflect curves: the rulings of a cylinder and a cone where the normal
// makes the angle with the direction, against their closed forms; none on
// a plane or a sphere.
#include <cmath>
#include <vector>

#include "GeoOpTestSupport.h"
#include "ZYLCurve.h"
#include "ZYLCylinder.h"
#include "ZYLElementarySurface.h"
#include "ZYLPlane.h"
#include "ZYLReflectCurve.h"

namespace {

constexpr double kDegree = M_PI / 180;

// Each curve's ends and its normal's angle with the direction there.
void ExpectRulingsAt(ZYLSurface* iSurface, const std::vector<ZYLCurve*>& iCurves, const ZYLMathVector& iDirection,
                     double iAngle) {
  for (ZYLCurve* curve : iCurves) {
    const ZYLCrvLimits limits = curve->GetLimits();
    for (double t : {limits.GetLow(), 0.5 * (limits.GetLow() + limits.GetHigh()), limits.GetHigh()}) {
      const ZYLMathPoint point = curve->Eval(ZYLCrvParam(t));
      const ZYLSurParam on = [&] {
        // The point's parameters, found back on the ruling's U.
        double best = 1e300, bestU = 0, bestV = 0;
        for (int i = 0; i <= 3600; ++i)
          for (double v : {-5.0, 0.0, 5.0, 10.0}) {
            const double u = i * (2 * M_PI / 3600);
            const ZYLMathPoint candidate = iSurface->EvalPointAt(u, v);
            const double d = (candidate - point).Norm();
            if (d < best) best = d, bestU = u, bestV = v;
          }
        return ZYLSurParam(bestU, bestV);
      }();
      const ZYLMathVector normal = iSurface->EvalNormal(on);
      EXPECT_NEAR(std::acos(normal * iDirection), iAngle, 2e-3);
    }
  }
}

}  // namespace

TEST(ReflectCurve, CylinderAndConeRulingsWhereTheNormalMakesTheAngle) {
  ZYLGeoFactoryKRN factory;
  const ZYLMathVector up(0, 0, 1);
  const double angle = M_PI / 2 - 5 * kDegree;
  // A cylinder of radius 2 along x, from x = 0 to 10: the normal (0, cos
  // u, sin u) meets up at 85 degrees where sin u = sin 5 degrees.
  ZYLCylinder* cylinder = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                                 2.0, ZYLSurLimits(0, 0, 2 * M_PI, 10));
  std::vector<ZYLCurve*> curves;
  ASSERT_EQ(CreateReflectCurve(&factory, cylinder, ZYLSurLimits(0, 0, 2 * M_PI, 10), up, angle, curves), 2);
  // The rulings at 5 and 175 degrees from y (-5 and -175 with a normal
  // turned inwards), one each side of the axis.
  const double z = curves[0]->Eval(ZYLCrvParam(curves[0]->GetLimits().GetLow())).GetZ();
  EXPECT_NEAR(std::abs(z), 2 * std::sin(5 * kDegree), 1e-9);
  for (size_t i = 0; i < curves.size(); ++i) {
    const ZYLCrvLimits limits = curves[i]->GetLimits();
    const ZYLMathPoint start = curves[i]->Eval(ZYLCrvParam(limits.GetLow()));
    const ZYLMathPoint end = curves[i]->Eval(ZYLCrvParam(limits.GetHigh()));
    EXPECT_NEAR(start.GetZ(), z, 1e-9);
    EXPECT_NEAR(std::abs(start.GetY()), 2 * std::cos(5 * kDegree), 1e-9);
    EXPECT_NEAR(start.GetX(), 0.0, 1e-9);
    EXPECT_NEAR(end.GetX(), 10.0, 1e-9);
    EXPECT_NEAR(end.GetZ(), start.GetZ(), 1e-9);
  }
  // Along the axis no normal makes 85 degrees with it.
  curves.clear();
  EXPECT_EQ(CreateReflectCurve(&factory, cylinder, ZYLSurLimits(0, 0, 2 * M_PI, 10), ZYLMathVector(1, 0, 0), angle,
                               curves),
            0);
  // A cone about z of half-angle 30 degrees: its normal makes 60 or 120
  // degrees with z all round, so 60 degrees gives none of the rulings a
  // direction across the axis would, and the direction y picks two.
  ZYLCone* cone = factory.CreateCone(ZYLMathPoint(0, 0, 0), up, ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 1.0,
                                     30 * kDegree, ZYLSurLimits(0, 0, 2 * M_PI, 5));
  curves.clear();
  const ZYLMathVector across(0, 1, 0);
  const int made = CreateReflectCurve(&factory, cone, ZYLSurLimits(0, 0, 2 * M_PI, 5), across, 80 * kDegree, curves);
  EXPECT_EQ(made, 2);
  ExpectRulingsAt(cone, curves, across, 80 * kDegree);
}

TEST(ReflectCurve, PlanesSpheresAndBadInputGiveNone) {
  ZYLGeoFactoryKRN factory;
  const ZYLMathVector up(0, 0, 1);
  std::vector<ZYLCurve*> curves;
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1),
                                        ZYLSurLimits(0, 0, 1, 1));
  EXPECT_EQ(CreateReflectCurve(&factory, plane, ZYLSurLimits(0, 0, 1, 1), up, M_PI / 2 - 0.1, curves), 0);
  ZYLSphere* sphere = factory.CreateSphere(ZYLMathPoint(0, 0, 0), up, ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                           3.0, ZYLSurLimits(0, -M_PI / 2, 2 * M_PI, M_PI / 2));
  EXPECT_EQ(CreateReflectCurve(&factory, sphere, ZYLSurLimits(0, -M_PI / 2, 2 * M_PI, M_PI / 2), up, 1.0, curves), 0);
  ZYLCylinder* cylinder = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                                 2.0, ZYLSurLimits(0, 0, 2 * M_PI, 10));
  EXPECT_EQ(CreateReflectCurve(nullptr, cylinder, ZYLSurLimits(0, 0, 2 * M_PI, 10), up, 1.0, curves), 0);
  EXPECT_EQ(CreateReflectCurve(&factory, cylinder, ZYLSurLimits(0, 0, 2 * M_PI, 10), ZYLMathVector(0, 0, 0), 1.0,
                               curves),
            0);
  EXPECT_EQ(CreateReflectCurve(&factory, cylinder, ZYLSurLimits(0, 0, 2 * M_PI, 1e300), up, 1.0, curves), 0);
  EXPECT_TRUE(curves.empty());
}
