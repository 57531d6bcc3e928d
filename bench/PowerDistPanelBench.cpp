// The power distribution panel's network synchronisation at two sizes:
// a ".net" file of 10,000 and 100,000 nodes and as many branches
// - synchronised into an empty model (every question answered yes: the
//   nodes and branches are made);
// - synchronised again into the model it made (nothing to do: the file is
//   read and every identifier found);
// - and the panel's lists rebuilt from that model.
// - and 100 and 1,000 selected plant elements linked to one node from the
//   associate tab (the link button: each element's link, the lists rebuilt
//   and the selection read again). A link call reads the node's linked
//   elements once and refuses a second link by look-up.
// The look-ups of a synchronisation (is an identifier in the model, was it
// read, is it named twice) are hashed, and the panel's indexes are built
// only when looked up, so each case should grow about ten times for ten
// times the size.
#include "ZYLAECElementKit.h"
#include "ZYLApplicationFrame.h"
#include "ZYLDlgNotify.h"
#include "ZYLFeatContainer.h"
#include "ZYLPpdAssociateFrm.h"
#include "ZYLSpecObject.h"
#include "ZYLDocument.h"
#include "ZYLFrameDriver.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMORootContainer.h"
#include "ZYLPpdPanel.h"
#include "ZYLPpdProjFrm.h"
#include "ZYLPpdProject.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

#include <benchmark/benchmark.h>

#include "BenchKeptHeap.h"
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every size runs warm (see BenchKeptHeap.h).
[[maybe_unused]] const bool kPowerDistPanelBenchHeapKept = BenchKeepFreedMemory();

constexpr const char* kPpdPanelBenchSession = "ppd panel bench";

// A folder with the master file "B.mss" and its "B.net" of iCount nodes
// N0 .. N(count-1) and iCount branches Ni -> N(i+1) (the last to N0),
// removed with the scope.
struct PpdPanelBenchFiles {
  explicit PpdPanelBenchFiles(long iCount) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ppdbenchXXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    _folder = pattern;
    std::ofstream(Master()) << "";
    std::ofstream net(_folder + "/B.net");
    net << iCount << "\n";
    for (long i = 0; i < iCount; ++i) net << "N" << i << "\n";
    net << iCount << "\n";
    char line[64];
    for (long i = 0; i < iCount; ++i) {
      std::snprintf(line, sizeof line, "%-8s %-8s\n", ("N" + std::to_string(i)).c_str(),
                    ("N" + std::to_string((i + 1) % iCount)).c_str());
      net << line;
    }
  }
  ~PpdPanelBenchFiles() {
    std::error_code ignored;
    if (!_folder.empty()) std::filesystem::remove_all(_folder, ignored);
  }
  PpdPanelBenchFiles(const PpdPanelBenchFiles&) = delete;
  PpdPanelBenchFiles& operator=(const PpdPanelBenchFiles&) = delete;
  std::string Master() const { return _folder + "/B.mss"; }
  std::string Net() const { return _folder + "/B.net"; }

  std::string _folder;
};

// A session with a product document in the frame's window and the panel on
// it, its master file taken; all ended with the scope.
struct PpdPanelBenchScene {
  explicit PpdPanelBenchScene(const PpdPanelBenchFiles& iFiles) {
    ZYLSession* session = nullptr;
    Create_Session(kPpdPanelBenchSession, session);
    _product = ZYLDocument::Create("ZYLProduct", "");
    ZYLBaseUnknown_var root(ZYLMOCreateRootContainer(_product, ZYLMOFeatContType, "ZYLIContainer", ZYLMOFeatContType),
                            ZYLAdopt);
    ZYLFrameDriver::Setup();
    ZYLFrameDriver::OpenWindow(_product);
    _panel = new ZYLPpdPanel();
    _panel->GetProjectTab()->SetMasterFilePath(iFiles.Master().c_str());
    _panel->UpdateModelNodeBranchData();
  }
  ~PpdPanelBenchScene() {
    _panel->Release();
    ZYLFrameDriver::Pump();
    ZYLFrameDriver::Teardown();
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kPpdPanelBenchSession, 0, 0);
  }
  PpdPanelBenchScene(const PpdPanelBenchScene&) = delete;
  PpdPanelBenchScene& operator=(const PpdPanelBenchScene&) = delete;
  void Synchronize(const PpdPanelBenchFiles& iFiles) {
    _panel->GetProjectTab()->ImportNETFile(iFiles.Net().c_str());
    ZYLDlgNotify::Reset();
  }
  long Nodes() const { return _panel->GetListOfAllNodes() ? _panel->GetListOfAllNodes()->Size() : 0; }

  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _product = nullptr;
  ZYLPpdPanel* _panel = nullptr;
};

void BM_PpdNetSyncIntoEmptyModel(benchmark::State& state) {
  const long count = state.range(0);
  PpdPanelBenchFiles files(count);
  for (auto _ : state) {
    state.PauseTiming();
    {
      PpdPanelBenchScene scene(files);
      state.ResumeTiming();
      scene.Synchronize(files);
      state.PauseTiming();
      if (scene.Nodes() != count) {
        state.SkipWithError("not every node made");
        break;
      }
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PpdNetSyncIntoEmptyModel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PpdNetSyncAgain(benchmark::State& state) {
  const long count = state.range(0);
  PpdPanelBenchFiles files(count);
  PpdPanelBenchScene scene(files);
  scene.Synchronize(files);
  for (auto _ : state) {
    scene.Synchronize(files);
    if (scene.Nodes() != count) state.SkipWithError("the model changed");
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PpdNetSyncAgain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PpdPanelLists(benchmark::State& state) {
  const long count = state.range(0);
  PpdPanelBenchFiles files(count);
  PpdPanelBenchScene scene(files);
  scene.Synchronize(files);
  for (auto _ : state) {
    scene._panel->UpdateModelNodeBranchData();
    if (scene.Nodes() != count) state.SkipWithError("wrong lists");
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PpdPanelLists)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PpdAssociateLink(benchmark::State& state) {
  const long count = state.range(0);
  PpdPanelBenchFiles files(1);
  PpdPanelBenchScene scene(files);
  ZYLPpdPanel* panel = scene._panel;
  panel->GetProject()->CreateNode("L0");
  auto* plant = new ZYLFeatContainer;
  std::vector<ZYLBaseUnknown_var> elements;
  elements.reserve(static_cast<size_t>(count));
  for (long i = 0; i < count; ++i)
    elements.emplace_back(ZYLAECElementKit::CreateElement(plant, ZYLAECElementKit::PartType,
                                                          ZYLUnicodeString(("C" + std::to_string(i)).c_str()),
                                                          ZYLUnicodeString("Conduit")));
  std::vector<ZYLBaseUnknown*> members;
  for (const ZYLBaseUnknown_var& element : elements) members.push_back(element.Get());
  ZYLFrmEditor::GetCurrentEditor()->GetCSO()->SetElements(members);
  ZYLPpdAssociateFrm* tab = panel->GetAssociateTab();
  for (auto _ : state) {
    state.PauseTiming();
    panel->UnLinkNode(ZYLPpdPanel::UnlinkOnly, "L0");
    panel->UpdateModelNodeBranchData();
    panel->ProcessCSO();
    tab->GetNodeList()->UserSelect(0);
    tab->GetSelectAllButton()->Push();
    state.ResumeTiming();
    tab->GetLinkButton()->Push();
    state.PauseTiming();
    if (panel->IsNdBrAssociated("L0") != 1) {
      state.SkipWithError("nothing linked");
      break;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PpdAssociateLink)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
