// The tree, error display and hole outline of the part commands, at 10,000
// and 100,000 elements:
//   PadChildren:  GetChildren of a pad aggregating n constraints, beside
//                 Open CASCADE's application framework walking n child
//                 labels that carry a name (TDF_ChildIterator, each name
//                 read; timed once beside it: occ_ratio);
//   ErrorRep:     BuildErrorRep of a pad whose first error list holds n
//                 planes with a representation, then UnreferenceErrorRep;
//   HoleOutline:  the outline of a counterbored hole and its representation
//                 built 10,000 times (the preview's redraw);
//   PanelRefresh: the hole panel's refresh of a hole on the pad, 10,000
//                 times: its preview shape, then the preview agent's
//                 outline redraw.
// Each case reports its time per element.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "HoleTreeOcaf.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLFrameDriver.h"
#include "ZYLGeoFactory.h"
#include "ZYLICst.h"
#include "ZYLIDescendants.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIRevol.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLIVisu.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMetaClass.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLPartDocument.h"
#include "ZYLPlane.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtHolePreviewAgent.h"
#include "ZYLReps.h"
#include "ZYLSession.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

// A minimal object that answers ZYLICst, so that the pad can be given many constraint children
// without solving anything.
class BenchConstraint : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int GetCstType() { return 1; }
};
// The type name in this line is the one AddConstraints looks up and instantiates; the two strings
// must stay equal.
ZYLImplementClass(BenchConstraint, ZYLBaseUnknown, ZYLDataExtension, "BenchConstraintType", "Bench");
ZYLBindInterface(ZYLICst, BenchConstraint);

// Gives planes a representation through ZYLI3DGeoVisu, which the ErrorRep case needs for its list.
// Each call returns a new bag with nothing put in it, so hardly any time goes into drawing
// content.
class BenchPlaneVisu : public ZYLExtIVisu {
  ZYLDeclareClass;

 public:
  ZYLRep* BuildRep() override { return new ZYL3DBagRep; }
};
ZYLImplementClass(BenchPlaneVisu, ZYLExtIVisu, ZYLDataExtension, "ZYLPlaneKRN", "Bench");
ZYLBindInterface(ZYLI3DGeoVisu, BenchPlaneVisu);

namespace {

constexpr const char* kSession = "hole tree bench";

// Runs the callable once and returns the elapsed wall time. The steady clock cannot be set back,
// so the difference is never negative.
double Seconds(const auto& iRun) {
  const auto start = std::chrono::steady_clock::now();
  iRun();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A session with one part document shown in the headless frame and a pad.
struct PartSession {
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLISpecObject_var pad;
  PartSession() {
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    part = ZYLPartDocCreate(document);
    ZYLIPrtFactory_var factory(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    factory->OpenCatalog();
    ZYLFrameDriver::OpenWindow(document);
    ZYLISketchFactory_var sketches(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var sketch =
        sketches->CreateSketch(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLI2DWFFactory& f = *ZYLISketch_var(sketch)->GetFactory();
    // A closed 40 x 40 square. Neighbouring lines are given the same point objects, so the corners
    // are shared and not merely equal in position.
    ZYLI2DPoint* a = f.CreatePoint(0, 0);
    ZYLI2DPoint* b = f.CreatePoint(40, 0);
    ZYLI2DPoint* c = f.CreatePoint(40, 40);
    ZYLI2DPoint* d = f.CreatePoint(0, 40);
    f.CreateLine(a, b);
    f.CreateLine(b, c);
    f.CreateLine(c, d);
    f.CreateLine(d, a);
    // The sketch is updated with its finished outline before the pad is made from it.
    sketch->Update();
    pad = factory->CreatePad(sketch);
  }
  ~PartSession() {
    // The pad handle goes first, while its model still exists, then the frame that shows the
    // document, then the models, the storage and the session. Left to the member's own destructor,
    // the handle would be released after all of these.
    pad = NULL_var;
    ZYLFrameDriver::Teardown();
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  void AddConstraints(int64_t iCount) {
    const ZYLUnicodeString type("BenchConstraintType");
    ZYLSpecObject* startup = part->LocateStartUp(type);
    // The start-up is created only if the part has none under this name; all the constraints are
    // then instantiated from it.
    if (!startup) startup = ZYLSpecObject::CreateStartUp(type, type, part);
    ZYLIDescendants_var descendants(pad.Get());
    // Names run from Cst.0 to Cst.(n - 1), so no two children added here share one.
    for (int64_t i = 0; i < iCount; ++i)
      descendants->AddChild(ZYLISpecObject_var(startup->Instanciate(ZYLUnicodeString(("Cst." + std::to_string(i)).c_str()))));
  }
};

void PadChildren(benchmark::State& state) {
  const int64_t n = state.range(0);
  PartSession session;
  session.AddConstraints(n);
  ZYLINavigateObject_var navigation(session.pad.Get());
  double seconds = 0;
  for (auto _ : state) {
    seconds += Seconds([&] {
      // The caller owns the returned list. It is freed at the end of the lambda, so the measured
      // time covers building the list and deleting it.
      std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(navigation->GetChildren());
      benchmark::DoNotOptimize(children->Size());
    });
  }
  const double per = seconds / static_cast<double>(state.iterations());
  // An average of 2 ms for 10,000 children gives 200 ns per element.
  state.counters["per_element_ns"] = 1e9 * per / static_cast<double>(n);
  // The Open CASCADE walk runs here, after the loop, so it does not enter the benchmark's own
  // time.
  state.counters["occ_ratio"] = per / HoleTreeOcafNamedChildren(n);
}

void ErrorRep(benchmark::State& state) {
  const int64_t n = state.range(0);
  PartSession session;
  ZYLSpecObject* feature = session.pad->GetSpecObject();
  ZYLGeoFactory* geometry = session.part->GetGeometricContainer();
  ZYLIUpdateError_var updateError(session.pad.Get());
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ZYLSpecAttribute* list =
        feature->AddAttribute(ZYLUnicodeString("listErrorGeom1"), tk_list, tk_external, ZYLUnicodeString(), sp_NEUTRAL);
    // Filling the list happens while timing is paused. The planes are n separate objects, stacked
    // along z at 0, 1, 2 and so on.
    for (int64_t i = 0; i < n; ++i)
      feature->SetExternalObject(
          list, geometry->CreatePlane(ZYLMathPoint(0, 0, static_cast<double>(i)), ZYLMathVector(1, 0, 0),
                                      ZYLMathVector(0, 1, 0)));
    state.ResumeTiming();
    // Building is paired with unreferencing, so that one iteration's representation is not left
    // for the next; the figure per element covers both.
    seconds += Seconds([&] {
      updateError->BuildErrorRep();
      updateError->UnreferenceErrorRep();
    });
  }
  state.counters["per_element_ns"] = 1e9 * seconds / static_cast<double>(state.iterations()) / static_cast<double>(n);
}

void HoleOutline(benchmark::State& state) {
  // A counterbored hole: a head 16 across and 5 deep over a bore 10 across, 25 deep in all.
  ZYLPrtHoleDimensions hole;
  hole._type = 2;
  hole._anchor = 1;
  hole._diameter = 10;
  hole._depth = 25;
  hole._headDiameter = 16;
  hole._headDepth = 5;
  constexpr int kRedraws = 10000;
  for (auto _ : state) {
    for (int i = 0; i < kRedraws; ++i) {
      // The origin moves with i, so no two outlines in an iteration have the same input.
      const ZYLPrtHoleOutline outline =
          ZYLPrtHoleOutlineOf(hole, ZYLMathPoint(i, 0, 0), ZYLMathVector(0, 0, -1), 0);
      benchmark::DoNotOptimize(outline._circles.size());
    }
  }
  // An inverted rate is the time divided by the count, in seconds: 10,000 redraws in 2.5 ms give
  // 2.5e-07, that is 250 ns. No factor of 1e9 is applied here, unlike in the two cases above.
  state.counters["per_redraw_ns"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRedraws,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PanelRefresh(benchmark::State& state) {
  // Declared first so that it is destroyed last, after the handles below that refer to its
  // document.
  PartSession session;
  // The pad built: the hole's limits end on its solid.
  session.pad->Update();
  ZYLISketchFactory_var sketches(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(session.part)));
  ZYLISpecObject_var sketch =
      sketches->CreateSketch(ZYLMathPoint(0, 0, 20), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  // The middle of the 40 x 40 square from which the pad was made.
  ZYLISketch_var(sketch)->GetFactory()->CreatePoint(20, 20);
  sketch->Update();
  ZYLIPrtFactory_var factory(static_cast<ZYLFeatContainer*>(session.part)->GetImpl(0));
  ZYLISpecObject_var hole = factory->CreateHole(ZYLISpecObject_var(), sketch, ZYLISpecObject_var());
  ZYLINewHole_var newHole(hole.Get());
  ZYLHandler<ZYLPrtHolePreviewAgent> preview(new ZYLPrtHolePreviewAgent, ZYLAdopt);
  // The agent gets its hole before it is made visible; after the loop the two steps are undone in
  // the opposite order, while the session still exists.
  preview->SetHole(newHole.Get());
  preview->SetVisibility(1);
  ZYLIPrtPreview_var shape(hole.Get());
  constexpr int kRefreshes = 10000;
  for (auto _ : state) {
    for (int i = 0; i < kRefreshes; ++i) {
      // The handle is null if the hole does not offer the preview interface; then only the outline
      // redraw is measured.
      if (shape) shape->BuildPreviewShape();
      preview->Redraw(nullptr, nullptr, nullptr, nullptr, 0);
    }
  }
  preview->SetVisibility(0);
  preview->SetHole(nullptr);
  state.counters["per_refresh_ns"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRefreshes,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(PadChildren)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ErrorRep)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(HoleOutline)->Unit(benchmark::kMillisecond);
// One iteration is enough, since it already holds 10,000 refreshes.
BENCHMARK(PanelRefresh)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
