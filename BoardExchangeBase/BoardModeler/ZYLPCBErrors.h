// The errors of the board libraries. ZYLPCBInputError reports unusable
// input, ZYLPCBInternalError everything the board modeler raises. Both keep
// the platform's constructors ((), (identifier), (identifier, key,
// catalog), copy); their table holds a single empty descriptor, the key
// given at the raise selecting the message of the catalog
// ZYLPCBErrorCatalog:
//     ZYLRaise(new ZYLPCBInternalError(3, "ERR_1000", ZYLPCBErrorCatalog), __FILE__, __LINE__);
// Errors are counted objects; Throw hands the raiser's reference to the
// catching context.
#ifndef ZYLPCBErrors_h
#define ZYLPCBErrors_h

#include "ZYLError.h"

// The message catalog of the board errors.
extern const char* const ZYLPCBErrorCatalog;

class ZYLPCBInputError : public ZYLInputError {
  ZYLDeclareError(ZYLPCBInputError, ZYLInputError);
};

class ZYLPCBInternalError : public ZYLInternalError {
  ZYLDeclareError(ZYLPCBInternalError, ZYLInternalError);
};

#endif
