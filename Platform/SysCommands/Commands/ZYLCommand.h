// Base class of commands: a node of the command tree (father and children)
// that sends notifications up the tree and can ask to be destroyed later.
//
// Notifications: SendNotification hands an event to the receiver and, when
// it does not take it, to the receiver's fathers in turn (AnalyseNotification).
// Routing holds a reference on the event for as long as it is delivered.
// An event marked auto-delete (the ZYLNotification default) is taken over
// by the routing: its creation reference is released once delivered, unless
// ZYLCleaner::DeleteOnTransactionEnd took it over first. So a sender that
// makes an event with new and sends it frees nothing, and no one leaks it;
// a sender that keeps its event (a handle, a member) marks it auto-delete 0.
//
// Analyse callbacks (AddAnalyseNotificationCB) are called when the publisher
// publishes an event of the given class (PublishNotification): in
// subscription order, with the publisher, the event and the client data.
//
// Destruction: RequestDelayedDestruction never destroys at once; the object
// goes at the next ZYLApplication::Pump (or ZYLApplication::ResetPending).
#ifndef ZYLCommand_h
#define ZYLCommand_h

#include "ZYLEventSubscriber.h"
#include "ZYLLists.h"
#include "ZYLString.h"

#include <memory>
#include <vector>

class ZYLNotification;
class ZYLCommand;
using ZYLListPtrZYLCommand = ZYLListPtr<ZYLCommand>;
using ZYLCommandClientData = void*;
// Analyse callback: (publisher command, event, client data).
using ZYLCommandMethod = void (ZYLCommand::*)(ZYLCommand* iPublisher, ZYLNotification* iNotification,
                                              ZYLCommandClientData iData);
// Converts a method of a derived command class to ZYLCommandMethod.
template <class C>
ZYLCommandMethod ZYLCommandMethodOf(void (C::*iMethod)(ZYLCommand*, ZYLNotification*, ZYLCommandClientData)) {
  return static_cast<ZYLCommandMethod>(iMethod);
}

class ZYLCommand : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  enum State { Inactive = 0, Active = 1, Cancelled = 2 };

  explicit ZYLCommand(ZYLCommand* iFather = nullptr, const char* iName = nullptr);
  ~ZYLCommand() override;
  ZYLCommand(const ZYLCommand&) = delete;
  ZYLCommand& operator=(const ZYLCommand&) = delete;

  ZYLCommand* GetFather() const { return _father; }
  // Moves the command under another father (null: none).
  void SetFather(ZYLCommand* iFather);
  const ZYLListPtrZYLCommand& GetChildren() const { return _children; }
  const char* GetName() const { return _name.CastToCharPtr(); }

  // Hands the notification to the first command up the tree (this one
  // included) whose AnalyseNotification accepts it; 1 when one did. The
  // sender is this command. A null event is refused (0).
  int SendNotification(ZYLCommand* iTarget, ZYLNotification* iNotification);
  // 1 when the command handles the notification (default: 0).
  virtual int AnalyseNotification(ZYLCommand* iSender, ZYLNotification* iNotification);
  // Calls the analyse callbacks registered on this command for the event's
  // class (and its base classes), then sends the event to the father.
  void PublishNotification(ZYLNotification* iNotification);

  // Analyse callbacks on a publisher's events of a class (by name, or by a
  // notification object whose class is taken); the cookie, 0 when refused.
  ZYLCallback AddAnalyseNotificationCB(ZYLCommand* iPublisher, const char* iEventClass, ZYLCommandMethod iMethod,
                                       ZYLCommandClientData iData);
  ZYLCallback AddAnalyseNotificationCB(ZYLCommand* iPublisher, ZYLNotification* iEvent, ZYLCommandMethod iMethod,
                                       ZYLCommandClientData iData);
  void RemoveAnalyseNotificationCB(ZYLCallback iCookie);

  // The forms the commands override; each answers a status (0 by default).
  virtual int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification);
  virtual int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification);
  virtual int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification);
  // The plain forms call them with no client and no event.
  void Activate() { Activate(nullptr, nullptr); }
  void Desactivate() { Desactivate(nullptr, nullptr); }
  void Cancel() { Cancel(nullptr, nullptr); }
  State GetState() const { return _state; }

  // Destroys the command at the next pump, never at once.
  void RequestDelayedDestruction();

 protected:
  void SetState(State iState) { _state = iState; }

 private:
  struct AnalyseCallback;
  void OnAnalyse(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
                 ZYLCallback iCallbackId);
  ZYLCommand* _father;
  ZYLListPtrZYLCommand _children;
  ZYLString _name;
  State _state = Inactive;
  std::vector<std::unique_ptr<AnalyseCallback>> _analyse;
};

// Frees events at the end of the current transaction (the next pump).
class ZYLCleaner {
 public:
  // Takes the event over: its creation reference (auto-delete events) or a
  // reference of its own; released at the next pump. Null is ignored.
  static void DeleteOnTransactionEnd(ZYLNotification* iNotification);
  static int GetPendingCount();
};

#endif
