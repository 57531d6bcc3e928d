/*
 * Keeps three trace channels and writes an error line when an exception leaves a scope, found by
 * comparing the counts of exceptions in flight.
 */
#include "ZYLPpdModelerTrace.h"

#include <exception>

namespace {
constexpr int ZYLPpdModelerTraceBuffer = 1024;
}

ZYLTrace& ZYLPpdModelerTrace(int iChannel) {
  static ZYLTrace one("POWERDISTModeler1", "POWERDISTModeler1 Trace ", 0, "STDERR", ZYLPpdModelerTraceBuffer);
  static ZYLTrace two("POWERDISTModeler2", "POWERDISTModeler2 Trace ", 0, "STDERR", ZYLPpdModelerTraceBuffer);
  static ZYLTrace three("POWERDISTModeler3", "POWERDISTModeler3 Trace ", 0, "STDERR", ZYLPpdModelerTraceBuffer);
  if (iChannel == 1) return one;
  if (iChannel == 2) return two;
  // Any number other than 1 or 2 ends here.
  return three;
}

ZYLPpdModelerScope::ZYLPpdModelerScope(const char* iOperation)
    : _operation(iOperation), _uncaught(std::uncaught_exceptions()) {
  ZYLPpdModelerTrace(1).TraPrint(1, "--> %s\n", _operation);
}

ZYLPpdModelerScope::~ZYLPpdModelerScope() {
  // With one exception already in flight at entry, the count must reach 2.
  if (std::uncaught_exceptions() > _uncaught) ZYLPpdModelerTrace(2).TraPrint(1, "*** ERROR IN: %s\n", _operation);
}
