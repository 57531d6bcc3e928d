/*
 * Forwards the event subscription calls made on an extension to the object it extends. Each call
 * looks the target up again through Extended, so nothing about it is cached, and when there is no
 * suitable target the call does nothing or answers 0 or null.
 */
#include "ZYLExtensionAdapter.h"

#include "ZYLDictionary.h"
#include "ZYLEventSubscriber.h"
#include "ZYLObjectModelerTrace.h"

ZYLImplementClass(ZYLExtensionAdapter, ZYLBaseUnknown, ZYLDataExtension, "ZYLImplementationAdapter",
                  "ObjectModelerBase");

namespace {
// Null when there is no implementation, when it is the extension itself, which would otherwise be
// sent its own calls, or when it is not an event subscriber.
ZYLEventSubscriber* Extended(const ZYLExtensionAdapter* iExtension) {
  ZYLBaseUnknown* impl = iExtension->GetImpl(0);
  if (!impl || impl == iExtension) return nullptr;
  return dynamic_cast<ZYLEventSubscriber*>(impl);
}
}  // namespace

ZYLExtensionAdapter::ZYLExtensionAdapter() = default;

// The base is default-constructed, so a copy takes over no state from its source.
ZYLExtensionAdapter::ZYLExtensionAdapter(const ZYLExtensionAdapter&) : ZYLLinkableAdapter<ZYLBaseUnknown>() {}

ZYLExtensionAdapter::~ZYLExtensionAdapter() {
  // The implementation is looked up for the trace alone; with tracing off the destructor does no
  // work of its own.
  if (OMBaseTrace()) {
    ZYLBaseUnknown* impl = GetImpl(0);
    traprint(OMBaseTrace_Desc, "\n    OM --> Destruction Extension de %p\n", static_cast<void*>(impl));
    traflush(OMBaseTrace_Desc);
  }
}

ZYLCallback ZYLExtensionAdapter::AddSubscription(ZYLInterfaceEvents* iPublisher, const char* iEvent,
                                                 ZYLSubscriberMethod iMethod, const char* iInterface,
                                                 void* iClientData) {
  ZYLEventSubscriber* impl = Extended(this);
  return impl ? impl->AddSubscription(iPublisher, iEvent, iMethod, iInterface, iClientData) : 0;
}

void ZYLExtensionAdapter::RemoveSubscriptionsOn(ZYLInterfaceEvents* iPublisher, const char* iEvent,
                                                const char* iInterface, void* iClientData) {
  if (ZYLEventSubscriber* impl = Extended(this)) impl->RemoveSubscriptionsOn(iPublisher, iEvent, iInterface, iClientData);
}

void ZYLExtensionAdapter::RemoveInterfaceSubscriptions(ZYLInterfaceEvents* iPublisher, const char* iInterface) {
  if (ZYLEventSubscriber* impl = Extended(this)) impl->RemoveInterfaceSubscriptions(iPublisher, iInterface);
}

ZYLCallbackManager* ZYLExtensionAdapter::GetCallbackManager() {
  ZYLEventSubscriber* impl = Extended(this);
  return impl ? impl->GetCallbackManager() : nullptr;
}
