/*
 * Keeps bytes in one heap block and works on it at two points: writes add at _length, reads
 * consume at _position, and _position stays at or below _length. The typed writes go through
 * Append, which grows the block with Reallocate and stores values in the machine's own byte order;
 * the typed reads go through Take, which checks the remaining bytes and applies the conversion
 * flag. Texts are stored as a length followed by the characters. After GiveBuffer the block
 * belongs to the caller, and the next non-empty append moves the contents to a fresh block.
 */
#include "ZYLStreamDefinition.h"

#include "ZYLUnicodeString.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {
// Growth step in bytes, and also the capacity of a default-constructed stream.
constexpr uint32_t kStep = 50000;

void Reverse(uint8_t* ioBytes, uint32_t iSize) { std::reverse(ioBytes, ioBytes + iSize); }
}  // namespace

ZYLStreamDefinition::ZYLStreamDefinition() : ZYLStreamDefinition(kStep) {}

// A size of 0 still allocates one byte, so _buffer is not null, while _capacity stays 0 and the
// first append reallocates.
ZYLStreamDefinition::ZYLStreamDefinition(uint32_t iSize) : _buffer(new uint8_t[iSize ? iSize : 1]()), _capacity(iSize) {}

ZYLStreamDefinition::ZYLStreamDefinition(const void* iBytes, uint32_t iCount)
    : _buffer(new uint8_t[iCount ? iCount : 1]()), _length(iCount), _capacity(iCount) {
  // A null source leaves an empty stream with iCount bytes of zeroed room.
  if (iBytes && iCount) std::memcpy(_buffer, iBytes, iCount);
  else _length = 0;
}

// After GiveBuffer the source has capacity 0 but still a length, so the larger of the two sizes
// the copy. The copy owns its block whatever the source's _owned says.
ZYLStreamDefinition::ZYLStreamDefinition(const ZYLStreamDefinition& iOther)
    : _buffer(new uint8_t[std::max(iOther._capacity, iOther._length) + 1]()),
      _length(iOther._length),
      _capacity(std::max(iOther._capacity, iOther._length)),
      _conversion(iOther._conversion),
      _position(iOther._position) {
  if (_length) std::memcpy(_buffer, iOther._buffer, _length);
}

ZYLStreamDefinition& ZYLStreamDefinition::operator=(const ZYLStreamDefinition& iOther) {
  if (this != &iOther) {
    // The copy is made before anything changes, so a failed allocation leaves this stream intact.
    // After the swaps the old block sits in copy, whose destructor frees it only if this stream
    // owned it; that is why _owned is swapped too.
    ZYLStreamDefinition copy(iOther);
    std::swap(_buffer, copy._buffer);
    std::swap(_length, copy._length);
    std::swap(_capacity, copy._capacity);
    std::swap(_conversion, copy._conversion);
    std::swap(_position, copy._position);
    std::swap(_owned, copy._owned);
  }
  return *this;
}

ZYLStreamDefinition::~ZYLStreamDefinition() {
  if (_owned) delete[] _buffer;
  _buffer = nullptr;
  _length = _capacity = _position = 0;
  _conversion = 0;
}

void ZYLStreamDefinition::Reallocate(uint64_t iNeeded) {
  if (iNeeded <= _capacity && _owned) return;
  if (iNeeded > UINT32_MAX) throw std::length_error("ZYLStreamDefinition: stream larger than 4 GiB");
  uint64_t capacity = _capacity;
  // Grows in whole steps above the present capacity: from 50000, needing 50001 gives 100000, and
  // needing exactly 100000 gives 150000, because one step is added to the quotient.
  if (iNeeded > capacity) capacity += ((iNeeded - capacity) / kStep + 1) * kStep;
  // Rounding up may pass what _capacity can hold; the cut-off value still covers iNeeded, which
  // was checked above.
  if (capacity > UINT32_MAX) capacity = UINT32_MAX;
  auto* fresh = new uint8_t[capacity]();
  if (_length) std::memcpy(fresh, _buffer, _length);
  fresh[capacity - 1] = 0;
  if (_owned) delete[] _buffer;
  _buffer = fresh;
  _capacity = static_cast<uint32_t>(capacity);
  _owned = true;
}

void ZYLStreamDefinition::Append(const void* iBytes, uint32_t iCount) {
  if (!iCount) return;
  // This may free the old block, so iBytes must not point into this stream's own buffer.
  Reallocate(static_cast<uint64_t>(_length) + iCount);
  std::memcpy(_buffer + _length, iBytes, iCount);
  _length += iCount;
}

bool ZYLStreamDefinition::Take(void* oBytes, uint32_t iSize, uint32_t iCount, bool iConvert) {
  uint64_t total = static_cast<uint64_t>(iSize) * iCount;
  // The product is 64-bit, so a large iSize * iCount cannot wrap and pass this test.
  if (total > static_cast<uint64_t>(_length - _position)) return false;
  if (!total) return true;
  auto* out = static_cast<uint8_t*>(oBytes);
  std::memcpy(out, _buffer + _position, static_cast<size_t>(total));
  // Each value is reversed on its own: two 4-byte values are turned round within bytes 0-3 and 4-7
  // and keep their order. Only the output changes, not the stored bytes.
  if (iConvert && _conversion && iSize > 1)
    for (uint32_t i = 0; i < iCount; ++i) Reverse(out + static_cast<size_t>(i) * iSize, iSize);
  _position += static_cast<uint32_t>(total);
  return true;
}

void ZYLStreamDefinition::WriteUChar(const uint8_t* iValues, uint32_t iCount) { Append(iValues, iCount); }
void ZYLStreamDefinition::WriteUChar(uint8_t iValue) { Append(&iValue, 1); }
void ZYLStreamDefinition::WriteChar(char iValue) { Append(&iValue, 1); }
void ZYLStreamDefinition::WriteShort(const int16_t* iValues, uint32_t iCount) { Append(iValues, iCount * 2u); }
void ZYLStreamDefinition::WriteShort(int16_t iValue) { Append(&iValue, 2); }
void ZYLStreamDefinition::WriteUShort(uint16_t iValue) { Append(&iValue, 2); }
void ZYLStreamDefinition::WriteLong(const int32_t* iValues, uint32_t iCount) { Append(iValues, iCount * 4u); }
void ZYLStreamDefinition::WriteLong(int32_t iValue) { Append(&iValue, 4); }
void ZYLStreamDefinition::WriteULong(const uint32_t* iValues, uint32_t iCount) { Append(iValues, iCount * 4u); }
void ZYLStreamDefinition::WriteULong(uint32_t iValue) { Append(&iValue, 4); }
void ZYLStreamDefinition::WriteDouble(const double* iValues, uint32_t iCount) { Append(iValues, iCount * 8u); }
void ZYLStreamDefinition::WriteDouble(double iValue) { Append(&iValue, 8); }

void ZYLStreamDefinition::WriteString(const char* iText) {
  if (!iText) return;
  uint32_t n = static_cast<uint32_t>(std::strlen(iText));
  // Room for the length and the characters is made at once, so a length_error comes before either
  // is written. "abc" takes 7 bytes: the length 3, then three characters without a terminator.
  Reallocate(static_cast<uint64_t>(_length) + 4 + n);
  WriteULong(n);
  Append(iText, n);
}

int ZYLStreamDefinition::WriteUnicode(const ZYLUnicodeString& iText) {
  const std::string& bytes = iText.Std();
  if (bytes.size() > 0xFFFF) return 0;
  uint16_t n = static_cast<uint16_t>(bytes.size());
  Reallocate(static_cast<uint64_t>(_length) + 2 + n);
  WriteUShort(n);
  Append(bytes.data(), n);
  return 1;
}

void ZYLStreamDefinition::WriteULongAt(uint32_t iOffset, uint32_t iValue) {
  // Only bytes already written can be replaced: with a length of 10, offset 6 is the last one
  // accepted. The 64-bit sum keeps a huge offset from wrapping to a small one.
  if (static_cast<uint64_t>(iOffset) + 4 > _length) return;
  std::memcpy(_buffer + iOffset, &iValue, 4);
}

int ZYLStreamDefinition::ReadUChar(uint8_t* oValues, uint32_t iCount) { return Take(oValues, 1, iCount, false); }
int ZYLStreamDefinition::ReadUChar(uint8_t& oValue) { return Take(&oValue, 1, 1, false); }
int ZYLStreamDefinition::ReadChar(char& oValue) { return Take(&oValue, 1, 1, false); }
int ZYLStreamDefinition::ReadShort(int16_t* oValues, uint32_t iCount) { return Take(oValues, 2, iCount, true); }
int ZYLStreamDefinition::ReadShort(int16_t& oValue) { return Take(&oValue, 2, 1, true); }
int ZYLStreamDefinition::ReadUShort(uint16_t& oValue) { return Take(&oValue, 2, 1, true); }
int ZYLStreamDefinition::ReadLong(int32_t* oValues, uint32_t iCount) { return Take(oValues, 4, iCount, true); }
int ZYLStreamDefinition::ReadLong(int32_t& oValue) { return Take(&oValue, 4, 1, true); }
int ZYLStreamDefinition::ReadULong(uint32_t* oValues, uint32_t iCount) { return Take(oValues, 4, iCount, true); }
int ZYLStreamDefinition::ReadULong(uint32_t& oValue) { return Take(&oValue, 4, 1, true); }
int ZYLStreamDefinition::ReadDouble(double* oValues, uint32_t iCount) { return Take(oValues, 8, iCount, true); }
int ZYLStreamDefinition::ReadDouble(double& oValue) { return Take(&oValue, 8, 1, true); }

int ZYLStreamDefinition::ReadString(char*& oText) {
  uint32_t n = 0;
  if (!ReadULong(n)) return 0;
  // Tested before allocating, so a damaged length cannot ask for gigabytes. The rest of the stream
  // is then given up by moving to its end.
  if (n > _length - _position) {
    _position = _length;
    return 0;
  }
  char* text = new char[static_cast<size_t>(n) + 1];
  std::memcpy(text, _buffer + _position, n);
  text[n] = '\0';
  _position += n;
  oText = text;
  return 1;
}

int ZYLStreamDefinition::ReadUnicode(ZYLUnicodeString& oText) {
  uint16_t n = 0;
  if (!ReadUShort(n)) return 0;
  // An empty text succeeds and leaves oText as it was.
  if (n == 0) return 1;
  if (n > _length - _position) {
    _position = _length;
    return 0;
  }
  oText = ZYLUnicodeString(reinterpret_cast<const char*>(_buffer + _position), n);
  _position += n;
  return 1;
}

int ZYLStreamDefinition::peek() const { return _position < _length ? _buffer[_position] : -1; }

void ZYLStreamDefinition::Advance(uint32_t iCount) { _position = std::min<uint64_t>(_length, static_cast<uint64_t>(_position) + iCount); }

void* ZYLStreamDefinition::GiveBuffer() {
  _owned = false;
  // With no capacity, the next non-empty append copies the contents to a block of the stream's
  // own. Until then the stream still reads the given block, so the caller must keep it alive.
  _capacity = 0;
  return _buffer;
}

void ZYLStreamDefinition::WriteStream(const ZYLStreamDefinition& iOther) {
  if (&iOther == this) {
    // Appending from its own buffer would read a block that Reallocate may just have freed, so a
    // copy serves as the source.
    ZYLStreamDefinition copy(iOther);
    Append(copy._buffer, copy._length);
  } else {
    Append(iOther._buffer, iOther._length);
  }
}

int ZYLStreamDefinition::ReadStream(ZYLStreamDefinition& oTarget, uint32_t iCount) {
  if (iCount > _length - _position || &oTarget == this) return 0;
  // The target's former contents are replaced, not extended, and its conversion flag stays as it
  // was.
  oTarget.Reallocate(iCount);
  if (iCount) std::memcpy(oTarget._buffer, _buffer + _position, iCount);
  oTarget._length = iCount;
  oTarget._position = 0;
  _position += iCount;
  return 1;
}

// These conversions ignore _conversion and reverse the bytes at each call, so a second call
// restores the value.
void ZYLStreamDefinition::ConvertShort(int16_t& ioValue) { Reverse(reinterpret_cast<uint8_t*>(&ioValue), 2); }
void ZYLStreamDefinition::ConvertUShort(uint16_t& ioValue) { Reverse(reinterpret_cast<uint8_t*>(&ioValue), 2); }
void ZYLStreamDefinition::ConvertLong(int32_t& ioValue) { Reverse(reinterpret_cast<uint8_t*>(&ioValue), 4); }
void ZYLStreamDefinition::ConvertULong(uint32_t& ioValue) { Reverse(reinterpret_cast<uint8_t*>(&ioValue), 4); }
void ZYLStreamDefinition::ConvertDouble(double& ioValue) { Reverse(reinterpret_cast<uint8_t*>(&ioValue), 8); }
