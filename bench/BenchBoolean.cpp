// The booleans of the topological operator beside Open CASCADE's
// (BRepAlgoAPI_Cut, BRepAlgoAPI_Fuse) on the same inputs, each input built
// in both kernels from one description (the topology tests' peer solids):
// - a 100 x 100 x 5 plate minus a 10 x 10 grid of cylinders of radius 3
//   through it: one difference; our second body holds the 100 cylinders as
//   lumps, Open CASCADE takes them as 100 tools;
// - a chain fuse of 50 and 100 boxes of size 2, box k at (1.5k,
//   0.5(k mod 2), 0), fused one after the other into the growing result
//   (the time per union is the time over count - 1);
// - a chain of 100 mixed booleans on one block, as a part's features are
//   built: a pocket, a hole through and a boss on the pocket's floor, cell
//   after cell of a 4 x 10 grid along the block, each tool combined with
//   the result of the step before;
// - the union of two prisms over regular polygons of 998, 9,998 and 99,998
//   corners (1,000, 10,000 and 100,000 faces each), the second turned by
//   half a step and raised by half the height. The radius is chosen so that
//   the second prism's side edges stand ten times the resolution inside the
//   first one's faces (at 1 the two would be within the resolution of one
//   another: confused sides). That radius grows as the square of the
//   corners (about 2e7 at 100,000 faces), past the modeler's infinite value
//   (1e7): a body whose box diagonal reaches it counts as infinite, and a
//   plane's parameters stop there. So the radius stops at kPrismMaxRadius,
//   which keeps the union's box diagonal below the infinite value, and the
//   margin shrinks with it (1.7 resolutions at 100,000 faces); a size whose
//   margin would fall to the resolution is skipped. The margin is reported
//   in resolutions (counter margin).
// Our side runs sequentially (multi-thread mode 0, the first argument of
// the plate and the chain, the second of the prisms) and with 4 workers
// (mode 4); it reports the ratio of its time to Open CASCADE's on the same
// inputs, timed once beside it (occ_ratio). The bodies and shapes are
// built outside the timing. Where our operation stops on an error (a step
// not built yet) the case is skipped with the error's id; Open CASCADE's
// side runs alone all the same.
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <TopTools_ListOfShape.hxx>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TestPeerSolids.h"
#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoTolerance.h"
#include "ZYLMathConstants.h"
#include "ZYLTopologicalOperator.h"

namespace {

constexpr int32_t kGrid = 10;
constexpr double kPlateSide = 100;
constexpr double kPlateThickness = 5;
constexpr double kHoleRadius = 3;
constexpr int32_t kChainBoxes = 100;
constexpr int32_t kChainBoxesHalf = 50;
constexpr int32_t kMixedSteps = 100;
constexpr double kMixedCell = 4;
constexpr double kChainBoxSize = 2;
constexpr double kPrismHeight = 10;
constexpr double kPrismMargin = 10 * ZYLGeoResolution;
// The prisms' box is 2r x 2r x 1.5 kPrismHeight: at this radius its
// diagonal stays under the infinite value.
constexpr double kPrismMaxRadius = 0.35 * ZYLGeoInfinite;
constexpr int kWorkers = 4;

// The plate and its holes' cylinders (through it, one beyond each side).
PeerSolid Plate() { return PeerBox(0, 0, 0, kPlateSide, kPlateSide, kPlateThickness); }
std::vector<PeerSolid> Holes() {
  std::vector<PeerSolid> holes;
  const double step = kPlateSide / kGrid;
  for (int32_t i = 0; i < kGrid; ++i)
    for (int32_t j = 0; j < kGrid; ++j)
      holes.push_back(PeerCylinder(step * (i + 0.5), step * (j + 0.5), -1, kHoleRadius, kPlateThickness + 2));
  return holes;
}

PeerSolid ChainBox(int32_t k) { return PeerBox(1.5 * k, 0.5 * (k % 2), 0, kChainBoxSize, kChainBoxSize, kChainBoxSize); }

// The block of the mixed chain and its step k: in cell k / 3 along x, a
// pocket (3 x 3, from the top down to half the height), a hole through
// (radius 0.8), a boss on the pocket's floor (radius 0.6, rising above
// the top).
constexpr int32_t kMixedCells = (kMixedSteps + 2) / 3;
PeerSolid MixedBlock() { return PeerBox(0, 0, 0, kMixedCell * kMixedCells, 10, 4); }
enum class MixedKind : uint8_t { Pocket, Hole, Boss };
MixedKind MixedKindOf(int32_t k) { return static_cast<MixedKind>(k % 3); }
PeerSolid MixedTool(int32_t k) {
  const double x = kMixedCell * (k / 3);
  switch (MixedKindOf(k)) {
    case MixedKind::Pocket:
      return PeerBox(x + 0.5, 1, 2, 3, 3, 3);
    case MixedKind::Hole:
      return PeerCylinder(x + 2, 7, -1, 0.8, 6);
    case MixedKind::Boss:
      break;
  }
  return PeerCylinder(x + 2, 2.5, 2, 0.6, 3);
}

// The radius of the prisms of sides corners: the second's corners stand
// kPrismMargin inside the first's faces, R (1 - cos(pi / n)) = kPrismMargin,
// up to kPrismMaxRadius.
double PrismRadius(int32_t sides) {
  return std::min(kPrismMargin / (1 - std::cos(ZYLPI / sides)), kPrismMaxRadius);
}

// How far the second prism's corners stand from the first's faces.
double PrismMargin(int32_t sides) { return PrismRadius(sides) * (1 - std::cos(ZYLPI / sides)); }

// The two prisms of sides corners.
std::pair<PeerSolid, PeerSolid> Prisms(int32_t sides) {
  const double radius = PrismRadius(sides);
  return {PeerPrism(0, 0, 0, sides, radius, kPrismHeight, 0),
          PeerPrism(0, 0, kPrismHeight / 2, sides, radius, kPrismHeight, ZYLPI / sides)};
}

// Skips a prism size whose corners, with the radius held under the infinite
// value, would stand within the resolution of the other prism's faces
// (confused sides: another case); answers whether it was skipped.
bool SkipConfusedPrisms(benchmark::State& state, int32_t sides) {
  if (PrismMargin(sides) > ZYLGeoResolution) return false;
  state.SkipWithError("the prisms' radius would pass the infinite value before their corners stand clear of the "
                      "resolution");
  return true;
}

double Seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Open CASCADE's cases; each answers its result.
TopoDS_Shape OccPlate() {
  TopTools_ListOfShape arguments, tools;
  arguments.Append(BuildPeerShape(Plate()));
  for (const PeerSolid& hole : Holes()) tools.Append(BuildPeerShape(hole));
  BRepAlgoAPI_Cut cut;
  cut.SetArguments(arguments);
  cut.SetTools(tools);
  cut.Build();
  return cut.Shape();
}
TopoDS_Shape OccChain(const std::vector<TopoDS_Shape>& boxes) {
  TopoDS_Shape result = boxes[0];
  for (size_t k = 1; k < boxes.size(); ++k) result = BRepAlgoAPI_Fuse(result, boxes[k]).Shape();
  return result;
}
std::vector<TopoDS_Shape> OccChainBoxes(int32_t count) {
  std::vector<TopoDS_Shape> boxes;
  for (int32_t k = 0; k < count; ++k) boxes.push_back(BuildPeerShape(ChainBox(k)));
  return boxes;
}

TopoDS_Shape OccMixed(const TopoDS_Shape& block, const std::vector<TopoDS_Shape>& tools) {
  TopoDS_Shape result = block;
  for (int32_t k = 0; k < kMixedSteps; ++k) {
    const TopoDS_Shape& tool = tools[static_cast<size_t>(k)];
    result = MixedKindOf(k) == MixedKind::Boss ? BRepAlgoAPI_Fuse(result, tool).Shape()
                                               : BRepAlgoAPI_Cut(result, tool).Shape();
  }
  return result;
}
std::vector<TopoDS_Shape> OccMixedTools() {
  std::vector<TopoDS_Shape> tools;
  for (int32_t k = 0; k < kMixedSteps; ++k) tools.push_back(BuildPeerShape(MixedTool(k)));
  return tools;
}

// Our side of one case: prepare builds the inputs in the factory (outside
// the timing), run runs the operation through the operator; the error id
// that stopped it (0: none).
struct OurCase {
  std::function<void(ZYLGeoFactoryKRN&)> prepare;
  std::function<void(ZYLTopologicalOperator&)> run;
};

// The id of an error as the errors' tables write it.
std::string ErrorId(uint32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", id);
  return text;
}

// Runs our case in multi-thread mode (0 sequential, else the workers),
// timed; then Open CASCADE's once beside it for the ratio.
void RunOurs(benchmark::State& state, int mode, const std::function<OurCase()>& make,
             const std::function<double()>& occ) {
  const int previous = ZYLTopBooleanOperator::GetMultiThreadMode();
  double ours = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    uint32_t raised = 0;
    {
      ZYLGeoFactoryKRN factory;
      ZYLTopBooleanOperator::SetMultiThreadMode(mode);
      OurCase ourCase = make();
      ourCase.prepare(factory);
      ZYLTopologicalOperator op(&factory, nullptr, nullptr);
      state.ResumeTiming();
      ours += Seconds([&] { raised = RaisedId([&] { ourCase.run(op); }); });
      state.PauseTiming();
      ++runs;
    }
    ZYLTopBooleanOperator::SetMultiThreadMode(previous);
    if (raised) {
      state.SkipWithError(("the operation stops on error " + ErrorId(raised)).c_str());
      break;
    }
    state.ResumeTiming();
  }
  if (runs && !state.error_occurred()) {
    const double theirs = occ();
    state.counters["occ_ratio"] = theirs > 0 ? ours / static_cast<double>(runs) / theirs : 0;
  }
}

// --- plate minus holes
void BM_PlateMinusHolesOcc(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(OccPlate());
}
BENCHMARK(BM_PlateMinusHolesOcc)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_PlateMinusHoles(benchmark::State& state) {
  RunOurs(
      state, static_cast<int>(state.range(0)),
      [] {
        auto plate = std::make_shared<ZYLBody*>(nullptr);
        auto holes = std::make_shared<ZYLBody*>(nullptr);
        return OurCase{[plate, holes](ZYLGeoFactoryKRN& factory) {
                         *plate = BuildPeerBody(factory, Plate());
                         *holes = factory.CreateBody();
                         for (const PeerSolid& hole : Holes()) AddPeerSolid(factory, *holes, hole);
                       },
                       [plate, holes](ZYLTopologicalOperator& op) { benchmark::DoNotOptimize(op.Diff(*plate, *holes)); }};
      },
      [] { return Seconds([] { OccPlate(); }); });
}
BENCHMARK(BM_PlateMinusHoles)->Arg(0)->Arg(kWorkers)->Unit(benchmark::kMillisecond)->Iterations(1);

// --- chain fuse (the boxes: range 0 of the peer's, range 1 of ours)
void BM_ChainFuseOcc(benchmark::State& state) {
  const auto count = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<TopoDS_Shape> boxes = OccChainBoxes(count);
    state.ResumeTiming();
    benchmark::DoNotOptimize(OccChain(boxes));
  }
}
BENCHMARK(BM_ChainFuseOcc)
    ->Arg(kChainBoxesHalf)
    ->Arg(kChainBoxes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

void BM_ChainFuse(benchmark::State& state) {
  const auto count = static_cast<int32_t>(state.range(1));
  RunOurs(
      state, static_cast<int>(state.range(0)),
      [count] {
        auto boxes = std::make_shared<std::vector<ZYLBody*>>();
        return OurCase{[boxes, count](ZYLGeoFactoryKRN& factory) {
                         for (int32_t k = 0; k < count; ++k) boxes->push_back(BuildPeerBody(factory, ChainBox(k)));
                       },
                       [boxes](ZYLTopologicalOperator& op) {
                         ZYLBody* result = (*boxes)[0];
                         for (size_t k = 1; k < boxes->size(); ++k) result = op.Union(result, (*boxes)[k]);
                         benchmark::DoNotOptimize(result);
                       }};
      },
      [count] {
        const std::vector<TopoDS_Shape> boxes = OccChainBoxes(count);
        return Seconds([&] { OccChain(boxes); });
      });
}
BENCHMARK(BM_ChainFuse)
    ->Args({0, kChainBoxesHalf})
    ->Args({0, kChainBoxes})
    ->Args({kWorkers, kChainBoxes})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// --- mixed chain
void BM_MixedChainOcc(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const TopoDS_Shape block = BuildPeerShape(MixedBlock());
    const std::vector<TopoDS_Shape> tools = OccMixedTools();
    state.ResumeTiming();
    benchmark::DoNotOptimize(OccMixed(block, tools));
  }
}
BENCHMARK(BM_MixedChainOcc)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_MixedChain(benchmark::State& state) {
  RunOurs(
      state, static_cast<int>(state.range(0)),
      [] {
        auto bodies = std::make_shared<std::vector<ZYLBody*>>();
        return OurCase{[bodies](ZYLGeoFactoryKRN& factory) {
                         bodies->push_back(BuildPeerBody(factory, MixedBlock()));
                         for (int32_t k = 0; k < kMixedSteps; ++k) bodies->push_back(BuildPeerBody(factory, MixedTool(k)));
                       },
                       [bodies](ZYLTopologicalOperator& op) {
                         ZYLBody* result = (*bodies)[0];
                         for (int32_t k = 0; k < kMixedSteps; ++k) {
                           ZYLBody* tool = (*bodies)[static_cast<size_t>(k) + 1];
                           result = MixedKindOf(k) == MixedKind::Boss ? op.Union(result, tool) : op.Diff(result, tool);
                         }
                         benchmark::DoNotOptimize(result);
                       }};
      },
      [] {
        const TopoDS_Shape block = BuildPeerShape(MixedBlock());
        const std::vector<TopoDS_Shape> tools = OccMixedTools();
        return Seconds([&] { OccMixed(block, tools); });
      });
}
BENCHMARK(BM_MixedChain)->Arg(0)->Arg(kWorkers)->Unit(benchmark::kMillisecond)->Iterations(1);

// --- prism union (range 0: faces of each prism)
void BM_PrismUnionOcc(benchmark::State& state) {
  const int32_t sides = static_cast<int32_t>(state.range(0)) - 2;
  if (SkipConfusedPrisms(state, sides)) return;
  const auto [first, second] = Prisms(sides);
  for (auto _ : state) {
    state.PauseTiming();
    const TopoDS_Shape a = BuildPeerShape(first), b = BuildPeerShape(second);
    state.ResumeTiming();
    benchmark::DoNotOptimize(BRepAlgoAPI_Fuse(a, b).Shape());
  }
  state.counters["margin"] = PrismMargin(sides) / ZYLGeoResolution;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PrismUnionOcc)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PrismUnion(benchmark::State& state) {
  const int32_t sides = static_cast<int32_t>(state.range(0)) - 2;
  if (SkipConfusedPrisms(state, sides)) return;
  // Copies, not bindings: the lambdas below capture them.
  const PeerSolid first = Prisms(sides).first, second = Prisms(sides).second;
  RunOurs(
      state, static_cast<int>(state.range(1)),
      [first, second] {
        auto bodies = std::make_shared<std::pair<ZYLBody*, ZYLBody*>>();
        return OurCase{[bodies, first, second](ZYLGeoFactoryKRN& factory) {
                         *bodies = {BuildPeerBody(factory, first), BuildPeerBody(factory, second)};
                       },
                       [bodies](ZYLTopologicalOperator& op) {
                         benchmark::DoNotOptimize(op.Union(bodies->first, bodies->second));
                       }};
      },
      [first, second] {
        const TopoDS_Shape a = BuildPeerShape(first), b = BuildPeerShape(second);
        return Seconds([&] { BRepAlgoAPI_Fuse(a, b).Shape(); });
      });
  state.counters["margin"] = PrismMargin(sides) / ZYLGeoResolution;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PrismUnion)
    ->ArgsProduct({{1000, 10000, 100000}, {0, kWorkers}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
