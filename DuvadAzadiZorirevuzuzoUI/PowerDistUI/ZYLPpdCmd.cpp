/*
 * Drives the power distribution panel from a one-state chart. The constructor makes the hidden
 * panel, BuildGraph makes the agents and ties their outputs to the chart actions, and the first
 * activation loads the settings and shows the panel. Selections and menu events loop on the single
 * state: the panel handles them, then their agent is re-initialised for the next one. Either
 * closing event saves the settings, hides the panel and leaves the chart. The methods share
 * _panel, which stays null when its construction fails.
 */
#include "ZYLPpdCmd.h"

#include "ZYLDictionary.h"
#include "ZYLMetaClass.h"
#include "ZYLPathElementAgent.h"
#include "ZYLPowerDistUtilsInputErr.h"
#include "ZYLPpdPanel.h"
#include "ZYLPpdUICallbacks.h"
#include "ZYLPpdUITrace.h"
#include "ZYLStateNotifications.h"

#include <new>

ZYLImplementClassNoCreate(ZYLPpdCmd, ZYLStateCommand, ZYLImplementation, "ZYLNull", "DuvadAzadiZorirevuzuzoUI");

// The nothrow form turns only a failed allocation of the command itself into null; an exception
// from the constructor still reaches the caller.
ZYLStateCommand* fctCreateZYLPpdCmd() { return new (std::nothrow) ZYLPpdCmd(); }
ZYLRegisterCreator(ZYLPpdCmd);

namespace {
using ZYLPpdCmdErr = ZYLPowerDistUtilsInputErr;
// Box kinds, paired with error ids in the tables passed to ZYLPpdShowInputError.
constexpr int ZYLPpdCmdErrorKind = 1;
constexpr int ZYLPpdCmdWarningKind = 2;
constexpr int ZYLPpdCmdFirstActivation = 0;
constexpr ZYLBoolean ZYLPpdCmdTrue = 1;

// Internal errors 0 and 1 are shown as errors; others go on.
void ZYLPpdCmdShowInternal(ZYLInternalError* iError) {
  // Ids of 2 and above leave here, so the table below needs entries for 0 and 1 alone.
  if (iError->GetId() > 1) iError->Throw(nullptr, 0);
  ZYLPpdShowInputError(iError, {{0, ZYLPpdCmdErrorKind}, {1, ZYLPpdCmdErrorKind}});
  iError->Flush();
}
}  // namespace

ZYLPpdCmd::ZYLPpdCmd() : ZYLStateCommand(ZYLString("EDSA Command"), 0, ZYLCommandModeExclusive) {
  ZYLPpdUITrace(1).TraPrint(1, "--> ZYLPpdCmd : Constructor\n");
  SetRepeatMode(0);
  // An internal error 0 or 1 while the panel is being made leaves _panel null but the command
  // alive, which is why the other methods test _panel before using it.
  ZYLTry {
    _panel = new ZYLPpdPanel(this);
    _panel->SetVisibility(ZYLDlgHide);
  }
  ZYLCatch(ZYLInternalError, e) { ZYLPpdCmdShowInternal(e); }
  ZYLEndTry
  ZYLPpdUITrace(1).TraPrint(1, "<-- ZYLPpdCmd : Constructor\n");
}

// Tests each pointer because the panel may have failed to construct, and BuildGraph may not have
// run or may have stopped partway.
ZYLPpdCmd::~ZYLPpdCmd() {
  ZYLPpdUITrace(1).TraPrint(1, "--> ZYLPpdCmd : Destructor\n");
  // The panel goes once, here: it asks for no delayed destruction of itself.
  for (ZYLCommand* owned : std::initializer_list<ZYLCommand*>{_panel, _closeAgent, _windowCloseAgent, _elementAgent,
                                                              _menuAgent, _endMenuAgent})
    if (owned) owned->Release();
  ZYLPpdUITrace(1).TraPrint(1, "<-- ZYLPpdCmd : Destructor\n");
}

void ZYLPpdCmd::BuildGraph() {
  ZYLPpdUITrace(2).TraPrint(1, "--> ZYLPpdCmd : BuildGraph\n");
  ZYLTry {
    _elementAgent = new ZYLPathElementAgent(ZYLString("AecObject"), "ZYLIPpdNavigate", ElementBehavior);
    _closeAgent = new ZYLDialogAgent(ZYLString("daOnClose"), 0, DialogAgentMode);
    _windowCloseAgent = new ZYLDialogAgent(ZYLString("daWndClose"), 0, DialogAgentMode);
    if (_panel) {
      // Without a panel the two closing agents still exist and join the state, but listen to
      // nothing.
      _closeAgent->AcceptOnNotify(_panel, _panel->GetDiaCANCELNotification());
      _windowCloseAgent->AcceptOnNotify(_panel, _panel->GetWindCloseNotification());
    }
    _menuAgent = new ZYLPathElementAgent(ZYLString("CtxMenuAgent"), "ZYLIPpdNavigate", MenuBehavior);
    _endMenuAgent = new ZYLPathElementAgent(ZYLString("EndCtxMenuAgent"));
    _endMenuAgent->AcceptOnNotify(nullptr, "ZYLEndContext");
    _initialState = GetInitialState(ZYLString("Select Element or Option"));
    if (_initialState) {
      for (ZYLCommand* agent : std::initializer_list<ZYLCommand*>{_elementAgent, _closeAgent, _windowCloseAgent,
                                                                  _menuAgent, _endMenuAgent})
        _initialState->AddDialogAgent(agent);
      // Transitions back to the same state keep the command running. Their condition is that the
      // agent's output is set, so each action re-initialises its agent once the panel has been
      // served.
      AddTransition(_initialState, _initialState, IsOutputSetCondition(_elementAgent),
                    Action(&ZYLPpdCmd::ActElemSelect));
      AddTransition(_initialState, _initialState, IsOutputSetCondition(_menuAgent), Action(&ZYLPpdCmd::ShowMenu));
      AddTransition(_initialState, _initialState, IsOutputSetCondition(_endMenuAgent), Action(&ZYLPpdCmd::DelMenu));
      // A null target leaves the chart, so Exit has no agent to re-initialise.
      AddTransition(_initialState, nullptr, IsOutputSetCondition(_closeAgent), Action(&ZYLPpdCmd::Exit));
      AddTransition(_initialState, nullptr, IsOutputSetCondition(_windowCloseAgent), Action(&ZYLPpdCmd::Exit));
    }
  }
  ZYLCatch(ZYLInternalError, e) { ZYLPpdCmdShowInternal(e); }
  ZYLEndTry
}

int ZYLPpdCmd::Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPpdUITrace(2).TraPrint(1, "--> ZYLPpdCmd : Activate\n");
  ZYLStateCommand::Activate(iFromClient, iNotification);
  auto* activation = dynamic_cast<ZYLStateActivateNotification*>(iNotification);
  // A null notification, or one of another class, counts as a first activation. Any other
  // activation type returns below, so the settings are not loaded again over what the panel holds.
  const int type = activation ? activation->GetType() : ZYLPpdCmdFirstActivation;
  if (type != ZYLPpdCmdFirstActivation || !_panel) return 0;
  ZYLTry {
    _panel->LoadEDSASettings();
    _panel->SetVisibility(ZYLDlgShow);
  }
  ZYLCatch(ZYLInputError, e) {
    ZYLPpdShowInputError(e, {{ZYLPpdCmdErr::UndefinedZYLEDSAPath, ZYLPpdCmdWarningKind},
                             {ZYLPpdCmdErr::UnableToLocateExe, ZYLPpdCmdWarningKind},
                             {ZYLPpdCmdErr::UndefinedJobFile, ZYLPpdCmdWarningKind},
                             {ZYLPpdCmdErr::InvalidInput, ZYLPpdCmdWarningKind}});
    e->Flush();
  }
  ZYLCatch(ZYLInternalError, e) { ZYLPpdCmdShowInternal(e); }
  ZYLEndTry
  return 0;
}

int ZYLPpdCmd::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPpdUITrace(2).TraPrint(1, "<-> ZYLPpdCmd : Cancel\n");
  return ZYLStateCommand::Cancel(iFromClient, iNotification);
}

ZYLBoolean ZYLPpdCmd::ActElemSelect(void*) {
  // The panel reads the selection from the agent, so this must come before InitializeAcquisition.
  if (_panel) _panel->ProcessSelect(_elementAgent);
  _elementAgent->InitializeAcquisition();
  return ZYLPpdCmdTrue;
}

ZYLBoolean ZYLPpdCmd::ShowMenu(void*) {
  if (_menuAgent && _panel) _panel->BldCtxMenu(_menuAgent);
  if (_menuAgent) _menuAgent->InitializeAcquisition();
  return ZYLPpdCmdTrue;
}

ZYLBoolean ZYLPpdCmd::DelMenu(void*) {
  if (_panel) _panel->DelCtxMenu();
  _endMenuAgent->InitializeAcquisition();
  return ZYLPpdCmdTrue;
}

ZYLBoolean ZYLPpdCmd::Exit(void*) {
  if (_panel) {
    _panel->SaveEDSASettings();
    _panel->SetVisibility(ZYLDlgHide);
  }
  return ZYLPpdCmdTrue;
}

// Hides before saving, the reverse of Exit, so the panel is already hidden should the saving raise
// an error.
int ZYLPpdCmd::CancelPpdCmd(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  if (_panel) {
    _panel->SetVisibility(ZYLDlgHide);
    _panel->SaveEDSASettings();
  }
  return 0;
}
