/*
 * Runs the command tree's event traffic: events sent directly climb from the target through its
 * fathers until one command accepts, and published ones go first to the publisher's callbacks,
 * then to its father by the same climb. A scoped hold keeps each event referenced during either
 * path and decides who drops its creation reference. Delayed destruction and events left to the
 * cleaner are handed to ZYLApplication's process-wide queues, so the destructor has to withdraw
 * the command from them.
 */
#include "ZYLCommand.h"

#include "ZYLApplication.h"
#include "ZYLDictionary.h"
#include "ZYLNotification.h"

#include <algorithm>

ZYLImplementClassNoCreate(ZYLCommand, ZYLEventSubscriber, ZYLImplementation, "ZYLNull", "SysCommands");

// Serves as the client data of the underlying subscription, so its address must stay fixed while
// subscribed; the vector therefore holds pointers, and growing it moves no record.
struct ZYLCommand::AnalyseCallback {
  ZYLCommandMethod _method;
  ZYLCommandClientData _data;
  ZYLCommand* _publisher;
  ZYLCallback _cookie = 0;
};

ZYLCommand::ZYLCommand(ZYLCommand* iFather, const char* iName) : _father(iFather), _name(iName) {
  if (_father) _father->_children.Append(this);
}

ZYLCommand::~ZYLCommand() {
  // The pending lists do not depend on an application, so this is done even when there is no main
  // one.
  ZYLApplication::ForgetPending(this);
  if (ZYLApplication* app = ZYLApplication::MainApplication()) app->ForgetCommand(this);
  // Children are not owned: they survive as roots, with no pointer left to this command.
  for (ZYLCommand* child : _children) child->_father = nullptr;
  if (_father) _father->_children.RemoveValue(this);
}

void ZYLCommand::SetFather(ZYLCommand* iFather) {
  if (iFather == _father || iFather == this) return;
  if (_father) _father->_children.RemoveValue(this);
  _father = iFather;
  if (_father) _father->_children.Append(this);
}

namespace {

// Holds the routing's reference on an event for the time of a delivery, and
// the creation reference of an auto-delete event it took over.
class RoutingHold {
 public:
  explicit RoutingHold(ZYLNotification* iNotification) : _event(iNotification) {
    // Clearing the flag makes the adoption happen once: when PublishNotification calls
    // SendNotification, the inner hold sees 0 and only adds and drops its own reference.
    if (_event->GetAutoDelete()) {
      _event->SetAutoDelete(0);
      _adopted = true;
    }
    _event->AddRef();
  }
  ~RoutingHold() {
    const bool adopted = _adopted;
    ZYLNotification* event = _event;
    event->Release();
    if (adopted) event->Release();
  }
  RoutingHold(const RoutingHold&) = delete;
  RoutingHold& operator=(const RoutingHold&) = delete;

 private:
  ZYLNotification* _event;
  bool _adopted = false;
};

}  // namespace

int ZYLCommand::SendNotification(ZYLCommand* iTarget, ZYLNotification* iNotification) {
  if (!iNotification) return 0;
  RoutingHold hold(iNotification);
  ZYLApplication::CountRoutedNotification();
  for (ZYLCommand* c = iTarget; c; c = c->_father)
    if (c->AnalyseNotification(this, iNotification)) return 1;
  return 0;
}

int ZYLCommand::AnalyseNotification(ZYLCommand*, ZYLNotification*) { return 0; }

void ZYLCommand::PublishNotification(ZYLNotification* iNotification) {
  if (!iNotification) return;
  RoutingHold hold(iNotification);
  // A callback may drop the last outside reference to this command, and _father is still read
  // after the dispatch.
  ZYLBaseUnknown_var keep(this);
  GetCallbackManager()->DispatchCallbacks(iNotification->IsA(), iNotification, this);
  if (_father) SendNotification(_father, iNotification);
}

ZYLCallback ZYLCommand::AddAnalyseNotificationCB(ZYLCommand* iPublisher, const char* iEventClass,
                                                 ZYLCommandMethod iMethod, ZYLCommandClientData iData) {
  if (!iPublisher || !iEventClass || !iMethod) return 0;
  auto record = std::make_unique<AnalyseCallback>(AnalyseCallback{iMethod, iData, iPublisher});
  record->_cookie = AddCallback(iPublisher, iEventClass, ZYLMethod(&ZYLCommand::OnAnalyse), record.get());
  if (!record->_cookie) return 0;
  ZYLCallback cookie = record->_cookie;
  _analyse.push_back(std::move(record));
  return cookie;
}

ZYLCallback ZYLCommand::AddAnalyseNotificationCB(ZYLCommand* iPublisher, ZYLNotification* iEvent,
                                                 ZYLCommandMethod iMethod, ZYLCommandClientData iData) {
  return iEvent ? AddAnalyseNotificationCB(iPublisher, iEvent->IsA(), iMethod, iData) : 0;
}

void ZYLCommand::RemoveAnalyseNotificationCB(ZYLCallback iCookie) {
  if (!iCookie) return;
  auto it = std::find_if(_analyse.begin(), _analyse.end(),
                         [iCookie](const std::unique_ptr<AnalyseCallback>& r) { return r->_cookie == iCookie; });
  if (it == _analyse.end()) return;
  // Unsubscribes first, since the callback's client data points at the record that the erase
  // frees.
  RemoveCallback((*it)->_publisher, iCookie);
  _analyse.erase(it);
}

void ZYLCommand::OnAnalyse(const char*, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
                           ZYLCallback) {
  auto* record = static_cast<AnalyseCallback*>(iClientData);
  (this->*(record->_method))(static_cast<ZYLCommand*>(iPublisher), iNotification, record->_data);
}

int ZYLCommand::Activate(ZYLCommand*, ZYLNotification*) {
  _state = Active;
  return 0;
}
int ZYLCommand::Desactivate(ZYLCommand*, ZYLNotification*) {
  _state = Inactive;
  return 0;
}
int ZYLCommand::Cancel(ZYLCommand*, ZYLNotification*) {
  _state = Cancelled;
  return 0;
}

void ZYLCommand::RequestDelayedDestruction() { ZYLApplication::DestroyLaterAnyway(this); }

void ZYLCleaner::DeleteOnTransactionEnd(ZYLNotification* iNotification) {
  if (!iNotification) return;
  // With the flag cleared, a later SendNotification does not adopt the event, so it outlives its
  // delivery until the queue is released.
  if (iNotification->GetAutoDelete())
    iNotification->SetAutoDelete(0);  // its creation reference is the cleaner's now
  else
    iNotification->AddRef();
  ZYLApplication::CleanLater(iNotification);
}

int ZYLCleaner::GetPendingCount() { return ZYLApplication::GetCleanerCount(); }
