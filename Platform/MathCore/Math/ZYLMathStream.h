// Binary stream in memory with fixed-width little-endian fields: integers of
// 8, 16, 32 and 64 bits, IEEE doubles, and the mathematical objects as
// doubles (point and vector: 3; box: low then high corner, 6, the empty mark
// included; transformation: its 12 coefficients).
// Writes append at the end. Reads start at the read position and never go
// past the read limit (the end of the data unless a caller narrows it): a
// read that does not fit answers E_FAIL, sets its output to zero (an empty
// box, the identity), leaves the position where it was and marks the
// stream failed. Successful reads answer S_OK.
#ifndef ZYLMathStream_h
#define ZYLMathStream_h

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ZYLMathBox.h"
#include "ZYLTypes.h"

class ZYLMathTransformation;

class ZYLMathStream {
 public:
  ZYLMathStream();                                   // empty, for writing
  ZYLMathStream(const uint8_t* data, size_t size);   // a copy of data, for reading
  virtual ~ZYLMathStream();

  const uint8_t* GetData() const { return _data.data(); }
  size_t GetSize() const { return _data.size(); }

  size_t GetCurrentPosition() const { return _pos; }
  // Moves the read position; E_FAIL (position unchanged) beyond the limit.
  HRESULT SetCurrentPosition(size_t position);
  // Reads stop at limit (clamped to the data size).
  void SetReadLimit(size_t limit);
  size_t GetReadLimit() const { return _limit; }
  size_t GetRemainingSize() const { return _limit - _pos; }
  // True once a read has failed.
  bool HasFailed() const { return _failed; }
  void ClearFailure() { _failed = false; }

  void WriteUChar(uint8_t v);
  void WriteUChar(const uint8_t* values, uint32_t count);
  void WriteShort(int16_t v);
  void WriteShort(const int16_t* values, uint32_t count);
  void WriteLong(int32_t v);
  void WriteULong(uint32_t v);
  void WriteLongLong(int64_t v);
  void WriteDouble(double v);
  void WriteDouble(const double* values, uint32_t count);
  void WritePoint(const ZYLMathPoint& p);
  void WriteVector(const ZYLMathVector& v);
  void WriteBox(const ZYLMathBox& b);
  void WriteTransformation(const ZYLMathTransformation& t);

  HRESULT ReadUChar(uint8_t& v);
  HRESULT ReadUChar(uint8_t* values, uint32_t count);
  HRESULT ReadShort(int16_t& v);
  HRESULT ReadShort(int16_t* values, uint32_t count);
  HRESULT ReadLong(int32_t& v);
  HRESULT ReadULong(uint32_t& v);
  HRESULT ReadLongLong(int64_t& v);
  HRESULT ReadDouble(double& v);
  HRESULT ReadDouble(double* values, uint32_t count);
  HRESULT ReadPoint(ZYLMathPoint& p);
  HRESULT ReadVector(ZYLMathVector& v);
  HRESULT ReadBox(ZYLMathBox& b);
  HRESULT ReadTransformation(ZYLMathTransformation& t);

 protected:
  void WriteBytes(const void* bytes, size_t size);
  // Copies size bytes at the position and advances, or fails as above
  // (zeroing out).
  HRESULT ReadBytes(void* out, size_t size);

 private:
  template <typename T>
  void WriteLE(T v);
  template <typename T>
  HRESULT ReadLE(T& v);
  template <typename T>
  HRESULT ReadArray(T* values, size_t count);
  template <typename T>
  HRESULT ReadCoord(T& pointOrVector);
  template <typename T>
  void WriteCoord(const T& pointOrVector);

  std::vector<uint8_t> _data;
  size_t _pos = 0;
  size_t _limit = 0;
  bool _failed = false;
};

#endif
