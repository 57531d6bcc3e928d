/*
 * Carries a notification from one object's dispatcher to the dispatchers connected to it. Dispatch
 * hands it to Send, which calls the subscribers; a connected object gets it in Receive and sends
 * it through its own dispatcher, one nested call per level. The _sending stack of each dispatcher
 * ends the recursion when connections form a loop.
 */
#include "ZYLIModelEvents.h"

#include "ZYLExtIModelEvents.h"
#include "ZYLMetaClass.h"
#include "ZYLNotification.h"

#include <algorithm>

ZYLDefineInterface(ZYLIModelEvents, {0x3b7d2e51, 0x1a64, 0x4c0e, {0x8f, 0x21, 0x6d, 0x40, 0x9a, 0x12, 0x55, 0x01}});

ZYLImplementClass(ZYLModelDispatcher, ZYLEventSubscriber, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLExtIModelEvents, ZYLEventSubscriber, ZYLDataExtension, "ZYLNull", "VisualReps");
ZYLBindInterface(ZYLIModelEvents, ZYLExtIModelEvents);

namespace {
constexpr const char* kModelEventName = "ZYLModelEvents";
}

ZYLModelDispatcher::ZYLModelDispatcher() = default;
ZYLModelDispatcher::~ZYLModelDispatcher() = default;

const char* ZYLModelDispatcher::GetConnexion() const { return kModelEventName; }

int ZYLModelDispatcher::Send(ZYLNotification& iNotification) {
  // Notifications are compared by address, so a different one sent from inside a callback still
  // goes out. If A and B listen to each other, A sends, B forwards, and A's second Send stops here
  // with 0.
  if (std::find(_sending.begin(), _sending.end(), &iNotification) != _sending.end()) return 0;
  // The dispatcher may lose its last reference inside a callback (its
  // owner deleted): hold it for the time of the send.
  ZYLBaseUnknown_var keep(this);
  _sending.push_back(&iNotification);
  // The entry is popped even when a callback throws. As pop is declared after keep, it runs before
  // keep lets go of the dispatcher that owns the vector.
  struct Pop {
    std::vector<ZYLNotification*>& _stack;
    ~Pop() { _stack.pop_back(); }
  } pop{_sending};
  GetCallbackManager()->DispatchCallbacks(kModelEventName, &iNotification, this);
  return 1;
}

ZYLExtIModelEvents::ZYLExtIModelEvents() = default;

ZYLExtIModelEvents::~ZYLExtIModelEvents() {
  if (_dispatcher) _dispatcher->Release();
}

void ZYLExtIModelEvents::Dispatch(ZYLNotification& iNotification) { GetDispatcher()->Send(iNotification); }

ZYLModelDispatcher* ZYLExtIModelEvents::GetDispatcher() {
  if (!_dispatcher) _dispatcher = new ZYLModelDispatcher;
  return _dispatcher;
}

namespace {
ZYLModelDispatcher* DispatcherOf(ZYLBaseUnknown* iObject) {
  if (!iObject) return nullptr;
  ZYLIModelEvents_var events(iObject);
  return events ? events->GetDispatcher() : nullptr;
}
}  // namespace

void ZYLExtIModelEvents::ConnectTo(ZYLBaseUnknown* iObject) {
  ZYLModelDispatcher* source = DispatcherOf(iObject);
  // An object never listens to its own dispatcher.
  if (!source || source == _dispatcher) return;
  // One connection per source: the client data is the source dispatcher.
  RemoveCallbacksOn(source, source->GetConnexion(), source);
  AddCallback(source, source->GetConnexion(), ZYLMethod(&ZYLExtIModelEvents::Receive), source);
}

void ZYLExtIModelEvents::DeconnectFrom(ZYLBaseUnknown* iObject) {
  ZYLModelDispatcher* source = DispatcherOf(iObject);
  if (source) RemoveCallbacksOn(source, source->GetConnexion(), source);
}

// The same notification object is passed on, not a copy, since Send recognises a loop by its
// address.
void ZYLExtIModelEvents::Receive(const char*, void*, ZYLNotification* iNotification, void*, ZYLCallback) {
  if (iNotification) GetDispatcher()->Send(*iNotification);
}
