#include "ZYLBaseUnknown_Associations.h"

#include "ZYLSlotHash.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace {

constexpr size_t kZYLBaseUnknown_AssociationsFirstSlots = 16;
// Positions are 32-bit: a table holds fewer objects than that.
constexpr size_t kZYLBaseUnknown_AssociationsLargestSlots = size_t{1} << 31;
// How many objects ahead of a walk over a list their slots are asked for.
constexpr int kZYLBaseUnknown_AssociationsAhead = 8;

const ZYLBaseUnknown* ImplOf(const ZYLBaseUnknown_var& iObject) {
  return iObject ? iObject->GetImpl() : nullptr;
}

// What a position keeps beside an object: its implementation, or the
// object itself when it has none.
ZYLBaseUnknown* ImplOrSelf(const ZYLBaseUnknown_var& iObject, const ZYLBaseUnknown* iImpl) {
  return iImpl ? const_cast<ZYLBaseUnknown*>(iImpl) : iObject.Get();
}

}  // namespace

// Position of each object implementation: open addressing with the address
// and its position side by side in the slot, so that finding an object reads
// one slot and no entry elsewhere; at most half the slots are taken.
class ZYLBaseUnknown_Associations::Index {
 public:
  // 1 when added; 0 with oPosition set when the object is there already.
  int Insert(int32_t iPosition, const ZYLBaseUnknown* iImpl, int32_t& oPosition) {
    if (!iImpl) return 0;
    if ((_used + 1) * 2 > _slots.size()) Grow();
    Slot& slot = _slots[SlotOf(iImpl)];
    if (slot._impl) {
      oPosition = slot._position;
      return 0;
    }
    slot = Slot{iImpl, iPosition};
    ++_used;
    oPosition = iPosition;
    return 1;
  }

  // Room for iCount objects without growing (a table of their size is made
  // once instead of doubling up to it).
  void Reserve(size_t iCount) {
    size_t count = _slots.empty() ? kZYLBaseUnknown_AssociationsFirstSlots : _slots.size();
    while (count < 2 * iCount && count < kZYLBaseUnknown_AssociationsLargestSlots) count *= 2;
    if (count > _slots.size()) Rehash(count);
  }

  // Asks for the slot where the probe for iImpl starts.
  void Prefetch(const ZYLBaseUnknown* iImpl) const {
    if (!iImpl || _slots.empty()) return;
    __builtin_prefetch(&_slots[ZYLSlotOfKey(reinterpret_cast<uintptr_t>(iImpl), _slots.size() - 1)]);
  }

  // The position of the object, or -1.
  int32_t Find(const ZYLBaseUnknown* iImpl) const {
    if (!iImpl || _slots.empty()) return -1;
    const Slot& slot = _slots[SlotOf(iImpl)];
    return slot._impl ? slot._position : -1;
  }

 private:
  struct Slot {
    const ZYLBaseUnknown* _impl = nullptr;  // null: free
    int32_t _position = -1;
  };

  // The slot holding iImpl, else the free slot that ends its probe.
  size_t SlotOf(const ZYLBaseUnknown* iImpl) const {
    const size_t mask = _slots.size() - 1;
    size_t at = ZYLSlotOfKey(reinterpret_cast<uintptr_t>(iImpl), mask);
    while (_slots[at]._impl && _slots[at]._impl != iImpl) at = (at + 1) & mask;
    return at;
  }

  void Grow() {
    const size_t count = _slots.empty() ? kZYLBaseUnknown_AssociationsFirstSlots : _slots.size() * 2;
    if (count > kZYLBaseUnknown_AssociationsLargestSlots) throw std::length_error("ZYLBaseUnknown_Associations: too many objects");
    Rehash(count);
  }

  void Rehash(size_t count) {
    std::vector<Slot, ZYLLargeArrayAllocator<Slot>> old(count);
    old.swap(_slots);
    for (const Slot& slot : old)
      if (slot._impl) _slots[SlotOf(slot._impl)] = slot;
  }

  std::vector<Slot, ZYLLargeArrayAllocator<Slot>> _slots;
  size_t _used = 0;
};

ZYLBaseUnknown_Associations::ZYLBaseUnknown_Associations(int iCapacity) {
  _size = iCapacity > 0 ? iCapacity : 0;
  _tb.resize(static_cast<size_t>(_size));
  if (_size > 0) {
    // Every position may get a source and a target.
    _sourceIndex = std::make_unique<Index>();
    _targetIndex = std::make_unique<Index>();
    _sourceIndex->Reserve(static_cast<size_t>(_size));
    _targetIndex->Reserve(static_cast<size_t>(_size));
  }
}

ZYLBaseUnknown_Associations::ZYLBaseUnknown_Associations(const ZYLListValZYLBaseUnknown_var& iSources)
    : ZYLBaseUnknown_Associations(iSources.Size()) {
  // The objects of a large list and their slots lie far apart: the object
  // some places ahead is asked for, and the slot of the one half as far
  // ahead (its object asked for as many places before).
  const int count = iSources.Size();
  for (int i = 1; i <= count; ++i) {
    if (i + 2 * kZYLBaseUnknown_AssociationsAhead <= count) {
      if (const ZYLBaseUnknown* far = iSources[i + 2 * kZYLBaseUnknown_AssociationsAhead].Get()) __builtin_prefetch(far);
    }
    if (i + kZYLBaseUnknown_AssociationsAhead <= count) {
      if (const ZYLBaseUnknown_var& near = iSources[i + kZYLBaseUnknown_AssociationsAhead]) _sourceIndex->Prefetch(near->GetImpl());
    }
    AddAssociation(iSources[i], NULL_var);
  }
}

ZYLBaseUnknown_Associations::~ZYLBaseUnknown_Associations() = default;

void ZYLBaseUnknown_Associations::AddAssociation(ZYLBaseUnknown_var iSource, ZYLBaseUnknown_var iTarget) {
  if (!_sourceIndex) _sourceIndex = std::make_unique<Index>();
  if (!_targetIndex) _targetIndex = std::make_unique<Index>();
  const ZYLBaseUnknown* sourceKey = ImplOf(iSource);
  const ZYLBaseUnknown* targetKey = ImplOf(iTarget);
  int32_t position = _count;
  if (iSource) {
    int32_t found = position;
    if (_sourceIndex->Insert(position, sourceKey, found))
      ++_count;
    else
      position = found;
  }
  if (iTarget) {
    int32_t ignored = 0;
    _targetIndex->Insert(position, targetKey, ignored);
  }
  if (position >= _size) {
    _size = 2 * _size + 8;
    _tb.resize(static_cast<size_t>(_size));
  }
  Pair& slot = _tb[static_cast<size_t>(position)];
  slot._sourceImpl = ImplOrSelf(iSource, sourceKey);
  slot._targetImpl = ImplOrSelf(iTarget, targetKey);
  slot._source = std::move(iSource);
  slot._target = std::move(iTarget);
}

int ZYLBaseUnknown_Associations::Size() const { return _size; }

ZYLBaseUnknown_var ZYLBaseUnknown_Associations::IsAssociatedTo(int iPosition) const {
  if (iPosition < 1 || iPosition > _size) return NULL_var;
  return _tb[static_cast<size_t>(iPosition - 1)]._target;
}

ZYLBaseUnknown_var ZYLBaseUnknown_Associations::IsAssociatedTo(ZYLBaseUnknown_var iSource) const {
  if (!iSource || !_sourceIndex) return NULL_var;
  int32_t position = _sourceIndex->Find(ImplOf(iSource));
  return position < 0 ? NULL_var : _tb[static_cast<size_t>(position)]._target;
}

ZYLBaseUnknown_var ZYLBaseUnknown_Associations::WasAssociatedTo(int iPosition) const {
  if (iPosition < 1 || iPosition > _size) return NULL_var;
  return _tb[static_cast<size_t>(iPosition - 1)]._source;
}

ZYLBaseUnknown_var ZYLBaseUnknown_Associations::WasAssociatedTo(ZYLBaseUnknown_var iTarget) const {
  if (!iTarget || !_targetIndex) return NULL_var;
  int32_t position = _targetIndex->Find(ImplOf(iTarget));
  return position < 0 ? NULL_var : _tb[static_cast<size_t>(position)]._source;
}

ZYLBaseUnknown* ZYLBaseUnknown_Associations::TargetOfImpl(const ZYLBaseUnknown* iImpl) const {
  const int32_t position = _sourceIndex && iImpl ? _sourceIndex->Find(iImpl) : -1;
  return position < 0 ? nullptr : _tb[static_cast<size_t>(position)]._targetImpl;
}

ZYLBaseUnknown* ZYLBaseUnknown_Associations::SourceOfImpl(const ZYLBaseUnknown* iImpl) const {
  const int32_t position = _targetIndex && iImpl ? _targetIndex->Find(iImpl) : -1;
  return position < 0 ? nullptr : _tb[static_cast<size_t>(position)]._sourceImpl;
}

void ZYLBaseUnknown_Associations::PrefetchTargetOfImpl(const ZYLBaseUnknown* iImpl) const {
  if (_sourceIndex) _sourceIndex->Prefetch(iImpl);
}

void ZYLBaseUnknown_Associations::PrefetchSourceOfImpl(const ZYLBaseUnknown* iImpl) const {
  if (_targetIndex) _targetIndex->Prefetch(iImpl);
}

ZYLListValZYLBaseUnknown_var ZYLBaseUnknown_Associations::GetIsAssociatedTo() const {
  ZYLListValZYLBaseUnknown_var result;
  result.Reserve(_count);
  for (int32_t i = 0; i < _count && i < _size; ++i)
    if (_tb[static_cast<size_t>(i)]._target) result.Append(_tb[static_cast<size_t>(i)]._target);
  return result;
}

ZYLListValZYLBaseUnknown_var ZYLBaseUnknown_Associations::TakeIsAssociatedTo() {
  ZYLListValZYLBaseUnknown_var result;
  result.Reserve(_count);
  for (int32_t i = 0; i < _count && i < _size; ++i)
    if (_tb[static_cast<size_t>(i)]._target) {
      result.Append(std::move(_tb[static_cast<size_t>(i)]._target));
      _tb[static_cast<size_t>(i)]._targetImpl = nullptr;
    }
  _targetIndex.reset();
  return result;
}

ZYLListValZYLBaseUnknown_var ZYLBaseUnknown_Associations::GetWasAssociatedTo() const {
  ZYLListValZYLBaseUnknown_var result;
  result.Reserve(_count);
  for (int32_t i = 0; i < _count && i < _size; ++i)
    if (_tb[static_cast<size_t>(i)]._source) result.Append(_tb[static_cast<size_t>(i)]._source);
  return result;
}

int ZYLBaseUnknown_Locate(const ZYLListValZYLBaseUnknown_var& iList, ZYLBaseUnknown_var iObject) {
  if (!iObject) return 0;
  const ZYLBaseUnknown* impl = iObject->GetImpl();
  for (int i = iList.Size(); i >= 1; --i)
    if (iList[i] && iList[i]->GetImpl() == impl) return i;
  return 0;
}
