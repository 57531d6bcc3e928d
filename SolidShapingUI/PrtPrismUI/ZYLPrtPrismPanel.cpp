/*
 * Shows a prism's two limits, symmetry and direction in a dialog and carries the user's changes to
 * the feature. A widget callback changes the feature under ZYLPrtRunGuarded, sends an event for
 * the command and asks it to update the shape; some callbacks just send the event. In the other
 * direction, ManageModelCB subscribes to the feature, its axis, its limits and their lengths, and
 * the Update methods read the feature again to refresh the widgets. SetPrism must give a feature
 * before Initialize, which builds the widgets, fills them, subscribes and shows the dialog. Row 0
 * is the end limit and row 1 the start limit throughout.
 */
#include "ZYLPrtPrismPanel.h"

#include "ZYLIPrtContainer.h"
#include "ZYLIPrtLimit.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtModifyPrismCom.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"

#include <cstdio>

ZYLImplementClassNoCreate(ZYLPrtPrismPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {

constexpr unsigned long kPanelStyle = 0x402C00;
constexpr ZYLDlgStyle kComboStyle = 0x200000;
constexpr ZYLDlgStyle kSubFrameStyle = 0x80000;
constexpr unsigned long kSelectorLabel = 0x100000;
constexpr ZYLDlgStyle kEditorStyle = ZYLCkeNoLabel | ZYLCkeWithSpinner;
// The tabulation of a limit's offset-from-surface row.
constexpr int kOffsetTab = 3;

// A limit row's offset label and, once made, its offset editor.
template <class Row>
std::vector<ZYLDialog*> OffsetRow(const Row& iRow) {
  // The offset editor can be made later than its label, so the list has one or two widgets.
  // Attaching and detaching both use this list, which keeps them in step.
  std::vector<ZYLDialog*> widgets{iRow._offsetLabel};
  if (iRow._offset) widgets.push_back(iRow._offset);
  return widgets;
}
constexpr int kDefaultButton = 1024;
// Fallback texts for the combo lines. The position is also the limit type for 0 to 4, so the order
// must match the tests on the entry in Adapt and ChangeType.
const char* const kEntries[] = {"Dimension", "Up to Next", "Up to Last", "Up to Plane", "Up to Surface"};

// With the switch on, the length row and the offset row take turns. With it off, the length row
// stays in place and is greyed when the limit is not a length.
bool OffsetFromSurface() { return ZYLPrtUIGetSwitches()._offsetFromSurface != 0; }

// A new event for one delivery: the routing takes it over.
template <class E>
ZYLNotification* Event() {
  return new E;
}

}  // namespace

// Makes the titles and the button callbacks only; the limit rows need the feature's parameters and
// wait for BuildLayout. The dialog stays hidden until Initialize. A kind other than 0 or 1 sets no
// title here.
ZYLPrtPrismPanel::ZYLPrtPrismPanel(const ZYLString& iName, int iKind) : ZYLPrtDialog(iName, kPanelStyle), _kind(iKind) {
  ZYLPrtUITraceEntry("ZYLPrtPrismPanel::ZYLPrtPrismPanel");
  bool found = false;
  std::string text;
  if (_kind == 0 || _kind == 1) {
    text = GetResourceValueFromKey(_kind == 0 ? "PadTitle" : "PocketTitle", found);
    SetTitle(ZYLString(found ? text.c_str() : (_kind == 0 ? "Pad Definition  " : "Pocket Definition  ")));
  }
  text = GetResourceValueFromKey("MoreTitle", found);
  SetMoreTitle(ZYLUnicodeString(found ? text.c_str() : "Show Second Limit"));
  text = GetResourceValueFromKey("LessTitle", found);
  SetLessTitle(ZYLUnicodeString(found ? text.c_str() : "Hide Second Limit"));
  _widgetCallbacks.push_back(AddAnalyseNotificationCB(this, GetDiaAPPLYNotification(),
                                                      ZYLCommandMethodOf(&ZYLPrtPrismPanel::PushApply), nullptr));
  _widgetCallbacks.push_back(
      AddAnalyseNotificationCB(this, GetDiaOKNotification(), ZYLCommandMethodOf(&ZYLPrtPrismPanel::PushOK), nullptr));
  _widgetCallbacks.push_back(AddAnalyseNotificationCB(this, GetDiaCANCELNotification(),
                                                      ZYLCommandMethodOf(&ZYLPrtPrismPanel::PushCancel), nullptr));
  // Closing the window takes the same path as Cancel, but PushCancel forwards the event it
  // received, so the close notification is what gets sent.
  _widgetCallbacks.push_back(AddAnalyseNotificationCB(this, GetWindCloseNotification(),
                                                      ZYLCommandMethodOf(&ZYLPrtPrismPanel::PushCancel), nullptr));
  SetDefaultButton(kDefaultButton);
  SetVisibility(ZYLDlgHide);
}

// The model subscriptions and widget callbacks go first, so that no event reaches a widget already
// released. Children are then released before the frame that holds them. Pointers are null where
// the layout, or an offset editor, was never made.
ZYLPrtPrismPanel::~ZYLPrtPrismPanel() {
  ZYLPrtUITraceEntry("ZYLPrtPrismPanel::~ZYLPrtPrismPanel");
  SetVisibility(ZYLDlgHide);
  ManageModelCB(0);
  for (ZYLCallback cookie : _widgetCallbacks)
    if (cookie) RemoveAnalyseNotificationCB(cookie);
  for (Row& row : _row)
    for (ZYLDialog* w : std::initializer_list<ZYLDialog*>{row._offset, row._offsetLabel, row._element, row._limitLabel,
                                                          row._length, row._valueLabel, row._combo, row._typeLabel,
                                                          row._frame})
      if (w) w->Release();
  for (ZYLDialog* w : std::initializer_list<ZYLDialog*>{_direction, _normal, _dirFrame1, _dirFrame, _reverse,
                                                        _revFrame, _sym, _symFrame})
    if (w) w->Release();
}

// The chain is this panel, then ZYLPrtDialog, then ZYLDialog and above: level 2 asks for level 0
// of ZYLDialog.
const char* ZYLPrtPrismPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtPrismPanel";
  if (iLevel == 1) return "ZYLPrtDialog";
  return ZYLPrtResourceNameAbove(ZYLDialog::MetaObject(), iLevel - 2);
}

void ZYLPrtPrismPanel::SetPrism(ZYLIPrism_var iFeature) {
  ZYLPrtUITraceEntry("ZYLPrtPrismPanel::SetPrism");
  // Must come while _feature is still set: ManageModelCB returns at once without a feature and
  // would leave the subscriptions in place.
  if (!iFeature) ManageModelCB(0);
  _feature = iFeature;
}

// Index 0 answers the end limit, another index the start limit. The handle is empty without a
// feature, so callers test it.
ZYLIPrtLimit_var ZYLPrtPrismPanel::Limit(int iIndex) const {
  if (!_feature) return ZYLIPrtLimit_var();
  return ZYLIPrtLimit_var((iIndex == 0 ? _feature->GetEndLimit() : _feature->GetStartLimit()).Get());
}

int ZYLPrtPrismPanel::LimitType(int iIndex) const {
  if (!_feature) return -1;
  return iIndex == 0 ? _feature->GetEndType() : _feature->GetStartType();
}

// The father command has priority; the current modify command serves when the father is of another
// kind. The result can be null.
ZYLPrtModifyCmd* ZYLPrtPrismPanel::Command() const {
  if (auto* own = dynamic_cast<ZYLPrtModifyCmd*>(GetFatherCommand())) return own;
  return ZYLPrtModifyCmd::GetCurrentCmd();
}

// Does nothing when the command is not a pad and pocket modify command, since the cast then gives
// null.
void ZYLPrtPrismPanel::UpdateShape() {
  if (auto* command = dynamic_cast<ZYLPrtModifyPrismCom*>(Command())) command->UpdateShape();
}

// --- layout -------------------------------------------------------------------

void ZYLPrtPrismPanel::BuildRow(int iIndex, ZYLDlgFrame* iParent, const ZYLIPrtLimit_var& iLimit,
                                const std::string& iValueText) {
  // Widget names are built from the side: index 0 gives FraEnd, LabEndType and CmbEnd, index 1
  // gives FraStart, LabStartType and CmbStart.
  Row& row = _row[iIndex];
  const std::string side = iIndex == 0 ? "End" : "Start";
  row._frame = new ZYLDlgFrame(iParent, ("Fra" + side).c_str(), 0);
  row._typeLabel = new ZYLDlgLabel(row._frame, ("Lab" + side + "Type").c_str(), 0);
  row._combo = new ZYLDlgCombo(row._frame, ("Cmb" + side).c_str(), kComboStyle);
  row._valueLabel = new ZYLDlgLabel(row._frame, ("Lab" + side + "Value").c_str(), 0);
  row._length = new ZYLCkeParamFrame(row._frame, "", iLimit ? iLimit->GetOffsetParm() : ZYLICkeParm_var(),
                                     _publisher.Get(), kEditorStyle);
  row._limitLabel = new ZYLDlgLabel(row._frame, ("Lab" + side + "Lim").c_str(), 0);
  row._element = new ZYLPrtSelector(row._frame, ("Fra" + side + "3").c_str(), kSubFrameStyle, 0, 0);
  row._offsetLabel = new ZYLDlgLabel(row._frame, ("Lab" + side + "Offset").c_str(), 0);
  // A limit may have no offset parameter yet; its editor is then made by UpdateTypeOf when the
  // type changes.
  if (iLimit && iLimit->GetOffsetFromSurfaceParm()) BuildOffsetEditor(iIndex);
  for (int n = 0; n < 5; ++n) {
    char key[32];
    std::snprintf(key, sizeof key, iIndex == 0 ? "CmbEndLab%d" : "CmbStartLab%d", n);
    bool found = false;
    const std::string text = GetResourceValueFromKey(key, found);
    row._combo->SetLine(ZYLString(found ? text.c_str() : kEntries[n]), -1, ZYLDlgInsert);
  }
  row._valueLabel->SetTitle(ZYLString(iValueText.c_str()));
  // Two columns, one row per tabulation; with the offset from the surface,
  // the length row or the offset row is shown, as the limit's type says.
  row._frame->SetHorizontalAttachment(0, 5, {row._typeLabel, row._combo});
  row._frame->SetHorizontalAttachment(2, 5, {row._limitLabel, row._element});
  // With the switch off the row mode is left alone, as Adapt looks at it only with the switch on.
  if (!OffsetFromSurface()) {
    row._frame->SetHorizontalAttachment(1, 5, {row._valueLabel, row._length});
    row._offsetLabel->SetVisibility(ZYLDlgHide);
    return;
  }
  // The type comes from the feature because the combo gets its selection later, in
  // InitializeLimit. Row mode 4 means that the offset row is attached, row mode 2 the length row;
  // Adapt relies on this to know what to detach.
  if (LimitType(iIndex) != 0) {
    row._frame->SetHorizontalAttachment(kOffsetTab, 5, OffsetRow(row));
    row._valueLabel->SetVisibility(ZYLDlgHide);
    row._length->SetVisibility(ZYLDlgHide);
    row._rowMode = 4;
  } else {
    row._frame->SetHorizontalAttachment(1, 5, {row._valueLabel, row._length});
    row._offsetLabel->SetVisibility(ZYLDlgHide);
    if (row._offset) row._offset->SetVisibility(ZYLDlgHide);
    row._rowMode = 2;
  }
}

// Does nothing when the editor exists or when the limit or the frame is missing, so it can be
// called at each type change.
void ZYLPrtPrismPanel::BuildOffsetEditor(int iIndex) {
  Row& row = _row[iIndex];
  ZYLIPrtLimit_var limit = Limit(iIndex);
  if (row._offset || !limit || !row._frame) return;
  row._offset = new ZYLCkeParamFrame(row._frame, iIndex == 0 ? "FraEnd4" : "FraStart4",
                                     limit->GetOffsetFromSurfaceParm(), _publisher.Get(), kEditorStyle);
  // On the length row the new editor must stay hidden until Adapt swaps the rows.
  if (row._rowMode == 2) row._offset->SetVisibility(ZYLDlgHide);
  // Made on the offset row: it joins the row's label.
  if (row._rowMode == 4) row._frame->SetHorizontalAttachment(kOffsetTab, 5, {row._offset});
}

// Runs once, on the first call with a feature. The parameter editors are bound here to that
// feature's limits and are not made again for another one.
void ZYLPrtPrismPanel::BuildLayout() {
  ZYLPrtUITraceEntry("ZYLPrtPrismPanel::BuildLayout");
  if (_built || !_feature) return;
  _built = true;
  ZYLISpecObject_var feature(_feature.Get());
  ZYLBaseUnknown_var container = feature ? feature->GetFeatContainer() : ZYLBaseUnknown_var();
  // The part publishes for the parameter editors. It must be found before BuildRow, which passes
  // it on; it stays empty when the container gives no part.
  if (ZYLIPrtContainer_var parts{container.Get()})
    if (ZYLSpecObject* part = parts->GetPart()) _publisher = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(part));
  // Both rows share this label. It stays empty for a kind other than 0 or 1.
  std::string valueText;
  bool found = false;
  if (_kind == 0 || _kind == 1) {
    valueText = GetResourceValueFromKey(_kind == 0 ? "PadLabDim" : "PocketLabDim", found);
    if (!found) valueText = _kind == 0 ? "Length: " : "Depth: ";
  }
  // The end limit, symmetry and reverse button go to the main frame; the start limit and the
  // direction go to the part opened by "Show Second Limit".
  BuildRow(0, GetMainFrame(), Limit(0), valueText);
  _symFrame = new ZYLDlgFrame(GetMainFrame(), "FraSym", kSubFrameStyle);
  _sym = new ZYLDlgCheckButton(_symFrame, "ChkSym", 0);
  _revFrame = new ZYLDlgFrame(GetMainFrame(), "FraRev", kSubFrameStyle);
  _reverse = new ZYLDlgPushButton(_revFrame, "PshRev", 0);
  ZYLDlgFrame* more = GetMoreFrame();
  BuildRow(1, more, Limit(1), valueText);
  _dirFrame = new ZYLDlgFrame(more, "FraDir", 0);
  _dirFrame1 = new ZYLDlgFrame(_dirFrame, "FraDir1", kSubFrameStyle);
  _normal = new ZYLDlgCheckButton(_dirFrame1, "ChkNormal", 0);
  _direction = new ZYLPrtSelector(_dirFrame, "FraDir2", kSubFrameStyle, kSelectorLabel, 0);
  GetMainFrame()->SetVerticalAttachment(0, 1, {_row[0]._frame, _symFrame, _revFrame});
  GetMainFrame()->SetVerticalAttachment(1, 4, {_row[0]._frame, _symFrame, _revFrame});
  if (more) {
    more->SetVerticalAttachment(0, 1, {_row[1]._frame, _dirFrame});
    more->SetVerticalAttachment(1, 4, {_row[1]._frame, _dirFrame});
  }
  _dirFrame->SetVerticalAttachment(0, 1, {_dirFrame1, _direction});
  _dirFrame->SetVerticalAttachment(1, 4, {_dirFrame1, _direction});
  // Keeps each cookie in _widgetCallbacks, from which the destructor removes the callbacks. A
  // callback added without it would not be removed there.
  auto on = [this](ZYLCommand* iWidget, ZYLNotification* iEvent, auto iMethod) {
    _widgetCallbacks.push_back(AddAnalyseNotificationCB(iWidget, iEvent, ZYLCommandMethodOf(iMethod), nullptr));
  };
  on(_sym, _sym->GetChkBModifyNotification(), &ZYLPrtPrismPanel::ModifySym);
  on(_reverse, _reverse->GetPushBActivateNotification(), &ZYLPrtPrismPanel::PushReverse);
  on(_normal, _normal->GetChkBModifyNotification(), &ZYLPrtPrismPanel::ModifyNormal);
  // A selector is followed through the list selection of its editor, as for the limit elements
  // below.
  on(_direction->GetEditor(), _direction->GetEditor()->GetListSelectNotification(), &ZYLPrtPrismPanel::ModifyDirSel);
  on(_row[0]._combo, _row[0]._combo->GetComboSelectNotification(), &ZYLPrtPrismPanel::ModifyEndType);
  on(_row[0]._element->GetEditor(), _row[0]._element->GetEditor()->GetListSelectNotification(),
     &ZYLPrtPrismPanel::ModifyEndSel);
  on(_row[1]._combo, _row[1]._combo->GetComboSelectNotification(), &ZYLPrtPrismPanel::ModifyStartType);
  on(_row[1]._element->GetEditor(), _row[1]._element->GetEditor()->GetListSelectNotification(),
     &ZYLPrtPrismPanel::ModifyStartSel);
}

// --- initialization -----------------------------------------------------------

void ZYLPrtPrismPanel::InitializeLimit(int iIndex) {
  // The order matters: Adapt reads the combo, so the type is selected first, and Adapt empties the
  // element field, so the element is set afterwards.
  const int type = LimitType(iIndex);
  iIndex == 0 ? SetEndTypeSelect(type) : SetStartTypeSelect(type);
  Adapt(iIndex);
  Row& row = _row[iIndex];
  if (type == 3 || type == 4)
    row._element->SetFeature(iIndex == 0 ? _feature->GetEndInit() : _feature->GetStartInit());
  // Adapt has greyed the offset for types 3 and 4. For a limit loaded from the feature it is made
  // sensitive again.
  if (OffsetFromSurface() && type != 0) {
    if (row._offset) row._offset->SetSensitivity(ZYLDlgSensitive);
    row._offsetLabel->SetSensitivity(ZYLDlgSensitive);
  }
}

// Subscribes after the widgets are filled, and shows the dialog last. Does nothing without a
// feature.
void ZYLPrtPrismPanel::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtPrismPanel::Initialize");
  if (!_feature) return;
  BuildLayout();
  InitializeLimit(0);
  InitializeLimit(1);
  // Opens the second limit when it holds something of its own: a type other than a length, or a
  // length that does not come from symmetry. A start offset of 10 opens it with symmetry off and
  // leaves it closed with symmetry on.
  if (_feature->GetStartType() != 0 || (_feature->GetStartOffset() != 0.0 && _feature->GetSym() == 0))
    SetMoreVisibility(ZYLDlgShow);
  SetSymState(_feature->GetSym() ? ZYLDlgCheck : ZYLDlgUncheck);
  ZYLIPrtPrism_var extension(_feature.Get());
  SetNormalState(extension && extension->IsDirNormal() ? ZYLDlgCheck : ZYLDlgUncheck);
  ZYLISpecObject_var reference = _feature->GetReferenceDir();
  // Only a line is shown as the reference here; another kind of reference leaves the field as it
  // is.
  if (reference && reference->IsAKindOf("ZYLLine")) _direction->SetFeature(reference);
  ManageModelCB(1);
  SetVisibility(ZYLDlgShow);
}

// Answers 0 without a feature, otherwise 1. Turning it on twice subscribes once, because a list
// that is not empty ends the call.
int ZYLPrtPrismPanel::ManageModelCB(int iOn) {
  if (!_feature) return 0;
  if (!iOn) {
    _subscriptions.RemoveAll(*this);
    return 1;
  }
  if (!_subscriptions.IsEmpty()) return 1;
  auto follow = [this](ZYLBaseUnknown* iPublisher, const char* iEvent, auto iMethod) {
    _subscriptions.Add(*this, iPublisher, iEvent, ZYLMethod(iMethod));
  };
  ZYLBaseUnknown* feature = _feature.Get();
  follow(feature, ZYLPrtModifySymNotification::ClassName(), &ZYLPrtPrismPanel::UpdateSym);
  // Changes of direction and reversals are published by the axis, not by the feature, and both
  // lead to the same refresh.
  ZYLISpecObject_var axis = _feature->GetAxis();
  follow(axis.Get(), ZYLPrtModifyDirectionNotification::ClassName(), &ZYLPrtPrismPanel::UpdateDirection);
  follow(axis.Get(), ZYLPrtModifyRevNotification::ClassName(), &ZYLPrtPrismPanel::UpdateDirection);
  for (int i = 0; i < 2; ++i) {
    ZYLIPrtLimit_var limit = Limit(i);
    if (!limit) continue;
    follow(limit.Get(), ZYLPrtModifyTypeNotification::ClassName(),
           i == 0 ? &ZYLPrtPrismPanel::UpdateEndType : &ZYLPrtPrismPanel::UpdateStartType);
    follow(limit.Get(), ZYLPrtModifyInitNotification::ClassName(),
           i == 0 ? &ZYLPrtPrismPanel::UpdateEndInit : &ZYLPrtPrismPanel::UpdateStartInit);
    // The name of the change event is asked of the length parameter itself. A length that does not
    // offer ZYLIParmEvents is not followed.
    ZYLICkeParm_var length = limit->GetOffsetParm();
    if (ZYLIParmEvents_var events{length.Get()})
      follow(length.Get(), events->GetChangeValueEventName(),
             i == 0 ? &ZYLPrtPrismPanel::UpdateEndOffset : &ZYLPrtPrismPanel::UpdateStartOffset);
  }
  return 1;
}

// --- states -------------------------------------------------------------------

void ZYLPrtPrismPanel::SetNormalState(int iState) {
  // The state methods can be called before BuildLayout: the setters then do nothing and the
  // getters answer unchecked.
  if (_normal) _normal->SetState(iState, 0);
}
int ZYLPrtPrismPanel::GetNormalState() const { return _normal ? _normal->GetState() : ZYLDlgUncheck; }
void ZYLPrtPrismPanel::SetSymState(int iState) {
  if (_sym) _sym->SetState(iState, 0);
}
int ZYLPrtPrismPanel::GetSymState() const { return _sym ? _sym->GetState() : ZYLDlgUncheck; }

void ZYLPrtPrismPanel::SetEndTypeSelect(int iType) {
  if (_row[0]._combo) _row[0]._combo->SetSelect(iType == 5 ? 1 : iType, 0);
}
// Answers -1 before the layout exists, a value that ChangeType refuses.
int ZYLPrtPrismPanel::GetEndTypeSelect() const { return _row[0]._combo ? _row[0]._combo->GetSelect() : -1; }
void ZYLPrtPrismPanel::SetStartTypeSelect(int iType) {
  if (_row[1]._combo) _row[1]._combo->SetSelect(iType == 5 ? 1 : iType, 0);
}
int ZYLPrtPrismPanel::GetStartTypeSelect() const { return _row[1]._combo ? _row[1]._combo->GetSelect() : -1; }

void ZYLPrtPrismPanel::AdaptToEndType() { Adapt(0); }
void ZYLPrtPrismPanel::AdaptToStartType() { Adapt(1); }

// Fits a row to the entry selected in its combo, not to the feature's type, so the combo must be
// set before the call.
void ZYLPrtPrismPanel::Adapt(int iIndex) {
  Row& row = _row[iIndex];
  if (!row._combo) return;
  // The element belongs to the former type. A caller that wants one shown sets it after this call.
  row._element->SetFeature(ZYLISpecObject_var());
  const int entry = row._combo->GetSelect();
  const bool offset = OffsetFromSurface();
  if (offset) {
    // The row mode tells which row is attached, so widgets move only when the entry crosses
    // between a length and the other types. From mode 2, entry 3 hides and detaches the length
    // row, attaches the offset row and sets mode 4; going on to entry 1 then moves nothing.
    if (entry == 0 && row._rowMode == 4) {
      if (row._offset) row._offset->SetVisibility(ZYLDlgHide);
      row._offsetLabel->SetVisibility(ZYLDlgHide);
      // The row being replaced is detached before the other one is attached.
      row._frame->RemoveAttachments(OffsetRow(row));
      row._frame->SetHorizontalAttachment(1, 5, {row._valueLabel, row._length});
      row._valueLabel->SetVisibility(ZYLDlgShow);
      row._length->SetVisibility(ZYLDlgShow);
      row._rowMode = 2;
    } else if (entry != 0 && row._rowMode == 2) {
      row._valueLabel->SetVisibility(ZYLDlgHide);
      row._length->SetVisibility(ZYLDlgHide);
      row._frame->RemoveAttachments({row._valueLabel, row._length});
      row._frame->SetHorizontalAttachment(kOffsetTab, 5, OffsetRow(row));
      row._offsetLabel->SetVisibility(ZYLDlgShow);
      if (row._offset) row._offset->SetVisibility(ZYLDlgShow);
      row._rowMode = 4;
    }
  }
  auto sensitivity = [](ZYLDialog* iWidget, int iState) {
    if (iWidget) iWidget->SetSensitivity(iState);
  };
  // Entries 3 and 4, plane and surface, are the ones that need an element to be picked.
  const bool element = entry == 3 || entry == 4;
  if (entry == 0) {
    if (!offset) {
      sensitivity(row._length, ZYLDlgSensitive);
      sensitivity(row._valueLabel, ZYLDlgSensitive);
    }
  } else if (!offset) {
    sensitivity(row._length, ZYLDlgInsensitive);
    sensitivity(row._valueLabel, ZYLDlgInsensitive);
  } else {
    // Up to a plane or surface, the offset stays greyed until UpdateInitOf receives the element.
    // Up to next or last, it can be edited at once.
    sensitivity(row._offset, element ? ZYLDlgInsensitive : ZYLDlgSensitive);
    sensitivity(row._offsetLabel, element ? ZYLDlgInsensitive : ZYLDlgSensitive);
  }
  sensitivity(row._element, element ? ZYLDlgSensitive : ZYLDlgInsensitive);
  sensitivity(row._limitLabel, element ? ZYLDlgSensitive : ZYLDlgInsensitive);
  // Symmetry is offered only while the end limit is a length; the start limit's type has no say in
  // it.
  if (iIndex == 0) sensitivity(_sym, entry == 0 ? ZYLDlgSensitive : ZYLDlgInsensitive);
}

// --- widget callbacks ---------------------------------------------------------

void ZYLPrtPrismPanel::PushApply(ZYLCommand*, ZYLNotification* iEvent, ZYLCommandClientData) { _Send(iEvent); }
void ZYLPrtPrismPanel::PushOK(ZYLCommand*, ZYLNotification* iEvent, ZYLCommandClientData) { _Send(iEvent); }
void ZYLPrtPrismPanel::PushCancel(ZYLCommand*, ZYLNotification* iEvent, ZYLCommandClientData) { _Send(iEvent); }

// The box has already changed when this runs, so its state is the value to apply. The shape is
// updated only when the feature accepted the change.
void ZYLPrtPrismPanel::ModifySym(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtPrismPanel::ModifySym");
  if (!_feature) return;
  const int on = GetSymState() == ZYLDlgCheck ? 1 : 0;
  // Both ways change the shape (unchecking clears the second length).
  if (ZYLPrtRunGuarded([&] { _feature->ModifySym(on); }, Command())) UpdateShape();
}

void ZYLPrtPrismPanel::PushReverse(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtPrismPanel::PushReverse");
  if (!_feature) return;
  // A refused reversal ends here: no event is sent and the shape is not updated.
  if (!ZYLPrtRunGuarded([&] { _feature->ReverseDirection(); }, Command())) return;
  _Send(Event<ZYLPrtAxisRevNotification>());
  UpdateShape();
}

// The two ways differ. Checking sets the normal direction on the feature at once; unchecking
// changes nothing there and sends the event for selecting a direction. When the axis then changes,
// UpdateDirection sets the box from the feature.
void ZYLPrtPrismPanel::ModifyNormal(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtPrismPanel::ModifyNormal");
  if (!_feature) return;
  if (GetNormalState() == ZYLDlgCheck) {
    ZYLIPrtPrism_var extension(_feature.Get());
    if (extension && !ZYLPrtRunGuarded([&] { extension->SetDirNormal(); }, Command())) return;
    _Send(Event<ZYLPrtAxisNormalNotification>());
    UpdateShape();
  } else {
    _Send(Event<ZYLPrtAxisSelNotification>());
  }
}

// Sends the event only; the feature's direction is not changed here.
void ZYLPrtPrismPanel::ModifyDirSel(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  _Send(Event<ZYLPrtAxisNoNormalNotification>());
}

// Applies the combo's entry to the limit, then announces it. An entry outside 0 to 4, such as -1
// without a selection, is ignored.
void ZYLPrtPrismPanel::ChangeType(int iIndex) {
  if (!_feature || !_row[iIndex]._combo) return;
  const int entry = _row[iIndex]._combo->GetSelect();
  if (entry < 0 || entry > 4) return;
  const int type = entry == 1 && ZYLIPocket_var(_feature.Get()) ? 5 : entry;
  const bool changed = ZYLPrtRunGuarded(
      [&] { iIndex == 0 ? _feature->ModifyEndType(type) : _feature->ModifyStartType(type); }, Command());
  if (!changed) {
    // Refused: the combo shows the limit's type again.
    iIndex == 0 ? SetEndTypeSelect(_feature->GetEndType()) : SetStartTypeSelect(_feature->GetStartType());
    return;
  }
  ZYLNotification* event = nullptr;
  // Chosen by the entry, not the type, so a pocket's type 5 sends the same event as a pad's type
  // 1. The range test above leaves only entry 4 for the default case.
  switch (entry) {
    case 0:
      event = iIndex == 0 ? Event<ZYLPrtEndDimNotification>()
                          : Event<ZYLPrtStartDimNotification>();
      break;
    case 1:
      event = iIndex == 0 ? Event<ZYLPrtEndNextNotification>()
                          : Event<ZYLPrtStartNextNotification>();
      break;
    case 2:
      event = iIndex == 0 ? Event<ZYLPrtEndLastNotification>()
                          : Event<ZYLPrtStartLastNotification>();
      break;
    case 3:
      event = iIndex == 0 ? Event<ZYLPrtEndPlaneNotification>()
                          : Event<ZYLPrtStartPlaneNotification>();
      break;
    default:
      event = iIndex == 0 ? Event<ZYLPrtEndSurfNotification>()
                          : Event<ZYLPrtStartSurfNotification>();
      break;
  }
  _Send(event);
  // Up to a plane or a surface waits for its element: no preview yet.
  if (entry <= 2) UpdateShape();
}

void ZYLPrtPrismPanel::ModifyEndType(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtPrismPanel::ModifyEndType");
  ChangeType(0);
}

void ZYLPrtPrismPanel::ModifyStartType(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtPrismPanel::ModifyStartType");
  ChangeType(1);
}

// The selection callbacks of both limits send an event and do not touch the limit's element.
void ZYLPrtPrismPanel::ModifyEndSel(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  _Send(Event<ZYLPrtEndSelNotification>());
}

void ZYLPrtPrismPanel::ModifyStartSel(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  _Send(Event<ZYLPrtStartSelNotification>());
}

// --- model callbacks ----------------------------------------------------------

void ZYLPrtPrismPanel::UpdateSym(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  // Reads the feature again instead of the event, so the box shows the value now held by the
  // model.
  if (_feature) SetSymState(_feature->GetSym() ? ZYLDlgCheck : ZYLDlgUncheck);
}

void ZYLPrtPrismPanel::UpdateDirection(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  if (!_feature) return;
  ZYLIPrtPrism_var extension(_feature.Get());
  // A normal direction has no reference to show, so the field is emptied along with checking the
  // box.
  if (extension && extension->IsDirNormal()) {
    SetNormalState(ZYLDlgCheck);
    if (_direction) _direction->SetFeature(ZYLISpecObject_var());
    return;
  }
  SetNormalState(ZYLDlgUncheck);
  ZYLISpecObject_var reference = _feature->GetReferenceDir();
  // Without a reference the field keeps what it showed.
  if (reference && _direction) _direction->SetFeature(reference);
}

// The editor is made first so that a row swapped in by Adapt includes it, and the combo is set
// before Adapt because Adapt reads it.
void ZYLPrtPrismPanel::UpdateTypeOf(int iIndex) {
  if (!_feature) return;
  if (OffsetFromSurface() && !_row[iIndex]._offset) BuildOffsetEditor(iIndex);
  iIndex == 0 ? SetEndTypeSelect(_feature->GetEndType()) : SetStartTypeSelect(_feature->GetStartType());
  Adapt(iIndex);
}

// Shows the limit's new element, or clears the field when there is none.
void ZYLPrtPrismPanel::UpdateInitOf(int iIndex) {
  if (!_feature || !_row[iIndex]._element) return;
  ZYLISpecObject_var element = iIndex == 0 ? _feature->GetEndInit() : _feature->GetStartInit();
  _row[iIndex]._element->SetFeature(element);
  // The arrival of an element ends the wait that Adapt started by greying the offset. Losing the
  // element does not grey it again here.
  if (OffsetFromSurface() && element) {
    if (_row[iIndex]._offset) _row[iIndex]._offset->SetSensitivity(ZYLDlgSensitive);
    _row[iIndex]._offsetLabel->SetSensitivity(ZYLDlgSensitive);
  }
}

void ZYLPrtPrismPanel::UpdateEndType(const char*, void*, ZYLNotification*, void*, ZYLCallback) { UpdateTypeOf(0); }
void ZYLPrtPrismPanel::UpdateStartType(const char*, void*, ZYLNotification*, void*, ZYLCallback) { UpdateTypeOf(1); }
void ZYLPrtPrismPanel::UpdateEndInit(const char*, void*, ZYLNotification*, void*, ZYLCallback) { UpdateInitOf(0); }
void ZYLPrtPrismPanel::UpdateStartInit(const char*, void*, ZYLNotification*, void*, ZYLCallback) { UpdateInitOf(1); }
void ZYLPrtPrismPanel::UpdateEndOffset(const char*, void*, ZYLNotification*, void*, ZYLCallback) {}
void ZYLPrtPrismPanel::UpdateStartOffset(const char*, void*, ZYLNotification*, void*, ZYLCallback) {}
