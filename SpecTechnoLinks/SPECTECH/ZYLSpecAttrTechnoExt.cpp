/*
 * Makes an attribute a step in the tree of linkable objects: its owner lies above it as "..", and
 * the objects its value holds lie below it. VisitHeld is the common walk over a held feature,
 * component, external object or list of features, and passes each object with its step name.
 * GetName compares the object, GetObjectFromNameOnly compares the name, and ListNamedObjects takes
 * the objects that answer the interface. Because both lookups draw names from the same walk, they
 * agree on what a held object is called.
 */
#include "ZYLDictionary.h"
#include "ZYLISpecAttribute.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTechnoExtensions.h"
#include "ZYLTechnoPaths.h"
#include "ZYLTechnoTrace.h"

ZYLImplementClass(ZYLSpecAttrTechnoExt, ZYLTechnoRootExt, ZYLDataExtension, "ZYLSpecAttribute", "VuzuzeDadarOrurivi");
ZYLBindInterface(ZYLITechnoLinkable, ZYLSpecAttrTechnoExt);

namespace {
// An external object is known by this fixed step instead of a name of its own, in both directions.
constexpr const char* kExternalStep = "External";
// How the external object of a value is bound when it is named.
constexpr int kExternalFlavour = 2;

bool HoldsFeatures(int iKind) { return iKind == tk_specobject || iKind == tk_component; }

// Calls iVisit (object, name) for each object the attribute's value holds,
// until it answers true; the objects are counted for the visit only.
template <class Visit>
void VisitHeld(ZYLBaseUnknown* iAttribute, Visit&& iVisit) {
  const ZYLISpecAttribute_var attribute(iAttribute);
  // An attribute without a value stops here, before its type is looked at, so nothing is visited.
  if (!attribute || !attribute->TestAttributeValue()) return;
  const int kind = attribute->GetType();
  if (HoldsFeatures(kind)) {
    // Index 0 reads the value of an attribute that is not a list; list elements start at 1.
    const ZYLISpecObject_var held(attribute->GetSpecObject(0), ZYLAdopt);
    if (held) iVisit(static_cast<ZYLBaseUnknown*>(held.Get()), held->GetName());
  } else if (kind == tk_external) {
    const ZYLBaseUnknown_var held = attribute->GetExternalObject(kExternalFlavour);
    if (held) iVisit(held.Get(), ZYLUnicodeString(kExternalStep));
  } else if (kind == tk_list && HoldsFeatures(attribute->GetListType())) {
    const int size = attribute->GetListSize();
    for (int i = 1; i <= size; ++i) {
      const ZYLISpecObject_var held(attribute->GetSpecObject(i), ZYLAdopt);
      // An empty element is skipped without ending the walk. The visitor's answer matters only in
      // this loop, since the other branches hold one object at most.
      if (held && iVisit(static_cast<ZYLBaseUnknown*>(held.Get()), held->GetName())) return;
    }
  }
}
}  // namespace

ZYLSpecAttrTechnoExt::ZYLSpecAttrTechnoExt() : _protocolName("default") {}

ZYLSpecAttrTechnoExt::~ZYLSpecAttrTechnoExt() {
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n ZYLSpecAttrTechnoExt::~ZYLSpecAttrTechnoExt()");
}

ZYLBaseUnknown* ZYLSpecAttrTechnoExt::GetPreferedSon(const IID& iIID) {
  const ZYLISpecAttribute_var attribute(GetImpl(0));
  if (!attribute) return nullptr;
  const ZYLISpecObject_var owner(attribute->GetOwner(), ZYLAdopt);
  return ZYLTechnoQuery(owner.Get(), iIID);
}

ZYLBaseUnknown* ZYLSpecAttrTechnoExt::GetPreferedSon(const char* iIntfName) {
  const IID* iid = ZYLTechnoIidOf(iIntfName);
  return iid ? GetPreferedSon(*iid) : nullptr;
}

ZYLBaseUnknown* ZYLSpecAttrTechnoExt::GetPreferedFather(const IID& iIID) {
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLSpecAttrTechnoExt::GetPreferedFather de  %s ",
                      ObjectClass());
  return GetPreferedSon(iIID);
}

ZYLBaseUnknown* ZYLSpecAttrTechnoExt::GetPreferedFather(const char* iIntfName) {
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLSpecAttrTechnoExt::GetPreferedFather de  %s ",
                      ObjectClass());
  return GetPreferedSon(iIntfName);
}

void ZYLSpecAttrTechnoExt::GetName(ZYLBaseUnknown* iObject, ZYLUnicodeString& oName) {
  oName = ZYLUnicodeString();
  if (!iObject) {
    ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLSpecAttrTechnoExt::GetName, argument NULL");
    return;
  }
  const ZYLISpecAttribute_var attribute(GetImpl(0));
  if (!attribute) return;
  const ZYLISpecObject_var owner(attribute->GetOwner(), ZYLAdopt);
  // The owner is tested first, so an object that is both owner and value is named "..".
  if (owner && ZYLTechnoSameObject(owner.Get(), iObject)) {
    oName = ZYLUnicodeString("..");
  } else {
    VisitHeld(GetImpl(0), [&](ZYLBaseUnknown* iHeld, const ZYLUnicodeString& iName) {
      // With a list of A, B and C and B sought, A answers false, B sets the name and answers true,
      // and C is not visited. If nothing matches, oName stays empty.
      if (!ZYLTechnoSameObject(iHeld, iObject)) return false;
      oName = iName;
      return true;
    });
  }
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n <- ZYLSpecAttrTechnoExt::GetName , nom:  %s ",
                      oName.ConvertToChar());
}

int ZYLSpecAttrTechnoExt::ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const IID& iIID) {
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLSpecAttrTechnoExt::ListNamedObjects de  %s ",
                      ObjectClass());
  int count = 0;
  const auto add = [&](ZYLBaseUnknown* iObject) {
    // An object enters the list and the count together, and only if it answers iIID, so the count
    // equals the entries added.
    if (ZYLBaseUnknown* queried = ZYLTechnoQuery(iObject, iIID)) {
      oList.Append(queried);
      ++count;
    }
  };
  const ZYLISpecAttribute_var attribute(GetImpl(0));
  if (attribute) {
    const ZYLISpecObject_var owner(attribute->GetOwner(), ZYLAdopt);
    add(owner.Get());
    VisitHeld(GetImpl(0), [&](ZYLBaseUnknown* iHeld, const ZYLUnicodeString&) {
      add(iHeld);
      return false;
    });
    // A list of external objects is listed, none of its elements named.
    auto* key = dynamic_cast<ZYLSpecAttribute*>(GetImpl(0));
    ZYLSpecObject* holder = owner ? owner->GetSpecObject() : nullptr;
    // VisitHeld has no branch for lists of externals, so these elements are not added twice. They
    // are read through the owner's data object with the attribute as key, which is why both
    // pointers must be non-null.
    if (key && holder && attribute->TestAttributeValue() && attribute->GetType() == tk_list &&
        attribute->GetListType() == tk_external) {
      const int size = attribute->GetListSize();
      for (int i = 1; i <= size; ++i) add(holder->GetExternalObject(key, kExternalFlavour, i).Get());
    }
  }
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n <- ZYLSpecAttrTechnoExt::ListNamedObjects de  %d ", count);
  return count;
}

int ZYLSpecAttrTechnoExt::ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const char* iIntfName) {
  const IID* iid = ZYLTechnoIidOf(iIntfName);
  return iid ? ListNamedObjects(oList, *iid) : 0;
}

ZYLBaseUnknown* ZYLSpecAttrTechnoExt::GetObjectFromNameOnly(const ZYLUnicodeString& iName, const IID& iIID) {
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLSpecAttrTechnoExt::GetObjectFromNameOnly de  %s ",
                      ObjectClass());
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n ->                      on cherche objet associe a %s ",
                      iName.ConvertToChar());
  if (iName == ZYLUnicodeString("..")) return GetPreferedSon(iIID);
  ZYLBaseUnknown* found = nullptr;
  VisitHeld(GetImpl(0), [&](ZYLBaseUnknown* iHeld, const ZYLUnicodeString& iHeldName) {
    if (!(iHeldName == iName)) return false;
    // The query has to happen inside the visit, while the held object is still referenced. The
    // first object with the name ends the search even if it lacks the interface, and the result is
    // then null.
    found = ZYLTechnoQuery(iHeld, iIID);
    return true;
  });
  return found;
}

ZYLBaseUnknown* ZYLSpecAttrTechnoExt::GetObjectFromNameOnly(const ZYLUnicodeString& iName, const char* iIntfName) {
  const IID* iid = ZYLTechnoIidOf(iIntfName);
  return iid ? GetObjectFromNameOnly(iName, *iid) : nullptr;
}
