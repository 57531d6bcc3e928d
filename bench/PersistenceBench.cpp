// Previous-generation models of 100,000 and 1,000,000 words written and read
// back through the persistence plug-in in each layout: document streams (a
// compound file's document storage, committed), a roll (written during a
// document's save and read during its load), a model file, an in-storage
// stream; beside them, libgsf writing the same four document streams into a
// compound file (when its development files are installed), and the bare
// copies an in-storage round trip cannot do without, as a reference for what
// the machine's memory allows at each size.
#include "FakeStoredDocument.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLFileBytes.h"
#include "ZYLFileReplace.h"
#include "ZYLMOContainer.h"
#include "ZYLMOEnable.h"
#include "ZYLMOEntity.h"
#include "ZYLMOModel.h"
#include "ZYLOpenStorages.h"
#include "ZYLStorage.h"
#include "ZYLStorageManager.h"
#include "ZYLStream.h"

#include <benchmark/benchmark.h>

#include "BenchKeptHeap.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#ifdef ZYL_BENCH_GSF
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#endif

namespace {
// Every size runs warm (see BenchKeptHeap.h).
[[maybe_unused]] const bool kPersistenceBenchHeapKept = BenchKeepFreedMemory();

constexpr int kWordsPerElement = 1000;
constexpr int kContainerSecondary = 46;
constexpr int kOlderGeneration = 3;

// The benchmark's scratch folder: made on first use, removed with every
// file the layouts left in it when the program ends.
class ScratchFolder {
 public:
  ScratchFolder() = default;
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }
  const std::string& Path() {
    if (_path.empty()) {
      char pattern[] = "/tmp/zylbenchpersistXXXXXX";
      if (mkdtemp(pattern)) _path = pattern;
    }
    return _path;
  }

 private:
  std::string _path;
};

std::string Folder() {
  static ScratchFolder folder;
  return folder.Path();
}

// A model of about iWords data words: elements of kWordsPerElement words.
ZYLMOModel* NewModel(int64_t iWords) {
  int error = 0;
  ZYLMOEntity* root =
      ZYLMOContainer::Create(nullptr, error, nullptr, "BenchRoot", 0, nullptr, kOlderGeneration, kContainerSecondary, nullptr);
  ZYLMOModel* model = root->IsOfModel();
  std::vector<ZYLMOWord> words(kWordsPerElement);
  for (int w = 0; w < kWordsPerElement; ++w) words[static_cast<size_t>(w)] = static_cast<ZYLMOWord>(w * 2654435761u);
  for (int64_t n = 0; n < iWords / kWordsPerElement; ++n) {
    ZYLMOEntity* e = model->AddEntity(root, 40, 0, "ZYLElement", "ZYLElement", error);
    e->DataDefine(1, kWordsPerElement, words.data(), error, 0);
  }
  return model;
}

std::string NewDocumentFile(const std::string& iPath) {
  ZYLStorage* root = nullptr;
  ZYLStorage::OpenRootStg(iPath.c_str(), 2, root);
  ZYLStorage* document = nullptr;
  root->OpenStorage("ZYLMO1", 2, document);
  document->Close(0);
  root->Commit();
  root->Close(0);
  return iPath;
}

enum Layout { kDocument, kRoll, kModelFile, kInStorage };

// The document operation a roll is written or read in, as the roll drivers
// run it: a save that writes the roll storage, or a load; ended, its
// storage manager and document removed, when it goes out of scope.
class RollOperation {
 public:
  enum Kind { kSave, kLoad };
  RollOperation(const std::string& iPath, Kind iKind) : _kind(iKind) {
    ZYLDocumentServices::New("ZYLStoredPart", _document);
    _manager = _document ? ZYLStorageManager::CreateStorageManager(GetFileName(iPath.c_str())) : nullptr;
    if (!_manager) return;
    if (_kind == kSave) {
      _manager->SetRollFilePath(GetFileName(iPath.c_str()));
      _document->storageName(iPath.c_str());
      _ok = SUCCEEDED(_manager->InitSaveOperation(_document, 1, 1));
    } else {
      _ok = SUCCEEDED(_manager->InitLoadOperation(_document));
    }
  }
  RollOperation(const RollOperation&) = delete;
  RollOperation& operator=(const RollOperation&) = delete;
  ~RollOperation() {
    if (_manager) {
      if (_ok && _kind == kSave && FAILED(_manager->EndOfSaveOperation(1))) _manager->StandardEndOperation(0, 1);
      if (_ok && _kind == kLoad) _manager->StandardEndOperation(0, 0);
      _manager->remove();
    }
    if (_document) ZYLDocumentServices::Remove(_document);
  }
  bool Ok() const { return _ok; }

 private:
  Kind _kind;
  ZYLDocument* _document = nullptr;
  ZYLStorageManager* _manager = nullptr;
  bool _ok = false;
};

void RunLayout(benchmark::State& state, Layout iLayout) {
  ZYLMODataPlug* plug = GetDataPlug();
  ZYLMOModel* model = NewModel(state.range(0));
  std::string name;
  ZYLStorage* host = nullptr;
  uint32_t number = 0;
  if (iLayout == kDocument) name = NewDocumentFile(Folder() + "/bench.ZYLPart");
  if (iLayout == kRoll) name = Folder() + "/bench.ZYLStoredPart";
  if (iLayout == kModelFile) name = Folder() + "/bench.model";
  if (iLayout == kInStorage) {
    ZYLStorage::OpenRootStg((Folder() + "/host.stg").c_str(), 2, host);
    number = ZYLRegisterOpenStorage(host);
    char text[32];
    std::snprintf(text, sizeof text, "ISTO:%x/bench.model", number);
    name = text;
  }
  const int roll = iLayout == kRoll ? 1 : 0;
  for (auto _ : state) {
    int error = 0;
    {
      std::optional<RollOperation> save;
      if (roll) save.emplace(name, RollOperation::kSave);
      if ((save && !save->Ok()) || plug->ZYLMOModelWrite(model, name.c_str(), 60, 2, 2, error, roll) != 0)
        state.SkipWithError("write failed");
    }
    ZYLMOModel* read = nullptr;
    {
      std::optional<RollOperation> load;
      if (roll) load.emplace(name, RollOperation::kLoad);
      if ((load && !load->Ok()) || plug->ZYLMOModelRead(name.c_str(), read, error, roll) != 0)
        state.SkipWithError("read failed");
    }
    delete read;
  }
  if (host) {
    ZYLWithdrawOpenStorage(number);
    host->Close(0);
  }
  ZYLMOModel::DeleteAll();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WriteReadDocumentStreams(benchmark::State& state) { RunLayout(state, kDocument); }
void BM_WriteReadRoll(benchmark::State& state) { RunLayout(state, kRoll); }
void BM_WriteReadModelFile(benchmark::State& state) { RunLayout(state, kModelFile); }
void BM_WriteReadInStorage(benchmark::State& state) { RunLayout(state, kInStorage); }
BENCHMARK(BM_WriteReadDocumentStreams)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteReadRoll)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteReadModelFile)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteReadInStorage)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The least memory work of one in-storage round trip at the same size, with
// buffers that live as the layout's do: the model's 8 x N bytes copied into
// an area kept from one write to the next (packing refills the model's own
// area), written with one positioned write into a temporary beside a storage
// file of the scratch folder (where an uncommitted stream of the storage
// lands, over the same bytes each time once the file holds them), and read
// back with one positioned read into an area taken and given back per round
// (as a read model takes its area, unfilled, and a deleted one gives it
// back). What BM_WriteReadInStorage adds to this row is the layout's own
// cost; what this row grows by from the small size to the large one is the
// machine's (caches and memory bandwidth), which no layout can avoid.
class ScratchTemp {
 public:
  ScratchTemp() {
    HRESULT hr = S_OK;
    _fd = ZYLMakeTempFile(Folder(), "host.stg", _name, hr);
  }
  ScratchTemp(const ScratchTemp&) = delete;
  ScratchTemp& operator=(const ScratchTemp&) = delete;
  ~ScratchTemp() {
    if (_fd < 0) return;
    ::close(_fd);
    ::unlink(_name.c_str());
  }
  int Fd() const { return _fd; }

 private:
  int _fd = -1;
  std::string _name;
};

void BM_SameBytesCopied(benchmark::State& state) {
  // Where the storage puts a stream's first sector: past the header's.
  constexpr uint64_t kFirstSectorAt = 512;
  const size_t words = static_cast<size_t>(state.range(0));
  const std::vector<ZYLMOWord> model(words, static_cast<ZYLMOWord>(2654435761u));
  ZYLMOArea packed(words);
  ScratchTemp file;
  if (file.Fd() < 0) state.SkipWithError("no temporary file");
  const size_t bytes = words * sizeof(ZYLMOWord);
  for (auto _ : state) {
    std::copy(model.begin(), model.end(), packed.begin());
    if (FAILED(ZYLWriteFileBytes(file.Fd(), kFirstSectorAt, packed.data(), bytes))) state.SkipWithError("write failed");
    ZYLMOArea back;
    back.resize(words);
    if (FAILED(ZYLReadFileBytes(file.Fd(), kFirstSectorAt, back.data(), bytes))) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(back.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SameBytesCopied)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The four document streams alone, written by the compound storage and by
// libgsf: the work the document layout hands to its storage.
void BM_FourStreamsStorage(benchmark::State& state) {
  const std::vector<uint8_t> data(static_cast<size_t>(state.range(0)) * 8, 0x5A);
  const std::vector<uint8_t> small(1540, 1);
  const std::string path = Folder() + "/four.stg";
  for (auto _ : state) {
    ZYLStorage* root = nullptr;
    ZYLStorage::OpenRootStg(path.c_str(), 2 | ZYLStgModeCreate, root);
    ZYLStorage* document = nullptr;
    root->OpenStorage("ZYLMO1", 2, document);
    for (const char* s : {"Format", "GesToler", "Indexe", "Data"}) {
      ZYLStream* stream = nullptr;
      document->CreateStream(s, stream);
      const bool big = s[0] == 'D';
      uint32_t done = 0;
      stream->Write(big ? data.data() : small.data(), static_cast<uint32_t>(big ? data.size() : small.size()), &done);
      stream->Close();
    }
    document->Close(0);
    root->Commit();
    root->Close(0);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FourStreamsStorage)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

#ifdef ZYL_BENCH_GSF
void BM_FourStreamsGsf(benchmark::State& state) {
  gsf_init();
  const std::vector<uint8_t> data(static_cast<size_t>(state.range(0)) * 8, 0x5A);
  const std::vector<uint8_t> small(1540, 1);
  const std::string path = Folder() + "/four.gsf";
  for (auto _ : state) {
    GsfOutput* output = gsf_output_stdio_new(path.c_str(), nullptr);
    GsfOutfile* ole = gsf_outfile_msole_new(output);
    g_object_unref(output);
    GsfOutput* document = gsf_outfile_new_child(ole, "ZYLMO1", TRUE);
    for (const char* s : {"Format", "GesToler", "Indexe", "Data"}) {
      GsfOutput* stream = gsf_outfile_new_child(GSF_OUTFILE(document), s, FALSE);
      const bool big = s[0] == 'D';
      gsf_output_write(stream, big ? data.size() : small.size(), big ? data.data() : small.data());
      gsf_output_close(stream);
      g_object_unref(stream);
    }
    gsf_output_close(document);
    g_object_unref(document);
    gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FourStreamsGsf)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
#endif
}  // namespace

BENCHMARK_MAIN();
