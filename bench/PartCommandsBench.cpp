// The part commands' per-element work at 10,000 and 100,000 elements:
//   LimitPicks:   the limit agents of a pad's "EndState" (skin, face,
//                 surface, plane awaited) offered n candidate plane faces of
//                 one body in turn, each taken and re-armed: the agents'
//                 type and priority filter;
//   WirePreview:  the wire preview of a closed profile of n edges (a regular
//                 polygon): its points, its segments between the limits 20
//                 and 0, and their line representations, beside Open
//                 CASCADE's BRepPrimAPI_MakePrism of the same polygon's face
//                 (timed once beside it: occ_ratio);
//   SelectorList: a selector list given n features, newest on top, then
//                 stripped of them, newest first.
// Each case reports its time per element.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <gp_Pln.hxx>

#include <chrono>
#include <cmath>
#include <vector>

#include "ZYLFeatureImportAgent.h"
#include "ZYLGeoFactory.h"
#include "ZYLISpecObject.h"
#include "ZYLMfBRep.h"
#include "ZYLPlane.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtPrismAgents.h"
#include "ZYLPrtSelector.h"
#include "ZYLReps.h"
#include "ZYLSpecObject.h"
#include "ZYLStateCommand.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A state holding the limit agents as the modify command's "EndState".
class LimitState : public ZYLStateCommand {
 public:
  LimitState() : ZYLStateCommand("Limits") {
    for (const auto& [name, type] : {std::pair{"Skin", "ZYLIMfBiDimResult"}, std::pair{"RSur", "ZYLIRSur"},
                                     std::pair{"Surf", "ZYLSurface"}, std::pair{"Plane", "ZYLPlane"}}) {
      auto* agent = new ZYLFeatureImportAgent(name, type, ZYLFeatureImportSecondary, MfNoFeaturization, nullptr, 0);
      agent->SetRepeatMode(1);
      _agents.push_back(agent);
    }
    // Applies to the last pair of the list above, the plane agent; a pair appended after it would
    // take the awaited behavior instead.
    _agents.back()->SetBehavior(ZYLFeatureImportAwaited);
  }
  ~LimitState() override {
    for (ZYLFeatureImportAgent* agent : _agents) agent->Release();
  }
  // Each agent gets a transition from "EndState" back to itself, so a taken pick leaves the
  // command in that state, ready for the next candidate. The agent travels as the action's
  // argument, which lets one method serve all four.
  void BuildGraph() override {
    ZYLDialogState* state = GetInitialState("EndState");
    for (ZYLFeatureImportAgent* agent : _agents) state->AddDialogAgent(agent);
    for (ZYLFeatureImportAgent* agent : _agents)
      AddTransition(state, state, IsOutputSetCondition(agent), Action(&LimitState::Taken, agent));
  }
  ZYLBoolean Taken(void* iAgent) {
    ++_taken;
    static_cast<ZYLFeatureImportAgent*>(iAgent)->InitializeAcquisition();
    return 1;
  }
  std::vector<ZYLFeatureImportAgent*> _agents;
  int64_t _taken = 0;
};

void LimitPicks(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZYLGeoFactoryKRN* factory = ZYLCreateKRNContainer();
  std::vector<ZYLHandler<ZYLPathElement>> candidates;
  candidates.reserve(static_cast<size_t>(n));
  // The planes differ by height, z = i, so no two candidates are the same face.
  for (int i = 0; i < n; ++i)
    candidates.push_back(ZYLMake<ZYLPathElement>(
        factory->CreatePlane(ZYLMathPoint(0, 0, i), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0))));
  auto* command = new LimitState;
  command->Start(0);
  for (auto _ : state) {
    for (auto& path : candidates)
      command->OfferToAgents(
          [&](ZYLDialogAgent* iAgent) {
            // Dialog agents of other kinds give null here and decline the offer.
            auto* agent = dynamic_cast<ZYLAcquisitionAgent*>(iAgent);
            return agent && agent->OfferObject(path.Get(), ZYLAcquisitionPick);
          },
          nullptr);
  }
  // Exactly one take per candidate and iteration: 10,000 faces over 3 iterations must count
  // 30,000, so a pick missed or taken twice fails the case.
  if (command->_taken != static_cast<int64_t>(n) * state.iterations()) state.SkipWithError("a pick went untaken");
  command->End(ZYLStateEndCancel, nullptr);
  command->Release();
  // The path elements stand on the factory's planes, so they go before its container closes.
  candidates.clear();
  KRNCloseRootContainer(factory);
  // Gives the measured time divided by n times the iterations; 10,000 faces over 3 iterations
  // divide it by 30,000.
  state.counters["ns_per_face"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::vector<std::vector<ZYLPrtPreviewEdge>> Polygon(int iCount) {
  std::vector<ZYLPrtPreviewEdge> edges;
  edges.reserve(static_cast<size_t>(iCount));
  // Radius 50 at height 5; for a count of 4, i = 1 gives (0, 50, 5). Neighbouring edges compute
  // their shared corner from the same i, so it matches exactly, while the last end, at(iCount),
  // meets at(0) only to rounding. At 100,000 edges a side is about 0.00314, still above the 0.001
  // that WirePreview passes.
  auto at = [&](int i) {
    const double a = 2 * kPi * i / iCount;
    return ZYLMathPoint(50 * std::cos(a), 50 * std::sin(a), 5);
  };
  for (int i = 0; i < iCount; ++i) edges.push_back({at(i), at(i + 1)});
  return {edges};
}

void WirePreview(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto contours = Polygon(n);
  double ours = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<ZYLMathPoint> points;
    ZYLPrtPreviewPoints(contours, 0.001, points);
    std::vector<double> segments;
    ZYLPrtPreviewSegments(points, ZYLMathVector(0, 0, 1), 20.0, 0.0, 0.001, segments);
    auto root = ZYLMake<ZYL3DBagRep>();
    // Six values make a segment, start then end: 12 values give s = 0 and 6. Adding to s, rather
    // than subtracting from the unsigned size, keeps an empty list out of the loop.
    for (size_t s = 0; s + 5 < segments.size(); s += 6) {
      auto line = ZYLMake<ZYL3DLineRep>(std::vector<ZYLMathPointf>{
          ZYLMathPointf(float(segments[s]), float(segments[s + 1]), float(segments[s + 2])),
          ZYLMathPointf(float(segments[s + 3]), float(segments[s + 4]), float(segments[s + 5]))});
      root->AddChild(line.Get());
    }
    benchmark::DoNotOptimize(root->GetChildCount());
    // Read while the points, segments and bag still exist, so freeing them counts in the library's
    // time per edge but not in occ_ratio.
    ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // The peer once: the same polygon's face extruded by 20.
  const auto start = std::chrono::steady_clock::now();
  // Start points suffice, as each edge ends where the next begins, and Close adds the last side.
  // This runs after the loop, outside the library's timing.
  BRepBuilderAPI_MakePolygon polygon;
  for (const ZYLPrtPreviewEdge& edge : contours[0])
    polygon.Add(gp_Pnt(edge._start.GetX(), edge._start.GetY(), edge._start.GetZ()));
  polygon.Close();
  // The plane lies at z = 5 because the polygon's points do.
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 5), gp_Dir(0, 0, 1)), polygon.Wire()).Face();
  const TopoDS_Shape prism = BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, 20)).Shape();
  benchmark::DoNotOptimize(prism.IsNull());
  const double peer = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The sum is averaged first, since the peer ran once: 0.3 s over 3 iterations against 1 s gives
  // 0.1, and below 1 the preview is faster.
  state.counters["occ_ratio"] = ours / static_cast<double>(state.iterations()) / peer;
  state.counters["ns_per_edge"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void SelectorList(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZYLPrtCont* part = ZYLPrtCont::Create();
  const ZYLUnicodeString type("BenchFeature");
  ZYLSpecObject* startup = ZYLSpecObject::CreateStartUp(type, type, part);
  std::vector<ZYLISpecObject_var> features;
  features.reserve(static_cast<size_t>(n));
  // Instances are made before the loop, so only the list's own work is timed.
  for (int i = 0; i < n; ++i)
    features.emplace_back(static_cast<ZYLBaseUnknown*>(startup->Instanciate(ZYLUnicodeString(""))));
  auto frame = ZYLMake<ZYLDlgFrame>(nullptr, "Frame");
  for (auto _ : state) {
    ZYLHandler<ZYLPrtSelectorList> list(new ZYLPrtSelectorList(frame.Get(), "List", 0, 0, 0), ZYLAdopt);
    for (const ZYLISpecObject_var& feature : features) list->SetFeature(feature);
    for (auto it = features.rbegin(); it != features.rend(); ++it) list->UnsetFeature(*it);
    if (list->GetFeatureCount() != 0) state.SkipWithError("features left");
  }
  // Drops the references to the features before the part they were made in is released.
  features.clear();
  part->Release();
  state.counters["ns_per_line"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

// Two sizes ten times apart show whether the time per element stays flat; a rise means more than
// linear work.
BENCHMARK(LimitPicks)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(WirePreview)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SelectorList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
