// Catalog documents per client, and mirror containers.
#include "FeatureFixture.h"
#include "ZYLDocument.h"
#include "ZYLECatalog.h"
#include "ZYLICatalog.h"
#include "ZYLIFeatPlug.h"
#include "ZYLILinkableObject.h"
#include "ZYLIMirrorContainer.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

class CatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _folder = std::filesystem::temp_directory_path() /
              ("fmcatalog_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_folder);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session("catalog session", session), S_OK);
  }
  void TearDown() override {
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session("catalog session", 0, 0);
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }
  ZYLUnicodeString Path(const char* iName) const { return ZYLUnicodeString((_folder / iName).string().c_str()); }
  static ZYLFeatContainer* FeaturesOf(ZYLBaseUnknown* iPlug) {
    ZYLIFeatPlug_var plug(iPlug);
    return plug ? plug->GetFeatContainer() : nullptr;
  }

  std::filesystem::path _folder;
  ZYLMOExtTestPlugIn _plugIn;
};

TEST_F(CatalogTest, NamesExtensionsAndExistingFiles) {
  ZYLICatalog* catalog = nullptr;
  const ZYLUnicodeString parts = Path("parts");
  ASSERT_EQ(CreateCatalog(&parts, &catalog), S_OK);
  ASSERT_TRUE(catalog);
  ZYLDocument* document = ZYLDocument::GetDocumentOfContainer(catalog);
  ASSERT_TRUE(document);
  EXPECT_EQ(Str(document->StorageName()), Str(Path("parts.ZYLfct")));
  EXPECT_STREQ(document->IsA(), "ZYLfct");
  catalog->Release();

  const ZYLUnicodeString text = Path("parts.txt");
  ZYLICatalog* none = reinterpret_cast<ZYLICatalog*>(1);
  EXPECT_EQ(CreateCatalog(&text, &none), E_FAIL);
  EXPECT_EQ(none, nullptr);
  std::ofstream(_folder / "taken.ZYLfct") << "x";
  const ZYLUnicodeString taken = Path("taken.ZYLfct");
  EXPECT_EQ(CreateCatalog(&taken, &none), E_FAIL);
  EXPECT_EQ(CreateCatalog(nullptr, &none), E_UNEXPECTED);
  // Opening: a missing file fails and leaves the output null.
  const ZYLUnicodeString missing = Path("missing.ZYLfct");
  const ZYLUnicodeString client("MyApp");
  none = reinterpret_cast<ZYLICatalog*>(1);
  EXPECT_EQ(UpgradeCatalog(&missing, &none, &client), E_FAIL);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(UpgradeCatalog(&text, &none, &client), E_FAIL);
}

TEST_F(CatalogTest, ClientOnceAndStartUpsNamedForIt) {
  ZYLICatalog* catalog = nullptr;
  const ZYLUnicodeString name = Path("tools.ZYLfct");
  ASSERT_EQ(CreateCatalog(&name, &catalog), S_OK);
  ZYLICatalog_var hold(catalog, ZYLAdopt);
  const ZYLUnicodeString hole("Hole"), holeType("HoleType"), client("MyApp"), other("Other");
  ZYLBaseUnknown* startup = nullptr;
  EXPECT_EQ(catalog->CreateSUInCatalog(startup, &hole, &holeType, "ZYLISpecObject", nullptr), E_FAIL);  // no client
  EXPECT_EQ(catalog->SetClientId(&client), S_OK);
  EXPECT_EQ(catalog->SetClientId(&other), E_FAIL);
  EXPECT_EQ(catalog->SetClientId(nullptr), E_UNEXPECTED);

  ASSERT_EQ(catalog->CreateSUInCatalog(startup, &hole, &holeType, "ZYLISpecObject", nullptr), S_OK);
  ZYLISpecObject_var made(startup, ZYLAdopt);
  ASSERT_TRUE(made);
  EXPECT_EQ(Str(made->GetSpecObject()->GetName()), "Hole_MyApp");
  const ZYLUnicodeString suffixed("Pocket_MyApp"), pocketType("PocketType");
  ASSERT_EQ(catalog->CreateSUInCatalog(startup, &suffixed, &pocketType, "ZYLISpecObject", &holeType), S_OK);
  ZYLISpecObject_var pocket(startup, ZYLAdopt);
  EXPECT_EQ(Str(pocket->GetSpecObject()->GetName()), "Pocket_MyApp");
  EXPECT_EQ(pocket->GetSpecObject()->GetSuperTypePtr(), made->GetSpecObject());

  ASSERT_EQ(catalog->RetrieveSU(startup, &holeType, "ZYLISpecObject"), S_OK);
  ZYLISpecObject_var found(startup, ZYLAdopt);
  EXPECT_TRUE(found->IsEqual(made.Get()));
  const ZYLUnicodeString unknown("NoType");
  EXPECT_EQ(catalog->RetrieveSU(startup, &unknown, "ZYLISpecObject"), E_FAIL);
  // The client is kept in the container.
  ZYLSpecObject* manager = made->GetSpecObject()->GetFeatContainer()->LocateStartUp("ZYLCatalogManager");
  ASSERT_TRUE(manager);
  EXPECT_EQ(Str(manager->GetString("clientId")), "MyApp");
}

TEST_F(CatalogTest, MirrorContainerKeepsOneRepositoryAndItsSource) {
  ZYLObject::DefType("McRootCont", "ZYLContainer");
  ZYLDocument* document = ZYLDocument::Create("McDoc", "");
  ZYLMOPlug* root = ZYLMOPlug::CreateContainer("McRootCont", nullptr, 1, nullptr);
  document->AddContainerToDocument(root);
  ZYLMOPlug* mirror = ZYLMOPlug::CreateContainer("ZYLFeatMirrorCont", root, 1, "ZYLFeatCont");
  ZYLIMirrorContainer_var mirrorItf(mirror);
  ASSERT_TRUE(mirrorItf);
  ZYLFeatContainer* features = FeaturesOf(mirror);
  ASSERT_TRUE(features);
  EXPECT_EQ(mirrorItf->GetSourceObject(0), nullptr);
  ZYLSpecObject* repository = features->LocateStartUp("MirrorRepositorySpecType");
  ASSERT_TRUE(repository);
  const int32_t size = features->GetInstanceTableSize();
  std::unique_ptr<ZYLTime> created(mirrorItf->GetCreationTime());
  EXPECT_GT(created->GetTime(), 0);
  // Another document as source.
  ZYLDocument* source = ZYLDocument::Create("McDoc", "");
  ZYLILinkableObject_var linkable(source);
  ASSERT_TRUE(linkable);
  mirrorItf->SetSourceObject(linkable.Get());
  ZYLILinkableObject_var back(mirrorItf->GetSourceObject(0), ZYLAdopt);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->IsEqual(linkable.Get()));
  EXPECT_EQ(features->GetInstanceTableSize(), size);  // one repository only
}

}  // namespace
