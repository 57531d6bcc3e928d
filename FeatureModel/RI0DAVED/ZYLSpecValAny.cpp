/*
 * Implements two attribute values that point elsewhere: a single reference to a feature or one of
 * its attributes, and a list of such references. Number and text reads look up the value held by
 * the target and ask it through Follow, which limits how deep such reads can nest. The single
 * reference also owns a value that answers when the target has none, and writing a plain value
 * drops the target so that the written value is the one read back. The list owns no such value and
 * can only hold references.
 */
#include "ZYLSpecValAny.h"

#include "ZYLSpecExternal.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLTrace.h"

namespace {
// References may lead back to themselves (A refers to B that refers to A):
// a read follows at most this many of them, then answers as if empty.
constexpr int kMaxFollowed = 64;
// Counts the Follow calls now nested, whichever values they belong to; it is back at 0 once the
// outermost read has returned.
int g_followed = 0;

// iRead(iValue) when there is a value and the chain is not too long, else iEmpty.
template <class R, class Read>
R Follow(const ZYLSpecValRoot* iValue, R iEmpty, Read iRead) {
  // With A referring to B and B to A, a read of A nests 64 times; the next call finds the count at
  // 64 and returns iEmpty, which travels back out as the result. The test precedes the increment,
  // so a refused call has nothing to undo.
  if (!iValue || g_followed >= kMaxFollowed) return iEmpty;
  // The destructor lowers the count even when iRead raises an error. Otherwise each such error
  // would use up a level for good, and in the end reads would all answer as empty.
  struct Level {
    Level() { ++g_followed; }
    ~Level() { --g_followed; }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
  } level;
  return iRead(iValue);
}

// The value a feature holds (or inherits) for an attribute, when the pair
// names one.
const ZYLSpecValRoot* ValueOf(const ZYLSpecObjectEntry& iEntry) {
  return iEntry._object && iEntry._attribute ? iEntry._object->GetValRoot(iEntry._attribute) : nullptr;
}

// Gives one of three texts: NULL without a feature, the display name for a whole feature, or the
// dump of the attribute's value. That value may be a reference too, so its dump goes through
// Follow; a missing value gives an empty text.
ZYLUnicodeString EntryText(const ZYLSpecObjectEntry& iEntry) {
  if (!iEntry._object) return ZYLUnicodeString("NULL");
  if (!iEntry._attribute) return iEntry._object->GetDisplayName();
  return Follow(ValueOf(iEntry), ZYLUnicodeString(), [](const ZYLSpecValRoot* v) { return v->Dump(); });
}

void Refuse(const char* iLine) { ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, iLine); }
}  // namespace

// ---------------------------------------------------------------------------
// Attribute reference.
// ---------------------------------------------------------------------------

ZYLSpecValAttrRef::ZYLSpecValAttrRef(const ZYLSpecValAttrRef& iOther)
    : ZYLSpecValRoot(iOther), _target(iOther._target), _own(iOther._own ? iOther._own->Duplicate() : nullptr) {}

// The own value belongs to this object alone: copying duplicates it, so no two references delete
// the same one.
ZYLSpecValAttrRef::~ZYLSpecValAttrRef() { delete _own; }

ZYLSpecValRoot* ZYLSpecValAttrRef::Duplicate() const { return new ZYLSpecValAttrRef(*this); }

// The kind comes from the own value and not from the target, so a reference with only a target
// answers tk_any.
int ZYLSpecValAttrRef::GetType() const { return _own ? _own->GetType() : tk_any; }
int ZYLSpecValAttrRef::GetListType() const { return _own ? _own->GetListType() : tk_any; }

const ZYLSpecValRoot* ZYLSpecValAttrRef::Answering() const {
  const ZYLSpecValRoot* target = ValueOf(_target);
  // A target that holds a value wins over the own one. A reference that leads straight back to
  // this object is skipped, so the own value can answer; longer circles are left to Follow. The
  // result may be null.
  return target && target != this ? target : _own;
}

int ZYLSpecValAttrRef::GetListSize() const {
  return Follow(Answering(), 0, [](const ZYLSpecValRoot* v) { return v->GetListSize(); });
}

void ZYLSpecValAttrRef::UnsetAttributeValue() {
  ZYLSpecValRoot::UnsetAttributeValue();
  _target = ZYLSpecObjectEntry();
  // The own value is emptied but not deleted.
  if (_own) _own->UnsetAttributeValue();
}

int ZYLSpecValAttrRef::GetInteger(int iPosition) const {
  return Follow(Answering(), 0, [iPosition](const ZYLSpecValRoot* v) { return v->GetInteger(iPosition); });
}

double ZYLSpecValAttrRef::GetDouble(int iPosition) const {
  return Follow(Answering(), 0.0, [iPosition](const ZYLSpecValRoot* v) { return v->GetDouble(iPosition); });
}

ZYLUnicodeString ZYLSpecValAttrRef::GetString(int iPosition) const {
  return Follow(Answering(), ZYLUnicodeString(),
                [iPosition](const ZYLSpecValRoot* v) { return v->GetString(iPosition); });
}

ZYLBaseUnknown_var ZYLSpecValAttrRef::GetExternalObject(int iFlavour, int) const {
  // The position is not passed on; the answering value uses its default one.
  return Follow(Answering(), ZYLBaseUnknown_var(),
                [iFlavour](const ZYLSpecValRoot* v) { return v->GetExternalObject(iFlavour); });
}

_SEQUENCE_octet ZYLSpecValAttrRef::GetExternalObjectName(int) const {
  return Follow(Answering(), _SEQUENCE_octet(), [](const ZYLSpecValRoot* v) { return v->GetExternalObjectName(); });
}

// Prepares the own value for a write of kind iKind. The target has to go first, or Answering would
// keep giving its value in place of the one about to be written. After SetInteger, a SetDouble
// deletes the integer value and creates a real one; a second SetDouble reuses it. The returned
// object still belongs to this reference and dies at the next change of kind.
ZYLSpecValRoot* ZYLSpecValAttrRef::Own(int iKind) {
  _target = ZYLSpecObjectEntry();
  if (_own && _own->GetType() != iKind) {
    // A value of kind any takes a value of any kind: the new kind replaces the old.
    delete _own;
    _own = nullptr;
  }
  if (!_own) _own = ZYLSpecCreateEmptyValue(iKind, tk_list);
  Written();
  return _own;
}

ZYLSpecValRoot* ZYLSpecValAttrRef::OwnWithFacets() {
  // Also returns null when there is no own value yet.
  if (!_own || _own->HasFacets()) return _own;
  ZYLSpecValRoot* promoted = nullptr;
  switch (_own->GetType()) {
    case tk_integer:
      promoted = new ZYLSpecValIntegerFacet(*static_cast<ZYLSpecValInteger*>(_own));
      break;
    case tk_real:
      promoted = new ZYLSpecValRealFacet(*static_cast<ZYLSpecValReal*>(_own));
      break;
    case tk_string:
      promoted = new ZYLSpecValStringFacet(*static_cast<ZYLSpecValString*>(_own));
      break;
    default:
      // Other kinds have no form with facets; the own value stays in place and null tells the
      // caller so.
      return nullptr;
  }
  // The old value is deleted only after the new one has been built from it. Pointers to the old
  // value are invalid from here on.
  delete _own;
  _own = promoted;
  return _own;
}

void ZYLSpecValAttrRef::SetInteger(int iValue, int iPosition) { Own(tk_integer)->SetInteger(iValue, iPosition); }
void ZYLSpecValAttrRef::SetDouble(double iValue, int iPosition) { Own(tk_real)->SetDouble(iValue, iPosition); }
void ZYLSpecValAttrRef::SetString(const ZYLUnicodeString& iValue, int iPosition) {
  Own(tk_string)->SetString(iValue, iPosition);
}

void ZYLSpecValAttrRef::SetExternalObject(ZYLBaseUnknown* iObject, int iPosition) {
  Own(tk_external)->SetExternalObject(iObject, iPosition);
}
void ZYLSpecValAttrRef::SetExternalObjectName(const _SEQUENCE_octet& iName, int iPosition) {
  Own(tk_external)->SetExternalObjectName(iName, iPosition);
}
void ZYLSpecValAttrRef::ResetExternal(int iPosition) {
  // Unlike the setters, this keeps the target and reaches through to the value it holds, so the
  // data of the feature referred to changes as well. The own value is reset in addition, not
  // instead.
  const ZYLSpecValRoot* target = ValueOf(_target);
  if (target && target != this && target->GetType() == tk_external)
    const_cast<ZYLSpecValRoot*>(target)->ResetExternal(iPosition);
  if (_own && _own->GetType() == tk_external) _own->ResetExternal(iPosition);
}

ZYLSpecObject* ZYLSpecValAttrRef::GetSpecObject(int, ZYLSpecAttribute** oAttribute) const {
  // Answers the reference itself without following it. The attribute is null when the reference is
  // to a whole feature.
  if (oAttribute) *oAttribute = _target._attribute;
  return _target._object;
}

ZYLSpecObject* ZYLSpecValAttrRef::SetSpecObject(ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute, int,
                                                 ZYLSpecRelative*) {
  ZYLSpecObject* old = _target._object;
  // An attribute without a feature would mean nothing, so it is dropped with a null iObject. The
  // own value is kept and answers again whenever the target holds no value.
  _target = ZYLSpecObjectEntry(iObject, iObject ? iAttribute : nullptr);
  Written();
  return old;
}

int ZYLSpecValAttrRef::RemovePosition(int iPosition) {
  // A single reference behaves as a list of at most one: position 1 is removed when there is a
  // target, and any other position gives 0.
  if (iPosition != 1 || !_target._object) return 0;
  _target = ZYLSpecObjectEntry();
  Written();
  return 1;
}

int ZYLSpecValAttrRef::GetPosition(const ZYLSpecObject* iObject) const {
  return iObject && _target._object == iObject ? 1 : 0;
}

ZYLRawColldouble* ZYLSpecValAttrRef::GetListDouble() const {
  auto reals = [](const ZYLSpecValRoot* v) -> const ZYLSpecValListReal* {
    return v && v->GetType() == tk_list && v->GetListType() == tk_real ? static_cast<const ZYLSpecValListReal*>(v)
                                                                       : nullptr;
  };
  const ZYLSpecValRoot* target = ValueOf(_target);
  // The kind is tested on each side separately, so a target holding an integer does not hide an
  // own list of reals, although it would answer GetInteger.
  const ZYLSpecValListReal* list = reals(target != this ? target : nullptr);
  if (!list) list = reals(_own);
  return list ? list->GetValues() : nullptr;
}

void ZYLSpecValAttrRef::SetListDouble(const ZYLRawColldouble& iValues) {
  _target = ZYLSpecObjectEntry();
  // Own is not used here because it compares only the outer kind; a list of another element kind
  // would pass its test and then be cast wrongly.
  if (!_own || _own->GetType() != tk_list || _own->GetListType() != tk_real) {
    delete _own;
    _own = new ZYLSpecValListReal;
  }
  static_cast<ZYLSpecValListReal*>(_own)->SetValues(iValues);
  Written();
}

ZYLUnicodeString ZYLSpecValAttrRef::Dump() const {
  // A target is shown even when it holds no value, whereas the reads would then turn to the own
  // value.
  if (_target._object) return EntryText(_target);
  return _own ? _own->Dump() : ZYLUnicodeString();
}

// ---------------------------------------------------------------------------
// List of any.
// ---------------------------------------------------------------------------

ZYLSpecValListAny::ZYLSpecValListAny(const ZYLSpecValRoot* iSource) {
  // Any source other than a list of features leaves the new list empty. Converted entries keep
  // their order but carry no attribute, so they name whole features and number or text reads on
  // them give the empty answer.
  if (!iSource || iSource->GetType() != tk_list || iSource->GetListType() != tk_specobject) return;
  for (int i = 1; i <= iSource->GetListSize(); ++i)
    _entries.Append(ZYLSpecObjectEntry(iSource->GetSpecObject(i), nullptr));
}

void ZYLSpecValListAny::UnsetAttributeValue() {
  const int copied = IsCopied();  // only the valuated bit is cleared
  ZYLSpecValRoot::UnsetAttributeValue();
  SetCopied(copied);
  _entries.RemoveAll();
  _current = 0;
}

// Finds the single value that one entry leads to. The result is null for position 0, for an entry
// without feature or attribute, for a value that is this list itself and for one that is a list,
// and the reads below then give their empty answer.
const ZYLSpecValRoot* ZYLSpecValListAny::Pointed(int iPosition) const {
  // Position 0 is no current position here.
  const ZYLSpecObjectEntry* entry = iPosition ? ZYLSpecEntryAt(_entries, iPosition, 0) : nullptr;
  const ZYLSpecValRoot* v = entry ? ValueOf(*entry) : nullptr;
  // A list answers no single value at "its position 0".
  return v && v != this && v->GetType() != tk_list ? v : nullptr;
}

int ZYLSpecValListAny::GetInteger(int iPosition) const {
  // The position selects the entry; the value found there is then asked at 0, as a single value.
  return Follow(Pointed(iPosition), 0, [](const ZYLSpecValRoot* v) { return v->GetInteger(0); });
}

double ZYLSpecValListAny::GetDouble(int iPosition) const {
  // An entry with no usable value gives -1.0 here, not 0 as in GetInteger.
  return Follow(Pointed(iPosition), -1.0, [](const ZYLSpecValRoot* v) { return v->GetDouble(0); });
}

ZYLUnicodeString ZYLSpecValListAny::GetString(int iPosition) const {
  return Follow(Pointed(iPosition), ZYLUnicodeString(), [](const ZYLSpecValRoot* v) { return v->GetString(0); });
}

// The refused calls leave the entries as they are. The setters return nothing, so the line on the
// error channel is the only sign of the refusal.
void ZYLSpecValListAny::SetInteger(int, int) { Refuse(" Error : SetInteger on tk_list,tk_any\n"); }
void ZYLSpecValListAny::SetDouble(double, int) { Refuse(" Error : SetDouble on tk_list,tk_any\n"); }
void ZYLSpecValListAny::SetString(const ZYLUnicodeString&, int) { Refuse(" Error : SetString on tk_list,tk_any\n"); }
ZYLBaseUnknown_var ZYLSpecValListAny::GetExternalObject(int, int) const {
  Refuse(" Error : GetExternalObject on tk_list,tk_any\n");
  return ZYLBaseUnknown_var();
}
_SEQUENCE_octet ZYLSpecValListAny::GetExternalObjectName(int) const {
  Refuse(" Error : GetExternalObjectName on tk_list,tk_any\n");
  return _SEQUENCE_octet();
}
void ZYLSpecValListAny::SetExternalObject(ZYLBaseUnknown*, int) { Refuse(" Error : SetExternalObject on tk_list,tk_any\n"); }
void ZYLSpecValListAny::SetExternalObjectName(const _SEQUENCE_octet&, int) {
  Refuse(" Error : SetExternalObjectName on tk_list,tk_any\n");
}
void ZYLSpecValListAny::ResetExternal(int) { Refuse(" Error : ResetExternal on tk_list,tk_any\n"); }

ZYLSpecObject* ZYLSpecValListAny::GetSpecObject(int iPosition, ZYLSpecAttribute** oAttribute) const {
  // Position 0 means the current entry here, unlike in Pointed. The attribute result is written
  // even when no entry is found, so the caller does not read a stale pointer.
  const ZYLSpecObjectEntry* entry = ZYLSpecEntryAt(_entries, iPosition, _current);
  if (oAttribute) *oAttribute = entry ? entry->_attribute : nullptr;
  return entry ? entry->_object : nullptr;
}

ZYLSpecObject* ZYLSpecValListAny::SetSpecObject(ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute, int iPosition,
                                                 ZYLSpecRelative*) {
  // With _current at 2, position 0 replaces the second entry and returns its old feature. With
  // _current at 0 it appends, so a list of three grows to four and null is returned.
  const int pos = iPosition == 0 ? _current : iPosition;
  const ZYLSpecObjectEntry entry(iObject, iObject ? iAttribute : nullptr);
  ZYLSpecObject* old = nullptr;
  if (pos == 0) {
    _entries.Append(entry);
  } else {
    old = _entries[pos]._object;  // the list's check refuses a position out of range
    _entries[pos] = entry;
  }
  Written();
  return old;
}

int ZYLSpecValListAny::RemovePosition(int iPosition) {
  if (iPosition < 1 || iPosition > _entries.Size()) return 0;
  _entries.RemovePosition(iPosition);
  // Keeps the current position inside the list: with three entries and _current at 3, removing one
  // leaves two, so _current goes back to 0.
  if (_current > _entries.Size()) _current = 0;
  return 1;
}

int ZYLSpecValListAny::GetPosition(const ZYLSpecObject* iObject) const {
  return ZYLSpecEntryPosition(_entries, iObject);
}

ZYLUnicodeString ZYLSpecValListAny::Dump() const {
  // EntryText follows attribute entries through Follow, so the nesting limit also holds for a list
  // that leads back to itself.
  return DumpList(_entries.Size(), [this](int i) { return EntryText(_entries[i]); });
}
