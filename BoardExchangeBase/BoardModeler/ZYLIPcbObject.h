// The board objects' interfaces.
//
// ZYLIPcbFactory (on a product that receives the new object as a child):
// a board, component or zone named iName. An empty ioProduct on entry gets
// a new part document "<iName>.ZYLPart" (initialised: its part and root
// product), an instance of its root product under the factory's product
// (the products collection's AddExternalComponent, when both scripting
// objects answer) and the behaviour on that root product; a given
// product's reference product gets the behaviour, no document is made. On
// return ioProduct holds the product that carries the object. E_FAIL, and
// ioProduct empty, when the document cannot be made or its product cannot
// join the factory's product (the document stays in the session). A
// product that has a behaviour already raises ZYLPCBInternalError
// "ERR_1000". A board's parameters take the allowed values "TOP",
// "BOTTOM" and, when empty, "TOP".
//
// ZYLIPcbObject (on a product, a pocket or a hole): the object's type (its
// behaviour's type, else the object's own), display name, parameters by
// name and their names (a new list for the caller, null when there are
// none), and the removal of its behaviour.
#ifndef ZYLIPcbObject_h
#define ZYLIPcbObject_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLICkeParm.h"
#include "ZYLIProduct.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

class ZYLIPcbFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPcbFactory);

 public:
  virtual HRESULT AddBoard(ZYLUnicodeString iName, ZYLIProduct_var& ioProduct) = 0;
  virtual HRESULT AddComponent(ZYLUnicodeString iName, ZYLIProduct_var& ioProduct) = 0;
  virtual HRESULT AddZone(ZYLUnicodeString iName, ZYLIProduct_var& ioProduct) = 0;
};
ZYLDeclareHandler(ZYLIPcbFactory);

template <class T>
class TIEZYLIPcbFactory : public ZYLTie<ZYLIPcbFactory, T> {
 public:
  using ZYLTie<ZYLIPcbFactory, T>::ZYLTie;
  HRESULT AddBoard(ZYLUnicodeString n, ZYLIProduct_var& p) override { return this->Target()->AddBoard(n, p); }
  HRESULT AddComponent(ZYLUnicodeString n, ZYLIProduct_var& p) override {
    return this->Target()->AddComponent(n, p);
  }
  HRESULT AddZone(ZYLUnicodeString n, ZYLIProduct_var& p) override { return this->Target()->AddZone(n, p); }
};

class ZYLIPcbObject : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPcbObject);

 public:
  virtual HRESULT GetClassType(ZYLUnicodeString& oType) = 0;
  virtual HRESULT GetClassNameW(ZYLUnicodeString& oName) = 0;
  virtual HRESULT GetAttribute(const ZYLUnicodeString& iName, ZYLICkeParm_var& oParameter) = 0;
  virtual HRESULT ListAttributes(ZYLListVal<ZYLUnicodeString>*& oNames) = 0;
  virtual HRESULT DeleteExtension() = 0;
};
ZYLDeclareHandler(ZYLIPcbObject);

template <class T>
class TIEZYLIPcbObject : public ZYLTie<ZYLIPcbObject, T> {
 public:
  using ZYLTie<ZYLIPcbObject, T>::ZYLTie;
  HRESULT GetClassType(ZYLUnicodeString& o) override { return this->Target()->GetClassType(o); }
  HRESULT GetClassNameW(ZYLUnicodeString& o) override { return this->Target()->GetClassNameW(o); }
  HRESULT GetAttribute(const ZYLUnicodeString& n, ZYLICkeParm_var& p) override {
    return this->Target()->GetAttribute(n, p);
  }
  HRESULT ListAttributes(ZYLListVal<ZYLUnicodeString>*& o) override { return this->Target()->ListAttributes(o); }
  HRESULT DeleteExtension() override { return this->Target()->DeleteExtension(); }
};

#endif
