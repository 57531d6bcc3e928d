// The product structure's scripting interfaces, thin.
//
// ZYLMODocument (on ZYLMOBase): answered by product and part documents;
// its name is the document's storage name, its implementation
// (ZYLIBaseAccess) the document.
// ZYLMOProduct (on ZYLMOBase): answered by every product; its name is the
// product's (an instance's: the instance name); the part number is its
// reference product's (ZYLIProduct); get_ReferenceProduct and get_Products
// give the reference's scripting product and this product's children.
// ZYLMOProducts (on ZYLMOCollection): the children of a product (answered
// by the product itself, its parent the product's ZYLMOProduct): Item by
// position (1-based) or instance name; AddExternalComponent adds an
// instance of the document's root product (ZYLPrdAddComponent) and gives
// its scripting product.
//
// Lifetime: outputs carry one reference for the caller.
// Failures: E_INVALIDARG for a null output or a null document; E_FAIL for
// a document without root product, the father's own document, an item
// out of range or a product that cannot keep a part number; outputs null
// on failure.
#ifndef ZYLMOProducts_h
#define ZYLMOProducts_h

#include "ZYLScripting.h"

#define ZYLMODocument_OPS(M, L)
#define ZYLMODocument_ALL(M) ZYLMOBase_ALL(M)
ZYLScriptInterface(ZYLMODocument, ZYLMOBase, ZYLMODocument_OPS);

class ZYLMOProducts;

#define ZYLMOProduct_OPS(M, L)                                                   \
  M(L, 1, get_PartNumber, (BSTR * oPartNumber), (oPartNumber))                   \
  M(L, 2, put_PartNumber, (BSTR iPartNumber), (iPartNumber))                     \
  M(L, 3, get_ReferenceProduct, (ZYLMOProduct * *oReference), (oReference))      \
  M(L, 4, get_Products, (ZYLMOProducts * *oProducts), (oProducts))
#define ZYLMOProduct_ALL(M) ZYLMOBase_ALL(M) ZYLMOProduct_OPS(M, ZYLMOProduct)
class ZYLMOProduct;
ZYLScriptInterface(ZYLMOProduct, ZYLMOBase, ZYLMOProduct_OPS);

#define ZYLMOProducts_OPS(M, L)                                                                     \
  M(L, 1, Item, (const VARIANT& iIndex, ZYLMOProduct** oProduct), (iIndex, oProduct))              \
  M(L, 2, AddExternalComponent, (ZYLMODocument * iDocument, ZYLMOProduct * *oProduct), (iDocument, oProduct))
#define ZYLMOProducts_ALL(M) ZYLMOCollection_ALL(M) ZYLMOProducts_OPS(M, ZYLMOProducts)
ZYLScriptInterface(ZYLMOProducts, ZYLMOCollection, ZYLMOProducts_OPS);

#endif
