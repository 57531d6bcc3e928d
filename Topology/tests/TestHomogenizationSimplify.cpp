// The clean-up of a homogenization table on the shared edge of the two
// unit squares: a gap between two vertices of one concrete vertex and a
// degenerate confusion are both reduced to one vertex (what each end
// carries decides which one stays: a cutting edge, a confusion or
// nothing), the other vertex goes with everything it held handed over.
// Each row checks the table left, the vertices, their confusion limits and
// concrete vertices, and that no intersection vertex, confused edge or
// confusion-limit vertex is left alive (counted by their pools).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestBoundingCornersFixture.h"
#include "TestConfusedEdgeLimits.h"
#include "TestSubdSwitch.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdInterval.h"
#include "ZYLTopologyErrors.h"

namespace {

using IV = ZYLSubdIntersectionVertex;

int64_t HomogenizationSimplifyLiveConfused() {
  return ZYLSubdConfusedEdge::cganew.nballoc - ZYLSubdConfusedEdge::cganew.nbfree;
}
int64_t HomogenizationSimplifyLiveEdges() {
  return ZYLSubdIntersectionEdge::cganew.nballoc - ZYLSubdIntersectionEdge::cganew.nbfree;
}
int64_t HomogenizationSimplifyLiveLimits() {
  return ZYLSubdConfusionLimitVertex::cganew.nballoc - ZYLSubdConfusionLimitVertex::cganew.nbfree;
}

class HomogenizationSimplifyTest : public BoundingCornersTest {
 protected:
  void SetUp() override {
    BoundingCornersTest::SetUp();
    liveConfused = HomogenizationSimplifyLiveConfused();
    liveLimits = HomogenizationSimplifyLiveLimits();
    liveEdges = HomogenizationSimplifyLiveEdges();
    // The shared edge's uses: forward in face 0, backward in face 1.
    mine = uses[0][1];
    its = uses[1][3];
  }
  void TearDown() override {
    table.reset();
    for (ZYLSubdConfusedEdge* edge : confusions) DestroyConfusedEdge(edge, loose);
    confusions.clear();
    for (IV* v : loose) {
      v->Isolate();
      delete v;
    }
    loose.clear();
    for (auto& cutting : cuttings)
      if (IV* v = cutting->GetInter()) v->DetachFrom(cutting.get());
    cuttings.clear();
    BoundingCornersTest::TearDown();
    EXPECT_EQ(HomogenizationSimplifyLiveConfused(), liveConfused);
    EXPECT_EQ(HomogenizationSimplifyLiveLimits(), liveLimits);
    EXPECT_EQ(HomogenizationSimplifyLiveEdges(), liveEdges);
  }

  // A vertex inside the use at t, of cell's concrete vertex or of one of
  // its own, listed among the pass's vertices.
  IV* Vertex(ZYLSubdEdgeCurve* use, double t, ZYLCXCell* cell = nullptr) {
    IV* v = Inside(use, t);
    if (cell)
      cell->LinkOccurence(v);
    else
      v->BuildClass();
    list.Add(v);
    return v;
  }
  // v ends a cutting edge (its left link, or its right one when it has a
  // left one already).
  ZYLSubdBoundingVertex* Cut(IV* v) {
    cuttings.push_back(std::make_unique<ZYLSubdBoundingVertex>());
    ZYLSubdBoundingVertex* end = cuttings.back().get();
    if (v->GetLeft())
      v->SetRight(end);
    else
      v->SetLeft(end);
    end->SetInter(v);
    return end;
  }
  // A confused edge of mine from v to a vertex of its own at t.
  ZYLSubdConfusedEdge* Confuse(IV* v, double t) { return Between(v, Vertex(mine, t)); }
  // A confused edge of mine from start to end, destroyed at the teardown.
  ZYLSubdConfusedEdge* Between(IV* start, IV* end) {
    auto* edge = new ZYLSubdConfusedEdge();
    confusions.push_back(edge);
    edge->SetFeatures(mine->RetrievePCurve(), start, end, ZYLSubdTrue);
    mine->LinkIsoDimContent(edge);
    return edge;
  }
  // The edge went with the table's work: the teardown leaves it.
  void Gone(ZYLSubdConfusedEdge* edge) {
    TakeLimitsFreedWith(edge, loose);
    std::erase(confusions, edge);
  }
  void MakeTable(std::vector<IV*> vertices) {
    ZYLSubdArrayIntersectionVertexP array;
    for (IV* v : vertices) array.Add(v);
    table = std::make_unique<ZYLSubdHomogenizationTable>(mine, &array);
  }
  std::vector<std::pair<IV*, IV*>> Limits() const {
    std::vector<std::pair<IV*, IV*>> out;
    ZYLSubdArrayIntervalP* intervals = table->GetTable();
    for (int32_t k = 0; k < intervals->GetCount(); ++k)
      out.emplace_back((*intervals)[k]->GetInferiorLimit(), (*intervals)[k]->GetSuperiorLimit());
    return out;
  }
  static IV* LimitOf(ZYLSubdBoundingVertex* end) { return static_cast<ZYLSubdConfusionLimitVertex*>(end)->GetLimit(); }
  // The confusion-limit vertices v holds.
  static int HeldLimits(IV* v) {
    int held = 0;
    for (int t = ZYLSubdConfusionLimitPlusPlus; t <= ZYLSubdConfusionLimitMinusMinus; ++t)
      held += v->RetrieveConfusionLimitVertexFromType(static_cast<ZYLSubdConfusionLimitType>(t)) ? 1 : 0;
    return held;
  }
  bool Listed(IV* v) const { return list.Find(v) >= 0; }
  // An intersection edge of face 0 along confused (its partner), with its
  // twin in face 1, both over the span of confused's limits.
  using IE = ZYLSubdIntersectionEdge;
  IE* Along(ZYLSubdConfusedEdge* confused) {
    ZYLEdgeCurve* shared = edges[1]->GetCurve(nullptr);
    IV* const limits[2] = {LimitOf(confused->GetStart()), LimitOf(confused->GetEnd())};
    ZYLPointOnEdgeCurve* points[2] = {};
    for (int i = 0; i < 2; ++i) {
      ZYLCrvParam t;
      limits[i]->RetrieveParamOnEdge(mine, t);
      points[i] = factory.CreatePointOnEdgeCurve(shared, t);
    }
    auto* ie = new IE(mine->RetrievePCurve(), points[0], points[1]);
    auto* twin = new IE(its->RetrievePCurve(), points[0], points[1]);
    faces[0]->GetSubdFace()->LinkLowerDimContent(ie);
    faces[1]->GetSubdFace()->LinkLowerDimContent(twin);
    for (IE* e : {ie, twin}) {
      e->SetOriVsClass(1);
      limits[0]->GetClass()->LinkOccurence(e->GetStart());
      limits[1]->GetClass()->LinkOccurence(e->GetEnd());
    }
    ie->SetInter(twin);
    twin->SetInter(ie);
    ie->BuildClass(shared, 1, nullptr, nullptr);
    ie->LinkConfusedEdge(confused, ZYLSubdTrue);
    return ie;
  }

  ZYLSubdEdgeCurve* mine = nullptr;
  ZYLSubdEdgeCurve* its = nullptr;
  std::unique_ptr<ZYLSubdHomogenizationTable> table;
  ZYLSubdArrayIntersectionVertexP list{8};
  std::vector<ZYLSubdConfusedEdge*> confusions;
  std::vector<IV*> loose;
  std::vector<std::unique_ptr<ZYLSubdBoundingVertex>> cuttings;
  int64_t liveConfused = 0;
  int64_t liveLimits = 0;
  int64_t liveEdges = 0;
};

// A gap [a, b] between two vertices of one concrete vertex, among gaps to
// vertices of their own on either side: one of a and b stays, by what each
// carries (a cutting edge is kept before a confusion, a confusion before
// nothing; between likes the first); it takes the other's cutting edge or
// confusion, and the other vertex is deleted and leaves the list. No
// confused edge or confusion-limit vertex of the reduction is left.
TEST_F(HomogenizationSimplifyTest, GapBetweenTwoVerticesOfOneConcreteVertex) {
  enum Carry { Nothing, Cutting, Confusion };
  const struct {
    const char* name;
    Carry first, second;
    bool keepsFirst;
  } rows[] = {
      {"neither carries anything", Nothing, Nothing, true},
      {"the second ends a cutting edge", Nothing, Cutting, false},
      {"both end cutting edges", Cutting, Cutting, true},
      {"the first limits a confusion", Confusion, Nothing, true},
      {"the second limits a confusion", Nothing, Confusion, true},
      {"a cutting edge against a confusion", Cutting, Confusion, true},
      {"a confusion against a cutting edge", Confusion, Cutting, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    IV* p = Vertex(mine, 0.2);
    IV* a = Vertex(mine, 0.5);
    IV* b = Vertex(mine, 0.5, a->GetClass());
    IV* q = Vertex(mine, 0.8);
    ZYLCXCell* const cell = a->GetClass();
    ZYLSubdBoundingVertex* ends[2] = {};
    ZYLSubdConfusedEdge* confused[2] = {};
    const Carry carries[2] = {row.first, row.second};
    IV* const pair[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
      if (carries[i] == Cutting) ends[i] = Cut(pair[i]);
      if (carries[i] == Confusion) confused[i] = Confuse(pair[i], 0.65);
    }
    MakeTable({p, a, b, q});
    const int64_t vertices = BoundingCornersLiveVertices();
    ASSERT_EQ(RaisedId([&] { table->Simplify(its, &list); }), 0u);
    IV* const kept = row.keepsFirst ? a : b;
    IV* const gone = row.keepsFirst ? b : a;
    using Pairs = std::vector<std::pair<IV*, IV*>>;
    EXPECT_EQ(Limits(), (Pairs{{p, kept}, {kept, q}}));
    EXPECT_EQ(table->GetSingleton(), nullptr);
    EXPECT_EQ(BoundingCornersLiveVertices(), vertices - 1);
    EXPECT_FALSE(Listed(gone));
    EXPECT_TRUE(Listed(kept));
    EXPECT_EQ(kept->GetClass(), cell);
    EXPECT_EQ(kept->GetContainer(), mine);
    // The kept vertex holds every cutting edge and confusion of the two.
    for (int i = 0; i < 2; ++i) {
      if (ends[i]) {
        EXPECT_EQ(ends[i]->GetInter(), kept);
      }
      if (confused[i]) {
        EXPECT_EQ(LimitOf(confused[i]->GetStart()), kept);
      }
    }
    EXPECT_EQ(kept->GetLeft(), ends[0] ? ends[0] : ends[1]);
    EXPECT_EQ(kept->GetRight(), ends[0] ? ends[1] : nullptr);
    EXPECT_EQ(HeldLimits(kept), (confused[0] ? 1 : 0) + (confused[1] ? 1 : 0));
    // Of confused edges, the rows' own alone are left on the edge.
    EXPECT_EQ(mine->GetIsoDimContentsCount(), static_cast<int32_t>(confusions.size()));
    for (ZYLSubdConfusedEdge* edge : confusions) DestroyConfusedEdge(edge, loose);
    confusions.clear();
    table.reset();
    TearDownContents();
    list.Flush();
  }
}

// The vertex that goes leaves its report cycle to the one that stays: the
// kept vertex is reported where the other one was.
TEST_F(HomogenizationSimplifyTest, KeptVertexTakesTheReportOfTheOther) {
  IV* a = Vertex(mine, 0.5);
  IV* b = Vertex(mine, 0.5, a->GetClass());
  Cut(b);
  IV* across = Vertex(its, 0.5, a->GetClass());
  a->AddReport(across);
  MakeTable({a, b});
  ASSERT_EQ(RaisedId([&] { table->Simplify(its, &list); }), 0u);
  // b ends a cutting edge: it stays, a goes; a table of one vertex left
  // keeps it as its singleton.
  EXPECT_FALSE(Listed(a));
  EXPECT_EQ(table->GetTable()->GetCount(), 0);
  EXPECT_EQ(table->GetSingleton(), b);
  EXPECT_EQ(b->GetReport(), across);
  EXPECT_EQ(across->GetReport(), b);
  EXPECT_EQ(b->GetReport(its), across);
}

// A limit of a gap with no free confusion-limit type left refuses the
// clean-up before anything changes.
TEST_F(HomogenizationSimplifyTest, GapLimitWithoutAFreeTypeIsRefused) {
  IV* a = Vertex(mine, 0.5);
  IV* b = Vertex(mine, 0.5, a->GetClass());
  std::unique_ptr<ZYLSubdConfusionLimitVertex> held[4];
  for (int t = 0; t < 4; ++t) {
    held[t] = std::make_unique<ZYLSubdConfusionLimitVertex>();
    b->LinkConfusionLimitVertexFromType(static_cast<ZYLSubdConfusionLimitType>(t), held[t].get());
  }
  MakeTable({a, b});
  EXPECT_EQ(RaisedId([&] { table->Simplify(its, &list); }), ZYLSubdErrAbort);
  using Pairs = std::vector<std::pair<IV*, IV*>>;
  EXPECT_EQ(Limits(), (Pairs{{a, b}}));
  EXPECT_EQ(HeldLimits(a), 0);
  EXPECT_EQ(mine->GetIsoDimContentsCount(), 0);
  EXPECT_TRUE(Listed(a));
  EXPECT_TRUE(Listed(b));
  for (int t = 0; t < 4; ++t) b->UnlinkConfusionLimitVertexFromType(static_cast<ZYLSubdConfusionLimitType>(t));
}

// A reduction refused halfway (the vertex kept has no free cutting link for
// the other's cutting edge) leaves no confused edge or confusion-limit
// vertex behind, and neither limit holds one.
TEST_F(HomogenizationSimplifyTest, ReductionRefusedHalfwayLeavesNoConfusedEdge) {
  IV* a = Vertex(mine, 0.5);
  IV* b = Vertex(mine, 0.5, a->GetClass());
  Cut(a);
  Cut(a);
  ZYLSubdBoundingVertex* end = Cut(b);
  MakeTable({a, b});
  EXPECT_EQ(RaisedId([&] { table->Simplify(its, &list); }), ZYLSubdErrAbort);
  EXPECT_EQ(HomogenizationSimplifyLiveConfused(), liveConfused);
  EXPECT_EQ(HomogenizationSimplifyLiveLimits(), liveLimits);
  EXPECT_EQ(mine->GetIsoDimContentsCount(), 0);
  EXPECT_EQ(HeldLimits(a), 0);
  EXPECT_EQ(HeldLimits(b), 0);
  EXPECT_EQ(end->GetInter(), b);
  EXPECT_TRUE(Listed(a));
  EXPECT_TRUE(Listed(b));
}

// A degenerate confusion (its limits of one concrete vertex) is reduced
// the same way and goes with its confused edge; the limit that does not
// stay, left with nothing, leaves the edge, the list and the pool instead
// of cutting the edge a second time at that point.
TEST_F(HomogenizationSimplifyTest, DegenerateConfusionLeavesOneVertex) {
  IV* p = Vertex(mine, 0.2);
  IV* a = Vertex(mine, 0.5);
  IV* b = Vertex(mine, 0.5, a->GetClass());
  IV* q = Vertex(mine, 0.8);
  ZYLSubdBoundingVertex* end = Cut(b);
  auto* edge = new ZYLSubdConfusedEdge();
  edge->SetFeatures(mine->RetrievePCurve(), a, b, ZYLSubdTrue);
  mine->LinkIsoDimContent(edge);
  MakeTable({});
  table->InsertGap(p, a, 0);
  table->AddInterval(new ZYLSubdInterval(edge));
  table->InsertGap(b, q, 2);
  const int64_t vertices = BoundingCornersLiveVertices();
  const int64_t confused = HomogenizationSimplifyLiveConfused();
  ASSERT_EQ(RaisedId([&] { table->Simplify(its, &list); }), 0u);
  using Pairs = std::vector<std::pair<IV*, IV*>>;
  EXPECT_EQ(Limits(), (Pairs{{p, b}, {b, q}}));
  EXPECT_EQ(HomogenizationSimplifyLiveConfused(), confused - 1);
  EXPECT_EQ(BoundingCornersLiveVertices(), vertices - 1);
  EXPECT_FALSE(Listed(a));
  EXPECT_EQ(mine->GetLowerDimContentsCount(), 3);
  EXPECT_EQ(mine->GetIsoDimContentsCount(), 0);
  EXPECT_EQ(end->GetInter(), b);
  EXPECT_EQ(HeldLimits(b), 0);
}

// A confusion whose two limits are of one concrete vertex but that runs
// along the edge between them (a closed confusion going round a closed
// edge has its one vertex at both ends) is no point: the clean-up leaves
// it, its limits and the table as they were.
TEST_F(HomogenizationSimplifyTest, ConfusionRunningAlongTheEdgeIsKept) {
  IV* a = Vertex(mine, 0.2);
  IV* b = Vertex(mine, 0.8, a->GetClass());
  ZYLSubdConfusedEdge* edge = Between(a, b);
  MakeTable({});
  table->AddInterval(new ZYLSubdInterval(edge));
  const int64_t vertices = BoundingCornersLiveVertices();
  const int64_t confused = HomogenizationSimplifyLiveConfused();
  ASSERT_EQ(RaisedId([&] { table->Simplify(its, &list); }), 0u);
  using Pairs = std::vector<std::pair<IV*, IV*>>;
  EXPECT_EQ(Limits(), (Pairs{{a, b}}));
  EXPECT_EQ((*table->GetTable())[0]->GetConfusion(), edge);
  EXPECT_EQ(HomogenizationSimplifyLiveConfused(), confused);
  EXPECT_EQ(BoundingCornersLiveVertices(), vertices);
  EXPECT_TRUE(Listed(a));
  EXPECT_TRUE(Listed(b));
  EXPECT_EQ(LimitOf(edge->GetStart()), a);
  EXPECT_EQ(LimitOf(edge->GetEnd()), b);
  EXPECT_EQ(mine->GetIsoDimContentsCount(), 1);
}

// A confusion closed on one vertex whose other end stands further along
// the curve (as a closed confusion's end stands round a closed edge): a
// vertex inside the edge lies in it, whatever the parameters of its ends,
// and the table is left as it was for the confusion to be cut there.
TEST_F(HomogenizationSimplifyTest, VertexInsideAClosedConfusionLiesInIt) {
  IV* a = Vertex(mine, 0.2);
  IV* round = Vertex(mine, 0.8);
  ZYLSubdConfusedEdge* edge = Between(a, a);
  edge->GetEnd()->SetSupportPoint(round->GetSupportPoint());
  MakeTable({});
  table->AddInterval(new ZYLSubdInterval(edge));
  IV* inside = Vertex(mine, 0.5);
  IV* confused = nullptr;
  ZYLSubdInterval* containing = nullptr;
  ZYLSubdBoolean inserted = ZYLSubdUnset;
  ASSERT_EQ(RaisedId([&] { table->InsertLimit(inside, ZYLSubdTrue, &confused, &containing, &inserted); }), 0u);
  EXPECT_EQ(confused, nullptr);
  EXPECT_EQ(containing, (*table->GetTable())[0]);
  EXPECT_EQ(inserted, ZYLSubdFalse);
  using Pairs = std::vector<std::pair<IV*, IV*>>;
  EXPECT_EQ(Limits(), (Pairs{{a, a}}));
  // Nor does the clean-up take it for a point.
  ASSERT_EQ(RaisedId([&] { table->Simplify(its, &list); }), 0u);
  EXPECT_EQ(Limits(), (Pairs{{a, a}}));
  EXPECT_EQ((*table->GetTable())[0]->GetConfusion(), edge);
}

// A degenerate confusion along an intersection edge (face 0's, its twin in
// face 1): the edge and its twin leave the session's intersection results
// before they go with the confusion (the check switch reports an edge
// deleted while still listed); one limit is left.
TEST_F(HomogenizationSimplifyTest, DegenerateConfusionTakesItsIntersectionEdgesAlong) {
  IV* a = Vertex(mine, 0.5);
  IV* b = Vertex(mine, 0.5, a->GetClass());
  auto* edge = new ZYLSubdConfusedEdge();
  edge->SetFeatures(mine->RetrievePCurve(), a, b, ZYLSubdTrue);
  mine->LinkIsoDimContent(edge);
  IE* ie = Along(edge);
  IE* twin = ie->GetInter();
  MakeTable({});
  table->AddInterval(new ZYLSubdInterval(edge));
  ZYLSubdArrayOccurenceP results(4);
  ZYLSubdOccurence* other = faces[0]->GetSubdFace();  // an entry that stays
  results.Add(other);
  results.Add(ie);
  results.Add(twin);
  GetParameters()->SetInterTopoResult(&results);
  const int64_t vertices = BoundingCornersLiveVertices();
  uint32_t raised = 0;
  {
    SubdSwitchOn check(ZYLSubdDebug::SwitchCheck);
    OutputCapture out(ZYLKRNOutput::GetStandardOutput());
    raised = RaisedId([&] { table->Simplify(its, &list); });
    EXPECT_EQ(out.text.str().find("still in InterTopoResult"), std::string::npos) << out.text.str();
  }
  GetParameters()->SetInterTopoResult(nullptr);
  ASSERT_EQ(raised, 0u);
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(results[0], other);
  EXPECT_EQ(HomogenizationSimplifyLiveEdges(), liveEdges);
  EXPECT_EQ(HomogenizationSimplifyLiveConfused(), liveConfused);
  EXPECT_EQ(BoundingCornersLiveVertices(), vertices - 1);
  EXPECT_EQ(table->GetTable()->GetCount(), 0);
  IV* const kept = table->GetSingleton();
  ASSERT_TRUE(kept == a || kept == b);
  EXPECT_FALSE(Listed(kept == a ? b : a));
  EXPECT_EQ(HeldLimits(kept), 0);
  EXPECT_EQ(mine->GetIsoDimContentsCount(), 0);
}

// Neighbouring confusions meeting at two vertices of one concrete vertex
// join there: the second's start takes the first's end limit, which goes
// (out of the table, the list and the pool) when it holds no other limit
// of the same type; when it does, a degenerate neighbour (limits of one
// concrete vertex) is marked, and every marked confusion goes with its
// interval, its intersection edge and twin out of the occurrences first.
TEST_F(HomogenizationSimplifyTest, EliminateRedondancyJoinsNeighbours) {
  for (bool conflict : {false, true}) {
    SCOPED_TRACE(conflict ? "a limit of one type on both" : "limits of other types");
    IV* a = Vertex(mine, 0.3);
    IV* b = Vertex(mine, 0.4, conflict ? a->GetClass() : nullptr);
    IV* c = Vertex(mine, 0.4, b->GetClass());
    IV* d = Vertex(mine, 0.7);
    ZYLSubdConfusedEdge* first = Between(a, b);
    ZYLSubdConfusedEdge* second = Between(c, d);
    // c also ends a confusion coming from below: both hold an end limit.
    // The degenerate first one lies along an intersection edge, listed
    // with its twin among the pass's occurrences.
    ZYLSubdArrayOccurenceP occurrences(4);
    ZYLSubdOccurence* other = faces[0]->GetSubdFace();  // an entry that stays
    occurrences.Add(other);
    if (conflict) {
      Between(Vertex(mine, 0.1), c);
      IE* ie = Along(first);
      occurrences.Add(ie);
      occurrences.Add(ie->GetInter());
    }
    MakeTable({});
    table->AddInterval(new ZYLSubdInterval(first));
    table->AddInterval(new ZYLSubdInterval(second));
    const int64_t vertices = BoundingCornersLiveVertices();
    const int64_t confused = HomogenizationSimplifyLiveConfused();
    if (conflict) Gone(first);
    ASSERT_EQ(RaisedId([&] { table->EliminateRedondancy(&occurrences, &list); }), 0u);
    ASSERT_EQ(occurrences.GetCount(), 1);
    EXPECT_EQ(occurrences[0], other);
    using Pairs = std::vector<std::pair<IV*, IV*>>;
    if (!conflict) {
      EXPECT_EQ(Limits(), (Pairs{{a, c}, {c, d}}));
      EXPECT_EQ(LimitOf(first->GetEnd()), c);
      EXPECT_EQ(HeldLimits(c), 2);
      EXPECT_EQ(BoundingCornersLiveVertices(), vertices - 1);
      EXPECT_FALSE(Listed(b));
      EXPECT_EQ(list.GetCount(), 3);
    } else {
      EXPECT_EQ(Limits(), (Pairs{{c, d}}));
      EXPECT_EQ(HomogenizationSimplifyLiveConfused(), confused - 1);
      EXPECT_EQ(HomogenizationSimplifyLiveEdges(), liveEdges);
      EXPECT_EQ(HeldLimits(c), 2);
    }
    for (ZYLSubdConfusedEdge* edge : confusions) DestroyConfusedEdge(edge, loose);
    confusions.clear();
    table.reset();
    TearDownContents();
    list.Flush();
  }
}

// A confusion running over the closing vertex of a closed edge stands in
// two stretches: the first from the start vertex, the last to the end
// vertex, whose limits are of one concrete vertex. Neither is degenerate:
// both stay as they are, each limit on its own end. Limits of one
// concrete vertex elsewhere than on the two ends still stop the pass.
TEST_F(HomogenizationSimplifyTest, EliminateRedondancyKeepsStretchesOverTheClosingVertex) {
  for (bool onEnd : {true, false}) {
    SCOPED_TRACE(onEnd ? "last limit on the end vertex" : "last limit inside the edge");
    IV* start = Hang(mine->GetStart());
    start->BuildClass();
    list.Add(start);
    IV* low = Vertex(mine, 0.3);
    IV* high = Vertex(mine, 0.7);
    IV* end = nullptr;
    if (onEnd) {
      end = Hang(mine->GetEnd());
      start->GetClass()->LinkOccurence(end);
      list.Add(end);
    } else {
      end = Vertex(mine, 0.9, start->GetClass());
    }
    ZYLSubdConfusedEdge* first = Between(start, low);
    ZYLSubdConfusedEdge* last = Between(high, end);
    MakeTable({});
    table->AddInterval(new ZYLSubdInterval(first));
    table->AddInterval(new ZYLSubdInterval(last));
    const int64_t vertices = BoundingCornersLiveVertices();
    const int64_t confused = HomogenizationSimplifyLiveConfused();
    const uint32_t raised = RaisedId([&] { table->EliminateRedondancy(nullptr, &list); });
    using Pairs = std::vector<std::pair<IV*, IV*>>;
    if (onEnd) {
      EXPECT_EQ(raised, 0u);
      EXPECT_EQ(Limits(), (Pairs{{start, low}, {high, end}}));
      EXPECT_EQ((*table->GetTable())[0]->GetConfusion(), first);
      EXPECT_EQ((*table->GetTable())[1]->GetConfusion(), last);
      EXPECT_EQ(BoundingCornersLiveVertices(), vertices);
      EXPECT_EQ(HomogenizationSimplifyLiveConfused(), confused);
      EXPECT_EQ(list.GetCount(), 4);
    } else {
      EXPECT_EQ(raised, ZYLSubdErrAbort);
    }
    for (ZYLSubdConfusedEdge* edge : confusions) DestroyConfusedEdge(edge, loose);
    confusions.clear();
    table.reset();
    TearDownContents();
    list.Flush();
  }
}

// Two uses of one edge meeting at a corner (a seam's two uses in one
// face): a confusion limit on the corner of the first is reported on the
// second's vertex there, whose adjacent vertex is the limit's own. The
// limit is never its own report: with nothing else on the corner it is
// reported on that vertex anew; another vertex there is its report.
TEST_F(HomogenizationSimplifyTest, CornerLimitIsNotItsOwnReport) {
  ZYLSubdBoundingVertex* const corner = mine->GetStart();
  ZYLSubdBoundingVertex* const homologue = corner->RetrieveHomologue(mine, its);
  ASSERT_NE(homologue, nullptr);
  ZYLSubdBoundingVertex* const cornerWas = corner->GetAdjacentVertex();
  ZYLSubdBoundingVertex* const homologueWas = homologue->GetAdjacentVertex();
  homologue->LinkAdjacentVertex(corner);
  for (bool other : {false, true}) {
    SCOPED_TRACE(other ? "another vertex on the corner" : "the limit alone on the corner");
    IV* limit = Hang(corner);
    limit->BuildClass();
    list.Add(limit);
    IV* there = nullptr;
    if (other) {
      there = Hang(homologue);
      limit->GetClass()->LinkOccurence(there);
    }
    Between(limit, Vertex(mine, 0.5));
    ASSERT_EQ(limit->LimitsConfusion(), ZYLSubdTrue);
    IV* report = nullptr;
    EXPECT_EQ(RaisedId([&] { report = its->ReportOnEdgeCurve(limit, nullptr, mine, &list); }), 0u);
    EXPECT_NE(report, limit);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetContainer(), homologue);
    if (other) {
      EXPECT_EQ(report, there);
    }
    EXPECT_EQ(limit->GetReport(its), report);
    for (ZYLSubdConfusedEdge* edge : confusions) DestroyConfusedEdge(edge, loose);
    confusions.clear();
    TearDownContents();
    list.Flush();
  }
  homologue->LinkAdjacentVertex(homologueWas);
  cornerWas->LinkAdjacentVertex(corner);
}

// Confusions between the same concrete vertices on one edge: the first
// absorbs the later ones (they go with their intervals). From the second
// absorbed on, the survivor's intersection edge and its twin no longer
// know their signs.
TEST_F(HomogenizationSimplifyTest, RedundantConfusionsOnOneSideLeaveOne) {
  for (int count : {2, 3}) {
    SCOPED_TRACE(count);
    IV* low = Vertex(mine, 0.3);
    IV* high = Vertex(mine, 0.6);
    std::vector<ZYLSubdConfusedEdge*> redundant;
    redundant.push_back(Between(low, high));
    for (int k = 1; k < count; ++k)
      redundant.push_back(Between(Vertex(mine, 0.3, low->GetClass()), Vertex(mine, 0.6, high->GetClass())));
    IE* ie = Along(redundant[0]);
    // All confusions of the one stretch, of the intersection edge's
    // concrete edge.
    for (ZYLSubdConfusedEdge* edge : redundant) {
      edge->SetOriVsClass(1);
      ie->GetClass()->LinkOccurence(edge);
    }
    MakeTable({});
    for (ZYLSubdConfusedEdge* edge : redundant) table->AddInterval(new ZYLSubdInterval(edge));
    for (int k = 1; k < count; ++k) Gone(redundant[static_cast<size_t>(k)]);
    const int64_t confused = HomogenizationSimplifyLiveConfused();
    ASSERT_EQ(RaisedId([&] { table->EliminateRedondancy(nullptr, &list); }), 0u);
    using Pairs = std::vector<std::pair<IV*, IV*>>;
    EXPECT_EQ(Limits(), (Pairs{{low, high}}));
    EXPECT_EQ((*table->GetTable())[0]->GetConfusion(), redundant[0]);
    EXPECT_EQ(HomogenizationSimplifyLiveConfused(), confused - (count - 1));
    for (IE* e : {ie, ie->GetInter()})
      EXPECT_EQ(e->GetBeforeVsBefore() == ZYLSubdSignUnknown && e->GetAfterVsAfter() == ZYLSubdSignUnknown,
                count == 3);
    for (ZYLSubdConfusedEdge* edge : confusions) DestroyConfusedEdge(edge, loose);
    confusions.clear();
    table.reset();
    TearDownContents();
    list.Flush();
  }
}

}  // namespace
