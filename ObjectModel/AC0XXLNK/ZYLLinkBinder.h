// How the link tables turn a binary name into its object: through the link
// services (ZYLBindInterface_B as "ZYLILinkableObject"), where the errors of
// the platform raised by the resolution mean "no object"; other exceptions
// pass on.
#ifndef ZYLLinkBinder_h
#define ZYLLinkBinder_h

#include "ZYLBaseUnknown.h"
#include "ZYLSequence.h"

class ZYLIBindParameters;
class ZYLUnicodeString;

// True when the parameters (null: the defaults) forbid loading a document.
bool ZYLLoadProhibited(ZYLIBindParameters* iParameters);
// The object that the name designates, as ZYLILinkableObject; an empty
// handler when there is none. iNoLoad binds with new parameters that forbid
// loading (only documents already in the session), whatever iParameters say.
ZYLBaseUnknown_var ZYLBindLinkName(const _SEQUENCE_octet& iName, ZYLIBindParameters* iParameters, int iNoLoad,
                                   ZYLUnicodeString* oMessage);

#endif
