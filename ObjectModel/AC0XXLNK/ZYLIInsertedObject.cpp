/*
 * Defines three interfaces whose identifiers differ only in n, placed in the first and last
 * fields.
 */
#include "ZYLIInsertedObject.h"

#define ZYLOMInsertedIID(n) {0x6c1a2000u + (n), 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x20, (n)}}

ZYLDefineInterface(ZYLIInsertedObject, ZYLOMInsertedIID(1));
ZYLDefineInterface(ZYLIOleInsertedObject, ZYLOMInsertedIID(2));
ZYLDefineInterface(ZYLIContentObjectEvents, ZYLOMInsertedIID(3));
