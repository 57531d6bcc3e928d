#include "ZYLCallbackManager.h"

#include "ZYLEventSubscriber.h"
#include "ZYLInterfaceEvents.h"
#include "ZYLMetaClass.h"
#include "ZYLNotification.h"

#include <string>
#include <vector>

ZYLImplementClassNoCreate(ZYLCallbackManager, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SysBase");

namespace {
ZYLCallback NextCookie() {
  static ZYLCallback last = 0;
  return ++last;
}
}  // namespace

struct ZYLCallbackManager::Impl {
  struct Entry {
    ZYLCallback _cookie;
    std::string _event;
    ZYLEventSubscriber* _subscriber;
    ZYLSubscriberMethod _method;
    ZYLCallbackFunction _function;
    void* _data;
    bool _removed;
  };
  std::vector<Entry> _entries;
  int _depth = 0;
  bool _dirty = false;

  void Purge() {
    if (_depth > 0 || !_dirty) return;
    std::erase_if(_entries, [](const Entry& e) { return e._removed; });
    _dirty = false;
  }
  void MarkRemoved(Entry& e) {
    e._removed = true;
    _dirty = true;
  }
};

ZYLCallbackManager::ZYLCallbackManager() : _impl(new Impl) {}

ZYLCallbackManager::~ZYLCallbackManager() {
  // Subscribers still registered forget this manager.
  for (auto& e : _impl->_entries)
    if (!e._removed && e._subscriber) e._subscriber->ForgetManager(this);
  delete _impl;
}

ZYLCallback ZYLCallbackManager::AddCallback(ZYLEventSubscriber* iSubscriber, const char* iEvent,
                                            ZYLSubscriberMethod iMethod, void* iClientData, const char*) {
  if (!iSubscriber || !iMethod || !iEvent) return 0;
  ZYLCallback cookie = NextCookie();
  _impl->_entries.push_back(Impl::Entry{cookie, iEvent, iSubscriber, iMethod, nullptr, iClientData, false});
  return cookie;
}

ZYLCallback ZYLCallbackManager::AddCallback(const char* iEvent, ZYLCallbackFunction iFunction, void* iClientData) {
  if (!iEvent || !iFunction) return 0;
  ZYLCallback cookie = NextCookie();
  _impl->_entries.push_back(Impl::Entry{cookie, iEvent, nullptr, nullptr, std::move(iFunction), iClientData, false});
  return cookie;
}

int ZYLCallbackManager::RemoveCallback(ZYLCallback iCookie) {
  for (auto& e : _impl->_entries) {
    if (e._cookie != iCookie || e._removed) continue;
    ZYLEventSubscriber* subscriber = e._subscriber;
    _impl->MarkRemoved(e);
    _impl->Purge();
    if (subscriber) subscriber->ForgetCookie(this, iCookie);
    return 1;
  }
  return 0;
}

int ZYLCallbackManager::GetCallbackCount() const {
  int n = 0;
  for (const auto& e : _impl->_entries)
    if (!e._removed) ++n;
  return n;
}

void ZYLCallbackManager::ForgetSubscriber(ZYLEventSubscriber* iSubscriber) {
  for (auto& e : _impl->_entries)
    if (!e._removed && e._subscriber == iSubscriber) _impl->MarkRemoved(e);
  _impl->Purge();
}

void ZYLCallbackManager::DetachAll() {
  for (auto& e : _impl->_entries) {
    if (e._removed) continue;
    ZYLEventSubscriber* subscriber = e._subscriber;
    ZYLCallback cookie = e._cookie;
    _impl->MarkRemoved(e);
    if (subscriber) subscriber->ForgetCookie(this, cookie);
  }
  _impl->Purge();
}

void ZYLCallbackManager::DispatchCallbacks(const char* iEvent, ZYLNotification* iNotification, void* iPublisher) {
  if (!iEvent) return;
  AddRef();  // the manager outlives a callback that destroys its publisher
  ++_impl->_depth;
  struct Leave {
    ZYLCallbackManager* _m;
    ~Leave() {
      --_m->_impl->_depth;
      _m->_impl->Purge();
      _m->Release();
    }
  } leave{this};
  const size_t count = _impl->_entries.size();  // later additions wait for the next dispatch
  for (size_t i = 0; i < count; ++i) {
    Impl::Entry& e = _impl->_entries[i];
    if (e._removed || e._event != iEvent) continue;
    ZYLCallback cookie = e._cookie;
    void* data = e._data;
    if (e._subscriber) {
      ZYLBaseUnknown* target = e._subscriber;
      ZYLSubscriberMethod method = e._method;
      (target->*method)(iEvent, iPublisher, iNotification, data, cookie);
    } else {
      ZYLCallbackFunction function = e._function;  // the entry may move during the call
      function(iEvent, iPublisher, iNotification, data, cookie);
    }
  }
}

void ZYLCallbackManager::DispatchCallbacks(ZYLNotification* iNotification, void* iPublisher) {
  if (!iNotification) return;
  DispatchCallbacks(iNotification->IsA(), iNotification, iPublisher);
}

ZYLCallbackManager* GetDefaultCallbackManager(ZYLBaseUnknown* iObject) {
  if (!iObject) return nullptr;
  if (auto* subscriber = dynamic_cast<ZYLEventSubscriber*>(iObject)) return subscriber->GetCallbackManager();
  ZYLInterfaceEvents_var events(iObject);
  return events ? events->GetCallbackManager() : nullptr;
}
