// The main application as the libraries see it: time-outs armed on a clock
// that tests drive, the pump that runs them and delayed destructions, and the
// application events (kind 1: the end of an application transaction) that
// subscribed functions receive with their command and client data.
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
  // Runs delayed destructions.
  void Pump();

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

  void DestroyLater(ZYLCommand* iCommand);
  // A command being destroyed: its time-outs, subscriptions and pending
  // destruction go.
  void ForgetCommand(ZYLCommand* iCommand);

 private:
  struct Impl;
  Impl* _impl;
  int64_t _clock = 0;
};

#endif
