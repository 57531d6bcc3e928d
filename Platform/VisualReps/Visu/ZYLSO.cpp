#include "ZYLSO.h"

#include "ZYLMetaClass.h"
#include "ZYLSlotHash.h"
#include "ZYLViewer.h"

#include <functional>
#include <stdexcept>

ZYLImplementClass(ZYLSO, ZYLEventSubscriber, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLHSO, ZYLSO, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLPSO, ZYLSO, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLISO, ZYLSO, ZYLImplementation, "ZYLNull", "VisualReps");

ZYLISO::~ZYLISO() = default;

void ZYLISO::Add3DViewer(ZYL3DViewer* iViewer) {
  if (!iViewer) return;
  for (const ZYLHandler<ZYL3DViewer>& viewer : _viewers)
    if (viewer.Get() == iViewer) return;
  _viewers.emplace_back(iViewer);
}

ZYL3DViewer* ZYLISO::GetNext3DViewer() {
  if (_nextViewer >= _viewers.size()) return nullptr;
  return _viewers[_nextViewer++].Get();
}

ZYLSO::ZYLSO(int) {}
// The members go as Empty lets them go, the set already consistent.
ZYLSO::~ZYLSO() { ZYLSO::Empty(); }

size_t ZYLSO::KeyOf(ZYLBaseUnknown* iObject) {
  if (auto* path = dynamic_cast<ZYLPathElement*>(iObject)) {
    size_t key = 0x9e3779b97f4a7c15ull;
    for (int i = 1; i <= path->GetSize(); ++i)
      key = (key ^ std::hash<const void*>()(path->GetElement(i)->GetImpl(0))) * 0x100000001b3ull;
    return key;
  }
  return std::hash<const void*>()(iObject->GetImpl(0));
}

bool ZYLSO::Same(ZYLBaseUnknown* a, ZYLBaseUnknown* b) {
  if (a == b) return true;
  auto* pa = dynamic_cast<ZYLPathElement*>(a);
  auto* pb = dynamic_cast<ZYLPathElement*>(b);
  if (pa || pb) return pa && pb && pa->IsSamePath(*pb);
  return a == b || a->IsEqual(b);
}

namespace {

constexpr size_t kZYLSOInitialCapacity = 16;
// The largest table whose positions and marks fit a 32-bit slot.
constexpr size_t kZYLSOLargestCapacity = size_t{1} << 31;
// A table is at most 13/16 taken (members and removal marks): probes end
// within a cache line or two while the slots hold part of the key, and a
// set of 100,000 members fits a table of 2^17 slots (512 KB).
constexpr size_t kZYLSOLoadNumerator = 13;
constexpr size_t kZYLSOLoadDenominator = 16;
constexpr size_t kZYLSOAllBits = ~size_t{0};

// The key spread over all its bits: its low bits choose the slot, its high
// 32 bits are kept in the slot.
uint64_t ZYLSOSpread(size_t iKey) { return ZYLSlotOfKey(iKey, kZYLSOAllBits); }

size_t ZYLSOMaxUsed(size_t iCapacity) { return iCapacity / kZYLSOLoadDenominator * kZYLSOLoadNumerator; }

}  // namespace

int64_t ZYLSO::Locate(ZYLBaseUnknown* iObject, size_t iKey) const {
  if (!iObject || _table.empty()) return -1;
  const size_t mask = _table.size() - 1;
  const uint64_t spread = ZYLSOSpread(iKey);
  const uint32_t high = static_cast<uint32_t>(spread >> 32) & ~_positionMask;
  for (size_t slot = spread & mask, probes = 0; probes < _table.size(); slot = (slot + 1) & mask, ++probes) {
    const uint32_t value = _table[slot];
    if (value == kFreeSlot) return -1;
    if (value == kRemovedSlot || (value & ~_positionMask) != high) continue;
    const Entry& entry = _entries[PositionIn(value)];
    if (entry._key == iKey && Same(entry._object.Get(), iObject)) return static_cast<int64_t>(slot);
  }
  return -1;
}

void ZYLSO::Rebuild(size_t iMinimumCount) {
  size_t capacity = kZYLSOInitialCapacity;
  while (ZYLSOMaxUsed(capacity) < iMinimumCount) {
    if (capacity >= kZYLSOLargestCapacity) throw std::length_error("ZYLSO: too many members");
    capacity *= 2;
  }
  // Drop the removed entries (a set that only grew has none to drop), then
  // place the members again.
  if (_entries.size() != _live) {
    std::vector<Entry> entries;
    entries.reserve(_live);
    for (Entry& entry : _entries)
      if (entry._object) entries.push_back(std::move(entry));
    _entries.swap(entries);
  }
  _table.assign(capacity, kFreeSlot);
  _positionMask = static_cast<uint32_t>(capacity - 1);
  _maxUsed = ZYLSOMaxUsed(capacity);
  const size_t mask = capacity - 1;
  for (size_t i = 0; i < _entries.size(); ++i) {
    const uint64_t spread = ZYLSOSpread(_entries[i]._key);
    size_t slot = spread & mask;
    while (_table[slot] != kFreeSlot) slot = (slot + 1) & mask;
    _table[slot] = SlotValue(spread, i);
  }
  _usedSlots = _entries.size();
  _orderValid = false;
}

int ZYLSO::AddElement(ZYLBaseUnknown* iObject) {
  if (!iObject) return 0;
  const size_t key = KeyOf(iObject);
  if (Locate(iObject, key) >= 0) return 0;
  // A slot's position field counts entries, removed ones too, so the list
  // is compacted before it outgrows the table's load as well.
  if (_usedSlots + 1 > _maxUsed || _entries.size() + 1 > _maxUsed) Rebuild(_live + 1);
  const size_t mask = _table.size() - 1;
  const uint64_t spread = ZYLSOSpread(key);
  size_t slot = spread & mask;
  while (_table[slot] > kRemovedSlot) slot = (slot + 1) & mask;
  if (_table[slot] == kFreeSlot) ++_usedSlots;
  _table[slot] = SlotValue(spread, _entries.size());
  _entries.push_back({ZYLBaseUnknown_var(iObject), key});
  ++_live;
  _orderValid = false;
  return 1;
}

ZYLBaseUnknown_var ZYLSO::TakeElement(ZYLBaseUnknown* iObject) {
  ZYLBaseUnknown_var member;
  if (!iObject) return member;
  const int64_t slot = Locate(iObject, KeyOf(iObject));
  if (slot < 0) return member;
  const size_t at = PositionIn(_table[static_cast<size_t>(slot)]);
  _table[static_cast<size_t>(slot)] = kRemovedSlot;
  member.Swap(_entries[at]._object);
  --_live;
  _orderValid = false;
  // Compact once removed entries outnumber the members, into a table at
  // most half taken: placing members in a table near its full load would
  // probe long runs of taken slots.
  if (_entries.size() > kZYLSOInitialCapacity && _entries.size() > 2 * _live) Rebuild(2 * _live);
  return member;
}

int ZYLSO::RemoveElement(ZYLBaseUnknown* iObject) {
  // The member is released after the set is consistent.
  return TakeElement(iObject) ? 1 : 0;
}

void ZYLSO::Empty() {
  // The members are released after the set is consistent (a member's
  // destructor may use the set). The lists keep their room for the next
  // members: a set emptied and filled again with thousands of members
  // would otherwise free and grow blocks large enough to set the allocator
  // merging its small free blocks each time.
  std::vector<Entry> entries;
  entries.swap(_entries);
  _table.clear();
  _positionMask = 0;
  _live = 0;
  _usedSlots = 0;
  _maxUsed = 0;
  _order.clear();
  _orderValid = true;
  ZYLPathElement::ReleaseInOrder(entries.size(), [&](size_t i) -> ZYLBaseUnknown_var& { return entries[i]._object; });
  entries.clear();
  if (_entries.empty()) _entries.swap(entries);
}

ZYLBaseUnknown* ZYLSO::GetElement(int iPos) const {
  if (iPos < 1 || iPos > GetSize()) return nullptr;
  if (!_orderValid) {
    _order.clear();
    _order.reserve(_live);
    for (const Entry& e : _entries)
      if (e._object) _order.push_back(e._object.Get());
    _orderValid = true;
  }
  return _order[static_cast<size_t>(iPos - 1)];
}

ZYLBaseUnknown* ZYLSO::Find(ZYLBaseUnknown* iObject) const {
  if (!iObject) return nullptr;
  const int64_t slot = Locate(iObject, KeyOf(iObject));
  return slot < 0 ? nullptr : _entries[PositionIn(_table[static_cast<size_t>(slot)])]._object.Get();
}

std::vector<ZYLBaseUnknown*> ZYLSO::GetMembers() const {
  std::vector<ZYLBaseUnknown*> out;
  out.reserve(_live);
  for (const Entry& e : _entries)
    if (e._object) out.push_back(e._object.Get());
  return out;
}

void ZYLHSO::AddElements(const ZYLSO& iSet) {
  for (ZYLBaseUnknown* member : iSet.GetMembers()) AddElement(member);
}
