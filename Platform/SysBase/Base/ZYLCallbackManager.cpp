#include "ZYLCallbackManager.h"

#include "ZYLCallbackManagerImpl.h"

#include "ZYLEventSubscriber.h"
#include "ZYLInterfaceEvents.h"
#include "ZYLMetaClass.h"
#include "ZYLNotification.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <unordered_set>

ZYLImplementClassNoCreate(ZYLCallbackManager, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SysBase");

namespace {
ZYLCallback NextCookie() {
  static ZYLCallback last = 0;
  return ++last;
}

// The kept names: views on copies that live as long as the process (never
// destroyed, so that a subscriber removed by a static destructor still
// compares names). Callbacks run on the frame's one thread, as the cookies.
// Callers mostly pass the same static names (a notification's class name):
// a small table by the caller's pointer answers those without hashing the
// text, each hit checked against the text, since a caller's buffer may
// later hold another name.
struct CallbackManagerNames {
  static constexpr size_t kRecent = 256;
  struct Recent {
    const char* _given = nullptr;
    const char* _kept = nullptr;
  };
  std::unordered_set<std::string_view> _views;
  std::vector<std::unique_ptr<char[]>> _copies;
  Recent _recent[kRecent];

  static size_t Slot(const char* iName) {
    const auto bits = reinterpret_cast<uintptr_t>(iName);
    return (bits ^ (bits >> 9)) % kRecent;
  }
  // The kept copy, or null; iKeep: make one when there is none.
  const char* Find(const char* iName, bool iKeep) {
    Recent& recent = _recent[Slot(iName)];
    if (recent._given == iName && std::strcmp(recent._kept, iName) == 0) return recent._kept;
    const char* kept = nullptr;
    if (auto found = _views.find(std::string_view(iName)); found != _views.end()) {
      kept = found->data();
    } else if (iKeep) {
      const size_t length = std::strlen(iName);
      auto copy = std::make_unique<char[]>(length + 1);
      std::memcpy(copy.get(), iName, length + 1);
      kept = copy.get();
      _copies.push_back(std::move(copy));
      _views.emplace(kept, length);
    }
    if (kept) recent = Recent{iName, kept};
    return kept;
  }
};

CallbackManagerNames& CallbackManagerKeptNames() {
  static auto* names = new CallbackManagerNames;
  return *names;
}
}  // namespace

const char* ZYLCallbackName(const char* iName) {
  return iName ? CallbackManagerKeptNames().Find(iName, true) : nullptr;
}

const char* ZYLFindCallbackName(const char* iName) {
  return iName ? CallbackManagerKeptNames().Find(iName, false) : nullptr;
}

ZYLCallbackManager::ZYLCallbackManager() : _impl(new Impl) {}

ZYLCallbackManager::~ZYLCallbackManager() {
  // Subscribers still registered forget this manager.
  for (auto& e : _impl->_entries)
    if (!e._removed && e._subscriber) e._subscriber->ForgetManager(this);
  delete _impl;
}

ZYLCallback ZYLCallbackManager::AddCallback(ZYLEventSubscriber* iSubscriber, const char* iEvent,
                                            ZYLSubscriberMethod iMethod, void* iClientData, const char* iInterface) {
  if (!iSubscriber || !iMethod || !iEvent) return 0;
  ZYLCallback cookie = NextCookie();
  _impl->Append(Impl::Entry{cookie, false, ZYLCallbackName(iEvent), ZYLCallbackName(iInterface ? iInterface : ""),
                            iSubscriber, iMethod, nullptr, iClientData});
  return cookie;
}

ZYLCallback ZYLCallbackManager::AddCallback(const char* iEvent, ZYLCallbackFunction iFunction, void* iClientData) {
  if (!iEvent || !iFunction) return 0;
  ZYLCallback cookie = NextCookie();
  _impl->Append(
      Impl::Entry{cookie, false, ZYLCallbackName(iEvent), ZYLCallbackName(""), nullptr, nullptr,
                  std::make_unique<ZYLCallbackFunction>(std::move(iFunction)), iClientData});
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
  // A name never subscribed to has no callback.
  const char* event = ZYLFindCallbackName(iEvent);
  if (!event) return;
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
    if (e._removed || e._event != event) continue;
    ZYLCallback cookie = e._cookie;
    void* data = e._data;
    if (e._subscriber) {
      ZYLBaseUnknown* target = e._subscriber;
      ZYLSubscriberMethod method = e._method;
      (target->*method)(iEvent, iPublisher, iNotification, data, cookie);
    } else {
      ZYLCallbackFunction function = *e._function;  // the entry may move during the call
      function(iEvent, iPublisher, iNotification, data, cookie);
    }
  }
}

void ZYLCallbackManager::DispatchCallbacks(ZYLNotification* iNotification, void* iPublisher) {
  if (!iNotification) return;
  DispatchCallbacks(iNotification->IsA(), iNotification, iPublisher);
}

namespace {

// The object as an event subscriber, or null. A cast across the libraries
// compares type names at each step of the class tree; for one most-derived
// type its answer is the same offset from the complete object every time,
// so each type is cast once and the offset kept by type (libraries stay
// loaded: a type's identity does not change).
ZYLEventSubscriber* CallbackManagerSubscriberOf(ZYLBaseUnknown* iObject) {
  struct Known {
    const std::type_info* _type = nullptr;
    std::ptrdiff_t _offset = 0;
    bool _subscriber = false;
  };
  constexpr size_t kSlots = 64;
  static Known known[kSlots];
  const std::type_info* type = &typeid(*iObject);
  const auto bits = reinterpret_cast<uintptr_t>(type);
  Known& slot = known[(bits ^ (bits >> 7)) % kSlots];
  auto* complete = static_cast<char*>(dynamic_cast<void*>(iObject));
  if (slot._type == type)
    return slot._subscriber ? reinterpret_cast<ZYLEventSubscriber*>(complete + slot._offset) : nullptr;
  auto* subscriber = dynamic_cast<ZYLEventSubscriber*>(iObject);
  slot = Known{type, subscriber ? reinterpret_cast<char*>(subscriber) - complete : 0, subscriber != nullptr};
  return subscriber;
}

}  // namespace

ZYLCallbackManager* GetDefaultCallbackManager(ZYLBaseUnknown* iObject) {
  if (!iObject) return nullptr;
  if (auto* subscriber = CallbackManagerSubscriberOf(iObject)) return subscriber->GetCallbackManager();
  ZYLInterfaceEvents_var events(iObject);
  return events ? events->GetCallbackManager() : nullptr;
}
