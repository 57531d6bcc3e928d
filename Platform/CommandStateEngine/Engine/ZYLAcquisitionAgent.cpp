/*
 * Puts a candidate object before a command's filter method, keeping it on the agent only while the
 * filter runs, and drops the acquired value when the agent is reset.
 */
#include "ZYLAcquisitionAgent.h"

#include "ZYLMetaClass.h"
#include "ZYLStateCommand.h"

ZYLImplementClass(ZYLAcquisitionAgent, ZYLDialogAgent, ZYLImplementation, "ZYLNull", "CommandStateEngine");

int ZYLAcquisitionFilter::Test(ZYLDialogAgent* iAgent) const {
  // With no command or no method to ask, the candidate is accepted.
  if (!_command || !_method) return 1;
  return (_command->*_method)(iAgent, _data) ? 1 : 0;
}

ZYLAcquisitionAgent::ZYLAcquisitionAgent(const ZYLString& iName, ZYLDlgEngBehavior iBehavior, int iMode)
    : ZYLDialogAgent(iName, iBehavior, iMode) {}

ZYLAcquisitionAgent::~ZYLAcquisitionAgent() = default;

int ZYLAcquisitionAgent::TestCandidate(ZYLBaseUnknown* iCandidate) {
  if (!_filter) return 1;
  _candidate = iCandidate;
  // The destructor drops the candidate on return and on an exception alike, after the filter has
  // answered.
  struct Clear {
    ZYLBaseUnknown_var& _held;
    ~Clear() { _held = NULL_var; }
  } clear{_candidate};
  return _filter->Test(this);
}

void ZYLAcquisitionAgent::InitializeAcquisition() {
  ZYLDialogAgent::InitializeAcquisition();
  _value = NULL_var;
}

int ZYLAcquisitionAgent::OfferObject(ZYLBaseUnknown*, ZYLAcquisitionKind) { return 0; }
