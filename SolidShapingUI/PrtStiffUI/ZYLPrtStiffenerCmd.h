// The stiffener creation command: the user picks (or preselected) a sketch;
// a sketch that cannot carry a stiffener is reported ("PrtSketchInp1", 3,
// 4 or 6) and another awaited. A valid one makes the stiffener through the
// part factory with the factory's thickness, symmetry and sides (journaled
// "AddNewStiffener" while a macro is recorded) and runs the stiffener
// modify command on it. The command ends with the modify command: done
// after OK, cancelled after Cancel; a cancelled or interrupted end undoes
// back to the command's start. The current selection and highlighted set
// are left as they are.
//
// Lifetime: the command owns its modify command (destroyed later by the
// platform) and its profile agent.
#ifndef ZYLPrtStiffenerCmd_h
#define ZYLPrtStiffenerCmd_h

#include "ZYLFeatureImportAgent.h"
#include "ZYLPrtCreateCmd.h"
#include "ZYLPrtStiffenerModifyCmd.h"

class ZYLPrtStiffenerCmd : public ZYLPrtCreateCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtStiffenerCmd();
  ~ZYLPrtStiffenerCmd() override;
  ZYLPrtStiffenerCmd(const ZYLPrtStiffenerCmd&) = delete;
  ZYLPrtStiffenerCmd& operator=(const ZYLPrtStiffenerCmd&) = delete;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;

  ZYLPrtStiffenerModifyCmd* GetModifyCommand() const { return _modify; }
  ZYLISpecObject_var GetFeature() const { return _feature; }
  ZYLFeatureImportAgent* GetProfileAgent() const { return _profileAgent; }

 private:
  ZYLBoolean CheckProfile(void* iData);
  ZYLBoolean EndCondition(void* iData);
  ZYLBoolean FeaturePreview(void* iData);
  ZYLISpecObject_var _feature;
  ZYLFeatureImportAgent* _profileAgent;
  ZYLPrtStiffenerModifyCmd* _modify;
};

ZYLBaseUnknown* fctCreateZYLPrtStiffenerCmd();

#endif
