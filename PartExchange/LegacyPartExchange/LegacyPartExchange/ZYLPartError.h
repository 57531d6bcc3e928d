// ZYLPartError: the error that the exported and imported elements of the
// part exchange raise when a conversion step cannot go on. A resource error
// of late type "ZYLNull"; no field of its own. Raisers usually record a
// message on the run's error holder first (ZYLExchangeErr.h).
#ifndef ZYLPartError_h
#define ZYLPartError_h

#include "ZYLError.h"

class ZYLPartError : public ZYLResourceError {
  ZYLDeclareError(ZYLPartError, ZYLResourceError);

 public:
  ZYLPartError() = default;
};

// Raises a new ZYLPartError at the given position.
[[noreturn]] void ZYLPartRaise(const char* iFile, int iLine);
#define ZYLPartThrow() ZYLPartRaise(__FILE__, __LINE__)

#endif
