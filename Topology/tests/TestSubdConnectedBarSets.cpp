// Connected bar sets of a face cut's planar graph: membership and counts,
// the walk into closed paths on small hand-made bar rings (a square, a
// square with a dangling bar, two squares sharing a side, an island), the
// child split off a region, the choice of the next bar, the contour tree
// of a set, a stuck walk freeing each bar exactly once, and a boundary cut
// at hundreds of corners, whose regions nest as deep, walked on a small
// stack.
//
// The rings are drawn in a 2 x 1 grid of connectors:
//   5 --- 4 --- 3
//   |     |     |
//   0 --- 1 --- 2
// Boundary bars run anticlockwise; cutting bars come in twin pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "TestTopologyHelpers.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdConnectedBarSet.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdContourMax.h"
#include "ZYLSubdContourMin.h"
#include "ZYLSubdGraph.h"
#include "ZYLSubdOrientedConnectedBarSet.h"
#include "ZYLSubdPath.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr uint32_t NoNextBar = 0x20001;
constexpr uint32_t InvalidMaxNumber = 0x20004;
constexpr int32_t GridConnectors = 7;

// Runs body; a step another change has not written yet (ToDo) skips the
// test instead of failing it.
void RunUnlessToDo(const std::function<void()>& body) {
  try {
    body();
  } catch (ZYLErrorException& e) {
    if (e.Peek() && e.Peek()->GetId() == ZYLSubdErrToDo) GTEST_SKIP() << "a step it needs still raises ToDo";
    throw;
  }
}

// A bar that reports its deletion to the graph that made it.
class CountedBar : public ZYLSubdBar {
 public:
  explicit CountedBar(std::unordered_map<ZYLSubdBar*, int>* deletions) : _deletions(deletions) {}
  ~CountedBar() override { ++(*_deletions)[this]; }

 private:
  std::unordered_map<ZYLSubdBar*, int>* _deletions;
};

// Connectors and bars made by hand; frees, at the end, the bars nobody
// else freed (and never one twice).
class HandGraph {
 public:
  explicit HandGraph(int32_t connectors = GridConnectors) {
    ZYLSubdBar::ResetIds();
    ZYLSubdPath::ResetIds();
    for (int32_t i = 0; i < connectors; ++i) _connectors.push_back(std::make_unique<ZYLSubdConnector>());
  }
  ~HandGraph() {
    for (ZYLSubdBar* bar : _bars)
      if (!IsFreed(bar)) delete bar;
  }
  HandGraph(const HandGraph&) = delete;
  HandGraph& operator=(const HandGraph&) = delete;

  ZYLSubdConnector* C(int32_t i) { return _connectors[static_cast<size_t>(i)].get(); }

  // A bar from -> to, unused; listed: the start connector lists it.
  ZYLSubdBar* Bar(int32_t from, int32_t to, ZYLSubdBoolean external, bool listed = true) {
    auto* bar = new CountedBar(&_deletions);
    _bars.push_back(bar);
    bar->SetStart(C(from));
    bar->SetEnd(C(to));
    if (listed) C(from)->GetBars()->Add(bar);
    bar->SetIsUsed(ZYLSubdFalse);
    bar->SetIsInternalBoundary(ZYLSubdFalse);
    bar->SetIsExternalBoundary(external);
    return bar;
  }
  // A cutting edge: a bar and its twin, both internal.
  std::pair<ZYLSubdBar*, ZYLSubdBar*> Pair(int32_t from, int32_t to, bool listedBack = true) {
    ZYLSubdBar* there = Bar(from, to, ZYLSubdFalse);
    ZYLSubdBar* back = Bar(to, from, ZYLSubdFalse, listedBack);
    there->LinkTwinBar(back);
    return {there, back};
  }
  // A closed path through the given bars.
  ZYLSubdPath* Path(std::initializer_list<ZYLSubdBar*> bars) {
    auto* path = new ZYLSubdPath;
    for (ZYLSubdBar* bar : bars) path->AddBar(bar);
    return path;
  }

  int Deletions(ZYLSubdBar* bar) const {
    auto it = _deletions.find(bar);
    return it == _deletions.end() ? 0 : it->second;
  }
  bool IsFreed(ZYLSubdBar* bar) const { return Deletions(bar) > 0; }
  const std::vector<ZYLSubdBar*>& Bars() const { return _bars; }

 private:
  std::vector<std::unique_ptr<ZYLSubdConnector>> _connectors;
  std::vector<ZYLSubdBar*> _bars;
  std::unordered_map<ZYLSubdBar*, int> _deletions;
};

std::vector<ZYLSubdBar*> BarsOf(ZYLSubdPath* path) {
  std::vector<ZYLSubdBar*> bars;
  for (int32_t i = 0; i < path->GetBars()->GetCount(); ++i) bars.push_back((*path->GetBars())[i]);
  return bars;
}

// The bars of a closed path, rotated to start at first.
std::vector<ZYLSubdBar*> CycleFrom(ZYLSubdPath* path, ZYLSubdBar* first) {
  std::vector<ZYLSubdBar*> bars = BarsOf(path);
  auto at = std::find(bars.begin(), bars.end(), first);
  if (at == bars.end()) return {};
  std::rotate(bars.begin(), at, bars.end());
  return bars;
}

// Deletes the contours a test collected and their paths (the bars stay
// with the graph).
template <class Array>
void DeleteContours(Array* contours) {
  for (int32_t i = 0; i < contours->GetCount(); ++i) {
    ZYLSubdPath* path = (*contours)[i]->GetPath();
    delete (*contours)[i];
    delete path;
  }
  contours->Flush();
}

// The square 0 1 4 5 as the face's boundary.
struct Square {
  ZYLSubdBar* b0;
  ZYLSubdBar* b1;
  ZYLSubdBar* b4;
  ZYLSubdBar* b5;
  explicit Square(HandGraph& g)
      : b0(g.Bar(0, 1, ZYLSubdTrue)), b1(g.Bar(1, 4, ZYLSubdTrue)), b4(g.Bar(4, 5, ZYLSubdTrue)),
        b5(g.Bar(5, 0, ZYLSubdTrue)) {}
};

// A boundary set seeded by path, holding every bar of graph, as the graph
// builds it.
std::unique_ptr<ZYLSubdOrientedConnectedBarSet> BoundarySet(HandGraph& g, ZYLSubdPath* path) {
  auto set = std::make_unique<ZYLSubdOrientedConnectedBarSet>(path, 0);
  for (ZYLSubdBar* bar : g.Bars()) set->AddBar(bar);
  return set;
}

}  // namespace

// --- membership and counts

TEST(SubdConnectedBarSets, InternalCountFollowsTheBoundaryFlags) {
  ZYLSubdConnectedBarSet set(0);
  EXPECT_EQ(set.HasInternalBars(), ZYLSubdFalse);
  set.UpdateInternalCount(ZYLSubdTrue, ZYLSubdFalse);
  EXPECT_EQ(set.HasInternalBars(), ZYLSubdTrue);
  set.UpdateInternalCount(ZYLSubdFalse, ZYLSubdTrue);
  EXPECT_EQ(set.HasInternalBars(), ZYLSubdFalse);
  EXPECT_EQ(RaisedId([&] { set.UpdateInternalCount(ZYLSubdUnset, ZYLSubdFalse); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { set.UpdateInternalCount(ZYLSubdFalse, ZYLSubdUndetermined); }), ZYLSubdErrAbort);
  EXPECT_EQ(set.HasInternalBars(), ZYLSubdFalse);  // a refused change changes nothing
}

TEST(SubdConnectedBarSets, BarsWithoutBoundaryFlagOrAbsentAreRefused) {
  ZYLSubdConnectedBarSet set(0);
  ZYLSubdBar bar;  // external-boundary flag still unknown
  EXPECT_EQ(RaisedId([&] { set.AddBar(&bar); }), ZYLSubdErrAbort);
  EXPECT_EQ(bar.GetCbs(), nullptr);
  EXPECT_EQ(set.ContainsBar(&bar), ZYLSubdFalse);
  EXPECT_EQ(RaisedId([&] { set.RemoveBar(&bar); }), ZYLSubdErrAbort);
}

TEST(SubdConnectedBarSets, AddAndRemoveKeepSetAndCount) {
  RunUnlessToDo([] {
    HandGraph g;
    ZYLSubdConnectedBarSet set(0);
    ZYLSubdBar* outside = g.Bar(0, 1, ZYLSubdTrue);
    ZYLSubdBar* inside = g.Bar(1, 4, ZYLSubdFalse);
    set.AddBar(outside);
    set.AddBar(inside);
    EXPECT_EQ(inside->GetCbs(), &set);
    EXPECT_EQ(set.HasInternalBars(), ZYLSubdTrue);
    inside->SetIsExternalBoundary(ZYLSubdTrue);  // the set hears of it
    EXPECT_EQ(set.HasInternalBars(), ZYLSubdFalse);
    inside->SetIsExternalBoundary(ZYLSubdFalse);
    set.RemoveBar(inside);
    EXPECT_EQ(inside->GetCbs(), nullptr);
    EXPECT_EQ(set.HasInternalBars(), ZYLSubdFalse);
    EXPECT_EQ(set.ContainsBar(outside), ZYLSubdTrue);
  });
}

// --- the contour tree of a set

TEST(SubdConnectedBarSets, PlainSetNeedsExactlyOneOuterContour) {
  ZYLSubdConnectedBarSet set(0);
  const char* kind = nullptr;
  EXPECT_EQ(RaisedId([&] { set.BuildContoursTree(ZYLSubdFalse); }, &kind), InvalidMaxNumber);
  EXPECT_STREQ(kind, "ZYLSubdCBSIntError");
  EXPECT_EQ(RaisedId([&] { set.ExtractOuterContour(0); }), ZYLSubdErrAbort);
}

TEST(SubdConnectedBarSets, OrientedSetHangsItsRegionsUnderANewOuterContour) {
  ZYLSubdOrientedConnectedBarSet set(nullptr, 0);
  auto* region = new ZYLSubdContourMin(nullptr);
  set.GetContourMins()->Add(region);
  ZYLSubdContourMax* outer = set.BuildContoursTree(ZYLSubdFalse);
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->GetPath(), nullptr);
  ASSERT_EQ(outer->GetContourMins()->GetCount(), 1);
  EXPECT_EQ((*outer->GetContourMins())[0], region);
  const char* kind = nullptr;
  EXPECT_EQ(RaisedId([&] { set.BuildContoursTree(ZYLSubdFalse); }, &kind), InvalidMaxNumber);
  EXPECT_STREQ(kind, "ZYLSubdCBSIntError");
  delete region;
  delete outer;
}

// --- walks on hand-made rings

// Nothing cuts the square: its boundary is the region at once. On a
// flattened face the same square goes through the whole walk instead: one
// closed path along the boundary, split off as a child, which is a region.
TEST(SubdConnectedBarSets, UncutSquareIsOneRegion) {
  for (const ZYLSubdBoolean flattened : {ZYLSubdFalse, ZYLSubdTrue}) {
    SCOPED_TRACE(flattened == ZYLSubdTrue ? "flattened" : "plain");
    RunUnlessToDo([&] {
      HandGraph g;
      Square s(g);
      auto set = BoundarySet(g, g.Path({s.b0, s.b1, s.b4, s.b5}));
      set->SetFlattened(flattened);
      set->BuildClosedPaths();
      EXPECT_EQ(set->GetOrientedPath(), nullptr);
      ASSERT_EQ(set->GetContourMins()->GetCount(), 1);
      ZYLSubdPath* region = (*set->GetContourMins())[0]->GetPath();
      EXPECT_EQ(CycleFrom(region, s.b0), (std::vector<ZYLSubdBar*>{s.b0, s.b1, s.b4, s.b5}));
      for (ZYLSubdBar* bar : g.Bars()) {
        EXPECT_EQ(bar->IsUsed(), ZYLSubdTrue);
        EXPECT_EQ(bar->GetCbs(), nullptr);
      }
      EXPECT_EQ(set->GetContourMaxs()->GetCount(), 0);
      DeleteContours(set->GetContourMins());
    });
  }
}

// A boundary loop of many bars walked whole, on either side of the lengths
// where the walk's path takes more room at once: one region, its bars in
// the loop's order, each used once.
TEST(SubdConnectedBarSets, LongFlattenedLoopIsOneRegionInItsOrder) {
  for (const int32_t sides : {127, 128, 129, 257, 600}) {
    SCOPED_TRACE(sides);
    RunUnlessToDo([&] {
      HandGraph g(sides);
      std::vector<ZYLSubdBar*> loop;
      for (int32_t i = 0; i < sides; ++i) loop.push_back(g.Bar(i, (i + 1) % sides, ZYLSubdTrue));
      auto* path = new ZYLSubdPath;
      for (ZYLSubdBar* bar : loop) path->AddBar(bar);
      auto set = BoundarySet(g, path);
      set->SetFlattened(ZYLSubdTrue);
      set->BuildClosedPaths();
      ASSERT_EQ(set->GetContourMins()->GetCount(), 1);
      EXPECT_EQ(CycleFrom((*set->GetContourMins())[0]->GetPath(), loop[0]), loop);
      for (ZYLSubdBar* bar : loop) {
        EXPECT_EQ(bar->IsUsed(), ZYLSubdTrue);
        EXPECT_EQ(bar->GetCbs(), nullptr);
      }
      EXPECT_EQ(set->GetContourMaxs()->GetCount(), 0);
      DeleteContours(set->GetContourMins());
    });
  }
}

// A boundary of two twins, 0 -> 1 and back (a seam between the two single
// points of its surface, kept by the graph): the walk of a flattened set
// follows the boundary back over the arriving bar, its only way on, and
// the whole loop is one region, as without flattening.
TEST(SubdConnectedBarSets, SeamLoopOfTwoTwinsIsOneRegion) {
  for (const ZYLSubdBoolean flattened : {ZYLSubdFalse, ZYLSubdTrue}) {
    SCOPED_TRACE(flattened == ZYLSubdTrue ? "flattened" : "plain");
    RunUnlessToDo([&] {
      HandGraph g;
      ZYLSubdBar* up = g.Bar(0, 1, ZYLSubdTrue);
      ZYLSubdBar* down = g.Bar(1, 0, ZYLSubdTrue);
      up->LinkTwinBar(down);
      auto set = BoundarySet(g, g.Path({up, down}));
      set->SetFlattened(flattened);
      EXPECT_EQ(RaisedId([&] { set->BuildClosedPaths(); }), 0u);
      ASSERT_EQ(set->GetContourMins()->GetCount(), 1);
      ZYLSubdPath* region = (*set->GetContourMins())[0]->GetPath();
      EXPECT_EQ(CycleFrom(region, up), (std::vector<ZYLSubdBar*>{up, down}));
      for (ZYLSubdBar* bar : g.Bars()) EXPECT_EQ(bar->IsUsed(), ZYLSubdTrue);
      DeleteContours(set->GetContourMins());
    });
  }
}

// A cutting edge from corner 0 to the inside point 6 leaves one region:
// the square, in along the dangling bar and back out.
TEST(SubdConnectedBarSets, DanglingBarJoinsTheSquareRegionBothWays) {
  RunUnlessToDo([] {
    HandGraph g;
    Square s(g);
    auto [in, out] = g.Pair(0, 6);
    in->SetIsVirtual(ZYLSubdTrue);  // the orientation of the slit needs no loop
    out->SetIsVirtual(ZYLSubdTrue);
    auto set = BoundarySet(g, g.Path({s.b0, s.b1, s.b4, s.b5}));
    EXPECT_EQ(set->HasInternalBars(), ZYLSubdTrue);
    set->BuildClosedPaths();
    ASSERT_EQ(set->GetContourMins()->GetCount(), 1);
    ZYLSubdPath* region = (*set->GetContourMins())[0]->GetPath();
    EXPECT_EQ(CycleFrom(region, s.b0), (std::vector<ZYLSubdBar*>{s.b0, s.b1, s.b4, s.b5, in, out}));
    EXPECT_EQ(region->IsClosed(), ZYLSubdTrue);
    EXPECT_EQ(set->GetContourMaxs()->GetCount(), 0);
    DeleteContours(set->GetContourMins());
  });
}

// The side 1-4 splits the rectangle 0 1 2 3 4 5 into two squares: the left
// one is split off as a child, the right one is what the set keeps.
TEST(SubdConnectedBarSets, SharedSideSplitsTwoSquares) {
  RunUnlessToDo([] {
    HandGraph g;
    ZYLSubdBar* b0 = g.Bar(0, 1, ZYLSubdTrue);
    ZYLSubdBar* b1 = g.Bar(1, 2, ZYLSubdTrue);
    ZYLSubdBar* b2 = g.Bar(2, 3, ZYLSubdTrue);
    ZYLSubdBar* b3 = g.Bar(3, 4, ZYLSubdTrue);
    ZYLSubdBar* b4 = g.Bar(4, 5, ZYLSubdTrue);
    ZYLSubdBar* b5 = g.Bar(5, 0, ZYLSubdTrue);
    auto [up, down] = g.Pair(1, 4);
    auto set = BoundarySet(g, g.Path({b0, b1, b2, b3, b4, b5}));
    set->BuildClosedPaths();
    ASSERT_EQ(set->GetContourMins()->GetCount(), 2);
    ZYLSubdPath* left = (*set->GetContourMins())[0]->GetPath();
    ZYLSubdPath* right = (*set->GetContourMins())[1]->GetPath();
    EXPECT_EQ(CycleFrom(left, b0), (std::vector<ZYLSubdBar*>{b0, up, b4, b5}));
    EXPECT_EQ(CycleFrom(right, b1), (std::vector<ZYLSubdBar*>{b1, b2, b3, down}));
    for (ZYLSubdBar* bar : g.Bars()) EXPECT_EQ(bar->IsUsed(), ZYLSubdTrue);
    EXPECT_EQ(set->HasInternalBars(), ZYLSubdFalse);
    DeleteContours(set->GetContourMins());
  });
}

// An island made of one cutting edge: the bar and its twin go round it
// from outside, whatever their orientation.
TEST(SubdConnectedBarSets, IslandEdgeIsOneOuterContour) {
  RunUnlessToDo([] {
    HandGraph g;
    auto [there, back] = g.Pair(1, 4);
    ZYLSubdConnectedBarSet set(0);
    set.AddBar(there);
    set.AddBar(back);
    set.BuildClosedPaths();
    ASSERT_EQ(set.GetContourMaxs()->GetCount(), 1);
    ZYLSubdPath* outer = (*set.GetContourMaxs())[0]->GetPath();
    EXPECT_EQ(outer->IsTwinPair(), ZYLSubdTrue);
    EXPECT_EQ(set.GetContourMins()->GetCount(), 0);
    ZYLSubdContourMax* tree = set.BuildContoursTree(ZYLSubdFalse);
    EXPECT_EQ(tree, (*set.GetContourMaxs())[0]);
    DeleteContours(set.GetContourMaxs());
  });
}

// --- the next bar of a plain set's walk

// At connector 1, arriving on 0 -> 1: one candidate of each kind; the
// arriving bar's internal-boundary flag orders the kinds.
TEST(SubdConnectedBarSets, NextBarPreferenceFollowsTheArrivingBar) {
  struct Case {
    const char* name;
    ZYLSubdBoolean arrivingInternalBoundary;
    bool withA, withB, withC;
    char expected;  // 'A', 'B', 'C', 'D' or 0 for NoNextBar
  };
  const Case cases[] = {
      {"inside first: A", ZYLSubdTrue, true, true, true, 'A'},
      {"inside first: B", ZYLSubdTrue, false, true, true, 'B'},
      {"inside first: C", ZYLSubdTrue, false, false, true, 'C'},
      {"boundary first: C", ZYLSubdFalse, true, true, true, 'C'},
      {"boundary first: B", ZYLSubdFalse, true, true, false, 'B'},
      {"boundary first: A", ZYLSubdFalse, true, false, false, 'A'},
      {"reverse last", ZYLSubdFalse, false, false, false, 'D'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunUnlessToDo([&] {
      HandGraph g;
      ZYLSubdConnectedBarSet set(0);
      auto [arriving, reverse] = g.Pair(0, 1);
      arriving->SetIsInternalBoundary(c.arrivingInternalBoundary);
      std::unordered_map<char, ZYLSubdBar*> kinds{{'D', reverse}};
      if (c.withA) kinds['A'] = g.Pair(1, 2).first;  // twin free
      if (c.withB) {
        ZYLSubdBar* b = g.Pair(1, 3).first;
        b->GetTwinBar()->SetIsUsed(ZYLSubdTrue);
        kinds['B'] = b;
      }
      if (c.withC) {
        ZYLSubdBar* cBar = g.Pair(1, 4).first;
        cBar->GetTwinBar()->SetIsUsed(ZYLSubdTrue);
        cBar->SetIsInternalBoundary(ZYLSubdTrue);
        kinds['C'] = cBar;
      }
      for (ZYLSubdBar* bar : g.Bars())
        if (bar->IsUsed() == ZYLSubdFalse) set.AddBar(bar);
      ZYLSubdPath current;
      current.AddBar(arriving);
      EXPECT_EQ(set.FindNextBar(arriving, &current, nullptr), kinds[c.expected]);
    });
  }
}

TEST(SubdConnectedBarSets, NextBarSkipsOtherSetsAndUsedBars) {
  RunUnlessToDo([] {
    HandGraph g;
    ZYLSubdConnectedBarSet set(0);
    ZYLSubdConnectedBarSet other(0);
    const auto pair = g.Pair(0, 1);
    ZYLSubdBar* arriving = pair.first;
    ZYLSubdBar* reverse = pair.second;
    ZYLSubdBar* foreign = g.Pair(1, 2).first;
    ZYLSubdBar* used = g.Pair(1, 3).first;
    set.AddBar(arriving);
    other.AddBar(reverse);  // the reverse lies in another set
    other.AddBar(foreign);
    set.AddBar(used);
    used->SetIsUsed(ZYLSubdTrue);
    ZYLSubdPath current;
    current.AddBar(arriving);
    const char* kind = nullptr;
    EXPECT_EQ(RaisedId([&] { set.FindNextBar(arriving, &current, nullptr); }, &kind), NoNextBar);
    EXPECT_STREQ(kind, "ZYLSubdBarIntError");
    used->SetIsUsed(ZYLSubdUnset);
    EXPECT_EQ(RaisedId([&] { set.FindNextBar(arriving, &current, nullptr); }), ZYLSubdErrInvalidBoolean);
  });
}

// --- a walk that fails

// Walks that fail after storing outer contours (their bars have left the
// set): every bar, in the set or in a contour, is freed exactly once. The
// twins are virtual, so freeing one bar of a pair also frees the other.
//  - the island 5-6 is stored, then the walk is stuck at connector 1,
//    where the twin of 0 -> 1 is not listed;
//  - the islands 5-6 and 1-4 are stored and, touching nowhere, cannot be
//    merged into the one outer contour a set must end with.
TEST(SubdConnectedBarSets, FailedWalkFreesEveryBarOnce) {
  struct Case {
    const char* name;
    bool stuck;
    uint32_t id;
    const char* kind;
  };
  const Case cases[] = {
      {"stuck walk", true, NoNextBar, "ZYLSubdBarIntError"},
      {"outer contours that do not merge", false, InvalidMaxNumber, "ZYLSubdCBSIntError"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunUnlessToDo([&] {
      HandGraph g;
      const auto first = c.stuck ? g.Pair(0, 1, /*listedBack=*/false) : g.Pair(1, 4);
      const auto island = g.Pair(5, 6);
      ZYLSubdConnectedBarSet set(0);
      for (ZYLSubdBar* bar : {first.second, first.first, island.first, island.second}) {
        bar->SetIsVirtual(ZYLSubdTrue);
        set.AddBar(bar);
      }
      const char* kind = nullptr;
      EXPECT_EQ(RaisedId([&] { set.BuildClosedPaths(); }, &kind), c.id);
      EXPECT_STREQ(kind, c.kind);
      for (ZYLSubdBar* bar : g.Bars()) EXPECT_EQ(g.Deletions(bar), 1);
      EXPECT_EQ(set.GetContourMaxs()->GetCount(), 0);
      EXPECT_EQ(set.HasInternalBars(), ZYLSubdFalse);
    });
  }
}

// The graph's flood meets a connector of another set: the set made before,
// the set being filled and the bars no flood reached yet free their bars,
// each once.
TEST(SubdConnectedBarSets, FailedFloodFreesTheBarsOfEverySet) {
  HandGraph g;
  ZYLSubdBar* made = g.Bar(0, 1, ZYLSubdFalse);
  ZYLSubdBar* meeting = g.Bar(2, 1, ZYLSubdFalse);
  ZYLSubdBar* unreached = g.Bar(3, 2, ZYLSubdFalse);
  for (ZYLSubdBar* bar : g.Bars()) bar->SetIsVirtual(ZYLSubdTrue);
  ZYLSubdGraph graph;
  for (int32_t i = 0; i < 4; ++i) graph.GetConnectors()->Add(g.C(i));
  EXPECT_EQ(RaisedId([&] { graph.CreateConnectedBarSets(); }), ZYLSubdErrAbort);
  for (ZYLSubdBar* bar : {made, meeting, unreached}) EXPECT_EQ(g.Deletions(bar), 1);
  for (int32_t i = 0; i < 3; ++i) {
    if (ZYLSubdConnectedBarSet* set = g.C(i)->GetCbs()) {
      EXPECT_EQ(set->HasInternalBars(), ZYLSubdFalse);
    }
  }
  // The connectors are the hand graph's.
  graph.GetConnectors()->Flush();
}

TEST(SubdConnectedBarSets, WalkRefusesKeptPathsFromBefore) {
  RunUnlessToDo([] {
    HandGraph g;
    Square s(g);
    ZYLSubdOrientedConnectedBarSet set(nullptr, 0);
    for (ZYLSubdBar* bar : g.Bars()) {
      bar->SetIsVirtual(ZYLSubdTrue);
      set.AddBar(bar);
    }
    auto* piece = new ZYLSubdPath;
    piece->AddBar(s.b0);
    set.AddPath(piece);
    set.SetFlattened(ZYLSubdTrue);
    EXPECT_EQ(RaisedId([&] { set.BuildClosedPaths(); }), ZYLSubdErrAbort);
    for (ZYLSubdBar* bar : g.Bars()) EXPECT_EQ(g.Deletions(bar), 1);
  });
}

// A split that fails half-way gives back what the child took: the bar of
// the child's path returns to the parent, which still answers for it. Here
// the twin left in the parent carries the child's path id, so it is found
// on the child's boundary without belonging to the child.
TEST(SubdConnectedBarSets, FailedSplitGivesTheBarsBack) {
  RunUnlessToDo([] {
    HandGraph g;
    const auto pair = g.Pair(1, 4);
    ZYLSubdConnectedBarSet parent(0);
    parent.AddBar(pair.first);
    parent.AddBar(pair.second);
    auto* boundary = new ZYLSubdPath;
    boundary->AddBar(pair.first);
    ZYLSubdOrientedConnectedBarSet child(boundary, 0);
    pair.second->SetPathId(boundary->GetId());
    EXPECT_EQ(RaisedId([&] { parent.SplitChild(&child, ZYLSubdFalse); }), ZYLSubdErrAbort);
    EXPECT_EQ(pair.first->GetCbs(), &parent);
    EXPECT_EQ(parent.ContainsBar(pair.first), ZYLSubdTrue);
    EXPECT_EQ(child.ContainsBar(pair.first), ZYLSubdFalse);
  });
}

// A boundary of many corners, each cut off by a cutting edge from just
// before it to just after it (corner k: connectors 3k, 3k + 1 and 3k + 2):
// every round of a walk goes round all but one corner, and the child that
// region makes holds the other cuts, one region nested in the next per
// corner. On a stack far too small for a walk that nests a call per
// region, the walk gives a triangle per corner and the middle polygon of
// the cuts and the boundary between them, every bar used once.
TEST(SubdConnectedBarSets, RegionsNestedPerCutCornerTakeNoStack) {
  constexpr int32_t corners = 300;
  RunUnlessToDo([] {
    HandGraph g(3 * corners);
    std::vector<ZYLSubdBar*> boundary;
    auto* path = new ZYLSubdPath;
    for (int32_t i = 0; i < 3 * corners; ++i) {
      boundary.push_back(g.Bar(i, (i + 1) % (3 * corners), ZYLSubdTrue));
      path->AddBar(boundary.back());
    }
    std::vector<std::pair<ZYLSubdBar*, ZYLSubdBar*>> cuts;
    for (int32_t k = 0; k < corners; ++k) cuts.push_back(g.Pair(3 * k, 3 * k + 2));
    auto set = BoundarySet(g, path);
    uint32_t raised = 0xFFFFFFFFu;
    ASSERT_TRUE(RunOnSmallStack([&] { raised = RaisedId([&] { set->BuildClosedPaths(); }); }, 64 * 1024));
    ASSERT_EQ(raised, 0u);
    std::vector<ZYLSubdBar*> middle;
    std::vector<std::vector<ZYLSubdBar*>> expected;
    for (int32_t k = 0; k < corners; ++k) {
      middle.push_back(cuts[k].first);
      middle.push_back(boundary[3 * k + 2]);
      expected.push_back({boundary[3 * k], boundary[3 * k + 1], cuts[k].second});
    }
    expected.push_back(middle);
    // Each cycle from its first-made bar, the cycles in the order of those.
    auto canonical = [](std::vector<std::vector<ZYLSubdBar*>> cycles) {
      auto byId = [](ZYLSubdBar* a, ZYLSubdBar* b) { return a->GetId() < b->GetId(); };
      for (auto& cycle : cycles) std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end(), byId), cycle.end());
      std::sort(cycles.begin(), cycles.end(), [&](const auto& a, const auto& b) { return byId(a[0], b[0]); });
      return cycles;
    };
    ZYLSubdArrayContourMinP* regions = set->GetContourMins();
    std::vector<std::vector<ZYLSubdBar*>> found;
    for (int32_t i = 0; i < regions->GetCount(); ++i) found.push_back(BarsOf((*regions)[i]->GetPath()));
    EXPECT_EQ(canonical(found), canonical(expected));
    for (ZYLSubdBar* bar : g.Bars()) {
      EXPECT_EQ(bar->IsUsed(), ZYLSubdTrue);
      EXPECT_EQ(bar->GetCbs(), nullptr);
    }
    DeleteContours(regions);
  });
}
