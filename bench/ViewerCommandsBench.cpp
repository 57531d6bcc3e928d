// The viewer commands of the mock-up: 1,000,000 standard views of a
// viewpoint and 1,000,000 rotations through the viewpoint dialog (with the
// count of allocations per call), and the cache content dialog built over a
// cache of 10,000 and 100,000 entries (time per entry).
#include "ZYLDMUCacheContent.h"
#include "ZYLFrameDriver.h"
#include "ZYLSettingRepository.h"
#include "ZYLViewerExport.h"
#include "ZYLViewpointManipulate.h"
#include "ZYLViewpointViews.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

// Every allocation of the process is counted.
namespace {
std::atomic<long> g_viewerCommandsBenchAllocations{0};
}
__attribute__((noinline)) void* operator new(size_t iSize) {
  g_viewerCommandsBenchAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(iSize ? iSize : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* iPointer) noexcept { std::free(iPointer); }
__attribute__((noinline)) void operator delete(void* iPointer, size_t) noexcept { std::free(iPointer); }

namespace {

constexpr int kViewerCommandsBenchCalls = 1000000;
constexpr int kViewerCommandsBenchViewTypes = 8;

void BM_ViewpointGetOtherView(benchmark::State& state) {
  auto viewpoint = ZYLMake<ZYL3DViewpoint>();
  viewpoint->SetOrigin(ZYLMathPoint(0, 0, -10));
  viewpoint->SetSightDirection(ZYLMathVector(0, 0, 1));
  viewpoint->SetFocusDistance(10);
  const ZYLMathDirectionf north(1.0f, 0.0f, 0.0f), vertical(0.0f, 0.0f, 1.0f);
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_viewerCommandsBenchAllocations.load();
    for (int i = 0; i < kViewerCommandsBenchCalls; ++i)
      ViewpointGetOtherView(*viewpoint, north, vertical, i % kViewerCommandsBenchViewTypes, 1, 1);
    allocations += g_viewerCommandsBenchAllocations.load() - before;
  }
  state.SetItemsProcessed(state.iterations() * kViewerCommandsBenchCalls);
  state.counters["allocs/call"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations() * kViewerCommandsBenchCalls);
}
BENCHMARK(BM_ViewpointGetOtherView)->Unit(benchmark::kMillisecond);

// Rotations pushed on the dialog's pad, about the target and about the eye:
// each goes through the button's notification, the rotation, the viewpoint
// event and the refresh of the dialog's fields.
void BM_ViewpointDialogRotation(benchmark::State& state) {
  ZYLFrameDriver::Setup();
  auto document = ZYLMake<ZYLBaseUnknown>();
  ZYLFrameDriver::OpenWindow(document, "Bench");
  auto header = ZYLMake<ZYLCommandHeader>(ZYLString("BenchNavigation"), ZYLString("MockupCommands"),
                                          ZYLString("ZYLDMUNavigationCmd"));
  ZYLFrameDriver::StartCommand("BenchNavigation");
  if (state.range(0) == 0) ZYLFrameDriver::Click("TargetFixeButton");
  auto* left = dynamic_cast<ZYLDlgPushButton*>(ZYLFrameDriver::Find("LeftRotateButton"));
  auto* top = dynamic_cast<ZYLDlgPushButton*>(ZYLFrameDriver::Find("TopRotateButton"));
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_viewerCommandsBenchAllocations.load();
    for (int i = 0; i < kViewerCommandsBenchCalls; ++i) (i % 2 ? left : top)->Push();
    allocations += g_viewerCommandsBenchAllocations.load() - before;
  }
  state.SetItemsProcessed(state.iterations() * kViewerCommandsBenchCalls);
  state.counters["allocs/rotation"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations() * kViewerCommandsBenchCalls);
  ZYLFrameDriver::Close("ViewpointDialog");
  ZYLFrameDriver::Teardown();
}
BENCHMARK(BM_ViewpointDialogRotation)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A cache folder of n "vrp" entries recorded in its index, removed with the scope.
struct ViewerCommandsBenchCache {
  explicit ViewerCommandsBenchCache(int iEntries) {
    char pattern[] = "/tmp/zylcachebenchXXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    _folder = pattern;
    std::string index;
    for (int i = 0; i < iEntries; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%08d_part.prt.vrp", i);
      std::ofstream(_folder + "/" + name) << "vrp";
      index += std::string(name) + "\n";
    }
    std::ofstream(_folder + "/ZYLCacheIndex") << index;
    ZYLString folder(_folder.c_str());
    ZYLSettingRepository::GetRepository("ZYLMONGXCache")->WriteSetting("LocalCacheDir", &folder);
  }
  ~ViewerCommandsBenchCache() {
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }
  std::string _folder;
};

void BM_CacheContentDialog(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  ViewerCommandsBenchCache cache(entries);
  ZYLFrameDriver::Setup();
  for (auto _ : state) {
    fctCreateZYLDMUCacheContent();
    ZYLFrameDriver::Close("CacheContent");
  }
  state.SetItemsProcessed(state.iterations() * entries);
  ZYLFrameDriver::Teardown();
  ZYLSettingRepository::ResetRepositories();
}
BENCHMARK(BM_CacheContentDialog)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
