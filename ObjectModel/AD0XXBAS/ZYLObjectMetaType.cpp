/*
 * Keeps the process-wide list of late types and ties each one to a metaclass in the platform's
 * dictionary. create looks the name up with find; when it is absent, the constructor registers the
 * metaclass and sets its base, and the new type is appended. Lifetime is counted by locks: a type
 * starts with the dictionary's own, objects add theirs, and the RemoveLock that reaches 0 deletes
 * it.
 */
#include "ZYLObjectMetaType.h"

#include "ZYLImplementationAdapter.h"
#include "ZYLMetaClass.h"

#include <cstring>

namespace {

ZYLListPtrZYLObjectMetaType& TheDictionary() {
  static ZYLListPtrZYLObjectMetaType* dictionary = new ZYLListPtrZYLObjectMetaType;
  return *dictionary;
}

// Looks up a metaclass of that name with a class identifier, or registers
// one with a new identifier; marks it as an implementation.
ZYLMetaClass* RegisteredMeta(const char* iName) {
  ZYLMetaClass* meta = QueryMetaObject(iName);
  // A metaclass that already has a class identifier is returned as it is, without being marked
  // again.
  if (meta && meta->GetClassId()) return meta;
  CLSID id = fct_CreateCLSID();
  if (!meta) meta = fct_FindMetaObject(iName);
  AddDictionary(id, CLSID_ZYLMetaClass, iName, "MetaObject", nullptr, meta, nullptr, nullptr, 1, 0, 1);
  meta->SetClassId(id);
  meta->SetTypeOfClass(ZYLImplementation);
  return meta;
}

}  // namespace

ZYLMetaClass* ZYLObjectMetaType::ObjectMetaClass() {
  static ZYLMetaClass* const meta = [] {
    ZYLMetaClass* m = RegisteredMeta("ZYLObject");
    // Repeated because RegisteredMeta returns early, without setting this, when the metaclass
    // already has an identifier.
    m->SetTypeOfClass(ZYLImplementation);
    m->SetMetaObjectOfBaseClass(ZYLImplementationAdapter::MetaObject());
    return m;
  }();
  return meta;
}

ZYLObjectMetaType::ZYLObjectMetaType(const char* iName, ZYLObjectMetaType* iSuperType) {
  _MetaClass = RegisteredMeta(iName);
  if (iSuperType) {
    _SuperType = iSuperType;
    _MetaClass->SetMetaObjectOfBaseClass(iSuperType->GetMetaObject());
  } else {
    _MetaClass->SetMetaObjectOfBaseClass(ObjectMetaClass());
  }
}

ZYLObjectMetaType::ZYLObjectMetaType(const ZYLObjectMetaType&) {}

ZYLObjectMetaType& ZYLObjectMetaType::operator=(const ZYLObjectMetaType&) {
  _MetaClass = nullptr;
  _SuperType = nullptr;
  return *this;
}

ZYLObjectMetaType::~ZYLObjectMetaType() {
  _MetaClass = nullptr;
  _SuperType = nullptr;
}

ZYLObjectMetaType* ZYLObjectMetaType::find(const char* iName) {
  if (!iName) return nullptr;
  ZYLListPtrZYLObjectMetaType& dictionary = TheDictionary();
  for (int i = 1; i <= dictionary.Size(); ++i)
    if (std::strcmp(dictionary[i]->IsA(), iName) == 0) return dictionary[i];
  return nullptr;
}

ZYLObjectMetaType* ZYLObjectMetaType::create(const char* iName, ZYLObjectMetaType* iSuperType) {
  if (!iName || !*iName) return nullptr;  // a type has a name
  // A known name wins: iSuperType is then ignored. No lock is added for the caller, so whoever
  // keeps the type must call AddLock.
  if (ZYLObjectMetaType* existing = find(iName)) return existing;
  auto* type = new ZYLObjectMetaType(iName, iSuperType);
  // No AddLock here: the initial count of 1 is the dictionary's lock.
  TheDictionary().Append(type);
  return type;
}

void ZYLObjectMetaType::RemoveAllMeta() {
  ZYLListPtrZYLObjectMetaType& dictionary = TheDictionary();
  while (dictionary.Size() > 0) {
    ZYLObjectMetaType* type = dictionary[1];
    // Taken off the list before the lock goes, since RemoveLock may delete the type and find must
    // not meet a dead entry.
    dictionary.RemovePosition(1);
    type->RemoveLock();
  }
}

const ZYLListPtrZYLObjectMetaType& ZYLObjectMetaType::Dictionary() { return TheDictionary(); }

const char* ZYLObjectMetaType::IsA() const { return _MetaClass ? _MetaClass->IsA() : nullptr; }

int ZYLObjectMetaType::IsAKindOf(const char* iName) const { return _MetaClass ? _MetaClass->IsAKindOf(iName) : 0; }

int32_t ZYLObjectMetaType::AddLock() { return ++_Locks; }

int32_t ZYLObjectMetaType::RemoveLock() {
  // With one live object the count is 2: RemoveAllMeta brings it to 1 and the type survives, then
  // the object's destructor brings it to 0.
  if (--_Locks > 0) return _Locks;
  delete this;
  return 0;
}
