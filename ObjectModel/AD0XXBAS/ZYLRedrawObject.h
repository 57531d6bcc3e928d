// Redraw requests: a data extension that every object gets (late type
// "ZYLBaseUnknown"), through which application code asks the navigation
// trees that show the object to refresh its nodes. The object concerned is
// the extended one. The requests go to every navigation controller of the
// process; with no controller they do nothing and answer E_FAIL.
#ifndef ZYLRedrawObject_h
#define ZYLRedrawObject_h

#include "ZYLEventSubscriber.h"
#include "ZYLINavigInterfaces.h"
#include "ZYLNotification.h"

// The notification sent under the redraw event.
class ZYLRedrawObjectEvtRedrawNotificationEvt : public ZYLNotification {
  ZYLDeclareClass;

 public:
  ZYLRedrawObjectEvtRedrawNotificationEvt() : ZYLNotification(0) {}
};

class ZYLRedrawObject : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  ZYLRedrawObject();
  ~ZYLRedrawObject() override;

  // The name of the redraw event.
  static const char* EvtRedrawNotification();
  virtual const char* GetRedrawNotification();
  // Puts the object into the update list of every controller showing it.
  virtual void Redraw();
  // Redraw as an event callback.
  virtual void CBRedraw(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
                        ZYLCallback iCallbackId);
  // Asks the objects of the father nodes of the object's nodes to Redraw;
  // S_OK when one was asked.
  virtual HRESULT RedrawParent();
  // Refreshes the texts and icons of the object's nodes; S_OK when one changed.
  virtual HRESULT RedrawNodeVisu();
  // Refreshes the children of the object's nodes; S_OK when a controller
  // with a container showed the object.
  virtual HRESULT RedrawChildren();

 private:
  ZYLBaseUnknown* Object() const { return GetImpl(0); }
};

#endif
