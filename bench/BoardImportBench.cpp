// The IDF reader on a generated board file with n drilled holes and n
// placed components over n/10 part numbers, and its library file of n/10
// electrical parts, for n = 10,000 and 100,000: the files read and checked
// and the actions called (actions that only count here). No other IDF
// reader is at hand, so it runs alone.
//
// Then the import with its actions: a board file of n drilled holes and
// n/10 zones read into a product document through the import context, the
// board and each zone a product of the board factory with its part
// document, every hole and zone named and given its parameters. With the
// shape steps counting only (n = 10,000 and 100,000: the import's own
// work) and with the board modeler's shapes (n = 100 and 1,000: each hole
// drilled and the part brought up to date hole after hole, the per-hole
// part update that BoardExportBench measures apart).
//
// And the components: a board file of n placed components over n/10 part
// numbers read with its library of n/10 electrical parts, each first
// placement of a part number a new component of the board factory with its
// part document, the next ones instances of it found through the list of
// components, every instance named "<part number>.<n>", placed and
// constrained on the board. The components' shape builder counts only
// (n = 10,000 and 100,000: the import's own work, each new part number's
// section still read from the library).
#include "ZYLIdfParser.h"

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLLinkServices.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLPcbBoardShapes.h"
#include "ZYLPcbComponentShape.h"
#include "ZYLPcbParseActions.h"
#include "ZYLPcbParseContext.h"
#include "ZYLProductServices.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Actions that count the calls and hand out one dummy handle of each kind.
class CountingActions : public ZYLIdfActions {
 public:
  long calls = 0;
  ZYLIdfBoardHandle* CreatePcbBoard(const char*, const char*, double) override { return Count(_board); }
  ZYLIdfPointList* CreateList(double, double, double) override { return Count(_list); }
  ZYLIdfPointList* AppendList(ZYLIdfPointList* l, double, double, double) override { return Count(l); }
  ZYLIdfBoardHandle* AddBoardRepresentation(ZYLIdfBoardHandle* b, ZYLIdfPointList*) override { return Count(b); }
  ZYLIdfBoardHandle* AddPocket(ZYLIdfBoardHandle* p, ZYLIdfPointList*) override { return Count(p); }
  ZYLIdfBoardHandle* AddHole(ZYLIdfBoardHandle* b, double, double, double, const char*, const char*) override {
    return Count(b);
  }
  ZYLIdfBoardHandle* AddArea(ZYLIdfBoardHandle* p, ZYLIdfPointList*, const char*, const char*, const char*, double,
                             double, double) override {
    return Count(p);
  }
  ZYLIdfComponentList* CreateComponentsList(const char*, const char*, const char*, double, double, double,
                                            const char*, const char*) override {
    return Count(_components);
  }
  ZYLIdfComponentList* AppendComponentsList(ZYLIdfComponentList* c, const char*, const char*, const char*, double,
                                            double, double, const char*, const char*) override {
    return Count(c);
  }
  void ReleaseList(ZYLIdfPointList*) override {}
  void ReleaseBoard(ZYLIdfBoardHandle*) override {}
  void ReleaseComponentsList(ZYLIdfComponentList*) override {}

 private:
  template <class T>
  T* Count(T* iHandle) {
    ++calls;
    return iHandle;
  }
  ZYLIdfBoardHandle* _board = reinterpret_cast<ZYLIdfBoardHandle*>(&_slots[0]);
  ZYLIdfPointList* _list = reinterpret_cast<ZYLIdfPointList*>(&_slots[1]);
  ZYLIdfComponentList* _components = reinterpret_cast<ZYLIdfComponentList*>(&_slots[2]);
  long _slots[3] = {};
};

std::string BoardFile(int n) {
  std::string f = ".HEADER\nBOARD_FILE 2.0 \"bench\" 1/1/00.0:0:0 1\nBench THOU\n.END_HEADER\n"
                  ".BOARD_OUTLINE\n62.0\n0 0 0 0\n0 100000 0 0\n0 100000 100000 0\n0 0 100000 0\n0 0 0 0\n"
                  ".END_BOARD_OUTLINE\n.DRILLED_HOLES\n";
  for (int i = 0; i < n; ++i)
    f += "40.000000      " + std::to_string(i % 1000 * 100) + ".000000      " + std::to_string(i / 1000 * 100) +
         ".000000      PTH      BOARD\n";
  f += ".END_DRILLED_HOLES\n.PLACEMENT\n";
  for (int i = 0; i < n; ++i)
    f += "RES0805              PN-" + std::to_string(i % (n / 10)) + "              R" + std::to_string(i) + "\n" +
         std::to_string(i % 1000 * 100) + ".000000          " + std::to_string(i / 1000 * 100) +
         ".000000          90.000000          TOP      PLACED\n";
  return f + " .END_PLACEMENT\n";
}

std::string LibraryFile(int n) {
  std::string f = ".HEADER\nLIBRARY_FILE 2.0 \"bench\" 1/1/00.0:0:0 1\n.END_HEADER\n";
  for (int i = 0; i < n / 10; ++i)
    f += ".ELECTRICAL\nRES0805 PN-" + std::to_string(i) +
         " THOU 40\n0 0 0 0\n0 80 0 0\n0 80 50 0\n0 0 50 0\n0 0 0 0\n.END_ELECTRICAL\n";
  return f;
}

void BM_IdfParse(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string board = BoardFile(n), library = LibraryFile(n);
  long calls = 0;
  for (auto _ : state) {
    std::istringstream boardIn(board), libraryIn(library);
    ZYLIdfStreamSource boardSource(boardIn, "bench.idf"), librarySource(libraryIn, "bench.lib");
    CountingActions actions;
    ZYLIdfParser parser;
    if (!parser.Parse(boardSource, &librarySource, actions)) state.SkipWithError(parser.GetParseError().c_str());
    calls = actions.calls;
  }
  state.counters["actions"] = static_cast<double>(calls);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_IdfParse)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A board file of n holes on a 2.54 grid and that many route keep-outs.
std::string ImportFile(int n, int iZones) {
  int columns = 1;
  while (columns * columns < n) ++columns;
  const std::string edge = std::to_string(columns * 100 + 100);
  std::string f = ".HEADER\nBOARD_FILE 2.0 \"bench\" 1/1/00.0:0:0 1\nBench THOU\n.END_HEADER\n"
                  ".BOARD_OUTLINE\n62.0\n0 0 0 0\n0 " + edge + " 0 0\n0 " + edge + " " + edge + " 0\n0 0 " + edge +
                  " 0\n0 0 0 0\n.END_BOARD_OUTLINE\n.DRILLED_HOLES\n";
  for (int i = 0; i < n; ++i)
    f += "20.0 " + std::to_string(i % columns * 100 + 100) + ".0 " + std::to_string(i / columns * 100 + 100) +
         ".0 PTH R" + std::to_string(i) + "\n";
  f += ".END_DRILLED_HOLES\n";
  for (int i = 0; i < iZones; ++i) {
    const std::string x = std::to_string(i % columns * 100 + 110), y = std::to_string(i / columns * 100 + 110);
    const std::string x2 = std::to_string(i % columns * 100 + 140), y2 = std::to_string(i / columns * 100 + 140);
    f += ".ROUTE_KEEPOUT\nTOP\n0 " + x + " " + y + " 0\n0 " + x2 + " " + y + " 0\n0 " + x2 + " " + y2 +
         " 0\n0 " + x + " " + y2 + " 0\n0 " + x + " " + y + " 0\n.END_ROUTE_KEEPOUT\n";
  }
  return f;
}

// Shape steps that only count.
long gShapeCalls = 0;
HRESULT Counted() {
  ++gShapeCalls;
  return S_OK;
}
HRESULT CountOutline(ZYLIProduct*, ZYLRawColldouble*, double) { return Counted(); }
HRESULT CountPocket(ZYLIProduct*, ZYLRawColldouble*) { return Counted(); }
HRESULT CountHole(ZYLIProduct*, double, double, double, const char*, const char*) { return Counted(); }
HRESULT CountZone(ZYLIProduct*, const char*, const char*, ZYLRawColldouble*, double, double, int) { return Counted(); }
HRESULT CountComponent(const ZYLIProduct_var&, const ZYLRawColldouble&, const ZYLMathPlane&, const double[3], double) {
  return Counted();
}

constexpr const char* kSession = "board import bench";

// A session and a product document whose root receives the import.
struct ImportSession {
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLIProduct_var root;
  ImportSession() {
    setenv("ZYLGraphicPath", ZYL_PCB_CATALOG_DIR ";" ZYL_CKE_CATALOG_DIR ";" ZYL_SOLID_CATALOG_DIR, 1);
    CleanLocalCatalogPath();
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    document = ZYLDocument::Create(ZYLProductDocumentType, "");
    ZYLMOPlug* container = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    document->AddContainerToDocument(container);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", container, 1, "ZYLContainer");
    root = ZYLIProduct_var(ZYLPrdCreateRootProduct(document, "Root"), ZYLAdopt);
  }
  ~ImportSession() {
    root = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
};

// n placed components (TOP, PLACED, on the holes' grid) over n/10 part
// numbers, after the holes of ImportFile.
std::string PlacementFile(int n) {
  int columns = 1;
  while (columns * columns < n) ++columns;
  std::string f = ".PLACEMENT\n";
  for (int i = 0; i < n; ++i)
    f += "RES0805 PN-" + std::to_string(i % (n / 10)) + " R" + std::to_string(i) + "\n" +
         std::to_string(i % columns * 100 + 120) + ".0 " + std::to_string(i / columns * 100 + 120) +
         ".0 90.0 TOP PLACED\n";
  return f + ".END_PLACEMENT\n";
}

enum class ImportKind { Holes, Zones, Components };

void Import(benchmark::State& state, bool iShapes, ImportKind iKind) {
  const int n = static_cast<int>(state.range(0));
  const int zones = iKind == ImportKind::Zones ? n / 10 : 0;
  const int components = iKind == ImportKind::Components ? n : 0;
  const std::string file = "/tmp/board-import-bench-" + std::to_string(::getpid()) + ".idf";
  const std::string library = "/tmp/board-import-bench-" + std::to_string(::getpid()) + ".lib";
  std::ofstream(file) << ImportFile(n, zones) + (components ? PlacementFile(n) : std::string());
  if (components) std::ofstream(library) << LibraryFile(n);
  ZYLPcbBoardShapeSteps steps = ZYLPcbRepresentationSteps();
  if (!iShapes) steps = {&CountOutline, &CountPocket, &CountHole, &CountZone};
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<ImportSession>();
    ZYLPcbSetBoardShapeSteps(steps);
    ZYLPcbSetComponentShapeBuilder(iShapes ? &ZYLPcbBuildComponentShape : &CountComponent);
    ZYLPcbParseContext::Ctx = new ZYLPcbParseContext;
    ZYLPcbParseContext::Ctx->SetRootProduct(session->root);
    ZYLPcbParseContext::Ctx->Put(file.c_str());
    if (components) ZYLPcbParseContext::Ctx->PutLib(library.c_str());
    state.ResumeTiming();
    if (ZYLPcbParseContext::Ctx->ParseIdfFile() != 1)
      state.SkipWithError(ZYLPcbParseContext::Ctx->GetParseError().c_str());
    state.PauseTiming();
    delete ZYLPcbParseContext::Ctx;
    ZYLPcbParseContext::Ctx = nullptr;
    session.reset();
    state.ResumeTiming();
  }
  ZYLPcbSetBoardShapeSteps(ZYLPcbRepresentationSteps());
  ZYLPcbSetComponentShapeBuilder(&ZYLPcbBuildComponentShape);
  std::remove(file.c_str());
  if (components) std::remove(library.c_str());
  state.counters["per_element"] = benchmark::Counter(
      n + zones + components, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Holes alone, then holes and n/10 zones (each zone a part document joined
// to the product document), then holes and n components.
void BM_IdfImportHoles(benchmark::State& state) { Import(state, false, ImportKind::Holes); }
BENCHMARK(BM_IdfImportHoles)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IdfImportActions(benchmark::State& state) { Import(state, false, ImportKind::Zones); }
BENCHMARK(BM_IdfImportActions)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IdfImportComponents(benchmark::State& state) { Import(state, false, ImportKind::Components); }
BENCHMARK(BM_IdfImportComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IdfImportShapes(benchmark::State& state) { Import(state, true, ImportKind::Zones); }
BENCHMARK(BM_IdfImportShapes)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
