// An attribute declared by a feature (its owner): the key under which the
// owner and every feature that inherits from it store their values. It
// carries the name and its key, the value kind (and list element kind), the
// type name of pointed features, the defaults of new values (access,
// quality) and its index among the owner's values.
#ifndef ZYLSpecAttribute_h
#define ZYLSpecAttribute_h

#include "ZYLSpecNamed.h"
#include "ZYLSpecValRoot.h"

class ZYLSpecAttribute : public ZYLSpecNamed {
  ZYLDeclareClass;

 public:
  ZYLSpecAttribute(const ZYLUnicodeString& iName, ZYLSpecObject* iOwner, int iKind, int iListKind,
                   const ZYLUnicodeString& iTypeName, int iIndex);
  ~ZYLSpecAttribute() override;

  // Update of the attribute (ZYLSpecAttributeUpdate.cpp). Its value is the
  // owner's for it: Update and IsUpToDate are the value update and test of
  // the owner on that value (copied from the level above first, unless it
  // is a component value); a component value, which is never copied, is
  // updated by the attribute itself. ComputeIsUpToDate is the stand-alone
  // stamp comparison. UpdateRef and IsRefUpToDate update or test one element
  // (an attribute, through its own owner, or a feature), fold its stamp into
  // ioGreatest and clear ioSwitchable when it is not active: 0 (true) unless
  // the element fails. The inputs the attribute declares impact it through
  // their update event (PropUpdateEvent): 1 for a null input or no owner.
  virtual int Update(ZYLBaseUnknown* iDomain = nullptr);
  virtual unsigned char IsUpToDate(ZYLBaseUnknown* iDomain = nullptr);
  virtual unsigned char ComputeIsUpToDate(ZYLBaseUnknown* iDomain = nullptr);
  virtual int UpdateRef(ZYLSpecRoot* iElement, ZYLBaseUnknown* iDomain, int& ioSwitchable, int32_t& ioGreatest);
  virtual unsigned char IsRefUpToDate(ZYLSpecRoot* iElement, ZYLBaseUnknown* iDomain, int& ioSwitchable,
                                      int32_t& ioGreatest);
  int AddINObject(ZYLSpecObject* iInput);
  int AddINAttribute(ZYLSpecAttribute* iInput);
  int RemoveINObject(ZYLSpecObject* iInput);
  int RemoveINAttribute(ZYLSpecAttribute* iInput);
  void PropUpdateEvent(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
                       ZYLCallback iCallbackId);

  int IsAnAttribute() const override { return 1; }
  ZYLSpecAttribute* GetSpecAttribute() { return this; }
  ZYLSpecObject* GetOwner() const { return _owner; }
  int GetType() const { return _kind; }
  int GetListType() const { return _listKind; }
  const ZYLUnicodeString& GetTypeName() const { return _typeName; }
  int GetIndex() const { return _index; }
  int GetAccess() const { return _access; }
  void SetAccess(int iAccess) { _access = iAccess; }
  int GetQuality() const { return _quality; }
  void SetQuality(int iQuality) { _quality = iQuality; }
  // Holds features or components (single or list).
  int HoldsObjects() const;
  int IsComponent() const { return _kind == tk_component || (_kind == tk_list && _listKind == tk_component); }
  ZYLSpecTransaction* GetCurrentTransaction() const override;

 private:
  ZYLSpecObject* _owner;  // not counted: the owner holds the attribute
  int _kind;
  int _listKind;
  ZYLUnicodeString _typeName;
  int _index;
  int _access = 1;
  int _quality = 0;
};

#endif
