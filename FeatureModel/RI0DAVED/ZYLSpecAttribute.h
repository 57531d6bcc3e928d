// An attribute declared by a feature (its owner): the key under which the
// owner and every feature that inherits from it store their values. It
// carries the name and its key, the value kind (and list element kind), the
// type name of pointed features, the defaults of new values (access,
// quality), its index among the owner's values, and the descriptive
// properties callers set on it (role, smart flag, user access, cluster
// identifier).
//
// Callers hold it through ZYLISpecAttribute: the value operations of that
// interface call the owner's operation of the same name with the attribute
// as key, so both roads behave alike. The attribute adds its own behaviour
// for its quality, its smart flag and its up-to-date state (each an undoable
// change, see ZYLSpecChangeAttr), for copying a value from another attribute
// (SetValue) and for describing its type (IsOfType).
//
// Failures: SetName raises ZYLSpecInputError TypeMismatch (a name never
// changes after creation); SetClusterId answers E_FAIL for a null text.
// Lifetime: the owner holds it; it does not count its owner.
#ifndef ZYLSpecAttribute_h
#define ZYLSpecAttribute_h

#include "ZYLSpecNamed.h"
#include "ZYLSpecValRoot.h"

#include "ZYLLists.h"

#include <functional>
#include <string>
#include <vector>

class ZYLISpecObject;
class ZYLISpecAttribute;
class ZYLISpecFormula;
class ZYLSpecFormula;
class ZYLSpecList;

class ZYLSpecAttribute : public ZYLSpecNamed {
  ZYLDeclareClass;

 public:
  ZYLSpecAttribute(const ZYLUnicodeString& iName, ZYLSpecObject* iOwner, int iKind, int iListKind,
                   const ZYLUnicodeString& iTypeName, int iIndex);
  // The attribute object a feature makes for itself of an attribute it
  // inherits (iReference, of the level above): same name, kind, defaults and
  // descriptive properties; its origin (iReference's origin, else
  // iReference, counted) stands for it in every value lookup, so the values
  // stay where the declaring feature's key puts them.
  ZYLSpecAttribute(ZYLSpecObject* iOwner, const ZYLSpecAttribute& iReference, unsigned char iUnused = 0);
  ~ZYLSpecAttribute() override;

  // The attribute this one was made from on an instance (null for a
  // declared attribute), and the key under which values are stored.
  ZYLSpecAttribute* GetOrigin() const { return _origin; }
  ZYLSpecAttribute* GetValueKey() const { return _origin ? _origin : const_cast<ZYLSpecAttribute*>(this); }
  // The attribute stands for iOrigin from now on (counted, the former origin
  // let go); without origin it is one its owner declares, at index iIndex.
  // Used when the owner is re-based past the feature that declared it.
  void SetOrigin(ZYLSpecAttribute* iOrigin, int iIndex);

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
  // The update state of an attribute is its owner's value for it: the
  // stamp of that value (own or inherited, 0 when none); SetUpdateStamp,
  // ActiveUpdate and SetActiveUpdate work on the owner's own value, copied
  // from the level above first. SetUpdateStamp then tells the attribute's
  // subscribers (update-stamp event). Without an owner, the named object's.
  int32_t GetUpdateStamp() const override;
  void SetUpdateStamp(int32_t iStamp) override;
  unsigned char ActiveUpdate() const override;
  int SetActiveUpdate(unsigned char iOn) override;
  // Impact of the attribute: its up-to-date flag cleared (recorded in the
  // owner's transaction), the owner impacted for an input, the attribute's
  // subscribers told. Stops at an attribute already out of date unless
  // "FORCE_PROPAGATION" is on.
  void NotifyImpact(const char* iEvent = nullptr, ZYLNotification* iNotification = nullptr);

  int IsAnAttribute() const override { return 1; }
  ZYLSpecAttribute* GetSpecAttribute() { return this; }
  ZYLSpecObject* GetOwner() const { return _owner; }
  ZYLSpecObject* GetOwnerPtr() const { return _owner; }
  ZYLSpecObject* GetImplOwner() const { return _owner; }
  // The owner's ZYLISpecObject (a new reference), null without owner.
  ZYLISpecObject* GetOwnerInterface() const;
  int GetType() const { return _kind; }
  int GetListType() const { return _listKind; }
  void SetListType(int iKind) { _listKind = iKind; }
  const ZYLUnicodeString& GetTypeName() const { return _typeName; }
  // The type name of pointed features; an empty name clears it.
  void SetTypeAttr(const ZYLUnicodeString& iName) { _typeName = iName; }
  ZYLUnicodeString GetTypeAttr() const { return _typeName; }
  int GetIndex() const { return _index; }
  // The index is given at declaration: nothing more to do.
  void SetAsKey() {}

  // The defaults of new values.
  int GetAccess() const { return _access; }
  void SetAccess(int iAccess) { _access = iAccess; }
  // "Private", "Public", "Mandatory" (empty for another access).
  ZYLUnicodeString GetStringAccess() const;
  // The quality of the value the owner finds for the attribute, else the
  // attribute's own.
  int GetQuality() const;
  int GetDefaultQuality() const { return _quality; }
  void SetDefaultQuality(int iQuality) { _quality = iQuality; }
  // Gives the owner its own value (copied from the level above, else made
  // unset) with that quality, announces the change, tells the update of an
  // input and records the change (ZYLSpecChangeAttr code 9). Nothing when
  // the quality does not change or the owner can hold no value.
  void SetQuality(int iQuality);

  int IsSmart() const { return _smart; }
  // An undoable change (ZYLSpecChangeAttr code 4).
  void SetSmart(unsigned char iSmart);
  void SetSmartFlag(unsigned char iSmart) { _smart = iSmart & 1; }
  int GetUpToDateFlag() const { return _upToDate; }
  void SetUpToDateFlag(unsigned char iUpToDate) { _upToDate = iUpToDate & 1; }
  int IsModified() const { return _modified; }
  void EventsAreSent(unsigned char iSent) { _eventsSent = iSent & 1; }
  int GetEventsSent() const { return _eventsSent; }

  // Names never change: raises ZYLSpecInputError TypeMismatch.
  void SetName(const ZYLUnicodeString& iName) override;
  [[noreturn]] void SendMismatchException() const;
  // The feature type of the attribute's values (not counted).
  void SetTemplate(ZYLSpecType* iType) override { _template = iType; }
  ZYLSpecType* GetTemplate() const override { return _template; }

  void SetRole(const ZYLUnicodeString& iRole) { _role = iRole; }
  void GetRole(ZYLUnicodeString& oRole) const { oRole = _role; }
  ZYLUnicodeString GetRole() const { return _role; }
  void SetUserAccess(unsigned long iAccess) { _userAccess = iAccess; }
  unsigned long GetUserAccess() const { return _userAccess; }
  // E_FAIL for a null identifier (the old one stays).
  HRESULT SetClusterId(const char* iId);
  const char* GetClusterId() const { return _hasClusterId ? _clusterId.c_str() : nullptr; }

  // The clock of attribute changes.
  void ChronoTopAttr();
  unsigned int GetChrono() const { return _chrono; }
  // Marks the attribute changed, advances its update stamp when the owner's
  // container logs undo and announces a value change (to its own
  // subscribers, then the owner's) naming iOrigin, else the attribute.
  void Top(ZYLBaseUnknown* iOrigin = nullptr);
  // Copies the value of iSource (another feature's attribute of the same
  // name, typically the reference's) into the owner through the setters
  // below, each an ordinary recorded write.
  void SetValue(const ZYLSpecAttribute* iSource);
  // Retypes the attribute: 0 done; 1 or 2 refused (nothing changes).
  int SetType(int iKind);
  // The text of the attribute's type ("Real", "List of string", ...).
  ZYLUnicodeString IsOfType() const;
  // False does nothing. True stores as the attribute's update stamp the
  // latest update stamp of the objects it points to.
  void SetUpToDate(unsigned char iUpToDate);

  // Values: the owner's operations with this attribute as key.
  int TestAttributeValue();
  void UnsetAttributeValue(int iFlag = 0);
  void SetDouble(double iValue, int iPosition = 0);
  void SetInteger(int iValue, int iPosition = 0);
  void SetBoolean(unsigned char iValue, int iPosition = 0);
  void SetOctet(unsigned char iValue, int iPosition = 0);
  void SetString(const ZYLUnicodeString& iValue, int iPosition = 0);
  void SetSpecObject(ZYLSpecObject* iObject, int iPosition = 0);
  void SetExternalObject(ZYLBaseUnknown* iObject, int iPosition = 0, int iDocToSave = 0);
  void SetExternalObjectName(const _SEQUENCE_octet& iName, int iPosition = 0);
  // Refers to attribute iTarget (of its own owner).
  void SetSpecAttribute(ZYLSpecAttribute* iTarget);
  double GetDouble(int iPosition = 0);
  int GetInteger(int iPosition = 0);
  unsigned char GetBoolean(int iPosition = 0);
  unsigned char GetOctet(int iPosition = 0);
  ZYLUnicodeString GetString(int iPosition = 0);
  ZYLSpecObject* GetSpecObject(int iPosition = 0);
  ZYLBaseUnknown_var GetExternalObject(int iFlavour = 0, int iPosition = 0);
  _SEQUENCE_octet GetExternalObjectName(int iPosition = 0);
  ZYLSpecAttribute* GetSpecAttributeOf(ZYLSpecObject** oObject = nullptr);
  void SetError(ZYLError* iError);
  ZYLError* GetError();
  // The end of a chain of attribute references, this attribute when it
  // refers to none; whether that final attribute is set.
  ZYLSpecAttribute* GetFinalSpecAttribute(ZYLSpecObject** oObject = nullptr);
  int TestFinalAttributeValue(int iPosition = 0);
  int GetListSize();
  void RemovePosition(int iPosition);
  void RemoveAll();
  int GetPosition(ZYLSpecObject* iObject);
  void RemoveSpecObject(ZYLSpecObject* iObject, int iRemoveComponents = 1);
  int ChangePosition(ZYLSpecObject* iObject, int iPosition);
  void Beginning();
  void End();
  int Next();
  int Previous();
  void SetCurrentPosition(ZYLSpecObject* iObject);
  int InsertBeforeCurrent(ZYLSpecObject* iObject);
  int InsertAfterCurrent(ZYLSpecObject* iObject);
  void RemoveCurrent();
  // The held features answering the interface (a new list, or null).
  ZYLListValZYLBaseUnknown_var* ListSpecObjects(const char* iInterfaceName);
  void SetListInteger(const ZYLList<int>& iValues);
  void SetListDouble(const ZYLList<double>& iValues);
  void SetListString(const ZYLList<ZYLUnicodeString>& iValues);
  ZYLList<int>* GetListInteger();
  ZYLList<double>* GetListDouble();
  ZYLList<ZYLUnicodeString>* GetListString();
  int GetOwnerAccess();
  void SetOwnerAccess(int iAccess);
  ZYLUnicodeString DumpValue();
  int32_t GetTimeStamp() const;

  // The reference object: the part of the definition that is itself an
  // object (an aliased attribute, a pointed feature, a formula ...), not
  // counted. GetReference answers it when it is loaded (a link that is not
  // resolved answers null), GetReferencePtr as it is.
  ZYLSpecRoot* GetReference() const { return _reference && _reference->IsLoaded() ? _reference : nullptr; }
  ZYLSpecRoot* GetReferencePtr() const { return _reference; }
  void SetReferenceImpl(ZYLSpecRoot* iReference);
  // The same after a load: a reference object the attribute owned goes, a
  // new loaded one records the attribute among the objects pointing to it.
  void SetReferenceAfterLoad(ZYLSpecRoot* iReference);
  int IsAlias() const { return _isAlias; }
  int IsAFormula() const override { return _isFormula; }
  // A new owner given after a load (null: unchanged).
  void SetOwnerAfterLoad(ZYLSpecObject* iOwner) {
    if (iOwner) _owner = iOwner;
  }
  // The loaded features of a list attribute on its owner: a new list, null
  // when the list is empty.
  ZYLListPtr<ZYLSpecRoot>* ListSpecObjectsImpl();
  // No attribute relays another here.
  ZYLSpecAttribute* GetRelayedAttr() const { return nullptr; }
  ZYLSpecAttribute* GetValuatingAttr() { return this; }
  void SwitchFromRelayToCache() {}
  void SetFrozen() {}
  void SetDomain(ZYLBaseUnknown*) {}
  ZYLBaseUnknown* GetDomain() const { return nullptr; }

  // Events: the attribute's subscribers, then its owner's (under the
  // attribute-value event), get the notification.
  using ZYLSpecNamed::Propagate;
  void Propagate(const char* iEvent, ZYLNotification* iNotification, ZYLSpecNamed* iOrigin);
#define ZYLSpecAttrCallback(Name)                                                                   \
  void CB##Name(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData, \
                ZYLCallback iCallbackId);
  ZYLSpecEventNames(ZYLSpecAttrCallback)
#undef ZYLSpecAttrCallback
  void UnSubscribeToAllEventsFrom(const ZYLISpecEvents_var& iPublisher, int iFlag) override;

  // Removal with the owner: the impact told (iNotify), the reference object
  // kept until PhysicalRemove or Unremove (a list's members listed apart,
  // a component reference removed from the owner). A second remove only
  // traces. PhysicalRemove lets the kept reference go (a kept list is
  // emptied first) with the origin and the type name.
  void remove(int iFlag = 0, int iNotify = 1);
  void Unremove(ZYLSpecRoot* iReference = nullptr);
  void PhysicalRemove(int iFlag = 0);
  int GetSizeInBytes() const;

  // Holds features or components (single or list).
  int HoldsObjects() const;
  int IsComponent() const { return _kind == tk_component || (_kind == tk_list && _listKind == tk_component); }
  ZYLSpecTransaction* GetCurrentTransaction() const override;

  // Process-wide counter of attribute changes.
  static unsigned int ClockAttr();

  // Formulas (ZYLSpecAttributeFormula.cpp). SetFormula values a single
  // attribute by iFormula (not counted: its maker keeps it alive): a
  // literal value of a feature attribute, which a component attribute must
  // hold, takes the formula; the formula records its dependencies. A list
  // attribute keeps its formulas per position in its list definition (a
  // ZYLSpecList the attribute owns, made on the first formula, one place
  // per value, empty where no formula values it; each formula counted
  // there): iPosition 0, or beyond the definition, appends the formula;
  // another position replaces what the definition held there (a formula
  // the list then no longer holds forgets the attribute). A null formula
  // only marks the attribute changed. ZYLSpecInputError TypeMismatch for a
  // formula of another kind, a negative position, a position on a single
  // value, or an aliased list.
  void SetFormula(ZYLSpecFormula* iFormula, int iPosition = 0);
  // The same for a formula given by its interface (null: only marks the
  // attribute changed; one that is no ZYLSpecFormula: TypeMismatch).
  void SetFormulaOf(ZYLISpecFormula* iFormula, int iPosition);
  // Values by iFormula the attribute of iComponent's father that holds
  // iComponent as its component (the first such attribute with a value; a
  // list of components at the component's position). 0 when iComponent has
  // no father or the father has no attribute, else 1 (found or not).
  unsigned char ForwardFormulaToComponent(ZYLSpecObject* iComponent, ZYLSpecFormula* iFormula);
  // The formula's ZYLISpecFormula (a new reference) with iFlag 0, else null.
  // A list's formulas are read by position (GetListFormula).
  ZYLISpecFormula* GetFormula(int iFlag = 0) const;
  // The formula at a position of a list attribute's definition, or null
  // (not counted).
  ZYLSpecFormula* GetListFormula(int iPosition) const;
  // Operation marks: the attribute is an input or an output of the
  // operation feature that declared it.
  int IsOpInput() const { return _opInput || (_origin && _origin->IsOpInput()); }
  int IsOpOutput() const { return _opOutput || (_origin && _origin->IsOpOutput()); }
  void SetOpInput(int iOn) { _opInput = iOn ? 1 : 0; }
  void SetOpOutput(int iOn) { _opOutput = iOn ? 1 : 0; }

 private:
  // The reference object is the attribute's own (a simple value, an
  // external, a list definition), not a pointed object.
  bool OwnsReference() const;
  // The formula that values the attribute, null when none (an instance's
  // attribute marked as formula-valued may hold no formula of its own).
  ZYLSpecFormula* ValuingFormula() const;
  // A feature or component attribute: the literal at iPosition takes the
  // formula (forwarded to the component attribute holding it); a component
  // attribute must hold one there (TypeMismatch).
  void TakeFormulaOnLiteral(ZYLSpecFormula* iFormula, int iKind, int iPosition);
  // The list definition of a list attribute that is neither alias nor
  // formula-valued, made when absent and iCreate; else null.
  ZYLSpecList* ListDefinition(int iCreate);
  void SetListFormula(ZYLSpecFormula* iFormula, int iPosition, int iKind);
  // Each formula of a list definition, once.
  void ForEachListFormula(ZYLSpecRoot* iReference, const std::function<void(ZYLSpecFormula*)>& iDo);
  void Keep(ZYLSpecRoot* iReference);

  ZYLSpecObject* _owner;  // not counted: the owner holds the attribute
  int _kind;
  int _listKind;
  ZYLUnicodeString _typeName;
  int _index;
  int _access = 1;
  int _quality = 0;
  ZYLUnicodeString _role;
  unsigned long _userAccess = 1;
  std::string _clusterId;
  unsigned int _chrono = 0;
  uint8_t _hasClusterId = 0;
  uint8_t _smart = 1;
  uint8_t _eventsSent = 1;
  uint8_t _upToDate = 0;
  uint8_t _modified = 0;
  uint8_t _isFormula = 0;
  uint8_t _isAlias = 0;
  ZYLSpecRoot* _reference = nullptr;      // not counted
  ZYLSpecRoot* _keptReference = nullptr;  // counted, between remove and PhysicalRemove
  ZYLSpecAttribute* _origin = nullptr;    // counted
  ZYLSpecType* _template = nullptr;       // not counted
  // Copies of the members of a list's reference list taken at remove (the
  // members are not counted), until PhysicalRemove or Unremove.
  ZYLListPtr<ZYLSpecRoot>* _removedList = nullptr;
  uint8_t _opInput = 0;
  uint8_t _opOutput = 0;
  // The objects remove took an inverse pair (owner, this) from, in order
  // (not counted), until Unremove gives each its pair back or
  // PhysicalRemove.
  std::vector<ZYLSpecNamed*> _unlinked;
};

#endif
