// The feature stream of a container of N features with 10 attribute values
// each and one identifier per feature: written (WriteAll), then read into a
// new container (ReadAll). The stream's size is reported as a counter; both
// the size and the times grow linearly with N.
#include "ZYLFeatContainer.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLSpecNewStream.h"
#include "ZYLSpecObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kValues = 10;

// A startup of 10 attributes (reals, integers, strings) and N - 1
// instances, each holding its own value of every attribute.
struct StreamModel {
  ZYLFeatContainer* _container = new ZYLFeatContainer;

  explicit StreamModel(int iCount) {
    ZYLSpecObject* startup =
        ZYLSpecObject::CreateStartUp(ZYLUnicodeString("BenchHole"), ZYLUnicodeString("BenchHole"), _container);
    std::vector<ZYLSpecAttribute*> keys;
    for (int a = 0; a < kValues; ++a) {
      const int kind = a % 3 == 0 ? tk_real : a % 3 == 1 ? tk_integer : tk_string;
      keys.push_back(startup->AddAttribute(("Value" + std::to_string(a)).c_str(), kind));
    }
    for (int i = 1; i < iCount; ++i) {
      ZYLSpecObject* f = startup->Instanciate();
      for (int a = 0; a < kValues; ++a) {
        if (a % 3 == 0)
          f->SetDouble(keys[a], 0.5 * i + a);
        else if (a % 3 == 1)
          f->SetInteger(keys[a], i * 7 + a);
        else
          f->SetString(keys[a], ZYLUnicodeString(("text" + std::to_string(i % 100)).c_str()));
      }
    }
  }
  ~StreamModel() { _container->Release(); }
  StreamModel(const StreamModel&) = delete;
  StreamModel& operator=(const StreamModel&) = delete;
};

struct AreaFree {
  void operator()(ZYLStreamArea* iArea) const {
    ZYLStreamArea* area = iArea;
    ZYLFreeStreamArea(area);
  }
};

void BM_FeatureStreamWrite(benchmark::State& state) {
  StreamModel model(static_cast<int>(state.range(0)));
  uint32_t size = 0;
  for (auto _ : state) {
    ZYLSpecNewStream writer;
    writer.SetContainer(model._container);
    std::unique_ptr<ZYLStreamArea, AreaFree> area(writer.WriteAll());
    size = area ? area->length() : 0;
    benchmark::DoNotOptimize(size);
  }
  state.counters["bytes"] = size;
  state.counters["bytes_per_feature"] = static_cast<double>(size) / static_cast<double>(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FeatureStreamRead(benchmark::State& state) {
  StreamModel model(static_cast<int>(state.range(0)));
  ZYLSpecNewStream writer;
  writer.SetContainer(model._container);
  std::unique_ptr<ZYLStreamArea, AreaFree> area(writer.WriteAll());
  if (!area) {
    state.SkipWithError("the container was not written");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto* container = new ZYLFeatContainer;
    state.ResumeTiming();
    ZYLSpecNewStream reader;
    reader.SetContainer(container);
    const int code = reader.ReadAll(area.get());
    state.PauseTiming();
    if (code != 0) state.SkipWithError("the stream was not read back");
    container->Release();
    state.ResumeTiming();
  }
  state.counters["bytes"] = area->length();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_FeatureStreamWrite)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FeatureStreamRead)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
