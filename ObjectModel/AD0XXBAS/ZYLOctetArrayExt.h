// Marshalling of an octet array inside a property record: the identity
// record "ZYLOctetArray", the byte count (int32), the bytes one by one, the
// end record. A second reference to the same array is a back-reference.
#ifndef ZYLOctetArrayExt_h
#define ZYLOctetArrayExt_h

#include "ZYLPropertyRecordExt.h"

class ZYLOctetArray;

class ZYLOctetArrayExt : public ZYLPropertyRecordExt<ZYLOctetArray> {
  ZYLDeclareClass;
};

#endif
