/*
 * Implements the text class by passing comparison, search, case and number work to the shared
 * ZYLText functions, adding its own handling of raw buffers and substrings.
 */
#include "ZYLString.h"

#include "ZYLTextHelpers.h"

ZYLString::ZYLString(const char* iText, int iLength) {
  if (iText && iLength > 0) _text.assign(iText, static_cast<size_t>(iLength));
}

int ZYLString::Compare(const ZYLString& iOther) const { return ZYLTextCompare(_text, iOther._text); }

int ZYLString::SearchSubString(const ZYLString& iSub, int iStart, int iMode) const {
  return ZYLTextSearch(_text, iSub._text, iStart, iMode);
}

ZYLString ZYLString::SubString(int iStart, int iLength) const {
  // Bad ranges give an empty string instead of the exception std::string::substr throws for a
  // start past the end. An overlong length is clipped, so start 2 and length 10 on abcd give cd.
  if (iStart < 0 || iLength <= 0 || iStart >= GetLengthInChar()) return ZYLString();
  return ZYLString(_text.substr(static_cast<size_t>(iStart), static_cast<size_t>(iLength)));
}

ZYLString& ZYLString::Append(const ZYLString& iOther) {
  _text += iOther._text;
  return *this;
}

void ZYLString::ToLower() { ZYLTextLower(_text); }
void ZYLString::ToUpper() { ZYLTextUpper(_text); }

void ZYLString::BuildFromNum(int iValue) { _text = ZYLTextFromNum(iValue); }
void ZYLString::BuildFromNum(double iValue) { _text = ZYLTextFromNum(iValue); }
int ZYLString::ConvertToNum(int* oValue) const { return ZYLTextToNum(_text, oValue); }
int ZYLString::ConvertToNum(double* oValue) const { return ZYLTextToNum(_text, oValue); }
