// Binding of names: the object a name designates, as a requested interface.
// Null parameters stand for the defaults (ZYLBindParameters::Default).
#ifndef ZYLBindInterface_h
#define ZYLBindInterface_h

#include "ZYLIDocLinkInterfaces.h"

// A name in text form; null when it does not split or nothing is found.
// The name is written in parentheses, (ZYLBindInterface)(...), since the
// dictionary's binding macro has the same name.
// Every field of the text (identifier included, whatever its length) is
// read as escaped text. Link-solve errors of the resolution pass through.
ZYLBaseUnknown* (ZYLBindInterface)(char* iName, const char* iInterfaceName, ZYLIBindParameters* iParameters);
// A binary name. Without error text: null for every failure that is a
// link-solve error. With an error text: failures are described there and a
// ZYLLinkSolveError 0x20003 is raised (its document name "<Unknown>" unless
// the document itself was not found).
ZYLBaseUnknown* ZYLBindInterface_B(const _SEQUENCE_octet& iName, const char* iInterfaceName,
                                   ZYLIBindParameters* iParameters, ZYLUnicodeString* ioErrorText);

// Whether two binary names designate the same object, as the locator of the
// first name's locator type decides (its Compare on the identifiers, locator
// types and hints), and only when both relative names are equal byte for
// byte. oEqual is 0 first. E_FAIL when either name does not split or no
// locator serves the first name's type; otherwise the locator's status.
// Null parameters stand for the defaults.
HRESULT ZYLCompareName_B(const _SEQUENCE_octet& iFirst, const _SEQUENCE_octet& iSecond, unsigned char& oEqual,
                         ZYLIBindParameters* iParameters);

// The object a relative name designates from a naming context, descending
// segment by segment (each a 16-bit little-endian length and its bytes), as
// the named interface (one reference), or null.
class ZYLINamingContext;
ZYLBaseUnknown* ZYLGetObjectFromRelativeName(ZYLINamingContext* iContext, const _SEQUENCE_octet& iRelativeName,
                                             const char* iInterfaceName, ZYLIBindParameters* iParameters);

#endif
