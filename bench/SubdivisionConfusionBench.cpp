// The report rings of the subdivision engine's confused edges: 10,000 and
// 100,000 merges into one ring, of lone edges and of rings of three. A
// merge walks only the ring it moves, so the whole run grows linearly with
// the number of merges whatever the size of the receiving ring. The edges
// and the small rings are made outside the timing; the merges are timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ZYLSubdConfusedEdge.h"

namespace {

// Edges that leave their ring untimed and in linear time: each member's
// report is cleared before it is deleted, so no deletion walks the ring.
class RingEdges {
 public:
  explicit RingEdges(int64_t count) {
    edges.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) edges.push_back(std::make_unique<ZYLSubdConfusedEdge>());
  }
  RingEdges(const RingEdges&) = delete;
  RingEdges& operator=(const RingEdges&) = delete;
  ~RingEdges() {
    for (auto& edge : edges) edge->SetReport(nullptr);
  }
  // The members of the ring of the first edge.
  int64_t RingSize() const {
    int64_t size = 1;
    for (ZYLSubdConfusedEdge* x = edges[0]->GetReport(); x && x != edges[0].get(); x = x->GetReport()) ++size;
    return size;
  }
  std::vector<std::unique_ptr<ZYLSubdConfusedEdge>> edges;
};

// merges lone edges join the first edge's ring one by one.
void BM_JoinLoneEdges(benchmark::State& state) {
  const int64_t merges = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    {
      RingEdges ring(merges + 1);
      ZYLSubdConfusedEdge* first = ring.edges[0].get();
      state.ResumeTiming();
      for (int64_t i = 1; i <= merges; ++i) first->AddReport(ring.edges[static_cast<size_t>(i)].get());
      state.PauseTiming();
      if (ring.RingSize() != merges + 1) state.SkipWithError("wrong ring");
    }
    state.ResumeTiming();
  }
  state.SetComplexityN(merges);
}
BENCHMARK(BM_JoinLoneEdges)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// merges rings of three join the ring of the first edge, each reached
// through its last member.
void BM_JoinRingsOfThree(benchmark::State& state) {
  const int64_t merges = state.range(0);
  constexpr int64_t members = 3;
  for (auto _ : state) {
    state.PauseTiming();
    {
      RingEdges ring((merges + 1) * members);
      for (int64_t i = 0; i <= merges; ++i) {
        ZYLSubdConfusedEdge* head = ring.edges[static_cast<size_t>(i * members)].get();
        for (int64_t k = 1; k < members; ++k) head->AddReport(ring.edges[static_cast<size_t>(i * members + k)].get());
      }
      ZYLSubdConfusedEdge* first = ring.edges[0].get();
      state.ResumeTiming();
      for (int64_t i = 1; i <= merges; ++i)
        first->AddReport(ring.edges[static_cast<size_t>(i * members + members - 1)].get());
      state.PauseTiming();
      if (ring.RingSize() != (merges + 1) * members) state.SkipWithError("wrong ring");
    }
    state.ResumeTiming();
  }
  state.SetComplexityN(merges);
}
BENCHMARK(BM_JoinRingsOfThree)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
