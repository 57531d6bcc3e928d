// The split's and the sew surface's creation commands: the user picks (or
// preselected) the splitting element: a surface result; for a split also
// a face of another body than the one in work (featurized; a face of the
// body in work is refused by the pick's filter) or a geometric plane. The
// pick makes the feature with side 0 through the part factory, journaled
// ("AddNewSplit" / "AddNewSewSurface") while a macro is recorded, and runs
// the modify command on it. The command ends with the modify command:
// done after OK, cancelled after Cancel (a cancelled end undoes back to
// the command's start). A creation that fails is shown and leaves the
// modify command without a feature: it ends at once, cancelled.
//
// ZYLPrtCreateSuSplitCom is abstract (CreateSuSplit); ZYLPrtCreateSewingCom
// (kind 1) and ZYLPrtCreateSplitCom (kind 0) make the two features.
//
// Lifetime: the command owns its modify command (destroyed later by the
// platform) and its agents.
#ifndef ZYLPrtCreateSuSplitCom_h
#define ZYLPrtCreateSuSplitCom_h

#include "ZYLFeatureImportAgent.h"
#include "ZYLPrtCreateCmd.h"
#include "ZYLPrtModifySplitCommand.h"

class ZYLPrtCreateSuSplitCom : public ZYLPrtCreateCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtCreateSuSplitCom(int iKind);
  ~ZYLPrtCreateSuSplitCom() override;
  ZYLPrtCreateSuSplitCom(const ZYLPrtCreateSuSplitCom&) = delete;
  ZYLPrtCreateSuSplitCom& operator=(const ZYLPrtCreateSuSplitCom&) = delete;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Desactivate;
  void BuildGraph() override;
  // Makes the feature on the splitting element with that side (journaled).
  virtual ZYLISpecObject_var CreateSuSplit(ZYLISpecObject_var iSurface, const int& iSide) = 0;

  ZYLPrtModifySplitCommand* GetModifyCommand() const { return _modify; }
  ZYLISpecObject_var GetFeature() const { return _feature; }
  ZYLFeatureImportAgent* GetBiDimAgent() const { return _biDim; }
  ZYLFeatureImportAgent* GetRsurAgent() const { return _rsur; }
  ZYLFeatureImportAgent* GetPlaneAgent() const { return _plane; }

 protected:
  void SetModifyCommand(ZYLPrtModifySplitCommand* iModify) { _modify = iModify; }
  // The journaled factory call of the two kinds.
  ZYLISpecObject_var CreateThroughFactory(const ZYLISpecObject_var& iSurface, int iSide, bool iSewing);

 private:
  ZYLBoolean ActDecBiDim(void* iData);
  ZYLBoolean ActDecRsur(void* iData);
  ZYLBoolean ActDecPlan(void* iData);
  ZYLBoolean ActCreateSplit(ZYLFeatureImportAgent* iAgent);
  ZYLBoolean _EndCondition(void* iData);
  ZYLBoolean RsurFilter(ZYLDialogAgent* iAgent, void* iData);
  ZYLPrtModifySplitCommand* _modify = nullptr;
  ZYLISpecObject_var _feature;
  ZYLFeatureImportAgent* _biDim;
  ZYLFeatureImportAgent* _rsur;
  ZYLFeatureImportAgent* _plane;
  int _kind;
};

class ZYLPrtCreateSewingCom : public ZYLPrtCreateSuSplitCom {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateSewingCom();
  ~ZYLPrtCreateSewingCom() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLISpecObject_var CreateSuSplit(ZYLISpecObject_var iSurface, const int& iSide) override;
};

class ZYLPrtCreateSplitCom : public ZYLPrtCreateSuSplitCom {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateSplitCom();
  ~ZYLPrtCreateSplitCom() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLISpecObject_var CreateSuSplit(ZYLISpecObject_var iSurface, const int& iSide) override;
};

ZYLBaseUnknown* fctCreateZYLPrtCreateSewingCom();
ZYLBaseUnknown* fctCreateZYLPrtCreateSplitCom();

#endif
