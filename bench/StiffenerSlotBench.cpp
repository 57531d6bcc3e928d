// Stiffeners and slots through the features' build, beside Open CASCADE.
// StiffenersInOneUpdate: an L of a 200 x 200 x 4 plate and a 4 x 200 x 40
// wall (a pad), carrying k = 10, then 100 stiffeners 1 thick, each the
// segment (30, 4)-(4, 30) in (x, z) at its own y, built one after the other
// (the part's update), beside BRepPrimAPI_MakePrism of each triangle
// between the plates fused in a chain by BRepAlgoAPI_Fuse.
// SlotAlongAPolyline: a 200 x 200 x 4 plate (a pad) cut by a slot whose
// 1 x 1 square runs along a zigzag of n = 10, 100 and 1,000 segments at mid
// height across it, beside BRepOffsetAPI_MakePipeShell along the same
// polyline and BRepAlgoAPI_Cut.
// The sketches and the features are made outside the timing; each case
// reports the ratio of its time to Open CASCADE's (occ_ratio, timed once
// beside it) and its time per stiffener or segment.
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopoDS.hxx>
#include <gp_Vec.hxx>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ZYLDocument.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLSession.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace {

constexpr const char* kSession = "stiffener slot bench";
constexpr double kSide = 200;
constexpr double kPlate = 4;
constexpr double kWall = 40;

using Corners = std::vector<std::pair<double, double>>;

double Seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A session with one part document.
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
  // A sketch in the plane of origin o and directions h, v, of open or
  // closed polylines.
  ZYLISpecObject_var Sketch(const ZYLMathPoint& o, const ZYLMathVector& h, const ZYLMathVector& v,
                            const Corners& corners, bool closed) {
    ZYLISketchFactory_var sketches(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var sketch = sketches->CreateSketch(o, h, v);
    ZYLI2DWFFactory& f = *ZYLISketch_var(sketch)->GetFactory();
    std::vector<ZYLI2DPoint*> points;
    for (const auto& [x, y] : corners) points.push_back(f.CreatePoint(x, y));
    for (size_t i = 0; i + 1 < points.size(); ++i) f.CreateLine(points[i], points[i + 1]);
    if (closed) f.CreateLine(points.back(), points.front());
    sketch->Update();
    return sketch;
  }
  // A first pad of the polygon, length along the sketch normal.
  bool Pad(const ZYLMathPoint& o, const ZYLMathVector& h, const ZYLMathVector& v, const Corners& corners,
           double length) {
    ZYLISpecObject_var pad = factory->CreatePad(Sketch(o, h, v, corners, true));
    if (!pad) return false;
    ZYLIPrism_var(pad.Get())->ModifyEndOffset(length);
    ZYLIPrism_var(pad.Get())->ModifyStartOffset(0);
    try {
      pad->Build();
    } catch (ZYLErrorException&) {
      return false;
    }
    return true;
  }
};

const Corners kBracket{{0, 0}, {kSide, 0}, {kSide, kPlate}, {kPlate, kPlate}, {kPlate, kWall}, {0, kWall}};

double StiffenerY(int32_t i, int32_t k) { return kSide * (i + 0.5) / k; }

TopoDS_Shape PeerPrism(const Corners& corners, double y, double dy) {
  BRepBuilderAPI_MakePolygon polygon;
  for (const auto& [x, z] : corners) polygon.Add(gp_Pnt(x, y, z));
  polygon.Close();
  return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(polygon.Wire()).Face(), gp_Vec(0, dy, 0)).Shape();
}

TopoDS_Shape PeerStiffeners(int32_t k) {
  TopoDS_Shape result = PeerPrism(kBracket, 0, kSide);
  for (int32_t i = 0; i < k; ++i)
    result = BRepAlgoAPI_Fuse(result, PeerPrism({{4, 4}, {30, 4}, {4, 30}}, StiffenerY(i, k) - 0.5, 1)).Shape();
  return result;
}

void StiffenersInOneUpdate(benchmark::State& state) {
  const auto k = static_cast<int32_t>(state.range(0));
  double ours = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<PartSession>();
    std::string failure;
    // The bracket's profile in y = 200 (its normal -y): the pad runs back
    // to y = 0.
    if (!session->Pad(ZYLMathPoint(0, kSide, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1), kBracket, kSide))
      failure = "the bracket";
    std::vector<ZYLISpecObject_var> stiffeners;
    for (int32_t i = 0; i < k && failure.empty(); ++i) {
      ZYLISpecObject_var made = session->factory->CreateStiffener(
          session->Sketch(ZYLMathPoint(0, StiffenerY(i, k), 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1),
                          {{30, 4}, {4, 30}}, false));
      if (!made) failure = "no stiffener type";
      ZYLIStiffener_var(made.Get())->SetThicknessValue(1);
      stiffeners.push_back(made);
    }
    state.ResumeTiming();
    if (failure.empty())
      ours += Seconds([&] {
        try {
          for (const ZYLISpecObject_var& made : stiffeners) made->Build();
        } catch (ZYLErrorException& e) {
          failure = e.what();
        }
      });
    state.PauseTiming();
    stiffeners.clear();
    session.reset();
    state.ResumeTiming();
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      return;
    }
  }
  const double occ = Seconds([&] { benchmark::DoNotOptimize(PeerStiffeners(k)); });
  const double iterations = static_cast<double>(state.iterations());
  state.counters["occ_ratio"] = occ > 0 ? ours / iterations / occ : 0;
  state.counters["ms_per_stiffener"] = ours / iterations / k * 1e3;
  state.counters["occ_ms_per_stiffener"] = occ / k * 1e3;
  state.SetComplexityN(k);
}

// The slot's centre: a zigzag at z = 2 from x = -5 to 205 about y = 100.
Corners Zigzag(int32_t n) {
  Corners points;
  for (int32_t i = 0; i <= n; ++i)
    points.emplace_back(-5 + (kSide + 10) * i / n, kSide / 2 + (i % 2 ? 0.05 : -0.05) * (i > 0 && i < n));
  return points;
}

// The square about the zigzag's start, in its plane x = -5.
Corners SlotSquare() { return {{99.5, 1.5}, {100.5, 1.5}, {100.5, 2.5}, {99.5, 2.5}}; }

TopoDS_Shape PeerSlot(int32_t n) {
  BRepBuilderAPI_MakePolygon spine;
  for (const auto& [x, y] : Zigzag(n)) spine.Add(gp_Pnt(x, y, 2));
  BRepBuilderAPI_MakePolygon square;
  for (const auto& [y, z] : SlotSquare()) square.Add(gp_Pnt(-5, y, z));
  square.Close();
  BRepOffsetAPI_MakePipeShell pipe(spine.Wire());
  pipe.Add(square.Wire());
  pipe.Build();
  pipe.MakeSolid();
  const TopoDS_Shape plate = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(kSide, kSide, kPlate)).Shape();
  return BRepAlgoAPI_Cut(plate, pipe.Shape()).Shape();
}

void SlotAlongAPolyline(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  double ours = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<PartSession>();
    std::string failure;
    if (!session->Pad(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                      {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}}, kPlate))
      failure = "the plate";
    ZYLISpecObject_var slot;
    if (failure.empty()) {
      ZYLISpecObject_var profile = session->Sketch(ZYLMathPoint(-5, 0, 0), ZYLMathVector(0, 1, 0),
                                                   ZYLMathVector(0, 0, 1), SlotSquare(), true);
      ZYLISpecObject_var curve = session->Sketch(ZYLMathPoint(0, 0, 2), ZYLMathVector(1, 0, 0),
                                                 ZYLMathVector(0, 1, 0), Zigzag(n), false);
      slot = session->factory->CreateSlot(profile, curve);
      if (!slot) failure = "no slot type";
    }
    state.ResumeTiming();
    if (failure.empty())
      ours += Seconds([&] {
        try {
          slot->Build();
        } catch (ZYLErrorException& e) {
          failure = e.what();
        }
      });
    state.PauseTiming();
    slot = NULL_var;
    session.reset();
    state.ResumeTiming();
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      return;
    }
  }
  const double occ = Seconds([&] { benchmark::DoNotOptimize(PeerSlot(n)); });
  const double iterations = static_cast<double>(state.iterations());
  state.counters["occ_ratio"] = occ > 0 ? ours / iterations / occ : 0;
  state.counters["us_per_segment"] = ours / iterations / n * 1e6;
  state.counters["occ_us_per_segment"] = occ / n * 1e6;
  state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(StiffenersInOneUpdate)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SlotAlongAPolyline)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
