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
    const int d = name == "Lengthr" ? 0 : 1;
    // The total angle of a complete crown stays the whole turn.
    if (d == 1 && _mode[1] == kCompleteCrown) return 0;
    _length[d] = iValue;
    return ModifyPattern(iWhich);
  }
  struct Entry {
    const char* name;
    ZYLICkeParm_var (ZYLICircPatt::*parameter)();
  };
  static const Entry entries[] = {
      {"RadialNumber", &ZYLICircPatt::GetParmNbr}, {"AngularNumber", &ZYLICircPatt::GetParmNba},
      {"Stepr", &ZYLICircPatt::GetParmStepr},       {"Stepa", &ZYLICircPatt::GetParmStepa},
      {"NumberU", &ZYLICircPatt::GetParmNr},        {"NumberV", &ZYLICircPatt::GetParmNa},
      {"Angle", &ZYLICircPatt::GetParmAngleXY},
  };
  for (const Entry& entry : entries) {
    if (name != entry.name) continue;
    ZYLICkeParm_var parameter = ((*_pattern).*entry.parameter)();
    if (!parameter) return 0;
    // A computed spacing is not typed (complete crown).
    if (name == "Stepa" && _mode[1] == kCompleteCrown) return 0;
    parameter->Valuate(iValue);
    return ModifyPattern(iWhich) || ModifyPatternPropagateDefinition(iWhich);
  }
  return 0;
}

int ZYLPrtCreateCircularPatternPanel::ModifyPattern(const char* iName) {
  const std::string name(iName ? iName : "");
  struct Handler {
    const char* name;
    int direction;
    char changed;
    ZYLNotification* (*event)();
  };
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
    // Recomputed before the command hears of it, so its refresh sees the
    // consistent values.
    Recompute(handler.direction, handler.changed);
    _Send(handler.event());
    return 1;
  }
  return 0;
}

int ZYLPrtCreateCircularPatternPanel::ModifyPatternPropagateDefinition(const char* iName) {
  const std::string name(iName ? iName : "");
  if (name == "NumberU") {
    KeepRows(1);
    _Send(new ZYLPrtNumberUNotification);
  } else if (name == "NumberV") {
    KeepRows(2);
    _Send(new ZYLPrtNumberVNotification);
  } else if (name == "Angle") {
    _Send(new ZYLPrtAngleXYNotification);
  } else {
    return 0;
  }
  return 1;
}

int ZYLPrtCreateCircularPatternPanel::ModifyReference(const char* iName) {
  if (!iName || std::strcmp(iName, "ReferenceAxe") != 0) return 0;
  _Send(new ZYLPrtReference1Notification);
  return 1;
}

int ZYLPrtCreateCircularPatternPanel::ModifyCheckInvert() {
  _Send(new ZYLPrtInvert2Notification);
  return 1;
}

int ZYLPrtCreateCircularPatternPanel::ModifyCheckRotate() {
  _Send(new ZYLPrtInvert1Notification);
  return 1;
}

int ZYLPrtCreateCircularPatternPanel::GetRefItem() {
  _Send(new ZYLPrtItemNotification);
  return 1;
}

int ZYLPrtCreateCircularPatternPanel::CheckDesignIntent(int iChecked) {
  if (_pattern) _pattern->SetDesignIntent(iChecked ? 1 : 0);
  return 1;
}

void ZYLPrtCreateCircularPatternPanel::GetNumberParm(ZYLICkeParm_var& oRadial, ZYLICkeParm_var& oAngular) {
  oRadial = _pattern ? _pattern->GetParmNbr() : ZYLICkeParm_var();
  oAngular = _pattern ? _pattern->GetParmNba() : ZYLICkeParm_var();
}
void ZYLPrtCreateCircularPatternPanel::GetStepParm(ZYLICkeParm_var& oRadial, ZYLICkeParm_var& oAngular) {
  oRadial = _pattern ? _pattern->GetParmStepr() : ZYLICkeParm_var();
  oAngular = _pattern ? _pattern->GetParmStepa() : ZYLICkeParm_var();
}
void ZYLPrtCreateCircularPatternPanel::GetLengthParm(ZYLICkeParm_var& oRadial, ZYLICkeParm_var& oAngular) {
  oRadial = oAngular = ZYLICkeParm_var();
}
void ZYLPrtCreateCircularPatternPanel::GetPositionOfOriginSiteParm(ZYLICkeParm_var& oRadial,
                                                                   ZYLICkeParm_var& oAngular) {
  oRadial = _pattern ? _pattern->GetParmNr() : ZYLICkeParm_var();
  oAngular = _pattern ? _pattern->GetParmNa() : ZYLICkeParm_var();
}
void ZYLPrtCreateCircularPatternPanel::GetPropagateAngleParm(ZYLICkeParm_var& oAngle) {
  oAngle = _pattern ? _pattern->GetParmAngleXY() : ZYLICkeParm_var();
}

void ZYLPrtCreateCircularPatternPanel::ClickRotation() {
  ModifyRotate();
  ModifyCheckRotate();
}

void ZYLPrtCreateCircularPatternPanel::ClickReverse() { ModifyCheckInvert(); }
void ZYLPrtCreateCircularPatternPanel::ReselectItem() { GetRefItem(); }
void ZYLPrtCreateCircularPatternPanel::ReselectReference() { ModifyReference("ReferenceAxe"); }
