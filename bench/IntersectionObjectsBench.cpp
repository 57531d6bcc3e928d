// The intersection objects of the subdivision engine at 10,000 and 100,000:
// twin pairs of intersection vertices created with their concrete vertex,
// valuated, redressed and destroyed; report cycles built by AddReport, two
// merged, then left; closure answers asked 10 times on each curve; a body
// of as many edges walked by the closure scan; twin pairs of intersection
// edges inside faces of ten edges each, valuated, redressed, read as
// positions, destroyed. Heap allocations are counted (operator new of this
// program): sign valuations and kept closure answers make none. Beside the
// report cycles, when the Boost headers are found, the same cycles in
// Boost.Intrusive's rings of nodes of a vertex's size (BenchPeerRings.h).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#if ZYL_BENCH_BOOST
#include "BenchPeerRings.h"
#endif
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLPoint.h"
#include "ZYLCircle.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLSimplifyCloseOperator.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"

namespace {
std::atomic<long> gAllocations{0};
}

__attribute__((noinline)) void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using IV = ZYLSubdIntersectionVertex;

benchmark::Counter PerElement(benchmark::State& state, long n) {
  return benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(n),
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TwinPairs(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  long signAllocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ZYLGeoFactoryKRN factory;
    auto* body = dynamic_cast<ZYLCXBody*>(factory.CreateBody()->GetImpl());
    ZYLSubdParametersScope run(&factory);
    run.Get().SetActiveBody(body);
    std::vector<IV*> pairs(static_cast<size_t>(n));
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) {
      ZYLPoint* p = factory.CreateCartesianPoint(ZYLMathPoint(i, 0, 0));
      ZYLPoint* q = factory.CreateCartesianPoint(ZYLMathPoint(i, 0, 0));
      IV* v = ZYLSubdVertex::CreateLinkedIntersectionVertices(p, q, nullptr, nullptr, ZYLSubdLocationNoGeometry,
                                                              ZYLSubdLocationNoGeometry, 1, 2, 1, 1, -1);
      for (IV* w : {v, v->GetInter()}) w->SetLocationVsEdgeRelimitedSupport(ZYLSubdLocationInside);
      pairs[static_cast<size_t>(i)] = v;
    }
    const long before = gAllocations.load();
    for (IV* v : pairs) {
      v->ValuateSigns();
      v->RedressSignsVsTopo(ZYLSubdTrue, ZYLSubdFalse);
      benchmark::DoNotOptimize(v->RetrieveCrossing());
    }
    signAllocations += gAllocations.load() - before;
    for (IV* v : pairs) {
      v->Destroy(nullptr);
      delete v;
    }
    state.PauseTiming();
    pairs.clear();
    state.ResumeTiming();
  }
  state.counters["ns/pair"] = PerElement(state, n);
  state.counters["sign allocs"] = static_cast<double>(signAllocations);
}
BENCHMARK(BM_TwinPairs)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Building, merging and leaving a cycle take the same instructions per
// vertex at every size; each pass touches one line per vertex (both links
// lie in one line). 10,000 vertices stay in the cache from one iteration
// to the next; 100,000 do not, and each pass then reads its vertices from
// memory.
void BM_ReportCycles(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZYLSubdParametersScope run;
  std::vector<std::unique_ptr<IV>> vertices;
  for (int i = 0; i < n; ++i) vertices.push_back(std::make_unique<IV>());
  for (auto _ : state) {
    // Two cycles of n / 2, merged, then every vertex leaves.
    const int half = n / 2;
    for (int i = 1; i < half; ++i) vertices[0]->AddReport(vertices[static_cast<size_t>(i)].get());
    for (int i = half + 1; i < n; ++i) vertices[static_cast<size_t>(half)]->AddReport(vertices[static_cast<size_t>(i)].get());
    vertices[0]->AddReport(vertices[static_cast<size_t>(half)].get());
    for (auto& v : vertices) v->RemoveReport();
  }
  state.counters["ns/vertex"] = PerElement(state, n);
}
BENCHMARK(BM_ReportCycles)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

#if ZYL_BENCH_BOOST
// The same cycles in Boost.Intrusive's doubly linked rings of nodes of the
// vertex's size, made the same way: the peer row.
using PeerVertex = BenchPeerRingNode<sizeof(IV)>;

void BM_ReportCyclesPeer(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<PeerVertex>> vertices;
  for (int i = 0; i < n; ++i) vertices.push_back(std::make_unique<PeerVertex>());
  for (auto _ : state) {
    const int half = n / 2;
    for (int i = 1; i < half; ++i) BenchPeerJoinDoubly(vertices[0].get(), vertices[static_cast<size_t>(i)].get());
    for (int i = half + 1; i < n; ++i)
      BenchPeerJoinDoubly(vertices[static_cast<size_t>(half)].get(), vertices[static_cast<size_t>(i)].get());
    BenchPeerJoinDoubly(vertices[0].get(), vertices[static_cast<size_t>(half)].get());
    for (auto& v : vertices) BenchPeerLeaveDoubly(v.get());
  }
  state.counters["ns/vertex"] = PerElement(state, n);
}
BENCHMARK(BM_ReportCyclesPeer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
#endif

void BM_KeptClosureAnswers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZYLGeoFactoryKRN factory(0.01);
  ZYLSubdParametersScope run(&factory);
  std::vector<ZYLCircle*> arcs;
  for (int i = 0; i < n; ++i)
    arcs.push_back(factory.CreateCircle(ZYLMathPoint(i, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 1.0,
                                        ZYLCrvLimits(ZYLCrvParam(0), ZYLCrvParam(2 * M_PI - 0.005))));
  long repeatedAllocations = 0;
  for (auto _ : state) {
    ZYLSimplifyCloseOperator closure;
    int closed = 0;
    for (ZYLCircle* arc : arcs) closed += closure.IsClosed(arc);
    const long before = gAllocations.load();
    for (int k = 1; k < 10; ++k)
      for (ZYLCircle* arc : arcs) closed += closure.IsClosed(arc);
    repeatedAllocations += gAllocations.load() - before;
    if (closed != 10 * n) state.SkipWithError("an arc was answered open");
  }
  state.counters["ns/question"] = PerElement(state, 10L * n);
  state.counters["kept allocs"] = static_cast<double>(repeatedAllocations);
}
BENCHMARK(BM_KeptClosureAnswers)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ClosureScan(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZYLGeoFactoryKRN factory;
  ZYLBody* bodyItf = factory.CreateBody();
  auto* body = dynamic_cast<ZYLCXBody*>(bodyItf->GetImpl());
  ZYLCXWire* wire = body->CreateWireInContainer();
  for (int i = 0; i < n; ++i) {
    ZYLCXEdge* edge = body->CreateEdgeInContainer();
    edge->SetGeometryOrientation(1);
    wire->InsertEdgeImpl(edge, 0, 1, 1);
  }
  bodyItf->AddDomain(wire->GetDomainInterface());
  for (auto _ : state) {
    const int reached = body->Down(ZYLCXTopology::ScanAll, ZYLCXTopology::ActionPlain, nullptr, nullptr);
    if (reached < n) state.SkipWithError("edges were not reached");
    benchmark::DoNotOptimize(reached);
  }
  state.counters["ns/edge"] = PerElement(state, n);
}
BENCHMARK(BM_ClosureScan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_IntersectionEdgePairs(benchmark::State& state) {
  constexpr int edgesPerFace = 10;
  const int n = static_cast<int>(state.range(0));
  ZYLSubdParametersScope run;
  long signAllocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<ZYLSubdFace>> faces;
    for (int i = 0; i < 2 * n / edgesPerFace + 2; ++i) faces.push_back(std::make_unique<ZYLSubdFace>());
    std::vector<ZYLSubdIntersectionEdge*> pairs(static_cast<size_t>(n));
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) {
      auto* a = new ZYLSubdIntersectionEdge();
      auto* b = new ZYLSubdIntersectionEdge();
      faces[static_cast<size_t>(2 * (i / edgesPerFace))]->LinkLowerDimContent(a);
      faces[static_cast<size_t>(2 * (i / edgesPerFace) + 1)]->LinkLowerDimContent(b);
      a->SetInter(b);
      b->SetInter(a);
      a->SetGeometricFeatures(ZYLSignPlus, ZYLSubdTopoNotRedressed, ZYLCrossingTransversal);
      b->SetGeometricFeatures(ZYLSignMinus, ZYLSubdTopoNotRedressed, ZYLCrossingTransversal);
      pairs[static_cast<size_t>(i)] = a;
    }
    const long before = gAllocations.load();
    for (ZYLSubdIntersectionEdge* e : pairs) {
      e->RedressSignAndConfusion(ZYLSubdTrue, ZYLSubdFalse);
      benchmark::DoNotOptimize(e->RetrieveBeforePosition());
      benchmark::DoNotOptimize(e->GetInter()->RetrieveAfterPosition());
    }
    signAllocations += gAllocations.load() - before;
    for (ZYLSubdIntersectionEdge* e : pairs) {
      e->Destroy(nullptr);
      delete e;
    }
    state.PauseTiming();
    faces.clear();
    state.ResumeTiming();
  }
  state.counters["ns/pair"] = PerElement(state, n);
  state.counters["sign allocs"] = static_cast<double>(signAllocations);
}
BENCHMARK(BM_IntersectionEdgePairs)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
