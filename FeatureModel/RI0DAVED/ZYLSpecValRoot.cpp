/*
 * Gives attribute values their common part: the header, the answers to operations a value does not
 * support, and the pairs (feature, attribute) that point at it. Subclasses override what they
 * support; the rest falls through to the defaults here, which raise, trace, answer E_UNEXPECTED or
 * an empty result, or do nothing. Stamps come from one counter shared by the process. Pointing
 * pairs are entered either by attribute, without repeats, or by key index, with repeats kept.
 */
#include "ZYLSpecValRoot.h"

#include "ZYLSpecErrors.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLTrace.h"

#include <algorithm>
#include <string>

namespace {
int32_t& ModificationCounter() {
  static int32_t counter = 0;
  return counter;
}
// The source name given with the type-mismatch errors of this class.
constexpr const char* kSpecValRootSourceName = "VuzuzeDadarOrurivi\\RI0DAVED.m\\src\\ZYLSpecValRoot";
// The lines of the operations that raise it.
enum MismatchLine : int {
  kGetInteger = 107,
  kSetInteger = 115,
  kGetDouble = 122,
  kSetDouble = 130,
  kGetString = 164,
  kSetString = 173,
  kGetError = 180,
  kSetError = 189,
  kSetExternalObject = 206,
  kSetExternalObjectName = 212,
  kResetExternal = 218
};

// The name is copied into oKeep, so the returned pointer stays good only while the caller's string
// lives unchanged.
const char* NameOr0x0(ZYLSpecNamed* iNamed, std::string& oKeep) {
  if (!iNamed) return "0x0";
  oKeep = iNamed->GetName().ConvertToChar();
  return oKeep.c_str();
}
}  // namespace

ZYLSpecValRoot::ZYLSpecValRoot() : _upToDate(0), _active(0), _read(1), _write(1), _set(0), _copied(0) {
  StampModification();
}

// Unpacks the bits in the order GetWholeHeader packs them; the two must change together. A new
// value's bits are 4 + 8 = 12: both rights and nothing else. The pointing pairs are not part of a
// header and start empty.
ZYLSpecValRoot::ZYLSpecValRoot(const Header& iHeader)
    : _stamp(iHeader._stamp),
      _access(iHeader._access),
      _quality(iHeader._quality),
      _upToDate(iHeader._bits & 1),
      _active((iHeader._bits >> 1) & 1),
      _read((iHeader._bits >> 2) & 1),
      _write((iHeader._bits >> 3) & 1),
      _set((iHeader._bits >> 4) & 1),
      _copied((iHeader._bits >> 5) & 1) {}

ZYLSpecValRoot::~ZYLSpecValRoot() = default;

void ZYLSpecValRoot::Mismatch(int iLine) {
  ZYLRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch), kSpecValRootSourceName, iLine);
}

// The stamp stays that of the source, since copying does not touch the counter. The pointing pairs
// came along with Duplicate and are dropped here, because they name attributes that refer to the
// source and not to the copy.
ZYLSpecValRoot* ZYLSpecValRoot::Copy() const {
  ZYLSpecValRoot* copy = Duplicate();
  copy->_upToDate = 0;
  copy->_active = 0;
  copy->_copied = 1;
  copy->_pointing.clear();
  return copy;
}

int ZYLSpecValRoot::HoldsObjects() const {
  int kind = GetType() == tk_list ? GetListType() : GetType();
  return kind == tk_specobject || kind == tk_component;
}

// The test for an attribute reference is needed beside the kinds: such a value answers the kind of
// its own value when it has one, so one holding a string would otherwise not count.
int ZYLSpecValRoot::RefersToFeatures() const {
  return HoldsObjects() || IsAttributeReference() || (GetType() == tk_list ? GetListType() : GetType()) == tk_any;
}

int ZYLSpecValRoot::IsComponent() const {
  return GetType() == tk_component || (GetType() == tk_list && GetListType() == tk_component);
}

// Touches the two flags only; a subclass that holds content has to clear it in its own override.
void ZYLSpecValRoot::UnsetAttributeValue() {
  _set = 0;
  _copied = 0;
}

// The getters that call Mismatch need no return statement: it is declared noreturn and leaves by
// raising.
int ZYLSpecValRoot::GetInteger(int) const { Mismatch(kGetInteger); }
void ZYLSpecValRoot::SetInteger(int, int) { Mismatch(kSetInteger); }
double ZYLSpecValRoot::GetDouble(int) const { Mismatch(kGetDouble); }
void ZYLSpecValRoot::SetDouble(double, int) { Mismatch(kSetDouble); }
ZYLUnicodeString ZYLSpecValRoot::GetString(int) const { Mismatch(kGetString); }
void ZYLSpecValRoot::SetString(const ZYLUnicodeString&, int) { Mismatch(kSetString); }
ZYLBaseUnknown_var ZYLSpecValRoot::GetExternalObject(int, int) const { return ZYLBaseUnknown_var(); }
void ZYLSpecValRoot::SetExternalObject(ZYLBaseUnknown*, int) { Mismatch(kSetExternalObject); }
void ZYLSpecValRoot::SetExternalObjectName(const _SEQUENCE_octet&, int) { Mismatch(kSetExternalObjectName); }
_SEQUENCE_octet ZYLSpecValRoot::GetExternalObjectName(int) const { return _SEQUENCE_octet(); }
void ZYLSpecValRoot::ResetExternal(int) { Mismatch(kResetExternal); }
ZYLError* ZYLSpecValRoot::GetError() const { Mismatch(kGetError); }
void ZYLSpecValRoot::SetError(ZYLError*) { Mismatch(kSetError); }
ZYLSpecObject* ZYLSpecValRoot::GetSpecObject(int, ZYLSpecAttribute** oAttribute) const {
  if (oAttribute) *oAttribute = nullptr;
  return nullptr;
}
ZYLSpecObject* ZYLSpecValRoot::SetSpecObject(ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute, int,
                                              ZYLSpecRelative*) {
  // Two strings, because both names must still be readable when the trace prints them.
  std::string object, key;
  ZYLSpecTrace(ZYLSpecChannel::Error)
      .TraPrint(1, " (ValRoot) ---->  SetObject appele indument ! avec arguments obj=%s et key=%s,trace = \n",
                NameOr0x0(iObject, object), NameOr0x0(iAttribute, key));
  ZYLSpecPrintCallStack();
  return nullptr;
}
int ZYLSpecValRoot::RemoveSpecObject(ZYLSpecObject* iObject) {
  std::string object;
  ZYLSpecTrace(ZYLSpecChannel::Error)
      .TraPrint(1, " (ValRoot) ---->  RemoveSpecObject appele indument ! avec arguments obj=%s\n",
                NameOr0x0(iObject, object));
  return 0;
}
void ZYLSpecValRoot::GetFacet(int, ZYLRawColldouble&, ZYLListValZYLUnicodeString&) const {}
void ZYLSpecValRoot::SetFacetString(int, const ZYLListValZYLUnicodeString&) {}
void ZYLSpecValRoot::SetFacetDouble(int, const ZYLRawColldouble&) {}
int ZYLSpecValRoot::GetSizeInBytes() const {
  // Counts the base part alone, so a subclass's own fields and content enter the sum only through
  // its override.
  return static_cast<int>(sizeof(ZYLSpecValRoot) + _pointing.capacity() * sizeof(Pointing));
}
HRESULT ZYLSpecValRoot::SetTechnicalObject(ZYLBaseUnknown*, ZYLITechnoLinkable*, const ZYLListPtrZYLBaseUnknown*,
                                           int) {
  return E_UNEXPECTED;
}
HRESULT ZYLSpecValRoot::SetTechnicalObjectName(const ZYLUnicodeString&, int) { return E_UNEXPECTED; }
HRESULT ZYLSpecValRoot::GetTechnicalObject(ZYLBaseUnknown_var&, ZYLBaseUnknown*, int) { return E_UNEXPECTED; }
HRESULT ZYLSpecValRoot::GetTechnicalObjectPath(ZYLListPtrZYLBaseUnknown&, ZYLBaseUnknown*, int) {
  return E_UNEXPECTED;
}
HRESULT ZYLSpecValRoot::GetTechnicalObjectName(ZYLUnicodeString&, int) const { return E_UNEXPECTED; }
int ZYLSpecValRoot::RemovePosition(int) { return 0; }
int ZYLSpecValRoot::GetPosition(const ZYLSpecObject*) const { return 0; }
int ZYLSpecValRoot::ChangePosition(ZYLSpecObject*, int) { return 0; }

void ZYLSpecValRoot::StampModification() { _stamp = ++ModificationCounter(); }
int32_t ZYLSpecValRoot::GetModificationCounter() { return ModificationCounter(); }

void ZYLSpecValRoot::TakeHeader(const ZYLSpecValRoot& iOther) {
  _stamp = iOther._stamp;
  _access = iOther._access;
  _quality = iOther._quality;
  _upToDate = iOther._upToDate;
  _active = iOther._active;
  _read = iOther._read;
  _write = iOther._write;
  _set = iOther._set;
  _copied = iOther._copied;
}

void ZYLSpecValRoot::SetHeader(int32_t iStamp, int iQuality, int iAccess, int iUpToDate, int iReadRight,
                               int iWriteRight, int iCopy) {
  _stamp = iStamp;
  // Only the low four bits survive, read as signed: -8 to 7 come back unchanged, while 9 becomes
  // -7.
  _quality = Nibble(iQuality);
  _access = Nibble(iAccess);
  _upToDate = iUpToDate ? 1 : 0;
  _read = iReadRight ? 1 : 0;
  _write = iWriteRight ? 1 : 0;
  _copied = iCopy ? 1 : 0;
}

void ZYLSpecValRoot::GetHeader(int32_t& oStamp, int& oQuality, int& oAccess, int& oUpToDate) const {
  oStamp = _stamp;
  oQuality = _quality;
  oAccess = _access;
  oUpToDate = _upToDate;
}

ZYLSpecValRoot::Header ZYLSpecValRoot::GetWholeHeader() const {
  const unsigned bits = _upToDate | (_active << 1) | (_read << 2) | (_write << 3) | (_set << 4) | (_copied << 5);
  return Header{_stamp, _access, _quality, static_cast<uint8_t>(bits)};
}

void ZYLSpecValRoot::AddPointing(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute) {
  // RemovePointing makes the same change to the value key; without it in both, a pair entered
  // through one attribute could not be found again through another with the same value key.
  if (iAttribute) iAttribute = iAttribute->GetValueKey();
  for (const Pointing& p : _pointing)
    if (p._feature == iFeature && p._attribute == iAttribute) return;
  _pointing.push_back({iFeature, iAttribute, iAttribute ? iAttribute->GetIndex() : 0});
}

void ZYLSpecValRoot::RemovePointing(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute) {
  if (iAttribute) iAttribute = iAttribute->GetValueKey();
  for (auto it = _pointing.begin(); it != _pointing.end(); ++it) {
    if (it->_feature == iFeature && it->_attribute == iAttribute) {
      _pointing.erase(it);
      return;
    }
  }
}

void ZYLSpecValRoot::AddPointingAttribute(ZYLSpecObject*, int) {}
void ZYLSpecValRoot::RemovePointingAttribute(ZYLSpecObject*, int) {}

// A feature pointing through several attributes appears once for each pair. Dropping the repeats
// would break the match by position with GetPointingIndexes.
ZYLListPtr<ZYLSpecObject> ZYLSpecValRoot::GetPointingFeatures() const {
  ZYLListPtr<ZYLSpecObject> features;
  for (const Pointing& p : _pointing) features.Append(p._feature);
  return features;
}

ZYLRawCollint ZYLSpecValRoot::GetPointingIndexes() const {
  ZYLRawCollint indexes;
  for (const Pointing& p : _pointing) indexes.Append(p._index);
  return indexes;
}

void ZYLSpecValRoot::ForgetPointingAttributes() {}
void ZYLSpecValRoot::TakePointingAttributes(ZYLSpecValRoot*) {}
void ZYLSpecValRoot::AttachTo(ZYLSpecObject*, ZYLSpecAttribute*) {}

// Ends in the virtual form, so the subclass's binding runs; it receives a null key when the owner
// lists none with this index.
void ZYLSpecValRoot::AttachTo(ZYLSpecObject* iOwner, int iIndex) {
  AttachTo(iOwner, ZYLSpecKeyOfIndex(iOwner, iIndex));
}

// Unlike AddPointing, this does not look for an equal pair: one added twice is stored twice and
// takes two single removals. The index is kept as given even when no key is found for it.
void ZYLSpecValRoot::AddPointingPair(ZYLSpecObject* iFeature, int iIndex) {
  if (!iFeature) return;
  _pointing.push_back({iFeature, ZYLSpecKeyOfIndex(iFeature, iIndex), iIndex});
}

void ZYLSpecValRoot::RemovePointingPair(ZYLSpecObject* iFeature, int iIndex, bool iEvery) {
  for (auto it = _pointing.begin(); it != _pointing.end();) {
    if (it->_feature == iFeature && it->_index == iIndex) {
      // Erasing answers the iterator of the next pair, so the loop steps forward only when nothing
      // was removed.
      it = _pointing.erase(it);
      if (!iEvery) return;
    } else {
      ++it;
    }
  }
}

// Asks the feature for its whole key list on each call, then searches it from the start.
ZYLSpecAttribute* ZYLSpecKeyOfIndex(ZYLSpecObject* iFeature, int iIndex) {
  if (!iFeature) return nullptr;
  ZYLListPtrZYLSpecAttribute keys;
  iFeature->ListAttrKeys(keys);
  for (ZYLSpecAttribute* key : keys)
    if (key && key->GetIndex() == iIndex) return key;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Value array.
// ---------------------------------------------------------------------------

namespace {
constexpr int kArrayGrowth = 4;
}

void ZYLSpecValArray::Resize(int iSize) {
  // The vector's size serves as the capacity, and its entries past _size stay null and out of
  // Slot's reach. From capacity 4, asking for 5 gives max(5, 8) = 8 entries with _size 5; asking
  // then for 20 gives max(20, 12) = 20. Growth can move the block, so a pointer obtained from Slot
  // must not be kept across it.
  if (iSize > Capacity()) _values.resize(static_cast<size_t>(std::max(iSize, Capacity() + kArrayGrowth)), nullptr);
  if (iSize > _size) _size = iSize;
}

int ZYLSpecValArray::GetSizeInBytes() const {
  int size = static_cast<int>(sizeof(ZYLSpecValArray) + _values.capacity() * sizeof(ZYLSpecValRoot*));
  // Empty slots add nothing beyond their pointer, which the block's size already includes.
  for (int i = 0; i < _size; ++i)
    if (_values[static_cast<size_t>(i)]) size += _values[static_cast<size_t>(i)]->GetSizeInBytes();
  return size;
}
