// The generic document drivers: a document whose root holds its compound
// container (empty) and 1,000 model containers streaming 16 KiB each, saved with SaveDoc into a compound file
// and read back with LoadDoc into a fresh document (every container
// unstreamed from its block as it is listed).
#include "ZYLContainerAdhesion.h"
#include "ZYLDocument.h"
#include "ZYLMODocDrivers.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A container streaming a fixed block of bytes.
class BenchStreamCont : public ZYLContainerAdhesion {
  ZYLDeclareClass;

 public:
  HRESULT Stream(ZYLStreamArea*& oArea) override {
    // The size is narrowed to 32 bits, so a block has to stay under 4 GiB; the benchmark's 16 KiB
    // blocks are far below that.
    oArea = ZYLNewStreamArea(_bytes.data(), static_cast<uint32_t>(_bytes.size()));
    return 0;
  }
  HRESULT UnStream(ZYLStreamArea* iArea) override {
    const auto* bytes = static_cast<const uint8_t*>(iArea->Get());
    // The bytes are copied out of the area, so the container's content no longer depends on it
    // once this returns.
    _bytes.assign(bytes, bytes + iArea->length());
    return 0;
  }
  std::string _bytes;
};
ZYLImplementClass(BenchStreamCont, ZYLContainerAdhesion, ZYLDataExtension, "BenchStreamCont", "ObjectModelerExtBench");
ZYLBindInterface(ZYLIStream, BenchStreamCont);

// The session's link supervisor: nothing to recompute here.
class BenchSupervise : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT ManageLink() { return 0; }
  HRESULT ManageSaveForDesignInContext(ZYLBaseUnknown*, ZYLBaseUnknown*) { return 0; }
};
// The type named here is "ZYLSession", not the class's own name as for BenchStreamCont, so the
// supervisor is declared for the session's type.
ZYLImplementClass(BenchSupervise, ZYLBaseUnknown, ZYLDataExtension, "ZYLSession", "ObjectModelerExtBench");
ZYLBindInterface(ZYLISupervise, BenchSupervise);

namespace {

constexpr int kContainers = 1000;
constexpr size_t kStreamBytes = 16 * 1024;

void BM_SaveThenLoad(benchmark::State& state) {
  ZYLSession* session = nullptr;
  Create_Session("bench session", session);
  ZYLObject::DefType("BenchStreamCont", "ZYLContainer");
  ZYLObject::DefType("BenchRootCont", "ZYLContainer");
  // The process id in the folder's name keeps benchmarks running at the same time from overwriting
  // each other's file.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zylmoext_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "bench.BenchDoc").string();
  ZYLMOExtTestPlugIn plugIn;
  for (auto _ : state) {
    state.PauseTiming();
    ZYLDocument* document = ZYLDocument::Create("BenchDoc", "");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer("BenchRootCont", nullptr, 1, nullptr);
    document->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    for (int i = 0; i < kContainers; ++i) {
      ZYLMOPlug* plug = ZYLMOPlug::CreateContainer("BenchStreamCont", root, 1, nullptr);
      ZYLIStream_var stream(plug);
      // Filling goes through the implementation because the bytes are no part of the interface.
      // The cast keeps the low eight bits of i, so the fill repeats every 256 containers: 0, 256,
      // 512 and 768 all hold zero bytes.
      dynamic_cast<BenchStreamCont*>(stream->GetImpl(1))->_bytes.assign(kStreamBytes, static_cast<char>(i));
    }
    state.ResumeTiming();
    if (SaveDoc(path.c_str(), document) != 0) {
      state.SkipWithError("SaveDoc failed");
      break;
    }
    // Creating the empty target document falls inside the timed section, along with the save and
    // the load.
    ZYLDocument* fresh = ZYLDocument::Create("BenchDoc", "");
    if (LoadDoc(path.c_str(), fresh) != 0) {
      state.SkipWithError("LoadDoc failed");
      break;
    }
    state.PauseTiming();
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    // The timer has to run again before the loop comes round, since the next pass starts by
    // pausing it.
    state.ResumeTiming();
  }
  // The factor 2 counts each byte once saved and once loaded: 2 * 1,000 * 16,384 = 32,768,000
  // bytes an iteration, stream content only.
  state.SetBytesProcessed(state.iterations() * 2 * int64_t{kContainers} * int64_t{kStreamBytes});
  Delete_Session("bench session", 0, 0);
  std::error_code ec;
  // With the error code passed in, a failed removal is ignored rather than thrown.
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_SaveThenLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
