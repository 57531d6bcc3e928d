// The bounding vertex's adjacency and the twin vertex data's links where a
// second vertex takes a place another one held: the adjacency stays
// symmetric and leaves third vertices alone, and a vertex displaced as the
// left or right of an intersection vertex forgets it, so that its twin data
// can still be isolated. The bounding edge gives the factory back only
// geometry of its own. Intersection vertices lie inside the cube's first
// face's edges.
#include <gtest/gtest.h>

#include <memory>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

using TestBoundingReviewIV = ZYLSubdIntersectionVertex;

// Bounding vertices alive (the pool's count).
int64_t TestBoundingReviewLiveVertices() {
  return ZYLSubdBoundingVertex::cganew.nballoc - ZYLSubdBoundingVertex::cganew.nbfree;
}

class BoundingReviewTest : public CubeTest {
 protected:
  BoundingReviewTest() : run(&factory) {}
  void SetUp() override {
    CubeTest::SetUp();
    run.Get().SetActiveBody(cube->body);
  }
  // The use of cube edge k in the first face's loop.
  ZYLSubdBoundingEdge* Use(int k) { return cube->loops[0]->RetrieveEdge(k); }
  // A vertex inside use at parameter t of its edge's curve.
  TestBoundingReviewIV* Inside(ZYLSubdBoundingEdge* use, double t) {
    auto* edge = static_cast<ZYLCXEdge*>(use->GetClass());
    ZYLEdgeCurve* curve = edge->GetCurve(nullptr);
    TestBoundingReviewIV* v = TestBoundingReviewIV::CreateNonZero(
        factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t)), curve, ZYLSubdLocationInside);
    use->LinkLowerDimContent(v);
    return v;
  }
  // A twin pair with a concrete vertex, both inside edges.
  void Twins(TestBoundingReviewIV*& a, TestBoundingReviewIV*& b) {
    a = Inside(Use(0), 0.5);
    b = Inside(Use(1), 0.5);
    a->SetInter(b);
    b->SetInter(a);
    for (TestBoundingReviewIV* v : {a, b}) v->SetGeometricCrossing(ZYLCrossingTransversal);
    a->BuildClass(a->GetSupportPoint(), b->GetSupportPoint());
    a->SetSigns(ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignPlus);
  }
  void Delete(TestBoundingReviewIV* v) {
    v->Isolate();
    delete v;
  }
  ZYLSubdParametersScope run;
};

// LinkAdjacentVertex (x, y) from a start where some links are one-sided.
TEST(BoundingReviewAdjacency, LinkingStaysSymmetricAndLeavesThirdVerticesAlone) {
  const int64_t live = TestBoundingReviewLiveVertices();
  {
    // Starts: 0 x->y one-sided; 1 y->w one-sided while w<->z; 2 x<->w and
    // y<->z both symmetric.
    const struct {
      const char* name;
      int start;
    } rows[] = {{"OneSidedLinkIsCompleted", 0}, {"ThirdPairKept", 1}, {"BothFormerPartnersReleased", 2}};
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      ZYLSubdBoundingVertex x, y, w, z;
      if (row.start == 0) {
        x.SetAdjacentVertex(&y);
      } else if (row.start == 1) {
        w.LinkAdjacentVertex(&z);
        y.SetAdjacentVertex(&w);
      } else {
        x.LinkAdjacentVertex(&w);
        y.LinkAdjacentVertex(&z);
      }
      x.LinkAdjacentVertex(&y);
      EXPECT_EQ(x.GetAdjacentVertex(), &y);
      EXPECT_EQ(y.GetAdjacentVertex(), &x);
      if (row.start == 1) {
        EXPECT_EQ(w.GetAdjacentVertex(), &z);
        EXPECT_EQ(z.GetAdjacentVertex(), &w);
      }
      if (row.start == 2) {
        EXPECT_EQ(w.GetAdjacentVertex(), nullptr);
        EXPECT_EQ(z.GetAdjacentVertex(), nullptr);
      }
      x.UnlinkAdjacentVertex();
      EXPECT_EQ(y.GetAdjacentVertex(), nullptr);
    }
  }
  EXPECT_EQ(TestBoundingReviewLiveVertices(), live);
}

// Two twin-data vertices take the same side of one intersection vertex's
// twin: the first is displaced, forgets the twin in its data as on itself,
// and both can then be isolated.
TEST_F(BoundingReviewTest, DisplacedSideForgetsTheIntersectionVertex) {
  const struct {
    const char* name;
    ZYLSubdBoolean orientation;
  } rows[] = {{"AsLeft", ZYLSubdTrue}, {"AsRight", ZYLSubdFalse}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TestBoundingReviewIV* a = nullptr;
    TestBoundingReviewIV* b = nullptr;
    Twins(a, b);
    {
      ZYLSubdBoundingVertex first(ZYLSubdTrue), second(ZYLSubdTrue);
      first.CopyIntersectionLinks(a, row.orientation);
      ASSERT_EQ(first.RetrieveInter(), b);
      second.CopyIntersectionLinks(a, row.orientation);
      ZYLSubdBoundingVertex* const held = row.orientation == ZYLSubdTrue ? b->GetLeft() : b->GetRight();
      EXPECT_EQ(held, &second);
      EXPECT_EQ(first.GetInter(), nullptr);
      EXPECT_EQ(first.RetrieveInter(), nullptr);
      EXPECT_EQ(second.RetrieveInter(), b);
      EXPECT_EQ(RaisedId([&] { first.CleanTwin(ZYLSubdFalse); }), 0u);
      EXPECT_EQ(RaisedId([&] { second.CleanTwin(ZYLSubdFalse); }), 0u);
      EXPECT_EQ(b->GetLeft(), nullptr);
      EXPECT_EQ(b->GetRight(), nullptr);
      EXPECT_EQ(second.GetInter(), nullptr);
      for (ZYLSubdBoundingVertex* v : {&first, &second}) v->SetClass(nullptr);
    }
    Delete(a);
    Delete(b);
  }
  EXPECT_EQ(RaisedId([] { ZYLCXBody::CheckActivation(); }), 0u);
}

// A vertex reported onto an end that already stands on one side of an
// intersection vertex (the same point found from both operands) has no
// link of its own: the end keeps its intersection vertex, its side and its
// position, and only the classes become one.
TEST_F(BoundingReviewTest, LinklessReportKeepsTheEndsIntersectionVertex) {
  const struct {
    const char* name;
    ZYLSubdBoolean orientation;
  } rows[] = {{"AsLeft", ZYLSubdTrue}, {"AsRight", ZYLSubdFalse}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TestBoundingReviewIV* a = nullptr;
    TestBoundingReviewIV* b = nullptr;
    Twins(a, b);
    TestBoundingReviewIV* reported = Inside(Use(2), 0.5);
    ASSERT_NE(reported->BuildClass(), nullptr);
    {
      ZYLSubdBoundingVertex end(ZYLSubdTrue);
      end.CopyIntersectionLinks(a, row.orientation);
      ASSERT_EQ(end.RetrieveInter(), b);
      const ZYLSubdPosition position = end.RetrievePositionVs2DDisconnector();
      end.CopyIntersectionLinks(reported, row.orientation);
      EXPECT_EQ(end.RetrieveInter(), b);
      EXPECT_EQ(row.orientation == ZYLSubdTrue ? b->GetLeft() : b->GetRight(), &end);
      EXPECT_EQ(end.RetrievePositionVs2DDisconnector(), position);
      EXPECT_EQ(end.GetClass(), reported->GetClass());
      EXPECT_EQ(a->GetClass(), reported->GetClass());
      EXPECT_EQ(RaisedId([&] { end.CleanTwin(ZYLSubdFalse); }), 0u);
      end.SetClass(nullptr);
    }
    for (TestBoundingReviewIV* v : {a, b, reported}) Delete(v);
  }
  EXPECT_EQ(RaisedId([] { ZYLCXBody::CheckActivation(); }), 0u);
}

// An intersection vertex isolated while a twin vertex is its left: the
// vertex forgets it on itself and in its twin data alike, and its twin data
// is then isolated without reading the dead vertex.
TEST_F(BoundingReviewTest, IsolatedIntersectionVertexIsForgottenByItsSides) {
  TestBoundingReviewIV* a = nullptr;
  TestBoundingReviewIV* b = nullptr;
  Twins(a, b);
  {
    ZYLSubdBoundingVertex side(ZYLSubdTrue);
    side.CopyIntersectionLinks(a, ZYLSubdTrue);
    ASSERT_EQ(b->GetLeft(), &side);
    Delete(b);
    EXPECT_EQ(side.GetInter(), nullptr);
    EXPECT_EQ(side.GetTwinData()->GetInter(), nullptr);
    EXPECT_EQ(RaisedId([&] { side.CleanTwin(ZYLSubdFalse); }), 0u);
    side.SetClass(nullptr);
  }
  Delete(a);
}

// A twin vertex deleted without isolation (an edge deletes its ends so)
// leaves no intersection vertex or neighbour naming it.
TEST_F(BoundingReviewTest, DeletedTwinVertexIsNamedByNoOne) {
  TestBoundingReviewIV* a = nullptr;
  TestBoundingReviewIV* b = nullptr;
  Twins(a, b);
  const int64_t live = TestBoundingReviewLiveVertices();
  {
    // On b's left, and the left of a neighbour with twin data.
    ZYLSubdBoundingVertex neighbour(ZYLSubdTrue);
    auto* doomed = new ZYLSubdBoundingVertex(ZYLSubdTrue);
    doomed->CopyIntersectionLinks(a, ZYLSubdTrue);
    ASSERT_EQ(b->GetLeft(), doomed);
    doomed->GetTwinData()->SetRight(&neighbour);
    neighbour.GetTwinData()->SetLeft(doomed);
    doomed->SetClass(nullptr);
    delete doomed;
    EXPECT_EQ(b->GetLeft(), nullptr);
    EXPECT_EQ(neighbour.GetTwinData()->GetLeft(), nullptr);
  }
  EXPECT_EQ(TestBoundingReviewLiveVertices(), live);
  Delete(a);
  Delete(b);
}

// An edge standing on an edge curve holds no p-curve of its own: the
// p-curve inside that edge curve belongs to it and stays.
TEST_F(BoundingReviewTest, AssociatedGeometryLeavesTheEdgeCurvesPCurve) {
  ZYLSurface* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLPCurve* pline = factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(3, 0));
  ZYLSimCurve* curve = factory.CreateSimCurve(pline);
  {
    auto edge = std::make_unique<ZYLSubdEdgeCurve>(curve, nullptr, nullptr);
    ASSERT_EQ(edge->RetrievePCurve(), pline);
    EXPECT_EQ(RaisedId([&] { edge->RemoveAssociatedGeometry(); }), 0u);
  }
  EXPECT_FALSE(pline->IsDeleted());
  EXPECT_FALSE(curve->IsDeleted());
}

}  // namespace
