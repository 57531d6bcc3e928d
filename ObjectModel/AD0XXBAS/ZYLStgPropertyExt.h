// Marshalling of a storage property into its stream, in this order: the
// identity record "ZYLStorageProperty", the version (1), the saved storage
// type, the object type and user id (Unicode-string aggregates), a reference
// to the object uuid array, for a document (saved type 2) a reference to the
// root container's uuid array, the end record.
#ifndef ZYLStgPropertyExt_h
#define ZYLStgPropertyExt_h

#include "ZYLBaseUnknown.h"
#include "ZYLMarshal.h"

class ZYLStgPropertyExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // ZYLMarshallableCorba: 0.
  int Marshalling(ZYLMarshalHandle iHandle, int iFlag);
  // Into iObject (a storage property) or a new one; null when an item cannot
  // be read.
  ZYLBaseUnknown* Unmarshalling(ZYLMarshalHandle iHandle, ZYLBaseUnknown* iObject, int iFlag);
};

#endif
