/*
 * Builds, reads and cuts the byte sequences that name elements, and keeps one count for the
 * process of how deep their resolution is nested.
 */
#include "ZYLMOBinaryNames.h"

#include "ZYLBaseUnknown.h"
#include "ZYLTrace.h"

namespace {
int gNameDepth = 0;
constexpr int kBitsPerByte = 8;
constexpr uint32_t kNumberBytes = 4;
constexpr int kLinkTraceBuffer = 1024;
}  // namespace

uint32_t ZYLMOReadNumber(const _SEQUENCE_octet& iName, uint32_t iOffset) {
  uint32_t value = 0;
  // Bytes 44, 1, 0, 0 give 44 + 1 * 256 = 300.
  for (uint32_t i = 0; i < kNumberBytes; ++i) value |= static_cast<uint32_t>(iName[iOffset + i]) << (kBitsPerByte * i);
  return value;
}

_SEQUENCE_octet ZYLMONumberName(int32_t iNumber) {
  _SEQUENCE_octet name(ZYLMONumberNameLength);
  name.length(ZYLMONumberNameLength);
  name[0] = ZYLMONameKindNumber;
  // The unsigned copy makes the shifts well defined for negative numbers: -1 is written as four
  // bytes of 255.
  const auto value = static_cast<uint32_t>(iNumber);
  for (uint32_t i = 0; i < kNumberBytes; ++i) name[1 + i] = static_cast<uint8_t>(value >> (kBitsPerByte * i));
  return name;
}

_SEQUENCE_octet ZYLMONameRest(const _SEQUENCE_octet& iName, uint32_t iOffset) {
  // Testing first keeps the subtraction below from wrapping when the offset lies past the end.
  if (iOffset >= iName.length()) return {};
  return _SEQUENCE_octet(iName.length() - iOffset, iName.buffer() + iOffset);
}

ZYLMONameDepth::ZYLMONameDepth() { ++gNameDepth; }
ZYLMONameDepth::~ZYLMONameDepth() { --gNameDepth; }
// The level asking is already counted, so the 256th is allowed and the 257th is not.
bool ZYLMONameDepth::Allowed() const { return gNameDepth <= ZYLMOMaxNameDepth; }

ZYLBaseUnknown* ZYLMOQueryByName(ZYLBaseUnknown* iObject, const char* iInterfaceName) {
  void* out = nullptr;
  if (!iObject || !iInterfaceName || FAILED(iObject->QueryInterface(iInterfaceName, &out))) return nullptr;
  return static_cast<ZYLBaseUnknown*>(out);
}

void ZYLMOOpenLinkTrace() {
  static const bool opened = [] {
    int* onOff = nullptr;
    traopen("OMLNKDebug", 0, &onOff, "STDOUT", kLinkTraceBuffer, "Trace propres aux liens symboliques");
    return true;
  }();
  (void)opened;
}
