// The component catalog update for n selected components over n/10 part
// numbers, n = 10,000 and 100,000: the survey's save list (each passed
// candidate's "already there" test) and the catalog look-up of the saved
// pairs in an old catalog of n/10 descriptions (one file, read once per
// look-up). No other catalog library is at hand, so it runs alone.
#include "ZYLPCBCatalogModifyCmd.h"
#include "ZYLPcbCatalog.h"

#include "ZYLSession.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kSession = "catalog bench session";

std::string PartNumber(int i) { return "PN-" + std::to_string(i); }
std::string PartPath(int i) { return "/parts/" + PartNumber(i) + ".ZYLPart"; }

struct Session {
  Session() {
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
  }
  ~Session() { Delete_Session(kSession, 0, 0); }
};

void BM_Survey(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int parts = n / 10;
  std::vector<ZYLUnicodeString> numbers, paths;
  for (int i = 0; i < n; ++i) {
    numbers.emplace_back(PartNumber(i % parts).c_str());
    paths.emplace_back(PartPath(i % parts).c_str());
  }
  for (auto _ : state) {
    ZYLPCBCatalogModifyCmd command;
    for (int i = 0; i < n; ++i) command.AddToSave(numbers[static_cast<size_t>(i)], paths[static_cast<size_t>(i)]);
    benchmark::DoNotOptimize(command.GetSaveList().Size());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_InCatalog(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int parts = n / 10;
  Session session;
  const std::string catalog = "/tmp/catalog-bench-" + std::to_string(::getpid()) + ".catalog";
  ZYLListValZYLUnicodeString texts;
  for (int i = 0; i < parts; ++i) {
    texts.Append(PartNumber(i).c_str());
    texts.Append(PartPath(i).c_str());
  }
  CreatePcbCatalog(nullptr, catalog.c_str(), 0, "", &texts);
  for (auto _ : state) {
    state.PauseTiming();
    auto* command = new ZYLPCBCatalogModifyCmd;
    for (int i = 0; i < n; ++i) command->AddToSave(PartNumber(i % parts).c_str(), PartPath(i % parts).c_str());
    state.ResumeTiming();
    benchmark::DoNotOptimize(command->InCatalog(catalog.c_str()));
    state.PauseTiming();
    command->Release();
    state.ResumeTiming();
  }
  std::remove(catalog.c_str());
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_Survey)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InCatalog)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
