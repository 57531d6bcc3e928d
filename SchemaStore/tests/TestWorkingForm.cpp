/*
 * Drives the working form, a process-wide object that makes models in a volatile repository, and
 * the repository adapters that hand this form out as their naming context. The tests ask the form
 * for its factory interfaces, go from a returned object back to its SdaiModel with ModelOf, and
 * check the model's name, schema and repository. The form outlives a session, so after a reset it
 * has to place new models in the session then open. Operations it does not offer are checked for
 * harmless, empty answers.
 */
#include "SdaiFixture.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLNameServices.h"
#include "ZYLSDMInterfaces.h"
#include "ZYLSDM_Model.h"
#include "ZYLSDM_Repo.h"
#include "ZYLSDM_WorkingForm.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kVolatileRepo = "ZYLSDM_WF_VOLATILE_MODEL_REPO";

// The SDAI model behind an object of the store (the caller's reference on
// the object is given up).
SdaiModel* ModelOf(ZYLBaseUnknown* iObject) {
  ZYLImplementationSDM_var impl(iObject, ZYLAdopt);
  // Null for a null object, and also when the reference behind it is not an SdaiModel.
  return impl ? dynamic_cast<SdaiModel*>(impl->GetReference()) : nullptr;
}

std::string ExpectedName(SdaiModel* iModel) {
  // Sixteen bytes print as 32 digits, and the terminator makes 33. With "M_" in front, a model
  // name has 34 characters, the size checked in the first test.
  char hex[33];
  BinaryToPrintableUUID(iModel->Uuid(), hex, 16);
  return std::string("M_") + hex;
}

class WorkingFormTest : public SdaiFixture {
 protected:
  void SetUp() override {
    SdaiFixture::SetUp();
    // The form is shared by the whole process, so the fixture keeps a plain pointer and does not
    // delete it.
    _form = create_ZYLSDM_WorkingForm();
  }
  // Looked up at each call, because the repository belongs to a session and _session can be
  // replaced during a test.
  SdaiRepo* VolatileRepo() const { return _session->FindRepo(kVolatileRepo); }
  ZYLSDM_WorkingForm* _form = nullptr;
};

TEST_F(WorkingFormTest, NewContainersAreModelsNamedAfterTheirIdentifier) {
  ZYLIContainerFactory_var factory(_form);
  ASSERT_TRUE(factory);
  SdaiModel* first = ModelOf(factory->CreateContainer("ZYLImplementationSDM"));
  SdaiModel* second = ModelOf(factory->CreateContainer("ZYLImplementationSDM"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  for (SdaiModel* model : {first, second}) {
    EXPECT_EQ(model->Name(), ExpectedName(model));
    EXPECT_EQ(std::string(model->Name()).size(), 34u);
    // CreateContainer is given no schema name, and the model then gets the dictionary's Member(1).
    // The expected name is read from there, so the test does not depend on which schema that is.
    EXPECT_STREQ(model->Underlying_schema()->Name(), _session->Dictionary_rep()->Schemata().Member(1)->Name());
    EXPECT_EQ(model->Repo(), VolatileRepo());
  }
  // No model may remain under this name; finished models are found under the name made from their
  // UUID.
  EXPECT_EQ(VolatileRepo()->FindModel("BouicBouic"), nullptr);
}

TEST_F(WorkingFormTest, ModelsOfANamedSchemaWhateverTheIdentifiers) {
  ZYLSDMContainerFactory_var factory(_form);
  ASSERT_TRUE(factory);
  ZYLListValZYLUnicodeString identifiers;
  // The identifier leaves no trace in the result: the name is still compared with the one made
  // from the UUID.
  identifiers.Append(ZYLUnicodeString("anything"));
  SdaiModel* plain = ModelOf(factory->CreateModel("SDAI_TEST_DOMAINS", "ZYLImplementationSDM"));
  SdaiModel* special =
      ModelOf(factory->CreateSpecializedModel("SDAI_TEST_DOMAINS", identifiers, "ZYLImplementationSDM"));
  for (SdaiModel* model : {plain, special}) {
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(model->Underlying_schema()->Name(), "SDAI_TEST_DOMAINS");
    EXPECT_EQ(model->Name(), ExpectedName(model));
  }
  EXPECT_NE(ModelOf(factory->CreateSpecializedContainer(identifiers, "ZYLImplementationSDM")), nullptr);
  // An unknown schema makes nothing.
  EXPECT_EQ(factory->CreateModel("NO_SUCH_SCHEMA", "ZYLImplementationSDM"), nullptr);
  EXPECT_EQ(VolatileRepo()->FindModel("BouicBouic"), nullptr);
  // The three are plain, special and the specialized container. The unknown schema added none, so
  // a failed creation leaves no model behind.
  EXPECT_EQ(VolatileRepo()->Models().GetMemberCount(), 3);
}

TEST_F(WorkingFormTest, OneFormPerProcessOnOneVolatileRepository) {
  EXPECT_EQ(create_ZYLSDM_WorkingForm(), _form);
  int named = 0;
  // Counts by walking the repositories, since FindRepo returns a single one and would hide a
  // second of the same name.
  for (SdaiRepo* repo : _session->Known_servers())
    if (std::string(repo->Repo_name()) == kVolatileRepo) ++named;
  EXPECT_EQ(named, 1);
  // The form counts as present although it has no reference behind it, unlike a model adapter,
  // which reports null once its model is gone.
  EXPECT_EQ(_form->IsNull(), 0);
  EXPECT_EQ(_form->GetReference(), nullptr);
}

TEST_F(WorkingFormTest, TypedContainersCarryTheirTypeAndNeedAnInterfaceName) {
  ZYLIFactoryOfContainers_var factory(_form);
  ASSERT_TRUE(factory);
  // The volatile repository is there before this test makes its first container. The count shows
  // that a null interface name is refused without leaving a model behind.
  const int before = VolatileRepo()->Models().GetMemberCount();
  EXPECT_EQ(factory->CreateContainer("WFTypedCont", nullptr, "id"), nullptr);
  EXPECT_EQ(VolatileRepo()->Models().GetMemberCount(), before);

  SdaiModel* model = ModelOf(factory->CreateContainer("WFTypedCont", "ZYLImplementationSDM", "id"));
  ASSERT_NE(model, nullptr);
  // The requested type is carried by the model's adapter, not by the SdaiModel, so it is read from
  // there.
  ZYLSDM_Model* adapter = ZYLSDM_Model::Find(model);
  ASSERT_NE(adapter, nullptr);
  EXPECT_STREQ(adapter->IsA(), "WFTypedCont");
  EXPECT_EQ(adapter->IsAKindOf("ZYLSDM_Model"), 1);
  EXPECT_EQ(adapter->IsAKindOf("ZYLSDM_Adapter"), 1);
  EXPECT_EQ(model->Name(), ExpectedName(model));
}

TEST_F(WorkingFormTest, UnofferedOperationsAnswerEmpty) {
  ZYLSDMContainerFactory_var factory(_form);
  ZYLINamingContext_var context(_form);
  ZYLIBackup_var backup(_form);
  ASSERT_TRUE(factory && context && backup);
  // Calls that would return an object give null, and the listing gives 0 with an empty sequence.
  // CreateIndex, Rollout and Rollin report success, so a caller that passes through these steps is
  // not stopped.
  EXPECT_EQ(factory->LoadContainer(ZYLUnicodeString("x"), 0, "ZYLIContainer"), nullptr);
  EXPECT_EQ(factory->LoadContainer_B(_SEQUENCE_octet(), 0, "ZYLIContainer"), nullptr);
  EXPECT_EQ(factory->CreateNamedModel("SDAI_TEST_DOMAINS", "N", "ZYLIContainer"), nullptr);
  EXPECT_EQ(context->GetObject_B(_SEQUENCE_octet(), "ZYLIContainer", nullptr), nullptr);
  EXPECT_EQ(context->GetObject(ZYLUnicodeString("x"), "ZYLIContainer", nullptr), nullptr);
  ZYLSequence<ZYLBaseUnknown*> named;
  EXPECT_EQ(context->ListNamedObjectsHere("ZYLIContainer", named), 0);
  EXPECT_EQ(named.length(), 0u);
  EXPECT_EQ(context->CreateIndex(), 1);
  EXPECT_EQ(backup->Rollout(), S_OK);
  EXPECT_EQ(backup->Rollin(), S_OK);
  EXPECT_EQ(_form->GetNamingContext("ZYLINamingContext"), nullptr);
}

TEST_F(WorkingFormTest, RepositoryAdaptersShareTheFormAsNamingContext) {
  // Unlike a model, a repository gets a new adapter at each Create, so two adapters can stand for
  // it at once. What they share is the naming context, the form itself.
  ZYLHandler<ZYLSDM_Repo> one(ZYLSDM_Repo::Create(_repo), ZYLAdopt);
  ZYLHandler<ZYLSDM_Repo> two(ZYLSDM_Repo::Create(_repo), ZYLAdopt);
  EXPECT_NE(one.Get(), two.Get());
  EXPECT_EQ(one->GetRepo(), _repo);
  ZYLINamingContext_var a(one->GetNamingContext("ZYLINamingContext"), ZYLAdopt);
  ZYLINamingContext_var b(two->GetNamingContext("ZYLINamingContext"), ZYLAdopt);
  ASSERT_TRUE(a);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == _form);

  ZYLIContainer_var container(one.Get());
  ASSERT_TRUE(container);
  _SEQUENCE_ZYLBaseUnknown_ptr members;
  EXPECT_EQ(container->ListMembersHere("ZYLIContainer", members), 0);
  EXPECT_EQ(members.length(), 0u);
  ZYLIBackup_var backup(one.Get());
  EXPECT_EQ(backup->Rollout(), S_OK);

  // A null repository still gives an adapter, an empty one.
  ZYLHandler<ZYLSDM_Repo> empty(ZYLSDM_Repo::Create(nullptr), ZYLAdopt);
  EXPECT_EQ(empty->IsNull(), 1);
  // There is no repository to close here; the call only has to return.
  LifeCycleObject_var(empty.Get())->remove(0);
}

TEST_F(WorkingFormTest, RemovingARepositoryClosesIt) {
  // With a model in the repository, the count of 0 at the end shows that remove emptied it.
  NewModel("SDAI_TEST_DOMAINS", "A");
  ZYLHandler<ZYLSDM_Repo> adapter(ZYLSDM_Repo::Create(_repo), ZYLAdopt);
  LifeCycleObject_var life(adapter.Get());
  ASSERT_TRUE(life);
  life->remove(0);
  EXPECT_FALSE(_repo->TestModels());
  EXPECT_EQ(_repo->Models().GetMemberCount(), 0);
}

// The form joins the running session: after a session ends and another
// opens, new containers go to the new session's volatile repository.
TEST_F(WorkingFormTest, FollowsANewSession) {
  // This one interface pointer is used before and after the reset, so the form itself has to
  // notice the change of session.
  ZYLIContainerFactory_var factory(_form);
  ASSERT_NE(ModelOf(factory->CreateContainer("ZYLImplementationSDM")), nullptr);
  SdaiSession::ResetForTests();
  // The schemas are ensured again after the reset and before the session opens, because the next
  // container needs a schema. _session is renewed as well, so the lookup below goes to the new
  // session.
  ZYLSdaiEnsureTestSchemas();
  _session = SdaiSession::OpenSession();
  SdaiModel* model = ModelOf(factory->CreateContainer("ZYLImplementationSDM"));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->Repo(), _session->FindRepo(kVolatileRepo));
}

}  // namespace
