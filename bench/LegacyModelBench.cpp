// The entity-model store with a model of N entities in N / 100 containers,
// each entity with a 2-word block and an identifier: build, list every
// container's members, find each entity by identifier, and write the model
// into a document's compound file and read it back through the test-support
// persistence plug-in. Each step should grow linearly with N.
//
// The lookup by identifier reads one 8-byte probe slot at a random place
// and the entry it names: the same instructions per lookup at both sizes,
// and while 10,000 entities' index stays in the cache, 100,000 entities'
// does not.
// Beside it, std::unordered_map from the 16-byte identifier to the entity
// (hashed alike) answers the same lookups over the same model, so that the
// growth of the two can be compared in one run.
#include "FakeStoredDocument.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocumentServices.h"
#include "ZYLMOBuilders.h"
#include "ZYLMOContainer.h"
#include "ZYLMOModel.h"
#include "ZYLMOModelStream.h"
#include "ZYLMORoutines.h"
#include "ZYLMOTestPlugIn.h"
#include "ZYLMOUuidIndex.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"
#include "ZYLUuid.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kPerContainer = 100;

struct BuiltModel {
  ZYLMOModel* model = nullptr;
  std::vector<ZYLMOEntity*> containers;
  std::vector<std::array<uint8_t, 16>> ids;
};

BuiltModel Build(int iEntities) {
  BuiltModel built;
  int error = 0;
  ZYLMOEntity* root = ZYLMOContainer::Create(nullptr, error, nullptr, "BenchRoot", 0, nullptr, 3, 46, nullptr);
  built.model = root->IsOfModel();
  const ZYLMOWord block[2] = {0x0123456789ABCDEFull, 0xFEDCBA9876543210ull};
  built.ids.reserve(static_cast<size_t>(iEntities));
  for (int c = 0; c < iEntities / kPerContainer; ++c) {
    ZYLMOEntity* container = ZYLMOContainer::Create(root, error, nullptr, "BenchCont", 0, nullptr, 3, 46, nullptr);
    built.containers.push_back(container);
    for (int i = 0; i < kPerContainer; ++i) {
      ZYLMOEntity* e = ZYLMOBuildEntity(container, 130, 0, "element");
      e->DataDefine(ZYLMOBlockContainerStream, 2, block, error, 0);
      std::array<uint8_t, 16> id;
      getuuid(id.data());
      e->SetUUID(id.data());
      built.ids.push_back(id);
    }
  }
  return built;
}

void BM_Build(benchmark::State& state) {
  for (auto _ : state) {
    BuiltModel built = Build(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(built.model);
    state.PauseTiming();
    ZYLMOModel::DeleteAll();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Build)->Arg(10000)->Arg(100000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

void BM_ListMembers(benchmark::State& state) {
  BuiltModel built = Build(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int64_t count = 0;
    for (ZYLMOEntity* c : built.containers) {
      int end = 0;
      for (ZYLMOEntity* m = c->NextMember(nullptr, ZYLMOWalkLive, end); m && !end;
           m = c->NextMember(m, ZYLMOWalkLive, end))
        ++count;
    }
    if (count != state.range(0)) std::abort();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  ZYLMOModel::DeleteAll();
}
BENCHMARK(BM_ListMembers)->Arg(10000)->Arg(100000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

void BM_UuidLocate(benchmark::State& state) {
  BuiltModel built = Build(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ZYLMOEntity* found[1];
    for (const auto& id : built.ids)
      if (ZYLMOEntity::UUID_locate(id.data(), found, 1) != 1) std::abort();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  ZYLMOModel::DeleteAll();
}
BENCHMARK(BM_UuidLocate)->Arg(10000)->Arg(100000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

struct UuidPeerHash {
  size_t operator()(const ZYLMOUuidIndex::Key& iKey) const { return static_cast<size_t>(ZYLMOUuidIndex::Hash(iKey)); }
};

void BM_UuidLocatePeer(benchmark::State& state) {
  BuiltModel built = Build(static_cast<int>(state.range(0)));
  std::unordered_map<ZYLMOUuidIndex::Key, ZYLMOEntity*, UuidPeerHash> byId;
  for (const auto& id : built.ids) {
    ZYLMOEntity* found[1];
    if (ZYLMOEntity::UUID_locate(id.data(), found, 1) != 1) std::abort();
    byId.emplace(id, found[0]);
  }
  for (auto _ : state) {
    for (const auto& id : built.ids)
      if (byId.find(id) == byId.end()) std::abort();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  ZYLMOModel::DeleteAll();
}
BENCHMARK(BM_UuidLocatePeer)->Arg(10000)->Arg(100000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// The model packed into its stream form and read back in memory (the part
// of the write and read that is the store's own).
void BM_EncodeAndDecode(benchmark::State& state) {
  BuiltModel built = Build(static_cast<int>(state.range(0)));
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    if (ZYLMOEncodeModel(built.model, bytes) != 0) std::abort();
    ZYLMOModel* back = nullptr;
    if (ZYLMODecodeModel(bytes.data(), bytes.size(), back) != 0) std::abort();
    state.PauseTiming();
    delete back;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
  ZYLMOModel::DeleteAll();
}
BENCHMARK(BM_EncodeAndDecode)->Arg(10000)->Arg(100000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// Writes the model into a document file and reads it back, as the document
// drivers do around gimwrite and gimread.
void BM_WriteAndReadBack(benchmark::State& state) {
  ZYLMOTestPlugIn plugIn(nullptr, nullptr);
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zylmobench_" + std::to_string(::getpid()) + ".ZYLStoredPart"))
                               .string();
  ZYLSession* session = nullptr;
  Create_Session("bench", session);
  BuiltModel built = Build(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ZYLDocument* document = nullptr;
    ZYLDocumentServices::New("ZYLStoredPart", document);
    ZYLStorageManager* manager = ZYLStorageManager::CreateStorageManager(GetFileName(path.c_str()));
    document->storageName(path.c_str());
    int error = 0;
    if (FAILED(manager->InitSaveOperation(document, 0, 1))) std::abort();
    gimwrite(path.c_str(), built.model, error);
    if (error != 0 || FAILED(manager->EndOfSaveOperation(0))) std::abort();
    manager->remove();

    ZYLDocument* reader = nullptr;
    ZYLDocumentServices::New("ZYLStoredPart", reader);
    manager = ZYLStorageManager::CreateStorageManager(GetFileName(path.c_str()));
    ZYLMOEntity* top = nullptr;
    if (FAILED(manager->InitLoadOperation(reader))) std::abort();
    gimread(path.c_str(), top, error);
    if (!top || top->IsOfModel()->EntityCount() != built.model->EntityCount()) std::abort();
    manager->EndOfLoadOperation();
    manager->remove();
    state.PauseTiming();
    gimdel(top->IsOfModel(), error);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  ZYLMOModel::DeleteAll();
  Delete_Session("bench");
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteAndReadBack)->Arg(10000)->Arg(100000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
