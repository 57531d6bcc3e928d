#include "ZYLSystemInfo.h"

#include <execinfo.h>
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
  return gOperatingSystemForTests >= 0 ? gOperatingSystemForTests : RealOperatingSystem();
}

int ZYLSetOperatingSystemForTests(int iCode) { return std::exchange(gOperatingSystemForTests, iCode < 0 ? -1 : iCode); }

int ZYLStackTrace(std::FILE* iOutput) {
  std::FILE* output = iOutput ? iOutput : stderr;
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  std::fflush(output);
  backtrace_symbols_fd(frames, count, fileno(output));
  return count;
}
