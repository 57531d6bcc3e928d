// Homogenization tables on the two-square shell: intersection vertices
// laid on the two uses of the shared edge (inside them or on their end
// bounding vertices), tables built from them, limits inserted in the three
// modes, the search of an insertion interval, gap filling, the pairing of
// two facing tables, the placing of an interval and the interval itself.
// After each row every report cycle closes on itself with one concrete
// vertex, and the fixture deletes what it made (ASan finds a leak).
//
// A few rows go through steps of the engine that other work provides (the
// one-side confusion test of two vertices, the degeneration of a merged
// vertex): while those answer 0x20011 ("ToDo"), such a row is skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TestSubdSwitch.h"
#include "TestTopologyHelpers.h"
#include "TestTwoSquaresFixture.h"
#include "ZYLCXCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLMathConstants.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdInterval.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {

using IV = ZYLSubdIntersectionVertex;
using Table = ZYLSubdHomogenizationTable;

class HomogenizationTablesTest : public ::testing::Test {
 protected:
  HomogenizationTablesTest() : run(&factory) {}
  void SetUp() override {
    previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    BuildTestTwoSquares(factory, itf, body, plane, vertices, edges, shell, faces);
    for (int f = 0; f < 2; ++f) uses[f] = static_cast<ZYLSubdEdgeCurve*>(edges[1]->GetSubdEdge(faces[f], 2));
  }
  void TearDown() override {
    tables.clear();
    ExpectReportCyclesClose();
    for (IV* v : made) {
      v->Isolate();
      delete v;
    }
    made.clear();
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
  }

  ZYLEdgeCurve* Curve() { return edges[1]->GetCurve(nullptr); }
  // A vertex inside use f at parameter t of the shared edge's curve, with a
  // concrete vertex of its own (or class's when given).
  IV* Inside(int f, double t, ZYLCXCell* cls = nullptr) {
    IV* v = IV::CreateNonZero(factory.CreatePointOnEdgeCurve(Curve(), ZYLCrvParam(t)), Curve(), ZYLSubdLocationInside);
    uses[f]->LinkLowerDimContent(v);
    Classify(v, cls);
    made.push_back(v);
    return v;
  }
  // A vertex on the start (end 0: start; 1: end) bounding vertex of use f.
  IV* OnEnd(int f, int end, ZYLCXCell* cls = nullptr) {
    ZYLSubdBoundingVertex* b = end == 0 ? uses[f]->GetStartVertex() : uses[f]->GetEndVertex();
    IV* v = IV::CreateNonZero(b->ReturnPOEC(), Curve(), end == 0 ? ZYLSubdLocationStart : ZYLSubdLocationEnd);
    b->LinkIsoDimContent(v);
    Classify(v, cls);
    made.push_back(v);
    return v;
  }
  void Classify(IV* v, ZYLCXCell* cls) {
    if (cls)
      cls->LinkOccurence(v);
    else
      v->BuildClass();
  }
  // The vertex leaves the fixture's list (deleted by the table's work).
  void Forget(IV* v) { std::erase(made, v); }

  Table* MakeTable(int f, std::vector<IV*> list) {
    ZYLSubdArrayIntersectionVertexP array;
    for (IV* v : list) array.Add(v);
    tables.push_back(std::make_unique<Table>(uses[f], &array));
    return tables.back().get();
  }
  static int32_t Count(Table* t) { return t->GetTable()->GetCount(); }
  static ZYLSubdInterval* At(Table* t, int32_t k) { return (*t->GetTable())[k]; }
  // The limits of the table as (inferior, superior) pairs.
  static std::vector<std::pair<IV*, IV*>> Limits(Table* t) {
    std::vector<std::pair<IV*, IV*>> out;
    for (int32_t k = 0; k < Count(t); ++k) out.emplace_back(At(t, k)->GetInferiorLimit(), At(t, k)->GetSuperiorLimit());
    return out;
  }

  // Every report cycle closes on its first member within the count of
  // vertices, all of one concrete vertex.
  void ExpectReportCyclesClose() {
    for (IV* v : made) {
      if (!v->GetReport()) continue;
      IV* w = v;
      size_t steps = 0;
      do {
        EXPECT_EQ(w->GetClass(), v->GetClass());
        w = w->GetReport();
        ++steps;
      } while (w && w != v && steps <= made.size());
      EXPECT_EQ(w, v) << "report cycle open";
    }
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run;
  ZYLBody* itf = nullptr;
  ZYLCXBody* body = nullptr;
  ZYLPlane* plane = nullptr;
  ZYLCXVertex* vertices[6] = {};
  ZYLCXEdge* edges[7] = {};
  ZYLCXFace* faces[2] = {};
  ZYLCXShell* shell = nullptr;
  ZYLSubdEdgeCurve* uses[2] = {};
  std::vector<IV*> made;
  std::vector<std::unique_ptr<Table>> tables;
  int previousCheck = 0;
};

// A step another part of the engine provides answered "ToDo": the row
// cannot run on this build.
#define HT_SKIP_IF_TODO(id)                                                        \
  do {                                                                             \
    if ((id) == ZYLSubdErrToDo) GTEST_SKIP() << "a step of the engine is missing"; \
  } while (0)

TEST_F(HomogenizationTablesTest, BuiltFromVerticesInOrder) {
  const struct {
    int n;
    int32_t gaps;
    bool singleton;
  } rows[] = {{0, 0, false}, {1, 0, true}, {2, 1, false}, {5, 4, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.n);
    std::vector<IV*> list;
    for (int i = 0; i < row.n; ++i) list.push_back(Inside(0, (i + 1) / 10.0));
    Table* t = MakeTable(0, list);
    EXPECT_EQ(t->GetReference(), uses[0]);
    EXPECT_EQ(Count(t), row.gaps);
    EXPECT_EQ(t->GetSingleton(), row.singleton ? list[0] : nullptr);
    EXPECT_EQ(t->IsEmpty(), row.n == 0 ? ZYLSubdTrue : ZYLSubdFalse);
    for (int32_t k = 0; k < row.gaps; ++k) {
      EXPECT_EQ(At(t, k)->GetInferiorLimit(), list[k]);
      EXPECT_EQ(At(t, k)->GetSuperiorLimit(), list[k + 1]);
      EXPECT_EQ(At(t, k)->GetConfusion(), nullptr);
      EXPECT_EQ(At(t, k)->GetReportInGap(), ZYLSubdFalse);
    }
  }
  EXPECT_EQ(RaisedId([&] { Table copy(*tables.back()); }), ZYLSubdErrCopyOrEqualOpIllegal);
}

// The first vertex of an empty table becomes its singleton when inserting
// or removing gaps; a query leaves the table empty.
TEST_F(HomogenizationTablesTest, FirstLimitOfAnEmptyTable) {
  for (ZYLSubdBoolean mode : {ZYLSubdTrue, ZYLSubdFalse, ZYLSubdUndetermined}) {
    SCOPED_TRACE(mode);
    IV* v = Inside(0, 0.4);
    Table* t = MakeTable(0, {});
    IV* confused = nullptr;
    ZYLSubdInterval* containing = nullptr;
    ZYLSubdBoolean inserted = ZYLSubdUnset;
    t->InsertLimit(v, mode, &confused, &containing, &inserted);
    EXPECT_EQ(t->GetSingleton(), mode == ZYLSubdUndetermined ? nullptr : v);
    EXPECT_EQ(Count(t), 0);
    EXPECT_EQ(confused, nullptr);
    EXPECT_EQ(inserted, ZYLSubdFalse);
    // The singleton itself changes nothing.
    if (t->GetSingleton()) {
      t->InsertLimit(v, mode, &confused, &containing, &inserted);
      EXPECT_EQ(t->GetSingleton(), v);
      EXPECT_EQ(Count(t), 0);
    }
  }
}

// A second vertex, apart from the singleton: mode 1 makes one gap in
// parameter order, mode -1 only lets the singleton go, a query answers
// "inserted" and keeps the singleton.
TEST_F(HomogenizationTablesTest, SecondLimitInTheThreeModes) {
  const struct {
    ZYLSubdBoolean mode;
    int32_t gaps;
    bool keepsSingleton;
  } rows[] = {{ZYLSubdTrue, 1, false}, {ZYLSubdFalse, 0, false}, {ZYLSubdUndetermined, 0, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.mode);
    IV* s = Inside(0, 0.7);
    IV* v = Inside(0, 0.2);
    Table* t = MakeTable(0, {s});
    IV* confused = nullptr;
    ZYLSubdInterval* containing = nullptr;
    ZYLSubdBoolean inserted = ZYLSubdUnset;
    const uint32_t id = RaisedId([&] { t->InsertLimit(v, row.mode, &confused, &containing, &inserted); });
    HT_SKIP_IF_TODO(id);
    ASSERT_EQ(id, 0u);
    EXPECT_EQ(inserted, ZYLSubdTrue);
    EXPECT_EQ(confused, nullptr);
    EXPECT_EQ(Count(t), row.gaps);
    EXPECT_EQ(t->GetSingleton(), row.keepsSingleton ? s : nullptr);
    if (row.gaps == 1) {
      EXPECT_EQ(At(t, 0)->GetInferiorLimit(), v);
      EXPECT_EQ(At(t, 0)->GetSuperiorLimit(), s);
    }
  }
}

// A vertex on an end bounding vertex goes to that end of the table: a gap
// when the extremity lies inside the edge (mode 1), nothing for a query;
// the vertex standing there already is the confused one; a bounding vertex
// of another edge is refused after the "KO" line.
TEST_F(HomogenizationTablesTest, LimitOnAnEndBoundingVertex) {
  IV* a = Inside(0, 0.3);
  IV* b = Inside(0, 0.6);
  Table* t = MakeTable(0, {a, b});
  IV* confused = nullptr;
  ZYLSubdInterval* containing = nullptr;
  ZYLSubdBoolean inserted = ZYLSubdUnset;
  IV* start = OnEnd(0, 0);
  t->InsertLimit(start, ZYLSubdUndetermined, &confused, &containing, &inserted);
  EXPECT_EQ(inserted, ZYLSubdTrue);
  EXPECT_EQ(Count(t), 1);
  t->InsertLimit(start, ZYLSubdTrue, &confused, &containing, &inserted);
  EXPECT_EQ(inserted, ZYLSubdTrue);
  IV* end = OnEnd(0, 1);
  t->InsertLimit(end, ZYLSubdTrue, &confused, &containing, &inserted);
  using Pairs = std::vector<std::pair<IV*, IV*>>;
  EXPECT_EQ(Limits(t), (Pairs{{start, a}, {a, b}, {b, end}}));
  // A second vertex on the start bounding vertex meets the one there.
  IV* again = OnEnd(0, 0);
  t->InsertLimit(again, ZYLSubdTrue, &confused, &containing, &inserted);
  EXPECT_EQ(confused, start);
  EXPECT_EQ(inserted, ZYLSubdFalse);
  EXPECT_EQ(Count(t), 3);
  // On the shared edge's use in the other face, not an end of this table.
  ZYLSubdEdgeCurve* other = static_cast<ZYLSubdEdgeCurve*>(edges[0]->GetSubdEdge(faces[0], 2));
  IV* elsewhere = IV::CreateNonZero(other->GetStartVertex()->ReturnPOEC(), edges[0]->GetCurve(nullptr),
                                    ZYLSubdLocationStart);
  made.push_back(elsewhere);
  other->GetStartVertex()->LinkIsoDimContent(elsewhere);
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  EXPECT_EQ(RaisedId([&] { t->InsertLimit(elsewhere, ZYLSubdTrue, &confused, &containing, &inserted); }),
            ZYLSubdErrAbort);
  EXPECT_NE(out.text.str().find("ZYLSubdHomogenizationTable::InsertLimit KO"), std::string::npos);
  EXPECT_EQ(Count(t), 3);
}

// The search of the interval a parameter falls into: a shared limit goes
// to the first half; between two intervals that do not meet, a gap is made
// there (flag 1); outside every limit, an internal error.
TEST_F(HomogenizationTablesTest, FindInsertionInterval) {
  IV* a = Inside(0, 0.1);
  IV* b = Inside(0, 0.3);
  IV* c = Inside(0, 0.5);
  IV* d = Inside(0, 0.7);
  IV* e = Inside(0, 0.9);
  IV* probe = Inside(0, 0.05);
  Table* t = MakeTable(0, {a, b, c});
  ZYLSubdBoolean made = ZYLSubdFalse;
  EXPECT_EQ(probe->FindInsertionInterval(t, 0, 2, ZYLCrvParam(0.3), &made), 0);
  EXPECT_EQ(made, ZYLSubdFalse);
  EXPECT_EQ(probe->FindInsertionInterval(t, 0, 2, ZYLCrvParam(0.4), &made), 1);
  EXPECT_EQ(RaisedId([&] { probe->FindInsertionInterval(t, 0, 2, ZYLCrvParam(0.95), &made); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { probe->FindInsertionInterval(t, 0, 2, ZYLCrvParam(0.01), &made); }), ZYLSubdErrAbort);
  // [a, b], [d, e]: a parameter between b and d makes the gap [b, d].
  Table* apart = MakeTable(0, {});
  apart->InsertGap(a, b, 0);
  apart->InsertGap(d, e, 1);
  EXPECT_EQ(probe->FindInsertionInterval(apart, 0, 2, ZYLCrvParam(0.5), &made), 1);
  EXPECT_EQ(made, ZYLSubdTrue);
  using Pairs = std::vector<std::pair<IV*, IV*>>;
  EXPECT_EQ(Limits(apart), (Pairs{{a, b}, {b, d}, {d, e}}));
}

// Gaps fill the places where an interval ends on another vertex than the
// next begins with.
TEST_F(HomogenizationTablesTest, FillGap) {
  IV* a = Inside(0, 0.1);
  IV* b = Inside(0, 0.3);
  IV* c = Inside(0, 0.5);
  IV* d = Inside(0, 0.7);
  using Pairs = std::vector<std::pair<IV*, IV*>>;
  const struct {
    const char* name;
    Pairs before, after;
  } rows[] = {{"apart", {{a, b}, {c, d}}, {{a, b}, {b, c}, {c, d}}},
              {"meeting", {{a, b}, {b, c}}, {{a, b}, {b, c}}},
              {"alone", {{a, d}}, {{a, d}}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Table* t = MakeTable(0, {});
    for (const auto& [low, high] : row.before) t->InsertGap(low, high, Count(t));
    t->FillGap();
    EXPECT_EQ(Limits(t), row.after);
  }
}

// Pairing two facing tables: the counts must agree ("KO" line, 0x2000d);
// with orientation -1 the first interval faces the last, which the check
// switch verifies pair by pair (same concrete vertices, each limit the
// other's report); the paired gaps leave both tables.
TEST_F(HomogenizationTablesTest, CleanWithPairsTheIntervals) {
  {
    Table* three = MakeTable(0, {Inside(0, 0.1), Inside(0, 0.2), Inside(0, 0.3), Inside(0, 0.4)});
    Table* four = MakeTable(1, {Inside(1, 0.1), Inside(1, 0.2), Inside(1, 0.3), Inside(1, 0.4), Inside(1, 0.5)});
    OutputCapture out(ZYLKRNOutput::GetStandardOutput());
    EXPECT_EQ(RaisedId([&] { three->CleanWith(four, uses[0], uses[1], ZYLSubdTrue, nullptr, nullptr); }),
              ZYLSubdErrAbort);
    EXPECT_NE(out.text.str().find("] KO : Nb intervalles incoherent (3 / 4)"), std::string::npos) << out.text.str();
  }
  // Three vertices on use 0 and, reported on use 1, three of the same
  // concrete vertices listed the other way.
  std::vector<IV*> mine, theirs;
  for (double t : {0.2, 0.5, 0.8}) {
    IV* v = Inside(0, t);
    IV* w = Inside(1, t, v->GetClass());
    v->AddReport(w);
    mine.push_back(v);
    theirs.insert(theirs.begin(), w);
  }
  SubdSwitchOn check(ZYLSubdDebug::SwitchCheck);
  for (ZYLSubdBoolean orientation : {ZYLSubdTrue, ZYLSubdFalse}) {
    SCOPED_TRACE(orientation);
    Table* first = MakeTable(0, mine);
    Table* second = MakeTable(1, theirs);
    const uint32_t id =
        RaisedId([&] { first->CleanWith(second, uses[0], uses[1], orientation, nullptr, nullptr); });
    if (orientation == ZYLSubdTrue) {
      EXPECT_EQ(id, ZYLSubdErrAbort);
    } else {
      EXPECT_EQ(id, 0u);
      EXPECT_EQ(Count(first), 0);
      EXPECT_EQ(Count(second), 0);
    }
  }
}

// An interval goes before the first interval whose inferior limit it does
// not follow by more than (|t| + 1) x ZYLEpsg, or that has its inferior
// limit's concrete vertex; one starting on the start bounding vertex goes
// first; one starting on the end bounding vertex is refused unless it is
// closed on itself.
TEST_F(HomogenizationTablesTest, AddIntervalPlacesByParameter) {
  const double base = 0.5;
  const double within = 0.5 * (base + 1.0) * ZYLEpsg;
  const struct {
    const char* name;
    double at;
    bool sameClass;
    int32_t index;
  } rows[] = {{"just after, within the rule", base + within, false, 0},
              {"far after", base + 1e-6, false, 1},
              {"after, same concrete vertex", base + 1e-6, true, 0},
              {"before", 0.25, false, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    IV* a = Inside(0, base);
    IV* b = Inside(0, 0.9);
    Table* t = MakeTable(0, {a, b});
    IV* low = Inside(0, row.at, row.sameClass ? a->GetClass() : nullptr);
    auto* interval = new ZYLSubdInterval(low, b);
    t->AddInterval(interval);
    EXPECT_EQ(t->GetTable()->Find(interval), row.index);
  }
  Table* t = MakeTable(0, {Inside(0, 0.3), Inside(0, 0.6)});
  auto* first = new ZYLSubdInterval(OnEnd(0, 0), Inside(0, 0.2));
  t->AddInterval(first);
  EXPECT_EQ(t->GetTable()->Find(first), 0);
  ZYLSubdInterval last(OnEnd(0, 1), Inside(0, 0.95));
  EXPECT_EQ(RaisedId([&] { t->AddInterval(&last); }), ZYLSubdErrAbort);
  EXPECT_EQ(Count(t), 2);
  // Closed on itself (a confusion around a closed edge, both limits one
  // vertex), it covers the whole edge from the end bounding vertex too.
  IV* around = OnEnd(0, 1);
  auto* closed = new ZYLSubdInterval(around, around);
  EXPECT_EQ(RaisedId([&] { t->AddInterval(closed); }), 0u);
  EXPECT_EQ(t->GetTable()->Find(closed), 0);
  EXPECT_EQ(Count(t), 3);
}

// A confusion going round a closed edge has both its limits on one
// concrete vertex and still runs along the whole edge: a vertex inside it,
// at another point, is handed back to cut it, not merged into the limits'
// concrete vertex (which made one concrete vertex of two points of a cap's
// circle, and every interval of the table redundant with every other).
TEST_F(HomogenizationTablesTest, HomogenizeCutsAConfusionRoundOneConcreteVertex) {
  IV* start = OnEnd(0, 0);
  IV* end = OnEnd(0, 1, start->GetClass());
  ZYLSubdConfusedEdge round;
  round.SetFeatures(Curve(), start, end, ZYLSubdTrue);
  Table* t = MakeTable(0, {});
  t->AddInterval(new ZYLSubdInterval(&round));
  IV* v = Inside(0, 0.5);
  std::unique_ptr<ZYLSubdArrayIntervalP> found;
  const uint32_t id = RaisedId([&] { found.reset(t->Homogenize(v, ZYLSubdFalse)); });
  HT_SKIP_IF_TODO(id);
  ASSERT_EQ(id, 0u);
  ASSERT_NE(found, nullptr);
  ASSERT_EQ(found->GetCount(), 1);
  EXPECT_EQ((*found)[0]->GetConfusion(), &round);
  EXPECT_NE(v->GetClass(), start->GetClass());
  tables.clear();
}

// With the merge flag, a vertex of an existing limit's concrete vertex
// takes that limit's place and the limit is deleted; nothing is inserted.
TEST_F(HomogenizationTablesTest, HomogenizeMergesOnAConcreteVertex) {
  IV* a = Inside(0, 0.2);
  IV* b = Inside(0, 0.5);
  IV* c = Inside(0, 0.8);
  Table* t = MakeTable(0, {a, b, c});
  IV* v = Inside(0, 0.5, b->GetClass());
  std::unique_ptr<ZYLSubdArrayIntervalP> found;
  const uint32_t id = RaisedId([&] { found.reset(t->Homogenize(v, ZYLSubdTrue)); });
  HT_SKIP_IF_TODO(id);
  ASSERT_EQ(id, 0u);
  Forget(b);
  EXPECT_EQ(found, nullptr);
  using Pairs = std::vector<std::pair<IV*, IV*>>;
  EXPECT_EQ(Limits(t), (Pairs{{a, v}, {v, c}}));
}

// A vertex that is a limit already has nothing to cut: the container is
// left as it was (-1); so with an empty table.
TEST_F(HomogenizationTablesTest, HomogenizeContainerWithNothingToCut) {
  IV* a = Inside(0, 0.2);
  IV* b = Inside(0, 0.5);
  Table* empty = MakeTable(0, {});
  Table* t = MakeTable(0, {a, b});
  EXPECT_EQ(b->HomogenizeContainer(empty, ZYLSubdTrue, nullptr), ZYLSubdFalse);
  EXPECT_EQ(b->HomogenizeContainer(t, ZYLSubdTrue, nullptr), ZYLSubdFalse);
  EXPECT_EQ(b->GetContainer(), uses[0]);
  using Pairs = std::vector<std::pair<IV*, IV*>>;
  EXPECT_EQ(Limits(t), (Pairs{{a, b}}));
  EXPECT_EQ(RaisedId([&] { b->HomogenizeContainer(nullptr, ZYLSubdTrue, nullptr); }), ZYLSubdErrAbort);
}

// A vertex inserted where a limit stands on the same bounding vertex takes
// that limit's place and concrete vertex, and joins its report cycle; the
// limit is deleted. Into an empty table, a vertex becomes the singleton.
TEST_F(HomogenizationTablesTest, InsertInHTableMergesWithTheLimitThere) {
  IV* alone = Inside(0, 0.4);
  EXPECT_EQ(RaisedId([&] { alone->InsertInHTable(nullptr); }), ZYLSubdErrAbort);
  Table* empty = MakeTable(0, {});
  alone->InsertInHTable(empty);
  EXPECT_EQ(empty->GetSingleton(), alone);
  for (bool reportedLimit : {false, true}) {
    SCOPED_TRACE(reportedLimit);
    IV* start = OnEnd(0, 0);
    IV* a = Inside(0, 0.4);
    IV* reported = reportedLimit ? Inside(1, 0.01, start->GetClass()) : nullptr;
    if (reported) start->AddReport(reported);
    Table* t = MakeTable(0, {start, a});
    IV* v = OnEnd(0, 0);
    const uint32_t id = RaisedId([&] { v->InsertInHTable(t); });
    if (Count(t) == 1 && At(t, 0)->GetInferiorLimit() == v) Forget(start);
    HT_SKIP_IF_TODO(id);
    ASSERT_EQ(id, 0u);
    using Pairs = std::vector<std::pair<IV*, IV*>>;
    EXPECT_EQ(Limits(t), (Pairs{{v, a}}));
    if (reported) {
      EXPECT_EQ(v->GetReport(), reported);
      EXPECT_EQ(reported->GetReport(), v);
      EXPECT_EQ(v->GetClass(), reported->GetClass());
    }
  }
}

// The interval: a gap reports nothing it may not (no confusion: 0x2000d;
// report in gap -1: nothing); made from a confused edge, its limits are
// those of the edge's confusion-limit vertices, which its check verifies;
// copies are refused.
TEST_F(HomogenizationTablesTest, IntervalOfAGapAndOfAConfusedEdge) {
  IV* a = Inside(0, 0.2);
  IV* b = Inside(0, 0.6);
  Table* mine = MakeTable(0, {});
  Table* theirs = MakeTable(1, {});
  ZYLSubdInterval gap(a, b);
  EXPECT_EQ(gap.GetReportInGap(), ZYLSubdTrue);
  EXPECT_EQ(gap.GetConfusion(), nullptr);
  EXPECT_EQ(RaisedId([&] { gap.Report(uses[1], uses[0], mine, theirs, ZYLSubdTrue, nullptr); }), ZYLSubdErrAbort);
  gap.SetReportInGap(ZYLSubdFalse);
  EXPECT_EQ(RaisedId([&] { gap.Report(uses[1], uses[0], mine, theirs, ZYLSubdTrue, nullptr); }), 0u);
  EXPECT_EQ(RaisedId([&] { ZYLSubdInterval copy(gap); }), ZYLSubdErrCopyOrEqualOpIllegal);

  ZYLSubdConfusedEdge confused;
  confused.SetFeatures(Curve(), a, b, ZYLSubdTrue);
  {
    ZYLSubdInterval interval(&confused);
    EXPECT_EQ(interval.GetInferiorLimit(), a);
    EXPECT_EQ(interval.GetSuperiorLimit(), b);
    EXPECT_EQ(interval.GetConfusion(), &confused);
    EXPECT_EQ(RaisedId([&] { interval.SubdCheck(uses[0]); }), 0u);
    interval.SetSuperiorLimit(a);
    OutputCapture out(ZYLKRNOutput::GetStandardOutput());
    EXPECT_EQ(RaisedId([&] { interval.SubdCheck(uses[0]); }), ZYLSubdErrAbort);
    EXPECT_NE(out.text.str().find("verole : SupLimit != EndLimit"), std::string::npos);
  }
  ZYLSubdConfusedEdge bare;
  EXPECT_EQ(RaisedId([&] { ZYLSubdInterval interval(&bare); }), ZYLSubdErrAbort);
}

// A table of gaps empties into its vertices in order, each once; a
// confusion in it is refused before anything is taken.
TEST_F(HomogenizationTablesTest, DegenerateHTableGivesTheVertices) {
  IV* a = Inside(0, 0.2);
  IV* b = Inside(0, 0.5);
  IV* c = Inside(0, 0.8);
  Table* t = MakeTable(0, {a, b, c});
  ZYLSubdArrayIntersectionVertexP out;
  t->DegenerateHTable(&out);
  ASSERT_EQ(out.GetCount(), 3);
  EXPECT_EQ(out[0], a);
  EXPECT_EQ(out[1], b);
  EXPECT_EQ(out[2], c);
  EXPECT_EQ(t->IsEmpty(), ZYLSubdTrue);
  Table* single = MakeTable(0, {a});
  ZYLSubdArrayIntersectionVertexP one;
  single->DegenerateHTable(&one);
  ASSERT_EQ(one.GetCount(), 1);
  EXPECT_EQ(one[0], a);
  EXPECT_EQ(single->GetSingleton(), nullptr);

  ZYLSubdConfusedEdge confused;
  confused.SetFeatures(Curve(), b, c, ZYLSubdTrue);
  Table* mixed = MakeTable(0, {a, b});
  mixed->AddInterval(new ZYLSubdInterval(&confused));
  ZYLSubdArrayIntersectionVertexP none;
  EXPECT_EQ(RaisedId([&] { mixed->DegenerateHTable(&none); }), ZYLSubdErrAbort);
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_EQ(Count(mixed), 2);
}

// The extremities of a table answer only vertices standing on bounding
// vertices; a side other than 1 or -1 is refused.
TEST_F(HomogenizationTablesTest, ExtremitiesAndSearches) {
  IV* start = OnEnd(0, 0);
  IV* a = Inside(0, 0.5);
  IV* b = Inside(0, 0.7);
  Table* t = MakeTable(0, {start, a, b});
  EXPECT_EQ(t->RetrieveAnExtremity(ZYLSubdTrue), start);
  EXPECT_EQ(t->RetrieveAnExtremity(ZYLSubdFalse), nullptr);
  EXPECT_EQ(RaisedId([&] { t->RetrieveAnExtremity(ZYLSubdUndetermined); }), ZYLSubdErrAbort);
  EXPECT_EQ(MakeTable(0, {})->RetrieveAnExtremity(ZYLSubdTrue), nullptr);
  EXPECT_EQ(t->SearchInterval(a, b), At(t, 1));
  EXPECT_EQ(t->SearchInterval(b, a), nullptr);
  IV* c = Inside(0, 0.7);
  t->ReplaceInIntervals(b, c);
  EXPECT_EQ(At(t, 1)->GetSuperiorLimit(), c);
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  t->Dump();
  EXPECT_NE(out.text.str().find("      Interval[2] : "), std::string::npos);
  EXPECT_NE(out.text.str().find(" HomogenizationTable : "), std::string::npos);
}

}  // namespace
