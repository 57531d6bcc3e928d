/*
 * Implements the constraint events on a common base that holds the object concerned. The remove
 * and append events add no data, so a receiver tells them apart by their class.
 */
#include "ZYLMuiConstraintEvents.h"

#include "ZYLMetaClass.h"

ZYLImplementClassNoCreate(ZYLMuiConstraintEvent, ZYLNotification, ZYLImplementation, "ZYLNull", "MechModelerUI");
ZYLImplementClassNoCreate(ZYLMuiRemoveConstraint, ZYLMuiConstraintEvent, ZYLImplementation, "ZYLNull",
                          "MechModelerUI");
ZYLImplementClassNoCreate(ZYLMuiAppendConstraint, ZYLMuiConstraintEvent, ZYLImplementation, "ZYLNull",
                          "MechModelerUI");

// The object may be null, as it is by default, so receivers must test GetObject.
ZYLMuiConstraintEvent::ZYLMuiConstraintEvent(ZYLBaseUnknown* iObject) : ZYLNotification(0), _object(iObject) {}
ZYLMuiConstraintEvent::~ZYLMuiConstraintEvent() = default;
