// Hash tables of items with caller-given hash and compare functions; they
// iterate in insertion order. ZYLHashDico keys items by text; ZYLHashDicOf<T>
// is its typed form (ZYLHashDicZYLUuid ...).
#ifndef ZYLHashTable_h
#define ZYLHashTable_h

#include <cstdint>

// Hash of an item, and comparison of two items (0 when equal).
using ZYLHashFunction = unsigned int (*)(void* iItem);
using ZYLCompareFunction = int (*)(void* iFirst, void* iSecond);

// Stable 32-bit hash of bytes (the same in every run).
uint32_t ZYLHashBytes(const void* iData, int iLength);
uint32_t ZYLHashText(const char* iText);

class ZYLHashTable {
 public:
  ZYLHashTable(int iBucketCount, ZYLHashFunction iHash, ZYLCompareFunction iCompare);
  virtual ~ZYLHashTable();
  ZYLHashTable(const ZYLHashTable&) = delete;
  ZYLHashTable& operator=(const ZYLHashTable&) = delete;

  // 1 when added; 0 when refused (null item, or an equal item is present).
  int Insert(void* iItem);
  // The stored item equal to iItem, or null.
  void* Locate(void* iItem) const;
  // Asks the processor for the slot where a lookup of iItem starts, for a
  // walk that will look up many cold items one after the other; changes
  // nothing.
  void Prefetch(void* iItem) const;
  // Removes the stored item equal to iItem and answers it (null when absent).
  void* Remove(void* iItem);
  void RemoveAll();
  int Size() const;
  int GetDimension() const;
  // Items added to a bucket that already held one.
  int GetNbCollisions() const;
  // Next item in insertion order after position ioPosition (start with 0);
  // null at the end. Removing items invalidates positions.
  virtual void* Next(int* ioPosition) const;

 private:
  struct Impl;
  Impl* _impl;
};

class ZYLHashCodeIter {
 public:
  explicit ZYLHashCodeIter(const ZYLHashTable& iTable) : _table(&iTable) {}
  void* Next() { return _table->Next(&_position); }
  void Reset() { _position = 0; }

 private:
  const ZYLHashTable* _table;
  int _position = 0;
};

// Text keys (copied) to untyped values.
class ZYLHashDico {
 public:
  explicit ZYLHashDico(int iBucketCount = 50);
  virtual ~ZYLHashDico();
  ZYLHashDico(const ZYLHashDico&) = delete;
  ZYLHashDico& operator=(const ZYLHashDico&) = delete;

  // 1 when added; 0 when refused (null key or the key is present).
  int Insert(const char* iKey, void* iValue);
  // The value of the key, or null.
  void* Locate(const char* iKey) const;
  // Removes the key and answers its value (null when absent).
  void* Remove(const char* iKey);
  void RemoveAll();
  int Size() const;
  int GetDimension() const;
  int GetNbCollisions() const;
  // Rehashes into iBucketCount buckets (order and entries kept).
  void Rebuild(int iBucketCount);
  // Next entry in insertion order (start ioPosition at 0); 0 at the end.
  int Next(int* ioPosition, const char** oKey, void** oValue) const;

 private:
  ZYLHashTable* _table;
};

template <class T>
class ZYLHashDicOf : public ZYLHashDico {
 public:
  using ZYLHashDico::ZYLHashDico;
  int Insert(const char* iKey, T* iValue) { return ZYLHashDico::Insert(iKey, iValue); }
  T* Locate(const char* iKey) const { return static_cast<T*>(ZYLHashDico::Locate(iKey)); }
  T* Remove(const char* iKey) { return static_cast<T*>(ZYLHashDico::Remove(iKey)); }
};

class ZYLUuid;
using ZYLHashDicZYLUuid = ZYLHashDicOf<ZYLUuid>;

#endif
