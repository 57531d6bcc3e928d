// The schema "KVQ_SynchronizableEntity" of the schema utilities: references
// to elements that live elsewhere (proxies holding a binary address in a
// KVQ_ExternalLocation), records of what a copy was derived from, and
// synchronisations between a source and a target container.
//
// Registration: loading the library registers a loader of the schema with
// the SDAI dictionary; the first time the run time needs the schema, the
// loader restores it from its text tables and fills the typed classes'
// definitions (InitDico), which stay for the life of the process.
//
// Typed classes: one per entity, holding nothing beyond the run time's
// instance; once the schema is loaded, instances of its entities are made
// as these classes, and the list attributes' aggregates as the typed
// aggregate classes below. Getters give null, an empty value or an unset
// aggregate when the attribute is unset; setters and erasers change nothing
// (and the run time raises its error) for a value the domain refuses.
//
// Failures: InitDico answers 0 when the schema or the entity is not in the
// dictionary, and the accessors must not be used then; Castdown of an
// instance of another kind raises the run time's cast error (27) and
// answers null; a member of the wrong type read through a typed aggregate
// raises "PrimitiveH is not a <handle type>" and reads as null.
#ifndef KVQ_SynchronizableEntity_h
#define KVQ_SynchronizableEntity_h

#include "SdaiAggr.h"
#include "SdaiDictionary.h"
#include "SdaiPrimitive.h"
#include "SdaiSession.h"

#include <cstdint>
#include <string>

// The schema's name in the dictionary.
inline constexpr const char* KVQ_SchemaName = "KVQ_SynchronizableEntity";

// An aggregate whose members are instances of one typed class T.
template <class T>
class SdaiKVQ_TypedAggr : public SdaiAggrInstance {
 public:
  using SdaiAggrInstance::SdaiAggrInstance;
  using SdaiAggrInstance::AddMember;
  using SdaiAggrInstance::Append;
  using SdaiAggrInstance::IsMember;
  using SdaiAggrInstance::Prepend;
  using SdaiAggrInstance::RemoveMember;
  bool AddMember(T* iMember) { return SdaiAggrInstance::AddMember(Value(iMember)); }
  bool Append(T* iMember) { return SdaiAggrInstance::Append(Value(iMember)); }
  bool Prepend(T* iMember) { return SdaiAggrInstance::Prepend(Value(iMember)); }
  bool IsMember(T* iMember) const { return SdaiAggrInstance::IsMember(Value(iMember)); }
  bool RemoveMember(T* iMember) { return SdaiAggrInstance::RemoveMember(Value(iMember)); }
  // The member at the index (lists and arrays), or null.
  T* GetMember(int32_t iIndex) const { return Member(IndexedGet(iIndex)); }
  // The member a value holds; null for an unset value, and null with the
  // run time's error for a value of another type.
  static T* Member(const SdaiPrimitiveH& iValue);

 private:
  static SdaiPrimitiveH Value(T* iMember) { return SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(iMember)); }
};

// Walks any aggregate and gives its members as T.
template <class T>
class SdaiKVQ_TypedIterator : public SdaiIterator {
 public:
  using SdaiIterator::SdaiIterator;
  T* GetCurrentMember() const { return SdaiKVQ_TypedAggr<T>::Member(GetCurrentValue()); }
};

template <class T>
T* SdaiKVQ_TypedAggr<T>::Member(const SdaiPrimitiveH& iValue) {
  if (!iValue.exists()) return nullptr;
  T* member = dynamic_cast<T*>(iValue.GetInstance());
  if (!member) SdaiErrorEvent::Raise(SdaiErrValueType, std::string("PrimitiveH is not a ") + T::kHandleName);
  return member;
}

// The statics and kind operations every typed class has.
#define KVQ_DECLARE_ENTITY(Class)                                            \
 public:                                                                     \
  static const SdaiString& LeType();                                         \
  static SdaiAppInstance* Factory();                                         \
  static int InitDico();                                                     \
  static Class* CreateInstance(SdaiModel* iModel);                           \
  static Class* Castdown(SdaiAppInstance* iInstance);                        \
  static const Class* Castdown(const SdaiAppInstance* iInstance);            \
  using SdaiAppInstance::IsKindOf;                                           \
  bool IsKindOf(const char* iName) const override;                           \
  static const SdaiEntity* EntityDefinition() { return s_entity; }           \
                                                                             \
 private:                                                                    \
  static const SdaiEntity* s_entity;                                         \
                                                                             \
 public:

// Accessors of one attribute by its kind.
#define KVQ_DECLARE_REF_ATTR(Attr, Type)  \
  Type* Attr();                           \
  bool Test##Attr() const;                \
  void Attr(Type* iValue);                \
  void Attr(SdaiAppInstance* iValue);     \
  void Unset##Attr();                     \
  static const SdaiAttr* s_##Attr;

#define KVQ_DECLARE_LIST_ATTR(Attr, Type)                \
  SdaiKVQ_TypedAggr<Type>* Attr();                       \
  bool Test##Attr() const;                               \
  void Attr(SdaiAggrInstance* iValue);                   \
  void Unset##Attr();                                    \
  SdaiKVQ_TypedAggr<Type>* CreateAggr##Attr();           \
  static const SdaiAttr* s_##Attr;

#define KVQ_DECLARE_VALUE_ATTR(Attr, Type) \
  Type Attr();                             \
  bool Test##Attr() const;                 \
  void Attr(const Type& iValue);           \
  void Unset##Attr();                      \
  static const SdaiAttr* s_##Attr;

// Inverse attributes: a bag of the referring instances, read only.
#define KVQ_DECLARE_INVERSE_ATTR(Attr) \
  SdaiAggrInstance* Attr();            \
  bool Test##Attr() const;             \
  static const SdaiAttr* s_##Attr;

class SdaiKVQ_SynchronizableEntityKVQ_Entity;
class SdaiKVQ_SynchronizableEntityKVQ_Synchro;
class SdaiKVQ_SynchronizableEntityKVQ_Associate;

class SdaiKVQ_SynchronizableEntityKVQ_OID : public SdaiAppInstance {
  KVQ_DECLARE_ENTITY(SdaiKVQ_SynchronizableEntityKVQ_OID)
  static constexpr const char* kHandleName = "SdaiKVQ_SynchronizableEntityKVQ_OIDH";
  KVQ_DECLARE_VALUE_ATTR(oid, SdaiBinary)
};

class SdaiKVQ_SynchronizableEntityKVQ_ExternalLocation : public SdaiAppInstance {
  KVQ_DECLARE_ENTITY(SdaiKVQ_SynchronizableEntityKVQ_ExternalLocation)
  static constexpr const char* kHandleName = "SdaiKVQ_SynchronizableEntityKVQ_ExternalLocationH";
  KVQ_DECLARE_VALUE_ATTR(location, SdaiBinary)
};

class SdaiKVQ_SynchronizableEntityKVQ_Entity : public SdaiAppInstance {
  KVQ_DECLARE_ENTITY(SdaiKVQ_SynchronizableEntityKVQ_Entity)
  static constexpr const char* kHandleName = "SdaiKVQ_SynchronizableEntityKVQ_EntityH";
  KVQ_DECLARE_REF_ATTR(ExternalAdress, SdaiKVQ_SynchronizableEntityKVQ_OID)
  KVQ_DECLARE_REF_ATTR(DeriveFrom, SdaiKVQ_SynchronizableEntityKVQ_Entity)
  KVQ_DECLARE_INVERSE_ATTR(Synchronize)
  KVQ_DECLARE_INVERSE_ATTR(SynchronizedFrom)
};

class SdaiKVQ_SynchronizableEntityKVQ_ProxyLocator : public SdaiKVQ_SynchronizableEntityKVQ_Entity {
  KVQ_DECLARE_ENTITY(SdaiKVQ_SynchronizableEntityKVQ_ProxyLocator)
  static constexpr const char* kHandleName = "SdaiKVQ_SynchronizableEntityKVQ_ProxyLocatorH";
};

class SdaiKVQ_SynchronizableEntityKVQ_ProxyEntity : public SdaiKVQ_SynchronizableEntityKVQ_ProxyLocator {
  KVQ_DECLARE_ENTITY(SdaiKVQ_SynchronizableEntityKVQ_ProxyEntity)
  static constexpr const char* kHandleName = "SdaiKVQ_SynchronizableEntityKVQ_ProxyEntityH";
  KVQ_DECLARE_REF_ATTR(LinkTo, SdaiKVQ_SynchronizableEntityKVQ_ExternalLocation)
};

class SdaiKVQ_SynchronizableEntityKVQ_ProxyMoniker : public SdaiKVQ_SynchronizableEntityKVQ_ProxyLocator {
  KVQ_DECLARE_ENTITY(SdaiKVQ_SynchronizableEntityKVQ_ProxyMoniker)
  static constexpr const char* kHandleName = "SdaiKVQ_SynchronizableEntityKVQ_ProxyMonikerH";
  KVQ_DECLARE_VALUE_ATTR(Moniker, SdaiString)
  KVQ_DECLARE_VALUE_ATTR(CLSID, SdaiString)
};

// Derives from the proxy entity's class only; its moniker attributes are
// reached through the run time's access by name.
class SdaiKVQ_SynchronizableEntityKVQ_ProxyMonikerEntity : public SdaiKVQ_SynchronizableEntityKVQ_ProxyEntity {
  KVQ_DECLARE_ENTITY(SdaiKVQ_SynchronizableEntityKVQ_ProxyMonikerEntity)
  static constexpr const char* kHandleName = "SdaiKVQ_SynchronizableEntityKVQ_ProxyMonikerEntityH";
};

class SdaiKVQ_SynchronizableEntityKVQ_Synchro : public SdaiAppInstance {
  KVQ_DECLARE_ENTITY(SdaiKVQ_SynchronizableEntityKVQ_Synchro)
  static constexpr const char* kHandleName = "SdaiKVQ_SynchronizableEntityKVQ_SynchroH";
  KVQ_DECLARE_REF_ATTR(FromContainer, SdaiKVQ_SynchronizableEntityKVQ_Entity)
  KVQ_DECLARE_LIST_ATTR(FromExternal, SdaiKVQ_SynchronizableEntityKVQ_Entity)
  KVQ_DECLARE_VALUE_ATTR(FromFormat, SdaiString)
  KVQ_DECLARE_VALUE_ATTR(Automatic, SdaiBoolean)
  KVQ_DECLARE_REF_ATTR(ToContainer, SdaiKVQ_SynchronizableEntityKVQ_Entity)
  KVQ_DECLARE_LIST_ATTR(IntoInternal, SdaiKVQ_SynchronizableEntityKVQ_Entity)
  KVQ_DECLARE_LIST_ATTR(ToInternal, SdaiKVQ_SynchronizableEntityKVQ_Entity)
  KVQ_DECLARE_LIST_ATTR(Associated, SdaiKVQ_SynchronizableEntityKVQ_Associate)
};

class SdaiKVQ_SynchronizableEntityKVQ_Associate : public SdaiAppInstance {
  KVQ_DECLARE_ENTITY(SdaiKVQ_SynchronizableEntityKVQ_Associate)
  static constexpr const char* kHandleName = "SdaiKVQ_SynchronizableEntityKVQ_AssociateH";
  KVQ_DECLARE_REF_ATTR(FromExternal, SdaiKVQ_SynchronizableEntityKVQ_Entity)
  KVQ_DECLARE_REF_ATTR(ToInternal, SdaiKVQ_SynchronizableEntityKVQ_Entity)
};

// The typed aggregate and iterator names callers use.
#define KVQ_TYPED_AGGREGATES(Entity)                                                                      \
  using SdaiAggrClassOfSdaiKVQ_SynchronizableEntity##Entity##H =                                          \
      SdaiKVQ_TypedAggr<SdaiKVQ_SynchronizableEntity##Entity>;                                            \
  using SdaiArrayClassOfSdaiKVQ_SynchronizableEntity##Entity##H = SdaiAggrClassOfSdaiKVQ_SynchronizableEntity##Entity##H; \
  using SdaiBagClassOfSdaiKVQ_SynchronizableEntity##Entity##H = SdaiAggrClassOfSdaiKVQ_SynchronizableEntity##Entity##H;   \
  using SdaiListClassOfSdaiKVQ_SynchronizableEntity##Entity##H = SdaiAggrClassOfSdaiKVQ_SynchronizableEntity##Entity##H;  \
  using SdaiSetClassOfSdaiKVQ_SynchronizableEntity##Entity##H = SdaiAggrClassOfSdaiKVQ_SynchronizableEntity##Entity##H;   \
  using SdaiOrderedCollectionClassOfSdaiKVQ_SynchronizableEntity##Entity##H =                             \
      SdaiAggrClassOfSdaiKVQ_SynchronizableEntity##Entity##H;                                             \
  using SdaiUnorderedCollectionClassOfSdaiKVQ_SynchronizableEntity##Entity##H =                           \
      SdaiAggrClassOfSdaiKVQ_SynchronizableEntity##Entity##H;                                             \
  using SdaiIterator_Of_SdaiKVQ_SynchronizableEntity##Entity##H =                                         \
      SdaiKVQ_TypedIterator<SdaiKVQ_SynchronizableEntity##Entity>;
KVQ_TYPED_AGGREGATES(KVQ_Entity)
KVQ_TYPED_AGGREGATES(KVQ_Synchro)
KVQ_TYPED_AGGREGATES(KVQ_Associate)
#undef KVQ_TYPED_AGGREGATES

// The schema loader: restores the schema into the dictionary (when it is
// not there yet) and runs InitDico of every class in the schema's entity
// order; the result of the last one.
int KVQ_SynchronizableEntityLoader();
// Makes sure the typed classes' definitions are filled: loads the schema
// when needed, or fills them from a schema restored by other means; true
// when they are.
bool KVQ_SynchronizableEntityReady();
// Hooks of the library's initialisation that have nothing to do.
void KVQ_SynchronizableEntityInit();
void KVQ_SynchronizableEntityInit(SdaiDictionaryRepo* iDictionary);

#endif
