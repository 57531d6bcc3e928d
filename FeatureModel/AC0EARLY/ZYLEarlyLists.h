// The pointer lists of compact features: slots, compact features and value
// descriptions. 1-based platform lists; they do not own what they point to.
#ifndef ZYLEarlyLists_h
#define ZYLEarlyLists_h

#include "ZYLLists.h"

ZYLDeclareListPtr(ZYLEarlyAttribute);
ZYLDeclareListPtr(ZYLEarlySpecAttr);
ZYLDeclareListPtr(ZYLEarlyValueDescription);

#endif
