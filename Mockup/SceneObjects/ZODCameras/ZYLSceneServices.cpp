/*
 * Finds a document's root and containers, announces changes on that root, and builds the path that
 * leads to a feature. ZYLFindContainers starts from GetSceneCompoundContainer, so its search and
 * any creation take place in the current scene while there is one; ZYLObjectsModifySpecEvent uses
 * the document's own compound container instead. BuildPathObject depends on the current editor and
 * moves the iteration position of its UI-active path.
 */
#include "ZYLSceneServices.h"

#include "ZYLApplicationFrame.h"
#include "ZYLCallbackManager.h"
#include "ZYLCameraFeature.h"
#include "ZYLCameraTools.h"
#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLISpecEvents.h"
#include "ZYLISpecObject.h"
#include "ZYLIWorkScene.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLNotifications.h"
#include "ZYLPathElement.h"

#include <memory>

void ZYLObjectsGiveRoot(ZYLDocument* iDoc, ZYLBaseUnknown_var& oRoot) {
  ZYLIDocRoots_var roots(iDoc);
  if (!roots) return;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(roots->GiveDocRoots());
  // The list counts from 1, so element 1 is the first root.
  if (list && list->Size() >= 1) oRoot = (*list)[1];
}

void ZYLObjectsModifySpecEvent(const ZYLBaseUnknown_var& iObject) {
  ZYLBaseUnknown* impl = iObject ? iObject->GetImpl(0) : nullptr;
  ZYLILinkableObject_var linkable(impl);
  ZYLDocument* document = linkable ? linkable->GetDocument() : nullptr;
  if (!document) return;
  ZYLBaseUnknown_var root;
  ZYLObjectsGiveRoot(document, root);
  ZYLISpecEvents_var rootEvents(root.Get());
  ZYLISpecEvents_var objectEvents(iObject.Get());
  ZYLBaseUnknown_var compound = document->GetCompoundContainer();
  // A valid rootEvents also proves that root is not null, which the next statement relies on.
  if (!compound || !rootEvents) return;
  ZYLEventSubscriber* publisher = dynamic_cast<ZYLEventSubscriber*>(root->GetImpl(0));
  ZYLCallbackManager* manager = publisher ? publisher->GetCallbackManager() : nullptr;
  if (!manager) return;
  const char* event = rootEvents->GetAttrNotification();
  if (objectEvents) {
    // The notification is a local object, so it is valid for listeners only during the dispatch.
    ZYLModifNotification modified{ZYLBaseUnknown_var(objectEvents.Get())};
    manager->DispatchCallbacks(event, &modified, rootEvents.Get());
  }
  ZYLModifNotification compoundModified{compound};
  manager->DispatchCallbacks(event, &compoundModified, rootEvents.Get());
}

ZYLIContainer_var GetObjectsStartupContainer(ZYLDocument* iDoc) { return GetCameraStartupContainer(iDoc); }

ZYLIContainer_var GetSceneCompoundContainer(ZYLDocument* iDoc) {
  if (!iDoc) return ZYLIContainer_var();
  if (ZYLIWorkScenePersistent_var scenes(iDoc); scenes) {
    if (ZYLIWorkScene_var current = scenes->GetCurrentScene(); current) return current->GetSceneContainer();
  }
  return ZYLIContainer_var(iDoc->GetCompoundContainer().Get());
}

ZYLIContainer_var ZYLFindContainers(ZYLDocument* iDoc, const char* iListType, const char* iContainerType) {
  ZYLIContainer_var compound = GetSceneCompoundContainer(iDoc);
  if (!compound) return ZYLIContainer_var();
  ZYLIContainer_var found;
  for (const ZYLBaseUnknown_var& member : ZYLCameraListMembers(compound.Get(), iListType)) {
    ZYLBaseUnknown* impl = member ? member->GetImpl(0) : nullptr;
    // There is no break, so a later match replaces an earlier one: with matches at positions 1 and
    // 3, the third member is kept.
    if (impl && impl->IsAKindOf(iContainerType)) found = ZYLIContainer_var(member.Get());
  }
  if (found) return found;
  ZYLIFactoryOfContainers_var factory(compound.Get());
  if (!factory) return ZYLIContainer_var();
  return ZYLIContainer_var(factory->CreateContainer(iContainerType, "ZYLIContainer", ZYLCameraFeatContKind),
                           ZYLAdopt);
}

HRESULT BuildPathObject(const ZYLBaseUnknown_var& iObject, ZYLPathElement** oPath) {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  if (!editor || !iObject || !oPath) return E_UNEXPECTED;
  ZYLISpecObject* feature = nullptr;
  if (HRESULT rc = iObject->QueryInterface(ZYLISpecObject::ClassId(), reinterpret_cast<void**>(&feature));
      FAILED(rc))
    return rc;
  ZYLISpecObject_var current(feature, ZYLAdopt);
  ZYLPathElement& active = editor->GetUIActiveObject();
  active.InitToLeafElement();
  ZYLBaseUnknown* leaf = active.NextFatherElement();
  if (!leaf) return E_UNEXPECTED;
  // The handler owns the path while it is built; the AddRef at the end gives the caller a
  // reference that outlives this handler.
  ZYLHandler<ZYLPathElement> path = ZYLMake<ZYLPathElement>();
  // Climbs from the feature towards the leaf. The leaf is not added here, because the second walk
  // adds it; the loop also ends when the fathers run out.
  while (current && !current->IsEqual(leaf)) {
    path->AddChildElement(current->GetImpl(0));
    current = ZYLISpecObject_var(current->GetFather(), ZYLAdopt);
  }
  // Goes back to the leaf, which the call above already consumed; without this the path would lack
  // it.
  active.InitToLeafElement();
  while (ZYLBaseUnknown* element = active.NextFatherElement()) path->AddChildElement(element->GetImpl(0));
  // Both walks go upwards, so the path is bottom first. For feature F with father P below the
  // active path Doc, Root, Leaf it holds F, P, Leaf, Root, Doc, and turns into Doc, Root, Leaf, P,
  // F.
  path->Reverse();
  path->InitToTopElement();
  ZYLBaseUnknown* top = path->NextChildElement();
  // Only the top element is tested; the example above ends as Root, Leaf, P, F.
  if (top && top->IsAKindOf("ZYLDocument")) path->RemoveElement(top);
  *oPath = path.Get();
  (*oPath)->AddRef();
  return S_OK;
}
