/*
 * Backs objects whose class is a name chosen at run time. Construction finds or makes the type
 * through ZYLObjectMetaType and takes a lock on it, the class queries are forwarded to that type,
 * and destruction gives the lock back.
 */
#include "ZYLObject.h"

#include "ZYLMetaClass.h"

ZYLObjectMetaType* ZYLObject::DefineType(const char* iType, const char* iSuperType) {
  ZYLObjectMetaType::ObjectMetaClass();
  // The super type comes first because the second create needs it: on an empty dictionary, "B"
  // with super "A" makes A, then B under A.
  ZYLObjectMetaType* super = iSuperType ? ZYLObjectMetaType::create(iSuperType, nullptr) : nullptr;
  return ZYLObjectMetaType::create(iType, super);
}

ZYLObject::ZYLObject(const char* iType, const char* iSuperType) {
  _Type = DefineType(iType, iSuperType);
  if (_Type) _Type->AddLock();
}

// A copy gets no type: _Type stays null, so IsA answers null and IsAKindOf 0.
ZYLObject::ZYLObject(const ZYLObject&) : ZYLImplementationAdapter() {}

ZYLObject::~ZYLObject() {
  if (_Type) _Type->RemoveLock();
  _Type = nullptr;
}

void ZYLObject::DefType(const char* iType, const char* iSuperType) { DefineType(iType, iSuperType); }

ZYLListPtrZYLObject& ZYLObject::Extent(const char* iType) {
  static ZYLListPtrZYLObject empty;
  ZYLObjectMetaType* type = ZYLObjectMetaType::find(iType);
  if (!type) {
    // The shared list is handed out modifiable, so it is emptied before it is lent again.
    empty.RemoveAll();
    return empty;
  }
  return type->extent();
}

ZYLMetaClass* ZYLObject::MetaObject() { return ZYLObjectMetaType::ObjectMetaClass(); }

const char* ZYLObject::ClassName() { return "ZYLObject"; }

ZYLMetaClass* ZYLObject::GetMetaObject() const { return _Type ? _Type->GetMetaObject() : nullptr; }

const char* ZYLObject::IsA() const { return _Type ? _Type->IsA() : nullptr; }

int ZYLObject::IsAKindOf(const char* iName) const { return _Type ? _Type->IsAKindOf(iName) : 0; }
