// The command selector: publishes ZYLNotifyActivated each time a command is
// activated (tests call NotifyActivation).
#ifndef ZYLCommandSelector_h
#define ZYLCommandSelector_h

#include "ZYLEventSubscriber.h"
#include "ZYLNotification.h"

class ZYLNotifyActivated : public ZYLNotification {
  ZYLDeclareClass;

 public:
  ZYLNotifyActivated() : ZYLNotification(0) {}
};

class ZYLCommandSelector : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  static ZYLCommandSelector* GetCommandSelectorInstance();
  // Deletes the instance (test fixtures).
  static void DeleteCommandSelectorInstance();

  // Dispatches a ZYLNotifyActivated under its class name.
  void NotifyActivation();

 private:
  ZYLCommandSelector() = default;
};

#endif
