// ZYLPartError_UnusedEntity: the error kind that the imports of elements
// catch apart (an element the import leaves aside without a report). Derived
// from ZYLResourceError directly, not from ZYLPartError: a catch of the one
// never takes the other. No operation of this library raises it.
#ifndef ZYLPartError_UnusedEntity_h
#define ZYLPartError_UnusedEntity_h

#include "ZYLError.h"

class ZYLPartError_UnusedEntity : public ZYLResourceError {
  ZYLDeclareError(ZYLPartError_UnusedEntity, ZYLResourceError);

 public:
  ZYLPartError_UnusedEntity() = default;
};

#endif
