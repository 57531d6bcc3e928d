/*
 * Does byte-wise case folding, comparison, search and number conversion for the string class and
 * the settings, without depending on the current locale.
 */
#include "ZYLTextHelpers.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>

void ZYLTextLower(std::string& ioText) {
  for (char& c : ioText)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

void ZYLTextUpper(std::string& ioText) {
  for (char& c : ioText)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

int ZYLTextCompare(const std::string& a, const std::string& b) {
  if (a == b) return 1;
  // ASCII folding keeps the length, so texts of different size cannot match and need no copies.
  if (a.size() != b.size()) return 0;
  std::string la(a), lb(b);
  ZYLTextLower(la);
  ZYLTextLower(lb);
  return la == lb ? 2 : 0;
}

int ZYLTextSearch(const std::string& iText, const std::string& iSub, int iStart, int iMode) {
  if (iSub.empty() || iStart < 0 || static_cast<size_t>(iStart) >= iText.size()) return -1;
  size_t pos;
  if (iMode == 2) {
    // Finds the last match in the whole text, then rejects it when it lies before iStart: ab in
    // abab gives 2 from start 1 and -1 from start 3.
    pos = iText.rfind(iSub);
    if (pos != std::string::npos && pos < static_cast<size_t>(iStart)) pos = std::string::npos;
  } else {
    pos = iText.find(iSub, static_cast<size_t>(iStart));
  }
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

std::string ZYLTextFromNum(int iValue) { return std::to_string(iValue); }

std::string ZYLTextFromNum(double iValue) {
  char buf[64];
  // to_chars gives the shortest text that reads back as the same double, such as 0.1.
  auto res = std::to_chars(buf, buf + sizeof buf, iValue);
  return std::string(buf, res.ptr);
}

namespace {

// The whole text must be the number (an optional leading '+' is accepted).
template <class T>
int ParseWhole(const std::string& iText, T* oValue) {
  if (!oValue || iText.empty()) return 0;
  T value{};
  const char* end = iText.data() + iText.size();
  auto res = std::from_chars(iText.data() + (iText[0] == '+' ? 1 : 0), end, value);
  // from_chars may stop early: 12x leaves the x unread and is refused, as is an out-of-range
  // number. The caller's value is then left as it was.
  if (res.ec != std::errc() || res.ptr != end) return 0;
  *oValue = value;
  return 1;
}

}  // namespace

int ZYLTextToNum(const std::string& iText, int* oValue) { return ParseWhole(iText, oValue); }
int ZYLTextToNum(const std::string& iText, double* oValue) { return ParseWhole(iText, oValue); }
