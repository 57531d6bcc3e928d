// The IDF reader on a generated board file with n drilled holes and n
// placed components over n/10 part numbers, and its library file of n/10
// electrical parts, for n = 10,000 and 100,000: the files read and checked
// and the actions called (actions that only count here). No other IDF
// reader is at hand, so it runs alone.
#include "ZYLIdfParser.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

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

}  // namespace

BENCHMARK_MAIN();
