// Base class of every data extension: neutral linkable-object defaults, and
// event subscription forwarded to the extended object.
#ifndef ZYLExtensionAdapter_h
#define ZYLExtensionAdapter_h

#include "ZYLCallbackManager.h"
#include "ZYLLinkableAdapter.h"

class ZYLInterfaceEvents;

class ZYLExtensionAdapter : public ZYLLinkableAdapter<ZYLBaseUnknown> {
  ZYLDeclareClass;

 public:
  ZYLExtensionAdapter();
  ~ZYLExtensionAdapter() override;

  // Forwarded to the extended object (GetImpl(0)) when it subscribes events;
  // 0 / nothing otherwise.
  virtual ZYLCallback AddSubscription(ZYLInterfaceEvents* iPublisher, const char* iEvent,
                                      ZYLSubscriberMethod iMethod, const char* iInterface, void* iClientData);
  virtual void RemoveSubscriptionsOn(ZYLInterfaceEvents* iPublisher, const char* iEvent, const char* iInterface,
                                     void* iClientData);
  virtual void RemoveInterfaceSubscriptions(ZYLInterfaceEvents* iPublisher, const char* iInterface);
  virtual ZYLCallbackManager* GetCallbackManager();

 protected:
  ZYLExtensionAdapter(const ZYLExtensionAdapter&);
  ZYLExtensionAdapter& operator=(const ZYLExtensionAdapter&) { return *this; }
};

#endif
