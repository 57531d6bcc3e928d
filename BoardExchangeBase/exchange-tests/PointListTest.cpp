/*
 * Checks how the IDF converter turns the wire of a sheet body into a flat list of numbers, and two
 * of its text and angle helpers. Each list test builds a body through the wire fixture, converts
 * one loop of it and compares the result as (x, y, angle) triples. The angle of a triple belongs
 * to the edge that ends at its point, so the first triple has angle 0 and a closed loop repeats
 * its start. Unit factor and board frame are set on the converter before the conversion they
 * affect.
 */
#include "ZYLIdfConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "WireBodyFixture.h"
#include "ZYLEllipse.h"

namespace {

struct Triple {
  double x, y, angle;
};

// The list counts from 1, so the first triple is elements 1 to 3; one or two numbers left over at
// the end would be dropped without a failure.
std::vector<Triple> Triples(const ZYLRawColldouble& iList) {
  std::vector<Triple> triples;
  for (int j = 1; j + 2 <= iList.Size(); j += 3) triples.push_back({iList[j], iList[j + 1], iList[j + 2]});
  return triples;
}

void ExpectTriples(const ZYLRawColldouble& iList, const std::vector<Triple>& iExpected) {
  const std::vector<Triple> got = Triples(iList);
  // Equal sizes are required before the loop indexes both vectors. A fatal assertion leaves this
  // helper only, so the calling test still goes on.
  ASSERT_EQ(got.size(), iExpected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, iExpected[i].x, 1e-9) << i;
    EXPECT_NEAR(got[i].y, iExpected[i].y, 1e-9) << i;
    EXPECT_NEAR(got[i].angle, iExpected[i].angle, 1e-9) << i;
  }
}

class PointListTest : public WireBodyTest {
 protected:
  // The converter overwrites its loop argument with the body's loop count, so it gets a local
  // copy. The list returned belongs to the caller.
  std::unique_ptr<ZYLRawColldouble> Loop(int iLoop = 1) {
    int loop = iLoop;
    return std::unique_ptr<ZYLRawColldouble>(converter.ConvertBodyToListOfPoint(bodyItf, ZYLMathTransformation(), loop));
  }
  ZYLIdfConverter converter;
};

TEST_F(PointListTest, ARectangleGivesItsCornersAndTheFirstAgain) {
  Polygon({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
  ExpectTriples(*Loop(), {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}, {0, 0, 0}});
  // In thousandths of an inch.
  converter.SetOutputUnitFactor(1000.0 / 25.4);
  // The second triple is the corner (100, 0): 100 * 1000 / 25.4 = 3937.007874.
  EXPECT_NEAR(Triples(*Loop())[1].x, 3937.007874, 1e-6);
}

TEST_F(PointListTest, ASlotSignsItsHalfCirclesByTravel) {
  // From (0, 0) right to (20, 0), round the right end up to (20, 10), back
  // to (0, 10) and round the left end down.
  ZYLCXVertex *a = Vertex(0, 0), *b = Vertex(20, 0), *c = Vertex(20, 10), *d = Vertex(0, 10);
  // The right arc has centre (20, 5) and radius 5 and runs from -90 to 90 degrees, that is from
  // (20, 0) to (20, 10): counter-clockwise, hence +180 at its end.
  Wire({Line(a, b), Arc(20, 5, 5, -M_PI / 2, M_PI / 2, b, c), Line(c, d), Arc(0, 5, 5, M_PI / 2, 3 * M_PI / 2, d, a)});
  ExpectTriples(*Loop(), {{0, 0, 0}, {20, 0, 0}, {20, 10, 180}, {0, 10, 0}, {0, 0, 180}});
  // Travelled the other way, the same slot turns clockwise.
  NewBody();
  a = Vertex(0, 0), b = Vertex(20, 0), c = Vertex(20, 10), d = Vertex(0, 10);
  // Orientation -1 makes the wire run each edge from its end to its start: the left arc, built
  // from d to a, is now travelled from (0, 0) to (0, 10) and counts -180.
  Wire({Arc(0, 5, 5, M_PI / 2, 3 * M_PI / 2, d, a), Line(c, d), Arc(20, 5, 5, -M_PI / 2, M_PI / 2, b, c), Line(a, b)},
       {-1, -1, -1, -1});
  ExpectTriples(*Loop(), {{0, 0, 0}, {0, 10, -180}, {20, 10, 0}, {20, 0, -180}, {0, 0, 0}});
}

TEST_F(PointListTest, AFullCircleIsTwoHalfCircles) {
  Circle(10, 20, 5);
  ExpectTriples(*Loop(), {{15, 20, 0}, {5, 20, 180}, {15, 20, 180}});
  // Its outer-loop candidate is the circle's top.
  std::unique_ptr<ZYLRawColldouble> circle = Loop();
  ZYLRawColldouble level;
  // Two points at y = 24. The circle's listed points lie at y = 20 only, but its top is at 20 + 5
  // = 25, so the second list must win.
  for (double v : {0.0, 24.0, 0.0, 30.0, 24.0, 0.0}) level.Append(v);
  ZYLListPtrZYLListOfDouble lists;
  lists.Append(&level);
  lists.Append(circle.get());
  EXPECT_EQ(converter.AnalyseListofDomain(lists), 2);
}

TEST_F(PointListTest, AnOtherCurveGivesItsInteriorSamplesThenItsEnd) {
  // The upper half of an ellipse 10 x 4 about the origin, from (10, 0) to
  // (-10, 0), closed by a line.
  ZYLCXVertex *a = Vertex(10, 0), *b = Vertex(-10, 0);
  ZYLEllipse* ellipse = factory.CreateEllipse(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                              10, 4, ZYLCrvLimits(0, M_PI));
  Wire({Edge(ellipse, a, b, 0, M_PI), Line(b, a)});
  const std::vector<Triple> points = Triples(*Loop());
  // The start, two interior samples at least, the ellipse's end and the line's end; this also
  // keeps the indexing from the back in range.
  ASSERT_GE(points.size(), 5u);
  EXPECT_NEAR(points.front().x, 10, 1e-9);
  EXPECT_NEAR(points[points.size() - 2].x, -10, 1e-9);  // the ellipse's end ...
  EXPECT_NEAR(points.back().x, 10, 1e-9);               // ... then the line's
  for (size_t i = 1; i + 2 < points.size(); ++i) {
    const Triple& p = points[i];
    EXPECT_EQ(p.angle, 0);
    EXPECT_NEAR(p.x * p.x / 100 + p.y * p.y / 16, 1.0, 1e-9) << i;
    EXPECT_GT(p.y, 1e-6) << "an interior point, not an end: " << i;
    EXPECT_LT(p.x, points[i - 1].x) << "in the order of travel: " << i;
  }
}

TEST_F(PointListTest, MissingLoopsGiveNoList) {
  Polygon({{0, 0}, {1, 0}, {1, 1}});
  int loop = 1;
  std::unique_ptr<ZYLRawColldouble> list(converter.ConvertBodyToListOfPoint(bodyItf, ZYLMathTransformation(), loop));
  EXPECT_NE(list, nullptr);
  EXPECT_EQ(loop, 1);  // the number of loops of the body
  loop = 2;
  EXPECT_EQ(converter.ConvertBodyToListOfPoint(bodyItf, ZYLMathTransformation(), loop), nullptr);
  // Set again because the call before may have changed it.
  loop = 1;
  EXPECT_EQ(converter.ConvertBodyToListOfPoint(nullptr, ZYLMathTransformation(), loop), nullptr);
}

TEST_F(PointListTest, PointsArePlacedAndTakenIntoTheBoardFrame) {
  Polygon({{0, 0}, {10, 0}, {10, 5}});
  // The board's sketch lies at (100, 0, 0) with axes y, -x; the loop is
  // placed 1 along z (off the board plane: kept all the same).
  const double origin[3] = {100, 0, 0}, first[3] = {0, 1, 0}, second[3] = {-1, 0, 0};
  converter.SetCoordinateTransfo(origin, first, second);
  double coefs[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1};
  int loop = 1;
  std::unique_ptr<ZYLRawColldouble> list(
      converter.ConvertBodyToListOfPoint(bodyItf, ZYLMathTransformation(coefs), loop));
  // The corner (10, 5) lies at (-90, 5) from the origin: 5 along y and 90 along -x, giving (5,
  // 90).
  ExpectTriples(*list, {{0, 100, 0}, {0, 90, 0}, {5, 90, 0}, {0, 100, 0}});
}

struct RotationCase {
  double ux, uy;
  bool down;
  double degrees;
};

TEST(ComponentRotation, TableOfAxes) {
  // The axis need not have length 1, a null axis counts as angle 0, and the flag for the lower
  // side adds 180: (0, 1) gives 90 above and 270 below.
  const RotationCase cases[] = {
      {1, 0, false, 0},       {0, 2, false, 90},    {-1, 0, false, 180},  {0, -1, false, -90},
      {1, 0, true, 180},      {0, 1, true, 270},    {0, 0, false, 0},     {0, 0, true, 180},
      // A cosine pushed past 1 by rounding stays a number.
      {1 + 1e-16, 1e-300, false, 0},
  };
  for (const RotationCase& c : cases) {
    const double got = ZYLIdfConverter::ComponentRotation(c.ux, c.uy, c.down);
    EXPECT_FALSE(std::isnan(got));
    EXPECT_NEAR(got, c.degrees, 1e-9) << c.ux << " " << c.uy << " " << c.down;
  }
}

TEST(QuotedField, NamesWithBlanksAreQuoted) {
  // A tab counts as a blank, an empty name stays empty without quotes, and inner double quotes
  // become single ones so that only the outer pair is left.
  const std::pair<std::string, std::string> cases[] = {
      {"U12", "U12"}, {"", ""}, {"Part 42", "\"Part 42\""}, {"A\tB", "\"A\tB\""}, {"say \"x\"", "\"say 'x'\""}};
  for (const auto& [text, written] : cases) EXPECT_EQ(ZYLIdfConverter::QuotedField(text), written) << text;
}

}  // namespace
