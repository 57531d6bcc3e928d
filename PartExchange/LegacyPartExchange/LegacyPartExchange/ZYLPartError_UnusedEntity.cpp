#include "ZYLPartError_UnusedEntity.h"

#include "ZYLMetaClass.h"

ZYLImplementError(ZYLPartError_UnusedEntity, ZYLResourceError, "LegacyDocExchange");
// One empty record: the errors carry no text of their own (their raisers
// record the element's message first).
ZYLDefineErrorTable(ZYLPartError_UnusedEntity, {{0, nullptr, nullptr, nullptr}});
