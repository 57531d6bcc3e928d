// The removal of a face graph's intermediate connectors in one go
// (ZYLSubdBarMerges) against the connectors' own RemoveIntermediate one
// after another, on graphs of cutting-edge bar pairs laid on the edges of
// a polygon square: open chains taken in order, backwards and shuffled, a
// star of chains around a node, closed chains. Both must leave the same
// bars (by id), with the same ends, twins and edges in the same order,
// and every concrete edge linked to the same bar with the same
// orientation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "TestSubdFaceCutFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXDomain.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdBarMerges.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdEdge.h"
#include "ZYLTopologyErrors.h"

namespace {

// What the graph shows once its connectors are removed.
struct BarState {
  int32_t start, end, twin;
  std::vector<int32_t> edges;
  bool operator==(const BarState&) const = default;
};
struct GraphState {
  std::vector<int32_t> answers;
  std::map<int32_t, BarState> bars;
  // Per edge: the id of the bar its concrete edge names, and the code.
  std::vector<std::pair<int32_t, int32_t>> links;
  bool operator==(const GraphState&) const = default;
};

enum class Shape { Chain, Star, Cycle };
enum class MergeOrder { Forward, Backward, Shuffled };

struct MergesCase {
  const char* name;
  Shape shape;
  MergeOrder order;
};

class SubdBarMergesTest : public ::testing::TestWithParam<MergesCase> {
 protected:
  static constexpr int32_t PerSide = 10;
  static constexpr int32_t StarArms = 3;

  void SetUp() override {
    cut.NewFace({SubdFaceCutPolygonSquare(PerSide)});
    ZYLCXEdgeDomain* loop = cut.face->GetDomains()[0]->CastToLoop();
    ZYLSubdBoundingEdge* use = loop->GetFirstEdge();
    do {
      edges.push_back(dynamic_cast<ZYLSubdEdge*>(use));
      use = use->GetNextInEdgeDomain();
    } while (use != loop->GetFirstEdge());
  }

  // The graph of the shape: edge j runs from connector from[j] to to[j],
  // as the import lays a cutting edge (the bar back first, then the bar
  // along it, which its concrete edge names).
  void Build(Shape shape) {
    ZYLSubdBar::ResetIds();
    const auto count = static_cast<int32_t>(edges.size());
    std::vector<std::pair<int32_t, int32_t>> ends;
    if (shape == Shape::Star) {
      // Connector 0 is the node; each arm runs out of it.
      const int32_t arm = count / StarArms;
      int32_t next = 1;
      for (int32_t a = 0; a < StarArms; ++a)
        for (int32_t i = 0; i < arm; ++i, ++next) ends.emplace_back(i == 0 ? 0 : next - 1, next);
    } else {
      for (int32_t j = 0; j < count; ++j)
        ends.emplace_back(j, shape == Shape::Cycle && j == count - 1 ? 0 : j + 1);
    }
    used = ends.size();
    int32_t most = 0;
    for (auto [from, to] : ends) most = std::max({most, from, to});
    connectors.clear();
    for (int32_t i = 0; i <= most; ++i) connectors.push_back(std::make_unique<ZYLSubdConnector>());
    for (size_t j = 0; j < ends.size(); ++j) {
      ZYLSubdConnector* from = connectors[static_cast<size_t>(ends[j].first)].get();
      ZYLSubdConnector* to = connectors[static_cast<size_t>(ends[j].second)].get();
      auto* back = new ZYLSubdBar;
      auto* along = new ZYLSubdBar;
      back->LinkTwinBar(along);
      back->LinkStart(to);
      back->LinkEnd(from);
      along->LinkStart(from);
      along->LinkEnd(to);
      back->LinkSingleEdge(edges[j], ZYLSubdFalse);
      along->LinkSingleEdge(edges[j], ZYLSubdTrue);
    }
  }

  // The connectors of two bars, in the order given.
  std::vector<size_t> Removable(MergeOrder order) const {
    std::vector<size_t> list;
    for (size_t i = 0; i < connectors.size(); ++i)
      if (connectors[i]->GetBars()->GetCount() == 2) list.push_back(i);
    if (order == MergeOrder::Backward) std::reverse(list.begin(), list.end());
    if (order == MergeOrder::Shuffled) std::shuffle(list.begin(), list.end(), std::mt19937(44));
    return list;
  }

  int32_t IndexOf(const ZYLSubdConnector* connector) const {
    for (size_t i = 0; i < connectors.size(); ++i)
      if (connectors[i].get() == connector) return static_cast<int32_t>(i);
    return -1;
  }

  // Reads the graph; the connectors an answer 2 destroyed (their bar
  // lists name deleted bars) are left out.
  GraphState Read(const std::vector<size_t>& taken, const std::vector<int32_t>& answers) {
    GraphState state;
    state.answers = answers;
    std::vector<bool> gone(connectors.size(), false);
    for (size_t k = 0; k < taken.size(); ++k) gone[taken[k]] = answers[k] == 2;
    std::map<const ZYLSubdGraphObject*, int32_t> ids;
    for (size_t i = 0; i < connectors.size(); ++i) {
      if (gone[i]) continue;
      const ZYLSubdArrayBarP* bars = connectors[i]->GetBars();
      for (int32_t b = 0; b < bars->GetCount(); ++b) {
        ZYLSubdBar* bar = (*bars)[b];
        BarState read{IndexOf(bar->GetStart()), IndexOf(bar->GetEnd()),
                      bar->GetTwinBar() ? bar->GetTwinBar()->GetId() : -1, {}};
        std::vector<ZYLSubdEdge*> held;
        bar->AppendEdgesTo(held);
        for (ZYLSubdEdge* edge : held)
          read.edges.push_back(static_cast<int32_t>(std::find(edges.begin(), edges.end(), edge) - edges.begin()));
        state.bars[bar->GetId()] = read;
        ids[bar] = bar->GetId();
        survivors.push_back(bar);
      }
    }
    for (size_t j = 0; j < used; ++j) {
      ZYLCXEdge* concrete = edges[j]->RetrieveClass()->CastToEdge();
      if (!concrete) continue;
      const auto found = ids.find(concrete->GetGraphObject());
      state.links.emplace_back(found == ids.end() ? -1 : found->second, concrete->GetOriVsGraphObject());
    }
    return state;
  }

  // The surviving bars let go of their edges and go, then the connectors.
  void Clear() {
    for (ZYLSubdBar* bar : survivors) bar->Destroy();
    for (ZYLSubdBar* bar : survivors) delete bar;
    survivors.clear();
    connectors.clear();
  }

  void TearDown() override {
    for (ZYLSubdEdge* edge : edges) EXPECT_EQ(edge->RetrieveClass()->CastToEdge()->GetGraphObject(), nullptr);
  }

  SubdFaceCutFixture cut;
  std::vector<ZYLSubdEdge*> edges;
  std::vector<std::unique_ptr<ZYLSubdConnector>> connectors;
  std::vector<ZYLSubdBar*> survivors;
  // The edges the shape lays bars on: the first ones.
  size_t used = 0;
};

}  // namespace

TEST_P(SubdBarMergesTest, GiveTheGraphTheRemovalsOneByOneGive) {
  const MergesCase& row = GetParam();
  Build(row.shape);
  std::vector<int32_t> answers;
  const std::vector<size_t> taken = Removable(row.order);
  for (size_t i : taken) answers.push_back(connectors[i]->RemoveIntermediate());
  const GraphState one = Read(taken, answers);
  Clear();

  Build(row.shape);
  answers.clear();
  ASSERT_EQ(Removable(row.order), taken);
  {
    ZYLSubdBarMerges merges;
    for (size_t i : taken) answers.push_back(merges.RemoveIntermediate(connectors[i].get()));
    merges.Flush();
  }
  const GraphState all = Read(taken, answers);
  Clear();

  EXPECT_EQ(all.answers, one.answers);
  EXPECT_EQ(all.bars.size(), one.bars.size());
  for (const auto& [id, bar] : one.bars) {
    const auto found = all.bars.find(id);
    ASSERT_NE(found, all.bars.end()) << "bar " << id;
    EXPECT_EQ(found->second.start, bar.start) << "bar " << id;
    EXPECT_EQ(found->second.end, bar.end) << "bar " << id;
    EXPECT_EQ(found->second.twin, bar.twin) << "bar " << id;
    EXPECT_EQ(found->second.edges, bar.edges) << "bar " << id;
  }
  EXPECT_EQ(all.links, one.links);
  // Every edge is held, by a bar each way, and every link names a bar.
  size_t held = 0;
  for (const auto& [id, bar] : one.bars) held += bar.edges.size();
  EXPECT_EQ(held, 2 * used);
  for (const auto& [bar, code] : all.links) EXPECT_NE(bar, -1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SubdBarMergesTest,
                         ::testing::Values(MergesCase{"ChainForward", Shape::Chain, MergeOrder::Forward},
                                           MergesCase{"ChainBackward", Shape::Chain, MergeOrder::Backward},
                                           MergesCase{"ChainShuffled", Shape::Chain, MergeOrder::Shuffled},
                                           MergesCase{"StarForward", Shape::Star, MergeOrder::Forward},
                                           MergesCase{"StarShuffled", Shape::Star, MergeOrder::Shuffled},
                                           MergesCase{"CycleForward", Shape::Cycle, MergeOrder::Forward},
                                           MergesCase{"CycleShuffled", Shape::Cycle, MergeOrder::Shuffled}),
                         [](const ::testing::TestParamInfo<MergesCase>& info) { return info.param.name; });

// A refused removal halfway (a chain's end has one bar) changes nothing,
// and the removals made before it are given their edges when the object
// goes without a Flush, as one by one removals would have left them.
TEST_F(SubdBarMergesTest, ARefusalHalfwayLeavesTheRemovalsMadeBefore) {
  Build(Shape::Chain);
  std::vector<size_t> taken = Removable(MergeOrder::Forward);
  taken.resize(taken.size() / 2);
  std::vector<int32_t> answers;
  for (size_t i : taken) answers.push_back(connectors[i]->RemoveIntermediate());
  const GraphState one = Read(taken, answers);
  Clear();

  Build(Shape::Chain);
  answers.clear();
  {
    ZYLSubdBarMerges merges;
    for (size_t i : taken) answers.push_back(merges.RemoveIntermediate(connectors[i].get()));
    EXPECT_EQ(RaisedId([&] { merges.RemoveIntermediate(connectors.back().get()); }), ZYLSubdErrAbort);
    EXPECT_EQ(RaisedId([&] { merges.RemoveIntermediate(nullptr); }), ZYLSubdErrAbort);
  }
  const GraphState all = Read(taken, answers);
  Clear();
  EXPECT_EQ(all, one);
}
