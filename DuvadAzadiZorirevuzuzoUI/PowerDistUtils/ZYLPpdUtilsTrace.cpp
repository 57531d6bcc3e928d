/*
 * Hands out three shared trace objects; the first call builds all of them, whichever channel it
 * asks for, and later calls return the same ones.
 */
#include "ZYLPpdUtilsTrace.h"

namespace {
constexpr int ZYLPpdUtilsTraceBuffer = 1024;
}

ZYLTrace& ZYLPpdUtilsTrace(int iChannel) {
  static ZYLTrace one("POWERDISTUtils1", "POWERDISTUtils1 Trace ", 0, "STDERR", ZYLPpdUtilsTraceBuffer);
  static ZYLTrace two("POWERDISTUtils2", "POWERDISTUtils2 Trace ", 0, "STDERR", ZYLPpdUtilsTraceBuffer);
  static ZYLTrace three("POWERDISTUtils3", "POWERDISTUtils3 Trace ", 0, "STDERR", ZYLPpdUtilsTraceBuffer);
  if (iChannel == 1) return one;
  if (iChannel == 2) return two;
  return three;
}
