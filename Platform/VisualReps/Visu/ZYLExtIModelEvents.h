// The adapter that gives a model object its model events. A model library
// derives its own extension from it for its late types and binds the
// interface to it (ZYLBindInterface(ZYLIModelEvents, MyModelEvents)); the
// adapter may also serve as a plain implementation object.
//
// Lifetime: as an extension it is made on the first query and dies with the
// extended object; its dispatcher and connections go with it. Connections
// to an object that dies first are dropped by that object's dispatcher.
#ifndef ZYLExtIModelEvents_h
#define ZYLExtIModelEvents_h

#include "ZYLEventSubscriber.h"
#include "ZYLIModelEvents.h"

class ZYLExtIModelEvents : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  ZYLExtIModelEvents();
  ~ZYLExtIModelEvents() override;
  ZYLExtIModelEvents(const ZYLExtIModelEvents&) = delete;
  ZYLExtIModelEvents& operator=(const ZYLExtIModelEvents&) = delete;

  virtual void Dispatch(ZYLNotification& iNotification);
  // Made on first use; belongs to this object.
  virtual ZYLModelDispatcher* GetDispatcher();
  virtual void ConnectTo(ZYLBaseUnknown* iObject);
  virtual void DeconnectFrom(ZYLBaseUnknown* iObject);
  virtual void Receive(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
                       ZYLCallback iCallbackId);

 private:
  ZYLModelDispatcher* _dispatcher = nullptr;
};

#endif
