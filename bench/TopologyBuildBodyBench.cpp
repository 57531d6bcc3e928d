// ZYLTopBodyTools::BuildBody on a quad grid of N x N loose faces (N = 100
// and 316: 10,000 and 99,856 faces; the benchmark takes the face count, so
// its rows compare per face) on the plane z = 0: line edges with their
// points, each face bounded by one loop of its four edges, the inner edges
// shared by two faces, no shell. Measured: BuildBody of every face, given
// without orientation, into a new body: one shell of all faces, oriented
// from the first. The grid is made anew, untimed, for each run, so that
// each run starts from loose cells. Heap allocations are counted
// (operator new of this program) and reported per face.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLLine.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLTopBodyTools.h"

namespace {

std::atomic<int64_t> gBuildBodyAllocations{0};

}  // namespace

__attribute__((noinline)) void* operator new(std::size_t size) {
  gBuildBodyAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct LooseGrid {
  std::unique_ptr<ZYLGeoFactoryKRN> factory = std::make_unique<ZYLGeoFactoryKRN>();
  ZYLBody* body = nullptr;
  ZYLListPtrZYLCell faces;

  explicit LooseGrid(int n) {
    ZYLGeoFactoryKRN& f = *factory;
    body = f.CreateBody();
    std::vector<ZYLVertex*> vertices;
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        ZYLVertex* vertex = body->CreateVertex();
        vertex->SetPoint(f.CreateCartesianPoint(ZYLMathPoint(i, j, 0)));
        vertices.push_back(vertex);
      }
    const auto at = [&](int i, int j) { return vertices[static_cast<size_t>(j * (n + 1) + i)]; };
    const auto edge = [&](int i0, int j0, int i1, int j1) {
      ZYLSimCurve* curve = f.CreateSimCurve(f.CreateLine(ZYLMathPoint(i0, j0, 0), ZYLMathPoint(i1, j1, 0)));
      ZYLEdge* e = body->CreateEdge();
      e->AddBoundingCell(at(i0, j0), 1, nullptr);
      e->AddBoundingCell(at(i1, j1), -1, nullptr);
      e->SetCurve(curve, 1);
      e->SetVerticesPointsOnEdgeCurve(f.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                      f.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
      return e;
    };
    std::vector<ZYLEdge*> horizontal, vertical;
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i < n; ++i) horizontal.push_back(edge(i, j, i + 1, j));
    for (int j = 0; j < n; ++j)
      for (int i = 0; i <= n; ++i) vertical.push_back(edge(i, j, i, j + 1));
    ZYLPlane* plane = f.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        ZYLFace* face = body->CreateFace();
        face->SetSurface(plane, 1);
        ZYLLoop* loop = body->CreateLoop(1);
        ZYLEdge* around[4] = {horizontal[static_cast<size_t>(j * n + i)],
                              vertical[static_cast<size_t>(j * (n + 1) + i + 1)],
                              horizontal[static_cast<size_t>((j + 1) * n + i)],
                              vertical[static_cast<size_t>(j * (n + 1) + i)]};
        const short sides[4] = {1, 1, -1, -1};
        for (int k = 0; k < 4; ++k) face->AddBoundingCell(around[k], sides[k], loop);
        faces.Append(face);
      }
  }
};

// The grid's side for a face count (its integer square root).
int BuildBodySideOf(int64_t faces) {
  int side = 0;
  while (static_cast<int64_t>(side + 1) * (side + 1) <= faces) ++side;
  return side;
}

void BM_BuildBodyQuadShell(benchmark::State& state) {
  const int n = BuildBodySideOf(state.range(0));
  int64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto grid = std::make_unique<LooseGrid>(n);
    state.ResumeTiming();
    const int64_t before = gBuildBodyAllocations.load();
    ZYLBody* result = nullptr;
    ZYLTopBodyTools::BuildBody(grid->factory.get(), grid->faces, result, ZYLTopBodyTools::FreezeOff);
    allocations += gBuildBodyAllocations.load() - before;
    if (!result || result->GetNbDomains() != 1 || result->GetDomain(1)->GetNbCellUses() != grid->faces.Size())
      state.SkipWithError("BuildBody did not give one shell of every face");
    state.PauseTiming();
    grid.reset();
    state.ResumeTiming();
  }
  const int64_t faces = int64_t{n} * n;
  state.SetItemsProcessed(state.iterations() * faces);
  state.counters["faces"] = static_cast<double>(faces);
  state.counters["allocs/face"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * static_cast<double>(faces));
}
BENCHMARK(BM_BuildBodyQuadShell)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
