#include "ZYLHashObject.h"

#include "ZYLLargeArray.h"

#include <vector>

namespace {

struct ZYLHashObjectPair {
  void* _key;
  void* _value;
};

unsigned int ZYLHashObjectHashKey(void* iItem) {
  const auto key = reinterpret_cast<uintptr_t>(static_cast<ZYLHashObjectPair*>(iItem)->_key);
  return static_cast<unsigned int>(key ^ (key >> 32));
}

int ZYLHashObjectCompareKeys(void* iFirst, void* iSecond) {
  return static_cast<ZYLHashObjectPair*>(iFirst)->_key == static_cast<ZYLHashObjectPair*>(iSecond)->_key ? 0 : 1;
}

}  // namespace

// The pairs of the map, in blocks that never move (the table holds their
// addresses): each block twice the size of the one before, so a map of n
// pairs has about log2(n) blocks and a big one takes whole huge pages
// (ZYLLargeArray.h). The places of removed pairs are handed out again first.
struct ZYLHashObject::Pairs {
  static constexpr size_t kFirstBlock = 64;
  using Block = std::vector<ZYLHashObjectPair, ZYLLargeArrayAllocator<ZYLHashObjectPair>>;
  std::vector<Block> _blocks;
  std::vector<ZYLHashObjectPair*> _free;

  ZYLHashObjectPair* Make(void* iKey, void* iValue) {
    if (!_free.empty()) {
      ZYLHashObjectPair* pair = _free.back();
      _free.pop_back();
      *pair = ZYLHashObjectPair{iKey, iValue};
      return pair;
    }
    if (_blocks.empty() || _blocks.back().size() == _blocks.back().capacity()) {
      Block& block = _blocks.emplace_back();
      block.reserve(kFirstBlock << (_blocks.size() - 1));
    }
    return &_blocks.back().emplace_back(ZYLHashObjectPair{iKey, iValue});
  }
  void Free(ZYLHashObjectPair* iPair) { _free.push_back(iPair); }
};

ZYLHashObject::ZYLHashObject(int32_t iSize)
    : ZYLHashTable(iSize > 0 ? iSize : 1, &ZYLHashObjectHashKey, &ZYLHashObjectCompareKeys), _pairs(std::make_unique<Pairs>()) {}

ZYLHashObject::~ZYLHashObject() { ZYLHashTable::RemoveAll(); }

int ZYLHashObject::Insert(void* iKey, void* iValue) {
  if (!iKey) return 1;
  // The table refuses a key that is present (0): the pair is then given back.
  ZYLHashObjectPair* pair = _pairs->Make(iKey, iValue);
  const int added = ZYLHashTable::Insert(pair);
  if (!added) _pairs->Free(pair);
  return added;
}

int ZYLHashObject::Put(void* iKey, void* iValue) {
  if (!iKey) return 0;
  ZYLHashObjectPair probe{iKey, nullptr};
  if (auto* found = static_cast<ZYLHashObjectPair*>(Locate(&probe))) {
    found->_value = iValue;
    return 2;
  }
  ZYLHashObjectPair* pair = _pairs->Make(iKey, iValue);
  const int added = ZYLHashTable::Insert(pair);
  if (!added) _pairs->Free(pair);
  return added;
}

void* ZYLHashObject::Get(void* iKey) const {
  if (!iKey) return nullptr;
  ZYLHashObjectPair probe{iKey, nullptr};
  auto* found = static_cast<ZYLHashObjectPair*>(Locate(&probe));
  return found ? found->_value : nullptr;
}

void ZYLHashObject::PrefetchKey(void* iKey) const {
  if (!iKey) return;
  ZYLHashObjectPair probe{iKey, nullptr};
  Prefetch(&probe);
}

void* ZYLHashObject::RemoveValue(void* iKey) {
  if (!iKey) return nullptr;
  ZYLHashObjectPair probe{iKey, nullptr};
  auto* removed = static_cast<ZYLHashObjectPair*>(Remove(&probe));
  if (!removed) return nullptr;
  void* value = removed->_value;
  _pairs->Free(removed);
  return value;
}

void ZYLHashObject::Begin() {
  if (!_Iterator) _Iterator = std::make_unique<ZYLHashCodeIter>(*this);
  _Iterator->Reset();
}

int ZYLHashObject::Next(void*& oKey, void*& oValue) {
  if (!_Iterator) return 0;
  auto* pair = static_cast<ZYLHashObjectPair*>(_Iterator->Next());
  if (!pair) return 0;
  oKey = pair->_key;
  oValue = pair->_value;
  return 1;
}
