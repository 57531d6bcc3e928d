// The previous-generation import of a solid into a part document: a prism
// over a regular n-gon held as a kit volume, imported at product level 4
// through the part document's exchange interface (the faces' edge walks,
// the migration engine's transfer into one body, the body's datum feature
// made current), then the part closed and saved; beside Open CASCADE
// sewing the same faces into a solid. Items are side faces (of 0.1).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "LegacyKitPrism.h"
#include "ZYLExchangeErr.h"
#include "ZYLExchangeMapping.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLSession.h"
#include "ZYLSolidShapingInterface.h"
#include "ZYLStorageManager.h"

namespace {

constexpr const char* kSession = "part document import bench";
// Sides of 0.1: the prism of 100,000 sides (radius 1,592) stays inside the
// part's model box (10,000), which unit sides leave.
constexpr double kSide = 0.1;

// A session and an output part document in a scratch folder, removed with
// them.
struct Output {
  std::string folder;
  ZYLMOExtTestPlugIn plugIn;
  ZYLIExchangeInterface_var out;
  ZYLSolidShapingInterface* part = nullptr;
  ZYLExchangeErr messages;
  std::unique_ptr<ZYLExchangeErrScope> installed;
  Output() {
    char pattern[] = "/tmp/zyl-partdoc-bench-XXXXXX";
    folder = mkdtemp(pattern);
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    part = new ZYLSolidShapingInterface;
    out = ZYLIExchangeInterface_var(part, ZYLAdopt);
    out->InitializeAsOutput(ZYLUnicodeString((folder + "/out").c_str()));
    StaticMapping().Clear();
    out->InitializeMapping(&StaticMapping());
    installed = std::make_unique<ZYLExchangeErrScope>(messages);
  }
  ~Output() {
    installed.reset();
    out->Clean();
    out = ZYLIExchangeInterface_var();
    StaticMapping().Clear();
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
    std::system(("rm -rf '" + folder + "'").c_str());
  }
};

void ImportPrismIntoPartDocument(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ::setenv("SaveZYLPart", "1", 1);
  for (auto _ : state) {
    state.PauseTiming();
    ZYLLegacyModelBuilder kit;
    ZYLBaseUnknown_var volume(legacy_kit_prism::KitPrism(kit, n, kSide).Get());
    auto output = std::make_unique<Output>();
    ZYLExchangeSetProductLevel(4);
    ZYLIExchangeElement_var imported = StaticMapping().Construct(volume);
    state.ResumeTiming();
    imported->Create(volume, output->out);
    state.PauseTiming();
    // The body's datum is the current feature.
    ZYLIPrtManagement_var management(output->part->GetPart().Get());
    if (!management || !management->GetCurrentFeature()) {
      state.SkipWithError("no body imported");
      break;
    }
    state.ResumeTiming();
    output->out->Close();
    state.PauseTiming();
    imported = ZYLIExchangeElement_var();
    output.reset();
    state.ResumeTiming();
  }
  ::unsetenv("SaveZYLPart");
  state.SetItemsProcessed(state.iterations() * n);
}

void SewPrismPeer(benchmark::State& state) { legacy_kit_prism::SewPrismPeerOfSide(state, kSide); }

}  // namespace

BENCHMARK(ImportPrismIntoPartDocument)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SewPrismPeer)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
