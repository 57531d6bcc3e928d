// Tools of the topology records' readers and writers: checked reads, the
// reference part read into a small inline buffer (no allocation for up to
// 24 references, a heap block above), the 16-bit values the same way, the
// kind check of a reference, and the empty lying-on data that vertices and
// edges carry until the boolean engine writes its own. Every failure
// raises ZYLTopObjInternalError 0x20009 at the caller's (source, line);
// nothing is kept between records.
#ifndef ZYLCXStreamTools_h
#define ZYLCXStreamTools_h

#include <array>
#include <cstdint>
#include <vector>

#include "ZYLKRNObject.h"
#include "ZYLKRNStream.h"
#include "ZYLTopologyErrors.h"

namespace ZYLCXStreamTools {

inline void Need(HRESULT result, const char* source, int line) {
  if (result != S_OK) ZYLTopObjInternalRaise(0x20009, source, line);
}

// The object as T: null stays null, another kind raises.
template <class T>
T* As(ZYLKRNObject* object, const char* source, int line) {
  if (!object) return nullptr;
  T* typed = dynamic_cast<T*>(object);
  if (!typed) ZYLTopObjInternalRaise(0x20009, source, line);
  return typed;
}

template <class T>
void WriteRef(ZYLKRNStream& stream, const T* object) {
  stream.WriteObject(static_cast<const ZYLKRNObject*>(object));
}

// A location the model knows (-1, 0, 1, 2, 3, 4, 10).
inline void CheckLocation(int16_t location, const char* source, int line) {
  switch (location) {
    case -1: case 0: case 1: case 2: case 3: case 4: case 10:
      return;
    default:
      ZYLTopObjInternalRaise(0x20009, source, line);
  }
}

template <class T, size_t N>
class SmallList {
 public:
  T& operator[](size_t i) { return _heap.empty() ? _inline[i] : _heap[i]; }
  const T& operator[](size_t i) const { return _heap.empty() ? _inline[i] : _heap[i]; }
  uint32_t Size() const { return _size; }

 protected:
  T* Reserve(size_t n) {
    _size = static_cast<uint32_t>(n);
    if (n <= N) return _inline.data();
    _heap.resize(n);
    return _heap.data();
  }

 private:
  std::array<T, N> _inline{};
  std::vector<T> _heap;
  uint32_t _size = 0;
};

// The whole reference part of a record.
class RefList : public SmallList<ZYLKRNObject*, 24> {
 public:
  void Read(ZYLKRNStream& stream, const char* source, int line) {
    uint32_t count = 0;
    Need(stream.ReadLinkedObjectsCount(count), source, line);
    ZYLKRNObject** refs = Reserve(count);
    for (uint32_t i = 0; i < count; ++i) Need(stream.ReadObject(refs[i]), source, line);
  }
};

// count 16-bit values (count no more than the record holds).
class ShortList : public SmallList<int16_t, 24> {
 public:
  void Read(ZYLKRNStream& stream, size_t count, const char* source, int line) {
    if (count * 2u > stream.GetRemainingSize()) ZYLTopObjInternalRaise(0x20009, source, line);
    int16_t* values = Reserve(count);
    if (count) Need(stream.ReadShort(values, static_cast<uint32_t>(count)), source, line);
  }
};

// The lying-on data of a vertex or an edge: a count of 0.
inline void WriteNoLyingOn(ZYLKRNStream& stream) { stream.WriteULong(0); }

// Bytes left after the record's own fields: the lying-on count, which
// must be 0 until the boolean engine reads its entries
// (ZYLSubdInternalError 0x2000d).
inline void ReadNoLyingOn(ZYLKRNStream& stream) {
  if (stream.GetRemainingSize() == 0) return;
  uint32_t count = 0;
  Need(stream.ReadULong(count), ZYLCX_SOURCE("LyingOnStr"), 100);
  if (count != 0) ZYLSubdInternalRaise(0x2000d, ZYLCX_SOURCE("LyingOnStr"), 101);
}

}  // namespace ZYLCXStreamTools

#endif
