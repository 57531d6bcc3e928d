// The homogenization of a bounding edge's cuttings and the coupling of the
// two sides of a shared edge, on two unit squares of one plane sharing the
// edge from (1, 0) to (1, 1): the contents handed to the tables, an edge
// without confusion (no table, the vertex-against-vertex pass only), the
// absorption of redundant cuttings, one side at a skin border, two sides
// without confusion, the non-manifold report's refusals and the coupling
// check. After each row the corners stay joined, every report cycle
// closes, the activation check passes and no intersection vertex is left.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestBoundingCornersFixture.h"
#include "TestSubdSwitch.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLKRNOutput.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

using BoundingHomogenizationTest = BoundingCornersTest;

int64_t BoundingHomogenizationLive() { return BoundingCornersLiveVertices(); }

}  // namespace

// --- the contents handed to the tables

TEST_F(BoundingHomogenizationTest, LowerContentsSplitByReportAndConfusion) {
  ZYLSubdEdgeCurve* const use = uses[0][0];
  ZYLSubdIntersectionVertex* const plain = Inside(use, 0.25);
  ZYLSubdIntersectionVertex* const reported = Inside(use, 0.5);
  reported->AddReport(Hang(UseStart(0, 3)));
  ZYLSubdConfusionLimitVertex limit;
  ZYLSubdIntersectionVertex* const bounding = Inside(use, 0.75);
  limit.SetLimit(bounding);
  bounding->SetLeftLeftConfusionLimit(&limit);
  // On the corners: one plain content at the end, one reported at the
  // adjacent vertex of the start.
  ZYLSubdIntersectionVertex* const atEnd = Hang(use->GetEnd());
  ZYLSubdIntersectionVertex* const beyondStart = Hang(use->GetStart()->GetAdjacentVertex());
  beyondStart->AddReport(Hang(UseStart(0, 2)));
  {
    ZYLSubdArrayIntersectionVertexP free(2);
    ZYLSubdArrayIntersectionVertexP bound(2);
    use->RetrieveLowerContents(&free, &bound);
    ASSERT_EQ(free.GetCount(), 1);
    EXPECT_EQ(free[0], plain);
    ASSERT_EQ(bound.GetCount(), 2);
    EXPECT_EQ(bound[0], reported);
    EXPECT_EQ(bound[1], bounding);
  }
  {
    ZYLSubdArrayIntersectionVertexP free(2);
    ZYLSubdArrayIntersectionVertexP bound(2);
    use->RetrieveCuttings(nullptr, &free, &bound, nullptr);
    ASSERT_EQ(free.GetCount(), 2);
    EXPECT_EQ(free[1], atEnd);
    ASSERT_EQ(bound.GetCount(), 3);
    EXPECT_EQ(bound[2], beyondStart);
  }
  EXPECT_EQ(RaisedId([&] { use->RetrieveLowerContents(nullptr, nullptr); }), ZYLSubdErrAbort);
  bounding->SetLeftLeftConfusionLimit(nullptr);
  limit.SetLimit(nullptr);
  TearDownContents();
  ExpectSound();
}

// An edge whose ends are each other's adjacent vertices, as a closed
// edge's are: each end hands its contents once.
TEST_F(BoundingHomogenizationTest, EndsAdjacentToEachOtherHandTheirContentsOnce) {
  ZYLEdgeCurve* curve = static_cast<ZYLCXEdge*>(uses[0][0]->GetClass())->GetCurve(nullptr);
  ZYLSubdBoundingEdge closed(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                             factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
  closed.GetEnd()->LinkAdjacentVertex(closed.GetStart());
  ZYLSubdIntersectionVertex* const atStart = Hang(closed.GetStart());
  ZYLSubdIntersectionVertex* const atEnd = Hang(closed.GetEnd());
  ZYLSubdArrayIntersectionVertexP free(4);
  ZYLSubdArrayIntersectionVertexP bound(4);
  closed.RetrieveCuttings(nullptr, &free, &bound, nullptr);
  ASSERT_EQ(free.GetCount(), 2);
  EXPECT_EQ(free[0], atStart);
  EXPECT_EQ(free[1], atEnd);
  EXPECT_EQ(bound.GetCount(), 0);
  for (ZYLSubdIntersectionVertex* v : {atStart, atEnd}) {
    v->Isolate();
    delete v;
  }
  closed.GetEnd()->LinkAdjacentVertex(nullptr);
}

// --- an edge without confusion

TEST_F(BoundingHomogenizationTest, WithoutConfusionThereIsNoTable) {
  ZYLSubdEdgeCurve* const use = uses[0][0];
  ZYLSubdIntersectionVertex* const iv = Inside(use, 0.5);
  ZYLSubdArrayOccurenceP occurrences(2);
  ZYLSubdArrayIntersectionVertexP list(2);
  list.Add(iv);
  const int64_t before = BoundingHomogenizationLive();
  std::unique_ptr<ZYLSubdHomogenizationTable> table(use->InitHomogenizationTable());
  EXPECT_EQ(table, nullptr);
  table.reset(use->CreateHomogenizationTable(&occurrences, &list));
  EXPECT_EQ(table, nullptr);
  // One free vertex: nothing to merge, no table.
  EXPECT_EQ(RaisedId([&] { use->_HomogenizeCuttings(); }), 0u);
  EXPECT_EQ(BoundingHomogenizationLive(), before);
  EXPECT_EQ(use->GetLowerDimContentsCount(), 1);
  // A single cutting is kept in the side list.
  ZYLSubdArrayIntersectionVertexP side(2);
  EXPECT_EQ(RaisedId([&] { use->AbsorbRedondantCutting(nullptr, &side, &list); }), 0u);
  ASSERT_EQ(side.GetCount(), 1);
  EXPECT_EQ(side[0], iv);
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(BoundingHomogenizationLive(), before);
  TearDownContents();
  ExpectSound();
}

// --- one side, two sides

TEST_F(BoundingHomogenizationTest, OneSideWithoutConfusionTouchesItsEdgeAndLoop) {
  ZYLSubdEdgeCurve* const use = uses[0][0];
  auto* const cell = static_cast<ZYLCXEdge*>(use->GetClass());
  ZYLCXEdgeDomain* const loop = use->RetrieveLoop();
  ASSERT_NE(loop, nullptr);
  cell->SetTouched(0);
  loop->SetTouched(0);
  ZYLSubdIntersectionVertex* const iv = Inside(use, 0.5);
  ZYLSubdArrayOccurenceP occurrences(2);
  ZYLSubdArrayIntersectionVertexP list(2);
  list.Add(iv);
  ZYLSubdHomogenizationTable* table = reinterpret_cast<ZYLSubdHomogenizationTable*>(&list);
  EXPECT_EQ(RaisedId([&] { use->VerticesCouplingOnOneSide(&occurrences, &list, &table); }), 0u);
  EXPECT_EQ(table, nullptr);
  EXPECT_TRUE(cell->ZYLKRNObject::IsTouched());
  EXPECT_TRUE(loop->ZYLKRNObject::IsTouched());
  EXPECT_EQ(list.GetCount(), 1);
  // An edge outside any edge domain is refused.
  ZYLSubdEdgeCurve* const other = uses[1][0];
  ZYLCXEdgeDomain* const domain = other->RetrieveEdgeDomain();
  other->SetEdgeDomain(nullptr);
  EXPECT_EQ(RaisedId([&] { other->VerticesCouplingOnOneSide(&occurrences, &list, &table); }), ZYLSubdErrAbort);
  other->SetEdgeDomain(domain);
  TearDownContents();
  ExpectSound();
}

TEST_F(BoundingHomogenizationTest, TwoSidesWithoutConfusionMakeNoTables) {
  ZYLSubdEdgeCurve* const mine = uses[0][1];
  ZYLSubdEdgeCurve* const its = uses[1][3];
  ASSERT_EQ(mine->GetAdjacentEdge(shell, 0), its);
  ZYLCXEdgeDomain* const loops[2] = {mine->RetrieveLoop(), its->RetrieveLoop()};
  for (ZYLCXEdgeDomain* loop : loops) loop->SetTouched(0);
  ZYLSubdArrayOccurenceP occurrences(2);
  ZYLSubdArrayIntersectionVertexP list(2);
  ZYLSubdHomogenizationTable* tables[2] = {};
  ZYLSubdArrayIntersectionVertexP side1(2);
  ZYLSubdArrayIntersectionVertexP side2(2);
  EXPECT_EQ(RaisedId([&] {
              mine->HomogenizeConfusion(its, &occurrences, &tables[0], &tables[1], &list, &side1, &side2);
            }),
            0u);
  EXPECT_EQ(tables[0], nullptr);
  EXPECT_EQ(tables[1], nullptr);
  for (ZYLCXEdgeDomain* loop : loops) EXPECT_FALSE(loop->ZYLKRNObject::IsTouched());
  // No vertex on either side: the coupling allocates and runs nothing.
  EXPECT_EQ(RaisedId([&] { mine->HomogenizeVertices(its, &list, &side1, &side2); }), 0u);
  EXPECT_EQ(RaisedId([&] { mine->AdjacentVerticesCoupling(its, &occurrences, &list, &tables[0], &tables[1]); }),
            0u);
  EXPECT_EQ(tables[0], nullptr);
  EXPECT_EQ(tables[1], nullptr);
  ExpectSound();
}

// --- the non-manifold report and the coupling check

TEST_F(BoundingHomogenizationTest, NonManifoldReportRefusesUnpairedEdges) {
  ZYLSubdEdgeCurve* const mine = uses[0][1];
  ZYLSubdEdgeCurve* const its = uses[1][3];
  ZYLSubdArrayOccurenceP occurrences(2);
  ZYLSubdArrayIntersectionVertexP list(2);
  // Nothing on either edge and no tables: nothing to do.
  EXPECT_EQ(RaisedId([&] { mine->NonManifoldReport(its, nullptr, nullptr, &occurrences, &list); }), 0u);
  // One vertex on one edge only.
  ZYLSubdIntersectionVertex* const iv = Inside(mine, 0.5);
  list.Add(iv);
  EXPECT_EQ(RaisedId([&] { mine->NonManifoldReport(its, nullptr, nullptr, &occurrences, &list); }), ZYLSubdErrAbort);
  EXPECT_EQ(iv->GetReport(), nullptr);
  EXPECT_EQ(list.GetCount(), 1);
  // An edge outside any loop.
  ZYLCXEdgeDomain* const domain = its->RetrieveEdgeDomain();
  its->SetEdgeDomain(nullptr);
  EXPECT_EQ(RaisedId([&] { mine->NonManifoldReport(its, nullptr, nullptr, &occurrences, &list); }), ZYLSubdErrAbort);
  its->SetEdgeDomain(domain);
  TearDownContents();
  ExpectSound();
}

TEST_F(BoundingHomogenizationTest, CouplingCheckPairsTheTwoSides) {
  ZYLSubdEdgeCurve* const mine = uses[0][1];
  ZYLSubdEdgeCurve* const its = uses[1][3];
  const struct {
    const char* name;
    int onMine;
    int onIts;
    bool sameClass;
    ZYLSubdBoolean orientation;
    uint32_t raised;
    const char* line;
  } rows[] = {
      {"nothing on either", 0, 0, true, ZYLSubdTrue, 0, ""},
      {"one pair of one concrete vertex", 1, 1, true, ZYLSubdTrue, 0, "CheckVerticesCoupling::DistanceTo = 0"},
      {"one pair, reversed", 1, 1, true, ZYLSubdFalse, 0, "CheckVerticesCoupling::DistanceTo = 0"},
      {"two concrete vertices", 1, 1, false, ZYLSubdTrue, ZYLSubdErrAbort,
       "CheckVerticesCoupling Check des Classes KO sur Edge "},
      {"2 against 3", 2, 3, true, ZYLSubdTrue, ZYLSubdErrAbort,
       "CheckVerticesCoupling Nb disconnecteurs (2 != 3) incoherents sur Edge "},
      {"an unknown orientation", 1, 1, true, ZYLSubdUnset, ZYLSubdErrInvalidBoolean, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (int i = 0; i < row.onMine; ++i) Inside(mine, 0.5, vertices[0]);
    for (int i = 0; i < row.onIts; ++i) Inside(its, 0.5, row.sameClass ? vertices[0] : vertices[3]);
    OutputCapture debug(ZYLKRNOutput::GetDebugOutput());
    EXPECT_EQ(RaisedId([&] { mine->CheckVerticesCoupling(row.orientation); }), row.raised);
    EXPECT_NE(debug.text.str().find(row.line), std::string::npos) << debug.text.str();
    TearDownContents();
    ExpectSound();
  }
  // The disconnection of the boundary runs the check under the check
  // switch.
  SubdSwitchOn check(ZYLSubdDebug::SwitchCheck);
  Inside(mine, 0.5, vertices[0]);
  OutputCapture debug(ZYLKRNOutput::GetDebugOutput());
  EXPECT_EQ(RaisedId([&] { mine->AdjacentDisconnectBoundary(); }), ZYLSubdErrAbort);
  EXPECT_NE(debug.text.str().find("Nb disconnecteurs (1 != 0)"), std::string::npos);
  TearDownContents();
  ExpectSound();
}

// --- reports from one side onto the other

TEST_F(BoundingHomogenizationTest, ReportOnTheOtherSideIsFoundOrRefused) {
  // A vertex on the shared edge's start in the first square, already
  // reported on the shared edge's start in the second one.
  ZYLSubdEdgeCurve* const mine = uses[0][1];
  ZYLSubdEdgeCurve* const its = uses[1][3];
  ZYLSubdIntersectionVertex* const iv = Hang(mine->GetStart());
  ZYLSubdIntersectionVertex* const there = Hang(its->GetStart());
  iv->AddReport(there);
  ZYLSubdArrayIntersectionVertexP list(2);
  ZYLSubdIntersectionVertex* got = nullptr;
  EXPECT_EQ(RaisedId([&] { got = its->ReportOnEdgeCurve(iv, nullptr, mine, &list); }), 0u);
  EXPECT_EQ(got, there);
  ExpectCycleCloses(iv);
  // No vertex, or a vertex lying nowhere, is refused.
  EXPECT_EQ(RaisedId([&] { its->ReportOnEdgeCurve(nullptr, nullptr, mine, &list); }), ZYLSubdErrAbort);
  ZYLSubdIntersectionVertex nowhere(mine->GetStart()->GetSupportPoint());
  EXPECT_EQ(RaisedId([&] { its->ReportOnEdgeCurve(&nowhere, nullptr, mine, &list); }), ZYLSubdErrAbort);
  EXPECT_EQ(nowhere.GetReport(), nullptr);
  TearDownContents();
  ExpectSound();
}
