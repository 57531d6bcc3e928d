// Marshalling of a link-table entry: the identity record "ZYLSymbolProperty",
// the version, the name (a ZYLOctetArray reference), the save flag, (from
// version 1) the insertion mode and, for an embedded pointed document, the
// embedding name, (from version 2) the stored counters (persistent, its
// for-save part, custo), the end record.
#ifndef ZYLSymbPropertyExt_h
#define ZYLSymbPropertyExt_h

#include "ZYLBaseUnknown.h"
#include "ZYLMarshal.h"

class ZYLSymbPropertyExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // ZYLMarshallableCorba: 0.
  int Marshalling(ZYLMarshalHandle iHandle, int iFlag);
  ZYLBaseUnknown* Unmarshalling(ZYLMarshalHandle iHandle, ZYLBaseUnknown* iObject, int iFlag);
};

#endif
