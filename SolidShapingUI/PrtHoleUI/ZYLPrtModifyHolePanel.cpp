/*
 * Runs the hole dialog in both directions: widget handlers write a choice into the hole or send
 * the command an event, and model subscriptions carry the hole's changes back into the widgets.
 * SetFeature is the entry: it drops what is tied to the previous hole, reads the new one, builds
 * the editors that need its parameters, and hooks up the handlers near its end. The type tab is
 * torn down and rebuilt when the type layout is redone, while the other tab stays. UpdateParameter
 * keeps thread depth and thread diameter consistent with the hole, using two check relations that
 * live beside the hole until _UnsetCallbacks removes them.
 */
#include "ZYLPrtModifyHolePanel.h"

#include <algorithm>
#include <cstdio>

#include "ZYLCkeParamFrame.h"
#include "ZYLCkeParm.h"
#include "ZYLCkeParmFactory.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecAttribute.h"
#include "ZYLInterfaceEvents.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtHoleUITrace.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtSelector.h"
#include "ZYLPrtThreadHolePanel.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtModifyHolePanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {

constexpr const char* kClass = "ZYLPrtModifyHolePanel";
constexpr unsigned long kPanelStyle = 0x42100;
constexpr ZYLDlgStyle kComboStyle = 0x200000;
constexpr ZYLDlgStyle kEditorStyle = ZYLCkeWithSpinner | ZYLCkeNoLabel;
constexpr int kDefaultButton = 1024;
// These three serve both as line numbers of the extent combo and as extent types of the limit, so
// the combo's line order and these values must change together.
constexpr int kBlind = 0;
constexpr int kUpToPlane = 3;
constexpr int kUpToSurface = 4;
// Applied when the thread diameter is not above the hole diameter: a hole of 10 gets a thread of
// 11, which satisfies the strict check a1<a2 again.
constexpr double kThreadDiameterRatio = 1.1;

enum HoleType { kTapered = 1, kCounterbored = 2, kCounterdrilled = 4 };

// Drops an event not sent, with the error it carries (the event does not
// own it).
void Drop(ZYLNotification* iEvent) {
  // Null is accepted, so callers can drop a pending event without knowing whether there is one.
  // The error has to be fetched and released while the event that carries it is still alive.
  if (!iEvent) return;
  if (auto* carrier = dynamic_cast<ZYLPrtErrorNotification*>(iEvent)) {
    ZYLError* error = nullptr;
    carrier->GetError(error);
    if (error) error->Release();
  }
  iEvent->Release();
}

}  // namespace

// Builds the picture name from five digits, folding together choices that share a picture. Limit 5
// uses the picture of 1 and limit 4 that of 3; the bottom digit counts for a blind hole alone, the
// anchor digit for types 2 and 4 alone. For example type 2, limit 4, bottom 1, anchor 1, threaded
// gives "F_Hole23011": the bottom is forced to 0 because the limit is not blind.
std::string ZYLPrtHoleIconName(int iType, int iLimitIndex, int iBottom, int iAnchor, int iThreaded) {
  const int limit = iLimitIndex == 5 ? 1 : iLimitIndex == 4 ? 3 : iLimitIndex;
  const int bottom = limit == 0 ? iBottom : 0;
  const int anchor = iType == kCounterbored || iType == kCounterdrilled ? iAnchor : 0;
  char name[64];
  std::snprintf(name, sizeof name, "F_Hole%d%d%d%d%d", iType, limit, bottom, anchor, iThreaded ? 1 : 0);
  return name;
}

// ---------------------------------------------------------------------------
// Widgets.
// ---------------------------------------------------------------------------

template <class W, class... A>
W* ZYLPrtModifyHolePanel::Make(A&&... iArguments) {
  auto* widget = new W(std::forward<A>(iArguments)...);
  // _widgets holds the owning handles; the widget members of the panel are plain pointers, valid
  // until Forget or the destructor lets the widget go.
  _widgets.emplace_back(widget, ZYLAdopt);
  return widget;
}

ZYLCkeParamFrame* ZYLPrtModifyHolePanel::Editor(ZYLDialog* iParent, const char* iName, const ZYLICkeParm_var& iParm) {
  // Each editor is given _publisher, so SetFeature has to find the part before it creates the
  // first one.
  return Make<ZYLCkeParamFrame>(iParent, iName, iParm, _publisher.Get(), kEditorStyle);
}

// Lets a widget go with the children it has among the panel's widgets.
void ZYLPrtModifyHolePanel::Forget(ZYLDialog* iWidget) {
  if (!iWidget) return;
  // Collects descendants level by level: the list grows while it is walked, hence the index loop,
  // since push_back could invalidate iterators. Pointers the panel still keeps to these widgets
  // must be cleared by the caller, as _UndoFrameTypeLayout does.
  std::vector<ZYLDialog*> gone{iWidget};
  for (size_t i = 0; i < gone.size(); ++i)
    for (const auto& widget : _widgets)
      if (widget->GetFather() == gone[i] && std::find(gone.begin(), gone.end(), widget.Get()) == gone.end())
        gone.push_back(widget.Get());
  std::erase_if(_widgets, [&gone](const ZYLHandler<ZYLDialog>& w) {
    return std::find(gone.begin(), gone.end(), w.Get()) != gone.end();
  });
}

ZYLDialog* ZYLPrtModifyHolePanel::Widget(const char* iName) const {
  // Returns the first match in order of creation, and names are not unique: the hole depth editor
  // and the thread depth editor are both called "Depth", and the hole's is created first.
  for (const auto& widget : _widgets)
    if (widget->GetName() == std::string(iName)) return widget.Get();
  return nullptr;
}

std::string ZYLPrtModifyHolePanel::Text(const char* iKey, const char* iDefault) const {
  bool found = false;
  // The default is used only when the key is not found; a key found with an empty text gives that
  // empty text.
  std::string text = GetResourceValueFromKey(iKey, found);
  return found ? text : std::string(iDefault);
}

void ZYLPrtModifyHolePanel::Sensitive(ZYLDialog* iWidget, bool iOn) {
  // Null is ignored on purpose: the end offset widgets, the thread widgets and the anchor frame do
  // not exist in every configuration, and callers pass them without testing.
  if (iWidget) iWidget->SetSensitivity(iOn ? ZYLDlgSensitive : ZYLDlgInsensitive);
}

int ZYLPrtModifyHolePanel::Checked(ZYLDialog* iButton) const {
  // A null widget, or one that is not a ZYLDlgCheckButton, gives 0.
  auto* button = dynamic_cast<ZYLDlgCheckButton*>(iButton);
  return button && button->GetState() == ZYLDlgCheck ? 1 : 0;
}

ZYLPrtModifyHolePanel::ZYLPrtModifyHolePanel(const ZYLString& iName) : ZYLPrtDialog(iName, kPanelStyle) {
  ZYLPrtHoleTrace("ZYLPrtModifyHolePanel", kClass);
  // Only widgets that need no hole are created here. The parameter editors wait for SetFeature,
  // and the content of the type tab for _DoFrameTypeLayout.
  auto* tabs = Make<ZYLDlgTabContainer>(GetMainFrame(), "TabCont", 0);
  _extent = Make<ZYLDlgTabPage>(tabs, "Extent", 0);
  _frmExt = Make<ZYLDlgFrame>(_extent, "FrmExt", 0x80001);
  _frmExtItems = Make<ZYLDlgFrame>(_frmExt, "FrmExtItems", 0x40001);
  _comboExt = Make<ZYLDlgCombo>(_frmExt, "ComboExt", kComboStyle);
  _labDepth = Make<ZYLDlgLabel>(_frmExtItems, "LabDepth", 0);
  _labLim = Make<ZYLDlgLabel>(_frmExtItems, "LabLim", 0);
  _limitField = Make<ZYLPrtSelector>(_frmExtItems, "Limit", 0x80000, 0, 0);
  _frmDir = Make<ZYLDlgFrame>(_frmExt, "FrmDir", 1);
  _pushDir = Make<ZYLDlgPushButton>(_frmDir, "PushDir", 0);
  _frmBot = Make<ZYLDlgFrame>(_frmExt, "FrmBot", 1);
  _comboBot = Make<ZYLDlgCombo>(_frmBot, "ComboBot", kComboStyle);
  _labAng = Make<ZYLDlgLabel>(_frmBot, "LabAng", 0);
  _frmTh = Make<ZYLDlgFrame>(_frmExt, "FrmTh", 1);
  _checkTh = Make<ZYLDlgCheckButton>(_frmTh, "CheckTh", 0);
  _frmIconExt = Make<ZYLDlgFrame>(_frmExt, "FrmIconExt", 0x80001);
  _labExt = Make<ZYLDlgLabel>(_frmIconExt, "LabExt", 0);
  _pageTyp = Make<ZYLDlgTabPage>(tabs, "PageTyp", 0);
  SetDefaultButton(kDefaultButton);
  bool found = false;
  const std::string title = GetResourceValueFromKey("HoleTitle", found);
  if (found) SetTitle(title.c_str());
  // A title is replaced only if its key is found in the resources; otherwise it is left as it was.
  for (const auto& [key, set] : {std::pair{"OKTitle", &ZYLPrtDialog::SetOKTitle},
                                 std::pair{"APPLYTitle", &ZYLPrtDialog::SetAPPLYTitle},
                                 std::pair{"CANCELTitle", &ZYLPrtDialog::SetCANCELTitle},
                                 std::pair{"HELPTitle", &ZYLPrtDialog::SetHELPTitle}}) {
    const std::string text = GetResourceValueFromKey(key, found);
    if (found) (this->*set)(text);
  }
  // With the switch off this label stays null, and SetFeature then skips the fourth row of the
  // grid.
  if (ZYLPrtUIGetSwitches()._offsetFromSurface) _labEndOffset = Make<ZYLDlgLabel>(_frmExtItems, "LabEndOffset", 0);
  _chkDir = Make<ZYLDlgCheckButton>(_frmDir, "ChkDir", 0);
  _selDir = Make<ZYLPrtSelector>(_frmDir, "SelDir", 0x80000, 0, 0);
}

ZYLPrtModifyHolePanel::~ZYLPrtModifyHolePanel() {
  // Callbacks, checks and type editors are removed while the widgets and the hole still exist; the
  // widgets go last because the earlier steps still work on them.
  _UnsetNotificationCB();
  _UnsetCallbacks();
  _UndoFrmParmsLayout();
  _hole = NULL_var;
  _limit = NULL_var;
  _widgets.clear();
}

const char* ZYLPrtModifyHolePanel::GetResourceFilename(int iLevel) const {
  // Level 0 is the panel's own resource file; deeper levels move on to the base class with one
  // level less, so level 2 here is level 1 there.
  if (iLevel <= 0) return "ZYLPrtModifyHolePanel";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

// The thread panel is not owned here; this class only hides it, when threading is switched off or
// the hole becomes tapered.
void ZYLPrtModifyHolePanel::SetThreadPanel(ZYLPrtThreadHolePanel* iPanel) { _threadPanel = iPanel; }

int ZYLPrtModifyHolePanel::LimitIndex() const {
  const int type = _limit ? _limit->GetExtentType() : kBlind;
  return type == 5 ? 1 : type;
}

void ZYLPrtModifyHolePanel::FillLimit(const ZYLISpecObject_var& iElement) {
  if (!_limitField) return;
  _limitField->SetFeature(iElement);
  // Without an element the first line is replaced by a text, so the field never keeps showing the
  // previous element.
  if (!iElement && _limitField->GetEditor())
    _limitField->GetEditor()->SetLine(Text("NoSelection", "No Selection").c_str(), 0, ZYLDlgReplace);
}

void ZYLPrtModifyHolePanel::FillDirection(const ZYLISpecObject_var& iElement) {
  if (!_selDir) return;
  _selDir->SetFeature(iElement);
  if (!iElement && _selDir->GetEditor())
    _selDir->GetEditor()->SetLine(Text("NoSelection", "No Selection").c_str(), 0, ZYLDlgReplace);
}

// ---------------------------------------------------------------------------
// The hole.
// ---------------------------------------------------------------------------

void ZYLPrtModifyHolePanel::SetFeature(ZYLINewHole* iHole) {
  ZYLPrtHoleTrace("Entree ZYLPrtModifyHolePanel::SetFeature", "");
  // Everything tied to the previous hole is taken down before its handles are dropped. A null hole
  // stops right after that, leaving the panel detached, with no subscriptions and no type tab
  // content.
  _UnsetNotificationCB();
  _UnsetCallbacks();
  _UndoHoleTypeLayout();
  _hole = NULL_var;
  _limit = NULL_var;
  if (!iHole) return;
  _hole = iHole;
  ZYLISpecObject_var limit;
  _hole->GetStartLimit(limit);
  _limit = ZYLIHoleLimit_var(limit.Get());
  ZYLISpecObject_var feature(_hole.Get());
  ZYLBaseUnknown_var container = feature ? feature->GetFeatContainer() : ZYLBaseUnknown_var();
  // The part that contains the hole becomes the publisher handed to every parameter editor created
  // below.
  if (ZYLIPrtContainer_var parts{container.Get()})
    if (ZYLSpecObject* part = parts->GetPart()) _publisher = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(part));
  const int type = _hole->GetType();
  const int bottom = _hole->GetBottomType();
  const int threaded = _hole->GetThreadType() != 0 ? 1 : 0;
  _hole->GetDiameter(_diameter);
  _depth = _limit ? _limit->GetOffsetParm() : ZYLICkeParm_var();
  if (ZYLPrtUIGetSwitches()._offsetFromSurface && _limit) _endOffset = _limit->GetOffsetFromSurfaceParm();
  ZYLISpecObject_var direction;
  _hole->GetDirection(direction);

  _comboExt->ClearLine();
  const struct {
    const char* key;
    const char* text;
  } extents[] = {{"Blind", "Blind"},
                 {"UpToNext", "Up To Next"},
                 {"UpToLast", "Up To Last"},
                 {"UpToPlane", "Up To Plane"},
                 {"UpToSurface", "Up To Surface"}};
  // The line order is a contract: LimitIndex, the switch in ModifyExtent and the picture names all
  // use these positions.
  for (const auto& entry : extents) _comboExt->SetLine(Text(entry.key, entry.text).c_str());
  const int index = LimitIndex();
  _comboExt->SetSelect(index, 0);

  // These editors are bound to the hole's parameters, so they cannot exist before a hole is set.
  // _labDiam also marks the rows as built, which keeps another call from adding duplicates.
  if (!_labDiam) {
    _labDiam = Make<ZYLDlgLabel>(_frmExtItems, "LabDiam", 0);
    _diameterEditor = Editor(_frmExtItems, "Diameter", _diameter);
    _depthEditor = Editor(_frmExtItems, "Depth", _depth);
    if (ZYLPrtUIGetSwitches()._offsetFromSurface) _endOffsetEditor = Editor(_frmExtItems, "FrmEndOffset", _endOffset);
    _frmExtItems->SetGridConstraints(_labDiam, 0, 0, 1, 1, 26);
    _frmExtItems->SetGridConstraints(_diameterEditor, 0, 1, 1, 1, 28);
    _frmExtItems->SetGridConstraints(_labDepth, 1, 0, 1, 1, 26);
    _frmExtItems->SetGridConstraints(_depthEditor, 1, 1, 1, 1, 28);
    _frmExtItems->SetGridConstraints(_labLim, 2, 0, 1, 1, 26);
    _frmExtItems->SetGridConstraints(_limitField, 2, 1, 1, 1, 30);
    if (_labEndOffset) {
      _frmExtItems->SetGridConstraints(_labEndOffset, 3, 0, 1, 1, 26);
      _frmExtItems->SetGridConstraints(_endOffsetEditor, 3, 1, 1, 1, 28);
    }
  }
  // No direction element means the hole is normal to its sketch: the box is checked and the field
  // has nothing to offer.
  if (!direction) {
    _chkDir->SetState(ZYLDlgCheck, 0);
    Sensitive(_selDir, false);
  } else {
    _chkDir->SetState(ZYLDlgUncheck, 0);
    FillDirection(direction);
  }
  // Both layouts come before the steps below: ExtentSensitivities needs the bottom combo filled
  // and the angle editor created, and _RedrawIcons, reached through _DoHoleTypeLayout, reads the
  // bottom combo and the thread box.
  _DoThreadDepthLayout(threaded);
  _DoBottomAngleLayout(bottom);
  _frmIconExt->SetGridConstraints(_labExt, 0, 0, 1, 1, 126);
  _frmExt->SetGridConstraints(_comboExt, 0, 0, 1, 1, 30);
  _frmExt->SetGridConstraints(_frmExtItems, 1, 0, 2, 1, 30);
  _frmExt->SetGridConstraints(_frmDir, 3, 0, 1, 1, 30);
  _frmExt->SetGridConstraints(_frmIconExt, 0, 1, 2, 1, 126);
  _frmExt->SetGridConstraints(_frmTh, 2, 1, 1, 1, 30);
  _frmExt->SetGridConstraints(_frmBot, 3, 1, 1, 1, 30);
  _frmDir->SetGridConstraints(_pushDir, 0, 0, 1, 1, 126);
  _frmDir->SetGridConstraints(_chkDir, 1, 0, 1, 1, 30);
  _frmDir->SetGridConstraints(_selDir, 2, 0, 1, 1, 30);
  ExtentSensitivities(index);
  if (index == kUpToPlane || index == kUpToSurface) FillLimit(_limit ? _limit->GetInit() : ZYLISpecObject_var());
  _DoHoleTypeLayout(type);
  // Added after the widgets are filled, so no setup step above runs these handlers. It also has to
  // follow _DoThreadDepthLayout, which creates the thread button subscribed here.
  _SetNotificationCB();
  _SetCallbacks();
  // Needs _threadDepth, read in _DoThreadDepthLayout, and _depth, read above.
  _SetThreadDepthChecking();
  ZYLPrtHoleTrace("Sortie ZYLPrtModifyHolePanel::SetFeature", "");
}

void ZYLPrtModifyHolePanel::ExtentSensitivities(int iLimitIndex) {
  // Everything is switched off first, then each case switches on what it needs. For Up To Next and
  // Up To Last nothing is switched on again, since they take neither a depth nor an element.
  for (ZYLDialog* widget : std::initializer_list<ZYLDialog*>{_labDepth, _depthEditor, _labLim, _limitField, _frmBot,
                                                             _labEndOffset, _endOffsetEditor})
    Sensitive(widget, false);
  if (iLimitIndex == kBlind) {
    Sensitive(_labDepth, true);
    Sensitive(_depthEditor, true);
    Sensitive(_frmBot, true);
    const bool vBottom = _comboBot && _comboBot->GetSelect() > 0;
    Sensitive(_labAng, vBottom);
    Sensitive(_angleEditor, vBottom);
  } else if (iLimitIndex == kUpToPlane || iLimitIndex == kUpToSurface) {
    for (ZYLDialog* widget : std::initializer_list<ZYLDialog*>{_labLim, _limitField, _labEndOffset, _endOffsetEditor})
      Sensitive(widget, true);
  }
}

// ---------------------------------------------------------------------------
// Subscriptions.
// ---------------------------------------------------------------------------

void ZYLPrtModifyHolePanel::_SetNotificationCB() {
  // Clearing first makes a repeated call harmless: no handler is registered twice. The type combo
  // and the radio buttons are absent here because they are recreated with the type tab and keep
  // their own list, _typeCallbacks.
  _UnsetNotificationCB();
  const auto add = [this](ZYLCommand* iWidget, ZYLNotification* iEvent, auto iMethod) {
    if (iWidget && iEvent)
      _widgetCallbacks.push_back(AddAnalyseNotificationCB(iWidget, iEvent, ZYLCommandMethodOf(iMethod), nullptr));
  };
  // OK and Cancel pass through UnsetCallbacks, which detaches the panel from the model and then
  // forwards the event to the command.
  add(this, GetDiaOKNotification(), &ZYLPrtModifyHolePanel::UnsetCallbacks);
  add(this, GetDiaCANCELNotification(), &ZYLPrtModifyHolePanel::UnsetCallbacks);
  add(_comboExt, _comboExt->GetComboSelectNotification(), &ZYLPrtModifyHolePanel::ModifyExtent);
  add(_comboBot, _comboBot->GetComboSelectNotification(), &ZYLPrtModifyHolePanel::ModifyBottomType);
  add(_pushDir, _pushDir->GetPushBActivateNotification(), &ZYLPrtModifyHolePanel::ReverseDirection);
  if (_pushThread)
    add(_pushThread, _pushThread->GetPushBActivateNotification(), &ZYLPrtModifyHolePanel::RunThread);
  add(_chkDir, _chkDir->GetChkBModifyNotification(), &ZYLPrtModifyHolePanel::ModifyDirection);
  // A click in the direction field runs the same handler as the check box, so with the box
  // unchecked it requests a direction again.
  if (ZYLDlgSelectorList* editor = _selDir->GetEditor())
    add(editor, editor->GetListSelectNotification(), &ZYLPrtModifyHolePanel::ModifyDirection);
  add(_checkTh, _checkTh->GetChkBModifyNotification(), &ZYLPrtModifyHolePanel::ModifyThreading);
  if (ZYLDlgSelectorList* editor = _limitField->GetEditor())
    add(editor, editor->GetListSelectNotification(), &ZYLPrtModifyHolePanel::SelectLimit);
}

void ZYLPrtModifyHolePanel::_UnsetNotificationCB() {
  for (ZYLCallback cookie : _widgetCallbacks)
    if (cookie) RemoveAnalyseNotificationCB(cookie);
  _widgetCallbacks.clear();
}

void ZYLPrtModifyHolePanel::Subscribe(ZYLBaseUnknown* iPublisher, const char* iEvent, ZYLSubscriberMethod iMethod) {
  // All model subscriptions go through this list, which lets _UnsetCallbacks remove them in one
  // call.
  _subscriptions.Add(*this, iPublisher, iEvent, iMethod);
}

void ZYLPrtModifyHolePanel::_SetCallbacks() {
  // Must not clear earlier subscriptions: during SetFeature the bottom angle and the thread
  // diameter have already been subscribed by their own layout methods.
  if (!_hole) return;
  const auto update = ZYLMethod(&ZYLPrtModifyHolePanel::UpdateParameter);
  // Null parameters are skipped, for example _endOffset when the offset switch is off and was
  // never read.
  for (const ZYLICkeParm_var& parm : {_diameter, _depth, _threadDepth, _endOffset})
    if (ZYLIParmEvents_var events{parm.Get()}) Subscribe(parm.Get(), events->GetChangeValueEventName(), update);
  if (_limit) {
    Subscribe(_limit.Get(), ZYLPrtModifyTypeNotification::ClassName(),
              ZYLMethod(&ZYLPrtModifyHolePanel::DoExtentTypeLayout));
    Subscribe(_limit.Get(), ZYLPrtModifyInitNotification::ClassName(),
              ZYLMethod(&ZYLPrtModifyHolePanel::DoExtentInitLayout));
  }
  ZYLBaseUnknown* hole = _hole.Get();
  // The type tab is handled by a pair of events: this one removes the old type's editors, the next
  // one builds the tab for the type the hole then has.
  Subscribe(hole, ZYLPrtModifyTypeBeforeNotification::ClassName(),
            ZYLMethod(&ZYLPrtModifyHolePanel::UndoHoleTypeLayout));
  Subscribe(hole, ZYLPrtModifyTypeNotification::ClassName(), ZYLMethod(&ZYLPrtModifyHolePanel::DoHoleTypeLayout));
  Subscribe(hole, ZYLPrtModifyBottomTypeNotification::ClassName(),
            ZYLMethod(&ZYLPrtModifyHolePanel::DoBottomTypeLayout));
  Subscribe(hole, ZYLPrtModifyDirectionNotification::ClassName(),
            ZYLMethod(&ZYLPrtModifyHolePanel::DoDirectionLayout));
  Subscribe(hole, ZYLPrtModifyThreadingNotification::ClassName(),
            ZYLMethod(&ZYLPrtModifyHolePanel::DoThreadingLayout));
}

void ZYLPrtModifyHolePanel::_UnsetCallbacks() {
  // The checks are features created for the dialog, so they are removed together with the
  // subscriptions and do not stay behind with the hole.
  RemoveCheck(_depthCheck);
  RemoveCheck(_diameterCheck);
  _subscriptions.RemoveAll(*this);
  // Reset because RemoveAll has just dropped the thread diameter subscription;
  // _SetThreadDiamChecking then knows it must read the parameter and subscribe again.
  _thDiamCookie = 0;
  if (_typeExtension) _typeExtension->UnsubscribeTypeParms(this);
}

ZYLBaseUnknown_var ZYLPrtModifyHolePanel::Check(const char* iBody, const ZYLICkeParm_var& iA1,
                                                const ZYLICkeParm_var& iA2) {
  // Creates a relation in the hole's container with iA1 and iA2 as the a1 and a2 of iBody. Returns
  // a null handle if the hole, the factory or either parameter is missing; UpdateParameter then
  // skips the rule that depends on it. Whoever keeps the result must give it to RemoveCheck.
  ZYLSpecObject* hole = ZYLSpecObjectOf(_hole.Get());
  ZYLCkeParmFactory* factory = hole ? ZYLPrtFParmFactory(hole->GetFeatContainer()) : nullptr;
  ZYLCkeParm* a1 = iA1 ? iA1->GetParm() : nullptr;
  ZYLCkeParm* a2 = iA2 ? iA2->GetParm() : nullptr;
  if (!factory || !a1 || !a2) return ZYLBaseUnknown_var();
  ZYLIParmPublisher_var publisher(_hole.Get());
  ZYLCkeRelation* check = factory->CreateCheck("n", "c", "f", {a1, a2}, iBody, publisher.Get(), false);
  if (!check || !check->GetFeature()) return ZYLBaseUnknown_var();
  // Made inactive: an inactive check never evaluates and keeps failing.
  check->Activate();
  check->SetLevel(2);
  return ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(check->GetFeature()));
}

ZYLCkeRelation* ZYLPrtModifyHolePanel::RelationOf(const ZYLBaseUnknown_var& iCheck) {
  return iCheck ? ZYLCkeRelation::FromFeature(ZYLSpecObjectOf(iCheck.Get())) : nullptr;
}

void ZYLPrtModifyHolePanel::RemoveCheck(ZYLBaseUnknown_var& ioCheck) {
  // The member is emptied before anything else, so neither the early return nor a callback during
  // the removal leaves a stale handle in it.
  ZYLBaseUnknown_var check = std::exchange(ioCheck, ZYLBaseUnknown_var());
  // A check an undo already took away is not removed twice.
  if (!RelationOf(check)) return;
  if (LifeCycleObject_var life{check.Get()}) life->remove(0);
}

void ZYLPrtModifyHolePanel::_SetThreadDepthChecking() {
  // The old check goes first, so only one depth check exists per panel. Equality is allowed: a
  // thread of 20 in a hole of 20 passes, one of 25 fails.
  RemoveCheck(_depthCheck);
  _depthCheck = Check("a1<=a2", _threadDepth, _depth);
}

void ZYLPrtModifyHolePanel::_SetThreadDiamChecking() {
  ZYLIPrtHole_var threads(_hole.Get());
  if (!threads) return;
  // The flag limits the subscription to one per hole, although this method runs again each time
  // the thread box is changed. The check itself is rebuilt on every call.
  if (!_thDiamCookie) {
    threads->GetThreadDiameter(_threadDiameter);
    if (ZYLIParmEvents_var events{_threadDiameter.Get()}) {
      Subscribe(_threadDiameter.Get(), events->GetChangeValueEventName(),
                ZYLMethod(&ZYLPrtModifyHolePanel::UpdateParameter));
      _thDiamCookie = 1;
    }
  }
  RemoveCheck(_diameterCheck);
  // Strict, unlike the depth check: a hole diameter of 10 with a thread diameter of 10 fails.
  _diameterCheck = Check("a1<a2", _diameter, _threadDiameter);
}

// ---------------------------------------------------------------------------
// Layouts.
// ---------------------------------------------------------------------------

void ZYLPrtModifyHolePanel::_DoBottomAngleLayout(int iBottom) {
  // Read before the editor is created, because the editor is bound to this parameter.
  if (_limit) _limit->GetBottomAngleParm(_bottomAngle);
  _comboBot->ClearLine();
  // The line number is the bottom type: 0 flat, 1 V. ModifyBottomType and ExtentSensitivities
  // count on it.
  _comboBot->SetLine(Text("Flat", "").c_str());
  _comboBot->SetLine(Text("VBottom", "").c_str());
  _comboBot->SetSelect(iBottom, 0);
  if (!_angleEditor) _angleEditor = Editor(_frmBot, "Angle", _bottomAngle);
  _frmBot->SetGridConstraints(_comboBot, 0, 0, 1, 2, 30);
  _frmBot->SetGridConstraints(_labAng, 1, 0, 1, 1, 2);
  _frmBot->SetGridConstraints(_angleEditor, 1, 1, 1, 1, 4);
  // Subscribed here and not in _SetCallbacks. SetFeature calls this method once, after clearing
  // the subscriptions, so the angle is not subscribed twice.
  if (ZYLIParmEvents_var events{_bottomAngle.Get()})
    Subscribe(_bottomAngle.Get(), events->GetChangeValueEventName(), ZYLMethod(&ZYLPrtModifyHolePanel::UpdateParameter));
}

void ZYLPrtModifyHolePanel::_DoThreadDepthLayout(int iThreaded) {
  ZYLIPrtHole_var threads(_hole.Get());
  if (threads) threads->GetThreadDepth(_threadDepth);
  // The switch chooses between two forms of the same row: a button that asks for the separate
  // thread panel, or a thread depth editor directly in this frame.
  if (ZYLPrtUIGetSwitches()._holeThread) {
    if (!_pushThread) _pushThread = Make<ZYLDlgPushButton>(_frmTh, "PushThread", 0);
    if (iThreaded && threads) {
      // The attributes come first: they give the hole the thread diameter that the check on the
      // next line compares.
      threads->AddThreadAttribute();
      _SetThreadDiamChecking();
    } else {
      Sensitive(_pushThread, false);
    }
    _frmTh->SetGridConstraints(_pushThread, 1, 0, 1, 2, 126);
  } else {
    if (!_labTh) {
      _labTh = Make<ZYLDlgLabel>(_frmTh, "LabTh", 0);
      _threadDepthEditor = Editor(_frmTh, "Depth", _threadDepth);
    }
    Sensitive(_labTh, iThreaded != 0);
    Sensitive(_threadDepthEditor, iThreaded != 0);
    _frmTh->SetGridConstraints(_labTh, 1, 0, 1, 1, 2);
    _frmTh->SetGridConstraints(_threadDepthEditor, 1, 1, 1, 1, 4);
  }
  _checkTh->SetState(iThreaded ? ZYLDlgCheck : ZYLDlgUncheck, 0);
  _frmTh->SetGridConstraints(_checkTh, 0, 0, 1, 2, 2);
  if (ZYLPrtUIGetSwitches()._holeThread && _hole)
    ZYLPrtNotifyModification<ZYLPrtInitThreadNotification>(_hole.Get());
}

void ZYLPrtModifyHolePanel::_DoHoleTypeLayout(int iType) {
  // Has to come first: it creates the anchor frame, the type combo and the type label that the
  // rest of this method uses.
  _DoFrameTypeLayout(iType);
  // The defaults are thread available and anchor not; the cases below change only what differs. A
  // tapered hole cannot be threaded here, so an open thread panel is hidden too.
  Sensitive(_frmTh, true);
  Sensitive(_frmAcc, false);
  if (iType == kTapered) {
    Sensitive(_frmTh, false);
    if (ZYLPrtUIGetSwitches()._holeThread && _threadPanel) _threadPanel->SetVisibility(ZYLDlgHide);
  } else if (iType == kCounterbored || iType == kCounterdrilled) {
    Sensitive(_frmAcc, true);
  }
  _RedrawIcons();
}

void ZYLPrtModifyHolePanel::_UndoHoleTypeLayout() { _UndoFrameTypeLayout(); }

void ZYLPrtModifyHolePanel::_DoFrameTypeLayout(int iType) {
  // Removes any earlier frame, so a second layout without a preceding undo does not put two frames
  // on the page.
  _UndoFrameTypeLayout();
  if (!_hole) return;
  _frmTyp = Make<ZYLDlgFrame>(_pageTyp, "FrmTyp", 0x80001);
  _comboTyp = Make<ZYLDlgCombo>(_frmTyp, "ComboTyp", kComboStyle);
  // The order of the lines gives the hole type, 0 to 4, that ModifyType writes and the HoleType
  // constants name.
  for (const auto& [key, text] : {std::pair{"Simple", "Simple"}, std::pair{"Tapered", "Tapered"},
                                  std::pair{"Counterbored", "Counterbored"}, std::pair{"Countersunk", "Countersunk"},
                                  std::pair{"Counterdrilled", "Counterdrilled"}})
    _comboTyp->SetLine(Text(key, text).c_str());
  _comboTyp->SetSelect(iType, 0);
  _DoFrmParmsLayout(iType);
  auto* frmIconTyp = Make<ZYLDlgFrame>(_frmTyp, "FrmIconTyp", 0x80001);
  _labTyp = Make<ZYLDlgLabel>(frmIconTyp, "LabTyp", 0);
  _frmAcc = Make<ZYLDlgFrame>(_frmTyp, "FrmAcc", 1);
  _radExt = Make<ZYLDlgRadioButton>(_frmAcc, "RadExt", 0);
  _radMid = Make<ZYLDlgRadioButton>(_frmAcc, "RadMid", 0);
  const bool middle = _hole->GetAnchorType() == 1;
  // The radio states are set before their callbacks are added below, so the initial state does not
  // write back into the hole.
  _radMid->SetState(middle ? ZYLDlgCheck : ZYLDlgUncheck, 0);
  _radExt->SetState(middle ? ZYLDlgUncheck : ZYLDlgCheck, 0);
  frmIconTyp->SetGridConstraints(_labTyp, 0, 0, 1, 1, 126);
  _frmTyp->SetGridConstraints(_comboTyp, 0, 0, 1, 1, 30);
  _frmTyp->SetGridConstraints(_frmPar, 1, 0, 2, 1, 30);
  _frmTyp->SetGridConstraints(frmIconTyp, 0, 1, 2, 1, 30);
  _frmTyp->SetGridConstraints(_frmAcc, 2, 1, 1, 1, 30);
  _frmAcc->SetGridConstraints(_radExt, 0, 0, 1, 1, 30);
  _frmAcc->SetGridConstraints(_radMid, 0, 1, 1, 1, 30);
  _typeCallbacks.push_back(AddAnalyseNotificationCB(_comboTyp, _comboTyp->GetComboSelectNotification(),
                                                    ZYLCommandMethodOf(&ZYLPrtModifyHolePanel::ModifyType), nullptr));
  for (ZYLDlgRadioButton* radio : {_radMid, _radExt})
    _typeCallbacks.push_back(AddAnalyseNotificationCB(radio, radio->GetRadBModifyNotification(),
                                                      ZYLCommandMethodOf(&ZYLPrtModifyHolePanel::ModifyAnchorType),
                                                      nullptr));
}

// The type editors are removed while their frame still stands, then the
// type tab's frame goes with its children.
void ZYLPrtModifyHolePanel::_UndoFrameTypeLayout() {
  // Callbacks are removed before Forget releases the widgets they are attached to. Every pointer
  // into the frame is then cleared, which is what the null tests in _RedrawIcons and ModifyType
  // rely on.
  for (ZYLCallback cookie : _typeCallbacks)
    if (cookie) RemoveAnalyseNotificationCB(cookie);
  _typeCallbacks.clear();
  _UndoFrmParmsLayout();
  Forget(_frmTyp);
  _frmTyp = nullptr;
  _comboTyp = nullptr;
  _frmPar = nullptr;
  _frmAcc = nullptr;
  _labTyp = nullptr;
  _radExt = nullptr;
  _radMid = nullptr;
}

void ZYLPrtModifyHolePanel::_DoFrmParmsLayout(int iType) {
  _UndoFrmParmsLayout();
  // Created even for a simple hole, which has no parameters of its own, because _DoFrameTypeLayout
  // places this frame in its grid in any case.
  _frmPar = Make<ZYLDlgFrame>(_frmTyp, "FrmPar", 0);
  if (iType == 0) return;
  // The hole itself supplies the editors of its type through this interface. If it has none, the
  // frame stays empty.
  _typeExtension = ZYLIHoleGUI_var(_hole.Get());
  if (!_typeExtension) return;
  _typeExtension->BuildTypeFrame(_frmPar, this);
  _typeExtension->SubscribeTypeParms(this, ZYLMethod(&ZYLPrtModifyHolePanel::UpdateParameter));
}

void ZYLPrtModifyHolePanel::_UndoFrmParmsLayout() {
  if (!_typeExtension) return;
  // Unsubscribe, remove the editors, then release the interface: the first two steps need it.
  // Clearing it also makes a second call do nothing.
  _typeExtension->UnsubscribeTypeParms(this);
  _typeExtension->RemoveTypeFrame();
  _typeExtension = NULL_var;
}

void ZYLPrtModifyHolePanel::_RedrawIcons() {
  if (!_hole) return;
  // Reads the widgets and not the hole, so the picture can follow a choice before the hole has
  // taken it, as in ModifyExtent. The hole's type stands in while the type tab is down. A tapered,
  // blind, unthreaded hole with a V bottom gives "F_Hole10100Ext" and "F_Hole10100Typ".
  const std::string name = ZYLPrtHoleIconName(_comboTyp ? _comboTyp->GetSelect() : _hole->GetType(),
                                              _comboExt->GetSelect(), _comboBot->GetSelect(),
                                              Checked(_radMid), Checked(_checkTh));
  // Kept in members, so the character pointers given to the labels outlast this call.
  _extentIcon = name + "Ext";
  _typeIcon = name + "Typ";
  _labExt->SetIconName(_extentIcon.c_str());
  if (_labTyp) _labTyp->SetIconName(_typeIcon.c_str());
}

// ---------------------------------------------------------------------------
// Widget callbacks.
// ---------------------------------------------------------------------------

void ZYLPrtModifyHolePanel::ModifyExtent(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtHoleTrace("ModifyExtent", kClass);
  // The limit is not written here; each line is translated into an event and the command does the
  // rest. An unknown or empty selection sends nothing. The remaining sensitivities are settled in
  // DoExtentTypeLayout when the limit reports its new type.
  const int index = _comboExt->GetSelect();
  ZYLNotification* event = nullptr;
  switch (index) {
    case 0:
      event = new ZYLPrtEndDimNotification;
      break;
    case 1:
      event = new ZYLPrtEndNextNotification;
      break;
    case 2:
      event = new ZYLPrtEndLastNotification;
      break;
    case 3:
      event = new ZYLPrtEndSurfNotification;
      break;
    case 4:
      event = new ZYLPrtEndSkinNotification;
      break;
    default:
      return;
  }
  const bool element = index == kUpToPlane || index == kUpToSurface;
  Sensitive(_limitField, element);
  Sensitive(_endOffsetEditor, element);
  if (element) Sensitive(_depthEditor, false);
  _RedrawIcons();
  Send(event);
}

void ZYLPrtModifyHolePanel::ModifyType(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  if (!_hole || !_comboTyp) return;
  // Read before SetType, because the layout events that follow a type change can replace
  // _comboTyp.
  const int type = _comboTyp->GetSelect();
  if (ZYLPrtHoleTraceIsOn()) ZYLPrtHoleTraceText(("  -> HoleType " + std::to_string(type)).c_str());
  // Goes out before the type is written, while the hole still has its old type, and only for a
  // real change.
  if (type != _hole->GetType()) Send(new ZYLPrtGdimTypeNotification);
  _hole->SetType(type);
  Send(new ZYLPrtPreviewNotification);
}

void ZYLPrtModifyHolePanel::ModifyBottomType(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  if (!_hole) return;
  _hole->SetBottomType(_comboBot->GetSelect() == 1 ? 1 : 0);
  Send(new ZYLPrtPreviewNotification);
}

void ZYLPrtModifyHolePanel::ModifyThreading(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  if (!_hole) return;
  const int threaded = Checked(_checkTh);
  _hole->SetThreadType(threaded);
  if (ZYLPrtUIGetSwitches()._holeThread) {
    if (!threaded && _threadPanel) _threadPanel->SetVisibility(ZYLDlgHide);
    // A hole threaded here gets its thread attributes first (as a layout of
    // a threaded hole does): its thread diameter and pitch exist from now.
    if (threaded)
      if (ZYLIPrtHole_var threads{_hole.Get()}) threads->AddThreadAttribute();
    _SetThreadDiamChecking();
  }
  Send(new ZYLPrtPreviewNotification);
}

void ZYLPrtModifyHolePanel::ModifyAnchorType(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  if (!_hole) return;
  const int anchor = Checked(_radMid);
  if (ZYLPrtHoleTraceIsOn()) ZYLPrtHoleTraceText(("  -> AnchorType " + std::to_string(anchor)).c_str());
  _hole->SetAnchorType(anchor);
  // Redrawn here because the panel subscribes to no anchor event that would do it.
  _RedrawIcons();
  Send(new ZYLPrtPreviewNotification);
}

void ZYLPrtModifyHolePanel::ReverseDirection(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  if (!_hole) return;
  _hole->ReverseDirection();
  Send(new ZYLPrtPreviewNotification);
}

void ZYLPrtModifyHolePanel::ModifyDirection(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // The hole is not changed here: the box only decides which event the command receives and
  // whether the field can be used.
  if (Checked(_chkDir)) {
    Send(new ZYLPrtAxisNormalNotification);
    Sensitive(_selDir, false);
  } else {
    Send(new ZYLPrtAxisNoNormalNotification);
    Sensitive(_selDir, true);
  }
}

void ZYLPrtModifyHolePanel::SelectLimit(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  const int index = _comboExt->GetSelect();
  if (index != kUpToPlane && index != kUpToSurface) return;
  // A click in the field discards the element shown and repeats the event of the current extent,
  // so that another element can be picked. For the other extents the click has no effect.
  FillLimit(ZYLISpecObject_var());
  Send(index == kUpToPlane ? static_cast<ZYLNotification*>(new ZYLPrtEndSurfNotification)
                           : new ZYLPrtEndSkinNotification);
}

void ZYLPrtModifyHolePanel::RunThread(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  Send(new ZYLPrtThreadHoleNotification);
}

void ZYLPrtModifyHolePanel::UnsetCallbacks(ZYLCommand*, ZYLNotification* iNotification, ZYLCommandClientData) {
  // Model subscriptions and checks go before the command hears of OK or Cancel, so whatever it
  // then does to the hole no longer runs the panel's handlers.
  _UnsetCallbacks();
  // The panel's own buttons reach the command only through the panel.
  Send(iNotification);
}

// ---------------------------------------------------------------------------
// Model callbacks.
// ---------------------------------------------------------------------------

void ZYLPrtModifyHolePanel::DoExtentTypeLayout(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  // Brings the combo and the sensitivities into line with the limit, whoever changed it.
  const int index = LimitIndex();
  ExtentSensitivities(index);
  _comboExt->SetSelect(index, 0);
}

void ZYLPrtModifyHolePanel::DoExtentInitLayout(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  // A limit that has lost its element shows the "No Selection" text through FillLimit.
  FillLimit(_limit ? _limit->GetInit() : ZYLISpecObject_var());
}

void ZYLPrtModifyHolePanel::UndoHoleTypeLayout(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  _UndoHoleTypeLayout();
}

void ZYLPrtModifyHolePanel::DoHoleTypeLayout(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  if (_hole) _DoHoleTypeLayout(_hole->GetType());
}

void ZYLPrtModifyHolePanel::DoBottomTypeLayout(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  if (!_hole) return;
  const int bottom = _hole->GetBottomType();
  Sensitive(_labAng, bottom != 0);
  Sensitive(_angleEditor, bottom != 0);
  _comboBot->SetSelect(bottom, 0);
  _RedrawIcons();
}

void ZYLPrtModifyHolePanel::DoDirectionLayout(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  if (!_hole) return;
  ZYLISpecObject_var direction;
  _hole->GetDirection(direction);
  Sensitive(_selDir, bool(direction));
  // As in SetFeature, the box is checked when there is no direction element.
  _chkDir->SetState(direction ? ZYLDlgUncheck : ZYLDlgCheck, 0);
}

void ZYLPrtModifyHolePanel::DoThreadingLayout(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  if (!_hole) return;
  const bool threaded = _hole->GetThreadType() != 0;
  _checkTh->SetState(threaded ? ZYLDlgCheck : ZYLDlgUncheck, 0);
  if (ZYLPrtUIGetSwitches()._holeThread) {
    Sensitive(_pushThread, threaded);
  } else {
    Sensitive(_labTh, threaded);
    Sensitive(_threadDepthEditor, threaded);
  }
  _RedrawIcons();
}

// ---------------------------------------------------------------------------
// The thread rules.
// ---------------------------------------------------------------------------

void ZYLPrtModifyHolePanel::UpdateParameter(const char*, void* iPublisher, ZYLNotification*, void*, ZYLCallback) {
  // The panel's own writes below come back here: nothing more to check.
  if (!_hole || _updating) return;
  // At most one event leaves this method. A repair prepares an error event, but if a preview is
  // due that event is dropped and the preview goes out instead.
  ZYLNotification* event = nullptr;
  bool preview = true;
  const bool threaded = Checked(_checkTh) != 0;
  const bool threadSwitch = ZYLPrtUIGetSwitches()._holeThread != 0;
  // The value-change events come from the parameter's feature.
  const ZYLICkeParm_var changed(static_cast<ZYLBaseUnknown*>(iPublisher));
  const auto from = [&changed](const ZYLICkeParm_var& iParm) {
    // Compares the underlying parameters, not the handles, since the publisher and the members may
    // reach the same parameter through different pointers.
    return iParm && changed && iParm->GetParm() == changed->GetParm();
  };
  ZYLCkeRelation* depthCheck = RelationOf(_depthCheck);
  ZYLCkeRelation* diameterCheck = RelationOf(_diameterCheck);
  // With the thread switch on, the depth rule also waits for the diameter check; with it off, no
  // diameter check is needed.
  const bool checks = depthCheck && (!threadSwitch || diameterCheck);
  if (threaded && checks && (from(_threadDepth) || from(_depth))) {
    depthCheck->Evaluate();
    if (!depthCheck->GetResult()) {
      _updating = 1;
      // The thread depth always yields. With a depth of 30, typing a thread depth of 40 sets it
      // back to 30 and sends the error, without a preview. Lowering the depth to 15 under a thread
      // depth of 20 sets the latter to 15, and the preview replaces the error.
      _threadDepth->Valuate(_depth->Value());
      _updating = 0;
      event = new ZYLPrtUpdateParmNotification(new ZYLPrtHoleInputError(0x20001, "PrtHoleInp1", ZYLPrtErrorCatalog));
      preview = !from(_threadDepth);
    }
  }
  if (threadSwitch && threaded && depthCheck && diameterCheck && (from(_threadDiameter) || from(_diameter))) {
    diameterCheck->Evaluate();
    if (!diameterCheck->GetResult()) {
      _updating = 1;
      // The thread diameter yields here as well. Raising the hole from 10 to 12 with a thread of
      // 11 gives 13.2 and a preview; typing a thread of 9 on a hole of 10 gives 11 and the error.
      _threadDiameter->Valuate(kThreadDiameterRatio * _diameter->Value());
      _updating = 0;
      Drop(event);
      event = new ZYLPrtUpdateParmNotification(new ZYLPrtHoleInputError(0x20007, "PrtHoleInp7", ZYLPrtErrorCatalog));
      preview = !from(_threadDiameter);
    }
  }
  // A change of a driven depth sends no preview by itself; if it forced a repair above, the error
  // event prepared there is sent.
  const bool depthLocked = _depth && _depth->GetUserAccess() == ZYLCkeDriven;
  if (preview && (!from(_depth) || !depthLocked)) {
    Drop(event);
    event = new ZYLPrtPreviewNotification;
  }
  if (event) Send(event);
}
