/*
 * Keeps one process-wide trace channel, built on the first request and then handed out by address,
 * beside an error hook that ignores its arguments.
 */
#include "ZYLSDMTrace.h"

#include "ZYLTrace.h"

namespace {
constexpr const char* ZYLSDMTraceName = "OMSDMDebug";
constexpr const char* ZYLSDMTraceDescription = "Trace pour le FrameWork ObjectModelerSDM";
constexpr int ZYLSDMTraceBuffer = 1024;
}  // namespace

ZYLTrace* ZYLSDMDebug() {
  static ZYLTrace channel(ZYLSDMTraceName, ZYLSDMTraceDescription, 0, "STDOUT", ZYLSDMTraceBuffer);
  return &channel;
}

void AC_Raise_Exception(const char* /*iLocation*/, const char* /*iMessage*/) {}
