#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <system_error>

#include "ZYLEnv.h"
#include "ZYLSubdParameters.h"
#include "ZYLThreads.h"
#include "ZYLTopologicalOperator.h"

namespace {

// The multi-thread mode that stands for one worker per processor.
constexpr int OneWorkerPerProcessor = -1;
// The environment variable read when the library is loaded.
const char* const MultiThreadVariable = "KRNMULTITHREAD";

// Reads KRNMULTITHREAD once, when the library is loaded.
[[maybe_unused]] const int multiThreadRead = [] {
  if (const char* value = ZYLGetEnv(MultiThreadVariable)) ZYLTopBooleanOperator::SetMultiThreadModeFromText(value);
  return 0;
}();

}  // namespace

ZYLTopBooleanOperator::ZYLTopBooleanOperator(ZYLGeoFactory* factory, ZYLKRNJournalList* journal,
                                             ZYLBody* creationBody)
    : ZYLTopologicalOperator(factory, journal, creationBody) {}

ZYLTopBooleanOperator::~ZYLTopBooleanOperator() = default;

void ZYLTopBooleanOperator::SetMultiThreadMode(int mode) {
  const int processors = ZYLThreads::GetProcessorsNumber();
  if (mode == OneWorkerPerProcessor)
    mode = processors;
  else if (mode < 0)
    mode = 0;
  else if (mode > processors)
    mode = processors;
  GetParameters()->SetMultiThread(mode);
}

int ZYLTopBooleanOperator::GetMultiThreadMode() { return GetParameters()->GetMultiThread(); }

void ZYLTopBooleanOperator::SetMultiThreadModeFromText(const char* text) {
  int mode = 0;
  if (text && *text) {
    const char* end = text + std::strlen(text);
    long long value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    // A whole integer only; one too large for any count is the greatest.
    if (stop == end && error == std::errc())
      mode = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    else if (stop == end && error == std::errc::result_out_of_range && *text != '-')
      mode = INT_MAX;
  }
  SetMultiThreadMode(mode);
}
