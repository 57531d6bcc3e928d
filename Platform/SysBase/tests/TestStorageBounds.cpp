// Positions and sizes at the ends of the 64-bit range: a clear status, the
// stream and the file as they were; never a sum that wraps around.
#include <limits>

#include "TestStorageBuilder.h"
#include "TestStorageSupport.h"

using namespace stgtest;

namespace {

constexpr uint64_t kMax64 = std::numeric_limits<uint64_t>::max();
// Seek takes a signed 64-bit offset, so one call gets no further than 2^63 - 1; positions above
// that are reached by adding relative seeks.
constexpr int64_t kMaxSeek = std::numeric_limits<int64_t>::max();

struct BoundCase {
  const char* what;
  // Applied after 100 bytes are written, so an empty list leaves the position at 100.
  std::vector<std::pair<int64_t, uint32_t>> seeks;  // offset, origin, in turn
  enum { Write, Read, SetSize } op;
  uint64_t amount;  // bytes written or read, or the size set
  HRESULT status;
};

// Two seeks of 2^63 - 1 add up to 2^64 - 2; a third of 1 gives 2^64 - 1, and one of -98 gives 2^64
// - 100. From 2^64 - 2, writing 1 byte ends at 2^64 - 1 and still fits 64 bits, while 2 bytes
// would wrap the end to 0, so both sides of the wrap are tried. A read past the end is no error:
// it answers S_OK with 0 bytes.
const BoundCase kBoundCases[] = {
    {"write 1 byte at 2^64 - 2", {{kMaxSeek, ZYLSeekSet}, {kMaxSeek, ZYLSeekCur}}, BoundCase::Write, 1, STG_E_MEDIUMFULL},
    {"write 2 bytes at 2^64 - 2", {{kMaxSeek, ZYLSeekSet}, {kMaxSeek, ZYLSeekCur}}, BoundCase::Write, 2, STG_E_MEDIUMFULL},
    {"write 1 byte at 2^64 - 1", {{kMaxSeek, ZYLSeekSet}, {kMaxSeek, ZYLSeekCur}, {1, ZYLSeekCur}}, BoundCase::Write, 1,
     STG_E_MEDIUMFULL},
    {"write 4096 bytes at 2^64 - 100", {{kMaxSeek, ZYLSeekSet}, {kMaxSeek, ZYLSeekCur}, {-98, ZYLSeekCur}}, BoundCase::Write, 4096, STG_E_MEDIUMFULL},
    {"write 1 byte at 4 GiB - 1", {{0xFFFFFFFF, ZYLSeekSet}}, BoundCase::Write, 1, STG_E_MEDIUMFULL},
    {"read 4 bytes at 2^64 - 2", {{kMaxSeek, ZYLSeekSet}, {kMaxSeek, ZYLSeekCur}}, BoundCase::Read, 4, S_OK},
    {"set size 2^64 - 1", {}, BoundCase::SetSize, kMax64, STG_E_MEDIUMFULL},
    {"set size 4 GiB", {}, BoundCase::SetSize, uint64_t{1} << 32, STG_E_MEDIUMFULL},
};

using StorageBounds = StorageTest;

TEST_F(StorageBounds, PositionsAndSizesPastTheLimitFailCleanly) {
  const std::string file = Path("f.zyl");
  const Bytes content = Pattern(100, 1);
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
  ASSERT_EQ(PutStream(root, "s", content), S_OK);
  ASSERT_EQ(root->Commit(), S_OK);
  root->Close(0);
  const Bytes before = ReadFile(file);

  for (const BoundCase& c : kBoundCases) {
    SCOPED_TRACE(c.what);
    // A stream with pending bytes, as a writer has it.
    ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
    ZYLStream* s = nullptr;
    ASSERT_EQ(root->CreateStream("s", s), S_OK);
    ASSERT_EQ(s->Write(content.data(), uint32_t(content.size()), nullptr), S_OK);
    // Moving far past the end must succeed by itself; only the write or resize that follows may
    // fail.
    for (auto [offset, origin] : c.seeks) ASSERT_EQ(s->Seek(offset, origin, nullptr), S_OK);
    uint64_t position = 0;
    ASSERT_EQ(s->Seek(0, ZYLSeekCur, &position), S_OK);
    // A SetSize amount can be 2^64 - 1, so it must not become a buffer size.
    Bytes buffer(size_t(c.op == BoundCase::SetSize ? 0 : c.amount), 0x5A);
    // No case can transfer 77 bytes, so a 0 afterwards shows that the call stored the count, even
    // when it failed.
    uint32_t done = 77;
    HRESULT hr = c.op == BoundCase::Write  ? s->Write(buffer.data(), uint32_t(c.amount), &done)
                 : c.op == BoundCase::Read ? s->Read(buffer.data(), uint32_t(c.amount), &done)
                                           : s->SetSize(c.amount);
    EXPECT_EQ(hr, c.status);
    if (c.op != BoundCase::SetSize) {
      EXPECT_EQ(done, 0u);
    }
    uint64_t after = 0;
    EXPECT_EQ(s->Seek(0, ZYLSeekCur, &after), S_OK);
    EXPECT_EQ(after, position);
    ZYLStatStg st;
    ASSERT_EQ(s->Stat(st, ZYLStatNoName), S_OK);
    // Neither the seeks nor the refused call may have grown the stream beyond its 100 bytes.
    EXPECT_EQ(st.size, content.size());
    s->Close();
    Bytes data;
    EXPECT_EQ(GetStream(root, "s", data), S_OK);
    EXPECT_TRUE(data == content);
    // Nothing was committed since the open, so the file must match byte for byte, and the next
    // case starts from the same content.
    root->Close(0);
    EXPECT_TRUE(ReadFile(file) == before);
  }
}

TEST_F(StorageBounds, CopyingAStreamThatStatesAHugeSizeFailsCleanly) {
  // A version 4 file states sizes in 64 bits: "huge" claims 2^64 - 1 bytes
  // (in sectors it does not have), "s" holds 100 bytes.
  const std::string source = Path("source.zyl");
  std::vector<RawEntry> entries(3);
  entries[0] = {u"Root Entry", 5, kNone, kNone, 1, {}, {}};
  // With no data, the builder gives this entry an end-of-chain start, and the stated size fills
  // both halves of the size field. Its right sibling is entry 2, "s".
  entries[1] = {u"huge", 2, kNone, 2, kNone, {}, kMax64};
  entries[2] = {u"s", 2, kNone, kNone, kNone, Pattern(100, 1), {}};
  WriteFile(source, BuildCompoundFile(entries, 12));
  ZYLStorage* from = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(source.c_str(), ZYLStgModeRead, from), S_OK);
  Bytes data;
  EXPECT_EQ(GetStream(from, "s", data), S_OK);
  EXPECT_TRUE(data == Pattern(100, 1));
  ZYLStream* huge = nullptr;
  ASSERT_EQ(from->OpenStream("huge", ZYLStgModeRead, huge), S_OK);
  ZYLStatStg st;
  ASSERT_EQ(huge->Stat(st, ZYLStatNoName), S_OK);
  // Stat passes on the stated size unchecked; the damage shows only on reading.
  EXPECT_EQ(st.size, kMax64);
  uint8_t byte = 0;
  uint32_t done = 7;
  // 2^63 - 1 lies inside the stated size, so the read cannot answer end of stream as in the table
  // above: it needs a sector the chain lacks.
  EXPECT_EQ(huge->Seek(kMaxSeek, ZYLSeekSet, nullptr), S_OK);
  EXPECT_EQ(huge->Read(&byte, 1, &done), STG_E_DOCFILECORRUPT);
  EXPECT_EQ(done, 0u);
  huge->Close();

  const std::string target = Path("target.zyl");
  ZYLStorage* to = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(target.c_str(), ZYLStgModeWrite, to), S_OK);
  ASSERT_EQ(PutStream(to, "kept", Pattern(10, 2)), S_OK);
  ASSERT_EQ(to->Commit(), S_OK);
  // Taken after the commit, so it includes "kept", which the failed copy must leave intact.
  const Bytes before = ReadFile(target);
  // The copy has to report the corrupt source stream; the target is then closed without a commit.
  EXPECT_EQ(from->CopyTo(0, nullptr, nullptr, to), STG_E_DOCFILECORRUPT);
  to->Close(0);
  from->Close(0);
  EXPECT_TRUE(ReadFile(target) == before);
}

}  // namespace
