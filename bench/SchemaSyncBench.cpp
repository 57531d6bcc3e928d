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
#include "ZYLDynamicDataSynchro.h"
#include "ZYLFormat.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMLinks.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

namespace {

constexpr int SchemaSyncBenchSmall = 10000;
constexpr int SchemaSyncBenchLarge = 100000;
constexpr int SchemaSyncBenchGroup = 4;
// Long enough for several iterations at the larger size too.
constexpr double SchemaSyncBenchMinSeconds = 3.0;

// PART (an optional name, a required PIECE needs, an optional PIECE maybe,
// a list of PIECE parts) and PIECE (an optional label), both KVQ_Entity, in
// a schema that declares the synchronisation entities it holds.
const char* const SchemaSyncBenchDefinitions[] = {
    "Schema(SYNC_BENCH)",
    "Entity(KVQ_OID,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(oid)",
    "Entity(KVQ_ExternalLocation,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(location)",
    "Entity(KVQ_Entity,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(ExternalAdress)", "ExplicitAttr(DeriveFrom)",
    "Entity(KVQ_ProxyEntity,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(LinkTo)",
    "Entity(KVQ_Synchro,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(FromContainer)",
    "ExplicitAttr(FromExternal)", "ListType(#6,-1,-1,DUPL)", "ExplicitAttr(FromFormat)", "ExplicitAttr(Automatic)",
    "ExplicitAttr(ToContainer)", "ExplicitAttr(ToInternal)", "ListType(#6,-1,-1,DUPL)",
    "Entity(PART,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(name)", "ExplicitAttr(needs)",
    "ExplicitAttr(maybe)", "ExplicitAttr(parts)", "ListType(#26,-1,-1,DUPL)",
    "Entity(PIECE,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(label)"};
const char* const SchemaSyncBenchStructures[] = {
    "#1.SchemaVersionRelease(1,0)", "#1.InteroperableSchemas(KVQ_SynchronizableEntity)",
    "#3.ExplAttrInfos(BinaryType(16,FIXED),REQ)", "#2.Attributes(#3)", "#5.ExplAttrInfos(BinaryType,REQ)",
    "#4.Attributes(#5)", "#7.ExplAttrInfos(#2,OPT)", "#8.ExplAttrInfos(#6,OPT)", "#6.Attributes(#7,#8)",
    "#9.Supertypes(#6)", "#10.ExplAttrInfos(#4,REQ)", "#9.Attributes(#10)", "#12.ExplAttrInfos(#6,OPT)",
    "#13.ExplAttrInfos(#14,REQ)", "#15.ExplAttrInfos(StringType,REQ)", "#16.ExplAttrInfos(BooleanType,REQ)",
    "#17.ExplAttrInfos(#6,OPT)", "#18.ExplAttrInfos(#19,REQ)", "#11.Attributes(#12,#13,#15,#16,#17,#18)",
    "#20.Supertypes(#6)", "#21.ExplAttrInfos(StringType,OPT)", "#22.ExplAttrInfos(#26,REQ)",
    "#23.ExplAttrInfos(#26,OPT)", "#24.ExplAttrInfos(#25,OPT)", "#20.Attributes(#21,#22,#23,#24)",
    "#26.Supertypes(#6)", "#27.ExplAttrInfos(StringType,OPT)", "#26.Attributes(#27)",
    "#1.Entities(#2,#4,#6,#9,#11,#20,#26)"};

void SchemaSyncBenchQuiet(int32_t, const char*) {}

SdaiPrimitiveH SchemaSyncBenchValue(SdaiAppInstance* iInstance) {
  return SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(iInstance));
}

// A fresh session with the schema and its formats; a new repository for
// the models of one benchmark.
SdaiRepo* SchemaSyncBenchRepo() {
  SdaiSession::ResetForTests();
  SdaiErrorEvent::SetErrorHandler(&SchemaSyncBenchQuiet);
  KVQ_SynchronizableEntityReady();
  SdaiDictionaryRepo* dictionary = SdaiDictionaryRepo::TheOne();
  if (!dictionary->FindSchema("SYNC_BENCH"))
    dictionary->RestoreSchema(std::size(SchemaSyncBenchDefinitions), SchemaSyncBenchDefinitions,
                              std::size(SchemaSyncBenchStructures), SchemaSyncBenchStructures, 1, 1);
  LinkBindNativeFormat();
  SDMBindNativeFormat(ZYLUnicodeString("SYNC_BENCH"));
  return SdaiSession::OpenSession()->OpenVolatileModelRepo("BENCH");
}

ZYLFormat* SchemaSyncBenchFormat() { return ZYLFormat::GetRegisteredFormat("SYNC_BENCH"); }

SdaiAppInstance* SchemaSyncBenchNew(SdaiModel* iModel, const char* iEntity) {
  SdaiAppInstance* instance = iModel->GetEntityDefinition(iEntity)->CreateEntityInstance(iModel);
  ZYLSDMGenerateUUID(instance);
  return instance;
}

// The source model of n elements; its PART elements as objects.
SdaiModel* SchemaSyncBenchSource(SdaiRepo* iRepo, int n, ZYLListValZYLBaseUnknown_var* oParts) {
  SdaiModel* model = iRepo->CreateModel("SOURCE", "SYNC_BENCH");
  for (int g = 0; g < n / SchemaSyncBenchGroup; ++g) {
    SdaiAppInstance* required = SchemaSyncBenchNew(model, "PIECE");
    required->PutAttr("label", SdaiPrimitiveH(("piece " + std::to_string(g)).c_str()));
    SdaiAppInstance* optional = SchemaSyncBenchNew(model, "PIECE");
    SdaiAppInstance* first = SchemaSyncBenchNew(model, "PART");
    first->PutAttr("name", SdaiPrimitiveH(("part " + std::to_string(g)).c_str()));
    first->PutAttr("needs", SchemaSyncBenchValue(required));
    first->PutAttr("maybe", SchemaSyncBenchValue(optional));
    first->CreateAggrInstance("parts")->AddMember(SchemaSyncBenchValue(optional));
    SdaiAppInstance* second = SchemaSyncBenchNew(model, "PART");
    second->PutAttr("needs", SchemaSyncBenchValue(required));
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
  SdaiSession::ResetForTests();
}

// The chosen elements copied into a new target model as the clipboard does.
void SchemaSyncBenchCopyAll(benchmark::State& state) {
  SdaiRepo* repo = SchemaSyncBenchRepo();
  ZYLListValZYLBaseUnknown_var parts;
  SdaiModel* source = SchemaSyncBenchSource(repo, static_cast<int>(state.range(0)), &parts);
  ZYLFormat* format = SchemaSyncBenchFormat();
  ZYLICutAndPastable_var from(SDMBindTypedInterface(source, "ZYLICutAndPastable"), ZYLAdopt);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SdaiModel* target = repo->CreateModel(("TARGET" + std::to_string(++round)).c_str(), "SYNC_BENCH");
    ZYLICutAndPastable_var to(SDMBindTypedInterface(target, "ZYLICutAndPastable"), ZYLAdopt);
    state.ResumeTiming();
    ZYLListValZYLBaseUnknown_var boundary;
    from->BoundaryExtract(boundary, &parts, format);
    ZYLBaseUnknown_var extract = from->Extract(boundary, format);
    ZYLICutAndPastable_var tempo(extract);
    ZYLListValZYLBaseUnknown_var all;
    tempo->BoundaryExtract(all, nullptr, format);
    ZYLListValZYLBaseUnknown_var pasted = to->Paste(all, nullptr, format);
    benchmark::DoNotOptimize(pasted.Size());
    state.PauseTiming();
    SdaiModel* tempoModel = SdaiContainerConvert(nullptr, extract);
    pasted = ZYLListValZYLBaseUnknown_var();
    all = ZYLListValZYLBaseUnknown_var();
    boundary = ZYLListValZYLBaseUnknown_var();
    tempo = NULL_var;
    extract = NULL_var;
    to = NULL_var;
    if (tempoModel) tempoModel->Repo()->DeleteModel(tempoModel);
    repo->DeleteModel(target);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  from = NULL_var;
  parts = ZYLListValZYLBaseUnknown_var();
  SdaiSession::ResetForTests();
}

// A synchroniser naming every PART (its first run, made by SetCache, is not
// timed), then run twice: every extracted element matches its copy.
void SchemaSyncBenchSynchroniseTwice(benchmark::State& state) {
  SdaiRepo* repo = SchemaSyncBenchRepo();
  ZYLListValZYLBaseUnknown_var parts;
  SdaiModel* source = SchemaSyncBenchSource(repo, static_cast<int>(state.range(0)), &parts);
  SdaiModel* target = repo->CreateModel("TARGET", "SYNC_BENCH");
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
  SdaiSession::ResetForTests();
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
    ->Iterations(2);
BENCHMARK(SchemaSyncBenchSynchroniseTwice)
    ->Arg(SchemaSyncBenchSmall)
    ->Arg(SchemaSyncBenchLarge)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

BENCHMARK_MAIN();
