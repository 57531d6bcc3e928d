/*
 * Wraps a modify command in a one-state chart and ends the way that command ends.
 */
#include "ZYLPrtEditCmd.h"

#include "ZYLMetaClass.h"

ZYLImplementClassNoCreate(ZYLPrtEditCmd, ZYLMMUIStateCommand, ZYLImplementation, "ZYLNull", "MechModelerUI");

ZYLPrtEditCmd::ZYLPrtEditCmd(const ZYLISpecObject_var& iFeature, ZYLStateCommand* iModify)
    : ZYLMMUIStateCommand("Edit"), _feature(iFeature), _modify(iModify) {
  SetRepeatMode(0);
}

ZYLPrtEditCmd::~ZYLPrtEditCmd() = default;

void ZYLPrtEditCmd::BuildGraph() {
  ZYLDialogState* edit = GetInitialState("EditState");
  // With nothing to run, the unconditional transition leads straight to the cancel state.
  if (!_modify) {
    AddTransition(edit, GetCancelState());
    return;
  }
  edit->AddDialogAgent(_modify.Get());
  // Added before the general transition because earlier ones win; a cancelled modify command must
  // reach the cancel state rather than the normal end.
  AddTransition(edit, GetCancelState(), Condition(&ZYLPrtEditCmd::CondCancelled));
  // A null target state ends the command normally.
  AddTransition(edit, nullptr, IsOutputSetCondition(_modify.Get()));
}

ZYLBoolean ZYLPrtEditCmd::CondCancelled(void*) {
  return _modify && _modify->GetEndType() == ZYLStateEndCancel;
}
