/*
 * Makes a feature a step in the tree of linkable objects, with its father above as "..", its
 * container as "FeatCont" and its attributes below under their own names. An object held by an
 * attribute can also be named straight from the feature: GetName and GetObjectFromNameOnly pass
 * the question on to the ZYLITechnoLinkable of its attributes until one answers. ListNamedObjects
 * stays one level deep and returns the father, the container and the attributes. The attribute
 * list is fetched afresh on each request.
 */
#include "ZYLDictionary.h"
#include "ZYLFeatContainer.h"
#include "ZYLISpecAttribute.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTechnoExtensions.h"
#include "ZYLTechnoPaths.h"
#include "ZYLTechnoTrace.h"

#include <memory>

ZYLImplementClass(ZYLSpecObjectTechnoExt, ZYLTechnoRootExt, ZYLDataExtension, "ZYLSpecObject", "VuzuzeDadarOrurivi");
ZYLBindInterface(ZYLITechnoLinkable, ZYLSpecObjectTechnoExt);

namespace {
constexpr const char* kContainerStep = "FeatCont";

ZYLBaseUnknown* ContainerOf(const ZYLISpecObject_var& iFeature) {
  ZYLSpecObject* data = iFeature ? iFeature->GetSpecObject() : nullptr;
  return data ? data->GetFeatContainer() : nullptr;
}

// Attributes whose values are external objects are not asked for names.
bool HoldsExternals(const ZYLISpecAttribute_var& iAttribute) {
  const int kind = iAttribute->GetType();
  return kind == tk_external || (kind == tk_list && iAttribute->GetListType() == tk_external);
}

std::unique_ptr<ZYLListValZYLBaseUnknown_var> AttributesOf(const ZYLISpecObject_var& iFeature) {
  // The caller of ListAttributes owns the list, and unique_ptr deletes it on every way out of a
  // method. Callers test for null, which stands for no feature or no list.
  return std::unique_ptr<ZYLListValZYLBaseUnknown_var>(iFeature ? iFeature->ListAttributes() : nullptr);
}
}  // namespace

ZYLSpecObjectTechnoExt::ZYLSpecObjectTechnoExt() : _protocolName("default") {}

ZYLSpecObjectTechnoExt::~ZYLSpecObjectTechnoExt() {
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n ZYLSpecObjectTechnoExt::~ZYLSpecObjectTechnoExt()");
}

ZYLBaseUnknown* ZYLSpecObjectTechnoExt::GetPreferedSon(const IID& iIID) {
  const ZYLISpecObject_var feature(GetImpl(0));
  if (!feature) return nullptr;
  const ZYLISpecObject_var father(feature->GetFather(), ZYLAdopt);
  // A father takes precedence; the container is the step up only for a feature without one.
  if (father) return ZYLTechnoQuery(father.Get(), iIID);
  return ZYLTechnoQuery(ContainerOf(feature), iIID);
}

ZYLBaseUnknown* ZYLSpecObjectTechnoExt::GetPreferedSon(const char* iIntfName) {
  const IID* iid = ZYLTechnoIidOf(iIntfName);
  return iid ? GetPreferedSon(*iid) : nullptr;
}

ZYLBaseUnknown* ZYLSpecObjectTechnoExt::GetPreferedFather(const IID& iIID) {
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLSpecObjectTechnoExt::GetPreferedFather de  %s ",
                      ObjectClass());
  return GetPreferedSon(iIID);
}

ZYLBaseUnknown* ZYLSpecObjectTechnoExt::GetPreferedFather(const char* iIntfName) {
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLSpecObjectTechnoExt::GetPreferedFather de  %s ",
                      ObjectClass());
  return GetPreferedSon(iIntfName);
}

void ZYLSpecObjectTechnoExt::GetName(ZYLBaseUnknown* iObject, ZYLUnicodeString& oName) {
  oName = ZYLUnicodeString();
  if (!iObject) {
    ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLSpecObjectTechnoExt::GetName, argument NULL");
    return;
  }
  const ZYLISpecObject_var feature(GetImpl(0));
  if (!feature) return;
  ZYLBaseUnknown* impl = iObject->GetImpl(0);
  const ZYLISpecObject_var father(feature->GetFather(), ZYLAdopt);
  ZYLBaseUnknown* container = ContainerOf(feature);
  auto* attribute = dynamic_cast<ZYLSpecAttribute*>(impl);
  if (father && ZYLTechnoSameObject(father.Get(), iObject)) {
    oName = ZYLUnicodeString("..");
  } else if (container && container->GetImpl(0) == impl) {
    oName = ZYLUnicodeString(kContainerStep);
  } else if (attribute && impl->IsAKindOf("ZYLSpecAttribute") && attribute->GetOwner() &&
             attribute->GetOwner()->GetImpl(0) == GetImpl(0)) {
    // An attribute gets its own name only if this feature owns it; one of another feature falls
    // through to the search below.
    oName = attribute->GetName();
  } else if (const auto attributes = AttributesOf(feature)) {
    for (const ZYLBaseUnknown_var& item : *attributes) {
      const ZYLISpecAttribute_var held(item.Get());
      // A single external would come back as the fixed step "External", which does not tell which
      // attribute holds it.
      if (!held || HoldsExternals(held)) continue;
      const ZYLITechnoLinkable_var linkable(item.Get());
      if (!linkable) continue;
      // The attribute's GetName clears oName before it looks, so an object it does not know leaves
      // the name empty and the loop goes on. The first attribute with a name for the object wins.
      linkable->GetName(iObject, oName);
      if (!oName.IsEmpty()) break;
    }
  }
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n <- ZYLSpecObjectTechnoExt::GetName , nom:  %s ",
                      oName.ConvertToChar());
}

int ZYLSpecObjectTechnoExt::ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const IID& iIID) {
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLSpecObjectTechnoExt::ListNamedObjects de  %s ",
                      ObjectClass());
  const ZYLISpecObject_var feature(GetImpl(0));
  int count = 0;
  const auto add = [&](ZYLBaseUnknown* iObject) {
    if (ZYLBaseUnknown* queried = ZYLTechnoQuery(iObject, iIID)) {
      oList.Append(queried);
      ++count;
    }
  };
  if (feature) {
    const ZYLISpecObject_var father(feature->GetFather(), ZYLAdopt);
    add(father.Get());
    add(ContainerOf(feature));
    // Attributes that hold externals are listed too, for the filter applies only to name lookups.
    // A feature with a father, a container and five attributes that all answer iIID gives 7.
    if (const auto attributes = AttributesOf(feature))
      for (const ZYLBaseUnknown_var& item : *attributes) add(item.Get());
  }
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n <- ZYLSpecObjectTechnoExt::ListNamedObjects de  %d ", count);
  return count;
}

int ZYLSpecObjectTechnoExt::ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const char* iIntfName) {
  const IID* iid = ZYLTechnoIidOf(iIntfName);
  return iid ? ListNamedObjects(oList, *iid) : 0;
}

ZYLBaseUnknown* ZYLSpecObjectTechnoExt::GetObjectFromNameOnly(const ZYLUnicodeString& iName, const IID& iIID) {
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLSpecObjectTechnoExt::GetObjectFromNameOnly de %s",
                      ObjectClass());
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n ->                     on cherche objet associe a  %s ",
                      iName.ConvertToChar());
  const ZYLISpecObject_var feature(GetImpl(0));
  if (!feature) return nullptr;
  // This has to come before the attributes, because an attribute resolves ".." to its own owner. A
  // feature without a father reaches its container by "FeatCont", not by this step.
  if (iName == ZYLUnicodeString("..")) {
    const ZYLISpecObject_var father(feature->GetFather(), ZYLAdopt);
    return ZYLTechnoQuery(father.Get(), iIID);
  }
  if (iName == ZYLUnicodeString(kContainerStep)) return ZYLTechnoQuery(ContainerOf(feature), iIID);
  const auto attributes = AttributesOf(feature);
  if (!attributes) return nullptr;
  for (const ZYLBaseUnknown_var& item : *attributes) {
    const ZYLISpecAttribute_var attribute(item.Get());
    if (!attribute) continue;
    // A matching attribute ends the search, even if it does not answer iIID.
    if (attribute->GetName() == iName) return ZYLTechnoQuery(item.Get(), iIID);
    if (HoldsExternals(attribute)) continue;
    const ZYLITechnoLinkable_var linkable(item.Get());
    if (!linkable) continue;
    // A null answer moves on to the next attribute. Order counts: if the first attribute holds a
    // feature named B and the second is itself called B, looking up B returns the held feature
    // when it answers iIID.
    if (ZYLBaseUnknown* found = linkable->GetObjectFromNameOnly(iName, iIID)) return found;
  }
  return nullptr;
}

ZYLBaseUnknown* ZYLSpecObjectTechnoExt::GetObjectFromNameOnly(const ZYLUnicodeString& iName, const char* iIntfName) {
  const IID* iid = ZYLTechnoIidOf(iIntfName);
  return iid ? GetObjectFromNameOnly(iName, *iid) : nullptr;
}
