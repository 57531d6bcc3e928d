// Services of feature extensions: the extension catalog and its names, the
// walks over the extensions an applicative container holds, and the tests
// that tell extension features from other objects.
//
// The extension catalog "VuzuzeDadarOrurivi.feat" is a feature document
// found along "ZYLGraphicPath" (the build generates it); its startup
// "FeatExt" is the base extension type, with the external attribute
// "_ExtensionOf" through which an extension feature points at the feature
// it extends.
//
// Statuses: E_UNEXPECTED for missing arguments (checked before any lookup),
// E_FAIL when the document has no compound container or no applicative
// container of that name (each traced on "SpecExt"), S_OK otherwise.
#ifndef ZYLSpecExtensionServices_h
#define ZYLSpecExtensionServices_h

#include "ZYLBaseUnknown.h"
#include "ZYLUnicodeString.h"

class ZYLDocument;
class ZYLISpecAttrKey;
class ZYLISpecObject;
class ZYLSpecObject;
class ZYLTrace;

// The catalog document of the base extension type, its startup and the
// attribute that points at the extended feature.
inline constexpr const char* ZYLExtensionCatalogName = "VuzuzeDadarOrurivi.feat";
inline constexpr const char* ZYLFeatExtType = "FeatExt";
inline constexpr const char* ZYLExtensionOfAttribute = "_ExtensionOf";

// The channel "SpecExt".
ZYLTrace& ZYLSpecExtTrace();

// Keys of the catalog's attributes.
class ZYLKeySetVuzuzeDadarOrurivi {
 public:
  // The key of "_ExtensionOf" that the extension feature iAccess uses (the
  // one its extension type inherits from "FeatExt"), as a new reference in
  // oKey: S_OK; E_FAIL when the feature has none. Not kept between calls:
  // the catalog that declares it may be closed meanwhile.
  static HRESULT GetKeyFeatExt_ExtensionOf(ZYLISpecObject* iAccess, ZYLISpecAttrKey*& oKey);
};

// The extensions held by the applicative container named iContainerName of
// the document (or by the container itself): activation asks each of them
// for its base object; deactivation cuts each one's "_ExtensionOf" (the
// extension features stay).
HRESULT ZYLActivateExtensions(ZYLDocument* iDocument, const char* iContainerName);
HRESULT ZYLActivateExtensions(ZYLBaseUnknown* iContainer);
HRESULT ZYLDeactivateExtensions(ZYLDocument* iDocument, const char* iContainerName);
HRESULT ZYLDeactivateExtensions(ZYLBaseUnknown* iContainer);

// 1 when the object's implementation is of a kind of "FeatExt" (an
// extension feature); 0 otherwise and for null.
int IsAFeatExtension(ZYLBaseUnknown* iObject);
// Always 0.
int IsFeatExtensionOf(ZYLBaseUnknown* iObject, ZYLBaseUnknown* iFeature);

#endif
