// Two subdivision faces intersected: the same surface object gives a pair
// of complete confused faces without any operator; two plane objects of
// one plane give the identical pair with a 2D transformation each; two
// crossing planes give one pair of intersection edges with their signs; a
// plane through a cylinder gives the closed circle in two halves. The
// confusion zone of two overlapping coplanar squares is checked before
// anything is made. No operator outlives a call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCylinder.h"
#include "ZYLPCurve.h"
#include "ZYLIdenticalSurSur.h"
#include "ZYLIntersectionSurSur.h"
#include "ZYLMathTransformation2D.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedFace.h"
#include "ZYLSubdConfusedLoop.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

using IE = ZYLSubdIntersectionEdge;

class FaceIntersectionTest : public ::testing::Test {
 protected:
  void SetUp() override { run.Get().SetActiveBody(faces.body); }
  void TearDown() override {
    for (IE* edge : edges) edge->SetInter(nullptr);
    for (IE* edge : edges) {
      edge->Isolate();
      delete edge;
    }
    for (ZYLSubdConfusedFace* face : confused) delete face;
  }
  static ZYLSubdFaceSurface* Subd(ZYLFace* face) { return dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSubdFace(); }
  ZYLPlane* Plane(double z, const ZYLMathVector& du, const ZYLMathVector& dv) {
    return faces.Plane(ZYLMathPoint(0, 0, z), du, dv);
  }
  ZYLSubdFaceSurface* Square(ZYLSurface* surface, double low, double high) {
    return Subd(faces.Face(surface, {{1, {{low, low}, {high, low}, {high, high}, {low, high}}}}));
  }
  static int64_t LiveOperators() {
    return ZYLIdenticalSurSur::cganew.nballoc - ZYLIdenticalSurSur::cganew.nbfree + ZYLIntersectionSurSur::cganew.nballoc -
           ZYLIntersectionSurSur::cganew.nbfree;
  }
  // Intersects face with other; what comes back is kept for the end.
  std::vector<ZYLSubdOccurence*> Meet(ZYLSubdFace* face, ZYLSubdFace* other, uint32_t* raised = nullptr) {
    ZYLSubdArrayOccurenceP results(4);
    const uint32_t id = RaisedId([&] { face->IsIntersectedByFace(other, &results); });
    if (raised) *raised = id;
    else EXPECT_EQ(id, 0u);
    std::vector<ZYLSubdOccurence*> found;
    for (int32_t i = 0; i < results.GetCount(); ++i) {
      ZYLSubdOccurence* result = results[i];
      found.push_back(result);
      if (auto* edge = dynamic_cast<IE*>(result)) {
        edges.push_back(edge);
        if (edge->GetInter()) edges.push_back(edge->GetInter());
      } else if (auto* face2 = dynamic_cast<ZYLSubdConfusedFace*>(result)) {
        confused.push_back(face2);
        if (auto* partner = dynamic_cast<ZYLSubdConfusedFace*>(face2->GetConfusedFace())) confused.push_back(partner);
      }
    }
    return found;
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  std::vector<IE*> edges;
  std::vector<ZYLSubdConfusedFace*> confused;
};

TEST_F(FaceIntersectionTest, FacesOfOneSurfaceObjectMakeACompletePairWithoutOperator) {
  ZYLPlane* plane = Plane(0, ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLSubdFace* f = Square(plane, 0, 2);
  ZYLSubdFace* g = Square(plane, 1, 3);
  const int64_t made = ZYLIdenticalSurSur::cganew.nballoc + ZYLIntersectionSurSur::cganew.nballoc;
  const std::vector<ZYLSubdOccurence*> found = Meet(f, g);
  EXPECT_EQ(ZYLIdenticalSurSur::cganew.nballoc + ZYLIntersectionSurSur::cganew.nballoc, made);
  ASSERT_EQ(found.size(), 1u);
  auto* c2 = dynamic_cast<ZYLSubdConfusedFace*>(found[0]);
  ASSERT_NE(c2, nullptr);
  auto* c1 = dynamic_cast<ZYLSubdConfusedFace*>(c2->GetConfusedFace());
  ASSERT_NE(c1, nullptr);
  EXPECT_EQ(c1->GetConfusedFace(), c2);
  for (ZYLSubdConfusedFace* c : {c1, c2}) {
    EXPECT_EQ(c->GetSupportSurface(), plane);
    EXPECT_EQ(c->GetComplete(), ZYLSubdTrue);
    EXPECT_EQ(c->GetOriVsClass(), ZYLSubdTrue);
    EXPECT_EQ(c->RetrieveTransfo2D(), nullptr);
  }
  EXPECT_EQ(c2->RetrieveConfusionRelativeOri(), ZYLSubdTrue);
}

// Two plane objects of one plane, the second facing the same way or the
// other way: the identical pair, each face with its own transformation.
TEST_F(FaceIntersectionTest, IdenticalPlanesMakeAPairHoldingOneTransformationEach) {
  const struct {
    const char* name;
    ZYLMathVector du, dv;
    ZYLSubdBoolean relative;
  } rows[] = {{"same normal", {1, 0, 0}, {0, 1, 0}, ZYLSubdTrue},
              {"opposite normal", {0, 1, 0}, {1, 0, 0}, ZYLSubdFalse}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLPlane* mine = Plane(0, ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLPlane* its = Plane(0, row.du, row.dv);
    const int64_t live = LiveOperators();
    const std::vector<ZYLSubdOccurence*> found = Meet(Square(mine, 0, 2), Square(its, 1, 3));
    EXPECT_EQ(LiveOperators(), live);
    ASSERT_EQ(found.size(), 1u);
    auto* c2 = dynamic_cast<ZYLSubdConfusedFace*>(found[0]);
    ASSERT_NE(c2, nullptr);
    auto* c1 = dynamic_cast<ZYLSubdConfusedFace*>(c2->GetConfusedFace());
    ASSERT_NE(c1, nullptr);
    EXPECT_EQ(c1->GetSupportSurface(), mine);
    EXPECT_EQ(c2->GetSupportSurface(), its);
    EXPECT_EQ(c1->GetOriVsClass(), ZYLSubdTrue);
    EXPECT_EQ(c2->GetOriVsClass(), row.relative);
    EXPECT_EQ(c2->RetrieveConfusionRelativeOri(), row.relative);
    for (ZYLSubdConfusedFace* c : {c1, c2}) {
      EXPECT_EQ(c->GetComplete(), ZYLSubdTrue);
      ASSERT_NE(c->RetrieveTransfo2D(), nullptr);
      // One transformation per face: a second is refused and the first kept.
      ZYLMathTransformation2D* first = c->RetrieveTransfo2D();
      EXPECT_EQ(RaisedId([&] { c->SetTransfo2D(ZYLMathTransformation2D()); }), ZYLSubdErrAbort);
      EXPECT_EQ(c->RetrieveTransfo2D(), first);
    }
  }
}

TEST_F(FaceIntersectionTest, CrossingPlanesMakeOnePairOfIntersectionEdges) {
  ZYLSubdFace* flat = Square(Plane(0, ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), 0, 2);
  // The plane x = 1, u along y and v along z, over [0, 2] x [-1, 1].
  ZYLPlane* upright = faces.Plane(ZYLMathPoint(1, 0, -1), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));
  ZYLSubdFace* wall = Square(upright, 0, 2);
  const int64_t live = LiveOperators();
  const std::vector<ZYLSubdOccurence*> found = Meet(flat, wall);
  EXPECT_EQ(LiveOperators(), live);
  ASSERT_EQ(found.size(), 1u);
  auto* onWall = dynamic_cast<IE*>(found[0]);
  ASSERT_NE(onWall, nullptr);
  IE* onFlat = onWall->GetInter();
  ASSERT_NE(onFlat, nullptr);
  EXPECT_EQ(onFlat->GetInter(), onWall);
  ASSERT_NE(onWall->RetrievePCurve(), nullptr);
  EXPECT_EQ(onWall->RetrievePCurve()->GetSurface(), upright);
  EXPECT_NE(onWall->GetClass(), nullptr);
  EXPECT_EQ(onWall->GetClass(), onFlat->GetClass());
  // The operator's signs: the wall crosses the flat square, each side
  // leaves the other one way.
  for (IE* edge : {onWall, onFlat}) {
    EXPECT_TRUE(edge->GetGeometricSign() == ZYLSignPlus || edge->GetGeometricSign() == ZYLSignMinus);
    EXPECT_EQ(edge->GetGeometricCrossing(), ZYLCrossingTransversal);
  }
  // Both run along x = 1 on z = 0 from y = 0 to y = 2, ends on concrete
  // vertices shared by the pair.
  const double resolution = factory.GetResolution();
  const ZYLMathPoint a = onWall->GetStart()->ReturnPOEC()->GetMathPoint();
  const ZYLMathPoint b = onWall->GetEnd()->ReturnPOEC()->GetMathPoint();
  EXPECT_NEAR(a.DistanceTo(b), 2, resolution);
  EXPECT_NEAR(std::fabs(a.GetX() - 1) + std::fabs(a.GetZ()), 0, resolution);
  EXPECT_NE(onWall->GetStart()->GetClass(), nullptr);
  EXPECT_EQ(onWall->GetStart()->GetClass(), onFlat->GetStart()->GetClass());
  // Crossing both interiors, neither edge has a confused edge: nothing to
  // clear of touched marks, and nothing refused.
  EXPECT_EQ(RaisedId([&] { onWall->CleanTouched(); }), 0u);
  EXPECT_EQ(RaisedId([&] { onFlat->CleanTouched(); }), 0u);
}

TEST_F(FaceIntersectionTest, APlaneThroughACylinderGivesTheCircleInTwoHalves) {
  ZYLSubdFace* flat = Square(Plane(0, ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), -2, 2);
  ZYLCylinder* cylinder = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1),
                                                 ZYLMathVector(1, 0, 0), 1, ZYLSurLimits(0, -1, 2 * M_PI, 1));
  ZYLSubdFace* tube = Subd(faces.Face(cylinder, {{1, {{0, -1}, {2 * M_PI, -1}, {2 * M_PI, 1}, {0, 1}}}}));
  const int64_t live = LiveOperators();
  const std::vector<ZYLSubdOccurence*> found = Meet(flat, tube);
  EXPECT_EQ(LiveOperators(), live);
  ASSERT_EQ(found.size(), 2u);
  const double resolution = factory.GetResolution();
  ZYLCXCell* joints[2][2] = {};
  for (int i = 0; i < 2; ++i) {
    auto* half = dynamic_cast<IE*>(found[i]);
    ASSERT_NE(half, nullptr);
    ASSERT_NE(half->GetInter(), nullptr);
    const ZYLMathPoint a = half->GetStart()->ReturnPOEC()->GetMathPoint();
    const ZYLMathPoint b = half->GetEnd()->ReturnPOEC()->GetMathPoint();
    // Half a circle each: its ends are opposite on the unit circle.
    EXPECT_NEAR(a.DistanceTo(b), 2, 10 * resolution);
    joints[i][0] = half->GetStart()->GetClass();
    joints[i][1] = half->GetEnd()->GetClass();
  }
  // The two halves meet at both ends.
  EXPECT_EQ(joints[0][1], joints[1][0]);
  EXPECT_EQ(joints[1][1], joints[0][0]);
}

// Faces of one body: apart, they do not intersect; the same face twice or
// no face is refused.
TEST_F(FaceIntersectionTest, SelfIntersectionCheckOfTwoFacesApart) {
  ZYLSubdFace* low = Square(Plane(0, ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), 0, 1);
  ZYLSubdFace* high = Square(Plane(5, ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), 0, 1);
  int16_t answer = -1;
  EXPECT_EQ(RaisedId([&] { answer = low->CheckGeometricIntersection(high); }), 0u);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(RaisedId([&] { low->CheckGeometricIntersection(low); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { low->CheckGeometricIntersection(nullptr); }), ZYLSubdErrAbort);
}

// With the multi-thread flag set but no intersector registered (faces met
// outside a shell intersection), the pair's operators are computed here:
// two plane objects of one plane make their identical pair.
TEST_F(FaceIntersectionTest, MultiThreadFlagWithoutIntersectorComputesThePair) {
  ZYLPlane* mine = Plane(0, ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLPlane* its = Plane(0, ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  run.Get().SetMultiThread(1);
  const std::vector<ZYLSubdOccurence*> found = Meet(Square(mine, 0, 2), Square(its, 1, 3));
  run.Get().SetMultiThread(0);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(dynamic_cast<ZYLSubdConfusedFace*>(found[0]), nullptr);
  EXPECT_EQ(RaisedId([&] { Square(mine, 0, 2)->IsIntersectedByFace(nullptr, nullptr); }), ZYLSubdErrAbort);
}

// The zone of two overlapping coplanar squares read against a surface its
// boundary does not lie on: refused before any face, loop, edge or
// concrete vertex is made.
TEST_F(FaceIntersectionTest, AConfusionZoneIsCheckedBeforeAnythingIsMade) {
  ZYLPlane* mine = Plane(0, ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLPlane* its = Plane(0, ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLPlane* elsewhere = Plane(5, ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLSubdFace* f = Square(mine, 0, 2);
  ZYLSubdFace* g = Square(its, 1, 3);
  ZYLIntersectionSurSur op(&factory, mine, ZYLSurLimits(0, 0, 2, 2), its, ZYLSurLimits(1, 1, 3, 3));
  op.Run();
  op.BeginningConfusion();
  ASSERT_TRUE(op.NextConfusion());
  const uint32_t tag = factory.CreateCartesianPoint(ZYLMathPoint(0, 0, 0))->GetPersistentTag();
  const int64_t facesMade = ZYLSubdConfusedFace::cganew.nballoc;
  const int64_t loopsMade = ZYLSubdConfusedLoop::cganew.nballoc;
  EXPECT_EQ(RaisedId([&] { ZYLSubdFace::CreateConfusedFaces(&op, mine, elsewhere, f, g); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { ZYLSubdFace::CreateConfusedFaces(&op, elsewhere, its, f, g); }), ZYLSubdErrAbort);
  // No face, loop or geometry was made in between (tags are consecutive).
  EXPECT_EQ(ZYLSubdConfusedFace::cganew.nballoc, facesMade);
  EXPECT_EQ(ZYLSubdConfusedLoop::cganew.nballoc, loopsMade);
  EXPECT_EQ(factory.CreateCartesianPoint(ZYLMathPoint(0, 0, 0))->GetPersistentTag(), tag + 1);
  EXPECT_EQ(RaisedId([&] { ZYLSubdFace::CreateConfusedFaces(nullptr, mine, its, f, g); }), ZYLSubdErrAbort);
}

// The zone of two overlapping coplanar squares: a pair of incomplete
// confused faces, each bounded by one confused loop of four limit edges,
// each limit edge standing for an intersection edge of the zone's
// boundary (signs of a confusion of one sense), whose ends share one
// concrete vertex per corner.
TEST_F(FaceIntersectionTest, AConfusionZoneMakesTwoFacesBoundedByLimitEdges) {
  ZYLPlane* mine = Plane(0, ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLPlane* its = Plane(0, ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLSubdFace* f = Square(mine, 0, 2);
  ZYLSubdFace* g = Square(its, 1, 3);
  ZYLIntersectionSurSur op(&factory, mine, ZYLSurLimits(0, 0, 2, 2), its, ZYLSurLimits(1, 1, 3, 3));
  op.Run();
  op.BeginningConfusion();
  ASSERT_TRUE(op.NextConfusion());
  ZYLSubdConfusedFace* cb = nullptr;
  ASSERT_EQ(RaisedId([&] { cb = ZYLSubdFace::CreateConfusedFaces(&op, mine, its, f, g); }), 0u);
  ASSERT_NE(cb, nullptr);
  auto* ca = dynamic_cast<ZYLSubdConfusedFace*>(cb->GetConfusedFace());
  ASSERT_NE(ca, nullptr);
  EXPECT_EQ(ca->GetSupportSurface(), mine);
  EXPECT_EQ(cb->GetSupportSurface(), its);
  std::vector<ZYLSubdConfusionLimitEdge*> limits;
  for (ZYLSubdConfusedFace* c : {ca, cb}) {
    EXPECT_EQ(c->GetComplete(), ZYLSubdFalse);
    EXPECT_EQ(c->GetOriVsClass(), ZYLSubdTrue);
    ZYLCXLoop* loop = c->GetFirstLoop();
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->IsConfusedLoop(), 1);
    ASSERT_EQ(loop->GetNbEdges(), 4);
    ZYLSubdBoundingEdge* first = loop->GetFirstEdge();
    ZYLSubdBoundingEdge* edge = first;
    do {
      auto* limit = dynamic_cast<ZYLSubdConfusionLimitEdge*>(edge);
      ASSERT_NE(limit, nullptr);
      IE* inter = limit->GetLimit();
      ASSERT_NE(inter, nullptr);
      EXPECT_EQ(inter->GetGeometricSign(), ZYLSignConfusedSame);
      EXPECT_EQ(inter->LimitsConfusion(), ZYLSubdTrue);
      ASSERT_NE(edge->GetStart()->GetClass(), nullptr);
      EXPECT_EQ(edge->GetStart()->GetClass(), inter->GetStart()->GetClass());
      // The limit's concrete edge ends on the corners' concrete vertices.
      auto* cell = dynamic_cast<ZYLCXEdge*>(limit->RetrieveClass());
      ASSERT_NE(cell, nullptr);
      const std::set<ZYLCXCell*> ends{cell->GetStartVertex(), cell->GetEndVertex()};
      EXPECT_EQ(ends, (std::set<ZYLCXCell*>{edge->GetStart()->GetClass(), edge->GetEnd()->GetClass()}));
      limits.push_back(limit);
      edge = edge->GetNextInEdgeDomain();
    } while (edge && edge != first);
  }
  // The pair's intersection edges go in the tear-down.
  for (ZYLSubdConfusionLimitEdge* limit : limits) {
    if (IE* inter = limit->GetLimit(); inter && std::find(edges.begin(), edges.end(), inter) == edges.end())
      edges.push_back(inter);
  }
  // The faces delete their loops and limit edges; the links between limit
  // edges and intersection edges are cut first.
  for (ZYLSubdConfusionLimitEdge* limit : limits) limit->SetLimit(nullptr);
  for (IE* inter : edges) {
    inter->SetLeftLeftConfusionLimit(nullptr);
    inter->SetLeftRightConfusionLimit(nullptr);
    inter->SetRightLeftConfusionLimit(nullptr);
    inter->SetRightRightConfusionLimit(nullptr);
  }
  confused.push_back(ca);
  confused.push_back(cb);
}

}  // namespace
