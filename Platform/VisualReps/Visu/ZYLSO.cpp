#include "ZYLSO.h"

#include "ZYLMetaClass.h"
#include "ZYLSlotHash.h"
#include "ZYLViewer.h"

#include <functional>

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
ZYLSO::~ZYLSO() = default;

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
constexpr uint64_t kZYLSOPositionBits = 0xffffffffull;
constexpr size_t kZYLSOAllBits = ~size_t{0};

// The key spread over all its bits: its low bits choose the slot, its high
// 32 bits are kept in the slot.
uint64_t ZYLSOSpread(size_t iKey) { return ZYLSlotOfKey(iKey, kZYLSOAllBits); }

uint32_t ZYLSOPositionIn(uint64_t iSlotValue) { return static_cast<uint32_t>(iSlotValue & kZYLSOPositionBits); }

}  // namespace

uint64_t ZYLSO::SlotValue(uint64_t iSpread, size_t iPosition) {
  return (iSpread & ~kZYLSOPositionBits) | static_cast<uint64_t>(iPosition);
}

int64_t ZYLSO::Locate(ZYLBaseUnknown* iObject, size_t iKey) const {
  if (!iObject || _table.empty()) return -1;
  const size_t mask = _table.size() - 1;
  const uint64_t spread = ZYLSOSpread(iKey);
  const uint64_t high = spread & ~kZYLSOPositionBits;
  for (size_t slot = spread & mask, probes = 0; probes < _table.size(); slot = (slot + 1) & mask, ++probes) {
    const uint64_t value = _table[slot];
    const uint32_t at = ZYLSOPositionIn(value);
    if (at == kFree) return -1;
    if (at == kRemoved || (value & ~kZYLSOPositionBits) != high) continue;
    const Entry& entry = _entries[at];
    if (entry._key == iKey && Same(entry._object.Get(), iObject)) return static_cast<int64_t>(slot);
  }
  return -1;
}

void ZYLSO::Rebuild(size_t iMinimumCapacity) {
  // Drop the removed entries (a set that only grew has none to drop), then
  // place the members again.
  if (_entries.size() != _live) {
    std::vector<Entry> entries;
    entries.reserve(_live);
    for (Entry& entry : _entries)
      if (entry._object) entries.push_back(std::move(entry));
    _entries.swap(entries);
  }
  size_t capacity = kZYLSOInitialCapacity;
  while (capacity < iMinimumCapacity * 2) capacity *= 2;
  _table.assign(capacity, kFreeSlot);
  const size_t mask = capacity - 1;
  for (size_t i = 0; i < _entries.size(); ++i) {
    const uint64_t spread = ZYLSOSpread(_entries[i]._key);
    size_t slot = spread & mask;
    while (ZYLSOPositionIn(_table[slot]) != kFree) slot = (slot + 1) & mask;
    _table[slot] = SlotValue(spread, i);
  }
  _usedSlots = _entries.size();
  _orderValid = false;
}

int ZYLSO::AddElement(ZYLBaseUnknown* iObject) {
  if (!iObject) return 0;
  const size_t key = KeyOf(iObject);
  if (Locate(iObject, key) >= 0) return 0;
  if ((_usedSlots + 1) * 2 > _table.size()) Rebuild(_live + 1);
  const size_t mask = _table.size() - 1;
  const uint64_t spread = ZYLSOSpread(key);
  size_t slot = spread & mask;
  for (uint32_t at = ZYLSOPositionIn(_table[slot]); at != kFree && at != kRemoved; at = ZYLSOPositionIn(_table[slot]))
    slot = (slot + 1) & mask;
  if (ZYLSOPositionIn(_table[slot]) == kFree) ++_usedSlots;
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
  const size_t at = ZYLSOPositionIn(_table[static_cast<size_t>(slot)]);
  _table[static_cast<size_t>(slot)] = kRemoved;
  member.Swap(_entries[at]._object);
  --_live;
  _orderValid = false;
  // Compact once removed entries outnumber the members.
  if (_entries.size() > kZYLSOInitialCapacity && _entries.size() > 2 * _live) Rebuild(_live);
  return member;
}

int ZYLSO::RemoveElement(ZYLBaseUnknown* iObject) {
  // The member is released after the set is consistent.
  return TakeElement(iObject) ? 1 : 0;
}

void ZYLSO::Empty() {
  std::vector<Entry> entries;
  entries.swap(_entries);
  _table.clear();
  _live = 0;
  _usedSlots = 0;
  _order.clear();
  _orderValid = true;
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
  return slot < 0 ? nullptr : _entries[ZYLSOPositionIn(_table[static_cast<size_t>(slot)])]._object.Get();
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
