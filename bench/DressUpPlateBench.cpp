// Chamfers, drafts and shells on a plate with a k x k grid of square bosses
// (k = 3, 10, 20, 30), each a feature of a part whose first feature holds the
// plate, beside Open CASCADE doing the same on the same solid:
// - the chamfer (0.5, 0.5) of every boss's top edges
//   (BRepFilletAPI_MakeChamfer);
// - the draft (5 degrees, pulled along z, hinged on the plate's top) of
//   every boss's sides (BRepOffsetAPI_DraftAngle);
// - the shell (0.5 inside) opening the plate's bottom
//   (BRepOffsetAPI_MakeThickSolid);
// - AddObject of the bosses' top edges to a chamfer one by one, without a
//   build: the editing checks, whose time per object should stay flat.
// The features build through the operators' Open CASCADE road, so the
// difference is the feature layer's share: conversions both ways, naming
// reports, the feature's checks. "cells" counts the edges or faces handed
// to the feature.
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepOffsetAPI_DraftAngle.hxx>
#include <BRepOffsetAPI_MakeThickSolid.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Tool.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIChamfer.h"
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

namespace {

constexpr const char* kSession = "dress-up plate bench";
// The plate's cells are kPitch wide, its bosses kBoss wide and kBossHeight
// high on a plate kPlate thick.
constexpr double kPitch = 10;
constexpr double kBoss = 4;
constexpr double kPlate = 2;
constexpr double kBossHeight = 3;
constexpr double kTop = kPlate + kBossHeight;
constexpr double kChamfer = 0.5;
constexpr double kDraftDegrees = 5;
constexpr double kWall = 0.5;
constexpr double kTolerance = 1e-6;

// The plate with its bosses, fused and with coplanar faces merged.
TopoDS_Shape Plate(int k) {
  const double side = kPitch * k;
  TopTools_ListOfShape arguments, tools;
  arguments.Append(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), side, side, kPlate).Shape());
  const double margin = (kPitch - kBoss) / 2;
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < k; ++j)
      tools.Append(BRepPrimAPI_MakeBox(gp_Pnt(kPitch * i + margin, kPitch * j + margin, kPlate), kBoss, kBoss,
                                       kBossHeight)
                       .Shape());
  BRepAlgoAPI_Fuse fuse;
  fuse.SetArguments(arguments);
  fuse.SetTools(tools);
  fuse.Build();
  if (!fuse.IsDone()) throw std::runtime_error("the plate's fuse failed");
  ShapeUpgrade_UnifySameDomain unify(fuse.Shape(), true, true, true);
  unify.Build();
  return unify.Shape();
}

bool EdgeAtTop(const TopoDS_Edge& edge) {
  return std::abs(BRep_Tool::Pnt(TopExp::FirstVertex(edge)).Z() - kTop) < kTolerance &&
         std::abs(BRep_Tool::Pnt(TopExp::LastVertex(edge)).Z() - kTop) < kTolerance;
}

// A boss side: a face with vertices at the plate's top and at the bosses' top.
bool BossSide(const TopoDS_Face& face) {
  bool low = false, high = false;
  for (TopExp_Explorer it(face, TopAbs_VERTEX); it.More(); it.Next()) {
    const double z = BRep_Tool::Pnt(TopoDS::Vertex(it.Current())).Z();
    low = low || std::abs(z - kPlate) < kTolerance;
    high = high || std::abs(z - kTop) < kTolerance;
    if (std::abs(z - kPlate) >= kTolerance && std::abs(z - kTop) >= kTolerance) return false;
  }
  return low && high;
}

bool FaceAtZ(const TopoDS_Face& face, double z) {
  for (TopExp_Explorer it(face, TopAbs_VERTEX); it.More(); it.Next())
    if (std::abs(BRep_Tool::Pnt(TopoDS::Vertex(it.Current())).Z() - z) >= kTolerance) return false;
  return true;
}

// A session with one part whose first feature holds the plate, made from the
// same Open CASCADE solid the peer works on.
struct PlatePart {
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;
  ZYLBody* body = nullptr;
  std::unique_ptr<ZYLOccShapeConverter> converter;

  explicit PlatePart(const TopoDS_Shape& plate) {
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    part = ZYLPartDocCreate(document);
    factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    factory->OpenCatalog();
    ZYLSpecObject* base = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Base"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(base);
    converter = std::make_unique<ZYLOccShapeConverter>(part->GetGeometricContainer());
    body = converter->ToBody(plate);
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Base", {}, {MfKeyNone});
    for (short dimension : {short(1), short(2)}) {
      ZYLListPtrZYLCell cells;
      body->GetAllCells(cells, dimension);
      for (ZYLCell* cell : cells) report->ReportCreation(cell, MfKeyNone);
    }
    report->StoreBody(body);
  }
  ~PlatePart() {
    converter.reset();
    factory = NULL_var;
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  // B-rep features of our cells made from the plate's sub-shapes that pass.
  ZYLPrtFeatureList Features(const TopoDS_Shape& plate, TopAbs_ShapeEnum kind,
                             const std::function<bool(const TopoDS_Shape&)>& test) {
    ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    TopTools_IndexedMapOfShape subs;
    TopExp::MapShapes(plate, kind, subs);
    ZYLPrtFeatureList features;
    for (int i = 1; i <= subs.Extent(); ++i)
      if (test(subs(i)))
        if (ZYLCell* cell = converter->BuiltCellOf(subs(i))) features.Append(breps->CreateBRepFeature(cell, MfPermanentBody));
    return features;
  }
};

ZYLPrtFeatureList TopEdges(PlatePart& on, const TopoDS_Shape& plate) {
  return on.Features(plate, TopAbs_EDGE, [](const TopoDS_Shape& s) { return EdgeAtTop(TopoDS::Edge(s)); });
}
ZYLPrtFeatureList BossSides(PlatePart& on, const TopoDS_Shape& plate) {
  return on.Features(plate, TopAbs_FACE, [](const TopoDS_Shape& s) { return BossSide(TopoDS::Face(s)); });
}

// Builds the feature the call makes on a fresh part of the plate; the part's
// making is left out of the time.
void Ours(benchmark::State& state, const std::function<ZYLISpecObject_var(PlatePart&, const TopoDS_Shape&)>& make,
          const std::function<ZYLPrtFeatureList(PlatePart&, const TopoDS_Shape&)>& cells) {
  const TopoDS_Shape plate = Plate(static_cast<int>(state.range(0)));
  int count = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto part = std::make_unique<PlatePart>(plate);
    count = cells(*part, plate).Size();
    state.ResumeTiming();
    ZYLISpecObject_var feature = make(*part, plate);
    if (feature->Build() != 0) state.SkipWithError("the feature's build failed");
    state.PauseTiming();
    feature = ZYLISpecObject_var();
    part.reset();
    state.ResumeTiming();
  }
  state.counters["cells"] = count;
}

void OurChamfer(benchmark::State& state) {
  Ours(
      state,
      [](PlatePart& on, const TopoDS_Shape& plate) {
        return on.factory->CreateChamfer(TopEdges(on, plate), 0, 0, kChamfer, kChamfer, 0, ZYLISpecObject_var());
      },
      TopEdges);
}

void OurDraft(benchmark::State& state) {
  Ours(
      state,
      [](PlatePart& on, const TopoDS_Shape& plate) {
        ZYLPrtFeatureList neutral =
            on.Features(plate, TopAbs_FACE, [](const TopoDS_Shape& s) { return FaceAtZ(TopoDS::Face(s), kPlate); });
        const double pull[3] = {0, 0, 1};
        return on.factory->CreateDraft(BossSides(on, plate), 0, neutral[1], 0, ZYLISpecObject_var(), pull,
                                       ZYLISpecObject_var(), 0, kDraftDegrees, 0);
      },
      BossSides);
}

void OurShell(benchmark::State& state) {
  const auto bottom = [](PlatePart& on, const TopoDS_Shape& plate) {
    return on.Features(plate, TopAbs_FACE, [](const TopoDS_Shape& s) { return FaceAtZ(TopoDS::Face(s), 0); });
  };
  Ours(
      state,
      [&](PlatePart& on, const TopoDS_Shape& plate) { return on.factory->CreateShell(bottom(on, plate), kWall, 0); },
      bottom);
}

// The chamfer's editing: the top edges added one at a time.
void OurChamferAddObject(benchmark::State& state) {
  const TopoDS_Shape plate = Plate(static_cast<int>(state.range(0)));
  int count = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto part = std::make_unique<PlatePart>(plate);
    const ZYLPrtFeatureList edges = TopEdges(*part, plate);
    count = edges.Size();
    ZYLISpecObject_var chamfer = part->factory->CreateChamfer();
    ZYLIChamfer_var editing(chamfer.Get());
    state.ResumeTiming();
    for (int i = 1; i <= edges.Size(); ++i) {
      ZYLListVal<ZYLISpecObject_var> one;
      one.Append(edges[i]);
      editing->AddObject(one);
    }
    state.PauseTiming();
    editing = ZYLIChamfer_var();
    chamfer = ZYLISpecObject_var();
    part.reset();
    state.ResumeTiming();
  }
  state.counters["cells"] = count;
  state.counters["per_object"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}

void PeerChamfer(benchmark::State& state) {
  const TopoDS_Shape plate = Plate(static_cast<int>(state.range(0)));
  TopTools_IndexedDataMapOfShapeListOfShape facesOf;
  TopExp::MapShapesAndAncestors(plate, TopAbs_EDGE, TopAbs_FACE, facesOf);
  int count = 0;
  for (auto _ : state) {
    BRepFilletAPI_MakeChamfer chamfer(plate);
    count = 0;
    for (int i = 1; i <= facesOf.Extent(); ++i) {
      const TopoDS_Edge& edge = TopoDS::Edge(facesOf.FindKey(i));
      if (!EdgeAtTop(edge)) continue;
      chamfer.Add(kChamfer, kChamfer, edge, TopoDS::Face(facesOf(i).First()));
      ++count;
    }
    chamfer.Build();
    if (!chamfer.IsDone()) state.SkipWithError("the peer's chamfer failed");
    benchmark::DoNotOptimize(chamfer.Shape());
  }
  state.counters["cells"] = count;
}

void PeerDraft(benchmark::State& state) {
  const TopoDS_Shape plate = Plate(static_cast<int>(state.range(0)));
  const gp_Pln neutral(gp_Pnt(0, 0, kPlate), gp_Dir(0, 0, 1));
  int count = 0;
  for (auto _ : state) {
    BRepOffsetAPI_DraftAngle draft(plate);
    count = 0;
    for (TopExp_Explorer it(plate, TopAbs_FACE); it.More(); it.Next()) {
      const TopoDS_Face& face = TopoDS::Face(it.Current());
      if (!BossSide(face)) continue;
      draft.Add(face, gp_Dir(0, 0, 1), kDraftDegrees * M_PI / 180, neutral);
      ++count;
    }
    draft.Build();
    if (!draft.IsDone()) state.SkipWithError("the peer's draft failed");
    benchmark::DoNotOptimize(draft.Shape());
  }
  state.counters["cells"] = count;
}

void PeerShell(benchmark::State& state) {
  const TopoDS_Shape plate = Plate(static_cast<int>(state.range(0)));
  TopTools_ListOfShape open;
  for (TopExp_Explorer it(plate, TopAbs_FACE); it.More(); it.Next())
    if (FaceAtZ(TopoDS::Face(it.Current()), 0)) open.Append(it.Current());
  for (auto _ : state) {
    BRepOffsetAPI_MakeThickSolid shell;
    shell.MakeThickSolidByJoin(plate, open, -kWall, 1e-3);
    if (!shell.IsDone()) state.SkipWithError("the peer's shell failed");
    benchmark::DoNotOptimize(shell.Shape());
  }
  state.counters["cells"] = open.Extent();
}

// k = 20 beside the sizes: a growth read where k = 30 runs for
// minutes (--benchmark_filter picks the sizes).
void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(3)->Arg(10)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond);
}

BENCHMARK(OurChamfer)->Apply(Sizes);
BENCHMARK(PeerChamfer)->Apply(Sizes);
BENCHMARK(OurDraft)->Apply(Sizes);
BENCHMARK(PeerDraft)->Apply(Sizes);
BENCHMARK(OurShell)->Apply(Sizes);
BENCHMARK(PeerShell)->Apply(Sizes);
BENCHMARK(OurChamferAddObject)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
