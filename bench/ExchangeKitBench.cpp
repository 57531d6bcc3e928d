// The previous-generation model kit's files: models of 10,000 and 100,000
// elements (points, lines, circles, cubic B-spline curves and square faces
// with their loops, edges and vertices, in a repeating pattern) written to
// a ".model" file, and read back with every check and listed. The items
// counted are elements, so the rate gives the time per element and the two
// sizes its growth.
#include "ZYLLegacyModelBuilder.h"
#include "ZYLLegacyModelFile.h"
#include "ZYLLegacyModelInterface.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {
// A model of at least iElements elements.
ZYLLegacyModelBuilder KitOf(int iElements) {
  ZYLLegacyModelBuilder builder;
  for (int g = 0; static_cast<int>(builder.Elements().size()) < iElements; ++g) {
    const double x = g * 10.0;
    builder.Point({x, 1, 2});
    builder.Line({x, 0, 0}, {x + 5, 0, 0});
    builder.Circle({x, 0, 5}, {0, 0, 1}, {1, 0, 0}, 2, 0, 2 * M_PI);
    builder.BSplineCurve(3, {{x, 0, 0}, {x + 1, 2, 0}, {x + 3, 2, 0}, {x + 4, 0, 1}, {x + 6, 1, 1}},
                         {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, {1, 1, 1, 1, 1});
    builder.SquareFace(x, 4, "face");
  }
  return builder;
}

std::string KitPath() { return "/tmp/BenchExchangeKit." + std::to_string(getpid()) + ".model"; }

void BM_KitWrite(benchmark::State& state) {
  const ZYLLegacyModelBuilder builder = KitOf(static_cast<int>(state.range(0)));
  const std::string path = KitPath();
  for (auto _ : state) {
    if (builder.Write(path) != S_OK) state.SkipWithError("write failed");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(builder.Elements().size()));
  std::remove(path.c_str());
}
BENCHMARK(BM_KitWrite)->Arg(10000)->Arg(100000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

void BM_KitReadAndList(benchmark::State& state) {
  const ZYLLegacyModelBuilder builder = KitOf(static_cast<int>(state.range(0)));
  const std::string path = KitPath();
  builder.Write(path);
  const std::string base = path.substr(0, path.size() - std::string(".model").size());
  for (auto _ : state) {
    ZYLHandler<ZYLLegacyModelInterface> model = ZYLMake<ZYLLegacyModelInterface>();
    if (model->InitializeAsInput(ZYLUnicodeString(base.c_str())) != S_OK) state.SkipWithError("read failed");
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> listed(model->GetListOfElements());
    benchmark::DoNotOptimize(listed->Size());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(builder.Elements().size()));
  std::remove(path.c_str());
}
BENCHMARK(BM_KitReadAndList)->Arg(10000)->Arg(100000)->MinTime(2.0)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
