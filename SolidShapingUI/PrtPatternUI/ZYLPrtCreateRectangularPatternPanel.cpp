#include "ZYLPrtCreateRectangularPatternPanel.h"

#include <cmath>
#include <cstring>
#include <string>

#include "ZYLMetaClass.h"
#include "ZYLPrtModifyPatternCommand.h"
#include "ZYLPrtNotifications.h"

ZYLImplementClassNoCreate(ZYLPrtCreateRectangularPatternPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

namespace {
constexpr unsigned long kPanelStyle = 0x2000;
constexpr int kUnsetMode = -1;
constexpr int kDefaultMode = 1;
}  // namespace

char ZYLPrtPatternDrive(int iMode, char iChanged, int& ioN, double& ioS, double& ioL) {
  switch (iMode) {
    case 1:  // count and spacing: the length
      if (iChanged != 'N' && iChanged != 'S') return 0;
      ioL = double(ioN - 1) * ioS;
      return 'L';
    case 2: {  // spacing and length: the count
      if (iChanged != 'S' && iChanged != 'L') return 0;
      if (ioS == 0.0 || !std::isfinite(ioL / ioS)) return 0;
      const double n = std::trunc(ioL / ioS) + 1.0;
      if (n < 0.0 || n > 2147483647.0) return 0;
      ioN = static_cast<int>(n);
      return 'N';
    }
    case 0:  // count and length: the spacing
      if (iChanged != 'N' && iChanged != 'L') return 0;
      if (ioN == 1) return 0;
      ioS = ioL / double(ioN - 1);
      return 'S';
    case 3:  // complete crown: the spacing shares the whole turn
      if (iChanged != 'N' && iChanged != 'L') return 0;
      if (ioN == 0) return 0;
      ioS = ioL / double(ioN);
      return 'S';
    default:
      return 0;
  }
}

void ZYLPrtPatternAccess(int iMode, int oAccess[3]) {
  static const int table[4][3] = {{3, 1, 3}, {3, 3, 1}, {1, 3, 3}, {3, 1, 1}};
  const int mode = iMode >= 0 && iMode <= 3 ? iMode : kDefaultMode;
  for (int k = 0; k < 3; ++k) oAccess[k] = table[mode][k];
}

ZYLPrtCreateRectangularPatternPanel::ZYLPrtCreateRectangularPatternPanel(const ZYLString& iName)
    : ZYLPrtButtonPanel(iName, kPanelStyle) {
  ZYLPrtPatternTrace("ZYLPrtCreateRectangularPatternPanel::ZYLPrtCreateRectangularPatternPanel");
  SetVisibility(ZYLDlgHide);
}

ZYLPrtCreateRectangularPatternPanel::~ZYLPrtCreateRectangularPatternPanel() = default;

const char* ZYLPrtCreateRectangularPatternPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateRectangularPatternPanel";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

void ZYLPrtCreateRectangularPatternPanel::Initialize() { SetVisibility(ZYLDlgShow); }

void ZYLPrtCreateRectangularPatternPanel::SetRectPattern(ZYLISpecObject_var iPattern) {
  _pattern = ZYLIRectPatt_var(iPattern.Get());
  _invert1 = _pattern && !_pattern->GetSens1();
  _invert2 = _pattern && !_pattern->GetSens2();
  if (!_pattern) return;
  _mode[0] = _pattern->GetCombo1() == kUnsetMode ? kDefaultMode : _pattern->GetCombo1();
  _mode[1] = _pattern->GetCombo2() == kUnsetMode ? kDefaultMode : _pattern->GetCombo2();
  _pattern->SetCombo1(_mode[0]);
  _pattern->SetCombo2(_mode[1]);
  _item = _pattern->GetItem();
  _length[0] = double(_pattern->GetNb1() - 1) * _pattern->GetStep1();
  _length[1] = double(_pattern->GetNb2() - 1) * _pattern->GetStep2();
  ZYLPrtPatternAccess(_mode[0], _access[0]);
  ZYLPrtPatternAccess(_mode[1], _access[1]);
}

int ZYLPrtCreateRectangularPatternPanel::ModifyDrivingby(int iDirection, int iMode) {
  if (iMode < 0 || iMode > 2) return 0;
  const int d = iDirection == 1 ? 0 : 1;
  _mode[d] = iMode;
  if (_pattern) iDirection == 1 ? _pattern->SetCombo1(iMode) : _pattern->SetCombo2(iMode);
  ZYLPrtPatternAccess(iMode, _access[d]);
  return 1;
}

void ZYLPrtCreateRectangularPatternPanel::Recompute(int iDirection, char iChanged) {
  if (!_pattern) return;
  const int d = iDirection == 1 ? 0 : 1;
  ZYLICkeParm_var number = d == 0 ? _pattern->GetParmNb1() : _pattern->GetParmNb2();
  ZYLICkeParm_var step = d == 0 ? _pattern->GetParmStep1() : _pattern->GetParmStep2();
  int n = d == 0 ? _pattern->GetNb1() : _pattern->GetNb2();
  double s = d == 0 ? _pattern->GetStep1() : _pattern->GetStep2();
  double l = _length[d];
  switch (ZYLPrtPatternDrive(_mode[d], iChanged, n, s, l)) {
    case 'N':
      if (number) number->Valuate(n);
      break;
    case 'S':
      if (step) step->Valuate(s);
      break;
    case 'L':
      _length[d] = l;
      break;
    default:
      break;
  }
  // The item's row stays within the count.
  ZYLICkeParm_var row = d == 0 ? _pattern->GetParmNu() : _pattern->GetParmNv();
  const int count = d == 0 ? _pattern->GetNb1() : _pattern->GetNb2();
  const int position = d == 0 ? _pattern->GetNu() : _pattern->GetNv();
  if (row && count != 0 && count < position) row->Valuate(count);
}

int ZYLPrtCreateRectangularPatternPanel::GetNumber1Value() { return _pattern ? _pattern->GetNb1() : 0; }
int ZYLPrtCreateRectangularPatternPanel::GetNumber2Value() { return _pattern ? _pattern->GetNb2() : 0; }

int ZYLPrtCreateRectangularPatternPanel::EnterValue(const char* iWhich, double iValue) {
  if (!_pattern || !iWhich || !std::isfinite(iValue)) return 0;
  const std::string which(iWhich);
  if (which == "Length1" || which == "Length2") {
    _length[which == "Length1" ? 0 : 1] = iValue;
    return ModifyPattern(iWhich);
  }
  struct Entry {
    const char* name;
    const char* handler;
    ZYLICkeParm_var (ZYLIRectPatt::*parameter)();
  };
  static const Entry entries[] = {
      {"Nb1", "Number1", &ZYLIRectPatt::GetParmNb1}, {"Nb2", "Number2", &ZYLIRectPatt::GetParmNb2},
      {"Step1", "Step1", &ZYLIRectPatt::GetParmStep1}, {"Step2", "Step2", &ZYLIRectPatt::GetParmStep2},
      {"Nu", "NumberU", &ZYLIRectPatt::GetParmNu},     {"Nv", "NumberV", &ZYLIRectPatt::GetParmNv},
      {"AngleXY", "Angle", &ZYLIRectPatt::GetParmAngleXY},
  };
  for (const Entry& entry : entries) {
    if (which != entry.name) continue;
    ZYLICkeParm_var parameter = ((*_pattern).*entry.parameter)();
    if (!parameter) return 0;
    parameter->Valuate(iValue);
    return ModifyPattern(entry.handler) || ModifyPatternPropagateDefinition(entry.handler);
  }
  return 0;
}

int ZYLPrtCreateRectangularPatternPanel::ModifyPattern(const char* iName) {
  const std::string name(iName ? iName : "");
  struct Handler {
    const char* name;
    int direction;
    char changed;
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
    // Recomputed before the command hears of it, so its refresh sees the
    // consistent values.
    Recompute(handler.direction, handler.changed);
    _Send(handler.event());
    return 1;
  }
  return 0;
}

int ZYLPrtCreateRectangularPatternPanel::ModifyPatternPropagateDefinition(const char* iName) {
  const std::string name(iName ? iName : "");
  if (name == "NumberU") _Send(new ZYLPrtNumberUNotification);
  else if (name == "NumberV") _Send(new ZYLPrtNumberVNotification);
  else if (name == "Angle") _Send(new ZYLPrtAngleXYNotification);
  else return 0;
  return 1;
}

int ZYLPrtCreateRectangularPatternPanel::ModifyCheckInvert(const char* iName) {
  const std::string name(iName ? iName : "");
  if (name == "Invert1") _Send(new ZYLPrtInvert1Notification);
  else if (name == "Invert2") _Send(new ZYLPrtInvert2Notification);
  else return 0;
  return 1;
}

int ZYLPrtCreateRectangularPatternPanel::ModifyReference(const char* iName) {
  const std::string name(iName ? iName : "");
  if (name == "Reference1") {
    _page = 0;
    _Send(new ZYLPrtReference1Notification);
  } else if (name == "Reference2") {
    _page = 1;
    _Send(new ZYLPrtReference2Notification);
  } else {
    return 0;
  }
  return 1;
}

int ZYLPrtCreateRectangularPatternPanel::GetItemName() {
  _Send(new ZYLPrtItemNotification);
  return 1;
}

int ZYLPrtCreateRectangularPatternPanel::CheckDesignIntent(int iChecked) {
  if (_pattern) _pattern->SetDesignIntent(iChecked ? 1 : 0);
  return 1;
}

void ZYLPrtCreateRectangularPatternPanel::GetNumberParm(ZYLICkeParm_var& oFirst, ZYLICkeParm_var& oSecond) {
  oFirst = _pattern ? _pattern->GetParmNb1() : ZYLICkeParm_var();
  oSecond = _pattern ? _pattern->GetParmNb2() : ZYLICkeParm_var();
}
void ZYLPrtCreateRectangularPatternPanel::GetStepParm(ZYLICkeParm_var& oFirst, ZYLICkeParm_var& oSecond) {
  oFirst = _pattern ? _pattern->GetParmStep1() : ZYLICkeParm_var();
  oSecond = _pattern ? _pattern->GetParmStep2() : ZYLICkeParm_var();
}
void ZYLPrtCreateRectangularPatternPanel::GetLengthParm(ZYLICkeParm_var& oFirst, ZYLICkeParm_var& oSecond) {
  oFirst = oSecond = ZYLICkeParm_var();
}
void ZYLPrtCreateRectangularPatternPanel::GetPositionOfOriginSiteParm(ZYLICkeParm_var& oFirst,
                                                                      ZYLICkeParm_var& oSecond) {
  oFirst = _pattern ? _pattern->GetParmNu() : ZYLICkeParm_var();
  oSecond = _pattern ? _pattern->GetParmNv() : ZYLICkeParm_var();
}
void ZYLPrtCreateRectangularPatternPanel::GetPropagateAngleParm(ZYLICkeParm_var& oAngle) {
  oAngle = _pattern ? _pattern->GetParmAngleXY() : ZYLICkeParm_var();
}

void ZYLPrtCreateRectangularPatternPanel::ClickInvert(int iDirection) {
  iDirection == 1 ? ChangeInvert1CheckButton() : ChangeInvert2CheckButton();
  ModifyCheckInvert(iDirection == 1 ? "Invert1" : "Invert2");
}

void ZYLPrtCreateRectangularPatternPanel::ReselectItem() { GetItemName(); }

void ZYLPrtCreateRectangularPatternPanel::ReselectDirection(int iDirection) {
  ModifyReference(iDirection == 1 ? "Reference1" : "Reference2");
}
