// A curve against a circle: the crossings of lines and of other curves
// (sampled) with a circle in the plane z = 0, against their closed forms.
#include <cmath>
#include <memory>
#include <vector>

#include "GeoOpTestSupport.h"
#include "ZYLCircle.h"
#include "ZYLEllipse.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLLine.h"

namespace {

// Collects the solutions in the order the operator yields them. The operator is destroyed on
// return, so the points are gathered by value in the vector, which stays empty when nothing meets.
std::vector<ZYLMathPoint> Meetings(ZYLGeoFactoryKRN& iFactory, ZYLCurve* iCurve, ZYLCircle* iCircle) {
  std::unique_ptr<ZYLIntersectionCrvCircle> meet(ZYLDynCreateIntersection(&iFactory, iCurve, iCircle));
  std::vector<ZYLMathPoint> points;
  // BeginningSolution only rewinds; NextSolution must succeed before GetPoint is read, so the
  // first point comes after the first step.
  for (meet->BeginningSolution(); meet->NextSolution();) points.push_back(meet->GetPoint());
  return points;
}

}  // namespace

TEST(IntersectionCrvCircle, CrossingsLieOnTheCircleInCurveOrder) {
  ZYLGeoFactoryKRN factory;
  const ZYLMathVector x(1, 0, 0), y(0, 1, 0);
  ZYLCircle* circle = factory.CreateCircle(ZYLMathPoint(0, 0, 0), x, y, 2.0, ZYLCrvLimits(0, ZYL2PI));
  // Covers y >= 0 only, so a line at y = -1, which would cut the full circle twice, must give no
  // points here.
  ZYLCircle* upperHalf = factory.CreateCircle(ZYLMathPoint(0, 0, 0), x, y, 2.0, ZYLCrvLimits(0, ZYL2PI / 2));
  // At distance 1 from the centre of a circle of radius 2, the half chord is sqrt(4 - 1).
  const double s = std::sqrt(3.0);
  const struct {
    const char* name;
    ZYLCurve* curve;
    ZYLCircle* circle;
    // Listed in the order the curve runs. The circle about (2, 0) starts at (4, 0), so it meets
    // (1, s) at 120 degrees and (1, -s) at 240. For the ellipse, x²/9 + y² = 1 and x² + y² = 4
    // give x² = 27/8 and y² = 5/8; its half range keeps only the two crossings with y > 0.
    std::vector<ZYLMathPoint> expected;
  } rows[] = {
      {"a line through the centre", factory.CreateLine(ZYLMathPoint(-5, 0, 0), ZYLMathPoint(5, 0, 0)), circle,
       {ZYLMathPoint(-2, 0, 0), ZYLMathPoint(2, 0, 0)}},
      {"a line ending inside", factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(0, -5, 0)), circle,
       {ZYLMathPoint(0, -2, 0)}},
      {"a line of another plane through the circle", factory.CreateLine(ZYLMathPoint(2, 0, -1), ZYLMathPoint(2, 0, 1)),
       circle, {ZYLMathPoint(2, 0, 0)}},
      {"a line over the circle", factory.CreateLine(ZYLMathPoint(-5, 0, 1), ZYLMathPoint(5, 0, 1)), circle, {}},
      {"a line y = 1 against the upper half",
       factory.CreateLine(ZYLMathPoint(-5, 1, 0), ZYLMathPoint(5, 1, 0)), upperHalf,
       {ZYLMathPoint(-s, 1, 0), ZYLMathPoint(s, 1, 0)}},
      {"a line y = -1 against the upper half",
       factory.CreateLine(ZYLMathPoint(-5, -1, 0), ZYLMathPoint(5, -1, 0)), upperHalf, {}},
      {"a circle of radius 2 about (2, 0)",
       factory.CreateCircle(ZYLMathPoint(2, 0, 0), x, y, 2.0, ZYLCrvLimits(0, ZYL2PI)), circle,
       {ZYLMathPoint(1, s, 0), ZYLMathPoint(1, -s, 0)}},
      {"an ellipse 3 x 1", factory.CreateEllipse(ZYLMathPoint(0, 0, 0), x, y, 3.0, 1.0, ZYLCrvLimits(0, ZYL2PI / 2)),
       circle, {ZYLMathPoint(std::sqrt(27.0 / 8), std::sqrt(5.0 / 8), 0), ZYLMathPoint(-std::sqrt(27.0 / 8), std::sqrt(5.0 / 8), 0)}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<ZYLMathPoint> found = Meetings(factory, row.curve, row.circle);
    // A wrong count ends the test here, before the loop could index past the expected points.
    ASSERT_EQ(found.size(), row.expected.size());
    // Points are paired by index, so right points in the wrong order also fail.
    for (size_t i = 0; i < found.size(); ++i) EXPECT_LT(found[i].DistanceTo(row.expected[i]), 1e-9);
  }
  // Limits restrict the curve; a null operand is refused.
  ZYLLine* line = factory.CreateLine(ZYLMathPoint(-5, 0, 0), ZYLMathPoint(5, 0, 0));
  // Unlike in Meetings, Run is called explicitly here, after the limits are set.
  std::unique_ptr<ZYLIntersectionCrvCircle> part(ZYLDynCreateIntersection(&factory, line, circle, 1));
  // The line starts at x = -5 and its parameter is a length, so the crossings lie at 3 and 7; only
  // 7, the point (2, 0, 0), falls within 6.5 to 7.5.
  part->SetLimits(ZYLCrvLimits(6.5, 7.5));
  part->Run();
  ASSERT_EQ(part->GetNumberOfSolutions(), 1);
  part->BeginningSolution();
  part->NextSolution();
  EXPECT_LT(part->GetPoint().DistanceTo(ZYLMathPoint(2, 0, 0)), 1e-9);
  EXPECT_EQ(RaisedKey([&] { ZYLDynCreateIntersection(&factory, nullptr, circle); }, "ZYLGeoOpInError"), "InvalidInput");
}
