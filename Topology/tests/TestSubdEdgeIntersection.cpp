// Edge against edge through IntersectGeometry: segments of one plane
// (crossing, touching ends, T, apart, overlapping) and segments of two
// planes meeting in space, checked against the closed-form meeting point;
// no operator outlives a call.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLIntersectionEdgeCrvEdgeCrv.h"
#include "ZYLIntersectionPCrvPCrv.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLMacroPoint.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLEdgeCurve.h"
#include "ZYLCXCell.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

class SubdEdgeIntersectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Get().SetActiveBody(faces.body);
    xy = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  }
  void TearDown() override {
    for (ZYLSubdIntersectionVertex* v : made) {
      v->Isolate();
      delete v;
    }
  }
  // A subdivision edge on a p-line of plane from a to b.
  ZYLSubdEdge* Edge(ZYLPlane* plane, const ZYLSurParam& a, const ZYLSurParam& b) {
    const double length = std::hypot(b.GetParamU() - a.GetParamU(), b.GetParamV() - a.GetParamV());
    ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreatePLine(plane, a, b));
    edges.push_back(std::make_unique<ZYLSubdEdge>(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                                  factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(length))));
    return edges.back().get();
  }
  // The same p-line from a to b, on an edge curve that runs it the other
  // way: a 3D line from b to a carries the edge curve's parameters.
  ZYLSubdEdge* EdgeRunningBack(ZYLPlane* plane, const ZYLSurParam& a, const ZYLSurParam& b) {
    const double length = std::hypot(b.GetParamU() - a.GetParamU(), b.GetParamV() - a.GetParamV());
    ZYLLine* line = factory.CreateLine(plane->EvalPoint(b), plane->EvalPoint(a));
    ZYLEdgeCurve* curve = factory.CreateMergedCurve(line, ZYLCrvParam(0), ZYLCrvParam(length),
                                                    factory.CreatePLine(plane, a, b), ZYLCrvParam(length),
                                                    ZYLCrvParam(0), factory.GetResolution());
    edges.push_back(std::make_unique<ZYLSubdEdge>(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                                  factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(length))));
    return edges.back().get();
  }
  // asker meets other: the vertices made on asker (their partners on
  // other are kept for the teardown too).
  std::vector<ZYLSubdIntersectionVertex*> Meet(ZYLSubdEdge* asker, ZYLSubdEdge* other) {
    ZYLSubdArrayOccurenceP results(4);
    asker->IntersectGeometry(other, &results);
    std::vector<ZYLSubdIntersectionVertex*> found;
    for (int32_t i = 0; i < results.GetCount(); ++i) {
      auto* v = dynamic_cast<ZYLSubdIntersectionVertex*>(static_cast<const ZYLSubdArrayOccurenceP&>(results)[i]);
      EXPECT_NE(v, nullptr);
      found.push_back(v);
      made.push_back(v);
      made.push_back(v->GetInter());
    }
    return found;
  }
  static int64_t LiveOperators() {
    return ZYLIntersectionPCrvPCrv::cganew.nballoc - ZYLIntersectionPCrvPCrv::cganew.nbfree +
           ZYLIntersectionEdgeCrvEdgeCrv::cganew.nballoc - ZYLIntersectionEdgeCrvEdgeCrv::cganew.nbfree;
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  ZYLPlane* xy = nullptr;
  std::vector<std::unique_ptr<ZYLSubdEdge>> edges;
  std::vector<ZYLSubdIntersectionVertex*> made;
};

// (name, asker's segment, other's segment, meeting point, location on the
// asker, location on the other)
TEST_F(SubdEdgeIntersectionTest, SegmentsOfOnePlane) {
  const struct {
    const char* name;
    ZYLSurParam a0, a1, b0, b1;
    ZYLMathPoint at;
    ZYLSubdLocationOnSupport onAsker, onOther;
  } rows[] = {
      {"crossing", {0, 0}, {4, 4}, {0, 4}, {4, 0}, {2, 2, 0}, ZYLSubdLocationInside, ZYLSubdLocationInside},
      {"crossing off the middle", {0, 0}, {6, 3}, {1, 3}, {3, -1}, {2, 1, 0}, ZYLSubdLocationInside,
       ZYLSubdLocationInside},
      {"touching ends", {0, 0}, {2, 0}, {2, 0}, {2, 3}, {2, 0, 0}, ZYLSubdLocationEnd, ZYLSubdLocationStart},
      {"T", {0, 0}, {4, 0}, {2, 0}, {2, 3}, {2, 0, 0}, ZYLSubdLocationInside, ZYLSubdLocationStart},
  };
  const double resolution = factory.GetResolution();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdEdge* asker = Edge(xy, row.a0, row.a1);
    ZYLSubdEdge* other = Edge(xy, row.b0, row.b1);
    const int64_t live = LiveOperators();
    const std::vector<ZYLSubdIntersectionVertex*> found = Meet(asker, other);
    EXPECT_EQ(LiveOperators(), live);
    ASSERT_EQ(found.size(), 1u);
    ZYLSubdIntersectionVertex* mine = found[0];
    ZYLSubdIntersectionVertex* its = mine->GetInter();
    ASSERT_NE(its, nullptr);
    EXPECT_LE(mine->RetrievePOEC()->GetMathPoint().DistanceTo(row.at), resolution);
    EXPECT_LE(its->RetrievePOEC()->GetMathPoint().DistanceTo(row.at), resolution);
    EXPECT_EQ(mine->RetrievePOEC()->GetEdgeCurve(), asker->GetSupportCurve());
    EXPECT_EQ(its->RetrievePOEC()->GetEdgeCurve(), other->GetSupportCurve());
    EXPECT_EQ(mine->GetLocationVsEdgeRelimitedSupport(), row.onAsker);
    EXPECT_EQ(its->GetLocationVsEdgeRelimitedSupport(), row.onOther);
    EXPECT_EQ(mine->GetClass(), its->GetClass());  // one concrete vertex
    EXPECT_NE(mine->GetClass(), nullptr);
  }
}

// Boxes apart: no operator is made, nothing is found.
TEST_F(SubdEdgeIntersectionTest, Apart) {
  ZYLSubdEdge* asker = Edge(xy, {0, 0}, {1, 0});
  ZYLSubdEdge* other = Edge(xy, {5, 5}, {6, 6});
  const int64_t made2D = ZYLIntersectionPCrvPCrv::cganew.nballoc;
  EXPECT_TRUE(Meet(asker, other).empty());
  EXPECT_EQ(ZYLIntersectionPCrvPCrv::cganew.nballoc, made2D);
}

// The pass-over test of a loop's relimitation answers true only for two
// segments of one plane whose boxes are apart, where the meeting finds
// nothing; segments that meet, boxes that overlap around segments apart,
// and segments of two planes (met in space) go the long way.
TEST_F(SubdEdgeIntersectionTest, ApartIn2DOnlyWhenTheBoxesOfOnePlaneAreApart) {
  ZYLPlane* xz = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1));
  const struct {
    const char* name;
    ZYLPlane* plane;
    ZYLSurParam b0, b1;
    bool apart;
    size_t met;
  } rows[] = {
      {"boxes apart", xy, {5, 5}, {6, 6}, true, 0},
      {"crossing", xy, {0, 4}, {4, 0}, false, 1},
      {"touching ends", xy, {4, 4}, {4, 6}, false, 1},
      {"boxes overlap, segments apart", xy, {3, 0}, {4, 1}, false, 0},
      {"another plane, far", xz, {5, 5}, {6, 6}, false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdEdge* asker = Edge(xy, {0, 0}, {4, 4});
    ZYLSubdEdge* other = Edge(row.plane, row.b0, row.b1);
    EXPECT_EQ(other->IsApartIn2DFrom(asker), row.apart);
    EXPECT_EQ(Meet(asker, other).size(), row.met);
  }
  EXPECT_FALSE(Edge(xy, {0, 0}, {1, 0})->IsApartIn2DFrom(nullptr));
}

// Two collinear segments overlapping over [1, 3] of the x axis, the
// second running along the first or against it: one pair of linked
// confused edges with the relative orientation of their directions, in
// one class whose merged curve carries both edge curves; their ends lie at
// the overlap's ends. The second's edge curve may run its p-line the other
// way (as the edges of a face turned against its neighbour's do): the
// overlap's parameters are read on the edge curves all the same.
TEST_F(SubdEdgeIntersectionTest, CollinearOverlapBothWays) {
  const struct {
    const char* name;
    ZYLSurParam b0, b1;
    ZYLSubdBoolean relative;
    bool runningBack;
  } rows[] = {{"along", {1, 0}, {5, 0}, ZYLSubdTrue, false},
              {"against", {5, 0}, {1, 0}, ZYLSubdFalse, false},
              {"along, edge curve running back", {1, 0}, {5, 0}, ZYLSubdTrue, true},
              {"against, edge curve running back", {5, 0}, {1, 0}, ZYLSubdFalse, true}};
  const double resolution = factory.GetResolution();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdEdge* asker = Edge(xy, {0, 0}, {3, 0});
    ZYLSubdEdge* other = row.runningBack ? EdgeRunningBack(xy, row.b0, row.b1) : Edge(xy, row.b0, row.b1);
    const int64_t live = LiveOperators();
    ZYLSubdArrayOccurenceP results(4);
    asker->IntersectGeometry(other, &results);
    EXPECT_EQ(LiveOperators(), live);
    ASSERT_EQ(results.GetCount(), 1);
    auto* onAsker = dynamic_cast<ZYLSubdConfusedEdge*>(static_cast<const ZYLSubdArrayOccurenceP&>(results)[0]);
    ASSERT_NE(onAsker, nullptr);
    auto* onOther = dynamic_cast<ZYLSubdConfusedEdge*>(onAsker->GetConfusedEdge());
    ASSERT_NE(onOther, nullptr);
    EXPECT_EQ(onOther->GetConfusedEdge(), onAsker);
    EXPECT_EQ(onAsker->RetrieveConfusionRelativeOri(), row.relative);
    EXPECT_EQ(onAsker->GetSupportCurve(), asker->RetrievePCurve());
    EXPECT_EQ(onOther->GetSupportCurve(), other->RetrievePCurve());
    auto* cls = dynamic_cast<ZYLCXEdge*>(onAsker->GetClass());
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(onOther->GetClass(), cls);
    ZYLEdgeCurve* merged = cls->GetCurve(nullptr);
    ASSERT_NE(merged, nullptr);
    EXPECT_NE(merged->GetOrientation(asker->GetSupportCurve()), 0);
    EXPECT_NE(merged->GetOrientation(other->GetSupportCurve()), 0);
    // The overlap's ends, each confused edge running as its own edge: on
    // the asker from (1, 0, 0) to (3, 0, 0), on the other the same way
    // when it runs along, the other way when against.
    auto at = [](ZYLSubdBoundingVertex* v) { return v->GetSupportPoint()->GetMathPoint(); };
    const double first = row.relative == ZYLSubdTrue ? 1 : 3;
    EXPECT_LE(at(onAsker->GetStartVertex()).DistanceTo(ZYLMathPoint(1, 0, 0)), resolution);
    EXPECT_LE(at(onAsker->GetEndVertex()).DistanceTo(ZYLMathPoint(3, 0, 0)), resolution);
    EXPECT_LE(at(onOther->GetStartVertex()).DistanceTo(ZYLMathPoint(first, 0, 0)), resolution);
    EXPECT_LE(at(onOther->GetEndVertex()).DistanceTo(ZYLMathPoint(4 - first, 0, 0)), resolution);
    EXPECT_EQ(onOther->GetMapping(), nullptr);  // the partner keeps it
    EXPECT_NE(onAsker->GetMapping(), nullptr);
    // The limits are not the confused edges' own: they go at the teardown.
    for (ZYLSubdConfusedEdge* edge : {onAsker, onOther})
      for (ZYLSubdBoundingVertex* end : {edge->GetStartVertex(), edge->GetEndVertex()})
        if (auto* limit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(end); limit && limit->GetLimit())
          made.push_back(limit->GetLimit());
    onAsker->Destroy(nullptr);
    delete onAsker;
  }
}

// Segments of two planes go through space even where their parameter
// boxes would overlap: the x axis and a vertical segment through (2, 0, 0).
// Two edges once around one circle of the plane, each closed on itself
// (its start and end one place): they overlap all the way round, and the
// overlap's ends stand at the ends of each edge as the curve runs, its
// start at the start and its end at the end (were both taken for starts,
// the confused edges could not be separated by their edges).
TEST_F(SubdEdgeIntersectionTest, ClosedEdgesOverlapFromStartToEnd) {
  const double turn = 2 * ZYLPI;
  auto circle = [&] {
    ZYLSimCurve* curve =
        factory.CreateSimCurve(factory.CreatePCircle(xy, ZYLSurParam(0, 0), 1, ZYLCrvLimits(0, turn)));
    edges.push_back(std::make_unique<ZYLSubdEdge>(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                                  factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(turn))));
    return edges.back().get();
  };
  ZYLSubdEdge* asker = circle();
  ZYLSubdEdge* other = circle();
  ZYLSubdArrayOccurenceP results(4);
  asker->IntersectGeometry(other, &results);
  // The overlap, and the points where the circles meet (kept for the
  // teardown).
  ZYLSubdConfusedEdge* onAsker = nullptr;
  for (int32_t i = 0; i < results.GetCount(); ++i) {
    ZYLSubdOccurence* found = static_cast<const ZYLSubdArrayOccurenceP&>(results)[i];
    if (auto* edge = dynamic_cast<ZYLSubdConfusedEdge*>(found)) {
      EXPECT_EQ(onAsker, nullptr);
      onAsker = edge;
    } else if (auto* vertex = dynamic_cast<ZYLSubdIntersectionVertex*>(found)) {
      made.push_back(vertex);
      made.push_back(vertex->GetInter());
    }
  }
  ASSERT_NE(onAsker, nullptr);
  auto* onOther = dynamic_cast<ZYLSubdConfusedEdge*>(onAsker->GetConfusedEdge());
  ASSERT_NE(onOther, nullptr);
  for (ZYLSubdConfusedEdge* edge : {onAsker, onOther}) {
    auto limit = [](ZYLSubdBoundingVertex* end) {
      auto* vertex = dynamic_cast<ZYLSubdConfusionLimitVertex*>(end);
      return vertex ? vertex->GetLimit() : nullptr;
    };
    ZYLSubdIntersectionVertex* start = limit(edge->GetStartVertex());
    ZYLSubdIntersectionVertex* end = limit(edge->GetEndVertex());
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(start->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationStart);
    EXPECT_EQ(end->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationEnd);
    made.push_back(start);
    made.push_back(end);
  }
  onAsker->Destroy(nullptr);
  delete onAsker;
}

TEST_F(SubdEdgeIntersectionTest, SegmentsOfTwoPlanesMeetInSpace) {
  ZYLPlane* xz = faces.Plane(ZYLMathPoint(2, -1, -1), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));
  ZYLSubdEdge* asker = Edge(xy, {0, 0}, {4, 0});
  ZYLSubdEdge* other = Edge(xz, {1, 0}, {1, 2});
  const int64_t made2D = ZYLIntersectionPCrvPCrv::cganew.nballoc;
  const int64_t live = LiveOperators();
  const std::vector<ZYLSubdIntersectionVertex*> found = Meet(asker, other);
  EXPECT_EQ(ZYLIntersectionPCrvPCrv::cganew.nballoc, made2D);
  EXPECT_EQ(LiveOperators(), live);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_LE(found[0]->RetrievePOEC()->GetMathPoint().DistanceTo(ZYLMathPoint(2, 0, 0)), factory.GetResolution());
  EXPECT_EQ(found[0]->GetFrom2DIntersection(), ZYLSubdFalse);
  EXPECT_EQ(found[0]->GetInter()->GetFrom2DIntersection(), ZYLSubdFalse);
  EXPECT_EQ(found[0]->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationInside);
  EXPECT_EQ(found[0]->GetInter()->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationInside);
}

// An asker starting at this edge's end (the same concrete vertex) already
// meets it there; the conditional mode hands that point to the operator,
// which leaves out only tangent points there: a transversal touch at the
// shared end is still one vertex pair, in either mode.
TEST_F(SubdEdgeIntersectionTest, KnownEndsAreFoundOnce) {
  ZYLSubdEdge* asker = Edge(xy, {2, 0}, {2, 3});
  ZYLSubdEdge* other = Edge(xy, {0, 0}, {2, 0});
  ZYLCXVertex* shared = faces.body->CreateVertexInContainer();
  asker->GetStartVertex()->SetClass(shared);
  other->GetEndVertex()->SetClass(shared);
  ZYLPointOnEdgeCurve *start = nullptr, *end = nullptr;
  other->HasAlreadyIntersection(asker, start, end);
  EXPECT_EQ(start, asker->GetStartVertex()->ReturnPOEC());
  EXPECT_EQ(end, nullptr);
  run.Get().SetConditionalEdgeIntersection(ZYLSubdTrue);
  EXPECT_EQ(Meet(asker, other).size(), 1u);
  run.Get().SetConditionalEdgeIntersection(ZYLSubdFalse);
  EXPECT_EQ(Meet(asker, other).size(), 1u);
  for (ZYLSubdEdge* e : {asker, other}) {
    e->GetStartVertex()->SetClass(nullptr);
    e->GetEndVertex()->SetClass(nullptr);
  }
}

// A point deposited on the edge gives one vertex at the foot of the
// perpendicular, and the concrete vertex's macro point gains its point;
// a point off the edge gives none.
TEST_F(SubdEdgeIntersectionTest, DepositAtTheFootOfThePerpendicular) {
  ZYLSubdEdge* edge = Edge(xy, {0, 0}, {4, 0});
  ZYLCXVertex* vertex = faces.body->CreateVertexInContainer();
  ZYLMacroPoint* macro = factory.CreateMacroPoint();
  vertex->SetPoint(macro);
  const int before = macro->GetNumberOfPoints();
  const double resolution = factory.GetResolution();
  ZYLSubdArrayOccurenceP results(2);
  edge->Deposit(ZYLMathPoint(1.5, resolution / 4, 0), vertex, &results);
  ASSERT_EQ(results.GetCount(), 1);
  auto* v = dynamic_cast<ZYLSubdIntersectionVertex*>(static_cast<const ZYLSubdArrayOccurenceP&>(results)[0]);
  ASSERT_NE(v, nullptr);
  made.push_back(v);
  EXPECT_LE(v->RetrievePOEC()->GetMathPoint().DistanceTo(ZYLMathPoint(1.5, 0, 0)), 1e-12);
  EXPECT_EQ(v->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationInside);
  EXPECT_EQ(macro->GetNumberOfPoints(), before + 1);
  ZYLSubdArrayOccurenceP none(2);
  edge->Deposit(ZYLMathPoint(1.5, 1, 0), nullptr, &none);
  EXPECT_EQ(none.GetCount(), 0);
}

// An edge whose p-curve lies on the face's surface is its own image: one
// intersection edge on that p-curve between the edge's span points.
TEST_F(SubdEdgeIntersectionTest, ProjectionOnItsOwnSurface) {
  ZYLFace* face = faces.Face(xy, {{1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}}});
  ZYLSubdFace* subd = dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSubdFace();
  ZYLSubdEdge* edge = Edge(xy, {1, 1}, {5, 3});
  edge->SetOriVsClass(-1);
  ZYLSubdArrayOccurenceP results(2);
  subd->ProjectXYZ(edge, nullptr, &results);
  ASSERT_EQ(results.GetCount(), 1);
  std::unique_ptr<ZYLSubdIntersectionEdge> image(
      dynamic_cast<ZYLSubdIntersectionEdge*>(static_cast<const ZYLSubdArrayOccurenceP&>(results)[0]));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetSupportCurve(), edge->RetrievePCurve());
  EXPECT_EQ(image->GetStartVertex()->ReturnPOEC(), edge->GetStartVertex()->ReturnPOEC());
  EXPECT_EQ(image->GetEndVertex()->ReturnPOEC(), edge->GetEndVertex()->ReturnPOEC());
  EXPECT_EQ(image->GetOriVsClass(), -1);
  EXPECT_EQ(image->GetInter(), nullptr);
  // On another surface an edge without class (no edge curve to merge the
  // image into) is refused, nothing appended.
  ZYLPlane* other = faces.Plane(ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLSubdArrayOccurenceP none(2);
  EXPECT_EQ(RaisedId([&] { subd->ProjectXYZ(Edge(other, {1, 1}, {5, 3}), nullptr, &none); }),
            static_cast<uint32_t>(ZYLSubdErrAbort));
  EXPECT_EQ(none.GetCount(), 0);
}

}  // namespace

namespace {

// Report rings: two lone edges make a ring of two, two rings of three one
// ring of six (every member reaching every other); removing one of a pair
// leaves both alone; an edge cannot report itself.
TEST(SubdConfusedEdgeReports, RingsMergeAndSplit) {
  ZYLSubdConfusedEdge e[6];
  auto ringSize = [](ZYLSubdConfusedEdge& x) {
    int n = 1;
    for (ZYLSubdConfusedEdge* y = x.GetReport(); y && y != &x; y = y->GetReport()) ++n;
    return n;
  };
  e[0].AddReport(&e[1]);
  EXPECT_EQ(ringSize(e[0]), 2);
  e[1].RemoveReport();
  EXPECT_EQ(e[0].GetReport(), nullptr);
  EXPECT_EQ(e[1].GetReport(), nullptr);

  e[0].AddReport(&e[1]);
  e[0].AddReport(&e[2]);
  e[3].AddReport(&e[4]);
  e[4].AddReport(&e[5]);
  EXPECT_EQ(ringSize(e[0]), 3);
  EXPECT_EQ(ringSize(e[5]), 3);
  e[2].AddReport(&e[4]);
  for (auto& x : e) {
    EXPECT_EQ(ringSize(x), 6);
    for (auto& y : e) EXPECT_EQ(x.IsInReportCycle(&y), ZYLSubdTrue);
  }
  e[0].AddReport(&e[3]);  // already one ring: nothing changes
  EXPECT_EQ(ringSize(e[0]), 6);
  EXPECT_EQ(RaisedId([&] { e[0].AddReport(&e[0]); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { e[0].SetReport(&e[0]); }), ZYLSubdErrAbort);
  e[3].RemoveReport();
  EXPECT_EQ(ringSize(e[0]), 5);
  EXPECT_EQ(e[0].IsInReportCycle(&e[3]), ZYLSubdFalse);
}

}  // namespace

namespace {

// Two concrete vertices each lying on the other (an intersection vertex of
// each held by a bounding vertex of the other): the search for the cells an
// asker's end lies on meets V1, V2, V1 ... and must end, finding nothing.
TEST_F(SubdEdgeIntersectionTest, CyclicSupportsEndTheSearch) {
  ZYLSubdEdge* asker = Edge(xy, {0, 0}, {1, 0});
  ZYLSubdEdge* other = Edge(xy, {5, 5}, {6, 6});
  ZYLCXVertex* v1 = faces.body->CreateVertexInContainer();
  ZYLCXVertex* v2 = faces.body->CreateVertexInContainer();
  ZYLSubdBoundingVertex b1, b2;
  b1.SetClass(v1);
  b2.SetClass(v2);
  auto* iv1 = new ZYLSubdIntersectionVertex();
  auto* iv2 = new ZYLSubdIntersectionVertex();
  iv1->SetClass(v1);
  iv2->SetClass(v2);
  b2.LinkIsoDimContent(iv1);
  b1.LinkIsoDimContent(iv2);
  asker->GetStartVertex()->SetClass(v1);
  ZYLPointOnEdgeCurve *start = nullptr, *end = nullptr;
  other->HasAlreadyIntersection(asker, start, end);
  EXPECT_EQ(start, nullptr);
  EXPECT_EQ(end, nullptr);
  // With this edge's end among the supports, the search finds it.
  other->GetEndVertex()->SetClass(v2);
  other->HasAlreadyIntersection(asker, start, end);
  EXPECT_EQ(start, asker->GetStartVertex()->ReturnPOEC());
  other->GetEndVertex()->SetClass(nullptr);
  asker->GetStartVertex()->SetClass(nullptr);
  b2.UnlinkIsoDimContent(iv1);
  b1.UnlinkIsoDimContent(iv2);
  for (ZYLSubdIntersectionVertex* iv : {iv1, iv2}) {
    iv->SetClass(nullptr);
    delete iv;
  }
  b1.SetClass(nullptr);
  b2.SetClass(nullptr);
}

}  // namespace

namespace {

// A subdivision edge that its class may change.
class SubdEdgeIntersectionModifiable : public ZYLSubdEdge {
 public:
  using ZYLSubdEdge::ZYLSubdEdge;
  ZYLSubdBoolean IsModifiable() override { return ZYLSubdTrue; }
};

// A merged curve of two collinear segments installed on the class of one:
// the class carries it and the edge's ends lie on it at the same places;
// an unset orientation is refused before anything changes.
TEST_F(SubdEdgeIntersectionTest, MergedCurveInstalledOnTheClass) {
  ZYLSimCurve* c1 = factory.CreateSimCurve(factory.CreatePLine(xy, ZYLSurParam(0, 0), ZYLSurParam(4, 0)));
  ZYLSimCurve* c2 = factory.CreateSimCurve(factory.CreatePLine(xy, ZYLSurParam(0, 0), ZYLSurParam(4, 0)));
  ZYLPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(c1, ZYLCrvParam(0));
  ZYLPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(c1, ZYLCrvParam(4));
  ZYLPointOnEdgeCurve* q0 = factory.CreatePointOnEdgeCurve(c2, ZYLCrvParam(0));
  ZYLPointOnEdgeCurve* q1 = factory.CreatePointOnEdgeCurve(c2, ZYLCrvParam(4));
  ZYLEdgeCurve* merged = factory.CreateMergedCurve(c1, ZYLCrvParam(0), ZYLCrvParam(4), c2, ZYLCrvParam(0),
                                                   ZYLCrvParam(4), factory.GetResolution());
  ZYLCXEdge* cx = faces.body->CreateEdgeInContainer();
  cx->SetStartVertex(faces.body->CreateVertexInContainer());
  cx->SetEndVertex(faces.body->CreateVertexInContainer());
  cx->SetCurve(c1, 1);
  cx->SetVerticesPointsOnEdgeCurve(p0, p1);
  auto edge = std::make_unique<SubdEdgeIntersectionModifiable>(c1, p0, p1);
  edge->SetClass(cx);
  ZYLPointOnEdgeCurve *start = nullptr, *end = nullptr;

  edge->SetOriVsClass(2);
  EXPECT_EQ(RaisedId([&] { edge->CreatePOECOnMergedCurveAndComputeClass(merged, p0, p1, q0, q1, &start, &end); }),
            ZYLSubdErrInvalidBoolean);
  EXPECT_EQ(start, nullptr);
  EXPECT_EQ(cx->GetCurve(nullptr), c1);

  edge->SetOriVsClass(1);
  EXPECT_EQ(edge->CreatePOECOnMergedCurveAndComputeClass(merged, p0, p1, q0, q1, &start, &end), cx);
  EXPECT_EQ(cx->GetCurve(nullptr), merged);
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(start->GetEdgeCurve(), merged);
  EXPECT_LE(start->GetMathPoint().DistanceTo(ZYLMathPoint(0, 0, 0)), 1e-12);
  EXPECT_LE(end->GetMathPoint().DistanceTo(ZYLMathPoint(4, 0, 0)), 1e-12);
  EXPECT_EQ(edge->GetStartVertex()->ReturnPOEC(), start);
  EXPECT_EQ(edge->GetEndVertex()->ReturnPOEC(), end);

  // The class keeps its curve once, then the other class's.
  ZYLCXEdge* cx2 = faces.body->CreateEdgeInContainer();
  cx2->SetCurve(c2, 1);
  auto other = std::make_unique<SubdEdgeIntersectionModifiable>(c2, q0, q1);
  other->SetClass(cx2);
  edge->KeepEdgeCurves(other.get());
  edge->KeepEdgeCurves(other.get());
  ASSERT_NE(edge->RetrieveEdgeCurveList(), nullptr);
  EXPECT_EQ(edge->RetrieveEdgeCurveList()->GetCount(), 2);
  cx->ClearEcList();
  edge->SetClass(nullptr);
  other->SetClass(nullptr);
}

}  // namespace
