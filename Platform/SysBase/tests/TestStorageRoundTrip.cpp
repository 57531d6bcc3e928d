// Compound files written and read back: trees, names, sizes, stream moves,
// copies, and files of version 4.
#include <algorithm>
#include <cstring>
#include <map>
#include <ctime>

#include "TestStorageSupport.h"
#include "ZYLUnicodeString.h"

using namespace stgtest;

namespace {

// Puts the storage library through write, commit, close and reopen cycles in files made under the
// fixture's folder, then compares what comes back with bytes rebuilt from the same Pattern
// arguments. Most tests hold a root from OpenRootStg, fill it through PutStream or a stream they
// hold open, and read it again with GetStream, or as text with DumpTree and ReadEverything.
// Several go below the interface to the raw bytes, where the little-endian readers and the entry
// search fetch header and directory fields. The usual order is children closed first, then root
// Commit, then root Close.
class StorageRoundTrip : public StorageTest {};

// The middle sizes straddle the 4096-byte cutoff: 4095 bytes still belong in the mini stream, 4096
// already take whole sectors. 600 KiB is 1200 sectors of 512 bytes, more than the 128 entries of
// one FAT sector, so its chain runs across several of them.
const size_t kSizes[] = {0, 1, 4095, 4096, 4097, 600 * 1024};

std::string SizeName(size_t size) { return "s" + std::to_string(size); }

// The top byte is widened to unsigned before the shift, since a value of 0x80 or more would
// otherwise be shifted into the sign bit of an int. There is no bounds check: the caller must know
// that at + 3 lies inside the buffer.
uint32_t Le32(const Bytes& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST_F(StorageRoundTrip, NestedTreeWithEverySizeReadsBackAfterReopen) {
  const std::string file = Path("doc.zyl");
  const Bytes props = Pattern(77, 1), infos = Pattern(24, 2);
  {
    ZYLStorage* root = nullptr;
    ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
    ASSERT_NE(root, nullptr);
    ZYLStorage* doc = nullptr;
    ASSERT_EQ(root->OpenStorage("ZYLMO1", ZYLStgModeWrite, doc), S_OK);
    ASSERT_EQ(PutStream(doc, "\x03ZYLPropertySets", props), S_OK);
    ASSERT_EQ(PutStream(doc, "\x05ZYLInformations", infos), S_OK);
    ZYLStorage* inner = nullptr;
    ASSERT_EQ(doc->OpenStorage("ZYLEmbed_Part_1", ZYLStgModeWrite, inner), S_OK);
    // The size is also the seed of the pattern, so a stream that came back under another one's
    // name would differ in content as well as in length.
    for (size_t size : kSizes) ASSERT_EQ(PutStream(inner, SizeName(size).c_str(), Pattern(size, uint32_t(size))), S_OK);
    ASSERT_EQ(inner->Commit(), S_OK);
    inner->Close(0);
    doc->Close(0);
    ASSERT_EQ(PutStream(root, "\x03ZYLStorageProperty", Pattern(40, 3)), S_OK);
    // The root's commit is what puts the tree into the file. The inner storage's own commit above
    // comes before later changes to the root, such as the property stream just written.
    ASSERT_EQ(root->Commit(), S_OK);
    root->Close(0);
  }
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeRead, root), S_OK);
  ZYLStatStg st;
  // Each call hands out the next element, so the order of these calls is part of the check. The
  // 6-character "ZYLMO1" comes before the 19-character property name because shorter names sort
  // first.
  ASSERT_EQ(root->EnumElements(st, 0), S_OK);
  EXPECT_EQ(st.name, "ZYLMO1");
  EXPECT_EQ(st.type, ZYLStgTypeStorage);
  ASSERT_EQ(root->EnumElements(st, 0), S_OK);
  EXPECT_EQ(st.name, "\x03ZYLStorageProperty");
  EXPECT_EQ(st.type, ZYLStgTypeStream);
  EXPECT_EQ(st.size, 40u);
  EXPECT_EQ(root->EnumElements(st, 0), ZYLStgEnumEnd);

  ZYLStorage* doc = nullptr;
  ASSERT_EQ(root->OpenStorage("ZYLMO1", ZYLStgModeRead, doc), S_OK);
  Bytes data;
  ASSERT_EQ(GetStream(doc, "\x03ZYLPropertySets", data), S_OK);
  EXPECT_EQ(data, props);
  ASSERT_EQ(GetStream(doc, "\x05ZYLInformations", data), S_OK);
  EXPECT_EQ(data, infos);
  ZYLStorage* inner = nullptr;
  ASSERT_EQ(doc->OpenStorage("ZYLEmbed_Part_1", ZYLStgModeRead, inner), S_OK);
  for (size_t size : kSizes) {
    SCOPED_TRACE(size);
    ASSERT_EQ(GetStream(inner, SizeName(size).c_str(), data), S_OK);
    EXPECT_EQ(data, Pattern(size, uint32_t(size)));
  }
  inner->Close(0);
  doc->Close(0);
  root->Close(0);
}

// A FAT sector of 512 bytes has 128 entries, so the 16384 sectors of the big stream alone fill 128
// of them, and the remaining sectors push the count to 129. The header has room for 109, which
// leaves 20 for the single DIFAT sector.
TEST_F(StorageRoundTrip, FileOfMoreThan109FatSectorsUsesTheDifat) {
  // 8 MiB of stream needs 129 FAT sectors: 20 of them are listed in a DIFAT sector.
  const std::string file = Path("large.zyl");
  const Bytes big = Pattern(8 * 1024 * 1024, 9);
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
  ASSERT_EQ(PutStream(root, "Big", big), S_OK);
  ASSERT_EQ(PutStream(root, "Small", Pattern(10, 10)), S_OK);
  ASSERT_EQ(root->Commit(), S_OK);
  root->Close(0);

  Bytes raw = ReadFile(file);
  // Guards the two header reads below, which index the buffer without a check of their own.
  ASSERT_GE(raw.size(), 512u);
  EXPECT_GT(Le32(raw, 0x2C), 109u);  // FAT sectors
  EXPECT_EQ(Le32(raw, 0x48), 1u);    // DIFAT sectors
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeRead, root), S_OK);
  Bytes data;
  ASSERT_EQ(GetStream(root, "Big", data), S_OK);
  EXPECT_TRUE(data == big);
  ASSERT_EQ(GetStream(root, "Small", data), S_OK);
  EXPECT_EQ(data, Pattern(10, 10));
  root->Close(0);
}

TEST_F(StorageRoundTrip, ElementsAreListedInTheFormatOrderAndFoundWhateverTheCase) {
  const std::string file = Path("order.zyl");
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
  // "b" is put between "A" and "C" only when letters are compared in upper case; by raw value it
  // would come after both. Likewise "\x05x" leads the two-letter names because 5 is below any
  // letter.
  for (const char* name : {"aa", "b", "\x05x", "C", "A", "zzz"}) ASSERT_EQ(PutStream(root, name, Pattern(3, 1)), S_OK);
  ZYLStorage* sub = nullptr;
  ASSERT_EQ(root->OpenStorage("Ab", ZYLStgModeWrite, sub), S_OK);
  sub->Close(0);
  ASSERT_EQ(root->Commit(), S_OK);
  root->Close(0);

  // Shorter names first, then by upper-cased units.
  const std::vector<std::string> expected = {"A", "b", "C", "\x05x", "aa", "Ab", "zzz"};
  // Both modes must give the same listing, so the order may not depend on whether the root could
  // be changed.
  for (uint32_t mode : {ZYLStgModeRead, ZYLStgModeWrite}) {
    ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), mode, root), S_OK);
    // The loop inside ends because the end-of-listing code counts as a failure. The second pass
    // gets the full list only if reaching the end has also put the position back to the first
    // element.
    for (int pass = 0; pass < 2; ++pass) {  // a finished listing starts again
      std::vector<std::string> names;
      ZYLStatStg st;
      while (SUCCEEDED(root->EnumElements(st, 0))) names.push_back(st.name);
      EXPECT_EQ(names, expected);
    }
    Bytes data;
    EXPECT_EQ(GetStream(root, "B", data), S_OK);
    EXPECT_EQ(GetStream(root, "ZZZ", data), S_OK);
    ZYLStream* s = nullptr;
    // The name matches without regard to case, but the kind does not. Opened for reading this
    // counts as not found; opening for writing over an element of the other kind gives
    // STG_E_FILEALREADYEXISTS instead, as the test of modes shows.
    EXPECT_EQ(root->OpenStream("ab", ZYLStgModeRead, s), STG_E_FILENOTFOUND);  // "Ab" is a storage
    EXPECT_EQ(s, nullptr);
    root->Close(0);
  }
}

TEST_F(StorageRoundTrip, NamesAreCheckedAndKeptExactly) {
  const std::string file = Path("names.zyl");
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
  // A directory entry has 64 bytes for the name, that is 32 UTF-16 units with the closing zero, so
  // 31 is the most a name can use.
  const std::string longest(31, 'n');
  // Besides the empty name and the four forbidden characters, the last two are malformed UTF-8: a
  // lead byte with nothing after it, and a surrogate (U+D800) encoded as if it were a character.
  const char* bad[] = {"", "a/b", "a\\b", "a:b", "a!b", "\xC3", "\xED\xA0\x80"};
  for (const char* name : bad) {
    SCOPED_TRACE(name);
    ZYLStream* s = nullptr;
    ZYLStorage* g = nullptr;
    EXPECT_EQ(root->OpenStream(name, ZYLStgModeWrite, s), STG_E_INVALIDNAME);
    EXPECT_EQ(root->OpenStorage(name, ZYLStgModeWrite, g), STG_E_INVALIDNAME);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(g, nullptr);
  }
  ZYLStream* s = nullptr;
  EXPECT_EQ(root->OpenStream((longest + "n").c_str(), ZYLStgModeWrite, s), STG_E_INVALIDNAME);
  // 30 units and one character outside the basic plane take 32 units.
  EXPECT_EQ(root->OpenStream((std::string(30, 'n') + "\xF0\x9F\x98\x80").c_str(), ZYLStgModeWrite, s),
            STG_E_INVALIDNAME);
  EXPECT_EQ(root->OpenStream(static_cast<const char*>(nullptr), ZYLStgModeWrite, s), STG_E_INVALIDNAME);

  // The literal "\x03" "a" is split because a hex escape takes in every hex digit that follows, so
  // "\x03a" would be one character. The last name uses the limit exactly: 29 units plus a
  // surrogate pair of 2 make 31.
  const std::vector<std::string> good = {longest, "\xC3\xA9t\xC3\xA9", "\x03" "a", std::string(29, 'x') + "\xF0\x9F\x98\x80"};
  for (const auto& name : good) ASSERT_EQ(PutStream(root, name.c_str(), Pattern(5, 5)), S_OK) << name;
  ASSERT_EQ(root->Commit(), S_OK);
  root->Close(0);

  std::string dump;
  ASSERT_EQ(ReadEverything(file, &dump), S_OK);
  // The slash before and the size after the name pin down the whole name, so a shortened or
  // altered one would not be found.
  for (const auto& name : good) EXPECT_NE(dump.find("/" + name + " stream 5 "), std::string::npos) << name;
}

TEST_F(StorageRoundTrip, StreamSeeksResizesAndRewrites) {
  const std::string file = Path("seek.zyl");
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
  ZYLStream* s = nullptr;
  ASSERT_EQ(root->CreateStream("S", s), S_OK);
  const Bytes head = Pattern(100, 1);
  uint32_t done = 0;
  ASSERT_EQ(s->Write(head.data(), 100, &done), S_OK);
  uint64_t pos = 0;
  ASSERT_EQ(s->Seek(5000, ZYLSeekSet, &pos), S_OK);  // past the end: the gap reads as zeros
  ASSERT_EQ(s->Write(head.data(), 10, &done), S_OK);
  // The stream is now 5010 bytes long, 5000 plus the 10 just written, so ten back from the end is
  // 5000.
  ASSERT_EQ(s->Seek(-10, ZYLSeekEnd, &pos), S_OK);
  EXPECT_EQ(pos, 5000u);
  ASSERT_EQ(s->Seek(-1, ZYLSeekCur, &pos), S_OK);
  EXPECT_EQ(pos, 4999u);
  // 4999 - 5000 would be -1. Neither this call nor the one with an unknown origin may move the
  // position, because the read below still starts at 4999.
  EXPECT_EQ(s->Seek(-5000, ZYLSeekCur, &pos), E_INVALIDARG);
  EXPECT_EQ(s->Seek(0, 3, &pos), STG_E_INVALIDFLAG);
  uint8_t two[2] = {9, 9};
  // The two bytes lie on either side of the gap's end: offset 4999 is the last unwritten byte and
  // 5000 the first written one. The buffer starts as nines, so the zero must come from the read.
  ASSERT_EQ(s->Read(two, 2, &done), S_OK);
  EXPECT_EQ(done, 2u);
  EXPECT_EQ(two[0], 0);
  EXPECT_EQ(two[1], head[0]);
  // Shrinking then growing gives zeros, not the old bytes.
  ASSERT_EQ(s->SetSize(50), S_OK);
  // Bytes 50 to 99 held pattern data before the cut. If growing only raised the size, they would
  // show again here.
  ASSERT_EQ(s->SetSize(200), S_OK);
  ZYLStatStg st;
  ASSERT_EQ(s->Stat(st, 0), S_OK);
  EXPECT_EQ(st.name, "S");
  EXPECT_EQ(st.size, 200u);
  s->Close();
  ASSERT_EQ(root->Commit(), S_OK);

  Bytes data;
  ASSERT_EQ(GetStream(root, "S", data), S_OK);  // read back from the committed file
  Bytes expected(200, 0);
  std::memcpy(expected.data(), head.data(), 50);
  EXPECT_EQ(data, expected);

  // Reading stops at the end.
  ASSERT_EQ(root->OpenStream("S", ZYLStgModeRead, s), S_OK);
  // A null position pointer is accepted when the caller doesn't need the new offset.
  ASSERT_EQ(s->Seek(0, ZYLSeekEnd, nullptr), S_OK);
  // Reaching the end is no error: the call succeeds and only the count of 0 tells. Loops over Read
  // must therefore look at the count, not at the result alone.
  ASSERT_EQ(s->Read(two, 2, &done), S_OK);
  EXPECT_EQ(done, 0u);
  // The stream's own mode decides: it was opened for reading, so writes are refused although the
  // root is open for writing.
  EXPECT_EQ(s->Write(two, 2, &done), STG_E_ACCESSDENIED);
  EXPECT_EQ(s->SetSize(0), STG_E_ACCESSDENIED);
  s->Release();

  // Opening for writing starts the stream anew: no stale tail.
  ASSERT_EQ(PutStream(root, "S", Pattern(3, 7)), S_OK);
  ASSERT_EQ(root->Commit(), S_OK);
  root->Close(0);
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeRead, root), S_OK);
  ASSERT_EQ(GetStream(root, "S", data), S_OK);
  EXPECT_EQ(data, Pattern(3, 7));
  root->Close(0);
}

// Large streams are written straight into the next file: rewritten, cut,
// grown and interleaved before one commit, each reads back exactly (no
// bytes of a former stream show through), and sectors given back are used
// again instead of growing the file.
TEST_F(StorageRoundTrip, LargeStreamsRewrittenBeforeACommitReadBackExactly) {
  const std::string file = Path("rewrite.zyl");
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
  std::map<std::string, Bytes> expected;
  // Rewritten five times: the last one is kept.
  for (uint32_t round = 0; round < 5; ++round) ASSERT_EQ(PutStream(root, "again", Pattern(1 << 20, round)), S_OK);
  // Seeds run from 0 to 4, so the last round left seed 4.
  expected["again"] = Pattern(1 << 20, 4);
  // Started anew, then written from the middle of a sector: the start reads as zeros.
  ASSERT_EQ(PutStream(root, "gap", Pattern(20000, 5)), S_OK);
  ZYLStream* s = nullptr;
  uint32_t done = 0;
  // Creating a stream that already exists empties it. None of its 20000 earlier bytes may show in
  // the first 1500, and the length becomes 1500 + 3000 = 4500, still above the cutoff and so kept
  // in sectors.
  ASSERT_EQ(root->CreateStream("gap", s), S_OK);
  const Bytes tail = Pattern(3000, 6);
  ASSERT_EQ(s->Seek(1500, ZYLSeekSet, nullptr), S_OK);
  ASSERT_EQ(s->Write(tail.data(), 3000, &done), S_OK);
  s->Close();
  expected["gap"] = Bytes(1500, 0);
  expected["gap"].insert(expected["gap"].end(), tail.begin(), tail.end());
  // Grown by its size, cut inside a sector and grown again.
  ASSERT_EQ(PutStream(root, "grown", Pattern(5000, 7)), S_OK);
  ASSERT_EQ(root->OpenStream("grown", ZYLStgModeRead, s), S_OK);
  s->Close();
  ASSERT_EQ(root->CreateStream("grown", s), S_OK);
  const Bytes head = Pattern(6000, 8);
  ASSERT_EQ(s->Write(head.data(), 6000, &done), S_OK);
  // 4700 is 9 whole sectors of 512 bytes and 92 bytes of a tenth. The rest of that tenth sector
  // still holds old data on disk, which must be zeros once the stream grows to 9000.
  ASSERT_EQ(s->SetSize(4700), S_OK);
  ASSERT_EQ(s->SetSize(9000), S_OK);
  s->Close();
  expected["grown"] = Bytes(head.begin(), head.begin() + 4700);
  expected["grown"].resize(9000, 0);
  // Cut below the mini-stream cutoff: it moves into the mini stream.
  ASSERT_EQ(root->CreateStream("shrunk", s), S_OK);
  ASSERT_EQ(s->Write(head.data(), 6000, &done), S_OK);
  ASSERT_EQ(s->SetSize(100), S_OK);
  s->Close();
  expected["shrunk"] = Bytes(head.begin(), head.begin() + 100);
  // Two streams written in turns: their sectors alternate.
  ZYLStream* a = nullptr;
  ZYLStream* b = nullptr;
  ASSERT_EQ(root->CreateStream("turnA", a), S_OK);
  ASSERT_EQ(root->CreateStream("turnB", b), S_OK);
  const Bytes pa = Pattern(50000, 9), pb = Pattern(50000, 10);
  // 1000 is no multiple of 512, so nearly every write begins or ends inside a sector and has to
  // join up with what the previous turn left there.
  for (size_t p = 0; p < pa.size(); p += 1000) {
    ASSERT_EQ(a->Write(pa.data() + p, 1000, &done), S_OK);
    ASSERT_EQ(b->Write(pb.data() + p, 1000, &done), S_OK);
  }
  a->Close();
  b->Close();
  expected["turnA"] = pa;
  expected["turnB"] = pb;

  // An ASSERT leaves only this lambda, not the test, so the steps after a failed check still run.
  // The trace names the stream that was being compared.
  auto check = [&](ZYLStorage* stg) {
    for (const auto& [name, bytes] : expected) {
      SCOPED_TRACE(name);
      Bytes data;
      ASSERT_EQ(GetStream(stg, name.c_str(), data), S_OK);
      EXPECT_TRUE(data == bytes) << data.size();
    }
  };
  // Uncommitted content must be readable through the same root, wherever the library keeps it
  // until the commit.
  check(root);  // before the commit
  ASSERT_EQ(root->Commit(), S_OK);
  root->Close(0);
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeRead, root), S_OK);
  check(root);
  root->Close(0);
  // One copy of "again" in the file, not five.
  EXPECT_LT(ReadFile(file).size(), (size_t{3} << 20) / 2);
}

// A large stream written in pieces of changing sizes in turns with another
// one, so that its sectors come in many runs, then partly rewritten, with a
// gap left unwritten and the end cut inside a sector.
TEST_F(StorageRoundTrip, LargeStreamWrittenInTurnsWithAnotherReadsBackExactly) {
  const std::string file = Path("turns.zyl");
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
  ZYLStream* big = nullptr;
  ZYLStream* other = nullptr;
  ASSERT_EQ(root->CreateStream("big", big), S_OK);
  ASSERT_EQ(root->CreateStream("other", other), S_OK);
  const size_t kBig = size_t{24} << 20;
  Bytes expectBig = Pattern(kBig, 21);
  const Bytes otherBytes = Pattern(3 << 20, 22);
  Bytes expectOther;
  uint32_t done = 0;
  size_t p = 0, q = 0;
  // Pieces from a few bytes to 300 KiB, rarely on a sector's edge.
  for (uint32_t k = 0; p < kBig; ++k) {
    // The step 7919 spreads the sizes without randomness: 1, 7920, 15839 and so on, wrapping at
    // 300 KiB, so that turn 39 is back at 1642 bytes. The min trims the last piece to end exactly
    // at kBig.
    const size_t piece = std::min(kBig - p, size_t{1 + (k * 7919u) % (300u << 10)});
    ASSERT_EQ(big->Write(expectBig.data() + p, static_cast<uint32_t>(piece), &done), S_OK);
    // The expected bytes are taken by offset, so a short write must stop the test here; otherwise
    // all later pieces would be compared at shifted places.
    ASSERT_EQ(done, piece);
    p += piece;
    const size_t otherPiece = std::min(otherBytes.size() - q, size_t{1 + (k * 104729u) % 5000u});
    if (otherPiece > 0) {
      ASSERT_EQ(other->Write(otherBytes.data() + q, static_cast<uint32_t>(otherPiece), &done), S_OK);
      q += otherPiece;
    }
  }
  // Only q bytes of the second stream were handed over, as the loop ends with the big one. The
  // expectation is cut to that length.
  expectOther.assign(otherBytes.begin(), otherBytes.begin() + static_cast<std::ptrdiff_t>(q));
  // Rewritten across several runs, from inside a sector.
  const Bytes patch = Pattern(2 << 20, 23);
  // 5000001 is 321 bytes into a sector (9765 * 512 = 4999680), so both the first sector of the
  // patch and its last one keep some of their old bytes.
  ASSERT_EQ(big->Seek(5000001, ZYLSeekSet, nullptr), S_OK);
  ASSERT_EQ(big->Write(patch.data(), static_cast<uint32_t>(patch.size()), &done), S_OK);
  std::copy(patch.begin(), patch.end(), expectBig.begin() + 5000001);
  // Cut inside a sector, then written past a gap: the gap reads as zeros.
  const size_t cut = kBig - 700001;
  ASSERT_EQ(big->SetSize(cut), S_OK);
  expectBig.resize(cut);
  // The gap of 1234567 bytes is longer than the 700001 that were cut off. It covers offsets that
  // held data before the cut as well as offsets never written, and both must read as zeros.
  expectBig.resize(cut + 1234567, 0);
  const Bytes after = Pattern(100000, 24);
  ASSERT_EQ(big->Seek(cut + 1234567, ZYLSeekSet, nullptr), S_OK);
  ASSERT_EQ(big->Write(after.data(), static_cast<uint32_t>(after.size()), &done), S_OK);
  expectBig.insert(expectBig.end(), after.begin(), after.end());
  big->Close();
  other->Close();

  auto check = [&](ZYLStorage* stg) {
    Bytes data;
    ASSERT_EQ(GetStream(stg, "big", data), S_OK);
    EXPECT_TRUE(data == expectBig) << data.size();
    ASSERT_EQ(GetStream(stg, "other", data), S_OK);
    EXPECT_TRUE(data == expectOther) << data.size();
  };
  check(root);  // before the commit
  ASSERT_EQ(root->Commit(), S_OK);
  // The same root stays usable after the commit and must now find the data in the committed file,
  // before a fresh reader is tried.
  check(root);
  root->Close(0);
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeRead, root), S_OK);
  check(root);
  root->Close(0);
}

TEST_F(StorageRoundTrip, SeveralCommitsKeepEveryStream) {
  const std::string file = Path("multi.zyl");
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
  ASSERT_EQ(PutStream(root, "one", Pattern(5000, 1)), S_OK);
  ASSERT_EQ(PutStream(root, "two", Pattern(50, 2)), S_OK);
  ASSERT_EQ(root->Commit(), S_OK);
  ASSERT_EQ(PutStream(root, "three", Pattern(70000, 3)), S_OK);
  ASSERT_EQ(PutStream(root, "two", Pattern(4500, 4)), S_OK);  // from the mini stream to sectors
  ASSERT_EQ(root->Commit(), S_OK);
  root->Close(0);

  // Opening an existing file for writing keeps its content. "two" and "three" are not touched in
  // this session, so the commit has to carry them over by itself.
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
  ASSERT_EQ(PutStream(root, "one", Pattern(10, 5)), S_OK);  // from sectors to the mini stream
  ASSERT_EQ(root->Commit(), S_OK);
  root->Close(0);

  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeRead, root), S_OK);
  Bytes data;
  ASSERT_EQ(GetStream(root, "one", data), S_OK);
  EXPECT_EQ(data, Pattern(10, 5));
  ASSERT_EQ(GetStream(root, "two", data), S_OK);
  EXPECT_EQ(data, Pattern(4500, 4));
  ASSERT_EQ(GetStream(root, "three", data), S_OK);
  EXPECT_EQ(data, Pattern(70000, 3));
  root->Close(0);
}

TEST_F(StorageRoundTrip, CopyToCopiesTheWholeTreeIntoAnotherFile) {
  const std::string source = Path("source.zyl"), target = Path("target.zyl");
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(source.c_str(), ZYLStgModeWrite, root), S_OK);
  ZYLStorage* doc = nullptr;
  ASSERT_EQ(root->OpenStorage("ZYLMO1", ZYLStgModeWrite, doc), S_OK);
  ZYLStorage* deep = nullptr;
  ASSERT_EQ(doc->OpenStorage("deep", ZYLStgModeWrite, deep), S_OK);
  ASSERT_EQ(PutStream(deep, "bytes", Pattern(9000, 1)), S_OK);
  deep->Close(0);
  ASSERT_EQ(PutStream(doc, "\x03ZYLDocumentProperty", Pattern(300, 2)), S_OK);
  ASSERT_EQ(PutStream(root, "empty", Bytes()), S_OK);
  doc->Close(0);
  ASSERT_EQ(root->Commit(), S_OK);
  root->Close(0);

  // The target already holds an element of a copied name, of the other kind.
  ZYLStorage* out = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(target.c_str(), ZYLStgModeWrite, out), S_OK);
  // The copy must replace this stream with the storage of the same name, not fail on it or keep
  // both. "kept" has no counterpart in the source and has to survive.
  ASSERT_EQ(PutStream(out, "ZYLMO1", Pattern(5, 5)), S_OK);
  ASSERT_EQ(PutStream(out, "kept", Pattern(6, 6)), S_OK);
  ASSERT_EQ(ZYLStorage::OpenRootStg(source.c_str(), ZYLStgModeRead, root), S_OK);
  ASSERT_EQ(root->CopyTo(0, nullptr, nullptr, out), S_OK);
  EXPECT_EQ(out->CopyTo(0, nullptr, nullptr, root), STG_E_ACCESSDENIED);  // read-only target
  ASSERT_EQ(out->Commit(), S_OK);
  out->Close(0);

  std::string sourceDump, targetDump;
  ASSERT_EQ(DumpTree(root, "", sourceDump), S_OK);
  root->Close(0);
  ASSERT_EQ(ReadEverything(target, &targetDump), S_OK);
  // Listed by length: "kept", then the copied "empty" and "ZYLMO1" (now a storage).
  ASSERT_EQ(targetDump.rfind("/kept stream 6 ", 0), 0u);
  // With the line of "kept" taken off, the rest must equal the source's dump. That works only
  // because the 4-letter name sorts ahead of "empty" and "ZYLMO1"; a longer name would land among
  // or after the copied elements.
  EXPECT_EQ(targetDump.substr(targetDump.find('\n') + 1), sourceDump);
  EXPECT_NE(targetDump.find("/ZYLMO1/deep/bytes stream 9000"), std::string::npos);
}

TEST_F(StorageRoundTrip, CopyToWithinOneFileRefusesOverlappingStorages) {
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(Path("self.zyl").c_str(), ZYLStgModeWrite, root), S_OK);
  ZYLStorage *a = nullptr, *b = nullptr, *inner = nullptr;
  ASSERT_EQ(root->OpenStorage("a", ZYLStgModeWrite, a), S_OK);
  ASSERT_EQ(root->OpenStorage("b", ZYLStgModeWrite, b), S_OK);
  ASSERT_EQ(a->OpenStorage("in", ZYLStgModeWrite, inner), S_OK);
  ASSERT_EQ(PutStream(inner, "x", Pattern(10, 1)), S_OK);
  // Source and target may not contain each other in either direction, nor be the same storage,
  // since the copy would change the tree it is reading. Siblings such as a and b below are fine.
  EXPECT_EQ(a->CopyTo(0, nullptr, nullptr, inner), STG_E_ACCESSDENIED);
  EXPECT_EQ(inner->CopyTo(0, nullptr, nullptr, a), STG_E_ACCESSDENIED);
  EXPECT_EQ(a->CopyTo(0, nullptr, nullptr, a), STG_E_ACCESSDENIED);
  // Only 0 is supported as the first argument; a call that asks for exclusions is refused rather
  // than copied in full.
  EXPECT_EQ(a->CopyTo(1, nullptr, nullptr, b), E_NOTIMPL);
  EXPECT_EQ(a->CopyTo(0, nullptr, nullptr, nullptr), STG_E_INVALIDPOINTER);
  ASSERT_EQ(a->CopyTo(0, nullptr, nullptr, b), S_OK);
  std::string dump;
  ASSERT_EQ(DumpTree(b, "", dump), S_OK);
  // Everything before the first " stream" is compared, which shows that the content of a lands
  // directly in b, with no level named "a" in between.
  EXPECT_EQ(dump.substr(0, dump.find(" stream")), "/in storage\n/in/x");
  inner->Close(0);
  a->Close(0);
  b->Close(0);
  root->Close(0);
}

TEST_F(StorageRoundTrip, OpenModesAndKindsAreEnforced) {
  const std::string file = Path("modes.zyl");
  ZYLStorage* root = nullptr;
  EXPECT_EQ(ZYLStorage::OpenRootStg(file.c_str(), 1, root), STG_E_INVALIDFLAG);
  EXPECT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeRead, root), STG_E_FILENOTFOUND);
  EXPECT_EQ(ZYLStorage::OpenRootStg(Path("no/such/dir.zyl").c_str(), ZYLStgModeWrite, root), STG_E_PATHNOTFOUND);
  EXPECT_EQ(ZYLStorage::OpenRootStg(_dir.c_str(), ZYLStgModeRead, root), STG_E_ACCESSDENIED);
  EXPECT_EQ(ZYLStorage::OpenRootStg("", ZYLStgModeRead, root), STG_E_INVALIDNAME);
  // None of the failed opens may leave a pointer behind, so a caller can test for null after an
  // error.
  EXPECT_EQ(root, nullptr);
  // A new file abandoned before its first commit never appears.
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
  root->Close(1);
  EXPECT_FALSE(std::filesystem::exists(file));

  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
  ZYLStorage* sub = nullptr;
  ASSERT_EQ(root->OpenStorage("sub", ZYLStgModeWrite, sub), S_OK);
  sub->Close(0);
  ASSERT_EQ(PutStream(root, "str", Pattern(1, 1)), S_OK);
  ZYLStream* s = nullptr;
  // For writing, an element of the other kind blocks the name; for reading, it is simply not
  // found. The calls below check both answers for storages too.
  EXPECT_EQ(root->OpenStream("sub", ZYLStgModeWrite, s), STG_E_FILEALREADYEXISTS);
  EXPECT_EQ(root->OpenStorage("str", ZYLStgModeWrite, sub), STG_E_FILEALREADYEXISTS);
  EXPECT_EQ(root->OpenStorage("str", ZYLStgModeRead, sub), STG_E_FILENOTFOUND);
  EXPECT_EQ(root->OpenStorage("none", ZYLStgModeRead, sub), STG_E_FILENOTFOUND);
  EXPECT_EQ(root->OpenStream("str", 3, s), STG_E_INVALIDFLAG);
  // A storage opened for reading gives nothing to write through.
  ASSERT_EQ(root->OpenStorage("sub", ZYLStgModeRead, sub), S_OK);
  EXPECT_EQ(sub->OpenStream("new", ZYLStgModeWrite, s), STG_E_ACCESSDENIED);
  // Committing a storage opened for reading succeeds because it has nothing to write, unlike the
  // commit of a read-only root further down, which is refused.
  EXPECT_EQ(sub->Commit(), S_OK);
  sub->Close(0);
  ASSERT_EQ(root->Commit(), S_OK);
  root->Close(0);

  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeRead, root), S_OK);
  EXPECT_EQ(root->OpenStream("x", ZYLStgModeWrite, s), STG_E_ACCESSDENIED);
  EXPECT_EQ(root->OpenStorage("x", ZYLStgModeWrite, sub), STG_E_ACCESSDENIED);
  EXPECT_EQ(root->Commit(), STG_E_ACCESSDENIED);
  ZYLStatStg st;
  ASSERT_EQ(root->Stat(st, 0), S_OK);
  EXPECT_EQ(st.name, file);
  EXPECT_EQ(st.type, ZYLStgTypeStorage);
  // st still holds the path from the call before, so the empty name shows that the field is
  // cleared and not just left alone.
  ASSERT_EQ(root->Stat(st, ZYLStatNoName), S_OK);
  EXPECT_EQ(st.name, "");
  root->Release();
}

TEST_F(StorageRoundTrip, ObjectsLeftOpenFailCleanlyOnceTheRootIsClosed) {
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(Path("late.zyl").c_str(), ZYLStgModeWrite, root), S_OK);
  ZYLStorage* sub = nullptr;
  ASSERT_EQ(root->OpenStorage("sub", ZYLStgModeWrite, sub), S_OK);
  ZYLStream* s = nullptr;
  ASSERT_EQ(sub->CreateStream("s", s), S_OK);
  // The root goes first here, against the usual order. The two objects below it must stay valid to
  // call, reporting STG_E_INVALIDHANDLE, until their own Close lets them go.
  root->Close(1);
  ZYLStatStg st;
  EXPECT_EQ(sub->Stat(st, 1), STG_E_INVALIDHANDLE);
  EXPECT_EQ(sub->Commit(), STG_E_INVALIDHANDLE);
  uint32_t done = 0;
  EXPECT_EQ(s->Write("x", 1, &done), STG_E_INVALIDHANDLE);
  // st merely lends an address for one byte. The call has to fail before it writes anything there.
  EXPECT_EQ(s->Read(&st, 1, &done), STG_E_INVALIDHANDLE);
  s->Close();
  sub->Close(0);
}

TEST_F(StorageRoundTrip, WideNamesAndBackslashPathsAreAccepted) {
  std::string file = Path("wide.zyl");
  // Widening byte by byte gives a correct UTF-16 path only while the path is plain ASCII.
  std::u16string wide(file.begin(), file.end());
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(wide.c_str(), ZYLStgModeWrite, root), S_OK);
  ZYLStream* s = nullptr;
  // In a wide literal the escape takes all four digits, and Z ends it, so this is character 5
  // followed by the name. The narrow "\x05ZYLPreview" below must find the same stream.
  ASSERT_EQ(root->OpenStream(u"\x0005ZYLPreview", ZYLStgModeWrite, s), S_OK);
  s->Close();
  ZYLStorage* sub = nullptr;
  ASSERT_EQ(root->OpenStorage(u"Sub", ZYLStgModeWrite, sub), S_OK);
  sub->Close(0);
  // A high surrogate followed by the terminator has no partner and cannot be turned into a
  // character, so the name is refused like the malformed UTF-8 ones.
  const char16_t broken[] = {u'a', 0xD800, 0};
  EXPECT_EQ(root->OpenStream(broken, ZYLStgModeWrite, s), STG_E_INVALIDNAME);
  ASSERT_EQ(root->Commit(), S_OK);
  root->Close(0);
  std::string backslashed = file;
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  ASSERT_EQ(ZYLStorage::OpenRootStg(backslashed.c_str(), ZYLStgModeRead, root), S_OK);
  ASSERT_EQ(root->OpenStream("\x05ZYLPreview", ZYLStgModeRead, s), S_OK);
  s->Close();
  root->Close(0);
}

TEST_F(StorageRoundTrip, PlatformStringsNameFilesAndElements) {
  ZYLUnicodeString file(Path("unicode.zyl").c_str());
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file, ZYLStgModeWrite, root), S_OK);
  ZYLStream* s = nullptr;
  ASSERT_EQ(root->CreateStream(ZYLUnicodeString("\x05ZYLPreview"), s), S_OK);
  s->Close();
  ZYLStorage* sub = nullptr;
  ASSERT_EQ(root->OpenStorage(ZYLUnicodeString("ZYLMO1"), ZYLStgModeWrite, sub), S_OK);
  sub->Close(0);
  ASSERT_EQ(root->OpenStream(ZYLUnicodeString("\x05ZYLPreview"), ZYLStgModeRead, s), S_OK);
  s->Close();
  // A 0 byte would cut the name short: refused.
  EXPECT_EQ(root->OpenStream(ZYLUnicodeString("a\0b", 3), ZYLStgModeWrite, s), STG_E_INVALIDNAME);
  root->Close(0);
}

// A version-4 file (4096-byte sectors) made by hand: stream "big" of 5000
// bytes in sectors 4-5, "small" (100 bytes) and "Dir/inner" (10 bytes) in the
// mini stream of sector 3; FAT in sector 0, directory in 1, mini FAT in 2.
Bytes MakeVersion4File() {
  const uint32_t ss = 4096;
  // One block for the header and six sectors. In version 4 the header takes up a full 4096 bytes,
  // the part after its first 512 being zeros.
  Bytes f(ss * 7, 0);
  auto put16 = [&](size_t at, uint16_t v) { f[at] = uint8_t(v), f[at + 1] = uint8_t(v >> 8); };
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = uint8_t(v >> (8 * i));
  };
  // Sector numbers start after the header block: sector 0 is at 4096, sector 3 at 16384.
  auto sector = [&](uint32_t s) { return size_t(s + 1) * ss; };
  const uint8_t sig[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memcpy(f.data(), sig, 8);
  put16(0x18, 0x3E);
  put16(0x1A, 4);
  put16(0x1C, 0xFFFE);
  // Sizes are stored as powers of two: 1 << 12 is the 4096-byte sector, and the 6 below gives mini
  // sectors of 64 bytes.
  put16(0x1E, 12);
  put16(0x20, 6);
  put32(0x28, 1);  // directory sectors
  put32(0x2C, 1);  // FAT sectors
  put32(0x30, 1);  // first directory sector
  put32(0x38, 4096);
  put32(0x3C, 2);  // first mini FAT sector
  put32(0x40, 1);
  // End-of-chain mark: there is no DIFAT sector, and the count at 0x48 stays 0. The 109 slots in
  // the header suffice, the first naming sector 0 as the only FAT sector.
  put32(0x44, 0xFFFFFFFE);
  for (int i = 0; i < 109; ++i) put32(0x4C + 4 * i, i == 0 ? 0 : 0xFFFFFFFF);
  // Indexed by sector: 0 is marked as the FAT itself, 1 to 3 are chains of one sector each, and 4
  // leads to 5, which ends the chain of "big".
  const uint32_t fat[] = {0xFFFFFFFD, 0xFFFFFFFE, 0xFFFFFFFE, 0xFFFFFFFE, 5, 0xFFFFFFFE};
  for (uint32_t i = 0; i < ss / 4; ++i) put32(sector(0) + 4 * i, i < 6 ? fat[i] : 0xFFFFFFFF);
  // Indexed by mini sector: the 100 bytes of "small" need two of 64, so 0 leads to 1, and "inner"
  // has number 2 to itself.
  const uint32_t miniFat[] = {1, 0xFFFFFFFE, 0xFFFFFFFE};
  for (uint32_t i = 0; i < ss / 4; ++i) put32(sector(2) + 4 * i, i < 3 ? miniFat[i] : 0xFFFFFFFF);
  auto entry = [&](uint32_t id, const char* name, uint8_t type, uint32_t left, uint32_t right, uint32_t child,
                   uint32_t start, uint64_t size) {
    size_t at = sector(1) + id * 128;
    size_t n = std::strlen(name);
    for (size_t i = 0; i < n; ++i) put16(at + 2 * i, uint8_t(name[i]));
    // The length is in bytes and counts the closing zero, so "big" gives (3 + 1) * 2 = 8.
    put16(at + 0x40, uint16_t((n + 1) * 2));
    f[at + 0x42] = type;
    f[at + 0x43] = 1;
    put32(at + 0x44, left);
    put32(at + 0x48, right);
    put32(at + 0x4C, child);
    put32(at + 0x74, start);
    put32(at + 0x78, uint32_t(size));
    put32(at + 0x7C, uint32_t(size >> 32));
  };
  const uint32_t none = 0xFFFFFFFF;
  // The sector has room for 4096 / 128 = 32 entries and five are used. The others need their links
  // set to "none", because a 0 would point at the root entry.
  for (uint32_t id = 5; id < ss / 128; ++id) {
    put32(sector(1) + id * 128 + 0x44, none);
    put32(sector(1) + id * 128 + 0x48, none);
    put32(sector(1) + id * 128 + 0x4C, none);
  }
  // The root entry describes the mini stream: it starts in sector 3 and has 3 * 64 = 192 bytes.
  // Its child, entry 1, is the top of the tree of elements.
  entry(0, "Root Entry", 5, none, none, 1, 3, 192);
  // "Dir" has "big" on its left and "small" on its right, which fits the sort order: BIG before
  // DIR at equal length, and the longer name last. The start numbers of "small" and "inner" below
  // are mini sectors, not sectors.
  entry(1, "Dir", 1, 2, 3, 4, 0, 0);
  entry(2, "big", 2, none, none, none, 4, 5000);
  entry(3, "small", 2, none, none, none, 0, 100);
  entry(4, "inner", 2, none, none, none, 2, 10);
  Bytes big = Pattern(5000, 1), small = Pattern(100, 2), inner = Pattern(10, 3);
  // One copy is enough because sectors 4 and 5 lie next to each other.
  std::memcpy(&f[sector(4)], big.data(), big.size());
  std::memcpy(&f[sector(3)], small.data(), small.size());
  // Mini sector 2 begins 2 * 64 = 128 bytes into the mini stream.
  std::memcpy(&f[sector(3) + 128], inner.data(), inner.size());
  // What a rewrite must keep: class id, state bits and times of "Dir", the
  // root's times.
  for (int i = 0; i < 16; ++i) f[sector(1) + 128 + 0x50 + i] = uint8_t(0xA0 + i);
  put32(sector(1) + 128 + 0x60, 0x12345678);
  // Each time is 64 bits wide, low half first: creation at 0x64, modification at 0x6C.
  put32(sector(1) + 128 + 0x64, 0x11111111), put32(sector(1) + 128 + 0x68, 0x01D00000);
  put32(sector(1) + 128 + 0x6C, 0x22222222), put32(sector(1) + 128 + 0x70, 0x01D00001);
  put32(sector(1) + 0x6C, 0x33333333), put32(sector(1) + 0x70, 0x01D00002);
  return f;
}

// Offset of the directory entry named `name` in a file of `sectorSize` sectors.
size_t EntryOf(const Bytes& b, size_t sectorSize, const std::string& name) {
  // Goes through every 128-byte slot after the header block, not just the directory's sectors, and
  // takes the first that matches. It needs no chain to follow, but the name sought must not also
  // turn up in stream data at such an offset.
  for (size_t at = sectorSize; at + 128 <= b.size(); at += 128) {
    if (b[at + 0x40] != (name.size() + 1) * 2 || b[at + 0x41] != 0) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i) same = b[at + 2 * i] == uint8_t(name[i]) && b[at + 2 * i + 1] == 0;
    if (same) return at;
  }
  ADD_FAILURE() << "no entry " << name;
  // The failure is recorded but the caller goes on. Offset 0 is the header and so can't be a real
  // entry; it only keeps later reads inside the buffer.
  return 0;
}

uint64_t Get64(const Bytes& b, size_t at) {
  uint64_t v = 0;
  // Starts with the highest byte and shifts it up, so the lowest one is added last.
  for (int i = 7; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

TEST_F(StorageRoundTrip, Version4FilesAreReadAndRewrittenAsVersion4) {
  const std::string file = Path("v4.zyl");
  WriteFile(file, MakeVersion4File());
  std::string dump;
  ASSERT_EQ(ReadEverything(file, &dump), S_OK);
  EXPECT_EQ(dump.substr(0, dump.find(" stream")), "/big");
  EXPECT_NE(dump.find("/Dir storage\n/Dir/inner stream 10 "), std::string::npos);
  EXPECT_NE(dump.find("/small stream 100 "), std::string::npos);

  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeRead, root), S_OK);
  Bytes data;
  ASSERT_EQ(GetStream(root, "big", data), S_OK);
  EXPECT_EQ(data, Pattern(5000, 1));
  ASSERT_EQ(GetStream(root, "small", data), S_OK);
  EXPECT_EQ(data, Pattern(100, 2));
  ZYLStorage* dir = nullptr;
  ASSERT_EQ(root->OpenStorage("dir", ZYLStgModeRead, dir), S_OK);
  ASSERT_EQ(GetStream(dir, "inner", data), S_OK);
  EXPECT_EQ(data, Pattern(10, 3));
  dir->Close(0);
  root->Close(0);

  // The second half changes the file through the library. The new file must stay at version 4 and
  // carry over elements that this session never opened.
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
  ASSERT_EQ(PutStream(root, "added", Pattern(20, 4)), S_OK);
  ASSERT_EQ(PutStream(root, "large", Pattern(10000, 5)), S_OK);  // written into 4096-byte sectors
  ASSERT_EQ(root->Commit(), S_OK);
  root->Close(0);
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeRead, root), S_OK);
  ASSERT_EQ(GetStream(root, "large", data), S_OK);
  EXPECT_EQ(data, Pattern(10000, 5));
  ASSERT_EQ(GetStream(root, "big", data), S_OK);
  EXPECT_EQ(data, Pattern(5000, 1));
  root->Close(0);
  Bytes raw = ReadFile(file);
  EXPECT_EQ(raw[0x1A], 4);
  EXPECT_EQ(raw[0x1E], 12);
  EXPECT_EQ(raw.size() % 4096, 0u);
  // The untouched storage keeps its class id, state bits and times; the
  // root, where a stream was added, gets a new modification time.
  const Bytes before = MakeVersion4File();
  const size_t was = EntryOf(before, 4096, "Dir"), is = EntryOf(raw, 4096, "Dir");
  // The range from 0x50 up to 0x74 is 36 bytes: 16 of class id, 4 of state bits and two times of
  // 8. The entry may have moved to another slot, so it is looked up in both files.
  EXPECT_TRUE(std::equal(before.begin() + was + 0x50, before.begin() + was + 0x74, raw.begin() + is + 0x50));
  const size_t rootWas = EntryOf(before, 4096, "Root Entry"), rootIs = EntryOf(raw, 4096, "Root Entry");
  EXPECT_GT(Get64(raw, rootIs + 0x6C), Get64(before, rootWas + 0x6C));
  // Not older than this test run (100 ns units since 1601).
  EXPECT_GT(Get64(raw, rootIs + 0x6C), (uint64_t(::time(nullptr)) - 60 + 11644473600ull) * 10000000ull);
  std::string after;
  ASSERT_EQ(ReadEverything(file, &after), S_OK);
  // Takes the old dump line by line, newline included, and looks for each in the new one. The
  // order may shift because of the added streams, so the dumps are not compared whole.
  for (size_t at = 0, end; (end = dump.find('\n', at)) != std::string::npos; at = end + 1)
    EXPECT_NE(after.find(dump.substr(at, end - at + 1)), std::string::npos) << dump.substr(at, end - at);
  EXPECT_NE(after.find("/added stream 20 "), std::string::npos);
}

TEST_F(StorageRoundTrip, AStreamOfGigabytesCostsNoMemoryForItsSectorTable) {
  // 3.5 GiB of a stream of which only the end is written: the new file's
  // data part is a hole, its sector table (28 MiB) is written by the commit
  // and read back by the reader, neither of which may hold it whole.
  const std::string file = Path("sparse.zyl");
  // 7 * 2^29 is 3.5 GiB, which makes 7340032 sectors of 512 bytes and, at 4 bytes an entry, the 28
  // MiB table. The offsets also go past what a signed 32-bit number can hold.
  constexpr uint64_t kSize = uint64_t{7} << 29;
  const Bytes tail = Pattern(5000, 31);
  const long before = PeakKiB(true);
  if (before < 0) GTEST_SKIP() << "no peak memory figure";
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
  ZYLStream* s = nullptr;
  ASSERT_EQ(root->CreateStream("big", s), S_OK);
  ASSERT_EQ(s->SetSize(kSize - tail.size()), S_OK);
  ASSERT_EQ(s->Seek(0, ZYLSeekEnd, nullptr), S_OK);
  uint32_t done = 0;
  ASSERT_EQ(s->Write(tail.data(), static_cast<uint32_t>(tail.size()), &done), S_OK);
  s->Close();
  ASSERT_EQ(root->Commit(), S_OK);
  root->Close(0);

  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeRead, root), S_OK);
  ASSERT_EQ(root->OpenStream("big", ZYLStgModeRead, s), S_OK);
  Bytes got(tail.size());
  // The cast comes before the minus sign so that the negation is done on a signed number.
  ASSERT_EQ(s->Seek(-static_cast<int64_t>(tail.size()), ZYLSeekEnd, nullptr), S_OK);
  ASSERT_EQ(s->Read(got.data(), static_cast<uint32_t>(got.size()), &done), S_OK);
  EXPECT_TRUE(got == tail);
  // got still holds the tail from the read before, so the zeros expected here must have been
  // delivered by this read.
  ASSERT_EQ(s->Seek(kSize / 2, ZYLSeekSet, nullptr), S_OK);
  ASSERT_EQ(s->Read(got.data(), static_cast<uint32_t>(got.size()), &done), S_OK);
  EXPECT_TRUE(got == Bytes(tail.size(), 0));
  s->Close();
  root->Close(0);
  // The limit of 12 MiB is well under the 28 MiB of the table, so a writer or reader that loaded
  // it whole would go over.
  EXPECT_LT(PeakKiB(false) - before, 12 * 1024) << "KiB more at the peak";
  std::filesystem::remove(file);
}

TEST_F(StorageRoundTrip, GigabytesOfSectorsGivenBackCostNoMemory) {
  // A failed commit gives a 3.5 GiB stream sectors of the new file (a hole
  // on disk); cutting the stream then gives them all back at once.
  const std::string file = Path("given.zyl");
  const Bytes head = Pattern(5000, 32);
  const long before = PeakKiB(true);
  if (before < 0) GTEST_SKIP() << "no peak memory figure";
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
  ZYLStream* s = nullptr;
  ASSERT_EQ(root->CreateStream("big", s), S_OK);
  ASSERT_EQ(s->SetSize(uint64_t{7} << 29), S_OK);
  // The fault hits a single commit: the next one on the same root has to succeed.
  ZYLStorageFaults::Inject(ZYLStorageFaults::Commit, STG_E_MEDIUMFULL);
  ASSERT_EQ(root->Commit(), STG_E_MEDIUMFULL);
  ASSERT_EQ(s->SetSize(head.size()), S_OK);
  uint32_t done = 0;
  // The position is still 0, as neither the two size changes nor the failed commit moved it. The
  // write thus replaces the 5000 bytes that were left.
  ASSERT_EQ(s->Write(head.data(), static_cast<uint32_t>(head.size()), &done), S_OK);
  s->Close();
  ASSERT_EQ(root->Commit(), S_OK);
  root->Close(0);
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeRead, root), S_OK);
  Bytes data;
  ASSERT_EQ(GetStream(root, "big", data), S_OK);
  EXPECT_TRUE(data == head);
  root->Close(0);
  // A list naming each of the 7340032 returned sectors with 4 bytes would take 28 MiB, so they
  // have to be kept in a more compact form to stay below 12.
  EXPECT_LT(PeakKiB(false) - before, 12 * 1024) << "KiB more at the peak";
  std::filesystem::remove(file);
}

TEST_F(StorageRoundTrip, AThousandStreamsOf64KiBRoundTrip) {
  const std::string file = Path("many.zyl");
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
  for (uint32_t i = 0; i < 1000; ++i) {
    ZYLStorage* c = nullptr;
    ASSERT_EQ(root->OpenStorage(("c" + std::to_string(i)).c_str(), ZYLStgModeWrite, c), S_OK);
    // Each stream fills 128 sectors, as many as one FAT sector has entries, so the thousand chains
    // spread over about a thousand blocks of the table. The seed i tells the streams apart.
    ASSERT_EQ(PutStream(c, "data", Pattern(64 * 1024, i)), S_OK);
    c->Close(0);
  }
  ASSERT_EQ(root->Commit(), S_OK);
  root->Close(0);
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeRead, root), S_OK);
  // In a scattered order: the chains lie in many blocks of the sector table.
  for (uint32_t k = 0; k < 1000; k += 4) {
    // 389 shares no factor with 1000, so the 250 values of k give 250 different streams: 0, 556,
    // 112, 668 and so on. Neighbouring reads thus jump far across the file.
    const uint32_t i = k * 389 % 1000;
    ZYLStorage* c = nullptr;
    ASSERT_EQ(root->OpenStorage(("c" + std::to_string(i)).c_str(), ZYLStgModeRead, c), S_OK);
    Bytes data;
    ASSERT_EQ(GetStream(c, "data", data), S_OK);
    EXPECT_TRUE(data == Pattern(64 * 1024, i)) << i;
    c->Close(0);
  }
  root->Close(0);
}

}  // namespace
