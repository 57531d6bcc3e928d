// The value classes of attributes: integers (booleans and octets too),
// reals, strings, single features or components, their lists. An object
// entry may refer to an attribute of another feature (attribute reference).
#ifndef ZYLSpecValues_h
#define ZYLSpecValues_h

#include "ZYLLists.h"
#include "ZYLSpecValRoot.h"

#include <type_traits>

// A single integer, real or string.
template <class T, int Kind>
class ZYLSpecValScalar final : public ZYLSpecValRoot {
 public:
  ZYLSpecValScalar() = default;
  explicit ZYLSpecValScalar(const T& iValue) : _value(iValue) { Written(); }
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

 private:
  ZYLSpecValScalar(const ZYLSpecValScalar&) = default;
  T _value = T();
};
using ZYLSpecValInteger = ZYLSpecValScalar<int, tk_integer>;
using ZYLSpecValReal = ZYLSpecValScalar<double, tk_real>;
using ZYLSpecValString = ZYLSpecValScalar<ZYLUnicodeString, tk_string>;

// A list of integers, reals or strings: position 0 appends, n replaces.
template <class T, int ElementKind>
class ZYLSpecValListScalar final : public ZYLSpecValRoot {
 public:
  ZYLSpecValListScalar() = default;
  ZYLSpecValRoot* Duplicate() const override { return new ZYLSpecValListScalar(*this); }
  int GetType() const override { return tk_list; }
  int GetListType() const override { return ElementKind; }
  int GetListSize() const override { return _values.Size(); }
  void UnsetAttributeValue() override {
    ZYLSpecValRoot::UnsetAttributeValue();
    _values.RemoveAll();
  }
  int GetInteger(int iPosition) const override {
    if constexpr (std::is_same_v<T, int>) return _values[iPosition];
    return ZYLSpecValRoot::GetInteger(iPosition);
  }
  void SetInteger(int iValue, int iPosition) override {
    if constexpr (std::is_same_v<T, int>)
      Put(iValue, iPosition);
    else
      ZYLSpecValRoot::SetInteger(iValue, iPosition);
  }
  double GetDouble(int iPosition) const override {
    if constexpr (std::is_same_v<T, double>) return _values[iPosition];
    return ZYLSpecValRoot::GetDouble(iPosition);
  }
  void SetDouble(double iValue, int iPosition) override {
    if constexpr (std::is_same_v<T, double>)
      Put(iValue, iPosition);
    else
      ZYLSpecValRoot::SetDouble(iValue, iPosition);
  }
  ZYLUnicodeString GetString(int iPosition) const override {
    if constexpr (std::is_same_v<T, ZYLUnicodeString>) return _values[iPosition];
    return ZYLSpecValRoot::GetString(iPosition);
  }
  void SetString(const ZYLUnicodeString& iValue, int iPosition) override {
    if constexpr (std::is_same_v<T, ZYLUnicodeString>)
      Put(iValue, iPosition);
    else
      ZYLSpecValRoot::SetString(iValue, iPosition);
  }
  int RemovePosition(int iPosition) override {
    if (iPosition < 1 || iPosition > _values.Size()) return 0;
    _values.RemovePosition(iPosition);
    Written();
    return 1;
  }
  const ZYLList<T>& GetList() const { return _values; }
  // Replaces the contents (the value becomes set).
  void SetList(const ZYLList<T>& iValues) {
    _values = iValues;
    Written();
  }
  ZYLUnicodeString Dump() const override;

 private:
  ZYLSpecValListScalar(const ZYLSpecValListScalar&) = default;
  // Position 0 appends; 1..size replaces; anything else is refused by the
  // list's index check.
  void Put(const T& iValue, int iPosition) {
    if (iPosition == 0)
      _values.Append(iValue);
    else
      _values[iPosition] = iValue;
    Written();
  }
  ZYLList<T> _values;
};
using ZYLSpecValListInteger = ZYLSpecValListScalar<int, tk_integer>;
using ZYLSpecValListReal = ZYLSpecValListScalar<double, tk_real>;
using ZYLSpecValListStr = ZYLSpecValListScalar<ZYLUnicodeString, tk_string>;

// One entry of an object value: a feature, an attribute of a feature, or a
// relative reference (counted) that finds the object from the holder.
struct ZYLSpecObjectEntry {
  ZYLSpecObject* _object = nullptr;
  ZYLSpecAttribute* _attribute = nullptr;
  ZYLSpecRelative* _relative = nullptr;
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

// A single feature (kind 23) or component (26).
class ZYLSpecValObject : public ZYLSpecValRoot {
 public:
  explicit ZYLSpecValObject(int iComponent = 0) : _component(iComponent ? 1 : 0) {}
  ZYLSpecValRoot* Duplicate() const override { return new ZYLSpecValObject(*this); }
  int GetType() const override { return _component ? tk_component : tk_specobject; }
  void UnsetAttributeValue() override;
  ZYLSpecObject* GetSpecObject(int iPosition, ZYLSpecAttribute** oAttribute = nullptr) const override;
  ZYLSpecObject* SetSpecObject(ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute, int iPosition,
                               ZYLSpecRelative* iRelative = nullptr) override;
  ZYLSpecRelative* GetRelative(int iPosition) const override;
  int RemovePosition(int iPosition) override;
  int GetPosition(const ZYLSpecObject* iObject) const override;
  ZYLUnicodeString Dump() const override;

 protected:
  ZYLSpecValObject(const ZYLSpecValObject&) = default;

 private:
  uint8_t _component;
  ZYLSpecObjectEntry _entry;
};

// A list of features (element kind 23) or components (26), with a current
// position (0 before the first entry).
class ZYLSpecValListObject : public ZYLSpecValRoot {
 public:
  explicit ZYLSpecValListObject(int iComponent = 0) : _component(iComponent ? 1 : 0) {}
  ZYLSpecValRoot* Duplicate() const override { return new ZYLSpecValListObject(*this); }
  int GetType() const override { return tk_list; }
  int GetListType() const override { return _component ? tk_component : tk_specobject; }
  int GetListSize() const override { return _entries.Size(); }
  void UnsetAttributeValue() override;
  ZYLSpecObject* GetSpecObject(int iPosition, ZYLSpecAttribute** oAttribute = nullptr) const override;
  ZYLSpecObject* SetSpecObject(ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute, int iPosition,
                               ZYLSpecRelative* iRelative = nullptr) override;
  ZYLSpecRelative* GetRelative(int iPosition) const override;
  int RemovePosition(int iPosition) override;
  int GetPosition(const ZYLSpecObject* iObject) const override;
  int ChangePosition(ZYLSpecObject* iObject, int iNewPosition) override;
  int GetCurrentPosition() const { return _current; }
  void SetCurrentPosition(int iPosition) { _current = iPosition; }
  // Inserts iObject before position iPosition (1..size+1); 0 when outside.
  int InsertObjectAt(ZYLSpecObject* iObject, int iPosition);
  ZYLUnicodeString Dump() const override;

 protected:
  ZYLSpecValListObject(const ZYLSpecValListObject&) = default;

 private:
  uint8_t _component;
  int _current = 0;
  ZYLList<ZYLSpecObjectEntry> _entries;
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
  ZYLBaseUnknown_var GetExternalObject(int iFlavour) const override;
  void SetExternalObject(ZYLBaseUnknown* iObject) override;
  void SetExternalObjectName(const _SEQUENCE_octet& iName) override;
  _SEQUENCE_octet GetExternalObjectName() const override;
  void ResetExternal() override;
  ZYLUnicodeString Dump() const override;
  ZYLSpecExternal* GetExternal() const { return _external; }
  // The feature whose document names the pointed object.
  void SetOwner(ZYLSpecObject* iOwner);

 private:
  ZYLSpecValExternal(const ZYLSpecValExternal& iOther);
  void Sync();
  ZYLSpecExternal* _external;  // owned (one reference)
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
