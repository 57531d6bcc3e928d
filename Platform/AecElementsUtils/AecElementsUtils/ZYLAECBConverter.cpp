/*
 * Renders a property value as text by switching on its type code: a supported kind is extracted
 * into a matching C++ type, formatted, and followed by the unit if there is one.
 */
#include "ZYLAECBConverter.h"

#include <cstdio>
#include <string>

HRESULT ZYLAECBConverter::ConvertCORBAAnyToUString(const CORBAAny& iValue, const ZYLUnicodeString&,
                                                   const ZYLUnicodeString& iUnit, ZYLUnicodeString& oText) {
  // Cleared first, so the E_INVALIDARG path leaves no earlier text behind.
  oText = ZYLUnicodeString();
  std::string text;
  switch (iValue.type()) {
    case CORBAAny::tk_string:
    case CORBAAny::tk_unicode: {
      ZYLUnicodeString value;
      iValue >> value;
      text = value.Std();
      break;
    }
    case CORBAAny::tk_short:
    case CORBAAny::tk_long: {
      int32_t value = 0;
      iValue >> value;
      text = std::to_string(value);
      break;
    }
    // Kept apart from the signed kinds: 4000000000 fits uint32_t but not int32_t.
    case CORBAAny::tk_ushort:
    case CORBAAny::tk_ulong: {
      uint32_t value = 0;
      iValue >> value;
      text = std::to_string(value);
      break;
    }
    case CORBAAny::tk_double: {
      double value = 0.0;
      iValue >> value;
      char buffer[64];
      // 1234567.0 gives "1.23457e+06", and with the unit mm the result is "1.23457e+06 mm".
      std::snprintf(buffer, sizeof buffer, "%g", value);
      text = buffer;
      break;
    }
    default:
      return E_INVALIDARG;
  }
  if (!iUnit.Std().empty()) text += " " + iUnit.Std();
  oText = ZYLUnicodeString(text.c_str());
  return S_OK;
}
