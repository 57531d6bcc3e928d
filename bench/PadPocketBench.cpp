// Pads and pockets of a sketch of a regular polygon of n lines (n = 1,000,
// 3,000, 10,000 and 100,000; radius 50 about the origin in the plane z = 5),
// updated through the feature's build: the profile's face, the prism operator, the
// report (and, for the pocket, the boolean with the solid), beside Open
// CASCADE doing the same from the polygon's points (BRepBuilderAPI_MakePolygon,
// BRepBuilderAPI_MakeFace, BRepPrimAPI_MakePrism, then BRepAlgoAPI_Cut):
//   PadFirst:   a pad 20 long, first feature of its part;
//   PocketPlate: a pocket 10 deep from the top of a 200 x 200 x 5 plate,
//                through it.
// The sketch, the feature and the plate are made outside the timing; each
// case reports the ratio of its time to Open CASCADE's, timed once beside
// it (occ_ratio), and its time per edge (the build must stay linear, the
// boolean no worse than n log n).
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestPeerBodies.h"
#include "ZYLDocument.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMathConstants.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLSession.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace {

constexpr const char* kSession = "pad pocket bench";
constexpr double kRadius = 50;
constexpr double kSketchZ = 5;
constexpr double kPadLength = 20;
constexpr double kPocketDepth = 10;
constexpr double kPlateSize = 200;

double Corner(int32_t i, int32_t n, bool y) {
  const double angle = 2 * ZYLPI * i / n;
  return kRadius * (y ? std::sin(angle) : std::cos(angle));
}

double Seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A session with one part document whose catalog is open.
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
  }
  ~PartSession() {
    factory = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  ZYLISpecObject_var Polygon(int32_t n) {
    ZYLISketchFactory_var sketches(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var sketch =
        sketches->CreateSketch(ZYLMathPoint(0, 0, kSketchZ), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLI2DWFFactory& f = *ZYLISketch_var(sketch)->GetFactory();
    std::vector<ZYLI2DPoint*> points;
    for (int32_t i = 0; i < n; ++i) points.push_back(f.CreatePoint(Corner(i, n, false), Corner(i, n, true)));
    for (size_t i = 0; i < points.size(); ++i) f.CreateLine(points[i], points[(i + 1) % points.size()]);
    sketch->Update();
    return sketch;
  }
  void Plate() {
    ZYLSpecObject* base = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Base"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(base);
    part->GetBRepContainer()
        ->CreateReport("Base", {}, {MfKeyNone})
        ->StoreBody(BuildPeerBody(*part->GetGeometricContainer(),
                                  PeerBox(-kPlateSize / 2, -kPlateSize / 2, 0, kPlateSize, kPlateSize, kSketchZ)));
  }
};

TopoDS_Shape PeerPrism(int32_t n, double iZ, double iLength) {
  BRepBuilderAPI_MakePolygon polygon;
  for (int32_t i = 0; i < n; ++i) polygon.Add(gp_Pnt(Corner(i, n, false), Corner(i, n, true), iZ));
  polygon.Close();
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(polygon.Wire()).Face();
  return BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, iLength)).Shape();
}

void Run(benchmark::State& state, bool iPocket) {
  const auto n = static_cast<int32_t>(state.range(0));
  double ours = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<PartSession>();
    if (iPocket) session->Plate();
    ZYLISpecObject_var sketch = session->Polygon(n);
    ZYLISpecObject_var feature =
        iPocket ? session->factory->CreatePocket(sketch) : session->factory->CreatePad(sketch);
    ZYLIPrism_var(feature.Get())->ModifyEndOffset(iPocket ? kPocketDepth : kPadLength);
    std::string failure;
    state.ResumeTiming();
    ours += Seconds([&] {
      try {
        feature->Build();
      } catch (ZYLErrorException& e) {
        failure = e.what();
      }
    });
    state.PauseTiming();
    feature = NULL_var;
    sketch = NULL_var;
    session.reset();
    state.ResumeTiming();
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      return;
    }
  }
  const TopoDS_Shape plate = BRepPrimAPI_MakeBox(gp_Pnt(-kPlateSize / 2, -kPlateSize / 2, 0), kPlateSize, kPlateSize,
                                                 kSketchZ)
                                 .Shape();
  const double occ = Seconds([&] {
    if (iPocket) {
      const TopoDS_Shape tool = PeerPrism(n, kSketchZ - kPocketDepth, kPocketDepth);
      benchmark::DoNotOptimize(BRepAlgoAPI_Cut(plate, tool).Shape());
    } else {
      benchmark::DoNotOptimize(PeerPrism(n, kSketchZ, kPadLength));
    }
  });
  const double iterations = static_cast<double>(state.iterations());
  state.counters["occ_ratio"] = occ > 0 ? ours / iterations / occ : 0;
  state.counters["us_per_edge"] = ours / iterations / n * 1e6;
  state.counters["occ_us_per_edge"] = occ / n * 1e6;
  state.SetComplexityN(n);
}

void PadFirst(benchmark::State& state) { Run(state, false); }
void PocketPlate(benchmark::State& state) { Run(state, true); }

}  // namespace

BENCHMARK(PadFirst)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity();
BENCHMARK(PocketPlate)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity();

BENCHMARK_MAIN();
