// The shaft and groove creation commands: the user picks (or preselected) a
// sketch; a sketch without an axis is refused ("PrtRevolInp2") before its
// revolution test, which runs in first-feature mode in a body without a
// solid feature yet; a refused sketch is reported and another awaited. A
// valid one makes the feature through the part factory, journaled while a
// macro is recorded, applies the angles the last validated revolution of
// the part left (a stored 0 is not told from none and is not applied; each
// applied angle is recorded in the macro), and runs the revolution modify
// command on it. The command ends with the modify command: done after OK,
// cancelled after Cancel; a cancelled or interrupted end undoes back to the
// command's start, so no feature is left.
//
// ZYLPrtCreateRevolCom is abstract (CreateRevol); ZYLPrtCreateShaftCom
// (type 5, "AddNewShaft") and ZYLPrtCreateGrooveCom (type 6,
// "AddNewGroove") make shafts and grooves. Commands are not copied.
//
// Lifetime: the command owns its modify command (destroyed later by the
// platform) and its sketch agent.
#ifndef ZYLPrtCreateRevolCom_h
#define ZYLPrtCreateRevolCom_h

#include "ZYLFeatureImportAgent.h"
#include "ZYLPrtCreateCmd.h"
#include "ZYLPrtModifyRevolCom.h"

class ZYLPrtCreateRevolCom : public ZYLPrtCreateCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateRevolCom();
  ~ZYLPrtCreateRevolCom() override;
  ZYLPrtCreateRevolCom(const ZYLPrtCreateRevolCom&) = delete;
  ZYLPrtCreateRevolCom& operator=(const ZYLPrtCreateRevolCom&) = delete;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;
  virtual ZYLISpecObject_var CreateRevol(ZYLISpecObject_var& iPart, ZYLISpecObject_var& iSketch) = 0;

  ZYLPrtModifyRevolCom* GetModifyCommand() const { return _modify; }
  ZYLISpecObject_var GetFeature() const { return _feature; }
  ZYLFeatureImportAgent* GetSketchAgent() const { return _sketchAgent; }

 protected:
  void SetModifyCommand(ZYLPrtModifyRevolCom* iModify) { _modify = iModify; }
  // The journaled factory call shared by the shaft and the groove.
  ZYLISpecObject_var CreateThroughFactory(ZYLISpecObject_var& iPart, ZYLISpecObject_var& iSketch, bool iGroove);

 private:
  ZYLBoolean CondSketch(void* iData);
  ZYLBoolean CondCancel(void* iData);
  ZYLBoolean ActCreateRevol(void* iData);
  ZYLBoolean ActCancel(void* iData);
  void Show(ZYLError* iError);
  ZYLPrtModifyRevolCom* _modify = nullptr;
  ZYLISpecObject_var _feature;
  ZYLFeatureImportAgent* _sketchAgent;
};

class ZYLPrtCreateShaftCom : public ZYLPrtCreateRevolCom {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateShaftCom();
  ~ZYLPrtCreateShaftCom() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLISpecObject_var CreateRevol(ZYLISpecObject_var& iPart, ZYLISpecObject_var& iSketch) override;
};

class ZYLPrtCreateGrooveCom : public ZYLPrtCreateRevolCom {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateGrooveCom();
  ~ZYLPrtCreateGrooveCom() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLISpecObject_var CreateRevol(ZYLISpecObject_var& iPart, ZYLISpecObject_var& iSketch) override;
};

ZYLBaseUnknown* fctCreateZYLPrtCreateShaftCom();
ZYLBaseUnknown* fctCreateZYLPrtCreateGrooveCom();

// The part feature of the current editor's UI-active path (the object of
// the path answering ZYLIPrtPart), empty without one.
ZYLISpecObject_var ZYLPrtUIActivePart();


#endif
