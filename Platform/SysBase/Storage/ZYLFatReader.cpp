/*
 * Turns a sector number into its table entry through a small block cache. Next looks for the block
 * among the slots and has Load fill one from the file when it is absent; Reset forgets everything
 * cached. Both const methods change the shared slots, buffer and clock, so calls on one reader
 * must not overlap.
 */
#include "ZYLFatReader.h"

#include <algorithm>
#include <utility>

#include "ZYLFileBytes.h"

void ZYLFatReader::Reset(int fd, uint32_t shift, ZYLSectorRuns tableSectors, uint64_t entries) {
  _fd = fd;
  _shift = shift;
  _tableSectors = std::move(tableSectors);
  _entries = entries;
  for (Block& b : _blocks) {
    b.index = ~uint64_t{0};
    b.used = 0;
    std::vector<uint32_t>().swap(b.entries);
  }
  std::vector<uint8_t>().swap(_bytes);
  _last = 0;
  _clock = 0;
}

HRESULT ZYLFatReader::Next(uint32_t sector, uint32_t& next) const {
  // Sector 5000 is entry 904 of block 1.
  const uint64_t index = sector / kBlockEntries;
  const size_t at = sector % kBlockEntries;
  if (_blocks[_last].index != index) {
    size_t pick = 0;
    for (size_t i = 0; i < kBlocks; ++i) {
      if (_blocks[i].index == index) {
        pick = i;
        break;
      }
      // A slot not filled since Reset has used 0, so it is taken before a filled one.
      if (_blocks[i].used < _blocks[pick].used) pick = i;
    }
    if (_blocks[pick].index != index) {
      HRESULT hr = Load(index, _blocks[pick]);
      if (FAILED(hr)) return hr;
    }
    _last = pick;
  }
  _blocks[_last].used = ++_clock;
  next = _blocks[_last].entries[at];
  return S_OK;
}

HRESULT ZYLFatReader::Load(uint64_t index, Block& block) const {
  // Unmarked until the read succeeds, so a failed load cannot pass for a cached block later.
  block.index = ~uint64_t{0};
  const uint64_t perSector = (uint64_t{1} << _shift) / 4;
  const uint64_t first = index * kBlockEntries;
  // With 5000 entries, block 1 has 904; at 128 per sector, 8 sectors are read, the last partly
  // used.
  const uint64_t count = std::min<uint64_t>(kBlockEntries, _entries - first);
  block.entries.resize(kBlockEntries);
  // A block starts at a table sector's first entry (kBlockEntries is a
  // multiple of the entries per sector).
  const uint64_t sectors = count / perSector + (count % perSector != 0);
  std::vector<uint8_t>& bytes = _bytes;
  bytes.resize(static_cast<size_t>(sectors * perSector * 4));
  // Neighbouring sectors of the table are read in one piece.
  for (uint64_t k = first / perSector, done = 0; done < bytes.size();) {
    uint64_t following = 0;
    const uint32_t s = _tableSectors.Get(k, &following);
    const uint64_t length = std::min<uint64_t>(std::max<uint64_t>(following, 1) * perSector * 4, bytes.size() - done);
    // The + 1 skips the header: at shift 9, sector 0 starts at byte 512.
    HRESULT hr = ZYLReadFileBytes(_fd, (uint64_t{s} + 1) << _shift, bytes.data() + done, static_cast<size_t>(length));
    if (FAILED(hr)) return hr;
    done += length;
    k += length / (perSector * 4);
  }
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = &bytes[4 * i];
    block.entries[i] = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                       (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  }
  block.index = index;
  return S_OK;
}
