// Stands for the outside modeler's process started by the toolkit fake: writes
// its arguments, one a line, to the file named by ZYLFAKEPROE_RECORD (when
// set) and exits with the status of the script's `fault FakeProEngineer
// STATUS` line (the script named by ZYLPROTKFAKE_SCRIPT), 0 without one.
// A record that cannot be written or a bad script exits 2.
#include "ZYLFixtureText.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int ZYLFakeProEngineerFailure = 2;

}  // namespace

int main(int argc, char** argv) {
  if (const char* record = std::getenv("ZYLFAKEPROE_RECORD")) {
    FILE* f = std::fopen(record, "w");
    if (!f) return ZYLFakeProEngineerFailure;
    for (int i = 1; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
    if (std::fclose(f) != 0) return ZYLFakeProEngineerFailure;
  }
  int status = 0;
  if (const char* script = std::getenv("ZYLPROTKFAKE_SCRIPT")) {
    std::vector<ZYLFixtureLine> lines;
    std::string error;
    if (ZYLReadFixtureLines(script, lines, error) != 0) return ZYLFakeProEngineerFailure;
    ZYLFixtureFaults faults;
    for (const ZYLFixtureLine& line : lines) {
      ZYLFixtureFields fields(script, line);
      if (line._Fields[0] == "fault" && !faults.Add(fields)) return ZYLFakeProEngineerFailure;
    }
    status = faults.StatusOf("FakeProEngineer");
  }
  return status;
}
