// The previous-generation import of solids and of edges: a prism over a
// regular n-gon (n side faces, two caps) held as a kit volume, imported at
// product level 4 (the faces' edge walks, the migration engine's transfer
// into one body), beside Open CASCADE sewing the same faces
// (BRepBuilderAPI_Sewing) and making the solid (BRepBuilderAPI_MakeSolid);
// and the edge walk of a polyline of n segments over a 100 x 100 grid of
// plane working surfaces. Items are side faces or segments, so the rate
// gives the time per item and the sizes its growth.
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Shell.hxx>
#include <gp_Pnt.hxx>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

constexpr double kHeight = 10.0;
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

// The corners of the regular n-gon of unit sides.
std::vector<ZYLLegacyPoint3> Corners(int n, double z) {
  const double r = 0.5 / std::sin(M_PI / n);
  std::vector<ZYLLegacyPoint3> corners;
  for (int k = 0; k < n; ++k) corners.push_back({r * std::cos(2 * M_PI * k / n), r * std::sin(2 * M_PI * k / n), z});
  return corners;
}

// The prism as a kit volume: each edge one kit edge shared by its two
// faces, each face's loop anticlockwise seen from outside.
ZYLLegacyElement_var KitPrism(ZYLLegacyModelBuilder& kit, int n) {
  const std::vector<ZYLLegacyPoint3> low = Corners(n, 0), high = Corners(n, kHeight);
  std::vector<ZYLLegacyElement_var> vl, vh, bottom, top, up;
  for (int k = 0; k < n; ++k) vl.push_back(kit.Vertex(low[k])), vh.push_back(kit.Vertex(high[k]));
  for (int k = 0; k < n; ++k) {
    const int j = (k + 1) % n;
    bottom.push_back(kit.Edge(kit.Line(low[k], low[j]), vl[k], vl[j]));
    top.push_back(kit.Edge(kit.Line(high[k], high[j]), vh[k], vh[j]));
    up.push_back(kit.Edge(kit.Line(low[k], high[k]), vl[k], vh[k]));
  }
  std::vector<ZYLLegacyElement_var> faces;
  for (int k = 0; k < n; ++k) {
    const int j = (k + 1) % n;
    const ZYLLegacyPoint3 a = low[k], b = low[j];
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double len = std::hypot(dx, dy);
    ZYLLegacyElement_var plane = kit.Plane(a, {dy / len, -dx / len, 0}, {dx / len, dy / len, 0}, 0, len, 0, kHeight);
    ZYLLegacyElement_var loop = kit.Loop(
        {kit.EdgeUse(bottom[k], 0), kit.EdgeUse(up[j], 0), kit.EdgeUse(top[k], 1), kit.EdgeUse(up[k], 1)}, 1);
    faces.push_back(kit.Face(plane, {loop}));
  }
  const double r = 0.5 / std::sin(M_PI / n) + 1;
  std::vector<ZYLLegacyElement_var> bottomUses, topUses;
  for (int k = n - 1; k >= 0; --k) bottomUses.push_back(kit.EdgeUse(bottom[k], 1));
  for (int k = 0; k < n; ++k) topUses.push_back(kit.EdgeUse(top[k], 0));
  faces.push_back(kit.Face(kit.Plane({0, 0, 0}, {0, 0, -1}, {1, 0, 0}, -r, r, -r, r), {kit.Loop(bottomUses, 1)}));
  faces.push_back(kit.Face(kit.Plane({0, 0, kHeight}, {0, 0, 1}, {1, 0, 0}, -r, r, -r, r), {kit.Loop(topUses, 1)}));
  ZYLLegacyElement_var shell = kit.Shell(faces);
  return kit.Add(ZYLLegacyKind::Volume, "prism", {}, {}, {shell});
}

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

void SewPrismPeer(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<ZYLLegacyPoint3> low = Corners(n, 0), high = Corners(n, kHeight);
    const auto P = [](const ZYLLegacyPoint3& p) { return gp_Pnt(p[0], p[1], p[2]); };
    std::vector<TopoDS_Face> faces;
    for (int k = 0; k < n; ++k) {
      const int j = (k + 1) % n;
      BRepBuilderAPI_MakePolygon side(P(low[k]), P(low[j]), P(high[j]), P(high[k]), true);
      faces.push_back(BRepBuilderAPI_MakeFace(side.Wire(), true).Face());
    }
    BRepBuilderAPI_MakePolygon bottom, top;
    for (int k = 0; k < n; ++k) bottom.Add(P(low[k])), top.Add(P(high[k]));
    bottom.Close(), top.Close();
    faces.push_back(BRepBuilderAPI_MakeFace(bottom.Wire(), true).Face());
    faces.push_back(BRepBuilderAPI_MakeFace(top.Wire(), true).Face());
    state.ResumeTiming();
    BRepBuilderAPI_Sewing sewing(1e-3);
    for (const TopoDS_Face& f : faces) sewing.Add(f);
    sewing.Perform();
    BRepBuilderAPI_MakeSolid solid(TopoDS::Shell(sewing.SewedShape()));
    benchmark::DoNotOptimize(solid.Solid());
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
