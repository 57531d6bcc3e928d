// A part of N instances of a catalog startup, each with an external value
// on a feature of a second part: both parts saved, opened again in a new
// session, their deferred links retrieved and the link counters of the
// first checked. The time should grow about linearly with N (anonymous
// links are found by name through an index, not by a scan of the
// registry). The phases are reported as counters (milliseconds). No
// library does the work of these formats, so it runs alone.
#include "ZYLDocument.h"
#include "ZYLFeatContExt.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLISpecAttribute.h"
#include "ZYLISpecObject.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLLinkServices.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMORootContainer.h"
#include "ZYLSession.h"
#include "ZYLSpecCountLinks.h"
#include "ZYLSpecModelRetrieve.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLStorageManager.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
// Open and Close must use the same name, since the session is deleted by name.
const char* const kSession = "catalog links bench";

class Scene {
 public:
  Scene() {
    _folder = std::filesystem::temp_directory_path() / ("catalog_links_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(_folder);
    // Build later opens the catalog by its bare file name, so this folder must be set as the
    // graphic path beforehand. The last argument replaces any value already in the environment.
    setenv("ZYLGraphicPath", _folder.string().c_str(), 1);
    CleanLocalCatalogPath();
  }
  ~Scene() {
    // The documents are closed before their folder is deleted. The error_code form of remove_all
    // reports failure without throwing, which matters in a destructor.
    Close();
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Can be called again when nothing is open, because the session is deleted only if there is one.
  // It leaves _a and _b as they were, so neither may be used until Build or Reopen has set them
  // again.
  static void Close() {
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  static void Open() {
    // Starting with a close means that Build and Reopen never share a session with what came
    // before.
    Close();
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
  }
  std::string File(const char* iName) const { return (_folder / iName).string(); }

  // The catalog, part B with its target and part A with iCount instances of
  // the catalog's startup pointing at it, in memory (not saved).
  void Build(int iCount) {
    Open();
    ZYLDocument* catalog = ZYLDocument::Create("feat", File("BenchBolts.feat").c_str());
    ZYLBaseUnknown* root = ZYLMOCreateRootContainer(catalog, "ZYLFeatCont", "ZYLIContainer", "");
    ZYLFeatContainer* features = ZYLIFeatPlug_var(root)->GetFeatContainer();
    ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Bolt"), ZYLUnicodeString("Bolt"), features)
        ->AddAttribute(ZYLUnicodeString("Target"), tk_external);
    // The catalog has to be on disk before part A opens it by file name further down.
    ZYLIPersistent_var(catalog)->SaveAs(File("BenchBolts.feat").c_str(), 0);
    root->Release();

    // Part B comes before part A because the instances of A need its target to point at.
    ZYLFeatContainer* featuresB = NewPart(_b);
    ZYLSpecObject* hole = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Hole"), ZYLUnicodeString("Hole"), featuresB);
    // Bound looks for this exact name in the reopened part, so the two strings must change
    // together.
    ZYLSpecObject* target = hole->Instanciate(ZYLUnicodeString("Target.1"));
    ZYLFeatContainer* featuresA = NewPart(_a);
    ZYLBaseUnknown* opened =
        ZYLFeatContExt::Of(featuresA)->OpenCatalog(ZYLUnicodeString("BenchBolts.feat"), "ZYLIContainer");
    // Only the opening is needed; the returned reference is released at once and the startup is
    // looked up through A's container.
    if (opened) opened->Release();
    ZYLISpecObject_var bolt(FindStartUp("ZYLISpecObject", ZYLUnicodeString(), ZYLUnicodeString("Bolt"), featuresA),
                            ZYLAdopt);
    ZYLSpecObject* startup = bolt ? bolt->GetSpecObject() : nullptr;
    // Without the startup A gets no instances, so Bound cannot reach the expected count.
    if (!startup) return;
    // The key is taken once from the startup and serves for all the instances, which saves a
    // lookup by name in the loop.
    ZYLSpecAttribute* key = startup->GetAttrKeyPtr(ZYLUnicodeString("Target"));
    _built = iCount;
    // The instances are given no name, which makes their links the anonymous ones that retrieval
    // has to find through the index.
    for (int i = 0; i < iCount; ++i)
      startup->Instanciate(ZYLUnicodeString(), featuresA)->SetExternalObject(key, target);
  }
  void Save() {
    // B, the part pointed at, is written before A, which holds the links to it.
    ZYLIPersistent_var(_b)->SaveAs(File("BenchB.ZYLPart").c_str(), 0);
    ZYLIPersistent_var(_a)->SaveAs(File("BenchA.ZYLPart").c_str(), 0);
  }
  void Reopen() {
    Open();
    // A is loaded while B is not yet in the session, so its links cannot be bound to B at that
    // moment; RetrieveLoadedModels is called after both loads.
    _a = Load("BenchA.ZYLPart");
    _b = Load("BenchB.ZYLPart");
  }
  int Check() { return CheckLinksCounters(_a, 0); }
  int Built() const { return _built; }
  // The instances of A whose external value is bound to B's target.
  int Bound() {
    ZYLIFeatPlug_var plugA(_a->GetRootContainer("ZYLIFeatPlug"), ZYLAdopt);
    ZYLIFeatPlug_var plugB(_b->GetRootContainer("ZYLIFeatPlug"), ZYLAdopt);
    if (!plugA || !plugB) return 0;
    ZYLSpecObject* target = plugB->GetFeatContainer()->FindInstanceByName(ZYLUnicodeString("Target.1"));
    int bound = 0;
    // Features without a "Target" attribute are passed over, so only instances that could hold the
    // link are counted.
    for (ZYLSpecObject* feature : plugA->GetFeatContainer()->GetInstanceList(1)) {
      ZYLSpecAttribute* key = feature ? feature->GetAttrKeyPtr(ZYLUnicodeString("Target")) : nullptr;
      if (!key) continue;
      ZYLBaseUnknown_var object = feature->GetExternalObject(key, 0);
      // Compares pointers, so a link counts only if it leads to the very object living in the
      // loaded B, not to another one of the same name.
      if (object && ZYLSpecObjectOf(object.Get()) == target) ++bound;
    }
    return bound;
  }

 private:
  static ZYLFeatContainer* NewPart(ZYLDocument*& oDocument) {
    oDocument = ZYLDocument::Create("ZYLPart", "");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    oDocument->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    return ZYLIFeatPlug_var(static_cast<ZYLBaseUnknown*>(root))->GetFeatContainer();
  }
  ZYLDocument* Load(const char* iName) {
    ZYLDocument* document = ZYLDocument::Create("ZYLPart", "");
    document->storageName(File(iName).c_str());
    ZYLIPersistent_var(document)->Load(File(iName).c_str(), 0);
    return document;
  }

  std::filesystem::path _folder;
  // As a member it is destroyed after the destructor body, and so after Close has removed the
  // models and the session.
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _a = nullptr;
  ZYLDocument* _b = nullptr;
  int _built = 0;
};

double Milliseconds(std::chrono::steady_clock::time_point iFrom) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - iFrom).count();
}

void BM_CatalogInstancesSavedAndReopened(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Scene scene;
  double save = 0, open = 0, retrieve = 0, check = 0;
  int checked = 0;
  for (auto _ : state) {
    // Building the scene is kept out of both clocks: the library's timer is stopped and the phase
    // clock starts only afterwards.
    state.PauseTiming();
    scene.Build(count);
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    scene.Save();
    save += Milliseconds(start);
    start = std::chrono::steady_clock::now();
    scene.Reopen();
    open += Milliseconds(start);
    start = std::chrono::steady_clock::now();
    RetrieveLoadedModels();
    retrieve += Milliseconds(start);
    start = std::chrono::steady_clock::now();
    checked = scene.Check();
    check += Milliseconds(start);
    // Counting the bound links walks every instance, so it is done with the timer stopped, as is
    // the closing.
    state.PauseTiming();
    if (scene.Built() != count || scene.Bound() != count) state.SkipWithError("the scene was not built or bound");
    Scene::Close();
    state.ResumeTiming();
  }
  // The phase sums become means per iteration: saves of 120 and 140 ms over two iterations give
  // save_ms = 130.
  const double runs = static_cast<double>(state.iterations());
  state.counters["save_ms"] = save / runs;
  state.counters["open_ms"] = open / runs;
  state.counters["retrieve_ms"] = retrieve / runs;
  state.counters["check_ms"] = check / runs;
  // This is the result of the last iteration's check, not a sum or a mean.
  state.counters["check_result"] = checked;
  // Gives the library the N against which Complexity() fits the growth of the time.
  state.SetComplexityN(count);
}
BENCHMARK(BM_CatalogInstancesSavedAndReopened)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
}  // namespace

BENCHMARK_MAIN();
