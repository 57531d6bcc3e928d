// libFuzzer target of the rebuilding of OLE insertion symbols from binary
// names read from documents: the input is taken as a whole name, and as the
// storage bytes of a well-formed "ZYLWin" name. A name that rebuilds gives a
// symbol, removed at once.
#include <cstdint>

#include "ZYLBinaryNames.h"
#include "ZYLNameServices.h"
#include "ZYLOleInsertionSymbol.h"

namespace {
void Rebuild(const _SEQUENCE_octet& iName) {
  if (ZYLOleInsertionSymbol* symbol = ZYLOleInsertionSymbol::create(iName)) {
    symbol->remove(0);
    symbol->Release();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  // An exact-size copy, so that a read past the end is seen.
  const _SEQUENCE_octet input(static_cast<uint32_t>(size), data);
  Rebuild(input);
  static const _SEQUENCE_octet identifier = UnicodeToSequence(ZYLUnicodeString("Undef"));
  static const _SEQUENCE_octet locator = UnicodeToSequence(ZYLUnicodeString("ZYLWin"));
  static const _SEQUENCE_octet document = UnicodeToSequence(ZYLUnicodeString("ZYLUnloadable"));
  Rebuild(ZYLAssembleName_B(identifier, _SEQUENCE_octet(), locator,
                            ZYLAssembleHint_B(document, _SEQUENCE_octet(), input, _SEQUENCE_octet())));
  return 0;
}
