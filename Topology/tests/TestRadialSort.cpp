// Radial sort of edges leaving a vertex of the plane z = 0: the order
// both ways, few edges left unsorted, tangent edges of equal curvature in
// one class whatever the input order, edges given as edges (tangents in
// the tangent plane), and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLMathConstants.h"
#include "ZYLRadialSortOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

class RadialSortTest : public ::testing::Test {
 protected:
  // A p-line from the origin in the direction of angle degrees.
  ZYLPCurve* Ray(double degrees) {
    const double a = degrees * M_PI / 180.0;
    return factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(std::cos(a), std::sin(a)));
  }
  // The ids in the cyclic order from first, with the separability of each
  // step.
  static std::vector<int> Cycle(const ZYLRadialSortOperator& op, int first, std::vector<short>* separable = nullptr) {
    std::vector<int> ids{first};
    for (int i = 1; i < op.GetNumberOfEdges(); ++i) {
      short s = 9;
      ids.push_back(op.Next(ids.back(), &s));
      if (separable) separable->push_back(s);
    }
    return ids;
  }

  ZYLGeoFactoryKRN factory;
  PlanarFaces faces{factory};
  ZYLPlane* plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
};

TEST_F(RadialSortTest, FewEdgesStayInTheirOrder) {
  for (int count = 0; count <= 2; ++count) {
    ZYLRadialSortOperator op(plane);
    const double angles[] = {270, 90};
    for (int i = 0; i < count; ++i) op.AppendEdge(Ray(angles[i]), 1, ZYLCrvParam(0));
    EXPECT_EQ(op.Run(), 1) << count;
    std::vector<int> ids(static_cast<size_t>(count) + 1, -1);
    op.GetList(ids.data(), count);
    for (int i = 0; i < count; ++i) EXPECT_EQ(ids[static_cast<size_t>(i)], i);
    if (count == 2) {
      EXPECT_EQ(op.Next(1), 0);
    }
  }
}

TEST_F(RadialSortTest, FourEdgesBothWays) {
  const double angles[] = {90, 270, 0, 180};  // ids 0..3 in this order
  for (short ccw : {1, 0, -1}) {
    ZYLRadialSortOperator op(plane);
    op.SetCCW(ccw);
    for (double a : angles) op.AppendEdge(Ray(a), 1, ZYLCrvParam(0));
    EXPECT_EQ(op.Run(), 1);
    const std::vector<int> counterclockwise{2, 0, 3, 1}, clockwise{2, 1, 3, 0};
    EXPECT_EQ(Cycle(op, 2), ccw == 1 ? counterclockwise : clockwise) << ccw;
  }
}

// Two edges along 90 degrees (ids 0 and 1) cannot be told apart; a circle
// tangent to them (id 2, curvature 1) comes after them counterclockwise;
// 0 and 180 degrees around (ids 3 and 4). Every input order gives the
// same cycle and classes. The comparator used to merge classes inside the
// sort, with no strict order.
TEST_F(RadialSortTest, TangentEdgesOfEqualCurvatureShareAClassInAnyOrder) {
  ZYLPCurve* curves[5] = {Ray(90), Ray(90), factory.CreatePCircle(plane, ZYLSurParam(-1, 0), 1, ZYLCrvLimits(0, ZYL2PI)),
                          Ray(0), Ray(180)};
  std::vector<int> order{0, 1, 2, 3, 4};
  int permutations = 0;
  do {
    ZYLRadialSortOperator op(plane);
    for (int k : order) op.AppendEdge(curves[k], 1, ZYLCrvParam(0), &k);
    EXPECT_EQ(op.Run(), 0);
    std::vector<short> separable;
    const std::vector<int> cycle = Cycle(op, 3, &separable);
    const bool tangentFirst = cycle[1] == 0;
    const std::vector<int> expected{3, tangentFirst ? 0 : 1, tangentFirst ? 1 : 0, 2, 4};
    EXPECT_EQ(cycle, expected);
    EXPECT_EQ(separable, (std::vector<short>{1, 0, 1, 1}));
    short last = 0;
    EXPECT_EQ(op.Next(4, &last), 3);
    EXPECT_EQ(last, 1);
    ++permutations;
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_EQ(permutations, 120);
}

// Edges of a body, leaving or reaching the vertex, on edge curves: the
// tangents come from the tangent plane.
TEST_F(RadialSortTest, EdgesThroughTheTangentPlane) {
  std::vector<ZYLEdge*> edges;
  auto edge = [&](ZYLSurParam a, ZYLSurParam b) {
    ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreatePLine(plane, a, b));
    ZYLCXEdge* e = faces.body->CreateEdgeInContainer();
    e->SetStartVertex(dynamic_cast<ZYLCXVertex*>(faces.bodyItf->CreateVertex()->GetImpl()));
    e->SetEndVertex(dynamic_cast<ZYLCXVertex*>(faces.bodyItf->CreateVertex()->GetImpl()));
    e->SetCurve(curve, 1);
    e->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                    factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
    return dynamic_cast<ZYLEdge*>(e->GetCellInterface());
  };
  ZYLRadialSortOperator op(plane);
  EXPECT_EQ(op.AppendEdge(edge({0, 0}, {0, 1}), 1), 0);    // 90 degrees
  EXPECT_EQ(op.AppendEdge(edge({0, -1}, {0, 0}), -1), 1);  // arrives from 270 degrees
  EXPECT_EQ(op.AppendEdge(edge({0, 0}, {1, 0}), 1), 2);    // 0 degrees
  EXPECT_EQ(op.AppendEdge(edge({-1, 0}, {0, 0}), -1), 3);  // arrives from 180 degrees
  EXPECT_EQ(op.Run(), 1);
  EXPECT_EQ(Cycle(op, 2), (std::vector<int>{2, 0, 3, 1}));
  short orientation = 0;
  ZYLCrvParam param;
  EXPECT_NE(op.GetEdge(1, &orientation, &param), nullptr);
  EXPECT_EQ(orientation, -1);
  EXPECT_DOUBLE_EQ(param.GetParam(), 1.0);
}

TEST_F(RadialSortTest, Refusals) {
  ZYLRadialSortOperator op(plane);
  for (double a : {0.0, 120.0, 240.0}) op.AppendEdge(Ray(a), 1, ZYLCrvParam(0));
  const int id = 7;
  int ids[3] = {};
  const struct {
    const char* name;
    std::function<void()> call;
    uint32_t error;
  } rows[] = {
      {"next before run", [&] { op.Next(0); }, ZYLTopErrMissingObject},
      {"a null edge", [&] { op.AppendEdge(static_cast<ZYLEdge*>(nullptr), 1); }, ZYLTopErrMissingObject},
      {"a given id among implicit ones", [&] { op.AppendEdge(Ray(10), 1, ZYLCrvParam(0), &id); }, ZYLTopErrMissingObject},
      {"a null point on edge curve", [&] { op.AppendEdge(Ray(10), 1, static_cast<ZYLPointOnEdgeCurve*>(nullptr)); },
       ZYLTopErrMissingObject},
      {"a null list", [&] { op.GetList(nullptr, 3); }, ZYLTopErrMissingObject},
      {"a list too small", [&] { op.GetList(ids, 2); }, ZYLTopErrMissingObject},
  };
  for (const auto& row : rows) EXPECT_EQ(RaisedId(row.call), row.error) << row.name;
  EXPECT_EQ(op.Run(), 1);
  EXPECT_EQ(op.Next(2), 0);
  EXPECT_EQ(op.Next(0), 1);
  EXPECT_EQ(RaisedId([&] { op.Next(5); }), ZYLTopErrMissingObject);
  // Appending clears the sorted state until the next run.
  op.AppendEdge(Ray(60), 1, ZYLCrvParam(0));
  EXPECT_EQ(RaisedId([&] { op.Next(0); }), ZYLTopErrMissingObject);
  EXPECT_EQ(op.Run(), 1);
  EXPECT_EQ(op.Next(0), 3);
  // Explicit ids: repeated or missing ones refused.
  ZYLRadialSortOperator named(plane);
  named.AppendEdge(Ray(0), 1, ZYLCrvParam(0), &id);
  EXPECT_EQ(RaisedId([&] { named.AppendEdge(Ray(5), 1, ZYLCrvParam(0), &id); }), ZYLTopErrMissingObject);
  EXPECT_EQ(RaisedId([&] { named.AppendEdge(Ray(5), 1, ZYLCrvParam(0)); }), ZYLTopErrMissingObject);
  // A side other than 1 or -1.
  ZYLCXEdge* edge = faces.body->CreateEdgeInContainer();
  EXPECT_EQ(RaisedId([&] { named.AppendEdge(dynamic_cast<ZYLEdge*>(edge->GetCellInterface()), 0); }),
            ZYLTopErrUnknownOrientation);
  // No surface to sort on.
  ZYLRadialSortOperator bare(nullptr);
  for (double a : {0.0, 120.0, 240.0}) bare.AppendEdge(Ray(a), 1, ZYLCrvParam(0));
  EXPECT_EQ(RaisedId([&] { bare.Run(); }), ZYLTopErrMissingObject);
}

}  // namespace
