/*
 * Checks the copying of elements from a source container into a target container and the later
 * refresh of those copies. SetUp restores a small test schema and builds a source graph;
 * Synchronise then names two parts in a locator set and hands it to a synchroniser living in the
 * target, and the first copies exist as soon as SetCache returns. Later runs go through Update on
 * the cache interface or through the DynamicDataSynchro functions. The tests judge a run by what
 * the target model holds, looking copies up by entity and text.
 */
#include "ImplementationCCP_LOC.h"
#include "SDMCCPServices.h"
#include "SchemaUtilsFixture.h"
#include "SyncTestSchema.h"
#include "ZYLDynamicDataSynchro.h"
#include "ZYLFormat.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMLinks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class SynchronisationTest : public SchemaUtilsFixture {
 protected:
  void SetUp() override {
    SchemaUtilsFixture::SetUp();
    SdaiDictionaryRepo* dictionary = SdaiDictionaryRepo::TheOne();
    // The dictionary is shared by all tests of the process, so the schema restored by the first
    // one is still there for the next and is not restored twice.
    if (!dictionary->FindSchema("SYNC_TEST")) {
      ASSERT_EQ(dictionary->RestoreSchema(std::size(SyncTestSchemaDefinitions), SyncTestSchemaDefinitions,
                                          std::size(SyncTestSchemaStructures), SyncTestSchemaStructures,
                                          1, 1),
                0);
    }
    LinkBindNativeFormat();
    _native = SDMBindNativeFormat(ZYLUnicodeString("SYNC_TEST"));
    _source = NewModel("SYNC_TEST", "SOURCE");
    _target = NewModel("SYNC_TEST", "TARGET");
    _sourceContainer = Container(_source);
    _targetContainer = Container(_target);
    // A and B need C; A may have D and lists E and F.
    _c = Piece("C");
    _a = Part("A", _c);
    _b = Part("B", _c);
    // D, E and F can be reached only through these two attributes and not through needs, which
    // lets a test tell the required closure from everything that is merely referenced.
    _a->PutAttr("maybe", Value(Piece("D")));
    SdaiAggrInstance* parts = _a->CreateAggrInstance("parts");
    parts->AddMember(Value(Piece("E")));
    parts->AddMember(Value(Piece("F")));
  }
  void TearDown() override {
    _cache = NULL_var;
    _sourceContainer = _targetContainer = NULL_var;
    SchemaUtilsFixture::TearDown();
  }
  // The cast names the entity instance base, so that the value is built as a reference to an
  // instance.
  static SdaiPrimitiveH Value(SdaiAppInstance* iInstance) {
    return SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(iInstance));
  }
  ZYLBaseUnknown_var Container(SdaiModel* iModel) {
    return ZYLBaseUnknown_var(SDMBindTypedInterface(iModel, "ZYLIContainer"), ZYLAdopt);
  }
  ZYLBaseUnknown_var Object(SdaiAppInstance* iInstance) {
    return ZYLBaseUnknown_var(SDMBindTypedInterface(iInstance, "ZYLImplementationSDM"), ZYLAdopt);
  }
  SdaiAppInstance* Piece(const char* iLabel) {
    SdaiAppInstance* piece = New(_source, "PIECE");
    piece->PutAttr("label", SdaiPrimitiveH(iLabel));
    // Each source element gets an identifier, since an entity without one cannot be referenced
    // from another model.
    ZYLSDMGenerateUUID(piece);
    return piece;
  }
  SdaiAppInstance* Part(const char* iName, SdaiAppInstance* iNeeds) {
    SdaiAppInstance* part = New(_source, "PART");
    part->PutAttr("name", SdaiPrimitiveH(iName));
    part->PutAttr("needs", Value(iNeeds));
    ZYLSDMGenerateUUID(part);
    return part;
  }
  // The target's instances of the entity whose text attribute is iText.
  int Count(const char* iEntity, const char* iAttr, const char* iText) {
    int count = 0;
    // The target also holds the synchroniser and its proxies, hence the filter on the exact
    // entity. TestAttr stands before GetAttr so that an unset attribute is skipped and not read.
    for (const SdaiPrimitiveH& m : _target->Contents()->Instances()->Members()) {
      auto* i = dynamic_cast<SdaiAppInstance*>(m.GetInstance());
      if (i->IsInstanceOf(iEntity) && i->TestAttr(iAttr) && i->GetAttr(iAttr).GetStdString() == iText) ++count;
    }
    return count;
  }
  // Gives the first match in member order, or null. It does not notice duplicates, so tests that
  // care about them use Count as well.
  SdaiAppInstance* Find(const char* iEntity, const char* iAttr, const char* iText) {
    for (const SdaiPrimitiveH& m : _target->Contents()->Instances()->Members()) {
      auto* i = dynamic_cast<SdaiAppInstance*>(m.GetInstance());
      if (i->IsInstanceOf(iEntity) && i->TestAttr(iAttr) && i->GetAttr(iAttr).GetStdString() == iText) return i;
    }
    return nullptr;
  }
  // An instance derived from the element at iAddress: its DeriveFrom proxy
  // links to a location holding those bytes.
  SdaiAppInstance* Derived(SdaiModel* iModel, const char* iEntity, const char* iAddress) {
    SdaiAppInstance* location = New(iModel, "KVQ_ExternalLocation");
    // The bytes are stored without the terminating zero: "address one" becomes 11 bytes. Two
    // instances count as derived from the same element when these bytes agree.
    location->PutAttr("location",
                      SdaiPrimitiveH(SdaiBinary(reinterpret_cast<const uint8_t*>(iAddress), std::strlen(iAddress))));
    SdaiAppInstance* proxy = New(iModel, "KVQ_ProxyEntity");
    proxy->PutAttr("LinkTo", Value(location));
    SdaiAppInstance* instance = New(iModel, iEntity);
    instance->PutAttr("DeriveFrom", Value(proxy));
    return instance;
  }
  static SdaiAppInstance* Ref(SdaiAppInstance* iInstance, const char* iAttr) {
    return dynamic_cast<SdaiAppInstance*>(iInstance->GetAttr(iAttr).GetInstance());
  }
  int32_t TempoModels() {
    // The repository may not exist yet, which counts as no models. Tests compare the number before
    // and after a run instead of expecting zero.
    SdaiRepo* repo = _session->FindRepo("Tempo#Container");
    return repo ? repo->Models().GetMemberCount() : 0;
  }
  // A synchroniser in the target, fed by a locator set naming A and B.
  void Synchronise() {
    ZYLILocatorSet_var set(CreateLocatorSet(_sourceContainer), ZYLAdopt);
    ASSERT_TRUE(set);
    // Only A and B are named. C has to come in by itself, as the element that both of them need.
    set->AddRelativeReference(Object(_a));
    set->AddRelativeReference(Object(_b));
    _synchro = ZYLBaseUnknown_var(CreateDynamicDataSynchro(_targetContainer), ZYLAdopt);
    _cache = ZYLILinkDataCache_var(_synchro);
    ASSERT_TRUE(_cache);
    // This call records the source and also makes the first run, so callers of Synchronise can
    // look at the copies at once.
    ASSERT_TRUE(_cache->SetCache(set, 0, _native, _targetContainer));
    // The set is needed only to feed the synchroniser; later updates work without it.
    ReleaseLocatorSet(set);
  }
  ZYLFormat* _native = nullptr;
  SdaiModel* _source = nullptr;
  SdaiModel* _target = nullptr;
  ZYLBaseUnknown_var _sourceContainer, _targetContainer, _synchro;
  ZYLILinkDataCache_var _cache;
  SdaiAppInstance* _a = nullptr;
  SdaiAppInstance* _b = nullptr;
  SdaiAppInstance* _c = nullptr;
};

TEST_F(SynchronisationTest, ARunCopiesTheRequiredClosureWithOneSharedCopy) {
  const int32_t tempo = TempoModels();
  Synchronise();
  EXPECT_EQ(Count("PART", "name", "A"), 1);
  EXPECT_EQ(Count("PART", "name", "B"), 1);
  EXPECT_EQ(Count("PIECE", "label", "C"), 1);
  EXPECT_EQ(Count("PIECE", "label", "D"), 0);
  SdaiAppInstance* a = Find("PART", "name", "A");
  SdaiAppInstance* b = Find("PART", "name", "B");
  ASSERT_TRUE(a && b);
  // Both copies must refer to the same instance. A count of one C alone would not show that the
  // references were redirected to it.
  EXPECT_EQ(a->GetAttr("needs").GetInstance(), b->GetAttr("needs").GetInstance());
  // D was not copied, so the copy's attribute is left unset and does not point back into the
  // source model.
  EXPECT_FALSE(a->TestAttr("maybe"));
  // The list keeps only copied members: none of E and F was copied.
  EXPECT_EQ(a->GetAttr("parts").GetAggr()->GetMemberCount(), 0);
  // No scratch or extract model is left behind.
  EXPECT_EQ(TempoModels(), tempo);
  EXPECT_EQ(_cache->UpdateMode(), 0);
  EXPECT_EQ(_cache->FromFormat(), _native);
}

TEST_F(SynchronisationTest, ASecondRunCreatesNothingAndRefreshesValues) {
  Synchronise();
  const int32_t count = _target->InstanceCount();
  const int32_t tempo = TempoModels();
  SdaiAppInstance* a = Find("PART", "name", "A");
  EXPECT_EQ(_cache->Update(), 1);
  EXPECT_EQ(_target->InstanceCount(), count);
  // The same pointer shows that the copy was kept, not deleted and made again under an equal
  // count.
  EXPECT_EQ(Find("PART", "name", "A"), a);
  _a->PutAttr("name", SdaiPrimitiveH("A+"));
  EXPECT_EQ(_cache->Update(), 1);
  EXPECT_EQ(_target->InstanceCount(), count);
  // Read through the pointer found before the rename: the value is written into the existing copy,
  // so references to it stay valid.
  EXPECT_EQ(a->GetAttr("name").GetStdString(), "A+");
  EXPECT_EQ(TempoModels(), tempo);
}

// Existing copies are found by the address their elements were derived
// from: of two copies of one address the first listed is taken, an address
// that no copy has matches nothing, and a match associates the element, its
// proxy and its location with the copy's.
TEST_F(SynchronisationTest, PreAssociationTakesTheFirstCopyOfAnAddress) {
  SdaiAppInstance* first = Derived(_target, "PART", "address one");
  SdaiAppInstance* second = Derived(_target, "PART", "address one");
  SdaiAppInstance* other = Derived(_target, "PIECE", "address two");
  SdaiAggrInstance* copies = New(_target, "KVQ_Synchro")->CreateAggrInstance("ToInternal");
  // The order of this list decides between copies with equal addresses, so first has to be added
  // before second.
  for (SdaiAppInstance* copy : {first, second, other}) copies->AddMember(Value(copy));
  SdaiAppInstance* unmatched = Derived(_source, "PART", "address three");
  SdaiAppInstance* matched = Derived(_source, "PART", "address one");
  ZYLListValZYLBaseUnknown_var extracted;
  extracted.Append(Object(unmatched));
  extracted.Append(Object(matched));
  ZYLBaseUnknown_Associations table(extracted);
  // Two elements were extracted, but only "address one" is found among the copies; "address three"
  // has no partner, which leaves one match.
  EXPECT_EQ(SDMPreAssociation(table, copies), 1);
  EXPECT_EQ(SDMAppInstanceOf(table.IsAssociatedTo(Object(matched))), first);
  EXPECT_FALSE(table.IsAssociatedTo(Object(unmatched)));
  // One match fills three entries of the table, so the proxy and the location are looked up
  // separately.
  SdaiAppInstance* proxy = Ref(matched, "DeriveFrom");
  SdaiAppInstance* firstProxy = Ref(first, "DeriveFrom");
  EXPECT_EQ(SDMAppInstanceOf(table.IsAssociatedTo(Object(proxy))), firstProxy);
  EXPECT_EQ(SDMAppInstanceOf(table.IsAssociatedTo(Object(Ref(proxy, "LinkTo")))), Ref(firstProxy, "LinkTo"));
  // A missing list of copies is accepted and matches nothing.
  EXPECT_EQ(SDMPreAssociation(table, nullptr), 0);
}

TEST_F(SynchronisationTest, TheCopyOfAVanishedSourceIsRemoved) {
  Synchronise();
  ASSERT_EQ(Count("PART", "name", "B"), 1);
  const int32_t count = _target->InstanceCount();
  _b->Delete();
  EXPECT_EQ(_cache->Update(), 1);
  EXPECT_EQ(Count("PART", "name", "B"), 0);
  EXPECT_EQ(Count("PART", "name", "A"), 1);
  // C stays because A still needs it, although B, its other user, is gone.
  EXPECT_EQ(Count("PIECE", "label", "C"), 1);
  EXPECT_LT(_target->InstanceCount(), count);
  // With no source element left, no copy is left either.
  _a->Delete();
  EXPECT_EQ(_cache->Update(), 1);
  EXPECT_EQ(Count("PART", "name", "A"), 0);
  // The source still contains C, but no named element needs it any more, so its copy goes too.
  EXPECT_EQ(Count("PIECE", "label", "C"), 0);
}

TEST_F(SynchronisationTest, ReleasingRemovesTheCopiesUnlessTheyAreKept) {
  struct Case {
    int keep;
    int parts;
  };
  // The keeping case runs first: it starts from 0 parts and leaves 2. The second round then starts
  // from those 2 and must end with 2 again, which shows that a release removes the copies of its
  // own synchroniser and not those kept earlier.
  for (const Case c : {Case{1, 2}, Case{0, 0}}) {
    const int before = Count("PART", "name", "A") + Count("PART", "name", "B");
    Synchronise();
    SdaiAppInstance* synchro = dynamic_cast<SdaiAppInstance*>(SDMSdaiViewOf(_synchro));
    ASSERT_NE(synchro, nullptr);
    // The number is taken before the release, because afterwards the instance pointer must not be
    // used; looking the number up in the model shows that the instance is gone.
    const int32_t id = synchro->GetInstanceNameId();
    // The cache is another interface of the same synchroniser, so it is let go before the
    // synchroniser is released.
    _cache = NULL_var;
    EXPECT_EQ(ReleaseDynamicDataSynchro(_synchro, c.keep), 1);
    EXPECT_EQ(_target->RetrieveInstance(id), nullptr);
    EXPECT_EQ(Count("PART", "name", "A") + Count("PART", "name", "B"), before + c.parts) << c.keep;
  }
  // An object of another kind is refused with 0.
  ZYLBaseUnknown_var notSynchro = Object(_a);
  EXPECT_EQ(ReleaseDynamicDataSynchro(notSynchro, 0), 0);
}

TEST_F(SynchronisationTest, OnlyTheManualModeCanBeRecorded) {
  Synchronise();
  SdaiAppInstance* synchro = dynamic_cast<SdaiAppInstance*>(SDMSdaiViewOf(_synchro));
  // The attribute is written directly, because SetUpdateMode refuses mode 1 and could not bring
  // about this state.
  synchro->PutAttr("Automatic", SdaiPrimitiveH(sdaiTRUE));
  EXPECT_EQ(_cache->UpdateMode(), 1);
  EXPECT_EQ(_cache->SetUpdateMode(1), 0);
  // A refused call leaves the recorded mode as it was.
  EXPECT_EQ(_cache->UpdateMode(), 1);
  EXPECT_EQ(_cache->SetUpdateMode(0), 1);
  EXPECT_EQ(_cache->UpdateMode(), 0);
  EXPECT_EQ(_cache->NeedUpdate(), 1);
  EXPECT_FALSE(_cache->FromObject());
}

TEST_F(SynchronisationTest, WithoutSourceTheProxiesGo) {
  Synchronise();
  SdaiAppInstance* synchro = dynamic_cast<SdaiAppInstance*>(SDMSdaiViewOf(_synchro));
  ASSERT_TRUE(synchro->TestAttr("FromContainer"));
  // One proxy for each named element, A and B; C was only pulled in and has none.
  ASSERT_EQ(synchro->GetAttr("FromExternal").GetAggr()->GetMemberCount(), 2);
  // The result is 0 although the container and the proxies have been cleared, so it does not tell
  // whether something changed. The copies are left for the next run to remove.
  EXPECT_EQ(DynamicDataSynchro_UpdateExternal(_synchro, nullptr, nullptr), 0);
  EXPECT_FALSE(synchro->TestAttr("FromContainer"));
  EXPECT_EQ(synchro->GetAttr("FromExternal").GetAggr()->GetMemberCount(), 0);
  // Without source container the run works in the synchroniser's own
  // model and has no element to copy: its copies go.
  ASSERT_EQ(Count("PART", "name", "A"), 1);
  EXPECT_EQ(DynamicDataSynchro_Update(_synchro), 1);
  EXPECT_EQ(Count("PART", "name", "A"), 0);
}

TEST_F(SynchronisationTest, ARunThatTheSourceRefusesChangesNothing) {
  Synchronise();
  const int32_t count = _target->InstanceCount();
  ZYLFormat* other = SDMBindNativeFormat(ZYLUnicodeString("SDAI_TEST_DOMAINS"));
  SdaiAppInstance* synchro = dynamic_cast<SdaiAppInstance*>(SDMSdaiViewOf(_synchro));
  // The synchroniser now asks for the format of a schema the source model does not belong to,
  // which makes the run fail with 0 before it touches a copy.
  synchro->PutAttr("FromFormat", SdaiPrimitiveH(ZYLFormatName(other)));
  EXPECT_EQ(CeciNEstPasLaVraieSynchroUpdate(_synchro, _sourceContainer, _targetContainer), 0);
  EXPECT_EQ(_target->InstanceCount(), count);
}

}  // namespace
