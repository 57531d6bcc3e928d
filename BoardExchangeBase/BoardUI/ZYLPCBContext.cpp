/*
 * Stores the flag before it dispatches the change, so a callback that reads GetContext sees the
 * new value.
 */
#include "ZYLPCBContext.h"

#include "ZYLCallbackManager.h"
#include "ZYLMetaClass.h"

#include <memory>

ZYLImplementClassNoCreate(ZYLPCBContext, ZYLEventSubscriber, ZYLImplementation, "ZYLNull", "BoardExchangeBase");
ZYLImplementClass(ZYLPCBContextChanged, ZYLNotification, ZYLImplementation, "ZYLnull", "BoardExchangeBase");

void ZYLPCBContext::SetContext(ZYLUnicodeString) {
  _IsSet = 1;
  SendChange();
}

void ZYLPCBContext::UnsetContext() {
  _IsSet = 0;
  SendChange();
}

void ZYLPCBContext::SendChange() {
  ZYLCallbackManager* manager = GetDefaultCallbackManager(this);
  if (!manager) return;
  ZYLPCBContextChanged* changed = new ZYLPCBContextChanged();
  struct Release {
    void operator()(ZYLPCBContextChanged* iChanged) const { iChanged->Release(); }
  };
  // Holds the creation reference until the scope ends, so the notification is released also when a
  // C++ exception leaves the dispatch.
  const std::unique_ptr<ZYLPCBContextChanged, Release> held(changed);
  manager->DispatchCallbacks(changed, this);
}
