/*
 * Reads and writes runs of byte fields, each preceded by its length on 1, 2 or 4 bytes. Reader and
 * writer must be given the same widths in the same order, since the data does not record them. The
 * writer drops trailing empty fields, and the reader accepts data that stops early at a field
 * boundary.
 */
#include "ZYLLengthPrefixedFields.h"

#include "ZYLByteOrder.h"

#include <cstring>
#include <limits>

namespace {

// The length stored on iWidth bytes at iData; -1 for a negative 4-byte one.
int64_t ReadLength(const uint8_t* iData, int iWidth) {
  switch (iWidth) {
    case 1:
      return iData[0];
    case 2: {
      unsigned short value;
      std::memcpy(&value, iData, 2);
      LocalFormat(value);
      return value;
    }
    default: {
      int value;
      std::memcpy(&value, iData, 4);
      LocalFormat(value);
      return value < 0 ? -1 : value;
    }
  }
}

// Narrows without checking, so the caller first compares the length with ZYLMaxFieldLength.
void WriteLength(uint8_t* oData, int iWidth, uint32_t iLength) {
  switch (iWidth) {
    case 1:
      oData[0] = static_cast<uint8_t>(iLength);
      break;
    case 2: {
      unsigned short value = static_cast<unsigned short>(iLength);
      WindowsFormat(value);
      std::memcpy(oData, &value, 2);
      break;
    }
    default: {
      int value = static_cast<int>(iLength);
      WindowsFormat(value);
      std::memcpy(oData, &value, 4);
      break;
    }
  }
}

}  // namespace

uint32_t ZYLMaxFieldLength(int iWidth) {
  switch (iWidth) {
    case 1:
      return 0xFFu;
    case 2:
      return 0xFFFFu;
    default:
      // Stops at the signed maximum because ReadLength reports a negative 4-byte length as -1.
      return static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
  }
}

int ZYLReadLengthPrefixedFields(const uint8_t* iData, uint32_t iLength, uint32_t iStart, const int* iWidths,
                                int iCount, _SHAREDSEQUENCE_octet* const* oParts, uint32_t& oEnd) {
  // 64-bit arithmetic keeps a large stored length from wrapping past the bounds checks.
  uint64_t position = iStart;
  if (!iData && iLength != 0) return -1;
  for (int i = 0; i < iCount; ++i) {
    // Parts from i onwards keep their previous content.
    if (position == iLength) {
      oEnd = iLength;
      return i;
    }
    const int width = iWidths[i];
    if (position + static_cast<uint64_t>(width) > iLength) return -1;
    const int64_t part = ReadLength(iData + position, width);
    position += static_cast<uint64_t>(width);
    // On -1, earlier parts have already been set, while oEnd is untouched.
    if (part < 0 || position + static_cast<uint64_t>(part) > iLength) return -1;
    oParts[i]->Set(iData + position, static_cast<uint32_t>(part));
    position += static_cast<uint64_t>(part);
  }
  oEnd = static_cast<uint32_t>(position);
  return iCount;
}

bool ZYLWriteLengthPrefixedFields(const uint8_t* iPrefix, uint32_t iPrefixLength, const int* iWidths, int iCount,
                                  const _SEQUENCE_octet* const* iParts, int iMinimum, _SEQUENCE_octet& oOut) {
  // Index of the last field written; iMinimum must not exceed iCount. With minimum 1 and part
  // lengths 3, 0, 2, 0, last becomes 2: the inner empty field is kept, the final one dropped.
  int last = iMinimum - 1;
  for (int i = 0; i < iCount; ++i)
    if (iParts[i]->length() != 0) last = std::max(last, i);
  uint64_t size = iPrefixLength;
  for (int i = 0; i <= last; ++i) {
    if (iParts[i]->length() > ZYLMaxFieldLength(iWidths[i])) return false;
    size += static_cast<uint64_t>(iWidths[i]) + iParts[i]->length();
  }
  if (size > std::numeric_limits<uint32_t>::max()) return false;
  _SEQUENCE_octet result;
  result.length(static_cast<uint32_t>(size));
  uint8_t* cursor = result.buffer();
  if (iPrefixLength) {
    std::memcpy(cursor, iPrefix, iPrefixLength);
    cursor += iPrefixLength;
  }
  for (int i = 0; i <= last; ++i) {
    const uint32_t part = iParts[i]->length();
    WriteLength(cursor, iWidths[i], part);
    cursor += iWidths[i];
    if (part) std::memcpy(cursor, iParts[i]->buffer(), part);
    cursor += part;
  }
  // Swapped in only once complete, so a false return leaves oOut unchanged.
  oOut.Swap(result);
  return true;
}
