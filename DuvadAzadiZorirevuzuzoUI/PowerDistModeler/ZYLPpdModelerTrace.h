// The network modeler's trace channels "POWERDISTModeler1" (entries and
// exits), "POWERDISTModeler2" (errors and details) and "POWERDISTModeler3",
// made at first use and kept for the process. ZYLPpdModelerScope traces an
// operation's entry and, when an error leaves the operation, "*** ERROR IN: "
// and the operation's name; the error goes on unchanged.
#ifndef ZYLPpdModelerTrace_h
#define ZYLPpdModelerTrace_h

#include "ZYLTrace.h"

ZYLTrace& ZYLPpdModelerTrace(int iChannel);

class ZYLPpdModelerScope {
 public:
  explicit ZYLPpdModelerScope(const char* iOperation);
  ~ZYLPpdModelerScope();
  ZYLPpdModelerScope(const ZYLPpdModelerScope&) = delete;
  ZYLPpdModelerScope& operator=(const ZYLPpdModelerScope&) = delete;

 private:
  const char* _operation;
  int _uncaught;
};

#endif
