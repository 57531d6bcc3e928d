// The marshalling archive: objects and values turned into one buffer of bytes
// and back, for the persistent properties kept in streams.
//
// Archives and handles
// - An archive is a ZYLMarshal object working on an archive state; the
//   handle (ZYLMarshalHandle) designates that state. Modes 1 and 3 write,
//   modes 2 and 4 read. A mode 3 archive makes its own state with
//   OpenArchiving, a mode 4 archive with OpenMemoryBuffer; any archive of the
//   same direction can then take the state over with GetMarshalArchive (the
//   long-lived archives of the marshalling extensions use modes 1 and 2 that
//   way). A state lives as long as an archive holds it; CloseArchiving ends
//   its use (every later call on it fails cleanly).
// - Everything is per state: buffer, position, header, identifier tables.
//
// Layout (little-endian throughout)
// - Header, 24 bytes: "ZYLM", format 1, the 17 characters "KELTRANE-VORLANES"
//   (bytes 5-21), the machine type 'L', one 0 byte. A reader takes its header
//   on the first read, unless told (InitHeader) that the buffer has none; a
//   buffer without header is read with machine type 'N', which stands for the
//   same little-endian items.
// - Items: a tag byte, then the value: 'i' int32, 'l' long (32 bits), 'h'
//   int16, 'b' byte, 'd' double (IEEE 754 bits), 'c' character item (uint32
//   length, then the bytes).
// - Identity record: class name ('c'), then 'I' and the object's number (1,
//   2, ... in order of writing); a back-reference is the class name, then 'R'
//   and the number of the object already written. End record: 'E' and the
//   number. Null reference: the class name "__NULL_POINTER" alone. Aggregate:
//   class name, 'A', then the text ('c').
//
// Failures
// Reading never goes past the buffer, never allocates more than the bytes left
// can fill, and refuses records nested deeper than 256. The first failure
// puts the state in a failed condition: from then on numbers read as 0, texts
// as empty, and ZYLMakeUnmarshalEnd, CloseArchiving and GetStatus give E_FAIL.
// A writer that fails (closed state, buffer over 2 GiB, unknown object) stays
// failed too, and its FlushBufferLength is then 0.
#ifndef ZYLMarshal_h
#define ZYLMarshal_h

#include <cstdint>

#include "ZYLTypes.h"

class ZYLBaseUnknown;
class ZYLString;
class ZYLUnicodeString;
struct ZYLMarshalState;

using ZYLMarshalHandle = ZYLMarshalState*;

// The number under which an object being read is registered
// (ZYLCreateBegin, then CreateUnmarshalIdent). Number 0 is no identifier.
struct ZYLMarshalIdent {
  ZYLMarshalHandle _archive = nullptr;
  int32_t _number = 0;
};

// Bytes 5 to 21 of every archive header.
inline constexpr char ZYLMarshalMarker[] = "KELTRANE-VORLANES";
inline constexpr int ZYLMarshalMarkerOffset = 5;
inline constexpr int ZYLMarshalMarkerLength = 17;
inline constexpr int ZYLMarshalHeaderLength = 24;
// Class name of a null reference.
inline constexpr char ZYLMarshalNullClass[] = "__NULL_POINTER";

class ZYLMarshal {
 public:
  // 1 and 3 write, 2 and 4 read; any other mode gives an archive on which
  // every call fails.
  explicit ZYLMarshal(int iMode);
  ~ZYLMarshal();
  ZYLMarshal(const ZYLMarshal&) = delete;
  ZYLMarshal& operator=(const ZYLMarshal&) = delete;

  int GetMode() const { return _mode; }
  // The state this archive works on (null before one is opened or taken).
  ZYLMarshalHandle GetHandle() const { return _state; }

  // Writers: a new, empty state holding the header; its handle.
  ZYLMarshalHandle OpenArchiving();
  // Number of bytes written, header included; 0 when the writer failed.
  int32_t FlushBufferLength() const;
  // Copies the bytes written into oBuffer, which holds iLength bytes
  // (FlushBufferLength). E_FAIL when the length differs or the writer failed.
  HRESULT FlushMarshalBuffer(char* oBuffer, int32_t iLength) const;
  // Ends the use of the state: its buffer and tables go, the objects it held
  // are released. E_FAIL when the state had failed (or there was none).
  HRESULT CloseArchiving();

  // Readers: a new state reading a copy of the iLength bytes of iBuffer; null
  // for a writer or a negative length.
  ZYLMarshalHandle OpenMemoryBuffer(const char* iBuffer, int32_t iLength);
  // The buffer has no header: the default header is taken and reading starts
  // at byte 0.
  void InitHeader();
  // Machine type of a buffer without header; only 'N' and 'L' are known.
  void SetMachineType(char iType);

  // Works from now on on the state of iHandle (which must be open and of the
  // same direction); E_FAIL otherwise, the archive then keeps its state.
  HRESULT GetMarshalArchive(ZYLMarshalHandle iHandle);
  // S_OK, or E_FAIL once the state failed (or when there is none).
  HRESULT GetStatus() const;

  // Items. A long is written in 32 bits: a value outside that range fails
  // the writer.
  ZYLMarshal& operator<<(int32_t iValue);
  ZYLMarshal& operator<<(long iValue);
  ZYLMarshal& operator<<(int16_t iValue);
  ZYLMarshal& operator<<(unsigned char iValue);
  ZYLMarshal& operator<<(double iValue);
  ZYLMarshal& operator<<(const char* iText);  // null writes an empty text
  ZYLMarshal& operator<<(const ZYLString& iText);
  ZYLMarshal& operator<<(const ZYLUnicodeString& iText);

  ZYLMarshal& operator>>(int32_t& oValue);
  ZYLMarshal& operator>>(long& oValue);
  ZYLMarshal& operator>>(int16_t& oValue);
  ZYLMarshal& operator>>(unsigned char& oValue);
  ZYLMarshal& operator>>(double& oValue);
  ZYLMarshal& operator>>(ZYLString& oText);
  ZYLMarshal& operator>>(ZYLUnicodeString& oText);

  // Reads a count of items still to come, each taking at least iItemBytes
  // bytes in the buffer (an int32 item: 5): a count that the bytes left
  // cannot hold, or a negative one, fails the reader and gives 0.
  int32_t ReadCount(int32_t iItemBytes);
  // Encoded size of one item of each kind, for ReadCount.
  static constexpr int32_t ByteItemSize = 2;
  static constexpr int32_t ShortItemSize = 3;
  static constexpr int32_t IntItemSize = 5;
  static constexpr int32_t DoubleItemSize = 9;

 private:
  bool Writes() const { return _mode == 1 || _mode == 3; }
  bool Reads() const { return _mode == 2 || _mode == 4; }
  void Hold(ZYLMarshalState* iState);

  int _mode;
  ZYLMarshalState* _state = nullptr;
};

// ---------------------------------------------------------------------------
// Records. Every function accepts a null or closed handle and then fails.
// ---------------------------------------------------------------------------

// Writes the identity record of iObject under iClassName: 1 when the object
// is new to the archive (its items and end record follow), 0 when the archive
// already held it (a back-reference was written) or on failure. iFlag is not
// used. The archive keeps a reference to the object until it is closed.
int ZYLMakeMarshalIdent(ZYLMarshalHandle iHandle, int iFlag, const char* iClassName, ZYLBaseUnknown* iObject);
// Writes a reference to iObject: a null one as "__NULL_POINTER"; otherwise
// through the object's ZYLMarshallableCorba (its Marshalling writes the
// record, or a back-reference), else its ZYLSerialize (class name, then its
// content). 1 when written, 0 when refused (no such interface, failed archive).
int ZYLMarshalReference(ZYLBaseUnknown* iObject, ZYLMarshalHandle iHandle);
// Writes the end record of iObject (which must have an identity record in
// the archive). iClassName is not written.
HRESULT ZYLMakeMarshalEnd(const char* iClassName, ZYLBaseUnknown* iObject, ZYLMarshalHandle iHandle);

// Writes iText as an aggregate of class "ZYLUnicodeString" (or "ZYLString").
// iReserved must be null.
HRESULT ZYLMarshalAggregate(ZYLMarshalHandle iHandle, const ZYLUnicodeString* iText, void* iReserved = nullptr);
HRESULT ZYLMarshalAggregate(ZYLMarshalHandle iHandle, const ZYLString* iText, void* iReserved = nullptr);

// Reads the next character item. With a null oBuffer: its length, the item
// staying unread. With a buffer: copies the item's bytes to oBuffer + iPos
// (no terminator) when iLength (the room from iPos) holds them, and answers
// their number. -1 on failure.
int32_t ImportMarshalBuffer(ZYLMarshalHandle iHandle, int32_t iPos, char* oBuffer, int32_t iLength);
// Reads the class name that starts the next record into a new terminated
// buffer (*oName, freed by the caller with delete[]) and its length.
// E_FAIL with *oName null when there is none.
HRESULT ZYLUnmarshalGetClassName(ZYLMarshalHandle iHandle, char** oName, int32_t* oLength);
// Reads the rest of an identity record, whose class name was read. A
// back-reference answers the object read before, with a reference for the
// caller. A new record answers null and its identifier in *oIdent; when
// iObject is given it is registered under it at once. On failure: null and
// identifier 0. iFlag and iIdentTable are not used (the archive keeps its
// table). Records nest at most 256 deep.
ZYLBaseUnknown* ZYLCreateBegin(ZYLMarshalHandle iHandle, int iFlag, ZYLBaseUnknown* iObject, void* iIdentTable,
                               ZYLMarshalIdent* oIdent);
// Registers the object made for a new record, for later back-references
// (the archive keeps a reference until it is closed).
HRESULT CreateUnmarshalIdent(const ZYLMarshalIdent& iIdent, ZYLBaseUnknown* iObject);
// Reads the end record of the innermost record begun; E_FAIL when it is not
// there or the archive failed.
HRESULT ZYLMakeUnmarshalEnd(ZYLMarshalHandle iHandle);
// Reads the content of an aggregate whose class name was read ("ZYLString"
// or "ZYLUnicodeString") into oText. iReserved must be null.
HRESULT ZYLUnmarshalCallAg(ZYLMarshalHandle iHandle, ZYLUnicodeString* oText, void* iReserved = nullptr);
HRESULT ZYLUnmarshalCallAg(ZYLMarshalHandle iHandle, ZYLString* oText, void* iReserved = nullptr);

#endif
