/*
 * Keeps the upward records that tell an object what uses it: entries are flipped or relocated in
 * place, and a volume's plain lump list is searched, grown and compacted. Vertices and faces share
 * one flip helper and differ only in the value they read and invert. A null argument raises the
 * invalid upward modelisation, while a duplicate add or an absent removal only writes a trace line
 * and leaves the entries alone.
 */
#include "ZYLCXUpwardLinks.h"

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXTopology.h"
#include "ZYLKRNOutput.h"

void ZYLCXUpwardInvalid() { ZYLCXTopology::InvalidUpwardModelisation(); }

void ZYLCXUpwardAlreadyDone(const char* container, const ZYLCXTopology* upper) {
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  // A null upper still gives a line, with an empty class name and tag 0.
  out << "<** " << container << "::AlreadyDone -- Up ->  " << (upper ? upper->IsA() : "") << "_"
      << static_cast<unsigned long>(upper ? upper->GetPersistentTag() : 0) << "\n";
}

namespace {

// Flips every entry of upper whose value (side or orientation) is value;
// the index of the one flipped, checked for uniqueness when asked.
template <class Record, class Value, class Flip>
int32_t FlipEntries(Record* entries, int32_t count, const ZYLCXTopology* upper, short value, int mustBeUnique,
                    Value read, Flip flip) {
  if (!upper) ZYLCXUpwardInvalid();
  int32_t found = 0;
  int32_t index = -1;
  for (int32_t i = 0; i < count; ++i) {
    // Each entry is read once, before its own flip, so a flipped entry is never matched again and
    // turned back.
    if (entries[i].GetObject() != upper || read(entries[i]) != value) continue;
    flip(entries[i]);
    index = i;
    ++found;
  }
  // Matches at 0 and 2 give found 2 and index 2: returned normally, an error when mustBeUnique is
  // set.
  if (mustBeUnique && found != 1) ZYLCXUpwardInvalid();
  return index;
}

}  // namespace

int32_t ZYLCXUpwardVertex::InvertSide(ZYLCXEdge* edge, short side, int mustBeUnique) {
  return FlipEntries(
      Entries(), Size(), edge, side, mustBeUnique, [](const ZYLCXLinkVertexType& r) { return r.GetSide(); },
      [](ZYLCXLinkVertexType& r) { r.InvertSide(); });
}

void ZYLCXUpwardDomain::ChangeLinkType(const ZYLCXDomain* domain, ZYLCXTopology* cell, const ZYLCXLinkType& oldLink,
                                       const ZYLCXLinkType& newLink) {
  if (!domain || !cell) ZYLCXUpwardInvalid();
  const bool loop = domain->GetType() == ZYLCXLoop::TypeNumber;
  const bool shellInVolume = domain->GetType() == ZYLCXShell::TypeNumber && cell->CastToCell(3);
  if (!loop && !shellInVolume) return;
  // The match needs both the cell and the old link, so another entry of the same cell under a
  // different location stays as it is.
  const int32_t at = Locate(cell, oldLink);
  if (at < 0) ZYLCXUpwardInvalid();
  if (newLink.GetTypeBits() != ZYLCXLinkType::Location) ZYLCXLinkType::InvalidContext();
  Entries()[at].ChangeLocation(newLink.GetLocation());
}

void ZYLCXUpwardFace::Add(ZYLCXShell* upper, const ZYLCXLinkType& link) {
  ZYLCXUpwardRecords::Add(upper, link, TraceName);
}

void ZYLCXUpwardFace::Remove(ZYLCXShell* upper, const ZYLCXLinkType& link) {
  ZYLCXUpwardRecords::Remove(upper, link, TraceName);
}

int32_t ZYLCXUpwardFace::InvertOri(ZYLCXShell* shell, short orientation, int mustBeUnique) {
  return FlipEntries(
      Entries(), Size(), shell, orientation, mustBeUnique,
      [](const ZYLCXLinkFaceType& r) { return r.GetOrientation(); },
      [](ZYLCXLinkFaceType& r) { r.InvertOrientation(); });
}

// --- lumps of a volume

ZYLCXUpwardVolume& ZYLCXUpwardVolume::operator=(const ZYLCXUpwardVolume& other) {
  if (this == &other) return *this;
  // Emptying first sets the count to 0 and the capacity to 1, so growth copies no old entries;
  // five lumps take it through 2 and 4 to 8.
  Clear();
  while (_capacity < other._count) ReAllocate();
  for (int32_t i = 0; i < other._count; ++i) _entries[i] = other._entries[i];
  _count = other._count;
  return *this;
}

int32_t ZYLCXUpwardVolume::Locate(const ZYLCXLump* lump) const {
  for (int32_t i = 0; i < _count; ++i)
    if (_entries[i] == lump) return i;
  return -1;
}

void ZYLCXUpwardVolume::AlreadyDone(const ZYLCXLump* lump) { ZYLCXUpwardAlreadyDone("ZYLCXUpwardVolume", lump); }

void ZYLCXUpwardVolume::Add(ZYLCXLump* lump) {
  if (!lump) ZYLCXUpwardInvalid();
  // Holding each lump once is what lets Remove stop at a single match.
  if (Locate(lump) >= 0) return AlreadyDone(lump);
  if (_count == _capacity) ReAllocate();
  _entries[_count++] = lump;
}

void ZYLCXUpwardVolume::Remove(ZYLCXLump* lump) {
  if (!lump) ZYLCXUpwardInvalid();
  const int32_t at = Locate(lump);
  if (at < 0) return AlreadyDone(lump);
  // Closing the gap keeps insertion order: removing index 1 of 4 moves entries 2 and 3 to 1 and 2.
  for (int32_t i = at + 1; i < _count; ++i) _entries[i - 1] = _entries[i];
  --_count;
}

void ZYLCXUpwardVolume::Clear() {
  if (IsOnHeap()) delete[] _entries;
  _entries = _inline;
  _capacity = 1;
  _count = 0;
}

void ZYLCXUpwardVolume::ReAllocate() {
  const auto capacity = static_cast<int16_t>(_capacity * 2);
  auto* block = new ZYLCXLump*[static_cast<size_t>(capacity)];
  for (int32_t i = 0; i < _count; ++i) block[i] = _entries[i];
  // The old block goes only after its entries are copied, and the inline slot is never deleted.
  if (IsOnHeap()) delete[] _entries;
  _entries = block;
  _capacity = capacity;
}

void ZYLCXUpwardVolume::GetAllocatedBytes(int32_t& own, int32_t& heap) const {
  own = static_cast<int32_t>(sizeof(*this));
  // Capacity is counted, not use: three lumps occupy a block of four pointers.
  heap = IsOnHeap() ? static_cast<int32_t>(sizeof(ZYLCXLump*) * static_cast<size_t>(_capacity)) : 0;
}
