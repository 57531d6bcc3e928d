// An object that publishes events (through its own callback manager, made on
// first use) and subscribes to the events of others. Its subscriptions are
// removed when it dies; a publisher that dies drops them as well.
#ifndef ZYLEventSubscriber_h
#define ZYLEventSubscriber_h

#include "ZYLBaseUnknown.h"
#include "ZYLCallbackManager.h"
#include "ZYLPrefetch.h"

class ZYLInterfaceEvents;

class ZYLEventSubscriber : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLEventSubscriber();
  // A copy is a fresh subscriber: no callbacks, no subscriptions.
  ZYLEventSubscriber(const ZYLEventSubscriber&);
  ZYLEventSubscriber& operator=(const ZYLEventSubscriber&) { return *this; }
  ~ZYLEventSubscriber() override;

  // Subscribes iMethod of this object to iEvent of iPublisher (through the
  // publisher's default callback manager); answers the cookie, 0 when
  // refused.
  virtual ZYLCallback AddCallback(ZYLBaseUnknown* iPublisher, const char* iEvent, ZYLSubscriberMethod iMethod,
                                  void* iClientData);
  virtual void RemoveCallback(ZYLBaseUnknown* iPublisher, ZYLCallback iCookie);
  // Subscribes each member of iGroup to its event of iPublisher, as
  // AddCallback member after member would (ZYLCallbackManager.h); answers
  // the one cookie of them all, 0 when refused.
  ZYLCallback AddCallbackGroup(ZYLBaseUnknown* iPublisher, ZYLCallbackGroup iGroup, void* iClientData);
  // Removes this object's callbacks on iPublisher for each event of
  // iGroup with iClientData, as RemoveCallbacksOn event after event would,
  // in one pass.
  void RemoveCallbackGroupOn(ZYLBaseUnknown* iPublisher, ZYLCallbackGroup iGroup, void* iClientData);
  // Asks the processor for this object's callback manager and its record
  // of subscriptions (see ZYLBaseUnknown::PrefetchCache).
  void PrefetchCallbacks() const {
    if (_manager) ZYLPrefetchLines(_manager, sizeof(ZYLCallbackManager));
    if (_subscriptions) __builtin_prefetch(_subscriptions);
  }
  // The next step once the manager's lines are in cache: the first entries
  // of its callback list, which the publisher's next event reads.
  void PrefetchCallbackEntries() const {
    if (_manager) _manager->PrefetchEntries();
  }
  // Asks the processor for this subscriber's record of the publisher's own
  // callback manager (when it has one), which removing the subscriber's
  // callbacks there, or the publisher's end, will read: for a walk that
  // removes many publishers one after the other.
  void PrefetchSubscriptionOn(const ZYLEventSubscriber* iPublisher) const;
  // Removes this object's callbacks on iPublisher for iEvent with iClientData.
  virtual void RemoveCallbacksOn(ZYLBaseUnknown* iPublisher, const char* iEvent, void* iClientData);
  // Removes all this object's callbacks on iPublisher (every publisher when null).
  virtual void RemoveSubscriberCallbacks(ZYLBaseUnknown* iPublisher);
  // This object's own callback manager, made on first use (not counted).
  virtual ZYLCallbackManager* GetCallbackManager();
  virtual ZYLCallback AddSubscription(ZYLInterfaceEvents* iPublisher, const char* iEvent,
                                      ZYLSubscriberMethod iMethod, const IID& iInterface, void* iClientData);
  virtual ZYLCallback AddSubscription(ZYLInterfaceEvents* iPublisher, const char* iEvent,
                                      ZYLSubscriberMethod iMethod, const char* iInterface, void* iClientData);
  virtual void RemoveSubscriptionsOn(ZYLInterfaceEvents* iPublisher, const char* iEvent, const IID& iInterface,
                                     void* iClientData);
  virtual void RemoveSubscriptionsOn(ZYLInterfaceEvents* iPublisher, const char* iEvent, const char* iInterface,
                                     void* iClientData);
  virtual void RemoveInterfaceSubscriptions(ZYLInterfaceEvents* iPublisher, const IID& iInterface);
  virtual void RemoveInterfaceSubscriptions(ZYLInterfaceEvents* iPublisher, const char* iInterface);

 private:
  friend class ZYLCallbackManager;
  struct Subscriptions;
  ZYLCallback Subscribe(ZYLCallbackManager* iManager, const char* iEvent, ZYLSubscriberMethod iMethod,
                        const char* iInterface, void* iClientData);
  // Removes the matching subscriptions (null event, interface: any; iAnyData:
  // any client data) from this subscriber and from the manager.
  void Unsubscribe(ZYLCallbackManager* iManager, const char* iEvent, const char* iInterface, void* iClientData,
                   bool iAnyData);
  // True when the manager holds a live callback of this subscriber.
  bool Holds(ZYLCallbackManager* iManager) const;
  // Records a manager that has just taken a callback of this subscriber
  // (iHeld: it had one already).
  void Hold(ZYLCallbackManager* iManager, bool iHeld);
  // Forgets the manager once it holds no live callback of this subscriber.
  void LeaveIfDone(ZYLCallbackManager* iManager);
  // Bookkeeping called by managers: forgets the manager, which holds no
  // live callback of this subscriber any more.
  void ForgetManager(ZYLCallbackManager* iManager);
  ZYLCallbackManager* _manager;
  Subscriptions* _subscriptions;
};

#endif
