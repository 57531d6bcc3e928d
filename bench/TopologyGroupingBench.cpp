// Grouping and neighbours of connected cells, and edge sharpness:
// - GroupCells of a closed ring of N edges in a wire, given in a scrambled
//   order (N = 10,000 and 100,000): one manifold chain, built by vertex
//   index, so it should grow about as N log N;
// - SelectEdgesFromFaces and NeighboursOnLimits of a patch of N quad faces
//   (a strip two faces wide) in a shell: grouping, boundary counting and one
//   neighbour search per boundary edge;
// - EvalGlobalSharpness of the edges of a row of box-edge pairs (a plane
//   against a perpendicular one), one evaluation per edge;
// - ZYLFacePropagate across a strip of N coplanar squares, N deep, on the
//   default stack.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXConnectedCells.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLTopSharpness.h"

namespace {

template <class Impl, class Itf>
Impl* GroupingOf(Itf* itf) {
  return dynamic_cast<Impl*>(itf->GetImpl());
}

// A closed ring of n edges in a wire of a body of its own; the edges in a
// fixed random order.
struct GroupingRing {
  std::unique_ptr<ZYLGeoFactoryKRN> factory = std::make_unique<ZYLGeoFactoryKRN>();
  ZYLBody* body = nullptr;
  ZYLListPtrZYLCell scrambled;

  explicit GroupingRing(int n) {
    body = factory->CreateBody();
    ZYLWire* wire = body->CreateWire();
    std::vector<ZYLCell*> vertices;
    for (int i = 0; i < n; ++i) vertices.push_back(body->CreateVertex());
    std::vector<ZYLCell*> edges;
    for (int i = 0; i < n; ++i) {
      ZYLEdge* edge = body->CreateEdge();
      edge->AddBoundingCell(vertices[static_cast<size_t>(i)], 1, nullptr);
      edge->AddBoundingCell(vertices[static_cast<size_t>((i + 1) % n)], -1, nullptr);
      wire->AddCell(edge, 1);
      edges.push_back(edge);
    }
    body->AddDomain(wire);
    std::mt19937 random(39);
    std::shuffle(edges.begin(), edges.end(), random);
    for (ZYLCell* edge : edges) scrambled.Append(edge);
  }
};

// A strip of faces two wide and n / 2 long: vertices on a (3 x (n/2 + 1))
// grid, one loop of four edges per face, one shell.
struct GroupingPatch {
  std::unique_ptr<ZYLGeoFactoryKRN> factory = std::make_unique<ZYLGeoFactoryKRN>();
  ZYLBody* body = nullptr;
  ZYLListPtr<ZYLFace> faces;

  explicit GroupingPatch(int n) {
    body = factory->CreateBody();
    const int rows = n / 2;
    const int columns = 2;
    auto id = [columns](int r, int c) { return static_cast<size_t>(r * (columns + 1) + c); };
    std::vector<ZYLCell*> vertices;
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c <= columns; ++c) vertices.push_back(body->CreateVertex());
    auto makeEdge = [&](size_t a, size_t b) {
      ZYLEdge* edge = body->CreateEdge();
      edge->AddBoundingCell(vertices[a], 1, nullptr);
      edge->AddBoundingCell(vertices[b], -1, nullptr);
      return edge;
    };
    // Horizontal edges (r, c) -> (r, c + 1), vertical (r, c) -> (r + 1, c).
    std::vector<ZYLEdge*> horizontal, vertical;
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c < columns; ++c) horizontal.push_back(makeEdge(id(r, c), id(r, c + 1)));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c <= columns; ++c) vertical.push_back(makeEdge(id(r, c), id(r + 1, c)));
    ZYLShell* shell = body->CreateShell(3);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        ZYLFace* face = body->CreateFace();
        ZYLLoop* loop = body->CreateLoop(1);
        face->AddBoundingCell(horizontal[static_cast<size_t>(r * columns + c)], 1, loop);
        face->AddBoundingCell(vertical[static_cast<size_t>(r * (columns + 1) + c + 1)], 1, loop);
        face->AddBoundingCell(horizontal[static_cast<size_t>((r + 1) * columns + c)], -1, loop);
        face->AddBoundingCell(vertical[static_cast<size_t>(r * (columns + 1) + c)], -1, loop);
        shell->AddCell(face, 1);
        faces.Append(face);
      }
    body->AddDomain(shell);
  }
};

void BM_GroupCells(benchmark::State& state) {
  GroupingRing ring(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ZYLListPtrZYLConnectedCellsIterator groups;
    ZYLCXConnectedCells::GroupCells(ring.scrambled, ring.body, groups, nullptr, 1, nullptr, 0);
    if (groups.Size() != 1 || !groups[1]->IsManifold()) state.SkipWithError("not one manifold chain");
    ZYLCXConnectedCells::ClearIterators(groups);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SelectEdgesFromFaces(benchmark::State& state) {
  GroupingPatch patch(static_cast<int>(state.range(0)));
  const long expected = state.range(0) + 4;  // two long sides, two ends of two
  for (auto _ : state) {
    const ZYLListPtrZYLCell edges = patch.body->SelectEdgesFromFaces(&patch.faces);
    if (edges.Size() != expected) state.SkipWithError("wrong boundary");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_NeighboursOnLimits(benchmark::State& state) {
  GroupingPatch patch(static_cast<int>(state.range(0)));
  ZYLListPtrZYLCell cells;
  for (ZYLFace* face : patch.faces) cells.Append(face);
  ZYLListPtrZYLConnectedCellsIterator groups;
  ZYLCXConnectedCells::GroupCells(cells, patch.body, groups, nullptr, 1, nullptr, 1);
  for (auto _ : state) {
    ZYLListPtrZYLConnectedCellsIterator neighbours;
    groups[1]->NeighboursOnLimits(neighbours);
    if (neighbours.Size() != 1) state.SkipWithError("the free boundary is one run");
    ZYLCXConnectedCells::ClearIterators(neighbours);
  }
  ZYLCXConnectedCells::ClearIterators(groups);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// n box edges: each edge along x at y = i, between a face on the plane
// z = 0 and a face on the plane y = i, with p-curves on both.
struct GroupingBoxEdges {
  std::unique_ptr<ZYLGeoFactoryKRN> factory = std::make_unique<ZYLGeoFactoryKRN>();
  ZYLBody* body = nullptr;
  std::vector<ZYLEdge*> edges;
  std::vector<ZYLFace*> firsts, seconds;

  explicit GroupingBoxEdges(int n) {
    body = factory->CreateBody();
    ZYLShell* shell = body->CreateShell(3);
    for (int i = 0; i < n; ++i) {
      const double y = i;
      ZYLPlane* floor = factory->CreatePlane(ZYLMathPoint(0, y, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
      ZYLPlane* wall = factory->CreatePlane(ZYLMathPoint(0, y, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1));
      ZYLPCurve* p1 = factory->CreatePLine(floor, ZYLSurParam(0, 0), ZYLSurParam(1, 0));
      ZYLPCurve* p2 = factory->CreatePLine(wall, ZYLSurParam(0, 0), ZYLSurParam(1, 0));
      ZYLEdgeCurve* curve =
          factory->CreateMergedCurve(p1, ZYLCrvParam(0), ZYLCrvParam(1), p2, ZYLCrvParam(0), ZYLCrvParam(1), 1e-3);
      ZYLEdge* edge = body->CreateEdge();
      auto* cx = GroupingOf<ZYLCXEdge>(edge);
      edge->AddBoundingCell(body->CreateVertex(), 1, nullptr);
      edge->AddBoundingCell(body->CreateVertex(), -1, nullptr);
      edge->SetCurve(curve, 1);
      ZYLPointOnEdgeCurve* start = factory->CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
      ZYLPointOnEdgeCurve* end = factory->CreatePointOnEdgeCurve(curve, ZYLCrvParam(1));
      edge->SetVerticesPointsOnEdgeCurve(start, end);
      ZYLFace* faces[2];
      ZYLSurface* surfaces[2] = {floor, wall};
      const short sides[2] = {1, -1};
      ZYLPCurve* pcurves[2] = {p1, p2};
      for (int f = 0; f < 2; ++f) {
        faces[f] = body->CreateFace();
        GroupingOf<ZYLCXFace>(faces[f])->SetSurface(surfaces[f], 1);
        faces[f]->AddBoundingCell(edge, sides[f], body->CreateLoop(1));
        cx->SetGeometryOnFace(GroupingOf<ZYLCXFace>(faces[f]), sides[f], pcurves[f], start, end);
        shell->AddCell(faces[f], 1);
      }
      edges.push_back(edge);
      firsts.push_back(faces[0]);
      seconds.push_back(faces[1]);
    }
    body->AddDomain(shell);
  }
};

void BM_EvalGlobalSharpness(benchmark::State& state) {
  GroupingBoxEdges grid(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int sharp = 0;
    for (size_t i = 0; i < grid.edges.size(); ++i) {
      ZYLTopSharpness result;
      grid.edges[i]->EvalGlobalSharpness(grid.firsts[i], grid.seconds[i], result);
      sharp += result.GetContinuity() == 1 ? 1 : 0;
    }
    if (sharp != static_cast<int>(grid.edges.size())) state.SkipWithError("a box edge is not sharp");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A strip of n coplanar unit squares, each on a plane of its own, square
// i - 1 and square i sharing the edge at x = i: ZYLFacePropagate from the
// first reaches all the others, n deep.
struct GroupingStrip {
  std::unique_ptr<ZYLGeoFactoryKRN> factory = std::make_unique<ZYLGeoFactoryKRN>();
  ZYLBody* body = nullptr;
  std::vector<ZYLFace*> faces;

  explicit GroupingStrip(int n) {
    body = factory->CreateBody();
    std::vector<ZYLPlane*> planes;
    std::vector<ZYLLoop*> loops;
    for (int i = 0; i < n; ++i) {
      planes.push_back(factory->CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)));
      faces.push_back(body->CreateFace());
      GroupingOf<ZYLCXFace>(faces.back())->SetSurface(planes.back(), 1);
      loops.push_back(body->CreateLoop(1));
    }
    for (int i = 1; i < n; ++i) {
      const auto at = static_cast<size_t>(i);
      ZYLPCurve* left = factory->CreatePLine(planes[at - 1], ZYLSurParam(i, 0), ZYLSurParam(i, 1));
      ZYLPCurve* right = factory->CreatePLine(planes[at], ZYLSurParam(i, 0), ZYLSurParam(i, 1));
      ZYLEdgeCurve* curve = factory->CreateMergedCurve(left, ZYLCrvParam(0), ZYLCrvParam(1), right, ZYLCrvParam(0),
                                                       ZYLCrvParam(1), 1e-3);
      ZYLEdge* edge = body->CreateEdge();
      edge->AddBoundingCell(body->CreateVertex(), 1, nullptr);
      edge->AddBoundingCell(body->CreateVertex(), -1, nullptr);
      edge->SetCurve(curve, 1);
      ZYLPointOnEdgeCurve* start = factory->CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
      ZYLPointOnEdgeCurve* end = factory->CreatePointOnEdgeCurve(curve, ZYLCrvParam(1));
      edge->SetVerticesPointsOnEdgeCurve(start, end);
      faces[at - 1]->AddBoundingCell(edge, 1, loops[at - 1]);
      faces[at]->AddBoundingCell(edge, -1, loops[at]);
      auto* cx = GroupingOf<ZYLCXEdge>(edge);
      cx->SetGeometryOnFace(GroupingOf<ZYLCXFace>(faces[at - 1]), 1, left, start, end);
      cx->SetGeometryOnFace(GroupingOf<ZYLCXFace>(faces[at]), -1, right, start, end);
    }
    ZYLShell* shell = body->CreateShell(3);
    for (ZYLFace* face : faces) shell->AddCell(face, 1);
    body->AddDomain(shell);
  }
};

void BM_FacePropagate(benchmark::State& state) {
  GroupingStrip strip(static_cast<int>(state.range(0)));
  ZYLListPtr<ZYLFace> from;
  from.Append(strip.faces.front());
  for (auto _ : state) {
    const ZYLListPtr<ZYLFace> reached = strip.body->ZYLFacePropagate(&from);
    if (reached.Size() != state.range(0) - 1) state.SkipWithError("the strip is not reached whole");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_GroupCells)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectEdgesFromFaces)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NeighboursOnLimits)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvalGlobalSharpness)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FacePropagate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
