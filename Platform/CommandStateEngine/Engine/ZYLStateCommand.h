// State-chart commands.
//
// A command builds its chart in BuildGraph, which runs at its first
// activation: states (GetInitialState, AddDialogState, GetCancelState), the
// agents and sub-commands each state holds (AddDialogAgent), entry and exit
// actions, and transitions with conditions and actions.
//
// Running: entering a state runs its entry action and starts its
// sub-commands. When an agent of the current state is valued (an event, a
// pick, SetValuation) or a sub-command of it ends, the state tries its
// transitions in insertion order; the first whose condition holds fires:
// the state's exit action, the transition's action, then the target's entry.
// A null target ends the command OK: with repeat mode 1 (the default) the
// chart restarts at its initial state with every agent re-armed, with 0 the
// command ends (also with 1 when the initial state holds no agent, which
// would restart for ever). Reaching the cancel state ends it cancelled. A state with no
// agent, or with an agent already valued, tries its transitions on entry.
// A valuation raised inside an action waits until that transition is done.
//
// Ending: a sub-command sends its father a ZYLStateAgentEndNotification
// (0 OK, 1 cancel) and is then that father's last notification; a command
// the engine started is released by the engine (delayed destruction).
// ExecuteUndoAtEnd makes a cancelled end undo back to the mark taken at the
// activation (ZYLStateEngine's undo hooks).
//
// Ownership: states, transitions, conditions and actions belong to the
// command. Agents and sub-commands belong to whoever made them; they become
// the command's children, and leave its states when they die.
#ifndef ZYLStateCommand_h
#define ZYLStateCommand_h

#include "ZYLAcquisitionAgent.h"
#include "ZYLDialogAgent.h"
#include "ZYLStateNotifications.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ZYLStateCommand;
class ZYLDialogState;
using ZYLStateMethod = ZYLBoolean (ZYLStateCommand::*)(void* iData);

// Command modes.
inline constexpr int ZYLCommandModeExclusive = 0;
inline constexpr int ZYLCommandModeShared = 1;
inline constexpr int ZYLCommandModeUndefined = 2;

// A condition of a transition.
class ZYLStateCondition {
 public:
  virtual ~ZYLStateCondition() = default;
  virtual int Evaluate(ZYLStateCommand* iCommand) = 0;
};

// An action of a transition or a state.
class ZYLDiaAction {
 public:
  virtual ~ZYLDiaAction() = default;
  virtual int Run(ZYLStateCommand* iCommand) = 0;
};

class ZYLDialogTransition {
 public:
  ZYLDialogTransition(ZYLDialogState* iFrom, ZYLDialogState* iTo, ZYLStateCondition* iCondition,
                      ZYLDiaAction* iAction);
  // A further source state of this transition.
  ZYLDialogTransition* AddInitialState(ZYLDialogState* iState);
  ZYLDialogState* GetTarget() const { return _to; }
  ZYLStateCondition* GetCondition() const { return _condition; }
  ZYLDiaAction* GetAction() const { return _action; }
  void SetCondition(ZYLStateCondition* iCondition) { _condition = iCondition; }
  void SetAction(ZYLDiaAction* iAction) { _action = iAction; }

 private:
  ZYLDialogTransition(const ZYLDialogTransition&) = delete;
  ZYLDialogTransition& operator=(const ZYLDialogTransition&) = delete;
  ZYLDialogState* _to;
  ZYLStateCondition* _condition;
  ZYLDiaAction* _action;
};

class ZYLDialogState {
 public:
  ZYLDialogState(ZYLStateCommand* iCommand, const ZYLString& iName);
  const char* GetName() const { return _name.CastToCharPtr(); }
  // Puts an agent or a sub-command in the state (once); it becomes a child
  // of the state's command.
  void AddDialogAgent(ZYLCommand* iAgent);
  void RemoveDialogAgent(ZYLCommand* iAgent);
  const std::vector<ZYLCommand*>& GetAgents() const { return _agents; }
  void SetEnterAction(ZYLDiaAction* iAction) { _enter = iAction; }
  void SetLeaveAction(ZYLDiaAction* iAction) { _leave = iAction; }
  ZYLDiaAction* GetEnterAction() const { return _enter; }
  ZYLDiaAction* GetLeaveAction() const { return _leave; }
  const std::vector<ZYLDialogTransition*>& GetTransitions() const { return _transitions; }

 private:
  friend class ZYLDialogTransition;
  friend class ZYLStateCommand;
  ZYLDialogState(const ZYLDialogState&) = delete;
  ZYLDialogState& operator=(const ZYLDialogState&) = delete;
  ZYLStateCommand* _command;
  ZYLString _name;
  std::vector<ZYLCommand*> _agents;
  std::vector<ZYLDialogTransition*> _transitions;
  ZYLDiaAction* _enter = nullptr;
  ZYLDiaAction* _leave = nullptr;
};

class ZYLStateCommand : public ZYLCommand {
  ZYLDeclareClass;

 public:
  // iBehavior: stored word; iMode: 0 exclusive, 1 shared, other undefined.
  explicit ZYLStateCommand(const ZYLString& iName = ZYLString(), ZYLDlgEngBehavior iBehavior = 0,
                           int iMode = ZYLCommandModeExclusive);
  ~ZYLStateCommand() override;

  virtual void BuildGraph();

  // Chart construction.
  ZYLDialogState* GetInitialState(const ZYLString& iName);
  ZYLDialogState* AddDialogState(const ZYLString& iName);
  ZYLDialogState* GetCancelState();
  ZYLDialogTransition* AddTransition(ZYLDialogState* iFrom, ZYLDialogState* iTo, ZYLStateCondition* iCondition = nullptr,
                                     ZYLDiaAction* iAction = nullptr);
  ZYLStateCondition* Condition(ZYLStateMethod iMethod, void* iData = nullptr);
  ZYLStateCondition* NotCondition(ZYLStateMethod iMethod, void* iData = nullptr);
  ZYLStateCondition* NotCondition(ZYLStateCondition* iCondition);
  ZYLStateCondition* AndCondition(ZYLStateCondition* iFirst, ZYLStateCondition* iSecond);
  // True once the agent is valued or the sub-command has ended.
  ZYLStateCondition* IsOutputSetCondition(ZYLCommand* iAgent);
  // True when the agent is the one valued last (by an event of that class,
  // or of the class of that event object, when given).
  ZYLStateCondition* IsLastModifiedAgentCondition(ZYLDialogAgent* iAgent, const char* iEventClass = nullptr);
  ZYLStateCondition* IsLastModifiedAgentCondition(ZYLDialogAgent* iAgent, ZYLNotification* iEvent);
  ZYLDiaAction* Action(ZYLStateMethod iMethod, ZYLStateMethod iUndo = nullptr, ZYLStateMethod iRedo = nullptr,
                       void* iData = nullptr);
  ZYLDiaAction* AndAction(ZYLDiaAction* iFirst, ZYLDiaAction* iSecond);
  // An acquisition filter calling a command method with the agent and datum.
  ZYLAcquisitionFilter* Filter(ZYLAcquisitionFilter::Method iMethod, void* iData = nullptr);
  template <class C>
  ZYLAcquisitionFilter* Filter(ZYLBoolean (C::*iMethod)(ZYLDialogAgent*, void*), void* iData = nullptr) {
    return Filter(static_cast<ZYLAcquisitionFilter::Method>(iMethod), iData);
  }
  // The same for methods of derived commands.
  template <class C>
  ZYLStateCondition* Condition(ZYLBoolean (C::*iMethod)(void*), void* iData = nullptr) {
    return Condition(static_cast<ZYLStateMethod>(iMethod), iData);
  }
  template <class C>
  ZYLStateCondition* NotCondition(ZYLBoolean (C::*iMethod)(void*), void* iData = nullptr) {
    return NotCondition(static_cast<ZYLStateMethod>(iMethod), iData);
  }
  template <class C>
  ZYLDiaAction* Action(ZYLBoolean (C::*iMethod)(void*), void* iData = nullptr) {
    return Action(static_cast<ZYLStateMethod>(iMethod), nullptr, nullptr, iData);
  }

  // With 1, a transition whose action answers FALSE does not complete: the
  // chart stays in the state it came from (whose exit action has run) and
  // waits for its agents again; from a state without agent, which could
  // wait for nothing, the transition completes. 0 (the default): actions'
  // answers are not read.
  void SetActionVeto(int iVeto) { _actionVeto = iVeto != 0; }
  int GetActionVeto() const { return _actionVeto ? 1 : 0; }
  void SetRepeatMode(int iRepeat) { _repeat = iRepeat; }
  int GetRepeatMode() const { return _repeat; }
  void SetBehavior(ZYLDlgEngBehavior iBehavior) { _behavior = iBehavior; }
  ZYLDlgEngBehavior GetBehavior() const { return _behavior; }
  int GetCommandMode() const { return _mode; }
  // A selection made before the command starts values that agent at once.
  void AddCSOClient(ZYLDialogAgent* iAgent);
  const std::vector<ZYLDialogAgent*>& GetCSOClients() const { return _csoClients; }
  // The last event received (not counted), null before any.
  ZYLNotification* GetLastNotification() const;
  // A cancelled end undoes back to the mark taken at the activation.
  void ExecuteUndoAtEnd() { _undoAtEnd = true; }
  // 1 once ExecuteUndoAtEnd was asked; the undo mark taken at the last
  // first activation (0 before any, or without an undo hook).
  int GetUndoAtEnd() const { return _undoAtEnd ? 1 : 0; }
  int64_t GetUndoMark() const { return _undoMark; }
  virtual const char* GetResourceFilename(int iLevel = 0) const;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLCommand::Activate;
  using ZYLCommand::Cancel;
  using ZYLCommand::Desactivate;

  // Observation.
  ZYLDialogState* GetCurrentState() const { return _current; }
  const char* GetCurrentStateName() const { return _current ? _current->GetName() : ""; }
  // -1 while not ended, else ZYLStateEndOK or ZYLStateEndCancel.
  int GetEndType() const { return _endType; }
  int IsRunning() const { return _running ? 1 : 0; }
  // The deepest running sub-command of the current state, or this command.
  ZYLStateCommand* GetActiveLeaf();
  // Offers something to the armed agents of the current state of the active
  // leaf, in insertion order; the first for which iTry answers true is valued
  // with iEvent and its state tries its transitions. 1 when one was.
  int OfferToAgents(const std::function<bool(ZYLDialogAgent*)>& iTry, ZYLNotification* iEvent);

  // The engine's side.
  int AnalyseNotification(ZYLCommand* iSender, ZYLNotification* iNotification) override;
  // An agent of this command was valued outside the tree route.
  void AgentValued(ZYLDialogAgent* iAgent, ZYLNotification* iEvent);
  // Starts the chart (first activation) or resumes it; iResumption 1 at a
  // resumption.
  void Start(int iResumption);
  // Ends the command (cancelled: iType 1) from outside, with iEvent passed
  // to Cancel.
  void End(int iType, ZYLNotification* iEvent);
  void ForgetAgent(ZYLCommand* iAgent);
  // 1 when the agent is in the current state of this running command.
  int IsInCurrentState(const ZYLCommand* iAgent) const;

 private:
  struct Pending {
    ZYLCommand* _agent;
    ZYLBaseUnknown_var _event;
  };
  void EnterState(ZYLDialogState* iState);
  void Restart();
  void Process(ZYLCommand* iAgent, ZYLNotification* iEvent);
  void TryTransitions();
  void Finish(int iType);
  void SetLast(ZYLNotification* iEvent);
  ZYLDialogState* NewState(const ZYLString& iName);

  std::vector<std::unique_ptr<ZYLDialogState>> _states;
  std::vector<std::unique_ptr<ZYLDialogTransition>> _transitions;
  std::vector<std::unique_ptr<ZYLStateCondition>> _conditions;
  std::vector<std::unique_ptr<ZYLDiaAction>> _actions;
  std::vector<std::unique_ptr<ZYLAcquisitionFilter>> _filters;
  std::vector<ZYLDialogAgent*> _csoClients;
  std::vector<ZYLCommand*> _endedSubCommands;
  std::vector<Pending> _pending;
  ZYLDialogState* _initial = nullptr;
  ZYLDialogState* _cancel = nullptr;
  ZYLDialogState* _current = nullptr;
  ZYLBaseUnknown_var _last;
  ZYLDialogAgent* _lastAgent = nullptr;
  ZYLDlgEngBehavior _behavior;
  int _mode;
  int _repeat = 1;
  int _endType = -1;
  bool _built = false;
  bool _running = false;
  bool _inTransition = false;
  bool _undoAtEnd = false;
  bool _actionVeto = false;
  bool _silent = false;  // ends without telling the father (the father is ending)
  int64_t _undoMark = 0;
  ZYLBaseUnknown_var _interruptEvent;
};

#endif
