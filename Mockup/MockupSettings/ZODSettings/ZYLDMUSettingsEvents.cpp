/*
 * Names the settings-changed event after the class that its notification's meta object reports, so
 * sender and subscribers agree on the string by calling the same function.
 */
#include "ZYLDMUSettingsEvents.h"

#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLDMUSettingsEventsZOD_SETTINGS_CHANGEDEvt, ZYLNotification, ZYLImplementation, "ZYLNull",
                  "NavigatorHYXUI");

ZYLDMUSettingsEvents::ZYLDMUSettingsEvents() = default;
ZYLDMUSettingsEvents::ZYLDMUSettingsEvents(const ZYLDMUSettingsEvents& iOther) = default;
ZYLDMUSettingsEvents& ZYLDMUSettingsEvents::operator=(const ZYLDMUSettingsEvents&) = default;
ZYLDMUSettingsEvents::~ZYLDMUSettingsEvents() = default;

const char* ZYLDMUSettingsEvents::ZOD_SETTINGS_CHANGED() {
  return ZYLDMUSettingsEventsZOD_SETTINGS_CHANGEDEvt::MetaObject()->IsA();
}
