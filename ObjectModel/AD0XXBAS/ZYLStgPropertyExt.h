// Marshalling of a storage property into its stream, in this order: the
// identity record "ZYLStorageProperty", the version (1), the saved storage
// type, the object type and user id (Unicode-string aggregates), a reference
// to the object uuid array, for a document (saved type 2) a reference to the
// root container's uuid array, the end record.
#ifndef ZYLStgPropertyExt_h
#define ZYLStgPropertyExt_h

#include "ZYLPropertyRecordExt.h"

class ZYLStorageProperty;

class ZYLStgPropertyExt : public ZYLPropertyRecordExt<ZYLStorageProperty> {
  ZYLDeclareClass;
};

#endif
