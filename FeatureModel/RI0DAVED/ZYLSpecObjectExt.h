// The base of every feature implementation: a data extension of the late
// type "ZYLSpecObject" (over the object modeler's property machinery),
// answering ZYLISpecObject, ZYLIProperty, ZYLINavigateObject, ZYLIAlias and
// ZYLIUuid. It holds no feature data of its own: every operation works on
// the ZYLSpecObject it extends (GetSpecObject) and turns the features it
// returns into interfaces (new references the caller releases, or null).
// Derived implementations bind ZYLIBuild and override Build, BuildShape,
// IsInactive and the other virtual operations.
//
// Update (see ZYLSpecFeatureUpdate.h): the default road, building through
// ZYLIBuild, else Build. While "NEW_UPDATE" is on, Update and IsUpToDate hand
// over to the feature's ZYLISpecUpdate and ComputeIsUpToDate answers false.
// SetUpToDate(true) records the feature's new update stamp for undo
// (ZYLSpecChangeObject kind 9); a property changed inside a transaction is
// recorded too (ZYLSpecDefineProperty).
#ifndef ZYLSpecObjectExt_h
#define ZYLSpecObjectExt_h

#include "ZYLISpecObject.h"
#include "ZYLProperties.h"
#include "ZYLUuid.h"

class ZYLSpecAttribute;

class ZYLSpecObjectExt : public ZYLProperties {
  ZYLDeclareClass;

 public:
  ZYLSpecObjectExt();
  ~ZYLSpecObjectExt() override;

  // The feature extended (null when the extended object is none), cast once
  // for the object the extension is linked to: an update asks for it at
  // every step.
  ZYLSpecObject* GetSpecObject() const;
  // The feature's ZYLIBuild, not counted, or null while it answers none: the
  // feature's own forwarder, which lives as long as the feature, asked for
  // once instead of at every update.
  ZYLIBuild* GetBuildInterface() const;
  virtual void MakeDefinitionReady() {}
  virtual ZYLISpecObject* Instanciate(const ZYLUnicodeString& iName);
  virtual ZYLISpecObject* Instanciate(const ZYLUnicodeString& iName, const ZYLIContainer_var& iContainer,
                                      unsigned char iFlag);
  // The data's name, with "." and its number when it has one.
  virtual ZYLUnicodeString GetName();
  using ZYLProperties::GetName;  // the linkable name by kind stays callable
  virtual void SetName(const ZYLUnicodeString& iName);
  virtual ZYLUnicodeString GetDisplayName();
  virtual void SetDisplayName(const ZYLUnicodeString& iName);
  virtual int GetQuality() { return 0; }
  virtual int32_t GetTimeStamp();
  virtual ZYLUnicodeString GetType();
  virtual ZYLUnicodeString GetSuperType();
  virtual int IsSubTypeOf(const char* iType);
  virtual ZYLISpecObject* GetReference();
  virtual ZYLISpecObject* GetStartUp();
  virtual ZYLISpecObject* GetFather();
  virtual ZYLISpecObject* GetRootFather();
  // The data's ChangeFather (0 without data).
  virtual int ChangeFather(const char* iOldName, ZYLISpecObject* iNewFather, const char* iNewName);
  // The data's dump.
  virtual void Dump();
  // A handler on the data's container (empty without one).
  virtual ZYLBaseUnknown_var GetFeatContainer();
  virtual ZYLUnicodeString GetUserId();
  virtual void SetUserId(const ZYLUnicodeString& iId);
  virtual void Synchronize();
  virtual void Reset();
  virtual int ResetFromRef();
  // Declarations on the data (ZYLSpecObject::AddAttribute), answered as
  // ZYLISpecAttribute (a new reference), or null. The forms with a type
  // definition answer null for a null one; the form with an attribute
  // declares a copy of it (copy flag 1).
  virtual ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString& iName, int iKind, ZYLITypeDefinition* iType,
                                       int iQuality);
  virtual ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString& iName, ZYLITypeDefinition* iType, int iQuality);
  virtual ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString& iName, int iKind, int iListKind,
                                       const ZYLUnicodeString& iTypeName, int iQuality);
  virtual ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString& iName, int iKind, int iListKind, int iQuality);
  virtual ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString& iName, int iKind, const ZYLUnicodeString& iTypeName,
                                       int iQuality);
  virtual ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString& iName, int iKind, int iQuality);
  virtual ZYLBaseUnknown* AddAttribute(ZYLBaseUnknown* iAttribute);
  virtual int IsSynchronized();
  virtual void SynchronizeAllInstances(ZYLListVal<ZYLISpecObject_var>* oInstances);
  virtual ZYLISpecObject* AddComponent(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType);
  virtual ZYLISpecObject* AddComponent(ZYLISpecObject* iObject, int iQuality);
  virtual ZYLISpecObject* GetComponent(const ZYLUnicodeString& iName);
  virtual void PutComponent(ZYLISpecObject* iObject);
  virtual ZYLListValZYLBaseUnknown_var* InverseAttrLink(const char* iInterfaceName, const ZYLUnicodeString& iAttrName);
  // The attribute of that name on the feature or the levels above, as its
  // ZYLISpecAttribute (a new reference), or null.
  virtual ZYLBaseUnknown* GetAttribute(const char* iName);
  virtual void RemoveAttribute(const char* iName);
  // Every attribute the feature can use, as ZYLISpecAttribute.
  virtual ZYLListValZYLBaseUnknown_var* ListAttributes();
  // The components held by the set component values, in key order.
  virtual ZYLListVal<ZYLISpecObject_var>* ListComponents();
  virtual void RemoveComponent(ZYLISpecObject* iObject);
  virtual void Remove(ZYLISpecObject* iObject);
  virtual void RemoveOnClose(ZYLISpecObject* iObject);
  virtual int Update(ZYLBaseUnknown* iDomain = nullptr);
  virtual unsigned char IsUpToDate(ZYLBaseUnknown* iDomain = nullptr);
  virtual unsigned char ComputeIsUpToDate(ZYLBaseUnknown* iDomain = nullptr);
  // False: the impact (once) and the rebuild mark. True: the rebuild mark
  // cleared and a new update stamp, recorded in the current transaction.
  virtual void SetUpToDate(unsigned char iUpToDate);
  // 1 without data; else SetUpToDate(false) and 0.
  virtual int MarkForRebuild();
  virtual int Build() { return 0; }
  virtual int BuildShape() { return 0; }
  virtual ZYLBaseUnknown* GetImplementationValue() { return nullptr; }
  // A new list (the caller's) of the feature's result objects that are of
  // class iClassName (IsAKindOf); null when the feature has no results.
  virtual ZYLListValZYLBaseUnknown_var* GetImplementationValue(const char*) { return nullptr; }
  virtual int SetImplementationValue(ZYLBaseUnknown*) { return 0; }
  virtual int SetImplementationValue(ZYLListValZYLBaseUnknown_var*) { return 0; }
  virtual int IsMovable() { return 1; }
  virtual unsigned char ActiveUpdate();
  virtual int SetActiveUpdate(unsigned char iOn);
  // 0; under "NEW_UPDATE" the answer of the feature's ZYLISpecUpdate.
  virtual int IsInactive();
  // Re-arms the impact of a feature that must be rebuilt.
  virtual void Activate();
  // The three low bits are the flavour used to resolve the feature's links.
  virtual void SetBindParameter(int iFlavour);
  virtual int GetBindParameter();
  // The data's answers about its reference, startup and father.
  virtual int CanGetReference();
  virtual int SymbolIsLoaded(int iKind);
  virtual int SymbolIsExternal(int iKind);
  // True when this feature changed before iOther last did.
  virtual int IsOlderThan(ZYLISpecObject* iOther);
  virtual int32_t GetUpdateStamp();
  // iOwner's name table numbers this feature from now on.
  virtual void SetAutoNameFather(ZYLISpecObject* iOwner);
  // The data's GetSequenceReference; 0 without data.
  virtual int GetSequenceReference(_SEQUENCE_octet& oName);

  // ZYLINavigateObject: the alias; the components that can be navigated.
  virtual ZYLListValZYLUnicodeString* GetIdentificators();
  virtual ZYLListValZYLBaseUnknown_var* GetChildren();
  // ZYLIAlias: the display name.
  virtual void SetAlias(const ZYLUnicodeString& iAlias);
  virtual ZYLUnicodeString GetAlias();
  // ZYLIUuid.
  virtual const ZYLUuid* GetUuid();
  virtual HRESULT RegenerateUuid();
  // Raised by the feature stream while it reads property records: the
  // properties it defines record no undo.
  static int _readingProperties;
  // The feature's basic properties, seen by ZYLIProperty before its
  // ordinary ones: made on first access ("OwnerName", "CreationDate",
  // "Identifier"), but not while a document is being saved. A change is
  // recorded by the feature (ZYLSpecObject::SetBasicProperty).
  void SetBasicProperty(const ZYLUnicodeString& iName, const CORBAAny& iValue) override;
  CORBAAny GetBasicProperty(const ZYLUnicodeString& iName) override;
  const _SEQUENCE_PropertyName* GetBasicPropertyNames() override;

 protected:
  void ManageUndoForProperty(const ZYLUnicodeString& iName, const CORBAAny& iOldValue,
                             const CORBAAny& iNewValue) override;

 private:
  // GetSpecObject's last cast: the extended object and the feature it is.
  mutable const ZYLBaseUnknown* _castFrom = nullptr;
  mutable ZYLSpecObject* _castTo = nullptr;
  // GetBuildInterface's answer and the feature it was found for.
  mutable const ZYLSpecObject* _buildOf = nullptr;
  mutable ZYLIBuild* _build = nullptr;
};

// Updates the features of a list in order; the first failure ends it.
int ZYLSpecObjectBatchUpdate(ZYLListVal<ZYLISpecObject_var>& iFeatures, ZYLBaseUnknown* iDomain = nullptr);
// Looks for a dependency cycle through iObject (through its value of iKey
// when given): the features that form it, from the innermost one back to
// iObject, in a new list given to oResult (which must be null on entry and
// stays null when there is none). Answers the number of features found.
int ZYLUpdateFindCycle(ZYLSpecObject* iObject, ZYLListVal<ZYLISpecObject_var>*& oResult,
                       ZYLSpecAttribute* iKey = nullptr);

#endif
