// The storage property: its description, property sets, copies and the
// record its marshalling extension writes.
#include "StgPropertyTestSets.h"
#include "ZYLDocumentProperty.h"
#include "ZYLMarshal.h"
#include "ZYLMarshallableCorba.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLOctetArray.h"
#include "ZYLPropertyMarshalling.h"
#include "ZYLStorageProperty.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives sixteen consecutive byte values from iFirst on: UuidOf(1) holds 1 to 16 and UuidOf(9)
// holds 9 to 24, so different arguments give different identifiers.
ZYLUuid UuidOf(uint8_t iFirst) {
  uint8_t bytes[16];
  for (int i = 0; i < 16; ++i) bytes[i] = static_cast<uint8_t>(iFirst + i);
  return ZYLUuid(bytes);
}

// A storage property owned by the test.
struct Owned {
  Owned() : _p(new ZYLStorageProperty()) {}
  // Releases the one reference made by new. Copying is deleted because a second Owned would
  // release it again. As a destructor it also runs when an ASSERT leaves the test early.
  ~Owned() { _p->Release(); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ZYLStorageProperty* operator->() const { return _p; }
  ZYLStorageProperty* _p;
};

TEST(StorageProperty, StartsEmpty) {
  Owned p;
  EXPECT_EQ(p->GetStorageType(), -1);
  EXPECT_EQ(p->GetSavedStorageType(), -1);
  EXPECT_EQ(p->GetObjectType(), ZYLUnicodeString(""));
  EXPECT_EQ(p->GetObjectUserId(), ZYLUnicodeString(""));
  ASSERT_NE(p->GetObjectUuidArray(), nullptr);
  // The object's identifier array exists from the start and is empty, whereas the root container's
  // array is null until one is set.
  EXPECT_EQ(p->GetObjectUuidArray()->GetTabSize(), 0);
  EXPECT_EQ(p->GetRootContainerUuidArray(), nullptr);
  EXPECT_EQ(p->GetCurrentName(), nullptr);
  EXPECT_EQ(p->GetVersion(), 1);
}

TEST(StorageProperty, StorageTypeAndItsSavedForm) {
  const struct {
    ZYLStorageType _type;
    // Types 1 to 4 are saved as they are, and the others tried here, 7, 0 and -5, become 0. A
    // property whose type was not set yet is different: its saved type is -1.
    int32_t _saved;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {7, 0}, {0, 0}, {-5, 0}};
  for (const auto& c : cases) {
    Owned p;
    p->SetStorageType(c._type);
    EXPECT_EQ(p->GetStorageType(), c._type);
    EXPECT_EQ(p->GetSavedStorageType(), c._saved) << c._type;
  }
}

TEST(StorageProperty, UuidsAndTheRootContainerOfADocumentOnly) {
  Owned p;
  // Without 16 bytes held, each call gives a new default identifier.
  EXPECT_FALSE(p->GetObjectUuid() == p->GetObjectUuid());
  p->SetObjectUuid(UuidOf(1));
  EXPECT_EQ(p->GetObjectUuid(), UuidOf(1));
  // Type 2, the document storage, is left out here. For the others the setter fails as well as the
  // getter. The type is checked at the time of the call, so the same property accepts a container
  // once its type is 2.
  for (ZYLStorageType type : {1, 3, 4, 7}) {
    p->SetStorageType(type);
    ZYLUuid out;
    EXPECT_EQ(p->SetRootContainerUuid(UuidOf(9)), E_FAIL) << type;
    EXPECT_EQ(p->GetRootContainerUuid(out), E_FAIL) << type;
  }
  p->SetStorageType(ZYLDocumentStorage);
  ZYLUuid out;
  EXPECT_EQ(p->GetRootContainerUuid(out), E_FAIL);  // none yet
  EXPECT_EQ(p->SetRootContainerUuid(UuidOf(9)), S_OK);
  EXPECT_EQ(p->GetRootContainerUuid(out), S_OK);
  EXPECT_EQ(out, UuidOf(9));
}

TEST(StorageProperty, LinkTableOfDocumentsOnly) {
  for (ZYLStorageType type : {1, 2, 3, 4}) {
    Owned p;
    p->SetStorageType(type);
    ZYLIPointedSymbols_var table;
    const bool document = type == ZYLDocumentStorage || type == ZYLEmbeddedStorage;
    EXPECT_EQ(p->GetDocumentProperty(table), document ? S_OK : E_FAIL) << type;
    EXPECT_EQ(!table, !document);
    if (!document) continue;
    ZYLIPointedSymbols_var again;
    ASSERT_EQ(p->GetDocumentProperty(again), S_OK);
    EXPECT_TRUE(again == table);  // made once, then kept
    // A table handed in replaces it.
    auto* other = new ZYLDocumentProperty();
    p->SetDocumentProperty(ZYLIPointedSymbols_var(other));
    ASSERT_EQ(p->GetDocumentProperty(again), S_OK);
    EXPECT_EQ(again->GetImpl(0), other);
    other->Release();
  }
}

TEST(StorageProperty, CurrentNameIsCopied) {
  const uint8_t bytes[] = {4, 0, 'a', 'b'};
  _SEQUENCE_octet name(4, bytes);
  auto* p = new ZYLStorageProperty(&name);
  ASSERT_NE(p->GetCurrentName(), nullptr);
  EXPECT_NE(p->GetCurrentName(), &name);
  EXPECT_TRUE(*p->GetCurrentName() == name);
  p->SetCurrentName(nullptr);
  EXPECT_EQ(p->GetCurrentName(), nullptr);
  p->Release();
}

TEST(StorageProperty, DuplicateCopiesTheDescriptionButNotTheSets) {
  Owned p;
  p->SetStorageType(ZYLDocumentStorage);
  p->SetObjectType("ZYLPart");
  p->SetObjectUserId("Part1");
  p->SetObjectUuid(UuidOf(1));
  p->SetRootContainerUuid(UuidOf(7));
  ZYLIPointedSymbols_var table;
  ASSERT_EQ(p->GetDocumentProperty(table), S_OK);
  ZYLIProperty* set = nullptr;
  ASSERT_EQ(p->CreatePropertySet("ZYLTestPlainSet", set), S_OK);
  // CreatePropertySet hands out a counted reference that the caller must release. The set itself
  // stays in the property.
  set->Release();

  ZYLBaseUnknown_var copy = p->Duplicate();
  auto* d = dynamic_cast<ZYLStorageProperty*>(copy->GetImpl(0));
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d, p._p);
  EXPECT_EQ(d->GetStorageType(), ZYLDocumentStorage);
  EXPECT_EQ(d->GetObjectType(), ZYLUnicodeString("ZYLPart"));
  EXPECT_EQ(d->GetObjectUserId(), ZYLUnicodeString("Part1"));
  EXPECT_EQ(d->GetObjectUuid(), UuidOf(1));
  EXPECT_NE(d->GetObjectUuidArray(), p->GetObjectUuidArray());
  ZYLUuid root;
  EXPECT_EQ(d->GetRootContainerUuid(root), S_OK);
  EXPECT_EQ(root, UuidOf(7));
  ZYLIPointedSymbols_var copiedTable;
  ASSERT_EQ(d->GetDocumentProperty(copiedTable), S_OK);
  EXPECT_FALSE(copiedTable == table);  // a copy of the table
  ZYLListValZYLUnicodeString names;
  ZYLListValZYLBaseUnknown_var sets;
  EXPECT_EQ(d->ListPropertySets(names, sets), S_OK);
  // The set made above is not in the copy, yet listing succeeds: having no sets is not an error.
  EXPECT_EQ(names.Size(), 0);
}

TEST(StorageProperty, RemoveLetsGoOnce) {
  Owned p;
  p->SetStorageType(ZYLDocumentStorage);
  p->SetObjectUuid(UuidOf(1));
  p->remove(0);
  EXPECT_TRUE(p->IsRemoved());
  // After removal the array is null, not empty as at the start, so GetObjectUuid has no 16 bytes
  // to give and no longer returns the identifier that was set.
  EXPECT_EQ(p->GetObjectUuidArray(), nullptr);
  EXPECT_FALSE(p->GetObjectUuid() == UuidOf(1));
  p->remove(0);  // nothing more to do
  EXPECT_TRUE(p->IsRemoved());
}

// ---------------------------------------------------------------------------
// Property sets.
// ---------------------------------------------------------------------------

TEST(StoragePropertySets, CreateGetListRemove) {
  Owned p;
  ZYLIProperty* set = nullptr;
  ASSERT_EQ(p->CreatePropertySet("ZYLTestPlainSet", set), S_OK);
  ASSERT_NE(set, nullptr);
  set->define_property("n", CORBAAny(int32_t{5}));
  set->Release();
  ASSERT_EQ(p->CreatePropertySet("ZYLTestPersistSet", set), S_OK);
  set->Release();

  // A name in use is refused and the lists stay as they were.
  EXPECT_EQ(p->CreatePropertySet("ZYLTestPlainSet", set), E_FAIL);
  // The pointer still held the released set from the call before. The failing call clears it, so
  // it cannot be used by mistake.
  EXPECT_EQ(set, nullptr);
  ZYLListValZYLUnicodeString names;
  ZYLListValZYLBaseUnknown_var sets;
  ASSERT_EQ(p->ListPropertySets(names, sets), S_OK);
  ASSERT_EQ(names.Size(), 2);
  ASSERT_EQ(sets.Size(), 2);
  EXPECT_EQ(names[1], ZYLUnicodeString("ZYLTestPlainSet"));
  EXPECT_EQ(names[2], ZYLUnicodeString("ZYLTestPersistSet"));

  ASSERT_EQ(p->GetPropertySet("ZYLTestPlainSet", set), S_OK);
  EXPECT_EQ(set->get_number_of_properties(), 1u);
  set->Release();
  EXPECT_EQ(p->GetPropertySet("Unknown", set), E_FAIL);

  EXPECT_EQ(p->RemovePropertySet("ZYLTestPlainSet"), S_OK);
  EXPECT_EQ(p->RemovePropertySet("ZYLTestPlainSet"), E_FAIL);
  // The same lists already hold two entries from the call above. Finding one entry now shows that
  // ListPropertySets replaces their content instead of appending to it.
  ASSERT_EQ(p->ListPropertySets(names, sets), S_OK);
  ASSERT_EQ(names.Size(), 1);
  EXPECT_EQ(names[1], ZYLUnicodeString("ZYLTestPersistSet"));
}

class StoragePropertySwitches : public ::testing::Test {
 protected:
  // The switches are global variables. Their values are kept here and put back in TearDown, which
  // runs even if an assertion ended the test, so the tests that follow see them unchanged.
  void SetUp() override {
    _properties = ActiveProperties;
    _preview = ActivePreview;
  }
  void TearDown() override {
    ActiveProperties = _properties;
    ActivePreview = _preview;
  }
  int32_t _properties = 0;
  int32_t _preview = 0;
};

TEST_F(StoragePropertySwitches, EveryOperationFailsWhenBothAreOff) {
  Owned p;
  ZYLIProperty* set = nullptr;
  // The set is made while the switches still have their starting values, so that there is
  // something to find once one is turned on again.
  ASSERT_EQ(p->CreatePropertySet("ZYLTestPlainSet", set), S_OK);
  set->Release();
  ActiveProperties = 0;
  ActivePreview = 0;
  ZYLListValZYLUnicodeString names;
  ZYLListValZYLBaseUnknown_var sets;
  EXPECT_EQ(p->CreatePropertySet("ZYLTestPersistSet", set), E_FAIL);
  EXPECT_EQ(p->GetPropertySet("ZYLTestPlainSet", set), E_FAIL);
  EXPECT_EQ(p->RemovePropertySet("ZYLTestPlainSet"), E_FAIL);
  EXPECT_EQ(p->ListPropertySets(names, sets), E_FAIL);
  EXPECT_EQ(ZYLStorageProperty::CreateDocBasicProperties(ZYLIStorageProperty_var(p._p)), S_OK);
  // One switch is enough, and the set made before is still there: turning both off hides the sets
  // without removing them.
  ActivePreview = 1;
  EXPECT_EQ(p->GetPropertySet("ZYLTestPlainSet", set), S_OK);
  set->Release();
}

TEST_F(StoragePropertySwitches, DocumentBasicSets) {
  ActiveProperties = 1;
  ActivePreview = 1;
  Owned p;
  ZYLIStorageProperty_var handler(p._p);
  ASSERT_EQ(ZYLStorageProperty::CreateDocBasicProperties(handler), S_OK);
  ZYLListValZYLUnicodeString names;
  ZYLListValZYLBaseUnknown_var sets;
  ASSERT_EQ(p->ListPropertySets(names, sets), S_OK);
  ASSERT_EQ(names.Size(), 2);
  EXPECT_EQ(names[1], ZYLUnicodeString("ZYLSummaryInformation"));
  EXPECT_EQ(names[2], ZYLUnicodeString("ZYLPreview"));
  ZYLIProperty* preview = nullptr;
  ASSERT_EQ(p->GetPropertySet("ZYLPreview", preview), S_OK);
  // The preview set is created with both values already defined; an undefined name would give the
  // kind tk_null.
  EXPECT_EQ(preview->get_property_value("ThumbnailFormat").type(), CORBAAny::tk_ushort);
  EXPECT_EQ(preview->get_property_value("Thumbnail").type(), CORBAAny::tk_octets);
  preview->Release();
  // A second call finds the summary set and stops at the preview set.
  EXPECT_EQ(ZYLStorageProperty::CreateDocBasicProperties(handler), E_FAIL);
}

// ---------------------------------------------------------------------------
// The marshalled record.
// ---------------------------------------------------------------------------

std::string Flush(ZYLMarshal& ioArchive) {
  // The length is asked for first because the caller supplies the buffer, and the archive is
  // closed after its bytes have been copied out.
  std::string buffer(static_cast<size_t>(ioArchive.FlushBufferLength()), '\0');
  EXPECT_EQ(ioArchive.FlushMarshalBuffer(buffer.data(), static_cast<int32_t>(buffer.size())), S_OK);
  EXPECT_EQ(ioArchive.CloseArchiving(), S_OK);
  return buffer;
}

std::string Marshalled(std::initializer_list<ZYLBaseUnknown*> iObjects) {
  ZYLMarshal archive(3);
  ZYLMarshalHandle handle = archive.OpenArchiving();
  for (ZYLBaseUnknown* o : iObjects) EXPECT_EQ(ZYLMarshalReference(o, handle), 1);
  return Flush(archive);
}

// Reads a storage-property record item by item: class name, identity,
// version, saved type, two texts, the uuid reference, the root reference
// when asked, then the end record must follow.
void ExpectRecord(const std::string& iBuffer, int32_t iSaved, bool iWithRoot) {
  ZYLMarshal archive(4);
  ZYLMarshalHandle handle = archive.OpenMemoryBuffer(iBuffer.data(), static_cast<int32_t>(iBuffer.size()));
  char* name = nullptr;
  int32_t length = 0;
  ASSERT_EQ(ZYLUnmarshalGetClassName(handle, &name, &length), S_OK);
  EXPECT_STREQ(name, "ZYLStorageProperty");
  delete[] name;
  ZYLMarshalIdent ident;
  // Takes the identity off the stream, which has to happen before the version can be read. No
  // object is expected back.
  EXPECT_EQ(ZYLCreateBegin(handle, 0, nullptr, nullptr, &ident), nullptr);
  // The start value -7 is neither a version nor a saved type written in these tests, so a value
  // that was not read shows up.
  int32_t version = -7, saved = -7;
  archive >> version >> saved;
  EXPECT_EQ(version, 1);
  EXPECT_EQ(saved, iSaved);
  ZYLUnicodeString type, user;
  EXPECT_EQ(ZYLUnmarshalPropertyText(handle, "test", type), S_OK);
  EXPECT_EQ(ZYLUnmarshalPropertyText(handle, "test", user), S_OK);
  EXPECT_EQ(type, ZYLUnicodeString("ZYLPart"));
  EXPECT_EQ(user, ZYLUnicodeString("Part1"));
  ZYLOctetArray* uuid = nullptr;
  EXPECT_EQ(ZYLUnmarshalPropertyReference(handle, "test", uuid), S_OK);
  ASSERT_NE(uuid, nullptr);
  EXPECT_EQ(uuid->GetTabSize(), 16);
  uuid->Release();
  if (iWithRoot) {
    ZYLOctetArray* root = nullptr;
    // The item must be present even when it is a null reference. S_OK with a null root is
    // accepted, hence the test before Release.
    EXPECT_EQ(ZYLUnmarshalPropertyReference(handle, "test", root), S_OK);
    if (root) root->Release();
  }
  // This also checks the number of items: a root item that the caller did not ask for would stand
  // here in place of the end record and make the call fail.
  EXPECT_EQ(ZYLMakeUnmarshalEnd(handle), S_OK);
  EXPECT_EQ(archive.CloseArchiving(), S_OK);
}

// The caller owns the result and must release it. The root container is left unset.
ZYLStorageProperty* Described(ZYLStorageType iType) {
  auto* p = new ZYLStorageProperty();
  p->SetStorageType(iType);
  p->SetObjectType("ZYLPart");
  p->SetObjectUserId("Part1");
  p->SetObjectUuid(UuidOf(1));
  return p;
}

TEST(StoragePropertyRecord, FileRecordHasNoRootItemDocumentRecordHasOne) {
  ZYLStorageProperty* file = Described(ZYLFileStorage);
  ExpectRecord(Marshalled({file}), 1, false);
  file->Release();
  ZYLStorageProperty* document = Described(ZYLDocumentStorage);
  document->SetRootContainerUuid(UuidOf(5));
  ExpectRecord(Marshalled({document}), 2, true);
  // Without a root container identifier the item is a null reference.
  ZYLStorageProperty* bare = Described(ZYLDocumentStorage);
  ExpectRecord(Marshalled({bare}), 2, true);
  bare->Release();
  document->Release();
}

// Writes a record by hand: version, saved type, texts, uuid, and the root
// reference only when asked.
std::string HandRecord(int32_t iVersion, int32_t iSaved, bool iWithRoot) {
  ZYLMarshal archive(3);
  ZYLMarshalHandle handle = archive.OpenArchiving();
  auto* owner = new ZYLStorageProperty();
  // The owner lends its class and identity to the record. Its own fields are not written, so
  // version, saved type and items can be combined freely, for example version 0 or a saved type of
  // 9.
  EXPECT_EQ(ZYLMakeMarshalIdent(handle, 0, "ZYLStorageProperty", owner), 1);
  archive << iVersion << iSaved;
  const ZYLUnicodeString type("ZYLPart"), user("Part1");
  ZYLMarshalAggregate(handle, &type);
  ZYLMarshalAggregate(handle, &user);
  auto* uuid = new ZYLOctetArray(UuidOf(1).GetBytes(), 16);
  ZYLMarshalReference(uuid, handle);
  if (iWithRoot) ZYLMarshalReference(uuid, handle);
  ZYLMakeMarshalEnd("ZYLStorageProperty", owner, handle);
  std::string buffer = Flush(archive);
  uuid->Release();
  owner->Release();
  return buffer;
}

// Reads the first record of a buffer into iTarget through the class's
// marshalling extension (as the stream reader does).
ZYLBaseUnknown* ReadRecord(const std::string& iBuffer, ZYLBaseUnknown* iTarget, HRESULT* oClosed = nullptr) {
  ZYLMarshal archive(4);
  ZYLMarshalHandle handle = archive.OpenMemoryBuffer(iBuffer.data(), static_cast<int32_t>(iBuffer.size()));
  ZYLBaseUnknown* read = nullptr;
  char* name = nullptr;
  int32_t length = 0;
  if (SUCCEEDED(ZYLUnmarshalGetClassName(handle, &name, &length))) {
    ZYLMarshallableCorba* ext = nullptr;
    // The extension is found by the class name in the stream, not by the class of iTarget. If the
    // name or the extension cannot be had, read stays null.
    if (SUCCEEDED(ZYLQueryInterfaceOnClass(name, IID_ZYLMarshallableCorba, reinterpret_cast<void**>(&ext)))) {
      read = ext->Unmarshalling(handle, iTarget, 0);
      ext->Release();
    }
  }
  delete[] name;
  // The archive is closed on failure too. Its result goes to oClosed because the returned object
  // tells just whether the record was read.
  const HRESULT closed = archive.CloseArchiving();
  if (oClosed) *oClosed = closed;
  return read;
}

TEST(StoragePropertyRecord, SavedTypeGivesTheStorageType) {
  const struct {
    int32_t _saved;
    // Saved values 1 to 4 and -1 give the type of the same number, while 0 and the unknown 9 give
    // type 2, a document.
    ZYLStorageType _type;
  } cases[] = {{0, 2}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {-1, -1}, {9, 2}};
  for (const auto& c : cases) {
    Owned p;
    HRESULT closed = E_FAIL;
    // The root item is written for saved type 2 alone. Records with 0 and 9 also end up as type 2
    // and read well without it, so the reader goes by the saved value, not by the type derived
    // from it, when it looks for the item.
    EXPECT_EQ(ReadRecord(HandRecord(1, c._saved, c._saved == 2), p._p, &closed), p._p) << c._saved;
    EXPECT_EQ(closed, S_OK);
    EXPECT_EQ(p->GetStorageType(), c._type) << c._saved;
    // The saved value is kept as it was read: 9 stays 9 although the storage type is now 2.
    EXPECT_EQ(p->GetSavedStorageType(), c._saved);
    EXPECT_EQ(p->GetObjectUserId(), ZYLUnicodeString("Part1"));
    EXPECT_EQ(p->GetObjectUuid(), UuidOf(1));
  }
}

TEST(StoragePropertyRecord, VersionZeroHasNoRootItem) {
  Owned p;
  HRESULT closed = E_FAIL;
  EXPECT_EQ(ReadRecord(HandRecord(0, 2, false), p._p, &closed), p._p);
  EXPECT_EQ(closed, S_OK);
  EXPECT_EQ(p->GetVersion(), 0);
  EXPECT_EQ(p->GetStorageType(), ZYLDocumentStorage);
  EXPECT_EQ(p->GetRootContainerUuidArray(), nullptr);
  // Version 1 with the same items lacks its root item: the record breaks.
  Owned q;
  // For version 1 the reader expects a root item after the uuid and meets the end record instead,
  // so it gives null.
  EXPECT_EQ(ReadRecord(HandRecord(1, 2, false), q._p), nullptr);
  // The saved type stands before the break in the record, so the reader has to hold its values
  // back until the record is complete.
  EXPECT_EQ(q->GetStorageType(), -1);  // unchanged
}

TEST(StoragePropertyRecord, SecondWriteIsABackReference) {
  ZYLStorageProperty* p = Described(ZYLFileStorage);
  const std::string once = Marshalled({p});
  const std::string twice = Marshalled({p, p});
  // The sizes are unsigned, so a second buffer smaller than the first would wrap to a huge number
  // and fail here as well.
  EXPECT_LT(twice.size() - once.size(), 30u);  // class name and a number
  ZYLMarshal archive(4);
  ZYLMarshalHandle handle = archive.OpenMemoryBuffer(twice.data(), static_cast<int32_t>(twice.size()));
  ZYLStorageProperty* first = nullptr;
  ZYLStorageProperty* second = nullptr;
  EXPECT_EQ(ZYLUnmarshalPropertyReference(handle, "test", first), S_OK);
  EXPECT_EQ(ZYLUnmarshalPropertyReference(handle, "test", second), S_OK);
  EXPECT_EQ(archive.CloseArchiving(), S_OK);
  ASSERT_NE(first, nullptr);
  // Both reads give the same object and not two equal ones. Each read hands out a reference, hence
  // the two releases below.
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->GetObjectUuid(), UuidOf(1));
  first->Release();
  second->Release();
  p->Release();
}

TEST(StoragePropertyRecord, AReferenceOfAnotherClassIsRefused) {
  // The uuid item names a storage property instead of an octet array.
  ZYLMarshal archive(3);
  ZYLMarshalHandle handle = archive.OpenArchiving();
  auto* owner = new ZYLStorageProperty();
  auto* intruder = Described(ZYLFileStorage);
  ZYLMakeMarshalIdent(handle, 0, "ZYLStorageProperty", owner);
  // Version 1 with saved type 1 needs no root item, so the class of the uuid item is the one thing
  // wrong with this record.
  archive << int32_t{1} << int32_t{1};
  const ZYLUnicodeString text("x");
  ZYLMarshalAggregate(handle, &text);
  ZYLMarshalAggregate(handle, &text);
  ZYLMarshalReference(intruder, handle);
  ZYLMakeMarshalEnd("ZYLStorageProperty", owner, handle);
  const std::string buffer = Flush(archive);
  Owned p;
  EXPECT_EQ(ReadRecord(buffer, p._p), nullptr);
  // The text x comes before the uuid item that fails, yet the object type is still empty: a
  // refused record leaves the target's type as it was.
  EXPECT_EQ(p->GetObjectType(), ZYLUnicodeString(""));
  intruder->Release();
  owner->Release();
}

}  // namespace
