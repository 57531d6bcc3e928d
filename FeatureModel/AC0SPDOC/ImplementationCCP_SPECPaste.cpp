// Paste and link of a feature container (see ImplementationCCP_SPEC.h).
#include "ImplementationCCP_SPEC.h"

#include "ZYLDocument.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLFeatContainer.h"
#include "ZYLILinkableObject.h"
#include "ZYLISearchObject.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLSpecCCPServices.h"
#include "ZYLSpecLocalCopies.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"

#include <memory>
#include <vector>

namespace {
// The document that holds a pasted object: its feature's container's
// document, or the document of a linkable object; null when none.
ZYLDocument* SourceDocumentOf(ZYLBaseUnknown* iObject) {
  if (!iObject) return nullptr;
  // A feature without a container gives null at once; the linkable interface is asked only of
  // objects that are not features.
  if (ZYLSpecObject* feature = ZYLSpecCcpFeatureOf(iObject)) {
    ZYLFeatContainer* container = feature->GetFeatContainer();
    return container ? container->GetDocument() : nullptr;
  }
  ZYLILinkableObject_var linkable(iObject);
  return linkable ? linkable->GetDocument() : nullptr;
}

// The documents of the objects being pasted, kept open while the paste
// reads them: the links that the copies make and drop may take away the last
// document that pointed to a source document, which then asks to be closed
// (a document nothing points to goes) while its features are still being read. Each source document
// other than the destination's own is referenced and held once (a lock:
// ZYLDocument::AddRefForHold, not removable meanwhile); when the paste is
// done, on every road out, the hold is released (ReleaseForHold): a document
// whose closing was asked during the paste is asked again then, and closes
// when it is removable, as it would have closed during the
// paste; a document that nothing asked to close stays as it was.
class SourceDocumentsHold {
 public:
  // Takes two counts per document: the plain reference keeps the object in memory up to the
  // destructor, the hold keeps the document from being closed. Fifty features from one document
  // lead to one hold, because _documents is searched first.
  SourceDocumentsHold(const ZYLListValZYLBaseUnknown_var& iObjects, ZYLDocument* iDestination) {
    for (const ZYLBaseUnknown_var& object : iObjects) {
      ZYLDocument* document = SourceDocumentOf(object.Get());
      if (!document || document == iDestination || document->IsNull()) continue;
      bool held = false;
      for (ZYLDocument* d : _documents) held = held || d == document;
      if (held) continue;
      document->AddRef();
      document->AddRefForHold();
      _documents.push_back(document);
    }
  }
  ~SourceDocumentsHold() {
    // The hold goes first because giving it back may close the document; the plain reference keeps
    // the object valid until that call has returned.
    for (auto it = _documents.rbegin(); it != _documents.rend(); ++it) {
      (*it)->ReleaseForHold();
      (*it)->Release();
    }
  }
  // A copy of this object would release the same documents a second time.
  SourceDocumentsHold(const SourceDocumentsHold&) = delete;
  SourceDocumentsHold& operator=(const SourceDocumentsHold&) = delete;

 private:
  // Each entry carries one reference and one hold that the destructor gives back; no entry is null
  // and no document appears twice.
  std::vector<ZYLDocument*> _documents;
};

// The properties of the source of every slot that also answers on the copy.
void CopySlotProperties(ZYLBaseUnknown_Associations& ioTable) {
  ZYLSpecCcpDebug("\n#ImplementationCCP_SPEC::Create# Properties copy\n");
  // A slot is skipped unless both sides answer ZYLIProperty, which also covers a source that got
  // no copy.
  for (int slot = ioTable.Size(); slot >= 1; --slot) {
    ZYLIProperty_var source(ioTable.WasAssociatedTo(slot).Get());
    ZYLIProperty_var copy(ioTable.IsAssociatedTo(slot).Get());
    if (!source || !copy) continue;
    ZYLSpecCcpDebug(" (%d) Copy prop on %s\n", slot, copy->GetImpl(0)->IsA());
    copy->define_properties(source->get_all_properties());
  }
}

const char* ClassOf(const ZYLBaseUnknown_var& iObject) {
  return iObject ? iObject->GetImpl(0)->IsA() : "???";
}

// Re-aims the pointers of a compact copy at the copies of what its source
// points to: components first, then the features it points to.
void RemapCompact(ZYLBaseUnknown_Associations& ioTable, ZYLEarlySpecAttr* iSource, ZYLEarlySpecAttr* iCopy) {
  // The query picks the pointers that are listed and is handed on to MapSpecObject, so both calls
  // of a pass work on the same kind of pointer.
  static const struct {
    int _query;
    const char* _message;
  } passes[] = {
      {ZYLEarlySpecAttr::Components, "#ERROR#ImplementationCCP_SPEC::Update# No new component ! (compo=[%s],pos=%d)\n"},
      {ZYLEarlySpecAttr::SpecObjects, "#ERROR#ImplementationCCP_SPEC::Update# No new spec ! (spec=[%s],pos=%d)\n"}};
  for (const auto& pass : passes) {
    // The list belongs to this function, hence the owning pointer; null means there is nothing to
    // do in this pass.
    std::unique_ptr<ZYLListValZYLISpecObject_var> pointed(iSource->ListAllSpecObjects(pass._query));
    if (!pointed) continue;
    for (int i = 1; i <= pointed->Size(); ++i) {
      const ZYLISpecObject_var& object = (*pointed)[i];
      if (!object) continue;
      // A pointed feature without a copy in the table, for instance one outside the selection, is
      // reported with its position, counted from 1, and this function leaves the pointer as it is.
      ZYLISpecObject_var copy(ioTable.IsAssociatedTo(ZYLBaseUnknown_var(object.Get())).Get());
      if (copy)
        iCopy->MapSpecObject(object, copy, iSource, pass._query);
      else
        ZYLSpecTrace(ZYLSpecChannel::Error).TraPrint(1, pass._message, object->GetImpl(0)->IsA(), i);
    }
  }
}
}  // namespace

ZYLListValZYLBaseUnknown_var ImplementationCCP_SPEC::Paste(ZYLListValZYLBaseUnknown_var& iObjects,
                                                           const ZYLFormat* iFormat) {
  return Paste(iObjects, nullptr, iFormat);
}

// One table serves both phases: Create fills it and Update reads it. The answer follows the order
// of iObjects, so pairs that Create added for containers or unselected components are not part of
// it.
ZYLListValZYLBaseUnknown_var ImplementationCCP_SPEC::Paste(ZYLListValZYLBaseUnknown_var& iObjects,
                                                           ZYLListValZYLBaseUnknown_var* iTargets,
                                                           const ZYLFormat* iFormat) {
  ZYLListValZYLBaseUnknown_var copies;
  const ZYLFormat* format = DefaultFormat(iFormat);
  if (!format) return copies;
  ZYLSpecCcpDebug("Paste_Spec for format %s \n", ZYLFormatName(format));
  ZYLFeatContainer* here = Features();
  // Declared before the table and therefore destroyed after it: the table lets go of the source
  // features before their documents may close. Without a container here, no document is treated as
  // the destination.
  const SourceDocumentsHold hold(iObjects, here ? here->GetDocument() : nullptr);
  ZYLBaseUnknown_Associations table(iObjects);
  // This class's Create answers 0 just for a missing format, which is ruled out above. A feature
  // that could not be copied shows up as a source without a copy and makes the answer shorter than
  // iObjects.
  if (Create(table, format)) {
    Update(table, format, iTargets);
    for (const ZYLBaseUnknown_var& object : iObjects)
      if (ZYLBaseUnknown_var copy = table.IsAssociatedTo(object); copy) copies.Append(copy);
  }
  if (iTargets) {
    for (const ZYLBaseUnknown_var& target : *iTargets) {
      ZYLICutAndPastable_var other(
          static_cast<ZYLICutAndPastable*>(ZYLSearchForInterface(target.Get(), IID_ZYLICutAndPastable)), ZYLAdopt);
      if (other && other->GetImpl(1) != this) other->Paste(copies, iTargets, format);
    }
  }
  ZYLSpecCcpDebug("Paste_Spec=%d \n", copies.Size());
  return copies;
}

// The answer is 1 plus what the features answer, so it reports a failure of the whole operation,
// not of a single feature. What was really copied has to be read from the table.
int ImplementationCCP_SPEC::Create(ZYLBaseUnknown_Associations& ioTable, const ZYLFormat* iFormat) {
  const ZYLFormat* format = DefaultFormat(iFormat);
  if (!format) return 0;
  ZYLSpecCcpDebug("Create_Spec for format %s \n", ZYLFormatName(format));
  int result = 1;
  const ZYLBaseUnknown_var here(GetImpl(0));
  if (ZYLFormatMatches(format, ZYLSpecBreakLinkFormat)) {
    // The order of the table matters here: a feature's Create looks up the copy of a reference
    // from the same container, so that reference has to stand before its instances.
    for (const ZYLBaseUnknown_var& source : ioTable.GetWasAssociatedTo()) {
      ZYLSpecObject* feature = ZYLSpecCcpFeatureOf(source.Get());
      if (!feature) continue;
      const ZYLBaseUnknown_var container = ZYLSpecCcpContainerObject(feature);
      // The container pair must be in the table before the feature's Create runs, because that
      // method finds its target container through it. A second feature of the same container finds
      // the pair already there.
      if (container && !ioTable.IsAssociatedTo(container)) ioTable.AddAssociation(container, here);
      if (ZYLICutAndPastable_var ccp(feature); ccp) result += ccp->Create(ioTable, format);
    }
  } else {
    // The sources are collected first because the table grows while features are created:
    // ZYLSpecMapComponents adds pairs for their components. Sources that already have a copy are
    // left out.
    ZYLListValZYLBaseUnknown_var pending;
    for (int slot = 1; slot <= ioTable.Size(); ++slot)
      if (ZYLBaseUnknown_var source = ioTable.WasAssociatedTo(slot); source && !ioTable.IsAssociatedTo(slot))
        pending.Append(source);
    const ZYLListValZYLISpecObject_var features = SpecBoundaryConvert(&pending, nullptr, ZYLFormatName(format));
    for (const ZYLISpecObject_var& feature : features) {
      ZYLSpecObject* impl = feature->GetSpecObject();
      // In the old boundary mode a feature with a pending ancestor is skipped, since the
      // ancestor's Create pairs its components as well.
      if (ZYLSpecCcpOldBoundary() && ZYLSpecHasAncestorInBoundary(impl, &pending)) continue;
      const ZYLBaseUnknown_var container = ZYLSpecCcpContainerObject(impl);
      if (container && !ioTable.IsAssociatedTo(container)) {
        ZYLSpecCcpDebug("Create_SPEC, Adding Association Old Container->New Container!!!\n");
        ioTable.AddAssociation(container, here);
      }
      ZYLICutAndPastable_var ccp(feature.Get());
      // A component selected together with its father may already have been paired by the father's
      // Create. Its own Create then answers 0, which leads to the debug line and does not stop the
      // loop.
      const int answer = ccp ? ccp->Create(ioTable, format) : 0;
      if (answer)
        result += answer;
      else
        ZYLSpecCcpDebug("*** Create_Spec: Object %s cannot be created \n", ZYLSpecCcpName(impl).c_str());
    }
  }
  // Runs after the loops so that the component pairs added on the way get their properties too.
  CopySlotProperties(ioTable);
  ZYLSpecCcpDebug("Create_Spec return %d \n", result);
  return result;
}

int ImplementationCCP_SPEC::Update(ZYLBaseUnknown_Associations& ioTable, const ZYLFormat* iFormat,
                                   ZYLListValZYLBaseUnknown_var* iTargets) {
  const ZYLFormat* format = DefaultFormat(iFormat);
  if (!format) return 0;
  if (IsDebugCcpSpec()) {
    ZYLSpecCcpDebug("#ImplementationCCP_SPEC::Update# (format=%s) List of associations :\n", ZYLFormatName(format));
    const ZYLListValZYLBaseUnknown_var copies = ioTable.GetIsAssociatedTo();
    for (int n = 1; n <= copies.Size(); ++n) {
      const ZYLBaseUnknown_var source = ioTable.WasAssociatedTo(n);
      const ZYLBaseUnknown_var& copy = copies[n];
      ZYLSpecCcpDebug(" %d. ( %p %s[%s] , %p %s[%s] )\n", n, source ? static_cast<void*>(source->GetImpl(0)) : nullptr,
                      ZYLSpecCcpName(ZYLSpecCcpFeatureOf(source.Get())).c_str(), ClassOf(source),
                      copy ? static_cast<void*>(copy->GetImpl(0)) : nullptr,
                      ZYLSpecCcpName(ZYLSpecCcpFeatureOf(copy.Get())).c_str(), ClassOf(copy));
    }
  }
  int result = 1;
  if (ZYLFormatMatches(format, ZYLSpecBreakLinkFormat)) {
    // Slots without a feature on both sides drop out here, so neither pass below has to test for
    // them.
    std::vector<std::pair<ZYLSpecObject*, ZYLSpecObject*>> pairs;
    for (int slot = 1; slot <= ioTable.Size(); ++slot) {
      ZYLSpecObject* copy = ZYLSpecCcpFeatureOf(ioTable.IsAssociatedTo(slot).Get());
      ZYLSpecObject* source = ZYLSpecCcpFeatureOf(ioTable.WasAssociatedTo(slot).Get());
      if (copy && source) pairs.emplace_back(source, copy);
    }
    // For this format the links are redirected here and not by the features, whose Update in
    // ObjectCCP_SPEC and ObjectCCP_EARLYSPEC changes nothing. The pairs are complete by now, so
    // two copies whose sources point at each other both find their partner.
    for (const auto& [source, copy] : pairs) {
      auto* compactCopy = dynamic_cast<ZYLEarlySpecAttr*>(copy);
      auto* compactSource = dynamic_cast<ZYLEarlySpecAttr*>(source);
      if (!compactCopy)
        UpdateLinkAttributes(ioTable, source, copy, 1);
      else if (compactSource)  // an ordinary source points at nothing through compact slots
        RemapCompact(ioTable, compactSource, compactCopy);
    }
    // Lets the copies react once the links are in place. Three copies that each answer 1 give 1 +
    // 3 = 4.
    for (const auto& pair : pairs)
      if (ZYLICutAndPastable_var ccp(pair.second); ccp) result += ccp->Update(ioTable, format, iTargets);
    return result;
  }
  ZYLListValZYLBaseUnknown_var updated;
  for (int slot = 1; slot <= ioTable.Size(); ++slot)
    if (ioTable.WasAssociatedTo(slot))
      if (ZYLBaseUnknown_var copy = ioTable.IsAssociatedTo(slot); copy) updated.Append(copy);
  const ZYLListValZYLISpecObject_var copies = SpecBoundaryConvert(&updated, GetImpl(0), ZYLFormatName(format));
  ZYLSpecCcpDebug("Update_Spec: Nombre d'objet a updater=%d \n", copies.Size());
  for (const ZYLISpecObject_var& copy : copies) {
    // An excluded copy keeps the links Create gave it and adds nothing to the result.
    if (IsExcluded(copy->GetType())) {
      ZYLSpecCcpDebug("Update_SPEC, Excluded Update for %s \n", ZYLSpecCcpName(copy->GetSpecObject()).c_str());
      continue;
    }
    ZYLICutAndPastable_var ccp(copy.Get());
    // ObjectCCP_SPEC answers 2 for an updated copy, so two of them give 1 + 2 + 2 = 5: the result
    // is not a number of copies.
    const int answer = ccp ? ccp->Update(ioTable, format, iTargets) : 0;
    if (answer)
      result += answer;
    else
      ZYLSpecCcpDebug("*** Update_Spec: Object %s not updated \n", ZYLSpecCcpName(copy->GetSpecObject()).c_str());
  }
  return result;
}

ZYLListValZYLBaseUnknown_var ImplementationCCP_SPEC::Link(ZYLListValZYLBaseUnknown_var& iObjects,
                                                          const ZYLFormat* iFormat) {
  return Link(iObjects, nullptr, iFormat);
}

// Unlike Paste, this does not go through Create: the selected feature itself is instantiated, so
// the new instance depends on it directly. No container pairs are added and no properties are
// copied.
ZYLListValZYLBaseUnknown_var ImplementationCCP_SPEC::Link(ZYLListValZYLBaseUnknown_var& iObjects,
                                                          ZYLListValZYLBaseUnknown_var* iTargets,
                                                          const ZYLFormat* iFormat) {
  const ZYLFormat* format = DefaultFormat(iFormat);
  if (!format || !ZYLFormat_LocateMatching(ListLinkFormats(), const_cast<ZYLFormat*>(format)))
    return ZYLListValZYLBaseUnknown_var();
  ZYLSpecCcpDebug("Link_Spec for format %s \n", ZYLFormatName(format));
  const ZYLListValZYLISpecObject_var features = SpecBoundaryConvert(&iObjects, nullptr, ZYLFormatName(format));
  ZYLBaseUnknown_Associations table;
  ZYLFeatContainer* here = Features();
  for (const ZYLISpecObject_var& feature : features) {
    ZYLSpecObject* instance = feature->GetSpecObject()->Instanciate(ZYLUnicodeString(), here);
    table.AddAssociation(ZYLBaseUnknown_var(feature.Get()), ZYLBaseUnknown_var(instance));
    if (!instance) continue;
    ZYLSpecCcpDebug("Link_Spec, new Composant linked %s \n", ZYLSpecCcpName(instance).c_str());
    if (IsDebugCcpSpec() == 2) instance->Dump();
  }
  // Update looks up the targets of links in the table, so it has to wait until the last instance
  // has been paired.
  Update(table, format, iTargets);
  ZYLListValZYLBaseUnknown_var result = table.GetIsAssociatedTo();
  ZYLSpecCcpDebug("Link_Spec=%d \n", result.Size());
  return result;
}
