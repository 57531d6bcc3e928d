// The identifier of the features' specific-element interface.
#include "ZYLISpecificElement.h"

#include "ZYLMetaClass.h"

ZYLDefineInterface(ZYLISpecificElement,
                   {0x5e2b7c41, 0x93d0, 0x4a6f, {0x8c, 0x1e, 0x27, 0x4b, 0xd9, 0x60, 0x3a, 0x01}});
