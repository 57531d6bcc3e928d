// The check-up of a body: a box whose top is a grid of 10,000 and about
// 100,000 faces (the body, its lump, the shell inside its volume, the
// loops inside the shell and the edges), and a body of 10,000 and 100,000
// vertices on a circle around the origin (all at one distance from it,
// none two within the resolution), where the close-vertex search meets
// every vertex in one window of the walk by distance.
#include <benchmark/benchmark.h>

#include "BenchKeptHeap.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "TestCheckUpFixture.h"
#include "TestGridBoxBuilder.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLGeoFactory.h"
#include "ZYLMacroPoint.h"

namespace {

// Every size runs warm (see BenchKeptHeap.h).
[[maybe_unused]] const bool kCheckUpBenchHeapKept = BenchKeepFreedMemory();

// Radius of the circle: neighbours stay farther apart than the resolution
// up to 100,000 vertices.
constexpr double kCircleRadius = 100.0;


void BM_CheckUpGridTop(benchmark::State& state) {
  const auto cells = static_cast<int32_t>(state.range(0));
  ZYLGeoFactoryKRN factory;
  GridBox box(factory, ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1), cells);
  KeepEdgeEndsInMacroPoints(box.edges);
  int64_t errors = 0;
  for (auto _ : state) {
    ZYLCX_CHECKUP reporter("grid", 0);
    reporter.Generate(box.body);
    {
      const CheckUpInsideVolume inside(box.body, box.volume, nullptr);
      reporter.Generate(box.shell);
      ZYLCXShell::CheckupCurrent = box.shell;
      for (ZYLCXLoop* loop : box.loops) reporter.Generate(loop);
      for (ZYLCXEdge* edge : box.edges) reporter.Generate(edge);
    }
    errors = reporter.NumberOfErrors();
    benchmark::DoNotOptimize(errors);
  }
  if (errors != 0) state.SkipWithError(("the grid box reports " + std::to_string(errors) + " errors").c_str());
  state.SetComplexityN(GridBox::FaceCount(cells));
  state.counters["faces"] = static_cast<double>(GridBox::FaceCount(cells));
  // The argument is the grid's side: the growth table divides by the faces.
  state.counters["elements"] = static_cast<double>(GridBox::FaceCount(cells));
}
// Two check-ups per built box (see the circle below).
BENCHMARK(BM_CheckUpGridTop)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

void BM_CheckUpVerticesOnACircle(benchmark::State& state) {
  const auto count = static_cast<int32_t>(state.range(0));
  ZYLGeoFactoryKRN factory;
  ZYLBody* bodyItf = factory.CreateBody();
  auto* body = dynamic_cast<ZYLCXBody*>(bodyItf->GetImpl());
  for (int32_t i = 0; i < count; ++i) {
    const double angle = 2 * M_PI * i / count;
    ZYLCXVertex* vertex = body->CreateVertexInContainer();
    ZYLMacroPoint* macro = factory.CreateMacroPoint();
    macro->Append(factory.CreateCartesianPoint(
        ZYLMathPoint(kCircleRadius * std::cos(angle), kCircleRadius * std::sin(angle), 0)));
    vertex->SetPoint(macro, 1);
    ZYLCXVertexInVolume* domain = body->CreateVertexInVolumeInContainer();
    domain->AddCellImpl(vertex, 1);
    body->AddDomainImpl(domain);
  }
  int64_t errors = 0;
  for (auto _ : state) {
    ZYLCX_CHECKUP reporter("circle", 0);
    reporter.Generate(body);
    errors = reporter.NumberOfErrors();
    benchmark::DoNotOptimize(errors);
  }
  if (errors != 0) state.SkipWithError(("the circle reports " + std::to_string(errors) + " errors").c_str());
  state.SetComplexityN(count);
}
// Each repetition builds its body once and checks it up five times: the
// figure is the check-up's own, not the first touch of memory the
// allocator has just taken from the system (single runs spread 2-4 times).
BENCHMARK(BM_CheckUpVerticesOnACircle)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
