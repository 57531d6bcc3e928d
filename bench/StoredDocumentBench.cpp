// Writes a document with 1,000 containers of 64 KiB each into a compound
// file and reads it back in a fresh session, every container loaded.
#include "FakeStoredDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// Both benchmarks go through one helper that builds, saves and closes the document, so the save
// time includes filling the containers. The open benchmark saves once before its loop, then opens
// that file in a new session on each pass. Every session is named "bench" and is deleted before
// the next is created.
constexpr int kContainers = 1000;
constexpr size_t kPayload = 64 * 1024;

std::string BenchPath() {
  // The process id keeps two simultaneous runs from sharing a file.
  return (std::filesystem::temp_directory_path() / ("zylbench_" + std::to_string(::getpid()) + ".ZYLStoredPart"))
      .string();
}

void SaveDocument(const std::string& iPath) {
  ZYLSession* session = nullptr;
  Create_Session("bench", session);
  ZYLDocument* document = nullptr;
  ZYLDocumentServices::New("ZYLStoredPart", document);
  FakeCompound* compound = FakeCompoundOf(document);
  for (int i = 0; i < kContainers; ++i) {
    FakeAppContainer* c = compound->Add(ZYLUuid(), ("Cont" + std::to_string(i)).c_str());
    // The fill letter repeats every 26 containers: container 27 gets 'b', since 27 % 26 is 1.
    c->_payload.assign(kPayload, static_cast<char>('a' + i % 26));
  }
  if (ZYLDocumentServices::SaveAs(document, iPath.c_str(), "", 0) != S_OK) std::abort();
  Delete_Session("bench");
}

void BM_SaveDocument(benchmark::State& state) {
  const std::string path = BenchPath();
  for (auto _ : state) SaveDocument(path);
  // Counts payload only: 1000 * 65,536 = 65,536,000 bytes per iteration.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kContainers * kPayload);
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenDocumentLoadingEveryContainer(benchmark::State& state) {
  const std::string path = BenchPath();
  SaveDocument(path);
  for (auto _ : state) {
    ZYLSession* session = nullptr;
    Create_Session("bench", session);
    // Set before the open and put back to 0 within each pass, so the mode does not outlast it.
    ZYLStorageManager::SetLoadMode(1);
    ZYLDocument* document = nullptr;
    if (ZYLDocumentServices::Open(path.c_str(), document) != S_OK) std::abort();
    benchmark::DoNotOptimize(FakeCompoundOf(document)->_members.size());
    ZYLStorageManager::SetLoadMode(0);
    Delete_Session("bench");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kContainers * kPayload);
  std::filesystem::remove(path);
}
BENCHMARK(BM_OpenDocumentLoadingEveryContainer)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
