// The catalogs of a feature container (data extension of the late type
// "ZYLFeatCont", answering ZYLICatalogManager), and the identifier services
// the container runs on copy.
//
// The list of catalogs lives in the container as data: the startup
// "catalogManager" (type "ZYLCatalogManager"), made on the first
// OpenCatalog, whose attribute "catalogLinks" (list of external values)
// holds one link per catalog in first-opening order; each link's stored
// name is the catalog document's linkable name (file name and document
// type, the text after the last "."). Two names designate the same catalog
// when their linkable names have the same bytes.
//
// Identifiers: RegenerateAndPublishUuids gives every full feature of the
// container a new identifier and records (old, new) in the table, stopping
// at the table's first E_FAIL; ChangeLinks rewrites the identifier part (17
// bytes: a lead byte and the identifier) of the feature links of the
// session and of the container's external values, names that do not split
// being left alone, and answers S_OK.
//
// Traces: "SpecLinks" and "SpecError" as listed with each operation.
// Lifetime: the extension keeps only the identifiers it published; it finds
// the container's data each time.
#ifndef ZYLFeatContExt_h
#define ZYLFeatContExt_h

#include "ZYLICatalogManager.h"
#include "ZYLSequence.h"
#include "ZYLUuid.h"

#include <memory>
#include <vector>

class ZYLFeatContainer;
class ZYLIUuidTable;
class ZYLSpecObject;
class ZYLSpecAttribute;

class ZYLFeatContExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLFeatContExt();
  ~ZYLFeatContExt() override;

  virtual ZYLBaseUnknown* OpenCatalog(const ZYLUnicodeString& iCatalogName, const char* iInterfaceName);
  virtual ZYLListValZYLUnicodeString* ListCatalog();
  virtual unsigned char IsAccessed(const ZYLUnicodeString& iCatalogName);
  // A document of that storage name is loaded (a name without "\" is first
  // completed along "ZYLGraphicPath").
  virtual unsigned char IsLoaded(const ZYLUnicodeString& iCatalogName);
  // The startup of that type in the first linked catalog that has one (not
  // counted), or null.
  ZYLSpecObject* FindInCatalog(const ZYLUnicodeString& iType);
  // The first compact feature of that name without reference in the
  // catalogs, or null.
  ZYLSpecObject* FindEarlyInCatalog(const ZYLUnicodeString& iName);
  static _SEQUENCE_octet GetLinkableName(const ZYLUnicodeString& iCatalogName);

  // The container's identifier services (its ZYLIUUIDManager hands over to
  // these). The identifiers given to the table stay alive with the
  // extension.
  HRESULT RegenerateAndPublishUuids(ZYLIUuidTable* iTable);
  HRESULT ChangeLinks(ZYLIUuidTable* iTable);
  // The extension of the container (null when it answers none).
  static ZYLFeatContExt* Of(ZYLFeatContainer* iContainer);

 private:
  ZYLFeatContainer* Features() const;
  // The feature plug of the catalog linked at iPosition (1-based), resolved.
  ZYLFeatContainer* CatalogAt(ZYLSpecObject* iManager, int iPosition);
  // The catalog manager and its "catalogLinks" key; false (traced on
  // "SpecError") when the manager exists without the key.
  bool Manager(ZYLSpecObject*& oManager, ZYLSpecAttribute*& oLinks);

  std::vector<std::unique_ptr<ZYLUuid>> _published;
};

class ZYLISpecAttrKey;

// Keys of startup attributes kept alive by the catalog ("<catalog
// name>.feat") that defines the startup, for static key caches: the
// catalog's container keeps the key in iKey (a cell of such a cache, see
// ZYLFeatContainer::PlugKeys) and releases it when it goes. iFeature is any
// interface of a feature. Nothing happens without a key cell or container.
// ZYLSpecGetCatalogKey fills *iKey with the key of the attribute of the
// feature's startup (searched in the catalog when the startup was not read
// from it); found outside any catalog the key is the caller's (counted).
// True when the catalog keeps the key in *iKey (so empties it when it goes).
bool ZYLSpecGetCatalogKey(ZYLBaseUnknown* iFeature, const char* iCatalogName, const char* iAttributeName,
                          ZYLISpecAttrKey** iKey);
// The key of a static key cache's slot: *ioSlot when filled, else the
// key ZYLSpecGetCatalogKey finds (kept in the slot by the catalog). A key
// found outside the catalog is answered for this call only (not counted,
// its startup holds it) and the slot stays empty: no one would empty it.
ZYLISpecAttrKey* ZYLSpecLookupCatalogKey(ZYLBaseUnknown* iFeature, const char* iCatalogName,
                                         const char* iAttributeName, ZYLISpecAttrKey** ioSlot);
// Has the catalog keep the key already in *iKey.
void ZYLSpecAddCatalogKey(ZYLBaseUnknown* iFeature, const char* iCatalogName, ZYLISpecAttrKey** iKey);

#endif
