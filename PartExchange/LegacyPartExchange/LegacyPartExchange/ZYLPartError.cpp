#include "ZYLPartError.h"

#include "ZYLMetaClass.h"

ZYLImplementError(ZYLPartError, ZYLResourceError, "LegacyDocExchange");
// One empty record: the errors carry no text of their own (their raisers
// record the element's message first).
ZYLDefineErrorTable(ZYLPartError, {{0, nullptr, nullptr, nullptr}});

void ZYLPartRaise(const char* iFile, int iLine) { ZYLRaise(new ZYLPartError, iFile, iLine); }
