// 0-based sequences with public fields (_maximum, _length, _buffer), as the
// object modeler's binary formats use them. ZYLSequence<T> owns its buffer
// when _release is non-zero; copies are deep. Growth and copies keep the
// invariant _length <= _maximum; element access is checked.
#ifndef ZYLSequence_h
#define ZYLSequence_h

#include "ZYLLists.h"

#include <algorithm>
#include <cstdint>
#include <utility>

// An array whose capacity, length and storage are public, so code that writes the fields directly
// must itself keep _length <= _maximum and set _release to match who owns _buffer.
template <class T>
class ZYLSequence {
 public:
  ZYLSequence() = default;
  explicit ZYLSequence(uint32_t iMaximum) { Reserve(iMaximum); }
  // Copies iLength elements of iData.
  ZYLSequence(uint32_t iLength, const T* iData) {
    length(iLength);
    if (iData) std::copy(iData, iData + iLength, _buffer);
  }
  ZYLSequence(const ZYLSequence& iOther) : ZYLSequence(iOther._length, iOther._buffer) {}
  // The source is left empty, with a null buffer and _release back at 1, so it can be reused or
  // destroyed.
  ZYLSequence(ZYLSequence&& iOther) noexcept
      : _maximum(std::exchange(iOther._maximum, 0u)),
        _length(std::exchange(iOther._length, 0u)),
        _buffer(std::exchange(iOther._buffer, nullptr)),
        _release(std::exchange(iOther._release, 1)) {}
  ZYLSequence& operator=(const ZYLSequence& iOther) {
    if (this != &iOther) {
      // The copy is made before anything changes, so a failed allocation leaves this sequence as
      // it was. The old buffer leaves with tmp, along with its own _release flag.
      ZYLSequence tmp(iOther);
      Swap(tmp);
    }
    return *this;
  }
  ZYLSequence& operator=(ZYLSequence&& iOther) noexcept {
    ZYLSequence tmp(std::move(iOther));
    Swap(tmp);
    return *this;
  }
  ~ZYLSequence() {
    if (_release) delete[] _buffer;
  }

  uint32_t maximum() const { return _maximum; }
  uint32_t length() const { return _length; }
  // Sets the length; new elements are value-initialised (0 for bytes).
  void length(uint32_t iLength) {
    // Capacity at least doubles on growth, which keeps repeated appends cheap: at length 4 and
    // maximum 4, one Append asks for 5 and reserves 8.
    if (iLength > _maximum) Reserve(std::max(iLength, _maximum * 2u));
    // Shrinking keeps the old elements in the buffer, so growing again must reset them: going from
    // 5 to 2 and then to 4 clears elements 2 and 3.
    if (iLength > _length) std::fill(_buffer + _length, _buffer + iLength, T());
    _length = iLength;
  }
  T* buffer() const { return _buffer; }
  T& operator[](uint32_t iIndex) {
    // The bound is the length, not the capacity, so a reserved but unused slot counts as out of
    // range.
    if (iIndex >= _length) ZYLListIndexError(static_cast<int>(iIndex), static_cast<int>(_length));
    return _buffer[iIndex];
  }
  const T& operator[](uint32_t iIndex) const {
    if (iIndex >= _length) ZYLListIndexError(static_cast<int>(iIndex), static_cast<int>(_length));
    return _buffer[iIndex];
  }
  void Append(const T& iValue) {
    uint32_t n = _length;
    length(n + 1);
    _buffer[n] = iValue;
  }
  void Append(const T* iData, uint32_t iCount) {
    uint32_t n = _length;
    length(n + iCount);
    if (iData) std::copy(iData, iData + iCount, _buffer + n);
  }
  void Swap(ZYLSequence& iOther) noexcept {
    std::swap(_maximum, iOther._maximum);
    std::swap(_length, iOther._length);
    std::swap(_buffer, iOther._buffer);
    std::swap(_release, iOther._release);
  }
  // Capacity and buffer ownership do not take part in the comparison.
  friend bool operator==(const ZYLSequence& a, const ZYLSequence& b) {
    return a._length == b._length && std::equal(a._buffer, a._buffer + a._length, b._buffer);
  }

  uint32_t _maximum = 0;
  uint32_t _length = 0;
  T* _buffer = nullptr;
  int _release = 1;

 private:
  // Moves the elements into a new buffer that this sequence owns. A borrowed buffer (_release
  // zero) is copied from but not deleted. A request for 0 without a buffer still allocates one
  // element, so _buffer becomes non-null while _maximum stays 0.
  void Reserve(uint32_t iMaximum) {
    if (iMaximum <= _maximum && _buffer) return;
    T* fresh = new T[iMaximum ? iMaximum : 1]();
    if (_buffer) std::copy(_buffer, _buffer + _length, fresh);
    if (_release) delete[] _buffer;
    _buffer = fresh;
    _maximum = iMaximum;
    _release = 1;
  }
};

using _SEQUENCE_octet = ZYLSequence<uint8_t>;

ZYLDeclareListVal(_SEQUENCE_octet);

#endif
