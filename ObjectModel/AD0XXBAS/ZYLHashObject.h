// A map from key pointers to value pointers, keyed by the pointer value.
//
// Layout: a platform hash table whose items are {key, value} pairs that the
// map keeps in blocks of its own (a removed pair's place is used again);
// keys and values themselves are never owned. One iterator, made by
// the first Begin, walks the pairs in the table's order; removing a pair
// invalidates it (call Begin again).
// Failures: a null key is refused (see Insert and Put); lookups of absent
// keys give null.
#ifndef ZYLHashObject_h
#define ZYLHashObject_h

#include "ZYLHashTable.h"

#include <cstdint>
#include <memory>

class ZYLHashObject : public ZYLHashTable {
 public:
  static constexpr int32_t kDefaultSize = 200;

  explicit ZYLHashObject(int32_t iSize = kDefaultSize);
  ~ZYLHashObject() override;
  ZYLHashObject(const ZYLHashObject&) = delete;
  ZYLHashObject& operator=(const ZYLHashObject&) = delete;

  // 1 when the pair was added (also for a null key, which adds nothing);
  // 0 when the key was present (its value is kept).
  int Insert(void* iKey, void* iValue);
  // 0 for a null key; 2 when the key's value was replaced; 1 when added.
  int Put(void* iKey, void* iValue);
  void* Get(void* iKey) const;
  // Asks for the slot where a lookup of the key starts (ZYLHashTable::Prefetch).
  void PrefetchKey(void* iKey) const;
  // Removes the key's pair and answers its value; null when absent.
  void* RemoveValue(void* iKey);
  // Starts an iteration from the first pair.
  void Begin();
  // The next pair and 1; 0 at the end or before any Begin.
  int Next(void*& oKey, void*& oValue);
  // The platform table's own walk over the stored pairs.
  using ZYLHashTable::Next;

 private:
  struct Pairs;
  std::unique_ptr<Pairs> _pairs;
  std::unique_ptr<ZYLHashCodeIter> _Iterator;
};

#endif
