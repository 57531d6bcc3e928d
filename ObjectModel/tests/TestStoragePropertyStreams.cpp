// The storage property in a compound file: its stream, the link table and
// property-set streams beside it, and damaged or unwritable streams.
#include "SessionFixture.h"
#include "StgPropertyTestSets.h"
#include "ZYLDocumentProperty.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLMarshal.h"
#include "ZYLOMErrors.h"
#include "ZYLStorage.h"
#include "ZYLStorageFaults.h"
#include "ZYLStorageProperty.h"
#include "ZYLStream.h"

#include <string>

namespace {

// The stream that the tests read back, cut short and damage. Its name begins with the byte 3: the
// escape \x03 ends there because Z is no hexadecimal digit, whereas a following letter from A to F
// would be drawn into it.
constexpr const char* kPropertyStream = "\x03ZYLStorageProperty";

// Sixteen consecutive bytes from iFirst: 1 gives 1 to 16, 40 gives 40 to 55. The two identifiers
// of the test property thus differ in every byte, and a Load that mixed them up would show.
ZYLUuid StoragePropertyStreamsUuidOf(uint8_t iFirst) {
  uint8_t bytes[16];
  for (int i = 0; i < 16; ++i) bytes[i] = static_cast<uint8_t>(iFirst + i);
  return ZYLUuid(bytes);
}

// Holds one root storage and its sub-storage "Document" open for a test. A test calls Open, hands
// _document to Save or Load, and uses ReadStream and WriteStream to look at or replace single
// streams in between.
class StoragePropertyFile : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // These records are static and outlive a test; the tests compare them with exact values, so
    // they must start empty.
    StgTestPersistExt::Loads = 0;
    StgTestPersistExt::SaveFlags.clear();
    _path = PathOf("doc.zyl");
  }
  void TearDown() override {
    // The faults go first, so that one still armed cannot strike the closes below or the next
    // test.
    ZYLStorageFaults::Reset();
    // The sub-storage is closed before the root that contains it.
    if (_document) _document->Close(0);
    if (_root) _root->Close(0);
    SessionFixture::TearDown();
  }

  // The document storage of the file, opened in iMode.
  ZYLStorage* Open(uint32_t iMode) {
    if (_document) _document->Close(0);
    if (_root) _root->Close(0);
    // Cleared before the new open, so that after a failure the caller gets null and TearDown does
    // not close a storage twice.
    _document = _root = nullptr;
    EXPECT_EQ(ZYLStorage::OpenRootStg(_path.c_str(), iMode, _root), S_OK);
    if (_root) {
      // EXPECT and not ASSERT, since an ASSERT needs a void function. The caller checks the
      // returned pointer instead.
      EXPECT_EQ(_root->OpenStorage("Document", iMode, _document), S_OK);
    }
    return _document;
  }
  // A failed ASSERT leaves this helper but not the test that called it.
  void Commit() { ASSERT_EQ(_root->Commit(), S_OK); }

  bool HasStream(const char* iName) {
    ZYLStream* stream = nullptr;
    // Any failure to open counts as an absent stream, whatever its code.
    if (FAILED(_document->OpenStream(iName, ZYLStgModeRead, stream))) return false;
    stream->Close();
    return true;
  }
  std::string ReadStream(const char* iName) {
    ZYLStream* stream = nullptr;
    // An absent stream and an empty one both give an empty string, so a test that needs content
    // checks the size first.
    if (FAILED(_document->OpenStream(iName, ZYLStgModeRead, stream))) return {};
    ZYLStatStg stat;
    stream->Stat(stat, ZYLStatNoName);
    std::string bytes(static_cast<size_t>(stat.size), '\0');
    uint32_t done = 0;
    stream->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &done);
    stream->Close();
    return bytes;
  }
  void WriteStream(const char* iName, const std::string& iBytes) {
    ZYLStream* stream = nullptr;
    // Opening for writing must drop the former content: the truncation tests write zero bytes over
    // a full stream and expect Load to find nothing there.
    ASSERT_EQ(_document->OpenStream(iName, ZYLStgModeWrite, stream), S_OK);
    uint32_t done = 0;
    if (!iBytes.empty()) {
      EXPECT_EQ(stream->Write(iBytes.data(), static_cast<uint32_t>(iBytes.size()), &done), S_OK);
    }
    stream->Close();
  }

  // The caller owns the property returned and gives it up with Release. Each field gets a value of
  // its own, so that the loaded ones can be told apart.
  static ZYLStorageProperty* NewDocumentProperty() {
    auto* p = new ZYLStorageProperty();
    p->SetStorageType(ZYLDocumentStorage);
    p->SetObjectType("ZYLPart");
    p->SetObjectUserId("Part1");
    p->SetObjectUuid(StoragePropertyStreamsUuidOf(1));
    p->SetRootContainerUuid(StoragePropertyStreamsUuidOf(40));
    return p;
  }

  std::string _path;
  ZYLStorage* _root = nullptr;
  ZYLStorage* _document = nullptr;
};

// Gives the error the session holds, or null when it holds none. The tests read it without
// releasing it.
ZYLSaveLoadError* StoragePropertyStreamsKeptError() {
  ZYLISaveLoadError_var keeper(ZYLSession::GetPtrSession());
  return keeper ? keeper->GetSaveLoadError() : nullptr;
}

TEST_F(StoragePropertyFile, SaveAndLoadWithLinkTableAndPropertySets) {
  ZYLStorageProperty* saved = NewDocumentProperty();
  ZYLIProperty* set = nullptr;
  ASSERT_EQ(saved->CreatePropertySet("ZYLTestPlainSet", set), S_OK);
  set->define_property("n", CORBAAny(int32_t{5}));
  // The local reference can go before Save: the property keeps the set, as the loaded names show
  // further down.
  set->Release();
  ASSERT_EQ(saved->CreatePropertySet("ZYLTestPersistSet", set), S_OK);
  set->Release();
  ASSERT_NE(Open(ZYLStgModeWrite), nullptr);
  ASSERT_EQ(saved->Save(_document, 0), S_OK);
  // The extension is saved exactly once, and receives the flag 1 although Save itself was given 0.
  EXPECT_EQ(StgTestPersistExt::SaveFlags, std::vector<uint32_t>{1});
  // Commits before Open closes these storages and opens the file again for reading.
  Commit();
  saved->Release();

  ASSERT_NE(Open(ZYLStgModeRead), nullptr);
  EXPECT_TRUE(HasStream("\x03ZYLDocumentProperty"));
  EXPECT_TRUE(HasStream("\x03ZYLPropertySets"));
  const std::string bytes = ReadStream(kPropertyStream);
  // 22 is 5 + 17: the marker starts at offset 5 and has 17 characters. With a shorter stream the
  // substr below would compare less, or throw if fewer than 5 bytes were there.
  ASSERT_GE(bytes.size(), 22u);
  EXPECT_EQ(bytes.substr(5, 17), "KELTRANE-VORLANES");

  // A new object, made after the saved one was released, so the values below come from the file.
  auto* loaded = new ZYLStorageProperty();
  ASSERT_EQ(loaded->Load(_document), S_OK);
  EXPECT_EQ(loaded->GetStorageType(), ZYLDocumentStorage);
  EXPECT_EQ(loaded->GetObjectType(), ZYLUnicodeString("ZYLPart"));
  EXPECT_EQ(loaded->GetObjectUserId(), ZYLUnicodeString("Part1"));
  EXPECT_EQ(loaded->GetObjectUuid(), StoragePropertyStreamsUuidOf(1));
  ZYLUuid root;
  ASSERT_EQ(loaded->GetRootContainerUuid(root), S_OK);
  EXPECT_EQ(root, StoragePropertyStreamsUuidOf(40));
  ZYLListValZYLUnicodeString names;
  ZYLListValZYLBaseUnknown_var sets;
  ASSERT_EQ(loaded->ListPropertySets(names, sets), S_OK);
  ASSERT_EQ(names.Size(), 2);
  // These lists count from 1, and the sets come back in the order of their creation.
  EXPECT_EQ(names[1], ZYLUnicodeString("ZYLTestPlainSet"));
  EXPECT_EQ(names[2], ZYLUnicodeString("ZYLTestPersistSet"));
  ASSERT_EQ(loaded->GetPropertySet("ZYLTestPlainSet", set), S_OK);
  const CORBAAny value = set->get_property_value("n");
  set->Release();
  EXPECT_TRUE(value == CORBAAny(int32_t{5}));
  // Still one load after the sets were listed and one of them fetched: asking again does not read
  // the set a second time.
  EXPECT_EQ(StgTestPersistExt::Loads, 1);
  loaded->Release();
}

TEST_F(StoragePropertyFile, WithoutPropertySetsNoSetStream) {
  ZYLStorageProperty* p = NewDocumentProperty();
  ASSERT_NE(Open(ZYLStgModeWrite), nullptr);
  ASSERT_EQ(p->Save(_document, 0), S_OK);
  p->Release();
  EXPECT_TRUE(HasStream(kPropertyStream));
  EXPECT_TRUE(HasStream("\x03ZYLDocumentProperty"));
  // The set stream is written only when there are sets, unlike the link table, which is written
  // even when empty.
  EXPECT_FALSE(HasStream("\x03ZYLPropertySets"));

  // The link table written is an empty one that loads back.
  auto* table = new ZYLDocumentProperty();
  EXPECT_EQ(table->Load(_document), S_OK);
  EXPECT_EQ(table->GetNbOfPointedSymbols(), 0);
  table->Release();
}

TEST_F(StoragePropertyFile, MissingStreamIsReported) {
  ASSERT_NE(Open(ZYLStgModeWrite), nullptr);
  auto* p = new ZYLStorageProperty();
  // An absent stream keeps its own code, apart from the E_FAIL of a damaged one. The type stays
  // -1, the value of a property that has loaded nothing.
  EXPECT_EQ(p->Load(_document), STG_E_FILENOTFOUND);
  EXPECT_EQ(p->GetStorageType(), -1);
  p->Release();
}

TEST_F(StoragePropertyFile, StreamWithoutMarkerIsReadWithADefaultHeader) {
  ZYLStorageProperty* p = NewDocumentProperty();
  ASSERT_NE(Open(ZYLStgModeWrite), nullptr);
  ASSERT_EQ(p->Save(_document, 0), S_OK);
  p->Release();
  const std::string bytes = ReadStream(kPropertyStream);

  // An old stream: the record without the archive header.
  WriteStream(kPropertyStream, bytes.substr(ZYLMarshalHeaderLength));
  auto* old = new ZYLStorageProperty();
  EXPECT_EQ(old->Load(_document), S_OK);
  EXPECT_EQ(old->GetObjectUserId(), ZYLUnicodeString("Part1"));
  EXPECT_EQ(old->GetObjectUuid(), StoragePropertyStreamsUuidOf(1));
  old->Release();

  // A marker differing only in case is no marker: the header bytes are then
  // taken as items, which fails cleanly.
  std::string lower = bytes;
  // Offset 5 holds the first letter of the marker, so this turns K into k and leaves the length
  // and all other bytes alone.
  lower[5] = 'k';
  WriteStream(kPropertyStream, lower);
  auto* other = new ZYLStorageProperty();
  EXPECT_EQ(other->Load(_document), E_FAIL);
  EXPECT_EQ(other->GetStorageType(), -1);
  other->Release();
}

TEST_F(StoragePropertyFile, TruncatedOrCorruptStreamsFailWithoutHarm) {
  ZYLStorageProperty* p = NewDocumentProperty();
  ASSERT_NE(Open(ZYLStgModeWrite), nullptr);
  ASSERT_EQ(p->Save(_document, 0), S_OK);
  p->Release();
  const std::string bytes = ReadStream(kPropertyStream);

  // Takes every proper prefix, from 0 bytes to one byte short. The whole stream is left out
  // because it would load.
  for (size_t length = 0; length < bytes.size(); ++length) {
    WriteStream(kPropertyStream, bytes.substr(0, length));
    auto* q = new ZYLStorageProperty();
    EXPECT_EQ(q->Load(_document), E_FAIL) << length;
    EXPECT_EQ(q->GetStorageType(), -1) << length;
    // A failed load must not leave half its fields behind, even when the cut comes after the user
    // id.
    EXPECT_EQ(q->GetObjectUserId(), ZYLUnicodeString("")) << length;
    q->Release();
  }
  // Every byte changed in turn: any result, never a crash or a leak.
  for (size_t at = 0; at < bytes.size(); ++at) {
    // One of the three values may equal the byte already there, which is one reason why S_OK is
    // accepted beside E_FAIL.
    for (unsigned char value : {0x00, 0x7f, 0xff}) {
      std::string damaged = bytes;
      damaged[at] = static_cast<char>(value);
      WriteStream(kPropertyStream, damaged);
      auto* q = new ZYLStorageProperty();
      const HRESULT status = q->Load(_document);
      EXPECT_TRUE(status == S_OK || status == E_FAIL) << at;
      q->Release();
    }
  }
}

TEST_F(StoragePropertyFile, CorruptSetStreamFailsTheLoadOfSetsOnly) {
  ZYLStorageProperty* p = NewDocumentProperty();
  ZYLIProperty* set = nullptr;
  ASSERT_EQ(p->CreatePropertySet("ZYLTestPlainSet", set), S_OK);
  set->Release();
  ASSERT_NE(Open(ZYLStgModeWrite), nullptr);
  ASSERT_EQ(p->Save(_document, 0), S_OK);
  p->Release();
  const std::string sets = ReadStream("\x03ZYLPropertySets");
  // Load succeeds for each cut of the set stream, so its result does not tell whether the sets
  // themselves can be read.
  for (size_t length = 0; length < sets.size(); ++length) {
    WriteStream("\x03ZYLPropertySets", sets.substr(0, length));
    auto* q = new ZYLStorageProperty();
    // The description itself still loads.
    EXPECT_EQ(q->Load(_document), S_OK) << length;
    EXPECT_EQ(q->GetObjectUserId(), ZYLUnicodeString("Part1"));
    q->Release();
  }
}

TEST_F(StoragePropertyFile, FullMediumIsTheSessionsError) {
  ASSERT_NE(Open(ZYLStgModeWrite), nullptr);
  ZYLStorageProperty* p = NewDocumentProperty();
  // Armed after Open, so that the fault meets the writes of Save and not those of preparing the
  // file.
  ZYLStorageFaults::Inject(ZYLStorageFaults::Write, STG_E_MEDIUMFULL);
  EXPECT_EQ(p->Save(_document, 0), STG_E_MEDIUMFULL);
  ZYLSaveLoadError* error = StoragePropertyStreamsKeptError();
  ASSERT_NE(error, nullptr);
  EXPECT_STREQ(error->GetMsgId(), "ERR_0070");
  EXPECT_EQ(error->GetId(), 70u);
  EXPECT_STREQ(error->GetMsgCatalog(), "ZYLOMSaveLoadError");
  // The session is marked as aborted in addition to the kept error; with other write failures this
  // mark is all it gets.
  EXPECT_EQ(ZYLSession::GetPtrSession()->GetTransferAborted(), 1);
  p->Release();
}

TEST_F(StoragePropertyFile, OtherWriteFailureOnlyAbortsTheTransfer) {
  ASSERT_NE(Open(ZYLStgModeWrite), nullptr);
  ZYLStorageProperty* p = NewDocumentProperty();
  ZYLStorageFaults::Inject(ZYLStorageFaults::Write, STG_E_ACCESSDENIED);
  EXPECT_EQ(p->Save(_document, 0), STG_E_ACCESSDENIED);
  // Only the full medium leaves an error with the session. The caller still gets the storage's own
  // code.
  EXPECT_EQ(StoragePropertyStreamsKeptError(), nullptr);
  EXPECT_EQ(ZYLSession::GetPtrSession()->GetTransferAborted(), 1);
  p->Release();
}

TEST_F(StoragePropertyFile, NullEntriesOfAStoredTableAreSkipped) {
  // A stored table whose one entry (and own symbol) is a null reference.
  ZYLMarshal archive(3);
  ZYLMarshalHandle handle = archive.OpenArchiving();
  auto* owner = new ZYLDocumentProperty();
  // Builds the stream by hand. The items between the identifier and the end mark must stand in the
  // order in which Load reads them.
  ZYLMakeMarshalIdent(handle, 0, "ZYLDocumentProperty", owner);
  archive << int32_t{2} << int32_t{1};
  ZYLMarshalReference(nullptr, handle);
  ZYLMarshalReference(nullptr, handle);
  archive << int32_t{1};
  ZYLMakeMarshalEnd("ZYLDocumentProperty", owner, handle);
  // The length is asked and the buffer emptied into the string before CloseArchiving ends the
  // archive.
  std::string bytes(static_cast<size_t>(archive.FlushBufferLength()), '\0');
  archive.FlushMarshalBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  archive.CloseArchiving();
  owner->Release();
  ASSERT_NE(Open(ZYLStgModeWrite), nullptr);
  WriteStream("\x03ZYLDocumentProperty", bytes);
  auto* table = new ZYLDocumentProperty();
  EXPECT_EQ(table->Load(_document), S_OK);
  EXPECT_EQ(table->GetNbOfPointedSymbols(), 0);
  ZYLRawCollint indexes;
  // S_FALSE is a success code, so it is compared exactly; SUCCEEDED could not tell an empty list
  // from a filled one.
  EXPECT_EQ(table->GetIndexList(indexes), S_FALSE);
  table->Release();
}

}  // namespace
