// Gaps of edge domains: a loop or a wire whose uses meet on one concrete
// vertex but apart in space takes a gap per such junction (Hermetise) and
// gives it back (Dishermetise) with the ring and the adjacencies as they
// were; an edge through a gap's end meets it there; no operator outlives
// a call.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "TestGapsFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLIntersectionPCrvPCrv.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

class GapsTest : public GapsFixture {
 protected:
  // Whether the intersection vertex can adapt its support to an edge's
  // span (the vertex on the edge does; until then its rows are skipped).
  static bool AdaptSupportBuilt() {
    ZYLSubdIntersectionVertex probe;
    return RaisedId([&] { probe.AdaptSupport(ZYLSubdTrue, nullptr, nullptr); }) != ZYLSubdErrToDo;
  }
  static int64_t LiveOperators() {
    return ZYLIntersectionPCrvPCrv::cganew.nballoc - ZYLIntersectionPCrvPCrv::cganew.nbfree;
  }
  // The ring from the first edge and, for each member, the vertex adjacent
  // to its end.
  static std::vector<ZYLSubdBoundingEdge*> Ring(ZYLCXEdgeDomain* domain) {
    std::vector<ZYLSubdBoundingEdge*> ring;
    ZYLSubdBoundingEdge* use = domain->GetFirstEdge();
    do {
      ring.push_back(use);
      use = use->GetNextInEdgeDomain();
    } while (use != domain->GetFirstEdge());
    return ring;
  }
  static std::vector<ZYLSubdBoundingVertex*> Adjacencies(const std::vector<ZYLSubdBoundingEdge*>& ring) {
    std::vector<ZYLSubdBoundingVertex*> adjacent;
    for (ZYLSubdBoundingEdge* use : ring) {
      adjacent.push_back(use->GetStartVertex()->GetAdjacentVertex());
      adjacent.push_back(use->GetEndVertex()->GetAdjacentVertex());
    }
    return adjacent;
  }
};

TEST_F(GapsTest, HermetiseThenDishermetiseRestoresRingAndAdjacencies) {
  const double resolution = factory.GetResolution();
  struct Row {
    const char* name;
    bool loop;
    int vertexCount;
    std::vector<GapsSide> sides;
    long gaps;
  } rows[] = {
      {"closed square", true, 4, GapsSquare(0), 0},
      {"a junction apart by half a resolution", true, 4, GapsSquare(resolution / 2), 0},
      {"a junction apart by 0.5", true, 4, GapsSquare(0.5), 1},
      {"two junctions apart",
       true,
       4,
       {{{0, 0}, {10, 0}, 0, 1}, {{10, 0.5}, {10, 10}, 1, 2}, {{10, 10}, {0, 10}, 2, 3}, {{0, 9}, {0, 0}, 3, 0}},
       2},
      {"open wire: its free ends take no gap", false, 3, {{{0, 0}, {10, 0}, 0, 1}, {{10, 0.5}, {10, 10}, 1, 2}}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLCXEdgeDomain* domain = Build(row.loop, row.vertexCount, row.sides);
    domain->CloseBoundary();
    const std::vector<ZYLSubdBoundingEdge*> ring = Ring(domain);
    const std::vector<ZYLSubdBoundingVertex*> adjacent = Adjacencies(ring);
    const int32_t cells = domain->GetNbCellUses();
    EXPECT_EQ(domain->GetFirstGap(), nullptr);

    domain->Hermetise();
    EXPECT_EQ(domain->IsHermetic(), ZYLSubdTrue);
    EXPECT_EQ(domain->GetNbGaps(), row.gaps);
    EXPECT_EQ(domain->GetNbEdges(), static_cast<long>(ring.size()) + row.gaps);
    EXPECT_EQ(domain->GetNbCellUses(), cells);  // a gap is no cell
    if (row.gaps > 0) {
      ZYLSubdVirtualEdge* gap = domain->GetFirstGap();
      ASSERT_NE(gap, nullptr);
      // The gap stands between the two ends it separates, linked to both.
      ZYLSubdBoundingEdge* before = gap->GetPreviousInEdgeDomain();
      ZYLSubdBoundingEdge* after = gap->GetNextInEdgeDomain();
      EXPECT_EQ(before->GetEndVertex()->GetAdjacentVertex(), gap->GetStartVertex());
      EXPECT_EQ(after->GetStartVertex()->GetAdjacentVertex(), gap->GetEndVertex());
      EXPECT_EQ(before->GetEndVertex()->GetClass(), after->GetStartVertex()->GetClass());
      EXPECT_EQ(gap->HasParametricSupport(), nullptr);
      EXPECT_EQ(gap->Is2DGap(), ZYLSubdTrue);
      // Across the gap, the domain's walk still finds the next use's start.
      EXPECT_EQ(before->GetEndVertex()->GetAdjacentVertexInEdgeDomain(), after->GetStartVertex());
    }
    domain->Hermetise();  // nothing more on a hermetic domain
    EXPECT_EQ(domain->GetNbGaps(), row.gaps);

    domain->Dishermetise();
    EXPECT_EQ(domain->IsHermetic(), ZYLSubdFalse);
    EXPECT_EQ(domain->GetFirstGap(), nullptr);
    EXPECT_EQ(Ring(domain), ring);
    EXPECT_EQ(Adjacencies(Ring(domain)), adjacent);
    EXPECT_EQ(domain->GetNbCellUses(), cells);
  }
}

// A hermetic loop is positioned and turns as the loop it closes: the gap
// has no p-curve, the operators step across it from the use before to the
// use after. Points inside, outside, on a side, and beside the gap's step.
TEST_F(GapsTest, AHermeticLoopPositionsAsTheLoopItCloses) {
  ZYLCXEdgeDomain* domain = Build(true, 4, GapsSquare(0.5));
  domain->CloseBoundary();
  const struct {
    double u, v;
    int position;
  } points[] = {{5, 5, ZYLSubdPosIn},   {15, 5, ZYLSubdPosOut}, {5, 0, ZYLSubdPosBoundary},
                {9.9, 0.2, ZYLSubdPosIn}, {10.2, 0.2, ZYLSubdPosOut}};
  std::vector<int> open, hermetic;
  for (const auto& point : points) {
    ZYLSubdBoundingEdge* edge = nullptr;
    ZYLCrvParam param;
    open.push_back(domain->MathematicalCalculatePosition(ZYLSurParam(point.u, point.v), edge, param));
    EXPECT_EQ(open.back(), point.position) << point.u << " " << point.v;
  }
  const ZYLSubdBoolean turning = domain->MathematicalCalculateOrientation();
  EXPECT_EQ(turning, ZYLSubdTrue);
  domain->Hermetise();
  ASSERT_EQ(domain->GetNbGaps(), 1);
  EXPECT_EQ(domain->MathematicalCalculateOrientation(), turning);
  for (const auto& point : points) {
    ZYLSubdBoundingEdge* edge = nullptr;
    ZYLCrvParam param;
    int position = 0;
    EXPECT_EQ(RaisedId([&] {
                position = domain->MathematicalCalculatePosition(ZYLSurParam(point.u, point.v), edge, param);
              }),
              0u);
    hermetic.push_back(position);
    if (position == ZYLSubdPosBoundary) {
      EXPECT_FALSE(dynamic_cast<ZYLSubdVirtualEdge*>(edge));
    }
  }
  EXPECT_EQ(hermetic, open);
  domain->Dishermetise();
}

TEST_F(GapsTest, FirstGapIsNullUnlessHermetic) {
  ZYLCXEdgeDomain* domain = Build(false, 3, {{{0, 0}, {10, 0}, 0, 1}, {{10, 0.5}, {10, 10}, 1, 2}});
  ZYLSubdBoundingEdge* first = domain->GetFirstEdge();
  // A gap in the ring of a domain that is not hermetic.
  auto gap = std::make_unique<ZYLSubdVirtualEdge>(new ZYLSubdBoundingVertex(first->GetEndVertex()->ReturnPOEC()),
                                                  new ZYLSubdBoundingVertex(first->GetEndVertex()->ReturnPOEC()));
  domain->ChainInsertAfter(gap.get(), first);
  ZYLSubdVirtualEdge* inRing = gap.release();
  EXPECT_EQ(domain->IsHermetic(), ZYLSubdFalse);
  EXPECT_EQ(domain->GetFirstGap(), nullptr);
  EXPECT_EQ(domain->GetNbGaps(), 0);
  EXPECT_EQ(first->GetNextGapInEdgeDomain(), inRing);
  domain->ChainRemove(inRing);
  inRing->Isolate();
  delete inRing;
}

TEST_F(GapsTest, CreateGapComparesPointsAndInALoopParameters) {
  const double resolution = factory.GetResolution();
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "loop" : "wire");
    ZYLCXEdgeDomain* domain = Build(loop, 4, GapsSquare(0.5));
    ZYLSubdBoundingEdge* first = domain->GetFirstEdge();
    ZYLSubdBoundingEdge* second = first->GetNextInEdgeDomain();
    EXPECT_EQ(domain->CreateGap(first->GetEndVertex(), second->GetStartVertex()), ZYLSubdTrue);
    EXPECT_EQ(domain->CreateGap(second->GetEndVertex(), second->GetNextInEdgeDomain()->GetStartVertex()),
              ZYLSubdFalse);
    EXPECT_EQ(RaisedId([&] { domain->CreateGap(nullptr, second->GetStartVertex()); }), ZYLSubdErrAbort);
    (void)resolution;
  }
}

TEST_F(GapsTest, HermetiseRefusesAJunctionWithoutConcreteVertexBeforeAnyGap) {
  ZYLCXEdgeDomain* domain = Build(true, 4, GapsSquare(0.5));
  // A last use whose ends have no concrete vertex: the junction apart
  // (first to second) comes before it in the ring.
  ZYLSubdBoundingEdge* first = domain->GetFirstEdge();
  ZYLCurve* curve = first->GetSupportCurve();
  auto bare = std::make_unique<ZYLSubdEdgeCurve>(curve, first->GetStartVertex()->ReturnPOEC(),
                                                 first->GetEndVertex()->ReturnPOEC());
  domain->LinkBoundary(bare.get(), ZYLSubdTrue);
  ZYLSubdEdgeCurve* linked = bare.release();
  const std::vector<ZYLSubdBoundingEdge*> ring = Ring(domain);
  EXPECT_EQ(RaisedId([&] { domain->Hermetise(); }), ZYLSubdErrAbort);
  EXPECT_EQ(domain->IsHermetic(), ZYLSubdFalse);
  EXPECT_EQ(Ring(domain), ring);
  domain->RemoveEdge(linked);
  linked->Isolate();
  delete linked;
}

// The square with a gap from (10, 0) to (10, 0.5), crossed by edges of the
// same plane through one end or the other: one pair of vertices there, the
// one on the gap at that end; an edge through the gap's middle is refused.
TEST_F(GapsTest, AnEdgeThroughAGapEndMeetsItThere) {
  if (!AdaptSupportBuilt()) GTEST_SKIP() << "the vertex on the edge adapts its support to the edge's span";
  struct Row {
    const char* name;
    ZYLSurParam a, b;
    ZYLMathPoint at;
    ZYLSubdLocationOnSupport location;
  } rows[] = {
      {"through the start", {5, -5}, {15, 5}, {10, 0, 0}, ZYLSubdLocationStart},
      {"through the end", {5, 0.5}, {15, 0.5}, {10, 0.5, 0}, ZYLSubdLocationEnd},
      {"reversed, through the end", {15, -4.5}, {5, 5.5}, {10, 0.5, 0}, ZYLSubdLocationEnd},
  };
  ZYLCXEdgeDomain* domain = Build(true, 4, GapsSquare(0.5));
  domain->CloseBoundary();
  domain->Hermetise();
  ZYLSubdVirtualEdge* gap = domain->GetFirstGap();
  ASSERT_NE(gap, nullptr);
  const double resolution = factory.GetResolution();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLCXEdgeDomain* wire = Build(false, 2, {{row.a, row.b, 0, 1}});
    ZYLSubdBoundingEdge* edge = wire->GetFirstEdge();
    const int64_t operators = LiveOperators();
    ZYLSubdArrayOccurenceP results(2);
    gap->IsIntersectedByEdge(edge, &results);
    EXPECT_EQ(LiveOperators(), operators);
    ASSERT_EQ(results.GetCount(), 1);
    auto* onEdge = dynamic_cast<ZYLSubdIntersectionVertex*>(static_cast<const ZYLSubdArrayOccurenceP&>(results)[0]);
    ASSERT_NE(onEdge, nullptr);
    ZYLSubdIntersectionVertex* onGap = onEdge->GetInter();
    ASSERT_NE(onGap, nullptr);
    EXPECT_EQ(onGap->GetLocationVsEdgeRelimitedSupport(), row.location);
    // One concrete vertex for the pair, at the closed-form point.
    ASSERT_NE(onEdge->GetClass(), nullptr);
    EXPECT_EQ(onEdge->GetClass(), onGap->GetClass());
    auto* point = dynamic_cast<ZYLPointOnEdgeCurve*>(onEdge->GetSupportPoint());
    ASSERT_NE(point, nullptr);
    EXPECT_LE(point->GetMathPoint().DistanceTo(row.at), resolution);
    EXPECT_EQ(point->GetEdgeCurve(), edge->GetSupportCurve());
    onGap->Isolate();
    delete onGap;
    onEdge->Isolate();
    delete onEdge;
  }
  domain->Dishermetise();
}

// An edge through the gap's middle: no junction is crossed there, so the
// crossing is refused with nothing made and no operator left.
TEST_F(GapsTest, AnEdgeThroughAGapMiddleIsRefused) {
  ZYLCXEdgeDomain* domain = Build(true, 4, GapsSquare(0.5));
  domain->CloseBoundary();
  domain->Hermetise();
  ZYLSubdVirtualEdge* gap = domain->GetFirstGap();
  ASSERT_NE(gap, nullptr);
  ZYLCXEdgeDomain* wire = Build(false, 2, {{{5, 0.25}, {15, 0.25}, 0, 1}});
  ZYLSubdArrayOccurenceP results(2);
  const int64_t operators = LiveOperators();
  const int64_t vertices = ZYLSubdIntersectionVertex::cganew.nballoc - ZYLSubdIntersectionVertex::cganew.nbfree;
  EXPECT_EQ(RaisedId([&] { gap->IsIntersectedByEdge(wire->GetFirstEdge(), &results); }), ZYLSubdErrAbort);
  EXPECT_EQ(LiveOperators(), operators);
  EXPECT_EQ(ZYLSubdIntersectionVertex::cganew.nballoc - ZYLSubdIntersectionVertex::cganew.nbfree, vertices);
  EXPECT_EQ(results.GetCount(), 0);
  domain->Dishermetise();
}

// The same through the double dispatch: the gap intersecting the edge
// receives the vertex lying on itself.
TEST_F(GapsTest, AGapIntersectingAnEdgeGetsItsOwnVertex) {
  if (!AdaptSupportBuilt()) GTEST_SKIP() << "the vertex on the edge adapts its support to the edge's span";
  ZYLCXEdgeDomain* domain = Build(true, 4, GapsSquare(0.5));
  domain->CloseBoundary();
  domain->Hermetise();
  ZYLSubdVirtualEdge* gap = domain->GetFirstGap();
  ASSERT_NE(gap, nullptr);
  ZYLCXEdgeDomain* wire = Build(false, 2, {{{5, 0.5}, {15, 0.5}, 0, 1}});
  ZYLSubdArrayOccurenceP results(2);
  gap->IntersectGeometry(wire->GetFirstEdge(), &results);
  ASSERT_EQ(results.GetCount(), 1);
  auto* onGap = dynamic_cast<ZYLSubdIntersectionVertex*>(static_cast<const ZYLSubdArrayOccurenceP&>(results)[0]);
  ASSERT_NE(onGap, nullptr);
  EXPECT_EQ(onGap->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationEnd);
  EXPECT_EQ(onGap->GetSupportPoint(), gap->GetEndVertex()->ReturnPOEC());
  ZYLSubdIntersectionVertex* onEdge = onGap->GetInter();
  ASSERT_NE(onEdge, nullptr);
  // Made at location 9, then adapted to the edge's span without the
  // confusion test (check -1): strictly inside it, so 7.
  EXPECT_EQ(onEdge->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationInside);
  onGap->Isolate();
  delete onGap;
  onEdge->Isolate();
  delete onEdge;
  domain->Dishermetise();
}

// Two 2D gaps of one plane meeting at their starts (10, 0); gaps of
// different surfaces, or a 3D gap, are not intersected.
TEST_F(GapsTest, TwoGapsMeetAtTheirEnds) {
  ZYLCXEdgeDomain* first = Build(true, 4, GapsSquare(0.5));
  ZYLCXEdgeDomain* second =
      Build(true, 3, {{{20, -10}, {10, 0}, 0, 1}, {{10.5, 0}, {20, 0}, 1, 2}, {{20, 0}, {20, -10}, 2, 0}});
  for (ZYLCXEdgeDomain* domain : {first, second}) {
    domain->CloseBoundary();
    domain->Hermetise();
  }
  ZYLSubdVirtualEdge* mine = first->GetFirstGap();
  ZYLSubdVirtualEdge* its = second->GetFirstGap();
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(its, nullptr);
  const int64_t operators = LiveOperators();
  ZYLSubdArrayOccurenceP results(2);
  its->IntersectGeometry(mine, &results);
  EXPECT_EQ(LiveOperators(), operators);
  ASSERT_EQ(results.GetCount(), 1);
  auto* onIts = dynamic_cast<ZYLSubdIntersectionVertex*>(static_cast<const ZYLSubdArrayOccurenceP&>(results)[0]);
  ASSERT_NE(onIts, nullptr);
  ZYLSubdIntersectionVertex* onMine = onIts->GetInter();
  ASSERT_NE(onMine, nullptr);
  EXPECT_EQ(onIts->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationStart);
  EXPECT_EQ(onMine->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationStart);
  EXPECT_EQ(onIts->GetClass(), onMine->GetClass());
  for (ZYLSubdIntersectionVertex* v : {onIts, onMine}) {
    v->Isolate();
    delete v;
  }
  for (ZYLCXEdgeDomain* domain : {first, second}) domain->Dishermetise();
}

// Edges of the plane running along the gap from (10, 0) to (10, 0.5) up
// to one of its ends: they meet it there running the same way or the
// opposite one, and at an end the side the edge leaves to is not known.
// Neither vertex of the pair keeps a crossing, so their signs read as
// undetermined (a tangent sign with a crossing is refused by the
// redressed table).
TEST_F(GapsTest, AnEdgeAlongAGapUpToAnEndKeepsNoCrossing) {
  if (!AdaptSupportBuilt()) GTEST_SKIP() << "the vertex on the edge adapts its support to the edge's span";
  struct Row {
    const char* name;
    ZYLSurParam a, b;
    ZYLIntersectionPCrvPCrvSign sign;
  } rows[] = {
      {"to the start, the same way", {10, -5}, {10, 0}, ZYLPCrvSignSameDirection},
      {"from the end, the same way", {10, 0.5}, {10, 5}, ZYLPCrvSignSameDirection},
      {"to the end, the opposite way", {10, 5}, {10, 0.5}, ZYLPCrvSignOppositeDirection},
  };
  ZYLCXEdgeDomain* domain = Build(true, 4, GapsSquare(0.5));
  domain->CloseBoundary();
  domain->Hermetise();
  ZYLSubdVirtualEdge* gap = domain->GetFirstGap();
  ASSERT_NE(gap, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLCXEdgeDomain* wire = Build(false, 2, {{row.a, row.b, 0, 1}});
    ZYLSubdArrayOccurenceP results(2);
    gap->IsIntersectedByEdge(wire->GetFirstEdge(), &results);
    ASSERT_EQ(results.GetCount(), 1);
    auto* onEdge = dynamic_cast<ZYLSubdIntersectionVertex*>(static_cast<const ZYLSubdArrayOccurenceP&>(results)[0]);
    ASSERT_NE(onEdge, nullptr);
    ZYLSubdIntersectionVertex* onGap = onEdge->GetInter();
    ASSERT_NE(onGap, nullptr);
    EXPECT_EQ(onEdge->GetGeometricSign(), row.sign);
    EXPECT_EQ(onEdge->GetGeometricCrossing(), ZYLCrossingUnknown);
    EXPECT_EQ(onGap->GetGeometricCrossing(), ZYLCrossingUnknown);
    // Both at an end of their supports: the pair's signs are found.
    EXPECT_EQ(RaisedId([&] { onEdge->AssociatedSignsFromOrder(ZYLSubdOrderAfter, ZYLSubdOrderAfter); }), 0u);
    for (ZYLSubdIntersectionVertex* v : {onGap, onEdge}) {
      v->Isolate();
      delete v;
    }
  }
  domain->Dishermetise();
}

TEST_F(GapsTest, GapsRefuseCurveOperations) {
  ZYLCXEdgeDomain* domain = Build(true, 4, GapsSquare(0.5));
  domain->CloseBoundary();
  domain->Hermetise();
  ZYLSubdVirtualEdge* gap = domain->GetFirstGap();
  ASSERT_NE(gap, nullptr);
  short orientation = 0;
  EXPECT_EQ(RaisedId([&] { gap->RetrieveEdgeCurve(&orientation); }), ZYLSubdErrVirtualMethodCallIllegal);
  EXPECT_EQ(RaisedId([&] { gap->AttachPCurve(nullptr); }), ZYLSubdErrVirtualMethodCallIllegal);
  EXPECT_EQ(RaisedId([&] { gap->BuildCutVertices(nullptr, nullptr, nullptr); }), ZYLSubdErrVirtualMethodCallIllegal);
  EXPECT_EQ(gap->IsModifiable(), ZYLSubdTrue);
  // The box is computed once.
  ZYLSubdBoundingBox* box = gap->CalculateBoxOnSupport();
  EXPECT_EQ(gap->CalculateBoxOnSupport(), box);
  domain->Dishermetise();
}

// A face gives back the gaps of its loops; a face without loops has
// nothing to give back.
TEST_F(GapsTest, AFaceGivesBackItsLoopsGaps) {
  ZYLFace* face = faces.Face(plane, {{1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}}});
  ZYLSubdFace* subd = dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSubdFace();
  ASSERT_NE(subd, nullptr);
  ZYLCXEdgeDomain* loop = subd->GetFirstLoop();
  ASSERT_NE(loop, nullptr);
  loop->Hermetise();
  EXPECT_EQ(loop->IsHermetic(), ZYLSubdTrue);
  subd->Dishermetise();
  EXPECT_EQ(loop->IsHermetic(), ZYLSubdFalse);
  ZYLSubdFace bare;
  EXPECT_EQ(RaisedId([&] { bare.Dishermetise(); }), 0u);
}

// A gap between uses of two surfaces is a 3D gap: its box spans its two
// points in space, and neither an edge nor another gap intersects it.
TEST_F(GapsTest, AGapBetweenTwoSurfacesIsNeverIntersected) {
  // The wire runs along x on z = 0, then up the plane x = 10 from a point
  // 0.5 higher.
  ZYLPlane* upright = faces.Plane(ZYLMathPoint(10, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));
  ZYLCXEdgeDomain* wire = Build(false, 3, {{{0, 0}, {10, 0}, 0, 1}, {{0, 0.5}, {0, 10}, 1, 2, upright}});
  wire->CloseBoundary();
  wire->Hermetise();
  ZYLSubdVirtualEdge* gap = wire->GetFirstGap();
  ASSERT_NE(gap, nullptr);
  EXPECT_EQ(gap->Is2DGap(), ZYLSubdFalse);
  ZYLSubdBoundingBox* box = gap->CalculateBoxOnSupport();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->GetXYZ(), nullptr);
  const ZYLMathBox* space = box->GetXYZ()->GetMathBox();
  ASSERT_NE(space, nullptr);
  EXPECT_NEAR(space->GetLow().GetZ(), 0, factory.GetResolution());
  EXPECT_NEAR(space->GetHigh().GetZ(), 0.5, factory.GetResolution());
  // An edge of the plane z = 0 through the gap's start.
  ZYLCXEdgeDomain* crossing = Build(false, 2, {{{5, -5}, {15, 5}, 0, 1}});
  ZYLSubdArrayOccurenceP results(2);
  const int64_t operators = LiveOperators();
  gap->IsIntersectedByEdge(crossing->GetFirstEdge(), &results);
  gap->IsIntersectedByVirtualEdge(gap, &results);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_EQ(LiveOperators(), operators);
  wire->Dishermetise();
}

}  // namespace
