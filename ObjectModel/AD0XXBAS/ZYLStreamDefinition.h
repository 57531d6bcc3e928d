// A growable byte buffer with typed writes and reads (fixed widths: 1, 2, 4
// and 8 bytes), in which the property-set stream is built and read. A
// conversion flag makes reads reverse multi-byte values written on a machine
// of the other byte order. Reads never go past the valid bytes.
#ifndef ZYLStreamDefinition_h
#define ZYLStreamDefinition_h

#include <cstdint>

class ZYLUnicodeString;

class ZYLStreamDefinition {
 public:
  ZYLStreamDefinition();
  explicit ZYLStreamDefinition(uint32_t iSize);
  ZYLStreamDefinition(const void* iBytes, uint32_t iCount);
  // Copies duplicate the buffer.
  ZYLStreamDefinition(const ZYLStreamDefinition& iOther);
  ZYLStreamDefinition& operator=(const ZYLStreamDefinition& iOther);
  virtual ~ZYLStreamDefinition();

  virtual void WriteUChar(const uint8_t* iValues, uint32_t iCount);
  virtual void WriteUChar(uint8_t iValue);
  virtual void WriteChar(char iValue);
  virtual void WriteShort(const int16_t* iValues, uint32_t iCount);
  virtual void WriteShort(int16_t iValue);
  virtual void WriteUShort(uint16_t iValue);
  virtual void WriteLong(const int32_t* iValues, uint32_t iCount);
  virtual void WriteLong(int32_t iValue);
  virtual void WriteULong(const uint32_t* iValues, uint32_t iCount);
  virtual void WriteULong(uint32_t iValue);
  virtual void WriteDouble(const double* iValues, uint32_t iCount);
  virtual void WriteDouble(double iValue);
  // Nothing for null; else a 4-byte length and the characters.
  virtual void WriteString(const char* iText);
  // UTF-8 with a 2-byte length; texts longer than 65,535 bytes are refused
  // (nothing is written) and 0 is answered, else 1.
  virtual int WriteUnicode(const ZYLUnicodeString& iText);

  // Each read answers 1 when done, 0 when too few bytes remain (nothing
  // changes then).
  virtual int ReadUChar(uint8_t* oValues, uint32_t iCount);
  virtual int ReadUChar(uint8_t& oValue);
  virtual int ReadChar(char& oValue);
  virtual int ReadShort(int16_t* oValues, uint32_t iCount);
  virtual int ReadShort(int16_t& oValue);
  virtual int ReadUShort(uint16_t& oValue);
  virtual int ReadLong(int32_t* oValues, uint32_t iCount);
  virtual int ReadLong(int32_t& oValue);
  virtual int ReadULong(uint32_t* oValues, uint32_t iCount);
  virtual int ReadULong(uint32_t& oValue);
  virtual int ReadDouble(double* oValues, uint32_t iCount);
  virtual int ReadDouble(double& oValue);
  // A new text (delete[] by the caller). When fewer characters remain than
  // the length says, the length stays consumed and oText is unchanged.
  virtual int ReadString(char*& oText);
  virtual int ReadUnicode(ZYLUnicodeString& oText);
  // The next byte (0-255) without advancing; -1 at the end.
  virtual int peek() const;

  void Reset() { _position = 0; }
  // Moves the read position on, never past the valid bytes.
  void Advance(uint32_t iCount);
  uint32_t GetCurrentPosition() const { return _position; }
  uint32_t GetLength() const { return _length; }
  const void* GetBuffer() const { return _buffer; }
  uint32_t GetCapacity() const { return _capacity; }
  // Hands the buffer over (delete[] by the caller); the stream keeps using
  // it but no longer owns it.
  void* GiveBuffer();
  void SetConversion(uint8_t iConversion) { _conversion = iConversion; }
  uint8_t GetConversion() const { return _conversion; }

  void WriteStream(const ZYLStreamDefinition& iOther);
  // Copies the next iCount bytes into oTarget (length iCount, position 0);
  // 0 when fewer remain.
  int ReadStream(ZYLStreamDefinition& oTarget, uint32_t iCount);

  static void ConvertShort(int16_t& ioValue);
  static void ConvertUShort(uint16_t& ioValue);
  static void ConvertLong(int32_t& ioValue);
  static void ConvertULong(uint32_t& ioValue);
  static void ConvertDouble(double& ioValue);

 protected:
  void WriteULongAt(uint32_t iOffset, uint32_t iValue);
  void Reallocate(uint64_t iNeeded);

 private:
  void Append(const void* iBytes, uint32_t iCount);
  bool Take(void* oBytes, uint32_t iSize, uint32_t iCount, bool iConvert);

  uint8_t* _buffer = nullptr;
  uint32_t _length = 0;
  uint32_t _capacity = 0;
  uint8_t _conversion = 0;
  uint32_t _position = 0;
  bool _owned = true;
};

#endif
