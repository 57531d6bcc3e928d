// Paths of a face cut's planar graph, on small hand-made rings of bars and
// connectors (no geometry): appending and closing, removal, extraction of
// the closed part, reversal and twins, reordering, orientation without a
// loop, grafting the boundary's loops and freeing the bars.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "TestTopologyHelpers.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdPath.h"
#include "ZYLTopologyErrors.h"

namespace {

// True when fn raises ToDo: an operation of the bar or the connector that
// is not written yet (the test then waits for it).
bool Waits(const std::function<void()>& fn) { return RaisedId(fn) == ZYLSubdErrToDo; }

// Owns the connectors and bars of one test; paths only list bars.
class SubdPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      ZYLSubdBar probe;
      if (Waits([&] { probe.SetIsExternalBoundary(ZYLSubdTrue); }))
        GTEST_SKIP() << "waits for the bar's flags (ZYLSubdBar::SetIsExternalBoundary)";
    }
    ZYLSubdBar::ResetIds();
    ZYLSubdPath::ResetIds();
  }

  ZYLSubdConnector* Node() {
    connectors.push_back(std::make_unique<ZYLSubdConnector>());
    return connectors.back().get();
  }
  std::vector<ZYLSubdConnector*> Nodes(int n) {
    std::vector<ZYLSubdConnector*> made;
    for (int i = 0; i < n; ++i) made.push_back(Node());
    return made;
  }
  // A bar from start to end, listed by its start connector.
  ZYLSubdBar* Bar(ZYLSubdConnector* start, ZYLSubdConnector* end, ZYLSubdBoolean external = ZYLSubdTrue,
                  ZYLSubdBoolean internalBoundary = ZYLSubdFalse) {
    bars.push_back(std::make_unique<ZYLSubdBar>());
    ZYLSubdBar* bar = bars.back().get();
    bar->SetStart(start);
    bar->SetEnd(end);
    start->GetBars()->Add(bar);
    bar->SetIsExternalBoundary(external);
    bar->SetIsInternalBoundary(internalBoundary);
    bar->SetIsUsed(ZYLSubdFalse);
    return bar;
  }
  // Bars round the nodes in order, the last back to the first.
  std::vector<ZYLSubdBar*> Ring(const std::vector<ZYLSubdConnector*>& nodes, ZYLSubdBoolean external = ZYLSubdTrue) {
    std::vector<ZYLSubdBar*> ring;
    for (size_t i = 0; i < nodes.size(); ++i) ring.push_back(Bar(nodes[i], nodes[(i + 1) % nodes.size()], external));
    return ring;
  }
  // The reversed bar of each bar, linked as twins; false while twin links
  // are not written yet.
  bool Twins(const std::vector<ZYLSubdBar*>& ring, std::vector<ZYLSubdBar*>* twins,
             ZYLSubdBoolean isVirtual = ZYLSubdFalse) {
    for (ZYLSubdBar* bar : ring) {
      ZYLSubdBar* twin = Bar(bar->GetEnd(), bar->GetStart(), ZYLSubdFalse);
      twin->SetIsVirtual(isVirtual);
      if (Waits([&] { bar->LinkTwinBar(twin); })) return false;
      if (twins) twins->push_back(twin);
    }
    return true;
  }
  static void Fill(ZYLSubdPath& path, const std::vector<ZYLSubdBar*>& bars) {
    for (ZYLSubdBar* bar : bars) path.AddBar(bar);
  }
  static std::vector<ZYLSubdBar*> BarsOf(ZYLSubdPath& path) {
    std::vector<ZYLSubdBar*> listed;
    for (int32_t i = 0; i < path.GetBars()->GetCount(); ++i)
      listed.push_back(static_cast<const ZYLSubdArrayBarP&>(*path.GetBars())[i]);
    return listed;
  }

  std::vector<std::unique_ptr<ZYLSubdConnector>> connectors;
  std::vector<std::unique_ptr<ZYLSubdBar>> bars;
};

// What needs bars or a closed path refuses an empty one (no bar flag is
// read: these run whatever the bar has written yet).
// Stepping back round a region from a bar whose twin is free: links that
// turn round a cycle without the bar (two taken twins, each the other's
// previous) are refused instead of walked for ever, and no path is left.
TEST(SubdPathsInvert, CycleMissingTheOriginRaises) {
  ZYLSubdConnector from, to;
  ZYLSubdBar origin, spare, taken, other;
  origin.SetIsExternalBoundary(ZYLSubdFalse);
  origin.SetIsInternalBoundary(ZYLSubdFalse);
  origin.LinkStart(&from);
  origin.LinkEnd(&to);
  spare.SetIsUsed(ZYLSubdFalse);
  spare.SetIsExternalBoundary(ZYLSubdFalse);
  spare.SetIsInternalBoundary(ZYLSubdFalse);
  spare.LinkStart(&to);
  spare.LinkEnd(&from);
  origin.LinkTwinBar(&spare);
  taken.SetIsUsed(ZYLSubdTrue);
  other.SetIsUsed(ZYLSubdTrue);
  taken.LinkTwinBar(&other);
  ZYLSubdPath path;
  path.AddBar(&origin);
  origin.SetPreviousBar(&taken);
  other.SetPreviousBar(&taken);
  ZYLSubdArrayPathP found;
  EXPECT_EQ(RaisedId([&] { path.Invert(&found); }), ZYLSubdErrAbort);
  EXPECT_EQ(found.GetCount(), 0);
}

// A bar and its twin on one path split it into the bars between them; a
// path that circles without coming to the twin is refused, not walked for
// ever.
TEST(SubdPathsAdjacent, BarsBetweenABarAndItsTwin) {
  constexpr int32_t pathId = 5;
  ZYLSubdBar bar, before, twin, after, stray;
  for (ZYLSubdBar* b : {&bar, &before, &twin, &after, &stray}) {
    b->SetIsExternalBoundary(ZYLSubdFalse);
    b->SetIsInternalBoundary(ZYLSubdFalse);
    b->SetPathId(pathId);
  }
  bar.LinkTwinBar(&twin);
  bar.SetNextBar(&before);
  before.SetNextBar(&twin);
  twin.SetNextBar(&after);
  after.SetNextBar(&bar);
  ZYLSubdPath* first = nullptr;
  ZYLSubdPath* second = nullptr;
  bar.BuildAdjacentPaths(first, second);
  std::unique_ptr<ZYLSubdPath> p(first), q(second);
  ASSERT_TRUE(p && q);
  EXPECT_EQ(p->GetBars()->GetCount(), 1);
  EXPECT_EQ(p->ContainsBar(&before), ZYLSubdTrue);
  EXPECT_EQ(q->GetBars()->GetCount(), 1);
  EXPECT_EQ(q->ContainsBar(&after), ZYLSubdTrue);
  // From the bar the links turn round before and stray for ever.
  before.SetNextBar(&stray);
  stray.SetNextBar(&before);
  EXPECT_EQ(RaisedId([&] { bar.BuildAdjacentPaths(first, second); }), ZYLSubdErrAbort);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
}

TEST(SubdPathsEmpty, Refusals) {
  ZYLSubdPath empty, other;
  ZYLSubdArrayPathP kept;
  ZYLSubdArrayConnectorP list;
  ZYLSubdBoolean flag = ZYLSubdTrue;
  struct Case {
    const char* name;
    std::function<void()> call;
    uint32_t id;
    const char* cls;
  };
  const Case cases[] = {
      {"orientation", [&] { empty.CalculateOrientation(ZYLSubdFalse); }, ZYLSubdPath::ErrEmpty, "ZYLSubdPathIntError"},
      {"closed part", [&] { empty.LocateClosedPart(flag); }, ZYLSubdPath::ErrEmpty, "ZYLSubdPathIntError"},
      {"joins", [&] { empty.JoinsTo(&other); }, ZYLSubdPath::ErrEmpty, "ZYLSubdPathIntError"},
      {"boundary", [&] { empty.ConnectBoundary(&other, &other, &kept, &list); }, ZYLSubdPath::ErrEmpty,
       "ZYLSubdPathIntError"},
      {"reorder", [&] { delete empty.BuildAndReorder(nullptr); }, ZYLSubdPath::ErrNotClosed, "ZYLSubdPathIntError"},
      {"position", [&] { empty.CalculatePosition(nullptr, flag); }, ZYLSubdPath::ErrNotClosed,
       "ZYLSubdPathIntError"},
      {"contains", [&] { empty.ContainsPath(&other, flag); }, ZYLSubdPath::ErrNotClosed, "ZYLSubdPathIntError"},
      {"relink", [&] { empty.Relink(); }, ZYLSubdPath::ErrNotClosed, "ZYLSubdPathIntError"},
      {"next of", [&] { empty.GetNextBarOf(nullptr); }, ZYLSubdErrAbort, "ZYLSubdInternalError"},
      {"concat self", [&] { empty.Concat(&empty); }, ZYLSubdErrAbort, "ZYLSubdInternalError"},
  };
  for (const Case& c : cases) {
    const char* cls = nullptr;
    EXPECT_EQ(RaisedId(c.call, &cls), c.id) << c.name;
    EXPECT_STREQ(cls, c.cls) << c.name;
  }
  EXPECT_EQ(empty.Recount(), nullptr);
  EXPECT_EQ(empty.GetExistingLoop(), nullptr);
  EXPECT_EQ(empty.AreAllTwinsVirtual(), ZYLSubdTrue);
}

TEST_F(SubdPaths, AddBarClosesOnTheFirstStartAndLinksLastToFirst) {
  const auto nodes = Nodes(3);
  const auto ring = Ring(nodes);
  ZYLSubdPath path;
  EXPECT_EQ(path.AddBar(ring[0]), nodes[1]);
  EXPECT_EQ(path.AddBar(ring[1]), nodes[2]);
  EXPECT_EQ(path.IsClosed(), ZYLSubdFalse);
  EXPECT_EQ(ring[0]->GetPreviousBar(), nullptr);
  EXPECT_EQ(path.AddBar(ring[2]), nullptr);
  EXPECT_EQ(path.IsClosed(), ZYLSubdTrue);
  EXPECT_EQ(ring[2]->GetNextBar(), ring[0]);
  EXPECT_EQ(ring[0]->GetPreviousBar(), ring[2]);
  EXPECT_EQ(ring[1]->GetPreviousBar(), ring[0]);
  for (ZYLSubdBar* bar : ring) {
    EXPECT_EQ(bar->GetPathId(), path.GetId());
    EXPECT_EQ(bar->GetStart()->GetPathId(), path.GetId());
  }
  EXPECT_EQ(path.GetNbExternal(), 3);
}

// A refused bar leaves the path as it was.
TEST_F(SubdPaths, AddBarRefusalsChangeNothing) {
  const auto nodes = Nodes(4);
  ZYLSubdBar* first = Bar(nodes[0], nodes[1]);
  ZYLSubdBar* apart = Bar(nodes[2], nodes[3]);
  ZYLSubdBar* unflagged = Bar(nodes[1], nodes[2]);
  unflagged->SetIsExternalBoundary(ZYLSubdUnset);
  ZYLSubdPath path;
  path.AddBar(first);
  const char* cls = nullptr;
  EXPECT_EQ(RaisedId([&] { path.AddBar(apart); }, &cls), ZYLSubdPath::ErrNotClosed);
  EXPECT_STREQ(cls, "ZYLSubdPathIntError");
  EXPECT_EQ(RaisedId([&] { path.AddBar(unflagged); }), ZYLSubdErrInvalidBoolean);
  EXPECT_EQ(path.GetBars()->GetCount(), 1);
  EXPECT_EQ(path.GetNbExternal(), 1);
  EXPECT_EQ(first->GetNextBar(), nullptr);
  EXPECT_EQ(apart->GetPathId(), -1);
  EXPECT_EQ(unflagged->GetPathId(), -1);
}

// The walk sees a connector as visited through its mark: removing the last
// bar of an open path clears it.
TEST_F(SubdPaths, RemoveBarRelinksAndClearsMarks) {
  const auto nodes = Nodes(4);
  const auto chain = std::vector<ZYLSubdBar*>{Bar(nodes[0], nodes[1]), Bar(nodes[1], nodes[2]),
                                              Bar(nodes[2], nodes[3], ZYLSubdFalse, ZYLSubdTrue)};
  ZYLSubdPath path;
  Fill(path, chain);
  EXPECT_EQ(path.HasInternalBoundaryBars(), ZYLSubdTrue);
  path.RemoveBar(chain[2]);
  EXPECT_EQ(nodes[2]->GetPathId(), -1);
  EXPECT_EQ(chain[2]->GetPathId(), -1);
  EXPECT_EQ(chain[1]->GetNextBar(), nullptr);
  EXPECT_EQ(path.HasInternalBars(), ZYLSubdFalse);
  EXPECT_EQ(path.HasInternalBoundaryBars(), ZYLSubdFalse);
  // A bar inside the chain: its neighbours are joined, its start keeps the
  // mark (the next bar's end still stands there).
  path.RemoveBar(chain[0]);
  EXPECT_EQ(chain[1]->GetPreviousBar(), nullptr);
  EXPECT_EQ(path.GetBars()->GetCount(), 1);
  EXPECT_EQ(RaisedId([&] { path.RemoveBar(chain[0]); }), ZYLSubdErrAbort);
}

// A walk a-b-c-d that came back to b's start: the closed part b, c, d
// leaves, a stays.
TEST_F(SubdPaths, ExtractClosedPathTakesTheLoopTheWalkClosed) {
  const auto nodes = Nodes(4);
  ZYLSubdBar* tail = Bar(nodes[0], nodes[1]);
  const auto loop = std::vector<ZYLSubdBar*>{Bar(nodes[1], nodes[2]), Bar(nodes[2], nodes[3], ZYLSubdFalse),
                                             Bar(nodes[3], nodes[1])};
  ZYLSubdPath walk;
  walk.AddBar(tail);
  Fill(walk, loop);
  ZYLSubdBoolean allExternal = ZYLSubdTrue;
  EXPECT_EQ(walk.LocateClosedPart(allExternal), 1);
  EXPECT_EQ(allExternal, ZYLSubdFalse);
  std::unique_ptr<ZYLSubdPath> closed(walk.ExtractClosedPath());
  EXPECT_EQ(BarsOf(*closed), loop);
  EXPECT_EQ(closed->IsClosed(), ZYLSubdTrue);
  EXPECT_NE(closed->GetId(), walk.GetId());
  for (ZYLSubdBar* bar : loop) EXPECT_EQ(bar->GetPathId(), closed->GetId());
  EXPECT_EQ(BarsOf(walk), std::vector<ZYLSubdBar*>{tail});
  EXPECT_EQ(walk.IsClosed(), ZYLSubdFalse);
  // Nothing closes on a lone open bar; an empty path is refused.
  EXPECT_EQ(RaisedId([&] { delete walk.ExtractClosedPath(); }), ZYLSubdErrAbort);
  ZYLSubdPath empty;
  EXPECT_EQ(RaisedId([&] { delete empty.ExtractClosedPath(); }), ZYLSubdPath::ErrEmpty);
}

TEST_F(SubdPaths, ExtractLastInternalBarsNeedsABarBeforeThem) {
  const auto nodes = Nodes(5);
  const auto chain = std::vector<ZYLSubdBar*>{Bar(nodes[0], nodes[1]), Bar(nodes[1], nodes[2]),
                                              Bar(nodes[2], nodes[3], ZYLSubdFalse),
                                              Bar(nodes[3], nodes[4], ZYLSubdFalse)};
  ZYLSubdPath path;
  Fill(path, chain);
  std::unique_ptr<ZYLSubdPath> internal(path.ExtractLastInternalBars());
  EXPECT_EQ(BarsOf(*internal), (std::vector<ZYLSubdBar*>{chain[2], chain[3]}));
  EXPECT_EQ(BarsOf(path), (std::vector<ZYLSubdBar*>{chain[0], chain[1]}));
  EXPECT_EQ(path.HasInternalBars(), ZYLSubdFalse);
  ZYLSubdPath allInternal;
  Fill(allInternal, {Bar(nodes[0], nodes[2], ZYLSubdFalse)});
  EXPECT_EQ(RaisedId([&] { delete allInternal.ExtractLastInternalBars(); }), ZYLSubdErrAbort);
}

// A copy only lists the bars: their links and marks stay the path's.
TEST_F(SubdPaths, ExtractFromCopiesOrMoves) {
  const auto nodes = Nodes(3);
  const auto ring = Ring(nodes);
  ZYLSubdPath path;
  Fill(path, ring);
  std::unique_ptr<ZYLSubdPath> copy(path.ExtractFrom(1, ZYLSubdTrue));
  EXPECT_EQ(BarsOf(*copy), (std::vector<ZYLSubdBar*>{ring[1], ring[2]}));
  EXPECT_EQ(ring[1]->GetPathId(), path.GetId());
  EXPECT_EQ(path.GetBars()->GetCount(), 3);
  std::unique_ptr<ZYLSubdPath> moved(path.ExtractFrom(1, ZYLSubdFalse));
  EXPECT_EQ(BarsOf(*moved), (std::vector<ZYLSubdBar*>{ring[1], ring[2]}));
  EXPECT_EQ(ring[1]->GetPathId(), moved->GetId());
  EXPECT_EQ(ring[1]->GetPreviousBar(), nullptr);
  EXPECT_EQ(BarsOf(path), std::vector<ZYLSubdBar*>{ring[0]});
  EXPECT_EQ(path.GetNbExternal(), 1);
  EXPECT_EQ(RaisedId([&] { delete path.ExtractFrom(2, ZYLSubdTrue); }), ZYLSubdErrAbort);
}

// A run appended whole (Concat, the moving ExtractFrom) leaves the links,
// marks, counts and closed flag that AddBar bar by bar leaves, from the
// same links before: runs that close midway, start on a one-bar loop,
// hold their first bar twice or break off (raising at the same bar).
TEST_F(SubdPaths, RunAppendedWholeEndsAsAddBarOneByOne) {
  const auto n = Nodes(3);
  ZYLSubdBar* a = Bar(n[0], n[1]);
  ZYLSubdBar* b = Bar(n[1], n[0], ZYLSubdFalse, ZYLSubdTrue);
  ZYLSubdBar* c = Bar(n[0], n[2], ZYLSubdFalse);
  ZYLSubdBar* d = Bar(n[2], n[0]);
  ZYLSubdBar* loop = Bar(n[0], n[0]);
  ZYLSubdBar* stray = Bar(n[2], n[1]);
  const std::vector<std::vector<ZYLSubdBar*>> runs = {
      {a, b},           // closed
      {a},              // open
      {a, b, c, d},     // closes at b, then again at d
      {a, b, c},        // closes at b, open at the end
      {loop, a, b},     // a one-bar loop first
      {a, b, a, b},     // the first bar held twice
      {a, b, stray, d}, // breaks off at stray
  };
  ZYLSubdBar sentinel;
  ZYLSubdConnector sentinelNode;
  const std::vector<ZYLSubdBar*> all = {a, b, c, d, loop, stray};
  auto scramble = [&] {
    for (ZYLSubdBar* bar : all) {
      bar->SetPreviousBar(&sentinel);
      bar->SetNextBar(&sentinel);
      bar->SetPathId(-1);
      bar->GetStart()->SetPathId(-1);
    }
  };
  struct State {
    uint32_t raised;
    std::vector<ZYLSubdBar*> listed;
    std::vector<ZYLSubdBar*> links;
    std::vector<bool> marked;
    int32_t external;
    ZYLSubdBoolean internal, internalBoundary, closed;
    bool operator==(const State&) const = default;
  };
  auto state = [&](ZYLSubdPath& path, uint32_t raised) {
    State s{raised, BarsOf(path), {}, {}, path.GetNbExternal(), path.HasInternalBars(),
            path.HasInternalBoundaryBars(), path.IsClosed()};
    for (ZYLSubdBar* bar : all) {
      s.links.push_back(bar->GetPreviousBar());
      s.links.push_back(bar->GetNextBar());
      s.marked.push_back(bar->GetPathId() == path.GetId());
      s.marked.push_back(bar->GetStart()->GetPathId() == path.GetId());
    }
    return s;
  };
  for (size_t r = 0; r < runs.size(); ++r) {
    SCOPED_TRACE(r);
    scramble();
    ZYLSubdPath oneByOne;
    const State expected = state(oneByOne, RaisedId([&] { Fill(oneByOne, runs[r]); }));
    // The source lists the run without touching a link.
    ZYLSubdPath source;
    for (ZYLSubdBar* bar : runs[r]) source.GetBars()->Add(bar);
    scramble();
    ZYLSubdPath whole;
    EXPECT_EQ(state(whole, RaisedId([&] { whole.Concat(&source); })), expected);
    if (expected.raised) continue;
    scramble();
    std::unique_ptr<ZYLSubdPath> moved(source.ExtractFrom(0, ZYLSubdFalse));
    EXPECT_EQ(state(*moved, 0), expected);
    EXPECT_EQ(source.GetBars()->GetCount(), 0);
  }
}

// Every bar becomes external boundary; a twin outside any set must
// already be taken (used or on a boundary).
TEST_F(SubdPaths, MarkAsBoundary) {
  const auto nodes = Nodes(3);
  const auto ring = Ring(nodes, ZYLSubdFalse);
  std::vector<ZYLSubdBar*> twins;
  if (!Twins(ring, &twins)) GTEST_SKIP() << "waits for ZYLSubdBar::LinkTwinBar";
  ZYLSubdPath path;
  Fill(path, ring);
  EXPECT_EQ(RaisedId([&] { path.MarkAsBoundary(); }), ZYLSubdErrAbort);
  for (ZYLSubdBar* twin : twins) twin->SetIsUsed(ZYLSubdTrue);
  path.MarkAsBoundary();
  EXPECT_EQ(path.GetNbExternal(), 3);
  EXPECT_EQ(path.HasInternalBars(), ZYLSubdFalse);
  for (ZYLSubdBar* bar : ring) {
    EXPECT_EQ(bar->IsExternalBoundary(), ZYLSubdTrue);
    EXPECT_EQ(bar->IsInternalBoundary(), ZYLSubdFalse);
  }
}

TEST_F(SubdPaths, BuildAndReorderNeedsAClosedPathAndStartsAtTheConnector) {
  const auto nodes = Nodes(4);
  const auto ring = Ring(nodes);
  ZYLSubdPath path;
  Fill(path, {ring[0], ring[1]});
  const char* cls = nullptr;
  EXPECT_EQ(RaisedId([&] { delete path.BuildAndReorder(nodes[2]); }, &cls), ZYLSubdPath::ErrNotClosed);
  EXPECT_STREQ(cls, "ZYLSubdPathIntError");
  Fill(path, {ring[2], ring[3]});
  std::unique_ptr<ZYLSubdPath> reordered(path.BuildAndReorder(nodes[2]));
  EXPECT_NE(reordered->GetId(), path.GetId());
  EXPECT_EQ(BarsOf(*reordered), (std::vector<ZYLSubdBar*>{ring[2], ring[3], ring[0], ring[1]}));
  EXPECT_EQ(reordered->IsClosed(), ZYLSubdTrue);
  for (ZYLSubdBar* bar : ring) EXPECT_EQ(bar->GetPathId(), reordered->GetId());
  // A connector none of whose bars is on the path.
  ZYLSubdConnector* elsewhere = Node();
  Bar(elsewhere, nodes[0]);
  EXPECT_EQ(RaisedId([&] { delete path.BuildAndReorder(elsewhere); }, &cls), ZYLSubdPath::ErrMissingLink);
  EXPECT_STREQ(cls, "ZYLSubdGraphIntError");
}

// Orientation without building a loop: along the face's boundary 1, round
// virtual twins only -1; an empty path is refused.
TEST_F(SubdPaths, OrientationWithoutLoop) {
  const auto nodes = Nodes(3);
  ZYLSubdPath external;
  Fill(external, Ring(nodes));
  EXPECT_EQ(external.CalculateOrientation(ZYLSubdFalse), ZYLSubdTrue);
  ZYLSubdPath hole;
  const auto inner = Ring(Nodes(3), ZYLSubdFalse);
  Fill(hole, inner);
  if (!Twins(inner, nullptr, ZYLSubdTrue)) GTEST_SKIP() << "waits for ZYLSubdBar::LinkTwinBar";
  EXPECT_EQ(hole.AreAllTwinsVirtual(), ZYLSubdTrue);
  EXPECT_EQ(hole.CalculateOrientation(ZYLSubdFalse), ZYLSubdFalse);
  EXPECT_EQ(hole.CalculateOrientation(ZYLSubdTrue), ZYLSubdFalse);
  ZYLSubdPath empty;
  EXPECT_EQ(RaisedId([&] { empty.CalculateOrientation(ZYLSubdFalse); }), ZYLSubdPath::ErrEmpty);
}

TEST_F(SubdPaths, ReverseTwinPathAndInversion) {
  const auto nodes = Nodes(4);
  const auto ring = Ring(nodes);
  std::vector<ZYLSubdBar*> twins;
  if (!Twins(ring, &twins)) GTEST_SKIP() << "waits for ZYLSubdBar::LinkTwinBar";
  ZYLSubdPath path;
  Fill(path, ring);
  EXPECT_EQ(path.IsTwinPair(), ZYLSubdFalse);
  const std::vector<ZYLSubdBar*> reversed{twins[3], twins[2], twins[1], twins[0]};
  {
    std::unique_ptr<ZYLSubdPath> reverse(path.BuildReverse());
    EXPECT_EQ(BarsOf(*reverse), reversed);
    EXPECT_EQ(reverse->IsClosed(), ZYLSubdTrue);
    reverse->Reset();
    EXPECT_EQ(twins[0]->GetPathId(), -1);
  }
  {
    ZYLSubdPath twinPath;
    twinPath.BuildTwinPath(ring[0]);
    EXPECT_EQ(BarsOf(twinPath), (std::vector<ZYLSubdBar*>{twins[0], twins[3], twins[2], twins[1]}));
    twinPath.Reset();
  }
  if (Waits([&] { twins[0]->IsFreeForInversion(); })) GTEST_SKIP() << "waits for ZYLSubdBar::IsFreeForInversion";
  // Every free twin ends in one inverted path, once.
  ZYLSubdArrayPathP inverted;
  path.Invert(&inverted);
  ASSERT_EQ(inverted.GetCount(), 1);
  std::unique_ptr<ZYLSubdPath> only(static_cast<const ZYLSubdArrayPathP&>(inverted)[0]);
  EXPECT_EQ(BarsOf(*only), (std::vector<ZYLSubdBar*>{twins[0], twins[3], twins[2], twins[1]}));
  EXPECT_EQ(only->IsClosed(), ZYLSubdTrue);
}

TEST_F(SubdPaths, TwinPairAndOneBarLoops) {
  const auto nodes = Nodes(2);
  ZYLSubdBar* there = Bar(nodes[0], nodes[1]);
  ZYLSubdBar* self = Bar(nodes[1], nodes[1]);
  std::vector<ZYLSubdBar*> twins;
  ZYLSubdPath path;
  Fill(path, {there, self});
  ZYLSubdArrayPathP split;
  path.SplitOneBarLoopsAt(nodes[1], &split);
  ASSERT_EQ(split.GetCount(), 1);
  std::unique_ptr<ZYLSubdPath> loop(static_cast<const ZYLSubdArrayPathP&>(split)[0]);
  EXPECT_EQ(BarsOf(*loop), std::vector<ZYLSubdBar*>{self});
  EXPECT_EQ(loop->IsClosed(), ZYLSubdTrue);
  EXPECT_EQ(BarsOf(path), std::vector<ZYLSubdBar*>{there});
  if (!Twins({there}, &twins)) GTEST_SKIP() << "waits for ZYLSubdBar::LinkTwinBar";
  path.AddBar(twins[0]);
  EXPECT_EQ(path.IsClosed(), ZYLSubdTrue);
  EXPECT_EQ(path.IsTwinPair(), ZYLSubdTrue);
}

// Queries that scan the array: the table gives the expected answers on a
// ring a, b, c, d.
TEST_F(SubdPaths, ScanningQueries) {
  const auto nodes = Nodes(4);
  const auto ring = Ring(nodes);
  ZYLSubdPath path;
  Fill(path, ring);
  struct Case {
    ZYLSubdBar* start;
    ZYLSubdBar* first;
    ZYLSubdBar* second;
    ZYLSubdBar* expected;
  };
  for (const Case& c : {Case{ring[0], ring[1], ring[3], ring[1]}, Case{ring[2], ring[1], ring[0], ring[0]},
                        Case{ring[3], ring[3], ring[2], ring[2]}, Case{ring[1], ring[1], ring[1], nullptr}})
    if (c.expected)
      EXPECT_EQ(path.FindFirstAfter(c.start, c.first, c.second), c.expected);
    else
      EXPECT_EQ(RaisedId([&] { path.FindFirstAfter(c.start, c.first, c.second); }), ZYLSubdErrAbort);
  EXPECT_EQ(path.GetNextBarOf(ring[3]), ring[0]);
  EXPECT_EQ(path.GetPreviousBarOf(ring[0]), ring[3]);
  EXPECT_EQ(path.FindStartIndex(nodes[2]), 2);
  int32_t index = 0;
  EXPECT_EQ(path.CountBarsAt(nodes[2], index), ZYLSubdTrue);
  EXPECT_EQ(index, 2);
  // A second bar of the path leaving node 2.
  ZYLSubdPath other;
  ZYLSubdBar* chord = Bar(nodes[2], nodes[0]);
  Fill(other, {ring[0], ring[1], chord});
  EXPECT_EQ(other.CountBarsAt(nodes[1], index), ZYLSubdTrue);
  EXPECT_EQ(other.CountBarsAt(nodes[3], index), ZYLSubdFalse);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(other.JoinsTo(&other), ZYLSubdTrue);
  ZYLSubdArrayConnectorP common;
  path.CollectCommonConnectors(&other, &common);
  EXPECT_EQ(common.GetCount(), 3);
  EXPECT_EQ(path.SharesBar(&other), ZYLSubdTrue);
}

// RemoveBarsOf without the flag unlinks each bar as RemoveBar would; with
// it only the array changes. ExtractComplement drops listed paths that
// leave this one and lists the bars no remaining path holds.
TEST_F(SubdPaths, RemoveBarsOfAndComplement) {
  const auto nodes = Nodes(4);
  const auto ring = Ring(nodes);
  for (ZYLSubdBoolean flag : {ZYLSubdFalse, ZYLSubdTrue}) {
    ZYLSubdPath path;
    Fill(path, ring);
    auto piece = std::make_unique<ZYLSubdPath>();
    piece->GetBars()->Add(ring[1]);
    piece->GetBars()->Add(ring[2]);
    path.RemoveBarsOf(piece.get(), flag);
    EXPECT_EQ(BarsOf(path), (std::vector<ZYLSubdBar*>{ring[0], ring[3]}));
    EXPECT_EQ(ring[0]->GetNextBar(), flag == ZYLSubdTrue ? ring[1] : ring[3]);
    EXPECT_EQ(ring[1]->GetPathId(), flag == ZYLSubdTrue ? path.GetId() : -1);
  }
  ZYLSubdPath whole;
  Fill(whole, ring);
  ZYLSubdArrayPathP listed;
  auto* inside = new ZYLSubdPath;
  inside->GetBars()->Add(ring[1]);
  auto* outside = new ZYLSubdPath;
  outside->GetBars()->Add(Bar(nodes[0], nodes[2]));
  listed.Add(inside);
  listed.Add(outside);
  ZYLSubdPath rest;
  whole.ExtractComplement(&listed, &rest);
  ASSERT_EQ(listed.GetCount(), 1);
  EXPECT_EQ(static_cast<const ZYLSubdArrayPathP&>(listed)[0], inside);
  EXPECT_EQ(BarsOf(rest), (std::vector<ZYLSubdBar*>{ring[0], ring[2], ring[3]}));
  EXPECT_EQ(rest.GetNbExternal(), 3);
  delete inside;
}

// A cycle read through next links must come back to its bar; a chain that
// loops elsewhere is refused instead of walked for ever.
TEST_F(SubdPaths, AddCycleAfterFollowsTheCycleOnce) {
  const auto nodes = Nodes(3);
  const auto ring = Ring(nodes);
  ZYLSubdPath cycle;
  Fill(cycle, ring);
  ZYLSubdPath copy;
  copy.AddCycleAfter(ring[0]);
  EXPECT_EQ(BarsOf(copy), (std::vector<ZYLSubdBar*>{ring[1], ring[2]}));
  // ring[0] -> ring[1] -> ring[2] -> ring[1] ...: never back to ring[0].
  ring[1]->SetPathId(ring[0]->GetPathId());
  ring[2]->SetPathId(ring[0]->GetPathId());
  ring[2]->SetNextBar(ring[1]);
  ZYLSubdPath refused;
  EXPECT_EQ(RaisedId([&] { refused.AddCycleAfter(ring[0]); }), ZYLSubdErrAbort);
  EXPECT_EQ(refused.GetBars()->GetCount(), 0);
}

// The boundary passes twice through node c: its two loops hanging there
// are grafted into the closed part at c, kept aside, and the bar the
// current walk held moves to the closed part.
TEST_F(SubdPaths, ConnectBoundaryGraftsTheBoundaryLoops) {
  ZYLSubdConnector* c = Node();
  const auto side = Nodes(3);
  const std::vector<ZYLSubdBar*> boundaryBars{Bar(c, side[0]), Bar(side[0], c), Bar(c, side[1]), Bar(side[1], c)};
  const std::vector<ZYLSubdBar*> closedBars{Bar(c, side[2], ZYLSubdFalse), Bar(side[2], c, ZYLSubdFalse)};
  ZYLSubdPath boundary;
  Fill(boundary, boundaryBars);
  ZYLSubdPath current;
  current.AddBar(boundaryBars[3]);
  ZYLSubdPath closed;
  Fill(closed, closedBars);
  ZYLSubdArrayPathP kept;
  ZYLSubdArrayConnectorP list;
  closed.ConnectBoundary(&boundary, &current, &kept, &list);
  EXPECT_EQ(BarsOf(closed), (std::vector<ZYLSubdBar*>{boundaryBars[0], boundaryBars[1], boundaryBars[2],
                                                      boundaryBars[3], closedBars[0], closedBars[1]}));
  EXPECT_EQ(closed.IsClosed(), ZYLSubdTrue);
  EXPECT_EQ(closed.GetNbExternal(), 4);
  // The moved bar keeps its links in the closed part.
  EXPECT_EQ(boundaryBars[2]->GetNextBar(), boundaryBars[3]);
  EXPECT_EQ(boundaryBars[3]->GetNextBar(), closedBars[0]);
  EXPECT_EQ(closedBars[1]->GetNextBar(), boundaryBars[0]);
  EXPECT_EQ(boundaryBars[3]->GetPathId(), closed.GetId());
  EXPECT_EQ(current.GetBars()->GetCount(), 0);
  EXPECT_EQ(list.GetCount(), 0);
  ASSERT_EQ(kept.GetCount(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    std::unique_ptr<ZYLSubdPath> loop(static_cast<const ZYLSubdArrayPathP&>(kept)[i]);
    EXPECT_EQ(loop->GetBars()->GetCount(), 2);
    EXPECT_EQ(loop->GetNbExternal(), 2);
  }
  ZYLSubdPath empty;
  EXPECT_EQ(RaisedId([&] { empty.ConnectBoundary(&boundary, &current, &kept, &list); }), ZYLSubdPath::ErrEmpty);
}

// A bar that refuses to be destroyed stops DestroyBars; the bars freed
// before it leave the path, so none is freed twice (ASan).
TEST_F(SubdPaths, DestroyBarsFreesEachBarOnce) {
  const auto nodes = Nodes(2);
  auto* gone = new ZYLSubdBar;
  auto* refusing = new ZYLSubdBar;
  for (ZYLSubdBar* bar : {gone, refusing}) {
    bar->SetIsExternalBoundary(ZYLSubdTrue);
    bar->SetIsInternalBoundary(ZYLSubdFalse);
  }
  gone->SetStart(nodes[0]);
  gone->SetEnd(nodes[1]);
  refusing->SetStart(nodes[1]);
  refusing->SetEnd(nodes[0]);
  // A virtual bar without edges may go; one that is not virtual may not.
  gone->SetIsVirtual(ZYLSubdTrue);
  ZYLSubdPath path;
  path.AddBar(gone);
  path.AddBar(refusing);
  const uint32_t raised = RaisedId([&] { path.DestroyBars(); });
  if (raised == ZYLSubdErrToDo) {
    delete gone;
    delete refusing;
    GTEST_SKIP() << "waits for ZYLSubdBar::Destroy";
  }
  EXPECT_EQ(raised, ZYLSubdErrAbort);
  EXPECT_EQ(BarsOf(path), std::vector<ZYLSubdBar*>{refusing});
  delete refusing;
}

// A virtual twin is freed once: by its own turn when it lies in the path
// too, by its bar's Destroy when it does not (ASan, LeakSanitizer).
TEST_F(SubdPaths, DestroyBarsFreesVirtualTwinsOnce) {
  for (const bool twinInPath : {true, false}) {
    SCOPED_TRACE(twinInPath ? "twin in the path" : "twin outside the path");
    const auto nodes = Nodes(2);
    auto* bar = new ZYLSubdBar;
    auto* twin = new ZYLSubdBar;
    for (ZYLSubdBar* made : {bar, twin}) {
      made->SetIsExternalBoundary(ZYLSubdTrue);
      made->SetIsInternalBoundary(ZYLSubdFalse);
      made->SetIsVirtual(ZYLSubdTrue);
    }
    bar->SetStart(nodes[0]);
    bar->SetEnd(nodes[1]);
    twin->SetStart(nodes[1]);
    twin->SetEnd(nodes[0]);
    bar->LinkTwinBar(twin);
    ZYLSubdPath path;
    path.AddBar(bar);
    if (twinInPath) path.AddBar(twin);
    const uint32_t raised = RaisedId([&] { path.DestroyBars(); });
    if (raised == ZYLSubdErrToDo) {
      delete bar;
      delete twin;
      GTEST_SKIP() << "waits for ZYLSubdBar::Destroy";
    }
    EXPECT_EQ(raised, 0u);
    EXPECT_EQ(path.GetBars()->GetCount(), 0);
  }
}

TEST_F(SubdPaths, DumpListsTheBars) {
  const auto nodes = Nodes(2);
  ZYLSubdPath path;
  Fill(path, Ring(nodes));
  OutputCapture capture(ZYLKRNOutput::GetStandardOutput());
  path.Dump();
  EXPECT_EQ(capture.text.str(),
            " Path{0} Closed[1] NbBars[2] NbExt[2] NbIntBndy[0] NbInt[0]\n Bar[0]=0 Bar[1]=1\n");
}

}  // namespace
