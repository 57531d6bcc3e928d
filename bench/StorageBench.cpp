// The compound files of the system base: a commit of 1,000 streams of 64 KiB
// (each in its own storage), a commit of one 200 MiB stream, and the reading
// of the 1,000 streams back, beside libgsf writing and reading the same when
// it is installed, and beside plain writes of the same bytes to the same disk
// (as dd with conv=fsync does: the commit syncs its file too, libgsf does
// not, so libgsf is also timed with a sync of its file after the write: the
// peer giving the same guarantee); the big streams' commits report the
// process's peak memory (run each alone with --benchmark_filter to read it),
// the largest one (3.5 GiB, when the disk has room) also after reading the
// stream back;
// and, apart, what a writer adds to each commit for its safety (the
// lock taken at the open, the search for temporaries of killed writers, the
// sync of the folder).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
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
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#endif

namespace {

constexpr int kStreams = 1000;
constexpr size_t kStreamSize = 64 * 1024;
constexpr size_t kBigSize = size_t{200} << 20;
constexpr size_t kGiBSize = size_t{1} << 30;
constexpr size_t kBigPiece = size_t{1} << 20;  // what the writer hands over per call

std::string BenchPath() {
  return (std::filesystem::temp_directory_path() / ("zylstgbench_" + std::to_string(::getpid()) + ".stg")).string();
}

// "c" and the number, built by appending (a literal in front of a string
// draws a false -Wrestrict warning from GCC 12).
std::string ChildName(int i) {
  std::string name(1, 'c');
  name += std::to_string(i);
  return name;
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
    Check(root->OpenStorage(ChildName(i).c_str(), ZYLStgModeWrite, sub) == S_OK);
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

// The process's peak resident memory so far, in MiB.
double PeakRssMiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Whether the temporary folder has room for twice `bytes` (the new file and
// the old one side by side), with a margin.
bool DiskHasRoom(uint64_t bytes) {
  struct statvfs fs {};
  if (::statvfs(std::filesystem::temp_directory_path().c_str(), &fs) != 0) return false;
  return static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize > 2 * bytes + (uint64_t{4} << 30);
}

// Reads the stream "big" of `path` through, a piece at a time.
void ReadBigStream(const std::string& path, uint64_t total) {
  std::vector<uint8_t> buffer(kBigPiece);
  ZYLStorage* root = nullptr;
  Check(ZYLStorage::OpenRootStg(path.c_str(), ZYLStgModeRead, root) == S_OK);
  ZYLStream* s = nullptr;
  Check(root->OpenStream("big", ZYLStgModeRead, s) == S_OK);
  uint64_t got = 0;
  for (uint32_t done = 1; done > 0; got += done)
    Check(s->Read(buffer.data(), static_cast<uint32_t>(buffer.size()), &done) == S_OK);
  Check(got == total && buffer[0] == 0x5A);
  s->Close();
  root->Close(0);
}

void CommitOneBigStream(benchmark::State& state, uint64_t total, bool readBack = false) {
  const std::string path = BenchPath();
  const std::vector<uint8_t> data(kBigPiece, 0x5A);
  if (!DiskHasRoom(total)) {
    state.SkipWithError("not enough room on the disk");
    return;
  }
  for (auto _ : state) {
    ZYLStorage* root = nullptr;
    Check(ZYLStorage::OpenRootStg(path.c_str(), ZYLStgModeWrite | ZYLStgModeCreate, root) == S_OK);
    ZYLStream* s = nullptr;
    Check(root->OpenStream("big", ZYLStgModeWrite, s) == S_OK);
    for (uint64_t p = 0; p < total; p += kBigPiece) {
      uint32_t done = 0;
      Check(s->Write(data.data(), static_cast<uint32_t>(data.size()), &done) == S_OK);
    }
    s->Close();
    Check(root->Commit() == S_OK);
    root->Close(0);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(total));
  state.counters["peak_rss_MiB"] = PeakRssMiB();
  if (readBack) {
    ReadBigStream(path, total);
    state.counters["peak_rss_read_MiB"] = PeakRssMiB();
  }
  std::filesystem::remove(path);
}

void BM_CommitOneBigStream(benchmark::State& state) { CommitOneBigStream(state, kBigSize); }
BENCHMARK(BM_CommitOneBigStream)->Unit(benchmark::kMillisecond)->Iterations(3);

// One 1 GiB stream, once: its peak memory shows whether the writer's memory
// grows with the stream.
void BM_CommitOneGiBStream(benchmark::State& state) { CommitOneBigStream(state, kGiBSize); }
BENCHMARK(BM_CommitOneGiBStream)->Unit(benchmark::kMillisecond)->Iterations(1);

// One 3.5 GiB stream (past where a table held whole would pass 32 MB), once,
// then read back; skipped when the disk has no room for it.
void BM_CommitAndReadBigStream(benchmark::State& state) { CommitOneBigStream(state, uint64_t{7} << 29, true); }
BENCHMARK(BM_CommitAndReadBigStream)->Unit(benchmark::kMillisecond)->Iterations(1);

// The disk's own pace: `total` bytes written in pieces of `piece` and synced.
void PlainWrite(benchmark::State& state, size_t total, size_t piece) {
  const std::string path = BenchPath();
  const std::vector<uint8_t> data(piece, 0x5A);
  for (auto _ : state) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Check(fd >= 0);
    for (size_t p = 0; p < total; p += piece)
      Check(::write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size()));
    Check(::fsync(fd) == 0);
    ::close(fd);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(total));
  std::filesystem::remove(path);
}

// 200 MiB in 1 MiB pieces, as dd with conv=fsync writes it.
void BM_PlainWriteBigFile(benchmark::State& state) { PlainWrite(state, kBigSize, kBigPiece); }
BENCHMARK(BM_PlainWriteBigFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bytes of the 1,000 streams, 64 KiB at a time: what a commit that
// syncs its file cannot go below.
void BM_PlainWriteThousandStreamsBytes(benchmark::State& state) { PlainWrite(state, kStreams * kStreamSize, kStreamSize); }
BENCHMARK(BM_PlainWriteThousandStreamsBytes)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReadThousandStreams(benchmark::State& state) {
  const std::string path = BenchPath();
  WriteFile(path);
  std::vector<uint8_t> buffer(kStreamSize);
  for (auto _ : state) {
    ZYLStorage* root = nullptr;
    Check(ZYLStorage::OpenRootStg(path.c_str(), ZYLStgModeRead, root) == S_OK);
    for (int i = 0; i < kStreams; ++i) {
      ZYLStorage* sub = nullptr;
      Check(root->OpenStorage(ChildName(i).c_str(), ZYLStgModeRead, sub) == S_OK);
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
// libgsf writing the same files. It syncs nothing itself; with `sync` the
// file is synced once libgsf has closed it, as the commit syncs its file.
template <class Fill>
void GsfWrite(const std::string& path, bool sync, Fill fill) {
  gsf_init();
  GsfOutput* output = gsf_output_stdio_new(path.c_str(), nullptr);
  Check(output != nullptr);
  GsfOutfile* ole = gsf_outfile_msole_new(output);
  Check(ole != nullptr);
  fill(ole);
  Check(gsf_output_close(GSF_OUTPUT(ole)));
  g_object_unref(ole);
  g_object_unref(output);
  if (sync) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    Check(fd >= 0 && ::fsync(fd) == 0);
    ::close(fd);
  }
}

void GsfWriteThousandStreams(benchmark::State& state, bool sync) {
  const std::string path = BenchPath();
  const std::vector<uint8_t> data(kStreamSize, 0x5A);
  for (auto _ : state)
    GsfWrite(path, sync, [&](GsfOutfile* ole) {
      for (int i = 0; i < kStreams; ++i) {
        GsfOutput* sub = gsf_outfile_new_child(ole, ChildName(i).c_str(), TRUE);
        GsfOutput* s = gsf_outfile_new_child(GSF_OUTFILE(sub), "data", FALSE);
        Check(gsf_output_write(s, data.size(), data.data()));
        Check(gsf_output_close(s));
        g_object_unref(s);
        Check(gsf_output_close(sub));
        g_object_unref(sub);
      }
    });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kStreams * kStreamSize);
  std::filesystem::remove(path);
}

void BM_GsfWriteThousandStreams(benchmark::State& state) { GsfWriteThousandStreams(state, false); }
BENCHMARK(BM_GsfWriteThousandStreams)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GsfWriteThousandStreamsSynced(benchmark::State& state) { GsfWriteThousandStreams(state, true); }
BENCHMARK(BM_GsfWriteThousandStreamsSynced)->Unit(benchmark::kMillisecond)->Iterations(5);

void GsfWriteOneBigStream(benchmark::State& state, bool sync) {
  const std::string path = BenchPath();
  const std::vector<uint8_t> data(kBigPiece, 0x5A);
  for (auto _ : state)
    GsfWrite(path, sync, [&](GsfOutfile* ole) {
      GsfOutput* s = gsf_outfile_new_child(ole, "big", FALSE);
      for (size_t p = 0; p < kBigSize; p += kBigPiece) Check(gsf_output_write(s, data.size(), data.data()));
      Check(gsf_output_close(s));
      g_object_unref(s);
    });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBigSize));
  std::filesystem::remove(path);
}

void BM_GsfWriteOneBigStream(benchmark::State& state) { GsfWriteOneBigStream(state, false); }
BENCHMARK(BM_GsfWriteOneBigStream)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GsfWriteOneBigStreamSynced(benchmark::State& state) { GsfWriteOneBigStream(state, true); }
BENCHMARK(BM_GsfWriteOneBigStreamSynced)->Unit(benchmark::kMillisecond)->Iterations(3);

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
      GsfInput* sub = gsf_infile_child_by_name(ole, ChildName(i).c_str());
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
