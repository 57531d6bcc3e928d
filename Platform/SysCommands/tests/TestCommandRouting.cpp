// Routing of events between commands: who frees them, when delayed
// destructions and the cleaner run, analyse callbacks.
#include "ZYLApplication.h"
#include "ZYLNotification.h"
#include "ZYLRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Rises in the CountedEvent constructor and falls in the destructor, so a value above 0 after a
// test means a leaked reference.
int gLiveEvents = 0;

class CountedEvent : public ZYLNotification {
 public:
  explicit CountedEvent(int iAutoDelete = 1) : ZYLNotification(iAutoDelete) { ++gLiveEvents; }
  ~CountedEvent() override { --gLiveEvents; }
};

class Receiver : public ZYLCommand {
 public:
  using ZYLCommand::ZYLCommand;
  int AnalyseNotification(ZYLCommand*, ZYLNotification*) override {
    ++_received;
    return 1;
  }
  int _received = 0;
};

// Asks for its own delayed destruction while being made.
class SelfDestroying : public ZYLCommand {
 public:
  explicit SelfDestroying(int* ioLive) : _live(ioLive) {
    ++*_live;
    // Only queues the object: the constructor has not finished, and destroying it here would leave
    // new returning a dead pointer.
    RequestDelayedDestruction();
  }
  ~SelfDestroying() override { --*_live; }
  int* _live;
};

class RoutingTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The queues are process-wide, so they are emptied first; an event still held there would
    // count as live and carry over into the next test.
    ZYLApplication::ResetPending();
    EXPECT_EQ(gLiveEvents, 0);
  }
};

}  // namespace

TEST_F(RoutingTest, AnEventSentWithoutTheCleanerIsFreedOnceDelivered) {
  Receiver father;
  ZYLCommand child(&father, "child");
  // The routing adopts the creation reference: the count goes 1, 2 during delivery, 1, 0, so the
  // event is gone when the call returns.
  child.SendNotification(&father, new CountedEvent);  // the sender frees nothing
  EXPECT_EQ(father._received, 1);
  EXPECT_EQ(gLiveEvents, 0);
}

TEST_F(RoutingTest, AnEventGivenToTheCleanerLivesToThePump) {
  Receiver father;
  ZYLCommand child(&father, "child");
  auto* event = new CountedEvent;
  // Clears the auto-delete flag before the send, so the routing only adds and drops a reference of
  // its own and the cleaner's remains.
  ZYLCleaner::DeleteOnTransactionEnd(event);
  child.SendNotification(&father, event);
  EXPECT_EQ(gLiveEvents, 1);  // the cleaner still holds it
  // Outside any transaction, and with no application, the next pump frees it.
  ZYLApplication::PumpPending();
  EXPECT_EQ(gLiveEvents, 0);
  EXPECT_EQ(ZYLCleaner::GetPendingCount(), 0);
}

TEST_F(RoutingTest, AKeptEventStaysItsOwnersAndACleanedUnsentOneGoes) {
  Receiver father;
  ZYLCommand child(&father, "child");
  {
    // Made with auto-delete 0, so neither send adopts it; the handle's reference ends with the
    // block, and the live count drops from 1 to 0.
    auto kept = ZYLMake<CountedEvent>(0);
    child.SendNotification(&father, kept);
    child.SendNotification(&father, kept);
    EXPECT_EQ(father._received, 2);
    EXPECT_EQ(gLiveEvents, 1);
  }
  EXPECT_EQ(gLiveEvents, 0);
  // Never sent, so the cleaner's reference is the only one and the pump alone frees it.
  ZYLCleaner::DeleteOnTransactionEnd(new CountedEvent);
  ZYLApplication app;
  app.Pump();
  EXPECT_EQ(gLiveEvents, 0);
}

TEST_F(RoutingTest, DelayedDestructionAskedInAConstructorWaitsForThePump) {
  int live = 0;
  auto* command = new SelfDestroying(&live);
  EXPECT_EQ(live, 1);
  EXPECT_EQ(command->GetState(), ZYLCommand::Inactive);  // still usable (ASan)
  ZYLApplication::PumpPending();
  EXPECT_EQ(live, 0);
  // The fixture reset runs what no pump ran.
  new SelfDestroying(&live);
  ZYLApplication::ResetPending();
  EXPECT_EQ(live, 0);
}

TEST_F(RoutingTest, PostedEventsArriveAtThePumpInOrder) {
  struct Recorder : public ZYLCommand {
    int AnalyseNotification(ZYLCommand*, ZYLNotification* iEvent) override {
      _order.push_back(iEvent);
      return 1;
    }
    std::vector<ZYLNotification*> _order;
  } target;
  ZYLCommand sender(nullptr, "sender");
  auto* first = new CountedEvent;
  auto* second = new CountedEvent;
  ZYLApplication::PostNotification(&sender, &target, first);
  ZYLApplication::PostNotification(&sender, &target, second);
  EXPECT_TRUE(target._order.empty());
  EXPECT_EQ(ZYLApplication::GetPostedCount(), 2);
  ZYLApplication::PumpPending();
  // Both events are already freed here, so the pointers are compared as addresses and must not be
  // followed.
  EXPECT_EQ(target._order, (std::vector<ZYLNotification*>{first, second}));
  EXPECT_EQ(gLiveEvents, 0);
}

TEST_F(RoutingTest, AnalyseCallbacksFollowThePublishersEventsUntilRemoved) {
  struct Listener : public ZYLCommand {
    void OnOk(ZYLCommand* iPublisher, ZYLNotification*, ZYLCommandClientData iData) {
      _calls.push_back(std::string(iPublisher->GetName()) + ":" + static_cast<const char*>(iData));
    }
    std::vector<std::string> _calls;
  } listener;
  // The listener is also the panel's father, so a published event climbs to it too; the default
  // AnalyseNotification refuses it and adds nothing to _calls.
  ZYLCommand panel(&listener, "panel");
  ZYLCallback cookie = listener.AddAnalyseNotificationCB(&panel, "ZYLNotification",
                                                         ZYLCommandMethodOf(&Listener::OnOk),
                                                         const_cast<char*>("ok"));
  ASSERT_NE(cookie, 0);
  panel.PublishNotification(new ZYLNotification);
  EXPECT_EQ(listener._calls, std::vector<std::string>{"panel:ok"});
  listener.RemoveAnalyseNotificationCB(cookie);
  panel.PublishNotification(new ZYLNotification);
  EXPECT_EQ(listener._calls.size(), 1u);
}

TEST(Recorder, ModesReadBack) {
  ZYLRecord* recorder = ZYLRecord::GetMain();
  EXPECT_EQ(recorder->IsReplay() + recorder->IsCapture(), 0);
  recorder->SetMode(ZYLRecord::Replay);
  EXPECT_EQ(recorder->IsReplay(), 1);
  // The recorder is shared by the whole process, so the mode is put back for other tests.
  recorder->SetMode(ZYLRecord::None);
}
