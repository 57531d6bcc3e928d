// The inside of a callback manager, shared by the manager and the event
// subscriber (its friend) only: no other file includes it.
//
// Event and interface names are kept once for the process and numbered:
// callbacks hold the number, so that a tree of many elements, each
// subscribed to a dozen events, holds no string of its own per callback,
// and names compare as numbers. Subscriber methods are numbered the same
// way. An entry is thus 32 bytes, two to a cache line; a function callback,
// rarer than a subscriber's, keeps its function in a list apart. A
// subscriber keeps no record of its own per callback: it keeps the
// managers where it has some, whose entries say the rest. A tree makes a
// manager per element, followed by one group of callbacks: the manager
// holds its inside and first entry in its own block, kept for the next
// one (ZYLFreeList.h).
//
// Lifetime: kept names and method numbers live until the process ends
// (valid for static destructors too). Like the cookies, they are made on
// the frame's one thread.
#ifndef ZYLCallbackManagerImpl_h
#define ZYLCallbackManagerImpl_h

#include "ZYLCallbackManager.h"
#include "ZYLFreeList.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// Number of a kept name; 0 is no name.
using ZYLCallbackNameId = uint32_t;
// The number of a name, kept on first use (0 for null); equal names give
// the same number.
ZYLCallbackNameId ZYLCallbackName(const char* iName);
// The number of a name when it was kept, else 0 (nothing is kept).
ZYLCallbackNameId ZYLFindCallbackName(const char* iName);
// The number of a subscriber method, kept on first use; and the method of
// a number so given.
uint32_t ZYLCallbackMethodNumber(ZYLSubscriberMethod iMethod);
ZYLSubscriberMethod ZYLCallbackMethod(uint32_t iNumber);

// A kept group (ZYLKeepCallbackGroup): its members' event and method
// numbers, in order.
struct ZYLCallbackGroupMembers {
  struct Member {
    ZYLCallbackNameId _event;
    uint32_t _method;
  };
  std::vector<Member> _members;
  // The members (as bits, member k: 1 << k) whose event passes iTest.
  template <class Test>
  uint32_t Matching(Test iTest) const {
    uint32_t bits = 0;
    for (size_t k = 0; k < _members.size(); ++k)
      if (iTest(_members[k]._event)) bits |= uint32_t{1} << k;
    return bits;
  }
  uint32_t All() const {
    return _members.size() >= 32 ? ~uint32_t{0} : (uint32_t{1} << _members.size()) - 1;
  }
};
// The members of a kept group, null for any other number.
const ZYLCallbackGroupMembers* ZYLCallbackGroupOf(ZYLCallbackGroup iGroup);
// The event number that marks an entry standing for a group: no name has it.
constexpr ZYLCallbackNameId kZYLCallbackGroupEntry = ~ZYLCallbackNameId{0};

struct ZYLCallbackManager::Impl {
  // A group's entry has kZYLCallbackGroupEntry for event, the group's
  // number for method and, for interface, the bits of its members still
  // subscribed (member k: 1 << k); group members have no interface.
  struct Entry {
    ZYLCallback _cookie;
    ZYLCallbackNameId _event;      // 0 once removed
    ZYLCallbackNameId _interface;  // the kept "" for none
    uint32_t _method;              // a subscriber's method number
    ZYLEventSubscriber* _subscriber;  // null: a function callback (in _functions)
    void* _data;
    bool Removed() const { return _event == 0; }
    bool IsGroup() const { return _event == kZYLCallbackGroupEntry; }
    // The callbacks a live entry stands for.
    int Callbacks() const { return IsGroup() ? std::popcount(_interface) : 1; }
  };
  static_assert(sizeof(Entry) <= 32, "two entries to a cache line");
  struct Function {
    ZYLCallback _cookie;
    std::unique_ptr<ZYLCallbackFunction> _function;
  };
  // A publisher holds one callback or very many (a tree element one group,
  // from the tree's controller): its first entry lies in the manager's own
  // block, then its list takes a block of eight entries, four cache lines,
  // kept for the next ones (ZYLFreeList.h), and doubles past that.
  static constexpr size_t kFirstEntries = 8;
  class Entries {
   public:
    Entries() = default;
    Entries(const Entries&) = delete;
    Entries& operator=(const Entries&) = delete;
    ~Entries() { Free(_data, _capacity); }
    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    Entry* data() { return _data; }
    const Entry* data() const { return _data; }
    Entry& operator[](size_t i) { return _data[i]; }
    const Entry& operator[](size_t i) const { return _data[i]; }
    Entry* begin() { return _data; }
    Entry* end() { return _data + _size; }
    const Entry* begin() const { return _data; }
    const Entry* end() const { return _data + _size; }
    // Adds at the end; entries may move (an entry is found again by its
    // place, never kept by address across an addition).
    void push_back(const Entry& iEntry) {
      if (_size == _capacity) Grow();
      _data[_size++] = iEntry;
    }
    // Removes the entries that iTest accepts, keeping the others' order.
    template <class Test>
    void EraseIf(Test iTest) {
      _size = static_cast<uint32_t>(std::remove_if(begin(), end(), iTest) - begin());
    }

   private:
    using Kept = ZYLFreeList<ZYLBlockOfSize<sizeof(Entry) * kFirstEntries>, kZYLKeptTreeElements>;
    static constexpr uint32_t kInline = 1;
    void Grow() {
      const uint32_t capacity = _capacity == kInline ? static_cast<uint32_t>(kFirstEntries) : 2 * _capacity;
      if (capacity <= _capacity) throw std::bad_alloc();
      auto* data = static_cast<Entry*>(capacity == kFirstEntries ? Kept::Take(sizeof(Entry) * kFirstEntries)
                                                                 : ::operator new(sizeof(Entry) * capacity));
      std::copy(begin(), end(), data);
      Free(_data, _capacity);
      _data = data;
      _capacity = capacity;
    }
    void Free(Entry* iData, uint32_t iCapacity) {
      if (iData == _inline) return;
      if (iCapacity == kFirstEntries)
        Kept::Give(iData, sizeof(Entry) * kFirstEntries);
      else
        ::operator delete(iData);
    }
    Entry* _data = _inline;
    uint32_t _size = 0;
    uint32_t _capacity = kInline;
    Entry _inline[kInline];
  };
  static_assert(std::is_trivially_copyable_v<Entry>, "entries move by copy");
  Entries _entries;
  // The functions of function callbacks, made for the first one.
  std::unique_ptr<std::vector<Function>> _functions;
  // Dispatches under way, and whether entries were removed meanwhile.
  uint32_t _depth : 31 = 0;
  uint32_t _dirty : 1 = 0;
  // Where a subscriber that has callbacks here records this manager in its
  // list (ZYLEventSubscriber.cpp): meaningful for that subscriber only.
  uint32_t _place = 0;

  void Add(const Entry& iEntry) { _entries.push_back(iEntry); }
  // The function of a function callback's cookie (null when none).
  const ZYLCallbackFunction* FunctionOf(ZYLCallback iCookie) const {
    if (_functions)
      for (const Function& f : *_functions)
        if (f._cookie == iCookie) return f._function.get();
    return nullptr;
  }
  void Purge() {
    if (_depth > 0 || !_dirty) return;
    if (_functions && !_functions->empty())
      for (const Entry& e : _entries)
        if (e.Removed() && !e._subscriber)
          std::erase_if(*_functions, [&](const Function& f) { return f._cookie == e._cookie; });
    _entries.EraseIf([](const Entry& e) { return e.Removed(); });
    _dirty = 0;
  }
  void MarkRemoved(Entry& e) {
    e._event = 0;
    _dirty = 1;
  }
  // True when the subscriber has a live callback here.
  bool HasOf(const ZYLEventSubscriber* iSubscriber) const {
    for (const Entry& e : _entries)
      if (e._subscriber == iSubscriber && !e.Removed()) return true;
    return false;
  }
  // True when a subscriber other than iSubscriber has a live callback here.
  bool HasOtherThan(const ZYLEventSubscriber* iSubscriber) const {
    for (const Entry& e : _entries)
      if (e._subscriber && e._subscriber != iSubscriber && !e.Removed()) return true;
    return false;
  }
  // 1 when the live callback of that cookie is the subscriber's.
  bool IsOf(const ZYLEventSubscriber* iSubscriber, ZYLCallback iCookie) const {
    for (const Entry& e : _entries)
      if (e._cookie == iCookie && !e.Removed()) return e._subscriber == iSubscriber;
    return false;
  }
  // Removes the subscriber's callbacks whose event passes iEvent and whose
  // interface is iInterface (a kept name number; 0: any; iNoInterface, the
  // number of "", matches group members) with the client data (iAnyData:
  // any); answers how many were removed (a group's entry
  // loses the members that match, and goes with its last). A subscriber
  // leaves each tree element through such calls: they count rather than
  // list the cookies, so that none of them allocates.
  template <class EventTest>
  int RemoveOf(const ZYLEventSubscriber* iSubscriber, EventTest iEvent, ZYLCallbackNameId iInterface,
               ZYLCallbackNameId iNoInterface, void* iClientData, bool iAnyData) {
    int removed = 0;
    for (Entry& e : _entries) {
      if (e.Removed() || e._subscriber != iSubscriber) continue;
      if (!iAnyData && e._data != iClientData) continue;
      if (e.IsGroup()) {
        if (iInterface && iInterface != iNoInterface) continue;
        const ZYLCallbackGroupMembers* group = ZYLCallbackGroupOf(e._method);
        const uint32_t taken = group ? group->Matching(iEvent) & e._interface : 0;
        if (!taken) continue;
        removed += std::popcount(taken);
        e._interface &= ~taken;
        if (!e._interface) MarkRemoved(e);
        continue;
      }
      if (!iEvent(e._event) || (iInterface && e._interface != iInterface)) continue;
      MarkRemoved(e);
      ++removed;
    }
    Purge();
    return removed;
  }
};

inline ZYLCallbackManager::Impl* ZYLCallbackManager::Inside() const noexcept {
  return std::launder(reinterpret_cast<Impl*>(const_cast<unsigned char*>(_inside)));
}

#endif
