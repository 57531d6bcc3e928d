// ZYLIExtensionFactory for every feature container (code extension of the
// late type "ZYLFeatCont"): makes extension types, startups of the
// container whose name and type are the extension's name and whose
// supertype is the catalog's "FeatExt" (or another extension type), and
// declares attributes on them.
//
// CreateExtension opens the extension catalog "VuzuzeDadarOrurivi.feat"
// through the container's catalog manager (found along "ZYLGraphicPath";
// when it cannot be loaded a warning is traced and the base type must then
// be found elsewhere). An extension type is found by name: the startup of
// that type for the container (its own, then mirrors and catalogs).
//
// Statuses: S_OK, or E_FAIL (a name in use, a base type that is not found,
// an unknown extension type, an attribute that cannot be declared); with
// an out argument, CreateExtension answers the new startup's query for
// ZYLIExtension. Traces on "SpecExt".
// Lifetime: no data.
#ifndef ZYLSpecExtFactory_h
#define ZYLSpecExtFactory_h

#include "ZYLIFeatExtensions.h"

class ZYLFeatContainer;
class ZYLSpecObject;

class ZYLSpecExtFactory : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLSpecExtFactory();
  ~ZYLSpecExtFactory() override;

  // iBaseTypeName null or empty: "FeatExt".
  virtual HRESULT CreateExtension(const char* iExtensionName, const char* iBaseTypeName, ZYLIExtension** oExtension);
  // A list attribute (iListKind must be tk_list) of element kind iElementKind.
  virtual HRESULT AddAttributeOnExt(const char* iExtensionName, const ZYLUnicodeString* iName, int iListKind,
                                    int iElementKind);
  // An attribute of kind iKind, quality sp_NEUTRAL.
  virtual HRESULT AddAttributeOnExt(const char* iExtensionName, const ZYLUnicodeString* iName, int iKind);

 private:
  ZYLFeatContainer* Features() const;
  // The extension type of that name for the container (not counted), or
  // null (a startup without implementation traced).
  ZYLSpecObject* FindExtension(const char* iName) const;
};

#endif
