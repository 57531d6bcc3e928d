// Text services of names:
// - text form of a name: "<" identifier ">" relative name, then, when a
//   locator type or hint is present, "<" locator type ">" hint; on reading a
//   backslash makes the next character ordinary (it stays in the field);
// - escaped text of bytes: the zero byte is written "#0" and '#', ';', '<'
//   and '>' are preceded by '#'; an unescaped ';' or the end ends a value;
// - UTF-8 and printable (hexadecimal) forms of bytes.
// Results of ZYLSplitName, AsString and AsSequence live in buffers of the
// library that the next call overwrites (at most 1024 characters or bytes).
#ifndef ZYLNameServices_h
#define ZYLNameServices_h

#include "ZYLSequence.h"
#include "ZYLUnicodeString.h"

// Splits a text name. The outputs point into one buffer of the library (the
// next call overwrites them); a field the text does not reach stays null.
// Fails for null, a text not beginning with "<", a malformed text or a text
// longer than 1024 characters.
bool ZYLSplitName(const char* const& iText, char*& oIdentifier, char*& oRelative, char*& oLocatorType,
                  char*& oHint);
// A new text (delete[] by the caller), or null for an empty identifier.
char* ZYLAssembleName(const char* iIdentifier, const char* iRelative, const char* iLocatorType, const char* iHint);
// Null for a null name; iName itself (not a copy) for a null or empty
// suffix; null when the name does not split; otherwise a new text (delete[]
// by the caller) whose relative name is followed by the suffix.
char* ZYLAppendName(const char* iName, const char* iSuffix);

// UTF-8 bytes of a string (no terminator) and back.
_SEQUENCE_octet UnicodeToSequence(const ZYLUnicodeString& iText);
ZYLUnicodeString SequenceToUnicode(const _SEQUENCE_octet& iBytes);

// The text of iLength bytes, escaped when iEscape is not 0, copied as they
// are otherwise; null when iLength is negative or above 1024, when the
// escaped text would pass 1024 characters, or for null bytes.
const char* AsString(int iLength, const uint8_t* iBytes, int iEscape);
// The same for a terminated 8-bit string.
const char* AsString(const char* iText, int iEscape);
// The 8-bit form of a string, escaped character by character when iEscape
// is not 0; null when the string has more than 1024 characters, when the
// escaped text would pass 1024 characters or when the 8-bit form takes 1025
// bytes or more.
const char* AsString(ZYLUnicodeString iText, int iEscape);
// The bytes of an escaped text up to its first unescaped ';' or its end;
// *oRead (when not null) receives the number of characters read before
// that terminator. A null text or a value above 1024 bytes gives an empty
// sequence and 0.
const _SEQUENCE_octet& AsSequence(const char* iText, int* oRead);

// Writes 2 x iCount lower-case hexadecimal digits of iBytes (high nibble
// first) and a terminating zero into oText (2 x iCount + 1 characters).
void BinaryToPrintableUUID(const uint8_t* iBytes, char* oText, int iCount);
// Reads 2 x iCount hexadecimal digits (either case) into iCount bytes and
// answers 1. A character that is not a digit counts as 0. A text that ends
// early (or is null) fills the remaining bytes with 0 and answers 0.
int PrintableToBinaryUUID(const char* iText, uint8_t* oBytes, int iCount);

#endif
