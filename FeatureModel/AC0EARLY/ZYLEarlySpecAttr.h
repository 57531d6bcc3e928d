// The compact ("early") feature: a feature whose attributes are fixed by its
// class. It keeps an ordered table of slots (ZYLEarlyAttribute), each with a
// data block (ZYLEarlyData) holding its values by kind and position, instead
// of attribute objects. Concrete compact features derive from it, add their
// slots with AddAttribute, may answer GetDescription (their keys) and
// override Copy; they are registered in the dictionary by class name, which
// is also their type name. This class is never made on its own.
//
// Addressing: a slot by name (linear search), by 1-based number, or through a
// key (ZYLEarlyValueDescription: slot name and position). The positional
// operations act on the current slot (SetCurrentAttribute). Reads go up the
// reference chain through relay slots; writes first give the slot its own
// block (copy on write) and record the slot's old and new state for undo.
// Instances (Instanciate) start with relays; slots holding components or of
// quality sp_OUT are copied at once.
//
// Layout: on top of the feature part (ZYLSpecObject, of which only the name,
// father, container, number, stamps, flags and inverse links are used), the
// reference (counted), the instance list (not counted), the slot array
// (owned, grown by one pointer per slot), the current slot, and bit fields
// for the rebuild state, the undo switch, the bind parameter and the
// update-running mark.
// Lifetime: the container holds the feature; remove takes it out (undoable,
// ZYLEarlyRemoveInstance); PhysicalRemove frees its slots and blocks.
// Failures: ZYLSpecInputError TypeMismatch (0x20006) with the source
// "VuzuzeDadarOrurivi\AC0EARLY.m\src\ZYLEarlySpecAttr" and the line of the
// check; key access raises it from "...\ZYLEarlySpecAttrAccess"; the update
// raises ZYLSpecCycleError (0x20001) when it comes back to itself.
#ifndef ZYLEarlySpecAttr_h
#define ZYLEarlySpecAttr_h

#include "ZYLEarlyData.h"
#include "ZYLEarlyFeatContainer.h"
#include "ZYLEarlyLists.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLSpecObject.h"

#include <memory>

class ZYLEarlyAttribute;
class ZYLEarlyData;
class ZYLEarlySpecDescription;
class ZYLEarlyValueDescription;
class ZYLNotification;
class ZYLError;

class ZYLEarlySpecAttr : public ZYLSpecObject {
  ZYLDeclareClass;

 public:
  // Behaviour flags of AddAttribute.
  enum : unsigned long { kUpdateSlot = 0x400, kValueInfoSlot = 0x800, kAppInfoSlot = 0x1000 };
  // Queries of ListAllSpecObjects and the re-aiming operations.
  enum SpecQuery : int { SpecObjects = 1, Components = 2 };
  static constexpr int kMaxSlotName = 15;

  ~ZYLEarlySpecAttr() override;

  // Identity.
  int IsEarly() const override { return 1; }
  ZYLUnicodeString GetType() const;
  static ZYLUnicodeString GetSuperType() { return ZYLUnicodeString("ZYLEarlySpecAttr"); }
  int IsSubTypeOf(const char* iType) const { return IsAKindOf(iType); }
  // The instance number as 4 little-endian bytes; empty outside a container.
  _SEQUENCE_octet GetInstanceNameId() const;
  ZYLUnicodeString GetDisplayName() const { return GetName(); }
  void SetDisplayName(const ZYLUnicodeString& iName) { ZYLSpecNamed::SetName(iName); }
  ZYLUnicodeString GetAlias() const { return GetName(); }
  void SetAlias(const ZYLUnicodeString& iName) { ZYLSpecNamed::SetName(iName); }
  int IsMovable() const { return 1; }
  void SetBindParameter(int iFlavour) { _bind = static_cast<int8_t>(iFlavour & 7); }
  int GetBindParameter() const { return _bind; }
  int CanGetReference() const { return _reference && _reference->IsLoaded() ? 1 : 0; }
  int SymbolIsLoaded(int iKind) const;
  int SymbolIsExternal(int iKind) const;
  ZYLSpecTransaction* GetCurrentTransaction() const override;
  void UnSetUndo() { _undo = 0; }
  void SetUndo() { _undo = 1; }
  int IsUndoOn() const { return _undo; }
  int GetSizeInBytes() const;
  // The father as an interface (a new reference), none without father.
  ZYLISpecObject* GetFatherInterface() const;
  // Records a ZYLEarlyChangeInstance (father kind) when there is a transaction.
  int SetFather(ZYLSpecNamed* iFather, int iKeepNumbering = 0) override;
  // Takes the feature out of its father's slot or key iOldName and puts it
  // into iNewFather's slot or key iNewName: 1 when a new father was given.
  int ChangeFather(const char* iOldName, ZYLSpecObject* iNewFather, const char* iNewName);

  // Slots (slot table and positional access).
  virtual void AddAttribute(ZYLEarlyData* iData, const char* iName, unsigned long iFlags, int iQuality,
                            int iValued);
  void InternalAddAttribute(ZYLEarlyData* iData, const char* iName, unsigned long iFlags, int iQuality,
                            int iValued);
  // The name a new slot takes after iCount slots, the first named iFirst:
  // iName, or "nonname" for the first one unnamed. Raises 0x20006 when the
  // first slot is "noname" or a later one is unnamed. Features holding
  // compact attributes follow the same rule.
  static const char* SlotNameFor(const char* iFirst, int iCount, const char* iName);
  // A new slot of the class the behaviour flags ask for (not in a table).
  ZYLEarlyAttribute* MakeSlot(ZYLEarlyData* iData, const char* iName, unsigned long iFlags, int iQuality,
                              int iValued);
  void StoreDescription(const char* iSlotName, ZYLEarlyData* iData);
  void SetAttribute(ZYLEarlyAttribute* iSlot, int iNumber);
  virtual void SetCurrentAttribute(const char* iName);
  int SetCurrentAttribute(int iNumber);
  const char* GetCurrentAttribute() const;
  int GetCurrentNumber() const { return _current; }
  virtual int GetAttributeNumber(const char* iName) const;
  int GetAttributeNumber(const ZYLEarlyAttribute* iSlot) const;
  ZYLEarlyAttribute* GetInstanciedAttribute(int iNumber, const char* iName);
  ZYLEarlyAttribute* GetSlot(int iNumber) const {
    return iNumber >= 1 && iNumber <= _count ? _slots[iNumber - 1] : nullptr;
  }
  int GetSlotCount() const { return _count; }
  ZYLEarlyAttribute* RollAttribute(ZYLSpecTransaction* iTransaction, ZYLEarlyAttribute* iSlot);
  void RollAttribute(ZYLSpecTransaction* iTransaction, ZYLEarlyAttribute* iOld, ZYLEarlyAttribute* iSlot,
                     int iNumber);

  // Positional operations on the current slot.
  unsigned char TestAttributeValue(int iKind, int iPosition);
  void UnsetAttributeValue(int iKind, int iPosition);
  unsigned char TestOverload(int iKind, int iPosition);
  void SetAppInfo(int iKind, int iPosition, unsigned char iValue);
  unsigned char GetAppInfo(int iKind, int iPosition);
  void Reset(int iKind, int iPosition);
  const int* GetIntegerAsArray(int& oCount);
  const double* GetDoubleAsArray(int& oCount);
  const unsigned char* GetBooleanAsArray(int& oCount);
  const unsigned char* GetOctetAsArray(int& oCount);
  void SetInteger(int iValue, int iPosition);
  void SetDouble(double iValue, int iPosition);
  void SetBoolean(unsigned char iValue, int iPosition);
  void SetOctet(unsigned char iValue, int iPosition);
  void SetString(const ZYLUnicodeString& iValue, int iPosition);
  void SetSpecObject(const ZYLISpecObject_var& iObject, int iPosition, unsigned char iFlag = 0, int iOption = 0);
  void SetComponent(const ZYLISpecObject_var& iObject, int iPosition, unsigned char iFlag = 0, int iOption = 0);
  void SetExternalObject(const ZYLBaseUnknown_var& iObject, int iPosition, unsigned char iFlag = 0);
  void SetExternalObjectName(const _SEQUENCE_octet& iName, int iPosition);
  void SetListInteger(const ZYLRawCollint& iList);
  void SetListDouble(const ZYLRawColldouble& iList);
  void SetListString(const ZYLListValZYLUnicodeString& iList);
  void SetListComponent(const ZYLListValZYLISpecObject_var& iList);
  void SetListSpecObject(const ZYLListValZYLISpecObject_var& iList);
  int GetInteger(int iPosition);
  double GetDouble(int iPosition);
  unsigned char GetBoolean(int iPosition);
  unsigned char GetOctet(int iPosition);
  ZYLUnicodeString GetString(int iPosition);
  ZYLISpecObject* GetSpecObject(int iPosition);
  ZYLISpecObject* GetComponent(int iPosition);
  ZYLBaseUnknown* GetExternalObject(int iFlavour, int iPosition, ZYLUnicodeString* oName = nullptr);
  _SEQUENCE_octet GetExternalObjectName(int iPosition);
  ZYLRawCollint* GetListInteger();
  ZYLRawColldouble* GetListDouble();
  ZYLListValZYLUnicodeString* GetListString();
  ZYLListValZYLISpecObject_var* ListComponents();
  // The objects of the current slot's list answering iInterfaceName (all,
  // null entries kept, without name): a new list, null when empty.
  ZYLListValZYLBaseUnknown_var* ListSpecObjects(const char* iInterfaceName);
  int GetPosition(const ZYLISpecObject_var& iObject);
  int GetComponentPosition(const ZYLISpecObject_var& iObject);
  int ChangePosition(const ZYLISpecObject_var& iObject, int iPosition);
  int ChangeComponentPosition(const ZYLISpecObject_var& iObject, int iPosition);
  void RemoveSpecObject(const ZYLISpecObject_var& iObject);
  void RemoveComponent(const ZYLISpecObject_var& iObject);
  int GetIntegerListSize();
  int GetDoubleListSize();
  int GetOctetListSize();
  int GetStringListSize();
  int GetComponentListSize();
  int GetSpecObjectListSize();
  int GetQuality();

  // Key access (ZYLEarlyValueDescription keys; see ZYLEarlySpecAttrAccess.cpp).
  void SetDouble(const ZYLISpecAttrKey_var& iKey, double iValue, int iPosition);
  void SetInteger(const ZYLISpecAttrKey_var& iKey, int iValue, int iPosition);
  void SetBoolean(const ZYLISpecAttrKey_var& iKey, unsigned char iValue, int iPosition);
  void SetOctet(const ZYLISpecAttrKey_var& iKey, unsigned char iValue, int iPosition);
  void SetString(const ZYLISpecAttrKey_var& iKey, const ZYLUnicodeString& iValue, int iPosition);
  void SetSpecObject(const ZYLISpecAttrKey_var& iKey, const ZYLISpecObject_var& iObject, int iPosition,
                     unsigned char iFlag = 0, int iOption = 0);
  void SetExternalObject(const ZYLISpecAttrKey_var& iKey, const ZYLBaseUnknown_var& iObject, int iPosition,
                         unsigned char iFlag = 0);
  void SetExternalObjectName(const ZYLISpecAttrKey_var& iKey, const _SEQUENCE_octet& iName, int iPosition);
  double GetDouble(const ZYLISpecAttrKey_var& iKey, int iPosition);
  int GetInteger(const ZYLISpecAttrKey_var& iKey, int iPosition);
  unsigned char GetBoolean(const ZYLISpecAttrKey_var& iKey, int iPosition);
  unsigned char GetOctet(const ZYLISpecAttrKey_var& iKey, int iPosition);
  ZYLUnicodeString GetString(const ZYLISpecAttrKey_var& iKey, int iPosition);
  ZYLISpecObject* GetSpecObject(const ZYLISpecAttrKey_var& iKey, int iPosition);
  ZYLBaseUnknown* GetExternalObject(const ZYLISpecAttrKey_var& iKey, int iFlavour, int iPosition);
  _SEQUENCE_octet GetExternalObjectName(const ZYLISpecAttrKey_var& iKey, int iPosition);
  void SetListInteger(const ZYLISpecAttrKey_var& iKey, const ZYLRawCollint& iList);
  void SetListDouble(const ZYLISpecAttrKey_var& iKey, const ZYLRawColldouble& iList);
  void SetListString(const ZYLISpecAttrKey_var& iKey, const ZYLListValZYLUnicodeString& iList);
  ZYLRawCollint* GetListInteger(const ZYLISpecAttrKey_var& iKey);
  ZYLRawColldouble* GetListDouble(const ZYLISpecAttrKey_var& iKey);
  ZYLListValZYLUnicodeString* GetListString(const ZYLISpecAttrKey_var& iKey);
  int GetListSize(const ZYLISpecAttrKey_var& iKey);
  int GetListType(const ZYLISpecAttrKey_var& iKey);
  int GetPosition(const ZYLISpecAttrKey_var& iKey, const ZYLISpecObject_var& iObject);
  int ChangePosition(const ZYLISpecAttrKey_var& iKey, const ZYLISpecObject_var& iObject, int iPosition);
  void RemoveSpecObject(const ZYLISpecAttrKey_var& iKey, const ZYLISpecObject_var& iObject);
  ZYLListValZYLBaseUnknown_var* ListSpecObjects(const ZYLISpecAttrKey_var& iKey, const char* iInterfaceName);
  // The same with no interface name: the identifier is not used.
  ZYLListValZYLBaseUnknown_var* ListSpecObjects(const ZYLISpecAttrKey_var& iKey, const IID& iIID);
  unsigned char TestAttributeValue(const ZYLISpecAttrKey_var& iKey);
  void UnsetAttributeValue(const ZYLISpecAttrKey_var& iKey);
  int GetQuality(const ZYLISpecAttrKey_var& iKey);
  static ZYLUnicodeString IsOfType(const ZYLISpecAttrKey_var& iKey);
  int32_t GetTimeStamp(const ZYLISpecAttrKey_var&) const { return 0; }
  int GetAccess(const ZYLISpecAttrKey_var&) const { return 1; }
  // Key operations that do not apply to compact values: without effect, or a
  // fixed answer.
  void SetSpecAttribute(const ZYLISpecAttrKey_var&, ZYLSpecObject*, ZYLSpecAttribute*, int) {}
  ZYLSpecAttribute* GetSpecAttribute(const ZYLISpecAttrKey_var&) const { return nullptr; }
  void SetError(const ZYLISpecAttrKey_var&, ZYLError*) {}
  ZYLError* GetError(const ZYLISpecAttrKey_var&) const { return nullptr; }
  void SetFormula(const ZYLISpecAttrKey_var&, ZYLBaseUnknown*) {}
  ZYLBaseUnknown* GetFormula(const ZYLISpecAttrKey_var&) const { return nullptr; }
  void RemovePosition(const ZYLISpecAttrKey_var&, int) {}
  void RemoveAll(const ZYLISpecAttrKey_var&) {}
  void Beginning(const ZYLISpecAttrKey_var&) {}
  void End(const ZYLISpecAttrKey_var&) {}
  int Next(const ZYLISpecAttrKey_var&) const { return 0; }
  int Previous(const ZYLISpecAttrKey_var&) const { return 0; }
  void SetCurrentPosition(const ZYLISpecAttrKey_var&, int) {}
  int InsertBeforeCurrent(const ZYLISpecAttrKey_var&, ZYLSpecObject*) { return 0; }
  int InsertAfterCurrent(const ZYLISpecAttrKey_var&, ZYLSpecObject*) { return 0; }
  void RemoveCurrent(const ZYLISpecAttrKey_var&) {}
  void SetAccess(const ZYLISpecAttrKey_var&, int) {}
  void SetQuality(const ZYLISpecAttrKey_var&, int) {}
  void SetListOctet(const ZYLISpecAttrKey_var&, const _SEQUENCE_octet&) {}
  _SEQUENCE_octet* GetListOctet(const ZYLISpecAttrKey_var&) const { return nullptr; }
  unsigned char TestFinalAttributeValue(const ZYLISpecAttrKey_var&) const { return 0; }
  ZYLSpecAttribute* GetFinalSpecAttribute(const ZYLISpecAttrKey_var&) const { return nullptr; }
  ZYLUnicodeString DumpValue(const ZYLISpecAttrKey_var&) const { return ZYLUnicodeString(); }
  ZYLBaseUnknown* GetLiteral(const ZYLISpecAttrKey_var&, const IID&) const { return nullptr; }
  int GetSequenceReference(void*) const { return 0; }
  void UnloadStartup() {}
  // Name forms of the attribute access: inert on a compact feature, whose
  // values are reached by key only (GetAttrKey and TestAttrName below are
  // the only operations that look a name up). Each does nothing and answers
  // 0, false, null, an empty string or octet sequence, and 28 (integer) for
  // GetListType.
  unsigned char TestAttributeValue(const char*) const { return 0; }
  void UnsetAttributeValue(const char*) {}
  void SetInteger(const char*, int, int = 0) {}
  void SetDouble(const char*, double, int = 0) {}
  void SetBoolean(const char*, unsigned char, int = 0) {}
  void SetOctet(const char*, unsigned char, int = 0) {}
  void SetString(const char*, const ZYLUnicodeString&, int = 0) {}
  void SetSpecObject(const char*, const ZYLISpecObject_var&, int = 0, unsigned char = 0, int = 0) {}
  void SetExternalObject(const char*, const ZYLBaseUnknown_var&, int = 0, unsigned char = 0) {}
  void SetExternalObjectName(const char*, const _SEQUENCE_octet&, int = 0) {}
  void SetSpecAttribute(const char*, ZYLSpecObject*, const char*, int = 0) {}
  int GetInteger(const char*, int = 0) const { return 0; }
  double GetDouble(const char*, int = 0) const { return 0.0; }
  unsigned char GetBoolean(const char*, int = 0) const { return 0; }
  unsigned char GetOctet(const char*, int = 0) const { return 0; }
  ZYLUnicodeString GetString(const char*, int = 0) const { return ZYLUnicodeString(); }
  ZYLISpecObject* GetSpecObject(const char*, int = 0) const { return nullptr; }
  ZYLBaseUnknown* GetExternalObject(const char*, int = 0, int = 0) const { return nullptr; }
  _SEQUENCE_octet GetExternalObjectName(const char*, int = 0) const { return _SEQUENCE_octet(); }
  ZYLSpecAttribute* GetSpecAttribute(const char*) const { return nullptr; }
  void SetError(const char*, ZYLError*) {}
  ZYLError* GetError(const char*) const { return nullptr; }
  void SetListInteger(const char*, const ZYLRawCollint&) {}
  void SetListDouble(const char*, const ZYLRawColldouble&) {}
  void SetListString(const char*, const ZYLListValZYLUnicodeString&) {}
  ZYLRawCollint* GetListInteger(const char*) const { return nullptr; }
  ZYLRawColldouble* GetListDouble(const char*) const { return nullptr; }
  ZYLListValZYLUnicodeString* GetListString(const char*) const { return nullptr; }
  unsigned char TestFinalAttributeValue(const char*) const { return 0; }
  ZYLSpecAttribute* GetFinalSpecAttribute(const char*) const { return nullptr; }
  void SetFormula(const char*, ZYLBaseUnknown*) {}
  ZYLBaseUnknown* GetFormula(const char*) const { return nullptr; }
  int GetListSize(const char*) const { return 0; }
  int GetListType(const char*) const { return tk_integer; }
  void RemovePosition(const char*, int) {}
  void RemoveAll(const char*) {}
  int GetPosition(const char*, const ZYLISpecObject_var&) const { return 0; }
  void RemoveSpecObject(const char*, const ZYLISpecObject_var&) {}
  int ChangePosition(const char*, const ZYLISpecObject_var&, int) { return 0; }
  ZYLListValZYLBaseUnknown_var* ListSpecObjects(const char*, const IID&) const { return nullptr; }
  ZYLListValZYLBaseUnknown_var* ListSpecObjects(const char*, const char*) const { return nullptr; }
  void Beginning(const char*) {}
  void End(const char*) {}
  int Next(const char*) const { return 0; }
  int Previous(const char*) const { return 0; }
  void SetCurrentPosition(const char*, ZYLSpecObject*) {}
  int InsertBeforeCurrent(const char*, ZYLSpecObject*) { return 0; }
  int InsertAfterCurrent(const char*, ZYLSpecObject*) { return 0; }
  void RemoveCurrent(const char*) {}
  ZYLUnicodeString IsOfType(const char*) const { return ZYLUnicodeString(); }
  // The key of a value name (a new reference), null when the feature has no
  // description or no value of that name.
  ZYLISpecAttrKey* GetAttrKey(const char* iValueName);
  ZYLListValZYLUnicodeString* ListAttrNames();
  ZYLListVal<ZYLISpecAttrKey_var>* ListAttrKeys();
  void ListAttrKeys(ZYLListVal<ZYLISpecAttrKey_var>& ioKeys);
  unsigned char TestAttrKey(const ZYLISpecAttrKey_var& iKey);
  unsigned char TestAttrName(const char* iValueName);
  // The features (and compact features) pointing to this one and answering
  // iIID; null with a second key or when none points to it.
  ZYLListValZYLBaseUnknown_var* ListPointingObjects(const IID& iIID, const ZYLISpecAttrKey_var& iKey,
                                                    const ZYLISpecAttrKey_var& iSecondKey);

  // Instances and copies.
  virtual ZYLEarlySpecAttr* Copy();
  ZYLEarlySpecAttr* GetReferencePtr() const { return _reference; }
  // The instances (entries of instances that went are empty), or null.
  ZYLListPtrZYLEarlySpecAttr* GetInstancesImpl() const { return _instances.get(); }
  void SetReferencePtr(ZYLEarlySpecAttr* iReference);
  ZYLEarlySpecAttr* InternalInstanciate(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer, int iFlag);
  // A new instance (a new reference for the caller).
  ZYLEarlySpecAttr* InstanciateEarly(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer, int iFlag = 0);
  ZYLSpecObject* Instanciate(const ZYLUnicodeString& iName = ZYLUnicodeString(),
                             ZYLFeatContainer* iContainer = nullptr, int iDocToSave = 0) override;
  ZYLEarlySpecAttr* InstanciateWithoutData(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer, int iFlag,
                                           ZYLListPtrZYLSpecObject* oReferences,
                                           ZYLListPtrZYLSpecObject* oNewInstances);
  // 0 on success, 2 for a source that is not compact, 1 when a component
  // could not be instantiated.
  int CopyDataFrom(ZYLSpecObject* iSource, int iOwnValuesOnly, int iDeepComponents, int iUnused,
                   ZYLFeatContainer* iContainer, ZYLListPtrZYLSpecObject* oReferences,
                   ZYLListPtrZYLSpecObject* oNewInstances);
  void CopyRelative();
  void InstanciateAllAttributes();
  virtual void SonBehaviorWhenRemoved();
  // Moves the feature one level up its reference chain (and its compact
  // components likewise).
  static void ChangeEarlyRef(ZYLEarlySpecAttr* iFeature, int iFlag);

  // Removal and pointed objects.
  void remove(int iClosing = 0, int iNotify = 1) override;
  void Unremove();
  void PhysicalRemove(int iFlag = 0) override;
  void Remove(const ZYLISpecObject_var& iComponent);
  ZYLListValZYLISpecObject_var* ListAllSpecObjects(int iQuery);
  ZYLListPtr<ZYLSpecRoot>* ListAllComponentsImpl();
  void ReplaceAllSpecObjects(const ZYLISpecObject_var& iOld, const ZYLISpecObject_var& iNew, int iQuery);
  void MapSpecObject(const ZYLISpecObject_var& iOld, const ZYLISpecObject_var& iNew, ZYLEarlySpecAttr* iModel,
                     int iQuery);

  // Update.
  int Update(ZYLBaseUnknown* iDomain = nullptr);
  unsigned char IsUpToDate(ZYLBaseUnknown* iDomain = nullptr);
  unsigned char ComputeIsUpToDate(ZYLBaseUnknown* iDomain);
  void SetUpToDate(int iUpToDate);
  void MarkForRebuild(int iMark);
  int MustBeRebuilt() const { return _rebuild; }
  int IsUpdateRunning() const { return _running; }
  void Activate();
  void NotifyImpact(const char* iEvent = nullptr, ZYLNotification* iNotification = nullptr);
  virtual int Build() { return 0; }
  virtual int BuildShape() { return 0; }

  void Dump() override;
  // The stream record's update status (the low 3 bits).
  void SetRebuildBits(int iState) { _rebuild = static_cast<int8_t>(((iState & 7) ^ 4) - 4); }
  // After a read: numbered iNumber in iContainer (the container holds it),
  // appended to the instances of iReference, given its father.
  void PlugAt(ZYLFeatContainer* iContainer, int32_t iNumber);
  void AppendToInstancesOf(ZYLEarlySpecAttr* iReference);
  void SetFatherAfterLoad(ZYLSpecNamed* iFather) { SetFatherField(iFather); }
  // When its container goes: the feature lets go of its reference and of
  // its slots (the objects they hold forget them), counting no link, so
  // that compact features pointing at each other do not keep each other.
  void DropEarlyLinks();

 protected:
  // In iContainer (null: none); numbered there and recorded for undo.
  ZYLEarlySpecAttr(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer);
  // The same in the feature container that iContainer holds (may be null).
  ZYLEarlySpecAttr(const ZYLUnicodeString& iName, ZYLEarlyFeatContainer* iContainer);
  // The same in the feature container behind a container handler (empty:
  // none).
  ZYLEarlySpecAttr(const ZYLUnicodeString& iName, const ZYLBaseUnknown_var& iContainer);
  // The copy: name, bind parameter and current-slot number; no slots,
  // reference, instances, container or number.
  ZYLEarlySpecAttr(const ZYLEarlySpecAttr& iOther);
  ZYLEarlySpecAttr& operator=(const ZYLEarlySpecAttr&) = delete;

  // The type description of the class (owned by the class), none here.
  virtual ZYLEarlySpecDescription* GetDescription() { return nullptr; }
  // True for a feature that removes itself when only its container holds it.
  virtual int IsVolatil() { return 0; }

 public:
  uint32_t Release() override;

 private:
  friend class ZYLEarlyChangeAttribute;
  // The current slot; the type-mismatch error when there is none.
  ZYLEarlyAttribute* Current(int iLine) const;
  // The slot a read uses: the current one, or the one it stands for.
  ZYLEarlyAttribute* ReadSlot(int iLine);
  // A positional write: copy on write, iWrite on the slot, undo record.
  template <class Write>
  auto PositionalWrite(Write iWrite);
  // Key resolution: the value description behind iKey with its slot current.
  ZYLEarlyValueDescription* Resolve(const ZYLISpecAttrKey_var& iKey);
  void PlugInContainer();
  void NotifyPointing(const char* iEvent, ZYLNotification* iNotification);

  ZYLEarlySpecAttr* _reference = nullptr;  // counted
  std::unique_ptr<ZYLListPtrZYLEarlySpecAttr> _instances;
  int _leadingEmpty = 0;  // empty entries at the start of the instance list
  ZYLEarlyAttribute** _slots;
  int _count = 0;
  int _current = 0;
  int8_t _rebuild : 3;
  uint8_t _undo : 1;
  int8_t _bind : 3;
  int8_t _running : 2;
};

#endif
