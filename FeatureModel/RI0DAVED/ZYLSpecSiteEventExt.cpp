/*
 * Publishes site events by name through the callback manager of the extended object. Publish asks
 * GetCallbackManager for it, dispatches a fresh notification with that object as publisher, then
 * lets the notification go. The macro block creates the event classes whose names serve as event
 * names.
 */
#include "ZYLSpecSiteEventExt.h"

#include "ZYLCallbackManager.h"
#include "ZYLMetaClass.h"

ZYLImplementClassNoCreate(ZYLSpecSiteEventExt, ZYLEventSubscriber, ZYLImplementation, "ZYLNull", "VuzuzeDadarOrurivi");

#define ZYLSpecSiteEventDefine(Name)                                                                        \
  ZYLImplementClassNoCreate(ZYLSpecSiteEventExtEvt##Name##NotificationEvt, ZYLNotification, ZYLImplementation, \
                            "ZYLNull", "VuzuzeDadarOrurivi");                                               \
  const char* ZYLSpecSiteEventExt::Evt##Name##Notification() {                                              \
    static const char* const name = ZYLSpecSiteEventExtEvt##Name##NotificationEvt::MetaObject()->GetClassName(); \
    return name;                                                                                            \
  }
ZYLSpecSiteEventDefine(Create)
ZYLSpecSiteEventDefine(Modify)
ZYLSpecSiteEventDefine(Delete)
ZYLSpecSiteEventDefine(View)
ZYLSpecSiteEventDefine(Save)
ZYLSpecSiteEventDefine(Close)
#undef ZYLSpecSiteEventDefine

ZYLSpecSiteEventExt::ZYLSpecSiteEventExt() = default;

ZYLSpecSiteEventExt::~ZYLSpecSiteEventExt() { _manager = nullptr; }

ZYLCallbackManager* ZYLSpecSiteEventExt::GetCallbackManager() {
  // A missing manager is not remembered, so a call made before the extension knows its object is
  // retried by the next. The test against this prevents endless recursion when GetImpl answers the
  // extension itself.
  if (!_manager)
    if (auto* extended = dynamic_cast<ZYLEventSubscriber*>(GetImpl(0)); extended && extended != this)
      _manager = extended->GetCallbackManager();
  return _manager;
}

void ZYLSpecSiteEventExt::Publish(const char* iEvent) {
  ZYLCallbackManager* manager = GetCallbackManager();
  if (!manager) return;
  auto* notification = new ZYLNotification;
  manager->DispatchCallbacks(iEvent, notification, GetImpl(0));
  // Gives up the reference held since new.
  notification->Release();
}
