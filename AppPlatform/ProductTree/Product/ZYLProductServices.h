// The product structure of a product document and its notifications.
//
// PrdGiveDocRootObject (doc): the document's first root (ZYLIDocRoots);
// PrdGiveDocRootProduct (doc): that root as ZYLIProduct. Both give a new
// reference to the caller, null when the document has no root.
//
// ZYLPrdGetRootEventDispatcher (): the process-wide publisher of the
// product-structure notifications (made on first use, never destroyed):
// ZYLPrdProductAddedNotification when a product is added under another,
// ZYLPrdMultiImportNotif when several are imported at once; each is
// dispatched under its class name with the dispatcher as publisher.
//
// Making structures (ours, for the stand-in's callers and tests):
// ZYLPrdCreateRootProduct makes the root product of a document that has a
// feature root container and none yet (the startup "ASMPRODUCT" is made in
// that container on first use); ZYLPrdAddProduct adds a new product named
// iName under iFather and sends the product-added notification;
// ZYLPrdImportProducts adds several and sends one multi-import
// notification. Each answers the new product(s) (the caller's references),
// null or empty on a document without root container or a father that is
// no product.
//
// ZYLPrdAddComponent adds under iFather a new instance of iDocument's root
// product (another document's: its reference), named after the
// reference's part number and its rank among the father's instances of it
// ("<part number>.<n>", n moved past a name a child has already), and sends the product-added notification; null
// when the father is no product or the document has no root product (or
// is the father's own). ZYLPrdGiveRootProductOfDocument: the product
// feature container and root product of a document that has none yet (a
// part document's), made in an applicative feature container of its own
// ("ZYLPrdProductCont", in the document's compound container); the
// existing root product otherwise, the first product without father of
// such a container read back (given to the document's roots again); null
// without document or compound container.
#ifndef ZYLProductServices_h
#define ZYLProductServices_h

#include "ZYLEventSubscriber.h"
#include "ZYLIProduct.h"
#include "ZYLNotification.h"

#include <vector>

class ZYLDocument;

// The late type of products and the type of their documents.
inline constexpr const char* ZYLProductLateType = "ASMPRODUCT";
inline constexpr const char* ZYLProductDocumentType = "ZYLProduct";
// The name of a product's shape representation.
inline constexpr const char* ZYLPrdDefaultShapeRep = "Default";

ZYLBaseUnknown* PrdGiveDocRootObject(ZYLDocument* iDocument);
ZYLIProduct* PrdGiveDocRootProduct(ZYLDocument* iDocument);
ZYLEventSubscriber* ZYLPrdGetRootEventDispatcher();

// A product was created below another (a product-structure creation).
class ZYLPrdProductAddedNotification : public ZYLNotification {
  ZYLDeclareClass;

 public:
  ZYLPrdProductAddedNotification(const ZYLBaseUnknown_var& iModified, const ZYLBaseUnknown_var& iCreated)
      : ZYLNotification(0), _modified(iModified), _created(iCreated) {}
  // The father that received the product, and the new product.
  ZYLBaseUnknown* GetModifiedProduct() const { return _modified.Get(); }
  ZYLBaseUnknown* GetCreatedObject() const { return _created.Get(); }

 private:
  ZYLBaseUnknown_var _modified;
  ZYLBaseUnknown_var _created;
};

// Several products imported at once below a father.
class ZYLPrdMultiImportNotif : public ZYLNotification {
  ZYLDeclareClass;

 public:
  explicit ZYLPrdMultiImportNotif(ZYLListValZYLBaseUnknown_var iChildren)
      : ZYLNotification(0), _children(std::move(iChildren)) {}
  // The new children, 1-based.
  const ZYLListValZYLBaseUnknown_var& GetNewChildren() const { return _children; }

 private:
  ZYLListValZYLBaseUnknown_var _children;
};

ZYLIProduct* ZYLPrdCreateRootProduct(ZYLDocument* iDocument, const char* iName);
ZYLIProduct* ZYLPrdAddProduct(const ZYLIProduct_var& iFather, const char* iName);
ZYLIProduct* ZYLPrdAddComponent(const ZYLIProduct_var& iFather, ZYLDocument* iDocument);
ZYLIProduct* ZYLPrdGiveRootProductOfDocument(ZYLDocument* iDocument, const char* iName);
std::vector<ZYLIProduct_var> ZYLPrdImportProducts(const ZYLIProduct_var& iFather,
                                                  const std::vector<const char*>& iNames);

#endif
