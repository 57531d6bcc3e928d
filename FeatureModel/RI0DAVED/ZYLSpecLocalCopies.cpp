/*
 * Copies features into another container along with what they depend on, and re-points links
 * inside groups of features. A standard copy lives in a mirror container that stands for the
 * source document, and supertypes, references and components are copied by recursion; a local
 * reference is an instance of the old feature made straight in the target. Both forms fill two
 * parallel lists, old and copy at the same position. The interface twins turn these pairs into
 * associations, then re-point links, copy properties and hand out counted interfaces. The
 * remaining functions search startups through nested containers and instantiate or reset groups,
 * moving links between their members.
 */
#include "ZYLSpecLocalCopies.h"

#include "ZYLBaseUnknown_Associations.h"
#include "ZYLDocument.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLILinkableObject.h"
#include "ZYLIMirrorContainer.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"

#include <cstring>
#include <memory>

namespace {
ZYLTrace& Trace() { return ZYLSpecTrace(ZYLSpecChannel::Error); }

// Null when the object gives no plug interface, so callers can pass it on and test once. The cast
// is there because the handler takes a non-const object.
ZYLFeatContainer* FeaturesOf(const ZYLBaseUnknown* iContainer) {
  ZYLIFeatPlug_var plug(const_cast<ZYLBaseUnknown*>(iContainer));
  return plug ? plug->GetFeatContainer() : nullptr;
}

// Null for a null feature, for one that is in no container, and for a container without document.
ZYLDocument* DocumentOf(const ZYLSpecObject* iFeature) {
  ZYLFeatContainer* container = iFeature ? iFeature->GetFeatPlug() : nullptr;
  return container ? container->GetDocument() : nullptr;
}

const char* StorageOf(ZYLDocument* iDocument) { return iDocument ? iDocument->StorageName().ConvertToChar() : ""; }

void Append(ZYLListPtrZYLSpecRoot** ioList, ZYLSpecRoot* iMember) {
  // Made on the first pair, so a list that is still null means that no feature was copied.
  if (!*ioList) *ioList = new ZYLListPtrZYLSpecRoot;
  (*ioList)->Append(iMember);
}

// The mirror container of the source document among the target's members
// (the last listed first), or null; not counted.
ZYLFeatContainer* FindMirrorContainer(ZYLDocument* iSource, ZYLFeatContainer* iTarget) {
  // A null source cannot be matched, so features without a document find no mirror.
  if (!iSource || !iTarget) return nullptr;
  _SEQUENCE_ZYLBaseUnknown_ptr members;
  const HRESULT count = iTarget->ListMembersHere("ZYLIMirrorContainer", members);
  ZYLFeatContainer* found = nullptr;
  // The count comes back as an HRESULT; a negative one, a failure, skips the loop.
  for (HRESULT i = count; i >= 1; --i) {
    ZYLBaseUnknown* member = members[static_cast<uint32_t>(i - 1)];
    if (!member) continue;
    if (!found)
      if (ZYLIMirrorContainer_var mirror{member}) {
        // The source object is handed over already counted, and ZYLAdopt takes that count instead
        // of adding one.
        ZYLILinkableObject_var source(mirror->GetSourceObject(0), ZYLAdopt);
        if (source && source->IsEqual(iSource)) found = FeaturesOf(member);
      }
    // The members are listed counted. The loop therefore goes on after a match, just to give back
    // the others.
    member->Release();
  }
  if (found)
    Trace().TraPrint(1, "#FindMirrorContainer# Mirror found 0x%lx [ source = <%s> ]\n",
                     static_cast<unsigned long>(reinterpret_cast<uintptr_t>(found)), StorageOf(iSource));
  return found;
}

// Looks for an existing mirror first, so that repeated copies from one document gather in one
// container of the target.
ZYLFeatContainer* CreateMirrorContainer(ZYLDocument* iSource, ZYLFeatContainer* iTarget) {
  if (ZYLFeatContainer* found = FindMirrorContainer(iSource, iTarget)) {
    Trace().TraPrint(1, "#CreateMirrorContainer# Mirror already exists for doc=<%s>\n", StorageOf(iSource));
    return found;
  }
  ZYLBaseUnknown* made = iTarget ? iTarget->CreateContainer("ZYLFeatMirrorCont", "ZYLIMirrorContainer", "ZYLFeatCont")
                                 : nullptr;
  if (!made) {
    Trace().TraPut(1, "#ERROR#CreateMirrorContainer# creation failed !\n");
    return nullptr;
  }
  // Adopts the count that came with the new container, which is given back on return.
  ZYLIMirrorContainer_var mirror(made, ZYLAdopt);
  ZYLILinkableObject_var source(iSource);
  // This is what FindMirrorContainer compares. Without it the next copy from the same document
  // would not recognize this mirror and would make another.
  if (mirror) mirror->SetSourceObject(source.Get());
  Trace().TraPrint(1, "#CreateMirrorContainer# Creation of mirror for doc=<%s>\n", StorageOf(iSource));
  return mirror ? FeaturesOf(mirror.Get()) : nullptr;
}

// Whether a supertype or reference is copied with the feature.
bool ToCopy(const ZYLSpecObject* iOld, const ZYLSpecObject* iOther, unsigned char iCopyAll) {
  // With iCopyAll, whatever is not in a catalog is copied, a feature without document included.
  // Without it, the other feature must share the old one's document: a reference in a second
  // document is copied when iCopyAll is set and is otherwise used where it is.
  ZYLDocument* document = DocumentOf(iOther);
  if (iCopyAll) return !(document && document->IsAKindOf("ZYLCatalog"));
  return document == DocumentOf(iOld);
}

// Components of the old feature's own values, copied with iCopy and set on
// the copy at the same place; false on the first failure.
template <class CopyOne>
bool CopyComponents(const ZYLSpecObject* iOld, ZYLSpecObject* iCopy, CopyOne iCopyOne) {
  ZYLListPtrZYLSpecAttribute keys;
  iOld->ListAttrKeys(keys);
  for (ZYLSpecAttribute* key : keys) {
    // Values that the old feature does not hold itself are passed over; the copy gets those
    // through its own chains.
    if (!key->IsComponent() || !iOld->GetOwnValRoot(key)) continue;
    // The attribute is looked up by name on the copy, as the key belongs to the old feature.
    ZYLSpecAttribute* target = iCopy->GetAttrKeyPtr(key->GetName());
    if (!target) continue;
    const bool list = key->GetType() == tk_list;
    const int size = list ? iOld->GetListSize(key) : 1;
    // A single value is read at position 0 and a list from 1: a list of 3 gives positions 1, 2, 3,
    // a single value just 0, an empty list none.
    for (int position = list ? 1 : 0; position <= (list ? size : 0); ++position) {
      ZYLSpecObject* component = iOld->GetSpecObject(key, position);
      if (!component) continue;
      ZYLSpecObject* copied = iCopyOne(component);
      if (!copied) return false;
      // Position 0 appends to a list. The walk goes upwards, so the copies follow each other in
      // the order of the old components.
      iCopy->SetSpecObject(target, copied, 0);
    }
  }
  return true;
}
}  // namespace

// Makes or finds the copy of one feature, recursing with the same pair of lists. What a feature
// depends on is paired before it and its components after it: for F with a local reference R, a
// startup without supertype, and a component K of the same reference, the pairs are R, F, R again,
// K. The lists must be null or valid on entry. On failure *oCopy is null and both lists are
// deleted and nulled, at whichever depth the failure occurred.
HRESULT CreateLocalStandard(ZYLIContainer* iTarget, const ZYLSpecObject* iOld, ZYLSpecObject** oCopy,
                            ZYLListPtrZYLSpecRoot** ioOlds, ZYLListPtrZYLSpecRoot** ioCopies, unsigned char iCopyAll) {
  if (!iTarget || !iOld || !oCopy || !ioOlds || !ioCopies) return E_UNEXPECTED;
  *oCopy = nullptr;
  auto* old = const_cast<ZYLSpecObject*>(iOld);
  ZYLFeatContainer* target = FeaturesOf(reinterpret_cast<ZYLBaseUnknown*>(iTarget));
  ZYLDocument* source = DocumentOf(old);
  Trace().TraPrint(1, "#CreateLocalStandard#Begin# OldObject 0x%lx [ %s , isA %s , doc = <%s> ]\n",
                   static_cast<unsigned long>(reinterpret_cast<uintptr_t>(old)), old->GetDisplayName().ConvertToChar(),
                   old->IsA(), StorageOf(source));
  ZYLSpecObject* copy = nullptr;
  bool componentsCopied = true;
  if (old->IsAStartUp()) {
    ZYLSpecObject* found = target ? target->FindStartUp(old->GetTypeName()) : nullptr;
    // An earlier copy of the startup sits in a mirror container, not in the target itself, so both
    // places are searched.
    if (!found && target) found = target->FindInMirrorContainers(old->GetTypeName().ConvertToChar());
    if (found) {
      // A startup of that type name is accepted as the earlier copy just when it is in the mirror
      // of this same source document. Elsewhere the name is taken by another startup: the copy
      // stays null and the call ends with E_FAIL.
      if (found->GetFeatPlug() == FindMirrorContainer(source, target)) {
        Trace().TraPut(1, "#CreateLocalStandard# startup already exists in mirror cont : OK\n");
        copy = found;
      } else {
        Trace().TraPrint(1, "#ERROR#CCreateLocalStandard# SU %s already exists in the target container\n",
                         old->GetTypeName().ConvertToChar());
      }
    } else {
      ZYLSpecObject* super = old->GetSuperTypePtr();
      bool ok = true;
      // A supertype that is not to be copied is used as it is, and the new startup derives from
      // the original.
      if (super && ToCopy(old, super, iCopyAll)) {
        Trace().TraPut(1, "#ZYLCopyStandardSpec# creating local Father SU\n");
        ZYLSpecObject* superCopy = nullptr;
        if (CreateLocalStandard(iTarget, super, &superCopy, ioOlds, ioCopies, iCopyAll) != S_OK || !superCopy) {
          Trace().TraPut(1, "#ERROR#ZYLCopyStandardSpec# local father SU creation failed\n");
          ok = false;
        }
        // Null after a failed copy, but then ok is false and no startup is made from it.
        super = superCopy;
      }
      if (ok)
        if (ZYLFeatContainer* mirror = CreateMirrorContainer(source, target))
          copy = ZYLSpecObject::CreateStartUp(old->GetName(), old->GetTypeName(), mirror, super);
    }
  } else {
    if (ZYLFeatContainer* mirror = FindMirrorContainer(source, target)) {
      const auto& instances = mirror->GetInstanceList(1);
      // An earlier copy is recognized by the old feature's UUID, which the pairing step below
      // gives to each copy. Features without UUID do not match and are instantiated again. The
      // last listed instance wins.
      for (auto it = instances.rbegin(); it != instances.rend() && !copy; ++it)
        if (*it && (*it)->GetUUID() && old->GetUUID() && *(*it)->GetUUID() == *old->GetUUID()) copy = *it;
      if (copy) Trace().TraPut(1, "#CreateLocalStandard# standard already exists in mirror cont : OK\n");
    }
    if (!copy) {
      ZYLSpecObject* reference = old->GetReference();
      if (!reference) {
        // The second half of the message tells a reference that is held but could not be retrieved
        // from one that is absent.
        Trace().TraPut(1, "#ERROR#CreateLocalStandard# The instance has no reference : ");
        Trace().TraPut(1, old->GetReferencePtr() ? " symbolic link retrieval failed !\n"
                                                 : " CRITICAL : no reference at all !\n");
      } else {
        bool ok = true;
        // When the reference is not copied, the instance in the mirror refers to the original.
        if (ToCopy(old, reference, iCopyAll)) {
          Trace().TraPut(1, "#CreateLocalStandard# creating local reference\n");
          ZYLSpecObject* referenceCopy = nullptr;
          if (CreateLocalStandard(iTarget, reference, &referenceCopy, ioOlds, ioCopies, iCopyAll) != S_OK ||
              !referenceCopy) {
            Trace().TraPut(1, "#ERROR#CreateLocalStandard# Local Reference creation failed \n");
            ok = false;
          }
          reference = referenceCopy;
        }
        // The instance is made without data, because the old feature's own values are copied onto
        // it below.
        if (ok)
          if (ZYLFeatContainer* mirror = CreateMirrorContainer(source, target))
            copy = reference->InstanciateWithoutData(ZYLUnicodeString(), mirror, 0);
      }
    }
  }
  // Reached for a copy that was found as well as for one just made. Both are paired, since links
  // to either have to be re-pointed; the same pair can therefore occur more than once in the
  // lists.
  if (copy) {
    Append(ioCopies, copy);
    Append(ioOlds, old);
    // Keeps the copy recognizable to the UUID search above when the same feature is copied again.
    if (old->GetUUID()) copy->SetUUID(*old->GetUUID());
    // The old feature's own values, its components copied the same way.
    copy->CopyDataFrom(old, 1, 0, 2);
    componentsCopied = CopyComponents(old, copy, [&](ZYLSpecObject* iComponent) -> ZYLSpecObject* {
      Trace().TraPut(1, "#CreateLocalStandard# creating local component\n");
      ZYLSpecObject* copied = nullptr;
      if (CreateLocalStandard(iTarget, iComponent, &copied, ioOlds, ioCopies, iCopyAll) != S_OK) {
        Trace().TraPut(1, "#ERROR#CreateLocalStandard# local component creation failed !\n");
        return nullptr;
      }
      return copied;
    });
  }
  HRESULT status = E_FAIL;
  if (copy && componentsCopied) {
    *oCopy = copy;
    status = S_OK;
  } else {
    // The lists are shared by the whole recursion, so pairs gathered by outer levels go too. A
    // failed inner call has already nulled them, and deleting null does nothing.
    delete *ioOlds;
    delete *ioCopies;
    *ioOlds = *ioCopies = nullptr;
  }
  Trace().TraPrint(1, "#CreateLocalStandard#End# OldObject 0x%lx  rc = %s\n",
                   static_cast<unsigned long>(reinterpret_cast<uintptr_t>(old)), Hresult2String(status).ConvertToChar());
  return status;
}

// Returns 0 on success, 1 for a missing argument or an object that is not a feature, 2 when no
// copy could be made, or the code CopyDataFrom gave. Unlike CreateLocalStandard it leaves the
// lists to the caller on failure and does not touch *oCopy then.
int CreateLocalReference(ZYLIContainer* iTarget, const ZYLSpecNamed* iOld, ZYLSpecNamed** oCopy,
                         ZYLListPtrZYLSpecRoot** ioOlds, ZYLListPtrZYLSpecRoot** ioCopies) {
  if (!iTarget || !iOld || !oCopy || !ioOlds || !ioCopies) return 1;
  auto* old = dynamic_cast<ZYLSpecObject*>(const_cast<ZYLSpecNamed*>(iOld));
  if (!old) return 1;
  Trace().TraPrint(1, "#CreateLocalRef#Begin# OldObject 0x%lx [ %s , isA %s , doc = <%s> ]\n",
                   static_cast<unsigned long>(reinterpret_cast<uintptr_t>(old)), old->GetName().ConvertToChar(),
                   old->IsA(), StorageOf(DocumentOf(old)));
  ZYLFeatContainer* target = FeaturesOf(reinterpret_cast<ZYLBaseUnknown*>(iTarget));
  // The copy is an instance of the old feature itself, placed in the target container, so neither
  // a mirror nor a copied reference is needed.
  ZYLSpecObject* copy = target ? old->InstanciateWithoutData(ZYLUnicodeString(), target, 0) : nullptr;
  if (!copy) return 2;
  Append(ioCopies, copy);
  Append(ioOlds, old);
  if (const int copied = copy->CopyDataFrom(old, 0, 0, 2)) return copied;
  // Captured by the lambda to carry a component's code out, because CopyComponents answers only
  // true or false.
  int status = 0;
  const bool ok = CopyComponents(old, copy, [&](ZYLSpecObject* iComponent) -> ZYLSpecObject* {
    ZYLSpecNamed* copied = nullptr;
    status = CreateLocalReference(iTarget, iComponent, &copied, ioOlds, ioCopies);
    return status ? nullptr : dynamic_cast<ZYLSpecObject*>(copied);
  });
  // A status still at 0 means that the component call succeeded but its result was no feature;
  // that is reported as 2.
  if (!ok) return status ? status : 2;
  *oCopy = copy;
  return 0;
}

namespace {
// A copy made by a local reference remembers the classes of its type (the
// attribute "_LocalTypes", private), unless it is a startup or its startup
// lives in its own container; an unset "_RefProduct" designates the copy.
void StoreLocalTypes(ZYLSpecObject* iCopy) {
  ZYLTrace& trace = Trace();
  trace.TraPrint(1, "#CreateLocalReference# Storing types for <%s> : ", iCopy->GetName().ConvertToChar());
  ZYLSpecObject* startup = iCopy->GetStartUpPtr();
  if (iCopy->IsEarly() || iCopy->IsAStartUp() || (startup && startup->GetFeatPlug() == iCopy->GetFeatPlug())) {
    trace.TraPut(1, " nope (=SU or SU in same cont.)");
  } else {
    ZYLSpecAttribute* types = iCopy->GetAttrKeyPtr(ZYLUnicodeString("_LocalTypes"));
    // Made at first use and filled again on later calls, so a copy that already has the attribute
    // gets its list set anew.
    if (!types) types = iCopy->AddAttribute(ZYLUnicodeString("_LocalTypes"), tk_list, tk_string);
    types->SetAccess(sp_PRIVATE);
    ZYLList<ZYLUnicodeString> names;
    // Walks from the copy's own metaclass towards its bases and stops before ZYLSpecObject, which
    // is left out. A feature of class A derived from B, itself derived from ZYLSpecObject, stores
    // A, B.
    for (ZYLMetaClass* meta = iCopy->GetMetaObject(); meta && std::strcmp(meta->IsA(), ZYLSpecObject::ClassName());
         meta = meta->GetMetaObjectOfBaseClass()) {
      names.Append(ZYLUnicodeString(meta->IsA()));
      trace.TraPrint(1, "%s/", meta->IsA());
    }
    iCopy->SetListString(types, names);
    ZYLSpecAttribute* product = iCopy->GetAttrKeyPtr(ZYLUnicodeString("_RefProduct"));
    if (product && !iCopy->TestAttributeValue(product)) iCopy->SetSpecObject(product, iCopy);
  }
  trace.TraPut(1, "\n");
}

// The features a compact copy points at that have a copy are replaced by
// their copies.
void RelinkCompact(ZYLBaseUnknown_Associations& iAssociations, ZYLEarlySpecAttr* iCopy) {
  // The returned list is owned here; null means there is nothing to re-point.
  std::unique_ptr<ZYLListValZYLISpecObject_var> pointed(iCopy->ListAllSpecObjects(ZYLEarlySpecAttr::SpecObjects));
  if (!pointed) return;
  // A pointed feature without associated copy stays as it is.
  for (const ZYLISpecObject_var& object : *pointed)
    if (ZYLISpecObject_var copy(iAssociations.IsAssociatedTo(ZYLBaseUnknown_var(object.Get())).Get()); object && copy)
      iCopy->ReplaceAllSpecObjects(object, copy, ZYLEarlySpecAttr::SpecObjects);
}

// The frame of the interface twins; iAfter sees each copy once the links
// are re-pointed (those of compact copies by their own walk when
// iRelinkCompact is set).
template <class Copy, class After>
HRESULT InterfaceFrame(const ZYLISpecObject* iOld, ZYLISpecObject** oCopy, ZYLListPtrZYLISpecObject** oOlds,
                       ZYLListPtrZYLISpecObject** oCopies, bool iRelinkCompact, Copy iCopy, After iAfter) {
  // The two output lists go together: either both are asked for or neither.
  if (!iOld || !oCopy || (!oOlds) != (!oCopies)) return E_UNEXPECTED;
  *oCopy = nullptr;
  if (oOlds) *oOlds = *oCopies = nullptr;
  ZYLListPtrZYLSpecRoot* olds = nullptr;
  ZYLListPtrZYLSpecRoot* copies = nullptr;
  ZYLSpecObject* top = nullptr;
  const HRESULT made = iCopy(const_cast<ZYLISpecObject*>(iOld)->GetSpecObject(), top, olds, copies);
  // Ownership is taken right after the call, so the lists are freed on each return below,
  // including after a failed local reference, which leaves them filled.
  std::unique_ptr<ZYLListPtrZYLSpecRoot> oldList(olds), copyList(copies);
  // A copier that reports success without a copy or without lists is turned into E_FAIL.
  if (made != S_OK || !top || !oldList || !copyList) return made != S_OK ? made : E_FAIL;
  const int pairs = oldList->Size();
  {
    ZYLBaseUnknown_Associations associations(pairs);
    // The pairs are all entered before the first link is treated, because a feature may point at
    // one whose copy comes later in the lists.
    for (int i = 1; i <= pairs; ++i)
      associations.AddAssociation(ZYLBaseUnknown_var((*oldList)[i]), ZYLBaseUnknown_var((*copyList)[i]));
    for (int i = 1; i <= pairs; ++i) {
      auto* old = dynamic_cast<ZYLSpecObject*>((*oldList)[i]);
      auto* copy = dynamic_cast<ZYLSpecObject*>((*copyList)[i]);
      if (!old || !copy) continue;
      // Compact copies take their own walk when the caller asks for it. The others go attribute by
      // attribute, without components (last argument 0), which the copiers have already set.
      if (auto* compact = dynamic_cast<ZYLEarlySpecAttr*>(copy); compact && iRelinkCompact && copy->IsEarly())
        RelinkCompact(associations, compact);
      else
        UpdateLinkAttributes(associations, old, copy, 0);
      ZYLIProperty_var from(old), to(copy);
      if (from && to) to->define_properties(from->get_all_properties());
    }
  }
  // A second loop, so that iAfter sees final links. StoreLocalTypes sets "_RefProduct" when it has
  // no value, a test that has to come after the re-pointing.
  for (int i = 1; i <= pairs; ++i)
    if (auto* copy = dynamic_cast<ZYLSpecObject*>((*copyList)[i])) iAfter(copy);
  ZYLISpecObject_var copyItf(top);
  if (!copyItf) return E_NOINTERFACE;
  // This count belongs to the caller; the handler gives back its own on return.
  copyItf->AddRef();
  *oCopy = copyItf.Get();
  if (oOlds) {
    *oOlds = new ZYLListPtrZYLISpecObject;
    *oCopies = new ZYLListPtrZYLISpecObject;
    for (int i = 1; i <= pairs; ++i) {
      ZYLISpecObject_var o((*oldList)[i]), c((*copyList)[i]);
      if (!o || !c) {
        Trace().TraPut(1, "#ERROR#ZYLSpecCreateLocalStandard# Creation of output lists failed !!!\n");
        // Undoes the outputs completely. If pair 3 of 5 fails, the two members already in each
        // list are released, both lists deleted, and the count on *oCopy given back, so the caller
        // has nothing to free.
        for (ZYLListPtrZYLISpecObject* list : {*oOlds, *oCopies}) {
          for (ZYLISpecObject* member : *list)
            if (member) member->Release();
          delete list;
        }
        *oOlds = *oCopies = nullptr;
        (*oCopy)->Release();
        *oCopy = nullptr;
        return E_NOINTERFACE;
      }
      // The lists hold plain pointers, so each member gets a count that the caller has to release,
      // besides deleting the lists.
      o->AddRef();
      c->AddRef();
      (*oOlds)->Append(o.Get());
      (*oCopies)->Append(c.Get());
    }
  }
  return S_OK;
}
}  // namespace

// The standard copy behind interfaces: the copier's status passes through unchanged, compact
// copies go through the same attribute walk as the others, and nothing is done to a copy
// afterwards.
HRESULT ZYLSpecCreateLocalStandard(ZYLIContainer* iTarget, const ZYLISpecObject* iOld, ZYLISpecObject** oCopy,
                                   ZYLListPtrZYLISpecObject** oOlds, ZYLListPtrZYLISpecObject** oCopies,
                                   unsigned char iCopyAll) {
  return InterfaceFrame(iOld, oCopy, oOlds, oCopies, false,
                        [&](ZYLSpecObject* iFeature, ZYLSpecObject*& oTop, ZYLListPtrZYLSpecRoot*& ioOlds,
                            ZYLListPtrZYLSpecRoot*& ioCopies) {
                          return CreateLocalStandard(iTarget, iFeature, &oTop, &ioOlds, &ioCopies, iCopyAll);
                        },
                        [](ZYLSpecObject*) {});
}

// The local reference behind interfaces. The codes of CreateLocalReference are all reduced to
// E_FAIL, compact copies are re-pointed by RelinkCompact, and the types are stored on each copy,
// components included. The last argument has no effect.
HRESULT ZYLSpecCreateLocalReference(ZYLIContainer* iTarget, const ZYLISpecObject* iOld, ZYLISpecObject** oCopy,
                                    ZYLListPtrZYLISpecObject** oOlds, ZYLListPtrZYLISpecObject** oCopies,
                                    unsigned char) {
  return InterfaceFrame(iOld, oCopy, oOlds, oCopies, true,
                        [&](ZYLSpecObject* iFeature, ZYLSpecObject*& oTop, ZYLListPtrZYLSpecRoot*& ioOlds,
                            ZYLListPtrZYLSpecRoot*& ioCopies) -> HRESULT {
                          ZYLSpecNamed* top = nullptr;
                          if (CreateLocalReference(iTarget, iFeature, &top, &ioOlds, &ioCopies)) return E_FAIL;
                          oTop = dynamic_cast<ZYLSpecObject*>(top);
                          // The top copy is marked a local reference (read
                          // back with the container).
                          if (oTop) oTop->SetStandard(1);
                          return S_OK;
                        },
                        StoreLocalTypes);
}

// Re-points the links of one copy: where the old feature points at something that was copied, the
// copy is made to point at that copy. Links to features outside the associations are left alone.
// iWithComponents also hangs copied components under the copy.
unsigned char UpdateLinkAttributes(ZYLBaseUnknown_Associations& iAssociations, const ZYLSpecObject* iOld,
                                   ZYLSpecObject* iCopy, int iWithComponents) {
  if (!iOld || !iCopy) return 0;
  // Null when the object was not copied, which the callers below take as leaving the link
  // untouched.
  auto copyOf = [&](ZYLBaseUnknown* iObject) -> ZYLSpecObject* {
    if (!iObject) return nullptr;
    const ZYLBaseUnknown_var target = iAssociations.IsAssociatedTo(ZYLBaseUnknown_var(iObject));
    return target ? dynamic_cast<ZYLSpecObject*>(target->GetImpl(0)) : nullptr;
  };
  ZYLListPtrZYLSpecAttribute keys;
  iOld->ListAttrKeys(keys);
  for (ZYLSpecAttribute* key : keys) {
    // Inherited values are skipped; writing them would give the copy a value of its own where the
    // old feature has none.
    if (!iOld->GetOwnValRoot(key)) continue;
    ZYLSpecAttribute* target = iCopy->GetAttrKeyPtr(key->GetName());
    if (!target) {
      Trace().TraPrint(1, "#UpdateLinkAttributes# : missing attr on new obj : %s \n", key->GetName().ConvertToChar());
      continue;
    }
    const bool list = key->GetType() == tk_list;
    const int kind = list ? key->GetListType() : key->GetType();
    const int size = list ? iOld->GetListSize(key) : 0;
    // Measured once, before the loop writes to the copy. With 3 old elements and 1 on the copy,
    // position 1 is replaced while 2 and 3 are written at 0, that is appended.
    const int copySize = list ? iCopy->GetListSize(target) : 0;
    for (int position = list ? 1 : 0; position <= size; ++position) {
      if (kind == tk_external) {
        const ZYLBaseUnknown_var pointed = iOld->GetExternalObject(key, 100, position);
        if (ZYLSpecObject* copied = copyOf(pointed ? pointed->GetImpl(0) : nullptr))
          iCopy->SetExternalObject(target, copied, position);
      } else if (kind == tk_specobject) {
        ZYLSpecObject* pointedObject = nullptr;
        // A link may designate an attribute of a feature and not just the feature, so the
        // attribute is asked for first. If there is none, the pointed feature is read instead.
        ZYLSpecAttribute* designated = list ? iOld->GetSpecAttributeAt(key, position, &pointedObject)
                                            : iOld->GetSpecAttribute(key, &pointedObject);
        if (!designated) pointedObject = iOld->GetSpecObjectPtr(key, position);
        ZYLSpecObject* copied = copyOf(pointedObject);
        if (!copied) continue;
        // The designated attribute belongs to the old feature; its counterpart is found by name on
        // the copy.
        if (designated)
          iCopy->SetSpecAttribute(target, copied, copied->GetAttrKeyPtr(designated->GetName()), position);
        else
          iCopy->SetSpecObject(target, copied, list && position > copySize ? 0 : position);
      } else if (kind == tk_component && iWithComponents) {
        // A component copy that already has a father is left where it is, so it is not aggregated
        // twice.
        if (ZYLSpecObject* copied = copyOf(iOld->GetSpecObjectPtr(key, position)))
          if (!copied->GetFatherPtr()) iCopy->SetSpecObject(target, copied, list ? 0 : position);
      }
    }
  }
  return 0;
}

// Searches in depth: the container itself, then each member container in listed order with all
// that it contains, keeping the first match. Gives S_OK with *oFound set, or E_FAIL with it null.
HRESULT RecursiveStartUpResearch(const ZYLIContainer* iContainer, const ZYLUnicodeString& iName, ZYLSpecRoot** oFound) {
  if (!oFound) return E_FAIL;
  *oFound = nullptr;
  auto* container = reinterpret_cast<const ZYLBaseUnknown*>(iContainer);
  ZYLFeatContainer* features = FeaturesOf(container);
  if (features) *oFound = features->LocateStartUp(iName);
  if (*oFound) return S_OK;
  if (!features) return E_FAIL;
  _SEQUENCE_ZYLBaseUnknown_ptr members;
  const HRESULT count = features->ListMembersHere("ZYLIContainer", members);
  for (HRESULT i = 1; i <= count; ++i) {
    ZYLBaseUnknown* member = members[static_cast<uint32_t>(i - 1)];
    if (!member) continue;
    // The recursive call begins by nulling *oFound, hence the test that keeps an earlier match.
    // Its status is not needed, as *oFound tells the outcome. The loop goes on after a match to
    // release the remaining members.
    if (!*oFound) RecursiveStartUpResearch(reinterpret_cast<const ZYLIContainer*>(member), iName, oFound);
    member->Release();
  }
  return *oFound ? S_OK : E_FAIL;
}

// Appends the components of the feature at all depths, but not the feature, which callers add
// themselves. Lists are walked from the end and each component comes before its own: for a list A,
// B where A contains C, the result is B, A, C. The handler is taken by value, so it keeps its
// feature held during the walk.
void FillWholeList(ZYLISpecObject_var iFeature, ZYLListValZYLISpecObject_var* ioList) {
  ZYLSpecObject* feature = iFeature ? iFeature->GetSpecObject() : nullptr;
  if (!feature || !ioList) return;
  ZYLListPtrZYLSpecAttribute keys;
  feature->ListAttrKeys(keys);
  for (ZYLSpecAttribute* key : keys) {
    const bool list = key->GetType() == tk_list;
    if ((list ? key->GetListType() : key->GetType()) != tk_component) continue;
    for (int position = list ? feature->GetListSize(key) : 0; position >= (list ? 1 : 0); --position)
      if (ZYLSpecObject* component = feature->GetSpecObject(key, position)) {
        ZYLISpecObject_var handler(component);
        ioList->Append(handler);
        FillWholeList(handler, ioList);
      }
  }
}

namespace {
// Replaces, in the feature's values of kinds 23, 24 and 26, each pointed
// feature that iReplace maps to another; components are walked with the
// same mapping.
template <class Replace>
void ReplaceLinks(ZYLSpecObject* iFeature, Replace iReplace) {
  // Also ends the recursion at an empty component position, which arrives here as null.
  if (!iFeature) return;
  ZYLListPtrZYLSpecAttribute keys;
  iFeature->ListAttrKeys(keys);
  for (ZYLSpecAttribute* key : keys) {
    const bool list = key->GetType() == tk_list;
    const int kind = list ? key->GetListType() : key->GetType();
    if (kind != tk_specobject && kind != tk_external && kind != tk_component) continue;
    // A single value gives just position 0; a list runs from its last position down to 1. Elements
    // are replaced in place, so positions stay valid during the walk.
    for (int position = list ? iFeature->GetListSize(key) : 0; position >= (list ? 1 : 0); --position) {
      if (kind == tk_component) {
        ReplaceLinks(iFeature->GetSpecObject(key, position), iReplace);
      } else if (kind == tk_specobject) {
        // iReplace may receive null, for an empty position or an external object that is not a
        // feature, and has to accept it. A null answer leaves the link unchanged.
        if (ZYLSpecObject* other = iReplace(iFeature->GetSpecObject(key, position)))
          iFeature->SetSpecObject(key, other, position);
      } else {
        const ZYLBaseUnknown_var held = iFeature->GetExternalObject(key, 100, position);
        if (ZYLSpecObject* other = iReplace(dynamic_cast<ZYLSpecObject*>(held ? held->GetImpl(0) : nullptr)))
          iFeature->SetExternalObject(key, other, position);
      }
    }
  }
}

// Positions start at 1, so 0 can mean that the feature is not in the list.
int LastPosition(ZYLListValZYLISpecObject_var* iList, ZYLSpecObject* iFeature) {
  if (!iList || !iFeature) return 0;
  for (int i = iList->Size(); i >= 1; --i)
    if ((*iList)[i] && (*iList)[i]->GetSpecObject() == iFeature) return i;
  return 0;
}
}  // namespace

// A link to a member of the group moves to the last instance listed for that member; one to a
// feature outside the group, or to a member without instance, stays. The instances must therefore
// exist before this is called.
void UpdateLinks(ZYLISpecObject_var iFeature, ZYLListValZYLISpecObject_var* iGroup) {
  ReplaceLinks(iFeature ? iFeature->GetSpecObject() : nullptr, [&](ZYLSpecObject* iPointed) -> ZYLSpecObject* {
    if (!LastPosition(iGroup, iPointed)) return nullptr;
    ZYLListPtrZYLSpecObject instances;
    iPointed->GetInstances(instances);
    return instances.Size() ? instances[instances.Size()] : nullptr;
  });
}

// Pairs the two lists by position, up to the shorter one. The first match decides, and a null
// entry in iNews leaves the link as it is.
void UpdateLinks(ZYLISpecObject_var iFeature, ZYLListValZYLISpecObject_var* iOlds, ZYLListValZYLISpecObject_var* iNews) {
  ReplaceLinks(iFeature ? iFeature->GetSpecObject() : nullptr, [&](ZYLSpecObject* iPointed) -> ZYLSpecObject* {
    if (!iOlds || !iNews || !iPointed) return nullptr;
    for (int i = 1; i <= iOlds->Size() && i <= iNews->Size(); ++i)
      if ((*iOlds)[i] && (*iOlds)[i]->GetSpecObject() == iPointed)
        return (*iNews)[i] ? (*iNews)[i]->GetSpecObject() : nullptr;
    return nullptr;
  });
}

// Returns a new list that the caller owns, or null when there is nothing to instantiate. Null
// features are dropped, so positions in the result can differ from those in iFeatures.
ZYLListValZYLISpecObject_var* InstanciateByList(ZYLListValZYLISpecObject_var* iFeatures,
                                                const ZYLHandler<ZYLIContainer>& iContainer) {
  if (!iFeatures || !iFeatures->Size()) return nullptr;
  ZYLFeatContainer* container = FeaturesOf(iContainer.Get());
  auto* instances = new ZYLListValZYLISpecObject_var;
  ZYLListValZYLISpecObject_var group;
  for (const ZYLISpecObject_var& feature : *iFeatures) {
    ZYLSpecObject* implementation = feature ? feature->GetSpecObject() : nullptr;
    if (!implementation) continue;
    instances->Append(ZYLISpecObject_var(implementation->Instanciate(ZYLUnicodeString(), container)));
    group.Append(feature);
    // The group holds the original features with their components at all depths, so links between
    // any of them can be moved to the instances.
    FillWholeList(feature, &group);
  }
  // Runs after all instances are made, since a feature may point at one that comes later in the
  // list.
  for (const ZYLISpecObject_var& instance : *instances) UpdateLinks(instance, &group);
  return instances;
}

void ResetByList(ZYLListValZYLISpecObject_var* iFeatures) {
  if (!iFeatures) return;
  ZYLListValZYLISpecObject_var group;
  for (const ZYLISpecObject_var& feature : *iFeatures) {
    if (!feature) continue;
    // Synchronized before its components are collected, so the group reflects the state after it.
    if (ZYLSpecObject* implementation = feature->GetSpecObject()) implementation->Synchronize();
    group.Append(feature);
    FillWholeList(feature, &group);
  }
  ZYLListValZYLISpecObject_var references;
  for (const ZYLISpecObject_var& member : group) {
    ZYLSpecObject* implementation = member ? member->GetSpecObject() : nullptr;
    if (implementation) implementation->Reset();
    // An entry is added even when there is no reference, because UpdateLinks pairs group and
    // references by position: skipping one would shift the ones that follow.
    references.Append(ZYLISpecObject_var(implementation ? implementation->GetReferencePtr() : nullptr));
  }
  // Waits until the whole group is reset, so that later resets do not act on links already
  // treated.
  for (const ZYLISpecObject_var& feature : *iFeatures) UpdateLinks(feature, &group, &references);
}

// Unwraps both interfaces and leaves the work to the feature; without a feature or an attribute it
// does nothing.
void ResetExternal(ZYLISpecObject* iFeature, ZYLISpecAttrKey* iAttribute, int iMode) {
  ZYLSpecObject* feature = iFeature ? iFeature->GetSpecObject() : nullptr;
  ZYLSpecAttribute* key = iAttribute ? iAttribute->GetSpecAttribute() : nullptr;
  if (!feature || !key) return;
  feature->ResetExternal(key, iMode);
}
