// Internal to SysBase: small text-file helpers shared by catalogs and
// settings.
#ifndef ZYLTextFile_h
#define ZYLTextFile_h

#include <string>
#include <vector>

// Reads a whole file of at most iMaxBytes; 0 on success, -1 otherwise.
int ZYLReadTextFile(const std::string& iPath, size_t iMaxBytes, std::string* oContent);
// Writes the file beside its place and renames it over; 0 on success, -1
// otherwise (the old file is kept).
int ZYLWriteTextFileAtomic(const std::string& iPath, const std::string& iContent);
std::string ZYLTrim(const std::string& iText);
// Splits at any of the separator characters, dropping empty parts.
std::vector<std::string> ZYLSplitList(const char* iText, const char* iSeparators);
// Quotes with C escapes, and back ("..." possibly followed by ';').
std::string ZYLEscapeQuoted(const std::string& iText);
bool ZYLUnescapeQuoted(const std::string& iQuoted, std::string* oText);

#endif
