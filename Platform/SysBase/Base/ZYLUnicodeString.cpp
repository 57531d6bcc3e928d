/*
 * Stores Unicode text as UTF-8 and does its character work by decoding and encoding one code point
 * at a time. Bytes and UTF-16 are repaired on the way in, so later operations can cut, join and
 * search the stored bytes directly. Character positions are turned into byte offsets by walking
 * from the start, so each positional call costs time in proportion to the text before that
 * position.
 */
#include "ZYLUnicodeString.h"

#include "ZYLHashTable.h"
#include "ZYLTextHelpers.h"

#include <cstring>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at ioPos (advancing it); invalid sequences give
// U+FFFD and advance by one byte.
char32_t Decode(const std::string& iText, size_t& ioPos) {
  const auto* s = reinterpret_cast<const unsigned char*>(iText.data());
  size_t n = iText.size();
  unsigned char c = s[ioPos];
  if (c < 0x80) {
    ++ioPos;
    return c;
  }
  // Number of continuation bytes the lead byte asks for, -1 when it cannot start a sequence. C0,
  // C1 and F5 to FF are refused here, since they could only begin overlong forms or values above
  // U+10FFFF.
  int extra = (c >= 0xF0 && c <= 0xF4) ? 3 : (c >= 0xE0 && c < 0xF0) ? 2 : (c >= 0xC2 && c <= 0xDF) ? 1 : -1;
  // A sequence cut off by the end of the text is given up one byte at a time: a final E2 82 yields
  // two replacement characters.
  if (extra < 0 || ioPos + static_cast<size_t>(extra) >= n) {
    ++ioPos;
    return kReplacement;
  }
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes. E2 82
  // AC starts with 2, then becomes 0x82 and finally 0x20AC.
  char32_t cp = c & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    unsigned char cc = s[ioPos + static_cast<size_t>(i)];
    if ((cc & 0xC0) != 0x80) {
      ++ioPos;
      return kReplacement;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Smallest value that needs each length; anything lower is an overlong form, such as E0 80 80
  // for zero. Surrogates are refused as well.
  static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++ioPos;
    return kReplacement;
  }
  ioPos += static_cast<size_t>(extra) + 1;
  return cp;
}

void Encode(char32_t iCp, std::string& oText) {
  if (iCp > 0x10FFFF || (iCp >= 0xD800 && iCp <= 0xDFFF)) iCp = kReplacement;
  if (iCp < 0x80) {
    oText += static_cast<char>(iCp);
  } else if (iCp < 0x800) {
    oText += static_cast<char>(0xC0 | (iCp >> 6));
    oText += static_cast<char>(0x80 | (iCp & 0x3F));
  } else if (iCp < 0x10000) {
    oText += static_cast<char>(0xE0 | (iCp >> 12));
    oText += static_cast<char>(0x80 | ((iCp >> 6) & 0x3F));
    oText += static_cast<char>(0x80 | (iCp & 0x3F));
  } else {
    oText += static_cast<char>(0xF0 | (iCp >> 18));
    oText += static_cast<char>(0x80 | ((iCp >> 12) & 0x3F));
    oText += static_cast<char>(0x80 | ((iCp >> 6) & 0x3F));
    oText += static_cast<char>(0x80 | (iCp & 0x3F));
  }
}

// Valid UTF-8 from any bytes.
std::string Sanitize(const char* iText, size_t iLength) {
  std::string in(iText, iLength), out;
  // Only a first guess: each invalid byte grows to the three bytes of U+FFFD.
  out.reserve(iLength);
  for (size_t pos = 0; pos < in.size();) Encode(Decode(in, pos), out);
  return out;
}

// Case mapping of ASCII and Latin-1 letters.
char32_t Lower(char32_t c) {
  // U+00D7 is the multiplication sign, which lies among the capitals but has no lower case.
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  return c;
}
char32_t Upper(char32_t c) {
  // Leaves out the division sign U+00F7, and also U+00DF and U+00FF, whose capitals are not 0x20
  // below them.
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  return c;
}

std::string Map(const std::string& iText, char32_t (*iMap)(char32_t)) {
  std::string out;
  out.reserve(iText.size());
  for (size_t pos = 0; pos < iText.size();) Encode(iMap(Decode(iText, pos)), out);
  return out;
}

// Byte offset of the character at position iChar (the size when past the end).
size_t ByteOffset(const std::string& iText, int iChar) {
  size_t pos = 0;
  for (int i = 0; i < iChar && pos < iText.size(); ++i) Decode(iText, pos);
  return pos;
}

int CharIndex(const std::string& iText, size_t iByte) {
  // Counts the characters that start before iByte, so an offset at a character's first byte gives
  // that character's index.
  int count = 0;
  for (size_t pos = 0; pos < iByte && pos < iText.size(); ++count) Decode(iText, pos);
  return count;
}

}  // namespace

ZYLUnicodeString::ZYLUnicodeString(const char* iText) {
  if (iText) _text = Sanitize(iText, std::strlen(iText));
}

ZYLUnicodeString::ZYLUnicodeString(const char* iText, int iLengthInBytes) {
  // The length is taken as given, so zero bytes inside it are kept, unlike in the constructor
  // above.
  if (iText && iLengthInBytes > 0) _text = Sanitize(iText, static_cast<size_t>(iLengthInBytes));
}

ZYLUnicodeString::ZYLUnicodeString(const char16_t* iText, int iLength) { BuildFromUTF16(iText, iLength); }

void ZYLUnicodeString::BuildFromUTF16(const char16_t* iText, int iLength) {
  _text.clear();
  if (!iText) return;
  size_t n = 0;
  if (iLength < 0)
    while (iText[n]) ++n;
  else
    n = static_cast<size_t>(iLength);
  for (size_t i = 0; i < n; ++i) {
    char32_t u = iText[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && iText[i + 1] >= 0xDC00 && iText[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
      // extra step of i skips the low half; a half without its partner becomes U+FFFD.
      u = 0x10000 + ((u - 0xD800) << 10) + (static_cast<char32_t>(iText[i + 1]) - 0xDC00);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      u = kReplacement;
    }
    Encode(u, _text);
  }
}

std::u16string ZYLUnicodeString::ConvertToUTF16() const {
  std::u16string out;
  for (size_t pos = 0; pos < _text.size();) {
    char32_t cp = Decode(_text, pos);
    if (cp >= 0x10000) {
      // The reverse split: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give D83D and
      // lower ten bits 0x200 give DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

int ZYLUnicodeString::ConvertToChar(char* oBuffer, int iSize) const {
  // Without a usable buffer nothing is written; the buffer is emptied only when the text is too
  // long for it.
  if (!oBuffer || iSize <= 0) return -1;
  if (_text.size() + 1 > static_cast<size_t>(iSize)) {
    oBuffer[0] = '\0';
    return -1;
  }
  std::memcpy(oBuffer, _text.c_str(), _text.size() + 1);
  return 0;
}

int ZYLUnicodeString::GetLengthInChar() const { return CharIndex(_text, _text.size()); }

int ZYLUnicodeString::Compare(const ZYLUnicodeString& iOther) const {
  if (_text == iOther._text) return 1;
  // Case is folded for ASCII and Latin-1 letters only, so Greek or Cyrillic words differing in
  // case count as different.
  return Map(_text, Lower) == Map(iOther._text, Lower) ? 2 : 0;
}

int ZYLUnicodeString::SearchSubString(const ZYLUnicodeString& iSub, int iStart, int iMode) const {
  if (iStart < 0) return -1;
  // The search runs on bytes, so the start is converted to a byte offset and the hit back to a
  // character index: in "éab", "b" is at byte 3, character 2.
  int byte = ZYLTextSearch(_text, iSub._text, static_cast<int>(ByteOffset(_text, iStart)), iMode);
  return byte < 0 ? -1 : CharIndex(_text, static_cast<size_t>(byte));
}

ZYLUnicodeString ZYLUnicodeString::SubString(int iStart, int iLength) const {
  ZYLUnicodeString out;
  if (iStart < 0 || iLength <= 0) return out;
  // ByteOffset never exceeds the size, so a start past the end gives an empty text and substr
  // cannot throw.
  size_t begin = ByteOffset(_text, iStart);
  size_t end = begin;
  for (int i = 0; i < iLength && end < _text.size(); ++i) Decode(_text, end);
  // Assigned without sanitizing, since both ends lie on character boundaries.
  out._text = _text.substr(begin, end - begin);
  return out;
}

ZYLUnicodeString& ZYLUnicodeString::Append(const ZYLUnicodeString& iOther) {
  _text += iOther._text;
  return *this;
}

void ZYLUnicodeString::ToLower() { _text = Map(_text, Lower); }
void ZYLUnicodeString::ToUpper() { _text = Map(_text, Upper); }

ZYLUnicodeString ZYLUnicodeString::Strip(int iMode) const {
  constexpr const char* kBlanks = " \t";
  if (iMode != ZYLStripLeading && iMode != ZYLStripTrailing && iMode != ZYLStripBoth) return *this;
  size_t first = 0;
  size_t last = _text.size();
  if (iMode != ZYLStripTrailing) {
    first = _text.find_first_not_of(kBlanks);
    // For a text of blanks only there is no first character to keep; the trailing mode reaches the
    // same empty result through npos below.
    if (first == std::string::npos) return ZYLUnicodeString();
  }
  if (iMode != ZYLStripLeading) {
    const size_t end = _text.find_last_not_of(kBlanks);
    // One past the last byte kept. For "  ab " with both ends stripped, first is 2 and last is 4,
    // leaving two bytes.
    last = end == std::string::npos ? first : end + 1;
  }
  ZYLUnicodeString result;
  result._text = _text.substr(first, last > first ? last - first : 0);
  return result;
}

// Agrees with operator==, not with Compare: texts equal but for case have different bytes and may
// hash differently.
uint32_t ZYLUnicodeString::ComputeHashKey() const {
  return ZYLHashBytes(_text.data(), static_cast<int>(_text.size()));
}

void ZYLUnicodeString::BuildFromNum(int iValue) { _text = ZYLTextFromNum(iValue); }
void ZYLUnicodeString::BuildFromNum(double iValue) { _text = ZYLTextFromNum(iValue); }
int ZYLUnicodeString::ConvertToNum(int* oValue) const { return ZYLTextToNum(_text, oValue); }
int ZYLUnicodeString::ConvertToNum(double* oValue) const { return ZYLTextToNum(_text, oValue); }
