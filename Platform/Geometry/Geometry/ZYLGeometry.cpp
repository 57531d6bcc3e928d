#include "ZYLGeometry.h"

#include "ZYLKRNStream.h"

ZYLKRNObject* ZYLReadFirstLinkedObject(ZYLKRNStream& stream) {
  uint32_t count = 0;
  ZYLKRNObject* object = nullptr;
  if (stream.ReadLinkedObjectsCount(count) != S_OK || count < 1 || stream.ReadObject(object) != S_OK ||
      stream.SkipRemainingLinkedObjectsToRead() != S_OK || !object || object->IsDeleted()) {
    stream.SetCorrupted();
    return nullptr;
  }
  return object;
}
