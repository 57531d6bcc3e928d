/*
 * Provides the base of creation commands, which undo their work when cancelled.
 */
#include "ZYLPrtCreateCmd.h"

#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLPrtCreateCmd, ZYLMMUIStateCommand, ZYLImplementation, "ZYLNull", "MechModelerUI");

ZYLPrtCreateCmd::ZYLPrtCreateCmd(int iCommandMode, const ZYLString& iName, ZYLDlgEngBehavior iBehavior)
    : ZYLMMUIStateCommand(iName, iBehavior, iCommandMode) {
  // Set at construction, so each derived creation command undoes at a cancelled end without asking
  // for it.
  ExecuteUndoAtEnd();
}

ZYLPrtCreateCmd::~ZYLPrtCreateCmd() = default;

int ZYLPrtCreateCmd::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  // Clears the highlighted and preselected sets whatever the end type, before the base class
  // handles the end.
  EmptySO();
  return ZYLMMUIStateCommand::Cancel(iFromClient, iNotification);
}
