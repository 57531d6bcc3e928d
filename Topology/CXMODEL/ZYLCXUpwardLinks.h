// Upward-link containers of the cells and domains: the objects that use
// one object, each with the link type of the use, in insertion order.
// A few entries live inline in the owner; more move to a heap block that
// doubles. Removal closes the gap; Clear returns to the inline buffer.
#ifndef ZYLCXUpwardLinks_h
#define ZYLCXUpwardLinks_h

#include <cstdint>
#include <cstring>
#include <new>

#include "ZYLCXLinkType.h"

class ZYLCXTopology;

// One use: the upper object and the link type that leads to it.
struct ZYLCXUpwardUse {
  ZYLCXTopology* upper = nullptr;
  ZYLCXLinkType link;
  bool operator==(const ZYLCXUpwardUse& other) const { return upper == other.upper && link == other.link; }
};

// Raises ZYLTopObjInternalError 0x2000f (source UpwardTopology, line).
[[noreturn]] void ZYLCXUpwardIndexOutOfRange(int line);

template <int Inline, int Line>
class ZYLCXUpwardArray {
 public:
  ZYLCXUpwardArray() = default;
  ~ZYLCXUpwardArray() { Release(); }
  ZYLCXUpwardArray(const ZYLCXUpwardArray&) = delete;
  ZYLCXUpwardArray& operator=(const ZYLCXUpwardArray&) = delete;

  int32_t Size() const { return _count; }
  int32_t GetCapacity() const { return _capacity; }
  bool IsOnHeap() const { return _entries != _inline; }

  const ZYLCXUpwardUse& operator[](int32_t index) const {
    if (index < 0 || index >= _count) ZYLCXUpwardIndexOutOfRange(Line);
    return _entries[index];
  }
  // The position of use, -1 when absent.
  int32_t Locate(const ZYLCXUpwardUse& use) const {
    for (int32_t i = 0; i < _count; ++i)
      if (_entries[i] == use) return i;
    return -1;
  }
  void Add(const ZYLCXUpwardUse& use) {
    if (_count == _capacity) Grow();
    _entries[_count++] = use;
  }
  // 1 when use was held (its first entry is removed), else 0.
  int Remove(const ZYLCXUpwardUse& use) {
    const int32_t at = Locate(use);
    if (at < 0) return 0;
    for (int32_t i = at + 1; i < _count; ++i) _entries[i - 1] = _entries[i];
    --_count;
    return 1;
  }
  void Clear() {
    Release();
    _count = 0;
  }
  // The container's own size and the heap block's (0 while inline).
  void GetAllocatedBytes(int32_t& own, int32_t& heap) const {
    own = static_cast<int32_t>(sizeof(*this));
    heap = IsOnHeap() ? static_cast<int32_t>(sizeof(ZYLCXUpwardUse) * static_cast<size_t>(_capacity)) : 0;
  }

 private:
  void Grow() {
    const int32_t capacity = _capacity * 2;
    auto* block = new ZYLCXUpwardUse[static_cast<size_t>(capacity)];
    for (int32_t i = 0; i < _count; ++i) block[i] = _entries[i];
    if (IsOnHeap()) delete[] _entries;
    _entries = block;
    _capacity = capacity;
  }
  void Release() {
    if (IsOnHeap()) delete[] _entries;
    _entries = _inline;
    _capacity = Inline;
  }

  int32_t _capacity = Inline;
  int32_t _count = 0;
  ZYLCXUpwardUse* _entries = _inline;
  ZYLCXUpwardUse _inline[Inline];
};

// A cell: what uses it (a vertex its edges and vertex domains, an edge
// its loops and wires, a face its shells, a volume its lumps); 3 inline.
using ZYLCXUpwardCell = ZYLCXUpwardArray<3, 59>;
// A domain: the cells that own it, with their location links; 2 inline.
using ZYLCXUpwardDomain = ZYLCXUpwardArray<2, 207>;

#endif
