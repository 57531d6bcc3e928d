/*
 * Routes the four closing events of a panel through one callback to the command behind it, and
 * keeps the callbacks and adopted widgets for clean-up by the destructor.
 */
#include "ZYLPrtButtonPanel.h"

ZYLPrtButtonPanel::ZYLPrtButtonPanel(const ZYLString& iName, unsigned long iStyle) : ZYLPrtDialog(iName, iStyle) {
  const ZYLCommandMethod forward = ZYLCommandMethodOf(&ZYLPrtButtonPanel::Forward);
  for (ZYLNotification* event :
       {GetDiaOKNotification(), GetDiaAPPLYNotification(), GetDiaCANCELNotification(), GetWindCloseNotification()})
    On(this, event, forward);
}

ZYLPrtButtonPanel::~ZYLPrtButtonPanel() {
  // Callbacks are removed before any widget is released, because they may be attached to those
  // widgets. Zero cookies and null widgets are skipped.
  for (ZYLCallback cookie : _callbacks)
    if (cookie) RemoveAnalyseNotificationCB(cookie);
  for (auto w = _widgets.rbegin(); w != _widgets.rend(); ++w)
    if (*w) (*w)->Release();
}

void ZYLPrtButtonPanel::On(ZYLCommand* iWidget, ZYLNotification* iEvent, ZYLCommandMethod iMethod) {
  _callbacks.push_back(AddAnalyseNotificationCB(iWidget, iEvent, iMethod, nullptr));
}

void ZYLPrtButtonPanel::Forward(ZYLCommand*, ZYLNotification* iEvent, ZYLCommandClientData) { _Send(iEvent); }
