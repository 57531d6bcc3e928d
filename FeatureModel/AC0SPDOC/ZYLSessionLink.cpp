/*
 * Brings the starter document's records up to date when symbolic links between documents have
 * changed. ManageLink looks for a dirty root link, turns each pointing object into its document
 * and passes the pairs to UpdateLink, which only traces them. The records themselves change
 * through UpdateDocData on the first document of the session, after which the dirty flags are
 * cleared. ManageSaveForDesignInContext is separate and uses only the attribute-to-document
 * search.
 */
#include "ZYLSessionLink.h"

#include "ZYLDictionary.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLILinkableObject.h"
#include "ZYLISpecAttribute.h"
#include "ZYLISpecObject.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLSymbolicLink.h"

#include <memory>

ZYLImplementClass(ZYLSessionLink, ZYLBaseUnknown, ZYLDataExtension, "ZYLSession", "VuzuzeDadarOrurivi");
ZYLBindInterface(ZYLISupervise, ZYLSessionLink);

namespace {

// The registered root links of the session, as the object modeler keeps them.
class SessionRootLinks : public ZYLSymbolicLink {
 public:
  using ZYLSymbolicLink::RootLink;
  using ZYLSymbolicLink::RootLinkCount;
};

// A missing document or name becomes an empty string, since the result is printed through %s,
// where null is not allowed.
const char* NameOf(ZYLDocument* iDocument) {
  const char* name = iDocument ? iDocument->StorageName().ConvertToChar() : nullptr;
  return name ? name : "";
}

// The document of one pointing element of a link; null for anything else.
ZYLDocument* DocumentOfPointing(const ZYLBaseUnknown_var& iPointing) {
  if (!iPointing) {
    ZYLOMTrace(TraceRoll, "\n OBJET NON VALIDE !!!!!!.");
    return nullptr;
  }
  // Attributes are tested first, so an object that is also linkable is still resolved through its
  // owning feature.
  if (ZYLISpecAttribute_var attribute{iPointing.Get()}) {
    ZYLOMTrace(TraceRoll, "\n C'est un attribut.");
    return ZYLSessionLink::SearchDocumentOfAttribute(iPointing.Get());
  }
  ZYLILinkableObject_var linkable{iPointing.Get()};
  if (linkable && !iPointing->IsNull()) {
    ZYLOMTrace(TraceRoll, "\n C'est un linkable object.");
    return linkable->GetDocument();
  }
  ZYLOMTrace(TraceRoll, "\n CAS ENCORE NON IMAGINE.");
  return nullptr;
}

}  // namespace

ZYLSessionLink::ZYLSessionLink() = default;
ZYLSessionLink::~ZYLSessionLink() = default;

ZYLDocument* ZYLSessionLink::SearchDocumentOfAttribute(ZYLBaseUnknown* iAttribute) {
  ZYLOMTrace(TraceRoll, "\n ZYLSessionLink::SearchDocumentOfAttribute. ");
  ZYLISpecAttribute_var attribute(iAttribute);
  if (!attribute) return nullptr;
  // ZYLAdopt makes the handler take over the reference GetOwner returned instead of adding
  // another, which would leak the owner.
  ZYLISpecObject_var owner(attribute->GetOwner(), ZYLAdopt);
  // An owner implemented by something other than ZYLSpecObject gives null here and ends the
  // search.
  auto* feature = owner ? dynamic_cast<ZYLSpecObject*>(owner->GetImpl(0)) : nullptr;
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  if (!container) return nullptr;
  ZYLIFeatPlug_var plug(container);
  return plug ? plug->GetDocument() : nullptr;
}

void ZYLSessionLink::UpdateLink(ZYLDocument* iPointing, ZYLDocument* iPointed) {
  ZYLOMTrace(TraceRoll, "\n ZYLSessionLink::UpdateLink. ");
  // Pairs with a missing document, links inside one document and relations already recorded need
  // no trace.
  if (!iPointing || !iPointed || iPointing == iPointed || iPointed->IsPointedBy(iPointing)) return;
  // Example: A now points to B while B is already recorded as pointing to A. The pair is reported
  // as a cycle and not as a new link.
  if (iPointing->IsPointedBy(iPointed)) {
    ZYLOMTrace(TraceRoll, "\n ATTENTION : CYCLICITE DES LIENS.");
    return;
  }
  ZYLOMTrace(TraceRoll, "\n Pose d'un nouveau lien.");
  ZYLOMTrace(TraceRoll, "\n   document pointant : %s %p %s", iPointing->IsA() ? iPointing->IsA() : "",
             static_cast<void*>(iPointing), NameOf(iPointing));
  ZYLOMTrace(TraceRoll, "\n   document pointe   : %s %p %s", iPointed->IsA() ? iPointed->IsA() : "",
             static_cast<void*>(iPointed), NameOf(iPointed));
}

HRESULT ZYLSessionLink::ManageLink() {
  ZYLOMTrace(TraceRoll, "\n ZYLSessionLink::ManageLink. ");
  const int count = SessionRootLinks::RootLinkCount();
  // Returning here leaves the dirty flags set, so a later call can still do the work once
  // ActiveLinkCount is back to zero.
  if (ActiveLinkCount || count == 0) return 0;
  int dirty = 0;
  // Indices start at 1, and the scan stops at the first dirty link: one is enough to process them
  // all.
  for (int i = 1; i <= count && !dirty; ++i)
    if (ZYLSymbolicLink* link = SessionRootLinks::RootLink(i)) dirty = link->IsDirty(1);
  if (!dirty) return 0;

  ZYLOMTrace(TraceRoll, "\n recalcul des liens entre documents.");
  // The bound is read again on each turn, so it follows the table if the number of root links
  // changes during the loop.
  for (int i = 1; i <= SessionRootLinks::RootLinkCount(); ++i) {
    ZYLSymbolicLink* link = SessionRootLinks::RootLink(i);
    if (!link) continue;
    ZYLListValZYLBaseUnknown_var pointing;
    link->GetAllChildInverseLinks(pointing);
    if (pointing.Size() == 0) continue;
    ZYLILinkableObject_var pointedObject(link->GetPointedObject());
    ZYLDocument* pointed = pointedObject ? pointedObject->GetDocument() : nullptr;
    // A null document on either side is harmless, because UpdateLink rejects it.
    for (int j = 1; j <= pointing.Size(); ++j) UpdateLink(DocumentOfPointing(pointing[j]), pointed);
  }

  ZYLOMTrace(TraceRoll, "\n Mise a jour des features du document starter.");
  if (const ZYLListPtrZYLDocument* documents = ListDocuments(); documents && documents->Size() > 0) {
    // The list may change while the records are updated: work on a copy.
    const ZYLListPtrZYLDocument copy = *documents;
    // The first document holds the records, so its ZYLIDocData receives every document, itself
    // included: with three open, it gets three calls. If it lacks that interface, the records stay
    // as they are, but the links are still made clean below.
    if (ZYLIDocData_var data{copy[1]})
      for (int i = 1; i <= copy.Size(); ++i) data->UpdateDocData(copy[i]);
  }
  // Cleared last, so the flags stay dirty while the records are being updated.
  for (int i = 1; i <= SessionRootLinks::RootLinkCount(); ++i)
    if (ZYLSymbolicLink* link = SessionRootLinks::RootLink(i)) link->ChangeDirtyState(0, 1);
  return 0;
}

HRESULT ZYLSessionLink::ManageSaveForDesignInContext(ZYLBaseUnknown* iAttribute, ZYLBaseUnknown* iLinkable) {
  ZYLOMTrace(TraceRoll, "\n ZYLSessionLink::ManageSaveForDesignInContext. ");
  if (!iAttribute || !iLinkable) {
    ZYLOMTrace(TraceRoll, "\n Bad arguments.");
    return 0;
  }
  ZYLISpecAttribute_var attribute(iAttribute);
  ZYLILinkableObject_var linkable(iLinkable);
  if (!attribute || !linkable) return 0;
  // The attribute's side gives the document that keeps the record, the linkable's side the one to
  // save with it. Swapping them would reverse the relation.
  ZYLDocument* master = SearchDocumentOfAttribute(iAttribute);
  ZYLDocument* toSave = linkable->GetDocument();
  if (!master || !toSave) return 0;
  ZYLOMTrace(TraceRoll, "\n Document maitre   : %s.", NameOf(master));
  ZYLOMTrace(TraceRoll, "\n Document a sauver : %s.", NameOf(toSave));
  master->SetDocumentToSave(toSave);
  return 0;
}
