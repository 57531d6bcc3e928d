// A stream written in parts (ZYLStream::WriteParts) holds what one Write of
// the parts joined leaves, whatever road the bytes take: sectors of the new
// file taken fresh or given back by another stream, the spill of a small
// stream, a small stream that grows out of it, a gap before the write.
#include <numeric>

#include "TestStorageSupport.h"

using namespace stgtest;

namespace {

struct GatherCase {
  const char* what;
  size_t freed;    // bytes of another stream, written then emptied first
  size_t initial;  // bytes the stream holds before the write
  uint64_t pos;    // where the write starts
  std::vector<size_t> parts;
};

std::vector<size_t> Many(size_t count, size_t size) { return std::vector<size_t>(count, size); }

// Sectors are 512 bytes; streams under 4096 bytes live in the mini stream.
const GatherCase kGatherCases[] = {
    {"parts crossing sector boundaries", 0, 0, 0, {100, 700, 3000, 513, 5000, 1}},
    {"empty parts among them", 0, 0, 0, {0, 0, 4096, 0, 10, 0}},
    {"only empty parts", 0, 600, 0, {0, 0}},
    {"more parts than one system call takes", 0, 0, 0, Many(3000, 7)},
    {"many parts over sectors given back and fresh ones", 5000, 0, 0, Many(2500, 9)},
    {"over sectors given back, first and last partly covered", 4600, 0, 300, {300, 5000, 300}},
    {"a stream in the mini stream", 0, 0, 0, {10, 20, 30}},
    {"into a small stream, past its end", 0, 100, 1000, {10, 0, 10}},
    {"into the middle of a small stream", 0, 3000, 100, {50, 0, 70}},
    {"a small stream growing out of the mini stream", 0, 1000, 1000, {2000, 3000}},
    {"past the end of a large stream", 0, 5000, 9000, {100, 2000}},
    {"into a stream that already has sectors", 0, 20000, 1000, {3000, 1, 4095}},
};

// The stream "s" of a new file after the case's write, made in parts or
// whole; `done` gets what the write reported.
Bytes Written(const std::string& file, const GatherCase& c, bool inParts, uint64_t& done, bool committed) {
  ZYLStorage* root = nullptr;
  EXPECT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite | ZYLStgModeCreate, root), S_OK);
  if (!root) return {};
  if (c.freed) {
    EXPECT_EQ(PutStream(root, "other", Pattern(c.freed, 7)), S_OK);
    EXPECT_EQ(PutStream(root, "other", {}), S_OK);  // opened for writing: emptied
  }
  ZYLStream* s = nullptr;
  EXPECT_EQ(root->CreateStream("s", s), S_OK);
  const Bytes initial = Pattern(c.initial, 1);
  EXPECT_EQ(s->Write(initial.data(), uint32_t(initial.size()), nullptr), S_OK);
  EXPECT_EQ(s->Seek(int64_t(c.pos), ZYLSeekSet, nullptr), S_OK);
  const Bytes joined = Pattern(std::accumulate(c.parts.begin(), c.parts.end(), size_t{0}), 2);
  std::vector<ZYLBytePart> parts;
  for (size_t at = 0; size_t size : c.parts) {
    parts.push_back({size ? joined.data() + at : nullptr, size});
    at += size;
  }
  uint32_t whole = 0;
  EXPECT_EQ(inParts ? s->WriteParts(parts.data(), parts.size(), &done)
                    : s->Write(joined.data(), uint32_t(joined.size()), &whole),
            S_OK);
  if (!inParts) done = whole;
  uint64_t position = 0;
  EXPECT_EQ(s->Seek(0, ZYLSeekCur, &position), S_OK);
  EXPECT_EQ(position, c.pos + done);
  s->Close();
  Bytes out;
  if (committed) {
    EXPECT_EQ(root->Commit(), S_OK);
    root->Close(0);
    EXPECT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeRead, root), S_OK);
  }
  EXPECT_EQ(GetStream(root, "s", out), S_OK);
  root->Close(0);
  return out;
}

using StorageGatheredWrites = StorageTest;

TEST_F(StorageGatheredWrites, PartsLeaveWhatOneWholeWriteLeaves) {
  for (const GatherCase& c : kGatherCases) {
    for (bool committed : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (committed ? ", committed" : ", pending"));
      uint64_t partsDone = 0, wholeDone = 0;
      const Bytes inParts = Written(Path("parts.zyl"), c, true, partsDone, committed);
      const Bytes whole = Written(Path("whole.zyl"), c, false, wholeDone, committed);
      EXPECT_EQ(partsDone, wholeDone);
      EXPECT_EQ(inParts, whole);
      // The same bytes as the stream's model: the initial bytes, zeros up
      // to the position, the parts joined over them.
      const Bytes joined = Pattern(size_t(wholeDone), 2);
      Bytes expected = Pattern(c.initial, 1);
      if (!joined.empty()) {
        expected.resize(std::max<size_t>(expected.size(), size_t(c.pos) + joined.size()), 0);
        std::copy(joined.begin(), joined.end(), expected.begin() + std::ptrdiff_t(c.pos));
      }
      EXPECT_EQ(inParts, expected);
      std::filesystem::remove(Path("parts.zyl"));
      std::filesystem::remove(Path("whole.zyl"));
    }
  }
}

struct RefusedCase {
  const char* what;
  uint32_t mode;
  std::vector<ZYLBytePart> parts;
  bool noList;
  HRESULT status;
};

const uint8_t kByte = 1;
constexpr uint64_t kThreeGiB = uint64_t{3} << 30;

TEST_F(StorageGatheredWrites, RefusedWritesLeaveTheStreamAsItWas) {
  const RefusedCase cases[] = {
      {"a part with bytes but no pointer", ZYLStgModeWrite, {{&kByte, 1}, {nullptr, 5}}, false, STG_E_INVALIDPOINTER},
      {"no list of parts", ZYLStgModeWrite, {}, true, STG_E_INVALIDPOINTER},
      {"a stream opened for reading", ZYLStgModeRead, {{&kByte, 1}}, false, STG_E_ACCESSDENIED},
      // The lengths are refused before any byte is looked at.
      {"parts past 4 GiB - 1 together", ZYLStgModeWrite, {{&kByte, kThreeGiB}, {&kByte, kThreeGiB}}, false,
       STG_E_MEDIUMFULL},
      {"parts whose sum wraps around", ZYLStgModeWrite, {{&kByte, ~uint64_t{0}}, {&kByte, 2}}, false,
       STG_E_MEDIUMFULL},
  };
  const std::string file = Path("f.zyl");
  const Bytes content = Pattern(5000, 3);
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
  ASSERT_EQ(PutStream(root, "s", content), S_OK);
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    ZYLStream* s = nullptr;
    ASSERT_EQ(root->OpenStream("s", c.mode, s), S_OK);
    if (c.mode == ZYLStgModeWrite) {
      ASSERT_EQ(s->Write(content.data(), uint32_t(content.size()), nullptr), S_OK);
    }
    uint64_t done = 77;
    EXPECT_EQ(s->WriteParts(c.noList ? nullptr : c.parts.data(), c.noList ? 1 : c.parts.size(), &done), c.status);
    EXPECT_EQ(done, 0u);
    s->Close();
    Bytes after;
    ASSERT_EQ(GetStream(root, "s", after), S_OK);
    EXPECT_EQ(after, content);
  }
  root->Close(0);
}

TEST_F(StorageGatheredWrites, AWriteInPartsIsOneWriteForAnInjectedFault) {
  const std::string file = Path("f.zyl");
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
  ZYLStream* s = nullptr;
  ASSERT_EQ(root->CreateStream("s", s), S_OK);
  const Bytes joined = Pattern(9000, 4);
  const ZYLBytePart parts[] = {{joined.data(), 4000}, {joined.data() + 4000, 5000}};
  uint64_t done = 0;
  ZYLStorageFaults::Inject(ZYLStorageFaults::Write, STG_E_WRITEFAULT, 1);
  EXPECT_EQ(s->WriteParts(parts, 2, &done), S_OK);  // the countdown's call
  EXPECT_EQ(done, joined.size());
  EXPECT_EQ(s->WriteParts(parts, 2, &done), STG_E_WRITEFAULT);
  EXPECT_EQ(done, 0u);
  s->Close();
  Bytes after;
  ASSERT_EQ(GetStream(root, "s", after), S_OK);
  EXPECT_EQ(after, joined);
  root->Close(0);
}

}  // namespace
