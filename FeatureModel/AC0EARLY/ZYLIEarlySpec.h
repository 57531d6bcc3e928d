// The interface of compact features: the feature interface (ZYLISpecObject)
// followed by the slot operations, which act on the current slot. A compact
// feature answers it, and ZYLISpecObject, through the forwarder below.
// Operations of the feature interface that compact features do not support
// answer without effect (null, 0, empty, E_NOINTERFACE for ResetFromRef).
#ifndef ZYLIEarlySpec_h
#define ZYLIEarlySpec_h

#include "ZYLEarlySpecAttr.h"
#include "ZYLFeatContainer.h"
#include "ZYLISpecObject.h"
#include "ZYLSpecLinkServices.h"

// Derives from the feature interface, so one pointer serves both sets of operations. The calls
// that take a position carry no attribute name: SetCurrentAttribute has to come first and decides
// which attribute they touch. The using declarations keep the inherited AddAttribute, GetComponent
// and GetSpecObject overloads visible; the overloads declared here would otherwise hide them.
class ZYLIEarlySpec : public ZYLISpecObject {
  ZYLDeclareInterface(ZYLIEarlySpec);

 public:
  using ZYLISpecObject::AddAttribute;
  using ZYLISpecObject::GetComponent;
  using ZYLISpecObject::GetSpecObject;
  // Told apart from the inherited overloads by its first argument, a ZYLEarlyData block, where
  // those start with a name or an object.
  virtual void AddAttribute(ZYLEarlyData* iData, const char* iName, unsigned long iFlags, int iQuality,
                            int iValued) = 0;
  virtual unsigned char TestAttributeValue(int iKind, int iPosition) = 0;
  virtual void UnsetAttributeValue(int iKind, int iPosition) = 0;
  virtual unsigned char TestOverload(int iKind, int iPosition) = 0;
  virtual void SetAppInfo(int iKind, int iPosition, unsigned char iValue) = 0;
  virtual unsigned char GetAppInfo(int iKind, int iPosition) = 0;
  // The selection is state that outlives the call. Code that runs between the selection and a read
  // may select another attribute, so select again after handing control elsewhere.
  virtual void SetCurrentAttribute(const char* iName) = 0;
  virtual const char* GetCurrentAttribute() = 0;
  virtual int GetAttributeNumber(const char* iName) = 0;
  virtual void UnSetUndo() = 0;
  virtual void SetUndo() = 0;
  virtual int GetInteger(int iPosition) = 0;
  virtual double GetDouble(int iPosition) = 0;
  virtual ZYLUnicodeString GetString(int iPosition) = 0;
  // Not a variant of GetSpecObject() without argument: that one answers the implementation object
  // of this feature, this one the interface of an object found through the slot.
  virtual ZYLISpecObject* GetSpecObject(int iPosition) = 0;
  virtual ZYLISpecObject* GetComponent(int iPosition) = 0;
  virtual void SetInteger(int iValue, int iPosition) = 0;
  virtual void SetDouble(double iValue, int iPosition) = 0;
  virtual void SetString(const ZYLUnicodeString& iValue, int iPosition) = 0;
  virtual void SetSpecObject(const ZYLISpecObject_var& iObject, int iPosition) = 0;
  virtual void SetComponent(const ZYLISpecObject_var& iObject, int iPosition) = 0;
  virtual ZYLEarlySpecAttr* GetEarlySpecAttr() = 0;
};
ZYLDeclareHandler(ZYLIEarlySpec);

// T has to convert to both ZYLSpecObject and ZYLEarlySpecAttr, because F() is returned as each of
// them. The forwarder adds no field of its own: an answer comes from the target or is a constant
// written here.
template <class T>
class TIEZYLIEarlySpec : public ZYLTie<ZYLIEarlySpec, T> {
 public:
  using ZYLTie<ZYLIEarlySpec, T>::ZYLTie;
  using ZYLISpecObject::GetComponent;
  using ZYLISpecObject::GetSpecObject;
  // The methods below use the result without a null test, so the target must exist for as long as
  // the interface is called.
  T* F() const { return this->Target(); }

  // The feature interface.
  ZYLSpecObject* GetSpecObject() override { return F(); }
  void MakeDefinitionReady() override {}
  ZYLISpecObject* Instanciate(const ZYLUnicodeString& iName) override {
    // The short form means no container and flag 0; the full form below does the work, so both
    // share one path.
    return Instanciate(iName, ZYLIContainer_var(), 0);
  }
  ZYLISpecObject* Instanciate(const ZYLUnicodeString& iName, const ZYLIContainer_var& iContainer,
                              unsigned char iFlag) override {
    // A null iContainer is accepted and reaches InstanciateEarly as null.
    ZYLFeatContainer* container = iContainer ? ZYLSpecFeatContainerOf(iContainer.Get()) : nullptr;
    // Refuses a container that is not backed by a feature container. Without this test its null
    // would look like "no container given" and the instance would be made all the same.
    if (iContainer && !container) return nullptr;
    ZYLEarlySpecAttr* instance = F()->InstanciateEarly(iName, container, iFlag);
    if (!instance) return nullptr;
    // The handler is built before the Release below, so the instance is held throughout. If the
    // interface is not obtained, that Release gives up the new instance and the answer is null.
    ZYLISpecObject_var answer(static_cast<ZYLSpecObject*>(instance));
    instance->Release();
    // Adds a reference for the caller, since the handler drops its own when the method returns.
    // The caller has to release the answer.
    if (answer) answer->AddRef();
    return answer.Get();
  }
  // The qualified call takes the ZYLSpecNamed version directly, even if T overrides GetName.
  ZYLUnicodeString GetName() override { return F()->ZYLSpecNamed::GetName(); }
  void SetName(const ZYLUnicodeString& iName) override { F()->ZYLSpecNamed::SetName(iName); }
  ZYLUnicodeString GetDisplayName() override { return F()->ZYLSpecNamed::GetName(); }
  // A compact feature has one name for both uses: setting the display name also changes what
  // GetName answers.
  void SetDisplayName(const ZYLUnicodeString& iName) override { F()->ZYLSpecNamed::SetName(iName); }
  int GetQuality() override { return F()->GetQuality(); }
  int32_t GetTimeStamp() override { return 0; }
  ZYLUnicodeString GetType() override { return F()->GetType(); }
  // Asked of the class and not of the target, so the answer does not depend on which feature is
  // forwarded.
  ZYLUnicodeString GetSuperType() override { return ZYLEarlySpecAttr::GetSuperType(); }
  int IsSubTypeOf(const char* iType) override { return F()->IsSubTypeOf(iType); }
  ZYLISpecObject* GetReference() override {
    // A feature without reference answers null. Otherwise the caller gets a counted interface
    // pointer and has to release it, as with Instanciate.
    ZYLEarlySpecAttr* reference = F()->GetReferencePtr();
    if (!reference) return nullptr;
    ZYLIEarlySpec_var answer(static_cast<ZYLSpecObject*>(reference));
    if (answer) answer->AddRef();
    return answer.Get();
  }
  ZYLISpecObject* GetStartUp() override { return nullptr; }
  ZYLISpecObject* GetFather() override { return F()->GetFatherInterface(); }
  ZYLISpecObject* GetRootFather() override {
    ZYLSpecNamed* root = F()->ZYLSpecNamed::GetRootFather();
    // A feature that is its own root answers null instead of itself, so null here does not mean
    // that something failed.
    if (!root || root == F()) return nullptr;
    ZYLISpecObject_var answer(root);
    if (answer) answer->AddRef();
    return answer.Get();
  }
  int ChangeFather(const char* iOldName, ZYLISpecObject* iNewFather, const char* iNewName) override {
    // Turns the interface into the implementation object that the feature works with. A null new
    // father is passed on as null.
    return F()->ChangeFather(iOldName, iNewFather ? iNewFather->GetSpecObject() : nullptr, iNewName);
  }
  ZYLUnicodeString GetUserId() override { return ZYLUnicodeString(); }
  void SetUserId(const ZYLUnicodeString&) override {}
  void Dump() override { F()->Dump(); }
  ZYLBaseUnknown_var GetFeatContainer() override {
    ZYLFeatContainer* container = F()->GetFeatContainer();
    // The test on the container comes first so that a feature outside a container yields an empty
    // handler.
    return container ? ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(container)) : ZYLBaseUnknown_var();
  }
  void Synchronize() override {}
  // Agrees with Synchronize, which does nothing: a caller that loops until the feature is
  // synchronized ends at once.
  int IsSynchronized() override { return 1; }
  void SynchronizeAllInstances(ZYLListVal<ZYLHandler<ZYLISpecObject>>*) override {}
  void Reset() override {}
  int ResetFromRef() override { return static_cast<int>(E_NOINTERFACE); }
  // A compact feature declares no attribute objects.
  ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString&, int, ZYLITypeDefinition*, int) override { return nullptr; }
  ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString&, ZYLITypeDefinition*, int) override { return nullptr; }
  ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString&, int, int, const ZYLUnicodeString&, int) override {
    return nullptr;
  }
  ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString&, int, int, int) override { return nullptr; }
  ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString&, int, const ZYLUnicodeString&, int) override { return nullptr; }
  ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString&, int, int) override { return nullptr; }
  ZYLBaseUnknown* AddAttribute(ZYLBaseUnknown*) override { return nullptr; }
  ZYLBaseUnknown* GetAttribute(const char*) override { return nullptr; }
  void RemoveAttribute(const char*) override {}
  ZYLListValZYLBaseUnknown_var* ListAttributes() override { return nullptr; }
  ZYLListVal<ZYLHandler<ZYLISpecObject>>* ListComponents() override { return F()->ListAllSpecObjects(2); }
  void RemoveComponent(ZYLISpecObject* iObject) override {
    ZYLSpecObject* object = iObject ? iObject->GetSpecObject() : nullptr;
    // Detaches the object only if its father is this feature. Null, or a component of another
    // feature, is left as it is, so a wrong argument cannot pull an object out of a foreign tree.
    if (object && object->GetFatherPtr() == F()) object->SetFather(nullptr, 0);
  }
  ZYLISpecObject* AddComponent(const ZYLUnicodeString&, const ZYLUnicodeString&) override { return nullptr; }
  ZYLISpecObject* AddComponent(ZYLISpecObject*, int) override { return nullptr; }
  ZYLISpecObject* GetComponent(const ZYLUnicodeString&) override { return nullptr; }
  void PutComponent(ZYLISpecObject*) override {}
  ZYLListValZYLBaseUnknown_var* InverseAttrLink(const char*, const ZYLUnicodeString&) override { return nullptr; }
  void Remove(ZYLISpecObject* iObject) override { F()->Remove(ZYLISpecObject_var(iObject)); }
  void RemoveOnClose(ZYLISpecObject*) override {}
  int Update(ZYLBaseUnknown* iDomain) override { return F()->Update(iDomain); }
  int Build() override { return F()->Build(); }
  int BuildShape() override { return F()->BuildShape(); }
  unsigned char IsUpToDate(ZYLBaseUnknown* iDomain) override { return F()->IsUpToDate(iDomain); }
  void SetUpToDate(unsigned char iUpToDate) override { F()->SetUpToDate(iUpToDate); }
  ZYLBaseUnknown* GetImplementationValue() override { return nullptr; }
  ZYLListValZYLBaseUnknown_var* GetImplementationValue(const char*) override { return nullptr; }
  int SetImplementationValue(ZYLListValZYLBaseUnknown_var*) override { return 0; }
  int IsMovable() override { return 1; }
  void SetBindParameter(int iFlavour) override { F()->SetBindParameter(iFlavour); }
  int GetBindParameter() override { return F()->GetBindParameter(); }
  int CanGetReference() override { return F()->CanGetReference(); }
  int SymbolIsLoaded(int iKind) override { return F()->SymbolIsLoaded(iKind); }
  int SymbolIsExternal(int iKind) override { return F()->SymbolIsExternal(iKind); }
  // Matches GetTimeStamp, which is 0 for every compact feature: no order in time can be drawn from
  // it.
  int IsOlderThan(ZYLISpecObject*) override { return 0; }
  int32_t GetUpdateStamp() override { return F()->ZYLSpecNamed::GetUpdateStamp(); }
  void SetAutoNameFather(ZYLISpecObject*) override {}
  int GetSequenceReference(_SEQUENCE_octet&) override { return 0; }
  unsigned char ActiveUpdate() override { return F()->ActiveUpdate(); }
  int IsInactive() override { return 0; }

  // The compact operations.
  void AddAttribute(ZYLEarlyData* iData, const char* iName, unsigned long iFlags, int iQuality,
                    int iValued) override {
    // The one AddAttribute that reaches the feature; the overloads inherited from the feature
    // interface answer null above.
    F()->AddAttribute(iData, iName, iFlags, iQuality, iValued);
  }
  // Here and below, k, p and v stand for the iKind, iPosition and iValue of the interface. They
  // are passed on unchecked, so range tests are up to the feature.
  unsigned char TestAttributeValue(int k, int p) override { return F()->TestAttributeValue(k, p); }
  void UnsetAttributeValue(int k, int p) override { F()->UnsetAttributeValue(k, p); }
  unsigned char TestOverload(int k, int p) override { return F()->TestOverload(k, p); }
  void SetAppInfo(int k, int p, unsigned char v) override { F()->SetAppInfo(k, p, v); }
  unsigned char GetAppInfo(int k, int p) override { return F()->GetAppInfo(k, p); }
  void SetCurrentAttribute(const char* iName) override { F()->SetCurrentAttribute(iName); }
  const char* GetCurrentAttribute() override { return F()->GetCurrentAttribute(); }
  int GetAttributeNumber(const char* iName) override { return F()->GetAttributeNumber(iName); }
  void UnSetUndo() override { F()->UnSetUndo(); }
  void SetUndo() override { F()->SetUndo(); }
  int GetInteger(int p) override { return F()->GetInteger(p); }
  double GetDouble(int p) override { return F()->GetDouble(p); }
  ZYLUnicodeString GetString(int p) override { return F()->GetString(p); }
  // Returned just as the feature gives it: no reference is added here, unlike in GetReference and
  // GetRootFather.
  ZYLISpecObject* GetSpecObject(int p) override { return F()->GetSpecObject(p); }
  ZYLISpecObject* GetComponent(int p) override { return F()->GetComponent(p); }
  void SetInteger(int v, int p) override { F()->SetInteger(v, p); }
  void SetDouble(double v, int p) override { F()->SetDouble(v, p); }
  void SetString(const ZYLUnicodeString& v, int p) override { F()->SetString(v, p); }
  void SetSpecObject(const ZYLISpecObject_var& o, int p) override { F()->SetSpecObject(o, p); }
  void SetComponent(const ZYLISpecObject_var& o, int p) override { F()->SetComponent(o, p); }
  // Gives direct access to the implementation, without adding a reference. The pointer must not be
  // kept beyond the life of the feature.
  ZYLEarlySpecAttr* GetEarlySpecAttr() override { return F(); }
};

#endif
