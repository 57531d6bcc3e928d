// Links of features: the shared anonymous links found by name (FindOrCreate
// with its index by name, beside a scan of the registry as a plain list
// would do it), and the recount and check of a document whose features each
// hold a link reference into another document.
#include "BenchKeptHeap.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLSession.h"
#include "ZYLSpecCountLinks.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecObject.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
// Every size runs warm (see BenchKeptHeap.h).
[[maybe_unused]] const bool kFeatureLinksBenchHeapKept = BenchKeepFreedMemory();

_SEQUENCE_octet NameOf(int i) {
  const std::string text = "Pad." + std::to_string(i);
  return _SEQUENCE_octet(static_cast<uint32_t>(text.size()), reinterpret_cast<const uint8_t*>(text.data()));
}

// Every link made, then every one found again by its name.
void BM_FindOrCreateByName(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<_SEQUENCE_octet> names;
  for (int i = 0; i < count; ++i) names.push_back(NameOf(i));
  for (auto _ : state) {
    std::vector<ZYLSpecLink*> links;
    links.reserve(static_cast<size_t>(2 * count));
    for (const _SEQUENCE_octet& name : names) links.push_back(ZYLSpecLink::FindOrCreate(nullptr, name, 0));
    for (const _SEQUENCE_octet& name : names) links.push_back(ZYLSpecLink::FindOrCreate(nullptr, name, 0));
    for (ZYLSpecLink* link : links) link->Release();
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_FindOrCreateByName)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

// The same finds by a scan of a list of names in creation order.
void BM_ScanByName(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<_SEQUENCE_octet> names;
  for (int i = 0; i < count; ++i) names.push_back(NameOf(i));
  for (auto _ : state) {
    std::vector<const _SEQUENCE_octet*> registry;
    for (const _SEQUENCE_octet& name : names) {
      const _SEQUENCE_octet* found = nullptr;
      for (const _SEQUENCE_octet* known : registry)
        if (known->length() == name.length() && std::memcmp(known->buffer(), name.buffer(), name.length()) == 0) {
          found = known;
          break;
        }
      if (!found) registry.push_back(&name);
    }
    for (const _SEQUENCE_octet& name : names)
      for (const _SEQUENCE_octet* known : registry)
        if (known->length() == name.length() && std::memcmp(known->buffer(), name.buffer(), name.length()) == 0) {
          benchmark::DoNotOptimize(known);
          break;
        }
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_ScanByName)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);

// A document whose iCount instances each have as reference a link through
// index 1 of its link table: the recount and the check of its counters.
void BM_CheckLinksCounters(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ZYLSession* session = nullptr;
  Create_Session("bench links", session);
  ZYLDocument* document = ZYLDocument::Create("ZYLPart", "/tmp/bench_links.ZYLPart");
  auto* container = new ZYLFeatContainer;
  container->AdoptDocument(document);
  document->AddContainerForUndo(container);
  ZYLSpecObject* startup =
      ZYLSpecObject::CreateStartUp(ZYLUnicodeString("BenchLnk"), ZYLUnicodeString("BenchLnk"), container);
  for (int i = 0; i < count; ++i) {
    ZYLSpecObject* instance = startup->Instanciate();
    ZYLSpecLink* link = ZYLSpecLink::FindOrCreate(instance, NameOf(i), 1);
    instance->SetReferenceAfterLoad(link, 1);
    link->Release();
  }
  for (auto _ : state) benchmark::DoNotOptimize(CheckLinksCounters(document, 0));
  state.SetComplexityN(count);
  Delete_Session("bench links", 0, 0);
  container->Release();
}
BENCHMARK(BM_CheckLinksCounters)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
