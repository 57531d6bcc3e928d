// A late type: a name, a super type and a metaclass registered in the
// platform's dictionary. All late types live in one process-wide list (the
// late-type dictionary); a type is owned by its locks (the dictionary's and
// one per object of the type).
#ifndef ZYLObjectMetaType_h
#define ZYLObjectMetaType_h

#include "ZYLLists.h"

#include <cstdint>

class ZYLMetaClass;
class ZYLObject;
class ZYLObjectMetaType;
using ZYLListPtrZYLObject = ZYLListPtr<ZYLObject>;
using ZYLListPtrZYLObjectMetaType = ZYLListPtr<ZYLObjectMetaType>;

class ZYLObjectMetaType {
 public:
  // The type of that name, made and appended when absent; the first
  // definition of a name fixes its super type.
  static ZYLObjectMetaType* create(const char* iName, ZYLObjectMetaType* iSuperType);
  static ZYLObjectMetaType* find(const char* iName);
  // Empties the dictionary; types still locked by objects survive, unfindable.
  static void RemoveAllMeta();
  // The dictionary itself (for inspection).
  static const ZYLListPtrZYLObjectMetaType& Dictionary();

  ZYLObjectMetaType* superType() const { return _SuperType; }
  ZYLListPtrZYLObject& extent() { return _Extent; }
  ZYLMetaClass* GetMetaObject() const { return _MetaClass; }
  const char* IsA() const;
  int IsAKindOf(const char* iName) const;

  int32_t AddLock();
  // At 0 the type deletes itself and 0 is answered.
  int32_t RemoveLock();

  // The metaclass "ZYLObject", built on first use.
  static ZYLMetaClass* ObjectMetaClass();

 private:
  ZYLObjectMetaType(const char* iName, ZYLObjectMetaType* iSuperType);
  ZYLObjectMetaType(const ZYLObjectMetaType&);
  ZYLObjectMetaType& operator=(const ZYLObjectMetaType&);
  virtual ~ZYLObjectMetaType();

  ZYLListPtrZYLObject _Extent;
  ZYLMetaClass* _MetaClass = nullptr;
  ZYLObjectMetaType* _SuperType = nullptr;
  int32_t _Locks = 1;
};

#endif
