/*
 * Keeps one value of a basic kind in a union whose active member is chosen by _kind, with _set
 * telling whether it can be read. The three constructors fix the kind, and setters and getters go
 * through Check, so a union member is not touched under another kind. A string value is a heap
 * object owned here: constructors allocate it, FreeString deletes it and leaves null, and
 * SetString allocates it again when it is missing.
 */
#include "ZYLSpecSimple.h"

#include "ZYLMetaClass.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecPrivateServices.h"
#include "ZYLSpecTraces.h"
#include "ZYLTime.h"

#include <cstdio>

ZYLImplementClassNoCreate(ZYLSpecSimple, ZYLSpecRoot, ZYLImplementation, "ZYLNull", "VuzuzeDadarOrurivi");

namespace {
[[noreturn]] void RaiseMismatch(int iLine) {
  ZYLSpecRaiseFrom(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch), "ZYLSpecSimple", iLine);
}
}  // namespace

ZYLSpecSimple::ZYLSpecSimple(int iKind, ZYLSpecObject* iOwner) : ZYLSpecRoot(1), _kind(0), _set(0), _owner(iOwner) {
  // Refused before the string is allocated: when a constructor throws, the destructor of this
  // class does not run and could not free it.
  if (iKind == tk_specobject || iKind == tk_list || iKind == tk_component) RaiseMismatch(__LINE__);
  _kind = static_cast<uint8_t>(iKind & 0x3f);
  _value._real = 0;
  if (iKind == tk_string) _value._string = new ZYLUnicodeString;
}

ZYLSpecSimple::ZYLSpecSimple(const ZYLSpecSimple& iOther, ZYLSpecObject* iOwner)
    : ZYLSpecRoot(1), _kind(iOther._kind), _set(0), _owner(iOwner) {
  // Clears the union first, so an unset copy holds zero rather than stray bytes.
  _value._real = 0;
  // A string kind gets its own string even when the source is unset. Copying the union instead
  // would leave two objects deleting one string.
  if (_kind == tk_string)
    _value._string = new ZYLUnicodeString(iOther._set ? *iOther._value._string : ZYLUnicodeString());
  else if (iOther._set)
    _value = iOther._value;
  _set = iOther._set;
}

ZYLSpecSimple::ZYLSpecSimple(int iKind, ZYLSpecObject* iOwner, double iReal, int iInteger, unsigned char iOctet,
                             unsigned char iBoolean, const ZYLUnicodeString& iString, unsigned char iSet)
    : ZYLSpecRoot(1), _kind(static_cast<uint8_t>(iKind & 0x3f)), _set(0), _owner(iOwner) {
  _value._real = 0;
  if (_kind == tk_string) _value._string = new ZYLUnicodeString;
  if (!iSet) return;
  switch (_kind) {
    case tk_real: _value._real = iReal; break;
    case tk_boolean: _value._byte = iBoolean; break;
    case tk_octet: _value._byte = iOctet; break;
    case tk_string: *_value._string = iString; break;
    case tk_integer: _value._integer = iInteger; break;
    // A kind outside the five stays unset, whatever iSet says.
    default: return;
  }
  _set = 1;
}

ZYLSpecSimple::~ZYLSpecSimple() {
  FreeString();
  _owner = nullptr;
}

void ZYLSpecSimple::FreeString() {
  if (_kind == tk_string) delete _value._string;
  _value._real = 0;
  // Null lets FreeString run twice, as when PhysicalRemove is followed by the destructor.
  if (_kind == tk_string) _value._string = nullptr;
}

// A write needs the right kind, a read also a set value: SetInteger passes on an unset tk_integer,
// GetInteger raises there, and both raise on a tk_real. iLine is the caller's line, so the error
// names the accessor.
void ZYLSpecSimple::Check(int iKind, bool iRead, int iLine) const {
  if (_kind != iKind || (iRead && !_set)) RaiseMismatch(iLine);
}

void ZYLSpecSimple::SetDouble(double iValue) {
  Check(tk_real, false, __LINE__);
  _value._real = iValue;
  _set = 1;
}

void ZYLSpecSimple::SetInteger(int iValue) {
  Check(tk_integer, false, __LINE__);
  _value._integer = iValue;
  _set = 1;
}

void ZYLSpecSimple::SetBoolean(unsigned char iValue) {
  Check(tk_boolean, false, __LINE__);
  _value._byte = iValue;
  _set = 1;
}

void ZYLSpecSimple::SetOctet(unsigned char iValue) {
  Check(tk_octet, false, __LINE__);
  _value._byte = iValue;
  _set = 1;
}

void ZYLSpecSimple::SetString(const ZYLUnicodeString& iValue) {
  Check(tk_string, false, __LINE__);
  // The string is null after PhysicalRemove.
  if (!_value._string) _value._string = new ZYLUnicodeString;
  *_value._string = iValue;
  _set = 1;
}

double ZYLSpecSimple::GetDouble() const {
  Check(tk_real, true, __LINE__);
  return _value._real;
}

int ZYLSpecSimple::GetInteger() const {
  Check(tk_integer, true, __LINE__);
  return _value._integer;
}

unsigned char ZYLSpecSimple::GetBoolean() const {
  Check(tk_boolean, true, __LINE__);
  return _value._byte;
}

unsigned char ZYLSpecSimple::GetOctet() const {
  Check(tk_octet, true, __LINE__);
  return _value._byte;
}

ZYLUnicodeString ZYLSpecSimple::GetString() const {
  Check(tk_string, true, __LINE__);
  // SetValuateFlag can turn the set flag on while the string is null; the answer is then empty.
  return _value._string ? *_value._string : ZYLUnicodeString();
}

ZYLUnicodeString ZYLSpecSimple::DumpValue() const {
  // Tested before the kind, so an unset value of any kind gives "Unset" and does not raise.
  if (!_set) return ZYLUnicodeString("Unset");
  char text[64];
  switch (_kind) {
    // "%g" keeps six significant digits: 1234567.0 gives "1.23457e+06", so the text cannot restore
    // each value.
    case tk_real: std::snprintf(text, sizeof text, "%g", _value._real); break;
    case tk_boolean: return ZYLUnicodeString(_value._byte ? "TRUE" : "FALSE");
    case tk_octet: std::snprintf(text, sizeof text, "%d", static_cast<int>(_value._byte)); break;
    case tk_integer: std::snprintf(text, sizeof text, "%d", _value._integer); break;
    case tk_string: return _value._string ? *_value._string : ZYLUnicodeString();
    default: RaiseMismatch(__LINE__);
  }
  return ZYLUnicodeString(text);
}

void ZYLSpecSimple::Propagate(const char* iEvent, ZYLNotification*, ZYLSpecRoot*) {
  if (!ZYLSpecTraceOn(ZYLSpecChannel::Events)) return;
  ZYLTrace& events = ZYLSpecTrace(ZYLSpecChannel::Events);
  events.TraPrint(4, "#WU# SpecSimple%p", static_cast<void*>(this));
  if (iEvent) events.TraPrint(4, ": (non)Propagation d'un %s\n", iEvent);
}

void ZYLSpecSimple::remove(int, int) { SetRemoved(1); }

void ZYLSpecSimple::PhysicalRemove(int) {
  FreeString();
  // With the flag cleared, later getters raise instead of answering a value already let go.
  _set = 0;
  SetRemoved(1);
}

int ZYLSpecSimple::GetSizeInBytes() const {
  int size = RealMemCost(static_cast<int>(sizeof(ZYLSpecSimple)));
  if (_kind == tk_string) size += ZYLSpecGetUnicodeSizeInBytes(_value._string);
  return size;
}
