// Unicode text of the platform, kept in UTF-8. Lengths and positions count
// characters (code points); 8-bit conversions are UTF-8.
#ifndef ZYLUnicodeString_h
#define ZYLUnicodeString_h

#include "ZYLLists.h"

#include <cstdint>
#include <string>

inline constexpr int ZYLStripLeading = 1;
inline constexpr int ZYLStripTrailing = 2;
inline constexpr int ZYLStripBoth = 3;

class ZYLUnicodeString {
 public:
  ZYLUnicodeString() = default;
  // From UTF-8 (ASCII included); invalid sequences become U+FFFD.
  ZYLUnicodeString(const char* iText);
  ZYLUnicodeString(const char* iText, int iLengthInBytes);
  // From UTF-16 (iLength units, or up to a 0 unit when iLength is negative).
  ZYLUnicodeString(const char16_t* iText, int iLength = -1);

  // The 8-bit (UTF-8) text; valid while the string is unchanged.
  const char* ConvertToChar() const { return _text.c_str(); }
  const char* CastToCharPtr() const { return _text.c_str(); }
  // Copies the 8-bit text into a caller buffer when it fits (with its 0);
  // returns 0, or -1 when it does not fit (the buffer is then left empty).
  int ConvertToChar(char* oBuffer, int iSize) const;
  // UTF-16 form.
  std::u16string ConvertToUTF16() const;
  void BuildFromUTF16(const char16_t* iText, int iLength = -1);

  int GetLengthInChar() const;
  int GetLengthInByte() const { return static_cast<int>(_text.size()); }
  bool IsEmpty() const { return _text.empty(); }

  // 0 different, 1 identical, 2 equal but for case.
  int Compare(const ZYLUnicodeString& iOther) const;
  // Character position of iSub from iStart, -1 when absent. Mode 1 finds the
  // first occurrence, mode 2 the last one at or after iStart.
  int SearchSubString(const ZYLUnicodeString& iSub, int iStart = 0, int iMode = 1) const;
  // iLength characters from the character position iStart (clipped).
  ZYLUnicodeString SubString(int iStart, int iLength) const;
  ZYLUnicodeString& Append(const ZYLUnicodeString& iOther);
  void ToLower();
  void ToUpper();
  // The text without its blanks (spaces and tabs): ZYLStripLeading (1) at the
  // start, ZYLStripTrailing (2) at the end, ZYLStripBoth (3) at both ends;
  // any other mode gives the text unchanged.
  ZYLUnicodeString Strip(int iMode) const;
  // Hash of the UTF-8 bytes, the same in every run.
  uint32_t ComputeHashKey() const;
  void BuildFromNum(int iValue);
  void BuildFromNum(double iValue);
  // 1 when the whole text is a number (then stored in oValue), 0 otherwise.
  int ConvertToNum(int* oValue) const;
  int ConvertToNum(double* oValue) const;

  ZYLUnicodeString& operator+=(const ZYLUnicodeString& iOther) { return Append(iOther); }
  friend ZYLUnicodeString operator+(ZYLUnicodeString a, const ZYLUnicodeString& b) { return a.Append(b); }
  friend bool operator==(const ZYLUnicodeString& a, const ZYLUnicodeString& b) { return a._text == b._text; }
  friend bool operator<(const ZYLUnicodeString& a, const ZYLUnicodeString& b) { return a._text < b._text; }

  const std::string& Std() const { return _text; }

 private:
  std::string _text;
};

ZYLDeclareListVal(ZYLUnicodeString);

#endif
