// The hole panel "HoleSettings": on the tab "Extent" the diameter, the limit
// (type, depth or limiting element), the direction, the bottom and the
// thread; on the type tab the type, its dimensions (the hole's type editors,
// ZYLIHoleGUI) and, for counterbored and counterdrilled holes, the anchor.
//
// Values typed in the editors change the hole's parameters directly; the
// panel keeps the thread within the hole (UpdateParameter: a thread deeper
// than the hole is set back to the depth and reported "PrtHoleInp1"; with
// the thread switch, a thread diameter not larger than the hole's is set to
// 1.1 times it and reported "PrtHoleInp7"; a hole change that makes the
// thread invalid corrects it silently) and asks the command for a preview.
// Choices that need the command are sent to it as events; the panel redraws
// when the hole or its limit report a change. Icons: "F_Hole" and five
// digits (type, limit, bottom, anchor, threaded) with "Ext" or "Typ".
//
// The type tab is rebuilt on each type change: the type editors remove what
// they built before their frame goes.
//
// Lifetime: the modify command owns the panel; the panel holds the hole and
// its limit from SetFeature with a hole to SetFeature with null, OK or
// Cancel; its widgets are its own.
#ifndef ZYLPrtModifyHolePanel_h
#define ZYLPrtModifyHolePanel_h

#include <string>
#include <utility>
#include <vector>

#include "ZYLDlgWidgets.h"
#include "ZYLICkeParm.h"
#include "ZYLIHoleGUI.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtLimit.h"
#include "ZYLPrtDialog.h"
#include "ZYLPrtSubscriptions.h"

class ZYLCkeParamFrame;
class ZYLCkeRelation;
class ZYLPrtSelector;
class ZYLPrtThreadHolePanel;

// The icon name of a hole: "F_Hole" and the type, the limit index (5 as 1,
// 4 as 3), the bottom (blind only), the anchor (counterbored and
// counterdrilled only) and the threaded flag.
std::string ZYLPrtHoleIconName(int iType, int iLimitIndex, int iBottom, int iAnchor, int iThreaded);

class ZYLPrtModifyHolePanel : public ZYLPrtDialog {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtModifyHolePanel(const ZYLString& iName);
  ~ZYLPrtModifyHolePanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;

  void SetFeature(ZYLINewHole* iHole);
  void SetThreadPanel(ZYLPrtThreadHolePanel* iPanel);
  virtual void FillLimit(const ZYLISpecObject_var& iElement);
  virtual void FillDirection(const ZYLISpecObject_var& iElement);

  virtual void UpdateParameter(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  virtual void DoHoleTypeLayout(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  virtual void UndoHoleTypeLayout(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  virtual void DoExtentTypeLayout(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  virtual void DoExtentInitLayout(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  virtual void DoBottomTypeLayout(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  virtual void DoDirectionLayout(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  virtual void DoThreadingLayout(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  virtual void ModifyExtent(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void ModifyBottomType(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void ModifyThreading(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void ModifyAnchorType(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void ModifyType(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void ReverseDirection(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void ModifyDirection(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void SelectLimit(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void UnsetCallbacks(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  virtual void RunThread(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);

  // Widgets by name among those the panel made (null when absent), and the
  // two icon names last shown (tests).
  ZYLDialog* Widget(const char* iName) const;
  const std::string& GetExtentIcon() const { return _extentIcon; }
  const std::string& GetTypeIcon() const { return _typeIcon; }

 private:
  template <class W, class... A>
  W* Make(A&&... iArguments);
  ZYLCkeParamFrame* Editor(ZYLDialog* iParent, const char* iName, const ZYLICkeParm_var& iParm);
  void Forget(ZYLDialog* iWidget);
  void Send(ZYLNotification* iEvent) { _Send(iEvent); }
  std::string Text(const char* iKey, const char* iDefault) const;
  int LimitIndex() const;
  void _SetNotificationCB();
  void _UnsetNotificationCB();
  void _SetCallbacks();
  void _UnsetCallbacks();
  void _DoHoleTypeLayout(int iType);
  void _UndoHoleTypeLayout();
  void _DoFrameTypeLayout(int iType);
  void _UndoFrameTypeLayout();
  void _DoFrmParmsLayout(int iType);
  void _UndoFrmParmsLayout();
  void _DoBottomAngleLayout(int iBottom);
  void _DoThreadDepthLayout(int iThreaded);
  void _SetThreadDepthChecking();
  void _SetThreadDiamChecking();
  void _RedrawIcons();
  void ExtentSensitivities(int iLimitIndex);
  void Subscribe(ZYLBaseUnknown* iPublisher, const char* iEvent, ZYLSubscriberMethod iMethod);
  int Checked(ZYLDialog* iButton) const;
  static void Sensitive(ZYLDialog* iWidget, bool iOn);
  // A check is kept by its relation feature (held): an undo may take the
  // relation away; it is found again from the feature, or is gone.
  ZYLBaseUnknown_var Check(const char* iBody, const ZYLICkeParm_var& iA1, const ZYLICkeParm_var& iA2);
  static ZYLCkeRelation* RelationOf(const ZYLBaseUnknown_var& iCheck);
  void RemoveCheck(ZYLBaseUnknown_var& ioCheck);

  ZYLINewHole_var _hole;
  ZYLIHoleLimit_var _limit;
  ZYLIHoleGUI_var _typeExtension;
  ZYLHandler<ZYLPrtThreadHolePanel> _threadPanel;
  ZYLBaseUnknown_var _publisher;
  ZYLICkeParm_var _diameter, _depth, _bottomAngle, _threadDepth, _endOffset, _threadDiameter;
  ZYLBaseUnknown_var _depthCheck;
  ZYLBaseUnknown_var _diameterCheck;
  std::vector<ZYLHandler<ZYLDialog>> _widgets;
  std::vector<ZYLCallback> _widgetCallbacks;
  std::vector<ZYLCallback> _typeCallbacks;
  ZYLPrtSubscriptions _subscriptions;
  short _updating = 0;
  std::string _extentIcon;
  std::string _typeIcon;
  // Widgets the layouts refer to.
  ZYLDlgFrame *_frmExt = nullptr, *_frmExtItems = nullptr, *_frmDir = nullptr, *_frmBot = nullptr,
              *_frmTh = nullptr, *_frmIconExt = nullptr, *_frmTyp = nullptr, *_frmPar = nullptr, *_frmAcc = nullptr;
  ZYLDlgTabPage *_extent = nullptr, *_pageTyp = nullptr;
  ZYLDlgCombo *_comboExt = nullptr, *_comboBot = nullptr, *_comboTyp = nullptr;
  ZYLDlgLabel *_labDepth = nullptr, *_labLim = nullptr, *_labAng = nullptr, *_labExt = nullptr, *_labTyp = nullptr,
              *_labEndOffset = nullptr, *_labTh = nullptr, *_labDiam = nullptr;
  ZYLPrtSelector *_limitField = nullptr, *_selDir = nullptr;
  ZYLDlgPushButton *_pushDir = nullptr, *_pushThread = nullptr;
  ZYLDlgCheckButton *_checkTh = nullptr, *_chkDir = nullptr;
  ZYLDlgRadioButton *_radExt = nullptr, *_radMid = nullptr;
  ZYLCkeParamFrame *_diameterEditor = nullptr, *_depthEditor = nullptr, *_angleEditor = nullptr,
                   *_threadDepthEditor = nullptr, *_endOffsetEditor = nullptr;
  ZYLCallback _thDiamCookie = 0;
};

#endif
