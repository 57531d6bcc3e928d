/*
 * Turns the parts of a binary name into an insertion symbol and hands it out under the interface
 * asked for. Seek accepts its own locator type only; Compare judges by the hints alone.
 */
#include "ZYLWinLocator.h"

#include "ZYLBinaryNames.h"
#include "ZYLOleInsertionSymbol.h"

#include <algorithm>
#include <cstring>

ZYLImplementClass(ZYLWinLocator, ZYLExtensionAdapter, ZYLDataExtension, "ZYLWin", "ObjectModelerBase");
ZYLBindInterface(ZYLILocate, ZYLWinLocator);

namespace {
constexpr char kWinLocatorLocatorType[] = "ZYLWin";
// The terminating null is not counted, since the type is compared as bare bytes: 7 - 1 = 6.
constexpr uint32_t kLocatorTypeBytes = sizeof kWinLocatorLocatorType - 1;

}  // namespace

ZYLWinLocator::ZYLWinLocator() = default;
ZYLWinLocator::~ZYLWinLocator() = default;

ZYLUnicodeString ZYLWinLocator::Description() { return kWinLocatorLocatorType; }

ZYLBaseUnknown* ZYLWinLocator::Seek(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iLocatorType,
                                    const _SEQUENCE_octet& iHint, ZYLDocument*, ZYLIBindParameters*,
                                    const char* iInterfaceName) {
  // The length is tested first, so memcmp reads no further than the sequence goes.
  if (iLocatorType.length() != kLocatorTypeBytes ||
      std::memcmp(iLocatorType.buffer(), kWinLocatorLocatorType, kLocatorTypeBytes) != 0 || !iInterfaceName)
    return nullptr;
  const _SEQUENCE_octet name = ZYLAssembleName_B(iIdentifier, _SEQUENCE_octet(), iLocatorType, iHint);
  ZYLOleInsertionSymbol* symbol = ZYLOleInsertionSymbol::create(name);
  if (!symbol) return nullptr;
  ZYLBaseUnknown* out = nullptr;
  if (FAILED(symbol->QueryInterface(iInterfaceName, reinterpret_cast<void**>(&out)))) out = nullptr;
  // The reference held here is dropped after a failed query too; on success the caller keeps the
  // one on the interface.
  symbol->Release();
  return out;
}

HRESULT ZYLWinLocator::Compare(const _SEQUENCE_octet&, const _SEQUENCE_octet&, const _SEQUENCE_octet& iHint1,
                               const _SEQUENCE_octet&, const _SEQUENCE_octet&, const _SEQUENCE_octet& iHint2,
                               ZYLIBindParameters*, unsigned char& oSame) {
  oSame = 0;
  if (!(iHint1 == iHint2)) return E_FAIL;
  oSame = 1;
  return S_OK;
}
