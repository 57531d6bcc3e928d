// The information and preview sets in their own streams of a real compound
// file.
#include "TestPropertySetsSupport.h"
#include "ZYLInformationProperty.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLPreviewProperty.h"
#include "ZYLStorage.h"
#include "ZYLStream.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The tests save and load two property sets, each in a stream of its own, through real files in
// the temporary folder. SaveInFile and LoadFromFile go through the persistence interface of a set,
// while PutRaw and GetRaw bypass it to plant or inspect the exact bytes. Two global switches
// decide whether the information set may be stored or read, so the fixture turns both on and
// restores their former values afterwards. Every test gets its own file path, and opening a root
// for writing starts a new file.
class SelfStoredSets : public PropertySetsTest {
 protected:
  void SetUp() override {
    _timer = StoreAppliTimer;
    _properties = ActiveProperties;
    StoreAppliTimer = 1;
    ActiveProperties = 1;
    // The process number and test name keep runs that overlap from sharing a file.
    _path = (std::filesystem::temp_directory_path() /
             ("zylps_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".zyl"))
                .string();
  }
  void TearDown() override {
    StoreAppliTimer = _timer;
    ActiveProperties = _properties;
    std::filesystem::remove(_path);
    PropertySetsTest::TearDown();
  }

  // Saves the set into a new file (committed when the save succeeds).
  HRESULT SaveInFile(TestSet& iSet) {
    ZYLStorage* root = nullptr;
    EXPECT_EQ(ZYLStorage::OpenRootStg(_path.c_str(), ZYLStgModeWrite, root), S_OK);
    // The expectation above does not end the function, so a failed opening has to be caught before
    // root is used.
    if (!root) return E_UNEXPECTED;
    HRESULT hr = ZYLIPersistStorage_var(iSet.object)->Save(root, 1);
    // The commit runs whatever Save answered, so a refused save still leaves a file that GetRaw
    // can open to show the stream is absent.
    EXPECT_EQ(root->Commit(), S_OK);
    root->Close(0);
    return hr;
  }
  HRESULT LoadFromFile(TestSet& iSet) {
    ZYLStorage* root = nullptr;
    EXPECT_EQ(ZYLStorage::OpenRootStg(_path.c_str(), ZYLStgModeRead, root), S_OK);
    if (!root) return E_UNEXPECTED;
    HRESULT hr = ZYLIPersistStorage_var(iSet.object)->Load(root);
    root->Close(0);
    return hr;
  }
  // Writes a stream of raw bytes into a new file.
  void PutRaw(const char* iName, const Bytes& iBytes) {
    ZYLStorage* root = nullptr;
    ASSERT_EQ(ZYLStorage::OpenRootStg(_path.c_str(), ZYLStgModeWrite, root), S_OK);
    ZYLStream* stream = nullptr;
    ASSERT_EQ(root->OpenStream(iName, ZYLStgModeWrite, stream), S_OK);
    uint32_t done = 0;
    // An empty list skips the write but still creates the stream, which gives the tests a stream
    // of length 0 as opposed to a missing one.
    if (!iBytes.empty()) {
      EXPECT_EQ(stream->Write(iBytes.data(), uint32_t(iBytes.size()), &done), S_OK);
    }
    stream->Close();
    ASSERT_EQ(root->Commit(), S_OK);
    root->Close(0);
  }
  Bytes GetRaw(const char* iName) {
    // Reads at most 1024 bytes. That covers the information stream, but of a large preview it
    // gives the beginning only.
    Bytes bytes(1024);
    ZYLStorage* root = nullptr;
    EXPECT_EQ(ZYLStorage::OpenRootStg(_path.c_str(), ZYLStgModeRead, root), S_OK);
    if (!root) return {};
    ZYLStream* stream = nullptr;
    uint32_t done = 0;
    if (root->OpenStream(iName, ZYLStgModeRead, stream) == S_OK) {
      stream->Read(bytes.data(), uint32_t(bytes.size()), &done);
      stream->Close();
    }
    root->Close(0);
    // Cut down to what was read. A stream that does not open leaves done at 0, so a missing and an
    // empty stream look the same here.
    bytes.resize(done);
    return bytes;
  }

  std::string _path;
  int32_t _timer = 0;
  int32_t _properties = 0;
};

const char* const kInfoFields[] = {"Year", "Month", "Day", "Hour", "Minute", "Second"};

TEST_F(SelfStoredSets, InformationRoundTripWithAMissingValue) {
  TestSet saved("ZYLInformations");
  const int32_t stamp[] = {2024, 2, 29, 23, 0, 59};
  // Minute, at index 4, is left undefined; its place in stamp is 0, the value expected in the file
  // and after loading.
  for (int i = 0; i < 6; ++i)
    if (i != 4) saved.values->define_property(kInfoFields[i], CORBAAny(stamp[i]));
  ASSERT_EQ(SaveInFile(saved), S_OK);
  // Six values of 4 bytes make 24. The missing one still takes its place, so Second stays at
  // offset 20.
  Bytes expected(24);
  std::memcpy(expected.data(), stamp, 24);
  EXPECT_EQ(GetRaw(ZYLInformationProperty::StreamName()), expected);

  TestSet loaded("ZYLInformations");
  ASSERT_EQ(LoadFromFile(loaded), S_OK);
  // Covers index 4 too: the value that was never defined comes back as a defined 0.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(loaded.values->get_property_value(kInfoFields[i]), CORBAAny(stamp[i])) << i;
}

TEST_F(SelfStoredSets, InformationNeedsBothSwitchesAndAStorage) {
  TestSet set("ZYLInformations");
  ZYLIPersistStorage_var persistent(set.object);
  EXPECT_EQ(persistent->Save(nullptr, 1), E_FAIL);
  EXPECT_EQ(persistent->Load(nullptr), E_FAIL);
  // Only the timer switch is off here, with the other still on, so saving depends on this one.
  StoreAppliTimer = 0;
  EXPECT_EQ(SaveInFile(set), E_FAIL);
  EXPECT_TRUE(GetRaw(ZYLInformationProperty::StreamName()).empty());
  StoreAppliTimer = 1;
  ActiveProperties = 0;
  // A stream of full length is planted, so the refused load must come from the switch and not from
  // missing data.
  PutRaw(ZYLInformationProperty::StreamName(), Bytes(24, 1));
  EXPECT_EQ(LoadFromFile(set), E_FAIL);
  EXPECT_EQ(set.values->get_number_of_properties(), 0u);
}

TEST_F(SelfStoredSets, ShortOrMissingStreamsDefineNothing) {
  struct Case {
    const char* stream;
    const char* set;
    size_t size;
  };
  // 23 is one byte short of the six values, and 3 one short of the 4 bytes that begin a preview; 0
  // tests a stream that exists but is empty.
  const Case cases[] = {{ZYLInformationProperty::StreamName(), "ZYLInformations", 23},
                        {ZYLInformationProperty::StreamName(), "ZYLInformations", 0},
                        {ZYLPreviewProperty::StreamName(), "ZYLPreview", 3},
                        {ZYLPreviewProperty::StreamName(), "ZYLPreview", 0}};
  for (const Case& c : cases) {
    PutRaw(c.stream, Bytes(c.size, 0x11));
    TestSet set(c.set);
    EXPECT_EQ(LoadFromFile(set), E_FAIL) << c.set << " " << c.size;
    EXPECT_EQ(set.values->get_number_of_properties(), 0u) << c.set << " " << c.size;
  }
  // The new file holds only an unrelated stream. A missing stream is reported as not found,
  // whereas one that is too short gives E_FAIL.
  std::filesystem::remove(_path);
  PutRaw("other", Bytes(1, 0));
  for (const char* name : {"ZYLInformations", "ZYLPreview"}) {
    TestSet set(name);
    EXPECT_EQ(LoadFromFile(set), STG_E_FILENOTFOUND) << name;
  }
}

TEST_F(SelfStoredSets, InformationStreamLongerThan24BytesGivesItsFirstSix) {
  // The 16 bytes after the first 24 are ignored. Second is the sixth value, in bytes 20 to 23, and
  // so gives 6.
  Bytes bytes(40, 0);
  const int32_t stamp[] = {1, 2, 3, 4, 5, 6};
  std::memcpy(bytes.data(), stamp, 24);
  PutRaw(ZYLInformationProperty::StreamName(), bytes);
  TestSet set("ZYLInformations");
  ASSERT_EQ(LoadFromFile(set), S_OK);
  EXPECT_EQ(set.values->get_property_value("Second"), CORBAAny(int32_t(6)));
}

TEST_F(SelfStoredSets, PreviewRoundTrip) {
  // 0 is an empty thumbnail that is still saved, and 70000 is more than a 16 bit length could
  // express.
  for (uint32_t size : {0u, 5u, 70000u}) {
    Bytes thumbnail(size);
    // The values wrap at 256, 37 giving 259 and so 3; neighbouring bytes differ, so shifted data
    // would be noticed.
    for (uint32_t i = 0; i < size; ++i) thumbnail[i] = uint8_t(i * 7);
    TestSet saved("ZYLPreview");
    saved.values->define_property("ThumbnailFormat", CORBAAny(uint16_t(0xBEEF)));
    CORBAAny bytes;
    bytes << _SEQUENCE_octet(size, thumbnail.data());
    saved.values->define_property("Thumbnail", bytes);
    ASSERT_EQ(SaveInFile(saved), S_OK) << size;

    TestSet loaded("ZYLPreview");
    ASSERT_EQ(LoadFromFile(loaded), S_OK) << size;
    EXPECT_EQ(loaded.values->get_property_value("ThumbnailFormat"), CORBAAny(uint16_t(0xBEEF)));
    EXPECT_EQ(loaded.values->get_property_value("Thumbnail"), bytes) << size;
  }
  const Bytes head = GetRaw(ZYLPreviewProperty::StreamName());
  ASSERT_GE(head.size(), 4u);
  // The file is from the last pass. The 16 bit format takes 4 bytes with the low byte first, so
  // 0xBEEF is stored as EF BE 00 00.
  EXPECT_EQ(Bytes(head.begin(), head.begin() + 4), (Bytes{0xEF, 0xBE, 0x00, 0x00}));
}

TEST_F(SelfStoredSets, PreviewWithoutDataIsNotSaved) {
  TestSet set("ZYLPreview");
  // Both properties are defined and typed but carry no value, which is not the same as the empty
  // thumbnail of the round trip.
  set.values->define_property("ThumbnailFormat", CORBAAny(CORBAAny::tk_ushort, nullptr, 0));
  set.values->define_property("Thumbnail", CORBAAny(CORBAAny::tk_octets, nullptr, 0));
  EXPECT_EQ(SaveInFile(set), S_FALSE);
  // A format alone is not enough: the thumbnail still has no value, so the answer stays S_FALSE
  // and no stream is written.
  set.values->define_property("ThumbnailFormat", CORBAAny(uint16_t(1)));
  EXPECT_EQ(SaveInFile(set), S_FALSE);
  EXPECT_TRUE(GetRaw(ZYLPreviewProperty::StreamName()).empty());
  // A null storage is an error even when there would be nothing to save, so it outranks S_FALSE.
  EXPECT_EQ(ZYLIPersistStorage_var(set.object)->Save(nullptr, 1), E_FAIL);
}

TEST_F(SelfStoredSets, UnsupportedOperations) {
  for (const char* name : {"ZYLInformations", "ZYLPreview"}) {
    TestSet set(name);
    ZYLIPersistStorage_var persistent(set.object);
    CLSID id{};
    // These calls answer E_NOTIMPL for both sets, so callers can rely on Save and Load alone and
    // cannot ask whether a set has changed.
    EXPECT_EQ(persistent->GetClassID(&id), E_NOTIMPL);
    EXPECT_EQ(persistent->IsDirty(), E_NOTIMPL);
    EXPECT_EQ(persistent->InitNew(nullptr), E_NOTIMPL);
    EXPECT_EQ(persistent->SaveCompleted(nullptr), E_NOTIMPL);
    EXPECT_EQ(persistent->HandsOffStorage(), E_NOTIMPL);
    EXPECT_EQ(persistent->IsLoaded(), E_NOTIMPL);
  }
}

}  // namespace
