// The feature interface (answered by ZYLSpecObjectExt and its derived
// implementations) and the build interface a feature type may offer.
#ifndef ZYLISpecObject_h
#define ZYLISpecObject_h

#include "ZYLDictionary.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLSequence.h"
#include "ZYLUnicodeString.h"

class ZYLITypeDefinition;
class ZYLSpecObject;

class ZYLISpecObject : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISpecObject);

 public:
  // The feature's data.
  virtual ZYLSpecObject* GetSpecObject() = 0;
  virtual void MakeDefinitionReady() = 0;
  // A new instance (a new reference), never a light one.
  virtual ZYLISpecObject* Instanciate(const ZYLUnicodeString& iName) = 0;
  // The same in iContainer, a feature container (an empty handler: this
  // feature's own), with the document-to-save flag iFlag (its two low bits:
  // the reference link is counted with it, and with 1 an instance made in
  // another document than its reference's keeps that document to save
  // while links are not counted). Null when iContainer holds no features.
  virtual ZYLISpecObject* Instanciate(const ZYLUnicodeString& iName, const ZYLIContainer_var& iContainer,
                                      unsigned char iFlag) = 0;
  // The name, followed by "." and the feature's number when its numbering
  // feature numbers it.
  virtual ZYLUnicodeString GetName() = 0;
  virtual void SetName(const ZYLUnicodeString& iName) = 0;
  virtual ZYLUnicodeString GetDisplayName() = 0;
  virtual void SetDisplayName(const ZYLUnicodeString& iName) = 0;
  // Always neutral (0).
  virtual int GetQuality() = 0;
  virtual int32_t GetTimeStamp() = 0;
  // The type name (the late type) and the supertype's (empty when none).
  virtual ZYLUnicodeString GetType() = 0;
  virtual ZYLUnicodeString GetSuperType() = 0;
  virtual int IsSubTypeOf(const char* iType) = 0;
  // Features as new references, or null.
  virtual ZYLISpecObject* GetReference() = 0;
  virtual ZYLISpecObject* GetStartUp() = 0;
  virtual ZYLISpecObject* GetFather() = 0;
  virtual ZYLISpecObject* GetRootFather() = 0;
  // Moves this component from attribute iOldName of its father to attribute
  // iNewName of iNewFather (nothing without father or new father).
  virtual int ChangeFather(const char* iOldName, ZYLISpecObject* iNewFather, const char* iNewName) = 0;
  virtual ZYLUnicodeString GetUserId() = 0;
  virtual void SetUserId(const ZYLUnicodeString& iId) = 0;
  // Writes the feature's description on "SpecError".
  virtual void Dump() = 0;
  // The feature's container (answering ZYLIFeatPlug), or an empty handler.
  virtual ZYLBaseUnknown_var GetFeatContainer() = 0;
  virtual void Synchronize() = 0;
  virtual int IsSynchronized() = 0;
  // Synchronises every instance, depth first; appends them to oInstances
  // when given.
  virtual void SynchronizeAllInstances(ZYLListVal<ZYLHandler<ZYLISpecObject>>* oInstances) = 0;
  virtual void Reset() = 0;
  virtual int ResetFromRef() = 0;
  // Attribute declarations: the attribute (its ZYLISpecAttribute, a new
  // reference), or null. With a type definition (null: null): of the kind
  // given and the type's name as type name, or of the type's own kind; the
  // attribute keeps the type as its template. With an element kind: a list
  // of that kind. With a type name: the type of the pointed features (a
  // list of kind 25 then holds features). The last form declares on this
  // feature a copy of the attribute given (an attribute of that name it
  // declares already is answered instead).
  virtual ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString& iName, int iKind, ZYLITypeDefinition* iType,
                                       int iQuality) = 0;
  virtual ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString& iName, ZYLITypeDefinition* iType, int iQuality) = 0;
  virtual ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString& iName, int iKind, int iListKind,
                                       const ZYLUnicodeString& iTypeName, int iQuality) = 0;
  virtual ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString& iName, int iKind, int iListKind, int iQuality) = 0;
  virtual ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString& iName, int iKind, const ZYLUnicodeString& iTypeName,
                                       int iQuality) = 0;
  virtual ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString& iName, int iKind, int iQuality) = 0;
  virtual ZYLBaseUnknown* AddAttribute(ZYLBaseUnknown* iAttribute) = 0;
  // The attribute of that name (a new reference), or null.
  virtual ZYLBaseUnknown* GetAttribute(const char* iName) = 0;
  virtual void RemoveAttribute(const char* iName) = 0;
  // New lists that the caller deletes; null when empty.
  virtual ZYLListValZYLBaseUnknown_var* ListAttributes() = 0;
  virtual ZYLListVal<ZYLHandler<ZYLISpecObject>>* ListComponents() = 0;
  // Takes iObject out of this feature's component values (warned against).
  virtual void RemoveComponent(ZYLISpecObject* iObject) = 0;
  // Components are values of component attributes: these only warn.
  virtual ZYLISpecObject* AddComponent(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType) = 0;
  virtual ZYLISpecObject* AddComponent(ZYLISpecObject* iObject, int iQuality) = 0;
  virtual ZYLISpecObject* GetComponent(const ZYLUnicodeString& iName) = 0;
  virtual void PutComponent(ZYLISpecObject* iObject) = 0;
  // The attributes of other features pointing to this one (ZYLISpecAttribute),
  // filtered by their owner's interface or by their name: a new list.
  virtual ZYLListValZYLBaseUnknown_var* InverseAttrLink(const char* iInterfaceName,
                                                        const ZYLUnicodeString& iAttrName) = 0;
  // Takes iObject out of this feature's components and removes it.
  virtual void Remove(ZYLISpecObject* iObject) = 0;
  // The same while the document closes.
  virtual void RemoveOnClose(ZYLISpecObject* iObject) = 0;
  // Brings the feature up to date: 0 on success. May raise
  // ZYLSpecCycleError when the update comes back to a feature being updated.
  // The domain is passed on unread.
  virtual int Update(ZYLBaseUnknown* iDomain = nullptr) = 0;
  // The build used when the feature offers no ZYLIBuild: 0 on success.
  virtual int Build() = 0;
  virtual int BuildShape() = 0;
  virtual unsigned char IsUpToDate(ZYLBaseUnknown* iDomain = nullptr) = 0;
  virtual void SetUpToDate(unsigned char iUpToDate) = 0;
  virtual ZYLBaseUnknown* GetImplementationValue() = 0;
  // A new list (the caller deletes it) of the feature's result objects of
  // that class (IsAKindOf); null when the feature gives none.
  virtual ZYLListValZYLBaseUnknown_var* GetImplementationValue(const char* iClassName) = 0;
  virtual int SetImplementationValue(ZYLListValZYLBaseUnknown_var* iValues) = 0;
  virtual int IsMovable() = 0;
  virtual void SetBindParameter(int iFlavour) = 0;
  virtual int GetBindParameter() = 0;
  // True when the reference is loaded, or its document's file is there.
  virtual int CanGetReference() = 0;
  // The loaded flag of the reference (0), startup (1) or father (2); 0 when
  // there is none.
  virtual int SymbolIsLoaded(int iKind) = 0;
  // 1 when that parent is a link, or lies in another document.
  virtual int SymbolIsExternal(int iKind) = 0;
  virtual int IsOlderThan(ZYLISpecObject* iOther) = 0;
  virtual int32_t GetUpdateStamp() = 0;
  // The feature whose name table numbers this one.
  virtual void SetAutoNameFather(ZYLISpecObject* iOwner) = 0;
  // 0 without reference; a link's complete name and its answer; a loaded
  // reference's identifier and 1.
  virtual int GetSequenceReference(_SEQUENCE_octet& oName) = 0;
  virtual unsigned char ActiveUpdate() = 0;
  virtual int IsInactive() = 0;
};
ZYLDeclareHandler(ZYLISpecObject);

// The full name of a feature: its name (GetName) behind the names of the
// levels above it, each followed by "/": going up, the owner of the
// feature's naming table when it has one, else its father; a level with an
// empty name adds nothing. A null feature leaves oName as it is. Always 1.
int GetFullName(ZYLUnicodeString& oName, const ZYLISpecObject_var& iFeature);

template <class T>
class TIEZYLISpecObject : public ZYLTie<ZYLISpecObject, T> {
 public:
  using ZYLTie<ZYLISpecObject, T>::ZYLTie;
  ZYLSpecObject* GetSpecObject() override { return this->Target()->GetSpecObject(); }
  void MakeDefinitionReady() override { this->Target()->MakeDefinitionReady(); }
  ZYLISpecObject* Instanciate(const ZYLUnicodeString& n) override { return this->Target()->Instanciate(n); }
  ZYLISpecObject* Instanciate(const ZYLUnicodeString& n, const ZYLIContainer_var& c, unsigned char f) override {
    return this->Target()->Instanciate(n, c, f);
  }
  ZYLUnicodeString GetName() override { return this->Target()->GetName(); }
  void SetName(const ZYLUnicodeString& n) override { this->Target()->SetName(n); }
  ZYLUnicodeString GetDisplayName() override { return this->Target()->GetDisplayName(); }
  void SetDisplayName(const ZYLUnicodeString& n) override { this->Target()->SetDisplayName(n); }
  int GetQuality() override { return this->Target()->GetQuality(); }
  int32_t GetTimeStamp() override { return this->Target()->GetTimeStamp(); }
  ZYLUnicodeString GetType() override { return this->Target()->GetType(); }
  ZYLUnicodeString GetSuperType() override { return this->Target()->GetSuperType(); }
  int IsSubTypeOf(const char* t) override { return this->Target()->IsSubTypeOf(t); }
  ZYLISpecObject* GetReference() override { return this->Target()->GetReference(); }
  ZYLISpecObject* GetStartUp() override { return this->Target()->GetStartUp(); }
  ZYLISpecObject* GetFather() override { return this->Target()->GetFather(); }
  ZYLISpecObject* GetRootFather() override { return this->Target()->GetRootFather(); }
  int ChangeFather(const char* o, ZYLISpecObject* f, const char* n) override {
    return this->Target()->ChangeFather(o, f, n);
  }
  ZYLUnicodeString GetUserId() override { return this->Target()->GetUserId(); }
  void SetUserId(const ZYLUnicodeString& i) override { this->Target()->SetUserId(i); }
  void Dump() override { this->Target()->Dump(); }
  ZYLBaseUnknown_var GetFeatContainer() override { return this->Target()->GetFeatContainer(); }
  void Synchronize() override { this->Target()->Synchronize(); }
  void Reset() override { this->Target()->Reset(); }
  int ResetFromRef() override { return this->Target()->ResetFromRef(); }
  ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString& n, int k, ZYLITypeDefinition* t, int q) override {
    return this->Target()->AddAttribute(n, k, t, q);
  }
  ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString& n, ZYLITypeDefinition* t, int q) override {
    return this->Target()->AddAttribute(n, t, q);
  }
  ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString& n, int k, int l, const ZYLUnicodeString& t, int q) override {
    return this->Target()->AddAttribute(n, k, l, t, q);
  }
  ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString& n, int k, int l, int q) override {
    return this->Target()->AddAttribute(n, k, l, q);
  }
  ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString& n, int k, const ZYLUnicodeString& t, int q) override {
    return this->Target()->AddAttribute(n, k, t, q);
  }
  ZYLBaseUnknown* AddAttribute(const ZYLUnicodeString& n, int k, int q) override {
    return this->Target()->AddAttribute(n, k, q);
  }
  ZYLBaseUnknown* AddAttribute(ZYLBaseUnknown* a) override { return this->Target()->AddAttribute(a); }
  int IsSynchronized() override { return this->Target()->IsSynchronized(); }
  void SynchronizeAllInstances(ZYLListVal<ZYLHandler<ZYLISpecObject>>* o) override {
    this->Target()->SynchronizeAllInstances(o);
  }
  ZYLISpecObject* AddComponent(const ZYLUnicodeString& n, const ZYLUnicodeString& t) override {
    return this->Target()->AddComponent(n, t);
  }
  ZYLISpecObject* AddComponent(ZYLISpecObject* o, int q) override { return this->Target()->AddComponent(o, q); }
  ZYLISpecObject* GetComponent(const ZYLUnicodeString& n) override { return this->Target()->GetComponent(n); }
  void PutComponent(ZYLISpecObject* o) override { this->Target()->PutComponent(o); }
  ZYLListValZYLBaseUnknown_var* InverseAttrLink(const char* i, const ZYLUnicodeString& n) override {
    return this->Target()->InverseAttrLink(i, n);
  }
  ZYLBaseUnknown* GetAttribute(const char* n) override { return this->Target()->GetAttribute(n); }
  void RemoveAttribute(const char* n) override { this->Target()->RemoveAttribute(n); }
  ZYLListValZYLBaseUnknown_var* ListAttributes() override { return this->Target()->ListAttributes(); }
  ZYLListVal<ZYLHandler<ZYLISpecObject>>* ListComponents() override { return this->Target()->ListComponents(); }
  void RemoveComponent(ZYLISpecObject* o) override { this->Target()->RemoveComponent(o); }
  void Remove(ZYLISpecObject* o) override { this->Target()->Remove(o); }
  void RemoveOnClose(ZYLISpecObject* o) override { this->Target()->RemoveOnClose(o); }
  int Update(ZYLBaseUnknown* iDomain) override { return this->Target()->Update(iDomain); }
  int Build() override { return this->Target()->Build(); }
  int BuildShape() override { return this->Target()->BuildShape(); }
  unsigned char IsUpToDate(ZYLBaseUnknown* iDomain) override { return this->Target()->IsUpToDate(iDomain); }
  void SetUpToDate(unsigned char iUpToDate) override { this->Target()->SetUpToDate(iUpToDate); }
  ZYLBaseUnknown* GetImplementationValue() override { return this->Target()->GetImplementationValue(); }
  ZYLListValZYLBaseUnknown_var* GetImplementationValue(const char* iClassName) override {
    return this->Target()->GetImplementationValue(iClassName);
  }
  int SetImplementationValue(ZYLListValZYLBaseUnknown_var* v) override {
    return this->Target()->SetImplementationValue(v);
  }
  int IsMovable() override { return this->Target()->IsMovable(); }
  void SetBindParameter(int f) override { this->Target()->SetBindParameter(f); }
  int GetBindParameter() override { return this->Target()->GetBindParameter(); }
  int CanGetReference() override { return this->Target()->CanGetReference(); }
  int SymbolIsLoaded(int k) override { return this->Target()->SymbolIsLoaded(k); }
  int SymbolIsExternal(int k) override { return this->Target()->SymbolIsExternal(k); }
  int IsOlderThan(ZYLISpecObject* o) override { return this->Target()->IsOlderThan(o); }
  int32_t GetUpdateStamp() override { return this->Target()->GetUpdateStamp(); }
  void SetAutoNameFather(ZYLISpecObject* o) override { this->Target()->SetAutoNameFather(o); }
  int GetSequenceReference(_SEQUENCE_octet& o) override { return this->Target()->GetSequenceReference(o); }
  unsigned char ActiveUpdate() override { return this->Target()->ActiveUpdate(); }
  int IsInactive() override { return this->Target()->IsInactive(); }
};

// The build of a feature type: a negative answer is a failure.
class ZYLIBuild : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIBuild);

 public:
  virtual HRESULT Build() = 0;
};
ZYLDeclareHandler(ZYLIBuild);

template <class T>
class TIEZYLIBuild : public ZYLTie<ZYLIBuild, T> {
 public:
  using ZYLTie<ZYLIBuild, T>::ZYLTie;
  HRESULT Build() override { return this->Target()->Build(); }
};

#endif
