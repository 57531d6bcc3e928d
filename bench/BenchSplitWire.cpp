// The split of a wire by one face beside Open CASCADE's splitter
// (BRepAlgoAPI_Splitter) on the same inputs: a straight wire of n unit
// edges lying on the plane z = 0, n = 10,000 and 100,000, and the square
// face [n / 2 + 0.25, n + 1] x [-1, 1] of that plane, which takes the
// second half of the wire and crosses one edge. Our side is the operator's
// SplitWire (every edge of the wire split in place by the face and
// located); Open CASCADE's splits the wire by the face. The inputs are
// built outside the timing; our case reports the ratio of its time to Open
// CASCADE's, timed once beside it (occ_ratio), and both report their
// complexity in n (the split must stay linear). Open CASCADE's split is
// timed only up to kOccLargestEdges edges (it takes minutes past them):
// above, its case is skipped with that reason and ours reports
// occ_skipped = 1 in place of occ_ratio. Where our operation stops on an
// error the case is skipped with the error's id.
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRep_Builder.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "TestSplitWireScene.h"
#include "TestTopologyHelpers.h"
#include "ZYLGeoFactory.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologicalOperator.h"

namespace {

// Where the face starts along the wire, past the middle, inside an edge.
constexpr double kFaceStartOffset = 0.25;
constexpr double kFaceHalfWidth = 1;
// The largest wire Open CASCADE's split is timed on.
constexpr int32_t kOccLargestEdges = 10000;
constexpr const char* kOccNotTimed = "Open CASCADE's split is not timed past 10,000 edges (it takes minutes)";

double SplitSeconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double FaceLow(int32_t n) { return n / 2 + kFaceStartOffset; }
double FaceHigh(int32_t n) { return n + 1; }

// Open CASCADE's wire and face; the split answers its result. The wire is
// put together from edges on shared vertices: BRepBuilderAPI_MakeWire
// looks each new edge's vertices up among all the wire's, which takes
// minutes at 100,000 edges before any split.
std::pair<TopoDS_Shape, TopoDS_Shape> OccScene(int32_t n) {
  BRep_Builder builder;
  TopoDS_Wire wire;
  builder.MakeWire(wire);
  TopoDS_Vertex from = BRepBuilderAPI_MakeVertex(gp_Pnt(0, 0, 0)).Vertex();
  for (int32_t i = 0; i < n; ++i) {
    const TopoDS_Vertex to = BRepBuilderAPI_MakeVertex(gp_Pnt(i + 1, 0, 0)).Vertex();
    builder.Add(wire, BRepBuilderAPI_MakeEdge(from, to).Edge());
    from = to;
  }
  wire.Closed(false);
  const TopoDS_Shape face =
      BRepBuilderAPI_MakeFace(gp_Pln(), FaceLow(n), FaceHigh(n), -kFaceHalfWidth, kFaceHalfWidth).Face();
  return {wire, face};
}

TopoDS_Shape OccSplit(const TopoDS_Shape& wire, const TopoDS_Shape& face) {
  TopTools_ListOfShape arguments, tools;
  arguments.Append(wire);
  tools.Append(face);
  BRepAlgoAPI_Splitter splitter;
  splitter.SetArguments(arguments);
  splitter.SetTools(tools);
  splitter.Build();
  return splitter.Shape();
}

std::string SplitErrorId(uint32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", id);
  return text;
}

void BM_SplitWireOcc(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  if (n > kOccLargestEdges) state.SkipWithError(kOccNotTimed);
  for (auto _ : state) {
    state.PauseTiming();
    const auto [wire, face] = OccScene(n);
    state.ResumeTiming();
    benchmark::DoNotOptimize(OccSplit(wire, face));
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_SplitWireOcc)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SplitWire(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  double ours = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    uint32_t raised = 0;
    int32_t pieces = 0;
    {
      ZYLGeoFactoryKRN factory;
      ZYLGeoFactory* previous = IsFactorySet() ? GetFactory() : nullptr;
      SetFactory(&factory);
      {
        SplitWireScene scene(factory, n, FaceLow(n), FaceHigh(n));
        ZYLTopologicalOperator op(&factory, nullptr, scene.faces.bodyItf);
        auto* wire = dynamic_cast<ZYLWire*>(scene.wire->GetDomainInterface());
        state.ResumeTiming();
        ours += SplitSeconds([&] {
          raised = RaisedId([&] {
            int count = 0;
            short* locations = nullptr;
            op.SplitWire(wire, scene.face, count, &locations, 0);
            delete[] locations;
            pieces = count;
          });
        });
        state.PauseTiming();
      }
      SetFactory(previous);
      ++runs;
    }
    if (raised) {
      state.SkipWithError(("the operation stops on error " + SplitErrorId(raised)).c_str());
      break;
    }
    state.counters["pieces"] = pieces;
    state.ResumeTiming();
  }
  if (runs && !state.error_occurred() && n > kOccLargestEdges) state.counters["occ_skipped"] = 1;
  if (runs && !state.error_occurred() && n <= kOccLargestEdges) {
    const auto [wire, face] = OccScene(n);
    const double theirs = SplitSeconds([&] { OccSplit(wire, face); });
    state.counters["occ_ratio"] = theirs > 0 ? ours / static_cast<double>(runs) / theirs : 0;
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_SplitWire)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
