// Copy and synchronisation of schema instances at 10,000 and 100,000
// elements: every member of a model listed and bound to its object, all
// members copied into a fresh model through the temporary model of the
// clipboard, and a synchroniser run twice over every element once it has
// made its copies.
//
// The model holds groups of four elements: two PIECE and two PART, each
// PART requiring the group's first PIECE, the first PART also naming the
// second PIECE through an optional reference and a list. Every element has
// an object identifier (a KVQ_OID instance besides it), so that copies can
// name the elements they were derived from and a second run matches them.
#include "ImplementationCCP_LOC.h"
#include "KVQ_SynchronizableEntity.h"
#include "SDMCCPServices.h"
#include "SdaiSession.h"
#include "SyncTestSchema.h"
#include "ZYLDynamicDataSynchro.h"
#include "ZYLFormat.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMLinks.h"
#include "ZYLSymbolicLink.h"

#include "BenchKeptHeap.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

namespace {

// Every size runs warm (see BenchKeptHeap.h).
[[maybe_unused]] const bool kSchemaSyncBenchHeapKept = BenchKeepFreedMemory();

constexpr int SchemaSyncBenchSmall = 10000;
constexpr int SchemaSyncBenchLarge = 100000;
constexpr int SchemaSyncBenchGroup = 4;
// Long enough for several iterations at the larger size too.
constexpr double SchemaSyncBenchMinSeconds = 3.0;

void SchemaSyncBenchQuiet(int32_t, const char*) {}

// A fresh session with the schema and its formats; a new repository for
// the models of one benchmark.
SdaiRepo* SchemaSyncBenchRepo() {
  SdaiSession::ResetForTests();
  SdaiErrorEvent::SetErrorHandler(&SchemaSyncBenchQuiet);
  KVQ_SynchronizableEntityReady();
  SdaiDictionaryRepo* dictionary = SdaiDictionaryRepo::TheOne();
  if (!dictionary->FindSchema("SYNC_TEST"))
    dictionary->RestoreSchema(std::size(SyncTestSchemaDefinitions), SyncTestSchemaDefinitions,
                              std::size(SyncTestSchemaStructures), SyncTestSchemaStructures, 1, 1);
  LinkBindNativeFormat();
  SDMBindNativeFormat(ZYLUnicodeString("SYNC_TEST"));
  return SdaiSession::OpenSession()->OpenVolatileModelRepo("BENCH");
}

// Ends a benchmark's session as the object modeler's session end does: the
// symbolic links made by copies (each holds the object of its source
// element) go before the SDAI session, so that the next run starts from the
// memory this one started from.
void SchemaSyncBenchEnd() {
  ZYLSymbolicLink::RemoveAll();
  SdaiSession::ResetForTests();
}

ZYLFormat* SchemaSyncBenchFormat() { return ZYLFormat::GetRegisteredFormat("SYNC_TEST"); }

SdaiAppInstance* SchemaSyncBenchNew(SdaiModel* iModel, const char* iEntity) {
  SdaiAppInstance* instance = iModel->GetEntityDefinition(iEntity)->CreateEntityInstance(iModel);
  ZYLSDMGenerateUUID(instance);
  return instance;
}

// The source model of n elements; its PART elements as objects.
SdaiModel* SchemaSyncBenchSource(SdaiRepo* iRepo, int n, ZYLListValZYLBaseUnknown_var* oParts) {
  SdaiModel* model = iRepo->CreateModel("SOURCE", "SYNC_TEST");
  for (int g = 0; g < n / SchemaSyncBenchGroup; ++g) {
    SdaiAppInstance* required = SchemaSyncBenchNew(model, "PIECE");
    required->PutAttr("label", SdaiPrimitiveH(("piece " + std::to_string(g)).c_str()));
    SdaiAppInstance* optional = SchemaSyncBenchNew(model, "PIECE");
    SdaiAppInstance* first = SchemaSyncBenchNew(model, "PART");
    first->PutAttr("name", SdaiPrimitiveH(("part " + std::to_string(g)).c_str()));
    first->PutAttr("needs", SDMInstanceValue(required));
    first->PutAttr("maybe", SDMInstanceValue(optional));
    first->CreateAggrInstance("parts")->AddMember(SDMInstanceValue(optional));
    SdaiAppInstance* second = SchemaSyncBenchNew(model, "PART");
    second->PutAttr("needs", SDMInstanceValue(required));
    if (oParts) {
      for (SdaiAppInstance* part : {first, second})
        oParts->Append(ZYLBaseUnknown_var(SDMBindTypedInterface(part, "ZYLImplementationSDM"), ZYLAdopt));
    }
  }
  return model;
}

ZYLBaseUnknown_var SchemaSyncBenchContainer(SdaiModel* iModel) {
  return ZYLBaseUnknown_var(SDMBindTypedInterface(iModel, "ZYLIContainer"), ZYLAdopt);
}

void SchemaSyncBenchListAndBind(benchmark::State& state) {
  SdaiRepo* repo = SchemaSyncBenchRepo();
  SdaiModel* model = SchemaSyncBenchSource(repo, static_cast<int>(state.range(0)), nullptr);
  auto listAndBind = [model]() {
    std::unique_ptr<SDMInstanceSet> set = SdaiBoundaryConvert(model, nullptr);
    int bound = 0;
    for (const SdaiPrimitiveH& member : set->Members()) {
      auto* instance = dynamic_cast<SdaiAppInstance*>(member.GetInstance());
      ZYLBaseUnknown_var object(SDMBindTypedInterface(instance, "ZYLImplementationSDM"), ZYLAdopt);
      if (object) ++bound;
    }
    return bound;
  };
  // One pass outside the timing makes the adapters: every size is timed
  // warm, not only the one that runs many iterations.
  benchmark::DoNotOptimize(listAndBind());
  for (auto _ : state) benchmark::DoNotOptimize(listAndBind());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  SchemaSyncBenchEnd();
}

// The chosen elements copied into a new target model as the clipboard does.
void SchemaSyncBenchCopyAll(benchmark::State& state) {
  SdaiRepo* repo = SchemaSyncBenchRepo();
  ZYLListValZYLBaseUnknown_var parts;
  SdaiModel* source = SchemaSyncBenchSource(repo, static_cast<int>(state.range(0)), &parts);
  ZYLFormat* format = SchemaSyncBenchFormat();
  ZYLICutAndPastable_var from(SDMBindTypedInterface(source, "ZYLICutAndPastable"), ZYLAdopt);
  int round = 0;
  // One copy into a fresh target; the target made before and the models
  // dropped after are not timed (nothing is without iState).
  auto copyAll = [&](benchmark::State* iState) {
    if (iState) iState->PauseTiming();
    SdaiModel* target = repo->CreateModel(("TARGET" + std::to_string(++round)).c_str(), "SYNC_TEST");
    ZYLICutAndPastable_var to(SDMBindTypedInterface(target, "ZYLICutAndPastable"), ZYLAdopt);
    if (iState) iState->ResumeTiming();
    ZYLListValZYLBaseUnknown_var boundary;
    from->BoundaryExtract(boundary, &parts, format);
    ZYLBaseUnknown_var extract = from->Extract(boundary, format);
    ZYLICutAndPastable_var tempo(extract);
    ZYLListValZYLBaseUnknown_var all;
    tempo->BoundaryExtract(all, nullptr, format);
    ZYLListValZYLBaseUnknown_var pasted = to->Paste(all, nullptr, format);
    benchmark::DoNotOptimize(pasted.Size());
    if (iState) iState->PauseTiming();
    SdaiModel* tempoModel = SdaiContainerConvert(nullptr, extract);
    pasted = ZYLListValZYLBaseUnknown_var();
    all = ZYLListValZYLBaseUnknown_var();
    boundary = ZYLListValZYLBaseUnknown_var();
    tempo = NULL_var;
    extract = NULL_var;
    to = NULL_var;
    if (tempoModel) tempoModel->Repo()->DeleteModel(tempoModel);
    repo->DeleteModel(target);
    if (iState) iState->ResumeTiming();
  };
  // The first copy of an element makes the symbolic link that its copies'
  // proxies name, later copies find it: one copy outside the timing, so
  // that every size is timed warm, not only the one that runs many
  // iterations.
  copyAll(nullptr);
  for (auto _ : state) copyAll(&state);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  from = NULL_var;
  parts = ZYLListValZYLBaseUnknown_var();
  SchemaSyncBenchEnd();
}

// A synchroniser naming every PART (its first run, made by SetCache, is not
// timed), then run twice: every extracted element matches its copy.
void SchemaSyncBenchSynchroniseTwice(benchmark::State& state) {
  SdaiRepo* repo = SchemaSyncBenchRepo();
  ZYLListValZYLBaseUnknown_var parts;
  SdaiModel* source = SchemaSyncBenchSource(repo, static_cast<int>(state.range(0)), &parts);
  SdaiModel* target = repo->CreateModel("TARGET", "SYNC_TEST");
  ZYLBaseUnknown_var sourceContainer = SchemaSyncBenchContainer(source);
  ZYLBaseUnknown_var targetContainer = SchemaSyncBenchContainer(target);
  ZYLILocatorSet_var set(CreateLocatorSet(sourceContainer), ZYLAdopt);
  for (int i = 1; i <= parts.Size(); ++i) set->AddRelativeReference(parts[i]);
  ZYLBaseUnknown_var synchro(CreateDynamicDataSynchro(targetContainer), ZYLAdopt);
  ZYLILinkDataCache_var cache(synchro);
  if (!cache || !cache->SetCache(set, 0, SchemaSyncBenchFormat(), targetContainer)) {
    state.SkipWithError("the synchroniser could not be set up");
    return;
  }
  ReleaseLocatorSet(set);
  set = NULL_var;
  const int32_t copies = target->InstanceCount();
  for (auto _ : state) {
    int runs = cache->Update();
    runs += cache->Update();
    benchmark::DoNotOptimize(runs);
  }
  if (target->InstanceCount() != copies) state.SkipWithError("a run made new copies");
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
  cache = NULL_var;
  synchro = NULL_var;
  sourceContainer = targetContainer = NULL_var;
  parts = ZYLListValZYLBaseUnknown_var();
  SchemaSyncBenchEnd();
}

}  // namespace

BENCHMARK(SchemaSyncBenchListAndBind)
    ->Arg(SchemaSyncBenchSmall)
    ->Arg(SchemaSyncBenchLarge)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(SchemaSyncBenchMinSeconds);
BENCHMARK(SchemaSyncBenchCopyAll)
    ->Arg(SchemaSyncBenchSmall)
    ->Arg(SchemaSyncBenchLarge)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(SchemaSyncBenchMinSeconds);
BENCHMARK(SchemaSyncBenchSynchroniseTwice)
    ->Arg(SchemaSyncBenchSmall)
    ->Arg(SchemaSyncBenchLarge)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(SchemaSyncBenchMinSeconds);

BENCHMARK_MAIN();
