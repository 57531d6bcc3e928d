/*
 * Checks the typed classes laid over one dictionary schema: that the loader registers the
 * entities, that instances come out as their typed classes, and that casts, accessors and typed
 * lists keep to the declared types. Each test works on a fresh model and goes through the static
 * functions of the classes or through the generic calls by name, which must agree. Wrong types are
 * answered with null and a recorded error, so several tests read the error list beside the result.
 */
#include "SchemaUtilsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Entity = SdaiKVQ_SynchronizableEntityKVQ_Entity;
using Proxy = SdaiKVQ_SynchronizableEntityKVQ_ProxyEntity;
using Location = SdaiKVQ_SynchronizableEntityKVQ_ExternalLocation;
using Synchro = SdaiKVQ_SynchronizableEntityKVQ_Synchro;
using OID = SdaiKVQ_SynchronizableEntityKVQ_OID;

class SynchronizableSchemaTest : public SchemaUtilsFixture {};

TEST_F(SynchronizableSchemaTest, TheLoaderRestoresTheSchemaWithItsEntitiesInOrder) {
  const SdaiSchema* schema = SdaiDictionaryRepo::TheOne()->FindSchema("KVQ_SynchronizableEntity");
  ASSERT_NE(schema, nullptr);
  EXPECT_EQ(schema->Version(), 1);
  EXPECT_EQ(schema->Release(), 1);
  EXPECT_EQ(schema->Kept(), 417);
  std::vector<std::string> names;
  for (const SdaiEntity* e : schema->Entities()) names.emplace_back(e->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"KVQ_OID", "KVQ_ExternalLocation", "KVQ_Entity", "KVQ_ProxyLocator",
                                             "KVQ_ProxyEntity", "KVQ_ProxyMoniker", "KVQ_ProxyMonikerEntity",
                                             "KVQ_Synchro", "KVQ_Associate"}));
  // Loading again only fills the classes: the schema stays the one there.
  EXPECT_EQ(KVQ_SynchronizableEntityLoader(), 1);
  EXPECT_EQ(SdaiDictionaryRepo::TheOne()->FindSchema("KVQ_SynchronizableEntity"), schema);
  // The class and the dictionary must share one definition object, since the kind tests compare
  // instances made either way.
  EXPECT_EQ(Entity::EntityDefinition(), schema->GetEntityDefinition("KVQ_Entity"));
  EXPECT_EQ(std::string(Synchro::LeType().CastToChar()), "KVQ_Synchro");
}

TEST_F(SynchronizableSchemaTest, InstancesAreMadeAsTheirTypedClasses) {
  SdaiModel* m = NewModel("KVQ_SynchronizableEntity");
  // Through the dictionary as well as through the class.
  SdaiAppInstance* plain = New(m, "KVQ_ProxyMonikerEntity");
  // Creation by name must give the typed C++ class as well; otherwise the typed accessors could
  // not be used on instances made generically.
  EXPECT_NE(dynamic_cast<SdaiKVQ_SynchronizableEntityKVQ_ProxyMonikerEntity*>(plain), nullptr);
  Proxy* proxy = Proxy::CreateInstance(m);
  ASSERT_NE(proxy, nullptr);
  struct Case {
    const char* name;
    bool kind;
  };
  // The true rows are the entity itself and its supertypes up to AppInstance. The false rows are
  // entities outside that line, though they belong to the same schema.
  const Case cases[] = {{"KVQ_ProxyEntity", true}, {"KVQ_ProxyLocator", true}, {"KVQ_Entity", true},
                        {"AppInstance", true},     {"KVQ_ProxyMoniker", false}, {"KVQ_Synchro", false}};
  for (const Case& c : cases) EXPECT_EQ(proxy->IsKindOf(c.name), c.kind) << c.name;
  EXPECT_TRUE(plain->IsKindOf("KVQ_ProxyMoniker"));
  // A model of another schema gets nothing.
  EXPECT_EQ(Proxy::CreateInstance(NewModel("SDAI_TEST_DOMAINS", "D")), nullptr);
}

TEST_F(SynchronizableSchemaTest, CastdownRefusesAnotherKindWithTheRunTimesError) {
  SdaiModel* m = NewModel("KVQ_SynchronizableEntity");
  SdaiAppInstance* proxy = New(m, "KVQ_ProxyEntity");
  SdaiAppInstance* synchro = New(m, "KVQ_Synchro");
  EXPECT_EQ(Entity::Castdown(proxy), proxy);
  // A cast to a supertype is a plain success and records nothing, so the count of two further down
  // comes from the refused casts alone.
  EXPECT_EQ(ErrorCount(), 0u);
  EXPECT_EQ(Entity::Castdown(synchro), nullptr);
  // The const pointer selects the const overload, whose message says "const entity" for both
  // types.
  EXPECT_EQ(Proxy::Castdown(static_cast<const SdaiAppInstance*>(synchro)), nullptr);
  ASSERT_EQ(ErrorCount(), 2u);
  EXPECT_EQ(SdaiRecordedErrors()[0].id, SdaiErrCastdown);
  EXPECT_EQ(SdaiRecordedErrors()[0].text, "Impossible Castdown of a KVQ_Synchro entity into a KVQ_Entity entity");
  EXPECT_EQ(SdaiRecordedErrors()[1].text,
            "Impossible Castdown of a KVQ_Synchro const entity into a KVQ_ProxyEntity const entity");
  // The cast on the null picks the overload, since a bare nullptr would fit the const and the
  // non-const one alike.
  EXPECT_EQ(Entity::Castdown(static_cast<SdaiAppInstance*>(nullptr)), nullptr);
}

TEST_F(SynchronizableSchemaTest, AccessorsReadWriteTestAndEraseEachKindOfAttribute) {
  SdaiModel* m = NewModel("KVQ_SynchronizableEntity");
  Synchro* sync = Synchro::CreateInstance(m);
  Entity* source = Entity::CreateInstance(m);
  Entity* copy = Entity::CreateInstance(m);
  // Strings and booleans.
  EXPECT_FALSE(sync->TestFromFormat());
  sync->FromFormat(SdaiString("ZYLSDM_Model"));
  // Each attribute name is overloaded: with an argument it writes, without one it reads.
  sync->Automatic(sdaiTRUE);
  EXPECT_EQ(std::string(sync->FromFormat().CastToChar()), "ZYLSDM_Model");
  EXPECT_EQ(sync->Automatic(), sdaiTRUE);
  sync->UnsetFromFormat();
  EXPECT_FALSE(sync->TestFromFormat());
  // References: typed, any instance, and null leaves the value.
  sync->FromContainer(source);
  EXPECT_EQ(sync->FromContainer(), source);
  sync->FromContainer(static_cast<SdaiAppInstance*>(nullptr));
  EXPECT_EQ(sync->FromContainer(), source);
  // Passing null does not clear a reference; only the Unset call does, after which the getter
  // gives null.
  sync->UnsetFromContainer();
  EXPECT_EQ(sync->FromContainer(), nullptr);
  copy->DeriveFrom(source);
  EXPECT_EQ(copy->DeriveFrom(), source);
  // Lists are typed and feed the inverse attributes.
  SdaiListClassOfSdaiKVQ_SynchronizableEntityKVQ_EntityH* from = sync->CreateAggrFromExternal();
  ASSERT_NE(from, nullptr);
  EXPECT_TRUE(from->AddMember(source));
  EXPECT_EQ(sync->FromExternal(), from);
  // Members are numbered from 1, not from 0.
  EXPECT_EQ(from->GetMember(1), source);
  sync->CreateAggrToInternal()->AddMember(copy);
  // The two lists feed different inverses: membership in FromExternal shows up as Synchronize,
  // membership in ToInternal as SynchronizedFrom. The source is only in the first list, so its
  // second inverse stays unset.
  EXPECT_TRUE(source->TestSynchronize());
  EXPECT_FALSE(source->TestSynchronizedFrom());
  ASSERT_NE(source->Synchronize(), nullptr);
  SdaiIterator_Of_SdaiKVQ_SynchronizableEntityKVQ_SynchroH it(source->Synchronize());
  // The iterator starts before the first member, so Next has to be called before the current
  // member is read.
  ASSERT_TRUE(it.Next());
  EXPECT_EQ(it.GetCurrentMember(), sync);
  EXPECT_TRUE(copy->TestSynchronizedFrom());
  // Binaries.
  OID* oid = OID::CreateInstance(m);
  // Three values are given and the other thirteen bytes are zero. The length must still be 16, as
  // a binary does not end at a zero byte.
  const uint8_t bytes[16] = {1, 2, 3};
  oid->oid(SdaiBinary(bytes, sizeof bytes));
  EXPECT_EQ(oid->oid().Length(), 16u);
  source->ExternalAdress(oid);
  EXPECT_EQ(source->ExternalAdress(), oid);
}

TEST_F(SynchronizableSchemaTest, AMemberOfAnotherTypeReadsAsNullWithTheRunTimesError) {
  SdaiModel* m = NewModel("KVQ_SynchronizableEntity");
  SdaiAppInstance* location = New(m, "KVQ_ExternalLocation");
  const SdaiPrimitiveH value(static_cast<SdaiEntityInstance*>(location));
  EXPECT_EQ(SdaiKVQ_TypedAggr<Entity>::Member(value), nullptr);
  ASSERT_EQ(ErrorCount(), 1u);
  EXPECT_EQ(SdaiRecordedErrors()[0].text, "PrimitiveH is not a SdaiKVQ_SynchronizableEntityKVQ_EntityH");
  // An empty value is no type error: it reads as null too, but the error count stays at 1.
  EXPECT_EQ(SdaiKVQ_TypedAggr<Entity>::Member(SdaiPrimitiveH()), nullptr);
  EXPECT_EQ(ErrorCount(), 1u);
}

}  // namespace
