/*
 * Writes and reads numbers and geometric objects as little-endian bytes in a growing buffer.
 * Writes append at the end through WriteBytes, while reads advance _pos and stop at _limit.
 * Scalars go through WriteLE and ReadLE, and arrays and objects are built on those. A read that
 * would pass the limit sets _failed, returns E_FAIL and gives zeros or a default object without
 * moving the position.
 */
#include "ZYLMathStream.h"

#include <bit>
#include <cstring>
#include <type_traits>

#include "ZYLMathTransformation.h"

ZYLMathStream::ZYLMathStream() = default;

ZYLMathStream::ZYLMathStream(const uint8_t* data, size_t size) {
  if (size > 0) {
    // A null pointer is accepted when size is 0 and gives an empty stream.
    if (!data) ZYLThrowOnNullPointer(__FILE__, __LINE__);
    _data.assign(data, data + size);
  }
  _limit = _data.size();
}

ZYLMathStream::~ZYLMathStream() = default;

HRESULT ZYLMathStream::SetCurrentPosition(size_t position) {
  // position == _limit is valid: it is the end, where nothing is left to read.
  if (position > _limit) return E_FAIL;
  _pos = position;
  return S_OK;
}

void ZYLMathStream::SetReadLimit(size_t limit) {
  _limit = limit < _data.size() ? limit : _data.size();
  // Keeps _pos <= _limit; the unsigned _limit - _pos in the read methods would wrap round
  // otherwise.
  if (_pos > _limit) _pos = _limit;
}

void ZYLMathStream::WriteBytes(const void* bytes, size_t size) {
  // Must be tested before the insertion changes the size. A limit set short of the end stays where
  // it was.
  const bool limitAtEnd = _limit == _data.size();
  const uint8_t* b = static_cast<const uint8_t*>(bytes);
  _data.insert(_data.end(), b, b + size);
  if (limitAtEnd) _limit = _data.size();  // what is written can be read back
}

HRESULT ZYLMathStream::ReadBytes(void* out, size_t size) {
  // Comparing with what remains avoids the overflow that _pos + size could have with a huge size.
  if (size > _limit - _pos) {
    std::memset(out, 0, size);
    _failed = true;
    return E_FAIL;
  }
  if (size > 0) std::memcpy(out, _data.data() + _pos, size);
  _pos += size;
  return S_OK;
}

template <typename T>
void ZYLMathStream::WriteLE(T v) {
  using U = std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
                                                    std::conditional_t<sizeof(T) == 8, int64_t, int32_t>, T>>;
  // The bit pattern is taken as an unsigned integer, so the shifts give the same bytes on any
  // host: 0x0102 is written as 02 then 01.
  U u = std::bit_cast<U>(v);
  uint8_t bytes[sizeof(T)];
  for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(u >> (8 * i));
  WriteBytes(bytes, sizeof(T));
}

template <typename T>
HRESULT ZYLMathStream::ReadLE(T& v) {
  using U = std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
                                                    std::conditional_t<sizeof(T) == 8, int64_t, int32_t>, T>>;
  uint8_t bytes[sizeof(T)];
  const HRESULT hr = ReadBytes(bytes, sizeof(T));
  U u = 0;
  // Small types are promoted to int by the shift and the OR, hence the cast back to U. After a
  // failed read the bytes are zero, so v becomes 0.
  for (size_t i = 0; i < sizeof(T); ++i) u = static_cast<U>(u | (static_cast<U>(bytes[i]) << (8 * i)));
  v = std::bit_cast<T>(u);
  return hr;
}

template <typename T>
HRESULT ZYLMathStream::ReadArray(T* values, size_t count) {
  if (count > 0 && !values) ZYLThrowOnNullPointer(__FILE__, __LINE__);
  // Dividing the remaining bytes avoids overflow in count * sizeof(T). Checking the whole array
  // first makes the read all or nothing, so the ReadLE calls below cannot run short.
  if (count > (_limit - _pos) / sizeof(T)) {
    for (size_t i = 0; i < count; ++i) values[i] = T(0);
    _failed = true;
    return E_FAIL;
  }
  for (size_t i = 0; i < count; ++i) ReadLE(values[i]);
  return S_OK;
}

template <typename T>
HRESULT ZYLMathStream::ReadCoord(T& object) {
  double c[3];
  const HRESULT hr = ReadArray(c, 3);
  // Also done on failure, when c holds zeros, so the object never keeps its former coordinates.
  object.SetCoord(c);
  return hr;
}

template <typename T>
void ZYLMathStream::WriteCoord(const T& object) {
  double c[3];
  object.GetCoord(c);
  WriteDouble(c, 3);
}

void ZYLMathStream::WriteUChar(uint8_t v) { WriteLE(v); }
void ZYLMathStream::WriteShort(int16_t v) { WriteLE(v); }
void ZYLMathStream::WriteLong(int32_t v) { WriteLE(v); }
void ZYLMathStream::WriteULong(uint32_t v) { WriteLE(v); }
void ZYLMathStream::WriteLongLong(int64_t v) { WriteLE(v); }
void ZYLMathStream::WriteDouble(double v) { WriteLE(v); }

void ZYLMathStream::WriteUChar(const uint8_t* values, uint32_t count) {
  if (count > 0 && !values) ZYLThrowOnNullPointer(__FILE__, __LINE__);
  // Bytes have no order to fix: one block (a stream appended to another
  // comes this way).
  if (count > 0) WriteBytes(values, count);
}
void ZYLMathStream::WriteShort(const int16_t* values, uint32_t count) {
  if (count > 0 && !values) ZYLThrowOnNullPointer(__FILE__, __LINE__);
  for (uint32_t i = 0; i < count; ++i) WriteLE(values[i]);
}
void ZYLMathStream::WriteDouble(const double* values, uint32_t count) {
  if (count > 0 && !values) ZYLThrowOnNullPointer(__FILE__, __LINE__);
  for (uint32_t i = 0; i < count; ++i) WriteLE(values[i]);
}

void ZYLMathStream::WritePoint(const ZYLMathPoint& p) { WriteCoord(p); }
void ZYLMathStream::WriteVector(const ZYLMathVector& v) { WriteCoord(v); }
// Low corner, then high corner. An empty box is written as its inverted infinite corners, which
// ReadBox turns back into an empty box.
void ZYLMathStream::WriteBox(const ZYLMathBox& b) {
  double c[6];
  b.GetExtremities(c);
  WriteDouble(c, 6);
}
void ZYLMathStream::WriteTransformation(const ZYLMathTransformation& t) {
  double c[12];
  t.GetCoef(c);
  WriteDouble(c, 12);
}

HRESULT ZYLMathStream::ReadUChar(uint8_t& v) { return ReadLE(v); }
HRESULT ZYLMathStream::ReadShort(int16_t& v) { return ReadLE(v); }
HRESULT ZYLMathStream::ReadLong(int32_t& v) { return ReadLE(v); }
HRESULT ZYLMathStream::ReadULong(uint32_t& v) { return ReadLE(v); }
HRESULT ZYLMathStream::ReadLongLong(int64_t& v) { return ReadLE(v); }
HRESULT ZYLMathStream::ReadDouble(double& v) { return ReadLE(v); }
HRESULT ZYLMathStream::ReadUChar(uint8_t* values, uint32_t count) { return ReadArray(values, count); }
HRESULT ZYLMathStream::ReadShort(int16_t* values, uint32_t count) { return ReadArray(values, count); }
HRESULT ZYLMathStream::ReadDouble(double* values, uint32_t count) { return ReadArray(values, count); }

HRESULT ZYLMathStream::ReadPoint(ZYLMathPoint& p) { return ReadCoord(p); }
HRESULT ZYLMathStream::ReadVector(ZYLMathVector& v) { return ReadCoord(v); }
HRESULT ZYLMathStream::ReadBox(ZYLMathBox& b) {
  double c[6];
  const HRESULT hr = ReadArray(c, 6);
  if (FAILED(hr)) {
    // The zeros left by the failed read would otherwise make a box holding the origin, which does
    // not count as empty.
    b.SetToEmpty();
    return hr;
  }
  b.SetExtremities(ZYLMathPoint(c), ZYLMathPoint(c + 3));
  return hr;
}
HRESULT ZYLMathStream::ReadTransformation(ZYLMathTransformation& t) {
  double c[12];
  const HRESULT hr = ReadArray(c, 12);
  // A failed read gives the default transformation rather than one made of twelve zeros.
  t = FAILED(hr) ? ZYLMathTransformation() : ZYLMathTransformation(c);
  return hr;
}
