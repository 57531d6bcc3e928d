/*
 * Each function owns one function-local static channel and returns its address: the pointer stays
 * valid until the program ends, and callers must not delete it.
 */
#include "ZYLLinkTraces.h"

#include "ZYLTrace.h"

ZYLTrace* ZYLLinkDebugTrace() {
  static ZYLTrace trace("OMLNKDebug", "Trace propres aux liens symboliques", 0, "STDOUT");
  return &trace;
}

ZYLTrace* ZYLLinkDataErrorTrace() {
  static ZYLTrace trace("LinkDataError", "LINK ERROR", 0, "STDERR", 1024);
  return &trace;
}

ZYLTrace* ZYLSetCountersTrace() {
  static ZYLTrace trace("SetCounters", "Warning", 0, "STDERR", 1024);
  return &trace;
}
