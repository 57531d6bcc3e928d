// Marshalling of a link table into its stream: the identity record
// "ZYLDocumentProperty", the version, the number N of entries written, (from
// version 1) the own symbol's reference, N entry references
// (ZYLSymbolProperty records), (from version 1) their N indexes, the end
// record. Entries whose persistent link counter reads 0 are not written.
#ifndef ZYLDocPropertyExt_h
#define ZYLDocPropertyExt_h

#include "ZYLPropertyRecordExt.h"

class ZYLDocumentProperty;

class ZYLDocPropertyExt : public ZYLPropertyRecordExt<ZYLDocumentProperty> {
  ZYLDeclareClass;
};

#endif
