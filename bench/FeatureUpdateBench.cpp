// Features in a chain made from one startup: instantiation, the update after
// a change of the first input, and reads of inherited values; the same chain
// built and updated in Open CASCADE's application framework (labels with
// function drivers, updated through a function iterator) beside it.
#include "FeatureUpdateOcaf.h"
#include "ZYLFeatContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecObjectExt.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
int64_t gBuilds = 0;
}  // namespace

class BenchChainBuild : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  int Build() override {
    ++gBuilds;
    return 0;
  }
};
ZYLImplementClass(BenchChainBuild, ZYLSpecObjectExt, ZYLDataExtension, "BenchChain", "FeatureUpdateBench");
ZYLBindInterface(ZYLIBuild, BenchChainBuild);

namespace {
// A container holding a chain: feature i has feature i-1 as its input.
struct ChainModel {
  ZYLFeatContainer* _container = new ZYLFeatContainer;
  ZYLSpecObject* _startup = nullptr;
  ZYLSpecAttribute* _length = nullptr;
  ZYLSpecAttribute* _input = nullptr;
  std::vector<ZYLSpecObject*> _features;

  explicit ChainModel(int iCount) {
    _startup = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("BenchChain"), ZYLUnicodeString("BenchChain"),
                                            _container);
    _length = _startup->AddAttribute("Length", tk_real, tk_list, "", sp_IN);
    _input = _startup->AddAttribute("Input", tk_specobject, tk_list, "", sp_IN);
    _features.reserve(static_cast<size_t>(iCount));
    for (int i = 0; i < iCount; ++i) {
      ZYLSpecObject* f = _startup->Instanciate();
      if (_features.empty()) {
        f->SetDouble(_length, 1.0);
        f->SetQuality(_length, sp_IN);
      } else {
        f->SetSpecObject(_input, _features.back());
      }
      _features.push_back(f);
    }
  }
  ~ChainModel() { _container->Release(); }
  ChainModel(const ChainModel&) = delete;
  ChainModel& operator=(const ChainModel&) = delete;
  // Updates the chain's features from the first to the last.
  int UpdateAll() { return ZYLSpecObjectBatchUpdate(*Handles()); }
  ZYLListVal<ZYLISpecObject_var>* Handles() {
    if (_handles.Size() != static_cast<int>(_features.size()))
      for (ZYLSpecObject* f : _features) _handles.Append(ZYLISpecObject_var(f));
    return &_handles;
  }
  ZYLListVal<ZYLISpecObject_var> _handles;
};

void BM_InstantiateChain(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto model = std::make_unique<ChainModel>(count);
    benchmark::DoNotOptimize(model->_features.back());
    state.PauseTiming();  // the container's release is not measured
    model.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
}
BENCHMARK(BM_InstantiateChain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// Change the first input, then update every feature of the chain in order:
// each one is out of date and is rebuilt once.
void BM_UpdateChain(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ChainModel model(count);
  model.UpdateAll();
  double length = 1.0;
  int64_t rebuilt = 0;
  for (auto _ : state) {
    model._features.front()->SetDouble(model._length, length += 1.0);
    const int64_t before = gBuilds;
    if (model.UpdateAll() != 0) state.SkipWithError("update failed");
    rebuilt += gBuilds - before;
  }
  state.counters["rebuilt_per_update"] =
      benchmark::Counter(static_cast<double>(rebuilt) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
}
BENCHMARK(BM_UpdateChain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The same change, then one update of the last feature, which brings its
// inputs up to date first (recursively along the chain).
void BM_UpdateChainFromLast(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ChainModel model(count);
  model.UpdateAll();
  double length = 1.0;
  ZYLISpecObject_var last(model._features.back());
  for (auto _ : state) {
    model._features.front()->SetDouble(model._length, length += 1.0);
    if (last->Update() != 0) state.SkipWithError("update failed");
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
}
BENCHMARK(BM_UpdateChainFromLast)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_OcafBuildChain(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto chain = std::make_unique<OcafChain>(count);
    benchmark::DoNotOptimize(chain.get());
    state.PauseTiming();  // the framework's release is not measured
    chain.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
}
BENCHMARK(BM_OcafBuildChain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_OcafUpdateChain(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  OcafChain chain(count);
  chain.UpdateAll(1.0);
  double length = 1.0;
  int64_t rebuilt = 0;
  for (auto _ : state) {
    const int64_t before = OcafChain::Executions();
    if (chain.UpdateAll(length += 1.0) != 0) state.SkipWithError("update failed");
    rebuilt += OcafChain::Executions() - before;
  }
  state.counters["rebuilt_per_update"] =
      benchmark::Counter(static_cast<double>(rebuilt) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
}
BENCHMARK(BM_OcafUpdateChain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// 1,000,000 reads of a value that an instance inherits from its startup
// through two reference levels.
void BM_ReadInheritedValues(benchmark::State& state) {
  ChainModel model(1);
  model._startup->SetDouble(model._length, 2.5);
  ZYLSpecObject* middle = model._startup->Instanciate();
  ZYLSpecObject* leaf = middle->Instanciate();
  constexpr int kReads = 1000000;
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < kReads; ++i) sum += leaf->GetDouble(model._length);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kReads);
}
BENCHMARK(BM_ReadInheritedValues)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
