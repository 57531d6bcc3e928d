// The events a feature (or any object of the feature modeler) publishes:
// the subscription operations of the event subscriber, then the names of
// its twelve events, each the class name of the notification class of the
// same name (ZYLNotifications.h). They never fail.
#ifndef ZYLISpecEvents_h
#define ZYLISpecEvents_h

#include "ZYLISessionInterfaces.h"

// The twelve events, in the order of the interface: X(Creation) gives
// GetCreationNotification, answering "ZYLCreationNotification".
#define ZYLSpecEventNames(X)                                                                             \
  X(Creation) X(Delete) X(Compo) X(CompoVal) X(CompoStruct) X(CompoStructAdd) X(CompoStructRemove) X(Attr) \
      X(AttrStruct) X(AttrStructAdd) X(AttrStructRemove) X(AttrVal)

class ZYLISpecEvents;
ZYLDeclareHandler(ZYLISpecEvents);

class ZYLISpecEvents : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISpecEvents);

 public:
  ZYLSubscriptionOperations;
#define ZYLSpecEventGetter(Name) virtual const char* Get##Name##Notification() = 0;
  ZYLSpecEventNames(ZYLSpecEventGetter)
#undef ZYLSpecEventGetter
  // Takes no action: subscriptions to a publisher end with their subscriber.
  virtual void UnSubscribeToAllEventsFrom(const ZYLISpecEvents_var& iPublisher) = 0;
};

template <class T>
class TIEZYLISpecEvents : public ZYLTie<ZYLISpecEvents, T> {
 public:
  using ZYLTie<ZYLISpecEvents, T>::ZYLTie;
  ZYLForwardSubscriptionOperations
#define ZYLSpecEventGetter(Name) \
  const char* Get##Name##Notification() override { return this->Target()->Get##Name##Notification(); }
  ZYLSpecEventNames(ZYLSpecEventGetter)
#undef ZYLSpecEventGetter
  void UnSubscribeToAllEventsFrom(const ZYLISpecEvents_var& iPublisher) override {
    this->Target()->UnSubscribeToAllEventsFrom(iPublisher, 1);
  }
};

#endif
