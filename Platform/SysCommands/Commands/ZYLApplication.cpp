#include "ZYLApplication.h"

#include <algorithm>
#include <vector>

namespace {
ZYLApplication* gMain = nullptr;
}

struct ZYLApplication::Impl {
  struct TimeOut {
    int64_t _due;
    int _period;
    ZYLCommand* _command;
    void* _data;
    TimeOutFunction _function;
    uint64_t _order;
  };
  std::vector<TimeOut> _timeOuts;
  std::vector<ZYLCommand*> _toDestroy;
  uint64_t _next = 0;
  struct Subscription {
    int _kind;
    ZYLCommand* _command;
    void* _data;
    EventFunction _function;
    uint64_t _id;
  };
  std::vector<Subscription> _subscriptions;
  uint64_t _nextSubscription = 1;
};

ZYLApplication* ZYLApplication::MainApplication() { return gMain; }

ZYLApplication::ZYLApplication(const char* iName) : ZYLCommand(nullptr, iName), _impl(new Impl) {
  if (!gMain) gMain = this;
}

ZYLApplication::~ZYLApplication() {
  Pump();
  if (gMain == this) gMain = nullptr;
  delete _impl;
}

void ZYLApplication::AddTimeOut(int iMilliseconds, ZYLCommand* iCommand, void* iData, TimeOutFunction iFunction) {
  if (!iFunction || iMilliseconds < 0) return;
  _impl->_timeOuts.push_back({_clock + iMilliseconds, iMilliseconds, iCommand, iData, iFunction, _impl->_next++});
}

int ZYLApplication::RemoveTimeOut(int iMilliseconds, ZYLCommand* iCommand) {
  auto& t = _impl->_timeOuts;
  auto first = std::remove_if(t.begin(), t.end(), [&](const Impl::TimeOut& x) {
    return x._period == iMilliseconds && x._command == iCommand;
  });
  int removed = first != t.end() ? 1 : 0;
  t.erase(first, t.end());
  return removed;
}

int ZYLApplication::GetTimeOutCount() const { return static_cast<int>(_impl->_timeOuts.size()); }

void ZYLApplication::AdvanceClock(int64_t iMilliseconds) {
  const int64_t target = _clock + std::max<int64_t>(iMilliseconds, 0);
  for (;;) {
    auto& t = _impl->_timeOuts;
    auto due = std::min_element(t.begin(), t.end(), [](const Impl::TimeOut& a, const Impl::TimeOut& b) {
      return a._due != b._due ? a._due < b._due : a._order < b._order;
    });
    if (due == t.end() || due->_due > target) break;
    Impl::TimeOut fired = *due;
    t.erase(due);
    _clock = std::max(_clock, fired._due);
    fired._function(fired._command, 0, fired._data);
    Pump();
  }
  _clock = target;
  Pump();
}

void ZYLApplication::Pump() {
  while (!_impl->_toDestroy.empty()) {
    ZYLCommand* c = _impl->_toDestroy.front();
    _impl->_toDestroy.erase(_impl->_toDestroy.begin());
    c->Release();
  }
}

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
    Impl::Subscription call = *next;
    done = call._id;
    call._function(call._command, iKind, call._data);
  }
  Pump();
}

void ZYLApplication::DestroyLater(ZYLCommand* iCommand) {
  if (iCommand && std::find(_impl->_toDestroy.begin(), _impl->_toDestroy.end(), iCommand) == _impl->_toDestroy.end())
    _impl->_toDestroy.push_back(iCommand);
}

void ZYLApplication::ForgetCommand(ZYLCommand* iCommand) {
  if (iCommand == this) return;
  auto& t = _impl->_timeOuts;
  t.erase(std::remove_if(t.begin(), t.end(), [&](const Impl::TimeOut& x) { return x._command == iCommand; }), t.end());
  auto& s = _impl->_subscriptions;
  s.erase(std::remove_if(s.begin(), s.end(), [&](const Impl::Subscription& x) { return x._command == iCommand; }),
          s.end());
  auto& d = _impl->_toDestroy;
  d.erase(std::remove(d.begin(), d.end(), iCommand), d.end());
}
