// The power distribution network and the cable pull centre line at two
// sizes each:
// - 10,000 and 100,000 nodes and as many branches made through the
//   network factory of a product document and each found by its id;
// - 1,000 and 10,000 nodes and branches each linked to a plant element of
//   its own, ten of the elements listing theirs (a listing walks the whole
//   network);
// - the centre line of 10,000 and 100,000 collinear conduits built from
//   their connectors, measured (built again with the nearest connectors)
//   and written into the segment data file.
// Ids are found through the factory's index, and each conduit is paired
// with its neighbour only. A new link finds its entry in the document's
// link table, and its element's root link, through indexes.
#include "ZYLAECElementKit.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPpdNetwork.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMORootContainer.h"
#include "ZYLPpdConduit.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kPpdNetworkBenchSession = "ppd network bench";
constexpr long kPpdNetworkBenchListed = 10;

// A session with a product document holding a feature root container,
// ended with the scope.
struct PpdNetworkBenchDocument {
  PpdNetworkBenchDocument() {
    ZYLSession* session = nullptr;
    Create_Session(kPpdNetworkBenchSession, session);
    _product = ZYLDocument::Create("ZYLProduct", "");
    ZYLBaseUnknown_var root(ZYLMOCreateRootContainer(_product, ZYLMOFeatContType, "ZYLIContainer", ZYLMOFeatContType),
                            ZYLAdopt);
  }
  ~PpdNetworkBenchDocument() {
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kPpdNetworkBenchSession, 0, 0);
  }
  PpdNetworkBenchDocument(const PpdNetworkBenchDocument&) = delete;
  PpdNetworkBenchDocument& operator=(const PpdNetworkBenchDocument&) = delete;

  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _product = nullptr;
};

ZYLUnicodeString PpdNetworkBenchId(long iNumber) { return ZYLUnicodeString(("N" + std::to_string(iNumber)).c_str()); }

void BM_PpdNetworkIds(benchmark::State& state) {
  const long count = state.range(0);
  for (auto _ : state) {
    PpdNetworkBenchDocument document;
    ZYLIPpdEDSAFactory_var factory(document._product);
    for (long i = 0; i < count; ++i) factory->CreateNode(PpdNetworkBenchId(i));
    for (long i = 0; i < count; ++i) factory->CreateBranch(PpdNetworkBenchId(i), PpdNetworkBenchId(i + 1));
    long found = 0;
    for (long i = 0; i < count; ++i) {
      found += factory->GetNode(PpdNetworkBenchId(i)) ? 1 : 0;
      found += factory->GetBranch(PpdNetworkBenchId(i), PpdNetworkBenchId(i + 1)) ? 1 : 0;
    }
    if (found != 2 * count) state.SkipWithError("not every node and branch found");
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PpdNetworkIds)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Each element is a root object of its own, so every link adds an entry to
// the link table, which finds its entries through its indexes.
void BM_PpdNetworkLinks(benchmark::State& state) {
  const long count = state.range(0);
  for (auto _ : state) {
    PpdNetworkBenchDocument document;
    ZYLIPpdEDSAFactory_var factory(document._product);
    auto* plant = new ZYLFeatContainer;
    for (long i = 0; i < count; ++i) factory->CreateNode(PpdNetworkBenchId(i));
    for (long i = 0; i < count; ++i) factory->CreateBranch(PpdNetworkBenchId(i), PpdNetworkBenchId(i + 1));
    std::vector<ZYLIPpd3DComponent_var> elements;
    elements.reserve(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) {
      elements.emplace_back(ZYLAECElementKit::CreateElement(plant, ZYLAECElementKit::PartType, ZYLUnicodeString("C"),
                                                            ZYLUnicodeString("Conduit")));
      elements.back()->LinkNode(factory->GetNode(PpdNetworkBenchId(i)));
      elements.back()->LinkBranch(factory->GetBranch(PpdNetworkBenchId(i), PpdNetworkBenchId(i + 1)));
    }
    // Listing from an element walks the network once: a fixed number of
    // elements, spread over the network, are listed.
    for (long k = 0; k < kPpdNetworkBenchListed; ++k) {
      const ZYLIPpd3DComponent_var& element = elements[static_cast<size_t>(k * count / kPpdNetworkBenchListed)];
      std::unique_ptr<ZYLListValZYLIPpdNode_var> nodes(element->ListNodes(factory));
      std::unique_ptr<ZYLListValZYLIPpdBranch_var> branches(element->ListBranches(factory));
      if (!nodes || !branches || nodes->Size() != 1 || branches->Size() != 1)
        state.SkipWithError("wrong linked nodes or branches");
    }
    elements.clear();
    plant->Release();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PpdNetworkLinks)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PpdCentreLine(benchmark::State& state) {
  const long count = state.range(0);
  auto* container = new ZYLFeatContainer;
  ZYLListValZYLBaseUnknown_var run;
  const double back[3] = {-1, 0, 0}, ahead[3] = {1, 0, 0}, up[3] = {0, 0, 1};
  for (long i = 0; i < count; ++i) {
    ZYLSpecObject* conduit = ZYLAECElementKit::CreateElement(container, ZYLAECElementKit::PartType,
                                                             ZYLUnicodeString("C"), ZYLUnicodeString("Conduit"));
    const double from[3] = {1000.0 * static_cast<double>(i), 0, 0}, to[3] = {1000.0 * static_cast<double>(i + 1), 0, 0};
    ZYLAECElementKit::AddConnector(conduit, from, back, up);
    ZYLAECElementKit::AddConnector(conduit, to, ahead, up);
    run.Append(ZYLBaseUnknown_var(conduit));
  }
  ZYLPpdConduit conduit(ZYLUnicodeString("/unused"));
  // The elements' interface objects are made at their first query and kept:
  // one untimed pass makes them.
  conduit.GetTotalLength(&run);
  for (auto _ : state) {
    conduit.ProcessConduitSegments(ZYLPpdConduit::CoincidentConnectors, &run);
    if (conduit.GetPoints().size() != static_cast<size_t>(count + 1)) state.SkipWithError("wrong centre line");
    if (conduit.WriteSegmentData() != ZYLPpdConduit::SegWritten) state.SkipWithError("segment file not written");
    if (conduit.GetTotalLength(&run) != 1000.0 * static_cast<double>(count)) state.SkipWithError("wrong length");
  }
  run.RemoveAll();
  container->Release();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PpdCentreLine)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
