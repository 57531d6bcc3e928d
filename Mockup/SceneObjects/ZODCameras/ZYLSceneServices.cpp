#include "ZYLSceneServices.h"

#include "ZYLCallbackManager.h"
#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLISpecEvents.h"
#include "ZYLNotifications.h"

#include <memory>

void ZYLObjectsModifySpecEvent(const ZYLBaseUnknown_var& iObject) {
  ZYLBaseUnknown* impl = iObject ? iObject->GetImpl(0) : nullptr;
  ZYLILinkableObject_var linkable(impl);
  ZYLDocument* document = linkable ? linkable->GetDocument() : nullptr;
  if (!document) return;
  ZYLBaseUnknown_var root;
  if (ZYLIDocRoots_var roots(document); roots) {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(roots->GiveDocRoots());
    if (list && list->Size() >= 1) root = (*list)[1];
  }
  ZYLISpecEvents_var rootEvents(root.Get());
  ZYLISpecEvents_var objectEvents(iObject.Get());
  ZYLBaseUnknown_var compound = document->GetCompoundContainer();
  if (!compound || !rootEvents) return;
  ZYLEventSubscriber* publisher = dynamic_cast<ZYLEventSubscriber*>(root->GetImpl(0));
  ZYLCallbackManager* manager = publisher ? publisher->GetCallbackManager() : nullptr;
  if (!manager) return;
  const char* event = rootEvents->GetAttrNotification();
  if (objectEvents) {
    ZYLModifNotification modified{ZYLBaseUnknown_var(objectEvents.Get())};
    manager->DispatchCallbacks(event, &modified, rootEvents.Get());
  }
  ZYLModifNotification compoundModified{compound};
  manager->DispatchCallbacks(event, &compoundModified, rootEvents.Get());
}
