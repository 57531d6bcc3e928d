/*
 * Builds the panel of a rectangular pattern and links its widgets, the pattern's parameters and
 * the owning command. The constructor creates the widgets hidden and binds their notifications to
 * the private On... methods; SetRectPattern then attaches a pattern, and Initialize shows the
 * panel. A widget action passes through its On... method to a public Modify..., Get... or Check...
 * method, which mostly sends a panel event, while the driving mode and the design intent are
 * written straight into the pattern. The two free functions hold the arithmetic and the access
 * rule of the driving modes. Slot order, slot names and the names tested by the Modify... methods
 * must stay in agreement.
 */
#include "ZYLPrtCreateRectangularPatternPanel.h"

#include <cmath>
#include <cstring>
#include <string>

#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtModifyPatternCommand.h"
#include "ZYLPrtNotifications.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtCreateRectangularPatternPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

namespace {
constexpr unsigned long kPanelStyle = 0x2000;
constexpr ZYLDlgStyle kFrameStyle = 0x40000;
constexpr ZYLDlgStyle kComboStyle = 0x40000;
constexpr unsigned long kSelectorFrame = 0x80000, kSelectorLabel = 0x100000, kSelectorEditor = 0;
constexpr int kDefaultButton = 1024;
constexpr int kComboWidth = 14;
// A pattern whose mode was not chosen yet reports this value; SetRectPattern replaces it by
// kDefaultMode, both on the panel and in the pattern.
constexpr int kUnsetMode = -1;
// Count and spacing drive, the length follows. ZYLPrtPatternAccess also falls back to this mode
// for a value outside 0 to 3.
constexpr int kDefaultMode = 1;
}  // namespace

// Each mode first tests which value changed, so a change of the computed value itself, or of one
// the mode does not use, drives nothing. Each early return comes before any assignment, which
// leaves the three values untouched whenever the answer is 0.
char ZYLPrtPatternDrive(int iMode, char iChanged, int& ioN, double& ioS, double& ioL) {
  switch (iMode) {
    case 1:  // count and spacing: the length
      if (iChanged != 'N' && iChanged != 'S') return 0;
      // N counts instances and not gaps: 4 instances spaced 20 span (4 - 1) * 20 = 60.
      ioL = double(ioN - 1) * ioS;
      return 'L';
    case 2: {  // spacing and length: the count
      if (iChanged != 'S' && iChanged != 'L') return 0;
      // The second test refuses a quotient that overflows or is not a number, which a tiny spacing
      // or an invalid length can give; converting it to int further down would be undefined.
      if (ioS == 0.0 || !std::isfinite(ioL / ioS)) return 0;
      // The instance at the origin adds one to the whole gaps that fit. Length 50 with spacing 20
      // gives trunc(2.5) + 1 = 3 instances, and the remaining 10 stays uncovered because the
      // length is not adjusted.
      const double n = std::trunc(ioL / ioS) + 1.0;
      // Checked while still a double, since casting an out-of-range double to int is undefined. A
      // length and a spacing of opposite signs can fall here: -50 / 20 truncates to -2, giving -1,
      // which is refused.
      if (n < 0.0 || n > 2147483647.0) return 0;
      ioN = static_cast<int>(n);
      return 'N';
    }
    case 0:  // count and length: the spacing
      if (iChanged != 'N' && iChanged != 'L') return 0;
      // One instance has no gap, so the division by N - 1 would be by zero; the spacing keeps its
      // value. With 3 instances over 40 the spacing becomes 40 / 2 = 20.
      if (ioN == 1) return 0;
      ioS = ioL / double(ioN - 1);
      return 'S';
    case 3:  // complete crown: the spacing shares the whole turn
      if (iChanged != 'N' && iChanged != 'L') return 0;
      // On a closed turn the last gap leads back to the first instance, so there are as many gaps
      // as instances: 6 over 360 gives 60. One instance is therefore valid here, and just a count
      // of 0 must be kept from the division.
      if (ioN == 0) return 0;
      ioS = ioL / double(ioN);
      return 'S';
    default:
      return 0;
  }
}

void ZYLPrtPatternAccess(int iMode, int oAccess[3]) {
  // Rows are modes 0 to 3, columns number, step and length. The 1 of rows 0 to 2 must sit on the
  // value ZYLPrtPatternDrive computes in that mode, or the user could type into a field that is
  // then overwritten.
  static const int table[4][3] = {{3, 1, 3}, {3, 3, 1}, {1, 3, 3}, {3, 1, 1}};
  const int mode = iMode >= 0 && iMode <= 3 ? iMode : kDefaultMode;
  for (int k = 0; k < 3; ++k) oAccess[k] = table[mode][k];
}

// Builds parents before children, because each widget takes its parent in its constructor. The
// parameter editors are not created in this body: EditorTable names the frames made here as their
// parents, so it must not be called before they exist.
ZYLPrtCreateRectangularPatternPanel::ZYLPrtCreateRectangularPatternPanel(const ZYLString& iName)
    : ZYLPrtPatternPanel(iName, kPanelStyle) {
  ZYLPrtPatternTrace("ZYLPrtCreateRectangularPatternPanel::ZYLPrtCreateRectangularPatternPanel");
  ZYLDlgFrame* main = GetMainFrame();
  // Without a More frame the position frame is parented to the main frame.
  ZYLDlgFrame* more = GetMoreFrame() ? GetMoreFrame() : main;
  _tabs = Adopt(new ZYLDlgTabContainer(main, "CartesianPattern"));
  // One row per direction, read by column index: page, mode frame, caption, combo, reference
  // frame, direction field, reverse button. A change of column order must be carried into the loop
  // below.
  static const char* const names[2][8] = {
      {"Direction1", "FirstFrameDirection1", "FirstDrivingType", "FirstDrivingBy", "SecondFrameDirection1",
       "FraRefDir1", "FirstReverse", nullptr},
      {"Direction2", "FirstFrameDirection2", "SecondDrivingType", "SecondDrivingBy", "SecondFrameDirection2",
       "FraRefDir2", "SecondReverse", nullptr}};
  for (int d = 0; d < 2; ++d) {
    _page[d] = Adopt(new ZYLDlgTabPage(_tabs, names[d][0]));
    _modeFrame[d] = Adopt(new ZYLDlgFrame(_page[d], names[d][1], kFrameStyle));
    _caption[d] = Adopt(new ZYLDlgLabel(_modeFrame[d], names[d][2]));
    _combo[d] = Adopt(new ZYLDlgCombo(_modeFrame[d], names[d][3], kComboStyle));
    _referenceFrame[d] = Adopt(new ZYLDlgFrame(_page[d], names[d][4]));
    _refDir[d] =
        Adopt(new ZYLPrtSelector(_referenceFrame[d], names[d][5], kSelectorFrame, kSelectorLabel, kSelectorEditor));
    _reverse[d] = Adopt(new ZYLDlgPushButton(_referenceFrame[d], names[d][6]));
  }
  _itemFrame = Adopt(new ZYLDlgFrame(main, "RefItemFrame"));
  _refItem = Adopt(new ZYLPrtSelector(_itemFrame, "FraItem", kSelectorFrame, kSelectorLabel, kSelectorEditor));
  _designIntent = Adopt(new ZYLDlgCheckButton(_itemFrame, "CheckDesignIntent"));
  _positionFrame = Adopt(new ZYLDlgFrame(more, "PositionningDefinition"));
  _tabs->SetSelectedPage(_page[0]);

  bool found = false;
  const std::string title = GetResourceValueFromKey("RectangularPatternPanelTitle", found);
  // The title is set just when the resource key is found; the combo lines instead carry their
  // default text in the call.
  if (found) SetTitle(ZYLString(title.c_str()));
  static const char* const lines[3][2] = {{"InstanceAndLength", "Instance(s) & Length"},
                                          {"InstanceAndSpacing", "Instance(s) & Spacing"},
                                          {"SpacingAndLength", "Spacing & Length"}};
  static const char* const combos[2] = {"Drivingby1", "Drivingby2"};
  static const char* const references[2] = {"Reference1", "Reference2"};
  static const char* const inverts[2] = {"Invert1", "Invert2"};
  for (int d = 0; d < 2; ++d) {
    for (const auto& line : lines) _combo[d]->SetLine(Text(line[0], line[1]), -1, ZYLDlgInsert);
    _combo[d]->SetVisibleTextWidth(kComboWidth);
    // The last argument comes back to the handler as client data and tells it which direction's
    // widget fired. These are string literals, so the pointers stay valid as long as the bindings.
    OnWidget(_combo[d], _combo[d]->GetComboSelectNotification(),
             ZYLCommandMethodOf(&ZYLPrtCreateRectangularPatternPanel::OnCombo), combos[d]);
    OnWidget(_refDir[d]->GetEditor(), _refDir[d]->GetEditor()->GetListSelectNotification(),
             ZYLCommandMethodOf(&ZYLPrtCreateRectangularPatternPanel::OnReference), references[d]);
    OnWidget(_reverse[d], _reverse[d]->GetPushBActivateNotification(),
             ZYLCommandMethodOf(&ZYLPrtCreateRectangularPatternPanel::OnReverse), inverts[d]);
  }
  OnWidget(_refItem->GetEditor(), _refItem->GetEditor()->GetListSelectNotification(),
           ZYLCommandMethodOf(&ZYLPrtCreateRectangularPatternPanel::OnItem), "RefItem");
  OnWidget(_designIntent, _designIntent->GetChkBModifyNotification(),
           ZYLCommandMethodOf(&ZYLPrtCreateRectangularPatternPanel::OnDesignIntent), nullptr);
  SetDefaultButton(kDefaultButton);
  // Stays hidden until Initialize shows it.
  SetVisibility(ZYLDlgHide);
}

ZYLPrtCreateRectangularPatternPanel::~ZYLPrtCreateRectangularPatternPanel() = default;

// Level 0 names this class's own resource file. Higher levels go straight to ZYLPrtDialog with the
// level lowered by one, so level 1 asks it for its level 0.
const char* ZYLPrtCreateRectangularPatternPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateRectangularPatternPanel";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

void ZYLPrtCreateRectangularPatternPanel::Initialize() {
  SetVisibility(ZYLDlgShow);
  SetMoreTitle(ZYLUnicodeString(Text("PanelPatternAdvanced", "More").CastToCharPtr()));
}

// The table is indexed by slot without a range check, so iSlot must be below SlotCount. The
// strings are the ones ModifyPattern and ModifyPatternPropagateDefinition compare against;
// renaming one here alone would make those methods answer 0 for it.
const char* ZYLPrtCreateRectangularPatternPanel::SlotName(Slot iSlot) const {
  static const char* const names[SlotCount] = {"Number1", "Step1",   "Length1", "Number2", "Step2",
                                               "Length2", "NumberU", "NumberV", "Angle"};
  return names[iSlot];
}

// Ties each editor to its label, default text, slot and parent frame. The final flag is true for
// the two lengths, the slots for which SetRectPattern has no pattern parameter to give.
std::vector<ZYLPrtPatternPanel::EditorEntry> ZYLPrtCreateRectangularPatternPanel::EditorTable() {
  return {
      {"FirstNumber", "CkeLabel1n", "Instance(s) :", Number0, _modeFrame[0], false},
      {"SecondNumber", "CkeLabel2n", "Instance(s) :", Number1, _modeFrame[1], false},
      {"FirstSpacing", "CkeLabel1s", "Spacing      :", Step0, _modeFrame[0], false},
      {"SecondSpacing", "CkeLabel2s", "Spacing      :", Step1, _modeFrame[1], false},
      {"FirstLength", "CkeLabel1l", "Length       :", Length0, _modeFrame[0], true},
      {"SecondLength", "CkeLabel2l", "Length       :", Length1, _modeFrame[1], true},
      {"RowInFirstDirection", "CkeLabelU", "Row In Direction1                     :", Row0, _positionFrame, false},
      {"RowInSecondDirection", "CkeLabelV", "Row In Direction2                     :", Row1, _positionFrame, false},
      {"RotationAngle", "CkeLabelXY", "Rotation Angle   :", Angle, _positionFrame, false},
  };
}

// Attaches the panel to a pattern and loads its state. An object that is not a rectangular pattern
// leaves _pattern empty and the widgets as they were; the argument is returned either way.
ZYLISpecObject_var ZYLPrtCreateRectangularPatternPanel::SetRectPattern(ZYLISpecObject_var iPattern) {
  _pattern = ZYLIRectPatt_var(iPattern.Get());
  if (!_pattern) return iPattern;
  int mode[2] = {_pattern->GetCombo1(), _pattern->GetCombo2()};
  // Modes -1 and 2 become 1 and 2. The result is written back at once, so opening the panel can
  // itself change the pattern's stored modes.
  for (int& m : mode) m = m == kUnsetMode ? kDefaultMode : m;
  _pattern->SetCombo1(mode[0]);
  _pattern->SetCombo2(mode[1]);
  SetPublisher(ZYLPrtPatternPartOf(iPattern));
  SetItemName(_pattern->GetItem());
  // Listed in slot order, the same as in SlotName. The lengths are passed empty because they are
  // values of the panel, not parameters read from the pattern.
  ZYLICkeParm_var parms[SlotCount] = {_pattern->GetParmNb1(), _pattern->GetParmStep1(), ZYLICkeParm_var(),
                                      _pattern->GetParmNb2(), _pattern->GetParmStep2(), ZYLICkeParm_var(),
                                      _pattern->GetParmNu(),  _pattern->GetParmNv(),    _pattern->GetParmAngleXY()};
  TakeParms(parms, false);
  for (int d = 0; d < 2; ++d) {
    _combo[d]->SetSelect(mode[d], 0);
    SetMode(d + 1, mode[d]);
  }
  GetInPanelEdition();
  AddTotalCallback();
  DisplayInPanel();
  _designIntent->SetState(_pattern->GetDesignIntent() ? ZYLDlgCheck : ZYLDlgUncheck, 0);
  return iPattern;
}

// Refuses a mode outside 0 to 2 before touching anything, which covers both a combo index of -1
// and the circular mode 3. Otherwise pattern, combo and editors are set together so that they
// agree; without a pattern the panel alone changes. A direction other than 1 counts as the second.
int ZYLPrtCreateRectangularPatternPanel::ModifyDrivingby(int iDirection, int iMode) {
  if (iMode < 0 || iMode > 2) return 0;
  if (_pattern) iDirection == 1 ? _pattern->SetCombo1(iMode) : _pattern->SetCombo2(iMode);
  _combo[iDirection == 1 ? 0 : 1]->SetSelect(iMode, 0);
  SetMode(iDirection, iMode);
  return 1;
}

// Looks the slot name up in a table giving its direction, the letter of the changed value as
// ZYLPrtPatternDrive expects it, and its event. Answers 0 for a null or unknown name, with nothing
// sent.
int ZYLPrtCreateRectangularPatternPanel::ModifyPattern(const char* iName) {
  const std::string name(iName ? iName : "");
  struct Handler {
    const char* name;
    int direction;
    char changed;
    // A function and not a ready object, so a notification is allocated just for the row that
    // matches.
    ZYLNotification* (*event)();
  };
  static const Handler handlers[] = {
      {"Number1", 1, 'N', [] { return static_cast<ZYLNotification*>(new ZYLPrtNumber1Notification); }},
      {"Number2", 2, 'N', [] { return static_cast<ZYLNotification*>(new ZYLPrtNumber2Notification); }},
      {"Step1", 1, 'S', [] { return static_cast<ZYLNotification*>(new ZYLPrtStep1Notification); }},
      {"Step2", 2, 'S', [] { return static_cast<ZYLNotification*>(new ZYLPrtStep2Notification); }},
      {"Length1", 1, 'L', [] { return static_cast<ZYLNotification*>(new ZYLPrtLength1Notification); }},
      {"Length2", 2, 'L', [] { return static_cast<ZYLNotification*>(new ZYLPrtLength2Notification); }},
  };
  for (const Handler& handler : handlers) {
    if (name != handler.name) continue;
    // The event is sent before Drive is called for the value that depends on the change.
    _Send(handler.event());
    Drive(handler.direction, handler.changed);
    return 1;
  }
  return 0;
}

// The rows and the angle take part in no driving mode, so they send their event without a call to
// Drive.
int ZYLPrtCreateRectangularPatternPanel::ModifyPatternPropagateDefinition(const char* iName) {
  const std::string name(iName ? iName : "");
  if (name == "NumberU") _Send(new ZYLPrtNumberUNotification);
  else if (name == "NumberV") _Send(new ZYLPrtNumberVNotification);
  else if (name == "Angle") _Send(new ZYLPrtAngleXYNotification);
  else return 0;
  return 1;
}

// Sends the request alone; neither the pattern nor the button is changed here.
int ZYLPrtCreateRectangularPatternPanel::ModifyCheckInvert(const char* iName) {
  const std::string name(iName ? iName : "");
  if (name == "Invert1") _Send(new ZYLPrtInvert1Notification);
  else if (name == "Invert2") _Send(new ZYLPrtInvert2Notification);
  else return 0;
  return 1;
}

// The page is switched before the event goes out, so the direction concerned is already in front
// when the command is told. An unknown name changes no page.
int ZYLPrtCreateRectangularPatternPanel::ModifyReference(const char* iName) {
  const std::string name(iName ? iName : "");
  if (name == "Reference1") {
    _tabs->SetSelectedPage(_page[0]);
    _Send(new ZYLPrtReference1Notification);
  } else if (name == "Reference2") {
    _tabs->SetSelectedPage(_page[1]);
    _Send(new ZYLPrtReference2Notification);
  } else {
    return 0;
  }
  return 1;
}

// Despite the name it gives back no item: it sends the item event and answers 1. The field is
// filled through SetItemName.
int ZYLPrtCreateRectangularPatternPanel::GetItemName() {
  _Send(new ZYLPrtItemNotification);
  return 1;
}

// Writes the check button's state directly into the pattern and sends no event. It answers 1 even
// without a pattern.
int ZYLPrtCreateRectangularPatternPanel::CheckDesignIntent() {
  if (_pattern) _pattern->SetDesignIntent(_designIntent->GetState() == ZYLDlgCheck ? 1 : 0);
  return 1;
}

void ZYLPrtCreateRectangularPatternPanel::SetItemName(ZYLISpecObject_var iItem) { _refItem->SetFeature(iItem); }
void ZYLPrtCreateRectangularPatternPanel::SetDirection1Name(ZYLISpecObject_var iDirection) {
  _refDir[0]->SetFeature(iDirection);
}
void ZYLPrtCreateRectangularPatternPanel::SetDirection2Name(ZYLISpecObject_var iDirection) {
  _refDir[1]->SetFeature(iDirection);
}
int ZYLPrtCreateRectangularPatternPanel::GetSelectedPage() const { return _tabs->GetSelectedPage() == _page[1]; }
// Acts on the design-intent check button alone, not on the selection fields.
void ZYLPrtCreateRectangularPatternPanel::SetSelectionModeSensitivity(unsigned int iCode) {
  _designIntent->SetSensitivity(static_cast<int>(iCode));
}

// Places the editors it fetches by slot, so they must have been created before this call. For each
// direction the count, spacing and length follow the caption and the combo.
void ZYLPrtCreateRectangularPatternPanel::DisplayInPanel() {
  GetMainFrame()->SetGridConstraints(_tabs, 0, 0, 1, 1, 2);
  GetMainFrame()->SetGridConstraints(_itemFrame, 1, 0, 1, 1, 2);
  for (int d = 0; d < 2; ++d) {
    LayOut(_modeFrame[d], {_caption[d], _combo[d], GetEditor(SlotOf(d, 0)), GetEditor(SlotOf(d, 1)),
                           GetEditor(SlotOf(d, 2))});
    LayOut(_referenceFrame[d], {_refDir[d], _reverse[d]});
  }
  LayOut(_itemFrame, {_refItem, _designIntent});
  LayOut(_positionFrame, {GetEditor(Row0), GetEditor(Row1), GetEditor(Angle)});
  if (ZYLDlgFrame* more = GetMoreFrame()) LayOut(more, {_positionFrame});
}

void ZYLPrtCreateRectangularPatternPanel::GetNumberParm(ZYLICkeParm_var& oFirst, ZYLICkeParm_var& oSecond) {
  oFirst = GetSlotParm(Number0), oSecond = GetSlotParm(Number1);
}
void ZYLPrtCreateRectangularPatternPanel::GetStepParm(ZYLICkeParm_var& oFirst, ZYLICkeParm_var& oSecond) {
  oFirst = GetSlotParm(Step0), oSecond = GetSlotParm(Step1);
}
// Same slots as the length editors; both arguments are overwritten.
void ZYLPrtCreateRectangularPatternPanel::GetLengthParm(ZYLICkeParm_var& oFirst, ZYLICkeParm_var& oSecond) {
  oFirst = GetSlotParm(Length0), oSecond = GetSlotParm(Length1);
}
void ZYLPrtCreateRectangularPatternPanel::GetPositionOfOriginSiteParm(ZYLICkeParm_var& oFirst,
                                                                      ZYLICkeParm_var& oSecond) {
  oFirst = GetSlotParm(Row0), oSecond = GetSlotParm(Row1);
}
void ZYLPrtCreateRectangularPatternPanel::GetPropagateAngleParm(ZYLICkeParm_var& oAngle) {
  oAngle = GetSlotParm(Angle);
}

// Anything but "Drivingby1", null client data included, is taken as the second direction. A sender
// that is not a combo is ignored.
void ZYLPrtCreateRectangularPatternPanel::OnCombo(ZYLCommand* iWidget, ZYLNotification*,
                                                  ZYLCommandClientData iData) {
  const bool first = iData && std::strcmp(static_cast<const char*>(iData), "Drivingby1") == 0;
  if (auto* combo = dynamic_cast<ZYLDlgCombo*>(iWidget)) ModifyDrivingby(first ? 1 : 2, combo->GetSelect());
}
void ZYLPrtCreateRectangularPatternPanel::OnReference(ZYLCommand*, ZYLNotification*, ZYLCommandClientData iData) {
  ModifyReference(static_cast<const char*>(iData));
}
void ZYLPrtCreateRectangularPatternPanel::OnReverse(ZYLCommand*, ZYLNotification*, ZYLCommandClientData iData) {
  ModifyCheckInvert(static_cast<const char*>(iData));
}
void ZYLPrtCreateRectangularPatternPanel::OnItem(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  GetItemName();
}
void ZYLPrtCreateRectangularPatternPanel::OnDesignIntent(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  CheckDesignIntent();
}
