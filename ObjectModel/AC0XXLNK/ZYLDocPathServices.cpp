#include "ZYLDocPathServices.h"

#include "ZYLFileServices.h"

#include <cstring>

ZYLUnicodeString GetFileName(const ZYLUnicodeString& iStorageName) {
  const std::string& text = iStorageName.Std();
  size_t bar = text.find('|');
  if (bar == std::string::npos || bar == 0) return iStorageName;
  return ZYLUnicodeString(text.substr(0, bar).c_str());
}

ZYLUnicodeString GetFileExtensionName(const ZYLUnicodeString& iName) {
  const std::string& text = iName.Std();
  size_t dot = text.rfind('.');
  if (dot == std::string::npos) return ZYLUnicodeString();
  return ZYLUnicodeString(text.substr(dot + 1).c_str());
}

HRESULT IsCatalogType(const char* iType) {
  if (!iType) return E_FAIL;
  return (std::strcmp(iType, "feat") == 0 || std::strcmp(iType, "ZYLfct") == 0) ? S_OK : S_FALSE;
}

uint8_t GetDocAccessMode(const ZYLUnicodeString& iStorageName) {
  ZYLUnicodeString file = GetFileName(iStorageName);
  ZYLFileInfo info;
  if (ZYLGetFileInfo(file.ConvertToChar(), &info) != 0) return 0;
  return ZYLFileAccess(file.ConvertToChar(), 2) == -1 ? 1 : 0;
}

int CompareUnicodeStrings(const ZYLUnicodeString& iFirst, const ZYLUnicodeString& iSecond) {
  ZYLUnicodeString a = iFirst, b = iSecond;
  a.ToLower();
  b.ToLower();
  if (a == b) return 0;
  return a < b ? -1 : 1;
}
