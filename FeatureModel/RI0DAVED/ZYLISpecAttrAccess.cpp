#include "ZYLISpecAttrAccess.h"

#include "ZYLMetaClass.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecObject.h"

ZYLDefineInterface(ZYLISpecAttrAccess, {0x5a0c71e2, 0x4b21, 0x4f0e, {0x9a, 0x11, 0x2c, 0x63, 0x70, 0x01, 0xa4, 0x10}});

namespace {

ZYLSpecAttribute* ZYLISpecAttrAccessKey(ZYLISpecAttrKey* iKey) { return iKey ? iKey->GetSpecAttribute() : nullptr; }

ZYLSpecObject* ZYLISpecAttrAccessFeature(ZYLISpecObject* iObject) {
  return iObject ? iObject->GetSpecObject() : nullptr;
}

ZYLISpecAttrKey_var ZYLISpecAttrAccessKeyOf(ZYLSpecAttribute* iAttribute) {
  return iAttribute ? ZYLISpecAttrKey_var(static_cast<ZYLBaseUnknown*>(iAttribute)) : ZYLISpecAttrKey_var();
}

// The held features of the key that are of the late type iTypeName.
ZYLListValZYLBaseUnknown_var* ZYLISpecAttrAccessOfType(const ZYLSpecObject* iFeature, const ZYLSpecAttribute* iKey,
                                                       const char* iTypeName) {
  if (!iKey || !iTypeName) return nullptr;
  ZYLListPtrZYLSpecObject held;
  iFeature->ListSpecObjectsPtr(held, iKey);
  ZYLListValZYLBaseUnknown_var* list = nullptr;
  for (int i = 1; i <= held.Size(); ++i) {
    ZYLSpecObject* feature = held[i];
    if (!feature || !feature->IsAKindOf(iTypeName)) continue;
    if (!list) list = new ZYLListValZYLBaseUnknown_var;
    list->Append(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(feature)));
  }
  return list;
}

ZYLListValZYLBaseUnknown_var* ZYLISpecAttrAccessOfInterface(const ZYLSpecObject* iFeature,
                                                            const ZYLSpecAttribute* iKey, const IID& iIID) {
  ZYLMetaClass* itf = ZYLFindInterface(iIID);
  return iKey && itf ? iFeature->ListSpecObjects(iKey, itf->IsA()) : nullptr;
}

}  // namespace

template <class T>
class TIEZYLISpecAttrAccess : public ZYLTie<ZYLISpecAttrAccess, T> {
 public:
  using ZYLTie<ZYLISpecAttrAccess, T>::ZYLTie;

 private:
  ZYLSpecObject* F() { return this->Target(); }
  static ZYLSpecAttribute* K(ZYLISpecAttrKey* iKey) { return ZYLISpecAttrAccessKey(iKey); }
  ZYLSpecAttribute* N(const char* iName) { return iName ? F()->GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr; }
  static ZYLSpecObject* S(ZYLISpecObject* iObject) { return ZYLISpecAttrAccessFeature(iObject); }
  static ZYLISpecObject_var V(ZYLSpecObject* iFeature) {
    return iFeature ? ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(iFeature)) : ZYLISpecObject_var();
  }
  ZYLISpecAttrKey_var Referred(ZYLSpecAttribute* iKey, ZYLISpecObject_var& oObject) {
    ZYLSpecObject* object = nullptr;
    ZYLSpecAttribute* attribute = iKey ? F()->GetSpecAttribute(iKey, &object) : nullptr;
    oObject = V(object);
    return ZYLISpecAttrAccessKeyOf(attribute);
  }
  ZYLISpecAttrKey_var Final(ZYLSpecAttribute* iKey, ZYLISpecObject_var& oObject) {
    ZYLSpecObject* object = nullptr;
    ZYLSpecAttribute* attribute = iKey ? F()->GetFinalSpecAttribute(iKey, &object) : nullptr;
    oObject = V(object);
    return ZYLISpecAttrAccessKeyOf(attribute);
  }
  void Keys(ZYLListValZYLISpecAttrKey_var& oKeys, int iQuality) {
    ZYLListPtrZYLSpecAttribute keys;
    F()->ListAttrKeys(keys, iQuality);
    for (int i = 1; i <= keys.Size(); ++i)
      if (ZYLISpecAttrKey_var key = ZYLISpecAttrAccessKeyOf(keys[i])) oKeys.Append(key);
  }

 public:
  ZYLISpecAttrKey* GetAttrKey(const char* n) override { return F()->GetAttrKey(n); }
  void ListAttrNames(ZYLList<ZYLUnicodeString>& o) override { F()->ListAttrNames(o); }
  ZYLListValZYLISpecAttrKey_var* ListAttrKeys(int q) override {
    auto* keys = new ZYLListValZYLISpecAttrKey_var;
    Keys(*keys, q);
    return keys;
  }
  void ListAttrKeys(ZYLListValZYLISpecAttrKey_var& o, int q) override { Keys(o, q); }
  int TestAttrName(const char* n) override { return F()->TestAttrName(n); }
  int TestAttrKey(ZYLISpecAttrKey* k) override { return K(k) ? F()->TestAttrKey(K(k)) : 0; }
  int TestAttributeValue(ZYLISpecAttrKey* k) override { return F()->TestAttributeValue(K(k)); }
  int TestAttributeValue(const char* n) override { return F()->TestAttributeValue(N(n)); }
  void UnsetAttributeValue(ZYLISpecAttrKey* k) override {
    if (K(k)) F()->UnsetAttributeValue(K(k));
  }
  void UnsetAttributeValue(const char* n) override {
    if (N(n)) F()->UnsetAttributeValue(N(n));
  }
  void SetAccess(ZYLISpecAttrKey* k, int a) override {
    if (K(k)) F()->SetAccess(K(k), a);
  }
  int GetAccess(ZYLISpecAttrKey* k) override { return K(k) ? F()->GetAccess(K(k)) : 0; }
  int32_t GetTimeStamp(ZYLISpecAttrKey* k) override { return K(k) ? F()->GetTimeStamp(K(k)) : 0; }
  int GetQuality(ZYLISpecAttrKey* k) override { return K(k) ? F()->GetQuality(K(k)) : 0; }
  void SetQuality(ZYLISpecAttrKey* k, int q) override {
    if (K(k)) F()->SetQuality(K(k), q);
  }
  void SetDouble(ZYLISpecAttrKey* k, double v, int p) override { F()->SetDouble(K(k), v, p); }
  void SetDouble(const char* n, double v, int p) override { F()->SetDouble(N(n), v, p); }
  void SetInteger(ZYLISpecAttrKey* k, int v, int p) override { F()->SetInteger(K(k), v, p); }
  void SetInteger(const char* n, int v, int p) override { F()->SetInteger(N(n), v, p); }
  void SetBoolean(ZYLISpecAttrKey* k, unsigned char v, int p) override { F()->SetBoolean(K(k), v, p); }
  void SetOctet(ZYLISpecAttrKey* k, unsigned char v, int p) override { F()->SetOctet(K(k), v, p); }
  void SetString(ZYLISpecAttrKey* k, const ZYLUnicodeString& v, int p) override { F()->SetString(K(k), v, p); }
  void SetString(const char* n, const ZYLUnicodeString& v, int p) override { F()->SetString(N(n), v, p); }
  void SetSpecObject(ZYLISpecAttrKey* k, ZYLISpecObject* o, int p) override {
    if (K(k)) F()->SetSpecObject(K(k), S(o), p);
  }
  void SetSpecObject(const char* n, ZYLISpecObject* o, int p) override {
    if (N(n)) F()->SetSpecObject(N(n), S(o), p);
  }
  void SetExternalObject(ZYLISpecAttrKey* k, ZYLBaseUnknown* o, int p, int d) override {
    if (K(k)) F()->SetExternalObject(K(k), o, p, d);
  }
  void SetExternalObject(const char* n, ZYLBaseUnknown* o, int p, int d) override {
    if (N(n)) F()->SetExternalObject(N(n), o, p, d);
  }
  void SetExternalObjectName(ZYLISpecAttrKey* k, const _SEQUENCE_octet& v, int p) override {
    if (K(k)) F()->SetExternalObjectName(K(k), v, p);
  }
  void SetExternalObjectName(const char* n, const _SEQUENCE_octet& v, int p) override {
    if (N(n)) F()->SetExternalObjectName(N(n), v, p);
  }
  void SetSpecAttribute(ZYLISpecAttrKey* k, ZYLISpecObject* o, ZYLISpecAttrKey* a) override {
    F()->SetSpecAttribute(K(k), S(o), K(a));
  }
  void SetSpecAttribute(const char* n, ZYLISpecObject* o, const char* a) override {
    F()->SetSpecAttribute(N(n), S(o), N(a));
  }
  double GetDouble(ZYLISpecAttrKey* k, int p) override { return K(k) ? F()->GetDouble(K(k), p) : 0.0; }
  double GetDouble(const char* n, int p) override { return N(n) ? F()->GetDouble(N(n), p) : 0.0; }
  int GetInteger(ZYLISpecAttrKey* k, int p) override { return K(k) ? F()->GetInteger(K(k), p) : 0; }
  int GetInteger(const char* n, int p) override { return N(n) ? F()->GetInteger(N(n), p) : 0; }
  unsigned char GetBoolean(ZYLISpecAttrKey* k, int p) override { return K(k) ? F()->GetBoolean(K(k), p) : 0; }
  unsigned char GetBoolean(const char* n, int p) override { return N(n) ? F()->GetBoolean(N(n), p) : 0; }
  unsigned char GetOctet(ZYLISpecAttrKey* k, int p) override { return K(k) ? F()->GetOctet(K(k), p) : 0; }
  unsigned char GetOctet(const char* n, int p) override { return N(n) ? F()->GetOctet(N(n), p) : 0; }
  ZYLUnicodeString GetString(ZYLISpecAttrKey* k, int p) override {
    return K(k) ? F()->GetString(K(k), p) : ZYLUnicodeString();
  }
  ZYLUnicodeString GetString(const char* n, int p) override {
    return N(n) ? F()->GetString(N(n), p) : ZYLUnicodeString();
  }
  ZYLISpecObject_var GetSpecObject(ZYLISpecAttrKey* k, int p) override {
    return K(k) ? V(F()->GetSpecObject(K(k), p)) : ZYLISpecObject_var();
  }
  ZYLISpecObject_var GetSpecObject(const char* n, int p) override {
    return N(n) ? V(F()->GetSpecObject(N(n), p)) : ZYLISpecObject_var();
  }
  ZYLBaseUnknown_var GetExternalObject(ZYLISpecAttrKey* k, int f, int p) override {
    return K(k) ? F()->GetExternalObject(K(k), f, p) : ZYLBaseUnknown_var();
  }
  ZYLBaseUnknown_var GetExternalObject(const char* n, int f, int p) override {
    return N(n) ? F()->GetExternalObject(N(n), f, p) : ZYLBaseUnknown_var();
  }
  _SEQUENCE_octet GetExternalObjectName(ZYLISpecAttrKey* k, int p) override {
    return K(k) ? F()->GetExternalObjectName(K(k), p) : _SEQUENCE_octet();
  }
  _SEQUENCE_octet GetExternalObjectName(const char* n, int p) override {
    return N(n) ? F()->GetExternalObjectName(N(n), p) : _SEQUENCE_octet();
  }
  ZYLISpecAttrKey_var GetSpecAttribute(ZYLISpecAttrKey* k, ZYLISpecObject_var& o) override {
    return Referred(K(k), o);
  }
  ZYLISpecAttrKey_var GetSpecAttribute(const char* n, ZYLISpecObject_var& o) override { return Referred(N(n), o); }
  void SetError(ZYLISpecAttrKey* k, ZYLError* e) override { F()->SetError(K(k), e); }
  void SetError(const char* n, ZYLError* e) override { F()->SetError(N(n), e); }
  ZYLError* GetError(ZYLISpecAttrKey* k) override { return K(k) ? F()->GetError(K(k)) : nullptr; }
  ZYLError* GetError(const char* n) override { return N(n) ? F()->GetError(N(n)) : nullptr; }
  void SetListInteger(ZYLISpecAttrKey* k, const ZYLList<int>& v) override {
    if (K(k)) F()->SetListInteger(K(k), v);
  }
  void SetListInteger(const char* n, const ZYLList<int>& v) override {
    if (N(n)) F()->SetListInteger(N(n), v);
  }
  void SetListDouble(ZYLISpecAttrKey* k, const ZYLList<double>& v) override {
    if (K(k)) F()->SetListDouble(K(k), v);
  }
  void SetListDouble(const char* n, const ZYLList<double>& v) override {
    if (N(n)) F()->SetListDouble(N(n), v);
  }
  void SetListString(ZYLISpecAttrKey* k, const ZYLList<ZYLUnicodeString>& v) override {
    if (K(k)) F()->SetListString(K(k), v);
  }
  void SetListString(const char* n, const ZYLList<ZYLUnicodeString>& v) override {
    if (N(n)) F()->SetListString(N(n), v);
  }
  void SetListOctet(ZYLISpecAttrKey* k, const _SEQUENCE_octet& v) override {
    if (K(k)) F()->SetListOctet(K(k), v);
  }
  ZYLList<int>* GetListInteger(ZYLISpecAttrKey* k) override { return K(k) ? F()->GetListInteger(K(k)) : nullptr; }
  ZYLList<int>* GetListInteger(const char* n) override { return N(n) ? F()->GetListInteger(N(n)) : nullptr; }
  ZYLList<double>* GetListDouble(ZYLISpecAttrKey* k) override { return K(k) ? F()->GetListDouble(K(k)) : nullptr; }
  ZYLList<double>* GetListDouble(const char* n) override { return N(n) ? F()->GetListDouble(N(n)) : nullptr; }
  ZYLList<ZYLUnicodeString>* GetListString(ZYLISpecAttrKey* k) override {
    return K(k) ? F()->GetListString(K(k)) : nullptr;
  }
  ZYLList<ZYLUnicodeString>* GetListString(const char* n) override {
    return N(n) ? F()->GetListString(N(n)) : nullptr;
  }
  _SEQUENCE_octet* GetListOctet(ZYLISpecAttrKey* k) override { return K(k) ? F()->GetListOctet(K(k)) : nullptr; }
  int TestFinalAttributeValue(ZYLISpecAttrKey* k) override { return K(k) ? F()->TestFinalAttributeValue(K(k)) : 0; }
  int TestFinalAttributeValue(const char* n) override { return N(n) ? F()->TestFinalAttributeValue(N(n)) : 0; }
  ZYLISpecAttrKey_var GetFinalSpecAttribute(ZYLISpecAttrKey* k, ZYLISpecObject_var& o) override {
    return Final(K(k), o);
  }
  ZYLISpecAttrKey_var GetFinalSpecAttribute(const char* n, ZYLISpecObject_var& o) override { return Final(N(n), o); }
  HRESULT SetFormula(ZYLISpecAttrKey*, ZYLBaseUnknown*) override { return E_NOTIMPL; }
  ZYLBaseUnknown_var GetFormula(ZYLISpecAttrKey*) override { return ZYLBaseUnknown_var(); }
  int GetListSize(ZYLISpecAttrKey* k) override { return K(k) ? F()->GetListSize(K(k)) : 0; }
  int GetListSize(const char* n) override { return N(n) ? F()->GetListSize(N(n)) : 0; }
  int GetListType(ZYLISpecAttrKey* k) override { return K(k) ? F()->GetListType(K(k)) : 0; }
  int GetListType(const char* n) override { return N(n) ? F()->GetListType(N(n)) : 0; }
  void RemovePosition(ZYLISpecAttrKey* k, int p) override {
    if (K(k)) F()->RemovePosition(K(k), p);
  }
  void RemovePosition(const char* n, int p) override {
    if (N(n)) F()->RemovePosition(N(n), p);
  }
  void RemoveAll(ZYLISpecAttrKey* k) override {
    if (K(k)) F()->RemoveAll(K(k));
  }
  void RemoveAll(const char* n) override {
    if (N(n)) F()->RemoveAll(N(n));
  }
  int GetPosition(ZYLISpecAttrKey* k, ZYLISpecObject* o) override { return K(k) ? F()->GetPosition(K(k), S(o)) : 0; }
  int GetPosition(const char* n, ZYLISpecObject* o) override { return N(n) ? F()->GetPosition(N(n), S(o)) : 0; }
  void RemoveSpecObject(ZYLISpecAttrKey* k, ZYLISpecObject* o) override {
    if (K(k) && S(o)) F()->RemoveSpecObject(K(k), S(o));
  }
  void RemoveSpecObject(const char* n, ZYLISpecObject* o) override {
    if (N(n) && S(o)) F()->RemoveSpecObject(N(n), S(o));
  }
  int ChangePosition(ZYLISpecAttrKey* k, ZYLISpecObject* o, int p) override {
    return K(k) && S(o) ? F()->ChangePosition(K(k), S(o), p) : 0;
  }
  int ChangePosition(const char* n, ZYLISpecObject* o, int p) override {
    return N(n) && S(o) ? F()->ChangePosition(N(n), S(o), p) : 0;
  }
  ZYLListValZYLBaseUnknown_var* ListSpecObjects(ZYLISpecAttrKey* k, const IID& i) override {
    return ZYLISpecAttrAccessOfInterface(F(), K(k), i);
  }
  ZYLListValZYLBaseUnknown_var* ListSpecObjects(const char* n, const IID& i) override {
    return ZYLISpecAttrAccessOfInterface(F(), N(n), i);
  }
  ZYLListValZYLBaseUnknown_var* ListSpecObjects(ZYLISpecAttrKey* k, const char* t) override {
    return ZYLISpecAttrAccessOfType(F(), K(k), t);
  }
  ZYLListValZYLBaseUnknown_var* ListSpecObjects(const char* n, const char* t) override {
    return ZYLISpecAttrAccessOfType(F(), N(n), t);
  }
  void Beginning(ZYLISpecAttrKey* k) override {
    if (K(k)) F()->Beginning(K(k));
  }
  void Beginning(const char* n) override {
    if (N(n)) F()->Beginning(N(n));
  }
  void End(ZYLISpecAttrKey* k) override {
    if (K(k)) F()->End(K(k));
  }
  void End(const char* n) override {
    if (N(n)) F()->End(N(n));
  }
  int Next(ZYLISpecAttrKey* k) override { return K(k) ? F()->Next(K(k)) : 0; }
  int Next(const char* n) override { return N(n) ? F()->Next(N(n)) : 0; }
  int Previous(ZYLISpecAttrKey* k) override { return K(k) ? F()->Previous(K(k)) : 0; }
  int Previous(const char* n) override { return N(n) ? F()->Previous(N(n)) : 0; }
  void SetCurrentPosition(ZYLISpecAttrKey* k, ZYLISpecObject* o) override {
    if (K(k)) F()->SetCurrentPosition(K(k), S(o));
  }
  void SetCurrentPosition(const char* n, ZYLISpecObject* o) override {
    if (N(n)) F()->SetCurrentPosition(N(n), S(o));
  }
  int InsertBeforeCurrent(ZYLISpecAttrKey* k, ZYLISpecObject* o) override {
    return K(k) && S(o) ? F()->InsertBeforeCurrent(K(k), S(o)) : 0;
  }
  int InsertBeforeCurrent(const char* n, ZYLISpecObject* o) override {
    return N(n) && S(o) ? F()->InsertBeforeCurrent(N(n), S(o)) : 0;
  }
  int InsertAfterCurrent(ZYLISpecAttrKey* k, ZYLISpecObject* o) override {
    return K(k) && S(o) ? F()->InsertAfterCurrent(K(k), S(o)) : 0;
  }
  int InsertAfterCurrent(const char* n, ZYLISpecObject* o) override {
    return N(n) && S(o) ? F()->InsertAfterCurrent(N(n), S(o)) : 0;
  }
  void RemoveCurrent(ZYLISpecAttrKey* k) override {
    if (K(k)) F()->RemoveCurrent(K(k));
  }
  void RemoveCurrent(const char* n) override {
    if (N(n)) F()->RemoveCurrent(N(n));
  }
  ZYLUnicodeString IsOfType(ZYLISpecAttrKey* k) override { return K(k) ? F()->IsOfType(K(k)) : ZYLUnicodeString(); }
  ZYLUnicodeString IsOfType(const char* n) override { return N(n) ? F()->IsOfType(N(n)) : ZYLUnicodeString(); }
  void Synchronize() override { F()->Synchronize(); }
  void SynchronizeAllInstances() override { F()->SynchronizeAllInstances(nullptr, nullptr); }
  ZYLUnicodeString DumpValue(ZYLISpecAttrKey* k) override { return K(k) ? F()->DumpValue(K(k)) : ZYLUnicodeString(); }
  ZYLBaseUnknown* GetLiteral(ZYLISpecAttrKey* k, const IID& i) override {
    return K(k) ? F()->GetLiteral(K(k), i) : nullptr;
  }
  ZYLListValZYLBaseUnknown_var* ListPointingObjects(const char* i) override { return F()->ListPointingObjects(i); }
};

ZYLBindInterface(ZYLISpecAttrAccess, ZYLSpecObject);
