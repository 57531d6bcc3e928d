// The callback interface of a feature: the events a feature subscribed to
// reach its data through it (answered by ZYLSpecObjectCBExt on every
// feature). Each operation takes the platform's callback arguments (event
// name, publisher data, notification, client data, callback identifier).
#ifndef ZYLISpecCB_h
#define ZYLISpecCB_h

#include "ZYLCallbackManager.h"
#include "ZYLDictionary.h"

#include "ZYLISpecEvents.h"

class ZYLNotification;

class ZYLISpecCB : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISpecCB);

 public:
#define ZYLSpecCBOperation(Name)                                                                            \
  virtual void CB##Name(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData, \
                        ZYLCallback iCallbackId) = 0;
  ZYLSpecEventNames(ZYLSpecCBOperation)
#undef ZYLSpecCBOperation
};
ZYLDeclareHandler(ZYLISpecCB);

template <class T>
class TIEZYLISpecCB : public ZYLTie<ZYLISpecCB, T> {
 public:
  using ZYLTie<ZYLISpecCB, T>::ZYLTie;
#define ZYLSpecCBForward(Name)                                                                              \
  void CB##Name(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,      \
                ZYLCallback iCallbackId) override {                                                         \
    this->Target()->CB##Name(iEvent, iPublisher, iNotification, iClientData, iCallbackId);                  \
  }
  ZYLSpecEventNames(ZYLSpecCBForward)
#undef ZYLSpecCBForward
};

#endif
