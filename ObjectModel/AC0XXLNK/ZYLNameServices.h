// Text form of object names: "<" identifier ">" relative name, then, when a
// locator type or hint is present, "<" locator type ">" hint. A backslash
// makes the next character ordinary.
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

// UTF-8 bytes of a string (no terminator) and back.
_SEQUENCE_octet UnicodeToSequence(const ZYLUnicodeString& iText);
ZYLUnicodeString SequenceToUnicode(const _SEQUENCE_octet& iBytes);

#endif
