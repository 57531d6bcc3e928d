// The multi-thread surface/surface intersection: the intersector on its
// own (pairs, fetches, what it frees, its worker count) and the shell
// intersection in multi-thread mode, which must give what the sequential
// run gives (arrays, volumes, shells, journal items) and leave no
// intersector and no operator behind, also after an error. The processor
// count is forced to 4 while these tests run.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "TestCubeBuilder.h"
#include "TestGridBoxBuilder.h"
#include "TestSubdEndToEndRun.h"
#include "TestSubdVolumeMeasure.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXShell.h"
#include "ZYLIdenticalSurSur.h"
#include "ZYLIntersectionSurSur.h"
#include "ZYLKRNJournal.h"
#include "ZYLMTInterSurSur.h"
#include "ZYLSubd3DBar.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVolume.h"
#include "ZYLThreads.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {

constexpr int kMTProcessors = 4;

int64_t MTLiveOperators() {
  return ZYLIdenticalSurSur::cganew.nballoc - ZYLIdenticalSurSur::cganew.nbfree +
         ZYLIntersectionSurSur::cganew.nballoc - ZYLIntersectionSurSur::cganew.nbfree;
}

// Four processors, and the process's multi-thread mode put back after.
class MultiThreadIntersectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLThreads::SetProcessorsNumberOverride(kMTProcessors);
    _mode = ZYLTopBooleanOperator::GetMultiThreadMode();
  }
  void TearDown() override {
    GetParameters()->SetMultiThread(_mode);
    ZYLThreads::SetProcessorsNumberOverride(0);
  }

 private:
  int _mode = 0;
};

// Two cubes of one factory, with the session that the intersector and
// the faces' boxes need; cleaned up before the factory goes.
class MTCubes {
 public:
  MTCubes(const ZYLMathPoint& low2, double size2)
      : first(_factory, ZYLMathPoint(0, 0, 0), 2, true), second(_factory, low2, size2, true) {
    _run.Get().SetActiveBody(first.body);
  }
  ~MTCubes() {
    ZYLListPtrZYLBody bodies;
    bodies.Append(first.bodyItf);
    bodies.Append(second.bodyItf);
    ZYLSubdBooleanCleaner(bodies);
  }
  MTCubes(const MTCubes&) = delete;
  MTCubes& operator=(const MTCubes&) = delete;

  static ZYLSubdFace* Face(Cube& cube, int index) { return cube.faces[index]->GetSubdFace(); }
  ZYLGeoFactoryKRN& Factory() { return _factory; }

 private:
  ZYLSubdParametersScope _run{&_factory};
  ZYLGeoFactoryKRN _factory;

 public:
  Cube first;
  Cube second;
};

// Cube face indices (TestCubeBuilder.h): z low, z high, y low, y high,
// x low, x high.
constexpr int kMTZLow = 0, kMTZHigh = 1, kMTXLow = 4, kMTXHigh = 5, kMTYLow = 2;

// [0,2]^3 and [1,3]^3: the first's x-high face crosses the second's y-low
// face; the first's z-low face and the second's z-high face are apart.
// Every fetch hands its operators over once; the swapped flag tells which
// shell the first face is of; unknown faces and pairs without result give
// nothing.
TEST_F(MultiThreadIntersectionTest, PairsAreFetchedOnceInEitherOrder) {
  MTCubes cubes(ZYLMathPoint(1, 1, 1), 2);
  Cube stranger(cubes.Factory(), ZYLMathPoint(5, 5, 5), 1, true);
  const int64_t live = MTLiveOperators();
  {
    ZYLMTInterSurSur intersector(cubes.first.shell, cubes.second.shell, kMTProcessors);
    ASSERT_EQ(RaisedId([&] { intersector.Run(); }), 0u);
    EXPECT_GT(intersector.GetStoredCount(), 0);
    ZYLSubdFace* crossing1 = MTCubes::Face(cubes.first, kMTXHigh);
    ZYLSubdFace* crossing2 = MTCubes::Face(cubes.second, kMTYLow);
    ZYLSubdBoolean swapped = ZYLSubdUnset;
    ZYLIdenticalSurSur* identical = nullptr;
    ZYLIntersectionSurSur* intersection = nullptr;
    // Given in the shells' order, then the other way round, then again.
    const struct {
      ZYLSubdFace *a, *b;
      int answer;
      ZYLSubdBoolean swapped;
      bool withIntersection;
    } rows[] = {
        {crossing2, crossing1, 1, ZYLSubdTrue, true},
        {crossing1, crossing2, 0, ZYLSubdFalse, false},
        {MTCubes::Face(cubes.first, kMTZLow), MTCubes::Face(cubes.second, kMTZHigh), 0, ZYLSubdFalse, false},
        {stranger.faces[0]->GetSubdFace(), crossing2, 0, ZYLSubdFalse, false},
        {crossing1, stranger.faces[0]->GetSubdFace(), 0, ZYLSubdFalse, false},
    };
    for (const auto& row : rows) {
      EXPECT_EQ(intersector.GetResult(row.a, row.b, swapped, identical, intersection), row.answer);
      std::unique_ptr<ZYLIdenticalSurSur> heldIdentical(identical);
      std::unique_ptr<ZYLIntersectionSurSur> heldIntersection(intersection);
      EXPECT_EQ(swapped, row.swapped);
      EXPECT_EQ(identical, nullptr);
      EXPECT_EQ(intersection != nullptr, row.withIntersection);
      if (intersection) {
        EXPECT_EQ(intersection->GetNumberOfCurves(), 1);
      }
    }
  }
  // What no pair fetched went with the intersector.
  EXPECT_EQ(MTLiveOperators(), live);
}

// Pairs on one surface object are never computed; identical surfaces are
// stored as such; boxes that do not meet give no result at all.
TEST_F(MultiThreadIntersectionTest, StoredResultsFollowTheSurfaces) {
  {
    // [0,2]^3 and [2,4] x [0,2] x [0,2]: the x-high and x-low faces lie on
    // two plane objects of one plane.
    MTCubes cubes(ZYLMathPoint(2, 0, 0), 2);
    ZYLMTInterSurSur intersector(cubes.first.shell, cubes.second.shell, kMTProcessors);
    ASSERT_EQ(RaisedId([&] { intersector.Run(); }), 0u);
    ZYLSubdBoolean swapped = ZYLSubdUnset;
    ZYLIdenticalSurSur* identical = nullptr;
    ZYLIntersectionSurSur* intersection = nullptr;
    EXPECT_EQ(intersector.GetResult(MTCubes::Face(cubes.first, kMTXHigh), MTCubes::Face(cubes.second, kMTXLow),
                                    swapped, identical, intersection),
              1);
    std::unique_ptr<ZYLIdenticalSurSur> held(identical);
    ASSERT_NE(identical, nullptr);
    EXPECT_EQ(identical->IsIdentical(), 1);
    EXPECT_EQ(intersection, nullptr);
  }
  {
    MTCubes cubes(ZYLMathPoint(5, 0, 0), 1);
    ZYLMTInterSurSur intersector(cubes.first.shell, cubes.second.shell, kMTProcessors);
    ASSERT_EQ(RaisedId([&] { intersector.Run(); }), 0u);
    EXPECT_EQ(intersector.GetStoredCount(), 0);
  }
  {
    // A shell against itself: every face meets its own surface object and
    // its neighbours, whose planes cross along the cube's edges.
    MTCubes cubes(ZYLMathPoint(5, 0, 0), 1);
    ZYLMTInterSurSur intersector(cubes.first.shell, cubes.first.shell, kMTProcessors);
    ASSERT_EQ(RaisedId([&] { intersector.Run(); }), 0u);
    ZYLSubdBoolean swapped = ZYLSubdUnset;
    ZYLIdenticalSurSur* identical = nullptr;
    ZYLIntersectionSurSur* intersection = nullptr;
    for (int f = 0; f < 6; ++f)
      EXPECT_EQ(intersector.GetResult(MTCubes::Face(cubes.first, f), MTCubes::Face(cubes.first, f), swapped,
                                      identical, intersection),
                0);
  }
}

// With an intersector registered in multi-thread mode, a face pair takes
// its operators from it: a stored pair gives its intersection once; a
// pair it holds nothing for (fetched already, or of a face it does not
// know, however the faces lie) yields nothing and raises nothing; a first
// face of its second shell is refused.
TEST_F(MultiThreadIntersectionTest, FacesFetchTheirPairsFromTheRegisteredIntersector) {
  MTCubes cubes(ZYLMathPoint(1, 1, 1), 2);
  Cube stranger(cubes.Factory(), ZYLMathPoint(1, 1, 1), 2, true);
  const int64_t live = MTLiveOperators();
  {
    ZYLMTInterSurSur intersector(cubes.first.shell, cubes.second.shell, kMTProcessors);
    ASSERT_EQ(RaisedId([&] { intersector.Run(); }), 0u);
    ZYLSubdParameters* parameters = GetParameters();
    parameters->SetMultiThread(kMTProcessors);
    parameters->SetMultiThreadIntersector(&intersector);
    ZYLSubdFace* crossing1 = MTCubes::Face(cubes.first, kMTXHigh);
    ZYLSubdFace* crossing2 = MTCubes::Face(cubes.second, kMTYLow);
    const struct {
      const char* name;
      ZYLSubdFace *face, *other;
      uint32_t raised;
      int32_t found;
    } rows[] = {
        {"stored pair", crossing1, crossing2, 0, 1},
        {"fetched already", crossing1, crossing2, 0, 0},
        {"unknown face", crossing1, MTCubes::Face(stranger, kMTYLow), 0, 0},
        {"second shell first", crossing2, crossing1, ZYLSubdErrAbort, 0},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      ZYLSubdArrayOccurenceP results(4);
      EXPECT_EQ(RaisedId([&] { row.face->IsIntersectedByFace(row.other, &results); }), row.raised);
      EXPECT_EQ(results.GetCount(), row.found);
      for (int32_t i = 0; i < results.GetCount(); ++i) {
        auto* edge = dynamic_cast<ZYLSubdIntersectionEdge*>(results[i]);
        ASSERT_NE(edge, nullptr);
        ZYLSubdIntersectionEdge* partner = edge->GetInter();
        ASSERT_NE(partner, nullptr);
        for (ZYLSubdIntersectionEdge* e : {edge, partner}) e->SetInter(nullptr);
        for (ZYLSubdIntersectionEdge* e : {edge, partner}) {
          e->Isolate();
          delete e;
        }
      }
    }
    parameters->SetMultiThreadIntersector(nullptr);
    parameters->SetMultiThread(0);
  }
  EXPECT_EQ(MTLiveOperators(), live);
}

// The worker count: -1 one per processor, others within 1 .. processors.
TEST_F(MultiThreadIntersectionTest, WorkerCountIsKeptWithinTheProcessors) {
  MTCubes cubes(ZYLMathPoint(1, 1, 1), 2);
  const struct {
    int asked, workers;
  } rows[] = {{-1, kMTProcessors}, {-7, 1}, {INT_MIN, 1}, {0, 1}, {1, 1}, {3, 3}, {64, kMTProcessors},
              {INT_MAX, kMTProcessors}};
  for (const auto& row : rows) {
    ZYLMTInterSurSur intersector(cubes.first.shell, cubes.second.shell, row.asked);
    EXPECT_EQ(intersector.GetThreadCount(), row.workers) << row.asked;
  }
  EXPECT_EQ(RaisedId([&] { ZYLMTInterSurSur(nullptr, cubes.second.shell, 1); }), ZYLSubdErrAbort);
}

// What one end-to-end run gives: per array its volumes (count, total)
// and each volume's shells' face counts, then the journal items (type and
// numbers of old and new objects, in order).
struct MTOutcome {
  std::vector<std::tuple<int32_t, double, std::vector<int32_t>>> arrays;
  std::vector<std::tuple<int, int, int>> items;
};

void MTCollectItems(ZYLKRNJournalList* list, std::vector<std::tuple<int, int, int>>& items) {
  for (int e = 0; list && e < list->GetNumberOfEntries(); ++e) {
    ZYLKRNJournal* entry = list->GetEntry(e);
    if (ZYLKRNJournalItem* item = entry->CastToReportItem())
      items.emplace_back(item->GetType(), item->GetOldObjects().Size(), item->GetNewObjects().Size());
    else
      MTCollectItems(entry->CastToReportList(), items);
  }
}

// The arrays are read before the run is cleaned up, the journal after.
template <class Operand>
MTOutcome MTOutcomeOf(EndToEndRunOf<Operand>& run, ZYLKRNJournalList* journal) {
  MTOutcome outcome;
  for (ZYLSubdArrayOccurenceP* array : {&run.OnlyFirst(), &run.OnlySecond(), &run.Common()}) {
    double total = 0;
    std::vector<int32_t> faces;
    for (const double volume : run.Volumes(*array)) total += volume;
    for (int32_t i = 0; i < array->GetCount(); ++i) {
      const ZYLCXLocatedDomains& domains = dynamic_cast<ZYLSubdVolume*>((*array)[i])->GetDomains();
      for (int32_t d = 0; d < domains.Size(); ++d) faces.push_back(domains[d]->CastToShell()->GetNbFaces());
    }
    outcome.arrays.emplace_back(array->GetCount(), total, faces);
  }
  run.Clean();
  MTCollectItems(journal, outcome.items);
  return outcome;
}

// One row of the comparison: how to make the two operands.
template <class Operand>
struct MTRow {
  const char* name;
  std::function<Operand(ZYLGeoFactoryKRN&)> first, second;
  // Whether the run writes journal items.
  bool journalled = true;
};

// The run of a row with the operator's multi-thread mode set to mode;
// the session must hold no intersector and no operator afterwards.
template <class Operand>
MTOutcome MTRunRow(const MTRow<Operand>& row, int mode) {
  ZYLTopBooleanOperator::SetMultiThreadMode(mode);
  const int64_t live = MTLiveOperators();
  MTOutcome outcome;
  {
    EndToEndRunOf<Operand> run(row.first, row.second);
    ZYLKRNJournalList* journal = run.MakeJournal();
    EXPECT_EQ(run.Subdivide(), 0u) << "mode " << mode;
    EXPECT_EQ(GetParameters()->GetMultiThreadIntersector(), nullptr);
    outcome = MTOutcomeOf(run, journal);
  }
  EXPECT_EQ(MTLiveOperators(), live) << "mode " << mode;
  EXPECT_EQ(ZYLSubd3DBar::GetLiveCount(), 0);
  ZYLTopBooleanOperator::SetMultiThreadMode(0);
  return outcome;
}

template <class Operand>
void MTExpectSameAsSequential(const MTRow<Operand>& row) {
  SCOPED_TRACE(row.name);
  const MTOutcome sequential = MTRunRow(row, 0);
  const MTOutcome threaded = MTRunRow(row, kMTProcessors);
  ASSERT_EQ(threaded.arrays.size(), sequential.arrays.size());
  for (size_t a = 0; a < sequential.arrays.size(); ++a) {
    EXPECT_EQ(std::get<0>(threaded.arrays[a]), std::get<0>(sequential.arrays[a])) << a;
    EXPECT_NEAR(std::get<1>(threaded.arrays[a]), std::get<1>(sequential.arrays[a]), 1e-9) << a;
    EXPECT_EQ(std::get<2>(threaded.arrays[a]), std::get<2>(sequential.arrays[a])) << a;
  }
  EXPECT_EQ(sequential.items.empty(), !row.journalled);
  EXPECT_EQ(threaded.items, sequential.items);
}

std::function<Cube(ZYLGeoFactoryKRN&)> MTCube(const ZYLMathPoint& low, double size) {
  return [low, size](ZYLGeoFactoryKRN& factory) { return Cube(factory, low, size, true); };
}

std::function<GridBox(ZYLGeoFactoryKRN&)> MTGrid(const ZYLMathPoint& low, const ZYLMathPoint& high, int32_t cells) {
  return [low, high, cells](ZYLGeoFactoryKRN& factory) { return GridBox(factory, low, high, cells); };
}

// Four workers give what the sequential run gives.
TEST_F(MultiThreadIntersectionTest, FourWorkersGiveTheSequentialResult) {
  const MTRow<Cube> cubes[] = {
      {"overlapping corners", MTCube(ZYLMathPoint(0, 0, 0), 2), MTCube(ZYLMathPoint(1, 1, 1), 2)},
      {"face to face", MTCube(ZYLMathPoint(0, 0, 0), 1), MTCube(ZYLMathPoint(1, 0, 0), 1)},
      {"inner box", MTCube(ZYLMathPoint(0, 0, 0), 3), MTCube(ZYLMathPoint(1, 1, 1), 1), false},
  };
  for (const MTRow<Cube>& row : cubes) MTExpectSameAsSequential(row);
  const MTRow<GridBox> grids[] = {
      {"grid top in a box", MTGrid(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1), 3),
       MTGrid(ZYLMathPoint(-0.5, -0.5, 0.5), ZYLMathPoint(1.5, 1.5, 1.5), 1)},
      {"two grid tops", MTGrid(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1), 4),
       MTGrid(ZYLMathPoint(0.3, 0.3, 0.5), ZYLMathPoint(1.3, 1.3, 1.5), 3)},
  };
  for (const MTRow<GridBox>& row : grids) MTExpectSameAsSequential(row);
}

// A mode below -1, set by hand in the session, runs sequentially: no
// intersector is made and the result is the sequential one.
TEST_F(MultiThreadIntersectionTest, AModeBelowMinusOneRunsSequentially) {
  const MTRow<Cube> row = {"overlapping corners", MTCube(ZYLMathPoint(0, 0, 0), 2), MTCube(ZYLMathPoint(1, 1, 1), 2)};
  const MTOutcome sequential = MTRunRow(row, 0);
  GetParameters()->SetMultiThread(-7);
  MTOutcome low;
  {
    EndToEndRunOf<Cube> run(row.first, row.second);
    ZYLKRNJournalList* journal = run.MakeJournal();
    ASSERT_EQ(run.Subdivide(), 0u);
    low = MTOutcomeOf(run, journal);
  }
  EXPECT_EQ(low.items, sequential.items);
  EXPECT_EQ(std::get<0>(low.arrays[2]), std::get<0>(sequential.arrays[2]));
}

// A worker's error (a face's plane removed from the container under it:
// no curve can be made on it) reaches the caller as the sequential run
// raises it; the intersector is gone and unregistered, every operator it
// held freed.
TEST_F(MultiThreadIntersectionTest, TheIntersectorGoesWithAnError) {
  uint32_t raised[2] = {};
  for (const int mode : {0, kMTProcessors}) {
    SCOPED_TRACE(mode);
    ZYLTopBooleanOperator::SetMultiThreadMode(mode);
    const int64_t live = MTLiveOperators();
    {
      MTCubes cubes(ZYLMathPoint(1, 1, 1), 2);
      cubes.Factory().Remove(static_cast<ZYLKRNObject*>(MTCubes::Face(cubes.first, kMTZHigh)->GetSupportSurface()),
                             ZYLIKRNContainer::ZYLKeepDependancies);
      ZYLSubdArrayOccurenceP results(4);
      raised[mode ? 1 : 0] = RaisedId([&] { cubes.first.shell->IntersectTopology(cubes.second.shell, &results); });
      EXPECT_EQ(GetParameters()->GetMultiThreadIntersector(), nullptr);
      EXPECT_EQ(results.GetCount(), 0);
    }
    EXPECT_EQ(MTLiveOperators(), live);
  }
  EXPECT_NE(raised[0], 0u);
  EXPECT_EQ(raised[1], raised[0]);
}

// The workers' lines are written only while their trace channel is on:
// one " Begin " and one " End " per pair handed out.
TEST_F(MultiThreadIntersectionTest, WorkersTraceEachPairOnlyWhenAsked) {
  const char* previous = std::getenv("ZYLTRACE");
  const std::string kept = previous ? previous : "";
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    if (on) setenv("ZYLTRACE", "ZYLSubdMTInter", 1);
    else unsetenv("ZYLTRACE");
    ZYLTrace::ReadSwitches();
    MTCubes cubes(ZYLMathPoint(1, 1, 1), 2);
    ::testing::internal::CaptureStdout();
    {
      ZYLMTInterSurSur intersector(cubes.first.shell, cubes.second.shell, kMTProcessors);
      EXPECT_EQ(RaisedId([&] { intersector.Run(); }), 0u);
    }
    std::cout.flush();
    const std::string out = ::testing::internal::GetCapturedStdout();
    size_t begins = 0, ends = 0;
    for (size_t at = out.find(" Begin "); at != std::string::npos; at = out.find(" Begin ", at + 1)) ++begins;
    for (size_t at = out.find(" End "); at != std::string::npos; at = out.find(" End ", at + 1)) ++ends;
    EXPECT_EQ(begins, ends);
    if (on) {
      EXPECT_GT(begins, 0u);
      EXPECT_NE(out.find(" [thd "), std::string::npos);
      EXPECT_NE(out.find("ZYLPlane "), std::string::npos);
    } else {
      EXPECT_EQ(begins, 0u);
    }
  }
  if (previous) setenv("ZYLTRACE", kept.c_str(), 1);
  else unsetenv("ZYLTRACE");
  ZYLTrace::ReadSwitches();
}

}  // namespace
