// The viewer's settings page built and shown 1,000 times by one editor in
// one settings dialog: each build replaces the page built before, so the
// widgets alive under the dialog stay those of one page.
#include "ZYLDlgWidgets.h"
#include "ZYLHYXNSettingsEditor.h"
#include "ZYLSettingRepository.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kViewerSettingsBenchBuilds = 1000;

// The dialog objects alive below iDialog.
int ViewerSettingsBenchLive(const ZYLCommand* iDialog) {
  int count = 0;
  const ZYLListPtrZYLCommand& children = iDialog->GetChildren();
  for (int i = 1; i <= children.Size(); ++i) count += 1 + ViewerSettingsBenchLive(children[i]);
  return count;
}

void BM_SettingsPageBuiltAndShown(benchmark::State& state) {
  ZYLSettingRepository::ResetRepositories();
  auto editor = ZYLMake<ZYLHYXNSettingsEditor>();
  auto dialog = ZYLMake<ZYLDlgFrame>(nullptr, "SettingsDialog");
  editor->BuildSettingFrame(dialog.Get());
  const int livePerPage = ViewerSettingsBenchLive(dialog.Get());
  for (auto _ : state) {
    for (int i = 0; i < kViewerSettingsBenchBuilds; ++i) {
      editor->BuildSettingFrame(dialog.Get());
      editor->SetUserSettingsValue(nullptr);
    }
    benchmark::DoNotOptimize(editor->GetPage());
  }
  state.counters["live_first"] = livePerPage;
  state.counters["live_after"] = ViewerSettingsBenchLive(dialog.Get());
  state.counters["per_page_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kViewerSettingsBenchBuilds,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ZYLSettingRepository::ResetRepositories();
}
BENCHMARK(BM_SettingsPageBuiltAndShown)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
