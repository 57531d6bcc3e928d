// Restore of schemas from text tables: the synchronisation schema's shape,
// and tables refused whole.
#include "SdaiFixture.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> Names(const SdaiObjectSet<const SdaiAttr>& iAttrs) {
  std::vector<std::string> out;
  for (const SdaiAttr* a : iAttrs) out.emplace_back(a->Name());
  return out;
}

using SdaiRestore = SdaiFixture;

TEST_F(SdaiRestore, SynchronisationSchemaHasItsEntitiesAttributesAndInverses) {
  // The test restores nothing itself: the schema has to be registered already when the fixture's
  // session stands.
  const SdaiSchema* s = _session->Dictionary_rep()->FindSchema("KVQ_SynchronizableEntity");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Version(), 1);
  EXPECT_EQ(s->Kept(), 417);
  std::vector<std::string> entities;
  // The names are compared as a vector, so the order of the entities in the dictionary is checked
  // as well as their presence.
  for (const SdaiEntity* e : s->Entities()) entities.emplace_back(e->Name());
  EXPECT_EQ(entities, (std::vector<std::string>{"KVQ_OID", "KVQ_ExternalLocation", "KVQ_Entity", "KVQ_ProxyLocator",
                                                "KVQ_ProxyEntity", "KVQ_ProxyMoniker", "KVQ_ProxyMonikerEntity",
                                                "KVQ_Synchro", "KVQ_Associate"}));

  const SdaiEntity* synchro = s->GetEntityDefinition("KVQ_Synchro");
  EXPECT_EQ(Names(synchro->Attributes()),
            (std::vector<std::string>{"FromContainer", "FromExternal", "FromFormat", "Automatic", "ToContainer",
                                      "IntoInternal", "ToInternal", "Associated"}));
  struct Row {
    const char* attr;
    int32_t code;
    bool optional;
  };
  // The code tells the broad type of an attribute; what an aggregate holds is found through its
  // domain, checked after the loop.
  for (const Row& r : {Row{"FromContainer", SdaiTypeInstance, true}, Row{"FromExternal", SdaiTypeAggregate, false},
                       Row{"FromFormat", SdaiTypeString, false}, Row{"Automatic", SdaiTypeBoolean, false},
                       Row{"Associated", SdaiTypeAggregate, false}}) {
    // A missing attribute ends the test here, because the next lines read through the pointer; the
    // streamed name tells which row it was.
    const SdaiAttr* a = synchro->AttrDefinition(r.attr);
    ASSERT_NE(a, nullptr) << r.attr;
    EXPECT_EQ(a->Type(), r.code) << r.attr;
    EXPECT_EQ(a->Optional_flag(), r.optional) << r.attr;
    EXPECT_EQ(a->Parent_entity(), synchro);
  }
  // For an attribute of type SdaiTypeAggregate the domain is an aggregate type object, which in
  // turn leads to the element type. The cast gives null for another sort of domain.
  auto* list = dynamic_cast<const SdaiAggrType*>(synchro->AttrDefinition("FromExternal")->Domain());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Kind(), SdaiAggrList);
  EXPECT_EQ(list->Element_type(), s->GetEntityDefinition("KVQ_Entity"));
  // The lower bound comes back as -1 and is not turned into 0. SdaiAggrInstance reads a negative
  // lower bound in the same spirit: an array with one is not given its places in advance.
  EXPECT_EQ(list->Lower(), -1);
  auto* assoc = dynamic_cast<const SdaiAggrType*>(synchro->AttrDefinition("Associated")->Domain());
  EXPECT_EQ(assoc->Element_type(), s->GetEntityDefinition("KVQ_Associate"));
  auto* oid = dynamic_cast<const SdaiSimpleType*>(s->GetEntityDefinition("KVQ_OID")->AttrDefinition("oid")->Domain());
  ASSERT_NE(oid, nullptr);
  EXPECT_EQ(oid->Width(), 16);
  EXPECT_TRUE(oid->IsFixed());

  const SdaiEntity* entity = s->GetEntityDefinition("KVQ_Entity");
  const SdaiAttr* sync = entity->AttrDefinition("Synchronize");
  const SdaiAttr* from = entity->AttrDefinition("SynchronizedFrom");
  ASSERT_TRUE(sync && from);
  EXPECT_EQ(sync->Kind(), SdaiInverseAttr);
  // An inverse attribute has as its domain the entity that holds the forward attribute, not an
  // aggregate type. The pointers are compared, so both ends must be the very objects of the
  // dictionary.
  EXPECT_EQ(sync->Domain(), synchro);
  EXPECT_EQ(sync->Inverted_attr(), synchro->AttrDefinition("FromExternal"));
  EXPECT_EQ(from->Inverted_attr(), synchro->AttrDefinition("ToInternal"));
  // Attributes() lists explicit and inverse attributes together, the inverses here at the end.
  EXPECT_EQ(Names(entity->Attributes()),
            (std::vector<std::string>{"ExternalAdress", "DeriveFrom", "Synchronize", "SynchronizedFrom"}));
}

TEST_F(SdaiRestore, MultipleSupertypesGiveInheritedAttributesOnceSupertypesFirst) {
  const SdaiSchema* s = _session->Dictionary_rep()->FindSchema("KVQ_SynchronizableEntity");
  const SdaiEntity* pme = s->GetEntityDefinition("KVQ_ProxyMonikerEntity");
  ASSERT_NE(pme, nullptr);
  EXPECT_EQ(pme->Supertypes().GetMemberCount(), 2);
  EXPECT_TRUE(pme->IsSubtypeOf(s->GetEntityDefinition("KVQ_ProxyEntity")));
  EXPECT_TRUE(pme->IsSubtypeOf(s->GetEntityDefinition("KVQ_ProxyMoniker")));
  EXPECT_TRUE(pme->IsSubtypeOf(s->GetEntityDefinition("KVQ_Entity")));
  // The first four names are those KVQ_Entity has for itself, in the same order. They appear once,
  // though the entity has two direct supertypes.
  EXPECT_EQ(Names(pme->All_attributes()),
            (std::vector<std::string>{"ExternalAdress", "DeriveFrom", "Synchronize", "SynchronizedFrom", "LinkTo",
                                      "Moniker", "CLSID"}));
  // Seven attributes less the two inverses, Synchronize and SynchronizedFrom, leave 5 slots.
  EXPECT_EQ(pme->SlotCount(), 5);  // inverses hold no slot

  SdaiModel* m = NewModel("KVQ_SynchronizableEntity");
  SdaiAppInstance* i = pme->CreateEntityInstance(m);
  ASSERT_NE(i, nullptr);
  // The kinds reach from the entity itself up to "AppInstance", which is no entity of this schema
  // but a kind that its instances answer to as well.
  for (const char* kind : {"KVQ_ProxyMonikerEntity", "KVQ_ProxyEntity", "KVQ_ProxyMoniker", "KVQ_ProxyLocator",
                           "KVQ_Entity", "AppInstance"}) {
    EXPECT_TRUE(i->IsKindOf(kind)) << kind;
  }
  EXPECT_FALSE(i->IsKindOf("KVQ_Synchro"));
  // Kind names are matched whole, letters in either case.
  for (const char* kind : {"kvq_proxyentity", "Kvq_Entity", "KVQ_PROXYMONIKER"}) EXPECT_TRUE(i->IsKindOf(kind)) << kind;
  for (const char* other : {"KVQ_Proxy", "KVQ_ProxyEntityX", "KVQ_Entit", "", "KVQ_Entity "})
    EXPECT_FALSE(i->IsKindOf(other)) << other;
  // IsInstanceOf asks for the exact entity, so a supertype that IsKindOf accepts is refused here.
  EXPECT_TRUE(i->IsInstanceOf("KVQ_ProxyMonikerEntity"));
  EXPECT_FALSE(i->IsInstanceOf("KVQ_ProxyEntity"));
  EXPECT_TRUE(m->IsKindOf("Model"));
}

// Each row spoils the synchronisation tables in one place.
TEST_F(SdaiRestore, BadTablesAreRefusedWholeAndRegisterNothing) {
  // A row replaces at most one definition line and one structure line; with -1 that table stays as
  // it was.
  struct Row {
    const char* what;
    int defLine;  // 0-based line to replace, -1 none
    const char* def;
    // An index into the structure table, unrelated to the number after the # in the text: index 11
    // takes a line for #12, index 27 one for #27.
    int structLine;
    const char* structure;
    int32_t version;
  };
  const Row rows[] = {
      {"dangling #k", -1, nullptr, 11, "#12.ExplAttrInfos(#99,REQ)", 1},
      {"reference to a line of the wrong kind", -1, nullptr, 27, "#27.Supertypes(#3)", 1},
      {"unknown definition word", 12, "SequenceType(#6,-1,-1,DUPL)", -1, nullptr, 1},
      {"unknown structure word", -1, nullptr, 0, "#1.SchemaVersion(1,1)", 1},
      {"unknown simple type", -1, nullptr, 13, "#14.ExplAttrInfos(TextType,REQ)", 1},
      {"malformed line", 2, "ExplicitAttr(oid", -1, nullptr, 1},
      {"cycle of supertypes", -1, nullptr, 27, "#27.Supertypes(#33)", 1},
      {"form version", -1, nullptr, -1, nullptr, 2},
      {"aggregate of aggregates", 12, "ListType(#18,-1,-1,DUPL)", -1, nullptr, 1},
  };
  const ZYLSdaiTables& good = ZYLSdaiKVQTables();
  for (const Row& r : rows) {
    // Each row works on fresh copies, so that one row's damage does not reach the next and the
    // shared tables stay good for the last check.
    std::vector<std::string> defs(good.definitions.begin(), good.definitions.end());
    std::vector<std::string> structs(good.structures.begin(), good.structures.end());
    // The name must be new. Under its own name the schema would be refused as a duplicate, with
    // the same error code, and the row would prove nothing about its bad line.
    defs[0] = "Schema(KVQ_Spoilt)";
    if (r.defLine >= 0) defs[static_cast<size_t>(r.defLine)] = r.def;
    if (r.structLine >= 0) structs[static_cast<size_t>(r.structLine)] = r.structure;
    // The pointers are taken after the replacements, since assigning to a string can move its
    // characters. The strings live until the end of the row, past the call that reads them.
    std::vector<const char*> d;
    std::vector<const char*> st;
    for (auto& x : defs) d.push_back(x.c_str());
    for (auto& x : structs) st.push_back(x.c_str());
    // Cleared for each row, so that the count below speaks of this row alone.
    SdaiRecordedErrors().clear();
    int32_t rc = _session->Dictionary_rep()->RestoreSchema(static_cast<int32_t>(d.size()), d.data(),
                                                           static_cast<int32_t>(st.size()), st.data(), r.version, 417);
    EXPECT_EQ(rc, SdaiErrBadTable) << r.what;
    // A refused schema must not be findable, even when the fault lies in a late line and much was
    // read before it.
    EXPECT_EQ(_session->Dictionary_rep()->FindSchema("KVQ_Spoilt"), nullptr) << r.what;
    // One bad table gives one error, not a chain of them. The assertion also guards the read of
    // the first record below.
    ASSERT_EQ(ErrorCount(), 1u) << r.what;
    EXPECT_EQ(SdaiRecordedErrors()[0].id, SdaiErrBadTable);
  }
  // The same name twice is refused too.
  EXPECT_EQ(ZYLSdaiRestore(ZYLSdaiKVQTables()), SdaiErrBadTable);
}

int gLoaderRuns = 0;
// The # numbers count the definition lines from 1, so #2 is the Entity line. RestoreSchema gives 0
// on success, which the comparison turns into 1, the loader's sign that it worked.
int CountingLoader() {
  ++gLoaderRuns;
  std::vector<const char*> defs = {"Schema(LOADED_ONCE)", "Entity(E,INSTANTIABLE,SIMPLE,INDEPENDENT)"};
  std::vector<const char*> structs = {"#1.Entities(#2)"};
  return SdaiDictionaryRepo::TheOne()->RestoreSchema(2, defs.data(), 1, structs.data(), 1, 0) == 0;
}

TEST_F(SdaiRestore, RegisteredLoaderRunsOnceWhenFirstNeeded) {
  auto declaration = _session->Dictionary_rep()->RegisterSchemaLoader("LOADED_ONCE", &CountingLoader);
  ASSERT_NE(declaration, nullptr);
  // Registering must not run the loader; the first CreateModel that names the schema does.
  EXPECT_EQ(gLoaderRuns, 0);
  EXPECT_NE(_repo->CreateModel("A", "LOADED_ONCE"), nullptr);
  EXPECT_NE(_repo->CreateModel("B", "LOADED_ONCE"), nullptr);
  // Asking for the whole list of schemata must not run a loader that has already done its work.
  _session->Dictionary_rep()->Schemata();
  EXPECT_EQ(gLoaderRuns, 1);
}

}  // namespace
