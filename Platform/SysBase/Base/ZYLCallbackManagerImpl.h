// The inside of a callback manager, shared by the manager and the event
// subscriber (its friend) only: no other file includes it.
//
// Event and interface names are kept once for the process: callbacks hold
// the kept copy, so that a tree of many elements, each subscribed to a dozen
// events, holds no string of its own per callback, and names compare as
// pointers. A subscriber keeps no record of its own per callback: it counts
// its callbacks on each manager, whose entries say the rest.
//
// Lifetime: kept names live until the process ends (valid for static
// destructors too). Like the cookies, they are made on the frame's one
// thread.
#ifndef ZYLCallbackManagerImpl_h
#define ZYLCallbackManagerImpl_h

#include "ZYLCallbackManager.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// The kept copy of a name, made on first use (null for null); equal names
// give the same pointer.
const char* ZYLCallbackName(const char* iName);
// The kept copy of a name when one was made, else null (nothing is kept).
const char* ZYLFindCallbackName(const char* iName);

struct ZYLCallbackManager::Impl {
  // One cache line: a function callback, rarer than a subscriber's, keeps
  // its function apart.
  struct Entry {
    ZYLCallback _cookie;
    bool _removed;
    const char* _event;      // a kept name
    const char* _interface;  // a kept name, "" for none
    ZYLEventSubscriber* _subscriber;
    ZYLSubscriberMethod _method;
    std::unique_ptr<ZYLCallbackFunction> _function;
    void* _data;
  };
  // Room made by the first callback: a tree element gets one callback per
  // event of its kind (about seven) at once, so its list is made once
  // rather than grown through three smaller ones freed at once.
  static constexpr size_t kFirstEntries = 8;
  std::vector<Entry> _entries;
  int _depth = 0;
  bool _dirty = false;

  void Append(Entry&& iEntry) {
    if (_entries.capacity() == 0) _entries.reserve(kFirstEntries);
    _entries.push_back(std::move(iEntry));
  }

  void Purge() {
    if (_depth > 0 || !_dirty) return;
    std::erase_if(_entries, [](const Entry& e) { return e._removed; });
    _dirty = false;
  }
  void MarkRemoved(Entry& e) {
    e._removed = true;
    _dirty = true;
  }
  // 1 when the live callback of that cookie is the subscriber's.
  bool IsOf(const ZYLEventSubscriber* iSubscriber, ZYLCallback iCookie) const {
    for (const Entry& e : _entries)
      if (e._cookie == iCookie && !e._removed) return e._subscriber == iSubscriber;
    return false;
  }
  // Removes the subscriber's callbacks for the event and interface (kept
  // names; null: any) with the client data (iAnyData: any); answers how
  // many were removed. A subscriber leaves each tree element through a dozen
  // such calls: they count rather than list the cookies, so that none of
  // them allocates.
  int RemoveOf(const ZYLEventSubscriber* iSubscriber, const char* iEvent, const char* iInterface,
               void* iClientData, bool iAnyData) {
    int removed = 0;
    for (Entry& e : _entries) {
      if (e._removed || e._subscriber != iSubscriber) continue;
      if ((iEvent && e._event != iEvent) || (iInterface && e._interface != iInterface)) continue;
      if (!iAnyData && e._data != iClientData) continue;
      MarkRemoved(e);
      ++removed;
    }
    Purge();
    return removed;
  }
};

#endif
