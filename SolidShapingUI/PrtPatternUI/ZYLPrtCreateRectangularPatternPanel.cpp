#include "ZYLPrtCreateRectangularPatternPanel.h"

#include <cmath>
#include <cstring>

#include "ZYLMetaClass.h"
#include "ZYLPrtModifyPatternCommand.h"
#include "ZYLPrtNotifications.h"

ZYLImplementClassNoCreate(ZYLPrtCreateRectangularPatternPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

namespace {
constexpr unsigned long kPanelStyle = 0x2000;
}  // namespace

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
  for (const Entry& entry : entries) {
    if (std::strcmp(entry.name, iWhich) != 0) continue;
    ZYLICkeParm_var parameter = ((*_pattern).*entry.parameter)();
    if (!parameter) return 0;
    parameter->Valuate(iValue);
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
