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
  struct Entry {
    const char* name;
    ZYLICkeParm_var (ZYLIRectPatt::*parameter)();
    ZYLNotification* (*event)();
  };
  static const Entry entries[] = {
      {"Nb1", &ZYLIRectPatt::GetParmNb1, [] { return static_cast<ZYLNotification*>(new ZYLPrtNumber1Notification); }},
      {"Nb2", &ZYLIRectPatt::GetParmNb2, [] { return static_cast<ZYLNotification*>(new ZYLPrtNumber2Notification); }},
      {"Step1", &ZYLIRectPatt::GetParmStep1, [] { return static_cast<ZYLNotification*>(new ZYLPrtStep1Notification); }},
      {"Step2", &ZYLIRectPatt::GetParmStep2, [] { return static_cast<ZYLNotification*>(new ZYLPrtStep2Notification); }},
      {"Nu", &ZYLIRectPatt::GetParmNu, [] { return static_cast<ZYLNotification*>(new ZYLPrtNumberUNotification); }},
      {"Nv", &ZYLIRectPatt::GetParmNv, [] { return static_cast<ZYLNotification*>(new ZYLPrtNumberVNotification); }},
      {"AngleXY", &ZYLIRectPatt::GetParmAngleXY,
       [] { return static_cast<ZYLNotification*>(new ZYLPrtAngleXYNotification); }},
  };
  for (int d = 1; d <= 2; ++d)
    if (std::strcmp(iWhich, d == 1 ? "Length1" : "Length2") == 0) {
      _length[d - 1] = iValue;
      Recompute(d, 'L');
      _Send(d == 1 ? static_cast<ZYLNotification*>(new ZYLPrtLength1Notification)
                   : static_cast<ZYLNotification*>(new ZYLPrtLength2Notification));
      return 1;
    }
  for (const Entry& entry : entries) {
    if (std::strcmp(entry.name, iWhich) != 0) continue;
    ZYLICkeParm_var parameter = ((*_pattern).*entry.parameter)();
    if (!parameter) return 0;
    parameter->Valuate(iValue);
    const std::string name(iWhich);
    if (name == "Nb1" || name == "Nb2") Recompute(name == "Nb1" ? 1 : 2, 'N');
    if (name == "Step1" || name == "Step2") Recompute(name == "Step1" ? 1 : 2, 'S');
    _Send(entry.event());
    return 1;
  }
  return 0;
}

void ZYLPrtCreateRectangularPatternPanel::ClickInvert(int iDirection) {
  if (iDirection == 1) {
    ChangeInvert1CheckButton();
    _Send(new ZYLPrtInvert1Notification);
  } else {
    ChangeInvert2CheckButton();
    _Send(new ZYLPrtInvert2Notification);
  }
}

void ZYLPrtCreateRectangularPatternPanel::ReselectItem() { _Send(new ZYLPrtItemNotification); }

void ZYLPrtCreateRectangularPatternPanel::ReselectDirection(int iDirection) {
  _page = iDirection == 1 ? 0 : 1;
  if (iDirection == 1)
    _Send(new ZYLPrtReference1Notification);
  else
    _Send(new ZYLPrtReference2Notification);
}
