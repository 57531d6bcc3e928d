// A heap copy of an 8-bit text (delete[] by its owner); null for null.
#ifndef ZYLTextCopy_h
#define ZYLTextCopy_h

#include <cstring>

inline char* ZYLCopyText(const char* iText) {
  if (!iText) return nullptr;
  size_t n = std::strlen(iText);
  char* copy = new char[n + 1];
  std::memcpy(copy, iText, n + 1);
  return copy;
}

#endif
