// The entity plug: attachment, container creation and its super types,
// copies of entities, and the entity behind an object.
#include "ZYLContainerStgExt.h"
#include "ZYLICatalogManager.h"
#include "ZYLMOEntity.h"
#include "ZYLMOExtFixture.h"

#include <vector>

// The catalog manager of test feature containers (late type
// "TestCatalogCont"): records what it is asked and answers a counted object
// or, refusing, null.
class TestCatalogManager : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLBaseUnknown* OpenCatalog(const ZYLUnicodeString& iCatalogName, const char* iInterfaceName) {
    // The request is noted before the refusal is looked at, so a refused catalog still shows up in
    // the list. Name and interface are joined by a slash, with an empty part for a null interface,
    // so a test can compare one string.
    _opened.push_back(iCatalogName.Std() + "/" + (iInterfaceName ? iInterfaceName : ""));
    if (_refuse) return nullptr;
    // The object starts with one reference, meant for the caller, and the AddRef makes it two.
    // Once the caller has released its own, the test's final Release brings the count to 0.
    _answer = new ZYLObject("TestCatalogRoot", "ZYLContainer");
    _answer->AddRef();  // kept by the test to see the caller's release
    return _answer;
  }
  ZYLListValZYLUnicodeString* ListCatalog() { return new ZYLListValZYLUnicodeString; }
  unsigned char IsAccessed(const ZYLUnicodeString&) { return 0; }
  unsigned char IsLoaded(const ZYLUnicodeString&) { return 0; }

  // Requests, refusal and answer are static because the manager is reached through the container's
  // late type and the test never holds the manager itself. Every case therefore has to reset them.
  static std::vector<std::string> _opened;
  static bool _refuse;
  static ZYLBaseUnknown* _answer;
};
std::vector<std::string> TestCatalogManager::_opened;
bool TestCatalogManager::_refuse = false;
ZYLBaseUnknown* TestCatalogManager::_answer = nullptr;

// Only objects of late type TestCatalogCont get this manager. A container of another type, such as
// TestStreamCont, finds none bound here and so asks for no catalog.
ZYLImplementClass(TestCatalogManager, ZYLBaseUnknown, ZYLDataExtension, "TestCatalogCont", "ObjectModelerExtTests");
ZYLBindInterface(ZYLICatalogManager, TestCatalogManager);

namespace {

class EntityPlug : public ZYLMOExtTest {};

TEST_F(EntityPlug, SynchroniseAttachesOnceAndDetaches) {
  ZYLMOPlug* root = NewRoot();
  ASSERT_NE(root, nullptr);
  ZYLMOEntity* first = root->GetEntity();
  ZYLMOEntity* other = NewChild(root)->GetEntity();
  // The first attachment wins: a later call with a different entity is ignored, so the plug and
  // its entity cannot drift apart.
  root->Synchronise(other);
  EXPECT_EQ(root->GetEntity(), first) << "a second entity changes nothing";
  EXPECT_EQ(root->IsNull(), 0);
  root->Synchronise(first);
  EXPECT_EQ(root->GetEntity(), first);

  // Made directly with new and not through CreateContainer, so no entity stands behind it: IsNull
  // answers 1 and the entity lookup gives null.
  auto* loose = new ZYLMOPlug("TestStreamCont", "ZYLContainer");
  EXPECT_EQ(loose->IsNull(), 1);
  EXPECT_EQ(GetZYLMOEntity(loose), nullptr);
  loose->Release();
}

TEST_F(EntityPlug, CreateContainerSuperTypes) {
  ZYLObject::DefType("TestFeatLike", "ZYLFeatCont");
  // A null or empty super type means the one the type was declared with, or ZYLContainer for a
  // type never declared. One that is given wins over the declaration, but an unknown name or
  // ZYLElement is refused, as is an empty type name.
  struct Case {
    const char* type;
    const char* super;
    const char* expectedSuper;  // null: refused
  } cases[] = {
      {"NeverDeclaredType", nullptr, "ZYLContainer"},
      {"NeverDeclaredType2", "", "ZYLContainer"},
      {"TestFeatLike", nullptr, "ZYLFeatCont"},
      {"TestStreamCont", "ZYLFeatCont", "ZYLFeatCont"},
      {"ZYLStarterCont", "ZYLFeatCont", "ZYLFeatCont"},
      {"TestStreamCont", "NoSuchSuperType", nullptr},
      {"TestStreamCont", "ZYLElement", nullptr},
      {"", nullptr, nullptr},
  };
  ZYLMOPlug* root = NewRoot();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " / " + (c.super ? c.super : "null"));
    ZYLMOPlug* plug = ZYLMOPlug::CreateContainer(c.type, root, 1, c.super);
    // A refused creation gives a null plug, and the checks further down would follow it, so the
    // case ends here.
    if (!c.expectedSuper) {
      EXPECT_EQ(plug, nullptr);
      continue;
    }
    ASSERT_NE(plug, nullptr);
    ZYLMOEntity* entity = plug->GetEntity();
    ASSERT_NE(entity, nullptr);
    EXPECT_STREQ(entity->GetSuperTypeName(), c.expectedSuper);
    EXPECT_STREQ(entity->GetTypeName(), c.type);
    EXPECT_EQ(entity->GetContainer(), root->GetEntity());
    // The pair 3 and 46 is the same for each accepted case: the super type chosen is kept as a
    // name and does not alter the entity's numeric types.
    EXPECT_EQ(entity->GetPrimaryType(), 3);
    EXPECT_EQ(entity->GetSecondaryType(), 46);
    // PeekPlug returns the plug already attached, without making one, so this checks that entity
    // and plug point at each other.
    EXPECT_EQ(entity->PeekPlug(), plug);
    uint8_t id[16];
    EXPECT_EQ(entity->GetUUID(id), 1);
    ZYLIPersistStorage_var storage(plug);
    ASSERT_TRUE(!!storage);
    EXPECT_EQ(storage->IsLoaded(), 0) << "a new container has nothing to load";
    ZYLContainerStgExt* ext = ZYLContainerStgExt::Of(plug);
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(ext->IsRecursivelyLoaded(), 0);
  }
}

TEST_F(EntityPlug, NewFeatureContainersOpenTheLiteralsCatalog) {
  ZYLObject::DefType("ZYLFeatCont", "ZYLContainer");
  ZYLObject::DefType("TestCatalogCont", "ZYLFeatCont");
  ZYLObject::DefType("ZYLStarterCont", "ZYLFeatCont");
  // A request is expected when the super type in force is ZYLFeatCont and a manager is bound to
  // the type, except for ZYLStarterCont. TestCatalogCont with an explicit ZYLContainer opens
  // nothing, although it was declared under ZYLFeatCont.
  struct Case {
    const char* type;
    const char* super;
    bool refuse;
    bool opens;
  } cases[] = {
      {"TestCatalogCont", "ZYLFeatCont", false, true},
      {"TestCatalogCont", nullptr, false, true},  // the type's own super type
      {"TestCatalogCont", "ZYLFeatCont", true, true},  // catalog not found
      {"ZYLStarterCont", "ZYLFeatCont", false, false},
      {"TestCatalogCont", "ZYLContainer", false, false},  // not a feature container
      {"TestStreamCont", "ZYLFeatCont", false, false},  // no catalog manager bound
  };
  ZYLMOPlug* root = NewRoot();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " / " + (c.super ? c.super : "null") + (c.refuse ? " refused" : ""));
    // Without this a request left by the previous case would be counted in the current one.
    TestCatalogManager::_opened.clear();
    TestCatalogManager::_refuse = c.refuse;
    TestCatalogManager::_answer = nullptr;
    ZYLMOPlug* plug = ZYLMOPlug::CreateContainer(c.type, root, 1, c.super);
    ASSERT_NE(plug, nullptr) << "a catalog not found does not stop the creation";
    EXPECT_EQ(plug->GetEntity()->GetContainer(), root->GetEntity());
    // Exactly one request or none at all, so a catalog opened twice would fail as well.
    const std::vector<std::string> expected =
        c.opens ? std::vector<std::string>{"Literals.feat/ZYLBaseUnknown"} : std::vector<std::string>{};
    EXPECT_EQ(TestCatalogManager::_opened, expected);
    // Null when the catalog was refused or never asked for; there is then no reference to check.
    if (ZYLBaseUnknown* answer = TestCatalogManager::_answer) {
      EXPECT_EQ(answer->Release(), 0u) << "the catalog's reference was given back";
    }
  }
  // The flag is static, so it is put back for whatever test creates a TestCatalogCont next.
  TestCatalogManager::_refuse = false;
}

TEST_F(EntityPlug, NoFatherMakesANewModelAndADetachedFatherIsRefused) {
  ZYLMOPlug* root = NewRoot();
  ASSERT_NE(root, nullptr);
  ZYLMOModel* model = root->GetEntity()->IsOfModel();
  EXPECT_EQ(model->GetRootContainer(), root->GetEntity());
  EXPECT_EQ(ZYLMOModel::GetCurrent(), model);
  auto* detached = new ZYLMOPlug("TestRootCont", "ZYLContainer");
  // A father without an entity is not treated as no father: the creation is refused and no new
  // model is started.
  EXPECT_EQ(ZYLMOPlug::CreateContainer("TestStreamCont", detached, 1, nullptr), nullptr);
  detached->Release();
}

TEST_F(EntityPlug, EntityOfObjects) {
  ZYLMOPlug* root = NewRoot();
  EXPECT_EQ(GetZYLMOEntity(nullptr), nullptr);
  EXPECT_EQ(GetZYLMOEntity(root), root->GetEntity());
  ZYLIContainer_var container(root);
  ASSERT_TRUE(!!container);
  EXPECT_EQ(GetZYLMOEntity(container), root->GetEntity()) << "through a forwarder";
  // Two ways to have no entity: this type is not an element, while the next one is a container
  // type but the object is a plain ZYLObject and not a plug.
  ZYLObject notAnElement("TestDocumentLike", "ZYLDocument");
  EXPECT_EQ(GetZYLMOEntity(&notAnElement), nullptr);
  ZYLObject elementButNoPlug("TestStreamCont", "ZYLContainer");
  EXPECT_EQ(GetZYLMOEntity(&elementButNoPlug), nullptr);
}

TEST_F(EntityPlug, CopyPutsCopiesUnderTheTargetAndClearsMarks) {
  ZYLMOPlug* source = NewRoot();
  ZYLMOPlug* a = NewChild(source);
  ZYLMOPlug* b = NewChild(source);
  // Gives the first source one member and leaves the second without, so the member count of the
  // first copy shows that the copy goes down the tree.
  NewChild(a);
  // A second root means a second model, so the copies cross from one model to another.
  ZYLMOPlug* target = NewRoot();
  ZYLMOPlug* sources[] = {a, b};
  ZYLMOPlug* targets[2] = {};
  // The output array follows the order of the sources: targets[0] is the copy of a, and targets[1]
  // that of b.
  ASSERT_EQ(target->Copy(2, sources, targets), 0);
  for (ZYLMOPlug* copy : targets) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetEntity()->GetContainer(), target->GetEntity());
  }
  EXPECT_EQ(targets[0]->GetEntity()->MemberCount(), 1) << "members come along";
  // Copying marks the source entities for a time. A mark left behind would still show here once
  // the copy is done.
  EXPECT_EQ(a->GetEntity()->IsDuplicated(), 0);
  EXPECT_EQ(b->GetEntity()->IsDuplicated(), 0);
  EXPECT_EQ(ZYLMOModel::GetCurrent(), target->GetEntity()->IsOfModel());

  // One null source makes the whole call answer 1, even though the other is valid. A target plug
  // without an entity gives the same answer.
  ZYLMOPlug* bad[] = {a, nullptr};
  EXPECT_EQ(target->Copy(2, bad, targets), 1);
  auto* detached = new ZYLMOPlug("TestRootCont", "ZYLContainer");
  EXPECT_EQ(detached->Copy(1, sources, targets), 1);
  detached->Release();
}

TEST_F(EntityPlug, PlugGoneIsMadeAgainOnDemand) {
  ZYLMOPlug* root = NewRoot();
  ZYLMOEntity* entity = NewChild(root)->GetEntity();
  ZYLMOPlug* plug = entity->PeekPlug();
  // Answering 0 means that this was the last reference, so plug must not be used from here on. The
  // entity lives on without it.
  EXPECT_EQ(plug->ReleaseEntityReference(), 0);
  EXPECT_EQ(entity->PeekPlug(), nullptr) << "the destroyed plug detached itself";
  // Unlike PeekPlug, GetPlug makes a plug when there is none, and its late type comes from the
  // entity, which is why IsA still answers TestStreamCont.
  ZYLMOPlug* again = entity->GetPlug();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetEntity(), entity);
  EXPECT_STREQ(again->IsA(), "TestStreamCont");
  EXPECT_EQ(again->ReleaseEntityReference(), 0);
  // Goes round once more: a plug made on demand has a single reference, so releasing it destroys
  // it again.
  EXPECT_EQ(entity->GetPlug()->ReleaseEntityReference(), 0);
}

}  // namespace
