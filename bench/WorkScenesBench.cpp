// The work scenes of a product of 1,000 and 10,000 components (a root
// product with that many parts) in the headless frame with one window:
// creating a scene (its copy of the product, camera and view), switching
// the viewer to it and back, comparing it with the document and applying
// it (every product moved), checking its positions (every product moved),
// resetting all its products to their counterparts' placements; and 1,000
// and 10,000 scene thumbnails (64 x 46) stored as JPEG and read back.
#include "ZYLI3DCamera.h"
#include "ZYLDocument.h"
#include "ZYLFrameDriver.h"
#include "ZYLIMovable.h"
#include "ZYLIWorkScene.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLPathElement.h"
#include "ZYLPixelImage.h"
#include "ZYLProductServices.h"
#include "ZYLSession.h"
#include "ZYLStateEngine.h"
#include "ZYLStorageManager.h"
#include "ZYLWorkSceneApplyCmd.h"
#include "ZYLWorkSceneProducts.h"

#include <benchmark/benchmark.h>

#include "BenchKeptHeap.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every size runs warm (see BenchKeptHeap.h).
[[maybe_unused]] const bool kWorkScenesBenchHeapKept = BenchKeepFreedMemory();

constexpr const char* kWorkScenesBenchSession = "work scenes bench";
constexpr int kWorkScenesBenchThumbWidth = 64;
constexpr int kWorkScenesBenchThumbHeight = 46;

// A session with a product document of iParts parts in a frame with one
// window, ended with the scope.
struct WorkScenesBenchProduct {
  explicit WorkScenesBenchProduct(int iParts) {
    setenv("ZYLGraphicPath", ZYL_SCENE_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    Create_Session(kWorkScenesBenchSession, session);
    _document = ZYLDocument::Create(ZYLProductDocumentType, "");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    _document->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    _root = ZYLIProduct_var(ZYLPrdCreateRootProduct(_document, "Root"), ZYLAdopt);
    for (int i = 0; i < iParts; ++i)
      ZYLIProduct_var(ZYLPrdAddProduct(_root, ("Part" + std::to_string(i)).c_str()), ZYLAdopt);
    ZYLIPersistentCamera_var(_document)->GetDefaultCamera();
    ZYLFrameDriver::Setup();
    ZYLFrameDriver::OpenWindow(_document);
  }
  ~WorkScenesBenchProduct() {
    _root = NULL_var;
    ZYLStateEngine::Reset();
    ZYLFrameDriver::Teardown();
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kWorkScenesBenchSession, 0, 0);
  }
  WorkScenesBenchProduct(const WorkScenesBenchProduct&) = delete;
  WorkScenesBenchProduct& operator=(const WorkScenesBenchProduct&) = delete;
  ZYLIWorkScenePersistent_var Scenes() const { return ZYLIWorkScenePersistent_var(_document); }
  ZYLIWorkScene_var NewScene() const {
    return ZYLIWorkScene_var(Scenes()->CreateScene(ZYLBaseUnknown_var(_root.Get())), ZYLAdopt);
  }
  // Places every product of the scene at x = iX.
  static void PlaceAll(const ZYLIWorkScene_var& iScene, double iX) {
    const double coefficients[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, iX, 0, 0};
    const ZYLMathTransformation shift(coefficients);
    ZYLIProduct_var root(iScene->GetSceneRoot().Get());
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> products(root ? root->GetChildren("ZYLIProduct", 1) : nullptr);
    if (!products) return;
    for (const ZYLBaseUnknown_var& product : *products)
      if (ZYLIMovable_var movable(product.Get()); movable) movable->SetPosition(shift, ZYLIMovable_var());
  }
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _document = nullptr;
  ZYLIProduct_var _root;
};

void BM_WorkScenesCreate(benchmark::State& state) {
  WorkScenesBenchProduct product(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ZYLIWorkScene_var scene = product.NewScene();
    if (!scene) state.SkipWithError("no scene");
    state.PauseTiming();
    product.Scenes()->DeleteScene(scene.Get());
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_WorkScenesSwitchThereAndBack(benchmark::State& state) {
  WorkScenesBenchProduct product(static_cast<int>(state.range(0)));
  ZYLIWorkScene_var scene = product.NewScene();
  // The first switch makes the tree and visualisation extensions of every
  // product once: it is left out, so that every size times the same steady
  // switch (a single timed round at 10,000 would otherwise carry it whole).
  product.Scenes()->SwitchScene(NULL_var, scene);
  product.Scenes()->SwitchScene(scene, NULL_var);
  for (auto _ : state) {
    product.Scenes()->SwitchScene(NULL_var, scene);
    product.Scenes()->SwitchScene(scene, NULL_var);
  }
  state.SetComplexityN(state.range(0));
}

// The apply command on a scene whose every product was moved: the
// comparison fills the dialog's list, OK applies every line.
void BM_WorkScenesCompareAndApply(benchmark::State& state) {
  WorkScenesBenchProduct product(static_cast<int>(state.range(0)));
  ZYLIWorkScene_var scene = product.NewScene();
  ZYLHandler<ZYLPathElement> path = ZYLMake<ZYLPathElement>(scene->GetImpl(0));
  double x = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    x += 1.0;
    WorkScenesBenchProduct::PlaceAll(scene, x);
    ZYLFrameDriver::Editor()->GetCSO()->SetElements({path.Get()});
    state.ResumeTiming();
    auto* command = static_cast<ZYLWorkSceneApplyCmd*>(fctCreateZYLWorkSceneApplyCmd());
    ZYLHandler<ZYLStateCommand> held(command);
    ZYLStateEngine::StartCommand(command);
    if (command->GetCodes().Size() != state.range(0)) state.SkipWithError("not every product is listed");
    ZYLWorkSceneApplyDialog* dialog = command->GetDialog();
    if (!dialog || dialog->PressOK() != 1) state.SkipWithError("no dialog to press OK in");
    ZYLFrameDriver::Pump();
  }
  state.SetComplexityN(state.range(0));
}

// The check of positions of the current scene, every product moved: the
// selection gets one path per product.
void BM_WorkScenesCheckPosition(benchmark::State& state) {
  WorkScenesBenchProduct product(static_cast<int>(state.range(0)));
  ZYLIWorkScene_var scene = product.NewScene();
  product.Scenes()->SetCurrentScene(scene);
  WorkScenesBenchProduct::PlaceAll(scene, 1.0);
  for (auto _ : state) {
    ZYLHandler<ZYLStateCommand> command(fctCreateZYLWorkSceneCheckPosition());
    ZYLStateEngine::StartCommand(command.Get());
    if (ZYLFrameDriver::Editor()->GetCSO()->GetSize() != state.range(0)) state.SkipWithError("not every path");
  }
  state.SetComplexityN(state.range(0));
}

void BM_WorkScenesResetAll(benchmark::State& state) {
  WorkScenesBenchProduct product(static_cast<int>(state.range(0)));
  ZYLIWorkScene_var scene = product.NewScene();
  ZYLHandler<ZYLPathElement> path = ZYLMake<ZYLPathElement>(scene->GetImpl(0));
  path->AddChildElement(scene->GetSceneRoot()->GetImpl(0));
  for (auto _ : state) {
    ZYLFrameDriver::Editor()->GetCSO()->SetElements({path.Get()});
    ZYLStateCommand* command = fctCreateZYLWorkSceneResetCmd();
    ZYLHandler<ZYLStateCommand> held(command);
    ZYLStateEngine::StartCommand(command);
    if (command->GetEndType() != ZYLStateEndOK) state.SkipWithError("the reset did not end");
  }
  state.SetComplexityN(state.range(0));
}

void BM_WorkScenesThumbnails(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<uint8_t> pixels(static_cast<size_t>(kWorkScenesBenchThumbWidth) * kWorkScenesBenchThumbHeight * 3);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7);
  ZYLHandler<ZYLPixelImage> image = ZYLMake<ZYLPixelImage>(kWorkScenesBenchThumbWidth, kWorkScenesBenchThumbHeight,
                                                           ZYLPixelImage::RGB, pixels.data());
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      uint8_t* bytes = nullptr;
      size_t size = 0;
      WriteToMemoryJPEGPixelImage(image.Get(), &bytes, &size, 75, 0);
      std::unique_ptr<uint8_t[]> owned(bytes);
      ZYLHandler<ZYLPixelImage> back(ReadMemoryJPEGPixelImage(owned.get(), size, 1), ZYLAdopt);
      benchmark::DoNotOptimize(back.Get());
    }
  }
  state.SetComplexityN(count);
}

}  // namespace

BENCHMARK(BM_WorkScenesCreate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_WorkScenesSwitchThereAndBack)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_WorkScenesCompareAndApply)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_WorkScenesCheckPosition)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_WorkScenesResetAll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_WorkScenesThumbnails)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
