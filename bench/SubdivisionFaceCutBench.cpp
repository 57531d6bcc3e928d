// The cut of a planar face of the subdivision engine by its cutting edges:
// a unit square drawn with 10,000 and 100,000 sides in its outer loop, cut
// by one edge across it into two faces; a square of four sides cut by 100,
// 1,000 and 3,000 parallel edges across it into as many strips and one
// more (three sizes, to tell the strips' growth from cache effects). The
// face and its cutting edges are made outside the timing; the cut is timed.
#include <benchmark/benchmark.h>

#include <memory>

#include "TestSubdFaceCutFixture.h"
#include "ZYLSubdArray.h"

namespace {

// Cuts the face the fixture made ready into expected pieces, timed.
void CutTimed(benchmark::State& state, SubdFaceCutFixture& fixture, int32_t expected) {
  ZYLSubdArrayOccurenceP results(expected);
  state.ResumeTiming();
  const ZYLSubdStatus status = fixture.face->CutSelfOnEdges(&results);
  state.PauseTiming();
  if (status != ZYLSubdStatusReplaced || results.GetCount() != expected) state.SkipWithError("wrong pieces");
}

void BM_CutLongLoopOnce(benchmark::State& state) {
  const auto edges = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto fixture = std::make_unique<SubdFaceCutFixture>();
      fixture->NewFace({SubdFaceCutPolygonSquare(edges / 4)});
      if (!fixture->ThroughPolygonSquare(edges / 4)) state.SkipWithError("no concrete edge on the loop");
      else CutTimed(state, *fixture, 2);
    }
    state.ResumeTiming();
  }
  state.SetComplexityN(edges);
}
BENCHMARK(BM_CutLongLoopOnce)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The walk splits the strips off one at a time, and every split positions
// anew each bar its parent still holds and rebuilds the parent's boundary
// from all of it: the bars handled add up to about twice the square of the
// strips, and the time per strip grows with the strips.
void BM_CutSquareInStrips(benchmark::State& state) {
  const auto count = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto fixture = std::make_unique<SubdFaceCutFixture>();
      fixture->NewFace({SubdFaceCutPolygonSquare(1)});
      if (!fixture->ParallelThroughSquare(count)) state.SkipWithError("no concrete edge on the loop");
      else CutTimed(state, *fixture, count + 1);
    }
    state.ResumeTiming();
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_CutSquareInStrips)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
