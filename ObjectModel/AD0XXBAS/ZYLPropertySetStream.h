// The bytes of the stream 0x03 "ZYLPropertySets": every property set of a
// storage, by name, with the values of the sets that do not store
// themselves.
//
//   marker   1 byte   1 = little-endian writer, 0 = big-endian writer
//   version  2 bytes
//   count    4 bytes  N sets, then per set:
//     name   2-byte UTF-8 length and the bytes
//     values (only for a set that does not store itself) 4-byte count M,
//            then M times a name (as above) and a value
//   value    4-byte kind, then: 2 bytes (kinds 2, 4), 4 bytes (3, 5),
//            8 bytes (6), 1 byte (7), a 4-byte length and the characters
//            (11), a 4-byte count and that many values (12), a 4-byte count
//            and the bytes (13), a 4-byte length and the UTF-8 bytes (14);
//            nothing for any other kind.
// Numbers are in the writer's byte order; a reader of the other order
// reverses them.
//
// Reading never runs past the bytes: a truncated or damaged stream stops the
// reading with ReadBadData, leaving the lists filled up to the damage (both
// lists always have the same size). Values nest at most MaxNesting levels
// deep, on writing as on reading.
#ifndef ZYLPropertySetStream_h
#define ZYLPropertySetStream_h

#include "ZYLIStorageInterfaces.h"

#include <memory>

class ZYLStreamDefinition;

class ZYLPropertySetStream {
 public:
  // Results of ReadAll.
  enum : int { ReadDone = 0, ReadBadHeader = 2, ReadBadData = 3, ReadNoArea = 20 };
  static constexpr int MaxNesting = 64;

  // No area, version 0, no lists.
  ZYLPropertySetStream();
  virtual ~ZYLPropertySetStream();
  ZYLPropertySetStream(const ZYLPropertySetStream&) = delete;
  ZYLPropertySetStream& operator=(const ZYLPropertySetStream&) = delete;

  // The machine's marker: 1 little-endian, 0 big-endian.
  static uint8_t ByteOrderMarker();
  // The stream's name: the byte 0x03, then "ZYLPropertySets".
  static const char* StreamName();

  // Remembers both lists (not owned; same positions). E_FAIL when either is
  // null or their sizes differ.
  HRESULT SetProperties(ZYLListValZYLBaseUnknown_var* iSets, ZYLListValZYLUnicodeString* iNames);
  void SetVersion(uint16_t iVersion) { _version = iVersion; }
  // The version given, or the one read by ReadAll.
  uint16_t GetVersion() const { return _version; }
  ZYLStreamArea* GetStreamArea() const { return _area; }
  // Not owned; its bytes are read by ReadAll.
  void SetStreamArea(ZYLStreamArea* iArea) { _area = iArea; }

  // A new area over the written bytes; the caller deletes the area and
  // delete[]s its bytes (uint8_t). Null when no lists were set, and when a
  // name is longer than 65,535 bytes, a set name is empty or holds a null
  // character, or a value nests too deep (nothing is written then).
  ZYLStreamArea* WriteAll();
  // Fills the lists (emptied first; lists of its own when none were set)
  // from the area: a new set object ZYLObject(name, "ZYLPropertySet") per
  // name, the list holding its reference. ReadDone, ReadNoArea, ReadBadHeader
  // (fewer than 3 bytes) or ReadBadData (truncated or damaged data; a set
  // name that is empty, holds a null character, is met twice or names a
  // late type that is no property set).
  int ReadAll();

 protected:
  virtual void WriteHeader(ZYLStreamDefinition& ioStream);
  // 1 when written, 0 when a name or a value cannot be written.
  virtual int WriteProperties(ZYLStreamDefinition& ioStream, ZYLIProperty* iSet);
  virtual int WriteAny(ZYLStreamDefinition& ioStream, const CORBAAny& iValue, int iDepth = 0);
  // 1 when read, 0 when the stream is too short.
  virtual int ReadHeader(ZYLStreamDefinition& ioStream);
  // Defines the values read in iSet (read and dropped when iSet is null);
  // 1 when read, 0 on damaged data.
  virtual int ReadProperties(ZYLStreamDefinition& ioStream, ZYLIProperty* iSet);
  virtual int ReadAny(ZYLStreamDefinition& ioStream, CORBAAny& oValue, int iDepth = 0);

 private:
  ZYLStreamArea* _area = nullptr;
  uint16_t _version = 0;
  ZYLListValZYLBaseUnknown_var* _sets = nullptr;
  ZYLListValZYLUnicodeString* _names = nullptr;
  // Made by ReadAll when no lists were set.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> _ownSets;
  std::unique_ptr<ZYLListValZYLUnicodeString> _ownNames;
};

#endif
