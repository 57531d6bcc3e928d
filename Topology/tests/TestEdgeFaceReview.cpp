// Edge/edge intersection and the confused edge: the known points sought
// across a gap, an overlap refused without leftovers, the minimum distance
// point's life (given again, isolated during a removal) and the
// orientations a merged curve gives a pair before its class is made.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestConfusedEdgeLimits.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLKRNContainer.h"
#include "ZYLMathSetOfPointsND.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

// An edge without parametric support: a gap between two corners.
class EdgeFaceReviewGap : public ZYLSubdEdge {
 public:
  ZYLCurve* HasParametricSupport() override { return nullptr; }
};

class EdgeFaceReviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Get().SetActiveBody(faces.body);
    xy = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  }
  // A subdivision edge on a p-line of plane from a to b.
  ZYLSubdEdge* Edge(ZYLPlane* plane, const ZYLSurParam& a, const ZYLSurParam& b) {
    const double length = std::hypot(b.GetParamU() - a.GetParamU(), b.GetParamV() - a.GetParamV());
    ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreatePLine(plane, a, b));
    edges.push_back(std::make_unique<ZYLSubdEdge>(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                                  factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(length))));
    return edges.back().get();
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  ZYLPlane* xy = nullptr;
  std::vector<std::unique_ptr<ZYLSubdEdge>> edges;
};

// The points where an asker already meets this edge are looked for on the
// corners next to this edge's ends in its edge domain: across a gap, that
// is the corner beyond the gap, not the gap's own end.
TEST_F(EdgeFaceReviewTest, KnownPointsAreSoughtBeyondAGap) {
  struct Row {
    const char* name;
    bool atStart;  // the gap next to this edge's start, else its end
  };
  for (const Row row : {Row{"gap before the start", true}, Row{"gap after the end", false}}) {
    SCOPED_TRACE(row.name);
    ZYLSubdEdge* other = Edge(xy, {0, 0}, {2, 0});
    ZYLSubdEdge* asker = Edge(xy, {5, 5}, {6, 6});
    ZYLCXVertex* known = faces.body->CreateVertexInContainer();
    asker->GetStartVertex()->SetClass(known);

    EdgeFaceReviewGap gap;
    auto* near = new ZYLSubdBoundingVertex();
    auto* far = new ZYLSubdBoundingVertex();
    gap.LinkStart(near);
    gap.LinkEnd(far);
    ZYLSubdBoundingVertex corner;
    ZYLSubdBoundingVertex* end = row.atStart ? other->GetStartVertex() : other->GetEndVertex();
    end->SetAdjacentVertex(near);
    near->SetAdjacentVertex(end);
    far->SetAdjacentVertex(&corner);
    corner.SetAdjacentVertex(far);
    ASSERT_EQ(end->GetAdjacentVertexInEdgeDomain(), &corner);
    // The corner beyond the gap holds a vertex of the asker's start class.
    auto* content = new ZYLSubdIntersectionVertex(corner.GetSupportPoint());
    content->SetClass(known);
    corner.LinkIsoDimContent(content);

    ZYLPointOnEdgeCurve *start = nullptr, *last = nullptr;
    other->HasAlreadyIntersection(asker, start, last);
    EXPECT_EQ(start, asker->GetStartVertex()->ReturnPOEC());
    EXPECT_EQ(last, nullptr);

    corner.UnlinkIsoDimContent(content);
    content->SetClass(nullptr);
    delete content;
    asker->GetStartVertex()->SetClass(nullptr);
    end->SetAdjacentVertex(nullptr);
    near->SetAdjacentVertex(nullptr);
    far->SetAdjacentVertex(nullptr);
    corner.SetAdjacentVertex(nullptr);
  }
}

// An overlap whose class cannot be made (no active body) leaves nothing
// behind: neither its confused edges and their limits nor the vertex pairs
// at its two ends, on either edge.
TEST_F(EdgeFaceReviewTest, OverlapRefusedLeavesNoVertex) {
  auto live = [] {
    return ZYLSubdIntersectionVertex::cganew.nballoc - ZYLSubdIntersectionVertex::cganew.nbfree +
           ZYLSubdConfusedEdge::cganew.nballoc - ZYLSubdConfusedEdge::cganew.nbfree +
           ZYLSubdConfusionLimitVertex::cganew.nballoc - ZYLSubdConfusionLimitVertex::cganew.nbfree;
  };
  // The x axis of two planes: one plane (2D) or two (3D).
  ZYLPlane* xz = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1));
  const struct {
    const char* name;
    ZYLPlane* plane;
    ZYLSurParam b0, b1;
  } rows[] = {{"along", xy, {1, 0}, {5, 0}},
              {"against", xy, {5, 0}, {1, 0}},
              {"along in space", xz, {1, 0}, {5, 0}},
              {"against in space", xz, {5, 0}, {1, 0}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdEdge* asker = Edge(xy, {0, 0}, {3, 0});
    ZYLSubdEdge* other = Edge(row.plane, row.b0, row.b1);
    run.Get().SetActiveBody(nullptr);
    const int64_t before = live();
    ZYLSubdArrayOccurenceP results(4);
    EXPECT_EQ(RaisedId([&] { asker->IntersectGeometry(other, &results); }), ZYLSubdErrAbort);
    EXPECT_EQ(results.GetCount(), 0);
    EXPECT_EQ(live(), before);
    EXPECT_EQ(asker->GetIsoDimContents() ? asker->GetIsoDimContents()->GetCount() : 0, 0);
    EXPECT_EQ(other->GetIsoDimContents() ? other->GetIsoDimContents()->GetCount() : 0, 0);
    run.Get().SetActiveBody(faces.body);
  }
}

// The minimum distance point: a point made here (not the asker's own) is
// the edge's to remove when the next one comes, but the point that stays
// is never removed, even when it comes again.
TEST_F(EdgeFaceReviewTest, MinimumDistancePointKeepsThePointThatStays) {
  ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreatePLine(xy, {0, 0}, {4, 0}));
  ZYLPointOnEdgeCurve* own = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1));
  ZYLPointOnEdgeCurve* first = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(2));
  ZYLPointOnEdgeCurve* second = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(3));
  const uint32_t tags[3] = {own->GetPersistentTag(), first->GetPersistentTag(), second->GetPersistentTag()};
  auto alive = [&](int i) { return factory.FindObjectFromTag(tags[i]) != nullptr; };
  ZYLSubdConfusedEdge edge;
  const struct {
    const char* name;
    ZYLPointOnEdgeCurve* q;
    ZYLSubdBoolean removable;
    bool alive[3];
  } rows[] = {
      {"a point of its own", first, ZYLSubdTrue, {true, true, true}},
      {"the same point again", first, ZYLSubdTrue, {true, true, true}},
      {"another one: the first goes", second, ZYLSubdTrue, {true, false, true}},
      {"the asker's point: the second goes", own, ZYLSubdFalse, {true, false, false}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(RaisedId([&] { edge.UpdateMinimumDistancePoint(own, row.q); }), 0u);
    EXPECT_EQ(edge.GetMinimumDistancePoint(), row.q);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(alive(i), row.alive[i]) << i;
  }
}

// Isolating a confused edge while its geometric container removes objects
// (a removal's callbacks, or the cleaning of newer unused objects) leaves
// its minimum distance point to the container; otherwise it removes it.
class EdgeFaceReviewIsolateOnRemoval : public ZYLKRNDeletionCallback {
 public:
  explicit EdgeFaceReviewIsolateOnRemoval(ZYLSubdConfusedEdge* edge) : _edge(edge) {}
  void ObjectDeleted(ZYLKRNObject*) override {
    if (_edge) _edge->Isolate();
    _edge = nullptr;
  }

 private:
  ZYLSubdConfusedEdge* _edge;
};

TEST_F(EdgeFaceReviewTest, IsolateLeavesTheMinimumDistancePointToARemoval) {
  ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreatePLine(xy, {0, 0}, {4, 0}));
  for (const bool duringRemoval : {false, true}) {
    SCOPED_TRACE(duringRemoval ? "during a removal" : "alone");
    ZYLPointOnEdgeCurve* own = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1));
    ZYLPointOnEdgeCurve* point = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(2));
    const uint32_t tag = point->GetPersistentTag();
    ZYLSubdConfusedEdge edge;
    edge.UpdateMinimumDistancePoint(own, point);
    if (duringRemoval) {
      EdgeFaceReviewIsolateOnRemoval callback(&edge);
      factory.GetContainer()->AddDeletionCallback(&callback);
      ZYLPointOnEdgeCurve* other = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(3));
      EXPECT_EQ(RaisedId([&] { factory.Remove(static_cast<ZYLKRNObject*>(other)); }), 0u);
      factory.GetContainer()->RemoveDeletionCallback(&callback);
      EXPECT_NE(factory.FindObjectFromTag(tag), nullptr);
    } else {
      EXPECT_EQ(RaisedId([&] { edge.Isolate(); }), 0u);
      EXPECT_EQ(factory.FindObjectFromTag(tag), nullptr);
    }
    EXPECT_EQ(edge.GetMinimumDistancePoint(), nullptr);
  }
}

// A pair given a merged curve takes its orientations against the class
// from that curve; an edge whose p-curve its edge curve does not hold gets
// none, and the class is refused (0x20006) rather than made with an edge
// of unknown orientation.
TEST_F(EdgeFaceReviewTest, MergedClassNeedsBothOrientations) {
  ZYLPlane* twin = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLPCurve* alongXy = factory.CreatePLine(xy, ZYLSurParam(0, 0), ZYLSurParam(10, 0));
  ZYLPCurve* alongTwin = factory.CreatePLine(twin, ZYLSurParam(0, 0), ZYLSurParam(10, 0));
  ZYLPCurve* stray = factory.CreatePLine(xy, ZYLSurParam(0, 0), ZYLSurParam(10, 0));
  ZYLEdgeCurve* mine = factory.CreateSimCurve(alongXy);
  ZYLEdgeCurve* its = factory.CreateSimCurve(alongTwin);
  const struct {
    const char* name;
    ZYLPCurve* support;
    uint32_t raised;
  } rows[] = {{"support in its edge curve", alongXy, 0u}, {"support outside it", stray, ZYLSubdErrInvalidBoolean}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The limits the confused edges do not free are deleted after them.
    std::vector<ZYLSubdIntersectionVertex*> limits;
    auto limit = [&](ZYLEdgeCurve* curve, ZYLPCurve* support, double t) {
      ZYLSubdIntersectionVertex* v = ZYLSubdIntersectionVertex::CreateZero(
          factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t)), support, ZYLSubdLocationNoGeometry);
      v->SetLocationVsEdgeRelimitedSupport(ZYLSubdLocationInside);
      v->BuildClass();
      limits.push_back(v);
      return v;
    };
    auto* edge = new ZYLSubdConfusedEdge();
    auto* partner = new ZYLSubdConfusedEdge();
    edge->SetFeatures(row.support, limit(mine, row.support, 2), limit(mine, row.support, 4), ZYLSubdTrue);
    partner->SetFeatures(alongTwin, limit(its, alongTwin, 2), limit(its, alongTwin, 4), ZYLSubdTrue);
    edge->LinkConfusedEdge(partner, ZYLSubdTrue);
    auto* mapping = new ZYLMathSetOfPointsND(2, 2);
    const double couples[2][2] = {{2, 2}, {4, 4}};
    for (const auto& couple : couples) mapping->AddPoint(couple);
    edge->SetMapping(mapping);
    partner->SetMapping(mapping);
    ZYLCXEdge* cls = nullptr;
    EXPECT_EQ(RaisedId([&] { cls = edge->BuildClass(mine, 1, its, 1, nullptr); }), row.raised);
    if (!row.raised) {
      ASSERT_NE(cls, nullptr);
      EXPECT_EQ(edge->GetClass(), cls);
      EXPECT_EQ(partner->GetClass(), cls);
      EXPECT_EQ(edge->GetOriVsClass(), 1);
      EXPECT_EQ(partner->GetOriVsClass(), 1);
    } else {
      EXPECT_EQ(cls, nullptr);
      EXPECT_EQ(edge->GetClass(), nullptr);
      EXPECT_EQ(partner->GetClass(), nullptr);
    }
    DestroyConfusedEdge(edge, limits);
    for (ZYLSubdIntersectionVertex* v : limits) {
      v->Isolate();
      delete v;
    }
  }
}

}  // namespace
