// The board object and factory extensions of products (and, for the
// object, of pockets and holes). No data of their own. Failures: see
// ZYLIPcbObject.h.
#ifndef ZYLPcbObjectImpl_h
#define ZYLPcbObjectImpl_h

#include "ZYLIElecBehaviour.h"
#include "ZYLIPcbObject.h"

class ZYLPcbObjectImpl : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT GetClassType(ZYLUnicodeString& oType);
  HRESULT GetClassNameW(ZYLUnicodeString& oName);
  HRESULT GetAttribute(const ZYLUnicodeString& iName, ZYLICkeParm_var& oParameter);
  HRESULT ListAttributes(ZYLListVal<ZYLUnicodeString>*& oNames);
  HRESULT DeleteExtension();

 private:
  // The behaviour, else the object itself; the status of the search.
  HRESULT Described(ZYLISpecObject_var& oFeature);
};

class ZYLPcbFactoryImpl : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT AddBoard(ZYLUnicodeString iName, ZYLIProduct_var& ioProduct);
  HRESULT AddComponent(ZYLUnicodeString iName, ZYLIProduct_var& ioProduct);
  HRESULT AddZone(ZYLUnicodeString iName, ZYLIProduct_var& ioProduct);

 private:
  HRESULT AddPcbObject(const char* iType, const ZYLUnicodeString& iName, ZYLIProduct_var& ioProduct);
};

// The product a product instance stands for: its reference product.
ZYLIProduct_var ZYLPcbReferenceOf(const ZYLIProduct_var& iProduct);

#endif
