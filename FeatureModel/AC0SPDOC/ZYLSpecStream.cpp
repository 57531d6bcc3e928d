/*
 * Appends raw bytes to a growing buffer and reads them back from a separate position. Typed writes
 * and reads copy the value's memory, reverse it when conversion is on, and go through the two
 * block forms of WriteUChar and ReadUChar, which hold the bounds checks. Writes move only the
 * length and reads only the position, so a stream can be read from its start after being written.
 */
#include "ZYLSpecStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Reversing twice gives the value back, so one routine serves both directions: 0x01020304 becomes
// 0x04030201 and back.
template <size_t N>
void ReverseBytes(void* ioValue) {
  auto* bytes = static_cast<uint8_t*>(ioValue);
  std::reverse(bytes, bytes + N);
}

}  // namespace

ZYLSpecStream::ZYLSpecStream() : _buffer(new uint8_t[ZYLSpecStreamStep]), _capacity(ZYLSpecStreamStep) {}

ZYLSpecStream::ZYLSpecStream(const uint8_t* iBytes, uint32_t iLength) {
  // Null or empty input leaves no buffer and length 0, so any read of a byte or more answers 0.
  if (!iBytes || iLength == 0) return;
  _buffer.reset(new uint8_t[iLength]);
  std::memcpy(_buffer.get(), iBytes, iLength);
  _length = _capacity = iLength;
}

ZYLSpecStream::~ZYLSpecStream() = default;

ZYLSpecStream::ZYLSpecStream(ZYLSpecStream&& iOther) noexcept { *this = std::move(iOther); }

ZYLSpecStream& ZYLSpecStream::operator=(ZYLSpecStream&& iOther) noexcept {
  if (this == &iOther) return *this;
  _buffer = std::move(iOther._buffer);
  // The source ends with zero counts to match its null buffer; a later write to it allocates
  // afresh.
  _length = std::exchange(iOther._length, 0);
  _capacity = std::exchange(iOther._capacity, 0);
  _conversion = std::exchange(iOther._conversion, 0);
  _overflowed = std::exchange(iOther._overflowed, 0);
  _position = std::exchange(iOther._position, 0);
  return *this;
}

int ZYLSpecStream::Reallocate(uint64_t iNeeded) {
  if (iNeeded <= _capacity && _buffer) return 1;
  if (iNeeded > UINT32_MAX) return 0;
  // Always adds at least one step: from 50000, needing 50001 gives 100000, and needing 100000
  // gives 150000.
  uint64_t capacity = _capacity + ((iNeeded - _capacity) / ZYLSpecStreamStep + 1) * ZYLSpecStreamStep;
  // Rounding up can pass the 32-bit limit although iNeeded fits; the clamped capacity still holds
  // iNeeded.
  if (capacity > UINT32_MAX) capacity = UINT32_MAX;
  std::unique_ptr<uint8_t[]> grown(new uint8_t[capacity]);
  if (_length && _buffer) std::memcpy(grown.get(), _buffer.get(), _length);
  grown[capacity - 1] = 0;
  _buffer = std::move(grown);
  _capacity = static_cast<uint32_t>(capacity);
  return 1;
}

void ZYLSpecStream::WriteUChar(const uint8_t* iBytes, uint32_t iCount) {
  // One refused write blocks all later ones, even small ones that would fit, so the data never has
  // a gap.
  if (iCount == 0 || _overflowed) return;
  // The sum is made in 64 bits; in 32 it could wrap and pass for a small size.
  if (!Reallocate(static_cast<uint64_t>(_length) + iCount)) {
    _overflowed = 1;
    return;
  }
  // A null source appends iCount zero bytes.
  if (iBytes)
    std::memcpy(_buffer.get() + _length, iBytes, iCount);
  else
    std::memset(_buffer.get() + _length, 0, iCount);
  _length += iCount;
}

void ZYLSpecStream::WriteUChar(uint8_t iByte) { WriteUChar(&iByte, 1); }

void ZYLSpecStream::WriteLong(int32_t iValue) {
  if (_conversion) ConvertLong(iValue);
  uint8_t bytes[sizeof iValue];
  std::memcpy(bytes, &iValue, sizeof iValue);
  WriteUChar(bytes, sizeof bytes);
}

void ZYLSpecStream::WriteDouble(double iValue) {
  if (_conversion) ConvertDouble(iValue);
  uint8_t bytes[sizeof iValue];
  std::memcpy(bytes, &iValue, sizeof iValue);
  WriteUChar(bytes, sizeof bytes);
}

int ZYLSpecStream::ReadUChar(uint8_t* oBytes, uint32_t iCount) {
  // Comparing with what remains avoids adding to the position, which could wrap.
  if (iCount > GetRemaining()) return 0;
  if (iCount == 0) return 1;
  // A null destination skips the bytes but still advances.
  if (oBytes) std::memcpy(oBytes, _buffer.get() + _position, iCount);
  _position += iCount;
  return 1;
}

int ZYLSpecStream::ReadUChar(uint8_t& oByte) { return ReadUChar(&oByte, 1); }

int ZYLSpecStream::ReadLong(int32_t& oValue) {
  int32_t value = 0;
  if (!ReadUChar(reinterpret_cast<uint8_t*>(&value), sizeof value)) return 0;
  if (_conversion) ConvertLong(value);
  // Set only after a full read, so a failed one leaves the caller's value alone.
  oValue = value;
  return 1;
}

int ZYLSpecStream::ReadDouble(double& oValue) {
  double value = 0.0;
  if (!ReadUChar(reinterpret_cast<uint8_t*>(&value), sizeof value)) return 0;
  if (_conversion) ConvertDouble(value);
  oValue = value;
  return 1;
}

int ZYLSpecStream::peek() const { return GetRemaining() ? _buffer[_position] : -1; }

void ZYLSpecStream::Advance(uint32_t iCount) { _position += std::min(iCount, GetRemaining()); }

std::unique_ptr<uint8_t[]> ZYLSpecStream::GiveBuffer() {
  _capacity = 0;
  return std::move(_buffer);
}

void ZYLSpecStream::ConvertDouble(double& ioValue) { ReverseBytes<sizeof(double)>(&ioValue); }
void ZYLSpecStream::ConvertLong(int32_t& ioValue) { ReverseBytes<sizeof(int32_t)>(&ioValue); }
void ZYLSpecStream::ConvertULong(uint32_t& ioValue) { ReverseBytes<sizeof(uint32_t)>(&ioValue); }
void ZYLSpecStream::ConvertShort(int16_t& ioValue) { ReverseBytes<sizeof(int16_t)>(&ioValue); }
