// Document path services: storage names and chains over real compound
// files, relative and absolute paths, pointed files, containers and the
// pointing-document test of removals.
#include "SessionFixture.h"
#include "WQXDocPathServices.h"
#include "ZYLBinaryNames.h"
#include "ZYLDictionary.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLNameServices.h"
#include "ZYLStorage.h"
#include "ZYLStorageFaults.h"
#include "ZYLStream.h"
#include "ZYLUuid.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Copies the list into standard strings, so that a whole list can be compared in one expectation
// and printed when it fails.
std::vector<std::string> Texts(const ZYLListValZYLUnicodeString& iList) {
  std::vector<std::string> texts;
  for (const ZYLUnicodeString& s : iList) texts.push_back(s.Std());
  return texts;
}

}  // namespace

// A container of the tests: lists the containers given to it.
class PathTestContainer : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // Plain pointers without a reference of their own; the test that fills them keeps the members
  // alive and releases them.
  std::vector<ZYLBaseUnknown*> _members;
  // Takes a reference on each member before handing it over, so the new sequence does not lean on
  // the uncounted pointers above. The type argument is ignored, and a null member would crash.
  _SEQUENCE_ZYLBaseUnknown_ptr* ListMembers(const char*) {
    auto* members = new _SEQUENCE_ZYLBaseUnknown_ptr;
    for (ZYLBaseUnknown* m : _members) {
      m->AddRef();
      members->Append(m);
    }
    return members;
  }
  // Leaves the caller's sequence as it was, so a walk over these containers has to get its members
  // from ListMembers.
  HRESULT ListMembersHere(const char*, _SEQUENCE_ZYLBaseUnknown_ptr&) { return E_NOTIMPL; }
};

ZYLImplementClass(PathTestContainer, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ObjectModelerTests");
ZYLBindInterface(ZYLIContainer, PathTestContainer);

TEST(DocPathNames, StorageNamePartsAndFiles) {
  EXPECT_EQ(GetFileName("C:/d/p.x").Std(), "C:/d/p.x");
  EXPECT_EQ(GetFileName("C:/d/p.x|ZYLMO1|ZYLEmbed_ZYLPart_1").Std(), "C:/d/p.x");
  // With a bar in first place there is no file name before it, so the whole text counts as the
  // name.
  EXPECT_EQ(GetFileName("|a|b").Std(), "|a|b");

  struct Case {
    const char* name;
    std::vector<std::string> parts;
    const char* joined;
  };
  // Splitting and joining is not an exact round trip: empty parts are dropped, so "a||b|" gives a
  // and b and comes back as "a|b". A leading bar stops the splitting altogether and leaves one
  // part.
  const Case cases[] = {
      {"/d/p.x", {"/d/p.x"}, "/d/p.x"},
      {"/d/p.x|ZYLMO1|ZYLEmbed_ZYLPart_1", {"/d/p.x", "ZYLMO1", "ZYLEmbed_ZYLPart_1"}, "/d/p.x|ZYLMO1|ZYLEmbed_ZYLPart_1"},
      {"a||b|", {"a", "b"}, "a|b"},
      {"|a|b", {"|a|b"}, "|a|b"},
  };
  for (const Case& c : cases) {
    // The list is allocated for the caller, who deletes it; the loop does so after joining the
    // parts again.
    ZYLListValZYLUnicodeString* parts = GetStgNameList(c.name);
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(Texts(*parts), c.parts) << c.name;
    EXPECT_EQ(CreateStgNameFromList(*parts).Std(), c.joined) << c.name;
    delete parts;
  }
  EXPECT_TRUE(CreateStgNameFromList(ZYLListValZYLUnicodeString()).IsEmpty());

  EXPECT_TRUE(GetFileExtensionName("noext").IsEmpty());
  EXPECT_EQ(GetFileExtensionName("a.b.ZYLPart").Std(), "ZYLPart");
  EXPECT_EQ(IsCatalogType("feat"), S_OK);
  EXPECT_EQ(IsCatalogType("ZYLfct"), S_OK);
  // S_FALSE passes the SUCCEEDED macro, so callers must compare with S_OK to learn whether a type
  // is a catalog. A null type is an error, not a plain no.
  EXPECT_EQ(IsCatalogType("ZYLPart"), S_FALSE);
  EXPECT_EQ(IsCatalogType(nullptr), E_FAIL);
}

TEST(DocPathNames, DirectoriesCompareWithoutCaseAndOneTrailingSeparator) {
  EXPECT_EQ(CompareDirectories("C:\\A\\", "c:\\a"), 0);
  EXPECT_EQ(CompareDirectories("/Work/D/", "/work/d"), 0);
  EXPECT_NE(CompareDirectories("C:\\A\\\\", "c:\\a"), 0);  // only one separator is dropped
  // The results are exactly -1 and 1, not just some negative or positive number.
  EXPECT_EQ(CompareDirectories("/a", "/b"), -1);
  EXPECT_EQ(CompareDirectories("/b", "/a"), 1);
}

TEST(DocPathNames, TextsFromUtf16AndIdentifiers) {
  // Three UTF-16 units before the terminator become six UTF-8 bytes: one for the letter a, two for
  // 0xE9 and three for 0x20AC. The length counts units, not bytes.
  const unsigned short text[] = {'a', 0xE9, 0x20AC, 0};
  EXPECT_EQ(ZYLwcslen(text), 3);
  EXPECT_EQ(ZYLwcslen(nullptr), 0);
  EXPECT_EQ(BuildNameFromUCChar(text).Std(), "a\xC3\xA9\xE2\x82\xAC");
  EXPECT_TRUE(BuildNameFromUCChar(nullptr).IsEmpty());
  ZYLUuid uuid;
  EXPECT_EQ(BuildNameFromUuid(uuid).Std(), std::string(uuid.UUID_to_chaine().CastToCharPtr()));
  // An identifier rebuilt from the bytes of another has the same text, so the name depends on the
  // bytes alone.
  EXPECT_EQ(BuildNameFromUuid(uuid).Std(), BuildNameFromUuid(ZYLUuid(uuid.GetBytes())).Std());
}

TEST(DocPathNames, ServicesClassIsNotMadeByName) {
  EXPECT_STREQ(WQXDocPathServices::ClassName(), "WQXDocPathServices");
  // The class has a meta object like other implementations, yet asking it for an instance gives
  // null; callers that create by class name must expect that.
  EXPECT_EQ(WQXDocPathServices::CreateItself(), nullptr);
  ZYLMetaClass* meta = WQXDocPathServices::MetaObject();
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta->GetTypeOfClass(), ZYLImplementation);
}

struct RelativeCase {
  const char* from;
  const char* to;
  HRESULT status;
  const char* path;  // null: no output
};

class RelativePaths : public ::testing::TestWithParam<RelativeCase> {};

TEST_P(RelativePaths, Table) {
  const RelativeCase& c = GetParam();
  // The starting text shows whether the call wrote its output: a row with a null path expects it
  // to survive.
  ZYLUnicodeString out("untouched");
  EXPECT_EQ(GetRelatPath(c.from, c.to, out), c.status);
  EXPECT_EQ(out.Std(), c.path ? c.path : "untouched");
}

// The folders both paths share at the start are dropped, each folder left in the first path
// becomes "..", and the rest of the second follows. From C:\a\b to C:\a\c\g.y, b gives one ".."
// and c/g.y is added. Folders compare with case, so a and A differ and the climb goes up to the
// drive. Across drives the status is E_FAIL although a path is written, so callers must test the
// status, not the text. A path without a folder fails and writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Paths, RelativePaths,
    ::testing::Values(RelativeCase{"C:\\a\\b\\f.x", "C:\\a\\c\\g.y", S_OK, "../c/g.y"},
                      RelativeCase{"/a/b/f.x", "/a/c/g.y", S_OK, "../c/g.y"},
                      RelativeCase{"C:/a/b/f.x", "C:\\a\\b\\g.y", S_OK, "g.y"},
                      RelativeCase{"C:\\a\\f.x", "C:\\a\\b\\c\\g.y", S_OK, "b/c/g.y"},
                      RelativeCase{"C:\\a\\b\\f.x", "C:\\A\\b\\g.y", S_OK, "../../A/b/g.y"},
                      RelativeCase{"C:\\a\\f.x", "D:\\a\\g.y", E_FAIL, "../../D:/a/g.y"},
                      RelativeCase{"f.x", "C:\\a\\g.y", E_FAIL, nullptr},
                      RelativeCase{"C:\\a\\f.x", "g.y", E_FAIL, nullptr}));

struct AbsoluteCase {
  const char* base;
  const char* relative;
  HRESULT status;
  // Compared directly, so it must not be null, unlike the path of RelativeCase; failing rows spell
  // out "untouched" instead.
  const char* path;
};

class AbsolutePaths : public ::testing::TestWithParam<AbsoluteCase> {};

TEST_P(AbsolutePaths, Table) {
  const AbsoluteCase& c = GetParam();
  ZYLUnicodeString out("untouched");
  EXPECT_EQ(GetAbsolutPath(c.base, c.relative, out), c.status);
  EXPECT_EQ(out.Std(), c.path);
}

// Each ".." removes one folder of the base. C:\a\f.x has two, C: and a, so two steps up succeed
// and leave g/h.y without a drive, while a third fails. A relative text without any separator
// fails too, so the bare "g.y" that GetRelatPath gives for files of one folder is not accepted
// here.
INSTANTIATE_TEST_SUITE_P(
    Paths, AbsolutePaths,
    ::testing::Values(AbsoluteCase{"C:\\a\\b\\f.x", "..\\c\\g.y", S_OK, "C:/a/c/g.y"},
                      AbsoluteCase{"/a/b/f.x", "../c/g.y", S_OK, "/a/c/g.y"},
                      AbsoluteCase{"\\\\srv\\share\\d\\f.x", "..\\e\\g.y", S_OK, "//srv/share/e/g.y"},
                      AbsoluteCase{"C:\\a\\f.x", "b\\g.y", S_OK, "C:/a/b/g.y"},
                      AbsoluteCase{"C:\\a\\f.x", "..\\..\\g\\h.y", S_OK, "g/h.y"},
                      AbsoluteCase{"C:\\a\\f.x", "..\\..\\..\\g\\h.y", E_FAIL, "untouched"},
                      AbsoluteCase{"f.x", "..\\g\\h.y", E_FAIL, "untouched"},
                      AbsoluteCase{"C:\\a\\f.x", "h.y", E_FAIL, "untouched"}));

// The relative path is ../parts/p.x, which from /new/place/asm leads to /new/place/parts/p.x. It
// holds as long as asm and parts move together.
TEST(DocPathNames, RelativeThenAbsoluteFindsTheSamePlaceFromAMovedBase) {
  ZYLUnicodeString relative, moved;
  ASSERT_EQ(GetRelatPath("/old/site/asm/a.prd", "/old/site/parts/p.x", relative), S_OK);
  ASSERT_EQ(GetAbsolutPath("/new/place/asm/a.prd", relative, moved), S_OK);
  EXPECT_EQ(moved.Std(), "/new/place/parts/p.x");
}

// Compound files made in a private folder.
class DocPathFiles : public SessionFixture {
 protected:
  // A file whose root holds "ZYLMO1" (when iWithDocument) and, below it,
  // the storage "ZYLEmbed_ZYLPart_1".
  std::string MakeFile(const std::string& iName, bool iWithDocument) {
    // Checks here are EXPECT, because ASSERT needs a function returning void; after a failure the
    // helper goes on to the next call.
    const std::string path = PathOf(iName);
    ZYLStorage* root = nullptr;
    EXPECT_EQ(ZYLStorage::OpenRootStg(path.c_str(), ZYLStgModeWrite, root), S_OK);
    ZYLStorage* other = nullptr;
    // Opening for write makes a storage that is not there yet. "Other" is made in both kinds of
    // file, so that one without "ZYLMO1" still has something to look for.
    EXPECT_EQ(root->OpenStorage("Other", ZYLStgModeWrite, other), S_OK);
    other->Close(0);
    if (iWithDocument) {
      ZYLStorage *document = nullptr, *embedded = nullptr;
      EXPECT_EQ(root->OpenStorage("ZYLMO1", ZYLStgModeWrite, document), S_OK);
      EXPECT_EQ(document->OpenStorage("ZYLEmbed_ZYLPart_1", ZYLStgModeWrite, embedded), S_OK);
      embedded->Close(0);
      document->Close(0);
    }
    // The storages below are closed before the root commits, and the root closes last.
    EXPECT_EQ(root->Commit(), S_OK);
    root->Close(0);
    return path;
  }
  // Walks down from the root, opening one storage per name, and tells whether the last name exists
  // as a stream or a storage. A file that cannot be opened also gives false, so a false alone does
  // not prove that just the element is missing.
  static bool HasElement(const std::string& iFile, const std::vector<const char*>& iPath) {
    ZYLStorage* root = nullptr;
    if (ZYLStorage::OpenRootStg(iFile.c_str(), ZYLStgModeRead, root) != S_OK) return false;
    std::vector<ZYLStorage*> opened{root};
    bool found = true;
    for (size_t i = 0; i < iPath.size() && found; ++i) {
      ZYLStorage* next = nullptr;
      // The last name is tried as a stream first; if that fails, the storage open below decides.
      // Leaving the loop here keeps found true.
      if (i + 1 == iPath.size()) {
        ZYLStream* stream = nullptr;
        if (opened.back()->OpenStream(iPath[i], ZYLStgModeRead, stream) == S_OK) {
          stream->Close();
          break;
        }
      }
      found = opened.back()->OpenStorage(iPath[i], ZYLStgModeRead, next) == S_OK;
      if (found) opened.push_back(next);
    }
    // Closes from the deepest storage up, so no parent is closed before its child.
    for (auto it = opened.rbegin(); it != opened.rend(); ++it) (*it)->Close(0);
    return found;
  }
  static void Touch(const std::string& iPath) {
    std::filesystem::create_directories(std::filesystem::path(iPath).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(iPath) << "x";
  }
  void TearDown() override {
    // Faults are shared by all storages; clearing them first keeps one left over from a failed
    // test out of the session's own teardown and the next test.
    ZYLStorageFaults::Reset();
    SessionFixture::TearDown();
  }
};

TEST_F(DocPathFiles, ChainsFollowTheStorageName) {
  const std::string file = MakeFile("host.ZYLProduct", true);
  struct Case {
    std::string name;
    uint32_t mode;
    int size;
  };
  // A bare file name gives two storages, the root and "ZYLMO1" below it, though the name does not
  // mention the second. A longer name adds one for the embedded part. If the last part is missing
  // the chain is empty, not cut short at two.
  const Case cases[] = {
      {file, ZYLStgModeRead, 2},
      {file, ZYLStgModeWrite, 2},
      {file + "|ZYLMO1|ZYLEmbed_ZYLPart_1", ZYLStgModeRead, 3},
      {file + "|ZYLMO1|ZYLEmbed_ZYLPart_1", ZYLStgModeWrite, 3},
      {file + "|ZYLMO1|ZYLEmbed_ZYLPart_9", ZYLStgModeRead, 0},
      {file + "|ZYLMO1|ZYLEmbed_ZYLPart_9", ZYLStgModeWrite, 0},
      {PathOf("missing.ZYLPart"), ZYLStgModeRead, 0},
  };
  for (const Case& c : cases) {
    ZYLRawCollPV* chain = GetStgListToDocStg(c.name.c_str(), c.mode);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->Size(), c.size) << c.name << " mode " << c.mode;
    // CloseStorages answers E_FAIL for an empty chain, hence the test. Closing does not free the
    // collection, which is deleted separately.
    if (chain->Size()) {
      EXPECT_EQ(CloseStorages(chain), S_OK);
    }
    delete chain;
  }
  // Nothing was created by the failed write opens.
  EXPECT_FALSE(HasElement(file, {"ZYLMO1", "ZYLEmbed_ZYLPart_9"}));
}

TEST_F(DocPathFiles, OldFileWithoutDocumentStorage) {
  const std::string file = MakeFile("old.ZYLPart", false);
  ZYLRawCollPV* read = GetStgListToDocStg(file.c_str(), ZYLStgModeRead);
  EXPECT_EQ(read->Size(), 1);  // the root alone
  EXPECT_EQ(CloseStorages(read), S_OK);
  delete read;

  // Reading accepts a file without "ZYLMO1" and gives the root alone, but writing gives an empty
  // chain rather than adding the storage.
  ZYLRawCollPV* write = GetStgListToDocStg(file.c_str(), ZYLStgModeWrite);
  EXPECT_EQ(write->Size(), 0);
  EXPECT_EQ(CommitStorages(write), E_FAIL);
  EXPECT_EQ(CloseStorages(write), E_FAIL);
  delete write;
  EXPECT_FALSE(HasElement(file, {"ZYLMO1"}));
  // Finding "Other" shows that the file still opens, so the result above means that "ZYLMO1" is
  // absent and not that the open failed.
  EXPECT_TRUE(HasElement(file, {"Other"}));
  EXPECT_EQ(CommitStorages(nullptr), E_FAIL);
}

TEST_F(DocPathFiles, CommitWritesThroughTheChainAndStopsAtTheFirstFailure) {
  const std::string file = MakeFile("host.ZYLProduct", true);
  const std::string name = file + "|ZYLMO1|ZYLEmbed_ZYLPart_1";
  ZYLRawCollPV* chain = GetStgListToDocStg(name.c_str(), ZYLStgModeWrite);
  ASSERT_EQ(chain->Size(), 3);
  ZYLStream* stream = nullptr;
  // The chain counts from 1 and runs from the root down, so 3 is the embedded storage.
  ASSERT_EQ(static_cast<ZYLStorage*>((*chain)[3])->CreateStream("Data", stream), S_OK);
  uint32_t done = 0;
  ASSERT_EQ(stream->Write("abc", 3, &done), S_OK);
  stream->Close();
  // The fault strikes once: the first commit returns its code unchanged, and the second, on the
  // same chain, succeeds without a reset. A failed commit therefore leaves the chain usable.
  ZYLStorageFaults::Inject(ZYLStorageFaults::Commit, STG_E_MEDIUMFULL);
  EXPECT_EQ(CommitStorages(chain), STG_E_MEDIUMFULL);
  EXPECT_EQ(CommitStorages(chain), S_OK);
  EXPECT_EQ(CloseStorages(chain), S_OK);
  delete chain;
  EXPECT_TRUE(HasElement(file, {"ZYLMO1", "ZYLEmbed_ZYLPart_1", "Data"}));
}

TEST_F(DocPathFiles, FindDocLooksBesideThenRelativeThenEmbedded) {
  const std::string former = PathOf("old/asm/a.prd");
  const std::string current = PathOf("new/asm/a.prd");

  // FindDoc reads and rewrites this argument, so it is set again before each call. Nothing exists
  // on disk yet, so the search fails.
  ZYLUnicodeString pointed = PathOf("elsewhere/p.x").c_str();
  EXPECT_EQ(FindDoc(current.c_str(), pointed, former.c_str()), E_FAIL);

  // The file name alone is looked up in the folder of the current document, whatever folder the
  // pointed path named.
  Touch(PathOf("new/asm/p.x"));
  pointed = PathOf("elsewhere/p.x").c_str();
  ASSERT_EQ(FindDoc(current.c_str(), pointed, former.c_str()), S_OK);
  EXPECT_EQ(std::filesystem::path(pointed.Std()), std::filesystem::path(PathOf("new/asm/p.x")));

  // No q.x lies beside the document, so the former layout is used: from old/asm to old/parts/q.x
  // is ../parts/q.x, which from new/asm gives new/parts/q.x.
  Touch(PathOf("new/parts/q.x"));
  pointed = PathOf("old/parts/q.x").c_str();
  ASSERT_EQ(FindDoc(current.c_str(), pointed, former.c_str()), S_OK);
  EXPECT_EQ(pointed.Std(), PathOf("new/parts/q.x"));

  // The file part equals the former document, so it is replaced by the current one and the storage
  // parts are kept. No a.prd is touched in this test.
  pointed = (former + "|ZYLMO1|ZYLEmbed_ZYLPart_1").c_str();
  ASSERT_EQ(FindDoc(current.c_str(), pointed, former.c_str()), S_OK);
  EXPECT_EQ(pointed.Std(), current + "|ZYLMO1|ZYLEmbed_ZYLPart_1");

  // A path that already leads to a file comes back unchanged.
  const std::string present = PathOf("new/parts/q.x");
  pointed = present.c_str();
  EXPECT_EQ(FindDoc(current.c_str(), pointed, ""), S_OK);
  EXPECT_EQ(pointed.Std(), present);
}

TEST_F(DocPathFiles, PointedDocumentFoundAndLoaded) {
  // Builds a name whose hint carries the document type and the file path, which is where the
  // tested call can find the file.
  auto nameOf = [](const std::string& iFile) {
    return ZYLAssembleName_B(UnicodeToSequence("o"), {}, UnicodeToSequence("GenericLocate"),
                             ZYLAssembleHint_B(UnicodeToSequence("ZYLPart"), UnicodeToSequence(iFile.c_str()), {}, {}));
  };
  // Starting at 9 shows that both flags are written even for an empty name; a sum of 0 means both
  // are 0.
  uint8_t found = 9, loaded = 9;
  IsDocFoundAndLoaded(_SEQUENCE_octet(), found, loaded);
  EXPECT_EQ(found + loaded, 0);

  const std::string file = PathOf("p.ZYLPart");
  IsDocFoundAndLoaded(nameOf(file), found, loaded);
  EXPECT_EQ(found + loaded, 0);

  Touch(file);
  IsDocFoundAndLoaded(nameOf(file), found, loaded);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(loaded, 0);
  IsDocFoundAndLoaded(nameOf(_folder.string()), found, loaded);  // a folder is no file
  EXPECT_EQ(found, 0);

  // This path is not touched by the test; the document created in the session is enough to set
  // both flags.
  ZYLDocument* document = ZYLDocument::Create("ZYLPart", PathOf("open.ZYLPart").c_str());
  ASSERT_NE(document, nullptr);
  IsDocFoundAndLoaded(nameOf(PathOf("open.ZYLPart")), found, loaded);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(loaded, 1);
}

TEST_F(DocPathFiles, ContainersBreadthFirstEachOnce) {
  auto make = [] {
    auto* c = new PathTestContainer;
    return c;
  };
  PathTestContainer *root = make(), *a = make(), *b = make(), *c = make();
  root->_members = {a, b};
  a->_members = {c};
  // The links form a loop from root to b and back, so the walk ends only because containers
  // already met are skipped. Level by level it gives root, then a and b, then c.
  b->_members = {root, c};  // met again: listed once
  ZYLListValZYLBaseUnknown_var* list = GetListContainers(ZYLBaseUnknown_var(root));
  ASSERT_NE(list, nullptr);
  std::vector<ZYLBaseUnknown*> order;
  for (const ZYLBaseUnknown_var& v : *list) order.push_back(v.Get());
  EXPECT_EQ(order, (std::vector<ZYLBaseUnknown*>{root, a, b, c}));
  delete list;
  // An empty start gives an empty list, not null, and the caller deletes it as well.
  ZYLListValZYLBaseUnknown_var* none = GetListContainers(ZYLBaseUnknown_var());
  EXPECT_EQ(none->Size(), 0);
  delete none;
  // All links are cut before the first release, so no container is left pointing at one already
  // gone.
  for (PathTestContainer* p : {root, a, b, c}) p->_members.clear();
  for (PathTestContainer* p : {root, a, b, c}) p->Release();
}

TEST_F(DocPathFiles, PointingDocumentsTest) {
  ZYLDocument* document = ZYLDocument::Create("ZYLPart", "alone");
  ASSERT_NE(document, nullptr);
  uint8_t clipDocument = 0, clipSource = 0;
  // The answer is 1 while nothing holds the document and 0 once a lock reference is taken; both
  // clip flags stay 0.
  EXPECT_EQ(ZYLTestEditorForPointingDocuments(document, clipDocument, clipSource), 1);
  document->AddRefForLock();
  EXPECT_EQ(ZYLTestEditorForPointingDocuments(document, clipDocument, clipSource), 0);
  // Balances the lock reference taken above, so the document is not left held when the session is
  // torn down.
  document->ReleaseForLock();
  EXPECT_EQ(clipDocument + clipSource, 0);
}
