// The analysis result files of a network read back: 100,000 and 1,000,000
// lines, every identifier distinct (node lines, branch lines and colour
// lines), then every identifier asked for its texts or colour. Reading and
// asking grow with the number of lines: identifiers are found by hash.
#include "ZYLPpdAnalyzeResults.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// An 8-character name of the number i ("N" and 7 base-36 digits).
std::string BenchPpdName(long iNumber, char iFirst) {
  static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string name(8, '0');
  name[0] = iFirst;
  for (int i = 7; i > 0; --i, iNumber /= 36) name[i] = kDigits[iNumber % 36];
  return name;
}

// A scratch folder holding the three files of n lines in all for each kind.
class BenchPpdFiles {
 public:
  explicit BenchPpdFiles(long iLines) {
    std::string pattern = (std::filesystem::temp_directory_path() / "benchppdXXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    _folder = pattern;
    std::ofstream node(_folder + "/node.lbl"), branch(_folder + "/branch.lbl"), color(_folder + "/network.clr");
    const long half = iLines / 2;
    for (long i = 0; i < half; ++i) node << BenchPpdName(i, 'N') << " V=1.00 pu\n";
    for (long i = 0; i < iLines - half; ++i) branch << BenchPpdName(i, 'A') << BenchPpdName(i, 'B') << " P=3 kW\n";
    for (long i = 0; i < half; ++i) color << BenchPpdName(i, 'N') << " x,L1,255,0,0\n";
    color << "BRANCH\n";
    for (long i = 0; i < iLines - half; ++i) color << BenchPpdName(i, 'A') << BenchPpdName(i, 'B') << " x,L2,0,0,255\n";
  }
  ~BenchPpdFiles() {
    std::error_code ignored;
    if (!_folder.empty()) std::filesystem::remove_all(_folder, ignored);
  }
  const std::string& Folder() const { return _folder; }

 private:
  std::string _folder;
};

void BM_PpdReadTextResults(benchmark::State& state) {
  const long lines = state.range(0);
  BenchPpdFiles files(lines);
  ZYLPpdAnalyzeResults results(files.Folder().c_str());
  for (auto _ : state) {
    if (results.AnalyzeTextAnnotation() != 0) state.SkipWithError("text files not read");
    const ZYLListValZYLUnicodeString ids = results.GetListOfNodesBranches(1);
    long texts = 0;
    for (int i = 1; i <= ids.Size(); ++i) texts += results.GetListOfTxtResults(ids[i]).Size();
    if (texts != lines) state.SkipWithError("wrong number of texts");
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_PpdReadTextResults)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_PpdReadColorResults(benchmark::State& state) {
  const long lines = state.range(0);
  BenchPpdFiles files(lines);
  ZYLPpdAnalyzeResults results(files.Folder().c_str());
  for (auto _ : state) {
    if (results.AnalyzeColorAnnotation() != 0) state.SkipWithError("colour file not read");
    const ZYLListValZYLUnicodeString ids = results.GetListOfNodesBranches(2);
    long coloured = 0;
    for (int i = 1; i <= ids.Size(); ++i) {
      int subType = 0;
      coloured += results.GetRGBColor(ids[i], subType).red >= 0 || subType == 2;
    }
    if (coloured != lines) state.SkipWithError("wrong number of colours");
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_PpdReadColorResults)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
