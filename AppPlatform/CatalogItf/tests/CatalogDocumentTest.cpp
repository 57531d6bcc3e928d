/*
 * Drives catalog documents through the document services and the catalog interfaces, from creation
 * in memory to a compound file and back. The fixture opens a session for each test, and NewCatalog
 * builds a one-chapter catalog there that the tests save, remove and reopen. Listed flattens a
 * chapter's query into pairs, so that a reloaded catalog can be compared in one step. The damage
 * cases take the bytes of a sound catalog, alter them and write them back under the same stream
 * name, which ties their offsets to the texts NewCatalog uses.
 */
#include "ZYLCatalogDocument.h"
#include "ZYLICatalogInterfaces.h"

#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLSession.h"
#include "ZYLStatStg.h"
#include "ZYLStorage.h"
#include "ZYLStorageManager.h"
#include "ZYLRunTool.h"
#include "ZYLStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kSession = "catalog session";

// Gives gtest a std::string, which it can compare with literals and print on failure.
std::string Text(const ZYLUnicodeString& iText) { return iText.Std(); }

// Each test runs in its own session; documents a test leaves behind need no cleanup of their own,
// since TearDown clears up after it.
class CatalogDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
    // A file name prefix, not a folder: the process id and test name keep concurrent runs and
    // different tests from sharing files.
    _dir = ::testing::TempDir() + "catalog-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-";
  }
  void TearDown() override {
    // Runs while the session still exists; the files are deleted last, once nothing in the session
    // should need them.
    ZYLStorageManager::RemoveAll();
    // The session is missing when SetUp failed, and TearDown still runs then.
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
    for (const std::string& f : _files) std::remove(f.c_str());
  }
  std::string Path(const std::string& iName) {
    // Registered before the file exists, so a test that stops early still cleans up. A name that
    // is never written is harmless, as the result of std::remove is ignored.
    _files.push_back(_dir + iName);
    return _files.back();
  }
  static ZYLICatalogChapterFactory_var Factory(ZYLDocument* iDocument) {
    // GetRootContainer hands out a reference, which the adopting handler takes over instead of
    // adding another.
    return ZYLICatalogChapterFactory_var(iDocument->GetRootContainer("ZYLICatalogChapterFactory"), ZYLAdopt);
  }
  static ZYLICatalogChapter_var FirstChapter(ZYLDocument* iDocument) {
    ZYLICatalogChapterFactory_var factory = Factory(iDocument);
    // Returning a null handler lets the caller's check or comparison report the failure.
    if (!factory) return NULL_var;
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> chapters(factory->ListChapters());
    // The list counts from 1. The handler is built without ZYLAdopt and so holds its own
    // reference, which keeps the chapter usable after the list is deleted on return.
    return chapters->Size() ? ZYLICatalogChapter_var((*chapters)[1].Get()) : ZYLICatalogChapter_var();
  }
  // A new catalog of one chapter "Components" keyed by "PartNumber" with
  // the given part numbers, each pointing to <dir><part number>.ZYLPart.
  ZYLDocument* NewCatalog(const std::vector<std::string>& iParts) {
    ZYLDocument* document = nullptr;
    EXPECT_EQ(ZYLDocumentServices::New(ZYLCatalogDocumentType, document), S_OK);
    ZYLICatalogChapter* raw = nullptr;
    EXPECT_EQ(Factory(document)->CreateChapter("Components", 1, raw), S_OK);
    ZYLICatalogChapter_var chapter(raw, ZYLAdopt);
    // The first keyword becomes the key that Listed reads, so it must stay ahead of any other
    // keyword added here.
    EXPECT_EQ(chapter->AddKeyword("PartNumber", "String"), S_OK);
    for (const std::string& part : iParts) {
      ZYLICatalogDescription* d = nullptr;
      EXPECT_EQ(chapter->AddDescription(d), S_OK);
      ZYLICatalogDescription_var description(d, ZYLAdopt);
      EXPECT_EQ(description->SetValue("PartNumber", part.c_str()), S_OK);
      // Only the path is kept at this point; the .ZYLPart files are never created and need not
      // exist.
      EXPECT_EQ(description->SetObject((_dir + part + ".ZYLPart").c_str(), 0), 0);
    }
    return document;
  }
  std::string _dir;
  std::vector<std::string> _files;
};

// The (part number, object path) pairs of a chapter's empty query, in order.
std::vector<std::pair<std::string, std::string>> Listed(const ZYLICatalogChapter_var& iChapter) {
  std::vector<std::pair<std::string, std::string>> listed;
  // The query is another interface of the same chapter object, reached through the handler's
  // conversion.
  ZYLICatalogQuery_var query(iChapter);
  ZYLICatalogQueryResult* raw = nullptr;
  // A failed query yields an empty list, so the caller's comparison fails instead of a null result
  // being used.
  if (!query || query->Query("", raw) != S_OK) return listed;
  ZYLICatalogQueryResult_var result(raw, ZYLAdopt);
  const ZYLUnicodeString key = iChapter->ListKeywords()[1];
  // Positions run from 1 to the count inclusive; position 0 would give null.
  for (int i = 1; i <= result->GetCount(); ++i) {
    ZYLICatalogDescription_var d(result->GetDescription(i), ZYLAdopt);
    ZYLUnicodeString value, path;
    d->GetValue(key, value);
    d->GetObjectPath(path);
    listed.emplace_back(Text(value), Text(path));
  }
  return listed;
}

// Full round trip: save, check the container file itself, reopen through the services, then load
// the same file into a second document by hand. The part "AB 12" covers a text with a space.
TEST_F(CatalogDocumentTest, ACatalogIsSavedAsACompoundFileAndReopened) {
  const std::string file = Path("parts.catalog");
  ZYLDocument* document = NewCatalog({"P1", "P2", "AB 12"});
  ASSERT_EQ(ZYLDocumentServices::SaveAs(document, file.c_str(), "", 1), S_OK);
  // Takes the document out of the session so that the Open below has to rebuild the catalog from
  // the file.
  ASSERT_EQ(ZYLDocumentServices::Remove(document, 1), S_OK);

  // A compound file with the catalog's stream at its root.
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeRead, root), S_OK);
  ZYLStream* stream = nullptr;
  EXPECT_EQ(root->OpenStream(ZYLCatalogStreamName, ZYLStgModeRead, stream), S_OK);
  // The check above does not stop the test, so the stream may be null here.
  if (stream) stream->Release();
  // The storage is let go before another process reads the file.
  root->Release();
  // An outside reader of compound files lists it.
  if (::access("/usr/bin/gsf", X_OK) == 0) {
    std::string out;
    // Runs only where the tool is installed; elsewhere this part is skipped without failing.
    EXPECT_EQ(ZYLRunTool({"/usr/bin/gsf", "list", file}, out), 0) << out;
    EXPECT_NE(out.find(ZYLCatalogStreamName), std::string::npos) << out;
  }

  ZYLDocument* reopened = nullptr;
  ASSERT_EQ(ZYLDocumentServices::Open(file.c_str(), reopened), S_OK);
  ASSERT_NE(reopened, nullptr);
  ZYLICatalogChapter_var chapter = FirstChapter(reopened);
  ASSERT_TRUE(chapter);
  EXPECT_EQ(Text(chapter->GetChapterName()), "Components");
  EXPECT_EQ(chapter->GetChapterFlag(), 1);
  ASSERT_EQ(chapter->ListKeywords().Size(), 1);
  ZYLUnicodeString type;
  EXPECT_EQ(chapter->GetKeywordType("PartNumber", type), S_OK);
  EXPECT_EQ(Text(type), "String");
  EXPECT_EQ(Listed(chapter), (std::vector<std::pair<std::string, std::string>>{
                                 {"P1", _dir + "P1.ZYLPart"}, {"P2", _dir + "P2.ZYLPart"}, {"AB 12", _dir + "AB 12.ZYLPart"}}));
  // Found in the session by its path; a document made for the path loads it too.
  ZYLDocument* inSession = nullptr;
  EXPECT_EQ(ZYLDocumentServices::GetDocumentInSession(file.c_str(), inSession), S_OK);
  EXPECT_EQ(inSession, reopened);
  ZYLDocument* created = ZYLDocument::Create(ZYLCatalogDocumentType, Path("other.catalog").c_str());
  ASSERT_NE(created, nullptr);
  // Load must come before Init: Init makes a root container only when the document has none, so
  // here it keeps the loaded one with its three descriptions.
  ZYLIPersistent_var(created)->Load(file.c_str(), 1);
  ZYLInit_var(created)->Init(0);
  EXPECT_EQ(Listed(FirstChapter(created)).size(), 3u);
}

// Covers saving a document over the very file it was opened from. P9 gets a value but no object,
// so its path must come back empty after the second reload.
TEST_F(CatalogDocumentTest, AnExistingCatalogIsFilledAndSavedAgain) {
  const std::string file = Path("grow.catalog");
  ZYLDocument* document = NewCatalog({"P1"});
  ASSERT_EQ(ZYLDocumentServices::SaveAs(document, file.c_str(), "", 1), S_OK);
  ASSERT_EQ(ZYLDocumentServices::Remove(document, 1), S_OK);
  ZYLDocument* again = nullptr;
  ASSERT_EQ(ZYLDocumentServices::Open(file.c_str(), again), S_OK);
  ZYLICatalogChapter_var chapter = FirstChapter(again);
  ZYLICatalogDescription* d = nullptr;
  ASSERT_EQ(chapter->AddDescription(d), S_OK);
  ZYLICatalogDescription_var(d, ZYLAdopt)->SetValue("PartNumber", "P9");
  ASSERT_EQ(ZYLDocumentServices::SaveAs(again, file.c_str(), "", 1), S_OK);
  ASSERT_EQ(ZYLDocumentServices::Remove(again, 1), S_OK);
  ZYLDocument* third = nullptr;
  ASSERT_EQ(ZYLDocumentServices::Open(file.c_str(), third), S_OK);
  EXPECT_EQ(Listed(FirstChapter(third)),
            (std::vector<std::pair<std::string, std::string>>{{"P1", _dir + "P1.ZYLPart"}, {"P9", ""}}));
}

TEST_F(CatalogDocumentTest, WrongArgumentsAreRefused) {
  ZYLDocument* document = NewCatalog({"P1"});
  ZYLICatalogChapter* raw = nullptr;
  EXPECT_EQ(Factory(document)->CreateChapter("", 1, raw), E_FAIL);
  // A refused call must leave the output pointer null, so the caller has nothing to release.
  EXPECT_EQ(raw, nullptr);
  ZYLICatalogChapter_var chapter = FirstChapter(document);
  EXPECT_EQ(chapter->AddKeyword("PartNumber", "String"), E_FAIL);  // a second of one name
  EXPECT_EQ(chapter->AddKeyword("", "String"), E_FAIL);
  ZYLICatalogQueryResult* result = nullptr;
  EXPECT_EQ(ZYLICatalogQuery_var(chapter)->Query("PartNumber=P1", result), E_FAIL);
  EXPECT_EQ(result, nullptr);
  ZYLICatalogDescription* d = nullptr;
  ASSERT_EQ(chapter->AddDescription(d), S_OK);
  ZYLICatalogDescription_var description(d, ZYLAdopt);
  EXPECT_EQ(description->SetValue("NoSuchKeyword", "x"), E_FAIL);
  ZYLUnicodeString value;
  EXPECT_EQ(description->GetValue("NoSuchKeyword", value), E_FAIL);
  EXPECT_NE(description->SetObject("", 0), 0);
  ZYLUnicodeString path;
  // The refused empty path must not count as an object: the description still answers S_FALSE, as
  // one that never had a path.
  EXPECT_EQ(description->GetObjectPath(path), S_FALSE);
  ZYLBaseUnknown* object = nullptr;
  EXPECT_EQ(description->GetObject(object), E_FAIL);
  // A keyword added later: every description has an empty value for it.
  EXPECT_EQ(chapter->AddKeyword("Height", "Real"), S_OK);
  // Asked of a description made before the keyword, which must gain a value slot for it.
  EXPECT_EQ(description->GetValue("Height", value), S_OK);
  EXPECT_EQ(Text(value), "");
  // P1 from NewCatalog and the one added above; none of the refused calls may change the count.
  EXPECT_EQ(chapter->GetDescriptionCount(), 2);
}

TEST_F(CatalogDocumentTest, ADescriptionsObjectIsTheRootContainerOfItsFile) {
  const std::string pointed = Path("pointed.catalog");
  ZYLDocument* inner = NewCatalog({"X"});
  ASSERT_EQ(ZYLDocumentServices::SaveAs(inner, pointed.c_str(), "", 1), S_OK);
  // With the pointed document out of the session, GetObject has to open it from its path.
  ASSERT_EQ(ZYLDocumentServices::Remove(inner, 1), S_OK);
  ZYLDocument* document = NewCatalog({});
  ZYLICatalogDescription* d = nullptr;
  ASSERT_EQ(FirstChapter(document)->AddDescription(d), S_OK);
  ZYLICatalogDescription_var description(d, ZYLAdopt);
  ASSERT_EQ(description->SetObject(pointed.c_str(), 0), 0);
  ZYLBaseUnknown* object = nullptr;
  ASSERT_EQ(description->GetObject(object), S_OK);
  ZYLBaseUnknown_var container(object, ZYLAdopt);
  ZYLDocument* opened = nullptr;
  ASSERT_EQ(ZYLDocumentServices::GetDocumentInSession(pointed.c_str(), opened), S_OK);
  ZYLBaseUnknown_var expected(opened->GetRootContainer("ZYLIContainer"), ZYLAdopt);
  // The two pointers may come through different interfaces, so identity is asked of the objects
  // rather than compared by address.
  EXPECT_TRUE(container->IsEqual(expected.Get()));
  // A path to no file.
  ASSERT_EQ(description->SetObject(Path("missing.catalog").c_str(), 0), 0);
  // The pointer can be reused because container already owns the reference from the first call.
  EXPECT_EQ(description->GetObject(object), E_FAIL);
}

// Writes a compound file holding iBytes as the catalog stream.
void WriteCatalogStream(const std::string& iFile, const std::string& iBytes) {
  ZYLStorage* root = nullptr;
  // The create flag lets the same path be written again for each damaged case. A fatal assertion
  // in this helper ends only the helper, and the calling test goes on.
  ASSERT_EQ(ZYLStorage::OpenRootStg(iFile.c_str(), ZYLStgModeWrite | ZYLStgModeCreate, root), S_OK);
  ZYLStream* stream = nullptr;
  ASSERT_EQ(root->CreateStream(ZYLCatalogStreamName, stream), S_OK);
  uint32_t done = 0;
  stream->Write(iBytes.data(), static_cast<uint32_t>(iBytes.size()), &done);
  stream->Release();
  // The stream is released first, then the storage committed, so the file is complete before a
  // test opens it.
  ASSERT_EQ(root->Commit(), S_OK);
  root->Release();
}

TEST_F(CatalogDocumentTest, DamagedFilesAreRefused) {
  // The bytes of a sound catalog, cut short at every length or followed by
  // more: none opens, none crashes.
  const std::string good = Path("good.catalog");
  ZYLDocument* document = NewCatalog({"P1", "P2"});
  ASSERT_EQ(ZYLDocumentServices::SaveAs(document, good.c_str(), "", 1), S_OK);
  // Taken from memory while the document still exists; these are the same bytes the save puts in
  // the stream.
  const std::string bytes = ZYLCatalogContainer::Of(document)->Write();
  ASSERT_EQ(ZYLDocumentServices::Remove(document, 1), S_OK);
  const std::string bad = Path("bad.catalog");
  // Runs from the empty stream up to one byte short of the whole; the full length is left out
  // because it would open.
  for (size_t n = 0; n < bytes.size(); ++n) {
    WriteCatalogStream(bad, bytes.substr(0, n));
    ZYLDocument* opened = nullptr;
    EXPECT_EQ(ZYLDocumentServices::Open(bad.c_str(), opened), E_FAIL) << n;
    EXPECT_EQ(opened, nullptr) << n;
  }
  std::string huge = bytes;
  // Offset 5 is just past the 4-byte magic and the version byte. Little-endian, the four bytes
  // read as 0x7fffffff, or 2147483647 chapters. The explicit length makes the replacement exactly
  // 4 bytes.
  huge.replace(5, 4, std::string("\xff\xff\xff\x7f", 4));  // a chapter count beyond the stream
  // The first description's object byte: after the header, the chapter's
  // name and flag, its keyword "PartNumber" of type "String" and the count.
  const size_t hasObject = 4 + 1 + 4 + (4 + 10) + 4 + 4 + (4 + 10) + (4 + 6) + 4;
  // The sum gives 59: 9 for the header, 14 for the name, 4 for the flag, 4 for the keyword count,
  // 14 and 10 for the keyword, 4 for the description count. The byte is 1 because NewCatalog sets
  // an object; changing its texts moves this offset.
  ASSERT_EQ(bytes[hasObject], '\x01');
  std::string two = bytes;
  two[hasObject] = '\x02';
  struct Case {
    const char* what;
    std::string stream;
  };
  // The version case swaps only byte 4, keeping the magic before it and everything after it.
  const Case cases[] = {{"a byte more", bytes + "x"}, {"an object byte of 2", two}, {"another version", bytes.substr(0, 4) + "\x02" + bytes.substr(5)},
                        {"a count beyond the stream", huge}};
  for (const Case& c : cases) {
    WriteCatalogStream(bad, c.stream);
    ZYLDocument* opened = nullptr;
    EXPECT_EQ(ZYLDocumentServices::Open(bad.c_str(), opened), E_FAIL) << c.what;
  }
  // A text file, and a compound file without the stream.
  { std::ofstream(bad) << "not a catalog\n"; }
  ZYLDocument* opened = nullptr;
  EXPECT_EQ(ZYLDocumentServices::Open(bad.c_str(), opened), E_FAIL);
  {
    ZYLStorage* root = nullptr;
    ASSERT_EQ(ZYLStorage::OpenRootStg(bad.c_str(), ZYLStgModeWrite | ZYLStgModeCreate, root), S_OK);
    ZYLStream* other = nullptr;
    // A valid compound file whose only stream has another name, so the refusal comes from the
    // missing catalog stream and not from the file format.
    ASSERT_EQ(root->CreateStream("Other", other), S_OK);
    other->Release();
    ASSERT_EQ(root->Commit(), S_OK);
    root->Release();
  }
  EXPECT_EQ(ZYLDocumentServices::Open(bad.c_str(), opened), E_FAIL);
  // The sound file still opens after all that.
  EXPECT_EQ(ZYLDocumentServices::Open(good.c_str(), opened), S_OK);
  // A save into a folder that does not exist fails.
  ZYLDocument* unsaved = NewCatalog({"P1"});
  // As _dir is a name prefix, the missing folder is one whose name begins with it.
  EXPECT_EQ(ZYLDocumentServices::SaveAs(unsaved, (_dir + "no-such-dir/x.catalog").c_str(), "", 1), E_FAIL);
}

}  // namespace
