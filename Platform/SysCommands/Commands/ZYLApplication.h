// The main application as the libraries see it: time-outs armed on a clock
// that tests drive, the pump, and the application events (kind 1: the end of
// an application transaction) that subscribed functions receive with their
// command and client data.
//
// One pump (Pump): it delivers the posted notifications in order, then runs
// the delayed destructions, then releases what the cleaner holds, then runs
// the time-outs due on the clock; and again while any of these made more.
// Posted notifications, delayed destructions and the cleaner are process-wide:
// they wait for a pump of any application, or for ResetPending (test
// fixtures), even while no main application exists.
#ifndef ZYLApplication_h
#define ZYLApplication_h

#include "ZYLCommand.h"

#include <cstdint>

class ZYLApplication : public ZYLCommand {
 public:
  using ZYLCommand::AddSubscription;
  using TimeOutFunction = void (*)(ZYLCommand* iCommand, int iSubId, void* iData);
  // Receives an application event: the subscribed command, the event kind and
  // the client data given at subscription.
  using EventFunction = void (*)(ZYLCommand* iCommand, int iKind, void* iData);
  // Kind of the application event sent when an application transaction ends.
  static constexpr int kTransactionEnd = 1;

  // The main application; null until one is made.
  static ZYLApplication* MainApplication();

  // Makes this the main application (the first one made becomes it).
  explicit ZYLApplication(const char* iName = "ZYLApplication");
  ~ZYLApplication() override;

  // Arms a time-out of iMilliseconds from now on the clock.
  void AddTimeOut(int iMilliseconds, ZYLCommand* iCommand, void* iData, TimeOutFunction iFunction);
  // Removes the time-outs of that period armed for the command; 1 when one was.
  int RemoveTimeOut(int iMilliseconds, ZYLCommand* iCommand);
  int GetTimeOutCount() const;

  // The clock, in milliseconds since the application was made.
  int64_t GetClock() const { return _clock; }
  // Moves the clock on and pumps: due time-outs run in the order they fall due.
  void AdvanceClock(int64_t iMilliseconds);
  // The pump (see above); nothing blocks.
  void Pump();
  // Pumps without an application (the same process-wide queues; no time-outs).
  static void PumpPending();

  // Queues iNotification from iSender to iTarget (SendNotification at the
  // next pump); the queue holds references on all three.
  static void PostNotification(ZYLCommand* iSender, ZYLCommand* iTarget, ZYLNotification* iNotification);
  static int GetPostedCount();
  // Delayed destruction and the cleaner's events (see ZYLCommand, ZYLCleaner).
  static void DestroyLaterAnyway(ZYLCommand* iCommand);
  static void CleanLater(ZYLNotification* iNotification);
  static int GetCleanerCount();
  static int GetPendingDestructionCount();
  // A command being destroyed: it leaves the pending lists.
  static void ForgetPending(ZYLCommand* iCommand);
  // Test fixtures: drops the posted notifications, runs the delayed
  // destructions and releases the cleaner's events.
  static void ResetPending();
  // The count of notifications routed by SendNotification since the start.
  static void CountRoutedNotification();
  static uint64_t GetRoutedNotificationCount();

  using ZYLEventSubscriber::AddSubscription;
  // Subscribes iFunction to the events of kind iKind for the command, with
  // iData handed back; refused (nothing recorded) for a null function.
  void AddSubscription(int iKind, ZYLCommand* iCommand, void* iData, EventFunction iFunction);
  // Removes the subscriptions of that kind, command and client data; 1 when
  // one was.
  int RemoveSubscription(int iKind, ZYLCommand* iCommand, void* iData);
  int GetSubscriptionCount() const;
  // Calls, in subscription order, every function subscribed to iKind. A
  // subscription removed during the calls is not called any more; one added
  // waits for the next event. Then pumps.
  void SendEvent(int iKind);
  // The end of the current application transaction: SendEvent(kTransactionEnd).
  void EndTransaction() { SendEvent(kTransactionEnd); }

  // The same as DestroyLaterAnyway.
  void DestroyLater(ZYLCommand* iCommand);
  // A command being destroyed: its time-outs, subscriptions and pending
  // destruction go.
  void ForgetCommand(ZYLCommand* iCommand);

 private:
  void RunDueTimeOuts(int64_t iUpTo);
  struct Impl;
  Impl* _impl;
  int64_t _clock = 0;
};

#endif
