// The rib and slot creation commands: each makes an empty rib or slot in
// the part at once (both limits "None", the start limit first) and runs the
// sweep modify command on it as its only agent; confirming the panel ends
// the command, cancelling it cancels the command, whose cancelled or
// interrupted end undoes back to its start. Without a part in the editor's
// UI-active path, or when the creation fails, the error is shown
// ("PrtInt3" for the missing part) and the command ends cancelled with
// nothing made. The modify command journals the creation when the sweep
// becomes complete.
//
// Lifetime: the command owns its modify command (destroyed later by the
// platform) and holds the sweep.
#ifndef ZYLPrtSweepCmd_h
#define ZYLPrtSweepCmd_h

#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLPrtCreateCmd.h"
#include "ZYLPrtSweepModifyCmd.h"

class ZYLPrtSweepCmd : public ZYLPrtCreateCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtSweepCmd();
  ~ZYLPrtSweepCmd() override;
  ZYLPrtSweepCmd(const ZYLPrtSweepCmd&) = delete;
  ZYLPrtSweepCmd& operator=(const ZYLPrtSweepCmd&) = delete;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;
  virtual ZYLISweep_var CreateSweep(ZYLISpecObject_var iPart) = 0;

  ZYLPrtSweepModifyCmd* GetModifyCommand() const { return _modify; }
  ZYLISweep_var GetSweep() const { return _sweep; }

 protected:
  void SetModifyCommand(ZYLPrtSweepModifyCmd* iModify) { _modify = iModify; }
  // The factory's sweep without inputs, both limits set to "None".
  ZYLISweep_var CreateThroughFactory(ZYLISpecObject_var& iPart, bool iSlot);

 private:
  ZYLBoolean EndCondition(void* iData);
  ZYLPrtSweepModifyCmd* _modify = nullptr;
  ZYLISweep_var _sweep;
};

class ZYLPrtRibCmd : public ZYLPrtSweepCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtRibCmd();
  ~ZYLPrtRibCmd() override;
  ZYLISweep_var CreateSweep(ZYLISpecObject_var iPart) override;
};

class ZYLPrtSlotCmd : public ZYLPrtSweepCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtSlotCmd();
  ~ZYLPrtSlotCmd() override;
  ZYLISweep_var CreateSweep(ZYLISpecObject_var iPart) override;
};

ZYLBaseUnknown* fctCreateZYLPrtRibCmd();
ZYLBaseUnknown* fctCreateZYLPrtSlotCmd();

#endif
