// The attribute as callers hold it (answered by ZYLSpecAttribute). Its value
// operations are those of the owner's attribute access with the attribute as
// key; GetQuality, SetQuality, SetSmart and SetUpToDate are the attribute's
// own (see ZYLSpecAttribute.h). SetName raises ZYLSpecInputError TypeMismatch.
// Features returned are new references (ZYLISpecObject*) the caller releases.
#ifndef ZYLISpecAttribute_h
#define ZYLISpecAttribute_h

#include "ZYLDictionary.h"
#include "ZYLISpecFormula.h"
#include "ZYLISpecObject.h"
#include "ZYLSequence.h"
#include "ZYLUnicodeString.h"

// Pointers are all the interface needs of these types. The tie below calls into the implementation
// only through its template parameter, so the full definition of ZYLSpecAttribute is needed just
// where the tie is instantiated.
class ZYLError;
class ZYLSpecAttribute;
class ZYLSpecObject;

// The order of the virtual methods fixes their slots in the virtual table. Inserting or moving one
// shifts those after it, so all code compiled against this header must be rebuilt together.
class ZYLISpecAttribute : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISpecAttribute);

 public:
  virtual ZYLISpecObject* GetOwner() = 0;
  virtual int GetAccess() = 0;
  virtual void SetAccess(int iAccess) = 0;
  virtual int GetType() = 0;
  virtual ZYLUnicodeString GetName() = 0;
  virtual void SetName(const ZYLUnicodeString& iName) = 0;
  virtual ZYLUnicodeString DumpValue() = 0;
  virtual int32_t GetTimeStamp() = 0;
  virtual int32_t GetUpdateStamp() = 0;
  virtual void SetUpToDate(unsigned char iUpToDate) = 0;
  virtual int GetQuality() = 0;
  virtual void SetQuality(int iQuality) = 0;
  virtual int IsSmart() = 0;
  virtual void SetSmart(unsigned char iSmart) = 0;
  virtual int TestAttributeValue() = 0;
  virtual void UnsetAttributeValue(int iFlag) = 0;
  // Unlike ZYLISpecAttrAccess, this interface declares no default arguments, so each call must
  // pass its position explicitly.
  virtual void SetDouble(double iValue, int iPosition) = 0;
  virtual void SetInteger(int iValue, int iPosition) = 0;
  virtual void SetBoolean(unsigned char iValue, int iPosition) = 0;
  virtual void SetOctet(unsigned char iValue, int iPosition) = 0;
  virtual void SetString(const ZYLUnicodeString& iValue, int iPosition) = 0;
  virtual void SetSpecObject(ZYLISpecObject* iObject, int iPosition) = 0;
  // Takes no position, unlike the operation of the same name in ZYLISpecAttrAccess.
  virtual void SetExternalObject(ZYLBaseUnknown* iObject) = 0;
  virtual void SetExternalObjectName(const _SEQUENCE_octet& iName) = 0;
  virtual void SetSpecAttribute(ZYLISpecAttribute* iTarget) = 0;
  virtual double GetDouble(int iPosition) = 0;
  virtual int GetInteger(int iPosition) = 0;
  virtual unsigned char GetBoolean(int iPosition) = 0;
  virtual unsigned char GetOctet(int iPosition) = 0;
  virtual ZYLUnicodeString GetString(int iPosition) = 0;
  virtual ZYLISpecObject* GetSpecObject(int iPosition) = 0;
  // Answers a handler by value, so the caller has nothing to release, whereas GetSpecObject above
  // answers a raw counted pointer.
  virtual ZYLBaseUnknown_var GetExternalObject(int iFlavour) = 0;
  virtual _SEQUENCE_octet GetExternalObjectName() = 0;
  // The attribute referred to (a new reference), or null.
  virtual ZYLISpecAttribute* GetSpecAttribute() = 0;
  virtual void SetError(ZYLError* iError) = 0;
  virtual ZYLError* GetError() = 0;
  virtual int TestFinalAttributeValue(int iPosition) = 0;
  // The end of the chain of references; this attribute when it refers to none.
  virtual ZYLISpecAttribute* GetFinalSpecAttribute() = 0;
  // The attribute valued by a formula (of a list: at a position); see
  // ZYLSpecAttribute::SetFormula. GetFormula answers the formula that values
  // a single attribute (a new reference) with iFlag 0, else null.
  virtual void SetFormula(const ZYLISpecFormula_var& iFormula, int iPosition) = 0;
  virtual ZYLISpecFormula* GetFormula(int iFlag) = 0;
  virtual int GetListSize() = 0;
  virtual int GetListType() = 0;
  virtual void RemovePosition(int iPosition) = 0;
  virtual void RemoveAll() = 0;
  virtual int GetPosition(ZYLISpecObject* iObject) = 0;
  virtual void RemoveSpecObject(ZYLISpecObject* iObject, int iFlag) = 0;
  virtual int ChangePosition(ZYLISpecObject* iObject, int iPosition) = 0;
  virtual void SetListInteger(const ZYLList<int>& iValues) = 0;
  virtual void SetListDouble(const ZYLList<double>& iValues) = 0;
  virtual void SetListString(const ZYLList<ZYLUnicodeString>& iValues) = 0;
  // New collections the caller deletes, or null.
  virtual ZYLList<int>* GetListInteger() = 0;
  virtual ZYLList<double>* GetListDouble() = 0;
  virtual ZYLList<ZYLUnicodeString>* GetListString() = 0;
  // The elements are handlers that hold their own references, so deleting the list is enough; the
  // caller does not release the elements one by one.
  virtual ZYLListValZYLBaseUnknown_var* ListSpecObjects(const char* iInterfaceName) = 0;
  // From here to RemoveCurrent the operations work on a current position. It appears in no
  // argument or returned iterator, so it is state behind the interface: a loop that calls code
  // walking the same attribute can find its position moved.
  virtual void Beginning() = 0;
  virtual void End() = 0;
  virtual int Next() = 0;
  virtual int Previous() = 0;
  virtual void SetCurrentPosition(ZYLISpecObject* iObject) = 0;
  virtual int InsertBeforeCurrent(ZYLISpecObject* iObject) = 0;
  virtual int InsertAfterCurrent(ZYLISpecObject* iObject) = 0;
  virtual void RemoveCurrent() = 0;
  virtual ZYLUnicodeString IsOfType() = 0;
  virtual void EventsAreSent(unsigned char iSent) = 0;
  // The implementation, for the key forms of the attribute access.
  virtual ZYLSpecAttribute* GetSpecAttributeImpl() = 0;
};
ZYLDeclareHandler(ZYLISpecAttribute);

// The implementation behind a feature handed over as an interface.
ZYLSpecObject* ZYLSpecObjectOf(ZYLBaseUnknown* iObject);

// Translates between two views of a feature: callers use ZYLISpecObject, while the target works
// with ZYLSpecObject. Features passed in go through ZYLSpecObjectOf, and borrowed objects coming
// back go through Counted so that the caller gets a reference of its own. The other calls pass
// their arguments on unchanged.
template <class T>
class TIEZYLISpecAttribute : public ZYLTie<ZYLISpecAttribute, T> {
 public:
  using ZYLTie<ZYLISpecAttribute, T>::ZYLTie;
  // Returned without Counted, so GetOwnerInterface must already supply the reference that the
  // caller will release. Wrapping it as well would leak one.
  ZYLISpecObject* GetOwner() override { return this->Target()->GetOwnerInterface(); }
  // The access pair maps to differently named methods of the target, GetOwnerAccess and
  // SetOwnerAccess.
  int GetAccess() override { return this->Target()->GetOwnerAccess(); }
  void SetAccess(int i) override { this->Target()->SetOwnerAccess(i); }
  int GetType() override { return this->Target()->GetType(); }
  ZYLUnicodeString GetName() override { return this->Target()->GetName(); }
  void SetName(const ZYLUnicodeString& i) override { this->Target()->SetName(i); }
  ZYLUnicodeString DumpValue() override { return this->Target()->DumpValue(); }
  int32_t GetTimeStamp() override { return this->Target()->GetTimeStamp(); }
  int32_t GetUpdateStamp() override { return this->Target()->GetUpdateStamp(); }
  void SetUpToDate(unsigned char i) override { this->Target()->SetUpToDate(i); }
  int GetQuality() override { return this->Target()->GetQuality(); }
  void SetQuality(int i) override { this->Target()->SetQuality(i); }
  int IsSmart() override { return this->Target()->IsSmart(); }
  void SetSmart(unsigned char i) override { this->Target()->SetSmart(i); }
  int TestAttributeValue() override { return this->Target()->TestAttributeValue(); }
  void UnsetAttributeValue(int i) override { this->Target()->UnsetAttributeValue(i); }
  void SetDouble(double v, int p) override { this->Target()->SetDouble(v, p); }
  void SetInteger(int v, int p) override { this->Target()->SetInteger(v, p); }
  void SetBoolean(unsigned char v, int p) override { this->Target()->SetBoolean(v, p); }
  void SetOctet(unsigned char v, int p) override { this->Target()->SetOctet(v, p); }
  void SetString(const ZYLUnicodeString& v, int p) override { this->Target()->SetString(v, p); }
  void SetSpecObject(ZYLISpecObject* o, int p) override {
    // No null test is needed before the conversion, as ZYLSpecObjectOf is a free function taking
    // the pointer as an argument; what null becomes is decided there.
    this->Target()->SetSpecObject(ZYLSpecObjectOf(o), p);
  }
  void SetExternalObject(ZYLBaseUnknown* o) override { this->Target()->SetExternalObject(o); }
  void SetExternalObjectName(const _SEQUENCE_octet& n) override { this->Target()->SetExternalObjectName(n); }
  void SetSpecAttribute(ZYLISpecAttribute* t) override {
    // Here the conversion is a method call on the argument itself, so null must be caught first.
    // It is passed on as null, leaving the target to decide what setting no attribute means.
    this->Target()->SetSpecAttribute(t ? t->GetSpecAttributeImpl() : nullptr);
  }
  double GetDouble(int p) override { return this->Target()->GetDouble(p); }
  int GetInteger(int p) override { return this->Target()->GetInteger(p); }
  unsigned char GetBoolean(int p) override { return this->Target()->GetBoolean(p); }
  unsigned char GetOctet(int p) override { return this->Target()->GetOctet(p); }
  ZYLUnicodeString GetString(int p) override { return this->Target()->GetString(p); }
  // The target's pointer carries no reference for the caller, so Counted adds one; returning it
  // directly would make the caller's Release drop a reference it never had.
  ZYLISpecObject* GetSpecObject(int p) override { return Counted<ZYLISpecObject>(this->Target()->GetSpecObject(p)); }
  ZYLBaseUnknown_var GetExternalObject(int f) override { return this->Target()->GetExternalObject(f); }
  _SEQUENCE_octet GetExternalObjectName() override { return this->Target()->GetExternalObjectName(); }
  ZYLISpecAttribute* GetSpecAttribute() override {
    // When the target refers to no attribute its null passes through Counted unchanged, which
    // gives the null promised by the interface.
    return Counted<ZYLISpecAttribute>(this->Target()->GetSpecAttributeOf(nullptr));
  }
  void SetError(ZYLError* e) override { this->Target()->SetError(e); }
  ZYLError* GetError() override { return this->Target()->GetError(); }
  int TestFinalAttributeValue(int p) override { return this->Target()->TestFinalAttributeValue(p); }
  ZYLISpecAttribute* GetFinalSpecAttribute() override {
    // Counted also applies when the chain ends at this very attribute: the caller gets a further
    // reference to it and must release that one too.
    return Counted<ZYLISpecAttribute>(this->Target()->GetFinalSpecAttribute(nullptr));
  }
  // The target receives a bare pointer, which the caller's handler keeps alive during the call. To
  // hold the formula longer, the target must take its own reference.
  void SetFormula(const ZYLISpecFormula_var& f, int p) override { this->Target()->SetFormulaOf(f.Get(), p); }
  // Like GetOwner, this passes the target's pointer on as it is, so the new reference promised to
  // the caller must come from the target's GetFormula.
  ZYLISpecFormula* GetFormula(int iFlag) override { return this->Target()->GetFormula(iFlag); }
  int GetListSize() override { return this->Target()->GetListSize(); }
  int GetListType() override { return this->Target()->GetListType(); }
  void RemovePosition(int p) override { this->Target()->RemovePosition(p); }
  void RemoveAll() override { this->Target()->RemoveAll(); }
  int GetPosition(ZYLISpecObject* o) override {
    return this->Target()->GetPosition(ZYLSpecObjectOf(o));
  }
  void RemoveSpecObject(ZYLISpecObject* o, int f) override {
    this->Target()->RemoveSpecObject(ZYLSpecObjectOf(o), f);
  }
  int ChangePosition(ZYLISpecObject* o, int p) override {
    // The feature says which element to move and p where to; only the feature needs converting.
    return this->Target()->ChangePosition(ZYLSpecObjectOf(o), p);
  }
  void SetListInteger(const ZYLList<int>& v) override { this->Target()->SetListInteger(v); }
  void SetListDouble(const ZYLList<double>& v) override { this->Target()->SetListDouble(v); }
  void SetListString(const ZYLList<ZYLUnicodeString>& v) override { this->Target()->SetListString(v); }
  ZYLList<int>* GetListInteger() override { return this->Target()->GetListInteger(); }
  ZYLList<double>* GetListDouble() override { return this->Target()->GetListDouble(); }
  ZYLList<ZYLUnicodeString>* GetListString() override { return this->Target()->GetListString(); }
  ZYLListValZYLBaseUnknown_var* ListSpecObjects(const char* i) override { return this->Target()->ListSpecObjects(i); }
  void Beginning() override { this->Target()->Beginning(); }
  void End() override { this->Target()->End(); }
  int Next() override { return this->Target()->Next(); }
  int Previous() override { return this->Target()->Previous(); }
  void SetCurrentPosition(ZYLISpecObject* o) override { this->Target()->SetCurrentPosition(ZYLSpecObjectOf(o)); }
  int InsertBeforeCurrent(ZYLISpecObject* o) override {
    // The argument is the feature to insert; the place comes from the target's current position,
    // so that must be set beforehand, for example with SetCurrentPosition or Beginning.
    return this->Target()->InsertBeforeCurrent(ZYLSpecObjectOf(o));
  }
  int InsertAfterCurrent(ZYLISpecObject* o) override { return this->Target()->InsertAfterCurrent(ZYLSpecObjectOf(o)); }
  void RemoveCurrent() override { this->Target()->RemoveCurrent(); }
  ZYLUnicodeString IsOfType() override { return this->Target()->IsOfType(); }
  void EventsAreSent(unsigned char s) override { this->Target()->EventsAreSent(s); }
  // Answers the target itself with no added reference, so the caller must not release it and may
  // use it only while the attribute is held elsewhere. SetSpecAttribute relies on this to unwrap
  // its argument, and T must convert to ZYLSpecAttribute.
  ZYLSpecAttribute* GetSpecAttributeImpl() override { return this->Target(); }

 private:
  // The interface of an object as a new reference, or null.
  template <class Itf>
  static Itf* Counted(ZYLBaseUnknown* iObject) {
    // Null means there is no object to hand out and stays null, so the callers above need no test
    // of their own.
    if (!iObject) return nullptr;
    // The handler asks the object for Itf and holds it during this function. Starting from a count
    // of 3, the handler makes it 4, AddRef 5, and the handler's end brings it back to 4: the one
    // extra reference is the caller's. An object that does not answer Itf leaves result null, and
    // no reference is added.
    ZYLHandler<Itf> handler(iObject);
    Itf* result = handler.Get();
    if (result) result->AddRef();
    return result;
  }
};

#endif
