// Damaged and hostile compound files: read as far as the trusted readers of
// the format read them, never answering bytes the file does not hold; a
// clear failure otherwise, never a crash, a read past the end, a loop or an
// unbounded allocation.
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <random>

#include <unistd.h>

#include "TestStorageSupport.h"
#include "ZYLRunTool.h"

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

void Rename(Bytes& b, size_t entry, const std::string& name) {
  for (size_t i = 0; i < 32; ++i) b[entry + 2 * i] = b[entry + 2 * i + 1] = 0;
  for (size_t i = 0; i < name.size(); ++i) b[entry + 2 * i] = uint8_t(name[i]);
  b[entry + 0x40] = uint8_t((name.size() + 1) * 2);
}

class StorageCorrupt : public StorageTest {
 protected:
  // Root: "S" (holding "t", 10 bytes), "big" (5000 bytes, in sectors),
  // "small" (100 bytes, in the mini stream).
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

  // What a reader gets from the file: each element in listing order, a
  // storage as "name/" followed by its elements and ")", a stream as
  // "name=ok" (the bytes written), "name=corrupt" (its reads fail) or
  // "name=DIFFERENT" (bytes that were never written: never acceptable).
  // A file that does not open gives "open <status>".
  std::string Listing(const std::string& path) {
    ZYLStorage* root = nullptr;
    HRESULT hr = ZYLStorage::OpenRootStg(path.c_str(), ZYLStgModeRead, root);
    if (FAILED(hr)) return "open " + Status(hr);
    std::string out;
    List(root, "", out);
    root->Close(0);
    return out;
  }

  void List(ZYLStorage* stg, const std::string& prefix, std::string& out) {
    static const std::map<std::string, Bytes> written = {
        {"/S/t", Pattern(10, 1)}, {"/big", Pattern(5000, 2)}, {"/small", Pattern(100, 3)},
        {"/abc", Pattern(5000, 2)}, {"/ABC", Pattern(100, 3)}, {"/", Pattern(10, 1)}};
    ZYLStatStg st;
    while (stg->EnumElements(st, 0) == S_OK) {
      if (!out.empty() && out.back() != '/') out += ' ';
      if (st.type == ZYLStgTypeStorage) {
        out += st.name + "/";
        ZYLStorage* sub = nullptr;
        if (stg->OpenStorage(st.name.c_str(), ZYLStgModeRead, sub) == S_OK) {
          List(sub, prefix + "/" + st.name, out);
          sub->Close(0);
        }
        out += ")";
        continue;
      }
      Bytes data;
      HRESULT hr = GetStream(stg, st.name.c_str(), data);
      auto it = written.find(prefix + "/" + st.name);
      out += st.name + (FAILED(hr) ? (hr == STG_E_DOCFILECORRUPT ? "=corrupt" : "=" + Status(hr))
                        : it != written.end() && it->second == data ? "=ok"
                                                                     : "=DIFFERENT");
    }
  }

  static std::string Status(HRESULT hr) {
    switch (hr) {
      case STG_E_INVALIDHEADER: return "invalid-header";
      case STG_E_DOCFILECORRUPT: return "corrupt";
      case S_OK: return "ok";
      default: return std::to_string(hr);
    }
  }

  // Status of opening `bytes` for writing (a root closed at once).
  std::string WriteOpen(const std::string& path) {
    ZYLStorage* root = nullptr;
    HRESULT hr = ZYLStorage::OpenRootStg(path.c_str(), ZYLStgModeWrite, root);
    if (SUCCEEDED(hr)) root->Close(1);
    return Status(hr);
  }

  std::string _file;
  Bytes _good;
};

struct DamageCase {
  const char* what;
  std::function<void(Bytes&)> damage;
  const char* listing;  // see Listing
  const char* write;    // status of an open for writing
};

const char* const kWhole = "S/t=ok) big=ok small=ok";

// One defect each, made in the file of the fixture.
std::vector<DamageCase> DamageCases() {
  return {
      {"truncated header", [](Bytes& b) { b.resize(300); }, "open invalid-header", "invalid-header"},
      {"bad signature", [](Bytes& b) { b[0] ^= 0xFF; }, "open invalid-header", "invalid-header"},
      {"version 4 header cut short",
       [](Bytes& b) {
         b[0x1A] = 4;
         b[0x1E] = 12;
         b.resize(2048);
       },
       "open invalid-header", "invalid-header"},
      // The tables come after the streams: a file cut short loses them.
      {"truncated body", [](Bytes& b) { b.resize(512 + 2 * 512); }, "open corrupt", "corrupt"},
      // The last sector holds FAT entries of free sectors only.
      {"last sector cut in its padding", [](Bytes& b) { b.resize(b.size() - 100); }, kWhole, "ok"},
      {"last sector cut short", [](Bytes& b) { b.resize(b.size() - 150); }, kWhole, "ok"},
      {"FAT sector out of range", [](Bytes& b) { Put32(b, 0x4C, 0x7FFFFFFF); }, "open corrupt", "corrupt"},
      {"unknown sector size", [](Bytes& b) { b[0x1E] = 10; }, "open invalid-header", "invalid-header"},
      // A stream whose chain is broken fails alone; the file is written
      // again only once that stream is replaced (see below).
      {"FAT loop inside a chain",
       [](Bytes& b) {
         uint32_t start = Get32(b, EntryAt(b, "big") + 0x74);
         Put32(b, FatAt(b, start + 2), start);
       },
       "S/t=ok) big=corrupt small=ok", "ok"},
      {"sector index out of range", [](Bytes& b) { Put32(b, EntryAt(b, "big") + 0x74, 0x00FFFFFF); },
       "S/t=ok) big=corrupt small=ok", "ok"},
      {"chain into a free sector",
       [](Bytes& b) {
         uint32_t start = Get32(b, EntryAt(b, "big") + 0x74);
         Put32(b, FatAt(b, start + 3), 0xFFFFFFFE);  // the chain ends two sectors early
       },
       "S/t=ok) big=corrupt small=ok", "ok"},
      {"stream size past the end", [](Bytes& b) { Put32(b, EntryAt(b, "big") + 0x78, 0x7FFFFFFF); },
       "S/t=ok) big=corrupt small=ok", "ok"},
      {"mini sector out of range", [](Bytes& b) { Put32(b, EntryAt(b, "small") + 0x74, 5000); },
       "S/t=ok) big=ok small=corrupt", "ok"},
      {"small stream larger than the mini stream", [](Bytes& b) { Put32(b, EntryAt(b, "small") + 0x78, 4000); },
       "S/t=ok) big=ok small=corrupt", "ok"},
      // Recovered whole: the damage is in what a rewrite replaces.
      {"FAT self-loop at a chain's end",
       [](Bytes& b) {
         uint32_t start = Get32(b, EntryAt(b, "big") + 0x74);
         Put32(b, FatAt(b, start + 9), start + 9);
       },
       kWhole, "ok"},
      {"FAT self-loop at the directory's end",
       [](Bytes& b) {
         uint32_t first = Get32(b, 0x30);
         uint32_t last = first;
         while (Get32(b, FatAt(b, last)) != 0xFFFFFFFE) last = Get32(b, FatAt(b, last));
         Put32(b, FatAt(b, last), last);
       },
       kWhole, "ok"},
      {"root size 0xFFFFFFFF", [](Bytes& b) { Put32(b, DirAt(b) + 0x78, 0xFFFFFFFF); }, kWhole, "ok"},
      {"mini stream larger than the file", [](Bytes& b) { Put32(b, DirAt(b) + 0x78, 0x7FFFFFFF); }, kWhole, "ok"},
      {"huge FAT count", [](Bytes& b) { Put32(b, 0x2C, 0xFFFFFFFF); }, kWhole, "ok"},
      {"unknown version", [](Bytes& b) { b[0x1A] = 5; }, kWhole, "ok"},  // read by its sector size
      {"root entry marked as a storage", [](Bytes& b) { b[DirAt(b) + 0x42] = 1; }, kWhole, "ok"},
      {"root entry marked as a stream", [](Bytes& b) { b[DirAt(b) + 0x42] = 2; }, kWhole, "ok"},
      {"root entry marked unused", [](Bytes& b) { b[DirAt(b) + 0x42] = 0; }, kWhole, "ok"},
      {"header counts larger than needed",
       [](Bytes& b) {
         Put32(b, 0x2C, Get32(b, 0x2C) + 3);  // FAT sectors
         Put32(b, 0x40, Get32(b, 0x40) + 7);  // mini FAT sectors
         Put32(b, 0x48, 50);                  // DIFAT sectors, with no DIFAT chain
       },
       kWhole, "ok"},
      {"name length 64", [](Bytes& b) { b[EntryAt(b, "small") + 0x40] = 64; }, kWhole, "ok"},
      {"name length 65", [](Bytes& b) { b[EntryAt(b, "S") + 0x40] = 65; }, kWhole, "ok"},
      {"pointer past the end where there was none",
       [](Bytes& b) {
         size_t t = EntryAt(b, "t");
         Put32(b, t + 0x44, 100000);
         Put32(b, t + 0x48, 0x7FFFFFFF);
       },
       kWhole, "ok"},
      {"pointer to entry 0 where there was none", [](Bytes& b) { Put32(b, EntryAt(b, "t") + 0x4C, 0); }, kWhole,
       "ok"},
      // Recovered as far as it goes; a rewrite would lose or change what
      // the file holds, so writing is refused.
      {"child pointer past the end", [](Bytes& b) { Put32(b, EntryAt(b, "S") + 0x4C, 100000); },
       "S/) big=ok small=ok", "corrupt"},
      {"child pointer to entry 0", [](Bytes& b) { Put32(b, EntryAt(b, "S") + 0x4C, 0); }, "S/) big=ok small=ok",
       "corrupt"},
      {"sibling pointer into a cycle",
       [](Bytes& b) {
         uint32_t top = Get32(b, DirAt(b) + 0x4C);  // the root's first child, "S" ... "small" under it
         Put32(b, DirAt(b) + top * 128 + 0x48, top);
       },
       nullptr, "corrupt"},
      {"unknown entry type", [](Bytes& b) { b[EntryAt(b, "t") + 0x42] = 7; }, "S/) big=ok small=ok", "corrupt"},
      {"\"abc\" and \"ABC\"",
       [](Bytes& b) {
         Rename(b, EntryAt(b, "big"), "abc");
         Rename(b, EntryAt(b, "small"), "ABC");
       },
       "S/t=ok) ABC=ok abc=ok", "corrupt"},
  };
}

TEST_F(StorageCorrupt, EachDamageIsReadAsTheTrustedReadersReadIt) {
  const std::string bad = Path("bad.zyl");
  for (const auto& c : DamageCases()) {
    SCOPED_TRACE(c.what);
    Bytes b = _good;
    c.damage(b);
    WriteFile(bad, b);
    std::string listing = Listing(bad);
    if (c.listing)
      EXPECT_EQ(listing, c.listing);
    else
      EXPECT_EQ(listing.find("DIFFERENT"), std::string::npos) << listing;
    EXPECT_EQ(WriteOpen(bad), c.write);
    EXPECT_TRUE(ReadFile(bad) == b) << "opening changes nothing";
  }
  EXPECT_TRUE(ReadFile(_file) == _good);
}

TEST_F(StorageCorrupt, ABrokenStreamIsWrittenAgainOnlyOnceReplaced) {
  Bytes b = _good;
  uint32_t start = Get32(b, EntryAt(b, "big") + 0x74);
  Put32(b, FatAt(b, start + 2), start);
  const std::string bad = Path("bad.zyl");
  WriteFile(bad, b);
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(bad.c_str(), ZYLStgModeWrite, root), S_OK);
  ASSERT_EQ(PutStream(root, "added", Pattern(20, 4)), S_OK);
  // The broken stream cannot be carried into a new file: nothing is written.
  EXPECT_EQ(root->Commit(), STG_E_DOCFILECORRUPT);
  EXPECT_TRUE(ReadFile(bad) == b);
  ASSERT_EQ(PutStream(root, "big", Pattern(6000, 5)), S_OK);
  EXPECT_EQ(root->Commit(), S_OK);
  root->Close(0);
  ASSERT_EQ(ZYLStorage::OpenRootStg(bad.c_str(), ZYLStgModeRead, root), S_OK);
  Bytes data;
  EXPECT_EQ(GetStream(root, "big", data), S_OK);
  EXPECT_TRUE(data == Pattern(6000, 5));
  EXPECT_EQ(GetStream(root, "small", data), S_OK);
  EXPECT_TRUE(data == Pattern(100, 3));
  EXPECT_EQ(GetStream(root, "added", data), S_OK);
  root->Close(0);
}

TEST_F(StorageCorrupt, AnEmptyFileIsNoCompoundFileButBecomesOneForAWriter) {
  const std::string empty = Path("empty.zyl");
  WriteFile(empty, Bytes());
  EXPECT_EQ(ReadEverything(empty), STG_E_INVALIDHEADER);
  EXPECT_EQ(WriteOpen(empty), "ok");
}

TEST_F(StorageCorrupt, EveryStreamTheTrustedReadersRecoverIsRecoveredToo) {
  // olefile (python3-olefile, lenient as it is by default) and "gsf cat"
  // (libgsf-bin) read each damaged file; every stream one of them answers
  // with the bytes that were written is answered here with the same bytes.
  // Names end at their first zero.
  const char* const python = "/usr/bin/python3";
  std::string out;
  if (::access(python, X_OK) != 0 || ZYLRunTool({python, "-c", "import olefile"}, out) != 0)
    GTEST_SKIP() << "olefile (python3-olefile) is not installed";
  const std::vector<DamageCase> cases = DamageCases();
  std::vector<std::string> args = {python, "-c",
                                   "import olefile, os, subprocess, sys\n"
                                   "gsf = '/usr/bin/gsf' if os.access('/usr/bin/gsf', os.X_OK) else None\n"
                                   "for i, f in enumerate(sys.argv[1:]):\n"
                                   "    for p in ('S/t', 'big', 'small') if gsf else ():\n"
                                   "        r = subprocess.run([gsf, 'cat', f, p], capture_output=True)\n"
                                   "        if r.returncode == 0:\n"
                                   "            print(i, p, r.stdout.hex())\n"
                                   "    try:\n"
                                   "        ole = olefile.OleFileIO(f)\n"
                                   "    except Exception:\n"
                                   "        continue\n"
                                   "    for p in ole.listdir(streams=True, storages=False):\n"
                                   "        try:\n"
                                   "            d = ole.openstream(p).read()\n"
                                   "        except Exception:\n"
                                   "            continue\n"
                                   "        print(i, '/'.join(n.split('\\0')[0] for n in p), d.hex())\n"};
  for (size_t i = 0; i < cases.size(); ++i) {
    Bytes b = _good;
    cases[i].damage(b);
    args.push_back(Path("case" + std::to_string(i) + ".zyl"));
    WriteFile(args.back(), b);
  }
  ASSERT_EQ(ZYLRunTool(args, out), 0) << out;
  const std::map<std::string, Bytes> written = {
      {"S/t", Pattern(10, 1)}, {"big", Pattern(5000, 2)}, {"small", Pattern(100, 3)}};
  std::istringstream lines(out);
  int checked = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    size_t index = 0;
    std::string path, hex;
    if (!(fields >> index >> path) || index >= cases.size()) continue;
    fields >> hex;
    Bytes theirs;
    for (size_t k = 0; k + 1 < hex.size(); k += 2) theirs.push_back(uint8_t(std::stoi(hex.substr(k, 2), nullptr, 16)));
    auto it = written.find(path);
    if (it == written.end() || it->second != theirs) continue;  // not a recovery
    SCOPED_TRACE(std::string(cases[index].what) + ": " + path);
    ZYLStorage* root = nullptr;
    ASSERT_EQ(ZYLStorage::OpenRootStg(args[3 + index].c_str(), ZYLStgModeRead, root), S_OK);
    ZYLStorage* stg = root;
    std::string name = path;
    if (path.rfind("S/", 0) == 0) {
      EXPECT_EQ(root->OpenStorage("S", ZYLStgModeRead, stg), S_OK);
      name = path.substr(2);
    }
    Bytes ours;
    if (stg) {
      EXPECT_EQ(GetStream(stg, name.c_str(), ours), S_OK);
    }
    EXPECT_TRUE(ours == theirs);
    if (stg && stg != root) stg->Close(0);
    root->Close(0);
    ++checked;
  }
  EXPECT_GT(checked, 0) << out.substr(0, 2000);
}

TEST_F(StorageCorrupt, AHugeSparseFileCostsOnlyTheSectorsReached) {
  const std::string huge = Path("huge.zyl");
  WriteFile(huge, _good);
  if (::truncate(huge.c_str(), off_t{2} << 40) != 0) GTEST_SKIP() << "no 2 TiB sparse file here";
  const long before = PeakKiB(true);
  if (before < 0) GTEST_SKIP() << "no peak memory figure";
  EXPECT_EQ(Listing(huge), kWhole);
  EXPECT_EQ(WriteOpen(huge), "ok");
  EXPECT_LT(PeakKiB(false) - before, 64 * 1024);
}

TEST_F(StorageCorrupt, RandomDamageNeverCrashes) {
  // Every cut, and many random byte changes in the header and directory
  // area: any status is fine (the sanitizers judge the rest), but a file
  // that a writer accepts and commits reads back as it was read before.
  const std::string bad = Path("bad.zyl");
  int tried = 0;
  auto attempt = [&](const Bytes& b) {
    WriteFile(bad, b);
    const std::string before = Listing(bad);
    // A commit syncs the disk: only some of the mutants are written back.
    if (++tried % 16 != 0) return;
    ZYLStorage* root = nullptr;
    if (ZYLStorage::OpenRootStg(bad.c_str(), ZYLStgModeWrite, root) != S_OK) return;
    HRESULT committed = root->Commit();
    root->Close(0);
    if (committed == S_OK) {
      EXPECT_EQ(Listing(bad), before);
    }
  };
  for (size_t size = 0; size <= _good.size(); size += 61) attempt(Bytes(_good.begin(), _good.begin() + size));
  std::mt19937 random(12345);
  const size_t area = std::min<size_t>(_good.size(), DirAt(_good) + 1024);
  for (int i = 0; i < 1500; ++i) {
    Bytes b = _good;
    int changes = 1 + int(random() % 4);
    for (int k = 0; k < changes; ++k) b[random() % area] = uint8_t(random());
    attempt(b);
  }
  EXPECT_TRUE(ReadFile(_file) == _good);
}

}  // namespace
