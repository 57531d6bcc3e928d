// The draft panel ("DraftPanel"): the angle editor and the faces to draft
// ("ElementCont"), selection by neutral ("SelectionByNeutral"), the pulling
// direction ("PullingDirCont") with its associativity check, the neutral
// element ("NeutralCont", its warning icon and propagation combo) in the
// main frame; the parting element ("PartingOption", "PartingCont") and the
// draft mode ("DraftMode": its picture, and in the reflect-line layout the
// mode combo "DraftModeCombo", line 0 keeping faces, line 1 keeping edges)
// in the More frame.
//
// Layout flag 0 is the standard layout; any other value the reflect-line
// layout, without the neutral frame and the selection-by-neutral check (its
// neutral and selection setters do nothing there; their getters answer 0).
//
// The panel never changes the draft: each gesture becomes an event sent to
// its father command (SetFatherCommand), which reads the panel's values
// back. OK, Apply, Cancel and the window's close are forwarded to the
// command, Cancel and close after hiding the panel.
//
// Lifetime: the widgets are the panel's; the panel holds the draft.
#ifndef ZYLPrtDraftPanel_h
#define ZYLPrtDraftPanel_h

#include <vector>

#include "ZYLCkeParamFrame.h"
#include "ZYLIDraft.h"
#include "ZYLPrtDialog.h"
#include "ZYLPrtSelector.h"

class ZYLPrtDraftPanel : public ZYLPrtDialog {
  ZYLDeclareClass;

 public:
  ZYLPrtDraftPanel(const ZYLString& iName, int iLayout);
  ~ZYLPrtDraftPanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;

  void SetDraft(const ZYLIDraft_var& iDraft);
  void Initialize();
  void SendToFather(ZYLNotification* iNotification);
  void OKAllowed();

  void SetObjectList(const ZYLString& iKey);
  void DeleteObjectList(const ZYLString& iKey);
  void SetNeutralList(const ZYLString& iKey);
  void DeleteNeutralList();
  void SetPullDirList(const ZYLString& iKey);
  void SetPartingList(const ZYLString& iKey);
  void DeletePartingList();
  void SetNeutralPropagation(int iValue);
  void SetMode(int iValue);
  void SetPullDirAssociativity(int iValue);
  void SetPartingOption(int iValue);
  void SetSelectionMode(int iValue);

  double GetCurrentValue() const { return 0.0; }
  int GetCurrentMode() const;
  int GetNeutralPropagation() const;
  int GetPullDirAssociativity() const;
  int GetSelectionMode() const;
  int GetPartingOption() const;

  void SetObjectSensitivity(int iState);
  void SetNeutralSensitivity(int iState);
  void SetPullDirAssociativitySensitivity(int iState);
  void SetPartingSensitivity(int iState);
  void SetSelectionModeSensitivity(int iState);
  void NeutralOK();
  void NeutralKO();
  void ResetHighlight();
  void SetHighlightObject();
  void SetHighlightParting();
  void SetHighlightNeutral();
  void SetHighlightPulling();

  // The panel's own user actions (bound to its widgets by Initialize).
  void ModifyAngleValue(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void SelectElement(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void SelectElementPropag(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void PullDirSelection(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void PullDirNumber(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void PullDirAssociativity(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void SelectionByNeutral(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void PartingOption(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void PartingSelection(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void NeutralSelection(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void NeutralPropag(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void DraftModeSelection(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void PushHelp(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void PushCancel(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void PushForward(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);

  // The widgets (null before Initialize; the neutral ones and the
  // selection-by-neutral check in the standard layout only, the mode combo
  // in the reflect-line layout only).
  int GetLayout() const { return _layout; }
  ZYLCkeParamFrame* GetAngleEditor() const { return _angle; }
  ZYLPrtSelectObject* GetElementList() const { return _elements; }
  ZYLPrtSelectObject* GetPullingDirList() const { return _pullDir; }
  ZYLPrtSelectObject* GetNeutralList() const { return _neutral; }
  ZYLPrtSelectObject* GetPartingList() const { return _parting; }
  ZYLDlgCheckButton* GetSelectionByNeutralCheck() const { return _selByNeutral; }
  ZYLDlgFrame* GetSelectionByNeutralFrame() const { return _selByNeutralFrame; }
  ZYLDlgCheckButton* GetAssociativityCheck() const { return _associativity; }
  ZYLDlgCheckButton* GetPartingCheck() const { return _partingOption; }
  ZYLDlgFrame* GetPartingFrame() const { return _parting1; }
  ZYLDlgCombo* GetNeutralPropagationCombo() const { return _propagation; }
  ZYLDlgCombo* GetModeCombo() const { return _modeCombo; }
  ZYLDlgLabel* GetNeutralIcon() const { return _neutralIcon; }
  ZYLDlgLabel* GetModeFigure() const { return _figure; }

 private:
  bool Standard() const { return _layout == 0; }
  std::string Text(const char* iKey, const char* iDefault) const;
  ZYLDlgLabel* Label(ZYLDlgFrame* iParent, const char* iName, const char* iKey, const char* iDefault);
  int _layout;
  ZYLIDraft_var _draft;
  std::vector<ZYLCallback> _callbacks;
  std::vector<ZYLDialog*> _widgets;
  ZYLDlgFrame* _main1 = nullptr;
  ZYLCkeParamFrame* _angle = nullptr;
  ZYLPrtSelectObject* _elements = nullptr;
  ZYLDlgFrame* _selByNeutralFrame = nullptr;
  ZYLDlgCheckButton* _selByNeutral = nullptr;
  ZYLDlgFrame* _pullFrame = nullptr;
  ZYLDlgFrame* _pullFrame1 = nullptr;
  ZYLPrtSelectObject* _pullDir = nullptr;
  ZYLDlgFrame* _associativityFrame = nullptr;
  ZYLDlgCheckButton* _associativity = nullptr;
  ZYLDlgFrame* _neutralFrame = nullptr;
  ZYLPrtSelectObject* _neutral = nullptr;
  ZYLDlgLabel* _neutralIcon = nullptr;
  ZYLDlgLabel* _neutralLabel = nullptr;
  ZYLDlgCombo* _propagation = nullptr;
  ZYLDlgLabel* _propagationLabel = nullptr;
  ZYLDlgFrame* _partingFrame = nullptr;
  ZYLDlgFrame* _partingOptionFrame = nullptr;
  ZYLDlgCheckButton* _partingOption = nullptr;
  ZYLDlgFrame* _parting1 = nullptr;
  ZYLPrtSelectObject* _parting = nullptr;
  ZYLDlgFrame* _mode = nullptr;
  ZYLDlgLabel* _figure = nullptr;
  ZYLDlgCombo* _modeCombo = nullptr;
  bool _built = false;
};

#endif
