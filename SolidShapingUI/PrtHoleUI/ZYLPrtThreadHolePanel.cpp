/*
 * Builds and runs the dialog window in which a hole's thread is defined: major diameter, hole
 * diameter, depth, pitch and right or left sense. SetFeature has to supply the hole before
 * BuildLayout, which reads the hole's parameters and hands each one to its own editor. The sense
 * has no editor; two radio buttons show it, and ModifySens writes it to the hole as soon as one
 * changes. The OK handler therefore has nothing to apply and just hides the window, leaving the
 * widgets in place for the next showing.
 */
#include "ZYLPrtThreadHolePanel.h"

#include "ZYLCkeParamFrame.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtHoleUITrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtThreadHolePanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
constexpr unsigned long kThreadPanelStyle = 0x40c00;
constexpr ZYLDlgStyle kComboStyle = 0x200000;
constexpr ZYLDlgStyle kEditorStyle = ZYLCkeWithSpinner | ZYLCkeNoLabel;
// ModifySens writes exactly these two values; when reading, BuildLayout shows any value other than
// 0 as left-threaded.
constexpr int kRightThreaded = 0;
constexpr int kLeftThreaded = 1;
}  // namespace

ZYLPrtThreadHolePanel::ZYLPrtThreadHolePanel(const ZYLString& iName) : ZYLPrtDialog(iName, kThreadPanelStyle) {
  SetTitle(Text("ThreadTitle", "Thread Definition").c_str());
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), ZYLCommandMethodOf(&ZYLPrtThreadHolePanel::PushOK), nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), ZYLCommandMethodOf(&ZYLPrtThreadHolePanel::PushCancel),
                           nullptr);
  // Closing the window by its frame takes the same path as Cancel, so the panel is hidden rather
  // than destroyed.
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), ZYLCommandMethodOf(&ZYLPrtThreadHolePanel::PushCancel),
                           nullptr);
}

ZYLPrtThreadHolePanel::~ZYLPrtThreadHolePanel() {
  // The callbacks go first, while _widgets still holds the radio buttons they are attached to. A
  // zero cookie means BuildLayout never registered that callback.
  if (_rightCookie) RemoveAnalyseNotificationCB(_rightCookie);
  if (_leftCookie) RemoveAnalyseNotificationCB(_leftCookie);
  _widgets.clear();
}

const char* ZYLPrtThreadHolePanel::GetResourceFilename(int iLevel) const {
  // Level 0 is this panel's own resource file; higher levels go to the base class one step down,
  // so level 2 here is level 1 there.
  if (iLevel <= 0) return "ZYLPrtThreadHolePanel";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

std::string ZYLPrtThreadHolePanel::Text(const char* iKey, const char* iDefault) const {
  bool found = false;
  std::string text = GetResourceValueFromKey(iKey, found);
  // The default stands in only for a missing key; a key found with an empty text gives an empty
  // text.
  return found ? text : std::string(iDefault);
}

void ZYLPrtThreadHolePanel::SetFeature(ZYLBaseUnknown* iHole) { _hole = iHole; }

// Returns null when the hole has no such parameter, so callers must expect a missing editor.
// _widgets holds the reference to the new editor; the returned pointer is only borrowed.
ZYLCkeParamFrame* ZYLPrtThreadHolePanel::Editor(const char* iName, const ZYLICkeParm_var& iParm) {
  if (!iParm) return nullptr;
  auto* editor = new ZYLCkeParamFrame(GetMainFrame(), iName, iParm, _publisher.Get(), kEditorStyle);
  _widgets.emplace_back(editor, ZYLAdopt);
  return editor;
}

ZYLCkeParamFrame* ZYLPrtThreadHolePanel::GetEditor(const char* iName) const {
  for (ZYLCkeParamFrame* editor : {_majorDiameter, _diameter, _depth, _pitch})
    if (editor && editor->GetName() == std::string(iName)) return editor;
  return nullptr;
}

void ZYLPrtThreadHolePanel::BuildLayout() {
  ZYLPrtHoleTraceText("ZYLPrtThreadHolePanel::BuildLayout");
  ZYLINewHole_var hole(_hole.Get());
  ZYLIPrtHole_var threads(_hole.Get());
  ZYLDlgFrame* frame = GetMainFrame();
  // The layout is built once. _built is set only after these checks pass, so a call made before
  // SetFeature does nothing and a later one can still succeed.
  if (_built || !hole || !threads || !frame) return;
  _built = true;
  ZYLISpecObject_var feature(_hole.Get());
  ZYLBaseUnknown_var container = feature ? feature->GetFeatContainer() : ZYLBaseUnknown_var();
  // _publisher must be set before the first Editor call, which passes it on; it is left as it was
  // if the hole has no container or part.
  if (ZYLIPrtContainer_var parts{container.Get()})
    if (ZYLSpecObject* part = parts->GetPart()) _publisher = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(part));
  const auto keep = [this](ZYLDialog* iWidget) {
    _widgets.emplace_back(iWidget, ZYLAdopt);
    return iWidget;
  };
  _type = static_cast<ZYLDlgCombo*>(keep(new ZYLDlgCombo(frame, "ComboTypeTh", kComboStyle)));
  _type->SetLine(Text("TypeTaraudage", "Metric").c_str());
  _type->SetSelect(0, 0);
  // The order here is the row order used by the attachments below: index 2, "Minor Diam.:", stands
  // beside the editor of the hole's own diameter.
  const struct {
    const char* name;
    const char* defaultText;
  } labels[] = {{"LabTypeTh", "Type:"},
                {"LabFondFilet", "Major Diam.:"},
                {"LabDiamAvTr", "Minor Diam.:"},
                {"LabThDepth", "Depth:"},
                {"LabPas", "Thread:"}};
  for (int i = 0; i < 5; ++i) {
    _labels[i] = static_cast<ZYLDlgLabel*>(keep(new ZYLDlgLabel(frame, labels[i].name, 0)));
    _labels[i]->SetTitle(Text(labels[i].name, labels[i].defaultText).c_str());
  }
  const std::string right = Text("ComboSens1", "Right-Threaded");
  const std::string left = Text("ComboSens2", "Left-Threaded");
  // The resource text is both name and title here, so these two widget names vary with the
  // resource file, unlike the fixed label names.
  _right = static_cast<ZYLDlgRadioButton*>(keep(new ZYLDlgRadioButton(frame, right.c_str(), 0)));
  _left = static_cast<ZYLDlgRadioButton*>(keep(new ZYLDlgRadioButton(frame, left.c_str(), 0)));
  _right->SetTitle(right.c_str());
  _left->SetTitle(left.c_str());
  const bool leftThreaded = threads->GetThreadSense() != kRightThreaded;
  _right->SetState(leftThreaded ? ZYLDlgUncheck : ZYLDlgCheck, 0);
  _left->SetState(leftThreaded ? ZYLDlgCheck : ZYLDlgUncheck, 0);

  ZYLICkeParm_var diameter, depth, major, pitch;
  hole->GetDiameter(diameter);
  threads->GetThreadDepth(depth);
  threads->GetThreadDiameter(major);
  threads->GetPitch(pitch);
  _diameter = Editor("Diameter", diameter);
  _depth = Editor("Depth", depth);
  _majorDiameter = Editor("FondFilet", major);
  _pitch = Editor("Pas", pitch);

  // Drops the editors that Editor returned as null. Without a pitch, for example, row 4 holds its
  // label alone.
  const auto present = [](std::initializer_list<ZYLDialog*> iWidgets) {
    std::vector<ZYLDialog*> shown;
    for (ZYLDialog* widget : iWidgets)
      if (widget) shown.push_back(widget);
    return shown;
  };
  frame->SetVerticalAttachment(0, 1, present({_labels[0], _labels[1], _labels[2], _labels[3], _labels[4]}));
  frame->SetVerticalAttachment(1, 2, present({_type, _majorDiameter, _diameter, _depth, _pitch}));
  frame->SetVerticalAttachment(0, 1, {_right});
  frame->SetVerticalAttachment(1, 1, {_left});
  frame->SetVerticalAttachment(2, 4, present({_type, _majorDiameter, _diameter, _depth, _pitch}));
  frame->SetHorizontalAttachment(0, 5, present({_labels[0], _type}));
  frame->SetHorizontalAttachment(1, 5, present({_labels[1], _majorDiameter}));
  frame->SetHorizontalAttachment(2, 5, present({_labels[2], _diameter}));
  frame->SetHorizontalAttachment(3, 5, present({_labels[3], _depth}));
  frame->SetHorizontalAttachment(4, 5, present({_labels[4], _pitch}));
  frame->SetHorizontalAttachment(5, 5, {_right, _left});
  // Registered after the initial SetState calls, so ModifySens is not yet attached when the hole's
  // sense is first shown.
  _rightCookie = AddAnalyseNotificationCB(_right, _right->GetRadBModifyNotification(),
                                          ZYLCommandMethodOf(&ZYLPrtThreadHolePanel::ModifySens), nullptr);
  _leftCookie = AddAnalyseNotificationCB(_left, _left->GetRadBModifyNotification(),
                                         ZYLCommandMethodOf(&ZYLPrtThreadHolePanel::ModifySens), nullptr);
}

void ZYLPrtThreadHolePanel::PushOK(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtHoleTraceText("ZYLPrtThreadPanel::PushOK");
  SetVisibility(ZYLDlgHide);
}

void ZYLPrtThreadHolePanel::PushCancel(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  SetVisibility(ZYLDlgHide);
}

void ZYLPrtThreadHolePanel::ModifySens(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtHoleTraceText("ZYLPrtThreadPanel::ModifySens");
  ZYLIPrtHole_var threads(_hole.Get());
  if (!threads || !_right || !_left) return;
  // Both buttons report here, so the states decide and not the sender. If neither is checked, the
  // hole keeps its sense.
  if (_right->GetState() == ZYLDlgCheck)
    threads->SetThreadSense(kRightThreaded);
  else if (_left->GetState() == ZYLDlgCheck)
    threads->SetThreadSense(kLeftThreaded);
}
