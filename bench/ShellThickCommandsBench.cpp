// The shell and thickness commands on a prism over a regular polygon of n
// sides (our body converted from Open CASCADE's prism):
//   ThicknessFromCSO: the thickness command started with the n side faces
//                     preselected (each read, added and journaled, the
//                     sets shown once), then the thickness of 1 built at
//                     OK; beside BRepOffset_MakeOffset moving each side
//                     face by 1 (SetOffsetOnFace, intersection join);
//   ShellOpenAtTop:   the shell command with the top preselected, then
//                     the shell (inner 1) built at OK; beside
//                     BRepOffsetAPI_MakeThickSolid open at the top
//                     (intersection join, as our operators).
//   PrismRoundTrip:   the prism's body of ours to a shape and back to a
//                     body, as an operator running through Open CASCADE
//                     converts its input and result.
// Each case times one command pass on a fresh part and reports per face:
// command_us (the pass up to the panel), update_us (OK) and occ_us; the
// thickness also its gap to the exact volume 20 n (a + 1)^2 tan(pi / n),
// a = 50 cos(pi / n) the polygon's apothem.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepOffsetAPI_MakeThickSolid.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <Standard_Failure.hxx>
#include <gp_Pln.hxx>

#include <chrono>
#include <cmath>
#include <vector>

#include "BenchSolidPart.h"
#include "ZYLCommandHeader.h"
#include "ZYLFrameDriver.h"
#include "ZYLIShellFeatures.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPoint.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
using Clock = std::chrono::steady_clock;

TopoDS_Shape PeerPrismShape(int iSides) {
  BRepBuilderAPI_MakePolygon polygon;
  for (int i = 0; i < iSides; ++i) {
    const double a = 2 * kPi * i / iSides;
    polygon.Add(gp_Pnt(50 * std::cos(a), 50 * std::sin(a), 0));
  }
  polygon.Close();
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), polygon.Wire()).Face();
  return BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, 20)).Shape();
}

// The prism's faces: its sides, and its top (all vertices at z = 20).
struct Faces {
  std::vector<TopoDS_Face> sides;
  TopoDS_Face top;
};
Faces PeerFaces(const TopoDS_Shape& iPrism) {
  Faces faces;
  for (TopExp_Explorer e(iPrism, TopAbs_FACE); e.More(); e.Next()) {
    bool low = true, high = true;
    for (TopExp_Explorer v(e.Current(), TopAbs_VERTEX); v.More(); v.Next()) {
      const double z = BRep_Tool::Pnt(TopoDS::Vertex(v.Current())).Z();
      low = low && std::abs(z) < 1e-9;
      high = high && std::abs(z - 20) < 1e-9;
    }
    if (high)
      faces.top = TopoDS::Face(e.Current());
    else if (!low)
      faces.sides.push_back(TopoDS::Face(e.Current()));
  }
  return faces;
}

// The part in the headless frame, the commands' headers, the paths a user
// picks on the body.
struct Frame {
  BenchSolidPart solid;
  explicit Frame(const TopoDS_Shape& iShape) : solid(iShape) {
    ZYLFrameDriver::Setup();
    ZYLFrameDriver::OpenWindow(solid.document);
    ZYLFrameDriver::Editor()->SetUIActiveObject(ZYLPathElement(static_cast<ZYLBaseUnknown*>(solid.part->GetPart())));
    ZYLMake<ZYLCommandHeader>("Shell", "SolidFeaturesUI", "ZYLPrtCreateShellCom");
    ZYLMake<ZYLCommandHeader>("Thickness", "SolidFeaturesUI", "ZYLPrtCreateThickCom");
  }
  ~Frame() { ZYLFrameDriver::Teardown(); }
  ZYLHandler<ZYLPathElement> PathOf(const TopoDS_Shape& iFace) {
    ZYLIMechanicalTool_var tool = solid.part->GetPrtPart()->GetMainTool();
    ZYLISpecObject_var base(static_cast<ZYLBaseUnknown*>(tool->GetFirstFeature()));
    auto path = ZYLMake<ZYLPathElement>(static_cast<ZYLBaseUnknown*>(solid.part->GetPart()));
    path->AddChildElement(static_cast<ZYLBaseUnknown*>(tool->GetFeature()));
    auto access = ZYLHandler<ZYLMfBRepAccess>(
        new ZYLMfBRepAccess(std::vector<ZYLCell*>{solid.converter->BuiltCellOf(iFace)}, base), ZYLAdopt);
    path->AddChildElement(access.Get());
    return path;
  }
};

double GProp_Volume(const TopoDS_Shape& iShape) {
  GProp_GProps properties;
  BRepGProp::VolumeProperties(iShape, properties);
  return properties.Mass();
}

double Micro(Clock::duration iTime) { return std::chrono::duration<double, std::micro>(iTime).count(); }

void Report(benchmark::State& state, int iFaces, double iCommand, double iUpdate, double iPeer, double iVolume,
            double iPeerVolume) {
  state.counters["command_us"] = iCommand / iFaces;
  state.counters["update_us"] = iUpdate / iFaces;
  state.counters["occ_us"] = iPeer / iFaces;
  state.counters["ratio"] = iPeer > 0 ? (iCommand + iUpdate) / iPeer : 0;
  state.counters["volume_gap"] = iPeerVolume > 0 ? std::abs(iVolume - iPeerVolume) / iPeerVolume : -1;
}

double ExactThickness(int iSides) {
  const double apothem = 50 * std::cos(kPi / iSides);
  return 20.0 * iSides * (apothem + 1) * (apothem + 1) * std::tan(kPi / iSides);
}

double VolumeOf(Frame& iFrame) {
  ZYLBody* body = iFrame.solid.part->GetBRepContainer()->GetCurrentBody();
  return body ? GProp_Volume(iFrame.solid.converter->ToShape(body)) : -1;
}

void Run(benchmark::State& state, bool iShell, bool iBuild = true) {
  const int n = static_cast<int>(state.range(0));
  const TopoDS_Shape prism = PeerPrismShape(n);
  const Faces faces = PeerFaces(prism);
  for (auto _ : state) {
    state.PauseTiming();
    Frame frame(prism);
    std::vector<ZYLHandler<ZYLPathElement>> paths;
    std::vector<ZYLBaseUnknown*> elements;
    if (iShell)
      paths.push_back(frame.PathOf(faces.top));
    else
      for (const TopoDS_Face& side : faces.sides) paths.push_back(frame.PathOf(side));
    for (auto& path : paths) elements.push_back(path.Get());
    ZYLFrameDriver::Editor()->GetCSO()->SetElements(elements);
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    ZYLFrameDriver::StartCommand(iShell ? "Shell" : "Thickness");
    const Clock::time_point started = Clock::now();
    if (!iBuild) {
      ZYLFrameDriver::PressCancel(iShell ? "ShellPanel" : "ThickPanel");
      ZYLFrameDriver::Pump();
      state.counters["command_us"] = Micro(started - start) / n;
      continue;
    }
    ZYLFrameDriver::PressOK(iShell ? "ShellPanel" : "ThickPanel");
    ZYLFrameDriver::Pump();
    const Clock::time_point updated = Clock::now();
    state.PauseTiming();
    const double volume = VolumeOf(frame);
    const Clock::time_point peerStart = Clock::now();
    TopoDS_Shape peer;
    // A peer that fails reports no time and a volume gap of -1.
    try {
      if (iShell) {
        TopTools_ListOfShape open;
        open.Append(faces.top);
        BRepOffsetAPI_MakeThickSolid thick;
        thick.MakeThickSolidByJoin(prism, open, -1, 1e-6, BRepOffset_Skin, false, false, GeomAbs_Intersection);
        thick.Build();
        if (thick.IsDone()) peer = thick.Shape();
      } else {
        BRepOffset_MakeOffset offset;
        // The intersection join, as our operator builds it (the default arc
        // join fails on these prisms from 100 to 2,000 sides).
        offset.Initialize(prism, 0.0, 1e-6, BRepOffset_Skin, false, false, GeomAbs_Intersection);
        for (const TopoDS_Face& side : faces.sides) offset.SetOffsetOnFace(side, 1.0);
        offset.MakeOffsetShape();
        if (offset.IsDone()) peer = offset.Shape();
      }
    } catch (const Standard_Failure&) {
      peer.Nullify();
    }
    const Clock::time_point peerEnd = Clock::now();
    Report(state, iShell ? static_cast<int>(faces.sides.size()) + 2 : n, Micro(started - start),
           Micro(updated - started), peer.IsNull() ? 0 : Micro(peerEnd - peerStart), volume,
           peer.IsNull() ? 0 : GProp_Volume(peer));
    if (!iShell) state.counters["exact_gap"] = std::abs(volume - ExactThickness(n)) / ExactThickness(n);
    paths.clear();
    state.ResumeTiming();
  }
}

void ThicknessFromCSO(benchmark::State& state) { Run(state, false); }
// The command pass alone, cancelled (no build), up to 100,000 faces.
void ThicknessPass(benchmark::State& state) { Run(state, false, false); }

void PrismRoundTrip(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const TopoDS_Shape prism = PeerPrismShape(n);
  const double exact = GProp_Volume(prism);
  for (auto _ : state) {
    state.PauseTiming();
    BenchSolidPart solid(prism);
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    ZYLOccShapeConverter there(solid.part->GetGeometricContainer());
    const TopoDS_Shape shape = there.ToShape(solid.body);
    const Clock::time_point converted = Clock::now();
    ZYLOccShapeConverter back(solid.part->GetGeometricContainer());
    back.ToBody(shape);
    const Clock::time_point returned = Clock::now();
    state.counters["to_shape_us"] = Micro(converted - start) / (n + 2);
    state.counters["to_body_us"] = Micro(returned - converted) / (n + 2);
    state.counters["volume_gap"] = std::abs(GProp_Volume(shape) - exact) / exact;
  }
}
void ShellOpenAtTop(benchmark::State& state) { Run(state, true); }

}  // namespace

BENCHMARK(ThicknessFromCSO)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ShellOpenAtTop)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ThicknessPass)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PrismRoundTrip)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
