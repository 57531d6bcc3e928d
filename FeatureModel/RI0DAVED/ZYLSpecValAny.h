// Values of kind any (11): they refer to attributes of other features.
//
// ZYLSpecValAttrRef (a single value of kind any) refers to one attribute of
// another feature (its target) and answers that attribute's current value;
// while no target is set it holds a number or a string of its own. Setting a
// number or a string drops the target.
//
// ZYLSpecValListAny (a list of kind any) holds (feature, attribute) pairs;
// each position answers the pointed attribute's value. Its scalar and
// external setters are refused with a line on "SpecError" (nothing changes).
//
// Like object values, neither counts the features it names (the container
// keeps them alive).
#ifndef ZYLSpecValAny_h
#define ZYLSpecValAny_h

#include "ZYLSpecValues.h"

class ZYLSpecValAttrRef final : public ZYLSpecValRoot {
 public:
  ZYLSpecValAttrRef() = default;
  ~ZYLSpecValAttrRef() override;
  ZYLSpecValRoot* Duplicate() const override;
  // Those of the own value, any (11) without one.
  int GetType() const override;
  int GetListType() const override;
  int GetListSize() const override;
  int IsAttributeReference() const override { return 1; }
  // One element (the target) while a target is set.
  int GetElementCount() const override { return _target._object ? 1 : 0; }
  void UnsetAttributeValue() override;
  // The target's value when it has one, else the own value; 0, 0.0, an
  // empty string or null with neither.
  int GetInteger(int iPosition) const override;
  double GetDouble(int iPosition) const override;
  ZYLUnicodeString GetString(int iPosition) const override;
  ZYLBaseUnknown_var GetExternalObject(int iFlavour) const override;
  _SEQUENCE_octet GetExternalObjectName() const override;
  // Drop the target and write into the own value (made on first need).
  void SetInteger(int iValue, int iPosition) override;
  void SetDouble(double iValue, int iPosition) override;
  void SetString(const ZYLUnicodeString& iValue, int iPosition) override;
  // The target: a feature and one of its attributes.
  ZYLSpecObject* GetSpecObject(int iPosition, ZYLSpecAttribute** oAttribute = nullptr) const override;
  ZYLSpecObject* SetSpecObject(ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute, int iPosition,
                               ZYLSpecRelative* iRelative = nullptr) override;
  int RemovePosition(int iPosition) override;
  int GetPosition(const ZYLSpecObject* iObject) const override;
  ZYLUnicodeString Dump() const override;

 private:
  ZYLSpecValAttrRef(const ZYLSpecValAttrRef& iOther);
  // The value that answers the getters: the target's, else the own one.
  const ZYLSpecValRoot* Answering() const;
  // The own value of kind iKind, made when missing (the target dropped).
  ZYLSpecValRoot* Own(int iKind);
  ZYLSpecObjectEntry _target;
  ZYLSpecValRoot* _own = nullptr;  // owned
};

class ZYLSpecValListAny final : public ZYLSpecValRoot {
 public:
  ZYLSpecValListAny() = default;
  ZYLSpecValRoot* Duplicate() const override { return new ZYLSpecValListAny(*this); }
  int GetType() const override { return tk_list; }
  int GetListType() const override { return tk_any; }
  int GetListSize() const override { return _entries.Size(); }
  void UnsetAttributeValue() override;
  // Positions 1 to size: the pointed attribute's value; 0, -1.0 or an empty
  // string when the element names no attribute, or the attribute has no
  // single value there.
  int GetInteger(int iPosition) const override;
  double GetDouble(int iPosition) const override;
  ZYLUnicodeString GetString(int iPosition) const override;
  // Refused: a line on "SpecError", nothing changes (getters answer empty).
  void SetInteger(int iValue, int iPosition) override;
  void SetDouble(double iValue, int iPosition) override;
  void SetString(const ZYLUnicodeString& iValue, int iPosition) override;
  ZYLBaseUnknown_var GetExternalObject(int iFlavour) const override;
  _SEQUENCE_octet GetExternalObjectName() const override;
  void SetExternalObject(ZYLBaseUnknown* iObject) override;
  void SetExternalObjectName(const _SEQUENCE_octet& iName) override;
  void ResetExternal() override;
  // Position 0 is the current position; outside 1..size answers null.
  ZYLSpecObject* GetSpecObject(int iPosition, ZYLSpecAttribute** oAttribute = nullptr) const override;
  // Replaces the element at the position (0: the current one) or, when
  // that is 0, appends. A position past the end is refused by the list.
  ZYLSpecObject* SetSpecObject(ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute, int iPosition,
                               ZYLSpecRelative* iRelative = nullptr) override;
  int RemovePosition(int iPosition) override;
  int GetPosition(const ZYLSpecObject* iObject) const override;
  int GetCurrentPosition() const { return _current; }
  void SetCurrentPosition(int iPosition) { _current = iPosition; }
  ZYLUnicodeString Dump() const override;

 private:
  ZYLSpecValListAny(const ZYLSpecValListAny&) = default;
  // The single value the element at iPosition points to, or null.
  const ZYLSpecValRoot* Pointed(int iPosition) const;
  int _current = 0;
  ZYLList<ZYLSpecObjectEntry> _entries;
};

#endif
