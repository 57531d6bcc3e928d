// A shell of N x N quad faces (N = 100 and 316: 10,000 and 99,856 faces;
// the benchmarks take the face count, so their rows compare per face)
// on the plane z = 0, built through the body's cell factory with line
// edges and their points, each face bounded by a loop of its four
// edges, the inner edges shared by two faces. Measured, each on the same
// grid: the build itself; every face's boundary walked with its boundary
// iterator and every inner vertex's edges and faces walked with its
// radial iterator; the shell's closedness; the container written to a
// stream and read back; the body copied into another container; a new
// shell grown over the faces from the first one. Heap
// allocations are counted (operator new of this program) and reported per
// face.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXIterators.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLCloneManager.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNStream.h"
#include "ZYLLine.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLTopTools.h"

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

template <class Impl, class Itf>
Impl* Of(Itf* itf) {
  return dynamic_cast<Impl*>(itf->GetImpl());
}

struct Grid {
  std::unique_ptr<ZYLGeoFactoryKRN> factory = std::make_unique<ZYLGeoFactoryKRN>();
  ZYLBody* body = nullptr;
  ZYLCXShell* shell = nullptr;
  std::vector<ZYLCXFace*> faces;
  std::vector<ZYLVertex*> innerVertices;

  explicit Grid(int n) {
    ZYLGeoFactoryKRN& f = *factory;
    body = f.CreateBody();
    std::vector<ZYLVertex*> vertices;
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        ZYLVertex* vertex = body->CreateVertex();
        vertex->SetPoint(f.CreateCartesianPoint(ZYLMathPoint(i, j, 0)));
        vertices.push_back(vertex);
        if (i > 0 && j > 0 && i < n && j < n) innerVertices.push_back(vertex);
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
    ZYLShell* shellItf = body->CreateShell(3);
    shell = Of<ZYLCXShell>(shellItf);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        ZYLFace* face = body->CreateFace();
        face->SetSurface(plane, 1);
        ZYLLoop* loop = body->CreateLoop(1);
        ZYLEdge* around[4] = {horizontal[static_cast<size_t>(j * n + i)], vertical[static_cast<size_t>(j * (n + 1) + i + 1)],
                              horizontal[static_cast<size_t>((j + 1) * n + i)], vertical[static_cast<size_t>(j * (n + 1) + i)]};
        const short sides[4] = {1, 1, -1, -1};
        for (int k = 0; k < 4; ++k) face->AddBoundingCell(around[k], sides[k], loop);
        shell->AddCellImpl(Of<ZYLCXFace>(face), 1);
        faces.push_back(Of<ZYLCXFace>(face));
      }
    body->AddDomain(shellItf);
  }
};

Grid& TheGrid(int n) {
  static std::map<int, std::unique_ptr<Grid>> grids;
  std::unique_ptr<Grid>& grid = grids[n];
  if (!grid) grid = std::make_unique<Grid>(n);
  return *grid;
}

// The grid's side for a face count (its integer square root).
int SideOf(int64_t iFaces) {
  int side = 0;
  while (static_cast<int64_t>(side + 1) * (side + 1) <= iFaces) ++side;
  return side;
}

void Report(benchmark::State& state, int64_t allocations, int64_t faces) {
  state.SetItemsProcessed(state.iterations() * faces);
  state.counters["faces"] = static_cast<double>(faces);
  state.counters["allocs/face"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * static_cast<double>(faces));
}

void BM_Build(benchmark::State& state) {
  const int n = SideOf(state.range(0));
  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = gAllocations.load();
    Grid grid(n);
    allocations += gAllocations.load() - before;
    benchmark::DoNotOptimize(grid.shell);
    state.PauseTiming();
    grid.factory.reset();
    state.ResumeTiming();
  }
  Report(state, allocations, int64_t{n} * n);
}

void BM_BoundaryAndRadialIterators(benchmark::State& state) {
  const int n = SideOf(state.range(0));
  Grid& grid = TheGrid(n);
  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = gAllocations.load();
    int64_t cells = 0;
    for (ZYLCXFace* face : grid.faces) {
      std::unique_ptr<ZYLBoundaryIterator> iterator(face->CreateBoundaryIterator());
      short orientation = 0;
      while (iterator->Next(&orientation)) ++cells;
    }
    for (ZYLVertex* vertex : grid.innerVertices) {
      std::unique_ptr<ZYLVertexIterator> radial(vertex->CreateRadialIterator(grid.body));
      auto* around = static_cast<ZYLCXVertexIter*>(radial.get());
      short side = 0;
      ZYLDomain* domain = nullptr;
      while (around->Next(&side, &domain)) ++cells;
    }
    allocations += gAllocations.load() - before;
    if (cells != int64_t{4} * n * n + int64_t{8} * (n - 1) * (n - 1)) state.SkipWithError("wrong number of cells");
  }
  Report(state, allocations, int64_t{n} * n);
}

void BM_IsClosed(benchmark::State& state) {
  const int n = SideOf(state.range(0));
  Grid& grid = TheGrid(n);
  for (auto _ : state) {
    grid.shell->SetClosedCache(-1);
    if (grid.shell->IsClosed()) state.SkipWithError("an open grid closed");
  }
  Report(state, 0, int64_t{n} * n);
}

void BM_StreamOut(benchmark::State& state) {
  const int n = SideOf(state.range(0));
  Grid& grid = TheGrid(n);
  size_t bytes = 0;
  for (auto _ : state) {
    ZYLKRNStream out;
    grid.factory->GetContainer()->Save(out);
    bytes = out.GetSize();
  }
  Report(state, 0, int64_t{n} * n);
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_StreamIn(benchmark::State& state) {
  const int n = SideOf(state.range(0));
  Grid& grid = TheGrid(n);
  ZYLKRNStream out;
  grid.factory->GetContainer()->Save(out);
  int64_t allocations = 0;
  for (auto _ : state) {
    ZYLKRNStream in(out.GetData(), out.GetSize());
    auto read = std::make_unique<ZYLGeoFactoryKRN>();
    const int64_t before = gAllocations.load();
    read->GetContainer()->Load(in);
    allocations += gAllocations.load() - before;
    state.PauseTiming();
    read.reset();
    state.ResumeTiming();
  }
  Report(state, allocations, int64_t{n} * n);
}

// The body copied into another container (every face, loop, edge, vertex
// and their geometry copied on demand by the clone manager).
void BM_Clone(benchmark::State& state) {
  const int n = SideOf(state.range(0));
  Grid& grid = TheGrid(n);
  auto* body = Of<ZYLCXBody>(grid.body);
  int64_t allocations = 0;
  for (auto _ : state) {
    auto target = std::make_unique<ZYLGeoFactoryKRN>();
    const int64_t before = gAllocations.load();
    {
      ZYLCloneManager manager(target.get());
      if (!manager.ReadImage(body)) state.SkipWithError("no copy");
    }
    allocations += gAllocations.load() - before;
    state.PauseTiming();
    target.reset();
    body->Activate();
    state.ResumeTiming();
  }
  Report(state, allocations, int64_t{n} * n);
}

// A shell grown over the grid's faces from its first face
// (ZYLTopTools::MakeShellFromFaces), on a grid built afresh outside the
// timing each time; every face must be taken.
void BM_MakeShellFromFaces(benchmark::State& state) {
  const int n = SideOf(state.range(0));
  int64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto grid = std::make_unique<Grid>(n);
    ZYLListPtrZYLFace faces;
    for (ZYLCXFace* face : grid->faces) faces.Append(static_cast<ZYLFace*>(face->GetCellInterface()));
    state.ResumeTiming();
    const int64_t before = gAllocations.load();
    ZYLDomain* shell = ZYLTopTools::MakeShellFromFaces(grid->body, faces, faces[1], 1);
    allocations += gAllocations.load() - before;
    if (faces.Size() != 0 || shell->GetNbCellUses() != n * n) state.SkipWithError("faces left out");
    state.PauseTiming();
    grid.reset();
    state.ResumeTiming();
  }
  Report(state, allocations, int64_t{n} * n);
}

}  // namespace

BENCHMARK(BM_Build)->Arg(10000)->Arg(99856)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoundaryAndRadialIterators)->Arg(10000)->Arg(99856)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsClosed)->Arg(10000)->Arg(99856)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamOut)->Arg(10000)->Arg(99856)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamIn)->Arg(10000)->Arg(99856)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clone)->Arg(10000)->Arg(99856)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeShellFromFaces)->Arg(10000)->Arg(99856)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
