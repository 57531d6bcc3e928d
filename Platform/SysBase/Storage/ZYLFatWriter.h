// The sector allocation table of a compound file being written, described by
// its chains and written out in pieces.
//
// Role: a commit knows the table as a few long stretches (each stream's runs
// of neighbouring sectors, the directory, the mini stream, the tables
// themselves), so it describes them here and has the table written piece by
// piece: memory follows the number of stretches, never the number of sectors.
//
// Layout: spans of neighbouring sectors; a chained span links each sector to
// the next and its last one to a given entry, a marked span gives each sector
// the same mark. Entries no span covers are free. Write emits the entries
// 0 .. count-1 as little-endian 32-bit values, in pieces of at most
// kPieceBytes.
//
// Lifetime: a value used by one commit.
//
// Failures: Write answers E_UNEXPECTED when spans overlap or reach past the
// table (a fault of the caller), or the first failure of the sink.
#ifndef ZYLFatWriter_h
#define ZYLFatWriter_h

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ZYLSectorRuns.h"
#include "ZYLTypes.h"

class ZYLFatWriter {
 public:
  static constexpr uint32_t kFree = 0xFFFFFFFFu;
  static constexpr uint32_t kEndOfChain = 0xFFFFFFFEu;
  static constexpr size_t kPieceEntries = size_t{64} * 1024;
  static constexpr size_t kPieceBytes = kPieceEntries * 4;

  // Sectors first .. first+count-1 each lead to the next; the last to `last`.
  void Chain(uint32_t first, uint64_t count, uint32_t last);
  // Sectors first .. first+count-1 are all marked `mark`.
  void Mark(uint32_t first, uint64_t count, uint32_t mark);
  // A stream's sectors: each run a chain, its last sector leading to the
  // next run's first (kNoSector runs are a caller's fault).
  void ChainRuns(const ZYLSectorRuns& sectors);

  // Writes entries 0 .. count-1 to `sink`, an object with
  // HRESULT operator()(const uint8_t* bytes, size_t length).
  template <class Sink>
  HRESULT Write(uint64_t count, Sink&& sink) {
    HRESULT hr = Prepare(count);
    std::vector<uint8_t> piece;
    size_t cursor = 0;
    for (uint64_t at = 0; at < count && SUCCEEDED(hr); at += kPieceEntries) {
      const size_t n = static_cast<size_t>(count - at < kPieceEntries ? count - at : kPieceEntries);
      Fill(at, n, piece, cursor);
      hr = sink(piece.data(), piece.size());
    }
    return hr;
  }

  size_t SpanCount() const { return _spans.size(); }

 private:
  struct Span {
    uint32_t first;
    uint32_t count;
    uint32_t value;  // a chained span's last entry, or a marked span's mark
    bool chained;
  };

  // Sorts the spans and checks that they neither overlap nor pass `count`.
  HRESULT Prepare(uint64_t count);
  // Entries at .. at+n-1 into `out`; `cursor` is the first span not yet
  // wholly written, carried from one piece to the next.
  void Fill(uint64_t at, size_t n, std::vector<uint8_t>& out, size_t& cursor) const;

  std::vector<Span> _spans;
};

#endif
