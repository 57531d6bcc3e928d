// The coupling of the intersection vertices of a bounding edge and its
// adjacent edge (the two uses of the edge two unit squares share), under a
// scripted criterion: the test's coupling function answers from a table of
// pairs. The work tables have one owner (ZYLSubdCouplingTables) that frees
// them once however the coupling ends; LeakSanitizer and AddressSanitizer
// see every record freed exactly once. A committed pair is reported: the
// two vertices end in one concrete vertex and one report cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TestTopologyHelpers.h"
#include "ZYLCurveConfusion.h"
#include "ZYLEdgeCurve.h"
#include "ZYLInclusion.h"
#include "ZYLPointOnEdgeCurve.h"
#include "TestTwoSquaresFixture.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdCoupling.h"
#include "ZYLSubdCouplingIndex.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdEdgeCurveSurfaceData.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdRecords.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {

constexpr uint32_t VertexCouplingUnknown = 0x20001;  // ZYLSubdReportMissingIntError "Unknown"
constexpr uint32_t VertexCouplingAbort = ZYLSubdErrAbort;

// The scripted criterion: the answer for each pair of vertex numbers
// (1-based, smaller first), -1 for the others; with record, each pair
// answered 1 makes a record.
struct VertexCouplingScript {
  std::vector<ZYLSubdIntersectionVertex*> vertices;
  std::map<std::pair<int, int>, ZYLSubdBoolean> answers;
  bool record = false;
  int calls = 0;
};
VertexCouplingScript* gVertexCouplingScript = nullptr;

int VertexCouplingNumber(ZYLSubdIntersectionVertex* vertex) {
  const auto& all = gVertexCouplingScript->vertices;
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == vertex) return static_cast<int>(i) + 1;
  return 0;
}

ZYLSubdBoolean VertexCouplingScripted(ZYLSubdIntersectionVertex* first, ZYLSubdIntersectionVertex* second,
                                      ZYLSubdBoundingEdge*, ZYLSubdBoundingEdge*,
                                      ZYLSubdEdgeCurveSurfaceData*& data) {
  VertexCouplingScript& script = *gVertexCouplingScript;
  ++script.calls;
  int a = VertexCouplingNumber(first), b = VertexCouplingNumber(second);
  if (a > b) std::swap(a, b);
  const auto found = script.answers.find({a, b});
  const ZYLSubdBoolean answer = found == script.answers.end() ? ZYLSubdFalse : found->second;
  if (script.record && answer != ZYLSubdFalse) data = new ZYLSubdEdgeCurveSurfaceData(first, second);
  return answer;
}

class VertexCouplingTest : public ::testing::Test {
 protected:
  VertexCouplingTest() : run(&factory) {}
  void SetUp() override {
    previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    BuildTestTwoSquares(factory, itf, body, plane, cxVertices, edges, shell, faces, lines);
    for (int f = 0; f < 2; ++f) uses[f] = static_cast<ZYLSubdEdgeCurve*>(edges[1]->GetSubdEdge(faces[f], 2));
    gVertexCouplingScript = &script;
    GetParameters()->SetCouplingFunction(&VertexCouplingScripted);
  }
  void TearDown() override {
    gVertexCouplingScript = nullptr;
    for (auto& vertex : made) vertex->SetLeftLeftConfusionLimit(nullptr);
    made.clear();
    for (ZYLSubdIntersectionVertex* vertex : placed) {
      vertex->SetLeftLeftConfusionLimit(nullptr);
      vertex->Isolate();
      delete vertex;
    }
    placed.clear();
    limits.clear();
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
  }

  // count vertices of the script, none of them a point solution (each
  // holds a confusion limit of its own).
  // With placed, each lies inside the first use of the shared edge, at
  // parameter i / (count + 1), without back-link.
  void MakeVertices(int count, bool placed = false) {
    ZYLEdgeCurve* curve = edges[1]->GetCurve(nullptr);
    for (int i = 0; i < count; ++i) {
      ZYLPoint* point = placed ? factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam((i + 1.0) / (count + 1))) : nullptr;
      made.push_back(point ? std::make_unique<ZYLSubdIntersectionVertex>(point)
                           : std::make_unique<ZYLSubdIntersectionVertex>());
      if (placed) {
        made.back()->SetCurve(curve);
        made.back()->SetContainer(uses[0]);
        made.back()->SetContainerDimension(1);
      }
      limits.push_back(std::make_unique<ZYLSubdConfusionLimitVertex>());
      made.back()->SetLeftLeftConfusionLimit(limits.back().get());
      script.vertices.push_back(made.back().get());
      list.Add(made.back().get());
    }
  }

  // Vertices of the script in concrete vertices of their own, vertex k
  // (from 1) inside the use sides[k - 1] of the shared edge at parameter
  // params[k - 1]; none a point solution. Deleted at the teardown.
  void MakePlacedVertices(const std::vector<int>& sides, const std::vector<double>& params) {
    ZYLEdgeCurve* curve = edges[1]->GetCurve(nullptr);
    for (size_t k = 0; k < sides.size(); ++k) {
      const ZYLCrvParam at(params[k]);
      ZYLSubdIntersectionVertex* vertex = ZYLSubdVertex::CreateNonZeroIntersectionVertices(
          factory.CreatePointOnEdgeCurve(curve, at), factory.CreatePointOnEdgeCurve(curve, at), curve, curve,
          ZYLSubdLocationInside, ZYLSubdLocationInside);
      ZYLSubdIntersectionVertex* twin = vertex->GetInter();
      twin->SetInter(nullptr);
      vertex->SetInter(nullptr);
      placed.push_back(twin);
      uses[sides[k]]->LinkLowerDimContent(vertex);
      limits.push_back(std::make_unique<ZYLSubdConfusionLimitVertex>());
      vertex->SetLeftLeftConfusionLimit(limits.back().get());
      placed.push_back(vertex);
      script.vertices.push_back(vertex);
      list.Add(vertex);
    }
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

  // The driver on the script's vertices with tables held by one owner:
  // given as counts, lists and matrix, or whole (candidate rows for a
  // criterion that declares its pairs).
  uint32_t Couple(ZYLSubdCouplingTables& tables, bool whole = false) {
    return RaisedId([&] {
      if (whole)
        ZYLSubdCoupling(uses[0], uses[1], &list, tables, &missing);
      else
        ZYLSubdCoupling(uses[0], uses[1], &list, tables.GetCounts(), tables.GetData(), tables.GetMatrix(), &missing);
    });
  }

  bool IsMissing(int number) const { return missing.Find(script.vertices[number - 1]) >= 0; }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run;
  ZYLBody* itf = nullptr;
  ZYLCXBody* body = nullptr;
  ZYLPlane* plane = nullptr;
  ZYLCXVertex* cxVertices[6] = {};
  ZYLCXEdge* edges[7] = {};
  ZYLPCurve* lines[7] = {};
  ZYLCXFace* faces[2] = {};
  ZYLCXShell* shell = nullptr;
  ZYLSubdEdgeCurve* uses[2] = {};
  int previousCheck = 0;
  VertexCouplingScript script;
  std::vector<std::unique_ptr<ZYLSubdConfusionLimitVertex>> limits;
  std::vector<std::unique_ptr<ZYLSubdIntersectionVertex>> made;
  std::vector<ZYLSubdIntersectionVertex*> placed;
  ZYLSubdArrayIntersectionVertexP list;
  ZYLSubdArrayIntersectionVertexP missing;
};

TEST_F(VertexCouplingTest, TablesStartWithEveryOtherVertexACandidate) {
  ZYLSubdCouplingTables tables(3);
  ASSERT_TRUE(tables.GetCounts() && tables.GetMatrix());
  EXPECT_EQ(tables.GetCounts()[0], -1);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(tables.GetCounts()[i], 2);
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; j <= 3; ++j)
      EXPECT_EQ(tables.GetMatrix()[i][j], (i == 0 || j == 0 || i == j) ? -1 : j) << i << "," << j;
  // A release leaves nothing to free a second time.
  int* counts = nullptr;
  int** matrix = nullptr;
  ZYLSubdCouplingAllocateTables(2, &counts, &matrix);
  ZYLSubdArrayArrayECSurfaceDataPP data;
  data[1] = new ZYLSubdArrayEdgeCurveSurfaceDataP(5);
  data[1]->Add(new ZYLSubdEdgeCurveSurfaceData());
  ZYLSubdCouplingFreeTables(2, counts, &data, matrix);
  EXPECT_EQ(counts, nullptr);
  EXPECT_EQ(matrix, nullptr);
  EXPECT_EQ(data.GetCount(), 0);
  ZYLSubdCouplingFreeTables(2, counts, &data, matrix);
  EXPECT_EQ(RaisedId([] {
              int* c = nullptr;
              ZYLSubdCouplingAllocateTables(-1, &c, nullptr);
            }),
            VertexCouplingAbort);
}

// Rows of the scripted criterion on vertices inside the two uses of the
// shared edge: the first vertex of a committed pair inside the first use,
// its partner at the same point inside the second; the others inside the
// first use. After each: the criterion asked each pair at most once, the
// missing vertices are those expected, each committed pair has one
// candidate left that is no longer in the matrix, and its two vertices
// end in one concrete vertex (one per pair) and one report cycle of two.
TEST_F(VertexCouplingTest, ScriptedCriterion) {
  const struct {
    const char* name;
    int count;
    std::map<std::pair<int, int>, ZYLSubdBoolean> answers;
    bool record;
    std::vector<std::pair<int, int>> pairs;  // committed
    std::vector<int> missing;
    uint32_t error;
  } rows[] = {
      {"one alone", 1, {}, false, {}, {1}, 0},
      {"two refused", 2, {}, false, {}, {1, 2}, 0},
      {"two accepted", 2, {{{1, 2}, ZYLSubdTrue}}, false, {{1, 2}}, {}, 0},
      {"two accepted with a record", 2, {{{1, 2}, ZYLSubdTrue}}, true, {{1, 2}}, {}, 0},
      {"four in two pairs", 4, {{{1, 3}, ZYLSubdTrue}, {{2, 4}, ZYLSubdTrue}}, true, {{1, 3}, {2, 4}}, {}, 0},
      {"three, one left out", 3, {{{2, 3}, ZYLSubdTrue}}, false, {{2, 3}}, {1}, 0},
      {"an answer 0", 2, {{{1, 2}, ZYLSubdUndetermined}}, true, {}, {}, VertexCouplingUnknown},
      {"an answer 2 after a record", 3, {{{1, 2}, ZYLSubdTrue}, {{1, 3}, ZYLSubdUnset}}, true, {}, {},
       VertexCouplingUnknown},
      {"two candidates left", 3, {{{1, 2}, ZYLSubdTrue}, {{1, 3}, ZYLSubdTrue}, {{2, 3}, ZYLSubdTrue}}, false, {}, {},
       VertexCouplingUnknown},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    script = VertexCouplingScript();
    list.RemoveAllFrom(0);
    missing.RemoveAllFrom(0);
    script.answers = row.answers;
    script.record = row.record;
    std::vector<int> sides(static_cast<size_t>(row.count), 0);
    std::vector<double> params;
    for (int k = 1; k <= row.count; ++k) params.push_back(k / (row.count + 1.0));
    for (const auto& [i, j] : row.pairs) {
      sides[static_cast<size_t>(j - 1)] = 1;
      params[static_cast<size_t>(j - 1)] = params[static_cast<size_t>(i - 1)];
    }
    MakePlacedVertices(sides, params);
    ZYLSubdCouplingTables tables(row.count);
    const uint32_t raised = Couple(tables);
    EXPECT_EQ(raised, row.error) << std::hex << raised;
    EXPECT_LE(script.calls, row.count * (row.count - 1) / 2);
    if (row.error) continue;
    EXPECT_EQ(missing.GetCount(), static_cast<int32_t>(row.missing.size()));
    for (int number : row.missing) {
      EXPECT_TRUE(IsMissing(number)) << number;
      EXPECT_EQ(script.vertices[static_cast<size_t>(number - 1)]->GetReport(), nullptr) << number;
    }
    std::set<ZYLCXCell*> classes;
    for (const auto& [i, j] : row.pairs) {
      SCOPED_TRACE(testing::Message() << i << "-" << j);
      ZYLSubdIntersectionVertex* x = script.vertices[static_cast<size_t>(i - 1)];
      ZYLSubdIntersectionVertex* y = script.vertices[static_cast<size_t>(j - 1)];
      ASSERT_NE(x->GetClass(), nullptr);
      EXPECT_EQ(x->GetClass(), y->GetClass());
      EXPECT_TRUE(CycleOf(x, 2));
      EXPECT_EQ(x->GetReport(), y);
      EXPECT_EQ(y->GetSupportPoint(), x->GetSupportPoint());
      classes.insert(x->GetClass());
    }
    EXPECT_EQ(classes.size(), row.pairs.size());
    if (!row.pairs.empty()) {
      const auto [i, j] = row.pairs.front();
      EXPECT_EQ(tables.GetCounts()[i], 1);
      EXPECT_EQ(tables.GetCounts()[j], 1);
      EXPECT_EQ(tables.GetMatrix()[i][j], -1);
      EXPECT_EQ(tables.GetMatrix()[j][i], -1);
      if (row.record) {
        ZYLSubdArrayArrayECSurfaceDataPP& data = *tables.GetData();
        ASSERT_GT(data.GetCount(), j - 1);
        ASSERT_TRUE(data[i - 1] && data[j - 1]);
        EXPECT_EQ(data[i - 1]->GetCount(), 1);
        EXPECT_EQ(data[i - 1]->operator[](0)->GetMarried(script.vertices[i - 1]), script.vertices[j - 1]);
      }
    }
  }
}

// A vertex left with several candidates: with the homogenization-table
// switch on, the banner names the count before the raise.
TEST_F(VertexCouplingTest, SeveralCandidatesLeftAreDumped) {
  MakeVertices(3, true);
  script.answers = {{{1, 2}, ZYLSubdTrue}, {{1, 3}, ZYLSubdTrue}, {{2, 3}, ZYLSubdTrue}};
  ZYLTrace* trace = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchHomoTable);
  const int previous = *trace->GetOnOffPointer();
  *trace->GetOnOffPointer() = 1;
  OutputCapture output(ZYLKRNOutput::GetStandardOutput());
  ZYLSubdCouplingTables tables(3);
  const uint32_t raised = Couple(tables);
  *trace->GetOnOffPointer() = previous;
  EXPECT_EQ(raised, VertexCouplingUnknown);
  const std::string text = output.text.str();
  EXPECT_NE(text.find("************************** ZYLSubdCoupling **************************"), std::string::npos);
  EXPECT_NE(text.find(") a 2 candidats !!! "), std::string::npos) << text;
  EXPECT_NE(text.find("  -> "), std::string::npos);
}

// Without criterion, or with a null argument, the driver refuses before
// it asks anything.
TEST_F(VertexCouplingTest, RefusalsBeforeAnyQuestion) {
  MakeVertices(2);
  GetParameters()->SetCouplingFunction(nullptr);
  ZYLSubdCouplingTables tables(2);
  EXPECT_EQ(Couple(tables), VertexCouplingAbort);
  EXPECT_EQ(RaisedId([&] {
              ZYLSubdCoupling(uses[0], uses[1], &list, nullptr, tables.GetData(), tables.GetMatrix(), &missing);
            }),
            VertexCouplingAbort);
  EXPECT_EQ(Couple(tables, true), VertexCouplingAbort);
  // Tables made for another count of vertices.
  ZYLSubdCouplingTables three(3);
  EXPECT_EQ(Couple(three, true), VertexCouplingAbort);
  EXPECT_EQ(missing.GetCount(), 0);
}

// The record of a pair: each vertex's partner and point; a stranger or
// an assignment is refused.
TEST_F(VertexCouplingTest, RecordMarriesItsTwoVertices) {
  MakeVertices(3);
  ZYLSubdEdgeCurveSurfaceData record(made[0].get(), made[1].get());
  const ZYLSubdEdgeCurveSurfaceData copy(record);
  EXPECT_EQ(copy.GetMarried(made[0].get()), made[1].get());
  EXPECT_EQ(copy.GetMarried(made[1].get()), made[0].get());
  EXPECT_EQ(copy.GetPOECOnMC(made[0].get()), nullptr);
  EXPECT_EQ(RaisedId([&] { copy.GetMarried(made[2].get()); }), VertexCouplingAbort);
  EXPECT_EQ(RaisedId([&] { copy.GetPOECOnMC(nullptr); }), VertexCouplingAbort);
  EXPECT_EQ(RaisedId([&] { record = copy; }), static_cast<uint32_t>(ZYLSubdErrCopyOrEqualOpIllegal));
}

// The non-manifold step with only the two edges of one pair and no single
// edge reports nothing but deletes the tables it was given.
TEST_F(VertexCouplingTest, NonManifoldReportOfOnePairOnlyDeletesItsTables) {
  ZYLSubdArrayBoundingEdgeP pairs, singles;
  pairs.Add(uses[0]);
  pairs.Add(uses[1]);
  ZYLSubdArrayHomogenizationTableP pairTables, edgeTables;
  pairTables.Add(new ZYLSubdHomogenizationTable(uses[0]));
  pairTables.Add(new ZYLSubdHomogenizationTable(uses[1]));
  GetParameters()->SetManifoldReport(ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { ZYLSubdNonManifoldReport(&pairs, &singles, &pairTables, &edgeTables, &list, nullptr); }),
            0u);
  EXPECT_EQ(pairTables.GetCount(), 0);
  EXPECT_EQ(GetParameters()->GetManifoldReport(), ZYLSubdFalse);
  EXPECT_EQ(uses[0]->GetLowerDimContentsCount(), 0);
}

}  // namespace

namespace {

// The logical branches of the boolean's coupling function on the two
// squares: X lies on an end of the first use of the shared edge and Y on
// an end of the second use, their twins (the cutting vertices) inside the
// first square's bottom edge and the second square's bottom edge, two
// faces of one shell on one plane. The answer is the logical one: the
// concrete vertices under X and Y.
class VertexCouplingLogicTest : public VertexCouplingTest {
 protected:
  // A twin pair: the first at the start or end of use (its point at the
  // parameter of that end of the shared edge), its twin inside cutting at
  // 0.5. Both are deleted at the teardown.
  ZYLSubdIntersectionVertex* AtEnd(ZYLSubdEdgeCurve* use, bool start, ZYLSubdEdgeCurve* cutting, int edge) {
    ZYLEdgeCurve* shared = edges[1]->GetCurve(nullptr);
    ZYLEdgeCurve* other = edges[edge]->GetCurve(nullptr);
    ZYLSubdBoundingVertex* end = start ? use->GetStart() : use->GetEnd();
    const double at = end->ReturnPOEC()->GetParam().GetParam();
    ZYLSubdIntersectionVertex* v = ZYLSubdVertex::CreateNonZeroIntersectionVertices(
        factory.CreatePointOnEdgeCurve(shared, ZYLCrvParam(at)), factory.CreatePointOnEdgeCurve(other, ZYLCrvParam(0.5)),
        lines[1], lines[edge], start ? ZYLSubdLocationStart : ZYLSubdLocationEnd, ZYLSubdLocationInside);
    v->SetFullLink(use);
    v->GetInter()->SetFullLink(cutting);
    placed.push_back(v->GetInter());
    placed.push_back(v);
    return v;
  }
};

TEST_F(VertexCouplingLogicTest, EndsOfTheSharedEdgeCoupleByTheirConcreteVertices) {
  auto* bottom0 = static_cast<ZYLSubdEdgeCurve*>(edges[0]->GetSubdEdge(faces[0], 2));
  auto* bottom1 = static_cast<ZYLSubdEdgeCurve*>(edges[4]->GetSubdEdge(faces[1], 2));
  ASSERT_TRUE(bottom0 && bottom1);
  // Y's end standing on the same concrete vertex as X's start, then the
  // other end.
  const bool sameAtStart = uses[1]->GetStart()->GetClass() == uses[0]->GetStart()->GetClass();
  const struct {
    const char* name;
    bool yStart;
    ZYLSubdBoolean answer;
  } rows[] = {{"one concrete vertex", sameAtStart, ZYLSubdTrue}, {"two", !sameAtStart, ZYLSubdFalse}};
  ZYLSubdIntersectionVertex* x = AtEnd(uses[0], true, bottom0, 0);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdIntersectionVertex* y = AtEnd(uses[1], row.yStart, bottom1, 4);
    ZYLSubdEdgeCurveSurfaceData* data = nullptr;
    ZYLSubdBoolean answer = ZYLSubdUnset;
    EXPECT_EQ(RaisedId([&] { answer = ZYLSubdIntersectionVertex::Coupling(x, y, uses[0], uses[1], data); }), 0u);
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(data, nullptr);
    // Either way round.
    EXPECT_EQ(RaisedId([&] { answer = ZYLSubdIntersectionVertex::Coupling(y, x, uses[1], uses[0], data); }), 0u);
    EXPECT_EQ(answer, row.answer);
  }
}

// Two vertices of one class are coupled by every coupling function,
// whatever their places.
TEST_F(VertexCouplingLogicTest, OneClassCouplesWhateverTheGeometry) {
  auto* bottom0 = static_cast<ZYLSubdEdgeCurve*>(edges[0]->GetSubdEdge(faces[0], 2));
  auto* bottom1 = static_cast<ZYLSubdEdgeCurve*>(edges[4]->GetSubdEdge(faces[1], 2));
  const bool sameAtStart = uses[1]->GetStart()->GetClass() == uses[0]->GetStart()->GetClass();
  ZYLSubdIntersectionVertex* x = AtEnd(uses[0], true, bottom0, 0);
  ZYLSubdIntersectionVertex* y = AtEnd(uses[1], sameAtStart, bottom1, 4);
  ASSERT_TRUE(x->GetClass() && y->GetClass());
  ZYLSubdAbsorbIntoModifiable(x->GetClass(), y->GetClass());
  ASSERT_EQ(y->GetClass(), x->GetClass());
  ZYLSubdEdgeCurveSurfaceData* data = nullptr;
  EXPECT_EQ(ZYLSubdIntersectionVertex::Coupling(x, y, uses[0], uses[1], data), ZYLSubdTrue);
  EXPECT_EQ(ZYLSubdIntersectionVertex::SimpleCoupling(x, y, uses[0], uses[1], data), ZYLSubdTrue);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(x->WireCoupling(uses[0], uses[1], y), ZYLSubdTrue);
  EXPECT_EQ(x->ProjectionCouplingCriterion(y, uses[0], uses[1], 1e-3), ZYLSubdTrue);
  EXPECT_EQ(x->OrientationCriterion(y), ZYLSubdTrue);
}

}  // namespace

namespace {

int64_t VertexCouplingLiveOperators() {
  return ZYLCouplingEdgeCrvSur::cganew.nballoc - ZYLCouplingEdgeCrvSur::cganew.nbfree +
         ZYLConfusionPtOnCrvPtOnCrv::cganew.nballoc - ZYLConfusionPtOnCrvPtOnCrv::cganew.nbfree;
}

// The geometric criteria run the platform's operators and leave none
// behind: the shared edge lies in the squares' plane, so a vertex on it
// with one side couples onto its own point; two cutting vertices of the
// plane half a unit apart are not confused.
TEST_F(VertexCouplingLogicTest, GeometricCriteriaLeaveNoOperator) {
  auto* bottom0 = static_cast<ZYLSubdEdgeCurve*>(edges[0]->GetSubdEdge(faces[0], 2));
  auto* bottom1 = static_cast<ZYLSubdEdgeCurve*>(edges[4]->GetSubdEdge(faces[1], 2));
  ZYLSubdIntersectionVertex* x = AtEnd(uses[0], true, bottom0, 0);
  ZYLSubdIntersectionVertex* y = AtEnd(uses[1], false, bottom1, 4);
  const int64_t live = VertexCouplingLiveOperators();
  EXPECT_EQ(x->WireCoupling(uses[0], uses[1], y), ZYLSubdFalse);
  EXPECT_EQ(VertexCouplingLiveOperators(), live);
  // Neither side, or both: no coupling asked.
  EXPECT_EQ(x->Coupling(uses[0], uses[1]), ZYLSubdFalse);
  // Its left side: the end of an intersection edge along the shared edge.
  ZYLEdgeCurve* shared = edges[1]->GetCurve(nullptr);
  auto inter = std::make_unique<ZYLSubdIntersectionEdge>(shared, factory.CreatePointOnEdgeCurve(shared, ZYLCrvParam(0)),
                                                         factory.CreatePointOnEdgeCurve(shared, ZYLCrvParam(1)));
  x->SetLeft(inter->GetEnd());
  ZYLSubdBoolean answer = ZYLSubdUnset;
  EXPECT_EQ(RaisedId([&] { answer = x->Coupling(uses[0], uses[1]); }), 0u);
  x->SetLeft(nullptr);
  EXPECT_EQ(answer, ZYLSubdTrue);
  EXPECT_EQ(VertexCouplingLiveOperators(), live);
}

}  // namespace

namespace {

// The purge of the missing vertices: a vertex already reported leaves the
// list (it lives on), a point solution leaves it and is deleted; what
// stays is looked at further.
TEST_F(VertexCouplingTest, PurgeDropsReportedVerticesAndPointSolutions) {
  MakeVertices(2);
  auto* reported = made[0].get();
  auto* partner = made[1].get();
  reported->AddReport(partner);
  // A point solution (neither side nor confusion limit), owned by the list.
  auto* solution = new ZYLSubdIntersectionVertex();
  ASSERT_EQ(solution->IsPointSolution(), ZYLSubdTrue);
  missing.Add(reported);
  missing.Add(solution);
  EXPECT_EQ(RaisedId([&] { ZYLSubdEpureMissingList(&missing); }), 0u);
  EXPECT_EQ(missing.GetCount(), 0);
  EXPECT_EQ(reported->GetReport(), partner);
  reported->RemoveReport();
  // A null entry is refused.
  missing.Add(nullptr);
  EXPECT_EQ(RaisedId([&] { ZYLSubdEpureMissingList(&missing); }), VertexCouplingAbort);
}

}  // namespace

namespace {

int64_t VertexCouplingLiveVertices() {
  return ZYLSubdIntersectionVertex::cganew.nballoc - ZYLSubdIntersectionVertex::cganew.nbfree;
}

int64_t VertexCouplingLiveCouplings() {
  return ZYLCouplingEdgeCrvSur::cganew.nballoc - ZYLCouplingEdgeCrvSur::cganew.nbfree;
}

// The branches of the coupling functions on vertices placed inside the two
// uses of the shared edge (the vertex at t stands at (1, t, 0)), each in a
// concrete vertex of its own. Once a row's vertices are gone, no
// intersection vertex is left that the row made.
class VertexCouplingBranchTest : public VertexCouplingTest {
 protected:
  void SetUp() override {
    liveAtStart = VertexCouplingLiveVertices();
    VertexCouplingTest::SetUp();
  }
  void TearDown() override {
    VertexCouplingTest::TearDown();
    EXPECT_EQ(VertexCouplingLiveVertices(), liveAtStart);
  }
  // A vertex inside the use side at t; a point solution (no side, no
  // confusion limit) when asked, else it limits a confusion.
  ZYLSubdIntersectionVertex* Placed(int side, double t, bool pointSolution = false) {
    MakePlacedVertices({side}, {t});
    ZYLSubdIntersectionVertex* vertex = script.vertices.back();
    if (pointSolution) vertex->SetLeftLeftConfusionLimit(nullptr);
    return vertex;
  }
  // A fresh shell for the next row.
  void NextRow() {
    TearDown();
    SetUp();
    script = VertexCouplingScript();
    list.RemoveAllFrom(0);
    missing.RemoveAllFrom(0);
  }
  static double DistanceTo(ZYLPoint* point, const ZYLMathPoint& expected) {
    return point ? point->GetMathPoint().DistanceTo(expected) : 1e30;
  }

  int64_t liveAtStart = 0;
};

// The coupling function of wires on two vertices of different concrete
// vertices: the twin reports it makes on the way go whatever the answer;
// at one point the pair is reported (one concrete vertex, one cycle, one
// point), at two points nothing changes.
TEST_F(VertexCouplingBranchTest, SimpleCouplingOfTwoConcreteVertices) {
  const struct {
    const char* name;
    double other;
    ZYLSubdBoolean expected;
  } rows[] = {{"one point seen from both faces", 0.5, ZYLSubdTrue}, {"two points", 0.75, ZYLSubdFalse}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NextRow();
    ZYLSubdIntersectionVertex* x = Placed(0, 0.5);
    ZYLSubdIntersectionVertex* y = Placed(1, row.other);
    ZYLCXCell* const xClass = x->GetClass();
    ZYLCXCell* const yClass = y->GetClass();
    ASSERT_NE(xClass, yClass);
    const int64_t live = VertexCouplingLiveVertices();
    ZYLSubdEdgeCurveSurfaceData sentinel;
    ZYLSubdEdgeCurveSurfaceData* data = &sentinel;
    ZYLSubdBoolean answer = ZYLSubdUnset;
    EXPECT_EQ(RaisedId([&] { answer = ZYLSubdIntersectionVertex::SimpleCoupling(x, y, uses[0], uses[1], data); }),
              0u);
    EXPECT_EQ(answer, row.expected);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(VertexCouplingLiveVertices(), live);
    EXPECT_EQ(uses[0]->GetLowerDimContentsCount(), 1);
    EXPECT_EQ(uses[1]->GetLowerDimContentsCount(), 1);
    if (row.expected == ZYLSubdTrue) {
      EXPECT_EQ(x->GetClass(), y->GetClass());
      EXPECT_TRUE(CycleOf(x, 2));
      EXPECT_EQ(x->GetReport(), y);
      EXPECT_EQ(y->GetSupportPoint(), x->GetSupportPoint());
    } else {
      EXPECT_EQ(x->GetReport(), nullptr);
      EXPECT_EQ(y->GetReport(), nullptr);
      EXPECT_EQ(x->GetClass(), xClass);
      EXPECT_EQ(y->GetClass(), yClass);
    }
    EXPECT_EQ(TestTwoSquaresEuler(shell), 1);
  }
}

// The point solution that may stand for a pair: only one whose reference
// edge is the other vertex's, the asking vertex when both are.
TEST_F(VertexCouplingBranchTest, AdmissiblePointSolution) {
  enum Answer { kNone, kX, kY };
  const struct {
    const char* name;
    int ySide;
    bool xSolution, ySolution;
    Answer fromX, fromY;
  } rows[] = {
      {"neither a point solution", 0, false, false, kNone, kNone},
      {"the first only, one use", 0, true, false, kX, kX},
      {"the second only, one use", 0, false, true, kY, kY},
      {"both, one use", 0, true, true, kX, kY},
      {"both, facing uses", 1, true, true, kNone, kNone},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NextRow();
    ZYLSubdIntersectionVertex* x = Placed(0, 0.25, row.xSolution);
    ZYLSubdIntersectionVertex* y = Placed(row.ySide, 0.75, row.ySolution);
    const auto expected = [&](Answer a) { return a == kX ? x : a == kY ? y : nullptr; };
    EXPECT_EQ(x->AdmissiblePointSolution(y, uses[0], uses[1]), expected(row.fromX));
    EXPECT_EQ(y->AdmissiblePointSolution(x, uses[0], uses[1]), expected(row.fromY));
  }
}

// In the driver, a point solution that one of its candidates may stand
// for gives way: every pair of it is dropped and it ends missing, while
// the cutting at its point couples with the facing vertex.
TEST_F(VertexCouplingBranchTest, PointSolutionGivesWayInTheDriver) {
  ZYLSubdIntersectionVertex* solution = Placed(0, 0.5, true);
  ZYLSubdIntersectionVertex* cutting = Placed(0, 0.5);
  ZYLSubdIntersectionVertex* facing = Placed(1, 0.5);
  script.answers = {{{1, 2}, ZYLSubdTrue}, {{1, 3}, ZYLSubdTrue}, {{2, 3}, ZYLSubdTrue}};
  ZYLSubdCouplingTables tables(3);
  EXPECT_EQ(Couple(tables), 0u);
  EXPECT_EQ(tables.GetCounts()[1], 0);
  ASSERT_EQ(missing.GetCount(), 1);
  EXPECT_EQ(missing[0], solution);
  EXPECT_EQ(solution->GetReport(), nullptr);
  EXPECT_EQ(cutting->GetClass(), facing->GetClass());
  EXPECT_NE(solution->GetClass(), cutting->GetClass());
  EXPECT_TRUE(CycleOf(cutting, 2));
  EXPECT_EQ(TestTwoSquaresEuler(shell), 1);
}

// The projection criterion: the two points confused within the tolerance
// on one of the edges' curves; two vertices of one use (one receiver)
// never; a vertex on neither edge is refused. No operator is left.
TEST_F(VertexCouplingBranchTest, ProjectionCouplingCriterion) {
  const double tolerance = 1e-3;
  const struct {
    const char* name;
    int ySide;  // 2: inside the bottom edge of the first square
    double apart;
    ZYLSubdBoolean expected;
    uint32_t error;
  } rows[] = {
      {"facing, one point", 1, 0, ZYLSubdTrue, 0},
      {"facing, half the tolerance apart", 1, 0.5 * tolerance, ZYLSubdTrue, 0},
      {"facing, twice the tolerance apart", 1, 2 * tolerance, ZYLSubdFalse, 0},
      {"one use, one point", 0, 0, ZYLSubdFalse, 0},
      {"the second on neither edge", 2, 0, ZYLSubdUnset, ZYLSubdErrAbort},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NextRow();
    ZYLSubdIntersectionVertex* x = Placed(0, 0.5);
    ZYLSubdIntersectionVertex* y = nullptr;
    if (row.ySide < 2) {
      y = Placed(row.ySide, 0.5 + row.apart);
    } else {
      y = Placed(0, 0.5);
      uses[0]->UnlinkLowerDimContent(y);
      static_cast<ZYLSubdEdge*>(edges[0]->GetSubdEdge(faces[0], 2))->LinkLowerDimContent(y);
    }
    const int64_t live = VertexCouplingLiveOperators();
    ZYLSubdBoolean answer = ZYLSubdUnset;
    EXPECT_EQ(RaisedId([&] { answer = x->ProjectionCouplingCriterion(y, uses[0], uses[1], tolerance); }), row.error);
    EXPECT_EQ(answer, row.expected);
    EXPECT_EQ(VertexCouplingLiveOperators(), live);
  }
}

// The coupling of the shared edge's curve with a cutting surface on a
// pair: a plane through the edge couples them and the record carries the
// merged curve, its p-curve on the plane and both points on it; a plane
// crossing the edge once does not; two point solutions of one use are
// refused before any operator; two confusion limits raise. No operator
// is left.
TEST_F(VertexCouplingBranchTest, EdgeCurveSurfaceCouplingOfAPair) {
  ZYLPlane* through = factory.CreatePlane(ZYLMathPoint(1, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));
  ZYLPlane* across = factory.CreatePlane(ZYLMathPoint(0, 0.5, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1));
  const struct {
    const char* name;
    ZYLPlane* surface;
    int ySide;
    bool xSolution, ySolution;
    ZYLSubdBoolean expected;
    bool operatorRun;
    uint32_t error;
  } rows[] = {
      {"a plane through the edge", through, 1, false, true, ZYLSubdTrue, true, 0},
      {"a plane crossing the edge once", across, 1, false, true, ZYLSubdFalse, true, 0},
      {"two point solutions of one use", through, 0, true, true, ZYLSubdFalse, false, 0},
      {"two confusion limits", through, 1, false, false, ZYLSubdUnset, false, ZYLSubdErrAbort},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NextRow();
    ZYLSubdIntersectionVertex* x = Placed(0, 0.25, row.xSolution);
    ZYLSubdIntersectionVertex* y = Placed(row.ySide, 0.75, row.ySolution);
    const int64_t made = ZYLCouplingEdgeCrvSur::cganew.nballoc;
    const int64_t live = VertexCouplingLiveCouplings();
    ZYLSubdEdgeCurveSurfaceData* data = nullptr;
    ZYLSubdBoolean answer = ZYLSubdUnset;
    EXPECT_EQ(RaisedId([&] {
                answer = x->EdgeCurveSurfaceCoupling(y, row.surface, ZYLSurParam(0, 0), ZYLSurParam(0, 0), uses[0],
                                                     uses[1], &data);
              }),
              row.error);
    std::unique_ptr<ZYLSubdEdgeCurveSurfaceData> record(data);
    EXPECT_EQ(answer, row.expected);
    EXPECT_EQ(ZYLCouplingEdgeCrvSur::cganew.nballoc > made, row.operatorRun);
    EXPECT_EQ(VertexCouplingLiveCouplings(), live);
    if (row.expected != ZYLSubdTrue) {
      EXPECT_EQ(record, nullptr);
      continue;
    }
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetMarried(x), y);
    ASSERT_NE(record->GetMC(), nullptr);
    ASSERT_NE(record->GetPCOnSurface(), nullptr);
    EXPECT_EQ(record->GetPCOnSurface()->GetSurface(), static_cast<ZYLSurface*>(through));
    EXPECT_LT(DistanceTo(record->GetPOECOnMC(x), ZYLMathPoint(1, 0.25, 0)), 1e-9);
    EXPECT_LT(DistanceTo(record->GetPOECOnMC(y), ZYLMathPoint(1, 0.75, 0)), 1e-9);
  }
}

// The shared edge lies in the plane all along, so the platform couples any
// two of its points there. A vertex limiting a confusion of that edge from
// 0.25 to 0.75 is not coupled with a point solution standing for the
// confusion's far end (a vertex of the far limit's concrete vertex), and
// no operator is asked; with another concrete vertex at 0.75 it still is.
// Nor is it coupled with a point solution inside the confusion, or past
// its far end (a confusion up to 0.5): a confused stretch lies between.
TEST_F(VertexCouplingBranchTest, TheTwoEndsOfAConfusionAreNotCoupled) {
  ZYLPlane* through = factory.CreatePlane(ZYLMathPoint(1, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));
  const struct {
    const char* name;
    bool atFarEnd;
    double farAt, otherAt;
    ZYLSubdBoolean expected;
  } rows[] = {{"the far end's concrete vertex", true, 0.75, 0.75, ZYLSubdFalse},
              {"another concrete vertex", false, 0.75, 0.75, ZYLSubdTrue},
              {"inside the confusion", false, 0.75, 0.5, ZYLSubdFalse},
              {"past the far end", false, 0.5, 0.75, ZYLSubdFalse}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NextRow();
    ZYLSubdIntersectionVertex* x = Placed(0, 0.25);
    ZYLSubdIntersectionVertex* far = Placed(0, row.farAt, true);
    ZYLSubdIntersectionVertex* y = Placed(1, row.otherAt, true);
    ASSERT_TRUE(x->GetClass() && far->GetClass() && y->GetClass());
    if (row.atFarEnd) ZYLSubdAbsorbIntoModifiable(far->GetClass(), y->GetClass());
    ASSERT_EQ(far->GetClass() == y->GetClass(), row.atFarEnd);
    // The confused edge from x's limit to a far limit held by far.
    ZYLSubdConfusionLimitVertex* near = x->RetrieveLeftLeftConfusionLimit();
    ASSERT_NE(near, nullptr);
    auto confusion = std::make_unique<ZYLSubdConfusedEdge>();
    ZYLSubdConfusionLimitVertex farEnd;
    farEnd.SetLimit(far);
    near->SetEdge(confusion.get());
    farEnd.SetEdge(confusion.get());
    confusion->SetStart(near);
    confusion->SetEnd(&farEnd);
    const int64_t made = ZYLCouplingEdgeCrvSur::cganew.nballoc;
    ZYLSubdEdgeCurveSurfaceData* data = nullptr;
    ZYLSubdBoolean answer = ZYLSubdUnset;
    EXPECT_EQ(RaisedId([&] {
                answer = x->EdgeCurveSurfaceCoupling(y, through, ZYLSurParam(0, 0), ZYLSurParam(0, 0), uses[0],
                                                     uses[1], &data);
              }),
              0u);
    std::unique_ptr<ZYLSubdEdgeCurveSurfaceData> record(data);
    EXPECT_EQ(answer, row.expected);
    EXPECT_EQ(record != nullptr, row.expected == ZYLSubdTrue);
    EXPECT_EQ(ZYLCouplingEdgeCrvSur::cganew.nballoc > made, row.expected == ZYLSubdTrue);
    // Either way round.
    answer = ZYLSubdUnset;
    EXPECT_EQ(RaisedId([&] {
                answer = y->EdgeCurveSurfaceCoupling(x, through, ZYLSurParam(0, 0), ZYLSurParam(0, 0), uses[1],
                                                     uses[0], &data);
              }),
              0u);
    record.reset(data);
    EXPECT_EQ(answer, row.expected);
    confusion->SetStart(nullptr);
    confusion->SetEnd(nullptr);
    near->SetEdge(nullptr);
    farEnd.SetEdge(nullptr);
    farEnd.SetLimit(nullptr);
  }
}

}  // namespace

namespace {

// The purge's second sweep on one vertex left missing, in the two-square
// shell: a touch-and-go vertex goes to the adjacent edge when its edge
// has one and else stays missing; a vertex on the shell's boundary leaves
// the list, its edges and loops touched; a vertex inside the shared edge
// with one side is reported onto the facing use when it couples alone
// with the cutting surface, else it stays.
class VertexCouplingPurgeTest : public VertexCouplingBranchTest {
 protected:
  void TearDown() override {
    for (ZYLSubdIntersectionVertex* vertex : sided) vertex->IsolateLeftAndRight();
    sided.clear();
    for (auto& edge : intersections) edge->SetInter(nullptr);
    intersections.clear();
    for (ZYLSubdIntersectionVertex* vertex : twins) {
      if (vertex->GetInter()) vertex->GetInter()->SetInter(nullptr);
      vertex->SetInter(nullptr);
    }
    twins.clear();
    VertexCouplingBranchTest::TearDown();
  }

  ZYLSubdEdgeCurve* Use(int edge, int face) {
    return static_cast<ZYLSubdEdgeCurve*>(edges[edge]->GetSubdEdge(faces[face], 2));
  }

  // A cutting vertex at t of edge's curve (a concrete vertex of its own,
  // limiting a confusion), its twin at s of cut, or at the same point of
  // the edge when cut is null. Both are deleted at the teardown.
  ZYLSubdIntersectionVertex* Cutting(int edge, double t, ZYLPCurve* cut = nullptr, double s = 0) {
    ZYLEdgeCurve* curve = edges[edge]->GetCurve(nullptr);
    ZYLEdgeCurve* twinCurve = cut ? factory.CreateSimCurve(cut) : curve;
    ZYLSubdIntersectionVertex* vertex = ZYLSubdVertex::CreateNonZeroIntersectionVertices(
        factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t)),
        factory.CreatePointOnEdgeCurve(twinCurve, ZYLCrvParam(cut ? s : t)), lines[edge],
        cut ? static_cast<ZYLCurve*>(cut) : lines[edge], ZYLSubdLocationInside, ZYLSubdLocationInside);
    placed.push_back(vertex->GetInter());
    placed.push_back(vertex);
    twins.push_back(vertex);
    limits.push_back(std::make_unique<ZYLSubdConfusionLimitVertex>());
    vertex->LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus, limits.back().get());
    return vertex;
  }

  // The vertex between two intersection edges along the shared edge (a
  // touch and go: it limits no confusion), or at the end of one.
  void Sides(ZYLSubdIntersectionVertex* vertex, double t, bool both) {
    ZYLEdgeCurve* curve = edges[1]->GetCurve(nullptr);
    const auto at = [&](double p) { return factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(p)); };
    for (int k = 0; k < (both ? 2 : 1); ++k) {
      auto edge = std::make_unique<ZYLSubdIntersectionEdge>(curve, at(k ? t : 0.1), at(k ? 0.9 : t));
      auto twin = std::make_unique<ZYLSubdIntersectionEdge>(curve, at(k ? t : 0.1), at(k ? 0.9 : t));
      edge->LinkInter(twin.get(), ZYLSubdTrue);
      ZYLSubdBoundingVertex* side = k ? edge->GetStart() : edge->GetEnd();
      if (k)
        vertex->SetRight(side);
      else
        vertex->SetLeft(side);
      side->SetInter(vertex);
      intersections.push_back(std::move(edge));
      intersections.push_back(std::move(twin));
    }
    if (both) vertex->UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus);
    sided.push_back(vertex);
  }

  static bool Touched(ZYLKRNObject* object) { return object && object->IsTouched(); }

  std::vector<std::unique_ptr<ZYLSubdIntersectionEdge>> intersections;
  std::vector<ZYLSubdIntersectionVertex*> sided;
  std::vector<ZYLSubdIntersectionVertex*> twins;
};

// A touch-and-go vertex reported onto the facing use where another missing
// vertex stands: the report absorbs it (one concrete vertex, the other
// deleted and out of the list).
TEST_F(VertexCouplingPurgeTest, TouchAndGoReportAbsorbsAMissingVertexAtItsPoint) {
  ZYLSubdIntersectionVertex* vertex = Cutting(1, 0.5);
  uses[0]->LinkLowerDimContent(vertex);
  Sides(vertex, 0.5, true);
  // The other one, alone in a concrete vertex, left to the purge.
  ZYLSubdIntersectionVertex* other = Cutting(1, 0.5);
  placed.erase(std::find(placed.begin(), placed.end(), other));
  twins.erase(std::find(twins.begin(), twins.end(), other));
  other->GetInter()->SetInter(nullptr);
  other->SetInter(nullptr);
  uses[1]->LinkLowerDimContent(other);
  missing.Add(vertex);
  missing.Add(other);
  const int64_t live = VertexCouplingLiveVertices();

  EXPECT_EQ(RaisedId([&] { ZYLSubdEpureMissingList(&missing); }), 0u);
  EXPECT_EQ(missing.GetCount(), 0);
  ZYLSubdIntersectionVertex* report = vertex->GetReport();
  ASSERT_NE(report, nullptr);
  placed.push_back(report);
  EXPECT_EQ(VertexCouplingLiveVertices(), live);  // one report made, the other vertex gone
  ASSERT_EQ(uses[1]->GetLowerDimContentsCount(), 1);
  EXPECT_EQ((*uses[1]->GetLowerDimContents())[0], report);
  EXPECT_TRUE(CycleOf(vertex, 2));
  EXPECT_EQ(report->GetClass(), vertex->GetClass());
  EXPECT_EQ(TestTwoSquaresEuler(shell), 1);
}

TEST_F(VertexCouplingPurgeTest, SecondSweep) {
  enum Place { kSharedEdge, kBoundaryEdge, kCorner };
  enum Cut { kOwn, kThrough, kAcross };
  enum Sided { kNone, kOne, kTwo };
  const struct {
    const char* name;
    Place place;
    Sided sides;
    Cut cut;
    bool stays;
    bool reported;
    std::vector<int> touchedEdges;  // concrete edges touched
  } rows[] = {
      {"touch and go inside the shared edge", kSharedEdge, kTwo, kOwn, false, true, {}},
      {"touch and go inside a boundary edge", kBoundaryEdge, kTwo, kOwn, true, false, {}},
      {"inside a boundary edge", kBoundaryEdge, kNone, kOwn, false, false, {0}},
      {"on a corner of the boundary", kCorner, kNone, kOwn, false, false, {0, 3}},
      {"one side, cut by a plane through the edge", kSharedEdge, kOne, kThrough, false, true, {}},
      {"one side, cut by a plane across the edge", kSharedEdge, kOne, kAcross, true, false, {}},
      {"no side", kSharedEdge, kNone, kOwn, true, false, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NextRow();
    ZYLPlane* through = factory.CreatePlane(ZYLMathPoint(1, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));
    ZYLPlane* across = factory.CreatePlane(ZYLMathPoint(0, 0.5, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1));
    ZYLPCurve* cut = row.cut == kThrough  ? factory.CreatePLine(through, ZYLSurParam(0, 0), ZYLSurParam(1, 0))
                     : row.cut == kAcross ? factory.CreatePLine(across, ZYLSurParam(0, 0), ZYLSurParam(2, 0))
                                          : nullptr;
    const int edge = row.place == kSharedEdge ? 1 : 0;
    const double t = row.place == kCorner ? 0 : 0.5;
    ZYLSubdIntersectionVertex* vertex = Cutting(edge, t, cut, 0.5);
    ZYLSubdEdgeCurve* container = edge == 1 ? uses[0] : Use(0, 0);
    if (row.place == kCorner) {
      ZYLSubdBoundingVertex* corner = container->GetStart();
      ASSERT_EQ(corner->GetClass(), cxVertices[0]);
      vertex->SetLocationVsEdgeRelimitedSupport(ZYLSubdLocationStart);
      corner->LinkIsoDimContent(vertex);
    } else {
      container->LinkLowerDimContent(vertex);
    }
    if (row.sides != kNone) Sides(vertex, t, row.sides == kTwo);
    ASSERT_EQ(vertex->IsTouchAndGo(), row.sides == kTwo ? ZYLSubdTrue : ZYLSubdFalse);
    ASSERT_EQ(vertex->IsPointSolution(), ZYLSubdFalse);
    ZYLCXEdgeDomain* loops[2] = {uses[0]->RetrieveEdgeDomain(), uses[1]->RetrieveEdgeDomain()};
    for (ZYLCXEdge* cell : edges) cell->SetTouched(0);
    for (ZYLCXEdgeDomain* loop : loops) loop->SetTouched(0);
    missing.Add(vertex);

    EXPECT_EQ(RaisedId([&] { ZYLSubdEpureMissingList(&missing); }), 0u);
    EXPECT_EQ(missing.GetCount(), row.stays ? 1 : 0);
    ZYLSubdIntersectionVertex* report = vertex->GetReport();
    if (report) placed.push_back(report);
    if (row.reported) {
      ASSERT_NE(report, nullptr);
      EXPECT_EQ(report->GetContainer(), uses[1]);
      EXPECT_TRUE(CycleOf(vertex, 2));
      EXPECT_EQ(report->GetClass(), vertex->GetClass());
      EXPECT_LT(DistanceTo(report->GetSupportPoint(), ZYLMathPoint(1, t, 0)), 1e-9);
      EXPECT_TRUE(Touched(loops[0]) && Touched(loops[1]));
    } else {
      EXPECT_EQ(report, nullptr);
    }
    for (int e = 0; e < 7; ++e) {
      const bool expected =
          std::find(row.touchedEdges.begin(), row.touchedEdges.end(), e) != row.touchedEdges.end();
      EXPECT_EQ(Touched(edges[e]), expected) << "edge " << e;
    }
    if (!row.touchedEdges.empty()) {
      EXPECT_TRUE(Touched(loops[0]));
    }
    if (!row.reported) {
      EXPECT_FALSE(Touched(loops[1]));
    }
    EXPECT_EQ(TestTwoSquaresEuler(shell), 1);
  }
}

}  // namespace

namespace {

// The non-manifold step on the shared edge made an edge of three faces: a
// third square stands on it in the plane x = 1, so that the edge has
// three uses A (first square), B (second) and C (third), and a loop's
// pairs are (A, C) and (B, C) in some order. The use both pairs share is
// found whatever its place, and A reports against B: the i-th vertex of A
// with the i-th of B when both run along the edge, with the (n - 1 - i)-th
// when B runs against it (its vertices read on the edge's p-line taken
// backward). C and its vertex are left alone, and so are the tables
// (none given).
class VertexCouplingNonManifoldTest : public VertexCouplingBranchTest {
 protected:
  void SetUp() override {
    VertexCouplingBranchTest::SetUp();
    ZYLPlane* wall = factory.CreatePlane(ZYLMathPoint(1, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));
    // Vertices 1 (0,0), 2 (1,0) of the wall and two new ones above them;
    // edges 1-6, 6-7, 7-2 and the shared edge backward.
    ZYLCXVertex* corners[4] = {cxVertices[1], nullptr, nullptr, cxVertices[2]};
    const double at[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int k = 1; k < 3; ++k) {
      corners[k] = TestTwoSquaresImpl<ZYLCXVertex>(itf->CreateVertex());
      corners[k]->SetPoint(factory.CreateCartesianPoint(ZYLMathPoint(1, at[k][0], at[k][1])), 1);
    }
    ZYLFace* face = itf->CreateFace();
    face->SetSurface(wall, 1);
    ZYLLoop* loop = itf->CreateLoop(1);
    for (int k = 0; k < 3; ++k) {
      ZYLPLine* line =
          factory.CreatePLine(wall, ZYLSurParam(at[k][0], at[k][1]), ZYLSurParam(at[k + 1][0], at[k + 1][1]));
      ZYLSimCurve* curve = factory.CreateSimCurve(line);
      auto* edge = TestTwoSquaresImpl<ZYLCXEdge>(itf->CreateEdge());
      edge->SetStartVertex(corners[k]);
      edge->SetEndVertex(corners[k + 1]);
      edge->SetCurve(curve, 1);
      edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                         factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
      face->AddBoundingCell(edge->GetCellInterface(), 1, loop);
    }
    face->AddBoundingCell(edges[1]->GetCellInterface(), -1, loop);
    wallFace = TestTwoSquaresImpl<ZYLCXFace>(face);
    shell->AddCellImpl(wallFace, 1);
    wallUse = static_cast<ZYLSubdEdgeCurve*>(edges[1]->GetSubdEdge(wallFace, 2));
  }

  // A vertex inside use at the point (1, t, 0), in a concrete vertex of
  // its own, read on curve.
  ZYLSubdIntersectionVertex* Inside(ZYLSubdEdgeCurve* use, double t, ZYLCurve* curve, ZYLEdgeCurve* on) {
    auto* vertex =
        ZYLSubdIntersectionVertex::CreateNonZero(factory.CreatePointOnEdgeCurve(on, ZYLCrvParam(t)), curve,
                                                 ZYLSubdLocationInside);
    use->LinkLowerDimContent(vertex);
    vertex->BuildClass();
    placed.push_back(vertex);
    list.Add(vertex);
    return vertex;
  }

  ZYLCXFace* wallFace = nullptr;
  ZYLSubdEdgeCurve* wallUse = nullptr;
};

TEST_F(VertexCouplingNonManifoldTest, PairsSharingAUseReportTheOtherTwo) {
  enum Use { kA, kB, kC };
  const struct {
    const char* name;
    Use order[4];
    bool reversed;
  } rows[] = {
      {"the shared use second in both pairs", {kA, kC, kB, kC}, false},
      {"reversed pairs: the shared use first, then second", {kC, kA, kB, kC}, false},
      {"the shared use second, then first", {kA, kC, kC, kB}, false},
      {"the shared use first in both pairs", {kC, kA, kC, kB}, false},
      {"reversed pairs, B running against the edge", {kC, kA, kB, kC}, true},
  };
  const double params[3] = {0.2, 0.5, 0.8};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    list.RemoveAllFrom(0);
    ZYLSubdEdgeCurve* const by[3] = {uses[0], uses[1], wallUse};
    ASSERT_TRUE(by[0] && by[1] && by[2]);
    // The points lie on a curve that merges the edge's p-line with that
    // p-line taken backward, on which B's vertices are read when B runs
    // against the edge.
    ZYLPCurve* back = factory.CreatePLine(plane, ZYLSurParam(1, 1), ZYLSurParam(1, 0));
    ZYLMergedCurve* merged = factory.CreateMergedCurve(lines[1], ZYLCrvParam(0), ZYLCrvParam(1), back, ZYLCrvParam(1),
                                                       ZYLCrvParam(0), factory.GetResolution());
    ASSERT_NE(merged, nullptr);
    if (row.reversed) ZYLCXEdge::InvertSubdEdge(uses[1]);
    ZYLSubdIntersectionVertex* a[3] = {};
    ZYLSubdIntersectionVertex* b[3] = {};
    for (int i = 0; i < 3; ++i) {
      a[i] = Inside(uses[0], params[i], lines[1], merged);
      b[i] = Inside(uses[1], params[i], row.reversed ? back : lines[1], merged);
    }
    ZYLSubdIntersectionVertex* c = Inside(wallUse, 0.5, lines[1], merged);
    ZYLSubdArrayBoundingEdgeP pairs(4), singles(2);
    for (Use u : row.order) pairs.Add(by[u]);
    ZYLSubdArrayHomogenizationTableP pairTables(4), edgeTables(2);
    ZYLCXEdgeDomain* loops[3] = {uses[0]->RetrieveLoop(), uses[1]->RetrieveLoop(), wallUse->RetrieveLoop()};
    for (ZYLCXEdgeDomain* loop : loops) loop->SetTouched(0);
    GetParameters()->SetManifoldReport(ZYLSubdTrue);

    EXPECT_EQ(
        RaisedId([&] { ZYLSubdNonManifoldReport(&pairs, &singles, &pairTables, &edgeTables, &list, nullptr); }),
        0u);
    EXPECT_EQ(GetParameters()->GetManifoldReport(), ZYLSubdFalse);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(params[i]);
      EXPECT_EQ(a[i]->GetReport(), b[i]);
      EXPECT_TRUE(CycleOf(a[i], 2));
      EXPECT_EQ(a[i]->GetClass(), b[i]->GetClass());
    }
    EXPECT_NE(a[0]->GetClass(), a[1]->GetClass());
    EXPECT_EQ(c->GetReport(), nullptr);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list[0], c);
    EXPECT_TRUE(loops[0]->IsTouched() && loops[1]->IsTouched());
    EXPECT_FALSE(loops[2]->IsTouched());
    EXPECT_EQ(pairTables.GetCount(), 0);
    EXPECT_EQ(TestTwoSquaresEuler(shell), 1);
  }
}

}  // namespace

namespace {

// One pair given twice, the second time backward: the use both share is
// the first pair's first, so its second would report against itself. A
// vertex cannot be reported onto itself: refused before any report, and
// the tables given go all the same.
TEST_F(VertexCouplingNonManifoldTest, APairGivenTwiceBackwardIsRefused) {
  ZYLEdgeCurve* const shared = edges[1]->GetCurve(nullptr);
  ZYLSubdIntersectionVertex* a = Inside(uses[0], 0.5, lines[1], shared);
  ZYLSubdIntersectionVertex* b = Inside(uses[1], 0.5, lines[1], shared);
  ZYLSubdArrayBoundingEdgeP pairs(4), singles(2);
  for (ZYLSubdEdgeCurve* use : {uses[0], uses[1], uses[1], uses[0]}) pairs.Add(use);
  ZYLSubdArrayHomogenizationTableP pairTables(4), edgeTables(2);
  pairTables.Add(new ZYLSubdHomogenizationTable(uses[0]));
  EXPECT_EQ(
      RaisedId([&] { ZYLSubdNonManifoldReport(&pairs, &singles, &pairTables, &edgeTables, &list, nullptr); }),
      static_cast<uint32_t>(ZYLSubdErrAbort));
  EXPECT_EQ(a->GetReport(), nullptr);
  EXPECT_EQ(b->GetReport(), nullptr);
  EXPECT_NE(a->GetClass(), b->GetClass());
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(pairTables.GetCount(), 0);
}

}  // namespace

namespace {

// The boolean criterion asked about every pair: answers the same as
// Coupling, and notes each pair asked (numbers of the script, smaller
// first) with its answer.
std::map<std::pair<int, int>, ZYLSubdBoolean>* gVertexCouplingAsked = nullptr;

ZYLSubdBoolean VertexCouplingEveryPair(ZYLSubdIntersectionVertex* first, ZYLSubdIntersectionVertex* second,
                                       ZYLSubdBoundingEdge* firstEdge, ZYLSubdBoundingEdge* secondEdge,
                                       ZYLSubdEdgeCurveSurfaceData*& data) {
  const ZYLSubdBoolean answer = ZYLSubdIntersectionVertex::Coupling(first, second, firstEdge, secondEdge, data);
  int a = VertexCouplingNumber(first), b = VertexCouplingNumber(second);
  if (a > b) std::swap(a, b);
  (*gVertexCouplingAsked)[{a, b}] = answer;
  return answer;
}

// The boolean criterion asks only the pairs it may couple: vertices inside
// the two uses of the shared edge, each with a cutting surface of its own
// or shared (point-solution data on one of four planes), some in one
// class; places given in reaches (the larger of the resolution and the
// shared edge curve's tolerance) from a base parameter. Each row runs
// twice on fresh vertices, through the index and through every pair, and
// both runs commit the same pairs and leave the same vertices missing;
// every pair coupled in the run over every pair is one the index kept.
class VertexCouplingIndexTest : public VertexCouplingTest {
 protected:
  struct Vertex {
    int side;
    double param;
    double reaches;  // added to param, in reaches
    int surface;     // 0 to 3
    int group;       // vertices of one group above 0 share a class
  };
  struct Outcome {
    std::set<std::pair<int, int>> pairs;  // committed
    std::set<int> missing;
    std::vector<int> missingOrder;  // as the missing list holds them
    size_t kept = 0;  // pairs the index kept (the indexed run)
  };

  // The row's vertices on fresh squares, then the driver with criterion
  // (on the whole tables when whole is set).
  Outcome Run(const std::vector<Vertex>& row, ZYLSubdCouplingFunction criterion, bool whole = false) {
    TearDown();
    SetUp();
    script = VertexCouplingScript();
    list.RemoveAllFrom(0);
    missing.RemoveAllFrom(0);
    const double reach = ZYLSubdCouplingIndex::Reach(uses[0]);
    ZYLSurface* planes[4];
    for (int k = 0; k < 4; ++k)
      planes[k] = factory.CreatePlane(ZYLMathPoint(0, 0, k + 1.0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    std::vector<int> sides;
    std::vector<double> params;
    for (const Vertex& v : row) {
      sides.push_back(v.side);
      params.push_back(v.param + v.reaches * reach);
    }
    MakePlacedVertices(sides, params);
    std::map<int, ZYLSubdIntersectionVertex*> groups;
    for (size_t k = 0; k < row.size(); ++k) {
      ZYLSubdIntersectionVertex* vertex = script.vertices[k];
      vertex->SetPointSolutionData(new ZYLSubdPointSolutionData(planes[row[k].surface], ZYLSurParam(), ZYLSubdTrue));
      if (row[k].group <= 0) continue;
      if (auto found = groups.find(row[k].group); found != groups.end())
        ZYLSubdAbsorbIntoModifiable(found->second->GetClass(), vertex->GetClass());
      else
        groups[row[k].group] = vertex;
    }
    Outcome outcome;
    std::vector<std::pair<int, int>> kept;
    if (ZYLSubdCouplingIndex::CandidatePairs(criterion, uses[0], &list, kept)) outcome.kept = kept.size();
    GetParameters()->SetCouplingFunction(criterion);
    ZYLSubdCouplingTables tables(static_cast<int>(row.size()));
    EXPECT_EQ(Couple(tables, whole), 0u);
    for (int32_t k = 0; k < missing.GetCount(); ++k)
      for (size_t i = 0; i < row.size(); ++i)
        if (static_cast<const ZYLSubdArrayIntersectionVertexP&>(missing)[k] == script.vertices[i])
          outcome.missingOrder.push_back(static_cast<int>(i) + 1);
    for (size_t i = 0; i < row.size(); ++i) {
      if (IsMissing(static_cast<int>(i) + 1)) outcome.missing.insert(static_cast<int>(i) + 1);
      for (size_t j = i + 1; j < row.size(); ++j)
        if (script.vertices[i]->GetReport() == script.vertices[j] && CycleOf(script.vertices[i], 2))
          outcome.pairs.insert({static_cast<int>(i) + 1, static_cast<int>(j) + 1});
    }
    return outcome;
  }
};

TEST_F(VertexCouplingIndexTest, AsksThePairsEveryPairWouldCouple) {
  const struct {
    const char* name;
    std::vector<Vertex> vertices;
    std::set<std::pair<int, int>> pairs;
    std::set<int> missing;
    bool pruned;  // the index kept fewer pairs than all
  } rows[] = {
      {"just within the reach", {{0, 0.5, 0, 0, 0}, {1, 0.5, 0.9, 1, 0}, {0, 0.1, 0, 2, 0}}, {{1, 2}}, {3}, true},
      {"just beyond the reach", {{0, 0.5, 0, 0, 0}, {1, 0.5, 1.1, 1, 0}, {0, 0.1, 0, 2, 0}}, {}, {1, 2, 3}, true},
      {"one class far apart", {{0, 0.2, 0, 0, 1}, {1, 0.8, 0, 1, 1}, {0, 0.5, 0, 2, 0}}, {{1, 2}}, {3}, true},
      {"one surface far apart", {{0, 0.2, 0, 0, 0}, {1, 0.8, 0, 0, 0}, {0, 0.5, 0, 2, 0}}, {}, {1, 2, 3}, true},
      {"out of order along the edge",
       {{0, 0.7, 0, 0, 0}, {0, 0.3, 0, 1, 0}, {1, 0.3, 0.5, 2, 0}, {1, 0.7, -0.5, 3, 0}, {0, 0.5, 0, 0, 0}},
       {{1, 4}, {2, 3}},
       {5},
       true},
  };
  std::map<std::pair<int, int>, ZYLSubdBoolean> asked;
  gVertexCouplingAsked = &asked;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome indexed = Run(row.vertices, &ZYLSubdIntersectionVertex::Coupling);
    // The candidate rows answer as the matrix does.
    const Outcome rows = Run(row.vertices, &ZYLSubdIntersectionVertex::Coupling, true);
    EXPECT_EQ(rows.pairs, indexed.pairs);
    EXPECT_EQ(rows.missingOrder, indexed.missingOrder);
    asked.clear();
    const Outcome every = Run(row.vertices, &VertexCouplingEveryPair);
    const size_t n = row.vertices.size();
    EXPECT_EQ(asked.size(), n * (n - 1) / 2);
    EXPECT_EQ(indexed.pairs, row.pairs);
    EXPECT_EQ(indexed.missing, row.missing);
    EXPECT_EQ(every.pairs, indexed.pairs);
    EXPECT_EQ(every.missing, indexed.missing);
    EXPECT_EQ(indexed.kept < asked.size(), row.pruned);
    // Each pair coupled over every pair was kept: the index lists them
    // again on the same vertices.
    std::vector<std::pair<int, int>> kept;
    ASSERT_TRUE(ZYLSubdCouplingIndex::CandidatePairs(&ZYLSubdIntersectionVertex::Coupling, uses[0], &list, kept));
    for (const auto& [pair, answer] : asked) {
      if (answer == ZYLSubdTrue) {
        EXPECT_TRUE(std::binary_search(kept.begin(), kept.end(), pair)) << pair.first << "-" << pair.second;
      }
    }
  }
  gVertexCouplingAsked = nullptr;
}

// A criterion that declares no reach, or the boolean one while a debug
// switch prints each pair, is asked about every pair.
TEST_F(VertexCouplingIndexTest, OtherCriteriaSeeEveryPair) {
  MakeVertices(3, true);
  std::vector<std::pair<int, int>> kept;
  EXPECT_FALSE(ZYLSubdCouplingIndex::CandidatePairs(&VertexCouplingScripted, uses[0], &list, kept));
  EXPECT_FALSE(ZYLSubdCouplingIndex::CandidatePairs(&ZYLSubdIntersectionVertex::SimpleCoupling, uses[0], &list, kept));
  EXPECT_TRUE(kept.empty());
}

}  // namespace
