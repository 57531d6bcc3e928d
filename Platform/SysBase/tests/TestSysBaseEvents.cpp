// Event subscription and dispatch.
#include "ZYLCallbackManager.h"
#include "ZYLEventSubscriber.h"
#include "ZYLInterfaceEvents.h"
#include "ZYLMetaClass.h"
#include "ZYLNotification.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TestSysBaseChanged : public ZYLNotification {
  ZYLDeclareClass;
};

// Records its calls; each call may run an action (to remove, add or
// dispatch while dispatching).
class TestSysBaseListener : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  void OnEvent(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
               ZYLCallback iId) {
    _calls.push_back({iEvent, iPublisher, iNotification, iClientData, iId});
    if (_action) {
      auto action = _action;
      action(iId);
    }
  }
  struct Call {
    std::string _event;
    void* _publisher;
    ZYLNotification* _notification;
    void* _data;
    ZYLCallback _id;
  };
  std::vector<Call> _calls;
  std::function<void(ZYLCallback)> _action;
};

// A subscriber that is not at the start of its object: another base with
// data of its own comes first.
struct TestSysBaseFirstBase {
  virtual ~TestSysBaseFirstBase() = default;
  double _payload[3] = {1.0, 2.0, 3.0};
};
class TestSysBaseOffsetListener : public TestSysBaseFirstBase, public TestSysBaseListener {};

ZYLImplementClass(TestSysBaseChanged, ZYLNotification, ZYLImplementation, "ZYLNull", "SysBaseTests");
ZYLImplementClass(TestSysBaseListener, ZYLEventSubscriber, ZYLImplementation, "ZYLNull", "SysBaseTests");

namespace {

const ZYLSubscriberMethod kOnEvent = ZYLMethod(&TestSysBaseListener::OnEvent);

TEST(SysBaseEvents, DispatchInSubscriptionOrderWithNotificationName) {
  ZYLEventSubscriber publisher;
  TestSysBaseListener a, b;
  int dataA = 1, dataB = 2;
  ZYLCallback ca = a.AddCallback(&publisher, "TestSysBaseChanged", kOnEvent, &dataA);
  ZYLCallback cb = b.AddCallback(&publisher, "TestSysBaseChanged", kOnEvent, &dataB);
  ZYLCallback other = b.AddCallback(&publisher, "OtherEvent", kOnEvent, nullptr);
  EXPECT_NE(ca, 0);
  EXPECT_NE(cb, ca);
  std::vector<std::string> order;
  a._action = [&](ZYLCallback) { order.push_back("a"); };
  b._action = [&](ZYLCallback) { order.push_back("b"); };

  TestSysBaseChanged note;
  EXPECT_STREQ(note.IsA(), "TestSysBaseChanged");
  EXPECT_TRUE(note.IsAKindOf("ZYLNotification"));
  publisher.GetCallbackManager()->DispatchCallbacks(&note, &publisher);
  ASSERT_EQ(order, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(a._calls.size(), 1u);
  EXPECT_EQ(a._calls[0]._event, "TestSysBaseChanged");
  EXPECT_EQ(a._calls[0]._publisher, &publisher);
  EXPECT_EQ(a._calls[0]._notification, &note);
  EXPECT_EQ(a._calls[0]._data, &dataA);
  EXPECT_EQ(a._calls[0]._id, ca);
  EXPECT_EQ(b._calls[0]._id, cb);
  EXPECT_NE(other, 0);
}

// What one callback does during a dispatch, and what the dispatch must call.
struct ReentryCase {
  const char* _name;
  int _action;  // 0 remove the later one, 1 remove itself, 2 add one, 3 dispatch again
  std::vector<std::string> _firstDispatch;
  std::vector<std::string> _secondDispatch;
};

class SysBaseReentrantDispatch : public ::testing::TestWithParam<ReentryCase> {};

TEST_P(SysBaseReentrantDispatch, Table) {
  const ReentryCase& c = GetParam();
  ZYLEventSubscriber publisher;
  ZYLCallbackManager* manager = publisher.GetCallbackManager();
  TestSysBaseListener first, second, added;
  std::vector<std::string> log;
  ZYLCallback c1 = first.AddCallback(&publisher, "E", kOnEvent, nullptr);
  ZYLCallback c2 = second.AddCallback(&publisher, "E", kOnEvent, nullptr);
  int depth = 0;
  bool done = false;
  first._action = [&](ZYLCallback) {
    log.push_back(depth ? "first(nested)" : "first");
    if (done) return;
    done = true;
    switch (c._action) {
      case 0: second.RemoveCallback(&publisher, c2); break;
      case 1: first.RemoveCallback(&publisher, c1); break;
      case 2: added.AddCallback(&publisher, "E", kOnEvent, nullptr); break;
      case 3:
        ++depth;
        manager->DispatchCallbacks("E", nullptr, &publisher);
        --depth;
        break;
    }
  };
  second._action = [&](ZYLCallback) { log.push_back(depth ? "second(nested)" : "second"); };
  added._action = [&](ZYLCallback) { log.push_back("added"); };

  manager->DispatchCallbacks("E", nullptr, &publisher);
  EXPECT_EQ(log, c._firstDispatch);
  log.clear();
  manager->DispatchCallbacks("E", nullptr, &publisher);
  EXPECT_EQ(log, c._secondDispatch);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SysBaseReentrantDispatch,
    ::testing::Values(ReentryCase{"RemoveLater", 0, {"first"}, {"first"}},
                      ReentryCase{"RemoveItself", 1, {"first", "second"}, {"second"}},
                      ReentryCase{"AddDuring", 2, {"first", "second"}, {"first", "second", "added"}},
                      ReentryCase{"Nested",
                                  3,
                                  {"first", "first(nested)", "second(nested)", "second"},
                                  {"first", "second"}}),
    [](const ::testing::TestParamInfo<ReentryCase>& i) { return std::string(i.param._name); });

TEST(SysBaseEvents, CookiesAreNeverReused) {
  ZYLEventSubscriber publisher;
  ZYLCallbackManager* manager = publisher.GetCallbackManager();
  std::vector<ZYLCallback> seen;
  for (int i = 0; i < 50; ++i) {
    ZYLCallback c = manager->AddCallback("E", [](const char*, void*, ZYLNotification*, void*, ZYLCallback) {});
    ASSERT_NE(c, 0);
    for (ZYLCallback s : seen) ASSERT_NE(s, c);
    seen.push_back(c);
    if (i % 2) {
      EXPECT_EQ(manager->RemoveCallback(c), 1);
    }
  }
  EXPECT_EQ(manager->RemoveCallback(seen[1]), 0) << "already removed";
  EXPECT_EQ(manager->GetCallbackCount(), 25);
  EXPECT_EQ(manager->AddCallback(nullptr, [](const char*, void*, ZYLNotification*, void*, ZYLCallback) {}), 0);
}

TEST(SysBaseEvents, SubscriberDyingLeavesPublisherClean) {
  ZYLEventSubscriber publisher;
  auto* listener = new TestSysBaseListener;
  listener->AddCallback(&publisher, "E", kOnEvent, nullptr);
  EXPECT_EQ(publisher.GetCallbackManager()->GetCallbackCount(), 1);
  listener->Release();
  EXPECT_EQ(publisher.GetCallbackManager()->GetCallbackCount(), 0);
  publisher.GetCallbackManager()->DispatchCallbacks("E", nullptr, &publisher);  // nobody to call
}

TEST(SysBaseEvents, PublisherDyingLeavesSubscriberClean) {
  TestSysBaseListener listener;
  auto* publisher = new ZYLEventSubscriber;
  listener.AddCallback(publisher, "E", kOnEvent, nullptr);
  publisher->Release();
  // The listener forgot the dead manager: removing everything touches nothing.
  listener.RemoveSubscriberCallbacks(nullptr);
}

// A subscriber that never subscribed keeps no record: each removal finds
// nothing, takes nothing of another subscriber, and it dies cleanly.
TEST(SysBaseEvents, ASubscriberThatNeverSubscribedRemovesNothing) {
  ZYLEventSubscriber publisher;
  TestSysBaseListener other;
  const ZYLCallback cookie = other.AddCallback(&publisher, "E", kOnEvent, nullptr);
  const std::function<void(ZYLEventSubscriber&)> removals[] = {
      [&](ZYLEventSubscriber& s) { s.RemoveCallback(&publisher, cookie); },
      [&](ZYLEventSubscriber& s) { s.RemoveCallback(nullptr, cookie); },
      [&](ZYLEventSubscriber& s) { s.RemoveCallbacksOn(&publisher, "E", nullptr); },
      [&](ZYLEventSubscriber& s) { s.RemoveSubscriberCallbacks(&publisher); },
      [&](ZYLEventSubscriber& s) { s.RemoveSubscriberCallbacks(nullptr); },
  };
  for (const auto& remove : removals) {
    auto* idle = new TestSysBaseListener;
    remove(*idle);
    TestSysBaseListener copy(*idle);  // a copy starts without subscriptions too
    remove(copy);
    idle->Release();
    EXPECT_EQ(publisher.GetCallbackManager()->GetCallbackCount(), 1);
  }
  publisher.GetCallbackManager()->DispatchCallbacks("E", nullptr, &publisher);
  EXPECT_EQ(other._calls.size(), 1u);
}

// A subscriber leaves a publisher with its last callback there, whichever
// way that callback goes, and not before. Each row takes one of two
// callbacks off (the other must still be called, and still be taken off
// when the subscriber dies first), then the second (after which the
// publisher may die first without the subscriber touching it again), on a
// publisher with a few callbacks and on one crowded by another listener's.
// Run under the address sanitizer: a publisher left too early calls a dead
// subscriber, one left too late is touched after its death.
struct LeaveCase {
  const char* _name;
  // Takes the callback of that cookie (on event iEvent) off the publisher.
  void (*_remove)(TestSysBaseListener& ioListener, ZYLEventSubscriber& ioPublisher, ZYLCallback iCookie,
                  const char* iEvent);
};

class SysBaseLeaveWithTheLastCallback : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(SysBaseLeaveWithTheLastCallback, Table) {
  constexpr int kCrowd = 12;
  for (int run = 0; run < 4; ++run) {
    const bool subscriberFirst = run % 2 == 0;
    const bool crowded = run >= 2;
    SCOPED_TRACE(testing::Message() << "subscriber first " << subscriberFirst << ", crowded " << crowded);
    auto* publisher = new ZYLEventSubscriber;
    TestSysBaseListener crowd;
    for (int i = 0; crowded && i < kCrowd; ++i) crowd.AddCallback(publisher, "G", kOnEvent, nullptr);
    const int others = crowded ? kCrowd : 0;
    auto* listener = new TestSysBaseListener;
    const ZYLCallback first = listener->AddCallback(publisher, "E", kOnEvent, nullptr);
    const ZYLCallback second = listener->AddCallback(publisher, "F", kOnEvent, nullptr);
    ZYLCallbackManager* manager = publisher->GetCallbackManager();
    GetParam()._remove(*listener, *publisher, first, "E");
    EXPECT_EQ(manager->GetCallbackCount(), others + 1);
    manager->DispatchCallbacks("F", nullptr, publisher);
    EXPECT_EQ(listener->_calls.size(), 1u);
    if (subscriberFirst) {
      listener->Release();
      EXPECT_EQ(manager->GetCallbackCount(), others) << "the callback left outlived its subscriber";
      manager->DispatchCallbacks("F", nullptr, publisher);
      publisher->Release();
      continue;
    }
    GetParam()._remove(*listener, *publisher, second, "F");
    EXPECT_EQ(manager->GetCallbackCount(), others);
    publisher->Release();
    listener->RemoveSubscriberCallbacks(nullptr);  // no publisher left to touch
    listener->Release();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SysBaseLeaveWithTheLastCallback,
    ::testing::Values(
        LeaveCase{"SubscriberByCookie",
                  [](TestSysBaseListener& l, ZYLEventSubscriber& p, ZYLCallback c, const char*) { l.RemoveCallback(&p, c); }},
        LeaveCase{"SubscriberByCookieAnywhere",
                  [](TestSysBaseListener& l, ZYLEventSubscriber&, ZYLCallback c, const char*) { l.RemoveCallback(nullptr, c); }},
        LeaveCase{"ManagerByCookie",
                  [](TestSysBaseListener&, ZYLEventSubscriber& p, ZYLCallback c, const char*) {
                    p.GetCallbackManager()->RemoveCallback(c);
                  }},
        LeaveCase{"ByEvent",
                  [](TestSysBaseListener& l, ZYLEventSubscriber& p, ZYLCallback, const char* e) {
                    l.RemoveCallbacksOn(&p, e, nullptr);
                  }},
        LeaveCase{"ByInterface",
                  [](TestSysBaseListener& l, ZYLEventSubscriber& p, ZYLCallback, const char* e) {
                    l.RemoveSubscriptionsOn(ZYLInterfaceEvents_var(&p), e, "", nullptr);
                  }},
        LeaveCase{"DuringADispatch",
                  [](TestSysBaseListener& l, ZYLEventSubscriber& p, ZYLCallback c, const char* e) {
                    const size_t calls = l._calls.size();
                    l._action = [&l, &p, c](ZYLCallback) { l.RemoveCallback(&p, c); };
                    p.GetCallbackManager()->DispatchCallbacks(e, nullptr, &p);
                    l._action = nullptr;
                    l._calls.resize(calls);
                  }}),
    [](const ::testing::TestParamInfo<LeaveCase>& i) { return std::string(i.param._name); });

TEST(SysBaseEvents, PublisherDestroyedDuringItsDispatch) {
  auto* publisher = new ZYLEventSubscriber;
  TestSysBaseListener killer, after;
  killer.AddCallback(publisher, "E", kOnEvent, nullptr);
  after.AddCallback(publisher, "E", kOnEvent, nullptr);
  killer._action = [&](ZYLCallback) { publisher->Release(); };
  publisher->GetCallbackManager()->DispatchCallbacks("E", nullptr, publisher);
  EXPECT_EQ(killer._calls.size(), 1u);
  EXPECT_TRUE(after._calls.empty()) << "callbacks of a dead publisher are not called";
}

TEST(SysBaseEvents, RemoveCallbacksOnMatchesEventAndData) {
  ZYLEventSubscriber publisher;
  TestSysBaseListener listener;
  int d1 = 0, d2 = 0;
  listener.AddCallback(&publisher, "E", kOnEvent, &d1);
  listener.AddCallback(&publisher, "E", kOnEvent, &d2);
  listener.AddCallback(&publisher, "F", kOnEvent, &d1);
  listener.RemoveCallbacksOn(&publisher, "E", &d1);
  ZYLCallbackManager* manager = publisher.GetCallbackManager();
  EXPECT_EQ(manager->GetCallbackCount(), 2);
  manager->DispatchCallbacks("E", nullptr, &publisher);
  ASSERT_EQ(listener._calls.size(), 1u);
  EXPECT_EQ(listener._calls[0]._data, &d2);
  listener.RemoveSubscriberCallbacks(&publisher);
  EXPECT_EQ(manager->GetCallbackCount(), 0);
}

// One removal may take several callbacks at once: the subscriber keeps
// knowing the publisher while one callback is left (its death then reaches
// the publisher) and forgets it with the last (the publisher's death then
// concerns it no more). Run under the address sanitizer, a wrong count
// shows as a dead object touched.
TEST(SysBaseEvents, RemovingSeveralCallbacksAtOnceKeepsTheBookkeeping) {
  const struct {
    const char* name;
    bool removeAll;
  } cases[] = {{"one left, the subscriber dies first", false}, {"none left, the publisher dies first", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* publisher = new ZYLEventSubscriber;
    auto* listener = new TestSysBaseListener;
    int data = 0;
    listener->AddCallback(publisher, "E", kOnEvent, &data);
    listener->AddCallback(publisher, "E", kOnEvent, &data);
    listener->AddCallback(publisher, "F", kOnEvent, &data);
    listener->RemoveCallbacksOn(publisher, "E", &data);
    ZYLCallbackManager* manager = publisher->GetCallbackManager();
    EXPECT_EQ(manager->GetCallbackCount(), 1);
    if (c.removeAll) {
      listener->RemoveCallbacksOn(publisher, "F", &data);
      EXPECT_EQ(manager->GetCallbackCount(), 0);
      publisher->Release();
      listener->RemoveSubscriberCallbacks(nullptr);  // no publisher left to touch
      EXPECT_TRUE(listener->_calls.empty());
      listener->Release();
    } else {
      listener->Release();
      EXPECT_EQ(manager->GetCallbackCount(), 0);
      manager->DispatchCallbacks("F", nullptr, publisher);  // nobody to call
      publisher->Release();
    }
  }
}

// A subscriber keeps no bookkeeping until it subscribes: every removal on
// one that never subscribed does nothing, and it may still publish, then
// subscribe and die cleanly. A publisher's list past its first few entries
// keeps the subscription order.
TEST(SysBaseEvents, SubscribersThatNeverSubscribedAndLongLists) {
  ZYLEventSubscriber publisher;
  {
    auto* quiet = new TestSysBaseListener;
    int data = 0;
    quiet->RemoveCallback(&publisher, 1);
    quiet->RemoveCallback(nullptr, 1);
    quiet->RemoveCallbacksOn(&publisher, "E", &data);
    quiet->RemoveSubscriberCallbacks(&publisher);
    quiet->RemoveSubscriberCallbacks(nullptr);
    TestSysBaseListener listener;
    listener.AddCallback(quiet, "E", kOnEvent, nullptr);
    quiet->GetCallbackManager()->DispatchCallbacks("E", nullptr, quiet);
    EXPECT_EQ(listener._calls.size(), 1u);
    quiet->AddCallback(&publisher, "E", kOnEvent, nullptr);
    EXPECT_EQ(publisher.GetCallbackManager()->GetCallbackCount(), 1);
    quiet->Release();
    EXPECT_EQ(publisher.GetCallbackManager()->GetCallbackCount(), 0);
  }
  constexpr int kCallbacks = 9;
  TestSysBaseListener listener;
  int data[kCallbacks] = {};
  for (int i = 0; i < kCallbacks; ++i) listener.AddCallback(&publisher, i % 2 ? "E" : "F", kOnEvent, &data[i]);
  listener.RemoveCallbacksOn(&publisher, "F", &data[4]);
  publisher.GetCallbackManager()->DispatchCallbacks("F", nullptr, &publisher);
  const std::vector<int> expected = {0, 2, 6, 8};
  ASSERT_EQ(listener._calls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(listener._calls[i]._data, &data[expected[i]]) << i;
}

// Function callbacks and subscribers' methods (plain and virtual, of a
// subscriber placed after another base) share one subscription order; a
// function removed during a dispatch is not called again, the others are.
class TestSysBaseVirtualListener : public TestSysBaseOffsetListener {
 public:
  virtual void OnVirtual(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
                         ZYLCallback iId) {
    _calls.push_back({std::string("base ") + iEvent, iPublisher, iNotification, iClientData, iId});
  }
};
class TestSysBaseOverridingListener : public TestSysBaseVirtualListener {
 public:
  void OnVirtual(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
                 ZYLCallback iId) override {
    _calls.push_back({std::string("override ") + iEvent, iPublisher, iNotification, iClientData, iId});
  }
};

TEST(SysBaseEvents, FunctionsAndMethodsShareTheOrder) {
  ZYLEventSubscriber publisher;
  ZYLCallbackManager* manager = publisher.GetCallbackManager();
  std::vector<std::string> log;
  TestSysBaseListener plain;
  TestSysBaseOverridingListener derived;
  const ZYLSubscriberMethod onVirtual = ZYLMethod(&TestSysBaseVirtualListener::OnVirtual);
  int data = 0;
  const ZYLCallback first =
      manager->AddCallback("E", [&](const char*, void*, ZYLNotification*, void*, ZYLCallback) { log.push_back("f1"); });
  plain.AddCallback(&publisher, "E", kOnEvent, &data);
  plain._action = [&](ZYLCallback) { log.push_back("plain"); };
  ZYLCallback second = 0;
  second = manager->AddCallback(
      "E",
      [&](const char*, void*, ZYLNotification*, void* iData, ZYLCallback iId) {
        log.push_back(iData == &data && iId == second ? "f2" : "f2 wrong");
        manager->RemoveCallback(first);
      },
      &data);
  derived.AddCallback(&publisher, "E", onVirtual, nullptr);
  derived.AddCallback(&publisher, "E", kOnEvent, nullptr);
  derived._action = [&](ZYLCallback) { log.push_back("derived"); };

  manager->DispatchCallbacks("E", nullptr, &publisher);
  manager->DispatchCallbacks("E", nullptr, &publisher);
  manager->RemoveCallback(second);
  manager->DispatchCallbacks("E", nullptr, &publisher);
  const std::vector<std::string> expected = {"f1", "plain", "f2", "derived", "plain", "f2", "derived", "plain",
                                             "derived"};
  EXPECT_EQ(log, expected);
  ASSERT_EQ(derived._calls.size(), 6u);
  for (size_t i = 0; i < derived._calls.size(); i += 2) EXPECT_EQ(derived._calls[i]._event, "override E") << i;
  EXPECT_EQ(plain._calls.size(), 3u);
  EXPECT_EQ(manager->GetCallbackCount(), 3);
}

// Names are matched by their text, whatever buffer holds them: a caller's
// buffer may be another copy of the name, or the same buffer holding
// another name by the time it is used again.
struct SysBaseEventsNameBufferCase {
  const char* _name;
  const char* _subscribed;  // the event subscribed to, from a buffer of its own
  const char* _reused;      // the same buffer then holds this text
  const char* _dispatched;  // the event dispatched and removed, from another buffer
  size_t _calls;            // calls of the dispatch
  int _left;                // callbacks left after the removal
};

class SysBaseEventNames : public ::testing::TestWithParam<SysBaseEventsNameBufferCase> {};

TEST_P(SysBaseEventNames, Table) {
  const SysBaseEventsNameBufferCase& c = GetParam();
  ZYLEventSubscriber publisher;
  TestSysBaseListener listener;
  char buffer[64] = {};
  std::snprintf(buffer, sizeof buffer, "%s", c._subscribed);
  ASSERT_NE(listener.AddCallback(&publisher, buffer, kOnEvent, nullptr), 0);
  std::snprintf(buffer, sizeof buffer, "%s", c._reused);
  const std::string dispatched = c._dispatched;
  ZYLCallbackManager* manager = publisher.GetCallbackManager();
  // The reused buffer, when it names no subscribed event, reaches nobody.
  manager->DispatchCallbacks(buffer, nullptr, &publisher);
  const size_t viaBuffer = listener._calls.size();
  listener._calls.clear();
  manager->DispatchCallbacks(dispatched.c_str(), nullptr, &publisher);
  EXPECT_EQ(listener._calls.size(), c._calls);
  EXPECT_EQ(viaBuffer, std::string(c._reused) == c._subscribed ? 1u : 0u);
  listener.RemoveCallbacksOn(&publisher, dispatched.c_str(), nullptr);
  EXPECT_EQ(manager->GetCallbackCount(), c._left);
}

INSTANTIATE_TEST_SUITE_P(
    SysBaseEvents, SysBaseEventNames,
    ::testing::Values(SysBaseEventsNameBufferCase{"SameTextOtherBuffer", "TestSysBaseLongEventName", "TestSysBaseLongEventName",
                                     "TestSysBaseLongEventName", 1, 0},
                      SysBaseEventsNameBufferCase{"BufferReusedForAnotherName", "TestSysBaseLongEventName",
                                     "TestSysBaseOtherEventName", "TestSysBaseLongEventName", 1, 0},
                      SysBaseEventsNameBufferCase{"AnotherNameNeverSubscribed", "TestSysBaseLongEventName",
                                     "TestSysBaseLongEventName", "TestSysBaseNeverSubscribed", 0, 1}),
    [](const ::testing::TestParamInfo<SysBaseEventsNameBufferCase>& i) { return std::string(i.param._name); });

// An object's own manager is found whatever its type and wherever the
// subscriber lies in it, the first time and every time after; an object
// that is no subscriber and answers no events interface has none.
TEST(SysBaseEvents, DefaultManagerOfEachKindOfObject) {
  TestSysBaseListener plain;
  TestSysBaseOffsetListener offset;
  ZYLEventSubscriber subscriber;
  TestSysBaseChanged notification;
  ASSERT_NE(static_cast<void*>(static_cast<ZYLEventSubscriber*>(&offset)), static_cast<void*>(&offset));
  struct Case {
    ZYLBaseUnknown* _object;
    ZYLCallbackManager* _expected;
  };
  const Case cases[] = {{&plain, plain.GetCallbackManager()},
                        {&offset, offset.GetCallbackManager()},
                        {&subscriber, subscriber.GetCallbackManager()},
                        {&notification, nullptr}};
  for (int round = 0; round < 3; ++round)
    for (const Case& c : cases) EXPECT_EQ(GetDefaultCallbackManager(c._object), c._expected) << "round " << round;
  TestSysBaseOffsetListener other;
  EXPECT_EQ(GetDefaultCallbackManager(&other), other.GetCallbackManager()) << "another object of a known type";
  // A callback through it reaches the subscriber.
  other.AddCallback(&offset, "E", kOnEvent, nullptr);
  offset.GetCallbackManager()->DispatchCallbacks("E", nullptr, &offset);
  EXPECT_EQ(other._calls.size(), 1u);
}

TEST(SysBaseEvents, SubscriptionsThroughTheEventsInterface) {
  auto* publisher = new ZYLEventSubscriber;
  ZYLInterfaceEvents_var events(publisher);
  ASSERT_TRUE(events);
  EXPECT_EQ(events->GetCallbackManager(), publisher->GetCallbackManager());
  EXPECT_EQ(GetDefaultCallbackManager(events), publisher->GetCallbackManager());

  TestSysBaseListener listener;
  EXPECT_NE(listener.AddSubscription(events, "E", kOnEvent, "ZYLIFoo", nullptr), 0);
  EXPECT_NE(listener.AddSubscription(events, "F", kOnEvent, IID_ZYLInterfaceEvents, nullptr), 0);
  EXPECT_NE(listener.AddSubscription(events, "G", kOnEvent, IID_ZYLInterfaceEvents, nullptr), 0);
  ZYLCallbackManager* manager = publisher->GetCallbackManager();
  EXPECT_EQ(manager->GetCallbackCount(), 3);
  listener.RemoveSubscriptionsOn(events, "F", "ZYLInterfaceEvents", nullptr);
  EXPECT_EQ(manager->GetCallbackCount(), 2);
  listener.RemoveInterfaceSubscriptions(events, IID_ZYLInterfaceEvents);
  EXPECT_EQ(manager->GetCallbackCount(), 1);
  listener.RemoveInterfaceSubscriptions(events, "ZYLIFoo");
  EXPECT_EQ(manager->GetCallbackCount(), 0);
  events = NULL_var;
  publisher->Release();
}

TEST(SysBaseEvents, NotificationAutoDeleteFlag) {
  TestSysBaseChanged kept;
  EXPECT_EQ(kept.GetAutoDelete(), 1);
  ZYLNotification plain(0);
  EXPECT_EQ(plain.GetAutoDelete(), 0);
  EXPECT_FALSE(plain.IsAKindOf("TestSysBaseChanged"));
}

// A group subscription stands for its members made one after the other:
// the same calls in the same order, the same count, the same removals.
// Each row runs the same steps on a publisher followed through a group
// (E, F, E again with the other method, G) and on one followed member by
// member, and compares both logs and counts after each step.
struct GroupCase {
  const char* _name;
  // Steps: "d:X" dispatch X, "r:X" remove the callbacks on event X, "i:X"
  // remove the subscriptions of interface X, "c" remove by the cookie
  // (the group's; every member's in turn), "a" remove all.
  std::vector<std::string> _steps;
};

class SysBaseCallbackGroups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(SysBaseCallbackGroups, StandForTheirMembersOneByOne) {
  const ZYLSubscriberMethod onVirtual = ZYLMethod(&TestSysBaseVirtualListener::OnVirtual);
  const ZYLCallbackGroupMember members[] = {{"E", kOnEvent}, {"F", kOnEvent}, {"E", onVirtual}, {"G", kOnEvent}};
  const ZYLCallbackGroup group = ZYLKeepCallbackGroup(members, 4);
  ASSERT_NE(group, 0u);
  EXPECT_EQ(ZYLKeepCallbackGroup(members, 4), group) << "the same members give the same group";
  ZYLEventSubscriber grouped, single;
  TestSysBaseOverridingListener byGroup, byOne;
  int data = 0;
  const ZYLCallback cookie = byGroup.AddCallbackGroup(&grouped, group, &data);
  ASSERT_NE(cookie, 0);
  std::vector<ZYLCallback> cookies;
  for (const ZYLCallbackGroupMember& m : members) cookies.push_back(byOne.AddCallback(&single, m._event, m._method, &data));
  auto calls = [](const TestSysBaseListener& iListener) {
    std::vector<std::string> events;
    for (const auto& call : iListener._calls) events.push_back(call._event);
    return events;
  };
  for (const std::string& step : GetParam()._steps) {
    SCOPED_TRACE(step);
    const std::string arg = step.size() > 2 ? step.substr(2) : "";
    if (step[0] == 'd') {
      grouped.GetCallbackManager()->DispatchCallbacks(arg.c_str(), nullptr, &grouped);
      single.GetCallbackManager()->DispatchCallbacks(arg.c_str(), nullptr, &single);
    } else if (step[0] == 'r') {
      byGroup.RemoveCallbacksOn(&grouped, arg.c_str(), &data);
      byOne.RemoveCallbacksOn(&single, arg.c_str(), &data);
    } else if (step[0] == 'i') {
      byGroup.RemoveSubscriptionsOn(ZYLInterfaceEvents_var(&grouped), "E", arg.c_str(), &data);
      byOne.RemoveSubscriptionsOn(ZYLInterfaceEvents_var(&single), "E", arg.c_str(), &data);
    } else if (step[0] == 'c') {
      byGroup.RemoveCallback(&grouped, cookie);
      for (ZYLCallback each : cookies) byOne.RemoveCallback(&single, each);
    } else if (step[0] == 'a') {
      byGroup.RemoveSubscriberCallbacks(&grouped);
      byOne.RemoveSubscriberCallbacks(&single);
    }
    EXPECT_EQ(calls(byGroup), calls(byOne));
    EXPECT_EQ(grouped.GetCallbackManager()->GetCallbackCount(), single.GetCallbackManager()->GetCallbackCount());
  }
  for (const auto& call : byGroup._calls) {
    EXPECT_EQ(call._data, &data);
    EXPECT_EQ(call._id, cookie);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SysBaseCallbackGroups,
    ::testing::Values(GroupCase{"DispatchEachEvent", {"d:E", "d:F", "d:G", "d:H"}},
                      GroupCase{"RemoveOneEventThenTheRest", {"r:E", "d:E", "d:F", "r:F", "r:G", "d:G", "d:F"}},
                      GroupCase{"RemoveAnEventNotInTheGroup", {"r:H", "d:E"}},
                      GroupCase{"AnInterfaceMatchesNoMember", {"i:ZYLIFoo", "d:E"}},
                      GroupCase{"NoInterfaceMatchesEveryMember", {"i:", "d:E", "d:F"}},
                      GroupCase{"ByCookie", {"d:F", "c", "d:E", "d:F"}},
                      GroupCase{"All", {"r:F", "a", "d:E", "d:G"}}),
    [](const ::testing::TestParamInfo<GroupCase>& i) { return std::string(i.param._name); });

// During a dispatch a member may take off its group (the next members for
// the event are not called) or destroy the publisher; the subscriber's
// bookkeeping counts each member, so that after a partial removal either
// side may die first. Run under the address sanitizer.
TEST(SysBaseEvents, ACallbackGroupLeftDuringItsDispatchOrByItsLastMember) {
  const ZYLCallbackGroupMember members[] = {{"E", kOnEvent}, {"E", kOnEvent}, {"F", kOnEvent}};
  const ZYLCallbackGroup group = ZYLKeepCallbackGroup(members, 3);
  {
    ZYLEventSubscriber publisher;
    TestSysBaseListener listener;
    listener.AddCallbackGroup(&publisher, group, nullptr);
    listener._action = [&](ZYLCallback) { listener.RemoveCallbacksOn(&publisher, "E", nullptr); };
    publisher.GetCallbackManager()->DispatchCallbacks("E", nullptr, &publisher);
    EXPECT_EQ(listener._calls.size(), 1u);
    EXPECT_EQ(publisher.GetCallbackManager()->GetCallbackCount(), 1);
  }
  {
    auto* publisher = new ZYLEventSubscriber;
    TestSysBaseListener listener;
    listener.AddCallbackGroup(publisher, group, nullptr);
    listener._action = [&](ZYLCallback) { publisher->Release(); };
    publisher->GetCallbackManager()->DispatchCallbacks("E", nullptr, publisher);
    EXPECT_EQ(listener._calls.size(), 1u) << "members of a dead publisher are not called";
  }
  for (bool publisherFirst : {false, true}) {
    SCOPED_TRACE(publisherFirst);
    auto* publisher = new ZYLEventSubscriber;
    auto* listener = new TestSysBaseListener;
    listener->AddCallbackGroup(publisher, group, nullptr);
    listener->RemoveCallbacksOn(publisher, "E", nullptr);  // F is left
    EXPECT_EQ(publisher->GetCallbackManager()->GetCallbackCount(), 1);
    if (publisherFirst) {
      publisher->Release();
      listener->RemoveSubscriberCallbacks(nullptr);  // no publisher left to touch
      listener->Release();
    } else {
      listener->Release();
      EXPECT_EQ(publisher->GetCallbackManager()->GetCallbackCount(), 0);
      publisher->Release();
    }
  }
  EXPECT_EQ(ZYLKeepCallbackGroup(members, 0), 0u);
  const ZYLCallbackGroupMember unnamed[] = {{nullptr, kOnEvent}};
  EXPECT_EQ(ZYLKeepCallbackGroup(unnamed, 1), 0u);
}


// A publisher's list moves when it outgrows its room (its first entry in
// the manager, then blocks of 8 and 16): a callback that adds one to a
// full list during the dispatch leaves the rest of that dispatch, and the
// next, calling each callback once in order. Under the address sanitizer,
// an entry read from the list's old block shows as a freed block touched.
TEST(SysBaseEvents, AListThatMovesDuringItsDispatch) {
  for (const int full : {1, 8, 16}) {
    SCOPED_TRACE(full);
    ZYLEventSubscriber publisher;
    ZYLCallbackManager* manager = publisher.GetCallbackManager();
    TestSysBaseListener listener, added;
    std::vector<int> data(static_cast<size_t>(full));
    for (int& d : data) listener.AddCallback(&publisher, "E", kOnEvent, &d);
    bool done = false;
    listener._action = [&](ZYLCallback) {
      if (!std::exchange(done, true)) added.AddCallback(&publisher, "E", kOnEvent, nullptr);
    };
    for (const size_t calls : {data.size(), data.size() + 1}) {
      listener._calls.clear();
      added._calls.clear();
      manager->DispatchCallbacks("E", nullptr, &publisher);
      ASSERT_EQ(listener._calls.size(), data.size());
      for (size_t i = 0; i < data.size(); ++i) EXPECT_EQ(listener._calls[i]._data, &data[i]) << i;
      EXPECT_EQ(listener._calls.size() + added._calls.size(), calls);
    }
  }
}

// Two subscribers follow many publishers, some first one then the other,
// and leave three in four of them in an order of the table (from the first
// followed, the last, every other one), each way of leaving in turn: the subscriber's
// removal, the publisher's own removal by cookie, the publisher's death.
// Every publisher still followed keeps calling exactly its followers,
// and each subscriber dies cleanly afterwards (under the address
// sanitizer a record left behind shows as a dead object touched).
struct FollowManyCase {
  const char* _name;
  // The order of leaving, as places among the publishers.
  std::vector<int> (*_order)(int iCount);
};

class SysBaseFollowMany : public ::testing::TestWithParam<FollowManyCase> {};

TEST_P(SysBaseFollowMany, LeaveInAnyOrder) {
  constexpr int kPublishers = 300;
  std::vector<ZYLEventSubscriber*> publishers;
  auto* first = new TestSysBaseListener;
  auto* second = new TestSysBaseListener;
  std::vector<ZYLCallback> cookies(kPublishers);
  std::vector<bool> secondFollows(kPublishers);
  for (int i = 0; i < kPublishers; ++i) {
    publishers.push_back(new ZYLEventSubscriber);
    // One in three is followed by the second subscriber too; one in six by
    // it first.
    secondFollows[i] = i % 3 == 0;
    const bool secondFirst = i % 6 == 0;
    if (secondFollows[i] && secondFirst) second->AddCallback(publishers[i], "E", kOnEvent, publishers[i]);
    cookies[i] = first->AddCallback(publishers[i], "E", kOnEvent, publishers[i]);
    if (secondFollows[i] && !secondFirst) second->AddCallback(publishers[i], "E", kOnEvent, publishers[i]);
  }
  const std::vector<int> order = GetParam()._order(kPublishers);
  std::vector<bool> gone(kPublishers), firstLeft(kPublishers);
  for (size_t k = 0; k < order.size() * 3 / 4; ++k) {
    const int i = order[k];
    switch (k % 3) {
      case 0:
        first->RemoveCallbacksOn(publishers[i], "E", publishers[i]);
        firstLeft[i] = true;
        break;
      case 1:
        EXPECT_EQ(publishers[i]->GetCallbackManager()->RemoveCallback(cookies[i]), 1) << i;
        firstLeft[i] = true;
        break;
      default:
        publishers[i]->Release();
        publishers[i] = nullptr;
        gone[i] = true;
        break;
    }
  }
  for (int i = 0; i < kPublishers; ++i) {
    if (gone[i]) continue;
    first->_calls.clear();
    second->_calls.clear();
    publishers[i]->GetCallbackManager()->DispatchCallbacks("E", nullptr, publishers[i]);
    EXPECT_EQ(first->_calls.size(), firstLeft[i] ? 0u : 1u) << i;
    EXPECT_EQ(second->_calls.size(), secondFollows[i] ? 1u : 0u) << i;
    EXPECT_EQ(publishers[i]->GetCallbackManager()->GetCallbackCount(), (firstLeft[i] ? 0 : 1) + (secondFollows[i] ? 1 : 0))
        << i;
  }
  // The first subscriber follows the rest again, then both die before the
  // publishers, the second one first.
  for (int i = 0; i < kPublishers; ++i)
    if (!gone[i] && firstLeft[i]) first->AddCallback(publishers[i], "E", kOnEvent, publishers[i]);
  second->Release();
  first->Release();
  for (ZYLEventSubscriber* publisher : publishers) {
    if (!publisher) continue;
    EXPECT_EQ(publisher->GetCallbackManager()->GetCallbackCount(), 0);
    publisher->Release();
  }
}

std::vector<int> FollowManyFromTheFirst(int iCount) {
  std::vector<int> order;
  for (int i = 0; i < iCount; ++i) order.push_back(i);
  return order;
}
std::vector<int> FollowManyFromTheLast(int iCount) {
  std::vector<int> order;
  for (int i = iCount - 1; i >= 0; --i) order.push_back(i);
  return order;
}
std::vector<int> FollowManyEveryOther(int iCount) {
  std::vector<int> order;
  for (int start : {1, 0})
    for (int i = start; i < iCount; i += 2) order.push_back(i);
  return order;
}

INSTANTIATE_TEST_SUITE_P(Orders, SysBaseFollowMany,
                         ::testing::Values(FollowManyCase{"FromTheFirst", &FollowManyFromTheFirst},
                                           FollowManyCase{"FromTheLast", &FollowManyFromTheLast},
                                           FollowManyCase{"EveryOther", &FollowManyEveryOther}),
                         [](const ::testing::TestParamInfo<FollowManyCase>& i) { return std::string(i.param._name); });

}  // namespace
