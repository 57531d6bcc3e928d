// The product feature's extension: features of late type "ASMPRODUCT"
// answer ZYLIProduct, ZYLIProductContext and ZYLIProductInSession through
// it (see ZYLIProduct.h). It holds no data: the children are the
// components of the feature's attribute "Children".
//
// Lifetime: one per product feature, made by the dictionary, gone with it.
#ifndef ZYLProduct_h
#define ZYLProduct_h

#include "ZYLIProduct.h"
#include "ZYLSpecObjectExt.h"

class ZYLProduct : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  ZYLProduct();
  ~ZYLProduct() override;
  ZYLProduct(const ZYLProduct&) = delete;
  ZYLProduct& operator=(const ZYLProduct&) = delete;

  virtual ZYLIProduct* GetFatherProduct();
  using ZYLSpecObjectExt::GetChildren;
  virtual ZYLListValZYLBaseUnknown_var* GetChildren(const char* iInterfaceName, int iAllLevels);
  virtual int GetChildrenCount();
  virtual ZYLIProduct* FindInstance(const ZYLIProduct_var& iRootProduct);

  virtual HRESULT GetContextStatus();
  virtual HRESULT RefreshContext();

  virtual HRESULT LoadRepresentation(int iMode, int iLoad, int iFlags);
  virtual HRESULT ImportRepresentation(const char* iName, int iLoad, int iMode, int* ioStatus, int iFlags);
  virtual HRESULT ActivateRepresentation(int iMode, int iLoad, int iFlags);

  // The attribute that holds a product's children.
  static constexpr const char* ChildrenAttribute = "Children";
};

// The navigation of a product in the product tree, a base for the
// navigation extensions of products: the product's name, and its children
// (every component of "Children", products or not), each a new list for
// the caller; null children for an object that is no product.
class ZYLNavigAsmPartStruct : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLNavigAsmPartStruct();
  ~ZYLNavigAsmPartStruct() override;
  virtual ZYLListValZYLUnicodeString* GetIdentificators();
  virtual ZYLListValZYLBaseUnknown_var* GetChildren();
};

#endif
