/*
 * Turns typed property values into display text and gathers matching objects from the editor's
 * selection. The two functions share no state and can be called in any order. One branches on the
 * value's kind, the other asks each selected member for a named interface or class.
 */
#include "ZYLAECBConverter.h"

#include "ZYLApplicationFrame.h"
#include "ZYLPathElement.h"

#include <cstdio>
#include <string>

HRESULT ZYLAECBConverter::ConvertCORBAAnyToUString(const CORBAAny& iValue, const ZYLUnicodeString&,
                                                   const ZYLUnicodeString& iUnit, ZYLUnicodeString& oText) {
  // Cleared before the switch, so a kind that is refused leaves an empty text rather than the
  // caller's old one.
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
      // Six significant digits: 12.5 gives "12.5", while 1234567.0 gives "1.23457e+06".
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

ZYLListValZYLBaseUnknown_var* ZYLAECBConverter::GetObjectsInCSO(const char* iClassName) {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  if (!editor || !editor->GetCSO() || !iClassName) return nullptr;
  // Made before the loop, so a selection without a match answers an empty list, not null.
  auto* objects = new ZYLListValZYLBaseUnknown_var();
  for (ZYLBaseUnknown* member : editor->GetCSO()->GetMembers()) {
    if (!member) continue;
    ZYLBaseUnknown_var found;
    if (auto* path = dynamic_cast<ZYLPathElement*>(member)) {
      found = ZYLBaseUnknown_var(path->SearchObject(iClassName, 1), ZYLAdopt);
    } else {
      // The interface is tried first, then the class name, where the member itself is the answer.
      void* answer = nullptr;
      if (SUCCEEDED(member->QueryInterface(iClassName, &answer)) && answer)
        found = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(answer), ZYLAdopt);
      else if (member->IsAKindOf(iClassName))
        found = ZYLBaseUnknown_var(member);
    }
    if (found) objects->Append(found);
  }
  return objects;
}
