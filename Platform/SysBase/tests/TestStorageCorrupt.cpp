// Damaged and hostile compound files: each gives a clear failure, never a
// crash, a read past the end, a loop or an unbounded allocation.
#include <cstring>
#include <functional>
#include <random>

#include "TestStorageSupport.h"

using namespace stgtest;

namespace {

uint32_t Get32(const Bytes& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Offset of the directory entry named `name` (the writer keeps the directory
// in one run of sectors, entries 128-byte aligned).
size_t EntryAt(const Bytes& b, const std::string& name) {
  for (size_t at = 512; at + 128 <= b.size(); at += 128) {
    if (b[at + 0x40] != (name.size() + 1) * 2 || b[at + 0x41] != 0) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i) same = b[at + 2 * i] == uint8_t(name[i]) && b[at + 2 * i + 1] == 0;
    if (same) return at;
  }
  ADD_FAILURE() << "no entry " << name;
  return 512;
}

size_t FatAt(const Bytes& b, uint32_t sector) { return 512 + size_t(Get32(b, 0x4C)) * 512 + 4 * sector; }
size_t DirAt(const Bytes& b) { return 512 + size_t(Get32(b, 0x30)) * 512; }

class StorageCorrupt : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    _file = Path("good.zyl");
    ZYLStorage* root = nullptr;
    ASSERT_EQ(ZYLStorage::OpenRootStg(_file.c_str(), ZYLStgModeWrite, root), S_OK);
    ZYLStorage* s = nullptr;
    ASSERT_EQ(root->OpenStorage("S", ZYLStgModeWrite, s), S_OK);
    ASSERT_EQ(PutStream(s, "t", Pattern(10, 1)), S_OK);
    s->Close(0);
    ASSERT_EQ(PutStream(root, "big", Pattern(5000, 2)), S_OK);
    ASSERT_EQ(PutStream(root, "small", Pattern(100, 3)), S_OK);
    ASSERT_EQ(root->Commit(), S_OK);
    root->Close(0);
    _good = ReadFile(_file);
    ASSERT_EQ(ReadEverything(_file), S_OK);
  }

  HRESULT Try(const Bytes& bytes) {
    const std::string bad = Path("bad.zyl");
    WriteFile(bad, bytes);
    HRESULT read = ReadEverything(bad);
    // Opening for writing must refuse the file just the same (an empty file
    // is the one exception: it becomes a new compound file).
    if (bytes.empty()) return read;
    ZYLStorage* root = nullptr;
    HRESULT write = ZYLStorage::OpenRootStg(bad.c_str(), ZYLStgModeWrite, root);
    if (SUCCEEDED(write)) {
      std::string dump;
      write = DumpTree(root, "", dump);
      root->Close(1);
    }
    EXPECT_EQ(read, write);
    return read;
  }

  std::string _file;
  Bytes _good;
};

struct CorruptCase {
  const char* what;
  HRESULT expected;
  std::function<void(Bytes&)> damage;
};

TEST_F(StorageCorrupt, EachDamageGivesItsFailure) {
  const std::vector<CorruptCase> cases = {
      {"truncated header", STG_E_INVALIDHEADER, [](Bytes& b) { b.resize(300); }},
      {"empty file", STG_E_INVALIDHEADER, [](Bytes& b) { b.clear(); }},
      {"bad signature", STG_E_INVALIDHEADER, [](Bytes& b) { b[0] ^= 0xFF; }},
      {"unknown version", STG_E_INVALIDHEADER, [](Bytes& b) { b[0x1A] = 5; }},
      {"version 4 header cut short", STG_E_INVALIDHEADER,
       [](Bytes& b) {
         b[0x1A] = 4;
         b[0x1E] = 12;
         b.resize(2048);
       }},
      {"truncated body", STG_E_DOCFILECORRUPT, [](Bytes& b) { b.resize(512 + 2 * 512); }},
      {"FAT loop", STG_E_DOCFILECORRUPT,
       [](Bytes& b) {
         uint32_t start = Get32(b, EntryAt(b, "big") + 0x74);
         Put32(b, FatAt(b, start + 2), start);
       }},
      {"sector index out of range", STG_E_DOCFILECORRUPT,
       [](Bytes& b) { Put32(b, EntryAt(b, "big") + 0x74, 0x00FFFFFF); }},
      {"chain into a free sector", STG_E_DOCFILECORRUPT,
       [](Bytes& b) {
         uint32_t start = Get32(b, EntryAt(b, "big") + 0x74);
         Put32(b, FatAt(b, start + 3), 0xFFFFFFFE);  // the chain ends two sectors early
       }},
      {"FAT sector out of range", STG_E_DOCFILECORRUPT, [](Bytes& b) { Put32(b, 0x4C, 0x7FFFFFFF); }},
      {"huge FAT count", STG_E_DOCFILECORRUPT, [](Bytes& b) { Put32(b, 0x2C, 0xFFFFFFFF); }},
      {"directory chain loop", STG_E_DOCFILECORRUPT,
       [](Bytes& b) {
         uint32_t first = Get32(b, 0x30);
         Put32(b, FatAt(b, first + 1), first);
       }},
      {"directory cycle through a sibling", STG_E_DOCFILECORRUPT,
       [](Bytes& b) {
         uint32_t top = Get32(b, DirAt(b) + 0x4C);  // the root's first child
         Put32(b, DirAt(b) + top * 128 + 0x44, top);
       }},
      {"directory cycle back to the root", STG_E_DOCFILECORRUPT, [](Bytes& b) { Put32(b, EntryAt(b, "S") + 0x4C, 0); }},
      {"child id past the directory", STG_E_DOCFILECORRUPT,
       [](Bytes& b) { Put32(b, EntryAt(b, "S") + 0x4C, 100000); }},
      {"unknown entry type", STG_E_DOCFILECORRUPT, [](Bytes& b) { b[EntryAt(b, "S") + 0x42] = 7; }},
      {"bad name length", STG_E_DOCFILECORRUPT, [](Bytes& b) { b[EntryAt(b, "S") + 0x40] = 65; }},
      {"two names equal but for case", STG_E_DOCFILECORRUPT,
       [](Bytes& b) {
         size_t at = EntryAt(b, "small");
         const char* name = "BIG";
         for (int i = 0; i < 4; ++i) b[at + 2 * i] = uint8_t(name[i]), b[at + 2 * i + 1] = 0;
         b[at + 0x40] = 8;
       }},
      {"root entry is not a root", STG_E_DOCFILECORRUPT, [](Bytes& b) { b[DirAt(b) + 0x42] = 1; }},
      {"stream size past the end", STG_E_DOCFILECORRUPT,
       [](Bytes& b) { Put32(b, EntryAt(b, "big") + 0x78, 0x7FFFFFFF); }},
      {"mini stream larger than the file", STG_E_DOCFILECORRUPT,
       [](Bytes& b) { Put32(b, DirAt(b) + 0x78, 0x7FFFFFFF); }},
      {"mini sector out of range", STG_E_DOCFILECORRUPT,
       [](Bytes& b) { Put32(b, EntryAt(b, "small") + 0x74, 5000); }},
      {"small stream larger than the mini stream", STG_E_DOCFILECORRUPT,
       [](Bytes& b) { Put32(b, EntryAt(b, "small") + 0x78, 4000); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = _good;
    c.damage(b);
    EXPECT_EQ(Try(b), c.expected);
  }
  EXPECT_TRUE(ReadFile(_file) == _good);
}

TEST_F(StorageCorrupt, RandomDamageNeverCrashes) {
  // Every cut, and many random byte changes in the header and directory
  // area: any status is fine; the sanitizers judge the rest.
  for (size_t size = 0; size <= _good.size(); size += 61) Try(Bytes(_good.begin(), _good.begin() + size));
  std::mt19937 random(12345);
  const size_t area = std::min<size_t>(_good.size(), DirAt(_good) + 1024);
  for (int i = 0; i < 1500; ++i) {
    Bytes b = _good;
    int changes = 1 + int(random() % 4);
    for (int k = 0; k < changes; ++k) b[random() % area] = uint8_t(random());
    Try(b);
  }
  EXPECT_TRUE(ReadFile(_file) == _good);
}

}  // namespace
