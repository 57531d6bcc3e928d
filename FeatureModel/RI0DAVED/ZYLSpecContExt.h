// The event face of a feature container: a data extension of the late type
// "ZYLFeatCont" (made by the dictionary on first query, living as long as
// the container) answering ZYLISpecEvents and ZYLISpecCB.
//
// A container names twelve events of its own, one per kind of feature
// notification ("ZYLSpecContExtEvtCreationNotificationEvt", ...; each the
// class name of an event class that only names it). Subscribed to a
// feature through its subscription operations, with the callbacks of
// ZYLISpecCB, it receives the feature's notifications: each is traced on
// "SpecEvents", gets the container appended to its path, and is published
// again, the same object, under the container's event of that kind, once
// somebody has asked for the container's callback manager.
//
// Layout: the container's callback manager (made on the first
// GetCallbackManager, owned) and the subscriber that holds the container's
// subscriptions to other publishers (owned); both go with the extension.
// Failures: none; an unknown publisher or notification changes nothing.
#ifndef ZYLSpecContExt_h
#define ZYLSpecContExt_h

#include "ZYLExtensionAdapter.h"
#include "ZYLISpecCB.h"
#include "ZYLISpecEvents.h"
#include "ZYLNotification.h"

#include <memory>

// The event classes: ZYLSpecContExtEvtCreationNotificationEvt, ...
#define ZYLSpecContExtEventClass(Name)                                                      \
  class ZYLSpecContExtEvt##Name##NotificationEvt : public ZYLNotification {                 \
   public:                                                                                  \
    static const char* ClassName() { return "ZYLSpecContExtEvt" #Name "NotificationEvt"; } \
    static ZYLBaseUnknown* CreateItself() { return nullptr; }                               \
  };
ZYLSpecEventNames(ZYLSpecContExtEventClass)
#undef ZYLSpecContExtEventClass

class ZYLSpecContExt : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLSpecContExt();
  ~ZYLSpecContExt() override;

  // The event names: EvtCreationNotification() and the virtual
  // GetCreationNotification() give "ZYLSpecContExtEvtCreationNotificationEvt".
#define ZYLSpecContExtNames(Name)                                                                          \
  static const char* Evt##Name##Notification() { return ZYLSpecContExtEvt##Name##NotificationEvt::ClassName(); } \
  virtual const char* Get##Name##Notification() { return Evt##Name##Notification(); }
  ZYLSpecEventNames(ZYLSpecContExtNames)
#undef ZYLSpecContExtNames

  // ZYLISpecCB: CBTrace, then the notification again under the event.
#define ZYLSpecContExtCallback(Name)                                                                         \
  virtual void CB##Name(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iData, \
                        ZYLCallback iId);
  ZYLSpecEventNames(ZYLSpecContExtCallback)
#undef ZYLSpecContExtCallback
  // Traces the notification on "SpecEvents" (when on) and appends the
  // container to its path.
  virtual void CBTrace(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iData,
                       ZYLCallback iId);
  // Drops every subscription of the container to iPublisher made with the
  // callbacks of ZYLISpecCB.
  virtual void UnSubscribeToAllEventsFrom(const ZYLISpecEvents_var& iPublisher, int iFlag = 1);

  // Subscriptions of the container to other publishers: iMethod (a method
  // of this class) is called on the container's extension.
  ZYLCallback AddSubscription(ZYLInterfaceEvents* iPublisher, const char* iEvent, ZYLSubscriberMethod iMethod,
                              const char* iInterface, void* iClientData) override;
  void RemoveSubscriptionsOn(ZYLInterfaceEvents* iPublisher, const char* iEvent, const char* iInterface,
                             void* iClientData) override;
  void RemoveInterfaceSubscriptions(ZYLInterfaceEvents* iPublisher, const char* iInterface) override;
  // The container's callback manager, made on the first call.
  ZYLCallbackManager* GetCallbackManager() override;

 private:
  ZYLSpecContExt(const ZYLSpecContExt&) = delete;
  ZYLSpecContExt& operator=(const ZYLSpecContExt&) = delete;
  void Publish(const char* iEvent, ZYLNotification* iNotification);

  class Relay;
  ZYLCallbackManager* _callbackManager = nullptr;  // cached: the relay's, which owns it
  std::unique_ptr<Relay, void (*)(Relay*)> _relay;
};

#endif
