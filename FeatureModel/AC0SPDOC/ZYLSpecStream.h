// The byte buffer of a feature stream while it is written or read: bytes
// appended at the end, read from one position.
//
// Layout: the bytes in the writer's memory order. Bytes and byte blocks are
// never converted; with the conversion flag set (a stream written on a host
// of the other byte order) ReadLong and ReadDouble reverse the 4 or 8 bytes
// of the value they read, and WriteLong and WriteDouble those they write.
//
// Lifetime: the buffer belongs to the stream until GiveBuffer hands it out
// (allocated with new[]: the stream areas of the document drivers take it
// as it is). The reading form copies the bytes it is given. Move-only.
//
// Growth: in steps of 50000 bytes (ZYLSpecStreamStep). A write that would
// take the length past 4 GiB - 1 writes nothing and marks the stream
// overflowed.
//
// Failures: a read that would pass the end of the data copies nothing, does
// not move the position and answers 0; peek answers -1 at the end. The
// buffer itself sets no error code: its reader (ZYLSpecNewStream) does.
#ifndef ZYLSpecStream_h
#define ZYLSpecStream_h

#include <cstdint>
#include <memory>

// Allocation step (and first capacity) of a written stream.
inline constexpr uint32_t ZYLSpecStreamStep = 50000;

class ZYLSpecStream {
 public:
  // An empty stream for writing (capacity ZYLSpecStreamStep).
  ZYLSpecStream();
  // A stream over a private copy of iLength bytes, for reading.
  ZYLSpecStream(const uint8_t* iBytes, uint32_t iLength);
  ~ZYLSpecStream();
  ZYLSpecStream(const ZYLSpecStream&) = delete;
  ZYLSpecStream& operator=(const ZYLSpecStream&) = delete;
  ZYLSpecStream(ZYLSpecStream&& iOther) noexcept;
  ZYLSpecStream& operator=(ZYLSpecStream&& iOther) noexcept;

  // Appends bytes, one byte, a 4-byte long or an 8-byte double in host
  // memory order.
  void WriteUChar(const uint8_t* iBytes, uint32_t iCount);
  void WriteUChar(uint8_t iByte);
  void WriteLong(int32_t iValue);
  void WriteDouble(double iValue);

  // Reads from the position and advances it: 1, or 0 when fewer bytes are
  // left (nothing copied, position unchanged).
  int ReadUChar(uint8_t* oBytes, uint32_t iCount);
  int ReadUChar(uint8_t& oByte);
  int ReadLong(int32_t& oValue);
  int ReadDouble(double& oValue);
  // The byte at the position (0 to 255), or -1 when none is left.
  int peek() const;
  // Moves the position by iCount bytes, never past the end.
  void Advance(uint32_t iCount);

  // The bytes, for their new owner; the stream keeps its length but no
  // longer its bytes (capacity 0).
  std::unique_ptr<uint8_t[]> GiveBuffer();
  uint32_t GetLength() const { return _length; }
  uint32_t GetPosition() const { return _position; }
  // Bytes left to read.
  uint32_t GetRemaining() const { return _position < _length ? _length - _position : 0; }
  // The bytes written so far (null once given out).
  const uint8_t* GetBytes() const { return _buffer.get(); }
  void SetConversion(int iOn) { _conversion = iOn ? 1 : 0; }
  int GetConversion() const { return _conversion; }
  int IsOverflowed() const { return _overflowed; }

  // Reverse the bytes of a value in place.
  static void ConvertDouble(double& ioValue);
  static void ConvertLong(int32_t& ioValue);
  static void ConvertULong(uint32_t& ioValue);
  static void ConvertShort(int16_t& ioValue);

 protected:
  // Grows the buffer so that it holds iNeeded bytes: capacity +
  // ((needed - capacity) / step + 1) x step; 0 when that passes 4 GiB - 1.
  int Reallocate(uint64_t iNeeded);

 private:
  std::unique_ptr<uint8_t[]> _buffer;
  uint32_t _length = 0;
  uint32_t _capacity = 0;
  uint8_t _conversion = 0;
  uint8_t _overflowed = 0;
  uint32_t _position = 0;
};

#endif
