// The booleans between bodies on a holed plate: a Remove feature cutting
// from a k*10 x k*10 x 5 plate a second body of k x k cylinders of radius 3
// (step 10, through the plate), k = 10, 30 and 100, beside Open CASCADE's cut
// of the same solids (BRepAlgoAPI_Cut, the cylinders as tools) and beside
// the topology library's boolean alone (the feature layer's share); then
// the holed plate's mirror in a plane clear of it (BRepBuilderAPI_Transform
// and BRepAlgoAPI_Fuse) and its scaling by 2 about a point
// (BRepBuilderAPI_Transform). "holes" counts the cylinders; the per-hole
// time is the iteration's time over it. The part's making is left out.
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>

#include "ZYL3DWFFactory.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDocument.h"
#include "ZYLDynBooleanOperator.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLIPrtFactory.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLPartDocument.h"
#include "ZYLPoint.h"
#include "ZYLPrtCont.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"
#include "ZYLTopologicalOperator.h"

namespace {

constexpr const char* kSession = "body boolean bench";
constexpr double kStep = 10;
constexpr double kRadius = 3;
constexpr double kThickness = 5;

TopoDS_Shape Plate(int k) {
  return BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), kStep * k, kStep * k, kThickness).Shape();
}

// The k x k cylinders through the plate, as one compound.
TopoDS_Shape Cylinders(int k) {
  TopoDS_Compound compound;
  BRep_Builder builder;
  builder.MakeCompound(compound);
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < k; ++j)
      builder.Add(compound, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(kStep * i + kStep / 2, kStep * j + kStep / 2, -1),
                                                           gp_Dir(0, 0, 1)),
                                                     kRadius, kThickness + 2)
                                .Shape());
  return compound;
}

// A session with a part: the plate in its main body, the cylinders in a
// second body, each the result of one feature of its body.
struct HoledPart {
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;
  ZYLIPrtBooleanFactory_var booleans;
  ZYLISpecObject_var tools;
  ZYLBody* plate = nullptr;
  ZYLBody* cylinders = nullptr;
  std::unique_ptr<ZYLOccShapeConverter> converter;

  HoledPart(const TopoDS_Shape& iPlate, const TopoDS_Shape& iCylinders) {
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    part = ZYLPartDocCreate(document);
    factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    booleans = ZYLIPrtBooleanFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    factory->OpenCatalog();
    converter = std::make_unique<ZYLOccShapeConverter>(part->GetGeometricContainer());
    plate = Feature("Plate", part->GetPrtPart()->GetMainTool(), iPlate);
    tools = ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(ZYLMfCreateTool(part, ZYLUnicodeString("Body.2"))));
    cylinders = Feature("Cylinders", ZYLIMechanicalTool_var(tools.Get()), iCylinders);
  }
  ZYLBody* Feature(const char* iName, const ZYLIMechanicalTool_var& iTool, const TopoDS_Shape& iShape) {
    ZYLSpecObject* feature = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString(iName));
    iTool->AppendFeature(feature);
    ZYLBody* body = converter->ToBody(iShape);
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport(iName, {}, {MfKeyNone});
    for (short dimension : {short(0), short(1), short(2)}) {
      ZYLListPtrZYLCell cells;
      body->GetAllCells(cells, dimension);
      for (ZYLCell* cell : cells) report->ReportCreation(cell, MfKeyNone);
    }
    report->StoreBody(body);
    return body;
  }
  ~HoledPart() {
    converter.reset();
    tools = NULL_var;
    booleans = NULL_var;
    factory = NULL_var;
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  ZYLISpecObject_var Remove() { return booleans->CreateRemove(MainBody(), tools); }
  ZYLISpecObject_var MainBody() {
    return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(part->GetPrtPart()->GetMainTool()->GetFeature()));
  }
  ZYLISpecObject_var Plane(const ZYLMathPlane& iPlane) {
    ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return planes->CreatePlane(iPlane, ZYLUnicodeString("Plane"));
  }
};

void Holes(benchmark::State& state, int k) {
  state.counters["holes"] = static_cast<double>(k) * k;
  state.counters["per_hole"] =
      benchmark::Counter(static_cast<double>(k) * k, benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// Runs iStep on a fresh part per iteration, timed alone; iBefore builds
// what the step starts from, untimed.
void OnPart(benchmark::State& state, const std::function<void(HoledPart&)>& iBefore,
            const std::function<void(HoledPart&)>& iStep) {
  const int k = static_cast<int>(state.range(0));
  const TopoDS_Shape plate = Plate(k), cylinders = Cylinders(k);
  for (auto _ : state) {
    state.PauseTiming();
    auto part = std::make_unique<HoledPart>(plate, cylinders);
    if (iBefore) iBefore(*part);
    state.ResumeTiming();
    iStep(*part);
    state.PauseTiming();
    part.reset();
    state.ResumeTiming();
  }
  Holes(state, k);
}

void Build(benchmark::State& state, const ZYLISpecObject_var& iFeature) {
  if (!iFeature || iFeature->Build() != 0) state.SkipWithError("the feature's build failed");
}

void OurRemove(benchmark::State& state) {
  OnPart(state, nullptr, [&state](HoledPart& on) { Build(state, on.Remove()); });
}

// The topology library's boolean on the same bodies, without the feature.
void OurBooleanAlone(benchmark::State& state) {
  OnPart(state, nullptr, [&state](HoledPart& on) {
    std::unique_ptr<ZYLDynBooleanOperator> op(
        ZYLDynCreateBoolean(on.part->GetGeometricContainer(), ZYLDynSubtraction, on.plate, on.cylinders, nullptr));
    op->Run();
    if (!op->GetResult()) state.SkipWithError("the boolean failed");
  });
}

void PeerCut(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const TopoDS_Shape plate = Plate(k), cylinders = Cylinders(k);
  for (auto _ : state) {
    TopTools_ListOfShape arguments, tools;
    arguments.Append(plate);
    tools.Append(cylinders);
    BRepAlgoAPI_Cut cut;
    cut.SetArguments(arguments);
    cut.SetTools(tools);
    cut.Build();
    if (!cut.IsDone()) state.SkipWithError("the cut failed");
    benchmark::DoNotOptimize(cut.Shape());
  }
  Holes(state, k);
}

TopoDS_Shape PeerHoled(int k) { return BRepAlgoAPI_Cut(Plate(k), Cylinders(k)).Shape(); }

// The mirror of the holed plate in the plane x = -10, clear of it.
void OurMirror(benchmark::State& state) {
  ZYLISpecObject_var mirror;
  OnPart(
      state,
      [&state, &mirror](HoledPart& on) {
        Build(state, on.Remove());
        mirror = on.factory->CreateMirror(
            on.Plane(ZYLMathPlane(ZYLMathPoint(-10, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1))));
      },
      [&state, &mirror](HoledPart&) {
        Build(state, mirror);
        mirror = ZYLISpecObject_var();
      });
}

void PeerMirror(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const TopoDS_Shape holed = PeerHoled(k);
  gp_Trsf reflection;
  reflection.SetMirror(gp_Ax2(gp_Pnt(-10, 0, 0), gp_Dir(1, 0, 0)));
  for (auto _ : state) {
    const TopoDS_Shape image = BRepBuilderAPI_Transform(holed, reflection, Standard_True).Shape();
    BRepAlgoAPI_Fuse fuse(holed, image);
    if (!fuse.IsDone()) state.SkipWithError("the fuse failed");
    benchmark::DoNotOptimize(fuse.Shape());
  }
  Holes(state, k);
}

// The scaling by 2 of the holed plate about the origin.
void OurScaling(benchmark::State& state) {
  ZYLISpecObject_var scaling;
  OnPart(
      state,
      [&state, &scaling](HoledPart& on) {
        ZYLISpecObject_var remove = on.Remove();
        Build(state, remove);
        ZYLListPtrZYLCell vertices;
        on.part->GetBRepContainer()->Find(remove->GetName().ConvertToChar())->GetResult()->GetAllCells(vertices, 0);
        ZYLCell* origin = nullptr;
        for (ZYLCell* cell : vertices)
          if (static_cast<ZYLVertex*>(cell)->GetPoint()->GetMathPoint().DistanceTo(ZYLMathPoint(0, 0, 0)) < 1e-9)
            origin = cell;
        ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(on.part)));
        scaling = on.factory->CreateScaling(breps->CreateBRepFeature(origin, MfPermanentBody), 2);
      },
      [&state, &scaling](HoledPart&) {
        Build(state, scaling);
        scaling = ZYLISpecObject_var();
      });
}

void PeerScaling(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const TopoDS_Shape holed = PeerHoled(k);
  gp_Trsf homothety;
  homothety.SetScale(gp_Pnt(0, 0, 0), 2);
  for (auto _ : state) benchmark::DoNotOptimize(BRepBuilderAPI_Transform(holed, homothety, Standard_True).Shape());
  Holes(state, k);
}

}  // namespace

BENCHMARK(OurRemove)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(OurBooleanAlone)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PeerCut)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(OurMirror)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PeerMirror)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(OurScaling)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PeerScaling)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
