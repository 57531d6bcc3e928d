// The ground of the subdivision engine: 10,000 and 100,000 cells inserted
// into, located in and removed from a cell hash table grown from 31
// buckets and from the tag table; Isolate of an occurrence holding 10,000
// and 100,000 iso-dimension contents; 10,000,000 sign evaluations through
// the position table. Heap allocations are counted (operator new of this
// program): a table of up to 30 cells and the sign evaluations make none.
//
// The tag table's work per cell is the same at both sizes; each insertion,
// lookup and removal reads the cell (its persistent tag, its
// implementation, its reference count), and 100,000 cells do not stay in
// the cache where 10,000 do. Beside it, std::unordered_map from the
// persistent tag to the cell does the same insertions, lookups and
// removals, with the same reference taken and given back, so that the
// growth of the two can be compared in one run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLCellHashTable.h"
#include "ZYLGeoFactory.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVertex.h"

namespace {
std::atomic<long> gAllocations{0};
}

__attribute__((noinline)) void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kMaxCells = 100000;

// Vertices of one body, made once.
const std::vector<ZYLCell*>& Cells() {
  static ZYLGeoFactoryKRN factory;
  static std::vector<ZYLCell*> cells = [] {
    std::vector<ZYLCell*> made;
    ZYLBody* body = factory.CreateBody();
    auto* cx = dynamic_cast<ZYLCXBody*>(body->GetImpl());
    made.reserve(kMaxCells);
    for (int i = 0; i < kMaxCells; ++i) made.push_back(cx->CreateVertexInContainer()->GetCellInterface());
    return made;
  }();
  return cells;
}

template <class Table>
void RunTable(benchmark::State& state, Table& table, const std::vector<ZYLCell*>& cells, int n) {
  for (int i = 0; i < n; ++i) table.Insert(cells[i]);
  int found = 0;
  for (int i = 0; i < n; ++i) found += table.Locate(cells[i]) != nullptr;
  for (int i = 0; i < n; ++i) table.Remove(cells[i]);
  benchmark::DoNotOptimize(found);
  if (found != n) state.SkipWithError("a cell was lost");
}

// The time of one insertion, lookup or removal of a table of n cells.
benchmark::Counter PerCellOperation(const benchmark::State& state, int n) {
  return benchmark::Counter(static_cast<double>(state.iterations()) * n * 3,
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CellHashTable(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<ZYLCell*>& cells = Cells();
  for (auto _ : state) {
    ZYLCellHashTable table(ZYLCellHashTable::HashKeyFunction, ZYLCellHashTable::CompareFunction, 0);
    RunTable(state, table, cells, n);
  }
  state.counters["ns/cell"] = PerCellOperation(state, n);
}
BENCHMARK(BM_CellHashTable)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CellTagHashTable(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<ZYLCell*>& cells = Cells();
  for (auto _ : state) {
    ZYLCellTagHashTable table(0);
    RunTable(state, table, cells, n);
  }
  state.counters["ns/cell"] = PerCellOperation(state, n);
}
BENCHMARK(BM_CellTagHashTable)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CellTagHashTablePeer(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<ZYLCell*>& cells = Cells();
  for (auto _ : state) {
    std::unordered_map<unsigned int, ZYLCell*> table;
    for (int i = 0; i < n; ++i) {
      ZYLCell* cell = cells[i];
      const auto [at, added] = table.try_emplace(ZYLCellTagHashTable::TagHash(cell), cell);
      if (added) cell->AddRef();
      else if (ZYLCellTagHashTable::SameImplementation(at->second, cell) != 0) state.SkipWithError("two cells of one tag");
    }
    int found = 0;
    for (int i = 0; i < n; ++i) {
      const auto at = table.find(ZYLCellTagHashTable::TagHash(cells[i]));
      found += at != table.end() && ZYLCellTagHashTable::SameImplementation(at->second, cells[i]) == 0;
    }
    for (int i = 0; i < n; ++i) {
      const auto at = table.find(ZYLCellTagHashTable::TagHash(cells[i]));
      if (at == table.end() || ZYLCellTagHashTable::SameImplementation(at->second, cells[i]) != 0) continue;
      table.erase(at);
      cells[i]->Release();
    }
    benchmark::DoNotOptimize(found);
    if (found != n) state.SkipWithError("a cell was lost");
  }
  state.counters["ns/cell"] = PerCellOperation(state, n);
}
BENCHMARK(BM_CellTagHashTablePeer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SmallTableAllocations(benchmark::State& state) {
  const std::vector<ZYLCell*>& cells = Cells();
  long allocations = 0;
  for (auto _ : state) {
    const long before = gAllocations.load();
    ZYLCellHashTable table(ZYLCellHashTable::HashKeyFunction, ZYLCellHashTable::CompareFunction, 30);
    RunTable(state, table, cells, 30);
    allocations += gAllocations.load() - before;
  }
  state.counters["allocs/table"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SmallTableAllocations);

// A vertex that holds its contents and plays any container.
class Holder : public ZYLSubdBoundingVertex {};

void BM_IsolateContents(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<Holder>> contents;
  for (int i = 0; i < n; ++i) contents.push_back(std::make_unique<Holder>());
  for (auto _ : state) {
    state.PauseTiming();
    Holder container;
    for (auto& c : contents) container.LinkIsoDimContent(c.get());
    state.ResumeTiming();
    container.Isolate();
    benchmark::DoNotOptimize(container.GetIsoDimContentsCount());
  }
  state.counters["ns/content"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IsolateContents)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SignEvaluations(benchmark::State& state) {
  constexpr long kEvaluations = 10000000;
  const ZYLSubdPositionTable* table = ZYLSubdGetPositionTable();
  long allocations = 0;
  for (auto _ : state) {
    const long before = gAllocations.load();
    int sum = 0;
    for (long i = 0; i < kEvaluations; ++i) {
      const auto a = static_cast<ZYLSubdSign>(i % 5);
      const auto b = static_cast<ZYLSubdSign>((i / 5) % 5);
      sum += (i & 1) ? table->EvaluateAfterPosition(a, b) : table->EvaluateBeforePosition(a, b);
    }
    benchmark::DoNotOptimize(sum);
    allocations += gAllocations.load() - before;
  }
  state.counters["allocs"] = static_cast<double>(allocations);
  state.counters["ns/sign"] = benchmark::Counter(static_cast<double>(state.iterations()) * kEvaluations,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SignEvaluations)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
