// An open wire of N line edges built through the body's cell factory:
// building it (vertices, edges with their curves and end points, each edge
// appended to the wire), walking its ring of uses, inverting it, and
// closing it with one more edge and re-starting it at another vertex. Each
// step grows linearly with N (N = 10,000 and 100,000): appending a use
// neither counts the ring nor copies it.
// Beside the walk, Open CASCADE's wire of the same edges (shared vertices,
// each edge made and then added, as a modeler builds one) walked with its
// sub-shape iterator: both walks read one small object per edge along a
// chain, so past the cache both grow with the memory they touch, and the
// peer's growth on the same sizes is the measure for ours.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

#include <map>
#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLLine.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdgeCurve.h"

namespace {

template <class Impl, class Itf>
Impl* Of(Itf* itf) {
  return dynamic_cast<Impl*>(itf->GetImpl());
}

// A wire along the x axis, one unit per edge, in a body of its own.
struct Wire {
  std::unique_ptr<ZYLGeoFactoryKRN> factory = std::make_unique<ZYLGeoFactoryKRN>();
  ZYLBody* body = nullptr;
  ZYLCXWire* wire = nullptr;
  std::vector<ZYLCXVertex*> vertices;

  explicit Wire(int n) {
    body = factory->CreateBody();
    wire = Of<ZYLCXWire>(body->CreateWire());
    vertices.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) vertices.push_back(Of<ZYLCXVertex>(body->CreateVertex()));
    for (int i = 0; i < n; ++i) wire->InsertEdgeImpl(MakeEdge(i, i + 1), 0, 1, 1);
  }
  ~Wire() {
    wire->ClearRing();  // the uses hold points of the container
  }
  ZYLCXEdge* MakeEdge(int from, int to) {
    ZYLEdge* itf = body->CreateEdge();
    itf->AddBoundingCell(vertices[static_cast<size_t>(from)]->GetCellInterface(), 1, nullptr);
    itf->AddBoundingCell(vertices[static_cast<size_t>(to)]->GetCellInterface(), -1, nullptr);
    auto* edge = Of<ZYLCXEdge>(itf);
    ZYLSimCurve* curve =
        factory->CreateSimCurve(factory->CreateLine(ZYLMathPoint(from, 0, 0), ZYLMathPoint(to, 0, 0)));
    const double length = curve->GetLimits().GetHigh();
    edge->SetCurve(curve, 1);
    edge->SetVerticesPointsOnEdgeCurve(factory->CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                       factory->CreatePointOnEdgeCurve(curve, ZYLCrvParam(length)));
    return edge;
  }
};

void BM_BuildWire(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto built = std::make_unique<Wire>(n);
    benchmark::DoNotOptimize(built->wire->GetFirstEdge());
    state.PauseTiming();  // the teardown is not measured
    built.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_WalkWire(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Wire built(n);
  for (auto _ : state) {
    int64_t count = 0;
    ZYLSubdBoundingEdge* first = built.wire->GetFirstEdge();
    ZYLSubdBoundingEdge* use = first;
    do {
      benchmark::DoNotOptimize(use->GetClass());
      ++count;
      use = use->GetNextInEdgeDomain();
    } while (use != first);
    if (count != n) state.SkipWithError("wrong count");
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// The same wire in Open CASCADE, made once per size.
const TopoDS_Wire& TheOcctWire(int n) {
  static std::map<int, TopoDS_Wire> wires;
  TopoDS_Wire& wire = wires[n];
  if (!wire.IsNull()) return wire;
  constexpr double kVertexTolerance = 1e-7;
  BRep_Builder builder;
  builder.MakeWire(wire);
  std::vector<TopoDS_Vertex> vertices(static_cast<size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) builder.MakeVertex(vertices[static_cast<size_t>(i)], gp_Pnt(i, 0, 0), kVertexTolerance);
  for (int i = 0; i < n; ++i)
    builder.Add(wire, BRepBuilderAPI_MakeEdge(vertices[static_cast<size_t>(i)], vertices[static_cast<size_t>(i) + 1]).Edge());
  return wire;
}

void BM_OcctWalkWire(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const TopoDS_Wire& wire = TheOcctWire(n);
  for (auto _ : state) {
    int64_t count = 0;
    for (TopoDS_Iterator it(wire); it.More(); it.Next()) {
      benchmark::DoNotOptimize(it.Value().TShape().get());
      ++count;
    }
    if (count != n) state.SkipWithError("wrong count");
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_InvertWire(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Wire built(n);
  for (auto _ : state) built.wire->Invert();
  state.SetItemsProcessed(state.iterations() * n);
}

// Closes the wire with an edge from its end back to its start, re-starts
// it at its middle vertex, then takes the closing edge off again.
void BM_CloseAndRestart(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Wire built(n);
  ZYLCXEdge* closing = built.MakeEdge(n, 0);
  ZYLCXVertex* middle = built.vertices[static_cast<size_t>(n / 2)];
  for (auto _ : state) {
    ZYLSubdEdgeCurve* use = built.wire->InsertEdgeImpl(closing, 0, 1, 1);
    built.wire->ChangeClosureVertex(middle);
    built.wire->SetFirstEdge(use->GetNextInEdgeDomain());  // back to the open wire's first edge
    built.wire->RemoveUse(use);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_BuildWire)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkWire)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OcctWalkWire)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InvertWire)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloseAndRestart)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
