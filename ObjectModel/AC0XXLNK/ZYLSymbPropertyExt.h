// Marshalling of a link-table entry: the identity record "ZYLSymbolProperty",
// the version, the name (a ZYLOctetArray reference), the save flag, (from
// version 1) the insertion mode and, for an embedded pointed document, the
// embedding name, (from version 2) the stored counters (persistent, its
// for-save part, custo), the end record.
#ifndef ZYLSymbPropertyExt_h
#define ZYLSymbPropertyExt_h

#include "ZYLPropertyRecordExt.h"

class ZYLSymbolProperty;

class ZYLSymbPropertyExt : public ZYLPropertyRecordExt<ZYLSymbolProperty> {
  ZYLDeclareClass;
};

#endif
