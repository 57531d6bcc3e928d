// Names, files and types of documents.
#ifndef ZYLDocPathServices_h
#define ZYLDocPathServices_h

#include "ZYLTypes.h"
#include "ZYLUnicodeString.h"

#include <cstdint>

// The part of a storage name before its first "|" (the whole name when it
// has none or begins with one).
ZYLUnicodeString GetFileName(const ZYLUnicodeString& iStorageName);
// The text after the last "."; empty when the name has none.
ZYLUnicodeString GetFileExtensionName(const ZYLUnicodeString& iName);
// S_OK for the catalog types "feat" and "ZYLfct", S_FALSE for any other
// type, E_FAIL for null.
HRESULT IsCatalogType(const char* iType);
// 1 when the file of the storage name exists and cannot be written.
uint8_t GetDocAccessMode(const ZYLUnicodeString& iStorageName);
// 0 when equal once lower-cased, -1 when the first is less, 1 otherwise.
int CompareUnicodeStrings(const ZYLUnicodeString& iFirst, const ZYLUnicodeString& iSecond);

#endif
