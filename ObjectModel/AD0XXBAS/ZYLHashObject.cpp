#include "ZYLHashObject.h"

namespace {

struct KeyValue {
  void* _key;
  void* _value;
};

unsigned int HashKey(void* iItem) {
  return static_cast<unsigned int>(reinterpret_cast<uintptr_t>(static_cast<KeyValue*>(iItem)->_key));
}

int CompareKeys(void* iFirst, void* iSecond) {
  return static_cast<KeyValue*>(iFirst)->_key == static_cast<KeyValue*>(iSecond)->_key ? 0 : 1;
}

}  // namespace

ZYLHashObject::ZYLHashObject(int32_t iSize) : ZYLHashTable(iSize > 0 ? iSize : 1, &HashKey, &CompareKeys) {}

ZYLHashObject::~ZYLHashObject() {
  int position = 0;
  while (void* item = ZYLHashTable::Next(&position)) delete static_cast<KeyValue*>(item);
  ZYLHashTable::RemoveAll();
}

int ZYLHashObject::Insert(void* iKey, void* iValue) {
  if (!iKey) return 1;
  // The table refuses a key that is present (0): the pair is then freed.
  auto pair = std::make_unique<KeyValue>(KeyValue{iKey, iValue});
  int added = ZYLHashTable::Insert(pair.get());
  if (added) pair.release();
  return added;
}

int ZYLHashObject::Put(void* iKey, void* iValue) {
  if (!iKey) return 0;
  KeyValue probe{iKey, nullptr};
  if (auto* found = static_cast<KeyValue*>(Locate(&probe))) {
    found->_value = iValue;
    return 2;
  }
  auto pair = std::make_unique<KeyValue>(KeyValue{iKey, iValue});
  int added = ZYLHashTable::Insert(pair.get());
  if (added) pair.release();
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
  std::unique_ptr<KeyValue> removed(static_cast<KeyValue*>(Remove(&probe)));
  return removed ? removed->_value : nullptr;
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
