#include "ZYLInterfaceEvents.h"

#include "ZYLEventSubscriber.h"

// {3C7B2A91-5D4E-4F60-8A1B-2C3D4E5F6071}
ZYLDefineInterface(ZYLInterfaceEvents, {0x3C7B2A91, 0x5D4E, 0x4F60, {0x8A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x71}});

// Every event subscriber answers its events interface.
ZYLBindInterface(ZYLInterfaceEvents, ZYLEventSubscriber);
