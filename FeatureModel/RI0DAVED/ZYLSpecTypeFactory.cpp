/*
 * Keeps a dictionary of types by name that starts with the basic ones and grows through
 * CreateType. The form taking a supertype name resolves it and passes on to the form taking a
 * pointer, which has the type made by the chosen container's factory but enters it in this
 * factory's dictionary, so _made and _types can differ. Creation and lookup by FindType first go
 * through EnsureContainerLoaded. Live factories are counted across the process to tell when the
 * basic types are reset.
 */
#include "ZYLSpecTypeFactory.h"

#include "ZYLHashTable.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLITypeFactory.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecType.h"

#include <algorithm>
#include <string>

ZYLImplementClass(ZYLSpecTypeFactory, ZYLExtensionAdapter, ZYLDataExtension, "ZYLFeatCont", "FeatureModeler");
ZYLBindInterface(ZYLITypeFactory, ZYLSpecTypeFactory);
// Feature containers are made directly by their class as well.
[[maybe_unused]] static const HRESULT zylTypeFactoryOfFeatContainer =
    ZYLSpecTypeFactory::MetaObject()->SetExtensionOf("ZYLFeatContainer");

namespace {

ZYLTrace& SpecTypeFactoryErrors() { return ZYLSpecTrace(ZYLSpecChannel::Error); }

constexpr int kTypeBuckets = 10;

// Shared by the factories of the process; _basic is set again by each constructor and keeps its
// last value once they are gone.
struct FactoryCounts {
  int _live = 0;
  int _basic = 0;
};
FactoryCounts& Counts() {
  static FactoryCounts counts;
  return counts;
}

// The interface of a type, as a counted reference (null when none).
ZYLITypeDefinition* Definition(ZYLSpecType* iType) {
  void* answer = nullptr;
  if (!iType || FAILED(iType->QueryInterface(IID_ZYLITypeDefinition, &answer))) return nullptr;
  return static_cast<ZYLITypeDefinition*>(answer);
}

}  // namespace

ZYLSpecTypeFactory::ZYLSpecTypeFactory() : _types(new ZYLHashDico(kTypeBuckets)) {
  ZYLSpecType::AddBasicTypes(*_types);
  ++Counts()._live;
  Counts()._basic = _types->Size();
}

ZYLSpecTypeFactory::~ZYLSpecTypeFactory() {
  --Counts()._live;
  // The count is lowered first: of two live factories, the first to go passes 1 and the basic
  // types stay, the second passes 0 and they are reset.
  ZYLSpecType::RemoveBasicTypes(*_types, Counts()._live > 0);
  // The dictionary detached: the types removed do not look for their entry.
  ZYLHashDico* types = _types;
  _types = nullptr;
  std::vector<ZYLSpecType*> entries;
  int position = 0;
  void* value = nullptr;
  while (types->Next(&position, nullptr, &value)) entries.push_back(static_cast<ZYLSpecType*>(value));
  // Its own types go; so do those whose factory went before (nobody else
  // would remove them).
  for (ZYLSpecType* type : entries)
    if (type->GetFactory() == this || !type->GetFactory()) type->remove(0);
  // The dictionary's references go after the whole removal pass, so the types in the copied list
  // stay valid while others are removed.
  for (ZYLSpecType* type : entries) type->Release();
  delete types;
  // A type left in _made can still sit in another factory's dictionary, so it must drop its
  // pointer to this one.
  for (ZYLSpecType* type : _made) type->ForgetFactory();
}

ZYLSpecTypeFactory* ZYLSpecTypeFactory::Of(ZYLBaseUnknown* iContainer) {
  ZYLITypeFactory_var factory(iContainer);
  // The counted reference ends with this function; the pointer returned is not counted.
  return factory ? dynamic_cast<ZYLSpecTypeFactory*>(factory->GetImpl(1)) : nullptr;
}

int ZYLSpecTypeFactory::GetNbBasicTypes() { return Counts()._basic; }
int ZYLSpecTypeFactory::GetNbFactories() { return Counts()._live; }

void ZYLSpecTypeFactory::EnsureContainerLoaded() {
  if (_loadAsked) return;
  // Set before the load, so that a lookup made while loading returns at once instead of loading
  // again.
  _loadAsked = 1;
  if (!ActivePartialLoad) return;
  if (ZYLIPersistStorage_var storage = ZYLIPersistStorage_var(GetImpl(0))) storage->Load(nullptr);
}

ZYLITypeDefinition* ZYLSpecTypeFactory::CreateType(const ZYLUnicodeString& iName,
                                                   const ZYLUnicodeString& iSuperTypeName,
                                                   ZYLBaseUnknown* iContainer) {
  ZYLITypeDefinition_var super;
  if (!iSuperTypeName.IsEmpty()) {
    super = ZYLITypeDefinition_var(FindType(iSuperTypeName), ZYLAdopt);
    if (!super) {
      SpecTypeFactoryErrors().TraPut(1, ("ZYLSpecTypeFactory::WARNING no type " + iName.Std() + "\n").c_str());
      return nullptr;
    }
  }
  return CreateType(iName, super.Get(), iContainer);
}

ZYLITypeDefinition* ZYLSpecTypeFactory::CreateType(const ZYLUnicodeString& iName, ZYLITypeDefinition* iSuperType,
                                                   ZYLBaseUnknown* iContainer) {
  EnsureContainerLoaded();
  ZYLBaseUnknown* container = iContainer ? iContainer : GetImpl(0);
  if (ZYLIFeatPlug_var plug = ZYLIFeatPlug_var(container)) {
    if (plug->LocateStartUp(iName)) {
      SpecTypeFactoryErrors().TraPut(1, "ZYLSpecTypeFactory::WARNING type name already used by a SU\n");
      return nullptr;
    }
  }
  ZYLSpecTypeFactory* maker = Of(container);
  if (!maker) {
    SpecTypeFactoryErrors().TraPut(1, "ZYLSpecTypeFactory::ERROR Container specified is not a factory of Type\n");
    return nullptr;
  }
  // Without a supertype the pointer stays null and the constructor takes "Any".
  auto* super = iSuperType ? dynamic_cast<ZYLSpecType*>(iSuperType->GetImpl(0)) : nullptr;
  auto* type = new ZYLSpecType(iName, super, maker);
  maker->TypeMade(type);
  if (!_types || !_types->Insert(iName.ConvertToChar(), type)) {
    SpecTypeFactoryErrors().TraPut(1, ("ZYLSpecTypeFactory::WARNING you try to create a type already existing : " + iName.Std() +
                        "\n")
                           .c_str());
    ZYLHashDico* types = _types;
    _types = nullptr;
    type->remove(0);
    _types = types;
    return nullptr;
  }
  // The creation reference stays with the type until remove, so the entry needs its own; the
  // caller's comes from Definition.
  type->AddRef();  // the dictionary's
  ZYLITypeDefinition* answer = Definition(type);
  if (!answer) SpecTypeFactoryErrors().TraPut(1, "Warning ZYLSpecTypeFactory:: NULL result after query interface !!\n");
  return answer;
}

ZYLSpecType* ZYLSpecTypeFactory::LocateType(const ZYLUnicodeString& iName) const {
  return _types ? static_cast<ZYLSpecType*>(_types->Locate(iName.ConvertToChar())) : nullptr;
}

ZYLITypeDefinition* ZYLSpecTypeFactory::FindType(const ZYLUnicodeString& iName) {
  EnsureContainerLoaded();
  return Definition(LocateType(iName));
}

ZYLListPtrZYLITypeDefinition* ZYLSpecTypeFactory::ListTypes() {
  EnsureContainerLoaded();
  auto* list = new ZYLListPtrZYLITypeDefinition;
  if (!_types) return list;
  int position = 0;
  void* value = nullptr;
  while (_types->Next(&position, nullptr, &value))
    if (ZYLITypeDefinition* type = Definition(static_cast<ZYLSpecType*>(value))) list->Append(type);
  return list;
}

void ZYLSpecTypeFactory::ForgetType(ZYLSpecType* iType) {
  TypeGone(iType);
  if (!_types || !iType) return;
  const char* name = iType->GetName().ConvertToChar();
  // A type refused as a duplicate shares its name with the entry that stays, so the pointer is
  // compared, not just the name.
  if (_types->Locate(name) != iType) return;
  _types->Remove(name);
  // Last, since this may be the reference that keeps the type alive.
  iType->Release();
}

void ZYLSpecTypeFactory::TypeGone(ZYLSpecType* iType) {
  // The pointer is compared but not followed; null or an unknown type changes nothing.
  _made.erase(std::remove(_made.begin(), _made.end(), iType), _made.end());
}
