#include "ZYLCkeParamFrame.h"

#include "ZYLExecLog.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"

#include <string>

namespace {
// The spinner takes any value a model holds.
constexpr double ZYLCkeFrameLimit = 1.0e7;
}  // namespace

ZYLImplementClassNoCreate(ZYLCkeParamFrame, ZYLDlgFrame, ZYLImplementation, "ZYLNull", "ParameterEditor");

ZYLCkeParamFrame::ZYLCkeParamFrame(ZYLCommand* iFather, const ZYLString& iName, const ZYLICkeParm_var& iParm,
                                   ZYLBaseUnknown* iPublisher, ZYLDlgStyle iStyle)
    : ZYLDlgFrame(iFather, iName, iStyle), _parm(iParm), _publisher(iPublisher) {
  const std::string spinnerName = std::string(iName.CastToCharPtr()) + "Spinner";
  _spinner = new ZYLDlgSpinner(this, spinnerName.c_str());
  _spinner->SetRange(-ZYLCkeFrameLimit, ZYLCkeFrameLimit, 0);
  _spinCookie = AddAnalyseNotificationCB(_spinner, _spinner->GetSpinnerModifyNotification(),
                                         ZYLCommandMethodOf(&ZYLCkeParamFrame::OnSpin), nullptr);
  if (ZYLIParmEvents_var events{_parm.Get()})
    _valueCookie = AddCallback(_parm.Get(), events->GetChangeValueEventName(),
                               ZYLMethod(&ZYLCkeParamFrame::OnValueChanged), nullptr);
  Refresh();
}

ZYLCkeParamFrame::~ZYLCkeParamFrame() {
  if (_spinCookie) RemoveAnalyseNotificationCB(_spinCookie);
  if (_valueCookie && _parm) RemoveCallback(_parm.Get(), _valueCookie);
  if (_spinner) _spinner->Release();
}

void ZYLCkeParamFrame::SetSensitivity(int iState) {
  ZYLDlgFrame::SetSensitivity(iState);
  if (_spinner) _spinner->SetSensitivity(iState);
}

void ZYLCkeParamFrame::Refresh() {
  ZYLIParmAsStored_var stored(_parm.Get());
  if (stored && _spinner) _spinner->SetCurrentValue(stored->GetValueStored(), 0);
}

void ZYLCkeParamFrame::OnSpin(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLIParmAsStored_var stored(_parm.Get());
  if (!stored || !_spinner) return;
  _writing = true;
  try {
    stored->SetValueStored(_spinner->GetCurrentValue());
  } catch (...) {
    _writing = false;
    Refresh();
    throw;
  }
  _writing = false;
}

void ZYLCkeParamFrame::OnValueChanged(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  if (!_writing) Refresh();
}

void ZYLCkeParamFrame::SaveInMacro(const ZYLICkeParm_var& iParm) { SaveInMacro(iParm, ZYLMOLengthName); }

void ZYLCkeParamFrame::SaveInMacro(const ZYLICkeParm_var& iParm, const char* iInterface) {
  ZYLIParmAsStored_var stored(iParm.Get());
  if (!stored || !iInterface) return;
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (!record) return;
  record->SetMethod("put_Value", 0);
  record->SetInterfaceName(iInterface);
  record->SetCalledObject(ZYLMOJournalObject(iParm.Get(), iInterface).Get());
  record->SetDoubleArgument(stored->GetValueStored(), 1);
  ZYLIExecLogEnv::InsertLogItem(record);
}
