#include "ZYLEventSubscriber.h"

#include "ZYLInterfaceEvents.h"
#include "ZYLMetaClass.h"

#include <string>
#include <unordered_map>
#include <vector>

ZYLImplementClass(ZYLEventSubscriber, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SysBase");

// A subscriber's subscriptions, by the callback manager of the publisher, each
// manager's in subscription order: removing the subscriptions on one
// publisher, or forgetting a dying publisher, costs what that publisher holds,
// not what the subscriber holds in all.
struct ZYLEventSubscriber::Subscriptions {
  struct Record {
    ZYLCallback _cookie;
    std::string _event;
    std::string _interface;
    void* _data;
  };
  std::unordered_map<ZYLCallbackManager*, std::vector<Record>> _byManager;
};

ZYLEventSubscriber::ZYLEventSubscriber() : _manager(nullptr), _subscriptions(new Subscriptions) {}

ZYLEventSubscriber::ZYLEventSubscriber(const ZYLEventSubscriber& iOther)
    : ZYLBaseUnknown(iOther), _manager(nullptr), _subscriptions(new Subscriptions) {}

ZYLEventSubscriber::~ZYLEventSubscriber() {
  // As a publisher: nobody is called any more.
  if (_manager) {
    _manager->DetachAll();
    _manager->Release();
    _manager = nullptr;
  }
  // As a subscriber: leave every publisher.
  std::unordered_map<ZYLCallbackManager*, std::vector<Subscriptions::Record>> records;
  records.swap(_subscriptions->_byManager);
  for (const auto& [manager, held] : records) manager->ForgetSubscriber(this);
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
  if (cookie)
    _subscriptions->_byManager[iManager].push_back({cookie, iEvent, iInterface ? iInterface : "", iClientData});
  return cookie;
}

void ZYLEventSubscriber::Unsubscribe(ZYLCallbackManager* iManager, const char* iEvent, const char* iInterface,
                                     void* iClientData, bool iAnyData) {
  std::vector<std::pair<ZYLCallbackManager*, ZYLCallback>> removed;
  auto& byManager = _subscriptions->_byManager;
  auto take = [&](ZYLCallbackManager* iHeld, std::vector<Subscriptions::Record>& ioRecords) {
    std::erase_if(ioRecords, [&](const Subscriptions::Record& r) {
      bool match = (!iEvent || r._event == iEvent) && (!iInterface || r._interface == iInterface) &&
                   (iAnyData || r._data == iClientData);
      if (match) removed.emplace_back(iHeld, r._cookie);
      return match;
    });
  };
  if (iManager) {
    auto found = byManager.find(iManager);
    if (found == byManager.end()) return;
    take(iManager, found->second);
    if (found->second.empty()) byManager.erase(found);
  } else {
    for (auto& [manager, records] : byManager) take(manager, records);
    std::erase_if(byManager, [](const auto& entry) { return entry.second.empty(); });
  }
  for (const auto& [manager, cookie] : removed) manager->RemoveCallback(cookie);
}

void ZYLEventSubscriber::ForgetCookie(ZYLCallbackManager* iManager, ZYLCallback iCookie) {
  auto& byManager = _subscriptions->_byManager;
  auto found = byManager.find(iManager);
  if (found == byManager.end()) return;
  std::erase_if(found->second, [&](const Subscriptions::Record& r) { return r._cookie == iCookie; });
  if (found->second.empty()) byManager.erase(found);
}

void ZYLEventSubscriber::ForgetManager(ZYLCallbackManager* iManager) {
  _subscriptions->_byManager.erase(iManager);
}

ZYLCallback ZYLEventSubscriber::AddCallback(ZYLBaseUnknown* iPublisher, const char* iEvent,
                                            ZYLSubscriberMethod iMethod, void* iClientData) {
  return Subscribe(GetDefaultCallbackManager(iPublisher), iEvent, iMethod, nullptr, iClientData);
}

void ZYLEventSubscriber::RemoveCallback(ZYLBaseUnknown* iPublisher, ZYLCallback iCookie) {
  ZYLCallbackManager* manager = iPublisher ? GetDefaultCallbackManager(iPublisher) : nullptr;
  for (const auto& [owner, records] : _subscriptions->_byManager) {
    if (manager && owner != manager) continue;
    for (const auto& r : records)
      if (r._cookie == iCookie) {
        ZYLCallbackManager* held = owner;
        held->RemoveCallback(iCookie);  // also drops the record
        return;
      }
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
