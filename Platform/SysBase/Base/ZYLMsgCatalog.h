// Message catalogs. A catalog "Name" is the text file "Name.ZYLMsg", looked
// for in the folders listed by the environment variable ZYLMsgCatalogPath
// (separated by ':' or ';'), first found wins. Each line holds
//     Key = "text";
// where the text may use C escapes (\n, \t, \", \\) and /p1../pN for the
// message parameters; lines starting with "//" or "#" are comments. Catalog
// names must be bare names (no "/", "\" nor ".."). Loaded catalogs are kept
// until ZYLMsgCatalog::ResetCatalogs.
#ifndef ZYLMsgCatalog_h
#define ZYLMsgCatalog_h

#include "ZYLUnicodeString.h"

class ZYLMsgCatalog {
 public:
  ZYLMsgCatalog() = default;
  // Loads the catalog; raises a ZYLResourceError when the name is not bare
  // or no file of that name is found.
  void LoadMsgCatalog(const char* iCatalogName);
  int IsLoaded() const { return _name.IsEmpty() ? 0 : 1; }
  // The message of the key in the loaded catalog with its parameters; the
  // default text (with the same parameters) when the key is not there.
  ZYLUnicodeString BuildMessage(const char* iKey, const ZYLUnicodeString* iParams, int iCount,
                                const ZYLUnicodeString& iDefault) const;
  // Same on the named catalog; a missing catalog gives the default text.
  static ZYLUnicodeString BuildMessage(const char* iCatalogName, const char* iKey, const ZYLUnicodeString* iParams,
                                       int iCount, const ZYLUnicodeString& iDefault);
  // 1 when the named catalog has the key (and then its raw text in oText).
  static int FindMessage(const char* iCatalogName, const char* iKey, ZYLUnicodeString* oText);
  // Replaces /p1../pN in iTemplate by the parameters (absent ones by "").
  static ZYLUnicodeString Substitute(const ZYLUnicodeString& iTemplate, const ZYLUnicodeString* iParams, int iCount);
  // 1 when the name is bare (non-empty, no separator, no "..").
  static int IsBareName(const char* iName);
  // Test fixtures and environment changes: forget the loaded catalogs.
  static void ResetCatalogs();

 private:
  ZYLUnicodeString _name;
};

#endif
