// An implementation object whose class is given at run time: it is made with
// a type name and a super type name, answers IsA with the type name, and the
// dictionary binds to it the extensions registered for that late type.
#ifndef ZYLObject_h
#define ZYLObject_h

#include "ZYLImplementationAdapter.h"
#include "ZYLObjectMetaType.h"

class ZYLObject : public ZYLImplementationAdapter {
 public:
  ZYLObject(const char* iType, const char* iSuperType);
  ~ZYLObject() override;

  // Defines the type without making an object.
  static void DefType(const char* iType, const char* iSuperType);
  // The objects listed for a type (always-empty list for an unknown name).
  static ZYLListPtrZYLObject& Extent(const char* iType);

  static ZYLMetaClass* MetaObject();
  static const char* ClassName();
  static ZYLBaseUnknown* CreateItself() { return nullptr; }

  ZYLMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* iName) const override;

  ZYLObjectMetaType* GetType() const { return _Type; }

 protected:
  ZYLObject(const ZYLObject&);
  ZYLObject& operator=(const ZYLObject&) { return *this; }

 private:
  static ZYLObjectMetaType* DefineType(const char* iType, const char* iSuperType);
  ZYLObjectMetaType* _Type = nullptr;
};

#endif
