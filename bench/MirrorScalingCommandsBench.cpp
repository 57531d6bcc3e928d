// The mirror and scaling commands on a prism over a regular polygon of n
// sides (n side faces; our body converted from Open CASCADE's prism, its
// cells reported by one feature), as a user runs them in the part
// workbench shown in the frame:
//   Workbench: the workbench's command headers and its toolbars and menus
//              built once (the fixed cost of entering it);
//   Mirror:    a plane clear of the prism preselected, the mirror header
//              started (the mirror is made at once) and OK pressed (the
//              mirror built: the prism united with its image);
//   Scaling:   the scaling command started, a vertex of the prism picked,
//              the ratio set to 2 and OK pressed (the scaling built).
// Beside Open CASCADE doing the same work on the same prism: the mirrored
// copy (BRepBuilderAPI_Transform with a mirror gp_Trsf) fused with the
// prism (BRepAlgoAPI_Fuse), and the copy scaled by 2 about the vertex
// (gp_Trsf::SetScale). Each case reports its time per side face and, for
// ours, the share of the command's start and pick (start_ms), of the
// feature's build (build_ms: its update, run just before OK) and of OK
// itself (ok_ms: the panel's end, with nothing left to build).
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "PrtCfg.h"
#include "ZYL3DWFFactory.h"
#include "ZYLApplicationFrame.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCommandHeader.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLFrameDriver.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtFactory.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLPartDocument.h"
#include "ZYLPathElement.h"
#include "ZYLPoint.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtCreateScalingPanel.h"
#include "ZYLPrtModifyMirrorCommand.h"
#include "ZYLPrtModifyScalingCommand.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStateEngine.h"
#include "ZYLStorageManager.h"

namespace {

constexpr const char* kSession = "mirror and scaling commands bench";
constexpr double kPi = 3.14159265358979323846;
constexpr double kRadius = 50;
constexpr double kHeight = 20;
// The mirror plane x = kMirrorX, clear of the prism.
constexpr double kMirrorX = 60;
constexpr double kRatio = 2;

TopoDS_Shape PeerPrismShape(int iSides) {
  BRepBuilderAPI_MakePolygon polygon;
  for (int i = 0; i < iSides; ++i) {
    const double a = 2 * kPi * i / iSides;
    polygon.Add(gp_Pnt(kRadius * std::cos(a), kRadius * std::sin(a), 0));
  }
  polygon.Close();
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), polygon.Wire()).Face();
  return BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, kHeight)).Shape();
}

// A part in the frame whose main body is the prism, reported by the
// feature "Prism"; the part workbench's headers, and a scaling header.
struct PrismPart {
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLISpecObject_var feature;
  ZYLCell* vertex = nullptr;  // the vertex at (kRadius, 0, 0)

  explicit PrismPart(const TopoDS_Shape& iShape) {
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLFrameDriver::Setup();
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    part = ZYLPartDocCreate(document);
    ZYLFrameDriver::OpenWindow(document);
    ZYLFrameDriver::Editor()->SetUIActiveObject(ZYLPathElement(static_cast<ZYLBaseUnknown*>(part->GetPart())));
    PrtCfg().BuildCommandHeaders();
    ZYLMake<ZYLCommandHeader>("Scaling", "SolidFeaturesUI", "ZYLPrtCreateScalingCom");
    ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0))->OpenCatalog();
    ZYLSpecObject* made = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Prism"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(made);
    feature = ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(made));
    ZYLOccShapeConverter converter(part->GetGeometricContainer());
    ZYLBody* body = converter.ToBody(iShape);
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Prism", {}, {MfKeyNone});
    for (short dimension : {short(0), short(1), short(2)}) {
      ZYLListPtrZYLCell cells;
      body->GetAllCells(cells, dimension);
      for (ZYLCell* cell : cells) report->ReportCreation(cell, MfKeyNone);
    }
    report->StoreBody(body);
    ZYLListPtrZYLCell vertices;
    body->GetAllCells(vertices, 0);
    for (ZYLCell* cell : vertices)
      if (static_cast<ZYLVertex*>(cell)->GetPoint()->GetMathPoint().DistanceTo(ZYLMathPoint(kRadius, 0, 0)) < 1e-9)
        vertex = cell;
  }
  ~PrismPart() {
    ZYLFrameDriver::Teardown();
    feature = ZYLISpecObject_var();
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  ZYLHandler<ZYLPathElement> PathTo(ZYLBaseUnknown* iElement) {
    auto path = ZYLMake<ZYLPathElement>(static_cast<ZYLBaseUnknown*>(part->GetPart()));
    path->AddChildElement(iElement);
    return path;
  }
  ZYLHandler<ZYLPathElement> VertexPath() {
    auto access = ZYLHandler<ZYLMfBRepAccess>(new ZYLMfBRepAccess({vertex}, feature), ZYLAdopt);
    return PathTo(access.Get());
  }
  ZYLISpecObject_var MirrorPlane() {
    ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return planes->CreatePlane(
        ZYLMathPlane(ZYLMathPoint(kMirrorX, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1)),
        ZYLUnicodeString("Plane.Mirror"));
  }
};

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration iTime) { return std::chrono::duration<double, std::milli>(iTime).count(); }

// The feature the running command's modify command works on.
ZYLISpecObject_var Made() {
  ZYLStateCommand* running = ZYLFrameDriver::CurrentCommand();
  ZYLStateCommand* leaf = running ? running->GetActiveLeaf() : nullptr;
  if (auto* mirror = dynamic_cast<ZYLPrtModifyMirrorCommand*>(leaf)) return mirror->GiveMyFeature();
  if (auto* scaling = dynamic_cast<ZYLPrtModifyScalingCommand*>(leaf)) return scaling->GiveMyFeature();
  return ZYLISpecObject_var();
}

void PerFace(benchmark::State& state, int iFaces) {
  state.counters["ns_per_face"] = benchmark::Counter(
      static_cast<double>(iFaces), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Workbench(benchmark::State& state) {
  ZYLFrameDriver::Setup();
  for (auto _ : state) {
    PrtCfg configuration;
    configuration.BuildCommandHeaders();
    std::unique_ptr<ZYLCmdWorkbench> tree(configuration.BuildAccessTree());
    benchmark::DoNotOptimize(tree.get());
  }
  ZYLFrameDriver::Teardown();
}

void OurMirror(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PrismPart prism(PeerPrismShape(n));
  double start = 0, build = 0, ok = 0;
  for (auto _ : state) {
    ZYLISpecObject_var plane = prism.MirrorPlane();
    const auto t0 = Clock::now();
    ZYLFrameDriver::Pick(prism.PathTo(plane.Get()).Get());
    ZYLFrameDriver::StartCommand("MirrorHeader");
    const auto t1 = Clock::now();
    ZYLISpecObject_var mirror = Made();
    if (mirror) mirror->Update();
    const auto tb = Clock::now();
    const int pressed = ZYLFrameDriver::PressOK("MirrorPanel");
    const auto t2 = Clock::now();
    if (!mirror || pressed != 1 || ZYLFrameDriver::CurrentCommand())
      state.SkipWithError("the mirror command did not end on OK");
    start += Ms(t1 - t0);
    build += Ms(tb - t1);
    ok += Ms(t2 - tb);
  }
  state.counters["start_ms"] = start / static_cast<double>(state.iterations());
  state.counters["build_ms"] = build / static_cast<double>(state.iterations());
  state.counters["ok_ms"] = ok / static_cast<double>(state.iterations());
  PerFace(state, n);
}

void PeerMirror(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const TopoDS_Shape shape = PeerPrismShape(n);
  gp_Trsf reflection;
  reflection.SetMirror(gp_Ax2(gp_Pnt(kMirrorX, 0, 0), gp_Dir(1, 0, 0)));
  for (auto _ : state) {
    const TopoDS_Shape image = BRepBuilderAPI_Transform(shape, reflection, true).Shape();
    BRepAlgoAPI_Fuse fuse(shape, image);
    benchmark::DoNotOptimize(fuse.Shape());
  }
  PerFace(state, n);
}

void OurScaling(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PrismPart prism(PeerPrismShape(n));
  if (!prism.vertex) {
    state.SkipWithError("no vertex at the scaling's centre");
    return;
  }
  double start = 0, build = 0, ok = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ZYLFrameDriver::StartCommand("Scaling");
    ZYLFrameDriver::Pick(prism.VertexPath().Get());
    ZYLStateCommand* running = ZYLFrameDriver::CurrentCommand();
    auto* modify = dynamic_cast<ZYLPrtModifyScalingCommand*>(running ? running->GetActiveLeaf() : nullptr);
    if (!modify) {
      state.SkipWithError("the scaling command took no reference");
      break;
    }
    modify->GetPanel()->GetRatioEditor()->GetSpinner()->Spin(kRatio);
    ZYLFrameDriver::Pump();
    const auto t1 = Clock::now();
    ZYLISpecObject_var scaling = Made();
    if (scaling) scaling->Update();
    const auto tb = Clock::now();
    const int pressed = ZYLFrameDriver::PressOK("ScalingPanel");
    const auto t2 = Clock::now();
    if (!scaling || pressed != 1 || ZYLFrameDriver::CurrentCommand())
      state.SkipWithError("the scaling command did not end on OK");
    start += Ms(t1 - t0);
    build += Ms(tb - t1);
    ok += Ms(t2 - tb);
  }
  state.counters["start_ms"] = start / static_cast<double>(state.iterations());
  state.counters["build_ms"] = build / static_cast<double>(state.iterations());
  state.counters["ok_ms"] = ok / static_cast<double>(state.iterations());
  PerFace(state, n);
}

void PeerScaling(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const TopoDS_Shape shape = PeerPrismShape(n);
  gp_Trsf scale;
  scale.SetScale(gp_Pnt(kRadius, 0, 0), kRatio);
  for (auto _ : state) benchmark::DoNotOptimize(BRepBuilderAPI_Transform(shape, scale, true).Shape());
  PerFace(state, n);
}

}  // namespace

BENCHMARK(Workbench)->Unit(benchmark::kMicrosecond);
BENCHMARK(OurMirror)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PeerMirror)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(OurScaling)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PeerScaling)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
