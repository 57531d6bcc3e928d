/*
 * Keeps a text inside the object while it fits and in an owned heap block otherwise. Take does the
 * storing, except for empty texts and for heap copies of equal length, and it frees nothing, so
 * each caller first lets go of the old block. A null _heap is what tells the readers that the text
 * is inline.
 */
#include "ZYLSpecString.h"

#include "ZYLSpecTraces.h"

#include <cstring>

ZYLSpecString::ZYLSpecString(const char* iText) { *this = iText; }

ZYLSpecString::ZYLSpecString(const ZYLSpecString& iOther) { Take(iOther.GetCharPtr(), iOther._size); }

ZYLSpecString::~ZYLSpecString() { delete[] _heap; }

// Stores iLength bytes of iText (the old text already let go).
void ZYLSpecString::Take(const char* iText, int iLength) {
  _size = iLength;
  // A text of 15 bytes and its terminator just fill the array; 16 bytes get a block of 17. The
  // source may overlap the array, hence memmove.
  if (iLength < kInline) {
    std::memmove(_inline, iText, static_cast<size_t>(iLength));
    _inline[iLength] = 0;
    return;
  }
  _heap = new char[static_cast<size_t>(iLength) + 1];
  std::memcpy(_heap, iText, static_cast<size_t>(iLength));
  _heap[iLength] = 0;
  _inline[0] = 0;
}

ZYLSpecString& ZYLSpecString::operator=(const char* iText) {
  // The text may be this string's own: the old block goes after the copy.
  char* old = _heap;
  // Take leaves _heap alone for a short text, so a pointer kept here would go on hiding the inline
  // text.
  _heap = nullptr;
  const int length = iText ? static_cast<int>(std::strlen(iText)) : 0;
  if (length >= kInline)
    ZYLSpecTrace(ZYLSpecChannel::Life).TraPrint(1, " ZYLSpecString : long string %s (%d)\n", iText, length);
  if (length == 0) {
    _size = 0;
    _inline[0] = 0;
  } else if (iText != _inline) {
    Take(iText, length);
  }
  delete[] old;
  return *this;
}

ZYLSpecString& ZYLSpecString::operator=(const ZYLSpecString& iOther) {
  if (this == &iOther) return *this;
  // With equal lengths of at least 16 both strings own blocks of the same size, so this one is
  // overwritten, terminator included.
  if (_heap && _size == iOther._size && _size >= kInline) {
    std::memcpy(_heap, iOther._heap, static_cast<size_t>(_size) + 1);
    return *this;
  }
  delete[] _heap;
  _heap = nullptr;
  Take(iOther.GetCharPtr(), iOther._size);
  return *this;
}

int ZYLSpecString::GetSizeInBytes() const {
  return static_cast<int>(sizeof(ZYLSpecString)) + (_heap ? _size + 1 : 0);
}

int ZYLSpecString::Compare(const ZYLSpecString& iOther) const {
  const int order = std::strcmp(GetCharPtr(), iOther.GetCharPtr());  // compares as unsigned char
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}
