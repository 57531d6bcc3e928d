// 8-bit text of the platform.
#ifndef ZYLString_h
#define ZYLString_h

#include "ZYLLists.h"

#include <string>

class ZYLString {
 public:
  ZYLString() = default;
  ZYLString(const char* iText) : _text(iText ? iText : "") {}
  ZYLString(const char* iText, int iLength);
  ZYLString(const std::string& iText) : _text(iText) {}

  const char* CastToCharPtr() const { return _text.c_str(); }
  operator const char*() const { return _text.c_str(); }
  int GetLengthInChar() const { return static_cast<int>(_text.size()); }
  int GetLengthInByte() const { return GetLengthInChar(); }
  bool IsEmpty() const { return _text.empty(); }

  // 0 different, 1 identical, 2 equal but for case.
  int Compare(const ZYLString& iOther) const;
  // 0-based position of iSub from iStart, -1 when absent. Mode 1 finds the
  // first occurrence, mode 2 the last one at or after iStart.
  int SearchSubString(const ZYLString& iSub, int iStart = 0, int iMode = 1) const;
  // iLength characters from the 0-based iStart (clipped to the text).
  ZYLString SubString(int iStart, int iLength) const;
  ZYLString& Append(const ZYLString& iOther);
  void ToLower();
  void ToUpper();
  // Value from a number, and back (returns 1 when the whole text is a number).
  void BuildFromNum(int iValue);
  void BuildFromNum(double iValue);
  int ConvertToNum(int* oValue) const;
  int ConvertToNum(double* oValue) const;

  ZYLString& operator+=(const ZYLString& iOther) { return Append(iOther); }
  friend ZYLString operator+(ZYLString a, const ZYLString& b) { return a.Append(b); }
  friend bool operator==(const ZYLString& a, const ZYLString& b) { return a._text == b._text; }
  friend bool operator==(const ZYLString& a, const char* b) { return a._text == (b ? b : ""); }
  friend bool operator<(const ZYLString& a, const ZYLString& b) { return a._text < b._text; }

  const std::string& Std() const { return _text; }

 private:
  std::string _text;
};

ZYLDeclareListVal(ZYLString);

#endif
