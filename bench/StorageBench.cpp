// The compound files of the system base: a commit of 1,000 streams of 64 KiB
// (each in its own storage) and the reading of all of them back, beside
// libgsf reading the same file when it is installed; and, apart, what a
// writer adds to each commit for its safety (the lock taken at the open, the
// search for temporaries of killed writers, the sync of the folder).
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ZYLFileReplace.h"
#include "ZYLStorage.h"
#include "ZYLStream.h"

#ifdef ZYL_BENCH_GSF
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>
#endif

namespace {

constexpr int kStreams = 1000;
constexpr size_t kStreamSize = 64 * 1024;

std::string BenchPath() {
  return (std::filesystem::temp_directory_path() / ("zylstgbench_" + std::to_string(::getpid()) + ".stg")).string();
}

void Check(bool ok) {
  if (!ok) std::abort();
}

void WriteFile(const std::string& path) {
  const std::vector<uint8_t> data(kStreamSize, 0x5A);
  ZYLStorage* root = nullptr;
  Check(ZYLStorage::OpenRootStg(path.c_str(), ZYLStgModeWrite | ZYLStgModeCreate, root) == S_OK);
  for (int i = 0; i < kStreams; ++i) {
    ZYLStorage* sub = nullptr;
    Check(root->OpenStorage(("c" + std::to_string(i)).c_str(), ZYLStgModeWrite, sub) == S_OK);
    ZYLStream* s = nullptr;
    Check(sub->OpenStream("data", ZYLStgModeWrite, s) == S_OK);
    uint32_t done = 0;
    Check(s->Write(data.data(), static_cast<uint32_t>(data.size()), &done) == S_OK);
    s->Close();
    sub->Close(0);
  }
  Check(root->Commit() == S_OK);
  root->Close(0);
}

void BM_CommitThousandStreams(benchmark::State& state) {
  const std::string path = BenchPath();
  for (auto _ : state) WriteFile(path);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kStreams * kStreamSize);
  std::filesystem::remove(path);
}
BENCHMARK(BM_CommitThousandStreams)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReadThousandStreams(benchmark::State& state) {
  const std::string path = BenchPath();
  WriteFile(path);
  std::vector<uint8_t> buffer(kStreamSize);
  for (auto _ : state) {
    ZYLStorage* root = nullptr;
    Check(ZYLStorage::OpenRootStg(path.c_str(), ZYLStgModeRead, root) == S_OK);
    for (int i = 0; i < kStreams; ++i) {
      ZYLStorage* sub = nullptr;
      Check(root->OpenStorage(("c" + std::to_string(i)).c_str(), ZYLStgModeRead, sub) == S_OK);
      ZYLStream* s = nullptr;
      Check(sub->OpenStream("data", ZYLStgModeRead, s) == S_OK);
      uint32_t done = 0;
      Check(s->Read(buffer.data(), static_cast<uint32_t>(buffer.size()), &done) == S_OK && done == kStreamSize);
      s->Close();
      sub->Close(0);
    }
    root->Close(0);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kStreams * kStreamSize);
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadThousandStreams)->Unit(benchmark::kMillisecond)->Iterations(20);

#ifdef ZYL_BENCH_GSF
void BM_GsfReadThousandStreams(benchmark::State& state) {
  const std::string path = BenchPath();
  WriteFile(path);
  gsf_init();
  std::vector<uint8_t> buffer(kStreamSize);
  for (auto _ : state) {
    GsfInput* input = gsf_input_stdio_new(path.c_str(), nullptr);
    Check(input != nullptr);
    GsfInfile* ole = gsf_infile_msole_new(input, nullptr);
    Check(ole != nullptr);
    for (int i = 0; i < kStreams; ++i) {
      GsfInput* sub = gsf_infile_child_by_name(ole, ("c" + std::to_string(i)).c_str());
      Check(sub != nullptr);
      GsfInput* data = gsf_infile_child_by_name(GSF_INFILE(sub), "data");
      Check(data != nullptr && gsf_input_read(data, kStreamSize, buffer.data()) != nullptr);
      g_object_unref(data);
      g_object_unref(sub);
    }
    g_object_unref(ole);
    g_object_unref(input);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kStreams * kStreamSize);
  std::filesystem::remove(path);
}
BENCHMARK(BM_GsfReadThousandStreams)->Unit(benchmark::kMillisecond)->Iterations(20);
#endif

// What a writer adds to a commit: the lock, the search for stale
// temporaries and the sync of the folder after the rename.
void BM_WriterLockAndFolderSync(benchmark::State& state) {
  const std::string path = BenchPath();
  WriteFile(path);
  std::string dir, base;
  ZYLSplitFilePath(path, dir, base);
  for (auto _ : state) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    Check(fd >= 0 && ZYLLockForWriting(fd) == S_OK);
    benchmark::DoNotOptimize(ZYLRemoveStaleTemps(dir, base));
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Check(dirFd >= 0 && ::fsync(dirFd) == 0);
    ::close(dirFd);
    ::close(fd);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriterLockAndFolderSync)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
