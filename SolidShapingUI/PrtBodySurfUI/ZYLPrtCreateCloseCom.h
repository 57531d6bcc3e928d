// The close surface's creation command: the user picks (or preselected) a
// surface result, a single planar face refused by the pick's filter; the
// pick makes the close surface through the part factory, journaled as
// "AddNewCloseSurface" while a macro is recorded, and runs the close
// modify command on it. The command ends with the modify command: done
// after OK, cancelled after Cancel (a cancelled end undoes back to the
// command's start). A creation that fails is shown and leaves the modify
// command without a feature: it ends at once, cancelled, and this command
// with it.
//
// ZYLPrtCloseEdit / ZYLPrtCloseEditCom: a double-click on a close surface
// runs the modify command in edit mode on it.
//
// Lifetime: the command owns its modify command (destroyed later by the
// platform) and its agent.
#ifndef ZYLPrtCreateCloseCom_h
#define ZYLPrtCreateCloseCom_h

#include "ZYLFeatureImportAgent.h"
#include "ZYLIEdit.h"
#include "ZYLPrtCreateCmd.h"
#include "ZYLPrtEditCmd.h"
#include "ZYLPrtModifyCloseCom.h"

class ZYLPrtCreateCloseCom : public ZYLPrtCreateCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateCloseCom();
  ~ZYLPrtCreateCloseCom() override;
  ZYLPrtCreateCloseCom(const ZYLPrtCreateCloseCom&) = delete;
  ZYLPrtCreateCloseCom& operator=(const ZYLPrtCreateCloseCom&) = delete;

  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Cancel;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;

  ZYLPrtModifyCloseCom* GetModifyCommand() const { return _modify; }
  ZYLISpecObject_var GetFeature() const { return _feature; }
  ZYLFeatureImportAgent* GetSkinAgent() const { return _skin; }

 private:
  ZYLBoolean IsNotAPlane(ZYLDialogAgent* iAgent, void* iData);
  ZYLBoolean EndCondition(void* iData);
  ZYLBoolean ActCreateClose(void* iData);
  ZYLPrtModifyCloseCom* _modify;
  ZYLISpecObject_var _feature;
  ZYLFeatureImportAgent* _skin;
};

class ZYLPrtCloseEditCom : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtCloseEditCom(const ZYLISpecObject_var& iFeature);
  ~ZYLPrtCloseEditCom() override;
  ZYLPrtCloseEditCom(const ZYLPrtCloseEditCom&) = delete;
  ZYLPrtCloseEditCom& operator=(const ZYLPrtCloseEditCom&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLPrtModifyCloseCom* GetModifyClose() const { return _modify; }

 private:
  ZYLPrtModifyCloseCom* _modify;
};

class ZYLPrtCloseEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtCloseEdit();
  ~ZYLPrtCloseEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
};

ZYLBaseUnknown* fctCreateZYLPrtCreateCloseCom();

#endif
