// The SDAI run time at 10,000 and 100,000 instances, step by step, and the
// ISO 10303-21 writer beside Open CASCADE's writer on the same points.
#include "SdaiSession.h"
#include "StepExchangeStructure.h"
#include "ZYLSDMBinary.h"
#include "ZYLSdaiTestSchemas.h"

#include <APIHeaderSection_MakeHeader.hxx>
#include <STEPControl_Controller.hxx>
#include <StepAP214_Protocol.hxx>
#include <StepData_StepModel.hxx>
#include <StepData_StepWriter.hxx>
#include <StepGeom_CartesianPoint.hxx>
#include <TCollection_HAsciiString.hxx>

#include "BenchKeptHeap.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Every size runs warm (see BenchKeptHeap.h).
[[maybe_unused]] const bool kSdaiBenchHeapKept = BenchKeepFreedMemory();

constexpr int kSmall = 10000;
constexpr int kLarge = 100000;
// The list of item i holds i to i + 3, so item 7 gets 7, 8, 9 and 10. A larger value weighs on
// building, encoding and decoding alike, while the rates still count items.
constexpr int kValuesPerItem = 4;

// Swallows the error events it is installed for, so reporting them adds no output to a run.
void Quiet(int32_t, const char*) {}

std::string Label(const char* iPrefix, int iNumber) {
  std::string s(iPrefix);
  s += std::to_string(iNumber);
  return s;
}

// The session is reset on the first call only: a later reset would pull the models from under the
// raw pointers that Items and Points keep. A model is made through one call and deleted through
// another, which relies on the name "BENCH" leading to the same repository each time.
SdaiRepo* Repo() {
  static bool ready = false;
  if (!ready) {
    SdaiSession::ResetForTests();
    SdaiErrorEvent::SetErrorHandler(&Quiet);
    ZYLSdaiEnsureTestSchemas();
    ready = true;
  }
  return SdaiSession::OpenSession()->OpenVolatileModelRepo("BENCH");
}

// Counts on through the whole process, because the library may enter a benchmark function several
// times and each model needs a name of its own within the repository.
int gModelCount = 0;

// A chain of items, each referring to the one made before it (the first to
// itself).
SdaiModel* MakeItems(int n) {
  SdaiRepo* repo = Repo();
  SdaiModel* m = repo->CreateModel(Label("ITEMS_", ++gModelCount).c_str(), "SDAI_TEST_DOMAINS");
  const SdaiEntity* e = m->GetEntityDefinition("BENCH_ITEM");
  // The attributes are looked up once here, so the loop passes definitions and does not search by
  // name for every item.
  const SdaiAttr* count = e->AttrDefinition("count");
  const SdaiAttr* label = e->AttrDefinition("label");
  const SdaiAttr* next = e->AttrDefinition("next");
  const SdaiAttr* values = e->AttrDefinition("values");
  SdaiAppInstance* previous = nullptr;
  for (int i = 0; i < n; ++i) {
    SdaiAppInstance* item = e->CreateEntityInstance(m);
    item->PutAttr(count, SdaiPrimitiveH(SdaiInteger(i)));
    item->PutAttr(label, SdaiPrimitiveH(SdaiString(Label("item ", i))));
    // With n = 3, item 0 refers to itself, item 1 to item 0 and item 2 to item 1. No reference is
    // left unset.
    item->PutAttr(next, SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(previous ? previous : item)));
    SdaiAggrInstance* list = item->CreateAggrInstance(values);
    for (int v = 0; v < kValuesPerItem; ++v) list->Append(SdaiPrimitiveH(SdaiInteger(i + v)));
    previous = item;
  }
  return m;
}

// One model per size, shared by the walk, retrieval and binary benchmarks, so its users must
// neither change nor delete it. The map slot starts as null and is filled through the reference on
// first use.
SdaiModel* Items(int n) {
  static std::map<int, SdaiModel*> cache;
  auto& m = cache[n];
  if (!m) m = MakeItems(n);
  return m;
}

// Times the whole of MakeItems, including the new model, the attribute lookups and the label
// strings. Deleting untimed keeps models from piling up across iterations.
void BM_Create(benchmark::State& state) {
  for (auto _ : state) {
    SdaiModel* m = MakeItems(static_cast<int>(state.range(0)));
    state.PauseTiming();
    Repo()->DeleteModel(m);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Walk(benchmark::State& state) {
  SdaiModel* m = Items(static_cast<int>(state.range(0)));
  const SdaiAttr* count = m->GetEntityDefinition("BENCH_ITEM")->AttrDefinition("count");
  for (auto _ : state) {
    // Needs 64 bits: the counts 0 to 99,999 add up to 4,999,950,000.
    int64_t sum = 0;
    SdaiIterator it(m->Contents()->Instances());
    while (it.Next()) sum += static_cast<SdaiAppInstance*>(it.GetCurrentMember())->GetAttr(count).GetInteger();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RetrieveInstance(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SdaiModel* m = Items(n);
  for (auto _ : state) {
    // Takes the identifiers in a freshly filled model to run from 1 to n. The results are not
    // checked, only kept from being optimised away.
    for (int id = 1; id <= n; ++id) benchmark::DoNotOptimize(m->RetrieveInstance(id));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Extent(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // A new model per iteration makes the timed call the first request for this extent. The shared
    // model would answer repeats from the second iteration on.
    SdaiModel* m = MakeItems(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    benchmark::DoNotOptimize(m->Contents()->GetEntityExtent("BENCH_ITEM")->GetMemberCount());
    state.PauseTiming();
    Repo()->DeleteModel(m);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DeleteHalf(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    SdaiModel* m = MakeItems(n);
    state.ResumeTiming();
    // Removes every second item of the chain, n / 2 in all, hence the halved item count below. As
    // each item refers to the one before it, a deleted item is still named by its successor: item
    // 3 refers to item 2. The model is used up, so it cannot come from Items.
    for (int id = 2; id <= n; id += 2) m->RetrieveInstance(id)->Delete();
    state.PauseTiming();
    Repo()->DeleteModel(m);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) / 2);
}

void BM_BinaryWrite(benchmark::State& state) {
  SdaiModel* m = Items(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Starts empty in each iteration, so growing the buffer is part of the time.
    std::string bytes;
    int32_t unwritten = 0;
    ZYLSDMBinary::Encode({m}, false, bytes, unwritten);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BinaryRead(benchmark::State& state) {
  SdaiModel* m = Items(static_cast<int>(state.range(0)));
  std::string bytes;
  int32_t unwritten = 0;
  ZYLSDMBinary::Encode({m}, false, bytes, unwritten);
  // A repository of its own keeps the decoded models apart from the source model they were encoded
  // from.
  SdaiRepo* target = SdaiSession::OpenSession()->OpenVolatileModelRepo("BENCH_READ");
  for (auto _ : state) {
    std::vector<SdaiModel*> read;
    ZYLSDMBinary::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), target, read);
    state.PauseTiming();
    // Dropped untimed, so every decode meets an empty target.
    for (SdaiModel* r : read) target->DeleteModel(r);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Point i is named "p" and i, with coordinates i * 0.5, i * 0.25 and 1 / (i + 1); point 3 is (1.5,
// 0.75, 0.25). BM_Part21OpenCascade builds the same values by itself, so a change here must be
// made there too or the two writers no longer compare.
SdaiModel* Points(int n) {
  static std::map<int, SdaiModel*> cache;
  auto& m = cache[n];
  if (m) return m;
  m = Repo()->CreateModel(Label("POINTS_", n).c_str(), "AUTOMOTIVE_DESIGN");
  const SdaiEntity* e = m->GetEntityDefinition("cartesian_point");
  for (int i = 0; i < n; ++i) {
    SdaiAppInstance* p = e->CreateEntityInstance(m);
    p->PutAttr("name", SdaiPrimitiveH(SdaiString(Label("p", i))));
    SdaiAggrInstance* c = p->CreateAggrInstance("coordinates");
    c->Append(SdaiPrimitiveH(i * 0.5));
    c->Append(SdaiPrimitiveH(i * 0.25));
    // The + 1 keeps point 0 from dividing by zero. Many of these quotients, such as 1/3, have no
    // short decimal form, which gives the number formatting real work.
    c->Append(SdaiPrimitiveH(1.0 / (i + 1)));
  }
  return m;
}

void BM_Part21Ours(benchmark::State& state) {
  SdaiModel* m = Points(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    StepExchangeStructure s(m);
    // A fixed stamp keeps the header the same in every iteration.
    s.FileName().TimeStamp = "2026-12-14T12:00:00";
    std::string text;
    s.WriteText(text);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Part21OpenCascade(benchmark::State& state) {
  // Sets up Open CASCADE's STEP support before the model, protocol and writer are used.
  STEPControl_Controller::Init();
  const int n = static_cast<int>(state.range(0));
  Handle(StepData_StepModel) model = new StepData_StepModel();
  Handle(StepAP214_Protocol) protocol = new StepAP214_Protocol();
  APIHeaderSection_MakeHeader header(0);
  header.SetName(new TCollection_HAsciiString("points.stp"));
  header.Apply(model);
  for (int i = 0; i < n; ++i) {
    Handle(StepGeom_CartesianPoint) p = new StepGeom_CartesianPoint();
    p->Init3D(new TCollection_HAsciiString(Label("p", i).c_str()), i * 0.5, i * 0.25, 1.0 / (i + 1));
    model->AddEntity(p);
  }
  for (auto _ : state) {
    // The writer collects the text it is sent, so each iteration needs a new one. SendModel turns
    // the entities into text and Print puts it on the stream; both are timed, as is the string
    // copy made by str().
    StepData_StepWriter writer(model);
    writer.SendModel(protocol);
    std::ostringstream out;
    writer.Print(out);
    benchmark::DoNotOptimize(out.str().size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// The library may call a function repeatedly to settle its iteration count, so code ahead of a
// timing loop can run more than once: Items and Points then answer from their caches, while
// BM_BinaryRead encodes again.
BENCHMARK(BM_Create)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetrieveInstance)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Extent)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteHalf)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryWrite)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryRead)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Part21Ours)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Part21OpenCascade)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
