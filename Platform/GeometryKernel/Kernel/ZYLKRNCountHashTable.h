// Counting table of objects: each insertion of an object raises its count;
// objects are listed in the order of their first insertion.
#ifndef ZYLKRNCountHashTable_h
#define ZYLKRNCountHashTable_h

#include <cstddef>
#include <unordered_map>
#include <vector>

class ZYLKRNCountHashTable {
 public:
  // The size hint only reserves room.
  explicit ZYLKRNCountHashTable(size_t sizeHint = 0);

  // Counts object once more (null is refused: answers 0); answers its count.
  int Insert(const void* object);
  // The count of object (0 when absent).
  int GetCount(const void* object) const;
  // Number of distinct objects.
  int Size() const { return static_cast<int>(_order.size()); }
  // The i-th distinct object (1-based) and its count; null and 0 out of range.
  void* Get(int i) const;
  int GetCountAt(int i) const;
  void RemoveAll();

 private:
  std::unordered_map<const void*, size_t> _index;
  std::vector<std::pair<const void*, int>> _order;
};

#endif
