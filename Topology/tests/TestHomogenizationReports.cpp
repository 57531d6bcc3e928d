// The two sides of the shared edge of two unit squares made to agree, on
// the shell of the session (TestBoundingCornersFixture.h): the redundant
// cuttings of one side absorbed, the cuttings of a corner where two
// bounding edges meet made one, the 2x1 and 2x2 passes between the two
// bounding vertices of a corner when the intersection vertices' twins are
// confused, the elimination with one of a corner's reports, the report of
// a confused edge onto the other side, the homogenization of two sides of
// which one only holds a confusion, and the point solutions and dead ends
// of an edge whose twin data holds an intersection edge along the same
// concrete edge.
//
// After each row every report cycle closes on one concrete vertex, the
// corners stay joined, the shell keeps V - E + F = 1 and no intersection
// vertex is left behind (the pool's count; ASan finds the rest).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TestBoundingCornersFixture.h"
#include "TestSubdSwitch.h"
#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdInterval.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdRecords.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdVertex.h"
#include "ZYLSubdVisualRecords.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {

using HomogenizationReportsIV = ZYLSubdIntersectionVertex;

// V - E + F of the cells the shell's faces bound.
int64_t HomogenizationReportsEuler(ZYLCXShell* shell) {
  std::set<ZYLCell*> faces, edges, vertices;
  for (int32_t k = 1; k <= shell->GetNbCellUses(); ++k) {
    ZYLCXCell* const face = shell->GetCell(k);
    faces.insert(face->GetCellInterface());
    ZYLListPtrZYLCell bounding;
    face->GetBoundingCells(bounding, 1);
    for (ZYLCell* edge : bounding) {
      edges.insert(edge);
      ZYLListPtrZYLCell ends;
      edge->GetBoundingCells(ends, 0);
      for (ZYLCell* end : ends) vertices.insert(end);
    }
  }
  return static_cast<int64_t>(vertices.size()) - static_cast<int64_t>(edges.size()) +
         static_cast<int64_t>(faces.size());
}

class HomogenizationReportsTest : public BoundingCornersTest {
 protected:
  void TearDown() override {
    GetParameters()->SetInterTopoResult(nullptr);
    BoundingCornersTest::TearDown();
  }

  // A vertex inside use at t with a concrete vertex of its own.
  HomogenizationReportsIV* Cut(ZYLSubdEdgeCurve* use, double t) {
    HomogenizationReportsIV* const iv = Inside(use, t);
    iv->BuildClass();
    return iv;
  }
  // A vertex on the bounding vertex v with a concrete vertex of its own.
  HomogenizationReportsIV* CutOn(ZYLSubdBoundingVertex* v) {
    HomogenizationReportsIV* const iv = Hang(v);
    iv->BuildClass();
    return iv;
  }
  // A vertex on the bounding vertex v with its geometry (v's point on v's
  // p-curve) and a concrete vertex of its own.
  HomogenizationReportsIV* Standing(ZYLSubdBoundingVertex* v) {
    const bool start = v->GetOriVsEdge() == ZYLSubdTrue;
    HomogenizationReportsIV* const iv = HomogenizationReportsIV::CreateNonZero(
        v->ReturnPOEC(), v->RetrievePCurve(), start ? ZYLSubdLocationStart : ZYLSubdLocationEnd);
    v->LinkIsoDimContent(iv);
    iv->BuildClass();
    return iv;
  }
  // iv made the cutting of the twin bounding vertex side (its left link).
  static void LinkLeft(HomogenizationReportsIV* iv, ZYLSubdBoundingVertex* side) {
    iv->SetLeft(side);
    side->SetInter(iv);
  }

  // Every cycle closes on one concrete vertex, the corners are joined, the
  // activation check passes, the shell keeps its Euler characteristic.
  void ExpectRowSound(const std::vector<HomogenizationReportsIV*>& alive) {
    for (HomogenizationReportsIV* iv : alive) {
      ExpectCycleCloses(iv);
      for (HomogenizationReportsIV* at = iv->GetReport(); at && at != iv; at = at->GetReport())
        EXPECT_EQ(at->GetClass(), iv->GetClass());
    }
    ExpectSound();
    EXPECT_EQ(HomogenizationReportsEuler(shell), 1);
  }
};

}  // namespace

// --- redundant cuttings of one side

// Cuttings of the shared edge found at one place by two intersections
// become one: a point solution takes a cutting's links, two cuttings share
// theirs, a cutting at a reported vertex's place goes into that vertex;
// those apart all stay and go to the side list in order.
TEST_F(HomogenizationReportsTest, AbsorbRedondantCutting) {
  ZYLSubdEdgeCurve* const use = uses[0][1];
  enum Kind { kSolution, kCutting, kReported };
  const struct {
    const char* name;
    double at[2];
    Kind kind[2];
    int32_t kept;  // cuttings kept (first ones), each appended to the side list
    bool firstTakesLinks;  // the first ends with the second's link
  } rows[] = {
      {"two point solutions at one place", {0.5, 0.5}, {kSolution, kSolution}, 1, false},
      {"a point solution takes a cutting's links", {0.5, 0.5}, {kSolution, kCutting}, 1, true},
      {"a cutting absorbs a point solution", {0.5, 0.5}, {kCutting, kSolution}, 1, false},
      {"two cuttings share their links", {0.5, 0.5}, {kCutting, kCutting}, 1, true},
      {"apart", {0.6, 0.3}, {kCutting, kSolution}, 2, false},
      {"a cutting at a reported vertex", {0.5, 0.5}, {kReported, kSolution}, 0, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdBoundingVertex sides[2];
    for (ZYLSubdBoundingVertex& side : sides) side.BecomeTwin();
    HomogenizationReportsIV* made[2] = {};
    HomogenizationReportsIV* partner = nullptr;
    for (int i = 0; i < 2; ++i) {
      made[i] = Cut(use, row.at[i]);
      if (row.kind[i] == kCutting) LinkLeft(made[i], &sides[i]);
      if (row.kind[i] == kReported) {
        partner = Inside(uses[1][3], row.at[i], static_cast<ZYLCXVertex*>(made[i]->GetClass()));
        made[i]->AddReport(partner);
      }
    }
    ZYLCXCell* const firstClass = made[0]->GetClass();
    ZYLSubdArrayIntersectionVertexP list(4);
    for (HomogenizationReportsIV* iv : made) list.Add(iv);
    ZYLSubdArrayOccurenceP results(2);
    for (HomogenizationReportsIV* iv : made) results.Add(iv);
    GetParameters()->SetInterTopoResult(&results);
    ZYLSubdArrayIntersectionVertexP side(2);
    const int64_t before = BoundingCornersLiveVertices();
    ASSERT_EQ(RaisedId([&] { use->AbsorbRedondantCutting(nullptr, &side, &list); }), 0u);
    GetParameters()->SetInterTopoResult(nullptr);
    const int32_t gone = row.kept == 2 ? 0 : 1;
    EXPECT_EQ(BoundingCornersLiveVertices(), before - gone);
    EXPECT_EQ(list.GetCount(), 2 - gone);
    // The vertex that stays is the first (the reported one, or the first
    // cutting by parameter).
    HomogenizationReportsIV* const kept = made[0];
    EXPECT_EQ(list.Find(kept) >= 0, true);
    EXPECT_EQ(kept->GetClass(), firstClass);
    ASSERT_EQ(side.GetCount(), row.kept);
    if (row.kept == 2) {
      // In parameter order: 0.3 then 0.6.
      EXPECT_EQ(side[0], made[1]);
      EXPECT_EQ(side[1], made[0]);
    } else if (row.kept == 1) {
      EXPECT_EQ(side[0], kept);
    }
    if (row.firstTakesLinks) {
      ZYLSubdBoundingVertex* const taken = &sides[1];
      EXPECT_TRUE(kept->GetLeft() == taken || kept->GetRight() == taken);
      EXPECT_EQ(taken->GetInter(), kept);
    }
    // A point solution that took a cutting's links is no longer a result
    // of the intersection; nothing else leaves the results.
    const bool leaves = row.kind[0] == kSolution && row.kind[1] == kCutting;
    EXPECT_EQ(results.Find(kept) < 0, leaves);
    if (row.kind[0] == kCutting) {
      EXPECT_EQ(kept->GetLeft(), &sides[0]);
    }
    std::vector<HomogenizationReportsIV*> alive{kept};
    if (partner) alive.push_back(partner);
    ExpectRowSound(alive);
    TearDownContents();
    for (ZYLSubdBoundingVertex& s : sides) s.CleanTwin(ZYLSubdFalse);
  }
}

// The cuttings of an edge include those on its ends and on the bounding
// vertices beside them: one on the shared edge's start and one on the
// bottom edge's end (one concrete vertex, (1, 0)) become the first.
TEST_F(HomogenizationReportsTest, AbsorbRedondantCuttingAtACorner) {
  ZYLSubdEdgeCurve* const use = uses[0][1];
  ZYLSubdBoundingVertex* const start = use->GetStart();
  HomogenizationReportsIV* const x = CutOn(start);
  HomogenizationReportsIV* const y = CutOn(start->GetAdjacentVertex());
  ZYLCXCell* const cell = x->GetClass();
  ZYLSubdArrayIntersectionVertexP list(2);
  list.Add(x);
  list.Add(y);
  ZYLSubdArrayIntersectionVertexP side(2);
  const int64_t before = BoundingCornersLiveVertices();
  ASSERT_EQ(RaisedId([&] { use->AbsorbRedondantCutting(nullptr, &side, &list); }), 0u);
  EXPECT_EQ(BoundingCornersLiveVertices(), before - 1);
  ASSERT_EQ(side.GetCount(), 1);
  EXPECT_EQ(side[0], x);
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list[0], x);
  EXPECT_EQ(x->GetClass(), cell);
  EXPECT_EQ(start->GetAdjacentVertex()->GetIsoDimContentsCount(), 0);
  ExpectRowSound({x});
}

// --- the corner where two bounding edges meet

// The cuttings on the shared edge's start and on the bottom edge's end
// beside it (one concrete vertex) become the first of them: it takes the
// others' concrete vertices and links, and is marked multi-confused when it
// has no link of its own.
TEST_F(HomogenizationReportsTest, HomogenizeCuttingsAtACorner) {
  ZYLSubdBoundingVertex* const v = uses[0][1]->GetStart();
  ZYLSubdBoundingVertex* const beside = v->GetAdjacentVertex();
  ASSERT_EQ(beside, UseEnd(0, 0));
  const struct {
    const char* name;
    int here;     // vertices on v, then
    int beyond;   // vertices on the adjacent vertex
    int linked;   // index (in that order) of the one with a link, -1 none
    bool throughEdge;
    bool marked;  // the survivor multi-confused
  } rows[] = {
      {"one on each side of the corner", 1, 1, -1, false, true},
      {"two here and one beyond", 2, 1, -1, false, true},
      {"two beyond only", 0, 2, -1, false, true},
      {"a cutting keeps its link and absorbs a point solution", 1, 1, 0, false, false},
      {"a point solution takes the cutting's link", 1, 1, 1, false, true},
      {"through the edge's homogenization", 1, 1, -1, true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdBoundingVertex side;
    side.BecomeTwin();
    std::vector<HomogenizationReportsIV*> all;
    for (int i = 0; i < row.here; ++i) all.push_back(CutOn(v));
    for (int i = 0; i < row.beyond; ++i) all.push_back(CutOn(beside));
    if (row.linked >= 0) LinkLeft(all[static_cast<size_t>(row.linked)], &side);
    HomogenizationReportsIV* const first = all.front();
    ZYLCXCell* const cell = first->GetClass();
    const int64_t before = BoundingCornersLiveVertices();
    const uint32_t raised =
        RaisedId([&] { row.throughEdge ? uses[0][1]->_HomogenizeCuttings() : v->HomogenizeCuttings(); });
    ASSERT_EQ(raised, 0u);
    EXPECT_EQ(BoundingCornersLiveVertices(), before - static_cast<int64_t>(all.size()) + 1);
    EXPECT_EQ(v->GetIsoDimContentsCount() + beside->GetIsoDimContentsCount(), 1);
    EXPECT_EQ(first->GetContainer(), row.here > 0 ? v : beside);
    EXPECT_EQ(first->GetClass(), cell);
    EXPECT_EQ(first->GetMultiConfused(), row.marked ? ZYLSubdTrue : ZYLSubdFalse);
    if (row.linked >= 0) {
      EXPECT_EQ(first->GetLeft(), &side);
      EXPECT_EQ(side.GetInter(), first);
    }
    // The other corner of the edge had nothing and keeps nothing.
    EXPECT_EQ(uses[0][1]->GetEnd()->GetIsoDimContentsCount(), 0);
    ExpectRowSound({first});
    TearDownContents();
    side.CleanTwin(ZYLSubdFalse);
  }
}

// --- 2x1 and 2x2 passes when the twins are confused

// x on the corner's second bounding vertex and y on the first, each with
// a twin inside the bottom edge of the second square: twins at one place
// make x absorb y (its signs filled from y's), y and its twin go; twins
// apart leave both.
TEST_F(HomogenizationReportsTest, RedundancyPassesWithConfusedTwins) {
  ZYLSubdBoundingVertex* const v = UseEnd(0, 0);
  ZYLSubdBoundingVertex* const w = v->GetAdjacentVertex();
  ZYLSubdEdgeCurve* const other = uses[1][0];
  const ZYLSubdSign P = ZYLSubdSignPlus, M = ZYLSubdSignMinus, U = ZYLSubdSignUnknown;
  const struct {
    const char* name;
    bool twoByTwo;  // else 2x1, asked of v
    double twinAt[2];  // x's twin, y's twin
    int32_t onV, onW;
  } rows[] = {
      {"2x1, twins at one place", false, {0.25, 0.25}, 0, 1},
      {"2x2, twins at one place", true, {0.25, 0.25}, 1, 0},
      {"2x2, twins apart", true, {0.25, 0.75}, 1, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // 2x1 keeps the content of the adjacent vertex, 2x2 that of v.
    ZYLSubdBoundingVertex* const keeper = row.twoByTwo ? v : w;
    ZYLSubdBoundingVertex* const giver = row.twoByTwo ? w : v;
    const auto hung = [&](ZYLSubdBoundingVertex* b, double twinAt) {
      HomogenizationReportsIV* const iv = Standing(b);
      HomogenizationReportsIV* const twin = Inside(other, twinAt, static_cast<ZYLCXVertex*>(iv->GetClass()));
      // Found by a 3D intersection: the absorption masks no sign.
      for (HomogenizationReportsIV* x : {iv, twin}) {
        x->SetStatus(ZYLSubdIntersectionZero);
        x->SetFrom2DIntersection(ZYLSubdFalse);
      }
      iv->SetInter(twin);
      twin->SetInter(iv);
      return iv;
    };
    HomogenizationReportsIV* const x = hung(keeper, row.twinAt[0]);
    HomogenizationReportsIV* const y = hung(giver, row.twinAt[1]);
    HomogenizationReportsIV* const xTwin = x->GetInter();
    x->SetSigns(P, P, U, U);
    xTwin->SetSigns(M, U, U, U);
    y->SetSigns(U, U, M, M);
    y->GetInter()->SetSigns(U, P, U, U);
    const int64_t before = BoundingCornersLiveVertices();
    const bool confused = row.twinAt[0] == row.twinAt[1];
    const uint32_t raised = RaisedId(
        [&] { row.twoByTwo ? v->EliminateIntersectionRedondancy2x2(w) : v->EliminateIntersectionRedondancy2x1(); });
    ASSERT_EQ(raised, 0u);
    EXPECT_EQ(BoundingCornersLiveVertices(), before - (confused ? 2 : 0));
    EXPECT_EQ(v->GetIsoDimContentsCount(), row.onV);
    EXPECT_EQ(w->GetIsoDimContentsCount(), row.onW);
    EXPECT_EQ(x->GetContainer(), keeper);
    EXPECT_EQ(x->GetInter(), xTwin);
    if (confused) {
      EXPECT_EQ(x->GetBeforeVsBefore(), P);
      EXPECT_EQ(x->GetBeforeVsAfter(), P);
      EXPECT_EQ(x->GetAfterVsBefore(), M);
      EXPECT_EQ(x->GetAfterVsAfter(), M);
      EXPECT_EQ(xTwin->GetBeforeVsBefore(), M);
      EXPECT_EQ(xTwin->GetBeforeVsAfter(), P);
      EXPECT_EQ(other->GetLowerDimContentsCount(), 1);
    } else {
      // Left alone: x, its twin and y's twin lose their signs.
      for (HomogenizationReportsIV* z : {x, xTwin, y, y->GetInter()}) {
        EXPECT_EQ(z->GetBeforeVsBefore(), U);
        EXPECT_EQ(z->GetAfterVsAfter(), U);
      }
      EXPECT_EQ(y->GetContainer(), giver);
    }
    ExpectRowSound({x});
    for (ZYLSubdBoundingVertex* b : {v, w})
      for (int32_t i = 0; i < b->GetIsoDimContentsCount(); ++i) {
        auto* const z = static_cast<HomogenizationReportsIV*>((*b->GetIsoDimContents())[i]);
        if (HomogenizationReportsIV* t = z->GetInter()) t->SetInter(nullptr);
        z->SetInter(nullptr);
      }
    TearDownContents();
  }
}

// x on the corner's second bounding vertex and y on the first, their twins
// on the two ends of the second square's bottom edge, within the
// resolution of each other: that edge shrinks onto the corner. Each end
// keeps its own vertex (nothing goes), and y's concrete vertex joins x's.
// The factory's resolution widened for one test, then set back: the
// unit square's edge then stands within it.
struct HomogenizationReportsWideResolution : ZYLGeoFactoryKRN {
  static void Set(ZYLGeoFactory& factory, double resolution) {
    (factory.*(&HomogenizationReportsWideResolution::SetResolutionValue))(resolution);
  }
};

TEST_F(HomogenizationReportsTest, TwoByTwoKeepsTwinsOnBothEndsOfOneEdge) {
  ZYLSubdBoundingVertex* const v = UseEnd(0, 0);
  ZYLSubdBoundingVertex* const w = v->GetAdjacentVertex();
  ZYLSubdEdgeCurve* const other = uses[1][0];
  const double resolution = factory.GetResolution();
  HomogenizationReportsWideResolution::Set(factory, 1.5);
  const auto hung = [&](ZYLSubdBoundingVertex* b, ZYLSubdBoundingVertex* end) {
    HomogenizationReportsIV* const iv = Standing(b);
    HomogenizationReportsIV* const twin = Standing(end);
    for (HomogenizationReportsIV* z : {iv, twin}) {
      z->SetStatus(ZYLSubdIntersectionZero);
      z->SetFrom2DIntersection(ZYLSubdFalse);
    }
    iv->SetInter(twin);
    twin->SetInter(iv);
    return iv;
  };
  HomogenizationReportsIV* const x = hung(v, other->GetStart());
  HomogenizationReportsIV* const y = hung(w, other->GetEnd());
  HomogenizationReportsIV* const xTwin = x->GetInter();
  HomogenizationReportsIV* const yTwin = y->GetInter();
  ASSERT_EQ(xTwin->IsConfused(yTwin), ZYLSubdTrue);
  const int64_t before = BoundingCornersLiveVertices();
  const uint32_t raised = RaisedId([&] { v->EliminateIntersectionRedondancy2x2(w); });
  HomogenizationReportsWideResolution::Set(factory, resolution);
  ASSERT_EQ(raised, 0u);
  EXPECT_EQ(BoundingCornersLiveVertices(), before);
  EXPECT_EQ(v->GetIsoDimContentsCount(), 1);
  EXPECT_EQ(w->GetIsoDimContentsCount(), 1);
  EXPECT_EQ(x->GetInter(), xTwin);
  EXPECT_EQ(y->GetInter(), yTwin);
  EXPECT_EQ(xTwin->GetContainer(), other->GetStart());
  EXPECT_EQ(yTwin->GetContainer(), other->GetEnd());
  EXPECT_EQ(y->GetClass(), x->GetClass());
  for (HomogenizationReportsIV* z : {x, xTwin, y, yTwin}) z->SetInter(nullptr);
  TearDownContents();
}

// --- elimination with one of a corner's reports

// The first content of a corner with a report is the reference: a content
// without report that it absorbs goes (the table names the reference in
// its place); a reported point solution as reference is itself replaced by
// the next reported content, which takes its place in the table.
TEST_F(HomogenizationReportsTest, EliminateRedondanciesWithOneOfMyReport) {
  ZYLSubdBoundingVertex* const v = uses[0][1]->GetStart();
  ZYLSubdBoundingVertex* const facing = uses[1][3]->GetEnd();
  const struct {
    const char* name;
    bool reported[2];
    int survivor;  // index of the content that stays, -1 both
  } rows[] = {
      {"no report: nothing", {false, false}, -1},
      {"the reference absorbs a content without report", {true, false}, 0},
      {"a later reference absorbs the first content", {false, true}, 1},
      {"two reported: the second replaces the first", {true, true}, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    HomogenizationReportsIV* made[2] = {CutOn(v), CutOn(v)};
    std::vector<HomogenizationReportsIV*> reports;
    for (int i = 0; i < 2; ++i)
      if (row.reported[i]) {
        HomogenizationReportsIV* const there = Hang(facing);
        static_cast<ZYLCXVertex*>(made[i]->GetClass())->LinkOccurence(there);
        made[i]->AddReport(there);
        reports.push_back(there);
      }
    HomogenizationReportsIV* const inside = Cut(uses[0][1], 0.5);
    ZYLSubdHomogenizationTable table(uses[0][1]);
    table.InsertGap(made[0], inside, 0);
    table.InsertGap(inside, made[1], 1);
    ZYLSubdArrayIntersectionVertexP list(4);
    for (HomogenizationReportsIV* iv : made) list.Add(iv);
    ZYLCXCell* const survivorClass = row.survivor >= 0 ? made[row.survivor]->GetClass() : nullptr;
    const int64_t before = BoundingCornersLiveVertices();
    ASSERT_EQ(RaisedId([&] { v->EliminateRedondanciesWithOneOfMyReport(&table, &list); }), 0u);
    if (row.survivor < 0) {
      EXPECT_EQ(BoundingCornersLiveVertices(), before);
      EXPECT_EQ(v->GetIsoDimContentsCount(), 2);
      ExpectRowSound({made[0], made[1]});
    } else {
      HomogenizationReportsIV* const kept = made[row.survivor];
      EXPECT_EQ(BoundingCornersLiveVertices(), before - 1);
      ASSERT_EQ(v->GetIsoDimContentsCount(), 1);
      EXPECT_EQ((*v->GetIsoDimContents())[0], kept);
      EXPECT_EQ(kept->GetClass(), survivorClass);
      ASSERT_EQ(list.GetCount(), 1);
      EXPECT_EQ(list[0], kept);
      EXPECT_EQ(table.GetTable()->GetCount(), 2);
      EXPECT_EQ((*table.GetTable())[0]->GetInferiorLimit(), kept);
      EXPECT_EQ((*table.GetTable())[1]->GetSuperiorLimit(), kept);
      // Every report left lies in the survivor's cycle.
      for (HomogenizationReportsIV* there : reports) EXPECT_EQ(there->GetClass(), kept->GetClass());
      std::vector<HomogenizationReportsIV*> alive{kept};
      alive.insert(alive.end(), reports.begin(), reports.end());
      ExpectRowSound(alive);
    }
    TearDownContents();
  }
}

// --- a confused edge reported on the other side

namespace {

// A confused edge on the shared edge's use in the first square between
// two of its vertices, of a concrete edge of its own; its ends stand on
// the limits' points.
class HomogenizationReportsConfusionTest : public HomogenizationReportsTest {
 protected:
  void TearDown() override {
    for (ZYLSubdConfusedEdge* edge : confused) {
      edge->Isolate();
      delete edge;
    }
    confused.clear();
    HomogenizationReportsTest::TearDown();
  }
  ZYLSubdConfusedEdge* Confusion(HomogenizationReportsIV* start, HomogenizationReportsIV* end,
                                 ZYLSubdEdgeCurve* use = nullptr) {
    if (!use) use = uses[0][1];
    auto* edge = new ZYLSubdConfusedEdge();
    confused.push_back(edge);
    edge->SetFeatures(use->RetrievePCurve(), start, end, ZYLSubdTrue);
    // The concrete edge's curve runs along the use's p-line, with the same
    // parameters; the ends stand on it at the limits' parameters.
    ZYLSimCurve* const curve = factory.CreateSimCurve(use->RetrievePCurve());
    ZYLCXEdge* const cell = TestTwoSquaresImpl<ZYLCXEdge>(itf->CreateEdge());
    cell->SetCurve(curve, 1);
    edge->GetStart()->SetSupportPoint(factory.CreatePointOnEdgeCurve(curve, start->ReturnPOEC()->GetParam()));
    edge->GetEnd()->SetSupportPoint(factory.CreatePointOnEdgeCurve(curve, end->ReturnPOEC()->GetParam()));
    edge->SetOriVsClass(1);
    cell->LinkOccurence(edge);
    use->LinkIsoDimContent(edge);
    return edge;
  }
  // The confused edges that lie on use.
  std::vector<ZYLSubdConfusedEdge*> On(ZYLSubdEdge* use) {
    std::vector<ZYLSubdConfusedEdge*> found;
    for (int32_t i = 0; i < use->GetIsoDimContentsCount(); ++i)
      if (auto* edge = dynamic_cast<ZYLSubdConfusedEdge*>((*use->GetIsoDimContents())[i])) found.push_back(edge);
    return found;
  }
  // Every confused edge on use joins the ones to delete.
  void Keep(ZYLSubdEdge* use) {
    for (ZYLSubdConfusedEdge* edge : On(use))
      if (std::find(confused.begin(), confused.end(), edge) == confused.end()) confused.push_back(edge);
  }
  static HomogenizationReportsIV* Limit(ZYLSubdBoundingVertex* end) {
    auto* const limit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(end);
    return limit ? limit->GetLimit() : nullptr;
  }

  std::vector<ZYLSubdConfusedEdge*> confused;
};

}  // namespace

// The confusion's limits, reported on the other use already or standing
// on a free bounding vertex there, limit a new confused edge of the same
// concrete edge on the other use, in the order the relative orientation
// gives; a limit that cannot be reported is refused before anything is
// made.
TEST_F(HomogenizationReportsConfusionTest, ReportConfusion) {
  ZYLSubdEdgeCurve* const mine = uses[0][1];
  ZYLSubdEdgeCurve* const its = uses[1][3];
  enum Place { kReportedInside, kInsideAlone, kOnFreeStart, kOnHeldStart };
  const struct {
    const char* name;
    Place start;
    ZYLSubdBoolean orientation;
    uint32_t raised;
  } rows[] = {
      {"both reported, same direction", kReportedInside, ZYLSubdTrue, 0},
      {"both reported, reversed", kReportedInside, ZYLSubdFalse, 0},
      {"the start on a free bounding vertex", kOnFreeStart, ZYLSubdFalse, 0},
      {"an orientation of 0", kReportedInside, ZYLSubdUndetermined, ZYLSubdErrInvalidBoolean},
      {"the start inside without report", kInsideAlone, ZYLSubdTrue, ZYLSubdErrAbort},
      {"the start's homologue holds a vertex", kOnHeldStart, ZYLSubdTrue, ZYLSubdErrAbort},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const bool onVertex = row.start == kOnFreeStart || row.start == kOnHeldStart;
    HomogenizationReportsIV* const a = onVertex ? CutOn(mine->GetStart()) : Cut(mine, 0.2);
    HomogenizationReportsIV* const b = Cut(mine, 0.6);
    HomogenizationReportsIV* reports[2] = {};
    if (row.start == kReportedInside)
      reports[0] = Inside(its, 0.2, static_cast<ZYLCXVertex*>(a->GetClass()));
    reports[1] = Inside(its, 0.6, static_cast<ZYLCXVertex*>(b->GetClass()));
    for (int i = 0; i < 2; ++i)
      if (reports[i]) (i == 0 ? a : b)->AddReport(reports[i]);
    // Both uses run along the shared edge's curve: the homologue of the
    // first use's start is the other's start, at (1, 0).
    ZYLSubdBoundingVertex* const homologue = its->GetStart();
    if (row.start == kOnHeldStart) CutOn(homologue);
    ZYLSubdConfusedEdge* const ce = Confusion(a, b);
    const int64_t before = BoundingCornersLiveVertices();
    ZYLSubdConfusedEdge* made = nullptr;
    EXPECT_EQ(RaisedId([&] { made = its->ReportConfusion(ce, row.orientation); }), row.raised);
    Keep(its);
    if (row.raised != 0) {
      EXPECT_EQ(On(its).size(), 0u);
      EXPECT_EQ(BoundingCornersLiveVertices(), before);
      EXPECT_EQ(a->GetReport(its), reports[0]);
    } else {
      ASSERT_NE(made, nullptr);
      ASSERT_EQ(On(its).size(), 1u);
      EXPECT_EQ(On(its)[0], made);
      if (row.start == kOnFreeStart) {
        // a is reported on the homologue, in a's concrete vertex.
        ASSERT_EQ(homologue->GetIsoDimContentsCount(), 1);
        reports[0] = static_cast<HomogenizationReportsIV*>((*homologue->GetIsoDimContents())[0]);
        EXPECT_EQ(BoundingCornersLiveVertices(), before + 1);
      }
      EXPECT_EQ(a->GetReport(its), reports[0]);
      EXPECT_EQ(made->GetClass(), ce->GetClass());
      EXPECT_EQ(made->GetOriVsClass(), ce->GetOriVsClass() * row.orientation);
      const bool along = row.orientation == ZYLSubdTrue;
      EXPECT_EQ(Limit(made->GetStart()), along ? reports[0] : reports[1]);
      EXPECT_EQ(Limit(made->GetEnd()), along ? reports[1] : reports[0]);
      EXPECT_EQ(made->GetStart()->GetSupportPoint(), (along ? ce->GetStart() : ce->GetEnd())->GetSupportPoint());
      EXPECT_EQ(made->GetEnd()->GetSupportPoint(), (along ? ce->GetEnd() : ce->GetStart())->GetSupportPoint());
      EXPECT_EQ(ce->GetRedondancyReference(), ZYLSubdTrue);
      for (HomogenizationReportsIV* r : reports) EXPECT_EQ(r->LimitsConfusion(), ZYLSubdTrue);
      ExpectRowSound({a, b, reports[0], reports[1]});
    }
    for (ZYLSubdConfusedEdge* edge : confused) {
      edge->Isolate();
      delete edge;
    }
    confused.clear();
    TearDownContents();
  }
}

// A confusion on the first square's side is reported on the second's and
// the two tables pair one confusion with the other: the same count, the
// same concrete edge, each limit the other's report (the check switch
// verifies them); no gap is left.
TEST_F(HomogenizationReportsConfusionTest, ReportedConfusionPairsTheTables) {
  ZYLSubdEdgeCurve* const mine = uses[0][1];
  ZYLSubdEdgeCurve* const its = uses[1][3];
  const ZYLSubdBoolean a = static_cast<ZYLSubdBoolean>(mine->GetOriVsClass() * its->GetOriVsClass());
  ASSERT_EQ(a, ZYLSubdTrue);
  HomogenizationReportsIV* const start = Cut(mine, 0.2);
  HomogenizationReportsIV* const end = Cut(mine, 0.6);
  HomogenizationReportsIV* const startThere = Inside(its, 0.2, static_cast<ZYLCXVertex*>(start->GetClass()));
  HomogenizationReportsIV* const endThere = Inside(its, 0.6, static_cast<ZYLCXVertex*>(end->GetClass()));
  start->AddReport(startThere);
  end->AddReport(endThere);
  ZYLSubdConfusedEdge* const ce = Confusion(start, end);
  ZYLSubdConfusedEdge* made = nullptr;
  ASSERT_EQ(RaisedId([&] { made = its->ReportConfusion(ce, a); }), 0u);
  Keep(its);
  // The pairing of a lone confusion takes the new one into its ring.
  ce->AddReport(made);
  EXPECT_EQ(ce->GetReport(its), made);
  EXPECT_EQ(made->GetReport(mine), ce);
  std::unique_ptr<ZYLSubdHomogenizationTable> first(mine->InitHomogenizationTable());
  std::unique_ptr<ZYLSubdHomogenizationTable> second(its->InitHomogenizationTable());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(first->GetTable()->GetCount(), 1);
  ASSERT_EQ(second->GetTable()->GetCount(), 1);
  {
    ZYLTrace* check = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchCheck);
    const int previous = *check->GetOnOffPointer();
    *check->GetOnOffPointer() = 1;
    OutputCapture out(ZYLKRNOutput::GetStandardOutput());
    OutputCapture debug(ZYLKRNOutput::GetDebugOutput());
    const uint32_t raised = RaisedId([&] { first->CleanWith(second.get(), mine, its, a, nullptr, nullptr); });
    *check->GetOnOffPointer() = previous;
    EXPECT_EQ(raised, 0u);
    EXPECT_NE(out.text.str().find("]->Clean(TwinConfusion["), std::string::npos) << out.text.str();
    // The concrete edge's one ring holds the two confused edges.
    EXPECT_NE(debug.text.str().find("] => 2\nCE::CheckReportCycle END"), std::string::npos) << debug.text.str();
  }
  ASSERT_EQ(first->GetTable()->GetCount(), 1);
  ASSERT_EQ(second->GetTable()->GetCount(), 1);
  EXPECT_EQ((*first->GetTable())[0]->GetConfusion(), ce);
  EXPECT_EQ((*second->GetTable())[0]->GetConfusion(), made);
  ExpectRowSound({start, end, startThere, endThere});
}

// --- a confusion found twice

// One confusion of the shared edge found twice, once from each of its
// ends: two confused edges of one type from the corner to one far place,
// their partners on the other use, every limit with its twin there. The
// corner's homogenization keeps the first vertex and its confusion; the
// repetition goes with its partner, its limits stay as plain vertices.
// A second confusion ending elsewhere is no repetition: the absorption is
// refused as before and both confusions stay.
TEST_F(HomogenizationReportsConfusionTest, CornerDropsAConfusionFoundTwice) {
  ZYLSubdEdgeCurve* const mine = uses[0][1];
  ZYLSubdEdgeCurve* const its = uses[1][3];
  ZYLSubdBoundingVertex* const v = mine->GetStart();
  const struct {
    const char* name;
    double secondFar;
    uint32_t raised;
  } rows[] = {
      {"the same far end", 0.6, 0},
      {"another far end", 0.8, ZYLSubdErrAbort},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    HomogenizationReportsIV *near[2], *far[2];
    ZYLSubdConfusedEdge *here[2], *there[2];
    for (int i = 0; i < 2; ++i) {
      const double at = i == 0 ? 0.6 : row.secondFar;
      near[i] = Standing(v);
      far[i] = Cut(mine, at);
      HomogenizationReportsIV* const nearTwin = Inside(its, 0.05, static_cast<ZYLCXVertex*>(near[i]->GetClass()));
      HomogenizationReportsIV* const farTwin = Inside(its, at, static_cast<ZYLCXVertex*>(far[i]->GetClass()));
      for (auto [x, y] : {std::pair{near[i], nearTwin}, std::pair{far[i], farTwin}}) {
        x->SetInter(y);
        y->SetInter(x);
      }
      here[i] = Confusion(near[i], far[i]);
      there[i] = Confusion(nearTwin, farTwin, its);
      here[i]->LinkConfusedEdge(there[i], ZYLSubdTrue);
    }
    EXPECT_EQ(RaisedId([&] { v->HomogenizeCuttings(); }), row.raised);
    if (row.raised == 0) {
      EXPECT_EQ(v->GetIsoDimContentsCount() + v->GetAdjacentVertex()->GetIsoDimContentsCount(), 1);
      EXPECT_EQ(near[0]->GetContainer(), v);
      EXPECT_EQ(On(mine), std::vector<ZYLSubdConfusedEdge*>{here[0]});
      EXPECT_EQ(On(its), std::vector<ZYLSubdConfusedEdge*>{there[0]});
      EXPECT_EQ(here[0]->GetConfusedEdge(), there[0]);
      EXPECT_EQ(Limit(here[0]->GetStart()), near[0]);
      EXPECT_EQ(Limit(here[0]->GetEnd()), far[0]);
      // The repetition's far limit is a plain vertex now, at its place.
      EXPECT_EQ(far[1]->LimitsConfusion(), ZYLSubdFalse);
      EXPECT_EQ(far[1]->GetContainer(), mine);
      confused = {here[0], there[0]};
    } else {
      EXPECT_EQ(On(mine).size(), 2u);
      EXPECT_EQ(On(its).size(), 2u);
      for (HomogenizationReportsIV* iv : near) EXPECT_EQ(iv->LimitsConfusion(), ZYLSubdTrue);
    }
    for (ZYLSubdConfusedEdge* edge : confused) {
      edge->Isolate();
      delete edge;
    }
    confused.clear();
    TearDownContents();
  }
}

// --- visual reports

// With the VisuHT switch on, the cleaning of the paired tables draws the
// first edge's report before and after: one check point each, named after
// the edge's concrete edge; the confused edges' records are dumped; every
// piece of debug geometry and every colour is gone afterwards (and every
// record, which the sanitizers see).
TEST_F(HomogenizationReportsConfusionTest, CleaningDrawsBothVisualReports) {
  ZYLSubdEdgeCurve* const mine = uses[0][1];
  ZYLSubdEdgeCurve* const its = uses[1][3];
  const ZYLSubdBoolean a = static_cast<ZYLSubdBoolean>(mine->GetOriVsClass() * its->GetOriVsClass());
  HomogenizationReportsIV* const start = Cut(mine, 0.2);
  HomogenizationReportsIV* const end = Cut(mine, 0.6);
  HomogenizationReportsIV* const startThere = Inside(its, 0.2, static_cast<ZYLCXVertex*>(start->GetClass()));
  HomogenizationReportsIV* const endThere = Inside(its, 0.6, static_cast<ZYLCXVertex*>(end->GetClass()));
  start->AddReport(startThere);
  end->AddReport(endThere);
  ZYLSubdConfusedEdge* const ce = Confusion(start, end);
  ZYLSubdConfusedEdge* made = nullptr;
  ASSERT_EQ(RaisedId([&] { made = its->ReportConfusion(ce, a); }), 0u);
  Keep(its);
  ce->AddReport(made);
  std::unique_ptr<ZYLSubdHomogenizationTable> first(mine->InitHomogenizationTable());
  std::unique_ptr<ZYLSubdHomogenizationTable> second(its->InitHomogenizationTable());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ZYLCX_NKRN* const reports = ZYLCX_NKRN::GetDebug("VisualReport");
  reports->ClearLines();
  ZYLTrace* visual = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchVisuHT);
  const int previous = *visual->GetOnOffPointer();
  *visual->GetOnOffPointer() = 1;
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  const uint32_t raised = RaisedId([&] { first->CleanWith(second.get(), mine, its, a, nullptr, nullptr); });
  *visual->GetOnOffPointer() = previous;
  EXPECT_EQ(raised, 0u);
  const std::string tag = std::to_string(mine->GetClass()->GetPersistentTag());
  ASSERT_EQ(reports->GetLines().size(), 2u);
  EXPECT_EQ(reports->GetLines()[0], "BeforeSimplif_" + tag);
  EXPECT_EQ(reports->GetLines()[1], "ExitZdc-Zdc_" + tag);
  EXPECT_NE(out.text.str().find("VisuDisplay CE : "), std::string::npos) << out.text.str();
  EXPECT_EQ(GetVisuGarbage(4)->GetCount(), 0);
  EXPECT_EQ(GetColorGarbage()->GetCount(), 0);
  EXPECT_EQ((*first->GetTable())[0]->GetConfusion(), ce);
  ExpectRowSound({start, end, startThere, endThere});
}

// The records of an edge holding a confused edge from 0.2 to 0.6 and a
// cutting vertex at 0.4: the confused edge's segment lies one level above
// its limits' records, which take its level, at abscissae 20 and 60, each
// limit of a concrete vertex of its own in a colour of its own; the
// vertex inside the segment is one level above it, at 40, among the drawn
// vertices. Recovered again, the vertex gives back its record. A vertex
// without concrete vertex and without a colour is refused before any
// record is made.
TEST_F(HomogenizationReportsConfusionTest, RecordsOfAnEdgeStackAboveTheConfusions) {
  ZYLSubdEdgeCurve* const mine = uses[0][1];
  HomogenizationReportsIV* const start = Cut(mine, 0.2);
  HomogenizationReportsIV* const end = Cut(mine, 0.6);
  HomogenizationReportsIV* const inside = Cut(mine, 0.4);
  ZYLSubdConfusedEdge* const ce = Confusion(start, end);
  ZYLSubdColorGarbage* const colours = GetColorGarbage();
  colours->Fill();
  ZYLSubdArrayVisualCEP edges(4), colouredEdges(4);
  ZYLSubdArrayVisualIVP vertices(4), colouredVertices(4);
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  ASSERT_EQ(RaisedId([&] { mine->VisualReport(&edges, &vertices, &colouredEdges, &colouredVertices); }), 0u);
  ASSERT_EQ(edges.GetCount(), 1);
  ZYLSubdVisualCE* const segment = edges[0];
  EXPECT_EQ(segment->confusedEdge, ce);
  EXPECT_EQ(segment->level, 2);
  ASSERT_NE(segment->start, nullptr);
  ASSERT_NE(segment->end, nullptr);
  EXPECT_EQ(segment->start->vertex, start);
  EXPECT_EQ(segment->end->vertex, end);
  EXPECT_EQ(segment->start->level, 2);
  EXPECT_EQ(segment->end->level, 2);
  EXPECT_NEAR(segment->start->abscissa, 20.0, 1e-9);
  EXPECT_NEAR(segment->end->abscissa, 60.0, 1e-9);
  EXPECT_NE(segment->start->colour, nullptr);
  EXPECT_NE(segment->start->colour, segment->end->colour);
  EXPECT_EQ(colouredEdges.GetCount(), 1);
  ZYLSubdVisualIV* record = nullptr;
  for (int32_t i = 0; i < vertices.GetCount(); ++i)
    if (vertices[i]->vertex == inside) record = vertices[i];
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->level, 3);
  EXPECT_NEAR(record->abscissa, 40.0, 1e-9);
  // Recovered again: the same record, found.
  const int32_t held = vertices.GetCount() + colouredVertices.GetCount();
  int32_t level = -1;
  ZYLSubdBoolean found = ZYLSubdUnset;
  EXPECT_EQ(inside->Recover(mine, nullptr, &edges, &vertices, &colouredVertices, &level, &found), record);
  EXPECT_EQ(found, ZYLSubdTrue);
  EXPECT_EQ(level, 3);
  EXPECT_EQ(vertices.GetCount() + colouredVertices.GetCount(), held);
  // No concrete vertex and no colour.
  HomogenizationReportsIV* const bare = Inside(mine, 0.5);
  EXPECT_EQ(RaisedId([&] { bare->Recover(mine, nullptr, &edges, &vertices, &colouredVertices, &level, &found); }),
            ZYLSubdErrAbort);
  EXPECT_EQ(vertices.GetCount() + colouredVertices.GetCount(), held);
  // The records are the caller's.
  std::set<ZYLSubdVisualIV*> gone{segment->start, segment->end};
  for (int32_t i = 0; i < vertices.GetCount(); ++i) gone.insert(vertices[i]);
  for (int32_t i = 0; i < colouredVertices.GetCount(); ++i) gone.insert(colouredVertices[i]);
  for (ZYLSubdVisualIV* visual : gone) delete visual;
  delete segment;
  colours->Flush();
  bare->Isolate();
  delete bare;
  ExpectRowSound({start, end, inside});
}

// Two confused edges sharing the vertex at 0.4: the second one's segment
// stacks above the first's, and the shared vertex, found at the first
// one's level, is drawn for the second from a copy taking its level; the
// first keeps its own record.
TEST_F(HomogenizationReportsConfusionTest, ASharedLimitIsCopiedForTheSegmentAbove) {
  ZYLSubdEdgeCurve* const mine = uses[0][1];
  HomogenizationReportsIV* const a = Cut(mine, 0.2);
  HomogenizationReportsIV* const m = Cut(mine, 0.4);
  HomogenizationReportsIV* const b = Cut(mine, 0.6);
  Confusion(a, m);
  Confusion(m, b);
  ZYLSubdColorGarbage* const colours = GetColorGarbage();
  colours->Fill();
  ZYLSubdArrayVisualCEP edges(4), colouredEdges(4);
  ZYLSubdArrayVisualIVP vertices(4), colouredVertices(4);
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  ASSERT_EQ(RaisedId([&] { mine->VisualReport(&edges, &vertices, &colouredEdges, &colouredVertices); }), 0u);
  ASSERT_EQ(edges.GetCount(), 2);
  ZYLSubdVisualCE* const lower = edges[0];
  ZYLSubdVisualCE* const upper = edges[1];
  EXPECT_EQ(lower->level, 2);
  EXPECT_EQ(upper->level, 3);
  EXPECT_EQ(lower->end->vertex, m);
  EXPECT_EQ(lower->end->level, 2);
  EXPECT_NE(upper->start, lower->end);
  EXPECT_EQ(upper->start->origin, lower->end);
  EXPECT_EQ(upper->start->vertex, m);
  EXPECT_EQ(upper->start->level, 3);
  EXPECT_EQ(upper->end->level, 3);
  EXPECT_NEAR(upper->start->abscissa, 40.0, 1e-9);
  std::set<ZYLSubdVisualIV*> gone;
  for (ZYLSubdVisualCE* record : {lower, upper}) gone.insert({record->start, record->end});
  for (int32_t i = 0; i < vertices.GetCount(); ++i) gone.insert(vertices[i]);
  for (int32_t i = 0; i < colouredVertices.GetCount(); ++i) gone.insert(colouredVertices[i]);
  for (ZYLSubdVisualIV* visual : gone) delete visual;
  delete lower;
  delete upper;
  colours->Flush();
  ExpectRowSound({a, m, b});
}

// A report's check point takes the whole name, however long, after which
// the debug collectors are empty; without an active shell the report is
// refused before anything is drawn.
TEST_F(HomogenizationReportsConfusionTest, ReportNameIsKeptWholeAndAShellIsRequired) {
  ZYLSubdEdgeCurve* const mine = uses[0][1];
  HomogenizationReportsIV* const start = Cut(mine, 0.2);
  HomogenizationReportsIV* const end = Cut(mine, 0.6);
  Confusion(start, end);
  ZYLCX_NKRN* const reports = ZYLCX_NKRN::GetDebug("VisualReport");
  reports->ClearLines();
  const std::string name(300, 'n');
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  ASSERT_EQ(RaisedId([&] { mine->CreateVisualReport(name.c_str()); }), 0u);
  ASSERT_EQ(reports->GetLines().size(), 1u);
  EXPECT_EQ(reports->GetLines()[0], name + "_" + std::to_string(mine->GetClass()->GetPersistentTag()));
  EXPECT_EQ(GetVisuGarbage(4)->GetCount(), 0);
  EXPECT_EQ(GetColorGarbage()->GetCount(), 0);
  ZYLCXShell* const active = GetParameters()->GetActiveShell();
  GetParameters()->SetActiveShell(nullptr);
  EXPECT_EQ(RaisedId([&] { mine->CreateVisualReport("Init"); }), ZYLSubdErrAbort);
  GetParameters()->SetActiveShell(active);
  EXPECT_EQ(reports->GetLines().size(), 1u);
  EXPECT_EQ(GetColorGarbage()->GetCount(), 0);
  ExpectRowSound({start, end});
}

// With the VisuHT switch on, the homogenization of two sides of which one
// holds a confusion draws the asking edge's reports at each stage: on
// entry, after each side's own pass, and before and after the cleaning.
TEST_F(HomogenizationReportsConfusionTest, HomogenizationDrawsItsVisualReports) {
  ZYLSubdEdgeCurve* const mine = uses[0][1];
  ZYLSubdEdgeCurve* const its = uses[1][3];
  HomogenizationReportsIV* const a = Cut(mine, 0.2);
  HomogenizationReportsIV* const b = Cut(mine, 0.6);
  Confusion(a, b);
  ZYLSubdArrayOccurenceP occurrences(2);
  ZYLSubdArrayIntersectionVertexP list(4);
  list.Add(a);
  list.Add(b);
  ZYLSubdArrayIntersectionVertexP side1(2);
  ZYLSubdArrayIntersectionVertexP side2(2);
  ZYLSubdHomogenizationTable* tables[2] = {};
  ZYLCX_NKRN* const reports = ZYLCX_NKRN::GetDebug("VisualReport");
  reports->ClearLines();
  ZYLTrace* visual = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchVisuHT);
  const int previous = *visual->GetOnOffPointer();
  *visual->GetOnOffPointer() = 1;
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  const uint32_t raised = RaisedId(
      [&] { mine->HomogenizeConfusion(its, &occurrences, &tables[0], &tables[1], &list, &side1, &side2); });
  *visual->GetOnOffPointer() = previous;
  std::unique_ptr<ZYLSubdHomogenizationTable> owned[2] = {std::unique_ptr<ZYLSubdHomogenizationTable>(tables[0]),
                                                          std::unique_ptr<ZYLSubdHomogenizationTable>(tables[1])};
  Keep(its);
  ASSERT_EQ(raised, 0u);
  const std::string tag = "_" + std::to_string(mine->GetClass()->GetPersistentTag());
  const std::vector<std::string> expected{"Init" + tag, "OneSide" + tag, "BeforeSimplif" + tag, "ExitZdc-Zdc" + tag};
  EXPECT_EQ(reports->GetLines(), expected);
  EXPECT_EQ(GetVisuGarbage(4)->GetCount(), 0);
  EXPECT_EQ(GetColorGarbage()->GetCount(), 0);
  ExpectRowSound({a, b, a->GetReport(its), b->GetReport(its)});
}

// --- two sides of which one only holds a confusion

// Only one use of the shared edge holds a confused edge (whichever of the
// two asks): its limits are reported onto the other use, into the other
// side's table, in their concrete vertices; then the confusion faces the
// gap between those reports, where a confused edge of its class is made,
// in its report ring.
TEST_F(HomogenizationReportsConfusionTest, HomogenizeConfusionWithOneTable) {
  ZYLSubdEdgeCurve* const mine = uses[0][1];
  ZYLSubdEdgeCurve* const its = uses[1][3];
  ASSERT_EQ(mine->GetAdjacentEdge(shell, 0), its);
  for (bool fromHolder : {true, false}) {
    SCOPED_TRACE(fromHolder ? "asked by the side holding it" : "asked by the other side");
    HomogenizationReportsIV* const a = Cut(mine, 0.2);
    HomogenizationReportsIV* const b = Cut(mine, 0.6);
    ZYLSubdConfusedEdge* const ce = Confusion(a, b);
    ZYLSubdBoundingEdge* const self = fromHolder ? static_cast<ZYLSubdBoundingEdge*>(mine) : its;
    ZYLSubdBoundingEdge* const adjacent = fromHolder ? static_cast<ZYLSubdBoundingEdge*>(its) : mine;
    ZYLSubdArrayOccurenceP occurrences(2);
    ZYLSubdArrayIntersectionVertexP list(4);
    list.Add(a);
    list.Add(b);
    ZYLSubdArrayIntersectionVertexP side1(2);
    ZYLSubdArrayIntersectionVertexP side2(2);
    ZYLSubdHomogenizationTable* tables[2] = {};
    const int64_t before = BoundingCornersLiveVertices();
    const uint32_t raised = RaisedId(
        [&] { self->HomogenizeConfusion(adjacent, &occurrences, &tables[0], &tables[1], &list, &side1, &side2); });
    std::unique_ptr<ZYLSubdHomogenizationTable> owned[2] = {
        std::unique_ptr<ZYLSubdHomogenizationTable>(tables[0]),
        std::unique_ptr<ZYLSubdHomogenizationTable>(tables[1])};
    Keep(its);
    // Both limits are reported onto the other use, one vertex each.
    EXPECT_EQ(BoundingCornersLiveVertices(), before + 2);
    ASSERT_EQ(its->GetLowerDimContentsCount(), 2);
    HomogenizationReportsIV* const reports[2] = {a->GetReport(its), b->GetReport(its)};
    for (int i = 0; i < 2; ++i) {
      ASSERT_NE(reports[i], nullptr);
      EXPECT_EQ(reports[i]->GetContainer(), its);
      EXPECT_EQ(reports[i]->GetClass(), (i == 0 ? a : b)->GetClass());
    }
    EXPECT_EQ(a->GetReport(), reports[0]);
    EXPECT_EQ(b->GetReport(), reports[1]);
    ASSERT_EQ(raised, 0u);
    // The confusion is carried over: one confused edge of ce's concrete
    // edge on each side, limited by the reports, each table one interval.
    ASSERT_EQ(On(its).size(), 1u);
    ZYLSubdConfusedEdge* const made = On(its)[0];
    EXPECT_EQ(made->GetClass(), ce->GetClass());
    EXPECT_EQ(ce->GetReport(its), made);
    const std::set<HomogenizationReportsIV*> limits{Limit(made->GetStart()), Limit(made->GetEnd())};
    EXPECT_EQ(limits, (std::set<HomogenizationReportsIV*>{reports[0], reports[1]}));
    for (const auto& table : owned) {
      ASSERT_NE(table, nullptr);
      ASSERT_EQ(table->GetTable()->GetCount(), 1);
      EXPECT_NE((*table->GetTable())[0]->GetConfusion(), nullptr);
    }
    ExpectRowSound({a, b, reports[0], reports[1]});
    for (ZYLSubdConfusedEdge* edge : confused) {
      edge->Isolate();
      delete edge;
    }
    confused.clear();
    TearDownContents();
  }
}

// --- point solutions and dead ends along an intersection edge

namespace {

// The shared edge's use in the first square, a twin edge curve whose twin
// data holds an intersection edge along the same concrete edge; that edge
// (in face 0) and its twin (in face 1) run from (1, 0) to (1, 1) on the
// shared edge's curve, their ends of the concrete vertices there, every
// bounding vertex involved with twin data of its own.
class HomogenizationReportsTwinTest : public HomogenizationReportsTest {
 protected:
  void SetUp() override {
    HomogenizationReportsTest::SetUp();
    ZYLEdgeCurve* const curve = edges[1]->GetCurve(nullptr);
    for (int f = 0; f < 2; ++f) {
      ZYLSubdEdgeCurve* const use = f == 0 ? uses[0][1] : uses[1][3];
      ie[f] = new ZYLSubdIntersectionEdge(use->RetrievePCurve(),
                                          factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                          factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
      ie[f]->SetOriVsClass(1);
      faces[f]->GetSubdFace()->LinkLowerDimContent(ie[f]);
      edges[1]->LinkOccurence(ie[f]);
      vertices[1]->LinkOccurence(ie[f]->GetStart());
      vertices[2]->LinkOccurence(ie[f]->GetEnd());
      for (ZYLSubdBoundingVertex* end : {ie[f]->GetStart(), ie[f]->GetEnd()}) end->BecomeTwin();
    }
    ie[0]->SetInter(ie[1]);
    ie[1]->SetInter(ie[0]);
    // The use is the intersection edge's left edge curve.
    uses[0][1]->BecomeTwin();
    uses[0][1]->SetInter(ie[0]);
    ie[0]->SetLeft(uses[0][1]);
    uses[0][1]->GetStart()->BecomeTwin();
  }
  void TearDown() override {
    uses[0][1]->GetStart()->CleanTwin(ZYLSubdFalse);
    uses[0][1]->CleanTwin(ZYLSubdFalse);
    for (ZYLSubdIntersectionEdge* edge : ie) edge->SetInter(nullptr);
    for (ZYLSubdIntersectionEdge* edge : ie) {
      edge->Isolate();
      delete edge;
    }
    HomogenizationReportsTest::TearDown();
  }
  // A vertex standing on v's point with v as its left link, found by a
  // 3D intersection.
  std::unique_ptr<HomogenizationReportsIV> EndingOn(ZYLSubdBoundingVertex* v) {
    auto iv = std::make_unique<HomogenizationReportsIV>(v->GetSupportPoint());
    iv->SetFrom2DIntersection(ZYLSubdFalse);
    LinkLeft(iv.get(), v);
    return iv;
  }

  ZYLSubdIntersectionEdge* ie[2] = {};
};

}  // namespace

// A vertex of the use is a dead end when it or its homologue on the
// intersection edge has no intersection vertex, or when the concrete
// vertex is not on the boundary of one of the intersection's two shells.
TEST_F(HomogenizationReportsTwinTest, IsDeadEnd) {
  ZYLSubdBoundingVertex* const v = uses[0][1]->GetStart();
  ZYLSubdBoundingVertex* const homologue = ie[0]->GetStart();
  ZYLCXShell* const elsewhere = TestTwoSquaresImpl<ZYLCXShell>(itf->CreateShell(3));
  const struct {
    const char* name;
    bool onThis, onHomologue;
    ZYLCXShell* shells[2];
    ZYLSubdBoolean expected;
    uint32_t raised;
  } rows[] = {
      {"no vertex on this one", false, true, {shell, shell}, ZYLSubdTrue, 0},
      {"no vertex on the homologue", true, false, {shell, shell}, ZYLSubdTrue, 0},
      {"on the boundary of both shells", true, true, {shell, shell}, ZYLSubdFalse, 0},
      {"not on the second shell's boundary", true, true, {shell, elsewhere}, ZYLSubdTrue, 0},
      {"not on the first shell's boundary", true, true, {elsewhere, shell}, ZYLSubdTrue, 0},
      {"the shells unknown", true, true, {shell, nullptr}, ZYLSubdUnset, ZYLSubdErrAbort},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<HomogenizationReportsIV> mine = row.onThis ? EndingOn(v) : nullptr;
    std::unique_ptr<HomogenizationReportsIV> its = row.onHomologue ? EndingOn(homologue) : nullptr;
    GetParameters()->SetInterTopoShells(row.shells[0], row.shells[1]);
    ZYLSubdBoolean answer = ZYLSubdUnset;
    EXPECT_EQ(RaisedId([&] { answer = v->IsDeadEnd(); }), row.raised);
    EXPECT_EQ(answer, row.expected);
    GetParameters()->SetInterTopoShells(nullptr, nullptr);
    for (ZYLSubdBoundingVertex* b : {v, homologue}) b->SetInter(nullptr);
    for (auto* iv : {mine.get(), its.get()})
      if (iv) iv->SetLeft(nullptr);
    ExpectRowSound({});
  }
  // Without an intersection edge in the twin data, no dead end.
  uses[0][1]->SetInter(nullptr);
  EXPECT_EQ(v->IsDeadEnd(), ZYLSubdFalse);
  uses[0][1]->SetInter(ie[0]);
  elsewhere->GetDomainInterface()->Release();
}

// The intersection vertex of an end of the intersection edge survives as
// a point solution only when both it and the one at the twin's homologous
// end will be point solutions: then each leaves its bounding vertex and
// the two become each other's twins; otherwise nothing changes.
TEST_F(HomogenizationReportsTwinTest, KeepPointSolution) {
  ZYLSubdBoundingVertex* const owner = ie[0]->GetStart();
  ZYLSubdBoundingVertex* const homologue = ie[1]->GetStart();
  ZYLSubdBoundingVertex stranger;
  stranger.BecomeTwin();
  const struct {
    const char* name;
    bool onOwner;
    bool ownerHasRight;  // the owner's vertex runs on: no point solution
    bool ownerTwin;      // the owner has a twin vertex: nothing asked
    bool homologueTwin;  // the homologue has a twin vertex: refused
    bool kept;
    uint32_t raised;
  } rows[] = {
      {"both end at their vertices", true, false, false, false, true, 0},
      {"the owner's vertex runs on", true, true, false, false, false, 0},
      {"no vertex on the owner", false, false, false, false, false, 0},
      {"the owner has a twin vertex", true, false, true, false, false, 0},
      {"the homologue has a twin vertex", true, false, false, true, false, ZYLSubdErrAbort},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<HomogenizationReportsIV> mine = row.onOwner ? EndingOn(owner) : nullptr;
    std::unique_ptr<HomogenizationReportsIV> its = EndingOn(homologue);
    if (row.ownerHasRight) {
      mine->SetRight(&stranger);
      stranger.SetInter(mine.get());
    }
    if (row.ownerTwin) owner->SetTwin(&stranger);
    if (row.homologueTwin) homologue->SetTwin(&stranger);
    HomogenizationReportsIV* got = nullptr;
    EXPECT_EQ(RaisedId([&] { got = owner->KeepPointSolution(ie[0]); }), row.raised);
    EXPECT_EQ(got, row.kept ? mine.get() : nullptr);
    if (row.kept) {
      EXPECT_EQ(owner->GetInter(), nullptr);
      EXPECT_EQ(homologue->GetInter(), nullptr);
      EXPECT_EQ(mine->GetLeft(), nullptr);
      EXPECT_EQ(its->GetLeft(), nullptr);
      EXPECT_EQ(mine->GetInter(), its.get());
      EXPECT_EQ(its->GetInter(), mine.get());
      EXPECT_EQ(mine->IsPointSolution(), ZYLSubdTrue);
      EXPECT_EQ(its->IsPointSolution(), ZYLSubdTrue);
      mine->SetInter(nullptr);
      its->SetInter(nullptr);
    } else {
      EXPECT_EQ(owner->GetInter(), mine.get());
      EXPECT_EQ(homologue->GetInter(), its.get());
      EXPECT_EQ(its->GetLeft(), homologue);
      if (mine) {
        EXPECT_EQ(mine->GetLeft(), owner);
      }
    }
    for (ZYLSubdBoundingVertex* b : {owner, homologue, &stranger}) {
      b->SetInter(nullptr);
      b->SetTwin(nullptr);
    }
    for (auto* iv : {mine.get(), its.get()})
      if (iv) {
        iv->SetLeft(nullptr);
        iv->SetRight(nullptr);
      }
    ExpectRowSound({});
  }
  stranger.CleanTwin(ZYLSubdFalse);
}

// The intersection edge asks both of its ends: the one with vertices at
// both homologous places keeps its vertex as a point solution, which goes
// to the list; the other end, without a vertex, keeps nothing. Without a
// list the same vertices are kept.
TEST_F(HomogenizationReportsTwinTest, IntersectionEdgeListsItsPointSolutions) {
  ZYLSubdBoundingVertex* const owner = ie[0]->GetStart();
  ZYLSubdBoundingVertex* const homologue = ie[1]->GetStart();
  for (const bool listed : {true, false}) {
    SCOPED_TRACE(listed ? "with a list" : "without a list");
    std::unique_ptr<HomogenizationReportsIV> mine = EndingOn(owner);
    std::unique_ptr<HomogenizationReportsIV> its = EndingOn(homologue);
    ZYLSubdArrayOccurenceP pieces(2);
    ASSERT_EQ(RaisedId([&] { ie[0]->KeepPointSolution(listed ? &pieces : nullptr); }), 0u);
    ASSERT_EQ(pieces.GetCount(), listed ? 1 : 0);
    if (listed) {
      EXPECT_EQ(pieces[0], mine.get());
    }
    EXPECT_EQ(mine->IsPointSolution(), ZYLSubdTrue);
    EXPECT_EQ(mine->GetInter(), its.get());
    EXPECT_EQ(owner->GetInter(), nullptr);
    EXPECT_EQ(homologue->GetInter(), nullptr);
    EXPECT_EQ(ie[0]->GetEnd()->GetInter(), nullptr);
    mine->SetInter(nullptr);
    its->SetInter(nullptr);
    ExpectRowSound({});
  }
}

// Without a vertex at the twin's homologous end, the point of contact is
// made on the twin's face at the homologue's place, (1, 0): the owner's
// vertex keeps that place as its point-solution data and takes a new
// vertex there, on the face, as its twin, of its own concrete vertex.
TEST_F(HomogenizationReportsTwinTest, KeepPointSolutionWithoutPartner) {
  ZYLSubdBoundingVertex* const owner = ie[0]->GetStart();
  ZYLSubdBoundingVertex* const homologue = ie[1]->GetStart();
  // The owner's vertex lies on the corner of the first square's bottom
  // edge, where the intersection edge starts.
  HomogenizationReportsIV* const mine = Standing(UseEnd(0, 0));
  mine->SetFrom2DIntersection(ZYLSubdFalse);
  LinkLeft(mine, owner);
  const int64_t before = BoundingCornersLiveVertices();
  HomogenizationReportsIV* got = nullptr;
  ASSERT_EQ(RaisedId([&] { got = owner->KeepPointSolution(ie[0]); }), 0u);
  EXPECT_EQ(got, mine);
  EXPECT_EQ(owner->GetInter(), nullptr);
  EXPECT_EQ(mine->GetLeft(), nullptr);
  EXPECT_EQ(homologue->GetInter(), nullptr);
  EXPECT_EQ(BoundingCornersLiveVertices(), before + 1);
  HomogenizationReportsIV* const made = mine->GetInter();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetInter(), mine);
  EXPECT_EQ(made->GetContainerDimension(), 2);
  EXPECT_EQ(made->GetClass(), mine->GetClass());
  ZYLSubdPointSolutionData* const data = mine->GetPointSolutionData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetSurface(), plane);
  EXPECT_NEAR(data->GetParam()->GetParamU(), 1.0, 1e-12);
  EXPECT_NEAR(data->GetParam()->GetParamV(), 0.0, 1e-12);
  ExpectRowSound({mine});
  mine->SetInter(nullptr);
  made->SetInter(nullptr);
  made->Isolate();
  delete made;
}

// Without a reported content, the reference is the limit, on the corner,
// of a confused edge of the corner's border once its concrete edge has its
// report done: from the shared edge's start the border is the bottom edge
// beside it, from the bottom edge's end its own edge. The reference takes
// the corner's other content into its concrete vertex and the table.
TEST_F(HomogenizationReportsConfusionTest, EliminateRedondanciesWithAConfusionLimit) {
  ZYLSubdEdgeCurve* const bottom = uses[0][0];
  ZYLSubdBoundingVertex* const onShared = uses[0][1]->GetStart();
  ZYLSubdBoundingVertex* const onBottom = bottom->GetEnd();
  ASSERT_EQ(onShared->GetAdjacentVertex(), onBottom);
  const struct {
    const char* name;
    ZYLSubdBoundingVertex* corner;
    ZYLSubdBoolean done;
    bool absorbed;
  } rows[] = {
      {"from the shared edge, report done", onShared, ZYLSubdTrue, true},
      {"from the bottom edge, report done", onBottom, ZYLSubdTrue, true},
      {"report not done", onShared, ZYLSubdFalse, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    HomogenizationReportsIV* const limit = Standing(onBottom);
    HomogenizationReportsIV* const inside = Cut(bottom, 0.5);
    Confusion(inside, limit, bottom);
    HomogenizationReportsIV* const content = CutOn(row.corner);
    ZYLCXCell* const cell = limit->GetClass();
    ZYLSubdHomogenizationTable table(uses[0][1]);
    table.InsertGap(content, Cut(uses[0][1], 0.5), 0);
    ZYLSubdArrayIntersectionVertexP list(2);
    list.Add(content);
    edges[0]->SetReportDone(row.done);
    const int64_t before = BoundingCornersLiveVertices();
    const uint32_t raised = RaisedId([&] { row.corner->EliminateRedondanciesWithOneOfMyReport(&table, &list); });
    edges[0]->SetReportDone(ZYLSubdUnset);
    ASSERT_EQ(raised, 0u);
    EXPECT_EQ(BoundingCornersLiveVertices(), before - (row.absorbed ? 1 : 0));
    EXPECT_EQ(list.GetCount(), row.absorbed ? 0 : 1);
    EXPECT_EQ((*table.GetTable())[0]->GetInferiorLimit(), row.absorbed ? limit : content);
    EXPECT_EQ(limit->GetContainer(), onBottom);
    EXPECT_EQ(limit->GetClass(), cell);
    EXPECT_EQ(onShared->GetIsoDimContentsCount() + onBottom->GetIsoDimContentsCount(), row.absorbed ? 1 : 2);
    ExpectRowSound({limit});
    for (ZYLSubdConfusedEdge* edge : confused) {
      edge->Isolate();
      delete edge;
    }
    confused.clear();
    TearDownContents();
  }
}

// A confusion facing a gap of the other table is reported there: a confused
// edge of its concrete edge on the other use between its limits' reports,
// in its report ring, the confusion the reference of the pair, the gap's
// interval holding it (the check switch verifies the pair). Either table
// may hold the confusion. A gap that is not between the limits' reports
// is refused before anything is made. A limit on the corner where the
// edge ends may have its report on the other use's neighbour at that
// corner (a point solution found there): that report stands on the other
// use too.
TEST_F(HomogenizationReportsConfusionTest, LoneConfusionIsReportedOnTheFacingGap) {
  ZYLSubdEdgeCurve* const mine = uses[0][1];
  ZYLSubdEdgeCurve* const its = uses[1][3];
  const ZYLSubdBoolean a = static_cast<ZYLSubdBoolean>(mine->GetOriVsClass() * its->GetOriVsClass());
  // The other use's end at that corner is the start of its loop's use 3;
  // the neighbour there is use 2's end.
  ASSERT_EQ(UseStart(1, 3), its->GetEnd());
  ZYLSubdBoundingVertex* const neighbour = UseEnd(1, 2);
  const struct {
    const char* name;
    bool confusionFirst;
    bool gapOnReports;
    bool endOnCorner;
  } rows[] = {{"the confusion in this table", true, true, false},
              {"the confusion in the other table", false, true, false},
              {"a gap beside the reports", true, false, false},
              {"the end on the corner, reported on the neighbour there", true, true, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    HomogenizationReportsIV* const start = Cut(mine, 0.2);
    HomogenizationReportsIV* const end = row.endOnCorner ? Standing(mine->GetEnd()) : Cut(mine, 0.6);
    HomogenizationReportsIV* const startThere = Inside(its, 0.2, static_cast<ZYLCXVertex*>(start->GetClass()));
    HomogenizationReportsIV* endThere = nullptr;
    if (row.endOnCorner) {
      endThere = HomogenizationReportsIV::CreateNonZero(neighbour->ReturnPOEC(), neighbour->RetrievePCurve(),
                                                        ZYLSubdLocationEnd);
      neighbour->LinkIsoDimContent(endThere);
      static_cast<ZYLCXVertex*>(end->GetClass())->LinkOccurence(endThere);
      end->AddReport(endThere);
      EXPECT_EQ(end->GetReport(its), endThere);
      EXPECT_EQ(end->GetReport(uses[1][2]), endThere);
      EXPECT_EQ(end->GetReport(uses[1][1]), nullptr);
    } else {
      endThere = Inside(its, 0.6, static_cast<ZYLCXVertex*>(end->GetClass()));
    }
    HomogenizationReportsIV* const beside = Inside(its, 0.8);
    beside->BuildClass();
    start->AddReport(startThere);
    if (!row.endOnCorner) end->AddReport(endThere);
    ZYLSubdConfusedEdge* const ce = Confusion(start, end);
    std::unique_ptr<ZYLSubdHomogenizationTable> withConfusion(mine->InitHomogenizationTable());
    auto withGap = std::make_unique<ZYLSubdHomogenizationTable>(its);
    withGap->InsertGap(startThere, row.gapOnReports ? endThere : beside, 0);
    ZYLSubdHomogenizationTable* const first = row.confusionFirst ? withConfusion.get() : withGap.get();
    ZYLSubdHomogenizationTable* const second = row.confusionFirst ? withGap.get() : withConfusion.get();
    ZYLSubdEdgeCurve* const e1 = row.confusionFirst ? mine : its;
    ZYLSubdEdgeCurve* const e2 = row.confusionFirst ? its : mine;
    uint32_t raised = 0;
    {
      SubdSwitchOn check(ZYLSubdDebug::SwitchCheck);
      OutputCapture out(ZYLKRNOutput::GetStandardOutput());
      OutputCapture debug(ZYLKRNOutput::GetDebugOutput());
      raised = RaisedId([&] { first->CleanWith(second, e1, e2, a, nullptr, nullptr); });
    }
    Keep(its);
    ASSERT_EQ(withGap->GetTable()->GetCount(), 1);
    ZYLSubdConfusedEdge* const made = (*withGap->GetTable())[0]->GetConfusion();
    if (!row.gapOnReports) {
      EXPECT_EQ(raised, static_cast<uint32_t>(ZYLSubdErrAbort));
      EXPECT_EQ(made, nullptr);
      EXPECT_EQ(On(its).size(), 0u);
      EXPECT_EQ(ce->GetReport(its), nullptr);
    } else {
      ASSERT_EQ(raised, 0u);
      ASSERT_NE(made, nullptr);
      ASSERT_EQ(On(its).size(), 1u);
      EXPECT_EQ(On(its)[0], made);
      EXPECT_EQ(made->GetClass(), ce->GetClass());
      EXPECT_EQ(Limit(made->GetStart()), startThere);
      EXPECT_EQ(Limit(made->GetEnd()), endThere);
      EXPECT_EQ(ce->GetReport(its), made);
      EXPECT_EQ(made->GetReport(mine), ce);
      EXPECT_EQ(ce->GetRedondancyReference(), ZYLSubdTrue);
      EXPECT_EQ((*withConfusion->GetTable())[0]->GetConfusion(), ce);
      ExpectRowSound({start, end, startThere, endThere});
    }
    withConfusion.reset();
    withGap.reset();
    for (ZYLSubdConfusedEdge* edge : confused) {
      edge->Isolate();
      delete edge;
    }
    confused.clear();
    TearDownContents();
  }
}
