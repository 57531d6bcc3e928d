// Metaclasses: the run-time description of classes, late types and
// interfaces, kept in one process-wide registry.
//
// Metaclasses are never deleted: pointers to them stay valid for the life of
// the process (ZYLResetDictionary only makes run-time late types unfindable).
#ifndef ZYLMetaClass_h
#define ZYLMetaClass_h

#include "ZYLLists.h"
#include "ZYLString.h"
#include "ZYLTypes.h"

class ZYLBaseUnknown;

using ZYLCreateItselfFunction = ZYLBaseUnknown* (*)();

// One record of the chain answered by GetSupportedInterfaces.
struct SupportedInterface {
  const char* _Name;
  SupportedInterface* _Next;
};

extern const CLSID CLSID_ZYLMetaClass;

class ZYLMetaClass {
 public:
  // Name of the class or late type.
  const char* IsA() const;
  const char* GetClassName() const { return IsA(); }
  // 1 when this metaclass is the named one or one of its bases is; 0 for a
  // null name.
  int IsAKindOf(const char* iClassName) const;

  // Class identifier; null until one is set.
  const CLSID* GetClassId() const;
  void SetClassId(const CLSID& iId);

  // Kind of class (ZYLClassKind): 1 implementation, 2 data extension,
  // 3 code extension, 4 cache, 5 TIE, 6 TIE chain, 7 interface.
  int GetTypeOfClass() const;
  void SetTypeOfClass(int iKind);

  ZYLMetaClass* GetMetaObjectOfBaseClass() const;
  // Refused (returns E_FAIL) when it would make the chain of bases loop.
  HRESULT SetMetaObjectOfBaseClass(ZYLMetaClass* iBase);

  // For an extension, the first late type it extends; for an implementation
  // its own late type ("ZYLNull" when it has none).
  const char* GetLateType() const;
  // Declares this extension an extension of one more late type.
  HRESULT SetExtensionOf(ZYLMetaClass* iLateType);
  HRESULT SetExtensionOf(const char* iLateTypeName);
  // The late types this extension extends, first one first.
  int GetNumberOfExtendedTypes() const;
  const char* GetExtendedType(int iIndex) const;  // 1-based; null when out of range

  const char* GetFrameworkName() const;

  // Creation function of the class (null: the dictionary cannot create it).
  ZYLCreateItselfFunction GetCreateItself() const;
  void SetCreateItself(ZYLCreateItselfFunction iFunction);
  // A new object of the class, or null.
  ZYLBaseUnknown* CreateInstance() const;

  // For an interface metaclass: its identifier (same as GetClassId).
  // Names of the classes and late types to which the dictionary binds the
  // named interface, in binding order (extensions give the late types they
  // extend).
  static ZYLListValZYLString ListOfSupportedClass(const char* iInterfaceName);

 private:
  friend struct ZYLMetaRegistry;
  ZYLMetaClass();
  ~ZYLMetaClass();
  ZYLMetaClass(const ZYLMetaClass&) = delete;
  ZYLMetaClass& operator=(const ZYLMetaClass&) = delete;
  struct Data;
  Data* _data;
};

// Finds the metaclass of that name or makes it; a metaclass that existed
// only by name (fct_FindMetaObject) is completed. Its class identifier is
// derived from the name when it had none.
ZYLMetaClass* fct_RetrieveMetaObject(const char* iName, int iKind, ZYLMetaClass* iBase, const char* iLateType,
                                     const char* iFramework);
inline ZYLMetaClass* RetrieveMetaObject(const char* iName, int iKind, ZYLMetaClass* iBase, const char* iLateType,
                                        const char* iFramework) {
  return fct_RetrieveMetaObject(iName, iKind, iBase, iLateType, iFramework);
}
// The metaclass of that name, or null.
ZYLMetaClass* QueryMetaObject(const char* iName);
// The metaclass of that name; an unknown name gives a new empty metaclass
// (no kind, no base, no identifier) that can be completed later.
ZYLMetaClass* fct_FindMetaObject(const char* iName);
// A new, unique class identifier.
HRESULT fct_CreateCLSID(CLSID* oId);
CLSID fct_CreateCLSID();
// Records a class identifier for a metaclass (lookups by identifier). The
// trailing arguments are accepted for the callers' sake and not used.
HRESULT AddDictionary(const CLSID& iClassId, const CLSID& iKindId, const char* iName, const char* iEntryPoint,
                      const char* iLibrary, ZYLMetaClass* iMeta, const char* iName2, const char* iName3, int iFlag1,
                      int iFlag2, int iFlag3);
// The metaclass recorded for a class identifier, or null.
ZYLMetaClass* QueryMetaObjectById(const CLSID& iClassId);
// Makes the named metaclass (found or created) derive from the given base.
ZYLMetaClass* DerivMetaObject(const char* iName, ZYLMetaClass* iBase);
ZYLMetaClass* DerivMetaObject(const char* iName, const char* iBaseName);

// The interface names bound to a class or late type name, as a chain in
// binding order; null when nothing is bound to that name. The chain belongs to
// the dictionary and stays valid until the next call for the same name.
SupportedInterface* GetSupportedInterfaces(const char* iName);

// Registers an interface (name and identifier); used by ZYLDefineInterface.
ZYLMetaClass* ZYLRegisterInterface(const char* iName, const IID& iIID);
// Interface metaclass by identifier, or null.
ZYLMetaClass* ZYLFindInterface(const IID& iIID);

// Test fixtures: late types made at run time by name (fct_FindMetaObject,
// DerivMetaObject, AddDictionary) stop being found by name; metaclasses of
// compiled classes and interfaces stay. Bindings made by ZYLFillDictionary
// objects are removed when those objects are destroyed.
void ZYLResetDictionary();

// ---------------------------------------------------------------------------
// Implementation of the class macros of ZYLBaseUnknown.h.
// ---------------------------------------------------------------------------
#define ZYLImplementClassCommon(Cls, Base, Kind, LateType, Framework)                                    \
  ZYLMetaClass* Cls::MetaObject() {                                                                      \
    static ZYLMetaClass* const zylMeta = [] {                                                            \
      ZYLMetaClass* m = fct_RetrieveMetaObject(#Cls, Kind, Base::MetaObject(), LateType, Framework);     \
      m->SetCreateItself(&Cls::CreateItself);                                                            \
      return m;                                                                                          \
    }();                                                                                                 \
    return zylMeta;                                                                                      \
  }                                                                                                      \
  const char* Cls::ClassName() { return #Cls; }                                                          \
  const CLSID& Cls::ClassId() { return *MetaObject()->GetClassId(); }                                    \
  [[maybe_unused]] static ZYLMetaClass* const zylMetaAtLoad_##Cls = Cls::MetaObject()

#define ZYLImplementClass(Cls, Base, Kind, LateType, Framework)         \
  ZYLBaseUnknown* Cls::CreateItself() { return new Cls(); }            \
  ZYLImplementClassCommon(Cls, Base, Kind, LateType, Framework)

#define ZYLImplementClassNoCreate(Cls, Base, Kind, LateType, Framework) \
  ZYLBaseUnknown* Cls::CreateItself() { return nullptr; }              \
  ZYLImplementClassCommon(Cls, Base, Kind, LateType, Framework)

#define ZYLDefineInterface(Itf, ...)                                                          \
  extern const IID IID_##Itf = __VA_ARGS__;                                                   \
  const IID& Itf::ClassId() { return IID_##Itf; }                                             \
  ZYLMetaClass* Itf::MetaObject() {                                                           \
    static ZYLMetaClass* const zylMeta = ZYLRegisterInterface(#Itf, IID_##Itf);               \
    return zylMeta;                                                                           \
  }                                                                                           \
  [[maybe_unused]] static ZYLMetaClass* const zylInterfaceAtLoad_##Itf = Itf::MetaObject()

#endif
