#include "ZYLEventSubscriber.h"

#include "ZYLCallbackManagerImpl.h"

#include "ZYLInterfaceEvents.h"
#include "ZYLMetaClass.h"

#include <unordered_map>
#include <vector>

ZYLImplementClass(ZYLEventSubscriber, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SysBase");

// What a subscriber holds: the number of its live callbacks on each
// publisher's manager. The callbacks themselves (event, interface, client
// data) are the managers' entries: removing the subscriptions on one
// publisher, or forgetting a dying publisher, costs what that publisher
// holds, and a subscription costs the subscriber no record of its own.
// Most subscribers (tree nodes and links, which publish) never subscribe:
// the record is made by the first subscription, so that they allocate none.
struct ZYLEventSubscriber::Subscriptions {
  std::unordered_map<ZYLCallbackManager*, int> _byManager;
};

ZYLEventSubscriber::ZYLEventSubscriber() : _manager(nullptr), _subscriptions(nullptr) {}

ZYLEventSubscriber::ZYLEventSubscriber(const ZYLEventSubscriber& iOther)
    : ZYLBaseUnknown(iOther), _manager(nullptr), _subscriptions(nullptr) {}

ZYLEventSubscriber::~ZYLEventSubscriber() {
  // As a publisher: nobody is called any more.
  if (_manager) {
    _manager->DetachAll();
    _manager->Release();
    _manager = nullptr;
  }
  // As a subscriber: leave every publisher.
  if (_subscriptions) {
    std::unordered_map<ZYLCallbackManager*, int> managers;
    managers.swap(_subscriptions->_byManager);
    for (const auto& [manager, count] : managers) manager->ForgetSubscriber(this);
  }
  delete _subscriptions;
}

ZYLCallbackManager* ZYLEventSubscriber::GetCallbackManager() {
  if (!_manager) _manager = new ZYLCallbackManager;
  return _manager;
}

ZYLCallback ZYLEventSubscriber::Subscribe(ZYLCallbackManager* iManager, const char* iEvent,
                                          ZYLSubscriberMethod iMethod, const char* iInterface, void* iClientData) {
  if (!iManager) return 0;
  ZYLCallback cookie = iManager->AddCallback(this, iEvent, iMethod, iClientData, iInterface);
  if (!cookie) return 0;
  if (!_subscriptions) _subscriptions = new Subscriptions;
  ++_subscriptions->_byManager[iManager];
  return cookie;
}

void ZYLEventSubscriber::Unsubscribe(ZYLCallbackManager* iManager, const char* iEvent, const char* iInterface,
                                     void* iClientData, bool iAnyData) {
  // A name never kept was never subscribed to: nothing matches it.
  const char* event = ZYLFindCallbackName(iEvent);
  const char* itf = ZYLFindCallbackName(iInterface);
  if ((iEvent && !event) || (iInterface && !itf) || !_subscriptions) return;
  auto& byManager = _subscriptions->_byManager;
  auto take = [&](ZYLCallbackManager* iHeld) {
    auto held = byManager.find(iHeld);
    if (held == byManager.end()) return;
    // The manager removed that many of this subscriber's callbacks.
    held->second -= iHeld->_impl->RemoveOf(this, event, itf, iClientData, iAnyData);
    if (held->second <= 0) byManager.erase(held);
  };
  if (iManager) {
    take(iManager);
    return;
  }
  std::vector<ZYLCallbackManager*> managers;
  managers.reserve(byManager.size());
  for (const auto& [manager, count] : byManager) managers.push_back(manager);
  for (ZYLCallbackManager* manager : managers) take(manager);
}

void ZYLEventSubscriber::ForgetCookie(ZYLCallbackManager* iManager, ZYLCallback) {
  if (!_subscriptions) return;
  auto& byManager = _subscriptions->_byManager;
  auto found = byManager.find(iManager);
  if (found != byManager.end() && --found->second <= 0) byManager.erase(found);
}

void ZYLEventSubscriber::ForgetManager(ZYLCallbackManager* iManager) {
  if (_subscriptions) _subscriptions->_byManager.erase(iManager);
}

ZYLCallback ZYLEventSubscriber::AddCallback(ZYLBaseUnknown* iPublisher, const char* iEvent,
                                            ZYLSubscriberMethod iMethod, void* iClientData) {
  return Subscribe(GetDefaultCallbackManager(iPublisher), iEvent, iMethod, nullptr, iClientData);
}

void ZYLEventSubscriber::RemoveCallback(ZYLBaseUnknown* iPublisher, ZYLCallback iCookie) {
  if (!_subscriptions) return;
  ZYLCallbackManager* manager = iPublisher ? GetDefaultCallbackManager(iPublisher) : nullptr;
  auto& byManager = _subscriptions->_byManager;
  if (manager) {
    if (byManager.count(manager) && manager->_impl->IsOf(this, iCookie))
      manager->RemoveCallback(iCookie);  // also forgets the cookie here
    return;
  }
  for (const auto& [held, count] : byManager)
    if (held->_impl->IsOf(this, iCookie)) {
      ZYLCallbackManager* owner = held;
      owner->RemoveCallback(iCookie);
      return;
    }
}

void ZYLEventSubscriber::RemoveCallbacksOn(ZYLBaseUnknown* iPublisher, const char* iEvent, void* iClientData) {
  ZYLCallbackManager* manager = GetDefaultCallbackManager(iPublisher);
  if (manager) Unsubscribe(manager, iEvent, nullptr, iClientData, false);
}

void ZYLEventSubscriber::RemoveSubscriberCallbacks(ZYLBaseUnknown* iPublisher) {
  ZYLCallbackManager* manager = iPublisher ? GetDefaultCallbackManager(iPublisher) : nullptr;
  if (iPublisher && !manager) return;
  Unsubscribe(manager, nullptr, nullptr, nullptr, true);
}

namespace {
const char* InterfaceName(const IID& iIID) {
  ZYLMetaClass* meta = ZYLFindInterface(iIID);
  return meta ? meta->IsA() : nullptr;
}
}  // namespace

ZYLCallback ZYLEventSubscriber::AddSubscription(ZYLInterfaceEvents* iPublisher, const char* iEvent,
                                                ZYLSubscriberMethod iMethod, const IID& iInterface,
                                                void* iClientData) {
  const char* name = InterfaceName(iInterface);
  return name ? AddSubscription(iPublisher, iEvent, iMethod, name, iClientData) : 0;
}

ZYLCallback ZYLEventSubscriber::AddSubscription(ZYLInterfaceEvents* iPublisher, const char* iEvent,
                                                ZYLSubscriberMethod iMethod, const char* iInterface,
                                                void* iClientData) {
  if (!iPublisher || !iInterface) return 0;
  return Subscribe(iPublisher->GetCallbackManager(), iEvent, iMethod, iInterface, iClientData);
}

void ZYLEventSubscriber::RemoveSubscriptionsOn(ZYLInterfaceEvents* iPublisher, const char* iEvent,
                                               const IID& iInterface, void* iClientData) {
  if (const char* name = InterfaceName(iInterface)) RemoveSubscriptionsOn(iPublisher, iEvent, name, iClientData);
}

void ZYLEventSubscriber::RemoveSubscriptionsOn(ZYLInterfaceEvents* iPublisher, const char* iEvent,
                                               const char* iInterface, void* iClientData) {
  if (!iPublisher || !iEvent || !iInterface) return;
  Unsubscribe(iPublisher->GetCallbackManager(), iEvent, iInterface, iClientData, false);
}

void ZYLEventSubscriber::RemoveInterfaceSubscriptions(ZYLInterfaceEvents* iPublisher, const IID& iInterface) {
  if (const char* name = InterfaceName(iInterface)) RemoveInterfaceSubscriptions(iPublisher, name);
}

void ZYLEventSubscriber::RemoveInterfaceSubscriptions(ZYLInterfaceEvents* iPublisher, const char* iInterface) {
  if (!iPublisher || !iInterface) return;
  Unsubscribe(iPublisher->GetCallbackManager(), nullptr, iInterface, nullptr, true);
}
