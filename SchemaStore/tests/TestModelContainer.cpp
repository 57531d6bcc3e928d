/*
 * Drives the interfaces that a model's adapter offers: instance factory, member list, naming
 * context, linkable object and data events. Where a test needs several of them, it binds the first
 * with SDMBindInterface and builds the others from that pointer, so they speak for the same model.
 * Answers are compared with the SdaiModel itself, through its instance count, UUID and contents.
 * Interfaces and handlers taken before a removal or replacement are used again afterwards, to see
 * how an adapter answers without its model.
 */
#include "SdaiFixture.h"
#include "ZYLIDataEvents.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLNotification.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMInterfaces.h"
#include "ZYLSDM_Model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using ModelContainerTest = SdaiFixture;

// GetSchemaName gives the string to its caller, who frees it with free; here it is copied first. A
// null name becomes "<null>", so the answer of a removed model can be compared like the others.
std::string TestModelContainerSchemaOf(ZYLSDMFactory* iFactory) {
  char* name = iFactory->GetSchemaName();
  std::string copy = name ? name : "<null>";
  std::free(name);
  return copy;
}

TEST_F(ModelContainerTest, TheFactoryMakesInstancesOfKnownEntitiesOnly) {
  SdaiModel* model = NewModel("SDAI_TEST_DOMAINS");
  ZYLSDMFactory_var factory(SDMBindInterface(model, "ZYLSDMFactory"), ZYLAdopt);
  ASSERT_TRUE(factory);
  EXPECT_EQ(TestModelContainerSchemaOf(factory), "SDAI_TEST_DOMAINS");

  ZYLBaseUnknown_var made(factory->create_instance("DOMAIN_ITEM"), ZYLAdopt);
  EXPECT_EQ(model->InstanceCount(), 1);
  EXPECT_EQ(factory->create_instance("NO_SUCH_ENTITY"), nullptr);
  EXPECT_EQ(factory->create_instance(nullptr), nullptr);
  // The count is still 1, so the unknown and the null entity name left no instance behind.
  EXPECT_EQ(model->InstanceCount(), 1);
  // supports answers 0 even for an entity that create_instance accepts, so its answer does not
  // tell whether an instance can be made.
  EXPECT_EQ(factory->supports("DOMAIN_ITEM"), 0);
  EXPECT_EQ(factory->create_object("DOMAIN_ITEM", {}), nullptr);
}

TEST_F(ModelContainerTest, ARemovedModelListsNothingAndMakesNothing) {
  SdaiModel* model = NewModel("SDAI_TEST_DOMAINS");
  ZYLSDMFactory_var factory(SDMBindInterface(model, "ZYLSDMFactory"), ZYLAdopt);
  // The interfaces are taken while the model exists, so that the calls after remove reach an
  // adapter that has lost its model.
  ZYLIContainer_var container(factory);
  LifeCycleObject_var life(factory);
  ASSERT_TRUE(container && life);
  ZYLBaseUnknown_var made(factory->create_instance("DOMAIN_ITEM"), ZYLAdopt);
  life->remove(0);

  EXPECT_EQ(TestModelContainerSchemaOf(factory), "<null>");
  EXPECT_EQ(factory->create_instance("DOMAIN_ITEM"), nullptr);
  // ListMembers returns a sequence that the caller deletes, and it does so even with nothing to
  // list. ListMembersHere fills the caller's own sequence instead.
  _SEQUENCE_ZYLBaseUnknown_ptr* listed = container->ListMembers("ZYLBaseUnknown");
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->length(), 0u);
  delete listed;
  _SEQUENCE_ZYLBaseUnknown_ptr here;
  EXPECT_EQ(container->ListMembersHere("ZYLBaseUnknown", here), 0);
  EXPECT_EQ(here.length(), 0u);
}

TEST_F(ModelContainerTest, RelativeNamesAreFourBytesOfAnExistingNameId) {
  SdaiModel* model = NewModel("SDAI_TEST_DOMAINS");
  ZYLINamingContext_var context(SDMBindInterface(model, "ZYLINamingContext"), ZYLAdopt);
  ASSERT_TRUE(context);
  // On a little-endian machine the first four bytes read as 1. The fifth is there for the case of
  // length 5, which must not be cut down to a valid id.
  const uint8_t bytes[5] = {1, 0, 0, 0, 0};
  struct Case {
    uint32_t length;
  };
  for (Case c : {Case{0}, Case{3}, Case{4}, Case{5}}) {
    _SEQUENCE_octet name(c.length, bytes);
    // No instance has name id 1 yet.
    EXPECT_EQ(context->GetObject_B(name, "ZYLBaseUnknown", nullptr), nullptr) << c.length;
  }
  ZYLSequence<ZYLBaseUnknown*> untouched;
  EXPECT_EQ(context->ListNamedObjectsHere("ZYLBaseUnknown", untouched), 0);
  EXPECT_EQ(context->CreateIndex(), 1);
}

TEST_F(ModelContainerTest, TheIdentifierIsTheModelsSixteenByteUuid) {
  SdaiModel* model = NewModel("SDAI_TEST_DOMAINS");
  ZYLILinkableObject_var linkable(SDMBindInterface(model, "ZYLILinkableObject"), ZYLAdopt);
  ASSERT_TRUE(linkable);
  _SEQUENCE_octet identifier;
  uint8_t hasUuid = 0;
  linkable->GetIdentifier(identifier, hasUuid);
  EXPECT_EQ(hasUuid, 1);
  ASSERT_EQ(identifier.length(), 16u);
  EXPECT_EQ(std::memcmp(&identifier[0], model->Uuid(), 16), 0);
  _SEQUENCE_octet type = linkable->GetLocatorType();
  // The string is built from the whole sequence, so a terminating zero stored in it would make the
  // comparison fail: the type is exactly seven bytes.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&type[0]), type.length()), "ZYLSDMN");
  // Not held by a document: no document.
  EXPECT_EQ(linkable->GetDocument(), nullptr);

  // An adapter without model still answers 16 bytes.
  ZYLHandler<ZYLSDM_Model> empty(ZYLSDM_Model::Create(nullptr), ZYLAdopt);
  // Starting with three bytes shows that GetIdentifier sets the length itself: 3 becomes 16.
  _SEQUENCE_octet none(3, type.length() ? &type[0] : nullptr);
  hasUuid = 0;
  empty->GetIdentifier(none, hasUuid);
  EXPECT_EQ(hasUuid, 1);
  EXPECT_EQ(none.length(), 16u);
  EXPECT_EQ(empty->GetDocument(), nullptr);
}

TEST_F(ModelContainerTest, CreationsAreSentOnlyOnceTheCallbackManagerWasAskedFor) {
  SdaiModel* model = NewModel("SDAI_TEST_DOMAINS");
  ZYLIDataEvents_var events(SDMBindInterface(model, "ZYLIDataEvents"), ZYLAdopt);
  ASSERT_TRUE(events);
  EXPECT_STREQ(events->GetCreateNotification(), "EvtCreate");
  EXPECT_STREQ(events->GetModifyNotification(), "EvtDataModified");
  EXPECT_STREQ(events->GetDeleteNotification(), "EvtDelete");
  const SdaiEntity* entity = model->GetEntityDefinition("DOMAIN_ITEM");
  ASSERT_NE(entity, nullptr);

  // The first GetCallbackManager call switches the model's callbacks on. The second returns the
  // same manager, so subscribers that ask separately still meet in one place.
  EXPECT_FALSE(model->HasCallbacks());
  int received = 0;
  ZYLCallbackManager* manager = events->GetCallbackManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(events->GetCallbackManager(), manager);
  EXPECT_TRUE(model->HasCallbacks());
  manager->AddCallback("EvtCreate", [&](const char*, void* iPublisher, ZYLNotification* iNotification, void*,
                                       ZYLCallback) {
    ++received;
    // The publisher is the adapter currently registered for the model, not the SdaiModel.
    EXPECT_EQ(iPublisher, ZYLSDM_Model::Find(model));
    EXPECT_NE(iNotification, nullptr);
  });
  entity->CreateEntityInstance(model);
  entity->CreateEntityInstance(model);
  EXPECT_EQ(received, 2);

  // A typed adapter replacing this one leaves nothing to send from it.
  ZYLSDM_Model* typed = ZYLSDM_Model::CreateTypedModel(model, "MCTyped", nullptr);
  ASSERT_NE(typed, nullptr);
  // This third creation leaves received at 2: the subscription belongs to the replaced adapter's
  // manager and is not carried over to the typed one.
  entity->CreateEntityInstance(model);
  EXPECT_EQ(received, 2);
}

}  // namespace

namespace {

TEST_F(ModelContainerTest, AReplacedAdapterOutlivesItsErasedModel) {
  SdaiModel* model = NewModel("SDAI_TEST_DOMAINS");
  ZYLHandler<ZYLSDM_Model> plain(ZYLSDM_Model::Create(model));
  // Asking for the manager first switches the model's callbacks on through plain before it is
  // replaced. Find then no longer leads to plain, yet it must still learn that the model was
  // erased, and its last release comes when the model is already gone.
  plain->GetCallbackManager();
  ASSERT_NE(ZYLSDM_Model::CreateTypedModel(model, "MCReplacing", nullptr), nullptr);
  ASSERT_TRUE(_repo->DeleteModel(model));
  EXPECT_EQ(plain->IsNull(), 1);
  EXPECT_EQ(plain->GetModel(), nullptr);
  plain = NULL_var;
}

}  // namespace

namespace {

TEST_F(ModelContainerTest, TheModelHandsItsInstancesOut) {
  SdaiModel* model = NewModel("SDAI_TEST_DOMAINS");
  ZYLSDMFactory_var factory(SDMBindInterface(model, "ZYLSDMFactory"), ZYLAdopt);
  SDM_AppInstance_var first(factory->create_instance("DOMAIN_ITEM"), ZYLAdopt);
  // A second entity type shows that the list below is not limited to one entity.
  SDM_AppInstance_var second(factory->create_instance("BENCH_ITEM"), ZYLAdopt);
  ASSERT_TRUE(first && second);
  ZYLIContainer_var container(factory);
  ZYLMembersHolder listed(container->ListMembers("SDM_AppInstance"));
  ASSERT_EQ(listed->length(), 2u);
  // Members come in order of creation. Identity is asked through IsEqual instead of comparing the
  // addresses of interface pointers.
  EXPECT_TRUE(first->IsEqual((*listed)[0]));
  EXPECT_TRUE(second->IsEqual((*listed)[1]));

  // A relative name is exactly the four bytes of a name id.
  ZYLINamingContext_var context(factory);
  // Index 1 is the second instance, so the object found by this id has to equal second. The id is
  // copied in the machine's own byte order, and the fifth byte stays zero for the length 5 case.
  const int32_t nameId = model->Contents()->Instances()->Members()[1].GetInstance()->GetInstanceNameId();
  uint8_t bytes[5] = {};
  std::memcpy(bytes, &nameId, sizeof nameId);
  for (uint32_t length : {3u, 4u, 5u}) {
    ZYLBaseUnknown_var found(context->GetObject_B(_SEQUENCE_octet(length, bytes), "SDM_AppInstance", nullptr),
                             ZYLAdopt);
    EXPECT_EQ(static_cast<bool>(found), length == 4) << length;
    if (found) {
      EXPECT_TRUE(found->IsEqual(second));
    }
  }
}

}  // namespace
