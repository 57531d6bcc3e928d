#include "ZYLPrtCreateCircularPatternPanel.h"

#include <cmath>
#include <cstring>
#include <string>

#include "ZYLMetaClass.h"
#include "ZYLPrtCreateRectangularPatternPanel.h"
#include "ZYLPrtModifyPatternCommand.h"
#include "ZYLPrtNotifications.h"

ZYLImplementClassNoCreate(ZYLPrtCreateCircularPatternPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

namespace {
constexpr unsigned long kPanelStyle = 0x2000;
constexpr int kUnsetMode = -1;
constexpr int kDefaultMode = 1;
constexpr int kCompleteCrown = 3;
constexpr double kFullTurn = 360.0;

template <class E>
ZYLNotification* Event() {
  return new E;
}
}  // namespace

ZYLPrtCreateCircularPatternPanel::ZYLPrtCreateCircularPatternPanel(const ZYLString& iName)
    : ZYLPrtButtonPanel(iName, kPanelStyle) {
  ZYLPrtPatternTrace("ZYLPrtCreateCircularPatternPanel::ZYLPrtCreateCircularPatternPanel");
  SetVisibility(ZYLDlgHide);
}

ZYLPrtCreateCircularPatternPanel::~ZYLPrtCreateCircularPatternPanel() = default;

const char* ZYLPrtCreateCircularPatternPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateCircularPatternPanel";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

void ZYLPrtCreateCircularPatternPanel::Initialize() { SetVisibility(ZYLDlgShow); }

int ZYLPrtCreateCircularPatternPanel::GetRadialNumberValue() { return _pattern ? _pattern->GetNbr() : 0; }
int ZYLPrtCreateCircularPatternPanel::GetAngularNumberValue() { return _pattern ? _pattern->GetNba() : 0; }

void ZYLPrtCreateCircularPatternPanel::SetCircPattern(ZYLISpecObject_var iPattern) {
  _pattern = ZYLICircPatt_var(iPattern.Get());
  if (!_pattern) return;
  // Index 0 radial (the pattern's second combo), 1 angular (its first).
  _mode[1] = _pattern->GetCombo1() == kUnsetMode ? kDefaultMode : _pattern->GetCombo1();
  _mode[0] = _pattern->GetCombo2() == kUnsetMode ? kDefaultMode : _pattern->GetCombo2();
  _pattern->SetCombo1(_mode[1]);
  _pattern->SetCombo2(_mode[0]);
  _item = _pattern->GetItem();
  _length[0] = double(_pattern->GetNbr() - 1) * _pattern->GetStepr();
  _length[1] = double(_pattern->GetNba() - 1) * _pattern->GetStepa();
  ZYLPrtPatternAccess(_mode[0], _access[0]);
  ZYLPrtPatternAccess(_mode[1], _access[1]);
  if (_mode[1] == kCompleteCrown) _length[1] = kFullTurn;
}

int ZYLPrtCreateCircularPatternPanel::ModifyDrivingby(int iDirection, int iMode) {
  const int d = iDirection == 1 ? 0 : 1;
  if (iMode < 0 || iMode > (d == 0 ? 2 : kCompleteCrown)) return 0;
  _mode[d] = iMode;
  if (_pattern) d == 0 ? _pattern->SetCombo2(iMode) : _pattern->SetCombo1(iMode);
  ZYLPrtPatternAccess(iMode, _access[d]);
  if (d == 1 && iMode == kCompleteCrown) {
    // The whole turn shared by the instances.
    _length[1] = kFullTurn;
    Recompute(2, 'L');
  } else if (d == 1 && iMode == 0 && _pattern && _pattern->GetNba() > 1) {
    // Leaving the crown: the spacing spreads the instances over the extent
    // (one instance leaves it as it is).
    Recompute(2, 'N');
  }
  return 1;
}

void ZYLPrtCreateCircularPatternPanel::Recompute(int iDirection, char iChanged) {
  if (!_pattern) return;
  const int d = iDirection == 1 ? 0 : 1;
  ZYLICkeParm_var number = d == 0 ? _pattern->GetParmNbr() : _pattern->GetParmNba();
  ZYLICkeParm_var step = d == 0 ? _pattern->GetParmStepr() : _pattern->GetParmStepa();
  int n = d == 0 ? _pattern->GetNbr() : _pattern->GetNba();
  double s = d == 0 ? _pattern->GetStepr() : _pattern->GetStepa();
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
  ZYLICkeParm_var row = d == 0 ? _pattern->GetParmNr() : _pattern->GetParmNa();
  const int count = d == 0 ? _pattern->GetNbr() : _pattern->GetNba();
  const int position = d == 0 ? _pattern->GetNr() : _pattern->GetNa();
  if (row && count != 0 && count < position) row->Valuate(count);
}

// A radial row of 0 takes the angular row to 0 and a non-zero one brings it
// back to 1 (iChangedRow 1), and the other way round (2).
void ZYLPrtCreateCircularPatternPanel::KeepRows(int iChangedRow) {
  if (!_pattern) return;
  ZYLICkeParm_var other = iChangedRow == 1 ? _pattern->GetParmNa() : _pattern->GetParmNr();
  const int changed = iChangedRow == 1 ? _pattern->GetNr() : _pattern->GetNa();
  const int rest = iChangedRow == 1 ? _pattern->GetNa() : _pattern->GetNr();
  if (!other) return;
  if (changed != 0 && rest == 0) other->Valuate(1);
  if (changed == 0 && rest != 0) other->Valuate(0);
}

int ZYLPrtCreateCircularPatternPanel::EnterValue(const char* iWhich, double iValue) {
  if (!_pattern || !iWhich || !std::isfinite(iValue)) return 0;
  const std::string name(iWhich);
  if (name == "Lengthr" || name == "Lengtha") {
    const int d = name == "Lengthr" ? 1 : 2;
    // The total angle of a complete crown stays the whole turn.
    if (d == 2 && _mode[1] == kCompleteCrown) return 0;
    _length[d - 1] = iValue;
    Recompute(d, 'L');
    _Send(d == 1 ? Event<ZYLPrtLength1Notification>() : Event<ZYLPrtLength2Notification>());
    return 1;
  }
  struct Entry {
    const char* name;
    ZYLICkeParm_var (ZYLICircPatt::*parameter)();
    ZYLNotification* (*event)();
  };
  static const Entry entries[] = {
      {"RadialNumber", &ZYLICircPatt::GetParmNbr, &Event<ZYLPrtNumber1Notification>},
      {"AngularNumber", &ZYLICircPatt::GetParmNba, &Event<ZYLPrtNumber2Notification>},
      {"Stepr", &ZYLICircPatt::GetParmStepr, &Event<ZYLPrtStep1Notification>},
      {"Stepa", &ZYLICircPatt::GetParmStepa, &Event<ZYLPrtStep2Notification>},
      {"NumberU", &ZYLICircPatt::GetParmNr, &Event<ZYLPrtNumberUNotification>},
      {"NumberV", &ZYLICircPatt::GetParmNa, &Event<ZYLPrtNumberVNotification>},
      {"Angle", &ZYLICircPatt::GetParmAngleXY, &Event<ZYLPrtAngleXYNotification>},
  };
  for (const Entry& entry : entries) {
    if (name != entry.name) continue;
    ZYLICkeParm_var parameter = ((*_pattern).*entry.parameter)();
    if (!parameter) return 0;
    // A computed spacing is not typed (complete crown).
    if (name == "Stepa" && _mode[1] == kCompleteCrown) return 0;
    parameter->Valuate(iValue);
    if (name == "RadialNumber" || name == "AngularNumber") Recompute(name == "RadialNumber" ? 1 : 2, 'N');
    if (name == "Stepr" || name == "Stepa") Recompute(name == "Stepr" ? 1 : 2, 'S');
    if (name == "NumberU") KeepRows(1);
    if (name == "NumberV") KeepRows(2);
    _Send(entry.event());
    return 1;
  }
  return 0;
}

void ZYLPrtCreateCircularPatternPanel::ClickRotation() {
  ModifyRotate();
  _Send(new ZYLPrtInvert1Notification);
}

void ZYLPrtCreateCircularPatternPanel::ClickReverse() { _Send(new ZYLPrtInvert2Notification); }
void ZYLPrtCreateCircularPatternPanel::ReselectItem() { _Send(new ZYLPrtItemNotification); }
void ZYLPrtCreateCircularPatternPanel::ReselectReference() { _Send(new ZYLPrtReference1Notification); }
