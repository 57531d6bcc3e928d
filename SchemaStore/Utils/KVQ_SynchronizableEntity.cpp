/*
 * Binds nine C++ classes to the entities of one SDAI schema and supplies the schema itself as two
 * text tables. Loading the library registers a loader; when it runs, it restores the tables into
 * the dictionary unless the schema is already there, then calls each class's InitDico. InitDico
 * looks up the entity and attribute definitions by name, keeps them in the class's static pointers
 * and hands the dictionary the factories that build the typed instances and lists. Accessors,
 * generated by macros, go through those static pointers, so InitDico has to come before instance
 * creation and attribute access. KVQ_SynchronizableEntityReady performs this binding on demand and
 * tells whether it took place.
 */
#include "KVQ_SynchronizableEntity.h"

#include <cstring>
#include <memory>

namespace {

// The schema's tables as the dictionary restores them.
const char* const KVQ_SynchronizableEntityDefinitions[] = {
    "Schema(KVQ_SynchronizableEntity)", "Entity(KVQ_OID,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(oid)",
    "Entity(KVQ_ExternalLocation,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(location)",
    "Entity(KVQ_Entity,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(ExternalAdress)", "ExplicitAttr(DeriveFrom)",
    "InverseAttr(Synchronize)", "Entity(KVQ_Synchro,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(FromContainer)",
    "ExplicitAttr(FromExternal)", "ListType(#6,-1,-1,DUPL)", "ExplicitAttr(FromFormat)", "ExplicitAttr(Automatic)",
    "ExplicitAttr(ToContainer)", "ExplicitAttr(IntoInternal)", "ListType(#6,-1,-1,DUPL)", "ExplicitAttr(ToInternal)",
    "ListType(#6,-1,-1,DUPL)", "ExplicitAttr(Associated)", "Entity(KVQ_Associate,INSTANTIABLE,SIMPLE,INDEPENDENT)",
    "ExplicitAttr(FromExternal)", "ExplicitAttr(ToInternal)", "ListType(#22,-1,-1,DUPL)",
    "InverseAttr(SynchronizedFrom)", "Entity(KVQ_ProxyLocator,INSTANTIABLE,SIMPLE,INDEPENDENT)",
    "Entity(KVQ_ProxyEntity,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(LinkTo)",
    "Entity(KVQ_ProxyMoniker,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(Moniker)", "ExplicitAttr(CLSID)",
    "Entity(KVQ_ProxyMonikerEntity,INSTANTIABLE,SIMPLE,INDEPENDENT)"};

// "#n" is the one-based position of an entry in the definitions table: #1 is the schema, #2
// KVQ_OID, #3 its oid, so "#2.Attributes(#3)" gives oid to KVQ_OID. "#9.InvAttrInfos(#10,#12,...)"
// makes Synchronize the inverse of FromExternal in KVQ_Synchro. A definition inserted in the
// middle shifts the later numbers: one new entry after #3 turns KVQ_Entity from #6 into #7, and
// each "#6" in both tables must follow. The infos of an attribute stand before the Attributes
// entry that lists it.
const char* const KVQ_SynchronizableEntityStructures[] = {
    "#1.SchemaVersionRelease(1,1)", "#2.Composition(#2)", "#3.ExplAttrInfos(BinaryType(16,FIXED),REQ)",
    "#2.Attributes(#3)", "#4.Composition(#4)", "#5.ExplAttrInfos(BinaryType,REQ)", "#4.Attributes(#5)",
    "#6.Composition(#6)", "#7.ExplAttrInfos(#2,OPT)", "#8.ExplAttrInfos(#6,OPT)", "#10.Composition(#10)",
    "#11.ExplAttrInfos(#6,OPT)", "#12.ExplAttrInfos(#13,REQ)", "#14.ExplAttrInfos(StringType,REQ)",
    "#15.ExplAttrInfos(BooleanType,REQ)", "#16.ExplAttrInfos(#6,OPT)", "#17.ExplAttrInfos(#18,REQ)",
    "#19.ExplAttrInfos(#20,REQ)", "#22.Composition(#22)", "#23.ExplAttrInfos(#6,OPT)", "#24.ExplAttrInfos(#6,OPT)",
    "#22.Attributes(#23,#24)", "#21.ExplAttrInfos(#25,REQ)", "#10.Attributes(#11,#12,#14,#15,#16,#17,#19,#21)",
    "#9.InvAttrInfos(#10,#12,-1,-1,DUPL,1)", "#26.InvAttrInfos(#10,#19,-1,-1,DUPL,1)", "#6.Attributes(#7,#8,#9,#26)",
    "#27.Supertypes(#6)", "#27.Composition(#6,#27)", "#28.Supertypes(#27)", "#28.Composition(#6,#28,#27)",
    "#29.ExplAttrInfos(#4,REQ)", "#28.Attributes(#29)", "#30.Supertypes(#27)", "#30.Composition(#6,#27,#30)",
    "#31.ExplAttrInfos(StringType,REQ)", "#32.ExplAttrInfos(StringType,REQ)", "#30.Attributes(#31,#32)",
    "#33.Supertypes(#28,#30)", "#33.Composition(#6,#28,#27,#30,#33)",
    "#1.Entities(#2,#4,#6,#27,#28,#30,#33,#10,#22)"};

constexpr int32_t KVQ_SynchronizableEntityFormVersion = 1;
constexpr int32_t KVQ_SynchronizableEntityKept = 417;
// The counts travel with the arrays because the arrays have no end marker. With 8-byte pointers
// the definitions take 264 bytes, and 264 / 8 gives 33.
constexpr int32_t KVQ_SynchronizableEntityDefinitionCount =
    static_cast<int32_t>(sizeof KVQ_SynchronizableEntityDefinitions / sizeof KVQ_SynchronizableEntityDefinitions[0]);
constexpr int32_t KVQ_SynchronizableEntityStructureCount =
    static_cast<int32_t>(sizeof KVQ_SynchronizableEntityStructures / sizeof KVQ_SynchronizableEntityStructures[0]);
// Stops the build when an entry is added to or lost from either table, a missing comma included,
// since adjacent string literals would silently merge into one entry. It checks the number of
// entries, not the "#n" references between them.
static_assert(KVQ_SynchronizableEntityDefinitionCount == 33 && KVQ_SynchronizableEntityStructureCount == 41);

// The entity of the schema in the dictionary, or null.
const SdaiEntity* KVQ_SynchronizableEntityFind(const char* iEntityName) {
  // The lookup can itself start the registered loader when the schema is absent, so a plain search
  // for an entity may fill the dictionary.
  const SdaiSchema* schema = SdaiDictionaryRepo::TheOne()->FindSchema(KVQ_SchemaName);
  return schema ? schema->GetEntityDefinition(iEntityName) : nullptr;
}

// The aggregate factory of list attributes whose members are T.
template <class T>
SdaiAggrInstance* KVQ_SynchronizableEntityMakeAggr(SdaiAggrKind iKind, int32_t iElementType, int32_t iLower,
                                                   int32_t iUpper, bool iUnique, bool iOptional,
                                                   const char* iElementEntity) {
  // The new aggregate is handed out as a raw pointer and nothing is kept of it here. The arguments
  // pass through unchanged; T alone decides the member type.
  return new SdaiKVQ_TypedAggr<T>(iKind, iElementType, iLower, iUpper, iUnique, iOptional, iElementEntity);
}

// The attribute of the entity by name (null when the entity is missing).
const SdaiAttr* KVQ_SynchronizableEntityAttr(const SdaiEntity* iEntity, const char* iName) {
  // Accepting a null entity lets callers chain the lookups without a test of their own; a wrong
  // name and a missing entity are both left for the caller to notice.
  return iEntity ? iEntity->AttrDefinition(iName) : nullptr;
}

// Looks up a list attribute and ties it to a list class in one step. T must be the member type
// that the accessor of the same attribute uses: the accessors made by KVQ_DEFINE_LIST_ATTR cast to
// SdaiKVQ_TypedAggr of their type with dynamic_cast, and a list built for another T would come
// back from them as null.
template <class T>
void KVQ_SynchronizableEntityListAttr(const SdaiEntity* iEntity, const char* iName, const SdaiAttr*& oAttr) {
  // Written even when the lookup fails, so a pointer from an earlier binding does not survive a
  // schema that lacks the attribute.
  oAttr = KVQ_SynchronizableEntityAttr(iEntity, iName);
  if (oAttr) oAttr->SetAggregateFactory(&KVQ_SynchronizableEntityMakeAggr<T>);
}

// Keeps the loader registered while the library is loaded.
struct KVQ_SynchronizableEntityDeclaration {
  // Registering stores only the function's address with the schema name; the tables are not
  // restored at this point, which keeps the work at library load small.
  KVQ_SynchronizableEntityDeclaration()
      : declaration(SdaiDictionaryRepo::TheOne()->RegisterSchemaLoader(KVQ_SchemaName,
                                                                        &KVQ_SynchronizableEntityLoader)) {}
  // Owns the registration: its destructor runs when the static object below is destroyed, at
  // unload or program end.
  std::unique_ptr<SdaiSchemaDeclaration> declaration;
};
// Constructing this object is what registers the loader. The tables and the null static pointers
// of the classes are constant-initialized, before any constructor runs, so a loader started during
// static construction finds them usable and its results are not reset later.
const KVQ_SynchronizableEntityDeclaration KVQ_SynchronizableEntityRegistered;

}  // namespace

// ------------------------------------------------------------ definitions

#define KVQ_DEFINE_ENTITY(Class, EntityName, Base)                                                     \
  const SdaiEntity* Class::s_entity = nullptr;                                                         \
  const SdaiString& Class::LeType() {                                                                  \
    static const SdaiString name(EntityName);                                                          \
    return name;                                                                                       \
  }                                                                                                    \
  SdaiAppInstance* Class::Factory() { return new Class(); }                                            \
  Class* Class::CreateInstance(SdaiModel* iModel) {                                                    \
    if (!s_entity) return nullptr;                                                                     \
    return dynamic_cast<Class*>(s_entity->CreateEntityInstance(iModel));                               \
  }                                                                                                    \
  Class* Class::Castdown(SdaiAppInstance* iInstance) {                                                 \
    if (!iInstance) return nullptr;                                                                    \
    auto* typed = dynamic_cast<Class*>(iInstance);                                                     \
    if (!typed) SdaiRaiseCastdown(iInstance->GetInstanceTypeName(), EntityName, false);                \
    return typed;                                                                                      \
  }                                                                                                    \
  const Class* Class::Castdown(const SdaiAppInstance* iInstance) {                                     \
    if (!iInstance) return nullptr;                                                                    \
    auto* typed = dynamic_cast<const Class*>(iInstance);                                               \
    if (!typed) SdaiRaiseCastdown(iInstance->GetInstanceTypeName(), EntityName, true);                 \
    return typed;                                                                                      \
  }                                                                                                    \
  bool Class::IsKindOf(const char* iName) const {                                                      \
    if (iName && std::strcmp(iName, EntityName) == 0) return true;                                     \
    return Base::IsKindOf(iName);                                                                      \
  }

// Accessors of a single reference. A null value is ignored by both setters and leaves the old
// reference in place; clearing takes the Unset method. The static_cast in the typed setter selects
// the SdaiAppInstance overload; without it the call would resolve to the same function and recurse
// without end. That second overload accepts an instance of whatever entity, with no check in this
// code that it is of the declared type.
#define KVQ_DEFINE_REF_ATTR(Class, Attr, Type)                                                         \
  const SdaiAttr* Class::s_##Attr = nullptr;                                                           \
  Type* Class::Attr() { return SdaiKVQ_TypedAggr<Type>::Member(GetAttr(s_##Attr)); }                   \
  bool Class::Test##Attr() const { return TestAttr(s_##Attr); }                                        \
  void Class::Attr(Type* iValue) { Attr(static_cast<SdaiAppInstance*>(iValue)); }                      \
  void Class::Attr(SdaiAppInstance* iValue) {                                                          \
    if (iValue) PutAttr(s_##Attr, SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(iValue)));           \
  }                                                                                                    \
  void Class::Unset##Attr() { UnsetAttr(s_##Attr); }

// Accessors of a list. The getter yields null when there is no aggregate and also when the
// aggregate is not of the typed class, so callers must test the result. CreateAggr can return the
// typed list only once InitDico has installed the factory on the attribute. As with references,
// the setter ignores null and Unset does the clearing.
#define KVQ_DEFINE_LIST_ATTR(Class, Attr, Type)                                                        \
  const SdaiAttr* Class::s_##Attr = nullptr;                                                           \
  SdaiKVQ_TypedAggr<Type>* Class::Attr() {                                                             \
    return dynamic_cast<SdaiKVQ_TypedAggr<Type>*>(GetAttr(s_##Attr).GetAggr());                        \
  }                                                                                                    \
  bool Class::Test##Attr() const { return TestAttr(s_##Attr); }                                        \
  void Class::Attr(SdaiAggrInstance* iValue) {                                                         \
    if (iValue) PutAttr(s_##Attr, SdaiPrimitiveH(iValue));                                             \
  }                                                                                                    \
  void Class::Unset##Attr() { UnsetAttr(s_##Attr); }                                                   \
  SdaiKVQ_TypedAggr<Type>* Class::CreateAggr##Attr() {                                                 \
    return dynamic_cast<SdaiKVQ_TypedAggr<Type>*>(CreateAggrInstance(s_##Attr));                       \
  }

// The getter builds a new SdaiString from the attribute's value, so a change goes through the
// setter and not through the returned object. The setter takes a reference and has no null case to
// filter; leaving the attribute without a value is the work of Unset.
#define KVQ_DEFINE_STRING_ATTR(Class, Attr)                                                            \
  const SdaiAttr* Class::s_##Attr = nullptr;                                                           \
  SdaiString Class::Attr() { return SdaiString(GetAttr(s_##Attr).GetStdString()); }                    \
  bool Class::Test##Attr() const { return TestAttr(s_##Attr); }                                        \
  void Class::Attr(const SdaiString& iValue) { PutAttr(s_##Attr, SdaiPrimitiveH(iValue)); }            \
  void Class::Unset##Attr() { UnsetAttr(s_##Attr); }

// No length is checked here, although the table declares oid as BinaryType(16,FIXED) and location
// without a width. The caller has to supply an oid of the declared size.
#define KVQ_DEFINE_BINARY_ATTR(Class, Attr)                                                            \
  const SdaiAttr* Class::s_##Attr = nullptr;                                                           \
  SdaiBinary Class::Attr() { return GetAttr(s_##Attr).GetBinary(); }                                   \
  bool Class::Test##Attr() const { return TestAttr(s_##Attr); }                                        \
  void Class::Attr(const SdaiBinary& iValue) { PutAttr(s_##Attr, SdaiPrimitiveH(iValue)); }            \
  void Class::Unset##Attr() { UnsetAttr(s_##Attr); }

// Test is the way to tell an attribute without a value from one that holds false; the getter alone
// does not make that distinction visible.
#define KVQ_DEFINE_BOOLEAN_ATTR(Class, Attr)                                                           \
  const SdaiAttr* Class::s_##Attr = nullptr;                                                           \
  SdaiBoolean Class::Attr() { return GetAttr(s_##Attr).GetBoolean(); }                                 \
  bool Class::Test##Attr() const { return TestAttr(s_##Attr); }                                        \
  void Class::Attr(const SdaiBoolean& iValue) { PutAttr(s_##Attr, SdaiPrimitiveH(iValue)); }           \
  void Class::Unset##Attr() { UnsetAttr(s_##Attr); }

// Has no setter, Unset or CreateAggr, because an inverse attribute follows from references held
// elsewhere. To change Synchronize, edit FromExternal of a KVQ_Synchro; to change
// SynchronizedFrom, edit its ToInternal. The result is the untyped aggregate, so its members need
// a Castdown.
#define KVQ_DEFINE_INVERSE_ATTR(Class, Attr)                                                           \
  const SdaiAttr* Class::s_##Attr = nullptr;                                                           \
  SdaiAggrInstance* Class::Attr() { return GetAttr(s_##Attr).GetAggr(); }                              \
  bool Class::Test##Attr() const { return TestAttr(s_##Attr); }

using KVQ_SynchronizableEntityOIDClass = SdaiKVQ_SynchronizableEntityKVQ_OID;
using KVQ_SynchronizableEntityLocationClass = SdaiKVQ_SynchronizableEntityKVQ_ExternalLocation;
using KVQ_SynchronizableEntityEntityClass = SdaiKVQ_SynchronizableEntityKVQ_Entity;
using KVQ_SynchronizableEntityProxyLocatorClass = SdaiKVQ_SynchronizableEntityKVQ_ProxyLocator;
using KVQ_SynchronizableEntityProxyEntityClass = SdaiKVQ_SynchronizableEntityKVQ_ProxyEntity;
using KVQ_SynchronizableEntityProxyMonikerClass = SdaiKVQ_SynchronizableEntityKVQ_ProxyMoniker;
using KVQ_SynchronizableEntityProxyMonikerEntityClass = SdaiKVQ_SynchronizableEntityKVQ_ProxyMonikerEntity;
using KVQ_SynchronizableEntitySynchroClass = SdaiKVQ_SynchronizableEntityKVQ_Synchro;
using KVQ_SynchronizableEntityAssociateClass = SdaiKVQ_SynchronizableEntityKVQ_Associate;

// KVQ_DEFINE_ENTITY supplies creation and type tests. CreateInstance returns null until InitDico
// has found the entity. Castdown passes null through silently but reports an instance of another
// type through SdaiRaiseCastdown. IsKindOf compares its own name, then asks the class given as
// Base: for a KVQ_ProxyEntity asked about "KVQ_Entity" the search goes through KVQ_ProxyEntity and
// KVQ_ProxyLocator and matches at KVQ_Entity. The third argument must therefore be a real C++ base
// of the class.
KVQ_DEFINE_ENTITY(KVQ_SynchronizableEntityOIDClass, "KVQ_OID", SdaiAppInstance)
KVQ_DEFINE_BINARY_ATTR(KVQ_SynchronizableEntityOIDClass, oid)

KVQ_DEFINE_ENTITY(KVQ_SynchronizableEntityLocationClass, "KVQ_ExternalLocation", SdaiAppInstance)
KVQ_DEFINE_BINARY_ATTR(KVQ_SynchronizableEntityLocationClass, location)

KVQ_DEFINE_ENTITY(KVQ_SynchronizableEntityEntityClass, "KVQ_Entity", SdaiAppInstance)
KVQ_DEFINE_REF_ATTR(KVQ_SynchronizableEntityEntityClass, ExternalAdress, KVQ_SynchronizableEntityOIDClass)
KVQ_DEFINE_REF_ATTR(KVQ_SynchronizableEntityEntityClass, DeriveFrom, KVQ_SynchronizableEntityEntityClass)
KVQ_DEFINE_INVERSE_ATTR(KVQ_SynchronizableEntityEntityClass, Synchronize)
KVQ_DEFINE_INVERSE_ATTR(KVQ_SynchronizableEntityEntityClass, SynchronizedFrom)

KVQ_DEFINE_ENTITY(KVQ_SynchronizableEntityProxyLocatorClass, "KVQ_ProxyLocator", KVQ_SynchronizableEntityEntityClass)

KVQ_DEFINE_ENTITY(KVQ_SynchronizableEntityProxyEntityClass, "KVQ_ProxyEntity", KVQ_SynchronizableEntityProxyLocatorClass)
KVQ_DEFINE_REF_ATTR(KVQ_SynchronizableEntityProxyEntityClass, LinkTo, KVQ_SynchronizableEntityLocationClass)

KVQ_DEFINE_ENTITY(KVQ_SynchronizableEntityProxyMonikerClass, "KVQ_ProxyMoniker", KVQ_SynchronizableEntityProxyLocatorClass)
KVQ_DEFINE_STRING_ATTR(KVQ_SynchronizableEntityProxyMonikerClass, Moniker)
KVQ_DEFINE_STRING_ATTR(KVQ_SynchronizableEntityProxyMonikerClass, CLSID)

KVQ_DEFINE_ENTITY(KVQ_SynchronizableEntityProxyMonikerEntityClass, "KVQ_ProxyMonikerEntity", KVQ_SynchronizableEntityProxyEntityClass)

KVQ_DEFINE_ENTITY(KVQ_SynchronizableEntitySynchroClass, "KVQ_Synchro", SdaiAppInstance)
KVQ_DEFINE_REF_ATTR(KVQ_SynchronizableEntitySynchroClass, FromContainer, KVQ_SynchronizableEntityEntityClass)
KVQ_DEFINE_LIST_ATTR(KVQ_SynchronizableEntitySynchroClass, FromExternal, KVQ_SynchronizableEntityEntityClass)
KVQ_DEFINE_STRING_ATTR(KVQ_SynchronizableEntitySynchroClass, FromFormat)
KVQ_DEFINE_BOOLEAN_ATTR(KVQ_SynchronizableEntitySynchroClass, Automatic)
KVQ_DEFINE_REF_ATTR(KVQ_SynchronizableEntitySynchroClass, ToContainer, KVQ_SynchronizableEntityEntityClass)
KVQ_DEFINE_LIST_ATTR(KVQ_SynchronizableEntitySynchroClass, IntoInternal, KVQ_SynchronizableEntityEntityClass)
KVQ_DEFINE_LIST_ATTR(KVQ_SynchronizableEntitySynchroClass, ToInternal, KVQ_SynchronizableEntityEntityClass)
KVQ_DEFINE_LIST_ATTR(KVQ_SynchronizableEntitySynchroClass, Associated, KVQ_SynchronizableEntityAssociateClass)

KVQ_DEFINE_ENTITY(KVQ_SynchronizableEntityAssociateClass, "KVQ_Associate", SdaiAppInstance)
KVQ_DEFINE_REF_ATTR(KVQ_SynchronizableEntityAssociateClass, FromExternal, KVQ_SynchronizableEntityEntityClass)
KVQ_DEFINE_REF_ATTR(KVQ_SynchronizableEntityAssociateClass, ToInternal, KVQ_SynchronizableEntityEntityClass)

// ---------------------------------------------------------------- InitDico

int KVQ_SynchronizableEntityOIDClass::InitDico() {
  // Assigned before the test, so a failed lookup leaves the pointer null and CreateInstance
  // answers null instead of using an old definition. The other InitDico methods work the same way.
  s_entity = KVQ_SynchronizableEntityFind("KVQ_OID");
  if (!s_entity) return 0;
  // A missing attribute does not change the result: 1 means that the entity was found, nothing
  // more.
  s_oid = KVQ_SynchronizableEntityAttr(s_entity, "oid");
  // Lets CreateEntityInstance build this C++ class, which the dynamic_cast in CreateInstance and
  // Castdown relies on.
  s_entity->SetInstanceFactory(&Factory);
  return 1;
}

int KVQ_SynchronizableEntityLocationClass::InitDico() {
  s_entity = KVQ_SynchronizableEntityFind("KVQ_ExternalLocation");
  if (!s_entity) return 0;
  s_location = KVQ_SynchronizableEntityAttr(s_entity, "location");
  s_entity->SetInstanceFactory(&Factory);
  return 1;
}

// Also serves the proxy classes: ExternalAdress and DeriveFrom are inherited by them, and their
// accessors use the static pointers filled here.
int KVQ_SynchronizableEntityEntityClass::InitDico() {
  s_entity = KVQ_SynchronizableEntityFind("KVQ_Entity");
  if (!s_entity) return 0;
  s_ExternalAdress = KVQ_SynchronizableEntityAttr(s_entity, "ExternalAdress");
  s_DeriveFrom = KVQ_SynchronizableEntityAttr(s_entity, "DeriveFrom");
  // The members of both inverse lists are KVQ_Synchro instances, the ones that refer to this
  // entity, even though the lists being inverted hold KVQ_Entity members.
  KVQ_SynchronizableEntityListAttr<KVQ_SynchronizableEntitySynchroClass>(s_entity, "Synchronize", s_Synchronize);
  KVQ_SynchronizableEntityListAttr<KVQ_SynchronizableEntitySynchroClass>(s_entity, "SynchronizedFrom", s_SynchronizedFrom);
  s_entity->SetInstanceFactory(&Factory);
  return 1;
}

// Declares no attribute of its own in the table, so only the entity and the factory are bound.
int KVQ_SynchronizableEntityProxyLocatorClass::InitDico() {
  s_entity = KVQ_SynchronizableEntityFind("KVQ_ProxyLocator");
  if (!s_entity) return 0;
  s_entity->SetInstanceFactory(&Factory);
  return 1;
}

// LinkTo is a required reference to a KVQ_ExternalLocation (#29 pointing to #4 in the tables).
int KVQ_SynchronizableEntityProxyEntityClass::InitDico() {
  s_entity = KVQ_SynchronizableEntityFind("KVQ_ProxyEntity");
  if (!s_entity) return 0;
  s_LinkTo = KVQ_SynchronizableEntityAttr(s_entity, "LinkTo");
  s_entity->SetInstanceFactory(&Factory);
  return 1;
}

// Both attributes are required strings in the tables, #31 and #32.
int KVQ_SynchronizableEntityProxyMonikerClass::InitDico() {
  s_entity = KVQ_SynchronizableEntityFind("KVQ_ProxyMoniker");
  if (!s_entity) return 0;
  s_Moniker = KVQ_SynchronizableEntityAttr(s_entity, "Moniker");
  s_CLSID = KVQ_SynchronizableEntityAttr(s_entity, "CLSID");
  s_entity->SetInstanceFactory(&Factory);
  return 1;
}

// The tables give this entity two supertypes, #28 and #30, and no Attributes entry. LinkTo,
// Moniker and CLSID belong to those supertypes and are looked up by their InitDico methods.
int KVQ_SynchronizableEntityProxyMonikerEntityClass::InitDico() {
  s_entity = KVQ_SynchronizableEntityFind("KVQ_ProxyMonikerEntity");
  if (!s_entity) return 0;
  s_entity->SetInstanceFactory(&Factory);
  return 1;
}

// Single references and plain values need just the lookup; the four lists go through
// KVQ_SynchronizableEntityListAttr so that their aggregates are typed as well.
int KVQ_SynchronizableEntitySynchroClass::InitDico() {
  s_entity = KVQ_SynchronizableEntityFind("KVQ_Synchro");
  if (!s_entity) return 0;
  s_FromContainer = KVQ_SynchronizableEntityAttr(s_entity, "FromContainer");
  KVQ_SynchronizableEntityListAttr<KVQ_SynchronizableEntityEntityClass>(s_entity, "FromExternal", s_FromExternal);
  s_FromFormat = KVQ_SynchronizableEntityAttr(s_entity, "FromFormat");
  s_Automatic = KVQ_SynchronizableEntityAttr(s_entity, "Automatic");
  s_ToContainer = KVQ_SynchronizableEntityAttr(s_entity, "ToContainer");
  KVQ_SynchronizableEntityListAttr<KVQ_SynchronizableEntityEntityClass>(s_entity, "IntoInternal", s_IntoInternal);
  KVQ_SynchronizableEntityListAttr<KVQ_SynchronizableEntityEntityClass>(s_entity, "ToInternal", s_ToInternal);
  // The one list here whose members are KVQ_Associate: its type is #25, a list of #22, while the
  // other three are lists of #6, KVQ_Entity.
  KVQ_SynchronizableEntityListAttr<KVQ_SynchronizableEntityAssociateClass>(s_entity, "Associated", s_Associated);
  s_entity->SetInstanceFactory(&Factory);
  return 1;
}

int KVQ_SynchronizableEntityAssociateClass::InitDico() {
  s_entity = KVQ_SynchronizableEntityFind("KVQ_Associate");
  if (!s_entity) return 0;
  // Shares its name with a list attribute of KVQ_Synchro but is a different definition, #23
  // against #12, and a single reference. Each class keeps its own static pointer, so the two do
  // not mix.
  s_FromExternal = KVQ_SynchronizableEntityAttr(s_entity, "FromExternal");
  s_ToInternal = KVQ_SynchronizableEntityAttr(s_entity, "ToInternal");
  s_entity->SetInstanceFactory(&Factory);
  return 1;
}

// ------------------------------------------------------------- the loader

namespace {

// Runs every InitDico even if one returns 0, so an entity missing from the schema leaves just its
// own class unbound. The order is free for the lookups, which go by name, but KVQ_Associate has to
// stay last: KVQ_SynchronizableEntityReady takes its definition as the sign that the whole round
// has run.
int KVQ_SynchronizableEntityInitAll() {
  int result = 0;
  for (int (*init)() : {&KVQ_SynchronizableEntityOIDClass::InitDico, &KVQ_SynchronizableEntityLocationClass::InitDico, &KVQ_SynchronizableEntityEntityClass::InitDico,
                        &KVQ_SynchronizableEntityProxyLocatorClass::InitDico, &KVQ_SynchronizableEntityProxyEntityClass::InitDico,
                        &KVQ_SynchronizableEntityProxyMonikerClass::InitDico, &KVQ_SynchronizableEntityProxyMonikerEntityClass::InitDico,
                        &KVQ_SynchronizableEntitySynchroClass::InitDico, &KVQ_SynchronizableEntityAssociateClass::InitDico}) {
    result = init();
  }
  // The answer of the last call, that of KVQ_Associate; results of the earlier classes are
  // overwritten.
  return result;
}

}  // namespace

// Must be able to run more than once: a second run skips the restore and writes the same lookups
// again.
int KVQ_SynchronizableEntityLoader() {
  SdaiDictionaryRepo* dictionary = SdaiDictionaryRepo::TheOne();
  // A schema restored by other means is kept: only the classes are filled.
  if (!dictionary->FindSchema(KVQ_SchemaName)) {
    // The outcome of the restore is not read here. If the schema did not arrive, the lookups that
    // follow find nothing and the loader returns 0.
    dictionary->RestoreSchema(KVQ_SynchronizableEntityDefinitionCount, KVQ_SynchronizableEntityDefinitions,
                              KVQ_SynchronizableEntityStructureCount, KVQ_SynchronizableEntityStructures,
                              KVQ_SynchronizableEntityFormVersion, KVQ_SynchronizableEntityKept);
  }
  return KVQ_SynchronizableEntityInitAll();
}

// Once the classes are bound, the first test answers without touching the dictionary, which keeps
// repeated calls cheap.
bool KVQ_SynchronizableEntityReady() {
  if (KVQ_SynchronizableEntityAssociateClass::EntityDefinition()) return true;
  // Runs the registered loader when the schema is not in the dictionary.
  if (!SdaiDictionaryRepo::TheOne()->FindSchema(KVQ_SchemaName)) return false;
  // Two cases meet here. If the search has just run the loader, KVQ_Associate is bound and the
  // round is not repeated. If the schema was already in the dictionary by other means, the loader
  // had no reason to run, and the classes are filled now.
  if (!KVQ_SynchronizableEntityAssociateClass::EntityDefinition()) KVQ_SynchronizableEntityInitAll();
  // Read again because the round may have failed: a schema of this name without a KVQ_Associate
  // entity gives false.
  return KVQ_SynchronizableEntityAssociateClass::EntityDefinition() != nullptr;
}

// Empty, yet a call has an effect at link time: with a static library, the reference pulls in this
// object code and with it the static object that registers the loader. Neither overload restores
// the schema or binds the classes; KVQ_SynchronizableEntityReady does that.
void KVQ_SynchronizableEntityInit() {}
// The repository argument is ignored; registration uses the one from TheOne.
void KVQ_SynchronizableEntityInit(SdaiDictionaryRepo*) {}
