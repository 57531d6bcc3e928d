// A dialog agent: a command that sits in states of a state command and is
// valued by events. An agent accepts events by class (IsAKindOf) from one
// publisher or, with a null publisher, from any sender:
// - from any sender, the event comes up the command tree to the state
//   command (SendNotification), which offers it to the agents of its current
//   state in insertion order;
// - from a given publisher, the agent also subscribes to the publisher's
//   events under the given name and is valued when one is dispatched: a
//   model dispatcher, a selection set, or a command outside the state
//   command's tree (a dialog whose father is the main window). A command of
//   the state command's tree is served by the way up alone, and an event that
//   valued the agent by subscription is not taken again when it is also
//   sent up to the state command.
// A valued agent keeps its value until InitializeAcquisition; while valued it
// takes no further event unless its repeat mode is 1.
//
// Behaviour words are stored as given (SetBehavior replaces the word); the
// bits ZYLDlgEngMultiAcquisition and ZYLDlgEngContextualMenu are read by the
// path agents.
//
// Lifetime: agents belong to whoever made them (usually the command, as
// members); an agent that dies leaves its command's states.
#ifndef ZYLDialogAgent_h
#define ZYLDialogAgent_h

#include "ZYLCommand.h"

#include <cstdint>
#include <string>
#include <vector>

using ZYLDlgEngBehavior = uint64_t;
inline constexpr ZYLDlgEngBehavior ZYLDlgEngMultiAcquisition = 0x40000;
inline constexpr ZYLDlgEngBehavior ZYLDlgEngContextualMenu = 0x4000000;

class ZYLStateCommand;

class ZYLDialogAgent : public ZYLCommand {
  ZYLDeclareClass;

 public:
  explicit ZYLDialogAgent(const ZYLString& iName = ZYLString(), ZYLDlgEngBehavior iBehavior = 0, int iMode = 0);
  ~ZYLDialogAgent() override;

  // Valued by events of class iEventClass (by an event object: its class)
  // from iPublisher (null: any sender).
  void AcceptOnNotify(ZYLBaseUnknown* iPublisher, const char* iEventClass);
  void AcceptOnNotify(ZYLBaseUnknown* iPublisher, ZYLNotification* iEvent);
  void IgnoreOnNotify(ZYLBaseUnknown* iPublisher, const char* iEventClass);
  void IgnoreOnNotify(ZYLBaseUnknown* iPublisher, ZYLNotification* iEvent);

  void SetBehavior(ZYLDlgEngBehavior iBehavior) { _behavior = iBehavior; }
  ZYLDlgEngBehavior GetBehavior() const { return _behavior; }
  void SetRepeatMode(int iRepeat) { _repeat = iRepeat; }
  int GetRepeatMode() const { return _repeat; }
  int GetCommandMode() const { return _mode; }
  void SetPrompt(const ZYLString& iPrompt) { _prompt = iPrompt; }
  const ZYLString& GetPrompt() const { return _prompt; }
  void SetVisibility(int iVisibility) { _visibility = iVisibility; }
  int GetVisibility() const { return _visibility; }

  // Empties the agent's value and re-arms it.
  virtual void InitializeAcquisition();
  // Marks the agent valued: its state tries its transitions at once (after
  // the transition in progress, when called inside one).
  virtual void SetValuation();
  int IsOutputSet() const { return _valued ? 1 : 0; }
  // The event that valued the agent (not counted), null while not valued.
  ZYLNotification* GetLastNotification() const;
  // The class name of the agent's value (the event's by default).
  virtual const char* GetValueType() const;
  // Called when the agent's value changes; nothing by default.
  virtual void OnModify() {}
  // Level 0: the agent's class name; level n: the name n classes up.
  virtual const char* GetResourceFilename(int iLevel = 0) const;

  // The engine's side: 1 when the event from iSender is one the agent takes.
  virtual int Accepts(ZYLCommand* iSender, ZYLNotification* iEvent) const;
  // Values the agent with the event (held); 0 when it takes none now
  // (already valued and not repeating).
  virtual int Valuate(ZYLNotification* iEvent);
  int IsArmed() const { return !_valued || _repeat; }
  // The state command that holds the agent (its father), or null.
  ZYLStateCommand* GetStateCommand() const;

 private:
  struct Rule {
    ZYLBaseUnknown* _publisher;
    std::string _class;
    ZYLCallback _cookie;
    bool _command;  // the publisher is a command
  };
  void OnPublisherEvent(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
                        ZYLCallback iCallbackId);
  std::vector<Rule> _rules;
  ZYLDlgEngBehavior _behavior;
  int _mode;
  int _repeat = 0;
  int _visibility = 0;
  bool _valued = false;
  ZYLBaseUnknown_var _event;
  ZYLBaseUnknown_var _served;  // the last event that valued the agent by subscription
  ZYLString _prompt;
};

#endif
