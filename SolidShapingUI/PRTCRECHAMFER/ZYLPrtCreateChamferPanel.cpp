/*
 * Builds the chamfer dialog and turns gestures on its combos, object list and check box into
 * notifications. The constructor makes a hidden panel with a few widgets; SetChamfer then supplies
 * the chamfer, and Initialize builds the rest, loads the chamfer's settings and shows the panel. A
 * notification carries no value, so its receiver asks the GetCurrent methods for the new state.
 * The lengths and the angle take another path: their editors are bound directly to the chamfer's
 * parameters. The mode decides which of two editor pairs occupies the shared grid row.
 */
#include "ZYLPrtCreateChamferPanel.h"

#include "ZYLError.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtCreateChamferPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
constexpr unsigned long kPanelStyle = 0x40100;
constexpr ZYLDlgStyle kLabelStyle = 0x100000;
constexpr ZYLDlgStyle kComboStyle = 0x200000;
constexpr unsigned long kObjectFrameStyle = 0xc0000;
constexpr unsigned long kObjectListStyle = 0x40000;
constexpr ZYLDlgStyle kEditorStyle = ZYLCkeWithSpinner | ZYLCkeNoLabel;
constexpr int kDefaultButton = 0x400;
constexpr int kJustification = 2;
constexpr int kRow2 = 2;

// E must derive from ZYLNotification and be constructible without arguments, since the callbacks
// name just the type to send.
template <class E>
ZYLNotification* Event() {
  return new E;
}
}  // namespace

// Flip and the mode combo exist from here on, which is why GetCurrentReferenceFace can use _flip
// without a null test. The widgets made in Initialize stay null until then, and the methods that
// touch them test for it.
ZYLPrtCreateChamferPanel::ZYLPrtCreateChamferPanel(const ZYLString& iName)
    : ZYLPrtButtonPanel(iName, kPanelStyle) {
  ZYLPrtUITraceEntry("ZYLPrtCreateChamferPanel::ZYLPrtCreateChamferPanel");
  ZYLDlgFrame* main = GetMainFrame();
  _flip = Adopt(new ZYLDlgCheckButton(main, "Flip", 0));
  _modeLabel = Adopt(new ZYLDlgLabel(main, "ModeLabel", kLabelStyle));
  _modeCombo = Adopt(new ZYLDlgCombo(main, "ModeCombo", kComboStyle));
  SetTitle(Text("PanelChamferTitle", "Chamfer Definition"));
  SetVisibility(ZYLDlgHide);
}

ZYLPrtCreateChamferPanel::~ZYLPrtCreateChamferPanel() {
  ZYLPrtUITraceEntry("ZYLPrtCreateChamferPanel::~ZYLPrtCreateChamferPanel");
  _chamfer = ZYLIChamfer_var();
}

// Walks up the class chain one level per call: level 0 gives this panel's own resource file, level
// 2 asks ZYLPrtDialog for its level 1.
const char* ZYLPrtCreateChamferPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateChamferPanel";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

// Looks the key up in the panel's resources and falls back to iDefault when it is missing, so a
// title is set even without a translation.
ZYLString ZYLPrtCreateChamferPanel::Text(const char* iKey, const char* iDefault) const {
  bool found = false;
  const std::string text = GetResourceValueFromKey(iKey, found);
  return ZYLString(found ? text.c_str() : iDefault);
}

// Has to run before Initialize, which returns at once while _chamfer is null, leaving the panel
// hidden and half built.
void ZYLPrtCreateChamferPanel::SetChamfer(ZYLISpecObject_var iChamfer) {
  ZYLPrtUITraceEntry("ZYLPrtCreateChamferPanel::SetChamfer");
  _chamfer = ZYLIChamfer_var(iChamfer.Get());
}

// Puts a label in column 0 and its editor in column 1 of the shared row. It does not touch
// visibility, so the caller must hide the other pair first or both would sit in the same cells.
void ZYLPrtCreateChamferPanel::PlaceRow2(ZYLDialog* iLabel, ZYLDialog* iEditor) {
  ZYLDlgFrame* main = GetMainFrame();
  main->SetGridConstraints(iLabel, kRow2, 0, 1, 1, kJustification);
  main->SetGridConstraints(iEditor, kRow2, 1, 1, 2, kJustification);
}

// Can be called again: the widgets and callbacks are made the first time, while the selections
// below are reloaded from the chamfer on every call.
void ZYLPrtCreateChamferPanel::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtCreateChamferPanel::Initialize");
  if (!_chamfer) return;
  try {
    ZYLDlgFrame* main = GetMainFrame();
    // Guards the callbacks as well as the widgets; subscribing twice would send two events for one
    // gesture.
    if (!_built) {
      _built = true;
      ZYLISpecObject_var feature(_chamfer.Get());
      // The part owning the feature is handed to the three parameter editors as publisher. It is
      // reached through the feature's container and stays null if a step on the way gives nothing.
      ZYLBaseUnknown_var publisher;
      ZYLBaseUnknown_var container = feature ? feature->GetFeatContainer() : ZYLBaseUnknown_var();
      if (ZYLIPrtContainer_var parts{container.Get()})
        if (ZYLSpecObject* part = parts->GetPart())
          publisher = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(part));
      _length1 = Adopt(new ZYLCkeParamFrame(main, "Length1", ZYLPrtParmHandle(_chamfer->GetLength1Parm()),
                                            publisher.Get(), kEditorStyle));
      _length2 = Adopt(new ZYLCkeParamFrame(main, "Length2", ZYLPrtParmHandle(_chamfer->GetLength2Parm()),
                                            publisher.Get(), kEditorStyle));
      _angle = Adopt(new ZYLCkeParamFrame(main, "Angle", ZYLPrtParmHandle(_chamfer->GetAngleParm()),
                                          publisher.Get(), kEditorStyle));
      _length1Label = Adopt(new ZYLDlgLabel(main, "Length1Label", kLabelStyle));
      _length1Label->SetTitle(Text("PanelChamferLength1", "Length1"));
      _length2Label = Adopt(new ZYLDlgLabel(main, "Length2Label", kLabelStyle));
      _length2Label->SetTitle(Text("PanelChamferLength2", "Length2"));
      _angleLabel = Adopt(new ZYLDlgLabel(main, "Length3Label", kLabelStyle));
      _angleLabel->SetTitle(Text("PanelChamferAngle", "Angle"));
      _modeLabel->SetTitle(Text("PanelChamferMode", "Mode"));
      _flip->SetTitle(Text("PanelChamferFlip", "Flip"));
      _objects = Adopt(new ZYLPrtSelectObject(main, "ObjectFrame", kObjectFrameStyle, kObjectListStyle));
      _objectLabel = Adopt(new ZYLDlgLabel(main, "ObjectLabel", kLabelStyle));
      _objectLabel->SetTitle(Text("PanelChamferObject", "Object To Chamfer"));
      _propagation = Adopt(new ZYLDlgCombo(main, "PropagationCombo", kComboStyle));
      _propagation->SetLine(Text("PanelChamferTangency", "Tangency"), -1, ZYLDlgInsert);
      _propagation->SetLine(Text("PanelChamferMinimal", "Minimal"), -1, ZYLDlgInsert);
      _propagationLabel = Adopt(new ZYLDlgLabel(main, "PropagationLabel", kLabelStyle));
      _propagationLabel->SetTitle(Text("PropagationTitle", "Propagation:"));
      _modeCombo->SetLine(Text("PanelChamferL1Angle", "Length1/Angle"), -1, ZYLDlgInsert);
      _modeCombo->SetLine(Text("PanelChamferL1L2", "Length1/Length2"), -1, ZYLDlgInsert);

      main->SetGridConstraints(_modeLabel, 0, 0, 1, 1, kJustification);
      main->SetGridConstraints(_modeCombo, 0, 1, 1, 2, kJustification);
      main->SetGridConstraints(_length1Label, 1, 0, 1, 1, kJustification);
      main->SetGridConstraints(_length1, 1, 1, 1, 2, kJustification);
      PlaceRow2(_angleLabel, _angle);
      main->SetGridConstraints(_objectLabel, 3, 0, 1, 1, kJustification);
      main->SetGridConstraints(_objects, 3, 1, 1, 2, kJustification);
      main->SetGridConstraints(_propagationLabel, 4, 0, 1, 1, kJustification);
      main->SetGridConstraints(_propagation, 4, 1, 1, 2, kJustification);
      main->SetGridConstraints(_flip, 5, 0, 1, 1, kJustification);
      // The angle pair holds the shared row at first. The second length's widgets are hidden and
      // get no grid position until SetMode(0) places them.
      _length2Label->SetVisibility(ZYLDlgHide);
      _length2->SetVisibility(ZYLDlgHide);

      On(_modeCombo, _modeCombo->GetComboSelectNotification(),
         ZYLCommandMethodOf(&ZYLPrtCreateChamferPanel::ModifyMode));
      On(_propagation, _propagation->GetComboSelectNotification(),
         ZYLCommandMethodOf(&ZYLPrtCreateChamferPanel::SelectPropagCombo));
      On(_objects->GetEditor(), _objects->GetEditor()->GetListSelectNotification(),
         ZYLCommandMethodOf(&ZYLPrtCreateChamferPanel::SelectObject));
      On(_flip, _flip->GetChkBModifyNotification(), ZYLCommandMethodOf(&ZYLPrtCreateChamferPanel::PushFlipButton));
    }
    const int mode = _chamfer->GetMode();
    if (mode == 0) {
      SetMode(0);
      _modeCombo->SetSelect(1, 0);
    } else if (mode == 1) {
      _modeCombo->SetSelect(0, 0);
    }
    _propagation->SetSelect(_chamfer->GetPropagation(), 0);
    const int reference = _chamfer->GetReferenceFace();
    // A value other than 0 or 1 leaves the box as it was.
    if (reference == 0) _flip->SetState(ZYLDlgUncheck, 0);
    if (reference == 1) _flip->SetState(ZYLDlgCheck, 0);
    SetDefaultButton(kDefaultButton);
    // Shown last, once the widgets carry the chamfer's settings.
    SetVisibility(ZYLDlgShow);
  } catch (ZYLErrorException&) {
    // Traced here and passed on; the command's BuildGraph displays the error and goes on with its
    // own steps.
    ZYLPrtUITraceError("ZYLPrtCreateChamferPanel::Initialize");
    throw;
  }
}

// Swaps the pair in the shared row: mode 1 shows the angle, mode 0 the second length. Other codes
// change nothing, and neither does a call before Initialize has made the editors.
void ZYLPrtCreateChamferPanel::SetMode(int iMode) {
  ZYLPrtUITraceEntry("ZYLPrtCreateChamferPanel::SetMode");
  if (!_angle || !_length2) return;
  // Testing that the wanted editor is hidden makes a repeated call harmless. Two calls of
  // SetMode(0) on a fresh panel swap the row once and leave _rowChanges at 1.
  if (iMode == 1 && _angle->GetVisibility() == ZYLDlgHide) {
    _length2Label->SetVisibility(ZYLDlgHide);
    _length2->SetVisibility(ZYLDlgHide);
    _angleLabel->SetVisibility(ZYLDlgShow);
    _angle->SetVisibility(ZYLDlgShow);
    PlaceRow2(_angleLabel, _angle);
    ++_rowChanges;
  } else if (iMode == 0 && _length2->GetVisibility() == ZYLDlgHide) {
    _angleLabel->SetVisibility(ZYLDlgHide);
    _angle->SetVisibility(ZYLDlgHide);
    _length2Label->SetVisibility(ZYLDlgShow);
    _length2->SetVisibility(ZYLDlgShow);
    PlaceRow2(_length2Label, _length2);
    ++_rowChanges;
  }
}

// The mode for the row is read from the combo, not from the chamfer, so the swap does not depend
// on how the receiver handled the event.
void ZYLPrtCreateChamferPanel::ModifyMode(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateChamferPanel::ModifyMode");
  _Send(Event<ZYLPrtModeStandardNotification>());
  SetMode(GetCurrentMode());
}

// With no combo or no selected line the value is neither 0 nor 1, and nothing is sent. The command
// listens to both events with one agent and reads the combo to tell them apart.
void ZYLPrtCreateChamferPanel::SelectPropagCombo(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  const int line = _propagation ? _propagation->GetSelect() : -1;
  if (line == 0) _Send(Event<ZYLPrtTangencyPropagNotification>());
  if (line == 1) _Send(Event<ZYLPrtMinimalPropagNotification>());
}

// After the event, the list is put back into its selected state, the same call BuildGraph makes
// once the panel is up.
void ZYLPrtCreateChamferPanel::SelectObject(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateChamferPanel::SelectObject");
  _Send(Event<ZYLPrtObjectNotification>());
  SetSelectObjectList();
}

// One event serves both checking and unchecking; the command reads the side from the box.
void ZYLPrtCreateChamferPanel::PushFlipButton(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateChamferPanel::PushFlipButton");
  _Send(Event<ZYLPrtReference1Notification>());
}

int ZYLPrtCreateChamferPanel::GetCurrentMode() { return _modeCombo && _modeCombo->GetSelect() == 1 ? 0 : 1; }
// Here line and code agree. A missing combo or an empty selection counts as 0, tangency.
int ZYLPrtCreateChamferPanel::GetCurrentPropagation() {
  return _propagation && _propagation->GetSelect() == 1 ? 1 : 0;
}
int ZYLPrtCreateChamferPanel::GetCurrentReferenceFace() { return _flip->GetState() == ZYLDlgCheck ? 1 : 0; }
// Both getters read the chamfer's second value, which is a length in mode 0 and an angle in mode
// 1; OkAction in the command relies on the same double meaning.
double ZYLPrtCreateChamferPanel::GetCurrentValue2() { return _chamfer ? _chamfer->GetLength2() : 0.0; }
double ZYLPrtCreateChamferPanel::GetCurrentValue3() { return _chamfer ? _chamfer->GetLength2() : 0.0; }

// Passes 1 as second argument where Initialize passes 0. The command's ActReverse counts on this
// change sending the Flip event.
void ZYLPrtCreateChamferPanel::SetCurrentReferenceFace(int iFlag) {
  _flip->SetState(iFlag ? ZYLDlgCheck : ZYLDlgUncheck, 1);
}

// This and the list methods below do nothing until Initialize has created _objects.
void ZYLPrtCreateChamferPanel::SetObjectList(const ZYLString& iKind) {
  if (_objects) _objects->SetObjectList(iKind);
}
void ZYLPrtCreateChamferPanel::DelElemObjectList(const ZYLString& iKind) {
  if (_objects) _objects->DelElemObjectList(iKind);
}
void ZYLPrtCreateChamferPanel::DeleteObjectList() {
  if (_objects) _objects->DeleteObjectList();
}
void ZYLPrtCreateChamferPanel::SetSelectObjectList() {
  if (_objects) _objects->SetSelectObjectList();
}
void ZYLPrtCreateChamferPanel::ClearSelectObjectList() {
  if (_objects) _objects->ClearSelectObjectList();
}
