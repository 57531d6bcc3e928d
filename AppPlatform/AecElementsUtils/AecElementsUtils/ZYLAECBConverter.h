// Turns property values of plant elements into text, and lists the objects
// of the current selection. Stateless; failures are answered as E_INVALIDARG
// with an empty text, or a null list, never raised.
#ifndef ZYLAECBConverter_h
#define ZYLAECBConverter_h

#include "CORBAAny.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

class ZYLAECBConverter {
 public:
  // Texts and numbers: the text itself, an integer in decimal, a double
  // with up to 6 significant digits ("%g"); a non-empty unit follows after
  // one blank (the magnitude only says what the unit measures). S_OK, or
  // E_INVALIDARG for a value of another kind.
  static HRESULT ConvertCORBAAnyToUString(const CORBAAny& iValue, const ZYLUnicodeString& iMagnitude,
                                          const ZYLUnicodeString& iUnit, ZYLUnicodeString& oText);
  // The members of the current editor's selection (CSO) that answer the
  // interface or class named iClassName, in selection order: a path member
  // gives its element nearest the leaf that does. A new list the caller
  // deletes; null without a current editor or name.
  static ZYLListValZYLBaseUnknown_var* GetObjectsInCSO(const char* iClassName);
};

#endif
