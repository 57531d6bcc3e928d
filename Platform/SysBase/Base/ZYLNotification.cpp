/*
 * Defines the metaclass of ZYLNotification, with ZYLBaseUnknown as its base.
 */
#include "ZYLNotification.h"

#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLNotification, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SysBase");
