// The solid features at scale (time per element is what should stay flat):
// - CreatePad 10,000 and 100,000 times in one part (each pad with its two
//   limits and their length parameters, its profile and its axis), beside
//   Open CASCADE's application framework building the same tree: a label
//   per pad, children for its sub-features, TDataStd values;
// - a chain of 100 and 1,000 features, each cutting a unit box through a
//   100 x 100 x 5 plate, built one after the other through the features'
//   build (shape step, boolean, report, state), beside BRepAlgoAPI_Cut
//   chained on the same boxes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "SolidFeaturesOcct.h"
#include "TestPeerBodies.h"
#include "ZYLDocument.h"
#include "ZYLError.h"
#include "ZYLDynBooleanOperator.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIShape.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMetaClass.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtContourShape.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFormFeature.h"
#include "ZYLPrtNames.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace {

constexpr const char* kSession = "solid features bench";
constexpr double PlateSize = 100.0;
constexpr double PlateThickness = 5.0;
constexpr int BoxesPerRow = 32;
constexpr double BoxPitch = 3.0;

// The unit box of the i-th cut, half sunk in the plate's top.
PeerSolid CutBox(int i) {
  return PeerBox(2 + BoxPitch * (i % BoxesPerRow), 2 + BoxPitch * (i / BoxesPerRow), PlateThickness - 0.5, 1, 1, 1);
}

// A session with one part document whose catalog is open.
struct PartSession {
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;
  PartSession() {
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    part = ZYLPartDocCreate(document);
    factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    factory->OpenCatalog();
  }
  ~PartSession() {
    factory = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
};

int gCutIndex = 0;

}  // namespace

// The chain's feature type: its shape step makes the next cut box.
class BenchCutFeature : public ZYLPrtFormFeature, public ZYLPrtContourShape {
  ZYLDeclareClass;

 public:
  BenchCutFeature() : ZYLPrtContourShape(this) {}
  using ZYLPrtContourShape::Build;
  using ZYLPrtContourShape::BuildShape;
  int Build() override { return ZYLPrtContourShape::Build(ZYLDynSubtraction); }
  int BuildShape() override { return BuildShape(ZYLDynSubtraction, 0); }
  int BuildShape(int, int) override {
    ZYLSpecObject* feature = dynamic_cast<ZYLSpecObject*>(GetImpl(0));
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()));
    ZYLBody* box = BuildPeerBody(*part->GetGeometricContainer(), CutBox(gCutIndex));
    ZYLIShapeFeatureBody_var(static_cast<ZYLBaseUnknown*>(feature))->SetShape(box);
    return 0;
  }
};
ZYLImplementClass(BenchCutFeature, ZYLBaseUnknown, ZYLDataExtension, "BenchCutPad", "BenchSolidFeatures");
ZYLBindInterface(ZYLIShape, BenchCutFeature);

namespace {

void CreatePads(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<PartSession>();
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(session->factory->CreatePad(ZYLISpecObject_var()).Get());
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void OcafPads(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(OcafPadTree(n));
  state.SetItemsProcessed(state.iterations() * n);
}

void CutChain(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<PartSession>();
    ZYLPrtCont* part = session->part;
    ZYLSpecObject* base = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Base"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(base);
    part->GetBRepContainer()
        ->CreateReport("Base", {}, {MfKeyNone})
        ->StoreBody(BuildPeerBody(*part->GetGeometricContainer(), PeerBox(0, 0, 0, PlateSize, PlateSize, PlateThickness)));
    ZYLSpecObject* pad = ZYLPrtFFindStartUp(part, strPad);
    ZYLSpecObject* type = part->LocateStartUp(ZYLUnicodeString("BenchCutPad"));
    if (!type) type = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("BenchCutPad"), ZYLUnicodeString("BenchCutPad"), part, pad);
    std::string failure;
    state.ResumeTiming();
    for (gCutIndex = 0; gCutIndex < n; ++gCutIndex) {
      ZYLSpecObject* feature = type->Instanciate(ZYLUnicodeString(), part);
      ZYLIPrtProceduralView_var(static_cast<ZYLBaseUnknown*>(feature))->InsertInProceduralView(ZYLISpecObject_var());
      try {
        ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(feature))->Build();
      } catch (ZYLErrorException& e) {
        failure = "cut " + std::to_string(gCutIndex) + ": " + e.what();
        break;
      }
    }
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void OcctCutChain(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<OcctBox> boxes;
  for (int i = 0; i < n; ++i) {
    const PeerSolid box = CutBox(i);
    boxes.push_back({box.origin.GetX(), box.origin.GetY(), box.origin.GetZ(), box.a, box.b, box.c});
  }
  for (auto _ : state) benchmark::DoNotOptimize(OcctCutPlate(PlateSize, PlateSize, PlateThickness, boxes));
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(CreatePads)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(OcafPads)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CutChain)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(OcctCutChain)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
