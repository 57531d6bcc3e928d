// Catalog documents per client, and mirror containers.
#include "EarlyFixture.h"
#include "FeatureFixture.h"
#include "ZYLDocument.h"
#include "TraceCapture.h"
#include "ZYLECatalog.h"
#include "ZYLFeatContExt.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLLinkServices.h"
#include "ZYLSpecLocalCopies.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLICatalog.h"
#include "ZYLIFeatPlug.h"
#include "ZYLILinkableObject.h"
#include "ZYLIMirrorContainer.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMORootContainer.h"
#include "ZYLISpecAttribute.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"
#include "ZYLUuidTable.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// The catalog path ("ZYLGraphicPath") set to one folder while it lives.
class CatalogPath {
 public:
  // The old value is copied into a string before setenv runs, because the pointer getenv returned
  // may no longer be valid once the environment changes. CleanLocalCatalogPath comes after the
  // change, here and in the destructor; keep that order when editing either.
  explicit CatalogPath(const std::filesystem::path& iFolder) {
    const char* previous = std::getenv("ZYLGraphicPath");
    if (previous) _previous = previous;
    _had = previous != nullptr;
    setenv("ZYLGraphicPath", iFolder.string().c_str(), 1);
    CleanLocalCatalogPath();
  }
  // Puts the environment back as it was found: a variable that was set, even to an empty string,
  // gets its old value again, and one that was absent is removed. Without this, a test would leave
  // its deleted folder as the catalog path for the tests that follow in the same process.
  ~CatalogPath() {
    if (_had)
      setenv("ZYLGraphicPath", _previous.c_str(), 1);
    else
      unsetenv("ZYLGraphicPath");
    CleanLocalCatalogPath();
  }
  // A copy would restore the environment a second time from its own destructor, perhaps while the
  // original still needs its folder.
  CatalogPath(const CatalogPath&) = delete;
  CatalogPath& operator=(const CatalogPath&) = delete;

 private:
  std::string _previous;
  // Tells a variable that was set to nothing from one that was not set: _previous is empty in both
  // cases.
  bool _had = false;
};

// Gives each test a folder of its own and an open session. TearDown closes the session before it
// removes the folder, so the documents are gone before their files are. Tests that need saved
// catalogs found by file name add a CatalogPath on the same folder.
class CatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number and the test's name keep apart test programs running at the same time:
    // process 4242 running ListServicesAndExternalReset works in
    // "fmcatalog_4242_ListServicesAndExternalReset" under the temporary directory.
    _folder = std::filesystem::temp_directory_path() /
              ("fmcatalog_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_folder);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session("catalog session", session), S_OK);
  }
  void TearDown() override {
    CloseSession();
    // With an error code, remove_all reports a file it cannot remove instead of throwing, so a
    // leftover folder does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }
  // Models go first, then the storage manager's entries, and the session last. The check on the
  // current session lets this run when none is open, as in TearDown after SetUp failed to create
  // one. The name must stay the one given to Create_Session. Pointers to containers and features
  // taken before this call must not be used after it.
  static void CloseSession() {
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session("catalog session", 0, 0);
  }
  // The session closed (its documents with it) and a new one, the files kept.
  static void NewSession() {
    CloseSession();
    ZYLSession* session = nullptr;
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller goes on
    // without a session and its own checks fail next.
    ASSERT_EQ(Create_Session("catalog session", session), S_OK);
  }
  ZYLUnicodeString Path(const char* iName) const { return ZYLUnicodeString((_folder / iName).string().c_str()); }
  // The catalog's document saved in the folder under iName.
  void Save(ZYLBaseUnknown* iCatalog, const char* iName) {
    // Callers hold a container, but saving belongs to the document, so the document is looked up
    // first. Startups must be created before this call if the file is to contain them. The check
    // at the end is on the file itself, which later openings from disk depend on.
    ZYLDocument* document = ZYLDocument::GetDocumentOfContainer(iCatalog);
    ASSERT_TRUE(document);
    ZYLIPersistent_var persistent(document);
    ASSERT_TRUE(persistent);
    persistent->SaveAs((_folder / iName).string().c_str(), 0);
    ASSERT_TRUE(std::filesystem::exists(_folder / iName));
  }
  // Gives null when the object does not answer ZYLIFeatPlug, so callers can test one pointer. The
  // callers do not release the container they get.
  static ZYLFeatContainer* FeaturesOf(ZYLBaseUnknown* iPlug) {
    ZYLIFeatPlug_var plug(iPlug);
    return plug ? plug->GetFeatContainer() : nullptr;
  }

  std::filesystem::path _folder;
  // As a member, it is built before SetUp opens the session and destroyed after TearDown has
  // closed it, so it is there for the whole life of the session.
  ZYLMOExtTestPlugIn _plugIn;
};

TEST_F(CatalogTest, NamesExtensionsAndExistingFiles) {
  ZYLICatalog* catalog = nullptr;
  const ZYLUnicodeString parts = Path("parts");
  ASSERT_EQ(CreateCatalog(&parts, &catalog), S_OK);
  ASSERT_TRUE(catalog);
  ZYLDocument* document = ZYLDocument::GetDocumentOfContainer(catalog);
  ASSERT_TRUE(document);
  // A name without an extension gets ".ZYLfct": "parts" becomes "parts.ZYLfct", and the document's
  // type is the same word.
  EXPECT_EQ(Str(document->StorageName()), Str(Path("parts.ZYLfct")));
  EXPECT_STREQ(document->IsA(), "ZYLfct");
  catalog->Release();

  const ZYLUnicodeString text = Path("parts.txt");
  // The value 1 is only a marker and is never followed: it shows that the failing call itself
  // writes null into the output, which a pointer already null could not show.
  ZYLICatalog* none = reinterpret_cast<ZYLICatalog*>(1);
  EXPECT_EQ(CreateCatalog(&text, &none), E_FAIL);
  EXPECT_EQ(none, nullptr);
  // The temporary stream is closed at the end of this statement, so the file is on disk before
  // CreateCatalog is asked for the same name and refuses it.
  std::ofstream(_folder / "taken.ZYLfct") << "x";
  const ZYLUnicodeString taken = Path("taken.ZYLfct");
  EXPECT_EQ(CreateCatalog(&taken, &none), E_FAIL);
  // A null name has a status of its own, E_UNEXPECTED, apart from the E_FAIL given for a name that
  // is refused.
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
  // The client can be given once: a second one is refused with E_FAIL, and a null one gives
  // E_UNEXPECTED. The startups made below take their names from this first client.
  EXPECT_EQ(catalog->SetClientId(&client), S_OK);
  EXPECT_EQ(catalog->SetClientId(&other), E_FAIL);
  EXPECT_EQ(catalog->SetClientId(nullptr), E_UNEXPECTED);

  ASSERT_EQ(catalog->CreateSUInCatalog(startup, &hole, &holeType, "ZYLISpecObject", nullptr), S_OK);
  // The same output pointer serves for several calls. Each result is adopted by its own variable
  // before the next call overwrites the pointer, otherwise its reference would be lost.
  ZYLISpecObject_var made(startup, ZYLAdopt);
  ASSERT_TRUE(made);
  EXPECT_EQ(Str(made->GetSpecObject()->GetName()), "Hole_MyApp");
  const ZYLUnicodeString suffixed("Pocket_MyApp"), pocketType("PocketType");
  // The client's suffix is added only where it is not there yet: "Hole" became "Hole_MyApp", while
  // "Pocket_MyApp" stays as it is. The last argument designates the supertype by its type,
  // "HoleType", not by the startup's name.
  ASSERT_EQ(catalog->CreateSUInCatalog(startup, &suffixed, &pocketType, "ZYLISpecObject", &holeType), S_OK);
  ZYLISpecObject_var pocket(startup, ZYLAdopt);
  EXPECT_EQ(Str(pocket->GetSpecObject()->GetName()), "Pocket_MyApp");
  EXPECT_EQ(pocket->GetSpecObject()->GetSuperTypePtr(), made->GetSpecObject());

  // The search goes by type: "HoleType" finds the startup whose name is "Hole_MyApp". The two are
  // compared with IsEqual because they are held through interface pointers.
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

TEST_F(CatalogTest, ACatalogThatUsesAnotherCatalogTakesItsClientAfterwards) {
  CatalogPath path(_folder);
  ZYLICatalog* used = nullptr;
  const ZYLUnicodeString usedName = Path("used.ZYLfct");
  ASSERT_EQ(CreateCatalog(&usedName, &used), S_OK);
  Save(used, "used.ZYLfct");
  used->Release();
  ZYLICatalog* catalog = nullptr;
  const ZYLUnicodeString name = Path("user2.ZYLfct");
  ASSERT_EQ(CreateCatalog(&name, &catalog), S_OK);
  ZYLICatalog_var hold(catalog, ZYLAdopt);
  ZYLICatalogManager_var manager(catalog);
  ASSERT_TRUE(manager);
  // The order matters here: the other catalog is opened, and so linked, before the client is set.
  // SetClientId must still accept its first client then, and must leave the link in place.
  ZYLBaseUnknown* opened = manager->OpenCatalog(Path("used.ZYLfct"), "ZYLIContainer");
  ASSERT_TRUE(opened);
  opened->Release();
  const ZYLUnicodeString client("MyApp");
  EXPECT_EQ(catalog->SetClientId(&client), S_OK);
  EXPECT_EQ(Str(dynamic_cast<ZYLECatalog*>(catalog->GetImpl(1))->GetClientId()), "MyApp");
  EXPECT_TRUE(manager->IsAccessed(Path("used.ZYLfct")));  // the link is kept
}

TEST_F(CatalogTest, UpgradeCatalogOpensASavedCatalogForItsClientOnly) {
  const ZYLUnicodeString name = Path("tools.ZYLfct");
  const ZYLUnicodeString bare = Path("tools");
  const ZYLUnicodeString holeType("HoleType"), hole("Hole"), client("MyApp"), other("Other");
  {
    ZYLICatalog* catalog = nullptr;
    ASSERT_EQ(CreateCatalog(&name, &catalog), S_OK);
    // The block ends before the first NewSession below, so this reference is released while the
    // session that owns the catalog is still open.
    ZYLICatalog_var hold(catalog, ZYLAdopt);
    ASSERT_EQ(catalog->SetClientId(&client), S_OK);
    ZYLBaseUnknown* startup = nullptr;
    ASSERT_EQ(catalog->CreateSUInCatalog(startup, &hole, &holeType, "ZYLISpecObject", nullptr), S_OK);
    startup->Release();
    Save(catalog, "tools.ZYLfct");
  }
  // Each opening in a session of its own, as a client application would.
  struct Case {
    const ZYLUnicodeString* _name;
    const ZYLUnicodeString* _client;
    HRESULT _status;
  };
  // The second case shows that opening completes the name as creating does: "tools" opens
  // "tools.ZYLfct". The third has the right file but another client, and must be refused.
  const Case cases[] = {{&name, &client, S_OK}, {&bare, &client, S_OK}, {&name, &other, E_FAIL}};
  for (const Case& c : cases) {
    NewSession();
    ZYLICatalog* opened = reinterpret_cast<ZYLICatalog*>(1);
    EXPECT_EQ(UpgradeCatalog(c._name, &opened, c._client), c._status) << Str(*c._client);
    if (c._status != S_OK) {
      EXPECT_EQ(opened, nullptr);
      continue;
    }
    ASSERT_TRUE(opened);
    // Released at the end of each turn of the loop, before the next NewSession closes the session
    // this catalog belongs to.
    ZYLICatalog_var hold(opened, ZYLAdopt);
    auto* extension = dynamic_cast<ZYLECatalog*>(opened->GetImpl(1));
    ASSERT_TRUE(extension);
    EXPECT_EQ(Str(extension->GetClientId()), "MyApp");
    ZYLBaseUnknown* found = nullptr;
    ASSERT_EQ(opened->RetrieveSU(found, &holeType, "ZYLISpecObject"), S_OK);
    ZYLISpecObject_var startup(found, ZYLAdopt);
    EXPECT_EQ(Str(startup->GetSpecObject()->GetName()), "Hole_MyApp");
    // The client was read back: it cannot be set again.
    EXPECT_EQ(opened->SetClientId(&other), E_FAIL);
  }
}

TEST_F(CatalogTest, MirrorContainerKeepsOneRepositoryAndItsSource) {
  // The type must be defined before a container of that type is created two lines below.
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
  // Taken once the repository exists and before a source is set. If SetSourceObject made a second
  // repository instead of filling the first, the table would be longer at the end of the test.
  const int32_t size = features->GetInstanceTableSize();
  // The time is handed over to the caller, who deletes it; hence the unique_ptr.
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

TEST_F(CatalogTest, CatalogsAreLinkedOnceAndSearchedInLinkOrder) {
  // Catalogs are linked by their file name alone and found along the
  // catalog path: three saved catalogs there, the type "Hole" in the second
  // and the third.
  CatalogPath path(_folder);
  // These containers are used after their catalogs are released: the session's documents keep them
  // alive. They serve below to check which catalog answered, by comparing pointers.
  ZYLFeatContainer* catalogs[3] = {};
  const char* names[3] = {"first.ZYLfct", "second.ZYLfct", "third.ZYLfct"};
  for (int i = 0; i < 3; ++i) {
    ZYLICatalog* catalog = nullptr;
    const ZYLUnicodeString name = Path(names[i]);
    ASSERT_EQ(CreateCatalog(&name, &catalog), S_OK);
    catalogs[i] = ZYLIFeatPlug_var(catalog)->GetFeatContainer();
    // Index 0 is left out, so "first.ZYLfct" has no "Hole". The search must pass over it and stop
    // at the second catalog, although the third has one too. The startup is made before the save
    // so that the file contains it.
    if (i) ZYLSpecObject::CreateStartUp("Hole", "Hole", catalogs[i]);
    Save(catalog, names[i]);
    catalog->Release();
  }
  ZYLICatalog* user = nullptr;
  const ZYLUnicodeString userName = Path("user.ZYLfct");
  ASSERT_EQ(CreateCatalog(&userName, &user), S_OK);
  ZYLFeatContainer* features = ZYLIFeatPlug_var(user)->GetFeatContainer();
  ZYLICatalogManager_var manager(user);
  user->Release();
  ASSERT_TRUE(manager);
  EXPECT_FALSE(manager->IsAccessed(Path(names[0])));
  // Asking IsAccessed does not create the catalog manager's startup: the container still has none
  // before the first link.
  EXPECT_EQ(features->LocateStartUp("ZYLCatalogManager"), nullptr);
  for (int i = 0; i < 3; ++i) {
    ZYLIContainer_var root(manager->OpenCatalog(Path(names[i]), "ZYLIContainer"), ZYLAdopt);
    ASSERT_TRUE(root) << names[i];
    // The catalogs are still open in this session, so OpenCatalog gives their own containers back
    // rather than a second copy read from the files.
    EXPECT_EQ(ZYLIFeatPlug_var(root)->GetFeatContainer(), catalogs[i]);
  }
  EXPECT_TRUE(manager->IsAccessed(Path(names[0])));
  EXPECT_FALSE(manager->IsAccessed(Path("other.ZYLfct")));
  {
    // The same catalog under another folder: the same link.
    TraceCapture capture("SpecLinks");
    const ZYLUnicodeString elsewhere = ZYLUnicodeString((std::string("/elsewhere/") + names[1]).c_str());
    ZYLIContainer_var again(manager->OpenCatalog(elsewhere, "ZYLIContainer"), ZYLAdopt);
    EXPECT_TRUE(again);
    EXPECT_NE(capture.Text().find("lien existant deja"), std::string::npos);
  }
  std::unique_ptr<ZYLListValZYLUnicodeString> listed(manager->ListCatalog());
  ASSERT_TRUE(listed);
  // Four openings give three links, since the repeated one added none. The list counts from 1, so
  // names[0] is at position 1, and it holds bare file names although full paths were given.
  ASSERT_EQ(listed->Size(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Str((*listed)[i + 1]), names[i]);
  EXPECT_TRUE(manager->IsAccessed(Path(names[2])));
  EXPECT_TRUE(manager->IsLoaded(Path(names[0])));
  EXPECT_FALSE(manager->IsLoaded(Path("other.ZYLfct")));
  ZYLFeatContExt* extension = ZYLFeatContExt::Of(features);
  ASSERT_TRUE(extension);
  // Compared with the startup of the second catalog, the first in link order to have a "Hole".
  // FindStartUp, asked below from the same container, must reach the same one.
  EXPECT_EQ(extension->FindInCatalog("Hole"), catalogs[1]->LocateStartUp("Hole"));
  EXPECT_EQ(extension->FindInCatalog("Slot"), nullptr);
  ZYLISpecObject_var found(FindStartUp("ZYLISpecObject", "", "Hole", features), ZYLAdopt);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetSpecObject(), catalogs[1]->LocateStartUp("Hole"));
}

TEST_F(CatalogTest, CatalogKeysAreKeptByTheCatalogOfTheirStartUp) {
  CatalogPath path(_folder);
  // A startup catalog "KeyCat.feat" defining Pad (Width), saved on the path.
  ZYLDocument* catalogDocument = ZYLDocument::Create("feat", (_folder / "KeyCat.feat").string().c_str());
  ZYLBaseUnknown* catalogRoot = ZYLMOCreateRootContainer(catalogDocument, "ZYLFeatCont", "ZYLIContainer", "");
  ASSERT_TRUE(catalogRoot);
  ZYLFeatContainer* catalog = FeaturesOf(catalogRoot);
  ZYLSpecObject* pad = ZYLSpecObject::CreateStartUp("Pad", "Pad", catalog);
  ZYLSpecAttribute* width = pad->AddAttribute("Width", tk_real);
  Save(catalogRoot, "KeyCat.feat");
  catalogRoot->Release();
  // A part whose own startup Pad stands for the catalog's.
  ZYLICatalog* made = nullptr;
  const ZYLUnicodeString partName = Path("part.ZYLfct");
  ASSERT_EQ(CreateCatalog(&partName, &made), S_OK);
  ZYLFeatContainer* part = ZYLIFeatPlug_var(made)->GetFeatContainer();
  made->Release();
  // The part gets the same type and the same attribute name as the catalog, so that a key taken
  // from the wrong one of the two would be noticed when it is compared with width.
  ZYLSpecObject* local = ZYLSpecObject::CreateStartUp("Pad", "Pad", part);
  local->AddAttribute("Width", tk_real);
  ZYLISpecObject_var instance(local->Instanciate("P1"));

  // The catalog remembers the address of this cell and writes null there when it releases its
  // keys. The cell must therefore outlive the catalog's use of it, which a plain local might not,
  // since the session closes after the test body has ended.
  static ZYLISpecAttrKey* cell = nullptr;
  EXPECT_TRUE(ZYLSpecGetCatalogKey(instance.Get(), "KeyCat", "Width", &cell));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->GetSpecAttribute(), width);  // the catalog's, not the part's
  ZYLFeatContExt* extension = ZYLFeatContExt::Of(part);
  ASSERT_TRUE(extension);
  // No OpenCatalog was called: asking for the key by the name "KeyCat" linked "KeyCat.feat", found
  // along the catalog path.
  EXPECT_TRUE(extension->IsAccessed(ZYLUnicodeString("KeyCat.feat")));
  catalog->ReleaseKeys();  // the catalog lets its keys go
  EXPECT_EQ(cell, nullptr);

  // A key given to the catalog to keep.
  ZYLISpecAttrKey_var own(local->GetAttrKey("Width"), ZYLAdopt);
  static ZYLISpecAttrKey* given = nullptr;
  given = own.Get();
  ZYLSpecAddCatalogKey(instance.Get(), "KeyCat", &given);
  catalog->ReleaseKeys();
  EXPECT_EQ(given, nullptr);
  // Without a key cell or a feature: nothing.
  ZYLSpecGetCatalogKey(instance.Get(), "KeyCat", "Width", nullptr);
  ZYLSpecAddCatalogKey(nullptr, "KeyCat", &given);
  EXPECT_FALSE(ZYLSpecGetCatalogKey(nullptr, "KeyCat", "Width", &cell));
  EXPECT_EQ(cell, nullptr);
}

TEST_F(CatalogTest, CopiesGetNewIdentifiersPublishedInTheTable) {
  ZYLICatalog* catalog = nullptr;
  const ZYLUnicodeString name = Path("copied.ZYLfct");
  ASSERT_EQ(CreateCatalog(&name, &catalog), S_OK);
  ZYLFeatContainer* features = ZYLIFeatPlug_var(catalog)->GetFeatContainer();
  catalog->Release();
  ZYLSpecObject* pad = ZYLSpecObject::CreateStartUp("Pad", "Pad", features);
  ZYLSpecObject* p1 = pad->Instanciate("P1");
  // The identifiers are copied by value, because the features get new ones in place; pointers kept
  // here could not give the old ones afterwards.
  const ZYLUuid oldPad = *pad->GetUUID();
  const ZYLUuid oldP1 = *p1->GetUUID();
  ZYLIUuidTable_var table(new ZYLUuidTable, ZYLAdopt);
  EXPECT_EQ(features->RegenerateAndPublishUuids(table.Get()), S_OK);
  ZYLUuid renewed;
  // The table leads from an old identifier to its new one: looking up oldPad must give the one pad
  // has now. Instances are renewed like startups, as P1 shows.
  ASSERT_EQ(table->GetNewUuid(oldPad, renewed), S_OK);
  EXPECT_TRUE(renewed == *pad->GetUUID());
  EXPECT_FALSE(oldPad == *pad->GetUUID());
  ASSERT_EQ(table->GetNewUuid(oldP1, renewed), S_OK);
  EXPECT_TRUE(renewed == *p1->GetUUID());
  // Uses the table filled above, so it has to come after the identifiers are regenerated.
  EXPECT_EQ(features->ChangeLinks(table.Get()), S_OK);
}

TEST_F(CatalogTest, LocalStandardsAreCopiedIntoOneMirrorAndFoundAgain) {
  ZYLICatalog* made = nullptr;
  const ZYLUnicodeString sourceName = Path("source.ZYLfct"), targetName = Path("target.ZYLfct");
  ASSERT_EQ(CreateCatalog(&sourceName, &made), S_OK);
  ZYLFeatContainer* source = ZYLIFeatPlug_var(made)->GetFeatContainer();
  made->Release();
  ASSERT_EQ(CreateCatalog(&targetName, &made), S_OK);
  // Built without ZYLAdopt, the variable takes a reference of its own, so the one CreateCatalog
  // gave is still to be released below.
  ZYLIContainer_var target(made);
  ZYLFeatContainer* targetFeatures = ZYLIFeatPlug_var(made)->GetFeatContainer();
  made->Release();
  ASSERT_TRUE(target && source && targetFeatures);
  ZYLSpecObject* pad = ZYLSpecObject::CreateStartUp("Pad", "Pad", source);
  ZYLSpecAttribute* width = pad->AddAttribute("Width", tk_real);
  ZYLSpecObject* p1 = pad->Instanciate("P1");
  p1->SetDouble(width, 4.0);

  ZYLListPtrZYLSpecRoot* olds = nullptr;
  ZYLListPtrZYLSpecRoot* copies = nullptr;
  ZYLSpecObject* copy = nullptr;
  ASSERT_EQ(CreateLocalStandard(target.Get(), p1, &copy, &olds, &copies, 1), S_OK);
  ASSERT_TRUE(copy);
  // The two lists belong to the caller, and the unique_ptrs delete them. The features in them stay
  // with their containers.
  std::unique_ptr<ZYLListPtrZYLSpecRoot> oldList(olds), copyList(copies);
  // The source is a catalog document: its reference is never copied.
  ASSERT_TRUE(ZYLDocument::GetDocumentOfContainer(source->GetImpl(0))->IsAKindOf("ZYLCatalog"));
  ASSERT_EQ(oldList->Size(), 1);
  EXPECT_EQ((*oldList)[1], p1);
  EXPECT_EQ(copy->GetReferencePtr(), pad);
  // The copy keeps the identifier of its source, and that is how the second call below finds it
  // instead of making another.
  EXPECT_TRUE(*copy->GetUUID() == *p1->GetUUID());
  EXPECT_EQ(copy->GetDouble("Width"), 4.0);
  ZYLFeatContainer* mirror = copy->GetFeatContainer();
  EXPECT_NE(mirror, targetFeatures);
  EXPECT_TRUE(ZYLIMirrorContainer_var(mirror->GetImpl(0)));
  // Twice: found again by identifier in the same mirror.
  olds = copies = nullptr;
  ZYLSpecObject* again = nullptr;
  ASSERT_EQ(CreateLocalStandard(target.Get(), p1, &again, &olds, &copies, 1), S_OK);
  EXPECT_EQ(again, copy);
  delete olds;
  delete copies;
  // A startup of that type outside any mirror: no copy.
  ZYLSpecObject::CreateStartUp("Hole", "Hole", targetFeatures);
  ZYLSpecObject* hole = ZYLSpecObject::CreateStartUp("Hole", "Hole", source);
  // Reset again, because the last lists have just been deleted; only then does the null check
  // after the refusal mean something.
  olds = copies = nullptr;
  EXPECT_EQ(CreateLocalStandard(target.Get(), hole, &again, &olds, &copies, 1), E_FAIL);
  EXPECT_EQ(olds, nullptr);
  // The interface twin wants both lists or neither.
  ZYLISpecObject_var p1Itf(p1);
  ZYLISpecObject* copyItf = nullptr;
  ZYLListPtrZYLISpecObject* oldItfs = nullptr;
  EXPECT_EQ(ZYLSpecCreateLocalStandard(target.Get(), p1Itf.Get(), &copyItf, &oldItfs, nullptr, 1), E_UNEXPECTED);
  // Leaving out both lists is accepted, and the same copy comes back as from the feature calls
  // above, now as an interface that the caller releases.
  ASSERT_EQ(ZYLSpecCreateLocalStandard(target.Get(), p1Itf.Get(), &copyItf, nullptr, nullptr, 1), S_OK);
  ASSERT_TRUE(copyItf);
  EXPECT_EQ(copyItf->GetSpecObject(), copy);
  copyItf->Release();
}

TEST_F(CatalogTest, LocalReferencesKeepTheirTypesWhenTheirStartUpStaysAway) {
  ZYLICatalog* made = nullptr;
  const ZYLUnicodeString sourceName = Path("refsource.ZYLfct"), targetName = Path("reftarget.ZYLfct");
  ASSERT_EQ(CreateCatalog(&sourceName, &made), S_OK);
  ZYLFeatContainer* source = ZYLIFeatPlug_var(made)->GetFeatContainer();
  made->Release();
  ASSERT_EQ(CreateCatalog(&targetName, &made), S_OK);
  ZYLIContainer_var target(made);
  made->Release();
  ZYLSpecObject* pad = ZYLSpecObject::CreateStartUp("Pad", "Pad", source);
  pad->AddAttribute("Width", tk_real);
  ZYLSpecObject* p1 = pad->Instanciate("P1");
  p1->SetDouble("Width", 6.0);
  ZYLISpecObject* copy = nullptr;
  ZYLListPtrZYLISpecObject* olds = nullptr;
  ZYLListPtrZYLISpecObject* copies = nullptr;
  ASSERT_EQ(ZYLSpecCreateLocalReference(target.Get(), ZYLISpecObject_var(p1).Get(), &copy, &olds, &copies, 0), S_OK);
  ZYLISpecObject_var hold(copy, ZYLAdopt);
  ASSERT_TRUE(olds && copies);
  EXPECT_EQ(olds->Size(), 1);
  // Unlike the feature lists of the test above, these hold interfaces that each carry a reference:
  // release the elements first, then delete the list.
  for (ZYLISpecObject* o : *olds) o->Release();
  for (ZYLISpecObject* c : *copies) c->Release();
  delete olds;
  delete copies;
  ZYLSpecObject* local = copy->GetSpecObject();
  EXPECT_EQ(local->GetDouble("Width"), 6.0);
  EXPECT_TRUE(local->IsStandard());  // the mark of a local reference
  EXPECT_FALSE(p1->IsStandard());
  // The local reference carries the names of its types in "_LocalTypes", which is how the type
  // "Pad" stays known without its startup. The list counts from 1 and begins with the feature's
  // own type.
  std::unique_ptr<ZYLList<ZYLUnicodeString>> types(local->GetListString(local->GetAttrKeyPtr("_LocalTypes")));
  ASSERT_TRUE(types);
  ASSERT_GE(types->Size(), 1);
  EXPECT_EQ(Str((*types)[1]), "Pad");
}

TEST_F(CatalogTest, ListServicesAndExternalReset) {
  ZYLICatalog* made = nullptr;
  const ZYLUnicodeString name = Path("lists.ZYLfct");
  ASSERT_EQ(CreateCatalog(&name, &made), S_OK);
  ZYLIContainer_var container(made);
  ZYLFeatContainer* features = ZYLIFeatPlug_var(made)->GetFeatContainer();
  made->Release();
  // A missing list and an empty one are treated alike: null comes back, not an empty list.
  EXPECT_EQ(InstanciateByList(nullptr, container), nullptr);
  ZYLListValZYLISpecObject_var empty;
  EXPECT_EQ(InstanciateByList(&empty, container), nullptr);
  // Two features, the second pointing at the first: the instances point at
  // each other.
  ZYLSpecObject* a = ZYLSpecObject::CreateStartUp("A", "A", features);
  ZYLSpecObject* b = ZYLSpecObject::CreateStartUp("B", "B", features);
  ZYLSpecAttribute* target = b->AddAttribute("Target", tk_specobject);
  b->SetSpecObject(target, a);
  ZYLListValZYLISpecObject_var group;
  group.Append(ZYLISpecObject_var(a));
  group.Append(ZYLISpecObject_var(b));
  std::unique_ptr<ZYLListValZYLISpecObject_var> instances(InstanciateByList(&group, container));
  ASSERT_TRUE(instances);
  ASSERT_EQ(instances->Size(), 2);
  // Instances come back in the order of the group, A's at 1 and B's at 2. B pointed at the startup
  // A, so its instance must point at the instance of A and not at A itself. The attribute of B
  // reads the value on the instance too.
  EXPECT_EQ((*instances)[2]->GetSpecObject()->GetSpecObject(target), (*instances)[1]->GetSpecObject());
  // ResetExternal: only an external value.
  ZYLSpecAttribute* width = a->AddAttribute("Width", tk_real);
  a->SetDouble(width, 2.0);
  ZYLISpecAttrKey_var key(width);
  // The width was set directly on the feature, so it is not external, and resetting it must raise
  // TypeMismatch.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { ResetExternal(ZYLISpecObject_var(a).Get(), key.Get(), 0); }),
            ZYLSpecInputError::TypeMismatch);
  ZYLSpecRoot* found = nullptr;
  EXPECT_EQ(RecursiveStartUpResearch(container.Get(), "B", &found), S_OK);
  EXPECT_EQ(found, b);
  EXPECT_EQ(RecursiveStartUpResearch(container.Get(), "None", &found), E_FAIL);
}

}  // namespace

TEST_F(CatalogTest, EarlyInstancesAreFoundByNameInLinkedCatalogsOnly) {
  CatalogPath path(_folder);
  ZYLICatalog* catalog = nullptr;
  const ZYLUnicodeString catalogName = Path("parts.ZYLfct");
  ASSERT_EQ(CreateCatalog(&catalogName, &catalog), S_OK);
  ZYLFeatContainer* parts = ZYLIFeatPlug_var(catalog)->GetFeatContainer();
  // Saved before the compact features are made, so the file does not contain them. They can only
  // be found below in the document still open in this session.
  Save(catalog, "parts.ZYLfct");
  catalog->Release();
  // Compact startups of the catalog, and one of the same name kept by the
  // client container itself.
  auto* washer = new ZYLTestEarlyFeature(ZYLUnicodeString("Washer"), parts);
  // The creation reference is dropped at once, yet the pointer is compared further down: the
  // container given to the constructor keeps the feature.
  washer->Release();
  auto* nut = new ZYLTestEarlyFeature(ZYLUnicodeString("Nut"), parts);
  nut->Release();
  ZYLICatalog* user = nullptr;
  const ZYLUnicodeString userName = Path("client.ZYLfct");
  ASSERT_EQ(CreateCatalog(&userName, &user), S_OK);
  ZYLFeatContainer* features = ZYLIFeatPlug_var(user)->GetFeatContainer();
  ZYLICatalogManager_var manager(user);
  user->Release();
  auto* ownNut = new ZYLTestEarlyFeature(ZYLUnicodeString("Nut"), features);
  ownNut->Release();
  auto* ownBolt = new ZYLTestEarlyFeature(ZYLUnicodeString("Bolt"), features);
  ownBolt->Release();
  // Nothing linked yet: not even the container's own compact features.
  EXPECT_EQ(FindEarlyInstance("ZYLISpecObject", "Bolt", "", features), nullptr);
  ZYLIContainer_var root(manager->OpenCatalog(Path("parts.ZYLfct"), "ZYLIContainer"), ZYLAdopt);
  ASSERT_TRUE(root);

  // Two features named "Nut" exist by now, one in the catalog and one in the client container, so
  // the pointer compared below tells which was taken.
  ZYLISpecObject_var found(FindEarlyInstance("ZYLISpecObject", "Nut", "", features), ZYLAdopt);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetSpecObject(), nut);  // the catalog's, not the container's own
  // Keyed by the second argument; the third is not consulted.
  ZYLISpecObject_var again(FindEarlyInstance("ZYLISpecObject", "Washer", "Nut", features), ZYLAdopt);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetSpecObject(), washer);
  // Each row is one refusal. "Washer" was found just above, so in the rows that ask for it by name
  // the interface or the container is what makes the search fail. "Bolt" is asked for again now
  // that a catalog is linked, and is still refused.
  const struct {
    const char* _case;
    const char* _interface;
    const char* _name;
    const char* _unused;
    ZYLFeatContainer* _container;
  } refused[] = {
      {"a name only in the third argument", "ZYLISpecObject", "", "Washer", features},
      {"a compact feature of the container alone", "ZYLISpecObject", "Bolt", "", features},
      {"an interface the feature does not answer", "ZYLIMirrorContainer", "Washer", "", features},
      {"no interface name", nullptr, "Washer", "", features},
      {"no container", "ZYLISpecObject", "Washer", "", nullptr},
  };
  for (const auto& c : refused)
    EXPECT_EQ(FindEarlyInstance(c._interface, c._name, c._unused, c._container), nullptr) << c._case;
}
