// The pattern commands' refresh on a rectangular pattern of a small box
// (our body converted from Open CASCADE's box, reported by one feature),
// C x R instances over the XY plane:
//   Refresh: the site states of every position (the refresh rules, the
//            site feature read and written once) and the preview's bags;
//   Click:   one site switched off and on again through the site feature
//            (after a first click, which indexes the site's list);
//   Peer:    Open CASCADE's transformed copies of the box
//            (BRepBuilderAPI_Transform) for the same positions, fused
//            (BRepAlgoAPI_Fuse) row by row when the second argument is 1.
// Each case reports its time per instance.
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <gp_Trsf.hxx>

#include <memory>

#include "ZYL3DWFFactory.h"
#include "ZYLBody.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtModifyPatternCommand.h"
#include "ZYLPrtPatternPreview.h"
#include "ZYLReps.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace {

constexpr const char* kSession = "pattern commands bench";
constexpr double kStep = 3.0;

struct PatternPart {
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;
  ZYLISpecObject_var item, pattern;

  PatternPart(int iC, int iR) {
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    part = ZYLPartDocCreate(document);
    factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    factory->OpenCatalog();
    ZYLSpecObject* made = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Box"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(made);
    item = ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(made));
    ZYLOccShapeConverter converter(part->GetGeometricContainer());
    ZYLBody* body = converter.ToBody(BRepPrimAPI_MakeBox(2, 2, 2).Shape());
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Box", {}, {MfKeyNone});
    for (short dimension : {short(0), short(1), short(2)}) {
      ZYLListPtrZYLCell cells;
      body->GetAllCells(cells, dimension);
      for (ZYLCell* cell : cells) report->ReportCreation(cell, MfKeyNone);
    }
    report->StoreBody(body);
    ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var xy = planes->CreatePlane(
        ZYLMathPlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), ZYLUnicodeString(""));
    pattern = factory->CreateRectPatt(item, xy, xy, 1, 1, iC, iR, kStep, kStep, 1, 1, 0.0);
  }
  ~PatternPart() {
    item = pattern = ZYLISpecObject_var();
    factory = ZYLIPrtFactory_var();
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
};

void PerInstance(benchmark::State& state, int64_t iInstances) {
  state.counters["ns_per_instance"] = benchmark::Counter(
      static_cast<double>(iInstances), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Refresh(benchmark::State& state) {
  const int c = static_cast<int>(state.range(0)), r = static_cast<int>(state.range(1));
  PatternPart part(c, r);
  ZYLIPrtPattern_var pattern(part.pattern.Get());
  auto* preview = new ZYLPrtPatternPreview;
  preview->SetPattern(pattern);
  int64_t drawn = 0;
  for (auto _ : state) {
    ZYLISpecObject_var site = pattern->GetSite();
    const std::vector<ZYLPrtSitePosition> positions = ZYLPrtPatternSiteStates(site.Get(), c, r, 1, 1, 0);
    benchmark::DoNotOptimize(positions.data());
    ZYL3DRep* rep = preview->BuildSpec3DRep();
    drawn = preview->GetDrawnCount();
    rep->Release();
  }
  preview->Release();
  state.counters["drawn"] = static_cast<double>(drawn);
  PerInstance(state, int64_t(c) * r);
}

void Click(benchmark::State& state) {
  const int c = static_cast<int>(state.range(0)), r = static_cast<int>(state.range(1));
  PatternPart part(c, r);
  ZYLIPrtPattern_var pattern(part.pattern.Get());
  ZYLISpecObject_var siteFeature = pattern->GetSite();
  ZYLPrtPatternSiteStates(siteFeature.Get(), c, r, 1, 1, 0);
  ZYLIPrtSite_var site(siteFeature.Get());
  // The first click after the refresh's rewrite reads the list once (the
  // site's index); the clicks measured come after it.
  site->AddPosition(2, 0, 0);
  site->RemovePosition(2, 0, 0);
  for (auto _ : state) {
    site->RemovePosition(2, 0, 0);
    site->AddPosition(2, 0, 0);
    site->RemovePosition(2, 0, 0);
  }
}

void Peer(benchmark::State& state) {
  const int c = static_cast<int>(state.range(0)), r = static_cast<int>(state.range(1));
  const bool fuse = state.range(2) != 0;
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(2, 2, 2).Shape();
  for (auto _ : state) {
    TopoDS_Shape all;
    for (int j = 0; j < r; ++j)
      for (int i = 0; i < c; ++i) {
        gp_Trsf move;
        move.SetTranslation(gp_Vec(kStep * i, kStep * j, 0));
        const TopoDS_Shape copy = BRepBuilderAPI_Transform(box, move, true).Shape();
        all = !fuse || all.IsNull() ? copy : BRepAlgoAPI_Fuse(all, copy).Shape();
      }
    benchmark::DoNotOptimize(all);
  }
  PerInstance(state, int64_t(c) * r);
}

}  // namespace

BENCHMARK(Refresh)->Args({100, 100})->Args({100, 1000})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Click)->Args({100, 100})->Args({100, 1000})->Unit(benchmark::kMicrosecond)->Iterations(10);
BENCHMARK(Peer)
    ->Args({100, 100, 0})
    ->Args({100, 1000, 0})
    ->Args({10, 10, 1})
    ->Args({20, 10, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
