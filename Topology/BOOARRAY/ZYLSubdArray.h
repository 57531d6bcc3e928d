// Typed arrays of the subdivision engine.
//
// One design, instantiated once per element type (the class list at the
// end): a count, N element slots inside the object and a block on the
// general heap once those no longer suffice; indexes count from 0 and
// searches answer -1 for an absent element. The lean arrays (ZYLSubdArrayMem*)
// have no inline slots and allocate their block on the first write.
// Elements are compared by identity; the arrays never own them.
//
// Growth: the first block of a standard array holds hint + N slots (or
// index + N when the index is not below that); a block is replaced by one
// of capacity + index slots while the index is below the class's _Limit,
// else index + _Limit slots. New slots read zero.
//
// Every access is checked in every build: a negative index, a read outside
// 0..count-1, RemoveByIndex outside the count, RemoveAllFrom past the count
// raise the array failure (ZYLTopObjInternalError 0x20009) before anything
// changes. Copies of the standard arrays are refused the same way (the two
// checking arrays, occurrences and intersection vertices, raise
// ZYLSubdInternalError 0x20002 instead); the lean arrays copy.
//
// Each class has its own pool (100 objects per chunk) for operator new.
//
// Change stamp (ZYLSubdArrayOccurenceP only, the engine's result lists):
// a 64-bit value, unique to the array from its construction on, that every
// non-const operation moves on (a writable element access or the element
// pointer included, as either may write), so that a reader who keeps what
// it learnt of the elements knows while the stamp stays that they are the
// same. A raw element pointer kept past other operations is not followed.
#ifndef ZYLSubdArray_h
#define ZYLSubdArray_h

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <type_traits>

#include "ZYLCGAMEM.h"
#include "ZYLSubdBoolean.h"

// The array failure: raises ZYLTopObjInternalError 0x20009; never returns.
extern "C" [[noreturn]] void ZYLSubdArrayThrow();
// The copy refusal of the checking arrays (ZYLSubdInternalError 0x20002).
[[noreturn]] void ZYLSubdArrayRefuseCopy(const char* className, int line);
// The first change stamp of a new stamped array: a value no other array
// had (its own stamps stay below the next one's first).
uint64_t ZYLSubdArrayFirstStamp();

class ZYLSubdOccurence;

// Optional operations of an array class.
enum ZYLSubdArrayOp : unsigned {
  ZYLSubdOpF = 1u << 0,   // Find
  ZYLSubdOpO = 1u << 1,   // FindOrAdd
  ZYLSubdOpR = 1u << 2,   // Remove
  ZYLSubdOpI = 1u << 3,   // RemoveByIndex
  ZYLSubdOpA = 1u << 4,   // RemoveAllFrom
  ZYLSubdOpN = 1u << 5,   // InsertByIndex
  ZYLSubdOpX = 1u << 6,   // FindAndInsert
  ZYLSubdOpC = 1u << 7,   // Concat
  ZYLSubdOpB = 1u << 8,   // ConcatBefore
  ZYLSubdOpS = 1u << 9,   // Reset
  ZYLSubdOpQ = 1u << 10,  // Reorder
  ZYLSubdOpT = 1u << 11,  // Sort
  ZYLSubdOpP = 1u << 12,  // conversion to a pointer to the elements
  ZYLSubdOpZ = 1u << 13   // GetSize
};

// Inline slots of a lean array: none.
inline constexpr int ZYLSubdLean = 0;

// Copy policy of a standard array class.
enum ZYLSubdArrayCopy : int { ZYLSubdCopyRefused = 0, ZYLSubdCopyRefusedChecking = 1 };

// E element type, N inline slots (ZYLSubdLean: a lean array), Limit the
// growth constant, Ops the optional operations, Checking: element pointers
// handed out go through the pool check.
template <class Self, class E, int N, int32_t Limit, unsigned Ops, bool Checking>
class ZYLSubdArrayT {
 public:
  static constexpr bool Lean = (N == 0);
  static constexpr bool Stamped = !Lean && Checking && std::is_same_v<E, ZYLSubdOccurence*>;

  explicit ZYLSubdArrayT(int32_t sizeHint = 0) : _Size(sizeHint < 0 ? 0 : sizeHint) {
    ClearInline();
    if constexpr (Stamped) _Stamp = ZYLSubdArrayFirstStamp();
  }
  virtual ~ZYLSubdArrayT() { FreeBlock(); }

  ZYLSubdArrayT(const ZYLSubdArrayT& other) : _Size(0) {
    if constexpr (!Lean) {
      (void)other;
      RefuseCopy(35);
    } else {
      CopyFrom(other);
    }
  }
  ZYLSubdArrayT& operator=(const ZYLSubdArrayT& other) {
    if constexpr (!Lean) {
      (void)other;
      RefuseCopy(41);
    } else if (this != &other) {
      FreeBlock();
      CopyFrom(other);
    }
    return *this;
  }

  // Writable access: grows so that slot i exists and the count covers it.
  E& operator[](int32_t i) {
    if (i < 0) ZYLSubdArrayThrow();
    Touch();
    const int32_t before = _Count;
    bool grew = false;
    E* slot = Grow(i, grew);
    if constexpr (Checking && !Lean)
      if (i < before && !grew && *slot) ZYLCGAMEMCheck(static_cast<const void*>(*slot));
    return *slot;
  }
  // Read access to an existing element.
  const E& operator[](int32_t i) const {
    if (i < 0 || i >= _Count) ZYLSubdArrayThrow();
    const E& slot = Data()[i];
    if constexpr (Checking)
      if (slot) ZYLCGAMEMCheck(static_cast<const void*>(slot));
    return slot;
  }

  void Add(E x) { (*this)[_Count] = x; }
  // Room for capacity elements in one block, the elements and the count
  // kept; nothing changes when there is room already. Past the class's
  // _Limit the arrays grow by _Limit slots a time, so a caller that knows
  // how many elements will come reserves them first.
  void Reserve(int32_t capacity) {
    if constexpr (Lean) {
      if (capacity > _Size) Replace(capacity, _Heap ? _Size : 0);
    } else if (!_Heap) {
      if (capacity <= N) return;
      E* block = NewZeroed(capacity);
      std::memcpy(block, _Inline, sizeof(E) * N);
      _Heap = block;
      _Size = capacity;
    } else if (capacity > _Size) {
      Replace(capacity, _Size);
    }
  }
  int32_t GetCount() const { return _Count; }
  uint64_t GetChangeStamp() const requires(Stamped) { return _Stamp; }
  void Flush() { ResetTo(0); }

  int32_t Find(E x) const requires((Ops & ZYLSubdOpF) != 0) { return IndexOf(x); }
  int32_t FindOrAdd(E x) requires((Ops & ZYLSubdOpO) != 0) {
    int32_t i = IndexOf(x);
    if (i >= 0) return i;
    Add(x);
    return -1;
  }
  int32_t Remove(E x) requires((Ops & ZYLSubdOpR) != 0) {
    int32_t i = IndexOf(x);
    if (i >= 0) EraseAt(i);
    return i;
  }
  void RemoveByIndex(int32_t i) requires((Ops & ZYLSubdOpI) != 0) {
    if constexpr (Lean)
      if (!_Heap) return;
    if (i < 0 || i >= _Count) ZYLSubdArrayThrow();
    EraseAt(i);
  }
  void RemoveAllFrom(int32_t n) requires((Ops & ZYLSubdOpA) != 0) {
    if (n < 0 || n > _Count) ZYLSubdArrayThrow();
    Touch();
    if (_Count != 0) _Count = n;
  }
  void InsertByIndex(int32_t i, E x) requires((Ops & ZYLSubdOpN) != 0) {
    if (i < 0) ZYLSubdArrayThrow();
    const int32_t old = _Count;
    (void)(*this)[old];
    if (i < old) {
      E* d = Data();
      std::memmove(d + i + 1, d + i, sizeof(E) * static_cast<size_t>(old - i));
      d[i] = x;
    } else {
      (*this)[i] = x;
    }
  }
  int32_t FindAndInsert(E x, const E* items, int32_t n) requires((Ops & ZYLSubdOpX) != 0) {
    if (n < 1 || !items) ZYLSubdArrayThrow();
    const int32_t at = IndexOf(x);
    if (at < 0) return -1;
    Touch();
    const int32_t old = _Count;
    if (n > 1) (void)(*this)[old + n - 2];
    E* d = Data();
    std::memmove(d + at + n, d + at + 1, sizeof(E) * static_cast<size_t>(old - at - 1));
    std::memmove(d + at, items, sizeof(E) * static_cast<size_t>(n));
    _Count = old + n - 1;
    return at;
  }
  Self& Concat(const ZYLSubdArrayT& other) requires((Ops & ZYLSubdOpC) != 0) {
    const int32_t add = other._Count;
    if (add > 0 && &other != this) {
      const int32_t old = _Count;
      (void)(*this)[old + add - 1];
      _Count = old + add;
      std::memcpy(Data() + old, other.Data(), sizeof(E) * static_cast<size_t>(add));
    }
    return static_cast<Self&>(*this);
  }
  Self& ConcatBefore(const ZYLSubdArrayT& other) requires((Ops & ZYLSubdOpB) != 0) {
    const int32_t add = other._Count;
    if (add > 0 && &other != this) {
      const int32_t old = _Count;
      (void)(*this)[old + add - 1];
      _Count = old + add;
      E* d = Data();
      std::memmove(d + add, d, sizeof(E) * static_cast<size_t>(old));
      std::memcpy(d, other.Data(), sizeof(E) * static_cast<size_t>(add));
    }
    return static_cast<Self&>(*this);
  }
  void Reset(int32_t sizeHint) requires((Ops & ZYLSubdOpS) != 0) { ResetTo(sizeHint < 0 ? 0 : sizeHint); }
  int32_t Reorder(E x) requires((Ops & ZYLSubdOpQ) != 0) {
    const int32_t i = IndexOf(x);
    if (i <= 0) return i;
    Touch();
    E* d = Data();
    auto head = std::make_unique<E[]>(static_cast<size_t>(i));
    std::memcpy(head.get(), d, sizeof(E) * static_cast<size_t>(i));
    std::memmove(d, d + i, sizeof(E) * static_cast<size_t>(_Count - i));
    std::memcpy(d + (_Count - i), head.get(), sizeof(E) * static_cast<size_t>(i));
    return i;
  }
  void Sort(int (*compare)(const void*, const void*)) requires((Ops & ZYLSubdOpT) != 0) {
    if (!compare) ZYLSubdArrayThrow();
    Touch();
    if (_Count > 1) std::qsort(Data(), static_cast<size_t>(_Count), sizeof(E), compare);
  }
  operator E*() requires((Ops & ZYLSubdOpP) != 0) {
    Touch();
    return Data();
  }
  operator const E*() const requires((Ops & ZYLSubdOpP) != 0) { return Data(); }
  int32_t GetSize() const requires((Ops & ZYLSubdOpZ) != 0) { return (Lean || _Heap) ? _Size : N; }

 protected:
  static constexpr int32_t _Limit = Limit;

 private:
  struct NoSlots {};
  struct NoStamp {};
  using Slots = std::conditional_t<Lean, NoSlots, E[Lean ? 1 : N]>;

  void Touch() {
    if constexpr (Stamped) ++_Stamp;
  }

  E* Data() {
    if constexpr (Lean)
      return _Heap;
    else
      return _Heap ? _Heap : _Inline;
  }
  const E* Data() const {
    if constexpr (Lean)
      return _Heap;
    else
      return _Heap ? _Heap : _Inline;
  }
  int32_t IndexOf(E x) const {
    const E* d = Data();
    for (int32_t i = 0; i < _Count; ++i)
      if (d[i] == x) return i;
    return -1;
  }
  void EraseAt(int32_t i) {
    Touch();
    E* d = Data();
    std::memmove(d + i, d + i + 1, sizeof(E) * static_cast<size_t>(_Count - i - 1));
    --_Count;
  }
  void ClearInline() {
    if constexpr (!Lean)
      for (int k = 0; k < N; ++k) _Inline[k] = E{};
  }
  void FreeBlock() {
    delete[] _Heap;
    _Heap = nullptr;
  }
  void ResetTo(int32_t hint) {
    Touch();
    FreeBlock();
    ClearInline();
    _Count = 0;
    _Size = hint;
  }
  static E* NewZeroed(int32_t capacity) {
    E* block = new E[static_cast<size_t>(capacity)];
    for (int32_t k = 0; k < capacity; ++k) block[k] = E{};
    return block;
  }
  int32_t NextCapacity(int32_t i) const {
    int64_t capacity = (i < Limit) ? int64_t{_Size} + i : int64_t{i} + Limit;
    if (capacity < int64_t{i} + 1) capacity = int64_t{i} + 1;
    if (capacity > INT32_MAX) ZYLSubdArrayThrow();
    return static_cast<int32_t>(capacity);
  }
  void Replace(int32_t capacity, int32_t copied) {
    E* block = NewZeroed(capacity);
    if (_Heap) std::memcpy(block, _Heap, sizeof(E) * static_cast<size_t>(copied));
    delete[] _Heap;
    _Heap = block;
    _Size = capacity;
  }
  // The slot i, growing as needed; grew tells whether a block was made.
  E* Grow(int32_t i, bool& grew) {
    if constexpr (Lean) {
      if (i >= _Size || (!_Heap && _Size == 0)) {
        Replace(NextCapacity(i), _Heap ? _Size : 0);
        grew = true;
      }
      if (i >= _Count) _Count = i + 1;
      if (!_Heap) Replace(_Size, 0);
      return _Heap + i;
    } else {
      if (!_Heap) {
        if (i < N) {
          if (i >= _Count) _Count = i + 1;
          return _Inline + i;
        }
        int64_t capacity = int64_t{_Size} + N;
        if (i >= capacity) capacity = int64_t{i} + N;
        if (capacity > INT32_MAX) ZYLSubdArrayThrow();
        E* block = NewZeroed(static_cast<int32_t>(capacity));
        std::memcpy(block, _Inline, sizeof(E) * N);
        _Heap = block;
        _Size = static_cast<int32_t>(capacity);
        grew = true;
      } else if (i >= _Size) {
        Replace(NextCapacity(i), _Size);
        grew = true;
      }
      if (i >= _Count) _Count = i + 1;
      return _Heap + i;
    }
  }
  void CopyFrom(const ZYLSubdArrayT& other) {
    _Size = other._Size;
    _Count = other._Count;
    if (_Size > 0 && other._Heap) {
      _Heap = new E[static_cast<size_t>(_Size)];
      std::memcpy(_Heap, other._Heap, sizeof(E) * static_cast<size_t>(_Size));
    }
  }
  [[noreturn]] static void RefuseCopy(int line) {
    if constexpr (Checking) ZYLSubdArrayRefuseCopy(Self::ClassName(), line);
    ZYLSubdArrayThrow();
  }

  [[no_unique_address]] Slots _Inline;
  E* _Heap = nullptr;
  int32_t _Size;
  int32_t _Count = 0;
  [[no_unique_address]] std::conditional_t<Stamped, uint64_t, NoStamp> _Stamp{};

  template <class, class, int, int32_t, unsigned, bool>
  friend class ZYLSubdArrayT;
};

// Text form of the integer arrays: "[1,2,_,_,_]" and an end of line.
// --- the element classes (only their addresses are used)
class ZYLSubd3DBar; class ZYLSubd3DConnector; class ZYLSubd3DContourMax; class ZYLSubd3DContourMin;
class ZYLSubd3DGraphVolume; class ZYLKRNAnnotation; class ZYLSubdBar; class ZYLSubdBoundingEdge;
class ZYLSubdBoundingFace; class ZYLSubdBoundingVertex; class ZYLCXEdge; class ZYLCXFace; class ZYLCXLoop;
class ZYLCXShell; class ZYLCXVertex; class ZYLCXWire; class ZYLSubdColor; class ZYLSubdComponentShell;
class ZYLSubdCompositeShell; class ZYLSubdCompositeVolume; class ZYLSubdConfusedEdge;
class ZYLSubdConnected3DBarSet; class ZYLSubdConnectedBarSet; class ZYLSubdConnector; class ZYLSubdContourMax;
class ZYLSubdContourMin; class ZYLSubdCurveSegment; class ZYLSubdEdgeCurve; class ZYLSubdEdgeCurveSurfaceData;
class ZYLSubdEdge; class ZYLSubdFace; class ZYLGeometry; class ZYLSubdGraphFace; class ZYLSubdHomogenizationTable;
class ZYLSubdIntersectionEdge; class ZYLSubdIntersectionSkin; class ZYLSubdIntersectionVertex; class ZYLSubdInterval;
class ZYLSubdOccurence; class ZYLSubdVertex; class ZYLEdgeCurve; class ZYLPCurve; class ZYLSubdPath;
class ZYLPointOnEdgeCurve; class ZYLSubdVirtualEdge; class ZYLSubdVisualCE; class ZYLSubdVisualIV;
class ZYLSubdWireLimits;
class ZYLSubdArrayCXEdgeP; class ZYLSubdArrayConfusedEdgeP; class ZYLSubdArrayEdgeCurveSurfaceDataP;
class ZYLSubdArrayEdgeCurveP; class ZYLSubdArrayIntersectionEdgeP;

// --- the classes: name, element, inline slots (ZYLSubdLean: lean), _Limit,
// operations, checking.
#define ZYLSUBD_ARRAYS(Y)                                                                                  \
  Y(ZYLSubdArray3DBarP, ZYLSubd3DBar*, 10, 100, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpA | ZYLSubdOpC | ZYLSubdOpS | ZYLSubdOpQ), false) \
  Y(ZYLSubdArray3DConnectorP, ZYLSubd3DConnector*, 10, 100, (ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpA | ZYLSubdOpC), false) \
  Y(ZYLSubdArray3DContourMaxP, ZYLSubd3DContourMax*, 10, 100, (ZYLSubdOpR | ZYLSubdOpA | ZYLSubdOpC | ZYLSubdOpT), false) \
  Y(ZYLSubdArray3DContourMinP, ZYLSubd3DContourMin*, 10, 100, (ZYLSubdOpR | ZYLSubdOpC | ZYLSubdOpT), false) \
  Y(ZYLSubdArray3DGraphVolumeP, ZYLSubd3DGraphVolume*, 10, 100, (ZYLSubdOpR), false) \
  Y(ZYLSubdArrayAnnotationP, ZYLKRNAnnotation*, 10, 100, (ZYLSubdOpF | ZYLSubdOpA), false) \
  Y(ZYLSubdArrayArrayCXEdgePP, ZYLSubdArrayCXEdgeP*, 10, 100, (0u), false) \
  Y(ZYLSubdArrayArrayConfusedEdgePP, ZYLSubdArrayConfusedEdgeP*, 10, 100, (ZYLSubdOpI), false) \
  Y(ZYLSubdArrayArrayECSurfaceDataPP, ZYLSubdArrayEdgeCurveSurfaceDataP*, 10, 100, (0u), false) \
  Y(ZYLSubdArrayArrayEdgeCurvePP, ZYLSubdArrayEdgeCurveP*, 10, 100, (0u), false) \
  Y(ZYLSubdArrayArrayIntersectionEdgePP, ZYLSubdArrayIntersectionEdgeP*, 10, 100, (ZYLSubdOpI), false) \
  Y(ZYLSubdArrayBarP, ZYLSubdBar*, 10, 100, (ZYLSubdOpF | ZYLSubdOpR | ZYLSubdOpI | ZYLSubdOpA | ZYLSubdOpN | ZYLSubdOpC | ZYLSubdOpS | ZYLSubdOpQ), false) \
  Y(ZYLSubdArrayBoolean, ZYLSubdBoolean, 10, 100, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpI | ZYLSubdOpA | ZYLSubdOpN | ZYLSubdOpX | ZYLSubdOpC), false) \
  Y(ZYLSubdArrayBoundingEdgeP, ZYLSubdBoundingEdge*, 10, 100, (ZYLSubdOpF | ZYLSubdOpR | ZYLSubdOpI | ZYLSubdOpA | ZYLSubdOpX | ZYLSubdOpC), false) \
  Y(ZYLSubdArrayBoundingFaceP, ZYLSubdBoundingFace*, 10, 1000, (ZYLSubdOpF | ZYLSubdOpR | ZYLSubdOpI | ZYLSubdOpA | ZYLSubdOpN | ZYLSubdOpX | ZYLSubdOpC | ZYLSubdOpP), false) \
  Y(ZYLSubdArrayBoundingVertexP, ZYLSubdBoundingVertex*, 10, 100, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpA | ZYLSubdOpS | ZYLSubdOpT), false) \
  Y(ZYLSubdArrayCXEdgeP, ZYLCXEdge*, 10, 100, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpA | ZYLSubdOpC | ZYLSubdOpS), false) \
  Y(ZYLSubdArrayCXFaceP, ZYLCXFace*, 10, 100, (ZYLSubdOpR | ZYLSubdOpA), false) \
  Y(ZYLSubdArrayCXLoopP, ZYLCXLoop*, 10, 100, (ZYLSubdOpR | ZYLSubdOpA | ZYLSubdOpC | ZYLSubdOpS), false) \
  Y(ZYLSubdArrayCXShellP, ZYLCXShell*, 10, 100, (ZYLSubdOpR | ZYLSubdOpA | ZYLSubdOpC | ZYLSubdOpS), false) \
  Y(ZYLSubdArrayCXVertexP, ZYLCXVertex*, 10, 100, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpA | ZYLSubdOpC | ZYLSubdOpS), false) \
  Y(ZYLSubdArrayCXWireP, ZYLCXWire*, 10, 100, (ZYLSubdOpR | ZYLSubdOpA | ZYLSubdOpC | ZYLSubdOpS), false) \
  Y(ZYLSubdArrayColorP, ZYLSubdColor*, 10, 100, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpI | ZYLSubdOpA | ZYLSubdOpC | ZYLSubdOpS | ZYLSubdOpQ), false) \
  Y(ZYLSubdArrayComponentShellP, ZYLSubdComponentShell*, 10, 100, (ZYLSubdOpR | ZYLSubdOpA), false) \
  Y(ZYLSubdArrayCompositeShellP, ZYLSubdCompositeShell*, 10, 100, (ZYLSubdOpF | ZYLSubdOpR | ZYLSubdOpA), false) \
  Y(ZYLSubdArrayCompositeVolumeP, ZYLSubdCompositeVolume*, 10, 100, (ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpA), false) \
  Y(ZYLSubdArrayConfusedEdgeP, ZYLSubdConfusedEdge*, 10, 100, (ZYLSubdOpF | ZYLSubdOpR | ZYLSubdOpI), false) \
  Y(ZYLSubdArrayConnected3DBarSetP, ZYLSubdConnected3DBarSet*, 10, 100, (ZYLSubdOpR | ZYLSubdOpA), false) \
  Y(ZYLSubdArrayConnectedBarSetP, ZYLSubdConnectedBarSet*, 10, 100, (ZYLSubdOpR), false) \
  Y(ZYLSubdArrayConnectorP, ZYLSubdConnector*, 10, 500, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpA), false) \
  Y(ZYLSubdArrayContourMaxP, ZYLSubdContourMax*, 10, 100, (ZYLSubdOpR | ZYLSubdOpA | ZYLSubdOpN | ZYLSubdOpC | ZYLSubdOpT), false) \
  Y(ZYLSubdArrayContourMinP, ZYLSubdContourMin*, 10, 100, (ZYLSubdOpR | ZYLSubdOpC | ZYLSubdOpT), false) \
  Y(ZYLSubdArrayCurveSegmentP, ZYLSubdCurveSegment*, 10, 100, (ZYLSubdOpR), false) \
  Y(ZYLSubdArrayEdgeCurveP, ZYLSubdEdgeCurve*, 10, 100, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpI | ZYLSubdOpA | ZYLSubdOpX | ZYLSubdOpC | ZYLSubdOpP), false) \
  Y(ZYLSubdArrayEdgeCurveSurfaceDataP, ZYLSubdEdgeCurveSurfaceData*, 10, 100, (ZYLSubdOpR | ZYLSubdOpI | ZYLSubdOpA), false) \
  Y(ZYLSubdArrayEdgeP, ZYLSubdEdge*, 4, 100, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpA | ZYLSubdOpN | ZYLSubdOpX | ZYLSubdOpC), false) \
  Y(ZYLSubdArrayFaceP, ZYLSubdFace*, 10, 100, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpA | ZYLSubdOpX | ZYLSubdOpC), false) \
  Y(ZYLSubdArrayGeometryP, ZYLGeometry*, 10, 100, (ZYLSubdOpF | ZYLSubdOpA), false) \
  Y(ZYLSubdArrayGraphFaceP, ZYLSubdGraphFace*, 10, 100, (ZYLSubdOpR), false) \
  Y(ZYLSubdArrayHomogenizationTableP, ZYLSubdHomogenizationTable*, 4, 100, (ZYLSubdOpR | ZYLSubdOpA), false) \
  Y(ZYLSubdArrayInt, int, 5, 5, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpI | ZYLSubdOpA | ZYLSubdOpN | ZYLSubdOpX | ZYLSubdOpC | ZYLSubdOpB | ZYLSubdOpS | ZYLSubdOpQ | ZYLSubdOpT | ZYLSubdOpP | ZYLSubdOpZ), false) \
  Y(ZYLSubdArrayIntersectionEdgeP, ZYLSubdIntersectionEdge*, 10, 100, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpI | ZYLSubdOpA | ZYLSubdOpN | ZYLSubdOpC | ZYLSubdOpS | ZYLSubdOpT), false) \
  Y(ZYLSubdArrayIntersectionSkinP, ZYLSubdIntersectionSkin*, 10, 100, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpA), false) \
  Y(ZYLSubdArrayIntersectionVertexP, ZYLSubdIntersectionVertex*, 10, 100, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpI | ZYLSubdOpA | ZYLSubdOpC | ZYLSubdOpS | ZYLSubdOpT), true) \
  Y(ZYLSubdArrayIntervalP, ZYLSubdInterval*, 10, 100, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpA | ZYLSubdOpN | ZYLSubdOpC | ZYLSubdOpS | ZYLSubdOpT), false) \
  Y(ZYLSubdArrayMemEdgeP, ZYLSubdEdge*, ZYLSubdLean, 100, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpI | ZYLSubdOpA | ZYLSubdOpX | ZYLSubdOpC), true) \
  Y(ZYLSubdArrayMemInt, int, ZYLSubdLean, 5, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpI | ZYLSubdOpA | ZYLSubdOpN | ZYLSubdOpX | ZYLSubdOpC | ZYLSubdOpB | ZYLSubdOpS | ZYLSubdOpQ | ZYLSubdOpT | ZYLSubdOpP | ZYLSubdOpZ), false) \
  Y(ZYLSubdArrayMemOccurenceP, ZYLSubdOccurence*, ZYLSubdLean, 100, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpA | ZYLSubdOpC | ZYLSubdOpB | ZYLSubdOpS | ZYLSubdOpT | ZYLSubdOpP), true) \
  Y(ZYLSubdArrayMemVertexP, ZYLSubdVertex*, ZYLSubdLean, 100, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpI | ZYLSubdOpA | ZYLSubdOpC | ZYLSubdOpS | ZYLSubdOpT), true) \
  Y(ZYLSubdArrayMemZYLEdgeCurveP, ZYLEdgeCurve*, ZYLSubdLean, 100, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpI | ZYLSubdOpA), false) \
  Y(ZYLSubdArrayOccurenceP, ZYLSubdOccurence*, 10, 100, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpI | ZYLSubdOpA | ZYLSubdOpC | ZYLSubdOpB | ZYLSubdOpS | ZYLSubdOpT | ZYLSubdOpP), true) \
  Y(ZYLSubdArrayPCurveP, ZYLPCurve*, 8, 100, (ZYLSubdOpP), false) \
  Y(ZYLSubdArrayPathP, ZYLSubdPath*, 10, 100, (ZYLSubdOpR | ZYLSubdOpI | ZYLSubdOpA | ZYLSubdOpN), false) \
  Y(ZYLSubdArrayPointOnEdgeCurveP, ZYLPointOnEdgeCurve*, 10, 100, (ZYLSubdOpF | ZYLSubdOpA), false) \
  Y(ZYLSubdArrayVertexP, ZYLSubdVertex*, 8, 100, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpR | ZYLSubdOpA | ZYLSubdOpC | ZYLSubdOpS | ZYLSubdOpT), false) \
  Y(ZYLSubdArrayVirtualEdgeP, ZYLSubdVirtualEdge*, 10, 100, (ZYLSubdOpR | ZYLSubdOpA), false) \
  Y(ZYLSubdArrayVisualCEP, ZYLSubdVisualCE*, 4, 100, (ZYLSubdOpF | ZYLSubdOpR | ZYLSubdOpA | ZYLSubdOpN | ZYLSubdOpC), false) \
  Y(ZYLSubdArrayVisualIVP, ZYLSubdVisualIV*, 4, 100, (ZYLSubdOpF | ZYLSubdOpO | ZYLSubdOpA | ZYLSubdOpN | ZYLSubdOpC), false) \
  Y(ZYLSubdArrayWireLimitsP, ZYLSubdWireLimits*, 4, 100, (0u), false)

#define ZYLSUBD_DECLARE_ARRAY(Name, Elem, Slots, Limit, Ops, Check)                      \
  class Name : public ZYLSubdArrayT<Name, Elem, Slots, Limit, Ops, Check> {             \
   public:                                                                              \
    using ZYLSubdArrayT<Name, Elem, Slots, Limit, Ops, Check>::ZYLSubdArrayT;           \
    static const char* ClassName() { return #Name; }                                    \
    ZYLCGAMEM_DECLARE_POOL;                                                              \
  };
ZYLSUBD_ARRAYS(ZYLSUBD_DECLARE_ARRAY)
#undef ZYLSUBD_DECLARE_ARRAY

std::ostream& operator<<(std::ostream& out, const ZYLSubdArrayInt& array);
std::ostream& operator<<(std::ostream& out, const ZYLSubdArrayMemInt& array);

#endif
