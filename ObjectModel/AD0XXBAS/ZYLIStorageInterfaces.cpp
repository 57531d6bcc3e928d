/*
 * Defines the identifiers of the thirteen interfaces declared in the header, all built from one
 * pattern and told apart by number.
 */
#include "ZYLIStorageInterfaces.h"

// n enters twice, in the first field and the last byte: 13 gives 0x6c1a0f0d and 0x0d. Numbers must
// stay unique.
#define ZYLOMStgIID(n) {0x6c1a0f00u + (n), 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x03, (n)}}

ZYLDefineInterface(ZYLIPersistStorage, ZYLOMStgIID(1));
ZYLDefineInterface(ZYLIProperty, ZYLOMStgIID(2));
ZYLDefineInterface(ZYLIPointedSymbols, ZYLOMStgIID(3));
ZYLDefineInterface(ZYLIStorageProperty, ZYLOMStgIID(4));
ZYLDefineInterface(ZYLIDuplicateData, ZYLOMStgIID(5));
ZYLDefineInterface(ZYLIStorageData, ZYLOMStgIID(6));
ZYLDefineInterface(ZYLINavigateObject, ZYLOMStgIID(7));
ZYLDefineInterface(ZYLIUuid, ZYLOMStgIID(8));
ZYLDefineInterface(ZYLIUserId, ZYLOMStgIID(9));
ZYLDefineInterface(ZYLIAlias, ZYLOMStgIID(10));
ZYLDefineInterface(ZYLIAscendant, ZYLOMStgIID(11));
ZYLDefineInterface(ZYLICompoundContainer, ZYLOMStgIID(12));
ZYLDefineInterface(ZYLIProjectFlag, ZYLOMStgIID(13));
