#include "ZYLSDMInterfaces.h"

#include "ZYLMetaClass.h"

#define ZYLSDMIID(n) {0x6c1a3000u + (n), 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x27, (n)}}

ZYLDefineInterface(ZYLSDMContainerFactory, ZYLSDMIID(0x01));
ZYLDefineInterface(ZYLImplementationSDM, ZYLSDMIID(0x02));
ZYLDefineInterface(ZYLSDMFactory, ZYLSDMIID(0x03));
