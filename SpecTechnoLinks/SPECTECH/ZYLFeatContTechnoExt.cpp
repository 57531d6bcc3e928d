/*
 * Places a feature container in a tree of linkable objects, between the file of its document above
 * and its features below. Moving up yields an object made from the document's storage name, and
 * the step to it is written ".."; a feature is a step down under its own name. GetName turns an
 * object into such a step and GetObjectFromNameOnly turns a step back into an object, for features
 * by way of ListNamedObjects. The overloads that take an interface name end in the IID versions
 * once the name is converted.
 */
#include "ZYLDictionary.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIFeatPlug.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTechnoExtensions.h"
#include "ZYLTechnoFile.h"
#include "ZYLTechnoPaths.h"
#include "ZYLTechnoTrace.h"

ZYLImplementClass(ZYLFeatContTechnoExt, ZYLTechnoRootExt, ZYLDataExtension, "ZYLFeatCont", "VuzuzeDadarOrurivi");
ZYLBindInterface(ZYLITechnoLinkable, ZYLFeatContTechnoExt);

namespace {
// The features of a container (its table of features by number).
ZYLFeatContainer* FeaturesOf(ZYLBaseUnknown* iContainer) {
  // The interface query leaves plug null when the object does not offer ZYLIFeatPlug, and the
  // result is then null.
  ZYLIFeatPlug_var plug(iContainer);
  return plug ? plug->GetFeatContainer() : nullptr;
}
}  // namespace

ZYLFeatContTechnoExt::ZYLFeatContTechnoExt() : _protocolName("default") {}

ZYLFeatContTechnoExt::~ZYLFeatContTechnoExt() {
  ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n ZYLFeatContTechnoExt::~ZYLFeatContTechnoExt()");
}

ZYLBaseUnknown* ZYLFeatContTechnoExt::GetPreferedSon(const IID& iIID) {
  ZYLDocument* document = ZYLDocument::GetDocumentOfContainer(GetImpl(0));
  if (!document) return nullptr;
  return CreateTechnoFile(ZYLString(document->StorageName().Std()), iIID);
}

ZYLBaseUnknown* ZYLFeatContTechnoExt::GetPreferedSon(const char* iIntfName) {
  const IID* iid = ZYLTechnoIidOf(iIntfName);
  return iid ? GetPreferedSon(*iid) : nullptr;
}

ZYLBaseUnknown* ZYLFeatContTechnoExt::GetPreferedFather(const IID& iIID) {
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLFeatContTechnoExt::GetPreferedFather de  %s ",
                      ObjectClass());
  return GetPreferedSon(iIID);
}

ZYLBaseUnknown* ZYLFeatContTechnoExt::GetPreferedFather(const char* iIntfName) {
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLFeatContTechnoExt::GetPreferedFather de  %s ",
                      ObjectClass());
  return GetPreferedSon(iIntfName);
}

void ZYLFeatContTechnoExt::GetName(ZYLBaseUnknown* iObject, ZYLUnicodeString& oName) {
  oName = ZYLUnicodeString();
  if (!iObject) {
    ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLFeatContTechnoExt::GetName, argument NULL");
    return;
  }
  if (ZYLDocument::GetDocumentOfContainer(GetImpl(0))) {
    // GetPreferedSon hands over a reference, so the smart pointer adopts it and releases it at the
    // end of this block.
    const ZYLBaseUnknown_var above(GetPreferedSon(IID_ZYLITechnoLinkable), ZYLAdopt);
    if (ZYLTechnoSameObject(above.Get(), iObject)) oName = ZYLUnicodeString("..");
  }
  const ZYLISpecObject_var feature(iObject);
  if (!feature) return;
  ZYLSpecObject* data = feature->GetSpecObject();
  ZYLFeatContainer* container = data ? data->GetFeatContainer() : nullptr;
  // Both sides are compared through GetImpl(0), because one object can be reached by several
  // interface pointers. A feature of another container gets no name here.
  if (container && container->GetImpl(0) == GetImpl(0)) oName = feature->GetName();
}

// Appends to oList without clearing it and returns how many objects this call added. The file
// comes first, then the features; with a file and three features of which two answer iIID, the
// result is 3.
int ZYLFeatContTechnoExt::ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const IID& iIID) {
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLMOTechnoRootContExt::ListNamedObjects de  %s ",
                      ObjectClass());
  int count = 0;
  if (ZYLDocument* document = ZYLDocument::GetDocumentOfContainer(GetImpl(0)))
    if (ZYLBaseUnknown* file = CreateTechnoFile(ZYLString(document->StorageName().Std()), iIID)) {
      oList.Append(file);
      ++count;
    }
  ZYLMetaClass* meta = ZYLTechnoMetaOf(iIID);
  ZYLFeatContainer* features = FeaturesOf(GetImpl(0));
  // An IID without a metaclass skips the features, but a file already appended stays in the count.
  if (meta && features) {
    // The container's members are its features, each queried for the
    // interface.
    for (ZYLSpecObject* feature : features->GetInstanceList(1)) {
      ZYLBaseUnknown* member = ZYLTechnoQuery(feature, iIID);
      if (!member) continue;
      oList.Append(member);
      ++count;
    }
    ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n <- ZYLMOTechnoRootContExt::ListNamedObjects de  %d ", count);
  }
  return count;
}

int ZYLFeatContTechnoExt::ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const char* iIntfName) {
  const IID* iid = ZYLTechnoIidOf(iIntfName);
  return iid ? ListNamedObjects(oList, *iid) : 0;
}

ZYLBaseUnknown* ZYLFeatContTechnoExt::GetObjectFromNameOnly(const ZYLUnicodeString& iName, const IID& iIID) {
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLFeatContTechnoExt::GetObjectFromNameOnly de  %s ",
                      ObjectClass());
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n ->                      on cherche objet associe a %s ",
                      iName.ConvertToChar());
  if (iName == ZYLUnicodeString("..")) return GetPreferedSon(iIID);
  ZYLListPtrZYLBaseUnknown named;
  // Only objects that answer iIID enter the list, so a feature with the right name but without
  // that interface cannot be found.
  const int count = ListNamedObjects(named, iIID);
  return TakeNamed(named, count, iName);
}

ZYLBaseUnknown* ZYLFeatContTechnoExt::GetObjectFromNameOnly(const ZYLUnicodeString& iName, const char* iIntfName) {
  const IID* iid = ZYLTechnoIidOf(iIntfName);
  return iid ? GetObjectFromNameOnly(iName, *iid) : nullptr;
}
