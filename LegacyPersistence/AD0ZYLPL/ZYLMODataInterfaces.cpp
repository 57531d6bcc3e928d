/*
 * Gives each of the three data interfaces its own identifier, built from the number passed to the
 * macro.
 */
#include "ZYLMODataInterfaces.h"

#include "ZYLMetaClass.h"

#define ZYLMODataIID(n) {0x5e1f2a00u + (n), 0x7c41, 0x4b0e, {0x91, 0x3d, 0x2a, 0x6e, 0x50, 0x18, 0x0c, (n)}}
ZYLDefineInterface(ZYLIUnitData, ZYLMODataIID(1));
ZYLDefineInterface(ZYLINGXToLGXConvertData, ZYLMODataIID(2));
ZYLDefineInterface(ZYLMOErrMsg, ZYLMODataIID(3));
