// Notifications sent with events. The event name of a notification is its
// class name (IsA). A notification is counted like any object; its
// auto-delete flag tells a queue that delivers it to release it afterwards
// (a synchronous dispatch never deletes it).
#ifndef ZYLNotification_h
#define ZYLNotification_h

#include "ZYLBaseUnknown.h"

class ZYLNotification : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  explicit ZYLNotification(int iAutoDelete = 1) : _autoDelete(iAutoDelete) {}
  ZYLNotification(const ZYLNotification& iOther) = default;
  ~ZYLNotification() override = default;

  int GetAutoDelete() const { return _autoDelete; }
  void SetAutoDelete(int iAutoDelete) { _autoDelete = iAutoDelete; }

 private:
  int _autoDelete;
};

#endif
