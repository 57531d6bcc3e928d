// Products of the product structure: features of late type "ASMPRODUCT" in
// product documents ("ZYLProduct"). A product holds its children as
// components (attribute "Children"); the document's first root is its root
// product.
//
// ZYLIProduct: the father (null at the top), the children answering an
// interface (or every descendant), and the instance of this product under
// another root product: the product reached from that root by the chain of
// instance names that leads from this product's root down to this product
// (the root itself for an empty chain).
//
// A product is either a reference (the definition: its part number, its
// children, its shape) or an instance of one placed under a father: an
// instance of another document's root product (ZYLPrdAddComponent) keeps
// that product as its reference. GetReferenceProduct answers it, and a
// product that is no instance answers itself. The part number is the
// reference's ("PartNumber"; its name until one is set). The shape
// representation "Default" of a product whose reference is the root
// product of a part document is that document's part feature (the other
// names and products have none: E_FAIL, output empty); the flag is the
// caller's (1), kept for nothing.
//
// ZYLIProductContext and ZYLIProductInSession: the platform knows these
// operations only by their place in the interface; the stand-in names them
// and records every call (ZYLPrdCallLog) without changing the structure
// (the context's first operation as "ContextStatus <name> <mode> <flag>").
//
// Lifetime: pointers returned by the "Get" operations carry one reference
// for the caller; lists returned belong to the caller.
//
// Failures: an object that is no product answers null and empty lists; a
// chain of names that leads nowhere under the other root answers null.
#ifndef ZYLIProduct_h
#define ZYLIProduct_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

#include <string>
#include <vector>

class ZYLIProduct;
ZYLDeclareHandler(ZYLIProduct);

class ZYLIProduct : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIProduct);

 public:
  virtual ZYLIProduct* GetFatherProduct() = 0;
  // The direct children (iAllLevels 0) or every descendant, depth first in
  // order, that answer iInterfaceName (a new list for the caller).
  virtual ZYLListValZYLBaseUnknown_var* GetChildren(const char* iInterfaceName, int iAllLevels = 0) = 0;
  virtual int GetChildrenCount() = 0;
  // The product of the same chain of instance names under iRootProduct.
  virtual ZYLIProduct* FindInstance(const ZYLIProduct_var& iRootProduct) = 0;
  virtual ZYLIProduct* GetReferenceProduct() = 0;
  virtual ZYLUnicodeString GetPartNumber() = 0;
  // E_FAIL for a product whose reference cannot keep one.
  virtual HRESULT SetPartNumber(const ZYLUnicodeString& iPartNumber) = 0;
  virtual HRESULT GetShapeRep(ZYLBaseUnknown_var& oRepresentation, const ZYLUnicodeString& iName, int iFlag) = 0;
};

template <class T>
class TIEZYLIProduct : public ZYLTie<ZYLIProduct, T> {
 public:
  using ZYLTie<ZYLIProduct, T>::ZYLTie;
  ZYLIProduct* GetFatherProduct() override { return this->Target()->GetFatherProduct(); }
  ZYLListValZYLBaseUnknown_var* GetChildren(const char* iInterfaceName, int iAllLevels) override {
    return this->Target()->GetChildren(iInterfaceName, iAllLevels);
  }
  int GetChildrenCount() override { return this->Target()->GetChildrenCount(); }
  ZYLIProduct* FindInstance(const ZYLIProduct_var& iRootProduct) override {
    return this->Target()->FindInstance(iRootProduct);
  }
  ZYLIProduct* GetReferenceProduct() override { return this->Target()->GetReferenceProduct(); }
  ZYLUnicodeString GetPartNumber() override { return this->Target()->GetPartNumber(); }
  HRESULT SetPartNumber(const ZYLUnicodeString& iPartNumber) override {
    return this->Target()->SetPartNumber(iPartNumber);
  }
  HRESULT GetShapeRep(ZYLBaseUnknown_var& oRepresentation, const ZYLUnicodeString& iName, int iFlag) override {
    return this->Target()->GetShapeRep(oRepresentation, iName, iFlag);
  }
};

// The context a product is shown in: its first operation takes the
// context's mode and a flag (the board libraries pass (2, 1) before they
// constrain an assembly, (1, 1) after a load); its second refreshes it.
class ZYLIProductContext : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIProductContext);

 public:
  virtual HRESULT GetContextStatus(int iMode, int iFlag) = 0;
  virtual HRESULT RefreshContext() = 0;
};
ZYLDeclareHandler(ZYLIProductContext);

template <class T>
class TIEZYLIProductContext : public ZYLTie<ZYLIProductContext, T> {
 public:
  using ZYLTie<ZYLIProductContext, T>::ZYLTie;
  HRESULT GetContextStatus(int iMode, int iFlag) override { return this->Target()->GetContextStatus(iMode, iFlag); }
  HRESULT RefreshContext() override { return this->Target()->RefreshContext(); }
};

// A product in the session: the three operations the mock-up calls (the
// platform's 44th, 45th and 50th).
class ZYLIProductInSession : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIProductInSession);

 public:
  // 44th: loads the product's representation.
  virtual HRESULT LoadRepresentation(int iMode, int iLoad, int iFlags) = 0;
  // 45th: imports the representations of a multi-import.
  virtual HRESULT ImportRepresentation(const char* iName, int iLoad, int iMode, int* ioStatus, int iFlags) = 0;
  // 50th: makes the product's representation the shown one.
  virtual HRESULT ActivateRepresentation(int iMode, int iLoad, int iFlags) = 0;
};
ZYLDeclareHandler(ZYLIProductInSession);

template <class T>
class TIEZYLIProductInSession : public ZYLTie<ZYLIProductInSession, T> {
 public:
  using ZYLTie<ZYLIProductInSession, T>::ZYLTie;
  HRESULT LoadRepresentation(int a, int b, int c) override { return this->Target()->LoadRepresentation(a, b, c); }
  HRESULT ImportRepresentation(const char* n, int a, int b, int* s, int c) override {
    return this->Target()->ImportRepresentation(n, a, b, s, c);
  }
  HRESULT ActivateRepresentation(int a, int b, int c) override {
    return this->Target()->ActivateRepresentation(a, b, c);
  }
};

// Every recorded call of ZYLIProductContext and ZYLIProductInSession, as
// "<operation> <product name> <arguments...>", in order (tests clear it).
std::vector<std::string>& ZYLPrdCallLog();

#endif
