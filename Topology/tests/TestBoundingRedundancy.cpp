// The bounding vertex's care of its corner, on two unit squares of one
// plane sharing the edge from (1, 0) to (1, 1) (the shell of the session):
// the skin's border reached round the concrete vertex, the corner walk
// that keeps one intersection vertex per pair of bounding vertices, the
// skin corner, the contents handed to an edge's homogenization, the 2x2
// and 2x1 redundancy passes on hand-built corners, and the report cycle of
// a concrete vertex holding intersection vertices. After each row every
// report cycle closes, the corners stay joined, the activation check
// passes and no intersection vertex is left behind (the pool's count).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "TestBoundingCornersFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

using BoundingRedundancyTest = BoundingCornersTest;

int64_t BoundingRedundancyLiveVertices() { return BoundingCornersLiveVertices(); }

}  // namespace

// --- the border of the skin

TEST_F(BoundingRedundancyTest, SkinBorderIsReachedRoundTheConcreteVertex) {
  ZYLSubdBoundingVertex lone;
  const struct {
    const char* name;
    ZYLSubdBoundingVertex* vertex;
    ZYLSubdBoundingEdge* expected;
    uint32_t raised;
  } rows[] = {
      // From the first square across the shared edge into the second one,
      // whose bottom edge has no partner in the shell.
      {"bottom corner, across the shared edge", UseEnd(0, 0), uses[1][0], 0},
      {"top corner, across the shared edge", UseStart(0, 2), uses[1][2], 0},
      // The adjacent vertex's edge is a border itself.
      {"bottom corner, beside the bottom edge", UseStart(0, 1), uses[0][0], 0},
      {"seen from the second square", UseStart(1, 0), uses[0][0], 0},
      {"no adjacent vertex", &lone, nullptr, ZYLSubdErrAbort},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdBoundingEdge* got = nullptr;
    EXPECT_EQ(RaisedId([&] { got = row.vertex->RetrieveSkinBorder(); }), row.raised);
    EXPECT_EQ(got, row.expected);
  }
  ExpectSound();
}

// --- the corner walk

TEST_F(BoundingRedundancyTest, CornerWalkKeepsOneVertexPerPair) {
  // The corner at (1, 0) of the first square: iv on the bottom edge's end,
  // the walk starting from its adjacent vertex (the shared edge's start in
  // the first square) meets one pair: the shared edge's start in the
  // second square and the start of that square's bottom edge.
  ZYLSubdBoundingVertex* const start = UseEnd(0, 0);
  ZYLSubdBoundingVertex* const walker = start->GetAdjacentVertex();
  ZYLSubdBoundingVertex* const first = uses[1][3]->GetStart();
  ZYLSubdBoundingVertex* const second = first->GetAdjacentVertex();
  ASSERT_EQ(second, uses[1][0]->GetStart());
  auto* const loop = static_cast<ZYLCXEdgeDomain*>(uses[1][3]->RetrieveLoop());
  ASSERT_NE(loop, nullptr);
  ZYLSubdBoundingVertex spare;
  enum Kind { Solution, Cutting, Reported };
  const struct {
    const char* name;
    ZYLSubdBoolean manifold;
    Kind onFirst;
    Kind onSecond;
    int survivor;  // 0 first, 1 second, -1 none (nothing happens)
    bool ivOnSecond;
    uint32_t raised;
  } rows[] = {
      {"manifold report off", ZYLSubdFalse, Solution, Solution, -1, false, 0},
      {"two point solutions", ZYLSubdTrue, Solution, Solution, 0, false, 0},
      {"a reported vertex wins", ZYLSubdTrue, Solution, Reported, 1, false, 0},
      {"a cutting wins over a point solution", ZYLSubdTrue, Solution, Cutting, 1, false, 0},
      {"iv itself among the point solutions", ZYLSubdTrue, Solution, Solution, -1, true, ZYLSubdErrAbort},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    GetParameters()->SetManifoldReport(row.manifold);
    loop->SetTouched(0);
    ZYLSubdIntersectionVertex* const iv = Hang(start);
    ZYLSubdIntersectionVertex* const elsewhere = Hang(UseStart(0, 3));
    ZYLSubdIntersectionVertex* made[2] = {};
    ZYLSubdBoundingVertex* const holders[2] = {first, second};
    const Kind kinds[2] = {row.onFirst, row.onSecond};
    for (int i = 0; i < 2; ++i) {
      if (row.ivOnSecond && i == 1) {
        // iv moves to the second bounding vertex of the pair.
        start->UnlinkIsoDimContent(iv);
        second->LinkIsoDimContent(iv);
        made[i] = iv;
        continue;
      }
      made[i] = Hang(holders[i], kinds[i] == Cutting ? &spare : nullptr);
      if (kinds[i] == Reported) made[i]->AddReport(elsewhere);
    }
    ZYLSubdArrayIntersectionVertexP list(5);
    for (ZYLSubdIntersectionVertex* v : made) list.FindOrAdd(v);
    list.FindOrAdd(iv);
    const int64_t before = BoundingRedundancyLiveVertices();
    EXPECT_EQ(RaisedId([&] { walker->ManageCorner(iv, row.ivOnSecond ? second : start, &list); }), row.raised);
    if (row.survivor < 0 && row.raised == 0) {
      EXPECT_EQ(BoundingRedundancyLiveVertices(), before);
      EXPECT_EQ(iv->GetReport(), nullptr);
      EXPECT_EQ(list.GetCount(), 3);
      EXPECT_FALSE(loop->ZYLKRNObject::IsTouched());
    } else if (row.raised == 0) {
      ZYLSubdIntersectionVertex* const kept = made[row.survivor];
      ZYLSubdIntersectionVertex* const gone = made[1 - row.survivor];
      EXPECT_EQ(BoundingRedundancyLiveVertices(), before - 1);
      EXPECT_EQ(list.Find(gone), -1);
      EXPECT_GE(list.Find(kept), 0);
      // iv and the survivor in one closed cycle.
      bool together = false;
      for (ZYLSubdIntersectionVertex* at = iv->GetReport(); at && at != iv; at = at->GetReport())
        together = together || at == kept;
      EXPECT_TRUE(together);
      ExpectCycleCloses(iv);
      EXPECT_TRUE(loop->ZYLKRNObject::IsTouched());
      EXPECT_EQ(first->GetIsoDimContentsCount() + second->GetIsoDimContentsCount(), 1);
    }
    TearDownContents();
    spare.SetInter(nullptr);
    ExpectSound();
  }
  GetParameters()->SetManifoldReport(ZYLSubdTrue);
}

// --- the corner of a skin

TEST_F(BoundingRedundancyTest, SkinCornerHandsItsCuttingToTheCornerWalk) {
  // The corner at (1, 0) seen from the first square's bottom edge: its
  // skin border is the second square's bottom edge.
  ZYLSubdBoundingVertex* const v = UseEnd(0, 0);
  ZYLSubdBoundingVertex* const borderEnd = uses[1][0]->GetStart();
  ZYLSubdBoundingVertex spare;
  ZYLSubdArrayIntersectionVertexP list(5);
  // Without contents on the corner nothing is asked, not even the border.
  ZYLSubdBoundingVertex lone;
  EXPECT_EQ(RaisedId([&] { lone.ManageSkinCorner(nullptr, &list); }), 0u);
  const struct {
    const char* name;
    ZYLSubdBoolean reportDone;
    bool reportOnBorder;
    bool handled;
  } rows[] = {
      // The border's concrete edge not reported yet, and needing a report.
      {"border not reported", ZYLSubdUnset, true, false},
      {"border reported, a vertex on its end", ZYLSubdTrue, true, true},
      {"border reported, nothing on its end", ZYLSubdTrue, false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    edges[4]->SetReportDone(row.reportDone);
    ZYLSubdIntersectionVertex* const cutting = Hang(v, &spare);
    ZYLSubdIntersectionVertex* const onBorder = row.reportOnBorder ? Hang(borderEnd) : nullptr;
    list.Flush();
    list.Add(cutting);
    if (onBorder) list.Add(onBorder);
    EXPECT_EQ(RaisedId([&] { v->ManageSkinCorner(nullptr, &list); }), 0u);
    if (!row.handled) {
      EXPECT_EQ(cutting->GetReport(), nullptr);
      EXPECT_EQ(list.GetCount(), 2);
    } else {
      // The cutting left the working list; the border's vertex joined its
      // report cycle (and the list) first.
      EXPECT_EQ(list.Find(cutting), -1);
      if (onBorder) {
        EXPECT_EQ(list.Find(onBorder), -1);
        EXPECT_EQ(cutting->GetReport(), onBorder);
        ExpectCycleCloses(cutting);
      }
    }
    TearDownContents();
    spare.SetInter(nullptr);
    ExpectSound();
  }
  edges[4]->SetReportDone(ZYLSubdUnset);
}

// --- contents handed to the homogenization of an edge

TEST_F(BoundingRedundancyTest, IsoDimContentsAreSortedByReport) {
  // The corner at (1, 0) seen from the first square's bottom edge, which
  // has no partner in the shell: its own concrete edge is the one whose
  // confusions could give a reference; it holds none.
  ZYLSubdBoundingVertex* const v = UseEnd(0, 0);
  const struct {
    const char* name;
    int plain;
    int reported;
    ZYLSubdBoolean reportDone;
  } rows[] = {
      {"one plain", 1, 0, ZYLSubdUnset},
      {"one reported", 0, 1, ZYLSubdUnset},
      {"two plain, edge not reported", 2, 0, ZYLSubdFalse},
      {"two plain, edge reported without confusion", 2, 0, ZYLSubdTrue},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    edges[0]->SetReportDone(row.reportDone);
    std::set<ZYLSubdIntersectionVertex*> plain;
    std::set<ZYLSubdIntersectionVertex*> reported;
    for (int i = 0; i < row.plain; ++i) plain.insert(Hang(v));
    for (int i = 0; i < row.reported; ++i) {
      ZYLSubdIntersectionVertex* iv = Hang(v);
      iv->AddReport(Hang(UseStart(0, 3)));
      reported.insert(iv);
    }
    ZYLSubdArrayIntersectionVertexP plainList(2);
    ZYLSubdArrayIntersectionVertexP reportedList(2);
    const int64_t before = BoundingRedundancyLiveVertices();
    EXPECT_EQ(RaisedId([&] { v->RetrieveIsoDimContents(nullptr, &plainList, &reportedList, nullptr); }), 0u);
    EXPECT_EQ(BoundingRedundancyLiveVertices(), before);
    ASSERT_EQ(plainList.GetCount(), row.plain);
    ASSERT_EQ(reportedList.GetCount(), row.reported);
    for (int32_t i = 0; i < plainList.GetCount(); ++i) EXPECT_EQ(plain.count(plainList[i]), 1u);
    for (int32_t i = 0; i < reportedList.GetCount(); ++i) EXPECT_EQ(reported.count(reportedList[i]), 1u);
    TearDownContents();
    ExpectSound();
  }
  edges[0]->SetReportDone(ZYLSubdUnset);
}

// --- redundant intersection vertices between two bounding vertices

TEST_F(BoundingRedundancyTest, TwoByTwoMarksTheVerticesLeftAlone) {
  ZYLSubdBoundingVertex* const v = UseEnd(0, 0);
  ZYLSubdBoundingVertex* const w = v->GetAdjacentVertex();
  // Nothing with no other vertex.
  Hang(v);
  EXPECT_EQ(RaisedId([&] { v->EliminateIntersectionRedondancy2x2(nullptr); }), 0u);
  TearDownContents();
  const ZYLSubdSign unknown[4] = {ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown};
  const ZYLSubdSign plus[4] = {ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignPlus};
  const struct {
    const char* name;
    bool onThis;  // the vertex on v, else on w
    ZYLSubdIntersectionStatus status;
    int32_t twinDimension;  // 0: the twin lies on a bounding vertex
    bool marked;
  } rows[] = {
      {"alone on this vertex", true, ZYLSubdIntersectionZero, 2, true},
      {"alone on the other, twin on a face", false, ZYLSubdIntersectionZero, 2, true},
      {"alone on the other, twin on an edge", false, ZYLSubdIntersectionZero, 1, true},
      {"alone on the other, twin on a vertex", false, ZYLSubdIntersectionZero, 0, false},
      {"not a valid intersection", true, ZYLSubdIntersectionNonZero, 2, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    {
      auto twin = std::make_unique<ZYLSubdIntersectionVertex>(v->GetSupportPoint());
      twin->SetContainerDimension(row.twinDimension);
      ZYLSubdIntersectionVertex* const iv = Hang(row.onThis ? v : w);
      iv->SetStatus(row.status);
      iv->SetInter(twin.get());
      twin->SetInter(iv);
      for (ZYLSubdIntersectionVertex* x : {iv, twin.get()}) x->SetSigns(plus[0], plus[1], plus[2], plus[3]);
      EXPECT_EQ(RaisedId([&] { v->EliminateIntersectionRedondancy2x2(w); }), 0u);
      const ZYLSubdSign* expected = row.marked ? unknown : plus;
      for (ZYLSubdIntersectionVertex* x : {iv, twin.get()}) {
        EXPECT_EQ(x->GetBeforeVsBefore(), expected[0]);
        EXPECT_EQ(x->GetBeforeVsAfter(), expected[1]);
        EXPECT_EQ(x->GetAfterVsBefore(), expected[2]);
        EXPECT_EQ(x->GetAfterVsAfter(), expected[3]);
      }
      EXPECT_EQ(v->GetIsoDimContentsCount() + w->GetIsoDimContentsCount(), 1);
      TearDownContents();
    }
    ExpectSound();
  }
}

TEST_F(BoundingRedundancyTest, TwoByOneNeedsTheAdjacentVertex) {
  ZYLSubdBoundingVertex lone;
  EXPECT_EQ(RaisedId([&] { lone.EliminateIntersectionRedondancy2x1(); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { lone.EliminateIntersectionRedondancy2x1FromWire(); }), ZYLSubdErrAbort);
  // Nothing on either side: nothing moves.
  ZYLSubdBoundingVertex* const v = UseEnd(0, 0);
  EXPECT_EQ(RaisedId([&] { v->EliminateIntersectionRedondancy2x1(); }), 0u);
  EXPECT_EQ(RaisedId([&] { v->EliminateIntersectionRedondancy2x1FromWire(); }), 0u);
  // A content of this vertex with no partner there moves to the adjacent
  // vertex (from a wire, without completing its signs).
  ZYLSubdIntersectionVertex* const iv = Hang(v);
  EXPECT_EQ(RaisedId([&] { v->EliminateIntersectionRedondancy2x1FromWire(); }), 0u);
  EXPECT_EQ(v->GetIsoDimContentsCount(), 0);
  ASSERT_EQ(v->GetAdjacentVertex()->GetIsoDimContentsCount(), 1);
  EXPECT_EQ(iv->GetContainer(), v->GetAdjacentVertex());
  TearDownContents();
  ExpectSound();
}

TEST_F(BoundingRedundancyTest, OneVertexOnACornerIsLeftAsItIs) {
  ZYLSubdBoundingVertex* const v = UseEnd(0, 0);
  ZYLSubdIntersectionVertex* const iv = Hang(v);
  const int64_t before = BoundingRedundancyLiveVertices();
  EXPECT_EQ(RaisedId([&] { v->HomogenizeCuttings(); }), 0u);
  EXPECT_EQ(RaisedId([&] { v->GetAdjacentVertex()->HomogenizeCuttings(); }), 0u);
  EXPECT_EQ(BoundingRedundancyLiveVertices(), before);
  EXPECT_EQ(iv->GetContainer(), v);
  // No content meets the criteria: out stays null.
  ZYLSubdIntersectionVertex* out = nullptr;
  ZYLSubdBoolean found = ZYLSubdUnset;
  EXPECT_EQ(RaisedId([&] {
              found = v->SearchConfusionRedondancy(ZYLSubdConfusionLimitPlusPlus, v->ReturnPOEC(),
                                                   v->RetrieveCurve(), nullptr, &out);
            }),
            0u);
  EXPECT_EQ(found, ZYLSubdFalse);
  EXPECT_EQ(out, nullptr);
  TearDownContents();
  ExpectSound();
}

// --- report cycles of a concrete vertex holding intersection vertices

TEST_F(BoundingRedundancyTest, ReportCycleOfACornerHoldingIntersectionVertices) {
  // The corner at (1, 0) stands for an intersection vertex; its concrete
  // vertex also holds free intersection vertices, which the cycle takes
  // along unless one of them is tied to another concrete edge.
  ZYLSubdBoundingVertex* const v = uses[0][1]->GetStart();
  auto* const corner = static_cast<ZYLCXVertex*>(v->GetClass());
  ASSERT_NE(corner, nullptr);
  ZYLSubdIntersectionVertex stand;
  v->BecomeTwin();
  v->GetTwinData()->SetInter(&stand);
  enum Held { PointSolution, TwinPointSolutions, LimitOnThisEdge, LimitOnAnotherEdge };
  const struct {
    const char* name;
    Held held;
    ZYLSubdBoolean expected;
    int destroyed;
  } rows[] = {
      {"a point solution", PointSolution, ZYLSubdTrue, 1},
      // Its twin is destroyed with it: taken once.
      {"two twin point solutions", TwinPointSolutions, ZYLSubdTrue, 2},
      {"a confusion limit on the edge asked about", LimitOnThisEdge, ZYLSubdTrue, 0},
      {"a confusion limit on another edge", LimitOnAnotherEdge, ZYLSubdFalse, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto* const first = new ZYLSubdIntersectionVertex(v->GetSupportPoint());
    corner->LinkOccurence(first);
    ZYLSubdIntersectionVertex* second = nullptr;
    std::unique_ptr<ZYLSubdConfusionLimitVertex> limit;
    if (row.held == TwinPointSolutions) {
      second = new ZYLSubdIntersectionVertex(v->GetSupportPoint());
      corner->LinkOccurence(second);
      first->SetInter(second);
      second->SetInter(first);
    } else if (row.held == LimitOnThisEdge || row.held == LimitOnAnotherEdge) {
      limit = std::make_unique<ZYLSubdConfusionLimitVertex>();
      limit->SetEdge(row.held == LimitOnThisEdge ? uses[0][1] : uses[0][2]);
      limit->SetLimit(first);
      first->SetLeftLeftConfusionLimit(limit.get());
    }
    ZYLSubdArrayIntersectionVertexP working(2);
    working.Add(first);
    if (second) working.Add(second);
    const int64_t before = BoundingRedundancyLiveVertices();
    ZYLSubdBoolean answer = ZYLSubdUnset;
    EXPECT_EQ(RaisedId([&] { answer = v->DestroyReportCycle(edges[1], &working); }), 0u);
    EXPECT_EQ(answer, row.expected);
    EXPECT_EQ(BoundingRedundancyLiveVertices(), before - row.destroyed);
    EXPECT_EQ(working.GetCount(), (second ? 2 : 1) - row.destroyed);
    if (row.destroyed == 0) {
      if (limit) {
        first->SetLeftLeftConfusionLimit(nullptr);
        limit->SetLimit(nullptr);
      }
      first->Isolate();
      delete first;
    }
    // The corner's own intersection vertex stays.
    EXPECT_EQ(v->GetTwinData()->GetInter(), &stand);
    ExpectSound();
  }
  v->GetTwinData()->SetInter(nullptr);
  v->CleanTwin(ZYLSubdFalse);
}

TEST_F(BoundingRedundancyTest, EdgeRunsTwoByTwoAtItsSecondLimit) {
  // The first square's bottom edge runs along its loop: its second limit
  // is its end, whose adjacent vertex in the domain is the shared edge's
  // start. A valid vertex alone on that end is marked unknown.
  ZYLSubdEdgeCurve* const use = uses[0][0];
  ZYLSubdBoundingVertex* first = nullptr;
  ZYLSubdBoundingVertex* second = nullptr;
  use->RetrieveLimitsVsEdgeDomain(&first, &second);
  ASSERT_EQ(second, UseEnd(0, 0));
  EXPECT_EQ(RaisedId([&] { use->EliminateIntersectionRedondancy2x2(); }), 0u);
  EXPECT_EQ(RaisedId([&] { use->EliminateIntersectionRedondancy2x2FromWire(); }), 0u);
  {
    auto twin = std::make_unique<ZYLSubdIntersectionVertex>(second->GetSupportPoint());
    twin->SetContainerDimension(2);
    ZYLSubdIntersectionVertex* const iv = Hang(second);
    iv->SetStatus(ZYLSubdIntersectionZero);
    iv->SetInter(twin.get());
    twin->SetInter(iv);
    for (ZYLSubdIntersectionVertex* x : {iv, twin.get()})
      x->SetSigns(ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignPlus);
    EXPECT_EQ(RaisedId([&] { use->EliminateIntersectionRedondancy2x2(); }), 0u);
    for (ZYLSubdIntersectionVertex* x : {iv, twin.get()}) EXPECT_EQ(x->GetAfterVsAfter(), ZYLSubdSignUnknown);
    TearDownContents();
  }
  // An edge of unknown orientation in its domain is refused.
  const short kept = use->GetOriVsEdgeDomain();
  use->SetOriVsEdgeDomain(ZYLSubdUnset);
  EXPECT_EQ(RaisedId([&] { use->EliminateIntersectionRedondancy2x2(); }), ZYLSubdErrInvalidBoolean);
  use->SetOriVsEdgeDomain(kept);
  ExpectSound();
}

TEST_F(BoundingRedundancyTest, LoopPassReachesTheCornersAndEdgesThatHoldVertices) {
  // The first square's loop holds one valid vertex at the end of its
  // second edge and one inside its third edge; every other corner and edge
  // is empty. Once no vertex holds a confusion limit, the pass over the
  // whole loop still marks the corner's vertex (and its twin) unknown, and
  // leaves the inside vertex as it was.
  GetParameters()->SetConfusionManagement(ZYLSubdTrue);
  ZYLSubdEdgeCurve* const cornerUse = uses[0][1];
  ZYLSubdBoundingVertex* second = nullptr;
  cornerUse->RetrieveLimitsVsEdgeDomain(nullptr, &second);
  ASSERT_NE(second, nullptr);
  auto cornerTwin = std::make_unique<ZYLSubdIntersectionVertex>(second->GetSupportPoint());
  cornerTwin->SetContainerDimension(2);
  ZYLSubdIntersectionVertex* const corner = Hang(second);
  auto insideTwin = std::make_unique<ZYLSubdIntersectionVertex>(second->GetSupportPoint());
  insideTwin->SetContainerDimension(2);
  ZYLSubdIntersectionVertex* const inside = Inside(uses[0][2], 0.5);
  for (auto [iv, twin] : {std::pair{corner, cornerTwin.get()}, std::pair{inside, insideTwin.get()}}) {
    iv->SetStatus(ZYLSubdIntersectionZero);
    iv->SetInter(twin);
    twin->SetInter(iv);
    for (ZYLSubdIntersectionVertex* x : {iv, twin})
      x->SetSigns(ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignPlus);
  }
  auto* const loop = cornerUse->RetrieveLoop();
  ASSERT_NE(loop, nullptr);
  // A new vertex still holds the undecided limits: the pass reaches the
  // inside one and starts its confusion, which finds no edge to follow
  // here.
  EXPECT_EQ(RaisedId([&] { loop->SingleEliminateRedondancy(); }), ZYLSubdErrAbort);
  for (ZYLSubdIntersectionVertex* x : {corner, cornerTwin.get(), inside, insideTwin.get()}) {
    x->SetLeftLeftConfusionLimit(nullptr);
    x->SetLeftRightConfusionLimit(nullptr);
    x->SetRightLeftConfusionLimit(nullptr);
    x->SetRightRightConfusionLimit(nullptr);
    x->SetSigns(ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignPlus);
  }
  const int64_t before = BoundingRedundancyLiveVertices();
  EXPECT_EQ(RaisedId([&] { loop->SingleEliminateRedondancy(); }), 0u);
  EXPECT_EQ(BoundingRedundancyLiveVertices(), before);
  for (ZYLSubdIntersectionVertex* x : {corner, cornerTwin.get()}) EXPECT_EQ(x->GetAfterVsAfter(), ZYLSubdSignUnknown);
  EXPECT_EQ(inside->GetAfterVsAfter(), ZYLSubdSignPlus);
  EXPECT_EQ(uses[0][2]->GetLowerDimContentsCount(), 1);
  EXPECT_EQ(second->GetIsoDimContentsCount(), 1);
  TearDownContents();
  ExpectSound();
}

// --- a closed fan

namespace {

// Two unit squares glued along their whole boundary (a pillow): every
// edge has a partner in the shell, so the fan of faces round each corner
// closes on itself.
class BoundingClosedFanTest : public ::testing::Test {
 protected:
  BoundingClosedFanTest() : run(&factory) {}
  void SetUp() override {
    live = BoundingCornersLiveVertices();
    itf = factory.CreateBody();
    body = TestTwoSquaresImpl<ZYLCXBody>(itf);
    plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ZYLCXVertex* vertices[4] = {};
    for (int i = 0; i < 4; ++i) {
      vertices[i] = TestTwoSquaresImpl<ZYLCXVertex>(itf->CreateVertex());
      vertices[i]->SetPoint(factory.CreateCartesianPoint(ZYLMathPoint(corners[i][0], corners[i][1], 0)), 1);
    }
    ZYLCXEdge* edges[4] = {};
    for (int e = 0; e < 4; ++e) {
      const double* a = corners[e];
      const double* b = corners[(e + 1) % 4];
      ZYLSimCurve* curve =
          factory.CreateSimCurve(factory.CreatePLine(plane, ZYLSurParam(a[0], a[1]), ZYLSurParam(b[0], b[1])));
      edges[e] = TestTwoSquaresImpl<ZYLCXEdge>(itf->CreateEdge());
      edges[e]->SetStartVertex(vertices[e]);
      edges[e]->SetEndVertex(vertices[(e + 1) % 4]);
      edges[e]->SetCurve(curve, 1);
      edges[e]->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                             factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
    }
    // Face 0 runs the edges forward, face 1 backward in reverse order.
    shell = TestTwoSquaresImpl<ZYLCXShell>(itf->CreateShell(3));
    for (int f = 0; f < 2; ++f) {
      ZYLFace* face = itf->CreateFace();
      face->SetSurface(plane, f == 0 ? 1 : -1);
      ZYLLoop* loop = itf->CreateLoop(1);
      for (int u = 0; u < 4; ++u) {
        const int e = f == 0 ? u : 3 - u;
        face->AddBoundingCell(edges[e]->GetCellInterface(), static_cast<short>(f == 0 ? 1 : -1), loop);
      }
      faces[f] = TestTwoSquaresImpl<ZYLCXFace>(face);
      shell->AddCellImpl(faces[f], 1);
    }
    itf->AddDomain(shell->GetDomainInterface());
    GetParameters()->SetActiveBody(body);
    GetParameters()->SetActiveShell(shell);
    for (int f = 0; f < 2; ++f)
      for (int u = 0; u < 4; ++u)
        uses[f][u] = static_cast<ZYLSubdEdgeCurve*>(edges[f == 0 ? u : 3 - u]->GetSubdEdge(faces[f], 2));
    for (int f = 0; f < 2; ++f)
      for (int u = 0; u < 4; ++u) UseEnd(f, u)->LinkAdjacentVertex(UseStart(f, (u + 1) % 4));
  }
  void TearDown() override {
    for (auto& face : uses)
      for (ZYLSubdEdgeCurve* use : face)
        for (ZYLSubdBoundingVertex* v : {use->GetStart(), use->GetEnd()})
          while (v->GetIsoDimContentsCount() > 0) {
            auto* iv = dynamic_cast<ZYLSubdIntersectionVertex*>((*v->GetIsoDimContents())[0]);
            iv->Isolate();
            delete iv;
          }
    EXPECT_EQ(BoundingCornersLiveVertices(), live);
  }
  // Face 0's uses run forward, face 1's backward.
  ZYLSubdBoundingVertex* UseStart(int f, int u) { return f == 0 ? uses[f][u]->GetStart() : uses[f][u]->GetEnd(); }
  ZYLSubdBoundingVertex* UseEnd(int f, int u) { return f == 0 ? uses[f][u]->GetEnd() : uses[f][u]->GetStart(); }
  ZYLSubdIntersectionVertex* Hang(ZYLSubdBoundingVertex* v) {
    auto* iv = new ZYLSubdIntersectionVertex(v->GetSupportPoint());
    v->LinkIsoDimContent(iv);
    return iv;
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run;
  ZYLBody* itf = nullptr;
  ZYLCXBody* body = nullptr;
  ZYLPlane* plane = nullptr;
  ZYLCXFace* faces[2] = {};
  ZYLCXShell* shell = nullptr;
  ZYLSubdEdgeCurve* uses[2][4] = {};
  int64_t live = 0;
};

}  // namespace

// The walk round the corner at (1, 0) crosses into the second face, meets
// its pair there and comes back to where it started: it stops, with one
// vertex of that pair kept.
TEST_F(BoundingClosedFanTest, CornerWalkStopsBackAtItsStart) {
  ZYLSubdBoundingVertex* const start = UseEnd(0, 0);
  ZYLSubdBoundingVertex* const walker = start->GetAdjacentVertex();
  ASSERT_EQ(walker, UseStart(0, 1));
  // The corner at (1, 0) in face 1: the end of its use of edge 1 (run
  // backward) and the start of its use of edge 0.
  ZYLSubdBoundingVertex* const first = UseEnd(1, 2);
  ZYLSubdBoundingVertex* const second = UseStart(1, 3);
  ASSERT_EQ(first->GetAdjacentVertex(), second);
  ZYLSubdIntersectionVertex* const iv = Hang(start);
  ZYLSubdIntersectionVertex* const made[2] = {Hang(first), Hang(second)};
  ZYLSubdArrayIntersectionVertexP list(4);
  for (ZYLSubdIntersectionVertex* v : {made[0], made[1], iv}) list.Add(v);
  const int64_t before = BoundingCornersLiveVertices();
  EXPECT_EQ(RaisedId([&] { walker->ManageCorner(iv, start, &list); }), 0u);
  EXPECT_EQ(BoundingCornersLiveVertices(), before - 1);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(first->GetIsoDimContentsCount() + second->GetIsoDimContentsCount(), 1);
}
