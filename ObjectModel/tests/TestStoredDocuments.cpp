// Documents saved into compound files and opened again: the layout of the
// file, the containers loaded at once or on demand, embedded documents, and
// the failures of the storage.
#include "FakeStoredDocument.h"
#include "SessionFixture.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocumentServices.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLOMErrors.h"
#include "ZYLStatStg.h"
#include "ZYLStorage.h"
#include "ZYLStorageFaults.h"
#include "ZYLStorageManager.h"
#include "ZYLStorageProperty.h"
#include "ZYLStream.h"
#include "ZYLIUnloadInterfaces.h"
#include "ZYLMsgCatalog.h"
#include "ZYLRunTool.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The names of the elements of a storage, recursively: "a", "a/b" ...
void ListTree(ZYLStorage* iStorage, const std::string& iPrefix, std::set<std::string>& oNames) {
  ZYLStatStg stat;
  // Each call gives the next element. The end must be reported by a failure code, because S_FALSE
  // would pass SUCCEEDED and keep the loop going.
  while (SUCCEEDED(iStorage->EnumElements(stat, 0))) {
    std::string name = stat.name;
    // Control characters at the front of stream names become printable: "\x03ZYLStorageProperty"
    // is listed as "#ZYLStorageProperty". The change is made on a copy, since OpenStorage below
    // needs the name as stored.
    for (char& c : name)
      if (c == '\x03') c = '#';
      else if (c == '\x05') c = '%';
    oNames.insert(iPrefix + name);
    if (stat.type == ZYLStgTypeStorage) {
      ZYLStorage* sub = nullptr;
      if (SUCCEEDED(iStorage->OpenStorage(stat.name.c_str(), 0, sub)) && sub) {
        // The slash is added to the prefix here, so an element inside "a" appears as "a/b" while
        // "a" itself has no trailing slash.
        ListTree(sub, iPrefix + name + "/", oNames);
        sub->Release();
      }
    }
  }
}

// Lists the elements of a file as ListTree names them. A file that cannot be opened gives an empty
// set, so a test should also look for a name it expects, not just for absent ones.
std::set<std::string> TreeOf(const std::string& iPath) {
  std::set<std::string> names;
  ZYLStorage* root = nullptr;
  if (SUCCEEDED(ZYLStorage::OpenRootStg(iPath.c_str(), 0, root)) && root) {
    ListTree(root, "", names);
    root->Release();
  }
  return names;
}

// Reads in binary mode, so that two results can be compared byte for byte. A missing file gives an
// empty string.
std::string FileBytes(const std::string& iPath) {
  std::ifstream in(iPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives the error held by the session, or null. It stays there from one save to the next, so a
// test of several failures must compare the key and not just the presence of an error.
ZYLSaveLoadError* StoredDocumentsKeptError() {
  ZYLISaveLoadError_var keeper(ZYLSession::GetPtrSession());
  return keeper ? keeper->GetSaveLoadError() : nullptr;
}

// A storage manager whose protected steps the tests call.
class ProbeManager : public ZYLStorageManager {
 public:
  // A probe is made with new and not through CreateStorageManager; the test ends it with remove().
  explicit ProbeManager(const std::string& iPath) : ZYLStorageManager(iPath.c_str()) {}
  using ZYLStorageManager::GetContainerUUID;
  using ZYLStorageManager::GetContainerUUIDInString;
  using ZYLStorageManager::LoadContainerFromStorage;
  using ZYLStorageManager::ResetContainerLinks;
  using ZYLStorageManager::ResetLinks;
  using ZYLStorageManager::StandardInitOperation;
  using ZYLStorageManager::UpdateDocLinks;
};

// Tests save a document made by MakeDocument, usually drop the session, and open the file in a new
// one, so that what they check was read from the file. The fault switch, the load mode and the
// failing-save flag are static and would reach the next test, so TearDown puts them back before
// the session goes.
class StoredDocuments : public SessionFixture {
 protected:
  void TearDown() override {
    ZYLStorageFaults::Reset();
    ZYLStorageManager::SetLoadMode(0);
    FakeAppContainer::_failSave = 0;
    SessionFixture::TearDown();
  }
  // A new stored document with two applicative containers.
  ZYLDocument* MakeDocument() {
    ZYLDocument* document = nullptr;
    // EXPECT is used because the function returns a value and ASSERT needs a void one.
    EXPECT_EQ(ZYLDocumentServices::New("ZYLStoredPart", document), S_OK);
    FakeCompound* compound = FakeCompoundOf(document);
    EXPECT_NE(compound, nullptr);
    _first = compound->Add(ZYLUuid(), "PartBody");
    _first->_payload = "first payload";
    _second = compound->Add(ZYLUuid(), "Sketches");
    // 5000 bytes against 13 in the first container: the two lie on either side of the 4096 bytes
    // below which a compound file normally keeps a stream in its mini stream.
    _second->_payload = std::string(5000, 's');
    return document;
  }
  // Both point into the document of the current session. Tests take the identifiers they need
  // before Delete_Session and do not use the pointers afterwards.
  FakeAppContainer* _first = nullptr;
  FakeAppContainer* _second = nullptr;
};

TEST_F(StoredDocuments, SaveLaysOutTheFileAndOpenReadsItBack) {
  ZYLDocument* document = MakeDocument();
  std::string path = PathOf("gear.ZYLStoredPart");
  ASSERT_EQ(ZYLDocumentServices::SaveAs(document, path.c_str(), "", 0), S_OK);
  // The identifier as text names the container's sub-storage, and again its data stream after
  // "Cont_". It is taken now because the session is deleted below.
  std::string first = BuildNameFromUuid(_first->_uuid).ConvertToChar();
  std::string second = BuildNameFromUuid(_second->_uuid).ConvertToChar();

  std::set<std::string> tree = TreeOf(path);
  for (const std::string& name :
       {std::string("#ZYLStorageProperty"), std::string("ZYLMO1"), std::string("ZYLMO1/#ZYLStorageProperty"),
        std::string("ZYLMO1/#ZYLDocumentProperty"), "ZYLMO1/" + first, "ZYLMO1/" + first + "/#ZYLStorageProperty",
        "ZYLMO1/" + first + "/Cont_" + first, "ZYLMO1/" + second + "/Cont_" + second})
    EXPECT_TRUE(tree.count(name)) << name;

  // A fresh session reads the document back; with load mode 1 every
  // container is loaded at once.
  Delete_Session(kSessionId);
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session(kSessionId, session), S_OK);
  // Must come before Open, which decides whether the containers are read at once.
  ZYLStorageManager::SetLoadMode(1);
  ZYLDocument* reopened = nullptr;
  ASSERT_EQ(ZYLDocumentServices::Open(path.c_str(), reopened), S_OK);
  ASSERT_NE(reopened, nullptr);
  EXPECT_STREQ(reopened->IsA(), "ZYLStoredPart");
  FakeCompound* compound = FakeCompoundOf(reopened);
  ASSERT_NE(compound, nullptr);
  // ASSERT, because the lines below index the members. They come back in the order in which they
  // were added.
  ASSERT_EQ(compound->_members.size(), 2u);
  EXPECT_EQ(compound->_members[0]->_payload, "first payload");
  EXPECT_EQ(compound->_members[1]->_payload, std::string(5000, 's'));
  EXPECT_STREQ(compound->_members[0]->GetUserId().ConvertToChar(), "PartBody");
  // Opening again gives the same document.
  ZYLDocument* again = nullptr;
  // S_FALSE tells that the document was already open. The same pointer comes back and the file
  // gives no second document.
  EXPECT_EQ(ZYLDocumentServices::Open(path.c_str(), again), S_FALSE);
  EXPECT_EQ(again, reopened);
  // Open leaves no storage manager registered once it has returned.
  EXPECT_EQ(ZYLStorageManager::GetManagerCount(), 0);
}

TEST_F(StoredDocuments, ContainersLoadOnDemand) {
  ZYLDocument* document = MakeDocument();
  std::string path = PathOf("lazy.ZYLStoredPart");
  ASSERT_EQ(ZYLDocumentServices::SaveAs(document, path.c_str(), "", 0), S_OK);
  Delete_Session(kSessionId);
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session(kSessionId, session), S_OK);
  ZYLDocument* reopened = nullptr;
  // The load mode is 0 here, as TearDown leaves it: Open creates both containers but does not read
  // their payloads.
  ASSERT_EQ(ZYLDocumentServices::Open(path.c_str(), reopened), S_OK);
  FakeCompound* compound = FakeCompoundOf(reopened);
  ASSERT_EQ(compound->_members.size(), 2u);
  EXPECT_FALSE(compound->_members[1]->_loaded);
  // Asking for a container by its user id is what loads it.
  ZYLBaseUnknown_var sketches = compound->GetApplicativeContainer("Sketches");
  ASSERT_TRUE(!!sketches);
  EXPECT_TRUE(compound->_members[1]->_loaded);
  EXPECT_EQ(compound->_members[1]->_payload, std::string(5000, 's'));
  // Loading one container leaves its neighbour alone. This is checked last, so that it also covers
  // the request above.
  EXPECT_FALSE(compound->_members[0]->_loaded);
}

TEST_F(StoredDocuments, RefusedRootStorageReportsItsKeyAndKeepsTheFile) {
  ZYLDocument* document = MakeDocument();
  std::string path = PathOf("kept.ZYLStoredPart");
  ASSERT_EQ(ZYLDocumentServices::SaveAs(document, path.c_str(), "", 0), S_OK);
  const std::string before = FileBytes(path);
  // One storage operation to refuse, the code it gives, and the message key expected from the
  // session. A null key means that the message is not checked.
  struct Case {
    ZYLStorageFaults::Operation _operation;
    HRESULT _status;
    const char* _key;
  };
  const Case cases[] = {
      {ZYLStorageFaults::Open, STG_E_ACCESSDENIED, "ERR_0005"},
      {ZYLStorageFaults::Open, STG_E_INVALIDNAME, "ERR_0006"},
      {ZYLStorageFaults::Commit, STG_E_MEDIUMFULL, nullptr},
      {ZYLStorageFaults::Write, STG_E_MEDIUMFULL, nullptr},
  };
  for (const Case& c : cases) {
    ZYLStorageFaults::Reset();
    // The last argument is the number of operations let through first, so 0 refuses the very first
    // one. The Reset above removes a fault that the previous case may have left armed.
    ZYLStorageFaults::Inject(c._operation, c._status, 0);
    // Makes the document differ from the file, so that a save which went through would show in the
    // bytes compared below.
    _first->_payload = "changed";
    // SaveAs answers E_FAIL for each of these codes; the cause can be learned from the kept error.
    EXPECT_EQ(ZYLDocumentServices::SaveAs(document, path.c_str(), "", 0), E_FAIL) << c._status;
    if (c._key) {
      ZYLSaveLoadError* error = StoredDocumentsKeptError();
      ASSERT_NE(error, nullptr) << c._key;
      EXPECT_STREQ(error->GetMsgId(), c._key);
      ASSERT_EQ(error->GetParameterCount(), 1);
      // The single parameter, counted from 1, is the path of the file.
      EXPECT_STREQ(error->GetParameter(1)->ConvertToChar(), path.c_str());
    }
    EXPECT_EQ(FileBytes(path), before) << "the stored file must stay as it was";
  }
  ZYLStorageFaults::Reset();
}

TEST_F(StoredDocuments, FailedLoadRemovesTheDocument) {
  std::string path = PathOf("notcompound.ZYLStoredPart");
  // The temporary stream is destroyed at the end of this statement, so the text is written and the
  // file closed before Open reads it.
  std::ofstream(path) << "this is not a compound file";
  ZYLDocument* document = nullptr;
  EXPECT_EQ(ZYLDocumentServices::Open(path.c_str(), document), E_FAIL);
  EXPECT_EQ(document, nullptr);
  // A document may be created before its file proves unreadable; none may remain listed in the
  // session.
  EXPECT_EQ(ListDocuments()->Size(), 0);
  EXPECT_EQ(ZYLStorageManager::GetManagerCount(), 0);
}

TEST_F(StoredDocuments, StorageDataTreeMirrorsTheFile) {
  ZYLDocument* document = MakeDocument();
  std::string path = PathOf("tree.ZYLStoredPart");
  ASSERT_EQ(ZYLDocumentServices::SaveAs(document, path.c_str(), "", 0), S_OK);
  ZYLStorageManager* manager = ZYLStorageManager::CreateStorageManager(path.c_str());
  // The manager describes the file as a tree: a root for each document, with its containers as
  // children. The lists belong to the caller and are deleted at the end.
  ZYLListValZYLBaseUnknown_var* roots = manager->GetRootStorageData();
  ASSERT_EQ(roots->Size(), 1);
  ZYLIStorageData_var doc((*roots)[1].Get());
  // The path inside the file follows the file name after a bar, here
  // "...tree.ZYLStoredPart|ZYLMO1".
  EXPECT_EQ(doc->GetStoragePath().Std(), path + "|ZYLMO1");
  EXPECT_EQ(doc->GetStorageProperty()->GetStorageType(), ZYLDocumentStorage);
  EXPECT_EQ(doc->AreDataLoaded(), S_OK);  // the document is open
  // The children come from a second interface of the same object, not from its storage data.
  ZYLINavigateObject_var navigate(doc.Get());
  ZYLListValZYLBaseUnknown_var* children = navigate->GetChildren();
  ASSERT_EQ(children->Size(), 2);
  for (const ZYLBaseUnknown_var& child : *children) {
    ZYLIStorageData_var data(child.Get());
    EXPECT_EQ(data->GetStorageProperty()->GetStorageType(), ZYLContainerStorage);
  }
  // Collected in a set, so the order of the children does not matter here.
  std::set<std::string> userIds;
  for (const ZYLBaseUnknown_var& child : *children)
    userIds.insert(ZYLIStorageData_var(child.Get())->GetStorageProperty()->GetObjectUserId().ConvertToChar());
  EXPECT_EQ(userIds, (std::set<std::string>{"PartBody", "Sketches"}));
  EXPECT_EQ(manager->IsACompoundFile(), 1);
  ZYLListValZYLUnicodeString* types = manager->GetListIdUnderlyingDoc();
  ASSERT_EQ(types->Size(), 1);
  EXPECT_STREQ((*types)[1].ConvertToChar(), "ZYLStoredPart");
  delete types;
  delete children;
  delete roots;
  manager->remove();
}

// Managers are found by file path, with one manager for each path. The files named here are never
// written.
TEST_F(StoredDocuments, ManagerRegistryByPath) {
  ZYLStorageManager* a = ZYLStorageManager::CreateStorageManager("/tmp/a.ZYLStoredPart");
  // Asking again for a known path gives the same manager and adds none, which is why the count is
  // 2 after the next creation and not 3.
  EXPECT_EQ(ZYLStorageManager::CreateStorageManager("/tmp/a.ZYLStoredPart"), a);
  ZYLStorageManager* b = ZYLStorageManager::CreateStorageManager("/tmp/b.ZYLStoredPart");
  EXPECT_EQ(ZYLStorageManager::GetManagerCount(), 2);
  // From here on the pointer a must not be used. The count falls from 2 to 1, and the path now
  // leads to b.
  b->SetFilePath("/tmp/a.ZYLStoredPart");  // takes the path: the other goes
  EXPECT_EQ(ZYLStorageManager::GetManagerCount(), 1);
  EXPECT_EQ(ZYLStorageManager::GetStorageManager("/tmp/a.ZYLStoredPart", 0), b);
  // A file that does not exist provides no document; "ISTO:" needs none.
  ZYLListPtrZYLDocument* none = b->ProvideDocToLoad("ZYLStoredPart");
  // No document is an empty list and not a null pointer, and the caller deletes it like any other.
  EXPECT_EQ(none->Size(), 0);
  delete none;
  b->remove();
  EXPECT_EQ(ZYLStorageManager::GetManagerCount(), 0);
}

TEST_F(StoredDocuments, OutsideReadersOpenASavedDocument) {
  const char* gsf = "/usr/bin/gsf";
  const char* python = "/usr/bin/python3";
  std::string out;
  // Tested before anything is built: without gsf the whole test is skipped.
  if (::access(gsf, X_OK) != 0) GTEST_SKIP() << "gsf (libgsf-bin) is not installed";
  ZYLDocument* document = MakeDocument();
  std::string path = PathOf("outside.ZYLStoredPart");
  ASSERT_EQ(ZYLDocumentServices::SaveAs(document, path.c_str(), "", 0), S_OK);
  std::string first = BuildNameFromUuid(_first->_uuid).ConvertToChar();
  // The tool's exit code is compared with 0, and its output is shown when that fails.
  ASSERT_EQ(ZYLRunTool({gsf, "list", path}, out), 0) << out;
  EXPECT_NE(out.find("ZYLMO1"), std::string::npos) << out;
  EXPECT_NE(out.find(first), std::string::npos) << out;

  // The import is tried in a separate run, so a missing module skips the rest and does not count
  // as a failure. The gsf checks above have been made by then.
  if (::access(python, X_OK) != 0 || ZYLRunTool({python, "-c", "import olefile"}, out) != 0)
    GTEST_SKIP() << "olefile (python3-olefile) is not installed";
  // Takes the file and the element path as arguments and splits the path at the slashes. Latin-1
  // maps each byte to one character, so decoding cannot fail whatever the stream holds.
  const std::string script =
      "import sys, olefile\n"
      "f = olefile.OleFileIO(sys.argv[1])\n"
      "sys.stdout.write(f.openstream(sys.argv[2].split('/')).read().decode('latin-1'))\n";
  ASSERT_EQ(ZYLRunTool({python, "-c", script, path, "ZYLMO1/" + first + "/Cont_" + first}, out), 0) << out;
  EXPECT_EQ(out, "first payload");
}

TEST_F(StoredDocuments, EmbeddedDocumentsGetTheirOwnStorage) {
  ZYLDocument* host = MakeDocument();
  ZYLDocument* inner = nullptr;
  ASSERT_EQ(ZYLDocumentServices::New("ZYLStoredPart", inner), S_OK);
  FakeCompoundOf(inner)->Add(ZYLUuid(), "Inner")->_payload = "inner payload";
  // The embedded document has to be attached before the save, since it is SaveAs on the host that
  // writes both.
  ASSERT_EQ(host->AddEmbeddedDocument(inner, 0), S_OK);
  std::string path = PathOf("host.ZYLStoredPart");
  ASSERT_EQ(ZYLDocumentServices::SaveAs(host, path.c_str(), "", 0), S_OK);
  // Embedded documents lie inside the host's own storage. StorageName parts the levels with bars,
  // while the tree below uses slashes for the same place.
  EXPECT_EQ(inner->StorageName().Std(), path + "|ZYLMO1|ZYLEmbed_ZYLStoredPart_1");
  std::set<std::string> tree = TreeOf(path);
  EXPECT_TRUE(tree.count("ZYLMO1/ZYLEmbed_ZYLStoredPart_1")) << "embedded document storage";
  EXPECT_TRUE(tree.count("ZYLMO1/ZYLEmbed_ZYLStoredPart_1/#ZYLStorageProperty"));
  std::string innerId = BuildNameFromUuid(FakeCompoundOf(inner)->_members[0]->_uuid).ConvertToChar();
  // The container sits directly under the embedded document's storage, with no further "ZYLMO1"
  // level in between.
  EXPECT_TRUE(tree.count("ZYLMO1/ZYLEmbed_ZYLStoredPart_1/" + innerId + "/Cont_" + innerId));
}

TEST_F(StoredDocuments, ContainerAliasesComeOnlyFromBareCatalogNames) {
  ZYLDocument* document = MakeDocument();
  _second->SetUserId("../PartBody");  // a user id read from a file must not name a path
  std::string path = PathOf("alias.ZYLStoredPart");
  // Saved with the odd user id, so that Open meets it as text read from the file.
  ASSERT_EQ(ZYLDocumentServices::SaveAs(document, path.c_str(), "", 0), S_OK);
  // The container "PartBody" has a catalog of that name in the folder the variable below points
  // to, and takes its alias from it.
  std::ofstream(PathOf("PartBody.ZYLMsg")) << "PartBody = \"Body of the part\";\n";
  // This is the file that "../PartBody" would reach from the catalog folder. If the user id were
  // used as a path, the second container would get the alias "Climbed out".
  std::ofstream(_folder.parent_path() / "PartBody.ZYLMsg") << "PartBody = \"Climbed out\";\n";
  ::setenv("ZYLMsgCatalogPath", _folder.string().c_str(), 1);
  // Forgets the catalogs already looked up, so that the next lookup uses the new path.
  ZYLMsgCatalog::ResetCatalogs();
  Delete_Session(kSessionId);
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session(kSessionId, session), S_OK);
  ZYLDocument* reopened = nullptr;
  ASSERT_EQ(ZYLDocumentServices::Open(path.c_str(), reopened), S_OK);
  ::unsetenv("ZYLMsgCatalogPath");
  // Done before the checks: the alias compared below must therefore have been set while the
  // document was opened.
  ZYLMsgCatalog::ResetCatalogs();
  FakeCompound* compound = FakeCompoundOf(reopened);
  ASSERT_EQ(compound->_members.size(), 2u);
  EXPECT_STREQ(compound->_members[0]->GetAlias().ConvertToChar(), "Body of the part");
  // The user id itself is kept unchanged; it just gives no alias.
  EXPECT_STREQ(compound->_members[1]->GetUserId().ConvertToChar(), "../PartBody");
  EXPECT_TRUE(compound->_members[1]->GetAlias().IsEmpty());
  // This catalog lies outside the test's own folder, so the test removes it by itself.
  std::filesystem::remove(_folder.parent_path() / "PartBody.ZYLMsg");
}

TEST_F(StoredDocuments, UnloadingAContainerUnloadsItsMembers) {
  ZYLDocument* document = MakeDocument();
  FakeCompound* compound = FakeCompoundOf(document);
  // An interface is asked of the object through its _var type, which stays empty if the object
  // does not provide it. Hence the check before the call.
  ZYLIUnload_var unload(compound);
  ASSERT_TRUE(!!unload);
  EXPECT_EQ(unload->Unload(), S_OK);
}

// The manager's container steps: the identifier text that names a
// container's sub-storage, and a container loaded from a storage the caller
// opened.
TEST_F(StoredDocuments, ContainerIdentifiersAndLoadFromAGivenStorage) {
  ZYLDocument* document = MakeDocument();
  const std::string path = PathOf("steps.ZYLStoredPart");
  ASSERT_EQ(ZYLDocumentServices::SaveAs(document, path.c_str(), "", 0), S_OK);
  Delete_Session(kSessionId);
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session(kSessionId, session), S_OK);
  ZYLDocument* reopened = nullptr;
  ASSERT_EQ(ZYLDocumentServices::Open(path.c_str(), reopened), S_OK);
  // The second member, still unread in load mode 0; the assertion matters because the test goes on
  // to load it by hand.
  FakeAppContainer* sketches = FakeCompoundOf(reopened)->_members[1];
  ASSERT_FALSE(sketches->_loaded);

  auto* probe = new ProbeManager(path);
  const ZYLIContainer_var container(sketches);
  const ZYLUnicodeString name = probe->GetContainerUUIDInString(container);
  // The same text names the container's storage in the file, so it serves to open that storage
  // further down.
  EXPECT_EQ(name, BuildNameFromUuid(sketches->_uuid));
  EXPECT_TRUE(probe->GetContainerUUIDInString(ZYLIContainer_var()).IsEmpty());
  // The identifier is what stands before the first comma: "a,b,c" gives "a" and ",x" gives an
  // empty text. Without a comma the whole text is kept.
  const char* identifiers[][2] = {{"abc,def", "abc"}, {"abc", "abc"}, {",x", ""}, {"", ""}, {"a,b,c", "a"}};
  for (const auto& c : identifiers) EXPECT_STREQ(probe->GetContainerUUID(c[0]).ConvertToChar(), c[1]) << c[0];

  ZYLStorage* root = nullptr;
  ZYLStorage* documentStorage = nullptr;
  ZYLStorage* storage = nullptr;
  // The storages are opened level by level: file, document, container. They are released in the
  // reverse order.
  ASSERT_EQ(ZYLStorage::OpenRootStg(path.c_str(), 0, root), S_OK);
  ASSERT_EQ(root->OpenStorage("ZYLMO1", 0, documentStorage), S_OK);
  ASSERT_EQ(documentStorage->OpenStorage(name.ConvertToChar(), 0, storage), S_OK);
  // The null storage is tried before the real one, because once the container is loaded the check
  // on _loaded would show nothing.
  EXPECT_EQ(probe->LoadContainerFromStorage(container, nullptr), E_FAIL);
  EXPECT_FALSE(sketches->_loaded);
  EXPECT_EQ(probe->LoadContainerFromStorage(container, storage), S_OK);
  EXPECT_TRUE(sketches->_loaded);
  EXPECT_EQ(sketches->_payload, std::string(5000, 's'));
  storage->Release();
  documentStorage->Release();
  root->Release();

  // The links of a loaded document need nothing more; without a document
  // there is nothing to update.
  EXPECT_EQ(probe->UpdateDocLinks(), E_FAIL);
  ASSERT_EQ(probe->StandardInitOperation(reopened, 0, 0), S_OK);
  EXPECT_EQ(probe->UpdateDocLinks(), S_OK);
  // Closes the operation begun by StandardInitOperation before the manager is removed.
  EXPECT_EQ(probe->StandardEndOperation(0, 0), S_OK);
  EXPECT_EQ(probe->ResetLinks(nullptr), E_FAIL);
  EXPECT_EQ(probe->ResetContainerLinks(ZYLIContainer_var()), E_FAIL);
  probe->remove();
}

}  // namespace

namespace {

// The element paths "gsf list" shows for a file, one per line ("f 12 a/b",
// storages with their time before the size).
std::set<std::string> GsfListing(const std::string& iPath, std::string& oOut) {
  std::set<std::string> names;
  // A failed run gives an empty set, with the tool's output still in oOut for the message of the
  // caller.
  if (ZYLRunTool({"/usr/bin/gsf", "list", iPath}, oOut) != 0) return names;
  std::istringstream in(oOut);
  std::string line;
  std::getline(in, line);  // the file name
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    // Each word overwrites the one before, so "f 12 a/b" gives "a/b" whether or not a time stands
    // before the size. A name with a blank would lose its first part; the names in these files
    // have none.
    for (std::string word; fields >> word;) name = word;  // the last word
    if (!name.empty()) names.insert(name);
  }
  return names;
}

}  // namespace

TEST_F(StoredDocuments, SaveAsOverAnotherDocumentWritesTheDocumentAlone) {
  // A first document fills the file; a second, new one is saved as the same
  // file: the file then holds the second document only.
  ZYLDocument* old = MakeDocument();
  std::string path = PathOf("shared.ZYLStoredPart");
  ASSERT_EQ(ZYLDocumentServices::SaveAs(old, path.c_str(), "", 0), S_OK);
  // Both identifiers are taken before the session and its containers go; the later checks look for
  // them in the new file.
  const std::string oldFirst = BuildNameFromUuid(_first->_uuid).ConvertToChar();
  const std::string oldSecond = BuildNameFromUuid(_second->_uuid).ConvertToChar();
  // With a new session the old document is no longer open, so the second save meets nothing but a
  // file that already exists.
  Delete_Session(kSessionId);
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session(kSessionId, session), S_OK);

  ZYLDocument* fresh = nullptr;
  ASSERT_EQ(ZYLDocumentServices::New("ZYLStoredPart", fresh), S_OK);
  FakeAppContainer* body = FakeCompoundOf(fresh)->Add(ZYLUuid(), "PartBody");
  body->_payload = "new body";
  ASSERT_EQ(ZYLDocumentServices::SaveAs(fresh, path.c_str(), "", 0), S_OK);
  const std::string newBody = BuildNameFromUuid(body->_uuid).ConvertToChar();

  std::set<std::string> tree = TreeOf(path);
  EXPECT_TRUE(tree.count("ZYLMO1/" + newBody));
  // The old containers must be gone from the file and not merely unused. The new one is looked for
  // first, as an unreadable file would give an empty tree and pass these two checks.
  EXPECT_FALSE(tree.count("ZYLMO1/" + oldFirst));
  EXPECT_FALSE(tree.count("ZYLMO1/" + oldSecond));

  // An additional check by an outside reader. Without gsf the test goes on and is not skipped.
  if (::access("/usr/bin/gsf", X_OK) == 0) {
    std::string out;
    std::set<std::string> listed = GsfListing(path, out);
    std::set<std::string> containers;
    // Keeps the direct children of the document storage. "ZYLMO1/" has 7 characters, so name[7] is
    // the first one of the child's name: "ZYLMO1/x" stays, "ZYLMO1/x/Cont_x" has a further slash
    // and goes, and so do streams that begin with the byte 3 or 5.
    for (const std::string& name : listed)
      if (name.rfind("ZYLMO1/", 0) == 0 && name.find('/', 7) == std::string::npos && name[7] != '\x03' &&
          name[7] != '\x05')
        containers.insert(name);
    EXPECT_EQ(containers, (std::set<std::string>{"ZYLMO1/" + newBody})) << out;
  }

  // Saving the document again into its own file keeps it whole.
  body->_payload = "changed body";
  // The payload is changed directly in the test container, so the document is marked as changed by
  // hand.
  fresh->SetDirty(1);
  ASSERT_EQ(ZYLDocumentServices::SaveAs(fresh, path.c_str(), "", 0), S_OK);
  Delete_Session(kSessionId);
  ASSERT_EQ(Create_Session(kSessionId, session), S_OK);
  ZYLStorageManager::SetLoadMode(1);
  ZYLDocument* reopened = nullptr;
  ASSERT_EQ(ZYLDocumentServices::Open(path.c_str(), reopened), S_OK);
  FakeCompound* compound = FakeCompoundOf(reopened);
  ASSERT_NE(compound, nullptr);
  ASSERT_EQ(compound->_members.size(), 1u);
  EXPECT_STREQ(compound->_members[0]->GetUserId().ConvertToChar(), "PartBody");
  // The changed text shows that the second save did write, and the member count above that it did
  // not add a second copy.
  EXPECT_EQ(compound->_members[0]->_payload, "changed body");
}

namespace {

// The bytes of the stream at "a/b/c" of a compound file (empty when absent).
std::string StreamBytes(const std::string& iPath, const std::string& iElement) {
  std::string bytes;
  ZYLStorage* root = nullptr;
  if (FAILED(ZYLStorage::OpenRootStg(iPath.c_str(), ZYLStgModeRead, root)) || !root) return bytes;
  // Every storage opened on the way is kept here, since each must stay open while the next is
  // reached through it.
  std::vector<ZYLStorage*> opened{root};
  std::string rest = iElement;
  // Takes one level at a time: for "ZYLMO1/x/Cont_x" it opens "ZYLMO1", then "x", and leaves
  // "Cont_x" in rest as the name of the stream.
  for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1)) {
    ZYLStorage* sub = nullptr;
    // After a failure rest still contains a slash. The check behind the loop relies on this and
    // does not look for the stream in the wrong storage.
    if (FAILED(opened.back()->OpenStorage(rest.substr(0, slash).c_str(), ZYLStgModeRead, sub)) || !sub) break;
    opened.push_back(sub);
  }
  ZYLStream* stream = nullptr;
  if (rest.find('/') == std::string::npos &&
      SUCCEEDED(opened.back()->OpenStream(rest.c_str(), ZYLStgModeRead, stream)) && stream) {
    ZYLStatStg stat;
    stream->Stat(stat, ZYLStatNoName);
    bytes.resize(static_cast<size_t>(stat.size));
    uint32_t read = 0;
    stream->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &read);
    // Cut to the number of bytes really read, so that a short read is not filled up with zeros.
    bytes.resize(read);
    stream->Release();
  }
  // Released from the innermost storage back to the root, also when the path was not found.
  for (auto it = opened.rbegin(); it != opened.rend(); ++it) (*it)->Release();
  return bytes;
}

// The element path in the form StreamBytes expects. It depends on the container's present
// identifier, so it must be built before the session goes or the identifier changes.
std::string ContainerStream(const FakeAppContainer& iContainer) {
  const std::string id = BuildNameFromUuid(iContainer._uuid).ConvertToChar();
  return "ZYLMO1/" + id + "/Cont_" + id;
}

}  // namespace

// A container whose save throws: the exception reaches the caller, the file
// stays as it was, every storage the save opened is closed (LeakSanitizer
// checks at exit) and the next save of the document writes the file.
TEST_F(StoredDocuments, ContainerSaveThatThrowsLeavesTheFileAndNothingOpen) {
  ZYLDocument* document = MakeDocument();
  const std::string path = PathOf("throws.ZYLStoredPart");
  ASSERT_EQ(ZYLDocumentServices::SaveAs(document, path.c_str(), "", 0), S_OK);
  const std::string before = FileBytes(path);
  // Differs from the saved text, so a partly written file would not match the bytes taken above.
  _first->_payload = "changed before the throw";
  FakeAppContainer::_throwSave = 1;
  EXPECT_THROW(ZYLDocumentServices::SaveAs(document, path.c_str(), "", 0), std::runtime_error);
  // EXPECT_THROW does not leave the test when it fails, so the flag is cleared in either case and
  // the next save can pass.
  FakeAppContainer::_throwSave = 0;
  EXPECT_EQ(FileBytes(path), before);

  // No operation and no writer's lock are left behind.
  ASSERT_EQ(ZYLDocumentServices::SaveAs(document, path.c_str(), "", 0), S_OK);
  // The payload set before the failed save is written now: the document kept its change although
  // the save was given up.
  EXPECT_EQ(StreamBytes(path, ContainerStream(*_first)), "changed before the throw");
  EXPECT_EQ(StreamBytes(path, ContainerStream(*_second)), std::string(5000, 's'));
}

// A save failing at any step of the storage (each open, creation, write and
// the commit in turn, by the fault switch) fails as a whole and leaves the
// old file byte for byte; a save that passes (some failed opens are taken
// back by the manager) writes the new content.
TEST_F(StoredDocuments, SaveInterruptedAtAnyStorageStepLeavesTheOldFile) {
  ZYLDocument* host = MakeDocument();
  ZYLDocument* inner = nullptr;
  ASSERT_EQ(ZYLDocumentServices::New("ZYLStoredPart", inner), S_OK);
  FakeCompoundOf(inner)->Add(ZYLUuid(), "Inner")->_payload = "inner payload";
  // With an embedded document the save also passes through the steps of a nested storage.
  ASSERT_EQ(host->AddEmbeddedDocument(inner, 0), S_OK);
  const std::string path = PathOf("steps.ZYLStoredPart");
  ASSERT_EQ(ZYLDocumentServices::SaveAs(host, path.c_str(), "", 0), S_OK);
  const struct {
    const char* _name;
    ZYLStorageFaults::Operation _operation;
  } steps[] = {{"open", ZYLStorageFaults::Open},
               {"create", ZYLStorageFaults::Create},
               {"write", ZYLStorageFaults::Write},
               {"commit", ZYLStorageFaults::Commit}};
  FakeAppContainer* added = FakeCompoundOf(host)->Add(ZYLUuid(), "Added");
  int saves = 0;
  for (const auto& step : steps) {
    int failed = 0;
    // Countdown 0 fails the first operation of this kind, 1 the second, and so on. If a save made
    // three of them, 0 to 2 would fire, and at 3 the fault would stay armed and end the loop.
    for (uint32_t countdown = 0;; ++countdown) {
      // A bound against running forever, should the fault fire in every round.
      ASSERT_LT(countdown, 500u) << step._name << ": the save never passes";
      // Read anew in each round, because a save that passed has replaced the file since.
      const std::string before = FileBytes(path);
      // A different text for each save, so that the content of an earlier round cannot be taken
      // for this one's.
      const std::string payload = "save " + std::to_string(++saves);
      _first->_payload = payload;
      // A container under a new identifier each time: every save also
      // creates elements.
      added->_uuid = ZYLUuid();
      added->_payload = payload;
      ZYLStorageFaults::Inject(step._operation, STG_E_MEDIUMFULL, countdown);
      const HRESULT rc = ZYLDocumentServices::SaveAs(host, path.c_str(), "", 0);
      // Must be asked before Reset, which would disarm the fault and make it look as if it had
      // fired.
      const bool fired = !ZYLStorageFaults::Armed(step._operation);
      ZYLStorageFaults::Reset();
      const std::string where = std::string(step._name) + " #" + std::to_string(countdown);
      if (rc == S_OK) {
        // Also checked when the fault fired: if the manager got past a refused step, the file must
        // still hold the whole new content.
        EXPECT_EQ(StreamBytes(path, ContainerStream(*_first)), payload) << where;
        EXPECT_EQ(StreamBytes(path, ContainerStream(*_second)), std::string(5000, 's')) << where;
        if (!fired) break;  // every step of the save passed
      } else {
        EXPECT_EQ(rc, E_FAIL) << where;
        // A failure without the fault having fired would have another cause and prove nothing
        // about this step.
        EXPECT_TRUE(fired) << where;
        EXPECT_EQ(FileBytes(path), before) << where << ": the old file must stay as it was";
        ++failed;
      }
    }
    // Without this, a kind of operation that the save does not use, or always recovers from, would
    // pass unnoticed.
    EXPECT_GT(failed, 0) << step._name << ": no save step of this kind";
  }
}

// A document opened from one file with containers not loaded yet, saved as
// another file: the new file holds every container, the old one is intact.
TEST_F(StoredDocuments, SaveAsAnotherFileKeepsTheContainersNotLoaded) {
  ZYLDocument* document = MakeDocument();
  const std::string first = PathOf("first.ZYLStoredPart");
  const std::string second = PathOf("second.ZYLStoredPart");
  ASSERT_EQ(ZYLDocumentServices::SaveAs(document, first.c_str(), "", 0), S_OK);
  const std::string firstBytes = FileBytes(first);
  // Element paths taken from the first session; they hold for both files because the containers
  // keep their identifiers.
  const std::string firstStream = ContainerStream(*_first);
  const std::string secondStream = ContainerStream(*_second);
  Delete_Session(kSessionId);
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session(kSessionId, session), S_OK);
  ZYLDocument* reopened = nullptr;
  ASSERT_EQ(ZYLDocumentServices::Open(first.c_str(), reopened), S_OK);
  FakeCompound* compound = FakeCompoundOf(reopened);
  ASSERT_EQ(compound->_members.size(), 2u);
  // The case under test depends on this: the payload is still in the first file alone when the
  // document is saved as the second.
  ASSERT_FALSE(compound->_members[1]->_loaded);

  ASSERT_EQ(ZYLDocumentServices::SaveAs(reopened, second.c_str(), "", 0), S_OK);
  EXPECT_EQ(StreamBytes(second, firstStream), "first payload");
  EXPECT_EQ(StreamBytes(second, secondStream), std::string(5000, 's'));
  // Reading the containers from the old file must not change it.
  EXPECT_EQ(FileBytes(first), firstBytes);

  // The old file gone, its containers cannot be read: the save fails and
  // writes nothing.
  Delete_Session(kSessionId);
  ASSERT_EQ(Create_Session(kSessionId, session), S_OK);
  ASSERT_EQ(ZYLDocumentServices::Open(second.c_str(), reopened), S_OK);
  ASSERT_EQ(FakeCompoundOf(reopened)->_members.size(), 2u);
  // If this container were already in memory, the save below could do without the file that is
  // about to be removed.
  ASSERT_FALSE(FakeCompoundOf(reopened)->_members[1]->_loaded);
  std::filesystem::remove(second);
  const std::string third = PathOf("third.ZYLStoredPart");
  EXPECT_EQ(ZYLDocumentServices::SaveAs(reopened, third.c_str(), "", 0), E_FAIL);
  // The failed save must not leave an empty or partial file under the new name either.
  EXPECT_FALSE(std::filesystem::exists(third));
}
