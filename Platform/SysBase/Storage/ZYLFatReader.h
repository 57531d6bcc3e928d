// The sector allocation table of a committed compound file, read on demand.
//
// Role: answers the entry of a sector (the sector that follows it in its
// chain, or a mark) without holding the table: it is read from the file in
// blocks, a few of which are kept, so memory stays the same whatever the
// size of the file. Chains are walked in order, so a block serves many
// lookups in a row.
//
// Layout: the file's sectors that hold the table (as runs: the table of a
// file this writer made is one run), the number of entries in use, and
// kBlocks cached blocks of kBlockEntries entries each, the least recently
// used one replaced. Neighbouring table sectors are read in one piece.
//
// Lifetime: refers to the descriptor given to Reset, which the owner keeps
// open while it reads and hands over again when it changes.
//
// Failures: the read status of the file (STG_E_READFAULT). Next is called
// for sectors below Size() only.
#ifndef ZYLFatReader_h
#define ZYLFatReader_h

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ZYLSectorRuns.h"
#include "ZYLTypes.h"

class ZYLFatReader {
 public:
  static constexpr size_t kBlockEntries = 4096;
  static constexpr size_t kBlocks = 8;

  // The table of the file `fd` (sectors of 1 << shift bytes) lies in the
  // sectors `tableSectors`; its first `entries` entries are in use.
  void Reset(int fd, uint32_t shift, ZYLSectorRuns tableSectors, uint64_t entries);
  void Clear() { Reset(-1, 9, ZYLSectorRuns(), 0); }

  uint64_t Size() const { return _entries; }
  // The entry of `sector` (below Size()).
  HRESULT Next(uint32_t sector, uint32_t& next) const;

 private:
  struct Block {
    uint64_t index = ~uint64_t{0};  // which block of the table it holds
    uint64_t used = 0;              // when it was last used
    std::vector<uint32_t> entries;
  };

  HRESULT Load(uint64_t index, Block& block) const;

  int _fd = -1;
  uint32_t _shift = 9;
  ZYLSectorRuns _tableSectors;
  uint64_t _entries = 0;
  mutable std::array<Block, kBlocks> _blocks;
  mutable std::vector<uint8_t> _bytes;  // a block as the file holds it
  mutable size_t _last = 0;  // the block used last
  mutable uint64_t _clock = 0;
};

#endif
