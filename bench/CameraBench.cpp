// The cameras of the mock-up: 1,000,000 placement reads and 100,000 setter
// calls on one camera (with the count of allocations per read); 100 and
// 1,000 cameras created in a part document, listed, saved into a compound
// file and read back in a fresh session; 10,000 representations built in
// each look, the symbol drawn at each redraw.
#include "ZYLCameraFeature.h"
#include "ZYLCameraRep.h"
#include "ZYLCameraState.h"
#include "ZYLDocument.h"
#include "ZYLI3DCamera.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

// Every allocation of the process is counted, so that a benchmark can tell
// how many its loop made.
namespace {
// Relaxed increments are enough, since only the total matters and no other data is published
// through the counter.
std::atomic<long> g_cameraBenchAllocations{0};
}
// Replaces the global operator for the whole program. Array new forwards here by default and is
// counted too, while over-aligned allocations use other overloads and are not.
__attribute__((noinline)) void* operator new(size_t iSize) {
  g_cameraBenchAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken for a lack of memory here, so a request for 0
  // bytes asks for 1.
  if (void* p = std::malloc(iSize ? iSize : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the operator above comes from malloc, so both forms of delete must give it back with
// free.
__attribute__((noinline)) void operator delete(void* iPointer) noexcept { std::free(iPointer); }
__attribute__((noinline)) void operator delete(void* iPointer, size_t) noexcept { std::free(iPointer); }

namespace {

constexpr const char* kCameraBenchSession = "camera bench";
constexpr int kCameraBenchReads = 1000000;
constexpr int kCameraBenchSetters = 100000;
constexpr int kCameraBenchReps = 10000;

// A session with a part document (feature root container and compound
// container), ended with the scope.
struct CameraBenchDocument {
  // The members are initialised before this body runs, so the plug-in exists before the session
  // and the document are created.
  CameraBenchDocument() {
    ZYLSession* session = nullptr;
    Create_Session(kCameraBenchSession, session);
    _document = NewPart();
  }
  // Models go first, then storage, then the session; the plug-in member is destroyed after this
  // body and so outlives all three.
  ~CameraBenchDocument() {
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kCameraBenchSession, 0, 0);
  }
  CameraBenchDocument(const CameraBenchDocument&) = delete;
  CameraBenchDocument& operator=(const CameraBenchDocument&) = delete;
  // The root container has no father and is attached to the document by hand; the compound
  // container is then created under that root, so the root must come first.
  static ZYLDocument* NewPart() {
    ZYLDocument* document = ZYLDocument::Create("ZYLPart", "");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    document->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    return document;
  }
  // ZYLAdopt makes the handle take over the pointer returned by CreateCamera.
  ZYLIFeatCamera_var NewCamera() {
    return ZYLIFeatCamera_var(ZYLIPersistentCamera_var(_document)->CreateCamera(nullptr), ZYLAdopt);
  }
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _document = nullptr;
};

std::string CameraBenchPath(const char* iName) {
  // The process id keeps two runs at the same time from writing to the same file.
  return (std::filesystem::temp_directory_path() / (std::string(iName) + "_" + std::to_string(::getpid()) + ".ZYLPart"))
      .string();
}

void BM_CameraPlacementReads(benchmark::State& state) {
  CameraBenchDocument part;
  ZYLIFeatCamera_var camera = part.NewCamera();
  camera->SetTarget(ZYLMathPoint(1.0, 2.0, -50.0));
  ZYLIMovable_var movable(camera.Get());
  // An empty handle, made once outside the loop so that building it adds nothing to the reads.
  const ZYLIMovable_var none;
  long allocations = 0;
  for (auto _ : state) {
    // The counter is read on both sides of the inner loop, so allocations made by setup or by the
    // benchmark library between iterations stay out of the sum.
    const long before = g_cameraBenchAllocations.load();
    for (int i = 0; i < kCameraBenchReads; ++i) benchmark::DoNotOptimize(movable->GetPosition(none));
    allocations += g_cameraBenchAllocations.load() - before;
  }
  // Two iterations with 1,000,000 allocations each would give 2,000,000 / (2 * 1,000,000) = 1 per
  // read.
  state.counters["allocs_per_read"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kCameraBenchReads);
  state.SetItemsProcessed(state.iterations() * kCameraBenchReads);
}
BENCHMARK(BM_CameraPlacementReads)->Unit(benchmark::kMillisecond);

void BM_CameraSetters(benchmark::State& state) {
  CameraBenchDocument part;
  ZYLIFeatCamera_var camera = part.NewCamera();
  for (auto _ : state) {
    // The x coordinate runs through 0 to 6 and starts again, so two successive calls in this loop
    // never pass the same target.
    for (int i = 0; i < kCameraBenchSetters; ++i)
      camera->SetTarget(ZYLMathPoint(static_cast<double>(i % 7), 1.0, -100.0));
  }
  state.SetItemsProcessed(state.iterations() * kCameraBenchSetters);
}
BENCHMARK(BM_CameraSetters)->Unit(benchmark::kMillisecond);

// Created, listed, saved, reopened and listed again: each phase timed alone.
void BM_CameraCreate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // Only the creation loop is timed. The inner block ends while the timer is stopped, which
    // keeps the teardown of the session out of the figure.
    state.PauseTiming();
    {
      CameraBenchDocument part;
      state.ResumeTiming();
      for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(part.NewCamera().Get());
      state.PauseTiming();
    }
    // The library stops the timer itself when the loop ends, so it has to be running again here,
    // after the block has been destroyed.
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CameraCreate)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CameraList(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  CameraBenchDocument part;
  // The returned handle is dropped at once; the camera has to live on in the document for the
  // listing to find it.
  for (int i = 0; i < count; ++i) part.NewCamera();
  ZYLIPersistentCamera_var cameras(part._document);
  for (auto _ : state) benchmark::DoNotOptimize(cameras->ListCameras()->Size());
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CameraList)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_CameraSave(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  CameraBenchDocument part;
  for (int i = 0; i < count; ++i) part.NewCamera();
  const std::string path = CameraBenchPath("camera_save");
  // Every iteration saves the same document to the same path; the file is removed only after the
  // loop.
  for (auto _ : state) ZYLIPersistent_var(part._document)->SaveAs(path.c_str(), 0);
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CameraSave)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CameraReopen(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string path = CameraBenchPath("camera_reopen");
  {
    // This block ends the writing session before the loop starts, so the cameras counted below can
    // come only from the file.
    CameraBenchDocument part;
    for (int i = 0; i < count; ++i) part.NewCamera();
    ZYLIPersistent_var(part._document)->SaveAs(path.c_str(), 0);
  }
  for (auto _ : state) {
    // Supplies a fresh session for each iteration. Its creation, its own blank part and its
    // teardown at the end of the body are all inside the measured time.
    CameraBenchDocument session;
    ZYLDocument* document = ZYLDocument::Create("ZYLPart", "");
    // The document is given its storage name before the load from that same path.
    document->storageName(path.c_str());
    ZYLIPersistent_var(document)->Load(path.c_str(), 0);
    const int listed = ZYLIPersistentCamera_var(document)->ListCameras()->Size();
    if (listed != count) state.SkipWithError("the reopened document lost cameras");
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CameraReopen)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// 10,000 representations of one camera in the look given (0 symbol, 1
// frame); the symbol is drawn once per rep.
void BM_CameraReps(benchmark::State& state) {
  CameraBenchDocument part;
  ZYLIFeatCamera_var camera = part.NewCamera();
  camera->SetTarget(ZYLMathPoint(0.0, 0.0, -100.0));
  // The look is chosen once, before the view is taken, so every representation in the loop is
  // built for the same state.
  ZYLICameraStateSelect_var(camera.Get())->SetState(static_cast<int>(state.range(0)));
  const ZYLI3DCamera_var view(camera.Get());
  ZYLRender render;
  for (auto _ : state) {
    for (int i = 0; i < kCameraBenchReps; ++i) {
      auto rep = ZYLMake<ZYLCameraRep>(view, 1.5f);
      // The casts below rely on the first child being the custom representation that holds the
      // symbol. The branch follows the representation's own answer, not the benchmark argument.
      if (!rep->IsSelected()) {
        auto* custom = static_cast<ZYL3DCustomRep*>(rep->GetChild(0));
        static_cast<ZYLCameraSymbol*>(custom->GetGPs()[0]._gp.Get())->Draw(render);
        // Clearing after each draw keeps the output of 10,000 draws from accumulating in the one
        // shared render.
        render.Clear();
      }
      benchmark::DoNotOptimize(rep.Get());
    }
  }
  state.SetItemsProcessed(state.iterations() * kCameraBenchReps);
}
BENCHMARK(BM_CameraReps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
