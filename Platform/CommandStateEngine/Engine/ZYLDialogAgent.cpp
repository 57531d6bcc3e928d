/*
 * Decides which events value an agent and passes each valuation to the state command above it.
 * Rules added by AcceptOnNotify serve two routes: the state command asks Accepts and then Valuate
 * for events sent up the tree, while OnPublisherEvent values the agent straight from a
 * subscription. Both routes stop at an agent that is valued and does not repeat, until
 * InitializeAcquisition arms it again.
 */
#include "ZYLDialogAgent.h"

#include "ZYLMetaClass.h"
#include "ZYLNotification.h"
#include "ZYLStateCommand.h"

#include <algorithm>

ZYLImplementClass(ZYLDialogAgent, ZYLCommand, ZYLImplementation, "ZYLNull", "CommandStateEngine");

ZYLDialogAgent::ZYLDialogAgent(const ZYLString& iName, ZYLDlgEngBehavior iBehavior, int iMode)
    : ZYLCommand(nullptr, iName), _behavior(iBehavior), _mode(iMode) {}

ZYLDialogAgent::~ZYLDialogAgent() {
  // The state command keeps plain pointers to its agents in states, conditions and queues, so they
  // must go before this object does.
  if (ZYLStateCommand* command = GetStateCommand()) command->ForgetAgent(this);
}

ZYLStateCommand* ZYLDialogAgent::GetStateCommand() const { return dynamic_cast<ZYLStateCommand*>(GetFather()); }

void ZYLDialogAgent::AcceptOnNotify(ZYLBaseUnknown* iPublisher, const char* iEventClass) {
  if (!iEventClass) return;
  Rule rule{iPublisher, iEventClass, 0, dynamic_cast<ZYLCommand*>(iPublisher) != nullptr};
  // Without a publisher there is nothing to subscribe to: the cookie stays 0 and the rule works
  // through Accepts alone.
  if (iPublisher)
    rule._cookie = AddCallback(iPublisher, iEventClass, ZYLMethod(&ZYLDialogAgent::OnPublisherEvent), nullptr);
  _rules.push_back(std::move(rule));
}

void ZYLDialogAgent::AcceptOnNotify(ZYLBaseUnknown* iPublisher, ZYLNotification* iEvent) {
  if (iEvent) AcceptOnNotify(iPublisher, iEvent->IsA());
}

void ZYLDialogAgent::IgnoreOnNotify(ZYLBaseUnknown* iPublisher, const char* iEventClass) {
  if (!iEventClass) return;
  for (auto it = _rules.begin(); it != _rules.end();) {
    if (it->_publisher == iPublisher && it->_class == iEventClass) {
      if (it->_cookie) RemoveCallback(it->_publisher, it->_cookie);
      it = _rules.erase(it);
    } else {
      ++it;
    }
  }
}

void ZYLDialogAgent::IgnoreOnNotify(ZYLBaseUnknown* iPublisher, ZYLNotification* iEvent) {
  if (iEvent) IgnoreOnNotify(iPublisher, iEvent->IsA());
}

void ZYLDialogAgent::InitializeAcquisition() {
  _valued = false;
  _event = NULL_var;
}

void ZYLDialogAgent::SetValuation() {
  _valued = true;
  // _event is left as it was and the new notification goes to the command only, so after a reset
  // GetLastNotification on the agent still answers null.
  if (ZYLStateCommand* command = GetStateCommand()) {
    auto event = ZYLMake<ZYLStateValuationNotification>();
    command->AgentValued(this, event);
  }
}

ZYLNotification* ZYLDialogAgent::GetLastNotification() const {
  return static_cast<ZYLNotification*>(_event.Get());
}

const char* ZYLDialogAgent::GetValueType() const { return _event ? _event->IsA() : ""; }

const char* ZYLDialogAgent::GetResourceFilename(int iLevel) const {
  const ZYLMetaClass* meta = GetMetaObject();
  // Asking for more levels than there are base classes ends the walk on null, and null is
  // answered.
  for (int level = 0; meta && level < iLevel; ++level) meta = meta->GetMetaObjectOfBaseClass();
  return meta ? meta->IsA() : nullptr;
}

int ZYLDialogAgent::Accepts(ZYLCommand* iSender, ZYLNotification* iEvent) const {
  if (!iEvent || iEvent == _served.Get()) return 0;
  for (const Rule& rule : _rules) {
    if (rule._cookie && !rule._command) continue;  // served by the subscription
    if (rule._publisher && !(iSender && iSender->IsEqual(rule._publisher))) continue;
    if (iEvent->IsAKindOf(rule._class.c_str())) return 1;
  }
  return 0;
}

int ZYLDialogAgent::Valuate(ZYLNotification* iEvent) {
  if (!IsArmed()) return 0;
  _valued = true;
  _event = iEvent;
  OnModify();
  return 1;
}

void ZYLDialogAgent::OnPublisherEvent(const char*, void*, ZYLNotification* iNotification, void*,
                                      ZYLCallback iCallbackId) {
  ZYLStateCommand* command = GetStateCommand();
  if (!command || !IsArmed() || !command->IsInCurrentState(this)) return;
  // The cookie tells which rule fired, even when several rules name the same publisher.
  auto rule = std::find_if(_rules.begin(), _rules.end(), [iCallbackId](const Rule& r) { return r._cookie == iCallbackId; });
  if (rule == _rules.end()) return;
  const bool fromCommand = rule->_command;
  // A command of the state command's own tree sends its events up to it.
  if (fromCommand)
    for (ZYLCommand* c = dynamic_cast<ZYLCommand*>(rule->_publisher); c; c = c->GetFather())
      if (c == command) return;
  // Valuing may set off transitions that release this agent, so it is held until the call returns.
  ZYLBaseUnknown_var keep(this);
  if (!Valuate(iNotification)) return;
  // Held, so that the same event sent up to the state command is known.
  if (fromCommand) _served = iNotification;
  command->AgentValued(this, iNotification);
}
