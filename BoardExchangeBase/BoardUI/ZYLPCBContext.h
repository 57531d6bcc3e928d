// The board context of a product or part document: one flag, set by the
// board commands when they end, and a notification (ZYLPCBContextChanged)
// dispatched through the context's default callback manager each time the
// flag is set or cleared, also when it does not change. Subscribers read the
// new value (GetContext) during their callback; the notification is deleted
// right after the dispatch.
//
// Lifetime: a context is made only by its document's extension
// (ZYLPCBProductExt::CreateContext) and outlives it, so that callers that
// kept it stay valid: the process holds every context until it ends.
#ifndef ZYLPCBContext_h
#define ZYLPCBContext_h

#include "ZYLEventSubscriber.h"
#include "ZYLNotification.h"
#include "ZYLUnicodeString.h"

#include <cstdint>

class ZYLPCBContextChanged : public ZYLNotification {
  ZYLDeclareClass;

 public:
  ZYLPCBContextChanged() : ZYLNotification(0) {}
};

// An event subscriber, for the callback manager its notifications go
// through.
class ZYLPCBContext : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  ZYLPCBContext() = default;
  // The name is the caller's for the new state; it is not kept.
  void SetContext(ZYLUnicodeString iName);
  void UnsetContext();
  int GetContext() const { return _IsSet; }

 private:
  void SendChange();
  int32_t _IsSet = 0;
};

#endif
