// The rib and slot modify command: the sweep panel, nine pick agents
// (profile sketch; centre curve as a sketch, a wire result, an edge or a
// curve; pulling direction as a line or a plane; reference surface as a
// surface result, a face or a surface) and five agents of the panel's
// requests, in five panel states, one per input being picked
// ("ProfileState", "CenterCrvState", "PullDirState", "RefSurfState") and
// the resting "ModifyState". Each pick is written into the sweep at once,
// the preview rebuilt and OK and Apply enabled only while both profile and
// centre curve are given; in creation mode the pick that completes the
// sweep journals its creation ("AddNewRib" or "AddNewSlot"). Preselected
// elements are taken only when the command starts in creation mode. An
// edition reports the centre curve, pulling direction and reference
// surface that no longer resolve ("PrtSweepInp4", 5, 6) before its first
// preview.
//
// Kind: 3 rib, 4 slot (the panel's title). Mode: 1 creation, 0 edition.
//
// Lifetime: the command owns its agents and panel; it holds the sweep and
// its subscriptions until Cancel or its end.
#ifndef ZYLPrtSweepModifyCmd_h
#define ZYLPrtSweepModifyCmd_h

#include "ZYLFeatureImportAgent.h"
#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtSubscriptions.h"
#include "ZYLPrtSweepPanel.h"

class ZYLPrtSweepModifyCmd : public ZYLPrtModifyCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtSweepModifyCmd(int iMode, int iKind, ZYLISpecObject_var iSweep);
  ~ZYLPrtSweepModifyCmd() override;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;
  ZYLISpecObject_var GiveMyFeature() override { return _sweep; }
  ZYLDlgDialog* GiveMyPanel() override { return _panel; }
  // The preview leaves the highlighted set before the update replaces its
  // body (the set would otherwise hold a removed body).
  ZYLBoolean OkAction(void* iData) override;
  ZYLBoolean ApplyAction(void* iData) override;

  void SetSweep(ZYLISpecObject_var iSweep);
  int ManageModelCB(int iFlag);
  int IsModelConsistant();
  void UpdatePanelButtons();
  void UpdateShape();
  void UpdateProfile();
  void UpdateCenterCrv();

  ZYLPrtSweepPanel* GetPanel() const { return _panel; }
  ZYLFeatureImportAgent* GetAgent(const char* iName) const;
  int GetCSOCounter() const { return _csoCounter; }

 private:
  enum Pick { Profile, CenterCrv, MonoDim, Redge, Curve, PullDir, BiDim, Rsur, Surface, PickCount };
  enum Request { SelSketch, SelCenterCrv, PullDirAgent, RefSurfAgent, PreviewAgent, RequestCount };
  void Initialize();
  void Rearm(std::initializer_list<Pick> iPicks);
  void RearmRequests();
  int CheckResolution(const ZYLISpecObject_var& iElement);
  void LogSweepCreation();
  ZYLBoolean CondCSO(void*);
  ZYLBoolean CondProfile(void*);
  ZYLBoolean CondCenterCrv(void*);
  ZYLBoolean CondProfileSelected(void*);
  ZYLBoolean CondCenterCrvSelected(void*);
  ZYLBoolean CondPullDirSelected(void*);
  ZYLBoolean CondSurfaceSelected(void*);
  ZYLBoolean ActInProfile(void*);
  ZYLBoolean ActInCenterCrv(void*);
  ZYLBoolean ActInPullDir(void*);
  ZYLBoolean ActInSurface(void*);
  ZYLBoolean ActInMod(void*);
  ZYLBoolean ActOutProfile(void*);
  ZYLBoolean ActOut(void*);
  ZYLBoolean ActSelProfile(void*);
  ZYLBoolean ActSelCenterCrv(void*);
  ZYLBoolean ActSelPullDir(void*);
  ZYLBoolean ActSelSurface(void*);
  void UpdateProf(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateCtrCrv(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateStartLimitType(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateEndLimitType(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdatePullDir(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateRefSurf(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  int _refreshSkip = 0;
  int _csoCounter;
  int _mode;
  ZYLFeatureImportAgent* _picks[PickCount];
  ZYLISpecObject_var _sweep;
  ZYLPrtSweepPanel* _panel;
  ZYLDialogAgent* _requests[RequestCount];
  ZYLPrtSubscriptions _subscriptions;
};

#endif
