// State charts run for real: which transition fires, in which order actions
// run, how a chart ends, restarts, reports to its father, gives way to other
// commands, and survives deleting itself inside an action.
#include "ZYLApplication.h"
#include "ZYLStateCommand.h"
#include "ZYLStateEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// It has no ZYLDeclareClass of its own; the agents take it because they accept the base class
// name.
class PickEvent : public ZYLNotification {
 public:
  PickEvent() : ZYLNotification(0) {}
};

using Log = std::vector<std::string>;

// The fixture command: two states "First" (agent A) and "Second" (agent B);
// each test adds its transitions. Actions and conditions log their name.
class RecordingCommand : public ZYLStateCommand {
 public:
  // The log is not owned: it must outlive the command, which still writes to it when it is
  // cancelled or deactivated.
  explicit RecordingCommand(Log* ioLog, int iMode = ZYLCommandModeExclusive)
      : ZYLStateCommand("Recording", 0, iMode), _log(ioLog) {
    _a = new ZYLDialogAgent("A");
    _b = new ZYLDialogAgent("B");
    // A null publisher means any publisher, so the temporary widget made by Feed can value either
    // agent.
    _a->AcceptOnNotify(nullptr, "ZYLNotification");
    _b->AcceptOnNotify(nullptr, "ZYLNotification");
  }
  ~RecordingCommand() override {
    // Gives back the references that new created in the constructor.
    _a->Release();
    _b->Release();
  }
  void BuildGraph() override {
    _first = GetInitialState("First");
    _first->AddDialogAgent(_a);
    _second = AddDialogState("Second");
    _second->AddDialogAgent(_b);
    // Runs last, so that a test's function finds _first and _second set when it adds transitions
    // to them.
    if (_build) _build(*this);
  }
  int Activate(ZYLCommand* iFrom, ZYLNotification* iEvent) override {
    auto* activation = dynamic_cast<ZYLStateActivateNotification*>(iEvent);
    // Logged before the base call, so that whatever the base call sets off comes later in the log;
    // -1 marks an event of another class.
    _log->push_back("activate " + std::to_string(activation ? activation->GetType() : -1));
    return ZYLStateCommand::Activate(iFrom, iEvent);
  }
  int Desactivate(ZYLCommand* iFrom, ZYLNotification* iEvent) override {
    _log->push_back("desactivate");
    return ZYLStateCommand::Desactivate(iFrom, iEvent);
  }
  int Cancel(ZYLCommand* iFrom, ZYLNotification* iEvent) override {
    auto* cancel = dynamic_cast<ZYLStateCancelNotification*>(iEvent);
    // The tests tell three cases apart: "cancel 0" after the cancel state, "cancel 1" after an
    // interruption by another command, and "cancel end" when the event is no cancel notification,
    // as at a normal end.
    _log->push_back("cancel " + std::string(cancel ? std::to_string(cancel->GetType()) : "end"));
    return ZYLStateCommand::Cancel(iFrom, iEvent);
  }
  // Usable as an action or as a condition that holds; iText must point to a C string.
  ZYLBoolean Note(void* iText) {
    _log->push_back(static_cast<const char*>(iText));
    return ZYLTrue;
  }
  ZYLBoolean RaiseB(void*) {
    _b->SetValuation();  // B is in the target state
    // Logged after the valuation, so a chart that reacted at once would put its own steps before
    // "raise B".
    _log->push_back("raise B");
    return ZYLTrue;
  }
  ZYLBoolean Quit(void*) {
    RequestDelayedDestruction();
    // Uses a member after the destruction request, which is valid only because the destruction is
    // delayed.
    _log->push_back("quit");
    return ZYLTrue;
  }
  ZYLBoolean Refuse(void* iText) {
    _log->push_back(static_cast<const char*>(iText));
    return ZYLFalse;
  }
  // The cast only fits the void* parameter: Note reads the text and never writes it. The pointer
  // is kept for later, so callers pass string literals.
  ZYLStateCondition* Yes(const char* iName) { return Condition(&RecordingCommand::Note, const_cast<char*>(iName)); }
  ZYLStateCondition* No(const char* iName) { return Condition(&RecordingCommand::Refuse, const_cast<char*>(iName)); }
  ZYLDiaAction* Do(const char* iName) { return Action(&RecordingCommand::Note, const_cast<char*>(iName)); }

  // Sends an event to this command as a widget of it would.
  void Feed() {
    ZYLCommand widget(this, "widget");
    auto event = ZYLMake<PickEvent>();
    widget.SendNotification(this, event);
  }

  Log* _log;
  ZYLDialogAgent* _a;
  ZYLDialogAgent* _b;
  ZYLDialogState* _first = nullptr;
  ZYLDialogState* _second = nullptr;
  std::function<void(RecordingCommand&)> _build;
};

class StateCharts : public ::testing::Test {
 protected:
  // The engine's state is static and would carry over to the next test. TearDown runs before the
  // fixture's members are destroyed, so _log is still there for commands that the reset touches.
  void TearDown() override { ZYLStateEngine::Reset(); }
  // A started command, with a reference of the test's own.
  ZYLHandler<RecordingCommand> Start(std::function<void(RecordingCommand&)> iBuild,
                                     int iMode = ZYLCommandModeExclusive) {
    auto* command = new RecordingCommand(&_log, iMode);
    // Set before the start, because BuildGraph calls it; without it the chart would have its two
    // states but no transition.
    command->_build = std::move(iBuild);
    // Adds a reference rather than adopting the one from new, so that a test can still read the
    // end type and state once the engine has let the command go.
    ZYLHandler<RecordingCommand> held(command);
    ZYLStateEngine::StartCommand(command);
    return held;
  }
  Log _log;
};

}  // namespace

TEST_F(StateCharts, TheFirstTransitionThatHoldsFiresWithExitTransitionEntryOrder) {
  auto c = Start([](RecordingCommand& r) {
    r._first->SetLeaveAction(r.Do("exit First"));
    r._second->SetEnterAction(r.Do("enter Second"));
    r.AddTransition(r._first, r._second, r.No("test 1"), r.Do("never"));
    r.AddTransition(r._first, r._second, r.Yes("test 2"), r.Do("action 2"));
    r.AddTransition(r._first, nullptr, r.Yes("test 3"), r.Do("action 3"));
  });
  // Drops the activation logged by the start, so that the comparison covers the event alone.
  _log.clear();
  c->Feed();
  // "test 3" would hold too but is missing: the search stops at the first transition that holds,
  // in the order they were added.
  EXPECT_EQ(_log, (Log{"test 1", "test 2", "exit First", "action 2", "enter Second"}));
  EXPECT_STREQ(c->GetCurrentStateName(), "Second");
  EXPECT_EQ(c->_a->IsOutputSet(), 1);  // keeps its value
}

TEST_F(StateCharts, NullTargetRestartsWithRearmedAgentsOrEnds) {
  struct Case {
    int _repeat;
    int _endType;
    const char* _state;
    int _aValued;
  };
  // With repeat 1 the chart is back in First, A is unvalued and the end type is still -1. With
  // repeat 0 it ends OK, has no current state name, and A keeps its value.
  for (const Case& k : {Case{1, -1, "First", 0}, Case{0, ZYLStateEndOK, "", 1}}) {
    auto c = Start([&](RecordingCommand& r) {
      r.SetRepeatMode(k._repeat);
      r.AddTransition(r._first, nullptr, nullptr, r.Do("done"));
    });
    c->Feed();
    EXPECT_EQ(c->GetEndType(), k._endType) << k._repeat;
    EXPECT_STREQ(c->GetCurrentStateName(), k._state) << k._repeat;
    EXPECT_EQ(c->_a->IsOutputSet(), k._aValued) << k._repeat;
    EXPECT_EQ(c->IsRunning(), k._repeat);
  }
}

TEST_F(StateCharts, TheCancelStateEndsCancelled) {
  auto c = Start([](RecordingCommand& r) { r.AddTransition(r._first, r.GetCancelState(), nullptr, r.Do("to cancel")); });
  _log.clear();
  c->Feed();
  EXPECT_EQ(c->GetEndType(), ZYLStateEndCancel);
  // Type 0 sets this end apart from an interruption, which would log "cancel 1".
  EXPECT_EQ(_log, (Log{"to cancel", "cancel 0"}));
  EXPECT_EQ(ZYLStateEngine::GetCurrentCommand(), nullptr);
}

TEST_F(StateCharts, ASubCommandEndsOKOrCancelToItsFather) {
  for (int subEnd : {ZYLStateEndOK, ZYLStateEndCancel}) {
    // A log of its own keeps the sub-command's entries out of _log, whose last entry is checked
    // below for the father.
    Log subLog;
    auto* sub = new RecordingCommand(&subLog, ZYLCommandModeUndefined);
    // Adopts the reference from new, since this command is never given to StartCommand; it runs as
    // an agent of the father's second state.
    ZYLHandler<RecordingCommand> subHeld(sub, ZYLAdopt);
    sub->_build = [subEnd](RecordingCommand& r) {
      r.SetRepeatMode(0);
      r.AddTransition(r._first, subEnd == ZYLStateEndOK ? nullptr : r.GetCancelState());
    };
    auto c = Start([sub](RecordingCommand& r) {
      r._second->AddDialogAgent(sub);
      r.AddTransition(r._first, r._second);
      r.AddTransition(r._second, nullptr, r.IsOutputSetCondition(sub), r.Do("after sub"));
    });
    c->SetRepeatMode(0);
    // Moves the father to Second, and entering that state starts the sub-command.
    c->Feed();
    ASSERT_STREQ(c->GetCurrentStateName(), "Second");
    EXPECT_EQ(sub->IsRunning(), 1);
    sub->Feed();  // the sub-command's widget
    EXPECT_EQ(sub->GetEndType(), subEnd);
    auto* last = dynamic_cast<ZYLStateAgentEndNotification*>(c->GetLastNotification());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetType(), subEnd);
    // The father ends OK in both rounds: a cancelled sub-command also sets its output, so
    // IsOutputSetCondition holds either way. Only the type of the last notification tells the two
    // ends apart.
    EXPECT_EQ(c->GetEndType(), ZYLStateEndOK);
    EXPECT_EQ(_log.back(), "cancel end");
    // Needed in each round, while subLog and both commands still exist.
    ZYLStateEngine::Reset();
  }
}

TEST_F(StateCharts, AnExclusiveStartCancelsTheCurrentOneAndUndoesToItsMark) {
  int64_t undoneTo = -1;
  int64_t marks = 0;
  // Marks count up from 1, so the first command started gets 1 and a later mark would be higher.
  ZYLStateEngine::Hooks()._takeUndoMark = [&marks] { return ++marks; };
  ZYLStateEngine::Hooks()._undoToMark = [&undoneTo](int64_t iMark) { undoneTo = iMark; };
  auto first = Start([](RecordingCommand& r) { r.ExecuteUndoAtEnd(); });
  auto second = Start([](RecordingCommand&) {});
  EXPECT_EQ(first->GetEndType(), ZYLStateEndCancel);
  EXPECT_EQ(undoneTo, 1);  // the first command's own mark
  // Searched for rather than expected last, because both commands write to the same log.
  EXPECT_NE(std::find(_log.begin(), _log.end(), "cancel 1"), _log.end());
  EXPECT_EQ(ZYLStateEngine::GetCurrentCommand(), second.Get());
}

TEST_F(StateCharts, ASharedStartDeactivatesAndThenResumesTheCurrentOne) {
  // The event fed to the shared command below would also fire this transition, so staying in First
  // shows that the event did not reach this command.
  auto first = Start([](RecordingCommand& r) { r.AddTransition(r._first, r._second); });
  auto shared = Start([](RecordingCommand& r) { r.SetRepeatMode(0); r.AddTransition(r._first, nullptr); },
                      ZYLCommandModeShared);
  // The current command is deactivated before the shared one is activated; the last "activate 0"
  // belongs to the shared one.
  EXPECT_EQ(_log, (Log{"activate 0", "desactivate", "activate 0"}));
  shared->Feed();
  EXPECT_EQ(shared->GetEndType(), ZYLStateEndOK);
  EXPECT_EQ(_log.back(), "activate 1");
  EXPECT_EQ(first->IsRunning(), 1);
  EXPECT_STREQ(first->GetCurrentStateName(), "First");  // resumed where it was
  EXPECT_EQ(ZYLStateEngine::GetCurrentCommand(), first.Get());
}

TEST_F(StateCharts, AValuationRaisedInAnActionWaitsForTheTransition) {
  auto c = Start([](RecordingCommand& r) {
    r.AddTransition(r._first, r._second, nullptr, r.Action(&RecordingCommand::RaiseB));
    r._second->SetEnterAction(r.Do("enter Second"));
    r.AddTransition(r._second, nullptr, r.IsLastModifiedAgentCondition(r._b), r.Do("B fired"));
    r.SetRepeatMode(0);
  });
  _log.clear();
  c->Feed();
  // One event drives two transitions: B's valuation is held while Second is entered, then fires
  // the transition that ends the chart.
  EXPECT_EQ(_log, (Log{"raise B", "enter Second", "B fired", "cancel end"}));
  EXPECT_EQ(c->GetEndType(), ZYLStateEndOK);
}

TEST_F(StateCharts, ACommandDeletingItselfInAnActionLivesUntilThePump) {
  auto* command = new RecordingCommand(&_log);
  // Built by hand because Start would keep a reference, and the test needs the engine's to be the
  // only one.
  command->_build = [](RecordingCommand& r) {
    r.SetRepeatMode(0);
    r.AddTransition(r._first, nullptr, nullptr, r.Action(&RecordingCommand::Quit));
  };
  ZYLStateEngine::StartCommand(command);  // the engine holds the only reference
  command->Feed();
  EXPECT_EQ(_log.back(), "cancel end");  // it ran on after asking (ASan)
  EXPECT_EQ(ZYLApplication::GetPendingDestructionCount(), 1);
  // The command may be gone after this call, so only the application's count is read from here on.
  ZYLApplication::PumpPending();
  EXPECT_EQ(ZYLApplication::GetPendingDestructionCount(), 0);
}

// With the veto set, an action answering FALSE keeps the chart where it was
// and the re-armed agent is taken again; without it, answers are not read.
TEST_F(StateCharts, AnActionMayRefuseItsTransitionWhenTheVetoIsSet) {
  for (int veto : {1, 0}) {
    SCOPED_TRACE(veto);
    auto c = Start([veto](RecordingCommand& r) {
      r.SetActionVeto(veto);
      r.AddTransition(r._first, r._second, r.IsOutputSetCondition(r._a),
                      r.Action(&RecordingCommand::Refuse, const_cast<char*>("refuse")));
    });
    EXPECT_EQ(c->GetActionVeto(), veto);
    c->Feed();
    // The action answers FALSE in both rounds; without the veto the chart moves to Second all the
    // same.
    EXPECT_STREQ(c->GetCurrentStateName(), veto ? "First" : "Second");
    if (veto) {
      // The refused transition left A valued, and a valued agent takes no further event until it
      // is re-armed.
      c->_a->InitializeAcquisition();
      _log.clear();
      c->Feed();
      EXPECT_EQ(_log, (Log{"refuse"}));
      EXPECT_STREQ(c->GetCurrentStateName(), "First");
    }
    ZYLStateEngine::Reset();
  }
}

// A state that waits for nothing cannot keep a refused transition: it
// completes, so the chart never hangs there.
TEST_F(StateCharts, AVetoFromAStateWithoutAgentCompletes) {
  auto c = Start([](RecordingCommand& r) {
    r.SetActionVeto(1);
    r.SetRepeatMode(0);
    // With no agent to wait for, its unconditional transition is tried on entry, within the same
    // Feed.
    ZYLDialogState* bare = r.AddDialogState("Bare");
    r.AddTransition(r._first, bare, r.IsOutputSetCondition(r._a), r.Do("to bare"));
    r.AddTransition(bare, nullptr, nullptr, r.Action(&RecordingCommand::Refuse, const_cast<char*>("refuse")));
  });
  _log.clear();
  c->Feed();
  // The refusal is logged once and the chart then ends OK, so the transition is neither blocked
  // nor tried again.
  EXPECT_EQ(_log, (Log{"to bare", "refuse", "cancel end"}));
  EXPECT_EQ(c->GetEndType(), ZYLStateEndOK);
}
