/*
 * Keeps one typed value that is written, read, shown, retyped and released through calls that
 * answer a status. The kind, taken from the type descriptor at creation and again in CastTo,
 * decides the storage: a number or byte in a union slot, a text beside it, or a counted object
 * pointer in the slot. Writes check the kind, store, then mark the value valuated; reads test that
 * mark first and convert between native types. Kind and mark together tell whether the slot holds
 * a reference to release, so both must still describe the old content when ReleaseHeld runs.
 */
#include "ZYLSpecValue.h"

#include "ZYLIAny.h"
#include "ZYLSpecAnyRules.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIDomain.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLITypeDescriptor.h"
#include "ZYLSpecType.h"
#include "ZYLSpecValRoot.h"

#include <cmath>
#include <cstdio>
#include <limits>

ZYLImplementClassNoCreate(ZYLSpecValue, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "FeatureModeler");
ZYLBindInterface(ZYLIAny, ZYLSpecValue);
ZYLBindInterface(ZYLITypeDescriptor, ZYLSpecValue);
ZYLBindInterface(ZYLIAlias, ZYLSpecValue);
ZYLBindInterface(LifeCycleObject, ZYLSpecValue);

namespace {

// A real truncated to a 32-bit integer; false for NaN and values outside.
bool Truncated(double iValue, int& oValue) {
  long value = 0;
  if (!ZYLSpecAnyRules::Truncate(iValue, value)) return false;
  oValue = static_cast<int>(value);
  return true;
}

bool FitsInt(long iValue) {
  // Matters where long is wider than int: there 2147483648 is refused instead of wrapping in the
  // cast that follows.
  return iValue >= std::numeric_limits<int>::min() && iValue <= std::numeric_limits<int>::max();
}

bool IsBooleanByte(long iValue) { return iValue == 0 || iValue == 1; }

}  // namespace

// ---------------------------------------------------------------------------
// Creation.
// ---------------------------------------------------------------------------

ZYLSpecValue* ZYLSpecValue::Create(int iKind, ZYLIDomain* iDomain) {
  ZYLITypeDescriptor_var type(ZYLSpecType::GetBasicType(iKind));
  // This test also ends the recursion between the two overloads: a null type goes to
  // Create(tk_any), which stops here if no descriptor comes back instead of passing null on again.
  if (!type) return nullptr;
  return Create(type.Get(), iDomain);
}

ZYLSpecValue* ZYLSpecValue::Create(ZYLITypeDescriptor* iType, ZYLIDomain* iDomain) {
  if (!iType) return Create(tk_any, iDomain);
  return new ZYLSpecValue(iType, iDomain);
}

ZYLSpecValue::ZYLSpecValue(ZYLITypeDescriptor* iType, ZYLIDomain* iDomain) : _domain(iDomain), _type(iType) {
  if (_domain) _domain->AddRef();
  // Needs a non-null type, which Create guarantees. The constructor takes its own references on
  // domain and type, and the destructor gives them back.
  _type->AddRef();
  int kind = tk_any;
  _kind = SUCCEEDED(_type->GetTypeCode(kind)) ? kind : tk_any;
}

ZYLSpecValue::~ZYLSpecValue() {
  if (_domain) _domain->Release();
  // After remove the content is already unset, so there is nothing left to release.
  if (!_removed) ReleaseHeld();
  if (_type) _type->Release();
}

int ZYLSpecValue::IsScalarKind(int iKind) {
  return iKind == tk_real || iKind == tk_boolean || iKind == tk_octet || iKind == tk_string ||
         iKind == tk_integer;
}

// Outside a valuated object kind the slot holds number bytes or nothing, and reading them as a
// pointer would crash, hence the first test. The slot is cleared before Release so that a call
// coming back here finds no pointer to release twice. The valuated mark is left to the caller.
void ZYLSpecValue::ReleaseHeld() {
  if (!_valuated || IsScalarKind(_kind)) return;
  ZYLIAny* held = _slot._object;
  _slot._object = nullptr;
  if (held) held->Release();
}

// ---------------------------------------------------------------------------
// ZYLIAny: writes.
// ---------------------------------------------------------------------------

HRESULT ZYLSpecValue::Set(ZYLIAny* iValue) {
  // Null is a legal content for object kinds: the value becomes valuated and holds no object.
  // Scalar kinds have no such state and refuse it. Type and domain are not asked in this case.
  if (!iValue) {
    if (IsScalarKind(_kind)) return E_FAIL;
    ReleaseHeld();
    _slot._object = nullptr;
    _valuated = 1;
    return S_OK;
  }
  ZYLITypeDescriptor_var described(iValue);
  if (!described) return E_FAIL;
  // Either answer is enough: being of the value's type, or being castable to it. The type and
  // domain checks come before any change, so a refusal leaves the old content in place.
  if (FAILED(described->IsOfType(_type)) && FAILED(described->IsCastable(_type))) return E_FAIL;
  if (_domain && !_domain->Contains(ZYLBaseUnknown_var(iValue))) return E_FAIL;
  // Scalars are copied out of the source in the native type of this value's kind and stored by the
  // matching overload, which sets the valuated mark. A failed read is returned as it came, with
  // the old content kept.
  switch (_kind) {
    case tk_real: {
      double value = 0.0;
      const HRESULT read = iValue->Get(value);
      return FAILED(read) ? read : Set(value);
    }
    case tk_boolean:
    case tk_octet: {
      unsigned char value = 0;
      const HRESULT read = iValue->Get(value);
      return FAILED(read) ? read : Set(value);
    }
    case tk_string: {
      ZYLUnicodeString value;
      const HRESULT read = iValue->Get(value);
      return FAILED(read) ? read : Set(value);
    }
    case tk_integer: {
      long value = 0;
      const HRESULT read = iValue->Get(value);
      return FAILED(read) ? read : Set(value);
    }
    default:
      iValue->AddRef();  // before the old one goes: it may be the same
      ReleaseHeld();
      _slot._object = iValue;
      _valuated = 1;
      return S_OK;
  }
}

HRESULT ZYLSpecValue::Set(const ZYLUnicodeString& iValue) {
  if (_kind != tk_string) return E_FAIL;
  _string = iValue;
  _valuated = 1;
  return S_OK;
}

// A boolean takes exactly 0.0 or 1.0, so 0.5 and NaN are refused. An integer takes the truncated
// value if it fits 32 bits. Octet, string and object kinds refuse a real.
HRESULT ZYLSpecValue::Set(double iValue) {
  switch (_kind) {
    case tk_real: _slot._real = iValue; break;
    case tk_boolean:
      if (iValue != 0.0 && iValue != 1.0) return E_FAIL;
      _slot._byte = iValue == 1.0 ? 1 : 0;
      break;
    case tk_integer:
      if (!Truncated(iValue, _slot._integer)) return E_FAIL;
      break;
    default: return E_FAIL;
  }
  _valuated = 1;
  return S_OK;
}

HRESULT ZYLSpecValue::Set(float iValue) { return Set(static_cast<double>(iValue)); }

// An octet takes the full range 0 to 255, a boolean just 0 and 1; other kinds refuse a byte.
HRESULT ZYLSpecValue::Set(unsigned char iValue) {
  if (_kind == tk_boolean && !IsBooleanByte(iValue)) return E_FAIL;
  if (_kind != tk_boolean && _kind != tk_octet) return E_FAIL;
  _slot._byte = iValue;
  _valuated = 1;
  return S_OK;
}

HRESULT ZYLSpecValue::Set(long iValue) {
  switch (_kind) {
    case tk_real: _slot._real = static_cast<double>(iValue); break;
    case tk_boolean:
      if (!IsBooleanByte(iValue)) return E_FAIL;
      _slot._byte = static_cast<unsigned char>(iValue);
      break;
    case tk_integer:
      if (!FitsInt(iValue)) return E_FAIL;
      _slot._integer = static_cast<int>(iValue);
      break;
    case tk_octet:
    case tk_string: return E_FAIL;
    default:
      // For object kinds the number 0 stands for the null object, with the same effect as Set of a
      // null ZYLIAny; another number has no meaning there.
      if (iValue != 0) return E_FAIL;
      ReleaseHeld();
      _slot._object = nullptr;
      break;
  }
  _valuated = 1;
  return S_OK;
}

HRESULT ZYLSpecValue::Set(int iValue) { return Set(static_cast<long>(iValue)); }
HRESULT ZYLSpecValue::Set(short iValue) { return Set(static_cast<long>(iValue)); }

// ---------------------------------------------------------------------------
// ZYLIAny: reads.
// ---------------------------------------------------------------------------

HRESULT ZYLSpecValue::Get(ZYLIAny*& ioValue) {
  if (!_valuated) return E_FAIL;
  // The argument chooses the mode. A non-null object receives the content through its own Set, so
  // its type rules decide the status. A null pointer asks for the held object itself, handed out
  // with a reference the caller must release; that fails for scalars, which hold no object. A held
  // null gives S_OK with a null pointer.
  if (ioValue) {
    switch (_kind) {
      case tk_real: return ioValue->Set(_slot._real);
      case tk_boolean:
      case tk_octet: return ioValue->Set(_slot._byte);
      case tk_string: return ioValue->Set(_string);
      case tk_integer: return ioValue->Set(static_cast<long>(_slot._integer));
      default: return ioValue->Set(_slot._object);
    }
  }
  if (IsScalarKind(_kind)) return E_FAIL;
  ioValue = _slot._object;
  if (ioValue) ioValue->AddRef();
  return S_OK;
}

HRESULT ZYLSpecValue::Get(ZYLUnicodeString& oValue) {
  if (!_valuated || _kind != tk_string) return E_FAIL;
  oValue = _string;
  return S_OK;
}

// Integers and booleans widen to a real, so TRUE reads as 1.0; an octet does not read as a number
// here.
HRESULT ZYLSpecValue::Get(double& oValue) {
  if (!_valuated) return E_FAIL;
  switch (_kind) {
    case tk_real: oValue = _slot._real; return S_OK;
    case tk_boolean: oValue = _slot._byte ? 1.0 : 0.0; return S_OK;
    case tk_integer: oValue = _slot._integer; return S_OK;
    default: return E_FAIL;
  }
}

HRESULT ZYLSpecValue::Get(float& oValue) {
  double value = 0.0;
  const HRESULT read = Get(value);
  // The output is written on success alone, so a failed read leaves the caller's variable as it
  // was. Precision beyond a float is lost.
  if (SUCCEEDED(read)) oValue = static_cast<float>(value);
  return read;
}

HRESULT ZYLSpecValue::Get(unsigned char& oValue) {
  if (!_valuated || (_kind != tk_boolean && _kind != tk_octet)) return E_FAIL;
  oValue = _slot._byte;
  return S_OK;
}

HRESULT ZYLSpecValue::Get(long& oValue) {
  if (!_valuated) return E_FAIL;
  switch (_kind) {
    // Truncated limits the result to 32 bits even where long is wider, so a real of 1e10 fails.
    case tk_real: {
      int value = 0;
      if (!Truncated(_slot._real, value)) return E_FAIL;
      oValue = value;
      return S_OK;
    }
    case tk_boolean: oValue = _slot._byte; return S_OK;
    case tk_integer: oValue = _slot._integer; return S_OK;
    default: return E_FAIL;
  }
}

HRESULT ZYLSpecValue::Get(int& oValue) {
  long value = 0;
  const HRESULT read = Get(value);
  // The cast loses nothing, because Get(long) yields a byte or a value that came from an int.
  if (SUCCEEDED(read)) oValue = static_cast<int>(value);
  return read;
}

HRESULT ZYLSpecValue::Get(short& oValue) {
  long value = 0;
  const HRESULT read = Get(value);
  if (FAILED(read)) return read;
  // The stored int may be wider than a short: 40000 is refused, not wrapped to a negative number.
  if (value < std::numeric_limits<short>::min() || value > std::numeric_limits<short>::max()) return E_FAIL;
  oValue = static_cast<short>(value);
  return S_OK;
}

HRESULT ZYLSpecValue::UnSet() {
  if (!_valuated) return E_UNEXPECTED;
  // Must run while the valuated mark is still set, since ReleaseHeld does nothing without it. A
  // scalar's old bytes stay in the slot, but reads test the mark first.
  ReleaseHeld();
  _valuated = 0;
  return S_OK;
}

HRESULT ZYLSpecValue::IsValuated() { return _valuated ? S_OK : E_FAIL; }

// Examples: real 2.5 gives "2.500000", octet 255 gives "ff". Kind tk_any answers a fixed text
// without asking its object, while the other object kinds let the held object show itself and fail
// when it is null. On an unvaluated value the output is emptied.
HRESULT ZYLSpecValue::Show(ZYLUnicodeString& oText) {
  oText = ZYLUnicodeString();
  if (!_valuated) return E_FAIL;
  char text[64];
  switch (_kind) {
    case tk_real: std::snprintf(text, sizeof text, "%f", _slot._real); break;
    case tk_boolean: std::snprintf(text, sizeof text, "%s", _slot._byte ? "TRUE" : "FALSE"); break;
    case tk_octet: std::snprintf(text, sizeof text, "%x", _slot._byte); break;
    case tk_any: std::snprintf(text, sizeof text, "<ANY>"); break;
    case tk_string: oText = _string; return S_OK;
    case tk_integer: std::snprintf(text, sizeof text, "%d", _slot._integer); break;
    default: return _slot._object ? _slot._object->Show(oText) : E_FAIL;
  }
  oText = ZYLUnicodeString(text);
  return S_OK;
}

// ---------------------------------------------------------------------------
// ZYLITypeDescriptor.
// ---------------------------------------------------------------------------

template <class Call>
HRESULT ZYLSpecValue::AskType(Call iCall) {
  // The type is null once remove has run, so from then on the descriptor calls answer E_FAIL.
  // CastTo is refused then too, since it asks IsOfType and IsCastable first.
  return _type ? iCall(_type) : E_FAIL;
}

HRESULT ZYLSpecValue::GetType(ZYLUnicodeString& oName) {
  return AskType([&](ZYLITypeDescriptor* t) { return t->GetType(oName); });
}
// Asks the type afresh and passes on its failure, whereas GetKind gives the cached kind, which
// falls back to tk_any.
HRESULT ZYLSpecValue::GetTypeCode(int& oKind) {
  return AskType([&](ZYLITypeDescriptor* t) { return t->GetTypeCode(oKind); });
}
HRESULT ZYLSpecValue::GetSuperType(ZYLUnicodeString& oName) {
  return AskType([&](ZYLITypeDescriptor* t) { return t->GetSuperType(oName); });
}
HRESULT ZYLSpecValue::GetSuperType(ZYLITypeDescriptor*& oSuperType) {
  return AskType([&](ZYLITypeDescriptor* t) { return t->GetSuperType(oSuperType); });
}
HRESULT ZYLSpecValue::IsOfType(const ZYLUnicodeString& iName) {
  return AskType([&](ZYLITypeDescriptor* t) { return t->IsOfType(iName); });
}
HRESULT ZYLSpecValue::IsOfType(ZYLITypeDescriptor* iType) {
  return AskType([&](ZYLITypeDescriptor* t) { return t->IsOfType(iType); });
}
HRESULT ZYLSpecValue::IsCastable(const ZYLUnicodeString& iName) {
  return AskType([&](ZYLITypeDescriptor* t) { return t->IsCastable(iName); });
}
HRESULT ZYLSpecValue::IsCastable(ZYLITypeDescriptor* iType) {
  return AskType([&](ZYLITypeDescriptor* t) { return t->IsCastable(iType); });
}
HRESULT ZYLSpecValue::GetAssociateTypes(ZYLListValZYLUnicodeString*& oNames) {
  return AskType([&](ZYLITypeDescriptor* t) { return t->GetAssociateTypes(oNames); });
}
HRESULT ZYLSpecValue::GetTypeAttributes(ZYLListValZYLUnicodeString*& oNames, ZYLListValZYLUnicodeString*& oTypes) {
  return AskType([&](ZYLITypeDescriptor* t) { return t->GetTypeAttributes(oNames, oTypes); });
}

// Type and kind change before the content is handled, so E_FAIL can come back with the new type
// already in place. Just a refusal by the first test leaves the value untouched. An unvaluated
// value is merely retyped.
HRESULT ZYLSpecValue::CastTo(ZYLITypeDescriptor* iType) {
  if (!iType || (FAILED(IsOfType(iType)) && FAILED(IsCastable(iType)))) return E_FAIL;
  // The old kind must be saved now: it alone tells which member of the slot is live once _kind is
  // overwritten.
  const int oldKind = _kind;
  const bool heldObject = !IsScalarKind(oldKind);
  // Referenced before the old type is released, as both may be the same descriptor.
  iType->AddRef();
  ZYLIAny* held = heldObject && _valuated ? _slot._object : nullptr;
  if (_type) _type->Release();
  _type = iType;
  int kind = tk_any;
  _kind = SUCCEEDED(_type->GetTypeCode(kind)) ? kind : tk_any;
  if (!_valuated) return S_OK;
  if (heldObject) {
    HRESULT cast = S_OK;
    if (held) {
      ZYLITypeDescriptor_var described(held);
      // The held object is cast along with the value, and its status becomes the result. A held
      // null needs no cast and counts as success.
      cast = described ? described->CastTo(iType) : E_FAIL;
    }
    // A held object is no content of a scalar kind.
    if (IsScalarKind(_kind)) {
      // ReleaseHeld cannot be used here, because the kind is already scalar and it would return
      // without releasing. The pointer is cleared and the reference dropped by hand.
      _slot._object = nullptr;
      _valuated = 0;
      if (held) held->Release();
    }
    return cast;
  }
  return Convert(oldKind);
}

// The content of a scalar value for its new kind: reals truncate to
// integers, booleans and integers widen; what the new kind cannot hold
// leaves the value unvaluated with E_FAIL.
HRESULT ZYLSpecValue::Convert(int iOldKind) {
  if (iOldKind == _kind) return iOldKind == tk_octet || iOldKind == tk_string ? E_FAIL : S_OK;
  HRESULT result = E_FAIL;
  if (iOldKind == tk_real && _kind == tk_integer) {
    int value = 0;
    // The slot's members share storage, so the old member is read in full before the new one is
    // written. Without a conversion the bits of an integer 3 would be read as an unrelated real.
    if (Truncated(_slot._real, value)) {
      _slot._integer = value;
      result = S_OK;
    }
  } else if (iOldKind == tk_boolean && _kind == tk_integer) {
    _slot._integer = _slot._byte;
    result = S_OK;
  } else if (iOldKind == tk_boolean && _kind == tk_real) {
    _slot._real = _slot._byte;
    result = S_OK;
  } else if (iOldKind == tk_integer && _kind == tk_real) {
    _slot._real = _slot._integer;
    result = S_OK;
  }
  if (FAILED(result)) {
    // The old bits mean nothing under the new kind, so slot and text are emptied. Casting the
    // integer 1 to boolean ends here: kind boolean, unvaluated. For a new object kind the zeroed
    // slot also ensures no number is taken for a pointer.
    _slot = Slot{};
    _string = ZYLUnicodeString();
    _valuated = 0;
  }
  return result;
}

// ---------------------------------------------------------------------------
// Alias, life cycle, value.
// ---------------------------------------------------------------------------

void ZYLSpecValue::SetAlias(const ZYLUnicodeString& iName) {
  if (iName.IsEmpty()) return;
  _alias = iName;
  // Computed together with the alias so the two stay in step; until a name is given the key is 0.
  _hashKey = iName.ComputeHashKey();
}

void ZYLSpecValue::remove(int) {
  // Makes a second call harmless: the value's own reference is dropped once.
  if (_removed) return;
  if (_valuated) UnSet();
  if (_type) {
    ZYLITypeDescriptor* type = _type;
    // Cleared before the release, so a call arriving meanwhile finds no type instead of one going
    // away.
    _type = nullptr;
    type->Release();
  }
  // Set before Release, which may destroy the value; nothing may touch members after that call.
  _removed = 1;
  Release();
}

ZYLIAny* ZYLSpecValue::GetValue() {
  if (!_valuated) return nullptr;
  if (!IsScalarKind(_kind)) {
    // A valuated object kind that holds null gives null, just as an unvaluated value does;
    // IsValuated tells them apart.
    if (_slot._object) _slot._object->AddRef();
    return _slot._object;
  }
  void* answer = nullptr;
  if (FAILED(QueryInterface(IID_ZYLIAny, &answer))) return nullptr;
  return static_cast<ZYLIAny*>(answer);
}

ZYLIDomain* ZYLSpecValue::GetDomain() const {
  if (_domain) _domain->AddRef();
  return _domain;
}
