// Reading the n objects of an edge fillet (n = 10,000 and 100,000): by a
// script through the fillet's ZYLMOReferences collection, by position
// (Item) and by enumeration (get__NewEnum), call exits registered; beside
// the same reads on the fillet's part interfaces (the floor: the member in
// place, and the whole list copied once) and Open CASCADE's
// TDataStd_IntegerList of as many entries read in turn. The fillet is made
// through the shape factory on one edge of a pad; its ribbon's object list
// is then filled up to n entries naming that edge (untimed setup).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "FilletCollectionOcaf.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIEdgeFilletMembers.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLIPrtFactory.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOShapeFactory.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtFilletTools.h"
#include "ZYLSession.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace {

// Both exits are empty, so a call pays for passing through them and not for work done inside.
void NoBefore(ZYLBaseUnknown*, int, void**, void* const*, size_t) {}
void NoAfter(ZYLBaseUnknown*, int, void*, HRESULT*, void* const*, size_t) {}

// A part with a pad and a constant fillet whose object list holds n
// entries.
struct FilletPart {
  static constexpr const char* kSession = "fillet collection bench";
  // Declared first, so it is destroyed last, after the handles below.
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLMOConstRadEdgeFillet_var fillet;
  ZYLMOReferences_var objects;
  ZYLIEdgeFillet_var edgeFillet;
  ZYLIEdgeFilletMembers_var members;
  // Stays false when the constructor returns early or the count is wrong. The benchmarks test it
  // before they touch the handles.
  bool ready = false;

  // Makes the model in the order its parts depend on each other: session, part document, sketch,
  // pad, one edge of the pad, fillet, then the extra list entries. A step that yields nothing ends
  // the setup with ready still false, and the destructor then cleans up what was made.
  explicit FilletPart(int iCount) {
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    part = ZYLPartDocCreate(document);
    ZYLBaseUnknown* container = static_cast<ZYLFeatContainer*>(part);
    ZYLIPrtFactory_var(container->GetImpl(0))->OpenCatalog();
    ZYLMOShapeFactory_var factory(static_cast<ZYLBaseUnknown*>(part->GetPart()));
    ZYLISketchFactory_var sketches(container);
    ZYLISpecObject_var made =
        sketches->CreateSketch(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLI2DWFFactory& f = *ZYLISketch_var(made)->GetFactory();
    ZYLI2DPoint* p[4] = {f.CreatePoint(0, 0), f.CreatePoint(10, 0), f.CreatePoint(10, 10), f.CreatePoint(0, 10)};
    // The modulo closes the outline: for i = 3 the line runs from p[3] back to p[0], giving a 10 x
    // 10 square.
    for (int i = 0; i < 4; ++i) f.CreateLine(p[i], p[(i + 1) % 4]);
    made->Update();
    ZYLMOPad_var pad;
    factory->AddNewPad(ZYLMOSketch_var(made.Get()).Get(), 10.0, pad.Out());
    // The pad is updated before the body's edges are read from it below.
    ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(pad.Get()))->Update();
    ZYLBody* body = part->GetBRepContainer()->GetCurrentBody();
    if (!body) return;
    ZYLListPtrZYLCell edges;
    // Dimension 1 asks for the edges. The list counts from 1, so edges[1] below is its first entry
    // and needs a size of at least 1.
    body->GetAllCells(edges, 1);
    if (edges.Size() < 1) return;
    ZYLIMfBRepFactory_var breps(container);
    ZYLMOReference_var edge;
    GetReferenceFromSpec(breps->CreateBRepFeature(edges[1], MfPermanentBody), edge.Out());
    factory->AddNewEdgeFilletWithConstantRadius(edge.Get(), 0, 1.0, fillet.Out());
    if (!fillet) return;
    ZYLISpecObject_var feature(static_cast<ZYLBaseUnknown*>(fillet.Get()));
    edgeFillet = ZYLIEdgeFillet_var(feature.Get());
    members = ZYLIEdgeFilletMembers_var(feature.Get());
    const std::vector<ZYLISpecObject_var> ribbons = ZYLPrtFilletRibbons(feature->GetSpecObject());
    // The fill below counts on exactly one object being there already.
    if (ribbons.empty() || !members || members->GetObjectCount() != 1) return;
    const ZYLISpecObject_var object = members->GetObjectAt(1);
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(ribbons.front());
    ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyEdgeRibbonObjectList(access.Get());
    // Starts at 2 because the fillet's own object is entry 1: for iCount = 10000 the loop adds
    // 9,999 entries, which makes 10,000. Each names the same edge object.
    for (int i = 2; i <= iCount; ++i) access->SetSpecObject(key, object.Get(), 0);
    fillet->get_ObjectsToFillet(objects.Out());
    int32_t count = 0;
    // Checks the fill through the collection itself, so a benchmark never runs on a list of
    // another length than it reports.
    ready = objects && objects->get_Count(&count) == S_OK && count == iCount;
    // Registered last, so that the setup calls above run without exits.
    ZYLSetCallExits(&NoBefore, &NoAfter);
  }
  // Takes the exits away first, then empties the handles while the model and session still exist.
  // Left to the members' own destructors, the handles would be released only after DeleteAll and
  // Delete_Session had run. It also works after an early return, when some handles are still
  // empty.
  ~FilletPart() {
    ZYLSetCallExits(nullptr, nullptr);
    members = ZYLIEdgeFilletMembers_var();
    edgeFillet = ZYLIEdgeFillet_var();
    objects = ZYLMOReferences_var();
    fillet = ZYLMOConstRadEdgeFillet_var();
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  FilletPart(const FilletPart&) = delete;
  FilletPart& operator=(const FilletPart&) = delete;
};

// Reads positions 1 to n through Item, with one VARIANT whose type is set once and whose number
// changes each round. The member starts as null each time, so Release is called only on one that
// Item delivered, and that release is part of the time.
void BM_ScriptItemByPosition(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  FilletPart bench(n);
  // Leaves before the timed loop, so a failed setup is reported as an error and not as a time.
  if (!bench.ready) return state.SkipWithError("fillet not made");
  ZYLMOReferences* objects = bench.objects.Get();
  VARIANT index;
  VariantInit(&index);
  index.vt = VT_I4;
  for (auto _ : state) {
    for (int i = 1; i <= n; ++i) {
      index.lVal = i;
      ZYLMOReference* member = nullptr;
      objects->Item(index, &member);
      benchmark::DoNotOptimize(member);
      if (member) member->Release();
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_ScriptNewEnum(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  FilletPart bench(n);
  if (!bench.ready) return state.SkipWithError("fillet not made");
  ZYLMOReferences* objects = bench.objects.Get();
  for (auto _ : state) {
    ZYLBaseUnknown* made = nullptr;
    objects->get__NewEnum(&made);
    // The handle keeps its own reference, so the one received from get__NewEnum is given back at
    // once and the enumerator goes away at the end of the iteration.
    IEnumVARIANT_var enumerator(made);
    if (made) made->Release();
    VARIANT value;
    VariantInit(&value);
    uint32_t fetched = 0;
    while (enumerator && enumerator->Next(1, &value, &fetched) == S_OK) VariantClear(&value);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// The floor: each member read in place on the fillet's part interface.
void BM_FilletObjectAt(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  FilletPart bench(n);
  if (!bench.ready) return state.SkipWithError("fillet not made");
  ZYLIEdgeFilletMembers* members = bench.members.Get();
  for (auto _ : state) {
    for (int i = 1; i <= n; ++i) benchmark::DoNotOptimize(members->GetObjectAt(i));
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// The floor for an enumeration: the whole list copied once, then read.
void BM_FilletGetObject(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  FilletPart bench(n);
  if (!bench.ready) return state.SkipWithError("fillet not made");
  ZYLIEdgeFillet* fillet = bench.edgeFillet.Get();
  for (auto _ : state) {
    // The caller owns the list. The unique_ptr deletes it in every iteration, so both the copy and
    // its release are timed.
    std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> list(fillet->GetObject());
    for (int i = 1; i <= list->Size(); ++i) benchmark::DoNotOptimize((*list)[i].Get());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_OcafIntegerListRead(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // Filled before the loop, so only the reading is timed.
  const OcafEntries entries(n);
  for (auto _ : state) benchmark::DoNotOptimize(entries.ReadAll());
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

// The library may call a function several times per size while it settles the number of
// iterations. Each call makes and removes its own part, so the runs take longer than the reported
// times suggest.
BENCHMARK(BM_ScriptItemByPosition)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptNewEnum)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilletObjectAt)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilletGetObject)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OcafIntegerListRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
