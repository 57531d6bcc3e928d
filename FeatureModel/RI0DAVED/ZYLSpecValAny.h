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
  ZYLBaseUnknown_var GetExternalObject(int iFlavour, int iPosition = 0) const override;
  _SEQUENCE_octet GetExternalObjectName(int iPosition = 0) const override;
  // Drop the target and write into the own value (made on first need).
  void SetInteger(int iValue, int iPosition) override;
  void SetDouble(double iValue, int iPosition) override;
  void SetString(const ZYLUnicodeString& iValue, int iPosition) override;
  void SetExternalObject(ZYLBaseUnknown* iObject, int iPosition = 0) override;
  void SetExternalObjectName(const _SEQUENCE_octet& iName, int iPosition = 0) override;
  // Passed to the target's value and to the own value, each when present.
  void ResetExternal(int iPosition = 0) override;
  // The target: a feature and one of its attributes.
  ZYLSpecObject* GetSpecObject(int iPosition, ZYLSpecAttribute** oAttribute = nullptr) const override;
  ZYLSpecObject* SetSpecObject(ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute, int iPosition,
                               ZYLSpecRelative* iRelative = nullptr) override;
  int RemovePosition(int iPosition) override;
  int GetPosition(const ZYLSpecObject* iObject) const override;
  // Facets go to the own value (none without one).
  int HasFacets() const override { return _own ? _own->HasFacets() : 0; }
  void GetFacet(int iFacet, ZYLRawColldouble& ioDoubles, ZYLListValZYLUnicodeString& ioStrings) const override {
    if (_own) _own->GetFacet(iFacet, ioDoubles, ioStrings);
  }
  void AddPointingAttribute(ZYLSpecObject* iFeature, int iIndex) override { AddPointingPair(iFeature, iIndex); }
  // The first matching pair.
  void RemovePointingAttribute(ZYLSpecObject* iFeature, int iIndex) override {
    RemovePointingPair(iFeature, iIndex, false);
  }
  void ForgetPointingAttributes() override { TakePointing(nullptr); }
  void TakePointingAttributes(ZYLSpecValRoot* iOther) override { TakePointing(iOther); }
  using ZYLSpecValRoot::AttachTo;
  void AttachTo(ZYLSpecObject* iOwner, ZYLSpecAttribute* iKey) override { ZYLSpecAttachEntry(_target, iOwner, iKey); }
  // An own integer, real or string without facets first becomes its facet
  // form; nothing without an own value.
  void SetFacetString(int iFacet, const ZYLListValZYLUnicodeString& iStrings) override {
    if (OwnWithFacets()) _own->SetFacetString(iFacet, iStrings);
  }
  void SetFacetDouble(int iFacet, const ZYLRawColldouble& iDoubles) override {
    if (OwnWithFacets()) _own->SetFacetDouble(iFacet, iDoubles);
  }
  // The reals of the target's value when it is a list of reals, else of the
  // own value when it is one; null otherwise. A new list the caller frees.
  ZYLRawColldouble* GetListDouble() const;
  // Drops the target and replaces the reals of the own value (made a list of
  // reals when missing or of another kind) by a copy of iValues.
  void SetListDouble(const ZYLRawColldouble& iValues);
  ZYLUnicodeString Dump() const override;

 private:
  ZYLSpecValAttrRef(const ZYLSpecValAttrRef& iOther);
  // The value that answers the getters: the target's, else the own one.
  const ZYLSpecValRoot* Answering() const;
  // The own value of kind iKind, made when missing (the target dropped).
  ZYLSpecValRoot* Own(int iKind);
  // The own value in a form with facets (promoted when it has none); null
  // without an own value or for a kind without a facet form.
  ZYLSpecValRoot* OwnWithFacets();
  ZYLSpecObjectEntry _target;
  ZYLSpecValRoot* _own = nullptr;  // owned
};

class ZYLSpecValListAny final : public ZYLSpecValListExt {
 public:
  ZYLSpecValListAny() = default;
  // An empty list of the attribute of name key iNameKey of feature iOwner.
  ZYLSpecValListAny(ZYLSpecObject* iOwner, uint32_t iNameKey) : _owner(iOwner), _nameKey(iNameKey) {}
  // The feature and the attribute (its name key) the list is the value of
  // (null and 0 when not given); copies keep them.
  ZYLSpecObject* GetOwner() const { return _owner; }
  uint32_t GetAttributeKey() const { return _nameKey; }
  void SetOwner(ZYLSpecObject* iOwner, uint32_t iNameKey) {
    _owner = iOwner;
    _nameKey = iNameKey;
  }
  // Starts with the features of iSource when it is a list of features with
  // members (each element designating no attribute); empty otherwise.
  explicit ZYLSpecValListAny(const ZYLSpecValRoot* iSource);
  ZYLSpecValRoot* Duplicate() const override { return new ZYLSpecValListAny(*this); }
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
  ZYLBaseUnknown_var GetExternalObject(int iFlavour, int iPosition = 0) const override;
  _SEQUENCE_octet GetExternalObjectName(int iPosition = 0) const override;
  void SetExternalObject(ZYLBaseUnknown* iObject, int iPosition = 0) override;
  void SetExternalObjectName(const _SEQUENCE_octet& iName, int iPosition = 0) override;
  void ResetExternal(int iPosition = 0) override;
  // Position 0 is the current position; outside 1..size answers null.
  ZYLSpecObject* GetSpecObject(int iPosition, ZYLSpecAttribute** oAttribute = nullptr) const override;
  // Replaces the element at the position (0: the current one) or, when
  // that is 0, appends. A position past the end is refused by the list.
  ZYLSpecObject* SetSpecObject(ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute, int iPosition,
                               ZYLSpecRelative* iRelative = nullptr) override;
  int RemovePosition(int iPosition) override;
  void RemoveAll() override { _entries.RemoveAll(); }
  int GetPosition(const ZYLSpecObject* iObject) const override;
  void SetCurrentPosition(ZYLSpecObject* iObject) override { _current = GetPosition(iObject); }
  void AddPointingAttribute(ZYLSpecObject* iFeature, int iIndex) override { AddPointingPair(iFeature, iIndex); }
  void RemovePointingAttribute(ZYLSpecObject* iFeature, int iIndex) override {
    RemovePointingPair(iFeature, iIndex, false);
  }
  void ForgetPointingAttributes() override { TakePointing(nullptr); }
  void TakePointingAttributes(ZYLSpecValRoot* iOther) override { TakePointing(iOther); }
  using ZYLSpecValRoot::AttachTo;
  void AttachTo(ZYLSpecObject* iOwner, ZYLSpecAttribute* iKey) override {
    for (const ZYLSpecObjectEntry& entry : _entries) ZYLSpecAttachEntry(entry, iOwner, iKey);
  }
  ZYLUnicodeString Dump() const override;

 private:
  ZYLSpecValListAny(const ZYLSpecValListAny&) = default;
  // The single value the element at iPosition points to, or null.
  const ZYLSpecValRoot* Pointed(int iPosition) const;
  ZYLList<ZYLSpecObjectEntry> _entries;
  ZYLSpecObject* _owner = nullptr;  // not counted: the feature holds the value
  uint32_t _nameKey = 0;
};

#endif
