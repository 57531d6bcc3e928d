// Time-outs on the test clock, delayed destruction, the roll folders and the
// command selector.
#include "ZYLApplication.h"
#include "ZYLCommandSelector.h"
#include "ZYLRoll.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Record gets only a label as client data, so the list it appends to is reached through this
// pointer, which must be set before a time-out fires.
std::vector<std::string>* gFired = nullptr;

void Record(ZYLCommand* iCommand, int, void* iData) {
  gFired->push_back(std::string(iCommand->GetName()) + ":" + static_cast<const char*>(iData));
}

TEST(Application, TimeOutsFireInOrderOnTheClock) {
  std::vector<std::string> fired;
  gFired = &fired;
  auto* app = new ZYLApplication;
  ASSERT_EQ(ZYLApplication::MainApplication(), app);
  auto* a = new ZYLCommand(app, "a");
  auto* b = new ZYLCommand(app, "b");
  app->AddTimeOut(300, a, const_cast<char*>("late"), &Record);
  app->AddTimeOut(100, b, const_cast<char*>("early"), &Record);
  app->AddTimeOut(200, a, const_cast<char*>("removed"), &Record);
  EXPECT_EQ(app->RemoveTimeOut(200, a), 1);
  // One millisecond short of the earliest time-out, due at 100.
  app->AdvanceClock(99);
  EXPECT_TRUE(fired.empty());
  // The clock reaches 99 + 250 = 349, passing 100 and 300 in one step; they run by due time,
  // although the 300 one was armed first.
  app->AdvanceClock(250);
  EXPECT_EQ(fired, (std::vector<std::string>{"b:early", "a:late"}));
  // A command that goes drops its time-outs.
  app->AddTimeOut(10, b, const_cast<char*>("never"), &Record);
  // At the pump b is destroyed and its destructor calls ForgetCommand, so the time-out due at 349
  // + 10 = 359 is gone when the clock reaches 399.
  b->RequestDelayedDestruction();
  app->Pump();
  app->AdvanceClock(50);
  EXPECT_EQ(fired.size(), 2u);
  // The command a is still alive, so 0 also shows that its time-out was dropped once it had fired.
  EXPECT_EQ(app->GetTimeOutCount(), 0);
  a->Release();
  app->Release();
  EXPECT_EQ(ZYLApplication::MainApplication(), nullptr);
  // The list is a local, so the pointer must not outlive it.
  gFired = nullptr;
}

TEST(Application, EventsReachTheirSubscribersInOrder) {
  // Declared before the commands so that it is destroyed after them: their destructors still call
  // into the main application.
  ZYLApplication app;
  struct Log {
    std::vector<std::string> _calls;
  } log;
  ZYLCommand first(nullptr, "first");
  ZYLCommand second(nullptr, "second");
  // A lambda without captures converts to EventFunction, so the log travels as client data.
  auto record = [](ZYLCommand* iCommand, int iKind, void* iData) {
    static_cast<Log*>(iData)->_calls.push_back(std::string(iCommand->GetName()) + ":" + std::to_string(iKind));
  };
  app.AddSubscription(ZYLApplication::kTransactionEnd, &first, &log, record);
  app.AddSubscription(2, &second, &log, record);
  app.AddSubscription(ZYLApplication::kTransactionEnd, &second, &log, record);
  app.EndTransaction();
  EXPECT_EQ(log._calls, std::vector<std::string>({"first:1", "second:1"}));
  log._calls.clear();
  EXPECT_EQ(app.RemoveSubscription(ZYLApplication::kTransactionEnd, &first, &log), 1);
  // The first call already took the subscription, so nothing matches now.
  EXPECT_EQ(app.RemoveSubscription(ZYLApplication::kTransactionEnd, &first, &log), 0);
  app.SendEvent(2);
  EXPECT_EQ(log._calls, std::vector<std::string>({"second:2"}));
  app.AddSubscription(ZYLApplication::kTransactionEnd, &second, &log, nullptr);  // refused
  // Three were recorded and one removed; the null function added none, leaving the two of second.
  EXPECT_EQ(app.GetSubscriptionCount(), 2);
}

TEST(Application, SubscriptionsChangedDuringAnEvent) {
  ZYLApplication app;
  struct Log {
    std::vector<std::string> _calls;
    ZYLApplication* _app;
    ZYLCommand* _other;
  };
  ZYLCommand first(nullptr, "first");
  ZYLCommand second(nullptr, "second");
  Log log{{}, &app, &second};
  auto record = [](ZYLCommand* iCommand, int, void* iData) {
    static_cast<Log*>(iData)->_calls.push_back(iCommand->GetName());
  };
  // The first subscriber removes the second and subscribes itself again.
  auto change = [](ZYLCommand* iCommand, int, void* iData) {
    auto* l = static_cast<Log*>(iData);
    l->_calls.push_back("change");
    l->_app->RemoveSubscription(ZYLApplication::kTransactionEnd, l->_other, l);
    // Shares its kind, command and client data with the running subscription, so one
    // RemoveSubscription covers both later.
    l->_app->AddSubscription(ZYLApplication::kTransactionEnd, iCommand, l,
                             [](ZYLCommand*, int, void* iData2) { static_cast<Log*>(iData2)->_calls.push_back("late"); });
  };
  app.AddSubscription(ZYLApplication::kTransactionEnd, &first, &log, change);
  app.AddSubscription(ZYLApplication::kTransactionEnd, &second, &log, record);
  app.EndTransaction();
  EXPECT_EQ(log._calls, std::vector<std::string>({"change"}));  // removed one skipped, added one waits
  {
    // Its destructor at the end of the block calls ForgetCommand on app, which would otherwise
    // keep a dangling pointer.
    ZYLCommand gone(nullptr, "gone");
    app.AddSubscription(ZYLApplication::kTransactionEnd, &gone, &log, record);
  }
  log._calls.clear();
  app.RemoveSubscription(ZYLApplication::kTransactionEnd, &first, &log);
  app.EndTransaction();  // the destroyed command's subscription went with it
  EXPECT_TRUE(log._calls.empty());
}

TEST(Roll, PrivateFoldersRemovedWithTheRoll) {
  ZYLRoll* roll = ZYLRoll::CreateMain();
  ASSERT_NE(roll->GetRollCS(), nullptr);
  // A copy, because DeleteMain frees the buffer that GetRollCS points into.
  std::string folder = roll->GetRollCS();
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(ZYLRoll::CreateMain(), roll);
  // Only raises the counter; the folders stay until DeleteMain.
  roll->SessionEnd();
  EXPECT_EQ(roll->GetSessionEndCount(), 1);
  ZYLRoll::DeleteMain();
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_EQ(ZYLRoll::GetMain(), nullptr);
}

TEST(Roll, FoldersSetByTheCallerAreUsedAndLeftAlone) {
  ZYLRoll* roll = ZYLRoll::CreateMain();
  const std::string own = roll->GetRollCS();
  const std::filesystem::path mine = std::filesystem::temp_directory_path() / "zylroll_set_by_test";
  std::filesystem::create_directories(mine);
  EXPECT_EQ(std::string(roll->SetRollCS(mine.c_str())), mine.string());
  EXPECT_EQ(std::string(roll->SetRollWS(mine.c_str())), mine.string());
  EXPECT_EQ(std::string(roll->GetRollWS()), mine.string());
  // Null clears the set path, which uncovers the private folder kept since construction.
  EXPECT_EQ(std::string(roll->SetRollCS(nullptr)), own);
  ZYLRoll::DeleteMain();
  EXPECT_TRUE(std::filesystem::is_directory(mine));
  EXPECT_FALSE(std::filesystem::exists(own));
  // The roll removes only its private folders, so the test deletes this one.
  std::filesystem::remove_all(mine);
}

TEST(CommandSelector, PublishesActivations) {
  int count = 0;
  ZYLCommandSelector* selector = ZYLCommandSelector::GetCommandSelectorInstance();
  // The lambda captures count by reference, so it is unsubscribed before the test returns.
  ZYLCallback cookie = selector->GetCallbackManager()->AddCallback(
      ZYLNotifyActivated::ClassName(), [&](const char*, void*, ZYLNotification*, void*, ZYLCallback) { ++count; });
  selector->NotifyActivation();
  selector->NotifyActivation();
  EXPECT_EQ(count, 2);
  selector->GetCallbackManager()->RemoveCallback(cookie);
  ZYLCommandSelector::DeleteCommandSelectorInstance();
}

}  // namespace
