// Marshalling of a link table into its stream: the identity record
// "ZYLDocumentProperty", the version, the entry count, (from version 1) the
// own symbol's reference, the entries and (from version 1) their indexes,
// the end record. The table holds no entries yet: it writes a count of 0
// and a null own symbol, and refuses a stored table with entries.
#ifndef ZYLDocPropertyExt_h
#define ZYLDocPropertyExt_h

#include "ZYLBaseUnknown.h"
#include "ZYLMarshal.h"

class ZYLDocPropertyExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // ZYLMarshallableCorba: 0.
  int Marshalling(ZYLMarshalHandle iHandle, int iFlag);
  ZYLBaseUnknown* Unmarshalling(ZYLMarshalHandle iHandle, ZYLBaseUnknown* iObject, int iFlag);
};

#endif
