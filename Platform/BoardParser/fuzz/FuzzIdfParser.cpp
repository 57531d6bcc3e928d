// Feeds arbitrary bytes to the IDF reader as a board file (against recording
// actions) and as a library file. A refused file must call no action; a read
// one must hand back every list, board and component list it was given.
#include "RecordingActions.h"
#include "ZYLIdfParser.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  const std::string bytes(reinterpret_cast<const char*>(iData), iSize);
  {
    std::istringstream in(bytes);
    ZYLIdfStreamSource source(in, "fuzz.idf");
    RecordingActions actions;
    ZYLIdfParser parser;
    const int read = parser.Parse(source, nullptr, actions);
    if (!read && (!actions.calls.empty() || parser.GetParseError().empty())) std::abort();
    if (read && (actions.Live() != 0 || !actions.faults.empty() || actions.calls.empty())) std::abort();
  }
  {
    std::istringstream in(bytes);
    ZYLIdfStreamSource source(in, "fuzz.lib");
    ZYLIdfParser parser;
    if (!parser.ReadLibrary(source) && parser.GetParseError().empty()) std::abort();
  }
  return 0;
}
