// The mirror's modify command ("ModifyMirror"): shows the mirror panel and
// changes the mirroring plane to the plane the user picks (a plane
// feature, a plane a feature carries, a planar face of a result), recorded
// as "put_MirroringPlane" while a macro is recorded. OK, Apply and Cancel
// are the panel command's.
//
// A mirror whose plane is missing or no longer resolves shows "PrtInt3"
// when it is given to the command (its "SymPlane" unset, a lost B-rep plane
// shown in the interactive set) and waits for a new plane. A pick that
// gives no plane shows "PrtInt3" and changes nothing; the pick is re-armed.
//
// Lifetime: the command owns its panel and agents.
#ifndef ZYLPrtModifyMirrorCommand_h
#define ZYLPrtModifyMirrorCommand_h

#include "ZYLFeatureImportAgent.h"
#include "ZYLPrtCreateMirrorPanel.h"
#include "ZYLPrtModifyCmd.h"

class ZYLPrtModifyMirrorCommand : public ZYLPrtModifyCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtModifyMirrorCommand(int iMode);
  ~ZYLPrtModifyMirrorCommand() override;

  void SetMirror(ZYLISpecObject_var iMirror);
  void HighLightSpec();
  ZYLBoolean CheckSupport(ZYLISpecObject_var iPlane);
  ZYLBoolean _IsASolidItem(ZYLDialogAgent* iAgent, void* iData);
  ZYLBoolean ActSelSupport(void* iData);
  ZYLBoolean ActSelMirroringElement(void* iData);

  void BuildGraph() override;
  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  ZYLISpecObject_var GiveMyFeature() override { return _mirror; }
  ZYLDlgDialog* GiveMyPanel() override { return _panel; }
  const char* GetResourceFilename(int iLevel = 0) const override;

  ZYLPrtCreateMirrorPanel* GetPanel() const { return _panel; }
  ZYLFeatureImportAgent* GetSupportAgent() const { return _support; }

 private:
  ZYLPrtCreateMirrorPanel* _panel;
  ZYLFeatureImportAgent* _support;
  ZYLPathElementAgent* _mirroring;
  ZYLISpecObject_var _mirror;
  ZYLDialogAgent* _item;
  ZYLDialogAgent* _object;
};

#endif
