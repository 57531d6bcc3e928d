/*
 * Exercises the adapters that wrap run-time aggregates, entity definitions and attribute
 * definitions. Each test starts from one DOMAIN_ITEM instance and its adapter, makes aggregates
 * through that adapter or binds stand-alone ones, then checks counts, codes and values read back.
 * Indexes start at 1, and raw interface pointers are adopted into holders so that their reference
 * is given back. One test deletes aggregates under live adapters to check what those answer
 * afterwards.
 */
#include "SdaiFixture.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMInterfaces.h"
#include "ZYLSDM_AggrInstance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

class AggregatesTest : public SdaiFixture {
 protected:
  void SetUp() override {
    SdaiFixture::SetUp();
    _model = NewModel("SDAI_TEST_DOMAINS");
    _item = _model->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(_model);
    _instance = SDM_AppInstance_var(SDMBindInterface(_item, "SDM_AppInstance"), ZYLAdopt);
  }
  // The adapter is let go before the base teardown, so its release still finds the fixture's
  // run-time objects in place.
  void TearDown() override {
    _instance = NULL_var;
    SdaiFixture::TearDown();
  }
  SDM_AggrInstance_var Bind(SdaiAggrInstance* iAggregate) {
    return SDM_AggrInstance_var(SDMBindInterface(iAggregate, "SDM_AggrInstance"), ZYLAdopt);
  }
  // Takes over the malloc'd copy and frees it, so it must not be given a borrowed pointer. Null
  // becomes "<null>", since a std::string cannot be built from a null pointer.
  static std::string Text(char* iCopy) {
    std::string text = iCopy ? iCopy : "<null>";
    std::free(iCopy);
    return text;
  }
  SdaiModel* _model = nullptr;
  SdaiAppInstance* _item = nullptr;
  SDM_AppInstance_var _instance;
};

TEST_F(AggregatesTest, ListsRefuseAddButAppendAtTheEnd) {
  SDM_AggrInstance_var list(_instance->CreateAggrInstance("ls"), ZYLAdopt);
  ASSERT_TRUE(list);
  EXPECT_EQ(Text(list->GetAggrTypeName()), "LIST");
  EXPECT_EQ(list->GetAggrElementType(), 2);
  // Add answers 0 on a list and leaves it empty; ordered aggregates grow by Append and Prepend
  // instead.
  EXPECT_EQ(list->Add(CORBAAny(1.5)), 0);
  EXPECT_EQ(list->GetMemberCount(), 0);
  list->Append(CORBAAny(1.5));
  list->Append(CORBAAny(2.5));
  // The order is now 0.5, 1.5, 2.5, so index 3 reads 2.5 and removing index 1 below takes out 0.5.
  list->Prepend(CORBAAny(0.5));
  ASSERT_EQ(list->GetMemberCount(), 3);
  double last = 0;
  EXPECT_TRUE(list->IndexedGet(3) >> last);
  EXPECT_EQ(last, 2.5);
  EXPECT_EQ(list->IsMember(CORBAAny(0.5)), 1);
  list->IndexedRemove(1);
  EXPECT_EQ(list->IsMember(CORBAAny(0.5)), 0);
  // The aggregate attribute reads back as the same adapter.
  CORBAAny read = _instance->GetAggrAttr("ls");
  SDM_AggrInstance_var again(const_cast<ZYLBaseUnknown*>(static_cast<const ZYLBaseUnknown*>(read)));
  EXPECT_TRUE(again && again->IsEqual(list));
}

TEST_F(AggregatesTest, SetsAndBagsAddAndWalk) {
  // The test owns this aggregate, which belongs to no attribute. It is declared before its
  // adapter, so the adapter is destroyed first.
  auto integers = std::make_unique<SdaiAggrInstance>(SdaiAggrSet, SdaiTypeInteger);
  SDM_AggrInstance_var set = Bind(integers.get());
  EXPECT_EQ(set->Add(CORBAAny(static_cast<int32_t>(7))), 1);
  EXPECT_EQ(set->Add(CORBAAny(static_cast<int32_t>(7))), 0);  // the run time refuses a duplicate
  EXPECT_EQ(set->GetMemberCount(), 1);
  EXPECT_EQ(set->Remove(CORBAAny(static_cast<int32_t>(7))), 1);

  SDM_AggrInstance_var bag(_instance->CreateAggrInstance("bg"), ZYLAdopt);
  EXPECT_EQ(bag->Add(CORBAAny("a")), 1);
  // The bag holds "a", yet reading it by index gives a null value.
  EXPECT_EQ(bag->IndexedGet(1).type(), CORBAAny::tk_null);

  // A set of instances: IndexedPut adds whatever the index, IndexedGet walks.
  SDM_AggrInstance_var items(_instance->CreateAggrInstance("st"), ZYLAdopt);
  SdaiAppInstance* other = _model->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(_model);
  SDM_AppInstance_var otherAdapter(SDMBindInterface(other, "SDM_AppInstance"), ZYLAdopt);
  // Index 99 is far past the end of an empty set; both puts still add, giving a count of 2.
  items->IndexedPut(CORBAAny(static_cast<ZYLBaseUnknown*>(_instance.Get())), 99);
  items->IndexedPut(CORBAAny(static_cast<ZYLBaseUnknown*>(otherAdapter.Get())), 99);
  EXPECT_EQ(items->GetMemberCount(), 2);
  CORBAAny second = items->IndexedGet(2);
  ASSERT_EQ(second.type(), CORBAAny::tk_interface);
  EXPECT_TRUE(otherAdapter->IsEqual(const_cast<ZYLBaseUnknown*>(static_cast<const ZYLBaseUnknown*>(second))));
  // Walking past the second and last member ends in a null value.
  EXPECT_EQ(items->IndexedGet(3).type(), CORBAAny::tk_null);
  EXPECT_EQ(items->IsMember(CORBAAny(static_cast<ZYLBaseUnknown*>(otherAdapter.Get()))), 1);
}

TEST_F(AggregatesTest, BinariesComeBackAsOctets) {
  auto binaries = std::make_unique<SdaiAggrInstance>(SdaiAggrList, SdaiTypeBinary);
  SDM_AggrInstance_var list = Bind(binaries.get());
  const uint8_t bytes[] = {1, 2, 3};
  CORBAAny value;
  value << _SEQUENCE_octet(3, bytes);
  list->Append(value);
  _SEQUENCE_octet back;
  ASSERT_TRUE(list->IndexedGet(1) >> back);
  ASSERT_EQ(back.length(), 3u);
  EXPECT_EQ(back[2], 3);
}

TEST_F(AggregatesTest, ADeletedAggregateAnswersAsNone) {
  SDM_AggrInstance_var list(_instance->CreateAggrInstance("ls"), ZYLAdopt);
  list->Append(CORBAAny(1.0));
  // Replaced by the run time: the old aggregate goes with its attribute.
  _item->UnsetAttr("ls");
  // The adapter outlives its aggregate, and each call has its own answer for that: count 0,
  // element type 10, 2 from AddMember, IsMember and Add, and null for the type name.
  EXPECT_EQ(list->GetMemberCount(), 0);
  EXPECT_EQ(list->GetAggrElementType(), 10);
  EXPECT_EQ(list->AddMember(CORBAAny(1.0)), 2);
  EXPECT_EQ(list->IsMember(CORBAAny(1.0)), 2);
  EXPECT_EQ(list->Add(CORBAAny(1.0)), 2);
  EXPECT_EQ(list->GetAggrTypeName(), nullptr);
  EXPECT_EQ(list->IndexedGet(1).type(), CORBAAny::tk_null);
  // Append returns nothing to check; the call only has to come back without touching the deleted
  // aggregate.
  list->Append(CORBAAny(1.0));
  // Removed through the adapter.
  SDM_AggrInstance_var bag(_instance->CreateAggrInstance("bg"), ZYLAdopt);
  LifeCycleObject_var(bag)->remove(0);
  EXPECT_FALSE(_item->TestAttr("bg"));
  EXPECT_EQ(bag->GetMemberCount(), 0);
  // A new aggregate gets a new adapter.
  SDM_AggrInstance_var fresh(_instance->CreateAggrInstance("bg"), ZYLAdopt);
  // The old adapter is still held here, so its address cannot have been reused and the inequality
  // means a truly separate object.
  EXPECT_FALSE(fresh->IsEqual(bag));
  EXPECT_EQ(fresh->Add(CORBAAny("x")), 1);
}

TEST_F(AggregatesTest, EntitiesAndAttributesDescribeTheSchema) {
  SDM_Entity_var entity(_instance->GetInstanceType(), ZYLAdopt);
  ASSERT_TRUE(entity);
  EXPECT_STREQ(entity->Name(), "DOMAIN_ITEM");
  EXPECT_EQ(entity->TestAll_attributes(), 1);
  _SEQUENCE_SDM_Attr_Ptr attrs = entity->Attributes();
  ASSERT_EQ(attrs.length(), 11u);
  // One type code per attribute, in the order the entity lists them. Attribute "i" comes first
  // with code 0, and the last four share code 9.
  const int32_t expected[] = {0, 1, 2, 3, 4, 5, 8, 9, 9, 9, 9};
  for (uint32_t i = 0; i < attrs.length(); ++i) {
    ASSERT_NE(attrs[i], nullptr);
    EXPECT_EQ(attrs[i]->Type(), expected[i]) << i;
  }
  SDM_Attr_var first(entity->AttrDefinition("i"), ZYLAdopt);
  EXPECT_TRUE(first->IsEqual(attrs[0]));  // one adapter per attribute
  EXPECT_EQ(Text(first->Name()), "i");
  EXPECT_EQ(first->TestParent_entity(), 1);
  SDM_Entity_var parent(first->Parent_entity(), ZYLAdopt);
  EXPECT_TRUE(parent->IsEqual(entity));
  EXPECT_EQ(first->IsKindOf("ExplicitAttribute"), 1);
  EXPECT_EQ(entity->AttrDefinition("nothing"), nullptr);
  // Values by attribute definition.
  _instance->PutAttr(first, CORBAAny(static_cast<int32_t>(5)));
  EXPECT_EQ(_instance->TestAttr(first), 1);
  int32_t read = 0;
  EXPECT_TRUE(_instance->GetAttr(first) >> read);
  EXPECT_EQ(read, 5);
  EXPECT_EQ(_instance->IsKindOf(entity), 1);
  // The sequence holds raw pointers, each with a reference of its own that must be released by
  // hand.
  for (uint32_t i = 0; i < attrs.length(); ++i) attrs[i]->Release();
  // An integer aggregate gives 1 where its attribute gives 0.
  auto integers = std::make_unique<SdaiAggrInstance>(SdaiAggrBag, SdaiTypeInteger);
  EXPECT_EQ(Bind(integers.get())->GetAggrElementType(), 1);
}

}  // namespace
