// The container of a product's document that answers an interface.
//
// ZYLMPMGetCont (product, interface name, flag): the containers of the
// document that holds the product (its root containers, each followed by
// the containers below it, breadth first) are asked in order for the named
// interface; the first that answers gives it (the caller's reference). Null
// for a missing product or name, an object in no document, or no container
// that answers. The flag is the platform's search mode; every value searches
// the whole document here.
#ifndef ZYLMPMGetCont_h
#define ZYLMPMGetCont_h

#include "ZYLBaseUnknown.h"

ZYLBaseUnknown* ZYLMPMGetCont(ZYLBaseUnknown* iProduct, const char* iInterfaceName, int iFlag);

#endif
