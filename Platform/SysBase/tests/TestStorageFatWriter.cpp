// The sector table written in pieces: the same bytes as a plain table built
// from the same chains, in pieces of bounded size whatever the table's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ZYLFatWriter.h"

namespace {

// Records chains and marks as spans in a ZYLFatWriter, lets Write hand the table to a sink as
// little-endian 32-bit entries, and checks what arrives. A small table is compared with Model,
// which takes the same chains and marks entry by entry; a huge one is compared with a formula, so
// the test holds no copy of it. The last test covers spans that Write rejects and a sink that
// fails. In each case all spans are added first, then Write is called once with the entry count.
constexpr uint32_t kFree = ZYLFatWriter::kFree;
constexpr uint32_t kEnd = ZYLFatWriter::kEndOfChain;
constexpr uint32_t kFatMark = 0xFFFFFFFDu;
constexpr uint64_t kPiece = ZYLFatWriter::kPieceEntries;

// Built byte by byte, so the result depends on neither the host's byte order nor the pointer's
// alignment: 01 02 00 00 gives 0x201. Each byte is widened before its shift, since p[3] << 24
// could overflow a signed int.
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// The table as a plain list, for comparison.
struct Model {
  std::vector<uint32_t> table;
  // Each entry holds the next sector's number and the final one holds `last`: Chain(3, 4, L) sets
  // 3 to 4, 4 to 5, 5 to 6 and 6 to L. A count of 0 changes nothing.
  void Chain(uint32_t first, uint64_t count, uint32_t last) {
    for (uint64_t k = 0; k < count; ++k) table[first + k] = k + 1 < count ? static_cast<uint32_t>(first + k + 1) : last;
  }
  void Mark(uint32_t first, uint64_t count, uint32_t mark) {
    for (uint64_t k = 0; k < count; ++k) table[first + k] = mark;
  }
};

TEST(StorageFatWriter, WritesTheSameTableAsAPlainListAcrossPieces) {
  const uint64_t count = 3 * kPiece + 17;
  Model model{std::vector<uint32_t>(count, kFree)};
  ZYLFatWriter writer;
  // A stream in three runs, the first and last straddling piece edges,
  // given out of order; a chain of one sector; marks; free gaps.
  ZYLSectorRuns runs;
  // Runs are appended in stream order, not by sector number, so the end of one must link to the
  // start of the next: entry kPiece + 4 holds 3, and entry 6 holds 2 * kPiece - 1. The model
  // spells out these links by hand.
  runs.Append(static_cast<uint32_t>(kPiece - 5), 10);
  runs.Append(3, 4);
  runs.Append(static_cast<uint32_t>(2 * kPiece - 1), kPiece + 3);
  writer.ChainRuns(runs);
  model.Chain(static_cast<uint32_t>(kPiece - 5), 10, 3);
  model.Chain(3, 4, static_cast<uint32_t>(2 * kPiece - 1));
  model.Chain(static_cast<uint32_t>(2 * kPiece - 1), kPiece + 3, kEnd);
  writer.Chain(100, 1, kEnd);
  model.Chain(100, 1, kEnd);
  writer.Mark(static_cast<uint32_t>(count - 7), 7, kFatMark);
  model.Mark(static_cast<uint32_t>(count - 7), 7, kFatMark);
  // The model has no counterpart to this call, so an entry it altered would show in the
  // comparison.
  writer.Chain(200, 0, kEnd);  // nothing

  std::vector<uint32_t> got;
  size_t pieces = 0;
  ASSERT_EQ(writer.Write(count,
                         [&](const uint8_t* bytes, size_t length) {
                           ++pieces;
                           EXPECT_LE(length, ZYLFatWriter::kPieceBytes);
                           EXPECT_EQ(length % 4, 0u);
                           for (size_t i = 0; i < length; i += 4) got.push_back(Le32(bytes + i));
                           return S_OK;
                         }),
            S_OK);
  // Three full pieces and a tail of 17 entries.
  EXPECT_EQ(pieces, 4u);
  ASSERT_EQ(got.size(), count);
  for (uint64_t k = 0; k < count; ++k) ASSERT_EQ(got[k], model.table[k]) << k;
}

TEST(StorageFatWriter, AHugeTableIsWrittenInBoundedPieces) {
  // The table of an 8 GiB file of 512-byte sectors (64 MiB if it were
  // held): one stream in two long runs, the table's own sectors marked.
  const uint64_t count = uint64_t{1} << 24;
  const uint32_t half = static_cast<uint32_t>(count / 2);
  // A 512-byte sector holds 128 four-byte entries, so 2^24 entries fill 131072 sectors.
  const uint32_t tableSectors = static_cast<uint32_t>(count / 128);
  ZYLFatWriter writer;
  ZYLSectorRuns runs;
  runs.Append(half, half - tableSectors);
  runs.Append(0, half);
  writer.ChainRuns(runs);
  writer.Mark(static_cast<uint32_t>(count - tableSectors), tableSectors, kFatMark);
  // Two runs and one mark: the count follows the spans, not the millions of sectors they cover.
  EXPECT_EQ(writer.SpanCount(), 3u);

  auto expected = [&](uint64_t k) -> uint32_t {
    if (k >= count - tableSectors) return kFatMark;
    if (k == half - 1) return kEnd;
    // The upper half comes first in the stream, so its last sector, 16646143, links to sector 0;
    // the stream then ends at half - 1, sector 8388607.
    if (k == count - tableSectors - 1) return 0;
    return static_cast<uint32_t>(k + 1);
  };
  uint64_t at = 0;
  size_t largest = 0;
  bool same = true;
  ASSERT_EQ(writer.Write(count,
                         [&](const uint8_t* bytes, size_t length) {
                           largest = std::max(largest, length);
                           // On a mismatch `++at` still runs before the loop stops, so at - 1 in
                           // the message below is the entry that differed.
                           for (size_t i = 0; i < length && same; i += 4, ++at) same = Le32(bytes + i) == expected(at);
                           return S_OK;
                         }),
            S_OK);
  EXPECT_TRUE(same) << "first difference at entry " << at - 1;
  EXPECT_EQ(at, count);
  EXPECT_EQ(largest, ZYLFatWriter::kPieceBytes);
}

TEST(StorageFatWriter, RefusesOverlapsAndStopsAtTheSinksFailure) {
  struct Case {
    const char* what;
    uint32_t first, count;
  };
  // The chain holds entries 10 to 15, so the first case claims 15 twice; the second covers 60 to
  // 64 when the last entry is 63. In the third, first + count is 2^32, which would wrap to 0 in 32
  // bits and seem to fit.
  const Case cases[] = {{"overlaps the first span", 15, 2}, {"reaches past the table", 60, 5}, {"unwritten", 0xFFFFFFFFu, 1}};
  for (const Case& c : cases) {
    ZYLFatWriter writer;
    writer.Chain(10, 6, kEnd);
    writer.Mark(c.first, c.count, kFatMark);
    size_t calls = 0;
    EXPECT_EQ(writer.Write(64,
                           [&](const uint8_t*, size_t) {
                             ++calls;
                             return S_OK;
                           }),
              E_UNEXPECTED)
        << c.what;
    // The spans are checked before the first piece goes out, so a refused table leaves nothing
    // half written.
    EXPECT_EQ(calls, 0u) << c.what;
  }
  ZYLFatWriter writer;
  writer.Chain(0, 3 * kPiece, kEnd);
  size_t calls = 0;
  EXPECT_EQ(writer.Write(3 * kPiece,
                         [&](const uint8_t*, size_t) {
                           ++calls;
                           return STG_E_MEDIUMFULL;
                         }),
            STG_E_MEDIUMFULL);
  // Three pieces were due; the first failure ends the write and its status comes back unchanged.
  EXPECT_EQ(calls, 1u);
}

}  // namespace
