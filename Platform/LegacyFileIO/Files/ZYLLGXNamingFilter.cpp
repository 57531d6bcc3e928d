/*
 * Makes two file name candidates from a title in one pass: one keeps its case and blanks, the
 * other is in lower case with underscores.
 */
#include "ZYLLGXNamingFilter.h"

#include <cstring>

namespace {
constexpr char kBlank = ' ';
constexpr char kReplacement = '_';

bool FitsFileName(unsigned char c) {
  // Taking the byte as unsigned lets values from 0x80 up pass; as negative chars they would fall
  // below 0x20 and be refused.
  if (c < 0x20 || c == 0x7F) return false;
  return std::strchr("/\\:*?\"<>|", c) == nullptr;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

int ZYLLGXNamingFilter(const char* iTitle, char* oCandidates) {
  if (!iTitle || !oCandidates) return 0;
  int n = 0;
  while (n < ZYLLGXTitleLength && iTitle[n] != '\0') ++n;
  while (n > 0 && iTitle[n - 1] == kBlank) --n;
  if (n == 0) return 0;
  char* first = oCandidates;
  char* second = oCandidates + ZYLLGXNameSize;
  std::memset(first, kBlank, ZYLLGXTitleLength);
  std::memset(second, kBlank, ZYLLGXTitleLength);
  first[ZYLLGXTitleLength] = second[ZYLLGXTitleLength] = '\0';
  for (int i = 0; i < n; ++i) {
    char c = iTitle[i];
    bool fits = FitsFileName(static_cast<unsigned char>(c));
    first[i] = fits ? c : kReplacement;
    second[i] = !fits || c == kBlank ? kReplacement : Lower(c);
  }
  return ZYLLGXCandidateCount;
}
