// A shaft of a profile of n segments (n = 10,000 and 100,000), updated as
// the first feature of its part through the feature's build (the
// profile's face, the revolution operator, the report), beside Open
// CASCADE turning the same face (BRepBuilderAPI_MakePolygon,
// BRepBuilderAPI_MakeFace, BRepPrimAPI_MakeRevol) by a whole turn. The
// profile, in the plane z = 0 about the x axis: from the origin up to
// (0, 5), a zigzag of n - 2 segments between the heights 5 and 6 along x,
// down to the axis and back along it.
// The sketch and the shaft are made outside the timing; each case reports
// the ratio of its time to Open CASCADE's (occ_ratio, timed once beside
// it) and its time per segment (the build must stay linear).
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pln.hxx>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "ZYLCatalogWriter.h"
#include "ZYLDocument.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIRevol.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMathConstants.h"
#include "ZYLMfStartUpsFactory.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtFAxis1.h"
#include "ZYLPrtFPrism.h"
#include "ZYLPrtFRevol.h"
#include "ZYLPrtFSimpleLimit.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLSession.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace {

constexpr const char* kSession = "shaft bench";
constexpr double kLow = 5;
constexpr double kHigh = 6;
constexpr double kPitch = 0.01;

// The profile's corners, n segments closing back to the first.
std::vector<std::pair<double, double>> Corners(int32_t n) {
  std::vector<std::pair<double, double>> corners{{0, 0}, {0, kLow}};
  for (int32_t i = 1; i <= n - 3; ++i) corners.emplace_back(kPitch * i, i % 2 ? kHigh : kLow);
  corners.emplace_back(kPitch * (n - 3), 0);
  return corners;
}

double Seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The catalog of the part road with the revolution types, written once in
// a folder of its own.
const std::string& CatalogFolder() {
  static const std::string folder = [] {
    namespace fs = std::filesystem;
    const std::string where = (fs::temp_directory_path() / ("shaftbench_" + std::to_string(::getpid()))).string();
    fs::create_directories(where);
    const std::string file = (fs::path(where) / "SolidShaping.feat").string();
    std::vector<char> path(file.begin(), file.end());
    path.push_back('\0');
    char name[] = "BenchShaft";
    char* argv[] = {name, path.data()};
    ZYLWriteStartupCatalog(name, 2, argv, [](ZYLFeatContainer* iFeatures) -> const char* {
      if (!ZYLMfMakeStartUp(iFeatures, MfInternalFeature)) return "no internal feature type";
      ZYLPrtFSimpleLimit().CreateLimitStartUp(iFeatures);
      ZYLPrtFLimit().CreateLimitStartUp(iFeatures);
      ZYLPrtFPrism prisms;
      prisms.CreatePrismStartUp(iFeatures, strPad);
      prisms.ModifyPrismStartUp(iFeatures);
      ZYLPrtFAxis1().CreateAxis1StartUp(iFeatures);
      ZYLPrtFProfile().CreateProfileStartUp(iFeatures);
      ZYLPrtFRevol revol;
      revol.CreateRevolStartUp(iFeatures);
      revol.ModifyRevolStartUp(iFeatures);
      return nullptr;
    });
    return where;
  }();
  return folder;
}

// A session with one part document.
struct PartSession {
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;
  PartSession() {
    setenv("ZYLGraphicPath", CatalogFolder().c_str(), 1);
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    part = ZYLPartDocCreate(document);
    factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
  }
  ~PartSession() {
    factory = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  ZYLISpecObject_var Profile(int32_t n) {
    ZYLISketchFactory_var sketches(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var sketch =
        sketches->CreateSketch(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLI2DWFFactory& f = *ZYLISketch_var(sketch)->GetFactory();
    std::vector<ZYLI2DPoint*> points;
    for (const auto& [h, v] : Corners(n)) points.push_back(f.CreatePoint(h, v));
    for (size_t i = 0; i < points.size(); ++i) f.CreateLine(points[i], points[(i + 1) % points.size()]);
    f.CreateAxis(f.CreatePoint(-1, 0), f.CreatePoint(1, 0));
    sketch->Update();
    return sketch;
  }
};

TopoDS_Shape PeerShaft(int32_t n) {
  BRepBuilderAPI_MakePolygon polygon;
  for (const auto& [h, v] : Corners(n)) polygon.Add(gp_Pnt(h, v, 0));
  polygon.Close();
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), polygon.Wire()).Face();
  return BRepPrimAPI_MakeRevol(face, gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0)), 2 * ZYLPI).Shape();
}

void ShaftFirst(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  double ours = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<PartSession>();
    ZYLISpecObject_var sketch = session->Profile(n);
    ZYLISpecObject_var shaft = session->factory->CreateShaft(sketch);
    std::string failure = shaft ? "" : "no shaft type";
    state.ResumeTiming();
    ours += Seconds([&] {
      try {
        if (shaft) shaft->Build();
      } catch (ZYLErrorException& e) {
        failure = e.what();
      }
    });
    state.PauseTiming();
    shaft = NULL_var;
    sketch = NULL_var;
    session.reset();
    state.ResumeTiming();
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      return;
    }
  }
  const double occ = Seconds([&] { benchmark::DoNotOptimize(PeerShaft(n)); });
  const double iterations = static_cast<double>(state.iterations());
  state.counters["occ_ratio"] = occ > 0 ? ours / iterations / occ : 0;
  state.counters["us_per_segment"] = ours / iterations / n * 1e6;
  state.counters["occ_us_per_segment"] = occ / n * 1e6;
  state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(ShaftFirst)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(CatalogFolder(), ec);
  return 0;
}
