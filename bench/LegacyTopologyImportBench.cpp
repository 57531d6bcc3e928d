// The previous-generation import of solids and of edges: a prism over a
// regular n-gon (n side faces, two caps) held as a kit volume, imported at
// product level 4 (the faces' edge walks, the migration engine's transfer
// into one body), beside Open CASCADE sewing the same faces
// (BRepBuilderAPI_Sewing) and making the solid (BRepBuilderAPI_MakeSolid);
// and the edge walk of a polyline of n segments over a 100 x 100 grid of
// plane working surfaces. Items are side faces or segments, so the rate
// gives the time per item and the sizes its growth.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "LegacyKitPrism.h"
#include "ZYLExchangeErr.h"
#include "ZYLExchangeMapping.h"
#include "ZYLGeoFactory.h"
#include "ZYLLegacyModelBuilder.h"
#include "ZYLNKRNInterface.h"
#include "ZYLPartImportedEdge.h"
#include "ZYLPartImportedSurface.h"
#include "ZYLPartImportedWorkingCurve.h"
#include "ZYLPlane.h"

namespace {

using legacy_kit_prism::KitPrism;
using legacy_kit_prism::SewPrismPeer;
constexpr int kGrid = 100;

// An output container file in a scratch folder, removed with it.
struct Output {
  std::string folder;
  ZYLIExchangeInterface_var out;
  ZYLNKRNInterface* part = nullptr;
  ZYLExchangeErr messages;
  std::unique_ptr<ZYLExchangeErrScope> installed;
  Output() {
    char pattern[] = "/tmp/zyl-topology-bench-XXXXXX";
    folder = mkdtemp(pattern);
    part = new ZYLNKRNInterface;
    out = ZYLIExchangeInterface_var(part, ZYLAdopt);
    out->InitializeAsOutput(ZYLUnicodeString((folder + "/out").c_str()));
    StaticMapping().Clear();
    out->InitializeMapping(&StaticMapping());
    installed = std::make_unique<ZYLExchangeErrScope>(messages);
  }
  ~Output() {
    installed.reset();
    out->Clean();
    out = ZYLIExchangeInterface_var();
    StaticMapping().Clear();
    std::system(("rm -rf '" + folder + "'").c_str());
  }
};

void ImportPrism(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    ZYLLegacyModelBuilder kit;
    ZYLBaseUnknown_var volume(KitPrism(kit, n).Get());
    auto output = std::make_unique<Output>();
    ZYLExchangeSetProductLevel(4);
    ZYLIExchangeElement_var imported = StaticMapping().Construct(volume);
    state.ResumeTiming();
    imported->Create(volume, output->out);
    state.PauseTiming();
    imported = ZYLIExchangeElement_var();
    output.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// A polyline of n segments running up and down over the 100 x 100 grid of
// unit squares.
void WalkEdge(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto output = std::make_unique<Output>();
    ZYLGeoFactory* factory = output->part->GetGeometricContainer();
    std::vector<ZYLSurface*> pieces;
    for (int i = 0; i < kGrid; ++i)
      for (int j = 0; j < kGrid; ++j)
        pieces.push_back(factory->CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                              ZYLSurLimits(i, j, i + 1, j + 1)));
    auto grid = std::make_unique<ZYLPartImportedSurface>();
    grid->PutSurfaceAndInterface(NULL_var, output->part);
    grid->CreateWorkingSurfaces(pieces, kGrid, kGrid);
    ZYLLegacyModelBuilder kit;
    std::vector<ZYLLegacyPoint3> points;
    for (int k = 0; k <= n; ++k) points.push_back({0.3 + 99.4 * k / n, (k % 2) ? 99.7 : 0.3, 0});
    std::vector<double> knots{0};
    for (int k = 0; k <= n; ++k) knots.push_back(k);
    knots.push_back(n);
    ZYLLegacyElement_var curve = kit.BSplineCurve(1, points, knots, std::vector<double>(points.size(), 1.0));
    ZYLBaseUnknown_var edge(kit.Edge(curve, kit.Vertex(points.front()), kit.Vertex(points.back())).Get());
    ZYLExchangeSetProductLevel(4);
    state.ResumeTiming();
    ZYLPartImportedEdge imported;
    imported.IsTheFirstEdgeToCompute();
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> pcurves(
        imported.CreateInSolidShaping(edge, grid.get(), output->part, 0, 0));
    state.PauseTiming();
    if (pcurves) pcurves->RemoveAll(1);
    delete imported.GetPrecedentWCForCheminement();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(ImportPrism)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SewPrismPeer)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(WalkEdge)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
