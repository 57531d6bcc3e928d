// Propagation of a sharp edge chain around the top ring of a prism of N
// sides (N = 10,000 and 100,000): the ring's edges are sharp and convex,
// the side edges between them smooth, so the chain takes every ring edge
// once and closes on its start. Per edge: the sharpness around one vertex,
// one mark put and removed. It should grow linearly in N. The prism is
// the topology tests' fixture, built once per size outside the timing.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "TestPrismFixture.h"
#include "ZYLGeoFactory.h"
#include "ZYLPropagationEdge.h"

namespace {

struct PropagationBenchModel {
  explicit PropagationBenchModel(int n) : prism(factory, n) {}
  ZYLGeoFactoryKRN factory;
  Prism prism;
};

PropagationBenchModel& PropagationBenchModelOf(int n) {
  static std::map<int, std::unique_ptr<PropagationBenchModel>> models;
  auto& model = models[n];
  if (!model) model = std::make_unique<PropagationBenchModel>(n);
  return *model;
}

void BM_PropagateRing(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PropagationBenchModel& model = PropagationBenchModelOf(n);
  for (auto _ : state) {
    ZYLPropagationEdge propagation(model.prism.body, model.prism.shell, model.prism.top[0],
                                   ZYLBody::ZYLEdgePropagAuto);
    propagation.Run();
    if (propagation.Size() != n) state.SkipWithError("the chain missed ring edges");
    benchmark::DoNotOptimize(propagation.Size());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_PropagateRing)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
