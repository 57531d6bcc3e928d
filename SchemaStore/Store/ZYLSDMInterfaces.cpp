/*
 * Gives the interfaces of the schema store their identifiers.
 */
#include "ZYLSDMInterfaces.h"

#include "ZYLMetaClass.h"

// The number is added to the first field and repeated as the last byte, so it must be unique and
// fit one byte: 0x05 gives 0x6c1a3005 and a final 0x05.
#define ZYLSDMIID(n) {0x6c1a3000u + (n), 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x27, (n)}}

ZYLDefineInterface(ZYLSDMContainerFactory, ZYLSDMIID(0x01));
ZYLDefineInterface(ZYLImplementationSDM, ZYLSDMIID(0x02));
ZYLDefineInterface(ZYLSDMFactory, ZYLSDMIID(0x03));
ZYLDefineInterface(SDM_EntityInstance, ZYLSDMIID(0x04));
ZYLDefineInterface(SDM_AppInstance, ZYLSDMIID(0x05));
ZYLDefineInterface(SDM_AggrInstance, ZYLSDMIID(0x06));
ZYLDefineInterface(SDM_Entity, ZYLSDMIID(0x07));
ZYLDefineInterface(SDM_Attr, ZYLSDMIID(0x08));
