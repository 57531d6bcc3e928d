#include "ZYLPartError_UnusedEntity.h"

#include "ZYLMetaClass.h"

ZYLImplementError(ZYLPartError_UnusedEntity, ZYLResourceError, "LegacyDocExchange");
ZYLDefineEmptyErrorTable(ZYLPartError_UnusedEntity);
