// Copy and paste of features between the feature containers of two part
// documents: 1,000, 10,000 and 100,000 instances of one startup, each pointing at the
// one made before it, copied in instance mode (through a clipboard
// document, then pasted from it) and with the break-link format (pasted
// directly). No library does this work, so it runs alone; the figures for
// two sizes show how the time grows.
#include "ImplementationCCP_SPEC.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLICutAndPastable.h"
#include "ZYLIFeatPlug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMORootContainer.h"
#include "ZYLSession.h"
#include "ZYLSpecFormat.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

#include <benchmark/benchmark.h>

namespace {
constexpr const char* kSession = "ccp bench";

struct Part {
  ZYLBaseUnknown_var _root;
  ZYLFeatContainer* _features = nullptr;
};

// iHeld: locked, as its editor would hold it. A source must be held: one
// that nothing holds closes once a paste that pointed into it is done.
Part MakePart(bool iHeld) {
  Part part;
  ZYLDocument* document = ZYLDocument::Create("ZYLPart", "");
  if (iHeld) ZYLLockDocument(*document);
  part._root = ZYLBaseUnknown_var(ZYLMOCreateRootContainer(document, "ZYLFeatCont", "ZYLIContainer", ""), ZYLAdopt);
  ZYLIFeatPlug_var plug(part._root.Get());
  part._features = plug ? plug->GetFeatContainer() : nullptr;
  return part;
}

// The selection: a chain of instances, each one's "Input" the one before.
ZYLListValZYLBaseUnknown_var MakeChain(const Part& iPart, int iCount) {
  ZYLSpecObject* startup =
      ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Box"), ZYLUnicodeString("Box"), iPart._features);
  startup->AddAttribute(ZYLUnicodeString("Input"), tk_specobject);
  startup->AddAttribute(ZYLUnicodeString("Length"), tk_real);
  ZYLListValZYLBaseUnknown_var selection;
  ZYLSpecObject* previous = nullptr;
  for (int i = 0; i < iCount; ++i) {
    ZYLSpecObject* feature = startup->Instanciate(ZYLUnicodeString("F"));
    feature->SetDouble("Length", i);
    if (previous) feature->SetSpecObject("Input", previous);
    selection.Append(ZYLBaseUnknown_var(feature));
    previous = feature;
  }
  return selection;
}

void Run(benchmark::State& state, bool iBreakLink) {
  const int count = static_cast<int>(state.range(0));
  ZYLMOExtTestPlugIn plugIn;
  ZYLSession* session = nullptr;
  Create_Session(kSession, session);
  SpecBindNativeFormat(ZYLUnicodeString("ZYLFeatCont"));
  const ZYLFormat* format = iBreakLink ? SpecBindNativeFormat(ZYLUnicodeString(ZYLSpecBreakLinkFormat)) : nullptr;
  Part source = MakePart(true);
  ZYLListValZYLBaseUnknown_var selection = MakeChain(source, count);
  ZYLICutAndPastable_var from(source._root.Get());
  for (auto _ : state) {
    state.PauseTiming();
    Part target = MakePart(false);
    ZYLICutAndPastable_var to(target._root.Get());
    state.ResumeTiming();
    // The feature container lists no break-link format for a selection: a
    // break-link copy takes the whole container (the startup and the chain).
    ZYLListValZYLBaseUnknown_var boundary;
    if (from->BoundaryExtract(boundary, iBreakLink ? nullptr : &selection, format) != 1) {
      state.SkipWithError("nothing to copy");
      break;
    }
    ZYLListValZYLBaseUnknown_var pasted;
    if (iBreakLink) {
      pasted = to->Paste(boundary, nullptr, format);
    } else {
      ZYLBaseUnknown_var clip = from->Extract(boundary, nullptr);
      ZYLICutAndPastable_var fromClip(clip.Get());
      ZYLListValZYLBaseUnknown_var clipBoundary;
      fromClip->BoundaryExtract(clipBoundary, nullptr, nullptr);
      pasted = to->Paste(clipBoundary, nullptr, nullptr);
    }
    benchmark::DoNotOptimize(pasted);
    if (pasted.Size() < count) {
      state.SkipWithError("not every feature was pasted");
      break;
    }
  }
  state.SetComplexityN(count);
  ZYLMOModel::DeleteAll();
  ZYLStorageManager::RemoveAll();
  Delete_Session(kSession, 0, 0);
}

void BM_CopyPasteInstances(benchmark::State& state) { Run(state, false); }
void BM_CopyPasteBreakLink(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_CopyPasteInstances)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyPasteBreakLink)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
