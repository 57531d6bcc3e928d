#include "ZYLPartError.h"

#include "ZYLMetaClass.h"

ZYLImplementError(ZYLPartError, ZYLResourceError, "LegacyDocExchange");
ZYLDefineEmptyErrorTable(ZYLPartError);

void ZYLPartRaise(const char* iFile, int iLine) { ZYLRaise(new ZYLPartError, iFile, iLine); }
