// The chamfer creation command: creates a chamfer through the part factory
// with the part's stored defaults (mode 1, length 1 and angle 45 when none
// is stored), journals "AddNewChamfer" while a macro is recorded, and runs
// the chamfer modify command on it. The command ends with that command:
// done after OK, cancelled after Cancel.
//
// Lifetime: the command owns its modify command (destroyed later by the
// platform).
#ifndef ZYLPrtCreateChamferCommand_h
#define ZYLPrtCreateChamferCommand_h

#include "ZYLPrtCreateCmd.h"
#include "ZYLPrtModifyChamferCommand.h"

class ZYLPrtCreateChamferCommand : public ZYLPrtCreateCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateChamferCommand();
  ~ZYLPrtCreateChamferCommand() override;
  ZYLPrtCreateChamferCommand(const ZYLPrtCreateChamferCommand&) = delete;
  ZYLPrtCreateChamferCommand& operator=(const ZYLPrtCreateChamferCommand&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;
  ZYLBoolean ActCreateChamfer(void* iData);
  ZYLBoolean EndCondition(void* iData);

  ZYLPrtModifyChamferCommand* GetModifyCommand() const { return _modify; }
  ZYLISpecObject_var GetChamfer() const { return _chamfer; }

 private:
  ZYLPrtModifyChamferCommand* _modify;
  ZYLISpecObject_var _chamfer;
};

ZYLBaseUnknown* fctCreateZYLPrtCreateChamferCommand();

#endif
