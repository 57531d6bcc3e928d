// A rectangular pattern of a pocket through a plate: a k*10 x k*10 x 5
// plate with a radius-3 pocket (6 deep from the top, out through the
// bottom), patterned k x k at step 10 (k = 10, 32 and 100), built in one
// update: the pattern's shape build (the pocket's prism built once, moved
// to every cell, the instances joined; disjoint holes take the lumps' road,
// no union) timed apart from the whole build (the same plus the one boolean
// with the plate). Beside it Open CASCADE doing the same work: the cylinder
// moved by BRepBuilderAPI_Transform to every instance (timed apart), then
// BRepAlgoAPI_Cut of the plate by all of them as tools at once. The part,
// its sketch, pocket and pattern are made outside the timing; each case
// reports its time per instance.
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "TestPeerBodies.h"
#include "ZYL3DWFFactory.h"
#include "ZYLDocument.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLIShape.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLSession.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace {

constexpr const char* kSession = "pattern pocket bench";
constexpr double kStep = 10;
constexpr double kThickness = 5;
constexpr double kRadius = 3;
// Out through the bottom: a tool face flush with it would make the boolean
// meet coplanar faces.
constexpr double kDepth = 6;

double Seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A session with one part: the plate, the pocket at (5, 5) and its k x k
// pattern.
struct PartSession {
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;
  ZYLISpecObject_var pocket, pattern;
  explicit PartSession(int k) {
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    part = ZYLPartDocCreate(document);
    factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    factory->OpenCatalog();
    ZYLSpecObject* base = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Base"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(base);
    const double size = kStep * k;
    part->GetBRepContainer()
        ->CreateReport("Base", {}, {MfKeyNone})
        ->StoreBody(BuildPeerBody(*part->GetGeometricContainer(), PeerBox(0, 0, 0, size, size, kThickness)));
    ZYLISketchFactory_var sketches(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var sketch =
        sketches->CreateSketch(ZYLMathPoint(0, 0, kThickness), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLI2DWFFactory* f = ZYLISketch_var(sketch)->GetFactory();
    f->CreateCircle(f->CreatePoint(kStep / 2, kStep / 2), kRadius);
    sketch->Update();
    pocket = factory->CreatePocket(sketch);
    ZYLIPrism_var(pocket.Get())->ModifyEndOffset(kDepth);
    ZYLIPrism_var(pocket.Get())->ModifyStartOffset(0);
    ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var plane = planes->CreatePlane(
        ZYLMathPlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), ZYLUnicodeString(""));
    pattern = factory->CreateRectPatt(pocket, plane, plane, 1, 1, k, k, kStep, kStep, 1, 1, 0.0);
  }
  ~PartSession() {
    pocket = NULL_var;
    pattern = NULL_var;
    factory = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
};

// Our pattern: the shape build (moves and join), then the whole build.
void PocketPattern(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  double shape = 0, whole = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<PartSession>(k);
    std::string failure;
    try {
      session->pocket->Build();
    } catch (ZYLErrorException& e) {
      failure = e.what();
    }
    state.ResumeTiming();
    if (failure.empty()) {
      try {
        shape += Seconds([&] { ZYLIShape_var(session->pattern.Get())->BuildShape(); });
        whole += Seconds([&] { session->pattern->Build(); });
      } catch (ZYLErrorException& e) {
        failure = e.what();
      }
    }
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      return;
    }
  }
  const double n = static_cast<double>(k) * k - 1;
  const double runs = static_cast<double>(state.iterations());
  state.counters["ms_per_instance"] = whole / runs / n * 1e3;
  state.counters["moves_join_ms_per_instance"] = shape / runs / n * 1e3;
  state.counters["boolean_ms"] = (whole - shape) / runs * 1e3;
  state.SetComplexityN(static_cast<int64_t>(n));
}

// Open CASCADE: the cylinder moved to every instance, then one cut with
// all of them as tools.
void PeerPocketPattern(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  double moves = 0, cut = 0;
  for (auto _ : state) {
    const TopoDS_Shape plate = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), kStep * k, kStep * k, kThickness).Shape();
    const TopoDS_Shape cylinder =
        BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(kStep / 2, kStep / 2, kThickness - kDepth), gp_Dir(0, 0, 1)), kRadius,
                                 kDepth)
            .Shape();
    TopTools_ListOfShape tools;
    moves += Seconds([&] {
      for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i) {
          gp_Trsf move;
          move.SetTranslation(gp_Vec(kStep * i, kStep * j, 0));
          tools.Append(BRepBuilderAPI_Transform(cylinder, move, Standard_True).Shape());
        }
    });
    cut += Seconds([&] {
      BRepAlgoAPI_Cut operation;
      TopTools_ListOfShape arguments;
      arguments.Append(plate);
      operation.SetArguments(arguments);
      operation.SetTools(tools);
      operation.Build();
      benchmark::DoNotOptimize(operation.Shape());
    });
  }
  const double n = static_cast<double>(k) * k;
  const double runs = static_cast<double>(state.iterations());
  state.counters["ms_per_instance"] = (moves + cut) / runs / n * 1e3;
  state.counters["moves_ms_per_instance"] = moves / runs / n * 1e3;
  state.counters["boolean_ms"] = cut / runs * 1e3;
  state.SetComplexityN(static_cast<int64_t>(n));
}

}  // namespace

BENCHMARK(PocketPattern)->Arg(10)->Arg(32)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PeerPocketPattern)->Arg(10)->Arg(32)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
