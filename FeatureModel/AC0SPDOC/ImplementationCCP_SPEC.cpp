/*
 * Copies features out of a container in two steps. BoundaryExtract turns a selection, or the whole
 * container, into a boundary, the list of objects to copy; Extract then has a new locator set or a
 * container in a scratch document paste that boundary. SpecBoundaryConvert first reduces mixed
 * input to features, and BreakLinkClosure adds the references and components needed to copy
 * without links, each followed reference ahead of its user. PasteLight skips the copy and keeps
 * the objects in _light, which a later BoundaryExtract in a clip document uses in place of its
 * argument.
 */
#include "ImplementationCCP_SPEC.h"

#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLFeatContainer.h"
#include "ZYLILinkableObject.h"
#include "ZYLISearchObject.h"
#include "ZYLMORootContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLObjectMetaType.h"
#include "ZYLSpecCCPServices.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"

#include <string>
#include <unordered_set>

ZYLImplementClass(ImplementationCCP_SPEC, ZYLExtensionAdapter, ZYLDataExtension, "ZYLFeatCont", "VuzuzeDadarOrurivi");
ZYLBindInterface(ZYLICutAndPastable, ImplementationCCP_SPEC);
// The derived extension is attached to another container type and needs its own interface binding
// below.
ZYLImplementClass(ImplementationCCP_OLESiteCont, ImplementationCCP_SPEC, ZYLDataExtension, "ZYLOleSiteCont",
                  "VuzuzeDadarOrurivi");
ZYLBindInterface(ZYLICutAndPastable, ImplementationCCP_OLESiteCont);

namespace {
// Used both to create scratch documents and to recognise them in ZYLSpecIsClipSource; the two uses
// must stay in step.
constexpr const char* kClipDocumentType = "ZYLSpecClip";
constexpr const char* kClipDocumentPrefix = "ccp_dummy";
// Left out when a whole container is listed. A feature passed explicitly is not tested against it.
constexpr const char* kCatalogManagerType = "ZYLCatalogManager";
constexpr int16_t kInBoundary = 1;
// Sizes the closure's hash sets: 3 features give 30 buckets. It affects speed, not the result.
constexpr int kBucketsPerFeature = 10;
// Shared by all containers of the process. It goes up even when creating the document fails and is
// not lowered on release, so the first scratch names end in 1, 2, 3.
int g_tempoCounter = 0;

void AppendFormat(ZYLListPtrZYLFormat& ioList, const char* iName) {
  // A format that is not registered is skipped, so the lists hold no null entry.
  if (ZYLFormat* format = ZYLFormat::GetRegisteredFormat(iName)) ioList.Append(format);
}

// The implementation identity of an object (null for null).
const ZYLBaseUnknown* Identity(const ZYLBaseUnknown_var& iObject) { return iObject ? iObject->GetImpl(0) : nullptr; }

// The reference a break-link closure follows: compact features keep their
// reference pointer; other features their reference. A feature whose
// reference is not loaded is blocked: neither expanded nor output.
ZYLSpecObject* ClosureReference(ZYLSpecObject* iFeature, bool& oBlocked) {
  oBlocked = false;
  auto* compact = dynamic_cast<ZYLEarlySpecAttr*>(iFeature);
  ZYLSpecObject* reference = compact ? compact->GetReferencePtr() : iFeature->GetReferencePtr();
  // No reference at all is not a blocked case: the answer is null with oBlocked false, and the
  // feature can be output.
  if (reference && !reference->IsLoaded()) {
    oBlocked = true;
    return nullptr;
  }
  return reference;
}

// Appends to oComponents without clearing it. For compact features the list itself is freed here,
// and entries that are not ZYLSpecObject are dropped.
void ClosureComponents(ZYLSpecObject* iFeature, std::vector<ZYLSpecObject*>& oComponents) {
  if (auto* compact = dynamic_cast<ZYLEarlySpecAttr*>(iFeature)) {
    std::unique_ptr<ZYLListPtr<ZYLSpecRoot>> components(compact->ListAllComponentsImpl());
    if (components)
      for (ZYLSpecRoot* component : *components)
        if (auto* feature = dynamic_cast<ZYLSpecObject*>(component)) oComponents.push_back(feature);
    return;
  }
  ZYLListPtrZYLSpecObject components;
  iFeature->ListComponents(components);
  for (ZYLSpecObject* component : components) oComponents.push_back(component);
}

// The document class name of the container that holds the feature.
bool InCatalogDocument(ZYLSpecObject* iFeature) {
  // Tells whether the feature lies in a catalog document. A feature without container or document
  // counts as outside.
  ZYLFeatContainer* container = iFeature ? iFeature->GetFeatContainer() : nullptr;
  ZYLDocument* document = container ? container->GetDocument() : nullptr;
  return document && IsCatalogType(document->IsA()) == S_OK;
}
}  // namespace

ImplementationCCP_SPEC::ImplementationCCP_SPEC() = default;
ImplementationCCP_SPEC::~ImplementationCCP_SPEC() = default;

ZYLUnicodeString ImplementationCCP_SPEC::GetType() {
  // GetImpl(0) is the extended object, so this is the container's type and not the extension's. It
  // also serves as format name and as type of the scratch container.
  ZYLBaseUnknown* extended = GetImpl(0);
  return ZYLUnicodeString(extended ? extended->IsA() : "");
}

void ImplementationCCP_SPEC::Exclude(const ZYLUnicodeString& iType) {
  if (!_excluded) _excluded = std::make_unique<ZYLListValZYLUnicodeString>();
  _excluded->Append(iType);
}

int ImplementationCCP_SPEC::IsExcluded(const ZYLUnicodeString& iType) const {
  if (!_excluded) return 0;
  // Compares whole names, so excluding a type does not exclude its subtypes.
  for (const ZYLUnicodeString& type : *_excluded)
    if (type.Std() == iType.Std()) return 1;
  return 0;
}

int ImplementationCCP_SPEC::IsDebugCcpSpec() { return ZYLSpecCcpDebugLevel(); }

ZYLFeatContainer* ImplementationCCP_SPEC::Features() { return ZYLSpecFeatContainerOf(GetImpl(0)); }

const ZYLFormat* ImplementationCCP_SPEC::DefaultFormat(const ZYLFormat* iFormat) {
  if (iFormat) return iFormat;
  // Still null when no format is registered under the container's type; callers have to test.
  return ZYLFormat::GetRegisteredFormat(GetType().ConvertToChar());
}

ZYLListPtrZYLFormat ImplementationCCP_SPEC::ListExtractFormats() {
  ZYLListPtrZYLFormat formats;
  AppendFormat(formats, ZYLSpecLinkFormat);
  AppendFormat(formats, GetType().ConvertToChar());
  return formats;
}

ZYLListPtrZYLFormat ImplementationCCP_SPEC::ListPasteFormats() {
  ZYLListPtrZYLFormat formats;
  AppendFormat(formats, GetType().ConvertToChar());
  return formats;
}

ZYLListPtrZYLFormat ImplementationCCP_SPEC::ListLinkFormats() { return ListPasteFormats(); }
ZYLListPtrZYLFormat ImplementationCCP_SPEC::ListRemoveFormats() { return ListPasteFormats(); }

// A null iObjects means the whole container, while an empty list means nothing and yields an empty
// result.
ZYLListValZYLISpecObject_var ImplementationCCP_SPEC::SpecBoundaryConvert(const ZYLListValZYLBaseUnknown_var* iObjects,
                                                                         ZYLBaseUnknown* iContainer, const char*) {
  ZYLListValZYLISpecObject_var result;
  if (iObjects) {
    ZYLSpecCcpDebug("SpecBoundaryConvert: filtering the object list \n");
    for (const ZYLBaseUnknown_var& element : *iObjects) {
      if (!element) continue;
      ZYLISpecObject_var feature(element.Get());
      if (!feature) {
        if (ZYLISearchObject_var search(element.Get()); search) {
          void* found = nullptr;
          if (SUCCEEDED(search->SearchObject(IID_ZYLISpecObject, &found)) && found) {
            // SearchObject hands over a counted pointer; ZYLAdopt takes that reference over
            // without adding another.
            feature = ZYLISpecObject_var(static_cast<ZYLISpecObject*>(found), ZYLAdopt);
            ZYLSpecCcpDebug("SpecBoundaryConvert: Have retreive a spec by ZYLISearchObject \n");
          }
        }
      }
      if (feature) {
        ZYLSpecObject* impl = feature->GetSpecObject();
        // A feature that belongs to no container is dropped.
        if (impl && impl->GetFeatContainer()) result.Append(feature);
        continue;
      }
      ZYLILocatorSet_var set(element.Get());
      if (!set || !set->FromReferenceObject(nullptr)) continue;
      // Removes duplicates within one locator set only. A feature reached through two sets appears
      // twice here, and BoundaryExtract sorts that out later.
      std::unordered_set<const ZYLBaseUnknown*> taken;
      for (const ZYLBaseUnknown_var& reference : set->ListRelativeReferences(nullptr)) {
        ZYLISpecObject_var relative(reference.Get());
        if (relative && taken.insert(relative->GetImpl(0)).second) result.Append(relative);
      }
    }
    return result;
  }
  ZYLIContainer_var container(iContainer);
  if (!container) return result;
  ZYLSpecCcpDebug("SpecBoundaryConvert: build the whole container list \n");
  // The features of a feature container are listed by its plug; other
  // containers list their members.
  _SEQUENCE_ZYLBaseUnknown_ptr members;
  if (ZYLFeatContainer* features = ZYLSpecFeatContainerOf(iContainer))
    features->ListInstances("ZYLISpecObject", members);
  else
    container->ListMembersHere("ZYLISpecObject", members);
  for (uint32_t i = 0; i < members.length(); ++i) {
    ZYLISpecObject_var feature(members[i]);
    if (feature && feature->GetType().Std() != kCatalogManagerType) result.Append(feature);
    // Each entry of the sequence carries a reference to give back. The handler above has taken its
    // own by then, so the feature stays valid in the result.
    if (members[i]) members[i]->Release();
  }
  return result;
}

// Answers 1 if every feature could be extracted, and 0 if one refused or there was none. On 0,
// ioBoundary may still hold the features that did succeed.
int ImplementationCCP_SPEC::BoundaryExtract(ZYLListValZYLBaseUnknown_var& ioBoundary,
                                            const ZYLListValZYLBaseUnknown_var* iObjects,
                                            const ZYLFormat* iFormat) {
  const ZYLIContainer_var self(GetImpl(0));
  const int clipSource = ZYLSpecIsClipSource(self);
  ZYLListValZYLBaseUnknown_var lightObjects;
  // In a clip document the objects kept by PasteLight replace whatever the caller passed.
  if (_light && clipSource) {
    lightObjects = *_light;
    iObjects = &lightObjects;
  }
  const ZYLFormat* format = DefaultFormat(iFormat);
  if (!format) return 0;
  // The format is checked against the extract list only if objects were given; the link format
  // passes in any case.
  if (!ZYLFormatMatches(format, ZYLSpecLinkFormat) && iObjects &&
      !ZYLFormat_LocateMatching(ListExtractFormats(), const_cast<ZYLFormat*>(format)))
    return 0;
  ZYLSpecCcpDebug("BoundaryExtract_Spec for format %s \n", ZYLFormatName(format));
  const ZYLListValZYLISpecObject_var converted = SpecBoundaryConvert(iObjects, GetImpl(0), ZYLFormatName(format));
  const bool breakLink = ZYLFormatMatches(format, ZYLSpecBreakLinkFormat);
  int result = 1;
  if (breakLink) {
    // In a clip document the features are taken as they stand, without following references again.
    if (!clipSource && converted.Size() > 0) {
      BreakLinkClosure(converted, ioBoundary, iObjects, format);
    } else {
      for (const ZYLISpecObject_var& feature : converted) ioBoundary.Append(ZYLBaseUnknown_var(feature->GetSpecObject()));
    }
  } else if (clipSource && !IsLightClipboard()) {
    for (const ZYLISpecObject_var& feature : converted) ioBoundary.Append(ZYLBaseUnknown_var(feature->GetSpecObject()));
  } else {
    // One refusal does not stop the loop: the other features are still collected, and only the
    // result turns to 0.
    for (const ZYLISpecObject_var& feature : converted) {
      ZYLICutAndPastable_var ccp(feature.Get());
      if (!ccp || !ccp->BoundaryExtract(ioBoundary, nullptr, format)) {
        ZYLSpecCcpDebug("*** BoundaryExtract_Spec: Object %s cannot be extracted \n",
                        ZYLSpecCcpName(feature->GetSpecObject()).c_str());
        result = 0;
      }
    }
  }
  if (!ZYLSpecCcpOldBoundary()) {
    // Duplicates out, then the members whose father is in the boundary.
    std::unordered_set<const ZYLBaseUnknown*> present;
    // Keeps the first occurrence, compared by implementation object, so A, B, A becomes A, B even
    // if A came through different interfaces.
    ZYLListValZYLBaseUnknown_var unique;
    for (const ZYLBaseUnknown_var& member : ioBoundary)
      if (member && present.insert(Identity(member)).second) unique.Append(member);
    // All members are marked before the first ancestor test, so a father is recognised wherever it
    // stands in the list.
    for (const ZYLBaseUnknown_var& member : unique)
      if (auto* named = dynamic_cast<ZYLSpecNamed*>(member->GetImpl(0))) named->SetStateForBoundary(kInBoundary);
    // Skipped for break link, where the closure lists components as entries of their own and they
    // must stay.
    if (!breakLink) {
      // Runs from the end because a removal shifts the later positions. With a father F and its
      // components C1 and C2 in [F, C1, C2], positions 3 and 2 go and F stays.
      for (int i = unique.Size(); i >= 1; --i) {
        auto* named = dynamic_cast<ZYLSpecNamed*>(unique[i]->GetImpl(0));
        if (named && ZYLSpecHasAncestorInBoundary(named, nullptr)) {
          // The removed member is out of reach of the clearing loop below, so its mark is taken
          // off here.
          named->SetStateForBoundary(0);
          unique.RemovePosition(i);
        }
      }
    }
    // The marks sit on the features themselves and would mislead the next extraction if left.
    for (const ZYLBaseUnknown_var& member : unique)
      if (auto* named = dynamic_cast<ZYLSpecNamed*>(member->GetImpl(0))) named->SetStateForBoundary(0);
    ioBoundary = unique;
  }
  if (converted.Size() == 0) result = 0;
  ZYLSpecCcpDebug("BoundaryExtract_Spec=%d \n", result);
  return result;
}

// Walks a growing work list and outputs a feature only after the reference it follows. If x refers
// to r in the same container, the list grows from [x] to [x, r, x]: the first visit puts both
// back, then r is output, then x.
void ImplementationCCP_SPEC::BreakLinkClosure(const ZYLListValZYLISpecObject_var& iConverted,
                                              ZYLListValZYLBaseUnknown_var& ioBoundary,
                                              const ZYLListValZYLBaseUnknown_var* iObjects,
                                              const ZYLFormat* iFormat) {
  const size_t buckets = static_cast<size_t>(kBucketsPerFeature) * static_cast<size_t>(iConverted.Size());
  // Holds what was ever queued, while done holds what was output. A feature waiting for its
  // reference is in seen but not in done.
  std::unordered_set<ZYLSpecObject*> seen(buckets);
  std::unordered_set<ZYLSpecObject*> done(buckets);
  // Features that can never be output: passed over, or waiting for such a
  // feature. Reference chains have no loop, so every entry put back after
  // its reference is taken again only once that reference was output or
  // found blocked: the walk ends.
  std::unordered_set<ZYLSpecObject*> blocked;
  std::vector<ZYLSpecObject*> work;
  std::vector<ZYLSpecObject*> output;
  for (const ZYLISpecObject_var& feature : iConverted)
    if (ZYLSpecObject* impl = feature->GetSpecObject(); impl && seen.insert(impl).second) work.push_back(impl);
  ZYLFeatContainer* here = Features();
  const int takeAll = ZYLSpecCcpTakeAllReferences();
  // Goes by index because the body appends to work, which may move its storage and would
  // invalidate iterators.
  for (size_t i = 0; i < work.size(); ++i) {
    ZYLSpecObject* x = work[i];
    if (done.count(x) || blocked.count(x)) continue;
    bool unloaded = false;
    ZYLSpecObject* reference = ClosureReference(x, unloaded);
    // Comes before the components are listed, so those of a blocked feature are not queued through
    // it.
    if (unloaded) {
      blocked.insert(x);
      continue;
    }
    std::vector<ZYLSpecObject*> components;
    ClosureComponents(x, components);
    for (ZYLSpecObject* component : components)
      if (seen.insert(component).second) work.push_back(component);
    // By default only references in this container are followed; with takeAll, all that lie
    // outside catalog documents. A reference that is not followed does not hold its feature back.
    const bool along = reference && (takeAll ? !InCatalogDocument(reference) : reference->GetFeatContainer() == here);
    if (!along || done.count(reference)) {
      output.push_back(x);
      done.insert(x);
      continue;
    }
    // Blocking spreads from a reference to its users. Components queued on an earlier visit are
    // still handled on their own.
    if (blocked.count(reference)) {
      blocked.insert(x);
      ZYLSpecTrace(ZYLSpecChannel::Error)
          .TraPrint(1, "#ERROR#ImplementationCCP_SPEC::BoundaryExtract# reference never output, left out (spec=[%s])\n",
                    x->GetName().ConvertToChar());
      continue;
    }
    if (seen.insert(reference).second) work.push_back(reference);
    // Queued again behind its reference, without a test on seen, which already contains x and
    // would refuse it.
    work.push_back(x);
  }
  for (ZYLSpecObject* entry : output) {
    ZYLSpecCcpDebug("Adding : %s : %p \n", entry->GetName().ConvertToChar(), static_cast<void*>(entry));
    // The answer is not used, so a feature that refuses here does not change the result of
    // BoundaryExtract.
    if (ZYLICutAndPastable_var ccp(entry); ccp) ccp->BoundaryExtract(ioBoundary, iObjects, iFormat);
  }
  ZYLSpecCcpDebug(" %d objects (ZYLSpecNamed) in the boundary \n", static_cast<int>(output.size()));
}

ZYLBaseUnknown_var ImplementationCCP_SPEC::Extract(ZYLListValZYLBaseUnknown_var& ioBoundary,
                                                   const ZYLFormat* iFormat) {
  const ZYLFormat* format = DefaultFormat(iFormat);
  if (!format) return ZYLBaseUnknown_var();
  ZYLSpecCcpDebug("Extract_Spec for format %s \n", ZYLFormatName(format));
  // Puts this container at the head of the caller's own list, which therefore comes back one entry
  // longer.
  if (ZYLFormatMatches(format, ZYLSpecBreakLinkFormat)) ioBoundary.InsertAt(1, ZYLBaseUnknown_var(GetImpl(0)));
  ZYLBaseUnknown_var clip;
  if (ZYLFormatMatches(format, ZYLSpecLinkFormat)) {
    ZYLILocatorSetManager_var manager(GetImpl(0));
    ZYLILocatorSet_var set = manager ? ZYLILocatorSet_var(manager->CreateLocatorSet(GetImpl(0)), ZYLAdopt)
                                     : ZYLILocatorSet_var();
    ZYLICutAndPastable_var ccp(set.Get());
    if (!ccp || ccp->Paste(ioBoundary, nullptr, format).Size() == 0) {
      ZYLSpecCcpDebug("***Extract_SPEC not able to get new loc container \n");
      // Takes the new set away again, so a failed extraction leaves no empty set behind.
      if (manager && set) manager->RemoveLocatorSet(set.Get());
      ZYLSpecCcpDebug("Extract_Spec KO \n");
      return ZYLBaseUnknown_var();
    }
    clip = ZYLBaseUnknown_var(set.Get());
  } else {
    ZYLIContainer_var container(NewTempoSpecContainer(GetType()), ZYLAdopt);
    ZYLICutAndPastable_var ccp(container.Get());
    if (!ccp || ccp->Paste(ioBoundary, nullptr, format).Size() == 0) {
      ZYLSpecCcpDebug("***Extract_SPEC not able to get new container \n");
      // Removes the scratch document too, and accepts null for the case where no container could
      // be made.
      ReleaseTempoSpecContainer(container.Get());
      ZYLSpecCcpDebug("Extract_Spec KO \n");
      return ZYLBaseUnknown_var();
    }
    clip = ZYLBaseUnknown_var(container.Get());
  }
  ZYLSpecCcpDebug("Extract_Spec Ok, provided object is a %s \n", clip->GetImpl(0)->IsA());
  return clip;
}

// The caller takes over the returned reference, as Extract does with ZYLAdopt. Null means that the
// document could not be created or no root container was obtained.
ZYLIContainer* ImplementationCCP_SPEC::NewTempoSpecContainer(const ZYLUnicodeString& iType) {
  ++g_tempoCounter;
  const std::string name = ZYLSpecScratchPath(kClipDocumentPrefix + std::to_string(g_tempoCounter));
  ZYLDocument* document = ZYLDocument::Create(kClipDocumentType, name.c_str());
  if (!document) return nullptr;
  if (ZYLInit_var init(document); init) init->Init(0);
  const ZYLObjectMetaType* type = ZYLObjectMetaType::find(iType.ConvertToChar());
  const ZYLObjectMetaType* super = type ? type->superType() : nullptr;
  // The root is requested as "ZYLIContainer", which is what the cast below relies on. A type
  // without known supertype passes an empty name.
  ZYLBaseUnknown* root =
      ZYLMOCreateRootContainer(document, iType.ConvertToChar(), "ZYLIContainer", super ? super->IsA() : "");
  return static_cast<ZYLIContainer*>(root);
}

void ImplementationCCP_SPEC::ReleaseTempoSpecContainer(ZYLIContainer* iContainer) {
  if (!iContainer) return;
  ZYLDocument* document = ZYLDocument::GetDocumentOfContainer(iContainer);
  if (!document) return;
  // Removes the whole document and not just the container, so nothing in it may be used
  // afterwards.
  if (LifeCycleObject_var life(document); life) life->remove(0);
}

int ImplementationCCP_SPEC::GetTempoCounter() { return g_tempoCounter; }

ZYLListValZYLBaseUnknown_var ImplementationCCP_SPEC::PasteLight(ZYLListValZYLBaseUnknown_var& iObjects,
                                                                ZYLListValZYLBaseUnknown_var*, const ZYLFormat*) {
  // Stores a copy of the list and replaces any earlier one; nothing is pasted into the container.
  _light = std::make_unique<ZYLListValZYLBaseUnknown_var>(iObjects);
  return *_light;
}

int ImplementationCCP_SPEC::BoundaryExtractLight(ZYLListValZYLBaseUnknown_var& ioBoundary,
                                                 const ZYLListValZYLBaseUnknown_var* iObjects, const ZYLFormat*) {
  // Objects go in as they are, without conversion or removal of duplicates. A null list also
  // counts as success.
  if (iObjects)
    for (const ZYLBaseUnknown_var& object : *iObjects) ioBoundary.Append(object);
  return 1;
}

int ZYLSpecIsClipSource(const ZYLIContainer_var& iContainer) {
  ZYLILinkableObject_var linkable(iContainer.Get());
  ZYLDocument* document = linkable ? linkable->GetDocument() : nullptr;
  // Second way to the document, for containers that are not linkable or do not know theirs.
  if (!document && iContainer) document = ZYLDocument::GetDocumentOfContainer(iContainer.Get());
  return document && document->IsAKindOf(kClipDocumentType) ? 1 : 0;
}

int ZYLSpecIsLightClipSource(const ZYLIContainer_var& iContainer) {
  if (!iContainer || !ZYLSpecIsClipSource(iContainer)) return 0;
  if (!iContainer->GetImpl(0)->IsAKindOf("ZYLFeatCont")) return 0;
  ZYLICutAndPastable_var ccp(iContainer.Get());
  // GetImpl(1) reaches the extension behind the interface, where GetImpl(0) gives the container.
  // If another class answers the interface, the cast yields null and the source is not light.
  auto* extension = ccp ? dynamic_cast<ImplementationCCP_SPEC*>(ccp->GetImpl(1)) : nullptr;
  return extension ? extension->IsLightClipboard() : 0;
}

ImplementationCCP_OLESiteCont::ImplementationCCP_OLESiteCont() = default;
ImplementationCCP_OLESiteCont::~ImplementationCCP_OLESiteCont() = default;

ZYLListPtrZYLFormat ImplementationCCP_OLESiteCont::ListExtractFormats() {
  ZYLListPtrZYLFormat formats = ImplementationCCP_SPEC::ListExtractFormats();
  // The two OLE formats come after the inherited ones, and only if they are registered.
  AppendFormat(formats, "Embed Source");
  AppendFormat(formats, "Link Source");
  return formats;
}
