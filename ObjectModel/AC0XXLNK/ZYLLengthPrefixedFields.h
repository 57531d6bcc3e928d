// Reading and writing of byte formats made of length-prefixed fields, each
// length little-endian on 1, 2 or 4 bytes (a 4-byte length is signed: a
// negative one is invalid). Shared by the binary names, their hints and the
// document-identifier sequences. Every read stays inside the given bytes.
#ifndef ZYLLengthPrefixedFields_h
#define ZYLLengthPrefixedFields_h

#include "ZYLSharedSequence.h"

#include <cstdint>

// The largest part that a length field of iWidth bytes (1, 2 or 4) holds.
uint32_t ZYLMaxFieldLength(int iWidth);

// Reads up to iCount fields from offset iStart of the iLength bytes at
// iData, the i-th with a length of iWidths[i] bytes, pointing oParts[i] at
// its bytes. Stops early, without failure, when the data ends exactly where
// a field would begin. Answers the number of fields read and sets oEnd to
// the offset after the last one, or answers -1 when a length field or a
// part runs past the end (the views already set keep their values).
int ZYLReadLengthPrefixedFields(const uint8_t* iData, uint32_t iLength, uint32_t iStart, const int* iWidths,
                                int iCount, _SHAREDSEQUENCE_octet* const* oParts, uint32_t& oEnd);

// Writes the fields 0 to the last non-empty one of iParts (at least iMinimum
// fields), each preceded by its length on iWidths[i] bytes, after the
// iPrefixLength bytes of iPrefix. Refuses (false, oOut untouched) a part too
// long for its length field or a total beyond 4 GiB. The parts may be views
// into oOut.
bool ZYLWriteLengthPrefixedFields(const uint8_t* iPrefix, uint32_t iPrefixLength, const int* iWidths, int iCount,
                                  const _SEQUENCE_octet* const* iParts, int iMinimum, _SEQUENCE_octet& oOut);

#endif
