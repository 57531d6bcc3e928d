// The events a site of an inserted object publishes about that object
// (creation, modification, deletion, view, save, close), and the callback
// manager on which it dispatches them: that of the site feature it extends.
//
// Each event is a notification class of its own over ZYLNotification whose
// class name is the event name; the static accessors answer those names
// (the same pointer at every call). The instance getters give them to
// publishers and subscribers; GetCreateNotification and
// GetDeleteNotification answer each other's event, as the object modeler's
// insertion symbol does; the sites dispatch through the static accessors.
//
// Layout: the extended object's callback manager (not counted), taken on
// first need: an extension learns its object after its construction.
#ifndef ZYLSpecSiteEventExt_h
#define ZYLSpecSiteEventExt_h

#include "ZYLEventSubscriber.h"
#include "ZYLNotification.h"

class ZYLSpecSiteEventExt : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  ZYLSpecSiteEventExt();
  ~ZYLSpecSiteEventExt() override;

  static const char* EvtCreateNotification();
  static const char* EvtModifyNotification();
  static const char* EvtDeleteNotification();
  static const char* EvtViewNotification();
  static const char* EvtSaveNotification();
  static const char* EvtCloseNotification();

  const char* GetModifyNotification() { return EvtModifyNotification(); }
  const char* GetCreateNotification() { return EvtDeleteNotification(); }
  const char* GetDeleteNotification() { return EvtCreateNotification(); }
  const char* GetViewNotification() { return EvtViewNotification(); }
  const char* GetSaveNotification() { return EvtSaveNotification(); }
  const char* GetCloseNotification() { return EvtCloseNotification(); }

  // The extended object's callback manager.
  ZYLCallbackManager* GetCallbackManager() override;

 protected:
  // Dispatches a new plain notification under iEvent (nothing without a
  // callback manager).
  void Publish(const char* iEvent);

 private:
  ZYLCallbackManager* _manager = nullptr;  // not counted
};

// The notification classes of the six events (no data, no creation function).
#define ZYLSpecSiteEventClass(Name)                     \
  class ZYLSpecSiteEventExtEvt##Name##NotificationEvt : public ZYLNotification { \
    ZYLDeclareClass;                                   \
  };
ZYLSpecSiteEventClass(Create)
ZYLSpecSiteEventClass(Modify)
ZYLSpecSiteEventClass(Delete)
ZYLSpecSiteEventClass(View)
ZYLSpecSiteEventClass(Save)
ZYLSpecSiteEventClass(Close)
#undef ZYLSpecSiteEventClass

#endif
