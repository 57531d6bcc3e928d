// The stream object of one write or read pass of a feature container: the
// byte buffer (ZYLSpecStream), the encodings every record is made of, the
// tables that make repeated strings and identifiers short, and the records
// of attribute values, references and features.
//
// Primitive encodings (B, C, D: base, span, high count of a compact form):
// - compact integer: 0 <= v <= C-2 one byte B+1+v; 0 <= v < D*256 two bytes
//   B+C+(v>>8), v&255; else the byte B and a raw 4-byte long. Forms in use:
//   integer (128, 81, 20), string length (0, 50, 0), string index (50, 204,
//   0), binary size (229, 24, 0);
// - real: 232 for 0.0 (and -0.0), 231 for 1.0, 233 for -1.0, else 230 and
//   the 8-byte double (a NaN too: it keeps its bits);
// - string: its number in the pass's string table (index form) once it was
//   written, else its UTF-8 length and bytes (non-empty strings enter the
//   table as 1, 2, 3 ...);
// - binary block: its size (binary-size form) and its bytes;
// - identifier (16 bytes, four big-endian words w0..w3, w2 seconds, w3
//   microseconds): when w0, w1 and w2/3600 are already at positions <= 4,
//   <= 7 and <= 8 of their tables and the identifier comes back unchanged
//   (w2 < 2^31, w3 < 10^6), the integer (w2 mod 3600) * 10^6 + w3 and a
//   code byte of the three positions; else 254, 246 and the 16 bytes;
// - no value: the byte 254.
// Longs and doubles lie in the writer's memory order; a reader of the other
// order sets the buffer's conversion. Bytes, strings, blocks and full
// identifiers are never converted.
//
// Lifetime: one object per pass. The tables and the read buffer of binary
// blocks belong to it; a block read stays valid until the next ReadBinary.
//
// Failures: a record that fails sets the pass's error code (GetErrorCode,
// the first code set stays) and the readers that follow return at once:
// they read nothing more. Codes of the format: 22 unknown instance kind,
// 24 value record without information block, 25 compact integer out of
// range or empty attribute name, 26 string marker 254/255 or nothing left;
// relations of versions 4 and 5: 23 attribute not on its feature, 27 an
// attribute reference without object, 28 more than 100000 values.
// Codes of this implementation for damaged data: 30 short read, 31 count or
// size beyond the bytes left, 32 instance number outside the object list,
// 33 string or identifier position beyond its table, 34 value of an unknown
// kind, 35 a ghost feature (a light copy not plugged yet) to write, 36 a
// late type read that names a class of no feature, a startup type already
// taken or chains that loop, 37 a version this reader does not read (the
// stream extension's code for the error ReadAll raises).
// Nothing is allocated from a count before it is checked against the bytes
// left.
#ifndef ZYLSpecNewStream_h
#define ZYLSpecNewStream_h

#include "ZYLSpecStream.h"
#include "ZYLSpecValRoot.h"
#include "ZYLUnicodeString.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CORBAAny;
class ZYLStreamArea;
class ZYLFeatContainer;
struct ZYLSpecFeatureRecord;
struct ZYLSpecLiteralRecord;
struct ZYLSpecOperationRecord;
struct ZYLSpecTypeRecord;
struct ZYLSpecTypeRelationsRecord;
struct ZYLSpecTypeValueRecord;
struct ZYLSpecRelationsRecord;
struct ZYLSpecListNameRead;
class ZYLSpecAttribute;
class ZYLSpecObject;
class ZYLEarlySpecAttr;
class ZYLSpecRelative;
class ZYLSpecRoot;
class ZYLSpecValRoot;
class ZYLTrace;

// Error codes of a pass (0: none).
enum ZYLSpecStreamError : int {
  ZYLSpecStreamOk = 0,
  ZYLSpecStreamBadKind = 22,
  ZYLSpecStreamOldNoAttribute = 23,
  ZYLSpecStreamNoTypeInfo = 24,
  ZYLSpecStreamIntRange = 25,
  ZYLSpecStreamBadString = 26,
  ZYLSpecStreamOldNoObject = 27,
  ZYLSpecStreamOldLoop = 28,
  ZYLSpecStreamNoAttrName = 29,
  ZYLSpecStreamShortRead = 30,
  ZYLSpecStreamBeyondData = 31,
  ZYLSpecStreamBadInstance = 32,
  ZYLSpecStreamBadPosition = 33,
  ZYLSpecStreamUnknownKind = 34,
  ZYLSpecStreamGhost = 35,
  ZYLSpecStreamBadLateType = 36,
  ZYLSpecStreamBadVersion = 37,
  // A compact feature or data block class that is not registered (its
  // record cannot be passed over: its arrays are fixed by the class), or an
  // object list written for another slot than the reader's.
  ZYLSpecStreamUnknownClass = 38,
  // Results of ReadAll beside the codes of a pass.
  ZYLSpecStreamBadMagic = 2,
  ZYLSpecStreamNoArea = 20,
  ZYLSpecStreamNoType = 1
};

// A compact integer form: base, span and high count.
struct ZYLSpecIntForm {
  int _base;
  int _span;
  int _high;
};
inline constexpr ZYLSpecIntForm ZYLSpecIntegerForm{128, 81, 20};
inline constexpr ZYLSpecIntForm ZYLSpecStringLengthForm{0, 50, 0};
inline constexpr ZYLSpecIntForm ZYLSpecStringIndexForm{50, 204, 0};
inline constexpr ZYLSpecIntForm ZYLSpecBinarySizeForm{229, 24, 0};

// Marker bytes.
inline constexpr uint8_t ZYLSpecNoValue = 254;          // no value, full identifier, end
inline constexpr uint8_t ZYLSpecMarkAttribute = 253;    // an attribute or a table position follows
inline constexpr uint8_t ZYLSpecMarkRelative = 127;     // a relative reference follows
inline constexpr uint8_t ZYLSpecEndInstances = 222;     // end of the instance section
inline constexpr uint8_t ZYLSpecRealFull = 230;
inline constexpr uint8_t ZYLSpecRealOne = 231;
inline constexpr uint8_t ZYLSpecRealZero = 232;
inline constexpr uint8_t ZYLSpecRealMinusOne = 233;
// Format versions: written, and the oldest read.
inline constexpr int ZYLSpecStreamVersion = 8;
inline constexpr int ZYLSpecStreamOldestVersion = 4;

using ZYLSpecUuidBytes = std::array<uint8_t, 16>;

class ZYLSpecNewStream {
 public:
  ZYLSpecNewStream();
  ~ZYLSpecNewStream();
  ZYLSpecNewStream(const ZYLSpecNewStream&) = delete;
  ZYLSpecNewStream& operator=(const ZYLSpecNewStream&) = delete;

  // Starts a write pass: a new empty buffer, empty tables, no error.
  void StartWrite();
  // Starts a read pass over a copy of the bytes.
  void StartRead(const uint8_t* iBytes, uint32_t iLength);
  ZYLSpecStream& GetBuffer() { return *_buffer; }

  int GetVersion() const { return _version; }
  void SetVersion(int iVersion) { _version = iVersion; }
  int GetErrorCode() const { return _error; }
  // Keeps the first code of the pass (0 clears it).
  void SetErrorCode(int iCode) {
    if (!iCode || !_error) _error = iCode;
  }
  // True once a code is set: readers and writers stop.
  bool Failed() const { return _error != 0; }
  // The host stores integers least significant byte first.
  static int HostIsLittleEndian();

  // Compact integer.
  void WriteInt(int32_t iValue, const ZYLSpecIntForm& iForm = ZYLSpecIntegerForm);
  // -1 with code 25 (byte out of range) or 30 (nothing left).
  int32_t ReadInt(const ZYLSpecIntForm& iForm = ZYLSpecIntegerForm);
  // A count read with the integer form, for elements of at least
  // iMinBytes bytes each: -1 with code 31 when negative or when that many
  // elements cannot fit in the bytes left.
  int32_t ReadCount(uint32_t iMinBytes = 1);
  void WriteDouble(double iValue);
  double ReadDouble();
  void WriteString(const ZYLUnicodeString& iValue);
  // Leaves ioValue unchanged for an empty string.
  void ReadString(ZYLUnicodeString& ioValue);
  void WriteBinary(const uint8_t* iBytes, uint32_t iSize);
  // The block's bytes (valid until the next ReadBinary; null for an empty
  // or failed block) and its size.
  const uint8_t* ReadBinary(uint32_t& oSize);
  void WriteUuid(const ZYLSpecUuidBytes& iUuid);
  // 0 on failure (code set, oUuid untouched).
  int ReadUuid(ZYLSpecUuidBytes& oUuid);
  void WriteNoValue() { _buffer->WriteUChar(ZYLSpecNoValue); }
  // Consumes the byte iMarker when it is next; true then.
  bool TakeMarker(uint8_t iMarker);
  int peek() const { return _buffer->peek(); }
  // A byte read as is (0 with code 30 when none is left).
  uint8_t ReadByte();

  // The container written or filled (not counted) and, on reading, the
  // features by instance number (number n at n-1; entries may be null; not
  // counted: the container holds them).
  void SetContainer(ZYLFeatContainer* iContainer) { _container = iContainer; }
  ZYLFeatContainer* GetContainer() const { return _container; }
  void SetObjectList(std::vector<ZYLSpecObject*> iObjects) { _objects = std::move(iObjects); }
  const std::vector<ZYLSpecObject*>& GetObjectList() const { return _objects; }

  // Attribute value record of the attribute iName (iAttribute may be null:
  // no role, no type name).
  void WriteSpecValRoot(const ZYLUnicodeString& iName, const ZYLSpecValRoot* iValue,
                        const ZYLSpecAttribute* iAttribute);
  // The value read (new, the caller's), or null: no value (254) or a
  // failure (code set). Gives the attribute's name, the unit text and the
  // role read.
  ZYLSpecValRoot* ReadSpecValRoot(ZYLSpecObject* iOwner, ZYLUnicodeString& oName, ZYLUnicodeString& oTypeName,
                                  ZYLUnicodeString& oRole);
  // Reference record of one object (null: 254).
  void WriteRelation(ZYLSpecRoot* iObject);
  // The object of the container (not counted), a new relative (counted for
  // the caller), or null: with a binary name and document index for an
  // object of another container, alone for no object.
  ZYLSpecRoot* ReadRelation(_SEQUENCE_octet& oName, int32_t& oIndex);
  // The object of another document that a binary name and document index
  // read designate, through the link manager of the container's document
  // (else of the session's current document): one reference for the
  // caller, or null. ioIndex may be replaced by the index of the name's
  // document (an index of 0 from a stream older than version 8). Failures of
  // the binding raise ZYLLinkSolveError, which callers catch.
  ZYLBaseUnknown_var SolveLink(const _SEQUENCE_octet& iName, int32_t& ioIndex);
  // One pointed value: an object (kinds 11, 23, 26) or an external (24, new
  // and counted for the caller); null otherwise. A name of another document
  // is not resolved here: oName and oIndex keep it for the caller.
  ZYLSpecRoot* ReadValue(int iKind, ZYLSpecObject* iOwner, _SEQUENCE_octet& oName, int32_t& oIndex);
  // List value record (size, current position, elements).
  void WriteListValRoot(const ZYLSpecValRoot* iValue);
  // Into iExisting when given (lists of objects), else a new list value;
  // iWithPosition: the current position follows a non-zero size. An
  // element that names an object of another document takes its place as
  // an empty entry; with oNames its position, name and index are kept there
  // for the caller.
  ZYLSpecValRoot* ReadListValRoot(int iElementKind, ZYLSpecObject* iOwner, ZYLSpecValRoot* iExisting,
                                  int iWithPosition, std::vector<ZYLSpecListNameRead>* oNames = nullptr);
  // An empty list value of that element kind (null for a kind of no list).
  static ZYLSpecValRoot* NewListValue(int iElementKind, ZYLSpecObject* iOwner);
  // Direct lists: the count and the elements (integers, reals, strings).
  void WriteDirectList(const ZYLRawCollint& iValues);
  void WriteDirectList(const ZYLRawColldouble& iValues);
  void WriteDirectList(const ZYLListValZYLUnicodeString& iValues);
  int ReadDirectList(ZYLRawCollint& oValues);
  int ReadDirectList(ZYLRawColldouble& oValues);
  int ReadDirectList(ZYLListValZYLUnicodeString& oValues);
  // Formula record of a relative reference: its class name when
  // iWithClassName (a reference record writes none after its 127), the
  // steps up and the two paths.
  void WriteFormula(ZYLSpecRelative* iFormula, int iWithClassName);
  // A new relative (counted for the caller) for the class names
  // "ZYLSpecRelative" and "ZYLSpecReferenceFormula"; any other class: null
  // (no formula class is known here; its bytes are passed over).
  ZYLSpecRelative* ReadFormula(const ZYLUnicodeString& iClassName);

  // Feature records (see ZYLSpecFeatureRecords.h).
  // The kind byte of an instance record: 2 literal + 3 compact + 4
  // operation + 5 user feature + 6 composite.
  static int InstanceKind(ZYLSpecObject* iObject);
  // Kind byte and feature record, then the supplement of a literal (2) or
  // an operation (4; a composite's, 6, is empty); a compact feature (3) has
  // its own record. A sum of several kinds sets the code 22 and writes
  // nothing.
  void WriteSpecInstance(ZYLSpecObject* iObject);
  // The kind byte and the record that follows it, into oRecord (with the
  // supplement of a literal or an operation: ZYLSpecLiteralRecord and
  // ZYLSpecOperationRecord::ApplyTo give it to the feature made); 0 at the
  // end of the instance section (byte 222) or on failure (a kind byte of no
  // record: code 22).
  int ReadSpecInstance(ZYLSpecFeatureRecord& oRecord);
  void WriteSpecObject(ZYLSpecObject* iObject);
  int ReadSpecObject(ZYLSpecFeatureRecord& oRecord);
  // Relations record: startup, reference, father, automatic-naming owner
  // and the values pointing to other objects.
  void WriteSpecObjectRelations(ZYLSpecObject* iObject);
  // Reads it for the feature whose record iFeature holds (its values tell
  // the kinds of the pointing values).
  int ReadSpecObjectRelations(const ZYLSpecFeatureRecord& iFeature, ZYLSpecRelationsRecord& oRecord);
  // Supplements of literals, operations and composites (a composite's is
  // empty: its composition properties are not stored).
  void WriteSpecLiteral(const ZYLSpecLiteralRecord& iLiteral);
  int ReadSpecLiteral(ZYLSpecLiteralRecord& oLiteral);
  void WriteSpecOperation(const ZYLSpecOperationRecord& iOperation);
  int ReadSpecOperation(ZYLSpecOperationRecord& oOperation);
  void WriteSpecComposite() {}
  int ReadSpecComposite() { return Failed() ? 0 : 1; }

  // Type records: the type's name and code; its relations (supertype name
  // and typed attribute values, then 254); one typed value. The reader of a
  // value asks iKindOf for the kind of its type name (-1: unknown, which
  // fails the pass with code 34 when a value follows: its bytes cannot be
  // followed).
  void WriteSpecType(const ZYLSpecTypeRecord& iType);
  int ReadSpecType(ZYLSpecTypeRecord& oType);
  void WriteSpecTypeRelations(const ZYLSpecTypeRelationsRecord& iType);
  int ReadSpecTypeRelations(ZYLSpecTypeRelationsRecord& oType,
                            const std::function<int(const ZYLUnicodeString&)>& iKindOf);
  void WriteSpecValue(const ZYLSpecTypeValueRecord& iValue);
  int ReadSpecValue(ZYLSpecTypeValueRecord& oValue, const std::function<int(const ZYLUnicodeString&)>& iKindOf);

  // The startup table of the pass (startups and references written or read
  // so far) and, for each entry read, the document index of its reference.
  const std::vector<ZYLSpecRoot*>& GetStartUpTable() const { return _startups; }

  // Property records: the count (0 for an object without ZYLIProperty)
  // and each property's name and value, in the order the object gives
  // them.
  void WriteProperties(ZYLBaseUnknown* iObject);
  // Defines on the object (through its ZYLIProperty) every property read;
  // an object without that interface has its properties read and dropped.
  int ReadProperties(ZYLBaseUnknown* iObject);
  // A property value: its kind, then an integer (kinds 2-5, 7), a real (6),
  // a string (11; a Unicode string, 14, is written as 11 so that its text
  // comes back), a block (13), nothing for other kinds (read back empty).
  void WriteAny(const CORBAAny& iValue);
  int ReadAny(CORBAAny& oValue);

  // Sizes of the pass's tables (strings written or read, identifier words).
  size_t GetStringCount() const;
  size_t GetUuidTableSize(int iTable) const { return _words[iTable]._values.size(); }

  // The whole container (ZYLSpecStreamContainer.cpp): header, instance
  // records, 222, relations, properties, the types of its factory and 254.
  // WriteAll answers a new area (bytes allocated with new[], the area with
  // new: ZYLFreeStreamArea) or null when the pass failed (code kept).
  // ReadAll makes the container's features from the area: 0, or the code of
  // the pass (2 wrong magic, 20 no area); an unsupported version records
  // "ERR_0031" on the session and raises ZYLSpecInternalError 0x20003. On
  // a failure the container keeps no feature read.
  ZYLStreamArea* WriteAll();
  int ReadAll(const ZYLStreamArea* iArea);
  void WriteHeader();
  // 0, 2 for a wrong magic, 30 for a short header; the version read stays.
  int ReadHeader();
  // A write pass in the other byte order (what a host of that order
  // writes), for the readers' tests.
  void SetWriteOtherOrder(int iOn) { _otherOrder = iOn ? 1 : 0; }
  // The version a write pass writes: STREAMVERSION when it is 6, 7 or 8,
  // else 8 (another value is traced).
  static int VersionToWrite();

  // The channel "SPECSTREAM".
  static ZYLTrace& Tracer();
  // The local type hierarchy of a feature read whose startup is a link
  // placeholder: without a value of its local-types attribute the feature
  // takes its reference's class; with a list of class names (its own class
  // first), the chain of those classes is made from the last name to the
  // first, each under the one before (the first under the feature's
  // compiled class), and the feature takes the class of the first name. An
  // existing class of such a name is taken as it is, never re-based, and
  // only when it is a type made at run time of the feature's family. 0, 22
  // when the value is no list of strings, 36 for a name refused or a chain
  // longer than a bound. Nothing is done without the attribute.
  static int BuildLocalTypes(ZYLSpecObject* iFeature);

  // Compact feature records (instance kind 3) and their relations records
  // (ZYLSpecStreamEarly.cpp). The reader answers the feature read (one
  // reference for the caller, numbered in the pass's container when it
  // has one), or null with the pass's code set; nothing half-read is left
  // in the container.
  void WriteSpecEarly(ZYLEarlySpecAttr* iFeature);
  ZYLEarlySpecAttr* ReadSpecEarly();
  void WriteSpecEarlyRelations(ZYLEarlySpecAttr* iFeature);
  int ReadSpecEarlyRelations(ZYLEarlySpecAttr* iFeature);

 private:
  // One table of identifier words: the words by position (1-based) and
  // their positions.
  struct WordTable {
    std::vector<int32_t> _values;
    std::unordered_map<int32_t, int32_t> _positions;
    // The word's position before this call (0 when absent; appended then).
    int32_t Enter(int32_t iWord);
  };
  static void SplitWords(const ZYLSpecUuidBytes& iUuid, uint32_t oWords[4]);
  void EnterWords(const uint32_t iWords[4], int32_t oPositions[3]);
  void ResetTables();

  std::unique_ptr<ZYLSpecStream> _buffer;
  int _version = -1;
  int _error = 0;
  std::unordered_map<std::string, int32_t> _writtenStrings;
  std::vector<ZYLUnicodeString> _readStrings;
  WordTable _words[3];  // first words, second words, hours
  std::vector<uint8_t> _binary;
  // Appends to the startup table (entries that came as names are null).
  void AppendStartUp(ZYLSpecRoot* iStartUp, int32_t iIndex);
  // The position of a startup in the table, 0 when absent.
  int32_t StartUpPosition(ZYLSpecRoot* iStartUp) const;

  ZYLFeatContainer* _container = nullptr;
  std::vector<ZYLSpecObject*> _objects;
  std::vector<ZYLSpecRoot*> _startups;
  std::vector<int32_t> _startupIndexes;
  std::vector<_SEQUENCE_octet> _startupNames;
  // The kind of the last value record read (its information block).
  int _lastValueKind = 0;
  // On reading: the feature record of a feature read (older relations
  // look at the values of the features they point to).
  std::function<const ZYLSpecFeatureRecord*(ZYLSpecObject*)> _recordOf;
  int _otherOrder = 0;

 public:
  int GetLastValueKind() const { return _lastValueKind; }
  void SetRecordFinder(std::function<const ZYLSpecFeatureRecord*(ZYLSpecObject*)> iFinder) {
    _recordOf = std::move(iFinder);
  }
};

#endif
