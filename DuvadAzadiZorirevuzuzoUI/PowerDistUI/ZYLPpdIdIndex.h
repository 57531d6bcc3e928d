// A hashed index of the identifiers held by a list that only grows at its
// end (the panel's node, branch and record lists, the identifiers read from
// a ".net" file): it keeps positions (from 1) and their hashes, never the
// texts, which the caller reads from its list through a function given to
// each call. Filling it thus allocates one table for the whole list rather
// than one node and one string per identifier, which is what made rebuilding
// the indexes of large networks cost more per identifier as they grew.
//
// The first position of a text wins: Add refuses a text already indexed.
// The list must keep every indexed position and its text while the index
// is used (appending is fine); Reset empties the index for a new list.
// Open addressing with linear probing; the table doubles before it is half
// full. Header only; nothing raises but the allocator.
#ifndef ZYLPpdIdIndex_h
#define ZYLPpdIdIndex_h

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class ZYLPpdIdIndex {
 public:
  // Empties the index, with room for iExpected texts without growing. The
  // table's storage is kept for the next list (most are as long).
  void Reset(size_t iExpected = 0) {
    _count = 0;
    if (iExpected == 0)
      _slots.clear();
    else
      _slots.assign(SlotsFor(iExpected), Slot{});
  }
  // The number of texts indexed.
  size_t Size() const { return _count; }

  // Indexes position iPosition (>= 1), whose text iTextOf gives, unless an
  // equal text is indexed already; true when it was added.
  template <class TextOf>
  bool Add(int iPosition, TextOf&& iTextOf) {
    if (iPosition < 1) return false;
    if ((_count + 1) * kLoadDivisor > _slots.size()) Grow(_count + 1);
    const std::string_view text = iTextOf(iPosition);
    const uint32_t hash = Hash(text);
    for (size_t slot = hash & Mask();; slot = (slot + 1) & Mask()) {
      Slot& entry = _slots[slot];
      if (entry.position == kEmpty) {
        entry = {hash, iPosition};
        ++_count;
        return true;
      }
      if (entry.hash == hash && iTextOf(entry.position) == text) return false;
    }
  }

  // The first indexed position whose text (from iTextOf) equals iText; 0
  // when none.
  template <class TextOf>
  int Find(std::string_view iText, TextOf&& iTextOf) const {
    if (_count == 0) return kEmpty;
    const uint32_t hash = Hash(iText);
    for (size_t slot = hash & Mask();; slot = (slot + 1) & Mask()) {
      const Slot& entry = _slots[slot];
      if (entry.position == kEmpty) return kEmpty;
      if (entry.hash == hash && iTextOf(entry.position) == iText) return entry.position;
    }
  }

 private:
  struct Slot {
    uint32_t hash = 0;
    int32_t position = kEmpty;
  };
  static constexpr int32_t kEmpty = 0;
  // The table is kept at most 1/kLoadDivisor full.
  static constexpr size_t kLoadDivisor = 2;
  static constexpr size_t kMinSlots = 16;

  static uint32_t Hash(std::string_view iText) {
    return static_cast<uint32_t>(std::hash<std::string_view>{}(iText));
  }
  size_t Mask() const { return _slots.size() - 1; }
  static size_t SlotsFor(size_t iCount) {
    size_t size = kMinSlots;
    while (size < iCount * kLoadDivisor) size *= 2;
    return size;
  }
  // Rebuilds the table with room for iCount texts (from the kept hashes).
  void Grow(size_t iCount) {
    const size_t size = SlotsFor(iCount);
    if (size <= _slots.size()) return;
    if (_count == 0) {
      _slots.assign(size, Slot{});
      return;
    }
    std::vector<Slot> old(size);
    old.swap(_slots);
    for (const Slot& entry : old) {
      if (entry.position == kEmpty) continue;
      size_t slot = entry.hash & Mask();
      while (_slots[slot].position != kEmpty) slot = (slot + 1) & Mask();
      _slots[slot] = entry;
    }
  }

  std::vector<Slot> _slots;
  size_t _count = 0;
};

// Makes room for iCount entries in an empty list read or rebuilt into (its
// storage keeps its capacity when it shrinks back), so that a large network
// does not grow it step by step; at most iLimit entries are reserved.
template <class List>
void ZYLPpdReserveList(List* ioList, int iCount, int iLimit) {
  if (!ioList || iCount <= 0 || ioList->Size() > 0) return;
  ioList->Size(iCount < iLimit ? iCount : iLimit);
  ioList->Size(0);
}

#endif
