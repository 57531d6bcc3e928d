/*
 * Runs a state chart whose states, transitions, conditions, actions and filters belong to the
 * command. Start builds the graph once and Restart enters the initial state; after that,
 * valuations come in through AnalyseNotification, AgentValued or OfferToAgents, go through
 * Process, and let TryTransitions fire the first transition whose condition holds. While
 * _inTransition is set, valuations wait in _pending, so that the leave, action and enter steps are
 * over before the next one is looked at. Finish ends running sub-commands first, then this chart,
 * and reports to the father chart or to the engine.
 */
#include "ZYLStateCommand.h"

#include "ZYLMetaClass.h"
#include "ZYLStateEngine.h"

#include <algorithm>

ZYLImplementClass(ZYLStateCommand, ZYLCommand, ZYLImplementation, "ZYLNull", "CommandStateEngine");

namespace {

// Transitions fired one after the other without waiting for an event (states
// with no agent): past this many the chart stops where it is.
constexpr int kMaxChainedTransitions = 10000;

class MethodCondition : public ZYLStateCondition {
 public:
  MethodCondition(ZYLStateMethod iMethod, void* iData, bool iNegate) : _method(iMethod), _data(iData), _negate(iNegate) {}
  int Evaluate(ZYLStateCommand* iCommand) override {
    // A missing method counts as false, so the plain condition fails and the negated one holds.
    // The comparison with _negate flips the answer: true with _negate set gives 0, false with it
    // set gives 1.
    const bool value = _method && (iCommand->*_method)(_data) != 0;
    return (value != _negate) ? 1 : 0;
  }

 private:
  ZYLStateMethod _method;
  void* _data;
  bool _negate;
};

class NotConditionImpl : public ZYLStateCondition {
 public:
  explicit NotConditionImpl(ZYLStateCondition* iInner) : _inner(iInner) {}
  // A null inner condition counts as false, so its negation answers 1.
  int Evaluate(ZYLStateCommand* iCommand) override { return _inner && _inner->Evaluate(iCommand) ? 0 : 1; }

 private:
  ZYLStateCondition* _inner;
};

class AndConditionImpl : public ZYLStateCondition {
 public:
  AndConditionImpl(ZYLStateCondition* iFirst, ZYLStateCondition* iSecond) : _first(iFirst), _second(iSecond) {}
  int Evaluate(ZYLStateCommand* iCommand) override {
    // A null side counts as true. The second condition is not evaluated when the first fails, so
    // it must not be relied on for side effects.
    return (!_first || _first->Evaluate(iCommand)) && (!_second || _second->Evaluate(iCommand)) ? 1 : 0;
  }

 private:
  ZYLStateCondition* _first;
  ZYLStateCondition* _second;
};

// Conditions on an agent: the agent is forgotten when it dies.
class AgentCondition : public ZYLStateCondition {
 public:
  explicit AgentCondition(ZYLCommand* iAgent) : _agent(iAgent) {}
  // Called through ForgetAgent. The condition itself stays in its transitions and answers 0 from
  // then on.
  void Forget(ZYLCommand* iAgent) {
    if (_agent == iAgent) _agent = nullptr;
  }

 protected:
  ZYLCommand* _agent;
};

// Tells whether an agent has its value. A dialog agent answers for itself; any other command, such
// as a sub-command, counts as set once it is in the command's list of ended sub-commands. That
// list is read through a pointer into the command, so the condition must not outlive it.
class OutputSetCondition : public AgentCondition {
 public:
  OutputSetCondition(ZYLCommand* iAgent, const std::vector<ZYLCommand*>* iEnded)
      : AgentCondition(iAgent), _ended(iEnded) {}
  int Evaluate(ZYLStateCommand*) override {
    if (!_agent) return 0;
    if (auto* agent = dynamic_cast<ZYLDialogAgent*>(_agent)) return agent->IsOutputSet();
    return std::find(_ended->begin(), _ended->end(), _agent) != _ended->end() ? 1 : 0;
  }

 private:
  const std::vector<ZYLCommand*>* _ended;
};

// Holds when the given agent is the one whose valuation is being handled and, if a class was
// given, when the command's last notification is of that class or derives from it. _last is the
// address of the command's _lastAgent, so each evaluation sees the present agent and not the one
// known when the graph was built.
class LastModifiedCondition : public AgentCondition {
 public:
  LastModifiedCondition(ZYLDialogAgent* iAgent, const char* iClass, ZYLDialogAgent* const* iLast)
      : AgentCondition(iAgent), _class(iClass ? iClass : ""), _last(iLast) {}
  int Evaluate(ZYLStateCommand* iCommand) override {
    if (!_agent || *_last != _agent) return 0;
    if (_class.empty()) return 1;
    ZYLNotification* last = iCommand->GetLastNotification();
    return last && last->IsAKindOf(_class.c_str()) ? 1 : 0;
  }

 private:
  std::string _class;
  ZYLDialogAgent* const* _last;
};

class MethodAction : public ZYLDiaAction {
 public:
  MethodAction(ZYLStateMethod iMethod, void* iData) : _method(iMethod), _data(iData) {}
  // No method counts as a completed action, so it cannot hold back a transition.
  int Run(ZYLStateCommand* iCommand) override { return _method ? (iCommand->*_method)(_data) : 1; }

 private:
  ZYLStateMethod _method;
  void* _data;
};

class AndActionImpl : public ZYLDiaAction {
 public:
  AndActionImpl(ZYLDiaAction* iFirst, ZYLDiaAction* iSecond) : _first(iFirst), _second(iSecond) {}
  // Both actions run even when the first answers 0, unlike the two sides of AndConditionImpl.
  // Answers of 0 and 1 give 0, which TryTransitions may treat as a refusal.
  int Run(ZYLStateCommand* iCommand) override {
    int a = _first ? _first->Run(iCommand) : 1;
    int b = _second ? _second->Run(iCommand) : 1;
    return a && b ? 1 : 0;
  }

 private:
  ZYLDiaAction* _first;
  ZYLDiaAction* _second;
};

}  // namespace

// ---------------------------------------------------------------------------
// States and transitions.
// ---------------------------------------------------------------------------

ZYLDialogTransition::ZYLDialogTransition(ZYLDialogState* iFrom, ZYLDialogState* iTo, ZYLStateCondition* iCondition,
                                         ZYLDiaAction* iAction)
    : _to(iTo), _condition(iCondition), _action(iAction) {
  AddInitialState(iFrom);
}

ZYLDialogTransition* ZYLDialogTransition::AddInitialState(ZYLDialogState* iState) {
  // The order in a state's list is the order of trial, so a transition added earlier wins when
  // several conditions hold. One transition may serve several source states, but is listed once in
  // each.
  if (iState && std::find(iState->_transitions.begin(), iState->_transitions.end(), this) == iState->_transitions.end())
    iState->_transitions.push_back(this);
  return this;
}

ZYLDialogState::ZYLDialogState(ZYLStateCommand* iCommand, const ZYLString& iName) : _command(iCommand), _name(iName) {}

void ZYLDialogState::AddDialogAgent(ZYLCommand* iAgent) {
  if (!iAgent || iAgent == _command) return;
  if (std::find(_agents.begin(), _agents.end(), iAgent) != _agents.end()) return;
  _agents.push_back(iAgent);
  // The father link is what GetStateCommand reads, so without it the agent's valuations would not
  // reach this chart.
  if (iAgent->GetFather() != _command) iAgent->SetFather(_command);
}

void ZYLDialogState::RemoveDialogAgent(ZYLCommand* iAgent) {
  _agents.erase(std::remove(_agents.begin(), _agents.end(), iAgent), _agents.end());
}

// ---------------------------------------------------------------------------
// The command.
// ---------------------------------------------------------------------------

ZYLStateCommand::ZYLStateCommand(const ZYLString& iName, ZYLDlgEngBehavior iBehavior, int iMode)
    : ZYLCommand(nullptr, iName), _behavior(iBehavior), _mode(iMode) {}

ZYLStateCommand::~ZYLStateCommand() {
  // Agents and sub-commands outlive the chart (their owners delete them):
  // they stop pointing at it.
  for (ZYLCommand* child : std::vector<ZYLCommand*>(GetChildren().begin(), GetChildren().end()))
    child->SetFather(nullptr);
  if (auto* father = dynamic_cast<ZYLStateCommand*>(GetFather())) father->ForgetAgent(this);
}

void ZYLStateCommand::BuildGraph() {}

ZYLDialogState* ZYLStateCommand::NewState(const ZYLString& iName) {
  // Each state is allocated on its own, so pointers given out stay good when the container grows.
  _states.push_back(std::make_unique<ZYLDialogState>(this, iName));
  return _states.back().get();
}

ZYLDialogState* ZYLStateCommand::GetInitialState(const ZYLString& iName) {
  if (!_initial) _initial = NewState(iName);
  return _initial;
}

ZYLDialogState* ZYLStateCommand::AddDialogState(const ZYLString& iName) { return NewState(iName); }

ZYLDialogState* ZYLStateCommand::GetCancelState() {
  // Serves as a marker: TryTransitions compares a target with it and ends the chart without
  // entering it, so an enter action set on it does not run.
  if (!_cancel) _cancel = NewState("Cancel");
  return _cancel;
}

ZYLDialogTransition* ZYLStateCommand::AddTransition(ZYLDialogState* iFrom, ZYLDialogState* iTo,
                                                    ZYLStateCondition* iCondition, ZYLDiaAction* iAction) {
  _transitions.push_back(std::make_unique<ZYLDialogTransition>(iFrom, iTo, iCondition, iAction));
  return _transitions.back().get();
}

ZYLStateCondition* ZYLStateCommand::Condition(ZYLStateMethod iMethod, void* iData) {
  _conditions.push_back(std::make_unique<MethodCondition>(iMethod, iData, false));
  return _conditions.back().get();
}

ZYLStateCondition* ZYLStateCommand::NotCondition(ZYLStateMethod iMethod, void* iData) {
  _conditions.push_back(std::make_unique<MethodCondition>(iMethod, iData, true));
  return _conditions.back().get();
}

ZYLStateCondition* ZYLStateCommand::NotCondition(ZYLStateCondition* iCondition) {
  _conditions.push_back(std::make_unique<NotConditionImpl>(iCondition));
  return _conditions.back().get();
}

ZYLStateCondition* ZYLStateCommand::AndCondition(ZYLStateCondition* iFirst, ZYLStateCondition* iSecond) {
  _conditions.push_back(std::make_unique<AndConditionImpl>(iFirst, iSecond));
  return _conditions.back().get();
}

ZYLStateCondition* ZYLStateCommand::IsOutputSetCondition(ZYLCommand* iAgent) {
  _conditions.push_back(std::make_unique<OutputSetCondition>(iAgent, &_endedSubCommands));
  return _conditions.back().get();
}

ZYLStateCondition* ZYLStateCommand::IsLastModifiedAgentCondition(ZYLDialogAgent* iAgent, const char* iEventClass) {
  // Passes the address of _lastAgent, not its value, which is usually still null while the graph
  // is being built.
  _conditions.push_back(std::make_unique<LastModifiedCondition>(iAgent, iEventClass, &_lastAgent));
  return _conditions.back().get();
}

ZYLStateCondition* ZYLStateCommand::IsLastModifiedAgentCondition(ZYLDialogAgent* iAgent, ZYLNotification* iEvent) {
  return IsLastModifiedAgentCondition(iAgent, iEvent ? iEvent->IsA() : nullptr);
}

ZYLDiaAction* ZYLStateCommand::Action(ZYLStateMethod iMethod, ZYLStateMethod, ZYLStateMethod, void* iData) {
  _actions.push_back(std::make_unique<MethodAction>(iMethod, iData));
  return _actions.back().get();
}

ZYLDiaAction* ZYLStateCommand::AndAction(ZYLDiaAction* iFirst, ZYLDiaAction* iSecond) {
  _actions.push_back(std::make_unique<AndActionImpl>(iFirst, iSecond));
  return _actions.back().get();
}

ZYLAcquisitionFilter* ZYLStateCommand::Filter(ZYLAcquisitionFilter::Method iMethod, void* iData) {
  _filters.push_back(std::make_unique<ZYLAcquisitionFilter>(this, iMethod, iData));
  return _filters.back().get();
}

void ZYLStateCommand::AddCSOClient(ZYLDialogAgent* iAgent) {
  if (iAgent && std::find(_csoClients.begin(), _csoClients.end(), iAgent) == _csoClients.end())
    _csoClients.push_back(iAgent);
}

ZYLNotification* ZYLStateCommand::GetLastNotification() const { return static_cast<ZYLNotification*>(_last.Get()); }

const char* ZYLStateCommand::GetResourceFilename(int iLevel) const {
  const ZYLMetaClass* meta = GetMetaObject();
  for (int level = 0; meta && level < iLevel; ++level) meta = meta->GetMetaObjectOfBaseClass();
  return meta ? meta->IsA() : nullptr;
}

int ZYLStateCommand::Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  return ZYLCommand::Activate(iFromClient, iNotification);
}

int ZYLStateCommand::Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  return ZYLCommand::Desactivate(iFromClient, iNotification);
}

int ZYLStateCommand::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  return ZYLCommand::Cancel(iFromClient, iNotification);
}

void ZYLStateCommand::SetLast(ZYLNotification* iEvent) {
  // A null event keeps the previous notification, so the last agent can be newer than the last
  // event.
  if (iEvent) _last = iEvent;
}

int ZYLStateCommand::IsInCurrentState(const ZYLCommand* iAgent) const {
  if (!_running || !_current || !iAgent) return 0;
  const auto& agents = _current->GetAgents();
  return std::find(agents.begin(), agents.end(), iAgent) != agents.end() ? 1 : 0;
}

// Clears every place where this chart keeps a plain pointer to an agent. It is called from
// destructors, so the pointer is only compared and not used. A new member that stores agents needs
// its own line here.
void ZYLStateCommand::ForgetAgent(ZYLCommand* iAgent) {
  for (auto& state : _states) state->RemoveDialogAgent(iAgent);
  for (auto& condition : _conditions)
    if (auto* c = dynamic_cast<AgentCondition*>(condition.get())) c->Forget(iAgent);
  _csoClients.erase(std::remove(_csoClients.begin(), _csoClients.end(), iAgent), _csoClients.end());
  _endedSubCommands.erase(std::remove(_endedSubCommands.begin(), _endedSubCommands.end(), iAgent),
                          _endedSubCommands.end());
  _pending.erase(std::remove_if(_pending.begin(), _pending.end(), [iAgent](const Pending& p) { return p._agent == iAgent; }),
                 _pending.end());
  if (_lastAgent == iAgent) _lastAgent = nullptr;
}

void ZYLStateCommand::Start(int iResumption) {
  ZYLBaseUnknown_var keep(this);
  // Resuming needs a built graph and a current state. Finish clears _current, so Start(1) on a
  // chart that has ended begins afresh.
  const bool resume = iResumption && _built && _current;
  _running = true;
  _endType = -1;
  if (!resume) {
    // Taken before Activate, so that undoing on cancel also covers what Activate changed. A
    // resumed chart keeps its first mark.
    if (ZYLStateEngine::Hooks()._takeUndoMark) _undoMark = ZYLStateEngine::Hooks()._takeUndoMark();
  }
  auto activation = ZYLMake<ZYLStateActivateNotification>(resume ? 1 : 0);
  Activate(GetFather(), activation);
  if (!_running) return;  // ended from its Activate
  if (!_built) {
    // Built once, since a second BuildGraph would add the states and transitions again. It comes
    // after the first Activate, which can therefore prepare what the graph uses.
    _built = true;
    BuildGraph();
  }
  // A resumed chart stays in its state: agents keep their values and no enter action runs.
  if (resume) return;
  if (!_initial) {
    Finish(ZYLStateEndOK);
    return;
  }
  Restart();
  // Offered only after the initial state is entered, because OfferToAgents looks at the agents of
  // the current state.
  if (_running && !_csoClients.empty() && ZYLStateEngine::Hooks()._offerSelection)
    ZYLStateEngine::Hooks()._offerSelection(this);
}

void ZYLStateCommand::Restart() {
  // Resets the agents of all states, not just the initial one; a value left from the previous
  // round could otherwise satisfy a later state at once.
  for (auto& state : _states)
    for (ZYLCommand* agent : state->GetAgents())
      if (auto* dialogAgent = dynamic_cast<ZYLDialogAgent*>(agent)) dialogAgent->InitializeAcquisition();
  _endedSubCommands.clear();
  _lastAgent = nullptr;
  _pending.clear();
  // Set around the entry so that valuations raised by the enter action or by a starting
  // sub-command are queued.
  _inTransition = true;
  EnterState(_initial);
  _inTransition = false;
  // With agents and nothing queued the chart waits for an event. Otherwise it tries at once, with
  // the oldest queued valuation as the last event if there is one.
  if (_running && _current && (_current->GetAgents().empty() || !_pending.empty())) {
    if (!_pending.empty()) {
      Pending next = std::move(_pending.front());
      _pending.erase(_pending.begin());
      SetLast(static_cast<ZYLNotification*>(next._event.Get()));
      _lastAgent = dynamic_cast<ZYLDialogAgent*>(next._agent);
    }
    TryTransitions();
  }
}

void ZYLStateCommand::EnterState(ZYLDialogState* iState) {
  _current = iState;
  if (ZYLDiaAction* enter = iState->GetEnterAction()) enter->Run(this);
  // The enter action may have ended the chart or moved it elsewhere; the sub-commands of this
  // state must then not start.
  if (!_running || _current != iState) return;
  // The conditions and the size are read again on each pass, since starting a sub-command can end
  // the chart or change the list of agents.
  for (size_t i = 0; _running && _current == iState && i < iState->GetAgents().size(); ++i) {
    if (auto* sub = dynamic_cast<ZYLStateCommand*>(iState->GetAgents()[i])) {
      // Forgets an earlier end of the same sub-command; if the state is entered again,
      // IsOutputSetCondition must wait for the new run. This has to precede Start, in which the
      // sub-command may already end.
      _endedSubCommands.erase(std::remove(_endedSubCommands.begin(), _endedSubCommands.end(), sub),
                              _endedSubCommands.end());
      sub->Start(0);
    }
  }
}

// Fires transitions until the chart has to wait. With A and C holding agents and B none, valuing
// A's agent moves A to B, the second pass moves B to C, and the loop returns because C has an
// agent.
void ZYLStateCommand::TryTransitions() {
  for (int chained = 0; _running && _current && chained < kMaxChainedTransitions; ++chained) {
    ZYLDialogState* from = _current;
    ZYLDialogTransition* fired = nullptr;
    // By index: conditions may add transitions (no copy, no allocation).
    for (size_t i = 0; i < from->GetTransitions().size(); ++i) {
      ZYLDialogTransition* t = from->GetTransitions()[i];
      // A transition without a condition fires at once, so the ones listed after it in the same
      // state are not reached.
      if (!t->GetCondition() || t->GetCondition()->Evaluate(this)) {
        fired = t;
        break;
      }
      if (!_running || _current != from) return;  // a condition ended or moved the chart
    }
    if (!fired) return;
    // Set only now: conditions are evaluated outside the transition, while valuations from the
    // leave action onwards are queued.
    _inTransition = true;
    if (ZYLDiaAction* leave = from->GetLeaveAction()) leave->Run(this);
    // The action is skipped if the leave action ended the chart, and a transition without an
    // action counts as completed.
    const int completed = _running && fired->GetAction() ? fired->GetAction()->Run(this) : 1;
    if (!_running) {
      _inTransition = false;
      return;
    }
    // A refusal counts only with _actionVeto set and in a state that has agents to wait for; a
    // state without any would have nothing to set off another try. The leave action has already
    // run by then, and the enter action is not run again.
    if (_actionVeto && !completed && !from->GetAgents().empty()) {
      // Refused by its action: the chart stays where it was, waiting.
      _inTransition = false;
      if (_pending.empty()) return;
      Pending next = std::move(_pending.front());
      _pending.erase(_pending.begin());
      SetLast(static_cast<ZYLNotification*>(next._event.Get()));
      _lastAgent = dynamic_cast<ZYLDialogAgent*>(next._agent);
      continue;
    }
    ZYLDialogState* target = fired->GetTarget();
    // A null target means the end of the chart: it restarts in repeat mode, otherwise it finishes
    // with OK.
    if (!target) {
      _inTransition = false;
      // A chart whose initial state waits for nothing would spin: it ends.
      if (_repeat && _initial && !_initial->GetAgents().empty())
        Restart();
      else
        Finish(ZYLStateEndOK);
      return;
    }
    if (target == _cancel) {
      _inTransition = false;
      Finish(ZYLStateEndCancel);
      return;
    }
    EnterState(target);
    _inTransition = false;
    // Valuations raised during the transition come first; a state with no
    // agent moves on at once; otherwise the chart waits for an event.
    if (!_pending.empty()) {
      Pending next = std::move(_pending.front());
      _pending.erase(_pending.begin());
      SetLast(static_cast<ZYLNotification*>(next._event.Get()));
      _lastAgent = dynamic_cast<ZYLDialogAgent*>(next._agent);
      continue;
    }
    if (!target->GetAgents().empty()) return;
  }
}

void ZYLStateCommand::Process(ZYLCommand* iAgent, ZYLNotification* iEvent) {
  if (!_running) return;
  if (_inTransition) {
    // The queue holds the event, which may otherwise be gone by the time the transition is over.
    _pending.push_back({iAgent, ZYLBaseUnknown_var(iEvent)});
    return;
  }
  // A transition can end the command and let its owner release it, while the loop below still
  // reads its members.
  ZYLBaseUnknown_var keep(this);
  SetLast(iEvent);
  _lastAgent = dynamic_cast<ZYLDialogAgent*>(iAgent);
  TryTransitions();
  // TryTransitions returns as soon as no condition holds, possibly with valuations still queued.
  // Each of them gets its own try here, oldest first.
  while (_running && !_inTransition && !_pending.empty()) {
    Pending next = std::move(_pending.front());
    _pending.erase(_pending.begin());
    SetLast(static_cast<ZYLNotification*>(next._event.Get()));
    _lastAgent = dynamic_cast<ZYLDialogAgent*>(next._agent);
    TryTransitions();
  }
}

void ZYLStateCommand::AgentValued(ZYLDialogAgent* iAgent, ZYLNotification* iEvent) {
  if (!iAgent) return;
  // Queued whatever state the agent is in, because the state is still changing. Outside a
  // transition, an agent that is not in the current state sets nothing off.
  if (_inTransition) {
    _pending.push_back({iAgent, ZYLBaseUnknown_var(iEvent)});
    return;
  }
  if (IsInCurrentState(iAgent)) Process(iAgent, iEvent);
}

int ZYLStateCommand::AnalyseNotification(ZYLCommand* iSender, ZYLNotification* iNotification) {
  if (!_running || !_current || !iNotification) return 0;
  ZYLBaseUnknown_var keep(this);
  if (dynamic_cast<ZYLStateAgentEndNotification*>(iNotification)) {
    auto* sub = dynamic_cast<ZYLStateCommand*>(iSender);
    if (sub && sub->GetFather() == this) {
      // Recorded once, and even when the sub-command is not in the current state, so that a later
      // IsOutputSetCondition can see the end. Only direct children count; the end of any other
      // command is offered to the agents below like any event.
      if (std::find(_endedSubCommands.begin(), _endedSubCommands.end(), sub) == _endedSubCommands.end())
        _endedSubCommands.push_back(sub);
      if (IsInCurrentState(sub)) Process(sub, iNotification);
      return 1;
    }
  }
  ZYLDialogState* state = _current;
  // The first agent that takes the event consumes it. The state is checked on each pass because
  // Accepts and Valuate are virtual and may move or end the chart.
  for (size_t i = 0; _running && _current == state && i < state->GetAgents().size(); ++i) {
    auto* dialogAgent = dynamic_cast<ZYLDialogAgent*>(state->GetAgents()[i]);
    if (!dialogAgent || !dialogAgent->IsArmed() || !dialogAgent->Accepts(iSender, iNotification)) continue;
    if (dialogAgent->Valuate(iNotification)) {
      Process(dialogAgent, iNotification);
      return 1;
    }
  }
  return 0;
}

// Goes down through running sub-commands to the innermost one. If a state has several running, the
// last in its list is followed; the depth limit ends the walk even if charts were nested in a
// circle.
ZYLStateCommand* ZYLStateCommand::GetActiveLeaf() {
  ZYLStateCommand* leaf = this;
  for (int depth = 0; depth < kMaxChainedTransitions; ++depth) {
    ZYLStateCommand* next = nullptr;
    if (leaf->_current)
      for (ZYLCommand* agent : leaf->_current->GetAgents())
        if (auto* sub = dynamic_cast<ZYLStateCommand*>(agent); sub && sub->_running) next = sub;
    if (!next) break;
    leaf = next;
  }
  return leaf;
}

int ZYLStateCommand::OfferToAgents(const std::function<bool(ZYLDialogAgent*)>& iTry, ZYLNotification* iEvent) {
  ZYLStateCommand* leaf = GetActiveLeaf();
  if (!leaf->_running || !leaf->_current) return 0;
  ZYLBaseUnknown_var keep(leaf);
  // Works on a copy, since iTry and Valuate may change the state's agents. iTry is asked only of
  // armed agents, and the offer ends with the first that is also valued.
  for (ZYLCommand* agent : std::vector<ZYLCommand*>(leaf->_current->GetAgents())) {
    auto* dialogAgent = dynamic_cast<ZYLDialogAgent*>(agent);
    if (!dialogAgent || !dialogAgent->IsArmed() || !iTry(dialogAgent)) continue;
    if (!dialogAgent->Valuate(iEvent)) continue;
    leaf->Process(dialogAgent, iEvent);
    return 1;
  }
  return 0;
}

void ZYLStateCommand::End(int iType, ZYLNotification* iEvent) {
  if (!_running) return;
  ZYLBaseUnknown_var keep(this);
  // Kept for Finish, which hands this event to Cancel instead of making one of its own.
  _interruptEvent = iEvent;
  Finish(iType);
}

void ZYLStateCommand::Finish(int iType) {
  if (!_running) return;
  ZYLBaseUnknown_var keep(this);
  // Cleared before anything else is called, so that an End or Finish coming back from a
  // sub-command, a hook or Cancel returns at once.
  _running = false;
  _endType = iType;
  _pending.clear();
  // Sub-commands still running under the current state end with it.
  if (_current)
    for (ZYLCommand* agent : std::vector<ZYLCommand*>(_current->GetAgents()))
      if (auto* sub = dynamic_cast<ZYLStateCommand*>(agent); sub && sub->_running) {
        // Silenced because this chart is already ending and needs no notice of it. Each
        // sub-command undoes to its own mark before this chart undoes to its earlier one.
        sub->_silent = true;
        sub->End(ZYLStateEndCancel, nullptr);
        sub->_silent = false;
      }
  // Only now, as the loop above needed the state to find the sub-commands.
  _current = nullptr;
  if (iType == ZYLStateEndCancel && _undoAtEnd && ZYLStateEngine::Hooks()._undoToMark)
    ZYLStateEngine::Hooks()._undoToMark(_undoMark);
  ZYLNotification* endEvent = static_cast<ZYLNotification*>(_interruptEvent.Get());
  // Holds the event made here until Cancel has returned.
  ZYLBaseUnknown_var made;
  if (!endEvent) {
    if (iType == ZYLStateEndCancel)
      made = ZYLMake<ZYLStateCancelNotification>(0);
    else
      made = ZYLMake<ZYLStateAgentEndNotification>(ZYLStateEndOK);
    endEvent = static_cast<ZYLNotification*>(made.Get());
  }
  Cancel(GetFather(), endEvent);
  // Dropped so that the next run does not end with this run's event.
  _interruptEvent = NULL_var;
  // Comes last, when the chart is fully stopped, since the father may react by starting it again.
  // A chart within another reports only to its father; the engine hears of the outermost one.
  if (auto* father = dynamic_cast<ZYLStateCommand*>(GetFather())) {
    if (!_silent) {
      auto end = ZYLMake<ZYLStateAgentEndNotification>(iType);
      SendNotification(father, end);
    }
  } else {
    ZYLStateEngine::CommandEnded(this);
  }
}
