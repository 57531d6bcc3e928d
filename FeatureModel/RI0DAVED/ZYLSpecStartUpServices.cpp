/*
 * Services that create, find, copy and list startups, the features that play the part of types,
 * and that make instances from them. Most entry points turn an interface pointer into its
 * ZYLSpecObject, work on that, and hand back an interface or a list. CreateStartUpFromType builds
 * on CreateStartUp and then adds attributes read from a type description. Failed lookups and
 * refusals mostly give null or E_FAIL, many with a line on the error or links trace channel.
 */
#include "ZYLSpecStartUpServices.h"

#include "ZYLFeatContExt.h"

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLFileServices.h"
#include "ZYLHashTable.h"
#include "ZYLIAny.h"
#include "ZYLIDomain.h"
#include "ZYLISpecObject.h"
#include "ZYLITypeFactory.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecPrivateServices.h"
#include "ZYLSpecScopes.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecType.h"
#include "ZYLSpecTypeFactory.h"
#include "ZYLSpecValue.h"
#include "ZYLTrace.h"

#include <memory>
#include <string>
#include <vector>

// The file name is cut at its first dot and "NLS" is added: a file part "Parts.v1.cat" gives
// "PartsNLS" and S_OK. A name without a dot, or starting with one, is handed back whole together
// with E_FAIL, so a caller can find oName filled although the call failed. When the path cannot be
// split, oName is left untouched.
HRESULT ZYLSpecResourceName(const ZYLUnicodeString& iStorageName, ZYLUnicodeString& oName) {
  ZYLTrace& links = ZYLSpecTrace(ZYLSpecChannel::Links);
  const std::string& path = iStorageName.Std();
  // Buffers as long as the name itself: a long path cannot overflow them.
  const int size = static_cast<int>(path.size()) + 2;
  std::vector<char> folder(static_cast<size_t>(size)), file(static_cast<size_t>(size));
  if (ZYLSplitPath(path.c_str(), folder.data(), file.data(), size) != 0) return E_FAIL;
  const std::string name(file.data());
  const size_t dot = name.find('.');
  if (dot != std::string::npos && dot > 0) {
    oName = ZYLUnicodeString(name.substr(0, dot).c_str()) + ZYLUnicodeString("NLS");
    return S_OK;
  }
  links.TraPut(1, " ZYLSpecResourceFile: startup does not belong to a catalog\n");
  links.TraPut(1, "                      -> returning the document name\n");
  oName = ZYLUnicodeString(name.c_str());
  return E_FAIL;
}

// Walks from the feature to its startup, the startup's container and that container's document,
// whose storage name gives the resource name. It is the document of the startup that counts, not
// the one holding the feature. A break in the chain answers E_FAIL and leaves oName as it was.
HRESULT ZYLSpecResourceFile(const ZYLISpecObject* iFeature, ZYLUnicodeString& oName) {
  ZYLTrace& links = ZYLSpecTrace(ZYLSpecChannel::Links);
  ZYLSpecObject* feature = iFeature ? const_cast<ZYLISpecObject*>(iFeature)->GetSpecObject() : nullptr;
  ZYLSpecObject* startup = feature ? feature->GetStartUpPtr() : nullptr;
  if (!startup) {
    links.TraPut(1, " ZYLSpecResourceFile: startup could not be retrieved !\n");
    return E_FAIL;
  }
  ZYLFeatContainer* container = startup->GetFeatContainer();
  ZYLDocument* document = container ? container->GetDocument() : nullptr;
  if (!document) {
    links.TraPut(1, " ZYLSpecResourceFile: document could not be retrieved \n");
    return E_FAIL;
  }
  return ZYLSpecResourceName(document->StorageName(), oName);
}

// Instantiates the reference while the light mode of ZYLSpecObject is on, then asks the instance
// for iIID. A null answer does not prove that nothing was made: the instance may exist and lack
// that interface.
ZYLBaseUnknown* InstanciateLight(ZYLISpecObject* iReference, const ZYLUnicodeString& iName,
                                 ZYLFeatContainer* iContainer, const IID& iIID) {
  ZYLSpecObject* reference = iReference ? iReference->GetSpecObject() : nullptr;
  if (!reference) {
    ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, " InstanciateLight : wrong type \n");
    return nullptr;
  }
  ZYLSpecObject* instance = nullptr;
  {
    ZYLSpecObject::SetLightInstantiation(1);
    // The mode is a static setting, so it would affect later instantiations if it stayed on. The
    // guard turns it off at the end of the block, also when Instanciate throws, and before the
    // interface is queried.
    ZYLSpecOnExit light([] { ZYLSpecObject::SetLightInstantiation(0); });
    instance = reference->Instanciate(iName, iContainer);
  }
  void* answer = nullptr;
  if (!instance || FAILED(instance->QueryInterface(iIID, &answer))) return nullptr;
  return static_cast<ZYLBaseUnknown*>(answer);
}

namespace {
// The interface of that name of a feature, as a new reference, or null.
ZYLBaseUnknown* Answer(ZYLSpecObject* iFeature, const char* iInterfaceName) {
  void* answer = nullptr;
  if (!iFeature || !iInterfaceName || FAILED(iFeature->QueryInterface(iInterfaceName, &answer))) return nullptr;
  return static_cast<ZYLBaseUnknown*>(answer);
}

bool NoName(const char* iInterfaceName) { return !iInterfaceName || !*iInterfaceName; }

// Goes depth first, each feature ahead of its instances: A with instances B and D, where B has
// instance C, gives A, B, C, D. A feature without ZYLISpecObject is left out, but its instances
// are still visited. iFeature must not be null.
void AllInstances(ZYLSpecObject* iFeature, ZYLListVal<ZYLISpecObject_var>& ioList) {
  if (ZYLISpecObject_var feature = ZYLISpecObject_var(iFeature)) ioList.Append(feature);
  ZYLListPtrZYLSpecObject instances;
  iFeature->GetInstances(instances);
  for (ZYLSpecObject* instance : instances) AllInstances(instance, ioList);
}
}  // namespace

// The refusals all come before the creation, so after one of them the container has no new
// startup. After the creation, null means that the startup failed or does not answer
// iInterfaceName; in the second case the startup is not taken back.
ZYLBaseUnknown* CreateStartUp(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType,
                              const char* iInterfaceName, ZYLFeatContainer* iContainer,
                              const ZYLUnicodeString& iSuperTypeName, ZYLISpecObject* iSuperType) {
  ZYLTrace& error = ZYLSpecTrace(ZYLSpecChannel::Error);
  if (NoName(iInterfaceName)) {
    error.TraPut(1, "ZYLSpecServices CreateStartUp ERROR : no specified name for returned interface...\n");
    return nullptr;
  }
  if (!iContainer) {
    error.TraPut(1, "ZYLSpecServices CreateStartUp ERROR : First Spec creation failed...\n");
    return nullptr;
  }
  // A name the container's type factory already gives to a feature type.
  if (ZYLITypeFactory_var factory = ZYLITypeFactory_var(iContainer)) {
    if (ZYLITypeDefinition_var(factory->FindType(iType), ZYLAdopt)) {
      error.TraPrint(1, "ZYLSpecServices CreateStartUp WARNING: specified type (%s) is already used by an abstract Type...\n",
                     iType.ConvertToChar());
      return nullptr;
    }
  }
  // A usable iSuperType wins over iSuperTypeName, which is looked up when the first gives no
  // feature. With neither, the startup is created without a supertype; a name that is given but
  // not found is refused.
  ZYLSpecObject* super = iSuperType ? iSuperType->GetSpecObject() : nullptr;
  if (!super && !iSuperTypeName.IsEmpty()) {
    super = iContainer->LocateStartUp(iSuperTypeName);
    if (!super) {
      error.TraPrint(1, "ZYLSpecServices CreateStartUp WARNING : specified supertype (%s) has no startup associated !!\n",
                     iSuperTypeName.ConvertToChar());
      return nullptr;
    }
  }
  ZYLSpecObject* startup = ZYLSpecObject::CreateStartUp(iName, iType, iContainer, super);
  // Answer accepts a null startup, so a failed creation also ends in the warning below.
  ZYLBaseUnknown* answer = Answer(startup, iInterfaceName);
  if (!answer)
    error.TraPut(1, "ZYLSpecServices WARNING : specified interface is not bound to created ZYLSpecStartUp...\n"
                    " -> NULL result after query !\n");
  return answer;
}

namespace {
// The attribute a type's description declares on a startup (null when its
// kind declares none); see CreateStartUpFromType.
ZYLSpecAttribute* DeclareFromDescription(ZYLSpecObject* iStartUp, ZYLSpecValue* iDescription,
                                         ZYLSpecTypeFactory* iFactory) {
  const ZYLUnicodeString name = iDescription->GetAlias();
  // More than one occurrence makes a list: a tk_real with 3 occurrences is declared as tk_list
  // with element kind tk_real, one with 1 occurrence as tk_real with tk_list in the element place.
  const bool list = iDescription->GetOccurenceNbr() > 1;
  int kind = 0;
  if (FAILED(iDescription->GetTypeCode(kind))) return nullptr;
  ZYLUnicodeString typeName;
  switch (kind) {
    case tk_real:
    case tk_boolean:
    case tk_octet:
    case tk_string:
    case tk_integer:
      return list ? iStartUp->AddAttribute(name, tk_list, kind, ZYLUnicodeString(), sp_NEUTRAL)
                  : iStartUp->AddAttribute(name, kind, tk_list, ZYLUnicodeString(), sp_NEUTRAL);
    // The type must be found by name through the factory; without a factory, a name or a match,
    // nothing is declared. The tk_specobject case passes the name itself and needs no factory.
    case tk_any: {
      if (FAILED(iDescription->GetType(typeName)) || typeName.IsEmpty()) return nullptr;
      ZYLSpecType* type = iFactory ? iFactory->LocateType(typeName) : nullptr;
      if (!type) return nullptr;
      return list ? iStartUp->AddAttribute(name, tk_list, type, sp_NEUTRAL) : iStartUp->AddAttribute(name, type);
    }
    case tk_specobject:
      if (FAILED(iDescription->GetType(typeName)) || typeName.IsEmpty()) return nullptr;
      return list ? iStartUp->AddAttribute(name, tk_list, tk_specobject, typeName, sp_NEUTRAL)
                  : iStartUp->AddAttribute(name, tk_specobject, tk_list, typeName, sp_NEUTRAL);
    default:
      return nullptr;
  }
}
}  // namespace

// Creates the startup, then declares on it what the given type and its supertypes describe, with
// domains and values. If the definition is null or not a ZYLSpecType, the startup is still
// returned, but without these attributes and without a template.
ZYLBaseUnknown* CreateStartUpFromType(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType,
                                      ZYLITypeDefinition* iTypeDefinition, const char* iInterfaceName,
                                      ZYLFeatContainer* iContainer, const ZYLUnicodeString& iSuperTypeName,
                                      ZYLISpecObject* iSuperType) {
  ZYLBaseUnknown* answer = CreateStartUp(iName, iType, iInterfaceName, iContainer, iSuperTypeName, iSuperType);
  if (!answer || !iTypeDefinition) return answer;
  // The answer is an interface of the caller's choice, so the startup itself is found again by its
  // type.
  ZYLSpecObject* startup = iContainer->LocateStartUp(iType);
  auto* given = dynamic_cast<ZYLSpecType*>(iTypeDefinition->GetImpl(0));
  if (!startup || !given) return answer;
  // The chain from the given type to the root type (bounded: a type cannot
  // be its own supertype, but a chain read from outside is not trusted).
  std::vector<ZYLSpecType*> chain;
  constexpr size_t kLongestChain = 10000;
  for (ZYLSpecType* t = given; t && chain.size() < kLongestChain; t = t->GetSuperTypePtr()) chain.push_back(t);
  ZYLSpecTypeFactory* factory = ZYLSpecTypeFactory::Of(iContainer);
  // The chain was collected from the given type upwards and is read backwards: for C under B under
  // A it holds C, B, A, and attributes are declared for A, then B, then C. Inherited attributes
  // thus come before those of the type itself.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    ZYLHashTable* descriptions = (*it)->GetAttributes();
    if (!descriptions) continue;
    int position = 0;
    // Next moves position forward and ends the loop with null, so position must start at 0 for
    // each table.
    while (void* item = descriptions->Next(&position)) {
      auto* description = static_cast<ZYLSpecValue*>(item);
      ZYLSpecAttribute* attribute = DeclareFromDescription(startup, description, factory);
      // A description that declares nothing is skipped and the others go on.
      if (!attribute) continue;
      ZYLBaseUnknown* domain = description->GetDomain();
      attribute->SetDomain(domain);
      // GetDomain hands over a reference, given back here once the attribute has received the
      // domain.
      if (domain) domain->Release();
      ZYLIAny_var value(attribute);
      // Runs once per occurrence, so three times for a list of 3, and not at all when the
      // attribute does not answer ZYLIAny. The target pointer is taken afresh from the handler
      // each time.
      for (int i = 0; value && i < description->GetOccurenceNbr(); ++i) {
        ZYLIAny* target = value.Get();
        description->Get(target);
      }
    }
  }
  startup->SetTemplate(given);
  return answer;
}

// Makes a startup in the container of the source, without a supertype, and declares on it the
// attributes the source lists, with their kind, type name, quality and access. Values are not
// copied, unlike in DuplicateStartUp.
ZYLBaseUnknown* CreateStartUpFromSpec(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType,
                                      const char* iInterfaceName, ZYLISpecObject* iSource) {
  ZYLTrace& error = ZYLSpecTrace(ZYLSpecChannel::Error);
  if (NoName(iInterfaceName)) {
    error.TraPut(1, "ZYLSpecServices CreateStartUpFromSpec ERROR : no specified name for returned interface...\n");
    return nullptr;
  }
  ZYLSpecObject* source = iSource ? iSource->GetSpecObject() : nullptr;
  if (!source || !source->GetFeatContainer()) {
    error.TraPut(1, "ZYLSpecServices CreateStartUpFromSpec ERROR : no specified spec ...\n");
    return nullptr;
  }
  ZYLSpecObject* startup = ZYLSpecObject::CreateStartUp(iName, iType, source->GetFeatContainer(), nullptr);
  ZYLListPtrZYLSpecAttribute keys;
  source->ListAttrKeys(keys);
  for (ZYLSpecAttribute* key : keys)
    startup->AddAttribute(key->GetName(), key->GetType(), key->GetListType(), key->GetTypeName(),
                          key->GetDefaultQuality(), key->GetAccess());
  ZYLBaseUnknown* answer = Answer(startup, iInterfaceName);
  if (!answer)
    error.TraPut(1, "ZYLSpecServices CreateStartUpFromSpec WARNING : specified interface is not bound to created "
                    "ZYLSpecStartUp...\n NULL resultspec after query !\n");
  return answer;
}

// Searches from near to far: the container itself, its mirror containers, then the catalogs if the
// container has that extension; the first match wins. Only the type is used, the name argument
// being ignored. Answer turns a failed search into null.
ZYLBaseUnknown* FindStartUp(const char* iInterfaceName, const ZYLUnicodeString&, const ZYLUnicodeString& iType,
                            ZYLFeatContainer* iContainer) {
  if (!iContainer) return nullptr;
  // Comes before the lookups, so that they do not search a container still to be loaded.
  iContainer->EnsureLoaded();
  ZYLSpecObject* startup = iContainer->LocateStartUp(iType);
  if (!startup) startup = iContainer->FindInMirrorContainers(iType.ConvertToChar());
  if (!startup)
    if (ZYLFeatContExt* catalogs = ZYLFeatContExt::Of(iContainer)) startup = catalogs->FindInCatalog(iType);
  return Answer(startup, iInterfaceName);
}

// Looks in the catalogs by name and ignores the type argument, the reverse of FindStartUp. It does
// not search the container itself.
ZYLBaseUnknown* FindEarlyInstance(const char* iInterfaceName, const ZYLUnicodeString& iName, const ZYLUnicodeString&,
                                  ZYLFeatContainer* iContainer) {
  ZYLFeatContExt* catalogs = iContainer ? ZYLFeatContExt::Of(iContainer) : nullptr;
  return Answer(catalogs ? catalogs->FindEarlyInCatalog(iName) : nullptr, iInterfaceName);
}

// The caller owns the list, which is empty rather than null when nothing was made. The unique_ptr
// frees it if an Append throws.
ZYLListValZYLBaseUnknown_var* InstanciateBrokens(ZYLISpecObject* iFeature) {
  ZYLListPtrZYLSpecObject made;
  InstanciateBrokens_rec(iFeature ? iFeature->GetSpecObject() : nullptr, &made);
  auto list = std::make_unique<ZYLListValZYLBaseUnknown_var>();
  for (ZYLSpecObject* replacement : made)
    if (replacement) list->Append(ZYLBaseUnknown_var(replacement));
  return list.release();
}

ZYLISpecObject_var DuplicateStartUp(ZYLISpecObject* iFeature, ZYLFeatContainer* iContainer,
                                    const ZYLUnicodeString& iNewType) {
  ZYLTrace& error = ZYLSpecTrace(ZYLSpecChannel::Error);
  ZYLSpecObject* feature = iFeature ? iFeature->GetSpecObject() : nullptr;
  ZYLSpecObject* startup = feature ? feature->GetStartUpPtr() : nullptr;
  if (!startup) return ZYLISpecObject_var();
  // An instance is accepted with a warning: its startup is copied, not the instance with its own
  // values.
  if (startup != feature) error.TraPut(1, "ZYLSpecServices DuplicateStartUp Warning : Obj is not a startup !\n");
  // Without a new type the copy keeps the type name of the startup, so it is refused by a
  // container that already has a startup of that type, such as the startup's own.
  const ZYLUnicodeString type = iNewType.IsEmpty() ? startup->GetTypeName() : iNewType;
  if (!iContainer) {
    error.TraPut(1, "ZYLSpecServices DuplicateStartUp Error : featplug not found !\n");
    return ZYLISpecObject_var();
  }
  if (iContainer->LocateStartUp(type)) {
    error.TraPrint(1, "ZYLSpecServices DuplicateStartUp Error :  a startup of type: %s already exists !\n",
                   type.ConvertToChar());
    return ZYLISpecObject_var();
  }
  ZYLSpecObject* copy = ZYLSpecObject::CreateStartUp(startup->GetName(), type, iContainer, startup->GetSuperTypePtr());
  for (ZYLSpecAttribute* source : startup->GetOwnAttributes()) {
    // Private attributes are neither declared on the copy nor given a value.
    if (source->GetAccess() == sp_PRIVATE) continue;
    // The copy has the same supertype and may already know the key through it; adding the
    // attribute again is then avoided and just the value is set.
    ZYLSpecAttribute* target = copy->GetAttrKeyPtr(source->GetNameKey());
    if (!target)
      target = copy->AddAttribute(source->GetName(), source->GetType(), source->GetListType(), source->GetTypeName(),
                                  source->GetDefaultQuality());
    // Unset attributes are declared but stay unset on the copy.
    if (target && startup->TestAttributeValue(source)) target->SetValue(source);
  }
  return ZYLISpecObject_var(copy);
}

void ZYLSpecChangeStartUp(ZYLISpecObject_var& ioInstance, ZYLISpecObject* iNewStartUp) {
  ZYLSpecObject* instance = ioInstance ? ioInstance->GetSpecObject() : nullptr;
  ZYLSpecObject* startup = iNewStartUp ? iNewStartUp->GetSpecObject() : nullptr;
  if (!instance || !startup) return;
  if (instance == startup) {
    ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, "ZYLSpecServices ZYLSpecChangeStartUp Error : Obj is a startup !\n");
    return;
  }
  // Already attached to that startup: the instance keeps its state and is not dissynchronized.
  if (instance->GetStartUpPtr() == startup) return;
  // Runs while the instance still has its old startup; after the next line it would work against
  // the new one.
  instance->Dissynchronize();
  instance->SetStartUpAfterLoad(startup);
}

// The list starts with the feature itself and goes down through instances of instances. The caller
// deletes it; null means that no feature was given.
ZYLListVal<ZYLISpecObject_var>* ZYLSpecListAllInstances(ZYLISpecObject* iFeature) {
  ZYLSpecObject* feature = iFeature ? iFeature->GetSpecObject() : nullptr;
  if (!feature) return nullptr;
  auto* list = new ZYLListVal<ZYLISpecObject_var>;
  AllInstances(feature, *list);
  return list;
}

// Counts what GetInstances gives for this feature, without going deeper or counting the feature:
// for A with instances B and D, and C under B, it answers 2 where ZYLSpecListAllInstances lists 4.
int GetNumberOfInstances(ZYLISpecObject* iFeature) {
  ZYLSpecObject* feature = iFeature ? iFeature->GetSpecObject() : nullptr;
  if (!feature) return 0;
  ZYLListPtrZYLSpecObject instances;
  feature->GetInstances(instances);
  return instances.Size();
}

ZYLListVal<ZYLISpecObject_var>* ZYLSpecListSubTypes(ZYLISpecObject* iStartUp) {
  ZYLSpecObject* startup = iStartUp ? iStartUp->GetSpecObject() : nullptr;
  if (!startup) return nullptr;
  ZYLListPtrZYLSpecObject subTypes;
  startup->GetSubStartUps(subTypes);
  // No subtypes gives null, not an empty list, so callers must test before they iterate or delete.
  if (subTypes.Size() == 0) return nullptr;
  auto* list = new ZYLListVal<ZYLISpecObject_var>;
  for (ZYLSpecObject* s : subTypes)
    if (ZYLISpecObject_var handler = ZYLISpecObject_var(s)) list->Append(handler);
  return list;
}
