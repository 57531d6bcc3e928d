// The cut of a planar face by its cutting edges, end to end: the status,
// the pieces and their areas (which add up to the face's), closed loops,
// and no intersection edge left over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "TestSubdFaceCutFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCircle.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const PlanarRing SubdFaceCutSquare{1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
// A square hole in the middle of the square, turning clockwise: its first
// side is x = 0.25.
const PlanarRing SubdFaceCutHole{-1, {{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}}};
constexpr double SubdFaceCutAreaTolerance = 1e-9;

int64_t SubdFaceCutLiveEdges() {
  return ZYLSubdIntersectionEdge::cganew.nballoc - ZYLSubdIntersectionEdge::cganew.nbfree;
}

// Edge curves come from a pool, out of LeakSanitizer's sight: counted here.
int64_t SubdFaceCutLiveCurves() { return ZYLSubdEdgeCurve::cganew.nballoc - ZYLSubdEdgeCurve::cganew.nbfree; }

class SubdFaceCutTest : public ::testing::Test, protected SubdFaceCutFixture {
 protected:
  // A new unit square to cut.
  void NewSquare(bool holed = false) {
    std::vector<PlanarRing> rings{SubdFaceCutSquare};
    if (holed) rings.push_back(SubdFaceCutHole);
    NewFace(rings);
    liveEdges = SubdFaceCutLiveEdges();
  }
  // A cutting edge of the face closed on one concrete vertex, length long.
  void ClosedCuttingEdge(double length, double v = 0.5) {
    ZYLPCurve* along = factory.CreatePLine(plane, ZYLSurParam(0.5, v), ZYLSurParam(0.5 + length, v));
    ZYLSimCurve* curve = factory.CreateSimCurve(along);
    auto* edge = new ZYLSubdIntersectionEdge(along, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                             factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(length)));
    face->LinkLowerDimContent(edge);
    edge->SetOriVsClass(1);
    edge->BuildClass(curve, 1, nullptr, nullptr);
    ZYLSubdVertex::BuildClass(edge->GetStart(), edge->GetEnd());
  }
  // A concrete vertex for the free end of a cutting edge, shared with an
  // isolated vertex the face holds.
  void FreeEnd(ZYLSubdIntersectionEdge* edge) {
    auto* curve = dynamic_cast<ZYLCXEdge*>(edge->GetClass())->GetCurve(nullptr);
    ZYLPointOnEdgeCurve* at = edge->GetEnd()->RetrievePOEC();
    ZYLCrvParam t;
    at->GetParamOnCurve(curve, t);
    auto* alone = ZYLSubdIntersectionVertex::CreateNonZero(factory.CreatePointOnEdgeCurve(curve, t),
                                                           edge->GetSupportCurve(), ZYLSubdLocationInside);
    face->LinkLower2DimContent(alone);
    ZYLSubdVertex::BuildClass(edge->GetEnd(), alone);
  }
  // Whether a concrete edge of the face's loops still holds a graph object.
  bool GraphObjectLeft() const {
    for (int32_t d = 0; d < face->GetDomains().Size(); ++d) {
      ZYLCXEdgeDomain* loop = face->GetDomains()[d]->CastToLoop();
      ZYLSubdBoundingEdge* use = loop->GetFirstEdge();
      do {
        if (dynamic_cast<ZYLCXEdge*>(use->GetClass())->GetGraphObject()) return true;
        use = use->GetNextInEdgeDomain();
      } while (use != loop->GetFirstEdge());
    }
    return false;
  }
  // The pieces' areas added up; every loop of every piece must be closed,
  // outer loops located 1, inner ones -1.
  static double Area(const ZYLSubdArrayOccurenceP& results) {
    double area = 0.0;
    for (int32_t i = 0; i < results.GetCount(); ++i) {
      auto* piece = dynamic_cast<ZYLSubdFace*>(results[i]);
      EXPECT_NE(piece, nullptr);
      if (!piece) continue;
      for (int32_t d = 0; d < piece->GetDomains().Size(); ++d) {
        ZYLCXEdgeDomain* loop = piece->GetDomains()[d]->CastToLoop();
        EXPECT_EQ(loop->IsClosed(), 1);
        // An outer loop turns anticlockwise (a positive area), an inner
        // one the other way.
        const double own = loop->CalcArea();
        const short location = loop->GetLocation();
        EXPECT_TRUE(location == 1 || location == -1);
        EXPECT_EQ(own > 0, location == 1);
        area += own;
      }
    }
    return area;
  }

  int64_t liveEdges = 0;
};

TEST_F(SubdFaceCutTest, CutTable) {
  struct Case {
    const char* name;
    std::function<void()> cutting;  // the cutting edges laid on the new square
    ZYLSubdStatus status;
    std::vector<double> areas;  // of the pieces, in any order
    bool holed = false;         // the square has a square hole
    uint32_t raised = 0;        // the error the cut raises
  };
  const double resolution = factory.GetResolution();
  const std::vector<Case> cases = {
      {"no cutting edge: the face itself", [] {}, ZYLSubdStatusKept, {1.0}},
      {"a closed cutting edge within twice the resolution goes", [&] { ClosedCuttingEdge(resolution); },
       ZYLSubdStatusReplaced, {1.0}},
      {"one edge through: two halves",
       [&] {
         ZYLSubdIntersectionEdge* edge = CuttingEdge({0, 0.5}, {1, 0.5});
         ASSERT_TRUE(OnLoop(0, 3, 0.5, edge->GetStart()));
         ASSERT_TRUE(OnLoop(0, 1, 0.5, edge->GetEnd()));
         face->GetDomains()[0]->CastToLoop()->Disconnect();
       },
       ZYLSubdStatusReplaced, {0.5, 0.5}},
      {"a closed island: a face with a hole and the inner face",
       [&] {
         const std::vector<ZYLSurParam> corners{{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}};
         std::vector<ZYLSubdIntersectionEdge*> sides;
         for (size_t i = 0; i < corners.size(); ++i)
           sides.push_back(CuttingEdge(corners[i], corners[(i + 1) % corners.size()]));
         for (size_t i = 0; i < sides.size(); ++i)
           ZYLSubdVertex::BuildClass(sides[i]->GetEnd(), sides[(i + 1) % sides.size()]->GetStart());
       },
       ZYLSubdStatusReplaced, {0.75, 0.25}},
      {"an edge from the outer loop to the hole: one face",
       [&] {
         ZYLSubdIntersectionEdge* edge = CuttingEdge({0, 0.5}, {0.25, 0.5});
         ASSERT_TRUE(OnLoop(0, 3, 0.5, edge->GetStart()));
         ASSERT_TRUE(OnLoop(1, 0, 0.25, edge->GetEnd()));
         for (int32_t d = 0; d < 2; ++d) face->GetDomains()[d]->CastToLoop()->Disconnect();
       },
       ZYLSubdStatusReplaced, {0.75}, true},
      {"an edge ending inside: not disconnectable",
       [&] {
         ZYLSubdIntersectionEdge* edge = CuttingEdge({0, 0.5}, {0.5, 0.5});
         ASSERT_TRUE(OnLoop(0, 3, 0.5, edge->GetStart()));
         FreeEnd(edge);
         face->GetDomains()[0]->CastToLoop()->Disconnect();
       },
       ZYLSubdStatusUnset, {}, false, ZYLSubdErrInvalidStatus},
      // The dead end goes with its twin: the face comes back whole.
      {"a non-manifold edge ending inside: the dead end goes",
       [&] {
         ZYLSubdIntersectionEdge* edge = CuttingEdge({0, 0.5}, {0.5, 0.5}, false);
         ASSERT_TRUE(OnLoop(0, 3, 0.5, edge->GetStart()));
         FreeEnd(edge);
         face->GetDomains()[0]->CastToLoop()->Disconnect();
       },
       ZYLSubdStatusReplaced, {1.0}},
  };
  for (const Case& c : cases) {
    const uint32_t from = factory.GetContainer()->GetNextTag();
    NewSquare(c.holed);
    ZYLCXEdgeDomain* loop = face->GetDomains()[0]->CastToLoop();
    ASSERT_EQ(RaisedId(c.cutting), 0u) << c.name;
    const double whole = c.holed ? 0.75 : 1.0;
    ZYLSubdArrayOccurenceP results(2);
    ZYLSubdStatus status = ZYLSubdStatusUnset;
    const int64_t curves = SubdFaceCutLiveCurves();
    const uint32_t raised = RaisedId([&] { status = face->CutSelfOnEdges(&results); });
    EXPECT_EQ(raised, c.raised) << c.name;
    if (raised) {
      EXPECT_FALSE(GraphObjectLeft()) << c.name;
      // The edges cut from the cutting edges go with the failed cut.
      EXPECT_EQ(SubdFaceCutLiveCurves(), curves) << c.name;
      // What the face still holds goes with its cells, as after a run.
      ClearSubdOfCellsFrom(*factory.GetContainer(), from);
      continue;
    }
    EXPECT_EQ(status, c.status) << c.name;
    ASSERT_EQ(results.GetCount(), static_cast<int32_t>(c.areas.size())) << c.name;
    std::vector<double> areas;
    for (int32_t i = 0; i < results.GetCount(); ++i) {
      ZYLSubdArrayOccurenceP one(1);
      one.Add(results[i]);
      areas.push_back(Area(one));
    }
    std::vector<double> expected = c.areas;
    std::sort(areas.begin(), areas.end());
    std::sort(expected.begin(), expected.end());
    for (size_t i = 0; i < areas.size(); ++i) EXPECT_NEAR(areas[i], expected[i], SubdFaceCutAreaTolerance) << c.name;
    EXPECT_NEAR(Area(results), whole, SubdFaceCutAreaTolerance) << c.name;
    if (c.status == ZYLSubdStatusKept) {
      EXPECT_EQ(results[0], face) << c.name;
      EXPECT_EQ(face->GetDomains()[0]->CastToLoop(), loop) << c.name;
    }
    EXPECT_EQ(face->GetLowerDimContentsCount(), 0) << c.name;
    EXPECT_EQ(SubdFaceCutLiveEdges(), liveEdges) << c.name;
  }
}

// A square cut into strips by edges across it at uneven heights, so that
// each piece's area names it: the pieces come out in the order the walk
// splits them off (pinned), whatever order the edges were made in.
TEST_F(SubdFaceCutTest, StripsComeOutInTheirSplitOrder) {
  struct Strips {
    std::vector<double> heights;  // in the order the edges are made
    std::vector<double> areas;    // of the pieces, in result order
  };
  const Strips table[] = {
      {{0.5}, {0.5, 0.5}},
      {{0.1, 0.3, 0.6}, {0.3, 0.2, 0.1, 0.4}},
      {{0.6, 0.1, 0.3}, {0.3, 0.2, 0.1, 0.4}},
      {{0.05, 0.15, 0.3, 0.5, 0.72}, {0.15, 0.1, 0.05, 0.2, 0.22, 0.28}},
  };
  for (const Strips& row : table) {
    SCOPED_TRACE(row.heights.size());
    NewSquare();
    for (const double height : row.heights) {
      ZYLSubdIntersectionEdge* edge = CuttingEdge({0, height}, {1, height});
      ASSERT_TRUE(OnLoop(0, 3, 1.0 - height, edge->GetStart()));
      ASSERT_TRUE(OnLoop(0, 1, height, edge->GetEnd()));
    }
    face->GetDomains()[0]->CastToLoop()->Disconnect();
    ZYLSubdArrayOccurenceP results(static_cast<int32_t>(row.areas.size()));
    ZYLSubdStatus status = ZYLSubdStatusUnset;
    ASSERT_EQ(RaisedId([&] { status = face->CutSelfOnEdges(&results); }), 0u);
    EXPECT_EQ(status, ZYLSubdStatusReplaced);
    ASSERT_EQ(results.GetCount(), static_cast<int32_t>(row.areas.size()));
    for (int32_t i = 0; i < results.GetCount(); ++i) {
      ZYLSubdArrayOccurenceP one(1);
      one.Add(results[i]);
      const double area = Area(one);
      EXPECT_NEAR(area, row.areas[static_cast<size_t>(i)], SubdFaceCutAreaTolerance) << i;
    }
    EXPECT_EQ(face->GetLowerDimContentsCount(), 0);
    EXPECT_EQ(SubdFaceCutLiveEdges(), liveEdges);
  }
}

}  // namespace

namespace {

// A closed cutting edge on a straight line walks a path of no area, whose
// orientation is refused: the cut fails after its bars exist. Whatever
// step fails, every bar and connector goes (LeakSanitizer) and no concrete
// cell keeps a graph object.
TEST_F(SubdFaceCutTest, ACutFailingAfterTheImportLeavesNoGraphObject) {
  NewSquare();
  // Two islands: the first one's walk fails, the second is never walked.
  ClosedCuttingEdge(0.25);
  ClosedCuttingEdge(0.25, 0.75);
  const ZYLSubdArrayOccurenceP& cuttingEdges = *face->GetLowerDimContents();
  std::vector<ZYLCXEdge*> cuttingCells;
  for (int32_t i = 0; i < cuttingEdges.GetCount(); ++i) {
    auto* island = dynamic_cast<ZYLSubdIntersectionEdge*>(cuttingEdges[i]);
    ASSERT_NE(island, nullptr);
    island->SetSigns(ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignMinus, ZYLSubdSignMinus);
    cuttingCells.push_back(dynamic_cast<ZYLCXEdge*>(island->GetClass()));
  }
  auto* edge = dynamic_cast<ZYLSubdIntersectionEdge*>(cuttingEdges[0]);
  auto* corner = dynamic_cast<ZYLCXVertex*>(edge->GetStartVertex()->GetClass());
  ASSERT_NE(corner, nullptr);
  ZYLSubdArrayOccurenceP results(2);
  const int64_t curves = SubdFaceCutLiveCurves();
  EXPECT_EQ(RaisedId([&] { face->CutSelfOnEdges(&results); }), ZYLSubdErrAbort);
  EXPECT_EQ(SubdFaceCutLiveCurves(), curves);
  EXPECT_EQ(results.GetCount(), 0);
  for (ZYLCXEdge* cell : cuttingCells) EXPECT_EQ(cell->GetGraphObject(), nullptr);
  EXPECT_EQ(corner->GetGraphObject(), nullptr);
  ZYLCXEdgeDomain* loop = face->GetDomains()[0]->CastToLoop();
  ZYLSubdBoundingEdge* use = loop->GetFirstEdge();
  ASSERT_NE(use, nullptr);
  do {
    EXPECT_EQ(dynamic_cast<ZYLCXEdge*>(use->GetClass())->GetGraphObject(), nullptr);
    EXPECT_EQ(dynamic_cast<ZYLCXVertex*>(use->GetStartVertex()->GetClass())->GetGraphObject(), nullptr);
    use = use->GetNextInEdgeDomain();
  } while (use != loop->GetFirstEdge());
}

}  // namespace

namespace {

// A cutting edge whose end vertex holds a graph object that is no
// connector: the import stops before the edge is cut, so the intersection
// edge it shares its sides with names no freed cut edge.
TEST_F(SubdFaceCutTest, ARefusedConnectorLeavesNoCutEdgeNamed) {
  const uint32_t from = factory.GetContainer()->GetNextTag();
  NewSquare();
  ZYLSubdIntersectionEdge* edge = CuttingEdge({0, 0.5}, {1, 0.5});
  ASSERT_TRUE(OnLoop(0, 3, 0.5, edge->GetStart()));
  ASSERT_TRUE(OnLoop(0, 1, 0.5, edge->GetEnd()));
  face->GetDomains()[0]->CastToLoop()->Disconnect();
  ZYLSubdIntersectionEdge* partner = CuttingEdge({0, 0.5}, {1, 0.5});
  face->UnlinkLowerDimContent(partner);
  edge->SetInter(partner);
  auto* end = dynamic_cast<ZYLCXVertex*>(edge->GetEndVertex()->GetClass());
  ASSERT_NE(end, nullptr);
  ZYLSubdBar stranger;
  end->LinkGraphObject(&stranger, ZYLSubdTrue);
  ZYLSubdArrayOccurenceP results(2);
  EXPECT_EQ(RaisedId([&] { face->CutSelfOnEdges(&results); }), ZYLSubdErrAbort);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_EQ(partner->GetLeft(), nullptr);
  EXPECT_EQ(partner->GetRight(), nullptr);
  EXPECT_FALSE(GraphObjectLeft());
  end->UnlinkGraphObject(&stranger);
  edge->SetInter(nullptr);
  partner->SetLeft(nullptr);
  partner->SetRight(nullptr);
  delete partner;
  // The cutting edge the refused cut left on the face goes with its cell.
  ClearSubdOfCellsFrom(*factory.GetContainer(), from);
}

}  // namespace

namespace {

// 50,000 edges in the loop.
constexpr int32_t SubdFaceCutLongLoopPerSide = 12500;

// A loop of 50,000 edges cut once: the walks over its bars keep no stack
// depth of their own per bar, and the two pieces make up the square.
TEST_F(SubdFaceCutTest, ALoopOfFiftyThousandEdgesCutOnce) {
  NewFace({SubdFaceCutPolygonSquare(SubdFaceCutLongLoopPerSide)});
  ASSERT_TRUE(ThroughPolygonSquare(SubdFaceCutLongLoopPerSide));
  ZYLSubdArrayOccurenceP results(2);
  ZYLSubdStatus status = ZYLSubdStatusUnset;
  ASSERT_EQ(RaisedId([&] { status = face->CutSelfOnEdges(&results); }), 0u);
  EXPECT_EQ(status, ZYLSubdStatusReplaced);
  ASSERT_EQ(results.GetCount(), 2);
  std::vector<double> areas;
  for (int32_t i = 0; i < results.GetCount(); ++i) {
    ZYLSubdArrayOccurenceP one(1);
    one.Add(results[i]);
    areas.push_back(Area(one));
  }
  std::sort(areas.begin(), areas.end());
  const double height = 0.5 + 0.5 / SubdFaceCutLongLoopPerSide;
  EXPECT_NEAR(areas[0], 1.0 - height, SubdFaceCutAreaTolerance);
  EXPECT_NEAR(areas[1], height, SubdFaceCutAreaTolerance);
  EXPECT_EQ(face->GetLowerDimContentsCount(), 0);
}

}  // namespace

namespace {

// The face's cutting edges are walked out of its list: an import that
// fails on its third edge of five (its end vertex holds a graph object
// that is no connector) gives the list back as the walk left it. The face
// keeps each edge it cut (the garbage takes them later), so the five are
// listed again in their order, each still contained by the face.
TEST_F(SubdFaceCutTest, AnImportFailingHalfwayGivesTheCuttingEdgesBackInOrder) {
  const uint32_t from = factory.GetContainer()->GetNextTag();
  NewSquare();
  ASSERT_TRUE(ParallelThroughSquare(5));
  const ZYLSubdArrayOccurenceP& listed = *face->GetLowerDimContents();
  std::vector<ZYLSubdOccurence*> before;
  for (int32_t i = 0; i < listed.GetCount(); ++i) before.push_back(listed[i]);
  ASSERT_EQ(before.size(), 5u);
  auto* third = dynamic_cast<ZYLSubdIntersectionEdge*>(before[2]);
  ASSERT_NE(third, nullptr);
  auto* end = dynamic_cast<ZYLCXVertex*>(third->GetEndVertex()->GetClass());
  ASSERT_NE(end, nullptr);
  ZYLSubdBar stranger;
  end->LinkGraphObject(&stranger, ZYLSubdTrue);
  ZYLSubdArrayOccurenceP results(2);
  EXPECT_EQ(RaisedId([&] { face->CutSelfOnEdges(&results); }), ZYLSubdErrAbort);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_FALSE(GraphObjectLeft());
  const ZYLSubdArrayOccurenceP* after = face->GetLowerDimContents();
  ASSERT_NE(after, nullptr);
  ASSERT_EQ(after->GetCount(), static_cast<int32_t>(before.size()));
  for (int32_t i = 0; i < after->GetCount(); ++i) {
    EXPECT_EQ((*after)[i], before[static_cast<size_t>(i)]) << i;
    EXPECT_EQ((*after)[i]->GetContainer(), face) << i;
  }
  end->UnlinkGraphObject(&stranger);
  // The two edges cut before the failure go as the garbage takes them,
  // each out of the list; the others with their cells.
  GetIsolateGarbage()->Flush();
  EXPECT_EQ(face->GetLowerDimContentsCount(), 3);
  ClearSubdOfCellsFrom(*factory.GetContainer(), from);
}

// Contents taken out of a face one by one, the last one in place and the
// others after a search: those left keep their order.
TEST_F(SubdFaceCutTest, ContentsTakenOutKeepTheOthersInOrder) {
  const uint32_t from = factory.GetContainer()->GetNextTag();
  NewSquare();
  std::vector<ZYLSubdOccurence*> edges;
  for (int32_t i = 0; i < 6; ++i) edges.push_back(CuttingEdge({0, (i + 0.5) / 6}, {1, (i + 0.5) / 6}));
  struct Step {
    size_t taken;
    std::vector<size_t> left;
  };
  const Step steps[] = {{5, {0, 1, 2, 3, 4}}, {2, {0, 1, 3, 4}}, {0, {1, 3, 4}}, {4, {1, 3}}, {1, {3}}, {3, {}}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.taken);
    face->UnlinkLowerDimContent(edges[step.taken]);
    EXPECT_EQ(edges[step.taken]->GetContainer(), nullptr);
    ASSERT_EQ(face->GetLowerDimContentsCount(), static_cast<int32_t>(step.left.size()));
    for (size_t k = 0; k < step.left.size(); ++k)
      EXPECT_EQ((*face->GetLowerDimContents())[static_cast<int32_t>(k)], edges[step.left[k]]) << k;
  }
  for (ZYLSubdOccurence* edge : edges) delete edge;
  ClearSubdOfCellsFrom(*factory.GetContainer(), from);
}

}  // namespace

// An edge closed on one concrete vertex is degenerated only when its
// support curve between its two ends stays at their point: the ends of a
// whole circle meet in space, yet the circle is kept. Asked on the circle
// or on the edge curve the points lie on (a bounding edge's support curve,
// whose points' parameters are their own: a seamed face's free circles
// were once taken for degenerated and dropped from its loop).
TEST(SubdFaceClosedEdgeEnds, AWholeCircleDoesNotCollapse) {
  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  const double tolerance = 2 * factory.GetResolution();
  ZYLCircle* circle = factory.CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 1.0,
                                           ZYLCrvLimits(0, 2 * ZYLPI));
  ZYLSimCurve* curve = factory.CreateSimCurve(circle);
  ZYLPointOnEdgeCurve* start = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
  ZYLPointOnEdgeCurve* end = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(2 * ZYLPI));
  ZYLPointOnEdgeCurve* beside = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(tolerance / 4));
  ZYLPointOnEdgeCurve* across = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(ZYLPI));
  for (ZYLCurve* support : {static_cast<ZYLCurve*>(circle), static_cast<ZYLCurve*>(curve)}) {
    SCOPED_TRACE(support == circle ? "on the circle" : "on the edge curve");
    EXPECT_FALSE(ZYLSubdFace::EndsCollapse(start, end, support, tolerance));
    EXPECT_TRUE(ZYLSubdFace::EndsCollapse(start, beside, support, tolerance));
    EXPECT_TRUE(ZYLSubdFace::EndsCollapse(start, start, support, tolerance));
    EXPECT_FALSE(ZYLSubdFace::EndsCollapse(start, across, support, tolerance));
  }
}
