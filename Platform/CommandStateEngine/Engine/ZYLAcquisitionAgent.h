// An agent valued by an acquired object (a picked path, a set of paths)
// rather than by an event alone: the engine's base of the selection agents.
// A filter (ZYLStateCommand::Filter, a command method answering a boolean)
// may refuse a candidate: TestCandidate answers what the filter says (1 when
// there is no filter), with the candidate reachable through GetCandidate
// while the filter runs.
//
// Lifetime: the agent holds a reference on its value and on the candidate
// under test; the filter belongs to the command that made it.
#ifndef ZYLAcquisitionAgent_h
#define ZYLAcquisitionAgent_h

#include "ZYLDialogAgent.h"

class ZYLStateCommand;
class ZYLAcquisitionAgent;
class ZYLDlgContextualMenu;

// How an object is offered to acquisition agents (OfferObject).
enum ZYLAcquisitionKind {
  ZYLAcquisitionPick = 1,
  ZYLAcquisitionPreselect = 2,
  ZYLAcquisitionContextMenu = 3,
  ZYLAcquisitionSelection = 4,  // the current selection at a command's start
};

// A filter: calls a command method with the datum.
class ZYLAcquisitionFilter {
 public:
  using Method = ZYLBoolean (ZYLStateCommand::*)(ZYLDialogAgent* iAgent, void* iData);
  ZYLAcquisitionFilter(ZYLStateCommand* iCommand, Method iMethod, void* iData)
      : _command(iCommand), _method(iMethod), _data(iData) {}
  int Test(ZYLDialogAgent* iAgent) const;

 private:
  ZYLStateCommand* _command;
  Method _method;
  void* _data;
};

class ZYLAcquisitionAgent : public ZYLDialogAgent {
  ZYLDeclareClass;

 public:
  explicit ZYLAcquisitionAgent(const ZYLString& iName = ZYLString(), ZYLDlgEngBehavior iBehavior = 0, int iMode = 0);
  ~ZYLAcquisitionAgent() override;

  void SetFilter(ZYLAcquisitionFilter* iFilter) { _filter = iFilter; }
  ZYLAcquisitionFilter* GetFilter() const { return _filter; }
  // The value (not counted), null while none.
  ZYLBaseUnknown* GetValueObject() const { return _value.Get(); }
  // Sets the value (held) without valuing the agent.
  void SetValueObject(ZYLBaseUnknown* iValue) { _value = iValue; }
  // The object being tested by the filter (not counted), null outside a test.
  ZYLBaseUnknown* GetCandidate() const { return _candidate.Get(); }
  // 1 when the filter accepts the candidate (or there is no filter).
  int TestCandidate(ZYLBaseUnknown* iCandidate);
  void InitializeAcquisition() override;
  // An object the user acquires; 1 when the agent takes it as its value
  // (the engine then values it). None taken here.
  virtual int OfferObject(ZYLBaseUnknown* iObject, ZYLAcquisitionKind iKind);
  // The contextual menu of a context-menu acquisition, where its items go
  // (not counted: the menu belongs to whoever set it); null when none.
  ZYLDlgContextualMenu* GetContextualMenu() const { return _contextualMenu; }
  void SetContextualMenu(ZYLDlgContextualMenu* iMenu) { _contextualMenu = iMenu; }

 private:
  ZYLDlgContextualMenu* _contextualMenu = nullptr;
  ZYLAcquisitionFilter* _filter = nullptr;
  ZYLBaseUnknown_var _value;
  ZYLBaseUnknown_var _candidate;
};

#endif
