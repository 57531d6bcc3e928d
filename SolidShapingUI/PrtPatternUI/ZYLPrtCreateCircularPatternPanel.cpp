/*
 * Builds the circular pattern's dialog and keeps mode combos, value editors and pattern in step.
 * SetCircPattern connects a pattern: it reads the modes, hands the parameters to the base panel's
 * slots and lays the widgets out. From then on widget events reach the On... handlers, which call
 * the Modify... and similar public methods; these write to the pattern or send a notification.
 * Direction 1 is radial and 2 angular, but the pattern stores them the other way round: Combo1
 * holds the angular mode and Combo2 the radial one.
 */
#include "ZYLPrtCreateCircularPatternPanel.h"

#include <cstring>
#include <string>

#include "ZYLError.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtModifyPatternCommand.h"
#include "ZYLPrtNotifications.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtCreateCircularPatternPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

namespace {
constexpr unsigned long kPanelStyle = 0x2000;
constexpr ZYLDlgStyle kFrameStyle = 0x40000;
constexpr ZYLDlgStyle kComboStyle = 0x40000;
constexpr unsigned long kSelectorFrame = 0x80000, kSelectorLabel = 0x100000, kSelectorEditor = 0;
constexpr int kDefaultButton = 1024;
constexpr int kComboWidth = 20;
constexpr int kUnsetMode = -1;
constexpr int kDefaultMode = 1;
// Index of the last row of kAngularLines. The radial combo has no such row, so its modes stop at
// 2.
constexpr int kCompleteCrown = 3;
constexpr double kFullTurn = 360.0;
constexpr const char* kLink = "link";
constexpr const char* kFormulaName = "funct";
// a1 is the one input handed to CreateFormula, the angular count: 8 instances give a spacing of
// 360 / 8 = 45 degrees.
constexpr const char* kFormulaText = "360.0*1 deg/a1";

// Client data of the two combos. They share the handler OnCombo, which tells them apart by this
// text.
constexpr const char* kRadialCombo = "Drivingby1";
constexpr const char* kAngularCombo = "Drivingby2";
constexpr const char* kReferenceAxe = "ReferenceAxe";

struct Line {
  const char* key;
  const char* text;
};
// The position of a row is the mode number that the combo returns and the pattern stores. Moving a
// row would change the meaning of modes already stored.
constexpr Line kRadialLines[] = {{"CircleAndCrownThickness", "Circle(s) & Crown Thickness"},
                                 {"CircleAndCircleSpacing", "Circle(s) & Circle Spacing"},
                                 {"CircleSpacingAndCrownThickness", "Circle Spacing & Crown Thickness"}};
// The same rule holds here, and "Complete Crown" must also stay at index 3 to agree with
// kCompleteCrown.
constexpr Line kAngularLines[] = {{"InstanceAndTotalAngle", "Instance(s) & Total Angle"},
                                  {"InstanceAndAngularSpacing", "Instance(s) & Angular Spacing"},
                                  {"AngularSpacingAndTotalAngle", "Angular Spacing & Total Angle"},
                                  {"CompleteCrown", "Complete Crown"}};

// The slots' names: the client data of their value changes.
constexpr const char* kSlotNames[ZYLPrtPatternPanel::SlotCount] = {
    "RadialNumber", "Stepr", "Lengthr", "AngularNumber", "Stepa", "Lengtha", "NumberU", "NumberV", "Angle"};

// Gives ModifyPattern's table one plain function per notification class, so that an event object
// is made only for the row that matches.
template <class E>
ZYLNotification* Event() {
  return new E;
}

// The pattern's "link" attribute, declared when iMake (component, neutral).
ZYLSpecAttribute* LinkKey(ZYLSpecObject* iPattern, bool iMake) {
  if (!iPattern) return nullptr;
  const ZYLUnicodeString name(kLink);
  ZYLSpecAttribute* key = iPattern->GetAttrKeyPtr(name);
  if (!key && iMake) key = iPattern->AddAttribute(name, tk_component);
  return key;
}
}  // namespace

ZYLPrtCreateCircularPatternPanel::ZYLPrtCreateCircularPatternPanel(const ZYLString& iName)
    : ZYLPrtPatternPanel(iName, kPanelStyle) {
  ZYLPrtPatternTrace("ZYLPrtCreateCircularPatternPanel::ZYLPrtCreateCircularPatternPanel");
  ZYLDlgFrame* main = GetMainFrame();
  // Without a More frame the position and rotation frames become children of the main frame.
  ZYLDlgFrame* more = GetMoreFrame() ? GetMoreFrame() : main;
  _tabs = Adopt(new ZYLDlgTabContainer(main, "EulerianPattern"));
  _axialPage = Adopt(new ZYLDlgTabPage(_tabs, "AxialReference"));
  _firstFrame = Adopt(new ZYLDlgFrame(_axialPage, "FirstFrame", kFrameStyle));
  _angularCaption = Adopt(new ZYLDlgLabel(_firstFrame, "FirstDrivingType"));
  _angularCombo = Adopt(new ZYLDlgCombo(_firstFrame, "FirstDrivingby", kComboStyle));
  _secondFrame = Adopt(new ZYLDlgFrame(_axialPage, "SecondFrame"));
  _refDir = Adopt(new ZYLPrtSelector(_secondFrame, "FraRefDir", kSelectorFrame, kSelectorLabel, kSelectorEditor));
  _reverse = Adopt(new ZYLDlgPushButton(_secondFrame, "Reverse"));
  _crownPage = Adopt(new ZYLDlgTabPage(_tabs, "Crown"));
  _crownFrame = Adopt(new ZYLDlgFrame(_crownPage, "CrownFrame", kFrameStyle));
  _radialCaption = Adopt(new ZYLDlgLabel(_crownFrame, "SecondDrivingType"));
  _radialCombo = Adopt(new ZYLDlgCombo(_crownFrame, "SecondDrivingBy", kComboStyle));
  _itemFrame = Adopt(new ZYLDlgFrame(main, "RefItemFrame"));
  _refItem = Adopt(new ZYLPrtSelector(_itemFrame, "FraItem", kSelectorFrame, kSelectorLabel, kSelectorEditor));
  _designIntent = Adopt(new ZYLDlgCheckButton(_itemFrame, "CheckDesignIntent"));
  _positionFrame = Adopt(new ZYLDlgFrame(more, "PositionningDefinition"));
  _rotationFrame = Adopt(new ZYLDlgFrame(more, "RotationInstanceDefinition"));
  _rotation = Adopt(new ZYLDlgCheckButton(_rotationFrame, "RotationStatus"));
  _tabs->SetSelectedPage(_axialPage);

  bool found = false;
  // The title is replaced only when the resource file has the key; otherwise the dialog keeps the
  // one it has.
  const std::string title = GetResourceValueFromKey("CircularPatternPanelTitle", found);
  if (found) SetTitle(ZYLString(title.c_str()));
  for (const Line& line : kRadialLines) _radialCombo->SetLine(Text(line.key, line.text), -1, ZYLDlgInsert);
  for (const Line& line : kAngularLines) _angularCombo->SetLine(Text(line.key, line.text), -1, ZYLDlgInsert);
  _radialCombo->SetVisibleTextWidth(kComboWidth);
  _angularCombo->SetVisibleTextWidth(kComboWidth);

  OnWidget(_radialCombo, _radialCombo->GetComboSelectNotification(),
           ZYLCommandMethodOf(&ZYLPrtCreateCircularPatternPanel::OnCombo), kRadialCombo);
  OnWidget(_angularCombo, _angularCombo->GetComboSelectNotification(),
           ZYLCommandMethodOf(&ZYLPrtCreateCircularPatternPanel::OnCombo), kAngularCombo);
  // The client data comes back through OnReference to ModifyReference, which compares it with
  // kReferenceAxe and sends nothing for another text.
  OnWidget(_refDir->GetEditor(), _refDir->GetEditor()->GetListSelectNotification(),
           ZYLCommandMethodOf(&ZYLPrtCreateCircularPatternPanel::OnReference), kReferenceAxe);
  OnWidget(_reverse, _reverse->GetPushBActivateNotification(),
           ZYLCommandMethodOf(&ZYLPrtCreateCircularPatternPanel::OnReverse), "InvertAxialDirection");
  OnWidget(_rotation, _rotation->GetChkBModifyNotification(),
           ZYLCommandMethodOf(&ZYLPrtCreateCircularPatternPanel::OnRotation), "Rotate Instance");
  OnWidget(_refItem->GetEditor(), _refItem->GetEditor()->GetListSelectNotification(),
           ZYLCommandMethodOf(&ZYLPrtCreateCircularPatternPanel::OnItem), "RefItem");
  OnWidget(_designIntent, _designIntent->GetChkBModifyNotification(),
           ZYLCommandMethodOf(&ZYLPrtCreateCircularPatternPanel::OnDesignIntent), nullptr);
  // This call toggles the box, so one created unchecked opens checked. A second call would clear
  // it again.
  ModifyRotate();
  SetDefaultButton(kDefaultButton);
  // The panel stays hidden until Initialize shows it.
  SetVisibility(ZYLDlgHide);
}

ZYLPrtCreateCircularPatternPanel::~ZYLPrtCreateCircularPatternPanel() {
  ZYLPrtPatternTrace("ZYLPrtCreateCircularPatternPanel::~ZYLPrtCreateCircularPatternPanel");
}

// Level 0 is this class's own file. From level 1 on the question goes to ZYLPrtDialog with one
// level less, so level 1 here is its level 0.
const char* ZYLPrtCreateCircularPatternPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateCircularPatternPanel";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

void ZYLPrtCreateCircularPatternPanel::Initialize() {
  SetVisibility(ZYLDlgShow);
  SetMoreTitle(ZYLUnicodeString(Text("PanelPatternAdvanced", "More").CastToCharPtr()));
}

const char* ZYLPrtCreateCircularPatternPanel::SlotName(Slot iSlot) const { return kSlotNames[iSlot]; }

// Ties each slot to its label and to the frame that holds its editor. The frames are read as they
// stand, so the constructor must have made them before the table is asked for. Mind the letters of
// the rows: Row0 has the label key "CkeLabelV" but reports its changes as "NumberU", and Row1 has
// "CkeLabelU" but reports "NumberV".
std::vector<ZYLPrtPatternPanel::EditorEntry> ZYLPrtCreateCircularPatternPanel::EditorTable() {
  return {
      {"Circle", "CkeLabel2n", "Circle(s)                :", Number0, _crownFrame, false},
      {"CircleSpacing", "CkeLabel2s", "Circle  Spacing      :", Step0, _crownFrame, false},
      {"CrownThickness", "CkeLabel2l", "Crown Thickness   :", Length0, _crownFrame, true},
      {"Instance", "CkeLabel1n", "Instance(s)        :", Number1, _firstFrame, false},
      {"AngularSpacing", "CkeLabel1s", "Angular Spacing :", Step1, _firstFrame, false},
      {"TotalAngle", "CkeLabel1l", "Total Angle        :", Length1, _firstFrame, true},
      {"RowinRadialDirection", "CkeLabelV", "Row in Radial Direction              :", Row0, _positionFrame,
       false},
      {"RowinAngularDirection", "CkeLabelU", "Row in Angular Direction            :", Row1, _positionFrame,
       false},
      {"RotationAngle", "CkeLabelXY", "Rotation Angle :", Angle, _positionFrame, false},
  };
}

// Connects the panel to a pattern and fills it. An object that is no circular pattern is handed
// back at once and leaves _pattern empty, after which ModifyDrivingby refuses each mode. The slots
// receive their parameters before SetMode and Store work on them.
ZYLISpecObject_var ZYLPrtCreateCircularPatternPanel::SetCircPattern(ZYLISpecObject_var iPattern) {
  _pattern = ZYLICircPatt_var(iPattern.Get());
  if (!_pattern) return iPattern;
  // The angular mode is the pattern's first combo value, the radial its
  // second; never set, they open as 1.
  const int angular = _pattern->GetCombo1() == kUnsetMode ? kDefaultMode : _pattern->GetCombo1();
  const int radial = _pattern->GetCombo2() == kUnsetMode ? kDefaultMode : _pattern->GetCombo2();
  // The modes are written back even if the user touches nothing, so a pattern with unset modes
  // leaves this call with 1 in both.
  _pattern->SetCombo1(angular);
  _pattern->SetCombo2(radial);
  _angularCombo->SetSelect(angular, 0);
  _radialCombo->SetSelect(radial, 0);
  SetPublisher(ZYLPrtPatternPartOf(iPattern));
  SetRefItem(_pattern->GetItem());
  // One entry for each slot, in the order of kSlotNames. The third and sixth, crown thickness and
  // total angle, are passed empty because no parameter is read from the pattern for them.
  ZYLICkeParm_var parms[SlotCount] = {_pattern->GetParmNbr(), _pattern->GetParmStepr(), ZYLICkeParm_var(),
                                      _pattern->GetParmNba(), _pattern->GetParmStepa(), ZYLICkeParm_var(),
                                      _pattern->GetParmNr(),  _pattern->GetParmNa(),    _pattern->GetParmAngleXY()};
  TakeParms(parms, true);
  SetMode(1, radial);
  SetMode(2, angular);
  // The total of a complete crown is set to the full turn instead of being derived from count and
  // spacing: 8 instances at 45 degrees span only 7 * 45 = 315 degrees from first to last.
  if (angular == kCompleteCrown) Store(Length1, kFullTurn);
  GetInPanelEdition();
  AddTotalCallback();
  DisplayInPanel();
  _designIntent->SetState(_pattern->GetDesignIntent() ? ZYLDlgCheck : ZYLDlgUncheck, 0);
  return iPattern;
}

// Switches the formula that drives the angular spacing. The first activation creates it and stores
// its feature under the "link" attribute; later ones find it there and reuse it. Deactivating
// creates nothing: without the attribute or a formula in it, the call has no effect.
void ZYLPrtCreateCircularPatternPanel::CrownFormula(bool iActive) {
  ZYLISpecObject_var feature(_pattern.Get());
  ZYLSpecObject* pattern = feature ? feature->GetSpecObject() : nullptr;
  ZYLSpecAttribute* key = LinkKey(pattern, iActive);
  // LinkKey returns null for a null pattern, so a key that is set also proves that pattern can be
  // dereferenced here.
  ZYLSpecObject* held = key ? pattern->GetSpecObject(key) : nullptr;
  ZYLCkeRelation* formula = held ? ZYLCkeRelation::FromFeature(held) : nullptr;
  if (!iActive) {
    if (formula) formula->Deactivate();
    return;
  }
  if (!formula && key) {
    ZYLBaseUnknown_var container = feature->GetFeatContainer();
    ZYLICkeParmFactory_var factories(container.Get());
    ZYLCkeParmFactory* factory = factories ? factories->GetFactory() : nullptr;
    // The spacing is the parameter the formula drives and the count is its input. If either of
    // them or the factory is missing, the method gives up without a formula and the spacing keeps
    // its value.
    ZYLICkeParm_var count = _pattern->GetParmNba(), step = _pattern->GetParmStepa();
    if (!factory || !count || !step) return;
    try {
      formula = factory->CreateFormula(kFormulaName, "", "", step->GetParm(), {count->GetParm()}, kFormulaText,
                                       nullptr, false);
    } catch (ZYLErrorException&) {
      // The spacing has a driver of its own already: it keeps it.
      return;
    }
    // Storing the feature in the pattern is what lets a later activation find this formula instead
    // of making a second one for the same spacing.
    pattern->SetSpecObject(key, formula->GetFeature());
  }
  // Reached by a new formula and by one found in the pattern, which may have been deactivated when
  // the crown mode was left.
  if (formula) formula->Activate();
}

// Applies a mode chosen in a combo or passed by a caller. Without a pattern, or with a mode out of
// range, it returns 0 and changes nothing: mode 3 is refused for direction 1 and accepted for
// direction 2. A valid mode is put in the combo as well, so the display follows a caller's choice.
int ZYLPrtCreateCircularPatternPanel::ModifyDrivingby(int iDirection, int iMode) {
  if (!_pattern || iMode < 0 || iMode > (iDirection == 1 ? 2 : kCompleteCrown)) return 0;
  (iDirection == 1 ? _radialCombo : _angularCombo)->SetSelect(iMode, 0);
  if (iDirection == 1) {
    _pattern->SetCombo2(iMode);
    SetMode(1, iMode);
    return 1;
  }
  _pattern->SetCombo1(iMode);
  if (iMode == kCompleteCrown) {
    // The whole turn shared by the instances, through the formula.
    CrownFormula(true);
    SetMode(2, iMode);
    Store(Length1, kFullTurn);
    return 1;
  }
  ZYLISpecObject_var feature(_pattern.Get());
  // No attribute means no stored formula to switch off, and false keeps this look-up from
  // declaring one. The test asks for the attribute and not for the mode being left, so a pattern
  // that once was a complete crown is spread over 360 degrees again at each later change to mode
  // 0.
  if (LinkKey(feature->GetSpecObject(), false)) {
    CrownFormula(false);
    // Back to count and total angle: the instances over the whole turn
    // (one instance leaves the spacing as it is).
    const int count = Count(Number1);
    // CrownFormula(false) has to come first, because an active formula drives this same spacing.
    // Five instances now get 360 / (5 - 1) = 90 degrees, where the crown's formula gave 360 / 5 =
    // 72. A count of 1 would divide by zero.
    if (iMode == 0 && count > 1) Store(Step1, kFullTurn / double(count - 1));
  }
  SetMode(2, iMode);
  return 1;
}

// Handles a changed number, step or length of either direction: it sends the matching event, then
// lets Drive adjust that direction. Names outside the table, among them the rows and the rotation
// angle, return 0; those belong to ModifyPatternPropagateDefinition. A null name becomes empty
// text and matches nothing.
int ZYLPrtCreateCircularPatternPanel::ModifyPattern(const char* iName) {
  const std::string name(iName ? iName : "");
  struct Handler {
    const char* name;
    int direction;
    // Tells Drive which of the three linked values moved: N for the number, S for the step, L for
    // the length.
    char changed;
    ZYLNotification* (*event)();
  };
  // The names have to equal those in kSlotNames, which arrive here as the client data of the
  // slots.
  static const Handler handlers[] = {
      {"RadialNumber", 1, 'N', &Event<ZYLPrtNumber1Notification>},
      {"AngularNumber", 2, 'N', &Event<ZYLPrtNumber2Notification>},
      {"Stepr", 1, 'S', &Event<ZYLPrtStep1Notification>},
      {"Stepa", 2, 'S', &Event<ZYLPrtStep2Notification>},
      {"Lengthr", 1, 'L', &Event<ZYLPrtLength1Notification>},
      {"Lengtha", 2, 'L', &Event<ZYLPrtLength2Notification>},
  };
  for (const Handler& handler : handlers) {
    if (name != handler.name) continue;
    _Send(handler.event());
    Drive(handler.direction, handler.changed);
    return 1;
  }
  return 0;
}

// A radial row of 0 takes the angular row to 0 and a non-zero one brings it
// back to 1 (iChanged 1), and the other way round (2).
void ZYLPrtCreateCircularPatternPanel::KeepRows(int iChanged) {
  // Rows of 3 and 2 agree and stay as they are; a change from 3 to 0 takes the 2 to 0, and a later
  // change from 0 to 4 brings that 0 to 1. Afterwards both rows are zero or both are not, so a
  // second call for the row just stored would find nothing to do.
  const int changed = Count(iChanged == 1 ? Row0 : Row1);
  const Slot other = iChanged == 1 ? Row1 : Row0;
  const int rest = Count(other);
  if (changed != 0 && rest == 0) Store(other, 1);
  if (changed == 0 && rest != 0) Store(other, 0);
}

// Counterpart of ModifyPattern for the values that place the original within the pattern. A
// changed row also runs KeepRows, while the angle has no value that follows it.
int ZYLPrtCreateCircularPatternPanel::ModifyPatternPropagateDefinition(const char* iName) {
  const std::string name(iName ? iName : "");
  if (name == "NumberU") {
    _Send(new ZYLPrtNumberUNotification);
    KeepRows(1);
  } else if (name == "NumberV") {
    _Send(new ZYLPrtNumberVNotification);
    KeepRows(2);
  } else if (name == "Angle") {
    _Send(new ZYLPrtAngleXYNotification);
  } else {
    return 0;
  }
  return 1;
}

int ZYLPrtCreateCircularPatternPanel::ModifyReference(const char* iName) {
  if (!iName || std::strcmp(iName, kReferenceAxe) != 0) return 0;
  _Send(new ZYLPrtReference1Notification);
  return 1;
}

// The Reverse button sends Invert2 and the rotation box Invert1, so these numbers are not the
// direction numbers 1 and 2 used elsewhere in the panel.
int ZYLPrtCreateCircularPatternPanel::ModifyCheckInvert() {
  _Send(new ZYLPrtInvert2Notification);
  return 1;
}

int ZYLPrtCreateCircularPatternPanel::ModifyCheckRotate() {
  _Send(new ZYLPrtInvert1Notification);
  return 1;
}

// Only announces that the item field was selected. The feature shown there is read with
// GetItemShown.
int ZYLPrtCreateCircularPatternPanel::GetRefItem() {
  _Send(new ZYLPrtItemNotification);
  return 1;
}

void ZYLPrtCreateCircularPatternPanel::ModifyRotate() {
  _rotation->SetState(_rotation->GetState() == ZYLDlgCheck ? ZYLDlgUncheck : ZYLDlgCheck, 0);
}

// Like a mode, the flag goes straight to the pattern and no event is sent. Without a pattern
// nothing is stored, yet the result is still 1.
int ZYLPrtCreateCircularPatternPanel::CheckDesignIntent() {
  if (_pattern) _pattern->SetDesignIntent(_designIntent->GetState() == ZYLDlgCheck ? 1 : 0);
  return 1;
}

void ZYLPrtCreateCircularPatternPanel::SetAxialText(ZYLISpecObject_var iAxis) { _refDir->SetFeature(iAxis); }
void ZYLPrtCreateCircularPatternPanel::SetRefItem(ZYLISpecObject_var iItem) { _refItem->SetFeature(iItem); }

void ZYLPrtCreateCircularPatternPanel::SetSelectionModeSensitivity(unsigned int iCode) {
  _designIntent->SetSensitivity(static_cast<int>(iCode));
}

// 1 while the Crown page is in front, 0 otherwise.
int ZYLPrtCreateCircularPatternPanel::GetSelectedPage() const { return _tabs->GetSelectedPage() == _crownPage; }

// Places each editor in the frame that EditorTable names for it, so moving an editor to another
// frame means changing both methods. Each combo is listed ahead of the three editors that its mode
// governs.
void ZYLPrtCreateCircularPatternPanel::DisplayInPanel() {
  GetMainFrame()->SetGridConstraints(_tabs, 0, 0, 1, 1, 2);
  GetMainFrame()->SetGridConstraints(_itemFrame, 1, 0, 1, 1, 2);
  LayOut(_firstFrame, {_angularCaption, _angularCombo, GetEditor(Number1), GetEditor(Step1), GetEditor(Length1)});
  LayOut(_secondFrame, {_refDir, _reverse});
  LayOut(_crownFrame, {_radialCaption, _radialCombo, GetEditor(Number0), GetEditor(Step0), GetEditor(Length0)});
  LayOut(_itemFrame, {_refItem, _designIntent});
  LayOut(_positionFrame, {GetEditor(Row0), GetEditor(Row1), GetEditor(Angle)});
  LayOut(_rotationFrame, {_rotation});
  if (ZYLDlgFrame* more = GetMoreFrame()) LayOut(more, {_positionFrame, _rotationFrame});
}

void ZYLPrtCreateCircularPatternPanel::GetNumberParm(ZYLICkeParm_var& oRadial, ZYLICkeParm_var& oAngular) {
  oRadial = GetSlotParm(Number0), oAngular = GetSlotParm(Number1);
}
void ZYLPrtCreateCircularPatternPanel::GetStepParm(ZYLICkeParm_var& oRadial, ZYLICkeParm_var& oAngular) {
  oRadial = GetSlotParm(Step0), oAngular = GetSlotParm(Step1);
}
// SetCircPattern supplies no parameters for these two slots, so what comes back is what the base
// panel holds for them.
void ZYLPrtCreateCircularPatternPanel::GetLengthParm(ZYLICkeParm_var& oRadial, ZYLICkeParm_var& oAngular) {
  oRadial = GetSlotParm(Length0), oAngular = GetSlotParm(Length1);
}
void ZYLPrtCreateCircularPatternPanel::GetPositionOfOriginSiteParm(ZYLICkeParm_var& oRadial,
                                                                   ZYLICkeParm_var& oAngular) {
  oRadial = GetSlotParm(Row0), oAngular = GetSlotParm(Row1);
}
void ZYLPrtCreateCircularPatternPanel::GetPropagateAngleParm(ZYLICkeParm_var& oAngle) { oAngle = GetSlotParm(Angle); }

// Missing client data, or any text but kRadialCombo, counts as angular. A sender that is no combo
// is ignored, since the mode is read from the sender itself.
void ZYLPrtCreateCircularPatternPanel::OnCombo(ZYLCommand* iWidget, ZYLNotification*, ZYLCommandClientData iData) {
  const bool radial = iData && std::strcmp(static_cast<const char*>(iData), kRadialCombo) == 0;
  auto* combo = dynamic_cast<ZYLDlgCombo*>(iWidget);
  if (combo) ModifyDrivingby(radial ? 1 : 2, combo->GetSelect());
}
void ZYLPrtCreateCircularPatternPanel::OnReference(ZYLCommand*, ZYLNotification*, ZYLCommandClientData iData) {
  ModifyReference(static_cast<const char*>(iData));
}
void ZYLPrtCreateCircularPatternPanel::OnReverse(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ModifyCheckInvert();
}
void ZYLPrtCreateCircularPatternPanel::OnRotation(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ModifyCheckRotate();
}
void ZYLPrtCreateCircularPatternPanel::OnItem(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) { GetRefItem(); }
void ZYLPrtCreateCircularPatternPanel::OnDesignIntent(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  CheckDesignIntent();
}
