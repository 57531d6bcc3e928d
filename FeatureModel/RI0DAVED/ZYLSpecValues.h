// The value classes of attributes: integers (booleans and octets too),
// reals, strings, single features or components, their lists. An object
// entry may refer to an attribute of another feature (attribute reference).
#ifndef ZYLSpecValues_h
#define ZYLSpecValues_h

#include "ZYLLists.h"
#include "ZYLSpecValListExt.h"

#include <memory>
#include <string>
#include <type_traits>

// A single integer, real or string.
template <class T, int Kind>
class ZYLSpecValScalar : public ZYLSpecValRoot {
 public:
  ZYLSpecValScalar() = default;
  explicit ZYLSpecValScalar(const T& iValue) : _value(iValue) { Written(); }
  // The value iValue with the given header, as a duplicate would have it.
  ZYLSpecValScalar(const Header& iHeader, const T& iValue) : ZYLSpecValRoot(iHeader), _value(iValue) {}
  ZYLSpecValRoot* Duplicate() const override { return new ZYLSpecValScalar(*this); }
  int GetType() const override { return Kind; }
  void UnsetAttributeValue() override {
    ZYLSpecValRoot::UnsetAttributeValue();
    _value = T();
  }
  int GetInteger(int iPosition) const override {
    if constexpr (std::is_same_v<T, int>) return _value;
    return ZYLSpecValRoot::GetInteger(iPosition);
  }
  void SetInteger(int iValue, int iPosition) override {
    if constexpr (std::is_same_v<T, int>) {
      _value = iValue;
      Written();
    } else {
      ZYLSpecValRoot::SetInteger(iValue, iPosition);
    }
  }
  double GetDouble(int iPosition) const override {
    if constexpr (std::is_same_v<T, double>) return _value;
    return ZYLSpecValRoot::GetDouble(iPosition);
  }
  void SetDouble(double iValue, int iPosition) override {
    if constexpr (std::is_same_v<T, double>) {
      _value = iValue;
      Written();
    } else {
      ZYLSpecValRoot::SetDouble(iValue, iPosition);
    }
  }
  ZYLUnicodeString GetString(int iPosition) const override {
    if constexpr (std::is_same_v<T, ZYLUnicodeString>) return _value;
    return ZYLSpecValRoot::GetString(iPosition);
  }
  void SetString(const ZYLUnicodeString& iValue, int iPosition) override {
    if constexpr (std::is_same_v<T, ZYLUnicodeString>) {
      _value = iValue;
      Written();
    } else {
      ZYLSpecValRoot::SetString(iValue, iPosition);
    }
  }
  ZYLUnicodeString Dump() const override;

 protected:
  ZYLSpecValScalar(const ZYLSpecValScalar&) = default;

 private:
  T _value = T();
};
using ZYLSpecValInteger = ZYLSpecValScalar<int, tk_integer>;
using ZYLSpecValReal = ZYLSpecValScalar<double, tk_real>;
using ZYLSpecValString = ZYLSpecValScalar<ZYLUnicodeString, tk_string>;

// The facet form of a single integer, real or string: the additional lists
// and strings that literal parameters attach to their value, by facet
// number: 0, 1 and 2 name lists of reals (real values), 2 the list of
// strings (string values), 3 and 4 single strings (every form). Facets of
// other numbers, or that the form does not hold, are ignored. Lists are made
// on their first write; an empty string facet is not given out.
template <class T, int Kind>
class ZYLSpecValScalarFacet final : public ZYLSpecValScalar<T, Kind> {
 public:
  ZYLSpecValScalarFacet() = default;
  // The facet form of a plain value: same header and value, no facets.
  explicit ZYLSpecValScalarFacet(const ZYLSpecValScalar<T, Kind>& iPlain) : ZYLSpecValScalar<T, Kind>(iPlain) {}
  ZYLSpecValScalarFacet& operator=(const ZYLSpecValScalarFacet&) = delete;
  ZYLSpecValRoot* Duplicate() const override { return new ZYLSpecValScalarFacet(*this); }
  int HasFacets() const override { return 1; }
  // Lists: the given list's content is replaced by the facet's (when it
  // exists); strings: appended to the given list (unless empty).
  void GetFacet(int iFacet, ZYLRawColldouble& ioDoubles, ZYLListValZYLUnicodeString& ioStrings) const override;
  // Lists: replaced by a copy; strings: the first element of the list.
  void SetFacetString(int iFacet, const ZYLListValZYLUnicodeString& iStrings) override;
  void SetFacetDouble(int iFacet, const ZYLRawColldouble& iDoubles) override;
  int GetSizeInBytes() const override;

 private:
  ZYLSpecValScalarFacet(const ZYLSpecValScalarFacet& iOther);
  static constexpr int kDoubleFacets = 3;
  static constexpr int kFirstText = 3;
  std::unique_ptr<ZYLRawColldouble> _doubles[kDoubleFacets];  // reals
  std::unique_ptr<ZYLListValZYLUnicodeString> _strings;       // strings: facet 2
  ZYLUnicodeString _texts[2];                                 // facets 3 and 4
};
using ZYLSpecValIntegerFacet = ZYLSpecValScalarFacet<int, tk_integer>;
using ZYLSpecValRealFacet = ZYLSpecValScalarFacet<double, tk_real>;
using ZYLSpecValStringFacet = ZYLSpecValScalarFacet<ZYLUnicodeString, tk_string>;

// A list of integers (booleans too), reals or strings. Writes: position 0
// appends, 1..size replaces; every write sets the valuated bit and clears the
// copy bit. Reads and writes at other positions are refused: a line on
// "SpecError", reads answer 0 (0.0); GetString raises TypeMismatch after its
// line. Position 0 of GetString is the current position. Unsetting a list of
// integers or reals empties it; a list of strings keeps its elements (and
// its size).
template <class T, int ElementKind>
class ZYLSpecValListScalar final : public ZYLSpecValListExt {
 public:
  ZYLSpecValListScalar() = default;
  // The iCount values at iValues with the given header and keep-holes flag,
  // as a duplicate would have them.
  ZYLSpecValListScalar(const Header& iHeader, int iKeepHoles, const T* iValues, int iCount)
      : ZYLSpecValListExt(iHeader, iKeepHoles) {
    _values.Reserve(iCount);
    for (int i = 0; i < iCount; ++i) _values.Append(iValues[i]);
  }
  ZYLSpecValRoot* Duplicate() const override { return new ZYLSpecValListScalar(*this); }
  int GetListType() const override { return ElementKind; }
  int GetListSize() const override { return _values.Size(); }
  // The first and last lines of the elements.
  void PrefetchContents() const override {
    if (_values.Size() == 0) return;
    __builtin_prefetch(&*_values.begin());
    __builtin_prefetch(&*(_values.end() - 1));
  }
  void UnsetAttributeValue() override {
    if constexpr (!std::is_same_v<T, ZYLUnicodeString>) RemoveAll();
    ZYLSpecValRoot::UnsetAttributeValue();
  }
  int GetInteger(int iPosition) const override {
    if constexpr (std::is_same_v<T, int>) return Read(iPosition, "GetInteger");
    return ZYLSpecValRoot::GetInteger(iPosition);
  }
  void SetInteger(int iValue, int iPosition) override {
    if constexpr (std::is_same_v<T, int>)
      Put(iValue, iPosition, "SetInteger");
    else
      ZYLSpecValRoot::SetInteger(iValue, iPosition);
  }
  double GetDouble(int iPosition) const override {
    if constexpr (std::is_same_v<T, double>) return Read(iPosition, "GetDouble");
    return ZYLSpecValRoot::GetDouble(iPosition);
  }
  void SetDouble(double iValue, int iPosition) override {
    if constexpr (std::is_same_v<T, double>)
      Put(iValue, iPosition, "SetDouble");
    else
      ZYLSpecValRoot::SetDouble(iValue, iPosition);
  }
  ZYLUnicodeString GetString(int iPosition) const override;
  void SetString(const ZYLUnicodeString& iValue, int iPosition) override {
    if constexpr (std::is_same_v<T, ZYLUnicodeString>)
      Put(iValue, iPosition, "SetString");
    else
      ZYLSpecValRoot::SetString(iValue, iPosition);
  }
  int RemovePosition(int iPosition) override {
    if (iPosition < 1 || iPosition > _values.Size()) return 0;
    _values.RemovePosition(iPosition);
    return 1;
  }
  void RemoveAll() override {
    _values.RemoveAll();
    if constexpr (std::is_same_v<T, int>) SetCopied(0);
  }
  const ZYLList<T>& GetList() const { return _values; }
  // Replaces the contents by a copy (the value becomes valuated).
  void SetValues(const ZYLList<T>& iValues) {
    _values = iValues;
    Written();
  }
  void SetList(const ZYLList<T>& iValues) { SetValues(iValues); }
  // A new copy of the elements (the caller frees it).
  ZYLList<T>* GetValues() const { return new ZYLList<T>(_values); }
  int GetSizeInBytes() const override {
    return ZYLSpecValRoot::GetSizeInBytes() + static_cast<int>(sizeof(*this) - sizeof(ZYLSpecValRoot)) +
           _values.Size() * static_cast<int>(sizeof(T));
  }
  ZYLUnicodeString Dump() const override;

 private:
  ZYLSpecValListScalar(const ZYLSpecValListScalar&) = default;
  T Read(int iPosition, const char* iOperation) const;
  void Put(const T& iValue, int iPosition, const char* iOperation);
  ZYLList<T> _values;
};
using ZYLSpecValListInteger = ZYLSpecValListScalar<int, tk_integer>;
using ZYLSpecValListReal = ZYLSpecValListScalar<double, tk_real>;
using ZYLSpecValListStr = ZYLSpecValListScalar<ZYLUnicodeString, tk_string>;

// A list of octets (element kind 10) in one octet sequence. GetInteger and
// SetInteger read and write the byte at a position (0 appends); removing one
// byte is not supported (a line on "SpecError", nothing removed); RemoveAll
// empties the sequence. Unsetting keeps the bytes. Dumps as
// "N=2 <0x0AFF>".
class ZYLSpecValListOctet final : public ZYLSpecValListExt {
 public:
  ZYLSpecValListOctet() = default;
  ZYLSpecValRoot* Duplicate() const override { return new ZYLSpecValListOctet(*this); }
  int GetListType() const override { return tk_octet; }
  int GetListSize() const override { return static_cast<int>(_bytes.length()); }
  int GetInteger(int iPosition) const override;
  void SetInteger(int iValue, int iPosition) override;
  int RemovePosition(int iPosition) override;
  void RemoveAll() override { _bytes.length(0); }
  void SetValues(const _SEQUENCE_octet& iBytes);
  // A new copy of the bytes (the caller frees it).
  _SEQUENCE_octet* GetValues() const { return new _SEQUENCE_octet(_bytes); }
  int GetSizeInBytes() const override;
  ZYLUnicodeString Dump() const override;

 private:
  ZYLSpecValListOctet(const ZYLSpecValListOctet&) = default;
  _SEQUENCE_octet _bytes;
};

// One entry of an object value: a feature, an attribute of a feature, or a
// relative reference (counted) that finds the object from the holder. A
// link standing for a feature not loaded (loaded flag clear) is counted by
// the entry too, so that it lives as long as a value names it; a loaded
// feature is not (its container keeps it).
struct ZYLSpecObjectEntry {
  ZYLSpecObject* _object = nullptr;
  ZYLSpecAttribute* _attribute = nullptr;
  ZYLSpecRelative* _relative = nullptr;
  bool _countedLink = false;  // _object is a link the entry holds
  ZYLSpecObjectEntry() = default;
  ZYLSpecObjectEntry(ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute, ZYLSpecRelative* iRelative = nullptr);
  ZYLSpecObjectEntry(const ZYLSpecObjectEntry& iOther);
  ZYLSpecObjectEntry& operator=(const ZYLSpecObjectEntry& iOther);
  ~ZYLSpecObjectEntry();
  bool operator==(const ZYLSpecObjectEntry& iOther) const {
    return _object == iOther._object && _attribute == iOther._attribute && _relative == iOther._relative;
  }
};

// Lists of entries: the entry at a position (0: iCurrent), or null outside
// the list; the first position of a feature, 0 when absent.
const ZYLSpecObjectEntry* ZYLSpecEntryAt(const ZYLList<ZYLSpecObjectEntry>& iEntries, int iPosition, int iCurrent);
int ZYLSpecEntryPosition(const ZYLList<ZYLSpecObjectEntry>& iEntries, const ZYLSpecObject* iObject);
// Binds an entry of a value copied for iOwner's attribute iKey: the feature
// records the inverse link, or the designated attribute's value the
// pointing attribute.
void ZYLSpecAttachEntry(const ZYLSpecObjectEntry& iEntry, ZYLSpecObject* iOwner, ZYLSpecAttribute* iKey);

// A single feature (kind 23) or component (26), or an attribute of a
// feature. Writing a null feature unsets the value (with a warning line on
// "SpecError"). The value keeps the features whose attributes refer to it
// (pointing attributes) and the unit text the stream writes (stored name).
class ZYLSpecValObject : public ZYLSpecValRoot {
 public:
  // Memory: values of this class come from a pool of their own (ZYLSpecPool).
  static void* operator new(size_t iSize);
  static void operator delete(void* iObject, size_t iSize) noexcept;

  explicit ZYLSpecValObject(int iComponent = 0) : _component(iComponent ? 1 : 0) {}
  ZYLSpecValRoot* Duplicate() const override { return new ZYLSpecValObject(*this); }
  int GetType() const override { return _component ? tk_component : tk_specobject; }
  void UnsetAttributeValue() override;
  ZYLSpecObject* GetSpecObject(int iPosition, ZYLSpecAttribute** oAttribute = nullptr) const override;
  ZYLSpecObject* SetSpecObject(ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute, int iPosition,
                               ZYLSpecRelative* iRelative = nullptr) override;
  // Unsets the value when it holds iObject and designates no attribute.
  int RemoveSpecObject(ZYLSpecObject* iObject) override;
  ZYLSpecRelative* GetRelative(int iPosition) const override;
  int RemovePosition(int iPosition) override;
  int GetPosition(const ZYLSpecObject* iObject) const override;
  void SetStoredName(const char* iName) override;
  const char* GetStoredName() const override;
  void AddPointingAttribute(ZYLSpecObject* iFeature, int iIndex) override { AddPointingPair(iFeature, iIndex); }
  // Every matching pair.
  void RemovePointingAttribute(ZYLSpecObject* iFeature, int iIndex) override {
    RemovePointingPair(iFeature, iIndex, true);
  }
  void ForgetPointingAttributes() override;
  void TakePointingAttributes(ZYLSpecValRoot* iOther) override;
  using ZYLSpecValRoot::AttachTo;
  void AttachTo(ZYLSpecObject* iOwner, ZYLSpecAttribute* iKey) override;
  int GetSizeInBytes() const override;
  ZYLUnicodeString Dump() const override;

 protected:
  ZYLSpecValObject(const ZYLSpecValObject&) = default;

 private:
  uint8_t _component;
  ZYLSpecObjectEntry _entry;
  std::string _storedName;
};

// A list of features (element kind 23) or components (26). Insertions take
// no reference (the feature's accessors do); a null feature is refused with
// a warning line on "SpecError".
class ZYLSpecValListObject : public ZYLSpecValListExt {
 public:
  explicit ZYLSpecValListObject(int iComponent = 0) : _component(iComponent ? 1 : 0) {}
  ZYLSpecValRoot* Duplicate() const override { return new ZYLSpecValListObject(*this); }
  int GetListType() const override { return _component ? tk_component : tk_specobject; }
  int GetListSize() const override { return _entries.Size(); }
  void UnsetAttributeValue() override;
  ZYLSpecObject* GetSpecObject(int iPosition, ZYLSpecAttribute** oAttribute = nullptr) const override;
  ZYLSpecObject* SetSpecObject(ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute, int iPosition,
                               ZYLSpecRelative* iRelative = nullptr) override;
  // Removes the member at the feature's first position, when present.
  int RemoveSpecObject(ZYLSpecObject* iObject) override;
  ZYLSpecRelative* GetRelative(int iPosition) const override;
  // Removes the entry (empties it with the keep-holes flag); clears the copy bit.
  int RemovePosition(int iPosition) override;
  void RemoveAll() override;
  int GetPosition(const ZYLSpecObject* iObject) const override;
  // Moves the feature to iNewPosition (1..size + 1, counted before the
  // move): 1 when moved, 0 otherwise.
  int ChangePosition(ZYLSpecObject* iObject, int iNewPosition) override;
  void SetCurrentPosition(ZYLSpecObject* iObject) override { _current = GetPosition(iObject); }
  // Stores the position unchecked (SetCurrentPositionIndex).
  void SetCurrentPosition(int iPosition) { _current = iPosition; }
  // Inserts iObject before position iPosition (1..size+1); 0 when outside.
  int InsertObjectAt(ZYLSpecObject* iObject, int iPosition);
  // At the current position (1..size + 1) or after it (0..size): 1 when
  // inserted, 0 otherwise.
  int InsertBeforeCurrent(ZYLSpecObject* iObject) override;
  int InsertAfterCurrent(ZYLSpecObject* iObject) override;
  void AddPointingAttribute(ZYLSpecObject* iFeature, int iIndex) override { AddPointingPair(iFeature, iIndex); }
  // The first matching pair.
  void RemovePointingAttribute(ZYLSpecObject* iFeature, int iIndex) override {
    RemovePointingPair(iFeature, iIndex, false);
  }
  void ForgetPointingAttributes() override;
  void TakePointingAttributes(ZYLSpecValRoot* iOther) override;
  using ZYLSpecValRoot::AttachTo;
  void AttachTo(ZYLSpecObject* iOwner, ZYLSpecAttribute* iKey) override;
  int GetSizeInBytes() const override;
  ZYLUnicodeString Dump() const override;
  // The array-behaviour flag callers keep on a list of features (one byte,
  // 0 at creation, copied with the value; the list does not read it).
  unsigned char GetArrayBehaviour() const { return _arrayBehaviour; }
  void SetArrayBehaviour(unsigned char iBehaviour) { _arrayBehaviour = iBehaviour; }
  // Room for iCount members in all, so that appending them moves none.
  void Reserve(int iCount) { _entries.Reserve(iCount); }

 protected:
  ZYLSpecValListObject(const ZYLSpecValListObject&) = default;

 private:
  // Inserts at a position (1..size + 1) after the checks of both insertions.
  int Insert(ZYLSpecObject* iObject, int iPosition, int iLast, const char* iError);
  uint8_t _component;
  ZYLList<ZYLSpecObjectEntry> _entries;
  uint8_t _arrayBehaviour = 0;
};

class ZYLSpecExternal;

// An external value (kind 24): the ZYLSpecExternal it owns.
class ZYLSpecValExternal final : public ZYLSpecValRoot {
 public:
  explicit ZYLSpecValExternal(ZYLSpecObject* iOwner = nullptr);
  // Takes over iExternal (a value read back), set when it is.
  explicit ZYLSpecValExternal(ZYLSpecExternal* iExternal);
  ~ZYLSpecValExternal() override;
  ZYLSpecValRoot* Duplicate() const override;
  int GetType() const override { return tk_external; }
  void UnsetAttributeValue() override;
  ZYLBaseUnknown_var GetExternalObject(int iFlavour, int iPosition = 0) const override;
  void SetExternalObject(ZYLBaseUnknown* iObject, int iPosition = 0) override;
  void SetExternalObjectName(const _SEQUENCE_octet& iName, int iPosition = 0) override;
  _SEQUENCE_octet GetExternalObjectName(int iPosition = 0) const override;
  void ResetExternal(int iPosition = 0) override;
  ZYLUnicodeString Dump() const override;
  ZYLSpecExternal* GetExternal() const { return _external; }
  // The feature whose document names the pointed object.
  void SetOwner(ZYLSpecObject* iOwner);
  // The copy given to iOwner (a feature; otherwise the source's owner, after
  // an error line on "SpecError"): a new external copied from this one, the
  // valuated bit kept.
  ZYLSpecValExternal* CopyFor(ZYLBaseUnknown* iOwner) const;

 private:
  ZYLSpecValExternal(const ZYLSpecValExternal& iOther);
  void Sync();
  ZYLSpecExternal* _external;  // owned (one reference)
};

// A list of externals (element kind 24), each a ZYLSpecExternal the list
// owns, made for the list's owner feature. Writes at position 0 append a
// new external; at 1..size they change that one; other positions are
// refused (a line on "SpecError"). Reads outside answer null and an empty
// name.
class ZYLSpecValListExternal final : public ZYLSpecValListExt {
 public:
  explicit ZYLSpecValListExternal(ZYLSpecObject* iOwner = nullptr) : _owner(iOwner) {}
  ~ZYLSpecValListExternal() override;
  ZYLSpecValListExternal& operator=(const ZYLSpecValListExternal&) = delete;
  ZYLSpecValRoot* Duplicate() const override;
  int GetListType() const override { return tk_external; }
  int GetListSize() const override { return _externals.Size(); }
  void UnsetAttributeValue() override;
  ZYLBaseUnknown_var GetExternalObject(int iFlavour, int iPosition = 0) const override;
  _SEQUENCE_octet GetExternalObjectName(int iPosition = 0) const override;
  void SetExternalObject(ZYLBaseUnknown* iObject, int iPosition = 0) override;
  void SetExternalObjectName(const _SEQUENCE_octet& iName, int iPosition = 0) override;
  void ResetExternal(int iPosition = 0) override;
  // The external there is unset and taken out.
  int RemovePosition(int iPosition) override;
  void RemoveAll() override;
  // The external at 1..size, or null.
  ZYLSpecExternal* GetExternal(int iPosition) const;
  // Takes iExternal (one reference), gives it the list's owner, appends it.
  void AppendExternal(ZYLSpecExternal* iExternal);
  ZYLSpecObject* GetOwner() const { return _owner; }
  // Gives the list and its externals their owner (a list read back).
  void SetOwner(ZYLSpecObject* iOwner);
  // A copy whose externals belong to iOwner (a feature; otherwise the
  // source's owner, with an error line on "SpecError").
  ZYLSpecValListExternal* CopyFor(ZYLBaseUnknown* iOwner) const;
  int GetSizeInBytes() const override;
  ZYLUnicodeString Dump() const override;

 private:
  ZYLSpecValListExternal(const ZYLSpecValListExternal& iOther, ZYLSpecObject* iOwner);
  ZYLSpecExternal* Writable(int iPosition, const char* iOperation);
  ZYLSpecObject* _owner;  // not counted
  ZYLListPtr<ZYLSpecExternal> _externals;  // one reference each
};

// An error value (kind 27): an error object, counted while the value holds it.
class ZYLSpecValError final : public ZYLSpecValRoot {
 public:
  ZYLSpecValError() = default;
  ~ZYLSpecValError() override;
  ZYLSpecValRoot* Duplicate() const override;
  int GetType() const override { return tk_error; }
  void UnsetAttributeValue() override;
  ZYLError* GetError() const override;
  // A null error unsets the value.
  void SetError(ZYLError* iError) override;
  ZYLUnicodeString Dump() const override;

 private:
  ZYLSpecValError(const ZYLSpecValError& iOther);
  ZYLError* _error = nullptr;
};

// A new empty value for an attribute of that kind (and list element kind);
// null for a kind that holds no value here.
ZYLSpecValRoot* ZYLSpecCreateEmptyValue(int iKind, int iListKind);

#endif
