/*
 * Registers the notification classes with the platform's class mechanism and defines their
 * destructors out of line. The header's list macro stamps out the events without data; those that
 * carry a pointer are written by hand. The base named in each registration repeats the C++ base
 * declared in the header, so the two have to be changed together.
 */
#include "ZYLPrtNotifications.h"

#include "ZYLMetaClass.h"

ZYLImplementClassNoCreate(ZYLPrtNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLPrtNotification::~ZYLPrtNotification() = default;

// Defines for one event what the header's macro declares, pasting the name in the middle: Creation
// gives ZYLPrtCreationNotification. An event added to the header's list therefore needs no line
// here.
#define ZYLPrtImplementPlainNotification(Event)                                                              \
  ZYLImplementClassNoCreate(ZYLPrt##Event##Notification, ZYLPrtNotification, ZYLImplementation, "ZYLNull", \
                            "SolidShapingUI");                                                               \
  ZYLPrt##Event##Notification::~ZYLPrt##Event##Notification() = default;
ZYLPrtPlainNotifications(ZYLPrtImplementPlainNotification)
#undef ZYLPrtImplementPlainNotification

ZYLImplementClassNoCreate(ZYLPrtActivateSiteNotification, ZYLPrtNotification, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");
ZYLPrtActivateSiteNotification::~ZYLPrtActivateSiteNotification() = default;
ZYLImplementClassNoCreate(ZYLPrtDesactivateSiteNotification, ZYLPrtNotification, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");
ZYLPrtDesactivateSiteNotification::~ZYLPrtDesactivateSiteNotification() = default;
ZYLImplementClassNoCreate(ZYLPrtPointManipulatorNotification, ZYLPrtNotification, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");
ZYLPrtPointManipulatorNotification::~ZYLPrtPointManipulatorNotification() = default;
ZYLImplementClassNoCreate(ZYLPrtErrorNotification, ZYLPrtNotification, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");
ZYLPrtErrorNotification::~ZYLPrtErrorNotification() = default;
ZYLImplementClassNoCreate(ZYLPrtUpdateParmNotification, ZYLPrtErrorNotification, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");
ZYLPrtUpdateParmNotification::~ZYLPrtUpdateParmNotification() = default;
