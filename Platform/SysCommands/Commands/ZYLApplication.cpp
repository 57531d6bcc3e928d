/*
 * Drives the work that commands put off. Posted notifications, delayed destructions and delayed
 * releases wait in queues shared by the whole process, while timeouts and event subscriptions
 * belong to one application object. Time is a counter moved by AdvanceClock, not the system's
 * clock; due timeouts fire in order, and the queues are emptied after each. SendEvent calls the
 * subscribers and then pumps as well. Timeouts, subscriptions and the destruction queue hold plain
 * pointers, so ForgetCommand has to be called before a command in them dies.
 */
#include "ZYLApplication.h"

#include "ZYLNotification.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace {

// The first application constructed while none is registered. Its destructor clears the pointer,
// and other living applications do not move up.
ZYLApplication* gMain = nullptr;

// The process-wide queues of the pump.
struct PendingQueues {
  // Counted references keep sender, target and event alive until the notification has been routed.
  struct Posted {
    ZYLBaseUnknown_var _sender;
    ZYLBaseUnknown_var _target;
    ZYLBaseUnknown_var _event;
  };
  std::deque<Posted> _posted;
  // Plain pointers: each entry here and in _toClean stands for one Release that is still owed.
  std::vector<ZYLCommand*> _toDestroy;
  std::vector<ZYLNotification*> _toClean;
  uint64_t _routed = 0;
};

PendingQueues& Pending() {
  static PendingQueues queues;
  return queues;
}

// One round of the process-wide queues; true when it did something.
bool PumpRound() {
  PendingQueues& q = Pending();
  bool did = false;
  while (!q._posted.empty()) {
    // Taken off the queue before sending, because the receiver may post again. Such new entries
    // are handled by this same loop.
    PendingQueues::Posted posted = std::move(q._posted.front());
    q._posted.pop_front();
    auto* sender = dynamic_cast<ZYLCommand*>(posted._sender.Get());
    auto* target = dynamic_cast<ZYLCommand*>(posted._target.Get());
    auto* event = static_cast<ZYLNotification*>(posted._event.Get());
    if (sender) sender->SendNotification(target, event);
    did = true;
  }
  while (!q._toDestroy.empty()) {
    ZYLCommand* c = q._toDestroy.front();
    // Removed before Release, which may destroy the command and change this list through
    // ForgetPending or DestroyLaterAnyway.
    q._toDestroy.erase(q._toDestroy.begin());
    c->Release();
    did = true;
  }
  std::vector<ZYLNotification*> clean;
  // The swap lets a Release queue further notifications without disturbing the loop. They wait for
  // the next round, which the return value asks for.
  clean.swap(q._toClean);
  for (ZYLNotification* n : clean) n->Release();
  return did || !clean.empty();
}

}  // namespace

struct ZYLApplication::Impl {
  struct TimeOut {
    int64_t _due;
    int _period;
    ZYLCommand* _command;
    void* _data;
    TimeOutFunction _function;
    // Breaks ties between timeouts due at the same moment: the one added first runs first.
    uint64_t _order;
  };
  std::vector<TimeOut> _timeOuts;
  uint64_t _next = 0;
  struct Subscription {
    int _kind;
    ZYLCommand* _command;
    void* _data;
    EventFunction _function;
    uint64_t _id;
  };
  std::vector<Subscription> _subscriptions;
  // Starts at 1 because SendEvent uses 0 for "none called yet".
  uint64_t _nextSubscription = 1;
};

ZYLApplication* ZYLApplication::MainApplication() { return gMain; }

ZYLApplication::ZYLApplication(const char* iName) : ZYLCommand(nullptr, iName), _impl(new Impl) {
  if (!gMain) gMain = this;
}

ZYLApplication::~ZYLApplication() {
  // Must come first, since pumping still uses _impl and may call functions that ask for the main
  // application.
  Pump();
  if (gMain == this) gMain = nullptr;
  delete _impl;
}

void ZYLApplication::AddTimeOut(int iMilliseconds, ZYLCommand* iCommand, void* iData, TimeOutFunction iFunction) {
  if (!iFunction || iMilliseconds < 0) return;
  // The due time is absolute: at clock 100, a timeout of 50 is due at 150.
  _impl->_timeOuts.push_back({_clock + iMilliseconds, iMilliseconds, iCommand, iData, iFunction, _impl->_next++});
}

int ZYLApplication::RemoveTimeOut(int iMilliseconds, ZYLCommand* iCommand) {
  auto& t = _impl->_timeOuts;
  auto first = std::remove_if(t.begin(), t.end(), [&](const Impl::TimeOut& x) {
    return x._period == iMilliseconds && x._command == iCommand;
  });
  // Tells whether anything matched, not how many entries did, and must be read before the erase
  // makes the iterator invalid.
  int removed = first != t.end() ? 1 : 0;
  t.erase(first, t.end());
  return removed;
}

int ZYLApplication::GetTimeOutCount() const { return static_cast<int>(_impl->_timeOuts.size()); }

void ZYLApplication::AdvanceClock(int64_t iMilliseconds) {
  const int64_t target = _clock + std::max<int64_t>(iMilliseconds, 0);
  // Runs before the clock is set to the target, so that each function sees its own due time. A
  // negative step counts as 0.
  RunDueTimeOuts(target);
  _clock = target;
  Pump();
}

void ZYLApplication::RunDueTimeOuts(int64_t target) {
  for (;;) {
    auto& t = _impl->_timeOuts;
    // Searched afresh each time because a function may add or remove timeouts. With target 100,
    // one due at 30 that adds a timeout of 40 gets it run at 70 in the same call.
    auto due = std::min_element(t.begin(), t.end(), [](const Impl::TimeOut& a, const Impl::TimeOut& b) {
      return a._due != b._due ? a._due < b._due : a._order < b._order;
    });
    if (due == t.end() || due->_due > target) break;
    // Copied and erased before the call: a timeout fires once, and its function may add itself
    // again.
    Impl::TimeOut fired = *due;
    t.erase(due);
    _clock = std::max(_clock, fired._due);
    fired._function(fired._command, 0, fired._data);
    PumpPending();
  }
}

// Alternates queues and due timeouts, since each can create work for the other, and does not move
// the clock.
void ZYLApplication::Pump() {
  for (;;) {
    bool did = PumpRound();
    const size_t before = _impl->_timeOuts.size();
    RunDueTimeOuts(_clock);
    if (!did && before == _impl->_timeOuts.size()) break;
  }
}

void ZYLApplication::PumpPending() {
  while (PumpRound()) {
  }
}

void ZYLApplication::PostNotification(ZYLCommand* iSender, ZYLCommand* iTarget, ZYLNotification* iNotification) {
  if (!iSender || !iNotification) return;
  ZYLBaseUnknown_var event(iNotification);
  if (iNotification->GetAutoDelete()) {
    // The queue takes the creation reference over (routing releases it).
    event = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(iNotification), ZYLAdopt);
    iNotification->SetAutoDelete(0);
  }
  Pending()._posted.push_back({ZYLBaseUnknown_var(iSender), ZYLBaseUnknown_var(iTarget), std::move(event)});
}

int ZYLApplication::GetPostedCount() { return static_cast<int>(Pending()._posted.size()); }

void ZYLApplication::DestroyLaterAnyway(ZYLCommand* iCommand) {
  auto& d = Pending()._toDestroy;
  // A command is listed once at most, as a second entry would release it twice.
  if (iCommand && std::find(d.begin(), d.end(), iCommand) == d.end()) d.push_back(iCommand);
}

void ZYLApplication::CleanLater(ZYLNotification* iNotification) {
  if (iNotification) Pending()._toClean.push_back(iNotification);
}

int ZYLApplication::GetCleanerCount() { return static_cast<int>(Pending()._toClean.size()); }

int ZYLApplication::GetPendingDestructionCount() { return static_cast<int>(Pending()._toDestroy.size()); }

void ZYLApplication::ForgetPending(ZYLCommand* iCommand) {
  auto& d = Pending()._toDestroy;
  // Drops the entry without the Release it stood for.
  d.erase(std::remove(d.begin(), d.end(), iCommand), d.end());
}

void ZYLApplication::ResetPending() {
  // Posted notifications are dropped unsent, but the owed destructions and releases are still
  // carried out.
  Pending()._posted.clear();
  PumpPending();
}

void ZYLApplication::CountRoutedNotification() { ++Pending()._routed; }

uint64_t ZYLApplication::GetRoutedNotificationCount() { return Pending()._routed; }

void ZYLApplication::AddSubscription(int iKind, ZYLCommand* iCommand, void* iData, EventFunction iFunction) {
  if (!iFunction) return;
  _impl->_subscriptions.push_back({iKind, iCommand, iData, iFunction, _impl->_nextSubscription++});
}

int ZYLApplication::RemoveSubscription(int iKind, ZYLCommand* iCommand, void* iData) {
  auto& s = _impl->_subscriptions;
  auto first = std::remove_if(s.begin(), s.end(), [&](const Impl::Subscription& x) {
    return x._kind == iKind && x._command == iCommand && x._data == iData;
  });
  int removed = first != s.end() ? 1 : 0;
  s.erase(first, s.end());
  return removed;
}

int ZYLApplication::GetSubscriptionCount() const { return static_cast<int>(_impl->_subscriptions.size()); }

void ZYLApplication::SendEvent(int iKind) {
  // Walks by identifier so that subscriptions may come and go during a call.
  const uint64_t last = _impl->_nextSubscription;
  uint64_t done = 0;
  for (;;) {
    const auto& s = _impl->_subscriptions;
    auto next = std::find_if(s.begin(), s.end(), [&](const Impl::Subscription& x) {
      return x._id > done && x._id < last && x._kind == iKind;
    });
    if (next == s.end()) break;
    // A copy, because the function may change the vector and leave the iterator invalid.
    Impl::Subscription call = *next;
    done = call._id;
    call._function(call._command, iKind, call._data);
  }
  Pump();
}

void ZYLApplication::DestroyLater(ZYLCommand* iCommand) { DestroyLaterAnyway(iCommand); }

void ZYLApplication::ForgetCommand(ZYLCommand* iCommand) {
  // The application's own timeouts and subscriptions are left alone here; they go with _impl in
  // its destructor.
  if (iCommand == this) return;
  auto& t = _impl->_timeOuts;
  t.erase(std::remove_if(t.begin(), t.end(), [&](const Impl::TimeOut& x) { return x._command == iCommand; }), t.end());
  auto& s = _impl->_subscriptions;
  s.erase(std::remove_if(s.begin(), s.end(), [&](const Impl::Subscription& x) { return x._command == iCommand; }),
          s.end());
  // Posted notifications need no such step, as they hold counted references.
  ForgetPending(iCommand);
}
