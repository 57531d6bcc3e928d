// The panel command: a mechanical state command whose states show a panel
// (GiveMyPanel) for a feature (GiveMyFeature) and take its OK, Apply and
// Cancel (the window's close too).
//
// Chart: GetInitialPanelState and AddPanelState make states that each hold
// the OK, Apply and Cancel agents and their transitions, added first so
// that they win over the concrete chart's: OK runs OkAction and ends the
// command when it answers true (else the state stays, OK re-armed), Apply runs
// ApplyAction and stays, Cancel goes to the cancel state. The agents take
// the panel's notifications from any sender: the panel forwards them to
// its command. The first panel state entered shows the panel; the end hides
// it.
//
// OkAction and ApplyAction update the feature (ZYLPrtUpdateCom) and answer
// false, the error shown in a message box, when the update fails.
//
// Cancel: at a cancelled end, undoes back to the mark taken at the
// activation of the outermost command running this one (its creation
// command in creation mode 1, itself in mode 0); an outermost command that
// undoes at its own cancelled end is left to do it. Editing (mode 0), the
// feature is then built again from its restored inputs.
//
// OK and Apply update the feature: the panel's changes went into its
// inputs, which made it out of date.
//
// Mode: the creation mode given at construction (GetMode): 1 under a
// creation command, 0 editing an existing feature.
#ifndef ZYLPrtPanelStateCmd_h
#define ZYLPrtPanelStateCmd_h

#include "ZYLDlgWidgets.h"
#include "ZYLISpecObject.h"
#include "ZYLMMUIStateCommand.h"

class ZYLError;

class ZYLPrtPanelStateCmd : public ZYLMMUIStateCommand {
  ZYLDeclareClass;

 public:
  ZYLPrtPanelStateCmd(const ZYLString& iName, ZYLDlgEngBehavior iBehavior, int iCommandMode, int iCreationMode);
  ~ZYLPrtPanelStateCmd() override;
  ZYLPrtPanelStateCmd(const ZYLPrtPanelStateCmd&) = delete;
  ZYLPrtPanelStateCmd& operator=(const ZYLPrtPanelStateCmd&) = delete;

  int GetMode() const { return _creationMode; }
  virtual ZYLBoolean OkAction(void* iData);
  virtual ZYLBoolean ApplyAction(void* iData);
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Cancel;
  virtual ZYLISpecObject_var GiveMyFeature() = 0;
  virtual ZYLDlgDialog* GiveMyPanel() = 0;

  // The agents of the panel's buttons (for the concrete commands' charts).
  ZYLDialogAgent* GetOKAgent() const { return _ok; }
  ZYLDialogAgent* GetApplyAgent() const { return _apply; }
  ZYLDialogAgent* GetCancelAgent() const { return _cancel; }

 protected:
  ZYLDialogState* GetInitialPanelState(const ZYLString& iName);
  ZYLDialogState* AddPanelState(const ZYLString& iName);
  // Updates the feature; false when the update raised (the error shown).
  ZYLBoolean UpdateFeature();

 private:
  ZYLDialogState* MakePanelState(ZYLDialogState* iState);
  ZYLBoolean CondOK(void* iData);
  ZYLBoolean ActApply(void* iData);
  ZYLBoolean ActShowPanel(void* iData);
  int _creationMode;
  ZYLDialogAgent* _ok;
  ZYLDialogAgent* _apply;
  ZYLDialogAgent* _cancel;
  ZYLDialogAgent* _close;
};

#endif
