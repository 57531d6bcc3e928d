// The removal of intermediate connectors with the edges moved once.
//
// Times: each append is one move of the one by one removal (the bar's
// single edge going into an array, then every edge of the appended bar
// linked to it, in the appended bar's order). An edge's last link is the
// last append that moved it: an append moves every edge the appended bar
// holds, so the time that counts is the one of the outermost append on
// the way from the surviving bar down to the edge. Within one append the
// later edge in the bar's order is linked last.
#include "ZYLSubdBarMerges.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdSigns.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdBarMergesSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdBarMerges";

[[noreturn]] void ZYLSubdBarMergesRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdBarMergesSource, line);
}

// The edge that linked a concrete edge last so far: its bar, the
// orientation of the bar against it, and when (time of the append, rank in
// the bar).
struct ZYLSubdBarMergesLink {
  int64_t time;
  int64_t rank;
  ZYLSubdBar* bar;
  ZYLSubdEdge* edge;
  ZYLSubdBoolean orientation;
};

}  // namespace

ZYLSubdBarMerges::~ZYLSubdBarMerges() { FlushNoThrow(); }

void ZYLSubdBarMerges::FlushNoThrow() noexcept {
  try {
    Flush();
  } catch (...) {
    // Only memory can fail here; what was given back stays given.
  }
}

size_t ZYLSubdBarMerges::NodeOf(ZYLSubdBar* bar) {
  if (size_t* found = _byBar.Find(bar)) return *found;
  Node node;
  node.bar = bar;
  if (ZYLSubdEdge* single = bar->GetSingleEdge()) {
    node.single = true;
    node.own.push_back({single, bar->RetrieveOriVsEdge(single)});
  } else if (ZYLSubdArrayEdgeP* edges = bar->GetEdges()) {
    node.own.reserve(static_cast<size_t>(edges->GetCount()));
    for (int32_t i = 0; i < edges->GetCount(); ++i) node.own.push_back({(*edges)[i], bar->RetrieveOriVsEdge((*edges)[i])});
  }
  _nodes.push_back(std::move(node));
  _byBar.Insert(bar, _nodes.size() - 1);
  return _nodes.size() - 1;
}

int32_t ZYLSubdBarMerges::RemoveIntermediate(ZYLSubdConnector* connector) {
  ZYLSubdArrayBarP* const bars = connector ? connector->GetBars() : nullptr;
  if (!bars || bars->GetCount() != 2) ZYLSubdBarMergesRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBar* const first = (*bars)[0];
  ZYLSubdBar* const second = (*bars)[1];
  if (!first || !second) ZYLSubdBarMergesRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBar* const firstTwin = first->GetTwinBar();
  ZYLSubdBar* const secondTwin = second->GetTwinBar();
  if (!firstTwin || !secondTwin) ZYLSubdBarMergesRaise(ZYLSubdErrAbort, __LINE__);
  if (first == secondTwin) return 1;
  // Every check first: four bars, each continuing where its partner ends.
  ZYLSubdBar* const four[] = {first, second, firstTwin, secondTwin};
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j)
      if (four[i] == four[j]) ZYLSubdBarMergesRaise(ZYLSubdErrAbort, __LINE__);
    if (four[i]->GetSingleEdge() && four[i]->GetEdges()) ZYLSubdBarMergesRaise(ZYLSubdErrAbort, __LINE__);
  }
  const auto meets = [](ZYLSubdBar* bar, ZYLSubdBar* next) {
    return (!bar->GetEnd() && !next->GetStart()) || bar->GetEnd() == next->GetStart();
  };
  if (!meets(secondTwin, first) || !meets(firstTwin, second)) ZYLSubdBarMergesRaise(ZYLSubdErrAbort, __LINE__);
  // The edges of the four, with their orientations, while every concrete
  // edge still names a live bar.
  for (ZYLSubdBar* bar : four) NodeOf(bar);
  Append(secondTwin, first);
  Append(firstTwin, second);
  connector->Destroy();
  return 2;
}

void ZYLSubdBarMerges::Append(ZYLSubdBar* bar, ZYLSubdBar* absorbed) {
  const int64_t time = _time++;
  const size_t target = NodeOf(bar);
  const size_t* const found = _byBar.Find(absorbed);
  if (!found) ZYLSubdBarMergesRaise(ZYLSubdErrAbort, __LINE__);
  const size_t gone = *found;
  _nodes[target].appended.push_back({time, gone});
  Node& node = _nodes[target];
  if (node.single) {
    node.single = false;
    node.ownTime = time;
  }
  node.changed = true;
  _byBar.Erase(absorbed);
  _nodes[gone].bar = nullptr;
  bar->LinkEnd(absorbed->GetEnd());
  if (ZYLSubdBar* twin = absorbed->GetTwinBar()) twin->LinkTwinBar(bar);
  // Its edges are the node's now.
  absorbed->SetSingleEdge(nullptr);
  absorbed->SetEdges(nullptr);
  delete absorbed;
}

void ZYLSubdBarMerges::Flush() {
  std::vector<ZYLSubdBarMergesLink> links;
  ZYLAddressIndex byConcrete;
  std::vector<std::pair<Edge, int64_t>> order;
  std::vector<std::pair<size_t, size_t>> stack;
  for (size_t n = 0; n < _nodes.size(); ++n) {
    Node& root = _nodes[n];
    if (!root.bar || !root.changed) continue;
    // The surviving bar's edges in order, each with the time of its last
    // move (-1: never moved).
    order.clear();
    for (const Edge& edge : root.own) order.emplace_back(edge, root.ownTime);
    for (const Appended& appended : root.appended) {
      stack.assign(1, {appended.node, 0});
      for (const Edge& edge : _nodes[appended.node].own) order.emplace_back(edge, appended.time);
      while (!stack.empty()) {
        auto& [at, next] = stack.back();
        const Node& inner = _nodes[at];
        if (next == inner.appended.size()) {
          stack.pop_back();
          continue;
        }
        const size_t child = inner.appended[next++].node;
        for (const Edge& edge : _nodes[child].own) order.emplace_back(edge, appended.time);
        stack.emplace_back(child, 0);
      }
    }
    auto edges = std::make_unique<ZYLSubdArrayEdgeP>(ZYLSubdBar::EdgeCapacity);
    const int32_t count = static_cast<int32_t>(order.size());
    if (count > ZYLSubdBar::EdgeCapacity) edges->Reserve(count);
    for (int32_t i = 0; i < count; ++i) {
      const auto& [edge, time] = order[static_cast<size_t>(i)];
      edges->Add(edge.edge);
      if (time < 0) continue;
      ZYLCXCell* const cell = edge.edge->RetrieveClass();
      ZYLCXEdge* const concrete = cell ? cell->CastToEdge() : nullptr;
      if (!concrete) continue;
      const ZYLSubdBarMergesLink link{time, i, root.bar, edge.edge, edge.orientation};
      if (size_t* held = byConcrete.Find(concrete)) {
        ZYLSubdBarMergesLink& last = links[*held];
        if (last.time < time || (last.time == time && last.rank < i)) last = link;
      } else {
        links.push_back(link);
        byConcrete.Insert(concrete, links.size() - 1);
      }
    }
    root.bar->SetSingleEdge(nullptr);
    root.bar->SetEdges(edges.release());
  }
  for (const ZYLSubdBarMergesLink& link : links)
    link.edge->RetrieveClass()->CastToEdge()->LinkGraphObject(
        link.bar, ZYLSubdOrientationProduct(link.orientation, link.edge->GetOriVsClass()));
  _nodes.clear();
  _byBar.Clear();
  _time = 0;
}
