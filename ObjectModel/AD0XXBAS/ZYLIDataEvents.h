// The events of a data object: the subscription operations of the event
// subscriber, then the names of its modify, delete and create events (each
// the class name of the notification sent under it). A tree that shows the
// object subscribes to them to follow its changes.
#ifndef ZYLIDataEvents_h
#define ZYLIDataEvents_h

#include "ZYLISessionInterfaces.h"

class ZYLIDataEvents : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDataEvents);

 public:
  ZYLSubscriptionOperations;
  virtual const char* GetModifyNotification() = 0;
  virtual const char* GetDeleteNotification() = 0;
  virtual const char* GetCreateNotification() = 0;
};
ZYLDeclareHandler(ZYLIDataEvents);

template <class T>
class TIEZYLIDataEvents : public ZYLTie<ZYLIDataEvents, T> {
 public:
  using ZYLTie<ZYLIDataEvents, T>::ZYLTie;
  ZYLForwardSubscriptionOperations
  const char* GetModifyNotification() override { return this->Target()->GetModifyNotification(); }
  const char* GetDeleteNotification() override { return this->Target()->GetDeleteNotification(); }
  const char* GetCreateNotification() override { return this->Target()->GetCreateNotification(); }
};

#endif
