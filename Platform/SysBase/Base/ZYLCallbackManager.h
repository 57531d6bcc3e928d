// The callbacks of one publisher. Dispatch is synchronous, in subscription
// order and re-entrant: a callback removed during a dispatch is not called
// any more; one added during a dispatch is called from the next dispatch on.
// Cookies (callback identifiers) start at 1 and are never reused.
#ifndef ZYLCallbackManager_h
#define ZYLCallbackManager_h

#include "ZYLBaseUnknown.h"
#include "ZYLFreeList.h"

#include <cstddef>
#include <cstdint>
#include <functional>

class ZYLNotification;
class ZYLEventSubscriber;

using ZYLCallback = int32_t;

// Callback method of a subscriber: (event name, publisher, notification,
// client data, callback identifier).
using ZYLSubscriberMethod = void (ZYLBaseUnknown::*)(const char* iEvent, void* iPublisher,
                                                     ZYLNotification* iNotification, void* iClientData,
                                                     ZYLCallback iCallbackId);
// Converts a method of a derived subscriber class to ZYLSubscriberMethod.
template <class C>
ZYLSubscriberMethod ZYLMethod(void (C::*iMethod)(const char*, void*, ZYLNotification*, void*, ZYLCallback)) {
  return static_cast<ZYLSubscriberMethod>(iMethod);
}
// A group of callbacks that one subscriber makes together on each of many
// publishers (a tree's controller on each element it shows): each member is
// a method for one event. A group is kept for the process and numbered (0:
// none). A subscription to a group is one entry of the publisher's list
// standing for every member: it dispatches, counts and is removed member by
// member as that many callbacks made one after the other would be, and
// costs the publisher one entry instead of one per member.
struct ZYLCallbackGroupMember {
  const char* _event;
  ZYLSubscriberMethod _method;
};
using ZYLCallbackGroup = uint32_t;
constexpr size_t kZYLCallbackGroupMax = 32;
// The number of the group of these members, kept on first use (the same
// members in the same order give the same number); 0 when there are none,
// more than kZYLCallbackGroupMax, or one has no event or method.
ZYLCallbackGroup ZYLKeepCallbackGroup(const ZYLCallbackGroupMember* iMembers, size_t iCount);

using ZYLCallbackFunction =
    std::function<void(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
                       ZYLCallback iCallbackId)>;

class ZYLCallbackManager : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLCallbackManager();
  ~ZYLCallbackManager() override;
  // One per tree element: kept blocks (ZYLFreeList.h).
  static void* operator new(size_t iSize) {
    return ZYLFreeList<ZYLCallbackManager, kZYLKeptTreeElements>::Take(iSize);
  }
  static void operator delete(void* iBlock, size_t iSize) noexcept {
    ZYLFreeList<ZYLCallbackManager, kZYLKeptTreeElements>::Give(iBlock, iSize);
  }
  ZYLCallbackManager(const ZYLCallbackManager&) = delete;
  ZYLCallbackManager& operator=(const ZYLCallbackManager&) = delete;

  // Calls, in subscription order, each callback subscribed to iEvent.
  void DispatchCallbacks(const char* iEvent, ZYLNotification* iNotification, void* iPublisher);
  // Same with the notification's class name as event name.
  void DispatchCallbacks(ZYLNotification* iNotification, void* iPublisher);

  // A callback for a subscriber method; answers the cookie, 0 when refused
  // (null subscriber, method or event name). iInterface is recorded for the
  // subscriber's subscription operations.
  ZYLCallback AddCallback(ZYLEventSubscriber* iSubscriber, const char* iEvent, ZYLSubscriberMethod iMethod,
                          void* iClientData, const char* iInterface = nullptr);
  // A callback for a function (no subscriber object).
  ZYLCallback AddCallback(const char* iEvent, ZYLCallbackFunction iFunction, void* iClientData = nullptr);
  // 1 when the callback existed and is removed.
  int RemoveCallback(ZYLCallback iCookie);
  int GetCallbackCount() const;
  // Asks the processor for the first entries of the callback list, which a
  // dispatch reads first, once the manager's own lines are in cache: for a
  // walk that removes many publishers one after the other. Changes nothing.
  void PrefetchEntries() const;

 private:
  friend class ZYLEventSubscriber;
  // One entry for every member of the group (iCount: how many); answers
  // its cookie, 0 when refused.
  ZYLCallback AddGroup(ZYLEventSubscriber* iSubscriber, ZYLCallbackGroup iGroup, void* iClientData,
                       size_t& oCount);
  // Calls the members of the group entry at iPlace that follow the event.
  void DispatchGroup(size_t iPlace, uint32_t iEventId, const char* iEvent, ZYLNotification* iNotification,
                     void* iPublisher);
  // Removes all callbacks of a dying subscriber.
  void ForgetSubscriber(ZYLEventSubscriber* iSubscriber);
  // Removes every callback (the publisher is dying).
  void DetachAll();
  struct Impl;
  // The inside (ZYLCallbackManagerImpl.h) lives in the manager's own block,
  // right after the base object, with the list's first entry: a dispatch
  // or a subscription reads the manager and its list from one block, a
  // tree element's manager with its one group of callbacks is one block
  // and not two.
  Impl* Inside() const noexcept;
  static constexpr size_t kInsideBytes = 64;
  alignas(void*) unsigned char _inside[kInsideBytes];
};

// The callback manager of an object: its own when it is an event subscriber,
// else the one its ZYLInterfaceEvents answers; null otherwise.
ZYLCallbackManager* GetDefaultCallbackManager(ZYLBaseUnknown* iObject);

#endif
