// The identifier of the slave-geometry interface.
#include "ZYLISlaveGeometry.h"

#include "ZYLMetaClass.h"

ZYLDefineInterface(ZYLISlaveGeometry,
                   {0x5e2b7c42, 0x93d0, 0x4a6f, {0x8c, 0x1e, 0x27, 0x4b, 0xd9, 0x60, 0x3a, 0x02}});
