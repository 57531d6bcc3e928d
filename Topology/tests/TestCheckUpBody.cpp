// The body's own check-up rules: close vertices (the grid search against
// the walk by distance, the resolution limit, the ends of an open wire),
// the exemption list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "TestCubeBuilder.h"
#include "ZYLCXCloseVertexSearch.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLCheckAuthorization.h"
#include "ZYLGeoTolerance.h"
#include "ZYLKRNDebug.h"
#include "ZYLLine.h"

namespace {

// Tests the search for close vertices on its own, then the findings of whole body check-ups, then
// the exemption list. For the search, a plain walk over points sorted by distance gives the
// expected pairs, and the search must return the same list, order included. The body tests build
// geometry through the fixture's factory, run a reporter over the body and compare its findings by
// subject, keyword and persistent tags. The fixture turns the upward-link check on before each
// test that uses it and puts the earlier setting back afterwards.
int CountFindings(const ZYLCX_CHECKUP& reporter, const std::string& subject, const std::string& keyword) {
  return static_cast<int>(std::count_if(
      reporter.GetFindings().begin(), reporter.GetFindings().end(),
      [&](const ZYLCX_CHECKUP::Finding& f) { return f.subject == subject && f.keyword == keyword; }));
}

// The walk the grid stands for: points sorted by distance from the
// origin, each pair within the window examined once.
std::vector<std::pair<int32_t, int32_t>> WalkByDistance(const std::vector<ZYLMathPoint>& points, double res) {
  std::vector<int32_t> order(points.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
  const ZYLMathPoint origin(0, 0, 0);
  // Stable, so points at one distance keep their input order; the circle holds many near or exact
  // ties, and the order of the expected pairs depends on how they fall.
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return points[static_cast<size_t>(a)].DistanceTo(origin) < points[static_cast<size_t>(b)].DistanceTo(origin);
  });
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (size_t i = 0; i < order.size(); ++i)
    for (size_t j = i + 1; j < order.size(); ++j) {
      const ZYLMathPoint& a = points[static_cast<size_t>(order[i])];
      const ZYLMathPoint& b = points[static_cast<size_t>(order[j])];
      // Two points are at least as far apart as their distances from the origin differ, so once
      // that difference reaches res, no later point in the sorted order can be close to a. With
      // res 0.001, a at distance 0.1 and b at 0.1012 end the inner loop.
      if (!(b.DistanceTo(origin) - a.DistanceTo(origin) < res)) break;
      if (a.DistanceTo(b) < res) pairs.emplace_back(order[i], order[j]);
    }
  return pairs;
}

// The grid search finds the walk's pairs (at least minimum of them) in
// the walk's order, twice with one search object.
void ExpectTheWalksPairs(const std::vector<ZYLMathPoint>& points, double res, size_t minimum) {
  const auto expected = WalkByDistance(points, res);
  // Two empty lists would compare equal, so the points must first prove to hold enough pairs; the
  // bound is strict, and a minimum of 60 asks for 61.
  EXPECT_GT(expected.size(), minimum);
  ZYLCXCloseVertexSearch search;
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (int round = 0; round < 2; ++round) {
    // In the second round both pairs and the search object come in used: Run has to replace the
    // old pairs, not append to them, and let nothing from the first run change the result.
    search.Run(points, res, pairs);
    EXPECT_EQ(pairs, expected) << round;
  }
}

TEST(CloseVertexSearch, FindsThePairsOfTheWalkByDistanceInItsOrder) {
  const double res = 0.001;
  std::mt19937 random(49);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::vector<ZYLMathPoint> points;
  // Points on a circle around the origin (all at one distance), some
  // twins within the resolution, a cloud, and exact repeats.
  for (int i = 0; i < 400; ++i) {
    const double angle = 2 * M_PI * i / 400;
    points.emplace_back(2 * std::cos(angle), 2 * std::sin(angle), 0);
    // A twin lies about 0.00067 from its point, the root of 0.0006 squared plus 0.0003 squared,
    // and so under res; i from 0 to 399 gives 58 twins.
    if (i % 7 == 0) points.emplace_back(2 * std::cos(angle) + 0.0006, 2 * std::sin(angle), 0.0003);
  }
  for (int i = 0; i < 300; ++i) points.emplace_back(0.01 * unit(random), 0.01 * unit(random), 0.01 * unit(random));
  // Three equal points make three pairs at distance 0. With the 58 twins that is 61, enough to
  // pass the bound of 60 whatever the random cloud adds.
  points.push_back(points[5]);
  points.push_back(points[5]);
  std::shuffle(points.begin(), points.end(), random);
  ExpectTheWalksPairs(points, res, 60u);
}

TEST(CloseVertexSearch, PairsAcrossNeighbouringDistancesComeInTheWalksOrder) {
  // Rings around the origin a third of the resolution apart (pairs within
  // a ring and across rings, whose distances interleave in the walk), a
  // sphere, points on the axes' planes at negative coordinates, a lump
  // inside one cell, and points of one ring repeated.
  const double res = 0.001;
  std::mt19937 random(1231);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::vector<ZYLMathPoint> points;
  for (int ring = 0; ring < 5; ++ring)
    for (int i = 0; i < 700; ++i) {
      // At radius 0.1 a step of 1/700 turn is about 0.0009, just under res, so each point pairs
      // with both neighbours in its ring. Five rings of 700 give 3500 such pairs, which alone pass
      // the bound of 3000.
      const double angle = 2 * M_PI * i / 700 + 0.0001 * ring, radius = 0.1 + ring * res / 3;
      points.emplace_back(radius * std::cos(angle), radius * std::sin(angle), ring % 2 ? -0.0002 : 0.0);
    }
  for (int i = 0; i < 400; ++i) {
    const ZYLMathVector v(unit(random), unit(random), unit(random));
    const double length = v.Norm();
    // Short vectors are dropped before the division by length, which a zero vector would turn into
    // coordinates that are not numbers; the sphere may thus get fewer than 400 points.
    if (length < 0.1) continue;
    points.emplace_back(0.05 * v.GetX() / length, 0.05 * v.GetY() / length, 0.05 * v.GetZ() / length);
  }
  for (int i = 0; i < 60; ++i) points.emplace_back(-0.3, 0.4 * res * unit(random), -0.3 + 0.4 * res * unit(random));
  // The lump spans 0.0002 in x and in z, a diagonal of about 0.00028, so its 40 points are all
  // close to one another: 780 pairs.
  for (int i = 0; i < 40; ++i) points.emplace_back(0.7 + 0.1 * res * unit(random), 0.7, 0.1 * res * unit(random));
  for (int i = 0; i < 700; i += 50) points.push_back(points[static_cast<size_t>(i)]);
  std::shuffle(points.begin(), points.end(), random);
  ExpectTheWalksPairs(points, res, 3000u);
}

TEST(CloseVertexSearch, APairExactlyOneResolutionApartIsNotClose) {
  ZYLCXCloseVertexSearch search;
  std::vector<std::pair<int32_t, int32_t>> pairs;
  // With one x at 0 the difference is the very double given as the resolution, free of rounding,
  // so this tests that the comparison is strict.
  search.Run({ZYLMathPoint(0, 1, 1), ZYLMathPoint(0.001, 1, 1)}, 0.001, pairs);
  EXPECT_TRUE(pairs.empty());
  search.Run({ZYLMathPoint(0, 1, 1), ZYLMathPoint(0.000999, 1, 1)}, 0.001, pairs);
  EXPECT_EQ(pairs, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}}));
}

// TearDown runs before the members are destroyed, so the factory and what it still holds go away
// with the earlier setting already back in force.
class CheckUpBodyTest : public ::testing::Test {
 protected:
  void SetUp() override { _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1); }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }
  ZYLGeoFactoryKRN factory;

 private:
  int _previousCheck = 0;
};

TEST_F(CheckUpBodyTest, VerticesJustCloserThanTheResolutionAreReportedOnce) {
  struct Row {
    double x;
    int identical;
  };
  for (const Row row : {Row{ZYLGeoResolution, 0}, Row{0.999 * ZYLGeoResolution, 1}}) {
    Cube cube(factory);
    // Puts vertex 7 beside vertex 6, which lies at (0, 1, 1): they differ in x alone, so row.x is
    // their distance. Each row needs its own cube because the vertex is changed.
    cube.vertices[7]->SetPoint(factory.CreateCartesianPoint(ZYLMathPoint(row.x, 1, 1)), 1);
    ZYLCX_CHECKUP reporter("close", 0);
    reporter.Generate(cube.body);
    EXPECT_EQ(CountFindings(reporter, "Body", "IdenticalVertex"), row.identical) << row.x;
    for (const ZYLCX_CHECKUP::Finding& f : reporter.GetFindings())
      if (f.keyword == "IdenticalVertex") {
        // On the vertex nearer the origin, the other first, its point.
        EXPECT_EQ(f.object, cube.vertices[6]->GetPersistentTag());
        EXPECT_EQ(f.related, (std::vector<uint32_t>{cube.vertices[7]->GetPersistentTag(),
                                                    cube.vertices[6]->GetPersistentTag()}));
        EXPECT_EQ(f.strings, (std::vector<std::string>{"0", "1", "1"}));
      }
  }
}

TEST_F(CheckUpBodyTest, AnOpenWireWithCloseEndsIsOneWarningOnTheWire) {
  Cube cube(factory);
  ZYLCXBody* body = cube.body;
  const ZYLMathPoint points[3] = {ZYLMathPoint(5, 0, 0), ZYLMathPoint(6, 0, 0), ZYLMathPoint(5.0005, 0, 0)};
  ZYLCXVertex* vertices[3];
  for (int i = 0; i < 3; ++i) {
    vertices[i] = body->CreateVertexInContainer();
    vertices[i]->SetPoint(factory.CreateCartesianPoint(points[i]), 1);
  }
  ZYLCXWire* wire = body->CreateWireInContainer();
  for (int i = 0; i < 2; ++i) {
    ZYLCXEdge* edge = body->CreateEdgeInContainer();
    edge->SetStartVertex(vertices[i]);
    edge->SetEndVertex(vertices[i + 1]);
    ZYLEdgeCurve* curve = factory.CreateSimCurve(factory.CreateLine(points[i], points[i + 1]));
    edge->SetCurve(curve, 1);
    // The line is parametrised by length, so the end points sit at 1 on the first edge and 0.9995
    // on the second.
    const double length = points[i].DistanceTo(points[i + 1]);
    edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                       factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(length)));
    wire->AddCellImpl(edge, 1);
  }
  body->AddDomainImpl(wire);
  ZYLCX_CHECKUP reporter("open wire", 0);
  reporter.Generate(body);
  EXPECT_EQ(CountFindings(reporter, "GeometryOpenWire", "Coincident"), 1);
  // The wire's ends are also two close vertices of the body, 0.0005 apart, yet the vertex rule
  // stays silent: the closeness is told once, on the wire.
  EXPECT_EQ(CountFindings(reporter, "Body", "IdenticalVertex"), 0);
  for (const ZYLCX_CHECKUP::Finding& f : reporter.GetFindings())
    if (f.subject == "GeometryOpenWire") {
      EXPECT_EQ(f.object, wire->GetPersistentTag());
      ASSERT_EQ(f.related.size(), 4u);
      EXPECT_EQ(f.related[0], vertices[0]->GetPersistentTag());
      EXPECT_EQ(f.related[1], vertices[2]->GetPersistentTag());
      EXPECT_NE(f.related[2], 0u);
      EXPECT_NE(f.related[3], 0u);
    }
}

TEST_F(CheckUpBodyTest, ErasingTheFirstOfThreeLeavesTheThirdAtIndexZero) {
  ZYLBody* bodies[3] = {factory.CreateBody(), factory.CreateBody(), factory.CreateBody()};
  // The list is reached through static calls and may hold entries from elsewhere, so counts and
  // indices are compared with values read here, not with fixed numbers.
  const int before = ZYLCheckAuthorization::Count();
  for (ZYLBody* body : bodies) EXPECT_EQ(ZYLCheckAuthorization::Add(body), 0);
  const int first = ZYLCheckAuthorization::IsIn(bodies[0]);
  EXPECT_EQ(ZYLCheckAuthorization::EraseBody(bodies[0]), first);
  EXPECT_EQ(ZYLCheckAuthorization::IsIn(bodies[0]), -1);
  // The last entry moves into the freed place, so the order of the list is not kept and an index
  // read before an erase may name another body after it.
  EXPECT_EQ(ZYLCheckAuthorization::IsIn(bodies[2]), first);
  EXPECT_EQ(ZYLCheckAuthorization::EraseBody(bodies[0]), -1);
  for (ZYLBody* body : bodies) ZYLCheckAuthorization::EraseBody(body);
  EXPECT_EQ(ZYLCheckAuthorization::Count(), before);
}

TEST_F(CheckUpBodyTest, ADeletedBodyLeavesNoEntry) {
  ZYLBody* body = factory.CreateBody();
  // The same body is entered twice: the list keeps duplicates, and removing the body has to take
  // out both entries, hence the count less 2.
  ZYLCheckAuthorization::Add(body);
  ZYLCheckAuthorization::Add(body);
  const int before = ZYLCheckAuthorization::Count();
  factory.Remove(body);
  EXPECT_EQ(ZYLCheckAuthorization::Count(), before - 2);
  // A new body, wherever it lands, is not exempt.
  EXPECT_EQ(ZYLCheckAuthorization::IsIn(factory.CreateBody()), -1);
}

}  // namespace
