// A list of lists of raw doubles (ZYLRawColldouble), 1-based, that owns
// none of them.
#ifndef ZYLListOfDouble_h
#define ZYLListOfDouble_h

#include "ZYLLists.h"

using ZYLListPtrZYLListOfDouble = ZYLList<ZYLRawColldouble*>;

#endif
