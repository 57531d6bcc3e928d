// One million point evaluations on a bicubic 8 x 8 B-spline surface and on a
// cylinder of radius 2, each through the geometry stand-in (EvalPoint) and
// directly through Open CASCADE (D0) on the same geometry and parameters.
#include <benchmark/benchmark.h>

#include <Geom_BSplineSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Ax3.hxx>

#include <cmath>
#include <vector>

#include "ZYLCylinder.h"
#include "ZYLGeoFactory.h"
#include "ZYLNurbsSurface.h"

namespace {

constexpr int kPoles = 8, kDegree = 3, kEvaluations = 1000000;

// Shared by both B-spline benchmarks, so that their poles have the same heights.
double Height(int i, int j) { return std::sin(0.7 * i) * std::cos(0.5 * j); }

// Parameters spread over [0, 1] x [0, 1], the same for every run.
std::vector<std::pair<double, double>> Parameters() {
  std::vector<std::pair<double, double>> uv(kEvaluations);
  // fmod keeps the fractional part, so both values stay in [0, 1): k = 1 gives about (0.618,
  // 0.414) and k = 2 about (0.236, 0.828).
  for (int k = 0; k < kEvaluations; ++k) uv[k] = {std::fmod(k * 0.61803398875, 1.0), std::fmod(k * 0.41421356237, 1.0)};
  return uv;
}

// Computed at the first call and then kept. The benchmarks fetch it before their loops, so its
// making is not timed.
const std::vector<std::pair<double, double>>& SharedParameters() {
  static const std::vector<std::pair<double, double>> uv = Parameters();
  return uv;
}

// Clamped uniform knots: 0 and 1 of multiplicity 4, kPoles - 4 inner knots.
void Knots(std::vector<double>& knots, std::vector<int32_t>& mults) {
  // With 8 poles of degree 3 there are 4 inner knots: 0, 0.2, 0.4, 0.6, 0.8, 1 with multiplicities
  // 4, 1, 1, 1, 1, 4. These add up to 12, which is poles + degree + 1, as a B-spline requires.
  const int inner = kPoles - kDegree - 1;
  knots = {0.0};
  mults = {kDegree + 1};
  for (int i = 1; i <= inner; ++i) knots.push_back(double(i) / (inner + 1)), mults.push_back(1);
  knots.push_back(1.0), mults.push_back(kDegree + 1);
}

void StandInNurbs(benchmark::State& state) {
  std::vector<double> k;
  std::vector<int32_t> m;
  Knots(k, m);
  const ZYLKnotVector knots(kDegree, k, m);
  std::vector<ZYLMathPoint> poles;
  // The flat list runs through j within each i, so pole (i, j) has index 8 * i + j: pole (1, 2) is
  // at 10.
  for (int i = 0; i < kPoles; ++i)
    for (int j = 0; j < kPoles; ++j) poles.emplace_back(i, j, Height(i, j));
  ZYLGeoFactoryKRN factory;
  ZYLNurbsSurface* surface = factory.CreateNurbsSurface(knots, knots, poles, {});
  const auto& uv = SharedParameters();
  for (auto _ : state) {
    // The sum uses every evaluated point, and DoNotOptimize keeps the compiler from dropping the
    // work.
    double sum = 0;
    for (const auto& [u, v] : uv) sum += surface->EvalPoint(ZYLSurParam(u, v)).GetZ();
    benchmark::DoNotOptimize(sum);
  }
}

void OcctNurbs(benchmark::State& state) {
  std::vector<double> k;
  std::vector<int32_t> m;
  Knots(k, m);
  TColStd_Array1OfReal knots(1, int(k.size()));
  TColStd_Array1OfInteger mults(1, int(m.size()));
  // These arrays count from 1, so k[0] goes to knots(1).
  for (size_t i = 0; i < k.size(); ++i) knots(int(i) + 1) = k[i], mults(int(i) + 1) = m[i];
  TColgp_Array2OfPnt poles(1, kPoles, 1, kPoles);
  for (int i = 0; i < kPoles; ++i)
    for (int j = 0; j < kPoles; ++j) poles(i + 1, j + 1) = gp_Pnt(i, j, Height(i, j));
  Handle(Geom_BSplineSurface) surface = new Geom_BSplineSurface(poles, knots, knots, mults, mults, kDegree, kDegree);
  const auto& uv = SharedParameters();
  for (auto _ : state) {
    double sum = 0;
    gp_Pnt p;
    for (const auto& [u, v] : uv) surface->D0(u, v, p), sum += p.Z();
    benchmark::DoNotOptimize(sum);
  }
}

void StandInCylinder(benchmark::State& state) {
  ZYLGeoFactoryKRN factory;
  // The benchmark scales u by 6.28, just short of a full turn, which stays under the 6.3 given in
  // the limits; v stays between 0 and 1.
  ZYLCylinder* cylinder = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1),
                                                 ZYLMathVector(1, 0, 0), 2, ZYLSurLimits(0, 0, 6.3, 1));
  const auto& uv = SharedParameters();
  for (auto _ : state) {
    double sum = 0;
    for (const auto& [u, v] : uv) sum += cylinder->EvalPoint(ZYLSurParam(u * 6.28, v)).GetX();
    benchmark::DoNotOptimize(sum);
  }
}

void OcctCylinder(benchmark::State& state) {
  // Same axis, X direction and radius as the other cylinder. The first parameter pair (0, 0) gives
  // the point (2, 0, 0), so it adds 2 to the sum.
  Handle(Geom_CylindricalSurface) cylinder = new Geom_CylindricalSurface(gp_Ax3(gp::XOY()), 2);
  const auto& uv = SharedParameters();
  for (auto _ : state) {
    double sum = 0;
    gp_Pnt p;
    for (const auto& [u, v] : uv) cylinder->D0(u * 6.28, v, p), sum += p.X();
    benchmark::DoNotOptimize(sum);
  }
}

}  // namespace

BENCHMARK(StandInNurbs)->Unit(benchmark::kMillisecond);
BENCHMARK(OcctNurbs)->Unit(benchmark::kMillisecond);
BENCHMARK(StandInCylinder)->Unit(benchmark::kMillisecond);
BENCHMARK(OcctCylinder)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
