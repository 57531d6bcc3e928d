// The two sides of the edge two unit squares share, made to agree once
// every group's work is there: the coupling of the vertices found from
// both faces (one concrete vertex and one report cycle per point, the
// work tables freed once however the coupling ends), the non-manifold
// report pairing the sides by their orientation, and a loop's manifold
// step on hermetic loops. After each row the report cycles close and the
// intersection vertices alive are those the row left (the fixture checks
// the count at the teardown).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "TestBoundingCornersFixture.h"
#include "TestSubdSwitch.h"
#include "ZYLCXShell.h"
#include "ZYLMacroPoint.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdCoupling.h"
#include "ZYLSubdEdgeCurveSurfaceData.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdInterval.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {

// The criterion of these tests: two vertices couple when they stand at
// one 3D point, else not; with answerZero set it answers 0, which the
// coupling refuses.
bool gHomogenizationAcrossEdgesAnswerZero = false;

ZYLSubdBoolean HomogenizationAcrossEdgesByPoint(ZYLSubdIntersectionVertex* first, ZYLSubdIntersectionVertex* second,
                                                ZYLSubdBoundingEdge*, ZYLSubdBoundingEdge*,
                                                ZYLSubdEdgeCurveSurfaceData*&) {
  if (gHomogenizationAcrossEdgesAnswerZero) return ZYLSubdUndetermined;
  ZYLMathPoint a, b;
  first->Retrieve3DPoint(a);
  second->Retrieve3DPoint(b);
  return a.DistanceTo(b) < 1e-9 ? ZYLSubdTrue : ZYLSubdFalse;
}

class HomogenizationAcrossEdgesTest : public BoundingCornersTest {
 protected:
  void SetUp() override {
    BoundingCornersTest::SetUp();
    gHomogenizationAcrossEdgesAnswerZero = false;
    GetParameters()->SetCouplingFunction(&HomogenizationAcrossEdgesByPoint);
    // The shared edge's two uses: forward in face 0, backward in face 1.
    mine = uses[0][1];
    its = uses[1][3];
  }
  void TearDown() override {
    gHomogenizationAcrossEdgesAnswerZero = false;
    for (ZYLSubdIntersectionVertex* twin : twins) {
      twin->Isolate();
      delete twin;
    }
    twins.clear();
    BoundingCornersTest::TearDown();
  }

  // A vertex at parameter t of the shared edge's curve inside use, alone
  // in a concrete vertex of its own (its former twin is kept aside for the
  // teardown).
  ZYLSubdIntersectionVertex* Placed(ZYLSubdEdgeCurve* use, double t) {
    ZYLEdgeCurve* curve = edges[1]->GetCurve(nullptr);
    ZYLSubdIntersectionVertex* vertex = ZYLSubdVertex::CreateNonZeroIntersectionVertices(
        factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t)), factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t)),
        curve, curve, ZYLSubdLocationInside, ZYLSubdLocationInside);
    ZYLSubdIntersectionVertex* twin = vertex->GetInter();
    twin->SetInter(nullptr);
    vertex->SetInter(nullptr);
    twins.push_back(twin);
    use->LinkLowerDimContent(vertex);
    return vertex;
  }

  // The report cycle from v closes on v after exactly n members.
  static bool CycleOf(ZYLSubdIntersectionVertex* v, int n) {
    ZYLSubdIntersectionVertex* at = v;
    for (int i = 0; i < n; ++i) {
      at = at->GetReport();
      if (!at) return false;
      if (at == v) return i == n - 1;
    }
    return false;
  }

  ZYLSubdEdgeCurve* mine = nullptr;
  ZYLSubdEdgeCurve* its = nullptr;
  std::vector<ZYLSubdIntersectionVertex*> twins;
};

// --- the vertices of both sides coupled

// The plane's vertices found from both faces: two points of the shared
// edge, each found once from each face. The coupling of the two side
// lists leaves one concrete vertex per point, a report cycle of two, one
// point on edge curve, nothing missing; a criterion answering 0 raises
// 0x20001 and the work tables are freed once (the sanitizers see it).
TEST_F(HomogenizationAcrossEdgesTest, VerticesFoundFromBothFacesEndAsOneConcreteVertexPerPoint) {
  const struct {
    const char* name;
    bool answerZero;
    uint32_t error;
  } rows[] = {{"coupled by their points", false, 0}, {"a criterion answering 0", true, 0x20001}};
  const double params[2] = {0.25, 0.75};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdArrayIntersectionVertexP side1(5), side2(5), list(8);
    ZYLSubdIntersectionVertex* x[2] = {};
    ZYLSubdIntersectionVertex* y[2] = {};
    for (int i = 0; i < 2; ++i) {
      x[i] = Placed(mine, params[i]);
      y[i] = Placed(its, params[i]);
      side1.Add(x[i]);
      side2.Add(y[i]);
    }
    gHomogenizationAcrossEdgesAnswerZero = row.answerZero;
    EXPECT_EQ(RaisedId([&] { mine->HomogenizeVertices(its, &list, &side1, &side2); }), row.error);
    gHomogenizationAcrossEdgesAnswerZero = false;
    EXPECT_EQ(side1.GetCount(), 4);  // the second side joined the first
    if (row.error) {
      for (int i = 0; i < 2; ++i) EXPECT_EQ(x[i]->GetReport(), nullptr);
    } else {
      std::set<ZYLCXCell*> classes;
      for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(x[i]->GetClass(), y[i]->GetClass());
        EXPECT_TRUE(CycleOf(x[i], 2));
        EXPECT_EQ(x[i]->GetReport(), y[i]);
        EXPECT_EQ(y[i]->GetSupportPoint(), x[i]->GetSupportPoint());
        classes.insert(x[i]->GetClass());
      }
      EXPECT_EQ(classes.size(), 2u);
      EXPECT_EQ(list.GetCount(), 0);  // nothing missing
    }
    TearDownContents();
  }
  ExpectSound();
}

// The two uses of a seam lie in one loop and meet at the same corners:
// a vertex there is found from both sides. It is coupled once, never with
// itself: with a partner it ends in a cycle of two with it; alone it is
// missing, once.
TEST_F(HomogenizationAcrossEdgesTest, VertexFoundFromBothSidesIsCoupledOnce) {
  for (const bool partnered : {true, false}) {
    SCOPED_TRACE(partnered ? "with a partner" : "alone");
    ZYLSubdArrayIntersectionVertexP side1(5), side2(5), list(4);
    ZYLSubdIntersectionVertex* x = Placed(mine, 0.5);
    side1.Add(x);
    ZYLSubdIntersectionVertex* y = partnered ? Placed(its, 0.5) : nullptr;
    if (y) side2.Add(y);
    side2.Add(x);
    ASSERT_EQ(RaisedId([&] { mine->HomogenizeVertices(its, &list, &side1, &side2); }), 0u);
    EXPECT_EQ(side1.GetCount(), partnered ? 2 : 1);
    if (y) {
      EXPECT_EQ(x->GetClass(), y->GetClass());
      EXPECT_TRUE(CycleOf(x, 2));
      EXPECT_EQ(list.GetCount(), 0);
    } else {
      EXPECT_EQ(x->GetReport(), nullptr);
      ASSERT_EQ(list.GetCount(), 1);
      EXPECT_EQ(list[0], x);
    }
    TearDownContents();
  }
  ExpectSound();
}

// Empty side lists: nothing to couple, nothing asked.
TEST_F(HomogenizationAcrossEdgesTest, EmptySidesCoupleNothing) {
  ZYLSubdArrayIntersectionVertexP side1(5), side2(5), list(4);
  gHomogenizationAcrossEdgesAnswerZero = true;  // would raise if asked
  EXPECT_EQ(RaisedId([&] { mine->HomogenizeVertices(its, &list, &side1, &side2); }), 0u);
  EXPECT_EQ(RaisedId([&] { mine->HomogenizeVertices(nullptr, &list, &side1, &side2); }),
            static_cast<uint32_t>(ZYLSubdErrAbort));
}

// --- the free vertices of one side

// Free vertices of one use merged when they coincide: what stays is one
// vertex per point, in order, each holding the concrete vertex of those it
// absorbed; the absorbed leave the list and the use.
TEST_F(HomogenizationAcrossEdgesTest, CoincidentFreeVerticesEndAsOne) {
  const struct {
    const char* name;
    std::vector<double> params;
    std::vector<double> left;
  } rows[] = {
      {"three at one point", {0.5, 0.5, 0.5}, {0.5}},
      {"three at one point and one apart", {0.5, 0.25, 0.5, 0.5}, {0.25, 0.5}},
      {"parameters within 1e-9", {0.5, 0.5 + 1e-9}, {0.5}},
      {"all apart", {0.75, 0.25, 0.5}, {0.25, 0.5, 0.75}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdArrayIntersectionVertexP free(5);
    std::vector<ZYLCXCell*> cells;
    for (double t : row.params) {
      ZYLSubdIntersectionVertex* vertex = Placed(mine, t);
      free.Add(vertex);
      cells.push_back(vertex->GetClass());
    }
    ASSERT_EQ(RaisedId([&] { mine->HomogenizeVertexVsVertex(&free); }), 0u);
    ASSERT_EQ(free.GetCount(), static_cast<int32_t>(row.left.size()));
    EXPECT_EQ(mine->GetLowerDimContentsCount(), free.GetCount());
    std::set<ZYLCXCell*> kept;
    for (int32_t i = 0; i < free.GetCount(); ++i) {
      ZYLMathPoint at;
      free[i]->Retrieve3DPoint(at);
      EXPECT_LT(at.DistanceTo(ZYLMathPoint(1, row.left[static_cast<size_t>(i)], 0)), 1e-6) << i;
      kept.insert(free[i]->GetClass());
    }
    EXPECT_EQ(kept.size(), row.left.size());
    TearDownContents();
  }
  ExpectSound();
}

// --- the non-manifold report

// Three vertices inside each use of the shared edge, the uses running the
// same way along it: the i-th of one is paired with the i-th of the other,
// each point ends with one concrete vertex and a cycle of two, and the
// pairs leave the working list. With the second use's orientation turned
// but not its curve, the first would pair with the third, two points
// apart: the check switch refuses it before any report.
TEST_F(HomogenizationAcrossEdgesTest, NonManifoldReportPairsTheSidesByTheirOrientation) {
  const SubdSwitchOn check(ZYLSubdDebug::SwitchCheck);
  const short built = its->GetOriVsClass();
  const struct {
    const char* name;
    short orientation;
  } rows[] = {{"one way", built}, {"turned without its curve", static_cast<short>(-built)}};
  const double params[3] = {0.2, 0.5, 0.8};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    its->SetOriVsClass(row.orientation);
    ZYLSubdIntersectionVertex* x[3] = {};
    ZYLSubdIntersectionVertex* y[3] = {};
    ZYLSubdArrayIntersectionVertexP list(8);
    for (int i = 0; i < 3; ++i) {
      x[i] = Placed(mine, params[i]);
      y[i] = Placed(its, params[i]);
      list.Add(x[i]);
      list.Add(y[i]);
    }
    const uint32_t raised = RaisedId([&] { mine->NonManifoldReport(its, nullptr, nullptr, nullptr, &list); });
    its->SetOriVsClass(built);
    if (row.orientation != built) {
      EXPECT_EQ(raised, static_cast<uint32_t>(ZYLSubdErrAbort));
      for (int i = 0; i < 3; ++i) EXPECT_EQ(x[i]->GetReport(), nullptr);
      EXPECT_EQ(list.GetCount(), 6);
      TearDownContents();
      continue;
    }
    EXPECT_EQ(raised, 0u);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(params[i]);
      EXPECT_EQ(x[i]->GetClass(), y[i]->GetClass());
      EXPECT_TRUE(CycleOf(x[i], 2));
      EXPECT_EQ(x[i]->GetReport(), y[i]);
    }
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(mine->RetrieveLoop()->ZYLKRNObject::IsTouched());
    EXPECT_TRUE(its->RetrieveLoop()->ZYLKRNObject::IsTouched());
    TearDownContents();
  }
  ExpectSound();
}

// --- a loop's steps

// The manifold step on the shared edge's pair whose loops are hermetic:
// both loops lose their gaps, the pair couples (no confusion: two null
// tables appended), the active shell is put back. A pair edge without
// loop is refused before either loop changes.
TEST_F(HomogenizationAcrossEdgesTest, ManifoldReportOpensHermeticLoops) {
  ZYLCXEdgeDomain* loops[2] = {mine->RetrieveLoop(), its->RetrieveLoop()};
  ASSERT_TRUE(loops[0] && loops[1]);
  for (ZYLCXEdgeDomain* loop : loops) {
    loop->Hermetise();
    ASSERT_EQ(loop->IsHermetic(), ZYLSubdTrue);
  }
  ZYLSubdArrayBoundingEdgeP pairs(2), singles(2);
  pairs.Add(mine);
  pairs.Add(its);
  ZYLSubdArrayHomogenizationTableP pairTables(2), edgeTables(2);
  ZYLSubdArrayIntersectionVertexP list(4);
  ZYLCXShell* const active = GetParameters()->GetActiveShell();
  ASSERT_EQ(RaisedId([&] { ZYLSubdReport(&pairs, &singles, &list, &pairTables, &edgeTables, nullptr); }), 0u);
  for (ZYLCXEdgeDomain* loop : loops) EXPECT_EQ(loop->IsHermetic(), ZYLSubdFalse);
  EXPECT_EQ(pairTables.GetCount(), 2);
  EXPECT_EQ(edgeTables.GetCount(), 0);
  EXPECT_EQ(GetParameters()->GetActiveShell(), active);
  EXPECT_EQ(GetParameters()->GetManifoldReport(), ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { ZYLSubdNonManifoldReport(&pairs, &singles, &pairTables, &edgeTables, &list, nullptr); }),
            0u);
  EXPECT_EQ(pairTables.GetCount(), 0);

  // A pair whose second edge has no loop: refused, the first loop keeps
  // its gaps.
  loops[0]->Hermetise();
  ZYLSubdArrayBoundingEdgeP broken(2);
  broken.Add(mine);
  broken.Add(nullptr);
  EXPECT_EQ(RaisedId([&] { ZYLSubdReport(&broken, &singles, &list, &pairTables, &edgeTables, nullptr); }),
            static_cast<uint32_t>(ZYLSubdErrAbort));
  EXPECT_EQ(loops[0]->IsHermetic(), ZYLSubdTrue);
  EXPECT_EQ(GetParameters()->GetActiveShell(), active);
  loops[0]->Dishermetise();
  ExpectSound();
}

// --- a vertex reported inside a confusion of the other side

// Face 0's use of the shared edge lies along an intersection edge whose
// twin is in face 1: the use's confused edge over the whole use is the
// intersection edge's partner and the one interval of the use's table,
// between limit vertices on the use's ends. A vertex inside face 1's use
// at 0.4 is reported across and falls strictly inside that confusion.
class ConfusionAcrossEdgesTest : public HomogenizationAcrossEdgesTest {
 protected:
  using IE = ZYLSubdIntersectionEdge;
  static int64_t LiveEdges() { return IE::cganew.nballoc - IE::cganew.nbfree; }
  static int64_t LiveConfused() {
    return ZYLSubdConfusedEdge::cganew.nballoc - ZYLSubdConfusedEdge::cganew.nbfree;
  }
  void SetUp() override {
    HomogenizationAcrossEdgesTest::SetUp();
    liveEdges = LiveEdges();
    liveConfused = LiveConfused();
    shared = edges[1]->GetCurve(nullptr);
  }
  void TearDown() override {
    Dispose();
    HomogenizationAcrossEdgesTest::TearDown();
    EXPECT_EQ(LiveEdges(), liveEdges);
    EXPECT_EQ(LiveConfused(), liveConfused);
  }
  ZYLPointOnEdgeCurve* At(double t) { return factory.CreatePointOnEdgeCurve(shared, ZYLCrvParam(t)); }

  // The intersection edge, its twin, the confused edge and the table.
  void Build() {
    ZYLPCurve* support = mine->RetrievePCurve();
    ie = new IE(support, At(0), At(1));
    twin = new IE(its->RetrievePCurve(), At(0), At(1));
    ie->SetOriVsClass(1);
    twin->SetOriVsClass(1);
    faces[0]->GetSubdFace()->LinkLowerDimContent(ie);
    faces[1]->GetSubdFace()->LinkLowerDimContent(twin);
    ie->SetInter(twin);
    twin->SetInter(ie);
    ie->BuildClass(shared, 1, nullptr, nullptr);
    for (IE* e : {ie, twin}) {
      vertices[1]->LinkOccurence(e->GetStart());
      vertices[2]->LinkOccurence(e->GetEnd());
    }
    static_cast<ZYLCXEdge*>(ie->GetClass())->UpdateRefToVertices(ie);
    ZYLSubdIntersectionVertex* limits[2] = {
        ZYLSubdIntersectionVertex::CreateNonZero(At(0), support, ZYLSubdLocationStart),
        ZYLSubdIntersectionVertex::CreateNonZero(At(1), support, ZYLSubdLocationEnd)};
    mine->GetStart()->LinkIsoDimContent(limits[0]);
    mine->GetEnd()->LinkIsoDimContent(limits[1]);
    vertices[1]->LinkOccurence(limits[0]);
    vertices[2]->LinkOccurence(limits[1]);
    confused = new ZYLSubdConfusedEdge();
    confused->SetFeatures(support, limits[0], limits[1], ZYLSubdTrue);
    confused->GetStart()->SetSupportPoint(At(0));
    confused->GetEnd()->SetSupportPoint(At(1));
    vertices[1]->LinkOccurence(confused->GetStart());
    vertices[2]->LinkOccurence(confused->GetEnd());
    mine->LinkIsoDimContent(confused);
    ie->LinkConfusedEdge(confused, ZYLSubdTrue);
    table = std::make_unique<ZYLSubdHomogenizationTable>(mine);
    table->AddInterval(new ZYLSubdInterval(confused));
  }
  // Build() with the confusion's partner a confused edge on the other
  // use, of the intersection edges' class, and a vertex at 0.4 of onto;
  // the concrete vertices met carry macro points, as the engine's do.
  ZYLSubdIntersectionVertex* BuildConfusedPartner(ZYLSubdEdgeCurve* onto) {
    Build();
    ZYLPCurve* support = its->RetrievePCurve();
    ZYLSubdIntersectionVertex* limits[2] = {
        ZYLSubdIntersectionVertex::CreateNonZero(At(0), support, ZYLSubdLocationStart),
        ZYLSubdIntersectionVertex::CreateNonZero(At(1), support, ZYLSubdLocationEnd)};
    its->GetStart()->LinkIsoDimContent(limits[0]);
    its->GetEnd()->LinkIsoDimContent(limits[1]);
    vertices[1]->LinkOccurence(limits[0]);
    vertices[2]->LinkOccurence(limits[1]);
    auto* partner = new ZYLSubdConfusedEdge();
    partner->SetFeatures(support, limits[0], limits[1], ZYLSubdTrue);
    vertices[1]->LinkOccurence(partner->GetStart());
    vertices[2]->LinkOccurence(partner->GetEnd());
    its->LinkIsoDimContent(partner);
    ie->GetClass()->LinkOccurence(partner);
    partner->SetOriVsClass(1);
    ie->UnlinkConfusedEdge();
    confused->LinkConfusedEdge(partner, ZYLSubdTrue);
    // Both confused edges' ends stand on their limits' points.
    for (ZYLSubdConfusedEdge* e : {partner, confused})
      for (ZYLSubdBoundingVertex* end : {e->GetStart(), e->GetEnd()})
        end->SetSupportPoint(static_cast<ZYLSubdConfusionLimitVertex*>(end)->GetLimit()->GetSupportPoint());
    ZYLSubdIntersectionVertex* vertex = Placed(onto, 0.4);
    for (ZYLCXCell* cell : {static_cast<ZYLCXCell*>(vertices[1]), static_cast<ZYLCXCell*>(vertices[2]),
                            vertex->GetClass()}) {
      auto* point = dynamic_cast<ZYLCXVertex*>(cell);
      if (!point) return nullptr;
      if (point->GetPoint() && point->GetPoint()->IsATypeOf(ZYLGeoCode::MacroPoint)) continue;
      ZYLMacroPoint* macro = factory.CreateMacroPoint();
      if (point->GetPoint()) macro->Append(point->GetPoint());
      point->SetPoint(macro);
    }
    return vertex;
  }
  // Whatever the row left: the confused edges of the use with their
  // partners and the partners' twins, then the table.
  void Dispose() {
    table.reset();
    std::vector<ZYLSubdEdge*> gone;
    const auto keep = [&](ZYLSubdEdge* e) {
      if (e && std::find(gone.begin(), gone.end(), e) == gone.end()) gone.push_back(e);
    };
    if (ie) keep(ie), keep(twin), keep(confused);
    for (ZYLSubdEdge* half : halves) {
      keep(half);
      if (auto* piece = dynamic_cast<IE*>(half->GetConfusedEdge())) keep(piece), keep(piece->GetInter());
    }
    for (ZYLSubdEdge* e : gone) {
      e->UnlinkConfusedEdge();
      if (auto* i = dynamic_cast<IE*>(e)) i->SetInter(nullptr);
    }
    for (ZYLSubdEdge* e : gone) {
      e->Isolate();
      delete e;
    }
    ie = twin = nullptr;
    confused = nullptr;
    halves.clear();
    TearDownContents();
  }
  // The report of vertex across, with the outputs.
  uint32_t Report(ZYLSubdIntersectionVertex* vertex) {
    return RaisedId([&] {
      vertex->ReportOnGivenEdge(nullptr, mine, its, nullptr, table.get(), &made, &found, &hit, &inserted,
                                ZYLSubdTrue);
    });
  }
  // V - E + F of the shell.
  static int64_t Euler(ZYLCXShell* s) {
    int64_t sum = 0;
    for (short d = 0; d <= 2; ++d) {
      ZYLListPtrZYLCell cells;
      s->GetAllCells(cells, d);
      sum += d == 1 ? -cells.Size() : cells.Size();
    }
    return sum;
  }

  ZYLEdgeCurve* shared = nullptr;
  IE* ie = nullptr;
  IE* twin = nullptr;
  ZYLSubdConfusedEdge* confused = nullptr;
  std::vector<ZYLSubdEdge*> halves;
  std::unique_ptr<ZYLSubdHomogenizationTable> table;
  ZYLSubdArrayIntersectionVertexP made{4};
  ZYLSubdIntersectionVertex* found = nullptr;
  ZYLSubdInterval* hit = nullptr;
  ZYLSubdBoolean inserted = ZYLSubdUnset;
  int64_t liveEdges = 0;
  int64_t liveConfused = 0;
};

// Inside the confusion: the intersection edge is cut at the report
// through its concrete edge, twin and confused edge with it; the table
// has one interval per piece in order, on the confused halves, each to be
// reported (the other side holds no limit yet); the vertex's report cycle
// takes the limit at the cut, of its concrete vertex (checked by the
// engine under the check switch). The session's intersection results
// keep the pieces where the edge was listed and their twins where the
// twin was (both sides when both were).
TEST_F(ConfusionAcrossEdgesTest, ReportInsideAConfusionCutsItInTwo) {
  const struct {
    const char* name;
    bool listEdge, listTwin;
  } rows[] = {{"no results kept", false, false},
              {"the edge listed", true, false},
              {"only its twin listed", false, true},
              {"both listed", true, true}};
  SubdSwitchOn check(ZYLSubdDebug::SwitchCheck);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Build();
    ZYLSubdArrayOccurenceP results(4);
    ZYLSubdOccurence* other = faces[0]->GetSubdFace();  // an entry that stays
    results.Add(other);
    if (row.listEdge) results.Add(ie);
    if (row.listTwin) results.Add(twin);
    GetParameters()->SetInterTopoResult(&results);
    ZYLSubdIntersectionVertex* vertex = Placed(its, 0.4);
    const int64_t euler = Euler(shell);
    const uint32_t raised = Report(vertex);
    GetParameters()->SetInterTopoResult(nullptr);
    ASSERT_EQ(raised, 0u);
    // The edge, its twin and the whole confusion are gone.
    ie = twin = nullptr;
    confused = nullptr;
    ASSERT_EQ(table->GetTable()->GetCount(), 2);
    std::vector<IE*> pieces;
    for (int32_t k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      ZYLSubdInterval* interval = (*table->GetTable())[k];
      ZYLSubdConfusedEdge* half = interval->GetConfusion();
      ASSERT_NE(half, nullptr);
      halves.push_back(half);
      EXPECT_EQ(half->GetContainer(), static_cast<ZYLSubdOccurence*>(mine));
      auto* piece = dynamic_cast<IE*>(half->GetConfusedEdge());
      ASSERT_NE(piece, nullptr);
      ASSERT_NE(piece->GetInter(), nullptr);
      EXPECT_EQ(half->GetClass(), piece->GetClass());
      EXPECT_EQ(piece->GetInter()->GetClass(), piece->GetClass());
      pieces.push_back(piece);
      EXPECT_EQ(interval->GetReportInGap(), ZYLSubdTrue);
      ZYLCrvParam low, high;
      interval->GetInferiorLimit()->RetrieveParamOnEdge(mine, low);
      interval->GetSuperiorLimit()->RetrieveParamOnEdge(mine, high);
      EXPECT_NEAR(low.GetParam(), k == 0 ? 0.0 : 0.4, 1e-12);
      EXPECT_NEAR(high.GetParam(), k == 0 ? 0.4 : 1.0, 1e-12);
    }
    // The outputs: no limit found, the interval given back the first new.
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(hit, (*table->GetTable())[0]);
    ZYLSubdIntersectionVertex* cut = (*table->GetTable())[0]->GetSuperiorLimit();
    EXPECT_EQ((*table->GetTable())[1]->GetInferiorLimit(), cut);
    EXPECT_EQ(cut->GetContainer(), static_cast<ZYLSubdOccurence*>(mine));
    EXPECT_TRUE(CycleOf(vertex, 2));
    EXPECT_EQ(vertex->GetReport(), cut);
    // One concrete vertex at the cut: the vertex, the limit there and the
    // pieces' ends on both sides.
    ZYLCXCell* point = vertex->GetClass();
    EXPECT_EQ(cut->GetClass(), point);
    EXPECT_EQ(pieces[0]->GetEnd()->GetClass(), point);
    EXPECT_EQ(pieces[1]->GetStart()->GetClass(), point);
    EXPECT_EQ(pieces[0]->GetInter()->GetEnd()->GetClass(), point);
    // The report made on the use went with the cut edge.
    EXPECT_EQ(made.GetCount(), 0);
    EXPECT_EQ(mine->GetLowerDimContentsCount(), 1);
    std::vector<ZYLSubdOccurence*> expected{other};
    for (IE* piece : pieces) {
      if (row.listEdge) expected.push_back(piece);
      if (row.listTwin) expected.push_back(piece->GetInter());
    }
    ASSERT_EQ(results.GetCount(), static_cast<int32_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(results[static_cast<int32_t>(i)], expected[i]);
    EXPECT_EQ(Euler(shell), euler);
    EXPECT_EQ(euler, 1);
    Dispose();
  }
  ExpectSound();
}

// Refused before the confusion changes: a confused edge whose orientation
// against its partner is unknown (its pieces could not be told apart) and
// a confused edge with a report.
TEST_F(ConfusionAcrossEdgesTest, ReportInsideAConfusionRefusedBeforeAnyChange) {
  enum Kind { UnknownOrientation, WithReport };
  const struct {
    const char* name;
    Kind kind;
    uint32_t error;
  } rows[] = {{"relative orientation unknown", UnknownOrientation, ZYLSubdErrInvalidBoolean},
              {"a confusion with a report", WithReport, ZYLSubdErrAbort}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Build();
    ZYLSubdConfusedEdge ring;
    ZYLSubdEdge* cut = ie;
    if (row.kind == UnknownOrientation)
      confused->SetOriVsClass(2);
    else
      confused->AddReport(&ring);
    ZYLSubdIntersectionVertex* vertex = Placed(its, 0.4);
    ZYLCXCell* before = vertex->GetClass();
    EXPECT_EQ(Report(vertex), row.error);
    ASSERT_EQ(table->GetTable()->GetCount(), 1);
    EXPECT_EQ((*table->GetTable())[0]->GetConfusion(), confused);
    EXPECT_EQ(cut->GetLowerDimContentsCount(), 0);
    EXPECT_EQ(twin->GetLowerDimContentsCount(), 0);
    EXPECT_EQ(confused->GetConfusedEdge(), cut);
    EXPECT_EQ(vertex->GetClass(), before);
    // Only the report on the use, made before the confusion was found,
    // stays: the cycle of the two closes.
    EXPECT_EQ(mine->GetLowerDimContentsCount(), 1);
    EXPECT_TRUE(CycleOf(vertex, 2));
    if (row.kind == WithReport) confused->RemoveReport();
    Dispose();
  }
}

// A vertex of the use strictly inside its confusion, in a report cycle of
// three: the homogenization of its container cuts the intersection edge
// there, the table takes one interval per piece, and the vertex leaves
// its cycle, which closes on the two others.
TEST_F(ConfusionAcrossEdgesTest, HomogenizeContainerCutsAndLeavesTheCycleClosed) {
  Build();
  ZYLSubdIntersectionVertex* vertex = Placed(mine, 0.4);
  ZYLSubdIntersectionVertex* a = Placed(its, 0.4);
  ZYLSubdIntersectionVertex* b = Placed(its, 0.4);
  vertex->AddReport(a);
  vertex->AddReport(b);
  ASSERT_TRUE(CycleOf(vertex, 3));
  ZYLSubdBoolean cutDone = ZYLSubdUnset;
  ASSERT_EQ(RaisedId([&] { cutDone = vertex->HomogenizeContainer(table.get(), ZYLSubdFalse, nullptr); }), 0u);
  EXPECT_EQ(cutDone, ZYLSubdTrue);
  ie = twin = nullptr;
  confused = nullptr;
  ASSERT_EQ(table->GetTable()->GetCount(), 2);
  for (int32_t k = 0; k < 2; ++k) halves.push_back((*table->GetTable())[k]->GetConfusion());
  EXPECT_EQ(vertex->GetReport(), nullptr);
  EXPECT_TRUE(CycleOf(a, 2));
  EXPECT_TRUE(CycleOf(b, 2));
  ExpectSound();
}


// The confusion's partner is itself a confused edge, on the other use,
// of the intersection edges' class. A vertex strictly inside it, reported
// across from the other use or homogenized in the use's own table, cuts
// the partner through its concrete edge, which cuts the confusion and
// the intersection edges of the class alike. The table holds one interval
// per half in order, each half on the use with a confused half on the
// other use as partner, each pair in a class of its own, the limit at the
// cut of the vertex's concrete vertex; a reported vertex joins the cut's
// report cycle, a homogenized one leaves its own.
TEST_F(ConfusionAcrossEdgesTest, AConfusionWithAConfusedPartnerIsCutOnBothSides) {
  const struct {
    const char* name;
    bool across;
  } rows[] = {{"reported across", true}, {"its container homogenized", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdIntersectionVertex* vertex = BuildConfusedPartner(row.across ? its : mine);
    ASSERT_NE(vertex, nullptr);
    const ZYLCXCell* whole = ie->GetClass();
    if (row.across) {
      ASSERT_EQ(Report(vertex), 0u);
    } else {
      ZYLSubdBoolean cutDone = ZYLSubdUnset;
      ASSERT_EQ(RaisedId([&] { cutDone = vertex->HomogenizeContainer(table.get(), ZYLSubdFalse, nullptr); }), 0u);
      EXPECT_EQ(cutDone, ZYLSubdTrue);
    }
    // The intersection edges, the confusion and its partner are gone.
    ie = twin = nullptr;
    confused = nullptr;
    ASSERT_EQ(table->GetTable()->GetCount(), 2);
    ZYLSubdIntersectionVertex* cut = nullptr;
    for (int32_t k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      ZYLSubdInterval* interval = (*table->GetTable())[k];
      ZYLSubdConfusedEdge* half = interval->GetConfusion();
      ASSERT_NE(half, nullptr);
      halves.push_back(half);
      auto* facing = dynamic_cast<ZYLSubdConfusedEdge*>(half->GetConfusedEdge());
      ASSERT_NE(facing, nullptr);
      halves.push_back(facing);
      EXPECT_EQ(half->GetContainer(), static_cast<ZYLSubdOccurence*>(mine));
      EXPECT_EQ(facing->GetContainer(), static_cast<ZYLSubdOccurence*>(its));
      ASSERT_NE(half->GetClass(), nullptr);
      EXPECT_EQ(facing->GetClass(), half->GetClass());
      EXPECT_NE(half->GetClass(), whole);
      ZYLCrvParam low, high;
      interval->GetInferiorLimit()->RetrieveParamOnEdge(mine, low);
      interval->GetSuperiorLimit()->RetrieveParamOnEdge(mine, high);
      EXPECT_NEAR(low.GetParam(), k == 0 ? 0.0 : 0.4, 1e-12);
      EXPECT_NEAR(high.GetParam(), k == 0 ? 0.4 : 1.0, 1e-12);
      if (k == 0) cut = interval->GetSuperiorLimit();
    }
    EXPECT_NE((*table->GetTable())[0]->GetConfusion()->GetClass(),
              (*table->GetTable())[1]->GetConfusion()->GetClass());
    EXPECT_EQ((*table->GetTable())[1]->GetInferiorLimit(), cut);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetClass(), vertex->GetClass());
    EXPECT_EQ(vertex->GetReport() != nullptr, row.across);
    // The intersection edges of the class were cut alike, two per side.
    EXPECT_EQ(LiveEdges() - liveEdges, 4);
    for (ZYLCXFace* face : {faces[0], faces[1]}) {
      ZYLSubdFace* subd = face->GetSubdFace();
      ASSERT_EQ(subd->GetLowerDimContentsCount(), 2);
      std::vector<ZYLSubdEdge*> pieces;
      for (int32_t i = 0; i < 2; ++i) pieces.push_back(static_cast<ZYLSubdEdge*>((*subd->GetLowerDimContents())[i]));
      for (ZYLSubdEdge* piece : pieces) {
        EXPECT_EQ(piece->IsIE(), ZYLSubdTrue);
        if (auto* i = dynamic_cast<IE*>(piece)) i->SetInter(nullptr);
      }
      for (ZYLSubdEdge* piece : pieces) {
        piece->Isolate();
        delete piece;
      }
    }
    Dispose();
  }
  ExpectSound();
}

}  // namespace
