/*
 * Runs a feature's panel through a state chart in which the same four agents serve every panel
 * state. By default OK and Apply both lead to UpdateFeature, whose failure refuses the OK but does
 * not affect Apply. A cancelled end goes through Cancel, which hides the panel and may undo the
 * model. The panel and the feature are asked for each time they are needed, and a null answer
 * skips the step that needed it.
 */
#include "ZYLPrtPanelStateCmd.h"

#include "ZYLFrmNotify.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtUpdateCom.h"
#include "ZYLStateEngine.h"

ZYLImplementClassNoCreate(ZYLPrtPanelStateCmd, ZYLMMUIStateCommand, ZYLImplementation, "ZYLNull", "MechModelerUI");

ZYLPrtPanelStateCmd::ZYLPrtPanelStateCmd(const ZYLString& iName, ZYLDlgEngBehavior iBehavior, int iCommandMode,
                                         int iCreationMode)
    : ZYLMMUIStateCommand(iName, iBehavior, iCommandMode),
      _creationMode(iCreationMode),
      _ok(new ZYLDialogAgent("PanelOK")),
      _apply(new ZYLDialogAgent("PanelApply")),
      _cancel(new ZYLDialogAgent("PanelCancel")),
      _close(new ZYLDialogAgent("PanelClose")) {
  _ok->AcceptOnNotify(nullptr, ZYLDlgDiaOKNotification::ClassName());
  _apply->AcceptOnNotify(nullptr, ZYLDlgDiaAPPLYNotification::ClassName());
  // Apply loops back to its own state, so its agent has to serve more than once; ActApply also
  // re-arms it after each use.
  _apply->SetRepeatMode(1);
  _cancel->AcceptOnNotify(nullptr, ZYLDlgDiaCANCELNotification::ClassName());
  _close->AcceptOnNotify(nullptr, ZYLDlgWindCloseNotification::ClassName());
}

ZYLPrtPanelStateCmd::~ZYLPrtPanelStateCmd() {
  // Gives back the reference the command has held on each agent since the constructor created it.
  for (ZYLDialogAgent* agent : {_ok, _apply, _cancel, _close}) agent->Release();
}

ZYLDialogState* ZYLPrtPanelStateCmd::GetInitialPanelState(const ZYLString& iName) {
  ZYLDialogState* state = MakePanelState(GetInitialState(iName));
  // Only the initial state shows the panel; states made with AddPanelState count on it being
  // visible already.
  state->SetEnterAction(Action(&ZYLPrtPanelStateCmd::ActShowPanel));
  return state;
}

ZYLDialogState* ZYLPrtPanelStateCmd::AddPanelState(const ZYLString& iName) {
  return MakePanelState(AddDialogState(iName));
}

ZYLDialogState* ZYLPrtPanelStateCmd::MakePanelState(ZYLDialogState* iState) {
  for (ZYLDialogAgent* agent : {_ok, _apply, _cancel, _close}) iState->AddDialogAgent(agent);
  // OK ends the command only when OkAction accepts: its answer is the
  // transition's condition, so a refusal keeps the state.
  AddTransition(iState, nullptr, AndCondition(IsOutputSetCondition(_ok), Condition(&ZYLPrtPanelStateCmd::CondOK)));
  // The work is done in the transition's action, not in its condition as for OK, so a failed
  // update cannot block it.
  AddTransition(iState, iState, IsOutputSetCondition(_apply), Action(&ZYLPrtPanelStateCmd::ActApply));
  AddTransition(iState, GetCancelState(), IsOutputSetCondition(_cancel));
  // Closing the window counts as a cancel, undo included.
  AddTransition(iState, GetCancelState(), IsOutputSetCondition(_close));
  return iState;
}

ZYLBoolean ZYLPrtPanelStateCmd::ActShowPanel(void*) {
  if (ZYLDlgDialog* panel = GiveMyPanel()) panel->SetVisibility(ZYLDlgShow);
  return 1;
}

ZYLBoolean ZYLPrtPanelStateCmd::CondOK(void* iData) {
  if (OkAction(iData)) return 1;
  // Refused: the command stays where it was, waiting for another answer.
  _ok->InitializeAcquisition();
  return 0;
}

ZYLBoolean ZYLPrtPanelStateCmd::ActApply(void* iData) {
  // The answer is not used: the command stays in its state whether or not the action succeeded.
  ApplyAction(iData);
  _apply->InitializeAcquisition();
  return 1;
}

ZYLBoolean ZYLPrtPanelStateCmd::UpdateFeature() {
  ZYLISpecObject_var feature = GiveMyFeature();
  // No feature counts as success, so OK can still end a command that has not made one.
  if (!feature) return 1;
  ZYLPrtUpdateCom update(feature);
  ZYLError* error = update.Run();
  // Run answers null on success. Otherwise the error belongs to this method, which releases it
  // once its message has been displayed.
  if (!error) return 1;
  ZYLHandler<ZYLFrmNotify> box(new ZYLFrmNotify(nullptr, "ZYLPrtUpdateError"), ZYLAdopt);
  box->DisplayBlocked(ZYLString(error->GetNLSMessage().ConvertToChar()), ZYLString("Update Error"));
  error->Release();
  return 0;
}

ZYLBoolean ZYLPrtPanelStateCmd::OkAction(void*) { return UpdateFeature(); }

ZYLBoolean ZYLPrtPanelStateCmd::ApplyAction(void*) {
  UpdateFeature();
  return 1;
}

int ZYLPrtPanelStateCmd::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  // The panel is hidden at every end, not only a cancelled one.
  if (ZYLDlgDialog* panel = GiveMyPanel()) panel->SetVisibility(ZYLDlgHide);
  if (GetEndType() == ZYLStateEndCancel) {
    // Climbs through the fathers as long as they are state commands. With no such father, this
    // command is the outermost and its own undo mark is used.
    ZYLStateCommand* outermost = this;
    while (auto* father = dynamic_cast<ZYLStateCommand*>(outermost->GetFather())) outermost = father;
    // An outermost command that undoes at its own end, such as a ZYLPrtCreateCmd, must not have
    // its changes undone here too. When no undo hook is installed, both the undo and the rebuild
    // that depends on it are skipped.
    if (!outermost->GetUndoAtEnd() && ZYLStateEngine::Hooks()._undoToMark) {
      ZYLStateEngine::Hooks()._undoToMark(outermost->GetUndoMark());
      // An edited feature has its inputs back: its result follows them
      // (an Apply may have built it from the edited ones).
      if (GetMode() == 0) UpdateFeature();
    }
  }
  return ZYLMMUIStateCommand::Cancel(iFromClient, iNotification);
}
