// Services the scene objects share: the root of a document, the
// modification event of an object sent to the listeners of the document's
// root, the containers of the startups and of the current scene's objects,
// the search of a container by kind, and the selection path of a feature.
//
// ZYLObjectsGiveRoot (iDoc, oRoot): oRoot becomes the first of the
// document's roots (ZYLIDocRoots); left as it was when there is none.
//
// ZYLObjectsModifySpecEvent (iObject): when iObject lies in a document whose
// root (the first of its roots, ZYLIDocRoots) answers ZYLISpecEvents and
// which has a compound container, dispatches on the root's callback manager
// under the root's attribute event name (with the root's ZYLISpecEvents as
// data) a ZYLModifNotification on iObject (when iObject answers
// ZYLISpecEvents), then one on the compound container. Otherwise nothing.
//
// GetObjectsStartupContainer (iDoc): the document's container of kind
// "CameraStartupContainer" (the cameras' and the scenes' startups), made
// when missing; null without a compound container or a container factory.
//
// GetSceneCompoundContainer (iDoc): while the document (its
// ZYLIWorkScenePersistent) has a current scene, that scene's container
// (null when it has none); otherwise the document's compound container.
//
// ZYLFindContainers (iDoc, iListType, iContainerType): among the members of
// type iListType of the scene compound container, the last whose
// implementation is a kind of iContainerType; made (a "ZYLFeatCont") when
// none is; null without a scene compound container or a factory.
//
// BuildPathObject (iObject, oPath): the selection path of a feature below
// the current editor's UI-active object: from the top of the UI-active path
// down to the feature, through the feature's fathers up to (not including)
// the UI-active leaf, a document at the top left out. S_OK with a new path
// (the caller releases it); E_UNEXPECTED without an editor, an object or a
// UI-active leaf; the failure of the feature query for an object that is
// no feature. oPath is written only on success.
#ifndef ZYLSceneServices_h
#define ZYLSceneServices_h

#include "ZYLBaseUnknown.h"
#include "ZYLIDocumentInterfaces.h"

class ZYLDocument;
class ZYLPathElement;

void ZYLObjectsGiveRoot(ZYLDocument* iDoc, ZYLBaseUnknown_var& oRoot);
void ZYLObjectsModifySpecEvent(const ZYLBaseUnknown_var& iObject);
ZYLIContainer_var GetObjectsStartupContainer(ZYLDocument* iDoc);
ZYLIContainer_var GetSceneCompoundContainer(ZYLDocument* iDoc);
ZYLIContainer_var ZYLFindContainers(ZYLDocument* iDoc, const char* iListType, const char* iContainerType);
HRESULT BuildPathObject(const ZYLBaseUnknown_var& iObject, ZYLPathElement** oPath);

#endif
