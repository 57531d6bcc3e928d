// Marshalling of an octet array inside a property record: the identity
// record "ZYLOctetArray", the byte count (int32), the bytes one by one, the
// end record. A second reference to the same array is a back-reference.
#ifndef ZYLOctetArrayExt_h
#define ZYLOctetArrayExt_h

#include "ZYLMarshal.h"
#include "ZYLBaseUnknown.h"

class ZYLOctetArrayExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // ZYLMarshallableCorba: 0.
  int Marshalling(ZYLMarshalHandle iHandle, int iFlag);
  // Into iObject (an octet array; its bytes are replaced) or a new array;
  // null when the record cannot be read.
  ZYLBaseUnknown* Unmarshalling(ZYLMarshalHandle iHandle, ZYLBaseUnknown* iObject, int iFlag);
};

#endif
