// Notifications of the feature modeler besides those of the object modeler
// (ZYLNotifications.h): the notification that a feature was given a father.
// Features send, with no event name (the class name is the event):
//   ZYLCreationNotification   to the reference's subscribers, about a new instance
//   ZYLDeleteNotification     about a feature being removed
//   ZYLSetFatherNotification  about a feature whose father changed
// and, under "ZYLAttrValNotification", a ZYLAttrValNotification on the
// attribute key (the feature in its path) after each value change.
#ifndef ZYLSpecNotifications_h
#define ZYLSpecNotifications_h

#include "ZYLISpecObject.h"
#include "ZYLNotifications.h"

class ZYLSetFatherNotification : public ZYLSpecNotification {
  ZYLNamedNotification(ZYLSetFatherNotification, ZYLSpecNotification);

 public:
  explicit ZYLSetFatherNotification(const ZYLISpecObject_var& iFeature) : _feature(iFeature) {}
  ZYLISpecObject_var GetFeature() const { return _feature; }

 private:
  ZYLISpecObject_var _feature;
};

#endif
