#include "ZYLEventSubscriber.h"

#include "ZYLAddressIndex.h"
#include "ZYLCallbackManagerImpl.h"

#include "ZYLInterfaceEvents.h"
#include "ZYLMetaClass.h"

#include <vector>

ZYLImplementClass(ZYLEventSubscriber, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SysBase");

// What a subscriber holds: the number of its live callbacks on each
// publisher's manager. The callbacks themselves (event, interface, client
// data) are the managers' entries: removing the subscriptions on one
// publisher, or forgetting a dying publisher, costs what that publisher
// holds, and a subscription costs the subscriber no record of its own.
// Made on the first subscription: most publishers subscribe to nothing.
struct ZYLEventSubscriber::Subscriptions {
  ZYLAddressIndex _byManager;  // manager -> live callbacks there

  size_t* Held(const ZYLCallbackManager* iManager) { return _byManager.Find(iManager); }
  // The managers held, in no particular order.
  std::vector<ZYLCallbackManager*> Managers() const {
    std::vector<ZYLCallbackManager*> managers;
    managers.reserve(_byManager.Size());
    _byManager.ForEach([&](const void* iManager, size_t) {
      managers.push_back(static_cast<ZYLCallbackManager*>(const_cast<void*>(iManager)));
    });
    return managers;
  }
  // Forgets iRemoved of the callbacks held on the manager, the manager
  // with the last.
  void Drop(const ZYLCallbackManager* iManager, size_t* ioHeld, size_t iRemoved) {
    if (*ioHeld <= iRemoved)
      _byManager.Erase(iManager);
    else
      *ioHeld -= iRemoved;
  }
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
  if (!_subscriptions) return;
  const std::vector<ZYLCallbackManager*> managers = _subscriptions->Managers();
  _subscriptions->_byManager.Clear();
  for (ZYLCallbackManager* manager : managers) manager->ForgetSubscriber(this);
  delete _subscriptions;
  _subscriptions = nullptr;
}

void ZYLEventSubscriber::PrefetchSubscriptionOn(const ZYLEventSubscriber* iPublisher) const {
  if (_subscriptions && iPublisher && iPublisher->_manager) _subscriptions->_byManager.Prefetch(iPublisher->_manager);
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
  if (size_t* held = _subscriptions->Held(iManager))
    ++*held;
  else
    _subscriptions->_byManager.Insert(iManager, 1);
  return cookie;
}

void ZYLEventSubscriber::Unsubscribe(ZYLCallbackManager* iManager, const char* iEvent, const char* iInterface,
                                     void* iClientData, bool iAnyData) {
  // A name never kept was never subscribed to: nothing matches it.
  const ZYLCallbackNameId event = ZYLFindCallbackName(iEvent);
  const ZYLCallbackNameId itf = ZYLFindCallbackName(iInterface);
  if ((iEvent && !event) || (iInterface && !itf) || !_subscriptions) return;
  const ZYLCallbackNameId none = itf ? ZYLFindCallbackName("") : 0;
  const auto ofEvent = [event](ZYLCallbackNameId iId) { return !event || iId == event; };
  auto take = [&](ZYLCallbackManager* iHeld) {
    size_t* held = _subscriptions->Held(iHeld);
    if (!held) return;
    // The manager removed that many of this subscriber's callbacks; it
    // calls nobody meanwhile, so the count's place stays valid.
    const int removed = iHeld->Inside()->RemoveOf(this, ofEvent, itf, none, iClientData, iAnyData);
    if (removed > 0) _subscriptions->Drop(iHeld, held, static_cast<size_t>(removed));
  };
  if (iManager) {
    take(iManager);
    return;
  }
  for (ZYLCallbackManager* manager : _subscriptions->Managers()) take(manager);
}

void ZYLEventSubscriber::ForgetCookie(ZYLCallbackManager* iManager, ZYLCallback, size_t iCount) {
  if (!_subscriptions || iCount == 0) return;
  if (size_t* held = _subscriptions->Held(iManager)) _subscriptions->Drop(iManager, held, iCount);
}

void ZYLEventSubscriber::ForgetManager(ZYLCallbackManager* iManager) {
  if (_subscriptions) _subscriptions->_byManager.Erase(iManager);
}

ZYLCallback ZYLEventSubscriber::AddCallback(ZYLBaseUnknown* iPublisher, const char* iEvent,
                                            ZYLSubscriberMethod iMethod, void* iClientData) {
  return Subscribe(GetDefaultCallbackManager(iPublisher), iEvent, iMethod, nullptr, iClientData);
}

ZYLCallback ZYLEventSubscriber::AddCallbackGroup(ZYLBaseUnknown* iPublisher, ZYLCallbackGroup iGroup,
                                             void* iClientData) {
  ZYLCallbackManager* manager = GetDefaultCallbackManager(iPublisher);
  if (!manager) return 0;
  // The subscriber's record of the manager is looked up below: its slot is
  // on its way while the manager takes the group.
  if (_subscriptions) _subscriptions->_byManager.Prefetch(manager);
  size_t count = 0;
  ZYLCallback cookie = manager->AddGroup(this, iGroup, iClientData, count);
  if (!cookie) return 0;
  if (!_subscriptions) _subscriptions = new Subscriptions;
  if (size_t* held = _subscriptions->Held(manager))
    *held += count;
  else
    _subscriptions->_byManager.Insert(manager, count);
  return cookie;
}

void ZYLEventSubscriber::RemoveCallbackGroupOn(ZYLBaseUnknown* iPublisher, ZYLCallbackGroup iGroup, void* iClientData) {
  const ZYLCallbackGroupMembers* group = ZYLCallbackGroupOf(iGroup);
  if (!group || !_subscriptions) return;
  ZYLCallbackManager* manager = GetDefaultCallbackManager(iPublisher);
  size_t* held = manager ? _subscriptions->Held(manager) : nullptr;
  if (!held) return;
  // A callback's event is one of the group's when some member has it.
  const auto ofGroup = [group](ZYLCallbackNameId iId) {
    for (const ZYLCallbackGroupMembers::Member& member : group->_members)
      if (member._event == iId) return true;
    return false;
  };
  const int removed = manager->Inside()->RemoveOf(this, ofGroup, 0, 0, iClientData, false);
  if (removed > 0) _subscriptions->Drop(manager, held, static_cast<size_t>(removed));
}

void ZYLEventSubscriber::RemoveCallback(ZYLBaseUnknown* iPublisher, ZYLCallback iCookie) {
  if (!_subscriptions) return;
  ZYLCallbackManager* manager = iPublisher ? GetDefaultCallbackManager(iPublisher) : nullptr;
  if (manager) {
    if (_subscriptions->Held(manager) && manager->Inside()->IsOf(this, iCookie))
      manager->RemoveCallback(iCookie);  // also forgets the cookie here
    return;
  }
  for (ZYLCallbackManager* held : _subscriptions->Managers())
    if (held->Inside()->IsOf(this, iCookie)) {
      held->RemoveCallback(iCookie);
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
