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

class ZYLCXDomain;
class ZYLCXEdge;
class ZYLCXLump;
class ZYLCXShell;
class ZYLCXFace;
class ZYLCXTopology;

// One use: the upper object and the link type that leads to it.
struct ZYLCXUpwardUse {
  ZYLCXTopology* upper = nullptr;
  ZYLCXLinkType link;
  bool operator==(const ZYLCXUpwardUse& other) const { return upper == other.upper && link == other.link; }
};

// Raises ZYLTopObjInternalError 0x2000f (source UpwardTopology, line).
[[noreturn]] void ZYLCXUpwardIndexOutOfRange(int line);
// The invalid upward modelisation (0x20009).
[[noreturn]] void ZYLCXUpwardInvalid();
// Writes "<** <container>::AlreadyDone -- Up ->  <class>_<tag>" on the
// modeler's debug output.
void ZYLCXUpwardAlreadyDone(const char* container, const ZYLCXTopology* upper);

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

// An edge: the loops and wires that use it directly (without a bounding
// edge), each with its orientation link; 3 inline.
using ZYLCXUpwardCell = ZYLCXUpwardArray<3, 59>;

// --- the compact containers: one link record (the upper object's address
// and a 3-bit code in one word, ZYLCXLinkType.h) per entry, in insertion
// order. Layout: capacity, count, the entries' address, the inline room.
// The entries stay inline up to the inline size and move to a heap block
// that doubles beyond it; Clear returns to the inline room. Adding a pair
// that is held, or removing one that is not, writes the AlreadyDone trace
// line on the modeler's debug output and changes nothing; a null upper
// object is an invalid upward modelisation (0x20009). A position out of
// range in Access raises 0x2000f (IndexOutOfRange).
template <class Record, class Upper, class Count, int Inline, int Line>
class ZYLCXUpwardRecords {
 public:
  ZYLCXUpwardRecords() = default;
  ~ZYLCXUpwardRecords() { Clear(); }
  ZYLCXUpwardRecords(const ZYLCXUpwardRecords& other) { CopyFrom(other); }
  ZYLCXUpwardRecords& operator=(const ZYLCXUpwardRecords& other) {
    if (this != &other) {
      Clear();
      CopyFrom(other);
    }
    return *this;
  }

  int32_t Size() const { return _count; }
  int32_t GetCapacity() const { return _capacity; }
  bool IsOnHeap() const { return _entries != _inline; }

  // The index-th upper object and its link type.
  Upper* Access(int32_t index, ZYLCXLinkType& link) const {
    if (index < 0 || index >= _count) IndexOutOfRange(index);
    return _entries[index].Evaluate(link);
  }
  const Record& GetRecord(int32_t index) const {
    if (index < 0 || index >= _count) IndexOutOfRange(index);
    return _entries[index];
  }
  // The first index of upper with that link type, -1 when absent.
  int32_t Locate(const Upper* upper, const ZYLCXLinkType& link) const {
    for (int32_t i = 0; i < _count; ++i)
      if (_entries[i].GetObject() == upper && _entries[i].IsSameLinkType(link)) return i;
    return -1;
  }
  // The first index of upper whatever the link, -1 when absent.
  int32_t operator[](const Upper* upper) const {
    for (int32_t i = 0; i < _count; ++i)
      if (_entries[i].GetObject() == upper) return i;
    return -1;
  }
  void Add(Upper* upper, const ZYLCXLinkType& link, const char* traceName) {
    if (!upper) ZYLCXUpwardInvalid();
    if (Locate(upper, link) >= 0) return AlreadyDone(traceName, upper);
    if (_count == _capacity) ReAllocate();
    Record record;
    record.Set(upper, link);
    _entries[_count++] = record;
  }
  void Remove(Upper* upper, const ZYLCXLinkType& link, const char* traceName) {
    if (!upper) ZYLCXUpwardInvalid();
    const int32_t at = Locate(upper, link);
    if (at < 0) return AlreadyDone(traceName, upper);
    std::memmove(static_cast<void*>(_entries + at), _entries + at + 1,
                 sizeof(Record) * static_cast<size_t>(_count - at - 1));
    --_count;
  }
  void Clear() {
    if (IsOnHeap()) delete[] _entries;
    _entries = _inline;
    _capacity = Inline;
    _count = 0;
  }
  void GetAllocatedBytes(int32_t& own, int32_t& heap) const {
    own = static_cast<int32_t>(sizeof(*this));
    heap = IsOnHeap() ? static_cast<int32_t>(sizeof(Record) * static_cast<size_t>(_capacity)) : 0;
  }
  [[noreturn]] static void IndexOutOfRange(int32_t) { ZYLCXUpwardIndexOutOfRange(Line); }

 protected:
  Record* Entries() { return _entries; }

 private:
  void ReAllocate() {
    const Count capacity = static_cast<Count>(_capacity * 2);
    auto* block = new Record[static_cast<size_t>(capacity)];
    for (int32_t i = 0; i < _count; ++i) block[i] = _entries[i];
    if (IsOnHeap()) delete[] _entries;
    _entries = block;
    _capacity = capacity;
  }
  void CopyFrom(const ZYLCXUpwardRecords& other) {
    while (_capacity < other._count) ReAllocate();
    for (int32_t i = 0; i < other._count; ++i) _entries[i] = other._entries[i];
    _count = other._count;
  }
  static void AlreadyDone(const char* traceName, const Upper* upper) { ZYLCXUpwardAlreadyDone(traceName, upper); }

  Count _capacity = Inline;
  Count _count = 0;
  Record* _entries = _inline;
  Record _inline[Inline];
};

// The vertex's users: edges (side links) and vertices in face or volume.
class ZYLCXUpwardVertex : public ZYLCXUpwardRecords<ZYLCXLinkVertexType, ZYLCXTopology, int32_t, 3, 59> {
 public:
  static constexpr const char* TraceName = "ZYLCXUpwardVertex";
  void Add(ZYLCXTopology* upper, const ZYLCXLinkType& link) { ZYLCXUpwardRecords::Add(upper, link, TraceName); }
  void Remove(ZYLCXTopology* upper, const ZYLCXLinkType& link) { ZYLCXUpwardRecords::Remove(upper, link, TraceName); }
  // Flips the side of the entries of edge on side; the index of the one
  // flipped. None or several is an invalid upward modelisation when
  // mustBeUnique is set (else the last index, -1 for none).
  int32_t InvertSide(ZYLCXEdge* edge, short side, int mustBeUnique);
};

// The cells that own a domain, with the location link of each.
class ZYLCXUpwardDomain : public ZYLCXUpwardRecords<ZYLCXLinkDomainType, ZYLCXTopology, int16_t, 2, 207> {
 public:
  static constexpr const char* TraceName = "ZYLCXUpwardDomain";
  void Add(ZYLCXTopology* upper, const ZYLCXLinkType& link) { ZYLCXUpwardRecords::Add(upper, link, TraceName); }
  void Remove(ZYLCXTopology* upper, const ZYLCXLinkType& link) { ZYLCXUpwardRecords::Remove(upper, link, TraceName); }
  // The index-th owning cell; out of range raises the index error.
  ZYLCXTopology* operator[](int32_t index) const { return GetRecord(index).GetObject(); }
  using ZYLCXUpwardRecords::operator[];
  // The location recorded for cell changes from oldLink to newLink (a
  // location, else the invalid context) when domain is a loop, or a shell
  // owned by a volume; any other pair changes nothing. No entry of cell
  // with oldLink is an invalid upward modelisation.
  void ChangeLinkType(const ZYLCXDomain* domain, ZYLCXTopology* cell, const ZYLCXLinkType& oldLink,
                      const ZYLCXLinkType& newLink);
};

// The shells of a face, with the face's orientation in each.
class ZYLCXUpwardFace : public ZYLCXUpwardRecords<ZYLCXLinkFaceType, ZYLCXShell, int16_t, 3, 351> {
 public:
  static constexpr const char* TraceName = "ZYLCXUpwardFace";
  void Add(ZYLCXShell* upper, const ZYLCXLinkType& link);
  void Remove(ZYLCXShell* upper, const ZYLCXLinkType& link);
  // The index-th shell and the orientation of the face in it.
  ZYLCXShell* Access(int32_t index, short& orientation) const {
    const ZYLCXLinkFaceType& record = GetRecord(index);
    orientation = record.GetOrientation();
    return record.Evaluate();
  }
  using ZYLCXUpwardRecords::Access;
  // Flips the entries of shell with orientation (as InvertSide).
  int32_t InvertOri(ZYLCXShell* shell, short orientation, int mustBeUnique);
  // Flips every entry and, in step, each shell's stored orientation of
  // face and the face's left and right shells (ZYLCXShell.cpp). A face
  // without subdivision face, or not in the shell with the orientation
  // recorded, is an invalid upward modelisation.
  void InvertOrientations(ZYLCXFace* face);
};

// The lumps of a volume (plain pointers, one inline).
class ZYLCXUpwardVolume {
 public:
  ZYLCXUpwardVolume() = default;
  ~ZYLCXUpwardVolume() { Clear(); }
  ZYLCXUpwardVolume(const ZYLCXUpwardVolume& other) { *this = other; }
  ZYLCXUpwardVolume& operator=(const ZYLCXUpwardVolume& other);

  int32_t Size() const { return _count; }
  int32_t GetCapacity() const { return _capacity; }
  // The index-th lump, null out of range.
  ZYLCXLump* Access(int32_t index) const { return (index < 0 || index >= _count) ? nullptr : _entries[index]; }
  ZYLCXLump* operator[](int32_t index) const { return Access(index); }
  int32_t Locate(const ZYLCXLump* lump) const;
  int32_t operator[](const ZYLCXLump* lump) const { return Locate(lump); }
  void Add(ZYLCXLump* lump);
  void Remove(ZYLCXLump* lump);
  void Clear();
  void GetAllocatedBytes(int32_t& own, int32_t& heap) const;
  static void AlreadyDone(const ZYLCXLump* lump);

 private:
  void ReAllocate();
  bool IsOnHeap() const { return _entries != _inline; }

  int16_t _capacity = 1;
  int16_t _count = 0;
  ZYLCXLump** _entries = _inline;
  ZYLCXLump* _inline[1] = {};
};

#endif
