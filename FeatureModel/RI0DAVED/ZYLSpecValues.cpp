#include "ZYLSpecValues.h"

#include "ZYLSpecErrors.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecRelative.h"
#include "ZYLSpecValAny.h"

#include <cstdio>

namespace {
ZYLUnicodeString Text(int iValue) {
  ZYLUnicodeString s;
  s.BuildFromNum(iValue);
  return s;
}
ZYLUnicodeString Text(double iValue) {
  ZYLUnicodeString s;
  s.BuildFromNum(iValue);
  return s;
}
ZYLUnicodeString Text(const ZYLUnicodeString& iValue) { return iValue; }
ZYLUnicodeString Text(const ZYLSpecObjectEntry& iEntry) {
  if (iEntry._relative) return ZYLUnicodeString("Relative");
  ZYLUnicodeString s = iEntry._object ? iEntry._object->GetDisplayName() : ZYLUnicodeString("NULL");
  if (iEntry._attribute) s += ZYLUnicodeString("/") + iEntry._attribute->GetName();
  return s;
}
template <class L>
ZYLUnicodeString ListText(const L& iList) {
  ZYLUnicodeString s("(");
  bool first = true;
  for (const auto& v : iList) {
    if (!first) s += ZYLUnicodeString(", ");
    s += Text(v);
    first = false;
  }
  return s + ZYLUnicodeString(")");
}
}  // namespace

template <class T, int Kind>
ZYLUnicodeString ZYLSpecValScalar<T, Kind>::Dump() const {
  return Text(_value);
}
template <class T, int ElementKind>
ZYLUnicodeString ZYLSpecValListScalar<T, ElementKind>::Dump() const {
  return ListText(_values);
}
template class ZYLSpecValScalar<int, tk_integer>;
template class ZYLSpecValScalar<double, tk_real>;
template class ZYLSpecValScalar<ZYLUnicodeString, tk_string>;
template class ZYLSpecValListScalar<int, tk_integer>;
template class ZYLSpecValListScalar<double, tk_real>;
template class ZYLSpecValListScalar<ZYLUnicodeString, tk_string>;

// ---------------------------------------------------------------------------
// Entries.
// ---------------------------------------------------------------------------

ZYLSpecObjectEntry::ZYLSpecObjectEntry(ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute,
                                       ZYLSpecRelative* iRelative)
    : _object(iObject), _attribute(iAttribute), _relative(iRelative) {
  if (_relative) _relative->AddRef();
}

ZYLSpecObjectEntry::ZYLSpecObjectEntry(const ZYLSpecObjectEntry& iOther)
    : _object(iOther._object), _attribute(iOther._attribute), _relative(iOther._relative) {
  if (_relative) _relative->AddRef();
}

ZYLSpecObjectEntry& ZYLSpecObjectEntry::operator=(const ZYLSpecObjectEntry& iOther) {
  if (iOther._relative) iOther._relative->AddRef();
  if (_relative) _relative->Release();
  _object = iOther._object;
  _attribute = iOther._attribute;
  _relative = iOther._relative;
  return *this;
}

ZYLSpecObjectEntry::~ZYLSpecObjectEntry() {
  if (_relative) _relative->Release();
}

// ---------------------------------------------------------------------------
// Single object.
// ---------------------------------------------------------------------------

void ZYLSpecValObject::UnsetAttributeValue() {
  ZYLSpecValRoot::UnsetAttributeValue();
  _entry = ZYLSpecObjectEntry();
}

ZYLSpecObject* ZYLSpecValObject::GetSpecObject(int, ZYLSpecAttribute** oAttribute) const {
  if (oAttribute) *oAttribute = _entry._attribute;
  return _entry._object;
}

ZYLSpecObject* ZYLSpecValObject::SetSpecObject(ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute, int,
                                                ZYLSpecRelative* iRelative) {
  ZYLSpecObject* old = _entry._object;
  _entry = ZYLSpecObjectEntry(iRelative ? nullptr : iObject, iRelative ? nullptr : iAttribute, iRelative);
  Written();
  return old;
}

ZYLSpecRelative* ZYLSpecValObject::GetRelative(int) const { return _entry._relative; }

int ZYLSpecValObject::RemovePosition(int iPosition) {
  if (iPosition != 1 || !_entry._object) return 0;
  _entry = ZYLSpecObjectEntry();
  Written();
  return 1;
}

int ZYLSpecValObject::GetPosition(const ZYLSpecObject* iObject) const {
  return iObject && _entry._object == iObject ? 1 : 0;
}

ZYLUnicodeString ZYLSpecValObject::Dump() const { return Text(_entry); }

// ---------------------------------------------------------------------------
// List of objects.
// ---------------------------------------------------------------------------

void ZYLSpecValListObject::UnsetAttributeValue() {
  ZYLSpecValRoot::UnsetAttributeValue();
  _entries.RemoveAll();
  _current = 0;
}

const ZYLSpecObjectEntry* ZYLSpecEntryAt(const ZYLList<ZYLSpecObjectEntry>& iEntries, int iPosition, int iCurrent) {
  const int pos = iPosition == 0 ? iCurrent : iPosition;
  return pos >= 1 && pos <= iEntries.Size() ? &iEntries[pos] : nullptr;
}

int ZYLSpecEntryPosition(const ZYLList<ZYLSpecObjectEntry>& iEntries, const ZYLSpecObject* iObject) {
  if (!iObject) return 0;
  for (int i = 1; i <= iEntries.Size(); ++i)
    if (iEntries[i]._object == iObject) return i;
  return 0;
}

ZYLSpecObject* ZYLSpecValListObject::GetSpecObject(int iPosition, ZYLSpecAttribute** oAttribute) const {
  const ZYLSpecObjectEntry* entry = ZYLSpecEntryAt(_entries, iPosition, _current);
  if (oAttribute) *oAttribute = entry ? entry->_attribute : nullptr;
  return entry ? entry->_object : nullptr;
}

ZYLSpecObject* ZYLSpecValListObject::SetSpecObject(ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute,
                                                    int iPosition, ZYLSpecRelative* iRelative) {
  ZYLSpecObject* old = nullptr;
  const ZYLSpecObjectEntry entry(iRelative ? nullptr : iObject, iRelative ? nullptr : iAttribute, iRelative);
  if (iPosition == 0) {
    _entries.Append(entry);
  } else {
    old = _entries[iPosition]._object;  // the list's check refuses a position out of range
    _entries[iPosition] = entry;
  }
  Written();
  return old;
}

ZYLSpecRelative* ZYLSpecValListObject::GetRelative(int iPosition) const {
  const ZYLSpecObjectEntry* entry = ZYLSpecEntryAt(_entries, iPosition, _current);
  return entry ? entry->_relative : nullptr;
}

int ZYLSpecValListObject::RemovePosition(int iPosition) {
  if (iPosition < 1 || iPosition > _entries.Size()) return 0;
  _entries.RemovePosition(iPosition);
  if (_current > _entries.Size() + 1) _current = _entries.Size() + 1;
  Written();
  return 1;
}

int ZYLSpecValListObject::GetPosition(const ZYLSpecObject* iObject) const {
  return ZYLSpecEntryPosition(_entries, iObject);
}

int ZYLSpecValListObject::InsertObjectAt(ZYLSpecObject* iObject, int iPosition) {
  if (iPosition < 1 || iPosition > _entries.Size() + 1) return 0;
  _entries.InsertAt(iPosition, ZYLSpecObjectEntry(iObject, nullptr));
  Written();
  return 1;
}

int ZYLSpecValListObject::ChangePosition(ZYLSpecObject* iObject, int iNewPosition) {
  int old = GetPosition(iObject);
  if (!old || iNewPosition < 1 || iNewPosition > _entries.Size() + 1) return 0;
  ZYLSpecObjectEntry entry = _entries[old];
  _entries.InsertAt(iNewPosition, entry);
  // The old place, counted after the insertion.
  _entries.RemovePosition(iNewPosition <= old ? old + 1 : old);
  Written();
  return 1;
}

ZYLUnicodeString ZYLSpecValListObject::Dump() const { return ListText(_entries); }

// ---------------------------------------------------------------------------
// Externals and errors.
// ---------------------------------------------------------------------------

ZYLSpecValExternal::ZYLSpecValExternal(ZYLSpecObject* iOwner) : _external(new ZYLSpecExternal(iOwner)) {}

ZYLSpecValExternal::ZYLSpecValExternal(ZYLSpecExternal* iExternal)
    : _external(iExternal ? iExternal : new ZYLSpecExternal(nullptr)) {
  Sync();
}

ZYLSpecValExternal::ZYLSpecValExternal(const ZYLSpecValExternal& iOther)
    : ZYLSpecValRoot(iOther),
      _external(new ZYLSpecExternal(*iOther._external, nullptr, iOther._external->GetOwner())) {}

ZYLSpecValExternal::~ZYLSpecValExternal() {
  _external->UnsetAttributeValue(0);
  _external->Release();
}

ZYLSpecValRoot* ZYLSpecValExternal::Duplicate() const { return new ZYLSpecValExternal(*this); }

void ZYLSpecValExternal::Sync() {
  if (_external->TestAttributeValue())
    Written();
  else
    ZYLSpecValRoot::UnsetAttributeValue();
}

void ZYLSpecValExternal::UnsetAttributeValue() {
  _external->UnsetAttributeValue(0);
  ZYLSpecValRoot::UnsetAttributeValue();
}

ZYLBaseUnknown_var ZYLSpecValExternal::GetExternalObject(int iFlavour) const {
  return _external->GetExternalObject(iFlavour);
}

void ZYLSpecValExternal::SetExternalObject(ZYLBaseUnknown* iObject) {
  _external->SetExternalObject(iObject, 0);
  Sync();
}

void ZYLSpecValExternal::SetExternalObjectName(const _SEQUENCE_octet& iName) {
  _external->SetExternalName(iName);
  Sync();
}

_SEQUENCE_octet ZYLSpecValExternal::GetExternalObjectName() const {
  _SEQUENCE_octet name;
  _external->GetSaveNameAndIndex(name);
  return name;
}

void ZYLSpecValExternal::ResetExternal() { _external->ResetLink(); }

void ZYLSpecValExternal::SetOwner(ZYLSpecObject* iOwner) { _external->SetOwner(iOwner); }

ZYLUnicodeString ZYLSpecValExternal::Dump() const {
  ZYLBaseUnknown* object = _external->GetExternalObject(ZYLSpecExternal::NoBindFlavour);
  _SEQUENCE_octet name;
  const int32_t index = _external->GetSaveNameAndIndex(name);
  if (object) return ZYLUnicodeString("External object");
  if (name.length()) return ZYLUnicodeString("External name ") + Text(static_cast<int>(index));
  return ZYLUnicodeString("Unset");
}

ZYLSpecValError::ZYLSpecValError(const ZYLSpecValError& iOther) : ZYLSpecValRoot(iOther), _error(iOther._error) {
  if (_error) _error->AddRef();
}

ZYLSpecValError::~ZYLSpecValError() {
  if (_error) _error->Release();
}

ZYLSpecValRoot* ZYLSpecValError::Duplicate() const { return new ZYLSpecValError(*this); }

void ZYLSpecValError::UnsetAttributeValue() { SetError(nullptr); }

ZYLError* ZYLSpecValError::GetError() const { return TestAttributeValue() ? _error : nullptr; }

void ZYLSpecValError::SetError(ZYLError* iError) {
  if (iError) iError->AddRef();
  if (_error) _error->Release();
  _error = iError;
  if (_error)
    Written();
  else
    ZYLSpecValRoot::UnsetAttributeValue();
}

ZYLUnicodeString ZYLSpecValError::Dump() const {
  return _error ? ZYLUnicodeString(_error->IsA()) : ZYLUnicodeString();
}

ZYLSpecValRoot* ZYLSpecCreateEmptyValue(int iKind, int iListKind) {
  switch (iKind) {
    case tk_external:
      return new ZYLSpecValExternal;
    case tk_error:
      return new ZYLSpecValError;
    case tk_real:
      return new ZYLSpecValReal;
    case tk_boolean:
    case tk_octet:
    case tk_integer:
      return new ZYLSpecValInteger;
    case tk_string:
      return new ZYLSpecValString;
    case tk_specobject:
      return new ZYLSpecValObject(0);
    case tk_component:
      return new ZYLSpecValObject(1);
    case tk_any:
      return new ZYLSpecValAttrRef;
    case tk_list:
      switch (iListKind) {
        case tk_real:
          return new ZYLSpecValListReal;
        case tk_boolean:
        case tk_octet:
        case tk_integer:
          return new ZYLSpecValListInteger;
        case tk_string:
          return new ZYLSpecValListStr;
        case tk_specobject:
          return new ZYLSpecValListObject(0);
        case tk_component:
          return new ZYLSpecValListObject(1);
        case tk_any:
          return new ZYLSpecValListAny;
        default:
          return nullptr;
      }
    default:
      return nullptr;
  }
}
