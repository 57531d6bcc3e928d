// The binary names of elements of the entity-model database, as their
// linkable view builds them and the naming contexts and the "ZYLMO" locator
// read them (a byte sequence, byte 0 the kind):
//
//   kind 1: 4 bytes, the element's coded number in its naming context, least
//           significant byte first; optionally followed by the name of an
//           element relative to the one designated (5 bytes at least);
//   kind 3: 16 bytes, the element's universal identifier (17 bytes);
//   kind 5: 4 bytes, a length n (least significant byte first), n bytes of a
//           text naming a late type, then the name of an element relative to
//           the late naming (a name with nothing after the text names none).
//
// Names come from files: every length is checked against the name before a
// byte is read. The resolution of a name through nested naming contexts is
// bounded (ZYLMOMaxNameDepth levels): a name that nests deeper names
// nothing.
#ifndef ZYLMOBinaryNames_h
#define ZYLMOBinaryNames_h

#include "ZYLSequence.h"

#include <cstdint>

inline constexpr uint8_t ZYLMONameKindNumber = 1;
inline constexpr uint8_t ZYLMONameKindUuid = 3;
inline constexpr uint8_t ZYLMONameKindLate = 5;
// Kind byte and 4-byte number (kinds 1 and 5).
inline constexpr uint32_t ZYLMONumberNameLength = 5;
inline constexpr uint32_t ZYLMOUuidLength = 16;
inline constexpr uint32_t ZYLMOUuidNameLength = 1 + ZYLMOUuidLength;
// Nested resolutions of one name at most.
inline constexpr int ZYLMOMaxNameDepth = 256;

// The locator type of elements of the entity-model database.
inline constexpr char ZYLMOLocatorType[] = "ZYLMO";
inline constexpr uint32_t ZYLMOLocatorTypeLength = 5;

// The 4-byte number at iOffset, least significant byte first; the caller
// has checked that the 4 bytes are in the name.
uint32_t ZYLMOReadNumber(const _SEQUENCE_octet& iName, uint32_t iOffset);
// A name of kind 1 for the number (5 bytes).
_SEQUENCE_octet ZYLMONumberName(int32_t iNumber);
// The bytes of the name from iOffset on (empty past its end).
_SEQUENCE_octet ZYLMONameRest(const _SEQUENCE_octet& iName, uint32_t iOffset);

// One level of the resolution of a name, for as long as it lives; Allowed
// is false once the levels open exceed ZYLMOMaxNameDepth.
class ZYLMONameDepth {
 public:
  ZYLMONameDepth();
  ~ZYLMONameDepth();
  ZYLMONameDepth(const ZYLMONameDepth&) = delete;
  ZYLMONameDepth& operator=(const ZYLMONameDepth&) = delete;
  bool Allowed() const;
};

// The object queried by the interface name (counted), or null for a null
// object or name, or an object that does not answer it.
class ZYLBaseUnknown;
ZYLBaseUnknown* ZYLMOQueryByName(ZYLBaseUnknown* iObject, const char* iInterfaceName);

// Opens the links' trace channel "OMLNKDebug" once per process.
void ZYLMOOpenLinkTrace();

#endif
