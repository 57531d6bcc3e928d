// The two converters run in-process through their libraries on a generated
// assembly of N distinct part occurrences of 10,000 triangles each, into a -d
// folder. Counters: peak resident memory (getrusage, kilobytes, for the whole
// process so far) and the bytes written into the folder.
#include "ZYLProEConverterProgram.h"
#include "ZYLUgConverterProgram.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Scratch(const std::string& iName) {
  fs::path dir = fs::temp_directory_path() / ("zylconvbench-" + std::to_string(getpid()) + "-" + iName);
  // Leftovers under the same name are removed first, so the fixture always starts in an empty
  // folder.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

void WriteText(const std::string& iPath, const std::string& iText) { std::ofstream(iPath) << iText; }

// Counts the regular files directly in the folder; subfolders are not entered.
uintmax_t FolderBytes(const std::string& iDir) {
  uintmax_t bytes = 0;
  for (auto& entry : fs::directory_iterator(iDir))
    if (entry.is_regular_file()) bytes += entry.file_size();
  return bytes;
}

// ru_maxrss is a high-water mark that never falls within a process. The sizes therefore run in
// ascending order, and the second converter's figures can be no lower than the peak left by the
// first.
double PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss);
}

// The closing newline also ends the component line to which the matrix is appended.
const char* const kIdentity = "1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1\n";

std::string MakeProEAssembly(int iParts) {
  std::string dir = Scratch("proe-" + std::to_string(iParts));
  std::string assembly = "proe-fixture 1\nmodel asm BIG\nunits 11\n";
  for (int i = 0; i < iParts; ++i) {
    WriteText(dir + "/p" + std::to_string(i) + ".prt",
              "proe-fixture 1\nmodel part P" + std::to_string(i) + "\nunits 11\nsurface 1 34\ngrid 100 50\n");
    // File names count from 0 and component numbers from 1: the first line reads "component 1
    // p0.prt" followed by the matrix.
    assembly += "component " + std::to_string(i + 1) + " p" + std::to_string(i) + ".prt " + kIdentity;
  }
  WriteText(dir + "/big.asm", assembly);
  return dir;
}

std::string MakeUgAssembly(int iParts) {
  std::string dir = Scratch("ug-" + std::to_string(iParts));
  std::string assembly = "ug-fixture 1\nunits 1\n";
  for (int i = 0; i < iParts; ++i) {
    WriteText(dir + "/p" + std::to_string(i) + ".prt", "ug-fixture 1\nunits 1\nbody 1 70 0 1 1\ngrid 100 50\n");
    // Same numbering as above: part file p0.prt is component number 1.
    assembly += "component ./p" + std::to_string(i) + ".prt \"None\" " + std::to_string(i + 1) + " 1  " + kIdentity;
  }
  WriteText(dir + "/big.prt", assembly);
  return dir;
}

// Converts the assembly input into a fresh "-d" folder once per iteration
// and reports the peak memory and the bytes written.
template <class Run>
void ConvertAssembly(benchmark::State& state, Run iRun, const char* iProgram, const char* iLayoutSwitch,
                     const std::string& iDir, const std::string& iInput) {
  // The layout file lies beside the output folder, not in it, so its size is added separately
  // below.
  const std::string layout = iDir + "/big.ZYLPSLayout";
  uintmax_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string out = iDir + "/out";
    // The folder is removed and not made again, so the converter has to create it; this happens
    // with the timer stopped.
    fs::remove_all(out);
    state.ResumeTiming();
    // The array holds seven entries with no null at the end, so the count passed to iRun must
    // follow any change here.
    const char* argv[] = {iProgram, "-i", iInput.c_str(), "-d", out.c_str(), iLayoutSwitch, layout.c_str()};
    std::ostringstream messages;
    if (iRun(7, argv, messages) != 0) state.SkipWithError("conversion failed");
    bytes = FolderBytes(out) + fs::file_size(layout);
  }
  state.counters["peak_kB"] = PeakKilobytes();
  state.counters["bytes_written"] = static_cast<double>(bytes);
  // Deletes the caller's fixture along with the output, so iDir cannot be used after this call.
  fs::remove_all(iDir);
}

void BM_ProeConverterAssembly(benchmark::State& state) {
  std::string dir = MakeProEAssembly(static_cast<int>(state.range(0)));
  // The environment belongs to the whole process and the converter runs inside it, so these
  // variables must be set before the call and stay set for later benchmarks.
  setenv("PRO_COMM_MSG_EXE", "msg", 1);
  setenv("PROE_STARTUP_SCRIPT", ZYL_FAKE_PROENGINEER, 1);
  setenv("HOME", dir.c_str(), 1);
  ConvertAssembly(state, RunProeConverter, "ProeConverter", "-o", dir, dir + "/big.asm");
}

void BM_UgConverterAssembly(benchmark::State& state) {
  std::string dir = MakeUgAssembly(static_cast<int>(state.range(0)));
  // Set again here because HOME may still name the folder of an earlier benchmark, which has been
  // deleted. The configuration file is then written into the new one before the converter starts.
  setenv("HOME", dir.c_str(), 1);
  WriteText(dir + "/UgConverterConfigs.txt", "SURFACEDISTANCETOLERANCE=0.1\nSURFACEANGULARTOLERANCE=0.5\n");
  ConvertAssembly(state, RunUgConverter, "UgConverter", "-ops", dir, dir + "/big.prt");
}

}  // namespace

BENCHMARK(BM_ProeConverterAssembly)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_UgConverterAssembly)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
