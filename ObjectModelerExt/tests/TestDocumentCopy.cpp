// The management of model documents: internal copies, close and compaction
// of the model, and the regeneration of the containers' identifiers.
#include "ZYLContainerStgExt.h"
#include "ZYLDocument.h"
#include "ZYLDocumentExtension.h"
#include "ZYLDocumentUuidExt.h"
#include "ZYLIUUIDManager.h"
#include "ZYLMODocDrivers.h"
#include "ZYLMOEntity.h"
#include "ZYLMOExtFixture.h"
#include "ZYLSession.h"
#include "ZYLStorageProperty.h"
#include "ZYLUuid.h"
#include "ZYLUuidTable.h"

#include <map>
#include <string>
#include <vector>

// A container whose link change (or identifier publication) fails.
class TestUuidFailCont : public ZYLContainerAdhesion {
  ZYLDeclareClass;

 public:
  // The answer is whatever the test last put in _publishAnswer, so the same container can go along
  // with a regeneration or stop it. The table is left untouched, so nothing is recorded for this
  // container here.
  HRESULT RegenerateAndPublishUuids(ZYLIUuidTable*) override { return _publishAnswer; }
  HRESULT ChangeLinks(ZYLIUuidTable*) override { return E_UNEXPECTED; }
  // Static because containers are made from a type name through CreateContainer, which gives the
  // test no TestUuidFailCont to set a value on. It outlives each test, hence the reset in SetUp.
  static HRESULT _publishAnswer;
};
HRESULT TestUuidFailCont::_publishAnswer = S_OK;
ZYLImplementClass(TestUuidFailCont, ZYLContainerAdhesion, ZYLDataExtension, "TestUuidFailCont",
                  "ObjectModelerExtTests");
ZYLBindInterface(ZYLIUUIDManager, TestUuidFailCont);

namespace {

const char* const kDocumentCopyThirteen = "thirteen byte";

class DocumentCopy : public ZYLMOExtTest {
 protected:
  void SetUp() override {
    ZYLMOExtTest::SetUp();
    ZYLObject::DefType("TestUuidFailCont", "ZYLContainer");
    TestUuidFailCont::_publishAnswer = S_OK;
  }
  // A document named iName: root {s13, plain, compound {applicative}}.
  ZYLDocument* NewDocument(const std::string& iName) {
    // The name is used as it stands, and the tests vary it because MakeCopy builds the copy's name
    // from it. The plugs kept in the fixture describe the document built last: a second call
    // overwrites them.
    ZYLDocument* document = ZYLDocument::Create("TestMODoc", iName.c_str());
    _root = NewRoot();
    document->AddContainerToDocument(_root);
    _s13 = NewChild(_root);
    // A text that can be recognised later: finding it in the copy shows that the streamed content
    // was carried over, not just the tree of containers.
    StreamOf(_s13)->_text = kDocumentCopyThirteen;
    _plain = ZYLMOPlug::CreateContainer("TestRootCont", _root, 1, nullptr);
    _compound = ZYLMOPlug::CreateContainer("ZYLCompoundCont", _root, 1, "ZYLContainer");
    _applicative = NewChild(_compound);
    return document;
  }
  // The late types of the document's containers, breadth first.
  static std::vector<std::string> Types(ZYLDocument* iDocument) {
    std::vector<std::string> types;
    _SEQUENCE_ZYLBaseUnknown_ptr list = GetListCont(iDocument, 1);
    for (uint32_t i = 0; i < list.length(); ++i) {
      // A null entry gives an empty string instead of being left out, so two documents can be
      // compared position by position.
      types.push_back(list[i] ? list[i]->GetImpl(0)->IsA() : "");
      // Each pointer of the list comes with a reference that is given back here, once its type has
      // been read.
      if (list[i]) list[i]->Release();
    }
    return types;
  }
  static ZYLIUuidTable_var NewTable() {
    auto* table = new ZYLUuidTable;
    // The handle must take its reference before the Release below. The creator's reference is then
    // dropped, and the returned handle is the table's one owner; in the other order the table
    // would be destroyed first.
    ZYLIUuidTable_var held(static_cast<ZYLBaseUnknown*>(table));
    table->Release();
    return held;
  }
  // Returned by value on purpose: the tests keep identifiers from before a regeneration and
  // compare them with what the container holds afterwards.
  static ZYLUuid UuidOf(ZYLBaseUnknown* iContainer) { return *ZYLIUuid_var(iContainer)->GetUuid(); }

  ZYLMOPlug* _root = nullptr;
  ZYLMOPlug* _s13 = nullptr;
  ZYLMOPlug* _plain = nullptr;
  ZYLMOPlug* _compound = nullptr;
  ZYLMOPlug* _applicative = nullptr;
};

TEST_F(DocumentCopy, CopyHoldsTheWholeTreeAndReplacesTheLastOne) {
  ZYLDocument* document = NewDocument(PathOf("part.TestMODoc"));
  ZYLDocumentExtension* extension = ZYLDocumentExtension::Of(document);
  ASSERT_NE(extension, nullptr);
  EXPECT_EQ(extension->GetCopy(), nullptr) << "not copied yet";
  // Makes the document and its model current, so that the checks after MakeCopy can show that
  // copying leaves both as they were, although it loads one more model.
  ZYLSession::SetCurrentDoc(document);
  ZYLMOModel* current = ZYLMOModel::GetCurrent();
  // The list of loaded models is shared by the whole process, so the test compares with this
  // starting count and not with a fixed number.
  const size_t models = ZYLMOModel::LoadedModels().size();

  ASSERT_EQ(extension->MakeCopy(), S_OK);
  ZYLDocument* copy = extension->GetCopy();
  ASSERT_NE(copy, nullptr);
  // The suffix goes between the name and the type: part.TestMODoc becomes
  // part_INTERNALCOPY.TestMODoc in the same folder, so the type after the dot is kept.
  EXPECT_EQ(copy->StorageName().Std(), PathOf("part_INTERNALCOPY.TestMODoc"));
  EXPECT_STREQ(copy->IsA(), "TestMODoc");
  EXPECT_EQ(Types(copy), Types(document));
  EXPECT_EQ(ZYLSession::GetCurrentDoc(), document);
  EXPECT_EQ(ZYLMOModel::GetCurrent(), current);
  EXPECT_EQ(ZYLMOModel::LoadedModels().size(), models + 1);
  {
    // GetRootContainer hands over a reference, which ZYLAdopt takes without adding another. The
    // enclosing block drops these handles before the next MakeCopy replaces the copy they point
    // into.
    ZYLBaseUnknown_var root(copy->GetRootContainer("ZYLIContainer"), ZYLAdopt);
    ZYLMembersHolder streamed(ZYLIContainer_var(root)->ListMembers("ZYLIContainer"));
    // Only direct members are listed: the streamed container, the plain one and the compound. The
    // applicative container sits under the compound and is not counted. The streamed one was
    // created first, so it is at index 0.
    ASSERT_EQ(streamed->length(), 3u);
    EXPECT_EQ(StreamOf((*streamed)[0])->_text, kDocumentCopyThirteen) << "the copy read the streamed block";
    EXPECT_NE(GetZYLMOEntity((*streamed)[0]->GetImpl(0))->IsOfModel(), _s13->GetEntity()->IsOfModel());
  }

  ASSERT_EQ(extension->MakeCopy(), S_OK);
  EXPECT_EQ(ZYLMOModel::LoadedModels().size(), models + 1) << "the first copy and its model are gone";
  ASSERT_EQ(extension->DiscardCopy(), S_OK);
  EXPECT_EQ(extension->GetCopy(), nullptr);
  EXPECT_EQ(ZYLMOModel::LoadedModels().size(), models);
  // Discarding is repeatable: with no copy held it still answers S_OK.
  EXPECT_EQ(extension->DiscardCopy(), S_OK) << "nothing to discard";
  EXPECT_EQ(extension->AcceptCopy(1, 2), S_OK);
}

TEST_F(DocumentCopy, StorageNameWithoutTypeGivesNoCopy) {
  // The four names cover no dot at all, an empty type, an empty name, and nothing. Both parts are
  // needed to form the copy's name, so each case must fail.
  for (const char* name : {"part", "part.", ".TestMODoc", ""}) {
    SCOPED_TRACE(name);
    ZYLDocument* document = NewDocument(name);
    ZYLDocumentExtension* extension = ZYLDocumentExtension::Of(document);
    const size_t models = ZYLMOModel::LoadedModels().size();
    EXPECT_EQ(extension->MakeCopy(), E_FAIL);
    EXPECT_EQ(extension->GetCopy(), nullptr);
    EXPECT_EQ(ZYLMOModel::LoadedModels().size(), models) << "no model copy left behind";
  }
}

TEST_F(DocumentCopy, CopyFailsWithoutRootOrWhenAContainerFailsItsCheck) {
  ZYLDocument* empty = ZYLDocument::Create("TestMODoc", PathOf("empty.TestMODoc").c_str());
  EXPECT_EQ(ZYLDocumentExtension::Of(empty)->MakeCopy(), E_FAIL) << "no root container";
  ZYLDocument* document = NewDocument(PathOf("part.TestMODoc"));
  ZYLObject::DefType("TestBadCont", "ZYLContainer");
  // The bad container sits below _s13 and not directly under the root, so the copy fails only if
  // the check goes down the tree.
  ASSERT_NE(ZYLMOPlug::CreateContainer("TestBadCont", _s13, 1, nullptr), nullptr);
  const size_t models = ZYLMOModel::LoadedModels().size();
  ZYLDocumentExtension* extension = ZYLDocumentExtension::Of(document);
  EXPECT_EQ(extension->MakeCopy(), E_FAIL) << "an invariant check answering 2";
  EXPECT_EQ(extension->GetCopy(), nullptr);
  EXPECT_EQ(ZYLMOModel::LoadedModels().size(), models);
}

TEST_F(DocumentCopy, CloseDeletesTheModelAndCompactKeepsTheCurrentModel) {
  ZYLDocument* document = NewDocument(PathOf("part.TestMODoc"));
  ZYLMOModel* model = _root->GetEntity()->IsOfModel();
  // NewRoot without a father brings a second model. Making it current lets the test see whether
  // Compact, which works on the document's own model, puts the current one back.
  ZYLMOModel* other = NewRoot()->GetEntity()->IsOfModel();
  other->MakeCurrent();
  ZYLIManage_var manage(static_cast<ZYLBaseUnknown*>(document));
  ASSERT_TRUE(!!manage);
  manage->Compact();
  EXPECT_EQ(ZYLMOModel::GetCurrent(), other);
  EXPECT_EQ(model->Checker(0), 0);
  EXPECT_EQ(manage->Close(), 0);
  // After Close the pointer is good only as an address to look up; following it would read a
  // deleted model. CheckAdress answers 0 for an address that is no longer a model's.
  EXPECT_EQ(ZYLMOModel::CheckAdress(model), 0);
  ZYLDocument* plain = ZYLDocument::Create("TestMODoc", "plain.TestMODoc");
  EXPECT_EQ(ZYLIManage_var(static_cast<ZYLBaseUnknown*>(plain))->Close(), 1) << "no model to delete";
  // Nothing is checked after this call: the test is that compacting a document without a model
  // returns normally.
  ZYLIManage_var(static_cast<ZYLBaseUnknown*>(plain))->Compact();
}

TEST_F(DocumentCopy, RegenerationRecordsOnePairPerContainerAndOneForTheRoot) {
  ZYLDocument* document = NewDocument(PathOf("part.TestMODoc"));
  auto* descriptor = new ZYLStorageProperty();
  descriptor->SetStorageType(ZYLDocumentStorage);
  document->SetDocumentDescriptor(descriptor);
  // The document keeps its own reference to the descriptor, so the test can give up the creator's
  // one and still read the descriptor further down.
  descriptor->Release();
  std::map<ZYLMOPlug*, ZYLUuid> before;
  for (ZYLMOPlug* c : {_root, _s13, _plain, _compound, _applicative}) before[c] = UuidOf(c);

  const ZYLIUuidTable_var table = NewTable();
  ZYLIUUIDManager_var manager(static_cast<ZYLBaseUnknown*>(document));
  ASSERT_TRUE(!!manager);
  ASSERT_EQ(manager->RegenerateAndPublishUuids(table), S_OK);
  for (auto& [container, old] : before) {
    const ZYLUuid now = UuidOf(container);
    EXPECT_FALSE(now == old);
    ZYLUuid mapped;
    ASSERT_EQ(table->GetNewUuid(old, mapped), S_OK);
    // Together with the next lookup this rules out a container renewed twice. Pairs A to B and B
    // to C would leave the container on C while the entry for A names B.
    EXPECT_TRUE(mapped == now) << "the old identifier maps to the one the container keeps";
    EXPECT_NE(table->GetNewUuid(now, mapped), S_OK) << "no chained pair";
    // The identifier is also held by the container's storage property, and the two must change
    // together.
    EXPECT_TRUE(ZYLContainerStgExt::Of(container)->GetStorageProperty()->GetObjectUuid() == now);
  }
  ZYLUuid recorded;
  // The document's descriptor records the root's identifier as well, so regeneration has to update
  // it or it would still name the old root.
  ASSERT_EQ(descriptor->GetRootContainerUuid(recorded), S_OK);
  EXPECT_TRUE(recorded == UuidOf(_root));
  EXPECT_EQ(manager->ChangeLinks(table), S_OK);
  EXPECT_EQ(manager->FindObject(recorded, 0), nullptr);
}

TEST_F(DocumentCopy, RegenerationStopsAtTheFirstFailure) {
  ZYLDocument* document = NewDocument(PathOf("part.TestMODoc"));
  // Placed under _s13, so it is met while the tree is being walked and before the root's own turn.
  ZYLMOPlug* failing = ZYLMOPlug::CreateContainer("TestUuidFailCont", _s13, 1, nullptr);
  ASSERT_NE(failing, nullptr);
  const ZYLUuid rootBefore = UuidOf(_root);
  const ZYLUuid failingBefore = UuidOf(failing);
  // Set only once the document is built, so the failure belongs to the regeneration alone.
  TestUuidFailCont::_publishAnswer = E_UNEXPECTED;
  const ZYLIUuidTable_var table = NewTable();
  ZYLIUUIDManager_var manager(static_cast<ZYLBaseUnknown*>(document));
  // The container's own code comes back unchanged. E_FAIL is what a document without a root
  // answers, as the end of this test shows.
  EXPECT_EQ(manager->RegenerateAndPublishUuids(table), E_UNEXPECTED);
  EXPECT_TRUE(UuidOf(failing) == failingBefore);
  EXPECT_TRUE(UuidOf(_root) == rootBefore) << "the root comes last";
  EXPECT_FALSE(UuidOf(_s13) == failingBefore);
  ZYLUuid mapped;
  // The walk stopped before the root, so the table has no pair for it and the lookup fails.
  EXPECT_EQ(table->GetNewUuid(rootBefore, mapped), E_FAIL);
  EXPECT_EQ(manager->ChangeLinks(table), E_UNEXPECTED);

  ZYLDocument* empty = ZYLDocument::Create("TestMODoc", "empty.TestMODoc");
  ZYLIUUIDManager_var none(static_cast<ZYLBaseUnknown*>(empty));
  EXPECT_EQ(none->RegenerateAndPublishUuids(table), E_FAIL);
  EXPECT_EQ(none->ChangeLinks(table), E_FAIL);
}

}  // namespace
