// The board commands' file boxes stand on the frame's main window, outside
// the command's tree, so their events do not come up to the command: a
// relay listens to the events of those classes on a box and hands each
// to the command as sent by the box (its dialog agents then take it as
// they take events that come up the tree). The relay belongs to the
// command and must go before the boxes it listens to.
#ifndef ZYLPcbDialogRelay_h
#define ZYLPcbDialogRelay_h

#include "ZYLCommand.h"
#include "ZYLNotification.h"

#include <initializer_list>

class ZYLPcbDialogRelay : public ZYLCommand {
 public:
  explicit ZYLPcbDialogRelay(ZYLCommand* iTarget) : ZYLCommand(nullptr, "ZYLPcbDialogRelay"), _target(iTarget) {}
  void Listen(ZYLCommand* iBox, std::initializer_list<const char*> iEventClasses) {
    for (const char* eventClass : iEventClasses)
      AddAnalyseNotificationCB(iBox, eventClass, ZYLCommandMethodOf(&ZYLPcbDialogRelay::Relay), nullptr);
  }

 private:
  void Relay(ZYLCommand* iBox, ZYLNotification* iNotification, ZYLCommandClientData) {
    if (iBox && _target) iBox->SendNotification(_target, iNotification);
  }
  ZYLCommand* _target;
};

#endif
