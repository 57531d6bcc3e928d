// The board object and factory extensions of products (and, for the
// object, of pockets and holes). No data of their own; construction and
// destruction are traced on "BOARDMODELER0", every operation's entry and
// exit on "BOARDMODELER1" (ZYLPcbTrace.h). Failures: see ZYLIPcbObject.h.
#ifndef ZYLPcbObjectImpl_h
#define ZYLPcbObjectImpl_h

#include "ZYLIElecBehaviour.h"
#include "ZYLIPcbObject.h"

class ZYLPcbObjectImpl : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPcbObjectImpl();
  ~ZYLPcbObjectImpl() override;
  ZYLPcbObjectImpl(const ZYLPcbObjectImpl&) = delete;
  ZYLPcbObjectImpl& operator=(const ZYLPcbObjectImpl&) = delete;

  HRESULT GetClassType(ZYLUnicodeString& oType);
  HRESULT GetClassNameW(ZYLUnicodeString& oName);
  HRESULT GetAttribute(const ZYLUnicodeString& iName, ZYLICkeParm_var& oParameter);
  HRESULT ListAttributes(ZYLListVal<ZYLUnicodeString>*& oNames);
  HRESULT DeleteExtension();

 private:
  // The behaviour, else (traced under iOperation) the object itself; the
  // status of the search.
  HRESULT Described(const char* iOperation, ZYLISpecObject_var& oFeature);
  // The behaviour (empty when none, traced under iOperation); the status of
  // the search.
  HRESULT Behaviour(const char* iOperation, ZYLISpecObject_var& oBehaviour);
};

class ZYLPcbFactoryImpl : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPcbFactoryImpl();
  ~ZYLPcbFactoryImpl() override;
  ZYLPcbFactoryImpl(const ZYLPcbFactoryImpl&) = delete;
  ZYLPcbFactoryImpl& operator=(const ZYLPcbFactoryImpl&) = delete;

  HRESULT AddBoard(ZYLUnicodeString iName, ZYLIProduct_var& ioProduct);
  HRESULT AddComponent(ZYLUnicodeString iName, ZYLIProduct_var& ioProduct);
  HRESULT AddZone(ZYLUnicodeString iName, ZYLIProduct_var& ioProduct);

 private:
  HRESULT AddPcbObject(const char* iType, const ZYLUnicodeString& iName, ZYLIProduct_var& ioProduct);
  // The new part document's root product and its instance under the
  // factory's product; the status of the instance's addition.
  HRESULT AddPartDocument(const ZYLUnicodeString& iName, ZYLIProduct_var& oProduct);
};

// The product a product instance stands for: its reference product (the
// product itself when it is no instance; empty for empty).
ZYLIProduct_var ZYLPcbReferenceOf(const ZYLIProduct_var& iProduct);

#endif
