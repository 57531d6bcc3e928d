// Internal to SysBase: text operations shared by the string classes.
#ifndef ZYLTextHelpers_h
#define ZYLTextHelpers_h

#include <string>

// ASCII case folding (other bytes unchanged).
void ZYLTextLower(std::string& ioText);
void ZYLTextUpper(std::string& ioText);
// 0 different, 1 identical, 2 equal but for ASCII case.
int ZYLTextCompare(const std::string& a, const std::string& b);
// Byte position of iSub from iStart (mode 1 first, mode 2 last at or after
// iStart), -1 when absent or for an empty iSub.
int ZYLTextSearch(const std::string& iText, const std::string& iSub, int iStart, int iMode);
// Numbers in the C locale.
std::string ZYLTextFromNum(int iValue);
std::string ZYLTextFromNum(double iValue);
int ZYLTextToNum(const std::string& iText, int* oValue);
int ZYLTextToNum(const std::string& iText, double* oValue);

#endif
