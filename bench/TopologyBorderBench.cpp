// Border and neighbour queries in a body of 10,000 or 99,856 faces: a
// 100 x 100 or 316 x 316 grid of unit squares in one shell, each face bounded by a loop of its four
// edges, the inner edges shared by two faces. 1,000,000 queries of each
// kind (is the edge on the border of one of its faces, with its side and
// loop; which face lies across the edge), beside Open CASCADE on the same
// grid, where a user maps each edge to its faces once
// (TopExp::MapShapesAndAncestors) and reads that map. Heap allocations per
// query are counted (operator new of this program).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Builder.hxx>
#include <Geom_Plane.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"

namespace {

std::atomic<int64_t> gAllocations{0};

}  // namespace

// Kept out of line: the compiler must not pair an inlined malloc with a
// delete it cannot see through.
__attribute__((noinline)) void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Faces per row and column of the grid the running benchmark uses (its
// argument; each grid is built once).
int Side = 100;
constexpr int Queries = 1000000;

template <class Impl, class Itf>
Impl* Of(Itf* itf) {
  return dynamic_cast<Impl*>(itf->GetImpl());
}

// Edge numbering: horizontal edge (i, j) from vertex (i, j) to (i+1, j),
// i < Side, j <= Side; vertical edge (i, j) from (i, j) to (i, j+1),
// i <= Side, j < Side. Face (i, j) uses its bottom and right edges along,
// its top and left edges against.
int Horizontal(int i, int j) { return j * Side + i; }
int Vertical(int i, int j) { return Side * (Side + 1) + j * (Side + 1) + i; }
int EdgeCount() { return 2 * Side * (Side + 1); }

// The query k: an edge and one face along it.
struct Query {
  int edge;
  int face;
};
std::vector<Query> MakeQueries() {
  std::vector<Query> queries;
  queries.reserve(Queries);
  for (int k = 0; k < Queries; ++k) {
    const int f = static_cast<int>((static_cast<int64_t>(k) * 7919) % (Side * Side));
    const int i = f % Side, j = f / Side;
    const int edges[4] = {Horizontal(i, j), Vertical(i + 1, j), Horizontal(i, j + 1), Vertical(i, j)};
    queries.push_back({edges[k % 4], f});
  }
  return queries;
}

struct Grid {
  std::unique_ptr<ZYLGeoFactoryKRN> factory = std::make_unique<ZYLGeoFactoryKRN>();
  ZYLBody* body = nullptr;
  std::vector<ZYLCell*> edges;
  std::vector<ZYLCell*> faces;
  // Their concrete cells, which answer the queries.
  std::vector<ZYLCXCell*> edgeCells;
  std::vector<ZYLCXCell*> faceCells;

  Grid() {
    body = factory->CreateBody();
    std::vector<ZYLCell*> vertices;
    for (int k = 0; k < (Side + 1) * (Side + 1); ++k) vertices.push_back(body->CreateVertex());
    const auto vertex = [&](int i, int j) { return vertices[static_cast<size_t>(j * (Side + 1) + i)]; };
    edges.resize(static_cast<size_t>(EdgeCount()));
    const auto make = [&](int index, ZYLCell* from, ZYLCell* to) {
      ZYLEdge* edge = body->CreateEdge();
      edge->AddBoundingCell(from, 1, nullptr);
      edge->AddBoundingCell(to, -1, nullptr);
      Of<ZYLCXEdge>(edge)->SetGeometryOrientation(1);
      edges[static_cast<size_t>(index)] = edge;
    };
    for (int j = 0; j <= Side; ++j)
      for (int i = 0; i < Side; ++i) make(Horizontal(i, j), vertex(i, j), vertex(i + 1, j));
    for (int j = 0; j < Side; ++j)
      for (int i = 0; i <= Side; ++i) make(Vertical(i, j), vertex(i, j), vertex(i, j + 1));
    ZYLShell* shell = body->CreateShell(3);
    for (int j = 0; j < Side; ++j)
      for (int i = 0; i < Side; ++i) {
        ZYLFace* face = body->CreateFace();
        ZYLLoop* loop = body->CreateLoop(1);
        const int around[4] = {Horizontal(i, j), Vertical(i + 1, j), Horizontal(i, j + 1), Vertical(i, j)};
        const short sides[4] = {1, 1, -1, -1};
        for (int k = 0; k < 4; ++k) face->AddBoundingCell(edges[static_cast<size_t>(around[k])], sides[k], loop);
        Of<ZYLCXShell>(shell)->AddCellImpl(Of<ZYLCXFace>(face), 1);
        faces.push_back(face);
      }
    body->AddDomain(shell);
    for (ZYLCell* edge : edges) edgeCells.push_back(Of<ZYLCXCell>(edge));
    for (ZYLCell* face : faces) faceCells.push_back(Of<ZYLCXCell>(face));
  }
};

// The argument is the grid's side: the growth table divides the time of
// the query benchmarks by their queries, and that of the map by the faces.
void PublishElements(benchmark::State& state, int64_t elements) {
  state.counters["elements"] = static_cast<double>(elements);
}

double PerQuery(int64_t count, int64_t iterations) {
  return static_cast<double>(count) / (static_cast<double>(iterations) * Queries);
}

Grid& TheGrid() {
  static std::map<int, std::unique_ptr<Grid>> grids;
  std::unique_ptr<Grid>& grid = grids[Side];
  if (!grid) grid = std::make_unique<Grid>();
  return *grid;
}

const std::vector<Query>& TheQueries() {
  static std::map<int, std::vector<Query>> queries;
  std::vector<Query>& these = queries[Side];
  if (these.empty()) these = MakeQueries();
  return these;
}

void BM_IsOnBorder(benchmark::State& state) {
  Side = static_cast<int>(state.range(0));
  Grid& grid = TheGrid();
  const std::vector<Query>& queries = TheQueries();
  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = gAllocations.load();
    int found = 0;
    for (const Query& q : queries) {
      short side = 0;
      ZYLDomain* domain = nullptr;
      ZYLCXCell* edge = grid.edgeCells[static_cast<size_t>(q.edge)];
      found += edge->IsOnBorder(grid.faces[static_cast<size_t>(q.face)], &side, &domain);
      benchmark::DoNotOptimize(domain);
    }
    allocations += gAllocations.load() - before;
    if (found != Queries) state.SkipWithError("an edge off its face's border");
  }
  state.SetItemsProcessed(state.iterations() * Queries);
  state.counters["allocs/query"] = PerQuery(allocations, state.iterations());
  PublishElements(state, Queries);
}

void BM_GetNeighborCell(benchmark::State& state) {
  Side = static_cast<int>(state.range(0));
  Grid& grid = TheGrid();
  const std::vector<Query>& queries = TheQueries();
  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = gAllocations.load();
    int inner = 0;
    for (const Query& q : queries) {
      short orientation = 0;
      ZYLCXCell* face = grid.faceCells[static_cast<size_t>(q.face)];
      ZYLCell* across = face->GetNeighborCell(grid.edges[static_cast<size_t>(q.edge)], grid.body, &orientation);
      inner += across ? 1 : 0;
    }
    allocations += gAllocations.load() - before;
    benchmark::DoNotOptimize(inner);
  }
  state.SetItemsProcessed(state.iterations() * Queries);
  state.counters["allocs/query"] = PerQuery(allocations, state.iterations());
  PublishElements(state, Queries);
}

// The same grid in Open CASCADE: shared vertices and edges, one wire and
// one face on the plane z = 0 per square, the faces sewn by sharing.
struct OcctGrid {
  TopoDS_Shell shell;
  std::vector<TopoDS_Edge> edges;
  std::vector<TopoDS_Face> faces;

  OcctGrid() {
    BRep_Builder builder;
    std::vector<TopoDS_Vertex> vertices;
    for (int j = 0; j <= Side; ++j)
      for (int i = 0; i <= Side; ++i) {
        TopoDS_Vertex v;
        builder.MakeVertex(v, gp_Pnt(i, j, 0), 1e-7);
        vertices.push_back(v);
      }
    const auto vertex = [&](int i, int j) { return vertices[static_cast<size_t>(j * (Side + 1) + i)]; };
    edges.resize(static_cast<size_t>(EdgeCount()));
    for (int j = 0; j <= Side; ++j)
      for (int i = 0; i < Side; ++i)
        edges[static_cast<size_t>(Horizontal(i, j))] = BRepBuilderAPI_MakeEdge(vertex(i, j), vertex(i + 1, j));
    for (int j = 0; j < Side; ++j)
      for (int i = 0; i <= Side; ++i)
        edges[static_cast<size_t>(Vertical(i, j))] = BRepBuilderAPI_MakeEdge(vertex(i, j), vertex(i, j + 1));
    Handle(Geom_Plane) plane = new Geom_Plane(gp_Pln());
    builder.MakeShell(shell);
    for (int j = 0; j < Side; ++j)
      for (int i = 0; i < Side; ++i) {
        TopoDS_Wire wire;
        builder.MakeWire(wire);
        const int around[4] = {Horizontal(i, j), Vertical(i + 1, j), Horizontal(i, j + 1), Vertical(i, j)};
        const bool along[4] = {true, true, false, false};
        for (int k = 0; k < 4; ++k) {
          TopoDS_Edge e = edges[static_cast<size_t>(around[k])];
          builder.Add(wire, along[k] ? e : TopoDS::Edge(e.Reversed()));
        }
        TopoDS_Face face;
        builder.MakeFace(face, plane, 1e-7);
        builder.Add(face, wire);
        builder.Add(shell, face);
        faces.push_back(face);
      }
  }
};

OcctGrid& TheOcctGrid() {
  static std::map<int, std::unique_ptr<OcctGrid>> grids;
  std::unique_ptr<OcctGrid>& grid = grids[Side];
  if (!grid) grid = std::make_unique<OcctGrid>();
  return *grid;
}

void BM_OcctMapEdgesToFaces(benchmark::State& state) {
  Side = static_cast<int>(state.range(0));
  OcctGrid& grid = TheOcctGrid();
  for (auto _ : state) {
    TopTools_IndexedDataMapOfShapeListOfShape map;
    TopExp::MapShapesAndAncestors(grid.shell, TopAbs_EDGE, TopAbs_FACE, map);
    benchmark::DoNotOptimize(map.Extent());
  }
  PublishElements(state, static_cast<int64_t>(Side) * Side);
}

// Is the edge among its face's edges (with its orientation there), and
// which other face shares the edge: both read from the ancestor map.
void BM_OcctBorderAndNeighbour(benchmark::State& state) {
  Side = static_cast<int>(state.range(0));
  OcctGrid& grid = TheOcctGrid();
  TopTools_IndexedDataMapOfShapeListOfShape map;
  TopExp::MapShapesAndAncestors(grid.shell, TopAbs_EDGE, TopAbs_FACE, map);
  const std::vector<Query>& queries = TheQueries();
  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = gAllocations.load();
    int found = 0, inner = 0;
    for (const Query& q : queries) {
      const TopoDS_Face& face = grid.faces[static_cast<size_t>(q.face)];
      const TopTools_ListOfShape& around = map.FindFromKey(grid.edges[static_cast<size_t>(q.edge)]);
      for (const TopoDS_Shape& f : around) {
        if (f.IsSame(face))
          ++found;
        else
          ++inner;
      }
    }
    allocations += gAllocations.load() - before;
    if (found != Queries) state.SkipWithError("an edge off its face's border");
    benchmark::DoNotOptimize(inner);
  }
  state.SetItemsProcessed(state.iterations() * Queries);
  state.counters["allocs/query"] = PerQuery(allocations, state.iterations());
  PublishElements(state, Queries);
}

}  // namespace

BENCHMARK(BM_IsOnBorder)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetNeighborCell)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OcctMapEdgesToFaces)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OcctBorderAndNeighbour)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
