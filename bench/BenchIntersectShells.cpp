// The section of two shells by the topological operator (IntersectShells)
// beside Open CASCADE's (BRepAlgoAPI_Section) on the same inputs, each
// built in both kernels from one description (the topology tests' peer
// solids):
// - a box crossed through its top by a prism over a regular polygon of
//   10,000 and 100,000 sides (as many side faces), turned and moved off
//   the box's axes: the section is one closed polygon of as many edges;
// - two faceted spheres of radius 100 and 90 with 10,000 faces (100
//   meridians x 100 parallels) and 100,172 faces (317 meridians x 316
//   parallels), the second moved off every symmetry of the first: the
//   section crosses facets, edges and corners of both.
// Each case reports its time and the ratio of our time to Open CASCADE's
// on the same inputs (occ_ratio); the spheres also report the time per
// face of one sphere (us_per_face) and, at the larger size, the growth of
// the time over n log n's (growth). The bodies and shapes are built outside the timing. A
// section that raises ends its case with the error's id.
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Section.hxx>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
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
// Meridians x parallels of the faceted spheres: about 10,000 and 100,000
// faces each.
constexpr int32_t kSphereGrids[][2] = {{100, 100}, {317, 316}};

PeerSolid SectionBox() { return PeerBox(-2, -2, 0, 4, 4, 2); }
PeerSolid SectionPrism(int32_t sides) {
  return PeerPrism(0.0123, 0.0271, 1, sides, kPrismRadius, kPrismHeight, 0.01);
}
// The spheres' scale: at a radius of 1 the facets of the finer grid are
// a few times the model's resolution wide, and the section's points closer
// than it are one; at 100 every piece of the section stands well above it.
constexpr double kSphereRadius = 100;

// The sphere (0 the first, 1 the one moved off) of grid size (an index of
// kSphereGrids).
PeerPolyhedron SectionSphere(int which, int64_t size) {
  const int32_t meridians = kSphereGrids[size][0], parallels = kSphereGrids[size][1];
  constexpr double r = kSphereRadius;
  return which == 0 ? PeerFacetedSphere(ZYLMathPoint(0, 0, 0), r, meridians, parallels)
                    : PeerFacetedSphere(ZYLMathPoint(0.61 * r, 0.37 * r, 0.23 * r), 0.9 * r, meridians, parallels);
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
// occ). Answers our mean time in seconds, 0 when the section raised.
double SectionRun(benchmark::State& state, const std::function<std::pair<ZYLBody*, ZYLBody*>(ZYLGeoFactory&)>& build,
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
  return runs && !state.error_occurred() ? ours / static_cast<double>(runs) : 0;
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

// --- two faceted spheres (range 0: the index of the grid in kSphereGrids)
// The faces of one sphere and the time per face of a section that took
// seconds on average (none when it raised). Past the first grid, growth
// is the time's growth from the previous grid over n log n's (above 1:
// worse than n log n), from the times kept in timed (one per grid).
void SectionSphereCounters(benchmark::State& state, size_t faces, double seconds, double* timed) {
  const auto grid = static_cast<size_t>(state.range(0));
  const auto nLogN = [](double n) { return n * std::log(n); };
  state.counters["faces"] = static_cast<double>(faces);
  timed[grid] = seconds;
  if (seconds <= 0) return;
  state.counters["us_per_face"] = 1e6 * seconds / static_cast<double>(faces);
  if (grid == 0 || timed[grid - 1] <= 0) return;
  const double before = static_cast<double>(kSphereGrids[grid - 1][0]) * kSphereGrids[grid - 1][1];
  state.counters["growth"] =
      seconds / timed[grid - 1] / (nLogN(static_cast<double>(faces)) / nLogN(before));
}

constexpr size_t kSphereGridCount = std::size(kSphereGrids);
double sectionSpheresOccTimed[kSphereGridCount] = {};
double sectionSpheresOursTimed[kSphereGridCount] = {};

void BM_SectionFacetedSpheresOcc(benchmark::State& state) {
  const PeerPolyhedron first = SectionSphere(0, state.range(0)), second = SectionSphere(1, state.range(0));
  double seconds = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const TopoDS_Shape a = BuildPeerPolyhedronShape(first), b = BuildPeerPolyhedronShape(second);
    state.ResumeTiming();
    seconds += SectionOcc(a, b);
    ++runs;
  }
  SectionSphereCounters(state, first.faces.size(), runs ? seconds / static_cast<double>(runs) : 0,
                        sectionSpheresOccTimed);
}
BENCHMARK(BM_SectionFacetedSpheresOcc)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_SectionFacetedSpheres(benchmark::State& state) {
  const PeerPolyhedron first = SectionSphere(0, state.range(0)), second = SectionSphere(1, state.range(0));
  const double seconds = SectionRun(
      state,
      [&](ZYLGeoFactory& factory) {
        return std::make_pair(BuildPeerPolyhedronBody(factory, first), BuildPeerPolyhedronBody(factory, second));
      },
      [&] { return SectionOcc(BuildPeerPolyhedronShape(first), BuildPeerPolyhedronShape(second)); });
  SectionSphereCounters(state, first.faces.size(), seconds, sectionSpheresOursTimed);
}
BENCHMARK(BM_SectionFacetedSpheres)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
