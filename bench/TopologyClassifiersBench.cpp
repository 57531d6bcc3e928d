// Point classification and radial sort of the topology library.
//   PointsInFace: n points (10,000 and 100,000) of a grid over a square of
//     side 20 with 16 square holes, classified in one Run; the processor
//     count forced to 1 (the sequential path), 2 and 4 (workers).
//   PointsInBoxWithVoid: n points against the box [0, 4]^3 with the void
//     [1, 3]^3 (twelve planar faces), one classifier reused (SetPoint, Run).
//   RadialSort: n p-lines leaving the origin of a plane at pseudo-random
//     angles, appended and sorted.
// Heap allocations are counted (operator new of this program) and
// reported per point or edge.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "ZYLPositionPtClientVol.h"
#include "ZYLPositionPtFaceOperatorCx3.h"
#include "ZYLRadialSortOperator.h"
#include "ZYLThreads.h"

namespace {

// Atomic because runs with several processors may allocate from worker threads at the same time.
// Relaxed order is enough, since only the total is read.
std::atomic<int64_t> gAllocations{0};

}  // namespace

// Replaces the global operator new for the whole program, so library allocations made through it
// count too. The default array form forwards here, while direct malloc calls stay uncounted.
__attribute__((noinline)) void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be mistaken for exhausted memory, so a request for zero
  // bytes asks for one.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A reproducible sequence in [0, 1).
double Uniform(uint64_t& state) {
  // Unsigned overflow wraps modulo 2^64, which the generator relies on. The state is advanced in
  // place, so a fixed seed repeats the same points on every run.
  state = state * 6364136223846793005ull + 1442695040888963407ull;
  // The top 53 bits fit a double exactly, and dividing by 2^53 keeps the largest value, (2^53 - 1)
  // / 2^53, below 1.
  return static_cast<double>(state >> 11) / 9007199254740992.0;
}

void PointsInFace(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZYLThreads::SetProcessorsNumberOverride(static_cast<int>(state.range(1)));
  ZYLGeoFactoryKRN factory;
  PlanarFaces faces(factory);
  ZYLPlane* plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  // The outer ring runs counterclockwise with sign 1; the holes below run clockwise with sign -1.
  std::vector<PlanarRing> rings{{1, {{0, 0}, {20, 0}, {20, 20}, {0, 20}}}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      // Holes are 2 wide and start at 2.5, 7, 11.5 and 16, so the last ends at 18, inside the
      // square, and neighbours stay 2.5 apart.
      const double u = 2.5 + 4.5 * i, v = 2.5 + 4.5 * j;
      rings.push_back({-1, {{u, v}, {u, v + 2}, {u + 2, v + 2}, {u + 2, v}}});
    }
  ZYLFace* face = faces.Face(plane, rings);
  std::vector<ZYLSurParam> points;
  uint64_t seed = 7;
  // Coordinates span [-1, 21), one unit past the square on each side, so outside points are
  // classified too. The vector is filled before its data pointer is handed to the operator, as
  // growth could move the storage.
  for (int k = 0; k < n; ++k) points.emplace_back(-1 + 22 * Uniform(seed), -1 + 22 * Uniform(seed));
  ZYLPositionPtFaceOperatorCx3 op(&factory, n, points.data(), face);
  op.Run();  // the loop operators made once
  // Read after the warm-up run, so setup allocations stay out of the count.
  const int64_t before = gAllocations.load();
  int64_t runs = 0;
  for (auto _ : state) {
    op.Run();
    benchmark::DoNotOptimize(op.GetResults());
    ++runs;
  }
  // The rate is points per second and the inversion makes it seconds per point: 10,000 points in 2
  // ms give 2e-7, shown as 200n.
  state.counters["ns_per_point"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(runs), benchmark::Counter::kIsRate |
                                                                                 benchmark::Counter::kInvert);
  state.counters["allocs_per_point"] =
      static_cast<double>(gAllocations.load() - before) / (static_cast<double>(n) * static_cast<double>(runs));
  // The override is static and would otherwise carry over into the benchmarks that follow.
  ZYLThreads::SetProcessorsNumberOverride(0);
}

void PointsInBoxWithVoid(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZYLGeoFactoryKRN factory;
  PlanarFaces faces(factory);
  ZYLVolume* volume = faces.bodyItf->CreateVolume();
  faces.Box(ZYLMathPoint(0, 0, 0), ZYLMathPoint(4, 4, 4), volume, 1);
  faces.Box(ZYLMathPoint(1, 1, 1), ZYLMathPoint(3, 3, 3), volume, -1);
  std::vector<ZYLMathPoint> points;
  uint64_t seed = 11;
  for (int k = 0; k < n; ++k) points.emplace_back(-0.5 + 5 * Uniform(seed), -0.5 + 5 * Uniform(seed), -0.5 + 5 * Uniform(seed));
  int64_t runs = 0, inside = 0;
  for (auto _ : state) {
    // Built inside the timed loop, once per pass, so its cost is spread over the n points.
    ZYLPositionPtClientVol op(&points[0]);
    op.SetVolume(volume);
    for (ZYLMathPoint& p : points) {
      op.SetPoint(&p);
      op.Run();
      inside += op.GetPosition() == ZYLTopPositionInside;
    }
    ++runs;
  }
  state.counters["ns_per_point"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(runs), benchmark::Counter::kIsRate |
                                                                                 benchmark::Counter::kInvert);
  // Points fill a cube of side 5, so the ratio should be near (64 - 8) / 125 = 0.448, a quick
  // check on the classification.
  state.counters["inside_ratio"] = static_cast<double>(inside) / (static_cast<double>(n) * static_cast<double>(runs));
}

void RadialSort(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZYLGeoFactoryKRN factory;
  PlanarFaces faces(factory);
  ZYLPlane* plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  std::vector<ZYLPCurve*> curves;
  uint64_t seed = 5;
  for (int k = 0; k < n; ++k) {
    const double a = 2 * M_PI * Uniform(seed);
    curves.push_back(factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(std::cos(a), std::sin(a))));
  }
  int64_t runs = 0;
  for (auto _ : state) {
    // A new operator for each pass keeps edges from piling up, and appending is timed together
    // with sorting.
    ZYLRadialSortOperator op(plane);
    for (ZYLPCurve* curve : curves) op.AppendEdge(curve, 1, ZYLCrvParam(0));
    benchmark::DoNotOptimize(op.Run());
    ++runs;
  }
  state.counters["ns_per_edge"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(runs), benchmark::Counter::kIsRate |
                                                                                 benchmark::Counter::kInvert);
}

// Gives six runs, each point count with each processor count. Wall time is needed because the main
// thread's CPU time would miss work done in workers.
BENCHMARK(PointsInFace)
    ->ArgsProduct({{10000, 100000}, {1, 2, 4}})
    ->ArgNames({"points", "processors"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(PointsInBoxWithVoid)->Arg(10000)->Arg(100000)->ArgName("points")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RadialSort)->Arg(10000)->Arg(100000)->ArgName("edges")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
