/*
 * Builds the draft definition dialog and stands between its widgets and the command that owns it.
 * The command hands over a draft with SetDraft, then calls Initialize, which creates the widgets
 * once and ties the angle editor to that draft. From then on the command pushes lists, values and
 * sensitivities in through the setters, while user actions come back as notifications sent up
 * through _Send. Standard() decides whether the neutral widgets or the reflect-line mode combo are
 * built, so the accessors test their widget pointers before use. Widgets and callback cookies are
 * recorded as they are made, for the destructor to undo.
 */
#include "ZYLPrtDraftPanel.h"

#include "ZYLCkeParm.h"
#include "ZYLSpecLiteral.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtDraftPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {

constexpr unsigned long kPanelStyle = 0;
constexpr ZYLDlgStyle kEditorStyle = ZYLCkeNoLabel | ZYLCkeWithSpinner;
constexpr ZYLDlgStyle kTitledFrame = 0;
constexpr ZYLDlgStyle kPlainFrame = 0x80000;
constexpr int kSelectorWidth = 7;
constexpr int kAttachFill = 5;

// Makes a new notification of the requested class for each send, typed as the base class that
// SendToFather takes.
template <class E>
ZYLNotification* Event() {
  return new E;
}

}  // namespace

// Connects only the dialog's own buttons and leaves the panel hidden. The widgets wait for
// Initialize because the angle editor and the mode combo are set up from the draft, which arrives
// later through SetDraft.
ZYLPrtDraftPanel::ZYLPrtDraftPanel(const ZYLString& iName, int iLayout)
    : ZYLPrtDialog(iName, kPanelStyle), _layout(iLayout) {
  ZYLPrtUITraceEntry("ZYLPrtDraftPanel::ZYLPrtDraftPanel");
  // Keeps the cookie of each subscription so that the destructor can remove it.
  auto on = [this](ZYLNotification* iEvent, auto iMethod) {
    _callbacks.push_back(AddAnalyseNotificationCB(this, iEvent, ZYLCommandMethodOf(iMethod), nullptr));
  };
  // Closing the window takes the same path as Cancel, so the command hears of both and the panel
  // is hidden in both cases.
  on(GetDiaCANCELNotification(), &ZYLPrtDraftPanel::PushCancel);
  on(GetWindCloseNotification(), &ZYLPrtDraftPanel::PushCancel);
  // OK and Apply reach the command through the panel, as every panel's.
  on(GetDiaOKNotification(), &ZYLPrtDraftPanel::PushForward);
  on(GetDiaAPPLYNotification(), &ZYLPrtDraftPanel::PushForward);
  SetVisibility(ZYLDlgHide);
}

ZYLPrtDraftPanel::~ZYLPrtDraftPanel() {
  ZYLPrtUITraceEntry("ZYLPrtDraftPanel::~ZYLPrtDraftPanel");
  SetVisibility(ZYLDlgHide);
  // Callbacks go before the widgets, since many of them were placed on those widgets' editors and
  // buttons.
  for (ZYLCallback cookie : _callbacks)
    if (cookie) RemoveAnalyseNotificationCB(cookie);
  // Releases in reverse order of creation. A frame is recorded before what it contains, so _angle,
  // for example, is released before its parent _main1.
  for (auto it = _widgets.rbegin(); it != _widgets.rend(); ++it) (*it)->Release();
  _widgets.clear();
}

// Level 0 or below names this panel's own resources; higher levels go to the base class one step
// down, so level 2 here is level 1 of ZYLPrtDialog.
const char* ZYLPrtDraftPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtDraftPanel";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

// Has to come before the first Initialize. A later call changes the stored handle but does not tie
// the existing angle editor to the new draft.
void ZYLPrtDraftPanel::SetDraft(const ZYLIDraft_var& iDraft) {
  ZYLPrtUITraceEntry("ZYLPrtDraftPanel::SetDraft");
  _draft = iDraft;
}

// The found flag decides, not the text, so a resource that exists but is empty is returned as
// empty and does not fall back to the default.
std::string ZYLPrtDraftPanel::Text(const char* iKey, const char* iDefault) const {
  bool found = false;
  const std::string text = GetResourceValueFromKey(iKey, found);
  return found ? text : std::string(iDefault);
}

// Records the label for release by the destructor. A null iKey leaves it untitled, which is how
// the icon labels are made.
ZYLDlgLabel* ZYLPrtDraftPanel::Label(ZYLDlgFrame* iParent, const char* iName, const char* iKey,
                                     const char* iDefault) {
  auto* label = new ZYLDlgLabel(iParent, iName, 0);
  _widgets.push_back(label);
  if (iKey) label->SetTitle(ZYLString(Text(iKey, iDefault).c_str()));
  return label;
}

// Can be called each time the panel is to be shown: OK is greyed and the dialog displayed every
// time, but the widgets are built only once.
void ZYLPrtDraftPanel::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtDraftPanel::Initialize");
  SetOKSensitivity(ZYLDlgInsensitive);
  SetVisibility(ZYLDlgShow);
  if (_built) return;
  _built = true;
  SetTitle(ZYLString(Text("PanelDraftTitle", "Draft Definition").c_str()));
  SetMoreTitle(ZYLUnicodeString(Text("PanelDraftAdvanced", "More").c_str()));
  // This helper and the two after it create a widget and record it in _widgets. Parents must be
  // made before their children, both for the constructor argument and for the reverse release. A
  // null key means a frame without a title.
  auto frame = [this](ZYLDialog* iParent, const char* iName, ZYLDlgStyle iStyle, const char* iKey,
                      const char* iDefault) {
    auto* made = new ZYLDlgFrame(iParent, iName, iStyle);
    _widgets.push_back(made);
    if (iKey) made->SetTitle(ZYLString(Text(iKey, iDefault).c_str()));
    return made;
  };
  auto check = [this](ZYLDialog* iParent, const char* iName, const char* iKey, const char* iDefault) {
    auto* made = new ZYLDlgCheckButton(iParent, iName, 0);
    _widgets.push_back(made);
    made->SetTitle(ZYLString(Text(iKey, iDefault).c_str()));
    return made;
  };
  auto selector = [this](ZYLDialog* iParent, const char* iName, int iWidth) {
    auto* made = new ZYLPrtSelectObject(iParent, iName, 0, 0);
    _widgets.push_back(made);
    // A width of 0 leaves the editor at its own width, as for the element and parting selectors.
    if (iWidth > 0) made->GetEditor()->SetVisibleTextWidth(iWidth);
    return made;
  };
  ZYLDlgFrame* main = GetMainFrame();
  _main1 = frame(main, "FrameMain1", kPlainFrame, nullptr, nullptr);
  // The angle parameter, published by the part of the draft's container.
  ZYLISpecObject_var feature(_draft.Get());
  // Stays null when there is no draft, container or part; the angle editor is then created without
  // a publisher.
  ZYLBaseUnknown_var publisher;
  if (ZYLIPrtContainer_var parts{feature ? feature->GetFeatContainer() : nullptr})
    if (ZYLSpecObject* part = parts->GetPart()) publisher = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(part));
  ZYLCkeParm* angle = _draft ? _draft->GetAngleParm() : nullptr;
  // The editor receives the literal of the draft's own angle parameter, or an empty handle when
  // there is no draft or parameter.
  ZYLICkeParm_var angleItf(angle ? static_cast<ZYLBaseUnknown*>(angle->GetLiteral()) : nullptr);
  _angle = new ZYLCkeParamFrame(_main1, "", angleItf, publisher.Get(), kEditorStyle);
  _widgets.push_back(_angle);
  ZYLDlgLabel* angleLabel = Label(_main1, "AngleLabel", "PanelDraftAngle", "Angle");
  _elements = selector(_main1, "ElementCont", 0);
  ZYLDlgLabel* elementLabel = Label(_main1, "ElementLabel", "PanelDraftSupportToDraft", "Object(s) To Draft");
  // Built only in the standard layout, like the neutral frame further down. Code that uses these
  // widgets has to check the layout or the pointer first.
  if (Standard()) {
    _selByNeutralFrame = frame(_main1, "SelectionByNeutral", kPlainFrame, nullptr, nullptr);
    _selByNeutral = check(_selByNeutralFrame, "SelectionByNeutral", "PanelDraftSelectionByNeutral",
                          "Selection by Neutral");
  }
  _pullFrame = frame(main, "FramePullDir", kTitledFrame, "PanelDraftPullingDirection", "Pulling Direction");
  _pullFrame1 = frame(_pullFrame, "FramePullDir1", kPlainFrame, nullptr, nullptr);
  _pullDir = selector(_pullFrame1, "PullingDirCont", kSelectorWidth);
  ZYLDlgLabel* pullLabel = Label(_pullFrame1, "PullingDirLabel", "PanelDraftPullingDirectionSelection", "Selection");
  _associativityFrame = frame(_pullFrame, "PullDirAssociativity", kPlainFrame, nullptr, nullptr);
  _associativity = check(_associativityFrame, "PullDirAssociativity", "PanelDraftPullingDirectionAssociativity",
                         "Pulling Direction Associativity");
  if (Standard()) {
    _neutralFrame = frame(main, "FrameNeutral", kTitledFrame, "PanelDraftNeutralElement", "Neutral Element");
    _neutral = selector(_neutralFrame, "NeutralCont", kSelectorWidth);
    // Carries a warning icon in place of a title; NeutralOK hides it and NeutralKO shows it.
    _neutralIcon = Label(_neutralFrame, "NeutralIcon", nullptr, nullptr);
    _neutralIcon->SetIconName(ZYLString("I_Warning"));
    _neutralLabel = Label(_neutralFrame, "NeutralLabel", "PanelDraftNeutralElementSelection", "Selection");
    _propagation = new ZYLDlgCombo(_neutralFrame, "NeutralPropagationCombo", 0);
    _widgets.push_back(_propagation);
    // The order of the lines matters, because the line number serves as the propagation value:
    // None is 0 and Smooth is 1, which is how NeutralPropag chooses its notification.
    _propagation->SetLine(ZYLString(Text("PanelDraftPropagationNone", "None").c_str()), -1, ZYLDlgInsert);
    _propagation->SetLine(ZYLString(Text("PanelDraftPropagationSmooth", "Smooth").c_str()), -1, ZYLDlgInsert);
    _propagationLabel =
        Label(_neutralFrame, "NeutralPropagationLabel", "PanelDraftNeutralPropagation", "Neutral Propagation:");
  }
  ZYLDlgFrame* more = GetMoreFrame();
  _partingFrame = frame(more, "FrameParting", kTitledFrame, "PanelDraftPartingElement", "Parting Element");
  _partingOptionFrame = frame(_partingFrame, "PartingOption", kPlainFrame, nullptr, nullptr);
  _partingOption = check(_partingOptionFrame, "PartingOption", "PanelDraftPartingOption", "Draft with parting");
  _parting1 = frame(_partingFrame, "FrameParting1", kPlainFrame, nullptr, nullptr);
  _parting = selector(_parting1, "PartingCont", 0);
  ZYLDlgLabel* partingLabel = Label(_parting1, "PartingLabel", "PanelDraftPartingElementSelection", "Selection");
  _mode = frame(more, "DraftMode", kPlainFrame, nullptr, nullptr);
  _figure = Label(_mode, "DraftModeFigure", nullptr, nullptr);
  _figure->SetIconName(ZYLString("F_DraftStandard"));
  if (!Standard()) {
    _modeCombo = new ZYLDlgCombo(_mode, "DraftModeCombo", 0);
    _widgets.push_back(_modeCombo);
    _modeCombo->SetLine(ZYLString(Text("PanelDraftModeKeepFace", "Reflect Line, Keep Faces").c_str()), -1,
                        ZYLDlgInsert);
    _modeCombo->SetLine(ZYLString(Text("PanelDraftModeKeepEdge", "Reflect Line, Keep Edges").c_str()), -1,
                        ZYLDlgInsert);
    _modeCombo->SetSelect(_draft && _draft->GetMode() == 2 ? 1 : 0, 0);
  }
  // Layout.
  _main1->SetHorizontalAttachment(0, kAttachFill, {angleLabel, _angle});
  _main1->SetHorizontalAttachment(1, kAttachFill, {elementLabel, _elements});
  // The standard layout adds a third row for selection by neutral and places the neutral frame
  // between the main and pulling direction frames. The other layout stacks just those two.
  if (Standard()) {
    _main1->SetHorizontalAttachment(2, kAttachFill, {_selByNeutralFrame});
    _neutralFrame->SetHorizontalAttachment(0, kAttachFill, {_neutralLabel, _neutralIcon, _neutral});
    _neutralFrame->SetHorizontalAttachment(1, kAttachFill, {_propagationLabel, _propagation});
    main->SetVerticalAttachment(0, kAttachFill, {_main1, _neutralFrame, _pullFrame});
  } else {
    main->SetVerticalAttachment(0, kAttachFill, {_main1, _pullFrame});
  }
  _pullFrame1->SetHorizontalAttachment(0, kAttachFill, {pullLabel, _pullDir});
  _pullFrame->SetVerticalAttachment(0, kAttachFill, {_pullFrame1, _associativityFrame});
  _parting1->SetHorizontalAttachment(0, kAttachFill, {partingLabel, _parting});
  _partingFrame->SetVerticalAttachment(0, kAttachFill, {_partingOptionFrame, _parting1});
  if (more) more->SetVerticalAttachment(0, kAttachFill, {_partingFrame, _mode});
  // A draft that already has a parting element opens the additional part at once, so that the
  // element is visible.
  if (_draft && _draft->GetParting()) SetMoreVisibility(ZYLDlgShow);
  // The user's actions.
  auto bind = [this](ZYLCommand* iWidget, ZYLNotification* iEvent, auto iMethod) {
    _callbacks.push_back(AddAnalyseNotificationCB(iWidget, iEvent, ZYLCommandMethodOf(iMethod), nullptr));
  };
  // For a selector the event is raised by its inner editor, so both the sender and the
  // notification are taken from GetEditor().
  bind(_elements->GetEditor(), _elements->GetEditor()->GetListSelectNotification(), &ZYLPrtDraftPanel::SelectElement);
  bind(_pullDir->GetEditor(), _pullDir->GetEditor()->GetListSelectNotification(),
       &ZYLPrtDraftPanel::PullDirSelection);
  bind(_associativity, _associativity->GetChkBModifyNotification(), &ZYLPrtDraftPanel::PullDirAssociativity);
  bind(_partingOption, _partingOption->GetChkBModifyNotification(), &ZYLPrtDraftPanel::PartingOption);
  bind(_parting->GetEditor(), _parting->GetEditor()->GetListSelectNotification(),
       &ZYLPrtDraftPanel::PartingSelection);
  if (Standard()) {
    bind(_neutral->GetEditor(), _neutral->GetEditor()->GetListSelectNotification(),
         &ZYLPrtDraftPanel::NeutralSelection);
    bind(_selByNeutral, _selByNeutral->GetChkBModifyNotification(), &ZYLPrtDraftPanel::SelectionByNeutral);
    bind(_propagation, _propagation->GetComboSelectNotification(), &ZYLPrtDraftPanel::NeutralPropag);
  } else {
    bind(_modeCombo, _modeCombo->GetComboSelectNotification(), &ZYLPrtDraftPanel::DraftModeSelection);
  }
}

void ZYLPrtDraftPanel::SendToFather(ZYLNotification* iNotification) { _Send(iNotification); }

// Lifts the greying that Initialize applies on each call, so it is needed again after every
// Initialize before OK can be pressed.
void ZYLPrtDraftPanel::OKAllowed() { SetOKSensitivity(ZYLDlgSensitive); }

// --- lists --------------------------------------------------------------------

void ZYLPrtDraftPanel::SetObjectList(const ZYLString& iKey) {
  // Nothing is emptied first here, unlike in the neutral, pulling direction and parting setters;
  // DeleteObjectList removes by key.
  if (_elements) _elements->SetObjectList(iKey);
}
void ZYLPrtDraftPanel::DeleteObjectList(const ZYLString& iKey) {
  if (_elements) _elements->DelElemObjectList(iKey);
}
void ZYLPrtDraftPanel::SetNeutralList(const ZYLString& iKey) {
  if (!_neutral) return;
  // The previous list is dropped before the new key is set, so the selector shows the new neutral
  // and not both. The pulling direction and parting setters work the same way.
  _neutral->DeleteObjectList();
  _neutral->SetObjectList(iKey);
}
void ZYLPrtDraftPanel::DeleteNeutralList() {
  if (_neutral) _neutral->DeleteObjectList();
}
void ZYLPrtDraftPanel::SetPullDirList(const ZYLString& iKey) {
  if (!_pullDir) return;
  _pullDir->DeleteObjectList();
  _pullDir->SetObjectList(iKey);
}
void ZYLPrtDraftPanel::SetPartingList(const ZYLString& iKey) {
  if (!_parting) return;
  _parting->DeleteObjectList();
  _parting->SetObjectList(iKey);
}
void ZYLPrtDraftPanel::DeletePartingList() {
  if (_parting) _parting->DeleteObjectList();
}

// --- values -------------------------------------------------------------------

namespace {
// Only the value 1 checks the button; 0, 2 or a negative value all uncheck it.
void SetChecked(ZYLDlgCheckButton* iCheck, int iValue) {
  if (iCheck) iCheck->SetState(iValue == 1 ? ZYLDlgCheck : ZYLDlgUncheck, 0);
}
// A button that was not built reads as 0, the same as an unchecked one.
int Checked(const ZYLDlgCheckButton* iCheck) { return iCheck && iCheck->GetState() == ZYLDlgCheck ? 1 : 0; }
// Accepts a null widget, so the command can call the sensitivity setters without knowing which
// layout was built.
void Sensitivity(ZYLDialog* iWidget, int iState) {
  if (iWidget) iWidget->SetSensitivity(iState);
}
}  // namespace

void ZYLPrtDraftPanel::SetNeutralPropagation(int iValue) {
  // Takes a line number, 0 for None and 1 for Smooth, matching what GetNeutralPropagation returns.
  if (_propagation) _propagation->SetSelect(iValue, 0);
}
void ZYLPrtDraftPanel::SetMode(int iValue) {
  // Takes the combo's line, not the draft's mode number: keep edges is 1 here, while Initialize
  // recognises it in the draft as mode 2.
  if (_modeCombo) _modeCombo->SetSelect(iValue, 0);
}
void ZYLPrtDraftPanel::SetPullDirAssociativity(int iValue) { SetChecked(_associativity, iValue); }
void ZYLPrtDraftPanel::SetPartingOption(int iValue) { SetChecked(_partingOption, iValue); }
void ZYLPrtDraftPanel::SetSelectionMode(int iValue) { SetChecked(_selByNeutral, iValue); }

// Returns the selected line. A missing combo or a negative selection becomes 0, so the standard
// layout, which builds no combo, gives 0.
int ZYLPrtDraftPanel::GetCurrentMode() const {
  const int line = _modeCombo ? _modeCombo->GetSelect() : -1;
  return line < 0 ? 0 : line;
}
int ZYLPrtDraftPanel::GetNeutralPropagation() const {
  const int line = _propagation ? _propagation->GetSelect() : -1;
  return line < 0 ? 0 : line;
}
int ZYLPrtDraftPanel::GetPullDirAssociativity() const { return Checked(_associativity); }
int ZYLPrtDraftPanel::GetSelectionMode() const { return Checked(_selByNeutral); }
int ZYLPrtDraftPanel::GetPartingOption() const { return Checked(_partingOption); }

void ZYLPrtDraftPanel::SetObjectSensitivity(int iState) { Sensitivity(_elements, iState); }
void ZYLPrtDraftPanel::SetNeutralSensitivity(int iState) { Sensitivity(_neutral, iState); }
void ZYLPrtDraftPanel::SetPullDirAssociativitySensitivity(int iState) { Sensitivity(_associativity, iState); }
// Acts on the inner frame with the parting selector. The option check box sits in a separate frame
// and stays usable, so the user can switch parting back on.
void ZYLPrtDraftPanel::SetPartingSensitivity(int iState) { Sensitivity(_parting1, iState); }
void ZYLPrtDraftPanel::SetSelectionModeSensitivity(int iState) { Sensitivity(_selByNeutralFrame, iState); }

void ZYLPrtDraftPanel::NeutralOK() {
  if (_neutralIcon) _neutralIcon->SetVisibility(ZYLDlgHide);
}
void ZYLPrtDraftPanel::NeutralKO() {
  if (_neutralIcon) _neutralIcon->SetVisibility(ZYLDlgShow);
}

// Clears the marks in all four selectors, skipping those not built. The SetHighlight methods call
// it first, so that one list at most is marked at a time.
void ZYLPrtDraftPanel::ResetHighlight() {
  for (ZYLPrtSelectObject* list : {_elements, _pullDir, _neutral, _parting})
    if (list) list->ClearSelectObjectList();
}
void ZYLPrtDraftPanel::SetHighlightObject() {
  ResetHighlight();
  if (_elements) _elements->SetSelectObjectList();
}
void ZYLPrtDraftPanel::SetHighlightParting() {
  ResetHighlight();
  if (_parting) _parting->SetSelectObjectList();
}
void ZYLPrtDraftPanel::SetHighlightNeutral() {
  // Tested before the reset, so in the reflect-line layout the call leaves the current highlight
  // as it is.
  if (!Standard()) return;
  ResetHighlight();
  if (_neutral) _neutral->SetSelectObjectList();
}
void ZYLPrtDraftPanel::SetHighlightPulling() {
  ResetHighlight();
  if (_pullDir) _pullDir->SetSelectObjectList();
}

// --- user actions -------------------------------------------------------------

void ZYLPrtDraftPanel::ModifyAngleValue(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtDraftPanel::ModifyAngleValue");
  SendToFather(Event<ZYLPrtAngleValueNotification>());
}
void ZYLPrtDraftPanel::SelectElement(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtDraftPanel::SelectElement");
  // The panel marks its list before the command is told, so the highlight is already in place when
  // the command reacts. The other selection handlers keep this order.
  SetHighlightObject();
  SendToFather(Event<ZYLPrtSelectElementNotification>());
}
void ZYLPrtDraftPanel::SelectElementPropag(ZYLCommand* iSender, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtDraftPanel::SelectElementPropag");
  auto* combo = dynamic_cast<ZYLDlgCombo*>(iSender);
  if (!combo) return;
  if (combo->GetSelect() == 0) SendToFather(Event<ZYLPrtNonePropagationNotification>());
  if (combo->GetSelect() == 1) SendToFather(Event<ZYLPrtSmoothPropagationNotification>());
}
void ZYLPrtDraftPanel::PullDirSelection(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtDraftPanel::PullDirSelection");
  SetHighlightPulling();
  SendToFather(Event<ZYLPrtPullDirNotification>());
}
void ZYLPrtDraftPanel::PullDirNumber(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtDraftPanel::PullDirNumber");
}
void ZYLPrtDraftPanel::PullDirAssociativity(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtDraftPanel::PullDirAssociativity");
  // The button's state is read back when the event arrives, and each state has its own
  // notification, so the command need not query the panel. The two other check box handlers follow
  // the same pattern.
  if (GetPullDirAssociativity())
    SendToFather(Event<ZYLPrtPullDirAssociativityNotification>());
  else
    SendToFather(Event<ZYLPrtPullDirNoAssociativityNotification>());
}
void ZYLPrtDraftPanel::SelectionByNeutral(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtDraftPanel::SelectionByNeutral");
  if (GetSelectionMode())
    SendToFather(Event<ZYLPrtSelectionByNeutralNotification>());
  else
    SendToFather(Event<ZYLPrtNoSelectionByNeutralNotification>());
}
void ZYLPrtDraftPanel::PartingOption(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtDraftPanel::PartingOption");
  if (GetPartingOption())
    SendToFather(Event<ZYLPrtPartingYesNotification>());
  else
    SendToFather(Event<ZYLPrtPartingNoNotification>());
}
void ZYLPrtDraftPanel::PartingSelection(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtDraftPanel::PartingSelection");
  SetHighlightParting();
  SendToFather(Event<ZYLPrtPartingNotification>());
}
void ZYLPrtDraftPanel::NeutralSelection(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtDraftPanel::NeutralSelection");
  SetHighlightNeutral();
  SendToFather(Event<ZYLPrtNeutralNotification>());
}
void ZYLPrtDraftPanel::NeutralPropag(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtDraftPanel::NeutralPropag");
  // Goes through the getter, which turns a negative selection into 0, so a combo with nothing
  // selected is reported as None.
  if (GetNeutralPropagation() == 0)
    SendToFather(Event<ZYLPrtNoneNeutralPropagationNotification>());
  else
    SendToFather(Event<ZYLPrtSmoothNeutralPropagationNotification>());
}
void ZYLPrtDraftPanel::DraftModeSelection(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtDraftPanel::DraftModeSelection");
  if (Standard() || !_modeCombo) return;
  // Reads the raw line and not GetCurrentMode, which would turn a missing selection into 0. With
  // -1 neither branch runs: nothing is sent and the figure keeps its icon.
  if (_modeCombo->GetSelect() == 0) {
    SendToFather(Event<ZYLPrtModeReflectLineKeepFaceNotification>());
    _figure->SetIconName(ZYLString("F_DraftReflectLineKeepFace"));
  } else if (_modeCombo->GetSelect() == 1) {
    SendToFather(Event<ZYLPrtModeReflectLineKeepEdgeNotification>());
    _figure->SetIconName(ZYLString("F_DraftReflectLineKeepEdge"));
  }
}
void ZYLPrtDraftPanel::PushHelp(ZYLCommand*, ZYLNotification* iEvent, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtDraftPanel::PushHelp");
  SendToFather(iEvent);
}
// Hides the panel before passing the event up. The original notification is forwarded unchanged,
// so the receiver can still tell Cancel from a window close.
void ZYLPrtDraftPanel::PushCancel(ZYLCommand*, ZYLNotification* iEvent, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtDraftPanel::PushCancel");
  SetVisibility(ZYLDlgHide);
  SendToFather(iEvent);
}
// Forwards OK and Apply unchanged and, unlike PushCancel, leaves the panel visible; hiding it is
// up to the receiver.
void ZYLPrtDraftPanel::PushForward(ZYLCommand*, ZYLNotification* iEvent, ZYLCommandClientData) { _Send(iEvent); }
