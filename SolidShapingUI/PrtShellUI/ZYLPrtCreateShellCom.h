// The shell creation command: creates a shell of the part's solid with no
// face to remove and the part's stored thicknesses (inner 1.0, outer 0.0
// when none is stored; a stored 0.0 counts as none), journals the creation
// with the thicknesses the shell has when handed over, and runs the shell
// modify command on it. It ends with that command: done after OK,
// cancelled after Cancel (the creation undone); interrupted (by another
// exclusive command), it undoes its work at its end.
//
// Lifetime: the command owns its modify command (destroyed later by the
// platform).
#ifndef ZYLPrtCreateShellCom_h
#define ZYLPrtCreateShellCom_h

#include "ZYLPrtModifyShellCom.h"
#include "ZYLStateCommand.h"

class ZYLPrtCreateShellCom : public ZYLStateCommand {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateShellCom();
  ~ZYLPrtCreateShellCom() override;
  ZYLPrtCreateShellCom(const ZYLPrtCreateShellCom&) = delete;
  ZYLPrtCreateShellCom& operator=(const ZYLPrtCreateShellCom&) = delete;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Cancel;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;

  ZYLBoolean ActCreateShell(void* iData);
  ZYLBoolean EndCondition(void* iData);
  ZYLBoolean ActCancel(void* iData);

  ZYLPrtModifyShellCom* GetModifyCommand() const { return _modify; }
  ZYLISpecObject_var GetShell() const { return _shell; }

 private:
  ZYLISpecObject_var _shell;
  ZYLPrtModifyShellCom* _modify;
};

extern "C" ZYLBaseUnknown* fctCreateZYLPrtCreateShellCom(const ZYLString* iArgument);

// The end condition of the shell and thickness creations: the modify
// command ended cancelled (end type 1), or with no notification at all.
ZYLBoolean ZYLPrtEndedCancelled(ZYLStateCommand& iCommand);
// Their interruption: a cancel of type 1 undoes the command's work at its
// end.
void ZYLPrtUndoWhenInterrupted(ZYLStateCommand& iCommand, ZYLNotification* iNotification);

#endif
