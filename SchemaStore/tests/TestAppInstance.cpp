/*
 * Checks the adapter that stands between a run-time instance and the interfaces clients use: its
 * identity, its class names, value conversion in both directions, links and change events. The
 * fixture makes one DOMAIN_ITEM and its adapter; the tests write on one side and read on the
 * other. Many of them then delete the instance while the adapter is still held, because the
 * adapter must go on answering with fixed empty results instead of reaching the deleted instance.
 */
#include "SdaiFixture.h"
#include "ZYLCallbackManager.h"
#include "ZYLIDataEvents.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMConvert.h"
#include "ZYLSDMInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLISymbolicLink.h"
#include "ZYLSDM_AppInstance.h"
#include "ZYLSymbolicLink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class AppInstanceTest : public SdaiFixture {
 protected:
  void SetUp() override {
    SdaiFixture::SetUp();
    _model = NewModel("SDAI_TEST_DOMAINS");
    _item = _model->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(_model);
    _adapter = SDM_AppInstance_var(SDMBindInterface(_item, "SDM_AppInstance"), ZYLAdopt);
    // A fatal failure in SetUp keeps the test body from running, so the tests may use the adapter
    // without checking it again.
    ASSERT_TRUE(_adapter);
  }
  // The adapter goes first, while the session and the instance behind it still exist.
  void TearDown() override {
    _adapter = NULL_var;
    SdaiFixture::TearDown();
  }
  SdaiModel* _model = nullptr;
  SdaiAppInstance* _item = nullptr;
  SDM_AppInstance_var _adapter;
};

// Binding the same instance twice must give equal objects, and the instance leads back to its
// adapter through Find.
TEST_F(AppInstanceTest, OneAdapterPerInstanceWhileItLives) {
  SDM_AppInstance_var again(SDMBindInterface(_item, "SDM_AppInstance"), ZYLAdopt);
  EXPECT_TRUE(again->IsEqual(_adapter));
  ZYLSDM_AppInstance* impl = ZYLSDM_AppInstance::Find(_item);
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(impl->GetAppInstance(), _item);
  ASSERT_NE(impl->GetEntity(), nullptr);
  EXPECT_STREQ(impl->GetEntity()->Name(), "DOMAIN_ITEM");
  // The last holder gone, the slot no longer names the adapter.
  again = NULL_var;
  // Both holders must be empty before Find can answer null. From here on the raw impl pointer
  // above is dangling and must not be used.
  _adapter = NULL_var;
  EXPECT_EQ(ZYLSDM_AppInstance::Find(_item), nullptr);
}

// The adapter reports its entity's name as its class, and its kinds run up the entity's supertypes
// before they reach the C++ class names.
TEST_F(AppInstanceTest, ItsClassFollowsTheEntityChain) {
  SdaiModel* points = NewModel("AUTOMOTIVE_DESIGN", "P");
  SdaiAppInstance* point = points->GetEntityDefinition("cartesian_point")->CreateEntityInstance(points);
  ZYLBaseUnknown_var adapter(SDMBindInterface(point, "SDM_AppInstance"), ZYLAdopt);
  ASSERT_TRUE(adapter);
  ZYLBaseUnknown* impl = adapter->GetImpl(0);
  EXPECT_STREQ(impl->IsA(), "cartesian_point");
  for (const char* kind : {"cartesian_point", "point", "geometric_representation_item", "representation_item",
                           "AppInstance", "ZYLSDM_AppInstance", "ZYLSDM_Adapter"})
    EXPECT_EQ(impl->IsAKindOf(kind), 1) << kind;
  EXPECT_EQ(impl->IsAKindOf("DOMAIN_ITEM"), 0);
  SDM_AppInstance_var sdm(adapter);
  EXPECT_EQ(sdm->IsKindOf("point"), 1);
  // IsInstanceOf wants the exact entity, so a cartesian_point is a kind of point but no instance
  // of it.
  EXPECT_EQ(sdm->IsInstanceOf("point"), 0);
}

TEST_F(AppInstanceTest, ValuesConvertBothWays) {
  struct Case {
    const char* attr;
    CORBAAny in;
    CORBAAny::TCKind kind;
    CORBAAny out;
  };
  const uint8_t sixteen[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 255};
  // Integers of several widths go in and come back as 32-bit signed values. The 16-bit -1 keeps
  // its sign, the unsigned 65535 stays 65535, and 0xFFFFFFFF, which does not fit, comes back as
  // -1. Wide strings come back as plain ones.
  const Case cases[] = {
      {"i", CORBAAny(static_cast<int16_t>(-1)), CORBAAny::tk_long, CORBAAny(static_cast<int32_t>(-1))},
      {"i", CORBAAny(static_cast<uint16_t>(65535)), CORBAAny::tk_long, CORBAAny(static_cast<int32_t>(65535))},
      {"i", CORBAAny(static_cast<uint32_t>(0xFFFFFFFFu)), CORBAAny::tk_long, CORBAAny(static_cast<int32_t>(-1))},
      {"r", CORBAAny(2.5), CORBAAny::tk_double, CORBAAny(2.5)},
      {"s", CORBAAny("text"), CORBAAny::tk_string, CORBAAny("text")},
      {"s", CORBAAny(ZYLUnicodeString("wide")), CORBAAny::tk_string, CORBAAny("wide")},
  };
  for (const Case& c : cases) {
    // Cleared first, so a value left by the row before cannot pass for this row's result when a
    // write does nothing.
    _adapter->UnsetAttr(c.attr);
    _adapter->PutAttr(c.attr, c.in);
    CORBAAny back = _adapter->GetAttr(c.attr);
    EXPECT_EQ(back.type(), c.kind) << c.attr;
    EXPECT_TRUE(back == c.out) << c.attr;
  }
  for (uint8_t flag : {uint8_t{0}, uint8_t{1}}) {
    CORBAAny in;
    in << CORBAAny::from_boolean(flag);
    _adapter->PutAttr("b", in);
    // Starts at 7, which is neither flag value, so an extraction that writes nothing is noticed.
    uint8_t read = 7;
    EXPECT_TRUE(_adapter->GetAttr("b") >> CORBAAny::to_boolean(read));
    EXPECT_EQ(read, flag);
  }
  // Covers the empty, the shortest and a 16-byte binary. For 16, the last byte compared is index
  // 15, which holds 255.
  for (uint32_t length : {0u, 1u, 16u}) {
    _adapter->UnsetAttr("bin");
    CORBAAny in;
    in << _SEQUENCE_octet(length, sixteen);
    _adapter->PutAttr("bin", in);
    CORBAAny back = _adapter->GetAttr("bin");
    _SEQUENCE_octet bytes;
    if (length == 0) {
      // An empty binary leaves the value empty.
      EXPECT_EQ(back.type(), CORBAAny::tk_null);
      // Must skip the rest: with length 0, the index length - 1 below would wrap around to a huge
      // value.
      continue;
    }
    ASSERT_TRUE(back >> bytes);
    ASSERT_EQ(bytes.length(), length);
    EXPECT_EQ(bytes[length - 1], sixteen[length - 1]);
  }
}

// The primitive is destroyed at the end of the inner block, so the value has to hold its own text
// by the time it is read.
TEST_F(AppInstanceTest, AStringOutlivesThePrimitiveItCameFrom) {
  CORBAAny value;
  {
    SdaiPrimitiveH text(SdaiString("kept after the primitive"));
    text >> value;
  }
  char* copy = nullptr;
  ASSERT_TRUE(value >> copy);
  EXPECT_STREQ(copy, "kept after the primitive");
  // The extraction hands out a copy that the caller frees.
  std::free(copy);
}

TEST_F(AppInstanceTest, LogicalUnknownReadsAsTwo) {
  // A logical has three states but is read through the boolean channel, so unknown needs a number
  // beside 0 and 1. The read variable starts at 9, outside all three.
  const std::pair<SdaiLogical, uint8_t> cases[] = {{sdaiLFALSE, 0}, {sdaiLTRUE, 1}, {sdaiUNKNOWN, 2}};
  for (auto [logical, expected] : cases) {
    ASSERT_TRUE(_item->PutAttr("l", SdaiPrimitiveH(logical)));
    uint8_t read = 9;
    EXPECT_TRUE(_adapter->GetAttr("l") >> CORBAAny::to_boolean(read));
    EXPECT_EQ(read, expected);
  }
}

TEST_F(AppInstanceTest, InstancesConvertThroughTheirAdaptersOnly) {
  SdaiAppInstance* other = _model->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(_model);
  SDM_AppInstance_var target(SDMBindInterface(other, "SDM_AppInstance"), ZYLAdopt);
  _adapter->PutAttr("ref", CORBAAny(static_cast<ZYLBaseUnknown*>(target.Get())));
  // The attribute holds the run-time instance itself, not its adapter; reading through the adapter
  // wraps it in an interface again.
  EXPECT_EQ(_item->GetAttr("ref").GetInstance(), other);
  CORBAAny back = _adapter->GetAttr("ref");
  ASSERT_EQ(back.type(), CORBAAny::tk_interface);
  EXPECT_EQ(ZYLSDMInstanceOf(static_cast<const ZYLBaseUnknown*>(back)), other);

  // An object of no SDAI instance leaves the value as it was.
  ZYLHandler<ZYLCallbackManager> foreign(new ZYLCallbackManager, ZYLAdopt);
  // A callback manager is a valid object but stands for no instance. The write changes nothing, so
  // the earlier target must still be there.
  _adapter->PutAttr("ref", CORBAAny(static_cast<ZYLBaseUnknown*>(foreign.Get())));
  EXPECT_EQ(_item->GetAttr("ref").GetInstance(), other);
  // So does a sequence, which PutAttr never writes.
  ZYLListValZYLBaseUnknown_var members;
  members.Append(ZYLBaseUnknown_var(target));
  CORBAAny sequence;
  sequence << members;
  _adapter->PutAttr("st", sequence);
  EXPECT_FALSE(_item->TestAttr("st"));
}

TEST_F(AppInstanceTest, ASequenceStopsAtItsFirstForeignMember) {
  SDM_AppInstance_var second(SDMBindInterface(
                                 _model->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(_model),
                                 "SDM_AppInstance"),
                             ZYLAdopt);
  ZYLHandler<ZYLCallbackManager> foreign(new ZYLCallbackManager, ZYLAdopt);
  ZYLListValZYLBaseUnknown_var members;
  members.Append(ZYLBaseUnknown_var(_adapter));
  members.Append(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(foreign.Get())));
  // This last member does stand for an instance but comes after the foreign one, so it is dropped
  // too: three go in and the list has one.
  members.Append(ZYLBaseUnknown_var(second));
  CORBAAny sequence;
  sequence << members;
  ZYLSDMValue value;
  value << sequence;
  // Borrowed from the value, so it is good only while the value lives.
  SdaiAggrInstance* list = value.Primitive().GetAggr();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetMemberCount(), 1);
  EXPECT_EQ(list->IndexedGet(1).GetInstance(), _item);
  // The list is the value's: stored in an attribute, the run time copies it.
  EXPECT_TRUE(_item->PutAttr("st", value.Primitive()));
  EXPECT_NE(_item->GetAttr("st").GetAggr(), list);
}

// Creating an adapter for no instance gives null, so an adapter is left without one only when its
// instance goes away later.
TEST_F(AppInstanceTest, AnAdapterWithoutInstanceAnswersEmpty) {
  ZYLSDM_AppInstance* none = ZYLSDM_AppInstance::Create(nullptr);
  EXPECT_EQ(none, nullptr);
  // A deleted instance leaves such an adapter.
  LifeCycleObject_var life(_adapter);
  life->remove(0);
  EXPECT_EQ(_model->InstanceCount(), 0);
  // The codes for a lost instance differ by call: 0 from TestAttr, 2 from the two type questions
  // and 3 from IsSame. Calls that return pointers give null.
  EXPECT_EQ(_adapter->TestAttr("i"), 0);
  EXPECT_EQ(_adapter->IsKindOf("DOMAIN_ITEM"), 2);
  EXPECT_EQ(_adapter->IsInstanceOf("DOMAIN_ITEM"), 2);
  EXPECT_EQ(_adapter->IsSame(_adapter), 3);
  EXPECT_EQ(_adapter->GetAttr("i").type(), CORBAAny::tk_null);
  EXPECT_EQ(_adapter->GetInstanceTypeName(), nullptr);
  EXPECT_EQ(_adapter->GetInstanceType(), nullptr);
  EXPECT_EQ(_adapter->CreateAggrInstance("st"), nullptr);
  EXPECT_EQ(_adapter->GetImpl(0)->IsNull(), 1);
}

TEST_F(AppInstanceTest, ARunTimeDeletionIsSentToSubscribers) {
  ZYLIDataEvents_var events(_adapter);
  ASSERT_TRUE(events);
  int deletions = 0;
  // The callback captures a local by reference, so it must not run after this test returns.
  events->GetCallbackManager()->AddCallback(
      "EvtDelete", [&](const char*, void*, ZYLNotification*, void*, ZYLCallback) { ++deletions; });
  // Deleted directly in the run time, not through the adapter, so the adapter can learn of it only
  // from the run time's event.
  _item->Delete();
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(_adapter->GetImpl(0)->IsNull(), 1);
  // A new instance gets a new adapter.
  SdaiAppInstance* fresh = _model->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(_model);
  SDM_AppInstance_var next(SDMBindInterface(fresh, "SDM_AppInstance"), ZYLAdopt);
  // The first adapter is still held, so the new one cannot sit at its old address and compare
  // equal by chance.
  EXPECT_FALSE(next->IsEqual(_adapter));
}

TEST_F(AppInstanceTest, AggregateAttributesReportTheirChangesOnceSubscribed) {
  int modifications = 0;
  // Written before anyone subscribes, so it is not counted.
  _item->PutAttr("i", SdaiPrimitiveH(SdaiInteger{1}));
  ZYLIDataEvents_var events(_adapter);
  events->GetCallbackManager()->AddCallback(
      "EvtDataModified", [&](const char*, void*, ZYLNotification*, void*, ZYLCallback) { ++modifications; });
  _item->PutAttr("i", SdaiPrimitiveH(SdaiInteger{2}));
  EXPECT_EQ(modifications, 1);
  SdaiAggrInstance* bag = _item->CreateAggrInstance("bg");
  ASSERT_NE(bag, nullptr);
  // Creating the aggregate counts as one change of its owner. Each member added then counts as one
  // more: 1 for the integer, 2 with the bag, 4 with its two members.
  EXPECT_EQ(modifications, 2);
  bag->AddMember(SdaiPrimitiveH("one"));
  bag->AddMember(SdaiPrimitiveH("two"));
  EXPECT_EQ(modifications, 4);
}

TEST_F(AppInstanceTest, ExtraInformationAndInverseLinksBelongToTheAdapter) {
  ZYLSDM_AppInstance* impl = ZYLSDM_AppInstance::Find(_item);
  impl->PutExtraInfo(new int(42));
  EXPECT_EQ(*static_cast<int*>(impl->GetExtraInfo()), 42);
  EXPECT_EQ(impl->GetInverseLinks().Size(), 0);
  // The adapter serves as its own pointing object here, which is enough to see the link list grow
  // to 1 and shrink back to 0.
  ZYLBaseUnknown_var pointing(_adapter);
  impl->AddInverseLink(pointing);
  EXPECT_EQ(impl->GetInverseLinks().Size(), 1);
  impl->RemoveInverseLink(pointing);
  EXPECT_EQ(impl->GetInverseLinks().Size(), 0);
}

// An adapter held by the link of the object it points at outlives its
// instance: whether or not the run time tells it (event logging), once the
// instance or its model is deleted the adapter answers empty, and removing
// the link later destroys it without reaching the deleted instance.
TEST_F(AppInstanceTest, AnAdapterHeldByALinkOutlivesItsDeletedInstance) {
  // The pointed instance lives in a model of its own, so deleting a scratch model leaves it and
  // its link standing through all four rounds.
  SdaiModel* targets = NewModel("SDAI_TEST_DOMAINS", "TARGETS");
  SdaiAppInstance* target = targets->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(targets);
  struct Case {
    bool logging;
    bool wholeModel;
  };
  // All four pairings of event logging on or off with deleting one instance or its whole model.
  const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "logging " << c.logging << ", whole model " << c.wholeModel);
    // The counter gives each round a model name of its own, SCRATCH1 to SCRATCH4.
    SdaiModel* scratch = NewModel("SDAI_TEST_DOMAINS", ("SCRATCH" + std::to_string(++round)).c_str());
    SdaiAppInstance* item = scratch->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(scratch);
    item->PutAttr("i", SdaiPrimitiveH(SdaiInteger{7}));
    ZYLHandler<ZYLSDM_AppInstance> adapter(ZYLSDM_AppInstance::Create(item), ZYLAdopt);
    ASSERT_TRUE(adapter);
    {
      ZYLILinkableObject_var pointed(SDMBindInterface(target, "ZYLILinkableObject"), ZYLAdopt);
      ASSERT_TRUE(pointed);
      // Pointing the adapter at the target enters it in the inverse links of the target's symbolic
      // link, and that entry keeps the adapter alive later.
      adapter->ChangeDirectLink(pointed);
      ZYLISymbolicLink* link = pointed->GetSymbolicLink();
      ASSERT_NE(link, nullptr);
      EXPECT_EQ(link->GetInverseLinks().Size(), 1);
      // GetSymbolicLink gave a reference of its own, returned here. The end of the block drops the
      // other one, on the pointed object.
      link->Release();
    }
    if (c.logging) _session->StartEventLogging();
    else _session->StopEventLogging();
    if (c.wholeModel) _repo->DeleteModel(scratch);
    else item->Delete();
    // Switched on again whatever the round did, so the next round starts with logging running.
    _session->StartEventLogging();

    // The same empty answers are expected in all four rounds, so the adapter cannot be relying on
    // the deletion event to forget its instance.
    EXPECT_EQ(adapter->IsNull(), 1);
    EXPECT_EQ(adapter->GetReference(), nullptr);
    EXPECT_EQ(adapter->GetAppInstance(), nullptr);
    EXPECT_EQ(adapter->GetEntity(), nullptr);
    EXPECT_EQ(adapter->GetAttr("i").type(), CORBAAny::tk_null);
    EXPECT_EQ(adapter->TestAttr("i"), 0);
    EXPECT_EQ(adapter->IsKindOf("DOMAIN_ITEM"), 2);
    EXPECT_EQ(adapter->GetInstanceTypeName(), nullptr);
    // Writing and removing give nothing to compare; both must simply return with no instance
    // behind them.
    adapter->PutAttr("i", CORBAAny(static_cast<int32_t>(1)));
    adapter->remove(0);
    // Only the link holds the adapter now: removing it destroys the adapter.
    adapter = NULL_var;
    // Runs only after the local holder is empty, so the adapter's destructor runs here, long after
    // its instance was deleted.
    ZYLSymbolicLink::RemoveAll();
  }
  // The pointed instance is untouched.
  EXPECT_EQ(targets->InstanceCount(), 1);
}

}  // namespace
