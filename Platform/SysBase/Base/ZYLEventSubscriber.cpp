#include "ZYLEventSubscriber.h"

#include "ZYLAddressIndex.h"
#include "ZYLCallbackManagerImpl.h"

#include "ZYLInterfaceEvents.h"
#include "ZYLMetaClass.h"

#include <cstdint>
#include <vector>

ZYLImplementClass(ZYLEventSubscriber, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SysBase");

// What a subscriber holds: the publishers' managers where it has live
// callbacks. The callbacks themselves (event, interface, client data, how
// many a group stands for) are the managers' entries: whether the
// subscriber still has callbacks on a manager is read there, in the
// entries the operation has just gone through, and the record is touched
// only when a manager gets the subscriber's first callback or loses its
// last. Made on the first subscription: most publishers subscribe to
// nothing.
//
// A manager that no other subscriber follows when this one starts (a tree
// element's, followed by the tree's controller alone) goes to a list kept
// in the order of the subscriptions, and the manager keeps its place there
// (ZYLCallbackManager::Impl::_place): a tree built element after element
// appends to the list and, taken down, empties it from its end, so that
// following tens of thousands of elements touches the list's lines one
// after the other instead of a table's at random. Any other manager goes
// to a set of addresses. A manager is held by the list when the slot of
// its place holds it: a place is taken only while no other subscriber
// follows the manager, and a subscriber that stops following a manager
// empties its slot, so no two lists ever hold a manager at once. Emptied
// slots at the list's end go at once; when emptied slots outnumber the
// held ones, the list is closed up and the managers' places rewritten.
struct ZYLEventSubscriber::Subscriptions {
  // Emptied slots tolerated in the list before it is closed up, past the
  // count of held ones.
  static constexpr size_t kSlack = 64;
  std::vector<ZYLCallbackManager*> _list;
  size_t _listed = 0;  // the list's slots that hold a manager
  ZYLAddressSet _others;

  bool Listed(ZYLCallbackManager* iManager) const {
    const size_t place = iManager->Inside()->_place;
    return place < _list.size() && _list[place] == iManager;
  }
  bool Contains(ZYLCallbackManager* iManager) const { return Listed(iManager) || _others.Contains(iManager); }
  // Records a manager that has just taken the subscriber's first callback;
  // iAlone: no other subscriber follows it.
  void Add(ZYLCallbackManager* iManager, bool iAlone) {
    if (!iAlone || _list.size() >= UINT32_MAX) {
      _others.Insert(iManager);
      return;
    }
    iManager->Inside()->_place = static_cast<uint32_t>(_list.size());
    _list.push_back(iManager);
    ++_listed;
  }
  void Remove(ZYLCallbackManager* iManager) {
    if (!Listed(iManager)) {
      _others.Erase(iManager);
      return;
    }
    _list[iManager->Inside()->_place] = nullptr;
    --_listed;
    while (!_list.empty() && !_list.back()) _list.pop_back();
    if (_list.size() - _listed > _listed + kSlack) CloseUp();
  }
  void CloseUp() {
    size_t kept = 0;
    for (ZYLCallbackManager* manager : _list) {
      if (!manager) continue;
      manager->Inside()->_place = static_cast<uint32_t>(kept);
      _list[kept++] = manager;
    }
    _list.resize(kept);
  }
  // The managers held, in no particular order.
  std::vector<ZYLCallbackManager*> Managers() const {
    std::vector<ZYLCallbackManager*> managers;
    managers.reserve(_listed + _others.Size());
    for (ZYLCallbackManager* manager : _list)
      if (manager) managers.push_back(manager);
    _others.ForEach([&](const void* iManager) {
      managers.push_back(static_cast<ZYLCallbackManager*>(const_cast<void*>(iManager)));
    });
    return managers;
  }
  void Clear() {
    _list.clear();
    _listed = 0;
    _others.Clear();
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
  _subscriptions->Clear();
  for (ZYLCallbackManager* manager : managers) manager->ForgetSubscriber(this);
  delete _subscriptions;
  _subscriptions = nullptr;
}

void ZYLEventSubscriber::PrefetchSubscriptionOn(const ZYLEventSubscriber* iPublisher) const {
  // The list is gone through in order: only a slot of the set lies anywhere.
  if (_subscriptions && !_subscriptions->_others.Empty() && iPublisher && iPublisher->_manager)
    _subscriptions->_others.Prefetch(iPublisher->_manager);
}

ZYLCallbackManager* ZYLEventSubscriber::GetCallbackManager() {
  if (!_manager) _manager = new ZYLCallbackManager;
  return _manager;
}

ZYLCallback ZYLEventSubscriber::Subscribe(ZYLCallbackManager* iManager, const char* iEvent,
                                          ZYLSubscriberMethod iMethod, const char* iInterface, void* iClientData) {
  if (!iManager) return 0;
  const bool held = Holds(iManager);
  ZYLCallback cookie = iManager->AddCallback(this, iEvent, iMethod, iClientData, iInterface);
  if (!cookie) return 0;
  Hold(iManager, held);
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
    if (!Holds(iHeld)) return;
    if (iHeld->Inside()->RemoveOf(this, ofEvent, itf, none, iClientData, iAnyData) > 0) LeaveIfDone(iHeld);
  };
  if (iManager) {
    take(iManager);
    return;
  }
  for (ZYLCallbackManager* manager : _subscriptions->Managers()) take(manager);
}

bool ZYLEventSubscriber::Holds(ZYLCallbackManager* iManager) const {
  // A manager of a few entries (a tree element's) answers from the entries
  // the operation is about to go through; one of many (a publisher that
  // thousands follow) from this subscriber's record, so that subscribing,
  // or leaving a publisher never followed, costs the same however many
  // follow it.
  if (iManager->Inside()->_entries.size() <= ZYLCallbackManager::Impl::kFirstEntries)
    return iManager->Inside()->HasOf(this);
  return _subscriptions && _subscriptions->Contains(iManager);
}

void ZYLEventSubscriber::Hold(ZYLCallbackManager* iManager, bool iHeld) {
  if (!_subscriptions) _subscriptions = new Subscriptions;
  if (iHeld) return;
  // Whether another subscriber follows the manager is read from its
  // entries when they are few; one of many entries goes to the set.
  const ZYLCallbackManager::Impl* inside = iManager->Inside();
  const bool alone =
      inside->_entries.size() <= ZYLCallbackManager::Impl::kFirstEntries && !inside->HasOtherThan(this);
  _subscriptions->Add(iManager, alone);
}

void ZYLEventSubscriber::LeaveIfDone(ZYLCallbackManager* iManager) {
  if (!iManager->Inside()->HasOf(this)) ForgetManager(iManager);
}

void ZYLEventSubscriber::ForgetManager(ZYLCallbackManager* iManager) {
  if (_subscriptions) _subscriptions->Remove(iManager);
}

ZYLCallback ZYLEventSubscriber::AddCallback(ZYLBaseUnknown* iPublisher, const char* iEvent,
                                            ZYLSubscriberMethod iMethod, void* iClientData) {
  return Subscribe(GetDefaultCallbackManager(iPublisher), iEvent, iMethod, nullptr, iClientData);
}

ZYLCallback ZYLEventSubscriber::AddCallbackGroup(ZYLBaseUnknown* iPublisher, ZYLCallbackGroup iGroup,
                                             void* iClientData) {
  ZYLCallbackManager* manager = GetDefaultCallbackManager(iPublisher);
  if (!manager) return 0;
  const bool held = Holds(manager);
  // A manager that others follow may enter the set below: its slot is on
  // its way while the manager takes the group.
  if (_subscriptions && !held && !_subscriptions->_others.Empty()) _subscriptions->_others.Prefetch(manager);
  size_t count = 0;
  ZYLCallback cookie = manager->AddGroup(this, iGroup, iClientData, count);
  if (!cookie) return 0;
  Hold(manager, held);
  return cookie;
}

void ZYLEventSubscriber::RemoveCallbackGroupOn(ZYLBaseUnknown* iPublisher, ZYLCallbackGroup iGroup, void* iClientData) {
  const ZYLCallbackGroupMembers* group = ZYLCallbackGroupOf(iGroup);
  if (!group || !_subscriptions) return;
  ZYLCallbackManager* manager = GetDefaultCallbackManager(iPublisher);
  if (!manager || !Holds(manager)) return;
  // A callback's event is one of the group's when some member has it.
  const auto ofGroup = [group](ZYLCallbackNameId iId) {
    for (const ZYLCallbackGroupMembers::Member& member : group->_members)
      if (member._event == iId) return true;
    return false;
  };
  if (manager->Inside()->RemoveOf(this, ofGroup, 0, 0, iClientData, false) > 0) LeaveIfDone(manager);
}

void ZYLEventSubscriber::RemoveCallback(ZYLBaseUnknown* iPublisher, ZYLCallback iCookie) {
  if (!_subscriptions) return;
  ZYLCallbackManager* manager = iPublisher ? GetDefaultCallbackManager(iPublisher) : nullptr;
  if (manager) {
    if (Holds(manager) && manager->Inside()->IsOf(this, iCookie))
      manager->RemoveCallback(iCookie);  // also leaves it when done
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
