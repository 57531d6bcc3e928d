/*
 * Defines the metaclasses of the three notification classes that declare their own, each with
 * ZYLNotification as its base class.
 */
#include "ZYLNotifications.h"

#include "ZYLDictionary.h"

ZYLImplementClassNoCreate(ZYLSaveLoadNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "ObjectModelerBase");
ZYLImplementClassNoCreate(ZYLEditNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "ObjectModelerBase");
ZYLImplementClassNoCreate(ZYLNavigSONotification, ZYLNotification, ZYLImplementation, "ZYLNull", "ObjectModelerBase");
