/*
 * Supplies the class definitions for the four notifications of the state engine; their
 * constructors and GetType are inline in the header, so no other code is needed.
 */
#include "ZYLStateNotifications.h"

#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLStateAgentEndNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "CommandStateEngine");
ZYLImplementClass(ZYLStateCancelNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "CommandStateEngine");
ZYLImplementClass(ZYLStateActivateNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "CommandStateEngine");
ZYLImplementClass(ZYLStateValuationNotification, ZYLNotification, ZYLImplementation, "ZYLNull",
                  "CommandStateEngine");
