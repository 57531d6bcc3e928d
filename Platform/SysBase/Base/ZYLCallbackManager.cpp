#include "ZYLCallbackManager.h"

#include "ZYLCallbackManagerImpl.h"

#include "ZYLEventSubscriber.h"
#include "ZYLInterfaceEvents.h"
#include "ZYLMetaClass.h"
#include "ZYLNotification.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

ZYLImplementClassNoCreate(ZYLCallbackManager, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SysBase");

namespace {
ZYLCallback NextCookie() {
  static ZYLCallback last = 0;
  return ++last;
}

// The kept names: views on copies that live as long as the process (never
// destroyed, so that a subscriber removed by a static destructor still
// compares names), numbered from 1 in the order they were kept. Callbacks
// run on the frame's one thread, as the cookies. Callers mostly pass the
// same static names (a notification's class name): a small table by the
// caller's pointer answers those without hashing the text, each hit checked
// against the text, since a caller's buffer may later hold another name.
struct CallbackManagerNames {
  static constexpr size_t kRecent = 256;
  struct Recent {
    const char* _given = nullptr;
    const char* _kept = nullptr;
    ZYLCallbackNameId _id = 0;
  };
  std::unordered_map<std::string_view, ZYLCallbackNameId> _ids;
  std::vector<std::unique_ptr<char[]>> _copies;
  Recent _recent[kRecent];

  static size_t Slot(const char* iName) {
    const auto bits = reinterpret_cast<uintptr_t>(iName);
    return (bits ^ (bits >> 9)) % kRecent;
  }
  // The number of the kept copy, or 0; iKeep: make one when there is none.
  ZYLCallbackNameId Find(const char* iName, bool iKeep) {
    Recent& recent = _recent[Slot(iName)];
    if (recent._given == iName && std::strcmp(recent._kept, iName) == 0) return recent._id;
    const char* kept = nullptr;
    ZYLCallbackNameId id = 0;
    if (auto found = _ids.find(std::string_view(iName)); found != _ids.end()) {
      kept = found->first.data();
      id = found->second;
    } else if (iKeep) {
      const size_t length = std::strlen(iName);
      auto copy = std::make_unique<char[]>(length + 1);
      std::memcpy(copy.get(), iName, length + 1);
      kept = copy.get();
      _copies.push_back(std::move(copy));
      id = static_cast<ZYLCallbackNameId>(_copies.size());
      _ids.emplace(std::string_view(kept, length), id);
    }
    if (kept) recent = Recent{iName, kept, id};
    return id;
  }
};

CallbackManagerNames& CallbackManagerKeptNames() {
  static auto* names = new CallbackManagerNames;
  return *names;
}

// The subscriber methods, numbered from 1 in the order they were first
// given, found by the bytes of the method pointer; kept for the process.
struct CallbackManagerMethods {
  using Key = std::array<uint64_t, (sizeof(ZYLSubscriberMethod) + 7) / 8>;
  struct KeyHash {
    size_t operator()(const Key& iKey) const {
      uint64_t h = 0x9E3779B97F4A7C15ull;
      for (uint64_t word : iKey) h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
      return static_cast<size_t>(h ^ (h >> 31));
    }
  };
  // A tree element's subscriber gives a dozen methods in turn: a small
  // table of the methods last given answers most without the map.
  static constexpr size_t kRecent = 64;
  struct Recent {
    Key _key{};
    uint32_t _number = 0;
  };
  std::vector<ZYLSubscriberMethod> _methods;
  std::unordered_map<Key, uint32_t, KeyHash> _numbers;
  Recent _recent[kRecent];

  uint32_t Number(ZYLSubscriberMethod iMethod) {
    Key key{};
    std::memcpy(key.data(), &iMethod, sizeof iMethod);
    const size_t hash = KeyHash()(key);
    Recent& recent = _recent[hash % kRecent];
    if (recent._number && recent._key == key) return recent._number;
    uint32_t number = 0;
    if (auto found = _numbers.find(key); found != _numbers.end()) {
      number = found->second;
    } else {
      _methods.push_back(iMethod);
      number = static_cast<uint32_t>(_methods.size());
      _numbers.emplace(key, number);
    }
    recent = Recent{key, number};
    return number;
  }
};

CallbackManagerMethods& CallbackManagerKeptMethods() {
  static auto* methods = new CallbackManagerMethods;
  return *methods;
}

// The kept groups, numbered from 1 in the order they were first given,
// found by their members' numbers; kept for the process. A subscriber
// gives the same group for each of its publishers in turn: the group last
// given answers without the map.
struct CallbackManagerGroups {
  using Key = std::vector<uint64_t>;  // (event << 32 | method) per member
  struct KeyHash {
    size_t operator()(const Key& iKey) const {
      uint64_t h = 0x9E3779B97F4A7C15ull;
      for (uint64_t word : iKey) h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
      return static_cast<size_t>(h ^ (h >> 31));
    }
  };
  std::vector<std::unique_ptr<ZYLCallbackGroupMembers>> _groups;
  std::unordered_map<Key, ZYLCallbackGroup, KeyHash> _numbers;
  Key _lastKey;
  ZYLCallbackGroup _last = 0;

  ZYLCallbackGroup Number(const Key& iKey) {
    if (_last && iKey == _lastKey) return _last;
    ZYLCallbackGroup number = 0;
    if (auto found = _numbers.find(iKey); found != _numbers.end()) {
      number = found->second;
    } else {
      auto group = std::make_unique<ZYLCallbackGroupMembers>();
      group->_members.reserve(iKey.size());
      for (uint64_t word : iKey)
        group->_members.push_back({static_cast<ZYLCallbackNameId>(word >> 32), static_cast<uint32_t>(word)});
      _groups.push_back(std::move(group));
      number = static_cast<ZYLCallbackGroup>(_groups.size());
      _numbers.emplace(iKey, number);
    }
    _lastKey = iKey;
    _last = number;
    return number;
  }
};

CallbackManagerGroups& CallbackManagerKeptGroups() {
  static auto* groups = new CallbackManagerGroups;
  return *groups;
}
}  // namespace

ZYLCallbackNameId ZYLCallbackName(const char* iName) {
  return iName ? CallbackManagerKeptNames().Find(iName, true) : 0;
}

ZYLCallbackNameId ZYLFindCallbackName(const char* iName) {
  return iName ? CallbackManagerKeptNames().Find(iName, false) : 0;
}

uint32_t ZYLCallbackMethodNumber(ZYLSubscriberMethod iMethod) { return CallbackManagerKeptMethods().Number(iMethod); }

ZYLSubscriberMethod ZYLCallbackMethod(uint32_t iNumber) {
  const auto& methods = CallbackManagerKeptMethods()._methods;
  return iNumber > 0 && iNumber <= methods.size() ? methods[iNumber - 1] : nullptr;
}

ZYLCallbackGroup ZYLKeepCallbackGroup(const ZYLCallbackGroupMember* iMembers, size_t iCount) {
  if (!iMembers || iCount == 0 || iCount > kZYLCallbackGroupMax) return 0;
  // Kept between calls: a subscriber names its group for each publisher.
  static auto* buffer = new CallbackManagerGroups::Key;
  CallbackManagerGroups::Key& key = *buffer;
  key.clear();
  for (size_t k = 0; k < iCount; ++k) {
    if (!iMembers[k]._event || !iMembers[k]._method) return 0;
    key.push_back(uint64_t{ZYLCallbackName(iMembers[k]._event)} << 32 |
                  ZYLCallbackMethodNumber(iMembers[k]._method));
  }
  return CallbackManagerKeptGroups().Number(key);
}

const ZYLCallbackGroupMembers* ZYLCallbackGroupOf(ZYLCallbackGroup iGroup) {
  const auto& groups = CallbackManagerKeptGroups()._groups;
  return iGroup > 0 && iGroup <= groups.size() ? groups[iGroup - 1].get() : nullptr;
}

ZYLCallbackManager::ZYLCallbackManager() {
  static_assert(sizeof(Impl) <= kInsideBytes && alignof(Impl) <= alignof(void*),
                "the inside fits the room the manager keeps for it");
  ::new (static_cast<void*>(_inside)) Impl;
}

ZYLCallbackManager::~ZYLCallbackManager() {
  // Subscribers still registered forget this manager.
  for (auto& e : Inside()->_entries)
    if (!e.Removed() && e._subscriber) e._subscriber->ForgetManager(this);
  Inside()->~Impl();
}

ZYLCallback ZYLCallbackManager::AddCallback(ZYLEventSubscriber* iSubscriber, const char* iEvent,
                                            ZYLSubscriberMethod iMethod, void* iClientData, const char* iInterface) {
  if (!iSubscriber || !iMethod || !iEvent) return 0;
  ZYLCallback cookie = NextCookie();
  Inside()->Add(Impl::Entry{cookie, ZYLCallbackName(iEvent), ZYLCallbackName(iInterface ? iInterface : ""),
                            ZYLCallbackMethodNumber(iMethod), iSubscriber, iClientData});
  return cookie;
}

ZYLCallback ZYLCallbackManager::AddGroup(ZYLEventSubscriber* iSubscriber, ZYLCallbackGroup iGroup,
                                         void* iClientData, size_t& oCount) {
  oCount = 0;
  const ZYLCallbackGroupMembers* group = ZYLCallbackGroupOf(iGroup);
  if (!iSubscriber || !group) return 0;
  ZYLCallback cookie = NextCookie();
  Inside()->Add(Impl::Entry{cookie, kZYLCallbackGroupEntry, group->All(), iGroup, iSubscriber, iClientData});
  oCount = group->_members.size();
  return cookie;
}

ZYLCallback ZYLCallbackManager::AddCallback(const char* iEvent, ZYLCallbackFunction iFunction, void* iClientData) {
  if (!iEvent || !iFunction) return 0;
  ZYLCallback cookie = NextCookie();
  if (!Inside()->_functions) Inside()->_functions = std::make_unique<std::vector<Impl::Function>>();
  Inside()->_functions->push_back({cookie, std::make_unique<ZYLCallbackFunction>(std::move(iFunction))});
  Inside()->Add(Impl::Entry{cookie, ZYLCallbackName(iEvent), ZYLCallbackName(""), 0, nullptr, iClientData});
  return cookie;
}

int ZYLCallbackManager::RemoveCallback(ZYLCallback iCookie) {
  for (auto& e : Inside()->_entries) {
    if (e._cookie != iCookie || e.Removed()) continue;
    ZYLEventSubscriber* subscriber = e._subscriber;
    Inside()->MarkRemoved(e);
    Inside()->Purge();
    if (subscriber) subscriber->LeaveIfDone(this);
    return 1;
  }
  return 0;
}

void ZYLCallbackManager::PrefetchEntries() const {
  if (!Inside()->_entries.empty()) __builtin_prefetch(Inside()->_entries.data());
}

int ZYLCallbackManager::GetCallbackCount() const {
  int n = 0;
  for (const auto& e : Inside()->_entries)
    if (!e.Removed()) n += e.Callbacks();
  return n;
}

void ZYLCallbackManager::ForgetSubscriber(ZYLEventSubscriber* iSubscriber) {
  for (auto& e : Inside()->_entries)
    if (!e.Removed() && e._subscriber == iSubscriber) Inside()->MarkRemoved(e);
  Inside()->Purge();
}

void ZYLCallbackManager::DetachAll() {
  for (auto& e : Inside()->_entries) {
    if (e.Removed()) continue;
    Inside()->MarkRemoved(e);
    if (e._subscriber) e._subscriber->ForgetManager(this);
  }
  Inside()->Purge();
}

void ZYLCallbackManager::DispatchCallbacks(const char* iEvent, ZYLNotification* iNotification, void* iPublisher) {
  if (!iEvent) return;
  // A name never subscribed to has no callback.
  const ZYLCallbackNameId event = ZYLFindCallbackName(iEvent);
  if (!event) return;
  AddRef();  // the manager outlives a callback that destroys its publisher
  ++Inside()->_depth;
  struct Leave {
    ZYLCallbackManager* _m;
    ~Leave() {
      --_m->Inside()->_depth;
      _m->Inside()->Purge();
      _m->Release();
    }
  } leave{this};
  const size_t count = Inside()->_entries.size();  // later additions wait for the next dispatch
  for (size_t i = 0; i < count; ++i) {
    Impl::Entry& e = Inside()->_entries[i];
    if (e.IsGroup()) {
      DispatchGroup(i, event, iEvent, iNotification, iPublisher);
      continue;
    }
    if (e._event != event) continue;  // a removed entry's is 0
    ZYLCallback cookie = e._cookie;
    void* data = e._data;
    if (e._subscriber) {
      ZYLBaseUnknown* target = e._subscriber;
      ZYLSubscriberMethod method = ZYLCallbackMethod(e._method);
      (target->*method)(iEvent, iPublisher, iNotification, data, cookie);
    } else {
      const ZYLCallbackFunction* kept = Inside()->FunctionOf(cookie);
      if (!kept) continue;
      ZYLCallbackFunction function = *kept;  // the list may move during the call
      function(iEvent, iPublisher, iNotification, data, cookie);
    }
  }
}

// The members of the group entry at iPlace subscribed to the event, in
// member order. A member may remove others (or its whole group) or add
// entries (the list may move): the entry is read again, by its place,
// before each call; a dispatch purges nothing, so the place holds.
void ZYLCallbackManager::DispatchGroup(size_t iPlace, ZYLCallbackNameId iEventId, const char* iEvent,
                                       ZYLNotification* iNotification, void* iPublisher) {
  const Impl::Entry& e = Inside()->_entries[iPlace];
  const ZYLCallbackGroupMembers* group = ZYLCallbackGroupOf(e._method);
  if (!group) return;
  const uint32_t matching = group->Matching([iEventId](ZYLCallbackNameId iId) { return iId == iEventId; });
  if (!(matching & e._interface)) return;
  ZYLBaseUnknown* target = e._subscriber;
  const ZYLCallback cookie = e._cookie;
  void* data = e._data;
  for (size_t k = 0; k < group->_members.size(); ++k) {
    const uint32_t bit = uint32_t{1} << k;
    if (!(matching & bit)) continue;
    const Impl::Entry& now = Inside()->_entries[iPlace];
    if (!now.IsGroup() || !(now._interface & bit)) continue;
    ZYLSubscriberMethod method = ZYLCallbackMethod(group->_members[k]._method);
    (target->*method)(iEvent, iPublisher, iNotification, data, cookie);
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
