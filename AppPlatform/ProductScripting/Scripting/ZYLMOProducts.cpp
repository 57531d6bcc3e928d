/*
 * Gives documents, products and a product's children their scripting objects. These objects hold
 * no data of their own: a call reaches the underlying document or product through GetImpl(0),
 * works on it and hands back another scripting interface through ScriptOf. A product answers both
 * the product and the collection interface, so moving between a product and its children is a
 * query on the same object. The children are read from the tree again at each call, so an added
 * component shows up in the next Item.
 */
#include "ZYLMOProducts.h"

#include "ZYLDocument.h"
#include "ZYLISpecObject.h"
#include "ZYLMOMechanical.h"
#include "ZYLMetaClass.h"
#include "ZYLProduct.h"
#include "ZYLProductServices.h"

#include <memory>
#include <string>
#include <vector>

// The three ids must stay distinct, since ScriptOf picks the interface by its ClassId.
ZYLDefineScriptInterface(ZYLMODocument, "Document",
                         {0x5A591207, 0x0001, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x07, 0x01}});
ZYLDefineScriptInterface(ZYLMOProduct, "Product",
                         {0x5A591207, 0x0002, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x07, 0x02}});
ZYLDefineScriptInterface(ZYLMOProducts, "Products",
                         {0x5A591207, 0x0003, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x07, 0x03}});

namespace {

// The scripting object iObject answers under Itf, with a reference, or null.
template <class Itf>
Itf* ScriptOf(ZYLBaseUnknown* iObject) {
  if (!iObject) return nullptr;
  void* out = nullptr;
  if (FAILED(iObject->QueryInterface(Itf::ClassId(), &out))) return nullptr;
  // The cast is right only because the pointer was asked for under this same Itf's id.
  return static_cast<Itf*>(out);
}

// The product's children in order (every product of "Children").
std::vector<ZYLSpecObject*> ChildProducts(ZYLBaseUnknown* iProduct) {
  std::vector<ZYLSpecObject*> children;
  ZYLProduct* product = ZYLProduct::Of(ZYLIProduct_var(iProduct).Get());
  if (!product) return children;
  // Children that do not answer ZYLIProduct are skipped, so they take up no position in the
  // collection. The pointers are plain ones, with no reference added for the caller.
  for (ZYLSpecObject* child : ZYLProduct::ChildFeatures(product->GetSpecObject()))
    if (child && ZYLIProduct_var(child)) children.push_back(child);
  return children;
}

}  // namespace

// A document's scripting object: named after its storage name.
class ZYLPrdDocumentObject : public ZYLBaseObject {
  ZYLDeclareClass;

 public:
  HRESULT get_Name(BSTR* oName) override {
    if (!oName) return E_INVALIDARG;
    auto* document = dynamic_cast<ZYLDocument*>(GetImpl(0));
    char* stored = document ? document->storageName() : nullptr;
    const ZYLUnicodeString name(stored ? stored : "");
    // The buffer from storageName is released here, after the name has been built from it;
    // delete[] accepts null.
    delete[] stored;
    return ConvertToBSTR(name, oName);
  }
  HRESULT get_Parent(ZYLBaseDispatch** oParent) override {
    if (!oParent) return E_INVALIDARG;
    *oParent = nullptr;
    // A document is the top of the scripting tree, so asking for its parent fails with a null
    // output.
    return E_FAIL;
  }
};
// Adds no behaviour; it exists so that the same object can also extend the "ZYLPart" type.
class ZYLPrdPartDocumentObject : public ZYLPrdDocumentObject {
  ZYLDeclareClass;
};
ZYLImplementClass(ZYLPrdDocumentObject, ZYLBaseObject, ZYLDataExtension, "ZYLProduct", "ProductScripting");
ZYLImplementClass(ZYLPrdPartDocumentObject, ZYLPrdDocumentObject, ZYLDataExtension, "ZYLPart", "ProductScripting");
ZYLBindScriptInterface(ZYLMODocument, ZYLPrdDocumentObject);
ZYLBindScriptInterface(ZYLMODocument, ZYLPrdPartDocumentObject);

// A product's scripting object.
class ZYLPrdProductObject : public ZYLBaseObject {
  ZYLDeclareClass;

 public:
  HRESULT get_PartNumber(BSTR* oPartNumber) {
    if (!oPartNumber) return E_INVALIDARG;
    *oPartNumber = nullptr;
    ZYLIProduct_var product(GetImpl(0));
    if (!product) return E_FAIL;
    return ConvertToBSTR(product->GetPartNumber(), oPartNumber);
  }
  HRESULT put_PartNumber(BSTR iPartNumber) {
    ZYLIProduct_var product(GetImpl(0));
    if (!product) return E_FAIL;
    ZYLUnicodeString number;
    BuildFromBSTR(iPartNumber, number);
    // The number lands on the reference product, so setting "R 10K" through instance U1.1 also
    // changes what U1.2 reads.
    return product->SetPartNumber(number);
  }
  HRESULT get_ReferenceProduct(ZYLMOProduct** oReference) {
    if (!oReference) return E_INVALIDARG;
    *oReference = nullptr;
    ZYLIProduct_var product(GetImpl(0));
    // GetReferenceProduct hands over a reference, which the handle adopts and drops on return;
    // ScriptOf takes a separate one for the caller. A root product is its own reference.
    ZYLIProduct_var reference(product ? product->GetReferenceProduct() : nullptr, ZYLAdopt);
    *oReference = ScriptOf<ZYLMOProduct>(reference.Get());
    return *oReference ? S_OK : E_FAIL;
  }
  HRESULT get_Products(ZYLMOProducts** oProducts) {
    if (!oProducts) return E_INVALIDARG;
    *oProducts = ScriptOf<ZYLMOProducts>(GetImpl(0));
    return *oProducts ? S_OK : E_FAIL;
  }
};
ZYLImplementClass(ZYLPrdProductObject, ZYLBaseObject, ZYLDataExtension, ZYLProductLateType, "ProductScripting");
ZYLBindScriptInterface(ZYLMOProduct, ZYLPrdProductObject);
// Both product classes extend the same late type; this binding makes the product object, not the
// collection, answer ZYLMOBase.
ZYLBindScriptInterface(ZYLMOBase, ZYLPrdProductObject);

// A product's children as a scripting collection.
class ZYLPrdProductsObject : public ZYLBaseCollection {
  ZYLDeclareClass;

 public:
  HRESULT get_Name(BSTR* oName) override {
    if (!oName) return E_INVALIDARG;
    return ConvertToBSTR(ZYLUnicodeString("Products"), oName);
  }
  HRESULT get_Parent(ZYLBaseDispatch** oParent) override {
    if (!oParent) return E_INVALIDARG;
    *oParent = ScriptOf<ZYLMOProduct>(GetImpl(0));
    return *oParent ? S_OK : E_FAIL;
  }
  HRESULT Item(const VARIANT& iIndex, ZYLMOProduct** oProduct) {
    if (!oProduct) return E_INVALIDARG;
    *oProduct = nullptr;
    const std::vector<ZYLSpecObject*> children = ChildProducts(GetImpl(0));
    ZYLListValZYLBaseUnknown_var listed;
    // Filled in the same order as children, so a position found in one list is valid in the other.
    for (ZYLSpecObject* child : children) listed.Append(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(child)));
    int32_t position = -1;
    const HRESULT found = GetSpecObjectByVariantIndex(listed, iIndex, position);
    // Anything but S_OK leaves here, before position, which starts at -1, could be used as an
    // index.
    if (found != S_OK) return found;
    *oProduct = ScriptOf<ZYLMOProduct>(children[static_cast<size_t>(position - 1)]);
    return *oProduct ? S_OK : E_FAIL;
  }
  HRESULT AddExternalComponent(ZYLMODocument* iDocument, ZYLMOProduct** oProduct) {
    if (!oProduct) return E_INVALIDARG;
    *oProduct = nullptr;
    // Goes from the scripting interface back to the real document; an implementation of another
    // type is refused like a null document.
    auto* document = iDocument ? dynamic_cast<ZYLDocument*>(iDocument->GetImpl(0)) : nullptr;
    if (!document) return E_INVALIDARG;
    // The result is adopted because the call hands over a reference; null means the component was
    // refused.
    ZYLIProduct_var child(ZYLPrdAddComponent(ZYLIProduct_var(GetImpl(0)), document), ZYLAdopt);
    if (!child) return E_FAIL;
    *oProduct = ScriptOf<ZYLMOProduct>(child.Get());
    return *oProduct ? S_OK : E_FAIL;
  }

 protected:
  std::vector<ZYLBaseUnknown*> Members() override {
    std::vector<ZYLBaseUnknown*> members;
    // Each entry found carries a reference from ScriptOf. A child without a scripting object stays
    // as null, which keeps the positions in step with ChildProducts.
    for (ZYLSpecObject* child : ChildProducts(GetImpl(0))) members.push_back(ScriptOf<ZYLMOProduct>(child));
    return members;
  }

};
ZYLImplementClass(ZYLPrdProductsObject, ZYLBaseCollection, ZYLDataExtension, ZYLProductLateType, "ProductScripting");
ZYLBindScriptInterface(ZYLMOProducts, ZYLPrdProductsObject);
