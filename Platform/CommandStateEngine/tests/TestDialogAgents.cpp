// Which events value an agent: by class from one publisher or any, by an
// event object, from a publisher outside the command tree, and not after
// IgnoreOnNotify; a valued agent takes no more until re-armed unless it
// repeats.
#include "ZYLMetaClass.h"
#include "ZYLStateCommand.h"
#include "ZYLStateEngine.h"

#include <gtest/gtest.h>

class OkEvent : public ZYLNotification {
  ZYLDeclareClass;

 public:
  OkEvent() : ZYLNotification(0) {}
};
class ApplyEvent : public ZYLNotification {
  ZYLDeclareClass;

 public:
  ApplyEvent() : ZYLNotification(0) {}
};

ZYLImplementClass(OkEvent, ZYLNotification, ZYLImplementation, "ZYLNull", "CommandStateEngineTests");
ZYLImplementClass(ApplyEvent, ZYLNotification, ZYLImplementation, "ZYLNull", "CommandStateEngineTests");

namespace {

// One state holding the agent under test; the agent's valuations are counted
// by a transition back to the same state.
class OneAgentCommand : public ZYLStateCommand {
 public:
  explicit OneAgentCommand(ZYLDialogAgent* iAgent) : ZYLStateCommand("OneAgent"), _agent(iAgent) {}
  void BuildGraph() override {
    ZYLDialogState* s = GetInitialState("Wait");
    s->AddDialogAgent(_agent);
    AddTransition(s, s, nullptr, Action(&OneAgentCommand::Count));
  }
  ZYLBoolean Count(void*) {
    ++_fired;
    return ZYLTrue;
  }
  ZYLDialogAgent* _agent;
  int _fired = 0;
};

struct Case {
  const char* _name;
  int _rule;   // 0 class from the panel, 1 class from any, 2 event object from the panel, 3 ignored
  int _from;   // 0 the panel, 1 another widget
  int _event;  // 0 OK, 1 Apply
  int _fired;
};

}  // namespace

TEST(DialogAgents, AcceptedEventsByPublisherAndClass) {
  const Case cases[] = {
      {"class from panel, panel OK", 0, 0, 0, 1},  {"class from panel, other OK", 0, 1, 0, 0},
      {"class from panel, panel Apply", 0, 0, 1, 0}, {"class from any, other OK", 1, 1, 0, 1},
      {"object from panel, panel OK", 2, 0, 0, 1}, {"object from panel, panel Apply", 2, 0, 1, 0},
      {"ignored, panel OK", 3, 0, 0, 0},
  };
  for (const Case& k : cases) {
    auto* agent = new ZYLDialogAgent("Agent");
    ZYLHandler<ZYLDialogAgent> agentHeld(agent, ZYLAdopt);
    auto* command = new OneAgentCommand(agent);
    ZYLHandler<OneAgentCommand> held(command);
    ZYLCommand panel(command, "panel");
    ZYLCommand other(command, "other");
    auto ok = ZYLMake<OkEvent>();
    switch (k._rule) {
      case 0: agent->AcceptOnNotify(&panel, "OkEvent"); break;
      case 1: agent->AcceptOnNotify(nullptr, "OkEvent"); break;
      case 2: agent->AcceptOnNotify(&panel, ok.Get()); break;
      default:
        agent->AcceptOnNotify(&panel, "OkEvent");
        agent->IgnoreOnNotify(&panel, "OkEvent");
    }
    ZYLStateEngine::StartCommand(command);
    ZYLCommand& sender = k._from == 0 ? panel : other;
    if (k._event == 0)
      sender.SendNotification(command, ok);
    else
      sender.SendNotification(command, ZYLMake<ApplyEvent>());
    EXPECT_EQ(command->_fired, k._fired) << k._name;
    ZYLStateEngine::Reset();
  }
}

TEST(DialogAgents, AValuedAgentWaitsForReArmingUnlessItRepeats) {
  for (int repeat : {0, 1}) {
    auto* agent = new ZYLDialogAgent("Agent");
    ZYLHandler<ZYLDialogAgent> agentHeld(agent, ZYLAdopt);
    agent->AcceptOnNotify(nullptr, "OkEvent");
    agent->SetRepeatMode(repeat);
    auto* command = new OneAgentCommand(agent);
    ZYLHandler<OneAgentCommand> held(command);
    ZYLStateEngine::StartCommand(command);
    ZYLCommand panel(command, "panel");
    panel.SendNotification(command, ZYLMake<OkEvent>());
    panel.SendNotification(command, ZYLMake<OkEvent>());
    EXPECT_EQ(command->_fired, repeat ? 2 : 1) << repeat;
    agent->InitializeAcquisition();
    panel.SendNotification(command, ZYLMake<OkEvent>());
    EXPECT_EQ(command->_fired, repeat ? 3 : 2) << repeat;
    ZYLStateEngine::Reset();
  }
}

TEST(DialogAgents, APublisherOutsideTheTreeValuesThroughItsEvents) {
  auto* agent = new ZYLDialogAgent("Agent");
  ZYLHandler<ZYLDialogAgent> agentHeld(agent, ZYLAdopt);
  auto model = ZYLMake<ZYLEventSubscriber>();
  agent->AcceptOnNotify(model, "ModelChanged");
  agent->SetRepeatMode(1);
  auto* command = new OneAgentCommand(agent);
  ZYLHandler<OneAgentCommand> held(command);
  auto event = ZYLMake<OkEvent>();
  model->GetCallbackManager()->DispatchCallbacks("ModelChanged", event, model);
  EXPECT_EQ(command->_fired, 0);  // not started: nobody listens
  ZYLStateEngine::StartCommand(command);
  model->GetCallbackManager()->DispatchCallbacks("ModelChanged", event, model);
  model->GetCallbackManager()->DispatchCallbacks("Other", event, model);
  EXPECT_EQ(command->_fired, 1);
  EXPECT_EQ(agent->GetLastNotification(), event.Get());
  agent->IgnoreOnNotify(model, "ModelChanged");
  model->GetCallbackManager()->DispatchCallbacks("ModelChanged", event, model);
  EXPECT_EQ(command->_fired, 1);
  ZYLStateEngine::Reset();
}

// A command publisher values the agent wherever it sits, and each event
// once: a dialog on the main window by its subscription, a panel of the
// command's tree by the way up, and an event that comes both ways once.
TEST(DialogAgents, ACommandPublisherValuesOnceWhereverItSits) {
  struct Where {
    const char* _name;
    bool _inTree;
    bool _alsoSentUp;  // the event is also sent up to the state command
  };
  const Where cases[] = {
      {"dialog on the main window", false, false},
      {"panel of the command's tree", true, false},
      {"dialog on the main window, also sent up", false, true},
  };
  for (const Where& k : cases) {
    auto* agent = new ZYLDialogAgent("Agent");
    ZYLHandler<ZYLDialogAgent> agentHeld(agent, ZYLAdopt);
    agent->SetRepeatMode(1);
    auto* command = new OneAgentCommand(agent);
    ZYLHandler<OneAgentCommand> held(command);
    ZYLCommand window(nullptr, "window");
    ZYLCommand dialog(k._inTree ? static_cast<ZYLCommand*>(command) : &window, "dialog");
    agent->AcceptOnNotify(&dialog, "OkEvent");
    ZYLStateEngine::StartCommand(command);
    auto ok = ZYLMake<OkEvent>();
    dialog.PublishNotification(ok);
    if (k._alsoSentUp) dialog.SendNotification(command, ok);
    EXPECT_EQ(command->_fired, 1) << k._name;
    dialog.PublishNotification(ZYLMake<ApplyEvent>());
    EXPECT_EQ(command->_fired, 1) << k._name;
    agent->IgnoreOnNotify(&dialog, "OkEvent");
    dialog.PublishNotification(ZYLMake<OkEvent>());
    EXPECT_EQ(command->_fired, 1) << k._name;
    ZYLStateEngine::Reset();
  }
}
