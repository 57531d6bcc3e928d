// The pointer map: 1,000,000 Insert then Get, and a drain that removes the
// first pair and starts again, beside std::unordered_map doing the same.
#include "ZYLHashObject.h"

#include <benchmark/benchmark.h>

#include <unordered_map>
#include <vector>

namespace {

constexpr int kPairs = 1000000;

std::vector<int>& Keys() {
  static std::vector<int> keys(kPairs);
  return keys;
}

void BM_HashObjectInsertGet(benchmark::State& state) {
  auto& keys = Keys();
  for (auto _ : state) {
    ZYLHashObject map;
    for (int& k : keys) map.Insert(&k, &k);
    long found = 0;
    for (int& k : keys) found += map.Get(&k) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kPairs * 2);
}
BENCHMARK(BM_HashObjectInsertGet)->Unit(benchmark::kMillisecond);

void BM_UnorderedMapInsertGet(benchmark::State& state) {
  auto& keys = Keys();
  for (auto _ : state) {
    std::unordered_map<void*, void*> map;
    for (int& k : keys) map.emplace(&k, &k);
    long found = 0;
    for (int& k : keys) found += map.find(&k) != map.end();
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kPairs * 2);
}
BENCHMARK(BM_UnorderedMapInsertGet)->Unit(benchmark::kMillisecond);

// Read the first pair, remove it, Begin again: stays linear in the pairs.
void BM_HashObjectDrain(benchmark::State& state) {
  auto& keys = Keys();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    ZYLHashObject map;
    for (int i = 0; i < n; ++i) map.Insert(&keys[i], &keys[i]);
    state.ResumeTiming();
    void* key = nullptr;
    void* value = nullptr;
    map.Begin();
    while (map.Next(key, value)) {
      map.RemoveValue(key);
      map.Begin();
    }
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_HashObjectDrain)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
