// Values that designate technical objects: arbitrary objects (not
// necessarily features) named by a techno-link path name and resolved
// through the techno-linkable interface of a naming context (see
// ZYLITechnoLinkable.h).
//   ZYLSpecTechObjectHolder   the path name of one object and the object
//                             last resolved or set
//   ZYLSpecValTechObject      a single feature value (kind 23, 26 for
//                             components) that may hold a technical object
//   ZYLSpecValListTechObject  a list of features (element kind 23 or 26)
//                             that may hold technical objects
// A value is in technical mode (HasTechnicalObjects) once a technical object
// or name was written in it; writing a feature takes it out of that mode.
// Technical operations answer a status and throw nothing: E_UNEXPECTED for a
// bad position or a value not in technical mode, E_FAIL when the object or
// name cannot be reached.
#ifndef ZYLSpecTechObject_h
#define ZYLSpecTechObject_h

#include "ZYLITechnoLinkable.h"
#include "ZYLSpecValues.h"

#include <memory>
#include <vector>

// ZYLSpecTechnoLinkableOf finds the techno-linkable interface of a naming
// context. By default it asks the object for IID_ZYLITechnoLinkable; a
// resolver set with ZYLSpecSetTechnoResolver answers instead (a test plugs
// in there).
using ZYLSpecTechnoResolver = ZYLITechnoLinkable_var (*)(ZYLBaseUnknown* iContext);
// The techno-linkable interface of a context (empty for a null context or
// one that does not answer it).
ZYLITechnoLinkable_var ZYLSpecTechnoLinkableOf(ZYLBaseUnknown* iContext);
// Replaces the resolver (null: back to the default); answers the previous one.
ZYLSpecTechnoResolver ZYLSpecSetTechnoResolver(ZYLSpecTechnoResolver iResolver);

class ZYLSpecTechObjectHolder : public ZYLBaseUnknown {
 public:
  // iOwner: the default naming context (not counted).
  explicit ZYLSpecTechObjectHolder(ZYLBaseUnknown* iOwner);
  // Same path name and cached object, for a new owner.
  ZYLSpecTechObjectHolder(const ZYLSpecTechObjectHolder& iOther, ZYLBaseUnknown* iOwner);
  ~ZYLSpecTechObjectHolder() override;
  ZYLSpecTechObjectHolder(const ZYLSpecTechObjectHolder&) = delete;
  ZYLSpecTechObjectHolder& operator=(const ZYLSpecTechObjectHolder&) = delete;

  // Caches iObject and asks iLinkable for its path name along iPath (null:
  // no path) followed by the object. E_FAIL for a null object or linkable;
  // otherwise S_OK, even when the linkable writes no name (the cached
  // object still answers).
  HRESULT SetObject(ZYLBaseUnknown* iObject, ZYLITechnoLinkable* iLinkable, const ZYLListPtrZYLBaseUnknown* iPath);
  // Keeps the path name and forgets the cached object.
  HRESULT SetName(const ZYLUnicodeString& iName);
  // The cached object, else the name resolved through the techno-linkable
  // interface of iContext (of the owner when null), then cached. E_FAIL when
  // no techno-linkable interface answers.
  HRESULT GetObject(ZYLBaseUnknown_var& oObject, ZYLBaseUnknown* iContext = nullptr);
  // Appends the objects along the path of the name. E_FAIL without a
  // techno-linkable interface.
  HRESULT GetPath(ZYLListPtrZYLBaseUnknown& ioPath, ZYLBaseUnknown* iContext = nullptr);
  HRESULT GetName(ZYLUnicodeString& oName) const;
  HRESULT Reset();
  ZYLBaseUnknown* GetOwner() const { return _owner; }

 private:
  ZYLITechnoLinkable_var Linkable(ZYLBaseUnknown* iContext) const;
  ZYLBaseUnknown* _owner;
  ZYLUnicodeString _name;
  // Counted, so that a cached object never dangles.
  ZYLBaseUnknown_var _cached;
};

// The technical operations of both value classes.
class ZYLSpecTechnical {
 public:
  virtual ~ZYLSpecTechnical() = default;
  virtual int IsTechnical() const { return 1; }
  virtual int HasTechnicalObjects() const { return _technical; }
  virtual HRESULT SetTechnicalObject(ZYLBaseUnknown* iObject, ZYLITechnoLinkable* iLinkable,
                                     const ZYLListPtrZYLBaseUnknown* iPath, int iPosition) = 0;
  virtual HRESULT SetTechnicalObjectName(const ZYLUnicodeString& iName, int iPosition) = 0;
  virtual HRESULT GetTechnicalObject(ZYLBaseUnknown_var& oObject, ZYLBaseUnknown* iContext, int iPosition) = 0;
  virtual HRESULT GetTechnicalObjectPath(ZYLListPtrZYLBaseUnknown& ioPath, ZYLBaseUnknown* iContext,
                                         int iPosition) = 0;
  virtual HRESULT GetTechnicalObjectName(ZYLUnicodeString& oName, int iPosition) const = 0;
  // The owner feature given to the holders made from now on and to the
  // existing ones (an inherited copy names objects from its new feature).
  virtual void SetOwner(ZYLBaseUnknown* iOwner) = 0;

 protected:
  ZYLSpecTechnical() = default;
  ZYLSpecTechnical(const ZYLSpecTechnical&) = default;
  ZYLSpecTechnical& operator=(const ZYLSpecTechnical&) = default;
  uint8_t _technical = 0;
};

// What both value classes share: a value of Base (an object value or an
// object list) that also holds technical objects while in technical mode.
template <class Base>
class ZYLSpecTechValue : public Base, public ZYLSpecTechnical {
 public:
  int IsTechnical() const override { return 1; }
  int HasTechnicalObjects() const override { return _technical; }
  ZYLSpecObject* GetSpecObject(int iPosition, ZYLSpecAttribute** oAttribute = nullptr) const override {
    if (!_technical) return Base::GetSpecObject(iPosition, oAttribute);
    if (oAttribute) *oAttribute = nullptr;
    return nullptr;
  }
  // A feature written ends technical mode (the value is unset first). A
  // list then has no member to replace: a position other than 0 is refused
  // before anything is dropped.
  ZYLSpecObject* SetSpecObject(ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute, int iPosition,
                               ZYLSpecRelative* iRelative = nullptr) override {
    if (_technical) {
      if (iPosition != 0 && this->GetType() == tk_list) ZYLListIndexError(iPosition, 0);
      this->UnsetAttributeValue();
      _technical = 0;
    }
    return Base::SetSpecObject(iObject, iAttribute, iPosition, iRelative);
  }

 protected:
  // Takes the stamp, access, quality and active bit of a value being
  // replaced (may be null), then deletes it.
  ZYLSpecTechValue(ZYLSpecValRoot* iReplaced, int iComponent) : Base(iComponent) {
    if (!iReplaced) return;
    this->SetStamp(iReplaced->GetStamp());
    this->SetAccess(iReplaced->GetAccess());
    this->SetQuality(iReplaced->GetQuality());
    this->SetActiveBit(iReplaced->IsActive());
    delete iReplaced;
  }
  ZYLSpecTechValue(const ZYLSpecTechValue&) = default;
  // Before a technical write: a value holding features is unset.
  void LeaveFeatureMode() {
    if (this->TestAttributeValue() && !_technical) this->UnsetAttributeValue();
  }
  using Base::Written;
  // After a technical write: success sets the value and technical mode.
  HRESULT Written(HRESULT iStatus) {
    if (SUCCEEDED(iStatus)) {
      Base::Written();
      _technical = 1;
    }
    return iStatus;
  }
};

class ZYLSpecValTechObject final : public ZYLSpecTechValue<ZYLSpecValObject> {
 public:
  // An unset value with a new holder for iOwner. A replaced value gives its
  // stamp, access, quality and active bit and is deleted.
  ZYLSpecValTechObject(ZYLSpecValRoot* iReplaced, ZYLBaseUnknown* iOwner, int iComponent = 0);
  ~ZYLSpecValTechObject() override;
  ZYLSpecValRoot* Duplicate() const override;

  HRESULT SetTechnicalObject(ZYLBaseUnknown* iObject, ZYLITechnoLinkable* iLinkable,
                             const ZYLListPtrZYLBaseUnknown* iPath, int iPosition) override;
  HRESULT SetTechnicalObjectName(const ZYLUnicodeString& iName, int iPosition) override;
  HRESULT GetTechnicalObject(ZYLBaseUnknown_var& oObject, ZYLBaseUnknown* iContext, int iPosition) override;
  HRESULT GetTechnicalObjectPath(ZYLListPtrZYLBaseUnknown& ioPath, ZYLBaseUnknown* iContext,
                                 int iPosition) override;
  HRESULT GetTechnicalObjectName(ZYLUnicodeString& oName, int iPosition) const override;
  void SetOwner(ZYLBaseUnknown* iOwner) override;

  void UnsetAttributeValue() override;
  ZYLUnicodeString Dump() const override;

 private:
  ZYLSpecValTechObject(const ZYLSpecValTechObject& iOther);
  // S_OK when a getter may read the holder; otherwise its status.
  HRESULT Readable(int iPosition) const;
  ZYLSpecTechObjectHolder* _holder;  // owned
};

class ZYLSpecValListTechObject final : public ZYLSpecTechValue<ZYLSpecValListObject> {
 public:
  // An empty object list (not components) of iOwner, not in technical mode;
  // a replaced value is taken over and deleted as for a single value.
  ZYLSpecValListTechObject(ZYLSpecValRoot* iReplaced, ZYLBaseUnknown* iOwner, int iComponent = 0);
  ~ZYLSpecValListTechObject() override;
  ZYLSpecValRoot* Duplicate() const override;

  // A list holding features is unset first. Position 0 appends a new holder
  // (appended whatever the status); 1..size writes that holder; anything
  // else is E_UNEXPECTED.
  HRESULT SetTechnicalObject(ZYLBaseUnknown* iObject, ZYLITechnoLinkable* iLinkable,
                             const ZYLListPtrZYLBaseUnknown* iPath, int iPosition) override;
  HRESULT SetTechnicalObjectName(const ZYLUnicodeString& iName, int iPosition) override;
  // Positions 1..size.
  HRESULT GetTechnicalObject(ZYLBaseUnknown_var& oObject, ZYLBaseUnknown* iContext, int iPosition) override;
  HRESULT GetTechnicalObjectPath(ZYLListPtrZYLBaseUnknown& ioPath, ZYLBaseUnknown* iContext,
                                 int iPosition) override;
  HRESULT GetTechnicalObjectName(ZYLUnicodeString& oName, int iPosition) const override;
  void SetOwner(ZYLBaseUnknown* iOwner) override;

  int GetListSize() const override;
  int RemovePosition(int iPosition) override;
  // Removes every holder, or every member outside technical mode.
  void RemoveAll() override;
  void UnsetAttributeValue() override;
  ZYLUnicodeString Dump() const override;

 private:
  ZYLSpecValListTechObject(const ZYLSpecValListTechObject& iOther);
  // The holder at 1..size for a getter, or null.
  ZYLSpecTechObjectHolder* ReadableHolder(int iPosition) const;
  void ClearHolders();
  template <class WriteOp>
  HRESULT Write(int iPosition, WriteOp iWrite);
  ZYLBaseUnknown* _owner;  // not counted
  std::unique_ptr<std::vector<ZYLSpecTechObjectHolder*>> _holders;  // owned, made on the first write
};

#endif
