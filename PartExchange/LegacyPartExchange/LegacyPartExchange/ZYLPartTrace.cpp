/*
 * Keeps one process-wide current trace, made on first demand, and formats each line into a buffer
 * of its exact length before handing it over.
 */
#include "ZYLPartTrace.h"

#include "ZYLTrace.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
constexpr int kTraceBuffer = 1024;
ZYLTrace* current = nullptr;
// The trace GetPartTrace made, when it made one.
std::unique_ptr<ZYLTrace>& OwnTrace() {
  static std::unique_ptr<ZYLTrace> own;
  return own;
}
}  // namespace

ZYLTrace* ZYLPartNewTrace() { return new ZYLTrace("PartTrace", "*** PartTrace ***", 0, "STDERR", kTraceBuffer); }

ZYLTrace* GetPartTrace() {
  if (!current) {
    // If SetPartTrace(nullptr) cleared current after an earlier trace was made here, this reset
    // frees that earlier one.
    OwnTrace().reset(ZYLPartNewTrace());
    current = OwnTrace().get();
  }
  return current;
}

void SetPartTrace(ZYLTrace* iTrace) { current = iTrace; }

void ZYLPartTracePrint(int iLevel, const char* iFormat, ...) {
  ZYLTrace* trace = GetPartTrace();
  if (!trace || !trace->IsActive()) return;
  va_list args;
  va_start(args, iFormat);
  va_list copy;
  va_copy(copy, args);
  // This pass only measures, on a copy because args is needed again below: "n=%d" with 12 gives 4,
  // so 5 chars with the terminator.
  const int size = std::vsnprintf(nullptr, 0, iFormat, copy);
  va_end(copy);
  if (size >= 0) {
    std::vector<char> text(static_cast<size_t>(size) + 1);
    std::vsnprintf(text.data(), text.size(), iFormat, args);
    trace->SetLevel(iLevel);
    trace->TraPut(iLevel, text.data());
  }
  va_end(args);
}
