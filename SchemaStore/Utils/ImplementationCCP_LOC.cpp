/*
 * Keeps links to objects in an SDAI model of their own, the locator set, and offers cut and paste
 * on it in the "ZYLLink" format. CreateLocatorSet makes the model and writes a first link to the
 * container; LocatorSet_AppendRef then adds one reference for each object. Reading back depends on
 * that order: the first KVQ_Entity is the reference object and the later ones are the relative
 * references. Paste runs Create and then Update over one association table. ExtractLinks joins
 * these steps, pasting a boundary into a new set and deleting the set if nothing was pasted.
 */
#include "ImplementationCCP_LOC.h"

#include "KVQ_SynchronizableEntity.h"
#include "SDMCCPServices.h"
#include "SDMReference.h"
#include "SdaiSession.h"
#include "ZYLBindParameters.h"
#include "ZYLFormat.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLISearchObject.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSDMInterfaces.h"
#include "ZYLSDMLinks.h"

#include <unordered_set>
#include <vector>

ZYLImplementClass(ImplementationCCP_LOC, ZYLExtensionAdapter, ZYLDataExtension, "KVQ_SynchronizableEntity",
                  "ObjectModelerSDM");
ZYLBindInterface(ZYLICutAndPastable, ImplementationCCP_LOC);
ZYLBindInterface(ZYLILocatorSet, ImplementationCCP_LOC);
// Attached to "ZYLFeatCont", so that a feature container answers as locator set manager; its
// methods forward to the free functions above.
ZYLImplementClass(ZYLSDMFeatContExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLFeatCont", "ObjectModelerSDM");
ZYLBindInterface(ZYLILocatorSetManager, ZYLSDMFeatContExt);

namespace {

constexpr const char* ImplementationCCP_LOCLinkFormat = "ZYLLink";
// The level of the line that opens the making of a locator set; the other
// lines go at the cut-and-paste level.
constexpr int ImplementationCCP_LOCOpeningLevel = 0;

// The instances of KVQ_Entity of the set's model, in creation order.
std::vector<SdaiAppInstance*> ImplementationCCP_LOCEntities(SdaiModel* iModel) {
  std::vector<SdaiAppInstance*> entities;
  if (!iModel) return entities;
  SdaiAggrInstance* extent = iModel->Contents()->GetEntityExtent("KVQ_Entity");
  if (!extent) return entities;
  // The position in the vector matters to the callers: index 0 is read as the reference object and
  // the others as relative references. Members that are not application instances are skipped and
  // take no index.
  for (const SdaiPrimitiveH& member : extent->Members())
    if (auto* instance = dynamic_cast<SdaiAppInstance*>(member.GetInstance())) entities.push_back(instance);
  return entities;
}

ZYLIBindParameters* ImplementationCCP_LOCParameters(ZYLIBindParameters* iParameters) {
  // The caller's parameters win as a whole; the shared ones, with NoLoad set, are used only when
  // none are given.
  return iParameters ? iParameters : LocatorSetBindParameters();
}

}  // namespace

ZYLIBindParameters* LocatorSetBindParameters() {
  // Made once and owned by the static variable. The pointer is returned without an added
  // reference, so callers must not release it.
  static ZYLIBindParameters_var shared(ZYLBindParams(), ZYLAdopt);
  // Set again at each call, so that the option holds even if a user of the shared object has
  // changed it.
  if (shared) shared->Set(NoLoad, 1);
  return shared;
}

// --------------------------------------------------------- free functions

ZYLILocatorSet* CreateLocatorSet(ZYLBaseUnknown* iContainer) {
  if (TraceOMSdm && TraceOMSdm->IsActive()) TraceOMSdm->TraPut(ImplementationCCP_LOCOpeningLevel, "\n  CreateLocatorSet");
  if (!KVQ_SynchronizableEntityReady()) return nullptr;
  SdaiModel* model = NewSdmContainer(KVQ_SchemaName);
  if (!model) {
    SDMCCPTrace("\n  ERROR>>> CreateLocatorSet, New LOC Container failed. ");
    return nullptr;
  }
  SDMCCPTrace("\n  New LOC Container succeed.");
  // From here on each failure must delete the model, or it would stay in its repository with no
  // set handed out for it.
  auto drop = [model] {
    if (SdaiRepo* repo = model->Repo()) repo->DeleteModel(model);
  };
  // The bound interface arrives with its own reference, which ZYLAdopt takes over without adding
  // another.
  ZYLILocatorSet_var set(SDMBindTypedInterface(model, "ZYLILocatorSet"), ZYLAdopt);
  if (!set) {
    drop();
    return nullptr;
  }
  // The proxy to the container is created before any reference, because FromReferenceObject takes
  // the first entity of the set and ListRelativeReferences starts after it.
  SdaiKVQ_SynchronizableEntityKVQ_ProxyEntity* proxy =
      SdaiKVQ_SynchronizableEntityKVQ_ProxyEntity::CreateInstance(model);
  ZYLILinkableObject_var linkable(iContainer);
  // A null container, or one that is not linkable, makes no link; the LinkTo test below then fails
  // and the new model is deleted.
  if (proxy && linkable) ZYLSDMCreateExternalLink(proxy, "LinkTo", linkable);
  if (!proxy || !proxy->TestLinkTo()) {
    SDMCCPTrace("\n *** ZYLSDMCreateExternalLink onto Container KO. ");
    // The interface is let go before the model beneath it is deleted, here and in the next failure
    // branch.
    set = NULL_var;
    drop();
    return nullptr;
  }
  SdaiKVQ_SynchronizableEntityKVQ_ExternalLocation* location = proxy->LinkTo();
  // A link entity may exist without its location; such a set could not lead back to the container,
  // so it is dropped as well.
  if (!location || !location->Testlocation()) {
    SDMCCPTrace("\n  *** ZYLSDMCreateExternalLink locator onto Container KO");
    set = NULL_var;
    drop();
    return nullptr;
  }
  ZYLILocatorSet* result = set;
  // The smart pointer gives up its reference on return, so one is added for the caller, who adopts
  // it as ExtractLinks does.
  result->AddRef();
  return result;
}

// Deletes the model behind the set, and with it the references it holds. The caller's own
// reference on the interface is not given up here, and a null set or one without a model is
// ignored.
void ReleaseLocatorSet(ZYLBaseUnknown* iSet) {
  if (!iSet) return;
  SdaiModel* model = SdaiContainerConvert(nullptr, ZYLBaseUnknown_var(iSet));
  if (!model) return;
  if (SdaiRepo* repo = model->Repo()) repo->DeleteModel(model);
}

ZYLBaseUnknown_var LocatorSet_AppendRef(ZYLBaseUnknown* iContainer, ZYLBaseUnknown* iObject) {
  if (!iObject) {
    SDMCCPTrace("\n  ERROR>>> LocatorSet_AppendRef, no object provided. ");
    return NULL_var;
  }
  SdaiModel* model = iContainer ? SdaiContainerConvert(nullptr, ZYLBaseUnknown_var(iContainer)) : nullptr;
  if (!model) {
    SDMCCPTrace("\n  ERROR>>> LocatorSet_AppendRef, Invalid LOC Container. ");
    return NULL_var;
  }
  ZYLILinkableObject_var linkable(iObject);
  // An object that is not linkable itself may lead to one that is, through ZYLISearchObject. The
  // pointer found is adopted, not counted a second time.
  if (!linkable) {
    ZYLISearchObject_var search(iObject);
    void* found = nullptr;
    if (search && SUCCEEDED(search->SearchObject(ZYLILinkableObject::ClassId(), &found)) && found) {
      linkable = ZYLILinkableObject_var(static_cast<ZYLILinkableObject*>(found), ZYLAdopt);
      SDMCCPTrace("\n  LocatorSet_AppendRef: Have retreive a link interface by ZYLISearchObject. ");
    }
  }
  if (!linkable) {
    SDMCCPTrace("\n  ERROR>>> LocatorSet_AppendRef, cannot bind interface for object linking. ");
    return NULL_var;
  }
  SdaiAppInstance* reference = SDMReferenceElement(model, linkable);
  if (!reference) return NULL_var;
  // The result is the new element inside the set, not the object it points to; it is what Create
  // records as the object's counterpart.
  return ZYLBaseUnknown_var(SDMBindTypedInterface(reference, "ZYLImplementationSDM"), ZYLAdopt);
}

ZYLBaseUnknown_var ImplementationCCP_SDM::ExtractLinks(ZYLListValZYLBaseUnknown_var& ioBoundary,
                                                       const ZYLFormat* iFormat) {
  ZYLBaseUnknown_var container(SDMBindTypedInterface(GetModel(), "ZYLIContainer"), ZYLAdopt);
  ZYLILocatorSet_var set(CreateLocatorSet(container), ZYLAdopt);
  if (!set) return NULL_var;
  ZYLICutAndPastable_var ccp(set);
  ZYLListValZYLBaseUnknown_var pasted;
  // If the set offers no cut and paste, the list stays empty and the set is deleted below, just as
  // when Paste makes nothing.
  if (ccp) pasted = ccp->Paste(ioBoundary, nullptr, iFormat);
  if (pasted.Size() > 0) return ZYLBaseUnknown_var(set);
  ReleaseLocatorSet(set);
  return NULL_var;
}

// -------------------------------------------------------------- extension

ImplementationCCP_LOC::ImplementationCCP_LOC() = default;
ImplementationCCP_LOC::~ImplementationCCP_LOC() = default;

namespace {
ZYLListPtrZYLFormat ImplementationCCP_LOCFormats() {
  ZYLListPtrZYLFormat formats;
  formats.Append(ZYLFormat::GetRegisteredFormat(ImplementationCCP_LOCLinkFormat));
  return formats;
}
}  // namespace

ZYLListPtrZYLFormat ImplementationCCP_LOC::ListExtractFormats() { return ImplementationCCP_LOCFormats(); }
ZYLListPtrZYLFormat ImplementationCCP_LOC::ListPasteFormats() { return ImplementationCCP_LOCFormats(); }
ZYLListPtrZYLFormat ImplementationCCP_LOC::ListRemoveFormats() { return ImplementationCCP_LOCFormats(); }
// Empty to agree with Link, which refuses whatever it is given; the other three lists offer the
// single link format.
ZYLListPtrZYLFormat ImplementationCCP_LOC::ListLinkFormats() { return {}; }

// Adds to the boundary the objects that a locator set refers to and returns how many were new. A
// null format is accepted; a format other than the link format gives 0 and leaves the boundary as
// it is.
int ImplementationCCP_LOC::BoundaryExtract(ZYLListValZYLBaseUnknown_var& ioBoundary,
                                           const ZYLListValZYLBaseUnknown_var* iObjects, const ZYLFormat* iFormat) {
  if (iFormat && !ZYLFormatMatches(iFormat, ImplementationCCP_LOCLinkFormat)) {
    SDMCCPTrace("\n ERROR>>> cannot BoundaryExtract_LOC from format %s .", ZYLFormatName(iFormat));
    return 0;
  }
  ZYLILocatorSet_var set(static_cast<ZYLBaseUnknown*>(this));
  // Lists count from 1, so this is the sole object. With several objects, and no locator set on
  // this extension, the work goes to ImplementationCCP_SDM.
  if (!set && iObjects && iObjects->Size() == 1) set = ZYLILocatorSet_var((*iObjects)[1]);
  int result = 0;
  if (set) {
    SDMCCPTrace("\n  BoundaryExtract_LOC, Listing Relative References from LocatorSet. ");
    ZYLListValZYLBaseUnknown_var references = set->ListRelativeReferences(LocatorSetBindParameters());
    SDMCCPTrace("\n BoundaryExtract_LOC, nb ref retreived = %d .", references.Size());
    // Objects are compared by implementation, so two interface pointers on one object count once.
    // The set starts with the boundary's present content: with A in the boundary and references A,
    // B, B, only one B is appended and the result is 1.
    std::unordered_set<const ZYLBaseUnknown*> seen;
    for (int i = 1; i <= ioBoundary.Size(); ++i)
      if (ioBoundary[i]) seen.insert(ioBoundary[i]->GetImpl());
    for (int i = 1; i <= references.Size(); ++i) {
      if (!references[i] || !seen.insert(references[i]->GetImpl()).second) continue;
      ioBoundary.Append(references[i]);
      ++result;
    }
  } else {
    SDMCCPTrace("\n  BoundaryExtract_LOC, Listing Relative References from SDM. ");
    result = ImplementationCCP_SDM::BoundaryExtract(ioBoundary, iObjects, iFormat);
  }
  SDMCCPTrace("\n  BoundaryExtract_LOC: return with %d .", result);
  return result;
}

ZYLBaseUnknown_var ImplementationCCP_LOC::Extract(ZYLListValZYLBaseUnknown_var& ioBoundary, const ZYLFormat* iFormat) {
  ZYLBaseUnknown_var extract = ImplementationCCP_SDM::Extract(ioBoundary, iFormat);
  SDMCCPTrace("\n  Extract_LOC: return %s .", extract ? "an extract" : "nothing");
  return extract;
}

ZYLListValZYLBaseUnknown_var ImplementationCCP_LOC::Paste(ZYLListValZYLBaseUnknown_var& iObjects,
                                                          ZYLListValZYLBaseUnknown_var* iTargets,
                                                          const ZYLFormat* iFormat) {
  if (iFormat && !ZYLFormatMatches(iFormat, ImplementationCCP_LOCLinkFormat)) {
    SDMCCPTrace("\n  ERROR>>> cannot Paste_LOC from format %s .", ZYLFormatName(iFormat));
    return {};
  }
  // The table starts with the objects as sources; Create fills in their counterparts. When Create
  // returns 0, Update is not run and the result stays empty.
  ZYLBaseUnknown_Associations table(iObjects);
  ZYLListValZYLBaseUnknown_var result;
  if (Create(table, iFormat)) {
    Update(table, iFormat, iTargets);
    // These are the references created in the set, not the objects that were pasted.
    result = table.GetIsAssociatedTo();
  }
  SDMCCPTrace("\n  Paste_LOC: return with %d .", result.Size());
  return result;
}

int ImplementationCCP_LOC::Create(ZYLBaseUnknown_Associations& ioTable, const ZYLFormat*) {
  // The sources are gathered before any association is added, so the table does not change while
  // it is walked. Sources that already have a counterpart are left out and get no second
  // reference.
  ZYLListValZYLBaseUnknown_var sources;
  for (int i = 1; i <= ioTable.Size(); ++i) {
    ZYLBaseUnknown_var source = ioTable.WasAssociatedTo(i);
    if (source && !ioTable.IsAssociatedTo(i)) sources.Append(source);
  }
  ZYLIContainer_var container(static_cast<ZYLBaseUnknown*>(this));
  int result = 0;
  if (container) {
    // Zero stands for failure, so counting starts at 1: a container with nothing to add returns 1,
    // and three references made without failure return 4.
    result = 1;
    for (int i = 1; i <= sources.Size(); ++i) {
      ZYLBaseUnknown_var reference = LocatorSet_AppendRef(container, sources[i]);
      if (reference) {
        ioTable.AddAssociation(sources[i], reference);
        ++result;
      } else {
        result = 0;
      }
    }
  }
  if (result)
    SDMCCPTrace("\n  Create_LOC: have created link for %d elements. ", result);
  else
    SDMCCPTrace("\n  ERROR>>> Create_LOC: no link registered. ");
  return result;
}

// Create has already written each link through LocatorSet_AppendRef, so nothing is left to adjust
// here and 1 is returned.
int ImplementationCCP_LOC::Update(ZYLBaseUnknown_Associations&, const ZYLFormat*, ZYLListValZYLBaseUnknown_var*) {
  SDMCCPTrace("\n  Update_LOC: successful. ");
  return 1;
}

ZYLListValZYLBaseUnknown_var ImplementationCCP_LOC::Link(ZYLListValZYLBaseUnknown_var&,
                                                         ZYLListValZYLBaseUnknown_var*, const ZYLFormat*) {
  SDMCCPTrace("\n ERROR>>> Link_LOC: cannot link onto link.");
  return {};
}

// The selection is made by ImplementationCCP_SDM; this override adds only the trace of its result,
// as Remove and Extract do.
int ImplementationCCP_LOC::BoundaryRemove(ZYLListValZYLBaseUnknown_var& ioBoundary,
                                          const ZYLListValZYLBaseUnknown_var* iObjects, const ZYLFormat* iFormat) {
  const int result = ImplementationCCP_SDM::BoundaryRemove(ioBoundary, iObjects, iFormat);
  SDMCCPTrace("\n  BoundaryRemove_LOC: return with %d .", result);
  return result;
}

int ImplementationCCP_LOC::Remove(ZYLListValZYLBaseUnknown_var& ioObjects, const ZYLFormat* iFormat) {
  const int result = ImplementationCCP_SDM::Remove(ioObjects, iFormat);
  SDMCCPTrace("\n  Remove_LOC: return with %d .", result);
  return result;
}

ZYLBaseUnknown_var ImplementationCCP_LOC::FromReferenceObject(ZYLIBindParameters* iParameters) {
  const std::vector<SdaiAppInstance*> entities = ImplementationCCP_LOCEntities(GetModel());
  // A set without entities, or without a model, has no reference object and gives null.
  if (entities.empty()) return NULL_var;
  return ZYLBaseUnknown_var(SDMDereferenceLink(entities.front(), ImplementationCCP_LOCParameters(iParameters)),
                            ZYLAdopt);
}

ZYLListValZYLBaseUnknown_var ImplementationCCP_LOC::ListRelativeReferences(ZYLIBindParameters* iParameters) {
  ZYLListValZYLBaseUnknown_var references;
  const std::vector<SdaiAppInstance*> entities = ImplementationCCP_LOCEntities(GetModel());
  ZYLIBindParameters* parameters = ImplementationCCP_LOCParameters(iParameters);
  // Starts at 1 to pass over the proxy to the container, which FromReferenceObject returns: with
  // three entities, at most two objects are listed.
  for (size_t i = 1; i < entities.size(); ++i) {
    ZYLBaseUnknown_var object(SDMDereferenceLink(entities[i], parameters), ZYLAdopt);
    // A link that cannot be resolved with these parameters is left out, so the list may be shorter
    // than the number of stored references.
    if (object) references.Append(object);
  }
  return references;
}

HRESULT ImplementationCCP_LOC::AddRelativeReference(ZYLBaseUnknown* iObject) {
  ZYLIContainer_var container(static_cast<ZYLBaseUnknown*>(this));
  // Answers 1 when the reference was added and 0 when not. Both values pass SUCCEEDED, so a caller
  // has to compare the value itself.
  return LocatorSet_AppendRef(container, iObject) ? 1 : 0;
}

// ----------------------------------------------------- feature containers

ZYLSDMFeatContExt::ZYLSDMFeatContExt() = default;
ZYLSDMFeatContExt::~ZYLSDMFeatContExt() = default;

ZYLILocatorSet* ZYLSDMFeatContExt::CreateLocatorSet(ZYLBaseUnknown* iContainer) {
  // The leading :: is needed: without it the name would mean this method, which would call itself
  // without end.
  return ::CreateLocatorSet(iContainer);
}

HRESULT ZYLSDMFeatContExt::RemoveLocatorSet(ZYLILocatorSet* iSet) {
  // Takes a null set without effect, and S_OK is returned in that case too. The caller still has
  // to release its own reference on the set.
  ReleaseLocatorSet(iSet);
  return S_OK;
}
