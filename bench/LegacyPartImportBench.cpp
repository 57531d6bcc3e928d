// The previous-generation import of B-spline geometry: 10,000 and 100,000
// cubic B-spline curves, each with a hole and a C1 break, imported as C2
// NURBS curves (hole closed, reparametrised, cut), beside Open CASCADE
// making the same curves (hole already closed: it refuses one) and cutting
// them with ShapeUpgrade_SplitCurve3dContinuity (C2); and one bicubic
// surface cut by C1 breaks into 100 x 100 and 316 x 316 pieces, each made a
// NURBS surface with its working surface (borders made once and shared),
// beside ShapeUpgrade_SplitSurfaceContinuity (C2) on the same surface.
// Items are curves or pieces, so the rate gives the time per item and the
// two sizes its growth. The splitter makes each patch as a segment of the
// whole surface, so its time grows with the square of the pieces: it runs
// at 100 x 100 only (58 s there).
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <ShapeExtend_CompositeSurface.hxx>
#include <ShapeUpgrade_SplitCurve3dContinuity.hxx>
#include <ShapeUpgrade_SplitSurfaceContinuity.hxx>
#include <TColGeom_HArray1OfCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ZYLExchangeMapping.h"
#include "ZYLLegacyModelBuilder.h"
#include "ZYLNKRNInterface.h"
#include "ZYLPartImportedBSplineCurve.h"
#include "ZYLPartImportedBSplineSurface.h"

namespace {

// The cubic of 10 poles with a C1 break at 1 (multiplicity 2) and a hole at
// 2 (multiplicity 4), shifted by k.
const std::vector<double> kCurveKnots = {0, 0, 0, 0, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
std::vector<ZYLLegacyPoint3> CurvePoles(int k) {
  std::vector<ZYLLegacyPoint3> poles;
  for (int i = 0; i < 10; ++i) poles.push_back({0.01 * k + i, std::sin(i + 0.001 * k), 0.5 * (i % 3)});
  return poles;
}

// An output container file in a scratch folder, removed with it.
struct Output {
  std::string folder;
  ZYLIExchangeInterface_var out;
  ZYLNKRNInterface* part = nullptr;
  Output() {
    char pattern[] = "/tmp/zyl-import-bench-XXXXXX";
    folder = mkdtemp(pattern);
    part = new ZYLNKRNInterface;
    out = ZYLIExchangeInterface_var(part, ZYLAdopt);
    out->InitializeAsOutput(ZYLUnicodeString((folder + "/out").c_str()));
    StaticMapping().Clear();
    out->InitializeMapping(&StaticMapping());
  }
  ~Output() {
    out->Clean();
    out = ZYLIExchangeInterface_var();
    StaticMapping().Clear();
    std::system(("rm -rf '" + folder + "'").c_str());
  }
};

void ImportCurves(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    ZYLLegacyModelBuilder kit;
    std::vector<ZYLBaseUnknown_var> elements;
    for (int k = 0; k < n; ++k)
      elements.emplace_back(kit.BSplineCurve(3, CurvePoles(k), kCurveKnots, std::vector<double>(10, 1.0)).Get());
    auto output = std::make_unique<Output>();
    state.ResumeTiming();
    size_t pieces = 0;
    for (ZYLBaseUnknown_var& e : elements) {
      ZYLPartImportedBSplineCurve imported;
      std::unique_ptr<ZYLListValZYLBaseUnknown_var> made(imported.CreateInSolidShaping(e, output->part));
      pieces += made ? static_cast<size_t>(made->Size()) : 0;
    }
    benchmark::DoNotOptimize(pieces);
    state.PauseTiming();
    output.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void PeerCurves(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TColStd_Array1OfReal knots(1, 4);
  TColStd_Array1OfInteger mults(1, 4);
  const double k[] = {0, 1, 2, 3};
  const int m[] = {4, 2, 3, 4};
  for (int i = 0; i < 4; ++i) knots.SetValue(i + 1, k[i]), mults.SetValue(i + 1, m[i]);
  for (auto _ : state) {
    size_t pieces = 0;
    for (int c = 0; c < n; ++c) {
      // The same curve with its hole closed (the two poles merged).
      std::vector<ZYLLegacyPoint3> p = CurvePoles(c);
      TColgp_Array1OfPnt poles(1, 9);
      int at = 1;
      for (int i = 0; i < 10; ++i) {
        if (i == 5) continue;
        ZYLLegacyPoint3 q = p[static_cast<size_t>(i)];
        if (i == 4)
          for (int j = 0; j < 3; ++j) q[static_cast<size_t>(j)] = (q[static_cast<size_t>(j)] + p[5][static_cast<size_t>(j)]) / 2;
        poles.SetValue(at++, gp_Pnt(q[0], q[1], q[2]));
      }
      Handle(Geom_BSplineCurve) curve = new Geom_BSplineCurve(poles, knots, mults, 3);
      ShapeUpgrade_SplitCurve3dContinuity split;
      split.Init(curve);
      split.SetCriterion(GeomAbs_C2);
      split.Perform();
      pieces += static_cast<size_t>(split.GetCurves()->Length());
    }
    benchmark::DoNotOptimize(pieces);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// A bicubic net of (n - 1) C1 breaks each way: n x n pieces.
struct Net {
  int poles;
  std::vector<double> knots;  // flat
};
Net MakeNet(int n) {
  Net net;
  net.knots = {0, 0, 0, 0};
  for (int i = 1; i < n; ++i) net.knots.insert(net.knots.end(), {double(i), double(i)});
  net.knots.insert(net.knots.end(), {double(n), double(n), double(n), double(n)});
  net.poles = static_cast<int>(net.knots.size()) - 4;
  return net;
}
double Height(int i, int j) { return std::sin(0.3 * i) * std::cos(0.2 * j); }

void ImportSurface(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Net net = MakeNet(n);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<double> values;
    for (int j = 0; j < net.poles; ++j)
      for (int i = 0; i < net.poles; ++i) values.insert(values.end(), {double(i), double(j), Height(i, j)});
    values.insert(values.end(), net.knots.begin(), net.knots.end());
    values.insert(values.end(), net.knots.begin(), net.knots.end());
    values.insert(values.end(), static_cast<size_t>(net.poles) * static_cast<size_t>(net.poles), 1.0);
    ZYLLegacyModelBuilder kit;
    ZYLLegacyElement_var element =
        kit.Add(ZYLLegacyKind::BSplineSurface, "surface", {3, 3, net.poles, net.poles, 0}, values);
    auto output = std::make_unique<Output>();
    state.ResumeTiming();
    int nU = 0, nV = 0;
    {
      ZYLPartImportedBSplineSurface imported;
      imported.PutSurfaceAndInterface(ZYLBaseUnknown_var(element.Get()), output->part);
      std::vector<ZYLSurface*> pieces;
      imported.CreateC2(pieces, nU, nV);
      benchmark::DoNotOptimize(pieces.size());
      if (imported.GetNbOfWorkingSurfaces() != n * n) state.SkipWithError("grid not made");
    }
    state.PauseTiming();
    output.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}

void PeerSurface(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Net net = MakeNet(n);
  TColgp_Array2OfPnt poles(1, net.poles, 1, net.poles);
  for (int i = 0; i < net.poles; ++i)
    for (int j = 0; j < net.poles; ++j) poles.SetValue(i + 1, j + 1, gp_Pnt(i, j, Height(i, j)));
  TColStd_Array1OfReal knots(1, n + 1);
  TColStd_Array1OfInteger mults(1, n + 1);
  for (int i = 0; i <= n; ++i) knots.SetValue(i + 1, i), mults.SetValue(i + 1, i == 0 || i == n ? 4 : 2);
  for (auto _ : state) {
    Handle(Geom_BSplineSurface) surface = new Geom_BSplineSurface(poles, knots, knots, mults, mults, 3, 3);
    ShapeUpgrade_SplitSurfaceContinuity split;
    split.Init(surface);
    split.SetCriterion(GeomAbs_C2);
    split.Perform();
    const Handle(ShapeExtend_CompositeSurface)& result = split.ResSurfaces();
    if (result.IsNull() || result->NbUPatches() * result->NbVPatches() != n * n)
      state.SkipWithError("grid not made");
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}

}  // namespace

BENCHMARK(ImportCurves)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PeerCurves)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ImportSurface)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PeerSurface)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
