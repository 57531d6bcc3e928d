// The objects of a volume's 3D graph, made by hand: bars and connectors
// linked both ways (and deleted in any order), super ids spread through
// simple connectors, the separation of a bar's connectors into twins over
// a table of connector configurations (manifold, same bar on both sides,
// equal super ids, not boundary), isolated cuttings, delayed connectors
// and their resolution, separable bars, the spreading of connected sets,
// the counts and positions of 3D paths. Every test ends with the bar and
// connector live counts back to 0.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubd3DBar.h"
#include "ZYLSubd3DConnector.h"
#include "ZYLSubd3DPath.h"
#include "ZYLSubdConnected3DBarSet.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLTopologyErrors.h"

namespace {

// Bars and connectors made by hand, deleted at the end unless the code
// under test deleted them (Release).
class HandGraph3D {
 public:
  HandGraph3D() = default;
  HandGraph3D(const HandGraph3D&) = delete;
  HandGraph3D& operator=(const HandGraph3D&) = delete;
  ~HandGraph3D() {
    for (ZYLSubd3DConnector* connector : _connectors) delete connector;
    for (ZYLSubd3DBar* bar : _bars) delete bar;
  }

  // A bar with both boundary flags false (internal) unless told otherwise.
  ZYLSubd3DBar* Bar(ZYLSubdBoolean external = ZYLSubdFalse, ZYLSubdBoolean internalBoundary = ZYLSubdFalse) {
    auto* bar = new ZYLSubd3DBar;
    bar->SetIsExternalBoundary(external);
    bar->SetIsInternalBoundary(internalBoundary);
    _bars.push_back(bar);
    return bar;
  }
  ZYLSubd3DBar* Adopt(ZYLSubd3DBar* bar) {
    _bars.push_back(bar);
    return bar;
  }
  ZYLSubd3DConnector* Adopt(ZYLSubd3DConnector* connector) {
    _connectors.push_back(connector);
    return connector;
  }
  // A connector with its left and right bars (either may be null).
  ZYLSubd3DConnector* Connector(ZYLSubd3DBar* left, ZYLSubd3DBar* right,
                                std::initializer_list<ZYLSubd3DBar*> cutting = {},
                                ZYLSubdBoolean boundary = ZYLSubdTrue) {
    auto* connector = Adopt(new ZYLSubd3DConnector);
    connector->SetIsBoundary(boundary);
    if (left) connector->SetLeft3DBar(left);
    if (right) connector->SetRight3DBar(right);
    for (ZYLSubd3DBar* bar : cutting) connector->AddCutting3DBar(bar);
    return connector;
  }
  void Release(ZYLSubd3DConnector* connector) { std::erase(_connectors, connector); }
  void Release(ZYLSubd3DBar* bar) { std::erase(_bars, bar); }

 private:
  std::vector<ZYLSubd3DConnector*> _connectors;
  std::vector<ZYLSubd3DBar*> _bars;
};

bool Holds(ZYLSubd3DBar* bar, ZYLSubd3DConnector* connector) {
  ZYLSubdArray3DConnectorP& connectors = bar->Get3DConnectors();
  for (int32_t i = 0; i < connectors.GetCount(); ++i)
    if (connectors[i] == connector) return true;
  return false;
}

class Subd3DGraphObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLSubd3DBar::ResetIdCounter();
    ZYLSubd3DBar::ResetLiveCount();
    ZYLSubd3DConnector::ResetIdCounter();
    ZYLSubd3DConnector::ResetLiveCount();
  }
  void TearDown() override {
    graph.reset();
    EXPECT_EQ(ZYLSubd3DBar::GetLiveCount(), 0);
    EXPECT_EQ(ZYLSubd3DConnector::GetLiveCount(), 0);
  }
  std::unique_ptr<HandGraph3D> graph = std::make_unique<HandGraph3D>();
};

// --- counters and links

TEST_F(Subd3DGraphObjects, IdsAndLiveCountsFollowTheObjects) {
  ZYLSubd3DBar* first = graph->Bar();
  ZYLSubd3DBar* second = graph->Bar();
  ZYLSubd3DConnector* connector = graph->Connector(first, second);
  EXPECT_EQ(first->GetId(), 0);
  EXPECT_EQ(second->GetId(), 1);
  EXPECT_EQ(connector->GetId(), 0);
  EXPECT_EQ(ZYLSubd3DBar::GetLiveCount(), 2);
  EXPECT_EQ(ZYLSubd3DConnector::GetLiveCount(), 1);
  EXPECT_EQ(first->GetSuperId(), -1);
  EXPECT_EQ(first->GetPosition(), ZYLSubdPosUnset);
  EXPECT_EQ(connector->IsNonManifold(), ZYLSubdFalse);
  EXPECT_EQ(connector->IsDelayedTwin(), ZYLSubdFalse);
}

// Either side may be deleted first: the other forgets it (ASan watches the
// rest).
TEST_F(Subd3DGraphObjects, BarsAndConnectorsDeletedInAnyOrderLeaveNoLink) {
  for (bool barsFirst : {true, false}) {
    SCOPED_TRACE(barsFirst ? "bars first" : "connector first");
    auto* left = new ZYLSubd3DBar;
    auto* cutting = new ZYLSubd3DBar;
    auto* connector = new ZYLSubd3DConnector;
    connector->SetLeft3DBar(left);
    connector->SetRight3DBar(left);
    connector->AddCutting3DBar(cutting);
    ASSERT_TRUE(Holds(left, connector));
    ASSERT_TRUE(Holds(cutting, connector));
    if (barsFirst) {
      delete left;
      delete cutting;
      EXPECT_EQ(connector->GetLeft3DBar(), nullptr);
      EXPECT_EQ(connector->GetRight3DBar(), nullptr);
      EXPECT_EQ(connector->GetCutting3DBars().GetCount(), 0);
      delete connector;
    } else {
      delete connector;
      EXPECT_EQ(left->Get3DConnectors().GetCount(), 0);
      EXPECT_EQ(cutting->Get3DConnectors().GetCount(), 0);
      delete left;
      delete cutting;
    }
  }
}

TEST_F(Subd3DGraphObjects, ConnectorLetsGoOfABarOnlyWhenItHasNoRoleLeft) {
  ZYLSubd3DBar* bar = graph->Bar();
  ZYLSubd3DBar* other = graph->Bar();
  ZYLSubd3DConnector* connector = graph->Connector(bar, bar, {bar});
  EXPECT_EQ(bar->Get3DConnectors().GetCount(), 1);
  connector->UnlinkLeft3DBar();
  EXPECT_TRUE(Holds(bar, connector));
  connector->RemoveCutting3DBar(bar);
  EXPECT_TRUE(Holds(bar, connector));
  connector->UnlinkRight3DBar();
  EXPECT_FALSE(Holds(bar, connector));
  // A bar replaced in its role is let go.
  connector->SetLeft3DBar(bar);
  connector->SetLeft3DBar(other);
  EXPECT_FALSE(Holds(bar, connector));
  EXPECT_TRUE(Holds(other, connector));
  connector->Unlink3DBars();
  EXPECT_FALSE(Holds(other, connector));
  // What is not there cannot be let go.
  EXPECT_EQ(RaisedId([&] { connector->UnlinkLeft3DBar(); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { connector->RemoveCutting3DBar(bar); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { connector->AddCutting3DBar(nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(connector->HasCutting3DBar(bar), ZYLSubdFalse);
  EXPECT_NO_THROW(connector->Unlink3DBars());
}

// --- super ids

TEST_F(Subd3DGraphObjects, MergeSuperIdTable) {
  struct Row {
    int32_t mine, its;
    int32_t mineAfter, itsAfter;  // -2: this bar's own id
  };
  constexpr int32_t ownId = -2;
  const Row rows[] = {{-1, -1, ownId, ownId}, {-1, 3, 3, 3}, {4, -1, 4, 4}, {4, 3, 4, 4}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.mine) + " with " + std::to_string(row.its));
    ZYLSubd3DBar* bar = graph->Bar();
    ZYLSubd3DBar* other = graph->Bar();
    bar->SetSuperId(row.mine);
    other->SetSuperId(row.its);
    bar->MergeSuperId(other);
    EXPECT_EQ(bar->GetSuperId(), row.mineAfter == ownId ? bar->GetId() : row.mineAfter);
    EXPECT_EQ(other->GetSuperId(), row.itsAfter == ownId ? bar->GetId() : row.itsAfter);
  }
  EXPECT_EQ(RaisedId([&] { graph->Bar()->MergeSuperId(nullptr); }), ZYLSubdErrAbort);
}

// b0 -c0- b1 -c1- b2 are joined by simple connectors; c2 is cut by b4 and
// c3 has a delayed father: the label stops at both.
TEST_F(Subd3DGraphObjects, SuperIdSpreadsThroughSimpleConnectorsOnly) {
  std::vector<ZYLSubd3DBar*> bars;
  for (int i = 0; i < 6; ++i) bars.push_back(graph->Bar(ZYLSubdTrue));
  graph->Connector(bars[0], bars[1]);
  graph->Connector(bars[1], bars[2]);
  graph->Connector(bars[2], bars[3], {bars[4]});
  ZYLSubd3DConnector* delayed = graph->Connector(bars[0], bars[5]);
  ZYLSubd3DConnector* father = graph->Connector(nullptr, nullptr);
  delayed->SetDelayedFather(father);
  bars[0]->PropagateSuperId(9);
  EXPECT_EQ(bars[0]->GetSuperId(), 9);
  EXPECT_EQ(bars[1]->GetSuperId(), 9);
  EXPECT_EQ(bars[2]->GetSuperId(), 9);
  EXPECT_EQ(bars[3]->GetSuperId(), -1);
  EXPECT_EQ(bars[4]->GetSuperId(), -1);
  EXPECT_EQ(bars[5]->GetSuperId(), -1);
  // Two labelled groups joined: the other group takes this one's label.
  bars[3]->SetSuperId(2);
  graph->Connector(bars[3], bars[5]);
  bars[0]->MergeSuperId(bars[3]);
  EXPECT_EQ(bars[3]->GetSuperId(), 9);
  EXPECT_EQ(bars[5]->GetSuperId(), 9);
}

// A long chain spreads without deep recursion.
TEST_F(Subd3DGraphObjects, SuperIdSpreadsAlongALongChain) {
  constexpr int chain = 100000;
  std::vector<ZYLSubd3DBar*> bars;
  bars.reserve(chain);
  for (int i = 0; i < chain; ++i) bars.push_back(graph->Bar(ZYLSubdTrue));
  for (int i = 0; i + 1 < chain; ++i) graph->Connector(bars[i], bars[i + 1]);
  bars[0]->PropagateSuperId(1);
  EXPECT_EQ(bars[chain - 1]->GetSuperId(), 1);
}

TEST_F(Subd3DGraphObjects, SimplifyMergesOnlyAcrossASimpleConnector) {
  ZYLSubd3DBar* left = graph->Bar(ZYLSubdTrue);
  ZYLSubd3DBar* right = graph->Bar(ZYLSubdTrue);
  ZYLSubd3DBar* cutting = graph->Bar();
  ZYLSubd3DConnector* cut = graph->Connector(left, right, {cutting});
  cut->Simplify();
  EXPECT_EQ(left->GetSuperId(), -1);
  ZYLSubd3DConnector* simple = graph->Connector(left, right);
  simple->Simplify();
  EXPECT_EQ(left->GetSuperId(), left->GetId());
  EXPECT_EQ(right->GetSuperId(), left->GetId());
}

// --- separation

TEST_F(Subd3DGraphObjects, TwinBarTakesSkinAndFalseFlags) {
  ZYLSubd3DBar* bar = graph->Bar(ZYLSubdTrue, ZYLSubdTrue);
  bar->SetIsUsed(ZYLSubdTrue);
  ZYLSubd3DBar* twin = graph->Adopt(bar->CreateTwin3DBar());
  EXPECT_EQ(twin->GetTwin3DBar(), bar);
  EXPECT_EQ(bar->GetTwin3DBar(), twin);
  EXPECT_EQ(twin->GetIntersectionSkin(), bar->GetIntersectionSkin());
  EXPECT_EQ(twin->IsUsed(), ZYLSubdFalse);
  EXPECT_EQ(twin->IsInternal(), ZYLSubdTrue);
  EXPECT_EQ(bar->IsExternalBoundary(), ZYLSubdTrue);
  // A twin deleted first leaves no link behind.
  graph->Release(twin);
  delete twin;
  EXPECT_EQ(bar->GetTwin3DBar(), nullptr);
}

// The bar b (internal, twin t) is separated; its connectors are the rows'.
// Connectors here have no scar, so a boundary connector that is kept
// orients the bar as 0 (taken as 1).
TEST_F(Subd3DGraphObjects, SeparationTable) {
  struct Row {
    const char* name;
    // Builds the connectors around b; answers how many should be kept.
    std::function<int(HandGraph3D&, ZYLSubd3DBar*)> build;
    uint32_t error;
  };
  const Row rows[] = {
      {"manifold",
       [](HandGraph3D& g, ZYLSubd3DBar* b) {
         g.Connector(g.Bar(ZYLSubdTrue), g.Bar(ZYLSubdTrue), {b});
         return 1;
       },
       0},
      {"two manifold",
       [](HandGraph3D& g, ZYLSubd3DBar* b) {
         g.Connector(g.Bar(ZYLSubdTrue), g.Bar(ZYLSubdTrue), {b});
         g.Connector(g.Bar(ZYLSubdTrue), g.Bar(ZYLSubdTrue), {b});
         return 2;
       },
       0},
      {"same bar on both sides",
       [](HandGraph3D& g, ZYLSubd3DBar* b) {
         ZYLSubd3DBar* side = g.Bar(ZYLSubdTrue);
         g.Connector(side, side, {b});
         return 0;
       },
       ZYLSubdErrAbort},
      {"equal super ids",
       [](HandGraph3D& g, ZYLSubd3DBar* b) {
         ZYLSubd3DBar* left = g.Bar(ZYLSubdTrue);
         ZYLSubd3DBar* right = g.Bar(ZYLSubdTrue);
         left->SetSuperId(7);
         right->SetSuperId(7);
         g.Connector(left, right, {b});
         return 0;
       },
       ZYLSubdErrAbort},
      {"one eliminated, one kept",
       [](HandGraph3D& g, ZYLSubd3DBar* b) {
         ZYLSubd3DBar* side = g.Bar(ZYLSubdTrue);
         g.Connector(side, side, {b});
         g.Connector(g.Bar(ZYLSubdTrue), g.Bar(ZYLSubdTrue), {b});
         return 1;
       },
       0},
      {"manifold, then one side only",
       [](HandGraph3D& g, ZYLSubd3DBar* b) {
         g.Connector(g.Bar(ZYLSubdTrue), g.Bar(ZYLSubdTrue), {b});
         g.Connector(g.Bar(ZYLSubdTrue), nullptr, {b});
         return 0;
       },
       ZYLSubdErrAbort},
      {"not boundary, no orientation",
       [](HandGraph3D& g, ZYLSubd3DBar* b) {
         g.Connector(nullptr, nullptr, {b}, ZYLSubdFalse);
         return 0;
       },
       ZYLSubdErrInvalidBoolean},
      {"boundary unknown",
       [](HandGraph3D& g, ZYLSubd3DBar* b) {
         g.Connector(nullptr, nullptr, {b}, ZYLSubdUnset);
         return 0;
       },
       ZYLSubdErrInvalidBoolean},
      {"bar is a side, not a cutting bar",
       [](HandGraph3D& g, ZYLSubd3DBar* b) {
         g.Connector(b, g.Bar(ZYLSubdTrue));
         return 0;
       },
       ZYLSubdErrAbort},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto local = std::make_unique<HandGraph3D>();
    ZYLSubd3DBar* bar = local->Bar();
    ZYLSubd3DBar* twin = local->Adopt(bar->CreateTwin3DBar());
    const int expectedKept = row.build(*local, bar);
    ZYLSubdArray3DConnectorP before;
    before.Concat(bar->Get3DConnectors());
    // What the list held before is the caller's: it is not separated.
    ZYLSubd3DConnector* prior = local->Connector(local->Bar(ZYLSubdTrue), local->Bar(ZYLSubdTrue));
    ZYLSubdArray3DConnectorP out;
    out.Add(prior);
    const uint32_t error = RaisedId([&] { bar->BuildTwin3DConnectors(out); });
    EXPECT_EQ(error, row.error);
    EXPECT_EQ(prior->GetLeft3DConnector(), nullptr);
    EXPECT_NE(prior->GetLeft3DBar(), nullptr);
    out.Remove(prior);
    // The twins made belong to the caller (the graph's list in a run); a
    // failed separation leaves none.
    for (int32_t i = 0; i < out.GetCount(); ++i) {
      if (row.error != 0) {
        EXPECT_EQ(out[i]->GetLeft3DConnector(), nullptr);
      }
      if (out[i]->GetLeft3DConnector()) local->Adopt(out[i]->GetLeft3DConnector());
      if (out[i]->GetRight3DConnector()) local->Adopt(out[i]->GetRight3DConnector());
    }
    if (row.error != 0) continue;
    ASSERT_EQ(out.GetCount(), expectedKept);
    for (int32_t i = 0; i < out.GetCount(); ++i) {
      ZYLSubd3DConnector* kept = out[i];
      ZYLSubd3DConnector* left = kept->GetLeft3DConnector();
      ZYLSubd3DConnector* right = kept->GetRight3DConnector();
      ASSERT_NE(left, nullptr);
      ASSERT_NE(right, nullptr);
      // The separated connector holds nothing; its sides went to the twins
      // with the bar on the right twin's left and its twin on the left
      // twin's right.
      EXPECT_EQ(kept->GetLeft3DBar(), nullptr);
      EXPECT_EQ(kept->GetRight3DBar(), nullptr);
      EXPECT_EQ(kept->GetCutting3DBars().GetCount(), 0);
      EXPECT_EQ(right->GetLeft3DBar(), bar);
      EXPECT_EQ(left->GetRight3DBar(), twin);
      EXPECT_NE(left->GetLeft3DBar(), nullptr);
      EXPECT_NE(right->GetRight3DBar(), nullptr);
      EXPECT_EQ(left->IsBoundary(), ZYLSubdTrue);
      EXPECT_EQ(right->IsBoundary(), ZYLSubdTrue);
      EXPECT_FALSE(Holds(bar, kept));
      EXPECT_TRUE(Holds(bar, right));
      EXPECT_TRUE(Holds(twin, left));
    }
    // Eliminated connectors hold nothing at all.
    for (int32_t i = 0; i < before.GetCount(); ++i) {
      ZYLSubd3DConnector* connector = before[i];
      bool kept = false;
      for (int32_t k = 0; k < out.GetCount(); ++k) kept = kept || out[k] == connector;
      if (kept) continue;
      EXPECT_EQ(connector->GetLeft3DBar(), nullptr);
      EXPECT_EQ(connector->GetRight3DBar(), nullptr);
      EXPECT_EQ(connector->GetCutting3DBars().GetCount(), 0);
    }
  }
}

TEST_F(Subd3DGraphObjects, SeparationNeedsATwin) {
  ZYLSubd3DBar* bar = graph->Bar();
  ZYLSubdArray3DConnectorP out;
  EXPECT_EQ(RaisedId([&] { bar->BuildTwin3DConnectors(out); }), ZYLSubdErrLinkBroken);
}

TEST_F(Subd3DGraphObjects, TwinConnectorsNeedBothSidesOrNone) {
  ZYLSubd3DConnector* lopsided = graph->Connector(graph->Bar(ZYLSubdTrue), nullptr);
  EXPECT_EQ(RaisedId([&] { lopsided->CreateTwinConnectors(); }), ZYLSubdErrAbort);
  EXPECT_EQ(lopsided->GetLeft3DConnector(), nullptr);
  ZYLSubd3DConnector* bare = graph->Connector(nullptr, nullptr);
  bare->CreateTwinConnectors();
  graph->Adopt(bare->GetLeft3DConnector());
  graph->Adopt(bare->GetRight3DConnector());
  EXPECT_EQ(bare->GetLeft3DConnector()->IsBoundary(), ZYLSubdTrue);
  // Twice would lose the first twins.
  EXPECT_EQ(RaisedId([&] { bare->CreateTwinConnectors(); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { bare->MatchConnectorsAndBars(graph->Bar()); }), ZYLSubdErrLinkBroken);
}

// --- isolated cuttings

TEST_F(Subd3DGraphObjects, IsolatedCuttingTable) {
  struct Row {
    const char* name;
    std::function<ZYLSubd3DBar*(HandGraph3D&)> build;
    ZYLSubdBoolean expected;
  };
  const Row rows[] = {
      {"lone connector between lone bars",
       [](HandGraph3D& g) {
         ZYLSubd3DBar* q = g.Bar();
         g.Connector(g.Bar(ZYLSubdTrue), g.Bar(ZYLSubdTrue), {q});
         return q;
       },
       ZYLSubdTrue},
      {"a side bar meets another connector",
       [](HandGraph3D& g) {
         ZYLSubd3DBar* q = g.Bar();
         ZYLSubd3DBar* left = g.Bar(ZYLSubdTrue);
         g.Connector(left, g.Bar(ZYLSubdTrue), {q});
         g.Connector(left, g.Bar(ZYLSubdTrue));
         return q;
       },
       ZYLSubdFalse},
      {"no right bar",
       [](HandGraph3D& g) {
         ZYLSubd3DBar* q = g.Bar();
         g.Connector(g.Bar(ZYLSubdTrue), nullptr, {q});
         return q;
       },
       ZYLSubdFalse},
      {"two connectors",
       [](HandGraph3D& g) {
         ZYLSubd3DBar* q = g.Bar();
         g.Connector(g.Bar(ZYLSubdTrue), g.Bar(ZYLSubdTrue), {q});
         g.Connector(g.Bar(ZYLSubdTrue), g.Bar(ZYLSubdTrue), {q});
         return q;
       },
       ZYLSubdFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.build(*graph)->IsIsolatedCutting(), row.expected);
  }
}

// --- delayed connectors

// The delayed connector k (cut by q) has twins l and r; sets are given to
// k, l and r by the rows.
TEST_F(Subd3DGraphObjects, DelayedConnectorTable) {
  ZYLSubdConnected3DBarSet first, second;
  enum Who { First, Second, None };
  struct Row {
    const char* name;
    Who own, left, right;
    uint32_t error;
    bool transferredLeft, transferredRight;
  };
  const Row rows[] = {
      {"twins apart, own on the left", First, First, Second, 0, true, false},
      {"twins apart, own on the right", Second, First, Second, 0, false, true},
      {"twins together", First, First, First, 0, false, false},
      {"own set neither twin's", None, First, Second, ZYLSubdErrAbort, false, false},
      {"a twin without set", First, First, None, ZYLSubdErrAbort, false, false},
  };
  auto setOf = [&](Who who) { return who == First ? &first : who == Second ? &second : nullptr; };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto local = std::make_unique<HandGraph3D>();
    ZYLSubd3DBar* q = local->Bar();
    ZYLSubd3DConnector* k = local->Connector(nullptr, nullptr, {q});
    k->CreateTwinConnectors();
    ZYLSubd3DConnector* left = local->Adopt(k->GetLeft3DConnector());
    ZYLSubd3DConnector* right = local->Adopt(k->GetRight3DConnector());
    k->SetDelayed();
    left->SetFather(k);
    right->SetFather(k);
    k->SetC3bs(setOf(row.own));
    left->SetC3bs(setOf(row.left));
    right->SetC3bs(setOf(row.right));
    EXPECT_EQ(q->HasDelayedConnector(), ZYLSubdTrue);
    const uint32_t error = RaisedId([&] { q->RemoveDelayedConnectors(); });
    EXPECT_EQ(error, row.error);
    const bool transferred = row.transferredLeft || row.transferredRight;
    if (transferred) local->Release(k);
    if (row.error != 0) continue;
    ZYLSubd3DConnector* target = row.transferredLeft ? left : right;
    if (transferred) {
      // k is gone: q is cut at the twin on its set's side, and the twins
      // forgot their father.
      EXPECT_EQ(q->Get3DConnectors().GetCount(), 1);
      EXPECT_TRUE(Holds(q, target));
      EXPECT_EQ(target->HasCutting3DBar(q), ZYLSubdTrue);
      EXPECT_EQ(left->GetDelayedFather(), nullptr);
      EXPECT_EQ(right->GetDelayedFather(), nullptr);
      EXPECT_EQ(q->HasDelayedConnector(), ZYLSubdFalse);
    } else {
      EXPECT_TRUE(Holds(q, k));
      EXPECT_EQ(left->GetDelayedFather(), k);
    }
  }
}

TEST_F(Subd3DGraphObjects, DelayedTwinAnswers) {
  ZYLSubd3DConnector* plain = graph->Connector(nullptr, nullptr);
  EXPECT_EQ(plain->ResolveDelayedTwin(), ZYLSubd3DConnector::ResolvedSettled);
  plain->SetIsDelayedTwin(ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { plain->ResolveDelayedTwin(); }), ZYLSubdErrAbort);
  plain->SetIsDelayedTwin(ZYLSubdUnset);
  EXPECT_EQ(RaisedId([&] { plain->ResolveDelayedTwin(); }), ZYLSubdErrInvalidBoolean);
  // A connector with a side bar transfers nothing.
  ZYLSubd3DConnector* sided = graph->Connector(graph->Bar(ZYLSubdTrue), nullptr);
  EXPECT_EQ(RaisedId([&] { sided->TransferTo(plain); }), ZYLSubdErrAbort);
}

// --- separable bars

// q (internal) cuts c0 and c1; the rows change what surrounds it.
TEST_F(Subd3DGraphObjects, SeparableBarTable) {
  ZYLSubdConnected3DBarSet set, other;
  struct Row {
    const char* name;
    bool loneSide;        // c1's left bar has no other connector
    bool secondCutting;   // c0 is also cut by another bar
    bool external;        // q is not internal
    bool foreignSet;      // q lies in another set
    int32_t answer;
    bool found;
    uint32_t error;
  };
  const Row rows[] = {
      {"sides meet elsewhere", false, false, false, false, 2, false, 0},
      {"a lone side", true, false, false, false, 2, true, 0},
      {"two cutting bars", true, true, false, false, 0, false, 0},
      {"external bar", true, false, true, false, 0, false, 0},
      {"bar of another set", true, false, false, true, 0, false, ZYLSubdErrAbort},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto local = std::make_unique<HandGraph3D>();
    ZYLSubd3DBar* q = local->Bar(row.external ? ZYLSubdTrue : ZYLSubdFalse);
    q->SetC3bs(row.foreignSet ? &other : &set);
    // Sides that meet another connector each (a ring of four around q).
    std::vector<ZYLSubd3DBar*> sides;
    for (int i = 0; i < 4; ++i) sides.push_back(local->Bar(ZYLSubdTrue));
    ZYLSubd3DConnector* c0 = row.secondCutting ? local->Connector(sides[0], sides[1], {q, local->Bar()})
                                               : local->Connector(sides[0], sides[1], {q});
    local->Connector(sides[2], sides[3], {q});
    local->Connector(sides[0], sides[3]);
    if (!row.loneSide) local->Connector(sides[1], sides[2]);
    c0->SetC3bs(&set);
    ZYLSubd3DBar* found = nullptr;
    int32_t answer = -1;
    EXPECT_EQ(RaisedId([&] { answer = c0->AnalyseSeparation(found); }), row.error);
    if (row.error != 0) continue;
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(found, row.found ? q : nullptr);
  }
  ZYLSubd3DConnector* setless = graph->Connector(nullptr, nullptr);
  ZYLSubd3DBar* found = nullptr;
  EXPECT_EQ(RaisedId([&] { setless->FindSeparableBar(found); }), ZYLSubdErrAbort);
}

// --- connected sets

TEST_F(Subd3DGraphObjects, ConnectorsTakeTheSetOfTheirBars) {
  ZYLSubdConnected3DBarSet set, foreign;
  ZYLSubd3DBar* a = graph->Bar(ZYLSubdTrue);
  ZYLSubd3DBar* b = graph->Bar(ZYLSubdTrue);
  ZYLSubd3DBar* c = graph->Bar();
  for (ZYLSubd3DBar* bar : {a, b, c}) bar->SetC3bs(&set);
  ZYLSubd3DConnector* ab = graph->Connector(a, b, {c});
  ZYLSubd3DConnector* father = graph->Connector(nullptr, nullptr);
  ZYLSubd3DConnector* delayed = graph->Connector(a, nullptr);
  delayed->SetDelayedFather(father);
  // Bars already in the set are not entered again: bc stays out.
  ZYLSubd3DConnector* bc = graph->Connector(b, c);
  a->PropagateC3bs(nullptr);
  EXPECT_EQ(ab->GetC3bs(), &set);
  EXPECT_EQ(delayed->GetC3bs(), &set);
  EXPECT_EQ(bc->GetC3bs(), nullptr);
  EXPECT_EQ(father->GetC3bs(), nullptr);
  // A connector of a third set is a broken graph.
  ZYLSubd3DConnector* stray = graph->Connector(a, nullptr);
  stray->SetC3bs(&foreign);
  EXPECT_EQ(RaisedId([&] { a->PropagateC3bs(nullptr); }), ZYLSubdErrAbort);
  // A bar with no set has nothing to spread.
  EXPECT_EQ(RaisedId([&] { graph->Bar()->PropagateC3bs(nullptr); }), ZYLSubdErrAbort);
}

// The sets' own Add3DBar and Remove3DBar move the bars.
TEST_F(Subd3DGraphObjects, SetSpreadsThroughTheGraphAndAbsorbsAnother) {
  ZYLSubdConnected3DBarSet set, absorbed;
  ZYLSubd3DBar* a = graph->Bar(ZYLSubdTrue);
  ZYLSubd3DBar* b = graph->Bar(ZYLSubdTrue);
  ZYLSubd3DBar* c = graph->Bar();
  ZYLSubd3DBar* d = graph->Bar(ZYLSubdTrue);
  graph->Connector(a, b, {c});
  ZYLSubd3DConnector* bd = graph->Connector(b, d);
  if (RaisedId([&] { absorbed.Add3DBar(d); }) == ZYLSubdErrToDo) GTEST_SKIP() << "the sets' Add3DBar is not written yet";
  bd->SetC3bs(&absorbed);
  set.Add3DBar(a);
  a->PropagateC3bs(&absorbed);
  for (ZYLSubd3DBar* bar : {a, b, c, d}) EXPECT_EQ(bar->GetC3bs(), &set);
  EXPECT_EQ(bd->GetC3bs(), &set);
  EXPECT_EQ(absorbed.Get3DBars()->GetCount(), 0);
}

TEST_F(Subd3DGraphObjects, TwinConnectorBySetTable) {
  ZYLSubdConnected3DBarSet first, second, third;
  ZYLSubd3DConnector* connector = graph->Connector(nullptr, nullptr);
  EXPECT_EQ(RaisedId([&] { connector->RetrieveTwin3DConnectorByC3bs(&first); }), ZYLSubdErrLinkBroken);
  connector->CreateTwinConnectors();
  ZYLSubd3DConnector* left = graph->Adopt(connector->GetLeft3DConnector());
  ZYLSubd3DConnector* right = graph->Adopt(connector->GetRight3DConnector());
  left->SetC3bs(&first);
  right->SetC3bs(&second);
  EXPECT_EQ(connector->RetrieveTwin3DConnectorByC3bs(&first), left);
  EXPECT_EQ(connector->RetrieveTwin3DConnectorByC3bs(&second), right);
  EXPECT_EQ(RaisedId([&] { connector->RetrieveTwin3DConnectorByC3bs(&third); }), ZYLSubdErrAbort);
  right->SetC3bs(&first);
  OutputCapture capture(ZYLKRNOutput::GetStandardOutput());
  EXPECT_EQ(RaisedId([&] { connector->RetrieveTwin3DConnectorByC3bs(&first); }), ZYLSubdErrAbort);
  EXPECT_NE(capture.text.str().find("WARNING : _Left3DConnectorCbs == _Right3DConnectorCbs"), std::string::npos);
}

// --- positions and geometry

TEST_F(Subd3DGraphObjects, PositionGoesToTheTwinUnlessOpposite) {
  ZYLSubd3DBar* bar = graph->Bar();
  ZYLSubd3DBar* twin = graph->Adopt(bar->CreateTwin3DBar());
  bar->SetPosition(ZYLSubdPosIn);
  bar->PropagatePositionToTwin();
  EXPECT_EQ(twin->GetPosition(), ZYLSubdPosIn);
  bar->SetPosition(ZYLSubdPosOut);
  EXPECT_EQ(RaisedId([&] { bar->PropagatePositionToTwin(); }), ZYLSubdErrInvalidPosition);
  EXPECT_EQ(twin->GetPosition(), ZYLSubdPosIn);
  EXPECT_NO_THROW(graph->Bar()->PropagatePositionToTwin());
}

TEST_F(Subd3DGraphObjects, GeometryNeedsASkinOrAScar) {
  ZYLMathPoint point;
  EXPECT_EQ(RaisedId([&] { graph->Bar()->EvaluateGeometricalMiddle(point); }), ZYLSubdErrLinkBroken);
  ZYLSubd3DConnector* connector = graph->Connector(nullptr, nullptr);
  EXPECT_EQ(RaisedId([&] { connector->EvaluateGeometricalMiddle(point); }), ZYLSubdErrAbort);
  EXPECT_EQ(connector->RetrieveOriVs3DBar(graph->Bar()), ZYLSubdUndetermined);
  EXPECT_EQ(RaisedId([&] { graph->Bar()->RetrieveOriVsIntersectionSkin(nullptr); }), ZYLSubdErrAbort);
}

// Against its skin the bar is the skin's orientation, its twin the
// opposite; against a face shared by the skin, times the face's.
TEST_F(Subd3DGraphObjects, OrientationAgainstSkinAndFace) {
  auto skin = std::make_unique<ZYLSubdIntersectionSkin>();
  ZYLSubd3DBar* bar = graph->Bar();
  ZYLSubd3DBar* twin = graph->Adopt(bar->CreateTwin3DBar());
  ZYLSubd3DBar* stranger = graph->Bar();
  if (RaisedId([&] { skin->Link3DBar(bar, ZYLSubdFalse); }) == ZYLSubdErrToDo)
    GTEST_SKIP() << "the skins' Link3DBar is not written yet";
  EXPECT_EQ(bar->RetrieveOriVsIntersectionSkin(skin.get()), ZYLSubdFalse);
  EXPECT_EQ(twin->RetrieveOriVsIntersectionSkin(skin.get()), ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { stranger->RetrieveOriVsIntersectionSkin(skin.get()); }), ZYLSubdErrAbort);
  ZYLSubdBoundingFace face;
  face.SetShared(skin.get());
  face.SetOriVsShared(ZYLSubdFalse);
  EXPECT_EQ(bar->RetrieveOriVsBoundingFace(&face), ZYLSubdTrue);
  EXPECT_EQ(twin->RetrieveOriVsBoundingFace(&face), ZYLSubdFalse);
  face.SetOriVsShared(ZYLSubdUnset);
  EXPECT_EQ(bar->RetrieveOriVsBoundingFace(&face), ZYLSubdUnset);
  face.SetShared(nullptr);
  bar->Destroy();
  EXPECT_EQ(skin->Get3DBar(), nullptr);
  EXPECT_EQ(bar->GetIntersectionSkin(), nullptr);
}

TEST_F(Subd3DGraphObjects, ConnectorDump) {
  ZYLSubd3DBar* left = graph->Bar(ZYLSubdTrue);
  ZYLSubd3DBar* cutting = graph->Bar();
  ZYLSubd3DConnector* connector = graph->Connector(left, nullptr, {cutting}, ZYLSubdFalse);
  connector->SetIsDelayedTwin(ZYLSubdTrue);
  OutputCapture capture(ZYLKRNOutput::GetStandardOutput());
  connector->SubdDump();
  const std::string text = capture.text.str();
  EXPECT_NE(text.find("  ZYLSubd3DConnector : {0}"), std::string::npos) << text;
  EXPECT_NE(text.find("     Left3DBar       = {0}, IS = {-1}"), std::string::npos) << text;
  EXPECT_NE(text.find("     Right3DBar      = NULL"), std::string::npos) << text;
  EXPECT_NE(text.find("        3DBar[1] = {1}, IS = {-1}"), std::string::npos) << text;
  EXPECT_NE(text.find("     NbScarEdges     = 0"), std::string::npos) << text;
  EXPECT_NE(text.find("     IsBoundary            = {-1}"), std::string::npos) << text;
  EXPECT_NE(text.find("     DelayedTwin            = {1}"), std::string::npos) << text;
}

// --- 3D paths

TEST_F(Subd3DGraphObjects, PathCountsTable) {
  struct Row {
    ZYLSubdBoolean external, internalBoundary;
    int32_t externalCount, internalCount, internalBoundaryCount;
    uint32_t error;
  };
  const Row rows[] = {
      {ZYLSubdTrue, ZYLSubdUnset, 1, 0, 0, 0},
      {ZYLSubdFalse, ZYLSubdFalse, 0, 1, 0, 0},
      {ZYLSubdFalse, ZYLSubdTrue, 0, 1, 1, 0},
      {ZYLSubdFalse, ZYLSubdUnset, 0, 1, 0, ZYLSubdErrInvalidBoolean},
      {ZYLSubdUnset, ZYLSubdFalse, 0, 0, 0, ZYLSubdErrInvalidBoolean},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.external) + "/" + std::to_string(row.internalBoundary));
    ZYLSubd3DPath path;
    ZYLSubd3DBar* bar = graph->Bar(row.external, row.internalBoundary);
    EXPECT_EQ(RaisedId([&] { path.Add3DBar(bar); }), row.error);
    EXPECT_EQ(path.Get3DBars().GetCount(), 1);
    EXPECT_EQ(path.GetExternalCount(), row.externalCount);
    EXPECT_EQ(path.GetInternalCount(), row.internalCount);
    EXPECT_EQ(path.GetInternalBoundaryCount(), row.internalBoundaryCount);
    path.SetAllExternal();
    EXPECT_EQ(path.HasExternalBars(), ZYLSubdTrue);
    EXPECT_EQ(path.HasInternalBars(), ZYLSubdFalse);
    EXPECT_EQ(bar->IsExternalBoundary(), ZYLSubdTrue);
  }
}

TEST_F(Subd3DGraphObjects, PathRecountsAfterFlagsChange) {
  ZYLSubd3DPath path;
  ZYLSubd3DBar* first = graph->Bar(ZYLSubdFalse, ZYLSubdTrue);
  ZYLSubd3DBar* second = graph->Bar(ZYLSubdFalse, ZYLSubdTrue);
  path.Add3DBar(first);
  path.Add3DBar(second);
  EXPECT_EQ(path.AllBarsAreInternalBoundary(), ZYLSubdTrue);
  second->SetIsExternalBoundary(ZYLSubdTrue);
  path.RecountBars();
  EXPECT_EQ(path.GetExternalCount(), 1);
  EXPECT_EQ(path.GetInternalCount(), 1);
  EXPECT_EQ(path.AllBarsAreInternalBoundary(), ZYLSubdFalse);
  EXPECT_EQ(path.HasInternalBoundaryBars(), ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { path.Add3DBar(nullptr); }), ZYLSubdErrAbort);
}

TEST_F(Subd3DGraphObjects, PathPositionsWithoutBarsOrWithABadFlag) {
  auto path = std::make_unique<ZYLSubd3DPath>();
  ZYLSubd3DPath empty;
  EXPECT_EQ(path->CalculatePositionOfPath(&empty), ZYLSubdPosUnknown);
  EXPECT_EQ(RaisedId([&] { path->CalculatePositionOfPath(nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { path->CalculatePosition(graph->Bar(), ZYLSubdFalse); }), ZYLSubdErrInvalidBoolean);
  EXPECT_EQ(RaisedId([&] { path->Export3DBarFaces(nullptr); }), ZYLSubdErrAbort);
}

// The path's bars go with Destroy3DBars, each once; the connectors that
// named them forget them.
TEST_F(Subd3DGraphObjects, PathDestroysItsBarsOnce) {
  auto* path = new ZYLSubd3DPath;
  ZYLSubd3DBar* kept = graph->Bar(ZYLSubdTrue);
  auto* first = new ZYLSubd3DBar;
  auto* second = new ZYLSubd3DBar;
  first->SetIsExternalBoundary(ZYLSubdTrue);
  second->SetIsExternalBoundary(ZYLSubdTrue);
  path->Add3DBar(first);
  path->Add3DBar(second);
  ZYLSubd3DConnector* connector = graph->Connector(first, second, {kept});
  EXPECT_EQ(ZYLSubd3DBar::GetLiveCount(), 3);
  path->Destroy3DBars();
  EXPECT_EQ(ZYLSubd3DBar::GetLiveCount(), 1);
  EXPECT_EQ(path->Get3DBars().GetCount(), 0);
  EXPECT_EQ(connector->GetLeft3DBar(), nullptr);
  EXPECT_EQ(connector->GetRight3DBar(), nullptr);
  EXPECT_EQ(connector->HasCutting3DBar(kept), ZYLSubdTrue);
  delete path;
}

// A bar whose Destroy fails (its skin holds another bar) is deleted all
// the same, and so are the bars after it; the first failure goes on.
TEST_F(Subd3DGraphObjects, PathDeletesEveryBarWhenADestroyFails) {
  auto skin = std::make_unique<ZYLSubdIntersectionSkin>();
  ZYLSubd3DBar* holder = graph->Bar();
  const bool linked = RaisedId([&] { skin->Link3DBar(holder, ZYLSubdTrue); }) == 0;
  auto path = std::make_unique<ZYLSubd3DPath>();
  for (int i = 0; i < 3; ++i) {
    auto* bar = new ZYLSubd3DBar;
    bar->SetIsExternalBoundary(ZYLSubdTrue);
    bar->SetIntersectionSkin(skin.get());
    path->Add3DBar(bar);
  }
  EXPECT_EQ(RaisedId([&] { path->Destroy3DBars(); }), linked ? ZYLSubdErrLinkBroken : ZYLSubdErrToDo);
  EXPECT_EQ(ZYLSubd3DBar::GetLiveCount(), 1);
  EXPECT_EQ(path->Get3DBars().GetCount(), 0);
}

// A composite shell whose building fails is not kept: nothing pooled is
// left, and the error goes on.
TEST_F(Subd3DGraphObjects, FailedCompositeBuildLeavesNothing) {
  const PoolCounts before = PoolLiveCounts();
  {
    ZYLSubd3DPath path;
    path.Add3DBar(graph->Bar(ZYLSubdTrue));
    const uint32_t error = RaisedId([&] { path.GetCompositeShell(); });
    if (error == 0) {
      // The composite shells are built: the path owns the one it made.
      EXPECT_NE(path.GetCompositeShell(), nullptr);
    } else {
      EXPECT_NE(error, 0u);
    }
  }
  EXPECT_EQ(PoolsChangedSince(before), "");
}

// --- connectors on the scar of a cube

// The unit cube whose faces' edge curves are the scar: each cube edge has
// one edge curve in each of its two faces' loops.
class Subd3DConnectorScar : public CubeTest {
 protected:
  void SetUp() override {
    CubeTest::SetUp();
    ZYLSubd3DBar::ResetLiveCount();
    ZYLSubd3DConnector::ResetLiveCount();
  }
  void TearDown() override {
    EXPECT_EQ(ZYLSubd3DBar::GetLiveCount(), 0);
    EXPECT_EQ(ZYLSubd3DConnector::GetLiveCount(), 0);
    CubeTest::TearDown();
  }
  // The edge curve of cube edge e in the loop of cube face f.
  ZYLSubdEdgeCurve* CurveIn(int e, int f) {
    return dynamic_cast<ZYLSubdEdgeCurve*>(cube->edges[e]->GetSubdEdge(cube->faces[f], 2));
  }
  // The faces of cube edge e (the two whose loops use it).
  std::vector<int> FacesOf(int e) {
    std::vector<int> found;
    for (int f = 0; f < 6; ++f)
      if (CurveIn(e, f)) found.push_back(f);
    return found;
  }
  // Both edge curves of cube edge e, made twin edge curves.
  std::vector<ZYLSubdEdgeCurve*> TwinCurves(int e) {
    std::vector<ZYLSubdEdgeCurve*> curves;
    for (int f : FacesOf(e)) {
      ZYLSubdEdgeCurve* curve = CurveIn(e, f);
      curve->BecomeTwin();
      curves.push_back(curve);
    }
    return curves;
  }
};

TEST_F(Subd3DConnectorScar, CubeEdgesHaveAnEdgeCurveInEachFace) {
  for (int e = 0; e < 12; ++e) EXPECT_EQ(FacesOf(e).size(), 2u) << e;
}

// The middle of a scar is the middle of its edge at index count / 2.
TEST_F(Subd3DConnectorScar, MiddleIsTheMiddleOfTheMiddleScarEdge) {
  for (int count = 1; count <= 4; ++count) {
    SCOPED_TRACE(count);
    ZYLSubd3DConnector connector;
    for (int e = 0; e < count; ++e) connector.AddScarEdge(CurveIn(e, FacesOf(e)[0]));
    ZYLMathPoint point, expected;
    connector.EvaluateGeometricalMiddle(point);
    CurveIn(count / 2, FacesOf(count / 2)[0])->EvaluateGeometricalMiddle(0.5, expected);
    EXPECT_NEAR(point.GetX(), expected.GetX(), 1e-12);
    EXPECT_NEAR(point.GetY(), expected.GetY(), 1e-12);
    EXPECT_NEAR(point.GetZ(), expected.GetZ(), 1e-12);
  }
}

// Destroy frees the edge curves of its scar edges' concrete edges that
// point to it; one pointing to another connector stops it before any
// change.
TEST_F(Subd3DConnectorScar, DestroyReleasesTheScarUnlessAnotherConnectorHoldsIt) {
  std::vector<ZYLSubdEdgeCurve*> first = TwinCurves(0);
  std::vector<ZYLSubdEdgeCurve*> second = TwinCurves(1);
  ZYLSubd3DConnector connector, other;
  connector.AddScarEdge(first[0]);
  connector.AddScarEdge(second[0]);
  for (ZYLSubdEdgeCurve* curve : first) curve->Set3DConnector(&connector);
  second[0]->Set3DConnector(&connector);
  second[1]->Set3DConnector(&other);
  EXPECT_EQ(RaisedId([&] { connector.Destroy(); }), ZYLSubdErrLinkBroken);
  for (ZYLSubdEdgeCurve* curve : first) EXPECT_EQ(curve->Get3DConnector(), &connector);
  second[1]->Set3DConnector(nullptr);
  // A delayed twin forgets its father.
  connector.CreateTwinConnectors();
  std::unique_ptr<ZYLSubd3DConnector> left(connector.GetLeft3DConnector());
  std::unique_ptr<ZYLSubd3DConnector> right(connector.GetRight3DConnector());
  left->SetFather(&connector);
  EXPECT_EQ(left->GetScarEdges().GetCount(), 2);
  connector.Destroy();
  for (ZYLSubdEdgeCurve* curve : first) EXPECT_EQ(curve->Get3DConnector(), nullptr);
  for (ZYLSubdEdgeCurve* curve : second) EXPECT_EQ(curve->Get3DConnector(), nullptr);
  EXPECT_EQ(left->GetDelayedFather(), nullptr);
  for (int e : {0, 1})
    for (int f : FacesOf(e)) CurveIn(e, f)->SetTwinData(nullptr);
}

// The top face (1) is one skin; the other faces belong to skin A or B by
// the rows. The connector started on an edge of the top takes the edges of
// the top whose edge curves meet the same two skins: the whole ring when
// every other face is A, the two edges along faces 2 and 4 otherwise (an
// open chain: the walk goes on backward from its start).
TEST_F(Subd3DConnectorScar, ScarWalkTable) {
  constexpr int top = 1;
  struct Row {
    const char* name;
    bool inA[6];
    int start;     // a face next to the top where the walk starts
    int expected;  // edges collected
  };
  const Row rows[] = {
      {"closed ring", {true, false, true, true, true, true}, 3, 4},
      {"open chain from its first edge", {false, false, true, false, true, false}, 2, 2},
      {"open chain from its second edge", {false, false, true, false, true, false}, 4, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto topSkin = std::make_unique<ZYLSubdIntersectionSkin>();
    auto a = std::make_unique<ZYLSubdIntersectionSkin>();
    auto b = std::make_unique<ZYLSubdIntersectionSkin>();
    std::vector<int> ring;
    int startEdge = -1;
    for (int e = 0; e < 12; ++e) {
      std::vector<int> faces = FacesOf(e);
      if (faces[0] != top && faces[1] != top) continue;
      ring.push_back(e);
      for (int f : faces) {
        ZYLSubdEdgeCurve* curve = CurveIn(e, f);
        curve->BecomeTwin();
        curve->GetTwinData()->SetShared(f == top ? topSkin.get() : row.inA[f] ? a.get() : b.get());
        if (f == row.start) startEdge = e;
      }
    }
    ASSERT_EQ(ring.size(), 4u);
    ASSERT_GE(startEdge, 0);
    ZYLSubd3DConnector connector;
    const uint32_t error = RaisedId([&] { connector.LinkScarEdges(CurveIn(startEdge, top)); });
    if (error == 0) {
      EXPECT_EQ(connector.GetScarEdges().GetCount(), row.expected);
      int linked = 0;
      for (int e : ring)
        if (CurveIn(e, top)->Get3DConnector() == &connector) ++linked;
      EXPECT_EQ(linked, row.expected);
      connector.Destroy();
    }
    for (int e : ring)
      for (int f : FacesOf(e)) CurveIn(e, f)->SetTwinData(nullptr);
    if (error == ZYLSubdErrToDo) GTEST_SKIP() << "the edge curves' Link3DConnector is not written yet";
    EXPECT_EQ(error, 0u);
  }
}

TEST_F(Subd3DConnectorScar, ScarWalkNeedsAConcreteEdge) {
  ZYLSubd3DConnector connector;
  ZYLSubdEdgeCurve loose;
  // The incident skins are looked for first, and they need the edge.
  EXPECT_EQ(RaisedId([&] { connector.LinkScarEdges(&loose); }), ZYLSubdErrLinkBroken);
  EXPECT_EQ(RaisedId([&] { connector.LinkScarEdges(nullptr); }), ZYLSubdErrAbort);
}

}  // namespace
