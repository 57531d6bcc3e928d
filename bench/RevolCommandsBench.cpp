// The shaft, groove, rib and slot commands and the dress-up base at 10,000
// and 100,000 elements:
//   RevolPreview: the wire preview of a profile of n edges (a regular
//                 polygon beside the revolution axis): its points, the arc
//                 each vertex sweeps over 190 degrees, and the arcs'
//                 representations, beside Open CASCADE's
//                 BRepPrimAPI_MakeRevol of the same polygon's face (timed
//                 once beside it: occ_ratio);
//   CellBags:     the dress-up base's EmptyCellBagReps then
//                 AddCellBagRepInISO for n cells (the propagation highlight
//                 redrawn), in a headless frame's interactive set;
//   CenterCurvePicks: the sweep command's four centre-curve agents offered
//                 n candidate line curves in turn, each taken and re-armed.
// Each case reports its time per element.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pln.hxx>

#include <chrono>
#include <cmath>
#include <vector>

#include "ZYLFeatureImportAgent.h"
#include "ZYLFrameDriver.h"
#include "ZYLGeoFactory.h"
#include "ZYLLine.h"
#include "ZYLMathConstants.h"
#include "ZYLMfBRep.h"
#include "ZYLPrtModifyDressupFeatureCmd.h"
#include "ZYLStateCommand.h"
#include "ZYLPrtRevolAgents.h"
#include "ZYLPrtUIGeometry.h"
#include "ZYLReps.h"

namespace {

// A polygon of n sides of radius 20 centred at (0, 50, 5), beside the x axis.
std::vector<std::vector<ZYLPrtPreviewEdge>> Polygon(int iCount) {
  // Each vertex keeps y between 30 and 70, so the polygon never reaches the x axis it is revolved
  // about. With iCount 4 the vertices are (20, 50, 5), (0, 70, 5), (-20, 50, 5) and (0, 30, 5).
  std::vector<ZYLPrtPreviewEdge> edges;
  edges.reserve(static_cast<size_t>(iCount));
  auto at = [&](int i) {
    const double a = 2 * ZYLPI * i / iCount;
    return ZYLMathPoint(20 * std::cos(a), 50 + 20 * std::sin(a), 5);
  };
  // Neighbouring edges share an end because both compute it from the same index. The last edge
  // ends at angle 2 pi, which meets vertex 0 only to within rounding, far below the 0.001
  // tolerance used on these edges later.
  for (int i = 0; i < iCount; ++i) edges.push_back({at(i), at(i + 1)});
  return {edges};
}

void RevolPreview(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto contours = Polygon(n);
  // The axis lies in the polygon's own plane z = 5, so each vertex sweeps a circle centred on the
  // axis.
  const ZYLMathLine axis(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0));
  double ours = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<ZYLMathPoint> points;
    ZYLPrtPreviewPoints(contours, 0.001, points);
    std::vector<double> arcs;
    // The two angles, 180 and 10 degrees, add up to the 190 degrees that the Open CASCADE
    // revolution below is given; change them together or the ratio compares different sweeps.
    ZYLPrtRevolArcs(points, axis, 180.0, 10.0, 0.001, arcs);
    auto root = ZYLMake<ZYL3DBagRep>();
    // The arcs come as one flat array of ZYLPrtRevolArcSize doubles each. The bound tests the end
    // of a record, so an incomplete one at the tail is never read.
    for (size_t a = 0; a + ZYLPrtRevolArcSize <= arcs.size(); a += ZYLPrtRevolArcSize) {
      const double* v = &arcs[a];
      const ZYLMathVector radial(v[3], v[4], v[5]);
      // Radial and tangent both lie in the arc's plane, so their cross product gives its normal;
      // the radial direction is where the sweep starts, at angle 0.
      const ZYLMathVector tangent(v[6], v[7], v[8]);
      auto arc = ZYLMake<ZYL3DArcCircleRep>(ZYLPrtFloats(ZYLMathPoint(v[0], v[1], v[2])),
                                            ZYLPrtFloats(radial ^ tangent), static_cast<float>(v[9]),
                                            ZYLPrtFloats(radial), 0.0f, static_cast<float>(v[11]));
      root->AddChild(arc.Get());
    }
    if (root->GetChildCount() != n) state.SkipWithError("an arc per vertex expected");
    // The clock is read before the points, arcs and representations go out of scope, so freeing
    // them counts in the benchmark's own time but not in this sum.
    ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const auto start = std::chrono::steady_clock::now();
  BRepBuilderAPI_MakePolygon polygon;
  // Start points suffice, since each edge ends where the next starts; Close adds the last side.
  for (const ZYLPrtPreviewEdge& edge : contours[0])
    polygon.Add(gp_Pnt(edge._start.GetX(), edge._start.GetY(), edge._start.GetZ()));
  polygon.Close();
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 5), gp_Dir(0, 0, 1)), polygon.Wire()).Face();
  const TopoDS_Shape revol =
      BRepPrimAPI_MakeRevol(face, gp_Ax1(gp_Pnt(0, 0, 5), gp_Dir(1, 0, 0)), 190 * ZYLDegreeToRadian).Shape();
  benchmark::DoNotOptimize(revol.IsNull());
  const double peer = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Mean seconds per iteration over the peer's single run: 0.3 s summed over 3 iterations against
  // 2 s gives 0.05. Below 1 the preview is the faster.
  state.counters["occ_ratio"] = ours / static_cast<double>(state.iterations()) / peer;
  // The inverted rate is time divided by n times the iterations, held in seconds: 0.03 s for 3
  // iterations of 10,000 edges gives 1e-6.
  state.counters["ns_per_edge"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A dress-up command with no feature and no panel.
class Highlights : public ZYLPrtModifyDressupFeatureCmd {
 public:
  Highlights() : ZYLPrtModifyDressupFeatureCmd("Highlights", 0) {}
  ZYLISpecObject_var GiveMyFeature() override { return ZYLISpecObject_var(); }
  ZYLDlgDialog* GiveMyPanel() override { return nullptr; }
};

void CellBags(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZYLFrameDriver::Setup();
  auto document = ZYLMake<ZYLExtIVisu>();
  ZYLFrameDriver::OpenWindow(document.Get());
  std::vector<ZYLBaseUnknown_var> cells;
  cells.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) cells.emplace_back(ZYLMake<ZYLExtIVisu>().Get());
  {
    // The inner scope releases the command before the cells are cleared and the frame is torn
    // down.
    auto command = ZYLMake<Highlights>();
    for (auto _ : state) {
      // From the second iteration on, this removes the n highlights of the one before; left in
      // place, they would make the size check below fail.
      command->EmptyCellBagReps();
      for (ZYLBaseUnknown_var& cell : cells) command->AddCellBagRepInISO(cell, 0);
      if (ZYLFrameDriver::Editor()->GetISO()->GetSize() != n) state.SkipWithError("a highlight missing");
    }
    // The last iteration leaves its n highlights in the set, so they are taken out while the frame
    // still exists.
    command->EmptyCellBagReps();
  }
  cells.clear();
  ZYLFrameDriver::Teardown();
  state.counters["ns_per_cell"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The centre-curve agents of the sweep command's "CenterCrvState".
class CenterCurveState : public ZYLStateCommand {
 public:
  CenterCurveState() : ZYLStateCommand("CenterCurves") {
    for (const char* type : {"ZYLISketch", "ZYLIMfMonoDimResult", "ZYLIREdge", "ZYLCurve"}) {
      auto* agent = new ZYLFeatureImportAgent(type, type, 0x800840, MfNoFeaturization, nullptr, 0);
      agent->SetRepeatMode(1);
      // The raw pointers stay owned here until the destructor releases them.
      _agents.push_back(agent);
    }
  }
  ~CenterCurveState() override {
    for (ZYLFeatureImportAgent* agent : _agents) agent->Release();
  }
  void BuildGraph() override {
    ZYLDialogState* state = GetInitialState("CenterCrvState");
    // Each agent gets its own transition from the state back to itself, so the command stays ready
    // for the next candidate whichever agent took the last one.
    for (ZYLFeatureImportAgent* agent : _agents) state->AddDialogAgent(agent);
    for (ZYLFeatureImportAgent* agent : _agents)
      AddTransition(state, state, IsOutputSetCondition(agent), Action(&CenterCurveState::Taken, agent));
  }
  // The transition hands back the agent as the untyped pointer given to Action, so the cast must
  // name that same type. Without the new acquisition the agent would stay filled by the candidate
  // just taken.
  ZYLBoolean Taken(void* iAgent) {
    ++_taken;
    static_cast<ZYLFeatureImportAgent*>(iAgent)->InitializeAcquisition();
    return 1;
  }
  std::vector<ZYLFeatureImportAgent*> _agents;
  int64_t _taken = 0;
};

void CenterCurvePicks(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZYLGeoFactoryKRN* factory = ZYLCreateKRNContainer();
  std::vector<ZYLHandler<ZYLPathElement>> candidates;
  candidates.reserve(static_cast<size_t>(n));
  // Unit lines parallel to x, one at each height z = i, so no two candidates coincide.
  for (int i = 0; i < n; ++i)
    candidates.push_back(ZYLMake<ZYLPathElement>(factory->CreateLine(ZYLMathPoint(0, 0, i), ZYLMathPoint(1, 0, i))));
  auto* command = new CenterCurveState;
  command->Start(0);
  for (auto _ : state) {
    for (auto& path : candidates)
      command->OfferToAgents(
          [&](ZYLDialogAgent* iAgent) {
            auto* agent = dynamic_cast<ZYLAcquisitionAgent*>(iAgent);
            return agent && agent->OfferObject(path.Get(), ZYLAcquisitionPick);
          },
          nullptr);
  }
  // One taking per candidate and iteration is expected: 10,000 candidates over 3 iterations must
  // give 30,000. A candidate taken by two agents would break the equality as well as one refused
  // by all.
  if (command->_taken != static_cast<int64_t>(n) * state.iterations()) state.SkipWithError("a pick went untaken");
  // The command ends and is released first, then the candidate paths go, and last the container
  // that made their lines.
  command->End(ZYLStateEndCancel, nullptr);
  command->Release();
  candidates.clear();
  KRNCloseRootContainer(factory);
  state.counters["ns_per_edge"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(RevolPreview)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CellBags)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CenterCurvePicks)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
