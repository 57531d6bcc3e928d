// Model events: how a model object tells its views (and the objects above
// it) that it was created, modified or deleted.
//
// Each object that answers ZYLIModelEvents has a dispatcher. Dispatch sends
// a notification synchronously to the dispatcher's subscribers, under the
// dispatcher's event name (GetConnexion). X->ConnectTo(Y) makes X listen to
// Y's dispatcher: what Y dispatches X receives (Receive) and dispatches in
// turn, so a change low in a model climbs to the root that the views watch
// ("the parent's events connect to the child's"). A notification that comes
// back to a dispatcher already sending it (connection cycles) is not sent
// again.
//
// Lifetime: the dispatcher belongs to the model-events object and dies with
// it; subscriptions on it are dropped then. Not counted for the caller.
#ifndef ZYLIModelEvents_h
#define ZYLIModelEvents_h

#include "ZYLBaseUnknown.h"
#include "ZYLCallbackManager.h"
#include "ZYLDictionary.h"
#include "ZYLEventSubscriber.h"

#include <vector>

class ZYLNotification;

// The publisher of one object's model events.
class ZYLModelDispatcher : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  ZYLModelDispatcher();
  ~ZYLModelDispatcher() override;
  // The event name under which notifications are sent ("ZYLModelEvents").
  const char* GetConnexion() const;
  // Sends iNotification to the subscribers of the event; a notification
  // already being sent by this dispatcher is ignored (answers 0), else 1.
  int Send(ZYLNotification& iNotification);

 private:
  std::vector<ZYLNotification*> _sending;  // notifications being sent, innermost last
};

class ZYLIModelEvents : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIModelEvents);

 public:
  virtual void Dispatch(ZYLNotification& iNotification) = 0;
  virtual ZYLModelDispatcher* GetDispatcher() = 0;
  // Listens to the model events of iObject (which must answer
  // ZYLIModelEvents; otherwise nothing happens). Connecting twice to the
  // same object connects once.
  virtual void ConnectTo(ZYLBaseUnknown* iObject) = 0;
  virtual void DeconnectFrom(ZYLBaseUnknown* iObject) = 0;
  // The callback that forwards a received notification through this
  // object's own dispatcher.
  virtual void Receive(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
                       ZYLCallback iCallbackId) = 0;
};
ZYLDeclareHandler(ZYLIModelEvents);

template <class T>
class TIEZYLIModelEvents : public ZYLTie<ZYLIModelEvents, T> {
 public:
  using ZYLTie<ZYLIModelEvents, T>::ZYLTie;
  void Dispatch(ZYLNotification& iNotification) override { this->Target()->Dispatch(iNotification); }
  ZYLModelDispatcher* GetDispatcher() override { return this->Target()->GetDispatcher(); }
  void ConnectTo(ZYLBaseUnknown* iObject) override { this->Target()->ConnectTo(iObject); }
  void DeconnectFrom(ZYLBaseUnknown* iObject) override { this->Target()->DeconnectFrom(iObject); }
  void Receive(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
               ZYLCallback iCallbackId) override {
    this->Target()->Receive(iEvent, iPublisher, iNotification, iClientData, iCallbackId);
  }
};

#endif
