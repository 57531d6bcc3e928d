/*
 * Activating the arrow negates its axis and toggles the sense flag together, and only then
 * notifies the command, so a receiver of the notification can already read the new direction and
 * sense.
 */
#include "ZYLPrtDraftAxis.h"

#include <string>

#include "ZYLPrtDraftSwitches.h"
#include "ZYLPrtNotifications.h"

ZYLPrtDraftAxis::ZYLPrtDraftAxis() { ZYLPrtDraftUITraceLine("ZYLPrtDraftAxis::ZYLPrtDraftAxis"); }

ZYLPrtDraftAxis::~ZYLPrtDraftAxis() { ZYLPrtDraftUITraceLine("ZYLPrtDraftAxis::~ZYLPrtDraftAxis"); }

void ZYLPrtDraftAxis::ActivateMan(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtDraftUITraceLine("ZYLPrtDraftAxis::ActivateMan");
  const ZYLMathDirection axis = GetFirstAxis();
  SetFirstAxis(ZYLMathDirection(-axis.GetX(), -axis.GetY(), -axis.GetZ()));
  _sense = _sense == 1 ? 0 : 1;
  ZYLPrtDraftUITraceLine(("sense " + std::to_string(_sense)).c_str());
  OnModify();
  auto* reversed = new ZYLPrtAxisRevNotification;
  // A father that receives the event also takes it over, so it must not be used after Send in that
  // case.
  Send(reversed);
  // Without a command nothing was sent: the event is still ours.
  if (!GetFather()) reversed->Release();
}

int ZYLPrtDraftAxis::GetSense() const {
  ZYLPrtDraftUITraceLine("ZYLPrtDraftAxis::GetSense");
  return _sense;
}
