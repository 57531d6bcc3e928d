// Resource names of the board commands and their dialogs: level 0 is the
// class's own name, a higher level the base class's answer one level down
// (the class names up the base's chain).
#ifndef ZYLPcbCommandResources_h
#define ZYLPcbCommandResources_h

#include "ZYLBaseUnknown.h"

inline const char* ZYLPcbResourceName(const char* iOwn, const ZYLMetaClass* iBase, int iLevel) {
  if (iLevel <= 0) return iOwn;
  const ZYLMetaClass* meta = iBase;
  for (int level = 1; meta && level < iLevel; ++level) meta = meta->GetMetaObjectOfBaseClass();
  return meta ? meta->IsA() : nullptr;
}

#endif
