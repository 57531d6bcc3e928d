/*
 * Gives the stream, factory, entity, invariant and catalog interfaces their identifiers, and keeps
 * the allocation and the release of a stream area together so that both use the same array type.
 */
#include "ZYLMOExtInterfaces.h"

#include "ZYLICatalogManager.h"

#include <cstring>

#define ZYLMOExtIID(n) {0x7d2b1300u + (n), 0x42e3, 0x11ea, {0x8b, 0x21, 0x00, 0x10, 0x4b, 0x33, 0x01, (n)}}

ZYLDefineInterface(ZYLIStream, ZYLMOExtIID(1));
ZYLDefineInterface(ZYLIFactoryOfContainers, ZYLMOExtIID(2));
ZYLDefineInterface(ZYLImplementationZYLMO, ZYLMOExtIID(3));
ZYLDefineInterface(ZYLIInvariant, ZYLMOExtIID(4));
ZYLDefineInterface(ZYLICatalogManager, {0x0a15f0e1, 0x0015, 0x4c15, {0x8f, 0x15, 0x00, 0x00, 0x00, 0x00, 0x15, 0x07}});

void ZYLFreeStreamArea(ZYLStreamArea*& ioArea) {
  if (!ioArea) return;
  // The bytes go before the area, because only the area knows where they are.
  delete[] static_cast<uint8_t*>(ioArea->Get());
  delete ioArea;
  ioArea = nullptr;
}

ZYLStreamArea* ZYLNewStreamArea(const void* iBytes, uint32_t iLength) {
  auto* area = new ZYLStreamArea;
  if (iLength > 0) {
    auto* bytes = new uint8_t[iLength];
    // Null bytes with a length give a zero-filled area.
    if (iBytes) std::memcpy(bytes, iBytes, iLength);
    else std::memset(bytes, 0, iLength);
    area->Put(bytes);
  }
  area->length(iLength);
  return area;
}
