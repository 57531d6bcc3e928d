// The dress-up features at scale: edge fillets on three edges, 10,000 and
// 100,000 of them in one part through the part factory (each fillet with
// its three constant ribbons, asked of the part factory in turn, aggregated
// and listed). The time per fillet is what should stay flat.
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
#include "ZYLStorageManager.h"

namespace {

constexpr const char* kSession = "dress-up features bench";
constexpr int EdgesPerFillet = 3;
constexpr double FilletRadius = 2.0;

// A session with one part document whose catalog is open, and three edges
// of a pad named for the fillets.
struct FilletSession {
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;
  ZYLPrtFeatureList edges;
  FilletSession() {
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    part = ZYLPartDocCreate(document);
    factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    factory->OpenCatalog();
    for (int i = 1; i <= EdgesPerFillet; ++i)
      edges.Append(ZYLMfCreateBRepFeature(part, ZYLMfBRepName{"Edge", "Pad.1", "Key", i, "Pad.1"}, MfPermanentBody));
  }
  ~FilletSession() {
    edges.RemoveAll();
    factory = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
};

void CreateEdgeFillets(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<FilletSession>();
    state.ResumeTiming();
    for (int i = 0; i < n; ++i)
      benchmark::DoNotOptimize(
          session->factory->CreateFillet(session->edges, 0, FilletRadius, ZYLISpecObject_var()).Get());
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(CreateEdgeFillets)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
