/*
 * Keeps only a checked catalog name and leaves each lookup to ZYLMsgCatalog and its cache, so
 * loading succeeds even when no file exists.
 */
#include "ZYLRscCatalog.h"

#include "ZYLMsgCatalog.h"

int ZYLRscCatalog::LoadRscCatalog(const char* iCatalogName) {
  _name = ZYLUnicodeString();
  if (!iCatalogName || !ZYLMsgCatalog::IsBareName(iCatalogName)) return 0;
  _name = ZYLUnicodeString(iCatalogName);
  return 1;
}

int ZYLRscCatalog::GetResource(const char* iKey, ZYLUnicodeString& oText) const {
  oText = ZYLUnicodeString();
  if (!IsLoaded() || !iKey) return 0;
  return ZYLMsgCatalog::FindMessage(_name.ConvertToChar(), iKey, &oText) ? 1 : 0;
}
