/*
 * Registers the family of notifications that announce a change to a feature, and sends one of them
 * through the changed object's callback manager. The classes form a tree: one root, an after
 * branch and a before branch under it, and one class per kind of change below these. The sender
 * picks the class that fits the change and passes an instance to the dispatch function, which
 * handles them all through the root type.
 */
#include "ZYLPrtModifyNotification.h"

#include "ZYLCallbackManager.h"
#include "ZYLInterfaceEvents.h"
#include "ZYLMetaClass.h"

// Root of the family and the type the dispatch function accepts, so a new notification must
// descend from it to be sent that way. In each of these registrations the second argument names
// the parent class.
ZYLImplementClassNoCreate(ZYLPrtModifyNotification, ZYLNotification, ZYLImplementation, "ZYLNull",
                          "SolidShapingFeature");
// Parent of all the specific notifications below except the before-type one; code that tests for
// this kind matches each of those.
ZYLImplementClassNoCreate(ZYLPrtModifyAfterNotification, ZYLPrtModifyNotification, ZYLImplementation, "ZYLNull",
                          "SolidShapingFeature");
// The other branch, kept apart from the after one: a test for the after kind does not match a
// notification from here.
ZYLImplementClassNoCreate(ZYLPrtModifyBeforeNotification, ZYLPrtModifyNotification, ZYLImplementation, "ZYLNull",
                          "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLPrtModifyStructureNotification, ZYLPrtModifyAfterNotification, ZYLImplementation,
                          "ZYLNull", "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLPrtModifyDirectionNotification, ZYLPrtModifyAfterNotification, ZYLImplementation,
                          "ZYLNull", "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLPrtModifyOriginNotification, ZYLPrtModifyAfterNotification, ZYLImplementation, "ZYLNull",
                          "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLPrtModifyRevNotification, ZYLPrtModifyAfterNotification, ZYLImplementation, "ZYLNull",
                          "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLPrtModifySymNotification, ZYLPrtModifyAfterNotification, ZYLImplementation, "ZYLNull",
                          "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLPrtModifySideNotification, ZYLPrtModifyAfterNotification, ZYLImplementation, "ZYLNull",
                          "SolidShapingFeature");
// The start and end type notifications below are siblings of this class, not children, so a test
// for this kind does not match them. The same holds for the init class and its start and end
// forms, and for the two offset classes.
ZYLImplementClassNoCreate(ZYLPrtModifyTypeNotification, ZYLPrtModifyAfterNotification, ZYLImplementation, "ZYLNull",
                          "SolidShapingFeature");
// The one specific class on the before branch. It is the counterpart of the type notification just
// above, so a type change can be announced on both sides of the change.
ZYLImplementClassNoCreate(ZYLPrtModifyTypeBeforeNotification, ZYLPrtModifyBeforeNotification, ZYLImplementation,
                          "ZYLNull", "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLPrtModifyEndTypeNotification, ZYLPrtModifyAfterNotification, ZYLImplementation, "ZYLNull",
                          "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLPrtModifyStartTypeNotification, ZYLPrtModifyAfterNotification, ZYLImplementation,
                          "ZYLNull", "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLPrtModifyInitNotification, ZYLPrtModifyAfterNotification, ZYLImplementation, "ZYLNull",
                          "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLPrtModifyEndInitNotification, ZYLPrtModifyAfterNotification, ZYLImplementation, "ZYLNull",
                          "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLPrtModifyStartInitNotification, ZYLPrtModifyAfterNotification, ZYLImplementation,
                          "ZYLNull", "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLPrtModifyOffsetNotification, ZYLPrtModifyAfterNotification, ZYLImplementation, "ZYLNull",
                          "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLPrtModifyOffsetFromNotification, ZYLPrtModifyAfterNotification, ZYLImplementation,
                          "ZYLNull", "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLPrtModifyAnchorTypeNotification, ZYLPrtModifyAfterNotification, ZYLImplementation,
                          "ZYLNull", "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLPrtModifyBottomTypeNotification, ZYLPrtModifyAfterNotification, ZYLImplementation,
                          "ZYLNull", "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLPrtModifyThreadingNotification, ZYLPrtModifyAfterNotification, ZYLImplementation,
                          "ZYLNull", "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLPrtModifyManipNotification, ZYLPrtModifyAfterNotification, ZYLImplementation, "ZYLNull",
                          "SolidShapingFeature");
// Sits on the after branch like its neighbours although its name lacks the Modify part, so it is
// also matched as a modification.
ZYLImplementClassNoCreate(ZYLPrtInitThreadNotification, ZYLPrtModifyAfterNotification, ZYLImplementation, "ZYLNull",
                          "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLPrtModifyProfileNotification, ZYLPrtModifyAfterNotification, ZYLImplementation, "ZYLNull",
                          "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLPrtModifyCenterCurveNotification, ZYLPrtModifyAfterNotification, ZYLImplementation,
                          "ZYLNull", "SolidShapingFeature");
ZYLImplementClassNoCreate(ZYLPrtModifyRefSurfaceNotification, ZYLPrtModifyAfterNotification, ZYLImplementation,
                          "ZYLNull", "SolidShapingFeature");

// Sends whichever notification it is given and does not check that a before or after class fits
// the moment of the call; the caller must call it on the right side of the change. The
// notification stays the caller's object: it is passed on by address and neither copied nor
// deleted here.
void ZYLPrtDispatchModification(ZYLBaseUnknown* iChanged, ZYLPrtModifyNotification& iNotification) {
  ZYLInterfaceEvents_var events(iChanged);
  // An object that does not offer ZYLInterfaceEvents, or has no callback manager, is not an error:
  // nothing is sent and the caller is not told.
  ZYLCallbackManager* manager = events ? events->GetCallbackManager() : nullptr;
  // The changed object goes along as the second argument, so the manager receives both what
  // happened and the object it happened to.
  if (manager) manager->DispatchCallbacks(&iNotification, iChanged);
}
