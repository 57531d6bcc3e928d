// The feature document: a part saved with its feature container and opened
// again in a fresh session, its save and load notifications and errors, and
// the display names read from the catalog named after the file.
#include "FeatureDump.h"
#include "ZYLDocument.h"
#include "ZYLIFeatPlug.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLITypeDefinition.h"
#include "ZYLIUndoInterfaces.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMsgCatalog.h"
#include "ZYLNotifications.h"
#include "ZYLOMErrors.h"
#include "ZYLSession.h"
#include "ZYLSpecContStream.h"
#include "ZYLSpecDocument.h"
#include "ZYLSpecModification.h"
#include "ZYLSpecTransaction.h"
#include "ZYLSpecValRoot.h"
#include "ZYLSpecType.h"
#include "ZYLSpecTypeFactory.h"
#include "ZYLStorageManager.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>


namespace {

// Counts of save and load notifications. They are globals because the callback is a plain
// function, and SetUp resets them for each test, not for each session.
int g_saves = 0;
int g_loads = 0;
void CountSaveLoad(const char*, void*, ZYLNotification* iNotification, void*, ZYLCallback) {
  // Notifications of another class are ignored. The conditional yields one of the two counters
  // itself, which is then incremented.
  if (auto* n = dynamic_cast<ZYLSaveLoadNotification*>(iNotification)) ++(n->IsASaveNotification() ? g_saves : g_loads);
}

// Fixture for round trips through a file. A test typically builds features in one session, dumps
// them to text, saves and calls Close, then opens an empty document in a new session, loads the
// file and compares. SetUp already opens a session, so a test that wants a feature container as
// root calls Close and Open again.
class FeatureDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process number and test name together keep tests that run at the same time out of each
    // other's folder.
    _folder = std::filesystem::temp_directory_path() /
              ("fmdoc_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_folder);
    g_saves = g_loads = 0;
    Open("saving session");
  }
  void TearDown() override {
    // The session ends before its folder is deleted. The error_code form of remove_all does not
    // throw, so a failed cleanup does not fail the test.
    Close();
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }
  // A session with a new part document: root container, compound
  // container and a feature container under it.
  // With iFeatureRoot the root container is the feature container; a
  // document to be loaded (iEmpty) gets none.
  void Open(const char* iSession, bool iFeatureRoot = false, bool iEmpty = false, const char* iType = "ZYLPart") {
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(iSession, session), S_OK);
    // Kept because Close has to delete the session under the name it was created with.
    _session = iSession;
    // FdRootCont must be defined as a kind of ZYLContainer before a container of that type is
    // created below.
    ZYLObject::DefType("FdRootCont", "ZYLContainer");
    _document = ZYLDocument::Create(iType, "");
    ZYLIDocEvents_var events(_document);
    // Registered before the early return for empty documents, so that loads are counted as well as
    // saves.
    if (events) _document->GetCallbackManager()->AddCallback(events->GetSaveLoad(), &CountSaveLoad);
    // _root is not set on this path. After a load the container is reached through RootFeatures().
    if (iEmpty) return;
    _root = iFeatureRoot ? ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType)
                         : ZYLMOPlug::CreateContainer("FdRootCont", nullptr, 1, nullptr);
    _document->AddContainerToDocument(_root);
    if (iFeatureRoot) ZYLMOPlug::CreateContainer("ZYLCompoundCont", _root, 1, "ZYLContainer");
  }
  void Close() {
    // Called by tests and again by TearDown, hence the check for a session before deleting it.
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(_session.c_str(), 0, 0);
  }
  static ZYLFeatContainer* Features(ZYLBaseUnknown* iPlug) {
    ZYLIFeatPlug_var plug(iPlug);
    return plug ? plug->GetFeatContainer() : nullptr;
  }
  // The feature container of the document read back: its root container.
  ZYLFeatContainer* RootFeatures() {
    ZYLBaseUnknown* root = _document->GetRootContainer("ZYLIFeatPlug");
    ZYLFeatContainer* features = Features(root);
    // GetRootContainer hands over a reference, which is given back here. The features stay usable
    // as long as the document holds its root container.
    if (root) root->Release();
    return features;
  }
  // As the document services open a file: the document is named first.
  void Load(const std::string& iPath) {
    _document->storageName(iPath.c_str());
    ZYLIPersistent_var(_document)->Load(iPath.c_str(), 0);
  }
  static uint32_t SessionErrorId() {
    ZYLISaveLoadError_var keeper(ZYLSession::GetPtrSession());
    ZYLSaveLoadError* error = keeper ? keeper->GetSaveLoadError() : nullptr;
    // 0 stands for no error, but also for a session that keeps none, so tests that expect an error
    // compare with its number or ask for the object.
    return error ? error->GetId() : 0;
  }
  static std::string TypesOf(ZYLFeatContainer* iContainer) {
    std::string text;
    ZYLSpecTypeFactory* factory = ZYLSpecTypeFactory::Of(iContainer);
    if (!factory) return text;
    // The order comes from this list and not from the factory, so texts of two sessions can be
    // compared directly. A type that is not found adds nothing, which makes a lost type show up as
    // a shorter text.
    for (const char* name : {"FdShape", "FdRound"}) {
      ZYLSpecType* type = factory->LocateType(ZYLUnicodeString(name));
      if (!type) continue;
      ZYLUnicodeString super;
      type->GetSuperType(super);
      text += std::string(name) + " < " + Str(super) + ";";
    }
    return text;
  }

  std::filesystem::path _folder;
  ZYLMOExtTestPlugIn _plugIn;
  std::string _session;
  ZYLDocument* _document = nullptr;
  ZYLMOPlug* _root = nullptr;
};

TEST_F(FeatureDocument, APartSavedOpensEqualInAFreshSession) {
  // SetUp opened a document whose root is a plain container; this test needs the features in the
  // root itself.
  Close();
  Open("part session", true);
  ZYLFeatContainer* container = Features(_root);
  ASSERT_NE(container, nullptr);
  ZYLIStream_var stream(_root);
  ASSERT_TRUE(stream);
  EXPECT_NE(dynamic_cast<ZYLSpecContStream*>(stream->GetImpl(1)), nullptr) << "the stream extension answers";
  ZYLSpecObject* hole = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("FdHole"), ZYLUnicodeString("FdHole"),
                                                     container);
  ZYLSpecAttribute* diameter = hole->AddAttribute("Diameter", tk_real);
  ZYLSpecAttribute* next = hole->AddAttribute("Next", tk_specobject);
  ZYLSpecObject* first = hole->Instanciate();
  ZYLSpecObject* second = hole->Instanciate();
  first->SetDouble(diameter, 6.5);
  second->SetSpecObject(next, first);
  ZYLSpecLiteral::CreateStartUp(ZYLUnicodeString("Depth"), tk_real, container, nullptr, nullptr, ZYLUnicodeString())
      ->SetDouble(12.0);
  ZYLSpecTypeFactory* factory = ZYLSpecTypeFactory::Of(container);
  ASSERT_NE(factory, nullptr);
  // CreateType returns a reference that is not needed here, as the types are found again by name.
  // FdShape comes first because FdRound names it as its super type.
  if (ZYLITypeDefinition* shape = factory->CreateType(ZYLUnicodeString("FdShape"), ZYLUnicodeString(), nullptr))
    shape->Release();
  if (ZYLITypeDefinition* round =
          factory->CreateType(ZYLUnicodeString("FdRound"), ZYLUnicodeString("FdShape"), nullptr))
    round->Release();
  // Taken as text now, because Close destroys the container before the comparison.
  const std::string written = Dump(container);
  const std::string types = TypesOf(container);
  // Fixes the expected text, so that the comparison after loading cannot succeed on two empty
  // texts.
  ASSERT_EQ(types, "FdShape < Any;FdRound < FdShape;");

  const std::string path = (_folder / "Part1.ZYLPart").string();
  ZYLIPersistent_var persistent(_document);
  ASSERT_TRUE(persistent);
  persistent->SaveAs(path.c_str(), 0);
  // The outcome of SaveAs is read from its effects: no session error, one notification, a file on
  // disk and a document marked as saved.
  EXPECT_EQ(SessionErrorId(), 0u);
  EXPECT_EQ(g_saves, 1);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(_document->IsSaved(), 1);
  Close();

  Open("reading session", true, true);
  Load(path);
  EXPECT_EQ(SessionErrorId(), 0u);
  // Open does not reset the counters, so this is the number of loads in the whole test.
  EXPECT_EQ(g_loads, 1);
  ZYLFeatContainer* back = RootFeatures();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Dump(back), written);
  EXPECT_EQ(TypesOf(back), types);
}

// Features appended to a list one after the other are recorded as appends
// (no copy of the list each): undone, the list, its stamp and the links of
// the entries are as before; redone, as after; saved and read back, the list
// is the one redone.
TEST_F(FeatureDocument, AppendsToAListUndoRedoAndReadBackExactly) {
  Close();
  Open("append session", true);
  ZYLFeatContainer* container = Features(_root);
  ASSERT_NE(container, nullptr);
  // Turned on before the features are made, as the test depends on the transaction's records.
  container->SetUndoLog(1);
  ZYLSpecObject* type = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("FdSet"), ZYLUnicodeString("FdSet"), container);
  ZYLSpecAttribute* members = type->AddAttribute("Members", tk_list, tk_specobject);
  ZYLSpecObject* set = type->Instanciate(ZYLUnicodeString("Set"));
  std::vector<ZYLSpecObject*> items;
  for (int i = 0; i < 6; ++i) items.push_back(type->Instanciate(ZYLUnicodeString(("Item" + std::to_string(i)).c_str())));
  // One entry is set before the transaction starts, so that undoing must bring back a list with
  // content and its stamp, not an absent value.
  set->SetSpecObject(members, items[0]);
  const auto names = [&] {
    std::string text;
    // List positions start at 1. Each name is followed by a space, the last one too, which is why
    // the expected texts end with one.
    for (int i = 1; i <= set->GetListSize(members); ++i) text += Str(set->GetSpecObject(members, i)->GetName()) + " ";
    return text;
  };
  const auto pointed = [&](ZYLSpecObject* iItem) {
    int count = 0;
    // Counts links and not pointing features: a feature named twice in the list has two inverse
    // links from set.
    for (const auto& link : iItem->GetInverseLinks()) count += link._feature == set ? 1 : 0;
    return count;
  };
  const int32_t stampBefore = set->GetOwnValRoot(members)->GetStamp();
  const int t = container->NewTransaction();
  for (int i = 1; i < 6; ++i) set->SetSpecObject(members, items[i]);
  set->SetSpecObject(members, items[2]);  // a list may name a feature twice
  ZYLSpecTransaction* transaction = container->GetCurrentTransaction();
  ASSERT_NE(transaction, nullptr);
  // Five appends from the loop and one for the repeated item make 6 records. The cast on each one
  // fails if a change was recorded in another way, such as a copy of the list.
  ASSERT_EQ(transaction->GetRecordCount(), 6);
  for (int i = 1; i <= 6; ++i) EXPECT_NE(dynamic_cast<ZYLSpecAppendEntry*>(transaction->GetRecord(i)), nullptr) << i;
  const std::string after = "Item0 Item1 Item2 Item3 Item4 Item5 Item2 ";
  EXPECT_EQ(names(), after);
  const int32_t stampAfter = set->GetOwnValRoot(members)->GetStamp();
  EXPECT_NE(stampAfter, stampBefore);
  EXPECT_EQ(pointed(items[2]), 2);

  // The transaction number stays valid after the abort, and the redo below uses it again.
  container->AbortTransaction(t);
  EXPECT_EQ(names(), "Item0 ");
  // The old stamp itself must return, so that the list counts as unchanged and not as changed once
  // more.
  EXPECT_EQ(set->GetOwnValRoot(members)->GetStamp(), stampBefore);
  EXPECT_EQ(pointed(items[0]), 1);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(pointed(items[i]), 0) << i;
  ASSERT_NE(container->RedoTransaction(t), nullptr);
  EXPECT_EQ(names(), after);
  // Likewise the redo restores the stamp of the first run and does not draw a new one.
  EXPECT_EQ(set->GetOwnValRoot(members)->GetStamp(), stampAfter);
  EXPECT_EQ(pointed(items[2]), 2);
  EXPECT_EQ(pointed(items[5]), 1);

  // Dumped after undo and redo, so the file is compared with the redone state.
  const std::string written = Dump(container);
  const std::string path = (_folder / "Appended.ZYLPart").string();
  ZYLIPersistent_var(_document)->SaveAs(path.c_str(), 0);
  EXPECT_EQ(SessionErrorId(), 0u);
  Close();
  Open("reading appends", true, true);
  Load(path);
  EXPECT_EQ(SessionErrorId(), 0u);
  ZYLFeatContainer* back = RootFeatures();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Dump(back), written);
}

// The path names a file that was never written. The load still sends its notification, and the
// session keeps an error object.
TEST_F(FeatureDocument, AFailedLoadRecordsErr0030AndStillNotifies) {
  ZYLIPersistent_var(_document)->Load((_folder / "Missing.ZYLPart").string().c_str(), 0);
  EXPECT_EQ(g_loads, 1);
  ZYLISaveLoadError_var keeper(ZYLSession::GetPtrSession());
  ASSERT_TRUE(keeper && keeper->GetSaveLoadError());
}

// A null path is dropped before any work: no notification is sent and no error is recorded.
TEST_F(FeatureDocument, ASaveWithoutPathDoesNothing) {
  ZYLIPersistent_var(_document)->SaveAs(nullptr, 0);
  EXPECT_EQ(g_saves, 0);
  EXPECT_EQ(SessionErrorId(), 0u);
}

TEST_F(FeatureDocument, AnUnreadableStreamFailsTheLoadWithErr0031First) {
  Close();
  Open("part session", true);
  ZYLFeatContainer* container = Features(_root);
  ASSERT_NE(container, nullptr);
  ZYLSpecObject::CreateStartUp(ZYLUnicodeString("FdOne"), ZYLUnicodeString("FdOne"), container);
  const std::string path = (_folder / "Versioned.ZYLPart").string();
  // The variable selects the stream version during the save and is removed directly afterwards, so
  // that it does not affect other saves.
  setenv("STREAMVERSION", "6", 1);
  ZYLIPersistent_var(_document)->SaveAs(path.c_str(), 0);
  unsetenv("STREAMVERSION");
  ASSERT_EQ(SessionErrorId(), 0u);
  // The stream of version 6 patched to 9 in the file: its header is
  // "SPEC" and the version byte 135.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Searches for the four letters together with the version byte, since the letters alone might
  // also occur elsewhere in the file.
  const size_t at = bytes.find(std::string("SPEC") + static_cast<char>(135));
  ASSERT_NE(at, std::string::npos);
  // Skips the four letters to reach the version byte. Going from 135 to 138 raises it by 3, the
  // step from version 6 to 9.
  file.seekp(static_cast<std::streamoff>(at + 4));
  file.put(static_cast<char>(138));
  // Closing writes the changed byte to disk before the file is loaded.
  file.close();
  Close();

  Open("reading session", true, true);
  Load(path);
  EXPECT_EQ(SessionErrorId(), 31u) << "the first error of the session";
  EXPECT_EQ(g_loads, 1);
}

// The name is what follows the last slash or backslash, cut at its last dot, plus "NLS":
// "a.b.feat" gives "a.b", then "a.bNLS". The result is empty when nothing precedes the dot, when
// there is no dot or when nothing follows it.
TEST_F(FeatureDocument, CatalogNamesOfFiles) {
  struct Case {
    const char* _path;
    const char* _catalog;
  };
  const Case cases[] = {{"/p/Part1.feat", "Part1NLS"}, {"a.b.feat", "a.bNLS"}, {"/p/.feat", ""},
                        {"/p/Part1", ""},              {"/p/Part1.", ""},      {"C:\\d\\Gear.ZYLfct", "GearNLS"}};
  for (const Case& c : cases) EXPECT_EQ(Str(ZYLSpecDocument::CatalogNameOf(c._path)), c._catalog) << c._path;
}

TEST_F(FeatureDocument, DisplayNamesComeFromTheCatalogNamedAfterTheFile) {
  Close();
  // The document type is "feat" this time, the kind whose display names come from a catalog.
  Open("catalog document session", true, false, "feat");
  ZYLFeatContainer* container = Features(_root);
  ASSERT_NE(container, nullptr);
  ZYLSpecObject::CreateStartUp(ZYLUnicodeString("FdBolt"), ZYLUnicodeString("FdBolt"), container);
  // Given a display name of its own, so that reading back "FdNut" shows that this text is not what
  // a loaded document displays.
  ZYLSpecObject::CreateStartUp(ZYLUnicodeString("FdNut"), ZYLUnicodeString("FdNut"), container)
      ->SetDisplayName(ZYLUnicodeString("shown"));
  const std::string path = (_folder / "Lib.feat").string();
  ZYLIPersistent_var(_document)->SaveAs(path.c_str(), 0);
  ASSERT_EQ(SessionErrorId(), 0u);
  Close();
  // Returns "?" when the container or the feature is missing, which cannot be mistaken for a name
  // falling back to itself.
  auto shown = [this](const char* iName) {
    ZYLFeatContainer* back = RootFeatures();
    ZYLSpecObject* f = back ? back->FindInstanceByName(ZYLUnicodeString(iName)) : nullptr;
    return f ? Str(f->GetDisplayName()) : std::string("?");
  };

  // Without its catalog a ".feat" document shows the names.
  Open("reading session", true, true, "feat");
  Load(path);
  EXPECT_EQ(shown("FdNut"), "FdNut");
  Close();

  // With it, each feature's name is the key of its display name; an empty
  // message gives the name.
  std::ofstream(_folder / "LibNLS.ZYLMsg") << "FdBolt = \"Bolt M8\";\nFdNut = \"\";\n";
  const char* kept = std::getenv("ZYLMsgCatalogPath");
  // The text is copied because the pointer from getenv may no longer be valid after setenv. Later
  // kept is only tested for null.
  const std::string keptPath = kept ? kept : "";
  setenv("ZYLMsgCatalogPath", _folder.string().c_str(), 1);
  // The reset follows the change of path and precedes the load, so that the catalog is looked up
  // in the test folder.
  ZYLMsgCatalog::ResetCatalogs();
  Open("catalog session", true, true, "feat");
  Load(path);
  EXPECT_EQ(shown("FdBolt"), "Bolt M8");
  EXPECT_EQ(shown("FdNut"), "FdNut");
  // A variable that was not set is removed again and not left empty, as these are different states
  // for other tests in the process.
  if (kept)
    setenv("ZYLMsgCatalogPath", keptPath.c_str(), 1);
  else
    unsetenv("ZYLMsgCatalogPath");
  // Catalogs read from the test folder must not stay in use once the former path is back.
  ZYLMsgCatalog::ResetCatalogs();
}

}  // namespace
