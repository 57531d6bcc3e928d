/*
 * Answers which operating system the code was built for, unless a test code is set, and captures
 * the call stack either straight to a stream or as readable texts. Both captures stop at 64
 * frames.
 */
#include "ZYLSystemInfo.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace {
constexpr int kMaxFrames = 64;
int gOperatingSystemForTests = -1;

constexpr int RealOperatingSystem() {
#if defined(_WIN32)
  return ZYLOSWindows;
#elif defined(__APPLE__)
  return ZYLOSMac;
#elif defined(__unix__)
  return ZYLOSUnix;
#else
  return ZYLOSUnknown;
#endif
}
}  // namespace

int ZYLGetOperatingSystem(int iWhat) {
  if (iWhat != 0) return -1;
  // Zero counts as a set code, so a test can ask for ZYLOSUnknown.
  return gOperatingSystemForTests >= 0 ? gOperatingSystemForTests : RealOperatingSystem();
}

int ZYLSetOperatingSystemForTests(int iCode) { return std::exchange(gOperatingSystemForTests, iCode < 0 ? -1 : iCode); }

int ZYLStackTrace(std::FILE* iOutput) {
  std::FILE* output = iOutput ? iOutput : stderr;
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  // backtrace_symbols_fd writes to the descriptor directly, so text still buffered in the stream
  // must go out first to keep the order.
  std::fflush(output);
  backtrace_symbols_fd(frames, count, fileno(output));
  return count;
}

std::vector<std::string> ZYLStackFrames() {
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  std::vector<std::string> texts;
  for (int i = 1; i < count; ++i) {
    Dl_info info{};
    if (dladdr(frames[i], &info) && info.dli_sname) {
      int status = -1;
      std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status),
                                                       &std::free);
      texts.emplace_back(status == 0 && demangled ? demangled.get() : info.dli_sname);
      continue;
    }
    // The returned array and its strings are one malloc block, so a single free releases both.
    std::unique_ptr<char*, void (*)(void*)> raw(backtrace_symbols(&frames[i], 1), &std::free);
    texts.emplace_back(raw && raw.get()[0] ? raw.get()[0] : "?");
  }
  return texts;
}
