/*
 * Opens one trace channel at load time and prints formatted messages on it while its flag is on.
 */
#include "ZYLTechnoTrace.h"

#include "ZYLTrace.h"

#include <cstdarg>
#include <cstdio>
#include <string>

int* TechnoTrace_Ptr = nullptr;
int TechnoTrace_Desc = 0;

namespace {
constexpr int kTraceBufferSize = 50;

// Opens the channel when the library is loaded.
struct TechnoChannelOpener {
  TechnoChannelOpener() {
    if (TechnoTrace_Ptr) return;
    TechnoTrace_Desc = traopen("TechnoDebug", 0, &TechnoTrace_Ptr, "STDOUT", kTraceBufferSize,
                               "Traces propres au soft de liens technologiques");
  }
};
const TechnoChannelOpener gOpener;
}  // namespace

int ZYLTechnoTraceOn() { return TechnoTrace_Ptr && *TechnoTrace_Ptr ? 1 : 0; }

void ZYLTechnoTracePrint(int, const char* iFormat, ...) {
  if (!ZYLTechnoTraceOn() || !iFormat) return;
  va_list args;
  va_start(args, iFormat);
  va_list copy;
  // The first pass only measures and uses up its argument list, so the second pass needs a list of
  // its own.
  va_copy(copy, args);
  const int size = std::vsnprintf(nullptr, 0, iFormat, copy);
  va_end(copy);
  std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  if (size > 0) std::vsnprintf(text.data(), text.size() + 1, iFormat, args);
  va_end(args);
  // Passed through "%s" so that a percent sign in the finished text is not read as a format.
  traprint(TechnoTrace_Desc, "%s", text.c_str());
  traflush("STDOUT", kTraceBufferSize);
}
