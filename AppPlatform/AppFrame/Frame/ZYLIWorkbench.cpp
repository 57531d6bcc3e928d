#include "ZYLIWorkbench.h"

#include "ZYLMetaClass.h"

ZYLDefineInterface(ZYLIWorkshop, {0x51c0e7a3, 0x0b3d, 0x4f61, {0xa4, 0x17, 0x2c, 0x90, 0x6e, 0x3b, 0x71, 0x02}});
ZYLDefineInterface(ZYLIWorkbench, {0x51c0e7a4, 0x0b3d, 0x4f61, {0xa4, 0x17, 0x2c, 0x90, 0x6e, 0x3b, 0x71, 0x03}});
ZYLDefineInterface(ZYLIWorkbenchAddin,
                   {0x51c0e7a5, 0x0b3d, 0x4f61, {0xa4, 0x17, 0x2c, 0x90, 0x6e, 0x3b, 0x71, 0x04}});

ZYLImplementClass(ZYLWorkshopConfigurationFactory, ZYLBaseUnknown, ZYLDataExtension, "ZYLNull", "AppFrame");

ZYLWorkshopConfigurationFactory::ZYLWorkshopConfigurationFactory() = default;
ZYLWorkshopConfigurationFactory::~ZYLWorkshopConfigurationFactory() = default;

ZYLImplementClass(ZYLWorkshopFactory, ZYLBaseUnknown, ZYLDataExtension, "ZYLNull", "AppFrame");

ZYLWorkshopFactory::ZYLWorkshopFactory() = default;
ZYLWorkshopFactory::~ZYLWorkshopFactory() = default;
