// The product feature's extension: features of late type "ASMPRODUCT"
// answer ZYLIProduct, ZYLIProductContext and ZYLIProductInSession through
// it (see ZYLIProduct.h). The children are the components of the
// feature's attribute "Children"; the extension keeps only an index of
// their names for numbering new instances (NextInstanceName).
//
// Lifetime: one per product feature, made by the dictionary, gone with it.
#ifndef ZYLProduct_h
#define ZYLProduct_h

#include "ZYLIMovable.h"
#include "ZYLIProduct.h"
#include "ZYLIVisu.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecObjectExt.h"

#include <memory>
#include <string>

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
  virtual ZYLIProduct* GetReferenceProduct();
  virtual ZYLUnicodeString GetPartNumber();
  virtual HRESULT SetPartNumber(const ZYLUnicodeString& iPartNumber);
  virtual HRESULT GetShapeRep(ZYLBaseUnknown_var& oRepresentation, const ZYLUnicodeString& iName, int iFlag);

  virtual HRESULT GetContextStatus(int iMode, int iFlag);
  virtual HRESULT RefreshContext();

  virtual HRESULT LoadRepresentation(int iMode, int iLoad, int iFlags);
  virtual HRESULT ImportRepresentation(const char* iName, int iLoad, int iMode, int* ioStatus, int iFlags);
  virtual HRESULT ActivateRepresentation(int iMode, int iLoad, int iFlags);

  // ZYLIMovable: the product's placement in its father (the identity until
  // set). GetPosition with an empty reference answers it, with a reference
  // the placement relative to the reference's absolute one; SetPosition
  // places the product so (its placement in its father is then
  // inverse(father's absolute) x reference's absolute x given). The
  // absolute placement composes the fathers' placements down to this one
  // (father's absolute x own), so a turned and moved father carries its
  // children; SetAbsPosition keeps that composition. The context and mode
  // play no part; the reset acts as SetPosition.
  virtual ZYLMathTransformation GetPosition(const ZYLIMovable_var& iReference, ZYLBaseUnknown_var* oContext,
                                            int iMode);
  virtual HRESULT GetAbsPosition(ZYLMathTransformation& oPosition);
  virtual HRESULT SetPosition(const ZYLMathTransformation& iPosition, const ZYLIMovable_var& iReference,
                              ZYLBaseUnknown_var* oContext, int iMode);
  virtual HRESULT SetAbsPosition(const ZYLMathTransformation& iPosition);
  virtual HRESULT ResetPosition(const ZYLMathTransformation& iPosition, const ZYLIMovable_var& iReference,
                                ZYLBaseUnknown_var* oContext, int iMode);

  // The attributes that hold a product's children and its placement (12
  // reals: the matrix row by row, then the translation).
  static constexpr const char* ChildrenAttribute = "Children";
  static constexpr const char* PositionAttribute = "Position";
  // An instance's reference product (external) and a reference's part
  // number.
  static constexpr const char* ReferenceAttribute = "Reference";
  static constexpr const char* PartNumberAttribute = "PartNumber";
  // The product a product feature stands for: its reference when it is an
  // instance, else itself (null for null).
  static ZYLSpecObject* ReferenceOf(ZYLSpecObject* iProduct);
  // The absolute placement of a product feature: its fathers' placements
  // composed down to its own.
  static ZYLMathTransformation AbsolutePositionOf(const ZYLSpecObject* iProduct);

  // The child features of a product feature, in order (every component of
  // "Children", products or not), read in one pass; empty for null or a
  // feature without the attribute. For walks that touch each product once.
  static ZYLListPtrZYLSpecObject ChildFeatures(ZYLSpecObject* iProduct);
  // The same into oChildren, emptied first: a caller that keeps the list
  // from one walk to the next reuses its room.
  static void ChildFeatures(ZYLSpecObject* iProduct, ZYLListPtrZYLSpecObject& oChildren);
  // The placement of a product feature (GetPosition and SetPosition of its
  // extension, which read and write only this): a walk over thousands of
  // products reads and writes placements from their features without
  // asking each for its extension. The identity for null or a feature
  // without a placement of 12 reals; E_FAIL for a feature without the
  // attribute.
  static ZYLMathTransformation PositionOf(const ZYLSpecObject* iProduct);
  static HRESULT SetPositionOf(ZYLSpecObject* iProduct, const ZYLMathTransformation& iPosition);
  // The key of a product feature's placement, or null.
  static ZYLSpecAttribute* PositionKeyOf(const ZYLSpecObject* iProduct);
  // The product extension that a forwarder of one of its interfaces (a
  // ZYLIProduct or ZYLIMovable handle) serves, or null for anything else.
  // ZYLIMovable of a product is this extension's own, so a walk over
  // thousands of products reads and writes their placements through it
  // without asking each product for a forwarder it makes and drops again.
  static ZYLProduct* Of(ZYLBaseUnknown* iHandle);

  // The name of a new instance of iReferenced (a product feature) among
  // this product's children: "<iNumber>.<n>", n one past the children that
  // are instances of iReferenced, then past any child that has that name
  // already. The children are read once into an index kept here: those
  // added since are read at the next call (a new instance is named by its
  // caller after it is added); a list that lost or changed the children the
  // index saw, and a change of name of one of them (see
  // ZYLSpecNameWatch.h), make it read them all again. An instance's
  // reference is the one it was given when it was made.
  std::string NextInstanceName(ZYLSpecObject* iReferenced, const std::string& iNumber);

 private:
  struct InstanceNames;
  std::unique_ptr<InstanceNames> _instanceNames;
};

// The 3D view of a product (ZYLI3DGeoVisu of "ASMPRODUCT"): a bag owned by
// the product holding the bags of its child products, depth first.
class ZYLAsmPart3DView : public ZYLExtIVisu {
  ZYLDeclareClass;

 public:
  ZYLAsmPart3DView();
  ~ZYLAsmPart3DView() override;
  ZYLRep* BuildRep() override;
  // A new rep of the product (count 1 for the caller); null for an object
  // that is no product. The flag is the platform's (kept out here).
  static ZYLRep* BuildProductRep(ZYLBaseUnknown* iProduct, int iFlag);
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
