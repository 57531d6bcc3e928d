// Scripting calls through the dispatch forwarders with the call exits
// registered (a pad's first limit, its length, a value set on that length,
// the limit's mode) on a part of 100 pads, beside the same changes made on
// the part interfaces (the floor) and Open CASCADE's TDataStd_Real Set/Get
// on as many labels; one GiveTrace on a part of 1,000 and 10,000 pads; the
// factory's AddNewPad 1,000 and 10,000 times.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "PartScriptingOcaf.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLICkeParm.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOShapeFactory.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLSession.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace {

void NoBefore(ZYLBaseUnknown*, int, void**, void* const*, size_t) {}
void NoAfter(ZYLBaseUnknown*, int, void*, HRESULT*, void* const*, size_t) {}

// A part document with its shape factory and one square sketch.
struct ScriptPart {
  static constexpr const char* kSession = "scripting bench";
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLMOShapeFactory_var factory;
  ZYLMOSketch_var sketch;

  ScriptPart() {
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    part = ZYLPartDocCreate(document);
    ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0))->OpenCatalog();
    factory = ZYLMOShapeFactory_var(static_cast<ZYLBaseUnknown*>(part->GetPart()));
    ZYLISketchFactory_var sketches(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var made =
        sketches->CreateSketch(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLI2DWFFactory& f = *ZYLISketch_var(made)->GetFactory();
    ZYLI2DPoint* p[4] = {f.CreatePoint(0, 0), f.CreatePoint(10, 0), f.CreatePoint(10, 10), f.CreatePoint(0, 10)};
    for (int i = 0; i < 4; ++i) f.CreateLine(p[i], p[(i + 1) % 4]);
    made->Update();
    sketch = ZYLMOSketch_var(made.Get());
    ZYLSetCallExits(&NoBefore, &NoAfter);
  }
  ~ScriptPart() {
    ZYLSetCallExits(nullptr, nullptr);
    sketch = NULL_var;
    factory = NULL_var;
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  ScriptPart(const ScriptPart&) = delete;
  ScriptPart& operator=(const ScriptPart&) = delete;

  std::vector<ZYLMOPad_var> Pads(int iCount) {
    std::vector<ZYLMOPad_var> pads(static_cast<size_t>(iCount));
    for (ZYLMOPad_var& pad : pads) factory->AddNewPad(sketch.Get(), 20.0, pad.Out());
    return pads;
  }
};

constexpr int kPads = 100;

// Four scripting calls a step: get_FirstLimit, get_Dimension, put_Value on
// the length, put_LimitMode (0, the mode it has).
void BM_ScriptCalls(benchmark::State& state) {
  const int calls = static_cast<int>(state.range(0));
  ScriptPart bench;
  const std::vector<ZYLMOPad_var> pads = bench.Pads(kPads);
  for (auto _ : state) {
    double value = 10.0;
    for (int i = 0; i < calls; i += 4) {
      ZYLMOPad* pad = pads[static_cast<size_t>(i / 4) % pads.size()].Get();
      ZYLMOLimit_var limit;
      pad->get_FirstLimit(limit.Out());
      ZYLMOLength_var length;
      limit->get_Dimension(length.Out());
      length->put_Value(value);
      limit->put_LimitMode(0);
      value += 1e-3;
    }
  }
  state.SetItemsProcessed(state.iterations() * calls);
}

// The same changes on the part interfaces.
void BM_PartInterfaceCalls(benchmark::State& state) {
  const int calls = static_cast<int>(state.range(0));
  ScriptPart bench;
  const std::vector<ZYLMOPad_var> pads = bench.Pads(kPads);
  std::vector<ZYLIPrism_var> prisms;
  for (const ZYLMOPad_var& pad : pads) prisms.emplace_back(static_cast<ZYLBaseUnknown*>(pad.Get()));
  for (auto _ : state) {
    double value = 10.0;
    for (int i = 0; i < calls; i += 4) {
      ZYLIPrism* prism = prisms[static_cast<size_t>(i / 4) % prisms.size()].Get();
      ZYLIPrtLimit_var limit(prism->GetEndLimit().Get());
      ZYLICkeParm_var length = limit->GetOffsetParm();
      length->Valuate(value);
      limit->SetExtentType(0);
      value += 1e-3;
    }
  }
  state.SetItemsProcessed(state.iterations() * calls);
}

// TDataStd_Real Set and Get on as many labels as calls.
void BM_OcafRealSetGet(benchmark::State& state) {
  const int calls = static_cast<int>(state.range(0));
  OcafReals reals(calls / 2);
  for (auto _ : state) benchmark::DoNotOptimize(reals.SetAndGetAll(10.0));
  state.SetItemsProcessed(state.iterations() * calls);
}

// One GiveTrace for the first limit of the last pad of a part of n pads.
void BM_GiveTrace(benchmark::State& state) {
  ScriptPart bench;
  const std::vector<ZYLMOPad_var> pads = bench.Pads(static_cast<int>(state.range(0)));
  ZYLIGenTrac_var journal(pads.back().Get());
  ZYLMOLimit_var limit;
  pads.back()->get_FirstLimit(limit.Out());
  for (auto _ : state) {
    ZYLICallTrac2_var record(journal->GiveTrace(limit.Get()), ZYLAdopt);
    benchmark::DoNotOptimize(record.Get());
  }
  state.SetItemsProcessed(state.iterations());
}

// AddNewPad n times on one part (a new part each iteration).
void BM_AddNewPad(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto bench = std::make_unique<ScriptPart>();
    state.ResumeTiming();
    for (int i = 0; i < count; ++i) {
      ZYLMOPad_var pad;
      bench->factory->AddNewPad(bench->sketch.Get(), 20.0, pad.Out());
    }
    state.PauseTiming();
    bench.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_ScriptCalls)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartInterfaceCalls)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OcafRealSetGet)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GiveTrace)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddNewPad)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
