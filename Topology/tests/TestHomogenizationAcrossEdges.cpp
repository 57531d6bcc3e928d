// The two sides of the edge two unit squares share, made to agree once
// every group's work is there: the coupling of the vertices found from
// both faces (one concrete vertex and one report cycle per point, the
// work tables freed once however the coupling ends), the non-manifold
// report pairing the sides by their orientation, and a loop's manifold
// step on hermetic loops. After each row the report cycles close and the
// intersection vertices alive are those the row left (the fixture checks
// the count at the teardown).
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "TestBoundingCornersFixture.h"
#include "ZYLSubdCoupling.h"
#include "ZYLSubdEdgeCurveSurfaceData.h"
#include "ZYLSubdHomogenizationTable.h"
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

// The check switch on while it lives.
class HomogenizationAcrossEdgesCheckOn {
 public:
  HomogenizationAcrossEdgesCheckOn() : _check(GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchCheck)) {
    _previous = *_check->GetOnOffPointer();
    *_check->GetOnOffPointer() = 1;
  }
  ~HomogenizationAcrossEdgesCheckOn() { *_check->GetOnOffPointer() = _previous; }
  HomogenizationAcrossEdgesCheckOn(const HomogenizationAcrossEdgesCheckOn&) = delete;
  HomogenizationAcrossEdgesCheckOn& operator=(const HomogenizationAcrossEdgesCheckOn&) = delete;

 private:
  ZYLTrace* _check;
  int _previous = 0;
};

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
  const HomogenizationAcrossEdgesCheckOn check;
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

}  // namespace
