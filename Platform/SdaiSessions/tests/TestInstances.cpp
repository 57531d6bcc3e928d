// Instances: values of every domain put, read, tested and unset; values that
// do not fit their domain; name ids; extents; deletion reaching referrers.
#include "SdaiFixture.h"

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

class SdaiInstances : public SdaiFixture {
 protected:
  void SetUp() override {
    SdaiFixture::SetUp();
    _model = NewModel("SDAI_TEST_DOMAINS");
    _item = _model->GetEntityDefinition("DOMAIN_ITEM");
  }
  SdaiAppInstance* Item() { return _item->CreateEntityInstance(_model); }

  SdaiModel* _model = nullptr;
  const SdaiEntity* _item = nullptr;
};

TEST_F(SdaiInstances, EveryDomainPutsReadsTestsAndUnsets) {
  SdaiAppInstance* other = Item();
  const uint8_t sixteen[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 255};
  const uint8_t one[1] = {0x80};
  struct Row {
    const char* attr;
    SdaiPrimitiveH value;
  };
  const Row rows[] = {
      {"i", SdaiPrimitiveH(SdaiInteger(-2147483647 - 1))},
      {"i", SdaiPrimitiveH(SdaiInteger(2147483647))},
      {"r", SdaiPrimitiveH(SdaiReal(-0.1))},
      {"b", SdaiPrimitiveH(sdaiTRUE)},
      {"b", SdaiPrimitiveH(sdaiFALSE)},
      {"l", SdaiPrimitiveH(sdaiLFALSE)},
      {"l", SdaiPrimitiveH(sdaiLTRUE)},
      {"l", SdaiPrimitiveH(sdaiUNKNOWN)},
      {"s", SdaiPrimitiveH("it's \xC3\xA9")},
      {"s", SdaiPrimitiveH("")},
      {"bin", SdaiPrimitiveH(SdaiBinary())},
      {"bin", SdaiPrimitiveH(SdaiBinary(one, 1))},
      {"bin", SdaiPrimitiveH(SdaiBinary(sixteen, 16))},
      {"ref", SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(other))},
  };
  for (const Row& r : rows) {
    SdaiAppInstance* i = Item();
    EXPECT_FALSE(i->TestAttr(r.attr)) << r.attr;
    ASSERT_TRUE(i->PutAttr(r.attr, r.value)) << r.attr;
    EXPECT_TRUE(i->TestAttr(r.attr)) << r.attr;
    SdaiPrimitiveH back = i->GetAttr(r.attr);
    EXPECT_EQ(back, r.value) << r.attr;
    EXPECT_EQ(back.UnderlyingTypeCode(), _item->AttrDefinition(r.attr)->Type()) << r.attr;
    EXPECT_TRUE(i->UnsetAttr(r.attr));
    EXPECT_FALSE(i->TestAttr(r.attr)) << r.attr;
    EXPECT_FALSE(i->GetAttr(r.attr).exists()) << r.attr;
  }
  EXPECT_EQ(ErrorCount(), 0u);
  SdaiPrimitiveH unknown(sdaiUNKNOWN);
  EXPECT_EQ(unknown.GetLogical(), 3);
}

TEST_F(SdaiInstances, AggregateDomainsTakeTheirMembersAndCopyOnPut) {
  SdaiAppInstance* i = Item();
  struct Row {
    const char* attr;
    int32_t kind;
    SdaiPrimitiveH member;
  };
  SdaiAppInstance* other = Item();
  const Row rows[] = {{"arr", SdaiAggrArray, SdaiPrimitiveH(SdaiInteger(7))},
                      {"bg", SdaiAggrBag, SdaiPrimitiveH("x")},
                      {"ls", SdaiAggrList, SdaiPrimitiveH(SdaiReal(2.5))},
                      {"st", SdaiAggrSet, SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(other))}};
  for (const Row& r : rows) {
    SdaiAggrInstance* a = i->CreateAggrInstance(r.attr);
    ASSERT_NE(a, nullptr) << r.attr;
    EXPECT_EQ(a->GetAggrType(), r.kind);
    EXPECT_TRUE(a->AddMember(r.member)) << r.attr;
    EXPECT_TRUE(a->IsMember(r.member));
    EXPECT_EQ(i->GetAttr(r.attr).GetAggr(), a);
    // A put copies the members into an aggregate of the attribute's own.
    SdaiAppInstance* j = Item();
    ASSERT_TRUE(j->PutAttr(r.attr, SdaiPrimitiveH(a))) << r.attr;
    SdaiAggrInstance* copy = j->GetAttr(r.attr).GetAggr();
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->Members(), a->Members()) << r.attr;
  }
  // A wrong member type is refused and changes nothing.
  SdaiAggrInstance* list = i->GetAttr("ls").GetAggr();
  EXPECT_FALSE(list->AddMember(SdaiPrimitiveH(SdaiInteger(1))));
  EXPECT_EQ(list->GetMemberCount(), 1);
  EXPECT_EQ(SdaiRecordedErrors().back().id, SdaiErrValueType);
}

TEST_F(SdaiInstances, ValuesOutsideTheirDomainAreRefusedAndChangeNothing) {
  SdaiAppInstance* i = Item();
  i->PutAttr("i", SdaiPrimitiveH(SdaiInteger(5)));
  const SdaiModel* kvq = NewModel("KVQ_SynchronizableEntity", "K");
  SdaiAppInstance* foreign =
      kvq->GetEntityDefinition("KVQ_OID")->CreateEntityInstance(const_cast<SdaiModel*>(kvq));
  struct Row {
    const char* attr;
    SdaiPrimitiveH value;
    int32_t error;
  };
  const Row rows[] = {{"i", SdaiPrimitiveH(SdaiReal(1.0)), SdaiErrValueType},
                      {"i", SdaiPrimitiveH(), SdaiErrValueType},
                      {"b", SdaiPrimitiveH(sdaiUNKNOWN), SdaiErrValueType},
                      {"ref", SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(foreign)), SdaiErrValueType},
                      {"nope", SdaiPrimitiveH(SdaiInteger(1)), SdaiErrAttrUnknown}};
  for (const Row& r : rows) {
    SdaiRecordedErrors().clear();
    EXPECT_FALSE(i->PutAttr(r.attr, r.value)) << r.attr;
    ASSERT_EQ(ErrorCount(), 1u) << r.attr;
    EXPECT_EQ(SdaiRecordedErrors()[0].id, r.error) << r.attr;
  }
  EXPECT_EQ(i->GetAttr("i").GetInteger(), 5);
  // A fixed-length binary takes exactly its width.
  SdaiAppInstance* oid = kvq->GetEntityDefinition("KVQ_OID")->CreateEntityInstance(const_cast<SdaiModel*>(kvq));
  const uint8_t bytes[17] = {};
  EXPECT_FALSE(oid->PutAttr("oid", SdaiPrimitiveH(SdaiBinary(bytes, 15))));
  EXPECT_TRUE(oid->PutAttr("oid", SdaiPrimitiveH(SdaiBinary(bytes, 16))));
}

TEST_F(SdaiInstances, NameIdsAreUniqueNeverReusedAndFoundAgain) {
  SdaiAppInstance* a = Item();
  SdaiAppInstance* b = Item();
  int32_t idB = b->GetInstanceNameId();
  EXPECT_NE(a->GetInstanceNameId(), idB);
  EXPECT_EQ(_model->RetrieveInstance(idB), b);
  b->Delete();
  EXPECT_EQ(_model->RetrieveInstance(idB), nullptr);
  SdaiAppInstance* c = Item();
  EXPECT_GT(c->GetInstanceNameId(), idB);
  EXPECT_EQ(c->FindEntityInstanceModel(), _model);
}

// Name ids given by a reader may be far apart; each is found again, and a
// taken one is refused.
TEST_F(SdaiInstances, ScatteredNameIdsAreFoundAgain) {
  const int32_t ids[] = {3, 1000000, 2, 2000000000, 4, 5000};
  for (int32_t id : ids) ASSERT_NE(_model->NewInstance(_item, id), nullptr) << id;
  for (int i = 0; i < 3000; ++i) _model->NewInstance(_item);  // the table grows over the far ones
  for (int32_t id : ids) {
    SdaiAppInstance* found = _model->RetrieveInstance(id);
    ASSERT_NE(found, nullptr) << id;
    EXPECT_EQ(found->GetInstanceNameId(), id);
  }
  EXPECT_EQ(_model->NewInstance(_item, 5000), nullptr);
  _model->RetrieveInstance(5000)->Delete();
  EXPECT_EQ(_model->RetrieveInstance(5000), nullptr);
  EXPECT_EQ(_model->InstanceCount(), 3005);
}

// Deleting every other instance of a model leaves the instance set and an
// extent with holes, packed again as they grow: each survivor is still a
// member, in creation order, and no deleted one is.
TEST_F(SdaiInstances, SetsFindTheirMembersAfterHalfIsDeleted) {
  constexpr int kMade = 200;
  std::vector<SdaiAppInstance*> made;
  for (int i = 0; i < kMade; ++i) made.push_back(Item());
  SdaiAggrInstance* extent = _model->Contents()->GetEntityExtent(_item);
  std::vector<int32_t> deletedIds;
  for (int i = 0; i < kMade; i += 2) {
    deletedIds.push_back(made[static_cast<size_t>(i)]->GetInstanceNameId());
    made[static_cast<size_t>(i)]->Delete();
  }
  SdaiAppInstance* late = Item();
  std::vector<SdaiEntityInstance*> expected;
  for (int i = 1; i < kMade; i += 2) expected.push_back(made[static_cast<size_t>(i)]);
  expected.push_back(late);
  for (SdaiAggrInstance* set : {_model->Contents()->Instances(), extent}) {
    std::vector<SdaiEntityInstance*> got;
    for (const SdaiPrimitiveH& v : set->Members()) got.push_back(v.GetInstance());
    EXPECT_EQ(got, expected);
    for (SdaiEntityInstance* e : expected) EXPECT_TRUE(set->IsMember(SdaiPrimitiveH(e)));
  }
  for (int32_t id : deletedIds) EXPECT_EQ(_model->RetrieveInstance(id), nullptr) << id;
}

// An extent first asked for after deletions is made from the instance set
// with its holes: the survivors in creation order, each found, and the
// instances made afterwards join it at the end.
TEST_F(SdaiInstances, AnExtentMadeAfterDeletionsHoldsTheSurvivors) {
  constexpr int kMade = 100;
  std::vector<SdaiAppInstance*> made;
  for (int i = 0; i < kMade; ++i) made.push_back(Item());
  std::vector<SdaiEntityInstance*> expected;
  for (int i = 0; i < kMade; ++i) {
    if (i % 3 == 0) {
      made[static_cast<size_t>(i)]->Delete();
    } else {
      expected.push_back(made[static_cast<size_t>(i)]);
    }
  }
  SdaiAggrInstance* extent = _model->Contents()->GetEntityExtent(_item);
  expected.push_back(Item());
  std::vector<SdaiEntityInstance*> got;
  for (const SdaiPrimitiveH& v : extent->Members()) got.push_back(v.GetInstance());
  EXPECT_EQ(got, expected);
  for (SdaiEntityInstance* e : expected) EXPECT_TRUE(extent->IsMember(SdaiPrimitiveH(e)));
  EXPECT_EQ(ErrorCount(), 0u);
}

// A deleted instance's place serves the next instance made, which starts
// with every attribute unset.
TEST_F(SdaiInstances, NewInstanceInADeletedOnesPlaceStartsUnset) {
  SdaiAppInstance* other = Item();
  SdaiAppInstance* gone = Item();
  ASSERT_TRUE(gone->PutAttr("s", SdaiPrimitiveH("text")));
  ASSERT_TRUE(gone->PutAttr("ref", SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(other))));
  ASSERT_NE(gone->CreateAggrInstance("ls"), nullptr);
  gone->Delete();
  SdaiAppInstance* fresh = Item();
  for (const char* attr : {"i", "r", "b", "l", "s", "bin", "ref", "arr", "bg", "ls", "st"}) {
    EXPECT_FALSE(fresh->TestAttr(attr)) << attr;
  }
  EXPECT_TRUE(other->Referrers().empty());
}

// Instances referred to from many places: each place is counted once, the
// places that let go are forgotten, and a delete unsets every place left.
TEST_F(SdaiInstances, DeleteUnsetsEveryReferrerHoweverMany) {
  for (int referrers : {1, 8, 9, 40}) {
    SdaiAppInstance* target = Item();
    std::vector<SdaiAppInstance*> from;
    for (int i = 0; i < referrers; ++i) {
      from.push_back(Item());
      ASSERT_TRUE(from.back()->PutAttr("ref", SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(target))));
    }
    // Every third lets go; putting the same value again counts nothing more.
    for (size_t i = 0; i < from.size(); i += 3) ASSERT_TRUE(from[i]->UnsetAttr("ref"));
    ASSERT_TRUE(from.back()->PutAttr("ref", SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(target))));
    size_t holding = 0;
    for (const SdaiAppInstance* f : from) holding += f->TestAttr("ref") ? 1 : 0;
    EXPECT_EQ(target->Referrers().size(), holding) << referrers;
    for (const auto& [place, count] : target->Referrers()) EXPECT_EQ(count, 1u) << referrers;
    target->Delete();
    for (const SdaiAppInstance* f : from) EXPECT_FALSE(f->TestAttr("ref")) << referrers;
  }
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(SdaiInstances, ExtentsHoldSubtypesInCreationOrder) {
  SdaiModel* m = NewModel("KVQ_SynchronizableEntity", "K");
  const SdaiSchema* s = m->Underlying_schema();
  std::vector<SdaiAppInstance*> made;
  for (const char* e : {"KVQ_Entity", "KVQ_Synchro", "KVQ_ProxyEntity", "KVQ_Entity", "KVQ_ProxyMonikerEntity"}) {
    made.push_back(s->GetEntityDefinition(e)->CreateEntityInstance(m));
  }
  SdaiAggrInstance* extent = m->Contents()->GetEntityExtent("KVQ_Entity");
  std::vector<SdaiEntityInstance*> got;
  for (const SdaiPrimitiveH& v : extent->Members()) got.push_back(v.GetInstance());
  EXPECT_EQ(got, (std::vector<SdaiEntityInstance*>{made[0], made[2], made[3], made[4]}));
  // Kept up to date afterwards.
  made[2]->Delete();
  SdaiAppInstance* late = s->GetEntityDefinition("KVQ_ProxyEntity")->CreateEntityInstance(m);
  got.clear();
  for (const SdaiPrimitiveH& v : extent->Members()) got.push_back(v.GetInstance());
  EXPECT_EQ(got, (std::vector<SdaiEntityInstance*>{made[0], made[3], made[4], late}));
  EXPECT_EQ(m->Contents()->Instances()->GetMemberCount(), 5);
  // The run time's own sets cannot be changed through the aggregate.
  EXPECT_FALSE(extent->AddMember(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(made[1]))));
}

// Name ids far apart are kept in the sparse table, whose instances the
// extent reads for their entity; dense ones it takes from the table beside
// them. Either way the members are the same, in name id order.
TEST_F(SdaiInstances, ExtentsMixDenseAndSparseNameIds) {
  SdaiModel* m = NewModel("KVQ_SynchronizableEntity", "K");
  const SdaiSchema* s = m->Underlying_schema();
  struct Row {
    const char* entity;
    int32_t nameId;
    bool member;
  };
  const Row rows[] = {{"KVQ_Entity", 1, true},          {"KVQ_Synchro", 2, false},
                      {"KVQ_ProxyEntity", 900000, true}, {"KVQ_Synchro", 900001, false},
                      {"KVQ_Entity", 5000000, true},     {"KVQ_ProxyMonikerEntity", 5000001, true}};
  std::vector<SdaiEntityInstance*> expected;
  for (const Row& row : rows) {
    SdaiAppInstance* made = m->NewInstance(s->GetEntityDefinition(row.entity), row.nameId);
    ASSERT_NE(made, nullptr) << row.nameId;
    if (row.member) expected.push_back(made);
  }
  std::vector<SdaiEntityInstance*> got;
  for (const SdaiPrimitiveH& v : m->Contents()->GetEntityExtent("KVQ_Entity")->Members()) got.push_back(v.GetInstance());
  EXPECT_EQ(got, expected);
  EXPECT_EQ(ErrorCount(), 0u);
}

// Name ids given out of their order keep the instance set in creation
// order: an extent follows that order, not the ids'.
TEST_F(SdaiInstances, ExtentsFollowCreationOrderWhenIdsComeOutOfOrder) {
  SdaiModel* m = NewModel("KVQ_SynchronizableEntity", "K");
  const SdaiSchema* s = m->Underlying_schema();
  std::vector<SdaiEntityInstance*> expected;
  for (int32_t id : {7, 3, 9, 1, 4}) {
    SdaiAppInstance* made = m->NewInstance(s->GetEntityDefinition(id == 9 ? "KVQ_Synchro" : "KVQ_Entity"), id);
    ASSERT_NE(made, nullptr) << id;
    if (id != 9) expected.push_back(made);
  }
  m->RetrieveInstance(3)->Delete();
  expected.erase(expected.begin() + 1);
  std::vector<SdaiEntityInstance*> got;
  for (const SdaiPrimitiveH& v : m->Contents()->GetEntityExtent("KVQ_Entity")->Members()) got.push_back(v.GetInstance());
  EXPECT_EQ(got, expected);
  for (SdaiEntityInstance* e : expected)
    EXPECT_TRUE(m->Contents()->GetEntityExtent("KVQ_Entity")->IsMember(SdaiPrimitiveH(e)));
  EXPECT_EQ(ErrorCount(), 0u);
}

void CountEvent(SdaiObject*, void* iReceiver, const SdaiEventDesc* iDesc) {
  static_cast<std::vector<int>*>(iReceiver)->push_back(iDesc->Type());
}

// Deleting a synchronised entity: its delete event, the referring single
// attribute unset, the list shorter, the inverse smaller; run under ASan a
// reach into the deleted instance fails the test.
TEST_F(SdaiInstances, DeleteReachesNoReferrerAfterwards) {
  SdaiModel* m = NewModel("KVQ_SynchronizableEntity", "K");
  const SdaiSchema* s = m->Underlying_schema();
  SdaiAppInstance* target = s->GetEntityDefinition("KVQ_Entity")->CreateEntityInstance(m);
  SdaiAppInstance* keep = s->GetEntityDefinition("KVQ_Entity")->CreateEntityInstance(m);
  SdaiAppInstance* copy = s->GetEntityDefinition("KVQ_Entity")->CreateEntityInstance(m);
  SdaiAppInstance* sync = s->GetEntityDefinition("KVQ_Synchro")->CreateEntityInstance(m);
  ASSERT_TRUE(copy->PutAttr("DeriveFrom", SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(target))));
  SdaiAggrInstance* from = sync->CreateAggrInstance("FromExternal");
  for (SdaiAppInstance* x : {target, keep, target}) {
    ASSERT_TRUE(from->Append(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(x))));
  }
  ASSERT_TRUE(sync->PutAttr("FromContainer", SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(target))));
  EXPECT_EQ(target->GetAttr("Synchronize").GetAggr()->GetMemberCount(), 2);
  EXPECT_EQ(keep->GetAttr("Synchronize").GetAggr()->GetMemberCount(), 1);
  SdaiAggrInstance* keepInverse = keep->GetAttr("Synchronize").GetAggr();

  std::vector<int> events;
  target->AddCallback(EvtDelete, &CountEvent, &events);
  from->AddCallback(EvtRemoveMember, &CountEvent, &events);
  SdaiIterator walk(from);
  ASSERT_TRUE(walk.Next());
  target->Delete();

  EXPECT_EQ(events.front(), EvtDelete);
  EXPECT_EQ(std::count(events.begin(), events.end(), EvtRemoveMember), 2);
  EXPECT_FALSE(copy->TestAttr("DeriveFrom"));
  EXPECT_FALSE(sync->TestAttr("FromContainer"));
  ASSERT_EQ(from->GetMemberCount(), 1);
  EXPECT_EQ(from->IndexedGet(1).GetInstance(), keep);
  // The walk goes on over what is left.
  std::vector<SdaiEntityInstance*> rest;
  while (walk.TestPosition() || walk.Next()) {
    rest.push_back(walk.GetCurrentMember());
    if (!walk.Next()) break;
  }
  EXPECT_EQ(rest, (std::vector<SdaiEntityInstance*>{keep}));
  // The inverse of the one left shrinks when its referrer goes.
  sync->Delete();
  EXPECT_EQ(keepInverse->GetMemberCount(), 0);
  EXPECT_FALSE(keep->TestAttr("Synchronize"));
  EXPECT_EQ(m->InstanceCount(), 2);
}

// A text read from an attribute stays readable for as long as the value
// that holds it, whatever happens to the attribute afterwards.
TEST_F(SdaiInstances, TextHandedOutLivesAsLongAsItsValue) {
  SdaiAppInstance* i = Item();
  const std::string long_text(200, 'q');
  i->PutAttr("s", SdaiPrimitiveH(long_text.c_str()));
  SdaiPrimitiveH value = i->GetAttr("s");
  const char* text = value.GetString();
  i->PutAttr("s", SdaiPrimitiveH("other"));
  i->Delete();
  EXPECT_EQ(std::string(text), long_text);
}

void DeleteAgain(SdaiObject* iPublisher, void*, const SdaiEventDesc*) {
  static_cast<SdaiAppInstance*>(iPublisher)->Delete();
}

TEST_F(SdaiInstances, InverseAttributesAreReadOnlyAndDeleteIsNotReentered) {
  SdaiModel* m = NewModel("KVQ_SynchronizableEntity", "K");
  SdaiAppInstance* e = m->GetEntityDefinition("KVQ_Entity")->CreateEntityInstance(m);
  SdaiRecordedErrors().clear();
  EXPECT_FALSE(e->PutAttr("Synchronize", SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(e))));
  EXPECT_FALSE(e->UnsetAttr("Synchronize"));
  EXPECT_EQ(ErrorCount(), 2u);
  e->AddCallback(EvtDelete, &DeleteAgain);
  e->Delete();
  EXPECT_EQ(m->InstanceCount(), 0);
}

class TypedItem : public SdaiAppInstance {};
SdaiAppInstance* MakeTypedItem() { return new TypedItem(); }

class TypedList : public SdaiAggrInstance {
 public:
  using SdaiAggrInstance::SdaiAggrInstance;
};
SdaiAggrInstance* MakeTypedList(SdaiAggrKind iKind, int32_t iType, int32_t iLower, int32_t iUpper, bool iUnique,
                                bool iOptional, const char* iEntity) {
  return new TypedList(iKind, iType, iLower, iUpper, iUnique, iOptional, iEntity);
}

TEST_F(SdaiInstances, TypedClassesComeFromTheInstalledFactories) {
  SdaiModel* m = NewModel("KVQ_SynchronizableEntity", "K");
  const SdaiEntity* synchro = m->GetEntityDefinition("KVQ_Synchro");
  synchro->SetInstanceFactory(&MakeTypedItem);
  synchro->AttrDefinition("FromExternal")->SetAggregateFactory(&MakeTypedList);
  SdaiAppInstance* s = synchro->CreateEntityInstance(m);
  EXPECT_NE(dynamic_cast<TypedItem*>(s), nullptr);
  SdaiAggrInstance* list = s->CreateAggrInstance("FromExternal");
  ASSERT_NE(dynamic_cast<TypedList*>(list), nullptr);
  EXPECT_EQ(list->GetAggrType(), SdaiAggrList);
  // The member type holds for the typed class too.
  SdaiAppInstance* oid = m->GetEntityDefinition("KVQ_OID")->CreateEntityInstance(m);
  EXPECT_FALSE(list->Append(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(oid))));
  EXPECT_EQ(SdaiRecordedErrors().back().text, "PrimitiveH is not a KVQ_Entity");
  EXPECT_EQ(m->InnerRecord()->RetrieveInstance(s->GetInstanceNameId()), s);
  synchro->SetInstanceFactory(nullptr);
  synchro->AttrDefinition("FromExternal")->SetAggregateFactory(nullptr);
}

TEST_F(SdaiInstances, CastErrorTextHasNoLengthLimit) {
  std::string longName(400, 'X');
  SdaiRaiseCastdown(longName.c_str(), "KVQ_Synchro", false);
  ASSERT_EQ(ErrorCount(), 1u);
  EXPECT_EQ(SdaiRecordedErrors()[0].id, SdaiErrCastdown);
  EXPECT_EQ(SdaiRecordedErrors()[0].text, "Impossible Castdown of a " + longName + " entity into a KVQ_Synchro entity");
}

std::vector<std::pair<void*, SdaiAppInstance*>> gReleasedSlots;
void RecordSlotRelease(void* iSlot, SdaiAppInstance* iInstance) { gReleasedSlots.emplace_back(iSlot, iInstance); }

// The holder of an instance's slot hears of the instance's end whichever
// way it goes, with event logging on or off, once; an instance whose slot
// is empty, or was emptied, says nothing.
TEST_F(SdaiInstances, TheSlotHolderHearsOfTheInstancesEndHoweverItGoes) {
  SdaiAppInstance::SetOMRelease(&RecordSlotRelease);
  enum class End { Delete, DeleteModel, CloseRepo };
  int slots[3] = {};
  int round = 0;
  for (End end : {End::Delete, End::DeleteModel, End::CloseRepo}) {
    for (bool logging : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "end " << static_cast<int>(end) << ", logging " << logging);
      SdaiModel* model = NewModel("SDAI_TEST_DOMAINS", ("ENDS" + std::to_string(++round)).c_str());
      const SdaiEntity* item = model->GetEntityDefinition("DOMAIN_ITEM");
      SdaiAppInstance* held = item->CreateEntityInstance(model);
      SdaiAppInstance* emptied = item->CreateEntityInstance(model);
      item->CreateEntityInstance(model);
      held->OMptr(&slots[0]);
      emptied->OMptr(&slots[1]);
      emptied->OMptr(nullptr);
      gReleasedSlots.clear();
      if (logging) _session->StartEventLogging();
      else _session->StopEventLogging();
      if (end == End::Delete) {
        held->Delete();
        emptied->Delete();
      } else if (end == End::DeleteModel) {
        _repo->DeleteModel(model);
      } else {
        _session->CloseRepo(_repo);
        _repo = _session->OpenVolatileModelRepo("TEST_REPO");
      }
      _session->StartEventLogging();
      ASSERT_EQ(gReleasedSlots.size(), 1u);
      EXPECT_EQ(gReleasedSlots[0].first, &slots[0]);
      EXPECT_EQ(gReleasedSlots[0].second, held);
    }
  }
  SdaiAppInstance::SetOMRelease(nullptr);
  EXPECT_EQ(ErrorCount(), 0u);
}

using SdaiPlace = std::tuple<const SdaiEntityInstance*, const SdaiAggrInstance*, int32_t>;

// The places referring to the instance, each with how often it holds it.
std::map<SdaiPlace, uint32_t> SdaiPlacesOf(const SdaiAppInstance* iInstance) {
  std::map<SdaiPlace, uint32_t> places;
  for (const auto& [place, count] : iInstance->Referrers())
    places[SdaiPlace{place.owner, place.aggr, place.slot}] += count;
  return places;
}

// One instance referred to from two attributes, a set attribute and a bag
// holding it twice: the places come and go around the two kept in the
// instance, each counted as often as it holds the instance, and a delete
// then reaches every place left.
TEST_F(SdaiInstances, PlacesComeAndGoAcrossThoseKeptInTheInstance) {
  SdaiAppInstance* target = Item();
  SdaiAppInstance* a = Item();
  SdaiAppInstance* b = Item();
  SdaiAppInstance* c = Item();
  const SdaiPrimitiveH value(static_cast<SdaiEntityInstance*>(target));
  const int32_t refSlot = [&] {
    EXPECT_TRUE(a->PutAttr("ref", value));
    EXPECT_EQ(target->Referrers().size(), 1u);
    return target->Referrers().front().place.slot;
  }();
  SdaiAggrInstance bag(SdaiAggrBag, SdaiTypeInstance);
  SdaiAggrInstance* set = c->CreateAggrInstance("st");
  ASSERT_NE(set, nullptr);

  struct Step {
    const char* what;
    std::function<bool()> act;
    std::map<SdaiPlace, uint32_t> expected;
  };
  const SdaiPlace fromA{a, nullptr, refSlot};
  const SdaiPlace fromB{b, nullptr, refSlot};
  const SdaiPlace fromBag{nullptr, &bag, -1};
  const SdaiPlace fromSet{c, set, -1};
  const std::vector<Step> steps = {
      {"bag twice", [&] { return bag.Add(value) && bag.Add(value); }, {{fromA, 1}, {fromBag, 2}}},
      {"b", [&] { return b->PutAttr("ref", value); }, {{fromA, 1}, {fromBag, 2}, {fromB, 1}}},
      {"a lets go", [&] { return a->UnsetAttr("ref"); }, {{fromBag, 2}, {fromB, 1}}},
      {"bag once less", [&] { return bag.Remove(value); }, {{fromBag, 1}, {fromB, 1}}},
      {"set", [&] { return set->Add(value); }, {{fromBag, 1}, {fromB, 1}, {fromSet, 1}}},
      {"a again", [&] { return a->PutAttr("ref", value); }, {{fromBag, 1}, {fromB, 1}, {fromSet, 1}, {fromA, 1}}},
      {"b lets go", [&] { return b->UnsetAttr("ref"); }, {{fromBag, 1}, {fromSet, 1}, {fromA, 1}}},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(step.act()) << step.what;
    EXPECT_EQ(SdaiPlacesOf(target), step.expected) << step.what;
  }
  target->Delete();
  EXPECT_FALSE(a->TestAttr("ref"));
  EXPECT_EQ(bag.GetMemberCount(), 0);
  EXPECT_EQ(set->GetMemberCount(), 0);
  EXPECT_EQ(ErrorCount(), 0u);
}

std::vector<int> gTagsHeard;
void HearTag(SdaiObject*, void* iTag, const SdaiEventDesc*) { gTagsHeard.push_back(*static_cast<int*>(iTag)); }

// Callbacks beyond the one kept in place: all heard in registration order;
// one removed between dispatches leaves the others in their order, and the
// one left alone is heard again once the others are gone.
TEST_F(SdaiInstances, CallbacksBeyondTheOneKeptInPlaceKeepTheirOrder) {
  SdaiAppInstance* item = Item();
  int tags[] = {1, 2, 3, 4};
  for (int& tag : tags) item->AddCallback(EvtModifyAttribute, &HearTag, &tag);
  gTagsHeard.clear();
  ASSERT_TRUE(item->PutAttr("i", SdaiPrimitiveH(SdaiInteger(1))));
  EXPECT_EQ(gTagsHeard, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(item->RemoveCallback(EvtModifyAttribute, &HearTag, &tags[0]));
  EXPECT_TRUE(item->RemoveCallback(EvtModifyAttribute, &HearTag, &tags[2]));
  gTagsHeard.clear();
  ASSERT_TRUE(item->PutAttr("i", SdaiPrimitiveH(SdaiInteger(2))));
  EXPECT_EQ(gTagsHeard, (std::vector<int>{2, 4}));
  EXPECT_TRUE(item->RemoveCallback(EvtModifyAttribute, &HearTag, &tags[1]));
  EXPECT_FALSE(item->RemoveCallback(EvtModifyAttribute, &HearTag, &tags[1]));
  gTagsHeard.clear();
  ASSERT_TRUE(item->PutAttr("i", SdaiPrimitiveH(SdaiInteger(3))));
  EXPECT_EQ(gTagsHeard, std::vector<int>{4});
}

void HearTagOnce(SdaiObject* iPublisher, void* iTag, const SdaiEventDesc*) {
  gTagsHeard.push_back(*static_cast<int*>(iTag));
  iPublisher->RemoveCallback(EvtModifyAttribute, &HearTagOnce, iTag);
}

// The last registration takes the object's table with it, also when the
// callback removes itself while it is being heard (the table then stays
// until the dispatch is over); a new registration is heard as before.
TEST_F(SdaiInstances, TheCallbackTableGoesWithItsLastRegistration) {
  SdaiAppInstance* item = Item();
  int tags[] = {1, 2};
  item->AddCallback(EvtModifyAttribute, &HearTag, &tags[0]);
  EXPECT_TRUE(item->HasCallbacks());
  EXPECT_TRUE(item->RemoveCallback(EvtModifyAttribute, &HearTag, &tags[0]));
  EXPECT_FALSE(item->HasCallbacks());
  EXPECT_FALSE(item->RemoveCallback(EvtModifyAttribute, &HearTag, &tags[0]));
  item->AddCallback(EvtModifyAttribute, &HearTagOnce, &tags[1]);
  gTagsHeard.clear();
  ASSERT_TRUE(item->PutAttr("i", SdaiPrimitiveH(SdaiInteger(1))));
  ASSERT_TRUE(item->PutAttr("i", SdaiPrimitiveH(SdaiInteger(2))));
  EXPECT_EQ(gTagsHeard, std::vector<int>{2});
  EXPECT_FALSE(item->HasCallbacks());
  item->AddCallback(EvtModifyAttribute, &HearTag, &tags[0]);
  ASSERT_TRUE(item->PutAttr("i", SdaiPrimitiveH(SdaiInteger(3))));
  EXPECT_EQ(gTagsHeard, (std::vector<int>{2, 1}));
}

}  // namespace
