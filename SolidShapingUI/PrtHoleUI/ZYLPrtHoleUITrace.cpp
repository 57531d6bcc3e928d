/*
 * Creates one trace channel on demand and writes to it only while it is active.
 */
#include "ZYLPrtHoleUITrace.h"

#include <memory>
#include <string>

#include "ZYLTrace.h"

namespace {
// A function-local static, so the holder exists before its first use whatever the order of static
// initialisation.
std::unique_ptr<ZYLTrace>& Channel() {
  static std::unique_ptr<ZYLTrace> channel;
  return channel;
}
}  // namespace

ZYLTrace* GetPrtHoleUITrace() {
  if (!Channel()) Channel() = std::make_unique<ZYLTrace>("PRTHOLEUI", "Part PRTHOLEUI", 0, "STDERR", 1024);
  return Channel().get();
}

int ZYLPrtHoleTraceIsOn() { return GetPrtHoleUITrace()->IsActive() ? 1 : 0; }

void ZYLPrtHoleTrace(const char* iOperation, const char* iClass) {
  if (!ZYLPrtHoleTraceIsOn()) return;
  GetPrtHoleUITrace()->TraPut(0, (std::string("\n-> ") + iOperation + " " + iClass).c_str());
}

void ZYLPrtHoleTraceText(const char* iText) {
  if (ZYLPrtHoleTraceIsOn() && iText) GetPrtHoleUITrace()->TraPut(0, iText);
}
