// The chaining of intersection edges into lists (ZYLSubdComputeWires) on
// small graphs of connectors and bars made by hand, the joining of two
// lists at a connector left with two bars (ZYLSubdMergeEdges): the order
// of the edges, the connection numbers, the index answer and the refusals;
// and the removal of a bar closed on one connector (ZYLSubdRemoveBar).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLBuildWires.h"
#include "ZYLCXCell.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLTopologyErrors.h"

namespace {

// A graph of connectors numbered from 0 and bars between them, each bar
// carrying one intersection edge (no cell). Everything is deleted with
// the graph.
class WireGraph {
 public:
  WireGraph(int32_t connectors, const std::vector<std::pair<int32_t, int32_t>>& bars) {
    for (int32_t i = 0; i < connectors; ++i) _connectors.Add(new ZYLSubdConnector);
    for (const auto& [from, to] : bars) {
      auto* bar = new ZYLSubdBar;
      auto* edge = new ZYLSubdIntersectionEdge;
      _edges.push_back(edge);
      bar->SetSingleEdge(edge);
      bar->SetIsUsed(ZYLSubdFalse);
      bar->SetStart(_connectors[from]);
      bar->SetEnd(_connectors[to]);
      _connectors[from]->AddBar(bar);
      _connectors[to]->AddBar(bar);
      _bars.Add(bar);
    }
    for (int32_t i = 0; i < connectors; ++i) {
      const int32_t count = _connectors[i]->GetBars()->GetCount();
      _connectors[i]->SetType(count == 0   ? ZYLSubdConnectorIsolated
                              : count == 1 ? ZYLSubdConnectorExtremity
                              : count == 2 ? ZYLSubdConnectorIntermediate
                                           : ZYLSubdConnectorNode);
    }
  }
  ~WireGraph() {
    for (int32_t i = 0; i < _lists.GetCount(); ++i) delete _lists[i];
    for (int32_t i = 0; i < _bars.GetCount(); ++i) {
      if (ZYLCXCell* cell = _bars[i]->GetSingleEdge()->GetClass()) cell->CastToEdge()->UnlinkGraphObject(_bars[i]);
      delete _bars[i];
    }
    for (int32_t i = 0; i < _connectors.GetCount(); ++i) delete _connectors[i];
    for (ZYLSubdIntersectionEdge* edge : _edges) {
      edge->SetClass(nullptr);
      delete edge;
    }
  }
  // Each bar's edge on a concrete edge of its own, linked to the bar, as
  // the wire building makes them.
  void Carry(const std::vector<ZYLCXEdge*>& cells) {
    for (int32_t i = 0; i < _bars.GetCount(); ++i) {
      _edges[static_cast<size_t>(i)]->SetClass(cells[static_cast<size_t>(i)]);
      cells[static_cast<size_t>(i)]->LinkGraphObject(_bars[i], ZYLSubdTrue);
    }
  }
  ZYLSubdBoolean RemoveBar(int32_t index, int32_t bar) {
    _total = _bars.GetCount();
    return ZYLSubdRemoveBar(index, _bars[bar], &_connectors, &_bars, &_total, &_lists, &_numbers);
  }
  const ZYLSubdArrayConnectorP& Connectors() const { return _connectors; }
  int32_t BarCount() const { return _bars.GetCount(); }
  WireGraph(const WireGraph&) = delete;
  WireGraph& operator=(const WireGraph&) = delete;

  void Compute() { ZYLSubdComputeWires(&_connectors, &_bars, &_total, &_lists, &_numbers); }
  // The lists as bar indexes, in list order.
  std::vector<std::vector<int32_t>> Lists() const {
    std::vector<std::vector<int32_t>> lists;
    for (int32_t i = 0; i < _lists.GetCount(); ++i) {
      lists.emplace_back();
      for (int32_t k = 0; k < _lists[i]->GetCount(); ++k)
        for (size_t e = 0; e < _edges.size(); ++e)
          if ((*_lists[i])[k] == _edges[e]) lists.back().push_back(static_cast<int32_t>(e));
    }
    return lists;
  }
  std::vector<int> Numbers() const {
    std::vector<int> numbers;
    for (int32_t i = 0; i < _numbers.GetCount(); ++i) numbers.push_back(_numbers[i]);
    return numbers;
  }
  // Lists set by hand, as bar indexes, with their connection numbers.
  void SetLists(const std::vector<std::vector<int32_t>>& lists, const std::vector<int>& numbers) {
    for (const std::vector<int32_t>& bars : lists) {
      auto* list = new ZYLSubdArrayIntersectionEdgeP(5);
      for (int32_t b : bars) list->Add(_edges[static_cast<size_t>(b)]);
      _lists.Add(list);
    }
    for (int number : numbers) _numbers.Add(number);
  }
  ZYLSubdBoolean Merge(int32_t index, int32_t first, int32_t second) {
    return ZYLSubdMergeEdges(index, _edges[static_cast<size_t>(first)], _edges[static_cast<size_t>(second)], &_lists,
                             &_numbers);
  }
  int Total() const { return _total; }

 private:
  ZYLSubdArrayConnectorP _connectors{3};
  ZYLSubdArrayBarP _bars{3};
  std::vector<ZYLSubdIntersectionEdge*> _edges;
  ZYLSubdArrayArrayIntersectionEdgePP _lists{3};
  ZYLSubdArrayInt _numbers{3};
  int _total = -1;
};

struct ChainCase {
  const char* name;
  int32_t connectors;
  std::vector<std::pair<int32_t, int32_t>> bars;
  std::vector<std::vector<int32_t>> lists;
  std::vector<int> numbers;
};

void PrintTo(const ChainCase& row, std::ostream* os) { *os << row.name; }

class WireChaining : public ::testing::TestWithParam<ChainCase> {};

TEST_P(WireChaining, ListsAndConnectionNumbers) {
  const ChainCase& row = GetParam();
  WireGraph graph(row.connectors, row.bars);
  graph.Compute();
  EXPECT_EQ(graph.Lists(), row.lists);
  EXPECT_EQ(graph.Numbers(), row.numbers);
  EXPECT_EQ(graph.Total(), static_cast<int>(row.bars.size()));
}

const ChainCase kChainCases[] = {
    // Only intermediate connectors: found by the second pass, closed.
    {"closed triangle", 3, {{0, 1}, {1, 2}, {2, 0}}, {{0, 1, 2}}, {2}},
    {"open chain", 4, {{0, 1}, {1, 2}, {2, 3}}, {{0, 1, 2}}, {0}},
    {"open chain from its far end", 4, {{3, 2}, {2, 1}, {1, 0}}, {{2, 1, 0}}, {0}},
    // A node with three branches: each list held at the node only.
    {"star", 4, {{0, 1}, {0, 2}, {0, 3}}, {{0}, {1}, {2}}, {1, 1, 1}},
    // Two nodes joined by three chains: every list held at both ends.
    {"theta", 4, {{0, 2}, {2, 1}, {0, 1}, {0, 3}, {3, 1}}, {{0, 1}, {2}, {3, 4}}, {2, 2, 2}},
    // A loop hanging from a node and a tail: the loop comes back to the
    // node, the tail has one free end.
    {"lasso", 4, {{0, 1}, {1, 2}, {2, 0}, {0, 3}}, {{0, 1, 2}, {3}}, {2, 1}},
    {"two separate pieces", 5, {{0, 1}, {2, 3}, {3, 4}, {4, 2}}, {{0}, {1, 2, 3}}, {0, 2}},
};

INSTANTIATE_TEST_SUITE_P(Rows, WireChaining, ::testing::ValuesIn(kChainCases),
                         RowName());

// Joining: lists of bars 0..5 (the graph's shape does not matter here).
struct MergeCase {
  const char* name;
  std::vector<std::vector<int32_t>> lists;
  std::vector<int> numbers;
  int32_t index, first, second;
  ZYLSubdBoolean answer;
  std::vector<std::vector<int32_t>> after;
  std::vector<int> numbersAfter;
};

void PrintTo(const MergeCase& row, std::ostream* os) { *os << row.name; }

class WireJoining : public ::testing::TestWithParam<MergeCase> {};

TEST_P(WireJoining, JoinsWithTheJoiningEdgesSideBySide) {
  const MergeCase& row = GetParam();
  WireGraph graph(2, {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}});
  graph.SetLists(row.lists, row.numbers);
  EXPECT_EQ(graph.Merge(row.index, row.first, row.second), row.answer);
  EXPECT_EQ(graph.Lists(), row.after);
  EXPECT_EQ(graph.Numbers(), row.numbersAfter);
}

const MergeCase kMergeCases[] = {
    {"last to first", {{0, 1}, {2, 3}}, {1, 1}, 1, 1, 2, ZYLSubdFalse, {{0, 1, 2, 3}}, {0}},
    {"last to last", {{0, 1}, {2, 3}}, {1, 1}, 1, 1, 3, ZYLSubdFalse, {{0, 1, 3, 2}}, {0}},
    {"first to first", {{0, 1}, {2, 3}}, {1, 2}, 1, 0, 2, ZYLSubdFalse, {{3, 2, 0, 1}}, {1}},
    {"first to last", {{0, 1}, {2, 3}}, {2, 1}, 1, 0, 3, ZYLSubdFalse, {{2, 3, 0, 1}}, {1}},
    // The list removed lay below the index: the caller steps back.
    {"removed list below the index",
     {{2, 3}, {4}, {0, 1}},
     {1, 0, 1},
     2,
     1,
     2,
     ZYLSubdTrue,
     {{4}, {0, 1, 2, 3}},
     {0, 0}},
    {"removed list at the index", {{0, 1}, {2, 3}}, {1, 1}, 1, 1, 2, ZYLSubdFalse, {{0, 1, 2, 3}}, {0}},
    // Both ends in one list: it closes.
    {"one list closes", {{0, 1, 2}}, {2}, 0, 0, 2, ZYLSubdFalse, {{0, 1, 2}}, {2}},
};

INSTANTIATE_TEST_SUITE_P(Rows, WireJoining, ::testing::ValuesIn(kMergeCases),
                         RowName());

TEST(WireJoining, RefusesAnEdgeInsideItsListAndAWrongNumber) {
  {
    WireGraph graph(2, {{0, 1}, {0, 1}, {0, 1}, {0, 1}});
    graph.SetLists({{0, 1, 2}, {3}}, {0, 0});
    EXPECT_EQ(RaisedId([&] { graph.Merge(0, 1, 3); }), ZYLSubdErrAbort);
    EXPECT_EQ(graph.Lists(), (std::vector<std::vector<int32_t>>{{0, 1, 2}, {3}}));
  }
  {
    // Two lists free at both ends cannot have been held where they meet.
    WireGraph graph(2, {{0, 1}, {0, 1}});
    graph.SetLists({{0}, {1}}, {0, 0});
    EXPECT_EQ(RaisedId([&] { graph.Merge(0, 0, 1); }), ZYLSubdErrAbort);
    EXPECT_EQ(graph.Lists(), (std::vector<std::vector<int32_t>>{{0}, {1}}));
  }
  {
    WireGraph graph(2, {{0, 1}, {0, 1}});
    graph.SetLists({{0}}, {0});
    EXPECT_EQ(RaisedId([&] { graph.Merge(0, 0, 1); }), ZYLSubdErrAbort);
  }
}

// A bar whose two ends are one connector (an edge whose ends became one
// vertex) leaves the graph: the connector is listed twice and takes its
// new type once the bar has left it both times. Its list is already out
// of the lists, as the clean-up of a list takes it out first.
struct ClosedBarCase {
  const char* name;
  std::vector<std::pair<int32_t, int32_t>> bars;  // bar 0 closed on connector 0
  std::vector<std::vector<int32_t>> listsBefore, listsAfter;
  std::vector<int> numbersBefore, numbersAfter;
  int32_t connectorsAfter;
  int32_t typeAfter;  // connector 0's, when it stays
};

void PrintTo(const ClosedBarCase& row, std::ostream* os) { *os << row.name; }

class ClosedBarRemoval : public TriangleTest, public ::testing::WithParamInterface<ClosedBarCase> {};

TEST_P(ClosedBarRemoval, LeavesTheConnectorWithItsOtherBars) {
  const ClosedBarCase& row = GetParam();
  const int32_t connectors = 3;
  WireGraph graph(connectors, row.bars);
  graph.Carry({edges[0], edges[1], edges[2]});
  graph.SetLists(row.listsBefore, row.numbersBefore);
  ZYLSubdBoolean answer = ZYLSubdUndetermined;
  ASSERT_EQ(RaisedId([&] { answer = graph.RemoveBar(0, 0); }), 0u);
  EXPECT_EQ(answer, ZYLSubdFalse);
  EXPECT_EQ(graph.Lists(), row.listsAfter);
  EXPECT_EQ(graph.Numbers(), row.numbersAfter);
  EXPECT_EQ(graph.BarCount(), static_cast<int32_t>(row.bars.size()) - 1);
  EXPECT_EQ(graph.Total(), graph.BarCount());
  EXPECT_EQ(graph.Connectors().GetCount(), row.connectorsAfter);
  if (row.typeAfter != ZYLSubdConnectorIsolated) {
    EXPECT_EQ(graph.Connectors()[0]->GetType(), row.typeAfter);
  }
  EXPECT_EQ(edges[0]->GetGraphObject(), nullptr);
}

const ClosedBarCase kClosedBarCases[] = {
    // Three entries: the closed bar twice and a branch; the join used to be
    // asked after the first removal, with the closed bar's list gone.
    {"beside one branch", {{0, 0}, {0, 1}}, {{1}}, {{1}}, {1}, {1}, 3, ZYLSubdConnectorExtremity},
    // Four entries: the two branches join into one list, free at both ends.
    {"between two branches", {{0, 0}, {0, 1}, {0, 2}}, {{1}, {2}}, {{1, 2}}, {1, 1}, {0}, 3,
     ZYLSubdConnectorIntermediate},
    // Alone: the connector goes.
    {"alone", {{0, 0}}, {}, {}, {}, {}, 2, ZYLSubdConnectorIsolated},
};

INSTANTIATE_TEST_SUITE_P(Rows, ClosedBarRemoval, ::testing::ValuesIn(kClosedBarCases),
                         RowName());

}  // namespace
