// The rib and slot panel: the profile ("ProfileId") and centre curve
// ("CenterCrvId") fields, the profile control combo "CmbPflCtrl" (0 none,
// 1 pulling direction, 2 reference surface) with its element field
// "SelectId", and the merge-ends check "ChkBtnLimits". Clicking a field
// clears that input in the feature and asks the command to pick it again;
// the combo and the check write the feature at once. Title: the resource
// value of "RibTitle" (kind 3) or "SlotTitle" (kind 4) when it has one.
//
// Lifetime: the command owns the panel; its subscriptions to the feature
// end with a null sweep or with the panel.
#ifndef ZYLPrtSweepPanel_h
#define ZYLPrtSweepPanel_h

#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLPrtButtonPanel.h"
#include "ZYLPrtSelector.h"
#include "ZYLPrtSubscriptions.h"

class ZYLPrtSweepPanel : public ZYLPrtButtonPanel {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtSweepPanel(int iKind);
  ~ZYLPrtSweepPanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void SetSweep(ZYLISweep_var iSweep);
  void Initialize();
  int ManageModelCB(int iFlag);

  ZYLDlgCombo* GetProfileControl() const { return _control; }
  ZYLPrtSelector* GetProfileField() const { return _profile; }
  ZYLPrtSelector* GetCenterCurveField() const { return _centerCurve; }
  ZYLPrtSelector* GetSelectField() const { return _select; }
  ZYLDlgCheckButton* GetMergeEnds() const { return _mergeEnds; }
  int IsSubscribed() const { return _subscriptions.IsEmpty() ? 0 : 1; }

 private:
  void BuildLayout();
  void AdaptPflCtrl();
  void AdaptMergeEnds();
  void ModifyProfile(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ModifyCenterCrv(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ModifySelect(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ModifyPflCtrl(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ModifyMergeEnds(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void UpdateProfile(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateCenterCrv(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateEndLimitType(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateStartLimitType(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdatePullDir(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateRefSurf(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  ZYLISweep_var _sweep;
  ZYLDlgFrame* _main;
  ZYLDlgFrame* _controlFrame;
  ZYLDlgCombo* _control;
  ZYLPrtSelector* _profile;
  ZYLPrtSelector* _centerCurve;
  ZYLPrtSelector* _select;
  ZYLDlgCheckButton* _mergeEnds;
  ZYLPrtSubscriptions _subscriptions;
  bool _built = false;
};

// The sweep's inputs, as the sweep command and panel read them: profile
// element 1, the centre curve's element, limit 1 (end) or 2 (start).
ZYLISpecObject_var ZYLPrtSweepProfileElement(const ZYLISweep_var& iSweep);
ZYLISpecObject_var ZYLPrtSweepCenterElement(const ZYLISweep_var& iSweep);
ZYLISpecObject_var ZYLPrtSweepLimit(const ZYLISweep_var& iSweep, int iIndex);
// The sweep's subscriptions shared by the command and the panel: the
// profile, the centre curve, the start and end limits, the pulling
// direction (when valued) and the sweep itself; a null method is skipped.
struct ZYLPrtSweepFollowers {
  ZYLSubscriberMethod _profile = nullptr;
  ZYLSubscriberMethod _centerCurve = nullptr;
  ZYLSubscriberMethod _startLimit = nullptr;
  ZYLSubscriberMethod _endLimit = nullptr;
  ZYLSubscriberMethod _pullingDirection = nullptr;
  ZYLSubscriberMethod _referenceSurface = nullptr;
};
void ZYLPrtFollowSweep(ZYLPrtSubscriptions& ioSubscriptions, ZYLEventSubscriber& iSubscriber,
                       const ZYLISweep_var& iSweep, const ZYLPrtSweepFollowers& iMethods);
// The model events around a sketch input replaced on the sweep.
void ZYLPrtSweepConstraintEvent(const ZYLISweep_var& iSweep, bool iAppend);

#endif
