// NURBS fitting of many curves: circle arcs converted exactly (beside
// GeomConvert::CurveToBSplineCurve on the same arcs) and cubic p-curves on a
// plane, which have no exact form and are fitted within 0.001 mm (beside
// GeomAPI_PointsToBSpline on 41 samples of each, the number of points our
// fit evaluates for a curve that one span holds). Each fitted curve is
// removed from the factory after it is made. Arg: number of curves.
#include <benchmark/benchmark.h>

#include <GeomAPI_PointsToBSpline.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Ax2.hxx>

#include <cmath>
#include <vector>

#include "ZYLCircle.h"
#include "ZYLGeoFactory.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsFittingCreate.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"

namespace {

// One tolerance for both sides: our fit takes it for arcs and cubics, the peer's approximation for
// the cubics only.
constexpr double kTolerance = 1e-3;
constexpr int kPeerSamples = 41;

double Angle(int i) { return 0.3 + std::fmod(i * 0.618, 4.0); }
double Radius(int i) { return 1.0 + (i % 17); }

// The source curves stay in the factory, so each iteration fits the same set. Both the fit and the
// removal of its result are timed.
void Fit(benchmark::State& state, ZYLGeoFactory& factory, const std::vector<ZYLCurve*>& curves) {
  for (auto _ : state) {
    int64_t poles = 0;
    for (ZYLCurve* c : curves) {
      ZYLCrvFittingToNurbsCrv op(&factory, c, kTolerance, 0, 1);
      op.Run();
      ZYLNurbsCurve* n = op.GetResult();
      // A fit without a result adds no poles, yet its curve still counts in the items processed.
      poles += n ? n->GetNumberOfControlPoints() : 0;
      if (n) factory.Remove(static_cast<ZYLKRNObject*>(n));
    }
    benchmark::DoNotOptimize(poles);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(curves.size()));
}

void ArcsOurs(benchmark::State& state) {
  ZYLGeoFactoryKRN factory;
  std::vector<ZYLCurve*> arcs;
  for (int i = 0; i < state.range(0); ++i)
    arcs.push_back(factory.CreateCircle(ZYLMathPoint(i, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                        Radius(i), ZYLCrvLimits(0.1, 0.1 + Angle(i))));
  Fit(state, factory, arcs);
}

void ArcsOcct(benchmark::State& state) {
  std::vector<Handle(Geom_TrimmedCurve)> arcs;
  // Same centres, axes, radii and limits as in ArcsOurs; change both together or the two timings
  // stop being comparable.
  for (int i = 0; i < state.range(0); ++i)
    arcs.push_back(new Geom_TrimmedCurve(new Geom_Circle(gp_Ax2(gp_Pnt(i, 0, 0), gp::DZ(), gp::DX()), Radius(i)), 0.1,
                                         0.1 + Angle(i)));
  for (auto _ : state) {
    int64_t poles = 0;
    for (const auto& a : arcs) poles += GeomConvert::CurveToBSplineCurve(a, Convert_TgtThetaOver2)->NbPoles();
    benchmark::DoNotOptimize(poles);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

std::vector<ZYLCurve*> Cubics(ZYLGeoFactory& factory, int n) {
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  // Degree 3 with both end knots of multiplicity 4 gives 8 - 3 - 1 = 4 control points, hence one
  // span over [0, 1].
  const ZYLKnotVector knots(3, {0.0, 1.0}, {4, 4});
  std::vector<ZYLCurve*> cubics;
  for (int i = 0; i < n; ++i)
    cubics.push_back(factory.CreatePNurbs(
        plane, knots,
        {ZYLMathPoint2D(i, 0), ZYLMathPoint2D(i + 1, 2 + i % 5), ZYLMathPoint2D(i + 2, -1), ZYLMathPoint2D(i + 3, 1)},
        {}));
  return cubics;
}

void CubicsOurs(benchmark::State& state) {
  ZYLGeoFactoryKRN factory;
  // The cubics are an argument of Fit, so they are built before its timed loop starts.
  Fit(state, factory, Cubics(factory, static_cast<int>(state.range(0))));
}

void CubicsOcct(benchmark::State& state) {
  ZYLGeoFactoryKRN factory;
  const std::vector<ZYLCurve*> cubics = Cubics(factory, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int64_t poles = 0;
    for (const ZYLCurve* c : cubics) {
      // The array counts from 1, hence the k + 1 when points are stored.
      TColgp_Array1OfPnt points(1, kPeerSamples);
      for (int k = 0; k < kPeerSamples; ++k) {
        // The cast avoids integer division. Parameters run from 0 to 1 with both ends included: k
        // = 10 gives 10 / 40 = 0.25. This sampling is part of the peer's time.
        const ZYLMathPoint p = c->Eval(ZYLCrvParam(double(k) / (kPeerSamples - 1)));
        points.SetValue(k + 1, gp_Pnt(p.GetX(), p.GetY(), p.GetZ()));
      }
      // The peer may choose any degree from 3 to 8, with C2 continuity.
      GeomAPI_PointsToBSpline approx(points, 3, 8, GeomAbs_C2, kTolerance);
      poles += approx.Curve()->NbPoles();
    }
    benchmark::DoNotOptimize(poles);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(ArcsOurs)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ArcsOcct)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CubicsOurs)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CubicsOcct)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
