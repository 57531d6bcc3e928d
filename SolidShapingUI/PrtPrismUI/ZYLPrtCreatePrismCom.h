// The pad and pocket creation commands: the user picks (or preselected) a
// sketch; a sketch that cannot be extruded in the current body is reported
// ("PrtSketchInp1", 2, 4 or 6) and another is awaited; a valid one makes
// the feature through the part factory with its default limits and the
// part's remembered defaults, journals the creation while a macro is
// recorded, and runs the modify command on it. The command ends with the
// modify command: done after OK, cancelled after Cancel; a cancelled end
// (or a creation that failed) undoes back to the command's start, so no
// feature is left.
//
// ZYLPrtCreatePrismCom is abstract (CreatePrism); ZYLPrtCreatePadCom and
// ZYLPrtCreatePocketCom make pads and pockets. Commands are not copied.
//
// Lifetime: the command owns its modify command (destroyed later by the
// platform) and its sketch agent.
#ifndef ZYLPrtCreatePrismCom_h
#define ZYLPrtCreatePrismCom_h

#include "ZYLFeatureImportAgent.h"
#include "ZYLPrtCreateCmd.h"
#include "ZYLPrtModifyPrismCom.h"

class ZYLPrtCreatePrismCom : public ZYLPrtCreateCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtCreatePrismCom();
  ~ZYLPrtCreatePrismCom() override;
  ZYLPrtCreatePrismCom(const ZYLPrtCreatePrismCom&) = delete;
  ZYLPrtCreatePrismCom& operator=(const ZYLPrtCreatePrismCom&) = delete;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  void BuildGraph() override;
  virtual ZYLISpecObject_var CreatePrism(ZYLISpecObject_var& iPart, ZYLISpecObject_var& iSketch) = 0;

  ZYLPrtModifyPrismCom* GetModifyCommand() const { return _modify; }
  ZYLISpecObject_var GetFeature() const { return _feature; }
  ZYLFeatureImportAgent* GetSketchAgent() const { return _sketchAgent; }

 protected:
  void SetModifyCommand(ZYLPrtModifyPrismCom* iModify) { _modify = iModify; }
  // The journaled factory call shared by the pad and the pocket.
  ZYLISpecObject_var CreateThroughFactory(ZYLISpecObject_var& iPart, ZYLISpecObject_var& iSketch, bool iPocket);

 private:
  ZYLBoolean CondSketch(void* iData);
  ZYLBoolean CondCancel(void* iData);
  ZYLBoolean ActCreate(void* iData);
  ZYLPrtModifyPrismCom* _modify = nullptr;
  ZYLISpecObject_var _feature;
  ZYLFeatureImportAgent* _sketchAgent;
};

class ZYLPrtCreatePadCom : public ZYLPrtCreatePrismCom {
  ZYLDeclareClass;

 public:
  ZYLPrtCreatePadCom();
  ~ZYLPrtCreatePadCom() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLISpecObject_var CreatePrism(ZYLISpecObject_var& iPart, ZYLISpecObject_var& iSketch) override;
};

class ZYLPrtCreatePocketCom : public ZYLPrtCreatePrismCom {
  ZYLDeclareClass;

 public:
  ZYLPrtCreatePocketCom();
  ~ZYLPrtCreatePocketCom() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLISpecObject_var CreatePrism(ZYLISpecObject_var& iPart, ZYLISpecObject_var& iSketch) override;
};

ZYLBaseUnknown* fctCreateZYLPrtCreatePadCom();
ZYLBaseUnknown* fctCreateZYLPrtCreatePocketCom();

#endif
