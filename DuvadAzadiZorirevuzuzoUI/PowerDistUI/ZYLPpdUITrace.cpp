/*
 * Keeps the trace channels as function statics: the first call builds all three, whichever number
 * it asks for, and later calls only pick one.
 */
#include "ZYLPpdUITrace.h"

namespace {
constexpr int ZYLPpdUITraceBuffer = 1024;
}

ZYLTrace& ZYLPpdUITrace(int iChannel) {
  static ZYLTrace one("PPDUI1", "PPDUI1 Trace ", 0, "STDERR", ZYLPpdUITraceBuffer);
  static ZYLTrace two("PPDUI2", "PPDUI2 Trace ", 0, "STDERR", ZYLPpdUITraceBuffer);
  static ZYLTrace three("PPDUI3", "PPDUI3 Trace ", 0, "STDERR", ZYLPpdUITraceBuffer);
  if (iChannel == 1) return one;
  if (iChannel == 2) return two;
  return three;
}
