// The event sent when the viewer's settings were saved or reset: its name is
// the class name of its notification class,
// "ZYLDMUSettingsEventsZOD_SETTINGS_CHANGEDEvt". It goes through the callback
// manager of the frame's current layout with no notification and no data;
// subscribers register there for ZYLDMUSettingsEvents::ZOD_SETTINGS_CHANGED().
#ifndef ZYLDMUSettingsEvents_h
#define ZYLDMUSettingsEvents_h

#include "ZYLEventSubscriber.h"
#include "ZYLNotification.h"

class ZYLDMUSettingsEvents : public ZYLEventSubscriber {
 public:
  ZYLDMUSettingsEvents();
  ZYLDMUSettingsEvents(const ZYLDMUSettingsEvents&);
  ZYLDMUSettingsEvents& operator=(const ZYLDMUSettingsEvents&);
  ~ZYLDMUSettingsEvents() override;
  static const char* ZOD_SETTINGS_CHANGED();
};

class ZYLDMUSettingsEventsZOD_SETTINGS_CHANGEDEvt : public ZYLNotification {
  ZYLDeclareClass;
};

#endif
