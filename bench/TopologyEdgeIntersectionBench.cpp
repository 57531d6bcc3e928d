// Edge against edge through IntersectGeometry, n pairs (10,000 and
// 100,000) of segments of one plane, each pair on its own spot of a grid:
//   Disjoint: the two segments of a pair lie apart (their boxes too); the
//     boxes are computed before timing, so a pair costs the box test only.
//   Crossing: the two segments of a pair cross at their middles; each pair
//     makes one operator and one linked vertex pair (deleted untimed).
// Heap allocations are counted (operator new of this program) and
// reported per pair, with the operators made per pair.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "ZYLIntersectionPCrvPCrv.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"

namespace {

std::atomic<int64_t> gAllocations{0};

}  // namespace

__attribute__((noinline)) void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct EdgePairs {
  EdgePairs(int n, bool crossing) : run(&factory) {
    run.Get().SetActiveBody(faces.body);
    ZYLPlane* plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    const int side = static_cast<int>(std::ceil(std::sqrt(n)));
    constexpr double pitch = 10;
    for (int i = 0; i < n; ++i) {
      const double u = pitch * (i % side), v = pitch * (i / side);
      if (crossing) {
        askers.push_back(Edge(plane, {u, v}, {u + 4, v + 4}));
        others.push_back(Edge(plane, {u, v + 4}, {u + 4, v}));
      } else {
        askers.push_back(Edge(plane, {u, v}, {u + 4, v}));
        others.push_back(Edge(plane, {u, v + 5}, {u + 4, v + 9}));
      }
    }
    for (auto& e : edges) e->CalculateBoxOnSupport();
  }
  ZYLSubdEdge* Edge(ZYLPlane* plane, const ZYLSurParam& a, const ZYLSurParam& b) {
    const double length = std::hypot(b.GetParamU() - a.GetParamU(), b.GetParamV() - a.GetParamV());
    ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreatePLine(plane, a, b));
    edges.push_back(std::make_unique<ZYLSubdEdge>(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                                  factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(length))));
    return edges.back().get();
  }
  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run;
  PlanarFaces faces{factory};
  std::vector<std::unique_ptr<ZYLSubdEdge>> edges;
  std::vector<ZYLSubdEdge*> askers, others;
};

void IntersectPairs(benchmark::State& state, bool crossing) {
  const int n = static_cast<int>(state.range(0));
  EdgePairs pairs(n, crossing);
  ZYLSubdArrayOccurenceP results(n + 1);
  int64_t allocations = 0, operators = 0, found = 0;
  for (auto _ : state) {
    const int64_t before = gAllocations.load(std::memory_order_relaxed);
    const int64_t made = ZYLIntersectionPCrvPCrv::cganew.nballoc;
    for (int i = 0; i < n; ++i) pairs.askers[static_cast<size_t>(i)]->IntersectGeometry(pairs.others[static_cast<size_t>(i)], &results);
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    operators += ZYLIntersectionPCrvPCrv::cganew.nballoc - made;
    state.PauseTiming();
    found = results.GetCount();
    for (int32_t i = 0; i < results.GetCount(); ++i) {
      auto* v = static_cast<ZYLSubdIntersectionVertex*>(static_cast<const ZYLSubdArrayOccurenceP&>(results)[i]);
      ZYLSubdIntersectionVertex* partner = v->GetInter();
      v->Isolate();
      delete v;
      partner->Isolate();
      delete partner;
    }
    results.Reset(n + 1);
    state.ResumeTiming();
  }
  const double per = static_cast<double>(state.iterations()) * n;
  state.counters["allocs/pair"] = static_cast<double>(allocations) / per;
  state.counters["operators/pair"] = static_cast<double>(operators) / per;
  state.counters["found/pair"] = static_cast<double>(found) / n;
  state.counters["ns/pair"] = benchmark::Counter(per, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Disjoint(benchmark::State& state) { IntersectPairs(state, false); }
void Crossing(benchmark::State& state) { IntersectPairs(state, true); }

BENCHMARK(Disjoint)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Crossing)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
