// Services the scene objects share: the modification event of an object
// of a document, sent to the listeners of the document's root.
//
// ZYLObjectsModifySpecEvent (iObject): when iObject lies in a document whose
// root (the first of its roots, ZYLIDocRoots) answers ZYLISpecEvents and
// which has a compound container, dispatches on the root's callback manager
// under the root's attribute event name (with the root's ZYLISpecEvents as
// data) a ZYLModifNotification on iObject (when iObject answers
// ZYLISpecEvents), then one on the compound container. Otherwise nothing.
#ifndef ZYLSceneServices_h
#define ZYLSceneServices_h

#include "ZYLBaseUnknown.h"

void ZYLObjectsModifySpecEvent(const ZYLBaseUnknown_var& iObject);

#endif
