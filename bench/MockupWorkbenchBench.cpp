// The viewer workbench and both mock-up workshops (with their
// configurations) made through the frame's factories and built: headers and
// access tree, 1,000 builds per run. The live headers are counted after the
// builds: a rebuild replaces the headers of the same ids, so the count stays
// that of one build (40 for the workbench, 24 for the scene workshop, 6 for
// the 2D one).
#include "ZYLApplicationFrame.h"
#include "ZYLCommandHeader.h"
#include "ZYLFrmWorkshops.h"
#include "ZYLIWorkbench.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int kMockupWorkbenchBenchBuilds = 1000;

// The frame for the run; headers from an earlier run are dropped.
struct MockupWorkbenchBenchFrame {
  MockupWorkbenchBenchFrame() { ZYLApplicationFrame::CreateFrame(); }
  ~MockupWorkbenchBenchFrame() {
    ZYLApplicationFrame::DeleteFrame();
    ZYLCommandHeader::ResetList();
  }
  MockupWorkbenchBenchFrame(const MockupWorkbenchBenchFrame&) = delete;
  MockupWorkbenchBenchFrame& operator=(const MockupWorkbenchBenchFrame&) = delete;
  ZYLFrmWorkshops* Workshops() const { return ZYLApplicationFrame::GetFrame()->GetWorkshops(); }
};

// Builds the object's headers and tree 1,000 times; reports the live
// headers after the first build and after all of them.
template <class Itf, class Tree>
void MockupWorkbenchBenchBuild(benchmark::State& state, const char* iName, const char* iInterface) {
  MockupWorkbenchBenchFrame frame;
  ZYLHandler<Itf> object(
      dynamic_cast<Itf*>(frame.Workshops()->CreateByName(ZYLUnicodeString(iName), iInterface)), ZYLAdopt);
  if (!object) {
    state.SkipWithError("not made by the frame's factories");
    return;
  }
  const int before = ZYLCommandHeader::GetLiveCount();
  object->BuildCommandHeaders();
  const int once = ZYLCommandHeader::GetLiveCount() - before;
  for (auto _ : state) {
    for (int i = 0; i < kMockupWorkbenchBenchBuilds; ++i) {
      object->BuildCommandHeaders();
      std::unique_ptr<Tree> tree(object->BuildAccessTree());
      benchmark::DoNotOptimize(tree.get());
    }
  }
  state.counters["headers_one_build"] = once;
  state.counters["headers_live_after"] = ZYLCommandHeader::GetLiveCount() - before;
  state.SetItemsProcessed(state.iterations() * kMockupWorkbenchBenchBuilds);
}

// A workshop with its configuration, entered as the frame does.
template <class ConfigItf>
void MockupWorkbenchBenchWorkshop(benchmark::State& state, const char* iWorkshop, const char* iConfiguration,
                                  const char* iConfigurationInterface) {
  MockupWorkbenchBenchFrame frame;
  ZYLIWorkshop_var workshop(
      dynamic_cast<ZYLIWorkshop*>(frame.Workshops()->CreateByName(ZYLUnicodeString(iWorkshop), "ZYLIWorkshop")),
      ZYLAdopt);
  ZYLHandler<ConfigItf> configuration(
      dynamic_cast<ConfigItf*>(
          frame.Workshops()->CreateByName(ZYLUnicodeString(iConfiguration), iConfigurationInterface)),
      ZYLAdopt);
  if (!workshop || !configuration) {
    state.SkipWithError("not made by the frame's factories");
    return;
  }
  const int before = ZYLCommandHeader::GetLiveCount();
  workshop->BuildCommandHeaders();
  configuration->BuildCommandHeaders();
  const int once = ZYLCommandHeader::GetLiveCount() - before;
  for (auto _ : state) {
    for (int i = 0; i < kMockupWorkbenchBenchBuilds; ++i) {
      workshop->BuildCommandHeaders();
      configuration->BuildCommandHeaders();
      std::unique_ptr<ZYLCmdWorkshop> tree(workshop->BuildAccessTree());
      std::unique_ptr<ZYLCmdWorkbench> bench(configuration->BuildAccessTree());
      benchmark::DoNotOptimize(tree.get());
      benchmark::DoNotOptimize(bench.get());
    }
  }
  state.counters["headers_one_build"] = once;
  state.counters["headers_live_after"] = ZYLCommandHeader::GetLiveCount() - before;
  state.SetItemsProcessed(state.iterations() * kMockupWorkbenchBenchBuilds);
}

void BM_MockviewBuilt1000(benchmark::State& state) {
  MockupWorkbenchBenchBuild<ZYLIWorkbench, ZYLCmdWorkbench>(state, "Mockview", "ZYLIPRDWorkshopConfiguration");
}
void BM_ZOD2DBuilt1000(benchmark::State& state) {
  MockupWorkbenchBenchWorkshop<ZYLIWorkbench>(state, "ZOD2D", "ZOD2DConfiguration", "ZYLIDMU2DConfiguration");
}
void BM_ZODSceneBuilt1000(benchmark::State& state) {
  MockupWorkbenchBenchWorkshop<ZYLIWorkbench>(state, "ZODScene", "ZODSceneConfiguration",
                                              "ZYLIDMUSceneConfiguration");
}
}  // namespace

BENCHMARK(BM_MockviewBuilt1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZOD2DBuilt1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZODSceneBuilt1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
