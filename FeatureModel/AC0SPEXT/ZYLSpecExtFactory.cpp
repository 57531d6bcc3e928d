/*
 * Makes new extension types in a feature container and declares attributes on them. Both jobs go
 * through FindExtension, which looks a startup up by its type: CreateExtension uses it to refuse a
 * name already in use and to find the base type, the attribute methods to find the type they
 * change. No state is kept between calls, so an extension type must have been created before
 * attributes can be added to it.
 */
#include "ZYLSpecExtFactory.h"

#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLICatalogManager.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecExtensionServices.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLSpecTraces.h"

ZYLImplementClass(ZYLSpecExtFactory, ZYLBaseUnknown, ZYLCodeExtension, "ZYLFeatCont", "VuzuzeDadarOrurivi");
ZYLDefineInterface(ZYLIExtensionFactory,
                   {0x0a15f0e1, 0x0017, 0x4c17, {0x8f, 0x17, 0x00, 0x00, 0x00, 0x00, 0x17, 0x03}});
ZYLBindInterface(ZYLIExtensionFactory, ZYLSpecExtFactory);

namespace {
constexpr const char* kAddAttribute =
    "ZYLSpecExtFactory::AddAttributeOnExt(char * extensionName , const ZYLUnicodeString*  name , ZYLAttrKind  type )";
constexpr const char* kAddListAttribute =
    "ZYLSpecExtFactory::AddAttributeOnExt(char * extensionName , const ZYLUnicodeString*  name , ZYLAttrKind  "
    "type_list , ZYLAttrKind  type)";

// Declares the attribute; false when the extension type refuses it.
template <class Declare>
bool DeclareOn(ZYLSpecObject* iExtension, Declare iDeclare) {
  // A null extension gives false before the declaration is tried, so callers pass the result of
  // FindExtension unchecked. A null attribute and a ZYLErrorException also end as false.
  try {
    return iExtension && iDeclare(iExtension) != nullptr;
  } catch (ZYLErrorException&) {
    return false;
  }
}
}  // namespace

ZYLSpecExtFactory::ZYLSpecExtFactory() { ZYLSpecExtTrace().TraPut(1, "ZYLSpecExtFactory - Constructor"); }
ZYLSpecExtFactory::~ZYLSpecExtFactory() = default;

ZYLFeatContainer* ZYLSpecExtFactory::Features() const { return ZYLSpecFeatContainerOf(GetImpl(0)); }

ZYLSpecObject* ZYLSpecExtFactory::FindExtension(const char* iName) const {
  ZYLFeatContainer* features = Features();
  if (!features || !iName || !*iName) return nullptr;
  // The name goes in as the type, with an empty startup name. The handler adopts the reference of
  // the lookup and releases it on return, so callers get a borrowed pointer and must not release
  // it.
  ZYLISpecObject_var startup(FindStartUp("ZYLISpecObject", ZYLUnicodeString(), ZYLUnicodeString(iName), features),
                             ZYLAdopt);
  if (!startup) return nullptr;
  ZYLSpecObject* found = startup->GetSpecObject();
  if (!found) ZYLSpecExtTrace().TraPrint(1, "Error : No extension SU retreived for : %s !\n", iName);
  return found;
}

HRESULT ZYLSpecExtFactory::CreateExtension(const char* iExtensionName, const char* iBaseTypeName,
                                           ZYLIExtension** oExtension) {
  ZYLTrace& trace = ZYLSpecExtTrace();
  trace.TraPut(1, "Entering ZYLSpecExtFactory::CreateExtension");
  if (oExtension) *oExtension = nullptr;
  HRESULT result = E_FAIL;
  ZYLFeatContainer* features = Features();
  // A name that FindExtension already resolves is refused here, so an extension type is not made
  // twice under one name.
  if (features && iExtensionName && *iExtensionName && !FindExtension(iExtensionName)) {
    ZYLICatalogManager_var catalogs(features->GetImpl(0));
    // Opened before the base type is looked up, because that lookup may have to find it in this
    // catalog. The handler holds the catalog until the new startup is made and queried.
    ZYLBaseUnknown_var catalog(
        catalogs ? catalogs->OpenCatalog(ZYLUnicodeString(ZYLExtensionCatalogName), "ZYLIContainer") : nullptr,
        ZYLAdopt);
    if (!catalog) trace.TraPut(1, "Warning : OSM catalog could not be loaded !\n");
    const char* baseName = iBaseTypeName && *iBaseTypeName ? iBaseTypeName : ZYLFeatExtType;
    ZYLSpecObject* base = FindExtension(baseName);
    ZYLSpecObject* made = nullptr;
    if (base) {
      // A refused creation may throw or give null; both leave made null and the result at E_FAIL.
      try {
        made = ZYLSpecObject::CreateStartUp(ZYLUnicodeString(iExtensionName), ZYLUnicodeString(iExtensionName),
                                            features, base);
      } catch (ZYLErrorException&) {
        made = nullptr;
      }
    }
    if (made) {
      result = S_OK;
      if (oExtension) {
        void* out = nullptr;
        // From here the status is that of the query: the startup exists even when the query fails,
        // and the caller then gets no interface.
        result = made->QueryInterface(IID_ZYLIExtension, &out);
        *oExtension = static_cast<ZYLIExtension*>(out);
      }
    }
  }
  trace.TraPrint(1, "ZYLSpecExtFactory::CreateExtension <%s> rc=%s\n", iExtensionName ? iExtensionName : "",
                 Hresult2String(result).ConvertToChar());
  return result;
}

HRESULT ZYLSpecExtFactory::AddAttributeOnExt(const char* iExtensionName, const ZYLUnicodeString* iName, int iKind) {
  ZYLTrace& trace = ZYLSpecExtTrace();
  trace.TraPrint(1, "Entering %s", kAddAttribute);
  if (!iName) return E_FAIL;
  if (!DeclareOn(FindExtension(iExtensionName),
                 [&](ZYLSpecObject* e) { return e->AddAttribute(*iName, iKind, tk_list, ZYLUnicodeString(), sp_NEUTRAL); }))
    return E_FAIL;
  // Reached on success only: an "Entering" trace without its "Exiting" marks a refused call.
  trace.TraPrint(1, "Exiting %s", kAddAttribute);
  return S_OK;
}

HRESULT ZYLSpecExtFactory::AddAttributeOnExt(const char* iExtensionName, const ZYLUnicodeString* iName,
                                             int iListKind, int iElementKind) {
  ZYLTrace& trace = ZYLSpecExtTrace();
  trace.TraPrint(1, "Entering %s", kAddListAttribute);
  // The list kind is only checked, then tk_list itself is passed on; any other value is refused
  // before the extension type is looked up.
  if (!iName || iListKind != tk_list) return E_FAIL;
  if (!DeclareOn(FindExtension(iExtensionName), [&](ZYLSpecObject* e) {
        return e->AddAttribute(*iName, tk_list, iElementKind, ZYLUnicodeString(), sp_NEUTRAL);
      }))
    return E_FAIL;
  trace.TraPrint(1, "Exiting %s", kAddListAttribute);
  return S_OK;
}
