#include "ZYLEventSubscriber.h"

#include "ZYLInterfaceEvents.h"
#include "ZYLMetaClass.h"

#include <string>
#include <vector>

ZYLImplementClass(ZYLEventSubscriber, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SysBase");

struct ZYLEventSubscriber::Subscriptions {
  struct Record {
    ZYLCallbackManager* _manager;
    ZYLCallback _cookie;
    std::string _event;
    std::string _interface;
    void* _data;
  };
  std::vector<Record> _records;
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
  std::vector<Subscriptions::Record> records;
  records.swap(_subscriptions->_records);
  for (const auto& r : records) r._manager->ForgetSubscriber(this);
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
    _subscriptions->_records.push_back({iManager, cookie, iEvent, iInterface ? iInterface : "", iClientData});
  return cookie;
}

void ZYLEventSubscriber::Unsubscribe(ZYLCallbackManager* iManager, const char* iEvent, const char* iInterface,
                                     void* iClientData, bool iAnyData) {
  std::vector<std::pair<ZYLCallbackManager*, ZYLCallback>> removed;
  std::erase_if(_subscriptions->_records, [&](const Subscriptions::Record& r) {
    bool match = (!iManager || r._manager == iManager) && (!iEvent || r._event == iEvent) &&
                 (!iInterface || r._interface == iInterface) && (iAnyData || r._data == iClientData);
    if (match) removed.emplace_back(r._manager, r._cookie);
    return match;
  });
  for (const auto& [manager, cookie] : removed) manager->RemoveCallback(cookie);
}

void ZYLEventSubscriber::ForgetCookie(ZYLCallbackManager* iManager, ZYLCallback iCookie) {
  std::erase_if(_subscriptions->_records, [&](const Subscriptions::Record& r) {
    return r._manager == iManager && r._cookie == iCookie;
  });
}

void ZYLEventSubscriber::ForgetManager(ZYLCallbackManager* iManager) {
  std::erase_if(_subscriptions->_records, [&](const Subscriptions::Record& r) { return r._manager == iManager; });
}

ZYLCallback ZYLEventSubscriber::AddCallback(ZYLBaseUnknown* iPublisher, const char* iEvent,
                                            ZYLSubscriberMethod iMethod, void* iClientData) {
  return Subscribe(GetDefaultCallbackManager(iPublisher), iEvent, iMethod, nullptr, iClientData);
}

void ZYLEventSubscriber::RemoveCallback(ZYLBaseUnknown* iPublisher, ZYLCallback iCookie) {
  ZYLCallbackManager* manager = iPublisher ? GetDefaultCallbackManager(iPublisher) : nullptr;
  for (const auto& r : _subscriptions->_records) {
    if (r._cookie == iCookie && (!manager || r._manager == manager)) {
      ZYLCallbackManager* owner = r._manager;
      owner->RemoveCallback(iCookie);  // also drops the record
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
