#include "ZYLHashObject.h"

#include <deque>
#include <vector>

namespace {

struct KeyValue {
  void* _key;
  void* _value;
};

unsigned int HashKey(void* iItem) {
  const auto key = reinterpret_cast<uintptr_t>(static_cast<KeyValue*>(iItem)->_key);
  return static_cast<unsigned int>(key ^ (key >> 32));
}

int CompareKeys(void* iFirst, void* iSecond) {
  return static_cast<KeyValue*>(iFirst)->_key == static_cast<KeyValue*>(iSecond)->_key ? 0 : 1;
}

}  // namespace

// The pairs of the map: a deque keeps their addresses while it grows; the
// places of removed pairs are handed out again first.
struct ZYLHashObject::Pairs {
  std::deque<KeyValue> _all;
  std::vector<KeyValue*> _free;

  KeyValue* Make(void* iKey, void* iValue) {
    if (!_free.empty()) {
      KeyValue* pair = _free.back();
      _free.pop_back();
      *pair = KeyValue{iKey, iValue};
      return pair;
    }
    return &_all.emplace_back(KeyValue{iKey, iValue});
  }
  void Free(KeyValue* iPair) { _free.push_back(iPair); }
};

ZYLHashObject::ZYLHashObject(int32_t iSize)
    : ZYLHashTable(iSize > 0 ? iSize : 1, &HashKey, &CompareKeys), _pairs(std::make_unique<Pairs>()) {}

ZYLHashObject::~ZYLHashObject() { ZYLHashTable::RemoveAll(); }

int ZYLHashObject::Insert(void* iKey, void* iValue) {
  if (!iKey) return 1;
  // The table refuses a key that is present (0): the pair is then given back.
  KeyValue* pair = _pairs->Make(iKey, iValue);
  const int added = ZYLHashTable::Insert(pair);
  if (!added) _pairs->Free(pair);
  return added;
}

int ZYLHashObject::Put(void* iKey, void* iValue) {
  if (!iKey) return 0;
  KeyValue probe{iKey, nullptr};
  if (auto* found = static_cast<KeyValue*>(Locate(&probe))) {
    found->_value = iValue;
    return 2;
  }
  KeyValue* pair = _pairs->Make(iKey, iValue);
  const int added = ZYLHashTable::Insert(pair);
  if (!added) _pairs->Free(pair);
  return added;
}

void* ZYLHashObject::Get(void* iKey) const {
  if (!iKey) return nullptr;
  KeyValue probe{iKey, nullptr};
  auto* found = static_cast<KeyValue*>(Locate(&probe));
  return found ? found->_value : nullptr;
}

void* ZYLHashObject::RemoveValue(void* iKey) {
  if (!iKey) return nullptr;
  KeyValue probe{iKey, nullptr};
  auto* removed = static_cast<KeyValue*>(Remove(&probe));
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
  auto* pair = static_cast<KeyValue*>(_Iterator->Next());
  if (!pair) return 0;
  oKey = pair->_key;
  oValue = pair->_value;
  return 1;
}
