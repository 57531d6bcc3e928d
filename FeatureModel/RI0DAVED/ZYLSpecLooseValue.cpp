/*
 * Conversions for a single scalar value held outside any feature. Setters and getters pass through
 * ZYLSpecAnyRules, which reads and writes the object through its private target methods. One flag
 * separates "no value yet" from a stored zero or empty text, and the getters test it before they
 * convert. The kind is fixed at creation, since Retype does nothing.
 */
#include "ZYLSpecLooseValue.h"

#include "ZYLMetaClass.h"
#include "ZYLSpecValRoot.h"

#include <cstdio>

ZYLImplementClass(ZYLSpecLooseValue, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "FeatureModeler");
ZYLBindInterface(ZYLIAny, ZYLSpecLooseValue);
ZYLBindInterface(ZYLITypeDescriptor, ZYLSpecLooseValue);

namespace {
// Create admits these same five kinds, so an object made through it has a name here; keep both
// switches in step when a kind is added.
const char* KindName(int iKind) {
  switch (iKind) {
    case tk_real:
      return "Real";
    case tk_boolean:
      return "Boolean";
    case tk_octet:
      return "Octet";
    case tk_string:
      return "String";
    case tk_integer:
      return "Integer";
    default:
      return "";
  }
}
}  // namespace

ZYLSpecLooseValue* ZYLSpecLooseValue::Create(int iKind) {
  switch (iKind) {
    case tk_real:
    case tk_boolean:
    case tk_octet:
    case tk_string:
    case tk_integer:
      return new ZYLSpecLooseValue(iKind);
    default:
      return nullptr;
  }
}

ZYLSpecLooseValue::~ZYLSpecLooseValue() = default;

HRESULT ZYLSpecLooseValue::Set(ZYLIAny* iValue) {
  ZYLITypeDescriptor_var type(iValue);
  int kind = 0;
  if (!type || FAILED(type->GetTypeCode(kind))) return E_FAIL;
  const HRESULT rc = ZYLSpecAnyRules::CopyScalar(iValue, kind, *this);
  // The rules' "not implemented" answer is folded into E_FAIL, so callers see a plain refusal for
  // a source kind that cannot be copied.
  return rc == E_NOTIMPL ? E_FAIL : rc;
}

HRESULT ZYLSpecLooseValue::Get(ZYLIAny*& ioValue) {
  if (!_set) return E_FAIL;
  if (!ioValue) {
    ZYLIAny_var self(this);
    ioValue = self.Get();
    // The local handler drops its reference on return; this extra one belongs to the caller.
    if (ioValue) ioValue->AddRef();
    return ioValue ? S_OK : E_FAIL;
  }
  ZYLIAny_var self(this);
  return ioValue->Set(self.Get());
}

HRESULT ZYLSpecLooseValue::Get(ZYLUnicodeString& oValue) {
  if (!_set) return E_FAIL;
  oValue = GetString();
  return S_OK;
}

HRESULT ZYLSpecLooseValue::Get(float& oValue) {
  double value = 0;
  const HRESULT hr = Get(value);
  if (SUCCEEDED(hr)) oValue = static_cast<float>(value);
  return hr;
}

HRESULT ZYLSpecLooseValue::UnSet() {
  if (!_set) return E_UNEXPECTED;
  // Just the flag falls: the stored fields keep their old contents, and a second call gives
  // E_UNEXPECTED.
  _set = 0;
  return S_OK;
}

HRESULT ZYLSpecLooseValue::Show(ZYLUnicodeString& oText) {
  oText = _set ? GetString() : ZYLUnicodeString("Unset");
  return S_OK;
}

ZYLUnicodeString ZYLSpecLooseValue::GetString() {
  char text[64] = {};
  switch (_kind) {
    case tk_string:
      return _string;
    case tk_real:
      // Six significant digits at most: 1234567.0 reads back as "1.23457e+06", so this text does
      // not round-trip a real.
      std::snprintf(text, sizeof text, "%g", _real);
      break;
    case tk_integer:
      std::snprintf(text, sizeof text, "%d", _integer);
      break;
    case tk_boolean:
      return ZYLUnicodeString(_octet ? "true" : "false");
    default:
      std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(_octet));
      break;
  }
  return ZYLUnicodeString(text);
}

HRESULT ZYLSpecLooseValue::GetType(ZYLUnicodeString& oType) {
  oType = ZYLUnicodeString(KindName(_kind));
  return S_OK;
}

HRESULT ZYLSpecLooseValue::IsOfType(const ZYLUnicodeString& iType) {
  if (iType.GetLengthInChar() == 0) return E_FAIL;
  if (iType == ZYLUnicodeString("Any") || iType == ZYLUnicodeString(KindName(_kind))) return S_OK;
  return E_FAIL;
}

HRESULT ZYLSpecLooseValue::IsOfType(ZYLITypeDescriptor* iType) {
  if (!iType) return E_UNEXPECTED;
  ZYLUnicodeString name;
  if (FAILED(iType->GetType(name))) return E_FAIL;
  return IsOfType(name);
}
