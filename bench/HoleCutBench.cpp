// Counterbored holes drilled through a plate, each hole a feature of its
// own: a 400 x 400 x 10 plate with k x k holes (k = 10 and 32; 6 mm
// through, blind 11 deep from the top, head 10 across and 3 deep, on a
// 12.5 mm grid), all built in one
// update (each hole's build in order: its profile sketch, the revolution,
// the boolean with the solid, the report), beside Open CASCADE revolving
// the same profile (BRepPrimAPI_MakeRevol) and cutting it from the plate
// hole by hole (BRepAlgoAPI_Cut), timed apart. The part, its sketches and
// holes are made outside the timing; each case reports its time per hole
// (the update must grow no worse than the peer's).
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pnt.hxx>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestPeerBodies.h"
#include "ZYLDocument.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLISessionInterfaces.h"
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

constexpr const char* kSession = "hole cut bench";
constexpr double kPlate = 400;
constexpr double kThickness = 10;
constexpr double kStep = 12.5;
constexpr double kDiameter = 6;
constexpr double kHeadDiameter = 10;
constexpr double kHeadDepth = 3;
// Blind, out through the plate's bottom (a tool face flush with it would
// make the boolean meet coplanar faces).
constexpr double kDepth = 11;
constexpr int kCounterBored = 2;

double Seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The centre of hole (i, j) of the grid, in the plate's top.
std::pair<double, double> Centre(int i, int j) { return {kStep * (i + 0.5), kStep * (j + 0.5)}; }

// A session with one part document whose catalog is open, and the plate
// as its first feature.
struct PartSession {
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;
  PartSession() {
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    part = ZYLPartDocCreate(document);
    factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    factory->OpenCatalog();
    ZYLSpecObject* base = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Base"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(base);
    part->GetBRepContainer()
        ->CreateReport("Base", {}, {MfKeyNone})
        ->StoreBody(BuildPeerBody(*part->GetGeometricContainer(), PeerBox(0, 0, 0, kPlate, kPlate, kThickness)));
  }
  ~PartSession() {
    factory = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  // A counterbored hole through the plate from its top at (x, y).
  ZYLISpecObject_var Hole(double iX, double iY) {
    ZYLISketchFactory_var sketches(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var sketch =
        sketches->CreateSketch(ZYLMathPoint(iX, iY, kThickness), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLISpecObject_var hole = factory->CreateHole(ZYLISpecObject_var(), sketch, ZYLISpecObject_var());
    ZYLINewHole_var newHole(hole.Get());
    newHole->SetType(kCounterBored);
    newHole->SetDiameter(kDiameter);
    ZYLICounterBoredHole_var head(hole.Get());
    head->SetCBDiameter(kHeadDiameter);
    head->SetCBDepth(kHeadDepth);
    ZYLISpecObject_var limit;
    newHole->GetStartLimit(limit);
    ZYLIHoleLimit_var(limit.Get())->SetOffset(kDepth);
    return hole;
  }
};

// Open CASCADE's counterbored tool at (x, y): the profile, closed through
// the axis, revolved a full turn.
TopoDS_Shape PeerTool(double iX, double iY) {
  const double r = kDiameter / 2, R = kHeadDiameter / 2;
  BRepBuilderAPI_MakePolygon polygon;
  for (const auto& [depth, radius] : std::vector<std::pair<double, double>>{
           {kDepth, 0}, {kDepth, r}, {kHeadDepth, r}, {kHeadDepth, R}, {0, R}, {0, 0}})
    polygon.Add(gp_Pnt(iX + radius, iY, kThickness - depth));
  polygon.Close();
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(polygon.Wire(), true).Face();
  return BRepPrimAPI_MakeRevol(face, gp_Ax1(gp_Pnt(iX, iY, 0), gp_Dir(0, 0, 1))).Shape();
}

// Our update of k x k holes, each a feature, built in order.
void CounterBoredPlate(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  double ours = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<PartSession>();
    std::vector<ZYLISpecObject_var> holes;
    for (int i = 0; i < k; ++i)
      for (int j = 0; j < k; ++j) {
        const auto [x, y] = Centre(i, j);
        holes.push_back(session->Hole(x, y));
      }
    std::string failure;
    state.ResumeTiming();
    ours += Seconds([&] {
      try {
        for (const ZYLISpecObject_var& hole : holes)
          if (hole->Build()) failure = "a hole's build failed";
      } catch (ZYLErrorException& e) {
        failure = e.what();
      }
    });
    state.PauseTiming();
    holes.clear();
    session.reset();
    state.ResumeTiming();
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      return;
    }
  }
  const double n = static_cast<double>(k) * k;
  state.counters["ms_per_hole"] = ours / static_cast<double>(state.iterations()) / n * 1e3;
  state.SetComplexityN(static_cast<int64_t>(n));
}

// Open CASCADE revolving the same profile and cutting it from the plate
// hole by hole.
void PeerCounterBoredPlate(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  double occ = 0;
  for (auto _ : state) {
    occ += Seconds([&] {
      TopoDS_Shape plate = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), kPlate, kPlate, kThickness).Shape();
      for (int i = 0; i < k; ++i)
        for (int j = 0; j < k; ++j) {
          const auto [x, y] = Centre(i, j);
          plate = BRepAlgoAPI_Cut(plate, PeerTool(x, y)).Shape();
        }
      benchmark::DoNotOptimize(plate);
    });
  }
  const double n = static_cast<double>(k) * k;
  state.counters["ms_per_hole"] = occ / static_cast<double>(state.iterations()) / n * 1e3;
  state.SetComplexityN(static_cast<int64_t>(n));
}

}  // namespace

BENCHMARK(CounterBoredPlate)->Arg(10)->Arg(20)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PeerCounterBoredPlate)->Arg(10)->Arg(20)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
