// Closure answers kept on the geometry: curves closed by their own query
// or within the factory's resolution, surfaces closed along U or V.
#include <gtest/gtest.h>

#include <cmath>

#include "ZYLCircle.h"
#include "ZYLCylinder.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLPlane.h"
#include "ZYLSimplifyCloseOperator.h"
#include "ZYLSubdParameters.h"

namespace {

// A factory whose resolution (10 of the platform's) is coarser than what
// the curves use for their own closure query.
constexpr double kResolution = 10 * ZYLGeoResolution;

class SimplifyCloseTest : public ::testing::Test {
 protected:
  SimplifyCloseTest() : factory(kResolution), run(&factory) {}
  // An arc of radius 1 whose ends lie gap apart.
  ZYLCircle* Arc(double gap) {
    const double delta = 2 * std::asin(gap / 2);
    return factory.CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 1.0,
                                ZYLCrvLimits(ZYLCrvParam(0), ZYLCrvParam(2 * M_PI - delta)));
  }
  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run;
};

TEST_F(SimplifyCloseTest, CurvesClosedWithinTheResolution) {
  ZYLSimplifyCloseOperator closure;
  struct Case {
    const char* name;
    double gap;
    int closed;
  };
  const Case cases[] = {{"full circle", 0.0, 1},
                        {"ends half a resolution apart", 0.5 * kResolution, 1},
                        {"ends two resolutions apart", 2 * kResolution, 0}};
  for (const Case& c : cases) {
    ZYLCircle* arc = Arc(c.gap);
    EXPECT_EQ(closure.IsClosed(arc), c.closed) << c.name;
    EXPECT_EQ(closure.IsClosed(arc), c.closed) << c.name << " (kept answer)";
  }
}

TEST_F(SimplifyCloseTest, KeptAnswerIsReadBackAndRemovedWithTheOperator) {
  ZYLCircle* arc = Arc(0.5 * kResolution);
  const int before = [&] {
    int n = 0;
    for (int key = 1; key < 10000; ++key) {
      int size = 0;
      n += arc->GetAttribute(key, size) != nullptr;
    }
    return n;
  }();
  {
    ZYLSimplifyCloseOperator closure;
    EXPECT_EQ(closure.IsClosed(arc), 1);
    // Another operator answers on its own key.
    ZYLSimplifyCloseOperator other;
    EXPECT_EQ(other.IsClosed(arc), 1);
  }
  int after = 0;
  for (int key = 1; key < 10000; ++key) {
    int size = 0;
    after += arc->GetAttribute(key, size) != nullptr;
  }
  EXPECT_EQ(after, before);
}

TEST_F(SimplifyCloseTest, SurfacesAlongUAndV) {
  ZYLSimplifyCloseOperator closure;
  ZYLCylinder* cylinder = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                                 1.0, ZYLSurLimits(0, 0, 2 * M_PI, 1));
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  EXPECT_EQ(closure.IsClosedU(cylinder), 1);
  EXPECT_EQ(closure.IsClosedV(cylinder), 0);
  EXPECT_EQ(closure.IsClosedV(cylinder), 0);
  EXPECT_EQ(closure.IsClosedU(plane), 0);
  EXPECT_EQ(closure.IsClosedV(plane), 0);
}

TEST_F(SimplifyCloseTest, AnsweredCurveRemovedBeforeTheOperator) {
  // The operator's hold keeps the removed curve whole until it lets go
  // (AddressSanitizer would catch a write on a freed curve).
  auto closure = std::make_unique<ZYLSimplifyCloseOperator>();
  ZYLCircle* arc = Arc(2 * kResolution);
  EXPECT_EQ(closure->IsClosed(arc), 0);
  factory.GetRootContainer()->Remove(arc);
  closure.reset();
}

}  // namespace
