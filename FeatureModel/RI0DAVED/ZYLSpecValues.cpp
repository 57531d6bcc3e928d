/*
 * Implements the values that feature attributes can hold: scalars with or without facets, lists of
 * them, octet lists, references to objects, externals and errors, and the function that creates an
 * empty one by kind. Setters change the content and then call Written; unsetting clears the
 * content and calls the base ZYLSpecValRoot, which carries the common state. List positions start
 * at 1; position 0 means append when setting, and the current member when reading a list of
 * objects. References to objects go through ZYLSpecObjectEntry, which does the counting, while
 * externals and errors are released by the values holding them.
 */
#include "ZYLSpecValues.h"

#include "ZYLSpecErrors.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecPool.h"
#include "ZYLSpecRelative.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecValAny.h"
#include "ZYLTrace.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace {
// These overloads let the templates below turn a value into text without knowing its type.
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
// An element of a list dump: reals as "%g" (six significant digits) with a
// point whatever the locale.
template <class T>
ZYLUnicodeString ElementText(const T& iValue) {
  return Text(iValue);
}
template <>
ZYLUnicodeString ElementText(const double& iValue) {
  constexpr int kSignificantDigits = 6;
  char buffer[64];
  // The general format with six digits writes 0.1 as "0.1" and 1234567 as "1.23457e+06"; such
  // texts are far shorter than the buffer. to_chars adds no terminating zero, so the text is cut
  // at end.ptr.
  const std::to_chars_result end =
      std::to_chars(buffer, buffer + sizeof(buffer), iValue, std::chars_format::general, kSignificantDigits);
  return ZYLUnicodeString(std::string(buffer, end.ptr).c_str());
}
ZYLTrace& ErrorChannel() { return ZYLSpecTrace(ZYLSpecChannel::Error); }
ZYLUnicodeString Text(const ZYLSpecObjectEntry& iEntry) {
  // An entry with a relative is shown by that word alone. Otherwise the object's name comes first,
  // "NULL" without one, followed by "/" and the attribute name if the entry designates an
  // attribute.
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
  return DumpList(_values.Size(), [this](int i) { return ElementText(_values[i]); });
}

template <class T, int ElementKind>
T ZYLSpecValListScalar<T, ElementKind>::Read(int iPosition, const char* iOperation) const {
  // A bad position is reported and answered with T(): 0, 0.0 or an empty text. Callers cannot tell
  // that from a stored 0, so they must check the size themselves. Position 0 is bad here, though
  // Put accepts it.
  if (iPosition >= 1 && iPosition <= _values.Size()) return _values[iPosition];
  ErrorChannel().TraPrint(1, "SPEC :: %s : incorrect index %d\n", iOperation, iPosition);
  return T();
}

template <class T, int ElementKind>
void ZYLSpecValListScalar<T, ElementKind>::Put(const T& iValue, int iPosition, const char* iOperation) {
  // With three elements, position 0 adds a fourth, 1 to 3 overwrite, and 4 is refused. A refusal
  // returns before Written, so the value's state does not change.
  if (iPosition == 0) {
    _values.Append(iValue);
  } else if (iPosition >= 1 && iPosition <= _values.Size()) {
    _values[iPosition] = iValue;
  } else {
    ErrorChannel().TraPrint(1, "SPEC :: %s : incorrect index %d\n", iOperation, iPosition);
    return;
  }
  Written();
}

namespace {
// The source name and line given with the error of a bad string index.
constexpr const char* kListStrSource = "VuzuzeDadarOrurivi\\RI0DAVED.m\\src\\ZYLSpecValListStr";
constexpr int kListStrGetStringLine = 71;
}  // namespace

template <class T, int ElementKind>
ZYLUnicodeString ZYLSpecValListScalar<T, ElementKind>::GetString(int iPosition) const {
  // Text lists raise an error on a bad position, where Read would answer with a default.
  // ReadPosition gives 0 when there is no element to read. For the other element types the branch
  // is compiled out and the base answers.
  if constexpr (std::is_same_v<T, ZYLUnicodeString>) {
    if (const int pos = ReadPosition(iPosition)) return _values[pos];
    ErrorChannel().TraPrint(1, "SPEC :: GetString : incorrect index %d\n", iPosition);
    ZYLRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch), kListStrSource, kListStrGetStringLine);
  }
  return ZYLSpecValRoot::GetString(iPosition);
}

// ---------------------------------------------------------------------------
// List of octets.
// ---------------------------------------------------------------------------

int ZYLSpecValListOctet::GetInteger(int iPosition) const {
  // Positions count from 1 but the sequence from 0, so position 1 reads _bytes[0]. The result is 0
  // to 255, and a bad position also gives 0 after the message.
  if (iPosition >= 1 && iPosition <= GetListSize()) return _bytes[static_cast<uint32_t>(iPosition - 1)];
  ErrorChannel().TraPrint(1, "SPEC :: GetInteger : incorrect index %d\n", iPosition);
  return 0;
}

void ZYLSpecValListOctet::SetInteger(int iValue, int iPosition) {
  // Keeps the low eight bits: 300 is stored as 44, and -1 as 255.
  const auto byte = static_cast<uint8_t>(iValue);
  if (iPosition == 0) {
    const uint32_t n = _bytes.length();
    // The sequence must grow before the new last byte is written; n is its index, as indexes start
    // at 0.
    _bytes.length(n + 1);
    _bytes[n] = byte;
  } else if (iPosition >= 1 && iPosition <= GetListSize()) {
    _bytes[static_cast<uint32_t>(iPosition - 1)] = byte;
  } else {
    ErrorChannel().TraPrint(1, "SPEC :: SetInteger : incorrect index %d\n", iPosition);
    return;
  }
  Written();
}

int ZYLSpecValListOctet::RemovePosition(int iPosition) {
  if (iPosition >= 1 && iPosition <= GetListSize())
    ErrorChannel().TraPut(1, " tk_list,tk_octet : RemovePosition not implemented as of now !!\n");
  return 0;
}

void ZYLSpecValListOctet::SetValues(const _SEQUENCE_octet& iBytes) {
  _bytes = iBytes;
  Written();
}

int ZYLSpecValListOctet::GetSizeInBytes() const {
  // The subtraction leaves the part this class adds to the base, which counts its own. The buffer
  // counts by its capacity, not by the bytes in use.
  return ZYLSpecValRoot::GetSizeInBytes() + static_cast<int>(sizeof(*this) - sizeof(ZYLSpecValRoot)) +
         static_cast<int>(_bytes.maximum());
}

ZYLUnicodeString ZYLSpecValListOctet::Dump() const {
  // An empty list takes the shared format of DumpList, so it looks like other empty lists.
  if (_bytes.length() == 0) return DumpList(0, [](int) { return ZYLUnicodeString(); });
  std::string hex = "0x";
  // Two hexadecimal digits and the terminating zero.
  char byte[3];
  for (uint32_t i = 0; i < _bytes.length(); ++i) {
    std::snprintf(byte, sizeof(byte), "%02X", _bytes[i]);
    hex += byte;
  }
  // One element in the shared format, under the count of bytes.
  ZYLUnicodeString count;
  count.BuildFromNum(GetListSize());
  // The bytes 10 and 255 give "N=2 <0x0AFF>".
  return ZYLUnicodeString("N=") + count + ZYLUnicodeString(" <") + ZYLUnicodeString(hex.c_str()) +
         ZYLUnicodeString(">");
}

// ---------------------------------------------------------------------------
// Facet forms.
// ---------------------------------------------------------------------------

template <class T, int Kind>
ZYLSpecValScalarFacet<T, Kind>::ZYLSpecValScalarFacet(const ZYLSpecValScalarFacet& iOther)
    : ZYLSpecValScalar<T, Kind>(iOther), _texts{iOther._texts[0], iOther._texts[1]} {
  // The facet collections are held by unique pointers, so the copy gets its own collections and a
  // later change to one value does not reach the other. Facets that were not set stay null.
  for (int i = 0; i < kDoubleFacets; ++i)
    if (iOther._doubles[i]) _doubles[i] = std::make_unique<ZYLRawColldouble>(*iOther._doubles[i]);
  if (iOther._strings) _strings = std::make_unique<ZYLListValZYLUnicodeString>(*iOther._strings);
}

template <class T, int Kind>
void ZYLSpecValScalarFacet<T, Kind>::GetFacet(int iFacet, ZYLRawColldouble& ioDoubles,
                                              ZYLListValZYLUnicodeString& ioStrings) const {
  // The two text facets exist for every T and are appended to the caller's list, an empty text
  // adding nothing. The other facets replace the caller's collection, and only if they were set;
  // otherwise the arguments stay as passed.
  if (iFacet == kFirstText || iFacet == kFirstText + 1) {
    const ZYLUnicodeString& text = _texts[iFacet - kFirstText];
    if (text.GetLengthInChar() > 0) ioStrings.Append(text);
    return;
  }
  if constexpr (std::is_same_v<T, double>) {
    if (iFacet >= 0 && iFacet < kDoubleFacets && _doubles[iFacet]) ioDoubles = *_doubles[iFacet];
  } else if constexpr (std::is_same_v<T, ZYLUnicodeString>) {
    if (iFacet == 2 && _strings) ioStrings = *_strings;
  }
}

template <class T, int Kind>
void ZYLSpecValScalarFacet<T, Kind>::SetFacetString(int iFacet, const ZYLListValZYLUnicodeString& iStrings) {
  if (iFacet == kFirstText || iFacet == kFirstText + 1) {
    // An empty list leaves the old text in place; to clear a text facet, pass a list holding an
    // empty text. Elements after the first are ignored.
    if (iStrings.Size()) _texts[iFacet - kFirstText] = iStrings[1];
    return;
  }
  if constexpr (std::is_same_v<T, ZYLUnicodeString>) {
    if (iFacet == 2) _strings = std::make_unique<ZYLListValZYLUnicodeString>(iStrings);
  }
}

template <class T, int Kind>
void ZYLSpecValScalarFacet<T, Kind>::SetFacetDouble(int iFacet, const ZYLRawColldouble& iDoubles) {
  // Real facets exist for double values alone; for the other types the call does nothing.
  if constexpr (std::is_same_v<T, double>) {
    if (iFacet >= 0 && iFacet < kDoubleFacets) _doubles[iFacet] = std::make_unique<ZYLRawColldouble>(iDoubles);
  }
}

template <class T, int Kind>
int ZYLSpecValScalarFacet<T, Kind>::GetSizeInBytes() const {
  // Counts the whole object at once, then the elements of the separately allocated collections.
  // The characters behind the texts are not included.
  int size = static_cast<int>(sizeof(*this));
  for (const auto& d : _doubles)
    if (d) size += d->Size() * static_cast<int>(sizeof(double));
  if (_strings) size += _strings->Size() * static_cast<int>(sizeof(ZYLUnicodeString));
  return size;
}

// The member bodies are in this source file, so other sources can link only against the
// combinations instantiated here. A new element type needs its own line.
template class ZYLSpecValScalarFacet<int, tk_integer>;
template class ZYLSpecValScalarFacet<double, tk_real>;
template class ZYLSpecValScalarFacet<ZYLUnicodeString, tk_string>;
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
    : _object(iObject), _attribute(iAttribute), _relative(iRelative), _countedLink(iObject && !iObject->IsLoaded()) {
  // The object is counted only if it was not loaded when the entry was made. That choice is stored
  // in _countedLink, since the object may be loaded later and asking again at release time would
  // unbalance the count.
  if (_relative) _relative->AddRef();
  if (_countedLink) _object->AddRef();
}

// Copies the counting choice of the other entry instead of asking the object again, and takes a
// reference for each counted pointer.
ZYLSpecObjectEntry::ZYLSpecObjectEntry(const ZYLSpecObjectEntry& iOther)
    : _object(iOther._object), _attribute(iOther._attribute), _relative(iOther._relative),
      _countedLink(iOther._countedLink) {
  if (_relative) _relative->AddRef();
  if (_countedLink) _object->AddRef();
}

ZYLSpecObjectEntry& ZYLSpecObjectEntry::operator=(const ZYLSpecObjectEntry& iOther) {
  // New references are taken before the old ones go, so assigning an entry to itself, or one that
  // shares its object, cannot destroy what is about to be stored.
  if (iOther._relative) iOther._relative->AddRef();
  if (iOther._countedLink) iOther._object->AddRef();
  if (_relative) _relative->Release();
  if (_countedLink) _object->Release();
  _object = iOther._object;
  _attribute = iOther._attribute;
  _relative = iOther._relative;
  _countedLink = iOther._countedLink;
  return *this;
}

ZYLSpecObjectEntry::~ZYLSpecObjectEntry() {
  if (_relative) _relative->Release();
  if (_countedLink) _object->Release();
}

// ---------------------------------------------------------------------------
// Single object.
// ---------------------------------------------------------------------------

namespace {
// Single feature values per chunk of their pool: a chunk is some 8 KB.
using SpecValObjectPool = ZYLSpecPool<ZYLSpecValObject, 64>;
}  // namespace

// Allocation and release must go through the same pool; changing one operator without the other
// would hand memory to the wrong allocator.
void* ZYLSpecValObject::operator new(size_t iSize) { return SpecValObjectPool::New(iSize, "ZYLSpecValObject"); }

void ZYLSpecValObject::operator delete(void* iObject, size_t iSize) noexcept {
  SpecValObjectPool::Delete(iObject, iSize);
}

void ZYLSpecValObject::UnsetAttributeValue() {
  ZYLSpecValRoot::UnsetAttributeValue();
  // Assigning an empty entry releases the references the old one held.
  _entry = ZYLSpecObjectEntry();
}

// The object comes without an added reference, and is null when the entry holds a relative. The
// position is ignored, as there is a single entry.
ZYLSpecObject* ZYLSpecValObject::GetSpecObject(int, ZYLSpecAttribute** oAttribute) const {
  if (oAttribute) *oAttribute = _entry._attribute;
  return _entry._object;
}

// Without object and relative the call becomes an unset, with a warning. The previous object is
// returned as a plain pointer with no reference for the caller.
ZYLSpecObject* ZYLSpecValObject::SetSpecObject(ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute, int,
                                                ZYLSpecRelative* iRelative) {
  ZYLSpecObject* old = _entry._object;
  if (!iObject && !iRelative) {
    ErrorChannel().TraPut(1, " SPEC-WNG : SetSpecObject(NULL) ==> Unset;\n");
    UnsetAttributeValue();
    return old;
  }
  // A relative takes precedence: object and attribute are then stored as null, so an entry set
  // here never mixes the two forms.
  _entry = ZYLSpecObjectEntry(iRelative ? nullptr : iObject, iRelative ? nullptr : iAttribute, iRelative);
  Written();
  return old;
}

int ZYLSpecValObject::RemoveSpecObject(ZYLSpecObject* iObject) {
  // An entry that designates an attribute of the object is not a reference to the object itself,
  // so it does not match.
  if (!iObject || _entry._attribute || _entry._object != iObject) return 0;
  UnsetAttributeValue();
  return 1;
}

ZYLSpecRelative* ZYLSpecValObject::GetRelative(int) const { return _entry._relative; }

int ZYLSpecValObject::RemovePosition(int iPosition) {
  if (iPosition != 1 || !_entry._object) return 0;
  // Empties the entry but calls Written, so unlike RemoveSpecObject it does not unset the value.
  // An entry holding a relative has no object and is refused above.
  _entry = ZYLSpecObjectEntry();
  Written();
  return 1;
}

int ZYLSpecValObject::GetPosition(const ZYLSpecObject* iObject) const {
  return iObject && _entry._object == iObject ? 1 : 0;
}

// Null and the empty text are stored alike, and GetStoredName answers null for both.
void ZYLSpecValObject::SetStoredName(const char* iName) { _storedName = iName ? iName : ""; }

// The pointer belongs to the stored text and is good only until the next SetStoredName or the end
// of the value.
const char* ZYLSpecValObject::GetStoredName() const { return _storedName.empty() ? nullptr : _storedName.c_str(); }

void ZYLSpecValObject::ForgetPointingAttributes() { TakePointing(nullptr); }

void ZYLSpecValObject::TakePointingAttributes(ZYLSpecValRoot* iOther) { TakePointing(iOther); }

void ZYLSpecValObject::AttachTo(ZYLSpecObject* iOwner, ZYLSpecAttribute* iKey) {
  ZYLSpecAttachEntry(_entry, iOwner, iKey);
}

int ZYLSpecValObject::GetSizeInBytes() const {
  return ZYLSpecValRoot::GetSizeInBytes() + static_cast<int>(sizeof(*this) - sizeof(ZYLSpecValRoot)) +
         static_cast<int>(_storedName.capacity());
}

ZYLUnicodeString ZYLSpecValObject::Dump() const { return Text(_entry); }

// ---------------------------------------------------------------------------
// List of objects.
// ---------------------------------------------------------------------------

void ZYLSpecValListObject::UnsetAttributeValue() {
  ZYLSpecValRoot::UnsetAttributeValue();
  _entries.RemoveAll();
  // With no member left there is no current one, and reading position 0 then finds nothing.
  _current = 0;
}

// Position 0 stands for the current member, so with iCurrent 2 it gives the second entry, and with
// iCurrent 0 it gives null. The pointer goes into the list and must not be kept across a change to
// it.
const ZYLSpecObjectEntry* ZYLSpecEntryAt(const ZYLList<ZYLSpecObjectEntry>& iEntries, int iPosition, int iCurrent) {
  const int pos = iPosition == 0 ? iCurrent : iPosition;
  return pos >= 1 && pos <= iEntries.Size() ? &iEntries[pos] : nullptr;
}

int ZYLSpecEntryPosition(const ZYLList<ZYLSpecObjectEntry>& iEntries, const ZYLSpecObject* iObject) {
  // Without this test a search for null would stop at the first hole or relative, whose object is
  // null. When an object occurs several times, the first position is given.
  if (!iObject) return 0;
  for (int i = 1; i <= iEntries.Size(); ++i)
    if (iEntries[i]._object == iObject) return i;
  return 0;
}

// Tells the target who points at it. An entry on an attribute registers with that attribute's
// value, under the index of the owner's key; an entry on a whole object registers as an inverse
// link on the object. Relatives and holes have no object and register nothing.
void ZYLSpecAttachEntry(const ZYLSpecObjectEntry& iEntry, ZYLSpecObject* iOwner, ZYLSpecAttribute* iKey) {
  if (!iEntry._object || !iOwner || !iKey) return;
  if (iEntry._attribute) {
    if (ZYLSpecValRoot* pointed = iEntry._object->GetOwnValRoot(iEntry._attribute))
      pointed->AddPointingAttribute(iOwner, iKey->GetValueKey()->GetIndex());
  } else {
    iEntry._object->AddInverseAttrImpl(iOwner, iKey->GetValueKey());
  }
}

ZYLSpecObject* ZYLSpecValListObject::GetSpecObject(int iPosition, ZYLSpecAttribute** oAttribute) const {
  const ZYLSpecObjectEntry* entry = ZYLSpecEntryAt(_entries, iPosition, _current);
  // The output is always written, with null when there is no such entry, so the caller never reads
  // an old value.
  if (oAttribute) *oAttribute = entry ? entry->_attribute : nullptr;
  return entry ? entry->_object : nullptr;
}

ZYLSpecObject* ZYLSpecValListObject::SetSpecObject(ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute,
                                                    int iPosition, ZYLSpecRelative* iRelative) {
  if (iAttribute && iPosition != 0) {
    ErrorChannel().TraPrint(1, " att->att not supported in list ! key=%s\n",
                            iAttribute->GetName().ConvertToChar());
    ZYLSpecPrintCallStack();
  }
  ZYLSpecObject* old = nullptr;
  const ZYLSpecObjectEntry entry(iRelative ? nullptr : iObject, iRelative ? nullptr : iAttribute, iRelative);
  // Here 0 appends, unlike in GetSpecObject, where it designates the current member. An append
  // replaces nothing, so the result is null.
  if (iPosition == 0) {
    _entries.Append(entry);
  } else {
    old = _entries[iPosition]._object;  // the list's check refuses a position out of range
    _entries[iPosition] = entry;
  }
  Written();
  return old;
}

int ZYLSpecValListObject::RemoveSpecObject(ZYLSpecObject* iObject) {
  // One call removes one occurrence, the first found; an object listed twice stays in the list
  // once.
  const int pos = GetPosition(iObject);
  return pos ? RemovePosition(pos) : 0;
}

ZYLSpecRelative* ZYLSpecValListObject::GetRelative(int iPosition) const {
  const ZYLSpecObjectEntry* entry = ZYLSpecEntryAt(_entries, iPosition, _current);
  return entry ? entry->_relative : nullptr;
}

int ZYLSpecValListObject::RemovePosition(int iPosition) {
  if (iPosition < 1 || iPosition > _entries.Size()) return 0;
  // From A, B, C, removing position 2 leaves A, a hole, C when holes are kept, and C stays at 3.
  // Otherwise the list closes up and C moves to 2. Assigning the empty entry releases the
  // references of the removed one.
  if (GetKeepHoles())
    _entries[iPosition] = ZYLSpecObjectEntry();
  else
    _entries.RemovePosition(iPosition);
  SetCopied(0);
  return 1;
}

void ZYLSpecValListObject::RemoveAll() {
  _entries.RemoveAll();
  SetCopied(0);
}

int ZYLSpecValListObject::GetPosition(const ZYLSpecObject* iObject) const {
  return ZYLSpecEntryPosition(_entries, iObject);
}

int ZYLSpecValListObject::InsertObjectAt(ZYLSpecObject* iObject, int iPosition) {
  // Size plus one is allowed and puts the object at the end.
  if (iPosition < 1 || iPosition > _entries.Size() + 1) return 0;
  _entries.InsertAt(iPosition, ZYLSpecObjectEntry(iObject, nullptr));
  Written();
  return 1;
}

namespace {
// The first entry decides for the whole list: if it designates an attribute, the list stands for
// that attribute and its members are not moved or inserted one by one.
bool DesignatesAttribute(const ZYLList<ZYLSpecObjectEntry>& iEntries) {
  return iEntries.Size() && iEntries[1]._attribute;
}
}  // namespace

int ZYLSpecValListObject::ChangePosition(ZYLSpecObject* iObject, int iNewPosition) {
  if (DesignatesAttribute(_entries)) {
    ErrorChannel().TraPut(1, " ERROR ChangePosition sur liste avec attribut\n");
    return 0;
  }
  const int old = GetPosition(iObject);
  // The new position counts places before the old entry is taken out, so moving a member to the
  // end takes size plus one.
  if (!old || iNewPosition < 1 || iNewPosition > _entries.Size() + 1) return 0;
  // A copy of its own keeps the references alive and does not depend on the list's storage, which
  // the insertion may move.
  ZYLSpecObjectEntry entry = _entries[old];
  _entries.InsertAt(iNewPosition, entry);
  // The old place, counted after the insertion.
  _entries.RemovePosition(iNewPosition <= old ? old + 1 : old);
  Written();
  return 1;
}

int ZYLSpecValListObject::Insert(ZYLSpecObject* iObject, int iPosition, int iLast, const char* iError) {
  if (!iObject) {
    ErrorChannel().TraPut(1, " SPEC-WNG : Attempt to insert NULL in a list \n");
    return 0;
  }
  Written();
  if (DesignatesAttribute(_entries)) {
    ErrorChannel().TraPut(1, iError);
    return 0;
  }
  // iLast is the highest position the caller allows, and a refused position returns 0 without a
  // message.
  if (iPosition < 1 || iPosition > iLast) return 0;
  _entries.InsertAt(iPosition, ZYLSpecObjectEntry(iObject, nullptr));
  return 1;
}

int ZYLSpecValListObject::InsertBeforeCurrent(ZYLSpecObject* iObject) {
  // Without a current member _current is 0 and the insertion is refused. On success the new member
  // stands at _current, and the former one is a place further on.
  return Insert(iObject, _current, _entries.Size() + 1, " ERROR InsertBeforeCurrent sur liste avec attribut\n");
}

int ZYLSpecValListObject::InsertAfterCurrent(ZYLSpecObject* iObject) {
  // The bounds 0 and 0 make Insert refuse the position, while its checks for null and for an
  // attribute list still report. A _current of 0 is not negative, so it inserts at the front.
  if (_current < 0) return Insert(iObject, 0, 0, " ERROR InsertAfterCurrent sur liste avec attribut\n");
  return Insert(iObject, _current + 1, _entries.Size() + 1, " ERROR InsertAfterCurrent sur liste avec attribut\n");
}

void ZYLSpecValListObject::ForgetPointingAttributes() { TakePointing(nullptr); }

void ZYLSpecValListObject::TakePointingAttributes(ZYLSpecValRoot* iOther) { TakePointing(iOther); }

void ZYLSpecValListObject::AttachTo(ZYLSpecObject* iOwner, ZYLSpecAttribute* iKey) {
  // Such a list stands for one attribute, so just its first entry is attached; otherwise every
  // member registers the owner.
  if (DesignatesAttribute(_entries)) {
    ZYLSpecAttachEntry(_entries[1], iOwner, iKey);
    return;
  }
  for (const ZYLSpecObjectEntry& entry : _entries) ZYLSpecAttachEntry(entry, iOwner, iKey);
}

int ZYLSpecValListObject::GetSizeInBytes() const {
  return ZYLSpecValRoot::GetSizeInBytes() + static_cast<int>(sizeof(*this) - sizeof(ZYLSpecValRoot)) +
         _entries.Size() * static_cast<int>(sizeof(ZYLSpecObjectEntry));
}

ZYLUnicodeString ZYLSpecValListObject::Dump() const {
  // A list standing for an attribute of its member dumps that value.
  if (_entries.Size() >= 1 && _entries[1]._object && _entries[1]._attribute)
    return _entries[1]._object->DumpValue(_entries[1]._attribute);
  // The members' names (a relative by the object it last designated), a
  // hole as nothing.
  return DumpList(_entries.Size(), [this](int i) {
    const ZYLSpecObjectEntry& entry = _entries[i];
    if (entry._object) return entry._object->GetDisplayName();
    ZYLSpecNamed* pointed = entry._relative ? entry._relative->GetLastPointed() : nullptr;
    // Features are shown by their display name, other named objects by their plain name, and a
    // relative that has designated nothing yet gives an empty text.
    if (auto* feature = dynamic_cast<ZYLSpecObject*>(pointed)) return feature->GetDisplayName();
    return pointed ? pointed->GetName() : ZYLUnicodeString();
  });
}

// ---------------------------------------------------------------------------
// Externals and errors.
// ---------------------------------------------------------------------------

ZYLSpecValExternal::ZYLSpecValExternal(ZYLSpecObject* iOwner) : _external(new ZYLSpecExternal(iOwner)) {}

ZYLSpecValExternal::ZYLSpecValExternal(ZYLSpecExternal* iExternal)
    : _external(iExternal ? iExternal : new ZYLSpecExternal(nullptr)) {
  Sync();
}

// The copy gets an external of its own, made from the source's and with the same owner. Sharing it
// would let the destructor of one value unset the link of the other.
ZYLSpecValExternal::ZYLSpecValExternal(const ZYLSpecValExternal& iOther)
    : ZYLSpecValRoot(iOther),
      _external(new ZYLSpecExternal(*iOther._external, nullptr, iOther._external->GetOwner())) {}

ZYLSpecValExternal::~ZYLSpecValExternal() {
  // Unset explicitly, because Release alone would leave the link in place if someone else still
  // holds the external.
  _external->UnsetAttributeValue(0);
  _external->Release();
}

ZYLSpecValRoot* ZYLSpecValExternal::Duplicate() const { return new ZYLSpecValExternal(*this); }

ZYLSpecValExternal* ZYLSpecValExternal::CopyFor(ZYLBaseUnknown* iOwner) const {
  auto* copy = static_cast<ZYLSpecValExternal*>(Copy());
  // The kind test guards the static_cast. For a null or foreign owner the error is reported and
  // the copy keeps the source's owner, which the copy constructor gave it.
  if (iOwner && iOwner->IsAKindOf(ZYLSpecObject::ClassName())) {
    copy->SetOwner(static_cast<ZYLSpecObject*>(iOwner));
  } else {
    ErrorChannel().TraPut(
        1, "#ERROR#ZYLSpecValExternal::Copy# Invalid _owner's type ! Trying to re-use source's owner\n");
  }
  return copy;
}

// Brings the value's own state in line with the external after a change to it. The base version of
// UnsetAttributeValue is called on purpose, as this class's own would also clear the external.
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

ZYLBaseUnknown_var ZYLSpecValExternal::GetExternalObject(int iFlavour, int) const {
  return _external->GetExternalObject(iFlavour);
}

void ZYLSpecValExternal::SetExternalObject(ZYLBaseUnknown* iObject, int) {
  _external->SetExternalObject(iObject, 0);
  Sync();
}

void ZYLSpecValExternal::SetExternalObjectName(const _SEQUENCE_octet& iName, int) {
  _external->SetExternalName(iName);
  Sync();
}

_SEQUENCE_octet ZYLSpecValExternal::GetExternalObjectName(int) const {
  _SEQUENCE_octet name;
  _external->GetSaveNameAndIndex(name);
  return name;
}

void ZYLSpecValExternal::ResetExternal(int) { _external->ResetLink(); }

void ZYLSpecValExternal::SetOwner(ZYLSpecObject* iOwner) { _external->SetOwner(iOwner); }

ZYLUnicodeString ZYLSpecValExternal::Dump() const {
  ZYLBaseUnknown* object = _external->GetExternalObject(ZYLSpecExternal::NoBindFlavour);
  _SEQUENCE_octet name;
  const int32_t index = _external->GetSaveNameAndIndex(name);
  // The object takes precedence over the name, and the name is shown by its index, not its bytes.
  if (object) return ZYLUnicodeString("External object");
  if (name.length()) return ZYLUnicodeString("External name ") + Text(static_cast<int>(index));
  return ZYLUnicodeString("Unset");
}

// ---------------------------------------------------------------------------
// List of externals.
// ---------------------------------------------------------------------------

ZYLSpecValListExternal::ZYLSpecValListExternal(const ZYLSpecValListExternal& iOther, ZYLSpecObject* iOwner)
    : ZYLSpecValListExt(iOther), _owner(iOwner) {
  // New externals are made for the copy, since each list unsets and releases its own; the given
  // owner replaces the one they had.
  for (ZYLSpecExternal* e : iOther._externals) _externals.Append(new ZYLSpecExternal(*e, nullptr, iOwner));
}

ZYLSpecValListExternal::~ZYLSpecValListExternal() {
  for (ZYLSpecExternal* e : _externals) {
    e->UnsetAttributeValue(0);
    e->Release();
  }
}

ZYLSpecValRoot* ZYLSpecValListExternal::Duplicate() const { return new ZYLSpecValListExternal(*this, _owner); }

ZYLSpecValListExternal* ZYLSpecValListExternal::CopyFor(ZYLBaseUnknown* iOwner) const {
  ZYLSpecObject* owner = _owner;
  if (iOwner && iOwner->IsAKindOf(ZYLSpecObject::ClassName())) {
    owner = static_cast<ZYLSpecObject*>(iOwner);
  } else {
    ErrorChannel().TraPut(
        1, "#ERROR#ZYLSpecValListExt::ZYLSpecValListExt# Invalid _owner's type ! Trying to re-use source's owner\n");
  }
  // Built directly, not through Copy as in ZYLSpecValExternal, so the state of a fresh copy is set
  // by hand: not up to date, not active, copied.
  auto* copy = new ZYLSpecValListExternal(*this, owner);
  copy->SetUpToDateBit(0);
  copy->SetActiveBit(0);
  copy->SetCopied(1);
  return copy;
}

void ZYLSpecValListExternal::UnsetAttributeValue() {
  RemoveAll();
  ZYLSpecValRoot::UnsetAttributeValue();
}

// Position 0 has no special meaning here and gives null, as does any position out of range. No
// reference is added.
ZYLSpecExternal* ZYLSpecValListExternal::GetExternal(int iPosition) const {
  return iPosition >= 1 && iPosition <= _externals.Size() ? _externals[iPosition] : nullptr;
}

ZYLBaseUnknown_var ZYLSpecValListExternal::GetExternalObject(int iFlavour, int iPosition) const {
  ZYLSpecExternal* e = GetExternal(iPosition);
  return e ? e->GetExternalObject(iFlavour) : ZYLBaseUnknown_var();
}

_SEQUENCE_octet ZYLSpecValListExternal::GetExternalObjectName(int iPosition) const {
  _SEQUENCE_octet name;
  if (ZYLSpecExternal* e = GetExternal(iPosition)) e->GetSaveNameAndIndex(name);
  return name;
}

// Finds the external a setter is to change. Position 0 appends a new one for the list's owner,
// whose first reference belongs to the list. A bad position is reported and gives null, and the
// setters then return without calling Written.
ZYLSpecExternal* ZYLSpecValListExternal::Writable(int iPosition, const char* iOperation) {
  if (iPosition == 0) {
    auto* e = new ZYLSpecExternal(_owner);
    _externals.Append(e);
    return e;
  }
  ZYLSpecExternal* e = GetExternal(iPosition);
  if (!e) ErrorChannel().TraPrint(1, "SPEC :: %s : incorrect index %d\n", iOperation, iPosition);
  return e;
}

void ZYLSpecValListExternal::SetExternalObject(ZYLBaseUnknown* iObject, int iPosition) {
  ZYLSpecExternal* e = Writable(iPosition, "SetExternalObject");
  if (!e) return;
  e->SetExternalObject(iObject, 0);
  Written();
}

void ZYLSpecValListExternal::SetExternalObjectName(const _SEQUENCE_octet& iName, int iPosition) {
  ZYLSpecExternal* e = Writable(iPosition, "SetExternalObjectName");
  if (!e) return;
  e->SetExternalName(iName);
  Written();
}

void ZYLSpecValListExternal::ResetExternal(int iPosition) {
  if (ZYLSpecExternal* e = GetExternal(iPosition)) e->ResetLink();
}

int ZYLSpecValListExternal::RemovePosition(int iPosition) {
  ZYLSpecExternal* e = GetExternal(iPosition);
  if (!e) return 0;
  // Taken out of the list before it is unset and released, so the list never holds a pointer to a
  // dead external.
  _externals.RemovePosition(iPosition);
  e->UnsetAttributeValue(0);
  e->Release();
  return 1;
}

// Removing from the end means no remaining element has to shift.
void ZYLSpecValListExternal::RemoveAll() {
  while (_externals.Size()) RemovePosition(_externals.Size());
}

void ZYLSpecValListExternal::SetOwner(ZYLSpecObject* iOwner) {
  // Kept as well as passed on, because externals appended later get their owner from _owner.
  _owner = iOwner;
  for (int i = 1; i <= _externals.Size(); ++i)
    if (ZYLSpecExternal* e = _externals[i]) e->SetOwner(iOwner);
}

void ZYLSpecValListExternal::AppendExternal(ZYLSpecExternal* iExternal) {
  if (!iExternal) return;
  // The list takes over the caller's reference without adding one and releases it on removal or
  // destruction. The owner the external had before is replaced.
  iExternal->SetOwner(_owner);
  _externals.Append(iExternal);
  Written();
}

int ZYLSpecValListExternal::GetSizeInBytes() const {
  return ZYLSpecValRoot::GetSizeInBytes() + static_cast<int>(sizeof(*this) - sizeof(ZYLSpecValRoot)) +
         _externals.Size() * static_cast<int>(sizeof(ZYLSpecExternal));
}

ZYLUnicodeString ZYLSpecValListExternal::Dump() const {
  return DumpList(_externals.Size(), [this](int i) { return _externals[i]->DumpValue(); });
}

ZYLSpecValError::ZYLSpecValError(const ZYLSpecValError& iOther) : ZYLSpecValRoot(iOther), _error(iOther._error) {
  // The copy shares the error object, so it needs a reference of its own for its destructor to
  // release.
  if (_error) _error->AddRef();
}

ZYLSpecValError::~ZYLSpecValError() {
  if (_error) _error->Release();
}

ZYLSpecValRoot* ZYLSpecValError::Duplicate() const { return new ZYLSpecValError(*this); }

// Goes through SetError so that the error is released as well as the value unset.
void ZYLSpecValError::UnsetAttributeValue() { SetError(nullptr); }

// Gives no reference, and answers null for an unset value even if an error is still stored.
ZYLError* ZYLSpecValError::GetError() const { return TestAttributeValue() ? _error : nullptr; }

void ZYLSpecValError::SetError(ZYLError* iError) {
  // Taken before the old error is released, as both may be the same object.
  if (iError) iError->AddRef();
  if (_error) _error->Release();
  _error = iError;
  // The unset must name the base version: this class's own calls SetError and would recurse
  // without end.
  if (_error)
    Written();
  else
    ZYLSpecValRoot::UnsetAttributeValue();
}

ZYLUnicodeString ZYLSpecValError::Dump() const {
  return _error ? ZYLUnicodeString(_error->IsA()) : ZYLUnicodeString();
}

// The caller receives a new, empty value, or null for a kind or list kind without a class, and has
// to test for that. iListKind is read for tk_list alone.
ZYLSpecValRoot* ZYLSpecCreateEmptyValue(int iKind, int iListKind) {
  switch (iKind) {
    case tk_external:
      return new ZYLSpecValExternal;
    case tk_error:
      return new ZYLSpecValError;
    case tk_real:
      return new ZYLSpecValReal;
    // Single booleans and octets are stored as integers. In lists this holds for booleans, while
    // octets have a byte list of their own.
    case tk_boolean:
    case tk_octet:
    case tk_integer:
      return new ZYLSpecValInteger;
    case tk_string:
      return new ZYLSpecValString;
    case tk_specobject:
      // Features and components share one class; the argument, 0 or 1, tells them apart, here and
      // in the list form.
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
        case tk_integer:
          return new ZYLSpecValListInteger;
        case tk_octet:
          return new ZYLSpecValListOctet;
        case tk_string:
          return new ZYLSpecValListStr;
        case tk_specobject:
          return new ZYLSpecValListObject(0);
        case tk_component:
          return new ZYLSpecValListObject(1);
        case tk_any:
          return new ZYLSpecValListAny;
        case tk_external:
          return new ZYLSpecValListExternal;
        default:
          return nullptr;
      }
    default:
      return nullptr;
  }
}
