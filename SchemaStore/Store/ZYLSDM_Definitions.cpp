/*
 * Wraps dictionary entities and attributes in counted adapters, so that two requests for one
 * definition get the same adapter while it lives. Create looks the definition up in a table for
 * its adapter class and either adds a reference or builds a new adapter; the constructor enters it
 * in the table and the destructor takes it out. The other methods fetch the definition from the
 * base class, forward the question to it and fall back to a fixed answer when there is none.
 * Attributes and parent entities are handed out as interfaces through SDMBindInterface.
 */
#include "ZYLSDM_Definitions.h"

#include "SdaiSession.h"
#include "ZYLSDMBind.h"

#include <cstring>
#include <unordered_map>

ZYLImplementClassNoCreate(ZYLSDM_Entity, ZYLSDM_Adapter, ZYLImplementation, "ZYLNull", "ObjectModelerSDM");
ZYLImplementClassNoCreate(ZYLSDM_Attr, ZYLSDM_Adapter, ZYLImplementation, "ZYLNull", "ObjectModelerSDM");
ZYLBindInterface(SDM_Entity, ZYLSDM_Entity);
ZYLBindInterface(SDM_Attr, ZYLSDM_Attr);

namespace {
constexpr const char* ZYLSDM_DefinitionsAttrInterface = "SDM_Attr";
constexpr const char* ZYLSDM_DefinitionsEntityInterface = "SDM_Entity";
constexpr const char* ZYLSDM_DefinitionsNoEntityName = "SdaiEntity";
// Lies outside the 0 to 9 that Type gives for codes 1 to 10, so it cannot be taken for one of
// them.
constexpr int32_t ZYLSDM_DefinitionsNoType = 10;

// The live adapters by definition: one probe per lookup.
template <class Adapter>
std::unordered_map<const SdaiObject*, Adapter*>& ZYLSDM_DefinitionsRegistry() {
  // A local static gives each adapter class its own table, built at first use. The table holds
  // plain pointers and no reference, so an entry must be gone before its adapter is.
  static std::unordered_map<const SdaiObject*, Adapter*> registry;
  return registry;
}

template <class Adapter, class Definition>
Adapter* ZYLSDM_DefinitionsFind(const Definition* iDefinition) {
  auto& registry = ZYLSDM_DefinitionsRegistry<Adapter>();
  auto found = registry.find(iDefinition);
  return found == registry.end() ? nullptr : found->second;
}

template <class Adapter>
void ZYLSDM_DefinitionsForget(const SdaiObject* iDefinition, Adapter* iAdapter) {
  auto& registry = ZYLSDM_DefinitionsRegistry<Adapter>();
  // The entry goes only if it still names this adapter; one that a different adapter has taken
  // over stays. A null definition is not in the table, so nothing happens for it.
  if (auto found = registry.find(iDefinition); found != registry.end() && found->second == iAdapter)
    registry.erase(found);
}

SDM_Boolean ZYLSDM_DefinitionsAnswer(bool iAnswer) { return iAnswer ? SDM_BooleanTrue : SDM_BooleanFalse; }

_SEQUENCE_SDM_Attr_Ptr ZYLSDM_DefinitionsBindAll(const SdaiObjectSet<const SdaiAttr>& iAttrs) {
  _SEQUENCE_SDM_Attr_Ptr bound;
  // The SDAI set counts from 1 and the sequence from 0: for three attributes, members 1 to 3 fill
  // slots 0 to 2. The length is set first because the loop assigns to existing slots.
  bound.length(static_cast<uint32_t>(iAttrs.GetMemberCount()));
  for (int32_t i = 1; i <= iAttrs.GetMemberCount(); ++i)
    bound[static_cast<uint32_t>(i - 1)] =
        static_cast<SDM_Attr*>(SDMBindInterface(iAttrs.Member(i), ZYLSDM_DefinitionsAttrInterface));
  return bound;
}
}  // namespace

// ------------------------------------------------------------------ entity

ZYLSDM_Entity::ZYLSDM_Entity(const SdaiEntity* iEntity) : ZYLSDM_Adapter(const_cast<SdaiEntity*>(iEntity)) {
  // An adapter without definition stays out of the table, so a null key is not stored.
  if (iEntity) ZYLSDM_DefinitionsRegistry<ZYLSDM_Entity>()[iEntity] = this;
}

ZYLSDM_Entity::~ZYLSDM_Entity() { ZYLSDM_DefinitionsForget<ZYLSDM_Entity>(SdaiReference(), this); }

ZYLSDM_Entity* ZYLSDM_Entity::Create(const SdaiEntity* iEntity) {
  if (!iEntity) return nullptr;
  if (ZYLSDM_Entity* known = ZYLSDM_DefinitionsFind<ZYLSDM_Entity>(iEntity)) {
    // The table holds no count, so the reference handed to the caller is added here.
    known->AddRef();
    return known;
  }
  return new ZYLSDM_Entity(iEntity);
}

// The base class keeps a plain SdaiObject, hence the cast; a null reference gives null, which the
// callers test for.
const SdaiEntity* ZYLSDM_Entity::GetEntity() const { return dynamic_cast<const SdaiEntity*>(SdaiReference()); }

_SEQUENCE_SDM_Attr_Ptr ZYLSDM_Entity::Attributes() {
  const SdaiEntity* entity = GetEntity();
  return entity ? ZYLSDM_DefinitionsBindAll(entity->Attributes()) : _SEQUENCE_SDM_Attr_Ptr();
}

_SEQUENCE_SDM_Attr_Ptr ZYLSDM_Entity::All_attributes() {
  const SdaiEntity* entity = GetEntity();
  return entity ? ZYLSDM_DefinitionsBindAll(entity->All_attributes()) : _SEQUENCE_SDM_Attr_Ptr();
}

SDM_Boolean ZYLSDM_Entity::TestAll_attributes() {
  const SdaiEntity* entity = GetEntity();
  return entity ? ZYLSDM_DefinitionsAnswer(entity->TestAll_attributes()) : SDM_BooleanNoObject;
}

SDM_Attr* ZYLSDM_Entity::AttrDefinition(const char* iName) {
  const SdaiEntity* entity = GetEntity();
  // A null name gives null without asking the entity.
  const SdaiAttr* attr = (entity && iName) ? entity->AttrDefinition(iName) : nullptr;
  return attr ? static_cast<SDM_Attr*>(SDMBindInterface(attr, ZYLSDM_DefinitionsAttrInterface)) : nullptr;
}

const char* ZYLSDM_Entity::Name() {
  const SdaiEntity* entity = GetEntity();
  // Both texts belong to others and must not be freed, unlike the copy that ZYLSDM_Attr::Name
  // returns.
  return entity ? entity->Name() : ZYLSDM_DefinitionsNoEntityName;
}

// --------------------------------------------------------------- attribute

ZYLSDM_Attr::ZYLSDM_Attr(const SdaiAttr* iAttr) : ZYLSDM_Adapter(const_cast<SdaiAttr*>(iAttr)) {
  if (iAttr) ZYLSDM_DefinitionsRegistry<ZYLSDM_Attr>()[iAttr] = this;
}

ZYLSDM_Attr::~ZYLSDM_Attr() { ZYLSDM_DefinitionsForget<ZYLSDM_Attr>(SdaiReference(), this); }

ZYLSDM_Attr* ZYLSDM_Attr::Create(const SdaiAttr* iAttr) {
  if (!iAttr) return nullptr;
  if (ZYLSDM_Attr* known = ZYLSDM_DefinitionsFind<ZYLSDM_Attr>(iAttr)) {
    known->AddRef();
    return known;
  }
  return new ZYLSDM_Attr(iAttr);
}

const SdaiAttr* ZYLSDM_Attr::GetAttr() const { return dynamic_cast<const SdaiAttr*>(SdaiReference()); }

int32_t ZYLSDM_Attr::Type() {
  const SdaiAttr* attr = GetAttr();
  const int32_t code = attr ? attr->Type() : 0;
  // Code 1 gives 0 and code 10 gives 9; code 0, also used for a missing attribute, gives 10
  // instead of -1.
  return code == 0 ? ZYLSDM_DefinitionsNoType : code - 1;
}

SDM_Boolean ZYLSDM_Attr::IsKindOf(const char* iName) {
  const SdaiAttr* attr = GetAttr();
  // A null name on a live attribute answers false; the no-object answer is kept for an adapter
  // without attribute.
  return attr ? ZYLSDM_DefinitionsAnswer(iName && attr->IsKindOf(iName)) : SDM_BooleanNoObject;
}

char* ZYLSDM_Attr::Name() {
  const SdaiAttr* attr = GetAttr();
  // strdup allocates with malloc, so the caller must release the copy with free and not with
  // delete.
  return attr ? strdup(attr->Name()) : nullptr;
}

SDM_Boolean ZYLSDM_Attr::TestName() {
  const SdaiAttr* attr = GetAttr();
  return attr ? ZYLSDM_DefinitionsAnswer(attr->TestName()) : SDM_BooleanNoObject;
}

SDM_Boolean ZYLSDM_Attr::TestParent_entity() {
  const SdaiAttr* attr = GetAttr();
  return attr ? ZYLSDM_DefinitionsAnswer(attr->TestParent_entity()) : SDM_BooleanNoObject;
}

SDM_Entity* ZYLSDM_Attr::Parent_entity() {
  const SdaiAttr* attr = GetAttr();
  const SdaiEntity* parent = attr ? attr->Parent_entity() : nullptr;
  return parent ? static_cast<SDM_Entity*>(SDMBindInterface(parent, ZYLSDM_DefinitionsEntityInterface)) : nullptr;
}
