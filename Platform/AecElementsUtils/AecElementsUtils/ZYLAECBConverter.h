// Turns property values of plant elements into text. Stateless; failures
// are answered as E_INVALIDARG with an empty text, never raised.
#ifndef ZYLAECBConverter_h
#define ZYLAECBConverter_h

#include "CORBAAny.h"
#include "ZYLUnicodeString.h"

class ZYLAECBConverter {
 public:
  // Texts and numbers: the text itself, an integer in decimal, a double
  // with up to 6 significant digits ("%g"); a non-empty unit follows after
  // one blank (the magnitude only says what the unit measures). S_OK, or
  // E_INVALIDARG for a value of another kind.
  static HRESULT ConvertCORBAAnyToUString(const CORBAAny& iValue, const ZYLUnicodeString& iMagnitude,
                                          const ZYLUnicodeString& iUnit, ZYLUnicodeString& oText);
};

#endif
