// Root containers made for a document or read from a model origin, model
// origins from names (databases, files, blanks, the file link path, caller
// buffers), the compound container and the binding by record number.
#include "ZYLDocument.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLLinkServices.h"
#include "ZYLMOContainer.h"
#include "ZYLMOEntity.h"
#include "ZYLMOExtFixture.h"
#include "ZYLMORootContainer.h"
#include "ZYLMORoutines.h"
#include "ZYLMOSaveLoad.h"
#include "ZYLOMErrors.h"
#include "ZYLSession.h"
#include "ZYLSettingRepository.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

// The same four fields twice: here parted by "/", "." and ":", and in kPacked run together without
// separators, which is the origin expected of a "DBMS:" name.
const std::string kDbmsKey = "AAAAAAAA/BBBBBBBB.CCCCCCCCCCCCCCCCCC:DDDDDDDDDDDDDDDD";
const std::string kPacked = "AAAAAAAABBBBBBBBCCCCCCCCCCCCCCCCCCDDDDDDDDDDDDDDDD";

// The persistence plug-in of these tests: records the names read and
// answers either a read error or a new model (root container "TestRootCont"
// with one member), with a master record when asked.
class ReadingPlugIn : public ZYLMOExtTestPlugIn {
 public:
  // The name is recorded before the error is looked at, so a test can tell a read that failed from
  // one that was never asked for. A failure returns 1 with oError set and oModel null; a success
  // returns 0.
  int ZYLMOModelRead(const char* iName, ZYLMOModel*& oModel, int& oError, int) override {
    _names.emplace_back(iName ? iName : "");
    oModel = nullptr;
    oError = _error;
    if (_error) return 1;
    int error = 0;
    ZYLMOEntity* root = ZYLMOContainer::Create(nullptr, error, nullptr, "TestRootCont", 0, nullptr,
                                               ZYLMOContainerPrimaryType, ZYLMOContainerSecondaryType, "ZYLContainer");
    // The comma expression stores 286 in oError and then returns 1.
    if (!root) return oError = 286, 1;
    oModel = root->IsOfModel();
    ZYLMOEntity* member = oModel->AddEntity(root, ZYLMOContainerPrimaryType, ZYLMOContainerSecondaryType,
                                            "TestStreamCont", "ZYLContainer", error);
    // The master record is the member's and not the root's, so that a load which ignored it would
    // answer a different entity.
    if (_withMaster && member) oModel->SetMasterRecord(member->GetJele());
    return 0;
  }
  // The names in the order of the reads. The plug-in does not empty the list itself; the tests
  // that loop over cases clear it before each one.
  std::vector<std::string> _names;
  // Zero makes the read answer a model; another value is handed back as the read error.
  int _error = 0;
  bool _withMaster = false;
};

class RootContainers : public ZYLMOExtTest {
 protected:
  // The settings are reset before the base fixture goes down, so that a FileLinkPath set by one
  // test does not steer the searches of the next.
  void TearDown() override {
    ZYLSettingRepository::ResetRepositories();
    ZYLMOExtTest::TearDown();
  }
  // The temporary stream is destroyed at the end of the statement, which closes the file: it is on
  // disk when the method returns. The folder must exist already, since a stream creates no
  // directories.
  void Touch(const std::string& iPath) { std::ofstream(iPath) << "model"; }
  static void SetFileLinkPath(const std::string& iValue) {
    ZYLString value(iValue.c_str());
    ZYLSettingRepository::GetRepository("SymbolicLinks")->WriteSetting("FileLinkPath", &value);
  }
  // The session's last save-load error: number and key.
  static std::pair<uint32_t, std::string> LastError() {
    ZYLISaveLoadError_var keeper(ZYLSession::GetPtrSession());
    // A missing session interface and a missing error both come out as number 0 with an empty key.
    // The null test on the message key matters because a std::string cannot be built from a null
    // pointer.
    ZYLSaveLoadError* error = keeper ? keeper->GetSaveLoadError() : nullptr;
    if (!error) return {0, ""};
    return {error->GetId(), error->GetMsgId() ? error->GetMsgId() : ""};
  }
  // The error stays in the session until it is replaced, so a loop over cases clears it first;
  // otherwise LastError could answer for the case before.
  static void ClearError() {
    ZYLISaveLoadError_var keeper(ZYLSession::GetPtrSession());
    if (keeper) keeper->SetSaveLoadError(nullptr);
  }
};

}  // namespace

// Names with the schemes "ISTO:" and "http:" are their own origin, while a "DBMS:" name is checked
// field by field and packed. Text after ";" is left out of the origin, but another byte after the
// last field refuses the name.
TEST_F(RootContainers, ModelOriginsOfDatabaseAndSchemeNames) {
  struct Case {
    std::string name;
    std::string origin;  // empty: none
  } cases[] = {
      {"ISTO:any/thing", "ISTO:any/thing"},
      {"http://host/models/a", "http://host/models/a"},
      {"DBMS:" + kDbmsKey, kPacked},
      {"DBMS:" + kDbmsKey + ";and more", kPacked},
      {"DBMS:" + kDbmsKey + "#", ""},                       // a bad byte after the last field
      {"DBMS:AAAAAAAA-BBBBBBBB.CCCCCCCCCCCCCCCCCC:DDDDDDDDDDDDDDDD", ""},  // a separator missing
      {"DBMS:AAAAAAAA/BBBB", ""},                            // too short
  };
  for (const Case& c : cases) {
    // Starts with a text so that a refused name is seen to empty the origin, not merely to leave
    // it alone.
    std::string origin = "stale";
    const int length = ZYLMOGetModelOrigin(c.name.c_str(), origin, ZYLMOGivenPathIfExists);
    EXPECT_EQ(origin, c.origin) << c.name;
    // The answer is the length of the name as given, not of the origin: "ISTO:any/thing" gives 14,
    // and a packed key still counts its prefix, its separators and the text after ";".
    EXPECT_EQ(length, c.origin.empty() ? 0 : static_cast<int>(c.name.size())) << c.name;
  }
}

// "here.model" lies both in the given folder and in the linked one, so the origin shows which was
// searched first; "there.model" lies in the linked one alone and needs a policy that uses the link
// path.
TEST_F(RootContainers, ModelOriginsOfFilesByPolicy) {
  const std::string dir = _folder.string();
  Touch(PathOf("here.model"));
  // Made before the files below, which could not be opened for writing without it.
  std::filesystem::create_directories(_folder / "linked");
  Touch(PathOf("linked/there.model"));
  Touch(PathOf("linked/here.model"));
  // The first folder does not exist, so the search has to go on to the second to find anything.
  SetFileLinkPath("/nonexistent;" + PathOf("linked"));
  // Blanks: the file exists with byte 177 in place of each blank.
  Touch(PathOf("with\xB1" "blank.model"));

  struct Case {
    std::string name;
    SearchPolicy policy;
    std::string origin;
  } cases[] = {
      {dir + "/here.model", ZYLMOGivenPathIfExists, dir + "/here.model"},
      {"FILE:" + dir + "/here.model", ZYLMOGivenPathIfExists, dir + "/here.model"},
      {"FILE:" + dir + "\\here.model", ZYLMOGivenPathIfExists, dir + "/here.model"},
      {dir + "/missing.model", ZYLMOGivenPathIfExists, ""},
      {dir + "/missing.model", ZYLMOGivenDirectory, dir + "/missing.model"},
      {"bare.model", ZYLMOGivenDirectory, "bare.model"},
      {"bare.model", ZYLMOGivenPathIfExists, ""},
      {dir + "/there.model", ZYLMOGivenPathIfExists, ""},
      {dir + "/there.model", ZYLMOGivenPathThenLinkPath, PathOf("linked") + "/there.model"},
      {dir + "/here.model", ZYLMOGivenPathThenLinkPath, dir + "/here.model"},
      {dir + "/here.model", ZYLMOLinkPathThenGivenPath, PathOf("linked") + "/here.model"},
      {dir + "/with blank.model", ZYLMOGivenPathIfExists, dir + "/with blank.model"},
      {dir + "/", ZYLMOGivenDirectory, ""},
  };
  for (const Case& c : cases) {
    std::string origin;
    const int length = ZYLMOGetModelOrigin(c.name.c_str(), origin, c.policy);
    // For "with blank.model" the origin keeps the blank of the given name, although the file on
    // disk carries byte 177 there.
    EXPECT_EQ(origin, c.origin) << c.name << " policy " << c.policy;
    // The length counts the "FILE:" prefix even though the origin drops it.
    EXPECT_EQ(length, c.origin.empty() ? 0 : static_cast<int>(c.name.size())) << c.name;
  }
  std::string directory;
  ZYLMOSearchMemberInFileLinkPath("there.model", directory);
  EXPECT_EQ(directory, PathOf("linked"));
  // The string still holds the folder found just before, so this also checks that a failed search
  // empties it.
  ZYLMOSearchMemberInFileLinkPath("nowhere.model", directory);
  EXPECT_EQ(directory, "");
}

// The file link path is cut by the object modeler's one rule: at ";" only,
// so that a directory holding ":" (as a drive letter does) stays whole, and
// the model search agrees with the link services' search order.
TEST_F(RootContainers, FileLinkPathIsCutAtSemicolonsLikeTheLinkServices) {
  const std::string colon = PathOf("c:linked");
  std::filesystem::create_directories(colon);
  std::filesystem::create_directories(_folder / "plain");
  Touch(colon + "/colon.model");
  Touch(PathOf("plain/plain.model"));
  // The doubled ";" makes an empty entry, which must not count as a folder: two are expected, in
  // the order written.
  SetFileLinkPath(colon + ";;" + PathOf("plain"));
  EXPECT_EQ(ZYLGetFileLinkPathFolders(), (std::vector<std::string>{colon, PathOf("plain")}));
  std::string directory;
  ZYLMOSearchMemberInFileLinkPath("colon.model", directory);
  EXPECT_EQ(directory, colon);
  ZYLMOSearchMemberInFileLinkPath("plain.model", directory);
  EXPECT_EQ(directory, PathOf("plain"));
  std::string origin;
  // The folder "elsewhere" is not created, so the file can be found only through the link path, by
  // its last name part.
  EXPECT_GT(ZYLMOGetModelOrigin((PathOf("elsewhere") + "/colon.model").c_str(), origin, ZYLMOGivenPathThenLinkPath), 0);
  EXPECT_EQ(origin, colon + "/colon.model");
  // The link services find the same file through the same folders.
  ZYLUnicodeString found;
  int located = 0;
  StorageToSearchOrder(ZYLUnicodeString((PathOf("elsewhere") + "/colon.model").c_str()), found, located);
  EXPECT_EQ(located, 1);
  EXPECT_EQ(found.Std(), colon + "/colon.model");
}

TEST_F(RootContainers, CallerBuffersAreWrittenOnlyWhenTheTextFits) {
  const std::string name = "ISTO:0123456789";
  // The name has 15 characters, so 16 bytes hold it with its ending null and the answer is 15.
  char exact[16];
  EXPECT_EQ(ZYLMOGetModelOrigin(name.c_str(), exact, sizeof exact, ZYLMOGivenPathIfExists), 15);
  EXPECT_STREQ(exact, name.c_str());
  // One byte too few for the ending null. The buffer is filled with "x" first, so a null in its
  // first byte can only come from the call, which answers 0 and empties the text.
  char small[15];
  std::memset(small, 'x', sizeof small);
  EXPECT_EQ(ZYLMOGetModelOrigin(name.c_str(), small, sizeof small, ZYLMOGivenPathIfExists), 0);
  EXPECT_EQ(small[0], '\0');

  EXPECT_EQ(substitute_special_characters("a b c"), "a\xB1" "b\xB1" "c");
  // Five characters and the ending null fill the six bytes exactly, and success is answered by 0.
  char room[6];
  EXPECT_EQ(substitute_special_characters("a b c", room, sizeof room), 0);
  EXPECT_STREQ(room, "a\xB1" "b\xB1" "c");
  // One byte too few here answers -1 and leaves the caller's text as it was, unlike
  // ZYLMOGetModelOrigin, which empties the buffer.
  char tight[5] = {'k', 'e', 'p', 't', '\0'};
  EXPECT_EQ(substitute_special_characters("a b c", tight, sizeof tight), -1);
  EXPECT_STREQ(tight, "kept");
}

TEST_F(RootContainers, CreateMakesOneRootWithCompoundAndRestoresTheCurrentDocument) {
  ZYLDocument* other = ZYLDocument::Create("TestMODoc", "");
  ZYLDocument* document = ZYLDocument::Create("TestMODoc", "");
  // A document other than the target is made current, so that the test notices if the creation
  // leaves its own document behind as the current one.
  ZYLSession::SetCurrentDoc(other);
  ZYLBaseUnknown_var root(ZYLMOCreateRootContainer(document, "TestRootCont", "ZYLIContainer", ""), ZYLAdopt);
  ASSERT_TRUE(root);
  EXPECT_EQ(ZYLSession::GetCurrentDoc(), other);
  EXPECT_EQ(ZYLDocument::GetDocumentOfContainer(root), document);
  ZYLIContainer_var compound = FindCompoundContainer(document);
  ASSERT_TRUE(compound);
  EXPECT_TRUE(compound->GetImpl(0)->IsAKindOf(ZYLMOCompoundContType));
  // The compound container sits directly under the root in the model tree.
  EXPECT_EQ(GetZYLMOEntity(compound)->GetContainer(), GetZYLMOEntity(root));

  // A second call answers the same root.
  ZYLBaseUnknown_var again(ZYLMOCreateRootContainer(document, "TestRootCont", "ZYLIContainer", ""), ZYLAdopt);
  ASSERT_TRUE(again);
  // The implementations are compared, not the two interface handles, to prove that the object
  // behind them is the same.
  EXPECT_EQ(again->GetImpl(0), root->GetImpl(0));
  EXPECT_EQ(document->ListContainer().Size(), 1);

  // A failed creation restores the current document too.
  ZYLDocument* empty = ZYLDocument::Create("TestMODoc", "");
  // The unknown super type makes the creation fail; the document must then be left without a
  // compound container as well.
  EXPECT_EQ(ZYLMOCreateRootContainer(empty, "TestRootCont", "ZYLIContainer", "NoSuchSuperType"), nullptr);
  EXPECT_EQ(ZYLSession::GetCurrentDoc(), other);
  EXPECT_FALSE(FindCompoundContainer(empty));
}

// A "<ZYLNGX>" prefix is taken off before the file is read. A name starting with "1", another
// bracketed prefix or an empty name answers null without leaving an error in the session.
TEST_F(RootContainers, LoadFiltersNamesAndReadsTheModelOfTheOrigin) {
  ReadingPlugIn plugIn;
  Touch(PathOf("part.model"));
  struct Case {
    std::string name;
    bool read;  // the model is read from the file
  } cases[] = {
      {"<ZYLNGX>" + PathOf("part.model"), true},
      {PathOf("part.model"), true},
      {"1" + PathOf("part.model"), false},
      {"<OTHER>" + PathOf("part.model"), false},
      {"", false},
  };
  for (const Case& c : cases) {
    plugIn._names.clear();
    ClearError();
    // Without this the second readable case would find the model loaded by the first, and no read
    // would be recorded.
    ZYLMOModel::DeleteAll();
    ZYLDocument* document = ZYLDocument::Create("TestMODoc", "");
    ZYLBaseUnknown_var root(ZYLMOLoadRootContainer(document, c.name.c_str(), 0, "ZYLIContainer"), ZYLAdopt);
    EXPECT_EQ(bool(root), c.read) << c.name;
    EXPECT_EQ(LastError().first, 0u) << c.name;
    if (!c.read) continue;
    ASSERT_EQ(plugIn._names.size(), 1u);
    EXPECT_EQ(plugIn._names[0], PathOf("part.model"));
    EXPECT_EQ(ZYLDocument::GetDocumentOfContainer(root), document);
    // Loaded once: a second document finds the model among those loaded.
    ZYLDocument* second = ZYLDocument::Create("TestMODoc", "");
    ZYLBaseUnknown_var same(ZYLMOLoadRootContainer(second, PathOf("part.model").c_str(), 0, "ZYLIContainer"),
                            ZYLAdopt);
    // Still one read after the second load: the model was found by its origin, and both documents
    // share the same root object.
    EXPECT_EQ(plugIn._names.size(), 1u);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->GetImpl(0), root->GetImpl(0));
  }
}

// When a model names a master record, the load answers that entity instead of the root container.
TEST_F(RootContainers, LoadTakesTheMasterRecordWhenTheModelHasOne) {
  ReadingPlugIn plugIn;
  plugIn._withMaster = true;
  Touch(PathOf("part.model"));
  ZYLDocument* document = ZYLDocument::Create("TestMODoc", "");
  ZYLBaseUnknown_var root(ZYLMOLoadRootContainer(document, PathOf("part.model").c_str(), 0, "ZYLIContainer"),
                          ZYLAdopt);
  ASSERT_TRUE(root);
  ZYLMOEntity* entity = GetZYLMOEntity(root);
  EXPECT_EQ(entity->GetJele(), entity->IsOfModel()->GetMasterRecord());
}

// Read errors 286, 206 and 927 keep their number, while 5 is turned into 1127. A name whose origin
// cannot be read gives 6077.
TEST_F(RootContainers, LoadFailuresLeaveTheirErrorInTheSession) {
  ReadingPlugIn plugIn;
  Touch(PathOf("part.model"));
  struct Case {
    std::string name;
    int readError;
    uint32_t number;
    std::string key;
  } cases[] = {
      {PathOf("part.model"), 286, 286, "ERR_0286"},
      {PathOf("part.model"), 206, 206, "ERR_0206"},
      {PathOf("part.model"), 927, 927, "ERR_0927"},
      {PathOf("part.model"), 5, 1127, "ERR_1127"},
      {PathOf("absent.model"), 0, 6077, "ERR_6077"},
      {"DBMS:" + kDbmsKey, 0, 6077, "ERR_6077"},
      {"DBMS:" + kDbmsKey + "#", 0, 6077, "ERR_6077"},
      {"ISTO:store/model", 0, 6077, "ERR_6077"},
      {"http://host/model", 0, 6077, "ERR_6077"},
  };
  for (const Case& c : cases) {
    ClearError();
    plugIn._error = c.readError;
    plugIn._names.clear();
    ZYLDocument* document = ZYLDocument::Create("TestMODoc", "");
    EXPECT_EQ(ZYLMOLoadRootContainer(document, c.name.c_str(), 0, "ZYLIContainer"), nullptr) << c.name;
    EXPECT_EQ(LastError(), std::make_pair(c.number, c.key)) << c.name;
    // A failed load must not leave a half-made container in the document.
    EXPECT_EQ(document->ListContainer().Size(), 0) << c.name;
    // Origins out of reach are never handed to the store.
    if (c.number == 6077) {
      // The list was cleared for this case, so an empty one proves that the failure came before
      // the plug-in was asked.
      EXPECT_TRUE(plugIn._names.empty()) << c.name;
    }
  }
}

TEST_F(RootContainers, BindInterfaceByRecordNumber) {
  ZYLMOPlug* root = NewRoot();
  ZYLMOPlug* child = NewChild(root);
  ZYLMOEntity* entity = child->GetEntity();
  // The binding takes its model as an integer, which holds the address of the model.
  const auto model = reinterpret_cast<uintptr_t>(entity->IsOfModel());
  ZYLBaseUnknown_var bound(ZYLMOBindInterface(entity->GetJele(), "ZYLIContainer", model), ZYLAdopt);
  ASSERT_TRUE(bound);
  EXPECT_EQ(bound->GetImpl(0), child);
  // A number that is no model: the current model is used.
  entity->IsOfModel()->MakeCurrent();
  // This call names the interface by its identifier instead of by text; both forms must lead to
  // the same plug.
  ZYLBaseUnknown_var current(ZYLMOBindInterface(entity->GetJele(), IID_ZYLIContainer, 12345), ZYLAdopt);
  ASSERT_TRUE(current);
  EXPECT_EQ(current->GetImpl(0), child);
  // The object itself, by the name of the base of every object.
  ZYLBaseUnknown_var object(ZYLMOBindInterface(entity->GetJele(), "ZYLBaseUnknown", model), ZYLAdopt);
  ASSERT_TRUE(object);
  // Compared without GetImpl, since the handle itself must be the plug.
  EXPECT_EQ(object.Get(), child);
  // A record number that no entity has and an interface that is not known both answer null.
  EXPECT_EQ(ZYLMOBindInterface(9999, "ZYLIContainer", model), nullptr);
  EXPECT_EQ(ZYLMOBindInterface(entity->GetJele(), "ZYLNoSuchInterface", model), nullptr);
}
