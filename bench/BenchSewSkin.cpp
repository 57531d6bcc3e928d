// The sewing of a planar skin onto a solid, beside Open CASCADE's splitter
// (BRepAlgoAPI_Splitter) on the same inputs: a prism over a regular polygon
// of 998 and 9,998 corners (1,000 and 10,000 faces), of height 10, and a
// planar square across it at half height, larger than the prism. The prism
// is built in both kernels from one description (the topology tests' peer
// solids), the square by the tests' planar faces on our side and as a
// bounded plane on Open CASCADE's. Our side sews and keeps the half above
// the skin; the splitter cuts the prism into its two halves. The ratio of
// our time to Open CASCADE's, timed once beside it, is reported
// (occ_ratio). The inputs are built outside the timing. Where our
// operation stops on an error, the case is skipped with the error's id;
// Open CASCADE's side runs alone all the same.
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Dir.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "TestPeerSolids.h"
#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLGeoFactory.h"
#include "ZYLTopologicalOperator.h"

namespace {

constexpr double kSewHeight = 10;
constexpr double kSewRadius = 10;
// The square reaches this far beyond the prism on every side.
constexpr double kSewOverhang = 1;
// The sewing keeps the volume below the skin's out side: 1 toggles it.
constexpr int kSewSide = 1;

PeerSolid SewPrism(int32_t faces) { return PeerPrism(0, 0, 0, faces - 2, kSewRadius, kSewHeight, 0); }

// Open CASCADE's split of the prism by the square; answers its result.
TopoDS_Shape SewOcc(const TopoDS_Shape& prism) {
  const double reach = kSewRadius + kSewOverhang;
  const TopoDS_Face skin =
      BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, kSewHeight / 2), gp_Dir(0, 0, 1)), -reach, reach, -reach, reach)
          .Face();
  TopTools_ListOfShape arguments, tools;
  arguments.Append(prism);
  tools.Append(skin);
  BRepAlgoAPI_Splitter splitter;
  splitter.SetArguments(arguments);
  splitter.SetTools(tools);
  splitter.Build();
  return splitter.Shape();
}

double SewSeconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SewSkinOcc(benchmark::State& state) {
  const PeerSolid prism = SewPrism(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    const TopoDS_Shape shape = BuildPeerShape(prism);
    state.ResumeTiming();
    benchmark::DoNotOptimize(SewOcc(shape));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SewSkinOcc)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SewSkin(benchmark::State& state) {
  const PeerSolid prism = SewPrism(static_cast<int32_t>(state.range(0)));
  double ours = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    uint32_t raised = 0;
    {
      ZYLGeoFactoryKRN factory;
      ZYLBody* volumes = BuildPeerBody(factory, prism);
      PlanarFaces faces(factory);
      const double reach = kSewRadius + kSewOverhang;
      ZYLFace* face = faces.Face(faces.Plane(ZYLMathPoint(-reach, -reach, kSewHeight / 2), ZYLMathVector(1, 0, 0),
                                             ZYLMathVector(0, 1, 0)),
                                 {{1, {{0, 0}, {2 * reach, 0}, {2 * reach, 2 * reach}, {0, 2 * reach}}}});
      ZYLShell* shell = faces.bodyItf->CreateShell(1);
      dynamic_cast<ZYLCXShell*>(shell->GetImpl())->AddCellImpl(dynamic_cast<ZYLCXCell*>(face->GetImpl()), 1);
      faces.bodyItf->AddDomain(shell);
      ZYLTopologicalOperator op(&factory, nullptr, nullptr);
      state.ResumeTiming();
      ours += SewSeconds([&] {
        raised = RaisedId([&] { benchmark::DoNotOptimize(op.SewSkin(volumes, faces.bodyItf, kSewSide)); });
      });
      state.PauseTiming();
      ++runs;
    }
    if (raised) {
      char id[16];
      std::snprintf(id, sizeof id, "0x%x", raised);
      state.SkipWithError((std::string("the operation stops on error ") + id).c_str());
      break;
    }
    state.ResumeTiming();
  }
  if (runs && !state.error_occurred()) {
    const TopoDS_Shape shape = BuildPeerShape(prism);
    const double theirs = SewSeconds([&] { SewOcc(shape); });
    state.counters["occ_ratio"] = theirs > 0 ? ours / static_cast<double>(runs) / theirs : 0;
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SewSkin)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
