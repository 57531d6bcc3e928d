// The subdivision of volumes: a box whose top is a grid of 100 x 100
// (10,000) and 316 x 316 (about 100,000) planar faces sharing their edges
// (TestGridBoxBuilder.h), with a second box that holds the whole top, through SimplifiedCompatible of the two
// operands' multi-volumes; a unit cube cut by 10 and 100 parallel planar
// skins, driven as the split of a volume by a skin body runs it
// (TestSubdSkinsRun.h: skins facing in turn up and down). Both cases run
// as the cut does: operands activated for a new result body, shells
// oriented against their volumes, simplification on, the manifolds
// calculated. The bodies are made outside the timing. Each run ends with
// the session's cleaner, timed alone as well. A subdivision that stops on
// a step not built yet is reported as skipped with the error's id.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "TestGridBoxBuilder.h"
#include "TestSubdSkinsRun.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdMultiVolume.h"
#include "ZYLSubdParameters.h"

namespace {

// Reported instead of an error id when the skins leave another number of
// pieces than one more than their own, or the grid box run another number
// of volumes than one in each array.
constexpr uint32_t kVolumesWrongPieces = 1;

// One subdivision of two operands, as the boolean operator runs it; the
// error id that stopped it (0: none), or kVolumesWrongPieces.
uint32_t VolumesSubdivide(ZYLSubdParametersScope& run, ZYLGeoFactoryKRN& factory, GridBox& first, GridBox& second) {
  ZYLSubdArrayOccurenceP onlyFirst(4), onlySecond(4), common(4);
  const uint32_t raised = RaisedId([&] {
    ZYLBody* resultItf = factory.CreateBody();
    auto* result = dynamic_cast<ZYLCXBody*>(resultItf->GetImpl());
    run.Get().SetActiveBody(result);
    run.Get().SetSubdSession(ZYLSubdTrue);
    auto mineHeld = std::make_unique<ZYLSubdMultiVolume>();
    auto itsHeld = std::make_unique<ZYLSubdMultiVolume>();
    for (auto [multi, operand] : {std::pair{mineHeld.get(), &first}, std::pair{itsHeld.get(), &second}}) {
      multi->SetOnly3D(1);
      operand->body->Activate();
      // The operator orients the shells against their volumes: the boxes'
      // faces, whose normals point out of the material, are turned to it
      // and the shell set true, as the shells the 3D graph builds are.
      operand->shell->Invert();
      operand->shell->SetOriVsFederator(ZYLSubdTrue);
      multi->FillWithBody(operand->body);
    }
    // As the cut does, both operands are activated for the result body.
    for (GridBox* operand : {&first, &second}) operand->body->ZYLCXTopology::Activate(result, 1);
    ZYLSubdMultiVolume* mine = mineHeld.release();
    const ZYLSubdStatus status =
        mine->SimplifiedCompatible(itsHeld.release(), &onlyFirst, &onlySecond, &common, ZYLSubdTrue);
    mine->CalculateManifolds(&onlyFirst, &onlySecond, &common);
    if (status == ZYLSubdStatusReplaced) delete mine;
  });
  if (raised) return raised;
  // The bottom half, the rest of the second box, the top half.
  const bool oneEach = onlyFirst.GetCount() == 1 && onlySecond.GetCount() == 1 && common.GetCount() == 1;
  return oneEach ? 0 : kVolumesWrongPieces;
}

// The unit box whose top is a cells x cells grid.
GridBox VolumesGridBox(ZYLGeoFactoryKRN& factory, int32_t cells) {
  return GridBox(factory, ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1), cells);
}

// Runs make (which builds the first operand; the second is the box
// [-0.5,1.5]^2 x [0.5,1.5]) then the subdivision, timed, then the cleaner.
template <class Make>
void VolumesRun(benchmark::State& state, Make make) {
  for (auto _ : state) {
    state.PauseTiming();
    uint32_t raised = 0;
    {
      ZYLGeoFactoryKRN factory;
      ZYLSubdParametersScope run{&factory};
      GridBox first = make(factory);
      GridBox second(factory, ZYLMathPoint(-0.5, -0.5, 0.5), ZYLMathPoint(1.5, 1.5, 1.5), 1);
      state.ResumeTiming();
      raised = VolumesSubdivide(run, factory, first, second);
      state.PauseTiming();
      ZYLListPtrZYLBody bodies;
      bodies.Append(first.bodyItf);
      bodies.Append(second.bodyItf);
      ZYLSubdBooleanCleaner(bodies);
    }
    if (raised) {
      state.SkipWithError(("subdivision stops on error " + std::to_string(raised)).c_str());
      break;
    }
    state.ResumeTiming();
  }
}

void BM_SubdivideGridTop(benchmark::State& state) {
  const auto cells = static_cast<int32_t>(state.range(0));
  VolumesRun(state, [cells](ZYLGeoFactoryKRN& factory) { return VolumesGridBox(factory, cells); });
  state.SetComplexityN(static_cast<int64_t>(cells) * cells);
  // The argument is the grid's side: the growth table divides by the cells.
  state.counters["elements"] = static_cast<double>(cells) * cells;
}
BENCHMARK(BM_SubdivideGridTop)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_SubdivideByParallelSkins(benchmark::State& state) {
  const auto skins = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    uint32_t raised = 0;
    {
      SubdSkinsRun run(skins);
      state.ResumeTiming();
      raised = run.Subdivide();
      state.PauseTiming();
      if (!raised && run.Pieces().GetCount() != skins + 1) raised = kVolumesWrongPieces;
      run.Clean();
    }
    if (raised) {
      state.SkipWithError(("subdivision stops on error " + std::to_string(raised)).c_str());
      break;
    }
    state.ResumeTiming();
  }
  state.SetComplexityN(skins);
}
BENCHMARK(BM_SubdivideByParallelSkins)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The cleaner alone over the grid box: every cell of the body visited.
void BM_CleanGridBox(benchmark::State& state) {
  const auto cells = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      ZYLGeoFactoryKRN factory;
      ZYLSubdParametersScope run{&factory};
      GridBox box = VolumesGridBox(factory, cells);
      ZYLListPtrZYLBody bodies;
      bodies.Append(box.bodyItf);
      state.ResumeTiming();
      ZYLSubdBooleanCleaner(bodies);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.SetComplexityN(static_cast<int64_t>(cells) * cells);
  state.counters["elements"] = static_cast<double>(cells) * cells;
}
BENCHMARK(BM_CleanGridBox)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
