// The exported topology read whole: a prism over a regular polygon of
// 10,000 and 100,000 corners (as many side faces), built from one
// description in both kernels (the topology tests' peer solids), read
// through the exchange interfaces down to the vertices (volumes, shells,
// faces, loops, edge uses, edges with their curves, vertices) beside Open
// CASCADE exploring the same prism (TopExp::MapShapesAndAncestors,
// TopExp_Explorer, BRep_Tool::Curve). A read fills the extensions once
// (loops keep their uses, edges their curves), so each run reads a body
// built for it, outside the timing. Counters: the time per side face
// (us_per_face) and the ratio to Open CASCADE's, timed once beside it
// (occ_ratio).
#include <benchmark/benchmark.h>

#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>

#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeTopology.h"
#include "ZYLMacroPoint.h"
#include "ZYLPointOnEdgeCurve.h"

namespace {

constexpr double kPrismRadius = 100;
constexpr double kPrismHeight = 10;

PeerSolid Prism(int32_t sides) { return PeerPrism(0, 0, 0, sides, kPrismRadius, kPrismHeight, 0); }

// The vertices' macro points hold the edges' end points, as the body check
// expects of a sound body.
void HoldEdgePointsAtVertices(ZYLBody* body) {
  ZYLListPtrZYLCell edges;
  body->GetAllCells(edges, 1);
  for (int i = 1; i <= edges.Size(); ++i) {
    auto* edge = dynamic_cast<ZYLEdge*>(edges[i]);
    ZYLVertex *start = nullptr, *end = nullptr;
    ZYLPointOnEdgeCurve *ps = nullptr, *pe = nullptr;
    edge->GetVertices(&start, &end);
    edge->GetVerticesPointsOnEdgeCurve(&ps, &pe);
    for (auto [vertex, point] : {std::pair{start, ps}, std::pair{end, pe}})
      if (auto* macro = vertex ? dynamic_cast<ZYLMacroPoint*>(vertex->GetPoint()) : nullptr; macro && point)
        if (!macro->Locate(point)) macro->Append(point);
  }
}

// Reads the body whole; answers the number of edge uses (to keep the work).
int64_t ReadWhole(ZYLBody* body) {
  int64_t uses = 0;
  ZYLIExchangeSurfaceBody_var exchange(static_cast<ZYLBaseUnknown*>(body));
  std::unique_ptr<ZYLListValZYLIExchangeVolume_var> volumes(exchange->EnumVolumes());
  for (int v = 1; v <= volumes->Size(); ++v) {
    std::unique_ptr<ZYLListValZYLIExchangeShell_var> shells((*volumes)[v]->EnumShells());
    for (int s = 1; s <= shells->Size(); ++s) {
      std::unique_ptr<ZYLListValZYLIExchangeFace_var> faces((*shells)[s]->EnumFaces());
      for (int f = 1; f <= faces->Size(); ++f) {
        std::unique_ptr<ZYLListValZYLIExchangeLoop_var> loops((*faces)[f]->EnumLoops());
        for (int l = 1; l <= loops->Size(); ++l) {
          std::unique_ptr<ZYLListValZYLIExchangeEdgeUse_var> list((*loops)[l]->EnumEdgeUses());
          if (!list) continue;
          for (int u = 1; u <= list->Size(); ++u) {
            ZYLIExchangeEdge_var edge = (*list)[u]->GetEdge();
            uses += (*list)[u]->IsOpposedToEdge() + (edge->GetCurve() ? 1 : 0);
          }
        }
      }
    }
  }
  std::unique_ptr<ZYLListValZYLIExchangeEdge_var> edges(exchange->EnumEdges());
  for (int e = 1; e <= edges->Size(); ++e) uses += (*edges)[e]->GetCurve() ? 1 : 0;
  std::unique_ptr<ZYLListValZYLIExchangeVertex_var> vertices(exchange->EnumVertices());
  for (int i = 1; i <= vertices->Size(); ++i) {
    double p[3];
    (*vertices)[i]->GetPoint(p);
    uses += p[2] > 0 ? 1 : 0;
  }
  return uses;
}

int64_t ExploreOcc(const TopoDS_Shape& shape) {
  int64_t uses = 0;
  TopTools_IndexedDataMapOfShapeListOfShape faces;
  TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, faces);
  for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next())
    for (TopExp_Explorer w(f.Current(), TopAbs_WIRE); w.More(); w.Next())
      for (TopExp_Explorer e(w.Current(), TopAbs_EDGE); e.More(); e.Next()) {
        double first = 0, last = 0;
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(e.Current()), first, last);
        uses += (curve.IsNull() ? 0 : 1) + faces.FindFromKey(e.Current()).Extent();
      }
  for (TopExp_Explorer v(shape, TopAbs_VERTEX); v.More(); v.Next()) ++uses;
  return uses;
}

void BM_ReadPrismWhole(benchmark::State& state) {
  const auto sides = static_cast<int32_t>(state.range(0));
  const TopoDS_Shape shape = BuildPeerShape(Prism(sides));
  double ours = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto factory = std::make_unique<ZYLGeoFactoryKRN>(0.001);
    ZYLBody* body = BuildPeerBody(*factory, Prism(sides));
    HoldEdgePointsAtVertices(body);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ReadWhole(body));
    ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    factory.reset();
    state.ResumeTiming();
  }
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(ExploreOcc(shape));
  const double occ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["us_per_face"] = 1e6 * ours / sides;
  state.counters["occ_us_per_face"] = 1e6 * occ / sides;
  state.counters["occ_ratio"] = occ > 0 ? ours / occ : 0;
}

BENCHMARK(BM_ReadPrismWhole)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
