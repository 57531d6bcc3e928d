// The section of two shells by the topological operator (IntersectShells)
// beside Open CASCADE's (BRepAlgoAPI_Section) on the same inputs, each
// built in both kernels from one description (the topology tests' peer
// solids):
// - a box crossed through its top by a prism over a regular polygon of
//   10,000 and 100,000 sides (as many side faces), turned and moved off
//   the box's axes: the section is one closed polygon of as many edges;
// - two faceted spheres of 10,000 faces (100 meridians x 100 parallels),
//   the second moved off every symmetry of the first. The engine stops on
//   an error there today: the case is skipped with the error's id, Open
//   CASCADE's side runs alone all the same.
// Each case reports its time and the ratio of our time to Open CASCADE's
// on the same inputs (occ_ratio). The bodies and shapes are built outside
// the timing.
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Section.hxx>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "TestPeerSolids.h"
#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLCXShell.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLTopologicalOperator.h"

namespace {

constexpr double kPrismRadius = 1;
constexpr double kPrismHeight = 2;
constexpr int32_t kSphereMeridians = 100;
constexpr int32_t kSphereParallels = 100;

PeerSolid SectionBox() { return PeerBox(-2, -2, 0, 4, 4, 2); }
PeerSolid SectionPrism(int32_t sides) {
  return PeerPrism(0.0123, 0.0271, 1, sides, kPrismRadius, kPrismHeight, 0.01);
}
PeerPolyhedron SectionSphere(int which) {
  return which == 0 ? PeerFacetedSphere(ZYLMathPoint(0, 0, 0), 1, kSphereMeridians, kSphereParallels)
                    : PeerFacetedSphere(ZYLMathPoint(0.61, 0.37, 0.23), 0.9, kSphereMeridians, kSphereParallels);
}

double SectionSeconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double SectionOcc(const TopoDS_Shape& first, const TopoDS_Shape& second) {
  return SectionSeconds([&] {
    BRepAlgoAPI_Section section(first, second);
    section.Build();
    benchmark::DoNotOptimize(section.Shape());
  });
}

ZYLShell* SectionShellOf(ZYLBody* body) {
  const std::vector<ZYLCXShell*> shells = PeerShells(body);
  return shells.size() == 1 ? static_cast<ZYLShell*>(shells[0]->GetDomainInterface()) : nullptr;
}

// Ours on bodies the builder makes in a fresh factory (outside the
// timing), then Open CASCADE's once beside it for the ratio (none without
// occ).
void SectionRun(benchmark::State& state, const std::function<std::pair<ZYLBody*, ZYLBody*>(ZYLGeoFactory&)>& build,
                const std::function<double()>& occ) {
  double ours = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    uint32_t raised = 0;
    {
      ZYLGeoFactoryKRN factory;
      const auto [first, second] = build(factory);
      ZYLTopologicalOperator op(&factory, nullptr, nullptr);
      state.ResumeTiming();
      ours += SectionSeconds([&] {
        raised = RaisedId([&] {
          benchmark::DoNotOptimize(op.IntersectShells(SectionShellOf(first), SectionShellOf(second), first, second));
        });
      });
      state.PauseTiming();
      ++runs;
    }
    if (raised) {
      char text[64];
      std::snprintf(text, sizeof text, "the section stops on error 0x%x", raised);
      state.SkipWithError(text);
      break;
    }
    state.ResumeTiming();
  }
  if (runs && !state.error_occurred() && occ) {
    const double theirs = occ();
    state.counters["occ_ratio"] = theirs > 0 ? ours / static_cast<double>(runs) / theirs : 0;
  }
}

// --- a box and a prism (range 0: the prism's sides)
void BM_SectionBoxPrismOcc(benchmark::State& state) {
  const int32_t sides = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    const TopoDS_Shape box = BuildPeerShape(SectionBox()), prism = BuildPeerShape(SectionPrism(sides));
    state.ResumeTiming();
    BRepAlgoAPI_Section section(box, prism);
    section.Build();
    benchmark::DoNotOptimize(section.Shape());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SectionBoxPrismOcc)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Range 1: 1 times Open CASCADE's side for the ratio, 0 does not (at
// 100,000 sides it runs for tens of minutes; BM_SectionBoxPrismOcc times
// it alone).
void BM_SectionBoxPrism(benchmark::State& state) {
  const int32_t sides = static_cast<int32_t>(state.range(0));
  std::function<double()> occ;
  if (state.range(1))
    occ = [sides] { return SectionOcc(BuildPeerShape(SectionBox()), BuildPeerShape(SectionPrism(sides))); };
  SectionRun(
      state,
      [sides](ZYLGeoFactory& factory) {
        return std::make_pair(BuildPeerBody(factory, SectionBox()), BuildPeerBody(factory, SectionPrism(sides)));
      },
      occ);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SectionBoxPrism)->Args({10000, 1})->Args({100000, 0})->Unit(benchmark::kMillisecond)->Iterations(1);

// --- two faceted spheres
void BM_SectionFacetedSpheresOcc(benchmark::State& state) {
  const PeerPolyhedron first = SectionSphere(0), second = SectionSphere(1);
  for (auto _ : state) {
    state.PauseTiming();
    const TopoDS_Shape a = BuildPeerPolyhedronShape(first), b = BuildPeerPolyhedronShape(second);
    state.ResumeTiming();
    BRepAlgoAPI_Section section(a, b);
    section.Build();
    benchmark::DoNotOptimize(section.Shape());
  }
}
BENCHMARK(BM_SectionFacetedSpheresOcc)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SectionFacetedSpheres(benchmark::State& state) {
  const PeerPolyhedron first = SectionSphere(0), second = SectionSphere(1);
  SectionRun(
      state,
      [&](ZYLGeoFactory& factory) {
        return std::make_pair(BuildPeerPolyhedronBody(factory, first), BuildPeerPolyhedronBody(factory, second));
      },
      [&] { return SectionOcc(BuildPeerPolyhedronShape(first), BuildPeerPolyhedronShape(second)); });
}
BENCHMARK(BM_SectionFacetedSpheres)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
