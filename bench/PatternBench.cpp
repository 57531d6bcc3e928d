// Patterns and sketches at scale (time per feature is what should stay
// flat):
// - 10,000 and 100,000 rectangular patterns made in one part through the
//   part factory, each of one B-rep item along two B-rep directions, with
//   its nine parameters, its site and its shape;
// - 10,000 and 100,000 sketches made in one part by its sketch factory,
//   each named past the numbers already in use (the names are read once
//   each, not once per sketch).
// No library a user would pick instead makes these features.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMfBRep.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLSession.h"
#include "ZYLSketchFeature.h"
#include "ZYLStorageManager.h"

namespace {

constexpr const char* kSession = "pattern bench";
// The pattern: 3 by 2 copies, 12.5 and 20.0 apart, the item at place 2
// along the first direction and 1 along the second, turned 30 degrees.
constexpr int kNb1 = 3, kNb2 = 2, kNu = 2, kNv = 1, kFirstSense = 0, kSecondSense = 1;
constexpr double kStep1 = 12.5, kStep2 = 20.0, kAngle = 30.0;

// A session with one part document whose catalog is open, and an item and
// two directions named for the patterns.
struct PatternSession {
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;
  ZYLISpecObject_var item, first, second;
  PatternSession() {
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    part = ZYLPartDocCreate(document);
    factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    factory->OpenCatalog();
    item = ZYLMfCreateBRepFeature(part, ZYLMfBRepName{"Face", "Pad.1", "Key", 1, "Pad.1"}, MfPermanentBody);
    first = ZYLMfCreateBRepFeature(part, ZYLMfBRepName{"Edge", "Pad.1", "Key", 1, "Pad.1"}, MfPermanentBody);
    second = ZYLMfCreateBRepFeature(part, ZYLMfBRepName{"Edge", "Pad.1", "Key", 2, "Pad.1"}, MfPermanentBody);
  }
  ~PatternSession() {
    item = first = second = NULL_var;
    factory = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
};

void CreateRectangularPatterns(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<PatternSession>();
    state.ResumeTiming();
    for (int i = 0; i < n; ++i)
      benchmark::DoNotOptimize(session->factory
                                   ->CreateRectPatt(session->item, session->first, session->second, kFirstSense,
                                                    kSecondSense, kNb1, kNb2, kStep1, kStep2, kNu, kNv, kAngle)
                                   .Get());
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void CreateSketches(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<PatternSession>();
    ZYLISketchFactory_var sketches(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(session->part)));
    state.ResumeTiming();
    for (int i = 0; i < n; ++i)
      benchmark::DoNotOptimize(
          sketches->CreateSketch(ZYLMathPoint(0, 0, i), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)).Get());
    state.PauseTiming();
    sketches = NULL_var;
    session.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(CreateRectangularPatterns)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(CreateSketches)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
