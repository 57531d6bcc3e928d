// The descriptive header of a previous-generation model, read from the
// model's entity, and the path of the model's file derived from it.
//
// Layout of the header (data block 16381 of the entity; every integer
// big-endian):
//   bytes 0-3          the number N of section entries (4-7 not read);
//   N entries of 16    from byte 8: section type, length A and start B in
//                      8-byte words, 4 bytes not read;
//   data area          from byte 8 + 16 N; a section fills the words B to
//                      B + A - 1: 16 bytes of section header, then records;
//   record             tag (4 characters), a byte not read, the kind, the
//                      value size m (16 bits), the value from byte 8; its
//                      length in words is ((m - 1) / 8) + 2 for kind '1',
//                      ((m * t - 1) / 8) + 3 otherwise (t: the 32-bit
//                      integer at the value's start).
// The described section is the last one of type 20, else the first of type
// 15. The ten tags read and the widths kept: "TYPE" 4, "TITL" 80, "DSNA" 44,
// "FILE", "IDEN", "COID", "COMP", "ENV ", "CONX" 8, "TAB " 18.
//
// Every count, offset and length comes from the file and is bounded by the
// block: a table of entries that passes the block gives no section, a
// section is cut at the block's end, a record that passes its section is
// the last one read, a length below one word ends the walk, and a value is
// copied only as far as its size m, its record and the field's width allow
// (shorter values leave the field's blanks).
//
// Lifetime: the entity is not held; it must outlive the object's reads.
// Failures: none is reported; a missing or damaged header reads as blank
// fields and an empty path.
#ifndef ZYLMda_h
#define ZYLMda_h

#include "ZYLBaseUnknown.h"
#include "ZYLUnicodeString.h"

#include <cstdint>

class ZYLMOEntity;

// The header's fields, each filled with blanks where its tag is absent and
// ended by a zero character.
struct MDA {
  char type[5];
  char title[81];
  char dsname[45];
  char file[9];
  char iden[9];
  char coid[9];
  char comp[9];
  char env[9];
  char table[19];
  char connection[9];
};

class ZYLMda : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  explicit ZYLMda(ZYLMOEntity* iEntity = nullptr);
  ZYLMda(const ZYLMda& iOther);
  ZYLMda& operator=(const ZYLMda& iOther);
  ~ZYLMda() override;

  // Reads the header, keeps the values found in this object's fields, and
  // answers them all (blanks where a tag is absent).
  MDA GetAttributes();
  // The value of the tag (four characters) in a new text of
  // ZYLMdaSpecialSize bytes (delete[] by the caller): blanks, the value of
  // the last record of that tag, and a zero character at the tag's width
  // (4 "TYPE", 80 "TITL", 44 "DSNA", 18 "TAB ", 8 the others).
  char* GetSpecialAttribute(const char* iTag);
  // The path of the model's file ("<data set>/<name>.model" or ".session"),
  // a document path found for it, or an empty text for a model that is no
  // file ("FILE", or "SPOL" with the IDEN word "MODSESMO").
  ZYLUnicodeString GetPath();
  // Fills oValues (room for iCapacity doubles) from the last position
  // element (type 40, subtype 1) of the entity's element chain in the
  // current model; answers the number of doubles that element gave (0 when
  // none).
  int GetPosition(double* oValues, int iCapacity);

  // The kept fields (blanks until GetAttributes finds their tags).
  const MDA& Fields() const { return _fields; }
  int AttributesRead() const { return static_cast<int>(_attributesRead); }

 private:
  ZYLMOEntity* _entity;
  MDA _fields;
  int32_t _attributesRead = 0;
};

// Size of the texts answered by GetSpecialAttribute.
inline constexpr int ZYLMdaSpecialSize = 81;
// The header's data block.
inline constexpr int ZYLMdaHeaderBlock = 16381;
// Section types: the described section is the last of the first type, else
// the first of the second.
inline constexpr uint32_t ZYLMdaSectionPreferred = 20;
inline constexpr uint32_t ZYLMdaSectionFallback = 15;

#endif
