// Switching off every second position of a rectangular pattern of 100 x 100
// and 100 x 1,000 instances: by a script through the pattern's scripting
// object (DesactivatePosition, call exits registered), beside the same
// entries written on the pattern's site through the part interface (the
// floor) and Open CASCADE's TDataStd_IntegerList taking as many triples.
// The site is emptied between iterations, untimed.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "PatternScriptingOcaf.h"
#include "ZYL3DWFFactory.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtPattern.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOShapeFactory.h"
#include "ZYLMathPlane.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLSession.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace {

void NoBefore(ZYLBaseUnknown*, int, void**, void* const*, size_t) {}
void NoAfter(ZYLBaseUnknown*, int, void*, HRESULT*, void* const*, size_t) {}

// A part with a pad patterned n1 x n2 along the axes of the plane z = 0.
struct PatternPart {
  static constexpr const char* kSession = "pattern scripting bench";
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLMORectPattern_var pattern;
  ZYLIPrtSite_var site;

  PatternPart(int iFirst, int iSecond) {
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    part = ZYLPartDocCreate(document);
    ZYLBaseUnknown* container = static_cast<ZYLFeatContainer*>(part);
    ZYLIPrtFactory_var(container->GetImpl(0))->OpenCatalog();
    ZYLMOShapeFactory_var factory(static_cast<ZYLBaseUnknown*>(part->GetPart()));
    ZYLISketchFactory_var sketches(container);
    ZYLISpecObject_var made =
        sketches->CreateSketch(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLI2DWFFactory& f = *ZYLISketch_var(made)->GetFactory();
    ZYLI2DPoint* p[4] = {f.CreatePoint(0, 0), f.CreatePoint(1, 0), f.CreatePoint(1, 1), f.CreatePoint(0, 1)};
    for (int i = 0; i < 4; ++i) f.CreateLine(p[i], p[(i + 1) % 4]);
    made->Update();
    ZYLMOPad_var pad;
    factory->AddNewPad(ZYLMOSketch_var(made.Get()).Get(), 1.0, pad.Out());
    ZYLI3DWFFactory_var planes(container);
    ZYLISpecObject_var plane = planes->CreatePlane(
        ZYLMathPlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), ZYLUnicodeString(""));
    ZYLMOReference_var direction;
    GetReferenceFromSpec(plane, direction.Out());
    factory->AddNewRectPattern(pad.Get(), iFirst, iSecond, 2.0, 2.0, 1, 1, direction.Get(), direction.Get(), 1, 1,
                               0.0, pattern.Out());
    site = ZYLIPrtSite_var(ZYLIPrtPattern_var(static_cast<ZYLBaseUnknown*>(pattern.Get()))->GetSite().Get());
    ZYLSetCallExits(&NoBefore, &NoAfter);
  }
  ~PatternPart() {
    ZYLSetCallExits(nullptr, nullptr);
    site = ZYLIPrtSite_var();
    pattern = ZYLMORectPattern_var();
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  PatternPart(const PatternPart&) = delete;
  PatternPart& operator=(const PatternPart&) = delete;
};

constexpr int kFirst = 100;

// Every second position (i + j odd) of the n1 x n2 grid, visited in order.
template <class F>
int EverySecond(int iSecond, F&& iVisit) {
  int n = 0;
  for (int j = 0; j < iSecond; ++j)
    for (int i = (j + 1) % 2; i < kFirst; i += 2, ++n) iVisit(i, j);
  return n;
}

void BM_ScriptDesactivatePosition(benchmark::State& state) {
  const int second = static_cast<int>(state.range(0));
  PatternPart bench(kFirst, second);
  ZYLMORectPattern* pattern = bench.pattern.Get();
  int calls = 0;
  for (auto _ : state) {
    calls = EverySecond(second, [&](int i, int j) { pattern->DesactivatePosition(i, j); });
    state.PauseTiming();
    bench.site->RemoveAllPositions();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * calls);
}

// The floor: the same entries on the site through its part interface.
void BM_SiteAddPosition(benchmark::State& state) {
  const int second = static_cast<int>(state.range(0));
  PatternPart bench(kFirst, second);
  ZYLIPrtSite* site = bench.site.Get();
  int calls = 0;
  for (auto _ : state) {
    calls = EverySecond(second, [&](int i, int j) { site->AddPosition(i, j, 0); });
    state.PauseTiming();
    site->RemoveAllPositions();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * calls);
}

void BM_OcafIntegerListTriples(benchmark::State& state) {
  const int second = static_cast<int>(state.range(0));
  OcafTriples triples;
  int calls = 0;
  for (auto _ : state) {
    calls = EverySecond(second, [&](int i, int j) { triples.Append(i, j, 0); });
    state.PauseTiming();
    benchmark::DoNotOptimize(triples.Clear());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * calls);
}

}  // namespace

BENCHMARK(BM_ScriptDesactivatePosition)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiteAddPosition)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OcafIntegerListTriples)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
