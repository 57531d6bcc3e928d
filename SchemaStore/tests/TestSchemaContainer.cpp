/*
 * Runs an SDMCont container inside a document, where it sits below a compound container, which
 * sits below the root. Its SDMContAdhesion keeps the container's models in a repository of its
 * own. The tests make models through the container's factory interface, record one in the
 * container's entity, stream the repository and remove it. The last test saves the document,
 * clears the memory and reads the model back from the file. Session state outlives a single test,
 * so both setup and teardown reset it.
 */
#include "SDMContAdhesion.h"
#include "SdaiSession.h"
#include "ZYLContainerStgExt.h"
#include "ZYLDocument.h"
#include "ZYLMODocDrivers.h"
#include "ZYLMOEntity.h"
#include "ZYLMOExtFixture.h"
#include "ZYLObject.h"
#include "ZYLRunTool.h"
#include "ZYLSDMBinary.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMInterfaces.h"
#include "ZYLSdaiTestSchemas.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

// The session's link supervision that the document drivers ask for (the
// feature modeler gives it in products; nothing to manage here).
class SchemaContainerTestSupervise : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT ManageLink() { return 0; }
  HRESULT ManageSaveForDesignInContext(ZYLBaseUnknown*, ZYLBaseUnknown*) { return 0; }
};
// Attaches the class to ZYLSession as a data extension; the binding on the next line lets it
// answer for ZYLISupervise.
ZYLImplementClass(SchemaContainerTestSupervise, ZYLBaseUnknown, ZYLDataExtension, "ZYLSession", "SchemaStoreTests");
ZYLBindInterface(ZYLISupervise, SchemaContainerTestSupervise);

namespace {

class SchemaContainerTest : public ZYLMOExtTest {
 protected:
  void SetUp() override {
    ZYLMOExtTest::SetUp();
    SdaiSession::ResetForTests();
    ZYLSdaiEnsureTestSchemas();
    SdaiSession::OpenSession()->StartEventLogging();
    // SDMCont is declared as a kind of ZYLContainer before CreateContainer is asked for one by
    // that name.
    ZYLObject::DefType("SDMCont", "ZYLContainer");
    _document = ZYLDocument::Create("TestMODoc", "");
    _root = NewRoot();
    _document->AddContainerToDocument(_root);
    // The compound level is needed by the reopening test, which reaches the loaded containers
    // through GetCompoundContainer.
    _compound = ZYLMOPlug::CreateContainer("ZYLCompoundCont", _root, 1, "ZYLContainer");
    _container = ZYLMOPlug::CreateContainer("SDMCont", _compound, 1, "ZYLContainer");
  }
  void TearDown() override {
    ZYLMOExtTest::TearDown();
    SdaiSession::ResetForTests();
  }
  // Null when the object offers no ZYLISDMPlug or has another class behind it. The result carries
  // no reference of its own, so use it only while the container lives.
  static SDMContAdhesion* Adhesion(ZYLBaseUnknown* iContainer) {
    ZYLISDMPlug_var plug(iContainer);
    return plug ? dynamic_cast<SDMContAdhesion*>(plug->GetImpl(1)) : nullptr;
  }
  // Takes over the caller's reference and releases it on return, so pass a freshly returned
  // object, as NewModel does. The model itself stays in its repository.
  static SdaiModel* ModelOf(ZYLBaseUnknown* iObject) {
    ZYLImplementationSDM_var sdm(iObject, ZYLAdopt);
    return sdm ? dynamic_cast<SdaiModel*>(sdm->GetReference()) : nullptr;
  }
  // Each successful call adds another model to the container's repository; null means no factory
  // interface or no model made.
  SdaiModel* NewModel(ZYLBaseUnknown* iContainer) {
    ZYLSDMContainerFactory_var factory(iContainer);
    return factory ? ModelOf(factory->CreateModel("SDAI_TEST_DOMAINS", "ZYLImplementationSDM")) : nullptr;
  }
  ZYLDocument* _document = nullptr;
  ZYLMOPlug* _root = nullptr;
  ZYLMOPlug* _compound = nullptr;
  ZYLMOPlug* _container = nullptr;
};

TEST_F(SchemaContainerTest, EachContainerHasItsOwnRepositoryOfModels) {
  SDMContAdhesion* first = Adhesion(_container);
  ASSERT_NE(first, nullptr);
  ZYLMOPlug* other = ZYLMOPlug::CreateContainer("SDMCont", _compound, 1, "ZYLContainer");
  SDMContAdhesion* second = Adhesion(other);
  ASSERT_NE(second, nullptr);
  char expected[64];
  // The address makes the names of two live containers differ. The format gives uppercase
  // hexadecimal, padded with spaces to eight columns: address 0x1234 ends the name with four
  // spaces and 1234, while a longer address is printed in full.
  std::snprintf(expected, sizeof expected, "AllonsEnfants%8" PRIXPTR, reinterpret_cast<uintptr_t>(first));
  EXPECT_EQ(first->RepoName(), expected);
  EXPECT_NE(first->RepoName(), second->RepoName());

  SdaiModel* model = NewModel(_container);
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(std::regex_match(model->Name(), std::regex("M_[0-9a-f]{32}")));
  EXPECT_STREQ(model->Repo()->Repo_name(), expected);
  ASSERT_NE(NewModel(_container), nullptr);
  ZYLIContainer_var container(_container);
  // A null interface name does not filter, so both models made above are counted.
  ZYLMembersHolder members(container->ListMembers(nullptr));
  EXPECT_EQ(members->length(), 2u);
  ZYLSDMContainerFactory_var factory(_container);
  EXPECT_EQ(factory->CreateContainer("ZYLIContainer"), nullptr);
  EXPECT_EQ(factory->CreateNamedModel("SDAI_TEST_DOMAINS", "X", "ZYLIContainer"), nullptr);
}

TEST_F(SchemaContainerTest, TheEntityRecordsItsModel) {
  ZYLISDMPlug_var plug(_container);
  SdaiModel* model = NewModel(_container);
  // Making a model does not record it: GetModel stays null until PlugModelInContainer has stored
  // it in the entity.
  EXPECT_EQ(plug->GetModel(), nullptr);
  EXPECT_EQ(plug->PlugModelInContainer(model), 1);
  EXPECT_EQ(plug->GetModel(), model);
  EXPECT_EQ(plug->PlugModelInContainer(nullptr), 0);

  struct Case {
    std::string bytes;
    bool found;
  };
  // A readable description is the model name, a zero byte, the repository name and a closing zero
  // byte. The cases drop one piece at a time, and the last names a model that does not exist.
  const std::string repo = model->Repo()->Repo_name();
  const std::vector<Case> cases = {
      {std::string(model->Name()) + '\0' + repo + '\0', true},  // the older description
      {std::string(model->Name()) + '\0' + repo, false},         // no end to the repository name
      {std::string(model->Name()), false},                       // no zero byte at all
      {std::string("M_none") + '\0' + repo + '\0', false},
  };
  for (const Case& c : cases) {
    // Each case gets a new container, so a model found for an earlier case cannot answer for this
    // one.
    ZYLMOPlug* older = ZYLMOPlug::CreateContainer("SDMCont", _compound, 1, "ZYLContainer");
    ZYLMOEntity* entity = GetZYLMOEntity(older);
    ASSERT_NE(entity, nullptr);
    // Rounds up to whole words of eight bytes. The model name alone has 34 bytes, so (34 + 7) / 8
    // gives 5 words, and 6 bytes of padding remain. Left at zero, they would supply the very
    // terminator that the failing cases lack.
    std::vector<ZYLMOWord> words((c.bytes.size() + 7) / 8, 0);
    // Padding that holds no zero byte.
    std::memset(words.data(), 'x', words.size() * 8);
    std::memcpy(words.data(), c.bytes.data(), c.bytes.size());
    int error = 0;
    // The bytes go straight into the entity, past PlugModelInContainer, so GetModel has to find
    // the model from the description alone.
    entity->DataDefine(14001, static_cast<int>(words.size()), words.data(), error, 0);
    EXPECT_EQ(ZYLISDMPlug_var(older)->GetModel() == model, c.found) << c.bytes.size();
  }
}

TEST_F(SchemaContainerTest, TheStreamIsTheBinaryFormOfEveryModel) {
  ZYLIStream_var stream(_container);
  ZYLStreamArea* area = nullptr;
  EXPECT_EQ(stream->Stream(area), S_FALSE);
  EXPECT_EQ(area, nullptr);  // no repository yet: nothing to stream
  SdaiModel* model = NewModel(_container);
  model->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(model);
  ASSERT_EQ(stream->Stream(area), 0);
  ASSERT_NE(area, nullptr);
  std::string expected;
  int32_t unwritten = 0;
  // Encoding the same model directly gives the reference. Equal length and bytes show that the
  // stream adds nothing around the binary form.
  ASSERT_EQ(ZYLSDMBinary::Encode({model}, true, expected, unwritten), 0);
  ASSERT_EQ(area->length(), expected.size());
  EXPECT_EQ(std::memcmp(area->Get(), expected.data(), expected.size()), 0);
  // Stream leaves the area to its caller, who frees it.
  ZYLFreeStreamArea(area);
}

TEST_F(SchemaContainerTest, RemovingDeletesEveryModelAndTheRepository) {
  NewModel(_container);
  NewModel(_container);
  // Copied before the removal, because the repository is looked up by this name afterwards.
  const std::string name = Adhesion(_container)->RepoName();
  ASSERT_NE(SdaiSession::CurrentSession()->FindRepo(name.c_str()), nullptr);
  LifeCycleObject_var(_container)->remove(0);
  SdaiRepo* repo = SdaiSession::CurrentSession()->FindRepo(name.c_str());
  // Two outcomes are accepted: the session no longer knows the repository, or it knows it closed
  // and empty.
  EXPECT_TRUE(!repo || (!repo->IsOpen() && repo->Models().GetMemberCount() == 0));
}

TEST_F(SchemaContainerTest, AReopenedDocumentGivesItsModelsBack) {
  SdaiModel* model = NewModel(_container);
  const std::string name = model->Name();
  model->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(model)->PutAttr("s", SdaiPrimitiveH("kept"));
  // Only a recorded model can be asked for after loading: the GetModel call on the reloaded
  // container depends on this step.
  ASSERT_EQ(ZYLISDMPlug_var(_container)->PlugModelInContainer(model), 1);
  const std::string path = PathOf("models.TestMODoc");
  ASSERT_EQ(SaveDoc(path.c_str(), _document), 0);

  // A fresh session: the models exist only in the file.
  ZYLMOModel::DeleteAll();
  SdaiSession::ResetForTests();
  SdaiSession::OpenSession()->StartEventLogging();
  _document = ZYLDocument::Create("TestMODoc", "");
  ASSERT_EQ(LoadDoc(path.c_str(), _document), 0);
  ZYLIContainer_var compound(_document->GetCompoundContainer().Get());
  ASSERT_TRUE(compound);
  ZYLMembersHolder containers(compound->ListMembers("ZYLISDMPlug"));
  ASSERT_EQ(containers->length(), 1u);
  ZYLISDMPlug_var plug((*containers)[0]);
  // The models are read back when the container's storage is loaded.
  EXPECT_EQ(ZYLIPersistStorage_var(plug)->Load(nullptr), 0);
  SdaiModel* back = plug->GetModel();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Name(), name);
  ASSERT_EQ(back->InstanceCount(), 1);
  const std::vector<SdaiPrimitiveH> instances = back->Contents()->Instances()->Members();
  auto* item = dynamic_cast<SdaiAppInstance*>(instances[0].GetInstance());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetAttr("s").GetStdString(), "kept");

  const char* gsf = "/usr/bin/gsf";
  // The skip stands after the checks of the reloaded model, so a machine without the tool still
  // runs those. GTEST_SKIP also leaves the test here.
  if (::access(gsf, X_OK) != 0) GTEST_SKIP() << "gsf (libgsf-bin) is not installed";
  std::string out;
  EXPECT_EQ(ZYLRunTool({gsf, "list", path}, out), 0) << out;
}

}  // namespace
