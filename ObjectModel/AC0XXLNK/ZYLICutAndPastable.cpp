#include "ZYLICutAndPastable.h"

#include "ZYLMetaClass.h"

ZYLDefineInterface(ZYLICutAndPastable, {0x6c1a1012, 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x05, 0x12}});
ZYLDefineInterface(ZYLILocatorSet, {0x6c1a1013, 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x05, 0x13}});
ZYLDefineInterface(ZYLILocatorSetManager,
                   {0x6c1a1014, 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x05, 0x14}});

// Name and Match of a format do not change it; the registry hands formats
// out as constant objects.
const char* ZYLFormatName(const ZYLFormat* iFormat) {
  return iFormat ? const_cast<ZYLFormat*>(iFormat)->Name() : nullptr;
}

int ZYLFormatMatches(const ZYLFormat* iFormat, const char* iName) {
  return iFormat ? const_cast<ZYLFormat*>(iFormat)->Match(iName) : 0;
}
