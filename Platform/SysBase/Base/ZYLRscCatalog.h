// Resource catalogs: icon names and other resource texts of a framework,
// by key. A resource catalog "Name" is kept in the same files and format as
// the message catalog of that name (ZYLMsgCatalog: "Name.ZYLMsg" in the
// folders of ZYLMsgCatalogPath), its texts taken as they stand (no
// parameters).
//
// Failures: a name that is no bare name loads nothing (0); a missing catalog
// or key answers 0 and an empty text; nothing throws.
#ifndef ZYLRscCatalog_h
#define ZYLRscCatalog_h

#include "ZYLUnicodeString.h"

class ZYLRscCatalog {
 public:
  ZYLRscCatalog() = default;
  // 1 when the name is a catalog name (it is then the one read), else 0;
  // the file is looked for at the first GetResource.
  int LoadRscCatalog(const char* iCatalogName);
  int IsLoaded() const { return _name.IsEmpty() ? 0 : 1; }
  // 1 and the text of the key in the loaded catalog, else 0 and empty.
  int GetResource(const char* iKey, ZYLUnicodeString& oText) const;

 private:
  ZYLUnicodeString _name;
};

#endif
