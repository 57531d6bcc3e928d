/*
 * Holds the single trace channel in a function-local static, built on the first call.
 */
#include "ZYLPrtTrace.h"

namespace {
constexpr int PrtTraceMode = 0;
constexpr int PrtTraceBufferSize = 1024;
}  // namespace

ZYLTrace& ZYLPrtTrace() {
  static ZYLTrace trace("SolidShapingFeat", "SolidShapingFeature", PrtTraceMode, "STDERR", PrtTraceBufferSize);
  return trace;
}
