// The callbacks of one publisher. Dispatch is synchronous, in subscription
// order and re-entrant: a callback removed during a dispatch is not called
// any more; one added during a dispatch is called from the next dispatch on.
// Cookies (callback identifiers) start at 1 and are never reused.
#ifndef ZYLCallbackManager_h
#define ZYLCallbackManager_h

#include "ZYLBaseUnknown.h"
#include "ZYLFreeList.h"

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

 private:
  friend class ZYLEventSubscriber;
  // Removes all callbacks of a dying subscriber.
  void ForgetSubscriber(ZYLEventSubscriber* iSubscriber);
  // Removes every callback (the publisher is dying).
  void DetachAll();
  struct Impl;
  // The inside (ZYLCallbackManagerImpl.h) lives in the manager's own block,
  // right after the base object: a dispatch or a subscription reads the
  // manager and its list's bounds from one block, a tree element's manager
  // is one block and not two.
  Impl* Inside() const noexcept;
  static constexpr size_t kInsideBytes = 56;
  alignas(void*) unsigned char _inside[kInsideBytes];
};

// The callback manager of an object: its own when it is an event subscriber,
// else the one its ZYLInterfaceEvents answers; null otherwise.
ZYLCallbackManager* GetDefaultCallbackManager(ZYLBaseUnknown* iObject);

#endif
