/*
 * Stores one tagged value behind an untyped pointer and copies, compares, extracts and frees it
 * according to its kind. An insertion lets go of the old value with ReleaseData while the old kind
 * still tells how to free it, and then stores the new one. Interfaces are reference counted
 * whatever the release flag says; the other kinds are freed only when the flag is 1. Extraction
 * checks the kind before it reads the pointer. The free operators at the end carry lists of
 * objects to and from sequences of interface values.
 */
#include "CORBAAny.h"

#include "ZYLObjectModelerTrace.h"

#include <cstdlib>
#include <cstring>

namespace {
// The text is passed as an argument, not as the format, so a percent sign in it would be printed
// as it stands.
void Trace(const char* iText) {
  if (OMBaseTrace()) traprint(OMBaseTrace_Desc, "%s", iText);
}

// The copy comes from new T, so ReleaseData has to delete it through the same T.
template <class T>
void* NewCopy(const void* iValue) {
  return new T(*static_cast<const T*>(iValue));
}

// Copies the value out when the kind is the wanted one or its partner of the same width, but
// returns 1 for the wanted kind only. A tk_ushort of 65535 read as int16_t sets oValue to -1 and
// returns 0. For a kind that is neither, or a null value, oValue is left untouched.
template <class T>
uint8_t ExtractPair(CORBAAny::TCKind iKind, const void* iValue, CORBAAny::TCKind iOwn, CORBAAny::TCKind iPair,
                    T& oValue) {
  if ((iKind != iOwn && iKind != iPair) || !iValue) return 0;
  std::memcpy(&oValue, iValue, sizeof(T));
  return iKind == iOwn ? 1 : 0;
}
}  // namespace

CORBAAny::CORBAAny() { Trace("\n> CORBAAny default constructor <\n"); }

// Ownership depends on the kind and the flag. An interface gets a reference of its own. With a
// flag other than 1 the pointer is only borrowed, and the caller must keep the data alive. With
// flag 1 a sequence is taken over and later deleted, so it must come from new, while any other
// kind is copied and the caller keeps the original.
CORBAAny::CORBAAny(TCKind iKind, void* iValue, uint8_t iRelease) : _kind(iKind), _release(iRelease) {
  Trace("\n> CORBAAny constructor with TCKind\n");
  if (iKind == tk_interface) {
    _value = CopyInterface(iValue);
    return;
  }
  if (iRelease != 1 || !iValue) {
    _value = iValue;
    return;
  }
  if (iKind == tk_sequence || iKind == tk_octets) {
    _value = iValue;  // adopted
    return;
  }
  StoreCopy(iKind, iValue);
  _release = 1;
}

// The member initializers have already set tk_null and a null value, so the ReleaseData inside the
// insertion finds nothing to free.
CORBAAny::CORBAAny(int16_t iValue) { *this << iValue; }
CORBAAny::CORBAAny(uint16_t iValue) { *this << iValue; }
CORBAAny::CORBAAny(int32_t iValue) { *this << iValue; }
CORBAAny::CORBAAny(uint32_t iValue) { *this << iValue; }
CORBAAny::CORBAAny(double iValue) { *this << iValue; }
CORBAAny::CORBAAny(const char* iValue) { *this << iValue; }
CORBAAny::CORBAAny(const ZYLUnicodeString& iValue) { *this << iValue; }
// The flag can stay 0, because ReleaseData goes by the kind alone for an interface.
CORBAAny::CORBAAny(ZYLBaseUnknown* iObject) : _kind(tk_interface), _value(CopyInterface(iObject)), _release(0) {}
CORBAAny::CORBAAny(const CORBAAny& iOther) { *this << iOther; }

CORBAAny& CORBAAny::operator=(const CORBAAny& iOther) {
  if (this != &iOther) *this << iOther;
  return *this;
}

CORBAAny::~CORBAAny() { ReleaseData(); }

// Neither frees the old value nor sets the release flag; the callers do both. In the cases listed
// iValue is dereferenced, so it must not be null. A kind without a case gets a null value.
void CORBAAny::StoreCopy(TCKind iKind, const void* iValue) {
  switch (iKind) {
    case tk_short: _value = NewCopy<int16_t>(iValue); break;
    case tk_ushort: _value = NewCopy<uint16_t>(iValue); break;
    case tk_long: _value = NewCopy<int32_t>(iValue); break;
    case tk_ulong: _value = NewCopy<uint32_t>(iValue); break;
    case tk_double: _value = NewCopy<double>(iValue); break;
    case tk_boolean:
    case tk_char:
    case tk_octet: _value = NewCopy<uint8_t>(iValue); break;
    case tk_string: _value = strdup(static_cast<const char*>(iValue)); break;
    case tk_sequence: _value = NewCopy<_SEQUENCE_CORBAAny>(iValue); break;
    case tk_octets: _value = NewCopy<_SEQUENCE_octet>(iValue); break;
    case tk_unicode: _value = NewCopy<ZYLUnicodeString>(iValue); break;
    default: _value = nullptr; break;
  }
  _kind = iKind;
}

// Leaves tk_null and a null value, so a second call does nothing. The release flag keeps its old
// value.
void CORBAAny::ReleaseData() {
  if (_kind == tk_interface) {
    if (_value) static_cast<ZYLBaseUnknown*>(_value)->Release();
  } else if (_release == 1 && _value) {
    // These cases mirror StoreCopy: a kind added there needs its matching delete here, and the
    // string needs free because it comes from strdup.
    switch (_kind) {
      case tk_short: delete static_cast<int16_t*>(_value); break;
      case tk_ushort: delete static_cast<uint16_t*>(_value); break;
      case tk_long: delete static_cast<int32_t*>(_value); break;
      case tk_ulong: delete static_cast<uint32_t*>(_value); break;
      case tk_double: delete static_cast<double*>(_value); break;
      case tk_boolean:
      case tk_char:
      case tk_octet: delete static_cast<uint8_t*>(_value); break;
      case tk_string: std::free(_value); break;
      case tk_sequence: delete static_cast<_SEQUENCE_CORBAAny*>(_value); break;
      case tk_octets: delete static_cast<_SEQUENCE_octet*>(_value); break;
      case tk_unicode: delete static_cast<ZYLUnicodeString*>(_value); break;
      default: break;
    }
  }
  _value = nullptr;
  _kind = tk_null;
}

// Takes the reference that ReleaseData later gives back; a null object stays null.
void* CORBAAny::CopyInterface(void* iObject) {
  if (!iObject) return nullptr;
  auto* object = static_cast<ZYLBaseUnknown*>(iObject);
  object->AddRef();
  return object;
}

// The parameter is a copy, so its address stays valid even when the argument was read from the
// value that ReleaseData has just freed.
#define ZYLAnyInsert(Type, Kind)                  \
  CORBAAny& CORBAAny::operator<<(Type iValue) {   \
    ReleaseData();                                \
    StoreCopy(Kind, &iValue);                     \
    _release = 1;                                 \
    return *this;                                 \
  }
ZYLAnyInsert(int16_t, tk_short)
ZYLAnyInsert(uint16_t, tk_ushort)
ZYLAnyInsert(int32_t, tk_long)
ZYLAnyInsert(uint32_t, tk_ulong)
ZYLAnyInsert(double, tk_double)

CORBAAny& CORBAAny::operator<<(from_boolean iValue) {
  ReleaseData();
  StoreCopy(tk_boolean, &iValue.val);
  _release = 1;
  return *this;
}
CORBAAny& CORBAAny::operator<<(from_char iValue) {
  ReleaseData();
  // tk_char shares the uint8_t storage of tk_boolean and tk_octet, so the char is converted before
  // its address is taken.
  uint8_t byte = static_cast<uint8_t>(iValue.val);
  StoreCopy(tk_char, &byte);
  _release = 1;
  return *this;
}
CORBAAny& CORBAAny::operator<<(from_octet iValue) {
  ReleaseData();
  StoreCopy(tk_octet, &iValue.val);
  _release = 1;
  return *this;
}
CORBAAny& CORBAAny::operator<<(const char* iValue) {
  ReleaseData();
  _kind = tk_string;
  // strdup must not be given null; a null text is kept as tk_string with no value, and extracting
  // it returns 0.
  _value = iValue ? strdup(iValue) : nullptr;
  _release = 1;
  return *this;
}
CORBAAny& CORBAAny::operator<<(const ZYLUnicodeString& iValue) {
  ReleaseData();
  StoreCopy(tk_unicode, &iValue);
  _release = 1;
  return *this;
}
CORBAAny& CORBAAny::operator<<(const _SEQUENCE_CORBAAny& iValue) {
  // Inserting the very sequence held here changes nothing.
  if (_kind == tk_sequence && _value == &iValue) return *this;
  // The source may lie inside the held sequence, as the value of one of its elements. ReleaseData
  // would destroy it, so it is copied first.
  _SEQUENCE_CORBAAny copy(iValue);
  ReleaseData();
  StoreCopy(tk_sequence, &copy);
  _release = 1;
  return *this;
}
CORBAAny& CORBAAny::operator<<(const _SEQUENCE_octet& iValue) {
  if (_kind == tk_octets && _value == &iValue) return *this;
  _SEQUENCE_octet copy(iValue);
  ReleaseData();
  StoreCopy(tk_octets, &copy);
  _release = 1;
  return *this;
}

// Without the self test ReleaseData would destroy the value about to be copied.
CORBAAny& CORBAAny::operator<<(const CORBAAny& iOther) {
  if (this == &iOther) return *this;
  ReleaseData();
  _kind = iOther._kind;
  if (_kind == tk_interface) {
    _release = 0;
    _value = CopyInterface(iOther._value);
    return *this;
  }
  if (!iOther._value || _kind < tk_short || _kind > tk_unicode) return *this;
  // The copy owns its data even when iOther only borrowed it, so it does not depend on the
  // lifetime of that data.
  _release = 1;
  StoreCopy(_kind, iOther._value);
  return *this;
}

// Signed and unsigned integers of one width are partners here; the kinds below name themselves as
// partner and so accept no other.
uint8_t CORBAAny::operator>>(int16_t& oValue) const { return ExtractPair(_kind, _value, tk_short, tk_ushort, oValue); }
uint8_t CORBAAny::operator>>(uint16_t& oValue) const { return ExtractPair(_kind, _value, tk_ushort, tk_short, oValue); }
uint8_t CORBAAny::operator>>(int32_t& oValue) const { return ExtractPair(_kind, _value, tk_long, tk_ulong, oValue); }
uint8_t CORBAAny::operator>>(uint32_t& oValue) const { return ExtractPair(_kind, _value, tk_ulong, tk_long, oValue); }
uint8_t CORBAAny::operator>>(double& oValue) const { return ExtractPair(_kind, _value, tk_double, tk_double, oValue); }
uint8_t CORBAAny::operator>>(to_boolean oValue) const {
  return ExtractPair(_kind, _value, tk_boolean, tk_boolean, oValue.ref);
}
uint8_t CORBAAny::operator>>(to_char oValue) const { return ExtractPair(_kind, _value, tk_char, tk_char, oValue.ref); }
uint8_t CORBAAny::operator>>(to_octet oValue) const {
  return ExtractPair(_kind, _value, tk_octet, tk_octet, oValue.ref);
}

// Both text kinds are accepted, and the result is allocated with strdup in either case. On 0
// oValue is not set, so the caller must not free it.
uint8_t CORBAAny::operator>>(char*& oValue) const {
  if (_kind == tk_unicode && _value) {
    oValue = strdup(static_cast<const ZYLUnicodeString*>(_value)->ConvertToChar());
    return 1;
  }
  if (_kind == tk_string && _value) {
    oValue = strdup(static_cast<const char*>(_value));
    return 1;
  }
  return 0;
}

uint8_t CORBAAny::operator>>(ZYLUnicodeString& oValue) const {
  if (_kind == tk_string && _value) {
    oValue = ZYLUnicodeString(static_cast<const char*>(_value));
    return 1;
  }
  if (_kind == tk_unicode && _value) {
    oValue = *static_cast<const ZYLUnicodeString*>(_value);
    return 1;
  }
  return 0;
}

// The kind alone decides the result: a tk_sequence without a value returns 1 and leaves oValue as
// it was.
uint8_t CORBAAny::operator>>(_SEQUENCE_CORBAAny& oValue) const {
  if (_kind != tk_sequence) return 0;
  if (_value) oValue = *static_cast<const _SEQUENCE_CORBAAny*>(_value);
  return 1;
}

uint8_t CORBAAny::operator>>(_SEQUENCE_octet& oValue) const {
  if (_kind != tk_octets) return 0;
  if (_value) oValue = *static_cast<const _SEQUENCE_octet*>(_value);
  return 1;
}

// For tk_unicode the caller gets the converted characters, not the address of the ZYLUnicodeString
// object.
const void* CORBAAny::value() const {
  if (_kind == tk_unicode) return _value ? static_cast<const ZYLUnicodeString*>(_value)->ConvertToChar() : nullptr;
  return _value;
}

// With flag 1 a sequence is copied here, whereas the constructor taking a kind adopts it.
void CORBAAny::replace(TCKind iKind, void* iValue, uint8_t iRelease) {
  ReleaseData();
  _kind = iKind;
  _release = iRelease;
  if (iKind == tk_interface) {
    _value = CopyInterface(iValue);
  } else if (iRelease != 1 || !iValue) {
    _value = iValue;
  } else {
    StoreCopy(iKind, iValue);
  }
}

namespace {
// Equal data of the same byte width (kinds 7, 8, 9 and 2-6).
template <class T>
bool SameValue(const void* a, const void* b) {
  // Two missing values are equal; a missing one differs from any present one.
  if (!a || !b) return a == b;
  T x, y;
  std::memcpy(&x, a, sizeof(T));
  std::memcpy(&y, b, sizeof(T));
  return x == y;
}
}  // namespace

// The kinds must match exactly: a tk_short of 1 and a tk_long of 1 are different. Pointers compare
// by address, interfaces through IsEqual, and the other kinds by content.
bool CORBAAny::operator==(const CORBAAny& iOther) const {
  if (_kind != iOther._kind) return false;
  switch (_kind) {
    case tk_pointer: return _value == iOther._value;
    case tk_short: return SameValue<int16_t>(_value, iOther._value);
    case tk_ushort: return SameValue<uint16_t>(_value, iOther._value);
    case tk_long: return SameValue<int32_t>(_value, iOther._value);
    case tk_ulong: return SameValue<uint32_t>(_value, iOther._value);
    // Compared as numbers, not bytes: 0.0 equals -0.0, and a NaN differs even from its own copy.
    case tk_double: return SameValue<double>(_value, iOther._value);
    case tk_boolean:
    case tk_char:
    case tk_octet: return SameValue<uint8_t>(_value, iOther._value);
    case tk_interface: {
      auto* a = static_cast<ZYLBaseUnknown*>(_value);
      auto* b = static_cast<ZYLBaseUnknown*>(iOther._value);
      if (!a || !b) return a == b;
      return a->IsEqual(b) != 0;
    }
    case tk_string: {
      if (!_value || !iOther._value) return _value == iOther._value;
      return std::strcmp(static_cast<const char*>(_value), static_cast<const char*>(iOther._value)) == 0;
    }
    case tk_sequence: {
      // A missing sequence counts as an empty one, unlike a missing string, which differs from an
      // empty string.
      static const _SEQUENCE_CORBAAny empty;
      const auto& a = _value ? *static_cast<const _SEQUENCE_CORBAAny*>(_value) : empty;
      const auto& b = iOther._value ? *static_cast<const _SEQUENCE_CORBAAny*>(iOther._value) : empty;
      if (a.length() != b.length()) return false;
      // Elements are compared with this same operator, so nested sequences are compared in depth.
      for (uint32_t i = 0; i < a.length(); ++i)
        if (a[i] != b[i]) return false;
      return true;
    }
    case tk_octets: {
      static const _SEQUENCE_octet empty;
      const auto& a = _value ? *static_cast<const _SEQUENCE_octet*>(_value) : empty;
      const auto& b = iOther._value ? *static_cast<const _SEQUENCE_octet*>(iOther._value) : empty;
      return a == b;
    }
    case tk_unicode: {
      if (!_value || !iOther._value) return _value == iOther._value;
      return *static_cast<const ZYLUnicodeString*>(_value) == *static_cast<const ZYLUnicodeString*>(iOther._value);
    }
    default: return true;
  }
}

ZYLListValZYLBaseUnknown_var& operator<<(ZYLListValZYLBaseUnknown_var& oList, const _SEQUENCE_CORBAAny& iSequence) {
  // All kinds are checked before the list is touched, so a sequence with one wrong element leaves
  // the old list whole.
  for (uint32_t i = 0; i < iSequence.length(); ++i) {
    if (iSequence[i].type() != CORBAAny::tk_interface) {
      if (OMBaseTrace())
        traprint(OMBaseTrace_Desc, "ERROR : SEQUENCE(CORBAAny) cannot be converted to ZYLLISTV(ZYLBaseUnknown_var)");
      return oList;
    }
  }
  oList.RemoveAll();
  for (uint32_t i = 0; i < iSequence.length(); ++i) {
    // The conversion to an object pointer checks no kind; the loop above is what makes it valid.
    auto* object = const_cast<ZYLBaseUnknown*>(static_cast<const ZYLBaseUnknown*>(iSequence[i]));
    oList.Append(ZYLBaseUnknown_var(object));
  }
  return oList;
}

ZYLListValZYLBaseUnknown_var& operator<<(ZYLListValZYLBaseUnknown_var& oList, const CORBAAny& iValue) {
  if (iValue.type() != CORBAAny::tk_sequence) {
    if (OMBaseTrace()) traprint(OMBaseTrace_Desc, "ERROR : CORBAAny cannot be converted to ZYLLISTV(ZYLBaseUnknown_var)");
    return oList;
  }
  // A tk_sequence without a value stands for an empty sequence and empties the list.
  if (const auto* sequence = static_cast<const _SEQUENCE_CORBAAny*>(iValue.value())) oList << *sequence;
  else oList.RemoveAll();
  return oList;
}

CORBAAny& operator<<(CORBAAny& oValue, const ZYLListValZYLBaseUnknown_var& iList) {
  _SEQUENCE_CORBAAny sequence;
  // Lists count from 1 and sequences from 0: object 1 becomes element 0. Each element takes a
  // reference of its own.
  for (int i = 1; i <= iList.Size(); ++i) sequence.Append(CORBAAny(static_cast<ZYLBaseUnknown*>(iList[i].Get())));
  oValue << sequence;
  return oValue;
}
