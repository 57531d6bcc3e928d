/*
 * Runs a repeating cycle: a time-out fires LaunchCallBack, which only registers LaunchRoll on the
 * command selector's activation, and LaunchRoll does the work and arms the next time-out. The work
 * is the backup's Rollin when the session has a roll time, or a garbage pass when that time is
 * zero. _state tells the destructor what to undo: a positive value is the period of an armed
 * time-out, -1 a waiting callback, and -2 a roll under way.
 */
#include "ZYLSessionRollCmd.h"

#include "ZYLApplication.h"
#include "ZYLCommandSelector.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"

ZYLSessionRollCmd* ZYLSessionRollCmd::PtrRollCmd = nullptr;

namespace {
constexpr int32_t kGarbagePeriod = 300000;
}

ZYLSessionRollCmd::ZYLSessionRollCmd(ZYLApplication* iApplication, ZYLSession* iSession)
    : ZYLCommand(iApplication, nullptr), _session(iSession) {
  if (!iApplication || !iSession) {
    _state = 0;
    return;
  }
  int32_t period = iSession->GetRollTime();
  if (period == 0) period = kGarbagePeriod;
  Arm(period, iSession);
}

ZYLSessionRollCmd::~ZYLSessionRollCmd() {
  ZYLApplication* app = ZYLApplication::MainApplication();
  if (app && _session) {
    if (_state > 0)
      app->RemoveTimeOut(_state, this);
    else if (_state == -1 && _callback)
      ZYLCommandSelector::GetCommandSelectorInstance()->GetCallbackManager()->RemoveCallback(_callback);
  }
  if (PtrRollCmd == this) PtrRollCmd = nullptr;
}

void ZYLSessionRollCmd::Arm(int32_t iPeriod, ZYLSession* iSession) {
  _state = iPeriod;
  if (ZYLApplication* app = ZYLApplication::MainApplication())
    app->AddTimeOut(iPeriod, this, iSession, &ZYLSessionRollCmd::LaunchCallBack);
}

void ZYLSessionRollCmd::LaunchCallBack(ZYLCommand* iCommand, int, void* iData) {
  auto* roll = dynamic_cast<ZYLSessionRollCmd*>(iCommand);
  if (!roll) return;
  ZYLCommandSelector* selector = ZYLCommandSelector::GetCommandSelectorInstance();
  roll->_callback = roll->AddCallback(selector, ZYLNotifyActivated::ClassName(),
                                      ZYLMethod(&ZYLSessionRollCmd::LaunchRoll), iData);
  roll->_state = -1;
}

void ZYLSessionRollCmd::LaunchRoll(const char*, void* iPublisher, ZYLNotification*, void* iData,
                                   ZYLCallback iCallback) {
  // Dropped before the work, so one time-out leads to one roll even if the selector is activated
  // again meanwhile.
  RemoveCallback(static_cast<ZYLBaseUnknown*>(iPublisher), iCallback);
  _callback = 0;
  ZYLSession* session = ZYLSession::GetPtrSession();
  if (iData != session) {
    ZYLOMTrace(TraceRoll, "\n Probleme sur la donnee de retour");
    ZYLOMTrace(TraceRoll, "\n On contourne le probleme");
  }
  if (!session) return;
  int32_t period = session->GetRollTime();
  // With -2 the destructor takes neither removal branch; Arm puts the period back once the work is
  // done.
  _state = -2;
  if (period != 0) {
    if (ZYLIBackup_var backup = ZYLIBackup_var(session)) {
      ZYLOMTrace(TraceRoll, "\n ZYLIBackup recuperee sur la session ");
      backup->Rollin();
    } else {
      ZYLOMTrace(TraceRoll, "\n pas de ZYLIBackup sur la session : rien n'est fait ");
    }
  } else {
    session->ManageGarbage();
    period = kGarbagePeriod;
    ZYLOMTrace(TraceRoll, "\n On reprend la valeur par defaut. ");
  }
  _session = session;
  Arm(period, session);
}
