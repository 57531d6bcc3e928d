// The catalogs a feature container uses: other documents whose root
// container holds startups. Declared here so that this library reaches the
// catalogs of the feature containers it creates (a new feature container
// opens the literals' catalog); the feature modeler binds it on its
// container extension when it loads. A container without that binding does
// not answer it.
#ifndef ZYLICatalogManager_h
#define ZYLICatalogManager_h

#include "ZYLDictionary.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

class ZYLICatalogManager : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICatalogManager);

 public:
  // The catalog's root container as the named interface (a new reference),
  // linked to the container on first opening; null when it does not bind.
  virtual ZYLBaseUnknown* OpenCatalog(const ZYLUnicodeString& iCatalogName, const char* iInterfaceName) = 0;
  // The file names of the linked catalogs in link order (a new list).
  virtual ZYLListValZYLUnicodeString* ListCatalog() = 0;
  virtual unsigned char IsAccessed(const ZYLUnicodeString& iCatalogName) = 0;
  virtual unsigned char IsLoaded(const ZYLUnicodeString& iCatalogName) = 0;
};
ZYLDeclareHandler(ZYLICatalogManager);

template <class T>
class TIEZYLICatalogManager : public ZYLTie<ZYLICatalogManager, T> {
 public:
  using ZYLTie<ZYLICatalogManager, T>::ZYLTie;
  ZYLBaseUnknown* OpenCatalog(const ZYLUnicodeString& c, const char* i) override {
    return this->Target()->OpenCatalog(c, i);
  }
  ZYLListValZYLUnicodeString* ListCatalog() override { return this->Target()->ListCatalog(); }
  unsigned char IsAccessed(const ZYLUnicodeString& c) override { return this->Target()->IsAccessed(c); }
  unsigned char IsLoaded(const ZYLUnicodeString& c) override { return this->Target()->IsLoaded(c); }
};

#endif
